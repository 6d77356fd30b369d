// The rhyme word database: the dictionary reader, the words' comparisons and the string map.
//
// Sections:
// ---- Phonemes and parts of speech ----
// ---- Words ----
// ---- String map ----
// ---- Database ----
#include "music/GMUSIC_RHYMEWORD.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

// ---- Phonemes and parts of speech ----

const QvRhymePhone PhoneSet[52] = {
    {0, "ae", true},  {1, "ey", true},   {2, "ao", true},  {3, "ay", true},  {4, "ah", true},   {5, "ire", true},
    {6, "b", false},  {7, "ch", false},  {8, "d", false},  {9, "e", true},   {10, "ee", true},  {11, "f", false},
    {12, "g", false}, {13, "h", false},  {14, "wh", false}, {15, "i", true}, {16, "eye", true}, {17, "g", false},
    {18, "k", false}, {19, "l", false},  {20, "m", false}, {21, "ng", false}, {22, "n", false}, {23, "oy", true},
    {24, "aa", true}, {25, "ow", true},  {26, "ah", true}, {27, "oh", true}, {28, "oo", true},  {29, "ooh", true},
    {30, "p", false}, {31, "er", false}, {32, "sh", false}, {33, "s", false}, {34, "dth", false}, {35, "th", false},
    {36, "t", false}, {37, "uh", true},  {38, "u", true},  {39, "v", false}, {40, "w", false},  {41, "y", false},
    {42, "zh", false}, {43, "z", false}, {44, "a", true},  {45, "n", false}, {46, "r", false},  {47, "chh", false},
    {48, "eu", true}, {49, "u", true},   {50, "WA", true}, {-1, nullptr, false}};

namespace {

// Leaves out the closing row of PhoneSet, whose name is null and must not be made into a string.
constexpr unsigned kPhoneCount = 51;
// The low 14 bits of a pronunciation element are the index into PhoneSet; the bits above them hold
// a vowel's stress and are zero for a consonant.
constexpr std::uint16_t kIndexMask = 0x3FFF;

struct qvPartOfSpeech {
  char m_cCode;
  std::uint32_t m_uBit;
  const char* m_szName;
};
// Each code has its own bit, so a filter can ask for several parts of speech in one mask. Case
// matters: 'V' and 'v', 'P' and 'p', 'I' and 'i' are different entries.
const qvPartOfSpeech s_aPartsOfSpeech[] = {
    {'N', 1, "Noun"},           {'p', 2, "Plural"},
    {'h', 4, "NounPhrase"},     {'V', 8, "Verb-Participle"},
    {'t', 16, "Verb-Trasitive"}, {'i', 32, "Verb-Intransitive"},
    {'A', 64, "Adjective"},     {'v', 128, "Adverb"},
    {'C', 256, "Conjuction"},   {'P', 512, "Preposition"},
    {'!', 1024, "Interjection"}, {'r', 2048, "Pronoun"},
    {'D', 4096, "DefiniteArticle"}, {'I', 8192, "IndefiniteArticle"},
    {'o', 16384, "Nominative"}};

// Vowels are stored with a stress of at least 1, which lifts them above the index mask, while
// consonants stay below it. The end marker is ruled out separately because it is no phoneme.
bool IsVowelElement(std::uint16_t u) { return u != QV_RHYME_PRON_END && u > kIndexMask; }

}  // namespace

std::uint32_t MobyToPartOfSpeech(char c) {
  for (const qvPartOfSpeech& pos : s_aPartsOfSpeech)
    if (pos.m_cCode == c) return pos.m_uBit;
  // Not a single bit, so it cannot be mistaken for an entry of the table. As a mask it would
  // overlap every part of speech, so the caller has to test for it before storing it.
  return 0xFFFF;
}

// Looks for exactly one bit; a value combining several gives "unknown".
const char* PartOfSpeechName(std::uint32_t ePartOfSpeech) {
  for (const qvPartOfSpeech& pos : s_aPartsOfSpeech)
    if (pos.m_uBit == ePartOfSpeech) return pos.m_szName;
  return "unknown";
}

namespace {

// The dictionary's pronunciation codes: the two-letter ones are tried before the one-letter ones, so
// "AU" is one phoneme and "A" another; a letter found only as the first of a pair stands alone nowhere.
struct qvMobyPhoneCode {
  char m_cFirst;
  char m_cSecond;  // '\0' for a one-letter code
  int m_ziPhone;
};
// The first fitting row wins, so a pair has to stand before its first letter's own row: "aI" must
// give 16 and not 0 followed by 15. Some codes share an index, as '&' and 'a' or 'V' and 'v', and
// therefore count as the same sound when endings are compared.
const qvMobyPhoneCode s_aMobyPhoneCodes[] = {
    {'A', 'U', 25}, {'O', 'i', 23}, {'W', 'A', 50}, {'d', 'Z', 17}, {'a', 'I', 16}, {'e', 'I', 3},
    {'h', 'w', 14}, {'o', 'U', 27}, {'t', 'S', 7},
    {'&', 0, 0},    {'@', 0, 1},    {'-', 0, 5},    {'A', 0, 2},    {'D', 0, 35},   {'T', 0, 34},
    {'E', 0, 9},    {'I', 0, 15},   {'N', 0, 21},   {'O', 0, 26},   {'R', 0, 46},   {'S', 0, 32},
    {'U', 0, 29},   {'Y', 0, 49},   {'V', 0, 39},   {'Z', 0, 42},   {'b', 0, 6},    {'d', 0, 8},
    {'a', 0, 0},    {'f', 0, 11},   {'g', 0, 12},   {'h', 0, 13},   {'i', 0, 10},   {'j', 0, 41},
    {'k', 0, 18},   {'l', 0, 19},   {'m', 0, 20},   {'n', 0, 22},   {'p', 0, 30},   {'r', 0, 31},
    {'s', 0, 33},   {'t', 0, 36},   {'u', 0, 28},   {'v', 0, 39},   {'w', 0, 40},   {'x', 0, 47},
    {'y', 0, 48},   {'z', 0, 43}};

// What one step of a pronunciation reads: a phoneme (or none, for a separator or a stress mark) and
// how many characters it took.
struct qvMobyPhoneStep {
  int m_ziPhone = -1;
  unsigned m_nUsed = 1;
};

// Reads the code at p; false for a character the dictionary does not use. A stress mark sets uStress
// for the next vowel.
bool ReadMobyPhoneStep(const char* p, qvMobyPhoneStep* pStep, std::uint16_t* puStress) {
  const char c = p[0];
  // The caller stops at the terminator, so p[0] is a real character and p[1] is at worst the
  // terminator. p[2] is read below only once p[1] is known to be '@'.
  const char d = p[1];
  if (c == '(' || c == '[') {  // "(@)" and "[@]" are an optional schwa, read as one
    if (d != '@' || (p[2] != ')' && p[2] != ']')) return false;
    pStep->m_ziPhone = 1;
    pStep->m_nUsed = 3;
    return true;
  }
  // The step's defaults stand: no phoneme, one character used.
  if (c == '/' || c == '_') return true;
  if (c == '\'' || c == ',') {
    *puStress = c == '\'' ? 2 : 3;
    return true;
  }
  for (const qvMobyPhoneCode& code : s_aMobyPhoneCodes) {
    if (code.m_cFirst != c || (code.m_cSecond && code.m_cSecond != d)) continue;
    pStep->m_ziPhone = code.m_ziPhone;
    pStep->m_nUsed = code.m_cSecond ? 2 : 1;
    return true;
  }
  return false;
}

}  // namespace

// Translates a dictionary pronunciation into elements closed by the end marker. "h@'loU" gives 13,
// then 1 with stress 1, then 19, then 27 with stress 2: four phonemes and two syllables. On false
// the array may be partly filled and the syllable count is not set, so the caller must discard
// both.
bool GenerateSyllables(const char* szPron, std::uint16_t* pPron, std::uint8_t* pnSyllables) {
  unsigned n = 0;
  unsigned nSyllables = 0;
  std::uint16_t uStress = 1;
  const char* p = szPron;
  while (*p) {
    qvMobyPhoneStep step;
    if (!ReadMobyPhoneStep(p, &step, &uStress)) return false;
    p += step.m_nUsed;
    // A stress mark stays pending across the consonants that follow it until a vowel takes it.
    if (step.m_ziPhone < 0) continue;
    // The word's array holds 31 phonemes and the end marker; a longer pronunciation is not taken.
    if (n + 1 >= MAX_PHENOMES_IN_WORD) return false;
    std::uint16_t u = static_cast<std::uint16_t>(step.m_ziPhone);
    if (PhoneSet[step.m_ziPhone].m_bVowel) {
      u = static_cast<std::uint16_t>(u | (uStress << QV_RHYME_STRESS_SHIFT));
      // A mark counts for one vowel; the following ones fall back to 1, the value of an unmarked
      // vowel.
      uStress = 1;
      ++nSyllables;
    }
    pPron[n++] = u;
  }
  // A text of nothing but separators and stress marks is refused. Consonants alone are accepted
  // and count zero syllables.
  if (n == 0) return false;
  pPron[n] = QV_RHYME_PRON_END;
  *pnSyllables = static_cast<std::uint8_t>(nSyllables);
  return true;
}

unsigned CountPhenomes(const QvRhymeWord& w) {
  // Zero means not counted yet; then the elements are walked up to the end marker, and never past
  // the array.
  if (w.m_nPhonemes) return w.m_nPhonemes;
  unsigned n = 0;
  while (n < MAX_PHENOMES_IN_WORD && w.m_aPron[n] != QV_RHYME_PRON_END) ++n;
  return n;
}

// Works byte by byte and keeps ASCII letters, blanks and apostrophes, so digits and all bytes of a
// non-ASCII character go as well. "don't!" becomes "don't" and the result is 1, the number of
// bytes removed.
unsigned RemovePunctuation(std::string& sz) {
  const std::size_t nBefore = sz.size();
  sz.erase(std::remove_if(sz.begin(), sz.end(),
                          [](char c) {
                            return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '\'');
                          }),
           sz.end());
  return static_cast<unsigned>(nBefore - sz.size());
}

// ---- Words ----

bool QvRhymeWord::MatchesStress(const std::string& szStress) const {
  // Each character of the pattern stands for one vowel, counted from the front of the word;
  // consonants use none up.
  std::size_t ziChar = 0;
  for (unsigned zi = 0; zi < MAX_PHENOMES_IN_WORD && m_aPron[zi] != QV_RHYME_PRON_END; ++zi) {
    if (!IsVowelElement(m_aPron[zi])) continue;
    // A pattern shorter than the word leaves the remaining vowels free, so an empty one accepts
    // any word.
    if (ziChar >= szStress.size()) return true;
    const unsigned uStress = m_aPron[zi] >> QV_RHYME_STRESS_SHIFT;
    // Only '0' demands something, namely a vowel without a stress mark; any other character
    // accepts every stress. With "10" the first vowel is free and the second must be unmarked.
    if (szStress[ziChar] == '0' && (uStress == 2 || uStress == 3)) return false;
    ++ziChar;
  }
  return true;
}

// One shared bit is enough for the part of speech, and both syllable limits are inclusive.
bool QvRhymeWord::match(const QvRhymeWordFilter& filter) const {
  if ((filter.m_uPartOfSpeechMask & m_ePartOfSpeech) == 0) return false;
  if (static_cast<unsigned>(m_nSyllables) < static_cast<unsigned>(filter.m_nMinSyllables)) return false;
  if (static_cast<unsigned>(m_nSyllables) > static_cast<unsigned>(filter.m_nMaxSyllables)) return false;
  return MatchesStress(filter.m_szStress);
}

// The comparison starts at the end markers themselves, which match. For "k&t" and "b&t" the
// marker, t and the vowel agree, giving 3 for two equal phonemes; FindRhymes therefore compares
// with > and not >=. It relies on the end marker standing right after the last phoneme, where
// GenerateSyllables puts it.
unsigned QvRhymeWord::GetCommonSuffixLength(const QvRhymeWord& a, const QvRhymeWord& b) {
  const unsigned na = CountPhenomes(a);
  const unsigned nb = CountPhenomes(b);
  unsigned k = 0;
  while (k != na && k != nb && a.m_aPron[na - k] == b.m_aPron[nb - k]) ++k;
  return k;
}

// Gives the number of phonemes from the last vowel to the end: "k&t" has its vowel at index 1 of
// 3, which gives 2. A word without a vowel counts in full.
unsigned QvRhymeWord::MinSuffixContainingSyllable(const QvRhymeWord& w) {
  const unsigned n = CountPhenomes(w);
  // The decrement sits in the test so that the unsigned index can reach 0 without wrapping round.
  for (unsigned zi = n; zi-- > 0;)
    if (IsVowelElement(w.m_aPron[zi])) return n - zi;
  return n;
}

// Leaves the end marker out, unlike GetCommonSuffixLength, so "k&t" and "b&t" give 2. Elements are
// compared whole, so the same vowel with a different stress ends the run.
unsigned QvRhymeWord::CountEqualTail(const QvRhymeWord& a, const QvRhymeWord& b) {
  const unsigned na = CountPhenomes(a);
  const unsigned nb = CountPhenomes(b);
  unsigned e = 0;
  while (e < na && e < nb && a.m_aPron[na - 1 - e] == b.m_aPron[nb - 1 - e]) ++e;
  return e;
}

bool QvRhymeWord::Get_bSameRhymeTail(const QvRhymeWord& a, const QvRhymeWord& b) {
  const unsigned e = CountEqualTail(a, b);
  // Both words have to be covered. The lone consonant "S" against "f&S" shares 1 phoneme, enough
  // for the first, which needs 1, but not for the second, which needs 2.
  return e >= MinSuffixContainingSyllable(a) && e >= MinSuffixContainingSyllable(b);
}

std::string QvRhymeWord::PronounsToText(std::uint16_t uElement) {
  const unsigned ziPhone = uElement & kIndexMask;
  if (ziPhone >= kPhoneCount) return "unknown";
  const unsigned uStress = uElement >> QV_RHYME_STRESS_SHIFT;
  std::string sz = PhoneSet[ziPhone].m_szName;
  // Zero stress marks a consonant, which is shown by its bare name.
  if (uStress == 0) return sz;
  if (uStress == 2)
    for (char& c : sz) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A vowel shows its stress digit in front and is in capitals for stress 2, so
  // PrintPronounciation turns "'k&t" into "-k-2AE-t".
  return std::string(1, static_cast<char>('0' + uStress)) + sz;
}

std::string QvRhymeWord::PrintPronounciation() const {
  std::string sz;
  for (unsigned zi = 0; zi < MAX_PHENOMES_IN_WORD && m_aPron[zi] != QV_RHYME_PRON_END; ++zi)
    sz += "-" + PronounsToText(m_aPron[zi]);
  return sz;
}

std::string QvRhymeWord::print() const {
  return m_szText + " " + std::to_string(m_nSyllables) + " " + PartOfSpeechName(m_ePartOfSpeech) + " " +
         PrintPronounciation() + "\n";
}

// ---- String map ----

QvRhymeStringMapBase::QvRhymeStringMapBase() { construct(499); }

// The size asked for is rounded up to a prime, which spreads the hash remainders better; 100000
// becomes 100003.
QvRhymeStringMapBase::QvRhymeStringMapBase(int nBuckets) { construct(nextPrimeNumber(nBuckets)); }

QvRhymeStringMapBase::~QvRhymeStringMapBase() { destruct(); }

std::uint32_t QvRhymeStringMapBase::hash(const char* szKey) {
  std::uint32_t h = 5381;
  // Overflow wraps, as unsigned arithmetic does. Bytes are read as unsigned so that non-ASCII keys
  // hash alike whether char is signed or not; "a" gives 5381 * 33 + 97 = 177670.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szKey); *p; ++p) h = h * 33u + *p;
  return h;
}

int QvRhymeStringMapBase::nextPrimeNumber(int n) {
  int c = n < 2 ? 2 : n;
  for (int d = 2; d < c;) {
    if (c % d == 0) {
      ++c;
      // Restarting at 3 loses nothing: a raised candidate is at least 5, and an even one of 6 or
      // more is still caught by its half. From 8 the search passes 9 (by 3) and 10 (by 5) and
      // returns 11.
      d = 3;
    } else {
      ++d;
    }
  }
  return c;
}

void QvRhymeStringMapBase::construct(int n) {
  // At least one bucket, since add, lookup and remove divide by this number.
  m_nBuckets = n < 1 ? 1 : n;
  // The trailing parentheses set every bucket to null, which the chain walks rely on.
  m_ppBuckets = new qvNode*[static_cast<std::size_t>(m_nBuckets)]();
  m_ziCurBucket = 0;
  m_pCurNode = nullptr;
  m_bResume = false;
  m_bEmpty = true;
}

// Frees the nodes but not the data they point to; the database's words belong to its own list.
void QvRhymeStringMapBase::destruct() {
  if (!m_ppBuckets) return;
  for (int zi = 0; zi < m_nBuckets; ++zi) {
    for (qvNode* p = m_ppBuckets[zi]; p;) {
      qvNode* pNext = p->m_pNext;
      delete p;
      p = pNext;
    }
  }
  delete[] m_ppBuckets;
  m_ppBuckets = nullptr;
}

void QvRhymeStringMapBase::clear() {
  const int n = m_nBuckets;
  destruct();
  construct(n);
}

bool QvRhymeStringMapBase::add(const char* szKey, void* pData) {
  if (!m_bAllowDuplicates && lookup(szKey)) return false;
  qvNode*& pHead = m_ppBuckets[hash(szKey) % static_cast<std::uint32_t>(m_nBuckets)];
  // The new node goes to the head of its chain, so where duplicates are allowed lookup finds the
  // latest one.
  pHead = new qvNode{szKey, pData, pHead};
  m_bEmpty = false;
  return true;
}

void* QvRhymeStringMapBase::lookup(const char* szKey) const {
  for (qvNode* p = m_ppBuckets[hash(szKey) % static_cast<std::uint32_t>(m_nBuckets)]; p; p = p->m_pNext)
    if (p->m_szKey == szKey) return p->m_pData;
  return nullptr;
}

void QvRhymeStringMapBase::remove(const char* szKey) {
  const int ziBucket = static_cast<int>(hash(szKey) % static_cast<std::uint32_t>(m_nBuckets));
  // Walks the links rather than the nodes, so the head of a chain is unlinked in the same way as
  // any other node. The first node with the key is removed and the walk ends.
  for (qvNode** pp = &m_ppBuckets[ziBucket]; *pp; pp = &(*pp)->m_pNext) {
    if ((*pp)->m_szKey != szKey) continue;
    qvNode* pGone = *pp;
    *pp = pGone->m_pNext;
    // Removing the node an iteration stands on must not strand it: the successor is noted before
    // the delete, and next() continues from there.
    if (pGone == m_pCurNode) {
      m_pCurNode = nullptr;
      m_pResumeNode = pGone->m_pNext;
      m_bResume = true;
    }
    delete pGone;
    return;
  }
}

// Stops at the first filled bucket from the given one on. At the end the current node is null,
// which makes further next() calls return null too.
void* QvRhymeStringMapBase::AdvanceFrom(int ziBucket) {
  for (m_ziCurBucket = ziBucket; m_ziCurBucket < m_nBuckets; ++m_ziCurBucket) {
    if (m_ppBuckets[m_ziCurBucket]) {
      m_pCurNode = m_ppBuckets[m_ziCurBucket];
      return m_pCurNode->m_pData;
    }
  }
  m_pCurNode = nullptr;
  return nullptr;
}

void* QvRhymeStringMapBase::first() {
  m_bResume = false;
  return AdvanceFrom(0);
}

void* QvRhymeStringMapBase::next() {
  if (m_bResume) {
    m_bResume = false;
    if (m_pResumeNode) {
      m_pCurNode = m_pResumeNode;
      return m_pCurNode->m_pData;
    }
    // The removed node was the last of its chain, so the walk goes on with the following bucket.
    return AdvanceFrom(m_ziCurBucket + 1);
  }
  if (!m_pCurNode) return nullptr;
  if (m_pCurNode->m_pNext) {
    m_pCurNode = m_pCurNode->m_pNext;
    return m_pCurNode->m_pData;
  }
  return AdvanceFrom(m_ziCurBucket + 1);
}

// ---- Database ----

QvRhymeWordDatabase::QvRhymeWordDatabase() : m_map(100000) {}

QvRhymeWordDatabase::~QvRhymeWordDatabase() { CleanUp(); }

void QvRhymeWordDatabase::CleanUp() {
  // The map goes first because its nodes point to the words deleted next. Pointers handed out by
  // Lookup, FindRhymes and the synonym lists end here as well.
  m_map.clear();
  for (QvRhymeWord* p : m_vpWords) delete p;
  m_vpWords.clear();
  m_nMaxPhonemes = 0;
}

// Takes a line of three fields: word, part of speech, pronunciation. "cat N k&t" becomes a noun
// with 3 phonemes and 1 syllable. The line is cut up in place by strtok, so the buffer must be
// writable; further fields are ignored.
void QvRhymeWordDatabase::AddLine(char* szLine) {
  const char* apField[3] = {nullptr, nullptr, nullptr};
  unsigned nFields = 0;
  for (char* p = std::strtok(szLine, " \r\n"); p && nFields < 3; p = std::strtok(nullptr, " \r\n"))
    apField[nFields++] = p;
  if (nFields < 3) return;
  // The first character of the second field decides the part of speech; any that follow are not
  // read.
  const std::uint32_t uPart = MobyToPartOfSpeech(apField[1][0]);
  if (uPart == 0xFFFF) return;
  QvRhymeWord word;
  // Parsed into a local word, so a refused line has allocated nothing.
  if (!GenerateSyllables(apField[2], word.m_aPron, &word.m_nSyllables)) return;
  QvRhymeWord* pWord = new QvRhymeWord(word);
  // The field points into the caller's line buffer, which the next read overwrites, so the word
  // keeps its own copy.
  pWord->m_szText = apField[0];
  pWord->m_ePartOfSpeech = uPart;
  pWord->m_nPhonemes = static_cast<std::uint8_t>(CountPhenomes(*pWord));
  m_nMaxPhonemes = std::max(m_nMaxPhonemes, CountPhenomes(*pWord));
  // The result is not needed: a word the map refuses as a duplicate is still owned by the list and
  // still offered as a rhyme.
  m_map.add(pWord->m_szText.c_str(), pWord);
  m_vpWords.push_back(pWord);
}

void QvRhymeWordDatabase::Load_FromStream(std::FILE* pFile) {
  // Each read takes at most 99 characters: a longer line is read as several.
  char szLine[100];
  while (std::fgets(szLine, sizeof szLine, pFile)) AddLine(szLine);
}

// The list is read whole through the file it was tested as, up to the resources' bound, before a
// word is taken: a pipe or a device named "dict.txt" (a link to /dev/zero) ends the read at once,
// and neither the start nor the exit, which waits for a load in the background, waits for it.
bool QvRhymeWordDatabase::Load(const std::string& szPath) {
  QvReadableFile file(szPath);
  std::string szBytes;
  std::wstring wszWhy;
  if (!file.Read_All(&szBytes, QvOSDependent::kMaxResourceBytes, &wszWhy)) {
    // A file that does not exist is not reported here but by the caller; this message is for one
    // that is there and cannot be read.
    if (file.Get_bOpen() || std::filesystem::exists(szPath))
      QvSystemLog::Error(L"The rhyme word list " + QvUtf8::Decode(szPath) + L" cannot be read: " + wszWhy);
    return false;
  }
  // An empty file gives no stream and still counts as loaded. The stream reads straight from
  // szBytes, which must therefore live until fclose.
  std::FILE* pFile = szBytes.empty() ? nullptr : fmemopen(szBytes.data(), szBytes.size(), "r");
  if (pFile) {
    Load_FromStream(pFile);
    std::fclose(pFile);
  }
  return true;
}

// Needs the dictionary loaded beforehand, because words Lookup does not know are skipped, and with
// an unknown first word the whole line read. Synonyms are attached to the line's first word and
// not the other way round.
bool QvRhymeWordDatabase::LoadThesaurus(const std::string& szPath) {
  std::FILE* pFile = std::fopen(szPath.c_str(), "r");
  if (!pFile) {
    QvSystemLog::Error(L"Cannot load thesaurus: " + QvUtf8::Decode(szPath));
    return false;
  }
  std::vector<char> vcLine(13312);
  while (std::fgets(vcLine.data(), static_cast<int>(vcLine.size()), pFile)) {
    // Blanks are no separators here, so an entry of several words is looked up as a whole.
    char* p = std::strtok(vcLine.data(), ",\n");
    if (!p) continue;
    QvRhymeWord* pHead = Lookup(p);
    if (!pHead) continue;
    while ((p = std::strtok(nullptr, ",\n")))
      if (QvRhymeWord* pSyn = Lookup(p)) AddSynonym(pHead, pSyn);
  }
  std::fclose(pFile);
  QvSystemLog::Info(L"Loaded thesaurus.");
  return true;
}

// The exact spelling is tried first, so a capitalised entry wins over its small-letter twin.
// "Love" falls back to "love", but "paris" does not find an entry stored as "Paris".
QvRhymeWord* QvRhymeWordDatabase::Lookup(const char* szText) const {
  if (void* p = m_map.lookup(szText)) return static_cast<QvRhymeWord*>(p);
  std::string szLower(szText);
  for (char& c : szLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return static_cast<QvRhymeWord*>(m_map.lookup(szLower.c_str()));
}

// False means only that the word is unknown; a known word without rhymes gives true and adds
// nothing. Results are appended and then the whole list is sorted, including what the caller had
// in it.
bool QvRhymeWordDatabase::FindRhymes(std::vector<QvRhymeWord*>& vpOut, const char* szText,
                                     const QvRhymeWordFilter* pFilter,
                                     const std::vector<QvRhymeWord*>* pvpCandidates) const {
  const QvRhymeWord* pWord = Lookup(szText);
  if (!pWord) return false;
  // The word asked for sets the bar: a candidate has to agree with it from its last vowel to the
  // end, stress included.
  const unsigned m = QvRhymeWord::MinSuffixContainingSyllable(*pWord);
  const std::vector<QvRhymeWord*>& vpCandidates = pvpCandidates ? *pvpCandidates : m_vpWords;
  for (QvRhymeWord* pCandidate : vpCandidates) {
    if (pCandidate == pWord) continue;
    if (pFilter && !pCandidate->match(*pFilter)) continue;
    if (QvRhymeWord::GetCommonSuffixLength(*pWord, *pCandidate) > m) vpOut.push_back(pCandidate);
  }
  // Longest shared ending first; each ending is measured once, against this search's own word, so
  // two searches never share a reference word.
  std::vector<std::pair<unsigned, QvRhymeWord*>> vSorted;
  vSorted.reserve(vpOut.size());
  for (QvRhymeWord* p : vpOut) vSorted.emplace_back(QvRhymeWord::GetCommonSuffixLength(*p, *pWord), p);
  // The sort does not keep the order of equal lengths, so words with equally long endings may come
  // in any order.
  std::sort(vSorted.begin(), vSorted.end(),
            [](const std::pair<unsigned, QvRhymeWord*>& a, const std::pair<unsigned, QvRhymeWord*>& b) {
              return a.first > b.first;
            });
  for (std::size_t zi = 0; zi < vSorted.size(); ++zi) vpOut[zi] = vSorted[zi].second;
  return true;
}

// Appends in the order the words were loaded.
void QvRhymeWordDatabase::Filter(std::vector<QvRhymeWord*>& vpOut, const QvRhymeWordFilter& filter) const {
  for (QvRhymeWord* p : m_vpWords)
    if (p->match(filter)) vpOut.push_back(p);
}

// Returns how many were appended; 0 stands both for an unknown word and for one without synonyms.
unsigned QvRhymeWordDatabase::GetSynonyms(std::vector<QvRhymeWord*>& vpOut, const char* szText) const {
  const QvRhymeWord* pWord = Lookup(szText);
  if (!pWord) return 0;
  vpOut.insert(vpOut.end(), pWord->m_vpSynonyms.begin(), pWord->m_vpSynonyms.end());
  return static_cast<unsigned>(pWord->m_vpSynonyms.size());
}

void QvRhymeWordDatabase::AddSynonym(QvRhymeWord* pWord, QvRhymeWord* pSynonym) {
  pWord->m_vpSynonyms.push_back(pSynonym);
}

bool QvRhymeWordDatabase::MakeRhymeWords(std::vector<QvRhymeWord*>& vpOut, const char* szText) const {
  // A copy, because both the cleaning and strtok change the text.
  std::string sz(szText);
  RemovePunctuation(sz);
  bool bAll = true;
  for (char* p = std::strtok(&sz[0], " \t\r\n"); p; p = std::strtok(nullptr, " \t\r\n")) {
    if (QvRhymeWord* pWord = Lookup(p)) {
      vpOut.push_back(pWord);
    } else {
      QvSystemLog::Info(L"    Couldn't find word for " + QvUtf8::Decode(p));
      // The remaining words are still looked up, so on false the output holds those that were
      // found.
      bAll = false;
    }
  }
  return bAll;
}
