// The set-up panel against real projects in a temporary folder, its file panels answered by
// script: what a fresh panel offers, the template following the chosen reference media, the
// commands Choose issues (read from the log) and the lesson it writes (its index read back with
// pugixml), a failed import that must keep the slide's former file, and the image slots.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <cstdint>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_AUDIO.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "support/QvRunProgram.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

#include <GL/gl.h>
#include <map>

namespace fs = std::filesystem;

class QvSetupPanelTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(Wide(m_fsFolder / "resources"));
    fs::create_directories(m_fsFolder / "resources");
    QvSystemLog::Set_fnListener([this](QvSystemLog::qvLogLevel, const std::wstring& wszLine) { m_vwszLog.push_back(wszLine); });
  }
  void TearDown() override {
    QvSystemLog::Set_fnListener({});
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    QvTestPanels::Clear();
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvControllerSPanel> Panel() { return QvControllerSPanel::Get_spControllerSPanel(); }
  static std::wstring Wide(const fs::path& fsPath) { return QvUtf8::Decode(fsPath.string()); }

  // The program's new lesson, saved into the test folder through the save panel.
  boost::shared_ptr<QvProject> SavedNewProject() {
    EXPECT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
    EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    return QvLibrary::Get_spTargetProject();
  }

  // A real sound (the program's ten seconds of silence) under the name, outside the lesson.
  fs::path SoundFile(const std::string& szName) {
    const fs::path fsMade = m_fsFolder / "made";
    fs::create_directories(fsMade);
    EXPECT_TRUE(QvAudio::Gen_AutoAudioFiles(Wide(fsMade).c_str()));
    const fs::path fsFile = m_fsFolder / "media" / szName;
    fs::create_directories(fsFile.parent_path());
    fs::copy_file(fsMade / "kd_autoaudio_10_secs.wav", fsFile, fs::copy_options::overwrite_existing);
    return fsFile;
  }

  // The lines the panel's commands logged, in order, that are command feedback.
  std::vector<std::wstring> Commands() const {
    std::vector<std::wstring> v;
    for (const std::wstring& w : m_vwszLog)
      if (w.find(L") ...") != std::wstring::npos) v.push_back(w);
    return v;
  }

  // Choose as the panel's press does after the close: the flags recomputed, the changes applied.
  void Choose() {
    m_vwszLog.clear();
    Panel()->UpdateChangedFlags(false);
    ASSERT_TRUE(Panel()->ApplyChanges());
  }

  // The program's new lesson, saved, its slide set up by a Choose of the panel as it is shown: the
  // slide has its scene, so a later Choose lays its template without a command first. The slide.
  boost::shared_ptr<QvSlide> SetUpNewLesson() {
    SavedNewProject();
    Panel()->Collect_Dynamics();
    Choose();
    return QvLibrary::Get_spTargetSlide();
  }

  std::vector<std::wstring> m_vwszLog;
};

TEST_F(QvSetupPanelTest, AFreshPanelOffersTheDesignsDefaultsAndItsGalleries) {
  const boost::shared_ptr<QvControllerSPanel> spPanel = Panel();
  EXPECT_EQ(spPanel->Get_nBpm(), 120u);
  EXPECT_EQ(spPanel->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR);
  EXPECT_EQ(QvGenericUtils::Get_wszSlideTemplate(spPanel->Get_eSlideTemplate()), L"Title + Guitar");
  EXPECT_EQ(spPanel->Get_eMovieResolution(), QV_MOVIERESOLUTION_HD_720P);
  EXPECT_EQ(spPanel->Get_spParameter(L"General.Resolution")->Get_wszControlValue().rfind(L"HD 720p", 0), 0u);
  EXPECT_EQ(spPanel->Get_wszProjectText(), L"Untitled.lesson");
  EXPECT_EQ(spPanel->Get_wszPanelState().rfind(L"Setup Slide = Nil\n", 0), 0u) << QvUtf8::Encode(spPanel->Get_wszPanelState());
  // The galleries: (count, skin element of every entry, frames in order).
  struct qvGalleryCase {
    qvGallery eGallery;
    std::vector<int> vElements, vFrames;
  };
  const qvGalleryCase aCases[] = {
      {QV_GALLERY_TEMPLATES, {182, 182, 182, 156, 156, 156, 156, 156, 156}, {36, 37, 38, 0, 1, 2, 3, 4, 5}},
      {QV_GALLERY_KEYBOARD, {157}, {0}},
      {QV_GALLERY_GUITAR, std::vector<int>(11, 157), {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14}},
      {QV_GALLERY_BASS, {157, 157, 157}, {6, 7, 8}},
  };
  for (const qvGalleryCase& c : aCases) {
    ASSERT_EQ(spPanel->Get_nGalleryEntries(c.eGallery), c.vFrames.size()) << c.eGallery;
    for (unsigned zi = 0; zi < c.vFrames.size(); ++zi) {
      const boost::shared_ptr<QvGalleryEntry> spEntry = spPanel->Get_spGalleryEntry(c.eGallery, zi);
      EXPECT_EQ(spEntry->m_eGLSubTexture, c.vElements[zi]) << c.eGallery << " " << zi;
      EXPECT_EQ(spEntry->m_ziGLSubTexture, static_cast<unsigned>(c.vFrames[zi])) << c.eGallery << " " << zi;
    }
  }
  EXPECT_FALSE(spPanel->Get_spGalleryEntry(QV_GALLERY_BASS, 3));
  // Models show by style, never by a maker's name.
  for (const qvGallery eGallery : {QV_GALLERY_KEYBOARD, QV_GALLERY_GUITAR, QV_GALLERY_BASS})
    for (unsigned zi = 0; zi < spPanel->Get_nGalleryEntries(eGallery); ++zi)
      for (const wchar_t* wszMaker : {L"Fender", L"Gibson", L"Ibanez", L"Martin", L"Rickenbacker", L"Jackson", L"Charvel"})
        EXPECT_EQ(spPanel->Get_spGalleryEntry(eGallery, zi)->Get_wszName().find(wszMaker), std::wstring::npos);
  // A keyboard model the gallery lacks leaves the choice; the template's gallery follows it.
  spPanel->Set_eSelectedInstrGallery(QV_INSTRUMENT_KEYBOARD, 3);
  EXPECT_EQ(spPanel->Get_eSelectedInstrModel(QV_INSTRUMENT_KEYBOARD), 0u);
  EXPECT_FALSE(spPanel->Set_eSlideTemplate(QV_SLIDETEMPLATE_COUNT));
  EXPECT_EQ(spPanel->Get_eSelectedInstrGallery(), QV_GALLERY_GUITAR);
  ASSERT_TRUE(spPanel->Set_eSlideTemplate(QV_SLIDETEMPLATE_AUDIO_BASS));
  EXPECT_EQ(spPanel->Get_eSelectedInstrGallery(), QV_GALLERY_BASS);
}

// Every instrument a slide plays, by its row and not by a list of kinds: a gallery of its own that
// shows only models a slide picks, a change flag of its own, and a model preference
// the preferences declare (a forgotten one would keep no choice, silently).
TEST_F(QvSetupPanelTest, EverySlideInstrumentHasItsOwnGalleryFlagAndPreference) {
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  std::vector<qvGallery> vGalleries;
  std::vector<qvItemChange> vChanges;
  unsigned nSlideKinds = 0;
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const QvInstrumentKind& kind = QvInstrumentKind::Of(static_cast<qvInstrument>(e));
    if (!kind.bSlideInstrument) continue;
    ++nSlideKinds;
    SCOPED_TRACE(QvUtf8::Encode(kind.wszName));
    const qvGallery eGallery = QvControllerSPanel::Get_eInstrument_To_eGallery(kind.eInstrument);
    EXPECT_NE(eGallery, QV_GALLERY_TEMPLATES);
    vGalleries.push_back(eGallery);
    ASSERT_GT(spPanel->Get_nGalleryEntries(eGallery), 0u) << "a gallery with no model to choose";
    for (unsigned zi = 0; zi < spPanel->Get_nGalleryEntries(eGallery); ++zi) {
      const QvGalleryEntry& entry = *spPanel->Get_spGalleryEntry(eGallery, zi);
      EXPECT_EQ(entry.Get_eInstrument(), kind.eInstrument);
      ASSERT_LT(entry.m_eModel, kind.nModels);
      EXPECT_TRUE(kind.Get_Model(entry.m_eModel).wszName) << "a model no slide picks shown in the gallery";
    }
    EXPECT_TRUE(spPreferences->Get_spParameter(kind.Get_wszModelPreference())) << QvUtf8::Encode(kind.Get_wszModelPreference());
  }
  for (const QvControllerSPanel::qvModelGallery& g : QvControllerSPanel::Get_vModelGalleries()) vChanges.push_back(g.eChange);
  EXPECT_EQ(QvControllerSPanel::Get_vModelGalleries().size(), nSlideKinds);
  std::sort(vGalleries.begin(), vGalleries.end());
  std::sort(vChanges.begin(), vChanges.end());
  EXPECT_EQ(std::adjacent_find(vGalleries.begin(), vGalleries.end()), vGalleries.end()) << "two kinds share a gallery";
  EXPECT_EQ(std::adjacent_find(vChanges.begin(), vChanges.end()), vChanges.end()) << "two kinds share a change flag";
  EXPECT_EQ(spPreferences->Get_spParameter(L"General.GuitarModel"),
            spPreferences->Get_spParameter(QvInstrumentKind::Of(QV_INSTRUMENT_GUITAR).Get_wszModelPreference()));
}

TEST_F(QvSetupPanelTest, TheTemplateFollowsTheChosenReferenceMedia) {
  SavedNewProject();
  struct qvCase {
    qvSlideTemplate eBefore;
    const char* szFile;
    qvSlideTemplate eAfter;
  };
  const qvCase aCases[] = {
      {QV_SLIDETEMPLATE_AUDIO_BASS, "clip.MOV", QV_SLIDETEMPLATE_MOVIE_BASS},
      // An MPEG movie, in any letter case, is a movie as a QuickTime one is.
      {QV_SLIDETEMPLATE_AUDIO_BASS, "clip.MPEG", QV_SLIDETEMPLATE_MOVIE_BASS},
      {QV_SLIDETEMPLATE_AUDIO_KEYBOARD, "clip.Mpg", QV_SLIDETEMPLATE_MOVIE_KEYBOARD},
      {QV_SLIDETEMPLATE_MOVIE_GUITAR, "clip.mpeg", QV_SLIDETEMPLATE_MOVIE_GUITAR},
      {QV_SLIDETEMPLATE_AUDIO_GUITAR, "take.mov", QV_SLIDETEMPLATE_MOVIE_GUITAR},
      {QV_SLIDETEMPLATE_MOVIE_KEYBOARD, "song.wav", QV_SLIDETEMPLATE_AUDIO_KEYBOARD},
      {QV_SLIDETEMPLATE_TITLE_KEYBOARD, "song.wav", QV_SLIDETEMPLATE_TITLE_KEYBOARD},
      {QV_SLIDETEMPLATE_TITLE_BASS, "clip.mpg", QV_SLIDETEMPLATE_TITLE_BASS},
  };
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  for (const qvCase& c : aCases) {
    Panel()->Collect_Dynamics();
    spSlide->Set_eSlideTemplate(c.eBefore);
    ASSERT_TRUE(Panel()->Set_eSlideTemplate(c.eBefore));
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / c.szFile));
    ASSERT_TRUE(Panel()->OnBrowse(8)) << c.szFile;
    ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
    EXPECT_EQ(QvTestPanels::FilePanels()[0].wszTitle, L"Select Reference Movie or Audio");
    // Movies (".mov", ".mpeg", ".mpg"), the program's own audio item, 21 sounds libsndfile reads
    // and 3 the decoder takes.
    const std::vector<qvFileFilter> vFilters = QvTestPanels::FilePanels()[0].vFilters;
    EXPECT_EQ(vFilters.size(), 28u);
    EXPECT_EQ(std::vector<qvFileFilter>(vFilters.begin(), vFilters.begin() + 3),
              (std::vector<qvFileFilter>{QV_FILEFILTER_MOV, QV_FILEFILTER_MPEG, QV_FILEFILTER_MPG}));
    EXPECT_EQ(Panel()->Get_eSlideTemplate(), c.eAfter) << c.szFile;
    EXPECT_TRUE(Panel()->Get_bChanged(QV_ITEMCHANGE_SPANEL_REFMEDIA)) << c.szFile;
    EXPECT_EQ(Panel()->Get_bChanged(QV_ITEMCHANGE_SPANEL_LAYOUT), c.eAfter != c.eBefore) << c.szFile;
  }
  // A cancelled panel changes nothing.
  Panel()->Collect_Dynamics();
  const boost::filesystem::path wfsBefore = Panel()->Get_wfsPath(QV_SPANELPATH_REFMEDIA);
  QvTestPanels::Clear();
  QvTestPanels::CancelFilePanel();
  EXPECT_FALSE(Panel()->OnBrowse(8));
  EXPECT_EQ(Panel()->Get_wfsPath(QV_SPANELPATH_REFMEDIA).native(), wfsBefore.native());
  EXPECT_FALSE(Panel()->Get_bChanged(QV_ITEMCHANGE_SPANEL_REFMEDIA));
}

// A folder the project button picked and Cancel turned down steers no later save: the save of a
// lesson never saved and a Save As of a saved one both ask, and nothing is written where the
// cancelled pick pointed.
TEST_F(QvSetupPanelTest, ACancelledProjectFolderIsNoAnswerToALaterSave) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const struct {
    const char* szPicked;
    const char* szAsked;
    const wchar_t* wszVerb;
  } aCases[] = {{"Picked.lesson", "Asked.lesson", L"save,0"}, {"Picked again.lesson", "Copy.lesson", L"saveas,0"}};
  for (const auto& c : aCases) {
    Panel()->Collect_Dynamics();
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / c.szPicked));
    ASSERT_TRUE(Panel()->OnBrowse(5)) << c.szPicked;
    ASSERT_EQ(QvStdPath(Panel()->Get_wfsPath(QV_SPANELPATH_PROJECT)), m_fsFolder / c.szPicked);
    Panel()->OnCancel();
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / c.szAsked));
    ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", c.wszVerb), QV_CMDRESULT_OK) << c.szAsked;
    EXPECT_EQ(QvTestPanels::FilePanels().size(), 1u) << c.szAsked;
    EXPECT_EQ(QvStdPath(QvLibrary::Get_spTargetProject()->Get_wfsPath()), m_fsFolder / c.szAsked);
    EXPECT_TRUE(fs::is_directory(m_fsFolder / c.szAsked)) << c.szAsked;
    EXPECT_FALSE(fs::exists(m_fsFolder / c.szPicked)) << c.szPicked;
  }
}

TEST_F(QvSetupPanelTest, ChooseAddsTheChosenSoundAndSavesTheLessonLast) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  Panel()->Collect_Dynamics();
  const fs::path fsSound = SoundFile("Take.wav");
  QvTestPanels::AnswerFilePanel(Wide(fsSound));
  ASSERT_TRUE(Panel()->OnBrowse(8));
  Choose();
  const std::vector<std::wstring> vwszCommands = Commands();
  ASSERT_GE(vwszCommands.size(), 2u);
  EXPECT_EQ(vwszCommands.back(), L"file(save,0) ...OK");
  const std::wstring wszAdd = L"file(dragdrop_no_redirect," + Wide(fsSound) + L") ...OK";
  EXPECT_EQ(std::count(vwszCommands.begin(), vwszCommands.end(), wszAdd), 1) << QvUtf8::Encode(vwszCommands.front());
  // The slide's reference media is the sound, copied into the lesson, and the index says so.
  const boost::shared_ptr<QvMediaEntry> spReference = spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA);
  ASSERT_TRUE(spReference);
  EXPECT_EQ(QvStdPath(spReference->Get_wfsPath()).filename(), "Take.wav");
  EXPECT_TRUE(fs::exists(QvStdPath(spReference->Get_wfsPath())));
  pugi::xml_document index;
  ASSERT_TRUE(index.load_file((m_fsFolder / "Song.lesson" / "index.xml").c_str()));
  bool bListed = false;
  for (const pugi::xpath_node& node : index.select_nodes("//@*"))
    bListed = bListed || std::string(node.attribute().value()).find("Take.wav") != std::string::npos;
  EXPECT_TRUE(bListed) << "the saved index names the sound";
  EXPECT_FALSE(spProject->Get_bModified());
}

TEST_F(QvSetupPanelTest, AFailedImportKeepsTheSlidesFormerReferenceAndItsFile) {
  SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  Panel()->Collect_Dynamics();
  QvTestPanels::AnswerFilePanel(Wide(SoundFile("Take.wav")));
  ASSERT_TRUE(Panel()->OnBrowse(8));
  Choose();
  const boost::shared_ptr<QvMediaEntry> spBefore = spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA);
  ASSERT_TRUE(spBefore);
  const fs::path fsBefore = QvStdPath(spBefore->Get_wfsPath());
  // Another sound comes into the lesson by a drop (the file service's last added entry), then the
  // panel is given a file that is no sound at all: its failed import must bind nothing, neither
  // the dropped sound nor anything that would delete the slide's reference and its file.
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(
                L"file", L"dragdrop_no_redirect," + Wide(SoundFile("Other.wav"))),
            QV_CMDRESULT_OK);
  const fs::path fsBroken = m_fsFolder / "media" / "Broken.wav";
  std::ofstream(fsBroken) << "not a sound";
  Panel()->Collect_Dynamics();
  QvTestPanels::AnswerFilePanel(Wide(fsBroken));
  ASSERT_TRUE(Panel()->OnBrowse(8));
  Choose();
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), spBefore);
  EXPECT_TRUE(fs::exists(fsBefore));
  const std::vector<std::wstring> vwszCommands = Commands();
  ASSERT_FALSE(vwszCommands.empty());
  EXPECT_EQ(vwszCommands.back(), L"file(save,0) ...OK");
}

TEST_F(QvSetupPanelTest, TheTempoFlagFollowsTheSlidesTempoAndImagesFillTheFreeSlots) {
  SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  spSlide->Set_nBpm(96);
  Panel()->Collect_Dynamics();
  EXPECT_EQ(Panel()->Get_nBpm(), 96u);
  EXPECT_FALSE(Panel()->Get_bChanged(QV_ITEMCHANGE_SPANEL_BPM));
  Panel()->Set_nBpm(120);
  EXPECT_TRUE(Panel()->Get_bChanged(QV_ITEMCHANGE_SPANEL_BPM));
  Panel()->Set_nBpm(96);
  EXPECT_FALSE(Panel()->Get_bChanged(QV_ITEMCHANGE_SPANEL_BPM));
  // Five images at once with every slot free: 01 to 03, then 04 takes each further one.
  const std::vector<qvSPanelPath> vExpected = {QV_SPANELPATH_IMAGE01, QV_SPANELPATH_IMAGE02, QV_SPANELPATH_IMAGE03,
                                               QV_SPANELPATH_IMAGE04, QV_SPANELPATH_IMAGE04};
  for (unsigned i = 0; i < vExpected.size(); ++i) {
    EXPECT_EQ(Panel()->Get_eNextImageSPanelPath(), vExpected[i]) << i;
    Panel()->Add_wfsImagePath(QvBoostPath(Wide(m_fsFolder / ("Picture" + std::to_string(i) + ".png"))));
  }
  EXPECT_EQ(QvStdPath(Panel()->Get_wfsPath(QV_SPANELPATH_IMAGE04)).filename(), "Picture4.png");
  EXPECT_EQ(QvStdPath(Panel()->Get_wfsPath(QV_SPANELPATH_IMAGE03)).filename(), "Picture2.png");
  // The state text lists the slide and every flag, path and redirect.
  const std::wstring wszState = Panel()->Get_wszPanelState();
  EXPECT_EQ(wszState.rfind(L"Setup Slide = " + spSlide->Get_wszName() + L"\n", 0), 0u);
  EXPECT_NE(wszState.find(L"    SPANEL_BPM\t= No\n"), std::wstring::npos) << QvUtf8::Encode(wszState);
  EXPECT_NE(wszState.find(L"    Image 04\t= Picture4.png, \tMEntry: Nil\n"), std::wstring::npos) << QvUtf8::Encode(wszState);
}

// The score row names the slide's music in the teacher's words, never by the lesson's own file
// names ("Notation00.xno"): the template's empty staff as a blank score, a score she dropped by
// its file, a MIDI file she dropped after it; once chosen, the score by its title, else by its
// file's stem. The paths the panel reads from stay as they are.
TEST_F(QvSetupPanelTest, TheScoreRowNamesTheSlidesMusicInTheTeachersWords) {
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  const fs::path fsMedia = m_fsFolder / "media";
  fs::create_directories(fsMedia);
  const fs::path fsScore = fsMedia / "Air.musicxml";
  std::ofstream(fsScore)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\"><work>"
         "<work-title>Morning Air</work-title></work><part-list><score-part id=\"P1\"><part-name>Air"
         "</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
         "<divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G"
         "</sign><line>2</line></clef></attributes><note><pitch><step>E</step><octave>5</octave></pitch>"
         "<duration>4</duration><type>whole</type></note></measure></part></score-partwise>\n";
  // A format 0 Standard MIDI File of one empty track, byte by byte.
  const fs::path fsMidi = fsMedia / "Groove.mid";
  {
    static const unsigned char s_aMidi[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                            'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
    std::ofstream(fsMidi, std::ios::binary).write(reinterpret_cast<const char*>(s_aMidi), sizeof s_aMidi);
  }
  Panel()->Collect_Dynamics();
  EXPECT_EQ(QvStdPath(Panel()->Get_wfsPath(QV_SPANELPATH_NOTATION)).filename(), "Notation00.xno");
  const auto Row = [] {
    const std::wstring wszState = Panel()->Get_wszPanelState();
    EXPECT_NE(wszState.find(L"Score Row\t= " + Panel()->Get_wszScoreText() + L"\n"), std::wstring::npos)
        << QvUtf8::Encode(wszState);
    return Panel()->Get_wszScoreText();
  };
  EXPECT_EQ(Row(), L"Blank Score");
  std::wstring wszWhy;
  ASSERT_TRUE(Panel()->Take_wfsDropped(QV_MEDIA_MIDI, QvBoostPath(Wide(fsMidi)), wszWhy)) << QvUtf8::Encode(wszWhy);
  EXPECT_EQ(Row(), L"Groove.mid") << "a blank score is left out beside the MIDI file";
  ASSERT_TRUE(Panel()->Take_wfsDropped(QV_MEDIA_NOTATION, QvBoostPath(Wide(fsScore)), wszWhy))
      << QvUtf8::Encode(wszWhy);
  EXPECT_EQ(Row(), L"Air.musicxml, Groove.mid");

  Choose();
  ASSERT_TRUE(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_MIDI));
  Panel()->Collect_Dynamics();
  EXPECT_EQ(QvStdPath(Panel()->Get_wfsPath(QV_SPANELPATH_NOTATION)).filename(), "Air.xno");
  EXPECT_EQ(Row(), L"Morning Air, Groove.mid");
  // A score of notes without a title goes by its file.
  const boost::shared_ptr<QvNotation> spNotation = spSlide->Get_spSlideMedia_NOTATION();
  ASSERT_TRUE(spNotation);
  spNotation->Set_wszMetadata(L"TITLE", L"");
  EXPECT_EQ(Row(), L"Air, Groove.mid");
}

TEST_F(QvSetupPanelTest, AReferenceChosenInThePopupIsTheOneItShowedAtThatPosition) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  std::vector<boost::shared_ptr<QvMediaEntry>> vspTakes;
  for (int i = 0; i < 3; ++i) vspTakes.push_back(AddEntry(spProject, QV_MEDIA_AUDIO, (L"Take" + std::to_wstring(i)).c_str()));
  // The second reference is missing: the popup lists references 0 and 2 at positions 0 and 1.
  spProject->m_vspMediaEntryRefs_REFMEDIA.assign({vspTakes[0], boost::shared_ptr<QvItem>(), vspTakes[2]});
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  Panel()->Collect_Dynamics();
  QvControllerActionPopup::Get_spControllerActionPopup()->Open(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 0, QV_DIRECTION_LEFT,
                                                              0, true, nullptr, nullptr);
  QvControlView::OnActionPopupDone(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 1);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), vspTakes[2]);
  // A position past the list, or the panel not shown, changes nothing.
  QvControlView::OnActionPopupDone(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 5);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), vspTakes[2]);
  QvFloatingBoxStatics::Reset_PoppedFloatingBox();
  QvControlView::OnActionPopupDone(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, 0);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), vspTakes[2]);
}

TEST_F(QvSetupPanelTest, ChooseOnASlideWithoutAGeometryCreatesOneFirstEvenWithNothingChanged) {
  SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_GEOMETRY, boost::shared_ptr<QvMediaEntry>());
  ASSERT_FALSE(spSlide->Get_spSlideMedia_GEOMETRY());
  Panel()->Collect_Dynamics();
  Choose();
  const std::vector<std::wstring> vwszCommands = Commands();
  ASSERT_GE(vwszCommands.size(), 2u);
  EXPECT_EQ(vwszCommands.front().rfind(L"create(geometry,0) ", 0), 0u) << QvUtf8::Encode(vwszCommands.front());
  EXPECT_EQ(vwszCommands.back(), L"file(save,0) ...OK");
  // Nothing was flagged: no file command between them.
  for (const std::wstring& w : vwszCommands) EXPECT_EQ(w.find(L"dragdrop_no_redirect"), std::wstring::npos);
  EXPECT_TRUE(spSlide->Get_spSlideMedia_GEOMETRY()) << "the new geometry is the slide's";
}

namespace {
// Every file of the saved lesson and its bytes, by its path inside the lesson.
std::map<std::string, std::string> LessonFiles(const fs::path& fsLesson) {
  std::map<std::string, std::string> mapFiles;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsLesson)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    mapFiles[fs::relative(entry.path(), fsLesson).string()] = std::string(std::istreambuf_iterator<char>(file), {});
  }
  return mapFiles;
}
}  // namespace

// Choose on a new slide brings it a score (a redirect, as a drop gives) and a reference sound; the
// set-up is one step of the undo history with the slide's creation below it. Undone twice and
// redone twice, the lesson saves as it did after Choose: its index, the slide and the score byte
// for byte (the slots hold their entries weakly: the redo of the slide once brought it back with
// its template's blank staff, the chosen entries gone).
TEST_F(QvSetupPanelTest, UndoAndRedoOfChooseGiveTheSlideBackTheScoreAndSoundItWasGiven) {
  SavedNewProject();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  ASSERT_EQ(spManager->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  // The score: the first slide's own notation file, under a name of its own.
  const fs::path fsScore = m_fsFolder / "media" / "Tune.xno";
  fs::create_directories(fsScore.parent_path());
  fs::copy_file(m_fsFolder / "Song.lesson" / "Notation" / "Notation00.xno", fsScore);
  Panel()->Set_wfsRedirect(QV_MEDIA_NOTATION, QvBoostPath(Wide(fsScore)));
  Panel()->Collect_Dynamics();
  QvTestPanels::AnswerFilePanel(Wide(SoundFile("Take.wav")));
  ASSERT_TRUE(Panel()->OnBrowse(8));
  const QvItemVector vspTracksBefore = spSlide->m_avspRoots[QV_SLIDEROOT_TRACK];
  Choose();
  const boost::shared_ptr<QvMediaEntry> spScore = spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION);
  ASSERT_TRUE(spScore);
  std::wstring wszCommands;
  for (const std::wstring& w : Commands()) wszCommands += w + L"\n";
  for (const std::wstring& w : QvTestPanels::Messages()) wszCommands += w + L"\n";
  ASSERT_EQ(QvStdPath(spScore->Get_wfsPath()).stem(), "Tune") << QvUtf8::Encode(wszCommands);
  EXPECT_EQ(spManager->GetNextName(true, false), L"setup") << "Choose is one step of the undo history";
  const fs::path fsLesson = m_fsFolder / "Song.lesson";
  const std::map<std::string, std::string> mapSaved = LessonFiles(fsLesson);

  ASSERT_TRUE(spManager->Undo());
  // The set-up undone: the slide's former score, no reference, and its tracks as they were before
  // Choose (none it added, the one it took out with the replaced staff back).
  EXPECT_NE(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION), spScore);
  EXPECT_FALSE(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA));
  EXPECT_EQ(spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], vspTracksBefore);
  ASSERT_TRUE(spManager->Undo());
  EXPECT_NE(QvLibrary::Get_spTargetSlide(), spSlide) << "the second undo takes the slide away";
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(spManager->Redo()) << i;
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION), spScore);
  ASSERT_EQ(spManager->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  const std::map<std::string, std::string> mapAgain = LessonFiles(fsLesson);
  const std::string szSlide = "Slide/" + QvStdPath(spSlide->Get_spAssociatedMediaEntry()->Get_wfsPath()).filename().string();
  for (const std::string& szFile : std::vector<std::string>{"index.xml", szSlide, "Notation/Tune.xno", "Audio/Take.wav"}) {
    ASSERT_TRUE(mapSaved.count(szFile)) << szFile;
    ASSERT_TRUE(mapAgain.count(szFile)) << szFile << " is gone after the redo";
    const std::string &szBefore = mapSaved.at(szFile), &szAfter = mapAgain.at(szFile);
    const std::size_t zi = std::mismatch(szBefore.begin(), szBefore.end(), szAfter.begin(), szAfter.end()).first - szBefore.begin();
    EXPECT_TRUE(szAfter == szBefore) << szFile << " differs after the undo and the redo, from byte " << zi << ": \""
                                     << szBefore.substr(zi > 80 ? zi - 80 : 0, 200) << "\" then \""
                                     << szAfter.substr(zi > 80 ? zi - 80 : 0, 200) << "\"";
  }
}

// A score of 22 bars of 4/4 at 96 BPM, titled, with no chord symbols, chosen for a new slide: the
// undo of the set-up gives the slide back its title, tempo, length and chords as they were before
// Choose (it kept the score's title and its 22 bars over the template's empty staves, and the song's
// bars without the template's C major that reading the score cleared), the redo the score's at once
// (a length laid out before the score's tracks came back once read eight bars over) and its bars
// waiting for their chords again.
TEST_F(QvSetupPanelTest, UndoAndRedoOfChooseGiveTheSlideBackItsTitleTempoBarsAndChords) {
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  SavedNewProject();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  ASSERT_EQ(spManager->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  const fs::path fsScore = m_fsFolder / "media" / "Long.musicxml";
  fs::create_directories(fsScore.parent_path());
  {
    std::ofstream out(fsScore);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\"><work><work-title>Long Air"
           "</work-title></work><part-list><score-part id=\"P1\"><part-name>Air</part-name></score-part></part-list>"
           "<part id=\"P1\">";
    for (int m = 1; m <= 22; ++m) {
      out << "<measure number=\"" << m << "\">";
      if (m == 1)
        out << "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats><beat-type>4"
               "</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes><direction><direction-type>"
               "<metronome><beat-unit>quarter</beat-unit><per-minute>96</per-minute></metronome></direction-type>"
               "<sound tempo=\"96\"/></direction>";
      out << "<note><pitch><step>E</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note></measure>";
    }
    out << "</part></score-partwise>\n";
  }
  const auto shows = [&] {
    const boost::shared_ptr<QvSlideCell> spTitle = spSlide->Get_spSlideCanvas()->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0);
    return "\"" + (spTitle ? QvUtf8::Encode(spTitle->Get_wszText()) : std::string("no title")) + "\", " +
           std::to_string(spSlide->Get_nBpm()) + " BPM, " + std::to_string(spSlide->Get_nBars(false)) + " bars";
  };
  // The chord over each bar of the song's first section: "C" for the direct C major a template
  // gives, "-" for a bar waiting for its chord, "?" for anything else.
  const auto chords = [&] {
    std::string sz;
    const boost::shared_ptr<QvSection> spSection =
        spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].empty()
            ? nullptr
            : boost::dynamic_pointer_cast<QvSection>(spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].front());
    if (!spSection) return std::string("no section");
    for (const boost::shared_ptr<QvItem>& spItem : *spSection->Get_pvspChanges()) {
      const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItem);
      if (!spChange) continue;
      if (!spChange->Get_bChordChosen())
        sz += "-";
      else if (spChange->Get_eChangeHandling() == QV_CHANGEHANDLING_DIRECT && static_cast<int>(spChange->Get_eNote()) % 12 == 0 &&
               spChange->Get_eChord() == QV_CHORD_MAJOR)
        sz += "C";
      else
        sz += "?";
    }
    return sz;
  };
  const std::string szBefore = shows(), szChordsBefore = chords();
  ASSERT_FALSE(szChordsBefore.empty());
  ASSERT_EQ(szChordsBefore, std::string(szChordsBefore.size(), 'C')) << "the template's song is on C major";
  Panel()->Set_wfsRedirect(QV_MEDIA_NOTATION, QvBoostPath(Wide(fsScore)));
  Panel()->Collect_Dynamics();
  Choose();
  ASSERT_EQ(spManager->GetNextName(true, false), L"setup");
  const std::string szChosen = "\"Long Air\", 96 BPM, 22 bars";
  std::wstring wszCommands;
  for (const std::wstring& w : Commands()) wszCommands += w + L"\n";
  for (const std::wstring& w : QvTestPanels::Messages()) wszCommands += w + L"\n";
  ASSERT_EQ(shows(), szChosen) << QvUtf8::Encode(wszCommands);
  const std::string szChordsChosen(szChordsBefore.size(), '-');
  ASSERT_EQ(chords().substr(0, szChordsBefore.size()), szChordsChosen) << "the score brings no chords";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(spManager->Undo());
    EXPECT_EQ(shows(), szBefore);
    EXPECT_EQ(chords(), szChordsBefore);
    ASSERT_TRUE(spManager->Redo());
    EXPECT_EQ(shows(), szChosen);
    EXPECT_EQ(chords().substr(0, szChordsBefore.size()), szChordsChosen);
  }
  // The slide itself undone and redone, then its set-up.
  ASSERT_TRUE(spManager->Undo());
  ASSERT_TRUE(spManager->Undo());
  ASSERT_TRUE(spManager->Redo());
  EXPECT_EQ(shows(), szBefore);
  EXPECT_EQ(chords(), szChordsBefore);
  ASSERT_TRUE(spManager->Redo());
  EXPECT_EQ(shows(), szChosen);
  EXPECT_EQ(chords().substr(0, szChordsBefore.size()), szChordsChosen);
}

// A score chosen for a Title slide, whose page holds its titles alone, shows in a notation cell of
// the slide's instrument made for it, clear of the titles; the set-up's undo takes the cell away and
// puts the titles back where they stood, its redo gives both again.
TEST_F(QvSetupPanelTest, AScoreChosenForATitleSlideShowsInANotationCellOfItsOwnUntilTheSetUpIsUndone) {
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const boost::shared_ptr<QvSlide> spSlide = SetUpNewLesson();
  ASSERT_TRUE(spSlide);
  ASSERT_EQ(spSlide->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR);
  const fs::path fsScore = m_fsFolder / "media" / "Air.musicxml";
  fs::create_directories(fsScore.parent_path());
  std::ofstream(fsScore) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\"><work><work-title>Air"
                            "</work-title></work><part-list><score-part id=\"P1\"><part-name>Air</part-name></score-part>"
                            "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><key>"
                            "<fifths>0</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G"
                            "</sign><line>2</line></clef></attributes><note><pitch><step>E</step><octave>5</octave></pitch>"
                            "<duration>4</duration><type>whole</type></note></measure></part></score-partwise>\n";
  // The page's cells: each one's kind and box.
  const auto page = [&] {
    std::vector<std::pair<qvSlideCell, std::array<double, 4>>> v;
    for (const boost::shared_ptr<QvItem>& spItem : spSlide->Get_spSlideCanvas()->m_vspSlideCells)
      if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
        v.push_back({spCell->Get_eSlideCell(), {spCell->tx0, spCell->ty0, spCell->tx1, spCell->ty1}});
    return v;
  };
  const auto before = page();
  ASSERT_EQ(before.size(), 2u);
  Panel()->Set_wfsRedirect(QV_MEDIA_NOTATION, QvBoostPath(Wide(fsScore)));
  Panel()->Collect_Dynamics();
  Choose();
  const auto chosen = page();
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[2].first, QV_SLIDECELL_GUITAR_NOTATION);
  const std::array<double, 4>& afStaves = chosen[2].second;
  for (std::size_t zi = 0; zi < 2; ++zi) {
    const std::array<double, 4>& af = chosen[zi].second;
    EXPECT_FALSE(af[0] < afStaves[2] && afStaves[0] < af[2] && af[1] < afStaves[3] && afStaves[1] < af[3])
        << "the notation cell meets title cell " << zi;
  }
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(spManager->Undo());
    const auto undone = page();
    ASSERT_EQ(undone.size(), 2u);
    // Where each title stood: its middle (a text cell's box is fitted to its lines round it).
    for (std::size_t zi = 0; zi < 2; ++zi) {
      EXPECT_NEAR(undone[zi].second[0] + undone[zi].second[2], before[zi].second[0] + before[zi].second[2], 1e-9) << zi;
      EXPECT_NEAR(undone[zi].second[1] + undone[zi].second[3], before[zi].second[1] + before[zi].second[3], 1e-9) << zi;
    }
    ASSERT_TRUE(spManager->Redo());
    const auto redone = page();
    ASSERT_EQ(redone.size(), 3u);
    for (std::size_t zi = 0; zi < 3; ++zi) EXPECT_EQ(redone[zi].second, chosen[zi].second) << zi;
  }
}

// A library host that runs out of memory the first time it is told of the scene's new preview: in
// Choose, a step between the commands it runs (the template laid again over the slide).
class QvRunsOutOnPreviewHost : public QvLibraryHost {
public:
  void UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) override {
    if (eCode == QV_UIUPDATE_GEOMETRY_PREVIEW && !m_bThrown) {
      m_bThrown = true;
      throw std::bad_alloc();
    }
    QvLibraryHost::UpdateFloatingBoxes(eCode, iValue);
  }
  bool m_bThrown = false;
};

// A Choose that fails between its commands is told once, what it did stays as one step of the undo
// history, and its undo group is closed: the next command is a step of its own (it was kept in the
// open group for good, with every later command, and none of them could be undone).
TEST_F(QvSetupPanelTest, AChooseThatFailsOnItsWayIsToldOnceAndClosesItsUndoGroup) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const boost::shared_ptr<QvSlide> spSlide = SetUpNewLesson();
  ASSERT_TRUE(spSlide);
  const qvSlideTemplate eOther =
      spSlide->Get_eSlideTemplate() == QV_SLIDETEMPLATE_AUDIO_GUITAR ? QV_SLIDETEMPLATE_TITLE_GUITAR : QV_SLIDETEMPLATE_AUDIO_GUITAR;
  const unsigned nUndo = spManager->Get_nUndo();
  Panel()->Collect_Dynamics();
  ASSERT_TRUE(Panel()->Set_eSlideTemplate(eOther));
  QvTestPanels::Clear();
  const auto spHost = boost::make_shared<QvRunsOutOnPreviewHost>();
  {
    const QvScopedHost<QvLibraryHost> scoped(spHost);
    Panel()->UpdateChangedFlags(false);
    EXPECT_FALSE(Panel()->ApplyChanges());
  }
  ASSERT_TRUE(spHost->m_bThrown);
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"The command \"setup\" failed: there was not enough memory for it (std::bad_alloc)."});
  EXPECT_EQ(spManager->Get_nUndo(), nUndo + 1);
  EXPECT_EQ(spManager->GetNextName(true, false), L"setup");
  ASSERT_EQ(spManager->Execute(L"state", L"a"), QV_CMDRESULT_OK);
  EXPECT_EQ(spManager->Get_nUndo(), nUndo + 2);
  EXPECT_EQ(spManager->GetNextName(true, false), L"state");
  ASSERT_TRUE(spManager->Undo());
  ASSERT_TRUE(spManager->Undo());
  EXPECT_EQ(spManager->Get_nUndo(), nUndo);
  // The same Choose again, the memory there, does what it was asked.
  QvTestPanels::Clear();
  Panel()->Collect_Dynamics();
  ASSERT_TRUE(Panel()->Set_eSlideTemplate(eOther));
  Choose();
  EXPECT_EQ(spSlide->Get_eSlideTemplate(), eOther);
  EXPECT_EQ(spManager->GetNextName(true, false), L"setup");
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{});
}

// A Choose that lays another template, of the same instrument and of another, and sets another
// tempo: its undo gives the slide back its template, its very page cells and its tempo, its redo the
// ones Choose made (the record kept the slide's files and slots but none of these, so an undo left
// the new template; and one of another instrument was left in place while the instrument went back).
TEST_F(QvSetupPanelTest, UndoAndRedoOfChooseGiveTheSlideBackItsTemplateCellsAndTempo) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const boost::shared_ptr<QvSlide> spSlide = SetUpNewLesson();
  ASSERT_TRUE(spSlide);
  const auto cells = [&] { return spSlide->Get_spSlideCanvas()->m_vspSlideCells; };
  const qvSlideTemplate eBefore = spSlide->Get_eSlideTemplate();
  ASSERT_EQ(QvGenericUtils::Get_eSlideTemplate_To_eInstrument(eBefore), QV_INSTRUMENT_GUITAR);
  const unsigned nBpmBefore = spSlide->Get_nBpm();
  const QvItemVector vspCellsBefore = cells();
  const qvSlideTemplate aeAfter[] = {
      eBefore == QV_SLIDETEMPLATE_AUDIO_GUITAR ? QV_SLIDETEMPLATE_TITLE_GUITAR : QV_SLIDETEMPLATE_AUDIO_GUITAR,
      QV_SLIDETEMPLATE_AUDIO_BASS};
  for (const qvSlideTemplate eAfter : aeAfter) {
    SCOPED_TRACE(QvUtf8::Encode(QvGenericUtils::Get_wszSlideTemplate(eAfter)));
    Panel()->Collect_Dynamics();
    ASSERT_TRUE(Panel()->Set_eSlideTemplate(eAfter));
    Panel()->Set_nBpm(nBpmBefore + 20);
    Choose();
    ASSERT_EQ(spSlide->Get_eSlideTemplate(), eAfter);
    ASSERT_EQ(spSlide->Get_nBpm(), nBpmBefore + 20);
    const QvItemVector vspCellsAfter = cells();
    ASSERT_NE(vspCellsAfter, vspCellsBefore) << "the new template lays cells of its own";
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(spManager->Undo());
      EXPECT_EQ(spSlide->Get_eSlideTemplate(), eBefore);
      EXPECT_EQ(spSlide->Get_nBpm(), nBpmBefore);
      EXPECT_EQ(cells(), vspCellsBefore);
      ASSERT_TRUE(spManager->Redo());
      EXPECT_EQ(spSlide->Get_eSlideTemplate(), eAfter);
      EXPECT_EQ(spSlide->Get_nBpm(), nBpmBefore + 20);
      EXPECT_EQ(cells(), vspCellsAfter);
    }
    // The panel shown again reads the slide as it stands.
    ASSERT_TRUE(spManager->Undo());
    Panel()->Collect_Dynamics();
    EXPECT_EQ(Panel()->Get_eSlideTemplate(), eBefore);
    EXPECT_EQ(Panel()->Get_nBpm(), nBpmBefore);
  }
}

namespace {
// What the slide shows and holds, as one text: its template, movie resolution and tempo, each page
// cell's fill and the file of the track it shows, the files of its tracks and of the lesson's entries.
std::string SlideShows(const boost::shared_ptr<QvSlide>& spSlide) {
  std::ostringstream s;
  s << "template " << spSlide->Get_eSlideTemplate() << ", resolution " << spSlide->Get_eMovieResolution() << ", tempo "
    << spSlide->Get_nBpm() << "; cells:";
  const auto fileOf = [](const boost::shared_ptr<QvTrack>& spTrack) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
    return spEntry ? QvStdPath(spEntry->Get_wfsPath()).filename().string() : std::string("-");
  };
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas())
    for (const boost::shared_ptr<QvItem>& spCell : spCanvas->m_vspSlideCells)
      if (spCell) s << " " << spCell->Get_eFill(QV_PATHPART_FILL) << "/" << fileOf(spCell->Get_spImageTrack());
  s << "; tracks:";
  for (const boost::shared_ptr<QvItem>& spItem : spSlide->m_avspRoots[QV_SLIDEROOT_TRACK])
    s << " " << fileOf(boost::dynamic_pointer_cast<QvTrack>(spItem));
  s << "; entries:";
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi)))
      s << " " << QvStdPath(spEntry->Get_wfsPath()).filename().string();
  return s.str();
}
}  // namespace

// What was given to the slide after a Choose, by no step of the undo history (File > Add File, a
// cell's own setting, the slide's settings), stays through the set-up's undo and redo: the record
// puts back only what Choose itself changed. The Choose lays another template, resolution and tempo;
// then one field is changed, and the slide as it then stands is the slide after the undo and the
// redo (a picture added by File > Add File into a cell was blanked by the undo). A Choose that keeps
// the template keeps its page's cells: they stay on the page through the undo, and a track or fill
// given to one since is what it shows after the undo and after the redo, where the record's own
// (the cell's before Choose, then after it) once came back over it.
TEST_F(QvSetupPanelTest, WhatWasGivenAfterChooseStaysThroughItsUndoAndRedo) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const fs::path fsPicture = m_fsFolder / "media" / "Cover.png";
  fs::create_directories(fsPicture.parent_path());
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "16x8", "xc:blue", fsPicture.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  const auto firstCell = [](const boost::shared_ptr<QvSlide>& spSlide) { return spSlide->Get_spSlideCanvas()->m_vspSlideCells.at(0); };
  using qvSlide = boost::shared_ptr<QvSlide>;
  const auto count = [](const std::string& sz, const std::string& szPart) {
    std::size_t n = 0;
    for (std::size_t zi = sz.find(szPart); zi != std::string::npos; zi = sz.find(szPart, zi + 1)) ++n;
    return std::to_string(n);
  };
  // The first page cell shows the reference sound's track, or fills another way.
  const auto cellTrack = [&](const qvSlide& sp) {
    const boost::shared_ptr<QvTrack> spTrack = sp->Get_spTrack_ByMediaEntry(sp->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA));
    ASSERT_TRUE(spTrack);
    ASSERT_NE(firstCell(sp)->Get_spImageTrack(), spTrack);
    firstCell(sp)->Set_spImageTrack(spTrack, false);
  };
  const auto cellTrackField = [&](const qvSlide& sp) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(firstCell(sp)->Get_spImageTrack().get()));
  };
  const auto cellFill = [&](const qvSlide& sp) {
    const qvDrawingFill eFill = firstCell(sp)->Get_eFill(QV_PATHPART_FILL);
    firstCell(sp)->Set_eFill(QV_PATHPART_FILL, eFill == QV_DRAWINGFILL_SOLID ? QV_DRAWINGFILL_LINEAR_GRADIENT : QV_DRAWINGFILL_SOLID);
  };
  const auto cellFillField = [&](const qvSlide& sp) { return std::to_string(firstCell(sp)->Get_eFill(QV_PATHPART_FILL)); };
  const struct {
    const char* szField;
    std::function<void(const qvSlide&)> fnChange;
    std::function<std::string(const qvSlide&)> fnField;  // the field as it stands
    // Whether the field is on the page the undo shows: Choose lays the page's cells anew, and a cell it
    // laid goes with the undo and comes back with the redo, holding what it was given.
    bool bShownUndone;
    // Whether Choose keeps the slide's template and resolution (it sets the tempo and the sound only).
    bool bTemplateKept = false;
    // Whether the change is a step of its own (an import), undone before Choose and redone after it.
    bool bOwnStep = false;
  } aCases[] = {
      // The picture joins the lesson, gets a track and fills a picture cell: each of the three stays.
      {"a picture by File > Add File",
       [&](const qvSlide&) {
         QvTestPanels::AnswerFilePanel(Wide(fsPicture));
         ASSERT_EQ(spManager->Execute(L"file", L"add,file"), QV_CMDRESULT_OK);
       },
       [&](const qvSlide& sp) { return count(SlideShows(sp), "Cover.png"); }, true, false, true},
      {"a cell's track", cellTrack, cellTrackField, false},
      {"a cell's fill", cellFill, cellFillField, false},
      {"a cell's track, the template kept", cellTrack, cellTrackField, true, true},
      {"a cell's fill, the template kept", cellFill, cellFillField, true, true},
      {"the template", [](const qvSlide& sp) { sp->Set_eSlideTemplate(QV_SLIDETEMPLATE_AUDIO_BASS); },
       [](const qvSlide& sp) { return std::to_string(sp->Get_eSlideTemplate()); }, true},
      {"the resolution", [](const qvSlide& sp) { ASSERT_TRUE(sp->Set_eMovieResolution(QV_MOVIERESOLUTION_SD_NTSC)); },
       [](const qvSlide& sp) { return std::to_string(sp->Get_eMovieResolution()); }, true},
      {"the tempo", [](const qvSlide& sp) { sp->Set_nBpm(sp->Get_nBpm() + 7); },
       [](const qvSlide& sp) { return std::to_string(sp->Get_nBpm()); }, true},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szField);
    const boost::shared_ptr<QvSlide> spSlide = SetUpNewLesson();
    ASSERT_TRUE(spSlide);
    const qvSlideTemplate eBefore = spSlide->Get_eSlideTemplate();
    const QvItemVector vspCellsBefore = spSlide->Get_spSlideCanvas()->m_vspSlideCells;
    Panel()->Collect_Dynamics();
    if (!c.bTemplateKept) {
      ASSERT_TRUE(Panel()->Set_eSlideTemplate(eBefore == QV_SLIDETEMPLATE_AUDIO_GUITAR ? QV_SLIDETEMPLATE_TITLE_GUITAR
                                                                                       : QV_SLIDETEMPLATE_AUDIO_GUITAR));
      Panel()->Set_eMovieResolution(spSlide->Get_eMovieResolution() == QV_MOVIERESOLUTION_SD_PAL_DV ? QV_MOVIERESOLUTION_SD_IPOD
                                                                                                  : QV_MOVIERESOLUTION_SD_PAL_DV);
    }
    Panel()->Set_nBpm(spSlide->Get_nBpm() + 20);
    QvTestPanels::AnswerFilePanel(Wide(SoundFile("Take.wav")));
    ASSERT_TRUE(Panel()->OnBrowse(8));
    const std::string szBeforeChoose = SlideShows(spSlide);
    Choose();
    ASSERT_EQ(spManager->GetNextName(true, false), L"setup");
    const std::string szAfterChoose = SlideShows(spSlide);
    ASSERT_NE(szAfterChoose, szBeforeChoose);
    if (c.bTemplateKept) {
      ASSERT_EQ(spSlide->Get_eSlideTemplate(), eBefore);
      ASSERT_EQ(spSlide->Get_spSlideCanvas()->m_vspSlideCells, vspCellsBefore) << "the kept template keeps its cells";
    }
    const std::string szFieldAfterChoose = c.fnField(spSlide);
    c.fnChange(spSlide);
    const std::string szGiven = SlideShows(spSlide), szField = c.fnField(spSlide);
    ASSERT_NE(szField, szFieldAfterChoose) << szGiven;
    if (c.bOwnStep) {
      ASSERT_EQ(spManager->GetNextName(true, false), L"import") << "the file joined as a step of its own";
      ASSERT_TRUE(spManager->Undo());
      EXPECT_EQ(c.fnField(spSlide), szFieldAfterChoose) << "after the import's undo: " << SlideShows(spSlide);
    }
    ASSERT_EQ(spManager->GetNextName(true, false), L"setup") << "the change is no step of the history";
    ASSERT_TRUE(spManager->Undo());
    if (c.bShownUndone && !c.bOwnStep) {
      EXPECT_EQ(c.fnField(spSlide), szField) << "after the undo: " << SlideShows(spSlide);
    }
    ASSERT_TRUE(spManager->Redo());
    if (c.bOwnStep) {
      ASSERT_TRUE(spManager->Redo());
    }
    EXPECT_EQ(c.fnField(spSlide), szField) << "after the redo: " << SlideShows(spSlide);
    EXPECT_EQ(SlideShows(spSlide), szGiven);
    QvTestPanels::Clear();
  }
}

namespace {
// The widget layer's stand-in: draws nothing, notes the last tooltip area laid for each id.
class QvSetupTipRecorder final : public QvGeoDrawHost {
public:
  struct qvArea {
    float x0, y0, x1, y1;
    bool bActive;
  };
  void Draw_GLTextureUI(int, int, float, float, float, float, float, int) override {}
  void Draw_TextRect(const std::wstring&, int, float, float, float, float, float, float, float, float, float) override {}
  void Set_fToolTipBox(int eToolTip, float x0, float y0, float x1, float y1, bool bActive) override {
    m_mapAreas[eToolTip] = {x0, y0, x1, y1, bActive};
  }
  std::map<int, qvArea> m_mapAreas;
};
}  // namespace

// Each button of the panel without a dot of its own (the four browse buttons, Cancel, Choose) lays
// a tooltip of its own over the box its press is tested in; closing the panel takes its buttons'
// and its dots' tooltips off the view, or they would answer over what shows there next.
TEST_F(QvSetupPanelTest, EachButtonLaysItsTooltipWhereItIsPressedAndTheTooltipsGoWithThePanel) {
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
  const boost::shared_ptr<QvSetupTipRecorder> spTips = boost::make_shared<QvSetupTipRecorder>();
  const QvScopedHost<QvGeoDrawHost> scopedHost(spTips);
  // One drawing unit a pixel, so that the press boxes (screen boxes) and the areas compare.
  glViewport(0, 0, QvGLTest::kWidth, QvGLTest::kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, QvGLTest::kWidth, 0, QvGLTest::kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  ASSERT_TRUE(Library()->GenNewProject(L"", false));
  Panel()->Draw_GL_PANEL(10, 10, 614, 570, nullptr, nullptr);

  const struct {
    int eElement, eToolTip;
  } aButtons[] = {{5, QV_TOOLTIP_SPANEL_PROJECT},  {8, QV_TOOLTIP_SPANEL_REFMEDIA}, {11, QV_TOOLTIP_SPANEL_NOTATION},
                  {17, QV_TOOLTIP_SPANEL_IMAGES},  {29, QV_TOOLTIP_SPANEL_CANCEL},  {30, QV_TOOLTIP_SPANEL_CHOOSE}};
  for (const auto& button : aButtons) {
    EXPECT_EQ(QvControllerSPanel::Get_eButtonToolTip(button.eElement), button.eToolTip) << button.eElement;
    ASSERT_TRUE(spTips->m_mapAreas.count(button.eToolTip)) << button.eElement;
    const QvSetupTipRecorder::qvArea& a = spTips->m_mapAreas.at(button.eToolTip);
    EXPECT_TRUE(a.bActive) << button.eElement;
    EXPECT_GT(a.x1 - a.x0, 10.0f) << button.eElement;
    EXPECT_GT(a.y1 - a.y0, 10.0f) << button.eElement;
    const QvBBox& kPress = Panel()->Get_kBBox(button.eElement);
    EXPECT_TRUE(kPress.Get_b2DPointInside((a.x0 + a.x1) / 2.0, (a.y0 + a.y1) / 2.0)) << button.eElement;
  }
  // The texts, the galleries and the dots have no tooltip of the panel's own.
  for (const int e : {0, 1, 2, 3, 4, 6, 7, 10, 22, 23, 24, 28})
    EXPECT_EQ(QvControllerSPanel::Get_eButtonToolTip(e), QV_TOOLTIP_COUNT) << e;
  // The dots lay theirs as every dot does.
  for (const int eDot : {84, 85, 86}) EXPECT_TRUE(spTips->m_mapAreas.count(eDot) && spTips->m_mapAreas.at(eDot).bActive) << eDot;

  Panel()->OnHidePanel();
  for (const int eTip : {85, 86, static_cast<int>(QV_TOOLTIP_SPANEL_PROJECT), static_cast<int>(QV_TOOLTIP_SPANEL_REFMEDIA),
                         static_cast<int>(QV_TOOLTIP_SPANEL_NOTATION), static_cast<int>(QV_TOOLTIP_SPANEL_IMAGES),
                         static_cast<int>(QV_TOOLTIP_SPANEL_CANCEL), static_cast<int>(QV_TOOLTIP_SPANEL_CHOOSE)})
    EXPECT_FALSE(spTips->m_mapAreas.at(eTip).bActive) << eTip;
}
