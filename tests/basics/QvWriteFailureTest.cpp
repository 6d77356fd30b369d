// Why a write did not land, as the system shows it afterwards: a folder whose mode lets this user
// make no file in it, and a file system mounted read-only, each named by the errno the system
// gives (EACCES, EROFS), also for a folder the write was to make first.
#include "basics/QvWriteFailure.h"

#include "support/QvBindMount.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class QvWriteFailureTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsRoot = fs::temp_directory_path() / ("qv-writefailure-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_fsRoot / "Song.lesson" / "Slide");
    fs::permissions(m_fsRoot, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_fsRoot / "Song.lesson", fs::perms::owner_all, ec);
    fs::remove_all(m_fsRoot, ec);
  }
  fs::path m_fsRoot;
};

// The reasons as another user sees them: the folder's mode keeps it out (as root it would not).
TEST_F(QvWriteFailureTest, AFolderThisUserMayNotWriteInIsReadOnly) {
  const fs::path fsLesson = m_fsRoot / "Song.lesson";
  fs::permissions(fsLesson / "Slide", fs::perms::all);
  fs::permissions(fsLesson, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const pid_t nChild = fork();
  if (nChild == 0) {
    if (getuid() == 0 && setuid(65534) != 0) _exit(77);
    const bool bInFolder = QvWriteFailure::Get_eWhy(fsLesson / "index.xml.~write") == qvWriteFailure::FolderReadOnly;
    const bool bInFolderToMake =
        QvWriteFailure::Get_eWhy(fsLesson / "Audio" / "Take.wav") == qvWriteFailure::FolderReadOnly;
    const bool bWritable = QvWriteFailure::Get_eWhy(fsLesson / "Slide" / "Verse.xli") == qvWriteFailure::Unknown;
    _exit(bInFolder && bInFolderToMake && bWritable ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(nChild, &iStatus, 0), nChild);
  if (WEXITSTATUS(iStatus) == 77) GTEST_SKIP() << "no other user to write as";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
  EXPECT_STREQ(QvWriteFailure::Get_wszReason(qvWriteFailure::FolderReadOnly), L"the folder is read-only");
}

TEST_F(QvWriteFailureTest, AFileSystemMountedReadOnlyIsSaidSo) {
  const fs::path fsLesson = m_fsRoot / "Song.lesson";
  const QvBindMount bind(fsLesson, fsLesson);
  if (!bind.Get_bMounted()) GTEST_SKIP() << "no mount of the test's own: " << bind.Get_szWhy();
  ASSERT_EQ(mount(nullptr, fsLesson.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  EXPECT_EQ(QvWriteFailure::Get_eWhy(fsLesson / "Slide" / "Verse.xli"), qvWriteFailure::FileSystemReadOnly);
  EXPECT_EQ(QvWriteFailure::Get_eWhy(fsLesson / "Audio" / "Take.wav"), qvWriteFailure::FileSystemReadOnly);
  EXPECT_EQ(QvWriteFailure::Get_eWhy(m_fsRoot / "Other.txt"), qvWriteFailure::Unknown);
  EXPECT_STREQ(QvWriteFailure::Get_wszReason(qvWriteFailure::FileSystemReadOnly), L"the file system is read-only");
}

}  // namespace
