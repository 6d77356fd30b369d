// A pointer cell's inspector page: its kind, and the direction, shape and line width of an arrow
// or the shape and line width of a circling mark. Every choice, even the same one again, is kept
// as the look of the next pointer and rebuilds this one.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <cassert>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using namespace qvCellPages;

// Shows a pointer cell's settings on one page and stores edits. The entry numbers after the first
// have no fixed meaning: entry 3 is an arrow's direction but a circling mark's shape, so the
// update and the apply routine both look at the cell's kind to read them. An edit runs in a fixed
// order: store the field, save the preferences, refill the sheet if asked, then rebuild the
// pointer.
enum : int { kKind = 1, kSecond = 3, kThird = 5, kFourth = 7 };

// Only the kind's popup names its own refresh, QV_UIREFRESH_SELECTION; the kind decides which rows
// the page needs. Line Width is the last popup in both tables, entry 7 for an arrow and 5 for a
// circling mark.
void BuildPage(QvInspectorSheet& sheet, bool bArrow) {
  const qvInspectorRow aArrow[] = {Label(L"Pointer:", 0),     Control(QV_UICONTROL_POPUPBOX, 0, QV_UIREFRESH_SELECTION),
                                   Label(L"Direction:", 1),   Control(QV_UICONTROL_POPUPBOX, 1),
                                   Label(L"Arrow Shape:", 2), Control(QV_UICONTROL_POPUPBOX, 2),
                                   Label(L"Line Width:", 3),  Control(QV_UICONTROL_POPUPBOX, 3)};
  const qvInspectorRow aCircling[] = {Label(L"Pointer:", 0),      Control(QV_UICONTROL_POPUPBOX, 0, QV_UIREFRESH_SELECTION),
                                      Label(L"Circle Shape:", 1), Control(QV_UICONTROL_POPUPBOX, 1),
                                      Label(L"Line Width:", 2),   Control(QV_UICONTROL_POPUPBOX, 2)};
  if (bArrow)
    sheet.Add_spPage_FromRows(L"Main", aArrow, 8);
  else
    sheet.Add_spPage_FromRows(L"Main", aCircling, 6);
}

std::wstring LineWidth(int i) { return QvMusicUtils::Get_wszTableLineWidth(static_cast<qvTableLineWidth>(i)); }

}  // namespace

bool QvSlideCell::UpdateInspectorSheet_POINTER(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // Any kind other than the arrow is treated as a circling mark.
  const bool bArrow = m_eSlidePointer == QV_SLIDEPOINTER_ARROW;
  if (sheet.m_nPages == 0) BuildPage(sheet, bArrow);
  sheet.m_wszTitle = Title(bMultiple, L"Pointer", L"Pointers");
  Popup(sheet, 0, kKind, m_eSlidePointer, QV_SLIDEPOINTER_COUNT,
        [](int i) { return QvGenericUtils::Get_wszSlidePointer(static_cast<qvSlidePointer>(i)); });
  if (bArrow) {
    // The page offers the four plain directions.
    Popup(sheet, 0, kSecond, m_iArrowDir, QV_DIRECTION_RIGHT + 1,
          [](int i) { return QvGenericUtils::Get_wszDirection(static_cast<qvDirection>(i)); });
    Popup(sheet, 0, kThird, m_iArrowShape, QV_ARROWSHAPE_COUNT,
          [](int i) { return QvGenericUtils::Get_wszArrowShape(static_cast<qvArrowShape>(i)); });
    Popup(sheet, 0, kFourth, m_iPointerLineWidth, QV_TABLELINEWIDTH_COUNT, LineWidth);
  } else {
    Popup(sheet, 0, kSecond, m_iCirclingShape, QV_CIRCLINGSHAPE_COUNT,
          [](int i) { return QvGenericUtils::Get_wszCirclingShape(static_cast<qvCirclingShape>(i)); });
    Popup(sheet, 0, kThird, m_iPointerLineWidth, QV_TABLELINEWIDTH_COUNT, LineWidth);
  }
  return true;
}

bool QvSlideCell::ApplyInspectorPageEntry_POINTER(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                  boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool,
                                                  bool) {
  assert(spEntry && "an applied edit names its entry");
  if (!spEntry) return true;
  const int i = spEntry->m_i;
  bool bRebuild = false;
  if (ziPage == 0) {
    const bool bArrow = m_eSlidePointer == QV_SLIDEPOINTER_ARROW;
    // The field an entry stands for, and how many choices it has.
    int* piField = nullptr;
    int nChoices = 0;
    // An entry is first turned into a field and its number of choices, so one range test and one
    // store serve them all. The kind is handled apart, being an enum that an int pointer cannot
    // address.
    switch (spEntry->m_ziEntry) {
      case kKind:
        if (i >= 0 && i < QV_SLIDEPOINTER_COUNT) Store(m_eSlidePointer, static_cast<qvSlidePointer>(i));
        bRebuild = true;
        break;
      case kSecond:
        piField = bArrow ? &m_iArrowDir : &m_iCirclingShape;
        // Right is the last direction offered, so + 1 makes it a count; it must equal the count
        // the update gives the popup.
        nChoices = bArrow ? static_cast<int>(QV_DIRECTION_RIGHT) + 1 : static_cast<int>(QV_CIRCLINGSHAPE_COUNT);
        break;
      case kThird:
        piField = bArrow ? &m_iArrowShape : &m_iPointerLineWidth;
        nChoices = bArrow ? static_cast<int>(QV_ARROWSHAPE_COUNT) : static_cast<int>(QV_TABLELINEWIDTH_COUNT);
        break;
      case kFourth:
        // The comma joins both assignments into the one statement under the if. A circling mark
        // has no fourth choice, so piField stays null and nothing is saved or rebuilt.
        if (bArrow) piField = &m_iPointerLineWidth, nChoices = QV_TABLELINEWIDTH_COUNT;
        break;
      default:
        break;
    }
    if (piField) {
      if (i >= 0 && i < nChoices) Store(*piField, i);
      bRebuild = true;
    }
    if (bRebuild) Save_PointerPreferences();
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  // Reads the kind after the store, so a newly chosen kind is the one built.
  if (bRebuild) Update_POINTER(m_eSlidePointer, true);
  return true;
}
