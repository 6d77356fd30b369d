// The floating RGBA colour of items, materials and the user interface, the basic palette of 19
// entries with its components, and the 8-bit colour records (RGB, HSL, CMY, CMYK) with their
// conversions, the packed colour word and the grey level. Palette names belong to the geometry
// utilities.
#pragma once

#include <cstdint>
#include <string>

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

// How many characters come before the six hex digits of a colour text ("FF8000", "#FF8000",
// "0xFF8000"); the prefix characters are skipped unread.
enum qvColorPrefix : int { QV_COLORPREFIX_NONE = 0, QV_COLORPREFIX_ONE = 1, QV_COLORPREFIX_TWO = 2 };

// Red, green, blue and alpha, each nominally 0 to 1. A new colour is opaque black.
class QvColorRgba {
public:
  QvColorRgba() = default;
  QvColorRgba(double r, double g, double b, double a = 1.0) : m_fR(r), m_fG(g), m_fB(b), m_fA(a) {}

  // Red, green and blue of palette entry k, each 0..255 divided by 255, into rgb[0..2]; entries
  // without a colour of their own (Black, 3d Face, 3d Shadow) and unknown indexes give black.
  static void Index_To_NormalizedRgb(qvColorIndex k, double* rgb);
  static void SetColor(qvColorIndex k, double* rgb) { Index_To_NormalizedRgb(k, rgb); }
  // Red, green and blue of entry k into the colour; its alpha stays.
  static void SetColor(qvColorIndex k, QvColorRgba* pColor);
  // The components 0..255; for an index above Black the outputs are left as they were.
  static void Index_To_Rgb(qvColorIndex k, int* piR, int* piG, int* piB);
  // The packed colour word (red in the low byte); 0 for Black and above.
  static std::uint32_t Index_To_Rgb(qvColorIndex k);
  static double fR(qvColorIndex k);
  static double fG(qvColorIndex k);
  static double fB(qvColorIndex k);

  // Red, green and blue from six hex digits after the prefix, each pair / 255; alpha stays. A text
  // too short for a pair gives that pair (and the ones after it) the value 0; an unknown prefix kind
  // makes the colour black.
  void HexToDec(qvColorPrefix ePrefix, const std::string& szText);
  // The value of a text of hex digits, the last character the lowest digit. A character that is no
  // hex digit counts 0 in its place and is reported on the standard output.
  static std::uint32_t ConvertFromHex(const std::string& szText);
  // "r, g, b, a", each "%3.3f".
  std::wstring Get_wszColor() const;

  // What colour getters hand out by reference when an item has no colour.
  static const QvColorRgba m_kColorNull;

  double m_fR = 0.0;
  double m_fG = 0.0;
  double m_fB = 0.0;
  double m_fA = 1.0;
};

class QvHsl;
class QvCmy;
class QvCmyK;

// 8-bit red, green and blue. The packed colour word holds red in bits 0-7, green in 8-15, blue in
// 16-23 and nothing above.
class QvRgb {
public:
  QvRgb() = default;
  QvRgb(unsigned char r, unsigned char g, unsigned char b) : m_ucR(r), m_ucG(g), m_ucB(b) {}
  explicit QvRgb(std::uint32_t uPacked) { Set(uPacked); }
  explicit QvRgb(const QvHsl& hsl) { Set(hsl); }
  explicit QvRgb(const QvCmy& cmy);
  explicit QvRgb(const QvCmyK& cmyk);

  void Set(std::uint32_t uPacked);
  void Set(const QvHsl& hsl);
  QvRgb& operator=(std::uint32_t uPacked) {
    Set(uPacked);
    return *this;
  }
  operator std::uint32_t() const { return Rgb_To_Long(m_ucR, m_ucG, m_ucB); }  // NOLINT: the packed word

  // Each component / 255 into rgb[0..2].
  void Get(double* rgb) const;
  // Rec. 601 luma in integers, each weighted term truncated on its own: white gives 254.
  unsigned char GetGrayLevel() const;
  // The squared distance in 8-bit units (no root is taken).
  int Get_fDistance(const QvRgb& rgb) const { return Get_fDistance(rgb.m_ucR, rgb.m_ucG, rgb.m_ucB); }
  int Get_fDistance(int r, int g, int b) const;

  static std::uint32_t Rgb_To_Long(int r, int g, int b);
  // Swaps the red and blue bytes in place and clears the top byte.
  static void Reverse(std::uint32_t* puPacked);
  // Components 0..1, each clamped into 0..255 and truncated.
  static std::uint32_t Array_To_Long(const double* rgb);
  static void Long_To_Array(std::uint32_t uPacked, double* rgb);
  // From any vector with m_fX, m_fY, m_fZ in 0..1 (the maths layer's vectors) and back.
  template <class V>
  static QvRgb Vector_To_Rgb(const V& v) {
    return QvRgb(ClampByte(v.m_fX), ClampByte(v.m_fY), ClampByte(v.m_fZ));
  }
  template <class V>
  static V Rgb_To_Vector(const QvRgb& rgb) {
    return V(rgb.m_ucR / 255.0, rgb.m_ucG / 255.0, rgb.m_ucB / 255.0);
  }
  // The hue ramp of the HSL conversion, hue in degrees.
  static double Value(double m1, double m2, double fHue);
  // c × 255 clamped to 0..255, truncated toward zero.
  static unsigned char ClampByte(double c);

  unsigned char m_ucR = 0;
  unsigned char m_ucG = 0;
  unsigned char m_ucB = 0;
};

// Hue in whole degrees, saturation and lightness on a 0..240 scale. The hue field is wider than a
// byte so that every hue 0..359 survives; a grey carries the hue marker 231 (999 kept in a byte,
// as stored colours have it), which the reverse conversion ignores.
class QvHsl {
public:
  static constexpr std::uint16_t kAchromaticHue = 999 % 256;

  QvHsl() = default;
  QvHsl(std::uint16_t h, unsigned char s, unsigned char l) : m_ucH(h), m_ucS(s), m_ucL(l) {}
  explicit QvHsl(const QvRgb& rgb);
  explicit QvHsl(const QvCmy& cmy);
  explicit QvHsl(const QvCmyK& cmyk);
  unsigned char GetGrayLevel() const { return QvRgb(*this).GetGrayLevel(); }

  std::uint16_t m_ucH = 0;
  unsigned char m_ucS = 0;
  unsigned char m_ucL = 0;
};

// Cyan, magenta and yellow, 0..255: the inversion of RGB.
class QvCmy {
public:
  QvCmy() = default;
  QvCmy(unsigned char c, unsigned char m, unsigned char y) : m_ucC(c), m_ucM(m), m_ucY(y) {}
  explicit QvCmy(const QvRgb& rgb);
  explicit QvCmy(const QvHsl& hsl) : QvCmy(QvRgb(hsl)) {}
  explicit QvCmy(const QvCmyK& cmyk);
  unsigned char GetGrayLevel() const { return QvRgb(*this).GetGrayLevel(); }

  unsigned char m_ucC = 0;
  unsigned char m_ucM = 0;
  unsigned char m_ucY = 0;
};

// Cyan, magenta, yellow and black, 0..255, black taken out of the three others.
class QvCmyK {
public:
  QvCmyK() = default;
  QvCmyK(unsigned char c, unsigned char m, unsigned char y, unsigned char k) : m_ucC(c), m_ucM(m), m_ucY(y), m_ucK(k) {}
  explicit QvCmyK(const QvRgb& rgb);
  explicit QvCmyK(const QvHsl& hsl) : QvCmyK(QvRgb(hsl)) {}
  explicit QvCmyK(const QvCmy& cmy);
  unsigned char GetGrayLevel() const { return QvRgb(*this).GetGrayLevel(); }

  unsigned char m_ucC = 0;
  unsigned char m_ucM = 0;
  unsigned char m_ucY = 0;
  unsigned char m_ucK = 0;
};
