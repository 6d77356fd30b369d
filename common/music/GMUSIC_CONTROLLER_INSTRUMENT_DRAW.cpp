// The on-screen instrument drawn in GL: its two buttons, the frame of one instrument with its top
// strip, the keys of whole octaves and the guitar and bass necks with their lit cells, each drawn
// from the record its layout made first (GMUSIC_CONTROLLER_INSTRUMENT_LAYOUT.cpp), which also
// wrote the boxes that the clicks test; and those clicks: popup menus, the buttons, keys, frets,
// drum cells and the melody strip.
//
// Sections:
// ---- Shared ----
// ---- Instrument ----
// ---- Keyboard ----
// ---- Stringed ----
// ---- Drums and melody ----
// ---- Hits ----
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "geometry/QvSegment.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_UTILS.h"

// ---- Shared ----

namespace {

constexpr int kMousePress = 1, kMouseRelease = 2;
constexpr int kItemTypeDrums = 76, kItemTypeMelody = 89;
const double kOpaqueBlack[4] = {0, 0, 0, 1};

float Alpha(const double* rgba) { return rgba ? static_cast<float>(rgba[3]) : 1.0f; }

// A band from colour 1 at its top to colour 2 at its bottom, both greys, at the alpha.
void GreyBand(float x0, float y0, float x1, float y1, float fTop, float fBottom, float a) {
  QvUniDrawer::SolidQuad(x0, y0, x1, y1, fTop, fTop, fTop, a, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, fBottom, fBottom,
                         fBottom);
}

// A grey shade at the alpha along one edge, fading to nothing at the opposite one: the lower edge
// y0 fades (the shadow under the keys' front ends), or the right edge x1 (the shadow beside the nut).
void FadingShade(float x0, float y0, float x1, float y1, float fGrey, float a, bool bFadeLow) {
  // The lower right corner is clear either way; the upper left keeps the alpha.
  const float aLowLeft = bFadeLow ? 0.0f : a, aHighRight = bFadeLow ? a : 0.0f, v = fGrey;
  QvGeoGL::SmoothQuad_GL_2D(v, v, v, aLowLeft, x0, y0, v, v, v, a, x0, y1, v, v, v, aHighRight, x1, y1, v, v, v, 0.0f,
                            x1, y0);
}

// The keyboard's body band (x0, y0)..(x1, y1) where it still shows once the keys and the band
// above them are drawn: opaque, the white keys cover (kx0, ky0)..(kx1, yk) and the upper band
// (kx0 - 1, yk)..(kx1, y1). The band is drawn whole under scissors around those two, so that its
// gradient is the one the whole quad has; the pixels inside them only ever showed the keys.
void BodyBandAroundKeys(float x0, float y0, float x1, float y1, float kx0, float ky0, float kx1, float yk, float a) {
  const int l = static_cast<int>(std::ceil(kx0)), r = static_cast<int>(std::floor(kx1));
  const int b = static_cast<int>(std::ceil(ky0)), t = static_cast<int>(std::floor(yk));
  const int bt = static_cast<int>(std::ceil(yk)), tt = static_cast<int>(std::floor(y1));
  const auto Band = [&]() { GreyBand(x0, y0, x1, y1, 0.49f, 0.25f, a); };
  if (!(l < r && b < t && bt < tt)) {
    Band();
    return;
  }
  QvDrawOutsideHoles({{l, b, r, t}, {l, bt, r, tt}}, Band);
}

bool Inside(const QvBBox& box, float x, float y) { return box.Get_b2DPointInside(x, y); }

int Execute(const std::wstring& wszCommand, const std::wstring& wszParams) {
  return QvItemHost::Get_spItemHost()->ExecuteCommand(wszCommand, wszParams);
}

// A slide cell's caption, centred in a band under the top edge. It keeps the cell's hue on a plate
// of black or white, whichever it reads on better, whatever of the page lies behind it; the hue is
// lightened (or darkened) towards the plate's opposite until it reads at 7:1 on it, so that the
// page's own dimming of what it shows still leaves 4.5:1.
void DrawCellCaption(const boost::shared_ptr<const QvItem>& spSlideCell, bool bKeyboard, float x0, float x1, float y1,
                     float g, float a, const double* rgbaText) {
  const std::wstring wszText = spSlideCell->Get_wszText();
  if (wszText.empty()) return;
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const float h = QvItemHost::Get_spItemHost()->Get_fSlideCellTextSize_ForScreen(spSlideCell, g);
  const float w = spDraw->Get_fStringWidth(wszText, h);
  const float m = bKeyboard ? 0.01f * g : 1.0f, k = (bKeyboard ? 0.092f : 0.062f) * g;
  const float tx = x0 + m + (x1 - x0 - 2 * m) / 2 - w / 2, ty = y1 - m - k / 2 - h / 2;
  double afPlate[3] = {0.0, 0.0, 0.0}, pText[4] = {0.0, 0.0, 0.0, rgbaText ? rgbaText[3] : 1.0};
  QvUniDrawer::Get_cTextOnPlate(rgbaText ? rgbaText : kOpaqueBlack, 7.0, afPlate, pText);
  QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(afPlate[0]), static_cast<float>(afPlate[1]),
                              static_cast<float>(afPlate[2]), a, tx - 0.3f * h, ty - 0.3f * h, tx + w + 0.3f * h,
                              ty + 1.05f * h);
  spDraw->DrawText_GL(wszText, tx, ty, pText, a, h);
}

}  // namespace

// ---- Instrument ----

void QvControllerInstrument::Draw_GL(qvInstrument eInstrument, float x0, float y0, float x1, float y1) {
  const qvBillboardLayout board = Lay_OutBillboard(x0, y0, x1, y1);
  Record_BillboardBoxes(board);
  QvControllerHost& host = *QvControllerHost::Get_spHost();
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const qvRect &c = board.callout, &k = board.input, &r = board.instrument;
  // The callout button keeps its box and tooltip while it is hidden, so that clicks can test it.
  if (Get_bAlphanumericInput()) {
    const bool bCallout = host.Get_bPreference(L"View.ShowKBCallout");
    spDraw->Draw_GLTextureUI(bCallout ? QV_SUBTEX_CALLOUT_TAB_OPEN : QV_SUBTEX_CALLOUT_TAB, bCallout ? 116 : 115, c.x0,
                             c.y0, c.x1, c.y1, 1.0f, 1);
  }
  spDraw->Set_fToolTipBox(QV_TOOLTIP_ALPHANUMERIC_CALLOUT, c.x0, c.y0, c.x1, c.y1, true);
  QvUniDrawer::Draw_ShadedIconButton(
      nullptr, QV_SUBTEX_MISC_ICONS, Get_bAlphanumericInput() ? 55 : 54, QV_TOOLTIP_ALPHANUMERIC_INPUT, k.x0, k.y0,
      k.x1, k.y1, 1, host.ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSTRUMENT, 1) ? 2 : 1, 1.0f, nullptr);
  Draw_GL_Instrument(eInstrument, r.x0, r.y0, r.x1, r.y1, kOpaqueBlack, kOpaqueBlack, 0, 0, 478, {}, false, 0,
                     QV_OCTAVE_MINUS1, 8, 0, 24);
  if (Get_bRecordingInput()) QvUniDrawer::LineLoop_GL(x0 + 1, y0, x1, y1 - 1, 1, 0, 0, 1, 1);
}

float QvControllerInstrument::Get_fFloating_x(int eGuide, float bx0, float bx1) {
  return QvControllerHost::Get_spHost()->Get_fFloating_x(eGuide, bx0, bx1);
}

float QvControllerInstrument::Get_fFloating_y(int eGuide) { return QvControllerHost::Get_spHost()->Get_fFloating_y(eGuide); }

void QvControllerInstrument::Draw_GL_Instrument(qvInstrument eInstrument, float x0, float y0, float x1, float y1,
                                                const double* rgbaText, const double* /*rgbaSecond*/, float /*f0*/,
                                                float /*f1*/, float g,
                                                const boost::shared_ptr<const QvItem>& spSlideCell, bool bPlain,
                                                unsigned /*n0*/, qvOctave eFirstOctave, int nOctaves, int ziFirstFret,
                                                int /*nFrets*/, const QvInstrLit* pLit) {
  if (QvItem::m_ePipeMode == 1) return;
  const qvInstrumentLayout layout = Lay_OutInstrument(eInstrument, x0, y0, x1, y1, g, static_cast<bool>(spSlideCell),
                                                      eFirstOctave, nOctaves, ziFirstFret);
  // A slide cell's diagram draws the same cells: its boxes would move the on-screen clicks.
  if (!spSlideCell) Record_InstrumentBoxes(layout);
  Draw_Instrument(layout, rgbaText, spSlideCell, bPlain, pLit);
}

void QvControllerInstrument::Draw_Instrument(const qvInstrumentLayout& layout, const double* rgbaText,
                                             const boost::shared_ptr<const QvItem>& spSlideCell, bool bPlain,
                                             const QvInstrLit* pLit) {
  const qvRect& r = layout.r;
  const float a = Alpha(rgbaText);
  const bool bKeyboard = layout.eInstrument == QV_INSTRUMENT_KEYBOARD;
  const bool bStringed = QvInstrumentKind::Get_bStringed(layout.eInstrument);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (spSlideCell) DrawCellCaption(spSlideCell, bKeyboard, r.x0, r.x1, r.y1, layout.g, a, rgbaText);
  if (layout.bMelodyRow && bStringed) Draw_Sequence(layout.strip, layout.melody, rgbaText);
  if (bKeyboard && !spSlideCell) {
    // The body around the keys' rectangle, up to the top strip.
    const qvKeysLayout& k = layout.keys;
    if (a >= 1.0f && !bPlain)
      BodyBandAroundKeys(r.x0 - 1, r.y0, r.x1, k.r.y1, k.r.x0, k.r.y0, k.xEnd, k.yk, a);
    else
      GreyBand(r.x0 - 1, r.y0, r.x1, k.r.y1, 0.49f, 0.25f, a);
  }
  if (bKeyboard)
    Draw_Keyboard(layout.keys, rgbaText, layout.g, static_cast<bool>(spSlideCell), bPlain, pLit);
  else if (bStringed)
    Draw_Stringed(layout.eInstrument, layout.neck, rgbaText, spSlideCell, bPlain, pLit);
  else if (layout.eInstrument == QV_INSTRUMENT_DRUMS)
    Draw_Drums(layout.drums);
  // The top strip over the keys, or the melody's strip there.
  if (bKeyboard && layout.bMelodyRow)
    Draw_Sequence(layout.strip, layout.melody, rgbaText);
  else if (bKeyboard && !spSlideCell)
    Draw_KeyboardTopGradient(layout.strip.x0, layout.strip.y0, layout.strip.x1, layout.strip.y1, rgbaText);
  if (layout.bMelody) Draw_SequenceConnectors(layout.eInstrument);
  glPopAttrib();
}

// ---- Keyboard ----

namespace {

// Each of the n octaves' "C" labels under its first key, from x0 to x1 along y0. A slide cell's
// labels keep the cell's hue on a plate of black or white, as its caption does: under the keys lies
// whatever of the page, and the hue alone read at 1.6:1 on it. The labels are small: their hue moves
// further towards the plate's opposite than the caption's.
void DrawOctaveLabels(QvGeoDrawHost& draw, float x0, float x1, float y0, int n, qvOctave eFirstOctave, float fText,
                      float a, const double* rgbaText, bool bSlideCell) {
  const float w = (x1 - x0) / static_cast<float>(n);
  double afPlate[3] = {0.0, 0.0, 0.0}, afLabel[3] = {0.9, 0.9, 0.9};
  if (bSlideCell) QvUniDrawer::Get_cTextOnPlate(rgbaText ? rgbaText : kOpaqueBlack, 9.0, afPlate, afLabel);
  for (int i = 0; i < n; ++i) {
    const float ox = x0 + static_cast<float>(i) * w;
    const std::wstring wszLabel = L"C" + std::to_wstring(static_cast<int>(eFirstOctave) + i - 1);
    const float fw = draw.Get_fStringWidth(wszLabel, fText);
    const float tx = ox + (x1 - x0) / (12.0f * static_cast<float>(n)) / 2 - fw / 2 + 2, ty = y0 - fText + 2;
    if (bSlideCell)
      QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(afPlate[0]), static_cast<float>(afPlate[1]),
                                  static_cast<float>(afPlate[2]), a, tx - 0.3f * fText, ty - 0.3f * fText,
                                  tx + fw + 0.3f * fText, ty + 1.05f * fText);
    draw.DrawText_GL(wszLabel, tx, ty, afLabel, a, fText);
  }
}

}  // namespace

void QvControllerInstrument::Draw_Keyboard(const qvKeysLayout& keys, const double* rgbaText, float g, bool bSlideCell,
                                           bool bPlain, const QvInstrLit* pLit) {
  const float x0 = keys.r.x0, y0 = keys.r.y0, x1 = keys.r.x1, y1 = keys.r.y1;
  const float a = Alpha(rgbaText);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const bool bWorkActive = spDraw->Get_eActiveFloatingBox() == spHost->Get_eFloatingBoxWork();
  const bool bDragging = spHost->Get_pDragDropState() && spHost->Get_pDragDropState()->m_bInternalDrag;
  const float hl[3] = {bWorkActive ? 0.37f : 0.10f, bWorkActive ? 0.61f : 0.38f, bWorkActive ? 0.99f : 0.80f};
  const float ol[3] = {bDragging ? 0.37f : 0.0f, bDragging ? 0.61f : 0.0f, bDragging ? 0.99f : 0.0f};
  if (!bPlain && !bSlideCell) FadingShade(x0, y0 - 0.0167f * g, x1, y0 + 1, 0.1f, a, true);
  const int n = keys.n;
  const float w = keys.w, yk = keys.yk;
  // The octaves in one drawing (one call a kind of primitive for them all), then their labels.
  std::vector<std::array<bool, 12>> vabLit(static_cast<std::size_t>(n)), vabRoot(vabLit.size());
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 12; ++k) {
      const int nNote = keys.Get_nNote(i, k);
      if (nNote < 0 || nNote >= kKeyCells) continue;
      const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_kb(nNote);
      if (!spCell) continue;
      const std::size_t o = static_cast<std::size_t>(i);
      bool bRoot = spCell->m_bRootNote;
      const bool bOn = pLit ? pLit->Get_bKey(nNote, &bRoot)
                            : spCell->m_bOn || Get_bMelodyNote(static_cast<qvNote>(nNote), 0, 0);
      vabLit[o][static_cast<std::size_t>(k)] = bOn;
      vabRoot[o][static_cast<std::size_t>(k)] = bOn && bRoot;
    }
  }
  static_assert(sizeof(std::array<bool, 12>) == sizeof(bool[12]), "an octave's flags are twelve bools in a row");
  QvUniDrawer::Draw_KeyboardOctaves_GL(n, x0, y0, w, yk, reinterpret_cast<const bool(*)[12]>(vabLit.data()),
                                       reinterpret_cast<const bool(*)[12]>(vabRoot.data()), 1, hl[0], hl[1], hl[2], a,
                                       ol[0], ol[1], ol[2], a);
  DrawOctaveLabels(*spDraw, x0, x1, y0, n, keys.eFirstOctave, keys.fText, a, rgbaText, bSlideCell);
  if (bPlain) return;
  if (!bSlideCell) GreyBand(x0 - 1, yk, x1, y1, 0.49f, 0.25f, a);
  if (a >= 0.5f)
    spDraw->Draw_GLTextureUI(QV_SUBTEX_INSTRUMENT_KEY, 0, x0, yk - 0.0167f * g, x1, yk + 1, 1.0f, a == 1.0f ? 1 : 0);
}

// ---- Stringed ----

namespace {

// What the neck's steps share: the neck as laid out, and the ink it is drawn in: the alpha and text
// colour, plain or not, and the darker board of a drag.
struct qvNeckDraw : QvControllerInstrument::qvNeckLayout {
  float a = 1, tr = 0, tg = 0, tb = 0;
  bool bPlain = false, bDragging = false;
};

// The board: a dark strip at the top, the wood's gradient, a dark edge at the bottom.
void Neck_Board(const qvNeckDraw& n) {
  const float fStrip = 0.0125f * n.g;
  const float fBoard = n.bDragging ? 0.29f : 0.70f, fDark = n.bDragging ? 0.05f : 0.10f;
  QvUniDrawer::SolidQuad(n.xn, n.y1 - fStrip, n.x1 - 1, n.y1, 0.1f, 0.1f, 0.1f, n.a, QV_BACKDRAWTYPE_GRADIENT_VERTICAL,
                         fBoard, fBoard, fBoard, QV_STIPPLEPATTERN_HALFTONE_LIGHT);
  QvUniDrawer::SolidQuad(n.xn, n.y0 + fStrip, n.x1 - 1, n.y1 - fStrip, fBoard, fBoard, fBoard, n.a,
                         QV_BACKDRAWTYPE_GRADIENT_VERTICAL, fDark, fDark, fDark, QV_STIPPLEPATTERN_HALFTONE_LIGHT);
  const float fLowEdge = n.bDragging ? 0.05f : 0.0f;
  QvUniDrawer::SolidQuad(n.xn, n.y0 + 1, n.x1 - 1, n.y0 + fStrip, fDark, fDark, fDark, n.a,
                         QV_BACKDRAWTYPE_GRADIENT_VERTICAL, fLowEdge, fLowEdge, fLowEdge, QV_STIPPLEPATTERN_HALFTONE_LIGHT);
}

// The frets, clipped to the neck (the nut's place shaded when the neck starts at it), then the
// inlay dots: one on the usual frets, two at the twelfth.
void Neck_FretsAndInlays(const qvNeckDraw& n) {
  const float fFret = 0.01255f * n.g, b = 0.0104f * n.g;
  {
    const QvGLScissor scissor(n.x0, n.y0, n.x1, n.y1);
    for (int i = 0; i <= n.N() - 2; ++i) {
      if (i == 0 && n.ziFirstFret == 0) {
        FadingShade(n.xn, n.y0, n.xn + 5, n.y1, 0.1f, n.a, false);
        continue;
      }
      const float x = n.P(i + 1);
      if (n.bPlain)
        QvUniDrawer::SolidQuad(x - fFret / 2, n.y0, x + fFret / 2, n.y1, n.tr, n.tg, n.tb, n.a / 2);
      else
        QvUniDrawer::DrawInstrumentFret(fFret, x, n.y0, n.y1, n.a, 0);
    }
  }
  const float H = n.H(), cy = n.y0 + H / 2;
  for (int i = 0; i <= n.N() - 3; ++i) {
    const float mid = (n.P(i + 1) + n.P(i + 2)) / 2;
    if (mid < n.xn || mid > n.x1) continue;
    static const int s_aiSingle[] = {2, 4, 6, 8, 14, 16, 18, 20};
    if (std::find(std::begin(s_aiSingle), std::end(s_aiSingle), i) != std::end(s_aiSingle)) {
      QvUniDrawer::DrawDot_GL(mid, cy, 2, b, true, 4);
    } else if (i == 11) {
      QvUniDrawer::DrawDot_GL(mid, n.y0 + H / 4, 2, b, true, 4);
      QvUniDrawer::DrawDot_GL(mid, n.y0 + 3 * H / 4, 2, b, true, 4);
    }
  }
}

// The nut when the neck starts at it, and the board's border.
void Neck_NutAndBorder(const qvNeckDraw& n) {
  if (n.ziFirstFret == 0) {
    const float fNutGrey = n.bDragging ? 0.05f : 0.5f, fNutEdge = n.bDragging ? 0.29f : 0.70f;
    QvUniDrawer::SolidQuad(n.xn - n.fNut, n.y0, n.xn, n.y1 + 1, fNutGrey, fNutGrey, fNutGrey, n.a,
                           QV_BACKDRAWTYPE_GRADIENT_VERTICAL, fNutEdge, fNutEdge, fNutEdge);
    QvUniDrawer::Border(n.xn - n.fNut, n.y0, n.xn, n.y1 + 1, 0, 0, 0, 0.05f, 1);
  }
  const QvSystemInfo& info = QvItem::m_systemInfo;
  if (n.bPlain)
    QvUniDrawer::Border(n.xn, n.y0, n.x1, n.y1, n.tr, n.tg, n.tb, n.a, 1);
  else
    QvUniDrawer::Border(n.xn, n.y0, n.x1, n.y1, info.Get_fGLUIColor_R(8), info.Get_fGLUIColor_G(8),
                        info.Get_fGLUIColor_B(8), n.a, 1);
}

// The strings at their heights (StringY), thinner towards the top.
void Neck_Strings(const qvNeckDraw& n) {
  const int nStrings = n.nStrings;
  static const float s_afSix[6] = {0.0125f, 0.0104f, 0.0083f, 0.0062f, 0.0041f, 0.0f};
  static const float s_afFour[4] = {0.0188f, 0.0146f, 0.0125f, 0.0104f};
  for (int k = 0; k < nStrings; ++k) {
    // The top string of the six is one unit, whatever the size.
    const float w = nStrings == 6 ? (k == 5 ? 1.0f : s_afSix[k] * n.g) : s_afFour[std::min(k, 3)] * n.g;
    const float y = n.StringY(k);
    if (n.bPlain)
      QvUniDrawer::SolidQuad(n.xn - n.fNut, y - w / 2, n.x1, y + w / 2, n.tr, n.tg, n.tb, n.a);
    else
      QvUniDrawer::DrawInstrumentString(w, n.xn - n.fNut, n.x1, y, n.a, 1.0f, 1.0f);
  }
}

// A selected cell's neck shows its frets' extent dashed in yellow while it is edited: drawn last,
// as the frets and the board's border lie on the same lines and would hide it.
void Neck_EditedExtent(const qvNeckDraw& n) {
  const int N = n.N();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xF0F0);
  QvUniDrawer::LineLoop_GL(n.P(0), n.y0, n.P(N - 1), n.y1, 1, 1, 0, 1, 1);
  for (int i = 1; i <= N - 2; ++i) QvUniDrawer::Line_GL_2D(1, 1, 0, 1, n.P(i), n.y0, n.P(i), n.y1, 1);
  glPopAttrib();
}

// The note a lit fret sounds, centred on its dot at (cx, y): dark on the dots' light faces, where
// white read at 1.2:1.
void DrawFretNote(QvGeoDrawHost& draw, qvInstrument eInstrument, int k, int f, float cx, float y, float a,
                  float fText) {
  qvNote eNote = static_cast<qvNote>(0);
  if (!QvMusicUtils::Get_eStringedStringNote(eInstrument, k, static_cast<unsigned>(f), &eNote)) return;
  const std::wstring wszNote = QvMusicUtils::Get_wszNote(eNote, true, true);
  const double rgbInk[3] = {0.1, 0.1, 0.1};
  draw.DrawText_GL(wszNote, cx - draw.Get_fStringWidth(wszNote, fText) / 2 - 1, y, rgbInk, a, fText);
}

}  // namespace

void QvControllerInstrument::Draw_Stringed(qvInstrument eInstrument, const qvNeckLayout& neck, const double* rgbaText,
                                           const boost::shared_ptr<const QvItem>& spSlideCell, bool bPlain,
                                           const QvInstrLit* pLit) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  qvNeckDraw n;
  static_cast<qvNeckLayout&>(n) = neck;
  n.a = Alpha(rgbaText);
  n.tr = rgbaText ? static_cast<float>(rgbaText[0]) : 0;
  n.tg = rgbaText ? static_cast<float>(rgbaText[1]) : 0;
  n.tb = rgbaText ? static_cast<float>(rgbaText[2]) : 0;
  n.bPlain = bPlain;
  n.bDragging = spHost->Get_pDragDropState() && spHost->Get_pDragDropState()->m_bInternalDrag;
  if (!bPlain) Neck_Board(n);
  Neck_FretsAndInlays(n);
  Neck_NutAndBorder(n);
  const float x0 = n.x0, y0 = n.y0, g = n.g, H = n.H(), a = n.a, b = 0.0104f * g, fSpacing = n.fSpacing;
  const int N = n.N(), nStrings = n.nStrings;
  Neck_Strings(n);
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const float fText = 0.023f * g, fRadius = 0.12f * (H - 5);
  for (int k = 0; k < nStrings; ++k) {
    const float y = n.StringY(k);
    for (int f = 0; f <= N - 2; ++f) {
      const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_stringed(eInstrument, f, k);
      if (!spCell) continue;
      const float cx0 = n.P(f), cx1 = n.P(f + 1);
      bool bRoot = spCell->m_bRootNote;
      const bool bOn = pLit ? pLit->Get_bFret(k, f, &bRoot) : spCell->m_bOn || Get_bMelodyNote(static_cast<qvNote>(0), f, k);
      if (f == 0 || !bOn) continue;
      const float cx = (cx0 + cx1) / 2;
      QvUniDrawer::DrawDot_GL(cx, y, bRoot ? 1 : 0, fRadius, true, 4);
      DrawFretNote(*spDraw, eInstrument, k, f, cx, y - 0.0115f * g + 1, a, fText);
    }
    const qvStringStates& aeState = pLit ? pLit->aeStringState : m_veStringState;
    const int eState = k < static_cast<int>(aeState.size()) ? aeState[static_cast<size_t>(k)] : 0;
    if (eState == 0 || eState == 1)
      QvUniDrawer::DrawDot_GL(x0, y0 + 2 + static_cast<float>(k) * fSpacing, eState == 0 ? 4 : 5, 1.5f * b, true, 0);
  }
  // The edited extent is an editing decoration: a movie's frame or an exported picture has none.
  if (spSlideCell && spSlideCell->m_bSelected && !spHost->Get_bSlideShow() && !QvGeometry::m_bRendering && N >= 2)
    Neck_EditedExtent(n);
}

// ---- Drums and melody ----

void QvControllerInstrument::Draw_Drums(const qvDrumsLayout& drums) {
  const std::vector<qvPatternTrack>& veTracks = drums.veTracks;
  if (veTracks.empty()) return;
  const float x0 = drums.r.x0, x1 = drums.r.x1, h = drums.h, fText = drums.fText;
  const int eWorkBox = QvItemHost::Get_spItemHost()->Get_eFloatingBoxWork();
  for (size_t i = 0; i < veTracks.size(); ++i) {
    const qvPatternTrack eTrack = veTracks[i];
    const qvRect label = drums.Get_Label(i);
    const float cy = (label.y0 + label.y1) / 2;
    const bool bActive = eTrack == QvDrums::m_eActivePatternTrack;
    if (bActive)
      QvUniDrawer::DrawBlueSelectBar_GL(eWorkBox, Get_fFloating_x(3, x0, x1), cy - 0.4f * h, label.x1, cy + 0.4f * h,
                                        0.9f, 90, false, false);
    const std::wstring wszLabel = QvItem::m_eTargetPatternUse != 0 ? QvMusicUtils::Get_wszMelodyRhythmTrack(eTrack, false)
                                                                   : QvMusicUtils::Get_wszPatternTrack(eTrack, false);
    const float v = bActive ? 0.9f : 0.1f;
    QvUniDrawer::Draw_TextRect(wszLabel.c_str(), QV_TEXTALIGN_RIGHT, label.x0, label.y0, label.x1, label.y1, v, v, v, 1,
                               nullptr, fText);
    Draw_PatternTrack(kItemTypeDrums, eTrack, drums.Get_Steps(i), false, fText, true, i + 1 == veTracks.size());
  }
  Draw_PatternTrack(kItemTypeDrums, static_cast<qvPatternTrack>(0), drums.Get_Numbers(), true, 0.7f * fText, true,
                    false);
}

namespace {

// A pattern step's square on the row.
struct qvStepSquare {
  float x0, y0, x1, y1;
};

// A step's marks by its rhythm state, in the user pattern's frames or the preset's: the note, or
// its hold, which a held melody note stretches back over the previous step of width w (from that
// one's centre when it starts the note, else from its square's end), and a drum's accent over
// either. The step's centre is cx.
void DrawStepMarks(QvGeoDrawHost& draw, const qvStepSquare& q, qvRhythmState r, qvRhythmState ePreviousHeld,
                   bool bAccent, bool bUser, float cx, float w) {
  const int iOn = bUser ? 1 : 2, iSustain = bUser ? 16 : 17, iAccent = bUser ? 18 : 19;
  if (r == QV_RHYTHMSTATE_ON) draw.Draw_GLTextureUI(QV_SUBTEX_RHYTHM_ICONS, iOn, q.x0, q.y0, q.x1, q.y1, 1.0f, 1);
  if (r == QV_RHYTHMSTATE_SUSTAIN) {
    draw.Draw_GLTextureUI(QV_SUBTEX_SUSTAIN, iSustain, q.x0, q.y0, q.x1, q.y1, 1.0f, 1);
    if (ePreviousHeld != QV_RHYTHMSTATE_OFF) {
      const float from = ePreviousHeld == QV_RHYTHMSTATE_ON ? cx - w : q.x1 - w;
      draw.Draw_GLTextureUI(QV_SUBTEX_SUSTAIN, iSustain, from, q.y0, q.x0, q.y1, 1.0f, 1);
    }
  }
  if (bAccent) draw.Draw_GLTextureUI(QV_SUBTEX_RHYTHM_ICONS, iAccent, q.x0, q.y0, q.x1, q.y1, 1.0f, 1);
}

}  // namespace

void QvControllerInstrument::Draw_PatternTrack(int eItemType, qvPatternTrack eTrack, const qvStepRow& row, bool bHeader,
                                               float fTextSize, bool bInteractive, bool bLastRow) {
  const bool bDrums = eItemType == kItemTypeDrums;
  const float x0 = row.x0, y0 = row.y0, x1 = row.x1, y1 = row.y1;
  const float w = row.W(), H = row.H(), a = bInteractive ? 1.0f : 0.5f, cy = (y0 + y1) / 2;
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  if (bHeader) {
    const int eActive = static_cast<int>(bDrums ? QvDrums::m_eActivePatternStep : QvMelody::m_eActivePatternStep);
    const int eWorkBox = QvItemHost::Get_spItemHost()->Get_eFloatingBoxWork();
    for (int j = 1; j <= 16; ++j) {
      const float sx0 = row.Get_fStepX0(j), sx1 = sx0 + w, cx = (sx0 + sx1) / 2;
      if (j == eActive)
        QvUniDrawer::DrawBlueSelectBar_GL(eWorkBox, cx - 0.64f * H, cy - 0.4f * H, cx + 0.64f * H, cy + 0.4f * H, a,
                                          eItemType, false, false);
      const float v = j == eActive || m_eInstrument == QV_INSTRUMENT_KEYBOARD ? 0.9f : 0.1f;
      QvUniDrawer::Draw_TextRect(std::to_wstring(j).c_str(), QV_TEXTALIGN_CENTERED, sx0, y0, sx1, y1, v, v, v, a,
                                 nullptr, fTextSize);
    }
    return;
  }
  spDraw->Draw_GLTextureUI(QV_SUBTEX_INSTRUMENT_FRAME, 0, x0 - 2, y0 - 2, x1 + 2, y1 + 2, 1.0f, bInteractive ? 1 : 0);
  const boost::shared_ptr<QvDrums> spDrums = bDrums ? Get_spCaptionDrums() : boost::shared_ptr<QvDrums>();
  const boost::shared_ptr<QvMelody> spMelody = bDrums ? boost::shared_ptr<QvMelody>() : Get_spCaptionMelody();
  const bool bUser = (spMelody && spMelody->Get_eMelodyRhythm() == QV_MELODYRHYTHM_USER) ||
                     (spDrums && spDrums->Get_eDrumsPattern() == QV_DRUMSPATTERN_USER);
  const float side = std::min(w, H);
  qvRhythmState ePrevious = QV_RHYTHMSTATE_OFF;
  for (int j = 1; j <= 16; ++j) {
    const float sx0 = row.Get_fStepX0(j), sx1 = sx0 + w, cx = (sx0 + sx1) / 2;
    const qvPatternStep eStep = static_cast<qvPatternStep>(j);
    qvRhythmState r = QV_RHYTHMSTATE_OFF;
    if (spMelody) r = spMelody->Get_eStepRhythmState(eStep);
    if (spDrums) r = spDrums->Get_eStepRhythmState(eTrack, eStep);
    const qvStepSquare q = {cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2};
    const bool bAccent = spDrums && r != QV_RHYTHMSTATE_OFF && spDrums->Get_nStepAccent(eStep) > 0;
    DrawStepMarks(*spDraw, q, r, spMelody ? ePrevious : QV_RHYTHMSTATE_OFF, bAccent, bUser, cx, w);
    if (j > 1)
      QvUniDrawer::SolidQuad(sx0 - 1, y0, sx0 + 1, y1, 0.35f, 0.35f, 0.35f, bInteractive ? 0.5f : 0.125f,
                             QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL, 0.05f, 0.05f, 0.05f);
    ePrevious = r;
  }
  if (!bLastRow) return;
  // The row's faded echo below it.
  const qvStepRow echo = row.Get_Echo();
  const float ly0 = echo.y0;
  Draw_PatternTrack(eItemType, eTrack, echo, false, fTextSize, false, false);
  const bool bStringed = QvInstrumentKind::Get_bStringed(m_eInstrument);
  const bool bKeys = m_eInstrument == QV_INSTRUMENT_KEYBOARD;
  const float fOpaque = bKeys ? 0.33f : 1.0f, fClear = bKeys ? 0.46f : 1.0f;
  const float gy0 = ly0 + (bStringed ? 6.0f : -3.0f), gy1 = ly0 + 0.75f * H;
  QvGeoGL::SmoothQuad_GL_2D(fOpaque, fOpaque, fOpaque, 1, x0, gy0, fClear, fClear, fClear, 0, x0, gy1, fClear, fClear,
                            fClear, 0, x1, gy1, fOpaque, fOpaque, fOpaque, 1, x1, gy0);
  if (!bDrums) Draw_PatternTrack(eItemType, eTrack, row.Get_Under(), true, fTextSize, bInteractive, false);
}

void QvControllerInstrument::Draw_KeyboardTopGradient(float x0, float y0, float x1, float y1, const double* rgba) {
  if (m_eInstrument == QV_INSTRUMENT_KEYBOARD) GreyBand(x0, y0, x1, y1, 0.69f, 0.49f, Alpha(rgba));
}

void QvControllerInstrument::Draw_Sequence(const qvRect& strip, const qvStepRow& melody, const double* rgbaText) {
  Draw_KeyboardTopGradient(strip.x0, strip.y0, strip.x1, strip.y1, rgbaText);
  Draw_PatternTrack(kItemTypeMelody, static_cast<qvPatternTrack>(0), melody, false, 11, true, true);
}

void QvControllerInstrument::Draw_SequenceConnectors(qvInstrument eInstrument) {
  const boost::shared_ptr<QvMelody> spMelody = Get_spCaptionMelody();
  if (!spMelody) return;
  const bool bStringed = QvInstrumentKind::Get_bStringed(eInstrument);
  for (int nPass = 1; nPass <= 2; ++nPass) {
    const float o = nPass == 1 ? 10.0f : 0.0f;
    for (int j = 1; j <= 16 && j < static_cast<int>(m_vspSequenceCells.size()); ++j) {
      const qvPatternStep eStep = static_cast<qvPatternStep>(j);
      const boost::shared_ptr<QvInstrCell>& spStep = m_vspSequenceCells[static_cast<size_t>(j)];
      if (!spStep || spMelody->Get_eStepRhythmState(eStep) != QV_RHYTHMSTATE_ON) continue;
      const boost::shared_ptr<QvInstrCell> spTarget =
          bStringed ? Get_spInstrCell_stringed(eInstrument, spMelody->Get_ziStepFret(eStep), spMelody->Get_ziStepString(eStep))
                    : Get_spInstrCell_kb(static_cast<int>(spMelody->Get_eStepNote(eStep)));
      if (!spTarget) continue;
      const QvBBox& from = spStep->m_bboxCell;
      const QvBBox& to = spTarget->m_bboxCell;
      const double p0x = (from.m_fXMin + from.m_fXMax) / 2, p0y = from.m_fYMin;
      const double p3x = (to.m_fXMin + to.m_fXMax) / 2;
      const double D = bStringed ? to.m_fYMin + 0.75 * (to.m_fYMax - to.m_fYMin) : to.m_fYMax;
      // One above the other, the curve bulges to the left.
      const double k = p0x == p3x ? 10.0 : 0.0;
      // The shadow's offset moves the inner control points only: the ends stay on the cells.
      QvSegment segment;
      segment.Set(0, p0x, p0y);
      segment.Set(1, p0x + o - k, p0y + 0.33 * (D - p0y) - o);
      segment.Set(2, p3x + o - k, p0y + 0.66 * (D - p0y) - o);
      segment.Set(3, p3x, D);
      const bool bActive = eStep == QvMelody::m_eActivePatternStep;
      const double rgbShadow[3] = {0.1, 0.1, 0.1}, rgbLight[3] = {0.9, 0.9, 0.9}, rgbBlue[3] = {0.1, 0.1, 0.9};
      const double* rgb = nPass == 1 ? rgbShadow : (bActive ? rgbLight : rgbBlue);
      segment.Draw_GL(3, rgb, rgbLight, nPass == 1 ? 0.15 : 1.0, true, bActive, nPass == 2, false, false);
    }
  }
}

// ---- Hits ----

bool QvControllerInstrument::OnHitBBox(float x, float y, int eMouseAction, const float* pafButtonRect) {
  QvControllerHost& host = *QvControllerHost::Get_spHost();
  if (eMouseAction == kMousePress && QvOSDependent::OSView_Get_bGUIKeyDown(1)) {
    int eMenu = -1;
    if (Get_spCaptionMelody() && Inside(m_bboxCaption, x, y))
      eMenu = 11;  // RhythmState
    else if (m_eInstrument == QV_INSTRUMENT_DRUMS)
      eMenu = QvItem::m_eTargetPatternUse != 0 ? 10 : 9;  // MelodyTrack, DrumsTrack
    if (eMenu >= 0) {
      const float* r = pafButtonRect;
      const float yMenu = r && r[2] >= r[0] && r[3] >= r[1] ? r[1] : 0.0f;
      QvOSDependent::Get_spOSDependent()->OSView_PopMenu(static_cast<qvPopupMenu>(eMenu), x, yMenu, 180, true);
      return true;
    }
  }
  bool bButton = false;
  if (Inside(m_bboxAlphaKeysBtn, x, y)) {
    host.ButtonClick_Begin(QV_FLOATINGBOX_INSTRUMENT, 1);
    Execute(L"drawmode", L"alphanumerictarget,instrument");
    bButton = true;
  } else if (Inside(m_bboxCalloutBtn, x, y)) {
    if (!Get_bAlphanumericInput()) return false;
    host.ButtonClick_Begin(QV_FLOATINGBOX_INSTRUMENT, 2);
    host.Set_bPreference(L"View.ShowKBCallout", !host.Get_bPreference(L"View.ShowKBCallout"));
    bButton = true;
  }
  if (bButton) {
    host.UpdateFloatingBox(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QvItemHost::Get_spItemHost()->Get_eFloatingBoxWork());
    host.UpdateFloatingBox(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSTRUMENT);
    return false;
  }
  if (!Inside(m_bboxInstrument, x, y)) return false;
  const bool bHit = OnHitBBox(m_eInstrument, x, y, eMouseAction);
  if (bHit) host.Set_bWorkBoxActive();
  return bHit;
}

bool QvControllerInstrument::OnHitBBox(qvInstrument eInstrument, float x, float y, int eMouseAction) {
  const bool bPress = eMouseAction == kMousePress, bPlay = bPress || eMouseAction == kMouseRelease;
  const qvMidiCommand eCommand = bPress ? QV_MIDICOMMAND_NOTE_ON : QV_MIDICOMMAND_NOTE_OFF;
  // The melody strip takes presses only: a release over it reaches the cells below.
  if (bPress && eInstrument != QV_INSTRUMENT_DRUMS && Inside(m_bboxCaption, x, y)) {
    for (int s = 1; s <= 16 && s < static_cast<int>(m_vspSequenceCells.size()); ++s) {
      const boost::shared_ptr<QvInstrCell>& spCell = m_vspSequenceCells[static_cast<size_t>(s)];
      if (spCell && Inside(spCell->m_bboxCell, x, y)) {
        Execute(L"melody", L"toggle," + std::to_wstring(s));
        return true;
      }
    }
  }
  switch (QvInstrumentKind::Get_ePlayedOn(eInstrument)) {
    case QV_PLAYEDON_PADS: {
      const boost::shared_ptr<QvDrums> spDrums = Get_spCaptionDrums();
      if (!spDrums) return false;
      std::vector<qvPatternTrack> veTracks;
      unsigned ziActive = 0;
      if (!spDrums->Get_vePresentPatternTracks(veTracks, ziActive)) return false;
      for (const qvPatternTrack eTrack : veTracks) {
        const int t = static_cast<int>(eTrack);
        if (t < 0 || t >= kDrumTracks) continue;
        if (Inside(m_bboxPatternTrack[static_cast<size_t>(t)], x, y)) {
          Execute(L"drums", L"patterntrack," + std::to_wstring(t));
          return true;
        }
        for (int j = 0; j < kDrumSteps; ++j) {
          if (j > 0 && Inside(m_bboxStep[static_cast<size_t>(j)], x, y)) {
            Execute(L"drums", L"patternstep," + std::to_wstring(j));
            return true;
          }
          const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_drums(t, j);
          if (!spCell || !(Inside(spCell->m_bboxCell, x, y) || Inside(spCell->m_bboxKeyLower, x, y))) continue;
          if (bPlay) {
            Set_nMidiCommand(eCommand, {}, static_cast<int>(QvMusicUtils::Get_eNote_PatternTrack(eTrack)), t, j, false,
                             true, true);
            if (Get_spCaptionDrums()) Apply_DrumsNote(t, j, 1);
          }
          return true;
        }
      }
      return false;
    }
    case QV_PLAYEDON_KEYS:
      for (int nNote = 0; nNote < kKeyCells; ++nNote) {
        const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_kb(nNote);
        if (!spCell || !(Inside(spCell->m_bboxCell, x, y) || Inside(spCell->m_bboxKeyLower, x, y))) continue;
        if (bPlay) {
          Set_nMidiCommand(eCommand, {}, nNote, 0, 0, false, true, true);
          if (bPress) {
            qvDegree eDegree = static_cast<qvDegree>(0);
            Apply_eDegree_to_spSelectItem(static_cast<qvNote>(nNote), &eDegree);
            if (Get_spCaptionMelody()) Apply_MelodyNote(eInstrument, eDegree, static_cast<qvNote>(nNote), 0, 0);
          }
        }
        return true;
      }
      return false;
    case QV_PLAYEDON_NECK:
      for (int k = 0; k < Get_nStrings_stringed(eInstrument); ++k)
        for (int f = 0; f < Get_nFrets_stringed(eInstrument); ++f) {
          const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_stringed(eInstrument, f, k);
          if (!spCell || !(Inside(spCell->m_bboxCell, x, y) || Inside(spCell->m_bboxKeyLower, x, y))) continue;
          if (!bPlay) return true;
          // A release clears the markers a chord diagram set at the nut.
          if (!bPress) m_veStringState.fill(2);
          qvNote eNote = static_cast<qvNote>(0);
          if (!QvMusicUtils::Get_eStringedStringNote(eInstrument, k, static_cast<unsigned>(f), &eNote)) return true;
          Set_nMidiCommand(eCommand, {}, static_cast<int>(eNote), k, f, false, true, true);
          if (bPress) {
            qvDegree eDegree = static_cast<qvDegree>(0);
            Apply_eDegree_to_spSelectItem(eNote, &eDegree);
            if (Get_spCaptionMelody()) Apply_MelodyNote(eInstrument, eDegree, eNote, k, f);
          }
          return true;
        }
      return false;
    default:
      return false;
  }
}
