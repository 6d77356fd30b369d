/*
 * Converts wide text to UTF-8 and back, reads UTF-16 bytes, and writes file names as XML text or
 * for display. One encoder and one decoder serve both the plain and the name conversions; a flag
 * decides whether a byte outside UTF-8 becomes U+FFFD or a unit that can be turned back into that
 * byte. The XML escaping works on bytes rather than wide text, with its own check of each UTF-8
 * sequence, and undoing it gives the original bytes. The functions share only constants, so they
 * can be called in any order.
 */
#include "basics/QvUtf8.h"

namespace QvUtf8 {

namespace {
const char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// These units lie in the surrogate range, which no valid UTF-8 sequence decodes to, so they cannot
// be confused with real characters. The range starts at 0xDC80 because bytes below 0x80 are ASCII
// and are never kept this way.
bool IsEscapedByte(char32_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

std::string EncodeUnits(const std::wstring& wszText, bool bKeepBytes) {
  // Most text a file holds is ASCII (names, numbers, grids): that run is narrowed in one pass into
  // a string made at its length, the rest encoded unit by unit.
  std::size_t nAscii = 0;
  while (nAscii < wszText.size() && static_cast<char32_t>(wszText[nAscii]) < 0x80) ++nAscii;
  std::string out(nAscii, '\0');
  for (std::size_t zi = 0; zi < nAscii; ++zi) out[zi] = static_cast<char>(wszText[zi]);
  if (nAscii == wszText.size()) return out;
  out.reserve(wszText.size());
  for (std::size_t zi = nAscii; zi < wszText.size(); ++zi) {
    const wchar_t wc = wszText[zi];
    // Where wchar_t is signed, a negative unit becomes a huge value here, which IsScalar refuses.
    char32_t c = static_cast<char32_t>(wc);
    // Must come before the IsScalar test, which would turn these surrogate units into U+FFFD and
    // lose the byte.
    if (bKeepBytes && IsEscapedByte(c)) {
      out += static_cast<char>(c - 0xDC00);
      continue;
    }
    if (!IsScalar(c)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E9 gives 0xC0 | 0x03 = C3, then 0x80 | 0x29 = A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring DecodeUnits(const std::string& szText, bool bKeepBytes) {
  const auto bad = [bKeepBytes](unsigned char b) { return static_cast<wchar_t>(bKeepBytes ? 0xDC00 + b : kReplacement); };
  std::wstring out;
  out.reserve(szText.size());
  const size_t n = szText.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(szText[i]);
    size_t len = 0;
    char32_t c = 0, minimum = 0;
    if (b0 < 0x80) { out += static_cast<wchar_t>(b0); ++i; continue; }
    // minimum is the smallest value that needs this length: C0 AF decodes to 0x2F, below 0x80, and
    // is refused as overlong.
    if ((b0 & 0xE0) == 0xC0) { len = 2; c = b0 & 0x1F; minimum = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; c = b0 & 0x0F; minimum = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; c = b0 & 0x07; minimum = 0x10000; }
    else { out += bad(b0); ++i; continue; }
    // k ends as the number of bytes that belong to the sequence, less than len when the text ends
    // or a byte does not continue it.
    size_t k = 1;
    for (; k < len && i + k < n; ++k) {
      const unsigned char b = static_cast<unsigned char>(szText[i + k]);
      if ((b & 0xC0) != 0x80) break;
      c = (c << 6) | (b & 0x3F);
    }
    if (k < len || c < minimum || !IsScalar(c)) {
      // The bytes ED B2 80 would decode to the unit U+DC80. Refused as a surrogate, they become
      // DCED, DCB2 and DC80 instead, so that EncodeName gives back all three bytes and not the
      // single byte 80.
      if (bKeepBytes) {
        // Each byte stands for itself: the next one is looked at again as a byte of its own.
        out += bad(b0);
        ++i;
        continue;
      }
      // One U+FFFD stands for the whole broken run: E2 82 41 gives U+FFFD and then "A".
      out += static_cast<wchar_t>(kReplacement);
      i += k;  // resynchronise on the first byte that did not continue the sequence
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += len;
  }
  return out;
}

}  // namespace

std::string Encode(const std::wstring& wszText) { return EncodeUnits(wszText, false); }
std::wstring Decode(const std::string& szText) { return DecodeUnits(szText, false); }
std::string EncodeName(const std::wstring& wszName) { return EncodeUnits(wszName, true); }
std::wstring DecodeName(const std::string& szName) { return DecodeUnits(szName, true); }

namespace {
// U+FDD0 in UTF-8.
constexpr char kEscape[] = "\xEF\xB7\x90";
// Without the terminating NUL, which sizeof(kEscape) would count.
constexpr std::size_t kEscapeSize = 3;

// The length of the valid UTF-8 sequence at i, or 0 when the byte there starts none.
std::size_t Get_nSequence(const std::string& sz, std::size_t i) {
  const unsigned char b0 = static_cast<unsigned char>(sz[i]);
  std::size_t len = 0;
  char32_t c = 0, minimum = 0;
  if (b0 < 0x80) return 1;
  if ((b0 & 0xE0) == 0xC0) { len = 2; c = b0 & 0x1F; minimum = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; c = b0 & 0x0F; minimum = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; c = b0 & 0x07; minimum = 0x10000; }
  else return 0;
  if (i + len > sz.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char b = static_cast<unsigned char>(sz[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  return c < minimum || !IsScalar(c) ? 0 : len;
}

// Lower-case digits are refused, since EscapeName writes upper case only: U+FDD0 followed by "e9"
// stays as text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string EscapeName(const std::string& szName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(szName.size());
  for (std::size_t i = 0; i < szName.size();) {
    const unsigned char b = static_cast<unsigned char>(szName[i]);
    // Zero sends the byte to the escaping below: control bytes are forced there although they are
    // valid UTF-8.
    const std::size_t n = b < 0x20 ? 0 : Get_nSequence(szName, i);
    // The escape's own character, and the two characters XML 1.0 refuses even as references
    // (U+FFFE and U+FFFF, valid UTF-8 all the same), are escaped byte by byte.
    const bool bEscapeChar = n == kEscapeSize && (szName.compare(i, kEscapeSize, kEscape) == 0 ||
                                                  szName.compare(i, kEscapeSize, "\xEF\xBF\xBE") == 0 ||
                                                  szName.compare(i, kEscapeSize, "\xEF\xBF\xBF") == 0);
    if (n != 0 && !bEscapeChar) {
      out.append(szName, i, n);
      i += n;
      continue;
    }
    // A lone bad or control byte takes one escape of five bytes; U+FDD0 itself (EF B7 90) takes
    // three, 15 bytes in all.
    for (std::size_t k = 0; k < (bEscapeChar ? kEscapeSize : 1); ++k) {
      const unsigned char e = static_cast<unsigned char>(szName[i + k]);
      out.append(kEscape, kEscapeSize);
      out += kHex[e >> 4];
      out += kHex[e & 0xF];
    }
    i += bEscapeChar ? kEscapeSize : 1;
  }
  return out;
}

std::string UnescapeName(const std::string& szText) {
  std::string out;
  out.reserve(szText.size());
  for (std::size_t i = 0; i < szText.size();) {
    // Near the end compare sees a shorter piece, which never equals the escape; the size test then
    // makes sure both digits exist.
    if (szText.compare(i, kEscapeSize, kEscape) == 0 && i + kEscapeSize + 2 <= szText.size()) {
      const int iHigh = HexValue(szText[i + kEscapeSize]), iLow = HexValue(szText[i + kEscapeSize + 1]);
      if (iHigh >= 0 && iLow >= 0) {
        // The byte goes straight to the output and is not scanned again, so an escaped U+FDD0
        // followed by two hex digits is not unescaped twice.
        out += static_cast<char>(iHigh * 16 + iLow);
        i += kEscapeSize + 2;
        continue;
      }
    }
    out += szText[i++];
  }
  return out;
}

std::wstring ShownName(const std::wstring& wszName) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring out;
  out.reserve(wszName.size());
  for (const wchar_t wc : wszName) {
    const char32_t c = static_cast<char32_t>(wc);
    if (c == 0) {
      out += L"\\0";
    } else if (c < 0x20 || c == 0x7F) {
      out += L"\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += wc;
    }
  }
  return out;
}

std::wstring DecodeUtf16(const std::string& szBytes, bool bBigEndian) {
  std::wstring out;
  out.reserve(szBytes.size() / 2);
  const size_t n = szBytes.size();
  // Reads two bytes, so the caller must have checked that i + 1 is inside the text.
  const auto unit = [&](size_t i) {
    const char32_t b0 = static_cast<unsigned char>(szBytes[i]), b1 = static_cast<unsigned char>(szBytes[i + 1]);
    return bBigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0;
  };
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    const char32_t u = unit(i);
    if (u < 0xD800 || u > 0xDFFF) {
      out += static_cast<wchar_t>(u);
    } else if (u <= 0xDBFF && i + 3 < n && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else {
      // Only this unit is consumed, so the one after a lone high surrogate is still decoded for
      // itself.
      out += static_cast<wchar_t>(kReplacement);
    }
  }
  if (i < n) out += static_cast<wchar_t>(kReplacement);
  return out;
}

}  // namespace QvUtf8
