// The inspector pages of table cells, one per table kind: one "Main" page of popups for what the
// table shows and how it looks. The eight pages are one family told as data: each kind lists its
// rows, each row names the cell's field it edits. Content edits rebuild the table; the look is
// kept as the next table's.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <cassert>
#include <optional>

#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using namespace qvCellPages;

// Drives the inspector page of each table kind from two lists, so the fill and the apply hold no
// layout of their own. A kind's row list fixes which fields appear and in what order, and row r
// owns entries 2r (label) and 2r + 1 (popup). FillTablePage builds the page on first use and
// refreshes it afterwards; ApplyInspectorPageEntry_TABLE turns an entry number back into a row,
// stores the choice, then refills the sheet and rebuilds the table where the field calls for it.
// The named pairs at the end only supply the table kind.
enum qvTableField : int {
  kPage = 0,
  kChord,
  kScale,
  kInterval,
  kProgression,
  kTonic,
  kMode,
  kRoot,
  kShape,
  kDesign,
  kLineWidth,
  kNone
};

// Plain function pointers hold the name lookups, so the lambdas in the list must stay without
// captures and return std::wstring. They are called with indices from 0 to nChoices - 1, which are
// cast straight to the field's enum.
struct qvFieldInfo {
  const wchar_t* wszLabel;
  int nChoices;
  std::wstring (*pfnName)(int);
};

// By qvTableField: the row's label, the number of its choices and their names.
const qvFieldInfo s_aFields[] = {
    {L"Page:", QV_TABLEPAGE_COUNT, [](int i) { return QvMusicUtils::Get_wszTablePage(static_cast<qvTablePage>(i)); }},
    {L"Chord:", QV_CHORD_COUNT, [](int i) { return QvMusicUtils::Get_wszChord(static_cast<qvChord>(i), false); }},
    {L"Scale:", QV_SCALE_COUNT, [](int i) { return QvMusicUtils::Get_wszScale(static_cast<qvScale>(i), false); }},
    {L"Interval:", QV_INTERVAL_COUNT, [](int i) { return QvMusicUtils::Get_wszInterval(static_cast<qvInterval>(i), false); }},
    {L"Progression:", QV_CHORDPROGRESSION_COUNT,
     [](int i) { return QvMusicUtils::Get_wszChordProgression(static_cast<qvChordProgression>(i), true); }},
    {L"Tonic:", QV_TABLETONIC_COUNT, [](int i) { return QvMusicUtils::Get_wszTableTonic(static_cast<qvTableTonic>(i)); }},
    {L"Mode:", QV_TABLEMODE_COUNT, [](int i) { return QvMusicUtils::Get_wszTableMode(static_cast<qvTableMode>(i)); }},
    {L"Root Note:", 12, [](int i) { return QvMusicUtils::Get_wszNote(static_cast<qvNote>(i), false, true); }},
    {L"Shape:", QV_TABLESHAPE_COUNT, [](int i) { return QvMusicUtils::Get_wszTableShape(static_cast<qvTableShape>(i)); }},
    {L"Design:", QV_TABLEDESIGN_COUNT, [](int i) { return QvMusicUtils::Get_wszTableDesign(static_cast<qvTableDesign>(i)); }},
    {L"Line Width:", QV_TABLELINEWIDTH_COUNT,
     [](int i) { return QvMusicUtils::Get_wszTableLineWidth(static_cast<qvTableLineWidth>(i)); }},
};
// kNone stands last in the enum, so its value, 11, is the number of real fields. This checks the
// count alone: two descriptions swapped would still compile, and a row would then show another
// field's label and names.
static_assert(sizeof(s_aFields) / sizeof(s_aFields[0]) == kNone, "one description a field");

// The longest row list, as the circle and progression pages have it. It also sizes the entry
// buffer in FillTablePage, so a sixth row needs only this raised, with kNone written into the
// shorter lists.
constexpr int kMaxRows = 5;

// Unused places at the end of aeRows must be spelled out as kNone. A place left out of the
// initializer would become 0, which is kPage, and the page would gain an unwanted "Page:" row.
struct qvTablePageKind {
  const wchar_t* wszOne;
  const wchar_t* wszSeveral;
  qvTableField aeRows[kMaxRows];
};

// By qvSlideTable.
const qvTablePageKind s_aKinds[] = {
    {L"Circle", L"Multiple Circles", {kTonic, kMode, kShape, kDesign, kLineWidth}},
    {L"Key", L"Multiple Keys", {kTonic, kMode, kDesign, kLineWidth, kNone}},
    {L"Scale", L"Multiple Scales", {kRoot, kScale, kDesign, kLineWidth, kNone}},
    {L"Chord", L"Multiple Chords", {kRoot, kChord, kDesign, kLineWidth, kNone}},
    {L"Prog", L"Multiple Progs", {kProgression, kTonic, kMode, kDesign, kLineWidth}},
    {L"Interval", L"Multiple Intervals", {kInterval, kDesign, kLineWidth, kNone, kNone}},
    {L"Scale", L"Multiple Scales", {kPage, kScale, kDesign, kLineWidth, kNone}},
    {L"Chord", L"Multiple Chords", {kPage, kChord, kDesign, kLineWidth, kNone}},
};
// The lists are indexed directly by qvSlideTable without a range check, so a new table kind needs
// its entry here, at the position of its enum value.
static_assert(sizeof(s_aKinds) / sizeof(s_aKinds[0]) == QV_SLIDETABLE_COUNT, "one page a table kind");

// Counts up to the first kNone, or to kMaxRows when the list is full: the interval list gives 3,
// the circle list, which has no kNone, gives 5. The bound is tested first, so a full list is not
// read past its end.
int RowCount(const qvTablePageKind& kind) {
  int n = 0;
  while (n < kMaxRows && kind.aeRows[n] != kNone) ++n;
  return n;
}

}  // namespace

// The cell's integer field of a row, as the page shows it.
namespace {

// Serves both directions: the fill shows this number as the popup's value, and the apply compares
// it with the new choice. A field added to the enum needs a case here and one in the apply's
// switch, or its popup shows 0 and its edits are dropped.
int Get_iField(const QvSlideCell& cell, qvTableField eField) {
  switch (eField) {
    case kPage: return cell.m_iTablePage;
    case kChord: return cell.m_eChord;
    case kScale: return cell.m_eScale;
    case kInterval: return cell.m_eInterval;
    case kProgression: return cell.m_eChordProgression;
    case kTonic: return cell.m_eTableTonic;
    case kMode: return cell.m_eTableMode;
    case kRoot: return cell.m_eRootNote;
    case kShape: return cell.m_eTableShape;
    case kDesign: return cell.m_iTableDesign;
    case kLineWidth: return cell.m_iLineWidth;
    default: return 0;
  }
}

// Works for a new sheet and for one already on screen. The structure is made once, while the
// title, values and choices are written on each call.
bool FillTablePage(QvSlideCell& cell, qvSlideTable eTable, QvInspectorSheet& sheet, bool bMultiple) {
  const qvTablePageKind& kind = s_aKinds[eTable];
  const int nRows = RowCount(kind);
  // Adding the page again on a refill would give the sheet a second "Main", so the rows are laid
  // out only while it has no pages.
  if (sheet.m_nPages == 0) {
    // Room for a label and a popup for each of kMaxRows rows. Shorter kinds leave the tail
    // unfilled, and passing 2 * nRows keeps it out of the page.
    qvInspectorRow aRows[2 * kMaxRows];
    for (int r = 0; r < nRows; ++r) {
      aRows[2 * r] = Label(s_aFields[kind.aeRows[r]].wszLabel, r);
      aRows[2 * r + 1] = Control(QV_UICONTROL_POPUPBOX, r);
    }
    sheet.Add_spPage_FromRows(L"Main", aRows, 2 * nRows);
  }
  sheet.m_wszTitle = Title(bMultiple, kind.wszOne, kind.wszSeveral);
  for (int r = 0; r < nRows; ++r) {
    const qvFieldInfo& field = s_aFields[kind.aeRows[r]];
    // The popup is the odd entry of its pair: on the key page, row 3 is the line width and sits at
    // entry 7.
    Popup(sheet, 0, 2 * r + 1, Get_iField(cell, kind.aeRows[r]), field.nChoices, field.pfnName);
  }
  return true;
}

}  // namespace

// Stores a different value (one of the field's choices) and marks the cell modified; the same
// value changes nothing.
bool QvSlideCell::ApplyInspectorPageEntry_TABLE(qvSlideTable eTable, boost::shared_ptr<QvInspectorSheet> spSheet,
                                                int ziPage, const boost::shared_ptr<QvInspectorEntry>& spEntry,
                                                bool bRefill) {
  // A debug build stops here on a null entry; with NDEBUG the assert vanishes and the next line
  // returns true with the cell unchanged.
  assert(spEntry && "an applied edit names its entry");
  if (!spEntry) return true;
  const qvTablePageKind& kind = s_aKinds[eTable];
  const int ziEntry = spEntry->m_ziEntry, i = spEntry->m_i;
  // Inverts the fill's 2r + 1. Entry 7 gives row 3; a label such as entry 6 would give row 2, so
  // the parity test below has to reject it.
  const int r = (ziEntry - 1) / 2;
  // Guards the index into aeRows. On the key page, which has 4 rows, entry 9 gives row 4 and is
  // ignored; a negative odd entry fails too, since its remainder in C++ is -1.
  const bool bRow = ziPage == 0 && ziEntry % 2 == 1 && r >= 0 && r < RowCount(kind);
  bool bRebuild = false, bChanged = false;
  if (bRow) {
    const qvTableField eField = kind.aeRows[r];
    // The popup's index is checked against the field's own number of choices before it is cast to
    // an enum; an index outside them stores nothing.
    const bool bChoice = i >= 0 && i < s_aFields[eField].nChoices;
    // Must be worked out before the switch: once the value is stored, it would equal the field and
    // each edit would look unchanged.
    bChanged = bChoice && i != Get_iField(*this, eField);
    if (bChoice) {
      switch (eField) {
        case kPage: Store(m_iTablePage, i); break;
        case kChord: Store(m_eChord, static_cast<qvChord>(i)); break;
        case kScale: Store(m_eScale, static_cast<qvScale>(i)); break;
        case kInterval: Store(m_eInterval, static_cast<qvInterval>(i)); break;
        case kProgression: Store(m_eChordProgression, static_cast<qvChordProgression>(i)); break;
        case kTonic: Store(m_eTableTonic, static_cast<qvTableTonic>(i)); break;
        case kMode: Store(m_eTableMode, static_cast<qvTableMode>(i)); break;
        case kRoot: Store(m_eRootNote, static_cast<qvNote>(i)); break;
        case kShape: Store(m_eTableShape, i); break;
        case kDesign: Store(m_iTableDesign, i); break;
        case kLineWidth: Store(m_iLineWidth, i); break;
        default: break;
      }
    }
    const bool bLook = eField == kDesign || eField == kLineWidth || eField == kShape;
    // Comes after the switch so that the cell already holds the new look when it is saved. Shape,
    // design and line width lead here; the musical fields do not.
    if (bLook) Save_TablePreferences();
    // Design and line width are the two fields that need no rebuild. Shape belongs to both groups:
    // it is saved with the look and also rebuilds the table.
    bRebuild = eField != kDesign && eField != kLineWidth;
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  // The same settings build the same table: a choice made again rebuilds it without marking it.
  std::optional<QvScopeNoModifiedFlag> noMarks;
  // The optional keeps the guard alive beyond this if, until the function returns, so it covers
  // the rebuild below. A guard declared inside the if would end before Update_TABLE ran.
  if (!bChanged) noMarks.emplace();
  if (bRebuild)
    Update_TABLE(m_eSlideTable, m_eTableTonic, m_eTableMode, m_eRootNote, m_eScale, m_eChord, m_eChordProgression, true);
  return true;
}

// The eight table pages, one fill and one apply each, written out so that a search for a page's
// operation by its name finds it. Each passes its table kind to the shared fill and apply above.
namespace {
using qvTableSheetP = boost::shared_ptr<QvInspectorSheet>;
using qvTableEntryP = boost::shared_ptr<QvInspectorEntry>;
}  // namespace

// A null sheet counts as done: the || stops before *sp is evaluated. The other seven fills do the
// same.
bool QvSlideCell::UpdateInspectorSheet_TABLE_CIRCLEOFFIFTHS(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_CIRCLE_OF_FIFTHS, *sp, bMultiple);
}
// The two unnamed flags are accepted and ignored, here and in the other apply functions of the
// family. A null sheet does not stop the edit; it only skips the refill.
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_CIRCLEOFFIFTHS(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                               bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_CIRCLE_OF_FIFTHS, sp, ziPage, spEntry, bRefill);
}
bool QvSlideCell::UpdateInspectorSheet_TABLE_KEY(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_KEY, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_KEY(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                    bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_KEY, sp, ziPage, spEntry, bRefill);
}
bool QvSlideCell::UpdateInspectorSheet_TABLE_SCALE(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_SCALE, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_SCALE(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                      bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_SCALE, sp, ziPage, spEntry, bRefill);
}
bool QvSlideCell::UpdateInspectorSheet_TABLE_CHORD(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_CHORD, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_CHORD(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                      bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_CHORD, sp, ziPage, spEntry, bRefill);
}
bool QvSlideCell::UpdateInspectorSheet_TABLE_PROGRESSION(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_PROGRESSION, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_PROGRESSION(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                            bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_PROGRESSION, sp, ziPage, spEntry, bRefill);
}
bool QvSlideCell::UpdateInspectorSheet_TABLE_INTERVALS(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_INTERVAL, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_INTERVALS(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                          bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_INTERVAL, sp, ziPage, spEntry, bRefill);
}
// The formula kinds open with a "Page:" row where the plain scale and chord kinds have "Root
// Note:", while their titles are the same, so the table kind passed here is what tells them apart.
bool QvSlideCell::UpdateInspectorSheet_TABLE_SCALEFORMULAS(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_SCALE_FORMULA, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_SCALEFORMULAS(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                              bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_SCALE_FORMULA, sp, ziPage, spEntry, bRefill);
}
bool QvSlideCell::UpdateInspectorSheet_TABLE_CHORDFORMULAS(qvTableSheetP sp, bool bMultiple) {
  return !sp || FillTablePage(*this, QV_SLIDETABLE_CHORD_FORMULA, *sp, bMultiple);
}
bool QvSlideCell::ApplyInspectorPageEntry_TABLE_CHORDFORMULAS(qvTableSheetP sp, int ziPage, qvTableEntryP spEntry,
                                                              bool bRefill, bool, bool) {
  return ApplyInspectorPageEntry_TABLE(QV_SLIDETABLE_CHORD_FORMULA, sp, ziPage, spEntry, bRefill);
}
