// The lesson lock: its file's text, who keeps others out (another host, a live process of this
// one) and whose lock is taken over (a process gone, killed or not, one of an earlier boot, an id
// taken by another process since), and a lesson open read-only, in which nothing is changed.
#include "basics/QvLessonLock.h"

#include "basics/QvLessonBounds.h"
#include "basics/QvSafeWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Content(const fs::path& fsPath) {
  std::ifstream in(fsPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The start field of /proc/<id>/stat, read here on its own: the lock must name the holder by it.
unsigned long long ProcStart(pid_t nProcess) {
  std::string szStat = Content("/proc/" + std::to_string(nProcess) + "/stat");
  std::istringstream fields(szStat.substr(szStat.rfind(')') + 2));
  std::string szField;
  for (int i = 3; i <= 21; ++i) fields >> szField;
  unsigned long long n = 0;
  fields >> n;
  return n;
}

std::string HostName() {
  char sz[256] = {};
  gethostname(sz, sizeof sz - 1);
  return sz;
}

std::string BootId() {
  std::string sz = Content("/proc/sys/kernel/random/boot_id");
  while (!sz.empty() && sz.back() == '\n') sz.pop_back();
  return sz;
}

class QvLessonLockTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsRoot = fs::temp_directory_path() / ("qv-lock-" + std::to_string(rd()) + std::to_string(rd()));
    m_fsLesson = m_fsRoot / "Song.lesson";
    fs::create_directories(m_fsLesson / "Slide");
  }
  void TearDown() override {
    QvLessonLock::Keep_Only({}, false);
    for (pid_t nChild : m_vnChildren) {
      kill(nChild, SIGKILL);
      waitpid(nChild, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(m_fsRoot, ec);
  }
  fs::path Lock() const { return m_fsLesson / QvLessonLock::kszFileName; }
  // A child that lives until the test ends.
  pid_t Sleeper() {
    const pid_t nChild = fork();
    if (nChild == 0) {
      pause();
      _exit(0);
    }
    m_vnChildren.push_back(nChild);
    return nChild;
  }
  // A child, another copy of the program, that takes the lesson's lock and holds it until it is
  // killed (the test's end kills it); none when it could not take it.
  pid_t Holder() {
    int aPipe[2];
    if (pipe(aPipe) != 0) return 0;
    const pid_t nChild = fork();
    if (nChild == 0) {
      QvLessonLock::qvHolder other;
      const char c = QvLessonLock::Take(m_fsLesson, &other) == QvLessonLock::qvTake::Taken ? 'y' : 'n';
      (void)!write(aPipe[1], &c, 1);
      pause();
      _exit(0);
    }
    m_vnChildren.push_back(nChild);
    char c = 0;
    const bool bTaken = read(aPipe[0], &c, 1) == 1 && c == 'y';
    close(aPipe[0]);
    close(aPipe[1]);
    return bTaken ? nChild : 0;
  }
  void WriteLock(const std::string& szHost, long nProcess, unsigned long long nStart, const std::string& szBoot) {
    std::ofstream(Lock()) << "holder=anna\nhost=" << szHost << "\nprocess=" << nProcess << "\nstart=" << nStart
                          << "\nboot=" << szBoot << "\ntime=2027-01-02T05:36:02Z\n";
  }
  fs::path m_fsRoot;
  fs::path m_fsLesson;
  std::vector<pid_t> m_vnChildren;
};

TEST_F(QvLessonLockTest, TheFilesTextNamesTheHolderAndATextWithoutHostOrProcessNamesNone) {
  const struct {
    const char* szText;
    bool bHolder;
  } aCases[] = {
      {"holder=anna\nhost=studio\nprocess=4711\nstart=99\nboot=b\ntime=2027-01-02T05:36:02Z\n", true},
      {"host=studio\nprocess=4711\nfuture=kept out\n", true},
      {"holder=anna\nprocess=4711\n", false},
      {"holder=anna\nhost=studio\n", false},
      {"host=studio\nprocess=47x11\n", false},
      {"host=studio\nprocess=-3\n", false},
      {"", false},
  };
  for (const auto& c : aCases) {
    QvLessonLock::qvHolder holder;
    EXPECT_EQ(QvLessonLock::Get_bHolder(c.szText, &holder), c.bHolder) << c.szText;
  }
  QvLessonLock::qvHolder holder;
  ASSERT_TRUE(QvLessonLock::Get_bHolder(aCases[0].szText, &holder));
  EXPECT_EQ(holder.szHolder, "anna");
  EXPECT_EQ(holder.szHost, "studio");
  EXPECT_EQ(holder.nProcess, 4711);
  EXPECT_EQ(holder.nStart, 99u);
  EXPECT_EQ(QvLessonLock::Get_szText(holder), aCases[0].szText);
  EXPECT_EQ(QvLessonLock::Get_wszHolder(holder), L"anna on host \"studio\" (process 4711) since 2027-01-02T05:36:02Z");
}

TEST_F(QvLessonLockTest, TheOpenTakesALockNamingThisProcessAndItsReleaseRemovesIt) {
  QvLessonLock::qvHolder other;
  ASSERT_EQ(QvLessonLock::Take(m_fsLesson, &other), QvLessonLock::qvTake::Taken);
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(Lock())));
  QvLessonLock::qvHolder holder;
  ASSERT_TRUE(QvLessonLock::Get_bHolder(Content(Lock()), &holder));
  EXPECT_EQ(holder.szHost, HostName());
  EXPECT_EQ(holder.nProcess, getpid());
  EXPECT_EQ(holder.nStart, ProcStart(getpid()));
  EXPECT_EQ(holder.szBoot, BootId());
  EXPECT_EQ(holder.szTime.size(), std::string("2027-01-02T05:36:02Z").size());
  // Taken again by its holder, it stays its own; the temporary it was made in is gone.
  EXPECT_EQ(QvLessonLock::Take(m_fsLesson, &other), QvLessonLock::qvTake::Taken);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_fsLesson), fs::directory_iterator()), 2);
  QvLessonLock::Release(m_fsLesson);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Lock())));
}

// Who keeps the lesson and whose lock goes: each row a lock file as another copy left it.
TEST_F(QvLessonLockTest, ALiveHolderKeepsTheLessonAndAGoneOneIsTakenOver) {
  const pid_t nLive = Sleeper();
  const pid_t nGone = fork();
  if (nGone == 0) _exit(0);
  const unsigned long long nGoneStart = ProcStart(nGone);
  waitpid(nGone, nullptr, 0);
  const struct {
    const char* szWhat;
    std::string szHost;
    long nProcess;
    unsigned long long nStart;
    std::string szBoot;
    bool bKeptOut;
  } aRows[] = {
      {"a live process of this host", HostName(), nLive, ProcStart(nLive), BootId(), true},
      {"another host, whose process cannot be asked", "far-away-host", getpid(), 1, "another boot", true},
      {"a process gone", HostName(), nGone, nGoneStart, BootId(), false},
      {"a process of an earlier boot", HostName(), nLive, ProcStart(nLive), "an-earlier-boot", false},
      {"an id another process took since", HostName(), nLive, ProcStart(nLive) + 1000, BootId(), false},
  };
  for (const auto& row : aRows) {
    SCOPED_TRACE(row.szWhat);
    QvLessonLock::Keep_Only({}, false);
    WriteLock(row.szHost, row.nProcess, row.nStart, row.szBoot);
    const std::string szBefore = Content(Lock());
    QvLessonLock::qvHolder other;
    const QvLessonLock::qvTake eTake = QvLessonLock::Take(m_fsLesson, &other);
    EXPECT_EQ(eTake, row.bKeptOut ? QvLessonLock::qvTake::HeldByOther : QvLessonLock::qvTake::Taken);
    QvLessonLock::qvHolder now;
    ASSERT_TRUE(QvLessonLock::Get_bHolder(Content(Lock()), &now));
    if (row.bKeptOut) {
      EXPECT_EQ(Content(Lock()), szBefore);
      EXPECT_EQ(other.nProcess, row.nProcess);
      EXPECT_EQ(other.szHost, row.szHost);
      // Its release by this process leaves another's lock.
      QvLessonLock::Release(m_fsLesson);
      EXPECT_EQ(Content(Lock()), szBefore);
    } else {
      EXPECT_EQ(now.nProcess, getpid());
    }
    fs::remove(Lock());
  }
}

// A copy of the program killed while it holds the lesson leaves a lock that blocks nobody.
TEST_F(QvLessonLockTest, AProgramKilledLeavesNoLockThatBlocks) {
  const pid_t nChild = Holder();
  ASSERT_GT(nChild, 0) << "the other copy took no lock";
  QvLessonLock::qvHolder other;
  EXPECT_EQ(QvLessonLock::Take(m_fsLesson, &other), QvLessonLock::qvTake::HeldByOther);
  EXPECT_EQ(other.nProcess, nChild);
  kill(nChild, SIGKILL);
  waitpid(nChild, nullptr, 0);
  EXPECT_EQ(QvLessonLock::Take(m_fsLesson, &other), QvLessonLock::qvTake::Taken);
  QvLessonLock::qvHolder now;
  ASSERT_TRUE(QvLessonLock::Get_bHolder(Content(Lock()), &now));
  EXPECT_EQ(now.nProcess, getpid());
}

// A lesson copied while another copy of the program has it open carries that copy's lock: the lock
// names the folder it was taken in, so it keeps the original from others and holds nothing in the
// copy, which opens without a question and gets a lock of its own.
TEST_F(QvLessonLockTest, ALockCopiedWithItsLessonHoldsOnlyTheFolderItWasTakenIn) {
  const pid_t nChild = Holder();
  ASSERT_GT(nChild, 0) << "the other copy took no lock";
  const fs::path fsCopy = m_fsLesson.parent_path() / ("Copy of " + m_fsLesson.filename().string());
  fs::copy(m_fsLesson, fsCopy, fs::copy_options::recursive);
  ASSERT_TRUE(fs::exists(fsCopy / QvLessonLock::kszFileName)) << "the copy carries the lock";
  QvLessonLock::qvHolder other;
  EXPECT_EQ(QvLessonLock::Take(m_fsLesson, &other), QvLessonLock::qvTake::HeldByOther);
  EXPECT_EQ(other.nProcess, nChild);
  EXPECT_EQ(QvLessonLock::Take(fsCopy, &other), QvLessonLock::qvTake::Taken);
  QvLessonLock::qvHolder now;
  ASSERT_TRUE(QvLessonLock::Get_bHolder(Content(fsCopy / QvLessonLock::kszFileName), &now));
  EXPECT_EQ(now.nProcess, getpid());
  QvLessonLock::Keep_Only({}, false);
  fs::remove_all(fsCopy);
}

// A link or a folder under the lock's name is no lock: it is neither followed nor replaced.
TEST_F(QvLessonLockTest, ALinkUnderTheLocksNameIsLeftAsItIs) {
  std::ofstream(m_fsRoot / "theirs.txt") << "their file";
  fs::create_symlink(m_fsRoot / "theirs.txt", Lock());
  QvLessonLock::qvHolder other;
  EXPECT_EQ(QvLessonLock::Take(m_fsLesson, &other), QvLessonLock::qvTake::Failed);
  EXPECT_TRUE(fs::is_symlink(Lock()));
  EXPECT_EQ(Content(m_fsRoot / "theirs.txt"), "their file");
}

// Read-only means no write: the safe writer, a removal and a rename in the lesson are refused, and
// the lesson takes changes again once another is open.
TEST_F(QvLessonLockTest, NothingIsChangedInALessonOpenReadOnly) {
  const fs::path fsSlide = m_fsLesson / "Slide" / "Verse.xli";
  std::ofstream(fsSlide) << "as saved";
  QvLessonLock::Set_ReadOnly(m_fsLesson, true);
  EXPECT_TRUE(QvLessonLock::Get_bReadOnly(fsSlide));
  EXPECT_FALSE(QvLessonLock::Get_bReadOnly(m_fsRoot / "Song.lessonX" / "a"));
  EXPECT_FALSE(QvSafeWriter::WriteFile(fsSlide, "changed"));
  EXPECT_FALSE(QvSafeWriter::WriteFile(m_fsLesson / "index.xml", "<project/>"));
  std::error_code ec;
  EXPECT_FALSE(QvLessonBounds::Remove(fsSlide, ec));
  QvLessonBounds::Rename(fsSlide, m_fsLesson / "Slide" / "Moved.xli", ec);
  EXPECT_TRUE(ec);
  EXPECT_EQ(Content(fsSlide), "as saved");
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(m_fsLesson), fs::recursive_directory_iterator()), 2);
  QvLessonLock::Keep_Only(m_fsRoot / "Other.lesson", false);
  EXPECT_TRUE(QvSafeWriter::WriteFile(fsSlide, "changed"));
  EXPECT_EQ(Content(fsSlide), "changed");
}

}  // namespace
