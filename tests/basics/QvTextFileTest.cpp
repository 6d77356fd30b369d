// Whole text files: the bytes on disk, the locale left alone, and a write that cannot happen.
#include "basics/QvTextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder under the system's temporary directory, removed with its contents
// afterwards. Tests write through SimpleTextFile_Write, then read the file back raw through Bytes,
// so expectations cover encoding and line end. A failed write shows as false.
class QvTextFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_wfsFolder = fs::temp_directory_path() / ("qv_textfile_" + std::to_string(::getpid()));
    fs::create_directories(m_wfsFolder);
  }
  void TearDown() override { fs::remove_all(m_wfsFolder); }
  std::string Bytes(const fs::path& wfs) const {
    // A file that does not open reads as an empty string, not as an error.
    std::ifstream is(wfs, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(is), {});
  }
  std::wstring Wide(const fs::path& wfs) const { return wfs.wstring(); }
  fs::path m_wfsFolder;
};

TEST_F(QvTextFileTest, TheTextAndOneLineEndReplaceTheFile) {
  const fs::path wfs = m_wfsFolder / "out.txt";
  // The temporary stream closes at the end of this statement, so 27 bytes are on disk first and
  // any left over would show.
  std::ofstream(wfs) << "an older and longer content";
  EXPECT_TRUE(QvTextFile::SimpleTextFile_Write(Wide(wfs), std::string("abc")));
  EXPECT_EQ(Bytes(wfs), "abc\n");
}

TEST_F(QvTextFileTest, WideTextIsWrittenAsUtf8WithoutTouchingTheLocale) {
  const std::string szLocale = std::locale().name();
  // A file name beyond ASCII reaches the disk as UTF-8, as every path does.
  const std::wstring wszPath = Wide(m_wfsFolder) + L"/cam\u00e9ra.txt";
  EXPECT_TRUE(QvTextFile::SimpleTextFile_Write(wszPath, std::wstring(L"D\u00f3 \u266f")));
  EXPECT_EQ(Bytes(m_wfsFolder / "cam\xC3\xA9ra.txt"), "D\xC3\xB3 \xE2\x99\xAF\n");
  EXPECT_EQ(std::locale().name(), szLocale);
}

TEST_F(QvTextFileTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  // The parent folder is never made, so the write has nowhere to put the file.
  const fs::path wfs = m_wfsFolder / "missing" / "out.txt";
  EXPECT_FALSE(QvTextFile::SimpleTextFile_Write(Wide(wfs), std::wstring(L"x")));
  EXPECT_FALSE(fs::exists(wfs));
  EXPECT_FALSE(QvTextFile::SimpleTextFile_Write(L"", std::wstring(L"x")));
}

}  // namespace
