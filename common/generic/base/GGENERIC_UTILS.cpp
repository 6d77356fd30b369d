// The text forms of composite values in the native files: writers and readers of colours,
// vectors, matrices, number lists, arrays, faces and texture coordinates.
//
// Sections:
// ---- Number texts ----
// ---- Colours, vectors and matrices ----
// ---- Lists and arrays ----
// ---- Faces and texture coordinates ----
#include "generic/base/GGENERIC_UTILS.h"

#include "basics/QvColorRgba.h"
#include "basics/QvUtf8.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

// ---- Number texts -------------------------------------------------------------------------------

namespace {

std::wstring Widened(const char* first, const char* last) { return std::wstring(first, last); }
std::wstring Widened(std::wstring_view wsvText) { return std::wstring(wsvText); }
// A token of a file's UTF-8 text that is more than plain digits, decoded for the wide readers.
std::wstring Widened(std::string_view svUtf8) { return QvUtf8::Decode(std::string(svUtf8)); }

// Three decimals, in the classic notation whatever the locale ("%3.3f").
std::wstring Fixed3(double fValue) {
  char buffer[400];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::fixed, 3);
  return Widened(buffer, r.ptr);
}

bool ReadsAs(const std::wstring& wszText, double fValue) {
  try {
    return QvStringConvert::StringToDouble(wszText) == fValue;
  } catch (const BadConversion&) {
    return false;
  }
}

bool ReadsAs(const std::wstring& wszText, float fValue) {
  float fRead = 0.f;
  return QvGenericUtilsParser::Get_fValue(wszText, fRead) && fRead == fValue;
}

// Three decimals when they give the value back, else the shortest text that does.
std::wstring Real(double fValue) {
  std::wstring wszFixed = Fixed3(fValue);
  if (ReadsAs(wszFixed, fValue)) return wszFixed;
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, fValue);
  return Widened(buffer, r.ptr);
}

std::wstring Real(float fValue) {
  std::wstring wszFixed = Fixed3(fValue);
  if (ReadsAs(wszFixed, fValue)) return wszFixed;
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, fValue);
  std::wstring wszShortest = Widened(buffer, r.ptr);
  if (ReadsAs(wszShortest, fValue)) return wszShortest;
  // Read through a double, the shortest float text may round the other way: nine digits never do.
  r = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::general, 9);
  return Widened(buffer, r.ptr);
}

template <typename T, typename Format>
std::wstring Joined(const T* pValues, std::size_t nCount, const wchar_t* wszJoiner, Format format) {
  std::wstring wszText;
  for (std::size_t i = 0; i < nCount; ++i) {
    if (i) wszText += wszJoiner;
    wszText += format(pValues[i]);
  }
  return wszText;
}

std::wstring RealD(double f) { return Real(f); }

std::vector<std::wstring> Tokens(const wchar_t* wszText, const wchar_t* wszSeparators) {
  std::vector<std::wstring> vwszTokens;
  QvGenericUtilsParser::Get_vwszTokenizedString(wszText, wszSeparators, vwszTokens);
  return vwszTokens;
}

// Exactly n reals at ",", all read before any is stored.
bool ReadReals(const wchar_t* wszText, std::size_t n, double* pfValues) {
  if (!wszText) return false;
  std::vector<std::wstring> vwszTokens = Tokens(wszText, L",");
  if (vwszTokens.size() != n) return false;
  try {
    for (std::size_t i = 0; i < n; ++i) pfValues[i] = QvStringConvert::StringToDouble(vwszTokens[i]);
  } catch (const BadConversion&) {
    return false;
  }
  return true;
}

// Splits at "-", dropping empty tokens but not trimming (the array texts hold no blanks).
std::vector<std::wstring> DashTokens(const wchar_t* wszText) {
  std::vector<std::wstring> vwszTokens;
  std::wstring wszAll(wszText);
  std::size_t start = 0;
  while (start <= wszAll.size()) {
    std::size_t end = wszAll.find(L'-', start);
    if (end == std::wstring::npos) end = wszAll.size();
    if (end > start) vwszTokens.push_back(wszAll.substr(start, end - start));
    start = end + 1;
  }
  return vwszTokens;
}

}  // namespace

// ---- Colours, vectors and matrices --------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszColor(const QvColorRgba& kColor) {
  const double f[4] = {kColor.m_fR, kColor.m_fG, kColor.m_fB, kColor.m_fA};
  return Joined(f, 4, L", ", RealD);
}

bool QvGenericUtils::Get_kColor(const wchar_t* wszText, QvColorRgba& kColor) {
  double f[4];
  if (!ReadReals(wszText, 4, f)) return false;
  kColor = QvColorRgba(f[0], f[1], f[2], f[3]);
  return true;
}

std::wstring QvGenericUtils::Get_wszColorVector(const std::vector<QvColorRgba>& vkColors) {
  return Joined(vkColors.data(), vkColors.size(), L"|", &QvGenericUtils::Get_wszColor);
}

bool QvGenericUtils::Get_kColorVector(const wchar_t* wszText, std::vector<QvColorRgba>& vkColors) {
  if (!wszText) return true;
  for (const std::wstring& wszToken : Tokens(wszText, L"|")) {
    QvColorRgba kColor;
    if (Get_kColor(wszToken.c_str(), kColor)) vkColors.push_back(kColor);
  }
  return true;
}

std::wstring QvGenericUtils::Get_wszVector4f_XYZH(const QvVector4f& vVector) {
  const double f[4] = {vVector.m_fX, vVector.m_fY, vVector.m_fZ, vVector.m_fW};
  return Joined(f, 4, L", ", RealD);
}

bool QvGenericUtils::Get_kVector4f(const wchar_t* wszText, QvVector4f& vVector) {
  double f[4];
  if (!ReadReals(wszText, 4, f)) return false;
  vVector.Set(f[0], f[1], f[2], f[3]);
  return true;
}

std::wstring QvGenericUtils::Get_wszVector4f_XYZ(const QvVector4f& vVector) {
  const double f[3] = {vVector.m_fX, vVector.m_fY, vVector.m_fZ};
  return Joined(f, 3, L", ", Fixed3);
}

std::wstring QvGenericUtils::Get_wszMatrix4f(const QvMatrix4f& mMatrix) {
  return Joined(mMatrix.m_fElem, 16, L", ", RealD);
}

bool QvGenericUtils::Get_kMatrix4f(const wchar_t* wszText, QvMatrix4f& mMatrix) {
  double f[16];
  if (!ReadReals(wszText, 16, f)) return false;
  for (int k = 0; k < 16; ++k) mMatrix.ZeroSet(f[k], k / 4, k % 4);
  return true;
}

// ---- Lists and arrays ---------------------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszFloatVector(const std::vector<float>& vfValues) {
  return Joined(vfValues.data(), vfValues.size(), L", ", [](float f) { return Real(f); });
}

bool QvGenericUtils::Get_FloatVector(const wchar_t* wszText, std::vector<float>& vfValues) {
  if (!wszText) return false;
  return Get_vwszTokenizedFloat(wszText, L",", vfValues);
}

std::wstring QvGenericUtils::Get_wszIntVector(const std::vector<int>& viValues) {
  return Joined(viValues.data(), viValues.size(), L", ", [](int i) { return std::to_wstring(i); });
}

bool QvGenericUtils::Get_IntVector(const wchar_t* wszText, std::vector<int>& viValues) {
  if (!wszText) return false;
  return Get_vwszTokenizedInt(wszText, L",", viValues);
}

std::wstring QvGenericUtils::Get_wszIntArray(const unsigned int* puiValues, int nCount) {
  if (!puiValues || nCount <= 0) return L"";
  // Unsigned: a value above the int range must not come out with a minus, the array's joiner.
  return Joined(puiValues, static_cast<std::size_t>(nCount), L"-", [](unsigned int u) { return std::to_wstring(u); });
}

bool QvGenericUtils::Get_IntArray(const wchar_t* wszText, unsigned int* puiValues, int nCapacity) {
  if (!wszText || !puiValues) return false;
  std::vector<std::wstring> vwszTokens = DashTokens(wszText);
  if (static_cast<long long>(vwszTokens.size()) > nCapacity) return false;
  for (std::size_t i = 0; i < vwszTokens.size(); ++i) {
    if (!Get_uiValue(vwszTokens[i], puiValues[i])) return false;
  }
  return true;
}

namespace {

// The decimal digits of every byte value, then their count. A pattern's grid is hundreds of bytes
// and every edited slide writes dozens of grids: the digits are looked up and put down in place.
struct qvByteDigits {
  char ac[256][4];
  constexpr qvByteDigits() : ac() {
    for (unsigned u = 0; u < 256; ++u) {
      int n = 0;
      if (u >= 100) ac[u][n++] = static_cast<char>('0' + u / 100);
      if (u >= 10) ac[u][n++] = static_cast<char>('0' + u / 10 % 10);
      ac[u][n++] = static_cast<char>('0' + u % 10);
      ac[u][3] = static_cast<char>(n);
    }
  }
};
constexpr qvByteDigits s_byteDigits;

template <class C>
std::basic_string<C> ByteArrayText(const unsigned char* pucValues, int nCount) {
  std::basic_string<C> szText;
  if (!pucValues || nCount <= 0) return szText;
  // At most three digits and a dash a byte, written in place and cut to length at the end.
  szText.resize(static_cast<std::size_t>(nCount) * 4);
  C* p = szText.data();
  for (int i = 0; i < nCount; ++i) {
    const char* pcDigits = s_byteDigits.ac[pucValues[i]];
    const int nDigits = pcDigits[3];
    p[0] = static_cast<C>(pcDigits[0]);
    p[1] = static_cast<C>(pcDigits[1]);
    p[2] = static_cast<C>(pcDigits[2]);
    p[nDigits] = C('-');
    p += nDigits + 1;
  }
  // The last dash is dropped.
  szText.resize(static_cast<std::size_t>(p - szText.data()) - 1);
  return szText;
}

}  // namespace

std::wstring QvGenericUtils::Get_wszByteArray(const unsigned char* pucValues, int nCount) {
  return ByteArrayText<wchar_t>(pucValues, nCount);
}

std::string QvGenericUtils::Get_szByteArray(const unsigned char* pucValues, int nCount) {
  return ByteArrayText<char>(pucValues, nCount);
}

namespace {

// The byte array reader over wide text or the UTF-8 bytes of a file: the tokens between dashes
// are the same either way, since no byte of a multi-byte UTF-8 character is a dash. A token of at
// most nine plain digits is read as it stands, anything else as every other integer of a file.
template <class C>
bool ReadByteArray(std::basic_string_view<C> svText, unsigned char* pucValues, int nCapacity) {
  // Counted first, so that a text of more numbers than there is room for writes nothing.
  long long nTokens = 0;
  bool bInToken = false;
  for (const C c : svText) {
    const bool bDash = c == C('-');
    nTokens += !bDash && !bInToken;
    bInToken = !bDash;
  }
  if (nTokens > nCapacity) return false;
  std::size_t i = 0;
  const std::size_t nSize = svText.size();
  for (std::size_t zi = 0; zi < nSize;) {
    if (svText[zi] == C('-')) {
      ++zi;
      continue;
    }
    const std::size_t ziStart = zi;
    int iValue = 0;
    for (; zi < nSize && zi - ziStart < 9; ++zi) {
      const unsigned uDigit = static_cast<unsigned>(svText[zi]) - unsigned('0');
      if (uDigit > 9) break;
      iValue = 10 * iValue + static_cast<int>(uDigit);
    }
    // Anything but a dash or the end after the digits makes the token no plain one.
    if (zi < nSize && svText[zi] != C('-')) {
      while (zi < nSize && svText[zi] != C('-')) ++zi;
      if (!QvGenericUtilsParser::Get_iValue(Widened(svText.substr(ziStart, zi - ziStart)), iValue)) return false;
    }
    pucValues[i++] = static_cast<unsigned char>(iValue & 0xFF);
  }
  return true;
}

}  // namespace

// A pattern's grid is hundreds of small numbers: see ReadByteArray.
bool QvGenericUtils::Get_ByteArray(const wchar_t* wszText, unsigned char* pucValues, int nCapacity) {
  if (!wszText || !pucValues) return false;
  return ReadByteArray(std::wstring_view(wszText), pucValues, nCapacity);
}

bool QvGenericUtils::Get_ByteArray(std::string_view svUtf8, unsigned char* pucValues, int nCapacity) {
  if (!pucValues) return false;
  return ReadByteArray(svUtf8, pucValues, nCapacity);
}

std::wstring QvGenericUtils::Get_wszBoolArray(const std::vector<bool>& vbValues) {
  std::wstring wszText;
  for (std::size_t i = 0; i < vbValues.size(); ++i) {
    if (i) wszText += L"-";
    wszText += vbValues[i] ? L"1" : L"0";
  }
  return wszText;
}

bool QvGenericUtils::Get_BoolArray(const wchar_t* wszText, std::vector<bool>& vbValues) {
  if (!wszText) return false;
  std::vector<std::wstring> vwszTokens = DashTokens(wszText);
  if (vwszTokens.size() > vbValues.size()) return false;
  for (std::size_t i = 0; i < vwszTokens.size(); ++i) vbValues[i] = vwszTokens[i] == L"1";
  return true;
}

// ---- Faces and texture coordinates --------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszPolyFace(const unsigned long* pulIndices) {
  if (!pulIndices) return L"";
  return Joined(pulIndices, 4, L", ", [](unsigned long u) { return std::to_wstring(u); });
}

bool QvGenericUtils::Get_ulPolyFace(const wchar_t* wszText, unsigned long* pulIndices) {
  if (!wszText || !pulIndices) return false;
  std::vector<std::wstring> vwszTokens = Tokens(wszText, L",");
  if (vwszTokens.size() != 4) return false;
  unsigned long ulRead[4];
  try {
    for (int i = 0; i < 4; ++i) ulRead[i] = QvStringConvert::StringToULong(vwszTokens[i]);
  } catch (const BadConversion&) {
    return false;
  }
  std::copy(ulRead, ulRead + 4, pulIndices);
  return true;
}

std::wstring QvGenericUtils::Get_wszTexCoords(double fU, double fV) { return Real(fU) + L", " + Real(fV); }

bool QvGenericUtils::Get_fTexCoords(const wchar_t* wszText, double* pfU, double* pfV) {
  double f[2];
  if (!pfU || !pfV || !ReadReals(wszText, 2, f)) return false;
  *pfU = f[0];
  *pfV = f[1];
  return true;
}
