// Undo then redo of every command that makes or takes away a slide, a cell or a media entry, on a
// project the program made and saved: the lesson saved after the redo is the lesson saved before
// the undo, file for file and byte for byte, and every file of the project is still there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "support/QvTestPanels.h"

namespace fs = std::filesystem;

namespace {

std::string WithoutViewRecord(std::string szIndex) {
  for (const std::string szAttribute : {" viewstates=\"", " workfloatingbox=\""}) {
    const std::size_t ziStart = szIndex.find(szAttribute);
    if (ziStart == std::string::npos) continue;
    const std::size_t ziEnd = szIndex.find('"', ziStart + szAttribute.size());
    if (ziEnd != std::string::npos) szIndex.erase(ziStart, ziEnd + 1 - ziStart);
  }
  return szIndex;
}

// Every file below the lesson's folder: the XML ones by their bytes, the others (sounds, MIDI) by
// their presence. Left out: the previews the program draws of its documents (".xim" beside them,
// and QuickLook), written whenever it gets to them, and the index's record of the window's view
// at the save (its view states and work box), which is the window's, not the lesson's.
std::map<std::string, std::string> SavedForm(const fs::path& fsLesson) {
  std::map<std::string, std::string> mapFiles;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsLesson)) {
    if (!entry.is_regular_file()) continue;
    const std::string szExtension = entry.path().extension().string();
    const std::string szRelative = fs::relative(entry.path(), fsLesson).string();
    if (szExtension == ".xim" || szRelative.rfind("QuickLook", 0) == 0) continue;
    std::string szBytes = "(present)";
    if (szExtension == ".xml" || szExtension == ".xli" || szExtension == ".xob" || szExtension == ".xno") {
      std::ifstream file(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << file.rdbuf();
      szBytes = bytes.str();
    }
    if (entry.path().filename() == "index.xml") szBytes = WithoutViewRecord(szBytes);
    mapFiles[szRelative] = szBytes;
  }
  return mapFiles;
}

// The first line where two saved files part, with the lines of both: a whole slide file printed
// would bury the difference.
std::string FirstDifference(const std::string& szBefore, const std::string& szAfter) {
  std::istringstream before(szBefore), after(szAfter);
  std::string szLineBefore, szLineAfter;
  for (unsigned nLine = 1;; ++nLine) {
    const bool bBefore = static_cast<bool>(std::getline(before, szLineBefore));
    const bool bAfter = static_cast<bool>(std::getline(after, szLineAfter));
    if (!bBefore && !bAfter) return "";
    if (bBefore != bAfter || szLineBefore != szLineAfter)
      return "line " + std::to_string(nLine) + "\n  before: " + (bBefore ? szLineBefore : "(end)") +
             "\n  after:  " + (bAfter ? szLineAfter : "(end)");
  }
}

class QvUndoRedoTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    const char* szOld = std::getenv("XDG_DATA_HOME");
    m_bHadDataHome = szOld != nullptr;
    if (szOld) m_szOldDataHome = szOld;
    setenv("XDG_DATA_HOME", (m_fsFolder / "data").c_str(), 1);  // a Trash of the test's own
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    QvStlCommandBatch::Set_spLastCreatedItem(boost::shared_ptr<QvItem>());
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spProject = QvLibrary::Get_spTargetProject();
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode((m_fsFolder / "Song.lesson").string()));
    ASSERT_EQ(Run(L"file", L"save,0"), QV_CMDRESULT_OK);
  }
  void TearDown() override {
    if (m_bHadDataHome)
      setenv("XDG_DATA_HOME", m_szOldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const wchar_t* wszName, const wchar_t* wszParams) { return Manager()->Execute(wszName, wszParams); }

  // A save that writes every loaded document from memory, not only those marked changed: what the
  // undo and the redo left in memory is what is compared, not what a missing mark kept on disk.
  void SaveAll() {
    for (const boost::shared_ptr<QvItem>& spItem : *m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES))
      if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
        if (const boost::shared_ptr<QvItem> spDocument = spEntry->Get_spItem()) spDocument->Set_bModified(true);
    m_spProject->Set_bModified(true);
    ASSERT_EQ(Run(L"file", L"save,0"), QV_CMDRESULT_OK);
  }

  static void SelectOnly(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::UnselectAll(false, false);
    ASSERT_TRUE(spItem);
    QvLibrary::SelectAfterCreation(spItem, false, false);
  }
  static QvItemVector& Cells() {
    const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    static QvItemVector s_vspNone;
    return spCanvas ? *spCanvas->Get_pvspItems(0) : s_vspNone;
  }
  boost::shared_ptr<QvMediaEntry> SlideEntry(unsigned zi) {
    return m_spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, zi, false, true);
  }

  fs::path Lesson() const { return m_fsFolder / "Song.lesson"; }

  boost::shared_ptr<QvProject> m_spProject;
  bool m_bHadDataHome = false;
  std::string m_szOldDataHome;
};

// What a case needs first (a second slide, a cell), made by commands too and saved with the rest.
enum class qvPrepare { None, Slide, Cell, SecondSlideSelected, FirstSlideSelected };

struct qvUndoRedoCase {
  const char* szName;
  qvPrepare ePrepare;
  const wchar_t* wszCommand;
  const wchar_t* wszParams;
};

const qvUndoRedoCase s_aCases[] = {
    {"SlideMade", qvPrepare::None, L"create", L"slide,0"},
    {"SlideMadeBesideASecond", qvPrepare::Slide, L"create", L"slide,0"},
    {"SceneEntryMade", qvPrepare::None, L"create", L"geometry,0"},
    {"NotationEntryMade", qvPrepare::None, L"create", L"notation,0"},
    {"TextCellMade", qvPrepare::None, L"create", L"moviecell,text"},
    {"GuitarCellMade", qvPrepare::None, L"create", L"moviecell,2d_gtr"},
    {"NotationCellMade", qvPrepare::None, L"create", L"moviecell,notation_gtr"},
    {"CellDeleted", qvPrepare::Cell, L"delete", L"0"},
    {"CellCut", qvPrepare::Cell, L"cut", L""},
    {"SlideDeleted", qvPrepare::SecondSlideSelected, L"delete", L"0"},
    {"SlideDuplicated", qvPrepare::FirstSlideSelected, L"duplicate", L""},
};

class QvUndoRedoCaseTest : public QvUndoRedoTest, public ::testing::WithParamInterface<qvUndoRedoCase> {
protected:
  void Prepare(qvPrepare ePrepare) {
    switch (ePrepare) {
      case qvPrepare::None: return;
      case qvPrepare::Slide: ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK); return;
      case qvPrepare::Cell:
        ASSERT_EQ(Run(L"create", L"moviecell,text"), QV_CMDRESULT_OK);
        SelectOnly(Cells().back());
        return;
      case qvPrepare::SecondSlideSelected:
        ASSERT_EQ(Run(L"create", L"slide,0"), QV_CMDRESULT_OK);
        SelectOnly(SlideEntry(1));
        return;
      case qvPrepare::FirstSlideSelected: SelectOnly(SlideEntry(0)); return;
    }
  }
};

TEST_P(QvUndoRedoCaseTest, UndoThenRedoSavesTheLessonSavedBeforeTheUndo) {
  const qvUndoRedoCase& c = GetParam();
  Prepare(c.ePrepare);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Run(c.wszCommand, c.wszParams), QV_CMDRESULT_OK);
  SaveAll();
  const std::map<std::string, std::string> mapBefore = SavedForm(Lesson());
  ASSERT_TRUE(Manager()->Undo());
  // A redo with nothing to redo would compare the lesson with itself and pass whatever the undo did.
  const unsigned nRedo = Manager()->Get_nRedo();
  ASSERT_GT(nRedo, 0u) << "the undo left nothing to redo";
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(Manager()->Get_nRedo(), nRedo - 1);
  SaveAll();
  const std::map<std::string, std::string> mapAfter = SavedForm(Lesson());
  for (const auto& [szFile, szBytes] : mapBefore) {
    const auto it = mapAfter.find(szFile);
    if (it == mapAfter.end()) {
      ADD_FAILURE() << szFile << " is gone after the redo";
      continue;
    }
    const std::string szDifference = FirstDifference(szBytes, it->second);
    EXPECT_TRUE(szDifference.empty()) << szFile << " differs after the redo at " << szDifference;
  }
  for (const auto& [szFile, szBytes] : mapAfter)
    EXPECT_TRUE(mapBefore.count(szFile)) << szFile << " appeared after the redo";
}

INSTANTIATE_TEST_SUITE_P(Commands, QvUndoRedoCaseTest, ::testing::ValuesIn(s_aCases),
                         [](const ::testing::TestParamInfo<qvUndoRedoCase>& info) { return info.param.szName; });

}  // namespace
