// The track items of a song in the native XML files: vox lines with their eight track lists,
// lyric lines (their text is the element's content), notes, melody and drum items with their own
// pattern, and step patterns. Enum numbers from a file are checked against their enums.
//
// Sections:
// ---- Helpers ----
// ---- Vox line ----
// ---- Lyric line ----
// ---- Note ----
// ---- Melody ----
// ---- Drums ----
// ---- Pattern ----
// ---- Dispatch ----
#include <pugixml.hpp>

#include <array>
#include <cstdio>

#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_VOXLINE.h"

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

// Returns whether the text was read as an integer. Callers use the number only on true, so a
// malformed value leaves the item's field as it was.
bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// Shared by the lyric, note, melody and drum readers. The track field is handed over directly as
// the destination, with the enum's count as the bound, where most other enums here go through a
// local copy and a setter.
void Read_GeneratorTrack(QvItem& item, const qvXmlAttribute& a) {
  Read_EnumNumber(a, QV_SECTIONTRACK_COUNT, &item.m_eSectionTrack);
}

// An integer list that replaces the field; a malformed list leaves it alone.
void Read_IntList(QvItem& item, std::vector<int>& viField, const qvXmlAttribute& a) {
  // Parsed into a local list first, so that a list that fails part of the way cannot leave half
  // its numbers in the field.
  std::vector<int> vi;
  if (QvGenericUtils::Get_IntVector(a.wszValue().c_str(), vi)) Store(item, viField, vi);
}

}  // namespace

// ---- Vox line ----

void QvXmlBlock::Write_VOXLINE(QvUIFileIO& io, QvVoxLine& voxLine, QvXmlOut* pElement, int iDepth) {
  xv::Write_Integer(pElement, "changehandling", voxLine.Get_eChangeHandling());
  // One flag per track in enum order: the position in the list is the track number, and the reader
  // applies the flags by the same index. Reordering qvSectionTrack would therefore move the flags
  // of files already written.
  std::vector<bool> vbRepeat(QV_SECTIONTRACK_COUNT, false);
  for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) vbRepeat[zi] = voxLine.Get_bRepeat(static_cast<qvSectionTrack>(zi));
  xv::Write_Text(pElement, "repeat", QvGenericUtils::Get_wszBoolArray(vbRepeat));
  xv::Write_fBeats(voxLine, pElement);
  // Named by the list's track, so that an item reads back into the list it was written from.
  for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi)
    for (const boost::shared_ptr<QvItem>& spItem : *voxLine.Get_pvspTrack(static_cast<unsigned>(zi)))
      QvXmlBlock::Write_TrackChild(io, spItem, static_cast<qvSectionTrack>(zi), pElement, iDepth);
}

namespace {

// Takes one attribute per call. A name that is not known here goes on to Read_fBeats, the
// counterpart of the writer's Write_fBeats; the other readers in this file end the same way. The
// items in the track lists are child elements and are not handled here.
void Read_VOXLINE(QvVoxLine& voxLine, const qvXmlAttribute& a) {
  if (a.Is("changehandling")) {
    // The local starts from the current value and the setter runs only when the number was
    // accepted, so a bad number changes nothing. The other enum attributes that have a setter
    // follow the same pattern.
    qvChangeHandling e = voxLine.Get_eChangeHandling();
    if (Read_EnumNumber(a, QV_CHANGEHANDLING_COUNT, &e)) voxLine.Set_eChangeHandling(e);
  } else if (a.Is("repeat")) {
    // A list longer than the eight tracks is no list of them: all eight are cleared.
    std::vector<bool> vbRepeat(QV_SECTIONTRACK_COUNT, false);
    // The assign restores the size as well as the values, so the loop below can index every track
    // whatever the failed parse left in the list.
    if (!QvGenericUtils::Get_BoolArray(a.wszValue().c_str(), vbRepeat)) vbRepeat.assign(QV_SECTIONTRACK_COUNT, false);
    // Every track is set, to false as well as to true: a present attribute replaces all the flags
    // instead of adding to them.
    for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) voxLine.Set_bRepeat(static_cast<qvSectionTrack>(zi), vbRepeat[zi]);
  } else {
    xv::Read_fBeats(a.szName, a.szValue, voxLine);
  }
}

}  // namespace

// ---- Lyric line ----

void QvXmlBlock::Write_TEXTLINE(QvTextLine& line, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "syllables", static_cast<int>(line.Get_spSyllables()->Get_nSyllables()));
  // The rhyme goes out as its name, not its number. The reader finds it again by comparing with
  // what the same function returns for the same second argument, so a changed name there would no
  // longer match in older files.
  xv::Write_Text(pElement, "rhyme", QvMusicUtils::Get_wszRhyme(line.Get_spRhymes()->Get_eRhyme(), false));
  xv::Write_Integer(pElement, "generatortrack", line.m_eSectionTrack);
  xv::Write_fBeats(line, pElement);
  // TinyXML escapes the markup characters of the text.
  const std::wstring wszText = line.Get_wszText();
  // An empty text adds no text node. The reader then finds no text child and sets an empty text,
  // so the round trip still holds.
  if (!wszText.empty()) pElement->AddText(QvUtf8::Encode(wszText));
}

namespace {

// The element's text, before any attribute: its first child when that is text, else empty.
void Read_TEXTLINE_Text(QvTextLine& line, pugi::xml_node element) {
  // An element without children gives a null node, whose type is neither of the two below, so the
  // text becomes empty. Only the first child counts: for a text "ab" followed by a CDATA section
  // "cd", the line gets "ab".
  const pugi::xml_node first = element.first_child();
  const bool bText = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
  const std::wstring wszText = bText ? QvUtf8::Decode(first.value()) : std::wstring();
  line.Set_wszText(wszText.c_str());
}

void Read_TEXTLINE(QvTextLine& line, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("syllables")) {
    // A negative count is refused before the cast, which would turn -1 into 4294967295.
    if (Read_Int(a, &i) && i >= 0) line.Set_nSyllables(static_cast<unsigned>(i));
  } else if (a.Is("rhyme")) {
    // The rhyme is searched by name without regard to case, and the first match ends the loop. A
    // name that matches none runs through the loop and leaves the rhyme as it was.
    for (int zi = 0; zi < QV_RHYME_COUNT; ++zi) {
      if (xv::Lowered(QvMusicUtils::Get_wszRhyme(static_cast<qvRhyme>(zi), false)) != xv::Lowered(a.wszValue())) continue;
      // The rhyme lives in an object of its own, so the line is marked as modified by hand, and
      // only when the value really differs.
      if (line.Get_spRhymes()->Get_eRhyme() != static_cast<qvRhyme>(zi)) {
        line.Get_spRhymes()->Set_eRhyme(static_cast<qvRhyme>(zi));
        line.Set_bModified(true);
      }
      break;
    }
  } else if (a.Is("generatortrack")) {
    Read_GeneratorTrack(line, a);
  } else {
    xv::Read_fBeats(a.szName, a.szValue, line);
  }
}

// ---- Note ----

// The engraving numbers, in the writer's order, with the name each is carried under.
struct qvEngravingField {
  const char* szName;
  int QvNote::qvEngraving::*piField;
};
// Kept apart from the body table because the writer puts other attributes between the two groups;
// the reader looks through both.
const qvEngravingField kEngravingHead[] = {{"divisionsduration", &QvNote::qvEngraving::iDivisionsDuration}};
// Staff line and stem direction are engraving numbers too, but are written at other places in the
// element and so have their own branches. The dotted flag is a bool and would not fit the int
// member pointer.
const qvEngravingField kEngravingBody[] = {{"dynamics", &QvNote::qvEngraving::iDynamics},
                                           {"articulation", &QvNote::qvEngraving::iArticulation},
                                           {"ornament", &QvNote::qvEngraving::iOrnament},
                                           {"stroke", &QvNote::qvEngraving::iStroke},
                                           {"fingering_l", &QvNote::qvEngraving::iFingeringL},
                                           {"fingering_r", &QvNote::qvEngraving::iFingeringR}};

}  // namespace

void QvXmlBlock::Write_NOTE(QvNote& note, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "staff", note.Get_eStaff());
  xv::Write_Integer(pElement, "note", note.Get_eNote());
  for (const qvEngravingField& f : kEngravingHead) xv::Write_Integer(pElement, f.szName, note.m_engraving.*f.piField);
  xv::Write_Integer(pElement, "noteduration", note.m_eNoteDuration);
  xv::Write_Integer(pElement, "symbol", note.m_eNotationSymbol);
  xv::Write_Integer(pElement, "staffline", note.m_engraving.iStaffLine);
  xv::Write_Integer(pElement, "zistring", static_cast<int>(note.Get_ziString()));
  xv::Write_Integer(pElement, "zifret", static_cast<int>(note.Get_ziFret()));
  for (const qvEngravingField& f : kEngravingBody) xv::Write_Integer(pElement, f.szName, note.m_engraving.*f.piField);
  xv::Write_Flag(pElement, "locked", note.Get_bLocked());
  xv::Write_Integer(pElement, "stemdirection", note.m_engraving.iStemDirection);
  xv::Write_Flag(pElement, "dotted", note.m_engraving.bDotted);
  xv::Write_Flag(pElement, "muted", note.m_bMuted);
  xv::Write_Integer(pElement, "generatortrack", note.m_eSectionTrack);
  // The degree is the one pitch property written as text; octave, accidental, minor bias and
  // constraint go out as enum numbers.
  xv::Write_Text(pElement, "roman", QvMusicUtils::Get_wszDegree(note.Get_eDegree(), false));
  xv::Write_Integer(pElement, "octave", note.Get_eOctave());
  xv::Write_Integer(pElement, "accidental", note.Get_eAccidental());
  xv::Write_Integer(pElement, "minorbias", note.Get_eMinorBias());
  xv::Write_Integer(pElement, "constraint", note.Get_eConstraint());
  xv::Write_Text(pElement, "uuid", note.Get_wszUuid());
  xv::Write_Text(pElement, "beamstates", QvGenericUtils::Get_wszIntVector(note.m_viBeamStates));
  xv::Write_Text(pElement, "notefx", QvGenericUtils::Get_wszIntVector(note.m_viNoteFXs));
  // A linked clone names its note; one read but not yet linked keeps the reference it came with.
  const boost::shared_ptr<QvNote> spClone = note.Get_spClone();
  const std::wstring wszClone = spClone ? spClone->Get_wszUuid() : note.m_wszPendingCloneUuid;
  if (!wszClone.empty()) xv::Write_Text(pElement, "ref_clone", wszClone);
  // Names count from one with at least two digits: index 0 becomes "meta01", index 99 becomes
  // "meta100". The longest unsigned number has ten digits, so name and terminator take at most 15
  // of the 16 bytes.
  for (unsigned zi = 0; zi < note.Get_nMetadata(); ++zi) {
    char szName[16];
    std::snprintf(szName, sizeof szName, "meta%02u", zi + 1);
    xv::Write_Text(pElement, szName, note.Get_wszMetadata_ForIO(zi));
  }
  xv::Write_fBeats(note, pElement);
}

namespace {

// Returns true when the name belongs to this group, even if its value was malformed and nothing
// was stored. False means only that the name is not handled here and the caller should go on.
bool Read_NoteInteger(QvNote& note, const qvXmlAttribute& a) {
  int i = 0;
  // The parameter is auto because the two tables have different lengths and are therefore
  // different array types. Each call walks one table and stops at the row with the attribute's
  // name.
  const auto readFrom = [&](const auto& table) {
    for (const qvEngravingField& f : table) {
      if (!a.Is(f.szName)) continue;
      if (Read_Int(a, &i)) Store(note, note.m_engraving.*f.piField, i);
      return true;
    }
    return false;
  };
  if (readFrom(kEngravingHead) || readFrom(kEngravingBody)) return true;
  if (a.Is("staffline")) {
    if (Read_Int(a, &i)) Store(note, note.m_engraving.iStaffLine, i);
  } else if (a.Is("stemdirection")) {
    if (Read_Int(a, &i)) Store(note, note.m_engraving.iStemDirection, i);
  } else if (a.Is("zistring")) {
    // String and fret are unsigned in the note, so a negative number is dropped instead of
    // wrapping to a huge index.
    if (Read_Int(a, &i) && i >= 0) note.Set_ziString(static_cast<unsigned>(i));
  } else if (a.Is("zifret")) {
    if (Read_Int(a, &i) && i >= 0) note.Set_ziFret(static_cast<unsigned>(i));
  } else {
    return false;
  }
  return true;
}

// Same contract as Read_NoteInteger: true says the name was recognised, not that a value was set.
bool Read_NoteDegree(QvNote& note, const qvXmlAttribute& a) {
  if (a.Is("roman")) {
    // Parsed from text by Get_eDegree; the setter is skipped when the text is no degree.
    qvDegree e = note.Get_eDegree();
    if (QvMusicUtils::Get_eDegree(a.wszValue(), &e)) note.Set_eDegree(e);
  } else if (a.Is("octave")) {
    qvOctave e = note.Get_eOctave();
    if (Read_EnumNumber(a, QV_OCTAVE_COUNT, &e)) note.Set_eOctave(e);
  } else if (a.Is("accidental")) {
    qvAccidental e = note.Get_eAccidental();
    if (Read_EnumNumber(a, QV_ACCIDENTAL_COUNT, &e)) note.Set_eAccidental(e);
  } else if (a.Is("minorbias")) {
    qvMinorBias e = note.Get_eMinorBias();
    // The bound is built from the last accepted value plus one, so QV_MINORBIAS_DESCENDING itself
    // still passes. A value added behind it in the enum would be refused until this bound moves
    // too; the same goes for the constraint below.
    if (Read_EnumNumber(a, QV_MINORBIAS_DESCENDING + 1, &e)) note.Set_eMinorBias(e);
  } else if (a.Is("constraint")) {
    qvConstraint e = note.Get_eConstraint();
    if (Read_EnumNumber(a, QV_CONSTRAINT_CUSTOM + 1, &e)) note.Set_eConstraint(e);
  } else {
    return false;
  }
  return true;
}

// The two helpers get the attribute first, and the chain below sees only names that neither of
// them claimed. A new name must therefore not repeat one of theirs, or its branch here would not
// be reached.
void Read_NOTE(QvNote& note, const qvXmlAttribute& a) {
  if (Read_NoteInteger(note, a) || Read_NoteDegree(note, a)) return;
  if (a.Is("staff")) {
    qvStaff e = note.Get_eStaff();
    if (Read_EnumNumber(a, QV_STAFF_COUNT, &e)) note.Set_eStaff(e);
  } else if (a.Is("note")) {
    qvNote e = note.Get_eNote();
    // Accepts 0 to 127; a value of 128 is refused and the note keeps its pitch.
    if (Read_EnumNumber(a, kMidiNotes, &e)) note.Set_eNote(e, false);
  } else if (a.Is("noteduration")) {
    qvNoteDuration e = note.m_eNoteDuration;
    if (Read_EnumNumber(a, QV_NOTEDURATION_COUNT, &e)) Store(note, note.m_eNoteDuration, e);
  } else if (a.Is("symbol")) {
    qvNotationSymbol e = note.m_eNotationSymbol;
    if (Read_EnumNumber(a, QV_NOTATIONSYMBOL_COUNT, &e)) Store(note, note.m_eNotationSymbol, e);
  } else if (a.Is("locked")) {
    note.Set_bLocked(xv::Read_Flag(a.szValue));
  } else if (a.Is("dotted")) {
    Store(note, note.m_engraving.bDotted, xv::Read_Flag(a.szValue));
  } else if (a.Is("muted")) {
    Store(note, note.m_bMuted, xv::Read_Flag(a.szValue));
  } else if (a.Is("generatortrack")) {
    Read_GeneratorTrack(note, a);
  } else if (a.Is("uuid")) {
    note.Set_wszUuid(a.wszValue());
  } else if (a.Is("beamstates")) {
    Read_IntList(note, note.m_viBeamStates, a);
  } else if (a.Is("notefx")) {
    Read_IntList(note, note.m_viNoteFXs, a);
  } else if (a.Is("ref_clone")) {
    // Only the text of the reference is kept, and no note is looked up: the one it names may stand
    // later in the file. Write_NOTE falls back on this text as long as no clone is linked.
    note.m_wszPendingCloneUuid = a.wszValue();
  } else if (a.Contains("meta")) {
    // Matches by part of the name, as the writer numbers these attributes. The number itself is
    // not looked at: each line is added in the order it is read, so the order in the file decides
    // its index.
    std::wstring wszLine = a.wszValue();
    note.Add_wszMetadata_ForIO(wszLine);
  } else {
    xv::Read_fBeats(a.szName, a.szValue, note);
  }
}

}  // namespace

// ---- Melody ----

void QvXmlBlock::Write_MELODY(QvUIFileIO& io, QvMelody& melody, QvXmlOut* pElement, int iDepth) {
  xv::Write_Text(pElement, "name", melody.Get_wszStoredName());
  xv::Write_Integer(pElement, "melody", melody.Get_eMelody());
  // The attribute names differ from the enums they carry: "pattern" holds the melody rhythm and
  // "automelody" the melody pitch. Read_MELODY maps them the same way, so both sides have to
  // change together.
  xv::Write_Integer(pElement, "pattern", melody.Get_eMelodyRhythm());
  xv::Write_Integer(pElement, "automelody", melody.Get_eMelodyPitch());
  xv::Write_Integer(pElement, "generatortrack", melody.m_eSectionTrack);
  xv::Write_Flag(pElement, "muted", melody.m_bMuted);
  xv::Write_fBeats(melody, pElement);
  // The melody's own pattern is a child element that shares its name with the "pattern" attribute
  // above. The attribute is the rhythm's number, the child carries the pattern itself.
  Write_Child(io, boost::shared_ptr<QvItem>(melody.Get_spOwnPattern()), "pattern", pElement, iDepth);
}

namespace {

void Read_MELODY(QvMelody& melody, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    melody.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("melody")) {
    qvMelody e = melody.Get_eMelody();
    if (Read_EnumNumber(a, QV_MELODY_COUNT, &e)) melody.Set_eMelody(e);
  } else if (a.Is("pattern")) {
    qvMelodyRhythm e = melody.Get_eMelodyRhythm();
    if (Read_EnumNumber(a, QV_MELODYRHYTHM_COUNT, &e)) melody.Set_eMelodyRhythm(e, true);
  } else if (a.Is("automelody")) {
    qvMelodyPitch e = melody.Get_eMelodyPitch();
    // The second test keeps a file that repeats the current pitch from marking the melody as
    // modified, since the flag is set by hand here.
    if (Read_EnumNumber(a, QV_MELODYPITCH_COUNT, &e) && e != melody.Get_eMelodyPitch()) {
      melody.Set_eMelodyPitch(e);
      melody.Set_bModified(true);
    }
  } else if (a.Is("generatortrack")) {
    Read_GeneratorTrack(melody, a);
  } else if (a.Is("muted")) {
    Store(melody, melody.m_bMuted, xv::Read_Flag(a.szValue));
  } else {
    xv::Read_fBeats(a.szName, a.szValue, melody);
  }
}

}  // namespace

// ---- Drums ----

void QvXmlBlock::Write_DRUMS(QvUIFileIO& io, QvDrums& drums, QvXmlOut* pElement, int iDepth) {
  xv::Write_Text(pElement, "name", drums.Get_wszStoredName());
  // A number from qvDrumsPattern, while the child of the same name written last is the drum item's
  // own pattern.
  xv::Write_Integer(pElement, "pattern", drums.Get_eDrumsPattern());
  xv::Write_Integer(pElement, "generatortrack", drums.m_eSectionTrack);
  xv::Write_Flag(pElement, "muted", drums.m_bMuted);
  xv::Write_fBeats(drums, pElement);
  Write_Child(io, boost::shared_ptr<QvItem>(drums.Get_spOwnPattern()), "pattern", pElement, iDepth);
}

namespace {

// Covers the attributes only; the "pattern" met here is the enum number, not the child element.
void Read_DRUMS(QvDrums& drums, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    drums.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("pattern")) {
    qvDrumsPattern e = drums.Get_eDrumsPattern();
    if (Read_EnumNumber(a, QV_DRUMSPATTERN_COUNT, &e)) drums.Set_eDrumsPattern(e, true);
  } else if (a.Is("generatortrack")) {
    Read_GeneratorTrack(drums, a);
  } else if (a.Is("muted")) {
    Store(drums, drums.m_bMuted, xv::Read_Flag(a.szValue));
  } else {
    xv::Read_fBeats(a.szName, a.szValue, drums);
  }
}

}  // namespace

// ---- Pattern ----

void QvXmlBlock::Write_PATTERN(QvPattern& pattern, QvXmlOut* pElement) {
  xv::Write_Text(pElement, "name", pattern.Get_wszName());
  xv::Write_Integer(pElement, "use", pattern.Get_ePatternUse());
  // A pattern writes both the drum and the melody enum, whatever its use, so each needs a name of
  // its own; in the drum and melody items either one is simply "pattern".
  xv::Write_Integer(pElement, "drumspattern", pattern.Get_eDrumsPattern());
  xv::Write_Integer(pElement, "melodypattern", pattern.Get_eMelodyRhythm());
  std::array<std::uint8_t, QvPattern::kGridBytes> aSteps{};
  pattern.Get_ziSteps(aSteps.data());
  // Digits and dashes, already the file's bytes: no wide text to encode.
  pElement->SetAttribute("steps", QvGenericUtils::Get_szByteArray(aSteps.data(), QvPattern::kGridBytes));
}

namespace {

void Read_PATTERN(QvPattern& pattern, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    pattern.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("use")) {
    qvPatternUse e = pattern.Get_ePatternUse();
    if (Read_EnumNumber(a, QV_PATTERNUSE_COUNT, &e)) pattern.Set_ePatternUse(e);
  } else if (a.Is("drumspattern")) {
    qvDrumsPattern e = pattern.Get_eDrumsPattern();
    if (Read_EnumNumber(a, QV_DRUMSPATTERN_COUNT, &e)) pattern.Set_eDrumsPattern_ForIO(e);
  } else if (a.Is("melodypattern")) {
    qvMelodyRhythm e = pattern.Get_eMelodyRhythm();
    if (Read_EnumNumber(a, QV_MELODYRHYTHM_COUNT, &e)) pattern.Set_eMelodyRhythm_ForIO(e);
  } else if (a.Is("steps")) {
    // A shorter list fills the grid from its first step; a longer one is no grid and is ignored.
    std::array<std::uint8_t, QvPattern::kGridBytes> aSteps{};
    // The buffer is loaded with the present steps before parsing, so that a short list replaces
    // only the start of the grid. With four values in the file, bytes 0 to 3 are new and the rest
    // go back unchanged; from a zeroed buffer they would be wiped.
    pattern.Get_ziSteps(aSteps.data());
    if (QvGenericUtils::Get_ByteArray(std::string_view(a.szValue), aSteps.data(), QvPattern::kGridBytes))
      pattern.Set_ziSteps(aSteps.data());
  }
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// Picks the reader by the item's type and lets ReadEach apply it to the attributes. False for a
// type not listed tells the caller that nothing was read here.
bool Read_TrackItems(pugi::xml_node element, const qvXmlAttributes& vAttributes,
                     const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_VOXLINE:
      return ReadEach<QvVoxLine>(vAttributes, spItem, Read_VOXLINE);
    case QV_ITEMTYPE_TEXT_LINE:
      // The text comes from the element, not from an attribute, and is set first so that the
      // syllable count and the rhyme are applied to a line that already has its words. The cast is
      // tested because the type number alone does not prove the class.
      if (const auto sp = boost::dynamic_pointer_cast<QvTextLine>(spItem)) Read_TEXTLINE_Text(*sp, element);
      return ReadEach<QvTextLine>(vAttributes, spItem, Read_TEXTLINE);
    case QV_ITEMTYPE_NOTE:
      return ReadEach<QvNote>(vAttributes, spItem, Read_NOTE);
    case QV_ITEMTYPE_MELODY:
      return ReadEach<QvMelody>(vAttributes, spItem, Read_MELODY);
    case QV_ITEMTYPE_DRUMS:
      return ReadEach<QvDrums>(vAttributes, spItem, Read_DRUMS);
    case QV_ITEMTYPE_PATTERN:
      return ReadEach<QvPattern>(vAttributes, spItem, Read_PATTERN);
    default:
      return false;
  }
}

}  // namespace QvXmlBlock
