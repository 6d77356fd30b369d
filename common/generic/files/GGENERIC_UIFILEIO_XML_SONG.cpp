// The song structure in the native XML files: sections with their tags, progression, vox lines,
// changes and connectors; changes with the items of their nine slots; chords; progressions with
// their own pattern; arrangement presets; and the MIDI program of a section track. Enum numbers
// from a file are checked against their enums: a number outside one is ignored like an
// unreadable value.
//
// Sections:
// ---- Helpers ----
// ---- Section ----
// ---- Change ----
// ---- Chord ----
// ---- Progression ----
// ---- Music preset ----
// ---- Program ----
// ---- Dispatch ----

#include <array>
#include <cctype>

#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Child;

namespace {

// ---- Helpers ----

constexpr int kMidiNotes = 128;

// Sets through the item's getter and setter when the value differs, and marks the item modified:
// "stored directly" for the fields that have setters which do not mark.
template <class T, class G, class S>
void StoreBy(QvItem& item, G get, S set, const T& value) {
  // Equal values return early, so reading a file over an item that already holds the same data
  // leaves it unmarked: with nrepeats at 2, a stored 2 does nothing, while a 3 is set and marks
  // the item. Getter and setter come in as callables, so one template serves accessors of any
  // name.
  if (get() == value) return;
  set(value);
  item.Set_bModified(true);
}

// False means the text is not an integer; the callers then skip their setter, so a bad number
// leaves the item as it was.
bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// Joins the latches into one text. Read_SECTION takes it apart again with Get_IntVector, so the
// two utility functions have to agree on the format.
std::wstring Get_wszLatches(const QvSection& section) {
  std::vector<int> vi;
  section.Get_viLatches(vi);
  return QvGenericUtils::Get_wszIntVector(vi);
}

}  // namespace

// ---- Section ----

void QvXmlBlock::Write_SECTION(QvUIFileIO& io, QvSection& section, QvXmlOut* pElement, int iDepth) {
  // The section type is stored by name, while key and mode further down are stored as numbers.
  // Renaming a section type would therefore break existing files, and so would reordering the key
  // or mode enums. The false passed here matches the one in Read_SECTION, so both sides work with
  // the same form of the name.
  xv::Write_Text(pElement, "section", QvMusicUtils::Get_wszSection(section.Get_eSection(), false));
  xv::Write_Flag(pElement, "repeat", section.Get_bRepeated());
  xv::Write_Integer(pElement, "nrepeats", section.Get_nRepeats());
  xv::Write_Flag(pElement, "nodeopen", section.Get_bNodeOpen());
  xv::Write_Integer(pElement, "nchangesperbar", static_cast<int>(section.Get_nChangesPerBar()));
  xv::Write_Integer(pElement, "key", section.Get_eKey());
  xv::Write_Integer(pElement, "mode", section.Get_eMode());
  xv::Write_Integer(pElement, "modulation", section.Get_iModulation());
  xv::Write_Flag(pElement, "muted", section.m_bMuted);
  xv::Write_Text(pElement, "latches", Get_wszLatches(section));
  xv::Write_fBeats(section, pElement);

  // The tags and the progression elements are always made, empty for a section without them.
  {
    // The braces destroy this element's object before the one for the progression is made on the
    // same parent. The depth is raised by one here because IOItem_Write_XmlElement is called
    // directly; the Write_Child calls below are given the section's own depth.
    QvXmlOut tags(*pElement, "tags");
    io.IOItem_Write_XmlElement(section.Get_spTags(), &tags, iDepth + 1);
  }
  {
    QvXmlOut progression(*pElement, "progression");
    io.IOItem_Write_XmlElement(section.Get_spProgression(), &progression, iDepth + 1);
  }
  // Vox lines, changes and connectors follow as three runs, each in the section's own order. Two
  // element names differ from the type names: a change is written as "roman" and a connector as
  // "connection". The connectors come last, so the changes they can point to stand before them in
  // the file; a connector's ends are resolved straight after its attributes are read.
  for (unsigned zi = 0; zi < section.Get_nVoxLines(); ++zi)
    Write_Child(io, section.Get_spVoxLine(static_cast<int>(zi)), "voxline", pElement, iDepth);
  for (unsigned zi = 0; zi < section.Get_nChanges(); ++zi)
    Write_Child(io, section.Get_spChange(static_cast<int>(zi)), "roman", pElement, iDepth);
  for (unsigned zi = 0; zi < section.Get_nConnectors(); ++zi)
    Write_Child(io, section.Get_spConnector(static_cast<int>(zi)), "connection", pElement, iDepth);
}

namespace {

void Read_SECTION(QvSection& section, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("section")) {
    const qvSection e = QvMusicUtils::Get_eSection(a.wszValue(), false);
    StoreBy(section, [&] { return section.Get_eSection(); }, [&](qvSection v) { section.Set_eSection(v); }, e);
  } else if (a.Is("repeat")) {
    // This flag is read without regard to case, while nodeopen and muted go through plain
    // Read_Flag.
    const bool b = xv::Read_FlagAnyCase(a.szValue);
    StoreBy(section, [&] { return section.Get_bRepeated(); }, [&](bool v) { section.Set_bRepeated(v); }, b);
  } else if (a.Is("nrepeats")) {
    if (Read_Int(a, &i))
      StoreBy(section, [&] { return section.Get_nRepeats(); }, [&](int v) { section.Set_nRepeats(v); }, i);
  } else if (a.Is("nodeopen")) {
    section.Set_bNodeOpen(xv::Read_Flag(a.szValue));
  } else if (a.Is("nchangesperbar")) {
    // A negative number is raised to 0 before the cast, since -1 would otherwise turn into the
    // largest unsigned value and be taken as a huge count.
    if (Read_Int(a, &i)) section.Set_nChangesPerBar(static_cast<unsigned>(std::max(i, 0)), false);
  } else if (a.Is("key")) {
    qvTonic e = section.Get_eKey();
    // The key, like the mode below, reaches its setter only when the number lies within the enum;
    // otherwise the section keeps the one it has.
    if (Read_EnumNumber(a, QV_TONIC_COUNT, &e)) section.Set_eKey(e, false);
  } else if (a.Is("mode")) {
    qvMode e = section.Get_eMode();
    if (Read_EnumNumber(a, QV_MODE_COUNT, &e)) section.Set_eMode(e, false);
  } else if (a.Is("modulation")) {
    if (Read_Int(a, &i))
      StoreBy(section, [&] { return section.Get_iModulation(); }, [&](int v) { section.Set_iModulation(v); }, i);
  } else if (a.Is("muted")) {
    Store(section, section.m_bMuted, xv::Read_Flag(a.szValue));
  } else if (a.Is("latches")) {
    std::vector<int> vi;
    // The list is parsed into a local vector, and the section's latches are replaced as a whole
    // only when that succeeds.
    if (QvGenericUtils::Get_IntVector(a.wszValue().c_str(), vi)) section.Set_viLatches(vi);
  } else {
    // Names not claimed above go to Read_fBeats, which reads back what Write_fBeats added to the
    // section. Keep this branch last.
    xv::Read_fBeats(a.szName, a.szValue, section);
  }
}

}  // namespace

// ---- Change ----

void QvXmlBlock::Write_CHANGE(QvUIFileIO& io, QvChange& change, QvXmlOut* pElement, int iDepth) {
  // Note and chord are written as numbers here, whereas Write_CHORD puts names under the same two
  // attribute names. The readers differ in the same way, so the branches of Read_CHANGE and
  // Read_CHORD for them cannot be shared.
  xv::Write_Integer(pElement, "changehandling", change.Get_eChangeHandling());
  xv::Write_Integer(pElement, "note", change.Get_eNote());
  xv::Write_Integer(pElement, "chord", change.Get_eChord());
  xv::Write_Text(pElement, "roman", QvMusicUtils::Get_wszDegree(change.Get_eDegree(), false));
  xv::Write_Integer(pElement, "accidental", change.Get_eAccidental());
  xv::Write_Integer(pElement, "minorbias", change.Get_eMinorBias());
  xv::Write_Integer(pElement, "constraint", change.Get_eConstraint());
  xv::Write_Flag(pElement, "nodeopen", change.Get_bNodeOpen());
  xv::Write_Integer(pElement, "variant", static_cast<int>(change.Get_ziVariant()));
  xv::Write_Flag(pElement, "muted", change.m_bMuted);
  xv::Write_fBeats(change, pElement);
  // The slots in their order, each item named by its type and generator track ("roman" for the
  // half-bar sub-changes); an item the names do not cover is left out.
  for (unsigned zi = 0; zi < change.Get_nItems(0) && zi < QvChange::kSlots; ++zi) {
    // An empty slot writes nothing, so a child's position in the file is not its slot number: with
    // slots 0 and 2 filled, the second child belongs to slot 2. The element name, chosen from the
    // item's type and m_eSectionTrack, has to tell the items apart.
    const boost::shared_ptr<QvItem> spItem = change.Get_spItem(0, zi);
    if (spItem) QvXmlBlock::Write_TrackChild(io, spItem, spItem->m_eSectionTrack, pElement, iDepth);
  }
}

namespace {

void Read_DegreeName(QvItem& item, const qvXmlAttribute& a) {
  qvDegree e = item.Get_eDegree();
  // A name that is not a degree makes the lookup fail, and the item keeps its degree.
  if (QvMusicUtils::Get_eDegree(a.wszValue(), &e)) item.Set_eDegree(e);
}

// The degree, accidental, minor bias and constraint that changes, chords and notes share.
bool Read_DegreeParts(QvItem& item, const qvXmlAttribute& a) {
  // True means that the attribute belongs to this group, even if its value was refused; false lets
  // the caller go on with its own names. Read_CHANGE and Read_CHORD both call it as a condition
  // with an empty body.
  if (a.Is("roman")) {
    Read_DegreeName(item, a);
  } else if (a.Is("accidental")) {
    qvAccidental e = item.Get_eAccidental();
    if (Read_EnumNumber(a, QV_ACCIDENTAL_COUNT, &e)) item.Set_eAccidental(e);
  } else if (a.Is("minorbias")) {
    qvMinorBias e = item.Get_eMinorBias();
    // The limit is exclusive, so adding one to the last accepted enumerator lets
    // QV_MINORBIAS_DESCENDING itself through. An enumerator added after it would be refused until
    // this limit is moved. The constraint below is limited in the same way by
    // QV_CONSTRAINT_CUSTOM.
    if (Read_EnumNumber(a, QV_MINORBIAS_DESCENDING + 1, &e)) item.Set_eMinorBias(e);
  } else if (a.Is("constraint")) {
    qvConstraint e = item.Get_eConstraint();
    if (Read_EnumNumber(a, QV_CONSTRAINT_CUSTOM + 1, &e)) item.Set_eConstraint(e);
  } else {
    return false;
  }
  return true;
}

void Read_CHANGE(QvChange& change, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("changehandling")) {
    qvChangeHandling e = change.Get_eChangeHandling();
    if (Read_EnumNumber(a, QV_CHANGEHANDLING_COUNT, &e)) change.Set_eChangeHandling(e);
  } else if (a.Is("note")) {
    qvNote e = change.Get_eNote();
    // MIDI notes run from 0 to 127, so with kMidiNotes as the exclusive limit 127 is accepted and
    // 128 is ignored.
    if (Read_EnumNumber(a, kMidiNotes, &e)) change.Set_eNote(e);
  } else if (a.Is("chord")) {
    qvChord e = change.Get_eChord();
    if (Read_EnumNumber(a, QV_CHORD_COUNT, &e)) change.Set_eChord(e);
  } else if (Read_DegreeParts(change, a)) {
  } else if (a.Is("nodeopen")) {
    change.Set_bNodeOpen(xv::Read_Flag(a.szValue));
  } else if (a.Is("variant")) {
    // Negative numbers are refused before the cast to unsigned, which would turn them into very
    // large variants.
    if (Read_Int(a, &i) && i >= 0) change.Set_ziVariant(static_cast<unsigned>(i));
  } else if (a.Is("muted")) {
    Store(change, change.m_bMuted, xv::Read_Flag(a.szValue));
  } else {
    // As in Read_SECTION, the remaining names are tried as beat attributes, so this has to stay
    // the last branch.
    xv::Read_fBeats(a.szName, a.szValue, change);
  }
}

}  // namespace

// ---- Chord ----

void QvXmlBlock::Write_CHORD(QvChord& chord, QvXmlOut* pElement) {
  // The order of the attributes matters to the reader, which works through them in sequence. The
  // octave stands before the note, which is set as a pitch class only, and note and chord stand
  // before voicing and nvoicings, because the voicing search they call for has to run before the
  // stored index and count are put in place.
  xv::Write_Text(pElement, "roman", QvMusicUtils::Get_wszDegree(chord.Get_eDegree(), false));
  xv::Write_Integer(pElement, "octave", chord.Get_eOctave());
  xv::Write_Integer(pElement, "accidental", chord.Get_eAccidental());
  xv::Write_Integer(pElement, "minorbias", chord.Get_eMinorBias());
  xv::Write_Integer(pElement, "constraint", chord.Get_eConstraint());
  xv::Write_Flag(pElement, "locked", chord.Get_bLocked());
  xv::Write_Text(pElement, "note", QvMusicUtils::Get_wszNote(chord.Get_eNote(false), false, true));
  xv::Write_Text(pElement, "chord", QvMusicUtils::Get_wszChord(chord.Get_eChord(), false));
  const int iStored = chord.Get_iStoredVoicing_ForIO();
  // A stored index of 0 or more takes precedence over the current one; a negative value means
  // there is none. With a stored 3 and a current 1, 3 is written; with -1 and a current 1, 1 is
  // written.
  xv::Write_Integer(pElement, "voicing", iStored >= 0 ? iStored : static_cast<int>(chord.Get_ziVoicing()));
  xv::Write_Integer(pElement, "nvoicings", static_cast<int>(chord.Get_nVoicings()));
  xv::Write_Flag(pElement, "autovoicing", chord.Get_bAutoVoicing());
  xv::Write_Flag(pElement, "spreadvoicing", chord.Get_bSpreadVoicing());
  // A fingering the stored order lacks is written itself, and read in place of the index.
  const std::wstring wszFingering = chord.Get_wszFingering_ForIO();
  // No attribute is written for an empty fingering, because its mere presence, readable or not,
  // keeps Read_CHORD_Element from adopting the stored index.
  if (!wszFingering.empty()) xv::Write_Text(pElement, "fingering", wszFingering);
  unsigned ziPattern = 0;
  unsigned ziArpeggiator = 0;
  // One call yields both numbers, and Set_ziPattern takes both as well, which is why the reader
  // handles them as a pair.
  chord.Get_ziPattern(&ziPattern, &ziArpeggiator);
  xv::Write_Integer(pElement, "arpeggiator", static_cast<int>(ziArpeggiator));
  xv::Write_Integer(pElement, "pattern", static_cast<int>(ziPattern));
  xv::Write_Integer(pElement, "generatortrack", chord.m_eSectionTrack);
  xv::Write_Flag(pElement, "muted", chord.m_bMuted);
  xv::Write_fBeats(chord, pElement);
}

namespace {

void Read_CHORD(QvChord& chord, const qvXmlAttribute& a) {
  int i = 0;
  unsigned ziPattern = 0;
  unsigned ziArpeggiator = 0;
  // The pair is fetched afresh for each attribute, because Set_ziPattern takes both numbers while
  // an attribute supplies just one. Starting from pattern 0 and arpeggiator 0, an arpeggiator of 2
  // sets the pair to 0 and 2; a following pattern of 5 picks up that 2 and sets 5 and 2.
  chord.Get_ziPattern(&ziPattern, &ziArpeggiator);
  if (Read_DegreeParts(chord, a)) {
  } else if (a.Is("octave")) {
    qvOctave e = chord.Get_eOctave();
    if (Read_EnumNumber(a, QV_OCTAVE_COUNT, &e)) chord.Set_eOctave(e);
  } else if (a.Is("locked")) {
    chord.Set_bLocked(xv::Read_Flag(a.szValue));
  } else if (a.Is("note")) {
    qvNote e = chord.Get_eNote(false);
    // The name gives the pitch class; the octave is the one "octave" gave before it.
    if (QvMusicUtils::Get_eNote(a.wszValue(), &e)) {
      // The remainder drops whatever octave the looked-up note has: 64 becomes 4, as does 52.
      chord.Set_eNote(static_cast<qvNote>(e % 12), true);
      // The search is only noted as owed here, since a chord name usually follows the note and
      // would call for another one. Read_CHORD_Element runs it later, so a caller that used
      // Read_CHORD alone would have to settle the debt itself.
      chord.Set_bVoicingsOwed_ForIO(true);
    }
  } else if (a.Is("chord")) {
    qvChord e = chord.Get_eChord();
    if (QvMusicUtils::Get_eChord(a.wszValue(), &e)) {
      chord.Set_eChord(e);
      chord.Set_bVoicingsOwed_ForIO(true);
    }
  } else if (a.Is("voicing")) {
    // The setter takes a byte, and the mask keeps the low eight bits: 44 stays 44, while 300
    // becomes 44. The count below is cut in the same way.
    if (Read_Int(a, &i)) chord.Set_ziVoicing_ForIO(static_cast<std::uint8_t>(i & 0xFF));
  } else if (a.Is("nvoicings")) {
    if (Read_Int(a, &i)) chord.Set_nVoicings_ForIO(static_cast<std::uint8_t>(i & 0xFF));
  } else if (a.Is("fingering")) {
    // Read with the element's other attributes, once its voicings are found.
  } else if (a.Is("autovoicing")) {
    chord.Set_bAutoVoicing(xv::Read_Flag(a.szValue));
  } else if (a.Is("spreadvoicing")) {
    chord.Set_bSpreadVoicing(xv::Read_Flag(a.szValue));
  } else if (a.Is("arpeggiator")) {
    qvArpeggiator e = QV_ARPEGGIATOR_NONE;
    // The initial QV_ARPEGGIATOR_NONE is not used when the number is refused: the setter is then
    // skipped and the chord keeps its arpeggiator.
    if (Read_EnumNumber(a, QV_ARPEGGIATOR_COUNT, &e)) chord.Set_ziPattern(ziPattern, static_cast<unsigned>(e));
  } else if (a.Is("pattern")) {
    if (Read_Int(a, &i) && i >= 0) chord.Set_ziPattern(static_cast<unsigned>(i), ziArpeggiator);
  } else if (a.Is("generatortrack")) {
    // The number goes straight into the field through the pointer; one outside the enum leaves the
    // field as it was.
    Read_EnumNumber(a, QV_SECTIONTRACK_COUNT, &chord.m_eSectionTrack);
  } else if (a.Is("muted")) {
    Store(chord, chord.m_bMuted, xv::Read_Flag(a.szValue));
  } else {
    xv::Read_fBeats(a.szName, a.szValue, chord);
  }
}

// The search that "note" and "chord" owe runs once, with the last of a run of them: before any
// other attribute (the stored selection and count replace what it found; a keyboard's octave is
// one of its inputs) and at the end of the element. A guitar's or bass's search reads the pitch
// class alone, which the octave leaves alone.
void Read_CHORD_Element(QvChord& chord, const qvXmlAttributes& vAttributes) {
  // Does nothing unless a search is owed, so it can be called ahead of any attribute without cost.
  // For the usual order of note, chord, voicing, nvoicings, the first two raise the flag and the
  // call before voicing runs one search for both.
  const auto settle = [&chord] {
    if (chord.Get_bVoicingsOwed_ForIO()) chord.FindChordVoicings();
  };
  // The instrument comes from the chord itself and not from an attribute of the element, so it can
  // be asked for once before the loop.
  const bool bKeyboard = chord.Get_eChordInstrument() == QV_CHORDINSTRUMENT_KEYBOARD;
  // Three separate facts are gathered: bSelection says that a voicing index was given, bStored
  // that a fingering attribute was present at all, and bFingering that it could be read. The
  // choice after the loop needs the difference between the last two.
  bool bSelection = false, bStored = false, bFingering = false;
  QvCHORD_VOICING fingering;
  for (const qvXmlAttribute& a : vAttributes) {
    // This has to come before Read_CHORD applies the attribute: a search run afterwards would
    // replace the index or count just read, and a keyboard's search would no longer use the octave
    // that was in force for the note.
    if (a.Is("voicing") || a.Is("nvoicings") || (bKeyboard && a.Is("octave"))) settle();
    if (a.Is("voicing")) bSelection = true;
    // An unreadable fingering is ignored, as an unreadable number is: the index stands.
    if (a.Is("fingering")) {
      bStored = true;
      // The parse stands on the left of || so that it runs in any case; an earlier success is kept
      // if it fails.
      bFingering = QvChord::ReadFingering(std::string(a.szValue), &fingering) || bFingering;
    }
    // The fingering passes through here as well, where its empty branch keeps it from being tried
    // as a beat attribute.
    Read_CHORD(chord, a);
  }
  // Covers an element in which note or chord is not followed by a voicing, a count or, for a
  // keyboard, an octave; without it such a chord would keep the voicings of its former notes.
  settle();
  // Runs after the last search, because the choice is made for the voicings that it found. A
  // readable fingering wins over the index. With an index and no fingering attribute, a guitar or
  // bass chord adopts the stored selection. In the other cases, a keyboard chord or an unreadable
  // fingering, nothing more is done and the index stays as Read_CHORD set it.
  if (bFingering)
    chord.SelectFingering(fingering);
  else if (bSelection && !bStored && !bKeyboard)
    chord.AdoptStoredSelection_ForIO();
}

}  // namespace

// ---- Progression ----

void QvXmlBlock::Write_PROGRESSION(QvUIFileIO& io, QvProgression& progression, QvXmlOut* pElement, int iDepth) {
  // The four settings are attributes, while the user pattern is an item of its own and becomes a
  // child element; that is why Read_PROGRESSION has no branch for it.
  xv::Write_Integer(pElement, "chordprogression", progression.Get_eChordProgression());
  xv::Write_Integer(pElement, "firstentry", progression.Get_iFirstEntry());
  xv::Write_Integer(pElement, "stepsign", progression.Get_eStepSign());
  xv::Write_Integer(pElement, "coverage", progression.Get_nCoverage());
  Write_Child(io, boost::shared_ptr<QvItem>(progression.Get_spUserPattern()), "pattern", pElement, iDepth);
}

namespace {

void Read_PROGRESSION(QvProgression& progression, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("chordprogression")) {
    qvChordProgression e = progression.Get_eChordProgression();
    // This setter is called for any number in range, without the comparison that StoreBy makes for
    // the other three attributes.
    if (Read_EnumNumber(a, QV_CHORDPROGRESSION_COUNT, &e)) progression.Set_eChordProgression(e, true);
  } else if (a.Is("firstentry")) {
    if (Read_Int(a, &i))
      StoreBy(progression, [&] { return progression.Get_iFirstEntry(); },
              [&](int v) { progression.Set_iFirstEntry(v); }, i);
  } else if (a.Is("stepsign")) {
    qvStepSign e = progression.Get_eStepSign();
    // Two checks apply in turn: the number has to lie within the enum, and StoreBy then sets and
    // marks only if it differs from the present sign.
    if (Read_EnumNumber(a, QV_STEPSIGN_COUNT, &e))
      StoreBy(progression, [&] { return progression.Get_eStepSign(); },
              [&](qvStepSign v) { progression.Set_eStepSign(v); }, e);
  } else if (a.Is("coverage")) {
    if (Read_Int(a, &i))
      StoreBy(progression, [&] { return progression.Get_nCoverage(); }, [&](int v) { progression.Set_nCoverage(v); }, i);
  }
}

// ---- Music preset ----

constexpr int kPresetValues = QvMusicPreset::kTracks * QvMusicPreset::kValues;

}  // namespace

void QvXmlBlock::Write_PRESET(QvMusicPreset& preset, QvXmlOut* pElement) {
  xv::Write_Text(pElement, "name", preset.Get_wszName());
  xv::Write_Integer(pElement, "preset", preset.Get_ePreset());
  xv::Write_Integer(pElement, "extended", preset.Get_iExtended());
  xv::Write_Flag(pElement, "spreadvoicing", preset.Get_bSpreadVoicing());
  // The table is flattened track by track: if a track had 4 values, entry 6 would be track 6 / 4 =
  // 1, value 6 % 4 = 2. Negative values take their unsigned form in the array, -1 becoming
  // 4294967295, and the cast to a 32-bit integer in Read_PRESET turns that back into -1. Changing
  // kTracks or kValues shifts the meaning of lists already saved.
  std::array<unsigned, kPresetValues> auValues{};
  for (int zi = 0; zi < kPresetValues; ++zi)
    auValues[zi] = static_cast<unsigned>(preset.Get_iValue(zi / QvMusicPreset::kValues, zi % QvMusicPreset::kValues));
  xv::Write_Text(pElement, "values", QvGenericUtils::Get_wszIntArray(auValues.data(), kPresetValues));
}

namespace {

void Read_PRESET(QvMusicPreset& preset, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("name")) {
    preset.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("preset")) {
    qvMusicPreset e = preset.Get_ePreset();
    if (Read_EnumNumber(a, QV_MUSICPRESET_COUNT, &e)) preset.Set_ePreset(e);
  } else if (a.Is("extended")) {
    if (Read_Int(a, &i)) preset.Set_iExtended(i);
  } else if (a.Is("spreadvoicing")) {
    preset.Set_bSpreadVoicing(xv::Read_Flag(a.szValue));
  } else if (a.Is("values")) {
    // A shorter list fills the table from its first entry and leaves the rest as it was.
    std::array<unsigned, kPresetValues> auValues{};
    // The array starts with the present values because parsing overwrites only as many entries as
    // the list has: after a list of three numbers, entries 0 to 2 are new and the rest go back
    // unchanged.
    for (int zi = 0; zi < kPresetValues; ++zi)
      auValues[zi] = static_cast<unsigned>(preset.Get_iValue(zi / QvMusicPreset::kValues, zi % QvMusicPreset::kValues));
    // An unreadable list ends here, before any value of the preset has been touched.
    if (!QvGenericUtils::Get_IntArray(a.wszValue().c_str(), auValues.data(), kPresetValues)) return;
    // A copy taken before the loop lets the table be compared as a whole afterwards, so the preset
    // is marked once if anything differs and not at all if the same list is read again.
    const QvMusicPreset::Values aBefore = preset.Get_aValues();
    for (int zi = 0; zi < kPresetValues; ++zi)
      preset.Set_iValue(zi / QvMusicPreset::kValues, zi % QvMusicPreset::kValues, static_cast<std::int32_t>(auValues[zi]));
    if (preset.Get_aValues() != aBefore) preset.Set_bModified(true);
  }
}

}  // namespace

// ---- Program ----

void QvXmlBlock::Write_PROGRAM(QvProgram& program, QvXmlOut* pElement) {
  // Some attribute names differ from the members behind them: "gentrack" is the section track,
  // "midinamedoc" the device and "muted" the program's own m_bProgramMuted. Read_PROGRAM has to
  // use the same pairs.
  xv::Write_Integer(pElement, "gentrack", program.Get_eSectionTrack());
  xv::Write_Text(pElement, "midinamedoc", program.Get_wszDevice());
  xv::Write_Integer(pElement, "bank", program.Get_iBank());
  xv::Write_Integer(pElement, "program", program.Get_iProgram());
  xv::Write_Flag(pElement, "percussion", program.Get_bPercussion());
  xv::Write_Flag(pElement, "combi", program.Get_bCombi());
  xv::Write_Float(pElement, "gain", program.Get_fGain());
  xv::Write_Float(pElement, "pan", program.Get_fPan());
  xv::Write_Flag(pElement, "recording", program.m_bRecording);
  xv::Write_Flag(pElement, "solo", program.m_bSolo);
  xv::Write_Flag(pElement, "muted", program.m_bProgramMuted);
}

namespace {

// A bank as a number, or as the letter "a" to "z" (any case) in which banks are shown.
bool Read_Bank(std::string_view szValue, int* piBank) {
  // A number is tried first, so a digit such as 7 is bank 7 and does not reach the letter test.
  if (xv::Read_Integer(szValue, piBank)) return true;
  // Exactly one letter is accepted, counted from zero: both "c" and "C" give bank 2, while "ab" or
  // an empty text is refused and the caller leaves the bank alone. The casts to unsigned char are
  // needed because isalpha and tolower are undefined for negative char values, which bytes above
  // 127 can be.
  if (szValue.size() != 1 || !std::isalpha(static_cast<unsigned char>(szValue[0]))) return false;
  *piBank = std::tolower(static_cast<unsigned char>(szValue[0])) - 'a';
  return true;
}

void Read_PROGRAM(QvProgram& program, const qvXmlAttribute& a) {
  int i = 0;
  double f = 0.0;
  if (a.Is("gentrack")) {
    qvSectionTrack e = program.Get_eSectionTrack();
    // The present track is taken through the getter, but the new one is stored directly in the
    // field, where Store compares it and marks the program on a change.
    if (Read_EnumNumber(a, QV_SECTIONTRACK_COUNT, &e)) Store(program, program.m_eSectionTrack, e);
  } else if (a.Is("midinamedoc")) {
    program.Set_wszDevice(a.wszValue().c_str());
  } else if (a.Is("bank")) {
    // Read_Bank takes the place of Read_Int here so that a letter is understood too; Write_PROGRAM
    // writes the bank as a number, so a letter turns into its number at the next save.
    if (Read_Bank(a.szValue, &i)) program.Set_iBank(i);
  } else if (a.Is("program")) {
    if (Read_Int(a, &i)) program.Set_iProgram(i);
  } else if (a.Is("percussion")) {
    program.Set_bPercussion(xv::Read_FlagAnyCase(a.szValue));
  } else if (a.Is("combi")) {
    program.Set_bCombi(xv::Read_FlagAnyCase(a.szValue));
  } else if (a.Is("gain")) {
    // The text is parsed as a double and narrowed to the float that the program keeps; an
    // unreadable gain or pan leaves the setting alone.
    if (xv::Read_Float(a.szValue, &f)) program.Set_fGain(static_cast<float>(f));
  } else if (a.Is("pan")) {
    if (xv::Read_Float(a.szValue, &f)) program.Set_fPan(static_cast<float>(f));
  } else if (a.Is("recording")) {
    // Recording, solo and muted are assigned directly, without Store, and like percussion and
    // combi they are read without regard to case.
    program.m_bRecording = xv::Read_FlagAnyCase(a.szValue);
  } else if (a.Is("solo")) {
    program.m_bSolo = xv::Read_FlagAnyCase(a.szValue);
  } else if (a.Is("muted")) {
    program.m_bProgramMuted = xv::Read_FlagAnyCase(a.szValue);
  }
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// Follows the same contract as Read_SmallItems: true when the item's type is handled here, false
// to let the caller try elsewhere, and spItem must not be null.
bool Read_Song(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_SECTION:
      return ReadEach<QvSection>(vAttributes, spItem, Read_SECTION);
    case QV_ITEMTYPE_CHANGE:
      return ReadEach<QvChange>(vAttributes, spItem, Read_CHANGE);
    case QV_ITEMTYPE_CHORD:
      // The chord is the one type here that is not read through ReadEach: its reader needs the
      // whole attribute list, to place the voicing search between attributes and to choose the
      // fingering at the end. The case answers true even if the cast fails, in which case nothing
      // is read.
      if (const auto sp = boost::dynamic_pointer_cast<QvChord>(spItem)) Read_CHORD_Element(*sp, vAttributes);
      return true;
    case QV_ITEMTYPE_PROGRESSION:
      return ReadEach<QvProgression>(vAttributes, spItem, Read_PROGRESSION);
    case QV_ITEMTYPE_PRESET:
      return ReadEach<QvMusicPreset>(vAttributes, spItem, Read_PRESET);
    case QV_ITEMTYPE_PROGRAM:
      return ReadEach<QvProgram>(vAttributes, spItem, Read_PROGRAM);
    // Not a song item, so nothing has been read and the item is unchanged.
    default:
      return false;
  }
}

}  // namespace QvXmlBlock
