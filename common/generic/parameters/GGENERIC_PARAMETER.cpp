// Parameters and parameter boxes: construction and copies, the two text forms, registration,
// lookup and typed access by key, and the categories that make the panel's tabs.
//
// Sections:
// ---- Parameter: construction and copies ----
// ---- Parameter: text forms ----
// ---- Box: construction and slots ----
// ---- Box: registration and lookup ----
// ---- Box: typed access ----
// ---- Box: stored text ----
// ---- Box: categories and panel height ----
#include "generic/parameters/GGENERIC_PARAMETER.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include <boost/format.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Text forms are printf formats applied in the classic locale, so a setting reads the same
// whatever the user's locale.
template <class T>
std::wstring Formatted(const wchar_t* wszFormat, T value) {
  // The classic locale has no digit grouping and a point for decimals, so 1234.5 under "%3.3f"
  // gives "1234.500" on any system.
  return (boost::wformat(wszFormat, std::locale::classic()) % value).str();
}

// An integer's text is the number and nothing after it but spaces: "12.7" is no integer, and
// reading its first digits would store a number no one wrote.
bool Get_iWholeValue(const wchar_t* wszText, int& iValue) {
  std::wistringstream in(wszText);
  // Without this the stream would follow the global locale, where a grouping sign such as the
  // comma in "1,234" could be read as part of the number.
  in.imbue(std::locale::classic());
  int iRead = 0;
  // Empty text, text that starts with no digit or sign, and a number too large for int all set the
  // fail state here, so "99999999999" is refused rather than cut to the int limit.
  if (!(in >> iRead)) return false;
  in >> std::ws;
  // The test is for the end of the text and not for the stream's state: after "12" the read itself
  // has reached the end, and skipping spaces there may set the fail state. "12  " passes; "12.7"
  // stops at the point and is refused.
  if (!in.eof()) return false;
  iValue = iRead;
  return true;
}

}  // namespace

// ---- Parameter: construction and copies ----

QvParameter::QvParameter() : QvItem(QV_ITEMTYPE_PARAMETER) { Reset(); }

QvParameter::QvParameter(const std::wstring& wszLabel) : QvParameter() {
  m_wszLabel = wszLabel;
  m_bHeader = true;
  m_eParamValue = QV_PARAMVALUE_FLOAT;
}

// A null text is stored as an empty one, since building a std::wstring from a null pointer is
// undefined.
QvParameter::QvParameter(const std::wstring& wszLabel, const wchar_t* wszValue) : QvParameter() {
  m_wszLabel = wszLabel;
  m_eParamValue = QV_PARAMVALUE_STRING;
  m_wszValue = wszValue ? wszValue : L"";
}

// The two range arguments are unnamed and dropped, so m_fMin and m_fMax keep the 0 and 1 that
// Reset gave them.
QvParameter::QvParameter(const std::wstring& wszLabel, float fValue, float, float) : QvParameter() {
  m_wszLabel = wszLabel;
  m_eParamValue = QV_PARAMVALUE_FLOAT;
  m_fValue = fValue;
}

// The kind is not set here because Reset, run through the delegated constructor, leaves it at
// Integer. The default is stored as given; the range acts on later writes.
QvParameter::QvParameter(const std::wstring& wszLabel, int iValue, int iMin, int iMax) : QvParameter() {
  m_wszLabel = wszLabel;
  m_iValue = iValue;
  // std::clamp needs a lower bound that is not above the upper one. An empty or reversed pair such
  // as 0, 0 therefore leaves the full int range from Reset, under which clamping changes nothing.
  if (iMin < iMax) {
    m_iMin = iMin;
    m_iMax = iMax;
  }
}

QvParameter::QvParameter(const std::wstring& wszLabel, bool bValue) : QvParameter() {
  m_wszLabel = wszLabel;
  m_eParamValue = QV_PARAMVALUE_BOOL;
  m_bValue = bValue;
  m_vwszPopupEntries = {L"No", L"Yes"};
}

QvParameter::QvParameter(const std::wstring& wszLabel, const double* pdColor) : QvParameter() {
  m_wszLabel = wszLabel;
  m_eParamValue = QV_PARAMVALUE_COLOR;
  // Exactly three doubles are read from the pointer; a null pointer leaves the black set by Reset.
  if (pdColor) m_dColor = {pdColor[0], pdColor[1], pdColor[2]};
}

// The base is built from the item type and not from the source, so the copy does not take over the
// source's item part.
QvParameter::QvParameter(const QvParameter& source) : QvItem(QV_ITEMTYPE_PARAMETER) {
  Reset();
  CopyContent(source);
}

QvParameter& QvParameter::operator=(const QvParameter& source) {
  if (this != &source) CopyContent(source);
  return *this;
}

QvParameter::~QvParameter() = default;

void QvParameter::CopyContent(const QvParameter& source) {
  m_wszLabel = source.m_wszLabel;
  m_wszKey = source.m_wszKey;
  m_bHeader = source.m_bHeader;
  m_eParamValue = source.m_eParamValue;
  m_bValue = source.m_bValue;
  m_iValue = source.m_iValue;
  m_iMin = source.m_iMin;
  m_iMax = source.m_iMax;
  m_fValue = source.m_fValue;
  m_wszValue = source.m_wszValue;
  m_dColor = source.m_dColor;
  m_bReadOnly = source.m_bReadOnly;
  m_fMin = source.m_fMin;
  m_fMax = source.m_fMax;
  m_vwszPopupEntries = source.m_vwszPopupEntries;
}

void QvParameter::Reset() {
  m_wszLabel = L"Untitled";
  m_wszKey = L"X.X";
  m_bHeader = false;
  m_eParamValue = QV_PARAMVALUE_INTEGER;
  m_bValue = false;
  m_iValue = 0;
  m_iMin = std::numeric_limits<int>::min();
  m_iMax = std::numeric_limits<int>::max();
  m_fValue = 0.0f;
  m_wszValue.clear();
  m_dColor = {0.0, 0.0, 0.0};
  m_bReadOnly = false;
  m_fMin = 0.0f;
  m_fMax = 1.0f;
  m_vwszPopupEntries.clear();
}

boost::shared_ptr<QvItem> QvParameter::Get_spNewCopy() { return NewCopy_As<QvParameter>(); }

bool QvParameter::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != QV_ITEMTYPE_PARAMETER) return true;
  // The static cast rests on the type test above: an item that reports the Parameter type is taken
  // to be a QvParameter. Assigning an item to itself is skipped and still counts as success.
  if (spItem.get() != this) CopyContent(*boost::static_pointer_cast<QvParameter>(spItem));
  return true;
}

void QvParameter::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  m_bSelected = bSelected;
}

namespace {

// The parent as the panel class of its item type; empty for a parent of another type.
template <class Panel>
boost::shared_ptr<Panel> ParentAs(const boost::shared_ptr<QvItem>& spParent, qvItemType eType) {
  // An expired parent arrives here as an empty pointer, because Get_spParentItem locks a weak
  // reference. The type test comes first; the dynamic cast then gives an empty pointer if the
  // object is not of the panel class.
  if (!spParent || spParent->Get_eItemType() != eType) return {};
  return boost::dynamic_pointer_cast<Panel>(spParent);
}

}  // namespace

boost::shared_ptr<QvControllerPreferences> QvParameter::Get_spParentQvControllerPreferences() {
  return ParentAs<QvControllerPreferences>(Get_spParentItem(), QV_ITEMTYPE_PREFERENCES);
}

boost::shared_ptr<QvControllerSPanel> QvParameter::Get_spParentQvControllerSPanel() {
  return ParentAs<QvControllerSPanel>(Get_spParentItem(), QV_ITEMTYPE_SLIDE_PANEL);
}

boost::shared_ptr<QvControllerActionPopup> QvParameter::Get_spParentQvControllerActionPopup() {
  return ParentAs<QvControllerActionPopup>(Get_spParentItem(), QV_ITEMTYPE_ACTION_POPUP);
}

// ---- Parameter: text forms ----

std::wstring QvParameter::IO_Get_wszValue() const {
  // For a choice the stored text is the index, not the entry's wording, so entries can be reworded
  // without touching stored settings. A floating value keeps three decimals: 0.12345 is stored as
  // "0.123".
  switch (m_eParamValue) {
    case QV_PARAMVALUE_BOOL:
      return m_bValue ? L"true" : L"false";
    case QV_PARAMVALUE_INTEGER:
      return Formatted(L"%i", m_iValue);
    case QV_PARAMVALUE_FLOAT:
      return Formatted(L"%3.3f", m_fValue);
    case QV_PARAMVALUE_STRING:
      return m_wszValue;
    default:
      return L"";
  }
}

bool QvParameter::IO_Set_wszValue(const wchar_t* wszText) {
  if (!wszText) return false;
  switch (m_eParamValue) {
    case QV_PARAMVALUE_BOOL:
      // The comparison is exact, so "True", "1" and "Yes" all store false, and the call still
      // reports success.
      m_bValue = std::wstring(wszText) == L"true";
      return true;
    case QV_PARAMVALUE_INTEGER: {
      int iValue = 0;
      if (!Get_iWholeValue(wszText, iValue)) return false;
      // With a range of 0 to 10, "25" stores 10 and "-3" stores 0. Choices are clamped here as
      // well, unlike in the box's Set_iParameter. The local iValue keeps a refused text from
      // reaching m_iValue.
      m_iValue = std::clamp(iValue, m_iMin, m_iMax);
      return true;
    }
    case QV_PARAMVALUE_FLOAT:
      return QvGenericUtilsParser::Get_fValue(wszText, m_fValue);
    case QV_PARAMVALUE_STRING:
      m_wszValue = wszText;
      return true;
    default:
      return false;
  }
}

std::wstring QvParameter::Get_wszControlValue() const {
  switch (m_eParamValue) {
    case QV_PARAMVALUE_BOOL:
      return m_bValue ? L"Yes" : L"No";
    case QV_PARAMVALUE_INTEGER:
      if (m_vwszPopupEntries.empty()) return Formatted(L"%i", m_iValue);
      // A negative index turns into a very large unsigned number (-1 becomes 4294967295 with a
      // 32-bit unsigned), so the bounds test in Get_wszPopupEntry treats it like any other value
      // outside the entries.
      return Get_wszPopupEntry(static_cast<unsigned>(m_iValue));
    case QV_PARAMVALUE_FLOAT:
      return Formatted(L"%3.1f", m_fValue);
    case QV_PARAMVALUE_STRING:
      return m_wszValue;
    default:
      return L"Error";
  }
}

// The early return also lets an unchanged choice through, whose entry text would normally not
// parse as an integer. Text settings skip the comparison because what they show is the value
// itself. Any other text goes through the stored form's parsing, with its clamping and refusals.
bool QvParameter::Set_wszControlValue(const std::wstring& wszText) {
  // The field shows a rounded value: taking back what it shows would round the value itself.
  if (m_eParamValue != QV_PARAMVALUE_STRING && wszText == Get_wszControlValue()) return true;
  return IO_Set_wszValue(wszText.c_str());
}

std::wstring QvParameter::Get_wszPopupEntry(unsigned ziEntry) const {
  // The lookup has three steps: the entry itself, then the one named by m_iShownOutsideEntries,
  // then "?". With three entries and m_iShownOutsideEntries at 0, index 7 gives the text of entry
  // 0, while the parameter's value stays 7.
  if (ziEntry < m_vwszPopupEntries.size()) return m_vwszPopupEntries[ziEntry];
  if (m_iShownOutsideEntries >= 0 && static_cast<std::size_t>(m_iShownOutsideEntries) < m_vwszPopupEntries.size())
    return m_vwszPopupEntries[static_cast<std::size_t>(m_iShownOutsideEntries)];
  return L"?";
}

qvUIControl QvParameter::Get_eUIControl_Logical() const {
  switch (m_eParamValue) {
    case QV_PARAMVALUE_BOOL:
      // The kind is tested before the entries matter: a flag built by the bool constructor also
      // has popup entries, yet it gets a check box and not a popup.
      return QV_UICONTROL_CHECK;
    case QV_PARAMVALUE_INTEGER:
      return m_vwszPopupEntries.empty() ? QV_UICONTROL_INPUT : QV_UICONTROL_POPUPBOX;
    case QV_PARAMVALUE_FLOAT:
    case QV_PARAMVALUE_STRING:
    case QV_PARAMVALUE_COLOR:
      return QV_UICONTROL_INPUT;
    default:
      return QV_UICONTROL_TEXT;
  }
}

// ---- Box: construction and slots ----

QvParameterBox::QvParameterBox(qvItemType eType) : QvItem(eType), m_bDeclaring(false) { Reset(); }

// The parameters are left out because the map holds shared pointers: copying it would make both
// boxes edit the same QvParameter objects. The copy's empty map is also what lets
// Declare_Parameters run for it.
QvParameterBox::QvParameterBox(const QvParameterBox& source)
    : QvItem(source),
      m_ziActiveTab(source.m_ziActiveTab),
      m_bAnimating(source.m_bAnimating),
      m_fPanelCy(source.m_fPanelCy),
      m_bDeclaring(false) {}

// The parameters this box already holds stay in place with their values; neither the map nor the
// registration order is touched.
QvParameterBox& QvParameterBox::operator=(const QvParameterBox& source) {
  QvItem::operator=(source);
  m_ziActiveTab = source.m_ziActiveTab;
  m_bAnimating = source.m_bAnimating;
  m_fPanelCy = source.m_fPanelCy;
  return *this;
}

QvParameterBox::~QvParameterBox() = default;

void QvParameterBox::Reset() {
  m_ziActiveTab = 0;
  m_bAnimating = false;
  m_fPanelCy = 480.0f;
  m_ziRowScroll = 0;
}

// Both containers must be emptied together. The map owns the parameters and the vector refers to
// them weakly, so clearing the map alone would leave dead positions ahead of those the next
// declaration appends.
void QvParameterBox::Clear_Parameters() {
  m_mapParameters.clear();
  m_vwpParameters.clear();
}

boost::shared_ptr<QvItem> QvParameterBox::Get_spIdOwner(const QvId& id, std::wstring*) {
  // The search runs over the registration order, so rows added without a key are found too. It
  // does not declare, so a box that has had no lookup yet finds nothing.
  for (const boost::weak_ptr<QvParameter>& wpParameter : m_vwpParameters) {
    const boost::shared_ptr<QvParameter> spParameter = wpParameter.lock();
    if (spParameter && spParameter->m_id == id) return spParameter;
  }
  return {};
}

void QvParameterBox::Get_ziTabIcon(const std::wstring&, qvGLSubTexture& eSubTexture, unsigned& ziIndex) {
  eSubTexture = static_cast<qvGLSubTexture>(QV_SUBTEX_ICONS);
  ziIndex = 18;
}

qvToolTip QvParameterBox::Get_eTooltip_OPTIONS() { return QV_TOOLTIP_KEYFRAMES; }

// ---- Box: registration and lookup ----

void QvParameterBox::Add_spParameter(const std::wstring& wszGroup, const std::wstring& wszKey,
                                     boost::shared_ptr<QvParameter> spParameter) {
  // The parameter must not be empty. The assertion can be compiled out, and the next steps write
  // through the pointer.
  BOOST_ASSERT(spParameter);
  const std::wstring wszFullKey = wszGroup + L"." + wszKey;
  spParameter->m_wszKey = wszFullKey;
  // Registering a key twice replaces the map's owner but leaves the old position in the order. If
  // nothing else owns the first parameter, its slot expires: after two registrations of "A.x" in
  // an empty box, position 0 is dead and position 1 holds the new one.
  m_mapParameters[wszFullKey] = spParameter;
  m_vwpParameters.push_back(spParameter);
}

void QvParameterBox::Vector_Parameters_Add(boost::shared_ptr<QvParameter> spParameter) {
  // The box keeps a weak reference only, so the caller must own the row for as long as it should
  // appear.
  m_vwpParameters.push_back(spParameter);
  Set_bModified(true);
}

void QvParameterBox::Declare_Parameters() {
  // Init_Parameters may look up keys itself, and each lookup comes back here. Until the first
  // registration the map is still empty, so the flag is what stops the recursion. A declaration
  // that registers nothing is run again at the next lookup.
  if (!m_mapParameters.empty() || m_bDeclaring) return;
  m_bDeclaring = true;
  Init_Parameters();
  m_bDeclaring = false;
}

boost::shared_ptr<QvParameter> QvParameterBox::Get_spParameter(const std::wstring& wszKey) {
  Declare_Parameters();
  // find is used rather than operator[], which would insert an empty pointer for an unknown key;
  // IO_Get_wszParameters would then dereference it.
  const auto it = m_mapParameters.find(wszKey);
  return it == m_mapParameters.end() ? boost::shared_ptr<QvParameter>() : it->second;
}

boost::shared_ptr<QvParameter> QvParameterBox::Get_spParameter(const std::wstring& wszGroup,
                                                               const std::wstring& wszKey) {
  return Get_spParameter(wszGroup + L"." + wszKey);
}

boost::shared_ptr<QvParameter> QvParameterBox::Vector_Get_spParameter(int ziPosition) const {
  // The sign is tested before the cast, which would turn a negative position into a huge one. An
  // empty result can mean a position out of range or a parameter that no longer exists.
  if (ziPosition < 0 || static_cast<std::size_t>(ziPosition) >= m_vwpParameters.size()) return {};
  return m_vwpParameters[static_cast<std::size_t>(ziPosition)].lock();
}

bool QvParameterBox::Get_spParameter(unsigned ziPosition, std::wstring& wszGroup, std::wstring& wszKey,
                                     boost::shared_ptr<QvParameter>& spParameter) const {
  const boost::shared_ptr<QvParameter> spFound = Vector_Get_spParameter(static_cast<int>(ziPosition));
  if (!spFound || ziPosition >= m_vwpParameters.size()) return false;
  wszGroup = Get_wszKeyCategory(spFound->m_wszKey);
  wszKey = Get_wszKeyParam(spFound->m_wszKey);
  spParameter = spFound;
  return true;
}

// The split is at the first point, so "A.b.c" has the category "A" and, from Get_wszKeyParam, the
// name "b.c". A group name must therefore contain no point if it is to be recovered whole.
std::wstring QvParameterBox::Get_wszKeyCategory(const std::wstring& wszKey) {
  const std::size_t ziPoint = wszKey.find(L'.');
  return ziPoint == std::wstring::npos ? wszKey : wszKey.substr(0, ziPoint);
}

std::wstring QvParameterBox::Get_wszKeyParam(const std::wstring& wszKey) {
  const std::size_t ziPoint = wszKey.find(L'.');
  return ziPoint == std::wstring::npos ? wszKey : wszKey.substr(ziPoint + 1);
}

// ---- Box: typed access ----

boost::shared_ptr<QvParameter> QvParameterBox::Get_spParameterOfKind(const std::wstring& wszKey,
                                                                     qvParamValue eKind) {
  boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  // Kinds are never converted: Get_iParameter on a Float holding 2.5 returns 0, not 2. The typed
  // getters and setters below all go through this test.
  if (spParameter && spParameter->m_eParamValue != eKind) spParameter.reset();
  return spParameter;
}

bool QvParameterBox::Get_bParameter(const std::wstring& wszKey) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_BOOL);
  return spParameter && spParameter->m_bValue;
}

// A result of 0 does not tell a stored 0 from a missing key or another kind; a caller that must
// know has to look the parameter up.
int QvParameterBox::Get_iParameter(const std::wstring& wszKey) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_INTEGER);
  return spParameter ? spParameter->m_iValue : 0;
}

float QvParameterBox::Get_fParameter(const std::wstring& wszKey) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_FLOAT);
  return spParameter ? spParameter->m_fValue : 0.0f;
}

std::wstring QvParameterBox::Get_wszParameter(const std::wstring& wszKey) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_STRING);
  return spParameter ? spParameter->m_wszValue : std::wstring();
}

void QvParameterBox::Set_Parameter(const std::wstring& wszKey, bool bValue) { Set_bParameter(wszKey, bValue); }

void QvParameterBox::Set_Parameter(const std::wstring& wszKey, int iValue) { Set_iParameter(wszKey, iValue); }

// The argument has to be a float: a double converts equally well to bool, int and float, so a
// literal such as 0.5 without the f suffix makes the call ambiguous.
void QvParameterBox::Set_Parameter(const std::wstring& wszKey, float fValue) { Set_fParameter(wszKey, fValue); }

// Without this overload a wide text literal would convert to bool and select the flag version. The
// result of Set_wszParameter is dropped, so a missing key goes unnoticed here.
void QvParameterBox::Set_Parameter(const std::wstring& wszKey, const wchar_t* wszValue) {
  Set_wszParameter(wszKey, wszValue ? wszValue : L"");
}

bool QvParameterBox::Set_bParameter(const std::wstring& wszKey, bool bValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_BOOL);
  if (spParameter) spParameter->m_bValue = bValue;
  return static_cast<bool>(spParameter);
}

bool QvParameterBox::Set_iParameter(const std::wstring& wszKey, int iValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_INTEGER);
  if (!spParameter) return false;
  // A cell hands on what its file said, and the cell readers take the number as their enumeration.
  // A choice keeps a number past its entries: its readers take that as the choice's default.
  const bool bChoice = !spParameter->m_vwszPopupEntries.empty();
  // For a plain integer with the range 0 to 10, 25 is stored as 10. A choice with three entries
  // keeps 7, and its text then comes from the fallback in Get_wszPopupEntry.
  spParameter->m_iValue = bChoice ? iValue : std::clamp(iValue, spParameter->m_iMin, spParameter->m_iMax);
  return true;
}

bool QvParameterBox::Set_fParameter(const std::wstring& wszKey, float fValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_FLOAT);
  // Floating settings have no range to clamp to, so this is the one check on the number: NaN and
  // the infinities are refused and the old value stays.
  if (!spParameter || !std::isfinite(fValue)) return false;
  spParameter->m_fValue = fValue;
  return true;
}

bool QvParameterBox::Set_wszParameter(const std::wstring& wszKey, const std::wstring& wszValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_STRING);
  if (spParameter) spParameter->m_wszValue = wszValue;
  return static_cast<bool>(spParameter);
}

void QvParameterBox::Toggle_bParameter(const std::wstring& wszKey) {
  if (const boost::shared_ptr<QvParameter> spParameter = Get_spParameterOfKind(wszKey, QV_PARAMVALUE_BOOL))
    spParameter->m_bValue = !spParameter->m_bValue;
}

void QvParameterBox::Set_bReadOnly(const std::wstring& wszKey, bool bReadOnly) {
  // Works on a parameter of any kind. The flag is just recorded: the typed setters and
  // IO_Set_wszParameter do not consult it, so code can still change a read-only setting.
  if (const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey)) spParameter->m_bReadOnly = bReadOnly;
}

bool QvParameterBox::Get_bReadOnly(const std::wstring& wszKey) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter && spParameter->m_bReadOnly;
}

// ---- Box: stored text ----

bool QvParameterBox::IO_Set_wszParameter(const std::wstring& wszKey, const wchar_t* wszText) {
  // The lookup declares the parameters first if needed, so stored text lands on top of the
  // defaults and not before them.
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter && spParameter->IO_Set_wszValue(wszText);
}

unsigned QvParameterBox::IO_Get_wszParameters(std::vector<std::wstring>& vwszKeys,
                                              std::vector<std::wstring>& vwszValues) const {
  // The results are appended to what the vectors already hold, while the returned number counts
  // this call's entries alone. Rows added without a key are not in the map and so are not stored;
  // a heading is written as its Float value, "0.000".
  for (const auto& entry : m_mapParameters) {
    vwszKeys.push_back(entry.first);
    vwszValues.push_back(entry.second->IO_Get_wszValue());
  }
  return static_cast<unsigned>(m_mapParameters.size());
}

// ---- Box: categories and panel height ----

void QvParameterBox::Get_wszCategories_And_Ranges(std::vector<std::wstring>& vwszNames,
                                                  std::vector<unsigned>& vziFirst,
                                                  std::vector<unsigned>& vziLast) const {
  // The caller's vectors may already hold entries. Remembering the starting size keeps the run
  // detection and the end positions to the ones added here.
  const std::size_t nFirstNew = vziFirst.size();
  std::wstring wszPrevious;
  // Groups A, A, B, A at positions 0 to 3 give three categories: A 0-1, B 2-2 and A 3-3. A group
  // registered in two separate places therefore makes two tabs.
  for (std::size_t zi = 0; zi < m_vwpParameters.size(); ++zi) {
    const boost::shared_ptr<QvParameter> spParameter = m_vwpParameters[zi].lock();
    // An expired slot opens no category, but positions are not renumbered, so it still counts
    // inside the range around it.
    if (!spParameter) continue;
    const std::wstring wszGroup = Get_wszKeyCategory(spParameter->m_wszKey);
    // The size test lets the first live parameter open a category even when its group is empty and
    // so equals the initial wszPrevious.
    if (wszGroup == wszPrevious && vziFirst.size() > nFirstNew) continue;
    vwszNames.push_back(wszGroup);
    vziFirst.push_back(static_cast<unsigned>(zi));
    wszPrevious = wszGroup;
  }
  // Each category ends where the next begins; the last one at the last registered position, so a
  // row added without a key still belongs to it.
  for (std::size_t zj = nFirstNew; zj < vziFirst.size(); ++zj)
    vziLast.push_back(zj + 1 < vziFirst.size() ? vziFirst[zj + 1] - 1
                                               : static_cast<unsigned>(m_vwpParameters.size() - 1));
}

float QvParameterBox::Get_fPanelCy() {
  std::vector<std::wstring> vwszNames;
  std::vector<unsigned> vziFirst;
  std::vector<unsigned> vziLast;
  // This reads the registration order without declaring, so a box that has had no lookup yet
  // counts no rows.
  Get_wszCategories_And_Ranges(vwszNames, vziFirst, vziLast);
  float fRows = 0.0f;
  // An active tab outside the categories leaves the row count at 0, and the height is then just
  // the fixed parts.
  if (m_ziActiveTab >= 0 && static_cast<std::size_t>(m_ziActiveTab) < vziFirst.size())
    fRows = static_cast<float>(vziLast[m_ziActiveTab] - vziFirst[m_ziActiveTab] + 1);
  const float fAllowance = Get_eTabStyle() == 0 ? 56.0f : 92.0f;
  // Five rows with text tabs give 105 + 56 + 20 + 12 + 22 = 215; with toolbar tabs the same rows
  // give 251. The count is of positions, so expired slots within the tab's range add height too.
  return 21.0f * fRows + fAllowance + 20.0f + 12.0f + 22.0f;
}
