// The synth command: the active channel's bounds, the tempo clamped to what a slide can play and
// sent to the setup panel while it is shown, the meter and patch refused outside their ranges,
// the count-off and preset with the dashboard's active control, the key and mode of the target
// section, and what refreshes.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// A stand-in for the floating boxes that counts the refreshes asked of them.
class QvRefreshCounter : public QvLibraryHost {
public:
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { m_viCodes.push_back(eCode); }
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override { m_viBoxes.push_back(eBox * 100 + eCode); }
  std::vector<int> m_viCodes, m_viBoxes;
};

}  // namespace

class QvCommandSynthTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spBoxes = boost::make_shared<QvRefreshCounter>();
    m_scopedLibraryHost.emplace(m_spBoxes);
    QvFloatingBoxStatics::Reset_PoppedFloatingBox();
    QvControllerSPanel::Get_spControllerSPanel()->Set_nBpm(110);
  }
  std::optional<QvScopedHost<QvLibraryHost>> m_scopedLibraryHost;
  void TearDown() override {
    QvFloatingBoxStatics::Reset_PoppedFloatingBox();
    QvSoundIO::Get_spSoundIO()->Set_ziActiveChannel(0);
    QvSynthContext::Reset();
    QvDocRootTest::TearDown();
  }
  static int Run(const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"synth", wszParams);
  }
  // A target slide at 100 BPM, not modified, with a target section.
  boost::shared_ptr<QvSlide> TargetSlide() {
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    m_spSection = boost::shared_ptr<QvSection>(new QvSection(QV_SECTION_VERSE, 1));
    EXPECT_TRUE(spSlide->Add(m_spSection, false));
    m_spSection->Set_bTarget(true);
    spSlide->Set_nBpm(100);
    spSlide->Set_bModified(false);
    m_spBoxes->m_viCodes.clear();
    return spSlide;
  }

  boost::shared_ptr<QvRefreshCounter> m_spBoxes;
  boost::shared_ptr<QvSection> m_spSection;
};

TEST_F(QvCommandSynthTest, TheActiveChannelStaysBetweenZeroAndFifteen) {
  const std::vector<std::pair<const wchar_t*, int>> vCases = {{L"channel,20", 15}, {L"channel,-3", 0}, {L"channel,9", 9}};
  for (const auto& [wszParams, nChannel] : vCases) {
    ASSERT_EQ(Run(wszParams), QV_CMDRESULT_OK);
    EXPECT_EQ(QvSoundIO::Get_spSoundIO()->m_ziActiveChannel.load(), nChannel) << nChannel;
  }
  EXPECT_EQ(m_spBoxes->m_viCodes, (std::vector<int>{1, 5, 0, 1, 5, 0, 1, 5, 0}));
}

TEST_F(QvCommandSynthTest, TheTempoIsClampedToWhatASlidePlaysAndMarksTheSlideOnlyWhenItChanges) {
  const boost::shared_ptr<QvSlide> spSlide = TargetSlide();
  EXPECT_EQ(Run(L"bpm"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"bpm,fast"), QV_CMDRESULT_WRONGPARAMS);
  struct qvCase {
    const wchar_t* wszParams;
    unsigned nBpm;
  };
  for (const qvCase& c : {qvCase{L"bpm,0", 40}, qvCase{L"bpm,-5", 40}, qvCase{L"bpm,1000", 280}, qvCase{L"bpm,96", 96}}) {
    ASSERT_EQ(Run(c.wszParams), QV_CMDRESULT_OK);
    EXPECT_EQ(spSlide->Get_nBpm(), c.nBpm);
    EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveBpm(), c.nBpm);
  }
  spSlide->Set_bModified(false);
  ASSERT_EQ(Run(L"bpm,96"), QV_CMDRESULT_OK);
  EXPECT_FALSE(spSlide->Get_bModified());

  // While the setup panel shows, only its tempo changes.
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  m_spBoxes->m_viBoxes.clear();
  ASSERT_EQ(Run(L"bpm,120"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvControllerSPanel::Get_spControllerSPanel()->Get_nBpm(), 120u);
  EXPECT_EQ(spSlide->Get_nBpm(), 96u);
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_EQ(m_spBoxes->m_viBoxes, std::vector<int>{9 * 100 + 7});
}

TEST_F(QvCommandSynthTest, ValuesOutsideWhatAVerbTakesAreRefused) {
  TargetSlide();
  for (const wchar_t* wszParams : {L"patch,128", L"patch,-1", L"meter,0", L"meter,-2", L"key,21", L"mode,7",
                                   L"preset,10", L"countoff,99", L"channel,"}) {
    m_spBoxes->m_viCodes.clear();
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);
    EXPECT_TRUE(m_spBoxes->m_viCodes.empty()) << QvUtf8::Encode(wszParams);
  }
  ASSERT_EQ(Run(L"meter,3"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveMeterNumerator(), 3u);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveMeterDenominator(), 4u);
  EXPECT_EQ(Run(L"patch,24"), QV_CMDRESULT_OK);
}

TEST_F(QvCommandSynthTest, CountOffAndPresetSetTheSlideAndTheDashboardsActiveControl) {
  // No slide: nothing, and no refresh.
  EXPECT_EQ(Run(L"countoff,2"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"preset,1"), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spBoxes->m_viCodes.empty());

  const boost::shared_ptr<QvSlide> spSlide = TargetSlide();
  ASSERT_EQ(Run(L"countoff,2"), QV_CMDRESULT_OK);
  EXPECT_EQ(spSlide->m_nCountOffBars, 2u);
  EXPECT_TRUE(spSlide->Get_bModified());
  EXPECT_EQ(QvControllerDashboard::Get_spControllerDashboard()->Get_eActiveControl(), QV_DASHBOARDCONTROL_COUNTOFF);
  ASSERT_EQ(Run(L"preset,1"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvControllerDashboard::Get_spControllerDashboard()->Get_eActiveControl(), QV_DASHBOARDCONTROL_PRESET);
}

// A preset's undo gives a bar's drums back the pattern they played and the steps they held, a
// step of their own beside the built-in pattern's (as a file may store them), not the library's
// steps of that pattern worked out again; its redo gives back what the preset set.
TEST_F(QvCommandSynthTest, APresetsUndoGivesTheDrumsBackTheirStepsAsStored) {
  const boost::shared_ptr<QvSlide> spSlide = TargetSlide();
  m_spSection->AddDefault(1, 4, 0, false);
  const boost::shared_ptr<QvDrums> spDrums =
      boost::dynamic_pointer_cast<QvDrums>(m_spSection->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_DRUMS));
  ASSERT_TRUE(spDrums && spDrums->Get_spOwnPattern());
  const int ePresetDrums = QvMusicPreset::Get_spMusicPreset(static_cast<qvMusicPreset>(3))
                               ->Get_aValues()[QV_SECTIONTRACK_DRUMS][QvMusicPreset::kPatternA];
  const qvDrumsPattern eBefore = static_cast<qvDrumsPattern>(ePresetDrums == 1 ? 2 : 1);
  spDrums->Set_eDrumsPattern(eBefore, true);
  spDrums->Get_spOwnPattern()->Set_iCell(0, 3, 2);  // a kick on step 3 the built-in pattern lacks
  const QvPattern stored(*spDrums->Get_spOwnPattern());
  const auto Steps = [&] {
    std::vector<std::uint8_t> v(QvPattern::kGridBytes);
    spDrums->Get_spOwnPattern()->Get_ziSteps(v.data());
    return v;
  };
  const std::vector<std::uint8_t> vStored = Steps();

  ASSERT_EQ(Run(L"preset,3"), QV_CMDRESULT_OK);
  ASSERT_EQ(static_cast<int>(spDrums->Get_eDrumsPattern()), ePresetDrums) << "the preset gave the drums its pattern";
  const std::vector<std::uint8_t> vSet = Steps();
  ASSERT_NE(vSet, vStored);
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(spManager->Undo());
    EXPECT_EQ(spDrums->Get_eDrumsPattern(), eBefore);
    EXPECT_EQ(Steps(), vStored);
    EXPECT_TRUE(spDrums->Get_spOwnPattern()->Get_bSameValues(stored));
    ASSERT_TRUE(spManager->Redo());
    EXPECT_EQ(static_cast<int>(spDrums->Get_eDrumsPattern()), ePresetDrums);
    EXPECT_EQ(Steps(), vSet);
  }
}

// A bar whose drums play a pattern of their own between two the preset sets: the preset, its undo
// and its redo leave that bar's drums and steps alone, and give the bars around it what they
// played and what the preset set, each in its own place.
TEST_F(QvCommandSynthTest, APresetsUndoPassesOverABarOnAPatternOfItsOwn) {
  TargetSlide();
  m_spSection->AddDefault(1, 3, 0, false);
  std::vector<boost::shared_ptr<QvDrums>> vspDrums;
  for (int zi = 0; zi < 3; ++zi)
    vspDrums.push_back(boost::dynamic_pointer_cast<QvDrums>(m_spSection->Get_spChange(zi)->Get_spItem(0, QV_CHANGEITEM_DRUMS)));
  for (const boost::shared_ptr<QvDrums>& spDrums : vspDrums) ASSERT_TRUE(spDrums && spDrums->Get_spOwnPattern());
  const auto& aValues = QvMusicPreset::Get_spMusicPreset(static_cast<qvMusicPreset>(3))->Get_aValues();
  // Bars 1 and 2 take the preset's pattern, bar 3, the last of three, its fill.
  const int aePreset[3] = {aValues[QV_SECTIONTRACK_DRUMS][QvMusicPreset::kPatternA], 0,
                           aValues[QV_SECTIONTRACK_DRUMS][QvMusicPreset::kFillPatternA]};
  const qvDrumsPattern aeBefore[3] = {static_cast<qvDrumsPattern>(aePreset[0] == 1 ? 2 : 1), QV_DRUMSPATTERN_USER,
                                      static_cast<qvDrumsPattern>(aePreset[2] == 1 ? 2 : 1)};
  vspDrums[0]->Set_eDrumsPattern(aeBefore[0], true);
  vspDrums[2]->Set_eDrumsPattern(aeBefore[2], true);
  vspDrums[1]->Set_eDrumsPattern(QV_DRUMSPATTERN_USER, false);
  vspDrums[1]->Get_spOwnPattern()->Set_iCell(0, 5, 2);
  const QvPattern own(*vspDrums[1]->Get_spOwnPattern());
  const auto Stands = [&](const char* szWhen, bool bPreset) {
    SCOPED_TRACE(szWhen);
    EXPECT_EQ(static_cast<int>(vspDrums[0]->Get_eDrumsPattern()), bPreset ? aePreset[0] : aeBefore[0]);
    EXPECT_EQ(vspDrums[1]->Get_eDrumsPattern(), QV_DRUMSPATTERN_USER);
    EXPECT_TRUE(vspDrums[1]->Get_spOwnPattern()->Get_bSameValues(own));
    EXPECT_EQ(static_cast<int>(vspDrums[2]->Get_eDrumsPattern()), bPreset ? aePreset[2] : aeBefore[2]);
  };
  ASSERT_EQ(Run(L"preset,3"), QV_CMDRESULT_OK);
  Stands("the preset", true);
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  ASSERT_TRUE(spManager->Undo());
  Stands("the undo", false);
  ASSERT_TRUE(spManager->Redo());
  Stands("the redo", true);
}

TEST_F(QvCommandSynthTest, AKeyChoiceKeepsTheModeAndAModeChoiceKeepsTheKey) {
  TargetSlide();
  m_spSection->Set_eMode(QV_MODE_MINOR, true);
  ASSERT_EQ(Run(L"key,12"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSection->Get_eKey(), 12);
  EXPECT_EQ(m_spSection->Get_eMode(), QV_MODE_MINOR);
  ASSERT_EQ(Run(L"mode,3"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSection->Get_eMode(), 3);
  EXPECT_EQ(m_spSection->Get_eKey(), 12);
  // Tonic 0 with mode 0 changes nothing, yet refreshes.
  m_spSection->Set_eMode(QV_MODE_LYDIAN, true);
  m_spBoxes->m_viCodes.clear();
  ASSERT_EQ(Run(L"key,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSection->Get_eKey(), 12);
  EXPECT_EQ(m_spBoxes->m_viCodes, (std::vector<int>{1, 5, 0}));
}

TEST_F(QvCommandSynthTest, AnUnknownVerbDoesNothingAndATooHighNoteIsTold) {
  EXPECT_EQ(Run(L"volume,3"), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spBoxes->m_viCodes.empty());
  EXPECT_EQ(Run(L"noteon,128"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::Shown(L"Wrong note value"));
}
