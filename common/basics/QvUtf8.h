// Wide strings of 32-bit units (the core's text) to and from UTF-8 (files, the log, library calls
// that take narrow text). Invalid input never throws: bad bytes and units become U+FFFD.
#pragma once

#include <string>

namespace QvUtf8 {
std::string Encode(const std::wstring& wszText);
std::wstring Decode(const std::string& szText);
// UTF-16 bytes (no byte-order mark) in the byte order given: a surrogate pair is one character, a
// lone surrogate and an odd last byte are U+FFFD.
std::wstring DecodeUtf16(const std::string& szBytes, bool bBigEndian);
}  // namespace QvUtf8
