// The inspector pieces a drum item and a melody item share: the "Time" page over the item's beat
// box (start, length, velocity and the two pads) and the filling of a popup entry with its choices.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "geometry/QvInspectorSheet.h"
#include "geometry/GSITEM_TYPES.h"

namespace QvStepItem {

// The beat value the time page's value entry ziEntry (1, 3, ..., 9) edits; false for any other entry.
bool Get_eTimePageBeat(int ziEntry, qvItemBeat* peBeat);
// Adds the "Time" page (its labels and value entries) to a sheet.
void Add_TimePage(QvInspectorSheet& sheet);
// The popup entry holds the choices, iSelected shown.
void FillPopup(QvInspectorSheet& sheet, int ziPage, int ziEntry, const std::vector<std::wstring>& vwszChoices,
               int iSelected);

// The time page shows the item's beat values.
template <class T>
void Fill_TimePage(T& item, QvInspectorSheet& sheet, int ziPage) {
  qvItemBeat eBeat;
  for (int ziEntry = 1; Get_eTimePageBeat(ziEntry, &eBeat); ziEntry += 2)
    sheet.SetInspectorPageEntry_f(ziPage, ziEntry, item.Get_fBeat(eBeat));
}

// A value typed into the time page goes to its beat value; labels and unknown entries change nothing.
template <class T>
void Apply_TimePageEntry(T& item, const QvInspectorEntry& entry) {
  qvItemBeat eBeat;
  if (Get_eTimePageBeat(entry.m_ziEntry, &eBeat)) item.Set_fBeat(eBeat, entry.m_f, true);
}

}  // namespace QvStepItem
