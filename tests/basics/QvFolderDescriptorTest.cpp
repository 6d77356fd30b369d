// The folders of a lesson held by descriptors: the walk down refuses every way out, and a folder
// once held takes every change made through it, whatever its path names afterwards.
#include "basics/QvFolderDescriptor.h"

#include "support/QvBindMount.h"
#include "support/QvTestScratch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using qvScratchFile::Put;
using qvScratchFile::Read;

class QvFolderDescriptorTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsRoot = fs::temp_directory_path() / ("qv-folderfd-" + std::to_string(rd()) + std::to_string(rd()));
    m_fsLesson = m_fsRoot / "Song.lesson";
    fs::create_directories(m_fsLesson / "Slide" / "Deeper");
    fs::create_directories(m_fsRoot / "outside");
    Put(m_fsRoot / "outside" / "Slide00.xli", "theirs");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_fsRoot, ec);
  }
  fs::path m_fsRoot;
  fs::path m_fsLesson;
};

// Below a lesson every part is opened without following it: a link (wherever it leads, back
// into the lesson too), a climb and a mount are ways out; a part not there is made only when asked.
TEST_F(QvFolderDescriptorTest, TheWalkDownOpensPlainFoldersAndRefusesEveryWayOut) {
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Audio");
  fs::create_directory_symlink(m_fsLesson / "Slide", m_fsLesson / "Again");
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Slide" / "Linked");
  Put(m_fsLesson / "Slide" / "Slide00.xli", "ours");
  fs::create_directories(m_fsLesson / "QuickLook");
  const QvBindMount bind(m_fsRoot / "outside", m_fsLesson / "QuickLook");
  enum qvWant { kOpens, kWayOut, kAbsent, kNotFolder };
  const struct {
    const char* szPath;
    bool bMake;
    qvWant eWant;
  } aCases[] = {
      {"Slide", false, kOpens},
      {"Slide/Deeper", false, kOpens},
      {"Audio", false, kWayOut},
      {"Audio/Sub", true, kWayOut},
      {"Again", false, kWayOut},
      {"Slide/Linked", false, kWayOut},
      {"Slide/../Slide", false, kWayOut},
      {"QuickLook", false, kWayOut},
      {"MIDI", false, kAbsent},
      {"MIDI/Grooves", true, kOpens},
      {"Slide/Slide00.xli", false, kNotFolder},
  };
  for (const auto& c : aCases) {
    if (std::string(c.szPath) == "QuickLook" && !bind.Get_bMounted()) continue;
    SCOPED_TRACE(c.szPath);
    std::error_code ec;
    const QvFolderDescriptor folder = QvFolderDescriptor::Open(m_fsLesson / c.szPath, ec, c.bMake);
    EXPECT_EQ(folder.Get_bOpen(), c.eWant == kOpens) << ec.message();
    EXPECT_EQ(QvFolderDescriptor::Get_bWayOut(ec), c.eWant == kWayOut) << ec.message();
    if (c.eWant == kAbsent) {
      EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    }
    if (c.eWant == kNotFolder) {
      EXPECT_EQ(ec, std::errc::not_a_directory);
    }
  }
  EXPECT_TRUE(fs::is_directory(m_fsLesson / "MIDI" / "Grooves"));
  EXPECT_FALSE(fs::exists(m_fsRoot / "outside" / "Sub")) << "nothing is made where a link leads";
  // The lesson's own folder is the user's: reached through a link, it is still the lesson.
  fs::create_directory_symlink(m_fsLesson, m_fsRoot / "Shortcut.lesson");
  std::error_code ec;
  EXPECT_TRUE(QvFolderDescriptor::Open(m_fsRoot / "Shortcut.lesson" / "Slide", ec).Get_bOpen()) << ec.message();
}

// A held folder swapped for a link to another: a file made, renamed, listed and removed through
// the descriptor is the held folder's, and the other folder keeps every byte.
TEST_F(QvFolderDescriptorTest, ChangesThroughAHeldFolderStayInItAfterItsPathIsSwapped) {
  std::error_code ec;
  const QvFolderDescriptor slide = QvFolderDescriptor::Open(m_fsLesson / "Slide", ec);
  ASSERT_TRUE(slide.Get_bOpen()) << ec.message();
  fs::rename(m_fsLesson / "Slide", m_fsLesson / "Moved");
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Slide");

  const int iFile = slide.Create("Slide00.~write.xli", ec);
  ASSERT_GE(iFile, 0) << ec.message();
  ASSERT_EQ(::write(iFile, "ours", 4), 4);
  ::close(iFile);
  slide.Rename("Slide00.~write.xli", slide, "Slide00.xli", ec);
  EXPECT_FALSE(ec) << ec.message();
  Put(slide.Get_fsThrough("Slide01.xli"), "through");
  EXPECT_EQ(slide.Get_eKind("Slide01.xli"), QvFolderDescriptor::kFile);
  EXPECT_EQ(slide.Get_eKind("Deeper"), QvFolderDescriptor::kFolder);
  EXPECT_EQ(slide.Get_eKind("Nothing"), QvFolderDescriptor::kAbsent);
  EXPECT_TRUE(slide.Remove("Slide01.xli", ec)) << ec.message();
  EXPECT_TRUE(slide.Sync());

  EXPECT_EQ(Read(m_fsLesson / "Moved" / "Slide00.xli"), "ours");
  EXPECT_FALSE(fs::exists(m_fsLesson / "Moved" / "Slide01.xli"));
  EXPECT_EQ(Read(m_fsRoot / "outside" / "Slide00.xli"), "theirs");
  std::vector<std::string> vszOutside;
  for (const auto& entry : fs::directory_iterator(m_fsRoot / "outside")) vszOutside.push_back(entry.path().filename());
  EXPECT_EQ(vszOutside, std::vector<std::string>{"Slide00.xli"});
  // A file of that name already there, or a link planted at it, is never opened for the write.
  EXPECT_LT(slide.Create("Slide00.xli", ec), 0);
  EXPECT_EQ(ec, std::errc::file_exists);
  fs::create_symlink(m_fsRoot / "outside" / "Slide00.xli", m_fsLesson / "Moved" / "Planted.xli");
  EXPECT_LT(slide.Create("Planted.xli", ec), 0);
  EXPECT_EQ(Read(m_fsRoot / "outside" / "Slide00.xli"), "theirs");
}

// A folder removed whole loses a link inside it, never what the link leads to; a mount below it
// keeps the mount's files and makes the removal fail.
TEST_F(QvFolderDescriptorTest, RemovingAFolderWholeNeverFollowsALinkNorEntersAMount) {
  Put(m_fsLesson / "Slide" / "Deeper" / "Take.wav", "ours");
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Slide" / "Deeper" / "Linked");
  fs::create_symlink(m_fsRoot / "outside" / "Slide00.xli", m_fsLesson / "Slide" / "Slide00.xli");
  std::error_code ec;
  const QvFolderDescriptor lesson = QvFolderDescriptor::Open(m_fsLesson, ec);
  EXPECT_EQ(lesson.RemoveAll("Slide", ec), 5u) << ec.message();
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_fsLesson / "Slide")));
  EXPECT_EQ(Read(m_fsRoot / "outside" / "Slide00.xli"), "theirs");

  fs::create_directories(m_fsLesson / "Audio" / "Mounted");
  const QvBindMount bind(m_fsRoot / "outside", m_fsLesson / "Audio" / "Mounted");
  if (!bind.Get_bMounted()) GTEST_SKIP() << bind.Get_szWhy();
  lesson.RemoveAll("Audio", ec);
  EXPECT_TRUE(ec);
  EXPECT_EQ(Read(m_fsRoot / "outside" / "Slide00.xli"), "theirs");
}

}  // namespace
