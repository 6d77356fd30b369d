// The shared pieces of the interface's look: theme and selection colours, selection bars, rounded
// boxes, buttons, toolbar items, caption-button icons, check boxes, popup dots, the corner grip and
// the selection wires. Skin elements and text come through the draw host the widget layer installs.
//
// Sections:
// ---- Connector cables ----
// ---- Keyboard octave hit quads ----
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "geometry/GGEO_BBOX.h"
#include "basics/QvSYSCOLOR8.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvSegment.h"
#include "maths/MVECTOR.h"

namespace {

constexpr qvStipplePattern kPattern1 = QV_STIPPLEPATTERN_HALFTONE_LIGHT;

// Fetched anew for each use and dereferenced without a null test, so a draw host has to be
// installed before anything here that needs skins, text or tooltips is called.
boost::shared_ptr<QvGeoDrawHost> Host() { return QvGeoDrawHost::Get_spGeoDrawHost(); }

// A skin draw: element, frame, rectangle, drawing state and the (nine-slice) scale.
void Skin(int e, int f, float x1, float y1, float x2, float y2, int eState = 1, float fScale = 1.0f) {
  // The host takes the scale before the state, the reverse of this helper's own parameter order.
  Host()->Draw_GLTextureUI(e, f, x1, y1, x2, y2, fScale, eState);
}

// A null target is skipped, which lets callers of Get_cThemeColors ask for just some of the
// colours.
void Set3(double* p, double r, double g, double b) {
  if (!p) return;
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

void Tooltip(int eToolTip, float x1, float y1, float x2, float y2) {
  Host()->Set_fToolTipBox(eToolTip, x1, y1, x2, y2, true);
}

// The pair of half-height gradient quads of a toolbar column: clear at both edges, opaque at the
// middle.
void Column(float x1, float x2, float y1, float y2, float r, float g, float b) {
  // Both quads end on this shared middle row, where opacity is 1. With y1 = 0 and y2 = 24 the
  // opacity climbs from 0 to 1 at 12 and falls back to 0 at 24.
  const float cy = y1 + (y2 - y1) / 2;
  QvGeoGL::SmoothQuad_GL_2D(r, g, b, 0, x1, y1, r, g, b, 0, x2, y1, r, g, b, 1, x2, cy, r, g, b, 1, x1, cy);
  QvGeoGL::SmoothQuad_GL_2D(r, g, b, 0, x1, y2, r, g, b, 0, x2, y2, r, g, b, 1, x2, cy, r, g, b, 1, x1, cy);
}

void Toolbar(float x1, float y1, float x2, float y2, const float rgbFill[3], float fOuter, float fInner) {
  Column(x1 + 2, x2 - 2, y1, y2, rgbFill[0], rgbFill[1], rgbFill[2]);
  Column(x1, x1 + 1, y1, y2, fOuter, fOuter, fOuter);
  Column(x2 - 1, x2, y1, y2, fOuter, fOuter, fOuter);
  Column(x1 + 1, x1 + 2, y1, y2, fInner, fInner, fInner);
  Column(x2 - 2, x2 - 1, y1, y2, fInner, fInner, fInner);
}

}  // namespace

void QvUniDrawer::Get_cThemeColors(int eTheme, bool bForce0, double* pA, double* pB, double* pC, float* pfAlphas) {
  if (bForce0) eTheme = 0;
  // Tested after bForce0 has had its say, so a forced call succeeds with any theme number. An
  // unforced number outside 0..2 leaves the outputs as they were, and the caller must have set
  // them beforehand.
  if (eTheme < 0 || eTheme > 2) return;
  const double a = eTheme == 0 ? 0.9 : 0.15, b = eTheme == 0 ? 0.15 : 0.9;
  Set3(pA, a, a, a);
  Set3(pB, b, b, b);
  Set3(pC, 0.9, 0.9, 0.9);
  if (pfAlphas) {
    pfAlphas[0] = 0.2f;
    pfAlphas[1] = 0.5f;
  }
}

namespace {
// WCAG 2.1's relative luminance.
double Luminance(const double* pColor) {
  double fLuminance = 0.0;
  // The weights add up to 1, so white yields 1, black 0, and a grey yields just its linearised
  // channel: 0.5 becomes about 0.214.
  const double afWeight[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    // Clamping keeps the luminance within 0..1 and the base of the power positive, even for a
    // channel outside the range.
    const double v = std::clamp(pColor[i], 0.0, 1.0);
    fLuminance += afWeight[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return fLuminance;
}
}  // namespace

// The order of the two colours does not matter. Results run from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black against white, and the added 0.05 keeps the divisor above zero.
double QvUniDrawer::Get_fContrast(const double* pA, const double* pB) {
  const double a = Luminance(pA), b = Luminance(pB);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The plate has to be chosen first, because the second step reads it to know which way to shift
// the text colour. Neither output may be null, and they must be separate arrays.
void QvUniDrawer::Get_cTextOnPlate(const double* pText, double fRatio, double* pPlate, double* pReadable) {
  Get_cTextOnFace(pText, pPlate);
  Get_cReadableOnPlate(pText, pPlate, fRatio, pReadable);
}

// A colour that already reaches fRatio comes back merely clamped. Otherwise it is blended away
// from the plate in small steps, which keeps as much of its hue as the ratio allows.
void QvUniDrawer::Get_cReadableOnPlate(const double* pColor, const double* pPlate, double fRatio, double* pReadable) {
  for (int i = 0; i < 3; ++i) pReadable[i] = std::clamp(pColor[i], 0.0, 1.0);
  // Just the plate's first channel is looked at, which suits the pure black or white that
  // Get_cTextOnFace makes: a black plate gives the target 1, a white one 0.
  const double fToward = 1.0 - pPlate[0];
  // Each step closes a fifth of the remaining gap, so 0.5 heading for 1 goes to 0.6, then 0.68.
  // After twelve steps about 7% of the gap is left, so a very high ratio can remain unmet, but the
  // loop still ends.
  for (int iStep = 0; iStep < 12 && Get_fContrast(pReadable, pPlate) < fRatio; ++iStep)
    for (int i = 0; i < 3; ++i) pReadable[i] += 0.2 * (fToward - pReadable[i]);
}

// A grey face of 0.5 has a luminance near 0.214, so black scores about 5.3 against 4.0 for white
// and is picked. A tie goes to black as well.
void QvUniDrawer::Get_cTextOnFace(const double* pFace, double* pText) {
  const double fLuminance = Luminance(pFace);
  // Black reads at (L + 0.05) / 0.05, white at 1.05 / (L + 0.05): they are even at L = 0.179.
  const double c = (fLuminance + 0.05) / 0.05 >= 1.05 / (fLuminance + 0.05) ? 0.0 : 1.0;
  Set3(pText, c, c, c);
}

// The fill tables are indexed by active, then violet, then channel. The line colour has no violet
// variant, so bViolet changes just the two fill colours. Any output may be null.
void QvUniDrawer::Get_cBlueSelect(bool bActive, bool bViolet, double* pTop, double* pBottom, double* pLine) {
  static const double s_aTop[2][2][3] = {{{0.62, 0.68, 0.80}, {0.77, 0.42, 0.78}}, {{0.37, 0.61, 0.99}, {0.56, 0.32, 0.95}}};
  static const double s_aBottom[2][2][3] = {{{0.44, 0.51, 0.67}, {0.63, 0.25, 0.64}},
                                            {{0.11, 0.37, 0.80}, {0.32, 0.13, 0.80}}};
  static const double s_aLine[2][3] = {{0.44, 0.51, 0.67}, {0.10, 0.38, 0.80}};
  const int i = bActive ? 1 : 0, j = bViolet ? 1 : 0;
  if (pTop) std::copy(s_aTop[i][j], s_aTop[i][j] + 3, pTop);
  if (pBottom) std::copy(s_aBottom[i][j], s_aBottom[i][j] + 3, pBottom);
  if (pLine) std::copy(s_aLine[i], s_aLine[i] + 3, pLine);
}

// Rows of the listed item types get a skin plate and return early; the others get a gradient bar
// with a border. fAlpha acts on the plate alone, where it feeds the nine-slice scale rather than
// an opacity.
void QvUniDrawer::DrawBlueSelectBar_GL(int eFloatingBox, float x1, float y1, float x2, float y2, float fAlpha,
                                       int eItemType, bool, bool bDimmed) {
  const bool bFocused = eFloatingBox == Host()->Get_eActiveFloatingBox();
  // Chord, Drums, Change, Melody and InstrCell rows.
  if (eItemType == 75 || eItemType == 76 || eItemType == 83 || eItemType == 89 || eItemType == 90) {
    // Types 89 and 90 use half the plate scale: with fAlpha 1 they get 0.6, the other listed types
    // 1.2.
    const float k = (eItemType == 89 || eItemType == 90) ? 0.5f : 1.0f;
    Skin(bFocused ? QV_SUBTEX_PLATE_FOCUSED : QV_SUBTEX_PLATE_UNFOCUSED, 0, x1, y1, x2, y2, bDimmed ? 0 : 1,
         fAlpha * 1.2f * k);
    return;
  }
  // Dimming is an opacity here, while the plates above express it through drawing state 0.
  const float a = bDimmed ? 0.3f : 1.0f;
  double top[3], bottom[3], line[3];
  Get_cBlueSelect(bFocused, false, top, bottom, line);
  // Fill and border are both shifted by 2 towards lower y and must keep the same offset, or the
  // outline would no longer sit on the bar.
  SolidQuad(x1, y1 - 2, x2, y2 - 2, static_cast<float>(top[0]), static_cast<float>(top[1]),
            static_cast<float>(top[2]), a, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, static_cast<float>(bottom[0]),
            static_cast<float>(bottom[1]), static_cast<float>(bottom[2]), kPattern1);
  Border(x1, y1 - 2, x2, y2 - 2, static_cast<float>(line[0]), static_cast<float>(line[1]), static_cast<float>(line[2]),
         a, 1, QV_BORDERDRAWTYPE_SOLID, 0, 0, 0, kPattern1);
}

void QvUniDrawer::Draw_RoundedBox_FlatGrey(float x1, float y1, float x2, float y2) {
  // The shadow goes down first, one unit to the right and one towards lower y, so the box drawn
  // next covers all of it but a thin edge.
  Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, x1 + 1, y1 - 1, x2 + 1, y2 - 1, 0, 0.5f);
  Skin(QV_SUBTEX_ROUNDED_GREY, 0, x1, y1, x2, y2, 1, 0.5f);
}

void QvUniDrawer::Draw_RoundedBox_Focused(int eFloatingBox, float x1, float y1, float x2, float y2) {
  Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, x1 + 1, y1 - 1, x2 + 1, y2 - 1, 0, 0.5f);
  // Focus is decided at draw time by comparing with the host's active floating box, so the look
  // follows a focus change at the next draw without any state kept here.
  Skin(eFloatingBox == Host()->Get_eActiveFloatingBox() ? 115 : 116, 0, x1, y1, x2, y2, 1, 0.6f);
}

void QvUniDrawer::Draw_ShadedButton(const wchar_t* wszCaption, qvTextAlign eAlign, bool bActive, bool bFilled,
                                    bool bFramed, float x1, float y1, float x2, float y2, QvBBox* pBox, float fSize,
                                    bool bLightText) {
  const float frame[3] = {bActive ? 0.1f : 0.7f, bActive ? 0.38f : 0.7f, bActive ? 0.8f : 0.7f};
  const float fill1[3] = {bActive ? 0.37f : 0.98f, bActive ? 0.61f : 0.98f, bActive ? 0.99f : 0.98f};
  const float fill2[3] = {bActive ? 0.1f : 0.85f, bActive ? 0.38f : 0.85f, bActive ? 0.8f : 0.85f};
  if (bFilled) {
    // With a fill, the frame is a larger quad painted underneath, of which one unit shows on each
    // side. Drawn after the fill it would hide it. The unfilled frame below is a line on the
    // rectangle itself.
    if (bFramed) FlatQuad_GL_2D(frame[0], frame[1], frame[2], 1, x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    // The gradient runs across the shorter side: vertically for wide and square buttons,
    // horizontally for tall ones.
    SolidQuad(x1, y1, x2, y2, fill1[0], fill1[1], fill1[2], 1,
              (x2 - x1) >= (y2 - y1) ? QV_BACKDRAWTYPE_GRADIENT_VERTICAL : QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL,
              fill2[0], fill2[1], fill2[2], kPattern1);
  } else if (bFramed) {
    LineLoop_GL(x1, y1, x2, y2, frame[0], frame[1], frame[2], 1, 1);
  }
  if (wszCaption) {
    const std::wstring wsz(wszCaption);
    const float W = Host()->Get_fStringWidth(wsz, fSize);
    const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
    // Any other alignment starts flush at x1. For a button from 0 to 100 and a caption 40 wide,
    // left starts at 4, centred at 30 and right at 56.
    float x = x1;
    if (eAlign == QV_TEXTALIGN_LEFT) x = x1 + 4;
    if (eAlign == QV_TEXTALIGN_CENTERED) x = cx - W / 2;
    if (eAlign == QV_TEXTALIGN_RIGHT) x = x2 - W - 4;
    const double white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
    Host()->DrawText_GL(wsz, x, cy - 4, (bActive || bLightText) ? white : black, 1.0f, fSize);
  }
  // The recorded box is the plain rectangle, without the extra unit a filled frame adds around it.
  SaveScreenBBox(x1, y1, x2, y2, pBox, nullptr);
}

// The caption decides what is drawn: without one, the icon and its tooltip; with one, just the
// text, so the texture, frame, tooltip and scale arguments then have no effect.
void QvUniDrawer::Draw_ShadedIconButton(const wchar_t* wszCaption, int eSubTexture, int iFrame, int eToolTip,
                                        float x1, float y1, float x2, float y2, int, int eTexState, float fScale,
                                        QvBBox* pBox) {
  // Recorded before the branches, since the icon path returns early and both kinds of button need
  // their box.
  SaveScreenBBox(x1, y1, x2, y2, pBox, nullptr);
  const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2, w = x2 - x1, h = y2 - y1;
  if (!wszCaption) {
    // The icon is scaled about the centre and then inset by 2 on each side. A width of 24 gives an
    // icon 20 wide at scale 1 and 8 wide at scale 0.5; the tooltip area stays the full rectangle.
    Skin(eSubTexture, iFrame, cx - w / 2 * fScale + 2, cy - h / 2 * fScale + 2, cx + w / 2 * fScale - 2,
         cy + h / 2 * fScale - 2, eTexState);
    Tooltip(eToolTip, x1, y1, x2, y2);
    return;
  }
  const std::wstring wsz(wszCaption);
  const float W = Host()->Get_fStringWidth(wsz, 11);
  const double grey[3] = {0.9, 0.9, 0.9};
  Host()->DrawText_GL(wsz, cx - W / 2, cy - 4, grey, 1.0f, 11);
}

void QvUniDrawer::Draw_Black_NSToolbarItem(bool bPressed, float x1, float y1, float x2, float y2) {
  const float f = bPressed ? 0.2f : 0.54f;
  // Pressing lowers red and green while blue stays at 0.54, so a pressed item turns from neutral
  // grey to dark blue.
  const float fill[3] = {f, f, 0.54f};
  Toolbar(x1, y1, x2, y2, fill, 0.332f, 0.476f);
}

void QvUniDrawer::Draw_NSToolbarItem(const wchar_t* wszCaption, int eSubTexture, int iFrame, bool bBackground,
                                     bool bPressed, float x1, float y1, float x2, float y2, bool bEnabled,
                                     int eTexState) {
  if (bBackground) {
    const float g = bPressed ? 0.54f : 0.753f;
    const float fill[3] = {g, g, g};
    Toolbar(x1, y1, x2, y2, fill, bPressed ? 0.332f : 0.621f, bPressed ? 0.476f : 0.718f);
  }
  // No caption means no icon either: such a call draws the background at most.
  if (!wszCaption) return;
  // The icon fills the space above y1 + 18 and the caption the band from y1 + 8 to y1 + 18, so an
  // item must be taller than 18. Disabling forces state 0 here and fades the caption to 0.3.
  Skin(eSubTexture, iFrame, x1, y1 + 18, x2, y2, bEnabled ? eTexState : 0);
  Draw_TextRect(wszCaption, QV_TEXTALIGN_CENTERED, x1, y1 + 8, x2, y1 + 18, 0.9f, 0.9f, 0.9f, bEnabled ? 1.0f : 0.3f,
                nullptr, 11);
}

void QvUniDrawer::Draw_GL_CornerResizeBtn(float, float y1, float x2, float) {
  // Light, dark, middle and none over and over: lines 4 and 8 are gaps.
  static const float s_afColor[4][4] = {
      {0.92f, 0.92f, 0.92f, 0.33f}, {0.54f, 0.54f, 0.54f, 0.33f}, {0.85f, 0.85f, 0.85f, 0.33f}, {0, 0, 0, 0}};
  // The eleven lines (which share no pixel) in one draw, a colour a corner; the last line's colour is
  // left current, as drawing them one by one left it.
  float afPts[11 * 4], afColors[11 * 8];
  for (int i = 1; i <= 11; ++i) {
    const float* c = s_afColor[(i - 1) % 4];
    float* p = afPts + 4 * (i - 1);
    // Line i joins the bottom edge i units left of the corner to the right edge i units up, so the
    // lines are parallel diagonals that grow away from the corner.
    p[0] = x2 - static_cast<float>(i), p[1] = y1, p[2] = x2, p[3] = y1 + static_cast<float>(i);
    // Every line stores its colour twice, once per end point, which is why the colour array holds
    // eight floats a line.
    std::copy(c, c + 4, afColors + 8 * (i - 1));
    std::copy(c, c + 4, afColors + 8 * (i - 1) + 4);
  }
  if (QvGeoGL::m_bBatchDraws) {
    // The eleventh line has index 10, and 10 % 4 = 2 makes its colour the middle grey.
    const float* cLast = afColors + 8 * 10;
    QvGeoGL::Lines_GL(cLast[0], cLast[1], cLast[2], cLast[3], QV_LINE_SEGMENTS, QV_DIMENSION_2D, 22, afPts, afColors, 1);
    return;
  }
  for (int i = 0; i < 11; ++i) {
    const float *c = afColors + 8 * i, *p = afPts + 4 * i;
    QvGeoGL::Line_GL_2D(c[0], c[1], c[2], c[3], p[0], p[1], p[2], p[3], 1);
  }
}

// Kinds 0 to 2, 19 and 20 are built from quads, lines or a triangle, the rest up to 26 from skin
// frames. A kind outside 0..26 draws no icon but still has its box recorded. pBox must point to a
// QvBBox.
void QvUniDrawer::Draw_eCaptionBtnIcon(int eKind, float fAlpha, bool bHighlighted, float x1, float y1, float x2,
                                       float y2, void* pBox) {
  glColor4f(0.5f, 0.5f, 0.5f, fAlpha);
  const float P[3] = {bHighlighted ? 0.23f : 0.9f, bHighlighted ? 0.5f : 0.9f, bHighlighted ? 0.87f : 0.9f};
  // V is half the side of the largest centred square that leaves a margin of 2: a 16 by 16 button
  // gives V = 6.
  const float w = x2 - x1, h = y2 - y1, cx = x1 + w / 2, cy = y1 + h / 2, V = (std::min(w, h) - 4) / 2;
  // Indexed directly by kind, so the first four entries merely fill places. The highlighted frame
  // directly follows the plain one: kind 5 uses 46 and 47.
  static const int s_anBase[16] = {0, 0, 0, 0, 24, 46, 50, 48, 28, 30, 32, 34, 36, 38, 40, 42};
  if (eKind == 0) {
    // Four tiles, one per quadrant, each stopping one unit short of the centre lines so that a
    // cross two units wide stays open between them.
    for (const float fy : {0.0f, 1.0f})
      for (const float fx : {0.0f, 1.0f})
        SolidQuad(fx ? cx + 1 : cx - V, fy ? cy + 1 : cy - V, fx ? cx + V : cx - 1, fy ? cy + V : cy - 1, P[0], P[1],
                  P[2], fAlpha, QV_BACKDRAWTYPE_FLAT, 0, 0, 0, kPattern1);
  } else if (eKind == 1) {
    for (const float y : {y1 + 4, cy, y2 - 4}) QvGeoGL::Line_GL_2D(P[0], P[1], P[2], fAlpha, x1 + 1, y, x2 - 1, y, 2);
    // Puts the width back to 1 after the lines of width 2, for later drawing that relies on the
    // current width.
    glLineWidth(1);
  } else if (eKind == 2) {
    FlatQuad_GL_2D(P[0], P[1], P[2], fAlpha, x1 + 2, cy + 1, x2 - 2, y2 - 2);
    FlatQuad_GL_2D(P[0], P[1], P[2], fAlpha, x1 + 2, y1 + 3, x2 - 2, cy);
  } else if (eKind >= 3 && eKind <= 15) {
    const int f = eKind == 3 ? 0 : s_anBase[eKind] + (bHighlighted ? 1 : 0);
    // The opacity is reduced to a choice of state: exactly 1 draws state 1, anything less draws
    // state 0.
    Skin(QV_SUBTEX_ROUND_ICONS, f, x1 - 1, y1 - 1, x2 + 1, y2 + 1, fAlpha == 1.0f ? 1 : 0);
  } else if (eKind >= 16 && eKind <= 18) {
    static const int s_an[3][2] = {{91, 93}, {92, 94}, {87, 107}};
    Skin(QV_SUBTEX_MISC_ICONS, s_an[eKind - 16][bHighlighted ? 1 : 0], x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  } else if (eKind == 19) {
    // Two bars split at 0.4 V above the centre with a gap of two units. With V = 10 they span
    // -10..3 and 5..10 around cy. Highlight and fAlpha do not affect them.
    FlatQuad_GL_2D(0.5f, 0.5f, 0.5f, 1, cx - V / 2, cy - V, cx + V / 2, cy + 0.4f * V - 1);
    FlatQuad_GL_2D(0.5f, 0.5f, 0.5f, 1, cx - V / 2, cy + 0.4f * V + 1, cx + V / 2, cy + V);
  } else if (eKind == 20) {
    const float s = std::min(w - 8, h - 8);
    FlatTriangle_GL_2D_FREE(0.5f, 0.5f, 0.5f, 1, cx, cy - s / 2, cx - s / 2, cy + s / 2, cx + s / 2, cy + s / 2);
  } else if (eKind == 21 || eKind == 22) {
    Skin(QV_SUBTEX_MISC_ICONS, eKind == 21 ? 8 : 7, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  } else if (eKind >= 23 && eKind <= 26) {
    // Kinds 23 to 26 map to frames 18 to 21, and the tooltip table below runs in the same order,
    // so the two must be changed together.
    Skin(QV_SUBTEX_MISC_ICONS, 18 + (eKind - 23), x1 - 2, y1 - 2, x2 + 2, y2 + 2);
    static const qvToolTip s_aeInstrumentTips[] = {QV_TOOLTIP_INSTRUMENT_KEYBOARD, QV_TOOLTIP_INSTRUMENT_GUITAR,
                                                   QV_TOOLTIP_INSTRUMENT_BASS, QV_TOOLTIP_INSTRUMENT_DRUMS};
    Tooltip(s_aeInstrumentTips[eKind - 23], x1, y1, x2, y2);
  }
  SaveScreenBBox(x1, y1, x2, y2, static_cast<QvBBox*>(pBox), nullptr);
}

// The flat style is an outline with a square mark and ignores bActive. The other style stacks a
// plate, a gradient inset by 1 that leaves a rim, and the mark inset by 3, so the drawing order
// matters.
void QvUniDrawer::Draw_CheckBox_GL(bool bChecked, float x1, float y1, float x2, float y2, bool bActive, bool bFlat) {
  if (bFlat) {
    LineLoop_GL(x1, y1, x2, y2, 0.9f, 0.9f, 0.9f, 1, 1);
    if (bChecked) SolidQuad(x1 + 3, y1 + 3, x2 - 3, y2 - 3, 0.9f, 0.9f, 0.9f, 1, QV_BACKDRAWTYPE_FLAT, 0, 0, 0, kPattern1);
    return;
  }
  SolidQuad(x1, y1, x2, y2, 0.34f, 0.34f, 0.34f, 1, QV_BACKDRAWTYPE_FLAT, 0, 0, 0, kPattern1);
  SolidQuad(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 0.23f, 0.23f, 0.23f, 1, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.05f, 0.05f,
            0.05f, kPattern1);
  if (bChecked)
    SolidQuad(x1 + 3, y1 + 3, x2 - 3, y2 - 3, bActive ? 0.37f : 0.62f, bActive ? 0.61f : 0.68f,
              bActive ? 0.99f : 0.80f, 1, QV_BACKDRAWTYPE_FLAT, 0, 0, 0, kPattern1);
}

void QvUniDrawer::Draw_DotPopup_GL(bool bFirstLook, int eToolTip, qvDirection eDirection, float x1, float y1,
                                   float x2, float y2, bool bState) {
  const bool bSide = eDirection == QV_DIRECTION_LEFT || eDirection == QV_DIRECTION_RIGHT;
  // The dot is at most 16 wide and shrinks to fit the side that runs across its direction: the
  // height for left and right, the width otherwise.
  const float s = std::min(16.0f, bSide ? y2 - y1 : x2 - x1);
  // Starts centred both ways; the branches then move one coordinate to 4 units from the chosen
  // edge. In a box of 100 by 20 pointing right, the dot covers x 80..96 and y 2..18.
  float x = x1 + (x2 - x1 - s) / 2, y = y1 + (y2 - y1 - s) / 2;
  if (eDirection == QV_DIRECTION_UP)
    y = y2 - 4 - s;
  else if (eDirection == QV_DIRECTION_DOWN)
    y = y1 + 4;
  else if (eDirection == QV_DIRECTION_LEFT)
    x = x1 + 4;
  else
    x = x2 - 4 - s;
  Skin(bFirstLook ? QV_SUBTEX_POPUP_DOT : QV_SUBTEX_POPUP_DOT_ALT, bFirstLook ? 107 : 111, x, y, x + s, y + s,
       bState ? 1 : 0);
  // The tooltip area is the dot alone, not the whole box, and is set whatever bState is.
  Tooltip(eToolTip, x, y, x + s, y + s);
}

// fLeft, fBottom, fRight and fTop are distances inward from the matching sides, used just for the
// dashed inner frame when bInner is set.
void QvUniDrawer::Draw_GL_SelectionWires(bool bHandles, float x1, float y1, float x2, float y2, bool bInner,
                                         float fLeft, float fBottom, float fRight, float fTop) {
  LineLoop_GL(x1, y1, x2, y2, 1, 1, 0, 1, 1);
  if (bInner) {
    glEnable(GL_LINE_STIPPLE);
    // The pattern alternates four pixels off and four on. Stippling is global GL state, so it is
    // switched off again after the inner frame, or later lines would be dashed too.
    glLineStipple(1, 0xF0F0);
    LineLoop_GL(x1 + fLeft, y1 + fBottom, x2 - fRight, y2 - fTop, 1, 1, 0, 1, 1);
    glDisable(GL_LINE_STIPPLE);
  }
  if (!bHandles) return;
  const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
  // The four corners, then the middles of the four sides.
  const float at[8][2] = {{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}, {x1, cy}, {x2, cy}, {cx, y1}, {cx, y2}};
  for (const auto& p : at) {
    // A black square of 7 under a white one of 5 leaves a rim of one unit, so handles stay visible
    // on light and dark content. Being centred on the outline, they reach 3.5 units outside it.
    SolidQuad(p[0] - 3.5f, p[1] - 3.5f, p[0] + 3.5f, p[1] + 3.5f, 0, 0, 0, 1, QV_BACKDRAWTYPE_FLAT, 0, 0, 0, kPattern1);
    SolidQuad(p[0] - 2.5f, p[1] - 2.5f, p[0] + 2.5f, p[1] + 2.5f, 1, 1, 1, 1, QV_BACKDRAWTYPE_FLAT, 0, 0, 0, kPattern1);
  }
}

// ---- Connector cables ----

QvSegment QvUniDrawer::s_segment;

namespace {

// Writes into the one shared s_segment, so whoever builds a cable must draw or test it before the
// next build replaces it. A shadow keeps the same ends and moves just the inner points.
void BuildCable(const QvVector4f& vFrom, const QvVector4f& vTo, float fScale, bool bShadow) {
  const double s = fScale, fx = vFrom.m_fX, fy = vFrom.m_fY, tx = vTo.m_fX, ty = vTo.m_fY;
  // Both inner points take the lower of the two end heights: ends at 100 and 40 give 40. Level
  // ends would make a straight line, so there the points drop by 20 times the scale.
  const double e = fy == ty ? fy - 20 * s : std::min(fy, ty);
  const double b = fx == tx ? 20 * s : 0.0, g = bShadow ? 20 * s : 0.0;
  QvSegment& k = QvUniDrawer::s_segment;
  k.Set(0, fx, fy);
  k.Set(3, tx, ty);
  if (fx != tx) {
    k.Set(1, fx + g, e - g);
    k.Set(2, tx + g, e - g);
  } else {
    // Ends on one vertical would also give a straight line, so the inner points sit about a third
    // and two thirds of the way along, pushed 20 times the scale towards lower x.
    k.Set(1, fx + g - b, fy + 0.33 * (ty - fy) - g);
    k.Set(2, tx + g - b, fy + 0.66 * (ty - fy) - g);
  }
}

}  // namespace

void QvUniDrawer::DrawConnectorCable(const QvVector4f& vFrom, const QvVector4f& vTo, int eSysColor8, bool bFirst,
                                     bool bOpaque, float fScale, bool bShadow, bool bSecond) {
  BuildCable(vFrom, vTo, fScale, bShadow);
  double rgb[3] = {0.1, 0.1, 0.1};
  // A shadow keeps the near-black set above instead of the cable's system colour.
  if (!bShadow) QvSYSCOLOR8::Get_fSysColor8(static_cast<qvSysColor8>(eSysColor8), rgb);
  const double grey[3] = {0.9, 0.9, 0.9};
  // Truncated, then held to at least 1: a scale of 1.5 gives 12, and 0.1 would give 0 without the
  // limit.
  const int n = std::max(1, static_cast<int>(8 * fScale));
  s_segment.Draw_GL(n, rgb, grey, (bShadow || !bOpaque) ? 0.15 : 1.0, true, bFirst, !bShadow, bSecond, false);
}

bool QvUniDrawer::HitTest_ConnectorCable(float x, float y, const QvVector4f& vFrom, const QvVector4f& vTo,
                                         float fScale, float* pfDistance) {
  // Rebuilds the curve without the shadow offset, so the test needs the same ends and scale the
  // cable was drawn with. It also overwrites whatever s_segment held.
  BuildCable(vFrom, vTo, fScale, false);
  return s_segment.Get_bHitTest(x, y, 40, 10, pfDistance);
}

// ---- Keyboard octave hit quads ----

const int QvUniDrawer::s_zibboxes[12][2][4] = {
    {{36, 0, 1, 13}, {28, 36, 14, 29}},  {{13, 1, 2, 15}, {-1, -1, -1, -1}}, {{15, 2, 3, 16}, {29, 14, 17, 30}},
    {{16, 3, 4, 18}, {-1, -1, -1, -1}},  {{18, 4, 5, 37}, {30, 17, 37, 31}}, {{37, 5, 6, 19}, {31, 37, 20, 32}},
    {{19, 6, 7, 21}, {-1, -1, -1, -1}},  {{21, 7, 8, 22}, {32, 20, 23, 33}}, {{22, 8, 9, 24}, {-1, -1, -1, -1}},
    {{24, 9, 10, 25}, {33, 23, 26, 34}}, {{25, 10, 11, 27}, {-1, -1, -1, -1}}, {{27, 11, 12, 38}, {34, 26, 38, 35}}};

// A key is covered by one or two rectangles whose corners are indices into s_ft, fractions of the
// octave's width and height. The first rectangle containing the point wins; on a miss *peKey is
// left alone.
bool QvUniDrawer::OnHitBBox_KeyboardOctave(float x, float y, float x1, float y1, float x2, float y2, int* peKey) {
  const float w = x2 - x1, h = y2 - y1;
  for (int k = 0; k < 12; ++k)
    for (int q = 0; q < 2; ++q) {
      const int* p = s_zibboxes[k][q];
      // -1 marks a key without a second rectangle and must be skipped before it is used as an
      // index.
      if (p[0] < 0) continue;
      // Left and bottom from the first point, top from the second, right from the third.
      const float l = x1 + s_ft[p[0]][0] * w, b = y1 + s_ft[p[0]][1] * h;
      const float t = y1 + s_ft[p[1]][1] * h, r = x1 + s_ft[p[2]][0] * w;
      // The comparisons are strict, so a point exactly on a rectangle's edge is outside it.
      if (l < x && x < r && b < y && y < t) {
        if (peKey) *peKey = k;
        return true;
      }
    }
  return false;
}
