// The rhyme word database: the dictionary reader against a small fixture with the lines it must
// refuse, the string map's arithmetic, and rhymes and syllable counts of the shipped word list
// against the CMU Pronouncing Dictionary it was made from.
#include "music/GMUSIC_RHYMEWORD.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "music/GMUSIC_RHYMES.h"
#include "support/QvTestScratch.h"

namespace {

// A database read from the lines given, through a scratch file as the program reads dict.txt.
struct QvRhymeWordFixture : ::testing::Test {
  QvRhymeWordDatabase db;
  void LoadLines(const std::string& szLines) {
    const std::filesystem::path path = QvTestScratchPath("dict.txt");
    std::ofstream(path) << szLines;
    ASSERT_TRUE(db.Load(path.string()));
    std::filesystem::remove(path);
  }
};

// The shipped word list, loaded as the program loads it.
QvRhymeWordDatabase& ShippedWords() {
  EXPECT_TRUE(QvRhymes::LoadRhymeWordDatabase());
  return *QvRhymes::Get_pRhymeWordDatabase();
}

std::vector<std::string> Texts(const std::vector<QvRhymeWord*>& vp) {
  std::vector<std::string> v;
  for (const QvRhymeWord* p : vp) v.push_back(p->m_szText);
  return v;
}

TEST(QvRhymeStringMapTest, HashAndPrimesFollowTheirArithmetic) {
  EXPECT_EQ(QvRhymeStringMapBase::hash("a"), 5381u * 33u + 'a');
  EXPECT_EQ(QvRhymeStringMapBase::hash("a"), 177670u);
  EXPECT_EQ(QvRhymeStringMapBase::hash(""), 5381u);
  const std::pair<int, int> aCases[] = {{0, 2}, {1, 2}, {4, 5}, {8, 11}, {24, 29}, {499, 499}, {100000, 100003}};
  for (const auto& c : aCases) EXPECT_EQ(QvRhymeStringMapBase::nextPrimeNumber(c.first), c.second) << c.first;
  EXPECT_EQ(QvRhymeStringMapBase().Get_nBuckets(), 499);
}

TEST(QvRhymeStringMapTest, KeysAreUniqueAndIterationSurvivesRemovingTheCursor) {
  QvRhymeStringMapBase map(3);
  int a = 1, b = 2, c = 3;
  EXPECT_TRUE(map.empty());
  EXPECT_TRUE(map.add("a", &a));
  EXPECT_FALSE(map.add("a", &b));
  EXPECT_TRUE(map.add("b", &b));
  EXPECT_TRUE(map.add("c", &c));
  EXPECT_EQ(map.lookup("a"), &a);
  std::set<void*> seen;
  for (void* p = map.first(); p; p = map.next()) {
    seen.insert(p);
    if (p == &b) map.remove("b");
  }
  EXPECT_EQ(seen, (std::set<void*>{&a, &b, &c}));
  EXPECT_EQ(map.lookup("b"), nullptr);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.first(), nullptr);
}

TEST_F(QvRhymeWordFixture, TheReaderRefusesBadLinesAndKeepsTheGoodOnes) {
  LoadLines(
      "cat N k'&t\n"
      "hat N h'&t\n"
      "at P '&t\n"
      "lead V l'id\n"
      "lead N l'Ed\n"
      "hello N h@l'oU\n"
      "few N\n"           // two fields
      "bad Q b'&d\n"      // no such part of speech
      "wa N W&\n"         // W without A
      "ea N eA\n"         // e without I
      "par N p(&)\n"      // a bracket without @
      "cons N kst\n"      // no vowel is still a word
      "none N /_\n"       // no phoneme at all
      "hA N hA\n");
  for (const char* sz : {"few", "bad", "wa", "ea", "par", "none"}) EXPECT_EQ(db.Lookup(sz), nullptr) << sz;
  ASSERT_NE(db.Lookup("cons"), nullptr);
  EXPECT_EQ(db.Lookup("cons")->m_nSyllables, 0);
  const QvRhymeWord* pHA = db.Lookup("hA");
  ASSERT_NE(pHA, nullptr);
  EXPECT_EQ(pHA->m_aPron[0], 13);
  EXPECT_EQ(pHA->m_aPron[1], 2 | (1 << QV_RHYME_STRESS_SHIFT));
  EXPECT_EQ(pHA->m_aPron[2], QV_RHYME_PRON_END);
  // Homographs: the first is looked up, both take part in searches.
  ASSERT_NE(db.Lookup("lead"), nullptr);
  EXPECT_EQ(db.Lookup("lead")->m_ePartOfSpeech, MobyToPartOfSpeech('V'));
  EXPECT_EQ(db.Get_nWords(), 8u);
  // Case: Hello finds hello, but a lower-case word never finds an upper-case entry.
  EXPECT_EQ(db.Lookup("Hello"), db.Lookup("hello"));
  EXPECT_EQ(db.Lookup("hA"), pHA);
  EXPECT_EQ(db.Lookup("ha"), nullptr);
  EXPECT_EQ(db.Lookup("cat")->print(), "cat 1 Noun -k-2AE-t\n");
}

TEST_F(QvRhymeWordFixture, LongLinesSplitAndLongPronunciationsAreRefused) {
  // 120 characters: a 99-character line and a 21-character one, each read on its own.
  const std::string szFirst = "aaaa N b'&" + std::string(89, 't');
  const std::string szSecond = "second N s'Ek@nd" + std::string(5, ' ');
  ASSERT_EQ(szFirst.size() + szSecond.size(), 120u);
  // 32 phonemes do not fit the word's array; 31 do.
  const std::string sz31 = "thirty N '&" + std::string(30, 't');
  const std::string sz32 = "toolong N '&" + std::string(31, 't');
  LoadLines(szFirst + szSecond + "\n" + sz31 + "\n" + sz32 + "\n");
  EXPECT_EQ(db.Lookup("aaaa"), nullptr);  // 99 characters hold more than 31 phonemes
  ASSERT_NE(db.Lookup("second"), nullptr);
  EXPECT_EQ(db.Lookup("second")->m_nSyllables, 2);
  ASSERT_NE(db.Lookup("thirty"), nullptr);
  EXPECT_EQ(CountPhenomes(*db.Lookup("thirty")), 31u);
  EXPECT_EQ(db.Lookup("toolong"), nullptr);
  EXPECT_LE(db.Get_nMaxPhonemes(), 31u);
}

TEST_F(QvRhymeWordFixture, RhymeSearchAndFilters) {
  LoadLines(
      "cat N k'&t\n"
      "hat N h'&t\n"
      "hat2 V h'&t\n"
      "flat A fl&t\n"  // the vowel unstressed: no rhyme of cat
      "at P '&t\n"
      "hot N h'At\n"
      "acrobat N '&kr@b,&t\n");
  std::vector<QvRhymeWord*> vp;
  ASSERT_TRUE(db.FindRhymes(vp, "cat"));
  const std::vector<std::string> v = Texts(vp);
  EXPECT_EQ(std::set<std::string>(v.begin(), v.end()), (std::set<std::string>{"hat", "hat2"}));
  vp.clear();
  ASSERT_TRUE(db.FindRhymes(vp, "at"));
  EXPECT_TRUE(vp.empty());  // its last vowel is its first phoneme
  EXPECT_FALSE(db.FindRhymes(vp, "dog"));
  QvRhymeWordFilter verbs;
  verbs.m_uPartOfSpeechMask = MobyToPartOfSpeech('V');
  vp.clear();
  ASSERT_TRUE(db.FindRhymes(vp, "cat", &verbs));
  EXPECT_EQ(Texts(vp), std::vector<std::string>{"hat2"});
  QvRhymeWordFilter firstUnstressed;
  firstUnstressed.m_szStress = "0";
  vp.clear();
  db.Filter(vp, firstUnstressed);
  EXPECT_EQ(Texts(vp), std::vector<std::string>{"flat"});
  QvRhymeWordFilter threeSyllables;
  threeSyllables.m_nMinSyllables = 3;
  vp.clear();
  db.Filter(vp, threeSyllables);
  EXPECT_EQ(Texts(vp), std::vector<std::string>{"acrobat"});
  vp.clear();
  EXPECT_FALSE(db.MakeRhymeWords(vp, "Cat, hat; dog!"));
  EXPECT_EQ(Texts(vp), (std::vector<std::string>{"cat", "hat"}));
}

TEST(QvRhymeWordDatabaseTest, AMissingFileLeavesTheDatabaseAsItWas) {
  QvRhymeWordDatabase db;
  EXPECT_FALSE(db.Load(QvTestScratchPath("no-such-dict.txt").string()));
  EXPECT_EQ(db.Get_nWords(), 0u);
}

// A word list whose read would not end (a link to /dev/zero read for good and grew without bound,
// a pipe waited for a writer for good) or one larger than any resource is refused at once, and
// takes no word; a list within the bound is read whole.
TEST(QvRhymeWordDatabaseTest, AListThatWouldReadForEverIsRefusedAtOnce) {
  const std::filesystem::path fsPipe = QvTestScratchPath("pipe-dict.txt");
  const std::filesystem::path fsZero = QvTestScratchPath("zero-dict.txt");
  const std::filesystem::path fsLarge = QvTestScratchPath("large-dict.txt");
  std::filesystem::remove(fsPipe);
  std::filesystem::remove(fsZero);
  ASSERT_EQ(::mkfifo(fsPipe.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", fsZero);
  std::ofstream(fsLarge) << "HELLO  HH AH0 L OW1\n";
  std::filesystem::resize_file(fsLarge, QvOSDependent::kMaxResourceBytes + 1);
  for (const std::filesystem::path& fsList : {fsPipe, fsZero, fsLarge}) {
    QvRhymeWordDatabase db;
    EXPECT_FALSE(db.Load(fsList.string())) << fsList;
    EXPECT_EQ(db.Get_nWords(), 0u) << fsList;
    std::filesystem::remove(fsList);
  }
}

// The CMU dictionary's own pronunciations, ARPAbet with stress digits on the vowels, for the words
// asked: the truth that rhymes and syllable counts are checked against.
std::map<std::string, std::vector<std::string>> CmuPronunciations(const std::set<std::string>& sWords) {
  std::map<std::string, std::vector<std::string>> m;
  std::ifstream file("/usr/share/festival/dicts/cmu/cmudict-0.4.out");
  const std::regex entry(R"re(^\("([^"]+)" \S+ \((.*)\)\)\s*$)re");
  const std::regex syllable(R"re(\(\(([^()]*)\) (\d)\))re");
  std::string szLine;
  while (std::getline(file, szLine)) {
    std::smatch sm;
    if (!std::regex_match(szLine, sm, entry) || !sWords.count(sm[1]) || m.count(sm[1])) continue;
    std::vector<std::string>& v = m[sm[1]];
    const std::string szBody = sm[2];
    for (std::sregex_iterator it(szBody.begin(), szBody.end(), syllable), end; it != end; ++it) {
      std::istringstream phones((*it)[1].str());
      for (std::string szPhone; phones >> szPhone;) {
        const bool bVowel = std::string("aeiou").find(szPhone[0]) != std::string::npos;
        v.push_back(bVowel ? szPhone + (*it)[2].str() : szPhone);
      }
    }
  }
  return m;
}

// Rhyme as poetry hears it: the same phonemes from the last vowel on, its stress included.
bool CmuRhyme(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  auto tail = [](const std::vector<std::string>& v) {
    std::size_t zi = v.size();
    while (zi > 0 && !std::isdigit(static_cast<unsigned char>(v[zi - 1].back()))) --zi;
    return std::vector<std::string>(v.begin() + static_cast<long>(zi ? zi - 1 : 0), v.end());
  };
  return tail(a) == tail(b);
}

TEST(QvRhymeWordDatabaseTest, ShippedWordsRhymeAndCountAsTheCmuDictionarySays) {
  if (!std::ifstream("/usr/share/festival/dicts/cmu/cmudict-0.4.out")) GTEST_SKIP() << "festlex-cmu is not installed";
  QvRhymeWordDatabase& db = ShippedWords();
  ASSERT_GT(db.Get_nWords(), 100000u);
  const std::pair<const char*, const char*> aPairs[] = {
      {"cat", "hat"},   {"see", "cat"},     {"cat", "hot"},       {"see", "sea"},    {"night", "light"},
      {"love", "dove"}, {"day", "away"},    {"at", "cat"},        {"fire", "higher"}, {"nation", "station"},
      {"heart", "art"}, {"moon", "tune"},   {"rain", "again"},    {"bed", "bad"},    {"singing", "bringing"},
      {"time", "mine"}, {"world", "curled"}, {"potato", "tomato"}, {"orange", "door"}, {"music", "magic"}};
  std::set<std::string> sWords;
  for (const auto& p : aPairs) sWords.insert({p.first, p.second});
  const std::pair<const char*, unsigned> aCounts[] = {{"cat", 1},         {"hello", 2},      {"beautiful", 3},
                                                      {"syllable", 3},    {"information", 4}, {"university", 5},
                                                      {"the", 1},         {"strengths", 1},  {"rhythm", 2},
                                                      {"communication", 5}};
  for (const auto& c : aCounts) sWords.insert(c.first);
  const std::map<std::string, std::vector<std::string>> mCmu = CmuPronunciations(sWords);
  for (const auto& p : aPairs) {
    const QvRhymeWord* pa = db.Lookup(p.first);
    const QvRhymeWord* pb = db.Lookup(p.second);
    ASSERT_TRUE(pa && pb) << p.first << " " << p.second;
    const bool bTruth = CmuRhyme(mCmu.at(p.first), mCmu.at(p.second));
    EXPECT_EQ(QvRhymeWord::Get_bSameRhymeTail(*pa, *pb), bTruth) << p.first << "/" << p.second;
    EXPECT_EQ(QvRhymeWord::Get_bSameRhymeTail(*pb, *pa), bTruth) << p.second << "/" << p.first;
  }
  // The textbook pairs, whatever the list says.
  EXPECT_TRUE(QvRhymeWord::Get_bSameRhymeTail(*db.Lookup("cat"), *db.Lookup("hat")));
  EXPECT_FALSE(QvRhymeWord::Get_bSameRhymeTail(*db.Lookup("see"), *db.Lookup("cat")));
  EXPECT_FALSE(QvRhymeWord::Get_bSameRhymeTail(*db.Lookup("cat"), *db.Lookup("hot")));
  for (const auto& c : aCounts) {
    const QvRhymeWord* p = db.Lookup(c.first);
    ASSERT_NE(p, nullptr) << c.first;
    unsigned nVowels = 0;
    for (const std::string& sz : mCmu.at(c.first)) nVowels += std::isdigit(static_cast<unsigned char>(sz.back())) ? 1 : 0;
    EXPECT_EQ(p->m_nSyllables, nVowels) << c.first;
    EXPECT_EQ(p->m_nSyllables, c.second) << c.first;
  }
  std::vector<QvRhymeWord*> vp;
  ASSERT_TRUE(db.FindRhymes(vp, "cat"));
  const std::vector<std::string> v = Texts(vp);
  EXPECT_NE(std::find(v.begin(), v.end(), "hat"), v.end());
  EXPECT_EQ(std::find(v.begin(), v.end(), "hot"), v.end());
  EXPECT_EQ(std::find(v.begin(), v.end(), "cat"), v.end());
}

}  // namespace
