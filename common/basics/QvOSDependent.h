// The core's single door to the operating system. Core code reports user-facing errors and asks its
// questions here; the platform behind it is a small interface (QvOSPlatform) that the front end
// installs at start-up. Until one is installed (in tests, in tools) panels are recorded and logged,
// never shown, so nothing ever blocks on a dialog.
#pragma once

#include <boost/shared_ptr.hpp>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The program's predefined folders, in their stored order. Resources and Temporary are the only
// ones asked for; the others lie under the base path.
enum qvPredefDir : int {
  QV_PREDEFDIR_BBLOCKS = 0,
  QV_PREDEFDIR_STORIES,
  QV_PREDEFDIR_IMAGES,
  QV_PREDEFDIR_LIBRARIES,
  QV_PREDEFDIR_MAPS,
  QV_PREDEFDIR_MODELS,
  QV_PREDEFDIR_MOVIES,
  QV_PREDEFDIR_PRINTOUT,
  QV_PREDEFDIR_PLUGINS,
  QV_PREDEFDIR_PTS,
  QV_PREDEFDIR_RESOURCES,
  QV_PREDEFDIR_TEMPORARY,
  QV_PREDEFDIR_XML,
  QV_PREDEFDIR_COUNT
};

// What the adaptor needs of the platform. One real implementation lives in the front end; the
// default one answers every panel with its default button.
class QvOSPlatform {
public:
  virtual ~QvOSPlatform() = default;
  // A modal alert titled with the product name, showing the text literally, one default button.
  // Returns true when it was closed with the default button.
  virtual bool ShowPanelError(const std::wstring& title, const std::wstring& message) = 0;
  // A modal question. With nButtons 1 the only button is "Done"; otherwise "Yes" and a second
  // button "No" (bNoButton) or "Cancel". True when the first button was pressed.
  virtual bool ShowPanelYesNo(const std::wstring& title, const std::wstring& message, unsigned nButtons,
                              bool bNoButton) = 0;
  // Asks the main view to redraw; false when there is no view.
  virtual bool RedrawView() { return false; }
  // Runs the work later on the main thread; callable from any thread. False when there is no
  // main loop to run it (the work is then not run).
  virtual bool PostToMainThread(std::function<void()> /*fnWork*/) { return false; }
};

// One alert as the adaptor was asked to show it.
struct qvPanelRecord {
  std::wstring wszTitle;
  std::wstring wszMessage;
  bool bQuestion = false;
  bool bAnswer = true;
};

class QvOSDependent {
public:
  // The singleton; created on first use, never null, lives until the process ends.
  static boost::shared_ptr<QvOSDependent> Get_spOSDependent();

  // The front end installs its platform at start-up; an empty pointer restores the recording default.
  static void Set_spOSPlatform(const boost::shared_ptr<QvOSPlatform>& spPlatform);
  static boost::shared_ptr<QvOSPlatform> Get_spOSPlatform();

  static bool ShutDown() { return true; }

  bool Get_bOSPanelError(const wchar_t* wszMessage);
  bool Get_bOSPanelError(const std::wstring& wszMessage) { return Get_bOSPanelError(wszMessage.c_str()); }
  bool Get_bOSPanelYesNo(const std::wstring& wszTitle, const std::wstring& wszMessage, unsigned nButtons,
                         bool bNoButton);
  bool OSView_Redraw();
  // Hands work from another thread (MIDI input, playback) to the main thread; any thread.
  bool OSApp_PostToMainThread(std::function<void()> fnWork);

  // Every alert asked for, oldest first (kept whatever platform is installed, for diagnostics and tests).
  std::vector<qvPanelRecord> Get_vPanelLog() const;
  void ClearPanelLog();

  static const wchar_t* Get_wszProductName() { return L"Quirabelle"; }

  // ---- Predefined folders -------------------------------------------------------------------------
  // The full path of a file in a predefined folder (the file need not exist): the folder's path
  // followed directly by the name, no separator added. Resources give the resource folder and
  // "/", Temporary the system's temporary folder and "/", the others the base path and the
  // folder's own sub-folder text. A value outside the enumeration gives an empty text.
  std::wstring Get_wszOSCompleteFileName(qvPredefDir eFolder, const wchar_t* wszName);
  // The folder under which the program's own folders lie; the built-in default until the front
  // end installs the real one (an empty text restores the default).
  std::wstring Get_wszBasePath();
  void Set_wszBasePath(const std::wstring& wszBasePath);
  // The resource folder, without a trailing "/": the one installed by the front end, else the one
  // named by the environment variable QUIRABELLE_RESOURCES, else the source tree's resources
  // folder (an empty text restores that choice).
  std::wstring Get_wszResourceFolder();
  void Set_wszResourceFolder(const std::wstring& wszFolder);
  // The system's temporary folder, without a trailing "/".
  static std::wstring Get_wszTemporaryFolder();

private:
  QvOSDependent() = default;
  void Record(const qvPanelRecord& record);

  mutable std::mutex m_kPanelLogMutex;
  std::vector<qvPanelRecord> m_vPanelLog;
  mutable std::mutex m_kFolderMutex;
  std::wstring m_wszBasePath;
  std::wstring m_wszResourceFolder;
};
