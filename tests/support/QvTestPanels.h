// Helpers for asserting what the program told the user through its alert panels.
#pragma once

#include <string>
#include <vector>

namespace QvTestPanels {
// Forgets every panel recorded so far.
void Clear();
// The messages of the error and question panels recorded since the last Clear, oldest first.
std::vector<std::wstring> Messages();
// True when some recorded panel's message equals the text.
bool Shown(const std::wstring& wszMessage);
}  // namespace QvTestPanels
