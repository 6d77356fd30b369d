// The dashboard: its controls drawn at their places, their clicks, the arrow keys over the focused
// value, the recording switch and the tap-tempo stopwatch; and the controller host's default.
//
// Sections:
// ---- Host ----
// ---- Life ----
// ---- Drawing ----
// ---- Clicks and keys ----
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SEQ.h"

// ---- Host ----

namespace {

boost::shared_ptr<QvControllerHost>& HostSlot() {
  // The slot is made with a default host on first use, so Host() has something to refer to before
  // a program installs its own. It is returned by reference because Set_spHost replaces its
  // content.
  static boost::shared_ptr<QvControllerHost> s_spHost(new QvControllerHost());
  return s_spHost;
}

// The reference is kept valid by the slot, not by the temporary pointer used here. Do not hold it
// across a call to Set_spHost, which may release the old host.
QvControllerHost& Host() { return *QvControllerHost::Get_spHost(); }

constexpr int kMousePress = 1, kMousePressDouble = 3;

// The tempo as the stopwatch shows it: two digits at least.
std::wstring TwoDigits(int n) {
  // Negative numbers take the plain path because the cast to unsigned would turn -1 into
  // 4294967295.
  return n < 0 ? std::to_wstring(n) : QvGenericUtilsParser::Get_wszNumberedName(L"", static_cast<unsigned>(n), true);
}

void Synth(const wchar_t* wszPrefix, int n) {
  // The value is appended to the prefix, which must bring its own comma: Synth(L"bpm,", 121) runs
  // the command "synth" with the text "bpm,121".
  QvItemHost::Get_spItemHost()->ExecuteCommand(L"synth", wszPrefix + std::to_wstring(n));
}

void Redraw() { Host().UpdateFloatingBox(QV_UIUPDATE_REDRAW, QV_FLOATINGBOX_INSTRUMENT); }

}  // namespace

boost::shared_ptr<QvControllerHost> QvControllerHost::Get_spHost() { return HostSlot(); }

void QvControllerHost::Set_spHost(const boost::shared_ptr<QvControllerHost>& spHost) {
  // Passing null does not empty the slot but puts a fresh default host in it, so callers of
  // Get_spHost need no null check.
  HostSlot() = spHost ? spHost : boost::shared_ptr<QvControllerHost>(new QvControllerHost());
}

// ---- Life ----

QvClockChrono QvControllerDashboard::s_clock_chrono;

boost::shared_ptr<QvControllerDashboard> QvControllerDashboard::Get_spControllerDashboard() {
  // One instance serves the whole program, so the rectangles saved while drawing and the focused
  // control are the same ones that clicks and arrow keys work with.
  static const boost::shared_ptr<QvControllerDashboard> s_spDashboard(new QvControllerDashboard());
  return s_spDashboard;
}

const std::array<float, 4>& QvControllerDashboard::Get_afLayout(qvDashboardBBox eBox) {
  // One row for each qvDashboardBBox value, in enum order, as x0, y0, x1, y1 offsets from the
  // dashboard's own corner. With the dashboard at (100, 200) the first row covers 160 to 256
  // across and 297 to 314 in height. Reordering the enum without the rows would swap controls.
  static const std::array<float, 4> s_aafLayout[QV_DASHBOARDBBOX_COUNT] = {
      {60, 97, 156, 114},  {60, 24, 156, 41},  {4, 97, 36, 114},   {182, 97, 214, 114}, {60, 142, 156, 159},
      {60, 66, 156, 97},   {60, 49, 156, 66},  {4, 4, 36, 24},     {60, 4, 156, 24},    {182, 4, 214, 24},
      {4, 49, 36, 97},     {182, 49, 214, 97}, {4, 122, 214, 142}, {4, 31, 36, 49},     {218, 0, 233, 24},
  };
  // An index outside the enum falls back to the first row, so the array is never read past its
  // end.
  return s_aafLayout[eBox >= 0 && eBox < QV_DASHBOARDBBOX_COUNT ? eBox : 0];
}

void QvControllerDashboard::Set_bRecordingInput(bool bOn) {
  // The state lives in QvOSDependent and no copy is kept here. Switching off sets the source to
  // none, whichever source was active before.
  QvOSDependent::Set_eRecordingSource(bOn ? QV_RECORDINGSOURCE_MICROPHONE : QV_RECORDINGSOURCE_NONE);
}

bool QvControllerDashboard::Get_bRecordingInput() {
  // Only the microphone counts as recording; any other source reads as off, and Draw_GL then
  // leaves out the red frame.
  return QvOSDependent::Get_eRecordingSource() == QV_RECORDINGSOURCE_MICROPHONE;
}

void QvControllerDashboard::Clear_TapTempo() {
  s_clock_chrono.Clear_TapTempo();
  Redraw();
}

// ---- Drawing ----

namespace {

// The tooltip over a control, which says what the control shows; the titles have none.
qvToolTip Get_eToolTip(qvDashboardBBox eBox) {
  switch (eBox) {
    case QV_DASHBOARDBBOX_BPM: return QV_TOOLTIP_SLIDE_BPM;
    case QV_DASHBOARDBBOX_TAP: return QV_TOOLTIP_TAP_TEMPO;
    case QV_DASHBOARDBBOX_METRONOME: return QV_TOOLTIP_METRONOME;
    case QV_DASHBOARDBBOX_COUNTOFF_BARS: return QV_TOOLTIP_COUNT_OFF_BARS;
    case QV_DASHBOARDBBOX_COUNTOFF: return QV_TOOLTIP_COUNT_OFF;
    case QV_DASHBOARDBBOX_MIC_METER: return QV_TOOLTIP_MICROPHONE;
    case QV_DASHBOARDBBOX_OUTPUT_METER: return QV_TOOLTIP_AUDIO_OUTPUT;
    case QV_DASHBOARDBBOX_PRESET: return QV_TOOLTIP_SONG_PATTERN_PRESET;
    case QV_DASHBOARDBBOX_RECORDING: return QV_TOOLTIP_RECORDING_INPUT_DASHBOARD;
    // QV_TOOLTIP_COUNT stands for no tooltip. Draw_GL asks only for the controls from BPM to
    // RECORDING, so titles and the resize corner do not get this far.
    default: return QV_TOOLTIP_COUNT;
  }
}

}  // namespace

bool QvControllerDashboard::Draw_GL(float x0, float y0, float x1, float y1) {
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  for (int c = 0; c < QV_DASHBOARDBBOX_COUNT; ++c) {
    const qvDashboardBBox eBox = static_cast<qvDashboardBBox>(c);
    const std::array<float, 4>& r = Get_afLayout(eBox);
    const float rx0 = x0 + r[0], ry0 = y0 + r[1], rx1 = x0 + r[2], ry1 = y0 + r[3];
    // OnHitBBox tests the rectangles stored here, so a control is hit where the last drawing put
    // it. A control drawn elsewhere than its saved box would no longer match its clicks.
    QvUniDrawer::SaveScreenBBox(rx0, ry0, rx1, ry1, &m_abbox[static_cast<size_t>(c)], nullptr);
    // The resize corner has to be tested first, since it also sorts after BPM and would otherwise
    // be drawn as an image button. Values below BPM are the titles.
    if (eBox == QV_DASHBOARDBBOX_RESIZE)
      QvUniDrawer::Draw_GL_CornerResizeBtn(rx0, ry0, rx1, ry1);
    else if (c >= QV_DASHBOARDBBOX_BPM)
      Draw_GL_ImageBtn(eBox, rx0, ry0, rx1, ry1);
    else
      Draw_GL_TitleBtn(eBox, rx0, ry0, rx1, ry1);
    if (c >= QV_DASHBOARDBBOX_BPM && c <= QV_DASHBOARDBBOX_RECORDING)
      spDraw->Set_fToolTipBox(Get_eToolTip(eBox), rx0, ry0, rx1, ry1, true);
  }
  // Drawn after the controls so that the red frame lies on top of them.
  if (Get_bRecordingInput()) QvUniDrawer::LineLoop_GL(x0 + 1, y0, x1, y1 - 1, 1, 0, 0, 1, 1);
  return true;
}

void QvControllerDashboard::Draw_GL_TitleBtn(qvDashboardBBox eBox, float x0, float y0, float x1, float y1) {
  static const wchar_t* const s_awszTitles[5] = {L"BPM", L"Count-Off", L"Mic", L"Output", L"Preset"};
  // The titles are indexed directly by the box, so their order must follow the first five enum
  // values. Any other box gets an empty text.
  const wchar_t* wszTitle = eBox >= 0 && eBox < 5 ? s_awszTitles[eBox] : L"";
  const float w = QvGeoDrawHost::Get_spGeoDrawHost()->Get_fStringWidth(wszTitle, 9);
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  QvUniDrawer::Draw_TextRect(wszTitle, QV_TEXTALIGN_CENTERED, cx - w / 2, cy - 4.5f, cx + w / 2, cy + 4.5f, 0.9f, 0.9f,
                             0.9f, 1, nullptr, 9);
}

namespace {

// A value control: its grey box unless focused, its popup dot, and its text centred (moved by the
// offset), white when focused, faded when disabled.
void TextButton(const std::wstring& wszText, bool bFocused, bool bEnabled, qvToolTip eDotToolTip, float fSize, float dx,
                float dy, float x0, float y0, float x1, float y1) {
  if (!bFocused) QvUniDrawer::Draw_RoundedBox_FlatGrey(x0, y0, x1, y1);
  QvUniDrawer::Draw_DotPopup_GL(true, eDotToolTip, QV_DIRECTION_RIGHT, x0, y0, x1, y1, true);
  const float w = QvGeoDrawHost::Get_spGeoDrawHost()->Get_fStringWidth(wszText, fSize);
  // The offset moves only the text, not its box. For the BPM value in its box of 60 to 156 by 66
  // to 97, the offset of -3, -5 puts the text centre at 105, 76.5, and size 22 makes it reach from
  // 65.5 to 87.5. Focus turns v from black to white, since the grey box behind the text is then
  // left out.
  const float cx = (x0 + x1) / 2 + dx, cy = (y0 + y1) / 2 + dy, v = bFocused ? 1.0f : 0.0f;
  QvUniDrawer::Draw_TextRect(wszText.c_str(), QV_TEXTALIGN_CENTERED, cx - w / 2, cy - fSize / 2, cx + w / 2,
                             cy + fSize / 2, v, v, v, bEnabled ? 1.0f : 0.35f, nullptr, fSize);
}

// n bars of 8 segments over the control's middle half, lit below level x 8. Each segment is a
// horizontal gradient as SolidQuad draws one, corner for corner in its order, the segments (which
// do not overlap) in one call: the meters were 24 draws, each under its own pushed state.
void Meter(const float* afLevels, int nBars, float x0, float y0, float x1, float y1) {
  double top[3], bottom[3];
  // The lit colours depend on whether the instrument box is the active one, so the meters change
  // shade together with that box.
  QvUniDrawer::Get_cBlueSelect(
      QvGeoDrawHost::Get_spGeoDrawHost()->Get_eActiveFloatingBox() == QV_FLOATINGBOX_INSTRUMENT, false, top, bottom,
      nullptr);
  // For the output meter, 182 to 214 by 49 to 97, w is 32, so the bars lie between 190 and 206
  // with the middle at 198. Four units are kept free at top and bottom, which leaves h = (48 - 8)
  // / 8 = 5 for each segment.
  const float w = x1 - x0, lo = x0 + w / 4, hi = x1 - w / 4, m = (lo + hi) / 2, h = (y1 - y0 - 8) / 8;
  std::vector<float> vfPts, vfColors;
  for (int i = 0; i < nBars; ++i) {
    // A single bar takes the whole width. Two bars leave one unit on each side of the middle: 190
    // to 197 and 199 to 206 in the example above. Every index after 0 gets the right half, so the
    // layout is meant for one or two bars.
    const float bx0 = nBars == 1 ? lo : (i == 0 ? lo : m + 1), bx1 = nBars == 1 ? hi : (i == 0 ? m - 1 : hi);
    for (int j = 0; j < 8; ++j) {
      // One unit is taken off each end, so a step of 5 gives a segment 3 high with a gap of 2 to
      // the next.
      const float sy0 = y0 + 4 + static_cast<float>(j) * h + 1, sy1 = y0 + 4 + static_cast<float>(j + 1) * h - 1;
      // The comparison is strict, so level 0 lights nothing. A level of 0.5 gives 4 and lights
      // segments 0 to 3, 0.51 lights a fifth, and 1 or more lights all eight.
      const bool bLit = afLevels[i] * 8 > static_cast<float>(j);
      const float c1[3] = {bLit ? static_cast<float>(top[0]) : 0.9f, bLit ? static_cast<float>(top[1]) : 0.9f,
                           bLit ? static_cast<float>(top[2]) : 0.9f};
      const float c2[3] = {bLit ? static_cast<float>(bottom[0]) : 0.7f, bLit ? static_cast<float>(bottom[1]) : 0.7f,
                           bLit ? static_cast<float>(bottom[2]) : 0.7f};
      vfPts.insert(vfPts.end(), {bx0, sy1, bx0, sy0, bx1, sy0, bx1, sy1});
      // The colours must match the corner order above: the first two corners are the left edge and
      // take c1, the last two are the right edge and take c2.
      for (const float* c : {c1, c1, c2, c2}) vfColors.insert(vfColors.end(), {c[0], c[1], c[2], 1.0f});
    }
  }
  // Without bars there is no vertex data to point OpenGL at, so this leaves before any state is
  // pushed.
  if (vfPts.empty()) return;
  // This saves the server state changed below, and glPopAttrib restores it. The vertex and colour
  // arrays are client state, which it does not cover, so they are disabled by hand after the draw.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  // The tracked material is chosen before GL_COLOR_MATERIAL is enabled; the other way round, the
  // current colour would first be written to whatever material was tracked before.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_CULL_FACE);
  // Smooth shading is what blends c1 into c2 across a segment; flat shading would give each quad a
  // single colour.
  glShadeModel(GL_SMOOTH);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, vfPts.data());
  glColorPointer(4, GL_FLOAT, 0, vfColors.data());
  // There are two floats to a vertex, so the count is half the array: two bars make 16 segments,
  // 128 floats and 64 vertices.
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfPts.size() / 2));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopAttrib();
  // SolidQuad counted each segment twice (its own count and its gradient's).
  QvGeoGL::CountPolygons(static_cast<unsigned>(vfPts.size() / 4), false);
}

}  // namespace

void QvControllerDashboard::Draw_GL_ImageBtn(qvDashboardBBox eBox, float x0, float y0, float x1, float y1) {
  QvControllerHost& host = Host();
  // The host is asked with the same box and control number that OnHitBBox passes to
  // ButtonClick_Begin, so the two must stay in step for an icon to look pressed.
  const bool bClicked = host.ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSTRUMENT, static_cast<unsigned>(eBox));
  const bool bSlide = host.Get_bTargetSlide();
  const int f = m_eActiveControl;
  auto Icon = [&](int eElement, int iFrame, qvToolTip eToolTip, float fScale) {
    QvUniDrawer::Draw_ShadedIconButton(nullptr, eElement, iFrame, eToolTip, x0, y0, x1, y1, bClicked ? 2 : 1,
                                       bSlide ? 1 : 0, fScale, nullptr);
  };
  switch (eBox) {
    case QV_DASHBOARDBBOX_BPM:
      return TextButton(TwoDigits(host.Get_nActiveBpm()), f == QV_DASHBOARDCONTROL_BPM, true, QV_TOOLTIP_POPUP_BPM, 22, -3, -5, x0,
                        y0, x1, y1);
    case QV_DASHBOARDBBOX_TAP:
      return TextButton(s_clock_chrono.Get_wszBPM(), f == QV_DASHBOARDCONTROL_TAP, true, QV_TOOLTIP_POPUP_TAP_TEMPO, 11, 0, 0, x0, y0, x1, y1);
    case QV_DASHBOARDBBOX_METRONOME:
      return Icon(QV_SUBTEX_MISC_ICONS, host.Get_bMetronome() ? 104 : 103, QV_TOOLTIP_METRONOME, 1);
    case QV_DASHBOARDBBOX_COUNTOFF_BARS:
      // Without a target slide there is no count-off to read, so the control shows "0 Bars",
      // faded.
      return TextButton(std::to_wstring(bSlide ? host.Get_nCountOffBars() : 0) + L" Bars", f == QV_DASHBOARDCONTROL_COUNTOFF,
                        bSlide, QV_TOOLTIP_POPUP_COUNT_OFF, 11, 0, 0, x0, y0, x1, y1);
    case QV_DASHBOARDBBOX_COUNTOFF:
      return Icon(QV_SUBTEX_MISC_ICONS, host.Get_bCountOff() ? 106 : 105, QV_TOOLTIP_COUNT_OFF, 1);
    case QV_DASHBOARDBBOX_MIC_METER: {
      const float afLevel[1] = {host.Get_fInputLevel()};
      return Meter(afLevel, 1, x0, y0, x1, y1);
    }
    case QV_DASHBOARDBBOX_OUTPUT_METER: {
      const float afLevels[2] = {host.Get_fOutputLevel(0), host.Get_fOutputLevel(1)};
      return Meter(afLevels, 2, x0, y0, x1, y1);
    }
    case QV_DASHBOARDBBOX_PRESET:
      // The preset belongs to the target slide as well; without one the name is replaced by dots
      // and the text is faded.
      return TextButton(bSlide ? QvMusicUtils::Get_wszMusicPreset(static_cast<qvMusicPreset>(host.Get_eMusicPreset()))
                               : std::wstring(L"..."),
                        f == QV_DASHBOARDCONTROL_PRESET, bSlide, QV_TOOLTIP_POPUP_PRESETS, 11, 0, 0, x0, y0, x1, y1);
    case QV_DASHBOARDBBOX_RECORDING:
      // The icon follows the recording source itself, so it is right even when the source was
      // switched somewhere other than on the dashboard.
      return Icon(QV_SUBTEX_ICONS, Get_bRecordingInput() ? 94 : 58, QV_TOOLTIP_RECORDING_INPUT_DASHBOARD, 1.5f);
    default:
      return;
  }
}

// ---- Clicks and keys ----

bool QvControllerDashboard::OnHitBBox(float x, float y, int eMouseAction) {
  // Releases, moves and other actions are reported as not handled. A double press acts like a
  // single one, so fast taps on the tempo control are not lost.
  if (eMouseAction != kMousePress && eMouseAction != kMousePressDouble) return false;
  int c = 0;
  while (c < QV_DASHBOARDBBOX_COUNT && !m_abbox[static_cast<size_t>(c)].Get_b2DPointInside(x, y)) ++c;
  if (c == QV_DASHBOARDBBOX_COUNT) return false;
  QvControllerHost& host = Host();
  // Called before the control acts, and for titles and meters too, since any box that was hit
  // counts as clicked.
  host.ButtonClick_Begin(QV_FLOATINGBOX_INSTRUMENT, static_cast<unsigned>(c));
  // Focus the value control, with a redraw when it moves (the count-off length always redraws).
  auto Focus = [&](qvDashboardControl eControl, bool bAlways) {
    // A press on the control that already has the focus skips the redraw unless bAlways asks for
    // it.
    if (m_eActiveControl == eControl && !bAlways) return;
    m_eActiveControl = eControl;
    Redraw();
  };
  switch (c) {
    case QV_DASHBOARDBBOX_BPM:
      Focus(QV_DASHBOARDCONTROL_BPM, false);
      host.TryHitPopupMenu(QV_TOOLTIP_POPUP_BPM, x, y, 16);
      break;
    case QV_DASHBOARDBBOX_TAP:
      // The first press only brings the focus here: it records no tap.
      if (m_eActiveControl == QV_DASHBOARDCONTROL_TAP)
        s_clock_chrono.TapTempo();
      else
        Focus(QV_DASHBOARDCONTROL_TAP, false);
      host.TryHitPopupMenu(QV_TOOLTIP_POPUP_TAP_TEMPO, x, y, 19);
      break;
    case QV_DASHBOARDBBOX_METRONOME:
      host.ToggleMetronome();
      break;
    case QV_DASHBOARDBBOX_COUNTOFF_BARS:
      Focus(QV_DASHBOARDCONTROL_COUNTOFF, true);
      host.TryHitPopupMenu(QV_TOOLTIP_POPUP_COUNT_OFF, x, y, 20);
      break;
    case QV_DASHBOARDBBOX_COUNTOFF:
      host.ToggleCountOff();
      break;
    case QV_DASHBOARDBBOX_PRESET:
      Focus(QV_DASHBOARDCONTROL_PRESET, false);
      host.TryHitPopupMenu(QV_TOOLTIP_POPUP_PRESETS, x, y, 15);
      break;
    case QV_DASHBOARDBBOX_RECORDING:
      Toggle_bRecordingInput();
      // These boxes have their display lists reset because the switch alters what is drawn; here
      // it is the red frame and the recording icon.
      for (const int eBox : {QV_FLOATINGBOX_SWITCH_BAR, QV_FLOATINGBOX_TRANSPORT, QV_FLOATINGBOX_INSTRUMENT})
        host.UpdateFloatingBox(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eBox);
      Redraw();
      break;
    // Titles, meters and the resize corner do nothing of their own, yet the press still counts as
    // handled.
    default:
      break;
  }
  return true;
}

bool QvControllerDashboard::OnKeyArrow(unsigned nKey, unsigned /*nModifiers*/) {
  constexpr unsigned kLeft = 356, kUp = 357, kDown = 359;  // and 358 right
  if (nKey < kLeft || nKey > kDown) return false;
  const int f = m_eActiveControl;
  if (nKey == kUp || nKey == kDown) {
    // Up and down move the focus through the four controls and wrap: up from 0 goes to 3, down
    // from 3 goes to 0. This relies on qvDashboardControl running from 0 to 3 without gaps.
    m_eActiveControl = static_cast<qvDashboardControl>(nKey == kUp ? (f == 0 ? 3 : f - 1) : (f == 3 ? 0 : f + 1));
    return true;
  }
  const bool bLeft = nKey == kLeft;
  QvControllerHost& host = Host();
  // Wrapping at the ends of the range, stepping by one inside it.
  auto Step = [&](int n, int nMin, int nMax) {
    // In the preset range of 0 to 10, left from 0 gives 10 and right from 10 gives 0.
    if (bLeft) return n == nMin ? nMax : n - 1;
    return n == nMax ? nMin : n + 1;
  };
  switch (f) {
    case QV_DASHBOARDCONTROL_PRESET:
      // The new value is not stored here: it goes out as a command, and the next drawing reads the
      // host again. Without a target slide nothing is sent, but the key is still consumed.
      if (host.Get_bTargetSlide()) Synth(L"preset,", Step(host.Get_eMusicPreset(), 0, 10));
      break;
    case QV_DASHBOARDCONTROL_BPM:
      Synth(L"bpm,", Step(host.Get_nActiveBpm(), QV_BPM_MIN, QV_BPM_MAX));
      break;
    case QV_DASHBOARDCONTROL_TAP:
      // The stopwatch has no value to step, so left clears the taps and right records one, with no
      // first press needed for focus as there is with the mouse.
      if (bLeft)
        s_clock_chrono.Clear_TapTempo();
      else
        s_clock_chrono.TapTempo();
      break;
    case QV_DASHBOARDCONTROL_COUNTOFF:
      // Zero bars is part of the range, so right from 8 returns to 0.
      if (host.Get_bTargetSlide()) Synth(L"countoff,", Step(host.Get_nCountOffBars(), 0, 8));
      break;
    default:
      break;
  }
  return true;
}
