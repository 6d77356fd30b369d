// The word-pair counter: the counts of small lines against a fixture dictionary, and the listing
// of a text against a Python count over the same lines and the shipped dictionary.
#include "music/GMUSIC_RHYMEWORDFREQ.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "basics/QvUtf8.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_RHYMEWORD.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

struct QvWordPairFixture : ::testing::Test {
  QvRhymeWordDatabase db;
  void SetUp() override {
    const std::filesystem::path path = QvTestScratchPath("pairs_dict.txt");
    std::ofstream(path) << "cat N k'&t\ndog N d'Yg\nthe N D@\n";
    ASSERT_TRUE(db.Load(path.string()));
    std::filesystem::remove(path);
  }
  // The counter after reading the text as a file.
  void Analyze(QvRhymeWordFreqAnalyzer& a, const std::string& szText) {
    const std::filesystem::path path = QvTestScratchPath("pairs_text.txt");
    std::ofstream(path, std::ios::binary) << szText;
    ASSERT_TRUE(a.AnalyzeFile(QvUtf8::Decode(path.string())));
    std::filesystem::remove(path);
  }
  unsigned Count(const QvRhymeWordFreqAnalyzer& a, const char* szFirst, const char* szSecond) {
    return a.Lookup(db.Lookup(szFirst), db.Lookup(szSecond));
  }
};

std::string Printed(const QvRhymeWordFreqAnalyzer& a) {
  std::ostringstream out;
  a.Print(out);
  return out.str();
}

TEST_F(QvWordPairFixture, LinesCountTheirDictionaryPairs) {
  // Smoothed counts: 0 for a first word never seen, 1 for a new second word, the count plus 1.
  struct {
    std::string szText;
    unsigned nTheCat, nCatThe, nCatDog;
  } aCases[] = {
      {"the cat the cat\n", 3, 2, 1},
      {"the xyzzy cat\n", 0, 0, 0},
      {"the\ncat\n", 0, 0, 0},
      {"The CAT, the... cat!\n", 3, 2, 1},
      {"the\tcat dog\n", 0, 0, 0},  // "thecat" is no word
      {std::string(1020, 'x') + " cat dog", 0, 1, 2},  // a word across the 1023rd character stays whole
  };
  for (const auto& c : aCases) {
    QvRhymeWordFreqAnalyzer a(&db);
    Analyze(a, c.szText);
    EXPECT_EQ(Count(a, "the", "cat"), c.nTheCat) << c.szText;
    EXPECT_EQ(Count(a, "cat", "the"), c.nCatThe) << c.szText;
    EXPECT_EQ(Count(a, "cat", "dog"), c.nCatDog) << c.szText;
  }
}

TEST_F(QvWordPairFixture, PrintListsPairsByTextAndAMissingFileSaysSo) {
  QvRhymeWordFreqAnalyzer a(&db);
  // Inserted in an order unlike the words' texts or their records' addresses.
  a.Insert(db.Lookup("the"), db.Lookup("dog"));
  a.Insert(db.Lookup("dog"), db.Lookup("the"));
  a.Insert(db.Lookup("the"), db.Lookup("cat"));
  a.Insert(db.Lookup("the"), db.Lookup("cat"));
  char szExpected[512];
  std::snprintf(szExpected, sizeof szExpected, " %10d %32s %32s\n %10d %32s %32s\n %10d %32s %32s\n", 1, "dog",
                "the", 2, "the", "cat", 1, "the", "dog");
  EXPECT_EQ(Printed(a), szExpected);

  QvTestLog log;
  const std::string szMissing = QvTestScratchPath("no_such_text.txt").string();
  EXPECT_FALSE(a.AnalyzeFile(QvUtf8::Decode(szMissing)));
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"Couldn't open " + QvUtf8::Decode(szMissing)});
}

TEST(QvWordPairTest, ATextCountsAsPythonCountsItOverTheShippedDictionary) {
  ASSERT_TRUE(QvRhymes::LoadRhymeWordDatabase());
  QvRhymeWordFreqAnalyzer a;  // the program's database
  ASSERT_TRUE(a.AnalyzeFile(L"tests/music/data/word_pairs.txt"));
  int nStatus = -1;
  const std::string szPython = QvRunProgram({"/usr/bin/python3", "tests/music/data/word_pairs.py", "resources/dict.txt",
                                             "tests/music/data/word_pairs.txt"},
                                            &nStatus, false);
  ASSERT_EQ(nStatus, 0);
  EXPECT_GT(szPython.size(), 200u);
  EXPECT_EQ(Printed(a), szPython);
}

}  // namespace
