// A lesson's bounds: where the way down from its folder leaves it (links of every kind, a bind
// mount, ".."), what the changes asked through them do, and the one alert of an operation.
#include "basics/QvLessonBounds.h"

#include "support/QvBindMount.h"
#include "support/QvTestPanels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

class QvLessonBoundsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsRoot = fs::temp_directory_path() / ("qv-bounds-" + std::to_string(rd()) + std::to_string(rd()));
    m_fsLesson = m_fsRoot / "Song.LESSON";
    fs::create_directories(m_fsLesson / "Slide");
    fs::create_directories(m_fsRoot / "outside");
    std::ofstream(m_fsRoot / "outside" / "Take.wav") << "theirs";
    QvTestPanels::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_fsRoot, ec);
  }
  fs::path m_fsRoot;
  fs::path m_fsLesson;
};

// Each entry on the way that is not a plain folder or file of the lesson's own mount is a way
// out, the first one met; entries not there yet are the lesson's to make.
TEST_F(QvLessonBoundsTest, TheFirstLinkMountOrClimbOnTheWayDownIsTheWayOut) {
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Audio");
  fs::create_symlink(m_fsRoot / "outside" / "Take.wav", m_fsLesson / "Slide" / "Take.wav");
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsRoot / "hop");
  fs::create_directory_symlink(m_fsRoot / "hop", m_fsLesson / "MIDI");
  fs::create_directory_symlink("..", m_fsLesson / "Up");
  fs::create_directory_symlink(".", m_fsLesson / "Self");
  fs::create_symlink(m_fsRoot / "gone", m_fsLesson / "Dangling");
  fs::create_directories(m_fsLesson / "QuickLook");
  const QvBindMount bind(m_fsRoot, m_fsLesson / "QuickLook");
  const struct {
    const char* szPath;
    const char* szWayOut;
  } aCases[] = {
      {"Slide/Verse.xli", ""},
      {"Slide/New/Deeper/Verse.xli", ""},
      {"Slide/Take.wav", "Slide/Take.wav"},
      {"Audio/Take.wav", "Audio"},
      {"Audio/Sub/Take.wav", "Audio"},
      {"MIDI/Groove.mid", "MIDI"},
      {"Up/Other.lesson/index.xml", "Up"},
      {"Self/Slide/Verse.xli", "Self"},
      {"Dangling", "Dangling"},
      {"Slide/../../outside/Take.wav", "Slide/.."},
      {"QuickLook/Preview.png", "QuickLook"},
  };
  for (const auto& c : aCases) {
    // Without a mount namespace for the test (a container without the right), the bind's case is
    // said skipped once the others have run.
    if (std::string(c.szPath).rfind("QuickLook", 0) == 0 && !bind.Get_bMounted()) continue;
    const fs::path fsWayOut = *c.szWayOut ? m_fsLesson / c.szWayOut : fs::path();
    EXPECT_EQ(QvLessonBounds::Get_fsWayOut(m_fsLesson, m_fsLesson / c.szPath), fsWayOut) << c.szPath;
    // The lesson is found by its name, in any case, from the path alone.
    EXPECT_EQ(QvLessonBounds::Get_fsWayOut(m_fsLesson / c.szPath), fsWayOut) << c.szPath;
  }
  // The lesson's folder itself, a path of no lesson, and one below the folder by its words only:
  // the last is its own way out when a folder is named.
  EXPECT_EQ(QvLessonBounds::Get_fsLessonOf(m_fsLesson), fs::path());
  EXPECT_EQ(QvLessonBounds::Get_fsLessonOf(m_fsLesson / "Audio" / "Take.wav"), m_fsLesson);
  EXPECT_TRUE(QvLessonBounds::Get_bMayChange(m_fsRoot / "outside" / "Take.wav"));
  EXPECT_EQ(QvLessonBounds::Get_fsWayOut(m_fsLesson, m_fsRoot / "outside" / "Take.wav"),
            m_fsRoot / "outside" / "Take.wav");
  // A lesson inside a lesson's folder is bounded by the outer one's folder as well.
  fs::create_directories(m_fsLesson / "Slide" / "Inner.lesson");
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Slide" / "Inner.lesson" / "Audio");
  EXPECT_EQ(QvLessonBounds::Get_fsLessonOf(m_fsLesson / "Slide" / "Inner.lesson" / "Audio" / "x"), m_fsLesson);
  EXPECT_EQ(QvLessonBounds::Get_fsWayOut(m_fsLesson / "Slide" / "Inner.lesson" / "Audio" / "x"),
            m_fsLesson / "Slide" / "Inner.lesson" / "Audio");
  if (!bind.Get_bMounted()) GTEST_SKIP() << "the bind mount was not made: " << bind.Get_szWhy();
}

// A refused change changes nothing and answers an error of its own kind; a removal of nothing is
// no change. The refusals of one operation make one alert, each way out named once; outside every
// operation a refusal is alerted at once, the first time its way out is met.
TEST_F(QvLessonBoundsTest, RefusedChangesLeaveTheOutsideAndMakeOneAlertAnOperation) {
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "Audio");
  fs::create_directory_symlink(m_fsRoot / "outside", m_fsLesson / "MIDI");
  std::ofstream(m_fsLesson / "Slide" / "Verse.xli") << "mine";
  const std::wstring wszLesson = L"The lesson \"" + m_fsLesson.wstring() + L"\" reaches outside its folder through ";
  {
    const QvScopeLessonBounds operation;
    std::error_code ec;
    EXPECT_FALSE(QvLessonBounds::Remove(m_fsLesson / "Audio" / "Take.wav", ec));
    EXPECT_TRUE(QvLessonBounds::Get_bRefused(ec));
    EXPECT_EQ(QvLessonBounds::RemoveAll(m_fsLesson / "Audio" / "Take.wav", ec), 0u);
    QvLessonBounds::Rename(m_fsLesson / "Slide" / "Verse.xli", m_fsLesson / "Audio" / "Verse.xli", ec);
    EXPECT_TRUE(QvLessonBounds::Get_bRefused(ec));
    EXPECT_FALSE(QvLessonBounds::CopyFile(m_fsLesson / "Slide" / "Verse.xli", m_fsLesson / "MIDI" / "Verse.xli",
                                          fs::copy_options::overwrite_existing, ec));
    EXPECT_FALSE(QvLessonBounds::CreateDirectories(m_fsLesson / "MIDI" / "New", ec));
    // Nothing to remove: no refusal, and no error.
    EXPECT_FALSE(QvLessonBounds::Remove(m_fsLesson / "Audio" / "Absent.wav", ec));
    EXPECT_FALSE(ec);
    // Inside the lesson, the changes are made.
    EXPECT_TRUE(QvLessonBounds::CopyFile(m_fsLesson / "Slide" / "Verse.xli", m_fsLesson / "Slide" / "Copy.xli",
                                         fs::copy_options::none, ec));
    EXPECT_EQ(QvScopeLessonBounds::Get_nRefusals(), 2u);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{wszLesson + L"\"Audio\" (a link) and \"MIDI\" (a link): nothing was written, "
                                                  L"renamed or removed through them."});
  std::string szTheirs;
  std::ifstream(m_fsRoot / "outside" / "Take.wav") >> szTheirs;
  EXPECT_EQ(szTheirs, "theirs");
  EXPECT_FALSE(fs::exists(m_fsRoot / "outside" / "Verse.xli"));
  EXPECT_FALSE(fs::exists(m_fsRoot / "outside" / "New"));
  EXPECT_TRUE(fs::exists(m_fsLesson / "Slide" / "Verse.xli"));

  // An operation that fails says the refusals in its own alert; its end then says nothing more.
  QvTestPanels::Clear();
  {
    const QvScopeLessonBounds operation;
    EXPECT_FALSE(QvLessonBounds::Get_bMayChange(m_fsLesson / "Audio" / "Take.wav"));
    EXPECT_EQ(QvScopeLessonBounds::Take_wszAppended(),
              L" " + wszLesson + L"\"Audio\" (a link): nothing was written, renamed or removed through it.");
    EXPECT_EQ(QvScopeLessonBounds::Take_wszAppended(), L"");
  }
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_FALSE(QvLessonBounds::Get_bMayChange(m_fsLesson / "MIDI" / "Groove.mid"));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
  // What asks again outside an operation (a picture drawn at every frame) is told once.
  EXPECT_FALSE(QvLessonBounds::Get_bMayChange(m_fsLesson / "MIDI" / "Other.mid"));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

// A folder removed whole with a mount below it keeps all of it: the mount shows someone else's
// folder.
TEST_F(QvLessonBoundsTest, AFolderWithAMountBelowItIsNotRemovedWhole) {
  fs::create_directories(m_fsLesson / "Movie" / "Work" / "Frames");
  const QvBindMount bind(m_fsRoot / "outside", m_fsLesson / "Movie" / "Work" / "Frames");
  if (!bind.Get_bMounted()) GTEST_SKIP() << "the bind mount was not made: " << bind.Get_szWhy();
  std::error_code ec;
  EXPECT_EQ(QvLessonBounds::RemoveAll(m_fsLesson / "Movie" / "Work", ec), 0u);
  EXPECT_TRUE(QvLessonBounds::Get_bRefused(ec));
  EXPECT_TRUE(fs::exists(m_fsRoot / "outside" / "Take.wav"));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

}  // namespace
