// The native XML vocabulary of the file service: the value kinds, the attribute reader and the
// blocks for the library, the project, media entries and snippets, and the service's own state.
// The other blocks have files of their own (GGENERIC_UIFILEIO_XML_*); the element writer's table
// of kinds is GGENERIC_UIFILEIO_XML_WRITER.cpp.
//
// Sections:
// ---- Element writer ----
// ---- Value kinds ----
// ---- Service state ----
// ---- Shared block helpers ----
// ---- Attribute reader ----
// ---- Library and snippet ----
// ---- Project ----
// ---- Media entry ----
#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"

#include <pugixml.hpp>
#include <tinyxml.h>

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <iomanip>
#include <locale>
#include <new>
#include <sstream>
#include <string_view>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "sound/GSOUND_ITEMS.h"

// ---- Element writer ------------------------------------------------------------------------------

namespace {

// The characters TinyXML escapes: the markup's own and the controls; and the lead byte of U+FFFE
// and U+FFFF, which Get_szXmlChars looks at.
struct qvEscapedChars {
  bool ab[256];
  constexpr qvEscapedChars() : ab() {
    for (unsigned u = 0; u < 32; ++u) ab[u] = true;
    ab[0xEF] = true;
    ab[static_cast<unsigned char>('&')] = ab[static_cast<unsigned char>('<')] = ab[static_cast<unsigned char>('>')] = true;
    ab[static_cast<unsigned char>('"')] = ab[static_cast<unsigned char>('\'')] = true;
  }
};
constexpr qvEscapedChars s_escapedChars;

// True when TinyXML would escape none of the text's characters. Every character is looked up,
// without a branch a character: a slide prints hundreds of thousands of names and values.
bool Get_bPlain(std::string_view sv) {
  bool bEscaped = false;
  for (const char c : sv) bEscaped |= s_escapedChars.ab[static_cast<unsigned char>(c)];
  return !bEscaped;
}

// The text with each character XML 1.0 refuses even as a reference as U+FFFD: the controls (all
// below a space but tab, line feed and carriage return), which TinyXML would print as "&#x01;",
// and U+FFFE and U+FFFF, which it would print as they stand; no conforming reader takes either. A
// file name keeps such characters through its own escape (Write_Name).
std::string Get_szXmlChars(std::string_view sv) {
  std::string sz;
  sz.reserve(sv.size());
  for (std::size_t zi = 0; zi < sv.size(); ++zi) {
    const char c = sv[zi];
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      sz += "\xEF\xBF\xBD";
    } else if (c == '\xEF' && (sv.substr(zi, 3) == "\xEF\xBF\xBE" || sv.substr(zi, 3) == "\xEF\xBF\xBF")) {
      sz += "\xEF\xBF\xBD";
      zi += 2;
    } else {
      sz += c;
    }
  }
  return sz;
}

// ' name="value"', or what TinyXML prints of an attribute whose text it escapes (its quotes too).
std::string Get_szAttribute(std::string_view svName, std::string_view svValue) {
  if (Get_bPlain(svName) && Get_bPlain(svValue)) {
    std::string sz;
    sz.reserve(svName.size() + svValue.size() + 4);
    sz += ' ';
    sz += svName;
    sz += "=\"";
    sz += svValue;
    sz += '"';
    return sz;
  }
  std::string sz(1, ' ');
  TiXmlAttribute(Get_szXmlChars(svName), Get_szXmlChars(svValue)).Print(nullptr, 0, &sz);
  return sz;
}

void Append_Encoded(std::string_view svText, std::string& szOut) {
  if (Get_bPlain(svText)) {
    szOut += svText;
    return;
  }
  std::string szEncoded;
  TiXmlBase::EncodeString(Get_szXmlChars(svText), &szEncoded);
  szOut += szEncoded;
}

}  // namespace

QvXmlOutDocument::QvXmlOutDocument(bool bDeclaration) {
  if (bDeclaration) m_szText = "<?xml version=\"1.0\" ?>\n";
}

const std::string& QvXmlOutDocument::Get_szText() const {
  if (m_bBroken) throw std::bad_alloc();
  return m_szText;
}

std::string QvXmlOutDocument::Take_szText() {
  if (m_bBroken) throw std::bad_alloc();
  return std::move(m_szText);
}

void QvXmlOutDocument::Begin_Children(std::size_t ziLevel) {
  qvOpen& open = m_vOpen[ziLevel];
  if (open.eState == qvState::Tag) {
    open.ziTagEnd = m_szText.size();
    m_szText += ">\n";
  } else if (open.eState == qvState::SimpleText) {
    // The one text moves to a line of its own, under the tag.
    m_szText.insert(open.ziText, 1 + 4 * (ziLevel + 1), ' ');
    m_szText[open.ziText] = '\n';
    m_szText += '\n';
  }
  open.eState = qvState::Children;
}

QvXmlOut::QvXmlOut(QvXmlOutDocument& document, std::string_view svName)
    : m_document(document), m_ziLevel(0), m_nUncaught(std::uncaught_exceptions()) {
  m_document.Guarded([&] {
    document.m_vOpen.clear();
    document.m_vOpen.emplace_back();
    QvXmlOutDocument::qvOpen& open = document.m_vOpen.back();
    document.m_szText += '<';
    open.ziName = document.m_szText.size();
    open.nName = svName.size();
    document.m_szText += svName;
  });
}

QvXmlOut::QvXmlOut(QvXmlOut& parent, std::string_view svName)
    : m_document(parent.m_document), m_ziLevel(parent.m_ziLevel + 1), m_nUncaught(std::uncaught_exceptions()) {
  m_document.Guarded([&] {
    m_document.Begin_Children(parent.m_ziLevel);
    m_document.m_vOpen.resize(m_ziLevel + 1);
    QvXmlOutDocument::qvOpen& open = m_document.m_vOpen.back();
    open = QvXmlOutDocument::qvOpen();
    m_document.Indent(m_ziLevel);
    m_document.m_szText += '<';
    open.ziName = m_document.m_szText.size();
    open.nName = svName.size();
    m_document.m_szText += svName;
  });
}

QvXmlOut::~QvXmlOut() noexcept {
  if (m_document.m_bBroken || std::uncaught_exceptions() > m_nUncaught) {
    m_document.m_bBroken = true;
    return;
  }
  try {
    Close();
  } catch (...) {
    m_document.m_bBroken = true;
  }
}

void QvXmlOut::SetAttribute(std::string_view svName, std::string_view svValue) {
  m_document.Guarded([&] { Print_Attribute(svName, svValue); });
}

void QvXmlOut::Print_Attribute(std::string_view svName, std::string_view svValue) {
  std::string& szText = m_document.m_szText;
  QvXmlOutDocument::qvOpen& open = m_document.m_vOpen[m_ziLevel];
  if (open.eState == QvXmlOutDocument::qvState::Tag && Get_bPlain(svName) && Get_bPlain(svValue)) {
    // Copied into room made once: the common case, an attribute of a tag still open.
    const std::size_t ziAt = szText.size();
    szText.resize(ziAt + svName.size() + svValue.size() + 4);
    char* p = &szText[ziAt];
    *p++ = ' ';
    std::memcpy(p, svName.data(), svName.size());
    p += svName.size();
    *p++ = '=';
    *p++ = '"';
    std::memcpy(p, svValue.data(), svValue.size());
    p[svValue.size()] = '"';
    return;
  }
  const std::string szAttribute = Get_szAttribute(svName, svValue);
  if (open.eState == QvXmlOutDocument::qvState::Tag) {
    szText += szAttribute;
    return;
  }
  // After the element's children: at the end of its tag, which only its own text follows.
  szText.insert(open.ziTagEnd, szAttribute);
  if (open.eState == QvXmlOutDocument::qvState::SimpleText) open.ziText += szAttribute.size();
}

void QvXmlOut::AddText(std::string_view svText) {
  m_document.Guarded([&] { Print_Text(svText); });
}

void QvXmlOut::Print_Text(std::string_view svText) {
  std::string& szText = m_document.m_szText;
  QvXmlOutDocument::qvOpen& open = m_document.m_vOpen[m_ziLevel];
  if (open.eState == QvXmlOutDocument::qvState::Tag) {
    open.ziTagEnd = szText.size();
    szText += '>';
    open.ziText = szText.size();
    open.eState = QvXmlOutDocument::qvState::SimpleText;
    Append_Encoded(svText, szText);
    return;
  }
  m_document.Begin_Children(m_ziLevel);
  m_document.Indent(m_ziLevel + 1);
  Append_Encoded(svText, szText);
  szText += '\n';
}

void QvXmlOut::Close() {
  std::string& szText = m_document.m_szText;
  const QvXmlOutDocument::qvOpen open = m_document.m_vOpen[m_ziLevel];
  m_document.m_vOpen.resize(m_ziLevel);
  if (open.eState == QvXmlOutDocument::qvState::Tag) {
    szText += " />\n";
    return;
  }
  if (open.eState == QvXmlOutDocument::qvState::Children) m_document.Indent(m_ziLevel);
  szText += "</";
  // The name as the tag printed it, earlier in the same text (append copies before it grows).
  szText.append(szText, open.ziName, open.nName);
  szText += ">\n";
}

// ---- Value kinds --------------------------------------------------------------------------------

std::wstring QvUIFileIO::ReplaceInvalidXMLCharacters(std::wstring wszText) {
  for (wchar_t& c : wszText)
    if (c == L'"' || c == L'<' || c == L'>') c = L'-';
  return wszText;
}

namespace QvXmlValue {

std::wstring Lowered(std::wstring wszText) {
  for (wchar_t& c : wszText)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wszText;
}

void Write_Integer(QvXmlOut* pElement, const char* szName, int iValue) {
  // The digits TinyXML's own "%d" gives, without a formatted print for each of a slide's integers.
  char szText[16];
  const std::to_chars_result result = std::to_chars(szText, szText + sizeof szText, iValue);
  pElement->SetAttribute(szName, std::string_view(szText, static_cast<std::size_t>(result.ptr - szText)));
}

void Write_Float(QvXmlOut* pElement, const char* szName, double fValue) {
  // The C library formats in the user's locale; the file must not depend on it. to_chars writes printf's "%f" digits in no locale at all, and a slide holds thousands of these.
  char szText[32];
  const std::to_chars_result result =
      std::to_chars(szText, szText + sizeof szText, fValue, std::chars_format::fixed, 6);
  if (result.ec == std::errc()) {
    pElement->SetAttribute(szName, std::string_view(szText, static_cast<std::size_t>(result.ptr - szText)));
    return;
  }
  // Only a value of more than two dozen digits before the point gets here.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(6) << fValue;
  pElement->SetAttribute(szName, out.str());
}

void Write_Flag(QvXmlOut* pElement, const char* szName, bool bValue) {
  pElement->SetAttribute(szName, bValue ? "true" : "false");
}

void Write_Text(QvXmlOut* pElement, const char* szName, const std::wstring& wszValue) {
  // Most values are short ASCII (numbers in lists, names, uuids): narrowed in place, no string made.
  char szNarrow[256];
  if (wszValue.size() <= sizeof szNarrow) {
    bool bAscii = true;
    for (std::size_t zi = 0; zi < wszValue.size(); ++zi) {
      bAscii &= static_cast<std::uint32_t>(wszValue[zi]) < 0x80;
      szNarrow[zi] = static_cast<char>(wszValue[zi]);
    }
    if (bAscii) return pElement->SetAttribute(szName, std::string_view(szNarrow, wszValue.size()));
  }
  pElement->SetAttribute(szName, QvUtf8::Encode(wszValue));
}

void Write_Name(QvXmlOut* pElement, const char* szName, const std::string& szBytes) {
  pElement->SetAttribute(szName, QvUtf8::EscapeName(szBytes));
}

std::string Read_Name(std::string_view svText) { return QvUtf8::UnescapeName(std::string(svText)); }

void Write_EnumName(QvXmlOut* pElement, const char* szName, std::wstring wszValue, bool bLowerCase) {
  Write_Text(pElement, szName, bLowerCase ? Lowered(wszValue) : wszValue);
}

namespace {
constexpr std::string_view s_asvBeatNames[6] = {"relative_time", "time", "duration", "velocity", "pad_start",
                                                "pad_end"};
}

void Write_fBeats(const QvItem& item, QvXmlOut* pElement) {
  for (int i = 0; i < 6; ++i)
    Write_Float(pElement, s_asvBeatNames[i].data(), item.Get_fBeat(static_cast<qvItemBeat>(i)));
}

bool Read_Integer(std::string_view szText, int* piValue) {
  std::size_t zi = 0;
  while (zi < szText.size() && std::isspace(static_cast<unsigned char>(szText[zi]))) ++zi;
  const std::size_t ziStart = zi;
  if (zi < szText.size() && (szText[zi] == '+' || szText[zi] == '-')) ++zi;
  const std::size_t ziDigits = zi;
  while (zi < szText.size() && szText[zi] >= '0' && szText[zi] <= '9') ++zi;
  if (zi == ziDigits) return false;
  // The digits read in place; a number past every long long is as much no int as one past INT_MAX.
  long long i = 0;
  const std::from_chars_result result = std::from_chars(szText.data() + ziDigits, szText.data() + zi, i);
  if (result.ec != std::errc()) return false;
  if (szText[ziStart] == '-') i = -i;
  if (i < INT_MIN || i > INT_MAX) return false;
  *piValue = static_cast<int>(i);
  return true;
}

bool Read_Float(std::string_view szText, double* pfValue) {
  // The writer's own form (an optional minus, digits, a point and digits, nothing else) is read
  // directly, to the same nearest double as the stream; every other form goes through the stream.
  const char* const pBegin = szText.data();
  const char* const pEnd = pBegin + szText.size();
  const char* p = pBegin + (pBegin != pEnd && *pBegin == '-');
  const char* const pDigits = p;
  while (p != pEnd && *p >= '0' && *p <= '9') ++p;
  bool bPlain = p != pDigits;
  if (bPlain && p != pEnd && *p == '.') {
    const char* const pFraction = ++p;
    while (p != pEnd && *p >= '0' && *p <= '9') ++p;
    bPlain = p != pFraction;
  }
  if (bPlain && p == pEnd) {
    double f = 0.0;
    const std::from_chars_result result = std::from_chars(pBegin, pEnd, f);
    if (result.ec == std::errc() && result.ptr == pEnd && std::isfinite(f)) {
      *pfValue = f;
      return true;
    }
  }
  std::istringstream in{std::string(szText)};
  in.imbue(std::locale::classic());
  double f = 0.0;
  in >> f;
  if (in.fail() || !std::isfinite(f)) return false;
  *pfValue = f;
  return true;
}

bool Read_Flag(std::string_view svText) { return svText == "true"; }

bool Read_FlagAnyCase(std::string_view svText) {
  static constexpr std::string_view svTrue = "true";
  if (svText.size() != svTrue.size()) return false;
  for (std::size_t zi = 0; zi < svTrue.size(); ++zi) {
    const char c = svText[zi];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != svTrue[zi]) return false;
  }
  return true;
}

bool Read_fBeats(std::string_view svLowerName, std::string_view svValue, QvItem& item) {
  for (int i = 0; i < 6; ++i) {
    double f = 0.0;
    if (svLowerName != s_asvBeatNames[i] || !Read_Float(svValue, &f)) continue;
    item.Set_fBeat(static_cast<qvItemBeat>(i), static_cast<double>(static_cast<float>(f)), true);
    return true;
  }
  return false;
}

}  // namespace QvXmlValue

namespace xv = QvXmlValue;

// ---- Service state ------------------------------------------------------------------------------

boost::shared_ptr<QvProject> QvUIFileIO::s_spParentProject;
boost::shared_ptr<QvSlide> QvUIFileIO::s_spParentSlide;
boost::shared_ptr<QvNotation> QvUIFileIO::s_spParentNotation;
boost::shared_ptr<QvAudio> QvUIFileIO::s_spParentAudio;
boost::shared_ptr<QvGeometry> QvUIFileIO::s_spParentGeometry;
const char* const QvUIFileIO::s_szMelodyInstruments[3] = {"voxinstrument", "leadinstrument", "bassinstrument"};
unsigned QvUIFileIO::s_ziPrograms = 0;

QvUIFileIO::QvUIFileIO(const QvUIFileIO& source) : m_bServiceFlag(source.m_bServiceFlag) {}

QvUIFileIO& QvUIFileIO::operator=(const QvUIFileIO& source) {
  m_bServiceFlag = source.m_bServiceFlag;
  return *this;
}

QvUIFileIO& QvUIFileIO::Reset() {
  m_bServiceFlag = false;
  return *this;
}

boost::shared_ptr<QvMediaEntry> QvUIFileIO::Get_spLastAddedMediaEntry_ForMedia(qvMedia eMedia) const {
  if (!m_spLastAddedMediaEntry || m_spLastAddedMediaEntry->Get_eMedia() != eMedia) return {};
  return m_spLastAddedMediaEntry;
}

bool QvUIFileIO::Delete_spMediaEntry_AndFile(const boost::shared_ptr<QvProject>& spProject,
                                             const boost::shared_ptr<QvSlide>& spSlide,
                                             const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject || !spSlide || !spEntry) return false;
  boost::shared_ptr<QvClip> spFound;
  for (const boost::shared_ptr<QvItem>& spItem : *spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP)) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem);
    if (spClip && spClip->m_spMediaEntry == spEntry) {
      spFound = spClip;
      break;
    }
  }
  if (!spFound) return false;
  QvLibrary::SelectAfterCreation(spFound, true, false);
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"delete", L"dont_play_sound_no_trash");
  return true;
}

bool QvUIFileIO::Get_bMediaName(const std::wstring& wszText, qvMedia* peMedia) {
  return xv::Read_EnumName(wszText, QV_MEDIA_COUNT, [](qvMedia e) { return QvGenericUtils::Get_wszMedia(e); }, peMedia);
}

using QvXmlBlock::Write_Child;

// ---- Shared block helpers -----------------------------------------------------------------------

namespace QvXmlBlock {

void Write_Child(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spChild, std::string_view szName,
                 QvXmlOut* pParent, int iDepth) {
  if (!spChild || szName.empty()) return;
  QvXmlOut child(*pParent, szName);
  io.IOItem_Write_XmlElement(spChild, &child, iDepth + 1);
}

void Write_TrackChild(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spChild, qvSectionTrack eTrack,
                      QvXmlOut* pParent, int iDepth) {
  if (!spChild) return;
  Write_Child(io, spChild, QvUtf8::Encode(QvGenericUtils::Get_wszItemType(spChild, eTrack, QV_PATTERNSTEP_FIRST)),
              pParent, iDepth);
}

void Write_Channels(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth) {
  QvXmlValue::Write_Integer(pElement, "nchannels", static_cast<int>(spItem->Get_nGeoChannels()));
  io.Write_GeoChannels(spItem, pElement, iDepth);
}

const std::wstring& qvXmlAttribute::wszValue() const {
  if (!m_bDecoded) {
    m_wszValue = QvUtf8::Decode(std::string(szValue));
    m_bDecoded = true;
  }
  return m_wszValue;
}

qvXmlAttribute& qvXmlAttribute::operator=(const qvXmlAttribute& other) {
  if (this == &other) return *this;
  m_szLoweredName = other.m_szLoweredName;
  m_bOwnName = other.m_bOwnName;
  szName = m_bOwnName ? std::string_view(m_szLoweredName) : other.szName;
  szValue = other.szValue;
  m_wszValue = other.m_wszValue;
  m_bDecoded = other.m_bDecoded;
  return *this;
}

void qvXmlAttribute::Assign(const char* szRawName, const char* szRawValue) {
  // The parsed document's own text, seen in place; only a name that is not in lower case already
  // (none the program writes) is lowered into a copy.
  szName = szRawName;
  bool bUpper = false;
  for (const char c : szName) bUpper |= c >= 'A' && c <= 'Z';
  if (bUpper) {
    m_szLoweredName.assign(szName);
    for (char& c : m_szLoweredName)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    szName = m_szLoweredName;
  }
  m_bOwnName = bUpper;
  szValue = szRawValue;
  m_bDecoded = false;
}

qvXmlAttributes Get_vAttributes(pugi::xml_node element) {
  qvXmlAttributes vAttributes;
  Get_vAttributes(element, vAttributes);
  return vAttributes;
}

void Get_vAttributes(pugi::xml_node element, qvXmlAttributes& vAttributes) {
  std::size_t nAttributes = 0;
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute())
    ++nAttributes;
  vAttributes.resize(nAttributes);
  std::size_t zi = 0;
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute())
    vAttributes[zi++].Assign(attribute.name(), attribute.value());
}

bool Read_FloatList(const qvXmlAttribute& a, std::vector<float>* pvfValues) {
  std::vector<float> vf;
  if (!QvGenericUtils::Get_FloatVector(a.wszValue().c_str(), vf)) return false;
  // The parser stops at the first word that is no number: such a list is malformed, not shorter.
  std::wistringstream words(a.wszValue());
  std::size_t nWords = 0;
  for (std::wstring wszWord; words >> wszWord;) ++nWords;
  if (nWords != vf.size()) return false;
  for (const float f : vf)
    if (!std::isfinite(f)) return false;
  *pvfValues = vf;
  return true;
}

bool Read_Single(const qvXmlAttribute& a, float* pfValue) {
  double f = 0.0;
  if (!QvXmlValue::Read_Float(a.szValue, &f) || std::fabs(f) > 3.4e38) return false;
  *pfValue = static_cast<float>(f);
  return true;
}

bool Read_SingleAsDouble(const qvXmlAttribute& a, double* pfValue) {
  float f = 0.0f;
  if (!Read_Single(a, &f)) return false;
  *pfValue = f;
  return true;
}

bool Read_Vector(const qvXmlAttribute& a, QvVector4f* pvValue) {
  QvVector4f v;
  if (!QvGenericUtils::Get_kVector4f(a.wszValue().c_str(), v)) return false;
  *pvValue = v;
  return true;
}

void Write_Vector(QvXmlOut* pElement, const char* szName, const QvVector4f& vValue) {
  QvXmlValue::Write_Text(pElement, szName, QvGenericUtils::Get_wszVector4f_XYZH(vValue));
}

}  // namespace QvXmlBlock

void QvUIFileIO::Write_GeoChannels(const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth) {
  if (!spItem || !pElement || !spItem->Get_pvspGeoChannels()) return;
  for (unsigned zi = 0; zi < spItem->Get_nGeoChannels(); ++zi)
    Write_Child(*this, spItem->Get_spGeoChannel(zi), "channel", pElement, iDepth);
}

// ---- Attribute reader ---------------------------------------------------------------------------

namespace {

using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Read_FloatList;
using QvXmlBlock::Store;

bool Read_PROJECT(QvProject& project, const qvXmlAttribute& a);
bool Read_MEDIAENTRY(QvUIFileIO& io, QvMediaEntry& entry, const qvXmlAttribute& a);
using QvXmlBlock::Read_SLIDE;

// The library's attributes are known and carry nothing to keep.
bool Read_LIBRARY(const qvXmlAttribute& a) { return a.Is("type") || a.Is("year"); }

}  // namespace

namespace {

// The attribute lists of the elements being read, one per reader in progress on this thread (a
// reader may read another element's attributes inside its own): kept from element to element, so
// that a lesson's hundred thousand attributes are copied into strings that already have room.
class qvAttributeLease {
public:
  qvAttributeLease() : m_vAttributes(Take()) {}
  ~qvAttributeLease() { --InUse(); }
  qvAttributeLease(const qvAttributeLease&) = delete;
  qvAttributeLease& operator=(const qvAttributeLease&) = delete;
  QvXmlBlock::qvXmlAttributes& m_vAttributes;

private:
  static std::deque<QvXmlBlock::qvXmlAttributes>& Lists() {
    thread_local std::deque<QvXmlBlock::qvXmlAttributes> s_dqLists;
    return s_dqLists;
  }
  static std::size_t& InUse() {
    thread_local std::size_t s_nInUse = 0;
    return s_nInUse;
  }
  static QvXmlBlock::qvXmlAttributes& Take() {
    std::deque<QvXmlBlock::qvXmlAttributes>& dqLists = Lists();
    if (InUse() == dqLists.size()) dqLists.emplace_back();
    return dqLists[InUse()++];
  }
};

}  // namespace

int QvUIFileIO::IOItem_Read_XmlAttributes(pugi::xml_node element, const boost::shared_ptr<QvItem>& spItem) {
  if (!element || !spItem) return 0;
  // Each of these classes makes items of its one type: the other items of a file, by far the
  // most, are told apart by their type rather than by a cast to each class.
  const qvItemType eType = spItem->Get_eItemType();
  const auto as = [&spItem, eType](auto* pKind, qvItemType eKindType) {
    using T = std::remove_pointer_t<decltype(pKind)>;
    return eType == eKindType ? boost::dynamic_pointer_cast<T>(spItem) : boost::shared_ptr<T>();
  };
  const boost::shared_ptr<QvProject> spProject = as(static_cast<QvProject*>(nullptr), QV_ITEMTYPE_PROJECT);
  const boost::shared_ptr<QvMediaEntry> spEntry = as(static_cast<QvMediaEntry*>(nullptr), QV_ITEMTYPE_MEDIA_ENTRY);
  const boost::shared_ptr<QvSlide> spSlide = as(static_cast<QvSlide*>(nullptr), QV_ITEMTYPE_SLIDE);
  if (spProject) s_spParentProject = spProject;
  if (spSlide) s_spParentSlide = spSlide;
  const qvAttributeLease lease;
  QvXmlBlock::Get_vAttributes(element, lease.m_vAttributes);
  const QvXmlBlock::qvXmlAttributes& vAttributes = lease.m_vAttributes;
  // An audio element is read whole: its length needs its rate and channels, in any order.
  if (const boost::shared_ptr<QvAudio> spAudio = as(static_cast<QvAudio*>(nullptr), QV_ITEMTYPE_AUDIO)) {
    s_spParentAudio = spAudio;
    IOAudio_Read_XmlAttributes(element, *spAudio);
    return static_cast<int>(vAttributes.size());
  }
  // The blocks of the song, the small items, animation and the page read a whole element at once:
  // some of their attributes act once per element, after the others.
  if (QvXmlBlock::Read_Song(vAttributes, spItem) || QvXmlBlock::Read_TrackItems(element, vAttributes, spItem) ||
      QvXmlBlock::Read_Notation(vAttributes, spItem) ||
      QvXmlBlock::Read_SmallItems(vAttributes, spItem) || QvXmlBlock::Read_Anim(vAttributes, spItem) ||
      QvXmlBlock::Read_Scene(vAttributes, spItem) || QvXmlBlock::Read_Geometry(vAttributes, spItem) ||
      QvXmlBlock::Read_Shapes(vAttributes, spItem) ||
      QvXmlBlock::Read_Page(vAttributes, spItem))
    return static_cast<int>(vAttributes.size());
  int nAttributes = 0;
  for (const qvXmlAttribute& a : vAttributes) {
    switch (spItem->Get_eItemType()) {
      case QV_ITEMTYPE_LIBRARY:
        Read_LIBRARY(a);
        break;
      case QV_ITEMTYPE_PROJECT:
        if (spProject) Read_PROJECT(*spProject, a);
        break;
      case QV_ITEMTYPE_MEDIA_ENTRY:
        if (spEntry) Read_MEDIAENTRY(*this, *spEntry, a);
        break;
      case QV_ITEMTYPE_SLIDE:
        if (spSlide) {
          Read_SLIDE(*spSlide, a);
          // The node reader numbers the slide's programs from zero.
          s_ziPrograms = 0;
        }
        break;
      default:
        break;
    }
    ++nAttributes;
  }
  return nAttributes;
}

namespace {

// ---- Library and snippet ----

}  // namespace

void QvXmlBlock::Write_LIBRARY(QvUIFileIO& io, QvLibrary& library, QvXmlOut* pElement, int iDepth) {
  xv::Write_Text(pElement, "type", L"library");
  xv::Write_Integer(pElement, "year", 2008);
  for (unsigned zi = 0; zi < library.Get_nItems(QV_LIBROOT_PROJECT); ++zi)
    Write_Child(io, library.Get_spItem(QV_LIBROOT_PROJECT, zi), "project", pElement, iDepth);
}

namespace {

// ---- Project ----

// The slide a project opens on again: the one being edited when it is the project's, else the
// first slide.
boost::shared_ptr<QvMediaEntry> Get_spReopenedEntry(QvProject& project) {
  const boost::shared_ptr<QvMediaEntry> spEdited = QvLibrary::Get_spTargetSlideMediaEntry();
  if (spEdited && QvItem::Find_spItem(spEdited, &project.m_vspMediaEntries)) return spEdited;
  return project.Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, true);
}

}  // namespace

void QvXmlBlock::Write_PROJECT(QvUIFileIO& io, const boost::shared_ptr<QvProject>& spProject, QvXmlOut* pElement,
                               int iDepth) {
  QvUIFileIO::s_spParentProject = spProject;
  QvProject& project = *spProject;
  xv::Write_Integer(pElement, "language", project.m_eLanguage);
  xv::Write_Text(pElement, "filter", project.m_wszFilter);
  xv::Write_Integer(pElement, "rating", project.Get_eRating());
  xv::Write_Integer(pElement, "geodrawmode", project.m_eGeoDrawMode);
  xv::Write_Integer(pElement, "presentation", project.m_ePresentation);
  xv::Write_Flag(pElement, "flipped", project.Get_bTabFlipped());
  xv::Write_Flag(pElement, "showslidenumbers", project.m_bShowSlideNumbers);
  xv::Write_EnumName(pElement, "renderscope", QvGenericUtils::Get_wszRenderScope(project.m_eRenderScope), true);
  if (const boost::shared_ptr<QvMediaEntry> spTarget = Get_spReopenedEntry(project))
    xv::Write_Text(pElement, "targetmediaentryref", spTarget->Get_wszUuid());
  project.ViewStates_Collect();
  xv::Write_Text(pElement, "viewstates", QvGenericUtils::Get_wszFloatVector(project.m_vfViewStates));
  xv::Write_Integer(pElement, "workfloatingbox", QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork());

  if (const boost::shared_ptr<QvTags> spTags = project.Get_spTags()) Write_Child(io, spTags, "tags", pElement, iDepth);
  io.Set_wfsProjectFolder(project.Get_wfsPath());
  for (const boost::shared_ptr<QvItem>& spEntry : project.m_vspMediaEntries)
    Write_Child(io, spEntry, "mediaentry", pElement, iDepth);
}

namespace {

bool Read_PROJECT(QvProject& project, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("language")) {
    if (xv::Read_Integer(a.szValue, &i) && i >= 0) Store(project, project.m_eLanguage, i);
  } else if (a.Is("filter")) {
    project.Set_wszFilter(a.wszValue());
  } else if (a.Is("rating")) {
    qvRating e = project.Get_eRating();
    if (Read_EnumNumber(a, QV_RATING_COUNT, &e)) project.Set_eRating(e);
  } else if (a.Is("geodrawmode")) {
    Read_EnumNumber(a, QV_GEODRAWMODE_COUNT, &project.m_eGeoDrawMode);
  } else if (a.Is("presentation")) {
    qvPresentation e = project.m_ePresentation;
    if (Read_EnumNumber(a, QV_PRESENTATION_COUNT, &e)) Store(project, project.m_ePresentation, e);
  } else if (a.Is("flipped")) {
    project.Set_bTabFlipped(xv::Read_FlagAnyCase(a.szValue));
  } else if (a.Is("showslidenumbers")) {
    Store(project, project.m_bShowSlideNumbers, xv::Read_FlagAnyCase(a.szValue));
  } else if (a.Is("renderscope")) {
    qvRenderScope e = project.m_eRenderScope;
    if (xv::Read_EnumName(a.wszValue(), QV_RENDERSCOPE_COUNT, &QvGenericUtils::Get_wszRenderScope, &e))
      Store(project, project.m_eRenderScope, e);
  } else if (a.Contains("targetmediaentryref")) {
    project.m_wszTempTargetMediaEntry = a.wszValue();
  } else if (a.Is("viewstates")) {
    std::vector<float> vf;
    if (Read_FloatList(a, &vf)) project.Set_vfViewStates(vf);
  } else if (a.Is("workfloatingbox")) {
    int e = 0;
    if (Read_EnumNumber(a, QV_FLOATINGBOX_COUNT, &e)) project.m_eFloatingBoxWork = e;
  } else {
    return false;
  }
  return true;
}

// ---- Media entry ----

}  // namespace

void QvXmlBlock::Write_MEDIAENTRY(QvUIFileIO& io, QvMediaEntry& entry, QvXmlOut* pElement, int iDepth) {
  xv::Write_EnumName(pElement, "media", QvGenericUtils::Get_wszMedia(entry.Get_eMedia(), QV_IMAGE_BITMAP), true);
  xv::Write_EnumName(pElement, "image", QvGenericUtils::Get_wszImage(entry.Get_eImage()), true);
  xv::Write_Text(pElement, "uuid", entry.Get_wszUuid());
  // Only on an entry whose picture file is of an older state: every other entry's index reads and
  // writes as before the mark, and the mark, beside the uuid, is taken off in place once a new
  // picture is written (QvUIFileIO::IOProjectIndex_ClearPreviewStale).
  if (entry.Get_bPreviewFileStale()) xv::Write_Flag(pElement, QvUIFileIO::kszPreviewStale, true);
  // An entry kept unopened is written back with the index's own words, which its path only joins.
  xv::Write_Name(pElement, "path",
                 entry.Get_bKeptUnopened() ? entry.Get_szIndexPath()
                                           : QvStdPath(entry.Get_wfsRelativePath(io.Get_wfsProjectFolder())).generic_string());
  xv::Write_Integer(pElement, "rating", entry.Get_eRating());
  xv::Write_Flag(pElement, "assigned", entry.m_bAssigned);
  xv::Write_Flag(pElement, "showinmediabay", entry.m_bShowInMediaBay);
  xv::Write_Flag(pElement, "autoaudio", entry.Get_bAutoAudio());
  xv::Write_Flag(pElement, "skipslide", entry.m_bSkipSlide);
  xv::Write_Flag(pElement, "slideopen", entry.m_bSlideOpen);
  // Only where the teacher's file had another name: every other entry's index reads as before.
  if (!entry.Get_wszSourceName().empty()) xv::Write_Name(pElement, "sourcename", QvUtf8::EncodeName(entry.Get_wszSourceName()));
  // An entry behind a way out of the lesson is written back as the index had it.
  if (const boost::shared_ptr<QvItem> spItem = entry.Get_spItem()) xv::Write_Flag(pElement, "targetforio", spItem->Get_bTarget());
  else if (entry.Get_bKeptUnopened()) xv::Write_Flag(pElement, "targetforio", entry.m_bTargetForIO);
  // Asked of the entry, so that a loaded slide's own sections are written, not a stale flag.
  std::vector<bool> vbSections(QV_SECTION_KINDS, false);
  for (int zi = 0; zi < QV_SECTION_KINDS; ++zi) vbSections[zi] = entry.Get_bSection(static_cast<qvSection>(zi));
  xv::Write_Text(pElement, "sections", QvGenericUtils::Get_wszBoolArray(vbSections));
  xv::Write_Integer(pElement, "bpm", entry.Get_nBpm());
  xv::Write_Float(pElement, "duration", entry.Get_fDuration_MSecs());
  xv::Write_Text(pElement, "sectionmap", QvMusicUtils::Get_wszSectionMap(entry.m_mapSections));
  // Always a tags element, empty for an entry without tags.
  QvXmlOut tags(*pElement, "tags");
  io.IOItem_Write_XmlElement(entry.Get_spTags(), &tags, iDepth + 1);
}

namespace {

// A path whose words leave the project folder, or that leaves it through a link or a mounted
// folder, is kept as the index has it, unopened, for the open's one alert: no slide is lost.
void Read_EntryPath(QvUIFileIO& io, QvMediaEntry& entry, const qvXmlAttribute& a) {
  const std::string szPath = xv::Read_Name(a.szValue);
  const boost::filesystem::path wfsRelative = QvBoostPath(std::filesystem::path(szPath));
  const boost::filesystem::path& wfsFolder = io.Get_wfsProjectFolder();
  if (!a.szValue.empty() && !entry.Set_wfsNamedOutside(wfsFolder, wfsRelative) &&
      !entry.Set_wfsBehindWayOut(wfsFolder, wfsRelative))
    entry.Set_wfsProjectRelativePath(wfsFolder, wfsRelative);
  entry.Set_szIndexPath(szPath);
}

bool Read_MEDIAENTRY(QvUIFileIO& io, QvMediaEntry& entry, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("media")) {
    qvMedia e = entry.Get_eMedia();
    if (QvUIFileIO::Get_bMediaName(a.wszValue(), &e)) entry.Set_eMedia(e);
  } else if (a.Is("image")) {
    qvImage e = entry.Get_eImage();
    if (xv::Read_EnumName(a.wszValue(), QV_IMAGE_COUNT, &QvGenericUtils::Get_wszImage, &e))
      Store(entry, entry.m_eImage, e);
  } else if (a.Is("uuid")) {
    if (!entry.Set_wszUuid(a.wszValue()))
      QvSystemLog::Warning(L"A media entry carries a malformed uuid; it keeps its own.");
  } else if (a.Is("path")) {
    Read_EntryPath(io, entry, a);
  } else if (a.Is("sourcename")) {
    // A name, never a path: what a lane shows, not what is opened.
    const std::wstring wszName = QvWidePath(std::filesystem::path(xv::Read_Name(a.szValue)).filename());
    entry.Set_wszSourceName(wszName);
  } else if (a.Is("rating")) {
    qvRating e = entry.Get_eRating();
    if (Read_EnumNumber(a, QV_RATING_COUNT, &e)) entry.Set_eRating(e);
  } else if (a.Is(QvUIFileIO::kszPreviewStale)) {
    // The picture on disk is of an older state of the slide: not read back, drawn again when shown.
    entry.Set_bPreviewFileStale(xv::Read_Flag(a.szValue));
  } else if (a.Is("assigned")) {
    Store(entry, entry.m_bAssigned, xv::Read_Flag(a.szValue));
  } else if (a.Is("showinmediabay")) {
    entry.m_bShowInMediaBay = xv::Read_Flag(a.szValue);
  } else if (a.Is("autoaudio")) {
    entry.Set_bAutoAudio(xv::Read_Flag(a.szValue));
  } else if (a.Is("targetforio")) {
    Store(entry, entry.m_bTargetForIO, xv::Read_Flag(a.szValue));
  } else if (a.Is("skipslide") || a.Is("slideopen")) {
    bool& bField = a.Is("skipslide") ? entry.m_bSkipSlide : entry.m_bSlideOpen;
    const bool bValue = xv::Read_Flag(a.szValue);
    if (bField != bValue) {
      bField = bValue;
      entry.Set_bParentProjectModified(true);
    }
  } else if (a.Is("sections")) {
    std::vector<bool> vbSections(QV_SECTION_KINDS, false);
    QvGenericUtils::Get_BoolArray(a.wszValue().c_str(), vbSections);
    entry.Set_vbSections(vbSections);
  } else if (a.Is("bpm")) {
    if (xv::Read_Integer(a.szValue, &i) && i >= 0) Store(entry, entry.m_nBpm, static_cast<std::int32_t>(i));
  } else if (a.Is("duration")) {
    double f = 0.0;
    if (xv::Read_Float(a.szValue, &f) && f >= 0.0) Store(entry, entry.m_fDuration, f);
  } else if (a.Is("sectionmap")) {
    qvSectionMap mapSections;
    if (QvMusicUtils::Get_SectionMap(a.wszValue(), mapSections)) Store(entry, entry.m_mapSections, mapSections);
  } else {
    return false;
  }
  return true;
}

}  // namespace
