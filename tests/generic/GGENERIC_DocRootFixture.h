// What the document-root tests share: a fixture that starts every test from an empty library,
// target table, selection and id cache, a folder of its own on disk, and small builders of
// projects, entries and slides.
#pragma once

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <filesystem>
#include <fstream>
#include <random>

#include "basics/QvProcessState.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_ORTHO.h"
#include "basics/QvUtf8.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "support/QvTestPanels.h"

// A plain item of any kind, for the kinds whose classes are not part of the document root.
class QvDocTestItem : public QvItem {
public:
  explicit QvDocTestItem(qvItemType eType) : QvItem(eType) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvDocTestItem>(Get_eItemType()); }
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }
  // Held weakly, as every media item must: the entry owns its item.
  boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry() override { return m_wpEntry.lock(); }
  void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry) override { m_wpEntry = spEntry; }

private:
  boost::weak_ptr<QvItem> m_wpParent;
  boost::weak_ptr<QvMediaEntry> m_wpEntry;
};

class QvDocRootTest : public ::testing::Test {
protected:
  // The test listener has let go of the library an earlier test used, with every other piece of
  // process state: the library made here is new and installs the program's own hosts.
  void SetUp() override {
    Library();
    std::random_device rd;
    m_fsFolder =
        std::filesystem::temp_directory_path() / ("qv-docroot-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(m_fsFolder);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_fsFolder, ec);
  }

  // The next case of a table test starts as the test did: an empty library with the program's own
  // hosts installed again, whatever the case before installed, and the document's statics as the
  // process started.
  static void Forget() {
    const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
    QvLibraryItemHost::Install();
    QvLibrary::UnselectAll(false, false);
    spLibrary->Clear();
    spLibrary->Set_bModified(false);
    QvProcessState::Restore_StartValue<QvItem::m_systemInfo>();
    QvProcessState::Restore_StartValue<QvItem::m_bUseModifiedFlag>();
    // A scene drawn before hands its box and grid to every camera and orthographic view, which then
    // fit their clipping distances to it.
    QvCamera::Set_SceneBBox(nullptr);
    QvProcessState::Restore_StartValue<QvCamera::m_spGrid>();
    QvOrtho::Set_SceneBBox(nullptr);
    QvProcessState::Restore_StartValue<QvOrtho::m_spGrid>();
    // Instrument models kept from an earlier case's scenes would stand in for generating one.
    QvGeoModeler::Get_spGeoModeler()->Forget_Instruments();
    // The file reader keeps the last project, slide, notation, audio and scene it read as the
    // parents the next elements refer to.
    QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentProject>();
    QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentSlide>();
    QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentNotation>();
    QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentAudio>();
    QvProcessState::Restore_StartValue<QvUIFileIO::s_spParentGeometry>();
    // Every setting back to its default: the preferences declare themselves again at the next read.
    QvControllerPreferences::Get_spControllerPreferences()->Clear_Parameters();
  }

  static void SetInitialSectionSize(qvInitialSectionSize eSize) {
    QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"Advanced.InitialSectionSize", eSize);
  }

  static boost::shared_ptr<QvLibrary> Library() { return QvLibrary::Get_spLibrary(); }

  // A project filed in the library, with a path under the test folder when one is given.
  boost::shared_ptr<QvProject> AddProject(const wchar_t* wszName = L"Lesson") {
    const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(wszName);
    Library()->Add(spProject);
    return spProject;
  }

  // A Slide entry holding a slide, added to the project and the slide to the library.
  static boost::shared_ptr<QvMediaEntry> AddSlideEntry(const boost::shared_ptr<QvProject>& spProject,
                                                       const wchar_t* wszName) {
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), wszName, false);
    spEntry->Set_spItem(spSlide);
    spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    Library()->Add(spSlide);
    return spEntry;
  }

  static boost::shared_ptr<QvMediaEntry> AddEntry(const boost::shared_ptr<QvProject>& spProject, qvMedia eMedia,
                                                  const wchar_t* wszName) {
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(eMedia, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), wszName, false);
    spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    return spEntry;
  }

  // A file of the bytes below the test folder.
  std::filesystem::path WriteFile(const std::filesystem::path& fsRelative, const std::string& szBytes = "x") {
    const std::filesystem::path fsPath = m_fsFolder / fsRelative;
    std::filesystem::create_directories(fsPath.parent_path());
    std::ofstream(fsPath, std::ios::binary) << szBytes;
    return fsPath;
  }

  // A 4 x 2 picture of one colour below the test folder, in the format of its extension.
  std::filesystem::path WritePicture(const std::filesystem::path& fsRelative) {
    const std::filesystem::path fsPath = m_fsFolder / fsRelative;
    std::filesystem::create_directories(fsPath.parent_path());
    const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(4, 2, 3);
    double rgba[4] = {0.2, 0.4, 0.6, 1.0};
    for (unsigned y = 1; y <= 2; ++y)
      for (unsigned x = 1; x <= 4; ++x) spImage->Set_cPixel(rgba, x, y);
    EXPECT_TRUE(spImage->WriteImage(QvUtf8::DecodeName(fsPath.native()).c_str(), QV_IMAGE_BITMAP, 0.5f));
    return fsPath;
  }

  std::filesystem::path m_fsFolder;
};
