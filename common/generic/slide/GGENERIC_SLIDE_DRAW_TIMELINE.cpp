// The slide's timeline panel: the movie strip, the section blocks, the bar ruler, the track lanes
// with their regions and the red play needle, and what the layout measures (change-box heights,
// section sizes, lyric rows, the melody lanes). The needle, the ruler's clicks and the lyric and
// change needles share one mapping of the played fraction onto the song's beats.
//
// Sections:
// ---- Measures ----
// ---- Played position on the song ----
// ---- Region bars and the movie preview ----
// ---- The panel ----
// ---- Node view ----
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <string>

#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_DRAW_NODES.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvSliderData.h"
#include "images/QvDrawing.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "geometry/GROOT_UTILS.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_IO.h"

namespace {
// A bar is 179.2 units at zoom 1; two or more changes a bar make a change 125.44 a column.
constexpr float kPixelsInOneBar = 179.2f;
constexpr float kChangeFactor1 = 179.2f, kChangeFactor2 = 125.44f;
constexpr float kChordRowShrink = 0.7f;
// The lane the "New Track..." row takes below the tracks.
constexpr float kNewTrackLane = 72.0f;

bool Selected(QvItem& item) { return item.m_bSelected; }

boost::shared_ptr<QvItemHost> Host() { return QvItemHost::Get_spItemHost(); }
// The skin's drop cue (element 112) over a rectangle.
void DropCue(float x0, float y0, float x1, float y1) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(QV_SUBTEX_PLATE, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr,
                                               false);
}
bool DragInProgress() {
  const QvDragDropState* pState = Host()->Get_pDragDropState();
  return pState && pState->m_bInternalDrag;
}
}  // namespace

// ---- Measures ----

float QvSlide::Get_fChangeItemCy(unsigned nChangesPerBar, qvChangeItem eItem) {
  static const float s_afRows[QV_CHANGEITEM_COUNT] = {56.0f, 56.0f, 56.0f, 25.0f, 25.0f, 25.0f, 44.0f, 0.0f, 0.0f};
  const int zi = static_cast<int>(eItem);
  if (zi < 0 || zi >= QV_CHANGEITEM_COUNT) return 0.0f;
  const bool bChord = zi <= QV_CHANGEITEM_BASSCHORD;
  return bChord && nChangesPerBar >= 2 ? s_afRows[zi] * kChordRowShrink : s_afRows[zi];
}

float QvSlide::Get_fDegreeHeight(unsigned nChangesPerBar) {
  int eLastMelody = -1;
  for (int e = QV_CHANGEITEM_VOX; e <= QV_CHANGEITEM_BASS; ++e)
    if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(e))) eLastMelody = e;
  float h = 64.0f;
  for (int e = QV_CHANGEITEM_KEYBOARD; e < QV_CHANGEITEM_COUNT; ++e) {
    const qvChangeItem eItem = static_cast<qvChangeItem>(e);
    const bool bMelody = e >= QV_CHANGEITEM_VOX && e <= QV_CHANGEITEM_BASS;
    // The melodies share one row: only the last one shown counts.
    if (bMelody ? e == eLastMelody : QvChange::Get_bRowOn(eItem)) h += Get_fChangeItemCy(nChangesPerBar, eItem);
  }
  return h;
}

int QvSlide::Get_nSection_VoxLines_TrackableItems(const bool* abRows, const boost::shared_ptr<QvSection>& spSection) {
  if (!abRows || !spSection) return 0;
  int n = abRows[1] || abRows[4] || abRows[5] || abRows[6] ? static_cast<int>(spSection->Get_nVoxLines()) : 0;
  const boost::shared_ptr<QvTrack> spTrack = QvLibrary::Get_spTargetTrack();
  const boost::shared_ptr<QvMediaEntry> spEntry = spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
  if (spEntry && spEntry->Get_eMedia() == QV_MEDIA_AUDIO) n = std::max(n, 1);
  return n;
}

void QvSlide::Get_fSectionSize(const boost::shared_ptr<QvSection>& spSection, float* pfWidth, float* pfHeight,
                               float z, bool bCompact) {
  if (!pfWidth || !pfHeight || !spSection) return;
  const float* kColumns = QvTimelineLyricRow::kColumns;
  const unsigned n = spSection->Get_nChangesPerBar();
  const unsigned N = spSection->Get_nChanges();
  const bool bFlatMode = QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_SHADED;
  const unsigned R = bFlatMode ? N : 4;
  const bool abRows[7] = {true,
                          Get_bRowOn(QV_SECTIONTRACK_LYRICS),
                          Get_bRowOn(QV_SECTIONTRACK_LYRICS),
                          Get_bRowOn(QV_SECTIONTRACK_LYRICS),
                          Get_bRowOn(QV_SECTIONTRACK_VOX_MELODY),
                          Get_bRowOn(QV_SECTIONTRACK_LEAD_MELODY),
                          Get_bRowOn(QV_SECTIONTRACK_BASS_LINE)};
  float L = 0.0f;
  if (!bCompact) {
    L = kColumns[0] * z;
    if (abRows[1]) L += (kColumns[1] + kColumns[2] + kColumns[3]) * z;
    for (int i = 4; i < 7; ++i)
      if (abRows[i]) L += kColumns[i] * z;
  }
  const float fFactor = n >= 2 ? kChangeFactor2 : kChangeFactor1;
  const float C = static_cast<float>(R) * fFactor * static_cast<float>(std::max(1u, n)) * z;
  const float M = (kColumns[0] + kColumns[1] + kColumns[2] + kColumns[3]) * z;
  *pfWidth = std::max(L, std::max(C, M));
  unsigned nRows = 1;
  if (!bFlatMode) nRows = std::max(1u, (N + 3) / 4);
  float h = 10.0f * z + 24.0f * z + 10.0f * z;
  if (!bCompact) h += 32.0f * z * static_cast<float>(Get_nSection_VoxLines_TrackableItems(abRows, spSection));
  h += z * Get_fDegreeHeight(n) * static_cast<float>(nRows);
  *pfHeight = h;
}

void QvSlide::Get_fMelodyRect(qvMelody eMelody, float& x0, float& x1) {
  int aiLane[3] = {-1, -1, -1};
  int k = 0;
  for (int e = 0; e < 3; ++e)
    if (QvChange::Get_bRowOn(static_cast<qvChangeItem>(QV_CHANGEITEM_VOX + e))) aiLane[e] = k++;
  if (k == 0) return;
  const int zi = static_cast<int>(eMelody);
  const int iLane = zi >= 0 && zi < 3 && aiLane[zi] >= 0 ? aiLane[zi] : 0;
  const float w = (x1 - x0) / static_cast<float>(k);
  const float a = x0 + static_cast<float>(iLane) * w;
  x0 = a;
  x1 = a + w;
}

void QvSlide::ApplyFlip(float a, float b, float& x0, float& x1) {
  if (QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_SHADED || !QvSection::m_bTabFlipped) return;
  const float n0 = a + b - x1, n1 = a + b - x0;
  x0 = n0;
  x1 = n1;
}

qvSectionTrack QvSlide::AssertTargetSectionTrackVisible() {
  qvSectionTrack& eTarget = QvItem::m_eTargetSectionTrack;
  if (eTarget != QV_SECTIONTRACK_LYRICS && Get_bRowOn(eTarget)) return eTarget;
  for (int e = QV_SECTIONTRACK_VOX_MELODY; e <= QV_SECTIONTRACK_DRUMS; ++e) {
    if (!Get_bRowOn(static_cast<qvSectionTrack>(e))) continue;
    eTarget = static_cast<qvSectionTrack>(e);
    break;
  }
  return eTarget;
}

bool QvSlide::Get_bCreateTrackAllowed() {
  unsigned nClips = 0;
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem(zi);
    if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CLIP) ++nClips;
  }
  return nClips > 1;
}

bool QvSlide::GenPreviewDrawing(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing) {
  if (!spDrawing) return false;
  std::vector<boost::shared_ptr<QvSection>> vSections;
  for (unsigned zi = 0; zi < Get_nItems(QV_SLIDEROOT_SECTION); ++zi)
    if (const boost::shared_ptr<QvSection> spSection = Get_spSection(zi)) vSections.push_back(spSection);
  const int n = static_cast<int>(vSections.size());
  if (n == 0) return true;
  const int nColumns = n <= 4 ? 1 : n <= 8 ? 2 : 3;
  const int nRows = (n + nColumns - 1) / nColumns;
  const float w = x1 - x0, h = y1 - y0, m = 0.05f * std::min(w, h);
  const float bw = (w - static_cast<float>(nColumns + 1) * m) / static_cast<float>(nColumns);
  const float bh = (h - static_cast<float>(nRows + 1) * m) / static_cast<float>(nRows);
  for (int zi = 0; zi < n; ++zi) {
    const int row = zi / nColumns, column = zi % nColumns;
    const float top = y1 - m - static_cast<float>(row) * (bh + m), left = x0 + m + static_cast<float>(column) * (bw + m);
    const bool bIntro = vSections[static_cast<size_t>(zi)]->Get_eSection() == QV_SECTION_INTRO;
    double afColor[3] = {0.5, 0.5, 0.5};
    QvMusicUtils::Get_cSectionColor(vSections[static_cast<size_t>(zi)]->Get_eSection(), afColor);
    const double k = bIntro ? 0.7 : 1.0;
    const double afFill[4] = {afColor[0], afColor[1], afColor[2], 0.5};
    const double afStroke[4] = {afColor[0] * k, afColor[1] * k, afColor[2] * k, 1.0};
    spDrawing->GenShape(QV_DRAWINGSHAPE_ROUND_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID,
                        bIntro ? 0.15f * m : 1.0f, afFill, afStroke, left, top - bh, left + bw, top, 0.8f * m, 0, 0.0f,
                        0.0f, nullptr, nullptr);
  }
  return true;
}

// ---- Played position on the song ----

double QvSlide::Get_fSongBeats_From_fPlayed(double fFraction) const {
  const double c = Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const double D = Get_fBeat(QV_ITEMBEAT_DURATION);
  return std::max(0.0, fFraction * (c + D) - c);
}

double QvSlide::Get_fPlayed_From_fSongBeats(double fBeats) const {
  const double c = Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const double L = c + Get_fBeat(QV_ITEMBEAT_DURATION);
  return std::max(0.0, std::min(1.0, (fBeats + c) / std::max(1.0, L)));
}

// ---- Region bars and the movie preview ----

void QvSlide::Draw_GL_TRACK_REGION(const boost::shared_ptr<QvRegion>& spRegion, unsigned ziRegion,
                                   const boost::shared_ptr<QvItem>& spTrackable,
                                   const boost::shared_ptr<QvMediaEntry>& spEntry,
                                   const boost::shared_ptr<QvTrack>& spTrack, float f0, float f1, float x0, float y0,
                                   float x1, float y1, float, bool, bool bThemeVariant, bool) const {
  if (!spRegion || !spTrackable || !spTrack || !spEntry) return;
  double aFirst[3] = {0.9, 0.9, 0.9}, aSecond[3] = {0.15, 0.15, 0.15};
  QvUniDrawer::Get_cThemeColors(QvFloatingBoxStatics::m_eTheme, bThemeVariant, aFirst, aSecond, nullptr, nullptr);
  const double* pColor = Selected(*spRegion) ? aFirst : aSecond;
  double afRegion[4] = {pColor[0], pColor[1], pColor[2], 0.7};
  if (spRegion->Get_bDragDropTarget()) DropCue(x0 - 4, y0 - 4, x1 + 4, y1 + 4);
  const bool bActive = Host()->Get_bWorkFloatingBoxActive();
  const int eMedia = static_cast<int>(spEntry->Get_eMedia());
  QvUniDrawer::Draw_GlossMediaBar(0, Selected(*spRegion), x0, y0, x1, y1, 3, false, false, eMedia, {}, nullptr, {},
                                  bActive);
  const qvItemType eType = spTrackable->Get_eItemType();
  if (eType == QV_ITEMTYPE_GEOMETRY || eType == QV_ITEMTYPE_AUDIO || eType == QV_ITEMTYPE_MIDI) {
    const QvGLScissor scissor(x0 + 2, y0 + 2, x1 - 2, y1 - 2);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    spTrackable->Draw_GL_DownSamples(spRegion, x0, y0, x1, y1, f0, f1, afRegion);
    glPopAttrib();
  }
  const bool bFirst = ziRegion == 0;
  const std::wstring wszName = bFirst ? spTrack->Get_wszRegionCaption(spRegion) : std::wstring();
  QvUniDrawer::Draw_GlossMediaBar(1, Selected(*spRegion), x0, y0, x1, y1, 3, true, bFirst, eMedia,
                                  spEntry->Get_spGLTexturePreview(), bFirst ? wszName.c_str() : nullptr, spRegion,
                                  bActive);
  if (bFirst && spTrack->Get_bMediaUsesTempMovie()) {
    const int eIcon = Get_eRegionStatusIcon(spTrack);
    const float cx = x0 + 20.0f, cy = (y0 + y1) / 2.0f;
    QvUISkinHost::Get_spHost()->Draw_GLTextureUI(eIcon, 0, cx - 5.0f, cy - 5.0f, cx + 5.0f, cy + 5.0f, false, 1.0f, 1,
                                                 1.0f, nullptr, false);
  }
}

int QvSlide::Get_eRegionStatusIcon(const boost::shared_ptr<QvTrack>& spTrack) {
  // The track's edited movie is missing or its regions moved since it was made: to be rebuilt.
  if (!spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING) || spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO) ||
      spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_TIMING))
    return 7;
  return spTrack->Get_bSomethingChanged() ? 9 : 8;
}

void QvSlide::Draw_MOVIEPREVIEW(int eKind, const boost::shared_ptr<QvSlideCanvas>& spPage, float x0, float y0, float x1,
                                float y1) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = eKind == 1 ? spPage : nullptr;
  const boost::shared_ptr<QvGLTexture> spPreview = spCanvas ? spCanvas->Get_spGLTexturePreview() : nullptr;
  // The page's picture, where it is drawn, covers the white fill under it: written as it is when
  // nothing blends, or laid over the white by the texture stage (its colour over white by its
  // alpha, as "over" blending lays it on a white fill). Then the fill is drawn only in the frame
  // around the picture; with any other blending it is drawn whole, as before.
  bool bOver = false, bCovered = false;
  std::vector<QvPixelRect> vHoles;
  if (spPreview && spCanvas->Get_bGLTexturePreviewDrawn() && QvItem::m_ePipeMode == 0 && QvGeoGL::m_bCoveredLeftOut) {
    GLint aiBlend[2] = {0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &aiBlend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &aiBlend[1]);
    const bool bBlends = glIsEnabled(GL_BLEND);
    bOver = bBlends && aiBlend[0] == GL_SRC_ALPHA && aiBlend[1] == GL_ONE_MINUS_SRC_ALPHA;
    QvPixelRect hole{};
    bCovered = (!bBlends || bOver) && QvPixelsInside(x0, y0, x1, y1, 0, &hole);
    if (bCovered) vHoles.push_back(hole);
  }
  {
    const QvScopeOpaqueFill opaque;
    // The frame as rectangles of their own around the picture, under the one scissor in force.
    std::vector<std::array<float, 4>> vRects;
    if (QvGeoGL::m_bBatchDraws && QvRectsOutsideHoles(vHoles, x0 - 1, y0 - 1, x1 + 1, y1 + 1, &vRects))
      for (const std::array<float, 4>& q : vRects) QvUniDrawer::FlatQuad_GL_2D(1, 1, 1, 1, q[0], q[1], q[2], q[3]);
    else
      QvDrawOutsideHoles(vHoles, [&]() { QvUniDrawer::FlatQuad_GL_2D(1, 1, 1, 1, x0 - 1, y0 - 1, x1 + 1, y1 + 1); });
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  if (eKind == 1) {
    if (spCanvas) {
      if (bCovered && bOver) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        spPreview->Draw_GL_2D(QV_TEXFUNCTION_DECAL, x0, y0, x1, y1);
      } else if (spPreview) {
        spPreview->Draw_GL_2D(QV_TEXFUNCTION_REPLACE, x0, y0, x1, y1);
      }
      if (spCanvas->Get_bGLTexturePreviewDrawn()) {
        glPopAttrib();
        return;
      }
    }
  }
  // The movie playing: the display link's frame of it.
  if (eKind == 0) {
    const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
    if (spLink->Get_bCurrentFrameExits()) {
      spLink->DrawCurrentFrame_Quad_GL_2D(x0, y0, x1, y1);
      glPopAttrib();
      return;
    }
  }
  // No frame to show: a placeholder, a grey ramp.
  {
    const QvScopeOpaqueFill opaque;
    QvUniDrawer::SolidQuad(x0, y0, x1, y1, 0.9f, 0.9f, 0.9f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.7f, 0.7f, 0.7f);
  }
  glPopAttrib();
}

// ---- The panel ----

bool QvSlide::Get_bFillsArea_GL() const {
  const qvGeoDrawMode eMode = QvLibrary::Get_eGeoDrawMode();
  return QvItem::m_ePipeMode == 0 && (eMode == QV_GEODRAWMODE_NODES || eMode == QV_GEODRAWMODE_SHADED);
}

bool QvSlide::Draw_GL(float x1, float y1, float x2, float y2, bool bFlag, float fZoom, QvSliderData* pSlider) {
  if (QvItem::m_ePipeMode == 0) QvItem::Save_SelectContext(x1, y1, x2, y2, fZoom, pSlider);
  const qvGeoDrawMode eMode = QvLibrary::Get_eGeoDrawMode();
  if (eMode == QV_GEODRAWMODE_NODES) return DrawNodes_GL(x1, y1, x2, y2, bFlag, fZoom, pSlider) != 0;
  if (eMode != QV_GEODRAWMODE_SHADED) return true;
  // The backdrop's ramp is drawn by the timeline, which knows where the section blocks cover it.
  Draw_GL_SLIDE_TIMELINE(x1, y1, x2, y2, bFlag, fZoom, pSlider);
  return true;
}

namespace {
// The ruler's ticks, one a beat of the target notation's meter (an eighth in 3/8, a quarter in 4/4),
// and its "%i" labels at each bar's first beat: the ruler counts the bars the section blocks show.
void DrawRulerTicks(float x0, float x1, float x2, float fBar, unsigned nBeatsPerBar, float M, float T) {
  if (fBar <= 0.0f || nBeatsPerBar == 0) return;
  const float fBeat = fBar / static_cast<float>(nBeatsPerBar);
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  static const float s_afShadow[4] = {0.1f, 0.1f, 0.1f, 1.0f}, s_afWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // A tick's place counted from the song's start, not summed, so that a long song's last bars do
  // not drift off their blocks by the float steps' error.
  auto TickX = [&](unsigned ziTick) {
    return x0 + static_cast<float>(ziTick / nBeatsPerBar) * fBar + static_cast<float>(ziTick % nBeatsPerBar) * fBeat;
  };
  // The ticks in one draw, before the labels: a tick stops below the labels' shadow (M + 8).
  {
    QvGeoLineBatch ticks;
    for (unsigned ziTick = 0;; ++ziTick) {
      const float x = TickX(ziTick);
      if (!(x < x2 + 50.0f)) break;
      if (x >= x1 - 50.0f)
        ticks.Add(0.15f, 0.15f, 0.15f, 1.0f, x, M, x, M + (ziTick % nBeatsPerBar == 0 ? 7.0f : 4.0f), 1.0f);
    }
  }
  // The labels are texts alone: their blending and texturing are set once for them all.
  const QvScopeHeldRuns held;
  for (unsigned ziBar = 0;; ++ziBar) {
    const float x = x0 + static_cast<float>(ziBar) * fBar;
    if (!(x < x2 + 50.0f)) break;
    if (x < x1 - 50.0f) continue;
    const std::wstring wsz = std::to_wstring(ziBar);
    const float w = spFont->Get_fStringWidth(wsz, 10.0f);
    const float y = M + 6.0f + ((T - (M + 6.0f)) - 10.0f) / 2.0f + 1.0f;
    spFont->DrawText_GL(wsz, x - w / 2.0f + 1.0f, y - 1.0f, s_afShadow, 10.0f);
    spFont->DrawText_GL(wsz, x - w / 2.0f, y, s_afWhite, 10.0f);
  }
}

// The hole inside a rectangle that a fill paints opaque from fInset units inside its edges: two
// units more off them, truncated as the scissor truncates, so that it lies wholly in the fill. An
// empty one (x2 <= x1 or y2 <= y1) when the fill is too small.
QvTimelineHole QvTimelineHoleIn(float x1, float y1, float x2, float y2, float fInset) {
  const float m = fInset + 2.0f;
  return {static_cast<int>(x1 + m), static_cast<int>(y1 + m), static_cast<int>(x2 - m), static_cast<int>(y2 - m)};
}
bool QvTimelineHoleEmpty(const QvTimelineHole& h) { return h.x2 <= h.x1 || h.y2 <= h.y1; }
}  // namespace

namespace {
// Whether the blending in force lays a colour over by its alpha ("over", not premultiplied).
bool BlendsByAlpha() {
  if (glIsEnabled(GL_BLEND) != GL_TRUE || !QvGeoGL::Get_bBlendReplacesOpaque()) return false;
  GLint eSrc = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &eSrc);
  return eSrc == GL_SRC_ALPHA;
}
}  // namespace

namespace {
// A column of the backdrop's ramp: in a shaded division of the grid or between two.
struct QvBackdropPiece {
  float xa, xb;
  bool bShaded;
};

// The columns across [x1, x2]: the shaded divisions (every other cell from x0) at the places the
// grid puts them, and the plain columns between them.
std::vector<QvBackdropPiece> BackdropPieces(float x0, float x1, float x2, float fCell) {
  std::vector<std::pair<float, float>> vShaded;
  int i = 0;
  for (float x = x0; x < x2 + 50.0f && fCell > 0.0f; x += fCell, ++i)
    if (i % 2 == 0 && x >= x1 - 50.0f) vShaded.emplace_back(x, x + fCell);
  std::vector<QvBackdropPiece> vPieces;
  float xAt = x1;
  for (const auto& c : vShaded) {
    const float xa = std::max(c.first, x1), xb = std::min(c.second, x2);
    if (xb <= xa) continue;
    if (xa > xAt) vPieces.push_back({xAt, xa, false});
    vPieces.push_back({xa, xb, true});
    xAt = xb;
  }
  if (xAt < x2) vPieces.push_back({xAt, x2, false});
  return vPieces;
}

// The ramp's quads, smooth-shaded from their corners' colours, in one call a strip around the holes,
// each strip sent the quads that reach into it.
void DrawBackdropQuads(const std::vector<float>& vfPoints, const std::vector<float>& vfColors,
                       const std::vector<QvTimelineHole>& vHoles) {
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  QvDrawQuadsOutsideHoles(vHoles, vfPoints, vfColors);
  glPopAttrib();
  QvGeoGL::CountPolygons(static_cast<unsigned>(vfPoints.size() / 8), false);
}
}  // namespace

// The backdrop's ramp, from a at the top to b at the bottom, outside the holes. With blending on,
// the grid's shaded divisions and the movie strip's shade, both translucent over all of it, are
// laid into it: the ramp is drawn in pieces, a shaded division's and the strip's in the colours the
// shades blended over it would leave (to a level's rounding), and neither is drawn over it again.
void QvSlide::DrawTimelineBackdrop(const qvTimelineFrame& t, float a, float b) const {
  const float x1 = t.x1, y1 = t.y1, x2 = t.x2, y2 = t.y2;
  // Pieces only where blending lays the shades over by their alpha (as the frame was laid out):
  // they stand for what that blending would leave.
  if (!t.bShadesInBackdrop) {
    QvDrawOutsideHoles(t.vHoles, [&]() {
      QvUniDrawer::SolidQuad(x1, y1, x2, y2, a, a, a, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, b, b, b);
    });
    return;
  }
  const std::vector<QvBackdropPiece> vPieces = BackdropPieces(t.x0, x1, x2, t.fCell);
  const float ys = std::max(y1, std::min(y2, t.fStripBottom));
  // The ramp's grey at a height, then the shades over it.
  const auto Grey = [&](float y, bool bShaded, bool bStrip) {
    float g = b + (a - b) * (y - y1) / (y2 - y1);
    if (bShaded) g = 0.09f * 0.6f + 0.91f * g;
    if (bStrip) g = 0.75f * g;
    return g;
  };
  // The pieces as quads of a vertex array, corners and colours in SolidQuad's order (top left,
  // bottom left, bottom right, top right), drawn in one call a strip around the holes.
  std::vector<float> vfPoints, vfColors;
  const auto Quad = [&](float xa, float ya, float xb, float yb, float gTop, float gBottom) {
    vfPoints.insert(vfPoints.end(), {xa, yb, xa, ya, xb, ya, xb, yb});
    for (const float g : {gTop, gBottom, gBottom, gTop}) vfColors.insert(vfColors.end(), {g, g, g, 1.0f});
  };
  for (const QvBackdropPiece& p : vPieces) {
    if (ys > y1) Quad(p.xa, y1, p.xb, ys, Grey(ys, p.bShaded, false), Grey(y1, p.bShaded, false));
    if (ys < y2) Quad(p.xa, ys, p.xb, y2, Grey(y2, p.bShaded, true), Grey(ys, p.bShaded, true));
  }
  DrawBackdropQuads(vfPoints, vfColors, t.vHoles);
}

// Grid: every other division shaded, a line on every bar.
void QvSlide::Draw_TimelineGrid(const qvTimelineFrame& t) const {
  if (t.fCell <= 0.0f) return;
  const float fCell = t.fCell;
  // The shaded divisions, of one colour, in one call in their order (one a division when the
  // batches are off).
  std::vector<float> vfQuads;
  const auto Quads = [&vfQuads]() {
    glColor4f(0.6f, 0.6f, 0.6f, 0.09f);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfQuads.size() / 2));
  };
  int i = 0;
  for (float x = t.x0; x < t.x2 + 50.0f && fCell > 0.0f && !t.bShadesInBackdrop; x += fCell, ++i)
    if (i % 2 == 0 && x >= t.x1 - 50.0f) {
      if (!QvGeoGL::m_bBatchDraws)
        QvUniDrawer::FlatQuad_GL_2D(0.6f, 0.6f, 0.6f, 0.09f, x, t.y1, x + fCell, t.y2);
      else
        vfQuads.insert(vfQuads.end(), {x, t.y1, x + fCell, t.y1, x + fCell, t.y2, x, t.y2});
    }
  if (!vfQuads.empty()) {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vfQuads.data());
    QvDrawOutsideHoles(t.vHoles, Quads);
    glPopClientAttrib();
    QvGeoGL::CountPolygons(static_cast<unsigned>(vfQuads.size() / 8), false);
  }
  QvGeoLineBatch bars;
  // Under the movie strip's shade, laid into the backdrop before them, the lines are shaded as the
  // strip would shade them over it: a quarter darker.
  const float ys = t.bShadesInBackdrop ? std::max(t.y1, std::min(t.y2, t.fStripBottom)) : t.y2;
  for (float x = t.x0; x < t.x2 + 50.0f; x += t.fBar)
    if (x >= t.x1 - 50.0f) {
      if (ys > t.y1) bars.Add(0.1f, 0.1f, 0.1f, 0.5f, x, t.y1, x, ys, 1.0f);
      if (ys < t.y2) bars.Add(0.075f, 0.075f, 0.075f, 0.5f, x, ys, x, t.y2, 1.0f);
    }
}

// The movie strip at the top.
void QvSlide::Draw_TimelineMovieStrip(const qvTimelineFrame& t) const {
  const float x1 = t.x1, x2 = t.x2, y2 = t.y2;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  if (!t.bShadesInBackdrop)
    QvDrawOutsideHoles(t.vHoles, [&]() { QvUniDrawer::FlatQuad_GL_2D(0, 0, 0, 0.25f, x1, t.fStripBottom, x2, y2); });
  Draw_MOVIEPREVIEW(t.eMoviePreview, t.spPage, t.px0, t.py0, t.px1, t.py1);
  QvUniDrawer::FlatQuad_GL_2D(0, 0, 0, 1, x1, t.fStripBottom, x2, y2 - t.oy - (QvTimelineStrip::kShadeDepth - 1.0f));
  glPopAttrib();
}

// The sections, then the handles of the selected ones.
void QvSlide::Draw_TimelineSections(const qvTimelineFrame& t) const {
  for (const qvSectionBlock& b : t.vBlocks)
    if (b.bShown) {
      Draw_SectionBlock(b, t.fZoom, false, t.bPlaying, true);
      QvGeoGL::HandOverQueued();
    }
  for (const qvSectionBlock& b : t.vBlocks) {
    if (!Selected(*b.sp)) continue;
    for (const qvDragHandle e : {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1})
      if (const boost::shared_ptr<QvDragHandle> spHandle = b.sp->Get_spDragHandle(e))
        spHandle->Draw_GL(b.sp, t.spThis, b.a[0], b.a[1], b.a[2], b.a[3], t.bWorkActive);
  }
}

// The ruler over the lanes, with the song's end and the range's handle.
void QvSlide::Draw_TimelineRuler(const qvTimelineFrame& t) const {
  const float x0 = t.x0, x1 = t.x1, x2 = t.x2, y1 = t.y1, y2 = t.y2, fSongEnd = t.fSongEnd;
  const float M = t.M, T = t.T;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xF0F0);
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.4f, fSongEnd, y1, fSongEnd, y2, 1.0f);
  glPopAttrib();
  {
    // A black line at the top and the bottom, a light one above the bottom and the ramp between,
    // each quad only where it shows: they share their edges, so every pixel is drawn once.
    const QvScopeOpaqueFill opaque;
    QvUniDrawer::SolidQuad(x1, M, x2, M + 1, 0, 0, 0, 1);
    QvUniDrawer::SolidQuad(x1, T - 1, x2, T, 0, 0, 0, 1);
    QvUniDrawer::SolidQuad(x1, T - 2, x2, T - 1, 0.48f, 0.48f, 0.48f, 1);
    // The ramp dark enough that the white labels read at 4.5:1 or more over all of it.
    QvUniDrawer::SolidQuad(x1, M + 1, x2, T - 2, 0.3f, 0.3f, 0.3f, 1, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.18f, 0.18f,
                           0.18f);
  }
  unsigned nBeatsPerBar = 0, nBeatUnit = 0;
  Get_nMeter(nBeatsPerBar, nBeatUnit);
  DrawRulerTicks(x0, x1, x2, t.fBar, nBeatsPerBar, M, T);
  if (m_spDragRange)
    if (const boost::shared_ptr<QvDragHandle> spHandle = m_spDragRange->Get_spDragHandle(QV_DRAGHANDLE_0))
      spHandle->Draw_GL(m_spDragRange, t.spThis, x1, y1, x2, M, t.bWorkActive);
}

// The track lanes below the ruler; a separator under every lane, tracks without a lane included.
void QvSlide::Draw_TimelineLanes(const qvTimelineFrame& t) const {
  {
    QvGeoLineBatch separators;
    for (const float Ys : t.vfSeparators) separators.Add(0.9f, 0.9f, 0.9f, 0.25f, t.x1, Ys, t.x2, Ys, 1.0f);
  }
  for (const qvTimelineLane& lane : t.vLanes) Draw_TimelineTrack(t, lane);
}

// One track's lane: its header box, its regions, then the handles of the selected regions over them.
void QvSlide::Draw_TimelineTrack(const qvTimelineFrame& t, const qvTimelineLane& lane) const {
  const float x1 = t.x1, x2 = t.x2, Y = lane.fTop, h = lane.h;
  const boost::shared_ptr<QvTrack>& spTrack = lane.spTrack;
  if (Selected(*spTrack)) QvUniDrawer::FlatQuad_GL_2D(0.5f, 0.5f, 1.0f, 0.2f, x1, Y - h, x2, Y);
  for (const qvTimelineLane::Bar& bar : lane.vBars)
    Draw_GL_TRACK_REGION(bar.sp, bar.zi, lane.spTrackable, lane.spEntry, spTrack, x1, x2, bar.r[0], bar.r[1], bar.r[2],
                         bar.r[3], t.fZoom, false, false, t.bPlaying);
  for (const qvTimelineLane::Bar& bar : lane.vBars) {
    if (!Selected(*bar.sp)) continue;
    for (const qvDragHandle e : {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1})
      if (const boost::shared_ptr<QvDragHandle> spHandle = bar.sp->Get_spDragHandle(e))
        spHandle->Draw_GL(bar.sp, t.spThis, bar.r[0], bar.r[1], bar.r[2], bar.r[3], t.bWorkActive);
  }
}

// The play needle: the played fraction on the song through the one mapping, so that it meets a
// section as the section sounds and stands where the ruler was clicked.
void QvSlide::Draw_TimelineNeedle(const qvTimelineFrame& t) const {
  const float M = t.M, nx = t.fNeedleX, n1 = t.fNeedleBottom, n3 = t.fNeedleTop;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  QvUniDrawer::FlatQuad_GL_2D(1, 1, 1, 0.2f, nx - 1.5f, n1, nx + 1.5f, n3);
  // The red line is one whole pixel column, the one the needle's x falls in.
  QvUniDrawer::FlatQuad_GL_2D(1, 0, 0, 1, std::floor(nx), n1, std::floor(nx) + 1.0f, n3);
  glPopAttrib();
  if (m_spDragNeedle)
    if (const boost::shared_ptr<QvDragHandle> spHandle = m_spDragNeedle->Get_spDragHandle(QV_DRAGHANDLE_0))
      spHandle->Draw_GL(m_spDragNeedle, t.spThis, nx - 7.5f, M, nx + 7.5f, M + 15.0f, t.bWorkActive);
}

// A slide with automatic audio shows its badge in the strip's corner; the tempo, the bar counter
// and the two slide-play switches stand in the movie strip.
void QvSlide::Draw_TimelineStripTexts(const qvTimelineFrame& t) const {
  const float x1 = t.x1, x2 = t.x2, y2 = t.y2;
  if (t.bAutoAudioBadge)
    QvUISkinHost::Get_spHost()->Draw_GLTextureUI(QV_SUBTEX_MEDIA_ICONS, 14, x1 + 6.0f, y2 - 70.0f, x1 + 70.0f,
                                                 y2 - 6.0f, false, 1.0f, 1, 1.0f, nullptr, false);
  if (!t.bSlidePlay) return;
  const float c = t.fStripTexts;
  QvGeometry::Draw_FrameText_BPM(QV_FLOATINGBOX_TIMELINE, t.text, t.px1, c, x2, c + 2.0f);
  QvGeometry::Draw_FrameText_BAR_NUMBER(QV_FLOATINGBOX_TIMELINE, t.text, t.px1, c, x2, c + 2.0f);
  for (const int eSlidePlay : {0, 1})
    QvGeometry::Draw_FrameText_SLIDEPLAY(eSlidePlay, QV_FLOATINGBOX_TIMELINE, t.text, x1, c, t.px0, c + 2.0f);
}

float QvSlide::Get_fPixelsInOneBar(float fZoom) { return kPixelsInOneBar * fZoom; }

float QvSlide::Get_fPixelsInOneBeat(float fZoom) const {
  return Get_fPixelsInOneBar(fZoom) / static_cast<float>(Get_fBeatsPerBar(this));
}

// A second of the song at the zoom, the tempo's beats at the meter's width.
float QvSlide::Get_fPixelsInOneSecond(float fZoom) {
  return static_cast<float>(m_nBpm) * Get_fPixelsInOneBeat(fZoom) / 60.0f;
}

void QvSlide::Set_TimelineView(float x1, float y1, float x2, float y2, float fZoom, const QvSliderData* pSlider) {
  m_timelineView = {
      x1, y1, x2, y2, fZoom, pSlider ? pSlider->m_fOffset[0] : 0.0f, pSlider ? pSlider->m_fOffset[1] : 0.0f};
}

// The frame's scalars: the scale, the area and its scroll, the song's ends, the movie strip and the needle.
QvSlide::qvTimelineFrame QvSlide::Lay_OutTimelineArea(const qvTimelineView& v) {
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  const float x1 = v.x1, y1 = v.y1, x2 = v.x2, y2 = v.y2, fZoom = v.fZoom, ox = v.ox, oy = v.oy;
  const qvTimelineSongSpan span = Lay_OutTimelineSongSpan(v);
  const float fBar = Get_fPixelsInOneBar(fZoom), fBeat = span.fBeat;
  const float xs = 1.0f + x1 - ox, x0 = span.x0, fSongEnd = span.fEnd;
  const bool bPlaying = spSound->Get_bPlaying(), bWorkActive = Host()->Get_bWorkFloatingBoxActive();
  const boost::shared_ptr<const QvSlide> spThis = boost::static_pointer_cast<const QvSlide>(shared_from_this());
  qvTimelineFrame t{x1, y1, x2, y2, fZoom, ox, oy, xs, x0, fSongEnd, bPlaying, bWorkActive, spSound->m_fPlayed, spThis};
  t.fBar = fBar, t.fBeat = fBeat, t.fSecond = Get_fPixelsInOneSecond(fZoom);
  if (m_bGrid && t.fBar > 0.0f)
    t.fCell = t.fBar / static_cast<float>(QvGenericUtils::Get_nTimelineGridDivisions(m_eSnapResolution));
  // The movie strip's preview, as wide as the movie's frame is for its height.
  unsigned nWidth = 512, nHeight = 512;
  QvGenericUtils::Get_nMovieResolution(Get_eMovieResolution(), &nWidth, &nHeight, nullptr);
  const float fH = QvTimelineStrip::kPreviewHeight;
  const float fAspect = nHeight > 0 ? static_cast<float>(nWidth) / static_cast<float>(nHeight) : 1.0f;
  // In a narrow panel the preview gives way to the texts beside it (at 640 x 420 beside the
  // Slides column it covered "Play Sections", the tempo and the counter's total), keeping its
  // middle.
  const float fPreviewW = std::max(0.0f, std::min(fH * fAspect, x2 - x1 - 2.0f * QvTimelineStrip::kSideRoom));
  const float fPreviewH = fPreviewW / fAspect;
  const float fMiddle = y2 - oy - (QvTimelineStrip::kPreviewBottom + QvTimelineStrip::kPreviewTop) / 2.0f;
  t.px0 = (x1 + x2) / 2.0f - fPreviewW / 2.0f, t.px1 = t.px0 + fPreviewW;
  t.py0 = fMiddle - fPreviewH / 2.0f, t.py1 = fMiddle + fPreviewH / 2.0f;
  t.fStripBottom = y2 - oy - QvTimelineStrip::kShadeDepth;
  t.eMoviePreview = Get_eMoviePreview();
  // The strip's texts stand on the line halfway between the full preview's bottom and the panel's
  // top.
  Lay_OutTimelineText(t);
  const float c = t.fStripTexts = (y2 - oy - QvTimelineStrip::kPreviewBottom + y2) / 2.0f;
  for (const int e : {0, 1})
    t.aaSlidePlay[e] = QvGeometry::Get_aSlidePlayBox(e, QV_FLOATINGBOX_TIMELINE, x1, c, t.px0, c + 2.0f);
  // The needle: the played fraction on the song through the one mapping, moved by its handle.
  const float nx = t.x0 + static_cast<float>(Get_fSongBeats_From_fPlayed(t.fPlayed)) * fBeat;
  float n0 = nx - 1.5f, n1 = t.y1, n2 = nx + 1.5f, n3 = y2 - oy - QvTimelineStrip::kBlocksBottom;
  if (m_spDragNeedle) m_spDragNeedle->Get_fDragHandleInfluence(n0, n1, n2, n3);
  t.fNeedleX = (n0 + n2) / 2.0f, t.fNeedleBottom = n1, t.fNeedleTop = n3;
  return t;
}

// The frame's places before any drawing: its scalars, the blocks, the ruler under them, the lanes.
QvSlide::qvTimelineFrame QvSlide::Lay_OutTimeline(const qvTimelineView& v) {
  qvTimelineFrame t = Lay_OutTimelineArea(v);
  Lay_OutTimelineBlocks(t);
  // The ruler under the blocks, the lanes under the ruler.
  t.M = (t.vBlocks.empty() ? v.y2 - v.oy : t.vBlocks.back().a[1]) - 30.0f, t.T = t.M + 20.0f;
  t.R = t.vBlocks.empty() ? t.xs : t.vBlocks.back().a[2];
  Lay_OutTimelineLanes(t);
  Lay_OutTimelineHandles(t);
  return t;
}

// The handles where they are drawn: the needle's over the ruler's top, the selected blocks' and
// region bars' on their edges, the range's over the area above the ruler.
void QvSlide::Lay_OutTimelineHandles(qvTimelineFrame& t) {
  const auto add = [&t](const boost::shared_ptr<QvItem>& spOwner, qvDragHandle e, float x0, float y0, float x1,
                        float y1, QvTimelineHandle* pInto) {
    QvTimelineHandle h{spOwner->Get_spDragHandle(e), spOwner, {}};
    if (!h.sp || !h.sp->Get_aHitBox(spOwner->Get_eItemType(), x0, y0, x1, y1, &h.r)) return;
    if (pInto)
      *pInto = h;
    else
      t.vHandles.push_back(h);
  };
  if (!m_spDragNeedle || !m_spDragRange) return;
  const float nx = t.fNeedleX;
  add(m_spDragNeedle, QV_DRAGHANDLE_0, nx - 7.5f, t.M, nx + 7.5f, t.M + 15.0f, nullptr);
  for (const qvSectionBlock& b : t.vBlocks)
    if (Selected(*b.sp))
      for (const qvDragHandle e : {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1}) add(b.sp, e, b.a[0], b.a[1], b.a[2], b.a[3], nullptr);
  for (const qvTimelineLane& lane : t.vLanes)
    for (const qvTimelineLane::Bar& bar : lane.vBars)
      if (Selected(*bar.sp))
        for (const qvDragHandle e : {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1})
          add(bar.sp, e, bar.r[0], bar.r[1], bar.r[2], bar.r[3], nullptr);
  add(m_spDragRange, QV_DRAGHANDLE_0, t.x1, t.y1, t.x2, t.M, &t.range);
}

float QvSlide::Get_fTimelineNeedleX() { return Lay_OutTimelineArea(m_timelineView).fNeedleX; }

QvSlide::qvTimelineSongSpan QvSlide::Get_TimelineSongSpan() const { return Lay_OutTimelineSongSpan(m_timelineView); }

// The song's span in the view: it starts a unit past the area's left edge, scrolled, and a grip's
// width on.
QvSlide::qvTimelineSongSpan QvSlide::Lay_OutTimelineSongSpan(const qvTimelineView& v) const {
  const float fBeat = Get_fPixelsInOneBeat(v.fZoom);
  const float xs = 1.0f + v.x1 - v.ox, x0 = xs + 8.0f;
  return {x0, x0 + static_cast<float>(Get_fBeat(QV_ITEMBEAT_DURATION)) * fBeat, fBeat};
}

// The section blocks along the song, each moved by its drag handle.
void QvSlide::Lay_OutTimelineBlocks(qvTimelineFrame& t) {
  for (unsigned zi = 0; zi < Get_nItems(QV_SLIDEROOT_SECTION); ++zi) {
    const boost::shared_ptr<QvSection> spSection = Get_spSection(zi);
    if (!spSection) continue;
    float w = 0.0f, h = 0.0f;
    Get_fSectionSize(spSection, &w, &h, t.fZoom, true);
    float a[4];
    a[0] = static_cast<float>(spSection->Get_fBeat(QV_ITEMBEAT_TIME)) * t.fBeat + t.x0;
    a[2] = a[0] + static_cast<float>(spSection->Get_nChanges()) * t.fBar;
    a[3] = t.y2 - t.oy - QvTimelineStrip::kBlocksBottom;
    a[1] = a[3] - h;
    spSection->Get_fDragHandleInfluence(a[0], a[1], a[2], a[3]);
    t.vBlocks.push_back(Lay_OutSectionBlock(spSection, a[0], a[1], a[2], a[3], t.fZoom, true));
  }
}

// Which blocks show in the viewport the frame is drawn in: a block off it is not drawn at all.
void QvSlide::Lay_OutTimelineShown(qvTimelineFrame& t) {
  GLint aiViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  const float fScreenW = static_cast<float>(aiViewport[2]), fScreenH = static_cast<float>(aiViewport[3]);
  if (!(fScreenW > 0.0f && fScreenH > 0.0f)) return;
  for (qvSectionBlock& b : t.vBlocks)
    b.bShown = !(b.a[2] < 0.0f || b.a[0] > fScreenW || b.a[3] < 0.0f || b.a[1] > fScreenH);
}

// The lanes of the tracks shown, from the ruler down, and their region bars; a hidden automatic
// audio track and a track with nothing to show take no lane.
void QvSlide::Lay_OutTimelineLanes(qvTimelineFrame& t) {
  const unsigned nTracks = Get_nItems(QV_SLIDEROOT_TRACK);
  float Ys = t.M;
  for (unsigned zi = 0; zi <= nTracks && Ys > t.y1; ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = zi < nTracks ? Get_spTrack(static_cast<int>(zi)) : nullptr;
    Ys -= spTrack ? spTrack->Get_fTimelineTrack_Cy() : kNewTrackLane;
    if (Ys > t.y1) t.vfSeparators.push_back(Ys);
  }
  t.Y = t.M;
  for (unsigned zi = 0; zi < nTracks; ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = Get_spTrack(static_cast<int>(zi));
    if (!spTrack) continue;
    if (spTrack->Get_eMedia() == QV_MEDIA_AUDIO && spTrack->Get_bAutoAudio() && QvLibrary::m_bHideAutoAudio_Tracks_Media)
      continue;
    boost::shared_ptr<QvMediaEntry> spEntry;
    const boost::shared_ptr<QvItem> spTrackable = Get_spTrackableItem(spTrack, spEntry);
    if (!spTrackable) continue;
    const float h = spTrack->Get_fTimelineTrack_Cy();
    const float c = t.Y - h / 2.0f, b0 = c - (h - 12.0f) / 2.0f, b1 = c + (h - 12.0f) / 2.0f;
    qvTimelineLane lane{spTrack, spTrackable, spEntry, t.Y, h, b0, b1, {}};
    for (unsigned k = 0; k < spTrack->Get_nItems(0); ++k) {
      const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(static_cast<int>(k));
      if (!spRegion) continue;
      qvTimelineLane::Bar bar{spRegion, k, {}, false};
      std::array<float, 4>& r = bar.r;
      r[0] = static_cast<float>(spRegion->Get_fBeat(QV_ITEMBEAT_TIME)) * t.fBeat + t.x0;
      r[2] = r[0] + static_cast<float>(spRegion->Get_fBeat(QV_ITEMBEAT_DURATION)) * t.fBeat;
      r[1] = b0;
      r[3] = b1;
      spRegion->Get_fDragHandleInfluence(r[0], r[1], r[2], r[3]);
      float fMotionAlpha = 1.0f;
      bar.bInMotion = QvUIMotion::Get_spUIMotion()->Apply_IfInMotion(spRegion, r[0], r[1], r[2], r[3], fMotionAlpha);
      t.R = std::max(t.R, r[2]);
      lane.vBars.push_back(bar);
    }
    t.vLanes.push_back(std::move(lane));
    t.Y -= h;
  }
}

// What opaque fills later in the frame paint whole, for the steps under them to leave out: the
// section blocks on screen, the movie strip's preview, the ruler's band and the region bars'
// faces (a region in motion is passed over: its place moves while it is drawn).
void QvSlide::Lay_OutTimelineHoles(qvTimelineFrame& t) {
  for (const qvSectionBlock& b : t.vBlocks) {
    // The section block fills a block it draws opaque from one unit inside its edges.
    const QvTimelineHole hole = QvTimelineHoleIn(b.a[0], b.a[1], b.a[2], b.a[3], 1.0f);
    if (b.bShown && !QvTimelineHoleEmpty(hole)) t.vHoles.push_back(hole);
  }
  // Draw_MOVIEPREVIEW fills one unit around the preview opaque, the ruler fills its band.
  for (const QvTimelineHole& h : {QvTimelineHoleIn(t.px0, t.py0, t.px1, t.py1, -1.0f),
                                  QvTimelineHoleIn(t.x1, t.M, t.x2, t.T, 0.0f)})
    if (!QvTimelineHoleEmpty(h)) t.vHoles.push_back(h);
  if (!QvGeoGL::m_bCoveredLeftOut) return;
  for (const qvTimelineLane& lane : t.vLanes)
    for (const qvTimelineLane::Bar& bar : lane.vBars)
      if (!bar.bInMotion) QvUniDrawer::Get_bGlossBarOpaqueInside(bar.r[0], bar.r[1], bar.r[2], bar.r[3], &t.vHoles);
}

// The backdrop's ramp, darker while something is dragged.
void QvSlide::Draw_TimelineBackground(const qvTimelineFrame& t) const {
  const bool bDrag = DragInProgress();
  const float a = bDrag ? 0.29f : 0.49f, b = bDrag ? 0.05f : 0.25f;
  const QvScopeOpaqueFill opaque;
  DrawTimelineBackdrop(t, a, b);
}

// While media are dragged over the timeline, the "New Track..." row below the lanes takes them.
void QvSlide::Draw_TimelineNewTrackCue(const qvTimelineFrame& t) const {
  if (!t.bNewTrackDrop) return;
  DropCue(t.x1 + 8, t.Y - kNewTrackLane, t.x2 + 8, t.Y);
  QvUniDrawer::Draw_TextRect(L"New Track...", QV_TEXTALIGN_CENTERED, t.x1 + 8, t.Y - kNewTrackLane, t.x2 + 8, t.Y, 1, 1,
                             1, 1, nullptr, 23.76f);
}

// What only the drawing reads, laid out for it: outside a pick pass the holes and whether blending
// lays the shades into the backdrop (known before the backdrop's opaque ramp turns it off), the
// page whose picture the strip previews, the "New Track..." row's drop and the automatic audio's
// badge.
void QvSlide::Lay_OutTimelineDrawing(qvTimelineFrame& t) {
  if (QvItem::m_ePipeMode == 0) {
    Lay_OutTimelineHoles(t);
    t.bShadesInBackdrop = QvGeoGL::m_bCoveredLeftOut && BlendsByAlpha() && t.y2 > t.y1;
  }
  if (t.eMoviePreview == 1) t.spPage = Get_spSlideCanvas();
  t.bNewTrackDrop = Get_bDragDropTarget();
  t.bAutoAudioBadge = static_cast<bool>(Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO));
}

// The frame drawn from its record, which nothing in it writes.
void QvSlide::Draw_TimelineFrame(const qvTimelineFrame& t) const {
  if (QvItem::m_ePipeMode == 0) {
    Draw_TimelineBackground(t);
    // The backdrop is some half of the box's pixels: the renderer fills it while the sections'
    // strokes and texts are made.
    QvGeoGL::HandOverQueued();
  }
  Draw_TimelineGrid(t);
  Draw_TimelineMovieStrip(t);
  Draw_TimelineSections(t);
  Draw_TimelineRuler(t);
  QvGeoGL::HandOverQueued();
  Draw_TimelineLanes(t);
  Draw_TimelineNewTrackCue(t);
  Draw_TimelineNeedle(t);
  Draw_TimelineStripTexts(t);
}

// The view kept for the clicks, the frame laid out and the boxes and the playing sub-changes
// written from it, before it is drawn.
int QvSlide::Draw_GL_SLIDE_TIMELINE(float x1, float y1, float x2, float y2, bool, float fZoom, QvSliderData* pSlider) {
  Set_TimelineView(x1, y1, x2, y2, fZoom, pSlider);
  qvTimelineFrame t = Lay_OutTimeline(m_timelineView);
  Lay_OutTimelineShown(t);
  Record_TimelineBoxes(t, x1, y1, x2);
  Record_PlayingChanges(t);
  Lay_OutTimelineDrawing(t);
  Draw_TimelineFrame(t);
  // The scroll record learns the content's size.
  if (pSlider) {
    pSlider->SetMetrics(0, 80.0f * fZoom + std::max(t.R, t.xs + (x2 - x1)) - t.xs, x2 - x1);
    pSlider->SetMetrics(1, t.Y - (y2 - t.oy) - 16.0f * fZoom, y2 - y1);
  }
  return 1;
}

// ---- Node view ----

namespace {

// The slide's roots as columns of nodes from fTop down, a root of its own class starting a column
// of its own: x moves past the columns walked, fMaxX and fMinY come back at the nodes' right and
// bottom. place(spItem, x0, y0, x1, y1, zoom, maxX, cursorY, minY) lays out or draws one root's
// node, the walk being the same for both.
template <class Place>
void WalkNodeColumns(const std::array<QvItemVector, QV_SLIDEROOT_COUNT>& avspRoots,
                     const boost::shared_ptr<QvNotation>& spNotation, float fTop, float fZoom, float& x, float& fMaxX,
                     float& fMinY, const Place& place) {
  const float m = 16.0f * fZoom, w = 250.0f * fZoom;
  float fRow = fTop;
  fMaxX = x + w;
  for (unsigned zi = 0; zi < QV_SLIDEROOT_COUNT; ++zi) {
    const qvSlideRoot eRoot = static_cast<qvSlideRoot>(zi);
    if (eRoot == QV_SLIDEROOT_CLIP) continue;
    QvItemVector vItems;
    if (eRoot == QV_SLIDEROOT_COMMENT) {
      // The notation stands where the comments would.
      if (!spNotation) continue;
      vItems.push_back(spNotation);
    } else {
      vItems = avspRoots[zi];
    }
    const bool bOwnClass = QvRootUtils::Get_eGeoClass(eRoot) == QV_GEOCLASS_OWN;
    if (bOwnClass) fRow = fTop;
    fMaxX = std::max(fMaxX, x + w);
    unsigned nDrawn = 0;
    for (const boost::shared_ptr<QvItem>& spItem : vItems) {
      if (!spItem || spItem->Get_eItemType() == QV_ITEMTYPE_COMMENT) continue;
      if (eRoot == QV_SLIDEROOT_TRACK && QvLibrary::m_bHideAutoAudio_Tracks_Media)
        if (const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem))
          if (spTrack->Get_eMedia() == QV_MEDIA_AUDIO && spTrack->Get_bAutoAudio()) continue;
      const float h = (QvItem::Get_bNodeParentType(spItem->Get_eItemType()) ? 90.0f : 50.0f) * fZoom;
      place(spItem, x, fRow - h, x + w, fRow, fZoom, fMaxX, fRow, fMinY);
      ++nDrawn;
    }
    if (nDrawn > 0 && (zi == 0 || bOwnClass)) x = fMaxX + m;
  }
}

}  // namespace

// The nodes' boxes, where the columns from x will draw them.
void QvSlide::LayOut_NodeColumns(const boost::shared_ptr<QvNotation>& spNotation, float fTop, float fZoom, float x) {
  float fMaxX = 0.0f, fMinY = fTop;
  WalkNodeColumns(m_avspRoots, spNotation, fTop, fZoom, x, fMaxX, fMinY, QvItem::LayOutItemNode);
}

void QvSlide::Draw_NodeColumns(const boost::shared_ptr<QvNotation>& spNotation, float fTop, float fZoom, float& x,
                               float& fMaxX, float& fMinY) const {
  WalkNodeColumns(m_avspRoots, spNotation, fTop, fZoom, x, fMaxX, fMinY,
                  [](const boost::shared_ptr<QvItem>& spItem, float a0, float b0, float a1, float b1, float e,
                     float& fRight, float& fRow, float& fBottom) {
                    DrawItemNode_GL(spItem, a0, b0, a1, b1, e, false, 0, fRight, fRow, fBottom);
                  });
}

// The node view: outside a pick pass the projection its pick pass draws in again is kept, then the
// nodes' boxes are laid out, the columns drawn from a const member, and the scroll record learns
// the nodes' size.
int QvSlide::DrawNodes_GL(float x1, float y1, float x2, float y2, bool, float fZoom, QvSliderData* pSlider) {
  const QvGLScissor scissor(x1, y1, x2, y2);
  const bool bPick = QvItem::m_ePipeMode != 0;
  const QvNodeDiagramScope diagram(QvItem::m_ePipeMode == 1 ? m_afNodeProjection.data() : nullptr, nullptr);
  if (bPick) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
  } else {
    QvUniDrawer::SolidQuad(x1, y1, x2, y2, 0.49f, 0.49f, 0.49f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.25f, 0.25f,
                           0.25f);
    glGetFloatv(GL_PROJECTION_MATRIX, m_afNodeProjection.data());
  }
  const float m = 16.0f * fZoom;
  const float ox = pSlider ? pSlider->m_fOffset[0] : 0.0f, oy = pSlider ? pSlider->m_fOffset[1] : 0.0f;
  const float fTop = y2 - m - oy;
  float x = x1 + m - ox, fMinY = fTop, fMaxX = 0.0f;
  const boost::shared_ptr<QvNotation> spNotation = Get_spSlideMedia_NOTATION();
  LayOut_NodeColumns(spNotation, fTop, fZoom, x);
  Draw_NodeColumns(spNotation, fTop, fZoom, x, fMaxX, fMinY);
  if (!bPick && pSlider) {
    pSlider->SetMetrics(0, 0.5f * (x2 - x1) + std::max(fMaxX, x + (x2 - x1)) - x, x2 - x1);
    pSlider->SetMetrics(1, (fMinY - 16.0f * fZoom) - fTop, y2 - y1);
  }
  return 1;
}
