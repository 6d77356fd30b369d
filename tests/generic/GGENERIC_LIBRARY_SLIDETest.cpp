// New and duplicated slides: the slide entry they get, the commands and selection around them,
// the media a copy owns or shares, and what a new slide takes over from the slide before it.
#include <gtest/gtest.h>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// A stand-in for the command manager over the library's own host: it records the commands and
// runs none.
class QvSlideCommands : public QvLibraryItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vwszCommands.push_back(wszCommand + L":" + wszArgument);
    return 0;
  }
  std::vector<std::wstring> m_vwszCommands;
};

// A stand-in for the floating boxes, naming the work box.
class QvWorkBoxHost : public QvLibraryHost {
public:
  int Get_eFloatingBoxWork() override { return m_eWork; }
  int m_eWork = 2;
};

class QvNewSlideTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spCommands = boost::make_shared<QvSlideCommands>();
    m_scopedItemHost.emplace(m_spCommands);
    m_spWorkHost = boost::make_shared<QvWorkBoxHost>();
    m_scopedLibraryHost.emplace(m_spWorkHost);
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  std::optional<QvScopedHost<QvLibraryHost>> m_scopedLibraryHost;

  // A project whose folder exists, with one slide that is the target.
  boost::shared_ptr<QvSlide> ProjectWithSlide() {
    m_spProject = AddProject(L"Lesson");
    const std::filesystem::path fsFolder = m_fsFolder / "Lesson.lesson";
    std::filesystem::create_directories(fsFolder);
    m_spProject->Set_wfsPath(QvBoostPath(fsFolder.wstring()));
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(m_spProject, L"First")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    return spSlide;
  }

  boost::shared_ptr<QvMediaEntry> EntryWithFile(qvMedia eMedia, const std::filesystem::path& fsPath, qvItemType eType) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, eMedia, nullptr);
    spEntry->Set_spItem(boost::make_shared<QvDocTestItem>(eType));
    std::filesystem::create_directories(fsPath.parent_path());
    std::ofstream(fsPath, std::ios::binary) << "media";
    spEntry->Set_wfsPath(QvBoostPath(fsPath.wstring()));
    return spEntry;
  }

  // A track of the slide playing the entry.
  static boost::shared_ptr<QvTrack> Play(const boost::shared_ptr<QvSlide>& spSlide,
                                         const boost::shared_ptr<QvMediaEntry>& spEntry) {
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    spTrack->Set_spImageMediaEntry(spEntry, false);
    spSlide->Add_spTrack(spTrack);
    return spTrack;
  }

  static boost::shared_ptr<QvTrack> TrackOf(const boost::shared_ptr<QvSlide>& spSlide,
                                            const boost::shared_ptr<QvMediaEntry>& spEntry) {
    for (int i = 0; const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(i); ++i)
      if (spTrack->Get_spImageMediaEntry() == spEntry) return spTrack;
    return {};
  }

  boost::shared_ptr<QvSlideCommands> m_spCommands;
  boost::shared_ptr<QvWorkBoxHost> m_spWorkHost;
  boost::shared_ptr<QvProject> m_spProject;
};

TEST_F(QvNewSlideTest, NothingHappensWithoutATargetProject) {
  boost::shared_ptr<QvMediaEntry> spEntry;
  EXPECT_FALSE(Library()->GenNewSlide_Memory(false, spEntry));
  EXPECT_FALSE(spEntry);
  EXPECT_TRUE(m_spCommands->m_vwszCommands.empty());
}

TEST_F(QvNewSlideTest, ANewSlideGetsOneDefaultSectionAndEndsSelected) {
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_4);
  m_spProject = AddProject(L"Lesson");
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));

  ASSERT_TRUE(spEntry);
  EXPECT_EQ(m_spProject->Get_spMediaEntry(0), spEntry);
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvSection> spSection =
      boost::dynamic_pointer_cast<QvSection>(spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0));
  ASSERT_TRUE(spSection);
  EXPECT_EQ(spSection->Get_nVoxLines(), 4u);
  EXPECT_EQ(spSection->Get_nChanges(), 4u);

  // The slide's own switches, then those of the geometry and of the notation made for it.
  std::vector<std::wstring> vwszExpected{L"editview_no_undo:organize", L"editview_no_undo:edit",
                                         L"connectoredit_no_undo:progression,0", L"editview_no_undo:organize",
                                         L"editview_no_undo:edit"};
  for (int nGenerators = 0; nGenerators < 2; ++nGenerators)
    for (int nPairs = 0; nPairs < 2; ++nPairs) {
      vwszExpected.push_back(L"editview_no_undo:organize");
      vwszExpected.push_back(L"editview_no_undo:edit");
    }
  EXPECT_EQ(m_spCommands->m_vwszCommands, vwszExpected);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSlide);
  EXPECT_FALSE(QvLibrary::m_spSlideBeingCreated);

  // A new slide has an instrument geometry and a notation of its own, each played by a track.
  ASSERT_EQ(m_spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  const boost::shared_ptr<QvMediaEntry> spGeometry = spSlide->Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvMediaEntry> spNotation = spSlide->Get_spSlideMediaEntry(3);
  ASSERT_TRUE(spGeometry);
  ASSERT_TRUE(spNotation);
  EXPECT_EQ(spGeometry->Get_eMedia(), QV_MEDIA_GEOMETRY);
  EXPECT_EQ(spNotation->Get_eMedia(), QV_MEDIA_NOTATION);
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spGeometry->Get_spItem());
  ASSERT_TRUE(spScene);
  EXPECT_TRUE(spScene->Get_spChildInstrument());
  const boost::shared_ptr<QvNotation> spScore = boost::dynamic_pointer_cast<QvNotation>(spNotation->Get_spItem());
  ASSERT_TRUE(spScore);
  EXPECT_TRUE(spScore->Get_spStaff(0));
  EXPECT_TRUE(TrackOf(spSlide, spGeometry));
  EXPECT_TRUE(TrackOf(spSlide, spNotation));
  ASSERT_TRUE(spSlide->Get_spSlideCanvas());
  EXPECT_TRUE(spSlide->Get_spSlideCanvas()->m_bNeedsPreviewRefresh);
}

TEST_F(QvNewSlideTest, ANewSlidesSceneHasACameraWhosePoseIsRecordedAtTimeZero) {
  m_spProject = AddProject(L"Lesson");
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvGeometry> spScene =
      boost::dynamic_pointer_cast<QvGeometry>(spSlide->Get_spSlideMediaEntry(1)->Get_spItem());
  ASSERT_TRUE(spScene);
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  ASSERT_EQ(spCamera->Get_nGeoChannels(), 16u);
  // The camera looks at the slide's instrument, no longer from the scene's default corner.
  const QvVector4f vFocus = spCamera->Get_vPos();
  EXPECT_NE(vFocus.m_fX, 200.0);
  double fX = 0.0;
  ASSERT_TRUE(spCamera->Get_fGeoPoleValue_By_eGeoChannel(QV_GEOCHANNEL_POS_X, 0, fX));
  EXPECT_EQ(fX, vFocus.m_fX);
  EXPECT_TRUE(spCamera->GeoChannels_ItemStateMatch(0.0));
  // The recorded pose is what playing time 0 brings back.
  spCamera->Set_vPose(QvVector4f(1.0, 1.0, 1.0), spCamera->Get_vTarget(), spCamera->Get_vUp());
  spCamera->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, boost::shared_ptr<QvGeoKeyframe>());
  EXPECT_EQ(spCamera->Get_vPos().m_fX, vFocus.m_fX);
  EXPECT_EQ(spCamera->Get_vPos().m_fY, vFocus.m_fY);
  EXPECT_EQ(spCamera->Get_vPos().m_fZ, vFocus.m_fZ);
}

TEST_F(QvNewSlideTest, ANewSlideTakesOverThePreviousImagesWithCopiesOfTheirTracks) {
  const boost::shared_ptr<QvSlide> spPrevious = ProjectWithSlide();
  const boost::shared_ptr<QvMediaEntry> spImage =
      EntryWithFile(QV_MEDIA_IMAGE, m_fsFolder / "Lesson.lesson" / "pic.tif", QV_ITEMTYPE_IMAGE);
  const boost::shared_ptr<QvMediaEntry> spGeometry =
      EntryWithFile(QV_MEDIA_GEOMETRY, m_fsFolder / "Lesson.lesson" / "geo.xgeo", QV_ITEMTYPE_GEOMETRY);
  spPrevious->Set_spSlideMediaEntry(5, spImage);
  spPrevious->Set_spSlideMediaEntry(1, spGeometry);
  const boost::shared_ptr<QvTrack> spImageTrack = Play(spPrevious, spImage);

  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(5), spImage);
  const boost::shared_ptr<QvTrack> spCopy = TrackOf(spSlide, spImage);
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy, spImageTrack);
  // The geometry is not an image: a new slide gets one of its own.
  ASSERT_TRUE(spSlide->Get_spSlideMediaEntry(1));
  EXPECT_NE(spSlide->Get_spSlideMediaEntry(1), spGeometry);
  // The copied track plays the image for the entry as well.
  EXPECT_TRUE(spImage->Find_spObserver(spCopy));
}

TEST_F(QvNewSlideTest, ACopyOwnsItsGeometryAndNotationAndSharesTheRest) {
  const boost::shared_ptr<QvSlide> spPrevious = ProjectWithSlide();
  const std::filesystem::path fsFolder = m_fsFolder / "Lesson.lesson";
  const boost::shared_ptr<QvMediaEntry> spGeometry =
      EntryWithFile(QV_MEDIA_GEOMETRY, fsFolder / "geo.xgeo", QV_ITEMTYPE_GEOMETRY);
  const boost::shared_ptr<QvMediaEntry> spNotation =
      EntryWithFile(QV_MEDIA_NOTATION, fsFolder / "score.xnot", QV_ITEMTYPE_NOTATION);
  const boost::shared_ptr<QvMediaEntry> spReference =
      EntryWithFile(QV_MEDIA_MOVIE, fsFolder / "ref.mov", QV_ITEMTYPE_MOVIE);
  spPrevious->Set_spSlideMediaEntry(1, spGeometry);
  spPrevious->Set_spSlideMediaEntry(3, spNotation);
  spPrevious->Set_spSlideMediaEntry(2, spReference);
  Play(spPrevious, spGeometry);
  Play(spPrevious, spReference);
  m_spWorkHost->m_eWork = 3;

  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(true, spEntry));
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  ASSERT_NE(spSlide, spPrevious);

  const boost::shared_ptr<QvMediaEntry> spOwnGeometry = spSlide->Get_spSlideMediaEntry(1);
  ASSERT_TRUE(spOwnGeometry);
  EXPECT_NE(spOwnGeometry, spGeometry);
  // The copies go to the folders of their kinds.
  EXPECT_TRUE(std::filesystem::exists(fsFolder / "Geometry" / "geo.xgeo"));
  EXPECT_EQ(QvStdPath(spOwnGeometry->Get_wfsPath()), fsFolder / "Geometry" / "geo.xgeo");
  const boost::shared_ptr<QvMediaEntry> spOwnNotation = spSlide->Get_spSlideMediaEntry(3);
  ASSERT_TRUE(spOwnNotation);
  EXPECT_NE(spOwnNotation, spNotation);
  EXPECT_TRUE(std::filesystem::exists(fsFolder / "Notation" / "score.xnot"));
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(2), spReference);

  // The copy's tracks play the entries of its own slots.
  EXPECT_TRUE(TrackOf(spSlide, spOwnGeometry));
  EXPECT_FALSE(TrackOf(spSlide, spGeometry));
  EXPECT_TRUE(TrackOf(spSlide, spReference));
  EXPECT_TRUE(TrackOf(spPrevious, spGeometry));
  // With the 3D Frame as work box, the copy's geometry ends up selected.
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spOwnGeometry->Get_spItem());
}

// A duplicated slide's scene holds the model its source shows where that is the model kept for
// every slide showing it, or an empty node standing for it, as a scene read from its file does: a
// copy of the scene's instrument was one the controller never lit, the notes played dark on it.
// Another instrument (a node read with parts of its own, a model never generated) is copied, and
// the source keeps its own.
TEST_F(QvNewSlideTest, ACopysSceneHoldsTheKeptModelItsSourceShows) {
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, 1);
  const auto Instrument = [](const wchar_t* wszName, qvInstrument eInstrument, bool bParts) {
    const boost::shared_ptr<QvGeometry> sp = boost::make_shared<QvGeometry>(wszName, QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, 1);
    if (bParts) sp->Add(boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_GENERIC, eInstrument, 1));
    return sp;
  };
  const boost::shared_ptr<QvGeometry> spKept = Instrument(L"Kept", QV_INSTRUMENT_GUITAR, true);
  struct Case {
    const char* szWhat;
    boost::shared_ptr<QvGeometry> spShown;
    bool bKept;  // the copy's scene holds the kept model, else a copy of the one shown
  };
  for (const Case& c : {Case{"the kept model", spKept, true},
                        Case{"an empty node of the kept model", Instrument(L"Node", QV_INSTRUMENT_GUITAR, false), true},
                        Case{"a node read with its parts", Instrument(L"Read", QV_INSTRUMENT_GUITAR, true), false},
                        Case{"a model never generated", Instrument(L"Bass", QV_INSTRUMENT_BASS, true), false}}) {
    // Filed for each case: the library's reset between cases forgets the models kept.
    spModeler->Set_spGeometry_eGeoInstrument(eModel, spKept);
    const boost::shared_ptr<QvSlide> spPrevious = ProjectWithSlide();
    const boost::shared_ptr<QvGeometry> spSource = boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 1);
    spSource->Add(c.spShown);
    spSource->Set_spChildInstrument(c.spShown);
    const boost::shared_ptr<QvMediaEntry> spGeometry = AddEntry(m_spProject, QV_MEDIA_GEOMETRY, nullptr);
    spGeometry->Set_spItem(spSource);
    spPrevious->Set_spSlideMediaEntry(1, spGeometry);

    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewSlide_Memory(true, spEntry)) << c.szWhat;
    const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
    ASSERT_TRUE(spSlide && spSlide->Get_spSlideMediaEntry(1)) << c.szWhat;
    const boost::shared_ptr<QvGeometry> spScene =
        boost::dynamic_pointer_cast<QvGeometry>(spSlide->Get_spSlideMediaEntry(1)->Get_spItem());
    ASSERT_TRUE(spScene && spScene != spSource) << c.szWhat;
    const boost::shared_ptr<QvGeometry> spInstrument = spScene->Get_spChildInstrument();
    ASSERT_TRUE(spInstrument) << c.szWhat;
    EXPECT_EQ(spInstrument == spKept, c.bKept) << c.szWhat;
    EXPECT_EQ(spInstrument == c.spShown, c.spShown == spKept) << c.szWhat;
    EXPECT_EQ(spInstrument->Get_eInstrument(), c.spShown->Get_eInstrument()) << c.szWhat;
    // The scene's child list holds the instrument it names, once.
    const QvItemVector& vspChildren = *spScene->Get_pvspItems(QV_GEOROOT_GEOMETRY);
    EXPECT_EQ(std::count(vspChildren.begin(), vspChildren.end(), spInstrument), 1) << c.szWhat;
    EXPECT_EQ(vspChildren.size(), 1u) << c.szWhat;
    // The source shows what it showed.
    EXPECT_EQ(spSource->Get_spChildInstrument(), c.spShown) << c.szWhat;
    Forget();
    m_scopedItemHost.emplace(m_spCommands);
    m_scopedLibraryHost.emplace(m_spWorkHost);
  }
  spModeler->Set_spGeometry_eGeoInstrument(eModel, nullptr);
}

TEST_F(QvNewSlideTest, AGeometryOutsideTheProjectFolderIsNotCopied) {
  const boost::shared_ptr<QvSlide> spPrevious = ProjectWithSlide();
  const boost::shared_ptr<QvMediaEntry> spOutside =
      EntryWithFile(QV_MEDIA_GEOMETRY, m_fsFolder / "elsewhere" / "geo.xgeo", QV_ITEMTYPE_GEOMETRY);
  spPrevious->Set_spSlideMediaEntry(1, spOutside);
  const std::size_t nEntries = m_spProject->m_vspMediaEntries.size();

  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(true, spEntry));
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  EXPECT_FALSE(spSlide->Get_spSlideMediaEntry(1));
  EXPECT_FALSE(std::filesystem::exists(m_fsFolder / "elsewhere" / "geo1.xgeo"));
  EXPECT_FALSE(std::filesystem::exists(m_fsFolder / "Lesson.lesson" / "Geometry" / "geo.xgeo"));
  // Only the slide's own entry was added.
  EXPECT_EQ(m_spProject->m_vspMediaEntries.size(), nEntries + 1);
}

// A new slide after a title or movie slide is the audio slide of its instrument, at its
// resolution, right after it; an audio slide is followed by one like it. Without a slide being
// edited, the preferred template gives the instrument, and the new one becomes the preferred one.
TEST_F(QvNewSlideTest, ANewSlideIsTheAudioFormOfTheSlideBeforeItAndFollowsIt) {
  const struct {
    qvSlideTemplate eBefore;
    qvSlideTemplate eNew;
  } aCases[] = {{QV_SLIDETEMPLATE_MOVIE_KEYBOARD, QV_SLIDETEMPLATE_AUDIO_KEYBOARD},
                {QV_SLIDETEMPLATE_TITLE_BASS, QV_SLIDETEMPLATE_AUDIO_BASS},
                {QV_SLIDETEMPLATE_TITLE_GUITAR, QV_SLIDETEMPLATE_AUDIO_GUITAR},
                {QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_SLIDETEMPLATE_AUDIO_GUITAR}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvSlide> spBefore = ProjectWithSlide();
    spBefore->Set_eSlideTemplate(c.eBefore);
    ASSERT_TRUE(spBefore->Set_eMovieResolution(QV_MOVIERESOLUTION_HD_1080P));
    AddSlideEntry(m_spProject, L"Last");
    spBefore->Set_bTarget(true);
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvProject::GenSlideMediaEntry_Memory(false, m_spProject, spEntry));
    EXPECT_EQ(m_spProject->Get_spMediaEntry(1), spEntry) << c.eBefore;
    const boost::shared_ptr<QvSlide> spNew = spEntry->Get_spItem_SLIDE();
    ASSERT_TRUE(spNew);
    EXPECT_EQ(spNew->Get_eSlideTemplate(), c.eNew) << c.eBefore;
    EXPECT_EQ(spNew->Get_eMovieResolution(), QV_MOVIERESOLUTION_HD_1080P) << c.eBefore;
    EXPECT_TRUE(spNew->Get_bModified());
    Forget();
  }

  QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"General.Template", QV_SLIDETEMPLATE_TITLE_BASS);
  m_spProject = AddProject(L"Lesson");
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(QvProject::GenSlideMediaEntry_Memory(false, m_spProject, spEntry));
  EXPECT_EQ(spEntry->Get_spItem_SLIDE()->Get_eSlideTemplate(), QV_SLIDETEMPLATE_AUDIO_BASS);
  // The teacher chose Title + Bass: the slide that follows it leaves that the preferred template.
  EXPECT_EQ(QvControllerPreferences::Get_spControllerPreferences()->Get_ziChoice(L"General.Template"),
            QV_SLIDETEMPLATE_TITLE_BASS);
}

}  // namespace
