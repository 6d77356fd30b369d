// The sheets' side of the document against the recording platform: what each sheet starts with,
// what a confirmation hands to the text-edit command or sets on the notation, and what a
// dismissal leaves.
#include "generic/parameters/GGENERIC_OSPANELS.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_NOTATION.h"
#include "support/QvTestPanels.h"

namespace {

class QvOSPanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvTestPanels::Clear();
    QvOSPanels::Reset();
    QvStlCommandTextEdit::Set_spItemToChangeName({});
    QvStlCommandTextEdit::Set_wszChangedName(L"untouched");
  }
  void TearDown() override {
    QvOSPanels::Reset();
    QvStlCommandTextEdit::Set_spItemToChangeName({});
    QvStlCommandTextEdit::Set_spItemToChangeText({});
    QvStlCommandTextField::Set_spParameter_TextField({});
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvTestPanels::Clear();
  }
  static QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }
  // The texts the last sheet started with.
  static std::vector<std::wstring> StartTexts() {
    const std::vector<qvOSSheetRequest> vLog = OS().Get_vSheetLog();
    return vLog.empty() ? std::vector<std::wstring>() : vLog.back().vwszTexts;
  }
  static boost::shared_ptr<QvNotation> Notation(std::initializer_list<std::pair<qvMetaData, const wchar_t*>> texts) {
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Score");
    for (const auto& text : texts) spNotation->Set_wszMetadata_Enum(text.first, text.second);
    return spNotation;
  }
};

TEST_F(QvOSPanelsTest, AMediaEntryIsRenamedFromItsFileNameWithoutTheLastExtension) {
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  spEntry->Set_wfsPath(QvBoostPath(std::wstring(L"/songs/intro.take2.wav")));
  QvOSPanels::OSPanel_ChangeName_Begin(spEntry);  // nobody answers: dismissed
  EXPECT_EQ(StartTexts(), std::vector<std::wstring>{L"intro.take2"});
  EXPECT_EQ(QvOSPanels::OSPanel_Get_wszChangeName_Initial(), L"intro.take2");
  EXPECT_EQ(QvStlCommandTextEdit::Get_wszChangedName(), L"untouched");  // a dismissal applies nothing
}

TEST_F(QvOSPanelsTest, AConfirmedNameGoesToTheTextEditCommandAndOnlyAnEmptyOneIsRefused) {
  const boost::shared_ptr<QvNotation> spItem = Notation({});
  spItem->Set_wfsPath(boost::filesystem::path("/songs/Intro.xno"));  // a score is named after its file
  // The empty name is refused with its alert; the sheet stays open and takes the next answer.
  OS().Push_SheetAnswer({L""});
  OS().Push_SheetAnswer({L" "});
  QvOSPanels::OSPanel_ChangeName_Begin(spItem);
  EXPECT_EQ(StartTexts(), std::vector<std::wstring>{L"Intro"});
  ASSERT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{L"The URL is not valid."});
  EXPECT_EQ(OS().Get_vPanelLog().front().wszTitle, L"Invalid URL");
  // One space is a name: the command took it and emptied the hand-over.
  EXPECT_FALSE(QvStlCommandTextEdit::Get_spItemToChangeName());
  EXPECT_EQ(QvStlCommandTextEdit::Get_wszChangedName(), L"");
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback().rfind(L"textedit(change_name,0) ", 0), 0u);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_nUndo(), 1u);
  EXPECT_EQ(QvOSPanels::OSPanel_Get_wszChangeName_Initial(), L"Untitled");
  // The item was applied and forgotten: a late confirmation does nothing more.
  QvStlCommandTextEdit::Set_wszChangedName(L"untouched");
  QvOSPanels::OSPanel_ChangeName_Done(L"Late");
  EXPECT_EQ(QvStlCommandTextEdit::Get_wszChangedName(), L"untouched");
}

TEST_F(QvOSPanelsTest, AConfirmedTextGoesToTheTextEditCommand) {
  const boost::shared_ptr<QvSlideCell> spItem = boost::make_shared<QvSlideCell>();
  spItem->Set_wszText(L"old text");
  OS().Push_SheetAnswer({L"new text"});
  QvOSPanels::OSPanel_ChangeText_Begin(spItem);
  EXPECT_EQ(StartTexts(), std::vector<std::wstring>{L"old text"});
  // The text-edit command applied it and emptied the hand-over.
  EXPECT_EQ(spItem->Get_wszText(), L"new text");
  EXPECT_FALSE(QvStlCommandTextEdit::Get_spItemToChangeText());
  EXPECT_EQ(QvOSPanels::OSPanel_Get_wszChangeText_Initial(), L"Untitled");
  QvOSPanels::OSPanel_ChangeText_Begin({});  // no item: no sheet
  EXPECT_EQ(OS().Get_vSheetLog().size(), 1u);
}

TEST_F(QvOSPanelsTest, EveryMetadataFieldStartsFromTheNotationBeingEdited) {
  const boost::shared_ptr<QvNotation> spFirst = Notation({{QV_METADATA_TITLE, L"Fugue"}, {QV_METADATA_COMPOSER, L"Bach"}});
  QvOSPanels::OSPanel_ChangeMeta_Begin(spFirst);  // dismissed
  std::vector<std::wstring> vwszExpected(QV_METADATA_COUNT);
  vwszExpected[QV_METADATA_TITLE] = L"Fugue";
  vwszExpected[QV_METADATA_COMPOSER] = L"Bach";
  EXPECT_EQ(StartTexts(), vwszExpected);

  // The second notation has no composer: its field starts empty, and confirming leaves it so.
  const boost::shared_ptr<QvNotation> spSecond = Notation({{QV_METADATA_TITLE, L"Etude"}});
  std::vector<std::wstring> vwszTyped(QV_METADATA_COUNT);
  vwszTyped[QV_METADATA_TITLE] = L"Etude No. 1";
  OS().Push_SheetAnswer(vwszTyped);
  QvOSPanels::OSPanel_ChangeMeta_Begin(spSecond);
  vwszExpected.assign(QV_METADATA_COUNT, L"");
  vwszExpected[QV_METADATA_TITLE] = L"Etude";
  EXPECT_EQ(StartTexts(), vwszExpected);
  std::wstring wszValue;
  spSecond->Get_wszMetadata_Enum(QV_METADATA_TITLE, wszValue);
  EXPECT_EQ(wszValue, L"Etude No. 1");
  wszValue = L"none";
  spSecond->Get_wszMetadata_Enum(QV_METADATA_COMPOSER, wszValue);
  EXPECT_NE(wszValue, L"Bach");
  for (int e = 0; e < QV_METADATA_COUNT; ++e)
    EXPECT_EQ(QvOSPanels::OSPanel_Get_wszChangeMeta_Initial(static_cast<qvMetaData>(e)), L"") << e;
  // The first notation was never confirmed: unchanged.
  spFirst->Get_wszMetadata_Enum(QV_METADATA_TITLE, wszValue);
  EXPECT_EQ(wszValue, L"Fugue");
}

TEST_F(QvOSPanelsTest, ClosingABoxEndsTheTextEntry) {
  const boost::shared_ptr<QvParameter> spParameter = boost::make_shared<QvParameter>(L"Tempo");
  QvStlCommandTextField::Set_spParameter_TextField(spParameter);
  OS().OSTextField_Set_bTextFieldWindowVisible(true);
  OS().OSTextField_Set_wszText(L"120");
  EXPECT_FALSE(QvOSPanels::OSTextField_Get_bDone());
  QvOSPanels::OSTextField_HideUponClose(9);
  EXPECT_TRUE(QvOSPanels::OSTextField_Get_bDone());
  EXPECT_FALSE(OS().OSTextField_Get_bTextFieldWindowVisible());
  std::wstring wszText;
  ASSERT_TRUE(OS().OSTextField_Get_wszText(wszText));
  EXPECT_EQ(wszText, L"");
}

}  // namespace
