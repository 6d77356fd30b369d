// The camera presets' pictures (see QvFocusIcons.h). Sections: the shapes (keys, a guitar along an
// axis, a neck with its frets, an eye, a pointer), the keyboard's presets, the stringed presets.
#include "QvFocusIcons.h"

#include <cmath>

namespace QvFocusIcons {

namespace {

// ---- Shapes ----

bool Box(double x, double y, double x0, double y0, double x1, double y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A keyboard of seven white keys in the box: its rim, the lines between the white keys and the
// five black keys over the upper half.
bool Keys(double u, double v, double u0, double v0, double u1, double v1) {
  if (!Box(u, v, u0, v0, u1, v1)) return false;
  if (!Box(u, v, u0 + 0.8, v0 + 0.8, u1 - 0.8, v1 - 0.8)) return true;
  const double kw = (u1 - u0) / 7.0;
  for (int k = 1; k <= 6; ++k) {
    const double d = std::fabs(u - (u0 + k * kw));
    if (d <= 0.25) return true;
    if (k != 3 && d <= 0.3 * kw && v >= v0 + 0.45 * (v1 - v0)) return true;
  }
  return false;
}

// A triangle pointing up (bUp) or down, centred on cx, from y0 to y1.
bool Pointer(double x, double y, double cx, double y0, double y1, bool bUp) {
  if (y < y0 || y > y1) return false;
  const double t = bUp ? (y1 - y) / (y1 - y0) : (y - y0) / (y1 - y0);
  return std::fabs(x - cx) <= 1.6 * t;
}

// The guitar seen whole, its neck along the angle (degrees, 0 to the right) from the region's
// centre, its body behind: two bouts with a sound hole, the neck and the headstock.
bool Guitar(double x, double y, double fDegrees) {
  const double a = fDegrees * 3.14159265358979 / 180.0, dx = x - 7.0, dy = y - 7.0;
  const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
  const bool bBody = std::hypot(u + 3.3, v) <= 2.2 || std::hypot(u + 1.0, v) <= 1.6;
  if (bBody) return std::hypot(u + 2.1, v) > 0.6;
  return (u >= -0.2 && u <= 4.0 && std::fabs(v) <= 0.55) || (u > 4.0 && u <= 5.6 && std::fabs(v) <= 0.9);
}

// The body close, level: the bouts, the sound hole, the neck's start; centred on cy.
bool Body(double x, double y, double cy, double s) {
  const double dy = (y - cy) / s;
  if (std::hypot(x - 7.4, y - cy) <= 1.1 * s) return false;
  return std::hypot((x - 7.0) / s + 2.0, dy) <= 3.8 || std::hypot((x - 7.0) / s - 2.2, dy) <= 2.8 ||
         (x >= 7.0 + 4.5 * s && x <= 13.5 && std::fabs(dy) <= 0.6);
}

// The fret at f of 24 along the neck drawn from x 1 to 13.
double FretX(double f) { return 1.0 + 12.0 * f / 24.0; }

// The neck close, level between y0 and y1: its rim and every third fret, the nut thick; the frets
// from f0 to f1 filled when f1 > f0.
bool Neck(double x, double y, double y0, double y1, double f0, double f1) {
  if (!Box(x, y, 1.0, y0, 13.0, y1)) return false;
  if (!Box(x, y, 1.0, y0 + 0.9, 13.0, y1 - 0.9) || x <= 2.0) return true;
  if (f1 > f0 && x >= FretX(f0) && x <= FretX(f1)) return true;
  for (int f = 3; f < 24; f += 3)
    if (std::fabs(x - FretX(f)) <= 0.35) return true;
  return false;
}

// An eye: the preview's picture.
bool Eye(double x, double y) {
  const double dx = x - 7.0, dy = y - 7.0;
  auto Lens = [&](double a, double b) { return std::fabs(dx) <= a && std::fabs(dy) <= b * (1.0 - (dx / a) * (dx / a)); };
  return (Lens(6.0, 4.2) && !Lens(4.6, 2.8)) || std::hypot(dx, dy) <= 1.5;
}

// ---- The keyboard's presets: All Iso Left, All Iso Right, All Top Horizontal, Octave 1 to 7,
// All Top Horz High, Preview ----

bool KeyboardInk(int zi, double x, double y) {
  switch (zi) {
    case 0: return Keys(x - 0.7 * (y - 7.0), y, 2.0, 4.0, 12.0, 10.0);  // slanted, its left end near
    case 1: return Keys(x + 0.7 * (y - 7.0), y, 2.0, 4.0, 12.0, 10.0);
    case 2: return Keys(x, y, 1.0, 4.0, 13.0, 10.0);
    case 10: return Keys(x, y, 2.5, 2.5, 11.5, 6.5) || Pointer(x, y, 7.0, 8.0, 11.5, false);
    case 11: return Eye(x, y);
    default: break;
  }
  // Octave 1 to 7: the keyboard cut in its seven octaves, the one framed filled, pointed at.
  const int n = zi - 3;
  const double w = 12.0 / 7.0, xa = 1.0 + n * w;
  if (Pointer(x, y, xa + 0.5 * w, 1.0, 3.8, true)) return true;
  if (!Box(x, y, 1.0, 5.0, 13.0, 11.0)) return false;
  if (!Box(x, y, 1.7, 5.7, 12.3, 10.3) || (x >= xa && x <= xa + w)) return true;
  for (int k = 1; k < 7; ++k)
    if (std::fabs(x - (1.0 + k * w)) <= 0.25) return true;
  return false;
}

// ---- The stringed presets: All Iso Neck High, All Iso Body High, All Iso Neck Low, All Iso Body
// Low, All Horizontal, All Vertical, All Neck, All Body, Neck Frets 0 to 5, 5 to 9, 9 to 14, 12 to
// 17, 17 to 24, All Neck - High, All Body - High, Neck Frets AutoTrack, Preview ----

bool StringedInk(int zi, double x, double y) {
  static const double s_afFrets[5][2] = {{0, 5}, {5, 9}, {9, 14}, {12, 17}, {17, 24}};
  switch (zi) {
    case 0: return Guitar(x, y, 45.0);
    case 1: return Guitar(x, y, 225.0);
    case 2: return Guitar(x, y, 20.0);
    case 3: return Guitar(x, y, 200.0);
    case 4: return Guitar(x, y, 0.0);
    case 5: return Guitar(x, y, 90.0);
    case 6: return Neck(x, y, 4.5, 9.5, 0, 0);
    case 7: return Body(x, y, 7.0, 1.0);
    case 13: return Neck(x, y, 2.0, 6.0, 0, 0) || Pointer(x, y, 7.0, 8.0, 11.5, false);
    case 14: return Body(x, y, 4.6, 0.7) || Pointer(x, y, 7.0, 9.0, 12.0, false);
    case 15:
      return Neck(x, y, 6.0, 11.0, 10, 14) || Pointer(x, y, 4.0, 1.0, 4.5, true) ||
             Pointer(x, y, 10.0, 1.0, 4.5, true);
    case 16: return Eye(x, y);
    default: break;
  }
  if (zi < 8 || zi > 12) return false;
  const double f0 = s_afFrets[zi - 8][0], f1 = s_afFrets[zi - 8][1];
  return Neck(x, y, 6.0, 11.0, f0, f1) || Pointer(x, y, 0.5 * (FretX(f0) + FretX(f1)), 1.0, 4.5, true);
}

}  // namespace

bool Ink(int zi, double x, double y) {
  if (zi < 0 || zi >= kCount) return false;
  return zi < kKeyboardCount ? KeyboardInk(zi, x, y) : StringedInk(zi - kKeyboardCount, x, y);
}

}  // namespace QvFocusIcons
