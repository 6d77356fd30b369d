// Sections:
// ---- Vocabulary ----
// ---- Snapshots ----
// ---- Staff verbs ----
// ---- Note entry ----
// ---- Group verbs ----
// ---- The verbs, one method each ----
// ---- Execute, undo and redo ----
// ---- Note entry from the switch bar ----
#include "generic/commands/GGENERIC_COMMAND_NOTATION.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SCALE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "sound/GSOUND_MIDI.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <string>

// ---- Vocabulary ---------------------------------------------------------------------------------

namespace {

// Runs the notation verbs and makes them undoable. Execute splits the text into a verb and its
// pieces, finds the verb's row in one table, snapshots the score, lets one method of
// qvNotationVerbs do the work, and snapshots again after selecting what was made. Undo and redo
// share Apply, which puts back the notes, groups or key signature the verb touched and then the
// layout of the staves. What passes between them lives in the command's QvPimplNotation, so Apply
// relies on an Execute that succeeded. The switch bar's three entry points build parameter texts
// and take the same path.
bool ReadStaff(const std::wstring& wszText, qvStaff* peStaff) {
  for (int i = 0; i < QV_STAFF_COUNT; ++i)
    if (wszText == QvStaffKind::Of(static_cast<qvStaff>(i)).wszToken) {
      *peStaff = static_cast<qvStaff>(i);
      return true;
    }
  // An unmatched name leaves *peStaff as it was; the callers give up on false, so their starting
  // value is not used.
  return false;
}

bool ReadInstrument(const std::wstring& wszText, qvInstrument* peInstrument) {
  // Two numbers name the keyboard, so "0" and "1" both give it; a text outside the four listed
  // here is refused.
  if (wszText == L"0" || wszText == L"1") *peInstrument = QV_INSTRUMENT_KEYBOARD;
  else if (wszText == L"2") *peInstrument = QV_INSTRUMENT_GUITAR;
  else if (wszText == L"3") *peInstrument = QV_INSTRUMENT_BASS;
  else return false;
  return true;
}

// The place in the list is the stroke's code: none 0, down 1, up 2. EnterNote stores it in the
// note's engraving as it stands.
bool ReadStroke(const std::wstring& wszText, int* piStroke) {
  static const wchar_t* const s_awszStrokes[] = {L"none", L"down", L"up"};
  for (int i = 0; i < 3; ++i)
    if (wszText == s_awszStrokes[i]) {
      *piStroke = i;
      return true;
    }
  return false;
}

// A whole number and nothing else; a string, fret or voicing that is no number is a wrong
// parameter, not a conversion fault.
bool ReadInt(const std::wstring& wszText, int* pi) {
  if (wszText.empty()) return false;
  // A sign may lead but needs something after it: "-3" goes on from its second character, while
  // "-" and "+" alone stop at the next line.
  std::size_t zi = (wszText[0] == L'-' || wszText[0] == L'+') ? 1 : 0;
  if (zi == wszText.size()) return false;
  for (; zi < wszText.size(); ++zi)
    if (wszText[zi] < L'0' || wszText[zi] > L'9') return false;
  // The characters are checked by now; the parser has the last word on the value, and its answer
  // is returned.
  return QvGenericUtilsParser::Get_iValue(wszText, *pi);
}

// The verb, its group kind and what it takes.
enum class qvVerb {
  // StaffRange and Nothing are accepted, change nothing and report success. Unknown stands in no
  // row of the table, so an unlisted verb is refused by FindVerb before Execute's switch sees it.
  ClearActiveStaff, DeleteActiveStaff, DeleteActiveStaffGroup, DeleteAllStaves, Staff, StaffGroup,
  StaffRange, TargetStaff, Signature, Populate, Note, Rest, Chord, Group, Ungroup, Nothing, Unknown
};

// eGroup counts for the rows whose verb is Group; the others carry QV_NOTEGROUP_CHORD to fill the
// field.
struct qvVerbRow {
  const wchar_t* wszVerb;
  qvVerb eVerb;
  qvNoteGroup eGroup;
};
// A new verb needs a row here, a case in Execute's switch and one in Apply's, or its change would
// have no matching undo. Five rows share qvVerb::Group and differ in the kind they build:
// group_beam gives QV_NOTEGROUP_BEAM, group_scale QV_NOTEGROUP_TIE_SLUR_02.
const qvVerbRow s_aVerbs[] = {
    {L"clear_active_staff", qvVerb::ClearActiveStaff, QV_NOTEGROUP_CHORD},
    {L"delete_active_staff", qvVerb::DeleteActiveStaff, QV_NOTEGROUP_CHORD},
    {L"delete_active_staffgroup", qvVerb::DeleteActiveStaffGroup, QV_NOTEGROUP_CHORD},
    {L"delete_all_staves", qvVerb::DeleteAllStaves, QV_NOTEGROUP_CHORD},
    {L"staff", qvVerb::Staff, QV_NOTEGROUP_CHORD},
    {L"staffgroup", qvVerb::StaffGroup, QV_NOTEGROUP_CHORD},
    {L"staffrange", qvVerb::StaffRange, QV_NOTEGROUP_CHORD},
    {L"target_staff", qvVerb::TargetStaff, QV_NOTEGROUP_CHORD},
    {L"signature", qvVerb::Signature, QV_NOTEGROUP_CHORD},
    {L"populate", qvVerb::Populate, QV_NOTEGROUP_CHORD},
    {L"generic_note", qvVerb::Note, QV_NOTEGROUP_CHORD},
    {L"generic_rest", qvVerb::Rest, QV_NOTEGROUP_CHORD},
    {L"generic_chord", qvVerb::Chord, QV_NOTEGROUP_CHORD},
    {L"group_chord", qvVerb::Group, QV_NOTEGROUP_CHORD},
    {L"group_beam", qvVerb::Group, QV_NOTEGROUP_BEAM},
    {L"group_tieslur", qvVerb::Group, QV_NOTEGROUP_TIE_SLUR_01},
    {L"group_tuplet", qvVerb::Group, QV_NOTEGROUP_N_TUPLET},
    {L"group_scale", qvVerb::Group, QV_NOTEGROUP_TIE_SLUR_02},
    {L"group_ungroup", qvVerb::Ungroup, QV_NOTEGROUP_CHORD},
    {L"nudge", qvVerb::Nothing, QV_NOTEGROUP_CHORD},
    {L"clone_clef_to_tab", qvVerb::Nothing, QV_NOTEGROUP_CHORD},
    {L"clone_tab_to_clef", qvVerb::Nothing, QV_NOTEGROUP_CHORD},
};

// The pointer goes into the static table and so outlives the call; null means the text is no verb.
// The match is exact, capitals included.
const qvVerbRow* FindVerb(const std::wstring& wszVerb) {
  for (const qvVerbRow& row : s_aVerbs)
    if (wszVerb == row.wszVerb) return &row;
  return nullptr;
}

// The display lists are reset before the redraw, so that the redraw shows the changed score and
// not a stored drawing.
void Refresh() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

// ---- Snapshots ----------------------------------------------------------------------------------

QvNotationScore TakeScore(QvNotation& notation) {
  // The lists are copied but the items in them are shared, so the snapshot keeps deleted staves
  // alive and undo brings back the same objects, which other commands may still point to. The
  // staves' notes and note groups are not in it; the verbs keep those themselves.
  QvNotationScore score;
  score.vspStaves = notation.m_avspRoots[QV_NOTAROOT_STAFF];
  score.vspStaffGroups = notation.m_avspRoots[QV_NOTAROOT_STAFFGROUP];
  // The staves a group refers to are kept as a second list beside the group, because deleting a
  // staff edits the group's own list in place.
  for (const boost::shared_ptr<QvItem>& spItem : score.vspStaffGroups)
    if (const boost::shared_ptr<QvStaffGroup> spGroup = boost::dynamic_pointer_cast<QvStaffGroup>(spItem))
      score.vStaffRefs.emplace_back(spGroup, *spGroup->Get_pvspItems(0));
  for (const boost::shared_ptr<QvItem>& spItem : score.vspStaves)
    if (const boost::shared_ptr<QvStaff> spStaff = boost::dynamic_pointer_cast<QvStaff>(spItem))
      score.vBarEntries.emplace_back(spStaff, *spStaff->Get_pvspItems(2));
  score.spTargetStaff = notation.Get_spTargetStaff();
  score.ziActiveStaffGroup = notation.Get_ziActiveStaffGroup();
  // Tells a real snapshot from a default one, which PutScore skips: an empty score must not wipe
  // the notation.
  score.bTaken = true;
  return score;
}

// The order counts. The root lists come back first, then the contents of the groups and staves,
// then the two lookup maps and the ids, which go by those lists, and last the active group and the
// target, which name items that have to be in place by then.
void PutScore(QvNotation& notation, const QvNotationScore& score) {
  if (!score.bTaken) return;
  notation.m_avspRoots[QV_NOTAROOT_STAFF] = score.vspStaves;
  notation.m_avspRoots[QV_NOTAROOT_STAFFGROUP] = score.vspStaffGroups;
  for (const auto& refs : score.vStaffRefs) {
    *refs.first->Get_pvspItems(0) = refs.second;
    // The group's list and the staff's pointer back to it are two ends of one link; putting back
    // the list alone could leave a staff naming another group.
    for (const boost::shared_ptr<QvItem>& spItem : refs.second)
      if (const boost::shared_ptr<QvStaff> spStaff = boost::dynamic_pointer_cast<QvStaff>(spItem))
        spStaff->Set_spStaffGroup(refs.first);
  }
  for (const auto& entries : score.vBarEntries) *entries.first->Get_pvspItems(2) = entries.second;
  notation.Update_multimapStaves_ByType();
  notation.Update_multimapStaffGroups_ByInstrument();
  notation.UpdateChildrenIds();
  notation.Set_ziActiveStaffGroup(score.ziActiveStaffGroup);
  notation.Set_spTargetStaff(score.spTargetStaff);
  // The staff carries a target flag of its own beside the notation's pointer; a score kept without
  // a target skips it.
  if (score.spTargetStaff) score.spTargetStaff->Set_bTarget(true);
  notation.Set_bModified(true);
}

// The whole score before (or after) the verb, for its undo (or redo).
void KeepScore(QvPimplNotation& pimpl, QvNotation& notation, bool bAfter) {
  // The score and the two plain lists beside it come from one snapshot, so they cannot differ.
  QvNotationScore& score = bAfter ? pimpl.m_score_AFTER : pimpl.m_score_BEFORE;
  score = TakeScore(notation);
  (bAfter ? pimpl.m_vspStaves_AFTER : pimpl.m_vspStaves_BEFORE) = score.vspStaves;
  (bAfter ? pimpl.m_vspStaffGroups_AFTER : pimpl.m_vspStaffGroups_BEFORE) = score.vspStaffGroups;
}

// Putting a list of notes back returns the same note objects with whatever a group verb wrote into
// them, so their values are kept here note by note. A beam that turned a quarter into an eighth is
// undone from these fields, not from the list.
std::vector<QvNotationNoteFields> TakeNoteFields(QvStaff& staff) {
  std::vector<QvNotationNoteFields> vFields;
  for (const boost::shared_ptr<QvItem>& spItem : *staff.Get_pvspItems(0)) {
    const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem);
    // Items that are no notes are left out, so the result can be shorter than the staff's list and
    // is matched to the notes by pointer, not by place.
    if (!spNote) continue;
    QvNotationNoteFields fields;
    fields.spNote = spNote;
    fields.fTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
    fields.fDuration = spNote->Get_fBeat(QV_ITEMBEAT_DURATION);
    fields.eNoteDuration = spNote->m_eNoteDuration;
    fields.eNotationSymbol = spNote->m_eNotationSymbol;
    fields.engraving = spNote->m_engraving;
    fields.viBeamStates = spNote->m_viBeamStates;
    fields.ziIndexInBeam = spNote->m_ziIndexInBeam;
    // One slot for each group kind, empty ones too, so the place in the vector is the kind and
    // PutNoteFields can index by it.
    for (int e = 0; e < QV_NOTEGROUP_COUNT; ++e)
      fields.vspGroupSlots.push_back(spNote->Get_spNoteGroup(static_cast<qvNoteGroup>(e)));
    vFields.push_back(fields);
  }
  return vFields;
}

// Writes the kept values straight into the notes, group slots included, and so has to come after
// anything else that sets those slots, as it does in PutGroups.
void PutNoteFields(const std::vector<QvNotationNoteFields>& vFields) {
  for (const QvNotationNoteFields& fields : vFields) {
    QvNote& note = *fields.spNote;
    note.Set_fBeat(QV_ITEMBEAT_TIME, fields.fTime, true);
    note.Set_fBeat(QV_ITEMBEAT_DURATION, fields.fDuration, true);
    note.m_eNoteDuration = fields.eNoteDuration;
    note.m_eNotationSymbol = fields.eNotationSymbol;
    note.m_engraving = fields.engraving;
    note.m_viBeamStates = fields.viBeamStates;
    note.m_ziIndexInBeam = fields.ziIndexInBeam;
    for (int e = 0; e < QV_NOTEGROUP_COUNT; ++e)
      note.Set_spNoteGroup(static_cast<qvNoteGroup>(e), fields.vspGroupSlots[static_cast<unsigned>(e)]);
    note.Set_bModified(true);
  }
}

void PutStaffLists(QvNotation& notation, QvStaff& staff, const QvItemVector& vspNotes, const QvItemVector* pvspGroups) {
  *staff.Get_pvspItems(0) = vspNotes;
  // Null leaves the groups alone. Both lists are copied in, so the kept ones stay whole for the
  // next undo or redo, and the ids are renewed once the lists stand.
  if (pvspGroups) *staff.Get_pvspItems(1) = *pvspGroups;
  notation.UpdateChildrenIds();
  staff.Set_bModified(true);
}

// ---- Staff verbs --------------------------------------------------------------------------------

// The target slide's template, which names the staff group a notation keeps active.
int TargetTemplate() {
  // Without a target slide the template counts as 0.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? static_cast<int>(spSlide->Get_eSlideTemplate()) : 0;
}

// ---- Note entry ---------------------------------------------------------------------------------

boost::shared_ptr<QvNote> NewNote(qvNote eNote) {
  // The notes this command makes come from this one place, so none reaches a staff without being
  // registered in the colour map.
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(eNote);
  QvItem::ColorMap_Register(spNote);
  return spNote;
}

void SetDuration(QvNote& note, qvNoteDuration eDuration, qvSymbolType eType) {
  // The symbol depends on the duration and the type together, so one duration gives a note sign or
  // a rest sign. Both fields are compared before they are written, and the note is marked modified
  // for a real change alone.
  const qvNotationSymbol eSymbol = QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(eDuration, eType);
  if (note.m_eNoteDuration != eDuration) {
    note.m_eNoteDuration = eDuration;
    note.Set_bModified(true);
  }
  if (note.m_eNotationSymbol != eSymbol) {
    note.m_eNotationSymbol = eSymbol;
    note.Set_bModified(true);
  }
}

// To be called before the note is added to the staff: the start is the staff's next offset, asked
// for while this note is not yet among its notes.
void SetLengthAndStart(QvNote& note, QvStaff& staff, double fLength) {
  note.Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
  note.Set_fBeat(QV_ITEMBEAT_TIME, staff.Get_fBeatsNextNoteOffset(), true);
}

// ---- Group verbs --------------------------------------------------------------------------------

// The chord a selected chord, section or change stands for on a staff of the type.
boost::shared_ptr<QvChord> ChordOfItem(const boost::shared_ptr<QvItem>& spItem, qvStaffType eType) {
  // A change is asked for its item at place 0 for a staff and at place 1 otherwise; a section
  // answers through its first change, by one further call. A missing chord or another item type
  // gives null, which the callers take as nothing to add.
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CHORD: return boost::dynamic_pointer_cast<QvChord>(spItem);
    case QV_ITEMTYPE_CHANGE: {
      const unsigned zi = eType == QV_STAFFTYPE_STAFF ? 0 : 1;
      return spItem->Get_nItems(0) > zi ? boost::dynamic_pointer_cast<QvChord>(spItem->Get_spItem(0, zi)) : nullptr;
    }
    case QV_ITEMTYPE_SECTION: {
      const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
      const boost::shared_ptr<QvChange> spChange = spSection ? spSection->Get_spChange(0) : nullptr;
      return spChange ? ChordOfItem(spChange, eType) : nullptr;
    }
    default: return nullptr;
  }
}

// How many notes a group verb would gather from the selection, counted before anything changes so
// that a group that cannot be built leaves the staff as it was.
unsigned CountGroupNotes(qvStaff eStaff) {
  // This walk has to follow the same rules as qvNoteGroupBuilder. With notes on treble, bass and
  // treble selected in that order, the first sets the reference, the second is passed over and the
  // count is 2, which is enough; treble and bass alone give 1, and BuildGroup refuses.
  unsigned nNotes = 0;
  qvStaff eReference = eStaff;
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem(zi);
    if (!spItem) continue;
    if (spItem->Get_eItemType() == QV_ITEMTYPE_NOTE) {
      if (zi == 0) eReference = spItem->Get_eStaff();
      if (zi == 0 || spItem->Get_eStaff() == eReference) ++nNotes;
    } else if (spItem->Get_eItemType() == QV_ITEMTYPE_SCALE) {
      qvNote aeNotes[24] = {};
      // A negative answer counts as no notes; cast as it is, it would become a huge unsigned
      // number.
      if (const auto spScale = boost::dynamic_pointer_cast<QvScale>(spItem))
        nNotes += static_cast<unsigned>(std::max(0, spScale->Get_eScaleNotes(aeNotes)));
      eReference = eStaff;
    } else if (const boost::shared_ptr<QvChord> spChord = ChordOfItem(spItem, QvMusicUtils::Get_eStaffType(eStaff))) {
      // The voicing is asked for exactly as Add_ChordNotes asks for it, so the count here is the
      // number of notes made there.
      qvNote aeNotes[6] = {};
      int aiStringFret[6][2] = {};
      nNotes += spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeNotes, aiStringFret, true);
      eReference = eStaff;
    }
  }
  return nNotes;
}

// Adds a note made from a chord or scale item to the staff and the group.
void AddMadeNote(QvStaff& staff, QvNoteGroup& group, const boost::shared_ptr<QvNote>& spNote,
                 qvNoteDuration eDuration, const QvItem& source) {
  // A made note takes its start and length from the item it comes from, not from the end of the
  // staff, so the notes of one chord share the chord's time. The const_cast is there for
  // Get_fBeat; nothing is set on the source.
  spNote->Set_eStaff(staff.Get_eStaff());
  SetDuration(*spNote, eDuration, QV_SYMBOLTYPE_NOTE);
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, const_cast<QvItem&>(source).Get_fBeat(QV_ITEMBEAT_TIME), true);
  spNote->Set_fBeat(QV_ITEMBEAT_DURATION, const_cast<QvItem&>(source).Get_fBeat(QV_ITEMBEAT_DURATION), true);
  staff.Add_spNote(spNote);
  group.Add_spNoteRef(spNote, false);
}

// A group gathers the selected notes of the first note's staff, and makes notes for the selected
// scales and chords; the first note sets the start, the length and the duration the others take.
struct qvNoteGroupBuilder {
  // A reference, so the builder must not outlive the staff; BuildGroup keeps both within one call.
  QvStaff& staff;
  qvNoteGroup eKind;
  boost::shared_ptr<QvNoteGroup> spGroup;
  // Starts as the target staff and moves to the first note's staff when the selection begins with
  // a note. Scales and chords set it back to the target, which is where their notes go.
  qvStaff eReference;
  double fStart = 0.0, fLength = 1.0;
  qvNoteDuration eReferenceDuration = QV_NOTEDURATION_DOUBLE_WHOLE;

  void Add_FirstNote(QvNote& note) {
    eReferenceDuration = note.m_eNoteDuration;
    // A beam needs eighths or shorter. The enum runs from long to short, so a value below
    // QV_NOTEDURATION_EIGHTH is a longer note: a leading quarter becomes an eighth, a sixteenth
    // stays.
    if (eKind == QV_NOTEGROUP_BEAM && eReferenceDuration < QV_NOTEDURATION_EIGHTH) {
      note.m_eNoteDuration = QV_NOTEDURATION_EIGHTH;
      note.Set_eNoteDuration_To_eNotationSymbol();
      note.Set_bModified(true);
      eReferenceDuration = QV_NOTEDURATION_EIGHTH;
    }
    fLength = note.Get_fBeat(QV_ITEMBEAT_DURATION);
    fStart = note.Get_fBeat(QV_ITEMBEAT_TIME);
    eReference = note.Get_eStaff();
  }

  // A chord's notes take the first one's time and length; a beam's, its duration. A note of
  // another staff stays out.
  void Add_Note(const boost::shared_ptr<QvNote>& spNote, bool bFirst) {
    if (bFirst) {
      Add_FirstNote(*spNote);
    } else {
      // Passed over without failing the verb: the other notes still form the group, and
      // CountGroupNotes has left this one out already.
      if (spNote->Get_eStaff() != eReference) return;
      if (eKind == QV_NOTEGROUP_CHORD) {
        spNote->Set_fBeat(QV_ITEMBEAT_TIME, fStart, true);
        spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
      } else if (eKind == QV_NOTEGROUP_BEAM && spNote->m_eNoteDuration < QV_NOTEDURATION_EIGHTH) {
        // A half note after a leading quarter ends as an eighth, because the quarter has already
        // been changed to one and set as the reference. A sixteenth does not come here and keeps
        // its own value.
        if (spNote->m_eNoteDuration != eReferenceDuration) {
          spNote->m_eNoteDuration = eReferenceDuration;
          spNote->Set_bModified(true);
        }
        spNote->Set_eNoteDuration_To_eNotationSymbol();
      }
    }
    // The selected note is in its staff already, so the group takes a reference and the staff gets
    // nothing new, unlike AddMadeNote, which serves both.
    spGroup->Add_spNoteRef(spNote, false);
  }

  // The scale's notes as quarters.
  void Add_ScaleNotes(const boost::shared_ptr<QvItem>& spItem) {
    const boost::shared_ptr<QvScale> spScale = boost::dynamic_pointer_cast<QvScale>(spItem);
    if (!spScale) return;
    qvNote aeNotes[24] = {};
    const int nNotes = spScale->Get_eScaleNotes(aeNotes);
    for (int n = 0; n < nNotes; ++n) {
      const boost::shared_ptr<QvNote> spNote = NewNote(static_cast<qvNote>(0));
      spNote->Set_eNote(aeNotes[n], false);
      AddMadeNote(staff, *spGroup, spNote, QV_NOTEDURATION_QUARTER, *spItem);
    }
    // Tells the scale which group was generated from it on this staff.
    spScale->Set_spNoteGroup_GENERATED(staff.Get_eStaff(), spGroup);
    eReference = staff.Get_eStaff();
  }

  // The voicing's notes as wholes: an octave down on a bass clef from a keyboard, on their string
  // and fret from a guitar or bass.
  void Add_ChordNotes(const boost::shared_ptr<QvChord>& spChord) {
    eReference = staff.Get_eStaff();
    qvNote aeNotes[6] = {};
    int aiStringFret[6][2] = {};
    const unsigned nNotes = spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeNotes, aiStringFret, true);
    const qvChordInstrument eInstrument = spChord->Get_eChordInstrument();
    for (unsigned n = 0; n < nNotes; ++n) {
      const boost::shared_ptr<QvNote> spNote = NewNote(static_cast<qvNote>(0));
      if (eInstrument == QV_CHORDINSTRUMENT_KEYBOARD) {
        // Pitches are semitone numbers, so -12 is one octave: 60 becomes 48.
        const int iShift = staff.Get_eStaff() == QV_STAFF_BASS_CLEF ? -12 : 0;
        spNote->Set_eNote(static_cast<qvNote>(aeNotes[n] + iShift), false);
      } else {
        spNote->Set_eNote(aeNotes[n], false);
        // The voicing gives a pair for each note, string first and fret second, so the fingering
        // is taken over and not worked out again from the pitch.
        spNote->Set_ziString(static_cast<unsigned>(aiStringFret[n][0]));
        spNote->Set_ziFret(static_cast<unsigned>(aiStringFret[n][1]));
      }
      AddMadeNote(staff, *spGroup, spNote, QV_NOTEDURATION_WHOLE, *spChord);
    }
    spChord->Set_spNoteGroup_GENERATED(staff.Get_eStaff(), spGroup);
  }
};

bool BuildGroup(QvPimplNotation& pimpl, qvNoteGroup eKind, boost::shared_ptr<QvItem>& spCreated) {
  QvStaff& staff = *pimpl.m_spStaff;
  // Refused before a note is made or changed, so a selection that gives fewer than two notes
  // leaves nothing to take back.
  if (CountGroupNotes(staff.Get_eStaff()) < 2) return false;
  // Has to come before the builder runs, which can rewrite the durations and times of the selected
  // notes.
  pimpl.m_vNoteFields_BEFORE = TakeNoteFields(staff);
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(eKind);
  QvItem::ColorMap_Register(spGroup);
  qvNoteGroupBuilder builder{staff, eKind, spGroup, staff.Get_eStaff()};
  // The selection is read whole first: a note made below is selected by nobody meanwhile.
  std::vector<boost::shared_ptr<QvItem>> vspSelected;
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) vspSelected.push_back(QvLibrary::Get_spSelectedItem(zi));
  for (unsigned zi = 0; zi < vspSelected.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = vspSelected[zi];
    if (!spItem) continue;
    if (const boost::shared_ptr<QvNote> spNote =
            spItem->Get_eItemType() == QV_ITEMTYPE_NOTE ? boost::dynamic_pointer_cast<QvNote>(spItem) : nullptr)
      builder.Add_Note(spNote, zi == 0);
    else if (spItem->Get_eItemType() == QV_ITEMTYPE_SCALE)
      builder.Add_ScaleNotes(spItem);
    else if (const boost::shared_ptr<QvChord> spChord = ChordOfItem(spItem, staff.Get_eStaffType()))
      builder.Add_ChordNotes(spChord);
  }
  // Told once, after the last reference is in and before the staff takes the group.
  spGroup->OnChildNoteChanged();
  staff.Add_spNoteGroup(spGroup);
  pimpl.m_spNotation->UpdateChildrenIds();
  pimpl.m_vspGroups.push_back(spGroup);
  // The notes are kept as well as the groups: scales and chords add notes to the staff, and redo
  // has to bring those back too.
  pimpl.m_vspNotes_AFTER = *staff.Get_pvspItems(0);
  pimpl.m_vspNoteGroups_AFTER = *staff.Get_pvspItems(1);
  pimpl.m_vNoteFields_AFTER = TakeNoteFields(staff);
  spCreated = spGroup;
  return true;
}

bool Ungroup(QvPimplNotation& pimpl) {
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem(zi);
    if (!spItem) continue;
    if (const boost::shared_ptr<QvNoteGroup> spGroup =
            spItem->Get_eItemType() == QV_ITEMTYPE_NOTE_GROUP ? boost::dynamic_pointer_cast<QvNoteGroup>(spItem) : nullptr) {
      const boost::shared_ptr<QvStaff> spStaff = spGroup->Get_spParentStaff();
      // The notes are let go after the staff has given the group up; a group without a staff is
      // passed over and stays whole. m_vspGroups keeps the removed group alive for undo, which
      // hands its notes back to it.
      if (spStaff && spStaff->Del_spNoteGroup(spGroup)) {
        spGroup->SetChildren_spNoteGroup(boost::shared_ptr<QvNoteGroup>());
        pimpl.m_vspGroups.push_back(spGroup);
      }
    }
    if (pimpl.m_vspGroups.empty()) return false;
    pimpl.m_vspNoteGroups_AFTER = *pimpl.m_spStaff->Get_pvspItems(1);
  }
  return true;
}

}  // namespace

// ---- The verbs, one method each ----------------------------------------------------------------

namespace {

// What one run of the command works on, and one method per verb. A method reads all its parameters
// before it changes the score and answers false, leaving it as it was, for a parameter it cannot use.
struct qvNotationVerbs {
  // References to the command's pimpl and to Execute's locals: the struct serves one run, and what
  // undo needs later has to be put into pimpl.
  QvPimplNotation& pimpl;
  QvNotation& notation;
  const std::vector<std::wstring>& vwszTokens;
  // The first piece is there for certain, because Execute refuses an empty list before it builds
  // this struct.
  const std::wstring& wszFirst;
  // What the verb made, selected afterwards.
  boost::shared_ptr<QvItem> spCreated;

  // The target staff emptied of its notes and groups.
  bool ClearActiveStaff() {
    // The selection goes first, as selected notes or groups may be among those about to leave the
    // staff.
    QvLibrary::UnselectAll(false, true);
    // Undo needs the note fields beside the two lists: Apply writes them back once the notes are
    // in the staff again.
    pimpl.m_vNoteFields_BEFORE = TakeNoteFields(*pimpl.m_spStaff);
    pimpl.m_vspNotes_BEFORE = *pimpl.m_spStaff->Get_pvspItems(0);
    pimpl.m_vspNoteGroups_BEFORE = *pimpl.m_spStaff->Get_pvspItems(1);
    PutStaffLists(notation, *pimpl.m_spStaff, QvItemVector(), nullptr);
    pimpl.m_spStaff->Get_pvspItems(1)->clear();
    pimpl.m_vspNotes_AFTER.clear();
    pimpl.m_vspNoteGroups_AFTER.clear();
    notation.KeepValidTargetStaff();
    return true;
  }

  // The target staff taken out of the notation and of every staff group that refers to it.
  bool DeleteActiveStaff() {
    QvLibrary::UnselectAll(false, true);
    if (!notation.Del_spStaff(pimpl.m_spStaff)) return false;
    // The snapshot serves to name the groups; the lists edited are the live ones, and the copies
    // beside them stay whole for undo. The erase takes out every entry for the staff, should a
    // group name it twice.
    for (const auto& refs : pimpl.m_score_BEFORE.vStaffRefs) {
      QvItemVector& vspRefs = *refs.first->Get_pvspItems(0);
      vspRefs.erase(std::remove(vspRefs.begin(), vspRefs.end(), boost::shared_ptr<QvItem>(pimpl.m_spStaff)), vspRefs.end());
    }
    notation.KeepValidTargetStaff();
    return true;
  }

  // The active staff group taken out.
  bool DeleteActiveStaffGroup() {
    // Looked up before the selection is cleared, and refused here while nothing has changed.
    const boost::shared_ptr<QvStaffGroup> spGroup = notation.Get_spStaffGroup(notation.Get_ziActiveStaffGroup());
    if (!spGroup) return false;
    QvLibrary::UnselectAll(false, true);
    if (!notation.Del_spStaffGroup(spGroup)) return false;
    // The active group's index may now name another group or none, so it is settled again from the
    // slide's template.
    notation.KeepValidActiveStaffGroup(TargetTemplate());
    return true;
  }

  // Every staff and group taken out, and the template's default staves made again.
  bool DeleteAllStaves() {
    QvLibrary::UnselectAll(false, true);
    // Emptying the root lists goes round Del_spStaff and Del_spStaffGroup, so the target and both
    // lookup maps are brought in line by hand before new staves are added.
    notation.m_avspRoots[QV_NOTAROOT_STAFF].clear();
    notation.m_avspRoots[QV_NOTAROOT_STAFFGROUP].clear();
    notation.Set_spTargetStaff(boost::shared_ptr<QvStaff>());
    notation.Update_multimapStaves_ByType();
    notation.Update_multimapStaffGroups_ByInstrument();
    // The default staves, without a second cursor: the notation keeps the ones it has.
    const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
    // The instrument comes from the General.Template preference, while the active group below is
    // chosen by the target slide's template.
    notation.Add_spStaffGroup(spHost->Get_eSlideTemplate_To_eInstrument(spHost->Get_iPreference(L"General.Template")), true);
    notation.KeepValidActiveStaffGroup(TargetTemplate());
    notation.KeepValid_spTargetStaff(nullptr, true);
    return true;
  }

  // A staff of the named kind, added to the active staff group.
  bool AddStaff() {
    qvStaff eStaff{};
    if (!ReadStaff(wszFirst, &eStaff)) return false;
    const boost::shared_ptr<QvStaff> spStaff = notation.Add_spStaff(eStaff);
    if (!spStaff) return false;
    // Without an active group the staff is added to the notation all the same and belongs to no
    // group's list through this call.
    if (const boost::shared_ptr<QvStaffGroup> spGroup = notation.Get_spStaffGroup(notation.Get_ziActiveStaffGroup()))
      spGroup->Add_spStaffRef(spStaff);
    notation.KeepValidTargetStaff();
    spCreated = spStaff;
    return true;
  }

  // A staff group for the instrument named by its number.
  bool AddStaffGroup() {
    qvInstrument eInstrument{};
    if (!ReadInstrument(wszFirst, &eInstrument)) return false;
    const boost::shared_ptr<QvStaffGroup> spGroup = notation.Add_spStaffGroup(eInstrument, true);
    if (!spGroup) return false;
    notation.KeepValidTargetStaff();
    spCreated = spGroup;
    return true;
  }

  // The first staff of the named kind becomes the target (the target stays when there is none).
  bool TargetStaff() {
    qvStaff eStaff{};
    if (!ReadStaff(wszFirst, &eStaff)) return false;
    pimpl.m_spTargetStaff_BEFORE = notation.Get_spTargetStaff();
    pimpl.m_spTargetStaff_AFTER = notation.Get_spStaff_ByType(eStaff, 0);
    // A kind with no staff falls back to the present target, and the command still reports
    // success.
    if (!pimpl.m_spTargetStaff_AFTER) pimpl.m_spTargetStaff_AFTER = pimpl.m_spTargetStaff_BEFORE;
    if (pimpl.m_spTargetStaff_AFTER) pimpl.m_spTargetStaff_AFTER->Set_bTarget(true);
    notation.KeepValidTargetStaff();
    return true;
  }

  // The notation's key signature.
  bool SetSignature() {
    qvKeySignature eKey{};
    if (!QvMusicUtils::Get_eKeySignature(wszFirst.c_str(), &eKey)) return false;
    // Execute has set the keys before and after alike; this line makes them differ, unless the key
    // asked for is the one in use.
    pimpl.m_eKeySignature_AFTER = eKey;
    if (eKey != notation.Get_eKeySignature()) {
      notation.Set_eKeySignature(eKey);
      notation.Set_bModified(true);
    }
    notation.Update_StaffLineNotes();
    return true;
  }

  // The target staff filled from the target slide's song or the target MIDI track.
  bool Populate() {
    if (wszFirst == L"gentrack")
      pimpl.m_spSource = QvLibrary::Get_spTargetSlide();
    else if (wszFirst == L"midi")
      pimpl.m_spSource = boost::static_pointer_cast<QvItem>(QvLibrary::Get_spTargetTrack_Midi());
    else
      return false;
    // A missing slide or track is refused here, before PopulateNotation is given anything.
    if (!pimpl.m_spSource) return false;
    // The notation refuses to fill itself until it can do so without losing the staves.
    if (!notation.PopulateNotation(pimpl.m_spStaff->Get_eStaff(), pimpl.m_spSource, true)) return false;
    // The notes before were kept by Execute and still fit, since the staff filled is the target it
    // started from.
    pimpl.m_vspNotes_AFTER = *pimpl.m_spStaff->Get_pvspItems(0);
    return true;
  }

  // A note at the end of the staff: "note|duration" on a staff, "string|fret|stroke" on a tablature.
  bool EnterNote() {
    if (vwszTokens.size() < 2) return false;
    // A single digit is a string number and means a tablature entry: "2|5|up" is string 2, fret 5,
    // upstroke. A first piece of another form has to be a note name.
    const bool bTab = wszFirst.size() == 1 && wszFirst[0] >= L'0' && wszFirst[0] <= L'9';
    int iString = 0, iFret = 0, iStroke = 0;
    qvNote eNote{};
    qvNoteDuration eDuration{};
    // Everything is read before the score changes: a note that cannot be entered moves no target.
    if (bTab) {
      if (vwszTokens.size() != 3 || !ReadInt(vwszTokens[0], &iString) || !ReadInt(vwszTokens[1], &iFret) ||
          iFret < 0 || !ReadStroke(vwszTokens[2], &iStroke))
        return false;
    } else if (!QvMusicUtils::Get_eNote(wszFirst, &eNote) ||
               !QvMusicUtils::Get_eNoteDuration(vwszTokens[1].c_str(), &eDuration)) {
      return false;
    }
    const qvStaffType eWanted = bTab ? QV_STAFFTYPE_TAB : QV_STAFFTYPE_STAFF;
    pimpl.m_spStaff = notation.KeepValid_spTargetStaff(&eWanted, true);
    if (!pimpl.m_spStaff) return false;
    QvStaff& staff = *pimpl.m_spStaff;
    // The staff returned can be another than the target Execute found, so both lists are taken
    // again from it. With the old staff's lists, undo would write one staff's notes into another.
    pimpl.m_vspNotes_BEFORE = *staff.Get_pvspItems(0);
    pimpl.m_vspNoteGroups_BEFORE = *staff.Get_pvspItems(1);
    boost::shared_ptr<QvNote> spNote;
    if (bTab) {
      spNote = NewNote(static_cast<qvNote>(0));
      spNote->Set_eStaff(staff.Get_eStaff());
      spNote->Set_ziString(static_cast<unsigned>(iString));
      spNote->Set_ziFret(static_cast<unsigned>(iFret));
      if (spNote->m_engraving.iStroke != iStroke) {
        spNote->m_engraving.iStroke = iStroke;
        spNote->Set_bModified(true);
      }
      // Called after string and fret are set, as the pitch is worked out from them.
      spNote->Set_ziString_ziFret_To_eNote();
      spNote->Set_eSymbolType(QV_SYMBOLTYPE_NOTE);
      // A tablature entry names no duration, so its length is a fixed 1.0 beat.
      SetLengthAndStart(*spNote, staff, 1.0);
    } else {
      spNote = NewNote(eNote);
      spNote->Set_eStaff(staff.Get_eStaff());
      SetDuration(*spNote, eDuration, QV_SYMBOLTYPE_NOTE);
      // The length is asked for with the notation's time signature, because the note value that
      // makes one beat differs between meters.
      SetLengthAndStart(*spNote, staff, QvMusicUtils::Get_fNoteDuration(eDuration, notation.Get_eTimeSignature()));
    }
    staff.Add_spNote(spNote);
    notation.UpdateChildrenIds();
    // Kept for redo, which puts the same note object back and does not enter a new one.
    pimpl.m_vspNotes_AFTER = *staff.Get_pvspItems(0);
    spCreated = spNote;
    return true;
  }

  // A rest of the duration at the end of the staff.
  bool EnterRest() {
    qvNoteDuration eDuration{};
    if (!QvMusicUtils::Get_eNoteDuration(wszFirst.c_str(), &eDuration)) return false;
    // A rest asks for a QV_STAFFTYPE_STAFF staff whatever the target is, so the lists are taken
    // again from the staff returned, as in EnterNote.
    const qvStaffType eWanted = QV_STAFFTYPE_STAFF;
    pimpl.m_spStaff = notation.KeepValid_spTargetStaff(&eWanted, true);
    if (!pimpl.m_spStaff) return false;
    QvStaff& staff = *pimpl.m_spStaff;
    pimpl.m_vspNotes_BEFORE = *staff.Get_pvspItems(0);
    pimpl.m_vspNoteGroups_BEFORE = *staff.Get_pvspItems(1);
    const boost::shared_ptr<QvNote> spRest = NewNote(static_cast<qvNote>(0));
    spRest->Set_eStaff(staff.Get_eStaff());
    SetDuration(*spRest, eDuration, QV_SYMBOLTYPE_REST);
    SetLengthAndStart(*spRest, staff, QvMusicUtils::Get_fNoteDuration(eDuration, notation.Get_eTimeSignature()));
    staff.Add_spNote(spRest);
    notation.UpdateChildrenIds();
    pimpl.m_vspNotes_AFTER = *staff.Get_pvspItems(0);
    spCreated = spRest;
    return true;
  }

  // A chord's voicing as notes held together by a chord group: "root|chord|voicing|duration".
  bool EnterChord() {
    if (vwszTokens.size() < 4) return false;
    qvNote eRoot{};
    qvChord eChord{};
    int iVoicing = 0;
    qvNoteDuration eDuration{};
    if (!QvMusicUtils::Get_eNote(vwszTokens[0], &eRoot) || !QvMusicUtils::Get_eChord(vwszTokens[1], &eChord) ||
        !ReadInt(vwszTokens[2], &iVoicing) || iVoicing < 0 || iVoicing > 2 ||
        !QvMusicUtils::Get_eNoteDuration(vwszTokens[3].c_str(), &eDuration))
      return false;
    QvStaff& staff = *pimpl.m_spStaff;
    // A chord on the stack, there to be asked for its voicing and gone when the method ends; no
    // chord item enters the score.
    QvChord chord(eRoot, eChord, QV_CHORDINSTRUMENT_KEYBOARD, true);
    qvNote aeNotes[6] = {};
    int aiStringFret[6][2] = {};
    const unsigned nNotes = chord.GetVoicingNotes(static_cast<unsigned>(iVoicing), aeNotes, aiStringFret, true);
    // A chord of fewer than two notes is no chord: refused before a note is entered.
    if (nNotes < 2) return false;
    const int iShift = staff.Get_eStaff() == QV_STAFF_BASS_CLEF ? -12 : 0;
    // All pitches are tried, shift included, before the first note is made. A 5 on a bass clef
    // would become -7 and refuse the whole chord, instead of leaving half of it entered.
    for (unsigned n = 0; n < nNotes; ++n)
      if (!QvIsMidiNote(aeNotes[n] + iShift)) return false;
    pimpl.m_vNoteFields_BEFORE = TakeNoteFields(staff);
    const double fLength = QvMusicUtils::Get_fNoteDuration(eDuration, notation.Get_eTimeSignature());
    const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD);
    QvItem::ColorMap_Register(spGroup);
    for (unsigned n = 0; n < nNotes; ++n) {
      const boost::shared_ptr<QvNote> spNote = NewNote(static_cast<qvNote>(0));
      spNote->Set_eNote(static_cast<qvNote>(aeNotes[n] + iShift), false);
      spNote->Set_eStaff(staff.Get_eStaff());
      SetDuration(*spNote, eDuration, QV_SYMBOLTYPE_NOTE);
      SetLengthAndStart(*spNote, staff, fLength);
      staff.Add_spNote(spNote);
      spGroup->Add_spNoteRef(spNote, false);
    }
    spGroup->OnChildNoteChanged();
    staff.Add_spNoteGroup(spGroup);
    notation.UpdateChildrenIds();
    pimpl.m_vspGroups.push_back(spGroup);
    pimpl.m_vspNotes_AFTER = *staff.Get_pvspItems(0);
    pimpl.m_vspNoteGroups_AFTER = *staff.Get_pvspItems(1);
    // Taken after the group is complete, so redo writes back the notes' group slots as this verb
    // left them.
    pimpl.m_vNoteFields_AFTER = TakeNoteFields(staff);
    spCreated = spGroup;
    return true;
  }

  // The selected note groups taken apart.
  bool TakeGroupsApart() {
    // Kept before the groups let go, while the notes' slots still name them.
    pimpl.m_vNoteFields_BEFORE = TakeNoteFields(*pimpl.m_spStaff);
    if (!Ungroup(pimpl)) {
      // Nothing was taken apart when the first selected item is no group of a staff.
      return false;
    }
    pimpl.m_vspNoteGroups_AFTER = *pimpl.m_spStaff->Get_pvspItems(1);
    pimpl.m_vNoteFields_AFTER = TakeNoteFields(*pimpl.m_spStaff);
    return true;
  }

  // The selected notes (or a chord or scale item's notes) gathered into a new group of the kind.
  bool Group(qvNoteGroup eKind) { return BuildGroup(pimpl, eKind, spCreated); }
};

}  // namespace

// ---- Execute, undo and redo ---------------------------------------------------------------------

QvStlCommandNotation::QvStlCommandNotation(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplNotation>()) {}

// Checks the text, the verb and the target in turn, then runs one verb between two snapshots. A
// verb that answers false ends the run before the second snapshot, the selecting and the refresh.
int QvStlCommandNotation::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  std::vector<std::wstring> vwszTokens;
  QvGenericUtilsParser::Get_vwszTokenizedString(wszArgument, L"|", vwszTokens);
  // Empty pieces are dropped, so "2||up" has two pieces and not three, and EnterNote refuses it.
  // An argument of separators alone ends up empty and is refused next.
  vwszTokens.erase(std::remove(vwszTokens.begin(), vwszTokens.end(), std::wstring()), vwszTokens.end());
  // Verbs that use no argument need a piece as well, which is why the switch bar sends
  // "group_chord,0" and not the bare verb.
  if (vwszTokens.empty()) return QV_CMDRESULT_WRONGPARAMS;
  const qvVerbRow* pVerb = FindVerb(wszVerb);
  if (!pVerb) return QV_CMDRESULT_WRONGPARAMS;

  QvPimplNotation& pimpl = *m_spPimpl;
  pimpl.m_spNotation = QvLibrary::Get_spTargetNotation();
  // Held by shared pointer in the pimpl, so undo reaches this staff even after it has left the
  // notation or stopped being the target.
  pimpl.m_spStaff = QvLibrary::Get_spTargetStaff();
  if (!pimpl.m_spNotation || !pimpl.m_spStaff) return QV_CMDRESULT_WRONGPARAMS;
  QvNotation& notation = *pimpl.m_spNotation;
  pimpl.m_eKeySignature_BEFORE = pimpl.m_eKeySignature_AFTER = notation.Get_eKeySignature();
  pimpl.m_vspNotes_BEFORE = *pimpl.m_spStaff->Get_pvspItems(0);
  pimpl.m_vspNoteGroups_BEFORE = *pimpl.m_spStaff->Get_pvspItems(1);

  // Every verb may move the target (selecting what it made does), so each keeps the whole score.
  KeepScore(pimpl, notation, false);

  // The last member starts empty. A verb that makes something fills it, and that decides whether
  // anything is selected below.
  qvNotationVerbs verbs{pimpl, notation, vwszTokens, vwszTokens[0], {}};
  bool bDone = true;
  switch (pVerb->eVerb) {
    case qvVerb::ClearActiveStaff: bDone = verbs.ClearActiveStaff(); break;
    case qvVerb::DeleteActiveStaff: bDone = verbs.DeleteActiveStaff(); break;
    case qvVerb::DeleteActiveStaffGroup: bDone = verbs.DeleteActiveStaffGroup(); break;
    case qvVerb::DeleteAllStaves: bDone = verbs.DeleteAllStaves(); break;
    case qvVerb::Staff: bDone = verbs.AddStaff(); break;
    case qvVerb::StaffGroup: bDone = verbs.AddStaffGroup(); break;
    case qvVerb::StaffRange:
    case qvVerb::Nothing: break;
    case qvVerb::TargetStaff: bDone = verbs.TargetStaff(); break;
    case qvVerb::Signature: bDone = verbs.SetSignature(); break;
    case qvVerb::Populate: bDone = verbs.Populate(); break;
    case qvVerb::Note: bDone = verbs.EnterNote(); break;
    case qvVerb::Rest: bDone = verbs.EnterRest(); break;
    case qvVerb::Chord: bDone = verbs.EnterChord(); break;
    case qvVerb::Group: bDone = verbs.Group(pVerb->eGroup); break;
    case qvVerb::Ungroup: bDone = verbs.TakeGroupsApart(); break;
    case qvVerb::Unknown: bDone = false; break;
  }
  if (!bDone) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem>& spCreated = verbs.spCreated;

  if (spCreated) {
    // Done before the second snapshot: selecting can move the target, and redo has to bring back
    // the target as it stands after it.
    QvLibrary::Select_And_Instrument(spCreated, QvLibrary::Get_spTargetSlide());
    QvStlCommandBatch::Set_spLastCreatedItem(spCreated);
    spCreated->Set_bModified(true);
    // LetGoOfCreated compares the selection with this item at undo.
    pimpl.m_spCreated = spCreated;
  }
  KeepScore(pimpl, notation, true);
  Refresh();
  return QV_CMDRESULT_OK;
}

namespace {

// What an undo takes out of the score leaves the selection: an edit of it would reach nothing, and
// a staff let go of takes the target with it. The score's target is put back afterwards.
void LetGoOfCreated(const QvPimplNotation& pimpl) {
  // Verbs that made nothing leave this empty, and their undo keeps the selection as it is.
  if (!pimpl.m_spCreated) return;
  bool bSelected = false;
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi)
    bSelected = bSelected || QvLibrary::Get_spSelectedItem(zi) == pimpl.m_spCreated;
  // The whole selection goes when the made item is anywhere in it, not that item alone.
  if (bSelected) QvLibrary::UnselectAll(false, true);
}

// Compares first, so going back to the key in use marks nothing modified, while the line notes are
// renewed either way.
void PutSignature(QvNotation& notation, const QvPimplNotation& pimpl, bool bAfter) {
  const qvKeySignature eKey = bAfter ? pimpl.m_eKeySignature_AFTER : pimpl.m_eKeySignature_BEFORE;
  if (eKey != notation.Get_eKeySignature()) {
    notation.Set_eKeySignature(eKey);
    notation.Set_bModified(true);
  }
  notation.Update_StaffLineNotes();
}

// The staff's notes and groups as they were before or after, with the groups the verb made
// (bMade) or took apart (not bMade) holding their notes or letting them go.
void PutGroups(QvNotation& notation, const QvPimplNotation& pimpl, bool bAfter, bool bMade) {
  QvStaff& staff = *pimpl.m_spStaff;
  // Taking groups apart adds and removes no notes, so the staff's present list is used, and
  // writing it back to itself changes nothing.
  const QvItemVector& vspNotes = !bMade ? *staff.Get_pvspItems(0) : bAfter ? pimpl.m_vspNotes_AFTER : pimpl.m_vspNotes_BEFORE;
  PutStaffLists(notation, staff, vspNotes, bAfter ? &pimpl.m_vspNoteGroups_AFTER : &pimpl.m_vspNoteGroups_BEFORE);
  // bAfter == bMade means the groups exist on this side. Redo of a grouping (true, true) and undo
  // of an ungrouping (false, false) hand the groups their notes; the two mixed cases let the notes
  // go.
  for (const boost::shared_ptr<QvNoteGroup>& spGroup : pimpl.m_vspGroups)
    spGroup->SetChildren_spNoteGroup(bAfter == bMade ? spGroup : boost::shared_ptr<QvNoteGroup>());
  // Comes last, so the kept slots have the final say over what SetChildren_spNoteGroup wrote.
  PutNoteFields(bAfter ? pimpl.m_vNoteFields_AFTER : pimpl.m_vNoteFields_BEFORE);
}

}  // namespace

// Undo and redo in one: bAfter picks the kept side throughout, and the verb is read again from the
// command's own text. The switch puts back what a snapshot does not hold, the notes, groups or
// key; PutScore follows with the staves, their groups and the target. A staff made for an entered
// note therefore has its lists put first and then leaves the score.
bool QvStlCommandNotation::Apply(bool bAfter) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  const qvVerbRow* pVerb = FindVerb(wszVerb);
  QvPimplNotation& pimpl = *m_spPimpl;
  if (!pVerb || !pimpl.m_spNotation) return false;
  QvNotation& notation = *pimpl.m_spNotation;
  const QvNotationScore& score = bAfter ? pimpl.m_score_AFTER : pimpl.m_score_BEFORE;
  // Done while the score still holds the item. Redo brings that item back and has no need of this.
  if (!bAfter) LetGoOfCreated(pimpl);
  const QvItemVector& vspNotes = bAfter ? pimpl.m_vspNotes_AFTER : pimpl.m_vspNotes_BEFORE;
  switch (pVerb->eVerb) {
    case qvVerb::ClearActiveStaff:
      PutStaffLists(notation, *pimpl.m_spStaff, vspNotes,
                    bAfter ? &pimpl.m_vspNoteGroups_AFTER : &pimpl.m_vspNoteGroups_BEFORE);
      // Redo leaves the staff empty, so there are no note fields to write then.
      if (!bAfter) PutNoteFields(pimpl.m_vNoteFields_BEFORE);
      break;
    case qvVerb::Signature: PutSignature(notation, pimpl, bAfter); break;
    // A staff a note needed goes with it (below), and the target goes back where it was.
    case qvVerb::Populate:
    case qvVerb::Note:
    case qvVerb::Rest: PutStaffLists(notation, *pimpl.m_spStaff, vspNotes, nullptr); break;
    case qvVerb::Chord:
    case qvVerb::Group: PutGroups(notation, pimpl, bAfter, true); break;
    case qvVerb::Ungroup: PutGroups(notation, pimpl, bAfter, false); break;
    // The staff verbs are undone by the score alone.
    case qvVerb::DeleteActiveStaff:
    case qvVerb::DeleteActiveStaffGroup:
    case qvVerb::DeleteAllStaves:
    case qvVerb::Staff:
    case qvVerb::StaffGroup:
    case qvVerb::TargetStaff:
    case qvVerb::StaffRange:
    case qvVerb::Nothing:
    case qvVerb::Unknown: break;
  }
  PutScore(notation, score);
  Refresh();
  return true;
}

bool QvStlCommandNotation::Undo() { return Apply(false); }

bool QvStlCommandNotation::Redo() { return Apply(true); }

// ---- Note entry from the switch bar -------------------------------------------------------------

int QvStlCommandManager::Execute_CreateNote_GENERIC() {
  if (!QvLibrary::Get_spTargetNotation()) return QV_CMDRESULT_WRONGPARAMS;
  const qvNoteDuration eDuration = static_cast<qvNoteDuration>(QvControllerSwitchbar::Get_spControllerSwitchbar()->m_eNoteDuration);
  const std::wstring wszDuration = QvMusicUtils::Get_wszNoteDuration(eDuration, true);
  // With no target staff the treble clef's kind stands in and supplies the note to enter;
  // EnterNote then settles which staff gets it.
  const QvStaffKind* pKind =
      QvStaffKind::Get_pOf(QvLibrary::Get_spTargetStaff() ? QvLibrary::Get_eTargetStaff() : QV_STAFF_TREBLE_CLEF);
  if (!pKind) return 0;
  // A tablature entry has no piece for a duration, so the switch bar's choice does not reach it:
  // string 2, fret 5, upstroke is what gets entered.
  if (pKind->bTab) return Execute(L"notation", L"generic_note,2|5|up");
  return Execute(L"notation", (L"generic_note," + std::wstring(pKind->wszNewNote) + L"|" + wszDuration).c_str());
}

int QvStlCommandManager::Execute_CreateRest_GENERIC() {
  if (!QvLibrary::Get_spTargetNotation()) return QV_CMDRESULT_WRONGPARAMS;
  const qvStaff eStaff = QvLibrary::Get_spTargetStaff() ? QvLibrary::Get_eTargetStaff() : QV_STAFF_TREBLE_CLEF;
  const qvNoteDuration eDuration = static_cast<qvNoteDuration>(QvControllerSwitchbar::Get_spControllerSwitchbar()->m_eRestDuration);
  // On a staff of another kind nothing is entered and the answer is 0 all the same. The result of
  // Execute is not passed on either.
  if (eStaff == QV_STAFF_TREBLE_CLEF || eStaff == QV_STAFF_BASS_CLEF)
    Execute(L"notation", (L"generic_rest," + QvMusicUtils::Get_wszNoteDuration(eDuration, true)).c_str());
  return 0;
}

int QvStlCommandManager::Execute_CreateNoteGroup_GENERIC() {
  if (!QvLibrary::Get_spTargetNotation()) return QV_CMDRESULT_WRONGPARAMS;
  // Both tie and slur kinds issue the one tie/slur verb.
  static const wchar_t* const s_awszVerbs[QV_NOTEGROUP_COUNT] = {L"group_chord,0", L"group_beam,0", L"group_tieslur,0",
                                                                 L"group_tieslur,0", L"group_tuplet,0"};
  // The number is an index into the table above, so the order of that table has to follow
  // qvNoteGroup.
  const unsigned eGroup = QvControllerSwitchbar::Get_spControllerSwitchbar()->m_eNoteGroup;
  // A negative number would turn large in the unsigned and be refused here too, before it could
  // reach the table.
  if (eGroup >= QV_NOTEGROUP_COUNT) {
    // No command runs on this path, so the feedback is set here.
    Set_wszFeedback(L"notation", L"", QV_CMDRESULT_WRONGPARAMS);
    return QV_CMDRESULT_WRONGPARAMS;
  }
  const int eStaff = QvLibrary::Get_spTargetStaff() ? static_cast<int>(QvLibrary::Get_eTargetStaff()) : 0;
  if (eStaff < 7) Execute(L"notation", s_awszVerbs[eGroup]);
  return 0;
}
