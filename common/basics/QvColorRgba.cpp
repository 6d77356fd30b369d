// The basic palette's components, one table read by every palette operation, hex colour texts and
// the conversions between the 8-bit colour records.
#include "basics/QvColorRgba.h"

#include "basics/QvSystemLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Its members keep the class's default initialisers, so it is opaque black (0, 0, 0, 1) and equals
// a real black by value; only its address tells the two apart.
const QvColorRgba QvColorRgba::m_kColorNull;

namespace {

struct qvPaletteRgb {
  unsigned char r, g, b;
};

// Components 0..255 of the entries that have a colour of their own (White to Dark Gray).
// Dark Blue is the light blue (128, 128, 255) and Orange has green 148: documents rely on both.
constexpr qvPaletteRgb s_kPalette[] = {
    {255, 255, 255}, {192, 192, 192}, {255, 0, 0},   {255, 255, 0}, {255, 148, 0}, {0, 255, 0},
    {0, 255, 255},   {0, 0, 255},     {255, 0, 255}, {128, 0, 0},   {128, 128, 0}, {0, 128, 0},
    {0, 128, 128},   {128, 128, 255}, {128, 0, 128}, {128, 128, 128}};
constexpr unsigned s_nPalette = sizeof(s_kPalette) / sizeof(s_kPalette[0]);

qvPaletteRgb PaletteEntry(qvColorIndex k) {
  // The cast turns a negative index into a huge number, so the one comparison below catches both
  // ends. The table has 16 entries, so 16 (Black), 17, 18 and -1 all fall through to black.
  const unsigned i = static_cast<unsigned>(k);
  return i < s_nPalette ? s_kPalette[i] : qvPaletteRgb{0, 0, 0};
}

}  // namespace

void QvColorRgba::Index_To_NormalizedRgb(qvColorIndex k, double* rgb) {
  const qvPaletteRgb c = PaletteEntry(k);
  rgb[0] = c.r / 255.0;
  rgb[1] = c.g / 255.0;
  rgb[2] = c.b / 255.0;
}

double QvColorRgba::fR(qvColorIndex k) { return PaletteEntry(k).r / 255.0; }
double QvColorRgba::fG(qvColorIndex k) { return PaletteEntry(k).g / 255.0; }
double QvColorRgba::fB(qvColorIndex k) { return PaletteEntry(k).b / 255.0; }

void QvColorRgba::SetColor(qvColorIndex k, QvColorRgba* pColor) {
  double rgb[3];
  Index_To_NormalizedRgb(k, rgb);
  pColor->m_fR = rgb[0];
  pColor->m_fG = rgb[1];
  pColor->m_fB = rgb[2];
}

void QvColorRgba::Index_To_Rgb(qvColorIndex k, int* piR, int* piG, int* piB) {
  // Black itself passes and writes 0, 0, 0; 17, 18, negative and unknown indexes return here
  // without writing. A caller must therefore set its outputs beforehand, unlike with the other
  // palette functions, which give black for them.
  if (static_cast<unsigned>(k) > static_cast<unsigned>(QV_COLORINDEX_BLACK)) return;
  const qvPaletteRgb c = PaletteEntry(k);
  *piR = c.r;
  *piG = c.g;
  *piB = c.b;
}

std::uint32_t QvColorRgba::Index_To_Rgb(qvColorIndex k) {
  const qvPaletteRgb c = PaletteEntry(k);
  // Orange (255, 148, 0) packs to 0x0094FF: red 0xFF lowest, then green 0x94, then blue 0.
  return QvRgb::Rgb_To_Long(c.r, c.g, c.b);
}

// ---- Hex colour texts ----

std::uint32_t QvColorRgba::ConvertFromHex(const std::string& szText) {
  std::uint32_t uValue = 0;
  const size_t n = szText.size();
  for (size_t k = 0; k < n; ++k) {
    // Reading from the end makes k the digit's place. For "1F", F gives 15 at k = 0 and 1 gives 1
    // << 4 = 16, together 31; an empty text gives 0.
    const char c = szText[n - 1 - k];
    std::uint32_t uDigit = 0;
    if (c >= '0' && c <= '9')
      uDigit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      uDigit = static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      uDigit = static_cast<std::uint32_t>(c - 'a' + 10);
    else
      QvSystemLog::Warning(std::wstring(L"Error, invalid charactare '") + static_cast<wchar_t>(static_cast<unsigned char>(c)) +
                           L"' in hex number");
    // Digits beyond a 32-bit word cannot count; shifting them would be undefined.
    if (k < 8) uValue |= uDigit << (4 * k);
  }
  return uValue;
}

void QvColorRgba::HexToDec(qvColorPrefix ePrefix, const std::string& szText) {
  std::string aszPairs[3];
  if (ePrefix >= QV_COLORPREFIX_NONE && ePrefix <= QV_COLORPREFIX_TWO) {
    // The prefix kind is also the number of characters to skip.
    const size_t nStart = static_cast<size_t>(ePrefix);
    for (size_t i = 0; i < 3; ++i) {
      const size_t nAt = nStart + 2 * i;
      // substr throws for a start beyond the text, hence the test. A single leftover character is
      // read as one digit: "#FF8" with a one-character prefix gives "FF", "8" and "", so 255, 8
      // and 0.
      if (nAt < szText.size()) aszPairs[i] = szText.substr(nAt, 2);
    }
  }
  m_fR = ConvertFromHex(aszPairs[0]) / 255.0;
  m_fG = ConvertFromHex(aszPairs[1]) / 255.0;
  m_fB = ConvertFromHex(aszPairs[2]) / 255.0;
}

std::wstring QvColorRgba::Get_wszColor() const {
  wchar_t buf[128];
  // The decimal separator follows the C locale in force, so the text can differ between locales.
  std::swprintf(buf, 128, L"%3.3f, %3.3f, %3.3f, %3.3f", m_fR, m_fG, m_fB, m_fA);
  return buf;
}

// ---- RGB records and the packed word ----

std::uint32_t QvRgb::Rgb_To_Long(int r, int g, int b) {
  // The masks keep a component out of its neighbours' bits. Values outside 0..255 wrap and are not
  // clamped: 256 packs as 0 and -1 as 255.
  return (static_cast<std::uint32_t>(r) & 0xFFu) | ((static_cast<std::uint32_t>(g) & 0xFFu) << 8) |
         ((static_cast<std::uint32_t>(b) & 0xFFu) << 16);
}

void QvRgb::Reverse(std::uint32_t* puPacked) {
  const std::uint32_t u = *puPacked;
  *puPacked = ((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu);
}

unsigned char QvRgb::ClampByte(double c) {
  // The limits are applied before the cast, because converting a double outside the byte's range
  // is undefined. Truncation makes 0.5 (127.5) become 127.
  const double v = std::min(255.0, c * 255.0);
  return v < 0.0 || std::isnan(v) ? 0 : static_cast<unsigned char>(v);
}

std::uint32_t QvRgb::Array_To_Long(const double* rgb) {
  return Rgb_To_Long(ClampByte(rgb[0]), ClampByte(rgb[1]), ClampByte(rgb[2]));
}

void QvRgb::Long_To_Array(std::uint32_t uPacked, double* rgb) { QvRgb(uPacked).Get(rgb); }

void QvRgb::Set(std::uint32_t uPacked) {
  // Bits 24-31 are dropped, so a word that carries something there does not come back unchanged
  // from the conversion to a word.
  m_ucR = static_cast<unsigned char>(uPacked & 0xFFu);
  m_ucG = static_cast<unsigned char>((uPacked >> 8) & 0xFFu);
  m_ucB = static_cast<unsigned char>((uPacked >> 16) & 0xFFu);
}

void QvRgb::Get(double* rgb) const {
  rgb[0] = m_ucR / 255.0;
  rgb[1] = m_ucG / 255.0;
  rgb[2] = m_ucB / 255.0;
}

unsigned char QvRgb::GetGrayLevel() const {
  // For white the terms are 76, 149 and 29. Rounding the sum instead would change the grey levels
  // this returns.
  return static_cast<unsigned char>(m_ucR * 299 / 1000 + m_ucG * 587 / 1000 + m_ucB * 114 / 1000);
}

int QvRgb::Get_fDistance(int r, int g, int b) const {
  const int dr = m_ucR - r, dg = m_ucG - g, db = m_ucB - b;
  // For components 0..255 the largest result is 3 × 255² = 195075. Compare it with a squared
  // threshold, not a plain distance.
  return dr * dr + dg * dg + db * db;
}

// ---- HSL ----

double QvRgb::Value(double m1, double m2, double fHue) {
  // One turn is added or taken once only, which is enough for a hue of 0..360 shifted by 120
  // either way.
  if (fHue > 360.0)
    fHue -= 360.0;
  else if (fHue < 0.0)
    fHue += 360.0;
  // The ramp rises from m1 to m2 over 0..60, holds m2 to 180, falls back by 240 and stays at m1.
  // With m1 = 0 and m2 = 1, hues 30 and 210 both give 0.5.
  if (fHue < 60.0) return m1 + (m2 - m1) * fHue / 60.0;
  if (fHue < 180.0) return m2;
  if (fHue < 240.0) return m1 + (m2 - m1) * (240.0 - fHue) / 60.0;
  return m1;
}

void QvRgb::Set(const QvHsl& hsl) {
  const double s = hsl.m_ucS / 240.0, l = hsl.m_ucL / 240.0, h = hsl.m_ucH;
  // m2 is the largest component and m1 below the smallest; their mean is l. Hue 0, saturation 240,
  // lightness 120 gives m2 = 1 and m1 = 0, and the ramp at 120, 0 and 240 yields 1, 0, 0: pure
  // red.
  const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
  double r = l, g = l, b = l;
  // A grey keeps r = g = b = l, so its hue marker never reaches the ramp.
  if (s != 0.0) {
    const double m1 = 2.0 * l - m2;
    r = Value(m1, m2, h + 120.0);
    g = Value(m1, m2, h);
    b = Value(m1, m2, h - 120.0);
  }
  // Saturation and lightness bytes may exceed 240 and push a component past 1, so each is clamped
  // before the narrowing cast.
  m_ucR = static_cast<unsigned char>(std::clamp(r * 255.0, 0.0, 255.0));
  m_ucG = static_cast<unsigned char>(std::clamp(g * 255.0, 0.0, 255.0));
  m_ucB = static_cast<unsigned char>(std::clamp(b * 255.0, 0.0, 255.0));
}

QvHsl::QvHsl(const QvRgb& rgb) {
  const double r = rgb.m_ucR / 255.0, g = rgb.m_ucG / 255.0, b = rgb.m_ucB / 255.0;
  const double fMax = std::max({r, g, b}), fMin = std::min({r, g, b});
  const double l = (fMax + fMin) / 2.0;
  m_ucL = static_cast<unsigned char>(l * 240.0);
  // Returning here also keeps the divisions below from meeting a zero: d is 0 for every grey, and
  // so is one of the saturation divisors for black and for white.
  if (fMax == fMin) {
    m_ucS = 0;
    m_ucH = kAchromaticHue;
    return;
  }
  const double d = fMax - fMin;
  const double s = l <= 0.5 ? d / (fMax + fMin) : d / (2.0 - fMax - fMin);
  double h = 0.0;
  // The exact comparison holds because fMax is a copy of one of the three values. (255, 128, 0)
  // gives h = 0.502, that is 30.1 degrees, stored as 30, with saturation 240 and lightness 120.
  if (r == fMax)
    h = (g - b) / d;
  else if (g == fMax)
    h = 2.0 + (b - r) / d;
  else
    h = 4.0 + (r - g) / d;
  h *= 60.0;
  // Red largest with more blue than green gives a negative angle: (255, 0, 128) gives -30.1,
  // stored as 329.
  if (h < 0.0) h += 360.0;
  m_ucH = static_cast<std::uint16_t>(h);
  m_ucS = static_cast<unsigned char>(s * 240.0);
}

QvHsl::QvHsl(const QvCmy& cmy) : QvHsl(QvRgb(cmy)) {}
QvHsl::QvHsl(const QvCmyK& cmyk) : QvHsl(QvRgb(cmyk)) {}

// ---- CMY and CMYK ----

namespace {
unsigned char Inverted(unsigned char v) { return static_cast<unsigned char>(255 - v); }
unsigned char InkToLight(unsigned char ink, unsigned char k) {
  // The sum is taken as int, so it cannot wrap at 256: ink 200 with black 100 makes 300 and gives
  // no light.
  const int sum = ink + k;
  return sum < 256 ? static_cast<unsigned char>(255 - sum) : 0;
}
}  // namespace

QvRgb::QvRgb(const QvCmy& cmy) : m_ucR(Inverted(cmy.m_ucC)), m_ucG(Inverted(cmy.m_ucM)), m_ucB(Inverted(cmy.m_ucY)) {}

QvRgb::QvRgb(const QvCmyK& cmyk)
    : m_ucR(InkToLight(cmyk.m_ucC, cmyk.m_ucK)),
      m_ucG(InkToLight(cmyk.m_ucM, cmyk.m_ucK)),
      m_ucB(InkToLight(cmyk.m_ucY, cmyk.m_ucK)) {}

QvCmy::QvCmy(const QvRgb& rgb) : m_ucC(Inverted(rgb.m_ucR)), m_ucM(Inverted(rgb.m_ucG)), m_ucY(Inverted(rgb.m_ucB)) {}

// Capping at 255 matches InkToLight, so going through CMY gives the same RGB as converting CMYK
// directly.
QvCmy::QvCmy(const QvCmyK& cmyk)
    : m_ucC(static_cast<unsigned char>(std::min(255, cmyk.m_ucC + cmyk.m_ucK))),
      m_ucM(static_cast<unsigned char>(std::min(255, cmyk.m_ucM + cmyk.m_ucK))),
      m_ucY(static_cast<unsigned char>(std::min(255, cmyk.m_ucY + cmyk.m_ucK))) {}

QvCmyK::QvCmyK(const QvCmy& cmy) {
  // Black must be set first, as the lines below subtract it. Being the smallest ink, it leaves no
  // negative result and at least one ink at 0: (200, 150, 100) becomes (100, 50, 0) with black
  // 100.
  m_ucK = std::min({cmy.m_ucC, cmy.m_ucM, cmy.m_ucY});
  m_ucC = static_cast<unsigned char>(cmy.m_ucC - m_ucK);
  m_ucM = static_cast<unsigned char>(cmy.m_ucM - m_ucK);
  m_ucY = static_cast<unsigned char>(cmy.m_ucY - m_ucK);
}

QvCmyK::QvCmyK(const QvRgb& rgb) : QvCmyK(QvCmy(rgb)) {}
