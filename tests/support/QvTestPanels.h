// Helpers for asserting what the program told the user through its alert panels.
#pragma once

#include "basics/QvOSDependent.h"

#include <string>
#include <vector>

namespace QvTestPanels {
// Forgets every panel recorded so far, the file panels and their scripted answers too.
void Clear();
// The next file panel is answered with the path (a save panel's format by its index in the
// filters), or cancelled; panels beyond the scripted answers are cancelled.
void AnswerFilePanel(const std::wstring& wszPath, int ziFilter = 0);
void CancelFilePanel();
// The next question is answered with its first button ("Yes") or its second ("No", "Cancel");
// questions beyond the scripted answers get "Yes".
void AnswerQuestion(bool bFirstButton);
// Queues the answer to the next question over unsaved changes (Save, Don't Save, Cancel).
void AnswerSaveChanges(qvSaveChanges eAnswer);
// The titles of the questions asked since the last Clear, oldest first.
std::vector<std::wstring> QuestionTitles();
// The messages of the progress sheets opened since the last Clear, oldest first.
std::vector<std::wstring> Progress();
// The messages of the error and question panels recorded since the last Clear, oldest first.
std::vector<std::wstring> Messages();
// True when some recorded panel's message equals the text.
bool Shown(const std::wstring& wszMessage);
// The file panels asked for since the last Clear, oldest first.
std::vector<qvFilePanelRequest> FilePanels();
}  // namespace QvTestPanels
