// The native XML vocabulary's element writer, and its value kinds: how each kind of attribute
// value is written into an element and read back from an attribute's text. Every vocabulary block
// writes and reads through these, so a file reads the same whatever the user's locale: numbers are
// formatted and parsed in the classic locale, text is UTF-8 both ways.
//
// Sections:
// ---- Element writer ----
// ---- Value kinds: writing ----
// ---- Value kinds: reading ----
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

class QvItem;

// ---- Element writer ------------------------------------------------------------------------------
// The writer of the native XML files: elements are printed into one text as they are written, in
// the layout TinyXML's printer gives a tree (four spaces a level, a node a line, an element without
// children closed by " />", an element holding one text alone printed on one line), byte for byte,
// without building the tree. A slide file holds hundreds of thousands of attributes: a tree of
// them, searched for each attribute added, printed and freed, cost most of a save.
//
// An element is open while its QvXmlOut lives; its children are opened and closed inside that
// time, one after another. An attribute may come after the element's children (it is put at the
// end of the element's tag); names are not searched: a writer gives each name once an element.
//
// Every step may run out of memory. A step that opens, adds or sets throws std::bad_alloc to the
// writer; the closing tag, printed as the element's QvXmlOut goes, cannot throw from there: the
// document is then marked broken (as it is when an element goes while an exception passes), and
// asking it for its text throws std::bad_alloc in its place. A broken document is never written.
class QvXmlOutDocument;

class QvXmlOut {
public:
  // The document's root element (the document holds one), or a child of an open element.
  QvXmlOut(QvXmlOutDocument& document, std::string_view svName);
  QvXmlOut(QvXmlOut& parent, std::string_view svName);
  ~QvXmlOut() noexcept;
  QvXmlOut(const QvXmlOut&) = delete;
  QvXmlOut& operator=(const QvXmlOut&) = delete;

  // ' name="value"', the value's markup characters escaped as TinyXML escapes them.
  void SetAttribute(std::string_view svName, std::string_view svValue);
  // A text child (UTF-8), escaped.
  void AddText(std::string_view svText);

private:
  void Print_Attribute(std::string_view svName, std::string_view svValue);
  void Print_Text(std::string_view svText);
  void Close();

  QvXmlOutDocument& m_document;
  std::size_t m_ziLevel;
  // The exceptions in flight when the element opened: more of them as it goes means the writer
  // is being left by one, and the element is not closed.
  int m_nUncaught;
};

class QvXmlOutDocument {
public:
  // Begins with the declaration '<?xml version="1.0" ?>' when asked.
  explicit QvXmlOutDocument(bool bDeclaration = true);
  // The text printed so far; whole once the root element is closed. Throws std::bad_alloc when
  // a closing tag could not be printed (the text is not whole).
  const std::string& Get_szText() const;
  std::string Take_szText();
  bool Get_bBroken() const { return m_bBroken; }

private:
  friend class QvXmlOut;
  // What is open of an element: whether its tag still takes attributes in place, holds one text
  // alone (printed on the tag's line), or holds children on lines of their own.
  enum class qvState { Tag, SimpleText, Children };
  struct qvOpen {
    std::size_t ziName = 0;  // the name, as printed in the tag
    std::size_t nName = 0;
    qvState eState = qvState::Tag;
    std::size_t ziTagEnd = 0;  // where the tag's '>' stands, once it is closed
    std::size_t ziText = 0;    // where the one text begins
  };
  void Indent(std::size_t nLevel) { m_szText.append(4 * nLevel, ' '); }
  // Runs a step of the writer; one that throws leaves the text half printed: the document is broken.
  template <class F>
  void Guarded(F step) {
    try {
      step();
    } catch (...) {
      m_bBroken = true;
      throw;
    }
  }
  // The element at the level turns to holding children on lines of their own.
  void Begin_Children(std::size_t ziLevel);

  std::string m_szText;
  std::vector<qvOpen> m_vOpen;
  bool m_bBroken = false;
};

namespace QvXmlValue {

// ---- Value kinds: writing ---------------------------------------------------------------------
// An integer as printf "%d" writes it.
void Write_Integer(QvXmlOut* pElement, const char* szName, int iValue);
// A floating value as printf "%f" writes it in the C locale: six decimals, 0.5 is "0.500000".
void Write_Float(QvXmlOut* pElement, const char* szName, double fValue);
// "true" or "false".
void Write_Flag(QvXmlOut* pElement, const char* szName, bool bValue);
// Wide text as UTF-8 (the text forms of vectors, colours, lists and names too).
void Write_Text(QvXmlOut* pElement, const char* szName, const std::wstring& wszValue);
// A file name's bytes, whatever they are, as text XML holds (QvUtf8::EscapeName): a name that is
// no UTF-8 still makes a well-formed file and reads back byte for byte.
void Write_Name(QvXmlOut* pElement, const char* szName, const std::string& szBytes);
// An enum name, lower-cased first when asked.
void Write_EnumName(QvXmlOut* pElement, const char* szName, std::wstring wszValue, bool bLowerCase);
// The six beats of an item under "relative_time", "time", "duration", "velocity", "pad_start",
// "pad_end".
void Write_fBeats(const QvItem& item, QvXmlOut* pElement);

// ---- Value kinds: reading ---------------------------------------------------------------------
// False, the output untouched, when the text is not of the kind.
// As scanf "%d" reads: blanks and a sign first, then digits up to the first other character
// ("12.7" is 12); a number beyond an int is no number.
bool Read_Integer(std::string_view svText, int* piValue);
// As scanf "%lf" reads in the C locale, finite values only.
bool Read_Float(std::string_view svText, double* pfValue);
// A flag is true exactly for "true"; the any-case kind lower-cases the text first.
bool Read_Flag(std::string_view svText);
bool Read_FlagAnyCase(std::string_view svText);
// Which enum value of 0 .. nCount - 1 has the name (compared in lower case); false for none.
template <class E, class F>
bool Read_EnumName(const std::wstring& wszText, int nCount, F pfnName, E* peValue);
// The beat a beat attribute names, applied with QvItem::Set_fBeat (through single precision);
// false when the name is no beat name or the value does not read.
bool Read_fBeats(std::string_view svLowerName, std::string_view svValue, QvItem& item);

// The bytes of a name Write_Name wrote, or of one an older file holds as it stands.
std::string Read_Name(std::string_view svText);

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
