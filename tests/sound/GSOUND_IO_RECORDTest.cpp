// The names of temporary takes: numbered on from the counter past the files already there, each
// file created here so that no one can take the name before it is used, in a folder closed to
// other users.
#include "sound/GSOUND_IO.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "support/QvTestPanels.h"

namespace {

namespace fs = std::filesystem;

class QvRecordNameTest : public testing::Test {
protected:
  void SetUp() override {
    char szDir[] = "/tmp/sound_record_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    m_dir = szDir;
    const char* pszOld = std::getenv("TMPDIR");
    m_bHadTmp = pszOld != nullptr;
    if (pszOld) m_szOldTmp = pszOld;
    setenv("TMPDIR", szDir, 1);
    QvTestPanels::Clear();
  }
  void TearDown() override {
    m_bHadTmp ? setenv("TMPDIR", m_szOldTmp.c_str(), 1) : unsetenv("TMPDIR");
    fs::remove_all(m_dir);
  }
  std::wstring Expected(const char* szName) const {
    return QvUtf8::Decode((m_dir / "QuirabelleTemp" / szName).string());
  }
  fs::path m_dir;
  bool m_bHadTmp = false;
  std::string m_szOldTmp;
};

}  // namespace

TEST_F(QvRecordNameTest, TakesAreNumberedPastTheFilesThereAndCreatedPrivately) {
  const QvScopedValue<int> scopedCounter(QvSoundIO::s_nrecordings, 0);
  EXPECT_EQ(QvSoundIO::Get_wszNextRecordedFileName(), Expected("Audio00.wav"));
  const fs::path folder = m_dir / "QuirabelleTemp";
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::is_regular_file(folder / "Audio00.wav"));
  EXPECT_EQ(fs::file_size(folder / "Audio00.wav"), 0u);

  // From 0 again with 00 and 01 present: 02, and the counter has passed it. A link planted
  // under the next name is passed over, never followed.
  QvSoundIO::s_nrecordings = 0;
  std::ofstream(folder / "Audio01.wav") << "x";
  EXPECT_EQ(QvSoundIO::Get_wszNextRecordedFileName(), Expected("Audio02.wav"));
  EXPECT_EQ(QvSoundIO::s_nrecordings, 3);
  fs::create_symlink(m_dir / "elsewhere.wav", folder / "Audio03.wav");
  EXPECT_EQ(QvSoundIO::Get_wszNextRecordedFileName(), Expected("Audio04.wav"));
  EXPECT_FALSE(fs::exists(m_dir / "elsewhere.wav"));
  EXPECT_TRUE(QvTestPanels::Messages().empty());

  // Numbers past 99 take three digits.
  QvSoundIO::s_nrecordings = 100;
  EXPECT_EQ(QvSoundIO::Get_wszNextRecordedFileName(), Expected("Audio100.wav"));
}

TEST_F(QvRecordNameTest, AFolderThatIsALinkIsRefusedOnce) {
  const QvScopedValue<int> scopedCounter(QvSoundIO::s_nrecordings, 0);
  fs::create_directory(m_dir / "planted");
  fs::create_directory_symlink(m_dir / "planted", m_dir / "QuirabelleTemp");
  EXPECT_EQ(QvSoundIO::Get_wszNextRecordedFileName(), L"");
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"QuirabelleTemp"), std::wstring::npos);
  EXPECT_TRUE(fs::is_empty(m_dir / "planted"));
}
