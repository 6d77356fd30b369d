// The inspector sheet model: entries, pages with their scratch page, sheets and the setters that
// address an entry of a sheet by (page, entry).
//
// Sections:
// ---- Entries ----
// ---- Pages ----
// ---- Sheets ----
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <cassert>

// ---- Entries ------------------------------------------------------------------------------------

QvInspectorEntry::QvInspectorEntry() : QvItem(QV_ITEMTYPE_INSPECTORENTRY) {}

QvInspectorEntry::QvInspectorEntry(const QvInspectorEntry& source)
    : QvItem(QV_ITEMTYPE_INSPECTORENTRY), qvInspectorEntryFields(source) {}

QvInspectorEntry& QvInspectorEntry::operator=(const QvInspectorEntry& source) {
  // The struct's generated assignment copies member by member, so a field added to
  // qvInspectorEntryFields reaches every entry, page and sheet copy without a change here. The
  // widget pointer m_pUIObject travels with the rest.
  if (this != &source) qvInspectorEntryFields::operator=(source);
  return *this;
}

QvInspectorEntry::~QvInspectorEntry() = default;

// Works by exception: a struct of fresh defaults receives the few survivors and then replaces all
// the fields at once. A newly added field therefore falls back to its default unless it is listed
// here.
void QvInspectorEntry::Reset() {
  qvInspectorEntryFields kept;
  // Swapping hands the choices over without copying the strings; they are back in the entry after
  // the move assignment at the end.
  kept.m_vwszPopupEntries.swap(m_vwszPopupEntries);
  kept.m_range = m_range;
  kept.m_bSaveInModif2 = m_bSaveInModif2;
  // The using declaration in the class makes m_id the carried id value here, not the identity in
  // the QvItem base.
  kept.m_id = m_id;
  kept.m_bFileName = m_bFileName;
  kept.m_pUIObject = m_pUIObject;
  qvInspectorEntryFields::operator=(std::move(kept));
}

// Lays out the entry only. Value, choices, clamping and save flags keep what they held, so an
// entry that is reused carries them on.
void QvInspectorEntry::Set(const wchar_t* wszLabel, int ziEntry, qvUIControl eControl, qvUIRefreshCondition eRefresh,
                           int ziRowFirst, int ziRowEnd, int ziColFirst, int ziColEnd, int nCols) {
  // A null pointer must not reach std::wstring's assignment, which would read through it.
  m_wszLabel = wszLabel ? wszLabel : L"";
  m_ziEntry = ziEntry;
  m_eUIControl = eControl;
  m_eRefreshCondition = eRefresh;
  m_ziRowFirst = ziRowFirst;
  m_ziRowEnd = ziRowEnd;
  m_ziColFirst = ziColFirst;
  m_ziColEnd = ziColEnd;
  m_nCols = nCols;
  // A new layout starts with no refresh targets, so indices have to be added after this call.
  m_nRefresh = 0;
  for (unsigned char& v : m_refresh) v = 0;
}

// The 0 for an index outside the list looks like a stored 0; m_nRefresh tells the two apart.
unsigned char QvInspectorEntry::Get_refresh(int i) const { return i >= 0 && i < m_nRefresh ? m_refresh[i] : 0; }

void QvInspectorEntry::Set_refresh(unsigned char v, int i) {
  // Overwrites an index already in the list; the list grows only through Add_refresh.
  if (i >= 0 && i < m_nRefresh) m_refresh[i] = v;
}

void QvInspectorEntry::Add_refresh(unsigned char v) {
  // The list holds ten indices; an eleventh is dropped without notice.
  if (m_nRefresh < QV_INSPECTOR_MAXREFRESH) m_refresh[m_nRefresh++] = v;
}

bool QvInspectorEntry::IsChannelable() const {
  return m_eUIControl == QV_UICONTROL_INPUT && m_bEnabled && m_eValueType != 2;
}

void QvInspectorEntry::Add_wszPopupEntry(const std::wstring& wszChoice) {
  m_vwszPopupEntries.push_back(wszChoice);
  // The pair can first be judged when the second choice arrives. The order counts: "No" at 0 and
  // "Yes" at 1 let m_i serve as the flag itself, while "Yes", "No" leaves m_bNoYesPopup false.
  if (m_vwszPopupEntries.size() == 2)
    m_bNoYesPopup = m_vwszPopupEntries[0] == L"No" && m_vwszPopupEntries[1] == L"Yes";
}

std::wstring QvInspectorEntry::Get_wszPopupEntry(unsigned zi) const {
  return zi < m_vwszPopupEntries.size() ? m_vwszPopupEntries[zi] : std::wstring(L"?");
}

// A token counts only once its comma is reached. With "Low,Mid,High," and m_i = 1, the first comma
// finds nCommas 0 and drops "Low", the second finds 1 and returns "Mid". In "Low,Mid" the same m_i
// gives "Undefined", since no comma closes "Mid". A negative m_i matches no count and ends there
// too.
std::wstring QvInspectorEntry::GetSelectedComboboxValue_wsz() const {
  std::wstring wszToken;
  int nCommas = 0;
  for (wchar_t c : m_wsz) {
    if (c != L',') {
      wszToken += c;
      continue;
    }
    // Empty tokens keep their number here: "A,,B," has "B" at 2 and an empty string at 1.
    if (nCommas == m_i) return wszToken;
    wszToken.clear();
    ++nCommas;
  }
  return L"Undefined";
}

// Positions in the output need not agree with m_i as GetSelectedComboboxValue_wsz counts it:
// "A,,B," yields "A" and "B", so "B" stands at 1 here and at 2 there.
void QvInspectorEntry::Get_TokenizedValue_wsz(std::vector<std::wstring>* pvwszOut) const {
  if (!pvwszOut) return;
  pvwszOut->clear();
  std::wstring wszToken;
  for (wchar_t c : m_wsz) {
    if (c != L',') {
      wszToken += c;
    } else if (!wszToken.empty()) {
      pvwszOut->push_back(wszToken);
      wszToken.clear();
    }
  }
  // The last token needs no closing comma in this method.
  if (!wszToken.empty()) pvwszOut->push_back(wszToken);
}

// Every call for the same use returns the same object, still holding what its last user wrote, so
// callers must fill it before they rely on it and must not keep it as their own.
boost::shared_ptr<QvInspectorEntry> QvInspectorEntry::Get_spTempEntry(qvTempInspectorEntry eTemp) {
  static boost::shared_ptr<QvInspectorEntry> s_spTempEntry[QV_TEMPENTRY_COUNT];
  assert(eTemp >= 0 && eTemp < QV_TEMPENTRY_COUNT && "Get_spTempEntry: no such scratch entry");
  // Where asserts are compiled out, a bad index falls back to the spare entry instead of reading
  // outside the array.
  const int zi = eTemp >= 0 && eTemp < QV_TEMPENTRY_COUNT ? static_cast<int>(eTemp) : QV_TEMPENTRY_SPARE;
  if (!s_spTempEntry[zi]) s_spTempEntry[zi] = boost::make_shared<QvInspectorEntry>();
  return s_spTempEntry[zi];
}

boost::shared_ptr<QvItem> QvInspectorEntry::Get_spNewCopy() { return boost::make_shared<QvInspectorEntry>(*this); }

bool QvInspectorEntry::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // This type check is what makes the static_cast below valid.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_INSPECTORENTRY) return true;
  *this = static_cast<const QvInspectorEntry&>(*spItem);
  return true;
}

// The entry being edited is the current entry target; nothing else follows its selection.
void QvInspectorEntry::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  m_bSelected = bSelected;
}

// An entry has no geometry to move.
void QvInspectorEntry::Transform(QvMatrix4f*) {}
void QvInspectorEntry::Transform(QvVector4f*, qvTransform) {}

// ---- Pages --------------------------------------------------------------------------------------

int QvInspectorPage::m_itab = 0;

namespace {

// Each slot needs its own make_shared; filling the vector with one pointer would make all 40 slots
// the same entry.
std::vector<boost::shared_ptr<QvInspectorEntry>> NewEntries() {
  std::vector<boost::shared_ptr<QvInspectorEntry>> vsp(QV_INSPECTOR_MAXENTRIES);
  for (boost::shared_ptr<QvInspectorEntry>& sp : vsp) sp = boost::make_shared<QvInspectorEntry>();
  return vsp;
}

}  // namespace

QvInspectorPage::QvInspectorPage() : m_nEntries(0), m_vspEntries(NewEntries()) {}

// The copy gets 40 entries of its own and only their values are taken over, so an edit of one page
// never shows in the other. The enable_shared_from_this base starts empty, because the copy has no
// owner yet.
QvInspectorPage::QvInspectorPage(const QvInspectorPage& source)
    : boost::enable_shared_from_this<QvInspectorPage>(),
      m_wszTitle(source.m_wszTitle),
      m_nEntries(source.m_nEntries),
      m_vspEntries(NewEntries()) {
  for (int k = 0; k < QV_INSPECTOR_MAXENTRIES; ++k) *m_vspEntries[k] = *source.m_vspEntries[k];
}

QvInspectorPage& QvInspectorPage::operator=(const QvInspectorPage& source) {
  if (this == &source) return *this;
  // m_vspEntries is public and the loop below indexes all 40 slots, so a vector of another size is
  // rebuilt first.
  if (m_vspEntries.size() != QV_INSPECTOR_MAXENTRIES) m_vspEntries = NewEntries();
  m_wszTitle = source.m_wszTitle;
  m_nEntries = source.m_nEntries;
  // Assigns through the pointers rather than replacing them: whoever holds a slot's entry keeps a
  // live object and sees the new values.
  for (int k = 0; k < QV_INSPECTOR_MAXENTRIES; ++k) *m_vspEntries[k] = *source.m_vspEntries[k];
  return *this;
}

// Entries hold on to some fields, such as choices and id, through their own Reset. These do not
// leak into the next layout, because Add_spEntry overwrites the whole slot.
void QvInspectorPage::Reset() {
  m_wszTitle.clear();
  m_nEntries = 0;
  for (const boost::shared_ptr<QvInspectorEntry>& sp : m_vspEntries) sp->Reset();
}

bool QvInspectorPage::Add_spEntry(const wchar_t* wszLabel, qvUIControl eControl, qvUIRefreshCondition eRefresh,
                                  int ziRow, int ziColFirst, int ziColEnd, int nCols) {
  // The end row is exclusive, so row 3 becomes the span from 3 to 4.
  return Add_spEntry(wszLabel, eControl, eRefresh, ziRow, ziRow + 1, ziColFirst, ziColEnd, nCols);
}

bool QvInspectorPage::Add_spEntry(const wchar_t* wszLabel, qvUIControl eControl, qvUIRefreshCondition eRefresh,
                                  int ziRowFirst, int ziRowEnd, int ziColFirst, int ziColEnd, int nCols) {
  assert(ziRowFirst <= QV_INSPECTOR_LASTROW && "Add_spEntry: first row below the page grid");
  // Row 8 is the last one accepted. Only the first row is tested; the end row and the columns are
  // stored as given.
  if (ziRowFirst > QV_INSPECTOR_LASTROW) return false;
  // Nothing but this call writes scratch entry 0, so its other fields hold the defaults.
  const boost::shared_ptr<QvInspectorEntry> spTemp = QvInspectorEntry::Get_spTempEntry(QV_TEMPENTRY_ADD);
  // The current count is the slot the entry is about to take, so m_ziEntry matches its index on
  // the page.
  spTemp->Set(wszLabel, m_nEntries, eControl, eRefresh, ziRowFirst, ziRowEnd, ziColFirst, ziColEnd, nCols);
  return Add_spEntry(spTemp);
}

bool QvInspectorPage::Add_spEntry(boost::shared_ptr<QvInspectorEntry> spEntry) {
  assert(spEntry && "Add_spEntry: no entry");
  // The entry is copied as it stands, m_ziEntry included; a caller passing an entry of its own has
  // to number it beforehand.
  if (!spEntry || m_nEntries >= QV_INSPECTOR_MAXENTRIES) return false;
  *m_vspEntries[m_nEntries++] = *spEntry;
  return true;
}

bool QvInspectorPage::Set_spEntry(boost::shared_ptr<QvInspectorEntry> spEntry, int i) {
  assert(spEntry && "Set_spEntry: no entry");
  // Replaces stored entries only; i equal to the count is refused, so this never extends the page.
  if (!spEntry || i < 0 || i >= m_nEntries) return false;
  *m_vspEntries[i] = *spEntry;
  return true;
}

boost::shared_ptr<QvInspectorEntry> QvInspectorPage::Get_spEntry(int i) {
  // Hands out the slot itself, not a copy: writes through the pointer change the page.
  return i >= 0 && i < m_nEntries ? m_vspEntries[i] : boost::shared_ptr<QvInspectorEntry>();
}

// There is one such page for the whole process. Add_spPage_FromRows resets and refills it, so a
// page half built here is lost if that method runs before it has been added to a sheet.
boost::shared_ptr<QvInspectorPage> QvInspectorPage::Get_spTempPage() {
  static const boost::shared_ptr<QvInspectorPage> s_spTempPage = boost::make_shared<QvInspectorPage>();
  return s_spTempPage;
}

// ---- Sheets -------------------------------------------------------------------------------------

namespace {

// Each page brings its 40 entries, so one sheet allocates 8 x 40 = 320 of them up front.
std::vector<boost::shared_ptr<QvInspectorPage>> NewPages() {
  std::vector<boost::shared_ptr<QvInspectorPage>> vsp(QV_INSPECTOR_MAXPAGES);
  for (boost::shared_ptr<QvInspectorPage>& sp : vsp) sp = boost::make_shared<QvInspectorPage>();
  return vsp;
}

}  // namespace

QvInspectorSheet::QvInspectorSheet() : m_nPages(0), m_vspPages(NewPages()) {}

QvInspectorSheet::QvInspectorSheet(const QvInspectorSheet& source)
    : boost::enable_shared_from_this<QvInspectorSheet>(),
      m_wszTitle(source.m_wszTitle),
      m_nPages(source.m_nPages),
      m_vspPages(NewPages()) {
  for (int k = 0; k < QV_INSPECTOR_MAXPAGES; ++k) *m_vspPages[k] = *source.m_vspPages[k];
}

QvInspectorSheet& QvInspectorSheet::operator=(const QvInspectorSheet& source) {
  if (this == &source) return *this;
  // Same guard as for a page's entries: the loop below needs all 8 slots.
  if (m_vspPages.size() != QV_INSPECTOR_MAXPAGES) m_vspPages = NewPages();
  m_wszTitle = source.m_wszTitle;
  m_nPages = source.m_nPages;
  for (int k = 0; k < QV_INSPECTOR_MAXPAGES; ++k) *m_vspPages[k] = *source.m_vspPages[k];
  return *this;
}

// Clears in place through pages and entries, so pointers to them stay valid, but Get_spPage
// answers empty until pages are added again.
void QvInspectorSheet::Reset() {
  m_wszTitle.clear();
  m_nPages = 0;
  for (const boost::shared_ptr<QvInspectorPage>& sp : m_vspPages) sp->Reset();
}

bool QvInspectorSheet::Add_spPage(boost::shared_ptr<QvInspectorPage> spPage) {
  assert(spPage && "Add_spPage: no page");
  // The slot takes a deep copy, so the caller may reset or reuse spPage at once, as
  // Add_spPage_FromRows does.
  if (!spPage || m_nPages >= QV_INSPECTOR_MAXPAGES) return false;
  *m_vspPages[m_nPages++] = *spPage;
  return true;
}

bool QvInspectorSheet::Add_spPage_FromRows(const wchar_t* wszTitle, const qvInspectorRow* pRows, int nRows) {
  const boost::shared_ptr<QvInspectorPage> spTemp = QvInspectorPage::Get_spTempPage();
  // Get_spTempPage returns the page as its last user left it.
  spTemp->Reset();
  spTemp->m_wszTitle = wszTitle ? wszTitle : L"";
  // Refused rows are skipped silently: those past the fortieth entry and those starting below row
  // 8. The entries after a skipped row then move down one index, so a table must stay within both
  // limits for its positions to equal m_ziEntry. With nRows 0 the page has only its title.
  for (int r = 0; r < nRows; ++r)
    spTemp->Add_spEntry(pRows[r].wszLabel, pRows[r].eControl, pRows[r].eRefresh, pRows[r].ziRow, pRows[r].ziColFirst,
                        pRows[r].ziColEnd, pRows[r].nCols);
  const bool bAdded = Add_spPage(spTemp);
  spTemp->Reset();
  return bAdded;
}

bool QvInspectorSheet::Set_spPage(boost::shared_ptr<QvInspectorPage> spPage, int i) {
  assert(spPage && "Set_spPage: no page");
  if (!spPage || i < 0 || i >= m_nPages) return false;
  *m_vspPages[i] = *spPage;
  return true;
}

boost::shared_ptr<QvInspectorPage> QvInspectorSheet::Get_spPage(int i) {
  // The stored page itself, as with Get_spEntry; changes made through it are changes to the sheet.
  return i >= 0 && i < m_nPages ? m_vspPages[i] : boost::shared_ptr<QvInspectorPage>();
}

boost::shared_ptr<QvInspectorEntry> QvInspectorSheet::GetInspectorPageEntry(int ziPage, int ziEntry) {
  const boost::shared_ptr<QvInspectorPage> spPage = Get_spPage(ziPage);
  return spPage ? spPage->Get_spEntry(ziEntry) : boost::shared_ptr<QvInspectorEntry>();
}

std::wstring QvInspectorSheet::GetInspectorPageEntry_wszSelectedPopupEntry(int ziPage, int ziEntry) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = GetInspectorPageEntry(ziPage, ziEntry);
  // The cast folds both range checks into one: an m_i of -1 becomes the largest unsigned value and
  // fails like any index past the end. Testing here also gives "Error" where Get_wszPopupEntry
  // would answer "?".
  if (!spEntry || static_cast<unsigned>(spEntry->m_i) >= spEntry->m_vwszPopupEntries.size()) return L"Error";
  return spEntry->Get_wszPopupEntry(static_cast<unsigned>(spEntry->m_i));
}

namespace {

// Runs the write on the stored entry (page, entry); false when there is none.
template <class TWrite>
bool WriteEntry(QvInspectorSheet& sheet, int ziPage, int ziEntry, TWrite write) {
  // Only stored pages and entries can be found, so a page must be added before its entries are
  // set; after Reset every pair fails until then.
  const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(ziPage, ziEntry);
  if (!spEntry) return false;
  write(*spEntry);
  return true;
}

}  // namespace

bool QvInspectorSheet::SetInspectorPageEntry_i(int ziPage, int ziEntry, int i) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    // Value and type tag are written together, since m_eValueType tells readers which value field
    // counts. The other value fields keep their old contents.
    e.m_i = i;
    e.m_eValueType = 0;
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_f(int ziPage, int ziEntry, double f) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    e.m_f = f;
    e.m_eValueType = 1;
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_wsz(int ziPage, int ziEntry, const wchar_t* wsz) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    e.m_wsz = wsz ? wsz : L"";
    e.m_eValueType = 2;
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_id(int ziPage, int ziEntry, const QvId& id) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    // Writes the id the entry carries, not the entry's own identity.
    e.m_id = id;
    e.m_eValueType = 3;
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_NoYes(int ziPage, int ziEntry, bool b) {
  // This first write also proves that the entry exists, so the results of the calls below need no
  // check.
  if (!SetInspectorPageEntry_i(ziPage, ziEntry, b ? 1 : 0)) return false;
  // Without emptying first, each update of the sheet would append another "No" and "Yes". The
  // second addition then sets m_bNoYesPopup again.
  SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, L"No");
  SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, L"Yes");
  return true;
}

bool QvInspectorSheet::SetInspectorPageEntry_b(int ziPage, int ziEntry, bool b) {
  // Writes m_b alone; the state of a check box lives in m_i and is set with
  // SetInspectorPageEntry_i.
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_b = b; });
}

bool QvInspectorSheet::SetInspectorPageEntry_p(int ziPage, int ziEntry, void* p) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_p = p; });
}

bool QvInspectorSheet::SetInspectorPageEntry_color(int ziPage, int ziEntry, const double* rgba) {
  // rgba must point to four doubles; null is refused before the entry is looked up.
  if (!rgba) return false;
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    for (int k = 0; k < 4; ++k) e.m_color[k] = rgba[k];
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_enabled(int ziPage, int ziEntry, bool bEnabled) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_bEnabled = bEnabled; });
}

bool QvInspectorSheet::SetInspectorPageEntry_imin(int ziPage, int ziEntry, int i) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_imin = i; });
}

bool QvInspectorSheet::SetInspectorPageEntry_imax(int ziPage, int ziEntry, int i) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_imax = i; });
}

bool QvInspectorSheet::SetInspectorPageEntry_range(int ziPage, int ziEntry, int i) {
  // Unlike m_imin and m_imax, which return to 0 and 999, the range outlives an entry's Reset.
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_range = i; });
}

bool QvInspectorSheet::SetInspectorPageEntry_fClampMinMax(int ziPage, int ziEntry, bool bClamped, float fMin,
                                                          float fMax) {
  // Records the limits without applying them: m_f is not clamped and fMin is not compared with
  // fMax. m_bDoClamp is a separate flag with its own setter.
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    e.m_bClamped = bClamped;
    e.m_fMin = fMin;
    e.m_fMax = fMax;
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_bClamped(int ziPage, int ziEntry, bool b) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_bClamped = b; });
}

bool QvInspectorSheet::SetInspectorPageEntry_bDoClamp(int ziPage, int ziEntry, bool b) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_bDoClamp = b; });
}

bool QvInspectorSheet::SetInspectorPageEntry_fFloatIncrement(int ziPage, int ziEntry, float f) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_fFloatIncrement = f; });
}

bool QvInspectorSheet::SetInspectorPageEntry_iFloatPrecision(int ziPage, int ziEntry, unsigned int n) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_iFloatPrecision = n; });
}

bool QvInspectorSheet::SetInspectorPageEntry_bFileName(int ziPage, int ziEntry, bool b) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_bFileName = b; });
}

bool QvInspectorSheet::SetInspectorPageEntry_IsSaveInModif(int ziPage, int ziEntry, bool b1, bool b2) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    e.m_bSaveInModif1 = b1;
    // An entry's Reset keeps this second flag and clears the first.
    e.m_bSaveInModif2 = b2;
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_AddRefresh(int ziPage, int ziEntry, unsigned char zi) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.Add_refresh(zi); });
}

bool QvInspectorSheet::SetInspectorPageEntry_BeginPopupEntry(int ziPage, int ziEntry) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) {
    e.m_vwszPopupEntries.clear();
    e.m_bNoYesPopup = false;
    // The fill type goes back to 0 for the matching control, so a popup or list box that needs
    // another one must have it set after this call. Other controls keep both fill types.
    if (e.m_eUIControl == QV_UICONTROL_POPUPBOX) e.m_eComboFillType = static_cast<qvComboFillType>(0);
    if (e.m_eUIControl == QV_UICONTROL_LISTBOX) e.m_eListFillType = static_cast<qvListFillType>(0);
  });
}

bool QvInspectorSheet::SetInspectorPageEntry_AddPopupEntry(int ziPage, int ziEntry, const wchar_t* wszChoice) {
  return WriteEntry(*this, ziPage, ziEntry,
                    [&](QvInspectorEntry& e) { e.Add_wszPopupEntry(wszChoice ? wszChoice : L""); });
}

bool QvInspectorSheet::SetInspectorPageEntry_AddPopupEntry_Dir(int, int, qvFileFormat) { return true; }

bool QvInspectorSheet::SetInspectorPageEntry_combo_fill_type(int ziPage, int ziEntry, qvComboFillType eFill) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_eComboFillType = eFill; });
}

bool QvInspectorSheet::SetInspectorPageEntry_list_fill_type(int ziPage, int ziEntry, qvListFillType eFill) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_eListFillType = eFill; });
}

bool QvInspectorSheet::SetInspectorPageEntry_eGlobalParam_i(int ziPage, int ziEntry, qvGlobalParam_i eParam) {
  // The three global parameters are separate fields: setting one leaves the other two, the value
  // and its type alone.
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_eGlobalParam_i = eParam; });
}

bool QvInspectorSheet::SetInspectorPageEntry_eGlobalParam_f(int ziPage, int ziEntry, qvGlobalParam_f eParam) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_eGlobalParam_f = eParam; });
}

bool QvInspectorSheet::SetInspectorPageEntry_eGlobalParam_s(int ziPage, int ziEntry, qvGlobalParam_s eParam) {
  return WriteEntry(*this, ziPage, ziEntry, [&](QvInspectorEntry& e) { e.m_eGlobalParam_s = eParam; });
}
