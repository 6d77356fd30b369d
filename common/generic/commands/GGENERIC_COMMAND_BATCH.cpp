// The batch command, its recorder and its script player.
//
// Sections:
// ---- Recorder state ----
// ---- The batch command ----
// ---- Script lines ----
// ---- Saving and running scripts ----
// ---- The token interpreter ----
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"

// ---- Recorder state -----------------------------------------------------------------------------

namespace {

bool s_bRecording = false;
std::vector<boost::shared_ptr<qvRecordedCommand>> s_vpRecordedCommands;
boost::shared_ptr<QvItem> s_spLastCreatedItem;
std::map<std::wstring, boost::shared_ptr<QvItem>> s_mspItemVariables;
// Scripts that run scripts: how deep the player is now. A script that runs itself would otherwise
// recurse until the stack ends.
int s_nRunDepth = 0;
constexpr int kMaxRunDepth = 8;
// A script is a short text; a larger file is none of ours.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

void RefreshBoxes() {
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

}  // namespace

bool QvStlCommandBatch::Get_bRecording() { return s_bRecording; }
void QvStlCommandBatch::Set_bRecording(bool bRecording) { s_bRecording = bRecording; }

void QvStlCommandBatch::RecordedCommand_Record(const boost::shared_ptr<QvStlCommand>& spCommand) {
  if (spCommand) RecordedCommand_Record(spCommand, spCommand->Get_wszParams());
}

void QvStlCommandBatch::RecordedCommand_Record(const boost::shared_ptr<QvStlCommand>& spCommand,
                                               const std::wstring& wszParams) {
  if (!spCommand) return;
  s_vpRecordedCommands.push_back(boost::make_shared<qvRecordedCommand>(qvRecordedCommand{spCommand->Get_wszCommandName(), wszParams}));
}

unsigned QvStlCommandBatch::Get_nRecordedCommands() { return static_cast<unsigned>(s_vpRecordedCommands.size()); }

boost::shared_ptr<qvRecordedCommand> QvStlCommandBatch::Get_spRecordedCommand(int zi) {
  if (zi < 0 || static_cast<std::size_t>(zi) >= s_vpRecordedCommands.size()) return {};
  return s_vpRecordedCommands[zi];
}

void QvStlCommandBatch::RecordedCommand_Clear() { s_vpRecordedCommands.clear(); }

void QvStlCommandBatch::Set_spLastCreatedItem(const boost::shared_ptr<QvItem>& spItem) { s_spLastCreatedItem = spItem; }
boost::shared_ptr<QvItem> QvStlCommandBatch::Get_spLastCreatedItem() { return s_spLastCreatedItem; }

void QvStlCommandBatch::Set_spVariableItem(const std::wstring& wszName, const boost::shared_ptr<QvItem>& spItem) {
  s_mspItemVariables[wszName] = spItem;
}

boost::shared_ptr<QvItem> QvStlCommandBatch::Get_spVariableItem(const std::wstring& wszName) {
  const auto it = s_mspItemVariables.find(wszName);
  return it == s_mspItemVariables.end() ? boost::shared_ptr<QvItem>() : it->second;
}

// ---- The batch command --------------------------------------------------------------------------

QvStlCommandBatch::QvStlCommandBatch(const wchar_t* wszName, const wchar_t* wszParams) : QvStlCommand(wszName, wszParams) {}

QvStlCommandBatch::~QvStlCommandBatch() = default;

int QvStlCommandBatch::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  if (wszVerb == L"open") {
    const std::vector<qvFileFilter> vFilters{QV_FILEFILTER_TXT};
    std::wstring wszPath;
    if (!spOS->Get_wszOSPanelFileName(true, L"txt", &vFilters, &wszPath, false, nullptr, nullptr, nullptr, false,
                                      nullptr))
      return QV_CMDRESULT_CANCELED;
    if (!RunBatch(QvBoostPath(wszPath), 0)) return QV_CMDRESULT_FAILED;
    RefreshBoxes();
    return QV_CMDRESULT_OK;
  }
  if (wszVerb == L"file") {
    // The path is the rest of the text: a path may hold commas.
    if (!RunBatch(QvBoostPath(Get_wszParamsRest(wszParams)), 0)) return QV_CMDRESULT_FAILED;
    RefreshBoxes();
    return QV_CMDRESULT_OK;
  }
  if (wszVerb == L"record") {
    if (!s_bRecording) {
      // Entries left by a recording whose save was cancelled are saved with this one.
      s_bRecording = true;
      RefreshBoxes();
      return QV_CMDRESULT_OK;
    }
    s_bRecording = false;
    std::wstring wszPath;
    if (!spOS->Get_wszOSPanelFileName(false, L"txt", nullptr, &wszPath, false, nullptr, nullptr, nullptr, false, nullptr))
      return QV_CMDRESULT_CANCELED;
    if (!SaveBatch(QvBoostPath(wszPath))) return QV_CMDRESULT_FAILED;
    RefreshBoxes();
    return QV_CMDRESULT_OK;
  }
  return QV_CMDRESULT_OK;
}

// ---- Script lines -------------------------------------------------------------------------------

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

std::wstring Trimmed(const std::wstring& wsz) {
  std::size_t ziBegin = 0, ziEnd = wsz.size();
  while (ziBegin < ziEnd && IsBlank(wsz[ziBegin])) ++ziBegin;
  while (ziEnd > ziBegin && IsBlank(wsz[ziEnd - 1])) --ziEnd;
  return wsz.substr(ziBegin, ziEnd - ziBegin);
}

void LowerAscii(std::wstring& wsz) {
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
}

bool StartsWithXCommand(const std::wstring& wsz) {
  static const std::wstring s_wszKey = L"xcommand";
  if (wsz.size() < s_wszKey.size()) return false;
  std::wstring wszHead = wsz.substr(0, s_wszKey.size());
  LowerAscii(wszHead);
  return wszHead == s_wszKey;
}

// A variable name: letters, digits and "_".
bool IsPlainName(const std::wstring& wsz) {
  if (wsz.empty()) return false;
  for (const wchar_t c : wsz)
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_')) return false;
  return true;
}

std::wstring WithoutComment(const std::wstring& wsz) {
  const std::size_t ziComment = wsz.find(L"//");
  return ziComment == std::wstring::npos ? wsz : wsz.substr(0, ziComment);
}

// The text inside "( ... )": the closing parenthesis is the first one followed by nothing but an
// optional comment, so a path may hold "(", ")" and "//".
std::wstring InsideParentheses(const std::wstring& wsz) {
  if (wsz.empty() || wsz[0] != L'(') return WithoutComment(wsz);
  for (std::size_t zi = wsz.find(L')', 1); zi != std::wstring::npos; zi = wsz.find(L')', zi + 1)) {
    const std::wstring wszAfter = Trimmed(wsz.substr(zi + 1));
    if (wszAfter.empty() || wszAfter.compare(0, 2, L"//") == 0) return wsz.substr(1, zi - 1);
  }
  return WithoutComment(wsz.substr(1));
}

}  // namespace

bool QvStlCommandBatch::Parse_ScriptLine(const std::wstring& wszLine, std::wstring* pwszVariable, std::wstring* pwszName,
                                         std::wstring* pwszParams) {
  std::wstring wszText = Trimmed(wszLine);
  if (wszText.empty() || wszText.compare(0, 2, L"//") == 0) return false;
  std::wstring wszVariable;
  const std::size_t ziEquals = wszText.find(L'=');
  if (ziEquals != std::wstring::npos) {
    const std::wstring wszLeft = Trimmed(wszText.substr(0, ziEquals));
    const std::wstring wszRight = Trimmed(wszText.substr(ziEquals + 1));
    if (IsPlainName(wszLeft) && StartsWithXCommand(wszRight)) {
      // Variable names are words of the script like command names: the select command's field
      // that names one is lower-cased with its verb.
      wszVariable = wszLeft;
      LowerAscii(wszVariable);
      wszText = wszRight;
    }
  }
  const std::wstring wszBody =
      StartsWithXCommand(wszText) ? InsideParentheses(Trimmed(wszText.substr(8))) : InsideParentheses(wszText);
  const std::size_t ziComma = wszBody.find(L',');
  if (ziComma == std::wstring::npos) return false;
  std::wstring wszName = Trimmed(wszBody.substr(0, ziComma));
  std::wstring wszParams = Trimmed(wszBody.substr(ziComma + 1));
  if (wszName.empty() || wszParams.empty()) return false;
  // Only the name and the verb are words of ours; paths and texts keep their capitals.
  LowerAscii(wszName);
  const std::size_t ziVerbEnd = std::min(wszParams.find(L','), wszParams.size());
  std::wstring wszVerb = wszParams.substr(0, ziVerbEnd);
  LowerAscii(wszVerb);
  wszParams.replace(0, ziVerbEnd, wszVerb);
  if (pwszVariable) *pwszVariable = wszVariable;
  if (pwszName) *pwszName = wszName;
  if (pwszParams) *pwszParams = wszParams;
  return true;
}

std::wstring QvStlCommandBatch::Get_wszScriptLine(const qvRecordedCommand& command) {
  return L"xcommand( " + command.wszName + L", " + command.wszParams + L" )";
}

// ---- Saving and running scripts -----------------------------------------------------------------

bool QvStlCommandBatch::SaveBatch(const boost::filesystem::path& wfsPath) {
  if (wfsPath.empty() || s_vpRecordedCommands.empty()) return false;
  std::string szText;
  for (const boost::shared_ptr<qvRecordedCommand>& spCommand : s_vpRecordedCommands)
    szText += QvUtf8::Encode(Get_wszScriptLine(*spCommand)) + "\n";
  // A script cut short would replay half the recording: it is written whole or not at all.
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  if (!QvSafeWriter::WriteFile(fsPath, szText)) {
    QvSystemLog::Error(L"The batch script " + QvWidePath(fsPath) + L" cannot be written.");
    return false;
  }
  s_vpRecordedCommands.clear();
  return true;
}

namespace {

// The lines of a UTF-8 script; false when the file cannot be read or is too large to be one.
bool ReadScriptLines(const boost::filesystem::path& wfsPath, std::vector<std::wstring>& vwszLines) {
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fsPath, ec)) return false;
  const std::uintmax_t nBytes = std::filesystem::file_size(fsPath, ec);
  if (ec || nBytes > kMaxScriptBytes) return false;
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return false;
  std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  if (szText.compare(0, 3, "\xEF\xBB\xBF") == 0) szText.erase(0, 3);
  std::size_t ziStart = 0;
  while (ziStart <= szText.size()) {
    std::size_t ziEnd = szText.find('\n', ziStart);
    if (ziEnd == std::string::npos) ziEnd = szText.size();
    std::string szLine = szText.substr(ziStart, ziEnd - ziStart);
    if (!szLine.empty() && szLine.back() == '\r') szLine.pop_back();
    if (ziEnd < szText.size() || !szLine.empty()) vwszLines.push_back(QvUtf8::Decode(szLine));
    ziStart = ziEnd + 1;
  }
  return true;
}

}  // namespace

bool QvStlCommandBatch::RunBatch(const boost::filesystem::path& wfsPath, unsigned nSeconds) {
  if (wfsPath.empty()) return false;
  if (s_nRunDepth >= kMaxRunDepth) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The batch script " + QvWidePath(QvStdPath(wfsPath)) +
                                                          L" runs scripts too deeply nested; it is not run.");
    return false;
  }
  std::vector<std::wstring> vwszLines;
  if (!ReadScriptLines(wfsPath, vwszLines)) return false;
  ++s_nRunDepth;
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  for (std::size_t zi = 0; zi < vwszLines.size(); ++zi) {
    std::wstring wszVariable, wszName, wszParams;
    if (!Parse_ScriptLine(vwszLines[zi], &wszVariable, &wszName, &wszParams)) continue;
    const unsigned nShownBefore = QvOSDependent::Get_spOSDependent()->Get_nErrorsShown();
    const int eResult = spManager->Execute(wszName, wszParams);
    // The script's own commands leave their feedback in the log: the shell traces only the
    // command that ran the script.
    QvSystemLog::Info(spManager->Get_wszFeedback());
    // A line whose command already told the user why it failed (a file refused, a command that
    // threw) is not told of a second time.
    if (eResult != QV_CMDRESULT_OK && QvOSDependent::Get_spOSDependent()->Get_nErrorsShown() == nShownBefore) {
      wchar_t wszLine[48];
      std::swprintf(wszLine, sizeof wszLine / sizeof wszLine[0], L"Eror on line %i: ", static_cast<int>(zi + 1));
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(std::wstring(wszLine) + L"Failed Executing Command: " +
                                                            wszName + L", with params: " + wszParams);
    }
    if (!wszVariable.empty() && s_spLastCreatedItem) {
      s_mspItemVariables[wszVariable] = s_spLastCreatedItem;
      s_spLastCreatedItem.reset();
    }
    RefreshBoxes();
    if (nSeconds > 0) std::this_thread::sleep_for(std::chrono::seconds(nSeconds));
  }
  --s_nRunDepth;
  // Variables belong to the script that made them, with every script it ran.
  if (s_nRunDepth == 0) {
    s_spLastCreatedItem.reset();
    s_mspItemVariables.clear();
  }
  return true;
}

// ---- The token interpreter ----------------------------------------------------------------------

void QvStlCommandInterpreter::parse_input(const std::string& szText) {
  std::vector<std::string> vszTokens;
  std::istringstream in(szText);
  for (std::string szToken; in >> szToken;) vszTokens.push_back(szToken);
  token_parser parser(std::move(vszTokens));
  while (!parser.Get_bEmpty()) {
    const std::string szName = parser.get<std::string>();
    const auto it = m_mapFunctions.find(szName);
    if (it == m_mapFunctions.end()) throw std::runtime_error("unknown function: " + szName);
    it->second(parser);
  }
}
