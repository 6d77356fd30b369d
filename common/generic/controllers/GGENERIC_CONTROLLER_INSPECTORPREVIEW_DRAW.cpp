// The Inspector preview drawn in its view button: the panel of the selected item over the boxes
// its layout recorded (the clicks read the same boxes), and the user texture strip that ends the
// path-part and single-colour panels.
//
// Sections:
// ---- Helpers ----
// ---- Colour boxes ----
// ---- Pattern panel ----
// ---- Path-part panel ----
// ---- Single-colour and material panels ----
// ---- User texture strip ----
// ---- Dispatch ----
// ---- Item grid ----
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM.h"
#include "geometry/QvSliderData.h"
#include "images/QvGLScissor.h"
#include "music/GMUSIC_UTILS.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// ---- Helpers ----

constexpr unsigned kMaxGradientColors = 8;
constexpr int kSkinThumb = QV_SUBTEX_THUMB, kSkinThumbInactive = QV_SUBTEX_THUMB_INACTIVE,
              kSkinTrack = QV_SUBTEX_TRACK_BAR, kSkinBarFrame = QV_SUBTEX_PREVIEW_BAR,
              kSkinBarFrameLive = QV_SUBTEX_PREVIEW_BAR_LIVE;
// Frame 122 marks the chosen fill kind and the active material channel; frame 121 goes on the
// others.
constexpr int kSkinOverlay = QV_SUBTEX_ROUND_ICONS, kFrameOverlay = 121, kFrameOverlayCurrent = 122;
// These are first values to which the drawing adds an index: the path part, 1 for the swap icon,
// the fill kind, or five times the row plus the channel. The tooltip enumerators must therefore
// stay consecutive and in that order.
constexpr int kTipFill = QV_TOOLTIP_FILL, kTipDefault = QV_TOOLTIP_FILL_STROKE_DEFAULT,
              kTipFillKinds = QV_TOOLTIP_FILL_NONE, kTipMaterial = QV_TOOLTIP_COLOUR_DIFFUSE;
// White and light grey squares, laid under colours so that their transparency shows.
const double kCheckerA[4] = {1, 1, 1, 1}, kCheckerB[4] = {0.8, 0.8, 0.8, 1};

// Lower left corner first, then upper right, with y pointing up.
struct qvRect {
  float x0, y0, x1, y1;
};

// Drops the box's z limits and narrows its doubles to the floats that the drawing calls take.
qvRect RectOf(const QvBBox& box) {
  return {static_cast<float>(box.m_fXMin), static_cast<float>(box.m_fYMin), static_cast<float>(box.m_fXMax),
          static_cast<float>(box.m_fYMax)};
}

// A negative distance grows the rectangle: {0, 0, 10, 10} becomes {1, 1, 9, 9} with 1 and {-1, -1,
// 11, 11} with -1. There is no lower limit, so a side shorter than 2d comes out inverted.
qvRect Inset(const qvRect& r, float d) { return {r.x0 + d, r.y0 + d, r.x1 - d, r.y1 - d}; }

void Skin(int eElement, int iFrame, const qvRect& r, float fScale = 1.0f, int iState = 1) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(eElement, iFrame, r.x0, r.y0, r.x1, r.y1, fScale, iState);
}

// Registered while drawing, so the tooltip's area is that of the latest drawing.
void Tooltip(int eToolTip, const qvRect& r) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Set_fToolTipBox(eToolTip, r.x0, r.y0, r.x1, r.y1, true);
}

void Fill(const qvRect& r, float red, float green, float blue, float a) {
  QvUniDrawer::SolidQuad(r.x0, r.y0, r.x1, r.y1, red, green, blue, a);
}

void Checkers(const qvRect& r) { QvUniDrawer::DrawCheckeredBoard(kCheckerA, kCheckerB, 8.0f, r.x0, r.y0, r.x1, r.y1); }

// The red stroke of a part that shows nothing.
void NoneLine(const qvRect& r) { QvUniDrawer::Line_GL_2D(1, 0, 0, 1, r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1, 3); }

// A horizontal ramp between two colours.
void Ramp(float x0, float x1, float y0, float y1, const QvColorRgba& a, const QvColorRgba& b) {
  const float ar = static_cast<float>(a.m_fR), ag = static_cast<float>(a.m_fG), ab = static_cast<float>(a.m_fB),
              aa = static_cast<float>(a.m_fA);
  const float br = static_cast<float>(b.m_fR), bg = static_cast<float>(b.m_fG), bb = static_cast<float>(b.m_fB),
              ba = static_cast<float>(b.m_fA);
  // The corners run from lower left round through lower right. Both left corners take a and both
  // right ones b, so the colour changes along x alone.
  QvUniDrawer::SmoothQuad_GL_2D(ar, ag, ab, aa, x0, y0, br, bg, bb, ba, x1, y0, br, bg, bb, ba, x1, y1, ar, ag, ab, aa,
                                x0, y1);
}

// ---- Colour boxes ----

// The fan from the centre colour to the edge colour, as four ramps towards the middle; nothing
// with fewer than two colours.
void RadialFan(QvItem& item, const qvRect& r) {
  // Entries 0 and 1 are read right after this, so both must exist. Further colours of the gradient
  // play no part in the fan.
  if (item.Get_nGradientColors() < 2) return;
  const QvColorRgba& kIn = item.Get_cGradientColor(0);
  const QvColorRgba& kOut = item.Get_cGradientColor(1);
  const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
  // The first corner is repeated at the end so that i + 1 closes the ring on the last side without
  // wrapping the index.
  const float corners[5][2] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
  for (int i = 0; i < 4; ++i) {
    // Each quad starts and ends at the centre, which makes it a triangle from the centre to one
    // side. The colours in the next array follow the same order: inner, outer, outer, inner.
    const float af[8] = {cx, cy, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1], cx, cy};
    const float aaf[4][4] = {{static_cast<float>(kIn.m_fR), static_cast<float>(kIn.m_fG), static_cast<float>(kIn.m_fB),
                              static_cast<float>(kIn.m_fA)},
                             {static_cast<float>(kOut.m_fR), static_cast<float>(kOut.m_fG),
                              static_cast<float>(kOut.m_fB), static_cast<float>(kOut.m_fA)},
                             {static_cast<float>(kOut.m_fR), static_cast<float>(kOut.m_fG),
                              static_cast<float>(kOut.m_fB), static_cast<float>(kOut.m_fA)},
                             {static_cast<float>(kIn.m_fR), static_cast<float>(kIn.m_fG), static_cast<float>(kIn.m_fB),
                              static_cast<float>(kIn.m_fA)}};
    QvUniDrawer::SmoothQuad_GL_2D(af, aaf);
  }
}

// The look of a path part for a fill kind in the rectangle; without an item an opaque black box.
void Draw_IllustratorColorBox(const boost::shared_ptr<QvItem>& spItem, qvPathPart ePart, qvDrawingFill eFill,
                              bool bFramed, qvRect r) {
  // The frame is a full grey rectangle that the look then covers except for a rim of 1. All
  // drawing below uses the reduced rectangle.
  if (bFramed) {
    Fill(r, 0.73f, 0.73f, 0.73f, 1);
    r = Inset(r, 1);
  }
  // The kind comes from the caller and need not be the item's own fill, which lets the row of fill
  // buttons show the same part in every kind.
  switch (eFill) {
    case QV_DRAWINGFILL_NONE:
      if (!spItem) {
        Fill(r, 0, 0, 0, 1);
        break;
      }
      Fill(r, 1, 1, 1, 1);
      NoneLine(r);
      break;
    case QV_DRAWINGFILL_SOLID:
    case QV_DRAWINGFILL_RADIAL_GRADIENT: {
      // The board's squares are 8 wide, so a box of 10 or less would hold little more than one
      // column.
      if (r.x1 - r.x0 > 10) Checkers(r);
      if (!spItem) {
        Fill(r, 0, 0, 0, 1);
        break;
      }
      if (eFill == QV_DRAWINGFILL_SOLID) {
        double c[4] = {0, 0, 0, 1};
        spItem->Get_cColor(ePart, c);
        // The colour keeps its alpha, so the board shows through a translucent one.
        Fill(r, static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3]));
        break;
      }
      RadialFan(*spItem, r);
      break;
    }
    case QV_DRAWINGFILL_LINEAR_GRADIENT: {
      Checkers(r);
      if (!spItem) {
        Fill(r, 0, 0, 0, 1);
        break;
      }
      // At most eight colours are drawn, however many the gradient holds.
      const unsigned n = std::min(spItem->Get_nGradientColors(), kMaxGradientColors);
      const float w = r.x1 - r.x0;
      // Three colours make two ramps. Comparing i + 1 with n also copes with an empty gradient,
      // where n - 1 would wrap round in unsigned arithmetic.
      for (unsigned i = 0; i + 1 < n; ++i)
        Ramp(r.x0 + spItem->Get_fGradientT(i) * w, r.x0 + spItem->Get_fGradientT(i + 1) * w, r.y0, r.y1,
             spItem->Get_cGradientColor(i), spItem->Get_cGradientColor(i + 1));
      break;
    }
    default:
      // An image fill: white with a grey square where the picture goes.
      if (!spItem) {
        Fill(r, 0, 0, 0, 1);
        break;
      }
      Fill(r, 1, 1, 1, 1);
      // A box 20 wide is inset by 4 on each side, which leaves a square 12 wide.
      Fill(Inset(r, 0.2f * (r.x1 - r.x0)), 0.4f, 0.4f, 0.4f, 1);
      break;
  }
}

// ---- Pattern panel ----

void Draw_Pattern(const boost::shared_ptr<QvItem>& spItem, float L, float R, float T) {
  // The casts below are tried in turn and fill in the count and the current entry. A chord counts
  // its own voicings, while drums and melody use the shared pattern lists. If no cast fits, both
  // stay 0 and the thumb rests at the left end.
  unsigned n = 0, zi = 0;
  if (const auto spChord = boost::dynamic_pointer_cast<QvChord>(spItem)) {
    n = spChord->Get_nVoicings();
    zi = spChord->Get_ziVoicing();
  } else if (const auto spDrums = boost::dynamic_pointer_cast<QvDrums>(spItem)) {
    n = static_cast<unsigned>(QvPattern::m_vspPatterns[QV_PATTERNUSE_DRUMS].size());
    // The pattern's enum value is used as its position in the list, so the two must keep the same
    // order for the thumb to stand at the right tick.
    zi = static_cast<unsigned>(spDrums->Get_eDrumsPattern());
  } else if (const auto spMelody = boost::dynamic_pointer_cast<QvMelody>(spItem)) {
    n = static_cast<unsigned>(QvPattern::m_vspPatterns[QV_PATTERNUSE_MELODY].size());
    zi = static_cast<unsigned>(spMelody->Get_eMelodyRhythm());
  }
  const float W = R - L, cx = (L + R) / 2;
  Skin(kSkinTrack, 0, {L + 4, T - 86.5f, R - 6, T - 81.5f});
  // One entry or none: the thumb stays at the left end, where the one tick is.
  const float fThumb = n >= 2 ? L + 10 + static_cast<float>(zi) / static_cast<float>(n - 1) * (W - 20) : L + 10;
  const bool bActive = QvOSDependent::OSView_Get_bMainWindowActive();
  // The thumb is 12 wide around its centre. With L = 0, R = 220, five entries and entry 2 current,
  // the centre is 10 + 2/4 * 200 = 110 and the thumb spans 104 to 116.
  Skin(bActive ? kSkinThumb : kSkinThumbInactive, 0, {fThumb - 6, T - 90, fThumb + 6, T - 78});
  // Saves the GL state, since the depth test is switched off for the ticks; the matching pop puts
  // it back.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  // An empty list still gets one tick, the one the thumb rests on.
  for (unsigned i = 0; i < std::max(n, 1u); ++i) {
    const float x = QvControllerInspectorPreview::Get_fPatternTick(i, n, L, R);
    QvUniDrawer::Line_GL_2D(1, 1, 1, 0.25f, x, T - 89.5f, x, T - 92, 1);
  }
  glPopAttrib();
  // The square size suits drums and melody. A chord is drawn smaller, and the instrument with
  // value 1 gets an icon four times as wide as it is high (215.04 by 53.76).
  float w = 172.8f, h = 172.8f;
  if (const auto spChord = boost::dynamic_pointer_cast<QvChord>(spItem)) {
    h = 53.76f;
    w = static_cast<int>(spChord->Get_eChordInstrument()) == 1 ? 215.04f : 53.76f;
  }
  // Starts as a light grey that stays in use if the call leaves it alone. Only the first colour is
  // wanted, hence the null pointers for the others.
  double theme[4] = {0.9, 0.9, 0.9, 1};
  QvUniDrawer::Get_cThemeColors(0, false, theme, nullptr, nullptr, nullptr);
  const float tr = static_cast<float>(theme[0]), tg = static_cast<float>(theme[1]), tb = static_cast<float>(theme[2]);
  // Centred 40 below the top: with T = 100 and a height of 53.76 it spans y 33.12 to 86.88.
  const qvRect icon = {cx - w / 2, T - 40 - h / 2, cx + w / 2, T - 40 + h / 2};
  // An item with change handling but no cached degree has no definite content to show, so dots
  // replace the icon. A melody is exempt and keeps its icon.
  const bool bUnassigned = static_cast<int>(spItem->Get_eChangeHandling()) != 0 && static_cast<int>(spItem->Get_eCachedDegree()) == 0 &&
                           spItem->Get_eItemType() != QV_ITEMTYPE_MELODY;
  if (bUnassigned) {
    QvGeoDrawHost::Get_spGeoDrawHost()->Draw_TextRect(L"...", QV_TEXTALIGN_CENTERED, icon.x0, icon.y0, icon.x1, icon.y1,
                                                      tr, tg, tb, 1, 11);
    return;
  }
  const qvItemType eType = spItem->Get_eItemType();
  // The first argument is true for drums and melody and false for a chord.
  spItem->DrawMicroIcon_GL(eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY, QV_FLOATINGBOX_INSPECTOR,
                           static_cast<qvInstrStyle>(1), icon.x0, icon.y0, icon.x1, icon.y1, tr, tg, tb, 0.7f, tr, tg, tb);
}

// ---- Path-part panel ----

void Draw_Swatch(const boost::shared_ptr<QvItem>& spItem, qvPathPart ePart) {
  // Uses the part's enum value as the box index, so the layout must have recorded the boxes in
  // that order.
  const qvRect r = RectOf(QvControllerInspectorPreview::Get_bboxPanel("pathpart", ePart));
  const qvDrawingFill eFill = spItem->Get_eFill(ePart);
  if (ePart == QV_PATHPART_FILL) {
    // Passing no item paints an opaque black box. The real look goes on top, 1 smaller on each
    // side, which leaves a thin black edge.
    Draw_IllustratorColorBox(nullptr, ePart, QV_DRAWINGFILL_SOLID, false, r);
    Draw_IllustratorColorBox(spItem, ePart, eFill, false, Inset(r, 1));
  } else {
    // Parts other than the fill appear as a ring: a wide, half transparent white border, then a
    // narrower one in the part's colour. The colour is drawn opaque, and white replaces it when
    // the part has no fill.
    QvUniDrawer::Border(r.x0, r.y0, r.x1, r.y1, 1, 1, 1, 0.5f, 9);
    const bool bNone = eFill == QV_DRAWINGFILL_NONE;
    const QvColorRgba& k = spItem->Get_kColor(ePart);
    const qvRect i = Inset(r, 1);
    QvUniDrawer::Border(i.x0, i.y0, i.x1, i.y1, bNone ? 1 : static_cast<float>(k.m_fR), bNone ? 1 : static_cast<float>(k.m_fG),
                        bNone ? 1 : static_cast<float>(k.m_fB), 1, 7);
  }
  if (eFill == QV_DRAWINGFILL_NONE) NoneLine(r);
  Tooltip(kTipFill + ePart, r);
}

void Draw_PathPart(const boost::shared_ptr<QvItem>& spItem, float L, float R, float T) {
  const qvPathPart eSelected = QvControllerInspectorPreview::Get_ePathPart();
  // The panel deals in two parts: whenever the selection is not the fill, the other swatch is the
  // fill.
  const qvPathPart eOther = eSelected == QV_PATHPART_FILL ? QV_PATHPART_STROKE : QV_PATHPART_FILL;
  // The selected part is drawn second so that it lies on top where the two swatches overlap.
  Draw_Swatch(spItem, eOther);
  Draw_Swatch(spItem, eSelected);
  // The corner icons: default (a stroke square under a fill square) and swap (a double arrow).
  const qvRect def = RectOf(QvControllerInspectorPreview::Get_bboxPanel("cornericon", 0));
  const float g[3] = {0.24f, 0.0f, 0.9f};
  // Three squares inside one another, 7, 5 and 3 wide, dark, black and light, form the small
  // stroke ring in the lower right corner.
  for (int k = 0; k < 3; ++k) {
    const float d = static_cast<float>(k);
    Fill({def.x1 - 7 + d, def.y0 + d, def.x1 - d, def.y0 + 7 - d}, g[k], g[k], g[k], 1);
  }
  // The fill square sits in the upper left corner: 7 wide in grey with a white centre of 5.
  Fill({def.x0, def.y1 - 7, def.x0 + 7, def.y1}, 0.48f, 0.48f, 0.48f, 1);
  Fill({def.x0 + 1, def.y1 - 6, def.x0 + 6, def.y1 - 1}, 1, 1, 1, 1);
  Tooltip(kTipDefault, def);
  const qvRect swap = Inset(RectOf(QvControllerInspectorPreview::Get_bboxPanel("cornericon", 1)), 1);
  // The shaft runs from the upper left to the lower right; the four short lines after it make an
  // arrowhead at each end.
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, swap.x0, swap.y1, swap.x1, swap.y0, 1);
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, swap.x0 + 3, swap.y1, swap.x0, swap.y1, 1);
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, swap.x0, swap.y1, swap.x0, swap.y1 - 3, 1);
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, swap.x1 - 3, swap.y0, swap.x1, swap.y0, 1);
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, swap.x1, swap.y0, swap.x1, swap.y0 + 3, 1);
  Tooltip(kTipDefault + 1, RectOf(QvControllerInspectorPreview::Get_bboxPanel("cornericon", 1)));
  // The fill kinds of the selected part.
  const qvDrawingFill eFill = spItem->Get_eFill(eSelected);
  // The fill offers five kinds, other parts the first two. The index is cast straight to
  // qvDrawingFill, so button i stands for the kind with value i.
  for (unsigned i = 0; i < (eSelected == QV_PATHPART_FILL ? 5u : 2u); ++i) {
    const qvRect inner = RectOf(QvControllerInspectorPreview::Get_bboxPanel("drawing_fill", i));
    // The recorded box is the inner area. It is grown by 1 here and the framed drawing takes that
    // 1 off again, so the look fills exactly the recorded box.
    const qvRect button = Inset(inner, -1);
    Draw_IllustratorColorBox(spItem, eSelected, static_cast<qvDrawingFill>(i), true, button);
    Skin(kSkinOverlay, static_cast<int>(i) == eFill ? kFrameOverlayCurrent : kFrameOverlay, button);
    Tooltip(kTipFillKinds + static_cast<int>(i), button);
  }
  // The gradient bar and markers of a gradient fill.
  const qvDrawingFill eFillPart = spItem->Get_eFill(QV_PATHPART_FILL);
  const auto Gradient = [](qvDrawingFill e) {
    return e == QV_DRAWINGFILL_LINEAR_GRADIENT || e == QV_DRAWINGFILL_RADIAL_GRADIENT;
  };
  // The bar depends on the fill part even while the stroke is selected, so a gradient stays in
  // view when the user turns to the stroke.
  if (!Gradient(eFillPart)) return;
  // With T = 200, B is 58 and the bar spans y 72.4 to 87.44.
  const float B = T - 142, W = R - L;
  const qvRect bar = {L + 10, B + 14.4f, R - 10, B + 29.44f};
  Fill(Inset(bar, -1), 1, 1, 1, 0.5f);
  Checkers(bar);
  const unsigned n = std::min(spItem->Get_nGradientColors(), kMaxGradientColors);
  // Maps a gradient position onto the bar: 0 falls on L + 10 and 1 on R - 10, the bar's two ends.
  // Ramps and marker lines share it, so they line up.
  const auto X = [&](unsigned i) { return L + 10 + spItem->Get_fGradientT(i) * (W - 20); };
  for (unsigned i = 0; i + 1 < n; ++i)
    Ramp(X(i), X(i + 1), bar.y0, bar.y1, spItem->Get_cGradientColor(i), spItem->Get_cGradientColor(i + 1));
  // Here the selected part counts, not the fill part: with a plain stroke selected, the bar is
  // faded and has no markers.
  const bool bMarkers = Gradient(eFill);
  if (!bMarkers) Fill(Inset(bar, -1), 1, 1, 1, 0.75f);
  // Drawn after the fading layer, so the frame keeps its full strength.
  Skin(kSkinBarFrame, 0, {L + 6, bar.y0 - 6, R - 6, bar.y1 + 6});
  if (!bMarkers) return;
  for (unsigned i = 0; i < n; ++i) {
    // The marker boxes come from the layout, while the line above each is placed through X; both
    // must follow the same gradient positions.
    const qvRect m = RectOf(QvControllerInspectorPreview::Get_bboxPanel("poles", i));
    QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, X(i), B + 10.56f, X(i), bar.y1, 1);
    // Three growing rectangles with alpha 1, 2/3 and 1/3 make a blue glow that fades outwards. The
    // marker is drawn over them.
    if (i == QvControllerInspectorPreview::Get_ziGradientEntry())
      for (int k = 1; k <= 3; ++k) Fill(Inset(m, -static_cast<float>(k)), 0.23f, 0.5f, 0.87f, 1.0f - (k - 1) / 3.0f);
    Fill(m, 1, 1, 1, 0.5f);
    const QvColorRgba& c = spItem->Get_cGradientColor(i);
    Fill(Inset(m, 1), static_cast<float>(c.m_fR), static_cast<float>(c.m_fG), static_cast<float>(c.m_fB),
         static_cast<float>(c.m_fA));
  }
}

// ---- Single-colour and material panels ----

void Draw_SingleColor(const boost::shared_ptr<QvItem>& spItem, float L, float R, float T) {
  // The same height below T is handed to the texture strip by Draw_GL, so the bar and the strip
  // move together.
  const float Y = T - 114, cx = (L + R) / 2;
  const QvColorRgba& c = spItem->Get_kColor(QV_PATHPART_FILL);
  const float r = static_cast<float>(c.m_fR), g = static_cast<float>(c.m_fG), b = static_cast<float>(c.m_fB);
  Checkers({L + 10, Y - 1, R - 10, Y + 16});
  // The left half shows the colour opaque and the right half fades it to nothing over the board.
  // The item's own alpha does not affect the bar; the triangle below shows it.
  QvUniDrawer::SmoothQuad_GL_2D(r, g, b, 1, L + 10, Y - 1, r, g, b, 1, cx, Y - 1, r, g, b, 1, cx, Y + 16, r, g, b, 1,
                                L + 10, Y + 16);
  QvUniDrawer::SmoothQuad_GL_2D(r, g, b, 1, cx, Y - 1, r, g, b, 0, R - 10, Y - 1, r, g, b, 0, R - 10, Y + 16, r, g, b, 1,
                                cx, Y + 16);
  // The bar gets its live frame while the system's colour panel is open, as a sign that the panel
  // is in use.
  const bool bPanel = QvOSDependent::Get_spOSDependent()->OSPanelColor_bColorPanelVisible();
  Skin(bPanel ? kSkinBarFrameLive : kSkinBarFrame, 0, {L + 6, Y - 6, R - 6, Y + 22});
  Tooltip(kTipFill, {L + 10, Y, R - 10, Y + 16});
  // The alpha slider belongs to text and notation cells; for the other items the panel ends here.
  if (!QvControllerInspectorPreview::Get_bTextOrNotationSlideCell(spItem)) return;
  QvUniDrawer::Line_GL_2D(0.9f, 0.9f, 0.9f, 1, L + 10, Y - 9, R - 10, Y - 9, 1);
  // Alpha 1 puts the triangle at the left end and 0 at the right, the way the bar above fades.
  // With L = 0, R = 220 and alpha 0.25, x is 10 + 0.75 * 200 = 160.
  const float x = L + 10 + (1 - static_cast<float>(c.m_fA)) * (R - L - 20);
  const double rgba[4] = {0.9, 0.9, 0.9, 1};
  QvUniDrawer::DrawArrowTriangle_GL(x - 5, Y - 20, x + 5, Y - 10, 0, 0, rgba, QV_DIRECTION_UP, nullptr);
}

void Draw_Material(const boost::shared_ptr<QvItem>& spItem, float L, float R, float T) {
  const auto spMaterial = boost::dynamic_pointer_cast<QvMaterial>(spItem);
  if (!spMaterial) return;
  // The position in this list is the channel number used for the colours, the media entries and
  // the active channel, so the order must match the channels'.
  static const wchar_t* const kLabels[5] = {L"Diff", L"Spec", L"Ambi", L"Tran", L"Bump"};
  for (unsigned c = 0; c < 5; ++c) {
    const qvRect colour = RectOf(QvControllerInspectorPreview::Get_bboxPanel("material", c));
    // The "material" boxes are numbered through both rows: 0 to 4 are the colours and 5 to 9 the
    // textures of the same channels.
    const qvRect texture = RectOf(QvControllerInspectorPreview::Get_bboxPanel("material", 5 + c));
    QvGeoDrawHost::Get_spGeoDrawHost()->Draw_TextRect(kLabels[c], QV_TEXTALIGN_CENTERED, colour.x0, T - 51, colour.x1,
                                                      T - 27, 0.9f, 0.9f, 0.9f, 1, 11);
    const qvRect ci = Inset(colour, 1), ti = Inset(texture, 1);
    Fill(ci, 0.1f, 0.1f, 0.1f, 0.5f);
    Fill(ci, 0.9f, 0.9f, 0.9f, 0.5f);
    const QvColorRgba& k = spMaterial->Get_rkChannelColor(static_cast<int>(c));
    // Painted with alpha 1, so the box shows the channel's colour without its transparency.
    Fill(ci, static_cast<float>(k.m_fR), static_cast<float>(k.m_fG), static_cast<float>(k.m_fB), 1);
    Fill(ti, 0.1f, 0.1f, 0.1f, 0.5f);
    Fill(ti, 0.9f, 0.9f, 0.9f, 0.5f);
    Fill(ti, 1, 1, 1, 1);
    // A channel without a media entry gets the red line; one with an entry gets a grey square as a
    // sign for the picture, not the picture itself.
    if (!spMaterial->Get_spMediaEntry(static_cast<int>(c)))
      NoneLine(ti);
    else
      Fill(Inset(ti, 0.2f * std::min(ti.x1 - ti.x0, ti.y1 - ti.y0) + 1), 0.4f, 0.4f, 0.4f, 1);
    // Colour and texture box of the active channel are both marked, since one choice of channel
    // covers the two.
    const bool bActive = static_cast<unsigned>(QvMaterial::m_eActiveTexture) == c;
    for (unsigned row = 0; row < 2; ++row) {
      const qvRect& box = row == 0 ? colour : texture;
      Skin(kSkinOverlay, bActive ? kFrameOverlayCurrent : kFrameOverlay, box);
      // The texture of channel 2, for example, takes the first tooltip plus 5 + 2 = 7.
      Tooltip(kTipMaterial + 5 * static_cast<int>(row) + static_cast<int>(c), box);
    }
  }
  (void)L;
  (void)R;
}

// ---- User texture strip ----

void Draw_UserTextureBox(const boost::shared_ptr<QvItem>& spItem, float L, float Y, float R) {
  // Draw_GL calls this for every path-part and single-colour panel; items without a strip are
  // turned away here.
  if (!QvControllerInspectorPreview::Get_bUserTextureStrip(spItem)) return;
  const float cx = (L + R) / 2;
  const int eSlot = spItem->Get_eSlideUserTex();
  const boost::shared_ptr<const QvSlide> spSlide = QvLibrary::Get_spShownSlide();
  // Gives null for slot 0 and when no slide is shown, so callers need to test just the result.
  const auto Entry = [&](int n) {
    return spSlide && n > 0 ? spSlide->Get_spSlideMediaEntry_INSTR_TEX_ByIndex(static_cast<qvSlideUserTex>(n)) : boost::shared_ptr<QvMediaEntry>();
  };
  const qvRect picture = {cx - 63, Y - 121, cx + 63, Y - 30};
  const boost::shared_ptr<QvMediaEntry> spCurrent = Entry(eSlot);
  // An entry may exist without a preview texture. The grey placeholder then appears, as it does
  // for an empty slot.
  if (spCurrent && spCurrent->Get_spPreviewTexture(false)) {
    QvUniDrawer::Draw_MediaPreviewBox(3, spCurrent->Get_spPreviewTexture(false), false, picture.x0, picture.y0, picture.x1,
                                      picture.y1, false, 1);
    QvUniDrawer::Border(cx - 63, Y - 125, cx + 63, Y - 31, 0.9f, 0.9f, 0.9f, 1, 2);
  } else {
    Skin(QV_SUBTEX_ROUNDED_GREY, 0, picture);
  }
  const bool bInspectorActive = QvGeoDrawHost::Get_spGeoDrawHost()->Get_eActiveFloatingBox() == QV_FLOATINGBOX_INSPECTOR;
  for (int i = 0; i < QV_SLIDEUSERTEX_COUNT; ++i) {
    // The thumbnails are drawn where the layout put them, so a press lands on what is seen.
    const qvRect t = RectOf(QvControllerInspectorPreview::Get_bboxThumbnail(static_cast<unsigned>(i)));
    const float tcx = (t.x0 + t.x1) / 2, tcy = (t.y0 + t.y1) / 2, w = t.x1 - t.x0;
    const boost::shared_ptr<QvMediaEntry> spEntry = Entry(i);
    // A background marks the slots that hold something to choose: slot 0 and those with an image.
    // Of the frames, 115 and 116 show the current slot with the Inspector active or not, and 85
    // the rest.
    if (i == 0 || spEntry) {
      const int eBack = i == eSlot ? (bInspectorActive ? 115 : 116) : 85;
      Skin(eBack, 0, t, 0.5f, i == eSlot ? 1 : 0);
    }
    // Slot 0 stands for no texture and shows an empty frame crossed by a red line.
    if (i == 0) {
      Skin(QV_SUBTEX_FOCUS_FRAME, 0, {tcx - 13.5f, tcy - 10, tcx + 13.5f, tcy + 10});
      QvUniDrawer::Line_GL_2D(1, 0, 0, 1, tcx - 12.5f, tcy - 9, tcx + 12.5f, tcy + 9, 3);
    } else if (spEntry && spEntry->Get_spPreviewTexture(false)) {
      // The 256 x 256 preview: the icon drawing pastes it whole into its picture area (the small
      // one filled only a corner of it).
      const float h = 0.55f * w / 2;
      // The picture takes 55 percent of the thumbnail's width: with w = 40, h is 11 and the
      // picture is 22 square around the centre.
      QvUniDrawer::Draw_MediaPreviewBox(static_cast<int>(spEntry->Get_eMedia()), spEntry->Get_spPreviewTexture(false), i == eSlot, tcx - h,
                                        tcy - h, tcx + h, tcy + h, false, 1);
    } else {
      Skin(QV_SUBTEX_MISC_ICONS, 15, {tcx - 5, tcy - 5, tcx + 5, tcy + 5});
    }
  }
  const QvBBox& shop = QvControllerInspectorPreview::Get_bboxShoppingButton();
  // The layout marks the button empty for items other than an instrument scene, so no test of the
  // item is needed here.
  if (!shop.m_bEmpty) Skin(QV_SUBTEX_ROUND_ICONS, 69, RectOf(shop));
}

}  // namespace

// ---- Dispatch ----

void QvControllerInspectorPreview::Draw_GL(float L, float /*B*/, float R, float T, QvSliderData* /*pSlider*/) {
  // The selection is looked up once and passed on, so the panel choice and the drawing deal with
  // the same item.
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  const qvPanel ePanel = Get_ePanel(spItem);
  if (ePanel == QV_PANEL_NONE) return;
  // The boxes the clicks read are those of this drawing.
  Layout_GL(L, R, T);
  // Saves the enable flags, the blend function and the line width. The panels' early returns lead
  // back into the switch, so the pop at the end is still reached.
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  switch (ePanel) {
    case QV_PANEL_PATTERN: Draw_Pattern(spItem, L, R, T); break;
    case QV_PANEL_PATHPART:
      Draw_PathPart(spItem, L, R, T);
      // With this height the large picture lies between T - 247 and T - 156, and the thumbnails
      // start below it.
      Draw_UserTextureBox(spItem, L, T - 126, R);
      break;
    case QV_PANEL_SINGLECOLOR:
      Draw_SingleColor(spItem, L, R, T);
      Draw_UserTextureBox(spItem, L, T - 114, R);
      break;
    default: Draw_Material(spItem, L, R, T); break;
  }
  glPopAttrib();
}

// ---- Item grid ----

void QvControllerInspectorPreview::Draw_GL_HUD(float x0, float y0, float x1, float y1, QvSliderData* pSlider) {
  const float L = x0 + 15, B = y0 + 15, R = x1 - 15, T = y1 - 15;
  // Reset before the checks, so that a drawing that stops early reports no cells and not the last
  // count.
  m_nItemsInARow = 0;
  // The first item supplies the cell size for the whole grid, so nothing is drawn without it.
  if (m_vspItems.empty() || !m_vspItems.front() || R <= L || T <= B) return;
  float w = 0, h = 0, fOffset = 0;
  QvMusicUtils::Get_fMicroIconSize(m_vspItems.front(), 0.9f, &w, &h, &fOffset);
  // An item without a size of its own takes a square cell.
  if (w <= 0 || h <= 0) w = h = 48;
  // Must stay a named object: it lives to the end of the function and so covers every cell drawn
  // below.
  const QvGLScissor clip(L, B, R, T);
  // A positive offset raises the first row above the visible top, which brings later rows into
  // view.
  const float top = T + (pSlider ? pSlider->m_fOffset[1] : 0.0f);
  float x = L + 18, y = top;
  unsigned nRows = 1;
  bool bFirstRow = true;
  for (std::size_t zi = 0; zi < m_vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = m_vspItems[zi];
    if (!spItem) continue;
    // y is the upper edge of the cell. The inset leaves room between the highlights of
    // neighbouring cells.
    const qvRect cell = Inset({x, y - h, x + w, y}, 3);
    if (zi == m_ziSelected) {
      QvUniDrawer::SolidQuad(cell.x0, cell.y0, cell.x1, cell.y1, 0.37f, 0.61f, 0.99f, 1, QV_BACKDRAWTYPE_GRADIENT_VERTICAL,
                             0.11f, 0.37f, 0.8f);
      QvUniDrawer::Border(cell.x0, cell.y0, cell.x1, cell.y1, 0.1f, 0.38f, 0.8f, 1, 1);
    }
    if (QvItem::Get_bChangeChildItemType(spItem->Get_eItemType())) {
      const qvItemType eType = spItem->Get_eItemType();
      spItem->DrawMicroIcon_GL(eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY, QV_FLOATINGBOX_INSPECTOR,
                               static_cast<qvInstrStyle>(1), cell.x0, cell.y0, cell.x1, cell.y1, 1, 1, 1, 0.5f, 1, 1, 1);
    }
    // OnHitBBox_HUD tests these boxes, so the grid must have been drawn before a press can find an
    // item.
    if (QvBBox* pBox = spItem->Get_pbbox(QV_ITEMBBOX_PREVIEW)) {
      const double v[6] = {cell.x0, cell.x1, cell.y0, cell.y1, 0.0, 0.0};
      pBox->SetValues(v);
      pBox->m_bEmpty = false;
    }
    if (bFirstRow) ++m_nItemsInARow;
    // The next cell goes right while the row keeps room for two more, else it starts a row.
    x += w + 3;
    // With L = 0, R = 300 and w = 48, cells start at 18, 69, 120 and 171. The next would start at
    // 222, and 222 + 96 = 318 exceeds 300, so the row ends after four.
    if (x + 2 * w > R) {
      x = L + 18;
      y -= h + 3;
      bFirstRow = false;
      // A row is counted only if entries follow, so a last row that is exactly full does not add
      // an empty one.
      if (zi + 1 < m_vspItems.size()) ++nRows;
    }
  }
  // Two rows of height 48 give 2 * 51 + 75 = 177 as the content height, set against the visible
  // height T - B.
  if (pSlider) pSlider->SetMetrics(1, static_cast<float>(nRows) * (h + 3) + 75, T - B);
}

bool QvControllerInspectorPreview::OnHitBBox_HUD(float x, float y, int /*eMouseAction*/) {
  for (std::size_t zi = 0; zi < m_vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = m_vspItems[zi];
    const QvBBox* pBox = spItem ? spItem->Get_pbbox(QV_ITEMBBOX_PREVIEW) : nullptr;
    // Entries without an item or with an empty box are skipped; where boxes overlap, the earlier
    // entry wins.
    if (!pBox || pBox->m_bEmpty || !pBox->Get_b2DPointInside(x, y)) continue;
    // Draw_GL_HUD reads this index, so the highlight moves with the next drawing. A press outside
    // all cells leaves the selection as it was.
    m_ziSelected = static_cast<unsigned>(zi);
    return true;
  }
  return false;
}
