// Reference table entries: construction and copies, reset, uuid, merge links, parent, highlight
// and the entry's inspector page.
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// The number is a count, not an id: with a count of 7 the name is "Cell07", with 123 it is
// "Cell123", since %02i pads but never cuts. Nothing here keeps two entries from sharing a name;
// the uuid tells them apart.
std::wstring DefaultName() {
  return (boost::wformat(L"Cell%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_SLIDE_TABLECELL]).str();
}

// The entry's page: its table kind and its name.
enum { kPageMain = 0, kEntryTypeLabel = 0, kEntryType = 1, kEntryNameLabel = 2, kEntryName = 3 };

}  // namespace

// ---- Construction and copies ----------------------------------------------------------------------

QvSlideTableCell::QvSlideTableCell() : QvItem(QV_ITEMTYPE_SLIDE_TABLECELL) {
  // Reset clears the name, so the default name has to be set after it.
  Reset(true, 0, 0);
  m_wszName = DefaultName();
}

QvSlideTableCell::QvSlideTableCell(const wchar_t* wszName) : QvItem(QV_ITEMTYPE_SLIDE_TABLECELL) {
  Reset(true, 0, 0);
  // Only a null pointer falls back to the default name; an empty string is kept as an empty name.
  m_wszName = wszName ? wszName : DefaultName();
}

// The base is built afresh from the item type instead of being copied. Reset draws no uuid because
// CopyContent brings the source's, and it leaves the merge list empty; Copy_vspOverlappedCells can
// fill that once the whole destination table exists.
QvSlideTableCell::QvSlideTableCell(const QvSlideTableCell& source) : QvItem(QV_ITEMTYPE_SLIDE_TABLECELL) {
  Reset(false, 0, 0);
  CopyContent(source);
}

QvSlideTableCell& QvSlideTableCell::operator=(const QvSlideTableCell& source) {
  // No Reset runs here, so the target keeps its own merge list, parent and boxes, and the
  // assignment itself marks nothing modified.
  if (this != &source) CopyContent(source);
  return *this;
}

// The fields are copied one by one, so a new content field must be added here as well as in Reset,
// or copies will silently hold its default.
void QvSlideTableCell::CopyContent(const QvSlideTableCell& source) {
  m_wszHeader = source.m_wszHeader;
  m_wszText = source.m_wszText;
  m_fTextSize = source.m_fTextSize;
  m_eAccidental = source.m_eAccidental;
  m_eTextAlign = source.m_eTextAlign;
  m_ziColumn = source.m_ziColumn;
  m_ziRow = source.m_ziRow;
  m_nOverlapColumns = source.m_nOverlapColumns;
  m_eGeoEdgeCase = source.m_eGeoEdgeCase;
  m_eTableTonic = source.m_eTableTonic;
  m_eNote = source.m_eNote;
  m_eChord = source.m_eChord;
  m_eScale = source.m_eScale;
  m_eChordProgression = source.m_eChordProgression;
  m_eInterval = source.m_eInterval;
  m_eTableChord = source.m_eTableChord;
  m_eTableDegree = source.m_eTableDegree;
  m_eTableColor = source.m_eTableColor;
  m_eTableColor2 = source.m_eTableColor2;
  m_wszName = source.m_wszName;
  // The copy carries the same identity as its source until a new uuid is drawn for one of them.
  m_uuid = source.m_uuid;
  Copy_fBeats(source);
  // Each entry gets a patch object of its own, so reshaping one does not reshape the other; a
  // source without a patch drops the target's.
  m_spBezPatch = source.m_spBezPatch ? boost::make_shared<QvBezPatch>(*source.m_spBezPatch, false) : nullptr;
}

boost::shared_ptr<QvItem> QvSlideTableCell::Get_spNewCopy() { return NewCopy_As<QvSlideTableCell>(); }

bool QvSlideTableCell::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSlideTableCell>(spItem); }

// Entries are matched by position, so both vectors must list their tables in the same order: a
// covered entry found at index 5 of vspSource becomes entry 5 of vspDestination.
void QvSlideTableCell::Copy_vspOverlappedCells(const QvSlideTableCell& source, const QvItemVector& vspDestination,
                                               const QvItemVector& vspSource) {
  m_vspOverlappedCells.clear();
  for (const boost::shared_ptr<QvSlideTableCell>& spCovered : source.m_vspOverlappedCells) {
    const auto it = std::find(vspSource.begin(), vspSource.end(), spCovered);
    if (it == vspSource.end()) continue;
    const std::size_t zi = static_cast<std::size_t>(it - vspSource.begin());
    // A destination shorter than the source loses the links past its end instead of reading out of
    // range.
    if (zi >= vspDestination.size()) continue;
    if (const boost::shared_ptr<QvSlideTableCell> spOwn = boost::dynamic_pointer_cast<QvSlideTableCell>(vspDestination[zi]))
      m_vspOverlappedCells.push_back(spOwn);
  }
}

// ---- Reset and identity ---------------------------------------------------------------------------

void QvSlideTableCell::Reset(bool bNewUuid, unsigned ziColumn, unsigned ziRow) {
  // The patch, the parent link and the boxes are not touched by a reset, and no modified mark is
  // made.
  m_wszHeader.clear();
  m_wszText.clear();
  m_wszName.clear();
  m_fTextSize = 0.6f;
  m_eAccidental = QV_ACCIDENTAL_NONE;
  m_eTextAlign = 2;
  m_ziColumn = ziColumn;
  m_ziRow = ziRow;
  m_nOverlapColumns = 1;
  m_vspOverlappedCells.clear();
  m_eGeoEdgeCase = QV_GEOEDGECASE_0;
  m_eTableTonic = QV_TABLETONIC_C;
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_eChord = QV_CHORD_MAJOR;
  m_eScale = QV_SCALE_MAJOR;
  m_eChordProgression = QV_CHORDPROGRESSION_MAJOR_MINOR_1;
  m_eInterval = QV_INTERVAL_PERFECT_UNISON;
  m_eTableChord = QV_TABLECHORD_NONE;
  m_eTableDegree = QV_TABLEDEGREE_NONE;
  // One past the last colour role: the entry is not drawn until a builder gives it one.
  m_eTableColor = QV_TABLECOLOR_COUNT;
  m_eTableColor2 = QV_TABLECOLOR_COUNT;
  // With false the entry keeps its uuid through a rebuild; a newly constructed entry must then get
  // one right afterwards, as the copy constructor does.
  if (bNewUuid) m_uuid = QvGenericUtilsParser::Get_NewUuid();
  Init_fBeats();
  // These six values replace whatever Init_fBeats put in the first six beat slots, so they have to
  // be written after it.
  const double afBeats[6] = {0.0, 0.0, 1.0, 0.5, 0.0, 0.125};
  for (int k = 0; k < 6; ++k) m_fBeat[k] = afBeats[k];
}

std::wstring QvSlideTableCell::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvSlideTableCell::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvSlideTableCell::Set_wszName(const wchar_t* wszName) {
  const std::wstring wsz = wszName ? wszName : L"";
  // A null name counts as an empty one, and an unchanged name returns before the mark, so setting
  // it again does not make the parent modified.
  if (wsz == m_wszName) return;
  m_wszName = wsz;
  Set_bModified(true);
}

// The pointer leads into this entry and is good only as long as the entry lives; a kind out of
// range gives null, which callers must expect.
QvBBox* QvSlideTableCell::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_abbox[k] : nullptr;
}

// ---- Values, parent, selection and highlight ------------------------------------------------------

void QvSlideTableCell::Set_eNote(qvNote eNote) {
  if (eNote == m_eNote) return;
  m_eNote = eNote;
  Set_bModified(true);
}

void QvSlideTableCell::Set_eAccidental(qvAccidental eAccidental) {
  if (eAccidental == m_eAccidental) return;
  m_eAccidental = eAccidental;
  Set_bModified(true);
}

// The parent is held weakly, so the result is empty once the parent is gone, as well as for a
// parent of another item type.
boost::shared_ptr<QvSlideCell> QvSlideTableCell::Get_spParentSlideCell() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  return spParent && spParent->Get_eItemType() == QV_ITEMTYPE_CELL ? boost::dynamic_pointer_cast<QvSlideCell>(spParent)
                                                                  : nullptr;
}

// This works only while a shared pointer owns the entry; inside a constructor the result is empty.
boost::shared_ptr<QvSlideTableCell> QvSlideTableCell::Get_spThisSlideTableCell() {
  return boost::dynamic_pointer_cast<QvSlideTableCell>(weak_from_this().lock());
}

qvSlideTable QvSlideTableCell::Get_eSlideTable() {
  const boost::shared_ptr<QvSlideCell> spCell = Get_spParentSlideCell();
  return spCell ? spCell->m_eSlideTable : QV_SLIDETABLE_CIRCLE_OF_FIFTHS;
}

// The parent becomes the target when the flag is cleared too, not only when it is set.
void QvSlideTableCell::Set_bSelected(bool bSelected) {
  if (const boost::shared_ptr<QvSlideCell> spCell = Get_spParentSlideCell()) spCell->Set_bTarget(true);
  m_bSelected = bSelected;
}

void QvSlideTableCell::Set_bModified(bool bModified) {
  // While the global switch is off the flag can be neither set nor cleared.
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing stays local, because the parent may hold other modified entries; only setting climbs.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// The highlight is one pointer on the parent cell, not a flag per entry. Highlighting B after A
// therefore ends A's highlight without any call on A.
void QvSlideTableCell::Set_bHilighted(bool bHilighted) {
  if (!bHilighted) return;
  if (const boost::shared_ptr<QvSlideCell> spCell = Get_spParentSlideCell())
    spCell->m_spTableCellHilighted = Get_spThisSlideTableCell();
}

bool QvSlideTableCell::Get_bHilighted() {
  const boost::shared_ptr<QvSlideCell> spCell = Get_spParentSlideCell();
  return spCell && spCell->m_spTableCellHilighted.get() == this;
}

// ---- Inspector ------------------------------------------------------------------------------------

bool QvSlideTableCell::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The page is built only for a sheet without pages; later calls just refill its values. The
  // order of the Add_spEntry calls must match the enum above: type label 0, type 1, name label 2,
  // name 3.
  if (spSheet->m_nPages == 0) {
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    spPage->Add_spEntry(L"type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3);
    spPage->Add_spEntry(L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 0, 1, 3, 3);
    spPage->Add_spEntry(L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3);
    spPage->Add_spEntry(L"", QV_UICONTROL_INPUT, QV_UIREFRESH_NONE, 1, 1, 3, 3);
    spSheet->Add_spPage(spPage);
    spPage->Reset();
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple TableCells" : L"TableCell";
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kPageMain, kEntryType);
  // The popup is offered a single choice, the parent cell's table kind, which is why index 0 is
  // selected below.
  spSheet->SetInspectorPageEntry_AddPopupEntry(kPageMain, kEntryType, QvMusicUtils::Get_wszSlideTable(Get_eSlideTable()).c_str());
  spSheet->SetInspectorPageEntry_i(kPageMain, kEntryType, 0);
  spSheet->SetInspectorPageEntry_b(kPageMain, kEntryType, true);
  spSheet->SetInspectorPageEntry_wsz(kPageMain, kEntryName, m_wszText.c_str());
  spSheet->SetInspectorPageEntry_b(kPageMain, kEntryName, true);
  return true;
}

// The page shows the entry; the table builder owns its content, so nothing is applied.
bool QvSlideTableCell::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int,
                                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill,
                                               bool /*bSpare*/, bool /*bFromPanel*/) {
  // A requested refill writes the entry's own values back over the page; the result is true
  // whether or not one took place.
  if (spEntry && bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
