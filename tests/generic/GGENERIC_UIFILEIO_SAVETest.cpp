// Saving a project: the folder's extension in any case, media before the index, a failed or killed
// save that leaves every old file whole and the project as it was, one path per entry, and the
// QuickLook pictures that only a target slide with GL brings back.
#include <pugixml.hpp>
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <iostream>
#include <map>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "GGENERIC_FailingAllocations.h"
#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_HOST.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_AUDIO.h"
#include "support/QvBindMount.h"
#include "support/QvGeneratedLesson.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvSanitized.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "basics/QvBasicsState.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "support/QvMemoryPlatformStandIn.h"

namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& fsPath) {
  std::ifstream in(fsPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file below the folder, by its path there, with its bytes.
using qvLessonBytes = std::map<std::string, std::string>;
qvLessonBytes LessonBytes(const fs::path& fsFolder) {
  qvLessonBytes files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsFolder))
    if (entry.is_regular_file()) files[entry.path().lexically_relative(fsFolder).string()] = Content(entry.path());
  return files;
}

// The files of the folder not as they were, by name ("+" new, "-" gone, "~" other bytes); empty
// when every file is byte for byte as it was.
std::string LessonChanges(const qvLessonBytes& before, const fs::path& fsFolder) {
  const qvLessonBytes now = LessonBytes(fsFolder);
  std::string szChanges;
  for (const auto& [szPath, szBytes] : now) {
    const auto it = before.find(szPath);
    if (it == before.end())
      szChanges += " +" + szPath;
    else if (it->second != szBytes)
      szChanges += " ~" + szPath;
  }
  for (const auto& [szPath, szBytes] : before)
    if (!now.count(szPath)) szChanges += " -" + szPath;
  return szChanges;
}

// The folder made to hold exactly the files and bytes given.
void Restore_LessonBytes(const fs::path& fsFolder, const qvLessonBytes& files) {
  std::vector<fs::path> vfsExtra;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsFolder))
    if (entry.is_regular_file() && !files.count(entry.path().lexically_relative(fsFolder).string()))
      vfsExtra.push_back(entry.path());
  for (const fs::path& fsExtra : vfsExtra) fs::remove(fsExtra);
  for (const auto& [szPath, szBytes] : files) std::ofstream(fsFolder / szPath, std::ios::binary) << szBytes;
}

// A stand-in for the sound formats (built by another layer): an audio or a MIDI item is written as
// a line naming the save, or the write fails (asked to, or the disk full), or the process dies
// half-way through the file.
class QvScriptedFormats : public QvMediaFormats {
public:
  bool Read(qvMedia eMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem) override {
    return eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI || QvMediaFormats::Read(eMedia, wfsPath, spItem);
  }
  bool Write(qvMedia eMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem) override {
    if (eMedia != QV_MEDIA_AUDIO && eMedia != QV_MEDIA_MIDI) return QvMediaFormats::Write(eMedia, wfsPath, spItem);
    ++m_nWrites;
    if (m_nWrites == m_nFailAt || m_bAllFail) return false;
    if (m_nWrites == m_nRunsOutAt) throw std::bad_alloc();
    std::ofstream out(QvStdPath(wfsPath), std::ios::binary);
    out << m_szVersion;
    // A long take is as long as asked.
    if (QvStdPath(wfsPath).filename().string().rfind("Long", 0) == 0) out << std::string(m_nLongBytes, 'l');
    if (m_nWrites == m_nDieAt) {
      out.flush();
      _exit(3);
    }
    out << " " << m_nWrites;
    // A write the disk did not take fails, as the sound layer's writers report it.
    out.flush();
    return static_cast<bool>(out);
  }
  std::string m_szVersion = "v2";
  std::size_t m_nLongBytes = 0;
  int m_nWrites = 0;
  int m_nFailAt = 0;
  int m_nRunsOutAt = 0;
  bool m_bAllFail = false;
  int m_nDieAt = 0;
};

// A stand-in for the command manager: records the commands and runs none.
class QvCommandLog : public QvLibraryItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vwszCommands.push_back(wszCommand + L":" + wszArgument);
    return 0;
  }
  std::vector<std::wstring> m_vwszCommands;
};

class QvProjectSaveTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spFormats = boost::make_shared<QvScriptedFormats>();
    m_scopedMediaFormats.emplace(m_spFormats);
  }
  std::optional<QvScopedHost<QvMediaFormats>> m_scopedMediaFormats;
  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }

  // A project in memory with three modified audio entries named Take.wav, Bass.wav, Keys.wav, or
  // with as many as asked, named Take1.wav, Take2.wav and on.
  boost::shared_ptr<QvProject> NewProject(int nTakes = 0) {
    std::vector<std::wstring> vwszNames = {L"Take.wav", L"Bass.wav", L"Keys.wav"};
    if (nTakes > 0) vwszNames.clear();
    for (int i = 1; i <= nTakes; ++i) vwszNames.push_back(L"Take" + std::to_wstring(i) + L".wav");
    const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
    for (const std::wstring& wszName : vwszNames) {
      const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, wszName.c_str());
      spEntry->Set_wfsPath(QvBoostPath(fs::path(wszName)));
      const boost::shared_ptr<QvItem> spAudio = QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, wszName);
      spEntry->Set_spItem(spAudio);
      spAudio->Set_bModified(true);
    }
    return spProject;
  }
  static std::vector<fs::path> EntryPaths(const boost::shared_ptr<QvProject>& spProject) {
    std::vector<fs::path> vfs;
    for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i)
      vfs.push_back(QvStdPath(spEntry->Get_wfsPath()));
    return vfs;
  }
  // A generated lesson of nSlides slides (a section, a change, a cell and a staff each) written as
  // m_fsFolder/Lesson.lesson and found as a program started on it finds it: none of the writer's
  // items is alive to hold an id.
  void WriteUnopenedLesson(unsigned nSlides) {
    QvGeneratedLesson::qvLessonSize size;
    size.nSlides = nSlides;
    size.nSections = 1;
    size.nChangesPerSection = 1;
    size.nCells = 1;
    size.nStaves = 1;
    ASSERT_TRUE(QvGeneratedLesson::Write(m_fsFolder, size));
    QvGeneratedLesson::Reset();
    Forget();
    IO()->m_vspItemsRead.clear();
    IO()->m_vspGeoChannelsRead.clear();
  }
  // A project "Song" of one slide, "Verse", of the Audio + Guitar template; its entry in spEntry.
  boost::shared_ptr<QvProject> SlideProject(boost::shared_ptr<QvSlide>& spSlide, boost::shared_ptr<QvMediaEntry>& spEntry) {
    const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
    spSlide = QvSlide::New_spSlide_Default(QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_MOVIERESOLUTION_HD_720P);
    spEntry = boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Verse", false);
    spEntry->Set_spItem(spSlide);
    spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    return spProject;
  }
  // Marks every entry's item modified for the next save.
  static void Touch(const boost::shared_ptr<QvProject>& spProject) {
    for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i)
      spEntry->Get_spItem()->Set_bModified(true);
  }

  boost::shared_ptr<QvScriptedFormats> m_spFormats;
};

TEST_F(QvProjectSaveTest, TheFolderMustEndInLessonInAnyCase) {
  const struct {
    const char* szFolder;
    bool bAccepted;
  } aCases[] = {{"Song.LESSON", true}, {"Song.lesson", true}, {"Song.lessons", false}, {"Song", false}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvProject> spProject = NewProject();
    const fs::path fsFolder = m_fsFolder / c.szFolder;
    EXPECT_EQ(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false), c.bAccepted) << c.szFolder;
    EXPECT_EQ(fs::exists(fsFolder), c.bAccepted) << c.szFolder;
    if (c.bAccepted) {
      EXPECT_TRUE(IO()->IOProject_Read(QvBoostPath(fsFolder))) << c.szFolder;
    }
  }
}

TEST_F(QvProjectSaveTest, ASaveWritesTheMediaIntoTheirFoldersThenAnIndexThatReadsBack) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_FALSE(spProject->Get_bModified());
  const std::vector<fs::path> vfsExpected = {fsFolder / "Audio" / "Take.wav", fsFolder / "Audio" / "Bass.wav",
                                             fsFolder / "Audio" / "Keys.wav"};
  EXPECT_EQ(EntryPaths(spProject), vfsExpected);
  for (const fs::path& fsPath : vfsExpected) EXPECT_EQ(Content(fsPath).substr(0, 2), "v2") << fsPath;
  for (const char* szSub : {"Slide", "Audio", "MIDI", "Image", "Notation", "Geometry", "Movie", "QuickLook"})
    EXPECT_TRUE(fs::is_directory(fsFolder / szSub)) << szSub;

  pugi::xml_document index;
  ASSERT_TRUE(index.load_file((fsFolder / "index.xml").c_str()));
  std::vector<std::string> vszPaths;
  for (const pugi::xml_node entry : index.child("project").children("mediaentry"))
    vszPaths.push_back(entry.attribute("path").value());
  EXPECT_EQ(vszPaths, (std::vector<std::string>{"Audio/Take.wav", "Audio/Bass.wav", "Audio/Keys.wav"}));

  const boost::shared_ptr<QvProject> spRead = IO()->IOProject_Read(QvBoostPath(fsFolder));
  ASSERT_TRUE(spRead);
  EXPECT_EQ(EntryPaths(spRead), vfsExpected);
  EXPECT_FALSE(spRead->Get_bModified());
  EXPECT_FALSE(spRead->Get_spMediaEntry(0)->Get_spItem());

  // Saving again writes only what is modified.
  const int nWrites = m_spFormats->m_nWrites;
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_EQ(m_spFormats->m_nWrites, nWrites);
}

// A lesson folder that exists without its media folders (made by hand, or copied without empty
// folders) saves all the same: its missing folders are made, the QuickLook pictures' among them.
TEST_F(QvProjectSaveTest, AFolderWithoutItsMediaFoldersStillSaves) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const fs::path fsFolder = m_fsFolder / "Bare.lesson";
  fs::create_directories(fsFolder / "Audio");
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_EQ(Content(fsFolder / "Audio" / "Take.wav").substr(0, 2), "v2");
  for (const char* szSub : {"Slide", "Audio", "MIDI", "Image", "Notation", "Geometry", "Movie", "QuickLook"})
    EXPECT_TRUE(fs::is_directory(fsFolder / szSub)) << szSub;
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvProjectSaveTest, AFailedMediaWriteLeavesEveryOldFileTheIndexAndThePathsAsTheyWere) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const std::string szIndex = Content(fsFolder / "index.xml");
  const std::string szBass = Content(fsFolder / "Audio" / "Bass.wav");
  const qvLessonBytes before = LessonBytes(fsFolder);

  // A new entry from outside the folder, and a writer that fails at the second file.
  const fs::path fsOutside = m_fsFolder / "Outside" / "Drums.wav";
  fs::create_directories(fsOutside.parent_path());
  std::ofstream(fsOutside) << "outside";
  const boost::shared_ptr<QvMediaEntry> spDrums = AddEntry(spProject, QV_MEDIA_AUDIO, L"Drums.wav");
  spDrums->Set_wfsPath(QvBoostPath(fsOutside));
  spDrums->Set_spItem(QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, L"Drums"));
  Touch(spProject);
  const std::vector<fs::path> vfsBefore = EntryPaths(spProject);
  m_spFormats->m_szVersion = "v3";
  m_spFormats->m_nWrites = 0;
  m_spFormats->m_nFailAt = 2;
  QvTestPanels::Clear();

  EXPECT_FALSE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_EQ(Content(fsFolder / "index.xml"), szIndex);
  EXPECT_EQ(Content(fsFolder / "Audio" / "Bass.wav"), szBass);
  EXPECT_FALSE(fs::exists(fsFolder / "Audio" / "Bass.~write.wav"));
  // Take.wav, written whole before Bass.wav failed, is given up with it: no file of the save moved.
  EXPECT_EQ(LessonChanges(before, fsFolder), "");
  EXPECT_EQ(EntryPaths(spProject), vfsBefore);
  EXPECT_TRUE(spProject->Get_bModified());
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"Bass.wav"), std::wstring::npos);

  // The next save, with a writer that works, brings the outside entry in.
  m_spFormats->m_nFailAt = 0;
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_EQ(QvStdPath(spDrums->Get_wfsPath()), fsFolder / "Audio" / "Drums.wav");
  EXPECT_EQ(Content(fsOutside), "outside");
}

// A save killed in the middle of a file (power cut, crash) leaves each file old or new, whole.
TEST_F(QvProjectSaveTest, ASaveKilledMidFileLeavesEveryFileWhole) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const std::string szIndex = Content(fsFolder / "index.xml");
  std::vector<std::string> vszOld;
  for (const fs::path& fsPath : EntryPaths(spProject)) vszOld.push_back(Content(fsPath));

  for (int nDieAt = 1; nDieAt <= 3; ++nDieAt) {
    Touch(spProject);
    m_spFormats->m_szVersion = "v3";
    m_spFormats->m_nWrites = 0;
    m_spFormats->m_nDieAt = nDieAt;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false);
      _exit(0);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 3);
    const std::vector<fs::path> vfsPaths = EntryPaths(spProject);
    for (std::size_t zi = 0; zi < vfsPaths.size(); ++zi) {
      const std::string szNow = Content(vfsPaths[zi]);
      EXPECT_TRUE(szNow == vszOld[zi] || szNow.substr(0, 3) == "v3 ") << nDieAt << " " << vfsPaths[zi] << ": " << szNow;
    }
    EXPECT_EQ(Content(fsFolder / "index.xml"), szIndex) << nDieAt;
    EXPECT_TRUE(IO()->IOProject_Read(QvBoostPath(fsFolder))) << nDieAt;
  }
}

// What a save in a process of its own told: its alerts, one a line, as the child wrote them to the
// file (the child's panels are not the test's).
std::string ChildAlerts(const fs::path& fsAlerts) {
  std::string szAlerts = Content(fsAlerts);
  if (!szAlerts.empty() && szAlerts.back() == '\n') szAlerts.pop_back();
  return szAlerts;
}
void Write_ChildAlerts(const fs::path& fsAlerts) {
  std::ofstream out(fsAlerts, std::ios::binary);
  for (const std::wstring& wszMessage : QvTestPanels::Messages()) out << QvUtf8::Encode(wszMessage) << "\n";
}

// A save past the size a file may have (a limit set on the process, past which a write fails as on
// a full disk): Take.wav, Bass.wav and Keys.wav are written whole before the long take does not
// fit, and none of them takes its place. One alert, that says why first; the lesson stays
// modified, every file as it was.
TEST_F(QvProjectSaveTest, ASaveOnAFullDiskLeavesEveryFileAsItWas) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const boost::shared_ptr<QvMediaEntry> spLong = AddEntry(spProject, QV_MEDIA_AUDIO, L"Long.wav");
  spLong->Set_wfsPath(QvBoostPath(fs::path("Long.wav")));
  spLong->Set_spItem(QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, L"Long"));
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const qvLessonBytes before = LessonBytes(fsFolder);

  Touch(spProject);
  m_spFormats->m_szVersion = "v3";
  m_spFormats->m_nLongBytes = 256 << 10;
  QvTestPanels::Clear();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A write past the limit fails with EFBIG, as one on a full disk fails with ENOSPC.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 << 10, 64 << 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(9);
    const bool bSaved = IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false);
    Write_ChildAlerts(m_fsFolder / "alerts.txt");
    if (bSaved) _exit(1);
    if (!spProject->Get_bModified() || !spLong->Get_spItem()->Get_bModified() ||
        !spProject->Get_spMediaEntry(0)->Get_spItem()->Get_bModified())
      _exit(3);
    _exit(0);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "the save died of signal " << WTERMSIG(iStatus);
  EXPECT_NE(WEXITSTATUS(iStatus), 1) << "the save past the disk's room said it was saved";
  EXPECT_NE(WEXITSTATUS(iStatus), 3) << "the lesson was no longer marked changed";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
  EXPECT_EQ(ChildAlerts(m_fsFolder / "alerts.txt"),
            "The file size limit was reached: the lesson \"Song\" was not saved; Long.wav could not be written.");
  EXPECT_EQ(LessonChanges(before, fsFolder), "") << "the save on a full disk changed a file or left a temporary";
}

// A save of a hundred takes onto a file system with no room left (a small tmpfs of the test's
// own, mounted in a mount namespace of a child process; skipped where the system allows none):
// not one file could be written, and the one alert says the disk is full, the lesson's name and
// three of the files, not a hundred.
TEST_F(QvProjectSaveTest, ASaveOnAFullFileSystemSaysTheDiskIsFullAndAFewOfTheFiles) {
  const fs::path fsMount = m_fsFolder / "Small";
  fs::create_directories(fsMount);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (unshare(geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    // Room for the first save's files and previews (a GL context left current draws the entries'
    // pictures, 256 kB each).
    if (mount("tmpfs", fsMount.c_str(), "tmpfs", 0, "size=64m") != 0) _exit(77);
    const boost::shared_ptr<QvProject> spProject = NewProject(100);
    const fs::path fsFolder = fsMount / "Song.lesson";
    if (!IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false)) _exit(1);
    const qvLessonBytes before = LessonBytes(fsFolder);
    {
      std::ofstream filler(fsMount / "filler", std::ios::binary);
      const std::string szBlock(4096, 'f');
      while (filler.write(szBlock.data(), static_cast<std::streamsize>(szBlock.size())) && filler.flush()) {
      }
    }
    Touch(spProject);
    m_spFormats->m_szVersion = "v3";
    QvTestPanels::Clear();
    const bool bSaved = IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false);
    Write_ChildAlerts(m_fsFolder / "alerts.txt");
    if (bSaved) _exit(2);
    if (!LessonChanges(before, fsFolder).empty()) _exit(3);
    _exit(0);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "the save died of signal " << WTERMSIG(iStatus);
  if (WEXITSTATUS(iStatus) == 77) GTEST_SKIP() << "no file system of the test's own can be mounted here";
  ASSERT_NE(WEXITSTATUS(iStatus), 1) << "the first save, with room, failed";
  EXPECT_NE(WEXITSTATUS(iStatus), 2) << "the save on the full disk said it was saved";
  EXPECT_NE(WEXITSTATUS(iStatus), 3) << "the save on the full disk changed a file or left a temporary";
  EXPECT_EQ(ChildAlerts(m_fsFolder / "alerts.txt"),
            "The disk is full: the lesson \"Song\" was not saved; Take1.wav, Take2.wav, Take3.wav and 97 more could "
            "not be written.");
}

// A save some of whose files are not written says it once: why first where it is known (here the
// memory ran out in a writer), then the lesson by its name, then at most four files' names.
TEST_F(QvProjectSaveTest, AFailedSaveSaysWhyFirstTheLessonAndAFewOfItsFiles) {
  const struct {
    const char* szName;
    int nTakes;  // 0: Take.wav, Bass.wav, Keys.wav
    int nFailAt, nRunsOutAt;
    bool bAllFail;
    const wchar_t* wszAlert;
  } aCases[] = {
      {"a writer that refused", 0, 2, 0, false, L"The lesson \"Song\" was not saved: Bass.wav could not be written."},
      {"a writer that ran out of memory", 0, 0, 2, false,
       L"There was not enough memory: the lesson \"Song\" was not saved; Bass.wav could not be written."},
      {"four files", 4, 0, 0, true,
       L"The lesson \"Song\" was not saved: Take1.wav, Take2.wav, Take3.wav and Take4.wav could not be written."},
      {"a hundred files", 100, 0, 0, true,
       L"The lesson \"Song\" was not saved: Take1.wav, Take2.wav, Take3.wav and 97 more could not be written."},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const boost::shared_ptr<QvProject> spProject = NewProject(c.nTakes);
    const fs::path fsFolder = m_fsFolder / c.szName / "Song.lesson";
    fs::create_directories(fsFolder.parent_path());
    m_spFormats->m_nWrites = 0;
    m_spFormats->m_nFailAt = m_spFormats->m_nRunsOutAt = 0;
    m_spFormats->m_bAllFail = false;
    ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
    const qvLessonBytes before = LessonBytes(fsFolder);
    Touch(spProject);
    m_spFormats->m_nWrites = 0;
    m_spFormats->m_nFailAt = c.nFailAt;
    m_spFormats->m_nRunsOutAt = c.nRunsOutAt;
    m_spFormats->m_bAllFail = c.bAllFail;
    QvTestPanels::Clear();
    EXPECT_FALSE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{c.wszAlert});
    EXPECT_EQ(LessonChanges(before, fsFolder), "");
    m_spFormats->m_bAllFail = false;
    Library()->Clear();
  }
}

// The memory running out at any step of a save of a slide, its MIDI and three takes, each
// allocation of it failing in turn: the save lands whole (an allocation after its files took their
// places: the work movie and the QuickLook pictures wait), or it says once that memory ran out and
// leaves every file as it was, the lesson marked changed. Nothing throws out of it.
TEST_F(QvProjectSaveTest, ASaveThatRunsOutOfMemoryAnywhereLandsWholeOrLeavesEveryFileAsItWas) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvMediaEntry> spSlideEntry;
  const boost::shared_ptr<QvProject> spProject = SlideProject(spSlide, spSlideEntry);
  for (const wchar_t* wszName : {L"Take.wav", L"Bass.wav", L"Keys.wav"}) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, wszName);
    spEntry->Set_wfsPath(QvBoostPath(fs::path(wszName)));
    spEntry->Set_spItem(QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, wszName));
  }
  Touch(spProject);
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const qvLessonBytes before = LessonBytes(fsFolder);
  spSlide->Set_nBpm(spSlide->Get_nBpm() + 7);
  m_spFormats->m_szVersion = "v3";

  // The save's arguments made before the count is armed: only the save's own allocations fail.
  const boost::filesystem::path wfsFolder = QvBoostPath(fsFolder);
  const boost::shared_ptr<QvUIFileIO> spIO = IO();
  // The save whole, to count its allocations.
  long nAllocations = 0;
  {
    Touch(spProject);
    QvScopeFailingAllocation counted(-1);
    ASSERT_TRUE(spIO->IOProject_Write(wfsFolder, spProject, false));
    nAllocations = counted.Get_nMade();
  }
  const qvLessonBytes after = LessonBytes(fsFolder);
  ASSERT_NE(LessonChanges(before, fsFolder), "");
  ASSERT_GT(nAllocations, 10);
  // Every allocation of a small save, a few hundred spread over a large one.
  const long nStep = std::max(1L, nAllocations / 400);
  int nLanded = 0, nRefused = 0;
  for (long nFailAt = 0; nFailAt < nAllocations; nFailAt += nStep) {
    Restore_LessonBytes(fsFolder, before);
    Touch(spProject);
    QvTestPanels::Clear();
    bool bSaved = false;
    try {
      const QvScopeFailingAllocation failing(nFailAt);
      bSaved = spIO->IOProject_Write(wfsFolder, spProject, false);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "allocation " << nFailAt << " of " << nAllocations << ": the save threw " << e.what();
      continue;
    }
    if (bSaved) {
      ++nLanded;
      EXPECT_TRUE(QvTestPanels::Messages().empty()) << nFailAt;
      EXPECT_FALSE(spProject->Get_bModified()) << nFailAt;
      const qvLessonBytes now = LessonBytes(fsFolder);
      for (const auto& [szPath, szBytes] : now)
        EXPECT_FALSE(QvSafeWriter::Get_bTempName(szPath)) << "allocation " << nFailAt << " left " << szPath;
      EXPECT_TRUE(IO()->IOProject_Read(QvBoostPath(fsFolder))) << nFailAt;
      continue;
    }
    ++nRefused;
    EXPECT_EQ(LessonChanges(before, fsFolder), "") << "allocation " << nFailAt << " of " << nAllocations
                                             << " failed, and the save changed a file or left a temporary";
    EXPECT_TRUE(spProject->Get_bModified()) << nFailAt;
    EXPECT_TRUE(spSlide->Get_bModified()) << nFailAt;
    const std::vector<std::wstring> vwszMessages = QvTestPanels::Messages();
    EXPECT_EQ(vwszMessages.size(), 1u) << nFailAt;
    if (vwszMessages.size() == 1) {
      EXPECT_NE(vwszMessages[0].find(L"not enough memory"), std::wstring::npos) << nFailAt;
    }
  }
  EXPECT_GT(nRefused, 0);
  // Memory back, the save writes what the whole one wrote.
  Restore_LessonBytes(fsFolder, before);
  Touch(spProject);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_EQ(LessonBytes(fsFolder).size(), after.size());
  std::cout << nAllocations << " allocations a save, " << nRefused << " failures refused, " << nLanded << " landed"
            << std::endl;
}

// The memory gone for good at each step of a save (a process with tens of kB left), each piece of
// the memory kept back holding a few dozen allocations more: the save lands whole on those, or it
// is given up, and then what it let go comes back first (the stand-in gives back the room of a few
// hundred allocations) and one alert says the memory ran out. Nothing throws out of it; the alert
// is never lost.
TEST_F(QvProjectSaveTest, ASaveWithTheMemoryGoneForGoodSaysSoOnceInTheRoomItGaveBack) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvMediaEntry> spSlideEntry;
  const boost::shared_ptr<QvProject> spProject = SlideProject(spSlide, spSlideEntry);
  for (const wchar_t* wszName : {L"Take.wav", L"Bass.wav", L"Keys.wav"}) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, wszName);
    spEntry->Set_wfsPath(QvBoostPath(fs::path(wszName)));
    spEntry->Set_spItem(QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, wszName));
  }
  Touch(spProject);
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const qvLessonBytes before = LessonBytes(fsFolder);
  const boost::filesystem::path wfsFolder = QvBoostPath(fsFolder);
  const boost::shared_ptr<QvUIFileIO> spIO = IO();
  long nAllocations = 0;
  {
    Touch(spProject);
    QvScopeFailingAllocation counted(-1);
    ASSERT_TRUE(spIO->IOProject_Write(wfsFolder, spProject, false));
    nAllocations = counted.Get_nMade();
  }
  const long nStep = std::max(1L, nAllocations / 200);
  int nLanded = 0, nRefused = 0;
  for (long nFailAt = 0; nFailAt < nAllocations; nFailAt += nStep) {
    Restore_LessonBytes(fsFolder, before);
    Touch(spProject);
    QvTestPanels::Clear();
    const auto spMemory = boost::make_shared<QvMemoryPlatformStandIn>();
    // Room only while the memory is gone: the reserve let go as the stand-in leaves is no room.
    spMemory->m_fnOnLetGo = [] {
      if (g_bQvAllocationsFailForGood) g_nQvAllocationsLeft = 40;
    };
    spMemory->m_fnOnGiveBack = [] {
      if (g_bQvAllocationsFailForGood) g_nQvAllocationsLeft = 400;
    };
    const QvScopedHost<QvMemoryPlatform> scopedMemory(spMemory);
    bool bSaved = false;
    try {
      const QvScopeFailingAllocation failing(nFailAt, true);
      bSaved = spIO->IOProject_Write(wfsFolder, spProject, false);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "allocation " << nFailAt << " of " << nAllocations << ": the save threw " << e.what();
      continue;
    }
    EXPECT_GE(spMemory->m_nLetGos, 1u) << nFailAt << ": the reserve was not given to the save";
    if (bSaved) {
      ++nLanded;
      EXPECT_TRUE(QvTestPanels::Messages().empty()) << nFailAt;
      continue;
    }
    ++nRefused;
    EXPECT_EQ(LessonChanges(before, fsFolder), "") << nFailAt;
    const std::vector<std::wstring> vwszMessages = QvTestPanels::Messages();
    ASSERT_EQ(vwszMessages.size(), 1u) << nFailAt;
    EXPECT_EQ(vwszMessages[0].rfind(L"There was not enough memory: the lesson \"Song\" was not saved", 0), 0u)
        << nFailAt << ": " << QvUtf8::Encode(vwszMessages[0]);
  }
  EXPECT_GT(nRefused, 0);
  std::cout << nAllocations << " allocations a save, " << nRefused << " refused for good, " << nLanded
            << " landed on the reserve" << std::endl;
}

TEST_F(QvProjectSaveTest, EntriesOfOneNameGetAPathEach) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
  for (int i = 0; i < 3; ++i) AddEntry(spProject, QV_MEDIA_AUDIO, L"Take.wav")->Set_wfsPath(QvBoostPath(fs::path("Take.wav")));
  const fs::path fsElsewhere = m_fsFolder / "Elsewhere" / "Take.wav";
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Take.wav")->Set_wfsPath(QvBoostPath(fsElsewhere));
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  spProject->Set_bModified(false);
  spProject->m_wfsPath = QvBoostPath(fsFolder);
  spProject->Set_wfsPath(QvBoostPath(fsFolder));
  // The same path again marks nothing, but the entries still take their places.
  EXPECT_FALSE(spProject->Get_bModified());
  EXPECT_EQ(EntryPaths(spProject), (std::vector<fs::path>{fsFolder / "Audio" / "Take.wav", fsFolder / "Audio" / "Take1.wav",
                                                          fsFolder / "Audio" / "Take2.wav", fsElsewhere}));
  const boost::shared_ptr<QvProject> spMemory = AddProject(L"Memory");
  spMemory->m_wfsPath = QvBoostPath(fs::path("Memory.lesson"));
  EXPECT_FALSE(spMemory->CompleteChildrenPaths());
}

TEST_F(QvProjectSaveTest, WithoutATargetSlideTheQuickLookPicturesAreRemovedAndNoneWritten) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  std::ofstream(fsFolder / "QuickLook" / "Preview.png") << "stale";
  std::ofstream(fsFolder / "QuickLook" / "Thumbnail.png") << "stale";
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_TRUE(fs::is_empty(fsFolder / "QuickLook"));
}

TEST_F(QvProjectSaveTest, OnlyAModifiedItemOrOneWhoseFileIsGoneIsWrittenAgain) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(m_fsFolder / "Song.lesson"), spProject, false));
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(0);
  const int nWrites = m_spFormats->m_nWrites;
  EXPECT_TRUE(IO()->WriteModifiedItem(spEntry));
  EXPECT_EQ(m_spFormats->m_nWrites, nWrites);
  fs::remove(QvStdPath(spEntry->Get_wfsPath()));
  EXPECT_TRUE(IO()->WriteModifiedItem(spEntry));
  EXPECT_EQ(m_spFormats->m_nWrites, nWrites + 1);
  EXPECT_TRUE(fs::exists(QvStdPath(spEntry->Get_wfsPath())));

  spEntry->Set_spItem({});
  EXPECT_FALSE(IO()->WriteItem(spEntry));
  EXPECT_TRUE(IO()->WriteModifiedItem(spEntry));
}

// Before playback: a modified slide is saved through the file command, and nothing else happens to
// it; one that is saved but whose MIDI preview is stale writes Verse.mid beside Verse.xli, a file
// midicsv reads. Either way the slide no longer asks for a preview, and playback will rebuild its
// bars. The lesson's folder may be named by bytes that are no UTF-8 (Latin-1, as old disks give).
TEST_F(QvProjectSaveTest, BeforePlaybackAModifiedSlideIsSavedAndAStalePreviewIsWritten) {
  for (const char* szLesson : {"Song.lesson", "caf\xE9.lesson"}) {
    const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
    const fs::path fsFolder = m_fsFolder / szLesson;
    ASSERT_TRUE(QvUIFileIO::CreateProjectFolders(QvBoostPath(fsFolder)));
    spProject->m_wfsPath = QvBoostPath(fsFolder);
    const boost::shared_ptr<QvSlide> spSlide = QvSlide::New_spSlide_Default(QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_MOVIERESOLUTION_HD_720P);
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Verse", false);
    spEntry->Set_spItem(spSlide);
    spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    spEntry->Set_wfsPath(QvBoostPath(fsFolder / "Slide" / "Verse.xli"));
    const fs::path fsMidi = fsFolder / "Slide" / "Verse.mid";

    // A stand-in for the command manager: the save is the file command's, built in the command layer.
    const boost::shared_ptr<QvCommandLog> spCommands = boost::make_shared<QvCommandLog>();
    const QvScopedHost<QvItemHost> scopedItemHost(spCommands);
    bool bMidiUpdated = true;
    spSlide->Set_bModified(true);
    spSlide->m_bNeedsUpdateMidiPreview = true;
    const QvScopedValue scopedNeedsUpdate(QvBarEntry::s_bNeedsUpdate, false);
    EXPECT_TRUE(IO()->SaveBeforePlayback(spEntry, &bMidiUpdated));
    EXPECT_EQ(spCommands->m_vwszCommands, std::vector<std::wstring>{L"file:save,selected"});
    EXPECT_FALSE(bMidiUpdated);
    EXPECT_FALSE(spSlide->m_bNeedsUpdateMidiPreview);
    EXPECT_FALSE(fs::exists(fsMidi));
    EXPECT_TRUE(QvBarEntry::s_bNeedsUpdate);

    spSlide->Set_bModified(false);
    spSlide->m_bNeedsUpdateMidiPreview = true;
    EXPECT_TRUE(IO()->SaveBeforePlayback(spEntry, &bMidiUpdated));
    EXPECT_TRUE(bMidiUpdated) << szLesson;
    EXPECT_FALSE(spSlide->m_bNeedsUpdateMidiPreview);
    EXPECT_EQ(Content(fsMidi).substr(0, 4), "MThd") << szLesson;
    int iStatus = -1;
    const std::string szCsv = QvRunProgram({"/usr/bin/midicsv", fsMidi.string()}, &iStatus);
    EXPECT_EQ(iStatus, 0) << szLesson << ": " << szCsv;
    EXPECT_NE(szCsv.find(", Header, 1, "), std::string::npos) << szLesson << ": " << szCsv;

    // Up to date: nothing is written again.
    fs::remove(fsMidi);
    EXPECT_TRUE(IO()->SaveBeforePlayback(spEntry, &bMidiUpdated));
    EXPECT_FALSE(bMidiUpdated);
    EXPECT_FALSE(fs::exists(fsMidi));
    EXPECT_EQ(spCommands->m_vwszCommands.size(), 1u);
  }
}

// A slide's preview picture costs most of its save: a save that rewrote the slide with the same
// bytes keeps the picture; one that changed the slide, whose page cannot be drawn now, keeps the last
// picture on disk and has it drawn again at the next showing (taken away, the slide had no picture
// on disk until then). The MIDI preview that playback reads is new at once.
// This fixture draws no page: a showing makes no picture (none in its place), and the picture a
// drawn page gives is stood in for by the entry's own textures, written as the showing writes it.
TEST_F(QvProjectSaveTest, ASlidesPreviewPictureIsRedrawnOnlyWhenItsBytesChangedAndWhenItIsFirstShown) {
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvMediaEntry> spEntry;
  const boost::shared_ptr<QvProject> spProject = SlideProject(spSlide, spEntry);
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  const fs::path fsPicture = fsFolder / "Slide" / "Verse.xim", fsMidi = fsFolder / "Slide" / "Verse.mid";
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_FALSE(fs::exists(fsPicture)) << "the picture waits for its first showing";
  EXPECT_TRUE(spEntry->Get_bPreviewPending());
  EXPECT_EQ(Content(fsMidi).substr(0, 4), "MThd");
  spEntry->Get_spPreviewTexture(false);
  EXPECT_TRUE(spEntry->Get_bPreviewPending()) << "no page drawn, no picture: it waits";
  EXPECT_FALSE(fs::exists(fsPicture)) << "and nothing is written in its place";
  spEntry->Set_bPreviewPending(false);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  ASSERT_TRUE(fs::is_regular_file(fsPicture));

  // Marked modified, written again with the same bytes: the picture is left as it is.
  fs::remove(fsMidi);
  const fs::file_time_type tPicture = fs::last_write_time(fsPicture);
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_FALSE(spEntry->Get_bPreviewPending());
  EXPECT_EQ(fs::last_write_time(fsPicture), tPicture);
  EXPECT_FALSE(fs::exists(fsMidi)) << "nothing of the previews is rewritten";

  // A real change, the page not drawn: the last picture stays until one is drawn again.
  const std::string szPicture = Content(fsPicture);
  spSlide->Set_nBpm(spSlide->Get_nBpm() + 1);
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  ASSERT_TRUE(fs::is_regular_file(fsPicture));
  EXPECT_TRUE(Content(fsPicture) == szPicture);
  EXPECT_TRUE(spEntry->Get_bPreviewPending()) << "drawn again at the next showing";
  EXPECT_TRUE(spEntry->Get_bPreviewFileStale()) << "the file, of the older state, not read back";
  EXPECT_TRUE(fs::exists(fsMidi));
  spEntry->Get_spPreviewTexture(false);
  EXPECT_TRUE(spEntry->Get_bPreviewPending()) << "no page drawn, no picture: it waits";
  EXPECT_TRUE(Content(fsPicture) == szPicture) << "and the last picture stays";
  spEntry->Set_bPreviewPending(false);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  EXPECT_FALSE(spEntry->Get_bPreviewFileStale()) << "a picture written is of the state written";

  // A slide with no picture on disk, changed, has it drawn at its first showing, as before.
  fs::remove(fsPicture);
  spSlide->Set_nBpm(spSlide->Get_nBpm() + 1);
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_FALSE(fs::exists(fsPicture));
  EXPECT_TRUE(spEntry->Get_bPreviewPending());

  // Moved before it is shown, the picture is written beside the new path, none at the old one.
  fs::rename(fsFolder / "Slide" / "Verse.xli", fsFolder / "Slide" / "Chorus.xli");
  spEntry->Set_wfsPath(QvBoostPath(fsFolder / "Slide" / "Chorus.xli"));
  EXPECT_TRUE(spEntry->Get_bPreviewPending());
  spEntry->Get_spPreviewTexture(false);
  EXPECT_FALSE(fs::exists(fsFolder / "Slide" / "Chorus.xim")) << "no page drawn, no picture";
  spEntry->Set_bPreviewPending(false);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  EXPECT_TRUE(fs::is_regular_file(fsFolder / "Slide" / "Chorus.xim"));
  EXPECT_FALSE(fs::exists(fsPicture));
}

// A preview drawn from a state that was never saved (the slide shown between an undo and its redo,
// which gives back the very bytes saved) is made again after the next save, even though the slide's
// file comes out the same: the MIDI playback reads is the saved slide's at once, the picture is
// drawn again when the slide is next shown (no page is drawn here).
TEST_F(QvProjectSaveTest, APreviewDrawnFromAnUnsavedStateIsMadeAgainBySaveOfTheSameBytes) {
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvMediaEntry> spEntry;
  const boost::shared_ptr<QvProject> spProject = SlideProject(spSlide, spEntry);
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  const fs::path fsPicture = fsFolder / "Slide" / "Verse.xim", fsMidi = fsFolder / "Slide" / "Verse.mid";
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const std::string szSavedMidi = Content(fsMidi);
  ASSERT_EQ(szSavedMidi.substr(0, 4), "MThd");

  const unsigned nBpm = spSlide->Get_nBpm();
  spSlide->Set_nBpm(nBpm + 20);
  spSlide->Set_bModified(true);
  // Shown in the undone state, the preview is drawn (as the fixture draws no page, its textures
  // stand in for the picture), and its MIDI is the undone state's.
  spEntry->Get_spPreviewTexture(false);
  spEntry->Set_bPreviewPending(false);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  QvUIFileIO::WritePlaybackPreview(spEntry);
  ASSERT_NE(Content(fsMidi), szSavedMidi) << "and its MIDI is the undone state's";

  spSlide->Set_nBpm(nBpm);
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_EQ(Content(fsMidi), szSavedMidi);
  // No page is drawn here: the picture stays until the slide is shown and drawn again, not read
  // back as the slide's.
  EXPECT_TRUE(fs::is_regular_file(fsPicture));
  EXPECT_TRUE(spEntry->Get_bPreviewPending());
  EXPECT_TRUE(spEntry->Get_bPreviewFileStale()) << "the picture of the undone state is drawn again";

  // Drawn again from the saved state, a save of the same bytes keeps it as before.
  spEntry->Set_bPreviewPending(false);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  fs::remove(fsMidi);
  spSlide->Set_bModified(true);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_FALSE(fs::exists(fsMidi)) << "nothing of the previews is rewritten";
  EXPECT_TRUE(fs::is_regular_file(fsPicture));
}

TEST_F(QvProjectSaveTest, BeforePlaybackAnEntryWithoutItsItemNeedsNothingAndNoEntryIsRefused) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(0);
  spEntry->Set_spItem({});
  const boost::shared_ptr<QvCommandLog> spCommands = boost::make_shared<QvCommandLog>();
  bool bMidiUpdated = true;
  {
    const QvScopedHost<QvItemHost> scopedItemHost(spCommands);
    EXPECT_TRUE(IO()->SaveBeforePlayback(spEntry, &bMidiUpdated));
    EXPECT_FALSE(bMidiUpdated);
    EXPECT_TRUE(spCommands->m_vwszCommands.empty());
  }
  EXPECT_FALSE(IO()->SaveBeforePlayback(boost::shared_ptr<QvMediaEntry>(), &bMidiUpdated));
}

// A duplicate is the source's file taken in again: a copy under a free name, a new entry, no
// track; a source whose file is gone gives nothing.
TEST_F(QvProjectSaveTest, ADuplicateEntryIsACopyOfTheFileAndAMissingFileGivesNone) {
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const boost::shared_ptr<QvMediaEntry> spSource = spProject->Get_spMediaEntry(0);
  const unsigned nEntries = spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES);

  boost::shared_ptr<QvMediaEntry> spCopy;
  ASSERT_TRUE(IO()->Duplicate_spMediaEntry(spProject, spSource, spCopy));
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), nEntries + 1);
  const fs::path fsCopy = QvStdPath(spCopy->Get_wfsPath());
  EXPECT_NE(fsCopy, QvStdPath(spSource->Get_wfsPath()));
  EXPECT_EQ(fsCopy.parent_path(), fsFolder / "Audio");
  EXPECT_EQ(Content(fsCopy), Content(QvStdPath(spSource->Get_wfsPath())));

  fs::remove(QvStdPath(spSource->Get_wfsPath()));
  boost::shared_ptr<QvMediaEntry> spNone;
  EXPECT_FALSE(IO()->Duplicate_spMediaEntry(spProject, spSource, spNone));
  EXPECT_FALSE(spNone);
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), nEntries + 1);
}

// With a target slide and a GL context the save renders the slide's canvas into "Preview.png" and
// copies it byte for byte to "Thumbnail.png"; the picture has the canvas's movie size.
TEST_F(QvProjectSaveTest, WithATargetSlideAndGLTheQuickLookPicturesAreThePreviewAndItsCopy) {
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) GTEST_SKIP() << szWhy;
  const boost::shared_ptr<QvProject> spProject = NewProject();
  const boost::shared_ptr<QvSlide> spSlide =
      QvSlide::New_spSlide_Default(QV_SLIDETEMPLATE_TITLE_GUITAR, QV_MOVIERESOLUTION_SD_IPHONE);
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Verse", false);
  spEntry->Set_spItem(spSlide);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  Library()->Add(spSlide);
  spSlide->Set_bTarget(true);
  spSlide->SetFirstTargets();
  ASSERT_TRUE(QvLibrary::Get_spTargetChange());
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  Library()->Add(spScene);
  spScene->Set_bTarget(true);
  ASSERT_TRUE(QvLibrary::Get_spTarget_Top_Geometry());

  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const fs::path fsPreview = fsFolder / "QuickLook" / "Preview.png";
  const fs::path fsThumbnail = fsFolder / "QuickLook" / "Thumbnail.png";
  ASSERT_TRUE(fs::exists(fsPreview));
  int iStatus = -1;
  QvRunProgram({"/usr/bin/cmp", fsPreview.string(), fsThumbnail.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0);
  // The PNG header names the canvas's size (width and height big-endian at bytes 16 and 20).
  const std::string szPng = Content(fsPreview);
  ASSERT_GE(szPng.size(), 24u);
  EXPECT_EQ(szPng.substr(1, 3), "PNG");
  unsigned nWidth = 0, nHeight = 0, nRate = 0;
  QvGenericUtils::Get_nMovieResolution(QV_MOVIERESOLUTION_SD_IPHONE, &nWidth, &nHeight, &nRate);
  const auto BigEndian = [&](std::size_t zi) {
    return (static_cast<unsigned>(static_cast<unsigned char>(szPng[zi])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(szPng[zi + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(szPng[zi + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(szPng[zi + 3]));
  };
  EXPECT_EQ(BigEndian(16), nWidth);
  EXPECT_EQ(BigEndian(20), nHeight);

  // A lesson whose folder lost its QuickLook folder (copied by hand, made elsewhere) gets it back
  // with its pictures at the next save, and no message.
  fs::remove_all(fsFolder / "QuickLook");
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  EXPECT_TRUE(fs::exists(fsPreview));
  EXPECT_TRUE(fs::exists(fsThumbnail));
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << QvTestPanels::Messages().front();
}

// The shown slide's picture a save draws needs drawing again after the next frame only where the
// save may have come before a frame laid the page out as it saved it: a save within another
// command (a set-up's Choose, a new slide's), after a command no frame followed, with a command
// run within the save before its picture, or with the instrument lit for another slide. A save by
// itself (File > Save) after a frame that showed the slide as it stands draws it once. The cases
// run in order on one slide: the first before any frame showed it.
TEST_F(QvProjectSaveTest, ASavesPictureIsThePageAsShownOnlyForASaveByItselfAfterAFrameOfItsState) {
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvMediaEntry> spEntry;
  SlideProject(spSlide, spEntry);
  Library()->Add(spSlide);
  spSlide->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spOther = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvStlCommandManager> spCommands = QvStlCommandManager::Get_spStlCommandManager();
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  const auto RunAsCommand = [&](const std::function<void()>& fn) {
    const auto fnAction = [&] {
      fn();
      return 0;
    };
    spCommands->RunGroup(L"step", fnAction, [](const std::vector<boost::shared_ptr<QvUndoableCommand>>&) {});
  };

  struct qvCase {
    const char* szWhat;
    bool bFrame, bCommandAfterFrame, bOtherLit, bByItself, bWithinCommand, bCommandInSave;
    bool bAsShown;
  };
  const qvCase aCases[] = {
      {"a save by itself before any frame showed the slide", false, false, false, true, false, false, false},
      {"a save by itself after a frame that showed the slide", true, false, false, true, false, false, true},
      {"a save within a command, after a frame", true, false, false, false, false, false, false},
      {"a save by itself within another command", true, false, false, true, true, false, false},
      {"a save by itself after a command no frame followed", true, true, false, true, false, false, false},
      {"a save by itself that ran a command before its picture", true, false, false, true, false, true, false},
      {"a save by itself with the instrument lit for another slide", true, false, true, true, false, false, false},
      {"a save by itself after a frame, again", true, false, false, true, false, false, true},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    const boost::shared_ptr<QvItem> spLit = c.bOtherLit ? boost::static_pointer_cast<QvItem>(spOther) : spSlide;
    spInstrument->Set_spLitOwner(spLit);
    if (c.bFrame) spEntry->Mark_ShownByFrame(spCommands->Get_nCommandsBegun());
    if (c.bCommandAfterFrame) RunAsCommand([] {});
    std::optional<bool> obAsShown;
    const auto Save = [&] {
      std::optional<QvUIFileIO::QvScopeSaveByItself> byItself;
      if (c.bByItself) byItself.emplace();
      if (c.bCommandInSave) RunAsCommand([] {});
      obAsShown = QvUIFileIO::Get_bSavedPageAsShown(spEntry);
    };
    RunAsCommand(c.bWithinCommand ? std::function<void()>([&] { RunAsCommand(Save); }) : std::function<void()>(Save));
    ASSERT_TRUE(obAsShown.has_value());
    EXPECT_EQ(*obAsShown, c.bAsShown);
    // The scope gone, no later save counts as one by itself.
    EXPECT_FALSE(QvUIFileIO::Get_bSavedPageAsShown(spEntry));
  }
  spInstrument->Forget_LitOwners();
}

// ---- A lesson's ways out ----
//
// A lesson comes from other people: a folder or a file of it that is a link out of it (to a folder
// outside, through another link, to the lesson's own parent) or a folder mounted there (a bind of
// its parent) must carry none of the program's writes, renames or removals out. Each row lays out
// a saved lesson so, with a killed save's leftovers and a cut-off change's list planted through
// the lesson's paths; then the lesson is opened (the list completed, the leftovers swept), saved
// with every item edited, and a file of its moved to the Trash and back. Every file and link
// outside the lesson's own folder stays byte for byte; each operation that met the way out says so
// in one alert naming the lesson and the way out, and the rest of the lesson is opened and saved.

// Every file and link below the root but the lesson's own folder (by its path), each with its bytes
// or its target; links are not followed.
qvLessonBytes OutsideBytes(const fs::path& fsRoot, const fs::path& fsLesson) {
  qvLessonBytes files;
  for (fs::recursive_directory_iterator it(fsRoot), end; it != end; ++it) {
    if (it->path() == fsLesson) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string szPath = it->path().lexically_relative(fsRoot).string();
    if (it->is_symlink()) files[szPath] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file()) files[szPath] = Content(it->path());
  }
  return files;
}

std::string Changes(const qvLessonBytes& before, const qvLessonBytes& now) {
  std::string szChanges;
  for (const auto& [szPath, szBytes] : now) {
    const auto it = before.find(szPath);
    if (it == before.end()) szChanges += " +" + szPath;
    else if (it->second != szBytes) szChanges += " ~" + szPath;
  }
  for (const auto& [szPath, szBytes] : before)
    if (!now.count(szPath)) szChanges += " -" + szPath;
  return szChanges;
}

std::vector<std::wstring> BoundsAlerts() {
  std::vector<std::wstring> vwsz;
  for (const std::wstring& wsz : QvTestPanels::Messages())
    if (wsz.find(L"reaches outside its folder") != std::wstring::npos) vwsz.push_back(wsz);
  return vwsz;
}

// The Trash of the test's own, never the user's.
class QvScopeDataHome {
public:
  explicit QvScopeDataHome(const fs::path& fsData) {
    if (const char* sz = std::getenv("XDG_DATA_HOME")) m_oszOld = sz;
    setenv("XDG_DATA_HOME", fsData.c_str(), 1);
  }
  ~QvScopeDataHome() {
    if (m_oszOld) setenv("XDG_DATA_HOME", m_oszOld->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }

private:
  std::optional<std::string> m_oszOld;
};

TEST_F(QvProjectSaveTest, NoOpenSaveSweepOrTrashChangesAFileOutsideTheLessonThroughItsLinksOrMounts) {
  enum qvLayout { kFolderOut, kFileOut, kLinkToLink, kParentLink, kParentBind };
  struct qvRow {
    qvLayout eLayout;
    std::string szWayOut;  // below the lesson
  };
  std::vector<qvRow> vRows;
  for (const boost::filesystem::path& wfsSub : QvUIFileIO::Get_vwfsProjectSubFolders(QvBoostPath(fs::path("L"))))
    vRows.push_back({kFolderOut, QvStdPath(wfsSub).filename().string()});
  for (const char* szFile : {"Slide/Verse.xli", "Audio/Take.wav", "MIDI/Groove.mid", "QuickLook/Preview.png"})
    vRows.push_back({kFileOut, szFile});
  vRows.push_back({kLinkToLink, "MIDI"});
  vRows.push_back({kParentLink, "QuickLook"});
  vRows.push_back({kParentBind, "QuickLook"});
  vRows.push_back({kFileOut, "index.xml"});
  // What the save writes into, and where the Trash goes from.
  const std::vector<std::string> vszWritten = {"Audio", "MIDI", "Slide", "QuickLook"};
  const QvScopeDataHome dataHome(m_fsFolder / "data");

  int nRow = 0;
  std::string szNoBind;
  for (const qvRow& row : vRows) {
    const std::string szRow = "row " + std::to_string(nRow) + " (" + row.szWayOut + ")";
    SCOPED_TRACE(szRow);
    Forget();
    QvTestPanels::Clear();
    const fs::path fsRoot = m_fsFolder / ("row" + std::to_string(nRow++));
    const fs::path fsLesson = fsRoot / "Song.lesson", fsOutside = fsRoot / "outside";
    fs::create_directories(fsOutside);
    // The lesson as a save makes it: three takes, a MIDI file and a slide.
    boost::shared_ptr<QvSlide> spSlide;
    boost::shared_ptr<QvMediaEntry> spSlideEntry;
    const boost::shared_ptr<QvProject> spProject = SlideProject(spSlide, spSlideEntry);
    for (const wchar_t* wszName : {L"Take.wav", L"Bass.wav", L"Keys.wav", L"Groove.mid"}) {
      const qvMedia eMedia = fs::path(wszName).extension() == ".mid" ? QV_MEDIA_MIDI : QV_MEDIA_AUDIO;
      const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, eMedia, wszName);
      spEntry->Set_wfsPath(QvBoostPath(fs::path(wszName)));
      spEntry->Set_spItem(QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(eMedia, QV_IMAGE_BITMAP, wszName));
      spEntry->Get_spItem()->Set_bModified(true);
    }
    ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsLesson), spProject, false));
    ASSERT_TRUE(fs::is_regular_file(fsLesson / "MIDI" / "Groove.mid"));
    for (const char* szPicture : {"Preview.png", "Thumbnail.png"}) {
      std::ofstream(fsLesson / "QuickLook" / szPicture) << "the lesson's stale picture";
      std::ofstream(fsRoot / szPicture) << "the parent folder's own picture";
    }

    const fs::path fsWay = fsLesson / row.szWayOut;
    std::optional<QvBindMount> bind;
    switch (row.eLayout) {
      case kFolderOut:
      case kFileOut:
        fs::rename(fsWay, fsOutside / fsWay.filename());
        fs::create_symlink(fsOutside / fsWay.filename(), fsWay);
        break;
      case kLinkToLink:
        fs::rename(fsWay, fsOutside / fsWay.filename());
        fs::create_directory_symlink(fsOutside / fsWay.filename(), fsRoot / "hop");
        fs::create_directory_symlink(fsRoot / "hop", fsWay);
        break;
      case kParentLink:
        fs::remove_all(fsWay);
        fs::create_directory_symlink("..", fsWay);
        break;
      case kParentBind:
        bind.emplace(fsRoot, fsWay);
        break;
    }
    // A system that gives the test no mount namespace (a container without the right) cannot lay
    // the bind out: the row is said skipped once the others have run.
    if (bind && !bind->Get_bMounted()) {
      szNoBind = bind->Get_szWhy();
      continue;
    }
    const bool bFolderWay = row.eLayout != kFileOut;
    // A killed save's leftovers in every folder, and the list of a change cut off, planted through
    // the lesson's own paths: where the way out leads, they are someone else's files.
    std::string szList = "renames of a save\n";
    for (const boost::filesystem::path& wfsSub : QvUIFileIO::Get_vwfsProjectSubFolders(QvBoostPath(fsLesson))) {
      std::ofstream(QvStdPath(wfsSub) / "Stale.~write.txt") << "a killed save's leftover";
      std::ofstream(QvStdPath(wfsSub) / "List.~write.txt") << "a cut-off change's file";
      const std::string szSub = QvStdPath(wfsSub).filename().string();
      szList.append(szSub + "/List.~write.txt").push_back('\0');
      szList.append(szSub + "/List.txt").push_back('\0');
    }
    std::ofstream(fsLesson / QvScopeFolderSyncs::Get_szChangeListName(), std::ios::binary) << szList;
    const qvLessonBytes outside = OutsideBytes(fsRoot, fsLesson);
    const std::wstring wszAlert = L"The lesson \"" + fsLesson.wstring() + L"\" reaches outside its folder through \"" +
                                  QvUtf8::Decode(row.szWayOut) + L"\" (" +
                                  (row.eLayout == kParentBind ? L"a folder mounted there" : L"a link") +
                                  L"): nothing was written, renamed or removed through it.";
    const std::string szWaySub = fs::path(row.szWayOut).begin()->string();

    // The open completes the list and sweeps the leftovers inside, and leaves those it reaches
    // through the way out: one alert, which names the way out when it is a folder that holds some
    // (and the entries it leaves out, there or behind a file's link).
    ASSERT_TRUE(IO()->IOProject_Read(QvBoostPath(fsLesson)));
    EXPECT_EQ(Changes(outside, OutsideBytes(fsRoot, fsLesson)), "") << "the open";
    const std::vector<std::wstring> vwszOpen = QvTestPanels::Messages();
    ASSERT_LE(vwszOpen.size(), 1u) << "the open said more than once: " << vwszOpen[1];
    EXPECT_EQ(BoundsAlerts().size(), bFolderWay ? 1u : 0u);
    if (bFolderWay) {
      ASSERT_GE(vwszOpen[0].size(), wszAlert.size());
      EXPECT_EQ(vwszOpen[0].substr(vwszOpen[0].size() - wszAlert.size()), wszAlert);
    }
    for (const char* szSub : {"Slide", "Image"}) {
      if (bFolderWay && szWaySub == szSub) continue;
      EXPECT_EQ(Content(fsLesson / szSub / "List.txt"), "a cut-off change's file") << szSub;
      EXPECT_FALSE(fs::exists(fsLesson / szSub / "Stale.~write.txt")) << szSub;
    }

    // An edited file behind the way out (or the index) cannot be written: the save gives up whole,
    // answers failed, keeps every edit marked and says in its one alert which files were not
    // written and through what. A way out the save meets only after it landed (the QuickLook
    // pictures) is told in one alert of its own.
    QvTestPanels::Clear();
    Touch(spProject);
    const std::string szKeys = Content(fsLesson / "Audio" / "Keys.wav");
    const bool bIndexWay = row.szWayOut == "index.xml";
    const bool bItemWay = szWaySub == "Audio" || szWaySub == "MIDI" || szWaySub == "Slide";
    const bool bSaveMeets = std::find(vszWritten.begin(), vszWritten.end(), szWaySub) != vszWritten.end() || bIndexWay;
    EXPECT_EQ(IO()->IOProject_Write(QvBoostPath(fsLesson), spProject, false), !bIndexWay && !bItemWay);
    EXPECT_EQ(Changes(outside, OutsideBytes(fsRoot, fsLesson)), "") << "the save";
    if (bIndexWay || bItemWay) {
      ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
      const std::wstring wszSaid = QvTestPanels::Messages()[0];
      EXPECT_EQ(wszSaid.rfind(L"The lesson \"Song\" was not saved: ", 0), 0u) << wszSaid;
      EXPECT_NE(wszSaid.find(wszAlert), std::wstring::npos) << wszSaid;
      if (bItemWay) {
        EXPECT_NE(wszSaid.find(L" could not be written through \"" + QvUtf8::Decode(row.szWayOut) + L"\" (a link)"),
                  std::wstring::npos)
            << wszSaid;
      }
      EXPECT_EQ(Content(fsLesson / "Audio" / "Keys.wav"), szKeys) << "a file of the failed save took its place";
      EXPECT_TRUE(spProject->Get_bModified());
      for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i)
        EXPECT_TRUE(spEntry->Get_spItem()->Get_bModified()) << spEntry->Get_wszName();
    } else {
      EXPECT_EQ(QvTestPanels::Messages(),
                bSaveMeets ? std::vector<std::wstring>{wszAlert} : std::vector<std::wstring>{});
      if (szWaySub != "Audio") {
        EXPECT_NE(Content(fsLesson / "Audio" / "Keys.wav"), szKeys) << "Keys.wav was not saved";
      }
    }

    // A take moved to the Trash and back goes nowhere through the way out; its move says so.
    QvTestPanels::Clear();
    fs::path fsTrashed;
    const fs::path fsBass = fsLesson / "Audio" / "Bass.wav";
    const bool bTrashed = QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(fsBass, fsTrashed, false);
    EXPECT_EQ(bTrashed, !(bFolderWay && szWaySub == "Audio"));
    if (bTrashed) {
      EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(fsTrashed, fsBass));
    }
    EXPECT_EQ(QvTestPanels::Messages().size(), bTrashed ? 0u : 1u);
    EXPECT_EQ(Changes(outside, OutsideBytes(fsRoot, fsLesson)), "") << "the Trash";
  }
  if (!szNoBind.empty()) GTEST_SKIP() << "the bind of the lesson's parent was not laid out: " << szNoBind;
}

// The index's slide entries as the hand that made it wrote them, read by pugixml: every
// attribute and child, in order.
std::vector<std::string> SlideEntries(const fs::path& fsLesson) {
  pugi::xml_document index;
  EXPECT_TRUE(index.load_file((fsLesson / "index.xml").c_str()));
  std::vector<std::string> vsz;
  for (const pugi::xml_node entry : index.child("project").children("mediaentry")) {
    if (std::string(entry.attribute("media").value()) != "slide") continue;
    std::ostringstream out;
    entry.print(out, "", pugi::format_raw);
    vsz.push_back(out.str());
  }
  return vsz;
}

// A lesson of twelve slides whose Slide folder is a link out of it (a copy of the folder elsewhere):
// the open reads none of them and keeps every entry, shown as missing, in one alert of one
// sentence with the count and three names; the next save writes each entry back as the index had
// it, and an edit that must go into the linked folder makes the save fail and stays marked.
TEST_F(QvProjectSaveTest, SlidesBehindALinkOutAreKeptInTheIndexAndToldInOneSentence) {
  ASSERT_NO_FATAL_FAILURE(WriteUnopenedLesson(12));
  const fs::path fsLesson = m_fsFolder / "Lesson.lesson", fsOutside = m_fsFolder / "outside";
  fs::create_directories(fsOutside);
  fs::rename(fsLesson / "Slide", fsOutside / "Slide");
  fs::create_directory_symlink(fsOutside / "Slide", fsLesson / "Slide");
  const auto slideEntries = [&] { return SlideEntries(fsLesson); };
  const std::vector<std::string> vszBefore = slideEntries();
  ASSERT_EQ(vszBefore.size(), 12u);
  const qvLessonBytes outside = OutsideBytes(m_fsFolder, fsLesson);
  pugi::xml_document first;
  ASSERT_TRUE(first.load_string(vszBefore[0].c_str()));
  const std::string szFirst = fs::path(first.first_child().attribute("path").value()).filename().string();
  ASSERT_EQ(szFirst, "Slide1.xli") << "the generated lesson names its slides otherwise";

  QvTestPanels::Clear();
  const boost::shared_ptr<QvProject> spProject = IO()->IOProject_Read(QvBoostPath(fsLesson));
  ASSERT_TRUE(spProject);
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"12 slides lie behind the link \"Slide\", which leads out of the lesson: they "
                                      L"were not opened (Slide1.xli, Slide2.xli, Slide3.xli and 9 more)."});
  unsigned nSlides = 0;
  for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i) {
    if (spEntry->Get_eMedia() != QV_MEDIA_SLIDE) continue;
    ++nSlides;
    EXPECT_TRUE(spEntry->Get_bBehindWayOut()) << spEntry->Get_wszName();
    EXPECT_FALSE(spEntry->Get_bMediaFileExist()) << spEntry->Get_wszName();
    EXPECT_FALSE(IO()->LoadItem(spEntry)) << spEntry->Get_wszName() << " was read through the link";
    EXPECT_TRUE(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM).empty()) << spEntry->Get_wszName();
  }
  EXPECT_EQ(nSlides, 12u);

  QvTestPanels::Clear();
  EXPECT_TRUE(IO()->IOProject_Write(QvBoostPath(fsLesson), spProject, false));
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{});
  EXPECT_EQ(slideEntries(), vszBefore);
  EXPECT_EQ(Changes(outside, OutsideBytes(m_fsFolder, fsLesson)), "");

  // A new slide goes into the linked folder: not written there, the save fails, the slide stays
  // marked and the index is as it was.
  const std::string szIndex = Content(fsLesson / "index.xml");
  const boost::shared_ptr<QvSlide> spNew = QvSlide::New_spSlide_Default(QV_SLIDETEMPLATE_AUDIO_GUITAR, QV_MOVIERESOLUTION_HD_720P);
  const boost::shared_ptr<QvMediaEntry> spNewEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Coda", false);
  spNewEntry->Set_spItem(spNew);
  spProject->Add_spMediaEntry(spNewEntry, boost::shared_ptr<QvMediaEntry>());
  spNew->Set_bModified(true);
  QvTestPanels::Clear();
  EXPECT_FALSE(IO()->IOProject_Write(QvBoostPath(fsLesson), spProject, false));
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0].rfind(L"The lesson \"Lesson\" was not saved: Coda.xli could not be written "
                                              L"through \"Slide\" (a link).", 0),
            0u)
      << QvTestPanels::Messages()[0];
  EXPECT_TRUE(spNew->Get_bModified());
  EXPECT_TRUE(spProject->Get_bModified());
  EXPECT_EQ(Content(fsLesson / "index.xml"), szIndex);
  EXPECT_EQ(Changes(outside, OutsideBytes(m_fsFolder, fsLesson)), "");
}

// ---- Save and compare ----
//
// The writer's bytes of every native file kind against reference files under
// tests/generic/data/reference, each of which reads and writes back as its own bytes: a reader on
// another parser, or a faster attribute path, must not change one byte the program writes. After an
// intended change of the writer, QV_UPDATE_REFERENCES=1 writes them anew from their sources (the
// generated lesson, a seed scene of the fuzz corpus, a damaged-sound side-car).
// An index edited by hand to name slides by paths that climb out of the lesson or are absolute,
// each naming a real slide file outside: the open reads none of them and keeps every entry, unopened
// and shown missing, told in one sentence; the next save writes each entry back as the index had it.
// Before, the open left them out and the save lost them from the index.
TEST_F(QvProjectSaveTest, SlidesNamedOutsideTheLessonAreKeptUnopenedAndWrittenBackUnchanged) {
  ASSERT_NO_FATAL_FAILURE(WriteUnopenedLesson(4));
  const fs::path fsLesson = m_fsFolder / "Lesson.lesson", fsOutside = m_fsFolder / "outside";
  fs::create_directories(fsOutside);
  for (const char* szSlide : {"Slide1.xli", "Slide2.xli", "Slide3.xli"})
    fs::copy_file(fsLesson / "Slide" / szSlide, fsOutside / szSlide);
  // The paths as a hand would write them, one way of naming outside a slide.
  const std::vector<std::string> vszPaths = {"../outside/Slide1.xli", (fsOutside / "Slide2.xli").string(),
                                             "Slide/../../outside/Slide3.xli"};
  {
    pugi::xml_document index;
    ASSERT_TRUE(index.load_file((fsLesson / "index.xml").c_str()));
    std::size_t zi = 0;
    for (pugi::xml_node entry : index.child("project").children("mediaentry"))
      if (std::string(entry.attribute("media").value()) == "slide" && zi < vszPaths.size())
        entry.attribute("path").set_value(vszPaths[zi++].c_str());
    ASSERT_EQ(zi, vszPaths.size());
    ASSERT_TRUE(index.save_file((fsLesson / "index.xml").c_str(), "  "));
  }
  const std::vector<std::string> vszBefore = SlideEntries(fsLesson);
  ASSERT_EQ(vszBefore.size(), 4u);
  const qvLessonBytes outside = OutsideBytes(m_fsFolder, fsLesson);

  QvTestPanels::Clear();
  const boost::shared_ptr<QvProject> spProject = IO()->IOProject_Read(QvBoostPath(fsLesson));
  ASSERT_TRUE(spProject);
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"3 slides were not opened: the index names places outside the lesson for them "
                                      L"(../outside/Slide1.xli, " + (fsOutside / "Slide2.xli").wstring() + L" and Slide/../../outside/Slide3.xli)."});
  std::vector<std::wstring> vwszKept, vwszOpened;
  for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i) {
    if (spEntry->Get_eMedia() != QV_MEDIA_SLIDE) continue;
    (spEntry->Get_bKeptUnopened() ? vwszKept : vwszOpened).push_back(spEntry->Get_wszName());
    if (!spEntry->Get_bKeptUnopened()) continue;
    EXPECT_FALSE(spEntry->Get_bMediaFileExist()) << spEntry->Get_wszName();
    EXPECT_FALSE(IO()->LoadItem(spEntry)) << spEntry->Get_wszName() << " was read outside the lesson";
    EXPECT_TRUE(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM).empty()) << spEntry->Get_wszName();
  }
  EXPECT_EQ(vwszKept, (std::vector<std::wstring>{L"Slide1.xli", L"Slide2.xli", L"Slide3.xli"}));
  EXPECT_EQ(vwszOpened, std::vector<std::wstring>{L"Slide4.xli"});

  QvTestPanels::Clear();
  EXPECT_TRUE(IO()->IOProject_Write(QvBoostPath(fsLesson), spProject, false));
  EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{});
  // The opened slide is now the one shown (its targetforio); the kept ones are as they were.
  const std::vector<std::string> vszAfter = SlideEntries(fsLesson);
  ASSERT_EQ(vszAfter.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(vszAfter.begin(), vszAfter.begin() + 3),
            std::vector<std::string>(vszBefore.begin(), vszBefore.begin() + 3));
  EXPECT_EQ(Changes(outside, OutsideBytes(m_fsFolder, fsLesson)), "");
}

class QvSaveCompareTest : public QvDocRootTest {
protected:
  static fs::path References() { return fs::path("tests") / "generic" / "data" / "reference"; }
  static bool Updating() { return std::getenv("QV_UPDATE_REFERENCES") != nullptr; }

  // The XML files below the folder, by their path inside it.
  static std::vector<fs::path> XmlFiles(const fs::path& fsFolder) {
    std::vector<fs::path> vfs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsFolder)) {
      const std::string szExt = entry.path().extension().string();
      if (entry.is_regular_file() && (szExt == ".xml" || szExt == ".xli" || szExt == ".xno"))
        vfs.push_back(fs::relative(entry.path(), fsFolder));
    }
    std::sort(vfs.begin(), vfs.end());
    return vfs;
  }

  // The lesson in the folder opened as the program opens it, every item marked edited, and saved.
  static void OpenAndSaveEverything(const fs::path& fsLesson) {
    QvGeneratedLesson::Reset();
    const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(fsLesson);
    ASSERT_TRUE(spProject) << fsLesson;
    for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i)
      spEntry->Get_spItem()->Set_bModified(true);
    spProject->Set_bModified(true);
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsLesson), spProject, false));
  }

  // A scene read from its file through the tree reader and written to another. The default
  // content a scene file's reader adds depends on what was drawn before, and is not the file's.
  // The names a scene makes by count ("Geometry02") and the world size its views fit count from
  // where a fresh program starts.
  static void ReadAndWriteScene(const fs::path& fsFrom, const fs::path& fsTo) {
    struct qvScopeFreshProgram {
      qvScopeFreshProgram() : m_anBefore(QvItem::m_nNameCount), m_fWorldSize(QvItem::m_systemInfo.m_fWorldSize) {
        QvItem::m_nNameCount.fill(0);
        QvItem::m_systemInfo.m_fWorldSize = QvSystemInfo().m_fWorldSize;
      }
      ~qvScopeFreshProgram() {
        QvItem::m_nNameCount = m_anBefore;
        QvItem::m_systemInfo.m_fWorldSize = m_fWorldSize;
      }
      std::array<int, QV_ITEMTYPE_COUNT> m_anBefore;
      double m_fWorldSize;
    } fresh;
    const boost::shared_ptr<QvGeometry> spScene =
        boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
    pugi::xml_document document;
    std::wstring wszWhy;
    ASSERT_TRUE(QvUIFileIO::IOXml_LoadFile(QvBoostPath(fsFrom), document, &wszWhy)) << fsFrom;
    QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, {}, spScene, {}, {},
                                                      {});
    spScene->UpdateChildrenIds();
    ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsTo), spScene)) << fsTo;
  }

  // An audio side-car read from its file and written to another.
  static void ReadAndWriteSideCar(const fs::path& fsFrom, const fs::path& fsTo) {
    boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"Take");
    boost::shared_ptr<QvMediaEntry> spNoEntry;
    const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
    ASSERT_TRUE(spIO->IOAudio_Read(fsFrom.wstring().c_str(), spAudio, spNoEntry)) << fsFrom;
    ASSERT_TRUE(spIO->IOAudio_Write(fsTo.wstring().c_str(), spAudio)) << fsTo;
  }

  // The file written from the reference is the reference, byte for byte.
  static void ExpectSameBytes(const fs::path& fsReference, const fs::path& fsWritten) {
    ASSERT_TRUE(fs::exists(fsWritten)) << fsWritten;
    EXPECT_EQ(Content(fsWritten), Content(fsReference)) << fsReference;
  }
};

// The index, the slide and the notation of a generated lesson: opened, every item edited,
// saved, and each file as it was.
TEST_F(QvSaveCompareTest, ALessonSavedAfterItsReadIsTheReferenceLesson) {
  const fs::path fsReference = References() / "Lesson.lesson";
  if (Updating()) {
    fs::remove_all(fsReference);
    QvGeneratedLesson::qvLessonSize size;
    size.nSlides = 1;
    ASSERT_TRUE(QvGeneratedLesson::Write(m_fsFolder / "generated", size));
    // Once through the reader, so that what is kept reads and writes back as itself.
    OpenAndSaveEverything(m_fsFolder / "generated" / "Lesson.lesson");
    for (const fs::path& fsFile : XmlFiles(m_fsFolder / "generated" / "Lesson.lesson")) {
      fs::create_directories((fsReference / fsFile).parent_path());
      fs::copy_file(m_fsFolder / "generated" / "Lesson.lesson" / fsFile, fsReference / fsFile);
    }
  }
  const std::vector<fs::path> vfsReference = XmlFiles(fsReference);
  ASSERT_EQ(vfsReference.size(), 3u);
  const fs::path fsLesson = m_fsFolder / "Lesson.lesson";
  fs::copy(fsReference, fsLesson, fs::copy_options::recursive);
  OpenAndSaveEverything(fsLesson);
  EXPECT_EQ(XmlFiles(fsLesson), vfsReference);
  for (const fs::path& fsFile : vfsReference) ExpectSameBytes(fsReference / fsFile, fsLesson / fsFile);
}

// A scene is read from a source of its own; a side-car names its own file, so its reference is read
// and written under one name.
TEST_F(QvSaveCompareTest, ASceneAndASideCarWrittenAfterTheirReadAreTheirReferences) {
  const fs::path fsSceneSource = References() / "Scene-source.xob";
  const fs::path fsScene = References() / "Scene.xob";
  const fs::path fsSideCar = References() / "Take.xaa";
  if (Updating()) {
    fs::create_directories(References());
    // The scene seed of the fuzz corpus begins with the byte that picks its reader. Its orthographic
    // view and grid are left out: an ortho fits itself to the grid of whatever was read before.
    std::istringstream seed(Content(fs::path("fuzz") / "corpus" / "native_file" / "scene-shapes.xob").substr(1));
    std::ofstream source(fsSceneSource, std::ios::binary);
    for (std::string szLine; std::getline(seed, szLine);)
      if (szLine.find("<ortho") == std::string::npos && szLine.find("<grid") == std::string::npos) source << szLine << '\n';
    source.close();
    ReadAndWriteScene(fsSceneSource, fsScene);
    fs::create_directories(m_fsFolder / "once");
    ReadAndWriteSideCar(fs::path("tests") / "generic" / "data" / "damaged-sound" / "describes-its-sound.xaa",
                        m_fsFolder / "once" / "Take.xaa");
    ReadAndWriteSideCar(m_fsFolder / "once" / "Take.xaa", fsSideCar);
  }
  ReadAndWriteScene(fsSceneSource, m_fsFolder / "Scene.xob");
  ExpectSameBytes(fsScene, m_fsFolder / "Scene.xob");
  ReadAndWriteSideCar(fsSideCar, m_fsFolder / "Take.xaa");
  ExpectSameBytes(fsSideCar, m_fsFolder / "Take.xaa");
}

}  // namespace

