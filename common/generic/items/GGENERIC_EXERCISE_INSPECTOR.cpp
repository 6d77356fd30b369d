// The inspector pages of exercise steps and exercise cells, and their edits.
#include "generic/items/GGENERIC_EXERCISE.h"

#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// A step's one page, a cell's two.
enum : int {
  // The numbers follow the order in which the pages are added to the sheet, so "Main" has to be
  // added before "Text".
  kExercisePageMain = 0,  // "Main", of a step and of a cell
  kExercisePageText = 1,  // "Text", a cell's name and text, shown only
};
// Step page "Main".
enum { kStepActive = 1, kStepCells = 3, kStepSteps = 5 };
// Cell page "Main", then page "Text".
enum { kCellStep = 1, kCellTarget = 3, kCellKind = 5, kCellTable = 7, kCellExists = 9 };
// In the row tables each label is followed by its control, so the controls have the odd numbers.
// Entry 3 of page "Text" is the fourth row, the input after "Text:".
enum { kCellName = 1, kCellText = 3 };

// Steps and cells share these titles, so a cell's sheet is headed "ExStep" too.
const wchar_t* SheetTitle(bool bMultiple) { return bMultiple ? L"Multiple ExSteps" : L"ExStep"; }

// Clears the popup's choices and lists the names of values 0 to n - 1, choosing i.
template <class F>
void FillPopup(QvInspectorSheet& sheet, int ziEntry, int n, int i, F fName) {
  sheet.SetInspectorPageEntry_BeginPopupEntry(kExercisePageMain, ziEntry);
  // The value e is also the position in the popup, so the enum must run from 0 to n - 1 without
  // gaps. The text made by fName is a temporary that lives until the call ends.
  for (int e = 0; e < n; ++e) sheet.SetInspectorPageEntry_AddPopupEntry(kExercisePageMain, ziEntry, fName(e).c_str());
  // Written to page "Main" like the lines above; a popup on another page would need the page
  // passed in.
  sheet.SetInspectorPageEntry_i(kExercisePageMain, ziEntry, i);
}

}  // namespace

// ---- Exercise step --------------------------------------------------------------------------------

bool QvExStep::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  // Having no sheet to fill is not treated as a failure.
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The rows are added once, to a sheet that is still empty. Later calls on the same sheet find
  // its pages and refresh only the title and the values; adding the rows again would double the
  // page.
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"Active Step:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Cells:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"Steps:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3}};
    // The 6 is the number of rows in kMain and has to change with the table. A row put in between
    // also shifts the entries after it, and the kStep numbers must follow.
    sheet.Add_spPage_FromRows(L"Main", kMain, 6);
  }
  sheet.m_wszTitle = SheetTitle(bMultiple);
  // The number is the position in the list filled below, "No" at 0 and "Yes" at 1.
  // ApplyInspectorPageEntry relies on the same order when it compares with 1.
  sheet.SetInspectorPageEntry_i(kExercisePageMain, kStepActive, Get_bActiveExStep() ? 1 : 0);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kExercisePageMain, kStepActive);
  sheet.SetInspectorPageEntry_AddPopupEntry(kExercisePageMain, kStepActive, L"No");
  sheet.SetInspectorPageEntry_AddPopupEntry(kExercisePageMain, kStepActive, L"Yes");
  // The two counts are for display: ApplyInspectorPageEntry ignores edits of them, and the next
  // refill writes the real counts again.
  sheet.SetInspectorPageEntry_i(kExercisePageMain, kStepCells, static_cast<int>(m_vspExCells.size()));
  sheet.SetInspectorPageEntry_b(kExercisePageMain, kStepCells, true);
  sheet.SetInspectorPageEntry_i(kExercisePageMain, kStepSteps, static_cast<int>(m_vspSubSteps.size()));
  sheet.SetInspectorPageEntry_b(kExercisePageMain, kStepSteps, true);
  return true;
}

bool QvExStep::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  // "No" leaves the step as it is: a step stops being active only when another one becomes active.
  if (ziPage == kExercisePageMain && spEntry && spEntry->m_ziEntry == kStepActive) Set_bActiveExStep(spEntry->m_i == 1);
  // Runs after the edit, so the sheet shows what really holds. If "No" is chosen on the active
  // step, the step stays active and the refill puts the popup back to "Yes".
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Exercise cell --------------------------------------------------------------------------------

bool QvExCell::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // An empty sheet gets both pages here; one that has pages keeps them, and only its values are
  // renewed.
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"Step:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Target:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"Cell Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                           {L"Table Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
                                           {L"Cell Exists:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3}};
    static const qvInspectorRow kText[] = {{L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Text:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3}};
    // Both counts must match their tables: 10 rows make five pairs of label and control, 4 rows
    // make two.
    sheet.Add_spPage_FromRows(L"Main", kMain, 10);
    sheet.Add_spPage_FromRows(L"Text", kText, 4);
  }
  sheet.m_wszTitle = SheetTitle(bMultiple);
  // A cell outside a step shows Question here, the fallback of Get_eParentExStep. Choosing another
  // part for such a cell changes nothing, as there is no step to hold it.
  FillPopup(sheet, kCellStep, QV_EXSTEP_COUNT, Get_eParentExStep(),
            [](int e) { return QvGenericUtils::Get_wszExStep(static_cast<qvExStep>(e), false); });
  FillPopup(sheet, kCellTarget, QV_EXSTEPTARGET_COUNT, m_iExTarget,
            [](int e) { return QvGenericUtils::Get_wszExStepTarget(static_cast<qvExStepTarget>(e), false); });
  FillPopup(sheet, kCellKind, QV_CREATEDSLIDECELL_COUNT, m_eCreated,
            [](int e) { return QvGenericUtils::Get_wszCreatedSlideCell(static_cast<qvCreatedSlideCell>(e)); });
  FillPopup(sheet, kCellTable, QV_SLIDETABLE_COUNT, m_eSlideTable,
            [](int e) { return QvMusicUtils::Get_wszSlideTable(static_cast<qvSlideTable>(e)); });
  // "No" also appears after a slide cell has been destroyed, because the link is weak and does not
  // keep it alive.
  sheet.SetInspectorPageEntry_wsz(kExercisePageMain, kCellExists, Get_spSlideCell_GENERATED() ? L"Yes" : L"No");
  sheet.SetInspectorPageEntry_b(kExercisePageMain, kCellExists, true);
  sheet.SetInspectorPageEntry_wsz(kExercisePageText, kCellName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(kExercisePageText, kCellName, true);
  // Without a generated cell this shows "Error", which is the fallback of Get_wszText and not a
  // stored text.
  sheet.SetInspectorPageEntry_wsz(kExercisePageText, kCellText, Get_wszText().c_str());
  sheet.SetInspectorPageEntry_b(kExercisePageText, kCellText, true);
  return true;
}

bool QvExCell::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  // A choice outside a popup's list (a stale or forged edit) changes nothing.
  const auto Valid = [&spEntry](int n) { return spEntry->m_i >= 0 && spEntry->m_i < n; };
  if (spEntry && ziPage == kExercisePageMain) {
    switch (spEntry->m_ziEntry) {
      case kCellStep:
        // Changes the step and so the part shown for all its cells. The setter compares the values
        // itself, so no test for a change is needed here.
        if (Valid(QV_EXSTEP_COUNT)) Set_eParentExStep(static_cast<qvExStep>(spEntry->m_i));
        break;
      case kCellTarget:
        // The target is a plain public field with no setter, so the comparison and the modified
        // mark are done here. Without the comparison, choosing the same target again would count
        // as an edit.
        if (Valid(QV_EXSTEPTARGET_COUNT) && spEntry->m_i != m_iExTarget) {
          m_iExTarget = spEntry->m_i;
          Set_bModified(true);
        }
        break;
      case kCellKind:
        // Changes the kind recorded in this cell; a slide cell that is already linked is neither
        // replaced nor altered.
        if (Valid(QV_CREATEDSLIDECELL_COUNT)) Set_eCreatedSlideCell(static_cast<qvCreatedSlideCell>(spEntry->m_i));
        break;
      case kCellTable:
        // The range is tested before the cast, so m_eSlideTable gets no value outside the popup's
        // list. Like the target it is a plain field, and is marked modified here.
        if (Valid(QV_SLIDETABLE_COUNT) && spEntry->m_i != m_eSlideTable) {
          m_eSlideTable = static_cast<qvSlideTable>(spEntry->m_i);
          Set_bModified(true);
        }
        break;
      // Labels and "Cell Exists:" end up here: whether a slide cell exists is worked out at each
      // refill and cannot be set by an edit.
      default:
        break;
    }
  } else if (spEntry && ziPage == kExercisePageText) {
    // An edit that arrives for this page is stored: the name in this cell, where an equal name
    // marks nothing.
    if (spEntry->m_ziEntry == kCellName) Set_wszName(spEntry->m_wsz.c_str());
    // The text goes to the generated slide cell. If there is none it is dropped, and a refill
    // shows "Error" again.
    if (spEntry->m_ziEntry == kCellText) Set_wszText(spEntry->m_wsz.c_str());
  }
  // Reads the values back from the cell, so a refused choice is replaced in the sheet by the value
  // still in force.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
