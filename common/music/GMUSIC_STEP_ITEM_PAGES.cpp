/*
 * Describes the shared "Time" page as two parallel tables, one of page rows and one of beat
 * values, joined by entry number. Add_TimePage builds the page from the rows; the header's fill
 * and apply templates then go through Get_eTimePageBeat to learn which beat value an entry stands
 * for. FillPopup is independent of that page and serves popup entries elsewhere on a sheet.
 */
#include "music/GMUSIC_STEP_ITEM_PAGES.h"

namespace {

// Labels sit at even positions and their inputs at odd ones, and Get_eTimePageBeat relies on this:
// a new pair needs its beat added to kTimeBeats at the same place.
const qvInspectorRow kTimeRows[] = {
    {L"Start:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 2, 4},
    {L"Length:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 2, 3, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 3, 4, 4},
    {L"Velocity:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 2, 4},
    {L"Pad A:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 2, 4},
    {L"Pad B:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 2, 3, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 3, 4, 4},
};
// The value entries 1, 3, ..., 9 edit these beat values in order.
const qvItemBeat kTimeBeats[] = {QV_ITEMBEAT_TIME, QV_ITEMBEAT_DURATION, QV_ITEMBEAT_VELOCITY, QV_ITEMBEAT_PAD_START,
                                 QV_ITEMBEAT_PAD_END};
constexpr int kTimeBeatCount = static_cast<int>(sizeof(kTimeBeats) / sizeof(kTimeBeats[0]));

}  // namespace

// Entry 5 gives 5 / 2 = 2, the velocity; entry 11 gives 5, past the table, and that false ends the
// loop in Fill_TimePage. A null peBeat only asks whether the entry edits a beat value.
bool QvStepItem::Get_eTimePageBeat(int ziEntry, qvItemBeat* peBeat) {
  if (ziEntry < 0 || ziEntry % 2 != 1 || ziEntry / 2 >= kTimeBeatCount) return false;
  if (peBeat) *peBeat = kTimeBeats[ziEntry / 2];
  return true;
}

void QvStepItem::Add_TimePage(QvInspectorSheet& sheet) {
  sheet.Add_spPage_FromRows(L"Time", kTimeRows, static_cast<int>(sizeof(kTimeRows) / sizeof(kTimeRows[0])));
}

void QvStepItem::FillPopup(QvInspectorSheet& sheet, int ziPage, int ziEntry,
                           const std::vector<std::wstring>& vwszChoices, int iSelected) {
  // The choices are added in order, so iSelected counts from 0 in vwszChoices; it is set last,
  // once the choices are there.
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const std::wstring& wsz : vwszChoices) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz.c_str());
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iSelected);
}
