// The Inspector preview's four panels laid out from the button's rectangle and their clicks: the
// pattern slider of a chord, drums or melody; a path's parts, fill kinds and gradient markers; the
// single colour bar with a cell's alpha; a material's channels.
//
// Sections:
// ---- Boxes ----
// ---- Pattern panel ----
// ---- Path-part panel ----
// ---- Single-colour and material panels ----
// ---- Dispatch ----
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// ---- Boxes ----

QvBBox s_bbox_slider;
// Indexed by qvPathPart in the path-part panel; box 0 also serves as the colour bar of the
// single-colour panel. A layout overwrites the boxes it needs and clears none, so a hit test must
// not rely on a box that the current panel leaves alone.
QvBBox s_bbox_pathpart[2];
QvBBox s_bbox_cornericon[2];
QvBBox s_bbox_drawing_fill[5];
QvBBox s_bbox_poles[8];
QvBBox s_bbox_poles_slide;
QvBBox s_bbox_poles_minmax[2];
QvBBox s_bbox_alpha;
QvBBox s_bbox_alpha_range;
// The first index is the row, the second the column, and the column is the qvTexture value.
QvBBox s_bbox_material[2][5];
const QvBBox s_bboxNone;

// Must not exceed the size of s_bbox_poles. Layout and hit test both cap their loops with it, so a
// ninth colour gets no marker.
constexpr unsigned kMaxGradientColors = 8;

// Takes two corners, while SetValues wants the pairs x, y and z, hence the reordering into v.
// Clearing m_bEmpty matters because Inside rejects a box that is still flagged empty.
void SetRect(QvBBox* pBox, double x0, double y0, double x1, double y1) {
  const double v[6] = {x0, x1, y0, y1, 0.0, 0.0};
  pBox->SetValues(v);
  pBox->m_bEmpty = false;
}

bool Inside(const QvBBox& box, float x, float y) { return !box.m_bEmpty && box.Get_b2DPointInside(x, y); }

// Called once a press has been handled, so that both the inspector and the floating box being
// worked in show the new state.
void Refresh() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
}

bool Get_bGradient(qvDrawingFill e) { return e == QV_DRAWINGFILL_LINEAR_GRADIENT || e == QV_DRAWINGFILL_RADIAL_GRADIENT; }

// The gradient entry kept within the item's colours (with none, the largest index, pulled back by
// a later clamp once colours exist).
void ClampGradientEntry(const boost::shared_ptr<QvItem>& spItem) {
  const unsigned n = spItem->Get_nGradientColors();
  // With 3 colours left and entry 5 selected, the entry becomes 2.
  if (n <= QvControllerInspectorPreview::Get_ziGradientEntry()) QvControllerInspectorPreview::Set_ziGradientEntry(n - 1);
}

// ---- Pattern panel ----

// The number of entries of the item's slider and its current one.
void PatternValues(const boost::shared_ptr<QvItem>& spItem, unsigned* pn, unsigned* pzi) {
  *pn = *pzi = 0;
  if (const auto spChord = boost::dynamic_pointer_cast<QvChord>(spItem)) {
    *pn = spChord->Get_nVoicings();
    *pzi = spChord->Get_ziVoicing();
  } else if (const auto spDrums = boost::dynamic_pointer_cast<QvDrums>(spItem)) {
    *pn = static_cast<unsigned>(QvPattern::m_vspPatterns[QV_PATTERNUSE_DRUMS].size());
    *pzi = static_cast<unsigned>(spDrums->Get_eDrumsPattern());
  } else if (const auto spMelody = boost::dynamic_pointer_cast<QvMelody>(spItem)) {
    *pn = static_cast<unsigned>(QvPattern::m_vspPatterns[QV_PATTERNUSE_MELODY].size());
    *pzi = static_cast<unsigned>(spMelody->Get_eMelodyRhythm());
  }
}

// Returns true even when the press misses the slider, so this panel lets no click through to
// another handler.
bool OnHit_Pattern(const boost::shared_ptr<QvItem>& spItem, float x, float y, int eAction) {
  if (eAction >= 2) return true;
  if (Inside(s_bbox_slider, x, y)) {
    unsigned n = 0, zi = 0;
    PatternValues(spItem, &n, &zi);
    // Uses the box from the last layout and the entry count of this item; a count of 0 or 1 gives
    // entry 0.
    const unsigned ziEntry = QvControllerInspectorPreview::Get_ziPatternEntry(x, s_bbox_slider, n);
    if (const auto spMelody = boost::dynamic_pointer_cast<QvMelody>(spItem)) {
      // The slider position is used directly as the enum value, just as PatternValues reads the
      // enum value back as a position. The enum order and the order of the pattern list therefore
      // have to agree.
      spMelody->Set_eMelodyRhythm(static_cast<qvMelodyRhythm>(ziEntry), true);
    } else if (const auto spDrums = boost::dynamic_pointer_cast<QvDrums>(spItem)) {
      spDrums->Set_eDrumsPattern(static_cast<qvDrumsPattern>(ziEntry), true);
    } else if (const auto spChord = boost::dynamic_pointer_cast<QvChord>(spItem)) {
      // Only a real change marks the chord as modified. The test against n also covers a chord
      // without voicings, where the entry is 0 but there is nothing to choose.
      if (ziEntry != spChord->Get_ziVoicing() && ziEntry < n) {
        spChord->Set_ziVoicing_ForIO(static_cast<std::uint8_t>(ziEntry));
        spChord->Set_bModified(true);
      }
      // Runs even when the voicing stays the same, so pressing the current tick still selects the
      // chord.
      QvLibrary::Select_And_Instrument(spChord, QvLibrary::Get_spTargetSlide());
    }
  }
  Refresh();
  return true;
}

// ---- Path-part panel ----

void Layout_PathPart(const boost::shared_ptr<QvItem>& spItem, float L, float R, float T) {
  ClampGradientEntry(spItem);
  const float W = R - L, cx = (L + R) / 2;
  // The two 30-unit squares overlap in the middle of a 42-unit square. OnHit_PathPart tests them
  // in index order, so a press on the overlap goes to the part with index 0. The two corner icons
  // fill the corners that the squares leave free.
  SetRect(&s_bbox_pathpart[QV_PATHPART_FILL], cx - 21, T - 53, cx + 9, T - 23);
  SetRect(&s_bbox_pathpart[QV_PATHPART_STROKE], cx - 9, T - 65, cx + 21, T - 35);
  SetRect(&s_bbox_cornericon[0], cx - 21, T - 65, cx - 11, T - 55);
  SetRect(&s_bbox_cornericon[1], cx + 11, T - 33, cx + 21, T - 23);
  const bool bFill = QvControllerInspectorPreview::Get_ePathPart() == QV_PATHPART_FILL;
  // The gap left between five 30-unit cells and two 10-unit margins. With W = 250 it is 20, the
  // cells start at L + 10, L + 60 and so on, and the last one ends at R - 10.
  const float g = (W - 170) / 4;
  // The stroke has only two kinds, so its pair of cells, g + 60 wide, is centred instead.
  const float x0 = bFill ? L + 10 : cx - (g + 60) / 2;
  // The counts 5 and 2 are repeated in OnHit_PathPart and must change together with it; otherwise
  // boxes left from the fill's layout would answer while the stroke is shown.
  for (int i = 0; i < (bFill ? 5 : 2); ++i) {
    const float x = x0 + static_cast<float>(i) * (30 + g);
    SetRect(&s_bbox_drawing_fill[i], x + 1, T - 101, x + 29, T - 73);
  }
  const qvPathPart ePart = QvControllerInspectorPreview::Get_ePathPart();
  if (!Get_bGradient(spItem->Get_eFill(QV_PATHPART_FILL)) || !Get_bGradient(spItem->Get_eFill(ePart))) return;
  const float B = T - 142, h = 10.56f;
  const unsigned n = std::min(spItem->Get_nGradientColors(), kMaxGradientColors);
  for (unsigned i = 0; i < n; ++i) {
    // A position of 0 puts the marker's centre at L + 10 and 1 puts it at R - 10, the same span as
    // the slide track, so a press on the track converts back by a plain division.
    const float xi = L + 10 + spItem->Get_fGradientT(i) * (W - 20);
    SetRect(&s_bbox_poles[i], xi - 5.28f, B, xi + 5.28f, B + h);
  }
  SetRect(&s_bbox_poles_slide, L + 10, B, R - 10, B + h);
  // The end boxes sit outside the track and touch it. A marker at 0 or 1 reaches halfway into one
  // of them.
  SetRect(&s_bbox_poles_minmax[0], L + 10 - h, B, L + 10, B + h);
  SetRect(&s_bbox_poles_minmax[1], R - 10, B, R - 10 + h, B + h);
}

bool OnHit_PathPart(const boost::shared_ptr<QvItem>& spItem, float x, float y, int eAction) {
  // Has to come before ziEntry is read below, because colours may have been removed since the
  // entry was chosen.
  ClampGradientEntry(spItem);
  if (eAction != 1) return false;
  const qvPathPart ePart = QvControllerInspectorPreview::Get_ePathPart();
  const qvDrawingFill eFill = spItem->Get_eFill(ePart);
  const unsigned ziEntry = QvControllerInspectorPreview::Get_ziGradientEntry();
  // Shared ending for presses that change the entry, its position or the part: the colour panel
  // has to follow the new selection before the redraw.
  auto Selected = [&] {
    QvControllerInspectorPreview::SendToColorPanel(spItem);
    Refresh();
    return true;
  };
  if (Get_bGradient(eFill)) {
    const unsigned n = std::min(spItem->Get_nGradientColors(), kMaxGradientColors);
    // Markers are tested before the end boxes and the track they overlap. Otherwise a press on a
    // marker would move the current entry there instead of selecting the marker. Where markers
    // overlap, the lower index wins.
    for (unsigned i = 0; i < n; ++i)
      if (Inside(s_bbox_poles[i], x, y)) {
        QvControllerInspectorPreview::Set_ziGradientEntry(i);
        return Selected();
      }
    for (int e = 0; e < 2; ++e)
      if (Inside(s_bbox_poles_minmax[e], x, y)) {
        // The box index is itself the new position: 0 for the left end, 1 for the right.
        spItem->Set_fGradientT(ziEntry, static_cast<float>(e));
        return Selected();
      }
    if (Inside(s_bbox_poles_slide, x, y)) {
      // For a track from 10 to 210, a press at x = 60 moves the current entry to 0.25.
      const float t = (x - static_cast<float>(s_bbox_poles_slide.m_fXMin)) /
                      static_cast<float>(s_bbox_poles_slide.m_fXMax - s_bbox_poles_slide.m_fXMin);
      spItem->Set_fGradientT(ziEntry, std::min(1.0f, std::max(0.0f, t)));
      return Selected();
    }
  }
  for (int p = 0; p < 2; ++p)
    if (Inside(s_bbox_pathpart[p], x, y)) {
      QvControllerInspectorPreview::Set_ePathPart(static_cast<qvPathPart>(p));
      return Selected();
    }
  const wchar_t* const kCorner[2] = {L"pathparts_default,0", L"pathparts_swap,0"};
  for (int c = 0; c < 2; ++c)
    if (Inside(s_bbox_cornericon[c], x, y)) {
      // The command makes the change; neither the colour panel nor the display is updated from
      // here.
      QvStlCommandManager::Get_spStlCommandManager()->Execute(L"color", kCorner[c]);
      return true;
    }
  for (int i = 0; i < (ePart == QV_PATHPART_FILL ? 5 : 2); ++i)
    if (Inside(s_bbox_drawing_fill[i], x, y)) {
      // Pressing the kind already in use changes nothing on the item and only refreshes. The
      // button index is the qvDrawingFill value.
      if (i != eFill) {
        spItem->Set_eFill(ePart, static_cast<qvDrawingFill>(i));
        QvControllerInspectorPreview::SendToColorPanel(spItem);
        if (QvItem::Get_bMovieItemType(spItem->Get_eItemType())) spItem->UpdateFrameMeshes();
      }
      Refresh();
      return true;
    }
  return QvControllerInspectorPreview::HitTest_UserTextureBox(spItem, x, y);
}

// ---- Single-colour and material panels ----

void Layout_SingleColor(const boost::shared_ptr<QvItem>& spItem, float L, float R, float T) {
  const float Y = T - 114;
  SetRect(&s_bbox_pathpart[0], L + 10, Y, R - 10, Y + 16);
  if (QvControllerInspectorPreview::Get_bTextOrNotationSlideCell(spItem)) {
    // The box that takes the press is 5 units wider at each end than the range that gives the
    // value, so full and zero alpha are easy to reach.
    SetRect(&s_bbox_alpha, L + 5, Y - 20, R - 5, Y - 10);
    SetRect(&s_bbox_alpha_range, L + 10, Y - 20, R - 10, Y - 10);
  }
}

bool OnHit_SingleColor(const boost::shared_ptr<QvItem>& spItem, float x, float y, int eAction) {
  if (eAction != 1) return false;
  if (Inside(s_bbox_pathpart[0], x, y)) {
    QvControllerInspectorPreview::SendToColorPanel(spItem);
    Refresh();
    return true;
  }
  // The cell test is repeated here because s_bbox_alpha keeps its old rectangle when the layout
  // skips it for another kind of item.
  if (QvControllerInspectorPreview::Get_bTextOrNotationSlideCell(spItem) && Inside(s_bbox_alpha, x, y)) {
    // For a range from 10 to 210, x = 160 gives 0.75 and so an alpha of 0.25; x = 7 falls before
    // the range and is clamped to fully opaque.
    const float a = (x - static_cast<float>(s_bbox_alpha_range.m_fXMin)) /
                    static_cast<float>(s_bbox_alpha_range.m_fXMax - s_bbox_alpha_range.m_fXMin);
    // The left end is opaque, the right end transparent.
    spItem->Set_kColor_a(QV_PATHPART_FILL, 1.0f - std::min(1.0f, std::max(0.0f, a)));
    if (const auto spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem)) spCell->Save_TablePreferences();
    Refresh();
  }
  return QvControllerInspectorPreview::HitTest_UserTextureBox(spItem, x, y);
}

void Layout_Material(float L, float R, float T) {
  const float W = R - L;
  for (int c = 0; c < 5; ++c) {
    // Each column is a fifth of the width inside 7-unit margins, with a 24-unit box centred in it.
    // With W = 214 a column is 40 wide and the first box runs from L + 15 to L + 39.
    const float e0 = L + 7 + static_cast<float>(c) * 0.2f * (W - 14), e1 = L + 7 + static_cast<float>(c + 1) * 0.2f * (W - 14);
    const float m = (e0 + e1) / 2;
    SetRect(&s_bbox_material[0][c], m - 12, T - 80, m + 12, T - 56);
    SetRect(&s_bbox_material[1][c], m - 12, T - 114, m + 12, T - 90);
  }
}

bool OnHit_Material(const boost::shared_ptr<QvItem>& spItem, float x, float y) {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c)
      if (Inside(s_bbox_material[r][c], x, y)) {
        // The row plays no part: both boxes of a column choose the same channel. The choice is
        // static, so it carries over to the next material selected.
        QvMaterial::m_eActiveTexture = static_cast<qvTexture>(c);
        QvControllerInspectorPreview::SendToColorPanel(spItem);
        Refresh();
        return true;
      }
  return false;
}

// The shop button lies between the view's first two horizontal guides; without a laid-out view it
// has no place.
float ShopGuide(int ziGuide) {
  float y = 0.0f;
  return QvLibraryHost::Get_spLibraryHost()->Get_fLayoutGuideY(ziGuide, &y) ? y : 0.0f;
}

}  // namespace

// ---- Dispatch ----

QvControllerInspectorPreview::qvPanel QvControllerInspectorPreview::Get_ePanel(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return QV_PANEL_NONE;
  const qvItemType e = spItem->Get_eItemType();
  if (QvItem::Get_bChangeChildItemType(e)) return QV_PANEL_PATTERN;
  // A text or notation cell may also count as a 2D coloured item, so it is singled out first and
  // sent to the single-colour panel.
  const bool bTextCell = Get_bTextOrNotationSlideCell(spItem);
  if (QvItem::Get_b2DColoredItemType(e) && !bTextCell) return QV_PANEL_PATHPART;
  if (e == QV_ITEMTYPE_GEOMETRY || e == QV_ITEMTYPE_LIGHT || bTextCell) return QV_PANEL_SINGLECOLOR;
  if (e == QV_ITEMTYPE_MATERIAL) return QV_PANEL_MATERIAL;
  return QV_PANEL_NONE;
}

float QvControllerInspectorPreview::Get_fPatternTick(unsigned zi, unsigned n, float L, float R) {
  // One entry or none: a single tick at the left end (there is nothing to divide the track by).
  if (n < 2) return L + 4;
  // Ticks run from L + 4 to R - 6. With L = 0, R = 210 and five entries they stand at 4, 54, 104,
  // 154 and 204.
  return L + 4 + static_cast<float>(zi) * (R - L - 10) / static_cast<float>(n - 1);
}

unsigned QvControllerInspectorPreview::Get_ziPatternEntry(float x, const QvBBox& slider, unsigned n) {
  // Also keeps n - 1 from wrapping around when there are no entries.
  if (n < 2) return 0;
  const double f = (x - slider.m_fXMin) / (slider.m_fXMax - slider.m_fXMin);
  // Rounds to the nearest entry, and a press beyond either end takes the end entry. On a slider
  // from 4 to 206 with five entries, x = 54 gives 0.99 and so entry 1.
  const long zi = std::lround(static_cast<double>(n - 1) * std::min(1.0, std::max(0.0, f)));
  return static_cast<unsigned>(std::min<long>(zi, static_cast<long>(n) - 1));
}

// Has to run for the selected item before OnHitBBox, which tests against the rectangles stored
// here. Both pick the panel through Get_ePanel, so layout and hits agree as long as the selection
// stays the same.
void QvControllerInspectorPreview::Layout_GL(float L, float R, float T) {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  switch (Get_ePanel(spItem)) {
    case QV_PANEL_PATTERN: SetRect(&s_bbox_slider, L + 4, T - 90, R - 4, T - 78); break;
    case QV_PANEL_PATHPART:
      Layout_PathPart(spItem, L, R, T);
      Layout_UserTextureBox(spItem, L, T - 126, R, ShopGuide(0), ShopGuide(1));
      break;
    case QV_PANEL_SINGLECOLOR:
      Layout_SingleColor(spItem, L, R, T);
      Layout_UserTextureBox(spItem, L, T - 114, R, ShopGuide(0), ShopGuide(1));
      break;
    case QV_PANEL_MATERIAL: Layout_Material(L, R, T); break;
    default: break;
  }
}

bool QvControllerInspectorPreview::OnHitBBox(float x, float y, int eMouseAction) {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  switch (Get_ePanel(spItem)) {
    case QV_PANEL_PATTERN: return OnHit_Pattern(spItem, x, y, eMouseAction);
    case QV_PANEL_PATHPART: return OnHit_PathPart(spItem, x, y, eMouseAction);
    case QV_PANEL_SINGLECOLOR: return OnHit_SingleColor(spItem, x, y, eMouseAction);
    // The action is not passed on, so whichever one arrives over a box chooses the channel.
    case QV_PANEL_MATERIAL: return OnHit_Material(spItem, x, y);
    default: return false;
  }
}

// Looks up a live box by name, so the reference shows later layouts too. An unknown name or an
// index out of range gives the shared s_bboxNone. The material boxes are numbered row by row:
// index 7 is the second row's third column.
const QvBBox& QvControllerInspectorPreview::Get_bboxPanel(const char* szName, unsigned zi) {
  struct {
    const char* szName;
    const QvBBox* pBoxes;
    unsigned n;
  } const kBoxes[] = {{"slider", &s_bbox_slider, 1},         {"pathpart", s_bbox_pathpart, 2},
                      {"cornericon", s_bbox_cornericon, 2},  {"drawing_fill", s_bbox_drawing_fill, 5},
                      {"poles", s_bbox_poles, 8},            {"poles_slide", &s_bbox_poles_slide, 1},
                      {"poles_minmax", s_bbox_poles_minmax, 2}, {"alpha", &s_bbox_alpha, 1},
                      {"material", &s_bbox_material[0][0], 10}};
  for (const auto& b : kBoxes)
    if (std::strcmp(b.szName, szName) == 0 && zi < b.n) return b.pBoxes[zi];
  return s_bboxNone;
}
