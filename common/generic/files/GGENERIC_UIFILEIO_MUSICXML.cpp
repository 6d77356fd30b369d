// The MusicXML vocabulary: element, score and program names, the maps from MusicXML texts and
// numbers to the music enums, and the two stores the reader keeps the element under the read
// position in.
//
// Sections:
// ---- Names ----
// ---- Lookups ----
// ---- The singleton ----
// ---- Element values ----
// ---- Attributes ----
#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cwctype>
#include <string_view>
#include <unordered_map>

#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"

// ---- Names ---------------------------------------------------------------------------------------

namespace {

// The position of a name is its qvMxmlElement value, so names and enum must be changed together
// and in the same order. A missing name would still compile and leave a null pointer in the last
// slot, which the name lookup would then turn into a string view. Names must stay lower case,
// because Get_eMxmlElement lowers the name it is asked for but not these.
const wchar_t* const s_awszElements[QV_MXML_ELEMENT_COUNT] = {
    L"score-partwise", L"score-timewise", L"movement-title", L"work", L"work-number", L"work-title",
    L"identification", L"creator", L"rights", L"encoding",
    L"software", L"encoding-date", L"supports", L"encoder", L"part-list", L"score-part", L"part-name", L"part",
    L"measure", L"attributes",
    L"divisions", L"key", L"fifths", L"mode", L"time", L"beats", L"beat-type", L"staves", L"clef", L"sign",
    L"line", L"transpose", L"diatonic", L"chromatic", L"staff-details", L"staff-lines", L"staff-tuning",
    L"tuning-step", L"tuning-octave", L"capo",
    L"direction", L"direction-type", L"words", L"dynamics", L"pppppp", L"ppppp", L"pppp", L"ppp", L"pp", L"p",
    L"mp", L"mf", L"f", L"ff", L"fff", L"ffff", L"fffff", L"ffffff", L"sfz", L"sound",
    L"staff", L"note", L"backup", L"chord", L"dot", L"pitch", L"step", L"alter", L"octave", L"rest",
    L"duration", L"type", L"accidental", L"tie", L"stem", L"beam", L"voice", L"time-modification",
    L"actual-notes", L"normal-notes",
    L"normal-type", L"notations", L"slur", L"tied", L"tuplet", L"technical", L"hammer-on", L"pull-off",
    L"string", L"fret",
    L"lyric", L"syllabic", L"text"};

// Indexed by qvMxmlSoftware. The order also decides matches, since Get_eEncodingSoftware stops at
// the first name it finds in a text: "Capella-scan 8" contains both "Capella-scan" and "Capella",
// and gives the former because it stands earlier.
const wchar_t* const s_awszSoftware[QV_MXML_SOFTWARE_COUNT] = {
    L"Unknown", L"Finale", L"Allego", L"PrintMusic", L"Songwriter", L"FinaleNotePad", L"FinaleReader",
    L"Sibelius", L"SibeliusStudent", L"SibeliusFirst", L"Cubase", L"CubaseStudio", L"Nuendo", L"SharpEye",
    L"Capella-scan", L"SmartScore", L"PhotoScore", L"ScoreMaker", L"Audiveris", L"Progression", L"GuitarPro",
    L"TablEdit", L"TaBazar", L"TuxGuitar", L"Capella", L"Notion", L"Encore", L"PriMus", L"LilyPond",
    L"MuseScore", L"Lime", L"Noteflight", L"Symphony", L"Maestro", L"Pocketscore"};

// The 20 elements whose content is a number; every other element holds a text.
bool Get_bIntegerElement(qvMxmlElement eElement) {
  // This decides the kind of parameter Init_spElements makes. The same elements have a starting
  // number in Reset_Elements, so one added here needs a row there too, or it stays marked as a
  // text after a reset.
  switch (eElement) {
    case QV_MXML_ELEMENT_DIVISIONS: case QV_MXML_ELEMENT_FIFTHS: case QV_MXML_ELEMENT_BEATS:
    case QV_MXML_ELEMENT_BEAT_TYPE: case QV_MXML_ELEMENT_STAVES: case QV_MXML_ELEMENT_LINE:
    case QV_MXML_ELEMENT_DIATONIC: case QV_MXML_ELEMENT_CHROMATIC: case QV_MXML_ELEMENT_STAFF_LINES:
    case QV_MXML_ELEMENT_TUNING_OCTAVE: case QV_MXML_ELEMENT_CAPO: case QV_MXML_ELEMENT_STAFF:
    case QV_MXML_ELEMENT_ALTER: case QV_MXML_ELEMENT_OCTAVE: case QV_MXML_ELEMENT_DURATION:
    case QV_MXML_ELEMENT_VOICE: case QV_MXML_ELEMENT_ACTUAL_NOTES: case QV_MXML_ELEMENT_NORMAL_NOTES:
    case QV_MXML_ELEMENT_STRING: case QV_MXML_ELEMENT_FRET:
      return true;
    default:
      return false;
  }
}

// The enum has int as its fixed underlying type, so a cast can give it any int. This check comes
// before each index into the name table, the value store or the attribute array;
// QV_MXML_ELEMENT_COUNT itself is refused.
bool Get_bElement(qvMxmlElement eElement) { return eElement >= 0 && eElement < QV_MXML_ELEMENT_COUNT; }

}  // namespace

// A value outside the enum gives an empty name.
std::wstring QvUIFileIO_MUSICXML::Get_wszMxmlElement(qvMxmlElement eElement) {
  return Get_bElement(eElement) ? s_awszElements[eElement] : L"";
}

// The switch behind this has a default, so a value outside the enum is answered as a string and
// not refused.
qvParamValue QvUIFileIO_MUSICXML::Get_EL_eParamValue(qvMxmlElement eElement) {
  return Get_bIntegerElement(eElement) ? QV_PARAMVALUE_INTEGER : QV_PARAMVALUE_STRING;
}

// Everything but QV_MXML_SCORE_TIMEWISE, QV_MXML_SCORE_COUNT included, is named as partwise.
std::wstring QvUIFileIO_MUSICXML::Get_wszMxmlScore(qvMxmlScore eScore) {
  return eScore == QV_MXML_SCORE_TIMEWISE ? L"score-timewise" : L"score-partwise";
}

std::wstring QvUIFileIO_MUSICXML::Get_wszMxmlSoftware(qvMxmlSoftware eSoftware) {
  return eSoftware >= 0 && eSoftware < QV_MXML_SOFTWARE_COUNT ? s_awszSoftware[eSoftware] : L"";
}

// ---- Lookups -------------------------------------------------------------------------------------

bool QvUIFileIO_MUSICXML::Get_eMxmlElement(const std::wstring& wszName, qvMxmlElement* peElement) {
  // Asked for every element of a score: its names come lower case and bare, and are found as they
  // come; a name in capitals or with spaces around it only after it is trimmed and lowered, and a
  // bare lower-case name not in the table (print, barline, ...) is none without a copy.
  static const std::unordered_map<std::wstring_view, qvMxmlElement> s_mapMxmlElement = [] {
    // The keys are views of the literals in s_awszElements, which live as long as the program, so
    // the map owns no text. Keys made from temporary strings would dangle.
    std::unordered_map<std::wstring_view, qvMxmlElement> map;
    map.reserve(QV_MXML_ELEMENT_COUNT);
    for (int zi = 0; zi < QV_MXML_ELEMENT_COUNT; ++zi) map.emplace(s_awszElements[zi], static_cast<qvMxmlElement>(zi));
    return map;
  }();
  // Looking up by view costs no allocation, which matters as this runs for each element of a
  // score.
  auto it = s_mapMxmlElement.find(std::wstring_view(wszName));
  if (it == s_mapMxmlElement.end()) {
    // With no capital and no white space, trimming and lowering would change nothing, so the
    // failed search above is already the answer.
    if (std::none_of(wszName.begin(), wszName.end(), [](wchar_t c) { return std::iswupper(c) || std::iswspace(c); }))
      return false;
    // For example " Note " becomes "note", which is in the table.
    const std::wstring wszKey = boost::algorithm::to_lower_copy(boost::algorithm::trim_copy(wszName));
    // White space inside a name survives trimming: "foo bar" passes the test above but comes out
    // unchanged, and a second search for it would fail like the first.
    if (wszKey == wszName) return false;
    it = s_mapMxmlElement.find(std::wstring_view(wszKey));
    if (it == s_mapMxmlElement.end()) return false;
  }
  // The output pointer may be null, for a caller that only asks whether the name is known; the
  // other lookups here allow the same.
  if (peElement) *peElement = it->second;
  return true;
}

// Both sides are lowered and the name may stand anywhere, so "MuseScore 3.6" gives
// QV_MXML_SOFTWARE_MUSESCORE. An empty text matches nothing and answers false.
bool QvUIFileIO_MUSICXML::Get_eEncodingSoftware(const std::wstring& wszText, qvMxmlSoftware* peSoftware) {
  const std::wstring wszLower = boost::algorithm::to_lower_copy(wszText);
  // The search starts at entry 0, so a text containing "unknown" answers true with
  // QV_MXML_SOFTWARE_UNKNOWN, while a text naming no program answers false and leaves the output
  // as it was.
  for (int zi = 0; zi < QV_MXML_SOFTWARE_COUNT; ++zi) {
    if (wszLower.find(boost::algorithm::to_lower_copy(std::wstring(s_awszSoftware[zi]))) == std::wstring::npos)
      continue;
    if (peSoftware) *peSoftware = static_cast<qvMxmlSoftware>(zi);
    return true;
  }
  return false;
}

// Only undotted values come from here, as MusicXML gives dots in elements of their own. Types
// outside the table, such as "long", answer false.
bool QvUIFileIO_MUSICXML::Get_eNoteDuration(const std::wstring& wszType, qvNoteDuration* peDuration) {
  static const std::map<std::wstring, qvNoteDuration> s_mapNoteDuration = {
      {L"breve", QV_NOTEDURATION_DOUBLE_WHOLE}, {L"whole", QV_NOTEDURATION_WHOLE},
      {L"half", QV_NOTEDURATION_HALF},          {L"quarter", QV_NOTEDURATION_QUARTER},
      {L"eighth", QV_NOTEDURATION_EIGHTH},      {L"16th", QV_NOTEDURATION_SIXTEENTH},
      {L"32nd", QV_NOTEDURATION_THIRTY_SECOND}, {L"64th", QV_NOTEDURATION_SIXTY_FOURTH},
      {L"128th", QV_NOTEDURATION_128TH},        {L"256th", QV_NOTEDURATION_256TH},
      {L"512th", QV_NOTEDURATION_512TH},        {L"1024th", QV_NOTEDURATION_1024TH}};
  const auto it = s_mapNoteDuration.find(boost::algorithm::trim_copy(wszType));
  if (it == s_mapNoteDuration.end()) return false;
  if (peDuration) *peDuration = it->second;
  return true;
}

bool QvUIFileIO_MUSICXML::Get_eKeySignature(int iFifths, qvKeySignature* peKey) {
  if (iFifths < -7 || iFifths > 7) return false;
  // The cast relies on the order of qvKeySignature: 0 to 7 sharps take the values 0 to 7, then 1
  // to 7 flats take 8 to 14. Two flats (-2) give 7 + 2 = 9.
  if (peKey) *peKey = static_cast<qvKeySignature>(iFifths >= 0 ? iFifths : 7 - iFifths);
  return true;
}

// A semitone up is seven steps on the circle of fifths, modulo 12. A tone down (-2) gives -14,
// which wraps to 10 and is then taken as -2, so D major (2) moves to C (0).
int QvUIFileIO_MUSICXML::Get_iFifthsMoved(int iFifths, int iSemitones) {
  // The first remainder keeps the product small for large intervals. The added 12 is needed
  // because the remainder of a negative number is zero or negative in C++.
  int iShift = ((iSemitones % 12) * 7 % 12 + 12) % 12;
  // Whole octaves leave here before the folding below, so a key of 7 or -7 is not respelled by
  // them.
  if (iShift == 0) return iFifths;
  // Goes the shorter way round the circle: 7 to 11 become -5 to -1, while a tritone stays at 6.
  if (iShift > 6) iShift -= 12;
  int iMoved = iFifths + iShift;
  // Respells a key with too many accidentals as its enharmonic twin: B major (5) up a tone reaches
  // 7 and becomes -5, D flat major. For keys of -7 to 7 the sum lies between -12 and 13, so a
  // single fold is enough.
  if (iMoved > 6) iMoved -= 12;
  if (iMoved < -6) iMoved += 12;
  return iMoved;
}

// Both numbers must match a row exactly; meters are not reduced, so 4/8 is not found as 2/4 and
// answers false.
bool QvUIFileIO_MUSICXML::Get_eTimeSignature(unsigned nBeats, unsigned nBeatType, qvTimeSignature* peTime) {
  static const struct {
    unsigned nBeats, nBeatType;
    qvTimeSignature eTime;
  } s_aMeters[] = {{2, 2, QV_TIMESIGNATURE_2_2}, {2, 4, QV_TIMESIGNATURE_2_4}, {3, 4, QV_TIMESIGNATURE_3_4},
                   {4, 4, QV_TIMESIGNATURE_4_4}, {5, 4, QV_TIMESIGNATURE_5_4}, {7, 4, QV_TIMESIGNATURE_7_4},
                   {6, 8, QV_TIMESIGNATURE_6_8}, {7, 8, QV_TIMESIGNATURE_7_8}, {9, 8, QV_TIMESIGNATURE_9_8},
                   {12, 8, QV_TIMESIGNATURE_12_8}, {3, 8, QV_TIMESIGNATURE_3_8}};
  for (const auto& meter : s_aMeters) {
    if (meter.nBeats != nBeats || meter.nBeatType != nBeatType) continue;
    if (peTime) *peTime = meter.eTime;
    return true;
  }
  return false;
}

bool QvUIFileIO_MUSICXML::Get_eStemDirection(const std::wstring& wszStem, qvStemDirection* peStem) {
  const std::wstring wszLower = boost::algorithm::to_lower_copy(wszStem);
  // The position of a word is cast to qvStemDirection, so the words must follow that enum's order
  // and there must be QV_STEMDIRECTION_COUNT of them, the bound of the loop.
  const wchar_t* const awszStems[] = {L"none", L"up", L"down", L"double"};
  for (int zi = 0; zi < QV_STEMDIRECTION_COUNT; ++zi) {
    // The whole text must match once lowered. Unlike the element and note type lookups, nothing is
    // trimmed, so " up" is not found.
    if (wszLower != awszStems[zi]) continue;
    if (peStem) *peStem = static_cast<qvStemDirection>(zi);
    return true;
  }
  return false;
}

bool QvUIFileIO_MUSICXML::Get_eStaff(const std::wstring& wszSign, unsigned nLine, qvStaff* peStaff) {
  const std::wstring wszLower = boost::algorithm::to_lower_copy(wszSign);
  qvStaff eStaff;
  if (wszLower == L"g" && nLine == 2) eStaff = QV_STAFF_TREBLE_CLEF;
  else if (wszLower == L"f" && nLine == 4) eStaff = QV_STAFF_BASS_CLEF;
  else if (wszLower == L"tab" && nLine == 5) eStaff = QV_STAFF_6_STRING_GUITAR_TAB;
  else return false;
  if (peStaff) *peStaff = eStaff;
  return true;
}

// ---- The singleton -------------------------------------------------------------------------------

QvUIFileIO_MUSICXML::QvUIFileIO_MUSICXML()
    : m_eScore(QV_MXML_SCORE_PARTWISE), m_eSoftware(QV_MXML_SOFTWARE_UNKNOWN),
      m_eCurrentElement(QV_MXML_ELEMENT_SCORE_PARTWISE), m_nBeats(4), m_nBeatType(4), m_iNoteKind(2), m_bChord(false),
      m_nDots(0), m_bGrace(false), m_bTieStart(false), m_bTieStop(false), m_eDynamics(QV_DYNAMICS_NONE), m_nDivisions(1), m_bKeySignature(false),
      m_eKeySignature(QV_KEYSIGNATURE_C), m_bTimeSignature(false), m_eTimeSignature(QV_TIMESIGNATURE_DEFAULT),
      m_fBarStart(0.0), m_fInBar(0.0), m_ziMeasure(0), m_fPickupRest(0.0), m_iNoteStaff(0), m_bKeyChanged(false),
      m_bMeterChanged(false), m_nGraceNotes(0), m_fTempo(0.0), m_fTempoAt(0.0) {}

QvUIFileIO_MUSICXML::~QvUIFileIO_MUSICXML() = default;

// Made at the first request and kept by the static pointer until the program ends. Every caller
// shares one element store and one reading state.
boost::shared_ptr<QvUIFileIO_MUSICXML> QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML() {
  static boost::shared_ptr<QvUIFileIO_MUSICXML> s_spUIFileIO_MUSICXML;
  if (!s_spUIFileIO_MUSICXML) {
    s_spUIFileIO_MUSICXML.reset(new QvUIFileIO_MUSICXML());
    // The store must be filled before Reset: while it is empty the element setters return without
    // doing anything, and the defaults would be lost.
    s_spUIFileIO_MUSICXML->Init_spElements();
    s_spUIFileIO_MUSICXML->Reset();
  }
  return s_spUIFileIO_MUSICXML;
}

// Parameters are appended in enum order, so that m_vspElements[eElement] is the element's own. A
// second call finds the store filled and leaves it, as appending again would only add slots no
// element reaches.
void QvUIFileIO_MUSICXML::Init_spElements() {
  if (!m_vspElements.empty()) return;
  for (int zi = 0; zi < QV_MXML_ELEMENT_COUNT; ++zi) {
    const qvMxmlElement eElement = static_cast<qvMxmlElement>(zi);
    // Element_Set_iValue assigns m_iValue directly and does not compare it with the -100 and 100
    // given here.
    if (Get_EL_eParamValue(eElement) == QV_PARAMVALUE_INTEGER)
      m_vspElements.push_back(boost::make_shared<QvParameter>(Get_wszMxmlElement(eElement), 0, -100, 100));
    else
      m_vspElements.push_back(boost::make_shared<QvParameter>(Get_wszMxmlElement(eElement), L""));
  }
}

// m_spTargetNotation, m_wszPath and m_wszRefusal are left alone, so the reason of a refused read
// outlives a reset. The messages are cleared, so they must be fetched before the next one.
void QvUIFileIO_MUSICXML::Reset() {
  Reset_Elements();
  Reset_Walk();
  Reset_Score();
}

void QvUIFileIO_MUSICXML::Reset_Elements() {
  // This must come first: it empties each value and marks it as a text. The integer setter below
  // then gives the number elements their kind back.
  for (int zi = 0; zi < QV_MXML_ELEMENT_COUNT; ++zi) Element_Reset(static_cast<qvMxmlElement>(zi));
  static const std::pair<qvMxmlElement, int> s_aiDefaults[] = {
      {QV_MXML_ELEMENT_DIVISIONS, 1}, {QV_MXML_ELEMENT_FIFTHS, 0},        {QV_MXML_ELEMENT_BEATS, 4},
      {QV_MXML_ELEMENT_BEAT_TYPE, 4}, {QV_MXML_ELEMENT_STAVES, 1},        {QV_MXML_ELEMENT_LINE, 2},
      {QV_MXML_ELEMENT_DIATONIC, 0},  {QV_MXML_ELEMENT_CHROMATIC, 0},     {QV_MXML_ELEMENT_STAFF_LINES, 6},
      {QV_MXML_ELEMENT_TUNING_OCTAVE, 0}, {QV_MXML_ELEMENT_CAPO, 0},      {QV_MXML_ELEMENT_STAFF, 0},
      {QV_MXML_ELEMENT_ALTER, 0},     {QV_MXML_ELEMENT_OCTAVE, 4},        {QV_MXML_ELEMENT_DURATION, 4},
      {QV_MXML_ELEMENT_VOICE, 0},     {QV_MXML_ELEMENT_ACTUAL_NOTES, 0},  {QV_MXML_ELEMENT_NORMAL_NOTES, 0},
      {QV_MXML_ELEMENT_STRING, 0},    {QV_MXML_ELEMENT_FRET, 0}};
  for (const auto& def : s_aiDefaults) Element_Set_iValue(def.first, def.second);
  Element_Set_wszValue(QV_MXML_ELEMENT_MODE, L"major");
  Element_Set_wszValue(QV_MXML_ELEMENT_SIGN, L"G");
  Element_Set_wszValue(QV_MXML_ELEMENT_STEP, L"C");
  Element_Set_wszValue(QV_MXML_ELEMENT_ACCIDENTAL, L"natural");
  // Drops the store's references only; a parameter someone else still holds stays alive.
  for (auto& mAttributes : m_amAttributes) mAttributes.clear();
}

// Puts the walk's state back to the constructor's starting values and drops what it gathers. A
// tuplet, beam or staff group left open by one score must not reach into the next.
void QvUIFileIO_MUSICXML::Reset_Walk() {
  m_eScore = QV_MXML_SCORE_PARTWISE;
  m_eSoftware = QV_MXML_SOFTWARE_UNKNOWN;
  m_eCurrentElement = QV_MXML_ELEMENT_SCORE_PARTWISE;
  m_nBeats = 4;
  m_nBeatType = 4;
  m_iNoteKind = 2;
  m_bChord = m_bGrace = m_bCue = m_bTieStart = m_bTieStop = false;
  m_mOpenTuplets.clear();
  m_eNoteTuplet = QV_GROUPSTATE_NONE;
  m_nDots = 0;
  m_eDynamics = QV_DYNAMICS_NONE;
  m_mPendingBeamStates.clear();
  // The staves are held by shared pointers, so clearing the list does not destroy those that have
  // another owner.
  m_vspStavesRead.clear();
  m_vspStaffGroupsRead.clear();
  m_spOpenStaffGroup.reset();
}

// Clears what belongs to a single score. A new member that gathers data during a read needs a line
// here or in Reset_Walk, because the reader is one object used for every file.
void QvUIFileIO_MUSICXML::Reset_Score() {
  m_mMetadata.clear();
  m_wszWorkTitle.clear();
  m_wszMovementTitle.clear();
  m_wszCreditTitle.clear();
  m_fTempo = m_fTempoAt = 0.0;
  m_mPartStaves.clear();
  m_wszPartId.clear();
  m_mPartNames.clear();
  // MusicXML counts durations in divisions of a quarter note, so 1 makes a duration of 1 a quarter
  // until the score says otherwise.
  m_nDivisions = 1;
  m_bKeySignature = m_bTimeSignature = false;
  m_eKeySignature = QV_KEYSIGNATURE_C;
  m_eTimeSignature = QV_TIMESIGNATURE_DEFAULT;
  m_vMeasureNotes.clear();
  m_spLastNote.reset();
  m_mClonedStaves.clear();
  m_spCloneStaff.reset();
  m_viTuningNotes.clear();
  m_fBarStart = m_fInBar = 0.0;
  m_vfMeasureLengths.clear();
  m_ziMeasure = 0;
  m_fPickupRest = 0.0;
  m_iNoteStaff = 0;
  m_mPartTranspose.clear();
  m_mPartFirstTranspose.clear();
  m_bTransposeChanged = false;
  m_mPartKeys.clear();
  m_vKeysPending.clear();
  m_wszFirstMeter.clear();
  m_wszMeterChange.clear();
  m_bKeyChanged = m_bMeterChanged = false;
  m_vPendingPieces.clear();
  // The keys hold plain staff pointers; an entry kept past its score would offer an open tie to
  // notes it has nothing to do with.
  m_mOpenTies.clear();
  // Keyed by plain note pointers that keep no note alive. Once a note is freed, a new one may get
  // its address and would be given the old note's voice if the map were not emptied.
  m_mNoteVoices.clear();
  m_iNoteVoice = 1;
  m_vProblems.clear();
  m_nGraceNotes = 0;
  m_wszMessages.clear();
}

// ---- Element values ------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Element_Set_wszValue(qvMxmlElement eElement, const std::wstring& wszValue) {
  // Besides a bad enum value, this covers a store that Init_spElements has not filled yet; the
  // call is then dropped without a sign. The other element functions below begin with the same
  // test.
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return;
  // Only the text and the kind change. A number set earlier stays in its own field, and
  // Element_Get_iValue would still return it.
  m_vspElements[eElement]->m_wszValue = wszValue;
  m_vspElements[eElement]->m_eParamValue = QV_PARAMVALUE_STRING;
}

// Writes the float field alone; the integer getter does not see the value, as nothing is converted
// between the fields.
void QvUIFileIO_MUSICXML::Element_Set_fValue(qvMxmlElement eElement, float fValue) {
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return;
  m_vspElements[eElement]->m_fValue = fValue;
  m_vspElements[eElement]->m_eParamValue = QV_PARAMVALUE_FLOAT;
}

void QvUIFileIO_MUSICXML::Element_Set_iValue(qvMxmlElement eElement, int iValue) {
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return;
  m_vspElements[eElement]->m_iValue = iValue;
  m_vspElements[eElement]->m_eParamValue = QV_PARAMVALUE_INTEGER;
}

// Reads the text field whatever kind was set last. After a reset and Element_Set_iValue with 3 the
// result is empty, not "3".
std::wstring QvUIFileIO_MUSICXML::Element_Get_wszValue(qvMxmlElement eElement) const {
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return L"";
  return m_vspElements[eElement]->m_wszValue;
}

float QvUIFileIO_MUSICXML::Element_Get_fValue(qvMxmlElement eElement) const {
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return 0.0f;
  return m_vspElements[eElement]->m_fValue;
}

// A 0 may be the stored number or stand for an element that is not in the store; the caller cannot
// tell them apart.
int QvUIFileIO_MUSICXML::Element_Get_iValue(qvMxmlElement eElement) const {
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return 0;
  return m_vspElements[eElement]->m_iValue;
}

// Clears all four value fields, so no old value shows through a getter of another type. The kind
// becomes string even for number elements, until Element_Set_iValue is called again.
void QvUIFileIO_MUSICXML::Element_Reset(qvMxmlElement eElement) {
  if (!Get_bElement(eElement) || static_cast<unsigned>(eElement) >= m_vspElements.size() || !m_vspElements[eElement]) return;
  QvParameter& param = *m_vspElements[eElement];
  param.m_bValue = false;
  param.m_iValue = 0;
  param.m_fValue = 0.0f;
  param.m_wszValue.clear();
  param.m_eParamValue = QV_PARAMVALUE_STRING;
}

// ---- Attributes ----------------------------------------------------------------------------------

boost::shared_ptr<QvParameter> QvUIFileIO_MUSICXML::Get_spAttribute(qvMxmlElement eElement, const std::wstring& wszName) const {
  // The attribute maps form a fixed array with one map for each element, so only the enum's range
  // needs checking here, not whether the store was filled.
  if (!Get_bElement(eElement)) return {};
  const auto it = m_amAttributes[eElement].find(wszName);
  // Hands out the stored parameter itself, not a copy: a change made through it changes the
  // attribute. Names are compared exactly, case included, and an unknown one gives a null pointer.
  return it == m_amAttributes[eElement].end() ? boost::shared_ptr<QvParameter>() : it->second;
}

void QvUIFileIO_MUSICXML::Set_spAttribute(qvMxmlElement eElement, const std::wstring& wszName,
                                          const boost::shared_ptr<QvParameter>& spParam) {
  if (!Get_bElement(eElement) || !spParam) return;
  // Replaces a parameter already kept under this name. A null parameter was turned away above, so
  // a pointer found in a map is never null when it is put there.
  m_amAttributes[eElement][wszName] = spParam;
  // Writes into the caller's own object. One parameter stored under two names would carry the
  // later name as its key in both places.
  spParam->m_wszKey = wszName;
}

void QvUIFileIO_MUSICXML::Clear_spAttributes(qvMxmlElement eElement) {
  if (Get_bElement(eElement)) m_amAttributes[eElement].clear();
}

// Changes an attribute that is already there and never makes one: without an earlier
// Set_spAttribute for this name the answer is false and nothing is stored. The three setters below
// work the same way.
bool QvUIFileIO_MUSICXML::Attribute_Set_wszValue(qvMxmlElement eElement, const std::wstring& wszName, const std::wstring& wszValue) {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  spParam->m_wszValue = wszValue;
  spParam->m_eParamValue = QV_PARAMVALUE_STRING;
  return true;
}

bool QvUIFileIO_MUSICXML::Attribute_Set_fValue(qvMxmlElement eElement, const std::wstring& wszName, float fValue) {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  spParam->m_fValue = fValue;
  spParam->m_eParamValue = QV_PARAMVALUE_FLOAT;
  return true;
}

// As with the element values, the number goes into its own field and the kind follows it; a text
// set before stays readable through Attribute_Get_wszValue.
bool QvUIFileIO_MUSICXML::Attribute_Set_iValue(qvMxmlElement eElement, const std::wstring& wszName, int iValue) {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  spParam->m_iValue = iValue;
  spParam->m_eParamValue = QV_PARAMVALUE_INTEGER;
  return true;
}

bool QvUIFileIO_MUSICXML::Attribute_Set_bValue(qvMxmlElement eElement, const std::wstring& wszName, bool bValue) {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  spParam->m_bValue = bValue;
  spParam->m_eParamValue = QV_PARAMVALUE_BOOL;
  return true;
}

// True means the attribute exists, not that it was set as a text: one holding only a number still
// answers true, with whatever its text field contains. On false the output keeps the caller's
// value, so a default can be put in it beforehand.
bool QvUIFileIO_MUSICXML::Attribute_Get_wszValue(qvMxmlElement eElement, const std::wstring& wszName, std::wstring& wszValue) const {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  wszValue = spParam->m_wszValue;
  return true;
}

bool QvUIFileIO_MUSICXML::Attribute_Get_fValue(qvMxmlElement eElement, const std::wstring& wszName, float& fValue) const {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  fValue = spParam->m_fValue;
  return true;
}

// Does not parse the text field: an attribute whose text is "2" gives 2 here only if its integer
// field was set as well.
bool QvUIFileIO_MUSICXML::Attribute_Get_iValue(qvMxmlElement eElement, const std::wstring& wszName, int& iValue) const {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  iValue = spParam->m_iValue;
  return true;
}

// Reads the bool field alone; a "yes" kept as text does not make it true.
bool QvUIFileIO_MUSICXML::Attribute_Get_bValue(qvMxmlElement eElement, const std::wstring& wszName, bool& bValue) const {
  const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName);
  if (!spParam) return false;
  bValue = spParam->m_bValue;
  return true;
}
