// Rhyme data of a lyric line: the database's one load, the rhyme word and its rhymes, the syllable
// count of the parent line, the scheme colour and the pages of the rhymes list.
#include "music/GMUSIC_RHYMES.h"

#include <boost/make_shared.hpp>
#include <cwctype>
#include <future>

#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "music/GMUSIC_RHYMEWORD.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "music/GMUSIC_UTILS.h"

// Ties a lyric line to a rhyme word database shared by all items. The database is filled either on
// a worker thread at start-up or by the first search, and the calls that search it or hand it out
// first wait for a running load, so it is not read while being written. A search cleans the word,
// collects its rhymes into the item's list and keeps a pointer to the database's own entry, which
// later serves to compare two lines. Syllable counts are pushed into the parent text line, and the
// paging calls move through the list found last.
bool QvRhymes::m_bRhymeWordDatabaseLoaded = false;
int QvRhymes::s_ziScheme = 1;

namespace {

// CycleVoicing takes this value as forward and any other as backward.
constexpr qvStepSign kStepPlus = static_cast<qvStepSign>(0);

const qvColorIndex s_aeSchemeColors[12] = {
    QV_COLORINDEX_RED,       QV_COLORINDEX_GREEN,       QV_COLORINDEX_BLUE,       QV_COLORINDEX_MAGENTA,
    QV_COLORINDEX_CYAN,      QV_COLORINDEX_YELLOW,      QV_COLORINDEX_ORANGE,     QV_COLORINDEX_DARK_RED,
    QV_COLORINDEX_DARK_YELLOW, QV_COLORINDEX_DARK_GREEN, QV_COLORINDEX_DARK_CYAN, QV_COLORINDEX_DARK_BLUE};

// Built at the first call, so the map's large bucket table is not allocated until something needs
// it.
QvRhymeWordDatabase& Database() {
  static QvRhymeWordDatabase s_word_database;
  return s_word_database;
}

// The pieces of a cleaned text, split at blanks, empty pieces dropped.
std::vector<std::wstring> Pieces(const std::wstring& wszText) {
  std::vector<std::wstring> v;
  std::wstring wsz;
  for (const wchar_t c : wszText) {
    if (c == L' ') {
      if (!wsz.empty()) v.push_back(wsz);
      wsz.clear();
    } else {
      wsz += c;
    }
  }
  // The last word has no blank after it, so it is still waiting here when the loop ends.
  if (!wsz.empty()) v.push_back(wsz);
  return v;
}

// The narrow form of a piece as the database is asked: a word followed by "!" or "?" (or any
// other mark) is still the word.
std::string LookupForm(const std::wstring& wszPiece) {
  std::string sz = QvUtf8::Encode(wszPiece);
  RemovePunctuation(sz);
  return sz;
}

// Hands out the current index and then advances: with 11 stored it returns 11 and leaves 0 for the
// next item.
int NextScheme() {
  const int zi = QvRhymes::s_ziScheme;
  QvRhymes::s_ziScheme = (QvRhymes::s_ziScheme + 1) % 12;
  return zi;
}

// The load started at start-up on a worker thread, while the database is touched by none but it.
// Made after the database, so that it goes first at the exit, waiting for a load still running.
std::future<bool>& BackgroundLoad() {
  Database();
  static std::future<bool> s_futureLoad;
  return s_futureLoad;
}

std::string DictionaryPath() {
  return QvUtf8::Encode(QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"dict.txt"));
}

void Log_DictionaryMissing() {
  // The log ends the line itself.
  QvSystemLog::Error(L"Error: Couldn't load dict.txt");
}

}  // namespace

bool QvRhymes::s_bRhymeWordDatabaseTried = false;

// get() blocks until the worker has ended and leaves the future invalid, so a later call returns
// at the first test and a failure is logged once per load.
void QvRhymes::JoinBackgroundLoad() {
  std::future<bool>& futureLoad = BackgroundLoad();
  if (!futureLoad.valid()) return;
  if (futureLoad.get()) m_bRhymeWordDatabaseLoaded = true;
  else Log_DictionaryMissing();
}

void QvRhymes::LoadRhymeWordDatabase_InBackground() {
  std::future<bool>& futureLoad = BackgroundLoad();
  // A valid future means a load that is running or whose result has not been collected; starting
  // another would have two threads fill the same database. After a failed load has been collected,
  // a new call may start again.
  if (m_bRhymeWordDatabaseLoaded || futureLoad.valid()) return;
  s_bRhymeWordDatabaseTried = true;
  // The path is found here: the resource folder is the main thread's to ask.
  futureLoad = std::async(std::launch::async, [szPath = DictionaryPath()] { return Database().Load(szPath); });
}

bool QvRhymes::LoadRhymeWordDatabase() {
  // Waiting first keeps this thread from filling the database beside the worker. If the worker
  // failed, the load is tried once more here.
  JoinBackgroundLoad();
  if (m_bRhymeWordDatabaseLoaded) return true;
  s_bRhymeWordDatabaseTried = true;
  if (!Database().Load(DictionaryPath())) {
    Log_DictionaryMissing();
    return false;
  }
  m_bRhymeWordDatabaseLoaded = true;
  return true;
}

bool QvRhymes::Get_bRhymeWordDatabaseReady() {
  JoinBackgroundLoad();
  // The first search loads it when nothing did before; a load that failed is not tried again by
  // every search (each would say so in the log), only by LoadRhymeWordDatabase.
  if (!m_bRhymeWordDatabaseLoaded && !s_bRhymeWordDatabaseTried) LoadRhymeWordDatabase();
  return m_bRhymeWordDatabaseLoaded;
}

// The pointer is never null, but the database behind it is empty when no load has succeeded.
QvRhymeWordDatabase* QvRhymes::Get_pRhymeWordDatabase() {
  JoinBackgroundLoad();
  return &Database();
}

QvRhymes::QvRhymes() : QvItem(QV_ITEMTYPE_RHYMES), m_eRhyme(QV_RHYME_NONE) { Reset(); }

// Copying takes the source's scheme index through the assignment and uses up none from NextScheme,
// so a copy keeps its colour.
QvRhymes::QvRhymes(const QvRhymes& source) : QvItem(QV_ITEMTYPE_RHYMES), m_eRhyme(QV_RHYME_NONE) {
  *this = source;
}

QvRhymes& QvRhymes::operator=(const QvRhymes& source) {
  if (this == &source) return *this;
  m_eRhyme = source.m_eRhyme;
  m_bInternal = source.m_bInternal;
  m_ziScheme = source.m_ziScheme;
  m_vRhymes = source.m_vRhymes;
  m_ziPage = source.m_ziPage;
  // The list and page are copied but the word is not, so Get_bSameRhyme answers false for the
  // target until a search sets its word again. The parent lines and screen boxes also stay the
  // target's own.
  m_pRhymeWord = nullptr;
  return *this;
}

void QvRhymes::Reset() {
  m_eSectionTrack = static_cast<qvSectionTrack>(0);
  m_eRhyme = QV_RHYME_NONE;
  m_bInternal = false;
  // Every Reset takes a fresh index, so resetting an existing item changes its scheme colour and
  // moves on the one the next new item gets.
  m_ziScheme = NextScheme();
  m_pRhymeWord = nullptr;
  m_vRhymes.clear();
  m_ziPage = 0;
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvRhymes::Get_spNewCopy() { return boost::make_shared<QvRhymes>(*this); }

bool QvRhymes::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvRhymes> sp = boost::dynamic_pointer_cast<QvRhymes>(spItem)) *this = *sp;
  return true;
}

std::wstring QvRhymes::Get_wszName() { return QvMusicUtils::Get_wszRhyme(m_eRhyme, true); }

void QvRhymes::Set_eRhyme(qvRhyme eRhyme) {
  if (m_eRhyme == eRhyme) return;
  m_eRhyme = eRhyme;
  Set_bModified(true);
}

void QvRhymes::Set_bInternal(bool bInternal) {
  if (m_bInternal == bInternal) return;
  m_bInternal = bInternal;
  Set_bModified(true);
}

qvDegree QvRhymes::Get_eDegree() { return static_cast<qvDegree>(m_eRhyme == QV_RHYME_UNASSIGNED ? 0 : 1); }

void QvRhymes::Set_eDegree(qvDegree eDegree) {
  // Get_eDegree gives 1 for every kind but Unassigned, so writing that 1 back turns a chosen kind
  // into None.
  m_eRhyme = static_cast<int>(eDegree) == 0 ? QV_RHYME_UNASSIGNED : QV_RHYME_NONE;
  Set_bModified(true);
}

// With three pages, forward runs 0, 1, 2, 0 and backward from 0 goes to 2. Get_nPages is at least
// 1, so an empty list stays on page 0.
void QvRhymes::CycleVoicing(qvStepSign eSign) {
  const int nPages = Get_nPages();
  if (eSign == kStepPlus) m_ziPage = m_ziPage + 1 >= nPages ? 0 : m_ziPage + 1;
  else m_ziPage = m_ziPage <= 0 ? nPages - 1 : m_ziPage - 1;
}

std::wstring QvRhymes::Get_wszCyclePage() {
  return L"page " + std::to_wstring(m_ziPage + 1) + L"/ " + std::to_wstring(Get_nPages());
}

// Results are appended, and the caller's lists are not cleared; either pointer may be null. With
// both given, entries at the same index belong to the same word.
bool QvRhymes::RhymeString(const std::wstring& wszWord, std::vector<std::wstring>* pvwszTexts,
                           std::vector<unsigned>* pvnSyllables) {
  if (!Get_bRhymeWordDatabaseReady()) return false;
  std::vector<QvRhymeWord*> vpFound;
  Database().FindRhymes(vpFound, LookupForm(wszWord).c_str());
  for (const QvRhymeWord* p : vpFound) {
    std::wstring wsz = QvUtf8::Decode(p->m_szText);
    for (wchar_t& c : wsz) c = (c == L'_' || c == L'-') ? L' ' : static_cast<wchar_t>(std::towlower(c));
    if (pvwszTexts) pvwszTexts->push_back(wsz);
    if (pvnSyllables) pvnSyllables->push_back(p->m_nSyllables);
  }
  return true;
}

bool QvRhymes::RhymeString(const std::wstring& wszWord) {
  if (!Get_bRhymeWordDatabaseReady()) return false;
  const std::string szWord = LookupForm(wszWord);
  std::vector<QvRhymeWord*> vpFound;
  Database().FindRhymes(vpFound, szWord.c_str());
  // Cleared only after the database proved ready, so a search that cannot run leaves the old list
  // in place. An unknown word leaves the list empty.
  m_vRhymes.clear();
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  for (const QvRhymeWord* p : vpFound) {
    QvRhymeStruct r;
    std::wstring wsz = QvUtf8::Decode(p->m_szText);
    r.m_fWidth = spDraw ? spDraw->Get_fStringWidth(wsz, 11.0f) : 0.0f;
    for (wchar_t& c : wsz) c = (c == L'_' || c == L'-') ? L' ' : static_cast<wchar_t>(std::towlower(c));
    r.m_wszText = wsz;
    m_vRhymes.push_back(r);
  }
  // The page is kept while the new list still reaches it; otherwise the view returns to the first.
  if (m_ziPage >= Get_nPages()) m_ziPage = 0;
  // Borrowed from the database, which owns the entry; null when the word is unknown.
  m_pRhymeWord = Database().Lookup(szWord.c_str());
  return true;
}

bool QvRhymes::RhymeParentTextLine() {
  const boost::shared_ptr<QvTextLine> spLine = Get_spParentTextLine();
  if (!spLine || !Get_bRhymeWordDatabaseReady()) return false;
  const std::vector<std::wstring> vwsz = Pieces(spLine->Get_wszCleanupText());
  const std::wstring wszLast = vwsz.empty() ? std::wstring() : vwsz.back();
  RhymeString(wszLast);
  m_pRhymeWord = wszLast.empty() ? nullptr : Database().Lookup(LookupForm(wszLast).c_str());
  return true;
}

bool QvRhymes::UpdateParent_nSyllables() {
  const boost::shared_ptr<QvTextLine> spLine = Get_spParentTextLine();
  if (m_eRhyme == QV_RHYME_UNASSIGNED) {
    // An instrumental line has no syllables, and this is settled before the database is needed.
    if (spLine) spLine->Set_nSyllables(0);
    return true;
  }
  if (!spLine || !Get_bRhymeWordDatabaseReady()) return false;
  const std::vector<std::wstring> vwsz = Pieces(spLine->Get_wszCleanupText());
  unsigned nSum = 0;
  for (const std::wstring& wsz : vwsz)
    if (const QvRhymeWord* p = Database().Lookup(LookupForm(wsz).c_str())) nSum += p->m_nSyllables;
  const unsigned nPieces = static_cast<unsigned>(vwsz.size());
  // Unknown words add nothing to the sum, so the word count serves as a lower bound. Three words
  // of which one is known with 2 syllables give 3; two known words of 3 and 1 give 4.
  spLine->Set_nSyllables(nPieces > nSum ? nPieces : nSum);
  return true;
}

std::wstring QvRhymes::Get_wszRhymeWord() const {
  return m_pRhymeWord ? QvUtf8::Decode(m_pRhymeWord->m_szText) : std::wstring();
}

bool QvRhymes::Get_bSameRhyme(const QvRhymes& other) const {
  if (!m_pRhymeWord || !other.m_pRhymeWord) return false;
  return QvRhymeWord::Get_bSameRhymeTail(*m_pRhymeWord, *other.m_pRhymeWord);
}

void QvRhymes::Get_cSchemeColor(double* prgb) const {
  // Set_ziScheme accepts any integer, and the remainder of a negative one is negative in C++. The
  // added 12 brings it back into the table: -1 becomes 11, and 14 becomes 2.
  QvColorRgba::SetColor(s_aeSchemeColors[((m_ziScheme % 12) + 12) % 12], prgb);
}

bool QvRhymes::Get_bParentSelected() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && (spVoxLine->m_bSelected || spVoxLine->Get_bParentSelected());
}

bool QvRhymes::Get_bParentRepeated() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && (spVoxLine->Get_bRepeat(m_eSectionTrack) || spVoxLine->Get_bParentRepeated());
}

QvBBox* QvRhymes::Get_pbbox(qvItemBBox eKind) {
  // As an unsigned number a negative kind becomes very large, so one test refuses both ends of the
  // range.
  const unsigned zi = static_cast<unsigned>(eKind);
  if (zi >= QV_ITEMBBOX_COUNT) return nullptr;
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return &(*m_upBoxes)[zi];
}

void QvRhymes::Draw_Screen_HitBBox() {
  // Boxes that were never asked for are not created just to be drawn.
  if (m_upBoxes) (*m_upBoxes)[0].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}
