// The song structure's host in the document root: a key or mode chosen for one section reaches the
// target section, and the chord icons learn the work box from the library's host.
#include "GGENERIC_DocRootFixture.h"

#include "generic/GGENERIC_SONG_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_SECTION.h"

namespace {

struct QvSongHostTest : QvDocRootTest {
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvSongHost::Install();
  }
  void TearDown() override {
    QvChordCellsHost::Set_spHost({});
    QvDocRootTest::TearDown();
  }
};

// The inspector's key entry (page 0, entry 3) of a section set to a value.
void ChooseKey(const boost::shared_ptr<QvSection>& spSection, int iKey) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spSection->UpdateInspectorSheet(spSheet, true);
  const boost::shared_ptr<QvInspectorEntry> spEntry =
      boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, 3));
  spEntry->m_i = iKey;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spEntry, false, false, false);
}

TEST_F(QvSongHostTest, AKeyChosenForOneSectionReachesTheTargetSection) {
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSection> spTarget(new QvSection(QV_SECTION_VERSE, 1));
  const boost::shared_ptr<QvSection> spOther(new QvSection(QV_SECTION_CHORUS, 1));
  ASSERT_TRUE(spSlide->Add(spTarget, false));
  ASSERT_TRUE(spSlide->Add(spOther, false));
  spSlide->Set_bTarget(true);
  spTarget->Set_eKey(QV_TONIC_C, false);
  spTarget->Set_eMode(QV_MODE_MAJOR, false);
  spOther->Set_eMode(QV_MODE_DORIAN, false);
  spTarget->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSection(), spTarget);

  ChooseKey(spOther, QV_TONIC_D);
  EXPECT_EQ(spOther->Get_eKey(), QV_TONIC_D);
  EXPECT_EQ(spTarget->Get_eKey(), QV_TONIC_D) << "the target section follows";
  EXPECT_EQ(spTarget->Get_eMode(), QV_MODE_DORIAN);

  // The target section's own edit leaves it as chosen.
  ChooseKey(spTarget, QV_TONIC_G);
  EXPECT_EQ(spTarget->Get_eKey(), QV_TONIC_G);
  EXPECT_EQ(spOther->Get_eKey(), QV_TONIC_D);
}

TEST_F(QvSongHostTest, KeyAndModeBothZeroAreNotPassedOn) {
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSection> spTarget(new QvSection(QV_SECTION_VERSE, 1));
  const boost::shared_ptr<QvSection> spOther(new QvSection(QV_SECTION_CHORUS, 1));
  ASSERT_TRUE(spSlide->Add(spTarget, false));
  ASSERT_TRUE(spSlide->Add(spOther, false));
  spSlide->Set_bTarget(true);
  spTarget->Set_eKey(QV_TONIC_C, false);
  spTarget->Set_bTarget(true);
  spOther->Set_eMode(static_cast<qvMode>(0), false);
  spOther->Set_eKey(static_cast<qvTonic>(0), false);
  ASSERT_EQ(QvLibrary::Get_spTargetSection(), spTarget);
  QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spOther);
  EXPECT_EQ(spTarget->Get_eKey(), QV_TONIC_C);
}

struct QvTimelineLess : QvLibraryHost {
  int Get_eFloatingBoxWork() override { return 3; }
};

TEST_F(QvSongHostTest, TheWorkBoxIsTheLibrarysHosts) {
  EXPECT_EQ(QvChordCellsHost::Get_spHost()->Get_eFloatingBoxWork(), 2);
  QvLibraryHost::Set_spLibraryHost(boost::make_shared<QvTimelineLess>());
  EXPECT_EQ(QvChordCellsHost::Get_spHost()->Get_eFloatingBoxWork(), 3);
  QvLibraryHost::Set_spLibraryHost({});
}

}  // namespace
