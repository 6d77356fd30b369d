// Number conversions, tokenising and the small string functions shared by every reader.
//
// Sections:
// ---- Number conversions ----
// ---- Console text ----
// ---- Tokens and values ----
// ---- Names and comparisons ----
// ---- Uuids ----
#include "basics/GGENERIC_UTILS_PARSER.h"

#include <iomanip>
#include <algorithm>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>

#include <charconv>
#include <climits>
#include <cwchar>
#include <limits>
#include <locale>
#include <mutex>
#include <sstream>

// ---- Number conversions -------------------------------------------------------------------------

namespace {

template <typename Ch>
[[noreturn]] void ThrowBad(const char* szPrefix, const std::basic_string<Ch>& text);

template <>
[[noreturn]] void ThrowBad<wchar_t>(const char* szPrefix, const std::wstring& text) {
  throw BadConversion(std::string(szPrefix) + "\"" + QvStringConvert::wconvert(text) + "\")");
}

template <>
[[noreturn]] void ThrowBad<char>(const char* szPrefix, const std::string& text) {
  throw BadConversion(std::string(szPrefix) + "\"" + text + "\")");
}

// One value read with the standard extraction in the classic locale. Readers call this for every
// number of a file (a pattern's steps are hundreds of them): one stream per thread is made and
// imbued once, and each call only hands it the text.
template <typename T, typename Ch>
T Extract(const std::basic_string<Ch>& text, const char* szPrefix) {
  thread_local std::basic_istringstream<Ch> in = [] {
    std::basic_istringstream<Ch> stream;
    stream.imbue(std::locale::classic());
    return stream;
  }();
  in.clear();
  in.str(text);
  T value{};
  if (!(in >> value)) ThrowBad(szPrefix, text);
  return value;
}

// The form the writers give a real ("0.5", "-12.000000", " 1.25" after a list's comma): blanks, an
// optional minus, digits and a fraction, nothing after. Read in place, to the same nearest double
// as the stream (both round correctly): a slide's colours and vectors are thousands of these. Any
// other text is left to the stream.
template <typename Ch>
bool ReadPlainDouble(const std::basic_string<Ch>& text, double* pfValue) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == Ch(' ')) ++i;
  char szNumber[64];
  if (text.size() - i >= sizeof szNumber) return false;
  std::size_t n = 0;
  if (i < text.size() && text[i] == Ch('-')) {
    szNumber[n++] = '-';
    ++i;
  }
  const auto digits = [&]() {
    const std::size_t nBefore = n;
    for (; i < text.size() && text[i] >= Ch('0') && text[i] <= Ch('9'); ++i)
      szNumber[n++] = static_cast<char>(text[i]);
    return n - nBefore;
  };
  if (digits() == 0) return false;
  if (i < text.size() && text[i] == Ch('.')) {
    szNumber[n++] = '.';
    ++i;
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  double f = 0.0;
  const std::from_chars_result result = std::from_chars(szNumber, szNumber + n, f);
  if (result.ec != std::errc() || result.ptr != szNumber + n) return false;
  *pfValue = f;
  return true;
}

// The stream reads "-5" into an unsigned type as its wrapped value; a minus sign in front of
// anything but zero is out of range instead.
template <typename T>
T ExtractUnsigned(const std::wstring& text, const char* szPrefix) {
  const std::ctype<wchar_t>& ctype = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
  std::size_t i = 0;
  while (i < text.size() && ctype.is(std::ctype_base::space, text[i])) ++i;
  if (i < text.size() && text[i] == L'-') {
    if (Extract<long long>(text, szPrefix) != 0) ThrowBad(szPrefix, text);
    return 0;
  }
  return Extract<T>(text, szPrefix);
}

std::wstring Trimmed(const std::wstring& text) { return boost::algorithm::trim_copy(text, std::locale()); }

}  // namespace

int QvStringConvert::StringToInt(const std::wstring& wszText) { return Extract<int>(wszText, "ConvertToInt("); }

unsigned int QvStringConvert::StringToUInt(const std::wstring& wszText) {
  return ExtractUnsigned<unsigned int>(wszText, "ConvertToUInt(");
}

unsigned long QvStringConvert::StringToULong(const std::wstring& wszText) {
  return ExtractUnsigned<unsigned long>(wszText, "ConvertToUInt(");
}

double QvStringConvert::StringToDouble(const std::wstring& wszText) {
  double f = 0.0;
  return ReadPlainDouble(wszText, &f) ? f : Extract<double>(wszText, "ConvertToDouble(");
}

double QvStringConvert::StringToDouble(const std::string& szText) {
  double f = 0.0;
  return ReadPlainDouble(szText, &f) ? f : Extract<double>(szText, "ConvertToDouble(");
}

// ---- Console text -------------------------------------------------------------------------------

std::string QvStringConvert::wconvert(const std::wstring& wszText) {
  std::string out;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (wchar_t wc : wszText) {
    if (wc == L'\0') break;
    std::size_t n = std::wcrtomb(buffer, wc, &state);
    if (n == static_cast<std::size_t>(-1) || out.size() + n > wszText.size()) break;
    out.append(buffer, n);
  }
  return out;
}

std::wstring QvStringConvert::sconvert(const std::string& szText) {
  std::wstring out;
  for (const char c : szText) {
    if (c == '\0') break;
    std::mbstate_t state{};
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, &c, 1, &state);
    if (n != 1) break;
    out.push_back(wc);
  }
  return out;
}

// ---- Tokens and values --------------------------------------------------------------------------

void QvGenericUtilsParser::Get_vwszTokenizedString(const std::wstring& wszText, std::wstring wszSeparators,
                                                   std::vector<std::wstring>& vwszTokens) {
  std::size_t start = 0;
  while (start < wszText.size()) {
    std::size_t end = wszSeparators.empty() ? std::wstring::npos : wszText.find_first_of(wszSeparators, start);
    if (end == std::wstring::npos) end = wszText.size();
    if (end > start) vwszTokens.push_back(Trimmed(wszText.substr(start, end - start)));
    start = end + 1;
  }
}

namespace {
template <typename T, typename Convert>
bool TokenizedValues(const std::wstring& text, const std::wstring& separators, std::vector<T>& values,
                     Convert convert) {
  std::vector<std::wstring> tokens;
  QvGenericUtilsParser::Get_vwszTokenizedString(text, separators, tokens);
  for (const std::wstring& token : tokens) {
    T value{};
    if (!convert(token, value)) return false;
    values.push_back(value);
  }
  return true;
}
}  // namespace

bool QvGenericUtilsParser::Get_vwszTokenizedFloat(const std::wstring& wszText, std::wstring wszSeparators,
                                                  std::vector<float>& vfValues) {
  return TokenizedValues(wszText, wszSeparators, vfValues, &QvGenericUtilsParser::Get_fValue);
}

bool QvGenericUtilsParser::Get_vwszTokenizedUInt(const std::wstring& wszText, std::wstring wszSeparators,
                                                 std::vector<unsigned int>& vuiValues) {
  return TokenizedValues(wszText, wszSeparators, vuiValues, &QvGenericUtilsParser::Get_uiValue);
}

bool QvGenericUtilsParser::Get_vwszTokenizedInt(const std::wstring& wszText, std::wstring wszSeparators,
                                                std::vector<int>& viValues) {
  return TokenizedValues(wszText, wszSeparators, viValues, &QvGenericUtilsParser::Get_iValue);
}

bool QvGenericUtilsParser::Get_fValue(const std::wstring& wszText, float& fValue) {
  try {
    double value = QvStringConvert::StringToDouble(wszText);
    // A double beyond the float range would become infinity: that is no value either.
    if (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()) return false;
    fValue = static_cast<float>(value);
    return true;
  } catch (const BadConversion&) {
    return false;
  }
}

bool QvGenericUtilsParser::Get_uiValue(const std::wstring& wszText, unsigned int& uiValue) {
  try {
    uiValue = QvStringConvert::StringToUInt(wszText);
    return true;
  } catch (const BadConversion&) {
    return false;
  }
}

bool QvGenericUtilsParser::Get_iValue(const std::wstring& wszText, int& iValue) {
  try {
    iValue = QvStringConvert::StringToInt(wszText);
    return true;
  } catch (const BadConversion&) {
    return false;
  }
}

// ---- Names and comparisons ----------------------------------------------------------------------

bool QvGenericUtilsParser::Get_bEqual(std::wstring& wszA, std::wstring& wszB, bool bCaseSensitive, bool bTrim) {
  if (!bCaseSensitive) {
    boost::algorithm::to_lower(wszA, std::locale());
    boost::algorithm::to_lower(wszB, std::locale());
  }
  if (bTrim) {
    boost::algorithm::trim(wszA, std::locale());
    boost::algorithm::trim(wszB, std::locale());
  }
  return wszA == wszB;
}

bool QvGenericUtilsParser::Get_bContainSubstring(std::wstring wszText, std::wstring wszSubstring) {
  return wszText.find(wszSubstring) != std::wstring::npos;
}

std::wstring QvGenericUtilsParser::Get_wszRemoveSubstring(const std::wstring& wszText,
                                                          const std::wstring& wszSubstring, bool bToTheEnd) {
  std::size_t at = wszText.find(wszSubstring);
  if (at == std::wstring::npos) return wszText;
  if (bToTheEnd) return wszText.substr(0, at);
  return wszText.substr(0, at) + wszText.substr(at + wszSubstring.size());
}

std::wstring QvGenericUtilsParser::Get_wszNumberedName(std::wstring wszBase, unsigned int uiNumber, bool bTwoDigits) {
  std::wstring wszDigits = std::to_wstring(uiNumber);
  if (bTwoDigits && wszDigits.size() < 2) wszDigits.insert(0, 1, L'0');
  return wszBase + wszDigits;
}

void QvGenericUtilsParser::Parse_wszNumberedName(const std::wstring& wszText, std::wstring& wszBase,
                                                 unsigned int& uiNumber, bool& bTwoDigits) {
  wszBase = wszText;
  uiNumber = 0;
  bTwoDigits = false;
  std::size_t nMaxDigits = wszText.size() > 3 ? wszText.size() - 3 : 0;
  std::size_t nDigits = 0;
  while (nDigits < nMaxDigits) {
    wchar_t c = wszText[wszText.size() - 1 - nDigits];
    if (c < L'0' || c > L'9') break;
    ++nDigits;
  }
  if (nDigits == 0) return;
  std::wstring wszDigits = wszText.substr(wszText.size() - nDigits);
  int iValue = 0;
  try {
    iValue = QvStringConvert::StringToInt(wszDigits);
  } catch (const BadConversion&) {
    return;  // too long for a number: the whole text is the name
  }
  if (iValue < 0) return;
  // A leading zero, a lone "0" included, asks for two digits: the name after "Take0" is "Take01".
  bool bZeroPadded = wszDigits[0] == L'0';
  // Zeros in front beyond what the number formats to stay in the base, so that formatting the
  // parts again gives the text back ("Take007" is Take0 and 07); only the lone "0" formats wider.
  std::size_t nFormatted =
      std::min(nDigits, Get_wszNumberedName(L"", static_cast<unsigned int>(iValue), bZeroPadded).size());
  wszBase = wszText.substr(0, wszText.size() - nFormatted);
  uiNumber = static_cast<unsigned int>(iValue);
  bTwoDigits = bZeroPadded;
}

void QvGenericUtilsParser::Get_wszName_Dot_ziBar(const std::wstring& wszText, std::vector<std::wstring>& vwszNames,
                                                 bool bFound[2], unsigned int& uiNameIndex, unsigned int& ziBar) {
  std::vector<std::wstring> vwszTokens;
  Get_vwszTokenizedString(wszText, L".", vwszTokens);
  if (!vwszTokens.empty()) {
    for (std::size_t i = 0; i < vwszNames.size(); ++i) {
      std::wstring wszToken = vwszTokens[0];
      if (Get_bEqual(wszToken, vwszNames[i], false, true)) {
        bFound[0] = true;
        uiNameIndex = static_cast<unsigned int>(i);
      }
    }
  }
  int iBar = 0;
  // Bars count from 1: a bar of 0 or less has no zero-based index.
  if (vwszTokens.size() >= 2 && Get_iValue(vwszTokens[1], iBar) && iBar >= 1) {
    ziBar = static_cast<unsigned int>(iBar - 1);
    bFound[1] = true;
  }
}

// ---- Uuids --------------------------------------------------------------------------------------

boost::uuids::uuid QvGenericUtilsParser::Get_NewUuid() {
  // One generator for the process, made on first use; the lock lets items be created on any thread.
  static std::mutex s_kMutex;
  static boost::uuids::random_generator_mt19937 s_kGenerator;
  std::lock_guard<std::mutex> lock(s_kMutex);
  return s_kGenerator();
}

bool QvGenericUtilsParser::Get_bUuid(const std::wstring& wszText, boost::uuids::uuid* pUuid) {
  if (!pUuid || wszText.size() < 16) return false;
  try {
    *pUuid = boost::uuids::string_generator()(wszText);
  } catch (const std::exception&) {
    // A damaged id in a file must not stop its reading.
    return false;
  }
  return true;
}

std::wstring QvGenericUtilsParser::Get_wszFixed(double f, int nDecimals) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(nDecimals < 0 ? 0 : nDecimals) << f;
  return out.str();
}
