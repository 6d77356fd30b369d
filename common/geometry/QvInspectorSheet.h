// The typed property sheets through which items show their properties and take edits back: a
// sheet of up to 8 pages, a page of up to 40 entries, an entry being one labelled control with its
// value and grid place. Capacity is fixed: the pages and entries exist from construction on, and
// "adding" copies into the next free slot, so building a sheet never creates or destroys entries.
//
// Sections:
// ---- Entries and pages ----
// ---- Overrides of the item interface ----
// ---- Sheets ----
// ---- Entries by name (QvInspectorSheet_BYNAME.cpp) ----
#pragma once

#include "geometry/GSITEM.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class QvUIObject;

// The widget kind of an entry; the values are stored with items' inspector layouts.
enum qvUIControl : int {
  QV_UICONTROL_TEXT = 0,
  QV_UICONTROL_INPUT = 1,
  QV_UICONTROL_CHECK = 2,
  QV_UICONTROL_BUTTON = 3,
  QV_UICONTROL_POPUPBOX = 4,
  QV_UICONTROL_LISTBOX = 5,
  QV_UICONTROL_COLORBOX = 6
};

// Which refreshes the inspector raises after an edit of the entry was handed to its item.
enum qvUIRefreshCondition : int {
  QV_UIREFRESH_NONE = 0,
  QV_UIREFRESH_VIEW_BOXES = 1,
  QV_UIREFRESH_VIEW_SELECTION_BOXES = 2,
  QV_UIREFRESH_RESERVED = 3,
  QV_UIREFRESH_SELECTION = 4,
  QV_UIREFRESH_VIEW = 5
};

// The process-wide scratch entries.
enum qvTempInspectorEntry : int {
  QV_TEMPENTRY_ADD = 0,    // the buffer of QvInspectorPage::Add_spEntry
  QV_TEMPENTRY_APPLY = 1,  // the copy the inspector builds while it applies an edit
  QV_TEMPENTRY_SPARE = 2
};
constexpr int QV_TEMPENTRY_COUNT = 3;

// Carried with an entry for its item's own use; their owners give them their values.
enum qvComboFillType : int;
enum qvListFillType : int;
enum qvGlobalParam_i : int;
enum qvGlobalParam_f : int;
enum qvGlobalParam_s : int;
enum qvFileFormat : int;

constexpr int QV_INSPECTOR_MAXPAGES = 8;
constexpr int QV_INSPECTOR_MAXENTRIES = 40;
constexpr int QV_INSPECTOR_MAXREFRESH = 10;
// Rows of a page's grid run 0..8 from the top.
constexpr int QV_INSPECTOR_LASTROW = 8;

// ---- Entries and pages ----------------------------------------------------------------------------

// The inspector fields of an entry, apart from its item base, so that copying an entry copies
// every one of them and nothing of its identity.
struct qvInspectorEntryFields {
  qvUIControl m_eUIControl = QV_UICONTROL_TEXT;
  // For a Text entry the shown text, for a Button its legend, for a Check its caption.
  std::wstring m_wszLabel;
  // The slot index within the page, written when the entry is added; items tell the edited
  // property by it.
  int m_ziEntry = 0;
  // The inspector ignores edits of a disabled entry.
  bool m_bEnabled = true;
  bool m_bSaveInModif1 = false;
  bool m_bSaveInModif2 = false;
  qvUIRefreshCondition m_eRefreshCondition = QV_UIREFRESH_NONE;
  // Entries of the same page whose widgets are refreshed after this one was edited.
  int m_nRefresh = 0;
  unsigned char m_refresh[QV_INSPECTOR_MAXREFRESH] = {};
  qvComboFillType m_eComboFillType = static_cast<qvComboFillType>(0);
  qvListFillType m_eListFillType = static_cast<qvListFillType>(0);
  bool m_bDoClamp = false;
  // Grid place: rows and columns from the first up to, not including, the end; the rows are cut
  // into m_nCols equal columns.
  int m_ziRowFirst = 1;
  int m_ziRowEnd = 2;
  int m_ziColFirst = 1;
  int m_ziColEnd = 2;
  int m_nCols = 2;
  bool m_bClamped = false;
  float m_fMin = 0.0f;
  float m_fMax = 100.0f;
  unsigned int m_iFloatPrecision = 2;
  float m_fFloatIncrement = 0.1f;
  // 0 integer (m_i), 1 floating value (m_f), 2 wide string (m_wsz), 3 item id (m_id).
  int m_eValueType = 0;
  bool m_b = false;
  // Also the selected choice of a popup or list box, the state of a check box and, for a colour
  // box of value type 0, a palette index.
  int m_i = 0;
  int m_imin = 0;
  int m_imax = 999;
  int m_range = 999;
  // Carried for the item, never owned.
  void* m_p = nullptr;
  double m_f = 0.0;
  // For popup and list boxes also a comma list of choices.
  std::wstring m_wsz;
  double m_color[4] = {0.0, 0.0, 0.0, 0.0};
  QvId m_id;
  bool m_bFileName = false;
  std::vector<std::wstring> m_vwszPopupEntries;
  // The choices are exactly "No" and "Yes".
  bool m_bNoYesPopup = false;
  qvGlobalParam_i m_eGlobalParam_i = static_cast<qvGlobalParam_i>(0);
  qvGlobalParam_f m_eGlobalParam_f = static_cast<qvGlobalParam_f>(0);
  qvGlobalParam_s m_eGlobalParam_s = static_cast<qvGlobalParam_s>(0);
  // The widget that shows the entry now; written by the inspector, never owned.
  QvUIObject* m_pUIObject = nullptr;
};

// One labelled control of a page (item type 62).
class QvInspectorEntry : public QvItem, public qvInspectorEntryFields {
public:
  QvInspectorEntry();
  // A fresh item (own serial and base state) with every inspector field of the source.
  QvInspectorEntry(const QvInspectorEntry& source);
  // The inspector fields only; the item base stays as it is.
  QvInspectorEntry& operator=(const QvInspectorEntry& source);
  ~QvInspectorEntry() override;

  // Back to the construction defaults, except the choices, the range, the second save flag, the
  // id, the file-name flag and the widget.
  void Reset();
  void Set(const wchar_t* wszLabel, int ziEntry, qvUIControl eControl, qvUIRefreshCondition eRefresh,
           int ziRowFirst, int ziRowEnd, int ziColFirst, int ziColEnd, int nCols);

  unsigned char Get_refresh(int i) const;
  void Set_refresh(unsigned char v, int i);
  void Add_refresh(unsigned char v);

  // An enabled Input entry of a number value can be driven by an animation channel.
  bool IsChannelable() const;
  void Add_wszPopupEntry(const std::wstring& wszChoice);
  // "?" for an index outside the choices.
  std::wstring Get_wszPopupEntry(unsigned zi) const;
  // The choice number m_i of the comma-terminated list in m_wsz ("Low,Mid,High," holds three);
  // "Undefined" when there is none.
  std::wstring GetSelectedComboboxValue_wsz() const;
  // The comma tokens of m_wsz, empty ones dropped; out is emptied first.
  void Get_TokenizedValue_wsz(std::vector<std::wstring>* pvwszOut) const;

  // The scratch entry of that use, created on first use and kept for the life of the process.
  static boost::shared_ptr<QvInspectorEntry> Get_spTempEntry(qvTempInspectorEntry eTemp);

  // In an entry, m_id is the id value it carries; its own identity stays QvItem::m_id (Get_id).
  using qvInspectorEntryFields::m_id;

  // ---- Overrides of the item interface --------------------------------------------------------
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty source; true without change for an item of another kind.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bSelected(bool bSelected) override;
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
};

// One titled page of up to 40 entries.
class QvInspectorPage : public boost::enable_shared_from_this<QvInspectorPage> {
public:
  QvInspectorPage();
  // Title, count and all 40 entries slot by slot, whatever the count.
  QvInspectorPage(const QvInspectorPage& source);
  QvInspectorPage& operator=(const QvInspectorPage& source);

  void Reset();
  // An entry on one row (it ends at the row below).
  bool Add_spEntry(const wchar_t* wszLabel, qvUIControl eControl, qvUIRefreshCondition eRefresh, int ziRow,
                   int ziColFirst, int ziColEnd, int nCols);
  // An entry over the rows from the first up to, not including, the end row.
  bool Add_spEntry(const wchar_t* wszLabel, qvUIControl eControl, qvUIRefreshCondition eRefresh, int ziRowFirst,
                   int ziRowEnd, int ziColFirst, int ziColEnd, int nCols);
  // Copies the entry into the next free slot; false when the page is full.
  bool Add_spEntry(boost::shared_ptr<QvInspectorEntry> spEntry);
  bool Set_spEntry(boost::shared_ptr<QvInspectorEntry> spEntry, int i);
  // Empty unless 0 <= i < the entry count.
  boost::shared_ptr<QvInspectorEntry> Get_spEntry(int i);

  // The page item classes build in before they copy it into a sheet; not reset by this call.
  static boost::shared_ptr<QvInspectorPage> Get_spTempPage();

  // The tab the inspector shows; it survives sheet resets.
  static int m_itab;

  std::wstring m_wszTitle;
  int m_nEntries;
  // Exactly 40, created with the page and never replaced (widgets may hold them).
  std::vector<boost::shared_ptr<QvInspectorEntry>> m_vspEntries;
};

// ---- Sheets ---------------------------------------------------------------------------------------

// The sheet an item fills for the inspector: a title and up to 8 pages.
// One entry of a page written as data: item classes keep their page layouts as tables of these.
struct qvInspectorRow {
  const wchar_t* wszLabel;
  qvUIControl eControl;
  qvUIRefreshCondition eRefresh;
  int ziRow, ziColFirst, ziColEnd, nCols;
};

class QvInspectorSheet : public boost::enable_shared_from_this<QvInspectorSheet> {
public:
  QvInspectorSheet();
  // Title, count and all 8 pages slot by slot (so all 320 entries).
  QvInspectorSheet(const QvInspectorSheet& source);
  QvInspectorSheet& operator=(const QvInspectorSheet& source);

  void Reset();
  // Copies the page (title, count, all entries) into the next free slot; false when full.
  bool Add_spPage(boost::shared_ptr<QvInspectorPage> spPage);
  // Builds a page from a table of rows in the scratch page and adds it; false when the sheet is full.
  bool Add_spPage_FromRows(const wchar_t* wszTitle, const qvInspectorRow* pRows, int nRows);
  bool Set_spPage(boost::shared_ptr<QvInspectorPage> spPage, int i);
  // Empty unless 0 <= i < the page count.
  boost::shared_ptr<QvInspectorPage> Get_spPage(int i);
  // Empty unless the page is stored and the entry is stored in it.
  boost::shared_ptr<QvInspectorEntry> GetInspectorPageEntry(int ziPage, int ziEntry);
  // The entry's selected choice; "Error" when the entry or the choice does not exist.
  std::wstring GetInspectorPageEntry_wszSelectedPopupEntry(int ziPage, int ziEntry);

  // Each setter writes into the stored entry (page, entry) and returns true; false, changing
  // nothing, when there is no such entry. Only the four value setters change the value type.
  bool SetInspectorPageEntry_i(int ziPage, int ziEntry, int i);
  bool SetInspectorPageEntry_f(int ziPage, int ziEntry, double f);
  bool SetInspectorPageEntry_wsz(int ziPage, int ziEntry, const wchar_t* wsz);
  bool SetInspectorPageEntry_id(int ziPage, int ziEntry, const QvId& id);
  bool SetInspectorPageEntry_b(int ziPage, int ziEntry, bool b);
  bool SetInspectorPageEntry_p(int ziPage, int ziEntry, void* p);
  // A flag shown as the popup "No", "Yes", choosing the one the flag is (its integer 0 or 1).
  bool SetInspectorPageEntry_NoYes(int ziPage, int ziEntry, bool b);
  // Red, green, blue, alpha.
  bool SetInspectorPageEntry_color(int ziPage, int ziEntry, const double* rgba);
  bool SetInspectorPageEntry_enabled(int ziPage, int ziEntry, bool bEnabled);
  bool SetInspectorPageEntry_imin(int ziPage, int ziEntry, int i);
  bool SetInspectorPageEntry_imax(int ziPage, int ziEntry, int i);
  bool SetInspectorPageEntry_range(int ziPage, int ziEntry, int i);
  bool SetInspectorPageEntry_fClampMinMax(int ziPage, int ziEntry, bool bClamped, float fMin, float fMax);
  bool SetInspectorPageEntry_bClamped(int ziPage, int ziEntry, bool b);
  bool SetInspectorPageEntry_bDoClamp(int ziPage, int ziEntry, bool b);
  bool SetInspectorPageEntry_fFloatIncrement(int ziPage, int ziEntry, float f);
  bool SetInspectorPageEntry_iFloatPrecision(int ziPage, int ziEntry, unsigned int n);
  bool SetInspectorPageEntry_bFileName(int ziPage, int ziEntry, bool b);
  bool SetInspectorPageEntry_IsSaveInModif(int ziPage, int ziEntry, bool b1, bool b2);
  // True also when the refresh list is full (the index is then ignored).
  bool SetInspectorPageEntry_AddRefresh(int ziPage, int ziEntry, unsigned char zi);
  // Empties the choices before they are added one by one.
  bool SetInspectorPageEntry_BeginPopupEntry(int ziPage, int ziEntry);
  bool SetInspectorPageEntry_AddPopupEntry(int ziPage, int ziEntry, const wchar_t* wszChoice);
  // Choices from a folder are listed by the file layer; the model records nothing.
  bool SetInspectorPageEntry_AddPopupEntry_Dir(int ziPage, int ziEntry, qvFileFormat eFormat);
  bool SetInspectorPageEntry_combo_fill_type(int ziPage, int ziEntry, qvComboFillType e);
  bool SetInspectorPageEntry_list_fill_type(int ziPage, int ziEntry, qvListFillType e);
  bool SetInspectorPageEntry_eGlobalParam_i(int ziPage, int ziEntry, qvGlobalParam_i e);
  bool SetInspectorPageEntry_eGlobalParam_f(int ziPage, int ziEntry, qvGlobalParam_f e);
  bool SetInspectorPageEntry_eGlobalParam_s(int ziPage, int ziEntry, qvGlobalParam_s e);

  // ---- Entries by name (QvInspectorSheet_BYNAME.cpp) ----
  // A property named by the text shown on screen: the label "Pad Up:" answers to "pad_up",
  // "Pad-Up" and " Pad Up ". Most lookups find the label and step forward on its page to the first
  // value entry of the wanted kind; a getter answers false and leaves its output alone when there is
  // none, a setter writes nothing and notifies nobody. A setter hands the written entry to spItem's
  // ApplyInspectorPageEntry (refill asked), as an edit in the panel would; no item, no notice.
  // The label of the entry, or of the nearest Text entry before it, without colons at the ends
  // and with blanks as "_" (not lowered); empty when the pair names no entry.
  std::wstring Get_wszEntryName(int ziPage, int ziEntry);
  // The first stored label, page by page and entry by entry, that reads as the name; -1 and -1
  // and false when none does.
  bool FindEntryByName(const wchar_t* wszName, int* pziPage, int* pziEntry);
  bool Get_spEntryByName_i(const wchar_t* wszName, int* pi);
  bool Get_spEntryByName_b(const wchar_t* wszName, bool* pb);
  bool Get_spEntryByName_f(const wchar_t* wszName, float* pf);
  bool Get_spEntryByName_f(const wchar_t* wszName, double* pf);
  bool Get_spEntryByName_id(const wchar_t* wszName, QvId* pid);
  // The text as UTF-8, at most nBuffer - 1 bytes and never a character cut in two, ended by a 0.
  bool Get_spEntryByName_wsz(const wchar_t* wszName, char* szBuffer, int nBuffer);
  // Three values from the first Input after the label and the two entries after it; true only
  // when all three have the wanted kind (those read before a mismatch stay in the output).
  bool Get_spEntryByName_iv(const wchar_t* wszName, int* pi3);
  bool Get_spEntryByName_fv(const wchar_t* wszName, float* pf3);
  // Red, green and blue of the first ColorBox after the label.
  bool Get_spEntryByName_color(const wchar_t* wszName, float* pf3);
  void Set_spEntryByName_i(const wchar_t* wszName, int i, const boost::shared_ptr<QvItem>& spItem);
  void Set_spEntryByName_b(const wchar_t* wszName, bool b, const boost::shared_ptr<QvItem>& spItem);
  void Set_spEntryByName_f(const wchar_t* wszName, float f, const boost::shared_ptr<QvItem>& spItem);
  // Stored at single precision, as the panel's fields hold it.
  void Set_spEntryByName_f(const wchar_t* wszName, double f, const boost::shared_ptr<QvItem>& spItem);
  void Set_spEntryByName_wsz(const wchar_t* wszName, const wchar_t* wsz, const boost::shared_ptr<QvItem>& spItem);
  // The id with the raw pointer of the item it denotes.
  void Set_spEntryByName_id(const wchar_t* wszName, const QvId* pid, const boost::shared_ptr<QvItem>& spDenoted,
                            const boost::shared_ptr<QvItem>& spItem);
  // Each of the three entries of the wanted kind is written and handed to the item on its own.
  void Set_spEntryByName_iv(const wchar_t* wszName, const int* pi3, const boost::shared_ptr<QvItem>& spItem);
  void Set_spEntryByName_fv(const wchar_t* wszName, const float* pf3, const boost::shared_ptr<QvItem>& spItem);
  // Red, green, blue, alpha.
  void Set_spEntryByName_color(const wchar_t* wszName, const double* rgba, const boost::shared_ptr<QvItem>& spItem);
  // The name as labels are compared: colons to blanks, "-" to "_", trimmed, blanks to "_", and
  // with bLower ASCII letters lowered (the C locale's rule, whatever the process locale is).
  static std::wstring Get_wszNormalisedName(const std::wstring& wszName, bool bLower);

  // The caption of the inspector; item classes set it on every update.
  std::wstring m_wszTitle;
  int m_nPages;
  // Exactly 8, created with the sheet and never replaced.
  std::vector<boost::shared_ptr<QvInspectorPage>> m_vspPages;
};
