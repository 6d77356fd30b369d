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
// A file system name's bytes as text an XML file may hold, and back, byte for byte. Valid UTF-8
// stays as it is; a byte that is no part of UTF-8, a control byte, and each byte of U+FFFE, of
// U+FFFF (which XML 1.0 refuses even as references) and of the noncharacter U+FDD0 become U+FDD0
// and the byte's two upper-case hex digits ("caf\xE9" is "caf\uFDD0E9"). U+FDD0 is reserved for a
// program's own use, which no file name makes of it: a name in a file written before (raw bytes
// included) reads as it was.
std::string EscapeName(const std::string& szName);
std::string UnescapeName(const std::string& szText);
// A name as an alert or the log shows it: a NUL as "\0" and each other control character as
// "\x" and two hex digits, so that the whole name shows (a NUL ended the text a panel was given)
// and nothing of it moves the text it stands in.
std::wstring ShownName(const std::wstring& wszName);
// UTF-16 bytes (no byte-order mark) in the byte order given: a surrogate pair is one character, a
// lone surrogate and an odd last byte are U+FFFD.
std::wstring DecodeUtf16(const std::string& szBytes, bool bBigEndian);
}  // namespace QvUtf8
