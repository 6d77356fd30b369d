// The value kinds of the native XML vocabulary: how each kind of attribute value is written into a
// TinyXML element and read back from an attribute's text. Every vocabulary block writes and reads
// through these, so a file reads the same whatever the user's locale: numbers are formatted and
// parsed in the classic locale, text is UTF-8 both ways.
#pragma once

#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;
class QvItem;

namespace QvXmlValue {

// ---- Writing ------------------------------------------------------------------------------------
// An integer as printf "%d" writes it.
void Write_Integer(TiXmlElement* pElement, const char* szName, int iValue);
// A floating value as printf "%f" writes it in the C locale: six decimals, 0.5 is "0.500000".
void Write_Float(TiXmlElement* pElement, const char* szName, double fValue);
// "true" or "false".
void Write_Flag(TiXmlElement* pElement, const char* szName, bool bValue);
// Wide text as UTF-8 (the text forms of vectors, colours, lists and names too).
void Write_Text(TiXmlElement* pElement, const char* szName, const std::wstring& wszValue);
// An enum name, lower-cased first when asked.
void Write_EnumName(TiXmlElement* pElement, const char* szName, std::wstring wszValue, bool bLowerCase);
// The six beats of an item under "relative_time", "time", "duration", "velocity", "pad_start",
// "pad_end".
void Write_fBeats(const QvItem& item, TiXmlElement* pElement);
// The document's text, byte for byte what TinyXML's own printer gives (four spaces a level, a line
// a node), in a pass that copies plain names, values and texts as they are and leaves only those
// holding a character to escape to TinyXML.
std::string Print_Document(const TiXmlDocument& document);

// ---- Reading: false, the output untouched, when the text is not of the kind ----------------------
// As scanf "%d" reads: blanks and a sign first, then digits up to the first other character
// ("12.7" is 12); a number beyond an int is no number.
bool Read_Integer(const std::string& szText, int* piValue);
// As scanf "%lf" reads in the C locale, finite values only.
bool Read_Float(const std::string& szText, double* pfValue);
// A flag is true exactly for "true"; the any-case kind lower-cases the text first.
bool Read_Flag(const std::string& szText);
bool Read_FlagAnyCase(const std::string& szText);
// Which enum value of 0 .. nCount - 1 has the name (compared in lower case); false for none.
template <class E, class F>
bool Read_EnumName(const std::wstring& wszText, int nCount, F pfnName, E* peValue);
// The beat a beat attribute names, applied with QvItem::Set_fBeat (through single precision);
// false when the name is no beat name or the value does not read.
bool Read_fBeats(const std::string& szLowerName, const std::string& szValue, QvItem& item);

std::wstring Lowered(std::wstring wszText);

template <class E, class F>
bool Read_EnumName(const std::wstring& wszText, int nCount, F pfnName, E* peValue) {
  const std::wstring wszLower = Lowered(wszText);
  for (int i = 0; i < nCount; ++i) {
    if (Lowered(pfnName(static_cast<E>(i))) != wszLower) continue;
    *peValue = static_cast<E>(i);
    return true;
  }
  return false;
}

}  // namespace QvXmlValue
