// The text-edit command's hand-over.
#include "generic/GGENERIC_COMMAND_TEXTEDIT.h"

#include "geometry/GSITEM.h"

namespace {
// Holds one pending name change and one pending text change for the text-edit command, in two
// independent pairs of an item and its string. The halves of a pair are set by separate calls, so
// both must be in place before the command is issued, as QvPageTextEdit::End does.
boost::shared_ptr<QvItem> s_spItemToChangeName;
std::wstring s_wszChangedName;
// A shared pointer: the item stays alive until this slot is replaced or emptied.
boost::shared_ptr<QvItem> s_spItemToChangeText;
std::wstring s_wszChangedText;
}  // namespace

void QvStlCommandTextEdit::Set_spItemToChangeName(const boost::shared_ptr<QvItem>& spItem) { s_spItemToChangeName = spItem; }

void QvStlCommandTextEdit::Set_wszChangedName(const std::wstring& wszName) { s_wszChangedName = wszName; }

void QvStlCommandTextEdit::Set_spItemToChangeText(const boost::shared_ptr<QvItem>& spItem) { s_spItemToChangeText = spItem; }

void QvStlCommandTextEdit::Set_wszChangedText(const std::wstring& wszText) { s_wszChangedText = wszText; }

boost::shared_ptr<QvItem> QvStlCommandTextEdit::Get_spItemToChangeName() { return s_spItemToChangeName; }

std::wstring QvStlCommandTextEdit::Get_wszChangedName() { return s_wszChangedName; }

boost::shared_ptr<QvItem> QvStlCommandTextEdit::Get_spItemToChangeText() { return s_spItemToChangeText; }

std::wstring QvStlCommandTextEdit::Get_wszChangedText() { return s_wszChangedText; }
