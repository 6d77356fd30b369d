// The floating RGBA colour of items, materials and the user interface, and the basic palette of
// 19 entries with its components. Palette names belong to the geometry utilities.
#pragma once

// The basic palette; values are stored in documents, so new entries go at the end. The fixed
// underlying type keeps any index a valid value, so an unknown index read from a file is still a value (it reads as black).
enum qvColorIndex : int {
  QV_COLORINDEX_WHITE = 0,
  QV_COLORINDEX_GRAY = 1,
  QV_COLORINDEX_RED = 2,
  QV_COLORINDEX_YELLOW = 3,
  QV_COLORINDEX_ORANGE = 4,
  QV_COLORINDEX_GREEN = 5,
  QV_COLORINDEX_CYAN = 6,
  QV_COLORINDEX_BLUE = 7,
  QV_COLORINDEX_MAGENTA = 8,
  QV_COLORINDEX_DARK_RED = 9,
  QV_COLORINDEX_DARK_YELLOW = 10,
  QV_COLORINDEX_DARK_GREEN = 11,
  QV_COLORINDEX_DARK_CYAN = 12,
  QV_COLORINDEX_DARK_BLUE = 13,
  QV_COLORINDEX_DARK_MAGENTA = 14,
  QV_COLORINDEX_DARK_GRAY = 15,
  QV_COLORINDEX_BLACK = 16,
  QV_COLORINDEX_3D_FACE = 17,
  QV_COLORINDEX_3D_SHADOW = 18
};

// Red, green, blue and alpha, each nominally 0 to 1. A new colour is opaque black.
class QvColorRgba {
public:
  QvColorRgba() = default;
  QvColorRgba(double r, double g, double b, double a = 1.0) : m_fR(r), m_fG(g), m_fB(b), m_fA(a) {}

  // Red, green and blue of palette entry k, each 0..255 divided by 255, into rgb[0..2]; entries
  // without a colour of their own (Black, 3d Face, 3d Shadow) and unknown indexes give black.
  static void Index_To_NormalizedRgb(qvColorIndex k, double* rgb);
  static double fR(qvColorIndex k);
  static double fG(qvColorIndex k);
  static double fB(qvColorIndex k);

  // What colour getters hand out by reference when an item has no colour.
  static const QvColorRgba m_kColorNull;

  double m_fR = 0.0;
  double m_fG = 0.0;
  double m_fB = 0.0;
  double m_fA = 1.0;
};
