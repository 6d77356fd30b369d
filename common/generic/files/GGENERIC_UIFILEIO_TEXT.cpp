// Plain-text chord charts: a song sketch typed or pasted as lines becomes sections of chord
// changes and lyric lines of a slide, in the chart's key and tempo; a slide's song text is written
// back as plain text. Three ways of writing a chart are read: the program's own terms in
// parentheses ("(bpm: 96)", "(key: G)", "(Chorus) 2x", "(chords: G, C)"), ChordPro sheets
// ("{key: G}", "{start_of_verse}", "[G]Amazing [C]grace") and chords typed over the lyrics
// ("Key: G", "[Verse]", "G    C", "Amazing grace").
//
// Sections:
// ---- Text helpers ----
// ---- Terms, tags and headings ----
// ---- Changes and lyric lines ----
// ---- ChordPro and chords over lyrics ----
// ---- One line ----
// ---- Reading and writing ----
#include "generic/files/GGENERIC_UIFILEIO.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_SONGSHEET.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// ---- Text helpers ----

// A song sketch is a few pages: a text beyond these bounds is read up to them, so that a stray
// paste or file cannot fill the memory with changes.
constexpr std::uintmax_t kMaxChartFileBytes = 1u << 20;
constexpr std::size_t kMaxChartLines = 2048;
constexpr std::size_t kMaxChangesPerLine = 32;
constexpr std::size_t kMaxNotesPerLine = 64;
constexpr std::size_t kMaxChartSections = 256;
// The vox-line note rows are filled up to this many items.
constexpr std::size_t kVoxLineNotes = 9;

std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return wsz;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v'; }

std::wstring Trimmed(const std::wstring& wsz) {
  std::size_t ziFirst = 0, ziEnd = wsz.size();
  while (ziFirst < ziEnd && IsBlank(wsz[ziFirst])) ++ziFirst;
  while (ziEnd > ziFirst && IsBlank(wsz[ziEnd - 1])) --ziEnd;
  return wsz.substr(ziFirst, ziEnd - ziFirst);
}

std::vector<std::wstring> Tokens(const std::wstring& wsz) {
  std::vector<std::wstring> vwsz;
  std::size_t zi = 0;
  while (zi < wsz.size()) {
    while (zi < wsz.size() && IsBlank(wsz[zi])) ++zi;
    const std::size_t ziStart = zi;
    while (zi < wsz.size() && !IsBlank(wsz[zi])) ++zi;
    if (zi > ziStart) vwsz.push_back(wsz.substr(ziStart, zi - ziStart));
  }
  return vwsz;
}

// The non-empty pieces between commas.
std::vector<std::wstring> CommaPieces(const std::wstring& wsz) {
  std::vector<std::wstring> vwsz;
  std::size_t ziStart = 0;
  while (ziStart <= wsz.size()) {
    const std::size_t ziComma = std::min(wsz.find(L',', ziStart), wsz.size());
    if (ziComma > ziStart) vwsz.push_back(wsz.substr(ziStart, ziComma - ziStart));
    ziStart = ziComma + 1;
  }
  return vwsz;
}

// Lines end at a carriage return, a line feed or the pair of both alike; empty lines are dropped.
// At most kMaxChartLines; bCut tells whether more followed.
std::vector<std::wstring> Lines(const std::wstring& wszText, bool& bCut) {
  std::vector<std::wstring> vwsz;
  std::size_t ziStart = 0;
  bCut = false;
  for (std::size_t zi = 0; zi <= wszText.size(); ++zi) {
    if (vwsz.size() == kMaxChartLines) {
      bCut = Trimmed(wszText.substr(ziStart)).size() > 0;
      break;
    }
    if (zi < wszText.size() && wszText[zi] != L'\r' && wszText[zi] != L'\n') continue;
    if (zi > ziStart) vwsz.push_back(wszText.substr(ziStart, zi - ziStart));
    ziStart = zi + 1;
  }
  return vwsz;
}

// A whole number as a stream reads one: blanks, an optional sign, digits, the rest ignored; a
// number too large for an int stands at its limit, as the clamp that follows wants.
bool LeadingNumber(const std::wstring& wsz, long long& iValue) {
  std::size_t zi = 0;
  while (zi < wsz.size() && IsBlank(wsz[zi])) ++zi;
  bool bNegative = false;
  if (zi < wsz.size() && (wsz[zi] == L'-' || wsz[zi] == L'+')) bNegative = wsz[zi++] == L'-';
  if (zi >= wsz.size() || !std::iswdigit(static_cast<wint_t>(wsz[zi]))) return false;
  long long i = 0;
  for (; zi < wsz.size() && std::iswdigit(static_cast<wint_t>(wsz[zi])); ++zi)
    i = std::min<long long>(i * 10 + (wsz[zi] - L'0'), 1LL << 40);
  iValue = bNegative ? -i : i;
  return true;
}

// The largest n from 2 to 24 whose "nx" stands in the lowered text, else 1.
int RepeatCount(const std::wstring& wszLowered) {
  for (int n = 24; n >= 2; --n)
    if (wszLowered.find(std::to_wstring(n) + L"x") != std::wstring::npos) return n;
  return 1;
}

// ---- Terms, tags and headings ----

// A chord chart's tempo is kept to the slide's lowest and to 200, a ceiling of the chart reader's
// own below the slide's highest.
constexpr int kChartTempoCeiling = 200;

void SetTempo(const std::wstring& wszValue, QvSlide& slide) {
  long long iBpm = 0;
  if (!LeadingNumber(wszValue, iBpm)) return;
  const unsigned nBpm = static_cast<unsigned>(std::clamp<long long>(iBpm, QV_BPM_MIN, kChartTempoCeiling));
  if (nBpm == slide.Get_nBpm()) return;
  slide.Set_nBpm(nBpm);
  slide.Set_bModified(true);
}

void SetKey(const std::wstring& wszValue, qvTonic& eKey, QvSlide& slide) {
  qvTonic eTonic = QV_TONIC_C;
  if (!QvMusicUtils::Get_eTonic(Trimmed(wszValue), &eTonic)) return;
  eKey = eTonic;
  if (eTonic == slide.Get_eKey()) return;
  slide.Set_eKey(eTonic);
  slide.Set_bModified(true);
}

void AddTag(qvTagKind eKind, const std::wstring& wszValue, bool bFirstSectionPending, QvTags& readTags,
            const boost::shared_ptr<QvSection>& spSection) {
  QvTags* pTags = &readTags;
  if (!bFirstSectionPending) {
    const boost::shared_ptr<QvTags> spSectionTags = spSection ? spSection->Get_spTags() : nullptr;
    if (!spSectionTags) return;
    pTags = spSectionTags.get();
  }
  pTags->Add_wszTagEntry(eKind, wszValue);
  pTags->Set_bModified(true);
}

// Ends a section: as many vox lines as changes, and the key read so far.
void FinishSection(const boost::shared_ptr<QvSection>& spSection, qvTonic eKey) {
  if (!spSection) return;
  spSection->SyncDegreesVoxLine();
  spSection->UpdateChildrenIds();
  spSection->Set_eKey(eKey, false);
}

// The first heading names the section the read began with; every later one starts a new section
// at the slide's insertion place.
void ApplyHeading(qvSection eSection, int nRepeats, qvTonic eKey, bool& bFirstSectionPending,
                  boost::shared_ptr<QvSection>& spSection, QvSlide& slide) {
  if (bFirstSectionPending && spSection) {
    if (spSection->Get_eSection() != eSection) {
      spSection->Set_eSection(eSection);
      spSection->Set_bModified(true);
    }
    if (spSection->Get_nRepeats() != nRepeats) {
      spSection->Set_nRepeats(nRepeats);
      spSection->Set_bModified(true);
    }
    bFirstSectionPending = false;
    return;
  }
  bFirstSectionPending = false;
  // Past the bound, the lines of further headings go on into the section they stand in.
  if (slide.Get_nItems(QV_SLIDEROOT_SECTION) >= kMaxChartSections) return;
  FinishSection(spSection, eKey);
  spSection = Make<QvSection>(eSection, nRepeats);
  slide.Add(spSection, true);
}

// A section kind named at the start of the lowered text; the length of the name it matched.
bool SectionNameAtStart(const std::wstring& wszLowered, qvSection& eSection, std::size_t& nLength) {
  struct qvSectionWord {
    const wchar_t* wszWord;
    qvSection eSection;
  };
  // The longer spellings first, so that "pre-chorus" is not read as a chorus.
  static const qvSectionWord kWords[] = {
      {L"pre-chorus", QV_SECTION_PRE_CHORUS}, {L"pre chorus", QV_SECTION_PRE_CHORUS}, {L"prechorus", QV_SECTION_PRE_CHORUS},
      {L"intro", QV_SECTION_INTRO},           {L"verse", QV_SECTION_VERSE},           {L"chorus", QV_SECTION_CHORUS},
      {L"bridge", QV_SECTION_BRIDGE},         {L"solo", QV_SECTION_SOLO},             {L"outro", QV_SECTION_OUTRO}};
  for (const qvSectionWord& word : kWords) {
    const std::wstring_view svWord(word.wszWord);
    if (wszLowered.compare(0, svWord.size(), svWord) != 0) continue;
    // "Versed" or "Solos" are words, not headings.
    if (wszLowered.size() > svWord.size() && std::iswalpha(static_cast<wint_t>(wszLowered[svWord.size()]))) continue;
    eSection = word.eSection;
    nLength = svWord.size();
    return true;
  }
  return false;
}

// "x2", "2x", "X3" and the like; their count, 1 outside 2 ... 24.
bool RepeatToken(const std::wstring& wszToken, int& nRepeats) {
  const std::wstring wsz = Lowered(wszToken);
  if (wsz.size() < 2) return false;
  const bool bLeadingX = wsz.front() == L'x';
  const bool bTrailingX = wsz.back() == L'x';
  if (bLeadingX == bTrailingX) return false;
  const std::wstring wszDigits = bLeadingX ? wsz.substr(1) : wsz.substr(0, wsz.size() - 1);
  if (wszDigits.empty() || wszDigits.size() > 3) return false;
  for (const wchar_t c : wszDigits)
    if (!std::iswdigit(static_cast<wint_t>(c))) return false;
  const int n = std::stoi(wszDigits);
  nRepeats = n >= 2 && n <= 24 ? n : 1;
  return true;
}

bool NumberToken(const std::wstring& wsz) {
  if (wsz.empty() || wsz.size() > 3) return false;
  return std::all_of(wsz.begin(), wsz.end(), [](wchar_t c) { return std::iswdigit(static_cast<wint_t>(c)) != 0; });
}

// A section name, then at most a number ("Verse 2") and a repeat mark ("x2"), as the whole text;
// bDecorated tells whether the line showed it as a heading (brackets, a colon, a number or a mark).
bool NamedSection(const std::wstring& wszText, qvSection& eSection, int& nRepeats, bool& bDecorated) {
  std::wstring wsz = Lowered(Trimmed(wszText));
  bDecorated = false;
  if (!wsz.empty() && wsz.back() == L':') {
    wsz = Trimmed(wsz.substr(0, wsz.size() - 1));
    bDecorated = true;
  }
  std::size_t nLength = 0;
  if (!SectionNameAtStart(wsz, eSection, nLength)) return false;
  nRepeats = 1;
  for (std::wstring wszToken : Tokens(wsz.substr(nLength))) {
    if (!wszToken.empty() && wszToken.back() == L':') wszToken.pop_back();
    if (wszToken.empty()) continue;
    if (!NumberToken(wszToken) && !RepeatToken(wszToken, nRepeats)) return false;
    bDecorated = true;
  }
  return true;
}

// "[Chorus]", "[Verse 2] x2", "Verse 2:", "Chorus x2", "Intro": a line that is a section heading
// alone. A section's name on a line of its own is a heading too: chord sheets write "Intro" over
// its chords far more often than a lyric is that one word.
bool PlainHeading(const std::wstring& wszLine, qvSection& eSection, int& nRepeats) {
  const std::wstring wsz = Trimmed(wszLine);
  bool bDecorated = false;
  if (!wsz.empty() && wsz.front() == L'[') {
    const std::size_t ziClose = wsz.find(L']');
    if (ziClose == std::wstring::npos) return false;
    if (!NamedSection(wsz.substr(1, ziClose - 1), eSection, nRepeats, bDecorated)) return false;
    for (const std::wstring& wszToken : Tokens(wsz.substr(ziClose + 1)))
      if (!RepeatToken(wszToken, nRepeats)) return false;
    return true;
  }
  return NamedSection(wsz, eSection, nRepeats, bDecorated);
}

// ---- Changes and lyric lines ----

// A chord symbol as charts write it: the slash bass is dropped ("G/B" is G), and the diminished and
// augmented triads, which the chord vocabulary names only among its sevenths, pass in their
// chart spellings ("Bdim", "F#°", "C+"): only the root makes the change.
bool ChordSymbol(const std::wstring& wszToken, qvNote& eRoot) {
  const std::wstring wszChord = wszToken.substr(0, wszToken.find(L'/'));
  qvChord eChord = qvChord(0);
  if (wszChord.empty()) return false;
  if (QvMusicUtils::Get_eNote_eChord(wszChord, &eRoot, &eChord)) return true;
  std::size_t nRoot = 1;
  if (wszChord.size() > 1 && std::wstring_view(L"#b\u266F\u266D").find(wszChord[1]) != std::wstring_view::npos) nRoot = 2;
  static const wchar_t* const kTriads[] = {L"dim", L"dim7", L"\u00B0", L"\u00B07", L"o", L"o7", L"aug", L"+"};
  const std::wstring wszSuffix = wszChord.substr(nRoot);
  if (std::none_of(std::begin(kTriads), std::end(kTriads), [&](const wchar_t* wsz) { return wszSuffix == wsz; }))
    return false;
  return QvMusicUtils::Get_eNote(wszChord.substr(0, nRoot), &eRoot);
}

// A change of the degree of the chord's root in the key's major scale; false for a text that is no
// chord symbol or a root outside the scale.
bool ChordDegree(const std::wstring& wszChord, qvTonic eKey, qvDegree& eDegree) {
  qvNote eRoot = qvNote(0);
  qvChord eChord = qvChord(0);
  if (!QvMusicUtils::Get_eNote_eChord(Trimmed(wszChord), &eRoot, &eChord) && !ChordSymbol(Trimmed(wszChord), eRoot))
    return false;
  return QvMusicUtils::Circle_RootNote_Key_to_eDegree(eRoot, eKey, QV_MODE_MAJOR, &eDegree);
}

void AddChanges(const std::vector<qvDegree>& veDegrees, std::vector<bool>& vbTracks,
                const boost::shared_ptr<QvSection>& spSection) {
  if (veDegrees.empty() || !spSection) return;
  const std::size_t nChanges = std::min(veDegrees.size(), kMaxChangesPerLine);
  // Linked one by one; the section renumbers them all when it is finished.
  for (std::size_t zi = 0; zi < nChanges; ++zi)
    spSection->Add_ForIO(Make<QvChange>(boost::shared_ptr<QvChange>(), 1, veDegrees[zi]));
  vbTracks[QV_SECTIONTRACK_KB_CHORDS] = true;
}

bool NoChordToken(const std::wstring& wszToken) {
  const std::wstring wsz = Lowered(wszToken);
  return wsz == L"n.c." || wsz == L"n.c" || wsz == L"nc";
}

// ---- ChordPro and chords over lyrics ----

// A "{name: value}" directive; false for any other line.
bool Directive(const std::wstring& wszLine, std::wstring& wszName, std::wstring& wszValue) {
  const std::wstring wsz = Trimmed(wszLine);
  if (wsz.size() < 2 || wsz.front() != L'{' || wsz.back() != L'}') return false;
  const std::wstring wszInner = wsz.substr(1, wsz.size() - 2);
  std::size_t ziSplit = wszInner.find(L':');
  if (ziSplit == std::wstring::npos) ziSplit = std::min(wszInner.find(L' '), wszInner.size());
  wszName = Lowered(Trimmed(wszInner.substr(0, ziSplit)));
  wszValue = ziSplit < wszInner.size() ? Trimmed(wszInner.substr(ziSplit + 1)) : std::wstring();
  return true;
}

struct qvChartState {
  qvTonic& eKey;
  std::vector<bool>& vbTracks;
  bool& bFirstSectionPending;
  QvTags& readTags;
  boost::shared_ptr<QvSection>& spSection;
  QvSlide& slide;
};

void ApplyDirective(const std::wstring& wszName, const std::wstring& wszValue, qvChartState& st) {
  struct qvSectionDirective {
    const wchar_t* wszLong;
    const wchar_t* wszShort;
    qvSection eSection;
  };
  static const qvSectionDirective kStarts[] = {{L"start_of_verse", L"sov", QV_SECTION_VERSE},
                                               {L"start_of_chorus", L"soc", QV_SECTION_CHORUS},
                                               {L"start_of_bridge", L"sob", QV_SECTION_BRIDGE}};
  if (wszName == L"tempo") return SetTempo(wszValue, st.slide);
  if (wszName == L"key") return SetKey(wszValue, st.eKey, st.slide);
  if (wszName == L"artist")
    return AddTag(QV_TAGKIND_AUTHOR, wszValue, st.bFirstSectionPending, st.readTags, st.spSection);
  for (const qvSectionDirective& start : kStarts)
    if (wszName == start.wszLong || wszName == start.wszShort)
      return ApplyHeading(start.eSection, 1, st.eKey, st.bFirstSectionPending, st.spSection, st.slide);
  if (wszName == L"comment" || wszName == L"c") {
    qvSection eSection = QV_SECTION_VERSE;
    int nRepeats = 1;
    bool bDecorated = false;
    if (NamedSection(wszValue, eSection, nRepeats, bDecorated))
      ApplyHeading(eSection, nRepeats, st.eKey, st.bFirstSectionPending, st.spSection, st.slide);
  }
  // Titles, ends of sections, chord definitions and the rest describe the page, not the song.
}

// "G  C/B  | Am7  N.C.": every token a chord symbol, bars and no-chord marks aside.
bool ChordLine(const std::wstring& wszLine, std::vector<std::wstring>& vwszChords) {
  vwszChords.clear();
  for (std::wstring wszToken : Tokens(wszLine)) {
    while (!wszToken.empty() && wszToken.front() == L'|') wszToken.erase(0, 1);
    while (!wszToken.empty() && wszToken.back() == L'|') wszToken.pop_back();
    if (wszToken.empty() || NoChordToken(wszToken)) continue;
    qvNote eRoot = qvNote(0);
    if (!ChordSymbol(wszToken, eRoot)) return false;
    vwszChords.push_back(wszToken);
  }
  return true;
}

// "[G]Amazing [C]grace": the bracketed chords and the lyric without them; false when no bracket
// holds a chord symbol (or a no-chord mark).
bool BracketedChords(const std::wstring& wszLine, std::vector<std::wstring>& vwszChords, std::wstring& wszLyric) {
  vwszChords.clear();
  wszLyric.clear();
  bool bChord = false;
  std::size_t zi = 0;
  while (zi < wszLine.size()) {
    const std::size_t ziOpen = wszLine.find(L'[', zi);
    const std::size_t ziClose = ziOpen == std::wstring::npos ? ziOpen : wszLine.find(L']', ziOpen);
    if (ziClose == std::wstring::npos) {
      wszLyric += wszLine.substr(zi);
      break;
    }
    wszLyric += wszLine.substr(zi, ziOpen - zi);
    const std::wstring wszInner = Trimmed(wszLine.substr(ziOpen + 1, ziClose - ziOpen - 1));
    qvNote eRoot = qvNote(0);
    if (ChordSymbol(wszInner, eRoot)) {
      vwszChords.push_back(wszInner);
      bChord = true;
    } else if (NoChordToken(wszInner)) {
      bChord = true;
    } else {
      // A bracket that is no chord stays in the lyric.
      wszLyric += wszLine.substr(ziOpen, ziClose - ziOpen + 1);
    }
    zi = ziClose + 1;
  }
  // Chords between words leave two blanks where one was typed.
  std::wstring wszSingle;
  for (const wchar_t c : wszLyric)
    if (!(IsBlank(c) && !wszSingle.empty() && IsBlank(wszSingle.back()))) wszSingle += IsBlank(c) ? L' ' : c;
  wszLyric = Trimmed(wszSingle);
  return bChord;
}

std::vector<qvDegree> Degrees(const std::vector<std::wstring>& vwszChords, qvTonic eKey) {
  std::vector<qvDegree> veDegrees;
  for (const std::wstring& wszChord : vwszChords) {
    qvNote eRoot = qvNote(0);
    qvDegree eDegree = QV_DEGREE_UNASSIGNED;
    if (ChordSymbol(wszChord, eRoot) && QvMusicUtils::Circle_RootNote_Key_to_eDegree(eRoot, eKey, QV_MODE_MAJOR, &eDegree))
      veDegrees.push_back(eDegree);
  }
  return veDegrees;
}

// The rules of the sheets other programs write; true when the line was theirs.
bool SheetLine(const std::wstring& wszLine, qvChartState& st) {
  const std::wstring wszTrimmed = Trimmed(wszLine);
  if (wszTrimmed.empty()) return false;
  if (wszTrimmed.front() == L'#') return true;
  std::wstring wszName, wszValue;
  if (Directive(wszTrimmed, wszName, wszValue)) {
    ApplyDirective(wszName, wszValue, st);
    return true;
  }
  const std::wstring wszLowered = Lowered(wszTrimmed);
  for (const wchar_t* wszTerm : {L"tempo:", L"bpm:"})
    if (wszLowered.rfind(wszTerm, 0) == 0) {
      SetTempo(wszTrimmed.substr(std::wcslen(wszTerm)), st.slide);
      return true;
    }
  if (wszLowered.rfind(L"key:", 0) == 0) {
    SetKey(wszTrimmed.substr(4), st.eKey, st.slide);
    return true;
  }
  qvSection eSection = QV_SECTION_VERSE;
  int nRepeats = 1;
  if (PlainHeading(wszTrimmed, eSection, nRepeats)) {
    ApplyHeading(eSection, nRepeats, st.eKey, st.bFirstSectionPending, st.spSection, st.slide);
    return true;
  }
  std::vector<std::wstring> vwszChords;
  if (ChordLine(wszTrimmed, vwszChords)) {
    AddChanges(Degrees(vwszChords, st.eKey), st.vbTracks, st.spSection);
    return true;
  }
  std::wstring wszLyric;
  if (BracketedChords(wszTrimmed, vwszChords, wszLyric)) {
    AddChanges(Degrees(vwszChords, st.eKey), st.vbTracks, st.spSection);
    if (!wszLyric.empty()) QvUIFileIO::IOItem_FindVoxLine_wsz(st.eKey, wszLyric, st.vbTracks, st.spSection);
    return true;
  }
  return false;
}

}  // namespace

// ---- One line ----

bool QvUIFileIO::IOItem_TermParenthesis_wsz(const std::wstring& wszTerm, const std::wstring& wszLine,
                                            std::wstring& wszValue) {
  const std::wstring wszLowered = Lowered(wszLine);
  const std::wstring wszOpening = L"(" + Lowered(wszTerm) + L":";
  const std::size_t ziOpen = wszLowered.find(wszOpening);
  if (ziOpen == std::wstring::npos) return false;
  const std::size_t ziValue = ziOpen + wszOpening.size();
  const std::size_t ziClose = wszLowered.find(L')', ziValue);
  if (ziClose == std::wstring::npos) return false;
  wszValue = wszLine.substr(ziValue, ziClose - ziValue);
  return true;
}

bool QvUIFileIO::IOItem_TagKind_wsz(const std::wstring& wszLine, std::wstring& wszValue, qvTagKind& eKind) {
  for (int e = 0; e < QV_TAGKIND_COUNT; ++e) {
    if (!IOItem_TermParenthesis_wsz(Lowered(QvTags::Get_wszTagKindName(static_cast<qvTagKind>(e))), wszLine, wszValue))
      continue;
    eKind = static_cast<qvTagKind>(e);
    return true;
  }
  return false;
}

bool QvUIFileIO::IOItem_FindSection_wsz(const std::wstring& wszLine, qvSection& eSection, int& nRepeats) {
  const std::wstring wszLowered = Lowered(wszLine);
  nRepeats = RepeatCount(wszLowered);
  for (int e = 0; e < QV_SECTION_COUNT; ++e) {
    const std::wstring wszName = Lowered(QvMusicUtils::Get_wszSection(static_cast<qvSection>(e), false));
    if (wszName.empty() || wszLowered.find(L"(" + wszName + L")") == std::wstring::npos) continue;
    eSection = static_cast<qvSection>(e);
    return true;
  }
  return false;
}

bool QvUIFileIO::IOItem_FindDegree_wsz(qvTonic eKey, const std::wstring& wszLine, std::vector<bool>& vbTracks,
                                       boost::shared_ptr<QvSection>& spSection) {
  std::vector<qvDegree> veDegrees;
  std::wstring wszValue;
  if (IOItem_TermParenthesis_wsz(L"romans", wszLine, wszValue))
    for (const std::wstring& wszPiece : CommaPieces(wszValue)) {
      qvDegree eDegree = QV_DEGREE_UNASSIGNED;
      if (QvMusicUtils::Get_eDegree(Trimmed(wszPiece), &eDegree)) veDegrees.push_back(eDegree);
    }
  if (IOItem_TermParenthesis_wsz(L"chords", wszLine, wszValue))
    for (const std::wstring& wszPiece : CommaPieces(wszValue)) {
      qvDegree eDegree = QV_DEGREE_UNASSIGNED;
      if (ChordDegree(wszPiece, eKey, eDegree)) veDegrees.push_back(eDegree);
    }
  if (veDegrees.empty() || !spSection || vbTracks.size() < QV_SECTIONTRACK_COUNT) return false;
  AddChanges(veDegrees, vbTracks, spSection);
  return true;
}

bool QvUIFileIO::IOItem_FindVoxLine_wsz(qvTonic eKey, const std::wstring& wszLine, std::vector<bool>& vbTracks,
                                        boost::shared_ptr<QvSection>& spSection) {
  if (!spSection || vbTracks.size() < QV_SECTIONTRACK_COUNT) return false;
  std::vector<boost::shared_ptr<QvItem>> vspNotes;
  std::wstring wszValue;
  if (IOItem_TermParenthesis_wsz(L"notes", wszLine, wszValue))
    for (const std::wstring& wszPiece : CommaPieces(wszValue)) {
      if (vspNotes.size() == kMaxNotesPerLine) break;
      qvNote eNote = qvNote(0);
      qvDegree eDegree = QV_DEGREE_UNASSIGNED;
      if (QvMusicUtils::Get_eNote(Trimmed(wszPiece), &eNote) &&
          QvMusicUtils::Circle_RootNote_Key_to_eDegree(eNote, eKey, QV_MODE_MAJOR, &eDegree))
        vspNotes.push_back(Make<QvNote>(eDegree));
    }
  std::wstring wszLyric = Trimmed(wszLine.substr(0, wszLine.find(L'(')));
  if (wszLyric.empty() && !vspNotes.empty()) wszLyric = L"...";
  if (wszLyric.empty()) return false;

  const boost::shared_ptr<QvVoxLine> spVoxLine = Make<QvVoxLine>();
  spVoxLine->Add(QV_SECTIONTRACK_LYRICS, Make<QvTextLine>(wszLyric.c_str()));
  vbTracks[QV_SECTIONTRACK_LYRICS] = true;
  for (const boost::shared_ptr<QvItem>& spNote : vspNotes) {
    spVoxLine->Add(QV_SECTIONTRACK_VOX_MELODY, spNote);
    vbTracks[QV_SECTIONTRACK_VOX_MELODY] = true;
  }
  for (const qvSectionTrack eTrack : {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE}) {
    const QvItemVector* pvspTrack = spVoxLine->Get_pvspTrack(eTrack);
    for (std::size_t n = pvspTrack ? pvspTrack->size() : kVoxLineNotes; n < kVoxLineNotes; ++n)
      spVoxLine->Add(eTrack, Make<QvNote>());
  }
  spSection->Add_ForIO(spVoxLine);
  return true;
}

void QvUIFileIO::IOItem_ParseTextLine(const std::wstring& wszLine, qvTonic& eKey, std::vector<bool>& vbTracks,
                                      bool& bFirstSectionPending, QvTags& readTags,
                                      boost::shared_ptr<QvSection>& spSection, boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide || vbTracks.size() < QV_SECTIONTRACK_COUNT) return;
  QvSlide& slide = *spSlide;
  std::wstring wszValue;
  if (IOItem_TermParenthesis_wsz(L"bpm", wszLine, wszValue)) return SetTempo(wszValue, slide);
  if (IOItem_TermParenthesis_wsz(L"key", wszLine, wszValue)) return SetKey(wszValue, eKey, slide);
  qvTagKind eKind = QV_TAGKIND_TAG;
  if (IOItem_TagKind_wsz(wszLine, wszValue, eKind))
    return AddTag(eKind, wszValue, bFirstSectionPending, readTags, spSection);
  qvSection eSection = QV_SECTION_VERSE;
  int nRepeats = 1;
  if (IOItem_FindSection_wsz(wszLine, eSection, nRepeats))
    return ApplyHeading(eSection, nRepeats, eKey, bFirstSectionPending, spSection, slide);
  if (IOItem_FindDegree_wsz(eKey, wszLine, vbTracks, spSection)) return;
  qvChartState st{eKey, vbTracks, bFirstSectionPending, readTags, spSection, slide};
  if (SheetLine(wszLine, st)) return;
  IOItem_FindVoxLine_wsz(eKey, wszLine, vbTracks, spSection);
}

// ---- Reading and writing ----

bool QvUIFileIO::IOItem_TextRead_Mem(const std::wstring& wszText, boost::shared_ptr<QvSlide>& spSlide, bool bClear) {
  if (!spSlide) return false;
  if (bClear) spSlide->Clear();
  qvTonic eKey = QV_TONIC_C;
  std::vector<bool> vbTracks(QV_SECTIONTRACK_COUNT, false);
  bool bFirstSectionPending = true;
  QvTags readTags(nullptr);
  boost::shared_ptr<QvSection> spSection = Make<QvSection>(QV_SECTION_VERSE, 1);
  const boost::shared_ptr<QvSection> spFirstSection = spSection;
  spSlide->Add(spSection, false);
  bool bCut = false;
  for (const std::wstring& wszLine : Lines(wszText, bCut))
    IOItem_ParseTextLine(wszLine, eKey, vbTracks, bFirstSectionPending, readTags, spSection, spSlide);
  if (bCut)
    QvSystemLog::Warning(L"The chord chart holds more than " + std::to_wstring(kMaxChartLines) +
                         L" lines; the lines after them were not read");
  FinishSection(spSection, eKey);
  // The song's own tags (read before any heading) would be lost with the read: the first section,
  // which the song begins with, keeps them.
  if (const boost::shared_ptr<QvTags> spTags = spFirstSection->Get_spTags()) {
    bool bAdded = false;
    for (int e = 0; e < QV_TAGKIND_COUNT; ++e)
      for (const std::wstring& wszEntry : readTags.m_vwszTagEntries[e]) {
        spTags->Add_wszTagEntry(static_cast<qvTagKind>(e), wszEntry);
        bAdded = true;
      }
    if (bAdded) spTags->Set_bModified(true);
  }
  return true;
}

bool QvUIFileIO::IOItem_TextRead_File(const std::wstring& wszPath, boost::shared_ptr<QvSlide>& spSlide, bool bClear) {
  if (!spSlide) return false;
  const std::size_t ziName = wszPath.find_last_of(L'/') == std::wstring::npos ? 0 : wszPath.find_last_of(L'/') + 1;
  const std::size_t ziDot = wszPath.rfind(L'.');
  if (ziDot == std::wstring::npos || ziDot < ziName || Lowered(wszPath.substr(ziDot)) != L".txt") {
    QvSystemLog::Warning(L"Error in openening file " + wszPath + L": a chord chart is a \".txt\" file");
    return false;
  }
  const std::filesystem::path wfsPath(QvUtf8::EncodeName(wszPath));
  std::error_code ec;
  const std::uintmax_t nBytes = std::filesystem::file_size(wfsPath, ec);
  std::ifstream is(wfsPath, std::ios::binary);
  if (ec || !is) {
    QvSystemLog::Warning(L"Error in openening file " + wszPath + L": it cannot be read");
    return false;
  }
  if (nBytes > kMaxChartFileBytes) {
    QvSystemLog::Warning(L"Error in openening file " + wszPath + L": larger than a chord chart can be");
    return false;
  }
  const std::string szBytes((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  if (is.bad()) {
    QvSystemLog::Warning(L"Error in openening file " + wszPath + L": reading it failed");
    return false;
  }
  std::wstring wszText = QvUtf8::Decode(szBytes);
  if (!wszText.empty() && wszText.front() == L'\xFEFF') wszText.erase(0, 1);
  return IOItem_TextRead_Mem(wszText, spSlide, bClear);
}

bool QvUIFileIO::IOItem_TextWrite_File(boost::shared_ptr<QvSlide>& spSlide, const wchar_t* wszPath,
                                       qvTextFormat eFormat, std::wstring* pwszOut) {
  if (!spSlide) return false;
  // Rich text has no writer: answering true would report a file that was never written.
  if (eFormat != QV_TEXTFORMAT_TEXT) return false;
  const boost::shared_ptr<QvTextScript> spScript = spSlide->Get_spTextScript();
  std::wstring wszText;
  if (!spScript || !QvSongSheet::Get_wszPlainText_FromSlide(*spScript, wszText)) return false;
  if (wszPath && *wszPath) {
    if (!QvSafeWriter::WriteFile(std::filesystem::path(QvUtf8::EncodeName(wszPath)), QvUtf8::Encode(wszText), true)) {
      QvSystemLog::Warning(std::wstring(L"Error in openening file ") + wszPath + L": it cannot be written");
      return false;
    }
    if (pwszOut) pwszOut->clear();
    return true;
  }
  if (pwszOut) *pwszOut = wszText;
  return true;
}
