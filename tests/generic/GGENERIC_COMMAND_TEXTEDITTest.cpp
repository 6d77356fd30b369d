// The text-edit command: names and texts typed in the sheets reach the document through the command
// manager and come back with undo; a media entry's rename moves its files and undoes to the old
// file name; the file command's "rename" and "metadata" open the sheets that feed it.
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "music/GMUSIC_NOTATION.h"

namespace fs = std::filesystem;

namespace {

// The item and its new name or text are handed over through static slots of QvStlCommandTextEdit,
// and the executed parameters carry only the verb and a 0. Those slots, the command manager and
// the panels are shared by the whole process, so the fixture clears them around each test.
class QvCommandTextEditTest : public QvDocRootTest {
protected:
  // The history is emptied after the base is set up, so that a count of undo steps in a test
  // starts from zero.
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    QvOSPanels::Reset();
  }
  // The slots own what they hold through shared pointers. Letting go of the items here, before the
  // base is torn down, keeps a refused command's item from living on into the next test.
  void TearDown() override {
    QvStlCommandTextEdit::Set_spItemToChangeName({});
    QvStlCommandTextEdit::Set_spItemToChangeText({});
    QvOSPanels::Reset();
    Manager()->Reset();
    QvDocRootTest::TearDown();
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }
  // Both halves of the hand-over must be in place before Execute, because the command string names
  // neither the item nor the new name.
  static int Rename(const boost::shared_ptr<QvItem>& spItem, const wchar_t* wszName) {
    QvStlCommandTextEdit::Set_spItemToChangeName(spItem);
    QvStlCommandTextEdit::Set_wszChangedName(wszName);
    return Manager()->Execute(L"textedit", L"change_name,0");
  }
  // The automatic source is assigned after the text, so the cell starts with the source asked for
  // whatever setting the text does to it.
  static boost::shared_ptr<QvSlideCell> TextCell(const wchar_t* wszText, qvTextAuto eAuto) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
    spCell->Set_wszText(wszText);
    spCell->m_eTextAuto = eAuto;
    return spCell;
  }
  // Texts have slots and a verb of their own, so a pending name is not touched here.
  static int ChangeText(const boost::shared_ptr<QvItem>& spItem, const wchar_t* wszText) {
    QvStlCommandTextEdit::Set_spItemToChangeText(spItem);
    QvStlCommandTextEdit::Set_wszChangedText(wszText);
    return Manager()->Execute(L"textedit", L"change_text,0");
  }
};

// A success empties both slots, so undo and redo can't read them again: "Intro" and "Verse" have
// to come from what the executed command kept for itself.
TEST_F(QvCommandTextEditTest, ARenameIsUndoneAndRedoneAndEmptiesTheHandOver) {
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvRegion>();
  spItem->Set_wszName(L"Intro");
  ASSERT_EQ(spItem->Get_wszName(), L"Intro");
  ASSERT_EQ(Rename(spItem, L"Verse"), QV_CMDRESULT_OK);
  EXPECT_EQ(spItem->Get_wszName(), L"Verse");
  EXPECT_FALSE(QvStlCommandTextEdit::Get_spItemToChangeName());
  EXPECT_EQ(QvStlCommandTextEdit::Get_wszChangedName(), L"");
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(spItem->Get_wszName(), L"Intro");
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(spItem->Get_wszName(), L"Verse");
}

TEST_F(QvCommandTextEditTest, WithoutAHandOverOrWithAnotherVerbNothingChanges) {
  QvStlCommandTextEdit::Set_wszChangedName(L"kept");
  // No item is handed over for any row. The first two have a known verb and lack only the item,
  // the third has an unknown verb, and the last lacks the second argument as well.
  const struct {
    const wchar_t* wszParams;
  } kRefused[] = {{L"change_name,0"}, {L"change_text,0"}, {L"change_colour,0"}, {L"change_name"}};
  for (const auto& row : kRefused) {
    EXPECT_EQ(Manager()->Execute(L"textedit", row.wszParams), QV_CMDRESULT_WRONGPARAMS) << row.wszParams;
  }
  // A refusal leaves the hand-over alone, unlike a success, which empties it.
  EXPECT_EQ(QvStlCommandTextEdit::Get_wszChangedName(), L"kept");
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

// Undo is deliberately checked as lopsided: the words go back to "Old" while the source stays
// QV_TEXTAUTO_CUSTOM, so the restored text counts as typed and not as the automatic title.
TEST_F(QvCommandTextEditTest, ATypedTextReplacesACellsAutomaticTextAndUndoKeepsItTyped) {
  const boost::shared_ptr<QvSlideCell> spCell = TextCell(L"Old", QV_TEXTAUTO_TITLE);
  ASSERT_EQ(ChangeText(spCell, L"My words"), QV_CMDRESULT_OK);
  EXPECT_EQ(spCell->Get_wszText(), L"My words");
  EXPECT_EQ(spCell->m_eTextAuto, QV_TEXTAUTO_CUSTOM);
  EXPECT_FALSE(QvStlCommandTextEdit::Get_spItemToChangeText());
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(spCell->Get_wszText(), L"Old");
  EXPECT_EQ(spCell->m_eTextAuto, QV_TEXTAUTO_CUSTOM);

  // The same text again is no edit of the cell: its automatic source stays.
  const boost::shared_ptr<QvSlideCell> spSame = TextCell(L"Same", QV_TEXTAUTO_BPM);
  // An unchanged text is still a successful command, not a refusal. Only the switch to the custom
  // source is left out.
  ASSERT_EQ(ChangeText(spSame, L"Same"), QV_CMDRESULT_OK);
  EXPECT_EQ(spSame->m_eTextAuto, QV_TEXTAUTO_BPM);
}

TEST_F(QvCommandTextEditTest, RenamingAMediaEntryMovesItsFilesAndUndoGivesBackTheOldFileName) {
  const fs::path fsProject = m_fsFolder / "Lesson.lesson";
  fs::create_directories(fsProject);
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  spProject->Set_wfsPath(QvBoostPath(fsProject));
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Song");
  spEntry->Set_wfsPath(QvBoostPath(WriteFile("Lesson.lesson/Song.wav")));
  // The entry is never given this path. The file belongs to Song.wav only by its folder and stem,
  // and the rename has to carry it along on that ground.
  WriteFile("Lesson.lesson/Song.xim");
  // Setting up the project and entry may have marked it modified; clearing the flag makes the
  // later check prove that the rename sets it.
  spProject->Set_bModified(false);

  ASSERT_EQ(Rename(spEntry, L"Tune"), QV_CMDRESULT_OK);
  // The new name is typed without an extension, and the entry's path keeps ".wav" from the old
  // one.
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsProject / "Tune.wav");
  EXPECT_TRUE(fs::exists(fsProject / "Tune.xim"));
  EXPECT_TRUE(spProject->Get_bModified());
  ASSERT_TRUE(Manager()->Undo());
  // The old name without a second extension: Song.wav, not Song.wav.wav.
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsProject / "Song.wav");
  EXPECT_TRUE(fs::exists(fsProject / "Song.wav"));
  EXPECT_TRUE(fs::exists(fsProject / "Song.xim"));
  // The undo moves the file back and does not copy it, so nothing may remain under the new name.
  EXPECT_FALSE(fs::exists(fsProject / "Tune.wav"));
}

TEST_F(QvCommandTextEditTest, TheFileCommandsRenameOpensTheSheetWhoseNameRenamesTheSelectedClipsFile) {
  const fs::path fsProject = m_fsFolder / "Lesson.lesson";
  fs::create_directories(fsProject);
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
  spProject->Set_wfsPath(QvBoostPath(fsProject));
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  EXPECT_EQ(Manager()->Execute(L"file", L"rename,0"), QV_CMDRESULT_FAILED);  // no clip selected

  spEntry->Set_wfsPath(QvBoostPath(WriteFile("Lesson.lesson/Take.wav")));
  const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>(spEntry);
  QvLibrary::Get_spLibrary()->Add(spClip);
  QvLibraryHost::Get_spLibraryHost()->SelectAfterCreation(spClip, true, false);
  // The answer is queued before the command runs, because the sheet is opened and answered inside
  // Execute. When the call returns, the file already has its new name.
  OS().Push_SheetAnswer({L"Chorus"});
  ASSERT_EQ(Manager()->Execute(L"file", L"rename,0"), QV_CMDRESULT_OK);
  // An assertion and not an expectation, since back() on an empty log would be undefined.
  ASSERT_FALSE(OS().Get_vSheetLog().empty());
  // The sheet opens with one field, filled with the entry's current name.
  EXPECT_EQ(OS().Get_vSheetLog().back().vwszTexts, std::vector<std::wstring>{L"Take"});
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsProject / "Chorus.wav");
  EXPECT_TRUE(fs::exists(fsProject / "Chorus.wav"));
}

TEST_F(QvCommandTextEditTest, TheFileCommandsMetadataOpensTheSheetOnTheTargetNotation) {
  EXPECT_EQ(Manager()->Execute(L"file", L"metadata,0"), QV_CMDRESULT_FAILED);  // no target notation
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Score");
  QvLibrary::Get_spLibrary()->Add(spNotation);
  spNotation->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetNotation(), spNotation);
  spNotation->Set_wszMetadata_Enum(QV_METADATA_TITLE, L"Old title");
  // The sheet's texts are indexed by the metadata enum, so the answer needs a place for each kind.
  // All but the title are left empty.
  std::vector<std::wstring> vwszAnswer(QV_METADATA_COUNT);
  vwszAnswer[QV_METADATA_TITLE] = L"New title";
  OS().Push_SheetAnswer(vwszAnswer);
  ASSERT_EQ(Manager()->Execute(L"file", L"metadata,0"), QV_CMDRESULT_OK);
  ASSERT_FALSE(OS().Get_vSheetLog().empty());
  // The log keeps the texts the sheet was opened with, so it shows the old title although the
  // answer has been applied by now.
  EXPECT_EQ(OS().Get_vSheetLog().back().vwszTexts[QV_METADATA_TITLE], L"Old title");
  std::wstring wszTitle;
  ASSERT_TRUE(spNotation->Get_wszMetadata_Enum(QV_METADATA_TITLE, wszTitle));
  EXPECT_EQ(wszTitle, L"New title");
}

}  // namespace
