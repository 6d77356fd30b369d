// The shortcut signs of texts written for a keyboard with a command key ("New Slideshow Project
// (⌘N)", "New Slide \t\t⇧⌘N") as this desktop writes them ("Ctrl+N", "Ctrl+Shift+N"), for what the
// Qt layer shows: alerts, questions, panels, progress, popup menus and tooltips. The core keeps its
// texts as they are; only what is shown changes.
#pragma once

#include <string>

namespace QvShortcutText {
// Each run of the signs ⌘ (Ctrl), ⌥ (Alt), ⇧ (Shift) and ⌃ (Meta) becomes the modifiers in the
// desktop's order, joined by "+", with the key that follows: "⇧⌘Y" gives "Ctrl+Shift+Y". A run
// followed by a space or the end of the text gives the modifiers alone. Other text is untouched.
std::wstring ForLinux(const std::wstring& wszText);
}  // namespace QvShortcutText
