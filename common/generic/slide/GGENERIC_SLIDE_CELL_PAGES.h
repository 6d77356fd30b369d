// What every cell inspector page does alike: a popup filled with its value and its choices in
// enum order, a label and control row of the usual three-column grid, and the refill after an
// edit. The page pairs of the cell kinds (GGENERIC_SLIDE_CELL_INSPECTOR_*.cpp) use them.
#pragma once

#include <string>

#include "geometry/QvInspectorSheet.h"

namespace qvCellPages {

// The label (columns 0-1) and its control (columns 1-3) of row r: entries 2r and 2r + 1.
inline qvInspectorRow Label(const wchar_t* wszLabel, int ziRow) {
  return {wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3};
}
inline qvInspectorRow Control(qvUIControl eControl, int ziRow, qvUIRefreshCondition eRefresh = QV_UIREFRESH_VIEW_BOXES,
                              const wchar_t* wszLegend = L"") {
  return {wszLegend, eControl, eRefresh, ziRow, 1, 3, 3};
}

// The popup's value, its old choices cleared and the n names given by name(i) added in order.
template <class FName>
void Popup(QvInspectorSheet& sheet, int ziPage, int ziEntry, int iValue, int n, FName name) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iValue);
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (int i = 0; i < n; ++i) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, std::wstring(name(i)).c_str());
}

inline const wchar_t* Title(bool bMultiple, const wchar_t* wszOne, const wchar_t* wszSeveral) {
  return bMultiple ? wszSeveral : wszOne;
}

}  // namespace qvCellPages
