// The project state report: its header, one block per loaded slide, the track and observer lines
// and what is left out for slides that are missing or have nothing to report.
#include "GGENERIC_DocRootFixture.h"


#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"

using QvProjectReportTest = QvDocRootTest;

namespace {
// What a slide with default layers and instrument writes between its camera and its colour.
std::wstring LayersAndInstrument() {
  // The model name is asked for, not spelled out, so the expected text follows the model list. The
  // blanks and tabs are part of the report's format and are compared exactly.
  return L"Layers \t= Fr:On, In:On, Bk:On\nInstr \t\t= Keyboard - " +
         QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_KEYBOARD, 0, false) + L"\n";
}

// A new slide's instrument colour is white.
const std::wstring kColorLine = L"Color \t= 1.00, 1.00, 1.00\n";
}  // namespace

TEST_F(QvProjectReportTest, AProjectWithoutSlidesGivesItsFileNameAlone) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Scales");
  // An audio entry alone opens no block, because blocks are written for slides.
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  EXPECT_EQ(spProject->Get_wszProjectState(), L"Project: Scales.lesson\n\n");
  // Until a path is set, the header is built from the project's name. Afterwards the file name in
  // the path wins, although the project is still called "Scales".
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
  // One audio entry is used by the slide's track, by a track outside the slide and by the slide
  // itself. The observer lines below list the two tracks.
  spTrack->Set_spImageMediaEntry(spAudio, false);
  // This track must stay alive until the report is made. It has no parent, so it shows up as an
  // observer with "Par=Nil" and gets no "+Tk" line.
  const boost::shared_ptr<QvTrack> spLoose = boost::make_shared<QvTrack>();  // in no slide
  spLoose->Set_spImageMediaEntry(spAudio, false);
  // The slide's own audio in slot 0 goes with the "@Obv" lines; the next test sets none and
  // expects no such lines.
  spSlide->Set_spSlideMediaEntry(0, spAudio);

  // The comparison is exact and so fixes the order as well: header, title, camera, layers,
  // instrument, colour, tracks, observers and an empty line that closes the block.
  const std::wstring wszExpected = L"Project: Lesson.lesson\n\nSlide 1 - Song.xli\n"
                                   L"Camera\t= Undefined\n" + LayersAndInstrument() + kColorLine +
                                   L"+Tk[0]=Take.wav, Par=" +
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
  // Numbering runs after all entries are in. The unloaded entry takes no number, so the slide of
  // the third entry is reported as "Slide 2".
  spProject->Update_SlideNumbering();

  const std::wstring wszState = spProject->Get_wszProjectState();
  const std::wstring wszBlockOne =
      L"Slide 1 - One.xli\nCamera\t= Undefined\n" + LayersAndInstrument() + kColorLine + L"\n";
  const std::wstring wszBlockThree =
      L"Slide 2 - Three.xli\nCamera\t= Undefined\n" + LayersAndInstrument() + kColorLine + L"\n";
  // Joining the two blocks directly shows that nothing is written between them for the unloaded
  // entry.
  EXPECT_EQ(wszState, L"Project: Lesson.lesson\n\n" + wszBlockOne + wszBlockThree);
  EXPECT_EQ(wszState.find(L"@Obv"), std::wstring::npos);
  EXPECT_EQ(wszState.find(L"+Tk"), std::wstring::npos);
}

TEST_F(QvProjectReportTest, CanvasCellsAreListedByKindBeforeTheTracks) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  // Two cells of different kinds make the index and the kind visible in the report. The second
  // arguments, 0 and 4, appear nowhere in the expected lines.
  spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spCanvas->Add_spSlideCell(QV_SLIDECELL_TABLE, 4);
  spSlide->Add_spTrack(boost::make_shared<QvTrack>());

  const std::wstring wszState = spProject->Get_wszProjectState();
  const std::wstring wszCells = L"#Ce[0] \t= " + QvGenericUtils::Get_wszSlideCell(QV_SLIDECELL_TEXT, false) +
                                L"\n#Ce[1] \t= " + QvGenericUtils::Get_wszSlideCell(QV_SLIDECELL_TABLE, false) + L"\n";
  // The order is checked by position: the cell lines must begin exactly where the colour line
  // ends, and the first track line exactly where the cell lines end. Any text in between would
  // break one of the two sums.
  const std::size_t ziCells = wszState.find(wszCells);
  ASSERT_NE(ziCells, std::wstring::npos) << std::string(wszState.begin(), wszState.end());
  EXPECT_EQ(wszState.find(kColorLine) + kColorLine.size(), ziCells) << "after the colour";
  EXPECT_EQ(wszState.find(L"+Tk[0]"), ziCells + wszCells.size()) << "before the tracks";
}

namespace {
// A geometry entry in the slide's geometry slot; the scene gets a camera when asked to.
boost::shared_ptr<QvGeometry> AddScene(const boost::shared_ptr<QvProject>& spProject,
                                       const boost::shared_ptr<QvSlide>& spSlide, bool bCamera) {
  const boost::shared_ptr<QvGeometry> spGeometry =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, spGeometry, L"Scene", false);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  // The scene goes into slot 1 of the slide; slot 0 is the one the audio test uses.
  spSlide->Set_spSlideMediaEntry(1, spEntry);
  // Called for its side effect: asking a scene for its camera creates one if there is none. The
  // test of a scene without a camera depends on this call being left out.
  if (bCamera) spGeometry->Get_spCamera();
  return spGeometry;
}

// Cuts the first camera line out of the report, newline included, or returns empty text if there
// is none. With the line starting at 2 and its newline at 12, the length is 12 + 1 - 2 = 11.
std::wstring CameraLine(const std::wstring& wszState) {
  const std::size_t zStart = wszState.find(L"Camera\t= ");
  if (zStart == std::wstring::npos) return {};
  return wszState.substr(zStart, wszState.find(L'\n', zStart) + 1 - zStart);
}
}  // namespace

TEST_F(QvProjectReportTest, EachBlockOpensWithTheSlidesDetailedName) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  AddSlideEntry(spProject, L"Intro");
  const boost::shared_ptr<QvMediaEntry> spSkipped = AddSlideEntry(spProject, L"Hidden");
  AddSlideEntry(spProject, L"Verse \u00e9t\u00e9");
  // The flag has to be set before the numbering runs. The skipped slide is then shown with "X" and
  // uses up no number, so the third slide becomes 2, not 3.
  spSkipped->m_bSkipSlide = true;
  spProject->Update_SlideNumbering();
  const std::wstring wszState = spProject->Get_wszProjectState();
  // Each text begins with two newlines, so the check also covers the empty line before a block,
  // after the header as well as after another block. The accented title must come through
  // unchanged.
  for (const wchar_t* wszTitle : {L"\n\nSlide 1 - Intro.xli\nCamera", L"\n\nSlide X - Hidden.xli\nCamera",
                                  L"\n\nSlide 2 - Verse \u00e9t\u00e9.xli\nCamera"})
    EXPECT_NE(wszState.find(wszTitle), std::wstring::npos) << std::string(wszState.begin(), wszState.end());
}

TEST_F(QvProjectReportTest, TheCameraLineNamesFocusIdentityPlaceAndMatch) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvCamera> spCamera = AddScene(spProject, spSlide, true)->Get_spCamera();
  // The camera supplies this part itself, so the test does not depend on the short id it was
  // given.
  const std::wstring wszIdentity = spCamera->Get_wszName_wszItemType_wszShortID(false, false, true);
  // The only camera of the scene is counted from one, as 1/1. Before any channels exist, it is
  // reported as matching.
  EXPECT_EQ(CameraLine(spProject->Get_wszProjectState()),
            L"Camera\t= Custom, " + wszIdentity + L", zi=1/1, match=Y\n");
  // A pose moved away from the one recorded at time 0 no longer matches.
  spCamera->GeoChannels_Create(true, nullptr);
  // Target and up vector are passed back as they were, so the new position alone turns the match
  // to N.
  spCamera->Set_vPose(QvVector4f(0.0, 0.0, 50.0), spCamera->Get_vTarget(), spCamera->Get_vUp());
  EXPECT_EQ(CameraLine(spProject->Get_wszProjectState()),
            L"Camera\t= Custom, " + wszIdentity + L", zi=1/1, match=N\n");
}

TEST_F(QvProjectReportTest, ReportingAScenelessOrCameralessSlideGivesItNoCamera) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  EXPECT_EQ(CameraLine(spProject->Get_wszProjectState()), L"Camera\t= Undefined\n");
  // The scene now exists but has no camera, and the line must stay the same. The check at the end
  // looks at the camera root directly, since asking for the camera would create one.
  const boost::shared_ptr<QvGeometry> spGeometry = AddScene(spProject, spSlide, false);
  EXPECT_EQ(CameraLine(spProject->Get_wszProjectState()), L"Camera\t= Undefined\n");
  // The report only reads: the scene is left without a camera.
  EXPECT_TRUE(spGeometry->Get_bEmptyItems(QV_GEOROOT_CAMERA));
}

TEST_F(QvProjectReportTest, LayersAndInstrumentFollowTheSlide) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  // The three flags are front, instrument and back in this order, so {true, false, true} is
  // reported as "Fr:On, In:Off, Bk:On".
  spSlide->m_abFrameLayers = {{true, false, true}};
  spSlide->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  spSlide->Set_ziInstrModel(2);
  const std::wstring wszState = spProject->Get_wszProjectState();
  // The text searched for ends before the colour's numbers, so the test does not depend on the
  // colour of a guitar slide.
  EXPECT_NE(wszState.find(L"Camera\t= Undefined\nLayers \t= Fr:On, In:Off, Bk:On\nInstr \t\t= Guitar - T-Style Electric\n"
                          L"Color \t= "),
            std::wstring::npos)
      << wszState;
  // A model past the instrument's list is named "Undefined".
  spSlide->Set_ziInstrModel(999);
  // Only the model part falls back to "Undefined"; the instrument is still named.
  EXPECT_NE(spProject->Get_wszProjectState().find(L"Instr \t\t= Guitar - Undefined\n"), std::wstring::npos);
}
