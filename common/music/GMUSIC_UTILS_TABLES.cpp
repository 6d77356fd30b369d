// Names of the reference-table kinds and settings, the degree captions of the tables, and the
// mappings from a table's tonic and mode to the keys and from a formula page to its scales or chords.
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"

using qvMusicNames::At;

namespace {

// Indexed by the qvTableMode value, so the entries must stay in the order of the captions in
// Get_wszTableMode: value 3 reads Dorian there and gives QV_MODE_DORIAN here. An entry left out
// would not fail to compile; the last slot would silently become value 0.
const qvMode s_eMode_out[QV_TABLEMODE_COUNT] = {QV_MODE_LYDIAN, QV_MODE_MAJOR,    QV_MODE_MIXOLYDIAN, QV_MODE_DORIAN,
                                                QV_MODE_MINOR,  QV_MODE_PHRYGIAN, QV_MODE_LOCRIAN};

// First and last value on each formula page.
const qvScale s_eScale_out[QV_TABLEPAGE_COUNT][2] = {{qvScale(0), qvScale(11)},
                                                     {qvScale(12), qvScale(23)},
                                                     {qvScale(24), qvScale(35)},
                                                     {qvScale(36), qvScale(QV_SCALE_COUNT - 1)}};
// Both ends are inclusive and each page starts one past the end of the page before. The last page
// runs to the end of the enum, so a chord added there lengthens page four with no edit here, while
// one inserted earlier shifts later chords across the page limits.
const qvChord s_eChord_out[QV_TABLEPAGE_COUNT][2] = {{qvChord(0), qvChord(11)},
                                                     {qvChord(12), qvChord(23)},
                                                     {qvChord(24), qvChord(35)},
                                                     {qvChord(36), qvChord(QV_CHORD_COUNT - 1)}};

// The row is the degree's value. The columns are its name, its Roman numeral and its note over a
// tonic of C, where a slash parts the major form from the minor: row 3 is Mediant, III, E/Eb.
const wchar_t* const kDegreeCaptions[QV_DEGREE_COUNT][3] = {
    {L"default", L"*", L"*"},       {L"Tonic", L"I", L"C"},    {L"Supertonic", L"II", L"D"},
    {L"Mediant", L"III", L"E/Eb"},  {L"Subdominant", L"IV", L"F"}, {L"Dominant", L"V", L"G"},
    {L"Submediant ", L"VI", L"A/Ab"}, {L"Leading tone/Subtonic", L"VII", L"B/Bb"}};

}  // namespace

std::wstring QvMusicUtils::Get_wszSlideTable(qvSlideTable eTable) {
  // A caption's position is the enum value that files store, so reordering the list would rename
  // the tables in existing files.
  static const wchar_t* const s_kNames[QV_SLIDETABLE_COUNT] = {
      L"Circle Of Fifths", L"Key",      L"Scale",         L"Chord",
      L"Progression",      L"Interval", L"Scale Formula", L"Chord Formula"};
  return At(s_kNames, eTable);
}

std::wstring QvMusicUtils::Get_wszTableTonic(qvTableTonic eTonic) {
  // Each tonic lies a fifth above the one before, which puts C at 8 and G at 9.
  static const wchar_t* const s_kNames[QV_TABLETONIC_COUNT] = {L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb",
                                                               L"F",  L"C",  L"G",  L"D",  L"A",  L"E",  L"B",
                                                               L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"};
  return At(s_kNames, eTonic);
}

std::wstring QvMusicUtils::Get_wszTableMode(qvTableMode eMode) {
  static const wchar_t* const s_kNames[QV_TABLEMODE_COUNT] = {L"Lydian",        L"Ionian/Major", L"Mixolydian",
                                                              L"Dorian",        L"Aeolean/Minor", L"Phrygian",
                                                              L"Locrian"};
  return At(s_kNames, eMode);
}

std::wstring QvMusicUtils::Get_wszTablePage(qvTablePage ePage) {
  // Each caption carries the total, so another page means changing all of them as well as both
  // range tables.
  static const wchar_t* const s_kNames[QV_TABLEPAGE_COUNT] = {L"1/4", L"2/4", L"3/4", L"4/4"};
  return At(s_kNames, ePage);
}

std::wstring QvMusicUtils::Get_wszTableSelect(qvTableSelect eSelect) {
  static const wchar_t* const s_kNames[QV_TABLESELECT_COUNT] = {L"None", L"Bottom Arrow", L"Left Arrow"};
  return At(s_kNames, eSelect);
}

std::wstring QvMusicUtils::Get_wszTableLineWidth(qvTableLineWidth eWidth) {
  // The caption is computed rather than looked up, so the range is checked here; without the
  // check, value 12 would read "13".
  if (eWidth < 0 || eWidth >= QV_TABLELINEWIDTH_COUNT) return L"";
  return std::to_wstring(eWidth + 1);
}

std::wstring QvMusicUtils::Get_wszTableDesign(qvTableDesign eDesign) {
  static const wchar_t* const s_kNames[QV_TABLEDESIGN_COUNT] = {L"Fill And Border", L"Fill Only", L"Border Only",
                                                                L"None"};
  return At(s_kNames, eDesign);
}

std::wstring QvMusicUtils::Get_wszTableShape(qvTableShape eShape) {
  static const wchar_t* const s_kNames[QV_TABLESHAPE_COUNT] = {L"Linear", L"Circular"};
  return At(s_kNames, eShape);
}

std::wstring QvMusicUtils::Get_wszTableColor(qvTableColor eColor) {
  static const wchar_t* const s_kNames[QV_TABLECOLOR_COUNT] = {L"Tonic In", L"Tonic Out", L"Major", L"Minor",
                                                               L"Dim",      L"Empty",     L"Border"};
  return At(s_kNames, eColor);
}

std::wstring QvMusicUtils::Get_wszTableDegree(qvTableDegree eDegree) {
  static const wchar_t* const s_kNames[QV_TABLEDEGREE_COUNT] = {L"None", L"I", L"II", L"III",
                                                                L"IV",   L"V", L"VI", L"VII"};
  return At(s_kNames, eDegree);
}

std::wstring QvMusicUtils::Get_wszTableRow(qvTableRow eRow) {
  static const wchar_t* const s_kNames[QV_TABLEROW_COUNT] = {L"Chord", L"Tonic", L"Degree"};
  return At(s_kNames, eRow);
}

std::wstring QvMusicUtils::Get_wszTableChord(qvTableChord eChord) {
  static const wchar_t* const s_kNames[QV_TABLECHORD_COUNT] = {L"None", L"Major", L"Minor", L"Diminished"};
  return At(s_kNames, eChord);
}

std::wstring QvMusicUtils::Get_wszDegree_ForTable(qvDegree eDegree, unsigned ziColumn) {
  // Column is unsigned, so a negative argument arrives as a huge number and also fails the upper
  // test. Degree 0 is valid and gives its placeholder row, not an empty string.
  if (eDegree < 0 || eDegree >= QV_DEGREE_COUNT || ziColumn > 2) return L"";
  return kDegreeCaptions[eDegree][ziColumn];
}

qvTonic QvMusicUtils::Get_eTableTonic_To_eTonic(qvTableTonic eTonic) {
  // An unknown tonic falls back to C, and an unknown mode to major below, so callers get a usable
  // key but no sign of the bad value.
  if (eTonic < 0 || eTonic >= QV_TABLETONIC_COUNT) return QV_TONIC_C;
  // Mirrors the order: Fb at 0 becomes the last qvTonic, and each step up goes one lower. This
  // holds only while both enums list the same tonics; with 21 in each, C at 8 becomes 12.
  return qvTonic(QV_TONIC_COUNT - 1 - eTonic);
}

qvMode QvMusicUtils::Get_eTableMode_To_eMode(qvTableMode eMode) {
  if (eMode < 0 || eMode >= QV_TABLEMODE_COUNT) return QV_MODE_MAJOR;
  return s_eMode_out[eMode];
}

// Returns how many scales the page holds. Either pointer may be null when the caller needs only
// the count or one end.
int QvMusicUtils::Get_eScaleTablePage(qvTablePage ePage, qvScale* peFirst, qvScale* peLast) {
  // A bad page leaves both outputs untouched, so the caller must test for 0 before reading them.
  if (ePage < 0 || ePage >= QV_TABLEPAGE_COUNT) return 0;
  if (peFirst) *peFirst = s_eScale_out[ePage][0];
  if (peLast) *peLast = s_eScale_out[ePage][1];
  // The 1 is added because both ends belong to the page: the first gives 11 - 0 + 1 = 12.
  return s_eScale_out[ePage][1] - s_eScale_out[ePage][0] + 1;
}

int QvMusicUtils::Get_eChordTablePage(qvTablePage ePage, qvChord* peFirst, qvChord* peLast) {
  if (ePage < 0 || ePage >= QV_TABLEPAGE_COUNT) return 0;
  if (peFirst) *peFirst = s_eChord_out[ePage][0];
  if (peLast) *peLast = s_eChord_out[ePage][1];
  // On the last page this comes to QV_CHORD_COUNT - 36, so its length follows the enum.
  return s_eChord_out[ePage][1] - s_eChord_out[ePage][0] + 1;
}
