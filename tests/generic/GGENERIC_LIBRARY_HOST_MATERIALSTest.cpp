// What the program's own item host (the library's, no stand-in) answers the scene's material
// services: a real image, its name holding a comma, comes into the project once through the real
// "file" command and textures a material; the preview and instrument copy scenes are filed in the
// library, the copy selected and the slide's focus request answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "images/QvImageStl.h"
#include "geometry/QvInspectorSheet.h"
#include "basics/QvScopedValue.h"
#include "support/QvTestPanels.h"

namespace fs = std::filesystem;

namespace {

class QvLibraryHostMaterialsTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
  }

  static std::wstring Wide(const fs::path& fsPath) { return QvUtf8::Decode(fsPath.string()); }

  // The program's new project, saved into the test folder through the save panel.
  boost::shared_ptr<QvProject> SavedNewProject() {
    EXPECT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
    EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    return QvLibrary::Get_spTargetProject();
  }
};

// An instrument's wood comes into the project as an image. A lesson not yet saved would first ask
// for its name through the file command, so its entry is made in memory: choosing a guitar on a
// new lesson asks nothing and the part wears its wood at once (it was left untextured, a white
// neck), and the first save writes the picture into the lesson's folder.
TEST_F(QvLibraryHostMaterialsTest, AnInstrumentsTextureOfALessonNotYetSavedIsTakenInByItsFirstSave) {
  const auto Dress = [](const boost::shared_ptr<QvGeometry>& spTop) {
    const boost::shared_ptr<QvGeometry> spPart =
        boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0u);
    const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(L"Maple");
    LoadMaterialTexture_STRINGED(static_cast<qvGeoInstrument>(3), QV_STRINGEDPART_BODY,
                                 static_cast<qvStringedMaterial>(10), spMaterial, spPart, spTop);
    return spMaterial;
  };
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvProject> spNew = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spNew);
  ASSERT_FALSE(spNew->Get_bPathComplete());
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  const unsigned nImages = spNew->Get_nMediaEntriesByType(QV_MEDIA_IMAGE);
  const boost::shared_ptr<QvMediaEntry> spEntry = Dress(spScene)->Get_spMediaEntry(QV_TEXTURE_DIFFUSE);
  ASSERT_TRUE(spEntry) << "the wood is worn before the lesson is saved";
  EXPECT_TRUE(QvTestPanels::FilePanels().empty()) << "no save panel";
  EXPECT_EQ(spNew->Get_nMediaEntriesByType(QV_MEDIA_IMAGE), nImages + 1);
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()).filename(), "kd_instr_fretboard_maple.jpg");
  EXPECT_TRUE(spEntry->Get_spItem()) << "the picture is read from the program's resources";

  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  QvTestPanels::Clear();
  const boost::shared_ptr<QvProject> spSaved = QvLibrary::Get_spTargetProject();
  ASSERT_EQ(spSaved, spNew);
  const fs::path fsFile = QvStdPath(spEntry->Get_wfsPath());
  EXPECT_EQ(fsFile.parent_path().parent_path(), QvStdPath(spSaved->Get_wfsPath())) << fsFile;
  EXPECT_TRUE(fs::is_regular_file(fsFile)) << "the first save wrote the picture into the lesson";
  // Dressed again, the part finds the entry by its title: nothing more is taken in.
  EXPECT_EQ(Dress(spScene)->Get_spMediaEntry(QV_TEXTURE_DIFFUSE), spEntry);
  EXPECT_EQ(spSaved->Get_nMediaEntriesByType(QV_MEDIA_IMAGE), nImages + 1);
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
}

// The open of a saved lesson dresses its instruments: their wood is read from the program's
// resources and the entry made in memory, nothing written into the lesson's folder (a read-only
// lesson refused the file command's copy with an alert and wore no wood, a white neck); the next
// save takes the picture in.
TEST_F(QvLibraryHostMaterialsTest, AnInstrumentsTextureOfASavedLessonIsWrittenByTheSaveNotAsItIsDressed) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  ASSERT_TRUE(spProject);
  ASSERT_TRUE(spProject->Get_bPathComplete());
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  const boost::shared_ptr<QvGeometry> spPart =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0u);
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(L"Maple");
  LoadMaterialTexture_STRINGED(static_cast<qvGeoInstrument>(3), QV_STRINGEDPART_BODY,
                               static_cast<qvStringedMaterial>(10), spMaterial, spPart, spScene);
  const boost::shared_ptr<QvMediaEntry> spEntry = spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE);
  ASSERT_TRUE(spEntry) << "the part wears its wood";
  EXPECT_TRUE(spEntry->Get_spItem()) << "the picture is read from the program's resources";
  EXPECT_TRUE(QvTestPanels::Progress().empty()) << "no file command ran";
  const fs::path fsFile = QvStdPath(spEntry->Get_wfsPath());
  EXPECT_EQ(fsFile.parent_path().parent_path(), QvStdPath(spProject->Get_wfsPath())) << fsFile;
  EXPECT_FALSE(fs::exists(fsFile)) << "dressing the instrument wrote into the lesson";

  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(fs::is_regular_file(fsFile)) << "the save wrote the picture into the lesson";
}

TEST_F(QvLibraryHostMaterialsTest, ANewImageIsImportedOnceThroughTheFileCommandAndTexturesTheMaterial) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  ASSERT_TRUE(spProject);
  const fs::path fsImage = WritePicture("pictures/Wood, dark.png");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  const unsigned nImages = spProject->Get_nMediaEntriesByType(QV_MEDIA_IMAGE);

  const boost::shared_ptr<QvMaterial> spMaterial =
      spScene->AssignNewTexturedMaterial(Wide(fsImage), QV_TEXTURE_DIFFUSE, spScene, nullptr, true);
  ASSERT_TRUE(spMaterial);
  EXPECT_EQ(spMaterial->Get_wszName(), L"Wood, dark");
  EXPECT_EQ(spProject->Get_nMediaEntriesByType(QV_MEDIA_IMAGE), nImages + 1);
  // The command ran once (its progress sheet; the entry's load shows a sheet of its own).
  const std::vector<std::wstring> vwszSheets = QvTestPanels::Progress();
  EXPECT_EQ(std::count(vwszSheets.begin(), vwszSheets.end(), L"Reading media..."), 1);
  const boost::shared_ptr<QvMediaEntry> spEntry = spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE);
  ASSERT_TRUE(spEntry);
  EXPECT_EQ(spEntry->Get_spParentProject(), spProject);
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()).filename(), "Wood, dark.png");
  EXPECT_TRUE(fs::is_regular_file(QvStdPath(spEntry->Get_wfsPath()))) << "the command copied it into the lesson";
  EXPECT_TRUE(spEntry->Get_spItem_IMAGE()) << "the entry's image is loaded";
  EXPECT_TRUE(spEntry->m_bShowInMediaBay);
  EXPECT_FALSE(spEntry->Get_bModified());
  EXPECT_EQ(spScene->Get_spTexShapeMaterial(), spMaterial);

  // Now the project holds it: the file command is not issued again and the entry is shared.
  QvTestPanels::Clear();
  const boost::shared_ptr<QvMaterial> spSecond =
      spScene->AssignNewTexturedMaterial(Wide(fsImage), QV_TEXTURE_SPECULAR, spScene, nullptr, false);
  ASSERT_TRUE(spSecond);
  EXPECT_NE(spSecond, spMaterial);
  EXPECT_TRUE(QvTestPanels::Progress().empty());
  EXPECT_EQ(spProject->Get_nMediaEntriesByType(QV_MEDIA_IMAGE), nImages + 1);
  EXPECT_EQ(spSecond->Get_spMediaEntry(QV_TEXTURE_SPECULAR), spEntry);
  EXPECT_FALSE(spEntry->m_bShowInMediaBay);
}

TEST_F(QvLibraryHostMaterialsTest, AFileTheCommandRefusesGivesNoMaterial) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  const fs::path fsText = WriteFile("pictures/notes, draft.txt");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  const std::size_t nMaterials = spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size();
  EXPECT_FALSE(spScene->AssignNewTexturedMaterial(Wide(fsText), QV_TEXTURE_DIFFUSE, spScene, nullptr, true));
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size(), nMaterials);
  // Without a target project nothing is tried at all.
  Library()->Clear();
  ASSERT_FALSE(QvLibrary::Get_spTargetProject());
  QvTestPanels::Clear();
  EXPECT_FALSE(spScene->AssignNewTexturedMaterial(Wide(WritePicture("pictures/Maple.png")), QV_TEXTURE_DIFFUSE,
                                                  spScene, nullptr, true));
  EXPECT_TRUE(QvTestPanels::Progress().empty());
}

TEST_F(QvLibraryHostMaterialsTest, ThePreviewAndTheInstrumentCopyAreFiledAndTheCopySelectedAndFocused) {
  SavedNewProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvGeometry> spPreview = QvGeometry::GenScene_PREVIEW_MATERIAL(nullptr);
  ASSERT_TRUE(spPreview);

  const boost::shared_ptr<QvGeometry> spModel =
      boost::make_shared<QvGeometry>(L"Model", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  boost::shared_ptr<QvGeometry> spCopy, spChildInstrument;
  EXPECT_EQ(spModel->GenCopy_INSTRUMENT(QV_INSTRUMENT_GUITAR, nullptr, spChildInstrument, spCopy), 1);
  ASSERT_TRUE(spCopy);
  bool bPreviewFiled = false, bCopyFiled = false;
  for (unsigned zi = 0; zi < Library()->Get_nItems(QV_LIBROOT_GEOMETRY); ++zi) {
    const boost::shared_ptr<QvItem> spItem = Library()->Get_spItem(QV_LIBROOT_GEOMETRY, zi);
    bPreviewFiled |= spItem == spPreview;
    bCopyFiled |= spItem == spCopy;
  }
  EXPECT_TRUE(bPreviewFiled);
  EXPECT_TRUE(bCopyFiled);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spCopy);
  // The slide asked for its movie's focus and the copy answered it.
  EXPECT_FALSE(QvSlide::Get_bTargetMovieNeedFocusUpdate());
}

}  // namespace

// The material inspector's "File:" lists the target project's pictures, "None" first; a choice
// stores the entry in the active slot and marks the material, so that the texture is saved.
TEST_F(QvLibraryHostMaterialsTest, TheInspectorsFileChoiceTexturesTheActiveSlotAndMarksTheMaterial) {
  const boost::shared_ptr<QvProject> spProject = SavedNewProject();
  ASSERT_TRUE(spProject);
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  const boost::shared_ptr<QvMaterial> spTextured = spScene->AssignNewTexturedMaterial(
      Wide(WritePicture("pictures/Maple.png")), QV_TEXTURE_DIFFUSE, spScene, nullptr, false);
  ASSERT_TRUE(spTextured);
  const boost::shared_ptr<QvMediaEntry> spEntry = spTextured->Get_spMediaEntry(QV_TEXTURE_DIFFUSE);
  ASSERT_TRUE(spEntry);

  const QvScopedValue scopeActive(QvMaterial::m_eActiveTexture, QV_TEXTURE_SPECULAR);
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(L"Plain");
  spMaterial->m_bModified = false;
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spMaterial->UpdateInspectorSheet(spSheet, false);
  const std::vector<std::wstring> vwszFiles = spSheet->GetInspectorPageEntry(3, 5)->m_vwszPopupEntries;
  ASSERT_GE(vwszFiles.size(), 2u);
  EXPECT_EQ(vwszFiles.front(), L"None");
  const auto it = std::find(vwszFiles.begin(), vwszFiles.end(), spEntry->Get_wszName());
  ASSERT_NE(it, vwszFiles.end());
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 5)->m_i, 0);

  const boost::shared_ptr<QvInspectorEntry> spEdit = boost::make_shared<QvInspectorEntry>();
  spEdit->m_ziEntry = 5;
  spEdit->m_i = static_cast<int>(it - vwszFiles.begin());
  spMaterial->ApplyInspectorPageEntry(spSheet, 3, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spMaterial->Get_spMediaEntry(QV_TEXTURE_SPECULAR), spEntry);
  EXPECT_FALSE(spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE));
  EXPECT_TRUE(spMaterial->m_bModified);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 5)->m_i, spEdit->m_i);

  spMaterial->m_bModified = false;
  spMaterial->ApplyInspectorPageEntry(spSheet, 3, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FALSE(spMaterial->m_bModified) << "the same choice again changes nothing";
  spEdit->m_i = 0;
  spMaterial->ApplyInspectorPageEntry(spSheet, 3, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FALSE(spMaterial->Get_spMediaEntry(QV_TEXTURE_SPECULAR));
  EXPECT_TRUE(spMaterial->m_bModified);
}
