// The synth command's verbs.
#include "generic/commands/GGENERIC_COMMAND_SYNTH.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_IO.h"

namespace {

void Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

// A number the whole field spells, else false (a field such as "12abc" or "" sets nothing).
bool ReadInt(const std::wstring& wszField, int* pn) {
  // Nothing is written to the result unless the whole field passes, so the caller's value stays as
  // it was on false.
  if (wszField.empty()) return false;
  std::size_t ziEnd = 0;
  try {
    // stol throws when there are no digits or the number does not fit a long; both exceptions
    // derive from std::exception and end in the catch below.
    const long n = std::stol(wszField, &ziEnd, 10);
    // ziEnd counts the characters read: "12abc" stops at 2 of 5 and is refused. The limit of a
    // million either way also makes the cast to int lossless.
    if (ziEnd != wszField.size() || n < -1000000 || n > 1000000) return false;
    *pn = static_cast<int>(n);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Takes any integer, since it is clamped first; a tempo out of range is therefore adjusted and not
// refused.
int Execute_Bpm(int nBpm) {
  const unsigned nClamped = static_cast<unsigned>(QvClampedBpm(nBpm));
  // While the slide panel is open as a popup the tempo goes to the panel alone: this path returns
  // before the slide or the live context is touched.
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    QvControllerSPanel::Get_spControllerSPanel()->Set_nBpm(nClamped);
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
    return QV_CMDRESULT_OK;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The comparison keeps a repeated tempo from marking the slide modified.
  if (spSlide && spSlide->Get_nBpm() != nClamped) {
    spSlide->Set_nBpm(nClamped);
    spSlide->Set_bModified(true);
  }
  // Runs also without a slide or with an unchanged tempo, so the live context ends up at the
  // clamped value either way.
  QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(nClamped);
  return QV_CMDRESULT_OK;
}

// The live key and mode, which the target section takes: its slide is then modified.
void Execute_KeyMode(qvTonic eTonic, qvMode eMode) {
  // The section's values are read before and after the context call, because that call reaches the
  // section itself and the comparison is what tells whether the slide must be marked modified.
  // Without a section nothing is marked.
  const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection();
  const qvTonic eKeyBefore = spSection ? spSection->Get_eKey() : eTonic;
  const qvMode eModeBefore = spSection ? spSection->Get_eMode() : eMode;
  QvSynthContext::OSSynth_Set_eActiveKeyMode(eTonic, eMode, {});
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spSlide && spSection && (spSection->Get_eKey() != eKeyBefore || spSection->Get_eMode() != eModeBefore))
    spSlide->Set_bModified(true);
}

// Sets the control only when another one is active, so repeating a verb does not set it again.
void Activate(qvDashboardControl eControl) {
  const boost::shared_ptr<QvControllerDashboard> spDashboard = QvControllerDashboard::Get_spControllerDashboard();
  if (spDashboard->Get_eActiveControl() != eControl) spDashboard->Set_eActiveControl(eControl);
}

void PlayNote(qvMidiCommand eCommand, int nNote) {
  QvControllerInstrument::Get_spControllerInstrument()->Set_nMidiCommand(eCommand, boost::shared_ptr<QvItem>(), nNote,
                                                                         0, 0, false, true, true);
}

}  // namespace

// ---- The step a verb leaves on the slide ----

QvStlCommandSynthStep::QvStlCommandSynthStep(const boost::shared_ptr<QvSlide>& spSlide, const wchar_t* wszParams)
    : QvUndoableCommand(L"playsetting", wszParams), m_spSlide(spSlide) {
  // Without a slide both records stay empty, and Finish and Put return false.
  if (!m_spSlide) return;
  // The getters and setters below hold this raw pointer. It stays valid because m_spSlide keeps
  // the slide alive for as long as the step exists.
  QvSlide* pSlide = m_spSlide.get();
  m_record.Add<unsigned>([pSlide] { return pSlide->Get_nBpm(); }, [pSlide](const unsigned& n) { pSlide->Set_nBpm(n); });
  m_record.Add<unsigned>([pSlide] { return pSlide->m_nCountOffBars; }, [pSlide](const unsigned& n) { pSlide->m_nCountOffBars = n; });
  // The kind only: what the preset set is given back item by item.
  m_record.Add<qvMusicPreset>([pSlide] { return pSlide->Get_eMusicPreset(); },
                              [pSlide](const qvMusicPreset& e) { pSlide->Set_eMusicPreset(e, false); });
  std::wstring wszVerb, wszArgument;
  // Only a preset verb gets a watch. For the other verbs the function stays empty, and Execute
  // passes it on that way.
  if (Get_Params2wsz(wszParams, &wszVerb, &wszArgument) && wszVerb == L"preset")
    m_fnPresetWatch = m_record.Add_PresetSettings_Watched(m_spSlide);
  // The setters hold this section itself, so an undo writes to the section that was the target
  // when the verb ran, even if another is the target by then.
  if (const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection()) {
    // The section derives its chords from its key and mode, so setting them back gives its
    // changes back as well.
    m_record.Add<qvTonic>([spSection] { return spSection->Get_eKey(); }, [spSection](const qvTonic& e) { spSection->Set_eKey(e, false); });
    m_record.Add<qvMode>([spSection] { return spSection->Get_eMode(); }, [spSection](const qvMode& e) { spSection->Set_eMode(e, false); });
  }
  m_layout.Add_Layout(m_spSlide);
}

// Call it once, after the verb has run. The order matters: the values are taken and compared
// first, then the slide is laid out, and only then is the layout taken. Setting a tempo of 120 on
// a slide already at 120 changes no value, so this returns false and the caller drops the step.
bool QvStlCommandSynthStep::Finish() {
  if (!m_spSlide) return false;
  m_record.Take_After();
  if (!m_record.Get_bChanged()) return false;
  // The slide is saved at the length the verb gave it (a tempo's seconds), not at the one before
  // until some later edit lays it out.
  QvEditFrame::LayOutSlide(m_spSlide);
  m_layout.Take_After();
  return true;
}

int QvStlCommandSynthStep::Execute(const wchar_t*) { return QV_CMDRESULT_OK; }

// Serves undo and redo alike. The values go first, since the layout depends on the tempo; the
// slide is then laid out from them, and the stored layout goes in last so that it overrides the
// computed one.
bool QvStlCommandSynthStep::Put(QvValueRecord::qvSide eSide) {
  if (!m_spSlide) return false;
  m_record.Put(eSide);
  QvEditFrame::LayOutSlide(m_spSlide);
  m_layout.Put(eSide);
  // An undo also counts as a change to the slide, so it is marked modified on either side.
  m_spSlide->Set_bModified(true);
  m_spSlide->m_bNeedsUpdateMidiPreview = true;
  // The live tempo follows only when the step's slide is the target; putting back another slide's
  // tempo leaves the one being played alone.
  if (m_spSlide == QvLibrary::Get_spTargetSlide()) QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(m_spSlide->Get_nBpm());
  Refresh(QV_UIUPDATE_INSPECTOR);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
  return true;
}

bool QvStlCommandSynthStep::Undo() { return Put(QvValueRecord::kBefore); }

bool QvStlCommandSynthStep::Redo() { return Put(QvValueRecord::kAfter); }

// ---- The synth command ----

namespace {

// The verbs that edit the slide shown (its target section's key and mode included), a step each;
// the others set the live context only.
bool Get_bEditsSlide(const std::wstring& wszVerb) {
  return wszVerb == L"bpm" || wszVerb == L"countoff" || wszVerb == L"preset" || wszVerb == L"key" || wszVerb == L"mode";
}

}  // namespace

int QvStlCommandSynth::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  // Inside another step (a batch replay's, an undo's) that step holds the edit.
  if (!spSlide || !Get_bEditsSlide(wszVerb) || spManager->Get_bPartOfStep()) return Execute_Verb(wszVerb, wszArgument);
  // The step must be made before the verb runs, because its constructor takes the values an undo
  // gives back.
  const boost::shared_ptr<QvStlCommandSynthStep> spStep = boost::make_shared<QvStlCommandSynthStep>(spSlide, wszParams);
  const int eResult = Execute_Verb(wszVerb, wszArgument, spStep->Get_fnPresetWatch());
  // Only a verb that succeeded and changed something enters the history. The editing verbs refuse
  // a bad value before they set anything, so dropping the step on failure loses no change.
  if (eResult == QV_CMDRESULT_OK && spStep->Finish()) spManager->Push(spStep);
  return eResult;
}

// The argument is the same integer for each verb; the ranges are checked in the branches. A
// refusal returns at once and skips the refresh at the end.
int QvStlCommandSynth::Execute_Verb(const std::wstring& wszVerb, const std::wstring& wszArgument,
                                    const std::function<void(QvItem&, bool)>& fnPresetWatch) {
  static const std::set<std::wstring> s_setVerbs = {L"patch", L"channel", L"bpm",    L"countoff",
                                                    L"preset", L"meter",  L"key",    L"mode",
                                                    L"context", L"noteon", L"noteoff"};
  // An unknown verb succeeds before its argument is read: "abc,x" gives OK, while "bpm,x" gives
  // wrong parameters.
  if (s_setVerbs.count(wszVerb) == 0) return QV_CMDRESULT_OK;
  int n = 0;
  if (!ReadInt(wszArgument, &n)) return QV_CMDRESULT_WRONGPARAMS;

  if (wszVerb == L"patch") {
    if (!QvSynthContext::OSSynth_Set_ziInstrumentOnActiveChannel(n)) return QV_CMDRESULT_WRONGPARAMS;
  } else if (wszVerb == L"channel") {
    QvSoundIO::Get_spSoundIO()->Set_ziActiveChannel(n);
  } else if (wszVerb == L"bpm") {
    Execute_Bpm(n);
  } else if (wszVerb == L"countoff") {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    // Without a slide the verb succeeds and does nothing, even for a count that would be refused
    // with one.
    if (!spSlide) return QV_CMDRESULT_OK;
    // A count-off is a whole number of bars, at most the slide's longest.
    if (n < 0 || n > static_cast<int>(QvSlide::m_nMaxCountOffBars)) return QV_CMDRESULT_WRONGPARAMS;
    // An unchanged count leaves the slide unmarked, but the dashboard control below is activated
    // all the same.
    if (spSlide->m_nCountOffBars != static_cast<unsigned>(n)) {
      spSlide->m_nCountOffBars = static_cast<unsigned>(n);
      spSlide->Set_bModified(true);
    }
    Activate(QV_DASHBOARDCONTROL_COUNTOFF);
  } else if (wszVerb == L"preset") {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    if (!spSlide) return QV_CMDRESULT_OK;
    if (n < 0 || n >= QV_MUSICPRESET_COUNT) return QV_CMDRESULT_WRONGPARAMS;
    // True here, where the step's own setter passes false: this call applies the preset's
    // settings, and the watch records each item it sets. Inside another step the watch is empty.
    spSlide->Set_eMusicPreset(static_cast<qvMusicPreset>(n), true, fnPresetWatch);
    Activate(QV_DASHBOARDCONTROL_PRESET);
  } else if (wszVerb == L"meter") {
    if (n < 1) return QV_CMDRESULT_WRONGPARAMS;
    // The second number is fixed: "meter,3" passes 3 and 4.
    QvSynthContext::OSSynth_Set_nActiveMeter(static_cast<unsigned>(n), 4);
  } else if (wszVerb == L"key") {
    if (n < 0 || n >= QV_TONIC_COUNT) return QV_CMDRESULT_WRONGPARAMS;
    // The call takes key and mode together, so the half not named by the verb comes from the live
    // context, not from the section.
    Execute_KeyMode(static_cast<qvTonic>(n), QvSynthContext::OSSynth_Get_eActiveMode());
  } else if (wszVerb == L"mode") {
    if (n < 0 || n >= QV_MODE_COUNT) return QV_CMDRESULT_WRONGPARAMS;
    Execute_KeyMode(QvSynthContext::OSSynth_Get_eActiveKey(), static_cast<qvMode>(n));
  } else if (wszVerb == L"context") {
    if (n < 0) return QV_CMDRESULT_WRONGPARAMS;
    // Without a selected item nothing is set, but the verb still refreshes and succeeds.
    if (const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem())
      spItem->Set_ziSelContextEntry(static_cast<unsigned>(n));
  } else if (wszVerb == L"noteon") {
    // The note number is handed on as read, with no range check in this branch.
    PlayNote(QV_MIDICOMMAND_NOTE_ON, n);
  } else {
    // Only "noteoff" gets here, because the set above has turned away unknown verbs. A verb added
    // to the set without a branch of its own would end up sending a note off.
    PlayNote(QV_MIDICOMMAND_NOTE_OFF, n);
  }
  Refresh(QV_UIUPDATE_INSPECTOR);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
  QvOSDependent::Get_spOSDependent()->OSView_ResetPopMenu();
  return QV_CMDRESULT_OK;
}
