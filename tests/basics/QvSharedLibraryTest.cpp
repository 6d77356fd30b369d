// A library opened while the program runs: the loader's own reason for one it cannot open, the
// first reason kept when several fail, an entry point found in the first library that has it (the
// C library's strlen, the same function the program calls), and one that none has named with the
// library's owner.
#include "basics/QvSharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using StrlenFn = std::size_t (*)(const char*);

TEST(QvSharedLibraryTest, ALibraryNotFoundGivesTheLoadersReasonAndTheFirstReasonIsKept) {
  std::string szWhy;
  EXPECT_EQ(QvSharedLibrary::Open("libqv-no-such-library.so.7", &szWhy), nullptr);
  // The loader names the file it looked for and says why.
  EXPECT_NE(szWhy.find("libqv-no-such-library.so.7"), std::string::npos) << szWhy;
  EXPECT_NE(szWhy.find("No such file"), std::string::npos) << szWhy;
  const std::string szFirst = szWhy;
  EXPECT_EQ(QvSharedLibrary::Open("libqv-another-missing.so.1", &szWhy), nullptr);
  EXPECT_EQ(szWhy, szFirst) << "a later failure does not hide the first";
}

TEST(QvSharedLibraryTest, AnEntryPointIsTheFirstLibrarysThatHasItAndAMissingOneIsNamed) {
  std::string szWhy;
  void* pLibc = QvSharedLibrary::Open("libc.so.6", &szWhy);
  ASSERT_NE(pLibc, nullptr) << szWhy;
  EXPECT_TRUE(szWhy.empty());
  // A library that did not open is passed over.
  void* const apLibs[2] = {nullptr, pLibc};
  StrlenFn pfn = nullptr;
  EXPECT_TRUE(QvSharedLibrary::Find(apLibs, 2, &pfn, "strlen", "libc", &szWhy));
  ASSERT_NE(pfn, nullptr);
  EXPECT_EQ(pfn("seven c"), 7u);
  EXPECT_TRUE(szWhy.empty());

  StrlenFn pfnMissing = &std::strlen;
  EXPECT_FALSE(QvSharedLibrary::Find(apLibs, 2, &pfnMissing, "qv_no_such_entry", "libc", &szWhy));
  EXPECT_EQ(pfnMissing, nullptr);
  EXPECT_EQ(szWhy, "libc has no qv_no_such_entry");
  EXPECT_FALSE(QvSharedLibrary::Find(apLibs, 2, &pfnMissing, "qv_another_entry", "libc", &szWhy));
  EXPECT_EQ(szWhy, "libc has no qv_no_such_entry") << "the first missing entry point is the reason";
  // No library at all: nothing is found.
  EXPECT_FALSE(QvSharedLibrary::Find(apLibs, 1, &pfn, "strlen", "libc", &szWhy));
  EXPECT_EQ(pfn, nullptr);
}

}  // namespace
