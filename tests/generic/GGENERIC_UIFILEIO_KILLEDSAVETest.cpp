// Saves cut off by a crash or a power loss: a child process saves a project of four slides again
// and again, every slide and the index changed a save, and is killed with SIGKILL at a random
// moment. After every kill the project must open whole, as the save before the one cut off left it
// or as the one cut off makes it, every file of the one or every file of the other, and the open
// must have cleared every temporary the kill left.
// A second child rewrites only a large index, so that the kills fall inside the index's own write:
// the index read back is the one before or the one after, never a broken one. QV_KILLED_SAVES sets
// the number of kills (50 by default; scripts/killed-saves.sh runs 1,000) and the tests print how
// many projects were lost or damaged.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvSafeWriter.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "basics/QvScopedValue.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlideCount = 4;

// The tempo save n gives slide s: always 40-280, and another in each of 60 saves in a row, so that
// a slide of one save is never taken for the same slide of another.
unsigned BpmOfSave(long n, int s) { return 40u + static_cast<unsigned>((n * kSlideCount + s) % 241); }

// The filter save n gives the project, which only its index holds.
std::wstring FilterOfSaveNumber(long n) { return L"save " + std::to_wstring(n); }

// What the child tells the parent across the fork: the save it began last and the last it finished.
struct qvSaveProgress {
  std::atomic<long> nStarted;
  std::atomic<long> nDone;
};

// A lesson as read back: each slide's tempo and the index's filter.
struct qvReadLesson {
  unsigned anBpm[kSlideCount] = {};
  std::wstring wszFilter;
  bool Get_bOfSave(long n) const {
    for (int s = 0; s < kSlideCount; ++s)
      if (anBpm[s] != BpmOfSave(n, s)) return false;
    return wszFilter == FilterOfSaveNumber(n);
  }
  // Every file whole and of one of the two saves, but not all of one.
  bool Get_bMixOf(long nOld, long nNew) const {
    for (int s = 0; s < kSlideCount; ++s)
      if (anBpm[s] != BpmOfSave(nOld, s) && anBpm[s] != BpmOfSave(nNew, s)) return false;
    return (wszFilter == FilterOfSaveNumber(nOld) || wszFilter == FilterOfSaveNumber(nNew)) && !Get_bOfSave(nOld) &&
           !Get_bOfSave(nNew);
  }
};

class QvKilledSaveTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    void* p = mmap(nullptr, sizeof(qvSaveProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    m_pProgress = new (p) qvSaveProgress{{0}, {0}};
  }
  void TearDown() override {
    if (m_pProgress) munmap(m_pProgress, sizeof(qvSaveProgress));
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }

  // The project as save n makes it: every slide and the index changed.
  static void SetToSave(const boost::shared_ptr<QvProject>& spProject, long n) {
    for (int s = 0; s < kSlideCount; ++s) {
      const boost::shared_ptr<QvSlide> spSlide =
          boost::dynamic_pointer_cast<QvSlide>(spProject->Get_spMediaEntry(s)->Get_spItem());
      spSlide->Set_nBpm(BpmOfSave(n, s));
      spSlide->Set_bModified(true);
    }
    spProject->m_wszFilter = FilterOfSaveNumber(n);
  }

  // Saves n = first, first + 1, ... until killed.
  [[noreturn]] void SaveForever(const fs::path& fsFolder, const boost::shared_ptr<QvProject>& spProject, long nFirst) {
    for (long n = nFirst;; ++n) {
      SetToSave(spProject, n);
      m_pProgress->nStarted = n;
      if (!IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false)) _exit(2);
      m_pProgress->nDone = n;
    }
  }

  // The lesson as the disk holds it; false when the project or a slide does not read whole.
  bool ReadBack(const fs::path& fsFolder, qvReadLesson* pRead) {
    const boost::shared_ptr<QvProject> spRead = IO()->IOProject_Read(QvBoostPath(fsFolder));
    if (!spRead || spRead->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES) != kSlideCount) return false;
    pRead->wszFilter = spRead->m_wszFilter;
    for (int s = 0; s < kSlideCount; ++s) {
      const boost::shared_ptr<QvSlide> spSlide = [] {
        const QvScopeGenDefaultChildren defaults(false);
        return boost::make_shared<QvSlide>();
      }();
      if (!IO()->IOSlide_Read(spRead->Get_spMediaEntry(s)->Get_wfsPath(), spSlide, {})) return false;
      pRead->anBpm[s] = spSlide->Get_nBpm();
    }
    return true;
  }

  // The temporaries of the program's naming left anywhere in the lesson, as names under the folder.
  static std::vector<std::string> Temporaries(const fs::path& fsFolder) {
    std::vector<std::string> vszLeft;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsFolder)) {
      const fs::path& fsPath = entry.path();
      if (QvSafeWriter::Get_bTempName(fsPath) || fsPath.filename() == "index.xml.partial")
        vszLeft.push_back(fsPath.lexically_relative(fsFolder).string());
    }
    return vszLeft;
  }

  static int Get_nKills() {
    const char* szKills = std::getenv("QV_KILLED_SAVES");
    return szKills ? std::max(1, std::atoi(szKills)) : 50;
  }

  // Kills the child after a pause drawn below the bound; false when it had stopped by itself.
  static bool KillAfter(pid_t pid, std::mt19937& random, double fBoundMicros) {
    usleep(static_cast<useconds_t>(std::uniform_real_distribution<double>(100.0, fBoundMicros)(random)));
    kill(pid, SIGKILL);
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    return WIFSIGNALED(iStatus);
  }

  qvSaveProgress* m_pProgress = nullptr;
};

// Each save changes every slide and the index: after each kill the lesson is the last save whole
// or the save cut off whole, never slides of one beside slides or the index of the other.
TEST_F(QvKilledSaveTest, AProjectKilledMidSaveOpensAsItWasBeforeOrAfterThatSave) {
  const int nKills = Get_nKills();

  const boost::shared_ptr<QvProject> spProject = AddProject(L"Kill");
  for (int s = 0; s < kSlideCount; ++s) {
    const std::wstring wszName = L"Verse" + std::to_wstring(s) + L".xli";
    const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, wszName.c_str());
    spEntry->Set_wfsPath(QvBoostPath(fs::path(wszName)));
  }
  SetToSave(spProject, 0);
  const fs::path fsFolder = m_fsFolder / "Kill.lesson";
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  // A save, timed, so that the kills fall inside saves on a fast disk and a slow one.
  const auto tStart = std::chrono::steady_clock::now();
  SetToSave(spProject, 1);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const long nSaveMicros = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart).count());

  // The save the disk holds, as the parent last saw it.
  long nKnown = 1;
  long nNext = 2;
  std::mt19937 random(20261217);
  // Kills come within a bound that starts at four saves' time and adapts to the machine: it grows
  // while the child finishes no save (a forked child under load is slower than the parent) and
  // shrinks while it finishes several, so most kills cut a save wherever they fall.
  double fBoundMicros = std::max(2000.0, 4.0 * static_cast<double>(nSaveMicros));
  int nLost = 0, nMixed = 0;
  long nSaves = 0;

  for (int k = 0; k < nKills; ++k) {
    m_pProgress->nStarted = nKnown;
    m_pProgress->nDone = nKnown;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) SaveForever(fsFolder, spProject, nNext);
    ASSERT_TRUE(KillAfter(pid, random, fBoundMicros)) << "the saving child stopped by itself (a save failed)";

    // Every save the child finished has landed; the one it began after that may or may not have.
    const long nDone = m_pProgress->nDone;
    const long nStarted = m_pProgress->nStarted;
    if (nDone >= nNext) nSaves += nDone - nNext + 1;
    if (nDone < nNext)
      fBoundMicros = std::min(2e6, fBoundMicros * 1.5);
    else if (nDone > nNext + 2)
      fBoundMicros = std::max(1000.0, fBoundMicros * 0.8);

    qvReadLesson read;
    const bool bRead = ReadBack(fsFolder, &read);
    EXPECT_EQ(Temporaries(fsFolder), std::vector<std::string>()) << "kill " << k << ": left after the open";
    if (bRead && read.Get_bOfSave(nDone)) {
      nKnown = nDone;
    } else if (bRead && nStarted > nDone && read.Get_bOfSave(nStarted)) {
      nKnown = nStarted;
    } else {
      ++nLost;
      const bool bMix = bRead && read.Get_bMixOf(nDone, nStarted);
      nMixed += bMix ? 1 : 0;
      ADD_FAILURE() << "kill " << k << " during save " << nStarted << " left a project "
                    << (bMix ? "of files of two saves" : "lost or damaged");
      break;
    }
    nNext = nStarted + 1;
    // The parent's project still holds the values of before the fork: give it the disk's.
    SetToSave(spProject, nKnown);
  }
  std::cout << nKills << " kills after " << nSaves << " finished saves: " << nLost << " projects lost or damaged, "
            << nMixed << " of them of files of two saves" << std::endl;
  EXPECT_EQ(nLost, 0);
  // The kills must land inside saves, not only between them, for the test to mean anything.
  EXPECT_GT(nSaves, 0);
}

// The index alone, rewritten with a new filter each time: about a megabyte, so that most kills fall
// inside its write or its sync rather than between two writes.
std::wstring FilterOfSave(long n) {
  return std::to_wstring(n) + L":" + std::wstring(1 << 20, static_cast<wchar_t>(L'a' + n % 26));
}

TEST_F(QvKilledSaveTest, AnIndexKilledMidWriteReadsBackAsTheOldOrTheNewOne) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Index");
  const fs::path fsFolder = m_fsFolder / "Index.lesson";
  spProject->m_wszFilter = FilterOfSave(0);
  ASSERT_TRUE(IO()->IOProject_Write(QvBoostPath(fsFolder), spProject, false));
  const auto tStart = std::chrono::steady_clock::now();
  ASSERT_TRUE(QvUIFileIO::IOProjectIndex_Write(spProject));
  const double fSaveMicros = static_cast<double>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart).count());

  const int nKills = Get_nKills();
  std::mt19937 random(20261218);
  long nKnown = 0, nSaves = 0;
  int nBroken = 0, nCutOff = 0;
  for (int k = 0; k < nKills; ++k) {
    m_pProgress->nStarted = nKnown;
    m_pProgress->nDone = nKnown;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (long n = nKnown + 1;; ++n) {
        spProject->m_wszFilter = FilterOfSave(n);
        m_pProgress->nStarted = n;
        if (!QvUIFileIO::IOProjectIndex_Write(spProject)) _exit(2);
        m_pProgress->nDone = n;
      }
    }
    // Within three saves' time, so that the child is mostly cut off in its first few saves.
    ASSERT_TRUE(KillAfter(pid, random, std::max(2000.0, 3.0 * fSaveMicros))) << "the child's index write failed";
    const long nDone = m_pProgress->nDone, nStarted = m_pProgress->nStarted;
    nSaves += nDone - nKnown;
    if (nStarted > nDone) ++nCutOff;

    const boost::shared_ptr<QvProject> spRead = IO()->IOProject_Read(QvBoostPath(fsFolder));
    const std::wstring wszRead = spRead ? spRead->m_wszFilter : L"";
    if (wszRead == FilterOfSave(nDone)) {
      nKnown = nDone;
    } else if (nStarted > nDone && wszRead == FilterOfSave(nStarted)) {
      nKnown = nStarted;
    } else {
      ++nBroken;
      ADD_FAILURE() << "kill " << k << " during index save " << nStarted
                    << " left an index that is neither old nor new";
      break;
    }
    EXPECT_EQ(Temporaries(fsFolder), std::vector<std::string>()) << "kill " << k << ": left after the open";
    QvTestPanels::Clear();
  }
  std::cout << nKills << " kills after " << nSaves << " finished index saves, " << nCutOff << " inside one: " << nBroken
            << " indexes broken" << std::endl;
  EXPECT_EQ(nBroken, 0);
  EXPECT_GT(nCutOff, 0) << "no kill fell inside an index save";
}

}  // namespace
