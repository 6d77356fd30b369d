// The project state report: its header, one block per loaded slide, the track and observer lines
// and what is left out for slides that are missing or have nothing to report.
#include "GGENERIC_DocRootFixture.h"

#include <boost/format.hpp>

#include "generic/GGENERIC_SLIDECANVAS.h"
#include "generic/GGENERIC_UTILS.h"

using QvProjectReportTest = QvDocRootTest;

namespace {
std::wstring ColorLine(const boost::shared_ptr<QvSlide>& spSlide) {
  const qvPathPart e = static_cast<qvPathPart>(0);
  return (boost::wformat(L"Color \t= %3.2f, %3.2f, %3.2f\n") % spSlide->Get_kColor_r(e) % spSlide->Get_kColor_g(e) %
          spSlide->Get_kColor_b(e))
      .str();
}
}  // namespace

TEST_F(QvProjectReportTest, AProjectWithoutSlidesGivesItsFileNameAlone) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Scales");
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  EXPECT_EQ(spProject->Get_wszProjectState(), L"Project: Scales.lesson\n\n");
  spProject->Set_wfsPath(QvBoostPath(m_fsFolder / "Other.lesson"));
  EXPECT_EQ(spProject->Get_wszProjectState(), L"Project: Other.lesson\n\n");
}

TEST_F(QvProjectReportTest, ASlideBlockListsCameraColourTracksAndAutoAudioObservers) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");

  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spAudio, false);
  const boost::shared_ptr<QvTrack> spLoose = boost::make_shared<QvTrack>();  // in no slide
  spLoose->Set_spImageMediaEntry(spAudio, false);
  spSlide->Set_spSlideMediaEntry(0, spAudio);

  const std::wstring wszExpected = L"Project: Lesson.lesson\n\n" + spSlide->Get_wszName() + L"\n" +
                                   L"Camera\t= Undefined\n" + ColorLine(spSlide) + L"+Tk[0]=Take.wav, Par=" +
                                   spSlide->Get_wszName() + L"\n" + L"@Obv[0]=Take.wav, Par=" +
                                   spSlide->Get_wszName() + L"\n" + L"@Obv[1]=Take.wav, Par=Nil\n" + L"\n";
  EXPECT_EQ(spProject->Get_wszProjectState(), wszExpected);
}

TEST_F(QvProjectReportTest, SlidesWithoutAutoAudioOrItemReportLess) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvSlide> spFirst = AddSlideEntry(spProject, L"One")->Get_spItem_SLIDE();
  // A slide entry whose slide is not loaded adds nothing, not even an empty line.
  AddEntry(spProject, QV_MEDIA_SLIDE, L"Unloaded");
  const boost::shared_ptr<QvSlide> spThird = AddSlideEntry(spProject, L"Three")->Get_spItem_SLIDE();

  const std::wstring wszState = spProject->Get_wszProjectState();
  const std::wstring wszBlockOne =
      spFirst->Get_wszName() + L"\nCamera\t= Undefined\n" + ColorLine(spFirst) + L"\n";
  const std::wstring wszBlockThree =
      spThird->Get_wszName() + L"\nCamera\t= Undefined\n" + ColorLine(spThird) + L"\n";
  EXPECT_EQ(wszState, L"Project: Lesson.lesson\n\n" + wszBlockOne + wszBlockThree);
  EXPECT_EQ(wszState.find(L"@Obv"), std::wstring::npos);
  EXPECT_EQ(wszState.find(L"+Tk"), std::wstring::npos);
}

TEST_F(QvProjectReportTest, CanvasCellsAreListedByKindBeforeTheTracks) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spCanvas->Add_spSlideCell(QV_SLIDECELL_TABLE, 4);
  spSlide->Add_spTrack(boost::make_shared<QvTrack>());

  const std::wstring wszState = spProject->Get_wszProjectState();
  const std::wstring wszCells = L"#Ce[0] \t= " + QvGenericUtils::Get_wszSlideCell(QV_SLIDECELL_TEXT, false) +
                                L"\n#Ce[1] \t= " + QvGenericUtils::Get_wszSlideCell(QV_SLIDECELL_TABLE, false) + L"\n";
  const std::size_t ziCells = wszState.find(wszCells);
  ASSERT_NE(ziCells, std::wstring::npos) << std::string(wszState.begin(), wszState.end());
  EXPECT_EQ(wszState.find(ColorLine(spSlide)) + ColorLine(spSlide).size(), ziCells) << "after the colour";
  EXPECT_EQ(wszState.find(L"+Tk[0]"), ziCells + wszCells.size()) << "before the tracks";
}
