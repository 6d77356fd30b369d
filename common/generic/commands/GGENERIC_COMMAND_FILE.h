// The file command ("file"): new project and close, open, save and save as, exit, and the two
// sequences other code reuses (saving modified documents, the exit sequence). QvAppSessionHost is
// the door to the application session that the widget layer owns (a new session, its end).
// Main thread only; the command re-enters itself (the save question issues "file","save,0").
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvProject;

// What the file command asks of the application session. The default answers with the document
// model alone (a new "Untitled" project; the sound I/O shut down); the widget layer installs its
// own, which shows and hides its boxes as well.
class QvAppSessionHost {
public:
  virtual ~QvAppSessionHost() = default;
  // A new project with its first slide targeted; false when it cannot be made.
  virtual bool RestartAppSession();
  // Devices and key handling shut down; false when a part failed.
  virtual bool EndAppSession();

  // The installed host, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvAppSessionHost> Get_spAppSessionHost();
  static void Set_spAppSessionHost(const boost::shared_ptr<QvAppSessionHost>& spHost);
};

// The long-lived file command. Not undoable. Each call keeps its verb and argument in locals: a
// nested call of the same object replaces the stored parameter text.
class QvStlCommandFile : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // 0 done, 2 no verb and argument, 4 failed, 5 cancelled.
  int Execute(const wchar_t* wszParams) override;
  // A save ("save", whatever its argument) into the folder the project already had changes
  // nothing of the project: what was undone before it can be redone after it, the undone entries'
  // files waiting in the Trash to come back to their places in that folder. Save As, and the first
  // save of a project without a folder, give it another folder, outside which those files would
  // come back: they empty the redo history like any other verb.
  bool Get_bKeepsRedo(const wchar_t* wszParams) const override;

  // Set when the platform asks to end after the last window closed: "exit" then asks nothing.
  static bool m_bUserUsedCloseButtonToExit;

  // Offers to save the target project when it or one of its open documents (slide, geometry,
  // notation) is modified. 0 when nothing needed saving, the user said "No" or the save
  // succeeded; otherwise the save's result, so that the caller stops before the changes are lost.
  // With bMayStay the question offers Save, Don't Save and Cancel, Cancel answering 5 (the exit's).
  static int SaveModifiedDocs(bool bMayStay = false);
  // Whether the target project, slide, geometry or notation holds changes not saved yet.
  static bool Get_bUnsavedChanges();
  // Stops playback, offers to save (Save, Don't Save, Cancel) and ends the session; like
  // SaveModifiedDocs it answers the save's failure, or the Cancel, and then ends nothing.
  static int ExitSequence();
  // True when the project has (or now has, through "file","save,0") a complete path.
  static bool SaveIncompleteProject(boost::shared_ptr<QvProject> spProject);
  // The window title, the boxes and the view refreshed, and the open animation restarted.
  static void StandardRefresh();
  // While the target slide is not set up (no reference media on disk or no instrument), a file of
  // a known media kind is handed to the setup panel as its redirect for that kind and the panel is
  // shown; while the panel shows already, it joins the panel's choices or is refused, said once.
  // True when the panel took the file over, nothing to be added, eResult then the command's result.
  static bool RedirectToSetupPanel(const std::wstring& wszPath, int& eResult);
  // The recipient of the "email" verb's message.
  static const wchar_t* Get_wszMailRecipient() { return L"lessons@quirabelle.org"; }

private:
  // Whether the latest save wrote the project into the folder it already had.
  bool m_bSavedInPlace = false;
  int Execute_NewProject();
  int Execute_Open(const std::wstring& wszArgument);
  int Execute_Save(bool bSaveAs);
  int Execute_Exit();
  // ---- Adding media (GGENERIC_COMMAND_FILE_MEDIA.cpp) ----
  int Execute_Add(const std::wstring& wszKind);
  int Execute_AddFolder();
  int Execute_DragDrop(const std::wstring& wszPath, bool bRedirect);
  // ---- Export and document verbs (GGENERIC_COMMAND_FILE_EXPORT.cpp) ----
  int Execute_Export(const std::wstring& wszKind);
  int Execute_ExportTemplateTexture();
  int Execute_Metadata();
  int Execute_Rename();
  int Execute_Print();
  int Execute_Email();
  int Execute_ShopInstrOnline();
};
