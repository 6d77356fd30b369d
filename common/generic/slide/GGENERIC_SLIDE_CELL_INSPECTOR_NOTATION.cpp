// The inspector pages of notation cells, which edit the library's target notation: signatures,
// note source, the rows drawn, the active staff group and the spacing. Choosing a staff group of
// another instrument switches the slide to that instrument's template, keeping its first text.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <boost/make_shared.hpp>

#include <cassert>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using namespace qvCellPages;

// Puts the target notation's settings on two pages and applies edits to them; the values live in
// the notation, not in the cell. Edits go through the notation's own setters or through
// StoreNotation, which marks the notation modified. After an edit the instrument of the active
// staff group is compared with the one before it, and only a difference makes the target slide
// follow. Apart from the pages, QvScopeSlideCell keeps a copy of a cell and puts it back when its
// scope ends.
enum : int { kMain = 0, kSpace = 1 };
// The value entries of the main page.
enum : int {
  kMainKey = 1,           // the key signature
  kMainTime = 2,          // the time signature, beside it
  kMainNoteSource = 4,    // where the notes come from
  kMainTitles = 6,        // whether the titles are drawn: No or Yes
  kMainDiagrams = 8,      // whether the diagrams are drawn
  kMainStaffGroups = 10,  // whether the staff groups are drawn
  kMainActiveGroup = 12   // the staff group shown, whose instrument the slide follows
};
// The value entries of the spacing page.
enum : int {
  kSpaceLedger1 = 1,      // the space of the first ledger lines
  kSpaceLedger2 = 3,      // of the second
  kSpaceMeasureSize = 5,  // the measures' size
  kSpaceBarNumbers = 7    // whether bar numbers are drawn
};

// Signature is followed by two popups, key and time, so from there on this page's labels are odd
// and its popups even: Note Source is 3 and 4, Active Group 11 and 12. The spacing page has the
// plain order, with its popups at 1, 3, 5 and 7.
void BuildPages(QvInspectorSheet& sheet) {
  const qvInspectorRow aMain[] = {Label(L"Signature:", 0),
                                  {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 2, 3},
                                  {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 2, 3, 3},
                                  Label(L"Note Source:", 1),
                                  Control(QV_UICONTROL_POPUPBOX, 1),
                                  Label(L"Chord Titles:", 2),
                                  Control(QV_UICONTROL_POPUPBOX, 2),
                                  Label(L"Diagrams:", 3),
                                  Control(QV_UICONTROL_POPUPBOX, 3),
                                  Label(L"Staff Group:", 4),
                                  Control(QV_UICONTROL_POPUPBOX, 4),
                                  Label(L"Active Group:", 5),
                                  Control(QV_UICONTROL_POPUPBOX, 5)};
  sheet.Add_spPage_FromRows(L"Main", aMain, 13);
  const qvInspectorRow aSpace[] = {Label(L"Ledger 1:", 0),     Control(QV_UICONTROL_POPUPBOX, 0),
                                   Label(L"Ledger 2:", 1),     Control(QV_UICONTROL_POPUPBOX, 1),
                                   Label(L"Measure Size:", 2), Control(QV_UICONTROL_POPUPBOX, 2),
                                   Label(L"Draw Bar Nb:", 3),  Control(QV_UICONTROL_POPUPBOX, 3)};
  sheet.Add_spPage_FromRows(L"Space", aSpace, 8);
}

// Writes a field and marks the notation modified only when the value differs, so choosing the same
// entry again does not count as a change. Both arguments deduce T, so their types must match
// exactly: the flags take the bool b, the numbers the int i.
template <class T>
void StoreNotation(QvNotation& notation, T& field, const T& value) {
  if (field == value) return;
  field = value;
  notation.Set_bModified(true);
}

std::wstring LedgerName(int i) { return QvMusicUtils::Get_wszLedgerSpace(static_cast<qvLedgerSpace>(i)); }

}  // namespace

// Hands out the library's target notation whichever cell is asked, so notation cells share one set
// of values. The update and the apply routine both test the result for null.
boost::shared_ptr<QvNotation> QvSlideCell::Get_spNotation() { return QvLibrary::Get_spTargetNotation(); }

bool QvSlideCell::UpdateInspectorSheet_NOTATION(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = Title(bMultiple, L"SlideCell", L"Multiple SlideCells");
  const boost::shared_ptr<QvNotation> spNotation = Get_spNotation();
  // Without a notation the sheet has its pages and title by now but gets no values, and the answer
  // is false.
  if (!spNotation) return false;
  QvNotation& n = *spNotation;
  Popup(sheet, kMain, kMainKey, n.Get_eKeySignature(), QV_KEYSIGNATURE_COUNT,
        [](int i) { return QvMusicUtils::Get_wszKeySignature(static_cast<qvKeySignature>(i), false); });
  Popup(sheet, kMain, kMainTime, n.Get_eTimeSignature(), QV_TIMESIGNATURE_COUNT,
        [](int i) { return QvMusicUtils::Get_wszTimeSignature(static_cast<qvTimeSignature>(i)); });
  Popup(sheet, kMain, kMainNoteSource, n.m_iNoteSource, QV_NOTESOURCE_COUNT,
        [](int i) { return QvMusicUtils::Get_wszNoteSource(static_cast<qvNoteSource>(i)); });
  sheet.SetInspectorPageEntry_NoYes(kMain, kMainTitles, n.m_bDrawTitles);
  sheet.SetInspectorPageEntry_NoYes(kMain, kMainDiagrams, n.m_bDrawDiagrams);
  sheet.SetInspectorPageEntry_NoYes(kMain, kMainStaffGroups, n.m_bDrawStaffGroups);
  // Filled by hand, as the number of staff groups is not known beforehand: the loop asks for group
  // 0, 1, 2 and so on until it gets null. The selected number is thus the group's own index, which
  // the apply routine passes on unchanged.
  sheet.SetInspectorPageEntry_i(kMain, kMainActiveGroup, static_cast<int>(n.Get_ziActiveStaffGroup()));
  sheet.SetInspectorPageEntry_BeginPopupEntry(kMain, kMainActiveGroup);
  for (unsigned zi = 0; const boost::shared_ptr<QvStaffGroup> spGroup = n.Get_spStaffGroup(zi); ++zi)
    sheet.SetInspectorPageEntry_AddPopupEntry(kMain, kMainActiveGroup, spGroup->Get_wszName().c_str());
  Popup(sheet, kSpace, kSpaceLedger1, n.m_iLedgerSpace01, QV_LEDGERSPACE_COUNT, LedgerName);
  Popup(sheet, kSpace, kSpaceLedger2, n.m_iLedgerSpace02, QV_LEDGERSPACE_COUNT, LedgerName);
  Popup(sheet, kSpace, kSpaceMeasureSize, n.m_nMeasureSize, QV_MEASURESIZE_COUNT,
        [](int i) { return QvMusicUtils::Get_wszMeasureSize(static_cast<qvMeasureSize>(i)); });
  sheet.SetInspectorPageEntry_NoYes(kSpace, kSpaceBarNumbers, n.m_bDrawBarNumbers);
  return true;
}

bool QvSlideCell::ApplyInspectorPageEntry_NOTATION(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                   boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool,
                                                   bool) {
  assert(spEntry && "an applied edit names its entry");
  const boost::shared_ptr<QvNotation> spNotation = Get_spNotation();
  if (!spEntry || !spNotation) return false;
  // The shared pointer above keeps the notation alive to the end, so n stays valid even if the
  // library's target changes on the way.
  QvNotation& n = *spNotation;
  const int ziEntry = spEntry->m_ziEntry, i = spEntry->m_i;
  const bool b = i != 0;
  // Has to be read before the edit is applied, since choosing another staff group can change it.
  const qvInstrument eBefore = n.Get_eActiveeStaffGroupInstrument();
  if (ziPage == kMain) {
    switch (ziEntry) {
      case kMainKey:
        if (i >= 0 && i < QV_KEYSIGNATURE_COUNT) n.Set_eKeySignature(static_cast<qvKeySignature>(i));
        // Comes after the setter, so that the staff lines' notes are brought up to date with the
        // new key.
        n.Update_StaffLineNotes();
        break;
      case kMainTime:
        if (i >= 0 && i < QV_TIMESIGNATURE_COUNT) n.Set_eTimeSignature(static_cast<qvTimeSignature>(i));
        break;
      case kMainNoteSource:
        if (i >= 0 && i < QV_NOTESOURCE_COUNT) StoreNotation(n, n.m_iNoteSource, i);
        break;
      case kMainTitles: StoreNotation(n, n.m_bDrawTitles, b); break;
      case kMainDiagrams: StoreNotation(n, n.m_bDrawDiagrams, b); break;
      case kMainStaffGroups: StoreNotation(n, n.m_bDrawStaffGroups, b); break;
      case kMainActiveGroup:
        // The test keeps a negative number from wrapping in the cast: -1 would become 4294967295
        // with a 32-bit unsigned.
        if (i >= 0) n.Switch_ziActiveStaffGroup(static_cast<unsigned>(i));
        break;
      default: break;
    }
  } else if (ziPage == kSpace) {
    switch (ziEntry) {
      case kSpaceLedger1:
        if (i >= 0 && i < QV_LEDGERSPACE_COUNT) StoreNotation(n, n.m_iLedgerSpace01, i);
        break;
      case kSpaceLedger2:
        if (i >= 0 && i < QV_LEDGERSPACE_COUNT) StoreNotation(n, n.m_iLedgerSpace02, i);
        break;
      case kSpaceMeasureSize:
        if (i >= 0 && i < QV_MEASURESIZE_COUNT) StoreNotation(n, n.m_nMeasureSize, i);
        break;
      case kSpaceBarNumbers: StoreNotation(n, n.m_bDrawBarNumbers, b); break;
      default: break;
    }
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  // Two staff groups of the same instrument give equal values here, so switching between them
  // leaves the slide alone.
  const qvInstrument eAfter = n.Get_eActiveeStaffGroupInstrument();
  // The Instrument box plays what the slide now shows (the set-up's Choose tells it by its own
  // instrument command, whose undo puts back the one played before).
  if (eAfter != eBefore)
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      if (spSlide->Follow_eInstrument(eAfter)) spSlide->Show_InstrumentOnController();
  return true;
}

// ---- QvScopeSlideCell ----

QvScopeSlideCell::QvScopeSlideCell(boost::shared_ptr<QvSlideCell> spCell) : m_spCell(std::move(spCell)) {
  // Without a cell nothing is saved and the destructor has nothing to restore. The member is
  // tested because the argument has been moved from and is empty by now.
  if (!m_spCell) return;
  // The copy is a cell of its own; a second pointer to the same cell would change along with it
  // and leave nothing to restore.
  m_spSaved = boost::make_shared<QvSlideCell>();
  m_spSaved->Assign(m_spCell);
}

// Runs on every way out of the scope, an early return or an exception included. The saved contents
// are assigned into the same object, so others holding the cell see them too.
QvScopeSlideCell::~QvScopeSlideCell() {
  if (m_spCell && m_spSaved) m_spCell->Assign(m_spSaved);
  m_spCell.reset();
  m_spSaved.reset();
}
