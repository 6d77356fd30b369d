// The on-screen instrument as a vector drawing (the keyboard's case and keys, the textured neck
// with its frets, inlays, strings and dots) and the instrument's six texture images.
//
// Sections:
// ---- Textures ----
// ---- Dispatch ----
// ---- Keyboard ----
// ---- Stringed ----
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "images/QvDrawing.h"
#include "images/QvImageStl.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_UTILS.h"

// ---- Textures ----

namespace {

// The order is the index that Get_spInstrTexture takes: Draw_AGG_Stringed asks for 0, the first
// name here, as the neck's wood. Reordering the names changes which picture an index loads.
const wchar_t* const kwszInstrTextures[QvControllerInstrument::kInstrTextures] = {
    L"kd_instr_fretboard_mahogany.jpg", L"kd_instr_fretboard_maple.jpg", L"kd_instr_perlinlay.jpg",
    L"kd_instr_string.jpg",             L"kd_instr_neck_maple.jpg",      L"kd_instr_neck_headstock.jpg"};

// The cache belongs to the process, not to one controller, and is built at the first call. An
// empty slot means either not loaded yet or failed; Failed() tells the two apart.
std::array<boost::shared_ptr<QvImageStl>, QvControllerInstrument::kInstrTextures>& Textures() {
  static std::array<boost::shared_ptr<QvImageStl>, QvControllerInstrument::kInstrTextures> s_aspTextures;
  return s_aspTextures;
}

// The files that could not be read: each is reported once, and not read again every frame.
std::set<int>& Failed() {
  static std::set<int> s_setFailed;
  return s_setFailed;
}

// The item a group of the drawing names: the controller, but not in its own drawing, which would
// then hold its owner and never be freed.
boost::shared_ptr<QvItem> GroupItem(QvControllerInstrument& controller, const boost::shared_ptr<QvDrawing>& spDrawing) {
  // When Draw_AGG gets no drawing it passes m_spDrawing on, so the pointers match here and the
  // group is pushed without an item. For a caller's drawing, shared_from_this needs the controller
  // to be owned by a shared pointer.
  return spDrawing == controller.Get_spDrawing() ? boost::shared_ptr<QvItem>() : controller.shared_from_this();
}

}  // namespace

// Loads a texture on its first request and returns the cached one afterwards. The result is empty
// for an index out of range or a file that could not be read, so callers must test it.
boost::shared_ptr<QvImageStl> QvControllerInstrument::Get_spInstrTexture(int eTexture) {
  if (eTexture < 0 || eTexture >= kInstrTextures) return {};
  // A reference to the cache slot, not a copy: assigning sp below is what stores the loaded image.
  boost::shared_ptr<QvImageStl>& sp = Textures()[static_cast<size_t>(eTexture)];
  if (sp || Failed().count(eTexture)) return sp;
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  const std::wstring wszPath = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, kwszInstrTextures[eTexture]);
  // A scratch image: a texture never becomes the library's current image.
  sp = QvImageStl::New_spScratchImage(1, 1, 3);
  if (!sp || !sp->ReadImage(wszPath.c_str(), static_cast<qvImage>(0), 0.5f)) {
    // The slot must be emptied, or the next call would find the unread scratch image there and
    // return it as the texture.
    sp.reset();
    Failed().insert(eTexture);
    // The index is already in Failed(), so later calls return before this message, until
    // Reset_InstrTextures clears the set.
    spOS->Get_bOSPanelError(std::wstring(L"Error reading image ") + kwszInstrTextures[eTexture]);
  }
  return sp;
}

// Empties the images and the failures together, so the next request reads the file again. With the
// failures kept, a texture that once failed would stay empty even after its file became readable.
void QvControllerInstrument::Reset_InstrTextures() {
  for (boost::shared_ptr<QvImageStl>& sp : Textures()) sp.reset();
  Failed().clear();
}

// ---- Dispatch ----

bool QvControllerInstrument::Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                                      qvInstrument eInstrument, bool, unsigned, bool) {
  QvDrawing::dwDrawingSrc(shared_from_this());
  if (!spDrawing) {
    if (!m_spDrawing) m_spDrawing.reset(new QvDrawing());
    if (!m_spDrawing) return false;
    // A reversed box gives a size of 0, since a negative float must not be converted to unsigned.
    // Fractions are cut: a width of 99.7 becomes 99.
    m_spDrawing->Set_nNx(static_cast<unsigned>(std::max(0.0f, x1 - x0)));
    m_spDrawing->Set_nNy(static_cast<unsigned>(std::max(0.0f, y1 - y0)));
    // The own drawing shows the instrument as it is now, not every picture drawn into it before.
    m_spDrawing->Clear_spLayers();
    m_spDrawing->m_vspDrawingObjects.clear();
    // From here the own drawing takes the same path as a caller's; GroupItem later recognises it
    // by comparing pointers.
    spDrawing = m_spDrawing;
  }
  // The test keeps a drawing that already has no fill from being marked as modified by this step.
  if (spDrawing->Get_eFill(QV_PATHPART_FILL) != QV_DRAWINGFILL_NONE) {
    spDrawing->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
    spDrawing->Set_bModified(true);
  }
  QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, Get_pbbox(QV_ITEMBBOX_MOVIE), nullptr);
  switch (QvInstrumentKind::Get_ePlayedOn(eInstrument)) {
    case QV_PLAYEDON_KEYS:
      return Draw_AGG_Keyboard(x0, y0, x1, y1, spDrawing);
    case QV_PLAYEDON_NECK:
      return Draw_AGG_Stringed(eInstrument, x0, y0, x1, y1, spDrawing);
    case QV_PLAYEDON_PADS:
      return Draw_AGG_Drums(x0, y0, x1, y1, spDrawing);
    default:
      // An instrument played on none of these surfaces counts as drawn: the result is true and no
      // group is pushed.
      return true;
  }
}

bool QvControllerInstrument::Draw_AGG_Drums(float x0, float y0, float x1, float y1,
                                            const boost::shared_ptr<QvDrawing>& spDrawing) {
  spDrawing->Push_spDrawingObject(QV_DRAWINGOBJECT_DRUMS, GroupItem(*this, spDrawing), (x0 + x1) / 2, (y0 + y1) / 2,
                                  0);
  spDrawing->Pop_spDrawingObject();
  return true;
}

namespace {

// Also fills the colour argument of a fill or stroke that is switched off with
// QV_DRAWINGFILL_NONE.
const double kBlack[4] = {0, 0, 0, 1};


// A rectangle of the shape with a vertical gradient from the lower colour at gy0 to the upper at gy1.
void Gradient(const boost::shared_ptr<QvDrawing>& spDrawing, qvDrawingShape eShape, float fStroke, float x0, float y0,
              float x1, float y1, float r, const QvColorRgba& kLow, const QvColorRgba& kHigh, float gy0, float gy1,
              qvDrawingFill eStroke = QV_DRAWINGFILL_NONE) {
  // The colours pair with the stops 0 and 1 passed below, so kLow sits at gy0 and kHigh at gy1.
  // Both ends of the gradient's axis share the x of the shape's centre, which keeps it vertical.
  std::vector<QvColorRgba> vColors = {kLow, kHigh};
  const float cx = (x0 + x1) / 2;
  spDrawing->GenGradientShape(eShape, QV_DRAWINGFILL_LINEAR_GRADIENT, kBlack, eStroke, fStroke, x0, y0, x1, y1, r,
                              vColors, {0.0f, 1.0f}, cx, gy0, cx, gy1, nullptr);
}

void Solid(const boost::shared_ptr<QvDrawing>& spDrawing, qvDrawingShape eShape, float x0, float y0, float x1, float y1,
           float r, double v, double a = 1.0) {
  // One value serves red, green and blue, so this helper draws greys; a is the opacity.
  const double rgba[4] = {v, v, v, a};
  spDrawing->GenShape(eShape, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, rgba, kBlack, x0, y0, x1, y1, r, 10, 0, 0,
                      nullptr, nullptr);
}

void Outline(const boost::shared_ptr<QvDrawing>& spDrawing, float x0, float y0, float x1, float y1) {
  const double grey[4] = {0.5, 0.5, 0.5, 0.3};
  spDrawing->GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_SOLID, 1, kBlack, grey, x0, y0, x1,
                      y1, 0, 10, 0, 0, nullptr, nullptr);
}

}  // namespace

// ---- Keyboard ----

bool QvControllerInstrument::Draw_AGG_Keyboard(float x0, float y0, float x1, float y1,
                                               const boost::shared_ptr<QvDrawing>& spDrawing) {
  // m is the case's margin at both ends of the keys, taken from the height. With W = 900 and H =
  // 120 it is 39.6, so the keys keep 820.8 of the width; a box narrower than 0.66 H would leave
  // them none.
  const float W = x1 - x0, H = y1 - y0, m = 0.33f * H;
  const float s = std::max(static_cast<float>(static_cast<int>(0.02f * W)), 2.0f);
  spDrawing->Push_spDrawingObject(QV_DRAWINGOBJECT_KEYBOARD, GroupItem(*this, spDrawing), (x0 + x1) / 2,
                                  (y0 + y1) / 2, 0);
  QvDrawing::dwColor4f(QV_PATHPART_FILL, 0, 0, 0, 1);
  QvDrawing::dwColor4f(QV_PATHPART_STROKE, 0, 0, 0, 1);
  // The case, from its floor to its lid: x and y ranges, lower and upper colours.
  struct {
    float fx0, fx1, fy0, fy1;
    QvColorRgba kLow, kHigh;
  } const aLayers[6] = {
      {x0, x1, y0 + 0.4f * H, y1, {0.10, 0.11, 0.14}, {0.22, 0.22, 0.25}},
      {x0, x1, y0 + 0.1f * H, y0 + 0.41f * H, {0.25, 0.26, 0.30}, {0.06, 0.06, 0.09}},
      {x0, x1, y0 + 0.05f * H, y0 + 0.11f * H, {0.07, 0.08, 0.10}, {0.25, 0.26, 0.30}},
      {x0, x1, y0, y0 + 0.056f * H, {0.06, 0.07, 0.09}, {0.07, 0.08, 0.10}},
      {x0 + m - 2, x1 - m + 2, y0, y1 - 0.1f * H, {0.12, 0.12, 0.14}, {0.5, 0.5, 0.5, 0.5}},
      {x0 + m - 1, x1 - m + 1, y0, y1 - 0.106f * H, {0.12, 0.12, 0.14}, {0, 0, 0}},
  };
  // Drawn in array order, later layers over earlier ones. The first four overlap slightly in
  // height (0.4 to 0.41 H, for instance) so that no gap shows between them. The last two form the
  // recess for the keys: the second is inset by one unit at the sides, leaving the first visible
  // as a rim.
  for (const auto& k : aLayers)
    Gradient(spDrawing, QV_DRAWINGSHAPE_RECTANGLE, s, k.fx0, k.fy0, k.fx1, k.fy1, 10, k.kLow, k.kHigh, k.fy0, k.fy1);
  // u is the width of one semitone: 72 of them make the six octaves drawn below. A keys' width of
  // 820.8 gives u = 11.4 and octaves of 136.8.
  const float kx0 = x0 + m, kx1 = x1 - m, ky0 = y0 + 0.043f * H, ky1 = y1 - 0.14f * H, u = (kx1 - kx0) / 72;
  // Comes before the octaves, so that the keys cover the shadow's inner part.
  spDrawing->GenShadow(QV_DRAWINGSHADOW_DROP_SHADOW, QV_SHADOWMETHOD_BLUR, QV_DRAWINGSHAPE_ROUND_RECTANGLE, false, u, kx0,
                       ky0, kx1, ky1, 0);
  const double afWhite[3] = {1, 1, 1}, afLine[3] = {0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    // Cleared for each octave, so a note without a cell leaves its key unlit.
    bool abLit[12] = {}, abRoot[12] = {};
    for (int k = 0; k < 12; ++k) {
      // The six octaves cover notes 12 to 83: i = 0, k = 0 gives 12, and i = 5, k = 11 gives 83.
      const int nNote = 12 * (i + 1) + k;
      const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_kb(nNote);
      if (!spCell) continue;
      // A key lights when its cell is on or the melody has the note; string and fret do not apply
      // to keys, so both are passed as 0.
      abLit[k] = spCell->m_bOn || Get_bMelodyNote(static_cast<qvNote>(nNote), 0, 0);
      abRoot[k] = spCell->m_bRootNote;
    }
    // The left edge is computed from i rather than added up octave by octave, so rounding errors
    // do not accumulate.
    const float ox0 = kx0 + static_cast<float>(i) * 12 * u, ox1 = ox0 + 12 * u;
    // A black ground first: whatever the octave's own drawing leaves uncovered shows black instead
    // of the case's gradients.
    Solid(spDrawing, QV_DRAWINGSHAPE_RECTANGLE, ox0, ky0, ox1, ky1, 0, 0.0);
    QvUniDrawer::Draw_KeyboardOctave_AGG(false, false, ox0, ky0, ox1, ky1, abLit, abRoot, afWhite, afLine, true,
                                         spDrawing);
  }
  Outline(spDrawing, kx0, ky0, kx1, ky1);
  // A shade over the finished keys, clear at its lower edge and half opaque black at their upper
  // end, as if the case overhung them. It must follow the octaves or they would cover it.
  Gradient(spDrawing, QV_DRAWINGSHAPE_RECTANGLE, 1, kx0, ky1 - 0.1f * H, kx1, ky1, 0, {0, 0, 0, 0}, {0, 0, 0, 0.5},
           ky1 - 0.1f * H, ky1);
  // Closes the group pushed at the start; a return added in between would leave it open.
  spDrawing->Pop_spDrawingObject();
  return true;
}

// ---- Stringed ----

void QvControllerInstrument::Draw_AGG_Stringed_Frets(float x0, float y0, float x1, float y1,
                                                     const boost::shared_ptr<QvDrawing>& spDrawing) {
  // The bevel is a third of the width at the sides and twice that at the ends. The caller's 6
  // units give e = 1.98, a flat top 2.04 wide and end faces 3.96 high; a height under 4 e would
  // make the inner corners cross.
  const float e = 0.33f * (x1 - x0);
  spDrawing->dwBeginLayer();
  // Outer and inner corners: left, upper, right and lower faces round a flat top.
  const float ox[4] = {x0, x1, x1, x0}, oy[4] = {y1, y1, y0, y0};
  const float ix[4] = {x0 + e, x1 - e, x1 - e, x0 + e}, iy[4] = {y1 - 2 * e, y1 - 2 * e, y0 + 2 * e, y0 + 2 * e};
  struct {
    // Indexes into the corner arrays, which run upper left, upper right, lower right, lower left.
    // So {3, 0} is the left face; v is its grey, and the differing greys make the fret look
    // raised.
    int a, b;
    float v;
  } const aFaces[4] = {{3, 0, 0.5f}, {0, 1, 0.9f}, {1, 2, 0.2f}, {2, 3, 0.8f}};
  for (const auto& f : aFaces) {
    QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
    QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
    QvDrawing::dwColor4f(QV_PATHPART_FILL, f.v, f.v, f.v, 1);
    QvDrawing::dwBegin(DW_MODE_POLYGON);
    // Outer a, outer b, inner b, inner a walks round the face; swapping the last two would cross
    // its sides.
    QvDrawing::dwVertex2f(ox[f.a], oy[f.a]);
    QvDrawing::dwVertex2f(ox[f.b], oy[f.b]);
    QvDrawing::dwVertex2f(ix[f.b], iy[f.b]);
    QvDrawing::dwVertex2f(ix[f.a], iy[f.a]);
    spDrawing->dwEnd();
  }
  // Sets just the colour: the solid fill and the absent stroke were last chosen in the loop above.
  QvDrawing::dwColor4f(QV_PATHPART_FILL, 0.6f, 0.6f, 0.6f, 1);
  QvDrawing::dwBegin(DW_MODE_POLYGON);
  for (int i = 0; i < 4; ++i) QvDrawing::dwVertex2f(ix[i], iy[i]);
  spDrawing->dwEnd();
  spDrawing->dwEndLayer();
}

void QvControllerInstrument::Draw_AGG_Stringed_Strings(float x0, float y0, float x1, float y1,
                                                       const boost::shared_ptr<QvDrawing>& spDrawing) {
  const float cy = (y0 + y1) / 2, h = y1 - y0;
  Solid(spDrawing, QV_DRAWINGSHAPE_ROUND_RECTANGLE, x0, y0, x1, y1, 10, 0.2);
  // The light core covers the middle 66 percent of the height, leaving the dark shape as a rim:
  // for h = 10, a core of 6.6 with 1.7 on either side.
  Solid(spDrawing, QV_DRAWINGSHAPE_ROUND_RECTANGLE, x0, cy - 0.33f * h, x1, cy + 0.33f * h, 10, 0.9);
}

namespace {

// The neck's three shaded bands: a dark strip at each edge, the wood's light between.
void AggNeck_Bands(const boost::shared_ptr<QvDrawing>& spDrawing, float nx0, float ny0, float nx1, float ny1, float e) {
  struct {
    // fHigh is the grey at by1 and fLow the grey at by0. Neighbouring bands share the grey where
    // they meet, 0.7 at the upper seam and 0.1 at the lower, so the shading runs on without a
    // step.
    float by0, by1;
    double fHigh, fLow;
  } const aBands[3] = {{ny1 - e, ny1, 0.1, 0.7}, {ny0 + e, ny1 - e, 0.7, 0.1}, {ny0 + 1, ny0 + e, 0.1, 0.0}};
  for (const auto& k : aBands)
    Gradient(spDrawing, QV_DRAWINGSHAPE_ROUND_RECTANGLE, 1, nx0, k.by0, nx1 - 1, k.by1, 4,
             QvColorRgba(k.fLow, k.fLow, k.fLow, 0.6), QvColorRgba(k.fHigh, k.fHigh, k.fHigh, 0.6), k.by0, k.by1);
}

// The inlay dots between the frets at vfPos: one on the usual frets, two at the twelfth.
void AggNeck_Inlays(const boost::shared_ptr<QvDrawing>& spDrawing, const std::vector<float>& vfPos, float cy, float ny0,
                    float N, float d) {
  // Fret f lies at vfPos[f + 1], because the nut takes the first two entries. Gap i therefore ends
  // at fret i + 1: i = 2 is the third fret's inlay, i = 11 the twelfth's. A shorter list ends the
  // loop early.
  for (int i = 0; i <= 23 && i + 2 < static_cast<int>(vfPos.size()); ++i) {
    const float mid = (vfPos[static_cast<size_t>(i + 1)] + vfPos[static_cast<size_t>(i + 2)]) / 2;
    static const int s_aiSingle[] = {2, 4, 6, 8, 14, 16, 18, 20};
    std::vector<float> vfY;
    if (std::find(std::begin(s_aiSingle), std::end(s_aiSingle), i) != std::end(s_aiSingle)) vfY = {cy};
    // 11 is not among the single ones, so this gap gets just its two dots, a quarter of the neck's
    // height from either edge. Other gaps leave vfY empty and draw nothing.
    if (i == 11) vfY = {ny0 + N / 4, ny0 + 3 * N / 4};
    for (const float y : vfY) Solid(spDrawing, QV_DRAWINGSHAPE_ELLIPSE, mid - d / 2, y - d / 2, mid + d / 2, y + d / 2, 0, 0.7);
  }
}

// The strings at their heights, thicker towards the bottom, each with a light line along it.
template <class FnY>
void AggNeck_Strings(const boost::shared_ptr<QvDrawing>& spDrawing, int n, float nx0, float nx1, float s, FnY StringY) {
  static const float s_afSix[6] = {6, 5, 4, 3, 2, 1}, s_afFour[4] = {9, 7, 6, 5};
  for (int k = 0; k < n; ++k) {
    // String 0 is the lowest and thickest. Six strings have their own widths; any other count uses
    // the table of four, whose last entry serves further strings too, so k = 4 gets 5.
    const float w = n == 6 ? s_afSix[k] : s_afFour[std::min(k, 3)], y = StringY(k);
    const double grey[4] = {0.2, 0.2, 0.2, 1}, light[4] = {0.9, 0.9, 0.9, 1};
    spDrawing->GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, s, grey, kBlack, nx0,
                        y - w / 2, nx1, y + w / 2, 0, 10, 0, 0, nullptr, nullptr);
    // The highlight is a fifth of the string's width, centred on it: 1.2 units on a string of 6.
    spDrawing->GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, light, kBlack, nx0,
                        y - 0.1f * w, nx1, y + 0.1f * w, 0, 10, 0, 0, nullptr, nullptr);
  }
}

// The nut's markers, stroked only, at x = mx: a cross for a muted string (state 0), a circle for
// an open one (state 1).
template <class States, class FnY>
void AggNeck_NutMarkers(const boost::shared_ptr<QvDrawing>& spDrawing, const States& aeState, int n, float mx, float s,
                        FnY StringY) {
  for (int k = 0; k < n; ++k) {
    // A string beyond the end of the states counts as 0 and so gets the cross.
    const int eState = k < static_cast<int>(aeState.size()) ? aeState[static_cast<size_t>(k)] : 0;
    // Any other state draws nothing, such as the 2 that OnHitBBox fills in when a click on the
    // neck is released.
    if (eState != 0 && eState != 1) continue;
    const float y = StringY(k);
    spDrawing->GenShape(eState == 0 ? QV_DRAWINGSHAPE_CROSS_X : QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_NONE,
                        QV_DRAWINGFILL_SOLID, s / 4, kBlack, kBlack, mx - 7.5f, y - 7.5f, mx + 7.5f, y + 7.5f, 0, 10, 0,
                        0, nullptr, nullptr);
  }
}

}  // namespace

// Paints from back to front: shadow, wood, bands, frets, inlays, nut, outline, strings, dots and
// nut markers, so moving a step changes what covers what. Besides drawing, it writes the box of
// every cell it finds.
bool QvControllerInstrument::Draw_AGG_Stringed(qvInstrument eInstrument, float x0, float y0, float x1, float y1,
                                               const boost::shared_ptr<QvDrawing>& spDrawing) {
  const float W = x1 - x0, H = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Whole units, at least 2: W = 930 gives 18. A quarter of it is the stroke of the nut's markers,
  // here 4.5.
  const float s = std::max(static_cast<float>(static_cast<int>(0.02f * W)), 2.0f);
  // The guitar's parts make a group of their own kind; every other neck's the stringed kind.
  const qvDrawingObject eGroup = eInstrument == QV_INSTRUMENT_GUITAR ? QV_DRAWINGOBJECT_GUITAR : QV_DRAWINGOBJECT_STRINGED;
  spDrawing->Push_spDrawingObject(eGroup, GroupItem(*this, spDrawing), cx, cy, 0);
  QvDrawing::dwColor4f(QV_PATHPART_FILL, 0, 0, 0, 1);
  QvDrawing::dwColor4f(QV_PATHPART_STROKE, 0, 0, 0, 1);
  // The neck's height N follows the width, not H: W = 960 gives L = 940 and N of about 138.3. The
  // left end is moved in by H / 6 to leave room for the nut's markers.
  const float L = W - 2 * W / 96, nx0 = cx - L / 2 + H / 6, nx1 = cx + L / 2, N = 0.14714286f * L;
  const float ny0 = cy - N / 2, ny1 = cy + N / 2;
  spDrawing->GenShadow(QV_DRAWINGSHADOW_DROP_SHADOW, QV_SHADOWMETHOD_BLUR, QV_DRAWINGSHAPE_ROUND_RECTANGLE, false,
                       0.4f * H / 6, nx0, ny0, nx1, ny1, 4);
  // Without its texture (reported once) the neck keeps its bands, frets and strings.
  if (const boost::shared_ptr<QvImageStl> spWood = Get_spInstrTexture(0))
    spDrawing->GenImageShape(QV_DRAWINGSHAPE_ROUND_RECTANGLE, spWood, QV_DRAWINGBLEND_ALPHA, 1.0f, kBlack,
                             QV_DRAWINGFILL_NONE, 1, nx0, ny0, nx1, ny1, 4);
  // The bands are partly transparent and must come after the wood, which shows through them.
  AggNeck_Bands(spDrawing, nx0, ny0, nx1, ny1, 0.0407767f * H);
  // The fret positions over the neck: the nut twice, frets 1 to 24, the last on the neck's end.
  std::vector<float> vfPos = Get_vfNeckPositions(nx1 - nx0, false);
  // The positions are relative to the neck's left end; from here on they are in the drawing's
  // coordinates.
  for (float& f : vfPos) f += nx0;
  for (int i = 1; i <= 24 && i + 1 < static_cast<int>(vfPos.size()); ++i) {
    const float x = vfPos[static_cast<size_t>(i + 1)];
    Draw_AGG_Stringed_Frets(x - 3, ny0, x + 3, ny1, spDrawing);
  }
  AggNeck_Inlays(spDrawing, vfPos, cy, ny0, N, 0.0971f * H);
  Solid(spDrawing, QV_DRAWINGSHAPE_RECTANGLE, nx0 - 1.5f, ny0, nx0 + 1.5f, ny1 + 1, 0, 0.5);
  Outline(spDrawing, nx0, ny0, nx1, ny1);
  const int n = Get_nStrings_stringed(eInstrument);
  // The outer strings lie 2.5 units inside the neck's edges. N = 138.3 with six strings gives a
  // spacing of 26.66; a single string avoids the division by zero.
  const float fSpacing = n > 1 ? (N - 5) / static_cast<float>(n - 1) : 0.0f;
  // Cut to whole units in one place, so that strings, dots and nut markers agree on a string's
  // height.
  auto StringY = [&](int k) { return static_cast<float>(static_cast<int>(ny0 + 2.5f + static_cast<float>(k) * fSpacing)); };
  AggNeck_Strings(spDrawing, n, nx0, nx1, s, StringY);
  // The lit cells' dots: every shadow first, then the dots over them.
  const float fDot = 0.2f * (N - 5);
  for (int nPass = 1; nPass <= 2; ++nPass)
    for (int k = 0; k < n; ++k)
      for (int f = 0; f <= 24 && f + 1 < static_cast<int>(vfPos.size()); ++f) {
        const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_stringed(eInstrument, f, k);
        if (!spCell) continue;
        // Cell f runs from vfPos[f] to vfPos[f + 1]: fret 1 from the nut to the first fret, while
        // fret 0 has no width because both entries are the nut.
        const float y = StringY(k), cx0 = vfPos[static_cast<size_t>(f)], cx1 = vfPos[static_cast<size_t>(f + 1)];
        // Set before the test below, so unlit cells and open strings get a box as well. These are
        // the boxes OnHitBBox tests, here in this drawing's coordinates.
        spCell->m_bboxCell.Set(cx0, cx1, y - fSpacing / 2, y + fSpacing / 2, 0, 3).m_bEmpty = false;
        // An open string has no dot on the neck; its sign is the marker at the nut.
        if (f == 0 || !(spCell->m_bOn || Get_bMelodyNote(static_cast<qvNote>(0), f, k))) continue;
        // The dot's diameter is a fifth of N - 5, which equals the spacing of six strings, so dots
        // on neighbouring strings at one fret just touch.
        const float dx = (cx0 + cx1) / 2, dx0 = dx - fDot / 2, dx1 = dx + fDot / 2, dy0 = y - fDot / 2, dy1 = y + fDot / 2;
        if (nPass == 1) {
          spDrawing->GenShadow(QV_DRAWINGSHADOW_DROP_SHADOW, QV_SHADOWMETHOD_BLUR, QV_DRAWINGSHAPE_ELLIPSE, false,
                               0.02f * (N - 5), dx0, dy0, dx1, dy1, 4);
          continue;
        }
        const bool bRoot = spCell->m_bRootNote;
        // Root notes are violet, other notes blue; the lighter shade goes to the dot's upper edge.
        const QvColorRgba kTop = bRoot ? QvColorRgba(0.60, 0.37, 0.98) : QvColorRgba(0.37, 0.61, 0.98);
        const QvColorRgba kBottom = bRoot ? QvColorRgba(0.35, 0.14, 0.81) : QvColorRgba(0.12, 0.38, 0.81);
        Gradient(spDrawing, QV_DRAWINGSHAPE_ELLIPSE, 1, dx0, dy0, dx1, dy1, 4, kBottom, kTop, dy0, dy1);
      }
  // H / 12 is half the room left beside the neck, so the markers are centred in it.
  AggNeck_NutMarkers(spDrawing, m_veStringState, n, nx0 - H / 12, s, StringY);
  spDrawing->Pop_spDrawingObject();
  return true;
}
