// The menu items that decide for themselves: what they issue, by a target that records the pairs
// and otherwise acts as the program's own, and what they change in the document.
#include "glui/BGLUI_MAINMENU.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "support/QvTestPanels.h"

namespace {

// The program's own target but for the command pairs, which it writes down.
class QvPairRecorder final : public QvMainMenuTarget {
public:
  int Execute(const std::wstring& wszGroup, const std::wstring& wszParams) override {
    wszPairs += wszGroup + L"|" + wszParams + L";";
    return QV_CMDRESULT_OK;
  }
  std::wstring wszPairs;
};

int Act(const char* szAction, QvMainMenuTarget& target) { return QvMainMenu::Run(*QvMainMenu::Find(szAction), target); }

class QvMenuActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvTestPanels::Clear();
    QvLibrary::Get_spLibrary()->Clear();
  }
  void TearDown() override {
    QvLibrary::Get_spLibrary()->Clear();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
};

// The notation cell follows the target instrument: anything but keyboard and guitar is a bass's.
TEST_F(QvMenuActionsTest, TheNotationCellIsTheTargetInstruments) {
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  const qvInstrument eWas = spController->Get_eInstrument();
  const struct {
    qvInstrument eInstrument;
    const wchar_t* wszPairs;
  } aCases[] = {{QV_INSTRUMENT_KEYBOARD, L"create|moviecell,notation_kb;"},
                {QV_INSTRUMENT_GUITAR, L"create|moviecell,notation_gtr;"},
                {QV_INSTRUMENT_BASS, L"create|moviecell,notation_bass;"},
                {QV_INSTRUMENT_DRUMS, L"create|moviecell,notation_bass;"}};
  for (const auto& c : aCases) {
    spController->Set_eInstrument(c.eInstrument);
    QvPairRecorder recorder;
    EXPECT_EQ(Act("OnCommand_CREATE_EDIT_CELL_NOTATION", recorder), QV_CMDRESULT_OK);
    EXPECT_EQ(recorder.wszPairs, c.wszPairs) << c.eInstrument;
  }
  spController->Set_eInstrument(eWas);
}

// Without a movie to make, the export issues nothing; without a focused sheet a paste is the
// document's.
// Each row of Create > Cell makes, through the program's own target, the cell its title names; a
// row added to the sub-menu without its line here fails, so that its kind is looked at; and every
// kind made by a name has its row there (a new kind without one fails by its name).
TEST_F(QvMenuActionsTest, EveryCreateCellRowMakesTheCellItsTitleNames) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
  const std::map<std::string, qvCreatedSlideCell> kExpected = {
      {"Movie or Image", QV_CREATEDSLIDECELL_MOVIE_IMAGE},
      {"Text", QV_CREATEDSLIDECELL_TEXT},
      {"Notation Cell", QV_CREATEDSLIDECELL_NOTATION},
      {"Circle of Fifths Table", QV_CREATEDSLIDECELL_TABLE_CIRCLE_OF_FIFTHS},
      {"Key Table", QV_CREATEDSLIDECELL_TABLE_KEY},
      {"Scale Table", QV_CREATEDSLIDECELL_TABLE_SCALE},
      {"Chord Table", QV_CREATEDSLIDECELL_TABLE_CHORD},
      {"Progression Table", QV_CREATEDSLIDECELL_TABLE_PROGRESSION},
      {"Intervals Table", QV_CREATEDSLIDECELL_TABLE_INTERVAL},
      {"Scale Formulas Table", QV_CREATEDSLIDECELL_TABLE_SCALE_FORMULA},
      {"Chord Formulas Table", QV_CREATEDSLIDECELL_TABLE_CHORD_FORMULA},
      {"Pointer", QV_CREATEDSLIDECELL_POINTER_ARROW},
      {"2D Keyboard", QV_CREATEDSLIDECELL_2D_KEYBOARD},
      {"2D Guitar", QV_CREATEDSLIDECELL_2D_GUITAR},
      {"2D Bass", QV_CREATEDSLIDECELL_2D_BASS},
      {"Rectangle", QV_CREATEDSLIDECELL_SHAPE},
      {"Ellipse", QV_CREATEDSLIDECELL_SHAPE}};
  unsigned nRows = 0;
  std::set<qvCreatedSlideCell> seMade;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    if (std::string(row.szMenu) != "Create" || std::string(row.szSubmenu) != "Cell") continue;
    ++nRows;
    const auto it = kExpected.find(row.szTitle);
    ASSERT_NE(it, kExpected.end()) << "a Create > Cell row without its kind here: " << row.szTitle;
    EXPECT_EQ(QvMainMenu::Run(row), QV_CMDRESULT_OK) << row.szTitle;
    const boost::shared_ptr<QvSlideCell> spCell =
        boost::dynamic_pointer_cast<QvSlideCell>(QvStlCommandBatch::Get_spLastCreatedItem());
    ASSERT_TRUE(spCell) << row.szTitle;
    EXPECT_EQ(spCell->Get_eCreatedSlideCell(), it->second) << row.szTitle;
    if (it->second == QV_CREATEDSLIDECELL_NOTATION) {
      EXPECT_EQ(spCell->Get_eInstrument(), QvLibrary::Get_eTargetInstrument());
    }
    seMade.insert(spCell->Get_eCreatedSlideCell());
  }
  EXPECT_EQ(nRows, kExpected.size());
  // The notation row makes the notation kind of the slide's instrument: it stands for them all.
  for (int n = 0; n < QV_SLIDECELL_COUNT; ++n) {
    const qvSlideCell eKind = static_cast<qvSlideCell>(n);
    const QvSlideCellKind& kind = QvSlideCellKind::Of(eKind);
    if (!kind.aCreateNames[0].wszName) continue;
    const int iVariant = kind.eVariant == QV_SLIDECELLVARIANT_NONE ? 0 : kind.aCreateNames[0].iSubKind;
    EXPECT_TRUE(seMade.count(QvSlideCellKind::Get_eCreated(eKind, iVariant)))
        << "no Create > Cell row makes a " << kind.wszName;
  }
}

TEST_F(QvMenuActionsTest, ExportAndPasteIssueTheirPairsOnlyWhenTheyApply) {
  QvPairRecorder recorder;
  EXPECT_EQ(Act("OnCommand_FILE_EXPORT_MOVIE", recorder), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(Act("OnCommand_FILE_EXPORT_INSTRFOCUS", recorder), QV_CMDRESULT_NONAPPLICABLE) << "no scene";
  EXPECT_EQ(Act("OnCommand_EDIT_PASTE", recorder), QV_CMDRESULT_OK);
  EXPECT_EQ(recorder.wszPairs, L"paste|;");
}

// The View menu's open state flips the slide's media in place; tracking is on afterwards and the
// project is marked, so that the state is saved. Without a slide nothing happens.
TEST_F(QvMenuActionsTest, TheSlideOpenStateFlipsAndMarksTheProject) {
  QvPairRecorder recorder;
  EXPECT_EQ(Act("OnCommand_VIEW_TOGGLE_SLIDEOPEN", recorder), QV_CMDRESULT_NONAPPLICABLE);
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlide()->Get_spAssociatedMediaEntry();
  ASSERT_TRUE(spEntry);
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  spProject->Set_bModified(false);
  const bool bWasOpen = spEntry->m_bSlideOpen;
  EXPECT_EQ(Act("OnCommand_VIEW_TOGGLE_SLIDEOPEN", recorder), QV_CMDRESULT_OK);
  EXPECT_NE(spEntry->m_bSlideOpen, bWasOpen);
  EXPECT_TRUE(QvItem::m_bUseModifiedFlag);
  EXPECT_TRUE(spProject->Get_bModified());
  EXPECT_TRUE(recorder.wszPairs.empty()) << "no command";
}

// The web pages: an address that is not set opens nothing and says so.
TEST_F(QvMenuActionsTest, AWebPageWithoutAnAddressSaysSo) {
  const std::wstring wszWas = QvGenericUtils::Get_wszSystemURL(QV_SYSTEMURL_USER_GUIDE);
  QvGenericUtils::Set_wszSystemURL(QV_SYSTEMURL_USER_GUIDE, L"");
  QvPairRecorder recorder;
  EXPECT_EQ(Act("OnCommand_HELP_MANUAL", recorder), QV_CMDRESULT_FAILED);
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
  const std::size_t nOpened = QvOSDependent::Get_spOSDependent()->Get_vDesktopLog().size();
  QvGenericUtils::Set_wszSystemURL(QV_SYSTEMURL_USER_GUIDE, L"https://example.org/guide");
  Act("OnCommand_HELP_MANUAL", recorder);
  const std::vector<std::wstring> vwszLog = QvOSDependent::Get_spOSDependent()->Get_vDesktopLog();
  ASSERT_EQ(vwszLog.size(), nOpened + 1);
  EXPECT_EQ(vwszLog.back(), L"url https://example.org/guide");
  QvGenericUtils::Set_wszSystemURL(QV_SYSTEMURL_USER_GUIDE, wszWas);
}

// The interface-state panels show their text in an alert titled with the panel's name.
TEST_F(QvMenuActionsTest, TheInterfaceStatePanelsAreShownUnderTheirNames) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  QvPairRecorder recorder;
  EXPECT_EQ(Act("OnCommand_HELP_UISTATE_TARGETS", recorder), QV_CMDRESULT_OK);
  const std::vector<qvPanelRecord> vLog = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  ASSERT_FALSE(vLog.empty());
  EXPECT_EQ(vLog.back().wszTitle, L"Targets");
  EXPECT_NE(vLog.back().wszMessage.find(L"Target Slide \t\t= " + QvLibrary::Get_spTargetSlide()->Get_wszName()), std::wstring::npos);
  EXPECT_EQ(QvFloatingBox::Get_wszUIStatePanelTitle(8), L"Bar Entries");
  EXPECT_EQ(QvFloatingBox::Get_wszUIStatePanel(9, true, 1), L"");
}

}  // namespace
