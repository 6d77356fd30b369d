// Section kinds with their colours and the section-map text, section sizes and song forms, the
// names of tracks, change items, instruments and melodies with the tables that map them onto each
// other, the small song enums, the icon numbers and drawing sizes of song items, and the walk that
// collects the items of a slide, a section or a lyric line.
//
// Sections:
// ---- Sections and the section map ----
// ---- Tracks, change items, instruments, melodies ----
// ---- Column kinds ----
// ---- Icons and drawing sizes ----
// ---- Collecting the items of a slide, a section or a lyric line ----
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"
#include "images/QvUniDrawer_MUSIC.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_SECTION.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

using qvMusicNames::At;

namespace {

// Column 0 is the long name and column 1 the letter, and bShort serves as the column number. The
// letters must stay distinct, since Get_SectionMap finds the kind again from the letter alone.
const wchar_t* const kSections[QV_SECTION_COUNT][2] = {
    {L"Intro", L"I"}, {L"Verse", L"V"}, {L"Pre-Chorus", L"P"}, {L"Chorus", L"C"},
    {L"Bridge", L"B"}, {L"Solo", L"S"}, {L"Outro", L"O"}};

// Colour of each section kind (red, green, blue); the darker shade is computed from it.
const int kInitialSectionSizes[QV_INITIALSECTIONSIZE_COUNT] = {1, 2, 4, 8, 16};

// The letter form cannot be worked out from the long one by replacing letters: the bridge is C in
// V_C_V_C_B_C (ABABCB) but B in V_V_B_V (AABA). Both columns therefore have to be written out, and
// each must stay unique to be found again.
const wchar_t* const kSongStructures[QV_SONGSTRUCTURE_COUNT][2] = {
    {L"V_C_V_C", L"ABAB"},         {L"V_C_V_C_B_C", L"ABABCB"}, {L"V_C_V_C_V_C", L"ABABAB"},
    {L"V_V_B_V", L"AABA"},         {L"C_V_C_V_C", L"BABAB"},    {L"C_V_C_V_B_C", L"BABACB"}};

// Column 0 is the long name, the one Get_eSectionTrack searches; column 1 is the short one for
// display.
const wchar_t* const kSectionTracks[QV_SECTIONTRACK_COUNT][2] = {
    {L"Lyrics", L"Lyrics"},   {L"Vox Melody", L"VoxMel"}, {L"Lead Melody", L"LeadMel"}, {L"Bass Line", L"BassLn"},
    {L"Kb Chords", L"KbCh"},  {L"Gtr Chords", L"GtrCh"},  {L"Bass Chords", L"BasCh"},   {L"Drums", L"Drums"}};

const wchar_t* const kChangeItems[QV_CHANGEITEM_COUNT] = {L"Keyboard", L"Guitar", L"BassChord", L"Vox",     L"Lead",
                                                          L"Bass",     L"Drums",  L"Change01",  L"Change02"};

// The fixed mappings between the song enums, indexed by the argument.
const qvSectionTrack kChangeItemTrack[QV_CHANGEITEM_COUNT] = {
    QV_SECTIONTRACK_KB_CHORDS,   QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_BASS_CHORDS,
    QV_SECTIONTRACK_VOX_MELODY,  QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE,
    QV_SECTIONTRACK_DRUMS,       QV_SECTIONTRACK_KB_CHORDS,  QV_SECTIONTRACK_KB_CHORDS};
// The slots fall into three chords, three melodies, drums and two nested changes. A new slot needs
// its line here, in kChangeItemTrack and in kChangeItemMelody; a line left out would silently read
// as the enum's zero value.
const qvItemType kChangeItemType[QV_CHANGEITEM_COUNT] = {
    QV_ITEMTYPE_CHORD,  QV_ITEMTYPE_CHORD,  QV_ITEMTYPE_CHORD, QV_ITEMTYPE_MELODY, QV_ITEMTYPE_MELODY,
    QV_ITEMTYPE_MELODY, QV_ITEMTYPE_DRUMS,  QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_CHANGE};
// Only the vox, lead and bass slots hold a melody. The other places carry QV_MELODY_LEAD as a
// filler, so the answer means something only after kChangeItemType has said the slot is a melody.
const qvMelody kChangeItemMelody[QV_CHANGEITEM_COUNT] = {QV_MELODY_LEAD, QV_MELODY_LEAD, QV_MELODY_LEAD,
                                                         QV_MELODY_VOX,  QV_MELODY_LEAD, QV_MELODY_BASSLINE,
                                                         QV_MELODY_LEAD, QV_MELODY_LEAD, QV_MELODY_LEAD};
// Undoes kChangeItemTrack for every track but the lyrics, which have no slot in a change and
// borrow the keyboard's. Going from lyrics to a slot and back therefore ends at the keyboard
// chords.
const qvChangeItem kTrackChangeItem[QV_SECTIONTRACK_COUNT] = {
    QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_VOX,    QV_CHANGEITEM_LEAD,      QV_CHANGEITEM_BASS,
    QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_BASSCHORD, QV_CHANGEITEM_DRUMS};
// Several tracks share an instrument, so this cannot be undone: bass chords give the bass, and
// kInstrumentTrack leads from the bass to the bass line, not back to the chords.
const qvInstrument kTrackInstrument[QV_SECTIONTRACK_COUNT] = {
    QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_BASS,
    QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR,   QV_INSTRUMENT_BASS,     QV_INSTRUMENT_DRUMS};
// The size is left to the lines themselves so that the static_assert below can notice a missing
// one; with a declared size the gap would be filled with zeros and pass. The last four kinds have
// no track of their own and play the lead melody.
const qvSectionTrack kInstrumentTrack[] = {
    QV_SECTIONTRACK_KB_CHORDS,   QV_SECTIONTRACK_GTR_CHORDS,  QV_SECTIONTRACK_BASS_LINE,   QV_SECTIONTRACK_DRUMS,
    QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_LEAD_MELODY};
// The bass takes its chord slot here but the bass line in kInstrumentTrack. Going from instrument
// to slot to track thus gives bass chords, while the direct mapping gives the bass line, so the
// two routes are not interchangeable.
const qvChangeItem kInstrumentChangeItem[] = {
    QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR,   QV_CHANGEITEM_BASSCHORD, QV_CHANGEITEM_DRUMS,
    QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_KEYBOARD,  QV_CHANGEITEM_KEYBOARD};
// Differs from kInstrumentTrack only in the last four kinds, which fall to the keyboard chords
// here and to the lead melody there.
const qvSectionTrack kStaffInstrumentTrack[] = {
    QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_BASS_LINE, QV_SECTIONTRACK_DRUMS,
    QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_KB_CHORDS,  QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_KB_CHORDS};
// A kind added to the instrument rows takes its line in each of the three tables above, or the
// build stops here: left out, it would read as the lyrics track and the keyboard's chords.
static_assert(sizeof(kInstrumentTrack) / sizeof(kInstrumentTrack[0]) == QV_INSTRUMENT_COUNT &&
                  sizeof(kInstrumentChangeItem) / sizeof(kInstrumentChangeItem[0]) == QV_INSTRUMENT_COUNT &&
                  sizeof(kStaffInstrumentTrack) / sizeof(kStaffInstrumentTrack[0]) == QV_INSTRUMENT_COUNT,
              "one line per instrument kind in each table by instrument");
const qvSectionTrack kMelodyTrack[QV_MELODY_COUNT] = {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY,
                                                      QV_SECTIONTRACK_BASS_LINE};
// Must agree with kMelodyTrack: the slot given here, passed through kChangeItemTrack, leads to the
// same track, as vox does to the vox melody.
const qvChangeItem kMelodyChangeItem[QV_MELODY_COUNT] = {QV_CHANGEITEM_VOX, QV_CHANGEITEM_LEAD, QV_CHANGEITEM_BASS};

// Plain icon of each track's generator; the alternate icon is the next row of eight.
const int kGeneratorIcons[QV_SECTIONTRACK_COUNT] = {71, 72, 73, 74, 76, 75, 75, 77};
// The plain icons run from 71 to 77, so the alternates run from 79 to 85. A plain icon moved in
// the table needs its alternate eight places further on.
const int kAlternateIconStep = 8;

// N is taken from the table, so the bound cannot drift from its size. The negative test has to
// come before the cast, which would turn -1 into a huge unsigned number. The fallback covers
// values outside the table only, not a wrong line within it.
template <typename T, std::size_t N, typename E>
T Lookup(const T (&table)[N], E eValue, T fallback) {
  return eValue >= 0 && static_cast<std::size_t>(eValue) < N ? table[eValue] : fallback;
}

bool IsTrack(qvSectionTrack eTrack) { return eTrack >= 0 && eTrack < QV_SECTIONTRACK_COUNT; }

// Lets callers pass null for a measure they do not need.
void Put(float* pf, float f) {
  if (pf) *pf = f;
}

}  // namespace

// ---- Sections and the section map ----------------------------------------------------------------

std::wstring QvMusicUtils::Get_wszSection(qvSection eSection, bool bShort) { return At(kSections, eSection, bShort); }

// A miss returns the intro, which is also a real answer, so a caller that has to know the
// difference must pass pbFound.
qvSection QvMusicUtils::Get_eSection(const std::wstring& wszText, bool bShort, bool* pbFound) {
  int iFound = qvMusicNames::Find(qvMusicNames::Lowered(wszText), kSections, bShort);
  if (pbFound) *pbFound = iFound >= 0;
  return iFound >= 0 ? qvSection(iFound) : QV_SECTION_INTRO;
}

// The drawer's section boxes and strips read the same table below this layer.
void QvMusicUtils::Get_cSectionColor(qvSection eSection, double* pfColor, double* pfDarker) {
  QvUniDrawerMusic::Get_cSectionColor(eSection, pfColor, pfDarker);
}

// Writes position=letter pairs joined by commas, in rising order of position because the map is
// sorted: an intro at 0 and a verse at 0.125 give 0.000=I,0.125=V. Get_SectionMap reads this form.
std::wstring QvMusicUtils::Get_wszSectionMap(const qvSectionMap& mSections) {
  std::wostringstream os;
  // A locale with a decimal comma would also break the format itself, since the comma separates
  // the pieces.
  os.imbue(std::locale::classic());  // the files read the same in every locale
  // Positions are kept to three decimals, so two that differ by less may be written alike: 0.1251
  // and 0.1254 both become 0.125, and on reading the later piece takes the place of the earlier.
  os << std::fixed << std::setprecision(3);
  bool bFirst = true;
  for (const auto& entry : mSections) {
    if (!bFirst) os << L',';
    bFirst = false;
    os << entry.first << L'=' << Get_wszSection(entry.second, true);
  }
  return os.str();
}

// Adds to mSections without clearing it, so a caller that wants only the text's sections passes an
// empty map. False means at least one position could not be used; the pieces that could be read
// are stored all the same.
bool QvMusicUtils::Get_SectionMap(const std::wstring& wszText, qvSectionMap& mSections) {
  bool bAllRead = true;
  std::vector<std::wstring> vwszPieces;
  QvGenericUtilsParser::Get_vwszTokenizedString(wszText, L",", vwszPieces);
  for (const std::wstring& wszPiece : vwszPieces) {
    std::size_t nEquals = wszPiece.find(L'=');
    // A piece without an equals sign is passed over and does not count as a failure, so the result
    // can still be true.
    if (nEquals == std::wstring::npos) continue;
    float fKey = 0.0f;
    // A damaged file must not stop the reader: an unreadable position loses its piece only.
    try {
      fKey = static_cast<float>(QvStringConvert::StringToDouble(wszPiece.substr(0, nEquals)));
    } catch (const BadConversion&) {
      bAllRead = false;
      continue;
    }
    // Tested after the narrowing to float, so it judges the key that would really be stored.
    // Infinite positions are refused here too.
    if (!std::isfinite(fKey)) {  // a NaN key would break the map's order
      bAllRead = false;
      continue;
    }
    // A position given twice keeps the last kind. From 0.250=C the part after the sign is C, which
    // stores the chorus at 0.25. A letter that is not known is stored as the intro and does not
    // change the return value.
    mSections[fKey] = Get_eSection(wszPiece.substr(nEquals + 1), true);
  }
  return bAllRead;
}

// Zero is not a size in the table, so it marks a value outside the enum and gives empty text.
std::wstring QvMusicUtils::Get_wszInitialSectionSize(qvInitialSectionSize eSize) {
  int n = Get_nInitialSectionSize(eSize);
  return n ? std::to_wstring(n) : L"";
}

// The enum value is a place, not the number itself: place 3 gives 8 changes.
int QvMusicUtils::Get_nInitialSectionSize(qvInitialSectionSize eSize) { return Lookup(kInitialSectionSizes, eSize, 0); }

std::wstring QvMusicUtils::Get_wszSongStructure(qvSongStructure eStructure, bool bLetters) {
  return At(kSongStructures, eStructure, bLetters);
}

// An unknown form gives the first one, V_C_V_C, with no sign of the miss. bLetters must name the
// column the text was taken from.
qvSongStructure QvMusicUtils::Get_eSongStructure(const std::wstring& wszText, bool bLetters) {
  return qvSongStructure(std::max(qvMusicNames::Find(qvMusicNames::Lowered(wszText), kSongStructures, bLetters), 0));
}

// ---- Tracks, change items, instruments, melodies -------------------------------------------------

std::wstring QvMusicUtils::Get_wszSectionTrack(qvSectionTrack eTrack, bool bShort) {
  return At(kSectionTracks, eTrack, bShort);
}

// Text that is not among the long names gives place 0, the lyrics track.
qvSectionTrack QvMusicUtils::Get_eSectionTrack(const std::wstring& wszText, bool) {
  return qvSectionTrack(std::max(qvMusicNames::Find(qvMusicNames::Lowered(wszText), kSectionTracks, false), 0));
}

std::wstring QvMusicUtils::Get_wszChangeItem(qvChangeItem eItem) { return At(kChangeItems, eItem); }

// Unknown text gives the keyboard slot, place 0.
qvChangeItem QvMusicUtils::Get_eChangeItem(const std::wstring& wszText) {
  return qvChangeItem(std::max(qvMusicNames::Find(qvMusicNames::Lowered(wszText), kChangeItems), 0));
}

// The modeller names the instrument it generates below this layer.
std::wstring QvMusicUtils::Get_wszInstrument(qvInstrument eInstrument) { return QvGeoUtils::Get_wszInstrument(eInstrument); }

// Searches by asking QvGeoUtils for the name of each kind, so there is no second list of names to
// keep in step. Both sides are lowered, which makes case irrelevant, and an unknown name gives the
// first kind.
qvInstrument QvMusicUtils::Get_eInstrument(const std::wstring& wszText) {
  const std::wstring wsz = qvMusicNames::Lowered(wszText);
  for (int i = 0; i < QV_INSTRUMENT_COUNT; ++i)
    if (qvMusicNames::Lowered(QvGeoUtils::Get_wszInstrument(qvInstrument(i))) == wsz) return qvInstrument(i);
  return qvInstrument(0);
}

std::wstring QvMusicUtils::Get_wszChordInstrument(qvChordInstrument eInstrument, bool bShort) {
  static const wchar_t* const s_kNames[QV_CHORDINSTRUMENT_COUNT][2] = {
      {L"Guitar", L"Gtr"}, {L"Keyboard", L"Kb"}, {L"Bass", L"Bass"}};
  return At(s_kNames, eInstrument, bShort);
}

int QvMusicUtils::Get_nChordInstrumenStrings(qvChordInstrument eInstrument) {
  // Same order as the names in Get_wszChordInstrument: guitar, keyboard, bass. Zero means no
  // strings, for the keyboard as well as for a value outside the enum.
  static const int s_kStrings[QV_CHORDINSTRUMENT_COUNT] = {6, 0, 4};
  return Lookup(s_kStrings, eInstrument, 0);
}

std::wstring QvMusicUtils::Get_wszMelody(qvMelody eMelody, bool bShort) {
  // These are not the track names of kSectionTracks: the third melody is Bassline here and Bass
  // Line there, so a melody's name must not be used to look up a track.
  static const wchar_t* const s_kNames[QV_MELODY_COUNT][2] = {
      {L"Vox Melody", L"Vox"}, {L"Lead Melody", L"Lead"}, {L"Bassline", L"Bass"}};
  return At(s_kNames, eMelody, bShort);
}

std::wstring QvMusicUtils::Get_wszChangeHandling(qvChangeHandling eHandling) {
  static const wchar_t* const s_kNames[QV_CHANGEHANDLING_COUNT] = {L"Direct", L"Key-Independent"};
  return At(s_kNames, eHandling);
}

std::wstring QvMusicUtils::Get_wszAlphanumericTarget(qvAlphanumericTarget eTarget) {
  static const wchar_t* const s_kNames[QV_ALPHANUMERICTARGET_COUNT] = {L"None", L"Circle", L"Instrument"};
  return At(s_kNames, eTarget);
}

std::wstring QvMusicUtils::Get_wszConnectData(qvConnectData eData) {
  static const wchar_t* const s_kNames[QV_CONNECTDATA_COUNT] = {L"Pitch", L"Rhytms", L"Both"};
  return At(s_kNames, eData);
}

std::wstring QvMusicUtils::Get_wszConnectSlot(qvConnectSlot eSlot) {
  static const wchar_t* const s_kNames[QV_CONNECTSLOT_COUNT] = {L"Source", L"Target"};
  return At(s_kNames, eSlot);
}

std::wstring QvMusicUtils::Get_wszIOSlot(qvIOSlot eSlot) {
  static const wchar_t* const s_kNames[QV_IOSLOT_COUNT] = {
      L"Tonic", L"Mode",  L"Interval", L"Root + Chord", L"Root + Scale", L"Note",
      L"Chord", L"Scale", L"Text",     L"Color",        L"Question",     L"Answer"};
  return At(s_kNames, eSlot);
}

std::wstring QvMusicUtils::Get_wszIOSide(qvIOSide eSide, bool bShort) {
  static const wchar_t* const s_kNames[QV_IOSIDE_COUNT][2] = {{L"Input", L"In"}, {L"Output", L"Out"}};
  return At(s_kNames, eSide, bShort);
}

std::wstring QvMusicUtils::Get_wsz2dInstrSource(qv2dInstrSource eSource) {
  static const wchar_t* const s_kNames[QV_2DINSTRSOURCE_COUNT] = {L"Sections", L"Notation", L"Cell Notes"};
  return At(s_kNames, eSource);
}

std::wstring QvMusicUtils::Get_wsz2dInstrDesign(qv2dInstrDesign eDesign) {
  static const wchar_t* const s_kNames[QV_2DINSTRDESIGN_COUNT] = {L"Shaded", L"Outlines"};
  return At(s_kNames, eDesign);
}

std::wstring QvMusicUtils::Get_wszLearningMap(qvLearningMap eTopic) {
  // The enum names only the first topic (0) and the last (14). The thirteen between are reached by
  // number alone, so moving a line here changes what a number means.
  static const wchar_t* const s_kNames[QV_LEARNINGMAP_COUNT] = {
      L"Learn a Song",          L"Instrument Note Names",  L"Chromatic Scale",   L"Tones And Semitones",
      L"Major Scale Formula",   L"Standard Notation",      L"Key Signatures",    L"Triads Formulas",
      L"Harmonized Major Scale", L"Cadences",              L"Diatonic Chord Sequence", L"Minor Scale",
      L"Pentatonic Scale Theory", L"Diatonic Series Of 7th Chords", L"Modes"};
  return At(s_kNames, eTopic);
}

std::wstring QvMusicUtils::Get_wszRhyme(qvRhyme eRhyme, bool bShort) {
  // The long names are the ones files store, so rewording one changes the file format, while the
  // short marks are only another way to show the value.
  static const wchar_t* const s_kNames[QV_RHYME_COUNT][2] = {
      {L"Unassigned", L"..."}, {L"None", L"o"}, {L"Similar", L"~"}, {L"Exact", L"x"}};
  return At(s_kNames, eRhyme, bShort);
}

bool QvMusicUtils::GetInstrumentRange(qvInstrument, qvNote*) { return true; }

// The two nested changes have no track of their own and answer with the keyboard chords, as does a
// value outside the enum.
qvSectionTrack QvMusicUtils::Get_eChangeItem_to_eSectionTrack(qvChangeItem eItem) {
  return Lookup(kChangeItemTrack, eItem, QV_SECTIONTRACK_KB_CHORDS);
}

// Decides from the item itself: a melody by its kind, a chord by its instrument, drums directly,
// and anything else by the track stored in the item. A null item gives the lyrics, not the
// keyboard chords that the overload above falls back to.
qvSectionTrack QvMusicUtils::Get_eChangeItem_to_eSectionTrack(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return QV_SECTIONTRACK_LYRICS;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_MELODY:
      // The type number alone does not prove the class. If the cast fails, the item is handled
      // like the other kinds and answers with its stored track.
      if (const boost::shared_ptr<QvMelody> spMelody = boost::dynamic_pointer_cast<QvMelody>(spItem))
        return Get_eMelody_To_eSectionTrack(spMelody->Get_eMelody());
      break;
    case QV_ITEMTYPE_DRUMS:
      return QV_SECTIONTRACK_DRUMS;
    case QV_ITEMTYPE_CHORD:
      switch (spItem->Get_eChordInstrument()) {
        case QV_CHORDINSTRUMENT_GUITAR: return QV_SECTIONTRACK_GTR_CHORDS;
        case QV_CHORDINSTRUMENT_BASS: return QV_SECTIONTRACK_BASS_CHORDS;
        default: return QV_SECTIONTRACK_KB_CHORDS;  // as the keyboard slot of a change
      }
    default:
      break;
  }
  return spItem->m_eSectionTrack;
}

qvItemType QvMusicUtils::Get_eChangeItem_To_eItemType(qvChangeItem eItem) {
  return Lookup(kChangeItemType, eItem, QV_ITEMTYPE_CHORD);
}

qvMelody QvMusicUtils::Get_eChangeItem_To_eMelody(qvChangeItem eItem) {
  return Lookup(kChangeItemMelody, eItem, QV_MELODY_LEAD);
}

qvChangeItem QvMusicUtils::Get_eSectionTrack_to_eChangeItem(qvSectionTrack eTrack) {
  return Lookup(kTrackChangeItem, eTrack, QV_CHANGEITEM_KEYBOARD);
}

qvInstrument QvMusicUtils::Get_eSectionTrack_To_eInstrument(qvSectionTrack eTrack) {
  return Lookup(kTrackInstrument, eTrack, QV_INSTRUMENT_KEYBOARD);
}

qvSectionTrack QvMusicUtils::Get_eInstrument_To_eSectionTrack(qvInstrument eInstrument) {
  return Lookup(kInstrumentTrack, eInstrument, QV_SECTIONTRACK_KB_CHORDS);
}

qvChangeItem QvMusicUtils::Get_eInstrument_To_eChangeItem(qvInstrument eInstrument) {
  return Lookup(kInstrumentChangeItem, eInstrument, QV_CHANGEITEM_KEYBOARD);
}

// The instrument alone decides; the staff does not change the answer.
qvSectionTrack QvMusicUtils::Get_eStaff_to_eSectionTrack(qvStaff, qvInstrument eInstrument) {
  return Lookup(kStaffInstrumentTrack, eInstrument, QV_SECTIONTRACK_KB_CHORDS);
}

qvSectionTrack QvMusicUtils::Get_eMelody_To_eSectionTrack(qvMelody eMelody) {
  return Lookup(kMelodyTrack, eMelody, QV_SECTIONTRACK_LEAD_MELODY);
}

qvChangeItem QvMusicUtils::Get_eMelody_To_eChangeItem(qvMelody eMelody) {
  return Lookup(kMelodyChangeItem, eMelody, QV_CHANGEITEM_LEAD);
}

// ---- Column kinds --------------------------------------------------------------------------------

bool QvMusicUtils::Get_bNoteSectionTrackType(qvSectionTrack eTrack) {
  // A range test, so it holds only while vox melody, lead melody and bass line stay next to each
  // other in the enum. A kind put between them would count as notes too.
  return eTrack >= QV_SECTIONTRACK_VOX_MELODY && eTrack <= QV_SECTIONTRACK_BASS_LINE;
}

bool QvMusicUtils::Get_bChordColumnType(qvSectionTrack eTrack) {
  // The same kind of range test: keyboard, guitar and bass chords must stay adjacent.
  return eTrack >= QV_SECTIONTRACK_KB_CHORDS && eTrack <= QV_SECTIONTRACK_BASS_CHORDS;
}

bool QvMusicUtils::Get_bTextColumnType(qvSectionTrack eTrack) { return eTrack == QV_SECTIONTRACK_LYRICS; }

bool QvMusicUtils::Get_bPatternColumnType(qvSectionTrack eTrack) { return eTrack == QV_SECTIONTRACK_DRUMS; }

// Tests for one exception only, so a value outside the enum gives true as well.
bool QvMusicUtils::Get_bSliderColumnType(qvSectionTrack eTrack) { return eTrack != QV_SECTIONTRACK_LYRICS; }

// ---- Icons and drawing sizes ---------------------------------------------------------------------

int QvMusicUtils::Get_ziSongIcon(const std::wstring& wszLetters, float* pfWidth) {
  struct qvSongIcon {
    const wchar_t* wszLetters;
    int ziIcon;
    float fWidth;
  };
  // Only the first three built-in forms have an icon of their own. The comparison is exact,
  // including case, so the text has to be the letter form from kSongStructures.
  static const qvSongIcon s_kIcons[] = {{L"ABAB", 24, 60}, {L"ABABCB", 25, 80}, {L"ABABAB", 26, 80}};
  for (const qvSongIcon& icon : s_kIcons) {
    if (wszLetters == icon.wszLetters) {
      Put(pfWidth, icon.fWidth);
      return icon.ziIcon;
    }
  }
  // Every other form shares one icon and width, for example AABA with icon 27 and width 60.
  Put(pfWidth, 60);
  return 27;
}

int QvMusicUtils::Get_ziGeneratorIcon(qvSectionTrack eTrack, bool bAlternate) {
  // An unknown track shows the lyrics icon, 71. The step is added afterwards, so its alternate is
  // 79, just as drums go from 77 to 85.
  int ziIcon = Lookup(kGeneratorIcons, eTrack, kGeneratorIcons[0]);
  return bAlternate ? ziIcon + kAlternateIconStep : ziIcon;
}

int QvMusicUtils::Get_ziAudioIcon(bool bAlternate) { return bAlternate ? 44 : 43; }

void QvMusicUtils::Get_fVoxLineItemSize(qvSectionTrack eTrack, float* pfWidth, float* pfHeight) {
  float fWidth = 98, fHeight = 73;  // a lyric line
  if (Get_bNoteSectionTrackType(eTrack)) {
    fWidth = fHeight = 100;
  } else if (Get_bChordColumnType(eTrack)) {
    // The width comes from the row of the instrument that plays the track, so a chord column
    // changes with its instrument's kind, while the height is the same for all chords.
    fWidth = QvInstrumentKind::Of(Get_eSectionTrack_To_eInstrument(eTrack)).fChordColumnWidth;
    fHeight = 64;
  } else if (eTrack == QV_SECTIONTRACK_DRUMS) {
    // Only lyrics and values outside the enum get past this branch. The last test tells them
    // apart: lyrics keep the size set at the top, and unknown tracks become 100 by 100.
    fWidth = fHeight = 180;
  } else if (!IsTrack(eTrack)) {
    fWidth = fHeight = 100;
  }
  Put(pfWidth, fWidth);
  Put(pfHeight, fHeight);
}

void QvMusicUtils::Get_fMicroIconSize(const boost::shared_ptr<QvItem>& spItem, float fScale, float* pfWidth,
                                      float* pfHeight, float* pfOffset) {
  // Nothing is written for a null item, so the caller's variables keep what they held and should
  // be set beforehand.
  if (!spItem) return;
  // The measures for any type without a case of its own. The cases change only what differs, so a
  // note keeps 100 by 100 and gets just an offset.
  float fWidth = 100, fHeight = 100, fOffset = 0;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_PROJECT:
    case QV_ITEMTYPE_MEDIA_ENTRY:
      fHeight = 140;
      break;
    case QV_ITEMTYPE_TEXT_LINE:
      fWidth = fHeight = 98;
      break;
    case QV_ITEMTYPE_NOTE:
      fOffset = 10;
      break;
    case QV_ITEMTYPE_CHORD:
      // Only guitar chords are square; keyboard and bass chords are twice as wide as high.
      fWidth = spItem->Get_eChordInstrument() == QV_CHORDINSTRUMENT_GUITAR ? 64 : 128;
      fHeight = 64;
      fOffset = 15;
      break;
    case QV_ITEMTYPE_DRUMS:
      fWidth = fHeight = 180;
      fOffset = 11;
      break;
    default:
      break;
  }
  // The scale is applied once, here, to sizes and offset alike, so the cases above stay in
  // unscaled units: a guitar chord at scale 0.5 gives 32 by 32 with an offset of 7.5.
  Put(pfWidth, fWidth * fScale);
  Put(pfHeight, fHeight * fScale);
  Put(pfOffset, fOffset * fScale);
}

// ---- Collecting the items of a slide, a section or a lyric line -----------------------------------

void QvMusicUtils::Collect_vItems(const boost::shared_ptr<QvItem>& spVoxLine, QvItemVector& vspItems,
                                  qvSectionTrack eTrack) {
  // The range has to be tested before the track is cast to unsigned further down, where a negative
  // value would become a huge list number. Here and in the overloads below, found items are
  // appended and vspItems is never cleared, so results of several calls can be gathered in one
  // vector.
  if (!spVoxLine || eTrack < 0 || eTrack >= QV_SECTIONTRACK_COUNT) return;
  // A section's child lists are its changes, whatever the root: collect its lines instead.
  if (const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spVoxLine))
    return Collect_vItems(spSection, vspItems, eTrack);
  // The child lists of a line are numbered by track, so the track value serves directly as the
  // list number. The list may be missing, which adds nothing.
  const QvItemVector* pvspTrack = spVoxLine->Get_pvspItems(static_cast<unsigned>(eTrack));
  if (!pvspTrack) return;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspTrack)
    if (spItem) vspItems.push_back(spItem);
}

// Goes line by line, so the items of the first line all come before those of the second. A missing
// line is dropped by the null test of the overload above.
void QvMusicUtils::Collect_vItems(const boost::shared_ptr<QvSection>& spSection, QvItemVector& vspItems,
                                  qvSectionTrack eTrack) {
  if (!spSection) return;
  const int nLines = static_cast<int>(spSection->Get_nVoxLines());
  for (int zi = 0; zi < nLines; ++zi) Collect_vItems(spSection->Get_spVoxLine(zi), vspItems, eTrack);
}

// With bSections the sections themselves are collected and eTrack plays no part; without it, the
// items of that one track are, section after section in slide order.
void QvMusicUtils::Collect_vItems(const boost::shared_ptr<QvItem>& spSlide, QvItemVector& vspItems, bool bSections,
                                  qvSectionTrack eTrack) {
  if (!spSlide) return;
  const unsigned nSections = spSlide->Get_nItems(QV_SLIDEROOT_SECTION);
  for (unsigned zi = 0; zi < nSections; ++zi) {
    const boost::shared_ptr<QvSection> spSection =
        boost::dynamic_pointer_cast<QvSection>(spSlide->Get_spItem(QV_SLIDEROOT_SECTION, zi));
    // A child in the section list that is null or not a QvSection is skipped, and the walk goes on
    // with the next one.
    if (!spSection) continue;
    if (bSections)
      vspItems.push_back(spSection);
    else
      Collect_vItems(spSection, vspItems, eTrack);
  }
}
