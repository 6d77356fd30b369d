// The preferences around their catalogue: the panel's tab icons, "Done" and device lists, the
// user-defaults store they are read from at the session's start and written to at its end, and
// the view states kept under "UIStates".
//
// Sections:
// ---- Tab icons and buttons ----
// ---- Store texts ----
// ---- Register, read and write ----
// ---- Collecting UI states ----
// ---- Applying UI states ----
// ---- Device lists ----
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUserDefaults.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvGLEW.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_IO.h"

// ---- Tab icons and buttons ----

namespace {
// The six tabs and their skin elements and frames, in the panel's order.
const wchar_t* const s_awszCategories[] = {L"General", L"View", L"Audio", L"MIDI", L"Advanced", L"OpenGL"};
constexpr qvGLSubTexture s_aeTabIcons[] = {QV_SUBTEX_TAB_ICON_GENERAL,  QV_SUBTEX_TAB_ICON_VIEW,
                                           QV_SUBTEX_TAB_ICON_AUDIO,    QV_SUBTEX_TAB_ICON_MIDI,
                                           QV_SUBTEX_TAB_ICON_ADVANCED, QV_SUBTEX_TAB_ICON_OPENGL};
constexpr unsigned s_aziTabFrames[] = {117, 120, 121, 122, 123, 124};

// The MIDI ports the panel last applied (input, output): a stored index past the ports the
// machine has keeps the one chosen before.
int s_aziChosenPort[2] = {0, 0};
// A store that cannot be written is said once a run, not at every quit of a session.
bool s_bStoreFailureReported = false;
// The instrument each synthesizer channel played when the panel last opened; -1 before it has
// opened. Only a channel the teacher changed in the panel is given its new instrument: the
// channels' stored values come from runs whose lists held no instruments.
std::array<int, 16> s_aziShownInstrument = [] {
  std::array<int, 16> a{};
  a.fill(-1);
  return a;
}();
}  // namespace

void QvControllerPreferences::Get_ziTabIcon(const std::wstring& wszCategory, qvGLSubTexture& eSubTexture,
                                            unsigned& ziIndex) {
  for (std::size_t zi = 0; zi < std::size(s_awszCategories); ++zi) {
    if (wszCategory != s_awszCategories[zi]) continue;
    eSubTexture = s_aeTabIcons[zi];
    ziIndex = s_aziTabFrames[zi];
    return;
  }
  QvParameterBox::Get_ziTabIcon(wszCategory, eSubTexture, ziIndex);
}

void QvControllerPreferences::Reset_ProcessState() {
  s_aziChosenPort[0] = s_aziChosenPort[1] = 0;
  s_bStoreFailureReported = false;
  s_aziShownInstrument.fill(-1);
  Get_spControllerPreferences()->m_bDrawModesPending = false;
}

// ---- Store texts ----

namespace {
// The software-update service reads its two switches under their bare names.
bool Get_bBareKey(const std::wstring& wszKey) {
  return wszKey == L"Advanced.AutomaticallyUpdate" || wszKey == L"Advanced.CheckAtStartup";
}

// Numbers in the C locale and in the shortest form that reads back as the same float.
std::wstring Get_wszFloatText(float f) {
  char sz[32];
  const std::to_chars_result r = std::to_chars(sz, sz + sizeof sz, f);
  return std::wstring(sz, r.ptr);
}

// The value of the setting's own kind as the store keeps it; false for a heading or a colour,
// which are not stored.
bool Get_wszStoreValue(const QvParameter& parameter, std::wstring* pwszValue) {
  if (parameter.m_bHeader) return false;
  switch (parameter.m_eParamValue) {
    case QV_PARAMVALUE_BOOL: *pwszValue = parameter.m_bValue ? L"true" : L"false"; return true;
    case QV_PARAMVALUE_INTEGER: *pwszValue = std::to_wstring(parameter.m_iValue); return true;
    case QV_PARAMVALUE_FLOAT: *pwszValue = Get_wszFloatText(parameter.m_fValue); return true;
    case QV_PARAMVALUE_STRING: *pwszValue = parameter.m_wszValue; return true;
    default: return false;
  }
}

// A stored text into the setting of its kind; a text that is no value of that kind (a hand-edited
// file) leaves the setting as it was, an integer is kept within its range.
void Set_wszStoreValue(QvParameter& parameter, const std::wstring& wszText) {
  switch (parameter.m_eParamValue) {
    case QV_PARAMVALUE_BOOL:
      if (wszText == L"true" || wszText == L"false") parameter.m_bValue = wszText == L"true";
      break;
    case QV_PARAMVALUE_INTEGER: parameter.IO_Set_wszValue(wszText.c_str()); break;
    case QV_PARAMVALUE_FLOAT: {
      float f = 0.0f;
      if (QvGenericUtilsParser::Get_fValue(wszText, f) && std::isfinite(f)) parameter.m_fValue = f;
      break;
    }
    case QV_PARAMVALUE_STRING: parameter.m_wszValue = wszText; break;
    default: break;
  }
}
}  // namespace

std::wstring QvControllerPreferences::Get_wszStoreKey(const std::wstring& wszKey) {
  return Get_bBareKey(wszKey) ? Get_wszKeyParam(wszKey) : wszKey;
}

template <class F>
void QvControllerPreferences::For_StoredParameters(F fnEach) {
  // A catalogue forgotten (a new session of the same process) is declared again first.
  Declare_Parameters();
  for (unsigned zi = 0; zi < Vector_Get_nParameters(); ++zi) {
    const boost::shared_ptr<QvParameter> spParameter = Vector_Get_spParameter(static_cast<int>(zi));
    if (spParameter && !spParameter->m_bHeader) fnEach(*spParameter);
  }
}

// ---- Register, read and write ----

bool QvControllerPreferences::NSUserDefault_Register() {
  std::map<std::wstring, std::wstring> mapDefaults;
  For_StoredParameters([&](QvParameter& parameter) {
    std::wstring wszValue;
    if (Get_wszStoreValue(parameter, &wszValue)) mapDefaults[Get_wszStoreKey(parameter.m_wszKey)] = wszValue;
  });
  QvUserDefaults::Get_spUserDefaults()->RegisterDefaults(mapDefaults);
  return true;
}

bool QvControllerPreferences::NSUserDefault_Read() {
  NSUserDefault_Register();
  const boost::shared_ptr<QvUserDefaults> spStore = QvUserDefaults::Get_spUserDefaults();
  std::wstring wszReason;
  if (!spStore->Sync(&wszReason)) Report_StoreFailure(spStore->Get_wszLocation(), wszReason);
  For_StoredParameters([&](QvParameter& parameter) {
    std::wstring wszText;
    if (spStore->Get_wszValue(Get_wszStoreKey(parameter.m_wszKey), &wszText)) Set_wszStoreValue(parameter, wszText);
  });
  Apply_UIStates();
  return true;
}

bool QvControllerPreferences::NSUserDefault_Write() {
  Collect_UIStates();
  const boost::shared_ptr<QvUserDefaults> spStore = QvUserDefaults::Get_spUserDefaults();
  For_StoredParameters([&](QvParameter& parameter) {
    std::wstring wszValue;
    if (Get_wszStoreValue(parameter, &wszValue)) spStore->Set_wszValue(Get_wszStoreKey(parameter.m_wszKey), wszValue);
  });
  std::wstring wszReason;
  if (spStore->Sync(&wszReason)) return true;
  Report_StoreFailure(spStore->Get_wszLocation(), wszReason);
  return false;
}

void QvControllerPreferences::Report_StoreFailure(const std::wstring& wszLocation, const std::wstring& wszReason) {
  if (s_bStoreFailureReported) return;
  s_bStoreFailureReported = true;
  QvSystemLog::Error(L"The preferences cannot be kept in \"" + wszLocation + L"\": " + wszReason);
}

// ---- Collecting UI states ----

void QvControllerPreferences::Collect_UIStates() {
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  // The draw modes are a project's: a session that never had one (or has not issued the stored
  // ones yet) leaves them as stored.
  const bool bDrawModes = QvLibrary::Get_spTargetProject() && !m_bDrawModesPending;
  if (bDrawModes) Set_iParameter(L"UIStates.DrawModeGeoDrawMode", QvLibrary::Get_eGeoDrawMode());
  Set_bParameter(L"UIStates.DrawModePanelTabFlipped", QvSection::m_bTabFlipped);
  Set_iParameter(L"UIStates.DrawModeInstrument", spInstrument->Get_eInstrument());
  Set_bParameter(L"UIStates.SwitchActionOpen", QvControllerSwitchbar::m_bOpen);
  const auto& aeModels = spInstrument->Get_aeGeoInstruments();
  Set_wszParameter(L"UIStates.DrawModeGeoInstruments",
                   QvGenericUtils::Get_wszIntVector(std::vector<int>(aeModels.begin(), aeModels.end())));
  Set_iParameter(L"UIStates.DrawModeTheme", QvFloatingBoxStatics::m_eTheme);
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    std::vector<bool> vbTracks(8, false);
    for (std::size_t zi = 0; zi < vbTracks.size(); ++zi)
      vbTracks[zi] = spSlide->Get_bRowOn(static_cast<qvSectionTrack>(zi));
    Set_wszParameter(L"UIStates.DrawModeGeneratorTracks", QvGenericUtils::Get_wszBoolArray(vbTracks));
  }
  Set_iParameter(L"UIStates.DrawModePlaybackRange", QvSlide::m_ePlaybackRange);
  Set_fParameter(L"UIStates.DrawModePlaybackTMin", QvSlide::m_fPlaybackTMin);
  Set_fParameter(L"UIStates.DrawModePlaybackTMax", QvSlide::m_fPlaybackTMax);
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  Set_fParameter(L"UIStates.OrganizeViewZoom01", *spView->Get_pfZoom(0));
  Set_fParameter(L"UIStates.OrganizeViewZoom02", *spView->Get_pfZoom(1));
  const QvSliderData* pSlider = spView->Get_pSliderData(spView->Get_eGenericDrawMode());
  Set_fParameter(L"UIStates.OrganizeViewSliderX", pSlider->Get_fSliderPos_t(0));
  Set_fParameter(L"UIStates.OrganizeViewSliderY", pSlider->Get_fSliderPos_t(1));
  Set_iParameter(L"UIStates.FocusDashboardFocus", QvControllerDashboard::Get_spControllerDashboard()->Get_eActiveControl());
  Set_iParameter(L"UIStates.FocusPrefSelTab", m_ziActiveTab);
  Set_bParameter(L"OpenGL.ShowGLStats", QvGeoUtils::m_bShowGLStatistics);
  // The geometry controls the user left are kept in their declared setting, not only while the
  // panel is open.
  if (bDrawModes) Set_iParameter(L"General.GeoControls", QvLibrary::m_eGeoControls);
}

// ---- Applying UI states ----

namespace {
const wchar_t* const s_awszGeoDrawModes[] = {L"geo_drawmode,objects", L"geo_drawmode,wireframe", L"geo_drawmode,bbox"};
}  // namespace

void QvControllerPreferences::Apply_UIStates() {
  QvSection::Set_bGlobalTabFlipped(Get_bParameter(L"UIStates.DrawModePanelTabFlipped"));
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_eInstrument(static_cast<qvInstrument>(Get_iParameter(L"UIStates.DrawModeInstrument")), true);
  QvControllerSwitchbar::Set_bOpen(Get_bParameter(L"UIStates.SwitchActionOpen"), false);
  std::vector<int> viModels;
  QvGenericUtils::Get_IntVector(Get_wszParameter(L"UIStates.DrawModeGeoInstruments").c_str(), viModels);
  // A model number no instrument has (a hand-edited file) leaves that instrument's model alone.
  for (std::size_t zi = 0; zi < std::min<std::size_t>(viModels.size(), QV_CONTROLLER_INSTRUMENTS); ++zi)
    if (viModels[zi] >= 0 && static_cast<unsigned>(viModels[zi]) < QV_NUM_GEO_INSTRUMENTS)
      spInstrument->Set_eGeoInstrument(static_cast<qvInstrument>(zi), static_cast<qvGeoInstrument>(viModels[zi]));
  QvFloatingBoxStatics::m_eTheme = static_cast<qvTheme>(Get_iParameter(L"UIStates.DrawModeTheme"));
  QvSlide::m_ePlaybackRange = Get_iParameter(L"UIStates.DrawModePlaybackRange");
  QvSlide::m_fPlaybackTMin = Get_fParameter(L"UIStates.DrawModePlaybackTMin");
  QvSlide::m_fPlaybackTMax = Get_fParameter(L"UIStates.DrawModePlaybackTMax");
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  *spView->Get_pfZoom(0) = Get_fParameter(L"UIStates.OrganizeViewZoom01");
  *spView->Get_pfZoom(1) = Get_fParameter(L"UIStates.OrganizeViewZoom02");
  QvSliderData* pSlider = spView->Get_pSliderData(spView->Get_eGenericDrawMode());
  pSlider->Set_fSliderPos_t(0, Get_fParameter(L"UIStates.OrganizeViewSliderX"));
  pSlider->Set_fSliderPos_t(1, Get_fParameter(L"UIStates.OrganizeViewSliderY"));
  QvControllerDashboard::Get_spControllerDashboard()->Set_eActiveControl(
      static_cast<qvDashboardControl>(Get_iParameter(L"UIStates.FocusDashboardFocus")));
  m_ziActiveTab = Get_iParameter(L"UIStates.FocusPrefSelTab");
  Size_Panel();
  // The draw modes belong to a project: before the session's first one is made they wait for it.
  m_bDrawModesPending = true;
  if (QvLibrary::Get_spTargetProject()) Apply_PendingDrawModes();
  QvGeoUtils::m_bShowGLStatistics = Get_bParameter(L"OpenGL.ShowGLStats");
  // The boxes show the states again once they exist: before the session's first project there are
  // none to refresh, and the session refreshes them all when it has made it.
  if (QvLibrary::Get_spTargetProject()) {
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_SWITCH_SPACE, 0);
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  }
}

void QvControllerPreferences::Apply_PendingDrawModes() {
  if (!m_bDrawModesPending) return;
  m_bDrawModesPending = false;
  // The commands' results go to the log: no menu or key issued them, so nothing else shows them.
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const auto Issue = [&spManager](const wchar_t* wszParams) {
    spManager->Execute(L"drawmode", wszParams);
    QvSystemLog::Info(spManager->Get_wszFeedback());
  };
  const int eDrawMode = Get_iParameter(L"UIStates.DrawModeGeoDrawMode");
  Issue(eDrawMode >= 0 && eDrawMode < 3 ? s_awszGeoDrawModes[eDrawMode] : L"geo_drawmode,nodes");
  // The geometry controls come back from their declared setting, collected at the last quit; the
  // viewing controls a session starts with need no command (each one redraws every box).
  if (Get_iParameter(L"General.GeoControls") != QvLibrary::m_eGeoControls)
    Issue(Get_iParameter(L"General.GeoControls") == 0 ? L"geo_controls,viewing" : L"geo_controls,modeling");
}

// ---- Device lists ----

namespace {
// A device's name as the panel lists it: without the platform maker's prefix and the white space
// around it.
std::wstring Get_wszDeviceName(std::wstring wszName) {
  static const std::wstring s_wszPrefix = L"Apple Inc.: ";
  if (wszName.find(s_wszPrefix) != std::wstring::npos) wszName.erase(0, s_wszPrefix.size());
  const std::size_t ziFirst = wszName.find_first_not_of(L" \t\r\n");
  if (ziFirst == std::wstring::npos) return {};
  return wszName.substr(ziFirst, wszName.find_last_not_of(L" \t\r\n") - ziFirst + 1);
}
}  // namespace

void QvControllerPreferences::Fill_Entries(const std::wstring& wszKey, const std::vector<std::wstring>& vwszEntries) {
  if (const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey))
    spParameter->m_vwszPopupEntries = vwszEntries;
}

void QvControllerPreferences::Size_Panel() {
  // The animator runs one animation at a time: one started while the panel is hidden (a zoom) would
  // replace this one and leave the panel waiting for an end that never comes, rows unshown.
  if (!QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_PREFERENCES)) {
    m_bAnimating = false;
    m_fPanelCy = Get_fPanelCy();
    return;
  }
  m_bAnimating = true;
  QvAnimator::Get_spAnimator()->Animate(QV_FLOATINGBOX_PREFERENCES, &m_fPanelCy, Get_fPanelCy(), 5, &m_bAnimating,
                                        false, boost::shared_ptr<QvItem>());
}

void QvControllerPreferences::Collect_AudioDynamics() {
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  Set_wszParameter(L"Audio.Api", QvSoundIO::Audio_Get_wszCompiledApi(spSound->Audio_Get_ziActiveApi()));
  Set_bReadOnly(L"Audio.Api", true);
  std::vector<std::wstring> vwszDevices;
  for (unsigned zi = 0; zi < spSound->Audio_Get_nDevices(); ++zi)
    vwszDevices.push_back(Get_wszDeviceName(spSound->Audio_Get_wszDevice(zi)));
  const auto Collect_Device = [&](const wchar_t* wszSide, unsigned ziDevice, unsigned nChannels) {
    const std::wstring wszGroup = std::wstring(L"Audio.") + wszSide;
    Set_iParameter(wszGroup + L"Device", static_cast<int>(ziDevice));
    Fill_Entries(wszGroup + L"Device", vwszDevices);
    Set_iParameter(wszGroup + L"Chanels", static_cast<int>(nChannels));
    Set_bReadOnly(wszGroup + L"Chanels", true);
    Set_iParameter(wszGroup + L"SampleRate", static_cast<int>(spSound->Audio_Get_ziActiveSampleRate(ziDevice)));
    std::vector<std::wstring> vwszRates;
    for (unsigned zr = 0; zr < spSound->Audio_Get_nSampleRates(ziDevice); ++zr)
      vwszRates.push_back(spSound->Audio_Get_wszSampleRate(ziDevice, zr, true));
    Fill_Entries(wszGroup + L"SampleRate", vwszRates);
  };
  const unsigned ziInput = spSound->Audio_Get_ziActiveInput(), ziOutput = spSound->Audio_Get_ziActiveOutput();
  Collect_Device(L"Input", ziInput, spSound->Audio_Get_nInputChannels(ziInput));
  Collect_Device(L"Output", ziOutput, spSound->Audio_Get_nOutputChannels(ziOutput));
}

void QvControllerPreferences::Collect_MidiDynamics() {
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  // Listing the ports is looking at the set-up again: a keyboard plugged in since is connected
  // (when the input has none yet) before the lists are made.
  spSound->Midi_AutoConnect();
  for (const qvMidiIO eDirection : {QV_MIDIIO_INPUT, QV_MIDIIO_OUTPUT}) {
    const std::wstring wszKey = eDirection == QV_MIDIIO_INPUT ? L"MIDI.Input" : L"MIDI.Output";
    // The port the sound I/O is connected to, whoever chose it.
    if (const int ziConnected = spSound->Midi_Get_ziConnectedPort(eDirection); ziConnected >= 0)
      s_aziChosenPort[eDirection] = ziConnected;
    Set_iParameter(wszKey, s_aziChosenPort[eDirection]);
    std::vector<std::wstring> vwszPorts;
    for (unsigned zp = 0; zp < spSound->Midi_Get_nPorts(eDirection); ++zp) {
      std::wstring wszName = L"Error";
      spSound->Midi_Get_wszPortName(eDirection, zp, wszName);
      vwszPorts.push_back(wszName);
    }
    Fill_Entries(wszKey, vwszPorts);
  }
  // Each channel lists the live synthesizer's instruments and shows the one it plays; without a
  // synthesizer there is nothing to choose, and the list says so.
  std::vector<std::wstring> vwszInstruments;
  QvSynthContext::OSSynth_Get_wszAllInstrumentNames(&vwszInstruments);
  for (int c = 0; c < 16; ++c) {
    const std::wstring wszKey = L"MIDI.Channel" + std::to_wstring(c);
    s_aziShownInstrument[static_cast<std::size_t>(c)] = vwszInstruments.empty() ? -1 : QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(c);
    Set_iParameter(wszKey, std::max(0, s_aziShownInstrument[static_cast<std::size_t>(c)]));
    Fill_Entries(wszKey, vwszInstruments.empty() ? std::vector<std::wstring>{L"Undefined"} : vwszInstruments);
  }
  // The reverb and the cut-off as the synthesizer has them, the cut-off as the fraction of its range
  // the setting stores; without a synthesizer the stored values stay, to be applied at the next
  // start.
  if (QvSynthContext::OSSynth_Get_bLive()) {
    Set_fParameter(L"MIDI.SynthReverb", QvSynthContext::OSSynth_Get_fReverb());
    if (const boost::shared_ptr<QvParameter> spCutoff = Get_spParameter(L"MIDI.SynthFilterCutoff")) {
      spCutoff->m_fMin = QvSynthContext::OSSynth_Get_fFilterCutoffMin();
      spCutoff->m_fMax = QvSynthContext::OSSynth_Get_fFilterCutoffMax();
    }
    Set_fParameter(L"MIDI.SynthFilterCutoff", QvSynthContext::OSSynth_Get_fFilterCutoffFraction());
  }
}

void QvControllerPreferences::Collect_OpenGLDynamics() {
  for (int i = 0; i < QV_GLSTAT_COUNT; ++i) {
    const std::wstring wszKey = std::wstring(L"OpenGL.") + QvGLEW::Get_wszGLStatName(static_cast<qvGLStat>(i));
    Set_wszParameter(wszKey, QvGLEW::Get_wszGLStat(static_cast<qvGLStat>(i)));
    Set_bReadOnly(wszKey, true);
  }
}

void QvControllerPreferences::Collect_Dynamics() {
  // Opened, the panel shows its rows at once, whatever animation its last showing was left in.
  m_bAnimating = false;
  m_fPanelCy = Get_fPanelCy();
  Set_iParameter(L"General.GeoControls", QvLibrary::m_eGeoControls);
  Collect_AudioDynamics();
  Collect_MidiDynamics();
  Collect_OpenGLDynamics();
}

void QvControllerPreferences::Apply_Dynamics() {
  QvLibrary::m_eGeoControls = Get_iParameter(L"General.GeoControls");
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  for (const qvMidiIO eDirection : {QV_MIDIIO_INPUT, QV_MIDIIO_OUTPUT}) {
    const std::wstring wszKey = eDirection == QV_MIDIIO_INPUT ? L"MIDI.Input" : L"MIDI.Output";
    // Only a port other than the one the panel showed is opened: at the session's start the stored
    // first port (index 0, what every store holds until a port is picked) leaves the port the
    // sound I/O found by itself.
    const int ziPort = Get_iParameter(wszKey);
    if (ziPort >= 0 && static_cast<unsigned>(ziPort) < spSound->Midi_Get_nPorts(eDirection)) {
      if (ziPort != s_aziChosenPort[eDirection] && spSound->Midi_OpenPort(eDirection, static_cast<unsigned>(ziPort)))
        s_aziChosenPort[eDirection] = ziPort;
    }
    // A port the machine does not have (a store from another machine) keeps the one chosen.
    Set_iParameter(wszKey, s_aziChosenPort[eDirection]);
  }
  // A channel given another instrument in the panel plays it from now on; an index past the
  // synthesizer's instruments changes nothing.
  const int nInstruments = QvSynthContext::OSSynth_Get_nInstruments();
  for (int c = 0; c < 16; ++c) {
    const int ziShown = s_aziShownInstrument[static_cast<std::size_t>(c)];
    const int ziInstrument = Get_iParameter(L"MIDI.Channel" + std::to_wstring(c));
    if (ziShown < 0 || ziInstrument == ziShown || ziInstrument < 0 || ziInstrument >= nInstruments) continue;
    QvSynthContext::OSSynth_Set_ziInstrumentOnChannel(ziInstrument, c);
    s_aziShownInstrument[static_cast<std::size_t>(c)] = ziInstrument;
  }
  Apply_SynthControls();
}

void QvControllerPreferences::Apply_SynthControls() {
  // A setting that does not hold a number (a hand-edited store) reads as NaN and is refused, as a
  // reverb outside 0 to 1 is: the synthesizer keeps its own, and the panel shows it again.
  const auto Number = [this](const wchar_t* wszKey) {
    const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
    return spParameter && spParameter->m_eParamValue == QV_PARAMVALUE_FLOAT ? spParameter->m_fValue
                                                                              : std::numeric_limits<float>::quiet_NaN();
  };
  const float fReverb = Number(L"MIDI.SynthReverb"), fCutoff = Number(L"MIDI.SynthFilterCutoff");
  // Without a synthesizer the values stay as set: the next start applies them.
  if (!QvSynthContext::OSSynth_Get_bLive()) return;
  QvSynthContext::OSSynth_Apply_ReverbAndCutoff(fReverb, fCutoff);
  Set_fParameter(L"MIDI.SynthReverb", QvSynthContext::OSSynth_Get_fReverb());
  Set_fParameter(L"MIDI.SynthFilterCutoff", QvSynthContext::OSSynth_Get_fFilterCutoffFraction());
  char szLine[96];
  std::snprintf(szLine, sizeof szLine, "synthesizer settings: reverb %.2f, cut-off %.0f Hz",
                static_cast<double>(QvSynthContext::OSSynth_Get_fReverb()),
                static_cast<double>(QvSynthContext::OSSynth_Get_fFilterCutoff()));
  QvSystemLog::Info(QvUtf8::Decode(szLine));
}
