// QvChord: construction and copying, properties, the voicing search and selection, the notes of a
// voicing, names, and the notes generated over a chord pattern.
//
// Sections:
// ---- Construction and copying ----
// ---- Properties ----
// ---- Voicings ----
// ---- Names ----
// ---- Generated notes ----
// ---- A voicing too big for its pattern ----
// ---- Generated note groups ----
#include "music/GMUSIC_CHORD.h"

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_GUITAR_THINNED.h"
#include "music/GMUSIC_VOXLINE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {
constexpr unsigned kChordPatternUp2X = 8;
// A keyboard voicing built on a pitch class keeps its notes below this (root position in 0-11,
// inversions reaching into 12-23); notes from here up are absolute.
constexpr int kPitchClassVoicingTop = 24;

template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// The guitar generator's text for a chord name. The search depends on the name alone, and a lesson
// holds the same few chords many times over; the names come from the note and chord vocabularies,
// so the table stays small.
std::string GuitarVoicingsText(const std::string& szName, bool bThinned = false) {
  static std::mutex s_kMutex;
  static std::unordered_map<std::string, std::string> s_mTexts[2];
  const std::lock_guard<std::mutex> lock(s_kMutex);
  std::unordered_map<std::string, std::string>& mTexts = s_mTexts[bThinned ? 1 : 0];
  auto it = mTexts.find(szName);
  if (it == mTexts.end())
    it = mTexts
             .emplace(szName, bThinned ? GenChords_Guitar_Thinned(szName, QV_GTRCHORDDRAWSTYLE_CHORDPRO)
                                       : QvMusicUtils::GenChords_Guitar(szName, QV_GTRCHORDDRAWSTYLE_CHORDPRO))
             .first;
  return it->second;
}

// The voicings a chord in its first state finds, by (root, chord type, instrument): a lesson reads
// thousands of chords, few of them different, and each one parsed, ordered or built its voicings.
using qvVoicingsKey = std::tuple<int, int, int>;
using qvVoicings = std::array<QvCHORD_VOICING, QvChord::kVoicings>;

// A search leaves in the records it does not fill what they held, so what it finds is keyed by the
// records held before it too: a chord moved to another root (each new section of a song takes the
// next step of its progression) searched again at every move, half the searches of a long import.
using qvHeldEntries = std::array<std::int16_t, QvChord::kVoicings * 7>;
using qvSearchKey = std::pair<qvVoicingsKey, qvHeldEntries>;

// Past so many kept searches the table starts again: a process that met that many pairs of a
// chord and what it held before is not reading a lesson of few chords.
constexpr std::size_t kMaxKeptSearches = 4096;

struct qvFoundVoicings {
  std::mutex m_mutex;
  std::map<qvSearchKey, std::pair<qvVoicings, std::uint8_t>> m_mapFound;
};

qvFoundVoicings& Found() {
  static qvFoundVoicings s_found;
  return s_found;
}

qvSearchKey SearchKey(const qvVoicingsKey& key, const qvVoicings& aHeld) {
  qvSearchKey searchKey{key, {}};
  for (std::size_t zi = 0; zi < aHeld.size(); ++zi)
    std::copy(std::begin(aHeld[zi].m_iEntry), std::end(aHeld[zi].m_iEntry), searchKey.second.begin() + zi * 7);
  return searchKey;
}

bool FoundVoicings(const qvSearchKey& key, qvVoicings& aVoicings, std::uint8_t& nVoicings) {
  qvFoundVoicings& found = Found();
  const std::lock_guard<std::mutex> lock(found.m_mutex);
  const auto it = found.m_mapFound.find(key);
  if (it == found.m_mapFound.end()) return false;
  aVoicings = it->second.first;
  nVoicings = it->second.second;
  return true;
}

void KeepVoicings(const qvSearchKey& key, const qvVoicings& aVoicings, std::uint8_t nVoicings) {
  qvFoundVoicings& found = Found();
  const std::lock_guard<std::mutex> lock(found.m_mutex);
  if (found.m_mapFound.size() >= kMaxKeptSearches) found.m_mapFound.clear();
  found.m_mapFound.emplace(key, std::make_pair(aVoicings, nVoicings));
}
}  // namespace

int QvCHORD_VOICING::Compare(const void* pA, const void* pB) {
  const QvCHORD_VOICING& a = *static_cast<const QvCHORD_VOICING*>(pA);
  const QvCHORD_VOICING& b = *static_cast<const QvCHORD_VOICING*>(pB);
  for (int zi : {6, 0, 1}) {
    if (a.m_iEntry[zi] < b.m_iEntry[zi]) return -1;
    if (a.m_iEntry[zi] > b.m_iEntry[zi]) return 1;
  }
  return 0;
}

// ---- Construction and copying -------------------------------------------------------------------

QvChord::QvChord() : QvItem(QV_ITEMTYPE_CHORD) { Reset(); }

QvChord::QvChord(qvNote eRoot, qvChord eChord, qvChordInstrument eInstrument, bool bFindVoicings)
    : QvItem(QV_ITEMTYPE_CHORD) {
  Reset();
  m_eNote = eRoot;
  m_eChord = eChord;
  m_eChordInstrument = eInstrument;
  if (eInstrument == QV_CHORDINSTRUMENT_GUITAR || eInstrument == QV_CHORDINSTRUMENT_BASS)
    m_ziPattern = kChordPatternUp2X;
  if (bFindVoicings) FindChordVoicings();
}

QvChord::QvChord(const qvNote* peNotes, unsigned /*nNotes*/, qvChordInstrument eInstrument)
    : QvItem(QV_ITEMTYPE_CHORD) {
  Reset();
  if (peNotes) m_eNote = peNotes[0];
  m_eChordInstrument = eInstrument;
}

QvChord::QvChord(const QvChord& source) : QvItem(QV_ITEMTYPE_CHORD) {
  Reset();
  CopyChordValues(source);
}

QvChord& QvChord::operator=(const QvChord& source) {
  if (this != &source) CopyChordValues(source);
  return *this;
}

QvChord::~QvChord() = default;

void QvChord::CopyChordValues(const QvChord& source) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_eNote = source.m_eNote;
  m_eChord = source.m_eChord;
  m_eChordInstrument = source.m_eChordInstrument;
  m_eDegree = source.m_eDegree;
  m_eOctave = source.m_eOctave;
  m_eAccidental = source.m_eAccidental;
  m_eMinorBias = source.m_eMinorBias;
  m_eConstraint = source.m_eConstraint;
  m_bLocked = source.m_bLocked;
  m_nVoicings = source.m_nVoicings;
  m_ziVoicing = source.m_ziVoicing;
  m_aVoicings = source.m_aVoicings;
  m_bAutoVoicing = source.m_bAutoVoicing;
  m_bSpreadVoicing = source.m_bSpreadVoicing;
  m_bVoicingsOwed = source.m_bVoicingsOwed;
  m_ziPattern = source.m_ziPattern;
  m_ziArpeggiator = source.m_ziArpeggiator;
  m_aspNoteGroups = source.m_aspNoteGroups;
  m_bMuted = source.m_bMuted;
  for (int zi = QV_ITEMBEAT_RELATIVE_TIME; zi <= QV_ITEMBEAT_PAD_END; ++zi)
    m_fBeat[zi] = source.m_fBeat[zi];
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
}

void QvChord::Reset() {
  m_eNote = QV_NOTE_MIDDLE_C;
  m_eChord = QV_CHORD_MAJOR;
  m_eChordInstrument = QV_CHORDINSTRUMENT_GUITAR;
  m_eOctave = QV_OCTAVE_4;
  m_bLocked = false;
  m_eDegree = QV_DEGREE_UNASSIGNED;
  m_eAccidental = QV_ACCIDENTAL_NATURAL;
  m_eMinorBias = QV_MINORBIAS_NATURAL;
  m_eConstraint = QV_CONSTRAINT_IN_KEY;
  m_nVoicings = 0;
  m_ziVoicing = 0;
  m_aVoicings.fill(QvCHORD_VOICING());
  m_bAutoVoicing = true;
  m_bSpreadVoicing = false;
  m_bVoicingsOwed = false;
  m_ziPattern = 0;
  m_ziArpeggiator = 0;
  for (boost::shared_ptr<QvNoteGroup>& sp : m_aspNoteGroups) sp.reset();
  m_spTemp.reset();
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 4.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

boost::shared_ptr<QvItem> QvChord::Get_spTemp() {
  if (!m_spTemp) m_spTemp = boost::make_shared<QvTemp>();
  return m_spTemp;
}

boost::shared_ptr<QvItem> QvChord::Get_spNewCopy() { return NewCopy_As<QvChord>(); }

bool QvChord::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvChord>(spItem); }

// ---- Properties ---------------------------------------------------------------------------------

qvNote QvChord::Get_eNote(bool bPitchClass) {
  return bPitchClass ? static_cast<qvNote>(m_eNote % 12) : m_eNote;
}

void QvChord::Set_eNote(qvNote eNote, bool bPitchClass) {
  m_eNote = bPitchClass ? static_cast<qvNote>(eNote + (m_eNote - m_eNote % 12)) : eNote;
}

void QvChord::Set_eChord(qvChord eChord) { SetMarking(*this, m_eChord, eChord); }
void QvChord::Set_bAutoVoicing(bool b) { SetMarking(*this, m_bAutoVoicing, b); }
void QvChord::Set_bSpreadVoicing(bool b) { SetMarking(*this, m_bSpreadVoicing, b); }
void QvChord::Set_eChordInstrument(qvChordInstrument eInstrument) { SetMarking(*this, m_eChordInstrument, eInstrument); }
void QvChord::Set_eDegree(qvDegree eDegree) { SetMarking(*this, m_eDegree, eDegree); }
void QvChord::Set_eAccidental(qvAccidental eAccidental) { SetMarking(*this, m_eAccidental, eAccidental); }
void QvChord::Set_eMinorBias(qvMinorBias eBias) { SetMarking(*this, m_eMinorBias, eBias); }
void QvChord::Set_eConstraint(qvConstraint eConstraint) { SetMarking(*this, m_eConstraint, eConstraint); }
void QvChord::Set_bLocked(bool bLocked) { SetMarking(*this, m_bLocked, bLocked); }

qvChangeHandling QvChord::Get_eChangeHandling() {
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  return spChange ? spChange->Get_eChangeHandling() : QV_CHANGEHANDLING_DIRECT;
}

bool QvChord::Get_bChordChosen() {
  if (Get_eChangeHandling() != QV_CHANGEHANDLING_KEY_INDEPENDENT || Get_eCachedDegree() != QV_DEGREE_UNASSIGNED)
    return true;
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  return spChange && spChange->Get_bChordChosen();
}

qvOctave QvChord::Get_eOctave() {
  if (Get_eChangeHandling() == QV_CHANGEHANDLING_KEY_INDEPENDENT) return m_eOctave;
  return static_cast<qvOctave>(m_eNote / 12);
}

void QvChord::Set_eOctave(qvOctave eOctave) {
  if (Get_eChangeHandling() == QV_CHANGEHANDLING_KEY_INDEPENDENT) {
    SetMarking(*this, m_eOctave, eOctave);
    return;
  }
  m_eNote = static_cast<qvNote>(m_eNote % 12 + 12 * static_cast<int>(eOctave));
  Set_bModified(true);
}

void QvChord::Get_ziPattern(unsigned* pziPattern, unsigned* pziArpeggiator) {
  if (pziPattern) *pziPattern = m_ziPattern;
  if (pziArpeggiator) *pziArpeggiator = m_ziArpeggiator;
}

void QvChord::Set_ziPattern(unsigned ziPattern, unsigned ziArpeggiator) {
  SetMarking(*this, m_ziPattern, ziPattern);
  SetMarking(*this, m_ziArpeggiator, ziArpeggiator);
}

void QvChord::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

bool QvChord::Get_bParentSelected() {
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  if (spChange && spChange->m_bSelected) return true;
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && spVoxLine->m_bSelected;
}

bool QvChord::Get_bParentRepeated() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  if (!spVoxLine) return false;
  return spVoxLine->Get_bRepeat(m_eSectionTrack) || spVoxLine->Get_bParentRepeated();
}

std::array<QvBBox, QV_ITEMBBOX_COUNT>& QvChord::Boxes() {
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return *m_upBoxes;
}

QvBBox* QvChord::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < QV_ITEMBBOX_COUNT ? &Boxes()[zi] : nullptr;
}

boost::shared_ptr<QvNoteGroup> QvChord::Get_spNoteGroup_GENERATED(qvStaff eStaff) {
  const unsigned zi = static_cast<unsigned>(eStaff);
  return zi < m_aspNoteGroups.size() ? m_aspNoteGroups[zi] : boost::shared_ptr<QvNoteGroup>();
}

void QvChord::Set_spNoteGroup_GENERATED(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup) {
  const unsigned zi = static_cast<unsigned>(eStaff);
  if (zi < m_aspNoteGroups.size()) m_aspNoteGroups[zi] = spNoteGroup;
}

// ---- Voicings -----------------------------------------------------------------------------------

// The search reads the chord's root, type and instrument and the records it holds (not their
// count), and writes the records and their count, then clamps the selection: a search kept under
// the same key gives the same table.
bool QvChord::FindChordVoicings() {
  m_bVoicingsOwed = false;
  const qvSearchKey key = SearchKey(
      {static_cast<int>(m_eNote), static_cast<int>(m_eChord), static_cast<int>(m_eChordInstrument)}, m_aVoicings);
  if (FoundVoicings(key, m_aVoicings, m_nVoicings)) {
    ClampSelection();
  } else {
    SearchVoicings();
    KeepVoicings(key, m_aVoicings, m_nVoicings);
  }
  m_spDrawing.reset();
  return true;
}

void QvChord::SearchVoicings() {
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD) return FindKeyboardVoicings();
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_BASS) {
    ParseGuitarVoicings(Get_szGeneratorText(false));
    return OrderBassVoicings();
  }
  // A guitar chord chart plays some chords without their fifth where the full fingerings all put
  // another tone in the bass (C7 x32310): those that stand on the root join the full ones.
  std::string szText = Get_szGeneratorText(false);
  const std::vector<QvCHORD_VOICING> vFull = ReadFingerings(szText);
  for (const QvCHORD_VOICING& voicing : ReadFingerings(Get_szGeneratorText(true))) {
    const bool bKnown = std::any_of(vFull.begin(), vFull.end(), [&voicing](const QvCHORD_VOICING& v) {
      return std::equal(std::begin(v.m_iEntry), std::end(v.m_iEntry), std::begin(voicing.m_iEntry));
    });
    if (bKnown || !Get_bRootLowest(voicing)) continue;
    for (int zi = 0; zi < 6; ++zi)
      szText += voicing.m_iEntry[zi] < 0 ? " x" : " " + std::to_string(voicing.m_iEntry[zi]);
    szText += " " + std::to_string(voicing.m_iEntry[6]) + "\n";
  }
  ParseGuitarVoicings(szText);
}

std::string QvChord::Get_szGeneratorText(bool bThinned) const {
  QvMusicUtils::m_bUnicode = false;
  const std::wstring wszName = QvMusicUtils::Get_wszChordName(m_eNote, m_eChord, true, true);
  QvMusicUtils::m_bUnicode = true;
  return GuitarVoicingsText(std::string(wszName.begin(), wszName.end()), bThinned);
}

bool QvChord::SelectFingering(const QvCHORD_VOICING& voicing) {
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD) return false;
  auto Same = [&voicing](const QvCHORD_VOICING& v) {
    return std::equal(std::begin(v.m_iEntry), std::end(v.m_iEntry), std::begin(voicing.m_iEntry));
  };
  const auto itEnd = m_aVoicings.begin() + m_nVoicings;
  auto it = std::find_if(m_aVoicings.begin(), itEnd, Same);
  if (it == itEnd) {
    // Not among those the table keeps: it takes the last place, so that the chord still shows it.
    if (m_nVoicings < kMaxFretVoicings) ++m_nVoicings;
    it = m_aVoicings.begin() + (m_nVoicings - 1);
    *it = voicing;
    m_spDrawing.reset();
  }
  Store8(m_ziVoicing, static_cast<std::uint8_t>(it - m_aVoicings.begin()));
  return true;
}

std::wstring QvChord::Get_wszFingering_ForIO() {
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD || m_ziVoicing >= m_nVoicings) return L"";
  if (Get_iStoredVoicing_ForIO() >= 0) return L"";
  std::wstring wsz;
  for (const std::int16_t iEntry : Get_Voicing(m_ziVoicing).m_iEntry) {
    if (!wsz.empty()) wsz += L' ';
    wsz += iEntry < 0 ? L"x" : std::to_wstring(iEntry);
  }
  return wsz;
}

bool QvChord::ReadFingering(const std::string& szText, QvCHORD_VOICING* pVoicing) {
  QvCHORD_VOICING voicing;
  unsigned n = 0;
  std::size_t zi = 0;
  while (zi < szText.size()) {
    while (zi < szText.size() && szText[zi] == ' ') ++zi;
    if (zi == szText.size()) break;
    const std::size_t ziEnd = std::min(szText.find(' ', zi), szText.size());
    const std::string szToken = szText.substr(zi, ziEnd - zi);
    zi = ziEnd;
    if (n >= 7 || szToken.size() > 2) return false;
    int iEntry = -1;
    if (szToken != "x") {
      if (!std::all_of(szToken.begin(), szToken.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
      iEntry = std::atoi(szToken.c_str());
    }
    // Six strings then the base fret, which a fingering starts at 1 and no guitar has past 24.
    if (n == 6 ? iEntry < 1 || iEntry > 24 : iEntry > 24) return false;
    voicing.m_iEntry[n++] = static_cast<std::int16_t>(iEntry);
  }
  if (n != 7 || !pVoicing) return false;
  *pVoicing = voicing;
  return true;
}

// The table in the stored order of the chord's root, type and instrument (guitar or bass), kept
// once worked out: a lesson writes and reads thousands of chords, few of them different.
std::pair<qvVoicings, std::uint8_t> QvChord::Get_StoredOrder() const {
  static std::mutex s_mutex;
  static std::map<qvVoicingsKey, std::pair<qvVoicings, std::uint8_t>> s_mapOrders;
  const qvVoicingsKey key{static_cast<int>(m_eNote) % 12, static_cast<int>(m_eChord),
                          static_cast<int>(m_eChordInstrument)};
  {
    const std::lock_guard<std::mutex> lock(s_mutex);
    const auto it = s_mapOrders.find(key);
    if (it != s_mapOrders.end()) return it->second;
  }
  QvChord legacy(m_eNote, m_eChord, m_eChordInstrument, false);
  legacy.ParseGuitarVoicings_Legacy(Get_szGeneratorText(false));
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_BASS) legacy.OrderBassVoicings();
  const std::pair<qvVoicings, std::uint8_t> order(legacy.m_aVoicings, legacy.m_nVoicings);
  const std::lock_guard<std::mutex> lock(s_mutex);
  return s_mapOrders.emplace(key, order).first->second;
}

int QvChord::Get_iStoredVoicing_ForIO() const {
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD) return m_ziVoicing;
  if (m_ziVoicing >= m_nVoicings) return -1;
  const std::pair<qvVoicings, std::uint8_t> order = Get_StoredOrder();
  const QvCHORD_VOICING& selected = Get_Voicing(m_ziVoicing);
  for (unsigned zi = 0; zi < order.second; ++zi)
    if (std::equal(std::begin(selected.m_iEntry), std::end(selected.m_iEntry), std::begin(order.first[zi].m_iEntry)))
      return static_cast<int>(zi);
  return -1;
}

void QvChord::AdoptStoredSelection_ForIO() {
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD || m_nVoicings == 0) return;
  const std::pair<qvVoicings, std::uint8_t> order = Get_StoredOrder();
  if (order.second == 0) return;
  SelectFingering(order.first[std::min<unsigned>(m_ziVoicing, order.second - 1u)]);
}

// A line holding a word (the generator's error line) is not a fingering: it is skipped. So is a
// fingering the instrument cannot play as the chord (a bass's four strings not standing on the
// root). Every fingering is read, in the order the generator meets them; at most kMaxRead, which
// is more than any chord of the vocabulary gives.
std::vector<QvCHORD_VOICING> QvChord::ReadFingerings(const std::string& szText) {
  constexpr std::size_t kMaxRead = 512;
  std::vector<QvCHORD_VOICING> vVoicings;
  // A line of fewer than seven numbers keeps in the rest what the record it fills held.
  auto Fresh = [this, &vVoicings] {
    return vVoicings.size() < kVoicings ? m_aVoicings[vVoicings.size()] : QvCHORD_VOICING();
  };
  QvCHORD_VOICING voicing = Fresh();
  unsigned ziEntry = 0;
  std::string szToken;
  bool bWordLine = false;
  for (const char c : szText) {
    const unsigned char uc = static_cast<unsigned char>(c);
    if (std::isalnum(uc)) {
      if (szToken.size() < 3) szToken += c;
      continue;
    }
    if (c != '\n' && c != ' ') continue;
    if (szToken.empty()) continue;
    const bool bMuted = szToken[0] == 'x' || szToken[0] == 'X';
    const bool bNumber = std::all_of(szToken.begin(), szToken.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); });
    if (!bMuted && !bNumber) bWordLine = true;
    if (ziEntry <= 6) voicing.m_iEntry[ziEntry] = static_cast<std::int16_t>(bMuted ? -1 : std::atoi(szToken.c_str()));
    ++ziEntry;
    szToken.clear();
    if (c != '\n') continue;
    if (!bWordLine && Get_bPlayable(voicing)) {
      vVoicings.push_back(voicing);
      if (vVoicings.size() >= kMaxRead) break;
    }
    voicing = Fresh();
    ziEntry = 0;
    bWordLine = false;
  }
  return vVoicings;
}

// The table keeps the first fifteen fingerings the generator meets, as it always has, so that
// stepping through them shows what it showed; the one a chart shows first takes the place of the
// last of them when the search met it later.
// Each fingering is ranked once: a rank builds sets of notes and intervals, and the sort and the
// search for the best would otherwise rank each fingering at every comparison.
void QvChord::ParseGuitarVoicings(const std::string& szText) {
  using qvRanked = std::pair<std::array<int, 7>, QvCHORD_VOICING>;
  std::vector<qvRanked> vAll;
  for (const QvCHORD_VOICING& voicing : ReadFingerings(szText)) vAll.emplace_back(TeachingRank(voicing), voicing);
  const auto Before = [](const qvRanked& a, const qvRanked& b) {
    return a.first != b.first ? a.first < b.first : QvCHORD_VOICING::Compare(&a.second, &b.second) < 0;
  };
  std::vector<qvRanked> vKept(
      vAll.begin(), vAll.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(vAll.size(), kMaxFretVoicings)));
  std::stable_sort(vKept.begin(), vKept.end(), Before);
  if (vAll.size() > vKept.size()) {
    const auto itBest = std::min_element(vAll.begin(), vAll.end(), Before);
    if (Before(*itBest, vKept.front())) {
      vKept.pop_back();
      vKept.insert(vKept.begin(), *itBest);
    }
  }
  std::vector<QvCHORD_VOICING> vVoicings;
  vVoicings.reserve(vKept.size());
  for (const qvRanked& ranked : vKept) vVoicings.push_back(ranked.second);
  KeepFingerings(vVoicings);
}

// The order of the tables before they were ranked for teaching: the first fifteen fingerings the
// generator meets, by base fret, then by the low E string and the A string. A lesson saved then
// stored its selection as an index into this order.
void QvChord::ParseGuitarVoicings_Legacy(const std::string& szText) {
  std::vector<QvCHORD_VOICING> vVoicings = ReadFingerings(szText);
  if (vVoicings.size() > kMaxFretVoicings) vVoicings.resize(kMaxFretVoicings);
  std::sort(vVoicings.begin(), vVoicings.end(),
            [](const QvCHORD_VOICING& a, const QvCHORD_VOICING& b) { return QvCHORD_VOICING::Compare(&a, &b) < 0; });
  KeepFingerings(vVoicings);
}

void QvChord::KeepFingerings(const std::vector<QvCHORD_VOICING>& vVoicings) {
  const std::size_t n = std::min<std::size_t>(vVoicings.size(), kMaxFretVoicings);
  std::copy(vVoicings.begin(), vVoicings.begin() + static_cast<std::ptrdiff_t>(n), m_aVoicings.begin());
  m_nVoicings = static_cast<std::uint8_t>(n);
  ClampSelection();
}

bool QvChord::Get_bRootLowest(const QvCHORD_VOICING& voicing) {
  qvNote aeNotes[6];
  const unsigned n = FretNotes(voicing, aeNotes, nullptr);
  return n > 0 && QvMusicUtils::Get_bSameNotes(*std::min_element(aeNotes, aeNotes + n), m_eNote);
}

// What a chord chart shows first, by base fret: the fingerings with the root lowest (a bass stands
// on it in any case); those the hand can hold (two strings stopped at one fret around a higher
// fret and an open string take two fingers at that fret on either side of the others: 102210 for
// Fmaj7); in first position, those that let strings ring open before the barres (xx3210 before
// 132211); those that sound every tone of the chord; more sounding strings; fewer of them
// fretted (x32010 before x32013, 320003 before 320033).
std::array<int, 7> QvChord::TeachingRank(const QvCHORD_VOICING& voicing) {
  qvNote aeNotes[6];
  const unsigned n = FretNotes(voicing, aeNotes, nullptr);
  const int nStrings = std::min(QvMusicUtils::Get_nChordInstrumenStrings(m_eChordInstrument), 6);
  const std::int16_t* piEntry = voicing.m_iEntry;
  int nFretted = 0;
  bool bOpen = false, bAwkward = false;
  for (int zi = 0; zi < nStrings; ++zi) {
    nFretted += piEntry[zi] > 0 ? 1 : 0;
    bOpen = bOpen || piEntry[zi] == 0;
    for (int ziOther = zi + 2; ziOther < nStrings && piEntry[zi] > 0; ++ziOther) {
      if (piEntry[ziOther] != piEntry[zi]) continue;
      const std::int16_t* piFirst = piEntry + zi + 1;
      const std::int16_t* piLast = piEntry + ziOther;
      const bool bOpenBetween = std::find(piFirst, piLast, 0) != piLast;
      const bool bHigherBetween = std::any_of(piFirst, piLast, [&](std::int16_t i) { return i > piEntry[zi]; });
      bAwkward = bAwkward || (bOpenBetween && bHigherBetween);
    }
  }
  std::set<int> siSounding;
  for (unsigned zi = 0; zi < n; ++zi) siSounding.insert(static_cast<int>(aeNotes[zi]) % 12);
  const int iRoot = static_cast<int>(m_eNote) % 12;
  int nMissing = 0;
  for (const int iInterval : Get_siIntervals()) nMissing += siSounding.count((iRoot + iInterval) % 12) ? 0 : 1;
  const int iInversion = Get_bRootLowest(voicing) ? 0 : 1;
  const int iBarred = piEntry[6] <= 1 && !bOpen ? 1 : 0;
  return {piEntry[6], iInversion, bAwkward ? 1 : 0, iBarred, nMissing, -static_cast<int>(n), nFretted};
}

// A bass chord stands on its root: its lowest note is the root, which its four strings hold. The
// guitar's fingerings are laid out for six strings and often put the third or fifth lowest.
bool QvChord::Get_bPlayable(const QvCHORD_VOICING& voicing) {
  if (m_eChordInstrument != QV_CHORDINSTRUMENT_BASS) return true;
  qvNote aeNotes[6];
  const unsigned n = FretNotes(voicing, aeNotes, nullptr);
  return n > 0 && QvMusicUtils::Get_bSameNotes(*std::min_element(aeNotes, aeNotes + n), m_eNote);
}

// A bass chord sounds best with a different note on each of its four strings: the fingerings of
// more notes come first (two strings in unison count once), each group in the guitar's order.
// With none that stands on the root, the bassist's own.
void QvChord::OrderBassVoicings() {
  if (m_nVoicings == 0) return AddRootBassVoicing();
  auto Notes = [this](const QvCHORD_VOICING& voicing) {
    qvNote aeNotes[6];
    const unsigned n = FretNotes(voicing, aeNotes, nullptr);
    return std::set<qvNote>(aeNotes, aeNotes + n).size();
  };
  std::stable_sort(m_aVoicings.begin(), m_aVoicings.begin() + m_nVoicings,
                   [&](const QvCHORD_VOICING& a, const QvCHORD_VOICING& b) { return Notes(a) > Notes(b); });
}

// With no fingering that stands on the root, the bassist's own, built from the root upward: the root
// on the lowest string that holds it nearest the nut (E or A), the chord's fifth on the next string,
// the octave on the one after, and from the E string the third (or the suspended tone) on the G
// string as a tenth. The strings are a fourth apart, so each tone lies a few frets from the root's.
void QvChord::AddRootBassVoicing() {
  const std::set<int> siIntervals = Get_siIntervals();
  auto First = [&siIntervals](std::initializer_list<int> aiChoices) {
    for (const int i : aiChoices)
      if (siIntervals.count(i)) return i;
    return -1;
  };
  const int iRoot = static_cast<int>(m_eNote);
  const int iOnE = ((iRoot - 4) % 12 + 12) % 12, iOnA = ((iRoot - 9) % 12 + 12) % 12;
  const int ziString = iOnE <= iOnA ? QV_BASSSTRING_E : QV_BASSSTRING_A;
  const int iFret = std::min(iOnE, iOnA);
  int aiFrets[QV_BASSSTRING_COUNT] = {-1, -1, -1, -1};
  aiFrets[ziString] = iFret;
  if (const int iFifth = First({7, 6, 8}); iFifth >= 0) aiFrets[ziString + 1] = iFret + iFifth - 5;
  aiFrets[ziString + 2] = iFret + 2;
  if (const int iThird = First({4, 3, 5, 2}); ziString == QV_BASSSTRING_E && iThird >= 0 && iFret + iThird - 3 >= 0)
    aiFrets[QV_BASSSTRING_G] = iFret + iThird - 3;
  SetFretVoicing(m_aVoicings[0], aiFrets);
  m_nVoicings = 1;
  ClampSelection();
}

// Absolute frets of the four low strings (-1 muted) as a fingering: base fret 1 while everything
// lies below the fifth fret, else the lowest fretted fret.
void QvChord::SetFretVoicing(QvCHORD_VOICING& voicing, const int* aiFrets) {
  int iLow = 99, iHigh = 0;
  for (int zi = 0; zi < QV_BASSSTRING_COUNT; ++zi)
    if (aiFrets[zi] > 0) iLow = std::min(iLow, aiFrets[zi]), iHigh = std::max(iHigh, aiFrets[zi]);
  const int iBase = iHigh < 5 ? 1 : iLow;
  for (std::int16_t& iEntry : voicing.m_iEntry) iEntry = -1;
  for (int zi = 0; zi < QV_BASSSTRING_COUNT; ++zi)
    if (aiFrets[zi] >= 0) voicing.m_iEntry[zi] = static_cast<std::int16_t>(aiFrets[zi] == 0 ? 0 : aiFrets[zi] - iBase + 1);
  voicing.m_iEntry[6] = static_cast<std::int16_t>(iBase);
}

void QvChord::FindKeyboardVoicings() {
  unsigned n = 0;
  for (qvInversion eInversion : {QV_INVERSION_ROOT, QV_INVERSION_FIRST, QV_INVERSION_SECOND}) {
    qvNote aeNotes[6];
    const int nNotes = QvMusicUtils::Get_eChordNotes(m_eNote, m_eChord, eInversion, aeNotes);
    if (nNotes < 1) continue;
    QvCHORD_VOICING& voicing = m_aVoicings[n++];
    for (int zi = 0; zi < 6; ++zi) voicing.m_iEntry[zi] = static_cast<std::int16_t>(zi < nNotes ? aeNotes[zi] : -1);
    voicing.m_iEntry[6] = static_cast<std::int16_t>(std::min(nNotes, 6));
  }
  m_nVoicings = static_cast<std::uint8_t>(n);
  ClampSelection();
}

// With no voicing the selection is 0, never an index that points at a stale record.
void QvChord::ClampSelection() {
  if (m_nVoicings == 0) m_ziVoicing = 0;
  else if (m_ziVoicing >= m_nVoicings) m_ziVoicing = static_cast<std::uint8_t>(m_nVoicings - 1);
}

void QvChord::CycleVoicing(qvStepSign eSign) {
  if (m_nVoicings == 0) return;
  if (eSign == QV_STEPSIGN_PLUS)
    m_ziVoicing = static_cast<std::uint8_t>(m_ziVoicing + 1 < m_nVoicings ? m_ziVoicing + 1 : 0);
  else m_ziVoicing = static_cast<std::uint8_t>(m_ziVoicing >= 1 ? m_ziVoicing - 1 : m_nVoicings - 1);
}

void QvChord::SelStringFretVoicing(unsigned ziString, unsigned nFret) {
  if (ziString > 5) return;
  for (unsigned zi = 0; zi < m_nVoicings; ++zi) {
    const QvCHORD_VOICING& v = Get_Voicing(zi);
    if (v.m_iEntry[ziString] >= 1 && v.m_iEntry[6] + v.m_iEntry[ziString] - 2 == static_cast<int>(nFret)) {
      SetMarking(*this, m_ziVoicing, static_cast<std::uint8_t>(zi));
      return;
    }
  }
}

unsigned QvChord::GetVoicingNotes(unsigned ziVoicing, qvNote* peNotes, int (*piStringFret)[2], bool bLift) {
  if (!peNotes || ziVoicing >= m_nVoicings) return 0;
  const QvCHORD_VOICING& v = Get_Voicing(ziVoicing);
  unsigned n = 0;
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD) {
    const int nCount = std::min<int>(v.m_iEntry[6], 6);
    const int iLift = bLift ? 12 * static_cast<int>(Get_eOctave()) : 0;
    for (int zi = 0; zi < nCount; ++zi) {
      const int iNote = v.m_iEntry[zi];
      if (iNote == -1) continue;
      peNotes[n++] = static_cast<qvNote>(iNote >= 0 && iNote < kPitchClassVoicingTop ? iNote + iLift : iNote);
    }
    return n;
  }
  return FretNotes(v, peNotes, piStringFret);
}

unsigned QvChord::FretNotes(const QvCHORD_VOICING& v, qvNote* peNotes, int (*piStringFret)[2]) {
  unsigned n = 0;
  const int nStrings = QvMusicUtils::Get_nChordInstrumenStrings(m_eChordInstrument);
  for (int zi = 0; zi < nStrings && zi < 6; ++zi) {
    const int iEntry = v.m_iEntry[zi];
    if (iEntry == -1) continue;
    const int iFret = iEntry == 0 ? 0 : v.m_iEntry[6] + iEntry - 1;
    if (iFret < 0) continue;
    // A bass plays the guitar's four lowest strings an octave down: E1 A1 D2 G2.
    peNotes[n] = m_eChordInstrument == QV_CHORDINSTRUMENT_BASS
                     ? QvMusicUtils::Get_eBassStringNote(static_cast<qvBassString>(zi), static_cast<unsigned>(iFret))
                     : QvMusicUtils::Get_eGuitarStringNote(static_cast<qvGuitar6String>(zi), static_cast<unsigned>(iFret));
    if (piStringFret) {
      piStringFret[n][0] = zi;
      piStringFret[n][1] = iFret;
    }
    ++n;
  }
  return n;
}

bool QvChord::ApplyAutoVoicing() {
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  if (!spChange) return false;
  QvItemVector* pvContainer = spChange->Get_pvpParentContainer();
  if (!pvContainer) return false;
  int zi = 0;
  if (!QvItem::Get_ziIndexInContainer(spChange, pvContainer, &zi)) return false;
  if (zi == 0) return true;
  const boost::shared_ptr<QvChange> spPrevious = boost::dynamic_pointer_cast<QvChange>((*pvContainer)[zi - 1]);
  if (!spPrevious) return false;
  unsigned ziSlot = QV_CHANGEITEM_GUITAR;
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD) ziSlot = QV_CHANGEITEM_KEYBOARD;
  else if (m_eChordInstrument == QV_CHORDINSTRUMENT_BASS) ziSlot = QV_CHANGEITEM_BASSCHORD;
  const boost::shared_ptr<QvChord> spOther = boost::dynamic_pointer_cast<QvChord>(spPrevious->Get_spItem(0, ziSlot));
  if (!spOther) return false;
  if (spOther->m_eNote == m_eNote && spOther->m_eChord == m_eChord) SetMarking(*this, m_ziVoicing, spOther->m_ziVoicing);
  return true;
}

// The stepped chord sounds on the on-screen instrument of its track, in place of what it showed.
void QvChord::CycleRootNote(qvStepSign eSign, bool bVoicing) {
  if (bVoicing) {
    CycleVoicing(eSign);
  } else {
    const int iOctave = static_cast<int>(QvMusicUtils::Get_eOctave(m_eNote));
    const int r = m_eNote + (eSign == QV_STEPSIGN_PLUS ? 1 : -1);
    m_eNote = static_cast<qvNote>((r % 12 + 12) % 12 + 12 * iOctave);
    FindChordVoicings();
  }
  Set_bModified(true);
  if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock())
    QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(
        QvMusicUtils::Get_eSectionTrack_To_eInstrument(m_eSectionTrack), spThis, true, QV_MIDICOMMAND_NOTE_ON);
}

// ---- Names --------------------------------------------------------------------------------------

std::wstring QvChord::Get_wszName() { return QvMusicUtils::Get_wszChordName(m_eNote, m_eChord, true, false); }

std::wstring QvChord::GetVoicing_wszSlashName(unsigned ziVoicing) {
  std::wstring wszName = Get_wszName();
  qvNote aeNotes[6];
  if (GetVoicingNotes(ziVoicing, aeNotes, nullptr, true) > 0 && !QvMusicUtils::Get_bSameNotes(aeNotes[0], m_eNote))
    wszName += L"/" + QvMusicUtils::Get_wszNote(aeNotes[0], false, true);
  return wszName;
}

std::wstring QvChord::GetVoicing_wszNotes(unsigned ziVoicing, bool /*bUnused*/, bool bMarkRoot) {
  qvNote aeNotes[6];
  const unsigned n = GetVoicingNotes(ziVoicing, aeNotes, nullptr, false);
  std::wstring wszOut;
  for (unsigned zi = 0; zi < n; ++zi) {
    if (zi) wszOut += L"-";
    const std::wstring wszNote = QvMusicUtils::Get_wszNote(aeNotes[zi], false, true);
    wszOut += bMarkRoot && QvMusicUtils::Get_bSameNotes(aeNotes[zi], m_eNote) ? L"(" + wszNote + L")" : wszNote;
  }
  return wszOut;
}

// ---- Generated notes ----------------------------------------------------------------------------

boost::shared_ptr<QvPattern> QvChord::Get_spPattern() {
  return QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_CHORD, static_cast<int>(m_ziPattern));
}

unsigned QvChord::GetGenNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities) {
  const boost::shared_ptr<QvPattern> spPattern = Get_spPattern();
  if (!spPattern) return 0;
  return GenNotesFromRows(spPattern->Get_pRow(0), spPattern->Get_pRow(1), spPattern->Get_pRow(2), peNotes, pfStarts,
                          pfEnds, pfVelocities);
}

unsigned QvChord::GenNotesFromRows(const std::uint8_t* pPresence, const std::uint8_t* pOrder,
                                   const std::uint8_t* pVelocity, qvNote* peNotes, float* pfStarts, float* pfEnds,
                                   float* pfVelocities) {
  if (!pPresence || !pOrder || !pVelocity || !peNotes || !pfStarts || !pfEnds || !pfVelocities) return 0;
  const float t = static_cast<float>(m_fBeat[QV_ITEMBEAT_TIME]);
  const float d = static_cast<float>(m_fBeat[QV_ITEMBEAT_DURATION]);
  const float v = static_cast<float>(m_fBeat[QV_ITEMBEAT_VELOCITY]);
  const float fPadEnd = static_cast<float>(m_fBeat[QV_ITEMBEAT_PAD_END]);
  const float s = 0.0625f * d;
  const float fEnd = t + d;
  std::vector<qvRhythmState> veStates;
  for (int zi = 1; zi <= 16; ++zi) veStates.push_back(static_cast<qvRhythmState>(pPresence[zi]));
  std::vector<std::pair<int, int>> vRuns;
  unsigned ziStep = 1;
  int a = 0, b = 0;
  while (QvMusicUtils::Find_ziRunMinMax(ziStep, veStates, a, b)) {
    vRuns.emplace_back(a, b);
    ++ziStep;
  }
  std::vector<qvOrder> veOrders;
  for (const std::pair<int, int>& run : vRuns) veOrders.push_back(static_cast<qvOrder>(pOrder[run.first]));
  const std::vector<qvNote> veVoicing = Get_vePatternVoicing(veOrders);
  unsigned n = 0;
  for (std::size_t ziRun = 0; ziRun < vRuns.size() && n < kMaxGenNotes; ++ziRun) {
    std::tie(a, b) = vRuns[ziRun];
    const float fVelocity = std::max(v, pVelocity[a] / 255.0f);
    for (const unsigned zi : Get_vziOrderPositions(veOrders[ziRun], static_cast<unsigned>(veVoicing.size()))) {
      if (n >= kMaxGenNotes) break;
      peNotes[n] = veVoicing[zi];
      pfStarts[n] = (a - 1) * s + t;
      pfEnds[n] = m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD ? b * s + t - 0.5f * fPadEnd : fEnd - 0.5f * fPadEnd;
      pfVelocities[n] = fVelocity;
      ++n;
    }
  }
  if (d != 4.0f) n = PreservePatternSpeed(t, d, n, pfStarts, pfEnds);
  if (n > 0 && fPadEnd > fEnd - pfEnds[n - 1]) pfEnds[n - 1] = std::max(pfStarts[n - 1], fEnd - fPadEnd);
  return n;
}

unsigned QvChord::Get_ePatternStepNote(qvOrder eOrder, int /*iUnused*/, std::vector<qvNote>& veNotes) {
  const std::vector<qvNote> veVoicing = Get_veSortedVoicing();
  if (veVoicing.empty()) return 0;
  if (eOrder == QV_ORDER_MULTI_ALL) veNotes.clear();
  for (const unsigned zi : Get_vziOrderPositions(eOrder, static_cast<unsigned>(veVoicing.size())))
    veNotes.push_back(veVoicing[zi]);
  return static_cast<unsigned>(veNotes.size());
}

std::vector<qvNote> QvChord::Get_veSortedVoicing() {
  qvNote aeNotes[6];
  const unsigned k = std::min(GetVoicingNotes(m_ziVoicing, aeNotes, nullptr, true), 6u);
  std::vector<qvNote> veNotes(aeNotes, aeNotes + k);
  std::sort(veNotes.begin(), veNotes.end());
  return veNotes;
}

// Which of k notes, lowest first, an order takes (a three-note centre takes its middle twice).
std::vector<unsigned> QvChord::Get_vziOrderPositions(qvOrder eOrder, unsigned k) {
  std::vector<unsigned> vzi;
  switch (eOrder) {
    case QV_ORDER_LOWEST: if (k >= 1) vzi = {0}; break;
    case QV_ORDER_MIDDLE_LOW: if (k >= 2) vzi = {1}; break;
    case QV_ORDER_MIDDLE_HIGH: if (k >= 3) vzi = {k - 2}; break;
    case QV_ORDER_HIGHEST: if (k >= 2) vzi = {k - 1}; break;
    case QV_ORDER_MULTI_ALL: for (unsigned zi = 0; zi < k; ++zi) vzi.push_back(zi); break;
    case QV_ORDER_MULTI_EDGES:
      if (k >= 1) vzi.push_back(0);
      if (k >= 2) vzi.push_back(k - 1);
      break;
    case QV_ORDER_MULTI_CENTER:
      if (k >= 2) vzi.push_back(1);
      if (k >= 3) vzi.push_back(k - 2);
      break;
    default: break;
  }
  return vzi;
}

// ---- A voicing too big for its pattern ----

// A pattern that takes fewer notes than the voicing holds plays the chord all the same: the
// voicing's bass, the root, the third and the seventh stay, and the other tones fill the places
// left in the order the pattern takes them, new pitch classes before doublings. The notes kept go,
// lowest first, to the places the pattern plays, so that its orders still walk up and down. A
// pattern that takes every note plays the voicing as it stands.
std::vector<qvNote> QvChord::Get_vePatternVoicing(const std::vector<qvOrder>& veOrders) {
  const std::vector<qvNote> veVoicing = Get_veSortedVoicing();
  const unsigned k = static_cast<unsigned>(veVoicing.size());
  std::size_t nPlaces = 0;
  const std::vector<unsigned> vziCandidates = Get_vziPatternOrder(veOrders, k, &nPlaces);
  if (nPlaces == 0 || nPlaces >= k) return veVoicing;
  std::vector<unsigned> vziPlaces(vziCandidates.begin(), vziCandidates.begin() + static_cast<std::ptrdiff_t>(nPlaces));
  std::sort(vziPlaces.begin(), vziPlaces.end());
  std::vector<unsigned> vziKept = KeepForQuality(veVoicing, vziCandidates, nPlaces);
  // The notes kept, lowest first, take the places the pattern plays, lowest first.
  std::vector<qvNote> vePlayed = veVoicing;
  for (std::size_t zi = 0; zi < vziKept.size(); ++zi) vePlayed[vziPlaces[zi]] = veVoicing[vziKept[zi]];
  return vePlayed;
}

// The positions of k notes in the order a pattern's runs first take them, then those it never
// takes, lowest first; *pnTaken says how many it takes.
std::vector<unsigned> QvChord::Get_vziPatternOrder(const std::vector<qvOrder>& veOrders, unsigned k,
                                                   std::size_t* pnTaken) {
  std::vector<unsigned> vzi;
  auto Add = [&vzi](unsigned zi) {
    if (std::find(vzi.begin(), vzi.end(), zi) == vzi.end()) vzi.push_back(zi);
  };
  for (const qvOrder eOrder : veOrders)
    for (const unsigned zi : Get_vziOrderPositions(eOrder, k)) Add(zi);
  *pnTaken = vzi.size();
  for (unsigned zi = 0; zi < k; ++zi) Add(zi);
  return vzi;
}

// nPlaces of the voicing's notes, by position: its bass, then the root, third and seventh where it
// lacks them, then new pitch classes, then doublings, each in the candidates' order.
std::vector<unsigned> QvChord::KeepForQuality(const std::vector<qvNote>& veVoicing,
                                              const std::vector<unsigned>& vziCandidates, std::size_t nPlaces) {
  std::vector<unsigned> vziKept = {0};
  auto Kept = [&](unsigned zi) { return std::find(vziKept.begin(), vziKept.end(), zi) != vziKept.end(); };
  auto Holds = [&](int iPitchClass) {
    return std::any_of(vziKept.begin(), vziKept.end(), [&](unsigned zi) { return veVoicing[zi] % 12 == iPitchClass; });
  };
  // Keeps, in the candidates' order, up to nMost of the notes wanted while places are left.
  auto Keep = [&](std::size_t nMost, const auto& bWanted) {
    for (const unsigned zi : vziCandidates) {
      if (vziKept.size() >= nPlaces || nMost == 0) return;
      if (Kept(zi) || !bWanted(zi)) continue;
      vziKept.push_back(zi);
      --nMost;
    }
  };
  for (const int iPitchClass : Get_viQualityPitchClasses())
    if (!Holds(iPitchClass)) Keep(1, [&](unsigned zi) { return veVoicing[zi] % 12 == iPitchClass; });
  Keep(nPlaces, [&](unsigned zi) { return !Holds(veVoicing[zi] % 12); });
  Keep(nPlaces, [](unsigned) { return true; });
  std::sort(vziKept.begin(), vziKept.end());
  return vziKept;
}

// The pitch classes that give the chord its quality, most needed first: the root, the third (the
// major one where a sharp ninth sounds beside it) and the seventh, those the chord has.
std::vector<int> QvChord::Get_viQualityPitchClasses() {
  const std::set<int> siIntervals = Get_siIntervals();
  const int iRoot = static_cast<int>(m_eNote) % 12;
  std::vector<int> vi = {iRoot};
  for (const std::vector<int>& viChoices : {std::vector<int>{4, 3}, std::vector<int>{10, 11}})
    for (const int iInterval : viChoices)
      if (siIntervals.count(iInterval)) {
        vi.push_back((iRoot + iInterval) % 12);
        break;
      }
  return vi;
}

// The chord type's tones as semitones above the root, within the octave.
std::set<int> QvChord::Get_siIntervals() const {
  qvNote aeNotes[6];
  const int n = QvMusicUtils::Get_eChordNotes(QV_NOTE_MIDDLE_C, m_eChord, QV_INVERSION_ROOT, aeNotes);
  std::set<int> siIntervals;
  for (int zi = 0; zi < n; ++zi) siIntervals.insert((static_cast<int>(aeNotes[zi]) - 60 + 120) % 12);
  return siIntervals;
}

// The 16 steps always last 4 beats: a shorter chord cuts the pattern off, a longer one holds after
// it. A note that would start on the chord's end has no length left and is dropped.
unsigned QvChord::PreservePatternSpeed(float fTime, float fDuration, unsigned nNotes, float* pfStarts, float* pfEnds) {
  if (!pfStarts || !pfEnds) return 0;
  const float f = fDuration < 0.1f ? 40.0f : 4.0f / fDuration;
  const float fEnd = fTime + fDuration;
  unsigned nKept = 0;
  for (unsigned zi = 0; zi < nNotes; ++zi) {
    const float fStart = (pfStarts[zi] - fTime) * f + fTime;
    if (!(fStart < fEnd)) break;
    pfStarts[nKept] = fStart;
    pfEnds[nKept] = std::min(fEnd, (pfEnds[zi] - fTime) * f + fTime);
    ++nKept;
  }
  return nKept;
}

// ---- Generated note groups ----------------------------------------------------------------------

void QvChord::Update_spNoteGroup(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup) {
  if (!spNoteGroup) return;
  qvNote aeNotes[6];
  int aiStringFret[6][2] = {};
  const unsigned n = GetVoicingNotes(m_ziVoicing, aeNotes, aiStringFret, true);
  const bool bKeyboard = m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD;
  const qvNotationSymbol eSymbol =
      QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_WHOLE, QV_SYMBOLTYPE_NOTE);
  for (unsigned zi = 0; zi < n && zi < 6; ++zi) {
    const boost::shared_ptr<QvNote> spNote = spNoteGroup->Get_spNoteRef(zi);
    if (!spNote) continue;
    if (bKeyboard) {
      const int iLower = eStaff == QV_STAFF_BASS_CLEF ? 12 : 0;
      spNote->Set_eNote(static_cast<qvNote>(aeNotes[zi] - iLower), false);
    } else {
      spNote->Set_eNote(aeNotes[zi], false);
      spNote->Set_ziString(static_cast<unsigned>(aiStringFret[zi][0]));
      spNote->Set_ziFret(static_cast<unsigned>(aiStringFret[zi][1]));
    }
    spNote->Set_eStaff(eStaff);
    if (spNote->m_eNoteDuration != QV_NOTEDURATION_WHOLE) {
      spNote->m_eNoteDuration = QV_NOTEDURATION_WHOLE;
      spNote->Set_bModified(true);
    }
    if (spNote->m_eNotationSymbol != eSymbol) {
      spNote->m_eNotationSymbol = eSymbol;
      spNote->Set_bModified(true);
    }
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, m_fBeat[QV_ITEMBEAT_TIME], true);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, m_fBeat[QV_ITEMBEAT_DURATION], true);
  }
}

void QvChord::Update_spNoteGroups_GENERATED_ALL() {
  for (unsigned zi = 0; zi < m_aspNoteGroups.size(); ++zi)
    if (m_aspNoteGroups[zi]) Update_spNoteGroup(static_cast<qvStaff>(zi), m_aspNoteGroups[zi]);
}
