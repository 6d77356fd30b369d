// Wide strings of 32-bit units (the core's text) to and from UTF-8 (files, the log, library calls
// that take narrow text). Invalid input never throws: bad bytes and units become U+FFFD.
#pragma once

#include <string>

namespace QvUtf8 {
std::string Encode(const std::wstring& wszText);
std::wstring Decode(const std::string& szText);
// A file system name's bytes as wide text and back, byte for byte: a byte that is no part of UTF-8
// (a Latin-1 "caf\xE9") becomes the unit U+DC00 + byte, which EncodeName turns back into that
// byte and Encode, for the log and the screen, into U+FFFD.
std::string EncodeName(const std::wstring& wszName);
std::wstring DecodeName(const std::string& szName);
// UTF-16 bytes (no byte-order mark) in the byte order given: a surrogate pair is one character, a
// lone surrogate and an odd last byte are U+FFFD.
std::wstring DecodeUtf16(const std::string& szBytes, bool bBigEndian);
}  // namespace QvUtf8
