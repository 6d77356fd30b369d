// The song structure's host in the document root: a key or mode chosen for one section reaches the
// target section, the chord icons learn the work box from the library's host, and a chord's sound
// text reads and edits the slide's program of the chord's section track.
#include "GGENERIC_DocRootFixture.h"

#include "generic/base/GGENERIC_SONG_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

#include <cwctype>

namespace {

struct QvSongHostTest : QvDocRootTest {
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvSongHost::Install();
  }
};

// The inspector's key entry (page 0, entry 3) of a section set to a value.
void ChooseKey(const boost::shared_ptr<QvSection>& spSection, int iKey) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spSection->UpdateInspectorSheet(spSheet, true);
  const boost::shared_ptr<QvInspectorEntry> spEntry =
      boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, 3));
  spEntry->m_i = iKey;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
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
  spOther->Set_eMode(QV_MODE_LYDIAN, false);
  spOther->Set_eKey(QV_TONIC_B_SHARP, false);
  ASSERT_EQ(QvLibrary::Get_spTargetSection(), spTarget);
  QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spOther);
  EXPECT_EQ(spTarget->Get_eKey(), QV_TONIC_C);
}

std::wstring LowerSound(int iSound) {
  std::wstring wsz = QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(iSound));
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
  return wsz;
}

TEST_F(QvSongHostTest, AChordsSoundIsTheSlidesProgramForItsTrack) {
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  spSection->Add(boost::make_shared<QvChange>());
  ASSERT_TRUE(spSlide->Add(spSection, false));
  const boost::shared_ptr<QvItem> spGuitar = spSection->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_GUITAR);
  ASSERT_TRUE(spGuitar);
  ASSERT_EQ(spGuitar->m_eSectionTrack, QV_SECTIONTRACK_GTR_CHORDS);
  const qvTextElement kSectionLine = QV_TEXTELEMENT_CHORD;

  // The default guitar program is General MIDI 24.
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSectionLine, 1, QV_CHORDNOTATION_NAMES), L" (" + LowerSound(24));
  spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Set_iProgram(29);
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSectionLine, 1, QV_CHORDNOTATION_NAMES), L" (" + LowerSound(29));

  spSlide->Set_bModified(false);
  const std::wstring wszBass = L"(" + QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(33));
  EXPECT_TRUE(spGuitar->Set_wszTextCell(kSectionLine, 1, QV_CHORDNOTATION_NAMES, wszBass.c_str()));
  EXPECT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Get_iProgram(), 33);
  EXPECT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Get_iProgram(), 0) << "only the chord's own track";
  EXPECT_TRUE(spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Get_bModified());
  EXPECT_TRUE(spSlide->Get_bModified());

  // Without a program for the track the chord falls back to the first sound and edits nothing.
  spSlide->Set_spProgram(QV_SECTIONTRACK_GTR_CHORDS, {});
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSectionLine, 1, QV_CHORDNOTATION_NAMES), L" (" + LowerSound(0));
  EXPECT_TRUE(spGuitar->Set_wszTextCell(kSectionLine, 1, QV_CHORDNOTATION_NAMES, wszBass.c_str()));
  EXPECT_FALSE(spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS));
}

// A stand-in for the floating boxes with the 3D Frame as the work box.
struct QvTimelineLess : QvLibraryHost {
  int Get_eFloatingBoxWork() override { return 3; }
};

TEST_F(QvSongHostTest, TheWorkBoxIsTheLibrarysHosts) {
  EXPECT_EQ(QvChordCellsHost::Get_spHost()->Get_eFloatingBoxWork(), 2);
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(boost::make_shared<QvTimelineLess>());
  EXPECT_EQ(QvChordCellsHost::Get_spHost()->Get_eFloatingBoxWork(), 3);
}

}  // namespace
