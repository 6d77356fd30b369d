// The executable-location functions: the folder part of a path beside coreutils' dirname, joins,
// the folders derived from the path that /proc gives this test program, and where a program finds
// the files it ships, installed or in its build.
#include "basics/QvExeLocation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/QvRunProgram.h"
#include "support/QvScopeEnv.h"

TEST(QvExeLocation, DirnameAgreesWithCoreutils) {
  // No trailing slash: the design's rule and POSIX dirname agree.
  const char* const aszPaths[] = {"/usr/bin/app", "a//b", "/app", "noslash", "/", "a/b", "/usr//lib///x",
                                  "rel/dir/file.txt", ".", "..", "./x", "//a"};
  for (const char* szPath : aszPaths) {
    int iStatus = -1;
    std::string szWant = QvRunProgram({"/usr/bin/dirname", "--", szPath}, &iStatus, false);
    ASSERT_EQ(iStatus, 0) << szPath;
    if (!szWant.empty() && szWant.back() == '\n') szWant.pop_back();
    EXPECT_EQ(br_dirname(szPath).value_or("(none)"), szWant) << szPath;
  }
}

TEST(QvExeLocation, DirnameEdges) {
  EXPECT_FALSE(br_dirname(nullptr).has_value());
  EXPECT_EQ(*br_dirname(""), ".");
  // A trailing slash is the last "/": only it is cut (dirname would answer "a").
  EXPECT_EQ(*br_dirname("a/b/"), "a/b");
}

TEST(QvExeLocation, JoinsAddOneSlashWhereNeeded) {
  const struct {
    const char *szDir, *szFile, *szWant;
  } aCases[] = {{"/usr", "bin", "/usr/bin"}, {"/usr/", "bin", "/usr/bin"}, {"", "bin", "bin"}, {"/", "etc", "/etc"}};
  for (const auto& k : aCases) EXPECT_EQ(br_build_path(k.szDir, k.szFile), k.szWant) << k.szDir;
}

TEST(QvExeLocation, WithoutAPathTheFolderQueryAnswersItsDefault) {
  EXPECT_EQ(br_find_exe_dir("//Applications//Quirabelle//").value_or("(none)"), "//Applications//Quirabelle//");
  EXPECT_FALSE(br_find_exe_dir(nullptr).has_value());
}

TEST(QvExeLocation, InitFindsThisProgramsFolder) {
  char acSelf[4096];
  const ssize_t n = readlink("/proc/self/exe", acSelf, sizeof(acSelf) - 1);
  ASSERT_GT(n, 0);
  acSelf[n] = '\0';
  const std::string szSelf(acSelf);
  qvBrInitError eError = QV_BRINITERROR_INVALID_MAPS;
  ASSERT_TRUE(br_init(&eError));
  EXPECT_EQ(br_find_exe_dir("x").value_or(""), *br_dirname(szSelf.c_str()));
  br_forget();
  EXPECT_EQ(br_find_exe_dir("x").value_or(""), "x");
}

TEST(QvExeLocation, AProgramInABinFolderFindsWhatItShipsUnderItsPrefixElseTheBuilds) {
  const char* const szModule = "lib/quirabelle/libqv_sound_stk.so";
  const char* const szBuilt = "/work/build/common/sound/libqv_sound_stk.so";
  const QvScopeEnv noVariable("QV_TEST_SHIPPED", nullptr);
  const struct {
    const char* szExe;  // null: no path known
    const char* szWant;
  } aCases[] = {
      {"/usr/bin/quirabelle", "/usr/lib/quirabelle/libqv_sound_stk.so"},
      // Unpacked or copied anywhere, the tree around the program is its own.
      {"/tmp/x/usr/bin/quirabelle", "/tmp/x/usr/lib/quirabelle/libqv_sound_stk.so"},
      {"/opt/q//bin/quirabelle", "/opt/q/lib/quirabelle/libqv_sound_stk.so"},
      {"/bin/quirabelle", "/lib/quirabelle/libqv_sound_stk.so"},
      // The build's program, and folders whose names only end in "bin" or hold it.
      {"/work/build/linux/quirabelle", szBuilt},
      {"/home/t/mybin/quirabelle", szBuilt},
      {"/home/t/bin/tools/quirabelle", szBuilt},
      {"quirabelle", szBuilt},
      {nullptr, szBuilt},
  };
  for (const auto& k : aCases) {
    const std::optional<std::string> oszExe = k.szExe ? std::optional<std::string>(k.szExe) : std::nullopt;
    EXPECT_EQ(QvFindShippedFor(oszExe, "QV_TEST_SHIPPED", szModule, szBuilt), k.szWant) << (k.szExe ? k.szExe : "none");
  }
}

TEST(QvExeLocation, TheVariableNamesTheShippedFileUnlessEmpty) {
  const std::optional<std::string> oszInstalled("/usr/bin/quirabelle");
  {
    const QvScopeEnv variable("QV_TEST_SHIPPED", "/srv/units.so");
    EXPECT_EQ(QvFindShippedFor(oszInstalled, "QV_TEST_SHIPPED", "lib/x.so", "/b/x.so"), "/srv/units.so");
    EXPECT_EQ(QvFindShippedFor(std::nullopt, "QV_TEST_SHIPPED", "lib/x.so", "/b/x.so"), "/srv/units.so");
  }
  const QvScopeEnv empty("QV_TEST_SHIPPED", "");
  EXPECT_EQ(QvFindShippedFor(oszInstalled, "QV_TEST_SHIPPED", "lib/x.so", "/b/x.so"), "/usr/lib/x.so");
}

TEST(QvExeLocation, ThisTestProgramFindsTheBuildsOwnOnceItsPlaceIsKnown) {
  // A test program lies in its build's tests/ folder, no "bin": what it ships is the build's.
  const QvScopeEnv noVariable("QV_TEST_SHIPPED", nullptr);
  ASSERT_TRUE(br_init(nullptr));
  EXPECT_EQ(QvFindShipped("QV_TEST_SHIPPED", "share/quirabelle", "/b/resources"), "/b/resources");
  br_forget();
  EXPECT_EQ(QvFindShipped("QV_TEST_SHIPPED", "share/quirabelle", "/b/resources"), "/b/resources");
}
