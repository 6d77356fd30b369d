// QvOSPanels: the document's side of the sheets that edit an item's name, an item's text and a
// notation's metadata. It remembers what each sheet edits, gives the sheets the texts they start
// with, opens them through the OS adaptor, and applies what the user confirmed: a new name or text
// through the undoable "textedit" command, the metadata on the notation directly. It also answers
// whether the floating text field's entry is done. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"

class QvItem;
class QvNotation;

class QvOSPanels {
public:
  // ---- Opening the sheets ----
  // The name sheet starts with the item's name; a media entry's starts with its file's name
  // without the last extension (intro.take2 for /songs/intro.take2.wav). Nothing for no item.
  static void OSPanel_ChangeName_Begin(const boost::shared_ptr<QvItem>& spItem);
  // The text sheet starts with the item's text. Nothing for no item.
  static void OSPanel_ChangeText_Begin(const boost::shared_ptr<QvItem>& spItem);
  // Every field starts with the notation's own text for it, empty where it has none. Nothing for
  // no notation.
  static void OSPanel_ChangeMeta_Begin(const boost::shared_ptr<QvNotation>& spNotation);

  // ---- Applying what was confirmed ----
  // The item stored by the last Begin gets the name or text through ("textedit", "change_name,0")
  // or ("textedit", "change_text,0"); the starting text becomes "Untitled" and the boxes are
  // refreshed. Nothing when no item is stored.
  static void OSPanel_ChangeName_Done(const std::wstring& wszName);
  static void OSPanel_ChangeText_Done(const std::wstring& wszText);
  // The nine texts (qvMetaData order) set on the stored notation, not undoable; the starting
  // texts are emptied. Nothing when no notation is stored.
  static void OSPanel_ChangeMeta_Done(const std::wstring* pwszTexts);

  // ---- The sheets' texts ----
  static std::wstring OSPanel_Get_wszChangeName_Initial();
  static std::wstring OSPanel_Get_wszChangeText_Initial();
  // Empty for a value outside the nine.
  static std::wstring OSPanel_Get_wszChangeMeta_Initial(qvMetaData eKey);
  // The name field's or the text view's whole text (nothing before the sheet was first shown);
  // the readers answer false for an empty control.
  static void OSPanel_ChangeName_Set_wszText(const std::wstring& wszText);
  static void OSPanel_ChangeText_Set_wszText(const std::wstring& wszText);
  static bool OSPanel_ChangeName_Get_wszText(std::wstring& wszText);
  static bool OSPanel_ChangeText_Get_wszText(std::wstring& wszText);
  static bool OSPanel_ChangeName_Get_bWindowVisible();
  static bool OSPanel_ChangeText_Get_bWindowVisible();
  static bool OSPanel_ChangeMeta_Get_bWindowVisible();
  static bool OSPanel_ChangeName_Get_bInFocus();
  static bool OSPanel_ChangeText_Get_bInFocus();
  // The metadata sheet never reports focus.
  static bool OSPanel_ChangeMeta_Get_bInFocus() { return false; }

  // ---- Floating text field ----
  // Done when the text-field command has neither a widget nor a parameter bound.
  static bool OSTextField_Get_bDone();
  // A floating box of any kind is being hidden: the entry is unbound, its text emptied and the
  // field hidden.
  static void OSTextField_HideUponClose(int eFloatingBox);

  // Forgets what the sheets edit and their starting texts (a new session; tests).
  static void Reset();
};
