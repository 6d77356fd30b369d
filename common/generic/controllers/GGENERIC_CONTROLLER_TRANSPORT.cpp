// The Transport box's bar: its layout from the screen's second vertical guide, the knob at the
// played fraction, the keyframe dots, and what a press, a drag of the slider and a release do;
// and the slider drawn as a map of the slide's sections.
//
// Sections:
// ---- The bar ----
// ---- Buttons and keyframe dots ----
// ---- Presses and the slider's drag ----
// ---- The section-map slider ----
#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/controllers/GGENERIC_CONTROLLER_TRANSPORT.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_IO.h"

namespace {

// The same id is given to Draw_DotPopup_GL when the popup's dot is drawn and to TryHitPopupMenu
// when the dot is pressed, so the two uses have to change together.
constexpr int kToolTipKeyframeTypes = QV_TOOLTIP_KEYFRAME_TYPES;
constexpr int kPopupMenuKeyframeTypes = 39;
// The hit box a keyframe dot, and a section of the slider's map, records.
constexpr float kKeyframeDotRadius = 4.5f;
// The keyframe button's frame of skin element 57 by keyframe kind (camera, transform, light,
// volume, colour, cell, music).
constexpr int ziOption[] = {13, 15, 14, 117, 12, 118, 119};
// The tooltip of each control; -1 for none.
constexpr int s_aeToolTip[QV_TRANSPORTBBOX_COUNT] = {-1,
                                                     QV_TOOLTIP_KEYFRAMES,
                                                     QV_TOOLTIP_CREATE_KEYFRAME,
                                                     QV_TOOLTIP_TRANSPORT,
                                                     QV_TOOLTIP_BACK_TO_START,
                                                     QV_TOOLTIP_PLAY_PAUSE,
                                                     QV_TOOLTIP_FORWARD_TO_END,
                                                     QV_TOOLTIP_LOOP,
                                                     -1,
                                                     -1,
                                                     QV_TOOLTIP_KEYFRAME_TYPES};

// The one shared bar, created at the first request and held here for the rest of the process.
boost::shared_ptr<QvControllerTransport> s_spControllerTransport;

// Draws one frame of a skin element into a rectangle. In this code eState is 0 for a control that
// cannot be used, 1 for the normal picture and 3 while its click is showing.
void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, int eState) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, false, 1.0f, eState, 1.0f, nullptr,
                                               false);
}

// Unpacks a box into four floats ordered x0, y0, x1, y1, which is not QvBBox's own order of x0,
// x1, y0, y1. The depth is dropped, and p must have room for four values.
void Rect(const QvBBox& b, float* p) {
  double x0, x1, y0, y1, z0, z1;
  b.Get(&x0, &x1, &y0, &y1, &z0, &z1);
  p[0] = static_cast<float>(x0), p[1] = static_cast<float>(y0), p[2] = static_cast<float>(x1),
  p[3] = static_cast<float>(y1);
}

// The counterpart of Rect: takes corners as x0, y0, x1, y1 and reorders them for QvBBox's
// constructor, with a flat depth of zero. Passing corners straight to QvBBox would mix up the
// axes.
void Record(QvBBox& box, float x0, float y0, float x1, float y1) { box = QvBBox(x0, x1, y0, y1, 0.0, 0.0); }

// Runs a command by its group name and one string holding the command's name and its argument,
// parted by a comma. The result is handed back, though the callers here do not use it.
int Issue(const wchar_t* wszGroup, const std::wstring& wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszGroup, wszParams.c_str());
}

double Clamp01(double f) { return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f); }

}  // namespace

// ---- The bar ----

boost::shared_ptr<QvControllerTransport> QvControllerTransport::Get_spControllerTransport() {
  if (!s_spControllerTransport) s_spControllerTransport = Make<QvControllerTransport>();
  return s_spControllerTransport;
}

QvControllerTransport::QvControllerTransport() : QvItem(QV_ITEMTYPE_TRANSPORT) {}

// Takes nothing from the source but the item type: the flags, boxes and drag of the new object
// start at their defaults, in keeping with operator=, which leaves them alone too.
QvControllerTransport::QvControllerTransport(const QvControllerTransport&) : QvItem(QV_ITEMTYPE_TRANSPORT) {}

boost::shared_ptr<QvItem> QvControllerTransport::Get_spNewCopy() { return NewCopy_As<QvControllerTransport>(); }

// Copies nothing; the answer only says whether an item was given.
bool QvControllerTransport::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

// Runs at the start of each Draw_GL. Until the first draw the flags are all false, so the control
// search in OnHitBBox finds nothing to press.
void QvControllerTransport::UpdateCtrlVisibility() {
  m_abVisible.fill(true);
  m_abEnabled.fill(true);
  m_abEnabled[QV_TRANSPORTBBOX_BAR] = false;
}

// Works from the track box recorded by the last draw, so the track must be recorded before this is
// asked. With a track from 100 to 300, a fraction of 0.25 gives 150, and 1.4 is clamped and gives
// 300.
float QvControllerTransport::Get_fKnobX(double fPlayed) const {
  float T[4];
  Rect(m_abbox[QV_TRANSPORTBBOX_TRACK], T);
  return T[0] + static_cast<float>(Clamp01(fPlayed)) * (T[2] - T[0]);
}

// Column 0: the keyframe button, or "EXIT" while the slideshow runs.
void QvControllerTransport::Draw_GL_KeyframeColumn(const float* c, float s, float y0, float y1, float yb, float yt) {
  const float x0 = c[0];
  const boost::shared_ptr<QvControllerHost> spBoxes = QvControllerHost::Get_spHost();
  // The column is two quarters wide, and its last s pixels belong to the kind menu's dot, so the
  // button's box stops at c[1] - s.
  Record(m_abbox[QV_TRANSPORTBBOX_KEYFRAME], x0, yb, c[1] - s, yt);
  if (QvSoundIO::Get_spSoundIO()->m_bSlideShow) {
    QvUniDrawer::Draw_TextRect(L"EXIT", QV_TEXTALIGN_CENTERED, c[0], y0, c[1], y1, 0.9f, 0.9f, 0.9f, 1.0f, nullptr,
                               16.0f);
    // There is no kind menu in this state. Its box shrinks to a single point at (-10, -10), so
    // that the place recorded by an earlier draw no longer takes presses or carries the tooltip.
    Record(m_abbox[QV_TRANSPORTBBOX_KEYFRAME_POPUP], -10.0f, -10.0f, -10.0f, -10.0f);
  } else {
    // ziOption has seven entries, so the kind is held to 0..6 before it is used as an index.
    const int eKind = std::max(0, std::min(QvLibrary::m_eKeyframe, 6));
    // Without a target geometry the button takes state 0; a click being shown overrides that in
    // the next step.
    int eState = QvLibrary::Get_spTargetGeometry() ? 1 : 0;
    if (spBoxes->ButtonClick_Get_bClicked(QV_FLOATINGBOX_TRANSPORT, QV_TRANSPORTBBOX_KEYFRAME)) eState = 3;
    // The icon is drawn 4 pixels beyond the recorded box on every side, so the picture is a little
    // larger than the area that takes the press.
    Skin(QV_SUBTEX_ROUND_ICONS, ziOption[eKind], x0 - 4.0f, yb - 4.0f, c[1] - s + 4.0f, yt + 4.0f, eState);
    QvUniDrawer::Draw_DotPopup_GL(true, kToolTipKeyframeTypes, QV_DIRECTION_RIGHT, c[1] - s, yb, c[1], yt, true);
    Record(m_abbox[QV_TRANSPORTBBOX_KEYFRAME_POPUP], c[1] - s, yb, c[1], yt);
  }
}

// Column 1: the slider, its track 7 pixels high across the middle and the knob at the played
// fraction (clamped: the display link may write any value meanwhile).
void QvControllerTransport::Draw_GL_Slider(const float* c, float m, float y0, float y1) {
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  // The top 10 pixels are left for the keyframe dots. The 3 * m inset at each end leaves room for
  // the drag area, which reaches 2 * m past the track and still stays inside the column.
  const float T[4] = {c[1] + 3 * m, y0 + m, c[2] - 3 * m, y1 - 10.0f - m};
  const float yc = 0.5f * (T[1] + T[3]);
  Skin(QV_SUBTEX_TRANSPORT_TRACK, 0, T[0], yc - 3.5f, T[2], yc + 3.5f, 1);
  // Has to come before Get_fKnobX below, which reads this box; otherwise the knob would be placed
  // on the track of the previous draw.
  Record(m_abbox[QV_TRANSPORTBBOX_TRACK], T[0], T[1], T[2], T[3]);
  Draw_GL_KeyframeDots(T[0] - 1.0f, y1 - 10.0f, T[2] - 1.0f, y1);
  Record(m_abbox[QV_TRANSPORTBBOX_KEYFRAME_DOTS], c[1], y1 - 10.0f, c[2], y1);
  // The played fraction is read once, so that the knob's layers and its hit box all use one
  // position even if the display link writes a new value during the draw.
  const float kx = Get_fKnobX(spSound->m_fPlayed);
  Skin(QV_SUBTEX_ROUND_ICONS, 60, kx - 10.0f, yc - 10.0f, kx + 10.0f, yc + 10.0f, 1);
  if (m_bDragging)
    Skin(QV_SUBTEX_ROUND_ICONS, 59, kx - 7.0f, yc - 7.0f, kx + 7.0f, yc + 7.0f, 1);
  else
    Skin(QV_SUBTEX_MISC_ICONS,
         QvUISkinHost::Get_spHost()->Get_eActiveFloatingBox() ==
                 QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork()
             ? 99
             : 100,
         kx - 7.0f, yc - 7.0f, kx + 7.0f, yc + 7.0f, 1);
  Record(m_abbox[QV_TRANSPORTBBOX_KNOB], kx - 7.0f, yc - 7.0f, kx + 7.0f, yc + 7.0f);
  // Wider than the track, so the ends are easy to grab; a position beyond the track is clamped to
  // 0 or 1 by ApplySliderPos.
  Record(m_abbox[QV_TRANSPORTBBOX_DRAGAREA], T[0] - 2 * m, T[1], T[2] + 2 * m, T[3]);
}

// Columns 2 to 5: the playback buttons, the play button a third larger.
void QvControllerTransport::Draw_GL_PlaybackButtons(const float* c, float s, float ym) {
  for (int i = 2; i <= 5; ++i) {
    const float cx = 0.5f * (c[i] + c[i + 1]);
    // Half the button's side: with s = 30 it is 15, and 19.5 for the play button. When s is close
    // to the column's width the play button reaches into its neighbours' columns.
    const float h = (i == 3 ? 1.3f : 1.0f) * s / 2.0f;
    // Relies on the four playback controls standing next to each other in qvTransportBBox in the
    // order of the columns: column 2 is GOTOBEGINNING and column 5 is LOOP.
    const qvTransportBBox eBox = static_cast<qvTransportBBox>(QV_TRANSPORTBBOX_GOTOBEGINNING + (i - 2));
    Record(m_abbox[eBox], cx - h, ym - h, cx + h, ym + h);
    Draw_GL_TransportBtn(eBox, cx - h, ym - h, cx + h, ym + h);
  }
}

// The separators round the slider.
void QvControllerTransport::Draw_GL_Separators(const float* c, float y0, float y1) {
  // The light line is laid twice, for its strength; the black one under it once, a second
  // opaque black over the first changing nothing.
  for (int k = 0; k < 2; ++k) QvUniDrawer::SolidQuad(c[1], y1 - 11.0f, c[2], y1 - 10.0f, 0.9f, 0.9f, 0.9f, 0.35f);
  QvUniDrawer::SolidQuad(c[1], y1 - 10.0f, c[2], y1 - 9.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  // Each edge of the slider column gets a black pixel column on its left and a faint light one on
  // its right.
  for (const float x : {c[1], c[2]}) {
    QvUniDrawer::SolidQuad(x - 1.0f, y0, x, y1, 0.0f, 0.0f, 0.0f, 1.0f);
    QvUniDrawer::SolidQuad(x, y0, x + 1.0f, y1, 0.9f, 0.9f, 0.9f, 0.35f);
  }
}

// Each control's tooltip over the box it recorded, while the control shows.
void QvControllerTransport::Place_ToolTips() {
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  // Reads the recorded boxes, which is why Draw_GL calls this after every control has been drawn.
  // Entry 0, the bar itself, has no tooltip.
  for (int i = 1; i < QV_TRANSPORTBBOX_COUNT; ++i) {
    if (s_aeToolTip[i] < 0) continue;
    float r[4];
    Rect(m_abbox[static_cast<size_t>(i)], r);
    spDraw->Set_fToolTipBox(s_aeToolTip[i], r[0], r[1], r[2], r[3], m_abVisible[static_cast<size_t>(i)]);
  }
}

// Lays out and draws the bar, and records where each control went. OnHitBBox, ApplySliderPos and
// Get_fKnobX work only from those records, so a press is judged against the last drawn layout. The
// flags are set first and the tooltips placed last because they depend on the flags and the boxes.
bool QvControllerTransport::Draw_GL(float x0, float y0, float x1, float y1) {
  UpdateCtrlVisibility();
  const float ym = 0.5f * (y0 + y1);
  QvUniDrawer::DarkBar(x0, y0, x1, y1);
  Record(m_abbox[QV_TRANSPORTBBOX_BAR], x0, y0, x1, y1);

  // Columns: two quarters for the keyframe button, one for each playback button at the right end,
  // the slider between. A quarter is a fourth of the way to the screen's second guide; without a
  // laid-out screen, the bar's height.
  float G = 0.0f;
  float q =
      QvLibraryHost::Get_spLibraryHost()->Get_fLayoutGuideX(QV_GUIDEX_2, &G) && G > x0 ? (G - x0) / 4.0f : (y1 - y0);
  // Six quarters go to the buttons, so capping one at a sixth of the width keeps the slider's
  // column from turning negative. At the cap that column has no width at all, the case
  // ApplySliderPos guards against.
  q = std::max(0.0f, std::min(q, (x1 - x0) / 6.0f));
  // For a bar from 0 to 1000 with q = 50 the edges are 0, 100, 800, 850, 900, 950 and 1000, which
  // leaves 700 pixels for the slider.
  const float c[7] = {x0, x0 + 2 * q, x1 - 4 * q, x1 - 3 * q, x1 - 2 * q, x1 - q, x1};
  // The side of a button: at most a quarter, and at most 0.8 of the height under the dot strip.
  // For y from 0 to 44 and q = 50 this is 0.8 * 34 = 27.2, and the margin m is 11.4.
  const float s = std::max(0.0f, std::min(q, 0.8f * (y1 - 10.0f - y0)));
  const float m = (q - s) / 2.0f;
  const float yb = ym - s / 2.0f, yt = ym + s / 2.0f;
  Draw_GL_KeyframeColumn(c, s, y0, y1, yb, yt);
  Draw_GL_Slider(c, m, y0, y1);
  Draw_GL_PlaybackButtons(c, s, ym);
  Draw_GL_Separators(c, y0, y1);
  Place_ToolTips();
  return true;
}

// ---- Buttons and keyframe dots ----

void QvControllerTransport::Draw_GL_TransportBtn(qvTransportBBox eBox, float x0, float y0, float x1, float y1) {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  // Frame 58 is what remains for the back-to-start button; the three others replace it below.
  int iFrame = 58;
  if (eBox == QV_TRANSPORTBBOX_PLAY) iFrame = spLink->Get_bRunning() ? 55 : 54;
  if (eBox == QV_TRANSPORTBBOX_GOTOEND) iFrame = 59;
  if (eBox == QV_TRANSPORTBBOX_LOOP) iFrame = spLink->Get_bLoop() ? 78 : 60;
  const bool bAlways = eBox == QV_TRANSPORTBBOX_GOTOBEGINNING || eBox == QV_TRANSPORTBBOX_GOTOEND;
  int eState = 0;
  if (m_abEnabled[static_cast<size_t>(eBox)] && QvStlCommandManager::Get_bPlaybackBtnEnabled(bAlways))
    eState = QvControllerHost::Get_spHost()->ButtonClick_Get_bClicked(QV_FLOATINGBOX_TRANSPORT, eBox) ? 3 : 1;
  Skin(QV_SUBTEX_ICONS, iFrame, x0, y0, x1, y1, eState);
}

// Draws the dots of the current keyframe kind, asking for index 0, 1, 2 and so on until none is
// returned. A key's time is used as a fraction of the width, so 0.5 lands in the middle. Each
// keyframe keeps its own dot's box, which OnHitKeyframeDot reads later.
void QvControllerTransport::Draw_GL_KeyframeDots(float x0, float y0, float x1, float y1) {
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return;
  // OnHitKeyframeDot clamps the kind in the same way; if the two differed, presses would be tested
  // against dots that are not the ones shown.
  const qvKeyframe eKind = static_cast<qvKeyframe>(std::max(0, std::min(QvLibrary::m_eKeyframe, 6)));
  const float yc = 0.5f * (y0 + y1);
  for (unsigned n = 0;; ++n) {
    const boost::shared_ptr<QvGeoKeyframe> spKey = spGeometry->Get_spGeoKeyframe_ByZindex(eKind, n);
    if (!spKey) break;
    const float x = x0 + static_cast<float>(spKey->Get_fTime()) * (x1 - x0);
    QvUniDrawer::DrawDot_GL(x, yc, spKey->m_bSelected ? 0 : 3, kKeyframeDotRadius, true, 1.0f);
    if (QvBBox* pBox = spKey->Get_pbbox(QV_ITEMBBOX_DOT))
      *pBox = QvBBox(x - 2.25, x + 2.25, yc - 2.25, yc + 2.25, 0.0, 0.0);
  }
}

// ---- Presses and the slider's drag ----

void QvControllerTransport::ApplySliderPos(float x, bool bSelectPlayingChord) {
  float T[4];
  Rect(m_abbox[QV_TRANSPORTBBOX_TRACK], T);
  // A collapsed bar has no track to map onto: a fraction from it would be no number.
  if (!(T[2] - T[0] >= 1.0f)) return;
  // On a track from 100 to 300, x = 150 gives 0.25, while x = 350 is clamped to 1.
  const double t = Clamp01((x - T[0]) / (T[2] - T[0]));
  // This choice is not part of the command's text but a static of the command's class, so it is
  // set before the command is issued.
  QvStlCommandTrackEdit::m_bSelectPlayingChord = bSelectPlayingChord;
  Issue(L"trackedit", L"trackedit_move_needle," + QvGenericUtilsParser::Get_wszFixed(t, 6));
  QvControllerHost::Get_spHost()->ButtonClick_Begin(QV_FLOATINGBOX_TRANSPORT, QV_TRANSPORTBBOX_KNOB);
}

// Handles the pointer in order of priority: a running drag, the start of a drag, a keyframe dot,
// then the controls. False means the bar did not take the event.
bool QvControllerTransport::OnHitBBox(float x, float y, qvMouseAction eAction) {
  const bool bPress = eAction == qvMouseAction_LeftDown;
  if (m_bDragging) {
    if (bPress) {
      // The release of the last drag never came: this press ends it and is a click of its own.
      m_bDragging = false;
    } else {
      // Applied before the drag is ended, so the position of the release counts as well. The
      // pointer may be anywhere by now; only its x matters.
      ApplySliderPos(x, false);
      if (eAction != qvMouseAction_Move) m_bDragging = false;
      return true;
    }
  } else if (bPress && m_abbox[QV_TRANSPORTBBOX_DRAGAREA].Get_b2DPointInside(x, y)) {
    // The press only arms the drag. The needle moves with the next event, so a plain click on the
    // slider takes effect at its release.
    m_bDragging = true;
    return true;
  }
  // Outside a drag only a press or a double click goes further; moves and releases are declined.
  if (!bPress && eAction != qvMouseAction_DoubleClick) return false;
  if (!m_abbox[QV_TRANSPORTBBOX_BAR].Get_b2DPointInside(x, y)) return false;
  // Tried before the controls because the search below skips the strip. A press between the dots
  // selects nothing and goes on to that search.
  if (bPress && m_abbox[QV_TRANSPORTBBOX_KEYFRAME_DOTS].Get_b2DPointInside(x, y) && OnHitKeyframeDot(x, y)) {
    QvControllerHost::Get_spHost()->UpdateFloatingBox(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TRANSPORT);
    return true;
  }
  int eHit = -1;
  // The first match in enum order wins. The knob lies within the track, so a double click on it is
  // found as TRACK; where an enlarged play button overlaps its neighbours, back-to-start comes
  // before play and play before forward-to-end.
  for (int i = QV_TRANSPORTBBOX_KEYFRAME; i < QV_TRANSPORTBBOX_COUNT; ++i)
    if (m_abVisible[static_cast<size_t>(i)] && m_abEnabled[static_cast<size_t>(i)] &&
        m_abbox[static_cast<size_t>(i)].Get_b2DPointInside(x, y)) {
      eHit = i;
      break;
    }
  if (eHit < 0) return false;
  const boost::shared_ptr<QvControllerHost> spBoxes = QvControllerHost::Get_spHost();
  const bool bSlideShow = QvSoundIO::Get_spSoundIO()->m_bSlideShow;
  // The "EXIT" label has no clicked picture, so no click is begun for it.
  if (!(eHit == QV_TRANSPORTBBOX_KEYFRAME && bSlideShow))
    spBoxes->ButtonClick_Begin(QV_FLOATINGBOX_TRANSPORT, static_cast<unsigned>(eHit));
  switch (eHit) {
    case QV_TRANSPORTBBOX_KEYFRAME_POPUP:
      return !spBoxes->TryHitPopupMenu(kToolTipKeyframeTypes, x, y, kPopupMenuKeyframeTypes);
    case QV_TRANSPORTBBOX_GOTOBEGINNING:
      Issue(L"playback", L"gotobeginning,0.0");
      for (const int eBox : {QV_FLOATINGBOX_SWITCH_BAR, QV_FLOATINGBOX_TRANSPORT, QV_FLOATINGBOX_INSTRUMENT})
        spBoxes->UpdateFloatingBox(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eBox);
      spBoxes->UpdateFloatingBox(QV_UIUPDATE_REDRAW, 0);
      return true;
    case QV_TRANSPORTBBOX_PLAY: Issue(L"playback", L"play,0.0"); return true;
    case QV_TRANSPORTBBOX_GOTOEND: Issue(L"playback", L"gotoend,0.0"); return true;
    case QV_TRANSPORTBBOX_LOOP: Issue(L"playback", L"loop,0.0"); return true;
    case QV_TRANSPORTBBOX_KEYFRAME:
      if (bSlideShow)
        Issue(L"playback", L"playslideshow,0.0");
      else
        Issue(L"trackedit", L"trackedit_keyframe,0.0");
      return true;
    // Reached by a double click on the slider, among others: the event is taken but no command is
    // issued.
    default: return true;
  }
}

// Walks the keyframes by the same index as the drawing and takes the first one under the point.
// Where dots overlap, that is the one with the lowest index, although later dots are painted over
// it.
bool QvControllerTransport::OnHitKeyframeDot(float x, float y) {
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return false;
  const qvKeyframe eKind = static_cast<qvKeyframe>(std::max(0, std::min(QvLibrary::m_eKeyframe, 6)));
  for (unsigned n = 0;; ++n) {
    const boost::shared_ptr<QvGeoKeyframe> spKey = spGeometry->Get_spGeoKeyframe_ByZindex(eKind, n);
    if (!spKey) return false;
    QvBBox* pBox = spKey->Get_pbbox(QV_ITEMBBOX_DOT);
    // A keyframe never drawn in the strip keeps its box of nothing.
    if (!pBox || !(pBox->m_fXMax - pBox->m_fXMin > 1.0)) continue;
    // The recorded square is the dot's core; the press counts over the whole dot as drawn.
    const double cx = 0.5 * (pBox->m_fXMin + pBox->m_fXMax), cy = 0.5 * (pBox->m_fYMin + pBox->m_fYMax);
    // The test is a square of 4.5 pixels each way: for a dot centred at x = 200 a press at 204
    // counts and one at 205 does not.
    if (std::fabs(x - cx) > kKeyframeDotRadius || std::fabs(y - cy) > kKeyframeDotRadius) continue;
    QvLibrary::SelectAfterCreation(spKey, !QvOSDependent::OSView_Get_bGUIKeyDown(0), false);
    // The mark lasts only until the next draw of the strip, which replaces the whole box.
    pBox->m_bHit = true;
    return true;
  }
}

// ---- The section-map slider ----

void QvControllerTransport::Draw_GL_TimeSlider(qvTransportBBox, float x0, float y0, float x1, float y1) {
  // The half-height inset keeps the thumb inside the bar at both ends. For a bar from 0 to 200
  // that is 20 high, fractions map onto 10..190, and a thumb at 0 covers 0..20.
  const float h = y1 - y0, L = x0 + h / 2.0f, R = x1 - h / 2.0f;
  const auto X = [L, R](double f) { return L + static_cast<float>(f) * (R - L); };
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    double fStart = 0.0, fEnd = 1.0;
    spSlide->GetPlaybackRange(fStart, fEnd);
    // Painted from back to front: the playback range, the sections, then the bar and the thumb
    // over them.
    QvUniDrawer::Draw_NSToolbarItem(L"", QV_SUBTEX_ICONS, 0, true, false, X(fStart), y0 - 1.2f * h, X(fEnd),
                                    y1 + 0.8f * h, true, 1);
    std::vector<float> vfStarts, vfEnds;
    std::vector<QvColorRgba> vkColors;
    std::vector<boost::shared_ptr<QvSection>> vspSections;
    // The four lists are read by one index below, so they must come back with matching entries, at
    // least as many starts, ends and colours as sections.
    spSlide->GetPlaybackSectionMap(vfStarts, vfEnds, vkColors, vspSections);
    for (size_t i = 0; i < vspSections.size(); ++i)
      Draw_GL_SliderSection(*vspSections[i], X(vfStarts[i]), y0 + 2.0f, X(vfEnds[i]), y1 - 1.0f, vkColors[i]);
  }
  // Drawn without a target slide too: the bar and thumb then appear with no range or sections.
  Skin(QV_SUBTEX_SLIDER_BAR, 0, x0, y0, x1, y1, 1);
  const float kx = X(Clamp01(QvSoundIO::Get_spSoundIO()->m_fPlayed));
  Skin(QV_SUBTEX_THUMB, 0, kx - h / 2.0f, y0, kx + h / 2.0f, y1, 1);
}

void QvControllerTransport::Draw_GL_SliderSection(QvSection& section, float x0, float y0, float x1, float y1,
                                                  const QvColorRgba& kColor) {
  // Adds 0.3 to a colour channel and stops at 1, so 0.5 becomes 0.8 and 0.9 becomes 1.
  const auto Lift = [](double f) { return static_cast<float>(std::min(1.0, f + 0.3)); };
  QvUniDrawer::SolidQuad(x0, y0, x1, y1, Lift(kColor.m_fR), Lift(kColor.m_fG), Lift(kColor.m_fB), 1.0f);
  const float h = y1 - y0;
  // The hit box reaches one section height above and below what is drawn, three times as tall in
  // all: a section drawn from y 10 to 20 takes hits from 0 to 30.
  if (QvBBox* pBox = section.Get_pbbox(QV_ITEMBBOX_DOT)) *pBox = QvBBox(x0, x1, y0 - h, y1 + h, 0.0, 0.0);
  if (QvSlide::m_ePlaybackRange == QV_PLAYBACKRANGE_CHANGE) {
    // n pseudo changes need n - 1 dividers: with n = 4 over 0..100 they fall at 25, 50 and 75. For
    // n of 0 or 1 the loop does not run, so there is no division by zero.
    const unsigned n = section.Get_nPseudoChanges();
    for (unsigned k = 1; k < n; ++k) {
      const float x = x0 + (x1 - x0) * static_cast<float>(k) / static_cast<float>(n);
      QvUniDrawer::Line_GL_2D(0.1f, 0.1f, 0.1f, 0.3f, x, y0, x, y1, 1.0f);
    }
  }
  // The name stays over whatever the depth buffer holds from the frame beneath.
  glDisable(GL_DEPTH_TEST);
  QvUniDrawer::Draw_TextRect(section.Get_wszNamePlusIndex().c_str(), QV_TEXTALIGN_CENTERED, x0, y0, x1, y1, 0.25f, 0.25f,
                             0.25f, 1.0f, nullptr, 11.0f);
}
