// The freedesktop Trash, checked against Debian's trash-cli, which reads the same folder the way
// the desktops do: what it lists, where the bytes went, and how the adaptor's list forms keep their
// paths paired when files are missing or refused.
#include "basics/QvOSTrash.h"

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "support/QvTestPanels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using qvScratchFile::Read;

// Every test gets its own XDG_DATA_HOME, so the user's own Trash is never touched.
class QvOSTrashTest : public ::testing::Test {
protected:
  // The data home lies inside a folder with a random name, so runs side by side do not share a
  // Trash. The variable is set in this process's environment because the trash-cli programs find
  // the Trash through it as well.
  void SetUp() override {
    std::random_device rd;
    m_fsFolder = fs::temp_directory_path() / ("qv-trash-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_fsFolder / "data");
    const char* szOld = std::getenv("XDG_DATA_HOME");
    // A flag of its own is needed because a variable set to an empty text and one not set at all
    // must be restored differently.
    m_bHadDataHome = szOld != nullptr;
    // Copied before setenv below, which may invalidate the pointer that getenv returned.
    if (szOld) m_szOldDataHome = szOld;
    setenv("XDG_DATA_HOME", (m_fsFolder / "data").c_str(), 1);
    QvTestPanels::Clear();
  }
  void TearDown() override {
    if (m_bHadDataHome)
      setenv("XDG_DATA_HOME", m_szOldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // With an error code the removal does not throw, so a leftover file cannot fail the test or
    // skip the clean-up after it.
    fs::remove_all(m_fsFolder, ec);
    QvTestPanels::Clear();
  }

  // The name may contain folders, which are made as needed, and an existing file is overwritten.
  fs::path Write(const std::string& szName, const std::string& szBytes) {
    const fs::path fsPath = m_fsFolder / "lesson" / szName;
    fs::create_directories(fsPath.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(fsPath, std::ios::binary) << szBytes;
    return fsPath;
  }

  // trash-list's lines: "YYYY-MM-DD hh:mm:ss /original/path".
  static std::vector<std::string> TrashList() {
    int iStatus = 0;
    const std::string szOut = QvRunProgram({"/usr/bin/trash-list"}, &iStatus, false);
    EXPECT_EQ(iStatus, 0);
    std::vector<std::string> vszLines;
    std::istringstream in(szOut);
    // Blank lines are dropped, so the size of the result is the number of entries in the Trash.
    for (std::string szLine; std::getline(in, szLine);)
      if (!szLine.empty()) vszLines.push_back(szLine);
    return vszLines;
  }

  // The whole line must match: date, time, one blank, then the path, which may itself hold blanks.
  // The path is compared in full, so a file of the same name from another folder does not count.
  static bool Listed(const std::vector<std::string>& vszLines, const fs::path& fsOriginal) {
    const std::regex re("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} (.*)$");
    for (const std::string& szLine : vszLines) {
      std::smatch m;
      if (std::regex_match(szLine, m, re) && m[1] == fsOriginal.native()) return true;
    }
    return false;
  }

  static boost::shared_ptr<QvOSDependent> OS() { return QvOSDependent::Get_spOSDependent(); }

  fs::path m_fsFolder;
  bool m_bHadDataHome = false;
  std::string m_szOldDataHome;
};

TEST_F(QvOSTrashTest, ATrashedFileIsListedByTrashCliUnderItsOriginalPath) {
  // Blanks and a non-ASCII letter must survive the percent-encoding that trash-cli decodes.
  const fs::path fsFile = Write("Take 1 é%.wav", "RIFF-bytes");
  fs::path fsTrashed;
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash(fsFile, fsTrashed, false));

  EXPECT_FALSE(fs::exists(fsFile));
  // The file in the Trash keeps its name as it was. Percent-encoding applies only to the Path line
  // of the info file, whose own name is the trashed name with ".trashinfo" added.
  EXPECT_EQ(fsTrashed, m_fsFolder / "data" / "Trash" / "files" / "Take 1 é%.wav");
  EXPECT_EQ(Read(fsTrashed), "RIFF-bytes");
  const std::string szInfo = Read(m_fsFolder / "data" / "Trash" / "info" / "Take 1 é%.wav.trashinfo");
  // The blank becomes %20, the two UTF-8 bytes of the accented letter become %C3%A9, and the
  // percent sign becomes %25. The slashes stay as they are, and the path is absolute.
  EXPECT_TRUE(std::regex_search(szInfo, std::regex("^\\[Trash Info\\]\nPath=/[^\n]*%20%C3%A9%25\\.wav\n"
                                                   "DeletionDate=\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\n")))
      << szInfo;
  const std::vector<std::string> vszLines = TrashList();
  ASSERT_EQ(vszLines.size(), 1u);
  EXPECT_TRUE(Listed(vszLines, fsFile)) << vszLines[0];
}

TEST_F(QvOSTrashTest, TwoFilesOfOneNameGetNamesOfTheirOwnAndComeBackToTheirPlaces) {
  // The same file name in two folders: the second must neither overwrite the first in the Trash
  // nor take over its info file.
  const fs::path fsFirst = Write("a/preview.png", "first");
  const fs::path fsSecond = Write("b/preview.png", "second");
  fs::path fsTrashedFirst, fsTrashedSecond;
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash(fsFirst, fsTrashedFirst, false));
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash(fsSecond, fsTrashedSecond, false));
  EXPECT_NE(fsTrashedFirst, fsTrashedSecond);
  const std::vector<std::string> vszLines = TrashList();
  EXPECT_EQ(vszLines.size(), 2u);
  EXPECT_TRUE(Listed(vszLines, fsFirst));
  EXPECT_TRUE(Listed(vszLines, fsSecond));

  // The second goes back first, which shows that each entry is restored by its own trashed path,
  // whatever the order.
  ASSERT_TRUE(OS()->OSView_Trash_To_OriginalPath(fsTrashedSecond, fsSecond));
  ASSERT_TRUE(OS()->OSView_Trash_To_OriginalPath(fsTrashedFirst, fsFirst));
  EXPECT_EQ(Read(fsFirst), "first");
  EXPECT_EQ(Read(fsSecond), "second");
  EXPECT_TRUE(TrashList().empty());
  // A restore must take the info file away with the trashed file, or an entry without a file would
  // be left behind.
  EXPECT_TRUE(fs::is_empty(m_fsFolder / "data" / "Trash" / "info"));
}

TEST_F(QvOSTrashTest, AFolderGoesWholeAndComesBackWhole) {
  Write("Song.lesson/index.xml", "<index/>");
  Write("Song.lesson/media/take.wav", "bytes");
  // The folder is trashed as one entry under its own path, and the nested file checked at the end
  // shows that its contents travelled with it.
  const fs::path fsProject = m_fsFolder / "lesson" / "Song.lesson";
  fs::path fsTrashed;
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash(fsProject, fsTrashed, true));
  EXPECT_FALSE(fs::exists(fsProject));
  EXPECT_TRUE(Listed(TrashList(), fsProject));
  ASSERT_TRUE(OS()->OSView_Trash_To_OriginalPath(fsTrashed, fsProject));
  EXPECT_EQ(Read(fsProject / "media" / "take.wav"), "bytes");
}

TEST_F(QvOSTrashTest, ARestoreNeverReplacesAFileThatNowStandsAtThePlace) {
  const fs::path fsFile = Write("take.wav", "old");
  fs::path fsTrashed;
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash(fsFile, fsTrashed, false));
  // The original place is taken again between the trashing and the restore.
  Write("take.wav", "new");
  EXPECT_FALSE(OS()->OSView_Trash_To_OriginalPath(fsTrashed, fsFile));
  EXPECT_TRUE(QvTestPanels::Shown(L"Failed renaming file\n" + QvUtf8::Decode(fsFile.native()) +
                                  L" (another file stands at its place)"));
  EXPECT_EQ(Read(fsFile), "new");
  // The refused restore leaves both the trashed file and its info file, so it can be tried again
  // once the place is free.
  EXPECT_EQ(Read(fsTrashed), "old");
  EXPECT_TRUE(Listed(TrashList(), fsFile));
}

TEST_F(QvOSTrashTest, TheListFormKeepsOneTrashedPathPerFileAndPlaysTheSoundPerMove) {
  const fs::path fsMedia = Write("take.wav", "media");
  // Never written to disk, so the middle entry of the list has nothing to move.
  const fs::path fsMissing = m_fsFolder / "lesson" / "take.wav.waveform.png";
  const fs::path fsPreview = Write("take.wav.thumb.png", "preview");
  // The counter belongs to the shared adaptor, so only its growth during this test is compared.
  const unsigned nSounds = OS()->Get_nTrashSounds();
  std::vector<fs::path> vfsTrashed;
  // A missing file is not a failure. Its slot stays empty, which keeps slot i of the result paired
  // with file i of the list.
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash({fsMedia, fsMissing, fsPreview}, vfsTrashed, true));
  ASSERT_EQ(vfsTrashed.size(), 3u);
  EXPECT_FALSE(vfsTrashed[0].empty());
  EXPECT_TRUE(vfsTrashed[1].empty());
  EXPECT_EQ(Read(vfsTrashed[2]), "preview");
  // Two of the three files were moved, and the missing one makes no sound.
  EXPECT_EQ(OS()->Get_nTrashSounds(), nSounds + 2);

  // Three trashed paths against two places cannot be paired, so the call is refused before
  // anything moves: even the first pair, which would match, is still in the Trash.
  EXPECT_FALSE(OS()->OSView_Trash_To_OriginalPath(vfsTrashed, {fsMedia, fsPreview}));
  EXPECT_TRUE(fs::exists(vfsTrashed[0]));
  // With lists of equal length the empty slot is passed over and the other two go back.
  ASSERT_TRUE(OS()->OSView_Trash_To_OriginalPath(vfsTrashed, {fsMedia, fsMissing, fsPreview}));
  EXPECT_EQ(Read(fsMedia), "media");
  EXPECT_EQ(Read(fsPreview), "preview");
  EXPECT_FALSE(fs::exists(fsMissing));
}

// The user empties the Trash (trash-cli's trash-empty, as a desktop does) between an undo that
// sent a lesson's files there and the redo that brings them back: the files that went are lost,
// and one alert names each, where the list restore once passed over them and answered true.
TEST_F(QvOSTrashTest, FilesGoneFromAnEmptiedTrashAreNamedOnceAndTheRestoreFails) {
  const fs::path fsMedia = Write("Take.wav", "media");
  const fs::path fsScore = Write("Tune.xno", "score");
  const fs::path fsNever = m_fsFolder / "lesson" / "Tune.xno.mid";
  std::vector<fs::path> vfsTrashed;
  ASSERT_TRUE(OS()->OSView_OriginalPath_To_Trash({fsMedia, fsNever, fsScore}, vfsTrashed, false));
  // Starts at a failing value, so the check below passes only if the run has written a status of
  // 0.
  int iStatus = -1;
  QvRunProgram({"/usr/bin/trash-empty"}, &iStatus, false);
  ASSERT_EQ(iStatus, 0);
  ASSERT_TRUE(TrashList().empty());
  // Whatever was shown so far is dropped, since the messages are compared whole below.
  QvTestPanels::Clear();

  EXPECT_FALSE(OS()->OSView_Trash_To_OriginalPath(vfsTrashed, {fsMedia, fsNever, fsScore}));
  // One alert carries both lost files, a line each, in list order. The file that never existed has
  // an empty slot and is not named, because the Trash never held it.
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"Failed renaming file\n" + QvUtf8::Decode(fsMedia.native()) +
                                      L" (not in the Trash)\n" + QvUtf8::Decode(fsScore.native()) +
                                      L" (not in the Trash)"});
  EXPECT_FALSE(fs::exists(fsMedia));
  EXPECT_FALSE(fs::exists(fsNever));
}

TEST_F(QvOSTrashTest, FilesTheTrashRefusesStayWhereTheyAreAndAreReportedOnce) {
  // A plain file where the Trash folder belongs: nothing can be put in it.
  std::ofstream(m_fsFolder / "data" / "Trash") << "not a folder";
  const fs::path fsMedia = Write("take.wav", "media");
  const fs::path fsPreview = Write("take.png", "preview");
  std::vector<fs::path> vfsTrashed;
  EXPECT_FALSE(OS()->OSView_OriginalPath_To_Trash({fsMedia, fsPreview}, vfsTrashed, true));
  // Even on failure the list form gives one slot per file, all empty here, so a caller can still
  // pair them by index.
  ASSERT_EQ(vfsTrashed.size(), 2u);
  EXPECT_TRUE(vfsTrashed[0].empty());
  EXPECT_TRUE(vfsTrashed[1].empty());
  EXPECT_EQ(Read(fsMedia), "media");
  EXPECT_EQ(Read(fsPreview), "preview");
  // One alert covers both refused files.
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);

  // Unlike the list form, the single form does not touch its output when it fails.
  fs::path fsOut = "untouched";
  EXPECT_FALSE(OS()->OSView_OriginalPath_To_Trash(fsMedia, fsOut, false));
  EXPECT_EQ(fsOut, "untouched");
}

// A rename cannot cross file systems, so the move has to become a copy followed by removal of the
// original. The nested file shows that the copy takes in the whole folder.
TEST_F(QvOSTrashTest, ATrashOnAnotherFileSystemGetsAWholeCopyAndTheOriginalGoes) {
  const fs::path fsShm = "/dev/shm";
  std::error_code ec;
  if (!fs::is_directory(fsShm, ec)) GTEST_SKIP() << "no second file system here";
  // This data home is only named, not created, so the Trash has to make the folders it needs.
  const fs::path fsData = fsShm / ("qv-trash-data-" + std::to_string(std::random_device()()));
  // Replaces the folder set in SetUp. TearDown still puts back the value from before the test.
  setenv("XDG_DATA_HOME", fsData.c_str(), 1);
  Write("Song.lesson/media/take.wav", "bytes");
  const fs::path fsProject = m_fsFolder / "lesson" / "Song.lesson";
  fs::path fsTrashed;
  // The result is kept and checked without ending the test, so that the removal at the end is
  // reached. TearDown would not remove this folder, which lies outside the fixture's own.
  const bool bTrashed = OS()->OSView_OriginalPath_To_Trash(fsProject, fsTrashed, false);
  EXPECT_TRUE(bTrashed);
  EXPECT_FALSE(fs::exists(fsProject));
  EXPECT_EQ(Read(fsTrashed / "media" / "take.wav"), "bytes");
  EXPECT_TRUE(Listed(TrashList(), fsProject));
  // The way back crosses the same boundary and must also bring the folder home whole.
  EXPECT_TRUE(OS()->OSView_Trash_To_OriginalPath(fsTrashed, fsProject));
  EXPECT_EQ(Read(fsProject / "media" / "take.wav"), "bytes");
  fs::remove_all(fsData, ec);
}

}  // namespace
