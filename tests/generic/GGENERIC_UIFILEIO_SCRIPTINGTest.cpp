// The Help menu's test project: the script chosen by the slide's template, its steps, and runs on
// a new lesson's slide whose entered notes are checked against music theory (a major triad is a
// root, its major third and its fifth; fret f of string s sounds the open string plus f semitones).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_SCRIPTING.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "support/QvTestPanels.h"

namespace {

using QvTestScript::Get_vspSteps;

std::wstring Step(const std::vector<boost::shared_ptr<QvBatchEntry>>& vspSteps, std::size_t nStep) {
  return vspSteps.at(nStep - 1)->m_wszCommand + L"(" + vspSteps.at(nStep - 1)->m_wszParams + L")";
}

TEST(QvTestScript, TheSlideTemplateChoosesTheScript) {
  const struct {
    int eTemplate;
    QvTestScript::qvTestScript eScript;
  } aCases[] = {
      {0, QvTestScript::QV_TESTSCRIPT_KEYBOARD}, {1, QvTestScript::QV_TESTSCRIPT_KEYBOARD}, {2, QvTestScript::QV_TESTSCRIPT_KEYBOARD},
      {3, QvTestScript::QV_TESTSCRIPT_GUITAR},   {4, QvTestScript::QV_TESTSCRIPT_KEYBOARD}, {5, QvTestScript::QV_TESTSCRIPT_BASS},
      {6, QvTestScript::QV_TESTSCRIPT_GUITAR},   {7, QvTestScript::QV_TESTSCRIPT_KEYBOARD}, {8, QvTestScript::QV_TESTSCRIPT_BASS},
      {-1, QvTestScript::QV_TESTSCRIPT_KEYBOARD}, {42, QvTestScript::QV_TESTSCRIPT_KEYBOARD},
  };
  for (const auto& c : aCases) EXPECT_EQ(QvTestScript::Get_eScript(c.eTemplate), c.eScript) << "template " << c.eTemplate;
}

TEST(QvTestScript, EachScriptHasItsStepsAndTheTwoClosingOnes) {
  const auto vspKeyboard = Get_vspSteps(QvTestScript::QV_TESTSCRIPT_KEYBOARD);
  const auto vspGuitar = Get_vspSteps(QvTestScript::QV_TESTSCRIPT_GUITAR);
  const auto vspBass = Get_vspSteps(QvTestScript::QV_TESTSCRIPT_BASS);
  EXPECT_EQ(vspKeyboard.size(), 27u);
  EXPECT_EQ(vspGuitar.size(), 100u);
  EXPECT_EQ(vspBass.size(), 41u);
  for (const auto* pvsp : {&vspKeyboard, &vspGuitar, &vspBass}) {
    for (std::size_t n = 1; n <= 4; ++n) EXPECT_EQ(Step(*pvsp, n), L"create(section,intro)");
    EXPECT_EQ(Step(*pvsp, pvsp->size() - 2), L"playback(gotobeginning,0.0)");
    EXPECT_EQ(Step(*pvsp, pvsp->size() - 1), L"update(fbeatbox)");
    EXPECT_EQ(Step(*pvsp, pvsp->size()), L"update(edited_movie)");
  }
  EXPECT_EQ(Step(vspKeyboard, 6), L"notation(target_staff,treble)");
  EXPECT_EQ(Step(vspKeyboard, 22), L"playback(gototime,0.5)");
  EXPECT_EQ(Step(vspKeyboard, 23), L"notation(generic_chord,e4|major|0|1/32)");
  EXPECT_EQ(Step(vspKeyboard, 24), L"unselect_all(false,false)");
  EXPECT_EQ(Step(vspGuitar, 11), L"notation(generic_note,a4|1/2.)");
  EXPECT_EQ(Step(vspGuitar, 28), L"select_notation_by_index(notes|4|5|6,exclusive)");
  EXPECT_EQ(Step(vspGuitar, 34), L"notation(target_staff,tab_6)");
  EXPECT_EQ(Step(vspGuitar, 44), L"playback(gotozibar,0|0.95)");
  EXPECT_EQ(Step(vspGuitar, 45), L"notation(generic_note, 4|9|none)");
  EXPECT_EQ(Step(vspGuitar, 94), L"select_notation_by_index(notes|20|24,exclusive)");
  EXPECT_EQ(Step(vspGuitar, 96), L"select_by_index(section|2|change|0,exclusive)");
  EXPECT_EQ(Step(vspBass, 5), L"notation(target_staff,tab_4)");
  EXPECT_EQ(Step(vspBass, 37), L"playback(gotozibar,3|0.75)");
  EXPECT_EQ(Step(vspBass, 38), L"notation(generic_note, 3|7|none)");
}

class QvTestProjectTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvTestPanels::Clear();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    Manager()->Reset();
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static unsigned Sections() { return QvLibrary::Get_spTargetSlide()->Get_nItems(QV_SLIDEROOT_SECTION); }
  static bool HasStaff(qvStaff eStaff) {
    const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
    for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
      const auto spStaff = boost::dynamic_pointer_cast<QvStaff>(spNotation->Get_spItem(QV_NOTAROOT_STAFF, zi));
      if (spStaff && spStaff->Get_eStaff() == eStaff) return true;
    }
    return false;
  }
  // The notes of the target notation's staff of a kind, as MIDI numbers.
  static std::multiset<int> Pitches(qvStaff eStaff) {
    std::multiset<int> snNotes;
    const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
    for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
      const boost::shared_ptr<QvStaff> spStaff = boost::dynamic_pointer_cast<QvStaff>(spNotation->Get_spItem(QV_NOTAROOT_STAFF, zi));
      if (!spStaff || spStaff->Get_eStaff() != eStaff) continue;
      for (unsigned ziNote = 0; ziNote < spStaff->Get_nTotalNotes(); ++ziNote) snNotes.insert(spStaff->Get_spNote(ziNote)->Get_eNote());
    }
    return snNotes;
  }
};

// A keyboard slide: four intro sections, then C major at C5 and E major at E4, each three times.
TEST_F(QvTestProjectTest, AKeyboardSlideGetsFourSectionsAndSixMajorTriads) {
  QvLibrary::Get_spTargetSlideCanvas()->m_eSlideTemplate = static_cast<qvSlideTemplate>(4);
  const unsigned nSections = Sections();
  ASSERT_TRUE(QvUIFileIO::CreateTestProject()) << Manager()->Get_wszFeedback();
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"update(edited_movie) ...OK");
  EXPECT_EQ(Sections(), nSections + 4);
  // C5 = 72: C E G; E4 = 64: E G# B.
  const std::multiset<int> snExpected = {72, 72, 72, 76, 76, 76, 79, 79, 79, 64, 64, 64, 68, 68, 68, 71, 71, 71};
  EXPECT_EQ(Pitches(QV_STAFF_TREBLE_CLEF), snExpected);
  // A second run adds four more sections and the same chords again.
  ASSERT_TRUE(QvUIFileIO::CreateTestProject()) << Manager()->Get_wszFeedback();
  EXPECT_EQ(Sections(), nSections + 8);
  EXPECT_EQ(Pitches(QV_STAFF_TREBLE_CLEF).size(), 36u);
}

// A bass slide: four-string tablature, strings 0 to 3 at frets 1, 3, 5, 7 in each of four bars.
TEST_F(QvTestProjectTest, ABassSlideGetsItsTablatureNotes) {
  ASSERT_EQ(Manager()->Execute(L"notation", L"staff,tab_4"), QV_CMDRESULT_OK);
  Manager()->Reset();
  QvLibrary::Get_spTargetSlideCanvas()->m_eSlideTemplate = static_cast<qvSlideTemplate>(8);
  ASSERT_TRUE(QvUIFileIO::CreateTestProject()) << Manager()->Get_wszFeedback();
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"update(edited_movie) ...OK");
  const std::multiset<int> snNotes = Pitches(QV_STAFF_4_STRING_BASS_TAB);
  ASSERT_EQ(snNotes.size(), 16u);
  // Each bar's four notes are four different pitches, each taken four times: one per bar.
  for (const int nNote : snNotes) EXPECT_EQ(snNotes.count(nNote), 4u) << nNote;
}

// A guitar slide: ten notes on the treble staff, then five bars of six-string tablature, strings 0
// (low E2) to 4 at frets 1, 3, 5, 7, 9: F2, C3, G3, D4 and G#4, five of each.
TEST_F(QvTestProjectTest, AGuitarSlideGetsItsNotesAndTablature) {
  if (!HasStaff(QV_STAFF_6_STRING_GUITAR_TAB)) {
    ASSERT_EQ(Manager()->Execute(L"notation", L"staff,tab_6"), QV_CMDRESULT_OK);
  }
  Manager()->Reset();
  QvLibrary::Get_spTargetSlideCanvas()->m_eSlideTemplate = static_cast<qvSlideTemplate>(6);
  ASSERT_TRUE(QvUIFileIO::CreateTestProject()) << Manager()->Get_wszFeedback();
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"update(edited_movie) ...OK");
  const std::multiset<int> snTreble = Pitches(QV_STAFF_TREBLE_CLEF);
  // a4 = 69 seven times, f4 = 65, c4 = 60, c6 = 84, and the third section's chord.
  EXPECT_EQ(snTreble.count(69), 7u);
  EXPECT_GE(snTreble.count(65), 1u);
  EXPECT_GE(snTreble.count(60), 1u);
  EXPECT_EQ(snTreble.count(84), 1u);
  EXPECT_GT(snTreble.size(), 10u) << "the section's chord was written";
  const std::multiset<int> snTab = Pitches(QV_STAFF_6_STRING_GUITAR_TAB);
  for (const int nNote : {41, 48, 55, 62, 68}) EXPECT_GE(snTab.count(nNote), 5u) << nNote;
}

// While a movie plays the factory makes no "create": the run stops at its first step.
TEST_F(QvTestProjectTest, WithAMoviePlayingTheFirstStepIsAnUnknownCommand) {
  const unsigned nSections = Sections();
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  spLink->Set_bRunning(true);
  const bool bDone = QvUIFileIO::CreateTestProject();
  spLink->Set_bRunning(false);
  EXPECT_FALSE(bDone);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"create(section,intro) ...Unknown command");
  EXPECT_EQ(Sections(), nSections);
}

TEST_F(QvTestProjectTest, WithoutASlideItRefusesAndSaysSo) {
  Library()->Clear();
  EXPECT_FALSE(QvUIFileIO::CreateTestProject());
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"Build Test Project"), std::wstring::npos);
}

}  // namespace
