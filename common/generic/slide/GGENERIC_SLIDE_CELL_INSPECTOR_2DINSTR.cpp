// The inspector page of 2D instrument cells, which shape cells share: the cell's text, the range of
// octaves of a keyboard (or of frets of a fretboard) and where its lit notes come from. A new
// source is kept as the look of the next 2D instrument.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <cassert>
#include <string>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using namespace qvCellPages;

// Fills the single inspector page of a 2D instrument cell and takes edits back from it. The update
// builds the page on an empty sheet, then writes the cell's text, start, length and source; the
// apply routine stores one edited entry and, if asked, refills the sheet. Both find an entry by
// its place in the row table, so these numbers must follow the order of BuildPage's rows. Keyboard
// cells count in octaves and the others in frets, through the same two entries.
enum : int { kText = 1, kChangeText = 2, kStart = 4, kLength = 6, kSource = 8 };
constexpr int k2dInstrPage = 0;  // "Main", the 2D instrument cell's one page
constexpr int kOctaves = 8, kFrets = 24;

// Rows count from 0, labels included: Text takes 0 to 2 because its button follows the input,
// which puts the popups at 4, 6 and 8. A row added in the middle shifts the entries after it, and
// the 9 passed below must grow with the table.
void BuildPage(QvInspectorSheet& sheet) {
  const qvInspectorRow aMain[] = {Label(L"Text:", 0),   Control(QV_UICONTROL_INPUT, 0),
                                  Control(QV_UICONTROL_BUTTON, 1, QV_UIREFRESH_VIEW_SELECTION_BOXES, L"Change Text"),
                                  Label(L"Start:", 2),  Control(QV_UICONTROL_POPUPBOX, 2),
                                  Label(L"Length:", 3), Control(QV_UICONTROL_POPUPBOX, 3),
                                  Label(L"Source:", 4), Control(QV_UICONTROL_POPUPBOX, 4)};
  sheet.Add_spPage_FromRows(L"Main", aMain, 9);
}

}  // namespace

bool QvSlideCell::UpdateInspectorSheet_2DINSTR(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) BuildPage(sheet);
  sheet.m_wszTitle = Title(bMultiple, L"2dInstr", L"Multiple 2dInstrs");
  sheet.SetInspectorPageEntry_wsz(k2dInstrPage, kText, m_wszText.c_str());
  sheet.SetInspectorPageEntry_b(k2dInstrPage, kText, true);
  if (m_eSlideCell == QV_SLIDECELL_2D_KEYBOARD) {
    const int ziStart = static_cast<int>(m_eOctaveStart);
    Popup(sheet, 0, kStart, ziStart, kOctaves,
          [](int i) { return L"Octave " + QvMusicUtils::Get_wszOctave(static_cast<qvOctave>(i)); });
    // Choice i stands for i + 1 octaves, and only lengths that fit above the start are offered: a
    // start of 3 leaves 8 - 3 = 5 choices, 1 to 5 octaves.
    Popup(sheet, 0, kLength, m_nOctaveLength - 1, kOctaves - ziStart,
          [](int i) { return std::to_wstring(i + 1) + L" Octaves"; });
  } else {
    Popup(sheet, 0, kStart, m_iFretStart, kFrets, [](int i) { return L"Fret " + std::to_wstring(i); });
    Popup(sheet, 0, kLength, m_nFretLength - 1, kFrets - m_iFretStart,
          [](int i) { return std::to_wstring(i + 1) + L" Frets"; });
  }
  // Cell Notes is kept in files but not offered.
  Popup(sheet, 0, kSource, m_iInstrSource, QV_2DINSTRSOURCE_CELL_NOTES,
        [](int i) { return QvMusicUtils::Get_wsz2dInstrSource(static_cast<qv2dInstrSource>(i)); });
  return true;
}

bool QvSlideCell::ApplyInspectorPageEntry_2DINSTR(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                  boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool,
                                                  bool) {
  assert(spEntry && "an applied edit names its entry");
  if (!spEntry) return true;
  const bool bKeyboard = m_eSlideCell == QV_SLIDECELL_2D_KEYBOARD;
  // A popup's choice is never negative; a damaged one is the first.
  const unsigned n = spEntry->m_i > 0 ? static_cast<unsigned>(spEntry->m_i) : 0u;
  if (ziPage == k2dInstrPage) {
    switch (spEntry->m_ziEntry) {
      // The text is changed through a panel that gets this cell; an edit of the input itself,
      // entry 1, falls to the default and changes nothing.
      case kChangeText:
        QvOSPanels::OSPanel_ChangeText_Begin(Get_spThisSlideCell());
        QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
        QvGenericUtils::AnimateAfterOpen(0);
        break;
      case kStart:
        if (bKeyboard)
          Set_eOctaveStart(static_cast<qvOctave>(n), true);
        else
          Set_ziStringedFretStart(n, true);
        Update_2DINSTR_BBOX_t();
        break;
      case kLength:
        // Undoes the - 1 of the update: choice 0 is a length of 1, so a negative choice, read as
        // 0, also gives 1.
        if (bKeyboard)
          Set_nOctaveLength(n + 1, true);
        else
          Set_nStringedFretLength(n + 1, true);
        Update_2DINSTR_BBOX_t();
        break;
      case kSource:
        if (n < static_cast<unsigned>(QV_2DINSTRSOURCE_CELL_NOTES)) Store(m_iInstrSource, static_cast<int>(n));
        Save_2dInstrPreferences();
        break;
      default:
        break;
    }
  }
  // The refill also renews the Length popup, whose number of choices hangs on the start: moving a
  // keyboard from octave 2 to 5 cuts it from 6 to 3.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

bool QvSlideCell::UpdateInspectorSheet_SHAPE(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  return UpdateInspectorSheet_2DINSTR(spSheet, bMultiple);
}

bool QvSlideCell::ApplyInspectorPageEntry_SHAPE(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bFlag1,
                                                bool bFlag2) {
  return ApplyInspectorPageEntry_2DINSTR(spSheet, ziPage, spEntry, bRefill, bFlag1, bFlag2);
}
