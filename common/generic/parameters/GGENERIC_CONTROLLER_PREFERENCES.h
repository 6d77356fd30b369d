// QvControllerPreferences, the program's preferences: one parameter box that declares every user
// setting with its default, read by every subsystem through its full key ("General.Template").
// The catalogue is declared once, when the singleton is first asked for; some defaults copy the
// live state of the library, the instrument controller, the sections and the floating boxes at
// that moment. Implemented in GGENERIC_CONTROLLER_PREFERENCES.cpp (the catalogue) and
// GGENERIC_CONTROLLER_PREFERENCES_USERDEFAULTS.cpp (tabs, devices, the store and the UI states).
// Main thread only.
#pragma once

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "generic/parameters/GGENERIC_PARAMETER.h"

class QvControllerPreferences : public QvParameterBox {
public:
  // "Advanced.AuthorName" until the user gives a name: no one's name, so it claims no rights.
  static constexpr const wchar_t* s_wszAuthorNameDefault = L"Author's Name";

  // Settings are declared by Init_Parameters (the singleton's accessor runs it).
  QvControllerPreferences();
  // A copy starts without settings.
  QvControllerPreferences(const QvControllerPreferences& source);
  QvControllerPreferences& operator=(const QvControllerPreferences& source);
  ~QvControllerPreferences() override;

  // The process-wide preferences, made and declared on the first call. The pointer is kept before
  // the catalogue is declared, so a request made during the declaration gets the same object.
  static boost::shared_ptr<QvControllerPreferences> Get_spControllerPreferences();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty item; nothing is copied.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Preferences"; }

  // The whole catalogue, group by group, in the panel's row order.
  void Init_Parameters() override;
  // 6, the panel's "Done" button, as the close button: the box closes (applying the devices), the
  // target parameter stops being the target and the text entry ends.
  void OnBtn(unsigned ziButton) override;
  qvFloatingBox Get_eFloatingBox() override { return QV_FLOATINGBOX_PREFERENCES; }
  int Get_eTabStyle() override { return 1; }
  void OnKeyEnter() override { OnBtn(6); }

  // ---- Panel hooks, store and UI states (GGENERIC_CONTROLLER_PREFERENCES_USERDEFAULTS.cpp) ----
  // The six tabs' skin elements and frames; any other name the box's own (19, 18).
  void Get_ziTabIcon(const std::wstring& wszCategory, qvGLSubTexture& eSubTexture, unsigned& ziIndex) override;
  // When the panel opens: the device lists and values, each list emptied before it is filled.
  void Collect_Dynamics() override;
  // Its pages in turn: the audio devices, the MIDI ports, channels and synthesizer, the OpenGL
  // statistics.
  void Collect_AudioDynamics();
  void Collect_MidiDynamics();
  void Collect_OpenGLDynamics();
  // When it closes, and at the session's start: the geometry controls, the MIDI ports, the
  // channels' instruments and the synthesizer's reverb and cut-off; a port index past the
  // machine's ports keeps the port chosen before.
  void Apply_Dynamics() override;
  // Every stored setting's current value as the store's default, under its store key.
  bool NSUserDefault_Register();
  // Registers, reads every stored setting (the store's value or the registered default) and
  // applies the UI states. A store that cannot be read is said once; the defaults then hold.
  bool NSUserDefault_Read();
  // Collects the UI states and writes every stored setting; false, said once, when the store could
  // not keep them.
  bool NSUserDefault_Write();
  void Collect_UIStates();
  // The view states back, the geometry draw mode and controls by "drawmode" commands; without a
  // project those wait for Apply_PendingDrawModes.
  void Apply_UIStates();
  // The draw-mode commands of the last Apply_UIStates not issued yet (each command's result is
  // logged); nothing when none wait.
  void Apply_PendingDrawModes();
  // The key a setting is stored under: its full key, but the software-update switches' bare names.
  static std::wstring Get_wszStoreKey(const std::wstring& wszKey);
  // The chosen MIDI ports, the once-a-run store report and the waiting draw modes, as a fresh
  // process has them.
  static void Reset_ProcessState();

  // For readers that build from a choice: the chosen entry, or the choice's declared default when
  // the value lies outside its entries (typed into the panel or read from the store). 0 for a key
  // that is not a choice.
  int Get_ziChoice(const std::wstring& wszKey);
  // "Advanced.Bpm" within the slide's tempos (QV_BPM_MIN to QV_BPM_MAX): a tempo of 0 never reaches
  // a new slide.
  unsigned Get_nBpm();
  // Fills the twelve "OpenGL." capability rows from the current GL context (QvGLEW's statistics).
  // Main thread, with the view's GL context current.
  void Update_GLStats();

private:
  // The reverb and cut-off settings on the live synthesizer, then read back from it (a refused
  // value shows the synthesizer's again) and logged as it reports them.
  void Apply_SynthControls();
  // Each registered setting that is not a heading, in registration order.
  template <class F>
  void For_StoredParameters(F fnEach);
  void Report_StoreFailure(const std::wstring& wszLocation, const std::wstring& wszReason);
  void Fill_Entries(const std::wstring& wszKey, const std::vector<std::wstring>& vwszEntries);
  // The panel's height for the active tab: animated while the panel shows, at once otherwise.
  void Size_Panel();
  void Declare_General();
  void Declare_View();
  void Declare_Audio();
  void Declare_MIDI();
  void Declare_Advanced();
  void Declare_OpenGL();
  void Declare_UIStates();

  void Add_Heading(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel);
  void Add_Bool(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel, bool bValue);
  // A plain integer and the range its readers take, to which a stored, typed or set number is
  // clamped: every reader may take the number as an enumeration or a count as it is.
  void Add_Integer(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel, int iValue, int iMin,
                   int iMax);
  void Add_Float(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel, float fValue);
  void Add_String(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel,
                  const std::wstring& wszValue);
  // A choice takes the indices of its entries (and its default, which may lie past them); a list
  // of devices, filled only when the panel opens, takes any index a device list may hold
  // (bFilledLater).
  void Add_Choice(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel, int iValue,
                  const std::vector<std::wstring>& vwszEntries, bool bFilledLater = false);

  // The declared default of every choice, by full key.
  std::map<std::wstring, int> m_mapChoiceDefaults;
  bool m_bDrawModesPending = false;
};
