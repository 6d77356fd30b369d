// Command objects, the parameter parsers, the factory and the command manager.
//
// Sections:
// ---- Command objects ----
// ---- Parameter text ----
// ---- Factory ----
// ---- The command manager ----
// ---- Feedback and selection ----
#include "generic/commands/GGENERIC_COMMAND.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <optional>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvMemoryReserve.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_CREATE.h"
#include "generic/commands/GGENERIC_COMMAND_CUTCOPYPASTE.h"
#include "generic/commands/GGENERIC_COMMAND_DELETE.h"
#include "generic/commands/GGENERIC_COMMAND_DRAWMODE.h"
#include "generic/commands/GGENERIC_COMMAND_EXPORTMOVIE.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_GEORESHAPE.h"
#include "generic/commands/GGENERIC_COMMAND_HELP.h"
#include "generic/commands/GGENERIC_COMMAND_NOTATION.h"
#include "generic/commands/GGENERIC_COMMAND_PLAYBACK.h"
#include "generic/commands/GGENERIC_COMMAND_SELECT.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/commands/GGENERIC_COMMAND_SYNTH.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTMULTI.h"
#include "generic/commands/GGENERIC_COMMAND_TEXT.h"
#include "generic/commands/GGENERIC_COMMAND_CLEARSECTION.h"
#include "generic/commands/GGENERIC_COMMAND_COLOR.h"
#include "generic/commands/GGENERIC_COMMAND_EXERCISE.h"
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"
#include "generic/commands/GGENERIC_COMMAND_TRANSFORM.h"
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_WORDS.h"
#include "generic/commands/GGENERIC_COMMAND_VIEW.h"
#include "generic/commands/GGENERIC_COMMAND_ZOOM.h"
#include "generic/commands/GGENERIC_COMMAND_STATE.h"
#include "generic/commands/GGENERIC_COMMAND_CONNECTOREDIT.h"
#include "generic/commands/GGENERIC_COMMAND_DRAGDROP.h"
#include "generic/commands/GGENERIC_COMMAND_DUPLICATE.h"
#include "generic/commands/GGENERIC_COMMAND_EDITDRUMS.h"
#include "generic/commands/GGENERIC_COMMAND_EDITMELODIC.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"

// ---- Command objects ----------------------------------------------------------------------------

QvStlCommand::QvStlCommand(const wchar_t* wszName, const wchar_t* wszParams)
    : QvItem(QV_ITEMTYPE_COMMAND), m_wszCommandName(wszName ? wszName : L""), m_wszParams(wszParams ? wszParams : L"") {}

QvStlCommand::QvStlCommand(const QvStlCommand& source)
    : QvItem(source), m_wszCommandName(source.m_wszCommandName), m_wszParams(source.m_wszParams) {}

QvStlCommand& QvStlCommand::operator=(const QvStlCommand& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_wszCommandName = source.m_wszCommandName;
  m_wszParams = source.m_wszParams;
  return *this;
}

QvStlCommand::~QvStlCommand() = default;

boost::shared_ptr<QvItem> QvStlCommand::Get_spNewCopy() {
  return Get_spNewStlCommand(m_wszCommandName.c_str(), m_wszParams.c_str());
}

bool QvStlCommand::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  const boost::shared_ptr<QvStlCommand> spCommand = boost::dynamic_pointer_cast<QvStlCommand>(spItem);
  if (!spCommand || spItem->Get_eItemType() != Get_eItemType()) return true;
  m_wszCommandName = spCommand->m_wszCommandName;
  m_wszParams = spCommand->m_wszParams;
  return true;
}

void QvStlCommand::Transform(QvMatrix4f*) {}
void QvStlCommand::Transform(QvVector4f*, qvTransform) {}

QvMacroCommand::QvMacroCommand(const wchar_t* wszName, const wchar_t* wszParams) : QvUndoableCommand(wszName, wszParams) {}

QvMacroCommand::QvMacroCommand(const QvMacroCommand& source) : QvUndoableCommand(source) {}

QvMacroCommand::~QvMacroCommand() = default;

void QvMacroCommand::AddCommand(const wchar_t*, const wchar_t*) {}

int QvMacroCommand::Execute(const wchar_t* wszParams) {
  for (const boost::shared_ptr<QvStlCommand>& spCommand : m_vspCommands)
    if (spCommand) spCommand->Execute(wszParams);
  return QV_CMDRESULT_OK;
}

bool QvMacroCommand::Undo() {
  for (const boost::shared_ptr<QvStlCommand>& spCommand : m_vspCommands)
    if (const boost::shared_ptr<QvUndoableCommand> spUndoable = boost::dynamic_pointer_cast<QvUndoableCommand>(spCommand))
      spUndoable->Undo();
  return true;
}

bool QvMacroCommand::Redo() {
  for (const boost::shared_ptr<QvStlCommand>& spCommand : m_vspCommands)
    if (const boost::shared_ptr<QvUndoableCommand> spUndoable = boost::dynamic_pointer_cast<QvUndoableCommand>(spCommand))
      spUndoable->Redo();
  return true;
}

// ---- Parameter text -----------------------------------------------------------------------------

namespace {

std::vector<std::wstring> Fields(const wchar_t* wszText) {
  std::vector<std::wstring> vwszFields;
  QvStlCommand::Get_Paramsvwsz(wszText, vwszFields);
  return vwszFields;
}

// Fills the outputs one by one from the fields; false at the first missing field.
template <class T, class F>
bool FillParams(const wchar_t* wszText, std::initializer_list<T*> outputs, F convert) {
  const std::vector<std::wstring> vwszFields = Fields(wszText);
  std::size_t zi = 0;
  for (T* pOut : outputs) {
    if (zi >= vwszFields.size()) return false;
    const T value = convert(vwszFields[zi++]);
    if (pOut) *pOut = value;
  }
  return true;
}

int ToInt(const std::wstring& wsz) { return QvStringConvert::StringToInt(wsz); }
float ToFloat(const std::wstring& wsz) { return static_cast<float>(QvStringConvert::StringToDouble(wsz)); }
std::wstring ToText(const std::wstring& wsz) { return wsz; }

}  // namespace

void QvStlCommand::Get_Paramsvwsz(const wchar_t* wszText, std::vector<std::wstring>& vwszFields) {
  if (!wszText) return;
  std::wstring wszField;
  for (const wchar_t* p = wszText;; ++p) {
    if (*p == L',' || *p == L'\0') {
      if (!wszField.empty()) vwszFields.push_back(wszField);
      wszField.clear();
      if (*p == L'\0') break;
    } else {
      wszField += *p;
    }
  }
}

bool QvStlCommand::Get_Params1i(const wchar_t* t, int* p0) { return FillParams<int>(t, {p0}, ToInt); }
bool QvStlCommand::Get_Params2i(const wchar_t* t, int* p0, int* p1) { return FillParams<int>(t, {p0, p1}, ToInt); }
bool QvStlCommand::Get_Params3i(const wchar_t* t, int* p0, int* p1, int* p2) {
  return FillParams<int>(t, {p0, p1, p2}, ToInt);
}
bool QvStlCommand::Get_Params1f(const wchar_t* t, float* p0) { return FillParams<float>(t, {p0}, ToFloat); }
bool QvStlCommand::Get_Params2f(const wchar_t* t, float* p0, float* p1) {
  return FillParams<float>(t, {p0, p1}, ToFloat);
}
bool QvStlCommand::Get_Params3f(const wchar_t* t, float* p0, float* p1, float* p2) {
  return FillParams<float>(t, {p0, p1, p2}, ToFloat);
}
bool QvStlCommand::Get_Params1wsz(const wchar_t* t, std::wstring* p0) {
  return FillParams<std::wstring>(t, {p0}, ToText);
}
bool QvStlCommand::Get_Params2wsz(const wchar_t* t, std::wstring* p0, std::wstring* p1) {
  return FillParams<std::wstring>(t, {p0, p1}, ToText);
}
bool QvStlCommand::Get_Params3wsz(const wchar_t* t, std::wstring* p0, std::wstring* p1, std::wstring* p2) {
  return FillParams<std::wstring>(t, {p0, p1, p2}, ToText);
}

std::wstring QvStlCommand::Get_wszParamsRest(const wchar_t* wszText) {
  if (!wszText) return {};
  const std::wstring wszAll(wszText);
  // The first field is the first run of text between commas; leading commas are empty fields.
  const std::size_t ziFirst = wszAll.find_first_not_of(L',');
  if (ziFirst == std::wstring::npos) return {};
  const std::size_t ziComma = wszAll.find(L',', ziFirst);
  if (ziComma == std::wstring::npos) return {};
  return wszAll.substr(ziComma + 1);
}

// ---- Factory ------------------------------------------------------------------------------------

namespace {

using MakeCommand = QvStlCommand::MakeCommand;

template <class C>
boost::shared_ptr<QvStlCommand> Make(const wchar_t* wszName, const wchar_t* wszParams) {
  return boost::make_shared<C>(wszName, wszParams);
}

struct qvCommandRow {
  const wchar_t* wszName;
  MakeCommand pfnMake;
};

// The long-lived commands, one object per name for the rest of the process; they work while a
// movie plays. Each command class joins this table as its unit is built.
const qvCommandRow s_aDirectCommands[] = {
    {L"file", &Make<QvStlCommandFile>},
    {L"playback", &Make<QvStlCommandPlayback>},
    {L"batch", &Make<QvStlCommandBatch>},
    {L"editview_no_undo", &Make<QvStlCommandEditView_NoUndo>},
    {L"select", &Make<QvStlCommandSelect>},
    {L"select_by_index", &Make<QvStlCommandSelectByIndex>},
    {L"select_notation_by_index", &Make<QvStlCommandSelectNotationByIndex>},
    {L"unselect_all", &Make<QvStlCommandUnselectAll>},
    {L"zoom", &Make<QvStlCommandZoom>},
    {L"synth", &Make<QvStlCommandSynth>},
    {L"exportmovie", &Make<QvStlCommandExportMovie>},
    {L"help", &Make<QvStlCommandHelp>},
    {L"update", &Make<QvStlCommandUpdate>},
    {L"admin", &Make<QvStlCommandAdmin>},
    {L"connectoredit_no_undo", &Make<QvStlCommandConnectorEdit_NoUndo>},
};

// The commands made anew for every call, in the order the names are tested.
const qvCommandRow s_aPerCallCommands[] = {
    {L"drawmode", &Make<QvStlCommandDrawMode>},
    {L"switch_slide", &Make<QvStlCommandSwitchSlide>},
    {L"trackedit", &Make<QvStlCommandTrackEdit>},
    {L"generatortrack", &Make<QvStlCommandSectionTrack>},
    {L"textelement", &Make<QvStlCommandTextElement>},
    {L"patterntrack", &Make<QvStlCommandPatternTrack>},
    {L"columnlist", &Make<QvStlCommandColumnList>},
    {L"state", &Make<QvStlCommandState>},
    {L"edit", &Make<QvStlCommandEdit>},
    {L"create", &Make<QvStlCommandCreate>},
    {L"delete", &Make<QvStlCommandDelete>},
    {L"cut", &Make<QvStlCommandCut>},
    {L"copy", &Make<QvStlCommandCopy>},
    {L"paste", &Make<QvStlCommandPaste>},
    {L"textedit", &Make<QvStlCommandTextEdit>},
    {L"textfield", &Make<QvStlCommandTextField>},
    {L"textmulti", &Make<QvStlCommandTextMulti>},
    {L"text", &Make<QvStlCommandText>},
    {L"clearsection", &Make<QvStlCommandClearSection>},
    {L"inspector", &Make<QvStlCommandInspector>},
    {L"notation", &Make<QvStlCommandNotation>},
    {L"color", &Make<QvStlCommandColor>},
    {L"transform", &Make<QvStlCommandTransform>},
    {L"layerstyle", &Make<QvStlCommandLayerStyle>},
    {L"exercise", &Make<QvStlCommandExercise>},
    {L"duplicate", &Make<QvStlCommandDuplicate>},
    {L"dragdrop", &Make<QvStlCommandDragDrop>},
    {L"connectoredit", &Make<QvStlCommandConnectorEdit>},
    {L"melody", &Make<QvStlCommandMelody>},
    {L"drums", &Make<QvStlCommandDrums>},
    {L"georeshape", &Make<QvStlCommandGeoReshape>},
};

std::map<std::wstring, boost::shared_ptr<QvStlCommand>>& DirectCommands() {
  static std::map<std::wstring, boost::shared_ptr<QvStlCommand>> s_mapDirectCommands;
  return s_mapDirectCommands;
}

std::map<std::wstring, MakeCommand>& InstalledCommands() {
  static std::map<std::wstring, MakeCommand> s_mapInstalled;
  return s_mapInstalled;
}

std::wstring Lowered(const wchar_t* wszText) {
  std::wstring wsz = wszText ? wszText : L"";
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wsz;
}

}  // namespace

boost::shared_ptr<QvStlCommand> QvStlCommand::Get_spNewStlCommand(const wchar_t* wszName, const wchar_t* wszParams) {
  const std::wstring wszLower = Lowered(wszName);
  std::map<std::wstring, boost::shared_ptr<QvStlCommand>>& mapDirect = DirectCommands();
  if (mapDirect.empty())
    for (const qvCommandRow& row : s_aDirectCommands) mapDirect[row.wszName] = row.pfnMake(row.wszName, L"DIRECT");
  const auto it = mapDirect.find(wszLower);
  if (it != mapDirect.end()) {
    it->second->Set_wszParams(wszParams);
    return it->second;
  }
  if (QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return {};
  for (const qvCommandRow& row : s_aPerCallCommands)
    if (wszLower == row.wszName) return row.pfnMake(wszLower.c_str(), wszParams ? wszParams : L"");
  const auto itInstalled = InstalledCommands().find(wszLower);
  if (itInstalled != InstalledCommands().end())
    return itInstalled->second(wszLower.c_str(), wszParams ? wszParams : L"");
  return {};
}

void QvStlCommand::Install_PerCallCommand(const wchar_t* wszName, MakeCommand pfnMake) {
  const std::wstring wszLower = Lowered(wszName);
  if (pfnMake)
    InstalledCommands()[wszLower] = pfnMake;
  else
    InstalledCommands().erase(wszLower);
}

unsigned QvStlCommand::Get_nDirectCommands() { return static_cast<unsigned>(DirectCommands().size()); }

bool QvStlCommand::Get_bMadeCommand(const wchar_t* wszName) {
  const std::wstring wszLower = Lowered(wszName);
  if (wszLower == L"undo" || wszLower == L"redo") return true;
  for (const qvCommandRow& row : s_aDirectCommands)
    if (wszLower == row.wszName) return true;
  for (const qvCommandRow& row : s_aPerCallCommands)
    if (wszLower == row.wszName) return true;
  return InstalledCommands().count(wszLower) > 0;
}

std::vector<std::wstring> QvStlCommand::Get_vwszCommandNames() {
  std::vector<std::wstring> vwszNames;
  for (const qvCommandRow& row : s_aDirectCommands) vwszNames.emplace_back(row.wszName);
  for (const qvCommandRow& row : s_aPerCallCommands) vwszNames.emplace_back(row.wszName);
  return vwszNames;
}

// ---- The command manager ------------------------------------------------------------------------

namespace {

// What the user reads of a command that threw: why, the memory's running out in plain words.
std::wstring Get_wszWhyThrown(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return L"there was not enough memory for it (std::bad_alloc).";
  return QvUtf8::Decode(e.what()) + L".";
}

// Runs a step of a command; a command that throws answers with a result instead of ending the
// program (one bad batch line must not). What the step left half done is taken back first
// (takeBack), the log keeps the line, and the user is told once through the error panel which
// command failed and why: not again when what it called (an import's guard, a nested command)
// has already said so. The views are rebuilt from the document as it now stands.
template <class F, class G>
int Guarded(const wchar_t* wszName, F step, G takeBack) {
  const std::wstring wszCommand = wszName ? wszName : L"";
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  const unsigned nShownBefore = os.Get_nErrorsShown();
  const auto fail = [&](int eResult, const std::wstring& wszTell) {
    takeBack();
    QvMemoryReserve::Give_Back();
    if (os.Get_nErrorsShown() == nShownBefore) os.Get_bOSPanelError(wszTell);
    const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
    for (const qvUIUpdate eCode : {QV_UIUPDATE_APPTITLE, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW})
      spHost->UpdateFloatingBoxes(eCode, 0);
    return eResult;
  };
  try {
    return step();
  } catch (const BadConversion& e) {
    QvSystemLog::Warning(L"Command " + wszCommand + L": " + QvUtf8::Decode(e.what()));
    return fail(QV_CMDRESULT_WRONGPARAMS, L"The command \"" + wszCommand +
                                              L"\" was given a parameter that is no number: " +
                                              QvUtf8::Decode(e.what()) + L".");
  } catch (const std::exception& e) {
    QvSystemLog::Error(L"Command " + wszCommand + L" failed: " + QvUtf8::Decode(e.what()));
    return fail(QV_CMDRESULT_FAILED, L"The command \"" + wszCommand + L"\" failed: " + Get_wszWhyThrown(e));
  } catch (...) {
    // A foreign exception (a library's own type) must not slip past either: an undo step it
    // left would keep the manager stepping for good, and no command would enter the histories.
    QvSystemLog::Error(L"Command " + wszCommand + L" failed: an exception of unknown type");
    return fail(QV_CMDRESULT_FAILED, L"The command \"" + wszCommand + L"\" failed: an unexpected error stopped it.");
  }
}

// The histories as they stood before a command: a command that throws leaves them so, the entries
// its inner commands made (a switch a file import issued) included, since the command they were
// part of did not happen.
struct qvHistories {
  std::deque<boost::shared_ptr<QvStlCommand>> dqspUndo;
  std::deque<boost::shared_ptr<QvStlCommand>> dqspRedo;
  std::vector<boost::shared_ptr<QvUndoableCommand>> vspGrouped;
};

}  // namespace

QvStlCommandManager::QvStlCommandManager() = default;

QvStlCommandManager::QvStlCommandManager(const QvStlCommandManager& source)
    : m_wszFeedback(source.m_wszFeedback), m_nUndoLimit(source.m_nUndoLimit) {}

QvStlCommandManager& QvStlCommandManager::operator=(const QvStlCommandManager& source) {
  m_wszFeedback = source.m_wszFeedback;
  m_nUndoLimit = source.m_nUndoLimit;
  return *this;
}

QvStlCommandManager::~QvStlCommandManager() {
  Reset();
  m_spLastSelected.reset();
}

boost::shared_ptr<QvStlCommandManager> QvStlCommandManager::Get_spStlCommandManager() {
  static const boost::shared_ptr<QvStlCommandManager> s_spStlCommandManager(new QvStlCommandManager());
  return s_spStlCommandManager;
}

namespace {

// The parts of the document a command may edit: the project, its slide, scene and notation.
std::vector<boost::shared_ptr<QvItem>> Get_vspDocumentParts() {
  return {QvLibrary::Get_spTargetProject(), QvLibrary::Get_spTargetSlide(),
          boost::static_pointer_cast<QvItem>(QvLibrary::Get_spTargetGeometry()),
          boost::static_pointer_cast<QvItem>(QvLibrary::Get_spTargetNotation())};
}

// The parts, targets before or after the command, that are modified once it has run. A part that
// was modified before counts too: its undo marking it again costs a write, never the user's work.
std::vector<boost::weak_ptr<QvItem>> Get_vwpEditedParts(const std::vector<boost::shared_ptr<QvItem>>& vspBefore) {
  std::vector<boost::shared_ptr<QvItem>> vspParts = vspBefore;
  for (const boost::shared_ptr<QvItem>& spPart : Get_vspDocumentParts())
    if (std::find(vspParts.begin(), vspParts.end(), spPart) == vspParts.end()) vspParts.push_back(spPart);
  std::vector<boost::weak_ptr<QvItem>> vwpEdited;
  for (const boost::shared_ptr<QvItem>& spPart : vspParts)
    if (spPart && spPart->Get_bModified()) vwpEdited.push_back(spPart);
  return vwpEdited;
}

// An undo or a redo changes the document as the edit did: what the edit marked modified is marked
// again, so that the next save writes it and quitting asks to save it. Without the mark a save
// after an undo skips the slide and keeps on disk what was undone.
void Mark_EditedParts(const QvUndoableCommand& command) {
  for (const boost::weak_ptr<QvItem>& wpPart : command.m_vwpEditedItems)
    if (const boost::shared_ptr<QvItem> spPart = wpPart.lock()) spPart->Set_bModified(true);
}

}  // namespace

int QvStlCommandManager::Execute(const wchar_t* wszName, const wchar_t* wszParams) {
  // A command starts with the room the program keeps for what runs beside it (the GL driver
  // compiling what the command draws), and gives what it peaked back at its end.
  QvMemoryReserve::Renew();
  ++m_nCommandsBegun;
  const QvScopedValue<int> running(m_nCommandsRunning, m_nCommandsRunning + 1);
  // What a lesson's links and mounted folders kept the command from changing is told once, at
  // its end (or in its own alert of a failure).
  const QvScopeLessonBounds bounds;
  const std::wstring wszCalled = wszName ? wszName : L"";
  if (wszCalled == L"undo") return Step(true);
  if (wszCalled == L"redo") return Step(false);
  const wchar_t* wszText = wszParams ? wszParams : L"";
  const boost::shared_ptr<QvStlCommand> spCommand = QvStlCommand::Get_spNewStlCommand(wszCalled.c_str(), wszText);
  if (!spCommand) {
    Set_wszFeedback(wszCalled.c_str(), wszText, QV_CMDRESULT_UNKNOWN);
    return QV_CMDRESULT_UNKNOWN;
  }
  // The command works on its own copy of the text: a direct command that issues itself again
  // finds its stored text replaced by the inner call.
  const std::wstring wszOwnParams = wszText;
  // The command is registered inside the guard: one that throws on its way into the histories
  // (the batch recorder runs out of memory) is taken back out whole, never left on the undo
  // history with the redo history it should have emptied.
  std::optional<qvHistories> histories;
  const auto run = [&] {
    histories.emplace(qvHistories{m_dqspUndo, m_dqspRedo, m_vspGrouped});
    const std::vector<boost::shared_ptr<QvItem>> vspPartsBefore = Get_vspDocumentParts();
    const boost::shared_ptr<QvItem> spSlideBefore = QvLibrary::Get_spTargetSlide();
    int eRun = QV_CMDRESULT_FAILED;
    {
      // The commands an undoable one runs on its way are parts of its step, whatever they are.
      const QvScopedValue<int> inUndoable(m_nInUndoable, m_nInUndoable + (spCommand->Get_bUndoable() ? 1 : 0));
      eRun = spCommand->Execute(wszOwnParams.c_str());
    }
    if (eRun == QV_CMDRESULT_OK) Register(spCommand, wszOwnParams, vspPartsBefore, spSlideBefore);
    return eRun;
  };
  const auto takeBack = [&] {
    if (!histories) return;
    m_dqspUndo = std::move(histories->dqspUndo);
    m_dqspRedo = std::move(histories->dqspRedo);
    m_vspGrouped = std::move(histories->vspGrouped);
  };
  const int eResult = Guarded(wszCalled.c_str(), run, takeBack);
  // A command that peaked (an open, an import) may leave the program with no room to draw what it
  // made: the memory kept back goes to that, or is taken again once the room is back.
  QvMemoryReserve::Renew();
  if (eResult != QV_CMDRESULT_OK) {
    Set_wszFeedback(wszCalled.c_str(), wszText, eResult);
    return eResult;
  }
  Set_wszFeedback(wszCalled.c_str(), wszText, QV_CMDRESULT_OK);
  return QV_CMDRESULT_OK;
}

void QvStlCommandManager::Register(const boost::shared_ptr<QvStlCommand>& spCommand, const std::wstring& wszParams,
                                   const std::vector<boost::shared_ptr<QvItem>>& vspPartsBefore,
                                   const boost::shared_ptr<QvItem>& spSlideBefore) {
  // Commands that an undo or redo issues on its way (a switch issues the edit view) are part of
  // that step: they neither enter the histories nor empty them.
  if (m_nStepping > 0) return;
  const boost::shared_ptr<QvUndoableCommand> spUndoable = boost::dynamic_pointer_cast<QvUndoableCommand>(spCommand);
  if (spCommand->Get_bUndoable() && spUndoable) {
    spUndoable->m_vwpEditedItems = Get_vwpEditedParts(vspPartsBefore);
    spUndoable->m_wpSlideBefore = spSlideBefore;
    spUndoable->m_wpSlideAfter = boost::static_pointer_cast<QvItem>(QvLibrary::Get_spTargetSlide());
    if (m_nGrouping > 0) {
      m_vspGrouped.push_back(spUndoable);
    } else {
      m_dqspUndo.push_front(spCommand);
      if (m_dqspUndo.size() > static_cast<std::size_t>(m_nUndoLimit)) m_dqspUndo.pop_back();
    }
  }
  if (QvStlCommandBatch::Get_bRecording()) QvStlCommandBatch::RecordedCommand_Record(spCommand, wszParams);
  if (!spCommand->Get_bKeepsRedo(wszParams.c_str())) m_dqspRedo.clear();
  if (!spCommand->Get_bUndoable() && m_nInUndoable == 0 && m_nGrouping == 0 &&
      QvCommandWords::Get_eUndo(spCommand->Get_wszCommandName(), wszParams) == QV_COMMANDUNDO_NOUNDO) {
    m_dqspUndo.clear();
    m_dqspRedo.clear();
  }
}

namespace {

// The slide an undo or redo starts from shown (bBefore), or the one it ends on: an undo starts
// where its command left the lesson and ends where it found it, a redo the other way round.
// The song of the slide shown stays as the step finds or leaves it, as on that slide: brought up
// to date by the showing, it had changed under the step (the melodies' patterns made with the
// drums an undo takes out, the notes of a new chord a redo gives back).
void Show_SlideOfStep(const QvUndoableCommand& command, bool bUndo, bool bBefore) {
  const boost::weak_ptr<QvItem>& wpSlide = bUndo == bBefore ? command.m_wpSlideAfter : command.m_wpSlideBefore;
  const QvScopeSongAsItIs kSongAsItIs;
  QvStlCommandSwitchSlide::Show_Slide(boost::dynamic_pointer_cast<QvSlide>(wpSlide.lock()));
}

}  // namespace

int QvStlCommandManager::Step(bool bUndo) {
  ++m_nCommandsBegun;
  const QvScopedValue<int> running(m_nCommandsRunning, m_nCommandsRunning + 1);
  const QvScopeLessonBounds bounds;
  std::deque<boost::shared_ptr<QvStlCommand>>& dqFrom = bUndo ? m_dqspUndo : m_dqspRedo;
  if (dqFrom.empty()) return QV_CMDRESULT_OK;
  const boost::shared_ptr<QvStlCommand> spCommand = bUndo ? dqFrom.front() : dqFrom.back();
  const boost::shared_ptr<QvUndoableCommand> spUndoable = boost::dynamic_pointer_cast<QvUndoableCommand>(spCommand);
  ++m_nStepping;
  const int eResult = Guarded(
      spCommand->Get_wszCommandName().c_str(),
      [&] {
        if (spUndoable) Show_SlideOfStep(*spUndoable, bUndo, true);
        const bool bDone = spUndoable && (bUndo ? spUndoable->Undo() : spUndoable->Redo());
        if (bDone) Show_SlideOfStep(*spUndoable, bUndo, false);
        return bDone ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED;
      },
      [] {});
  --m_nStepping;
  // A step that did not happen leaves the command where it was, so the histories keep telling
  // the truth about the document.
  if (eResult != QV_CMDRESULT_OK) return eResult;
  if (spUndoable) Mark_EditedParts(*spUndoable);
  // The command joins the other history before it leaves its own: a push that runs out of memory
  // leaves it where it was instead of in neither.
  if (bUndo)
    m_dqspRedo.push_back(spCommand);
  else
    m_dqspUndo.push_front(spCommand);
  // A step whose body pushed a step of its own (a picture read again by a drop of its own) found
  // its history emptied or grown under it: it leaves it from wherever it stands now, never by a
  // blind pop of an end that may be another step's, or of nothing.
  const auto itStep = std::find(dqFrom.begin(), dqFrom.end(), spCommand);
  if (itStep != dqFrom.end()) dqFrom.erase(itStep);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandManager::Undo() { return Step(true) == QV_CMDRESULT_OK; }

void QvStlCommandManager::BeginGroup() {
  if (m_nGrouping++ == 0) m_vspGrouped.clear();
}

std::vector<boost::shared_ptr<QvUndoableCommand>> QvStlCommandManager::EndGroup() {
  if (m_nGrouping == 0 || --m_nGrouping > 0) return {};
  std::vector<boost::shared_ptr<QvUndoableCommand>> vspGrouped;
  vspGrouped.swap(m_vspGrouped);
  return vspGrouped;
}
int QvStlCommandManager::RunGroup(const wchar_t* wszName, const std::function<int()>& fnAction,
                                  const std::function<void(std::vector<boost::shared_ptr<QvUndoableCommand>>)>& fnClose) {
  ++m_nCommandsBegun;
  const QvScopedValue<int> running(m_nCommandsRunning, m_nCommandsRunning + 1);
  // An action that threw with its group open left every later command in the group for good:
  // none of them reached the undo history.
  BeginGroup();
  bool bClosed = false;
  const auto close = [&] {
    bClosed = true;
    fnClose(EndGroup());
  };
  return Guarded(
      wszName,
      [&] {
        const int eResult = fnAction();
        close();
        return eResult;
      },
      [&] {
        if (bClosed) return;
        // Closed as far as it goes: what stops it is logged, and the first failure is the one told.
        try {
          close();
        } catch (const std::exception& e) {
          QvSystemLog::Error(std::wstring(L"Closing ") + wszName + L" failed: " + QvUtf8::Decode(e.what()));
        } catch (...) {
          QvSystemLog::Error(std::wstring(L"Closing ") + wszName + L" failed: an exception of unknown type");
        }
      });
}

bool QvStlCommandManager::Redo() { return Step(false) == QV_CMDRESULT_OK; }

bool QvStlCommandManager::Push(boost::shared_ptr<QvStlCommand> spCommand) {
  if (!spCommand) return true;
  if (const boost::shared_ptr<QvUndoableCommand> spUndoable = boost::dynamic_pointer_cast<QvUndoableCommand>(spCommand)) {
    const boost::shared_ptr<QvItem> spShown = QvLibrary::Get_spTargetSlide();
    if (spUndoable->m_wpSlideBefore.expired()) spUndoable->m_wpSlideBefore = spShown;
    if (spUndoable->m_wpSlideAfter.expired()) spUndoable->m_wpSlideAfter = spShown;
  }
  m_dqspUndo.push_front(spCommand);
  if (m_dqspUndo.size() > static_cast<std::size_t>(m_nUndoLimit)) m_dqspUndo.pop_back();
  m_dqspRedo.clear();
  return false;
}

bool QvStlCommandManager::Push_Select(boost::shared_ptr<QvItem>, bool) { return Push(boost::shared_ptr<QvStlCommand>()); }

void QvStlCommandManager::Reset() {
  m_dqspUndo.clear();
  m_dqspRedo.clear();
  m_wszFeedback.clear();
}

boost::shared_ptr<QvStlCommand> QvStlCommandManager::Get_spTopCommand() const {
  return m_dqspUndo.empty() ? boost::shared_ptr<QvStlCommand>() : m_dqspUndo.front();
}

std::wstring QvStlCommandManager::Get_wszTopCommand() const {
  const boost::shared_ptr<QvStlCommand> spTop = Get_spTopCommand();
  return spTop ? spTop->Get_wszCommandName() + L", " + spTop->Get_wszParams() : std::wstring();
}

std::wstring QvStlCommandManager::GetNextName(bool bUndo, bool bWithParams) const {
  const std::deque<boost::shared_ptr<QvStlCommand>>& dq = bUndo ? m_dqspUndo : m_dqspRedo;
  if (dq.empty()) return {};
  const boost::shared_ptr<QvStlCommand>& spCommand = bUndo ? dq.front() : dq.back();
  std::wstring wszName = spCommand->Get_wszCommandName();
  if (bWithParams) wszName += L" (" + spCommand->Get_wszParams() + L")";
  return wszName;
}

std::wstring QvStlCommandManager::Get_wszUndoTitle() const {
  if (m_dqspUndo.empty()) return L"Can't Undo";
  const boost::shared_ptr<QvStlCommand>& spCommand = m_dqspUndo.front();
  return L"Undo " + QvCommandWords::Get_wszWords(spCommand->Get_wszCommandName(), spCommand->Get_wszParams());
}

std::wstring QvStlCommandManager::Get_wszRedoTitle() const {
  if (m_dqspRedo.empty()) return L"Can't Redo";
  const boost::shared_ptr<QvStlCommand>& spCommand = m_dqspRedo.back();
  return L"Redo " + QvCommandWords::Get_wszWords(spCommand->Get_wszCommandName(), spCommand->Get_wszParams());
}

// ---- Feedback and selection ---------------------------------------------------------------------

void QvStlCommandManager::Set_wszFeedback(const wchar_t* wszName, const wchar_t* wszParams, int eResult) {
  static const wchar_t* const s_awszSuffix[] = {L"...OK",       L"...Unknown command", L"...Wrong paramaters",
                                                L"...Non-applicable", L"...Failed",  L"...Canceled"};
  ++m_nFeedback;
  m_wszFeedback = std::wstring(wszName ? wszName : L"") + L"(" + (wszParams ? wszParams : L"") + L") ";
  if (eResult >= QV_CMDRESULT_OK && eResult <= QV_CMDRESULT_CANCELED) m_wszFeedback += s_awszSuffix[eResult];
}

void QvStlCommandManager::SelectAfterCommand(boost::shared_ptr<QvItem> spItem, bool bSetModified) {
  if (!spItem) return;
  const bool bExclusive = !QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown();
  if (spItem->Get_eItemType() != QV_ITEMTYPE_MEDIA_ENTRY) {
    QvLibrary::SelectAfterCreation(spItem, bExclusive, false);
    if (bSetModified) spItem->Set_bModified(true);
    return;
  }
  // A media entry is selected through the clips of the target slide that show it; the walk ends
  // at the first clip that shows nothing.
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    const QvItemVector vspClips = *spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP);
    for (const boost::shared_ptr<QvItem>& spItemClip : vspClips) {
      const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItemClip);
      if (!spClip || !spClip->m_spMediaEntry) break;
      if (spClip->m_spMediaEntry == spItem) QvLibrary::SelectAfterCreation(spClip, bExclusive, false);
    }
  }
  if (!bSetModified) return;
  if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject()) {
    spProject->Set_bModified(true);
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  }
}

bool QvStlCommandManager::Get_bPlaybackBtnEnabled(bool bPlaying) {
  return bPlaying || static_cast<bool>(QvOSDisplayLink::Get_spOSDisplayLink()->Get_spMovie_VIDEO_SOURCE()) ||
         static_cast<bool>(QvLibrary::Get_spTargetSlide());
}

std::wstring QvStlCommandManager::Get_wszBatchMenuText() const {
  return QvStlCommandBatch::Get_bRecording() ? L"Stop Batch Command Recording & Save..."
                                             : L"Start Batch Command Recording";
}
