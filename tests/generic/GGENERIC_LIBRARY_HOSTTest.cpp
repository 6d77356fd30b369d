// The library's own hosts, as the program runs them: connectors carry degrees, played ranges count
// the slide's count-off, geometry rows are as tall as their scenes' keyframe kinds, loaded slides
// report their sections, and the vocabulary sees image kinds and the tempo being edited. No test
// here installs a host of its own, except the widget layer's skin, which lives above the library.
#include "GGENERIC_DocRootFixture.h"

#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/base/GGENERIC_HOST.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_ITEMS.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "basics/QvScopedValue.h"

namespace {

using QvLibraryHostTest = QvDocRootTest;

boost::shared_ptr<QvSection> AddSection(const boost::shared_ptr<QvSlide>& spSlide, qvSection eKind, int nChanges) {
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(eKind, 1);
  for (int zi = 0; zi < nChanges; ++zi) {
    const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
    spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
    spSection->Add(spChange);
  }
  EXPECT_TRUE(spSlide->Add(spSection, false));
  return spSection;
}

TEST_F(QvLibraryHostTest, TheLibraryInstallsItsOwnHosts) {
  EXPECT_TRUE(boost::dynamic_pointer_cast<QvLibraryItemHost>(QvItemHost::Get_spItemHost()));
  EXPECT_TRUE(boost::dynamic_pointer_cast<QvLibraryGenericHost>(QvGenericHost::Get_spGenericHost()));
}

// A template's starting focus preset is its own instrument's; another instrument shown on the slide
// takes the preset of its own template of the same kind (the numbers of a guitar preset are no
// keyboard's: the keyboard crossed the page diagonally).
TEST_F(QvLibraryHostTest, ATemplatesFocusPresetIsTheShownInstrumentsOwn) {
  struct qvCase {
    qvSlideTemplate eTemplate;
    qvInstrument eShown;
    unsigned ziFocus;
  };
  const qvCase aCases[] = {
      {QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_INSTRUMENT_GUITAR, QV_STRINGED_FOCUS_ALL_BODY_HIGH},
      {QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_INSTRUMENT_KEYBOARD, QV_KEYBOARD_FOCUS_ALL_TOP_HORZ_HIGH},
      {QV_SLIDETEMPLATE_MOVIE_GUITAR, QV_INSTRUMENT_KEYBOARD, QV_KEYBOARD_FOCUS_ALL_TOP_HORZ},
      {QV_SLIDETEMPLATE_MOVIE_KEYBOARD, QV_INSTRUMENT_BASS, QV_STRINGED_FOCUS_ALL_NECK},
      {QV_SLIDETEMPLATE_AUDIO_KEYBOARD, QV_INSTRUMENT_KEYBOARD, QV_KEYBOARD_FOCUS_ALL_TOP_HORZ_HIGH},
      // Drums have no camera presets of their own: the template's stays.
      {QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_INSTRUMENT_DRUMS, QV_STRINGED_FOCUS_ALL_BODY_HIGH},
  };
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  for (const qvCase& c : aCases)
    EXPECT_EQ(spHost->Get_ziSlideTemplateFocus(c.eTemplate, c.eShown), c.ziFocus)
        << "template " << c.eTemplate << ", instrument " << c.eShown;
}

// ---- Connectors ---------------------------------------------------------------------------------

TEST_F(QvLibraryHostTest, AConnectorCarriesTheProgressionsDegreesIntoTheChangesAndTheirChords) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSection> spSection = AddSection(spSlide, QV_SECTION_VERSE, 3);
  spSection->Set_eKey(QV_TONIC_G, false);
  // Major Minor 9: I - vi - IV - V, laid over the three changes in order.
  spSection->Get_spProgression()->Set_eChordProgression(static_cast<qvChordProgression>(9), false);
  boost::shared_ptr<QvItem> spPrevious = spSection->Get_spProgression();
  for (int zi = 0; zi < 3; ++zi) {
    spSection->Add(boost::make_shared<QvConnector>(spPrevious, spSection->Get_spChange(zi), true));
    spPrevious = spSection->Get_spChange(zi);
  }
  ASSERT_TRUE(spSection->UpdateConnectors());
  // In G: G, Em, C; each change's keyboard chord is rooted on its change's root.
  const int aiDegrees[3] = {1, 6, 4}, aiRoots[3] = {7, 4, 0};
  for (int zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(zi);
    EXPECT_EQ(spChange->Get_eCachedDegree(), aiDegrees[zi]) << zi;
    EXPECT_EQ(spChange->Get_eNote(), aiRoots[zi]) << zi;
    const boost::shared_ptr<QvChord> spChord =
        boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD));
    ASSERT_TRUE(spChord) << zi;
    EXPECT_EQ(spChord->Get_eNote(true) % 12, aiRoots[zi]) << zi;
  }
  EXPECT_EQ(spSection->Get_spChange(1)->Get_eChord(), QV_CHORD_MINOR);
}

TEST_F(QvLibraryHostTest, AnInactiveConnectorCarriesNothing) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvConnector> spOn = boost::make_shared<QvConnector>();
  spOn->Set_bActive(true);
  const boost::shared_ptr<QvConnector> spOff = boost::make_shared<QvConnector>();
  spOff->Set_bActive(false);
  EXPECT_TRUE(spHost->Get_bConnectorActive(spOn));
  EXPECT_FALSE(spHost->Get_bConnectorActive(spOff));
  EXPECT_FALSE(spHost->Get_bConnectorActive(boost::shared_ptr<QvConnector>()));
  EXPECT_EQ(spHost->Get_spConnectorItem(spOn), spOn);
}

// ---- Played ranges and the count-off ------------------------------------------------------------

TEST_F(QvLibraryHostTest, PlayedRangesCountTheTargetSlidesCountoff) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  spSlide->Set_fBeat(QV_ITEMBEAT_DURATION, 16.0, false);
  const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
  spChange->Set_fBeat(QV_ITEMBEAT_TIME, 4.0, false);
  spChange->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
  const struct {
    bool bCountOff;
    unsigned nBars;
    float fStart, fEnd;
  } cases[] = {
      // Two bars of four beats: 8 beats before the slide's 16, so the change plays from 12 to 16 of 24.
      {true, 2, 12.0f / 24.0f, 16.0f / 24.0f},
      {true, 1, 8.0f / 20.0f, 12.0f / 20.0f},
      // Switched off, the bars count for nothing.
      {false, 2, 4.0f / 16.0f, 8.0f / 16.0f},
  };
  for (const auto& c : cases) {
    spSlide->m_bCountOff = c.bCountOff;
    spSlide->m_nCountOffBars = c.nBars;
    float fStart = -1.0f, fEnd = -1.0f;
    spChange->GetItemPlayedRange(fStart, fEnd);
    EXPECT_FLOAT_EQ(fStart, c.fStart) << c.bCountOff << " " << c.nBars;
    EXPECT_FLOAT_EQ(fEnd, c.fEnd) << c.bCountOff << " " << c.nBars;
  }
  // Only playback has a count-off.
  spSlide->m_bCountOff = true;
  EXPECT_EQ(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 8.0);
  EXPECT_EQ(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_EXPORT), 0.0);
}

TEST_F(QvLibraryHostTest, ThePlayedPositionIsTheSoundIOsPlayedFraction) {
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  spSound->m_fPlayed = 0.375;
  EXPECT_EQ(QvItemHost::Get_spItemHost()->Get_fPlayedPosition(), 0.375);
  spSound->m_fPlayed = 0.0;
  EXPECT_EQ(QvItemHost::Get_spItemHost()->Get_fPlayedPosition(), 0.0);
}

// A keyframe selected away from the played position moves the needle there, and the track
// editor then selects no playing chord (its flag, answered by the library's host).
TEST_F(QvLibraryHostTest, AKeyframeSelectedAwayFromTheNeedleTurnsOffSelectingThePlayingChord) {
  const QvScopedValue<bool> flag(QvStlCommandTrackEdit::m_bSelectPlayingChord, true);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  QvGeoKeyframe keyframe;
  keyframe.Set_fTime(0.0);
  keyframe.Set_bSelected(true);
  EXPECT_TRUE(QvStlCommandTrackEdit::m_bSelectPlayingChord) << "at the needle already: nothing moves";
  keyframe.Set_bSelected(false);
  keyframe.Set_fTime(0.5);
  keyframe.Set_bSelected(true);
  EXPECT_FALSE(QvStlCommandTrackEdit::m_bSelectPlayingChord);
}

TEST_F(QvLibraryHostTest, TheSectionsTempoIsItsSlides) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_nBpm(87);
  EXPECT_EQ(QvItemHost::Get_spItemHost()->Get_nSlideTempo(spSlide), 87u);
}

// ---- Geometry rows --------------------------------------------------------------------------------

boost::shared_ptr<QvTrack> TrackPlaying(const boost::shared_ptr<QvSlide>& spSlide,
                                        const boost::shared_ptr<QvMediaEntry>& spEntry) {
  for (int i = 0; const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(i); ++i)
    if (spTrack->Get_spImageMediaEntry() == spEntry) return spTrack;
  return {};
}

TEST_F(QvLibraryHostTest, AnInstrumentGeometryRowIsAsTallAsItsSceneKeyframeKinds) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  ASSERT_TRUE(spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0));

  // The slide's canvas has a cell: the instrument geometry starts with a Camera keyframe (its
  // focus), a Transform and a Cell keyframe, three rows of 36.
  boost::shared_ptr<QvMediaEntry> spGeometry;
  ASSERT_TRUE(Library()->GenNewGeometry_Memory(true, spGeometry));
  const boost::shared_ptr<QvTrack> spRow = TrackPlaying(spSlide, spGeometry);
  ASSERT_TRUE(spRow);
  EXPECT_EQ(spRow->Get_fTimelineTrack_Cy(), 108.0f);
}

// A new slide's page holds its template's cells, so its instrument geometry has Camera, Transform
// and Cell keyframes: three rows.
TEST_F(QvLibraryHostTest, ANewSlidesInstrumentGeometryRowFollowsItsScene) {
  AddProject(L"Lesson");
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvMediaEntry> spGeometry = spSlide->Get_spSlideMediaEntry(1);
  ASSERT_TRUE(spGeometry);
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spGeometry->Get_spItem());
  ASSERT_TRUE(spScene);
  const boost::shared_ptr<QvTrack> spRow = TrackPlaying(spSlide, spGeometry);
  ASSERT_TRUE(spRow);
  std::vector<qvKeyframe> veKinds;
  EXPECT_EQ(spScene->Get_nNonEmpty_Keyframe_Types(&veKinds), 3u);
  EXPECT_EQ(veKinds, (std::vector<qvKeyframe>{QV_KEYFRAME_CAMERA, QV_KEYFRAME_TRANSFORM, QV_KEYFRAME_CELL}));
  EXPECT_EQ(spRow->Get_fTimelineTrack_Cy(), 108.0f);
}

// ---- Sections of loaded slides ------------------------------------------------------------------

TEST_F(QvLibraryHostTest, ALoadedSlideWithAChorusReportsItThroughItsEntryProjectAndIndex) {
  const std::filesystem::path fsProject = m_fsFolder / "Song.lesson";
  std::filesystem::create_directories(fsProject);
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
  spProject->m_wfsPath = QvBoostPath(fsProject);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Chorus");
  spEntry->Set_wfsPath(QvBoostPath(fsProject / "Chorus.xli"));
  // The index said nothing of this slide's sections; the loaded slide holds a Chorus.
  std::vector<bool> vbNone(QV_SECTION_COUNT, false);
  spEntry->Set_vbSections(vbNone);
  AddSection(spEntry->Get_spItem_SLIDE(), QV_SECTION_CHORUS, 1);

  EXPECT_TRUE(spEntry->Get_bSection(QV_SECTION_CHORUS));
  EXPECT_FALSE(spEntry->Get_bSection(QV_SECTION_VERSE));
  std::vector<bool> vbSections(QV_SECTION_COUNT, false);
  EXPECT_EQ(spEntry->Get_nSections(vbSections), 1);
  EXPECT_EQ(vbSections, (std::vector<bool>{false, false, false, true, false, false, false}));

  bool abProject[QV_SECTION_COUNT] = {};
  EXPECT_EQ(spProject->Get_bSection(abProject), 1);
  EXPECT_TRUE(abProject[QV_SECTION_CHORUS]);
  EXPECT_FALSE(abProject[QV_SECTION_VERSE]);

  ASSERT_TRUE(QvUIFileIO::IOProjectIndex_Write(spProject));
  const boost::shared_ptr<QvProject> spRead = QvUIFileIO::Get_spUIFileIO()->IOProject_Read(QvBoostPath(fsProject));
  ASSERT_TRUE(spRead);
  const boost::shared_ptr<QvMediaEntry> spReadEntry = spRead->Get_spMediaEntry(0);
  ASSERT_TRUE(spReadEntry);
  EXPECT_FALSE(spReadEntry->Get_spItem());
  EXPECT_TRUE(spReadEntry->Get_bSection(QV_SECTION_CHORUS));
  EXPECT_FALSE(spReadEntry->Get_bSection(QV_SECTION_VERSE));
}

// ---- Node drawing, notes and selection ----------------------------------------------------------

TEST_F(QvLibraryHostTest, SectionNodesAreDrawnInTheirKindsColour) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  double rgba[4] = {-1.0, -1.0, -1.0, -1.0};
  ASSERT_TRUE(spHost->Get_cSectionColor(boost::make_shared<QvSection>(QV_SECTION_PRE_CHORUS, 1), rgba));
  EXPECT_NEAR(rgba[0], 0.96, 1e-6);
  EXPECT_NEAR(rgba[1], 0.58, 1e-6);
  EXPECT_NEAR(rgba[2], 0.11, 1e-6);
  EXPECT_EQ(rgba[3], 1.0);
  ASSERT_TRUE(spHost->Get_cSectionColor(boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1), rgba));
  EXPECT_NEAR(rgba[0], 0.8, 1e-6);
  EXPECT_EQ(rgba[1], 0.0);
  EXPECT_EQ(rgba[2], 0.0);
  // Anything but a section writes nothing.
  double afUntouched[4] = {0.5, 0.5, 0.5, 0.5};
  EXPECT_FALSE(spHost->Get_cSectionColor(boost::make_shared<QvChange>(), afUntouched));
  EXPECT_EQ(afUntouched[0], 0.5);
}

TEST_F(QvLibraryHostTest, ANotesMainNoteGroupIsTheGroupThatHoldsIt) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>();
  const boost::shared_ptr<QvNote> spHeld = boost::make_shared<QvNote>();
  spGroup->Add_spNote(spHeld);
  EXPECT_EQ(spHost->Get_spMainNoteGroup(spHeld), spGroup);
  EXPECT_FALSE(spHost->Get_spMainNoteGroup(boost::make_shared<QvNote>()));
  EXPECT_FALSE(spHost->Get_spMainNoteGroup(spGroup));
}

// A stand-in for the widget layer, which names the active floating box.
struct QvActiveBoxSkin : QvUISkinHost {
  int Get_eActiveFloatingBox() override { return m_eActive; }
  int m_eActive = -1;
};

TEST_F(QvLibraryHostTest, WorkIsDoneInTheActiveBoxWhenItIsTheWorkBox) {
  const boost::shared_ptr<QvActiveBoxSkin> spSkin = boost::make_shared<QvActiveBoxSkin>();
  const QvScopedHost<QvUISkinHost> scopedUISkinHost(spSkin);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  EXPECT_FALSE(spHost->Get_bWorkFloatingBoxActive());
  spSkin->m_eActive = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  EXPECT_TRUE(spHost->Get_bWorkFloatingBoxActive());
  spSkin->m_eActive = 0;
  EXPECT_FALSE(spHost->Get_bWorkFloatingBoxActive());
}

// ---- The generic vocabulary ---------------------------------------------------------------------

// ---- Animations --------------------------------------------------------------------------------

TEST_F(QvLibraryHostTest, AnAnimatedOrthoZoomStepsOnTheAnimatorsTimerAndEndsWithItsView) {
  QvAnimator& animator = *QvAnimator::Get_spAnimator();
  animator.Stop();
  boost::shared_ptr<QvOrtho> spOrtho = boost::make_shared<QvOrtho>();
  const float fStart = spOrtho->size;
  spOrtho->ZoomIn(true);
  EXPECT_EQ(spOrtho->size, fStart) << "the timer moves it";
  int nTicks = 0;
  while (animator.Get_bRunning() && nTicks < 20) {
    animator.Tick();
    ++nTicks;
  }
  EXPECT_EQ(nTicks, 9) << "7 steps, the exact end and the closing tick";
  EXPECT_FLOAT_EQ(spOrtho->size, static_cast<float>(fStart - 0.253 * fStart));

  // A view released while its zoom runs: the timer must not write into it (ASan sees the write).
  spOrtho->ZoomOut(true);
  animator.Tick();
  spOrtho.reset();
  animator.Tick();
  EXPECT_FALSE(animator.Get_bRunning());
}

TEST_F(QvLibraryHostTest, TheMediaOfAnImageItemCarriesItsKind) {
  qvImage eImage = QV_IMAGE_BITMAP;
  EXPECT_EQ(QvGenericUtils::Get_eMedia(boost::make_shared<QvImageStl>(QV_IMAGE_VECTOR), &eImage), QV_MEDIA_IMAGE);
  EXPECT_EQ(eImage, QV_IMAGE_VECTOR);
  // An image-typed item that is no image object keeps the caller's kind.
  eImage = QV_IMAGE_MOVIE;
  EXPECT_EQ(QvGenericUtils::Get_eMedia(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE), &eImage), QV_MEDIA_IMAGE);
  EXPECT_EQ(eImage, QV_IMAGE_MOVIE);
}

TEST_F(QvLibraryHostTest, TheContextTempoIsTheEditedMidiItemsOrSlidesElseTheSynthesizers) {
  const boost::shared_ptr<QvGenericHost> spHost = QvGenericHost::Get_spGenericHost();
  EXPECT_EQ(spHost->Get_nActiveBpm_CONTEXT(), 110u) << "nothing open for editing";
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_nBpm(72);
  spSlide->Set_bTarget(true);
  EXPECT_EQ(spHost->Get_nActiveBpm_CONTEXT(), 72u);
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(L"Groove");
  // The MIDI item's tempo is its song's.
  const boost::shared_ptr<ZUZA::Song> spSong(new ZUZA::Song(1));
  spSong->tempoTrack()->insert(ZUZA::Event<ZUZA::Tempo>(ZUZA::Tempo(133), 0));
  spMidi->Set_spMidiData(spSong);
  Library()->Add(spMidi);
  spMidi->Set_bTarget(true);
  ASSERT_EQ(Library()->Get_spTargetEditableItem(), spMidi);
  EXPECT_EQ(spHost->Get_nActiveBpm_CONTEXT(), 133u);
}

}  // namespace
