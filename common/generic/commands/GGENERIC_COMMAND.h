// The command layer: every user action runs as a command object made from a command name and a
// parameter text ("file" with "open,0"). QvStlCommand and its undoable and macro forms, the result
// codes, the parameter-text parsers, the factory that binds names to command classes, and
// QvStlCommandManager, the single entry that runs commands and keeps the undo and redo histories.
//
// Threads: commands are made and run on the main thread (the display link's frame callback runs
// there too); the factory and the manager take no lock.
//
// Sections:
// ---- Results ----
// ---- Command objects ----
// ---- Parameter text: fields cut at every comma, empty fields dropped, nothing trimmed ----
// ---- Factory ----
// ---- The command manager ----
// ---- Toggles of the main menu (GGENERIC_COMMAND_TOGGLES.cpp) ----
// ---- More toggles (GGENERIC_COMMAND_SHORTCUTS.cpp) ----
// ---- Note entry (GGENERIC_COMMAND_NOTATION.cpp) ----
#pragma once

#include "geometry/GSITEM.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// ---- Results ------------------------------------------------------------------------------------

// What Execute answers; only QV_CMDRESULT_OK puts a command on the undo history, records it for a
// batch and empties the redo history (but for a call that keeps it, a save).
enum qvCmdResult : int {
  QV_CMDRESULT_OK = 0,
  QV_CMDRESULT_UNKNOWN = 1,
  QV_CMDRESULT_WRONGPARAMS = 2,
  QV_CMDRESULT_NONAPPLICABLE = 3,
  QV_CMDRESULT_FAILED = 4,
  QV_CMDRESULT_CANCELED = 5
};

// ---- Command objects ----------------------------------------------------------------------------

// The base of every command: an item of the type Command that keeps the name it was made under
// (lower case from the factory) and the parameter text of its latest call.
class QvStlCommand : public QvItem {
public:
  QvStlCommand(const wchar_t* wszName, const wchar_t* wszParams);
  QvStlCommand(const QvStlCommand& source);
  QvStlCommand& operator=(const QvStlCommand& source);
  ~QvStlCommand() override;

  // The factory's command for the same name and parameter text (a direct command: itself).
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty pointer; true without copying for an item of another type; otherwise takes
  // the other command's name and parameter text.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Commands have no geometry: transforms leave them alone.
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;

  virtual bool Get_bUndoable() { return false; }
  // Whether a successful call with this parameter text leaves the redo history as it was: true
  // for a call that only writes the document where it already lives (File > Save) or writes a file
  // of it elsewhere (File > Export), so that what was undone before it can still be redone; every
  // other call is an edit of its own, after which the undone steps no longer fit, and empties it.
  virtual bool Get_bKeepsRedo(const wchar_t* /*wszParams*/) const { return false; }
  // Runs the command with the given parameter text; a qvCmdResult.
  virtual int Execute(const wchar_t* wszParams) = 0;

  const std::wstring& Get_wszCommandName() const { return m_wszCommandName; }
  const std::wstring& Get_wszParams() const { return m_wszParams; }
  void Set_wszParams(const wchar_t* wszParams) { m_wszParams = wszParams ? wszParams : L""; }

  // ---- Parameter text: fields cut at every comma, empty fields dropped, nothing trimmed ------------
  // Appends the fields in order (the vector is not cleared).
  static void Get_Paramsvwsz(const wchar_t* wszText, std::vector<std::wstring>& vwszFields);
  // Fill the outputs from the first fields, stopping at the first missing one (outputs before it
  // are written); true when the text has at least that many fields. Numbers are read as a wide
  // stream reads them; a field that does not begin with one throws BadConversion.
  static bool Get_Params1i(const wchar_t* wszText, int* pi0);
  static bool Get_Params2i(const wchar_t* wszText, int* pi0, int* pi1);
  static bool Get_Params3i(const wchar_t* wszText, int* pi0, int* pi1, int* pi2);
  static bool Get_Params1f(const wchar_t* wszText, float* pf0);
  static bool Get_Params2f(const wchar_t* wszText, float* pf0, float* pf1);
  static bool Get_Params3f(const wchar_t* wszText, float* pf0, float* pf1, float* pf2);
  static bool Get_Params1wsz(const wchar_t* wszText, std::wstring* pwsz0);
  static bool Get_Params2wsz(const wchar_t* wszText, std::wstring* pwsz0, std::wstring* pwsz1);
  static bool Get_Params3wsz(const wchar_t* wszText, std::wstring* pwsz0, std::wstring* pwsz1, std::wstring* pwsz2);
  // The text after the first field's comma, as it stands: the argument of a verb that takes the
  // rest of the text (a file path may hold commas). Empty when there is no second field.
  static std::wstring Get_wszParamsRest(const wchar_t* wszText);

  // ---- Factory ------------------------------------------------------------------------------------
  // The command for a name (any case): a long-lived direct command with its parameter text
  // replaced, or a new per-call command; empty for an unknown name, and for a per-call name while
  // the display link runs. The first call makes every direct command. It never runs the command.
  static boost::shared_ptr<QvStlCommand> Get_spNewStlCommand(const wchar_t* wszName, const wchar_t* wszParams);
  // How many direct commands the factory keeps (after its first call).
  static unsigned Get_nDirectCommands();
  // Whether the factory makes a command of the name (any letter case), "undo" and "redo"
  // included; whether a movie plays does not matter. Makes nothing.
  static bool Get_bMadeCommand(const wchar_t* wszName);
  // Every name of the factory's tables, the long-lived commands' first ("undo", "redo" and the
  // installed stand-ins are no commands of their own).
  static std::vector<std::wstring> Get_vwszCommandNames();
  // A per-call command of a layer that the factory cannot name (tests install their stand-ins
  // here), tested after the factory's own names; an empty maker removes it.
  using MakeCommand = boost::shared_ptr<QvStlCommand> (*)(const wchar_t* wszName, const wchar_t* wszParams);
  static void Install_PerCallCommand(const wchar_t* wszName, MakeCommand pfnMake);

private:
  std::wstring m_wszCommandName;
  std::wstring m_wszParams;
};

// The base of every command that can be undone; each keeps what it replaced in a private state
// object of its own.
class QvUndoableCommand : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  bool Get_bUndoable() override { return true; }
  // Revert, and re-apply after an undo; false when that could not be done.
  virtual bool Undo() = 0;
  virtual bool Redo() = 0;
  // The parts of the document (project, slide, scene, notation) that were modified once the
  // command had run: its undo and redo mark them modified again. Kept by the command manager.
  std::vector<boost::weak_ptr<QvItem>> m_vwpEditedItems;
  // The slide shown as the command ran and once it had run (another for one that makes or takes
  // slides away): its undo shows the second before it and the first after it, its redo the other
  // way round, so that it acts on the slide shown. Kept by the command manager.
  boost::weak_ptr<QvItem> m_wpSlideBefore;
  boost::weak_ptr<QvItem> m_wpSlideAfter;
};

// A command made of child commands run in order. Nothing in the program makes one yet.
class QvMacroCommand : public QvUndoableCommand {
public:
  QvMacroCommand(const wchar_t* wszName, const wchar_t* wszParams);
  // The same name and parameter text, no children.
  QvMacroCommand(const QvMacroCommand& source);
  ~QvMacroCommand() override;

  // Adds nothing.
  void AddCommand(const wchar_t* wszName, const wchar_t* wszParams);
  // Every child with the macro's own parameter text, first to last; their results are ignored.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  std::vector<boost::shared_ptr<QvStlCommand>> m_vspCommands;
};

// ---- The command manager ------------------------------------------------------------------------

// The single entry through which every user action runs: it asks the factory for the command,
// runs it, turns its result into feedback text, keeps the histories of undoable commands (at most
// 32 undo steps) and hands successful commands to the batch recorder.
class QvStlCommandManager {
public:
  static boost::shared_ptr<QvStlCommandManager> Get_spStlCommandManager();

  // Copies take the feedback and the undo limit; their histories start empty.
  QvStlCommandManager(const QvStlCommandManager& source);
  // Takes the feedback and the undo limit; the histories stay as they were.
  QvStlCommandManager& operator=(const QvStlCommandManager& source);
  ~QvStlCommandManager();

  // Runs one command and answers its qvCmdResult. "undo" and "redo" (lower case only) step the
  // histories instead and leave the feedback alone: 0, or the failure of the step. A command that
  // throws answers 2 for a parameter field that is no number and 4 for anything else (the memory
  // running out): the histories are left as they were before it, its inner commands' entries
  // included, the system log keeps the line, and the error panel names the command and why, once,
  // unless what it called has already told the user.
  int Execute(const wchar_t* wszName, const wchar_t* wszParams);
  int Execute(const std::wstring& wszName, const std::wstring& wszParams) {
    return Execute(wszName.c_str(), wszParams.c_str());
  }
  // Move one command between the histories. A command whose own Undo (Redo) fails, or throws,
  // stays where it was and the step answers false; an empty history answers true. Each shows the
  // slides of its command, as their cards do (QvUndoableCommand::m_wpSlideBefore).
  bool Undo();
  bool Redo();
  // The command on the front of the undo history (no limit check of undoability); the oldest entry
  // beyond the limit goes, the redo history empties. An empty pointer changes nothing: true.
  bool Push(boost::shared_ptr<QvStlCommand> spCommand);
  // Pushes nothing; true.
  bool Push_Select(boost::shared_ptr<QvItem> spItem, bool bFlag);
  // Empties both histories and the feedback (a new project starts).
  void Reset();
  // One user action made of several commands (the set-up panel's Choose) is one step: while a
  // group is open, the undoable commands that succeed are kept in it instead of the undo history
  // (the redo history still empties); EndGroup hands them over, oldest first, and closes it.
  // Whether what runs now is a part of a bigger step: inside an undoable command or an open group,
  // whose undo takes it back with the rest.
  bool Get_bPartOfStep() const { return m_nGrouping > 0 || m_nInUndoable > 0; }
  void BeginGroup();
  std::vector<boost::shared_ptr<QvUndoableCommand>> EndGroup();
  // Such an action run as a command is, in a group that closes whatever happens: fnAction runs
  // with the group open, then fnClose is given the commands the group kept, once, also when the
  // action throws part way (what it did stays, for the step to be undone whole). A throw is told
  // to the user once, as the named command that failed and why, and the failure is answered.
  int RunGroup(const wchar_t* wszName, const std::function<int()>& fnAction,
               const std::function<void(std::vector<boost::shared_ptr<QvUndoableCommand>>)>& fnClose);

  boost::shared_ptr<QvStlCommand> Get_spTopCommand() const;
  // "name, params" of the newest undo entry; empty without one.
  std::wstring Get_wszTopCommand() const;
  // The command the next undo (front of the undo history) or redo (back of the redo history)
  // acts on: its name, and with bWithParams " (params)"; empty when that history is empty.
  std::wstring GetNextName(bool bUndo, bool bWithParams) const;
  // The Edit menu's first two items: "Undo " or "Redo " and the words of the command the step
  // would take back or do again (the word table's, GGENERIC_COMMAND_WORDS.h); "Can't Undo" and
  // "Can't Redo" when that history is empty, also after an edit that no undo takes back.
  std::wstring Get_wszUndoTitle() const;
  std::wstring Get_wszRedoTitle() const;
  unsigned Get_nUndo() const { return static_cast<unsigned>(m_dqspUndo.size()); }
  unsigned Get_nRedo() const { return static_cast<unsigned>(m_dqspRedo.size()); }
  int Get_nUndoLimit() const { return m_nUndoLimit; }

  // "name(params) " and the word of the result ("...OK", "...Unknown command" ...).
  void Set_wszFeedback(const wchar_t* wszName, const wchar_t* wszParams, int eResult);
  const std::wstring& Get_wszFeedback() const { return m_wszFeedback; }
  // How many answers were given so far: a command run again answers as it did the last time, and
  // the front end, tracing what a click or a menu answered, tells the two apart by this count.
  unsigned long Get_nFeedback() const { return m_nFeedback; }
  // How many commands were begun so far (undo and redo steps and groups among them), and how many
  // run now, one inside another: a frame drawn after the count's commands shows their state.
  unsigned long Get_nCommandsBegun() const { return m_nCommandsBegun; }
  int Get_nCommandsRunning() const { return m_nCommandsRunning; }

  // Selects what a command created: a media entry through the target slide's clips that show it,
  // anything else itself; the selection is replaced unless Shift is held.
  void SelectAfterCommand(boost::shared_ptr<QvItem> spItem, bool bSetModified);
  // The main menu's batch item.
  std::wstring Get_wszBatchMenuText() const;
  // The playback button is enabled while playing, and otherwise when there is something the
  // transport's Play plays: a movie the display link shows, or a target slide (its chords, notation
  // and reference media). The space bar asks the same.
  static bool Get_bPlaybackBtnEnabled(bool bPlaying);
  // The manager has no view of its own.
  bool Draw_GL(int /*nWidth*/, int /*nHeight*/, bool /*bFlag*/) { return true; }

  // ---- Toggles of the main menu (GGENERIC_COMMAND_TOGGLES.cpp) -----------------------------------
  // Each reads the current state and issues the command that flips it through Execute, answering
  // its result; without the item it needs, QV_CMDRESULT_NONAPPLICABLE and nothing is issued.
  // The track toggles take a qvSectionTrack or qvPatternTrack value.
  int Execute_ToggleSectionTrack(int eSectionTrack);
  int Execute_TogglePatternTrack(int ePatternTrack);
  int Execute_TogglePresentation();
  int Execute_ToggleSlideNumbers();
  int Execute_ToggleSlideNumbersColor();
  int Execute_ToggleSkipSlide();
  int Execute_ToggleSlideOpen();
  int Execute_ToggleWorkView();
  int Execute_ToggleDrawMode_WORK();
  int Execute_ToggleDrawMode_SIDE();
  int Execute_ToggleSlidesInspectorView();
  int Execute_ToggleInstrumentVisibility();
  int Execute_ToggleTimelineGrid();
  int Execute_ToggleTimelineSnap();
  // Selects the target item of the type (46 project, 48 slide) and shows the inspector.
  int Execute_InspectTargetItem(qvItemType eType);
  // Inspects the library (45) or the target media entry (any other type), or goes back to what was
  // selected before when that item is already selected.
  int Execute_InspectGlobal(qvItemType eType);

  // The item selected before the global item was inspected; media entries empty it when they enter
  // or leave edit.
  boost::shared_ptr<QvItem> Get_spInspectItem() const { return m_spLastSelected; }
  void Set_spInspectItem(boost::shared_ptr<QvItem> spItem) { m_spLastSelected = spItem; }

  // ---- More toggles (GGENERIC_COMMAND_SHORTCUTS.cpp) --------------------------------------------
  // As the menu toggles above: each issues the command that sets the other state and answers its
  // result, 3 when its target is missing.
  int Execute_ToggleTrackableItem();
  int Execute_ToggleTabFlipped();
  int Execute_ToggleTextFilter();
  int Execute_ToggleChordNotation();
  int Execute_ToggleCountOff();
  int Execute_ToggleMetronome();
  int Execute_ToggleTheme();
  int Execute_ToggleSwitchbarActionOpen();
  int Execute_ToggleInspector();
  // A qvTextElement value.
  int Execute_ToggleTextElement(int eTextElement);
  // Shows the side view when hidden and switches the side panel between inspector and slides.
  int Execute_ToggleInspectorVisibility();
  // Stops a running display link.
  static void AssertDisplayLinkIsStopped();

  // ---- Note entry (GGENERIC_COMMAND_NOTATION.cpp) ------------------------------------------------
  // Each turns the switch bar's current choice into a "notation" verb for the target staff's kind;
  // QV_CMDRESULT_WRONGPARAMS, issuing nothing, without a target notation. The note answers the
  // issued command's result, the rest and the group 0.
  int Execute_CreateNote_GENERIC();
  int Execute_CreateRest_GENERIC();
  // A kind outside 0 to 4 issues nothing and answers QV_CMDRESULT_WRONGPARAMS.
  int Execute_CreateNoteGroup_GENERIC();
  // The choices are read from the switch bar (QvControllerSwitchbar: its note and rest durations
  // and its note group) at each call: the bar's popups and the Notation menu enter alike.

private:
  QvStlCommandManager();
  // The step of Undo or Redo as a qvCmdResult.
  int Step(bool bUndo);
  // A command that succeeded enters the undo history (or the open group), the batch recording,
  // and empties the redo history unless it keeps it; nothing while an undo or redo steps. An edit
  // that no undo takes back (the word table says which), run by itself and not as a part of an
  // undoable command or a group, empties both histories: their steps no longer fit the lesson.
  void Register(const boost::shared_ptr<QvStlCommand>& spCommand, const std::wstring& wszParams,
                const std::vector<boost::shared_ptr<QvItem>>& vspPartsBefore, const boost::shared_ptr<QvItem>& spSlideBefore);

  std::wstring m_wszFeedback;
  unsigned long m_nFeedback = 0;
  unsigned long m_nCommandsBegun = 0;
  int m_nCommandsRunning = 0;
  int m_nUndoLimit = 32;
  std::deque<boost::shared_ptr<QvStlCommand>> m_dqspUndo;  // newest at the front
  std::deque<boost::shared_ptr<QvStlCommand>> m_dqspRedo;  // newest at the back
  boost::shared_ptr<QvItem> m_spLastSelected;
  // How deep the manager is inside an undo or redo step, and inside undoable commands running.
  int m_nStepping = 0;
  int m_nInUndoable = 0;
  // How many groups are open, and the commands they kept (BeginGroup).
  int m_nGrouping = 0;
  std::vector<boost::shared_ptr<QvUndoableCommand>> m_vspGrouped;
};
