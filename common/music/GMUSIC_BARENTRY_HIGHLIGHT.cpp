// Playback highlighting: the playing chord change, or the playing notation notes, lit on the
// on-screen instrument on every frame of playback, only when it differs from what was lit last.
#include "music/GMUSIC_BARENTRY.h"

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// What the instrument shows since the last change of it; only replaced, never cleared.
boost::shared_ptr<QvChange> s_spChange_last;
// Held as shared pointers, so the notes lit last stay alive and a new note cannot turn up at the
// address of one still being compared.
std::vector<boost::shared_ptr<QvNote>> s_vspNotes_last;

// What the instrument shows is what plays: the notation's notes when the notation is its source
// and the target slide plays it ("Play Notation"), else the chord changes. An empty notation counts
// as the default source, the chord changes.
qvNoteSource NoteSource(const boost::shared_ptr<QvNotation>& spNotation) {
  if (!spNotation) return QV_NOTESOURCE_CHORD_CHANGES;
  const qvNoteSource eSource = static_cast<qvNoteSource>(spNotation->m_iNoteSource);
  // Any other source is handed back as it is; a value that is neither chord changes nor notation
  // makes UpdatePlayingNotesOnInstrument do nothing.
  if (eSource != QV_NOTESOURCE_NOTATION) return eSource;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  QvFrameTextSlide slide;
  const bool bKnown = spHost->Get_bFrameTextSlide(spHost->Get_spTargetSlide(), &slide);
  // When the host has no entry for the target slide, the notation is taken to play; slide is read
  // only when the host has filled it.
  return !bKnown || slide.abPlay[1] ? QV_NOTESOURCE_NOTATION : QV_NOTESOURCE_CHORD_CHANGES;
}

// Notation notes are shown on the instrument of the target slide, whereas chord changes go to the
// instrument that belongs to the chosen track.
qvInstrument TemplateInstrument() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  return spHost->Get_eSlideInstrument(spHost->Get_spTargetSlide());
}

bool RowOn(qvSectionTrack eTrack) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  return spHost->Get_bSlideRowOn(spHost->Get_spTargetSlide(), eTrack);
}

// The section track whose item of the playing change is lit: the one of the item selected at the
// rebuild, else the first that suits the instrument shown.
qvSectionTrack ChosenTrack(qvInstrument i) {
  const boost::shared_ptr<QvItem>& spSelected = QvBarEntry::s_spSelectedItem;
  if (spSelected) {
    const qvItemType eType = spSelected->Get_eItemType();
    // Only a selected chord, drums or melody decides the track. A selection of another type falls
    // through to the row tests below.
    if (eType == QV_ITEMTYPE_CHORD || eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY)
      return spSelected->m_eSectionTrack;
  }
  const bool bKeyboard = i == QV_INSTRUMENT_KEYBOARD, bGuitar = i == QV_INSTRUMENT_GUITAR, bBass = i == QV_INSTRUMENT_BASS;
  // The order of the tests is the priority. With the keyboard shown, its chord row off and the
  // bass line and vox rows on, the bass line wins; a guitar goes from its chords straight to the
  // vox melody.
  if (RowOn(QV_SECTIONTRACK_KB_CHORDS) && bKeyboard) return QV_SECTIONTRACK_KB_CHORDS;
  if (RowOn(QV_SECTIONTRACK_GTR_CHORDS) && bGuitar) return QV_SECTIONTRACK_GTR_CHORDS;
  if (RowOn(QV_SECTIONTRACK_BASS_CHORDS) && bBass) return QV_SECTIONTRACK_BASS_CHORDS;
  if (RowOn(QV_SECTIONTRACK_DRUMS) && i == QV_INSTRUMENT_DRUMS) return QV_SECTIONTRACK_DRUMS;
  if (RowOn(QV_SECTIONTRACK_BASS_LINE) && (bKeyboard || bBass)) return QV_SECTIONTRACK_BASS_LINE;
  if ((bKeyboard || bGuitar) && RowOn(QV_SECTIONTRACK_VOX_MELODY)) return QV_SECTIONTRACK_VOX_MELODY;
  if ((bKeyboard || bGuitar) && RowOn(QV_SECTIONTRACK_LEAD_MELODY)) return QV_SECTIONTRACK_LEAD_MELODY;
  // The fallback does not look at whether the keyboard chord row is on, so callers have to rule
  // out the case of no row being on themselves.
  return QV_SECTIONTRACK_KB_CHORDS;
}

// Guards the fallback of ChosenTrack: with all seven rows off nothing may be lit, yet ChosenTrack
// would still answer with the keyboard chords.
bool AnyMusicRowOn() {
  for (const qvSectionTrack eTrack : {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE,
                                      QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_BASS_CHORDS,
                                      QV_SECTIONTRACK_DRUMS})
    if (RowOn(eTrack)) return true;
  return false;
}

}  // namespace

// Frame entry point. It needs both a target slide and a target notation, even when chord changes
// are the source. Showing happens only on a difference from the last state, while selecting with
// bSelect is repeated on each call.
void QvBarEntry::UpdatePlayingNotesOnInstrument(bool bSelect) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  if (!spSlide) return;
  const boost::shared_ptr<QvNotation> spNotation = spHost->Get_spTargetNotation();
  if (!spNotation) return;
  // Only an empty bar list is filled here, and with a null notation; a list that already exists is
  // used as it stands.
  if (s_vBars.empty()) Update_vBarEntries(spSlide, boost::shared_ptr<QvNotation>());
  switch (NoteSource(spNotation)) {
    case QV_NOTESOURCE_CHORD_CHANGES: {
      const boost::shared_ptr<QvChange> spChange = Get_spPlayingChange();
      // A bar without a change keeps the last chord lit.
      if (spChange && spChange != s_spChange_last) {
        ShowPlayingChangeOnInstrument();
        s_spChange_last = spChange;
      }
      if (bSelect && spChange) SelectBarEntryChordOrNotes(QV_CHANGEITEM_KEYBOARD);
      break;
    }
    case QV_NOTESOURCE_NOTATION: {
      std::vector<boost::shared_ptr<QvNote>> vspNotes;
      Get_spPlayingNotationNotes(vspNotes);
      if (!Get_bSameContent(vspNotes, s_vspNotes_last)) {
        ShowPlayingNotationNotes(vspNotes);
        // An empty list is remembered as well, so the same notes coming back after a rest count as
        // different and are lit again.
        s_vspNotes_last = vspNotes;
      }
      if (bSelect && !vspNotes.empty()) SelectPlayingNotationNotes(vspNotes);
      break;
    }
    default: break;
  }
}

// Asks for a scroll of half the distance by which the needle has passed the middle. With edges 100
// and 500 the middle is 300, and a needle at 340 gives -20. A needle at or left of the middle
// causes no scroll.
void QvBarEntry::CheckAutoSliderNeeded(float fLeft, float, float fRight, float) {
  const float fMid = fLeft + (fRight - fLeft) * 0.5f;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const float fNeedle = spHost->Get_fNeedleX();
  if (fNeedle > fMid) spHost->ScrollWheel((fNeedle - fMid) * -0.5f, 0.0f, 0.0f);
}

void QvBarEntry::ShowPlayingChangeOnInstrument() {
  if (!s_spSlide) return;
  const boost::shared_ptr<QvChange> spChange = Get_spPlayingChange();
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  if (NoteSource(s_spNotation) == QV_NOTESOURCE_NOTATION) {
    // In notation mode the notes are shown only while a change is playing too, although the change
    // itself is not used.
    if (!spChange) return;
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    Get_spPlayingNotationNotes(vspNotes);
    ShowPlayingNotationNotes(vspNotes);
    return;
  }
  if (!spChange || !AnyMusicRowOn()) return;
  const qvSectionTrack eTrack = ChosenTrack(spController->Get_eInstrument());
  const qvChangeItem eKind = QvMusicUtils::Get_eSectionTrack_to_eChangeItem(eTrack);
  // Melodies and drums belong to the whole change, not to its sub-change.
  boost::shared_ptr<QvChange> spOwner = spChange;
  // In a split bar the playing change may be a half-bar one. Its own chords are used, but for a
  // vox, lead, bass line or drums kind the item comes from the parent, which spans the whole bar.
  if (const boost::shared_ptr<QvChange> spParent = spChange->Get_spParentChange())
    if (eKind >= QV_CHANGEITEM_VOX && eKind <= QV_CHANGEITEM_DRUMS) spOwner = spParent;
  if (eKind < 0 || static_cast<unsigned>(eKind) >= spOwner->Get_nItems(0)) return;
  if (const boost::shared_ptr<QvItem> spItem = spOwner->Get_spItem(0, static_cast<unsigned>(eKind)))
    spController->Set_eNotes(QvMusicUtils::Get_eSectionTrack_To_eInstrument(eTrack), spItem, true, QV_MIDICOMMAND_NOTE_ON);
}

// An empty list makes no call at all, so the instrument keeps what it shows.
void QvBarEntry::ShowPlayingNotationNotes(const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  const qvInstrument eInstrument = TemplateInstrument();
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  // The note at index 0 goes with true, as the single item of a chord change does, and the
  // following ones with false, so that the list is handed over as one group.
  for (std::size_t zi = 0; zi < vspNotes.size(); ++zi)
    if (vspNotes[zi]) spController->Set_eNotes(eInstrument, vspNotes[zi], zi == 0, QV_MIDICOMMAND_NOTE_ON);
}

void QvBarEntry::SelectPlayingNotationNotes(const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  if (!s_spSlide) return;
  // Same first-of-the-group flag as in ShowPlayingNotationNotes, here for the selection.
  for (std::size_t zi = 0; zi < vspNotes.size(); ++zi)
    if (vspNotes[zi]) QvItemHost::Get_spItemHost()->SelectAfterCreation(vspNotes[zi], zi == 0, false);
}

// The kind matters only for chord changes; with the notation as source it is ignored and the
// playing notes are selected. The item is taken from the playing change itself, without going to
// the parent of a sub-change.
void QvBarEntry::SelectBarEntryChordOrNotes(qvChangeItem eKind) {
  if (!s_spSlide) return;
  if (NoteSource(s_spNotation) == QV_NOTESOURCE_NOTATION) {
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    Get_spPlayingNotationNotes(vspNotes);
    SelectPlayingNotationNotes(vspNotes);
    return;
  }
  const boost::shared_ptr<QvChange> spChange = Get_spPlayingChange();
  if (!spChange || eKind < 0 || static_cast<unsigned>(eKind) >= spChange->Get_nItems(0)) return;
  if (const boost::shared_ptr<QvItem> spItem = spChange->Get_spItem(0, static_cast<unsigned>(eKind)))
    QvItemHost::Get_spItemHost()->SelectAfterCreation(spItem, true, false);
}
