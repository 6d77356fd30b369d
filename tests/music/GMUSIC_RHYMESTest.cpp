// Rhyme data and syllable counts of lyric lines: scheme indices and colours, the pages of the
// rhymes list, counting a line from the shipped word list, a typed count that Auto-Count keeps, and
// the rhyme scheme of a small verse.
#include "music/GMUSIC_RHYMES.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>

#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "music/GMUSIC_RHYMEWORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

constexpr qvStepSign kPlus = static_cast<qvStepSign>(0);
constexpr qvStepSign kMinus = static_cast<qvStepSign>(1);
constexpr qvStepSign kStart = static_cast<qvStepSign>(2);

boost::shared_ptr<QvTextLine> NewLine(const wchar_t* wsz) {
  const boost::shared_ptr<QvTextLine> sp = boost::make_shared<QvTextLine>(wsz);
  sp->UpdateTextLinePtr();
  return sp;
}

TEST(QvRhymesTest, SchemeIndicesCountFromOneAndWrapAtTwelve) {
  std::vector<int> v;
  for (int zi = 0; zi < 13; ++zi) v.push_back(QvRhymes().Get_ziScheme());
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
  QvRhymes r;
  double rgb[3];
  double red[3];
  double green[3];
  QvColorRgba::SetColor(QV_COLORINDEX_RED, red);
  QvColorRgba::SetColor(QV_COLORINDEX_GREEN, green);
  r.Set_ziScheme(12);
  r.Get_cSchemeColor(rgb);
  EXPECT_EQ(std::vector<double>(rgb, rgb + 3), std::vector<double>(red, red + 3));
  r.Set_ziScheme(13);
  r.Get_cSchemeColor(rgb);
  EXPECT_EQ(std::vector<double>(rgb, rgb + 3), std::vector<double>(green, green + 3));
}

TEST(QvRhymesTest, TheFirstLyricLineTakesIndexTwo) {
  // A new line's rhyme data takes an index when made and the next when the line resets it.
  EXPECT_EQ(NewLine(L"x")->Get_spRhymes()->Get_ziScheme(), 2);
  EXPECT_EQ(NewLine(L"y")->Get_spRhymes()->Get_ziScheme(), 4);
  EXPECT_EQ(QvRhymes().Get_ziScheme(), 5);
  // A copy keeps its source's index and takes none.
  const boost::shared_ptr<QvTextLine> spLine = NewLine(L"z");
  EXPECT_EQ(spLine->Get_spRhymes()->Get_ziScheme(), 7);
  EXPECT_EQ(boost::dynamic_pointer_cast<QvTextLine>(spLine->Get_spNewCopy())->Get_spRhymes()->Get_ziScheme(), 7);
  EXPECT_EQ(QvRhymes().Get_ziScheme(), 8);
}

TEST(QvRhymesTest, DegreeKindAndName) {
  QvRhymes r;
  EXPECT_EQ(r.Get_eRhyme(), QV_RHYME_NONE);
  r.Set_eRhyme(QV_RHYME_EXACT);
  r.Set_eDegree(static_cast<qvDegree>(5));
  EXPECT_EQ(r.Get_eRhyme(), QV_RHYME_NONE);
  r.Set_eDegree(static_cast<qvDegree>(0));
  EXPECT_EQ(r.Get_eRhyme(), QV_RHYME_UNASSIGNED);
  EXPECT_EQ(static_cast<int>(r.Get_eDegree()), 0);
  EXPECT_EQ(r.Get_wszName(), L"...");
}

TEST(QvRhymesTest, PagesHoldTenRhymes) {
  ASSERT_TRUE(QvRhymes::LoadRhymeWordDatabase());
  QvRhymes r;
  // "at" finds no rhymes of its own: one page.
  ASSERT_TRUE(r.RhymeString(L"at"));
  EXPECT_EQ(r.Get_vRhymes().size(), 0u);
  EXPECT_EQ(r.Get_nPages(), 1);
  ASSERT_TRUE(r.RhymeString(L"cat"));
  const int nRhymes = static_cast<int>(r.Get_vRhymes().size());
  ASSERT_GT(nRhymes, 20);
  EXPECT_EQ(r.Get_nPages(), nRhymes / 10 + 1);
  EXPECT_EQ(r.Get_wszRhymeWord(), L"cat");
  const int nPages = r.Get_nPages();
  r.CycleVoicing(kMinus);
  EXPECT_EQ(r.Get_ziPage(), nPages - 1);
  r.CycleVoicing(kPlus);
  EXPECT_EQ(r.Get_ziPage(), 0);
  r.CycleVoicing(kStart);
  EXPECT_EQ(r.Get_ziPage(), nPages - 1);
  r.CycleVoicing(kPlus);
  r.CycleVoicing(kPlus);
  EXPECT_EQ(r.Get_wszCyclePage(), L"page 2/ " + std::to_wstring(nPages));
  for (const QvRhymeStruct& s : r.Get_vRhymes()) {
    EXPECT_EQ(s.m_wszText.find_first_of(L"_-ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::wstring::npos) << s.m_wszText.c_str();
    EXPECT_EQ(s.m_iTag, -1);
  }
}

TEST(QvRhymesTest, AMissingDictionarySaysSoOnceAndSearchesFail) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  spOS->Set_wszResourceFolder(QvUtf8::Decode(QvTestScratchPath("no-resources").string()));
  std::vector<std::wstring> vwsz;
  {
    QvTestLog log;
    EXPECT_FALSE(QvRhymes::LoadRhymeWordDatabase());
    vwsz = log.Lines();
  }
  spOS->Set_wszResourceFolder(L"");
  ASSERT_EQ(vwsz.size(), 1u);
  EXPECT_NE(vwsz[0].find(L"Error: Couldn't load dict.txt"), std::wstring::npos);
  const boost::shared_ptr<QvTextLine> spLine = NewLine(L"the cat");
  spLine->Set_nSyllables(4);
  EXPECT_FALSE(spLine->Get_spRhymes()->RhymeParentTextLine());
  EXPECT_FALSE(spLine->Update_nSyllables());
  EXPECT_EQ(spLine->Get_spSyllables()->Get_nSyllables(), 4u);
}

// Start-up hands the word list to a worker thread; the first search waits for it, whether the
// load succeeded or not, and a failed load is logged once, not at every search.
TEST(QvRhymesTest, ALoadInTheBackgroundServesTheFirstSearchOrSaysOnceItFailed) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  for (const bool bMissing : {false, true}) {
    SCOPED_TRACE(bMissing ? "no word list" : "the shipped word list");
    // As a new process: nothing loaded, nothing tried.
    QvRhymes::Get_pRhymeWordDatabase()->CleanUp();
    QvRhymes::m_bRhymeWordDatabaseLoaded = false;
    QvRhymes::s_bRhymeWordDatabaseTried = false;
    if (bMissing) spOS->Set_wszResourceFolder(QvUtf8::Decode(QvTestScratchPath("no-resources").string()));
    QvRhymes::LoadRhymeWordDatabase_InBackground();
    // The folder is read when the load starts: putting it back does not make the load succeed.
    spOS->Set_wszResourceFolder(L"");
    QvTestLog log;
    const boost::shared_ptr<QvTextLine> spLine = NewLine(L"the cat");
    EXPECT_EQ(spLine->Get_spRhymes()->RhymeParentTextLine(), !bMissing);
    EXPECT_EQ(spLine->Get_spRhymes()->RhymeParentTextLine(), !bMissing);
    if (!bMissing) {
      const std::vector<QvRhymeStruct>& vRhymes = spLine->Get_spRhymes()->Get_vRhymes();
      EXPECT_TRUE(std::any_of(vRhymes.begin(), vRhymes.end(), [](const QvRhymeStruct& r) { return r.m_wszText == L"hat"; }));
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Lines()[0].find(L"Error: Couldn't load dict.txt"), std::wstring::npos);
      EXPECT_FALSE(QvRhymes::Get_bRhymeWordDatabaseLoaded());
    }
  }
}

TEST(QvSyllablesTest, ALineCountsTheLargerOfPiecesAndKnownSyllables) {
  ASSERT_TRUE(QvRhymes::LoadRhymeWordDatabase());
  const struct {
    const wchar_t* wszText;
    const wchar_t* wszCleaned;
    unsigned nSyllables;
  } aCases[] = {
      {L"Hello, world!", L"Hello  world!", 3},  // hello 2, world 1: the mark does not hide the word
      {L"Is it beautiful?", L"Is it beautiful?", 5},
      {L"  (information) ", L"information", 4},
      {L"xqzt vvrk qqpw zzkx jjqv", L"xqzt vvrk qqpw zzkx jjqv", 5},  // unknown words count one each
      {L"", L"", 0},
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvTextLine> spLine = NewLine(c.wszText);
    EXPECT_EQ(spLine->Get_wszCleanupText(), c.wszCleaned) << c.wszText;
    EXPECT_TRUE(spLine->Update_nSyllables());
    EXPECT_EQ(spLine->Get_spSyllables()->Get_nSyllables(), c.nSyllables) << c.wszText;
  }
  const boost::shared_ptr<QvTextLine> spLast = NewLine(L"Hello, world!");
  ASSERT_TRUE(spLast->Get_spRhymes()->RhymeParentTextLine());
  EXPECT_EQ(spLast->Get_spRhymes()->Get_wszRhymeWord(), L"world");
}

TEST(QvSyllablesTest, InstrumentalLinesReportNoneAndATypedCountStaysWhileAutoCountIsOff) {
  ASSERT_TRUE(QvRhymes::LoadRhymeWordDatabase());
  const boost::shared_ptr<QvTextLine> spLine = NewLine(L"the cat");
  const boost::shared_ptr<QvSyllables> spSyll = spLine->Get_spSyllables();
  EXPECT_EQ(spSyll->Get_nSyllables(), 0u);
  EXPECT_EQ(spSyll->Get_wszName(), L"--");
  spSyll->Update_nSyllables();
  EXPECT_EQ(spSyll->Get_nSyllables(), 2u);
  EXPECT_EQ(spSyll->Get_wszName(), L"2");
  // A typed count: with Auto-Count off the recount after an edit keeps it; with it on it is redone.
  spSyll->Set_bAutoCount(false);
  spSyll->Set_nSyllables(7);
  spLine->Set_wszText(L"the cat sat");
  spSyll->Update_nSyllables();
  EXPECT_EQ(spSyll->Get_nSyllables(), 7u);
  spSyll->Set_bAutoCount(true);
  spLine->Set_wszText(L"the cat sat down");
  spSyll->Update_nSyllables();
  EXPECT_EQ(spSyll->Get_nSyllables(), 4u);
  // Twice recounts once: a typed count after the first survives the second.
  spSyll->Set_nSyllables(9);
  spSyll->Update_nSyllables();
  EXPECT_EQ(spSyll->Get_nSyllables(), 9u);
  spLine->Set_wszText(L"...");
  EXPECT_EQ(spSyll->Get_nSyllables(), 0u);
  spLine->Set_wszText(L"the cat");
  spLine->Get_spRhymes()->Set_eRhyme(QV_RHYME_UNASSIGNED);
  EXPECT_EQ(spSyll->Get_nSyllables(), 0u);
  EXPECT_EQ(spSyll->Get_wszName(), L"--");
}

TEST(QvSectionRhymeTest, AVerseRhymingABABGetsTwoSchemes) {
  ASSERT_TRUE(QvRhymes::LoadRhymeWordDatabase());
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  const wchar_t* const awszLines[] = {L"I saw a little cat,", L"It climbed into a tree;",
                                      L"It wore a yellow hat", L"And waved its paw at me!", L"..."};
  std::vector<boost::shared_ptr<QvTextLine>> vspLines;
  for (const wchar_t* wsz : awszLines) {
    const boost::shared_ptr<QvVoxLine> spVox = boost::make_shared<QvVoxLine>();
    vspLines.push_back(boost::make_shared<QvTextLine>(wsz));
    spVox->Add(QV_SECTIONTRACK_LYRICS, vspLines.back());
    spSection->Add_spVoxLine(spVox);
  }
  const int ziInstrumental = vspLines[4]->Get_spRhymes()->Get_ziScheme();
  spSection->Update_RhymeSchemes();
  std::vector<int> v;
  for (int zi = 0; zi < 4; ++zi) v.push_back(vspLines[zi]->Get_spRhymes()->Get_ziScheme());
  EXPECT_EQ(v, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(vspLines[4]->Get_spRhymes()->Get_ziScheme(), ziInstrumental);
  EXPECT_EQ(vspLines[0]->Get_spSyllables()->Get_nSyllables(), 6u);
  EXPECT_EQ(vspLines[3]->Get_spRhymes()->Get_wszRhymeWord(), L"me");
  // Rhyme both ways: see/cat and cat/hot are not rhymes in either order.
  vspLines[0]->Set_wszText(L"what do you see");
  vspLines[1]->Set_wszText(L"a small cat");
  vspLines[2]->Set_wszText(L"something hot");
  vspLines[3]->Set_wszText(L"a tree");
  spSection->Update_RhymeSchemes();
  v.clear();
  for (int zi = 0; zi < 4; ++zi) v.push_back(vspLines[zi]->Get_spRhymes()->Get_ziScheme());
  EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace

namespace {

TEST(QvVoxLineBeatsTest, ARowIsFourBeatsWhateverItsItemsSpan) {
  QvVoxLine vox;
  vox.AddDefault(L"", {static_cast<qvNote>(60)}, 8, false);
  double fBeat = 8.0;
  vox.Update_fBeatBox(&fBeat);
  EXPECT_EQ(fBeat, 12.0);
  EXPECT_EQ(vox.Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
  EXPECT_EQ(vox.Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
  vox.Update_fBeatBox(nullptr);
}

}  // namespace
