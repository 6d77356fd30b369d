// The text primitives every reader rests on: number conversions that throw BadConversion, the
// non-throwing forms, tokenising, comparing and cutting strings, numbered names ("Take05"), the
// name-dot-bar texts of song-text cells, and new random UUIDs.
#pragma once

#include <boost/uuid/uuid.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// Thrown by value by the QvStringConvert conversions; what() names the conversion and quotes the text.
class BadConversion : public std::runtime_error {
public:
  explicit BadConversion(const std::string& szMessage) : std::runtime_error(szMessage) {}
};

// Conversions between wide text, narrow text and numbers. Each reads one number at the start of the
// text (leading blanks skipped, text after the number ignored: "42x" is 42) and throws BadConversion
// when there is none or it does not fit the type. Numbers are read in the classic locale, so a file
// reads the same whatever the user's locale.
class QvStringConvert {
public:
  static int StringToInt(const std::wstring& wszText);
  // A negative number is out of range here (it is never read as a huge unsigned value).
  static unsigned int StringToUInt(const std::wstring& wszText);
  static unsigned long StringToULong(const std::wstring& wszText);
  static double StringToDouble(const std::wstring& wszText);
  static double StringToDouble(const std::string& szText);

  // Wide to narrow through the C library in the current C locale; ends before the first character
  // that cannot be converted. Never throws.
  static std::string wconvert(const std::wstring& wszText);
  // Narrow to wide, one wide character a byte, through the C library in the current C locale;
  // ends before the first byte that cannot be converted. Console text only: file names and widget
  // texts go through QvUtf8. Never throws.
  static std::wstring sconvert(const std::string& szText);
};

// The string functions of QvGenericUtils; they live here, in the lowest layer, because the music
// and item layers parse with them too. Higher layers call them as QvGenericUtils::...
class QvGenericUtilsParser {
public:
  // Appends the tokens of the text: every character of wszSeparators separates, empty tokens are
  // dropped, each token is trimmed of white space (a blank-only token gives an empty string).
  static void Get_vwszTokenizedString(const std::wstring& wszText, std::wstring wszSeparators,
                                      std::vector<std::wstring>& vwszTokens);
  // Tokenise, then convert and append token by token; false at the first token that does not
  // convert (the values before it stay appended).
  static bool Get_vwszTokenizedFloat(const std::wstring& wszText, std::wstring wszSeparators,
                                     std::vector<float>& vfValues);
  static bool Get_vwszTokenizedUInt(const std::wstring& wszText, std::wstring wszSeparators,
                                    std::vector<unsigned int>& vuiValues);
  static bool Get_vwszTokenizedInt(const std::wstring& wszText, std::wstring wszSeparators,
                                   std::vector<int>& viValues);

  // Non-throwing conversions: false, with the out-value untouched, when the text holds no number.
  static bool Get_fValue(const std::wstring& wszText, float& fValue);
  static bool Get_uiValue(const std::wstring& wszText, unsigned int& uiValue);
  static bool Get_iValue(const std::wstring& wszText, int& iValue);

  // Compares after lowering (when not case-sensitive) and trimming (when asked), both done in place.
  static bool Get_bEqual(std::wstring& wszA, std::wstring& wszB, bool bCaseSensitive, bool bTrim);
  static bool Get_bContainSubstring(std::wstring wszText, std::wstring wszSubstring);
  // Removes the first occurrence of the substring, or, with bToTheEnd, everything from it on.
  static std::wstring Get_wszRemoveSubstring(const std::wstring& wszText, const std::wstring& wszSubstring,
                                             bool bToTheEnd);

  // "Take" and 5 give "Take05" with bTwoDigits, "Take5" without.
  static std::wstring Get_wszNumberedName(std::wstring wszBase, unsigned int uiNumber, bool bTwoDigits);
  // The number with that many decimals and a '.' whatever the user's locale ("%.6f" in the C
  // locale): the form command texts and files carry numbers in.
  static std::wstring Get_wszFixed(double f, int nDecimals);
  // The inverse: formatting the parts again gives the text back, except that a lone trailing "0"
  // sets the two-digit flag (the next name after "Take0" is "Take01"). The first three characters
  // always stay in the base; a digit run too long for an int is no number.
  static void Parse_wszNumberedName(const std::wstring& wszText, std::wstring& wszBase, unsigned int& uiNumber,
                                    bool& bTwoDigits);
  // "Keyboard.3": the name is looked up in vwszNames (case-insensitive, trimmed; the entries are
  // lowered and trimmed in place), the bar is given from 1 and returned from 0. bFound[0] is set
  // when a name matched, bFound[1] when a bar of 1 or more was read; flags not set stay as they were.
  static void Get_wszName_Dot_ziBar(const std::wstring& wszText, std::vector<std::wstring>& vwszNames,
                                    bool bFound[2], unsigned int& uiNameIndex, unsigned int& ziBar);

  // A new random (version 4, RFC 4122 variant) UUID. Safe to call from any thread.
  static boost::uuids::uuid Get_NewUuid();
  // The UUID a text of at least 16 characters spells; false, *pUuid untouched, for any other text.
  static bool Get_bUuid(const std::wstring& wszText, boost::uuids::uuid* pUuid);
};
