// The synth family: the live context read from the editable item or the stored values, and the
// controls forwarded to the view's synthesizer.
//
// Sections:
// ---- Tempo and meter ----
// ---- Key and mode ----
// ---- Chord progression ----
// ---- Instruments ----
// ---- Controls ----
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"

#include <algorithm>
#include <cmath>

#include "basics/QvUtf8.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_SYNTH.h"

// The tempo the synthesizer starts with.
unsigned QvSynthContext::s_nActiveBpm = 110;
// This pair is the meter reported whenever the editable item isn't a slide.
unsigned QvSynthContext::s_nMeterNumerator = 4;
unsigned QvSynthContext::s_nMeterDenominator = 4;
// Its setter keeps this between 4 and 64.
int QvSynthContext::s_nActiveQuantizeSteps = 16;
// The first tonic of the circle of fifths (Circle_ziIndex_to_eTonic(0)), a constant before main.
qvTonic QvSynthContext::s_eActiveKey = QV_TONIC_C;
// Key and mode here are what the getters fall back on when there is no target section.
qvMode QvSynthContext::s_eActiveMode = QV_MODE_LYDIAN;
// This is also a copy of the last progression read from a section, since the getter overwrites it.
qvChordProgression QvSynthContext::s_eActiveChordProgression = QV_CHORDPROGRESSION_MAJOR_MINOR_1;
// Zero-based position in the active progression.
int QvSynthContext::s_ziProgressionEntry = 0;

namespace {

// May be empty when no synthesizer exists, so every user in this file tests it before a call.
boost::shared_ptr<AudioSystem> Synth() { return AudioSystem::Get_spAudioSystem(); }

boost::shared_ptr<QvItem> EditableItem() {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  // Without a library the result is empty. A dynamic cast of an empty pointer is empty as well, so
  // callers can cast it untested.
  return spLibrary ? spLibrary->Get_spTargetEditableItem() : boost::shared_ptr<QvItem>();
}

// The slide whose tempo is the context's: the one open for editing, else the target slide (while
// the 3D Frame is worked on, its scene is the editable item: the slide still plays at its own
// tempo, which the Instrument box shows and sets).
boost::shared_ptr<QvSlide> TempoSlide() {
  const boost::shared_ptr<QvItem> spEditable = EditableItem();
  // A QvMidi has a tempo of its own, so while one is edited no slide supplies the tempo, not even
  // the target slide.
  if (boost::dynamic_pointer_cast<QvMidi>(spEditable)) return {};
  if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spEditable)) return spSlide;
  return QvLibrary::Get_spTargetSlide();
}

// The entries of the active progression.
int ProgressionLength() {
  // The buffer must hold kMaxSteps entries because the call fills it; only the returned count is
  // used here.
  qvDegree aeDegrees[QvProgression::kMaxSteps];
  return static_cast<int>(QvProgression::Get_ziChordProgression(QvSynthContext::OSSynth_Get_eActiveChordProgression(),
                                                                aeDegrees, nullptr, nullptr));
}

}  // namespace

// Puts back the same values the statics start with. It changes neither the document nor the
// synthesizer, so a target section still overrides key, mode and progression afterwards.
void QvSynthContext::Reset() {
  s_nActiveBpm = 110;
  s_nMeterNumerator = 4;
  s_nMeterDenominator = 4;
  s_nActiveQuantizeSteps = 16;
  s_eActiveKey = QvMusicUtils::Circle_ziIndex_to_eTonic(0);
  s_eActiveMode = QV_MODE_LYDIAN;
  s_eActiveChordProgression = QV_CHORDPROGRESSION_MAJOR_MINOR_1;
  s_ziProgressionEntry = 0;
}

// ---- Tempo and meter ----

int QvSynthContext::OSSynth_Get_nActiveBpm_CONTEXT() {
  // The tempo comes from the edited QvMidi, else from the slide TempoSlide picks, else from the
  // stored value.
  const boost::shared_ptr<QvItem> spEditable = EditableItem();
  if (const boost::shared_ptr<QvMidi> spMidi = boost::dynamic_pointer_cast<QvMidi>(spEditable))
    return static_cast<int>(spMidi->Get_nBpm());
  if (const boost::shared_ptr<QvSlide> spSlide = TempoSlide()) return static_cast<int>(spSlide->Get_nBpm());
  return static_cast<int>(s_nActiveBpm);
}

void QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(unsigned nBpm) {
  s_nActiveBpm = nBpm;
  const boost::shared_ptr<QvSlide> spSlide = TempoSlide();
  // The slide is touched only when its tempo differs, so setting the same value again doesn't mark
  // it as modified.
  if (spSlide && spSlide->Get_nBpm() != nBpm) {
    spSlide->Set_nBpm(nBpm);
    spSlide->Set_bModified(true);
  }
}

void QvSynthContext::OSSynth_Get_nActiveMeter(int* pnNumerator, int* pnDenominator) {
  int nNumerator = static_cast<int>(s_nMeterNumerator), nDenominator = static_cast<int>(s_nMeterDenominator);
  // Only an open slide counts here; unlike the tempo, the meter doesn't fall back on the target
  // slide. Index 0 is the numerator and 1 the denominator, both read from static members of
  // QvSlide.
  if (boost::dynamic_pointer_cast<QvSlide>(EditableItem())) {
    nNumerator = static_cast<int>(QvSlide::Get_nMeter(0));
    nDenominator = static_cast<int>(QvSlide::Get_nMeter(1));
  }
  // Either pointer may be null when the caller wants only one of the numbers.
  if (pnNumerator) *pnNumerator = nNumerator;
  if (pnDenominator) *pnDenominator = nDenominator;
}

void QvSynthContext::OSSynth_Set_nActiveMeter(unsigned nNumerator, unsigned nDenominator) {
  s_nMeterNumerator = nNumerator;
  s_nMeterDenominator = nDenominator;
}

// ---- Key and mode ----

qvTonic QvSynthContext::OSSynth_Get_eActiveKey() {
  // The target section's own key wins over the stored one, which is left unchanged.
  if (const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection()) return spSection->Get_eKey();
  return s_eActiveKey;
}

qvMode QvSynthContext::OSSynth_Get_eActiveMode() {
  if (const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection()) return spSection->Get_eMode();
  return s_eActiveMode;
}

void QvSynthContext::OSSynth_Set_eActiveKeyMode(qvTonic eTonic, qvMode eMode, const boost::shared_ptr<QvItem>& spItem) {
  // Only a pair of zeros is ignored; if just one of the two is zero, both values are taken.
  if (eTonic == 0 && eMode == 0) return;
  s_eActiveKey = eTonic;
  s_eActiveMode = eMode;
  const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection();
  // The stored values are already set at this point. The section is left alone when it is itself
  // the item passed in, so a section reporting its own key isn't written back to.
  if (!spSection || boost::static_pointer_cast<QvItem>(spSection) == spItem) return;
  spSection->Set_eKey(eTonic, false);
  spSection->Set_eMode(eMode, false);
}

// ---- Chord progression ----

qvChordProgression QvSynthContext::OSSynth_Get_eActiveChordProgression() {
  // Reading also refreshes the stored progression, so the last one seen remains the answer once no
  // section or progression is targeted.
  if (const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection())
    if (const boost::shared_ptr<QvProgression> spProgression = spSection->Get_spProgression())
      s_eActiveChordProgression = spProgression->Get_eChordProgression();
  return s_eActiveChordProgression;
}

void QvSynthContext::OSSynth_Set_eActiveChordProgression(qvChordProgression eProgression) {
  s_eActiveChordProgression = eProgression;
  if (const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection())
    if (const boost::shared_ptr<QvProgression> spProgression = spSection->Get_spProgression()) {
      // The section's progression is changed before the floating boxes are told to update, so they
      // find the new one. Without a progression there is no update.
      spProgression->Set_eChordProgression(eProgression, true);
      QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_CONNECTOR_CACHE, 0);
    }
  // The old position might lie past the end of the new progression, so it goes back to the start.
  s_ziProgressionEntry = 0;
}

int QvSynthContext::OSSynth_Set_ziProgressionEntry(int ziEntry) {
  // Negative positions become 0 and those past the end the last entry: with 8 entries, 12 gives 7.
  s_ziProgressionEntry = ziEntry < 0 ? 0 : std::min(ziEntry, ProgressionLength() - 1);
  return s_ziProgressionEntry;
}

// Plus and minus wrap around: with 4 entries, plus at 3 goes to 0 and minus at 0 goes to 3. An
// unknown sign leaves the position as it is.
int QvSynthContext::OSSynth_StepProgressionEntry(qvStepSign eStepSign) {
  const int n = ProgressionLength();
  switch (eStepSign) {
    case QV_STEPSIGN_PLUS: s_ziProgressionEntry = s_ziProgressionEntry + 1 < n ? s_ziProgressionEntry + 1 : 0; break;
    case QV_STEPSIGN_MINUS: s_ziProgressionEntry = s_ziProgressionEntry > 0 ? s_ziProgressionEntry - 1 : n - 1; break;
    case QV_STEPSIGN_START: s_ziProgressionEntry = 0; break;
    case QV_STEPSIGN_END: s_ziProgressionEntry = n - 1; break;
    default: break;
  }
  return s_ziProgressionEntry;
}

int QvSynthContext::OSSynth_Set_nActiveQuantizeSteps(int nSteps) {
  // A value of 2 is stored as 4 and 100 as 64.
  s_nActiveQuantizeSteps = std::clamp(nSteps, 4, 64);
  return nSteps;
}

// ---- Instruments ----

int QvSynthContext::OSSynth_Get_nInstruments() {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  // A count of 0 without a synthesizer makes loops over the instruments end at once.
  return spSynth ? static_cast<int>(spSynth->instrumentCount()) : 0;
}

std::array<unsigned char, 3> QvSynthContext::OSSynth_Get_Instrument(int ziInstrument) {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  // Three zeros stand for no synthesizer or a negative position.
  if (!spSynth || ziInstrument < 0) return {0, 0, 0};
  return AudioSystem::instrumentIDToInstrument(spSynth->instrumentIDAtIndex(static_cast<unsigned>(ziInstrument)));
}

std::wstring QvSynthContext::OSSynth_Get_wszInstrumentName(int ziInstrument, bool bNumbered) {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  if (!spSynth) return L"Undefined";
  // A negative position looks up the name of id 0 instead of indexing the list.
  const std::uint32_t nId = ziInstrument < 0 ? 0 : spSynth->instrumentIDAtIndex(static_cast<unsigned>(ziInstrument));
  const std::wstring wszName = QvUtf8::Decode(spSynth->nameOfInstrument(nId));
  // The number shown counts from 1, so position 0 gets the prefix "1. ".
  return bNumbered ? std::to_wstring(ziInstrument + 1) + L". " + wszName : wszName;
}

void QvSynthContext::OSSynth_Get_wszAllInstrumentNames(std::vector<std::wstring>* pvwszNames) {
  if (!pvwszNames) return;
  // Names are added after those already in the vector, which isn't emptied first.
  for (int zi = 0, n = OSSynth_Get_nInstruments(); zi < n; ++zi)
    pvwszNames->push_back(OSSynth_Get_wszInstrumentName(zi, false));
}

void QvSynthContext::OSSynth_Set_ziInstrumentOnChannel(int ziInstrument, int nChannel) {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  // A position outside the synthesizer's list changes nothing.
  if (!spSynth || ziInstrument < 0 || ziInstrument >= static_cast<int>(spSynth->instrumentCount())) return;
  // The channel is limited to the 16 MIDI channels: -1 becomes 0 and 16 becomes 15.
  spSynth->setInstrumentForChannel(spSynth->instrumentIDAtIndex(static_cast<unsigned>(ziInstrument)),
                                   static_cast<unsigned>(std::clamp(nChannel, 0, 15)));
}

int QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(int nChannel) {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  if (!spSynth) return 0;
  const std::uint32_t nId = spSynth->currentInstrumentOnChannel(static_cast<unsigned>(std::clamp(nChannel, 0, 15)));
  // The synthesizer reports an id, so its list is searched for the position. An id that isn't
  // found gives 0, which a caller can't tell from the first instrument.
  for (unsigned zi = 0, n = spSynth->instrumentCount(); zi < n; ++zi)
    if (spSynth->instrumentIDAtIndex(zi) == nId) return static_cast<int>(zi);
  return 0;
}

bool QvSynthContext::OSSynth_Set_ziInstrumentOnActiveChannel(int ziInstrument) {
  // The limit here is the QV_GMSOUND_COUNT range; OSSynth_Set_ziInstrumentOnChannel then tests the
  // position against the synthesizer's own list. A position valid only here still sends the
  // program change and returns true.
  if (ziInstrument < 0 || ziInstrument >= QV_GMSOUND_COUNT) return false;
  const boost::shared_ptr<QvSoundIO> spSoundIO = QvSoundIO::Get_spSoundIO();
  // The program change reaches the MIDI outputs and the synthesizer; the synthesizer then takes
  // the whole instrument of its list (its bank too).
  spSoundIO->Midi_ProgramChange(ziInstrument, true);
  OSSynth_Set_ziInstrumentOnChannel(ziInstrument, spSoundIO->m_ziActiveChannel);
  return true;
}

int QvSynthContext::OSSynth_Get_ziInstrumentOnActiveChannel() {
  return OSSynth_Get_ziInstrumentOnChannel(QvSoundIO::Get_spSoundIO()->m_ziActiveChannel);
}

// ---- Controls ----

void QvSynthContext::OSSynth_Set_fGain(float fGain) {
  // Without a synthesizer the setters in this section do nothing and don't keep the value for
  // later.
  if (const boost::shared_ptr<AudioSystem> spSynth = Synth()) spSynth->setGain(fGain);
}

float QvSynthContext::OSSynth_Get_fGain() {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  return spSynth ? spSynth->getGain() : 0.0f;
}

void QvSynthContext::OSSynth_Set_fFilterCutoff(float fCutoff) {
  if (const boost::shared_ptr<AudioSystem> spSynth = Synth()) spSynth->setFilterCutoff(fCutoff);
}

float QvSynthContext::OSSynth_Get_fFilterCutoff() {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  return spSynth ? spSynth->getFilterCutoff() : 0.0f;
}

float QvSynthContext::OSSynth_Get_fFilterCutoffMin() {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  // Without a synthesizer both ends of the range are 0, so a caller scaling by it must expect an
  // empty range.
  return spSynth ? spSynth->getFilterCutoffMin() : 0.0f;
}

float QvSynthContext::OSSynth_Get_fFilterCutoffMax() {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  return spSynth ? spSynth->getFilterCutoffMax() : 0.0f;
}

void QvSynthContext::OSSynth_Set_fReverb(float fReverb) {
  if (const boost::shared_ptr<AudioSystem> spSynth = Synth()) spSynth->setReverb(fReverb);
}

// The reverb is read through a static call, but the instance is still tested so that the answer is
// 0 without a synthesizer, as with the other getters.
float QvSynthContext::OSSynth_Get_fReverb() { return Synth() ? AudioSystem::getReverb() : 0.0f; }

bool QvSynthContext::OSSynth_Get_bLive() { return static_cast<bool>(Synth()); }

void QvSynthContext::OSSynth_ApplyStoredSettings() {
  // Leaves before the preferences are read, as there is nothing to apply them to.
  if (!Synth()) return;
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  OSSynth_Apply_ReverbAndCutoff(spPreferences->Get_fParameter(L"MIDI.SynthReverb"),
                                spPreferences->Get_fParameter(L"MIDI.SynthFilterCutoff"));
}

// Returns true when at least one of the two values was sent; each is judged on its own, so a bad
// reverb doesn't hold back the cutoff.
bool QvSynthContext::OSSynth_Apply_ReverbAndCutoff(float fReverb, float fCutoffFraction) {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  if (!spSynth) return false;
  bool bSent = false;
  // A reverb outside 0 to 1 is dropped, not limited, and the present one stays.
  if (std::isfinite(fReverb) && fReverb >= 0.0f && fReverb <= 1.0f) {
    spSynth->setReverb(fReverb);
    bSent = true;
  }
  // The test for a finite value must come before the clamp, since clamping NaN gives NaN back.
  if (std::isfinite(fCutoffFraction)) {
    const float fFraction = std::clamp(fCutoffFraction, 0.0f, 1.0f);
    const float fMin = spSynth->getFilterCutoffMin(), fMax = spSynth->getFilterCutoffMax();
    // The fraction is spread over the synthesizer's own range: from 100 to 1100, a fraction of
    // 0.25 gives 350.
    spSynth->setFilterCutoff(fMin + fFraction * (fMax - fMin));
    bSent = true;
  }
  return bSent;
}

float QvSynthContext::OSSynth_Get_fFilterCutoffFraction() {
  const boost::shared_ptr<AudioSystem> spSynth = Synth();
  if (!spSynth) return 0.0f;
  const float fMin = spSynth->getFilterCutoffMin(), fMax = spSynth->getFilterCutoffMax();
  // The reverse of the step in OSSynth_Apply_ReverbAndCutoff: 350 in a range of 100 to 1100 gives
  // 0.25. An empty range gives 0 and avoids a division by zero.
  return fMax > fMin ? std::clamp((spSynth->getFilterCutoff() - fMin) / (fMax - fMin), 0.0f, 1.0f) : 0.0f;
}

bool QvSynthContext::OSSynth_SendMidiDataToChannel(qvMidiCommand eCommand, int nNote, int nChannel) {
  // Any command other than note-on is played as note-off. The velocity is the live one from
  // QvSoundIO, as the caller passes none.
  if (const boost::shared_ptr<AudioSystem> spSynth = Synth())
    spSynth->playNote(nNote, eCommand == QV_MIDICOMMAND_NOTE_ON, QvSoundIO::Get_nLiveVelocity(),
                      static_cast<unsigned>(std::clamp(nChannel, 0, 15)));
  // True is returned even when there is no synthesizer, so it doesn't show that a note sounded.
  return true;
}
