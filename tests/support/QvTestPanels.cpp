/*
 * Scripts the answers to panels and reads back what was shown, keeping no state here: the queues
 * and logs belong to the object Get_spOSDependent() returns. Answers must therefore be pushed
 * before the code under test opens its panel, and the logs read afterwards.
 */
#include "support/QvTestPanels.h"

#include "basics/QvOSDependent.h"

#include <algorithm>

namespace QvTestPanels {

void Clear() {
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  QvOSDependent::Get_spOSDependent()->ClearFilePanels();
}

void AnswerFilePanel(const std::wstring& wszPath, int ziFilter) {
  QvOSDependent::Get_spOSDependent()->Push_FilePanelAnswer(wszPath, ziFilter);
}

void CancelFilePanel() { QvOSDependent::Get_spOSDependent()->Push_FilePanelCancel(); }

void AnswerQuestion(bool bFirstButton) { QvOSDependent::Get_spOSDependent()->Push_QuestionAnswer(bFirstButton); }

void AnswerSaveChanges(qvSaveChanges eAnswer) { QvOSDependent::Get_spOSDependent()->Push_SaveChangesAnswer(eAnswer); }

std::vector<std::wstring> QuestionTitles() {
  std::vector<std::wstring> out;
  // The log holds questions and other panels together; bQuestion picks out the questions, while
  // Messages takes both.
  for (const qvPanelRecord& r : QvOSDependent::Get_spOSDependent()->Get_vPanelLog())
    if (r.bQuestion) out.push_back(r.wszTitle);
  return out;
}

std::vector<std::wstring> Progress() { return QvOSDependent::Get_spOSDependent()->Get_vProgressLog(); }

std::vector<qvFilePanelRequest> FilePanels() { return QvOSDependent::Get_spOSDependent()->Get_vFilePanelLog(); }

std::vector<std::wstring> Messages() {
  std::vector<std::wstring> out;
  for (const qvPanelRecord& r : QvOSDependent::Get_spOSDependent()->Get_vPanelLog()) out.push_back(r.wszMessage);
  return out;
}

bool Shown(const std::wstring& wszMessage) {
  const std::vector<std::wstring> all = Messages();
  // Compares whole messages, so part of a text does not match.
  return std::find(all.begin(), all.end(), wszMessage) != all.end();
}

}  // namespace QvTestPanels
