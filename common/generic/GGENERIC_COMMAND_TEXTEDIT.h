// QvStlCommandTextEdit: the hand-over of the text-edit command. A sheet's confirmation stores the
// item whose name or text changes and the new name or text, then issues ("textedit",
// "change_name,0") or ("textedit", "change_text,0"); the command takes them from here and empties
// them once it has applied them. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

class QvItem;

class QvStlCommandTextEdit {
public:
  // Each setter replaces what was stored.
  static void Set_spItemToChangeName(const boost::shared_ptr<QvItem>& spItem);
  static void Set_wszChangedName(const std::wstring& wszName);
  static void Set_spItemToChangeText(const boost::shared_ptr<QvItem>& spItem);
  static void Set_wszChangedText(const std::wstring& wszText);
  static boost::shared_ptr<QvItem> Get_spItemToChangeName();
  static std::wstring Get_wszChangedName();
  static boost::shared_ptr<QvItem> Get_spItemToChangeText();
  static std::wstring Get_wszChangedText();
};
