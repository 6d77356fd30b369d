#include <functional>
#include <new>
#include <sstream>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvBasicsState.h"
#include "basics/QvOSDependent.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "support/QvBindMount.h"
#include "support/QvMemoryPlatformStandIn.h"
#include "basics/QvLessonLock.h"
#include "generic/commands/GGENERIC_COMMAND.h"

#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& fsPath) {
  std::ifstream in(fsPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A stand-in for the media readers and writers: it makes plain items, reads any file, writes a
// marker and reads an index through a function the test gives.
class QvFakeFormats : public QvMediaFormats {
public:
  boost::shared_ptr<QvItem> New_spMediaItem(qvMedia eMedia, qvImage eImage, const std::wstring& wszName) override {
    static const qvItemType s_eTypes[QV_MEDIA_COUNT] = {QV_ITEMTYPE_SLIDE,    QV_ITEMTYPE_AUDIO,    QV_ITEMTYPE_MIDI,
                                                        QV_ITEMTYPE_IMAGE,    QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_GEOMETRY,
                                                        QV_ITEMTYPE_MOVIE};
    if (eMedia == QV_MEDIA_SLIDE) return QvMediaFormats::New_spMediaItem(eMedia, eImage, wszName);
    if (eMedia == QV_MEDIA_NOTATION && m_bRealNotation) return boost::make_shared<QvNotation>(nullptr);
    if (eMedia == QV_MEDIA_GEOMETRY && m_bRealScene)
      return boost::make_shared<QvGeometry>(wszName.c_str(), QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
    return boost::make_shared<QvDocTestItem>(s_eTypes[eMedia]);
  }
  bool Read(qvMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem) override {
    m_vwszRead.push_back(wfsPath.native());
    m_wpLastRead = spItem;
    if (m_bReadRunsOut) throw std::bad_alloc();
    if (m_fnDuringRead) m_fnDuringRead(spItem);
    if (!m_wszTitle.empty() && spItem) spItem->Set_wszMetadata(L"TITLE", m_wszTitle.c_str());
    return m_bReadOk;
  }
  bool Write(qvMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>&) override {
    std::ofstream(QvStdPath(wfsPath), std::ios::binary) << "native";
    m_vwszWritten.push_back(wfsPath.native());
    if (m_bWriteRunsOut) throw std::bad_alloc();
    return true;
  }
  bool ReadProjectIndex(const boost::filesystem::path&, const boost::shared_ptr<QvProject>& spProject) override {
    return m_fnIndex ? m_fnIndex(spProject) : false;
  }

  boost::shared_ptr<QvItem> New_spClipboardImage() override { return m_spClipboardImage; }

  boost::shared_ptr<QvItem> m_spClipboardImage;
  bool m_bReadOk = true;
  // The memory runs out in the read (a reader that does not guard its own), or after it, as the
  // native file is written: half of it written.
  bool m_bReadRunsOut = false;
  bool m_bWriteRunsOut = false;
  std::vector<std::string> m_vwszRead;
  boost::weak_ptr<QvItem> m_wpLastRead;
  // A score read as a real notation, and the title its reader finds (none when empty).
  bool m_bRealNotation = false;
  // A scene read as a real top scene (which takes its targets as it is made), and what the read
  // does in its midst, where a reader's progress sheet lets the window draw.
  bool m_bRealScene = false;
  std::function<void(const boost::shared_ptr<QvItem>&)> m_fnDuringRead;
  std::wstring m_wszTitle;
  std::vector<std::string> m_vwszWritten;
  std::function<bool(const boost::shared_ptr<QvProject>&)> m_fnIndex;
};

// A stand-in for the command manager over the library's own host: it records the commands and
// runs none.
class QvCommandRecorder : public QvLibraryItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vwszCommands.push_back(wszCommand + L":" + wszArgument);
    return 0;
  }
  // No slide template gives Drums: the test answers it for every template when asked to.
  qvInstrument Get_eSlideTemplate_To_eInstrument(int eTemplate) override {
    return m_bDrums ? QV_INSTRUMENT_DRUMS : QvLibraryItemHost::Get_eSlideTemplate_To_eInstrument(eTemplate);
  }
  std::vector<std::wstring> m_vwszCommands;
  bool m_bDrums = false;
};

class QvLibraryIOFactoryTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spFormats = boost::make_shared<QvFakeFormats>();
    m_scopedMediaFormats.emplace(m_spFormats);
    m_spCommands = boost::make_shared<QvCommandRecorder>();
    m_scopedItemHost.emplace(m_spCommands);
  }
  std::optional<QvScopedHost<QvMediaFormats>> m_scopedMediaFormats;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  // A project whose folder exists under the test folder.
  boost::shared_ptr<QvProject> AddFolderProject() {
    const boost::shared_ptr<QvProject> spProject = AddProject();
    m_fsProject = m_fsFolder / "Lesson.lesson";
    fs::create_directories(m_fsProject);
    spProject->m_wfsPath = QvBoostPath(m_fsProject);
    return spProject;
  }

  // A new lesson written as fsFolder by the program's own writer, then a new project open in its
  // place, as the program stands before the lesson is opened.
  void WriteNewLesson(const fs::path& fsFolder) {
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsFolder), QvLibrary::Get_spTargetProject(), false));
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
  }

  // A project folder with an index file, for opening.
  fs::path MakeProjectFolder(const char* szName) {
    const fs::path fsFolder = m_fsFolder / szName;
    fs::create_directories(fsFolder);
    std::ofstream(fsFolder / "index.xml") << "<project/>";
    return fsFolder;
  }

  boost::shared_ptr<QvFakeFormats> m_spFormats;
  boost::shared_ptr<QvCommandRecorder> m_spCommands;
  fs::path m_fsProject;
};

// ---- Load passes ----------------------------------------------------------------------------------

TEST_F(QvLibraryIOFactoryTest, PassesTakeSlidesOrEverythingElse) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spMissing = AddEntry(spProject, QV_MEDIA_IMAGE, L"Gone");
  spMissing->Set_wfsPath(QvBoostPath(m_fsFolder / "Gone.tif"));
  std::vector<boost::shared_ptr<QvMediaEntry>> vspTouched;
  QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_SLIDES, true, spProject, vspTouched);
  EXPECT_TRUE(vspTouched.empty());

  const boost::shared_ptr<QvMediaEntry> spSlide = AddSlideEntry(spProject, L"Song");
  QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_MEDIA, true, spProject, vspTouched);
  EXPECT_EQ(vspTouched, (std::vector<boost::shared_ptr<QvMediaEntry>>{spAudio, spMissing}));
  QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_SLIDES, true, spProject, vspTouched);
  EXPECT_EQ(vspTouched.back(), spSlide);
  QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_MEDIA, true, boost::shared_ptr<QvProject>(), vspTouched);
  EXPECT_EQ(vspTouched.size(), 3u);
}

TEST_F(QvLibraryIOFactoryTest, OpeningTargetsAudioAndTheSavedTargetsOnly) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  struct {
    qvMedia m_eMedia;
    bool m_bTargetForIO;
    bool m_bFromFile;
    bool m_bTarget;
  } const cases[] = {
      {QV_MEDIA_AUDIO, false, true, true},  {QV_MEDIA_IMAGE, true, true, true},
      {QV_MEDIA_IMAGE, false, true, false}, {QV_MEDIA_MIDI, false, true, false},
      {QV_MEDIA_IMAGE, false, false, true}, {QV_MEDIA_MIDI, false, false, true},
  };
  const qvItemType eTypes[QV_MEDIA_COUNT] = {QV_ITEMTYPE_SLIDE, QV_ITEMTYPE_AUDIO, QV_ITEMTYPE_MIDI, QV_ITEMTYPE_IMAGE,
                                             QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_MOVIE};
  for (const auto& c : cases) {
    spProject->m_vspMediaEntries.clear();
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, c.m_eMedia, L"Media");
    spEntry->m_spItem = boost::make_shared<QvDocTestItem>(eTypes[c.m_eMedia]);
    spEntry->m_spItem->Set_bTarget(!c.m_bTarget);
    spEntry->m_bTargetForIO = c.m_bTargetForIO;
    const QvId idEditable = QvItem::m_systemInfo.m_idTargets[15];
    std::vector<boost::shared_ptr<QvMediaEntry>> vspTouched;
    QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_MEDIA, c.m_bFromFile, spProject, vspTouched);
    EXPECT_EQ(spEntry->m_spItem->Get_bTarget(), c.m_bTarget) << c.m_eMedia << " " << c.m_bTargetForIO;
    EXPECT_TRUE(QvItem::m_systemInfo.m_idTargets[15] == idEditable);
  }
}

// A lesson of two slides whose scenes are read in the media pass, the second slide shown: the work
// view draws the item open for editing, and while either scene is read (made, read, filed) that
// is still the shown slide, not the scene being read; each scene still takes its kind's target as
// the lesson saved it.
TEST_F(QvLibraryIOFactoryTest, AScenesReadLeavesTheItemOpenForEditingToTheShownSlide) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  AddSlideEntry(spProject, L"Slide00");
  const boost::shared_ptr<QvSlide> spShown = AddSlideEntry(spProject, L"Slide01")->Get_spItem_SLIDE();
  spShown->Set_bTarget(true);
  const QvId idShown = spShown->m_id;
  ASSERT_TRUE(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] == idShown);
  std::vector<boost::shared_ptr<QvMediaEntry>> vspScenes;
  for (const char* szFile : {"Geometry/Instrument01.xob", "Geometry/Instrument02.xob"}) {
    vspScenes.push_back(AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Scene"));
    vspScenes.back()->Set_wfsPath(QvBoostPath(WriteFile(szFile)));
  }
  vspScenes[1]->m_bTargetForIO = true;
  m_spFormats->m_bRealScene = true;
  std::vector<std::string> vszSeen;
  m_spFormats->m_fnDuringRead = [&](const boost::shared_ptr<QvItem>& spRead) {
    const QvId& idEditable = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
    vszSeen.push_back(idEditable == idShown ? "slide" : (spRead && idEditable == spRead->m_id ? "read scene" : "other"));
  };
  std::vector<boost::shared_ptr<QvMediaEntry>> vspTouched;
  QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_MEDIA, true, spProject, vspTouched);
  EXPECT_EQ(vszSeen, (std::vector<std::string>{"slide", "slide"}));
  EXPECT_TRUE(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] == idShown);
  ASSERT_TRUE(vspScenes[0]->Get_spItem() && vspScenes[1]->Get_spItem());
  EXPECT_FALSE(vspScenes[0]->Get_spItem()->Get_bTarget());
  EXPECT_TRUE(vspScenes[1]->Get_spItem()->Get_bTarget());
}

TEST_F(QvLibraryIOFactoryTest, CleaningSkipsNullEntriesAndCleansTheRest) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Song");
  spEntry->Get_spItem()->Set_bModified(true);
  std::vector<boost::shared_ptr<QvMediaEntry>> vspTouched{boost::shared_ptr<QvMediaEntry>(), spEntry};
  QvLibrary::Set_vspMediaEntries_bModified_To_False(vspTouched);
  EXPECT_FALSE(spEntry->Get_bModified());
  EXPECT_FALSE(spEntry->Get_spItem()->Get_bModified());
}

TEST_F(QvLibraryIOFactoryTest, TheReferenceTracksFirstRegionIsSelected) {
  QvLibrary::SelectReferenceMediaTrack();
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  // The reference is a track that plays a movie, a sound or a MIDI file.
  spTrack->Set_spImageMediaEntry(AddEntry(spProject, QV_MEDIA_AUDIO, L"Take"), false);
  QvLibrary::SelectReferenceMediaTrack();
  EXPECT_EQ(spSlide->Get_spReferenceTrack(), spTrack);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  spTrack->Add_spRegion(spRegion);
  QvLibrary::SelectReferenceMediaTrack();
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spRegion);
}

// ---- New and opened projects ----------------------------------------------------------------------

TEST_F(QvLibraryIOFactoryTest, AnEmptyNameBuildsUntitledInMemory) {
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_8);
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spProject);
  EXPECT_EQ(spProject->Get_wszName(), L"Untitled");
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(0);
  ASSERT_TRUE(spEntry);
  EXPECT_EQ(spEntry->Get_eMedia(), QV_MEDIA_SLIDE);
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spEntry);
  EXPECT_FALSE(spProject->Get_bModified());
  EXPECT_FALSE(spEntry->Get_bModified());
  EXPECT_FALSE(QvSlide::m_bPreventOverwriteStyle);
  const std::vector<std::wstring>& vwszCommands = m_spCommands->m_vwszCommands;
  EXPECT_NE(std::find(vwszCommands.begin(), vwszCommands.end(), L"connectoredit_no_undo:progression,0"),
            vwszCommands.end());
  // The first slide's scene is made first (its entry shown, then the slide switched in again), then
  // the edit view comes on for the slide.
  const std::vector<std::wstring> vwszExpected{
      L"editview_no_undo:organize", L"editview_no_undo:edit", L"editview_no_undo:organize", L"editview_no_undo:edit",
      L"editview_no_undo:edit",     L"connectoredit_no_undo:progression,0", L"editview_no_undo:organize",
      L"editview_no_undo:edit"};
  EXPECT_EQ(vwszCommands, vwszExpected);

  // One slide of one section of the preferred size on a canvas, with a notation of default staves
  // in a Notation entry of its own that is the slide's notation.
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 1u);
  ASSERT_TRUE(spSlide->Get_spSection(0));
  EXPECT_EQ(spSlide->Get_spSection(0)->Get_nChanges(), 8u);
  EXPECT_TRUE(spSlide->Get_spSlideCanvas());
  ASSERT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  const boost::shared_ptr<QvMediaEntry> spNotation = spProject->Get_spMediaEntry(1);
  EXPECT_EQ(spNotation->Get_eMedia(), QV_MEDIA_NOTATION);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(3), spNotation);
  ASSERT_TRUE(spSlide->Get_spSlideMedia_NOTATION());
  EXPECT_TRUE(spSlide->Get_spSlideMedia_NOTATION()->Get_spStaff(0));
  EXPECT_FALSE(spNotation->Get_bModified());

  // The slide has its scene as a slide made by Create > Slide has: a guitar of its template, a
  // camera whose pose is recorded at time 0. It is the scene the view draws, and nothing is to save.
  const boost::shared_ptr<QvMediaEntry> spGeometryEntry = spProject->Get_spMediaEntry(2);
  EXPECT_EQ(spGeometryEntry->Get_eMedia(), QV_MEDIA_GEOMETRY);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(1), spGeometryEntry);
  const boost::shared_ptr<QvGeometry> spScene = spSlide->Get_spSlideMedia_GEOMETRY();
  ASSERT_TRUE(spScene);
  EXPECT_EQ(spScene->Get_eGeometry(), QV_GEOMETRY_TOP);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
  ASSERT_TRUE(spScene->Get_spChildInstrument());
  EXPECT_EQ(spScene->Get_spChildInstrument()->Get_eInstrument(), QV_INSTRUMENT_GUITAR);
  EXPECT_TRUE(spSlide->Get_spTrack_ByMediaEntry(spGeometryEntry));
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  EXPECT_TRUE(spScene->Get_spCamera()->GeoChannels_ItemStateMatch(0.0));
  EXPECT_FALSE(spGeometryEntry->Get_bModified());
  EXPECT_FALSE(spScene->Get_bModified());
  EXPECT_FALSE(QvLibrary::m_spSlideBeingCreated);
  // Asked again, the slide keeps its one scene.
  EXPECT_FALSE(QvLibrary::GenSlideScene_Memory(spSlide));
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  EXPECT_EQ(spSlide->Get_spSlideMedia_GEOMETRY(), spScene);
}

// A new project saved by the program's own writer and opened again by its reader keeps the first
// slide's scene, and the opened slide's scene is the one the view draws.
TEST_F(QvLibraryIOFactoryTest, TheFirstSlidesSceneIsSavedAndOpensAgain) {
  const QvScopedHost<QvMediaFormats> scopedOwnFormats{boost::shared_ptr<QvMediaFormats>()};
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvProject> spNew = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spNew);
  ASSERT_TRUE(QvLibrary::Get_spTargetSlide());
  const boost::shared_ptr<QvCamera> spNewCamera = QvLibrary::Get_spTargetSlide()->Get_spSlideMedia_GEOMETRY_CAMERA();
  ASSERT_TRUE(spNewCamera);
  const QvVector4f vPos = spNewCamera->Get_vPos();
  const fs::path fsFolder = m_fsFolder / "First.lesson";
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsFolder), spNew, false));

  ASSERT_TRUE(Library()->GenNewProject(fsFolder.wstring(), true));
  const boost::shared_ptr<QvProject> spOpened = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spOpened);
  ASSERT_NE(spOpened, spNew);
  // The three entries of the index; the guitar's wood, read from the program's resources as its
  // scene is built, joins as unlisted pictures held in memory, none of them written by the open.
  unsigned nListed = 0;
  for (unsigned zi = 0; zi < spOpened->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spOpened->Get_spMediaEntry(zi);
    ASSERT_TRUE(spEntry);
    if (spEntry->m_bShowInMediaBay) {
      ++nListed;
      continue;
    }
    EXPECT_EQ(spEntry->Get_eMedia(), QV_MEDIA_IMAGE) << QvStdPath(spEntry->Get_wfsPath());
    EXPECT_TRUE(spEntry->Get_spItem()) << QvStdPath(spEntry->Get_wfsPath());
    EXPECT_FALSE(fs::exists(QvStdPath(spEntry->Get_wfsPath()))) << "the open wrote " << QvStdPath(spEntry->Get_wfsPath());
  }
  ASSERT_EQ(nListed, 3u);
  const boost::shared_ptr<QvMediaEntry> spGeometryEntry = spOpened->Get_spMediaEntryByType(QV_MEDIA_GEOMETRY, 0, false, true);
  ASSERT_TRUE(spGeometryEntry);
  EXPECT_TRUE(fs::is_regular_file(QvStdPath(spGeometryEntry->Get_wfsPath()))) << QvStdPath(spGeometryEntry->Get_wfsPath());
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(1), spGeometryEntry);
  const boost::shared_ptr<QvGeometry> spScene = spSlide->Get_spSlideMedia_GEOMETRY();
  ASSERT_TRUE(spScene);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
  ASSERT_TRUE(spScene->Get_spChildInstrument());
  EXPECT_EQ(spScene->Get_spChildInstrument()->Get_eInstrument(), QV_INSTRUMENT_GUITAR);
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  const QvVector4f vOpened = spScene->Get_spCamera()->Get_vPos();
  EXPECT_NEAR(vOpened.m_fX, vPos.m_fX, 1e-4);
  EXPECT_NEAR(vOpened.m_fY, vPos.m_fY, 1e-4);
  EXPECT_NEAR(vOpened.m_fZ, vPos.m_fZ, 1e-4);
  // The pose recorded at time 0 came back with the scene.
  ASSERT_EQ(spScene->Get_spCamera()->Get_nGeoChannels(), 16u);
  double fX = 0.0;
  ASSERT_TRUE(spScene->Get_spCamera()->Get_fGeoPoleValue_By_eGeoChannel(QV_GEOCHANNEL_POS_X, 0, fX));
  EXPECT_NEAR(fX, vPos.m_fX, 1e-4);
}

// A lesson on a file system mounted read-only takes no lock file, and no save could write it: it
// opens read-only, said once with the reason, and File > Save is refused with that reason too. Before,
// it opened writable without a lock and with a log line only.
TEST_F(QvLibraryIOFactoryTest, ALessonOnAReadOnlyMountOpensReadOnlyAndSaysSoOnce) {
  const QvScopedHost<QvMediaFormats> scopedOwnFormats{boost::shared_ptr<QvMediaFormats>()};
  const fs::path fsFolder = m_fsFolder / "Mounted.lesson";
  ASSERT_NO_FATAL_FAILURE(WriteNewLesson(fsFolder));
  const QvBindMount bind(fsFolder, fsFolder);
  if (!bind.Get_bMounted()) GTEST_SKIP() << "no mount of the test's own: " << bind.Get_szWhy();
  ASSERT_EQ(mount(nullptr, fsFolder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  QvTestPanels::Clear();
  ASSERT_TRUE(Library()->GenNewProject(fsFolder.wstring(), true));
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"The lesson \"Mounted.lesson\" opens read-only, as the file system is read-only. "
                                      L"Nothing of it will be written; File > Save As saves it elsewhere."});
  EXPECT_TRUE(QvLessonLock::Get_bReadOnly(fsFolder));
  EXPECT_FALSE(fs::exists(fsFolder / QvLessonLock::kszFileName));
  QvTestPanels::Clear();
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0");
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0], L"The lesson \"Mounted\" is open read-only, as the file system is read-only: "
                                         L"it was not saved. File > Save As saves it under another name.");
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
}

// A writable lesson folder where the lock file cannot be made (its name taken by a folder): the
// lesson opens, writable, and the teacher is told once that another copy will not know of it.
TEST_F(QvLibraryIOFactoryTest, ALessonThatTakesNoLockFileInAWritableFolderOpensAndSaysAnotherCopyWillNotBeTold) {
  const QvScopedHost<QvMediaFormats> scopedOwnFormats{boost::shared_ptr<QvMediaFormats>()};
  const fs::path fsFolder = m_fsFolder / "Blocked.lesson";
  ASSERT_NO_FATAL_FAILURE(WriteNewLesson(fsFolder));
  fs::remove(fsFolder / QvLessonLock::kszFileName);
  fs::create_directory(fsFolder / QvLessonLock::kszFileName);
  QvTestPanels::Clear();
  ASSERT_TRUE(Library()->GenNewProject(fsFolder.wstring(), true));
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"The lesson \"Blocked.lesson\" opens, but its folder took no lock file: another copy "
                                      L"of the program that opens it will not be told that it is open here."});
  EXPECT_FALSE(QvLessonLock::Get_bReadOnly(fsFolder));
  EXPECT_TRUE(fs::is_directory(fsFolder / QvLessonLock::kszFileName));
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
}

TEST_F(QvLibraryIOFactoryTest, WithAProjectOpenAndNoClearOnlyTheReadListEmpties) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  QvUIFileIO::Get_spUIFileIO()->m_vspItemsRead.push_back(boost::make_shared<QvSlide>());
  m_spCommands->m_vwszCommands.clear();
  EXPECT_TRUE(Library()->GenNewProject(L"", false));
  EXPECT_TRUE(QvUIFileIO::Get_spUIFileIO()->m_vspItemsRead.empty());
  EXPECT_EQ(Library()->Get_spItem(QV_LIBROOT_PROJECT, 0), spProject);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
  EXPECT_TRUE(m_spCommands->m_vwszCommands.empty());
}

TEST_F(QvLibraryIOFactoryTest, AFolderThatCannotBeOpenedLeavesTheLibraryAsItWas) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvProject> spOpen = QvLibrary::Get_spTargetProject();
  fs::create_directories(m_fsFolder / "NoIndex.lesson");
  fs::create_directories(m_fsFolder / "WrongExtension");
  std::ofstream(m_fsFolder / "WrongExtension" / "index.xml") << "<project/>";
  std::ofstream(m_fsFolder / "File.lesson") << "not a folder";
  fs::create_directories(m_fsFolder / "IndexIsFolder.lesson" / "index.xml");
  const fs::path fsUnreadable = MakeProjectFolder("Unreadable.lesson");
  m_spFormats->m_fnIndex = nullptr;

  const std::vector<fs::path> vfsHostile = {m_fsFolder / "Missing.lesson",
                                            m_fsFolder / "NoIndex.lesson",
                                            m_fsFolder / "WrongExtension",
                                            m_fsFolder / "File.lesson",
                                            m_fsFolder / "IndexIsFolder.lesson",
                                            fsUnreadable,
                                            fs::path("/dev/null"),
                                            fs::path("")};
  for (const fs::path& fsFolder : vfsHostile) {
    if (fsFolder.empty()) continue;
    QvTestPanels::Clear();
    EXPECT_FALSE(Library()->GenNewProject(fsFolder.wstring(), true)) << fsFolder;
    // A folder that is not there, or no folder, is no one's to lock: its read alone speaks of it.
    for (const std::wstring& wszMessage : QvTestPanels::Messages())
      EXPECT_EQ(wszMessage.find(L"lock file"), std::wstring::npos) << fsFolder << ": " << QvUtf8::Encode(wszMessage);
    EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
    EXPECT_EQ(Library()->Get_spItem(QV_LIBROOT_PROJECT, 0), spOpen);
  }
}

// A kept instrument scene is the open lesson's: its materials are filed in that lesson's scene and
// wear its image entries. A lesson opened or made after it does not get it back (it stood in for
// the read guitar, dressed in the closed lesson's textures); a refused open keeps it, the lesson
// staying open.
TEST_F(QvLibraryIOFactoryTest, TheKeptInstrumentScenesGoWithTheLessonClosed) {
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const qvGeoInstrument eModel = static_cast<qvGeoInstrument>(3);
  const fs::path fsGood = MakeProjectFolder("Good.lesson");
  const fs::path fsMissing = m_fsFolder / "Missing.lesson";
  struct Case {
    const char* szWhat;
    fs::path fsOpened;  // empty: a new lesson
    bool bOpens;
  };
  for (const Case& c : {Case{"a refused open", fsMissing, false}, Case{"an open", fsGood, true},
                        Case{"a new lesson", fs::path(), true}}) {
    ASSERT_TRUE(Library()->GenNewProject(L"", true)) << c.szWhat;
    const boost::shared_ptr<QvGeometry> spKept =
        boost::make_shared<QvGeometry>(L"Kept", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 1);
    spModeler->Set_spGeometry_eGeoInstrument(eModel, spKept);
    m_spFormats->m_fnIndex = [](const boost::shared_ptr<QvProject>&) { return true; };
    EXPECT_EQ(Library()->GenNewProject(c.fsOpened.wstring(), true), c.bOpens) << c.szWhat;
    EXPECT_EQ(spModeler->Get_spGeometry_eGeoInstrument(eModel) == spKept, !c.bOpens) << c.szWhat;
  }
  spModeler->Set_spGeometry_eGeoInstrument(eModel, nullptr);
}

// The memory running out as a lesson opens: in its index's read the lesson open stays, in its
// media's read (after the open one was closed) a new lesson takes its place. Either way what the
// read made (the project, the item being read) is let go, and its memory given back, before a new
// lesson is made or the one alert names the lesson: a new lesson made with the half-read one still
// held ran out of memory in its turn, and no alert was shown.
TEST_F(QvLibraryIOFactoryTest, AnOpenThatRunsOutOfMemoryLetsItsReadGoBeforeItSaysSoOnce) {
  const fs::path fsLesson = MakeProjectFolder("Big.lesson");
  const fs::path fsTake = fsLesson / "Audio" / "Take.wav";
  fs::create_directories(fsTake.parent_path());
  std::ofstream(fsTake) << "take";
  const std::wstring wszAlert =
      L"The lesson \"" + fsLesson.wstring() + L"\" was not opened: there was not enough memory to read it.";
  for (const bool bInMedia : {false, true}) {
    SCOPED_TRACE(bInMedia ? "in the media's read" : "in the index's read");
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    const boost::shared_ptr<QvProject> spOpen = QvLibrary::Get_spTargetProject();
    boost::weak_ptr<QvProject> wpRead;
    m_spFormats->m_fnIndex = [&](const boost::shared_ptr<QvProject>& spProject) {
      wpRead = spProject;
      if (!bInMedia) throw std::bad_alloc();
      AddEntry(spProject, QV_MEDIA_AUDIO, L"Take")->Set_wfsPath(QvBoostPath(fsTake));
      return true;
    };
    m_spFormats->m_bReadRunsOut = bInMedia;
    bool bLetGoFirst = false;
    const auto spMemory = boost::make_shared<QvMemoryPlatformStandIn>();
    spMemory->m_fnOnGiveBack = [&] {
      bLetGoFirst = wpRead.expired() && m_spFormats->m_wpLastRead.expired() && QvTestPanels::Messages().empty() &&
                    Library()->Get_nItems(QV_LIBROOT_PROJECT) <= 1;
    };
    const QvScopedHost<QvMemoryPlatform> scopedMemory(spMemory);
    QvTestPanels::Clear();
    EXPECT_FALSE(Library()->GenNewProject(fsLesson.wstring(), true));
    m_spFormats->m_bReadRunsOut = false;
    EXPECT_GE(spMemory->m_nGiveBacks, 1u);
    EXPECT_TRUE(bLetGoFirst) << "what the read made was still held when its memory was given back";
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{wszAlert});
    ASSERT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
    const boost::shared_ptr<QvProject> spAfter = QvLibrary::Get_spTargetProject();
    ASSERT_TRUE(spAfter);
    EXPECT_EQ(spAfter == spOpen, !bInMedia) << "the lesson open before stays only when the index did not read";
    EXPECT_NE(QvStdPath(spAfter->Get_wfsPath()), fsLesson);
    EXPECT_FALSE(QvScopeMemoryGuard::Get_bGuarded());
  }
}

// Only a folder that opens joins the recent documents and brings its project into the library; a
// refused folder with no project open leaves a new untitled project to work on.
TEST_F(QvLibraryIOFactoryTest, OnlyAFolderThatOpensIsARecentDocument) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  spOS->OSApp_ClearRecentPathNames();
  const fs::path fsGood = MakeProjectFolder("Good.lesson");
  m_spFormats->m_fnIndex = [](const boost::shared_ptr<QvProject>&) { return true; };
  fs::create_directories(m_fsFolder / "NoIndex.lesson");

  EXPECT_FALSE(QvProject::GenProject_File(QvBoostPath(m_fsFolder / "NoIndex.lesson")));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 0u);
  EXPECT_FALSE(Library()->GenNewProject((m_fsFolder / "Missing.lesson").wstring(), true));
  ASSERT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
  EXPECT_EQ(QvLibrary::Get_spTargetProject()->Get_wszName(), L"Untitled");
  EXPECT_TRUE(QvProject::GenProject_File(QvBoostPath(fsGood)));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 2u);
  EXPECT_EQ(spOS->OSApp_Get_vwszRecentPathNames(), (std::vector<std::wstring>{fsGood.wstring()}));
  spOS->OSApp_ClearRecentPathNames();
}

TEST_F(QvLibraryIOFactoryTest, AnOpenedProjectLoadsBindsAndComesOutClean) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const fs::path fsFolder = MakeProjectFolder("Scales.lesson");
  std::wstring wszAudioUuid;
  m_spFormats->m_fnIndex = [&](const boost::shared_ptr<QvProject>& spProject) {
    // The reader makes entries; the library files their items when they load.
    const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddEntry(spProject, QV_MEDIA_SLIDE, L"Song");
    spSlideEntry->Set_spItem(boost::make_shared<QvSlide>());
    const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
    spAudio->m_spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO);
    wszAudioUuid = spAudio->Get_wszUuid();
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    spSlideEntry->Get_spItem_SLIDE()->Add_spTrack(spTrack);
    spTrack->m_wszMediaEntryRef = wszAudioUuid;
    spTrack->Add_spRegion(boost::make_shared<QvRegion>());
    const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Cover");
    spImage->m_spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE);
    spSlideEntry->Get_spItem_SLIDE()->Set_spSlideMediaEntry(4, spImage);
    spProject->m_wszTempTargetMediaEntry = spSlideEntry->Get_wszUuid();
    return true;
  };
  ASSERT_TRUE(Library()->GenNewProject(fsFolder.wstring(), true));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spProject);
  EXPECT_EQ(spProject->Get_wszName(), L"Scales");
  const boost::shared_ptr<QvSlide> spSlide = spProject->Get_spSlide(0);
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(0);
  ASSERT_TRUE(spTrack->Get_spImageMediaEntry());
  EXPECT_EQ(spTrack->Get_spImageMediaEntry()->Get_wszUuid(), wszAudioUuid);
  EXPECT_EQ(spSlide->Get_spReferenceTrack(), spTrack);
  EXPECT_TRUE(spProject->m_wszTempTargetMediaEntry.empty());
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  EXPECT_TRUE(spProject->Get_spMediaEntry(1)->m_spItem->Get_bTarget());
  // The image was not the target when saved, but the slide shows it.
  EXPECT_TRUE(spProject->Get_spMediaEntry(2)->m_spItem->Get_bTarget());
  EXPECT_FALSE(spProject->Get_bModified());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(spProject->Get_spMediaEntry(i)->Get_bModified());
}

// ---- New media --------------------------------------------------------------------------------------

TEST_F(QvLibraryIOFactoryTest, ForeignFormatsAreWrittenNativeInTheProjectFolder) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  struct {
    qvMedia m_eMedia;
    const char* m_szSource;
    const char* m_szStored;
    bool m_bConverted;
  } const cases[] = {
      {QV_MEDIA_SLIDE, "Notes.TXT", "Notes.xli", true},     {QV_MEDIA_AUDIO, "Song.m4a", "Song.wav", true},
      {QV_MEDIA_AUDIO, "Plain.wav", "Plain.wav", false},    {QV_MEDIA_NOTATION, "Tune.xml", "Tune.xno", true},
      {QV_MEDIA_GEOMETRY, "Stage.obj", "Stage.xob", true},   {QV_MEDIA_MIDI, "Groove.mid", "Groove.mid", false},
      {QV_MEDIA_MOVIE, "Clip.mp4", "Clip.mp4", false},
  };
  for (const auto& c : cases) {
    const fs::path fsSource = WriteFile(fs::path("outside") / c.m_szSource, "source bytes");
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewMedia(spProject, fsSource.stem().wstring(), c.m_eMedia, QV_IMAGE_BITMAP,
                                       QvBoostPath(fsSource), spEntry))
        << c.m_szSource;
    // Each kind lives in its own folder of the project.
    const fs::path fsKind = m_fsProject / QvGenericUtils::Get_wszMedia(c.m_eMedia);
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsKind / c.m_szStored);
    EXPECT_EQ(ReadBytes(fsKind / c.m_szStored), c.m_bConverted ? "native" : "source bytes");
    EXPECT_FALSE(fs::exists(fsKind / c.m_szSource) && c.m_bConverted);
    EXPECT_EQ(ReadBytes(fsSource), "source bytes");
    EXPECT_EQ(spEntry->Get_spParentProject(), spProject);
  }
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 7u);
  EXPECT_TRUE(spProject->Get_bModified());
}

// A model read whole whose scene then runs the program out of memory (as its native file is made)
// is refused through the import's one alert naming the file as too big, and the lesson is as it
// was: no entry, no item filed, no file left in the project folder; the next import reads.
TEST_F(QvLibraryIOFactoryTest, AnImportThatRunsOutOfMemoryAfterItsReadIsRefusedOnceAndChangesNothing) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  spProject->Set_bModified(false);
  const fs::path fsSource = WriteFile("outside/Stage.obj", "v 0 0 0");
  const unsigned nScenes = Library()->Get_nItems(QV_LIBROOT_GEOMETRY);
  const auto filesIn = [](const fs::path& fsFolder) {
    std::vector<fs::path> v;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fsFolder))
      if (!e.is_directory()) v.push_back(e.path());
    return v;
  };
  for (bool* pbRunsOut : {&m_spFormats->m_bWriteRunsOut, &m_spFormats->m_bReadRunsOut}) {
    QvTestPanels::Clear();
    *pbRunsOut = true;
    boost::shared_ptr<QvMediaEntry> spEntry;
    EXPECT_FALSE(Library()->GenNewMedia(spProject, L"Stage", QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spEntry));
    *pbRunsOut = false;
    EXPECT_FALSE(spEntry);
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{QvImportBudget::Get_wszTooBig(QvWidePath(fsSource))});
    EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 0u);
    EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_GEOMETRY), nScenes);
    EXPECT_FALSE(spProject->Get_bModified());
    EXPECT_EQ(filesIn(m_fsProject), std::vector<fs::path>{});
  }
  EXPECT_EQ(m_spFormats->m_vwszWritten.size(), 1u);
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Stage", QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spEntry));
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / QvGenericUtils::Get_wszMedia(QV_MEDIA_GEOMETRY) / "Stage.xob");
}

// Whatever the locale, a file name outside ASCII is taken in and numbered byte for byte.
TEST_F(QvLibraryIOFactoryTest, FileNamesOutsideAsciiAreTakenIn) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  const fs::path fsSource = WriteFile("outside/Caf\xC3\xA9.wav", "take");
  for (const char* szExpected : {"Audio/Caf\xC3\xA9.wav", "Audio/Caf\xC3\xA9" "1.wav"}) {
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Caf\u00e9", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spEntry));
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / szExpected);
    EXPECT_EQ(ReadBytes(m_fsProject / szExpected), "take");
  }
}

TEST_F(QvLibraryIOFactoryTest, NoFileInTheProjectFolderIsEverWrittenOver) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  const fs::path fsSource = WriteFile("outside/Take.wav", "new take");
  boost::shared_ptr<QvMediaEntry> spFirst;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Take", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spFirst));
  EXPECT_EQ(QvStdPath(spFirst->Get_wfsPath()), m_fsProject / "Audio" / "Take.wav");

  // Another entry uses the name: a numbered name, the other file untouched.
  std::ofstream(fsSource, std::ios::binary) << "second take";
  boost::shared_ptr<QvMediaEntry> spSecond;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Take", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spSecond));
  EXPECT_EQ(QvStdPath(spSecond->Get_wfsPath()), m_fsProject / "Audio" / "Take1.wav");
  EXPECT_EQ(ReadBytes(m_fsProject / "Audio" / "Take.wav"), "new take");

  // A file of the user's that no entry uses stays as it is.
  std::ofstream(m_fsProject / "Audio" / "Mine.wav", std::ios::binary) << "the user's file";
  const fs::path fsMine = WriteFile("outside/Mine.wav", "imported");
  boost::shared_ptr<QvMediaEntry> spThird;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Mine", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsMine), spThird));
  EXPECT_EQ(ReadBytes(m_fsProject / "Audio" / "Mine.wav"), "the user's file");
  EXPECT_EQ(ReadBytes(QvStdPath(spThird->Get_wfsPath())), "imported");

  // A file already inside the folder added again gets a copy of its own.
  boost::shared_ptr<QvMediaEntry> spSame;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Mine", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP,
                                     QvBoostPath(m_fsProject / "Audio" / "Mine.wav"), spSame));
  EXPECT_NE(QvStdPath(spSame->Get_wfsPath()), m_fsProject / "Audio" / "Mine.wav");
  EXPECT_EQ(ReadBytes(m_fsProject / "Audio" / "Mine.wav"), "the user's file");

  // A link placed at the target name is not followed.
  const fs::path fsOutside = WriteFile("elsewhere/Victim.wav", "keep me");
  fs::create_directories(m_fsProject / "Audio");
  fs::create_symlink(fsOutside, m_fsProject / "Audio" / "Link.wav");
  const fs::path fsLinkSource = WriteFile("outside/Link.wav", "payload");
  boost::shared_ptr<QvMediaEntry> spLinked;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Link", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsLinkSource), spLinked));
  EXPECT_EQ(ReadBytes(fsOutside), "keep me");
  EXPECT_EQ(QvStdPath(spLinked->Get_wfsPath()), m_fsProject / "Audio" / "Link1.wav");
}

TEST_F(QvLibraryIOFactoryTest, RefusedMediaChangeNothing) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  const fs::path fsSource = WriteFile("outside/Take.wav");
  boost::shared_ptr<QvMediaEntry> spEntry;
  EXPECT_FALSE(Library()->GenNewMedia(spProject, L"Odd", QV_MEDIA_COUNT, QV_IMAGE_BITMAP,
                                      QvBoostPath(fsSource), spEntry));
  EXPECT_FALSE(Library()->GenNewMedia(spProject, L"Odd", static_cast<qvMedia>(-1), QV_IMAGE_BITMAP,
                                      QvBoostPath(fsSource), spEntry));
  m_spFormats->m_bReadOk = false;
  EXPECT_FALSE(Library()->GenNewMedia(spProject, L"Take", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spEntry));
  m_spFormats->m_bReadOk = true;
  fs::create_directories(m_fsFolder / "outside" / "Folder.wav");
  EXPECT_FALSE(Library()->GenNewMedia(spProject, L"Folder", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP,
                                      QvBoostPath(m_fsFolder / "outside" / "Folder.wav"), spEntry));
  EXPECT_FALSE(Library()->GenNewMedia(boost::shared_ptr<QvProject>(), L"Take", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP,
                                      QvBoostPath(fsSource), spEntry));
  // A project whose folder is not there takes no file in.
  const boost::shared_ptr<QvProject> spNoFolder = AddProject(L"Nowhere");
  spNoFolder->m_wfsPath = QvBoostPath(m_fsFolder / "Nowhere.lesson");
  EXPECT_FALSE(Library()->GenNewMedia(spNoFolder, L"Take", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spEntry));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Nowhere.lesson"));
  EXPECT_FALSE(spEntry);
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_fsProject), fs::directory_iterator()), 0);
}

TEST_F(QvLibraryIOFactoryTest, ANewNotationBecomesTheTargetAndTheSlidesNotation) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  const fs::path fsSource = WriteFile("outside/Tune.xml");
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Tune", QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, QvBoostPath(fsSource), spEntry));
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(3), spEntry);
  EXPECT_TRUE(spEntry->Get_spItem()->Get_bTarget());
  EXPECT_EQ(spEntry->Get_spItem()->Get_spAssociatedMediaEntry(), spEntry);

  boost::shared_ptr<QvMediaEntry> spStage;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Stage", QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP,
                                     QvBoostPath(WriteFile("outside/Stage.xob")), spStage));
  EXPECT_EQ(spSlide->Get_spSlideMediaEntry(1), spStage);
}

// A score read onto a slide shows its title in the slide's title cell while that cell holds the
// template's text; a title the teacher typed stays, and a score without a title changes nothing.
TEST_F(QvLibraryIOFactoryTest, AReadScoresTitleFillsTheSlidesUntypedTitleCell) {
  m_spFormats->m_bRealNotation = true;
  const struct {
    qvSlideTemplate eTemplate;
    const wchar_t* wszTyped;  // nullptr: the template's own text stays
    const wchar_t* wszTitle;
    const wchar_t* wszShown;
  } aRows[] = {{static_cast<qvSlideTemplate>(6), nullptr, L"Minuet in G", L"Minuet in G"},
               {static_cast<qvSlideTemplate>(3), nullptr, L"Minuet in G", L"Minuet in G"},
               {static_cast<qvSlideTemplate>(0), nullptr, L"Minuet in G", L"Minuet in G"},
               {static_cast<qvSlideTemplate>(6), L"Lesson 3", L"Minuet in G", L"Lesson 3"},
               {static_cast<qvSlideTemplate>(6), nullptr, L"", L"Untitled"}};
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  int n = 0;
  for (const auto& row : aRows) {
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    spSlide->Get_spSlideCanvas();
    spSlide->Set_eSlideTemplate(row.eTemplate);
    const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->ApplySlideTemplate(false);
    ASSERT_TRUE(spCanvas);
    const boost::shared_ptr<QvSlideCell> spTitle = spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0);
    ASSERT_TRUE(spTitle);
    if (row.wszTyped) spTitle->Set_wszText(row.wszTyped);
    m_spFormats->m_wszTitle = row.wszTitle;
    const std::wstring wszName = L"Tune" + std::to_wstring(++n);
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewMedia(spProject, wszName, QV_MEDIA_NOTATION, QV_IMAGE_BITMAP,
                                       QvBoostPath(WriteFile("outside/" + std::string(wszName.begin(), wszName.end()) + ".xml")),
                                       spEntry));
    EXPECT_EQ(spTitle->Get_wszText(), row.wszShown) << row.eTemplate;
  }
}

TEST_F(QvLibraryIOFactoryTest, ANewSlideFromNoFileWritesNothing) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Set_iParameter(L"Advanced.SongStructure", QV_SONGSTRUCTURE_V_C_V_C_B_C);
  spPreferences->Set_iParameter(L"Advanced.Key", 3);
  spPreferences->Set_iParameter(L"Advanced.Bpm", 90);
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Fresh", QV_MEDIA_SLIDE, QV_IMAGE_BITMAP,
                                     QvBoostPath(m_fsProject / "Fresh.xli"), spEntry));
  EXPECT_EQ(spEntry->Get_wszName(), L"Fresh.xli");
  EXPECT_TRUE(spEntry->Get_spItem_SLIDE());
  EXPECT_TRUE(m_spFormats->m_vwszRead.empty());
  EXPECT_TRUE(m_spFormats->m_vwszWritten.empty());
  EXPECT_FALSE(fs::exists(m_fsProject / "Fresh.xli"));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), 1u);

  // The preferred song: verse, chorus, verse, chorus, bridge, chorus, in its key and tempo.
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  const qvSection aeExpected[] = {QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_VERSE,
                                  QV_SECTION_CHORUS, QV_SECTION_BRIDGE, QV_SECTION_CHORUS};
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 6u);
  for (unsigned zi = 0; zi < 6; ++zi) EXPECT_EQ(spSlide->Get_spSection(zi)->Get_eSection(), aeExpected[zi]) << zi;
  EXPECT_EQ(spSlide->Get_eKey(), QV_TONIC_D_SHARP);
  EXPECT_EQ(spSlide->Get_nBpm(), 90u);
}

TEST_F(QvLibraryIOFactoryTest, PreferencesOutsideTheirRangeGiveANewSlideTheDesignedSong) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  struct Case {
    int eStructure, eKey, nBpm;
    unsigned nSections;
    qvTonic eKeyExpected;
    unsigned nBpmExpected;
  };
  // The first song structure has four sections; a stored tempo of 0 would reach the MIDI file.
  const Case aCases[] = {{42, 99, 0, 4u, QV_TONIC_C, 40u},
                         {-1, -1, 1000, 4u, QV_TONIC_C, 280u},
                         {QV_SONGSTRUCTURE_V_C_V_C_B_C, QV_TONIC_F_FLAT, 280, 6u, QV_TONIC_F_FLAT, 280u}};
  const boost::shared_ptr<QvProject> spProject = AddFolderProject();
  int iName = 0;
  for (const Case& c : aCases) {
    spPreferences->Set_iParameter(L"Advanced.SongStructure", c.eStructure);
    spPreferences->Set_iParameter(L"Advanced.Key", c.eKey);
    spPreferences->Set_iParameter(L"Advanced.Bpm", c.nBpm);
    const std::wstring wszName = L"Fresh" + std::to_wstring(++iName) + L".xli";
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewMedia(spProject, wszName.c_str(), QV_MEDIA_SLIDE, QV_IMAGE_BITMAP,
                                       QvBoostPath(m_fsProject / wszName), spEntry));
    const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
    ASSERT_TRUE(spSlide);
    EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), c.nSections) << c.eStructure;
    EXPECT_EQ(spSlide->Get_eKey(), c.eKeyExpected) << c.eKey;
    EXPECT_EQ(spSlide->Get_nBpm(), c.nBpmExpected) << c.nBpm;
  }
}

// ---- New media in memory ------------------------------------------------------------------------------

TEST_F(QvLibraryIOFactoryTest, MemoryMediaNeedATargetProject) {
  boost::shared_ptr<QvMediaEntry> spEntry;
  EXPECT_FALSE(Library()->GenNewNotation_Memory(spEntry));
  EXPECT_FALSE(Library()->GenNewGeometry_Memory(false, spEntry));
  EXPECT_FALSE(Library()->GenNewImage_Memory(spEntry));
  EXPECT_FALSE(spEntry);
  EXPECT_TRUE(m_spCommands->m_vwszCommands.empty());
}

TEST_F(QvLibraryIOFactoryTest, ANewNotationOrGeometryInMemoryGetsATrackOnTheSlide) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);

  boost::shared_ptr<QvMediaEntry> spNotation;
  ASSERT_TRUE(Library()->GenNewNotation_Memory(spNotation));
  ASSERT_TRUE(spNotation);
  EXPECT_EQ(spNotation->Get_eMedia(), QV_MEDIA_NOTATION);
  const boost::shared_ptr<QvNotation> spScore = boost::dynamic_pointer_cast<QvNotation>(spNotation->Get_spItem());
  ASSERT_TRUE(spScore);
  EXPECT_TRUE(spScore->Get_spStaff(0));
  EXPECT_EQ(spProject->Get_spMediaEntry(1), spNotation);
  EXPECT_TRUE(spSlide->Get_spTrack_ByMediaEntry(spNotation));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_NOTATION), 1u);
  const std::vector<std::wstring> vwszExpected{L"editview_no_undo:organize", L"editview_no_undo:edit",
                                               L"editview_no_undo:organize", L"editview_no_undo:edit"};
  EXPECT_EQ(m_spCommands->m_vwszCommands, vwszExpected);

  // A copy of the current instrument when there is one, else a new one.
  boost::shared_ptr<QvMediaEntry> spFirst;
  ASSERT_TRUE(Library()->GenNewGeometry_Memory(false, spFirst));
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spFirst->Get_spItem());
  ASSERT_TRUE(spScene);
  ASSERT_TRUE(spScene->Get_spChildInstrument());
  EXPECT_TRUE(spSlide->Get_spTrack_ByMediaEntry(spFirst));
  spScene->Get_spChildInstrument()->Set_eInstrument(QV_INSTRUMENT_BASS);
  spScene->Set_bTarget(true);
  boost::shared_ptr<QvMediaEntry> spCopy;
  ASSERT_TRUE(Library()->GenNewGeometry_Memory(true, spCopy));
  const boost::shared_ptr<QvGeometry> spCopyScene = boost::dynamic_pointer_cast<QvGeometry>(spCopy->Get_spItem());
  ASSERT_TRUE(spCopyScene);
  ASSERT_TRUE(spCopyScene->Get_spChildInstrument());
  EXPECT_NE(spCopyScene->Get_spChildInstrument(), spScene->Get_spChildInstrument());
  EXPECT_EQ(spCopyScene->Get_spChildInstrument()->Get_eInstrument(), QV_INSTRUMENT_BASS);
}

// A new slide's scene holds the model its slide before shows when that is the model kept for every
// slide, or an empty node standing for it, the kept model itself: a copy was a second instrument,
// its hidden dot notes shown at every fret, that the on-screen instrument never lit. The new scene
// records its pose on no shared model (each slide showing it would move with this slide's keys).
// Another instrument (a node read with parts of its own, another model) is copied, its hidden parts
// hidden still, and takes the pose key.
TEST_F(QvLibraryIOFactoryTest, ANewSlidesSceneSharesTheKeptModelItsSlideBeforeShows) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE()->Set_bTarget(true);
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, 1);
  // An instrument holding a part and a dot note hidden until lit.
  const auto Instrument = [](const wchar_t* wszName, qvInstrument eInstrument, bool bParts) {
    const boost::shared_ptr<QvGeometry> sp = boost::make_shared<QvGeometry>(wszName, QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, 1);
    if (bParts) {
      sp->Add(boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_GENERIC, eInstrument, 1));
      const boost::shared_ptr<QvGeometry> spDot = boost::make_shared<QvGeometry>(L"DotNote", QV_GEOMETRY_CHILD_GENERIC, eInstrument, 1);
      spDot->m_bVisible = false;
      sp->Add(spDot);
    }
    return sp;
  };
  const boost::shared_ptr<QvGeometry> spKept = Instrument(L"Kept", QV_INSTRUMENT_GUITAR, true);
  spModeler->Set_spGeometry_eGeoInstrument(eModel, spKept);
  struct Case {
    const char* szWhat;
    boost::shared_ptr<QvGeometry> spShown;
    bool bKept;  // the new scene holds the kept model, else a copy of the one shown
  };
  for (const Case& c : {Case{"the kept model", spKept, true},
                        Case{"an empty node of the kept model", Instrument(L"Node", QV_INSTRUMENT_GUITAR, false), true},
                        Case{"a node read with its parts", Instrument(L"Read", QV_INSTRUMENT_GUITAR, true), false},
                        Case{"another model", Instrument(L"Bass", QV_INSTRUMENT_BASS, true), false}}) {
    // The slide before: a scene of its own showing the instrument.
    boost::shared_ptr<QvMediaEntry> spBeforeEntry;
    ASSERT_TRUE(Library()->GenNewGeometry_Memory(false, spBeforeEntry)) << c.szWhat;
    const boost::shared_ptr<QvGeometry> spBefore = boost::dynamic_pointer_cast<QvGeometry>(spBeforeEntry->Get_spItem());
    ASSERT_TRUE(spBefore && spBefore->Get_spChildInstrument()) << c.szWhat;
    QvItem::ReplaceItem(spBefore->Get_pvspItems(QV_GEOROOT_GEOMETRY), spBefore->Get_spChildInstrument(), c.spShown);
    spBefore->Set_spChildInstrument(c.spShown);
    spBefore->Set_bTarget(true);
    const unsigned nChannelsBefore = c.spShown->Get_nGeoChannels();
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewGeometry_Memory(true, spEntry)) << c.szWhat;
    const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem());
    ASSERT_TRUE(spScene) << c.szWhat;
    const boost::shared_ptr<QvGeometry> spInstrument = spScene->Get_spChildInstrument();
    ASSERT_TRUE(spInstrument) << c.szWhat;
    EXPECT_EQ(spInstrument == spKept, c.bKept) << c.szWhat;
    EXPECT_EQ(spInstrument == c.spShown, c.bKept && c.spShown == spKept) << c.szWhat;
    EXPECT_EQ(spInstrument->Get_eInstrument(), c.spShown->Get_eInstrument()) << c.szWhat;
    EXPECT_EQ(spInstrument->Get_ziInstrModel(), c.spShown->Get_ziInstrModel()) << c.szWhat;
    // Its parts as the instrument shows them: the neck shown, the dot note hidden.
    ASSERT_EQ(spInstrument->Get_nItems(QV_GEOROOT_GEOMETRY), 2u) << c.szWhat;
    EXPECT_TRUE(spInstrument->Get_spGeometry(0)->m_bVisible) << c.szWhat;
    EXPECT_FALSE(spInstrument->Get_spGeometry(1)->m_bVisible) << c.szWhat;
    // The pose key: on the scene's own instrument only; the kept model takes no channels.
    EXPECT_EQ(static_cast<bool>(spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_TRANSFORM, 0)), !c.bKept) << c.szWhat;
    if (c.bKept) EXPECT_EQ(spKept->Get_nGeoChannels(), nChannelsBefore) << c.szWhat;
    else EXPECT_GT(spInstrument->Get_nGeoChannels(), 0u) << c.szWhat;
  }
  spModeler->Set_spGeometry_eGeoInstrument(eModel, nullptr);
}

TEST_F(QvLibraryIOFactoryTest, ANewGeometryStartsWithCameraTransformAndCellKeyframesAtTimeZero) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  ASSERT_TRUE(spCell);

  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewGeometry_Memory(false, spEntry));
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem());
  ASSERT_TRUE(spScene);
  // The camera's focus comes with the scene's default content; the document root adds the rest.
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_KEYFRAME), 3u);
  std::vector<qvKeyframe> veKinds;
  EXPECT_EQ(spScene->Get_nNonEmpty_Keyframe_Types(&veKinds), 3u);
  EXPECT_EQ(veKinds, (std::vector<qvKeyframe>{QV_KEYFRAME_CAMERA, QV_KEYFRAME_TRANSFORM, QV_KEYFRAME_CELL}));
  const boost::shared_ptr<QvGeoKeyframe> spCameraKey = spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 0);
  const boost::shared_ptr<QvGeoKeyframe> spTransform = spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_TRANSFORM, 0);
  const boost::shared_ptr<QvGeoKeyframe> spCellKey = spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CELL, 0);
  ASSERT_TRUE(spCameraKey);
  ASSERT_TRUE(spTransform);
  ASSERT_TRUE(spCellKey);
  for (const auto& spKey : {spCameraKey, spTransform, spCellKey}) EXPECT_EQ(spKey->Get_fTime(), 0.0);
  EXPECT_EQ(spCameraKey->Get_spItemToDrive(), spScene->Get_spCamera());
  EXPECT_EQ(spTransform->Get_spItemToDrive(), spScene->Get_spChildInstrument());
  EXPECT_EQ(spCellKey->Get_spItemToDrive(), spCell);
  EXPECT_TRUE(spEntry->Get_bModified());
}

TEST_F(QvLibraryIOFactoryTest, ADrumsSlidesNewGeometryIsTheGenericSceneWithoutAnInstrument) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  m_spCommands->m_bDrums = true;
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewGeometry_Memory(false, spEntry));
  ASSERT_TRUE(spEntry);
  EXPECT_EQ(spEntry->Get_eMedia(), QV_MEDIA_GEOMETRY);
  EXPECT_EQ(spEntry->Get_wszName().rfind(L"Geometry", 0), 0u) << spEntry->Get_wszName();
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem());
  ASSERT_TRUE(spScene);
  // The entry names its scene; the generic scene's camera looks at its height.
  ASSERT_TRUE(spScene->Get_spCamera());
  EXPECT_EQ(spScene->Get_spCamera()->Get_vTarget().m_fY, 30.000001907348633);
  EXPECT_FALSE(spScene->Get_spChildInstrument());
  unsigned nPanels = 0;
  for (unsigned k = 0; k < spScene->Get_nItems(QV_GEOROOT_GEOMETRY); ++k)
    if (spScene->Get_spItem(QV_GEOROOT_GEOMETRY, k)->Get_wszName() == L"Gradient") ++nPanels;
  EXPECT_EQ(nPanels, 6u);
  EXPECT_TRUE(spSlide->Get_spTrack_ByMediaEntry(spEntry));
}

TEST_F(QvLibraryIOFactoryTest, WithoutACellANewGeometryGetsNoCellKeyframe) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewGeometry_Memory(false, spEntry));
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem());
  ASSERT_TRUE(spScene);
  std::vector<qvKeyframe> veKinds;
  EXPECT_EQ(spScene->Get_nNonEmpty_Keyframe_Types(&veKinds), 2u);
  EXPECT_EQ(veKinds, (std::vector<qvKeyframe>{QV_KEYFRAME_CAMERA, QV_KEYFRAME_TRANSFORM}));
}

TEST_F(QvLibraryIOFactoryTest, AnImageInMemoryComesFromTheClipboard) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  boost::shared_ptr<QvMediaEntry> spEntry;
  EXPECT_FALSE(Library()->GenNewImage_Memory(spEntry));
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 0u);
  m_spFormats->m_spClipboardImage = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE);
  ASSERT_TRUE(Library()->GenNewImage_Memory(spEntry));
  EXPECT_EQ(spEntry->Get_eMedia(), QV_MEDIA_IMAGE);
  EXPECT_EQ(spEntry->Get_spItem(), m_spFormats->m_spClipboardImage);
  EXPECT_FALSE(spProject->Get_bModified());
  EXPECT_FALSE(spEntry->Get_bModified());
}

// A new project's first slide is a title slide for the guitar whatever was preferred, and that
// becomes the preferred template; its one-change verse is a I chord. Its two entries are named
// "Slide" and "Notation" with a number, and the project has no folder yet.
TEST_F(QvLibraryIOFactoryTest, ANewProjectStartsWithATitleSlideForTheGuitarAndItsNotation) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Set_iParameter(L"General.Template", QV_SLIDETEMPLATE_MOVIE_KEYBOARD);
  spPreferences->Set_iParameter(L"General.Resolution", QV_MOVIERESOLUTION_HD_1080P);
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_1);
  const boost::shared_ptr<QvProject> spProject = QvProject::GenProject_Memory(L"Untitled");
  ASSERT_TRUE(spProject);
  EXPECT_EQ(QvStdPath(spProject->Get_wfsPath()), fs::path("Untitled.lesson"));
  EXPECT_FALSE(spProject->Get_bPathComplete());
  EXPECT_TRUE(spProject->Get_bModified());
  ASSERT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2u);
  const std::wstring wszSlide = QvWidePath(QvStdPath(spProject->Get_spMediaEntry(0)->Get_wfsPath()));
  const std::wstring wszNotation = QvWidePath(QvStdPath(spProject->Get_spMediaEntry(1)->Get_wfsPath()));
  EXPECT_EQ(wszSlide.rfind(L"Slide", 0), 0u) << wszSlide;
  EXPECT_EQ(wszSlide.substr(wszSlide.size() - 4), L".xli");
  EXPECT_EQ(wszNotation.rfind(L"Notation", 0), 0u) << wszNotation;
  EXPECT_EQ(wszNotation.substr(wszNotation.size() - 4), L".xno");

  const boost::shared_ptr<QvSlide> spSlide = spProject->Get_spMediaEntry(0)->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  EXPECT_EQ(spSlide->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR);
  EXPECT_EQ(spSlide->Get_eMovieResolution(), QV_MOVIERESOLUTION_HD_1080P);
  EXPECT_EQ(spPreferences->Get_ziChoice(L"General.Template"), QV_SLIDETEMPLATE_TITLE_GUITAR);
  EXPECT_EQ(spPreferences->Get_ziChoice(L"General.Resolution"), QV_MOVIERESOLUTION_HD_1080P);
  ASSERT_TRUE(spSlide->Get_spSection(0));
  ASSERT_EQ(spSlide->Get_spSection(0)->Get_nChanges(), 1u);
  EXPECT_EQ(spSlide->Get_spSection(0)->Get_spChange(0)->Get_eDegree(), QV_DEGREE_I);
}

}  // namespace
