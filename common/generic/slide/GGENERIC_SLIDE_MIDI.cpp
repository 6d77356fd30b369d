// The slide's MIDI sequence: its song structure, notation, count-off and metronome turned into an
// eight-track sequencer song (one track per section track, 96 pulses a beat) that playback plays
// and export writes as a Standard MIDI File of format 1.
//
// Sections:
// ---- Timing, velocities and event words ----
// ---- Single events ----
// ---- Items ----
// ---- Metronome and count-off ----
// ---- The whole sequence ----
// ---- Writing the file ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_ARPEGGIATOR.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "sound/GSOUND_ITEMS.h"
#include "zuza/Error.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"

namespace {

constexpr int kTracks = QV_SECTIONTRACK_COUNT;
constexpr unsigned kNoteBuffer = 64;
constexpr int kPulsesPerBeat = 96;
constexpr int kDrumsChannel = 9;

// Sequencer clocks of a position in beats, truncated toward zero.
ZUZA::Clock Get_nClock(double fBeats) { return static_cast<ZUZA::Clock>(std::trunc(fBeats * kPulsesPerBeat)); }

// 0.1 and below (held in single precision) play at full strength.
unsigned Get_nVelocity(float fVelocity) {
  constexpr unsigned kHighest = QV_MIDI_VELOCITY_MAX;
  if (!(fVelocity > 0.1f)) return kHighest;
  return std::min(kHighest, static_cast<unsigned>(std::trunc(fVelocity * static_cast<float>(kHighest))));
}

// A controller value from 0..1, kept inside the seven bits a data byte has.
unsigned Get_nSevenBits(float fValue) {
  if (!(fValue > 0.0f)) return 0;
  constexpr unsigned kHighest = QV_MIDI_DATA_MAX;
  return std::min(kHighest, static_cast<unsigned>(std::trunc(fValue * static_cast<float>(kHighest))));
}

// A tie sounds its pitch once, from its first note to the end of its last note of that pitch: a
// note that continues a tie is not struck (false), and the first note's end is moved on.
bool Get_bStruckThroughTie(const boost::shared_ptr<QvItem>& spItem, double* pfEnd) {
  const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem);
  if (!spNote) return true;
  const boost::shared_ptr<QvNoteGroup> spTie = spNote->Get_spNoteGroup(QV_NOTEGROUP_TIE_SLUR_01);
  if (!spTie) return true;
  bool bBefore = true;
  for (unsigned zi = 0; zi < spTie->Get_nNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spOther = spTie->Get_spNoteRef(zi);
    if (spOther == spNote) {
      bBefore = false;
      continue;
    }
    if (!spOther || spOther->Get_eNote() != spNote->Get_eNote() || spOther->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
    if (bBefore) return false;
    *pfEnd = std::max(*pfEnd, spOther->Get_fBeat(QV_ITEMBEAT_TIME) + spOther->Get_fBeat(QV_ITEMBEAT_DURATION) -
                                  spOther->Get_fBeat(QV_ITEMBEAT_PAD_END));
  }
  return true;
}

// The octaves notation notes are raised by on each section track.
int Get_iNotationOffset(qvSectionTrack eTrack) {
  switch (eTrack) {
    case QV_SECTIONTRACK_VOX_MELODY:
    case QV_SECTIONTRACK_LEAD_MELODY:
      return 48;
    case QV_SECTIONTRACK_BASS_LINE:
      return 24;
    default:
      return 0;
  }
}

// The drum track's notes and mixer controllers sound on the General MIDI percussion channel.
int Get_iSoundingChannel(qvSectionTrack eTrack, int iChannel) {
  return eTrack == QV_SECTIONTRACK_DRUMS ? kDrumsChannel : iChannel;
}

// The tempo a file can carry: damaged slides say 0 or 1000.
int Get_iFileBpm(unsigned nBpm) { return static_cast<int>(QvClampedBpm(nBpm)); }

// Whether a generating item plays: present, not muted, not a key-independent item waiting for its
// degree.
bool Get_bItemPlays(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem || spItem->m_bMuted) return false;
  return !(spItem->Get_eChangeHandling() == QV_CHANGEHANDLING_KEY_INDEPENDENT &&
           spItem->Get_eCachedDegree() == QV_DEGREE_UNASSIGNED);
}

qvSectionTrack Get_eChordTrack(const boost::shared_ptr<QvItem>& spChord) {
  switch (spChord->Get_eChordInstrument()) {
    case QV_CHORDINSTRUMENT_KEYBOARD:
      return QV_SECTIONTRACK_KB_CHORDS;
    case QV_CHORDINSTRUMENT_GUITAR:
      return QV_SECTIONTRACK_GTR_CHORDS;
    default:
      return QV_SECTIONTRACK_BASS_CHORDS;
  }
}

// The rights line of a sequence, dated by the year it is made; none while the author is unnamed
// (blank, or the preference's own placeholder), as nobody's rights can be claimed.
std::wstring Get_wszRightsText(const std::wstring& wszAuthor) {
  if (wszAuthor.find_first_not_of(L" \t") == std::wstring::npos ||
      wszAuthor == QvControllerPreferences::s_wszAuthorNameDefault)
    return L"";
  const std::time_t t = std::time(nullptr);
  std::tm tmLocal{};
  localtime_r(&t, &tmLocal);
  return std::to_wstring(tmLocal.tm_year + 1900) + L" - " + wszAuthor + L". All rights reserved.";
}

// The four parallel buffers an item's notes are gathered in.
struct QvGenNotes {
  std::array<qvNote, kNoteBuffer> aeNotes{};
  std::array<float, kNoteBuffer> afStarts{};
  std::array<float, kNoteBuffer> afEnds{};
  std::array<float, kNoteBuffer> afVelocities{};
  unsigned n = 0;
};

}  // namespace

// ---- Timing, velocities and event words ------------------------------------------------------------

double QvSlide::Get_fBeatsCountoff(qvMidiUsage eMidiUsage) const {
  if (eMidiUsage != QV_MIDIUSAGE_PLAYBACK || !m_bCountOff) return 0.0;
  // Bars of the song's meter, so that the song's first bar after them is a whole bar too.
  return static_cast<double>(Get_nCountOffBars()) * Get_fBeatsPerBar(this);
}

unsigned QvSlide::Get_nCountOffBars() const { return std::min(m_nCountOffBars, m_nMaxCountOffBars); }

float QvSlide::Get_fPlaybackMin() {
  if (!m_bCountOff) return 0.0f;
  const double x = static_cast<double>(Get_nCountOffBars()) * Get_fBeatsPerBar(this);
  if (x == 0.0) return 0.0f;
  const double fTotal = m_fBeat[QV_ITEMBEAT_DURATION] + x;
  return fTotal > 0.0 ? static_cast<float>(x / fTotal) : 0.0f;
}

// ---- Single events ----------------------------------------------------------------------------------

bool QvSlide::GenMidiNote(qvMidiUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack, int iChannel,
                          int iNote, double fStart, double fEnd, float fVelocity, ZUZA::PhraseEdit* pEdit,
                          ZUZA::MidiEvent* pEvent) {
  // A note number outside the seven bits of a data byte would become a status byte in the file.
  if (!QvIsMidiNote(iNote)) return false;
  const int iSounding = Get_iSoundingChannel(eTrack, iChannel);
  const ZUZA::MidiCommand kOn(ZUZA::MidiCommand_NoteOn, iSounding, 0, static_cast<unsigned>(iNote),
                              Get_nVelocity(fVelocity));
  ZUZA::MidiCommand kOff = kOn;
  kOff.setStatus(ZUZA::MidiCommand_NoteOff);
  ZUZA::MidiEvent kEvent(kOn, Get_nClock(fStart), kOff, Get_nClock(fEnd));
  // An event holding the slide (its count-off) would keep it alive through the song it holds.
  if (spItem.get() != this) kEvent.item = spItem;
  if (pEdit) {
    pEdit->insert(kEvent);
    return true;
  }
  if (!pEvent) return false;
  *pEvent = kEvent;
  return true;
}

void QvSlide::GenProgramChange(qvMidiUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack, int iChannel,
                               unsigned nBank, unsigned nProgram, double fTime, ZUZA::PhraseEdit* pEdit) {
  if (!pEdit) return;
  ZUZA::MidiEvent kEvent(ZUZA::MidiCommand(ZUZA::MidiCommand_ProgramChange, iChannel, 0, nProgram & 0xFFu, nBank & 0xFFu),
                         Get_nClock(fTime));
  kEvent.item = spItem;
  pEdit->insert(kEvent);
}

void QvSlide::GenControlChange(qvMidiUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack, int iChannel,
                               unsigned nController, unsigned nValue, double fTime, ZUZA::PhraseEdit* pEdit) {
  if (!pEdit) return;
  ZUZA::MidiEvent kEvent(ZUZA::MidiCommand(ZUZA::MidiCommand_ControlChange, Get_iSoundingChannel(eTrack, iChannel), 0,
                                           nController & 0xFFu, nValue & 0xFFu),
                         Get_nClock(fTime));
  kEvent.item = spItem;
  pEdit->insert(kEvent);
}

// ---- Items ------------------------------------------------------------------------------------------

namespace {

// The count-off's bars of metronome clicks, one after the other.
void Gen_CountOffNotes(QvSlide& slide, const boost::shared_ptr<QvItem>& spItem, QvGenNotes& notes) {
  for (unsigned ziBar = 0; ziBar < slide.Get_nCountOffBars(); ++ziBar) {
    QvGenNotes bar;
    bar.n = slide.GetGenMetronomeNotes(spItem, ziBar, bar.aeNotes.data(), bar.afStarts.data(), bar.afEnds.data(),
                                       bar.afVelocities.data());
    for (unsigned zi = 0; zi < bar.n && notes.n < kNoteBuffer; ++zi, ++notes.n) {
      notes.aeNotes[notes.n] = bar.aeNotes[zi];
      notes.afStarts[notes.n] = bar.afStarts[zi];
      notes.afEnds[notes.n] = bar.afEnds[zi];
      notes.afVelocities[notes.n] = bar.afVelocities[zi];
    }
  }
}

// A notation note as it sounds; false for a note a tie from before strikes through.
bool Gen_SoundedNote(const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack, QvGenNotes& notes) {
  // A rest keeps its time and sounds nothing, whatever pitch its entry carries.
  const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem);
  if (spNote && spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) return false;
  const double fTime = spItem->Get_fBeat(QV_ITEMBEAT_TIME);
  double fEnd = fTime + spItem->Get_fBeat(QV_ITEMBEAT_DURATION) - spItem->Get_fBeat(QV_ITEMBEAT_PAD_END);
  if (!Get_bStruckThroughTie(spItem, &fEnd)) return false;
  // A tablature is written an octave (its cloned transposition) above its sound.
  const boost::shared_ptr<QvStaff> spStaff = spItem->Get_spParentStaff();
  const int iWritten = spStaff ? spStaff->m_iClonedTranspose : 0;
  notes.aeNotes[0] =
      static_cast<qvNote>(static_cast<int>(spItem->Get_eNote()) - iWritten + Get_iNotationOffset(eTrack));
  notes.afStarts[0] = static_cast<float>(fTime + spItem->Get_fBeat(QV_ITEMBEAT_PAD_START));
  notes.afEnds[0] = static_cast<float>(fEnd);
  notes.afVelocities[0] = static_cast<float>(spItem->Get_fBeat(QV_ITEMBEAT_VELOCITY));
  notes.n = 1;
  return true;
}

}  // namespace

void QvSlide::GenMidiItem(qvMidiUsage eUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack,
                          unsigned ziTrack, ZUZA::PhraseEdit* const* apEdits, std::vector<ZUZA::MidiEvent*>* pvEvents,
                          unsigned* anCounters) {
  if (!spItem || ziTrack >= kTracks) return;
  ZUZA::PhraseEdit* pEdit = apEdits ? apEdits[ziTrack] : nullptr;
  if (!pEdit && !pvEvents) return;
  const double fShift = Get_fBeatsCountoff(eUsage);
  QvGenNotes notes;
  bool bShift = true;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_SLIDE: {
      if (eUsage != QV_MIDIUSAGE_PLAYBACK || eTrack != QV_SECTIONTRACK_DRUMS || !m_bCountOff) return;
      // The count-off comes before the song, so it is not shifted by itself.
      bShift = false;
      Gen_CountOffNotes(*this, spItem, notes);
      break;
    }
    case QV_ITEMTYPE_CHANGE:
      if (eUsage != QV_MIDIUSAGE_PLAYBACK || eTrack != QV_SECTIONTRACK_DRUMS || !m_bMetronome) return;
      notes.n = GetGenMetronomeNotes(spItem, 0, notes.aeNotes.data(), notes.afStarts.data(), notes.afEnds.data(),
                                     notes.afVelocities.data());
      break;
    case QV_ITEMTYPE_NOTE:
      if (!Gen_SoundedNote(spItem, eTrack, notes)) return;
      break;
    case QV_ITEMTYPE_CHORD:
      notes.n = GenChordNotes(spItem, notes.aeNotes.data(), notes.afStarts.data(), notes.afEnds.data(),
                              notes.afVelocities.data());
      break;
    case QV_ITEMTYPE_DRUMS:
      notes.n = boost::static_pointer_cast<QvDrums>(spItem)->GetGenNotes(
          notes.aeNotes.data(), notes.afStarts.data(), notes.afEnds.data(), notes.afVelocities.data(), kNoteBuffer);
      break;
    case QV_ITEMTYPE_MELODY:
      notes.n = boost::static_pointer_cast<QvMelody>(spItem)->GetGenNotes(
          notes.aeNotes.data(), notes.afStarts.data(), notes.afEnds.data(), notes.afVelocities.data(), kNoteBuffer);
      break;
    default:
      return;
  }
  const double fOffset = bShift ? fShift : 0.0;
  const unsigned n = std::min(notes.n, kNoteBuffer);
  for (unsigned zi = 0; zi < n; ++zi) {
    ZUZA::MidiEvent* pEvent = nullptr;
    if (!pEdit) {
      if (zi >= pvEvents->size()) break;
      pEvent = (*pvEvents)[zi];
    }
    if (GenMidiNote(eUsage, spItem, eTrack, static_cast<int>(ziTrack), static_cast<int>(notes.aeNotes[zi]),
                    notes.afStarts[zi] + fOffset, notes.afEnds[zi] + fOffset, notes.afVelocities[zi], pEdit, pEvent) &&
        anCounters)
      ++anCounters[ziTrack];
  }
}

unsigned QvSlide::GenChordNotes(const boost::shared_ptr<QvItem>& spItem, qvNote* peNotes, float* pfStarts,
                                float* pfEnds, float* pfVelocities) {
  const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spItem);
  if (!spChord) return 0;
  unsigned ziPattern = 0, ziArpeggiator = 0;
  spChord->Get_ziPattern(&ziPattern, &ziArpeggiator);
  const double fTime = spChord->Get_fBeat(QV_ITEMBEAT_TIME);
  const double fDuration = spChord->Get_fBeat(QV_ITEMBEAT_DURATION);
  const double fVelocity = spChord->Get_fBeat(QV_ITEMBEAT_VELOCITY);
  const double fPadStart = spChord->Get_fBeat(QV_ITEMBEAT_PAD_START);
  const double fPadEnd = spChord->Get_fBeat(QV_ITEMBEAT_PAD_END);
  if (ziPattern != QV_CHORDPATTERN_UNASSIGNED && spChord->Get_spPattern())
    return spChord->GetGenNotes(peNotes, pfStarts, pfEnds, pfVelocities);
  if (ziArpeggiator != QV_ARPEGGIATOR_NONE) {
    QvArpeggiator kArpeggiator;
    std::vector<QvArpNote> vNotes;
    if (!kArpeggiator.Init(static_cast<qvArpeggiator>(ziArpeggiator), QV_ARPSIZE_8, spChord, 2,
                           QV_CHORDPATTERN_UNASSIGNED) ||
        !kArpeggiator.Get_Notes(fTime, fTime + fDuration, fVelocity, vNotes))
      return 0;
    unsigned n = 0;
    for (const QvArpNote& note : vNotes) {
      if (n >= kNoteBuffer) break;
      peNotes[n] = note.m_eNote;
      pfStarts[n] = static_cast<float>(note.m_fStart + fPadStart);
      pfEnds[n] = static_cast<float>(note.m_fEnd - fPadEnd);
      pfVelocities[n] = static_cast<float>(note.m_fVelocity);
      ++n;
    }
    return n;
  }
  qvNote aeVoicing[6];
  const unsigned n = std::min(6u, spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeVoicing, nullptr, true));
  for (unsigned zi = 0; zi < n; ++zi) {
    peNotes[zi] = aeVoicing[zi];
    pfStarts[zi] = static_cast<float>(fTime + fPadStart);
    pfEnds[zi] = static_cast<float>(fTime + fDuration - fPadEnd);
    pfVelocities[zi] = static_cast<float>(fVelocity);
  }
  return n;
}

// ---- Metronome and count-off ------------------------------------------------------------------------

unsigned QvSlide::GetGenMetronomeNotes(const boost::shared_ptr<QvItem>& spItem, unsigned ziBar, qvNote* peNotes,
                                       float* pfStarts, float* pfEnds, float* pfVelocities) {
  if (!spItem || !peNotes || !pfStarts || !pfEnds || !pfVelocities) return 0;
  const qvNote eAccent = static_cast<qvNote>(QV_GMPERCUSSION_FIRST_KEY + m_nMetroAccent);
  const qvNote eBeat = static_cast<qvNote>(QV_GMPERCUSSION_FIRST_KEY + m_nMetroPercussion);
  if (spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE) {
    const unsigned nBars = Get_nCountOffBars();
    if (nBars == 0 || ziBar >= nBars) return 0;
    // Each count-off bar is a bar of the song's meter, its clicks spread over it.
    const float fBar = static_cast<float>(Get_fBeatsPerBar(this));
    const unsigned nClicks = ziBar + 1 == nBars ? 4 : 2;
    const float fStep = fBar / static_cast<float>(nClicks);
    for (unsigned zi = 0; zi < nClicks; ++zi) {
      peNotes[zi] = eAccent;
      pfStarts[zi] = static_cast<float>(ziBar) * fBar + static_cast<float>(zi) * fStep;
      pfEnds[zi] = pfStarts[zi] + 0.25f * fStep;
      pfVelocities[zi] = 1.0f;
    }
    return nClicks;
  }
  if (spItem->Get_eItemType() != QV_ITEMTYPE_CHANGE) return 0;
  const float fTime = static_cast<float>(spItem->Get_fBeat(QV_ITEMBEAT_TIME));
  const float fStep = static_cast<float>(spItem->Get_fBeat(QV_ITEMBEAT_DURATION)) / 4.0f;
  for (unsigned zi = 0; zi < 4; ++zi) {
    peNotes[zi] = zi == 0 ? eAccent : eBeat;
    pfStarts[zi] = fTime + static_cast<float>(zi) * fStep;
    pfEnds[zi] = pfStarts[zi] + 0.25f * fStep;
    pfVelocities[zi] = zi == 0 ? 1.0f : 0.5f;
  }
  return 4;
}

double QvSlide::GenLastSyncMidiNote(qvMidiUsage eUsage, ZUZA::PhraseEdit* const* apEdits,
                                    std::vector<ZUZA::MidiEvent*>* pvEvents, unsigned* anCounters) {
  const double fDuration = m_fBeat[QV_ITEMBEAT_DURATION];
  const double fShift = Get_fBeatsCountoff(eUsage);
  ZUZA::PhraseEdit* pEdit = apEdits ? apEdits[QV_SECTIONTRACK_LEAD_MELODY] : nullptr;
  ZUZA::MidiEvent* pEvent = pvEvents && !pvEvents->empty() ? pvEvents->front() : nullptr;
  // The slide's own events carry no item: an event holding the slide would keep it alive through
  // the song the slide holds.
  if (GenMidiNote(eUsage, nullptr, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_LEAD_MELODY, 0,
                  std::max(0.0, fDuration - 4.0 + fShift), fDuration + fShift, 0.5f, pEdit, pEvent) &&
      anCounters)
    ++anCounters[QV_SECTIONTRACK_LEAD_MELODY];
  return fDuration;
}

// ---- The whole sequence -----------------------------------------------------------------------------

void QvSlide::GenMidiSections(qvMidiUsage eUsage, bool bOnlyGeneratorTracks, ZUZA::PhraseEdit* const* apEdits,
                              unsigned* anCounters) {
  auto Generate = [&](const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack) {
    if (bOnlyGeneratorTracks && !Get_bRowOn(eTrack)) return;
    GenMidiItem(eUsage, spItem, eTrack, static_cast<unsigned>(eTrack), apEdits, nullptr, anCounters);
  };
  const bool bMetronome = eUsage == QV_MIDIUSAGE_PLAYBACK && m_bMetronome;
  for (const boost::shared_ptr<QvItem>& spSectionItem : m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spSectionItem);
    if (!spSection) continue;
    const unsigned nPerBar = spSection->Get_nChangesPerBar() == 2 ? 2 : 1;
    for (unsigned ziChange = 0; ziChange < spSection->Get_nChanges(); ++ziChange) {
      const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(static_cast<int>(ziChange));
      if (!spChange) continue;
      if (bMetronome) GenMidiItem(eUsage, spChange, QV_SECTIONTRACK_DRUMS, QV_SECTIONTRACK_DRUMS, apEdits, nullptr, anCounters);
      for (unsigned ziRow = 0; ziRow < spChange->Get_nItems(0); ++ziRow) {
        if (!QvChange::Get_bRowOn(static_cast<qvChangeItem>(ziRow))) continue;
        if (ziRow <= QV_CHANGEITEM_BASSCHORD) {
          boost::shared_ptr<QvChange> spPrevious;
          for (unsigned ziSub = 0; ziSub < nPerBar; ++ziSub) {
            // A change that is not split stands for both of its halves: it plays once.
            const boost::shared_ptr<QvChange> spSub = spChange->Get_spChangeChange(nPerBar, ziSub);
            if (spSub == spPrevious) continue;
            spPrevious = spSub;
            const boost::shared_ptr<QvItem> spChord = spSub ? spSub->Get_spItem(0, ziRow) : nullptr;
            if (!Get_bItemPlays(spChord) || spChord->Get_eItemType() != QV_ITEMTYPE_CHORD) continue;
            Generate(spChord, Get_eChordTrack(spChord));
          }
          continue;
        }
        const boost::shared_ptr<QvItem> spItem = spChange->Get_spItem(0, ziRow);
        if (!Get_bItemPlays(spItem)) continue;
        if (spItem->Get_eItemType() == QV_ITEMTYPE_DRUMS)
          Generate(spItem, QV_SECTIONTRACK_DRUMS);
        else if (const boost::shared_ptr<QvMelody> spMelody = boost::dynamic_pointer_cast<QvMelody>(spItem))
          Generate(spItem, QvMusicUtils::Get_eMelody_To_eSectionTrack(spMelody->Get_eMelody()));
      }
    }
  }
}

void QvSlide::GenMidiNotation(qvMidiUsage eUsage, bool bOnlyGeneratorTracks, ZUZA::PhraseEdit* const* apEdits,
                              unsigned* anCounters) {
  const boost::shared_ptr<QvNotation> spNotation = Get_spSlideMedia_NOTATION();
  if (!spNotation) return;
  for (const boost::shared_ptr<QvItem>& spStaffItem : spNotation->m_avspRoots[QV_NOTAROOT_STAFF]) {
    if (!spStaffItem) continue;
    const qvSectionTrack eTrack = QvMusicUtils::Get_eStaff_to_eSectionTrack(spStaffItem->Get_eStaff(), m_eSlideInstrument);
    if (bOnlyGeneratorTracks && !Get_bRowOn(eTrack)) continue;
    // A staff's root 0 holds its notes; its note groups only refer to them. A note that mirrors
    // another (the five-line twin of a tablature's note) sounds once, through the one it mirrors.
    for (unsigned ziNote = 0; ziNote < spStaffItem->Get_nItems(0); ++ziNote)
      if (const boost::shared_ptr<QvItem> spNote = spStaffItem->Get_spItem(0, ziNote))
        if (spNote->Get_eItemType() == QV_ITEMTYPE_NOTE) {
          const boost::shared_ptr<QvNote> spTwin = boost::dynamic_pointer_cast<QvNote>(spNote);
          if (spTwin && spTwin->Get_spCloneSource()) continue;
          GenMidiItem(eUsage, spNote, eTrack, static_cast<unsigned>(eTrack), apEdits, nullptr, anCounters);
        }
  }
}

double QvSlide::Get_fSongBeats() const {
  double fEnd = 0.0;
  for (const boost::shared_ptr<QvItem>& spSection : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (spSection)
      fEnd = std::max(fEnd, spSection->Get_fBeat(QV_ITEMBEAT_TIME) + spSection->Get_fBeat(QV_ITEMBEAT_DURATION));
  return std::max(fEnd, m_fSectionsEndBeat);
}

double QvSlide::Get_fPlayedBeatsLength() const {
  const double fCountoff = static_cast<float>(Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK));
  return std::max(1.0, fCountoff + Get_fSongBeats());
}

namespace {

// The song's title (the slide by its number and title, which other programs show as the first
// track's name), author and rights line, its tempo and its meter: the meter of the notation the
// slide's bars follow, so that a 3/4 score exports as 3/4 (4/4 without one).
void StartSlideSong(ZUZA::Song& song, const std::wstring& wszSlideName, unsigned nBpm,
                    const boost::shared_ptr<QvNotation>& spMeterNotation) {
  const std::wstring wszAuthor =
      QvControllerPreferences::Get_spControllerPreferences()->Get_wszParameter(L"Advanced.AuthorName");
  song.setTitle(QvUtf8::Encode(wszSlideName));
  song.setAuthor(QvUtf8::Encode(wszAuthor));
  song.setCopyright(QvUtf8::Encode(Get_wszRightsText(wszAuthor)));
  const ZUZA::Clock kStart = 0;
  song.tempoTrack()->insert(ZUZA::Event<ZUZA::Tempo>(ZUZA::Tempo(Get_iFileBpm(nBpm)), kStart));
  unsigned anMeter[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  if (spMeterNotation) QvMusicUtils::Get_nTimeSignature(spMeterNotation->Get_eTimeSignature(), anMeter);
  const ZUZA::TimeSig meter(static_cast<int>(anMeter[0]), static_cast<int>(anMeter[1]));
  song.timeSigTrack()->insert(ZUZA::Event<ZUZA::TimeSig>(meter, kStart));
}

// Each track of the song gets its header row's name and one part of the events gathered for it;
// false, with the error panel, when the sequencer refuses them.
bool PlaceSlideSongParts(ZUZA::Song& song, std::vector<QvUITrackHeader>& vTrackHeaders, ZUZA::PhraseEdit* const* apEdits,
                         const unsigned* anCounters, ZUZA::Clock kEnd) {
  try {
    for (int t = 0; t < kTracks; ++t) {
      ZUZA::Track* pTrack = song[static_cast<unsigned>(t)];
      // Each header row names its song track and points at it, as the timeline shows the row.
      if (static_cast<std::size_t>(t) < vTrackHeaders.size()) {
        QvUITrackHeader& header = vTrackHeaders[static_cast<std::size_t>(t)];
        header.m_vTargets.assign(1, QvSgTarget(L"Default", 0, pTrack));
        pTrack->setTitle(QvUtf8::Encode(header.Get_wszName()));
      }
      if (anCounters[t] == 0) continue;
      apEdits[t]->tidy(-1);
      // A part covers the song; notes ringing past its end (a long pad) are kept inside it.
      const ZUZA::Clock kPartEnd = std::max(kEnd, apEdits[t]->lastClock() + 1);
      pTrack->insert(0, kPartEnd)->setPhrase(apEdits[t]->createPhrase(song.phraseList()));
    }
  } catch (const ZUZA::Error& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The slide's MIDI could not be built: " +
                                                          QvUtf8::Decode(error.what()));
    return false;
  }
  return true;
}

}  // namespace

bool QvSlide::Update_MidiData(qvMidiUsage eUsage, const wchar_t* wszPath, bool bOnlyGeneratorTracks) {
  // The song's MIDI item would take the slot of the item open for editing: playing, exporting or
  // entering a slide would then leave the user editing a MIDI item nobody opened.
  const QvScopeEditableTarget keep;
  const boost::shared_ptr<QvMidi> spMidi = Make<QvMidi>(L"");
  const boost::shared_ptr<ZUZA::Song> spSong = boost::make_shared<ZUZA::Song>(kTracks);
  m_spMidi = spMidi;
  m_spMidiSong = spSong;
  StartSlideSong(*spSong, Get_wszNumberAndTitle(), m_nBpm, Get_spMeterNotation());
  if (Get_nPrograms() <= 7) Gen_DefaultPrograms();

  std::vector<std::unique_ptr<ZUZA::PhraseEdit>> vupEdits;
  std::array<ZUZA::PhraseEdit*, kTracks> apEdits{};
  std::array<unsigned, kTracks> anCounters{};
  for (int t = 0; t < kTracks; ++t) {
    vupEdits.emplace_back(new ZUZA::PhraseEdit(1024));
    apEdits[t] = vupEdits.back().get();
  }
  // The slide's own events carry no item (see GenLastSyncMidiNote); the count-off is asked of the
  // slide itself.
  const boost::shared_ptr<QvItem> spNoItem;
  for (int t = 0; t < kTracks; ++t) {
    const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(t);
    if (!spProgram) continue;
    const qvSectionTrack eTrack = static_cast<qvSectionTrack>(t);
    GenProgramChange(eUsage, spNoItem, eTrack, t, static_cast<unsigned>(spProgram->Get_iBank()),
                     static_cast<unsigned>(spProgram->Get_iProgram()), 0.0, apEdits[t]);
    GenControlChange(eUsage, spNoItem, eTrack, t, 7, Get_nSevenBits(spProgram->Get_fGain()), 0.0, apEdits[t]);
    GenControlChange(eUsage, spNoItem, eTrack, t, 10, Get_nSevenBits(spProgram->Get_fPan()), 0.0, apEdits[t]);
  }
  if (eUsage == QV_MIDIUSAGE_PLAYBACK && m_bCountOff)
    GenMidiItem(eUsage, weak_from_this().lock(), QV_SECTIONTRACK_DRUMS, QV_SECTIONTRACK_DRUMS, apEdits.data(),
                nullptr, anCounters.data());
  if (m_bPlaySections) GenMidiSections(eUsage, bOnlyGeneratorTracks, apEdits.data(), anCounters.data());
  if (m_bPlayNotation) GenMidiNotation(eUsage, bOnlyGeneratorTracks, apEdits.data(), anCounters.data());

  const ZUZA::Clock kEnd = Get_nClock(Get_fSongBeats() + Get_fBeatsCountoff(eUsage));
  if (!PlaceSlideSongParts(*spSong, m_vTrackHeaders, apEdits.data(), anCounters.data(), kEnd)) return false;
  if (!wszPath) return true;
  // Playback's file is read by its time: rewritten with the same notes, it looked newer than its
  // rendering, and the save and the next picture of the slide each had the synthesizer render it
  // again (a second or more), the second after the save had answered. An export is written anew.
  return Write_MidiFile(wszPath, eUsage == QV_MIDIUSAGE_PLAYBACK);
}

// ---- Writing the file -------------------------------------------------------------------------------

bool QvSlide::Write_MidiFile(const wchar_t* wszPath, bool bKeepSameFile) {
  if (!m_spMidiSong || !wszPath || !*wszPath) return false;
  const std::wstring wszFile(wszPath);
  std::ostringstream ssDiagnostics;
  try {
    ZUZA::MidiFileExport kExport(1, true, 0, ssDiagnostics);
    const std::vector<std::uint8_t> vBytes = kExport.bytes(m_spMidiSong.get());
    const std::string szFile = QvUtf8::EncodeName(wszFile);
    if (bKeepSameFile &&
        QvSafeWriter::Get_bFileHolds(szFile, std::string_view(reinterpret_cast<const char*>(vBytes.data()), vBytes.size())))
      return true;
    // The exporter writes beside the file and renames over it at the end, so a failed write leaves
    // any older file as it was and no half-written one.
    ZUZA::MidiFileExport::save(szFile, vBytes);
  } catch (const ZUZA::MidiFileExportError& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Could not write the MIDI file \"" + wszFile +
                                                          L"\": " + QvUtf8::Decode(error.message));
    return false;
  } catch (const ZUZA::Error& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Could not write the MIDI file \"" + wszFile +
                                                          L"\": " + QvUtf8::Decode(error.what()));
    return false;
  }
  return true;
}
