// The name, text and metadata sheets on Qt: dialogs begun without blocking that start from the
// document's texts and hand back what was confirmed; with an answer script (the front-end tests'
// stand-in for a user) the rename sheet hands its name to the "textedit" command. Qt's offscreen
// platform.
#include "QvOSPlatformQt.h"
#include "QvSheetsQt.h"

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "music/GMUSIC_NOTATION.h"
#include "basics/QvBasicsState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <boost/make_shared.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class QvSheetsQtTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_linux_shell";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }
  void SetUp() override {
    QvOSPanels::Reset();
    m_spNotation = boost::make_shared<QvNotation>(L"Score");
    m_spNotation->Set_wfsPath(boost::filesystem::path("/songs/Intro.xno"));  // a score is named after its file
  }
  void TearDown() override {
    unsetenv("QUIRABELLE_PANEL_SCRIPT");
    for (QWidget* pWidget : QApplication::topLevelWidgets())
      if (dynamic_cast<QvSheetDialogQt*>(pWidget)) pWidget->hide();
    QvStlCommandTextEdit::Set_spItemToChangeName({});
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvOSPanels::Reset();
  }
  // The visible sheet dialog; null for none.
  static QvSheetDialogQt* ShownSheet() {
    for (QWidget* pWidget : QApplication::topLevelWidgets())
      if (QvSheetDialogQt* pSheet = dynamic_cast<QvSheetDialogQt*>(pWidget))
        if (pSheet->isVisible()) return pSheet;
    return nullptr;
  }
  boost::shared_ptr<QvNotation> m_spNotation;
};

TEST_F(QvSheetsQtTest, TheRenameSheetStaysOpenUntilConfirmedAndStartsAfreshEachTime) {
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::make_shared<QvOSPlatformQt>(nullptr, nullptr));
  QvOSPanels::OSPanel_ChangeName_Begin(m_spNotation);
  QvSheetDialogQt* pSheet = ShownSheet();
  ASSERT_NE(pSheet, nullptr);  // begun without blocking: the call came back with the sheet open
  EXPECT_TRUE(QvOSPanels::OSPanel_ChangeName_Get_bWindowVisible());
  EXPECT_EQ(pSheet->Get_wszText(), L"Intro");
  pSheet->Set_wszText(L"typed, then dismissed");
  pSheet->reject();
  EXPECT_FALSE(pSheet->isVisible());
  EXPECT_EQ(QvStlCommandTextEdit::Get_spItemToChangeName(), nullptr);

  QvOSPanels::OSPanel_ChangeName_Begin(m_spNotation);
  ASSERT_EQ(ShownSheet(), pSheet);  // the one dialog of its kind
  EXPECT_EQ(pSheet->Get_wszText(), L"Intro");  // the document's text, not what was typed before
  std::wstring wszText;
  QvOSPanels::OSPanel_ChangeName_Set_wszText(L"Verse");
  ASSERT_TRUE(QvOSPanels::OSPanel_ChangeName_Get_wszText(wszText));
  EXPECT_EQ(wszText, L"Verse");
  pSheet->Confirm();
  EXPECT_FALSE(pSheet->isVisible());
  // The text-edit command took the name from the hand-over.
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback().rfind(L"textedit(change_name,0) ", 0), 0u);
  EXPECT_FALSE(QvStlCommandTextEdit::Get_spItemToChangeName());
}

TEST_F(QvSheetsQtTest, TheMetadataSheetHandsBackItsNineTexts) {
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::make_shared<QvOSPlatformQt>(nullptr, nullptr));
  m_spNotation->Set_wszMetadata_Enum(QV_METADATA_COMMENTS, L"two\nlines");
  QvOSPanels::OSPanel_ChangeMeta_Begin(m_spNotation);
  QvSheetDialogQt* pSheet = ShownSheet();
  ASSERT_NE(pSheet, nullptr);
  std::vector<std::wstring> vwszTexts = pSheet->Get_vwszTexts();
  ASSERT_EQ(vwszTexts.size(), 9u);
  EXPECT_EQ(vwszTexts[QV_METADATA_COMMENTS], L"two\nlines");
  pSheet->findChildren<QLineEdit*>().at(QV_METADATA_COMPOSER)->setText(QStringLiteral("Bach"));
  pSheet->Confirm();
  std::wstring wszValue;
  ASSERT_TRUE(m_spNotation->Get_wszMetadata_Enum(QV_METADATA_COMPOSER, wszValue));
  EXPECT_EQ(wszValue, L"Bach");
}

TEST_F(QvSheetsQtTest, AScriptedRenameHandsItsNameToTheTextEditCommand) {
  const std::filesystem::path fsScript =
      std::filesystem::temp_directory_path() / ("qv-sheets-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(fsScript) << "Verse\nTitle|Subtitle\n";
  setenv("QUIRABELLE_PANEL_SCRIPT", fsScript.c_str(), 1);
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::make_shared<QvOSPlatformQt>(nullptr, nullptr));
  testing::internal::CaptureStderr();
  QvOSPanels::OSPanel_ChangeName_Begin(m_spNotation);
  // The command ran with the pair the sheet's end issues, and took the hand-over.
  const std::wstring wszNameFeedback = QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback();
  QvOSPanels::OSPanel_ChangeMeta_Begin(m_spNotation);
  const std::string szTrace = testing::internal::GetCapturedStderr();
  std::filesystem::remove(fsScript);
  EXPECT_NE(szTrace.find("sheet ChangeNamePanel \"Intro\" -> Verse\n"), std::string::npos) << szTrace;
  EXPECT_NE(szTrace.find("sheet ChangeMetaPanel \"||||||||\" -> Title|Subtitle\n"), std::string::npos) << szTrace;
  EXPECT_EQ(ShownSheet(), nullptr);  // nothing is shown
  EXPECT_FALSE(QvStlCommandTextEdit::Get_spItemToChangeName());
  EXPECT_EQ(wszNameFeedback.rfind(L"textedit(change_name,0) ", 0), 0u);
  // The metadata sheet's end is a text edit of its own, a step of the history.
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback().rfind(L"textedit(change_meta,0) ", 0), 0u);
  std::wstring wszValue;
  ASSERT_TRUE(m_spNotation->Get_wszMetadata_Enum(QV_METADATA_SUBTITLE, wszValue));
  EXPECT_EQ(wszValue, L"Subtitle");
}

}  // namespace
