// A library opened while the program runs: the loader's own reason for one it cannot open, the
// first reason kept when several fail; a table's required and optional entry points (the C
// library's strlen, the same function the program calls), a required one missing making the whole
// library absent with stand-ins for every entry and one line in the log; and copies of a real
// module of ours, damaged at test time, each refused before the loader maps it, with its reason.
#include "basics/QvSharedLibrary.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/QvDamagedModule.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

class QvStkUnits;

namespace {

// strlen as the C library declares it, without its attributes (which a template argument drops).
using StrlenFn = std::size_t (*)(const char*) noexcept;

// A module of ours at a path, with its one entry point.
struct QvModuleTable final : QvSharedLibrary {
  explicit QvModuleTable(const std::string& szPath)
      : QvSharedLibrary(szPath, {szPath}, L"The module is missing: ") {}
  Required<QvStkUnits* (*)()> qv_StkUnits{this, "qv_StkUnits"};
};

struct QvOnceTable final : QvSharedLibrary {
  QvOnceTable() : QvSharedLibrary("libc", {"libc.so.6"}, L"libc is missing: ") {}
  Required<StrlenFn> strlen{this, "strlen"};
};

std::size_t LinesStartingWith(const QvTestLog& log, const std::wstring& wszHead) {
  std::size_t n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.rfind(wszHead, 0) == 0;
  return n;
}

}  // namespace

TEST(QvSharedLibraryTest, ALibraryNotFoundGivesTheLoadersReasonAndTheFirstReasonIsKept) {
  std::string szWhy;
  EXPECT_EQ(QvSharedLibrary::Open("libqv-no-such-library.so.7", &szWhy), nullptr);
  // The loader names the file it looked for and says why.
  EXPECT_NE(szWhy.find("libqv-no-such-library.so.7"), std::string::npos) << szWhy;
  EXPECT_NE(szWhy.find("No such file"), std::string::npos) << szWhy;
  const std::string szFirst = szWhy;
  EXPECT_EQ(QvSharedLibrary::Open("libqv-another-missing.so.1", &szWhy), nullptr);
  EXPECT_EQ(szWhy, szFirst) << "a later failure does not hide the first";
  // A path that names no file is the loader's to refuse too.
  std::string szNoFile;
  EXPECT_EQ(QvSharedLibrary::Open("/nonexistent/libqv-module.so", &szNoFile), nullptr);
  EXPECT_NE(szNoFile.find("No such file"), std::string::npos) << szNoFile;
}

TEST(QvSharedLibraryTest, ARequiredEntryPointMissingMakesTheLibraryAbsentAndAnOptionalOneIsNull) {
  struct QvSecondFileTable final : QvSharedLibrary {
    QvSecondFileTable() : QvSharedLibrary("libc", {"libqv-no-such-first.so.1", "libc.so.6"}, L"libc is missing: ") {}
    Required<StrlenFn> strlen{this, "strlen"};
  };
  {
    QvTestLog log;
    QvSecondFileTable libc;
    libc.Open();
    EXPECT_FALSE(libc.Get_bOpen()) << "its first file is missing, though the second has the entry point";
    EXPECT_NE(libc.Get_szWhy().find("libqv-no-such-first.so.1"), std::string::npos) << libc.Get_szWhy();
    EXPECT_EQ(LinesStartingWith(log, L"libc is missing: "), 1u);
  }
  struct QvPresentTable final : QvSharedLibrary {
    QvPresentTable() : QvSharedLibrary("libc", {"libc.so.6"}, L"libc is missing: ") {}
    Required<StrlenFn> strlen{this, "strlen"};
    Optional<StrlenFn> qv_optional_strlen{this, "qv_optional_strlen"};
    Optional<StrlenFn> strnlen_as_optional{this, "strlen"};
  };
  QvTestLog log;
  QvPresentTable present;
  EXPECT_FALSE(present.Get_bOpen()) << "not before it is opened";
  present.Open();
  ASSERT_TRUE(present.Get_bOpen()) << present.Get_szWhy();
  EXPECT_EQ(present.strlen("seven c"), 7u);
  EXPECT_FALSE(present.qv_optional_strlen) << "an optional entry point the library lacks is null";
  ASSERT_TRUE(present.strnlen_as_optional);
  EXPECT_EQ(present.strnlen_as_optional("four"), 4u);
  EXPECT_TRUE(log.Lines().empty());

  struct QvLackingTable final : QvSharedLibrary {
    QvLackingTable() : QvSharedLibrary("libc", {"libc.so.6"}, L"libc is missing: ") {}
    Required<StrlenFn, 9> strlen{this, "strlen"};
    Required<StrlenFn> qv_required_strlen{this, "qv_required_strlen"};
    Required<StrlenFn> qv_another_strlen{this, "qv_another_strlen"};
    Optional<StrlenFn> strnlen_as_optional{this, "strlen"};
  };
  QvLackingTable lacking;
  lacking.Open();
  lacking.Open();
  EXPECT_FALSE(lacking.Get_bOpen());
  EXPECT_EQ(lacking.Get_szWhy(), "libc has no qv_required_strlen") << "the first missing entry point is the reason";
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"libc is missing: libc has no qv_required_strlen"});
  // Even the entry points it has answer as stand-ins: the library's failure, never a null call.
  EXPECT_EQ(lacking.strlen("seven c"), 9u);
  EXPECT_EQ(lacking.qv_required_strlen("seven c"), 0u);
  EXPECT_FALSE(lacking.strnlen_as_optional);
}

TEST(QvSharedLibraryTest, AProcesssTableIsOpenedOnceWhateverTheThreadsThatAskForIt) {
  std::vector<const QvOnceTable*> vpTables(8, nullptr);
  std::vector<std::thread> vThreads;
  for (std::size_t zi = 0; zi < vpTables.size(); ++zi)
    vThreads.emplace_back([&vpTables, zi] { vpTables[zi] = &QvSharedLibrary::Get<QvOnceTable>(); });
  for (std::thread& thread : vThreads) thread.join();
  for (const QvOnceTable* pTable : vpTables) {
    EXPECT_EQ(pTable, vpTables[0]);
    ASSERT_TRUE(pTable->Get_bOpen());
    EXPECT_EQ(pTable->strlen("abc"), 3u);
  }
}

// A copy of our module cut at its first 4 kB was mapped by the loader and ended the process with
// SIGBUS; each damaged copy is now refused with its reason before the loader sees it, a table over
// it is absent with that reason said once, and its entry point answers as a stand-in.
TEST(QvSharedLibraryTest, DamagedCopiesOfAModuleAreAbsentWithTheirReasonAndNothingEnds) {
  const QvScratchFolder folder("damaged-modules");
  const std::vector<qvDamagedModule> vCopies = QvMakeDamagedModules(QV_TEST_MODULE, "qv_StkUnits", folder.Get_fsPath());
  ASSERT_EQ(vCopies.size(), 7u);
  for (const qvDamagedModule& copy : vCopies) {
    SCOPED_TRACE(copy.szCase);
    const bool bRenamed = copy.szCase == "renamed-entry";
    // A module whose entry point is renamed opens and lacks it; one built with the sanitizers also
    // calls that function through its own symbol table, whose hash no longer finds the new name, so
    // the loader refuses it as naming an undefined symbol. Either way it is absent with that reason.
    std::string szWhy;
    void* const pLib = QvSharedLibrary::Open(copy.fsCopy.c_str(), &szWhy);
    const bool bLoaderRefused = bRenamed && !pLib && szWhy.find("undefined symbol: qv_StkUnitz") != std::string::npos;
    const std::string szExpected = bLoaderRefused ? szWhy : copy.szWhy;
    EXPECT_EQ(pLib != nullptr, bRenamed && !bLoaderRefused) << szWhy;
    EXPECT_EQ(szWhy, bRenamed ? (bLoaderRefused ? szWhy : "") : copy.szWhy);
    QvTestLog log;
    QvModuleTable module(copy.fsCopy.string());
    module.Open();
    EXPECT_FALSE(module.Get_bOpen());
    EXPECT_EQ(module.Get_szWhy(), szExpected);
    EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"The module is missing: " + std::wstring(szExpected.begin(), szExpected.end())});
    EXPECT_EQ(module.qv_StkUnits(), nullptr);
  }
  // The module itself opens and gives its units.
  QvModuleTable whole(QV_TEST_MODULE);
  whole.Open();
  ASSERT_TRUE(whole.Get_bOpen()) << whole.Get_szWhy();
  EXPECT_NE(whole.qv_StkUnits(), nullptr);
}

// A module's variable naming a pipe blocked the start for good in the loader's open; a device or
// a folder is no module either. Each is refused at once, named, before the loader sees it.
TEST(QvSharedLibraryTest, AModulePathThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const QvScratchFolder folder("modules-no-file");
  const std::filesystem::path fsPipe = folder.Get_fsPath() / "stk.so";
  ASSERT_EQ(::mkfifo(fsPipe.c_str(), 0600), 0);
  const std::filesystem::path fsZero = folder.Get_fsPath() / "devices.so";
  std::filesystem::create_symlink("/dev/zero", fsZero);
  for (const std::filesystem::path& fsModule : {fsPipe, fsZero, folder.Get_fsPath()}) {
    std::string szWhy;
    EXPECT_EQ(QvSharedLibrary::Open(fsModule.c_str(), &szWhy), nullptr);
    EXPECT_EQ(szWhy, fsModule.string() + " cannot be opened: it is not a regular file");
  }
}
