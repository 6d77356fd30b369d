// The score in the native XML files: the notation element with its staves, auto-notations, staff
// cursors, staff groups and staff ranges, each staff with its notes and note groups. References between them (a note group's
// notes, a staff group's staves, clones, the target staff) are written as uuids and read into the
// pending fields that QvNotation::Resolve_ForIO links after the read.
//
// Sections:
// ---- Helpers ----
// ---- Notation ----
// ---- Staff ----
// ---- Staff group ----
// ---- Note group ----
// ---- Staff cursor, staff range and auto-notation ----
// ---- Dispatch ----

#include <cstdio>

#include "basics/QvSystemLog.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Child;

namespace {

// ---- Helpers ----

bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// Text that does not parse leaves the field with the value it had. No range is checked here, so
// zero and negative numbers are taken as they come; a field that must not go below zero needs
// Read_UnsignedField or a test of its own.
void Read_IntField(QvItem& item, int& iField, const qvXmlAttribute& a) {
  int i = 0;
  if (Read_Int(a, &i)) Store(item, iField, i);
}

// A uuid that does not parse leaves the object its own: references to it stay unresolved.
template <class T>
void Read_Uuid(T& item, const qvXmlAttribute& a) {
  if (!item.Set_wszUuid(a.wszValue())) QvSystemLog::Warning(L"A score item carries a malformed uuid; it keeps its own.");
}

// "noteref01", "staffref01" ...: numbered by list position from 1; an empty entry keeps its number
// unused, so the numbers say where each reference stood.
void Write_Refs(QvXmlOut* pElement, const char* szKey, const std::vector<std::wstring>& vwszUuids) {
  // With three entries of which the second is empty, "staffref01" and "staffref03" are written and
  // "staffref02" is missing. The readers in this file add references in the order they arrive and
  // do not look at the number, so such a gap closes up on reading.
  for (std::size_t zi = 0; zi < vwszUuids.size(); ++zi) {
    if (vwszUuids[zi].empty()) continue;
    char szName[32];
    // The number has at least two digits and grows when it must: entry 7 gives "07", entry 120
    // gives "120". The longest key used here, "staffref", with ten digits and the terminator still
    // fits the 32 characters.
    std::snprintf(szName, sizeof szName, "%s%02u", szKey, static_cast<unsigned>(zi + 1));
    xv::Write_Text(pElement, szName, vwszUuids[zi]);
  }
}

// Writes one list of an item, chosen by its root index, as child elements in list order. The
// element name comes from the caller and not from the item, so root and name have to be paired
// correctly at each call.
void Write_Children(QvUIFileIO& io, QvItem& item, unsigned ziRoot, const char* szName, QvXmlOut* pElement,
                    int iDepth) {
  for (unsigned zi = 0; zi < item.Get_nItems(ziRoot); ++zi) Write_Child(io, item.Get_spItem(ziRoot, zi), szName, pElement, iDepth);
}

}  // namespace

// ---- Notation ----

void QvXmlBlock::Write_NOTATION(QvUIFileIO& io, const boost::shared_ptr<QvNotation>& spNotation, QvXmlOut* pElement,
                                int iDepth) {
  // The parent notation is shared static state. It is set before any child is written, just as
  // Read_Notation sets it before a notation's attributes are read.
  QvUIFileIO::s_spParentNotation = spNotation;
  QvNotation& notation = *spNotation;
  // Enum values go into the file as bare numbers, here and in the other writers. Reordering an
  // enum or inserting a value in its middle would therefore change the meaning of files already
  // saved; new values belong at the end, before the count.
  xv::Write_Integer(pElement, "keysignature", notation.Get_eKeySignature());
  xv::Write_Flag(pElement, "show_keysignature", notation.m_bShowKeySignature);
  xv::Write_Integer(pElement, "timesignature", notation.Get_eTimeSignature());
  xv::Write_Flag(pElement, "show_timesignature", notation.m_bShowTimeSignature);
  xv::Write_Integer(pElement, "divisions", notation.m_nDivisions);
  // Without a target staff the attribute is left out altogether, and the pending uuid on the
  // reading side is then not touched.
  if (const boost::shared_ptr<QvStaff> spTarget = notation.Get_spTargetStaff())
    xv::Write_Text(pElement, "ref_last_target_staff", spTarget->Get_wszUuid());
  xv::Write_Integer(pElement, "notesource", notation.m_iNoteSource);
  xv::Write_Flag(pElement, "drawtitles", notation.m_bDrawTitles);
  xv::Write_Flag(pElement, "drawdiagrams", notation.m_bDrawDiagrams);
  xv::Write_Flag(pElement, "drawstaffgroups", notation.m_bDrawStaffGroups);
  xv::Write_Integer(pElement, "ledgerspace01", notation.m_iLedgerSpace01);
  xv::Write_Integer(pElement, "ledgerspace02", notation.m_iLedgerSpace02);
  xv::Write_Flag(pElement, "drawbarnumbers", notation.m_bDrawBarNumbers);
  // This is an index, not a uuid, so it holds only as long as the staff groups come back in the
  // order in which they are written below.
  xv::Write_Integer(pElement, "active_staffgroup", static_cast<int>(notation.Get_ziActiveStaffGroup()));
  xv::Write_Integer(pElement, "measuresize", notation.m_nMeasureSize);
  // Metadata has to stay ahead of the children written below, because reading a metadata line
  // empties the score's lists. Numbering starts at 1, so index 0 becomes "meta01".
  for (unsigned zi = 0; zi < notation.Get_nMetadata(); ++zi) {
    char szName[16];
    std::snprintf(szName, sizeof szName, "meta%02u", zi + 1);
    xv::Write_Text(pElement, szName, notation.Get_wszMetadata_ForIO(zi));
  }
  Write_Children(io, notation, QV_NOTAROOT_STAFF, "staff", pElement, iDepth);
  Write_Children(io, notation, QV_NOTAROOT_AUTONOTATION, "autonotation", pElement, iDepth);
  Write_Children(io, notation, QV_NOTAROOT_STAFFCURSOR, "staffcursor", pElement, iDepth);
  Write_Children(io, notation, QV_NOTAROOT_STAFFGROUP, "staffgroup", pElement, iDepth);
  // Whatever the "other" root holds is written under the name "staffrange"; an item of another
  // kind put into that root would go out under this name too.
  Write_Children(io, notation, QV_NOTAROOT_OTHER, "staffrange", pElement, iDepth);
}

namespace {

// Handles one attribute per call and picks the field by name, so an attribute absent from the file
// leaves its field as it was. A name that no branch knows ends in Read_fBeats.
void Read_NOTATION(QvNotation& notation, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("keysignature")) {
    // The variable starts from the current key, and the setter runs only when the number was
    // accepted against the enum's count. A number that is refused thus changes nothing; the other
    // enum branches in this file follow the same pattern.
    qvKeySignature e = notation.Get_eKeySignature();
    if (Read_EnumNumber(a, QV_KEYSIGNATURE_COUNT, &e)) notation.Set_eKeySignature(e);
  } else if (a.Is("timesignature")) {
    qvTimeSignature e = notation.Get_eTimeSignature();
    if (Read_EnumNumber(a, QV_TIMESIGNATURE_COUNT, &e)) notation.Set_eTimeSignature(e);
  } else if (a.Is("show_keysignature")) {
    Store(notation, notation.m_bShowKeySignature, xv::Read_Flag(a.szValue));
  } else if (a.Is("show_timesignature")) {
    Store(notation, notation.m_bShowTimeSignature, xv::Read_Flag(a.szValue));
  } else if (a.Is("divisions")) {
    Read_IntField(notation, notation.m_nDivisions, a);
  } else if (a.Is("notesource")) {
    Read_IntField(notation, notation.m_iNoteSource, a);
  } else if (a.Is("drawtitles")) {
    Store(notation, notation.m_bDrawTitles, xv::Read_Flag(a.szValue));
  } else if (a.Is("drawdiagrams")) {
    Store(notation, notation.m_bDrawDiagrams, xv::Read_Flag(a.szValue));
  } else if (a.Is("drawstaffgroups")) {
    Store(notation, notation.m_bDrawStaffGroups, xv::Read_Flag(a.szValue));
  } else if (a.Is("ledgerspace01")) {
    Read_IntField(notation, notation.m_iLedgerSpace01, a);
  } else if (a.Is("ledgerspace02")) {
    Read_IntField(notation, notation.m_iLedgerSpace02, a);
  } else if (a.Is("drawbarnumbers")) {
    Store(notation, notation.m_bDrawBarNumbers, xv::Read_Flag(a.szValue));
  } else if (a.Is("active_staffgroup")) {
    // A negative number is refused before the cast, since -1 would turn into a huge unsigned
    // index. There is no check against the number of groups, because these are written as children
    // after this attribute.
    if (Read_Int(a, &i) && i >= 0) notation.Set_ziActiveStaffGroup(static_cast<unsigned>(i));
  } else if (a.Is("measuresize")) {
    Read_IntField(notation, notation.m_nMeasureSize, a);
  } else if (a.Is("ref_last_target_staff")) {
    // Kept as text because the staff it names is a child of this score and does not exist yet when
    // the attribute is read.
    notation.m_wszPendingTargetStaffUuid = a.wszValue();
  } else if (a.Contains("meta")) {
    // The digits after "meta" are not looked at: lines are added in the order they arrive, so the
    // order in the file decides the order in the score.
    std::wstring wszLine = a.wszValue();
    notation.Add_wszMetadata_ForIO(wszLine);
    // Metadata stands before the score's children: the lists read afterwards are the file's alone.
    notation.Clear_ForIO();
  } else {
    xv::Read_fBeats(a.szName, a.szValue, notation);
  }
}

}  // namespace

// ---- Staff ----

void QvXmlBlock::Write_STAFF(QvUIFileIO& io, QvStaff& staff, QvXmlOut* pElement, int iDepth) {
  xv::Write_Text(pElement, "name", staff.Get_wszName());
  // The kind goes ahead of the tuning on purpose. Reading a kind may replace a tuning that equals
  // the old kind's default, so a tuning written first could be lost; written after it, the file's
  // own tuning has the last word.
  xv::Write_Integer(pElement, "staff", staff.Get_eStaff());
  xv::Write_Integer(pElement, "nstrings", staff.m_nStrings);
  xv::Write_Integer(pElement, "nfrets", staff.m_nFrets);
  std::vector<int> viTuning;
  staff.Get_viTuningNotes(viTuning);
  // The whole tuning is one text value, a list of integers that Read_STAFF parses back with
  // Get_IntVector.
  xv::Write_Text(pElement, "tuningnotes", QvGenericUtils::Get_wszIntVector(viTuning));
  xv::Write_Integer(pElement, "capofret", staff.m_iCapoFret);
  xv::Write_Integer(pElement, "notesource", staff.m_iNoteSource);
  xv::Write_Integer(pElement, "ledgerspace01", staff.m_iLedgerSpace01);
  xv::Write_Integer(pElement, "ledgerspace02", staff.m_iLedgerSpace02);
  xv::Write_Flag(pElement, "drawbarnumbers", staff.m_bDrawBarNumbers);
  // A clone is stored as a reference to its source, next to its transposition; a staff that is no
  // clone has no "ref_clone" at all.
  if (const boost::shared_ptr<QvStaff> spClone = staff.Get_spClone()) xv::Write_Text(pElement, "ref_clone", spClone->Get_wszUuid());
  xv::Write_Integer(pElement, "cloned_transpose", staff.m_iClonedTranspose);
  // Only a transposing part says so: the files of every other staff stay as they were.
  if (staff.m_iPartChromatic || staff.m_iPartDiatonic)
    xv::Write_Text(pElement, "part_transpose", std::to_wstring(staff.m_iPartChromatic) + L"," + std::to_wstring(staff.m_iPartDiatonic));
  // Only a staff of a key of its own says so: every other staff shows the score's, as before.
  if (staff.Get_iOwnKeySignature() >= 0) xv::Write_Integer(pElement, "keysignature", staff.Get_iOwnKeySignature());
  // Last: reading it empties the staff's lists before its children come.
  xv::Write_Text(pElement, "uuid", staff.Get_wszUuid());
  // The numbers are the staff's list roots: 0 holds the notes, 1 the note groups. The groups do
  // not contain their notes in the file but name them by uuid, so a note's uuid has to be written
  // with the note for the link to be found again.
  Write_Children(io, staff, 0, "note", pElement, iDepth);
  Write_Children(io, staff, 1, "notegroup", pElement, iDepth);
  // Bar entries are not written: they are rebuilt after a read, and made when the staff is first
  // drawn or played, so the placeholders the file kept for them told whether the score had been
  // shown since it was opened, and an undo that gave the score back whole saved it otherwise.
}

namespace {

// The order of the attributes matters in two places: the kind should come before the tuning, and
// the uuid after everything else but before the children.
void Read_STAFF(QvStaff& staff, const qvXmlAttribute& a) {
  if (a.Is("staff")) {
    qvStaff e = staff.Get_eStaff();
    // An unknown kind leaves both the kind and the tuning alone, so the tuning is never changed to
    // suit a kind that was not set.
    if (!Read_EnumNumber(a, QV_STAFF_COUNT, &e)) return;
    // A file that keeps no tuning of its own tunes the kind as its instrument is tuned (a bass tab
    // as a bass); a tuning read before the kind stays.
    std::vector<int> viTuning;
    // Tuning and old kind are compared before Set_eStaff runs. Afterwards Get_eStaff would return
    // the new kind, and an untouched default tuning would look like one chosen by the user and
    // stay on the wrong instrument.
    staff.Get_viTuningNotes(viTuning);
    const bool bDefaultTuning = viTuning == QvStaff::Get_viDefaultTuning(staff.Get_eStaff());
    staff.Set_eStaff(e);
    if (bDefaultTuning) staff.Set_viTuningNotes(QvStaff::Get_viDefaultTuning(e));
  } else if (a.Is("name")) {
    staff.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("uuid")) {
    Read_Uuid(staff, a);
    // The lists are emptied even when the uuid was malformed, since Read_Uuid only warns. Any note
    // or note group added before this point would be dropped.
    staff.Clear_ForIO();
  } else if (a.Is("nstrings")) {
    Read_IntField(staff, staff.m_nStrings, a);
  } else if (a.Is("nfrets")) {
    Read_IntField(staff, staff.m_nFrets, a);
  } else if (a.Is("tuningnotes")) {
    std::vector<int> vi;
    // A list that does not parse leaves the present tuning in place.
    if (QvGenericUtils::Get_IntVector(a.wszValue().c_str(), vi)) staff.Set_viTuningNotes(vi);
  } else if (a.Is("capofret")) {
    Read_IntField(staff, staff.m_iCapoFret, a);
  } else if (a.Is("notesource")) {
    Read_IntField(staff, staff.m_iNoteSource, a);
  } else if (a.Is("ledgerspace01")) {
    Read_IntField(staff, staff.m_iLedgerSpace01, a);
  } else if (a.Is("ledgerspace02")) {
    Read_IntField(staff, staff.m_iLedgerSpace02, a);
  } else if (a.Is("drawbarnumbers")) {
    Store(staff, staff.m_bDrawBarNumbers, xv::Read_Flag(a.szValue));
  } else if (a.Is("ref_clone")) {
    staff.m_wszPendingCloneUuid = a.wszValue();
  } else if (a.Is("cloned_transpose")) {
    Read_IntField(staff, staff.m_iClonedTranspose, a);
  } else if (a.Is("keysignature")) {
    // The starting value is only a placeholder: it reaches the staff solely when a valid number
    // was read. A staff without this attribute keeps following the key of the score, which the
    // writer marks by leaving out a negative own key.
    qvKeySignature e = QV_KEYSIGNATURE_C;
    if (Read_EnumNumber(a, QV_KEYSIGNATURE_COUNT, &e)) staff.Set_iOwnKeySignature(e);
  } else if (a.Is("part_transpose")) {
    std::vector<int> vi;
    // Both numbers are taken or neither, so the two shifts cannot come from different sources.
    // "-2,-1" sets chromatic -2 and diatonic -1; "-2" alone is refused for its size, and "50,28"
    // because 50 is over the limit of 48, although 28 is still allowed.
    if (QvGenericUtils::Get_IntVector(a.wszValue().c_str(), vi) && vi.size() == 2 && std::abs(vi[0]) <= 48 && std::abs(vi[1]) <= 28) {
      Store(staff, staff.m_iPartChromatic, vi[0]);
      Store(staff, staff.m_iPartDiatonic, vi[1]);
    }
  } else {
    xv::Read_fBeats(a.szName, a.szValue, staff);
  }
}

}  // namespace

// ---- Staff group ----

void QvXmlBlock::Write_STAFFGROUP(QvUIFileIO& io, QvStaffGroup& group, QvXmlOut* pElement, int iDepth) {
  xv::Write_Text(pElement, "name", group.Get_wszName());
  xv::Write_Integer(pElement, "instrument", group.Get_eInstrument());
  xv::Write_Text(pElement, "uuid", group.Get_wszUuid());
  std::vector<std::wstring> vwszStaves;
  for (unsigned zi = 0; zi < group.Get_nItems(0); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = group.Get_spStaffRef(zi);
    // A reference whose staff is gone is passed on as an empty string instead of being skipped, so
    // that the staves after it keep their numbers in Write_Refs.
    vwszStaves.push_back(spStaff ? spStaff->Get_wszUuid() : std::wstring());
  }
  Write_Refs(pElement, "staffref", vwszStaves);
  if (const boost::shared_ptr<QvStaffGroup> spClone = group.Get_spClone())
    xv::Write_Text(pElement, "ref_clone", spClone->Get_wszUuid());
  // Read back by the last branch of Read_STAFFGROUP, which takes every name not matched before it.
  xv::Write_fBeats(group, pElement);
  // The program is a child element of the group and not a reference, so it is saved in full with
  // each group.
  Write_Child(io, group.Get_spProgram(), "program", pElement, iDepth);
}

namespace {

void Read_STAFFGROUP(QvStaffGroup& group, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    group.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("instrument")) {
    qvInstrument e = group.Get_eInstrument();
    if (Read_EnumNumber(a, QV_INSTRUMENT_COUNT, &e)) group.Set_eInstrument(e);
  } else if (a.Is("uuid")) {
    Read_Uuid(group, a);
  } else if (a.Contains("staffref")) {
    // Each reference is appended, not placed by its number: "staffref01" and "staffref03" become
    // the pending entries 0 and 1. The staves are looked up only when the whole score has been
    // read.
    group.m_vwszPendingStaffUuids.push_back(a.wszValue());
  } else if (a.Is("ref_clone")) {
    group.m_wszPendingCloneUuid = a.wszValue();
  } else {
    xv::Read_fBeats(a.szName, a.szValue, group);
  }
}

}  // namespace

// ---- Note group ----

void QvXmlBlock::Write_NOTEGROUP(QvNoteGroup& group, QvXmlOut* pElement) {
  // This is the kind of staff, a qvStaff number, and not a link to the staff; the group belongs to
  // a staff by standing inside that staff's element.
  xv::Write_Integer(pElement, "staff", group.Get_eStaff());
  xv::Write_Integer(pElement, "notegroup", group.Get_eNoteGroup());
  xv::Write_Integer(pElement, "stemdirection", group.Get_eStemDirection());
  // Despite the key's name this is the number of a qvTuplet value, not a count of notes, and it is
  // read back against QV_TUPLET_COUNT.
  xv::Write_Integer(pElement, "ntuplet", group.Get_eTuplet());
  xv::Write_Flag(pElement, "arpeggiated", group.Get_bArpeggiated());
  xv::Write_Text(pElement, "uuid", group.Get_wszUuid());
  std::vector<std::wstring> vwszNotes;
  for (unsigned zi = 0; zi < group.Get_nNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = group.Get_spNoteRef(zi);
    // As with the staves of a staff group, a missing note leaves an empty entry, so the following
    // notes keep their numbers.
    vwszNotes.push_back(spNote ? spNote->Get_wszUuid() : std::wstring());
  }
  Write_Refs(pElement, "noteref", vwszNotes);
  if (const boost::shared_ptr<QvNoteGroup> spClone = group.Get_spClone())
    xv::Write_Text(pElement, "ref_clone", spClone->Get_wszUuid());
  xv::Write_fBeats(group, pElement);
}

namespace {

void Read_NOTEGROUP(QvNoteGroup& group, const qvXmlAttribute& a) {
  if (a.Is("staff")) {
    qvStaff e = group.Get_eStaff();
    if (Read_EnumNumber(a, QV_STAFF_COUNT, &e)) group.Set_eStaff(e);
  } else if (a.Is("notegroup")) {
    qvNoteGroup e = group.Get_eNoteGroup();
    if (Read_EnumNumber(a, QV_NOTEGROUP_COUNT, &e)) group.Set_eNoteGroup(e);
  } else if (a.Is("stemdirection")) {
    qvStemDirection e = group.Get_eStemDirection();
    if (Read_EnumNumber(a, QV_STEMDIRECTION_COUNT, &e)) group.Set_eStemDirection(e);
  } else if (a.Is("ntuplet")) {
    qvTuplet e = group.Get_eTuplet();
    if (Read_EnumNumber(a, QV_TUPLET_COUNT, &e)) group.Set_eTuplet(e);
  } else if (a.Is("arpeggiated")) {
    group.Set_bArpeggiated(xv::Read_Flag(a.szValue));
  } else if (a.Is("uuid")) {
    Read_Uuid(group, a);
  } else if (a.Contains("noteref")) {
    // The uuids pile up in file order, which becomes the order in which the group's notes are
    // linked, so the writer's order must be kept.
    group.m_vwszPendingNoteUuids.push_back(a.wszValue());
  } else if (a.Is("ref_clone")) {
    group.m_wszPendingCloneUuid = a.wszValue();
  } else {
    xv::Read_fBeats(a.szName, a.szValue, group);
  }
}

// ---- Staff cursor, staff range and auto-notation ----

void Read_UnsignedField(QvItem& item, unsigned& nField, const qvXmlAttribute& a) {
  // Zero is accepted, while a negative number or unreadable text leaves the field unchanged;
  // without the test, -1 would wrap to the largest unsigned value.
  int i = 0;
  if (Read_Int(a, &i) && i >= 0) Store(item, nField, static_cast<unsigned>(i));
}

void Read_DoubleField(QvItem& item, double& fField, const qvXmlAttribute& a) {
  // Parsing goes into a local first, so a failed read cannot leave a half-set or zeroed field
  // behind.
  double f = 0.0;
  if (xv::Read_Float(a.szValue, &f)) Store(item, fField, f);
}

}  // namespace

void QvXmlBlock::Write_STAFFCURSOR(QvStaffCursor& cursor, QvXmlOut* pElement) {
  const qvStaffPosition& position = cursor.m_position;
  // Bar, string and fret are unsigned in memory but written as int. A value beyond the int range
  // would come out negative, and Read_UnsignedField refuses that on reading, so the field then
  // keeps its initial value.
  xv::Write_Integer(pElement, "zibar", static_cast<int>(position.m_ziBar));
  xv::Write_Float(pElement, "ffraction", position.m_fFraction);
  xv::Write_Float(pElement, "fbeats_position", position.m_fBeatsPosition);
  xv::Write_Integer(pElement, "staff_line", position.m_iStaffLine);
  xv::Write_Integer(pElement, "zistring", static_cast<int>(position.m_ziString));
  xv::Write_Integer(pElement, "zifret", static_cast<int>(position.m_ziFret));
  xv::Write_Text(pElement, "uuid", cursor.Get_wszUuid());
}

namespace {

void Read_STAFFCURSOR(QvStaffCursor& cursor, const qvXmlAttribute& a) {
  // A reference, not a copy: the branches write straight into the cursor's own position. The
  // cursor itself is passed along as well, because Store wants the item that owns the field. The
  // staff line may be negative and uses the signed reader, while bar, string and fret may not.
  qvStaffPosition& position = cursor.m_position;
  if (a.Is("zibar")) Read_UnsignedField(cursor, position.m_ziBar, a);
  else if (a.Is("ffraction")) Read_DoubleField(cursor, position.m_fFraction, a);
  else if (a.Is("fbeats_position")) Read_DoubleField(cursor, position.m_fBeatsPosition, a);
  else if (a.Is("staff_line")) Read_IntField(cursor, position.m_iStaffLine, a);
  else if (a.Is("zistring")) Read_UnsignedField(cursor, position.m_ziString, a);
  else if (a.Is("zifret")) Read_UnsignedField(cursor, position.m_ziFret, a);
  else if (a.Is("uuid")) Read_Uuid(cursor, a);
  else xv::Read_fBeats(a.szName, a.szValue, cursor);
}

}  // namespace

// A range's position is not kept in the file.
void QvXmlBlock::Write_STAFFRANGE(QvStaffRange& range, QvXmlOut* pElement) {
  xv::Write_Text(pElement, "name", range.Get_wszName());
  xv::Write_Flag(pElement, "usebarspan", range.m_bUseBarSpan);
  xv::Write_Integer(pElement, "nbarspanmin", range.m_nBarSpanMin);
  xv::Write_Integer(pElement, "nbarspanmax", range.m_nBarSpanMax);
  xv::Write_Text(pElement, "uuid", range.Get_wszUuid());
}

namespace {

// Since no position is saved, a range read from a file keeps the one it was created with unless
// the last branch finds a value for it.
void Read_STAFFRANGE(QvStaffRange& range, const qvXmlAttribute& a) {
  if (a.Is("name")) range.Set_wszName(a.wszValue().c_str());
  else if (a.Is("usebarspan")) Store(range, range.m_bUseBarSpan, xv::Read_Flag(a.szValue));
  else if (a.Is("nbarspanmin")) Read_IntField(range, range.m_nBarSpanMin, a);
  else if (a.Is("nbarspanmax")) Read_IntField(range, range.m_nBarSpanMax, a);
  else if (a.Is("uuid")) Read_Uuid(range, a);
  else xv::Read_fBeats(a.szName, a.szValue, range);
}

}  // namespace

void QvXmlBlock::Write_AUTONOTATION(QvAutoNotation& autoNotation, QvXmlOut* pElement) {
  // Kind, scale, mode and progression are read directly from fields, note and octave through
  // getters; Read_AUTONOTATION mirrors this with Store for the first four and setters for the
  // other two.
  xv::Write_Integer(pElement, "autonotation", autoNotation.m_eKind);
  xv::Write_Integer(pElement, "scale", autoNotation.m_eScale);
  xv::Write_Integer(pElement, "mode", autoNotation.m_eMode);
  xv::Write_Integer(pElement, "progression", autoNotation.m_eProgression);
  xv::Write_Integer(pElement, "note", autoNotation.Get_eNote());
  xv::Write_Integer(pElement, "octave", autoNotation.Get_eOctave());
  xv::Write_Integer(pElement, "bars", autoNotation.m_nBars);
  xv::Write_Integer(pElement, "noctaves", autoNotation.m_nOctaves);
  // The notes made for it, by their ids; nothing reads them back.
  std::vector<std::wstring> vwszNotes;
  for (unsigned zi = 0; zi < autoNotation.Get_nNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = autoNotation.Get_spNote(zi);
    // These are encoded item ids, unlike the uuids that a note group writes under the same
    // "noteref" key, so the two cannot be used for one another.
    vwszNotes.push_back(spNote ? spNote->Get_wszItemEncodedId() : std::wstring());
  }
  Write_Refs(pElement, "noteref", vwszNotes);
  xv::Write_Text(pElement, "uuid", autoNotation.Get_wszUuid());
}

namespace {

void Read_AUTONOTATION(QvAutoNotation& autoNotation, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("autonotation")) {
    // The number is kept as a plain int, so the range is tested by hand: 0 up to one less than the
    // count is taken, and the count itself is already refused. Scale, mode and progression work
    // the same way.
    if (Read_Int(a, &i) && i >= 0 && i < QV_AUTONOTATION_COUNT) Store(autoNotation, autoNotation.m_eKind, i);
  } else if (a.Is("scale")) {
    if (Read_Int(a, &i) && i >= 0 && i < QV_SCALE_COUNT) Store(autoNotation, autoNotation.m_eScale, i);
  } else if (a.Is("mode")) {
    if (Read_Int(a, &i) && i >= 0 && i < QV_MODE_COUNT) Store(autoNotation, autoNotation.m_eMode, i);
  } else if (a.Is("progression")) {
    if (Read_Int(a, &i) && i >= 0 && i < QV_CHORDPROGRESSION_COUNT) Store(autoNotation, autoNotation.m_eProgression, i);
  } else if (a.Is("note")) {
    // Numbers from 0 to 127 are accepted. The test comes before the cast, so a value outside the
    // range never becomes a qvNote.
    if (Read_Int(a, &i) && i >= 0 && i < 128) autoNotation.Set_eNote(static_cast<qvNote>(i));
  } else if (a.Is("octave")) {
    if (Read_Int(a, &i) && i >= 0 && i < QV_OCTAVE_COUNT) autoNotation.Set_eOctave(static_cast<qvOctave>(i));
  } else if (a.Is("bars")) {
    Read_IntField(autoNotation, autoNotation.m_nBars, a);
  } else if (a.Is("noctaves")) {
    Read_IntField(autoNotation, autoNotation.m_nOctaves, a);
  } else if (a.Is("uuid")) {
    Read_Uuid(autoNotation, a);
  } else {
    xv::Read_fBeats(a.szName, a.szValue, autoNotation);
  }
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// Picks the reader by item type and hands it to ReadEach together with the attributes. The item
// must not be null, as it is used at once.
bool Read_Notation(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_NOTATION:
      // Has to happen before the attributes are read and before any child follows, so that the
      // parent is this score and not the one handled last. If the cast fails, the former parent
      // stays.
      if (const auto sp = boost::dynamic_pointer_cast<QvNotation>(spItem)) QvUIFileIO::s_spParentNotation = sp;
      return ReadEach<QvNotation>(vAttributes, spItem, Read_NOTATION);
    case QV_ITEMTYPE_STAFF: return ReadEach<QvStaff>(vAttributes, spItem, Read_STAFF);
    case QV_ITEMTYPE_STAFFGROUP: return ReadEach<QvStaffGroup>(vAttributes, spItem, Read_STAFFGROUP);
    case QV_ITEMTYPE_NOTE_GROUP: return ReadEach<QvNoteGroup>(vAttributes, spItem, Read_NOTEGROUP);
    case QV_ITEMTYPE_STAFFCURSOR: return ReadEach<QvStaffCursor>(vAttributes, spItem, Read_STAFFCURSOR);
    case QV_ITEMTYPE_RANGE: return ReadEach<QvStaffRange>(vAttributes, spItem, Read_STAFFRANGE);
    case QV_ITEMTYPE_AUTONOTATION: return ReadEach<QvAutoNotation>(vAttributes, spItem, Read_AUTONOTATION);
    // Types without a case, the single note among them, are answered with false and nothing in the
    // item is changed, so the caller can tell that they were not handled here.
    default: return false;
  }
}

}  // namespace QvXmlBlock
