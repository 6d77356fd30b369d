// The document's side of the name, text and metadata sheets.
#include "generic/parameters/GGENERIC_OSPANELS.h"

#include <array>
#include <vector>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

// These shared pointers keep the edited objects alive while a sheet is open. Each sheet has its
// own, so editing a text does not disturb a pending rename. Cancelling does not clear them: they
// last until the edit is applied, another object replaces them or Reset runs.
boost::shared_ptr<QvItem> s_spItem_ToRename;
boost::shared_ptr<QvItem> s_spItemToChangeText;
boost::shared_ptr<QvNotation> s_spNotation;
// What the sheets started with, kept apart from what the user types; the setters further down
// change the control and not these.
std::wstring s_wszChangeName_Initial;
std::wstring s_wszChangeText_Initial;
std::array<std::wstring, QV_METADATA_COUNT> s_wszChangeMeta_Initial;

QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }

// Sends the codes in the order given. Callers put the display-list reset ahead of the redraw.
void Refresh(std::initializer_list<qvUIUpdate> codes) {
  for (const qvUIUpdate eCode : codes) QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0);
}

// The name and text sheets refuse an empty text, saying so, and stay open; one space is a text.
bool RefusedAsEmpty(const std::vector<std::wstring>& vwszTexts) {
  // An empty list counts as an empty text, so a caller that gets false may read front() without
  // another check.
  if (!vwszTexts.empty() && !vwszTexts.front().empty()) return false;
  OS().Get_bOSPanelAlert(L"Invalid URL", L"The URL is not valid.");
  return true;
}

// Shared by the name and text sheets, which differ only in the sheet, the starting text and the
// function that applies the result. That function is a plain pointer copied into the callback, so
// nothing local to this call is needed when the sheet is answered later.
void BeginOneTextSheet(qvOSSheet eSheet, const std::wstring& wszInitial, void (*fnDone)(const std::wstring&)) {
  qvOSSheetRequest request;
  request.eSheet = eSheet;
  request.vwszTexts.push_back(wszInitial);
  OS().OSSheet_Begin(request, [fnDone](bool bConfirmed, const std::vector<std::wstring>& vwszTexts) {
    // The callback's answer says whether the sheet may close: true on cancel or once applied,
    // false when the text was refused.
    if (!bConfirmed) return true;
    if (RefusedAsEmpty(vwszTexts)) return false;
    fnDone(vwszTexts.front());
    return true;
  });
}

}  // namespace

// ---- Opening the sheets ----

void QvOSPanels::OSPanel_ChangeName_Begin(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  s_spItem_ToRename = spItem;
  std::wstring wszInitial;
  // A media entry is renamed by its file, so its starting text comes from the path; other items
  // give their own name.
  if (spItem->Get_eItemType() == QV_ITEMTYPE_MEDIA_ENTRY) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry) return;
    wszInitial = QvWidePath(QvStdPath(spEntry->Get_wfsPath()).stem());
  } else {
    wszInitial = spItem->Get_wszName();
  }
  // The starting text is stored before the sheet opens, so OSPanel_Get_wszChangeName_Initial
  // already answers with it when the platform builds the sheet.
  s_wszChangeName_Initial = wszInitial;
  BeginOneTextSheet(QV_OSSHEET_CHANGENAME, s_wszChangeName_Initial, &OSPanel_ChangeName_Done);
}

void QvOSPanels::OSPanel_ChangeText_Begin(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  // A second Begin replaces the stored item, so whatever is confirmed afterwards goes to the
  // latest one.
  s_spItemToChangeText = spItem;
  s_wszChangeText_Initial = spItem->Get_wszText();
  BeginOneTextSheet(QV_OSSHEET_CHANGETEXT, s_wszChangeText_Initial, &OSPanel_ChangeText_Done);
}

// Opens one sheet for all the metadata fields. A field's position in the request is its qvMetaData
// value, and the confirmed texts are read back by the same positions, so both sides must keep that
// order.
void QvOSPanels::OSPanel_ChangeMeta_Begin(const boost::shared_ptr<QvNotation>& spNotation) {
  if (!spNotation) return;
  s_spNotation = spNotation;
  qvOSSheetRequest request;
  request.eSheet = QV_OSSHEET_CHANGEMETA;
  for (int e = 0; e < QV_METADATA_COUNT; ++e) {
    // Every field from this notation: a text left from a dismissed edit of another notation
    // would otherwise be shown for a field it lacks, and written into it when confirmed.
    std::wstring wszValue;
    // A failed read is cleared explicitly, so the field starts empty whatever the call left in the
    // string.
    if (!spNotation->Get_wszMetadata_Enum(static_cast<qvMetaData>(e), wszValue)) wszValue.clear();
    s_wszChangeMeta_Initial[static_cast<std::size_t>(e)] = wszValue;
    request.vwszTexts.push_back(wszValue);
  }
  OS().OSSheet_Begin(request, [](bool bConfirmed, const std::vector<std::wstring>& vwszTexts) {
    // Unlike the name and text sheets, this one accepts empty texts, which is how a field can be
    // blanked.
    if (!bConfirmed) return true;
    // A platform that hands fewer texts leaves the missing fields empty.
    std::array<std::wstring, QV_METADATA_COUNT> awszTexts;
    // Texts beyond the known fields are ignored. The array always has QV_METADATA_COUNT entries,
    // the length OSPanel_ChangeMeta_Done reads from the bare pointer.
    for (std::size_t zi = 0; zi < awszTexts.size() && zi < vwszTexts.size(); ++zi) awszTexts[zi] = vwszTexts[zi];
    OSPanel_ChangeMeta_Done(awszTexts.data());
    return true;
  });
}

// ---- Applying what was confirmed ----

void QvOSPanels::OSPanel_ChangeName_Done(const std::wstring& wszName) {
  // The stored item is dropped after the rename, so a second call for the same sheet ends here.
  if (!s_spItem_ToRename) return;
  // The command's text carries only the operation, so the item and its new name must be handed
  // over before Execute runs.
  QvStlCommandTextEdit::Set_spItemToChangeName(s_spItem_ToRename);
  QvStlCommandTextEdit::Set_wszChangedName(wszName);
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"textedit", L"change_name,0");
  s_spItem_ToRename.reset();
  s_wszChangeName_Initial = L"Untitled";
  Refresh({QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW});
}

void QvOSPanels::OSPanel_ChangeText_Done(const std::wstring& wszText) {
  if (!s_spItemToChangeText) return;
  QvStlCommandTextEdit::Set_spItemToChangeText(s_spItemToChangeText);
  QvStlCommandTextEdit::Set_wszChangedText(wszText);
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"textedit", L"change_text,0");
  // Released only after the command has run; from here on this class no longer keeps the item
  // alive.
  s_spItemToChangeText.reset();
  s_wszChangeText_Initial = L"Untitled";
  // The text sheet also refreshes the inspector, which the rename does not.
  Refresh({QV_UIUPDATE_INSPECTOR, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW});
}

void QvOSPanels::OSPanel_ChangeMeta_Done(const std::wstring* pwszTexts) {
  // A null pointer is refused, but the length cannot be checked: the caller must supply
  // QV_METADATA_COUNT strings.
  if (!s_spNotation || !pwszTexts) return;
  // One undoable change of every field, as the rename sheet's name is.
  QvStlCommandTextEdit::Set_ChangedMeta(s_spNotation, std::vector<std::wstring>(pwszTexts, pwszTexts + QV_METADATA_COUNT));
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"textedit", L"change_meta,0");
  // The starting texts become empty here, not "Untitled" as for a name or text.
  for (std::wstring& wszInitial : s_wszChangeMeta_Initial) wszInitial.clear();
  s_spNotation.reset();
  Refresh({QV_UIUPDATE_APPTITLE, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW});
}

// ---- The sheets' texts ----

std::wstring QvOSPanels::OSPanel_Get_wszChangeName_Initial() { return s_wszChangeName_Initial; }

std::wstring QvOSPanels::OSPanel_Get_wszChangeText_Initial() { return s_wszChangeText_Initial; }

std::wstring QvOSPanels::OSPanel_Get_wszChangeMeta_Initial(qvMetaData eKey) {
  // The range is checked before the value becomes an unsigned index, where a negative one would
  // turn huge.
  if (eKey < 0 || eKey >= QV_METADATA_COUNT) return {};
  return s_wszChangeMeta_Initial[static_cast<std::size_t>(eKey)];
}

// Writes to the sheet's control only; the stored starting text stays as Begin left it.
void QvOSPanels::OSPanel_ChangeName_Set_wszText(const std::wstring& wszText) {
  QvOSDependent::Get_spOSPlatform()->Sheet_SetText(QV_OSSHEET_CHANGENAME, wszText);
}

void QvOSPanels::OSPanel_ChangeText_Set_wszText(const std::wstring& wszText) {
  QvOSDependent::Get_spOSPlatform()->Sheet_SetText(QV_OSSHEET_CHANGETEXT, wszText);
}

// Reads into a local string first, so the caller's text stays untouched when the answer is false.
bool QvOSPanels::OSPanel_ChangeName_Get_wszText(std::wstring& wszText) {
  std::wstring wszField;
  if (!QvOSDependent::Get_spOSPlatform()->Sheet_GetText(QV_OSSHEET_CHANGENAME, &wszField) || wszField.empty())
    return false;
  wszText = wszField;
  return true;
}

// Follows the same rule as the name reader: the caller's string changes only on true.
bool QvOSPanels::OSPanel_ChangeText_Get_wszText(std::wstring& wszText) {
  std::wstring wszView;
  if (!QvOSDependent::Get_spOSPlatform()->Sheet_GetText(QV_OSSHEET_CHANGETEXT, &wszView) || wszView.empty())
    return false;
  wszText = wszView;
  return true;
}

bool QvOSPanels::OSPanel_ChangeName_Get_bWindowVisible() {
  return QvOSDependent::Get_spOSPlatform()->Sheet_IsVisible(QV_OSSHEET_CHANGENAME);
}

bool QvOSPanels::OSPanel_ChangeText_Get_bWindowVisible() {
  return QvOSDependent::Get_spOSPlatform()->Sheet_IsVisible(QV_OSSHEET_CHANGETEXT);
}

bool QvOSPanels::OSPanel_ChangeMeta_Get_bWindowVisible() {
  return QvOSDependent::Get_spOSPlatform()->Sheet_IsVisible(QV_OSSHEET_CHANGEMETA);
}

bool QvOSPanels::OSPanel_ChangeName_Get_bInFocus() {
  const boost::shared_ptr<QvOSPlatform> spPlatform = QvOSDependent::Get_spOSPlatform();
  // Visibility is asked first, so a hidden sheet never counts as focused and its focus is not
  // queried.
  return spPlatform->Sheet_IsVisible(QV_OSSHEET_CHANGENAME) && spPlatform->Sheet_IsInFocus(QV_OSSHEET_CHANGENAME);
}

bool QvOSPanels::OSPanel_ChangeText_Get_bInFocus() {
  const boost::shared_ptr<QvOSPlatform> spPlatform = QvOSDependent::Get_spOSPlatform();
  return spPlatform->Sheet_IsVisible(QV_OSSHEET_CHANGETEXT) && spPlatform->Sheet_IsInFocus(QV_OSSHEET_CHANGETEXT);
}

// ---- Floating text field ----

bool QvOSPanels::OSTextField_Get_bDone() {
  // Either binding alone means that an entry is still under way.
  return !QvStlCommandTextField::Get_pUIObject_TextField() && !QvStlCommandTextField::Get_spParameter_TextField();
}

void QvOSPanels::OSTextField_HideUponClose(int) {
  // Both bindings go before the field is emptied, so the empty text is not set while a widget or
  // parameter is still bound.
  QvStlCommandTextField::Set_pUIObject_TextField(nullptr);
  QvStlCommandTextField::Set_spParameter_TextField(boost::shared_ptr<QvParameter>());
  OS().OSTextField_Set_wszText(L"");
  OS().OSTextField_Set_bTextFieldWindowVisible(false);
}

void QvOSPanels::Reset() {
  // Does not close an open sheet. If one is confirmed afterwards, its Done function finds nothing
  // stored and returns without running a command.
  s_spItem_ToRename.reset();
  s_spItemToChangeText.reset();
  s_spNotation.reset();
  s_wszChangeName_Initial.clear();
  s_wszChangeText_Initial.clear();
  for (std::wstring& wsz : s_wszChangeMeta_Initial) wsz.clear();
}
