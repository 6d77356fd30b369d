// Highlighting on the on-screen instrument: the caption item, the entries that remember what it
// sounds independently of the instrument shown, the choice of instrument for an item or for the
// slide's visible tracks, and the caption text; and what an item would light, worked out apart from
// every cell (QvInstrLit), for the 2D instrument cells of a page; and the lit notes kept by the
// slide they belong to while another is shown.
//
// Sections:
// ---- Lighting an item ----
// ---- Choosing the instrument ----
// ---- Reading what is lit ----
// ---- Lit notes by slide ----
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <algorithm>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// The keyboard alone reads five-line notes; for the other kinds, drums included, the tablature
// twin is wanted.
qvStaffType Get_eWantedStaffType(qvInstrument eInstrument) {
  return eInstrument == QV_INSTRUMENT_KEYBOARD ? QV_STAFFTYPE_STAFF : QV_STAFFTYPE_TAB;
}

// A note or group on the staff kind the instrument reads: itself, else its clone, else its clone
// source, whichever is of the wanted kind (the later match wins).
template <class T>
boost::shared_ptr<T> Get_spWantedTwin(const boost::shared_ptr<T>& sp, qvInstrument eInstrument) {
  const qvStaffType eWanted = Get_eWantedStaffType(eInstrument);
  // sp must not be null. When neither twin is of the wanted kind, sp itself comes back, so the
  // note is still lit from what it holds and Add_NoteEntry sorts out its staff type.
  boost::shared_ptr<T> spChosen = sp;
  if (sp->Get_eStaffType() == eWanted) return spChosen;
  if (const boost::shared_ptr<T> spClone = sp->Get_spClone())
    if (spClone->Get_eStaffType() == eWanted) spChosen = spClone;
  if (const boost::shared_ptr<T> spSource = sp->Get_spCloneSource())
    if (spSource->Get_eStaffType() == eWanted) spChosen = spSource;
  return spChosen;
}

// The position of a five-line note on a neck: the strings' rule, the lowest fret that plays it. A
// note with no place on the neck gets (-1, -1), which lights no cell.
std::pair<int, int> Get_StringFret(qvInstrument eInstrument, qvNote eNote) {
  const QvStringFret place = QvControllerInstrument::Get_NeckStrings(eInstrument).Place(static_cast<int>(eNote));
  return {place.ziString, place.ziFret};
}

}  // namespace

// ---- Lighting an item ----

// A tablature note lights its own string and fret. A five-line note lights its pitch on the
// keyboard and, on a neck, the lowest position that plays it: string 0 fret 0 would sound another
// note than the one written.
void QvControllerInstrument::Add_NoteEntry(qvInstrument eNeck, const boost::shared_ptr<QvItem>& spItem,
                                           std::vector<QvInstrEntry>& vEntries) {
  const qvNote eNote = spItem->Get_eNote();
  const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem);
  // An item that is not a QvNote counts as a five-line note, so its pitch decides where it lights.
  const qvStaffType eType = spNote ? spNote->Get_eStaffType() : QV_STAFFTYPE_STAFF;
  if (eType == QV_STAFFTYPE_TAB) {
    // The pitch is stored beside the position, so the entry can be matched by key (Get_bKey) as
    // well as by string and fret (Get_bFret).
    vEntries.emplace_back(spItem, eNote, static_cast<int>(spItem->Get_ziString()), static_cast<int>(spItem->Get_ziFret()),
                          false);
  } else if (eType == QV_STAFFTYPE_STAFF) {
    // Off the necks the position is a mere placeholder of string 0, fret 0, and the pitch is what
    // counts.
    std::pair<int, int> position{0, 0};
    if (QvInstrumentKind::Get_bStringed(eNeck)) position = Get_StringFret(eNeck, eNote);
    // An entry at (-1, -1) is kept on purpose: LowStringLit looks for a negative string with the
    // right pitch to light a model's extra low strings. A single note is not marked as a root.
    vEntries.emplace_back(spItem, eNote, position.first, position.second, false);
  }
}

// The keyboard takes the voicing's pitches and leaves aeStringState as it was; a neck takes one
// fret per string and also records each string's state. Entries are appended, so the caller clears
// the list if it wants this chord alone.
void QvControllerInstrument::Add_ChordEntries(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem,
                                              std::vector<QvInstrEntry>& vEntries,
                                              qvStringStates& aeStringState) {
  const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spItem);
  if (!spChord) return;
  // A bar whose chord nobody set lights nothing: its voicing is only the section's stand-in.
  if (!spChord->Get_bChordChosen()) return;
  const qvNote eRoot = spChord->Get_eNote(false);
  if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
    qvNote aeNotes[6];
    const unsigned n = spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeNotes, nullptr, true);
    // The second bound keeps the reads inside the six slots of aeNotes, whatever count comes back.
    for (unsigned zi = 0; zi < n && zi < 6; ++zi)
      vEntries.emplace_back(spItem, aeNotes[zi], 0, 0, QvMusicUtils::Get_bSameNotes(aeNotes[zi], eRoot));
    return;
  }
  const QvCHORD_VOICING& voicing = spChord->Get_Voicing(spChord->Get_ziVoicing());
  const int nStrings = Get_nStrings_stringed(eInstrument);
  // Slot 6 holds the base fret, so strings can use slots 0 to 5 and nStrings must not be above
  // six.
  const int iBaseFret = voicing.m_iEntry[6];
  for (int s = 0; s < nStrings; ++s) {
    const int v = voicing.m_iEntry[s];
    // An entry of -1 gives the string state 0 and no lit position. The other states are 1 for an
    // open string and 2 for a fretted one; 2 is also the value every string gets on a reset.
    if (v == -1) {
      aeStringState[s] = 0;
      continue;
    }
    aeStringState[s] = v == 0 ? 1 : 2;
    // Entries above 0 count from the base fret, with 1 on that fret itself: base fret 5 and entry
    // 3 give 5 + 3 - 1 = fret 7. An entry of 0 is the open string wherever the base fret lies.
    const int f = v == 0 ? 0 : iBaseFret + v - 1;
    qvNote eNote;
    // The test for f >= 0 must come first, as a negative fret cast to unsigned would turn into a
    // huge one. A string whose fret gives no note keeps the state set above but gets no entry.
    if (f >= 0 && QvMusicUtils::Get_eStringedStringNote(eInstrument, s, static_cast<unsigned>(f), &eNote))
      vEntries.emplace_back(spItem, eNote, s, f, QvMusicUtils::Get_bSameNotes(eNote, eRoot));
  }
}

// Results go out through the parameters alone, which lets Get_Lit fill a separate QvInstrLit and
// Set_eNotes the shared state with the same rules. eInstrument picks the staff kind and the
// chord's form, eNeck the neck on which five-line notes are placed. On false nothing has been
// written; on true vEntries may still have gained nothing.
bool QvControllerInstrument::Collect_Lit(qvInstrument eInstrument, qvInstrument eNeck,
                                         const boost::shared_ptr<QvItem>& spItem, std::vector<QvInstrEntry>& vEntries,
                                         qvStringStates& aeStringState,
                                         boost::shared_ptr<QvItem>* pspCaption) {
  if (!spItem) return false;
  boost::shared_ptr<QvItem> spCaption;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_NOTE: {
      const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem);
      // The caption is the item that was asked for, while the entry below may hold its twin on the
      // other staff kind.
      spCaption = spItem;
      Add_NoteEntry(eNeck, spNote ? Get_spWantedTwin(spNote, eInstrument) : spItem, vEntries);
      break;
    }
    case QV_ITEMTYPE_CHORD:
      spCaption = spItem;
      Add_ChordEntries(eInstrument, spItem, vEntries, aeStringState);
      break;
    // Drums and melodies add no entries. A melody's notes are found later through the caption
    // item, by Get_bMelodyNote.
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_MELODY:
      spCaption = spItem;
      break;
    case QV_ITEMTYPE_NOTE_GROUP: {
      boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spItem);
      if (!spGroup) return false;
      // The twin is chosen for the group as a whole, so its notes are used as they are, without a
      // twin search for each.
      spGroup = Get_spWantedTwin(spGroup, eInstrument);
      for (unsigned zi = 0; zi < spGroup->Get_nItems(0); ++zi) {
        const boost::shared_ptr<QvNote> spNote = spGroup->Get_spNoteRef(zi);
        if (!spNote) continue;
        // Each note replaces the one before, so the group's last note becomes the caption.
        spCaption = spNote;
        Add_NoteEntry(eNeck, spNote, vEntries);
      }
      break;
    }
    default:
      return false;
  }
  // A group without notes leaves the caller's caption as it was.
  if (pspCaption && spCaption) *pspCaption = spCaption;
  return true;
}

// No lock is needed for lit, which belongs to the caller. It is added to and not cleared, so start
// with a fresh one unless the notes of several items are to be joined.
bool QvControllerInstrument::Get_Lit(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem,
                                     QvInstrLit& lit) {
  return Collect_Lit(eInstrument, eInstrument, spItem, lit.vEntries, lit.aeStringState, nullptr);
}

// With bReset the old notes go off before the new item is looked at, so a null item serves to
// clear everything; the call then returns false without reaching the redraw or the scene update
// below. Without bReset the item is added to what is already lit.
bool QvControllerInstrument::Set_eNotes(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem,
                                        bool bReset, qvMidiCommand /*eCommand*/) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const boost::shared_ptr<QvControllerInstrument> spShown = Get_spControllerInstrument();
  if (bReset) {
    // The entries are the record of which notes and positions were switched on, so the note-offs
    // must go out before the list is cleared.
    for (const QvInstrEntry& entry : s_vInstrEntries)
      spShown->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_OFF, {}, entry.m_eNote, entry.m_ziString, entry.m_ziFret, false,
                                false, true);
    s_vInstrEntries.clear();
    m_veStringState.fill(2);
    m_spCaptionItem.reset();
  }
  // Five-line notes take their places on the neck of the instrument shown.
  if (!Collect_Lit(eInstrument, m_eInstrument, spItem, s_vInstrEntries, m_veStringState, &m_spCaptionItem))
    return false;
  // The whole list is sent, so after a call without bReset the earlier entries get their note-on
  // again together with the new ones.
  for (const QvInstrEntry& entry : s_vInstrEntries)
    spShown->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, entry.m_spItem, entry.m_eNote, entry.m_ziString,
                              entry.m_ziFret, entry.m_bRootNote, false, true);
  // With no entries the loop above sent nothing, as for a drum pattern, a melody or a chord nobody
  // set, yet the caption may have changed, so the redraw is asked for here.
  if (s_vInstrEntries.empty()) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  // This comes last because the scene is read from the cells. On the document's thread it runs at
  // once and locks m_mutex again, which works because the mutex is recursive.
  Update_GeoInstrument();
  return true;
}

// Clears the on flag and the string states, nothing else: root flags, step values and note sources
// stay in the cells, and the entries and the caption item are left to the caller. A melody still
// held as caption therefore goes on lighting its notes through Get_bMelodyNote.
void QvControllerInstrument::Reset_bOn_All() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto Off = [](const boost::shared_ptr<QvInstrCell>& spCell) {
    if (spCell) spCell->m_bOn = false;
  };
  for (const auto& spCell : m_vspSequenceCells) Off(spCell);
  for (const auto& spCell : m_vspKeyCells) Off(spCell);
  for (const QvNeckCells& neck : m_aNeckCells)
    for (const auto& aspFret : neck)
      for (const auto& spCell : aspFret) Off(spCell);
  for (const auto& aspTrack : m_aspDrumsCells)
    for (const auto& spCell : aspTrack) Off(spCell);
  m_veStringState.fill(2);
}

// ---- Choosing the instrument ----

void QvControllerInstrument::MatchItemType(const boost::shared_ptr<QvItem>& spItem,
                                           const std::array<qvInstrument, 3>& aeRowInstruments) {
  if (!spItem) return;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const qvInstrument eBefore = m_eInstrument;
  const qvSectionTrack eTrack = spItem->m_eSectionTrack;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_NOTE:
      // A note on another track leaves the instrument as it is.
      if (eTrack == QV_SECTIONTRACK_BASS_LINE) m_eInstrument = QV_INSTRUMENT_BASS;
      break;
    case QV_ITEMTYPE_CHORD:
      // The kind whose row says it plays that chord row; a chord of another row changes nothing.
      QvInstrumentKind::Get_bOfSectionRow(eTrack, &m_eInstrument);
      break;
    case QV_ITEMTYPE_DRUMS:
      // The drums row is named outright, so the item's own track plays no part.
      QvInstrumentKind::Get_bOfSectionRow(QV_SECTIONTRACK_DRUMS, &m_eInstrument);
      break;
    case QV_ITEMTYPE_MELODY: {
      // The three melody rows follow one another from QV_SECTIONTRACK_VOX_MELODY, so the third
      // gives index 2. The subtraction is done in int so that an earlier track gives a negative
      // index, which the range test turns away.
      const int ziRow = static_cast<int>(eTrack) - QV_SECTIONTRACK_VOX_MELODY;
      if (ziRow >= 0 && ziRow < 3) m_eInstrument = aeRowInstruments[ziRow];
      break;
    }
    default:
      break;
  }
  if (m_eInstrument != eBefore) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
}

void QvControllerInstrument::MatchVisibleSectionTracks() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  if (!spSlide) return;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // The instrument shown stays while its section row is shown; else the first kind, in the kinds'
  // order, whose section row is. With none shown it stays too, and while the rows of the first two
  // kinds that have one (the song's two chord charts, the keyboard's and the guitar's) are both
  // shown the teacher's choice stays: either could be meant.
  const auto Shown = [&](qvInstrument e) {
    const qvSectionTrack eRow = QvInstrumentKind::Of(e).eSectionRow;
    // QV_SECTIONTRACK_COUNT marks a kind without a section row; it is ruled out before the host is
    // asked, as it is no row.
    return eRow != QV_SECTIONTRACK_COUNT && spHost->Get_bSlideRowOn(spSlide, eRow);
  };
  if (Shown(m_eInstrument)) return;
  // Both lists are filled in the kinds' order, so veRowed[0] and veRowed[1] are the first two
  // kinds with a row and veShown.front() is the first one visible.
  std::vector<qvInstrument> veRowed, veShown;
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const qvInstrument eKind = static_cast<qvInstrument>(e);
    if (QvInstrumentKind::Of(eKind).eSectionRow == QV_SECTIONTRACK_COUNT) continue;
    veRowed.push_back(eKind);
    if (Shown(eKind)) veShown.push_back(eKind);
  }
  // Reached only when the row of the instrument shown is hidden. With both of the first two rows
  // visible an instrument of a third kind stays; with just the second visible, veShown starts with
  // that kind and it is chosen. The size test guards the two index reads.
  if (veShown.empty() || (veRowed.size() >= 2 && Shown(veRowed[0]) && Shown(veRowed[1]))) return;
  m_eInstrument = veShown.front();
  QvOSDependent::Get_spOSDependent()->OSView_Redraw();
}

// ---- Reading what is lit ----

unsigned QvControllerInstrument::Get_eNotes(qvInstrument eInstrument, qvNote* peNotes, unsigned nCapacity,
                                            int* pziString, int* pziFret) {
  // Returns how many notes were written, at most nCapacity; further lit notes are dropped without
  // a sign. Keys come in rising pitch, neck notes string by string from fret 0 up, so a pitch lit
  // on two strings is listed twice. A kind that is neither keyboard nor stringed gives 0.
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  unsigned n = 0;
  if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
    for (int k = 0; k < kMidiNotes && n < nCapacity; ++k)
      if (Get_bOn_kb(k)) peNotes[n++] = static_cast<qvNote>(k);
  } else if (QvInstrumentKind::Get_bStringed(eInstrument)) {
    const int nStrings = Get_nStrings_stringed(eInstrument);
    for (int s = 0; s < nStrings; ++s)
      for (int f = 0; f < kFrets && n < nCapacity; ++f) {
        qvNote eNote;
        if (!Get_bOn_stringed(eInstrument, f, s) ||
            !QvMusicUtils::Get_eStringedStringNote(eInstrument, s, static_cast<unsigned>(f), &eNote))
          continue;
        peNotes[n++] = eNote;
        // Each note found overwrites the position, so the caller gets that of the last one, and
        // its variables stay untouched when nothing is lit.
        if (pziString) *pziString = s;
        if (pziFret) *pziFret = f;
      }
  }
  return n;
}

std::set<int> QvControllerInstrument::Get_snOn(qvInstrument eInstrument) {
  // There is room for every key plus every neck position, though one call fills in from just one
  // of the two. The set then drops pitches that sound on several strings.
  qvNote aeNotes[kFrets * kStrings + kMidiNotes];
  const unsigned n = Get_eNotes(eInstrument, aeNotes, sizeof(aeNotes) / sizeof(aeNotes[0]));
  std::set<int> snNotes;
  for (unsigned zi = 0; zi < n; ++zi) snNotes.insert(static_cast<int>(aeNotes[zi]));
  return snNotes;
}

boost::shared_ptr<QvItem> QvControllerInstrument::Get_spCaptionItem() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // The caller gets its own shared pointer, so the item stays alive even if the caption is
  // replaced once the lock is released.
  return m_spCaptionItem;
}

boost::shared_ptr<QvDrums> QvControllerInstrument::Get_spCaptionDrums() {
  const boost::shared_ptr<QvItem> spItem = Get_spCaptionItem();
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_DRUMS) return {};
  return boost::dynamic_pointer_cast<QvDrums>(spItem);
}

boost::shared_ptr<QvMelody> QvControllerInstrument::Get_spCaptionMelody() {
  const boost::shared_ptr<QvItem> spItem = Get_spCaptionItem();
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_MELODY) return {};
  return boost::dynamic_pointer_cast<QvMelody>(spItem);
}

bool QvControllerInstrument::Get_wszTextForCaption(std::wstring* pwszText) {
  // A caption item wins over the lit notes: its name is the text even when it lights nothing.
  // pwszText may be null when the caller only wants to know whether there is a caption.
  if (const boost::shared_ptr<QvItem> spItem = Get_spCaptionItem()) {
    if (pwszText) *pwszText = spItem->Get_wszName();
    return true;
  }
  // At most sixteen notes are considered; on the keyboard these are the lowest sixteen.
  qvNote aeNotes[16];
  const unsigned n = Get_eNotes(m_eInstrument, aeNotes, 16);
  if (n == 0) return false;
  std::wstring wszText;
  qvNote eRoot;
  qvChord eChord;
  qvInversion eInversion;
  if (n == 1)
    wszText = QvMusicUtils::Get_wszNote(aeNotes[0], true, true);
  else if (QvMusicUtils::Find_eChordFromNotes_Single(aeNotes, static_cast<int>(n), &eRoot, &eChord, &eInversion))
    wszText = QvMusicUtils::Get_wszChordName(eRoot, eChord, false, true);
  else
    wszText = QvMusicUtils::Get_wszNote(aeNotes[0], false, true) + L"...?";
  if (pwszText) *pwszText = wszText;
  return true;
}

// Tells whether any switched-on step of the caption melody has this note, so the whole pattern is
// lit together, not one step at a time. The keyboard compares the pitch and ignores fret and
// string; a neck compares fret and string and ignores the pitch, which is why callers pass 0 for
// what does not apply. The kind is the instrument shown, m_eInstrument.
bool QvControllerInstrument::Get_bMelodyNote(qvNote eNote, int ziFret, int ziString) {
  const boost::shared_ptr<QvMelody> spMelody = Get_spCaptionMelody();
  if (!spMelody) return false;
  for (int s = 1; s <= 16; ++s) {
    const qvPatternStep eStep = static_cast<qvPatternStep>(s);
    if (spMelody->Get_eStepRhythmState(eStep) != QV_RHYTHMSTATE_ON) continue;
    if (m_eInstrument == QV_INSTRUMENT_KEYBOARD && spMelody->Get_eStepNote(eStep) == eNote) return true;
    if (QvInstrumentKind::Get_bStringed(m_eInstrument) &&
        spMelody->Get_ziStepFret(eStep) == ziFret && spMelody->Get_ziStepString(eStep) == ziString)
      return true;
  }
  return false;
}

std::vector<QvInstrEntry> QvControllerInstrument::Get_vInstrEntries() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Returned as a copy made under the lock, so the caller can walk it while the entries change.
  return s_vInstrEntries;
}

// The first entry of that pitch decides the root flag, even if a later one differs. pbRoot may be
// null and is left alone when nothing matches.
bool QvInstrLit::Get_bKey(int nNote, bool* pbRoot) const {
  for (const QvInstrEntry& entry : vEntries)
    if (static_cast<int>(entry.m_eNote) == nNote) {
      if (pbRoot) *pbRoot = entry.m_bRootNote;
      return true;
    }
  return false;
}

// Meant for entries collected for a neck: those of a keyboard chord all carry string 0, fret 0.
// Notes with no place on the neck sit at (-1, -1) and match no real position.
bool QvInstrLit::Get_bFret(int ziString, int ziFret, bool* pbRoot) const {
  for (const QvInstrEntry& entry : vEntries)
    if (entry.m_ziString == ziString && entry.m_ziFret == ziFret) {
      if (pbRoot) *pbRoot = entry.m_bRootNote;
      return true;
    }
  return false;
}

// Entries of pitch 60, 64 and 67 give 60 and 67. With no entries both outputs keep their old
// values. Notes that have no place on a neck count too, as the pitch alone is read.
bool QvInstrLit::Get_bKeyRange(int& nLow, int& nHigh) const {
  if (vEntries.empty()) return false;
  nLow = nHigh = static_cast<int>(vEntries.front().m_eNote);
  for (const QvInstrEntry& entry : vEntries) {
    nLow = std::min(nLow, static_cast<int>(entry.m_eNote));
    nHigh = std::max(nHigh, static_cast<int>(entry.m_eNote));
  }
  return true;
}

// ---- Lit notes by slide ----

template <class F>
void QvControllerInstrument::ForEach_Cell(F fnEach) {
  // Empty slots are handed on as null pointers, so fnEach must test for them. No lock is taken
  // here; the caller holds m_mutex.
  for (const auto& spCell : m_vspSequenceCells) fnEach(spCell);
  for (const auto& spCell : m_vspKeyCells) fnEach(spCell);
  for (const QvNeckCells& neck : m_aNeckCells)
    for (const auto& aspFret : neck)
      for (const auto& spCell : aspFret) fnEach(spCell);
  for (const auto& aspTrack : m_aspDrumsCells)
    for (const auto& spCell : aspTrack) fnEach(spCell);
}

bool QvControllerInstrument::Get_bLitOwner(const boost::shared_ptr<QvItem>& spOwner) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // A null spOwner gives false even after a null owner was set, and an owner that no longer exists
  // locks to null and so matches nobody.
  return m_bLitOwned && spOwner && m_wpLitOwner.lock() == spOwner;
}

bool QvControllerInstrument::Set_spLitOwner(const boost::shared_ptr<QvItem>& spOwner) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const boost::shared_ptr<QvItem> spBefore = m_wpLitOwner.lock();
  if (m_bLitOwned && spBefore == spOwner) return false;
  // m_bLitOwned tells "no owner set yet" from an owner that is null or gone. The first owner
  // simply takes over what is lit at that moment: nothing is stored or switched off, and the
  // result is false.
  const bool bFirst = !m_bLitOwned;
  m_bLitOwned = true;
  m_wpLitOwner = spOwner;
  if (bFirst) return false;
  // Records of slides that are gone are dropped, and so is an older record of the slide being
  // left; this keeps at most one record per slide once the new one is added below.
  m_vOwnersLit.erase(std::remove_if(m_vOwnersLit.begin(), m_vOwnersLit.end(),
                                    [&](const QvOwnerLit& kept) {
                                      const boost::shared_ptr<QvItem> spKept = kept.wpOwner.lock();
                                      return !spKept || spKept == spBefore;
                                    }),
                     m_vOwnersLit.end());
  // What the slide left had lit stays its own.
  if (spBefore) {
    QvOwnerLit kept;
    kept.wpOwner = spBefore;
    // Root flag, step value and source are stored with each lit cell because the cells are shared
    // between slides, and the next slide's notes may overwrite them.
    ForEach_Cell([&kept](const boost::shared_ptr<QvInstrCell>& spCell) {
      if (spCell && spCell->m_bOn)
        kept.vCells.push_back({spCell, spCell->m_bRootNote, spCell->m_nStepValue, spCell->Get_spItem_NOTE_SOURCE()});
    });
    kept.vEntries = s_vInstrEntries;
    kept.aeStringState = m_veStringState;
    kept.spCaption = m_spCaptionItem;
    // A slide with nothing lit gets no record; string states by themselves do not count.
    if (!kept.vCells.empty() || !kept.vEntries.empty() || kept.spCaption) m_vOwnersLit.push_back(std::move(kept));
  }
  // Must follow the copying above, which reads the very flags and lists emptied here. The entries
  // and the caption are cleared separately because Reset_bOn_All leaves them.
  Reset_bOn_All();
  s_vInstrEntries.clear();
  m_spCaptionItem.reset();
  // The slide shown lights what it had lit when it was left.
  const auto itKept = std::find_if(m_vOwnersLit.begin(), m_vOwnersLit.end(), [&](const QvOwnerLit& kept) {
    // Without the test of spOwner, a null owner would match a record whose slide is gone, since
    // that too locks to null.
    return spOwner && kept.wpOwner.lock() == spOwner;
  });
  if (itKept != m_vOwnersLit.end()) {
    for (const QvOwnerLit::QvLitCell& lit : itKept->vCells) {
      // The cells are set directly, so coming back to a slide sends no note-on.
      lit.spCell->m_bOn = true;
      lit.spCell->m_bRootNote = lit.bRootNote;
      lit.spCell->m_nStepValue = lit.nStepValue;
      lit.spCell->Set_spItem_NOTE_SOURCE(lit.spSource);
    }
    s_vInstrEntries = itKept->vEntries;
    m_veStringState = itKept->aeStringState;
    m_spCaptionItem = itKept->spCaption;
    // The live state now stands for this slide, and a fresh record is made when it is left again.
    // The erase comes last because it ends the life of what itKept points to.
    m_vOwnersLit.erase(itKept);
  }
  // True means the lit notes were exchanged. Neither a redraw nor a scene update is asked for
  // here, so that is up to the caller.
  return true;
}

// The cells, entries and caption stay as they are; just the ownership and the stored records go.
// The next Set_spLitOwner counts as the first again and takes over whatever is lit then.
void QvControllerInstrument::Forget_LitOwners() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_vOwnersLit.clear();
  m_wpLitOwner.reset();
  m_bLitOwned = false;
}
