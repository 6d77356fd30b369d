// The file command's verbs that bring files into a project, run by commands against projects in a
// temporary folder, the panels answered by script: what "add" offers, a drop handed to the setup
// panel while the slide is not set up, a drop that names a file with a comma, and the program's
// own automatic audio coming in through "dragdrop_no_redirect" with no stand-in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <map>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "sound/GSOUND_AUDIO.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

namespace fs = std::filesystem;

class QvCommandFileMediaTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    QvFloatingBoxStatics::Reset_PoppedFloatingBox();
    QvControllerSPanel::Get_spControllerSPanel()->Set_bTakesRedirects(false);
    // The automatic audio is written where the program writes it when its resources are read-only.
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(Wide(m_fsFolder / "resources"));
    fs::create_directories(m_fsFolder / "resources");
  }
  void TearDown() override {
    QvControllerSPanel::Get_spControllerSPanel()->Set_bTakesRedirects(false);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const std::wstring& wszParams) { return Manager()->Execute(L"file", wszParams); }
  static std::wstring Wide(const fs::path& fsPath) { return QvUtf8::Decode(fsPath.string()); }

  // The program's new project, saved into the test folder through the save panel.
  boost::shared_ptr<QvProject> SavedNewProject(const char* szFolder = "Song.lesson") {
    EXPECT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / szFolder));
    EXPECT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    return QvLibrary::Get_spTargetProject();
  }

  // A project of no slide, saved: nothing is redirected to the setup panel.
  boost::shared_ptr<QvProject> SavedProjectWithoutSlide() {
    const boost::shared_ptr<QvProject> spProject = AddProject(L"Loose");
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Loose.lesson"));
    EXPECT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    return spProject;
  }

  // A real sound file (the program's ten seconds of silence) under the name.
  fs::path SoundFile(const std::string& szName) {
    const fs::path fsMade = m_fsFolder / "made";
    fs::create_directories(fsMade);
    EXPECT_TRUE(QvAudio::Gen_AutoAudioFiles(Wide(fsMade).c_str()));
    const fs::path fsFile = m_fsFolder / "media" / szName;
    fs::create_directories(fsFile.parent_path());
    fs::copy_file(fsMade / "kd_autoaudio_10_secs.wav", fsFile, fs::copy_options::overwrite_existing);
    return fsFile;
  }

  static unsigned Entries(const boost::shared_ptr<QvProject>& spProject, qvMedia eMedia) {
    return spProject->Get_nMediaEntriesByType(eMedia);
  }
};

TEST_F(QvCommandFileMediaTest, AddFileOffersEveryKindInOnePanelTitledAfterTheLastRow) {
  SavedNewProject();
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"add,file"), QV_CMDRESULT_CANCELED);
  ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
  const qvFilePanelRequest panel = QvTestPanels::FilePanels()[0];
  EXPECT_TRUE(panel.bOpen);
  EXPECT_FALSE(panel.bChooseFolders);
  EXPECT_EQ(panel.wszTitle, L"Add Project File");
  // Nine rows: 1 slide, 25 sound, 2 MIDI, 8 image, 1 vector image, 3 movie, 6 notation, 2 scene and
  // 1 project kinds; no PDF, which no reader takes.
  EXPECT_EQ(panel.vFilters.size(), 49u);
  EXPECT_EQ(std::count(panel.vFilters.begin(), panel.vFilters.end(), QV_FILEFILTER_PDF), 0);
  for (const qvFileFilter eKind : {QV_FILEFILTER_XLI, QV_FILEFILTER_MP3, QV_FILEFILTER_SMF, QV_FILEFILTER_SVG, QV_FILEFILTER_RGBA,
                                   QV_FILEFILTER_MOV, QV_FILEFILTER_MPG, QV_FILEFILTER_GP4, QV_FILEFILTER_OBJ, QV_FILEFILTER_LESSON})
    EXPECT_EQ(std::count(panel.vFilters.begin(), panel.vFilters.end(), eKind), 1) << eKind;
}

TEST_F(QvCommandFileMediaTest, EachKindHasItsPanelAndTheKindsReachedOnlyThroughFileDoNothing) {
  SavedNewProject();
  struct qvCase {
    const wchar_t* wszArgument;
    const wchar_t* wszTitle;  // null: no panel, result 0
    std::size_t nFilters;
  };
  const qvCase aCases[] = {
      {L"fileslide", L"Add Slide File", 1},       {L"fileaudio", L"Add Audio File", 25},
      {L"filemidi", L"Add MIDI File", 2},         {L"fileimage", L"Add Image File", 8},
      {L"filevecimage", L"Add Vector Image File", 1}, {L"filegeometry", L"Add 3D Geometry File", 2},
      {L"filemovie", nullptr, 0},                 {L"filenotation", nullptr, 0},
      {L"fileproject", nullptr, 0},               {L"File", nullptr, 0},
  };
  for (const qvCase& c : aCases) {
    QvTestPanels::Clear();
    QvTestPanels::CancelFilePanel();
    const int eResult = Run(std::wstring(L"add,") + c.wszArgument);
    const std::vector<qvFilePanelRequest> vPanels = QvTestPanels::FilePanels();
    if (!c.wszTitle) {
      EXPECT_EQ(eResult, QV_CMDRESULT_OK) << QvUtf8::Encode(c.wszArgument);
      EXPECT_TRUE(vPanels.empty()) << QvUtf8::Encode(c.wszArgument);
      continue;
    }
    EXPECT_EQ(eResult, QV_CMDRESULT_CANCELED);
    ASSERT_EQ(vPanels.size(), 1u) << QvUtf8::Encode(c.wszArgument);
    EXPECT_EQ(vPanels[0].wszTitle, c.wszTitle);
    EXPECT_EQ(vPanels[0].vFilters.size(), c.nFilters) << QvUtf8::Encode(c.wszArgument);
  }
}

TEST_F(QvCommandFileMediaTest, ANeverSavedProjectIsSavedFirstAndACancelledSaveFails) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  for (const wchar_t* wszParams : {L"add,folder", L"add,file", L"dragdrop,/tmp/Take.wav"}) {
    QvTestPanels::Clear();
    QvTestPanels::CancelFilePanel();
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_FAILED) << QvUtf8::Encode(wszParams);
    // Only the save panel was shown: the add did not go on to its own.
    ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
    EXPECT_EQ(QvTestPanels::FilePanels()[0].wszTitle, L"Save Project");
  }
  EXPECT_FALSE(QvLibrary::Get_spTargetProject()->Get_bPathComplete());
}

TEST_F(QvCommandFileMediaTest, ADropOnASlideNotSetUpGoesToTheSetupPanelAndTheNoRedirectDropAddsIt) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  // A setup panel that takes files over, as its Choose step will.
  QvControllerSPanel::Get_spControllerSPanel()->Set_bTakesRedirects(true);
  const fs::path fsTake = SoundFile("Take, One.wav");
  const unsigned nBefore = Entries(spProject, QV_MEDIA_AUDIO);

  ASSERT_EQ(Run(L"dragdrop," + Wide(fsTake)), QV_CMDRESULT_OK);
  EXPECT_EQ(QvStdPath(QvControllerSPanel::Get_spControllerSPanel()->Get_wfsRedirect(QV_MEDIA_AUDIO)), fsTake);
  EXPECT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  EXPECT_EQ(Entries(spProject, QV_MEDIA_AUDIO), nBefore);

  // The path holds a comma: the rest of the text after the verb is the path.
  ASSERT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsTake)), QV_CMDRESULT_OK);
  EXPECT_EQ(Entries(spProject, QV_MEDIA_AUDIO), nBefore + 1);
  const boost::shared_ptr<QvMediaEntry> spAdded =
      QvUIFileIO::Get_spUIFileIO()->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO);
  ASSERT_TRUE(spAdded);
  EXPECT_EQ(QvStdPath(spAdded->Get_wfsPath()).filename(), "Take, One.wav");
  EXPECT_TRUE(fs::is_regular_file(QvStdPath(spAdded->Get_wfsPath())));
  EXPECT_EQ(QvTestPanels::Progress().front(), L"Reading media...");
}

// A file dropped on the set-up panel of a lesson never saved saves the lesson first: the panel's
// project line names the saved lesson at once, not the "Untitled.lesson" it collected as it
// showed. A Save As then asks for its folder (once it saved in place, to the folder the panel
// named, shown or closed since). A save while the panel is not shown leaves it to collect the
// folder at its opening.
TEST_F(QvCommandFileMediaTest, TheSetupPanelNamesTheLessonADropOnItSaved) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  spPanel->Set_bTakesRedirects(true);
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  ASSERT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  spPanel->Collect_Dynamics();  // as the panel does when it shows
  EXPECT_EQ(spPanel->Get_wszProjectText(), L"Untitled.lesson");
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(Run(L"dragdrop," + Wide(SoundFile("Take.wav"))), QV_CMDRESULT_OK);
  QvTestPanels::Clear();
  EXPECT_EQ(QvStdPath(QvLibrary::Get_spTargetProject()->Get_wfsPath()), m_fsFolder / "Song.lesson");
  EXPECT_EQ(QvStdPath(spPanel->Get_wfsPath(QV_SPANELPATH_PROJECT)), m_fsFolder / "Song.lesson");
  EXPECT_EQ(spPanel->Get_wszProjectText(), L"Song.lesson");
  // A Save As asks for its folder, the panel shown or closed since (it keeps the folder it names),
  // and the shown panel names the folder saved to.
  for (const bool bShown : {true, false}) {
    const fs::path fsCopy = m_fsFolder / (bShown ? "Copy.lesson" : "Other copy.lesson");
    if (!bShown) QvFloatingBoxStatics::Reset_PoppedFloatingBox();
    QvTestPanels::AnswerFilePanel(Wide(fsCopy));
    ASSERT_EQ(Run(L"saveas,0"), QV_CMDRESULT_OK) << bShown;
    QvTestPanels::Clear();
    EXPECT_EQ(QvStdPath(QvLibrary::Get_spTargetProject()->Get_wfsPath()), fsCopy) << bShown;
    EXPECT_TRUE(fs::is_directory(fsCopy)) << bShown;
    EXPECT_EQ(QvStdPath(spPanel->Get_wfsPath(QV_SPANELPATH_PROJECT)), m_fsFolder / "Copy.lesson") << bShown;
  }

  spPanel->Clear();
  SavedNewProject("Other.lesson");
  EXPECT_TRUE(spPanel->Get_wfsPath(QV_SPANELPATH_PROJECT).empty());
}

// Files dropped while the set-up panel shows (its redirects collected when it showed): each joins
// the slot of its kind at once, a picture the next free one, and Choose reads it from there. A
// slot holding another file picked meanwhile keeps it, and the newcomer is refused, said once;
// the slide's own file of a slot is replaced. Nothing joins the project before Choose.
TEST_F(QvCommandFileMediaTest, FilesDroppedWhileTheSetupPanelShowsJoinItsSlotsOrAreRefused) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  spPanel->Set_bTakesRedirects(true);
  const fs::path fsTake = SoundFile("Take.wav");
  ASSERT_EQ(Run(L"dragdrop," + Wide(fsTake)), QV_CMDRESULT_OK);
  ASSERT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  spPanel->Collect_Dynamics();  // as the panel does when it shows
  ASSERT_EQ(QvStdPath(spPanel->Get_wfsPath(QV_SPANELPATH_REFMEDIA)), fsTake);
  const auto AllEntries = [&spProject] {
    unsigned n = 0;
    while (spProject->Get_spMediaEntry(static_cast<int>(n))) ++n;
    return n;
  };
  const unsigned nEntries = AllEntries();
  const std::wstring wszHeld = L"\" was not added: the set-up panel already holds \"";
  struct qvCase {
    const char* szFile;
    int eResult;
    qvSPanelPath ePath;     // the slot that holds szHeld afterwards
    const char* szHeld;
    const wchar_t* wszWhy;  // the end of the message for a refusal
  };
  const qvCase aCases[] = {
      {"A.png", QV_CMDRESULT_OK, QV_SPANELPATH_IMAGE01, "A.png", nullptr},
      {"B.png", QV_CMDRESULT_OK, QV_SPANELPATH_IMAGE02, "B.png", nullptr},
      {"Tune.musicxml", QV_CMDRESULT_OK, QV_SPANELPATH_NOTATION, "Tune.musicxml", nullptr},
      {"Tune.musicxml", QV_CMDRESULT_OK, QV_SPANELPATH_NOTATION, "Tune.musicxml", nullptr},
      {"Tab.gp4", QV_CMDRESULT_FAILED, QV_SPANELPATH_NOTATION, "Tune.musicxml", L"Tune.musicxml\" as the slide's score or tab."},
      {"Clip.mov", QV_CMDRESULT_FAILED, QV_SPANELPATH_REFMEDIA, "Take.wav", L"Take.wav\" as the slide's reference movie or audio."},
      {"Song.mid", QV_CMDRESULT_OK, QV_SPANELPATH_MIDI, "Song.mid", nullptr},
      {"C.png", QV_CMDRESULT_OK, QV_SPANELPATH_IMAGE03, "C.png", nullptr},
      {"D.png", QV_CMDRESULT_OK, QV_SPANELPATH_IMAGE04, "D.png", nullptr},
      {"E.png", QV_CMDRESULT_FAILED, QV_SPANELPATH_IMAGE04, "D.png", L"D.png\" as the last of the slide's four pictures."},
  };
  for (const qvCase& c : aCases) {
    QvTestPanels::Clear();
    const fs::path fsFile = WriteFile(fs::path("drag") / c.szFile);
    EXPECT_EQ(Run(L"dragdrop," + Wide(fsFile)), c.eResult) << c.szFile;
    EXPECT_EQ(QvStdPath(spPanel->Get_wfsPath(c.ePath)).filename(), c.szHeld) << c.szFile;
    const std::vector<std::wstring> vwszMessages = QvTestPanels::Messages();
    if (!c.wszWhy) {
      EXPECT_TRUE(vwszMessages.empty()) << c.szFile;
      continue;
    }
    ASSERT_EQ(vwszMessages.size(), 1u) << c.szFile;
    EXPECT_EQ(vwszMessages[0], L"The file \"" + Wide(fsFile) + wszHeld + c.wszWhy +
                                   L" Choose or Cancel the set-up first, or pick the file with the panel's own button.");
  }
  EXPECT_TRUE(spPanel->Get_wfsRedirect(QV_MEDIA_NOTATION).empty());
  EXPECT_TRUE(spPanel->Get_wfsRedirect(QV_MEDIA_IMAGE).empty());
  EXPECT_EQ(AllEntries(), nEntries);
}

TEST_F(QvCommandFileMediaTest, RefusedFilesAndAMissingPathFail) {
  SavedNewProject();
  const fs::path fsNotes = WriteFile("notes.txt");
  // Not a media kind, so not redirected either: the add refuses it.
  EXPECT_EQ(Run(L"dragdrop," + Wide(fsNotes)), QV_CMDRESULT_FAILED);
  EXPECT_TRUE(QvControllerSPanel::Get_spControllerSPanel()->Get_wfsRedirect(QV_MEDIA_SLIDE).empty());
  EXPECT_EQ(Run(L"dragdrop_no_redirect," + Wide(m_fsFolder)), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Run(L"dragdrop"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"dragdrop_no_redirect,"), QV_CMDRESULT_WRONGPARAMS);
}

TEST_F(QvCommandFileMediaTest, AFileAndAFolderChosenInThePanelsJoinAProjectOfNoSlide) {
  const boost::shared_ptr<QvProject> spProject = SavedProjectWithoutSlide();
  QvTestPanels::AnswerFilePanel(Wide(SoundFile("Single.wav")));
  ASSERT_EQ(Run(L"add,fileaudio"), QV_CMDRESULT_OK);
  EXPECT_EQ(Entries(spProject, QV_MEDIA_AUDIO), 1u);

  SoundFile("set/One.wav");
  SoundFile("set/Two.wav");
  WriteFile("media/set/readme.txt");
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "media" / "set"));
  ASSERT_EQ(Run(L"add,folder"), QV_CMDRESULT_OK);
  EXPECT_EQ(Entries(spProject, QV_MEDIA_AUDIO), 3u);
  const qvFilePanelRequest folderPanel = QvTestPanels::FilePanels().back();
  EXPECT_TRUE(folderPanel.bChooseFolders);
  EXPECT_TRUE(folderPanel.vFilters.empty());

  // A folder with nothing to add is a failure, not a success that added nothing.
  fs::create_directories(m_fsFolder / "empty");
  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "empty"));
  EXPECT_EQ(Run(L"add,folder"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{L"The folder \"" + Wide(m_fsFolder / "empty") +
                                                                  L"\" holds no file that can be added to the project."});
}

TEST_F(QvCommandFileMediaTest, TheAutomaticAudioComesInThroughTheRealCommandOncePerProject) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const boost::shared_ptr<QvSlide> spFirst = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spFirst);
  const boost::shared_ptr<QvSlide> spSecond = AddSlideEntry(spProject, L"Chorus")->Get_spItem_SLIDE();
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spProject, spFirst));
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spProject, spSecond));
  unsigned nAuto = 0;
  for (int zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(zi); ++zi)
    if (spEntry->Get_bAutoAudio()) ++nAuto;
  EXPECT_EQ(nAuto, 1u);
  EXPECT_EQ(spFirst->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO), spSecond->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO));
}

// The index names the automatic audio by the length soxi reads from its file, at the save that
// brought it in and after a reopen, and the entry reopened holds what the index says (the index
// once said 0 while the reopened entry held the file's ten seconds).
TEST_F(QvCommandFileMediaTest, TheIndexGivesTheAutomaticAudioTheLengthOfItsFile) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const fs::path fsLesson = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spProject, QvLibrary::Get_spTargetSlide()));
  // The automatic audio's length in the index, with the milliseconds soxi reads from its file.
  const auto Lengths = [&fsLesson] {
    pugi::xml_document index;
    EXPECT_TRUE(index.load_file((fsLesson / "index.xml").c_str()));
    for (const pugi::xml_node entry : index.child("project").children("mediaentry")) {
      if (std::string(entry.attribute("autoaudio").value()) != "true") continue;
      int iStatus = -1;
      const std::string szSeconds = QvRunProgram({"/usr/bin/soxi", "-D", (fsLesson / entry.attribute("path").value()).string()}, &iStatus);
      EXPECT_EQ(iStatus, 0) << szSeconds;
      return std::make_pair(entry.attribute("duration").as_double(-1.0), std::atof(szSeconds.c_str()) * 1000.0);
    }
    ADD_FAILURE() << "no automatic audio in the index";
    return std::make_pair(-1.0, 0.0);
  };
  const std::pair<double, double> saved = Lengths();
  ASSERT_GT(saved.second, 0.0);
  EXPECT_NEAR(saved.first, saved.second, 0.5) << "the index's length against soxi's";

  ASSERT_EQ(Run(L"close,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"open," + Wide(fsLesson)), QV_CMDRESULT_OK);
  boost::shared_ptr<QvMediaEntry> spAuto;
  for (int zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetProject()->Get_spMediaEntry(zi); ++zi)
    if (spEntry->Get_bAutoAudio()) spAuto = spEntry;
  ASSERT_TRUE(spAuto);
  spAuto->ForceLoadItem();
  EXPECT_DOUBLE_EQ(spAuto->m_fDuration, saved.first) << "the reopened entry against its index";
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  EXPECT_NEAR(Lengths().first, saved.second, 0.5);
}

TEST_F(QvCommandFileMediaTest, ASlideFileAddedIsShownAtOnce) {
  SavedNewProject("First.lesson");
  const fs::path fsSlide = QvStdPath(QvLibrary::Get_spTargetSlide()->Get_spAssociatedMediaEntry()->Get_wfsPath());
  ASSERT_TRUE(fs::is_regular_file(fsSlide));
  SavedNewProject("Second.lesson");
  const boost::shared_ptr<QvSlide> spBefore = QvLibrary::Get_spTargetSlide();
  ASSERT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsSlide)), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvMediaEntry> spAdded =
      QvUIFileIO::Get_spUIFileIO()->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_SLIDE);
  ASSERT_TRUE(spAdded);
  EXPECT_NE(QvLibrary::Get_spTargetSlide(), spBefore);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spAdded->Get_spItem_SLIDE());
}

// With no setup panel to take them over, a PNG and a Standard MIDI File chosen in the add panel on a
// new project (its slide not set up) are copied into their kind's folders, become entries, are
// written in the index on save (read by pugixml) and come back on open.
TEST_F(QvCommandFileMediaTest, FilesAddedToANewProjectAreCopiedIndexedAndReadBack) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const fs::path fsLesson = m_fsFolder / "Song.lesson";
  const fs::path fsPicture = m_fsFolder / "media" / "Cover.png";
  const fs::path fsTune = m_fsFolder / "media" / "Tune.mid";
  fs::create_directories(fsPicture.parent_path());
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "8x4", "xc:red", fsPicture.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  QvRunProgram({"/usr/bin/python3", "-c",
                "import mido,sys\nm=mido.MidiFile();t=mido.MidiTrack();m.tracks.append(t)\n"
                "t.append(mido.Message('note_on',note=60,velocity=90,time=0))\n"
                "t.append(mido.Message('note_off',note=60,time=480))\nm.save(sys.argv[1])",
                fsTune.string()},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  for (const fs::path& fsFile : {fsPicture, fsTune}) {
    QvTestPanels::AnswerFilePanel(Wide(fsFile));
    ASSERT_EQ(Run(L"add,file"), QV_CMDRESULT_OK) << fsFile;
  }
  EXPECT_TRUE(QvControllerSPanel::Get_spControllerSPanel()->Get_wfsRedirect(QV_MEDIA_IMAGE).empty());
  EXPECT_EQ(Entries(spProject, QV_MEDIA_IMAGE), 1u);
  EXPECT_EQ(Entries(spProject, QV_MEDIA_MIDI), 1u);
  EXPECT_TRUE(fs::is_regular_file(fsLesson / "Image" / "Cover.png"));
  EXPECT_TRUE(fs::is_regular_file(fsLesson / "MIDI" / "Tune.mid"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);

  pugi::xml_document index;
  ASSERT_TRUE(index.load_file((fsLesson / "index.xml").c_str()));
  std::map<std::string, std::string> mapPaths;
  for (const pugi::xml_node entry : index.child("project").children("mediaentry"))
    mapPaths[entry.attribute("path").value()] = entry.attribute("media").value();
  EXPECT_EQ(mapPaths["Image/Cover.png"], "image");
  EXPECT_EQ(mapPaths["MIDI/Tune.mid"], "midi");

  ASSERT_EQ(Run(L"close,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"open," + Wide(fsLesson)), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvProject> spOpened = QvLibrary::Get_spTargetProject();
  ASSERT_NE(spOpened, spProject);
  EXPECT_EQ(Entries(spOpened, QV_MEDIA_IMAGE), 1u);
  EXPECT_EQ(Entries(spOpened, QV_MEDIA_MIDI), 1u);
  for (int zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spOpened->Get_spMediaEntry(zi); ++zi)
    if (spEntry->Get_eMedia() == QV_MEDIA_IMAGE || spEntry->Get_eMedia() == QV_MEDIA_MIDI) {
      EXPECT_TRUE(spEntry->Get_spItem()) << QvUtf8::Encode(spEntry->Get_wszName());
    }
}

// A model read into the lesson's own kind (box.obj kept as Geometry/box.xob) keeps the teacher's
// file name on its lane, through a save (the index, read by pugixml, holds it beside the path) and a
// reopen; a file kept under its own name (a sound) writes no such name.
TEST_F(QvCommandFileMediaTest, ALaneKeepsTheNameOfTheFileTheTeacherBroughtIn) {
  SavedNewProject();
  const fs::path fsLesson = m_fsFolder / "Song.lesson";
  const fs::path fsModel = m_fsFolder / "media" / "box.obj";
  fs::create_directories(fsModel.parent_path());
  std::ofstream(fsModel) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  const fs::path fsSound = SoundFile("Take.wav");
  for (const fs::path& fsFile : {fsModel, fsSound})
    ASSERT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsFile)), QV_CMDRESULT_OK) << fsFile;
  // The lanes of the two files (the slide's instrument has one of its own).
  const auto Captions = [] {
    std::vector<std::wstring> vwsz;
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    for (int zi = 0; spSlide && spSlide->Get_spTrack(zi); ++zi) {
      const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(zi);
      if (spTrack->Get_eMedia() == QV_MEDIA_GEOMETRY || spTrack->Get_eMedia() == QV_MEDIA_AUDIO)
        if (!spTrack->Get_spMediaEntry_Geometry() || !spTrack->Get_spMediaEntry_Geometry()->Get_spChildInstrument())
          vwsz.push_back(spTrack->Get_wszRegionCaption(spTrack->Get_spRegion(0)));
    }
    std::sort(vwsz.begin(), vwsz.end());
    return vwsz;
  };
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"Take.wav", L"box.obj"}));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  pugi::xml_document index;
  ASSERT_TRUE(index.load_file((fsLesson / "index.xml").c_str()));
  std::map<std::string, std::string> mapSources;
  for (const pugi::xml_node entry : index.child("project").children("mediaentry"))
    mapSources[entry.attribute("path").value()] = entry.attribute("sourcename") ? entry.attribute("sourcename").value() : "-";
  EXPECT_EQ(mapSources["Geometry/box.xob"], "box.obj");
  EXPECT_EQ(mapSources["Audio/Take.wav"], "-");
  ASSERT_EQ(Run(L"close,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"open," + Wide(fsLesson)), QV_CMDRESULT_OK);
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"Take.wav", L"box.obj"}));
}

// What a teacher drops on a set-up slide is on it: a picture shows in an image cell of the page (a
// new one where none is free), a sound longer than the song makes the song as long as itself;
// each drop is one step that one undo takes back whole (the picture once joined the lesson and
// showed nowhere).
TEST_F(QvCommandFileMediaTest, ADropOnASetUpSlideShowsOnItsPageAndLengthensItsSongInOneStep) {
  SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  ASSERT_EQ(Run(L"dragdrop_no_redirect," + Wide(SoundFile("Reference.wav"))), QV_CMDRESULT_OK);
  const fs::path fsPicture = m_fsFolder / "media" / "Chart.png";
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "8x4", "xc:red", fsPicture.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  ASSERT_TRUE(spCanvas);
  // Every image cell taken first: the picture needs a new one.
  while (const boost::shared_ptr<QvSlideCell> spFree = spCanvas->Get_spUnassignedSlideCell())
    spFree->Set_spImageTrack(spSlide->Get_spTrack(0), false);
  const unsigned nCells = spCanvas->Get_nSlideCellsByType(QV_SLIDECELL_MOVIE_IMAGE);
  const auto Shown = [&](const fs::path& fsFile) {
    for (unsigned zi = 0; const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Get_spSlideCell(zi); ++zi)
      if (const boost::shared_ptr<QvTrack> spTrack = spCell->Get_spImageTrack())
        if (spTrack->Get_spImageMediaEntry() && spTrack->Get_spImageMediaEntry()->Get_wszName() == Wide(fsFile.filename()))
          return spCell->Get_eFill(QV_PATHPART_FILL) == QV_DRAWINGFILL_IMAGE;
    return false;
  };
  const unsigned nUndo = Manager()->Get_nUndo();
  ASSERT_EQ(Run(L"dragdrop," + Wide(fsPicture)), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << QvUtf8::Encode(QvTestPanels::Messages().front());
  EXPECT_TRUE(Shown(fsPicture));
  EXPECT_EQ(spCanvas->Get_nSlideCellsByType(QV_SLIDECELL_MOVIE_IMAGE), nCells + 1);
  EXPECT_EQ(Manager()->Get_nUndo(), nUndo + 1) << "one step";
  ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_FALSE(Shown(fsPicture));
  EXPECT_EQ(spCanvas->Get_nSlideCellsByType(QV_SLIDECELL_MOVIE_IMAGE), nCells);

  // Ten seconds of sound are five bars of 4/4 at 120 BPM: the song's one bar grows to them.
  const unsigned nBars = spSlide->Get_nBars(true);
  ASSERT_LT(nBars, 5u);
  ASSERT_EQ(Run(L"dragdrop," + Wide(SoundFile("Take.wav"))), QV_CMDRESULT_OK);
  EXPECT_EQ(spSlide->Get_nBars(true), 5u);
  ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(spSlide->Get_nBars(true), nBars);
}

// A name near the longest the file system takes (250 bytes) joins the lesson in each kind, and its
// preview can be written where its kind has one: the temporary of each file written for it is
// shorter than the name plus its mark.
TEST_F(QvCommandFileMediaTest, NamesOfTwoHundredFiftyBytesJoinWithTheirPreviews) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const fs::path fsMedia = m_fsFolder / "media";
  fs::create_directories(fsMedia);
  const auto longName = [](const std::string& szExt) { return std::string(250 - szExt.size(), 'n') + szExt; };
  const fs::path fsSound = SoundFile(longName(".wav"));
  const fs::path fsPicture = fsMedia / longName(".png");
  const fs::path fsTune = fsMedia / longName(".mid");
  const fs::path fsModel = fsMedia / longName(".obj");
  const fs::path fsScore = fsMedia / longName(".musicxml");
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "8x4", "xc:red", fsPicture.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  QvRunProgram({"/usr/bin/python3", "-c",
                "import mido,sys\nm=mido.MidiFile();t=mido.MidiTrack();m.tracks.append(t)\n"
                "t.append(mido.Message('note_on',note=60,velocity=90,time=0))\n"
                "t.append(mido.Message('note_off',note=60,time=480))\nm.save(sys.argv[1])",
                fsTune.string()},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  std::ofstream(fsModel) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  fs::copy_file(fs::path("tests") / "generic" / "data" / "musicxml" / "title-credits.xml", fsScore);
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const struct {
    fs::path fsFile;
    qvMedia eMedia;
    qvPreview ePreview;  // QV_PREVIEW_COUNT: not looked at
  } aCases[] = {{fsSound, QV_MEDIA_AUDIO, QV_PREVIEW_XIM},
                {fsPicture, QV_MEDIA_IMAGE, QV_PREVIEW_XIM},
                {fsTune, QV_MEDIA_MIDI, QV_PREVIEW_XIM},
                {fsModel, QV_MEDIA_GEOMETRY, QV_PREVIEW_COUNT},
                {fsScore, QV_MEDIA_NOTATION, QV_PREVIEW_COUNT}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.fsFile.extension());
    ASSERT_EQ(c.fsFile.filename().native().size(), 250u);
    QvTestPanels::Clear();
    const unsigned nBefore = Entries(spProject, c.eMedia);
    QvTestPanels::AnswerFilePanel(Wide(c.fsFile));
    EXPECT_EQ(Run(L"add,file"), QV_CMDRESULT_OK);
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{});
    ASSERT_EQ(Entries(spProject, c.eMedia), nBefore + 1);
  }
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{});
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.fsFile.extension());
    if (c.ePreview == QV_PREVIEW_COUNT) continue;
    boost::shared_ptr<QvMediaEntry> spAdded;
    for (int zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(zi); ++zi)
      if (spEntry->Get_eMedia() == c.eMedia) spAdded = spEntry;
    ASSERT_TRUE(spAdded);
    // Its preview's name fits in a name, and is written as every preview is (the unit tests draw
    // no preview: the bytes stand for one).
    const fs::path fsPreview = QvStdPath(spAdded->Get_wfsPreviewPath(c.ePreview));
    EXPECT_EQ(fsPreview.parent_path(), QvStdPath(spAdded->Get_wfsPath()).parent_path());
    EXPECT_LE(fsPreview.filename().native().size(), 255u);
    EXPECT_TRUE(QvSafeWriter::WriteFile(fsPreview, "preview")) << fsPreview;
    EXPECT_TRUE(fs::is_regular_file(fsPreview)) << fsPreview;
  }
}

// A file that does not join the project says why, once, naming the file; never a silent success.
TEST_F(QvCommandFileMediaTest, AFileThatCannotBeAddedSaysWhyOnce) {
  SavedNewProject();
  const fs::path fsDamaged = WriteFile("media/Damaged.mid");  // text, no MIDI header
  const struct {
    fs::path fsFile;
    const wchar_t* wszWhy;
  } aCases[] = {{WriteFile("media/notes.txt"), L"a lesson holds no files of the kind \".txt\"."},
                {m_fsFolder / "media" / "Gone.png", L"there is no such file."},
                {m_fsFolder / "media", L"it is a folder."},
                {m_fsFolder / "media" / "Pipe.wav", L"it is not a regular file."}};
  ASSERT_EQ(::mkfifo((m_fsFolder / "media" / "Pipe.wav").c_str(), 0600), 0);
  for (const auto& c : aCases) {
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(Wide(c.fsFile));
    EXPECT_EQ(Run(L"add,file"), QV_CMDRESULT_FAILED) << c.fsFile;
    EXPECT_EQ(QvTestPanels::Messages(),
              std::vector<std::wstring>{L"The file \"" + Wide(c.fsFile) + L"\" cannot be added to the project: " + c.wszWhy})
        << c.fsFile;
  }
  // A damaged MIDI file and a damaged slide are refused by their readers, which say why, naming the
  // file: the add says nothing more.
  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(fsDamaged));
  EXPECT_EQ(Run(L"add,file"), QV_CMDRESULT_FAILED);
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0].rfind(L"The file \"" + Wide(fsDamaged) + L"\" cannot be read: ", 0), 0u)
      << QvUtf8::Encode(QvTestPanels::Messages()[0]);

  QvTestPanels::Clear();
  const fs::path fsSlide = WriteFile("media/Cut.xli");
  std::ofstream(fsSlide) << "<?xml version=\"1.0\" ?>\n<slide name=";
  EXPECT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsSlide)), QV_CMDRESULT_FAILED);
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"Cut.xli\" cannot be read"), std::wstring::npos) << QvUtf8::Encode(QvTestPanels::Messages()[0]);
}

// A library host whose selecting of the first item of a kind runs out of memory: a step of an
// import after its entry joined the lesson (the new sound selected, the new slide's clip selected
// as the slide is shown).
class QvRunsOutOnSelectHost : public QvLibraryHost {
public:
  explicit QvRunsOutOnSelectHost(qvItemType eType) : m_eType(eType) {}
  void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bUnselectOthers, bool bMoveNeedle) override {
    if (spItem && spItem->Get_eItemType() == m_eType && !m_bThrown) {
      m_bThrown = true;
      throw std::bad_alloc();
    }
    QvLibraryHost::SelectAfterCreation(spItem, bUnselectOthers, bMoveNeedle);
  }
  bool m_bThrown = false;

private:
  qvItemType m_eType;
};

// An import that runs out of memory after its entry joined the lesson is told once, as a file too
// big to import, and leaves the lesson as it was: no entry, no item in the library, no clip or
// track on the slide, the same slide shown, no file brought into the project folder, and the
// histories as before (the switch that showed a new slide taken back out).
TEST_F(QvCommandFileMediaTest, AnImportThatFailsAfterItsEntryJoinedIsToldOnceAndTakenBackWhole) {
  SavedNewProject("First.lesson");
  const fs::path fsSlide = QvStdPath(QvLibrary::Get_spTargetSlide()->Get_spAssociatedMediaEntry()->Get_wfsPath());
  const fs::path fsSound = SoundFile("Take.wav");
  // A score with a title: it fills the slide's title cell as it joins, and the cell is taken back too.
  const fs::path fsScore = WriteFile("media/Air.musicxml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\">\n"
                            "  <work><work-title>Evening Air</work-title></work>\n"
                            "  <part-list><score-part id=\"P1\"><part-name>Air</part-name></score-part></part-list>\n"
                            "  <part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                            "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
                            "</attributes><note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
                            "<type>whole</type></note></measure></part>\n</score-partwise>\n");
  const struct {
    fs::path fsFile;
    qvItemType eFailsOnSelecting;
    unsigned ziRoot;
    const char* szLesson;
    const wchar_t* wszJoinedTitle;  // the title cell's text once the file joined; null: as it was
  } aCases[] = {{fsSound, QV_ITEMTYPE_MEDIA_ENTRY, QV_LIBROOT_AUDIO, "Sound.lesson", nullptr},
                {fsSlide, QV_ITEMTYPE_CLIP, QV_LIBROOT_SLIDE, "Slide.lesson", nullptr},
                {fsScore, QV_ITEMTYPE_MEDIA_ENTRY, QV_LIBROOT_NOTATION, "Score.lesson", L"Evening Air"}};
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const auto titleOf = [](const boost::shared_ptr<QvSlide>& spSlide) {
    const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
    const boost::shared_ptr<QvSlideCell> spCell = spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
    return spCell ? spCell->Get_wszText() : std::wstring(L"(no title cell)");
  };
  const auto filesIn = [](const fs::path& fsFolder) {
    std::vector<fs::path> v;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fsFolder))
      if (!e.is_directory()) v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvProject> spLesson = SavedNewProject(c.szLesson);
    const fs::path fsLesson = QvStdPath(spLesson->Get_wfsPath());
    ASSERT_EQ(Manager()->Execute(L"state", L"a"), QV_CMDRESULT_OK);
    ASSERT_EQ(Manager()->Execute(L"state", L"b"), QV_CMDRESULT_OK);
    ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(spSlide);
    const unsigned nEntries = spLesson->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES);
    const unsigned nItems = Library()->Get_nItems(c.ziRoot);
    const std::size_t nClips = spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP)->size();
    const std::size_t nTracks = spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK)->size();
    const std::vector<fs::path> vfsFiles = filesIn(fsLesson);
    const unsigned nUndo = Manager()->Get_nUndo();
    const std::wstring wszTop = Manager()->Get_wszTopCommand();
    const bool bModified = spLesson->Get_bModified();
    const std::wstring wszTitle = titleOf(spSlide);
    QvTestPanels::Clear();
    const auto spHost = boost::make_shared<QvRunsOutOnSelectHost>(c.eFailsOnSelecting);
    {
      const QvScopedHost<QvLibraryHost> scoped(spHost);
      EXPECT_EQ(Run(L"dragdrop_no_redirect," + Wide(c.fsFile)), QV_CMDRESULT_FAILED) << c.fsFile;
    }
    ASSERT_TRUE(spHost->m_bThrown) << c.fsFile << ": "
                                   << QvUtf8::Encode(QvTestPanels::Messages().empty() ? L"" : QvTestPanels::Messages()[0]);
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{QvImportBudget::Get_wszTooBig(Wide(c.fsFile))})
        << c.fsFile;
    EXPECT_EQ(spLesson->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), nEntries) << c.fsFile;
    EXPECT_EQ(Library()->Get_nItems(c.ziRoot), nItems) << c.fsFile;
    EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spSlide) << c.fsFile;
    EXPECT_EQ(spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP)->size(), nClips) << c.fsFile;
    EXPECT_EQ(spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK)->size(), nTracks) << c.fsFile;
    EXPECT_EQ(filesIn(fsLesson), vfsFiles) << c.fsFile;
    EXPECT_EQ(Manager()->Get_nUndo(), nUndo) << c.fsFile;
    EXPECT_EQ(Manager()->Get_wszTopCommand(), wszTop) << c.fsFile;
    EXPECT_EQ(Manager()->GetNextName(false, true), L"state (b)") << c.fsFile;
    EXPECT_EQ(spLesson->Get_bModified(), bModified) << c.fsFile;
    EXPECT_EQ(titleOf(spSlide), wszTitle) << c.fsFile;
    // The next import of the same file joins (a score's, from a copy: the same score read again
    // within moments is taken for the lesson's own being asked for).
    fs::path fsAgain = c.fsFile;
    if (c.wszJoinedTitle) {
      fsAgain = c.fsFile.parent_path() / ("Again " + c.fsFile.filename().string());
      fs::copy_file(c.fsFile, fsAgain, fs::copy_options::overwrite_existing);
    }
    QvTestPanels::Clear();
    EXPECT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsAgain)), QV_CMDRESULT_OK) << c.fsFile;
    EXPECT_EQ(spLesson->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), nEntries + 1) << c.fsFile;
    if (c.wszJoinedTitle) {
      EXPECT_EQ(titleOf(spSlide), c.wszJoinedTitle) << c.fsFile;
    }
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{}) << c.fsFile;
  }
}

// A drop on the target slide goes to the set-up panel while the slide is not set up (no reference
// media on disk, or no instrument), when the panel takes redirects and the file is of a media kind;
// otherwise it is added, and a "dragdrop" (never a "dragdrop_no_redirect") swells the new entry's
// clip into the media bay.
TEST_F(QvCommandFileMediaTest, ADropIsRedirectedOnlyWhileTheSlideIsNotSetUp) {
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  const fs::path fsNotes = WriteFile("media/notes.txt");
  const fs::path fsPicture = m_fsFolder / "media" / "Cover.png";
  int iStatus = -1;
  QvRunProgram({"/usr/bin/convert", "-size", "8x4", "xc:red", fsPicture.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  const fs::path fsSound = SoundFile("Reference.wav");
  // A model the panel has no place for: one triangle.
  const fs::path fsModel = m_fsFolder / "media" / "Triangle.obj";
  {
    std::ofstream out(fsModel);
    out << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  }
  const struct {
    const char* szCase;
    bool bReference, bInstrument, bTakes;
    fs::path fsFile;
    qvMedia eMedia;
    const wchar_t* wszVerb;
    bool bRedirected, bAdded, bSwells;
    // A model dropped first, on the set-up slide: it becomes the slide's scene, without instrument.
    bool bModelFirst = false;
  } aCases[] = {
      {"no reference", false, true, true, fsPicture, QV_MEDIA_IMAGE, L"dragdrop,", true, false, false},
      {"no instrument", true, false, true, fsPicture, QV_MEDIA_IMAGE, L"dragdrop,", true, false, false},
      {"neither", false, false, true, fsPicture, QV_MEDIA_IMAGE, L"dragdrop,", true, false, false},
      {"set up", true, true, true, fsPicture, QV_MEDIA_IMAGE, L"dragdrop,", false, true, true},
      {"no redirect verb", false, false, true, fsPicture, QV_MEDIA_IMAGE, L"dragdrop_no_redirect,", false, true, false},
      {"not a media kind", false, false, true, fsNotes, QV_MEDIA_IMAGE, L"dragdrop,", false, false, false},
      {"panel takes none", false, false, false, fsPicture, QV_MEDIA_IMAGE, L"dragdrop,", false, true, true},
      // Its Choose would never read a model: one dropped on a slide not set up joins the lesson.
      {"a model", false, false, true, fsModel, QV_MEDIA_GEOMETRY, L"dragdrop,", false, true, true},
      // The slide stays set up: what is dropped after the model joins the lesson.
      {"after a model", true, true, true, fsPicture, QV_MEDIA_IMAGE, L"dragdrop,", false, true, true, true},
  };
  int nCase = 0;
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    // A new lesson each: its slide and scene with the instrument the program makes.
    spPanel->Set_bTakesRedirects(false);
    const boost::shared_ptr<QvProject> spProject = SavedNewProject(("Case" + std::to_string(++nCase) + ".lesson").c_str());
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(spSlide);
    ASSERT_TRUE(spSlide->Get_wfsPathReference().empty());
    // The reference: a real sound file on the slide, as it plays.
    if (c.bReference) {
      ASSERT_EQ(Run(L"dragdrop_no_redirect," + Wide(fsSound)), QV_CMDRESULT_OK);
      ASSERT_TRUE(fs::is_regular_file(QvStdPath(spSlide->Get_wfsPathReference())));
    }
    const boost::shared_ptr<QvGeometry> spTop = QvLibrary::Get_spTarget_Top_Geometry();
    ASSERT_TRUE(spTop && spTop->Get_spChildInstrument());
    if (!c.bInstrument) {
      const boost::shared_ptr<QvGeometry> spInstrument = spTop->Get_spChildInstrument();
      spTop->Set_spChildInstrument({});
      spTop->Remove(spInstrument, true);
    }
    ASSERT_EQ(static_cast<bool>(QvLibrary::Get_spTarget_Top_Geometry_Instrument()), c.bInstrument);
    if (c.bModelFirst) {
      ASSERT_EQ(Run(L"dragdrop," + Wide(fsModel)), QV_CMDRESULT_OK);
      ASSERT_FALSE(spSlide->Get_spSlideMedia_GEOMETRY_INSTRUMENT());
    }
    spPanel->Clear();
    spPanel->Set_bTakesRedirects(c.bTakes);
    QvFloatingBoxStatics::Reset_PoppedFloatingBox();
    QvUIMotion::Get_spUIMotion()->Reset();
    QvTestPanels::Clear();

    // A new lesson holds no picture, and its scene already.
    const unsigned nBefore = Entries(spProject, c.eMedia);
    if (c.eMedia == QV_MEDIA_IMAGE) {
      EXPECT_EQ(nBefore, 0u);
    }
    const int eResult = Run(c.wszVerb + Wide(c.fsFile));
    EXPECT_EQ(eResult, c.bRedirected || c.bAdded ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED);
    for (int m = 0; m < QV_MEDIA_COUNT; ++m)
      EXPECT_EQ(QvStdPath(spPanel->Get_wfsRedirect(static_cast<qvMedia>(m))),
                c.bRedirected && m == c.eMedia ? c.fsFile : fs::path()) << "kind " << m;
    EXPECT_EQ(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL), c.bRedirected);
    EXPECT_EQ(Entries(spProject, c.eMedia), nBefore + (c.bAdded ? 1u : 0u));
    const boost::shared_ptr<QvUIMotion> spMotion = QvUIMotion::Get_spUIMotion();
    EXPECT_EQ(spMotion->Get_bInMotion(), c.bSwells);
    if (c.bSwells) {
      const boost::shared_ptr<QvMediaEntry> spAdded =
          QvUIFileIO::Get_spUIFileIO()->Get_spLastAddedMediaEntry_ForMedia(c.eMedia);
      ASSERT_TRUE(spAdded);
      const boost::shared_ptr<QvClip> spClip = spSlide->Get_spMediaEntryClip(spAdded, {});
      ASSERT_TRUE(spClip);
      EXPECT_EQ(spMotion->Get_eKind(), QV_UIMOTION_SWELL);
      float x0 = 0, y0 = 0, x1 = 10, y1 = 10, fOpacity = 1;
      EXPECT_TRUE(spMotion->Apply_IfInMotion(spClip, x0, y0, x1, y1, fOpacity));
    }
  }
  QvUIMotion::Get_spUIMotion()->Reset();
}

// The item open for editing after an add is the one before it (the work box keeps its view), but a
// scene the add took from its slide gives way to the slide's new one: a model added or dropped while
// the slide's scene is open becomes what the 3D frame draws, where the frame kept drawing the old
// instrument scene. With the slide open (the Timeline) it stays open; a sound leaves the scene open.
TEST_F(QvCommandFileMediaTest, AModelAddedWhileTheSlidesSceneIsOpenLeavesTheNewSceneOpen) {
  const fs::path fsModel = m_fsFolder / "media" / "Triangle.obj";
  fs::create_directories(fsModel.parent_path());
  std::ofstream(fsModel) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  const fs::path fsSound = SoundFile("Take.wav");
  enum class qvOpen { Scene, Slide };
  const struct {
    const char* szCase;
    const wchar_t* wszVerb;  // null: File > Add File with the panel answered
    fs::path fsFile;
    qvOpen eOpen;
    bool bNewSceneOpen;
  } aCases[] = {
      {"a model added", nullptr, fsModel, qvOpen::Scene, true},
      {"a model dropped", L"dragdrop,", fsModel, qvOpen::Scene, true},
      {"the program's own drop", L"dragdrop_no_redirect,", fsModel, qvOpen::Scene, true},
      {"a model with the slide open", L"dragdrop,", fsModel, qvOpen::Slide, false},
      {"a sound", L"dragdrop,", fsSound, qvOpen::Scene, false},
  };
  int nCase = 0;
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    SavedNewProject(("Open" + std::to_string(++nCase) + ".lesson").c_str());
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(spSlide);
    const boost::shared_ptr<QvGeometry> spOldScene = spSlide->Get_spSlideMedia_GEOMETRY();
    ASSERT_TRUE(spOldScene);
    if (c.eOpen == qvOpen::Scene)
      spOldScene->Set_bTarget(true);
    else
      spSlide->Set_bTarget(true);
    const boost::shared_ptr<QvItem> spOpen = Library()->Get_spTargetEditableItem();
    ASSERT_EQ(spOpen, c.eOpen == qvOpen::Scene ? boost::static_pointer_cast<QvItem>(spOldScene)
                                               : boost::static_pointer_cast<QvItem>(spSlide));
    if (c.wszVerb) {
      ASSERT_EQ(Run(c.wszVerb + Wide(c.fsFile)), QV_CMDRESULT_OK);
    } else {
      QvTestPanels::AnswerFilePanel(Wide(c.fsFile));
      ASSERT_EQ(Run(L"add,file"), QV_CMDRESULT_OK);
      QvTestPanels::Clear();
    }
    const boost::shared_ptr<QvGeometry> spNewScene = spSlide->Get_spSlideMedia_GEOMETRY();
    ASSERT_TRUE(spNewScene);
    EXPECT_EQ(spNewScene != spOldScene, c.fsFile == fsModel);
    EXPECT_EQ(Library()->Get_spTargetEditableItem(),
              c.bNewSceneOpen ? boost::static_pointer_cast<QvItem>(spNewScene) : spOpen);
  }
}
