// The widget box and its styles.
#include "glui/BGLUI_UIBOX.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "geometry/GSITEM.h"
#include "geometry/QvGLFont.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "images/QvUniDrawer.h"

// Grows integer rectangles and paints them with OpenGL. Drawing turns the signed style into three
// indices into the caller's colours, stops with a warning at a style no table names, and shifts
// the corners by the offset. The shape then comes from the style's absolute value, so a pressed
// style keeps the shape of its positive twin and can differ only in colour. Styles without a shape
// of their own here go to the theme shades of QvItem::m_systemInfo.
void QvUIBox::extend(const QvUIBox& other) {
  if (other.Get_bEmpty()) return;
  x1 = std::min(x1, other.x1);
  y1 = std::min(y1, other.y1);
  x2 = std::max(x2, other.x2);
  y2 = std::max(y2, other.y2);
}

namespace {

// The colour indices (shadow, frame, face) of a signed style; false for a style no table names.
bool StyleColours(int s, int* pA, int* pB, int* pC) {
  auto set = [&](int a, int b, int c) {
    *pA = a;
    *pB = b;
    *pC = c;
    return true;
  };
  // Style 4 gives (1, 2, 0), a face in colour 0 over a shadow in colour 1; its pressed form -4
  // gives (1, 2, 2), so the face changes to colour 2.
  if ((s >= 1 && s <= 6) || s == 8 || s == 9 || s == -7) return set(1, 2, 0);
  if (s == 7) return set(4, 2, 0);
  if (s == -1 || s == -4) return set(1, 2, 2);
  if (s == -2 || s == -3 || s == -5 || s == -6 || s == -8 || s == -9 || s == -10 || s == -11 || s == -22)
    return set(2, 1, 0);
  // These two take their colours from the theme; the zeros only mark the style as known, so that
  // draw goes on to ThemeBox.
  if (s == 10 || s == 11) return set(0, 0, 0);
  return false;
}

void Fill(const float* c, float x1, float y1, float x2, float y2) {
  glColor4fv(c);
  glRectf(x1, y1, x2, y2);
}

// Styles 10, 11 and -22 (and -10, in the second colour): a face in the UI shades of the program's
// theme, and its border, light when the box is selected.
void ThemeBox(int iStyle, const float (*pColours)[4], bool bSelected, float X1, float Y1, float X2, float Y2) {
  const QvSystemInfo& info = QvItem::m_systemInfo;
  int eShade = 2;
  if (iStyle == -11) eShade = 3;
  if (iStyle == -22) eShade = 1;
  float r = info.Get_fGLUIColor_R(eShade), g = info.Get_fGLUIColor_G(eShade), bl = info.Get_fGLUIColor_B(eShade);
  if (iStyle == -10) {
    r = pColours[1][0];
    g = pColours[1][1];
    bl = pColours[1][2];
  }
  QvUniDrawer::SolidQuad(X1, Y1, X2, Y2, r, g, bl, QvUIObject::m_fAlpha, QV_BACKDRAWTYPE_FLAT, 0, 0, 0,
                         QV_STIPPLEPATTERN_NONE);
  const int eBorder = bSelected ? 0 : 4;
  QvUniDrawer::Border(X1, Y1, X2, Y2, info.Get_fGLUIColor_R(eBorder), info.Get_fGLUIColor_G(eBorder),
                      info.Get_fGLUIColor_B(eBorder), 1.0f, 1.0f, QV_BORDERDRAWTYPE_SOLID, 0, 0, 0,
                      QV_STIPPLEPATTERN_NONE);
}

}  // namespace

void QvUIBox::draw(int dx, int dy, int iStyle, const float (*pColours)[4], int bDefault, int nBorder,
                   bool bSelected) const {
  if (iStyle == 0) return;
  int a = 0, b = 0, c = 0;
  if (!StyleColours(iStyle, &a, &b, &c)) {
    ulSetError(UL_WARNING, "GLUI: Unrecognised 'style' %d", iStyle);
    return;
  }
  const float X1 = static_cast<float>(x1 + dx), Y1 = static_cast<float>(y1 + dy);
  const float X2 = static_cast<float>(x2 + dx), Y2 = static_cast<float>(y2 + dy);
  const float t = static_cast<float>(nBorder);
  switch (std::abs(iStyle)) {
    case 1:
      Fill(pColours[c], X1, Y1, X2, Y2);
      break;
    case 2:
    case 6:
      Fill(pColours[c], X1 + t, Y1 + t, X2 - t, Y2 - t);
      break;
    case 3:
      Fill(pColours[b], X1, Y1, X2, Y2);
      Fill(pColours[c], X1 + t, Y1 + t, X2 - t, Y2 - t);
      break;
    case 4:
      // The shadow is painted first because the face covers the part they share; with a border of
      // 3 it shows 3 to the right and 3 below.
      Fill(pColours[a], X1 + t, Y1 - t, X2 + t, Y2 - t);
      Fill(pColours[c], X1, Y1, X2, Y2);
      break;
    case 5:
      Fill(pColours[b], X1, Y1, X2, Y1 + t);
      Fill(pColours[c], X1, Y1 + t, X2, Y2);
      break;
    case 7:
      break;
    case 8:
    case 9:
      glShadeModel(GL_SMOOTH);
      glShadeModel(GL_FLAT);
      break;
    default:
      ThemeBox(iStyle, pColours, bSelected, X1, Y1, X2, Y2);
      break;
  }
  // Style 0 and unknown styles have returned by now and get no mark. The pattern at factor 1
  // alternates four pixels off and four on.
  if (bDefault) {
    glLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    QvUniDrawer::LineLoop_GL(X1 + 8, Y1 + 8, X2 - 8, Y2 - 8, 1, 0, 1, 1, 1);
    glDisable(GL_LINE_STIPPLE);
  }
}
