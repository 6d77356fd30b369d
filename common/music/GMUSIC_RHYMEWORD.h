// The rhyme word database: an English word list for lyric writing, read once from "dict.txt" in the
// resource folder. Each word carries its part of speech, its pronunciation (phonemes with stress)
// and its syllable count; the database looks words up, lists the words that rhyme with one, lists
// synonyms from an optional thesaurus and filters words by part of speech, syllables and stress.
// All text in here is narrow 8-bit text; callers convert wide strings before asking.
// Implemented in GMUSIC_RHYMEWORD.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A pronunciation holds at most 31 phonemes and its end marker.
constexpr unsigned MAX_PHENOMES_IN_WORD = 32;
constexpr std::uint16_t QV_RHYME_PRON_END = 0xFFFF;
// The top two bits of a vowel element: 1 unstressed, 2 primary stress, 3 secondary stress.
constexpr std::uint16_t QV_RHYME_STRESS_SHIFT = 14;

struct QvRhymePhone {
  int m_ziIndex;
  const char* m_szName;
  bool m_bVowel;
};
// The 51 phonemes by index, followed by an empty terminating entry. Phonemes compare by index only.
extern const QvRhymePhone PhoneSet[52];

struct QvRhymeWordFilter {
  std::uint32_t m_uPartOfSpeechMask = 0xFFFF;
  int m_nMinSyllables = 1;
  int m_nMaxSyllables = 0xFFFF;
  // Character k constrains the k-th vowel: '0' requires it unstressed, anything else accepts any.
  std::string m_szStress;
};

class QvRhymeWord {
public:
  std::string m_szText;
  std::uint32_t m_ePartOfSpeech = 0;
  std::uint8_t m_nSyllables = 0;
  std::uint16_t m_aPron[MAX_PHENOMES_IN_WORD] = {QV_RHYME_PRON_END};
  // The phoneme count, kept by the loader so that a search does not walk every pronunciation;
  // 0 means not kept (counted when asked).
  std::uint8_t m_nPhonemes = 0;
  // Other words of the same database, not owned.
  std::vector<QvRhymeWord*> m_vpSynonyms;

  bool match(const QvRhymeWordFilter& filter) const;
  bool MatchesStress(const std::string& szStress) const;
  // One more than the number of equal trailing phonemes (stress included), at most the smaller
  // phoneme count.
  static unsigned GetCommonSuffixLength(const QvRhymeWord& a, const QvRhymeWord& b);
  // The phoneme count minus the index of the last vowel (the whole count without a vowel).
  static unsigned MinSuffixContainingSyllable(const QvRhymeWord& w);
  // The number of equal trailing phonemes, stress included, without the cap above.
  static unsigned CountEqualTail(const QvRhymeWord& a, const QvRhymeWord& b);
  // True when both words end in the same phonemes from their last vowel on, stress included: the
  // rhyme of a song's lines, the same whichever word is asked first.
  static bool Get_bSameRhymeTail(const QvRhymeWord& a, const QvRhymeWord& b);

  // "text syllables PartOfSpeech -p-h-o-n" and a line feed.
  std::string print() const;
  std::string PrintPronounciation() const;
  // The text of one element: a vowel's stress digit and name (upper case when primary), a
  // consonant's name; "unknown" for an index past the table.
  static std::string PronounsToText(std::uint16_t uElement);
};

// The part-of-speech bit of a Moby code character; 0xFFFF for any other character.
std::uint32_t MobyToPartOfSpeech(char c);
// The name of a part-of-speech bit, "unknown" when it is not exactly one bit of the table.
const char* PartOfSpeechName(std::uint32_t ePartOfSpeech);
unsigned CountPhenomes(const QvRhymeWord& w);
// Removes every character that is not a letter, a blank or an apostrophe, closing the gaps in
// place; gives the number removed.
unsigned RemovePunctuation(std::string& sz);
// Reads a pronunciation into phonemes with their stress; false when the text is not accepted, yields
// no phoneme or needs more than 31 phonemes.
bool GenerateSyllables(const char* szPron, std::uint16_t* pPron, std::uint8_t* pnSyllables);

// A hash map from narrow text keys to untyped pointers, with a fixed bucket count.
class QvRhymeStringMapBase {
public:
  QvRhymeStringMapBase();
  explicit QvRhymeStringMapBase(int nBuckets);
  ~QvRhymeStringMapBase();
  QvRhymeStringMapBase(const QvRhymeStringMapBase&) = delete;
  QvRhymeStringMapBase& operator=(const QvRhymeStringMapBase&) = delete;

  bool add(const char* szKey, void* pData);
  void* lookup(const char* szKey) const;
  void remove(const char* szKey);
  void* first();
  void* next();
  bool empty() const { return m_bEmpty; }
  void clear();
  int Get_nBuckets() const { return m_nBuckets; }
  static std::uint32_t hash(const char* szKey);
  static int nextPrimeNumber(int n);

private:
  struct qvNode {
    std::string m_szKey;
    void* m_pData;
    qvNode* m_pNext;
  };
  void construct(int n);
  void destruct();
  void* AdvanceFrom(int ziBucket);

  int m_bAllowDuplicates = 0;
  int m_nBuckets = 0;
  qvNode** m_ppBuckets = nullptr;
  int m_ziCurBucket = 0;
  qvNode* m_pCurNode = nullptr;
  // After a removal of the cursor's node, the node the next call of next continues with.
  qvNode* m_pResumeNode = nullptr;
  bool m_bResume = false;
  bool m_bEmpty = true;
};

class QvRhymeWordDatabase {
public:
  QvRhymeWordDatabase();
  ~QvRhymeWordDatabase();
  QvRhymeWordDatabase(const QvRhymeWordDatabase&) = delete;
  QvRhymeWordDatabase& operator=(const QvRhymeWordDatabase&) = delete;

  // Reads a dictionary file; false only when it cannot be opened (the database stays as it was).
  bool Load(const std::string& szPath);
  // Reads dictionary lines from an open stream, at most 99 characters a read.
  void Load_FromStream(std::FILE* pFile);
  bool LoadThesaurus(const std::string& szPath);

  QvRhymeWord* Lookup(const char* szText) const;
  // Appends the rhyming words to vpOut, sorted by shared ending; false when the word is unknown.
  // The word's own line goes to the log.
  bool FindRhymes(std::vector<QvRhymeWord*>& vpOut, const char* szText, const QvRhymeWordFilter* pFilter = nullptr,
                  const std::vector<QvRhymeWord*>* pvpCandidates = nullptr) const;
  void Filter(std::vector<QvRhymeWord*>& vpOut, const QvRhymeWordFilter& filter) const;
  unsigned GetSynonyms(std::vector<QvRhymeWord*>& vpOut, const char* szText) const;
  static void AddSynonym(QvRhymeWord* pWord, QvRhymeWord* pSynonym);
  bool MakeRhymeWords(std::vector<QvRhymeWord*>& vpOut, const char* szText) const;
  void CleanUp();

  std::size_t Get_nWords() const { return m_vpWords.size(); }
  unsigned Get_nMaxPhonemes() const { return m_nMaxPhonemes; }

private:
  // One dictionary line; a line that is not accepted leaves nothing behind.
  void AddLine(char* szLine);

  QvRhymeStringMapBase m_map;
  std::vector<QvRhymeWord*> m_vpWords;
  unsigned m_nMaxPhonemes = 0;
};
