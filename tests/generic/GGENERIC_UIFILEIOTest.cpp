// The file service: the project index read, written and refused when damaged (including the damaged
// files of data/damaged-index), project folders opened through the library, entries loaded into
// items, the media-kind tables, and previews loaded from their files.
#include "GGENERIC_DocRootFixture.h"
#include "basics/QvSafeWriter.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"
#include "support/QvGeneratedLesson.h"
#include "support/QvSanitized.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_ITEMS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

namespace fs = std::filesystem;

class QvProjectIndexTest : public QvDocRootTest {
protected:

  // A project folder whose index holds the text; the project read from it, or empty.
  boost::shared_ptr<QvProject> Open(const std::string& szIndex) {
    m_fsProject = m_fsFolder / "Scales.lesson";
    fs::create_directories(m_fsProject);
    std::ofstream(m_fsProject / "index.xml", std::ios::binary) << szIndex;
    return QvUIFileIO::Get_spUIFileIO()->IOProject_Read(QvBoostPath(m_fsProject));
  }

  fs::path m_fsProject;
};

TEST_F(QvProjectIndexTest, TheProjectAndItsEntriesAreReadInOrder) {
  const std::string szUuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  const boost::shared_ptr<QvProject> spProject = Open(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<project language=\"2\" filter=\"Blues \xC3\xA9t\xC3\xA9\" rating=\"3\" geodrawmode=\"1\" presentation=\"1\""
      " flipped=\"true\" showslidenumbers=\"false\" renderscope=\"slide\" targetmediaentryref=\"" + szUuid + "\""
      " viewstates=\"0.5, 1.5, 2\" workfloatingbox=\"3\">\n"
      "  <mediaentry media=\"Slide\" path=\"Song.xli\" uuid=\"" + szUuid + "\" skipslide=\"true\" slideopen=\"true\""
      " sections=\"1-0-1\" bpm=\"96\" duration=\"8000.000000\" sectionmap=\"0.000=V,16.000=P\" targetforio=\"true\"/>\n"
      "  <mediaentry media=\"Audio\" path=\"sub/Take.wav\" autoaudio=\"true\" showinmediabay=\"false\""
      " assigned=\"true\" rating=\"5\"/>\n"
      "  <mediaentry media=\"notation\" path=\"Tune.xno\"/>\n"
      "</project>\n");
  ASSERT_TRUE(spProject);
  EXPECT_EQ(spProject->Get_wszName(), L"Scales");
  EXPECT_EQ(spProject->m_eLanguage, 2);
  EXPECT_EQ(spProject->m_wszFilter, L"Blues \u00e9t\u00e9");
  EXPECT_EQ(spProject->Get_eRating(), QV_RATING_3);
  EXPECT_EQ(spProject->m_eGeoDrawMode, QV_GEODRAWMODE_WIREFRAME);
  EXPECT_EQ(spProject->m_ePresentation, QV_PRESENTATION_SELF_PLAYING);
  EXPECT_TRUE(spProject->Get_bTabFlipped());
  EXPECT_FALSE(spProject->m_bShowSlideNumbers);
  EXPECT_EQ(spProject->m_eRenderScope, QV_RENDERSCOPE_SLIDE);
  EXPECT_EQ(spProject->m_wszTempTargetMediaEntry, std::wstring(szUuid.begin(), szUuid.end()));
  ASSERT_GE(spProject->m_vfViewStates.size(), 3u);
  EXPECT_FLOAT_EQ(spProject->m_vfViewStates[1], 1.5f);
  EXPECT_EQ(spProject->m_eFloatingBoxWork, 3);

  ASSERT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  const boost::shared_ptr<QvMediaEntry> spSlide = spProject->Get_spMediaEntry(0);
  EXPECT_EQ(spSlide->Get_eMedia(), QV_MEDIA_SLIDE);
  EXPECT_EQ(QvStdPath(spSlide->Get_wfsPath()), (m_fsProject / "Song.xli").lexically_normal());
  EXPECT_EQ(spSlide->Get_wszUuid(), std::wstring(szUuid.begin(), szUuid.end()));
  EXPECT_TRUE(spSlide->m_bSkipSlide);
  EXPECT_TRUE(spSlide->m_bSlideOpen);
  EXPECT_TRUE(spSlide->m_bTargetForIO);
  EXPECT_TRUE(spSlide->Get_bSection(QV_SECTION_INTRO));
  EXPECT_FALSE(spSlide->Get_bSection(QV_SECTION_VERSE));
  EXPECT_TRUE(spSlide->Get_bSection(QV_SECTION_PRE_CHORUS));
  EXPECT_EQ(spSlide->m_nBpm, 96);
  EXPECT_DOUBLE_EQ(spSlide->m_fDuration, 8000.0);
  EXPECT_EQ(spSlide->m_mapSections.size(), 2u);
  EXPECT_EQ(spSlide->m_mapSections[16.0f], QV_SECTION_PRE_CHORUS);

  const boost::shared_ptr<QvMediaEntry> spAudio = spProject->Get_spMediaEntry(1);
  EXPECT_EQ(spAudio->Get_eMedia(), QV_MEDIA_AUDIO);
  EXPECT_EQ(QvStdPath(spAudio->Get_wfsPath()), (m_fsProject / "sub" / "Take.wav").lexically_normal());
  EXPECT_TRUE(spAudio->Get_bAutoAudio());
  EXPECT_FALSE(spAudio->m_bShowInMediaBay);
  EXPECT_TRUE(spAudio->m_bAssigned);
  EXPECT_EQ(spAudio->Get_eRating(), QV_RATING_5);
  EXPECT_EQ(spProject->Get_spMediaEntry(2)->Get_eMedia(), QV_MEDIA_NOTATION);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// A damaged index is refused with a message; nothing is thrown and nothing reaches the library.
TEST_F(QvProjectIndexTest, ADamagedIndexIsRefusedWithAMessage) {
  const char* const aszDamaged[] = {
      "",
      "<project",
      "<project><mediaentry media=\"Slide\" path=\"a.xli\"></project>",
      "<lesson/>",
      "just text",
  };
  for (const char* szIndex : aszDamaged) {
    QvTestPanels::Clear();
    EXPECT_FALSE(Open(szIndex)) << szIndex;
    EXPECT_EQ(QvTestPanels::Messages().size(), 1u) << szIndex;
  }
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 0u);
}

// A declaration alone is no damage: the index of a project that has no entries yet.
TEST_F(QvProjectIndexTest, ADeclarationAloneIsAProjectWithoutEntries) {
  QvTestPanels::Clear();
  const boost::shared_ptr<QvProject> spProject = Open("<?xml version=\"1.0\"?>");
  ASSERT_TRUE(spProject);
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 0u);
  EXPECT_FALSE(spProject->Get_bModified());
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// The damaged index files of tests/generic/data/damaged-index, each with the one panel the user reads
// ("{index}" stands for the index's path) or none, and whether the project opens and with how many
// entries. A reader that crashes, throws or lets a half-read project into the library fails here.
struct QvDamagedIndexCase {
  const char* szFile;
  const wchar_t* wszPanel;  // nullptr: no panel
  bool bOpens;
  std::size_t nEntries;
  bool bSettingsUntouched;  // every project setting in the file is malformed and left at its default
};

const QvDamagedIndexCase s_aDamagedIndexes[] = {
    {"empty.xml", L"The project index \"{index}\" cannot be read: it is not well-formed XML (it holds no element).",
     false, 0, false},
    // A declaration alone is the index of a project without entries.
    {"declaration-only.xml", nullptr, true, 0, false},
    {"truncated.xml",
     L"The project index \"{index}\" cannot be read: it is not well-formed XML (Error parsing element attribute at byte "
     L"140).", false, 0,
     false},
    {"unclosed-entry.xml",
     L"The project index \"{index}\" cannot be read: it is not well-formed XML (Start-end tags mismatch at byte 96).",
     false, 0,
     false},
    {"binary.xml", L"The project index \"{index}\" cannot be read: it is not well-formed XML (it holds no element).",
     false, 0, false},
    {"wrong-root.xml", L"The project index \"{index}\" cannot be read: it holds no project element.", false, 0, false},
    // A hundred thousand nested elements would overflow the parser's stack.
    {"deep-nesting.xml", L"The project index \"{index}\" cannot be read: its elements are nested too deeply.", false,
     0, false},
    {"wrong-kind-attributes.xml", nullptr, true, 1, true},
    {"out-of-range.xml", nullptr, true, 1, true},
    // Numbers past every integer type, thousands of flags and a thousand entries.
    {"huge-counts.xml", nullptr, true, 1001, false},
    // Unknown media kinds, a kind number out of range and a foreign element are left out.
    {"unknown-kinds.xml", nullptr, true, 1, true},
    // Kept as the index has it, never opened, so that the next save does not lose it.
    {"path-outside.xml",
     L"The slide \"../../etc/passwd\" was not opened: the index names a place outside the lesson for it.", true, 2,
     false},
    // A NUL and a control byte escaped in a name: the panel names the whole path, each shown escaped,
    // and says what is wrong with it (it is no path outside the folder).
    {"path-nul.xml",
     L"The media file \"Audio/x\\0y\\x01.wav\" has a NUL character in its name, which no file may have, and was not "
     L"opened.",
     true, 1, false},
    {"non-utf8-names.xml", nullptr, true, 2, false},
    // A lead byte just before the closing quote is a damaged character of the value, and the quote
    // still ends it.
    {"utf8-cut-before-quote.xml", nullptr, true, 1, false},
};

TEST_F(QvProjectIndexTest, EveryDamagedIndexFileGivesAProjectOrAClearPanel) {
  const fs::path fsData = fs::path("tests") / "generic" / "data" / "damaged-index";
  QvProject fresh;
  for (const QvDamagedIndexCase& testCase : s_aDamagedIndexes) {
    SCOPED_TRACE(testCase.szFile);
    const fs::path fsProject = m_fsFolder / (fs::path(testCase.szFile).stem().string() + ".lesson");
    fs::create_directories(fsProject);
    ASSERT_TRUE(fs::copy_file(fsData / testCase.szFile, fsProject / "index.xml"));
    QvTestPanels::Clear();
    boost::shared_ptr<QvProject> spProject;
    EXPECT_NO_THROW(spProject = QvUIFileIO::Get_spUIFileIO()->IOProject_Read(QvBoostPath(fsProject)));

    std::vector<std::wstring> vwszExpected;
    if (testCase.wszPanel) {
      std::wstring wszPanel = testCase.wszPanel;
      const std::wstring wszIndex = QvWidePath(fsProject / "index.xml");
      const std::size_t zAt = wszPanel.find(L"{index}");
      if (zAt != std::wstring::npos) wszPanel.replace(zAt, 7, wszIndex);
      vwszExpected.push_back(wszPanel);
    }
    EXPECT_EQ(QvTestPanels::Messages(), vwszExpected);
    ASSERT_EQ(static_cast<bool>(spProject), testCase.bOpens);
    if (!spProject) continue;
    EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), testCase.nEntries);
    if (testCase.bSettingsUntouched) {
      EXPECT_EQ(spProject->m_eLanguage, fresh.m_eLanguage);
      EXPECT_EQ(spProject->Get_eRating(), fresh.Get_eRating());
      EXPECT_EQ(spProject->m_eRenderScope, fresh.m_eRenderScope);
      EXPECT_EQ(spProject->m_vfViewStates, fresh.m_vfViewStates);
      EXPECT_EQ(spProject->m_eFloatingBoxWork, fresh.m_eFloatingBoxWork);
    }
  }
  // Reading is not opening: nothing of any of them reached the library.
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 0u);
}

// Values of the wrong kind leave their fields alone; entries of no kind or no path are left out, and
// those named outside the folder are kept unopened.
TEST_F(QvProjectIndexTest, BadValuesAreIgnoredAndBadEntriesLeftOut) {
  const boost::shared_ptr<QvProject> spProject = Open(
      "<project language=\"many\" rating=\"99\" geodrawmode=\"-1\" presentation=\"7\" flipped=\"perhaps\""
      " renderscope=\"galaxy\" viewstates=\"1, nan, 2\" workfloatingbox=\"400\">"
      "<mediaentry media=\"Hologram\" path=\"a.xli\"/>"
      "<mediaentry media=\"99\" path=\"b.xli\"/>"
      "<mediaentry media=\"Slide\"/>"
      "<mediaentry media=\"Slide\" path=\"../../etc/passwd\"/>"
      "<mediaentry media=\"Slide\" path=\"/etc/passwd\"/>"
      "<mediaentry media=\"Image\" path=\"Cover.png\" uuid=\"not-a-uuid-but-long-enough\" bpm=\"fast\""
      " duration=\"-5\" sections=\"1-1-1-1-1-1-1-1\" sectionmap=\"0 9\" skipslide=\"yes\"/>"
      "<other/>"
      "</project>");
  ASSERT_TRUE(spProject);
  const QvProject fresh;
  EXPECT_EQ(spProject->m_eLanguage, fresh.m_eLanguage);
  EXPECT_EQ(spProject->m_eGeoDrawMode, fresh.m_eGeoDrawMode);
  EXPECT_EQ(spProject->m_ePresentation, fresh.m_ePresentation);
  EXPECT_EQ(spProject->m_bTabFlipped, fresh.m_bTabFlipped);
  EXPECT_EQ(spProject->m_eRenderScope, fresh.m_eRenderScope);
  EXPECT_EQ(spProject->m_vfViewStates, fresh.m_vfViewStates);
  EXPECT_EQ(spProject->m_eFloatingBoxWork, fresh.m_eFloatingBoxWork);

  ASSERT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(spProject->Get_spMediaEntry(i)->Get_bNamedOutside()) << i;
    EXPECT_FALSE(spProject->Get_spMediaEntry(i)->Get_spItem()) << i;
  }
  const boost::shared_ptr<QvMediaEntry> spImage = spProject->Get_spMediaEntry(2);
  EXPECT_EQ(spImage->Get_eMedia(), QV_MEDIA_IMAGE);
  EXPECT_FALSE(spImage->Get_wszUuid().empty());
  EXPECT_DOUBLE_EQ(spImage->m_fDuration, 0.0);
  EXPECT_FALSE(spImage->m_bSkipSlide);
  for (const auto& beatAndKind : spImage->m_mapSections) EXPECT_LT(beatAndKind.second, QV_SECTION_KINDS);
  // The two paths outside the folder were not opened, both named in the open's one sentence.
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"2 slides were not opened: the index names places outside the lesson for them "
                                      L"(../../etc/passwd and /etc/passwd)."});
}

// What is written is read back: every setting and entry, in order.
TEST_F(QvProjectIndexTest, AWrittenIndexReadsBackTheSame) {
  m_fsProject = m_fsFolder / "Round.lesson";
  fs::create_directories(m_fsProject / "sub");
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Round");
  spProject->m_wfsPath = QvBoostPath(m_fsProject);
  spProject->m_eLanguage = 3;
  spProject->Set_wszFilter(L"Blues \u00e9t\u00e9 <&> \"quoted\"");
  spProject->Set_eRating(QV_RATING_4);
  spProject->m_ePresentation = QV_PRESENTATION_SELF_PLAYING;
  spProject->Set_bTabFlipped(true);
  spProject->m_bShowSlideNumbers = false;
  spProject->m_eRenderScope = QV_RENDERSCOPE_SLIDE;
  const boost::shared_ptr<QvMediaEntry> spSlide = AddSlideEntry(spProject, L"Song");
  spSlide->Set_wfsPath(QvBoostPath(m_fsProject / "Song.xli"));
  spSlide->m_bSkipSlide = true;
  // The index names a loaded slide by its own tempo.
  spSlide->Get_spItem_SLIDE()->Set_nBpm(96);
  spSlide->m_fDuration = 12345.678;
  spSlide->m_mapSections = {{0.0f, QV_SECTION_VERSE}, {0.5f, QV_SECTION_CHORUS}};
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  spAudio->Set_wfsPath(QvBoostPath(m_fsProject / "sub" / "Take \u00e9.wav"));
  spAudio->Set_bAutoAudio(true);
  spAudio->m_bShowInMediaBay = false;
  std::ofstream(m_fsProject / "index.xml") << "<project/>";

  ASSERT_TRUE(QvUIFileIO::IOProjectIndex_Write(spProject));
  EXPECT_FALSE(fs::exists(m_fsProject / "index.~write.xml"));
  const boost::shared_ptr<QvProject> spRead = QvUIFileIO::Get_spUIFileIO()->IOProject_Read(QvBoostPath(m_fsProject));
  ASSERT_TRUE(spRead);
  EXPECT_EQ(spRead->m_eLanguage, 3);
  EXPECT_EQ(spRead->m_wszFilter, spProject->m_wszFilter);
  EXPECT_EQ(spRead->Get_eRating(), QV_RATING_4);
  EXPECT_EQ(spRead->m_ePresentation, QV_PRESENTATION_SELF_PLAYING);
  EXPECT_TRUE(spRead->Get_bTabFlipped());
  EXPECT_FALSE(spRead->m_bShowSlideNumbers);
  EXPECT_EQ(spRead->m_eRenderScope, QV_RENDERSCOPE_SLIDE);
  EXPECT_EQ(spRead->m_wszTempTargetMediaEntry, spSlide->Get_wszUuid());
  EXPECT_EQ(spRead->m_vfViewStates, spProject->m_vfViewStates);
  ASSERT_EQ(spRead->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2u);
  const boost::shared_ptr<QvMediaEntry> spSlideRead = spRead->Get_spMediaEntry(0);
  EXPECT_EQ(spSlideRead->Get_wszUuid(), spSlide->Get_wszUuid());
  EXPECT_EQ(QvStdPath(spSlideRead->Get_wfsPath()), QvStdPath(spSlide->Get_wfsPath()));
  EXPECT_TRUE(spSlideRead->m_bSkipSlide);
  EXPECT_EQ(spSlideRead->m_nBpm, 96);
  EXPECT_DOUBLE_EQ(spSlideRead->m_fDuration, 12345.678);
  EXPECT_EQ(spSlideRead->m_mapSections, spSlide->m_mapSections);
  EXPECT_EQ(spSlideRead->m_abSections, spSlide->m_abSections);
  const boost::shared_ptr<QvMediaEntry> spAudioRead = spRead->Get_spMediaEntry(1);
  EXPECT_EQ(spAudioRead->Get_eMedia(), QV_MEDIA_AUDIO);
  EXPECT_EQ(QvStdPath(spAudioRead->Get_wfsPath()), QvStdPath(spAudio->Get_wfsPath()));
  EXPECT_TRUE(spAudioRead->Get_bAutoAudio());
  EXPECT_FALSE(spAudioRead->m_bShowInMediaBay);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// Names outside ASCII, and bytes that are no UTF-8 at all, are read without a conversion failing.
TEST_F(QvProjectIndexTest, NamesOfAnyBytesAreReadWithoutFailing) {
  const boost::shared_ptr<QvProject> spProject =
      Open("<project filter=\"\xFF\xFE\"><mediaentry media=\"Audio\" path=\"caf\xC3\xA9.wav\"/>"
           "<mediaentry media=\"Audio\" path=\"bad\xFF.wav\"/></project>");
  ASSERT_TRUE(spProject);
  ASSERT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2u);
  EXPECT_EQ(QvStdPath(spProject->Get_spMediaEntry(0)->Get_wfsPath()).filename().native(), "caf\xC3\xA9.wav");
  EXPECT_FALSE(spProject->Get_spMediaEntry(1)->Get_wfsPath().empty());
}

// A project without a folder, or an index that cannot be written, leaves the old index alone.
TEST_F(QvProjectIndexTest, AFailedWriteKeepsTheOldIndex) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Nowhere");
  spProject->m_wfsPath = QvBoostPath(m_fsFolder / "Nowhere.lesson");
  EXPECT_FALSE(QvUIFileIO::IOProjectIndex_Write(spProject));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Nowhere.lesson"));

  ASSERT_TRUE(Open("<project language=\"7\"/>"));
  spProject->m_wfsPath = QvBoostPath(m_fsProject);
  fs::create_directories(m_fsProject / "index.~write.xml" / "in the way");
  EXPECT_FALSE(QvUIFileIO::IOProjectIndex_Write(spProject));
  const boost::shared_ptr<QvProject> spRead = QvUIFileIO::Get_spUIFileIO()->IOProject_Read(QvBoostPath(m_fsProject));
  ASSERT_TRUE(spRead);
  EXPECT_EQ(spRead->m_eLanguage, 7);
}

// Killed saves leave the safe writer's temporaries (and, from earlier versions, "index.xml.partial")
// in a lesson; opening it removes them, and nothing else: user files of look-alike names, folders,
// links and files outside the folders the program writes into all stay. A refused open removes nothing.
TEST_F(QvProjectIndexTest, OpeningALessonRemovesOnlyTheTemporariesKilledSavesLeft) {
  enum qvPlant { kFile, kFolder, kLink, kOpenSave };
  struct qvCase {
    const char* szPath;
    qvPlant ePlant;
    bool bRemoved;
  } const cases[] = {
      {"index.xml.partial", kFile, true},
      {"index.~write.xml", kFile, true},
      {"Slide/Verse.~write.xli", kFile, true},
      {"Slide/Verse.~write.~write.xli", kFile, true},
      {"Audio/Take.~write.wav", kFile, true},
      {"MIDI/Groove.~write.mid", kFile, true},
      {"Movie/Work.pictures.~write.mov", kFile, true},
      {"QuickLook/Preview.~write.png", kFile, true},
      {"Slide/Verse~write.xli", kFile, false},
      {"Slide/Verse.~writer.xli", kFile, false},
      {"Slide/My ~write notes.xli", kFile, false},
      {"Slide/Verse.~write.xli.bak", kFile, false},
      {"Audio/index.xml.partial", kFile, false},
      {"index.xml.partial.txt", kFile, false},
      {"Scores/Verse.~write.xli", kFile, false},
      {"Slide/Old/Verse.~write.xli", kFile, false},
      {"Image/Held.~write.png", kFolder, false},
      {"Image/Link.~write.png", kLink, false},
      // The temporary of a save still under way is no leftover.
      {"Slide/Saving.~write.xli", kOpenSave, false},
  };
  std::vector<std::unique_ptr<QvSafeWriter>> vpWriters;
  const fs::path fsOutside = m_fsFolder / "outside.png";
  std::ofstream(fsOutside) << "mine";
  m_fsProject = m_fsFolder / "Scales.lesson";
  for (const qvCase& c : cases) {
    const fs::path fsPath = m_fsProject / c.szPath;
    fs::create_directories(fsPath.parent_path());
    if (c.ePlant == kFile) std::ofstream(fsPath) << "left";
    if (c.ePlant == kFolder) fs::create_directories(fsPath);
    if (c.ePlant == kLink) fs::create_symlink(fsOutside, fsPath);
    if (c.ePlant == kOpenSave) {
      std::string szName = fsPath.filename().string();
      szName.erase(szName.find(".~write"), 7);
      vpWriters.push_back(std::make_unique<QvSafeWriter>(fsPath.parent_path() / szName));
      // Written where the writer writes, the file is its temporary beside the file.
      std::ofstream(vpWriters.back()->Get_wfsWritePath()) << "left";
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(fsPath)));
    }
  }

  ASSERT_FALSE(Open("<project"));
  for (const qvCase& c : cases)
    EXPECT_TRUE(fs::exists(fs::symlink_status(m_fsProject / c.szPath))) << "refused: " << c.szPath;
  QvTestPanels::Clear();

  ASSERT_TRUE(Open("<project/>"));
  for (const qvCase& c : cases)
    EXPECT_EQ(!fs::exists(fs::symlink_status(m_fsProject / c.szPath)), c.bRemoved) << c.szPath;
  std::string szOutside;
  std::ifstream(fsOutside) >> szOutside;
  EXPECT_EQ(szOutside, "mine") << "a link's target is never touched";
  EXPECT_TRUE(fs::exists(m_fsProject / "index.xml"));
}

// A stand-in for the floating boxes: records the work-view toggles.
class QvWorkViewHost : public QvLibraryHost {
public:
  void ToggleWorkView() override { ++m_nToggles; }
  int m_nToggles = 0;
};

// A project saved in the 3D Frame work view opens in it; one saved in the Timeline view leaves the
// Timeline shown.
TEST_F(QvProjectIndexTest, AProjectOpensInTheWorkViewItWasSavedIn) {
  const boost::shared_ptr<QvWorkViewHost> spHost = boost::make_shared<QvWorkViewHost>();
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(spHost);
  ASSERT_TRUE(Open("<project workfloatingbox=\"2\"/>"));
  EXPECT_TRUE(Library()->GenNewProject(m_fsProject.wstring(), true));
  EXPECT_EQ(spHost->m_nToggles, 0);
  ASSERT_TRUE(Open("<project workfloatingbox=\"3\"/>"));
  EXPECT_TRUE(Library()->GenNewProject(m_fsProject.wstring(), true));
  EXPECT_EQ(spHost->m_nToggles, 1);
}

// Opening through the library with the native index reader: a damaged index costs nothing of
// the open project.
TEST_F(QvProjectIndexTest, OpeningAFolderReadsItsIndexAndADamagedOneChangesNothing) {
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvProject> spUntitled = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(Open("<project><mediaentry media=\"Slide\" path=\"Song.xli\"/>"
                   "<mediaentry media=\"Audio\" path=\"Take.wav\"/></project>"));
  ASSERT_TRUE(Library()->GenNewProject(m_fsProject.wstring(), true));
  const boost::shared_ptr<QvProject> spOpened = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spOpened);
  EXPECT_NE(spOpened, spUntitled);
  EXPECT_EQ(spOpened->Get_wszName(), L"Scales");
  EXPECT_EQ(spOpened->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2u);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);

  std::ofstream(m_fsProject / "index.xml", std::ios::binary | std::ios::trunc) << "<project><mediaentry";
  QvTestPanels::Clear();
  EXPECT_FALSE(Library()->GenNewProject(m_fsProject.wstring(), true));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 1u);
  EXPECT_EQ(Library()->Get_spItem(QV_LIBROOT_PROJECT, 0), spOpened);
  EXPECT_EQ(spOpened->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2u);
}

// A stand-in for the media readers: its reader gives an audio item its length, or fails.
class QvLengthFormats : public QvMediaFormats {
public:
  bool Read(qvMedia, const boost::filesystem::path&, const boost::shared_ptr<QvItem>& spItem) override {
    ++m_nReads;
    if (const boost::shared_ptr<QvAudio> spAudio = boost::dynamic_pointer_cast<QvAudio>(spItem))
      spAudio->Init(nullptr, 1000.0, 1, 2500, nullptr, true);
    return m_bReadOk;
  }
  bool m_bReadOk = true;
  int m_nReads = 0;
};

TEST_F(QvProjectIndexTest, LoadingAnEntryReadsItsFileIntoANewItemOnce) {
  const boost::shared_ptr<QvLengthFormats> spFormats = boost::make_shared<QvLengthFormats>();
  const QvScopedHost<QvMediaFormats> scopedMediaFormats(spFormats);
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();

  // No file, or a folder in its place: nothing is read.
  spEntry->Set_wfsPath(QvBoostPath(m_fsFolder / "Take.wav"));
  EXPECT_FALSE(spFileIO->LoadItem(spEntry));
  fs::create_directories(m_fsFolder / "Take.wav");
  EXPECT_FALSE(spFileIO->LoadItem(spEntry));
  EXPECT_EQ(spFormats->m_nReads, 0);

  spEntry->Set_wfsPath(QvBoostPath(WriteFile("Song.wav")));
  spFormats->m_bReadOk = false;
  EXPECT_FALSE(spFileIO->LoadItem(spEntry));
  EXPECT_FALSE(spEntry->Get_spItem());

  spFormats->m_bReadOk = true;
  const boost::shared_ptr<QvItem> spItem = spFileIO->LoadItem(spEntry);
  ASSERT_TRUE(spItem);
  EXPECT_EQ(spItem->Get_eItemType(), QV_ITEMTYPE_AUDIO);
  EXPECT_EQ(spEntry->Get_spItem(), spItem);
  EXPECT_EQ(spItem->Get_spAssociatedMediaEntry(), spEntry);
  EXPECT_DOUBLE_EQ(spEntry->m_fDuration, 2500.0);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_AUDIO), 1u);
  // Loaded once: a second call hands back the same item without reading.
  EXPECT_EQ(spFileIO->LoadItem(spEntry), spItem);
  EXPECT_EQ(spFormats->m_nReads, 2);
}

// Without installed formats every media kind still has its item class, named as asked.
TEST(QvMediaFormatsTest, EveryMediaKindMakesItsItem) {
  QvMediaFormats rFormats;
  const struct {
    qvMedia eMedia;
    qvImage eImage;
    qvItemType eType;
  } aCases[] = {{QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, QV_ITEMTYPE_SLIDE},       {QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, QV_ITEMTYPE_AUDIO},
                {QV_MEDIA_MIDI, QV_IMAGE_BITMAP, QV_ITEMTYPE_MIDI},         {QV_MEDIA_IMAGE, QV_IMAGE_VECTOR, QV_ITEMTYPE_IMAGE},
                {QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, QV_ITEMTYPE_NOTATION}, {QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, QV_ITEMTYPE_GEOMETRY},
                {QV_MEDIA_MOVIE, QV_IMAGE_BITMAP, QV_ITEMTYPE_MOVIE}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvItem> spItem = rFormats.New_spMediaItem(c.eMedia, c.eImage, L"Take");
    ASSERT_TRUE(spItem) << c.eMedia;
    EXPECT_EQ(spItem->Get_eItemType(), c.eType) << c.eMedia;
    if (c.eMedia != QV_MEDIA_SLIDE && c.eMedia != QV_MEDIA_MOVIE && c.eMedia != QV_MEDIA_IMAGE) {
      EXPECT_EQ(spItem->Get_wszName(), L"Take") << c.eMedia;
    }
  }
  const boost::shared_ptr<QvNotation> spNotation =
      boost::dynamic_pointer_cast<QvNotation>(rFormats.New_spMediaItem(QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, L""));
  ASSERT_TRUE(spNotation);
  EXPECT_TRUE(spNotation->Get_spStaff(0));
  EXPECT_FALSE(rFormats.New_spMediaItem(static_cast<qvMedia>(QV_MEDIA_COUNT), QV_IMAGE_BITMAP, L""));
  EXPECT_FALSE(rFormats.New_spMediaItem(static_cast<qvMedia>(-1), QV_IMAGE_BITMAP, L""));
  EXPECT_FALSE(rFormats.New_spClipboardImage());
}

}  // namespace

// The lesson the project benchmarks open and save is a real one, of their size: written by the
// project's writer, it opens with every entry loaded, each slide and notation reads back as it was
// written, and what the open works out once after reading (the slide numbers, the slide clips, the
// slides' media found by uuid) is what the writing project had.
TEST_F(QvProjectIndexTest, TheGeneratedLessonOfTheBenchmarksReadsBackAsWritten) {
  QvGeneratedLesson::qvLessonSize size;
  // Two minutes under the sanitizers at a term's size; a tenth of it walks the same paths.
  if (kbQvTestSanitized) size.nSlides = 10;
  const boost::shared_ptr<QvProject> spWritten = QvGeneratedLesson::Write(m_fsFolder, size);
  ASSERT_TRUE(spWritten) << (QvTestPanels::Messages().empty() ? std::string() : QvUtf8::Encode(QvTestPanels::Messages()[0]));
  const std::vector<std::string> vszWritten = QvGeneratedLesson::Texts(spWritten);
  ASSERT_EQ(vszWritten.size(), 2 * size.nSlides);
  // What the writing project had, by slide: its number and the uuids of its media.
  std::vector<std::pair<int, std::vector<std::wstring>>> vWritten;
  for (unsigned zi = 0; const boost::shared_ptr<QvSlide> spSlide = spWritten->Get_spSlide(zi); ++zi) {
    std::vector<std::wstring> vwszMedia;
    for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot) {
      const boost::shared_ptr<QvMediaEntry> spEntry = spSlide->Get_spSlideMediaEntry(eSlot);
      vwszMedia.push_back(spEntry ? spEntry->Get_wszUuid() : std::wstring());
    }
    vWritten.emplace_back(spSlide->Get_nSlideNumber(), vwszMedia);
  }
  ASSERT_EQ(vWritten.size(), size.nSlides);
  QvGeneratedLesson::Reset();

  const boost::shared_ptr<QvProject> spRead = QvGeneratedLesson::Open(m_fsFolder / "Lesson.lesson");
  ASSERT_TRUE(spRead);
  EXPECT_EQ(QvGeneratedLesson::Texts(spRead), vszWritten);
  unsigned nResolved = 0;
  for (unsigned zi = 0; zi < size.nSlides; ++zi) {
    const boost::shared_ptr<QvSlide> spSlide = spRead->Get_spSlide(zi);
    ASSERT_TRUE(spSlide) << zi;
    EXPECT_EQ(spSlide->Get_nSlideNumber(), vWritten[zi].first) << zi;
    EXPECT_EQ(spSlide->Get_nSlideNumber(), static_cast<int>(zi + 1));
    EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), size.nSections) << zi;
    const boost::shared_ptr<QvClip> spClip = spRead->Get_spSlideClip(static_cast<int>(zi));
    ASSERT_TRUE(spClip) << zi;
    EXPECT_EQ(spClip->m_spMediaEntry, spSlide->Get_spAssociatedMediaEntry()) << zi;
    for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot) {
      const boost::shared_ptr<QvMediaEntry> spEntry = spSlide->Get_spSlideMediaEntry(eSlot);
      EXPECT_EQ(spEntry ? spEntry->Get_wszUuid() : std::wstring(), vWritten[zi].second[eSlot]) << zi << " " << eSlot;
      if (!spEntry) continue;
      EXPECT_EQ(spRead->Get_spMediaEntryByUuid(spEntry->Get_wszUuid()), spEntry) << zi << " " << eSlot;
      ++nResolved;
    }
  }
  // Each slide refers to its own notation at least.
  EXPECT_GE(nResolved, size.nSlides);
  EXPECT_EQ(spRead->Get_nAssignedSlideClips(), size.nSlides);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// A lesson named by a path relative to the working folder (as the benchmarks and a command line name
// it) opens through the project reader as the same lesson as its full path does, and a name that is
// no lesson there gives no project rather than an empty one.
TEST_F(QvProjectIndexTest, TheGeneratedLessonOpensByAPathRelativeToTheWorkingFolder) {
  QvGeneratedLesson::qvLessonSize size;
  size.nSlides = 2;
  const boost::shared_ptr<QvProject> spWritten = QvGeneratedLesson::Write(m_fsFolder, size);
  ASSERT_TRUE(spWritten);
  const std::vector<std::string> vszWritten = QvGeneratedLesson::Texts(spWritten);
  QvGeneratedLesson::Reset();
  const fs::path fsWas = fs::current_path();
  fs::current_path(m_fsFolder.parent_path());
  const boost::shared_ptr<QvProject> spRead = QvGeneratedLesson::Open(m_fsFolder.filename() / "Lesson.lesson");
  const std::vector<std::string> vszRead = QvGeneratedLesson::Texts(spRead);
  QvGeneratedLesson::Reset();
  const boost::shared_ptr<QvProject> spMissing = QvGeneratedLesson::Open(m_fsFolder.filename() / "Missing.lesson");
  fs::current_path(fsWas);
  ASSERT_TRUE(spRead);
  ASSERT_EQ(spRead->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2 * size.nSlides);
  EXPECT_EQ(vszRead, vszWritten);
  EXPECT_FALSE(spMissing);
}

// Opened and closed as the program does ("file","open", then "file","close"), a lesson leaves
// nothing behind: not its project, entries, slides or notations, and not as the file service's
// parents. The open works the slide's clips out, so every slide holds every entry on the way.
TEST_F(QvProjectIndexTest, ALessonClosedAsTheProgramClosesItLeavesNothingBehind) {
  QvGeneratedLesson::qvLessonSize size;
  size.nSlides = 3;
  ASSERT_TRUE(QvGeneratedLesson::Write(m_fsFolder, size));
  QvGeneratedLesson::Reset();
  const std::wstring wszLesson = QvWidePath(m_fsFolder / "Lesson.lesson");

  std::vector<boost::weak_ptr<QvItem>> vwpOpened;
  for (int nOpen = 0; nOpen < 2; ++nOpen) {
    ASSERT_TRUE(Library()->GenNewProject(wszLesson, true)) << nOpen;
    const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
    ASSERT_TRUE(spProject);
    ASSERT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 2 * size.nSlides);
    for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
      const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
      ASSERT_TRUE(spEntry && spEntry->Get_spItem()) << zi;
      vwpOpened.push_back(spEntry);
      vwpOpened.push_back(spEntry->Get_spItem());
    }
    vwpOpened.push_back(spProject);
    unsigned nClips = 0;
    for (unsigned zi = 0; const boost::shared_ptr<QvSlide> spSlide = spProject->Get_spSlide(zi); ++zi)
      nClips += spSlide->Get_nAssignedMediaClips();
    EXPECT_GT(nClips, 0u) << "the open works the slide's clips out";
  }
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  for (std::size_t zi = 0; zi < vwpOpened.size(); ++zi) EXPECT_TRUE(vwpOpened[zi].expired()) << zi;
  EXPECT_FALSE(QvUIFileIO::s_spParentSlide);
  EXPECT_FALSE(QvUIFileIO::s_spParentNotation);
  EXPECT_EQ(QvUIFileIO::s_spParentProject, QvLibrary::Get_spTargetProject())
      << "the project open now is the file service's project";
}

namespace {

class QvLoadPreviewTest : public QvDocRootTest {
protected:
  // An image entry of the project whose media file would lie at the path.
  boost::shared_ptr<QvMediaEntry> ImageEntry(const fs::path& fsMedia) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(AddProject(), QV_MEDIA_IMAGE, L"Photo");
    spEntry->Set_wfsPath(QvBoostPath(fsMedia));
    return spEntry;
  }
  // A ".xim" preview picture of the side, red 90 throughout.
  static void WritePreview(const fs::path& fsPath, unsigned nSide) {
    QvGLTexture tex;
    ASSERT_TRUE(tex.InitTex(L"P", true, nSide, nSide, 4, QV_TEXFUNCTION_MODULATE, false, true, false, 0, 0.0f));
    for (unsigned y = 1; y <= nSide; ++y)
      for (unsigned x = 1; x <= nSide; ++x) tex.SetPixelByte(x, y, 90, 0, 0, 255);
    ASSERT_TRUE(tex.Write_XIM(QvWidePath(fsPath).c_str()));
  }
};

}  // namespace

TEST_F(QvLoadPreviewTest, ThePreviewFileFillsThePictureAndTheIconIsResizedFromIt) {
  const boost::shared_ptr<QvMediaEntry> spEntry = ImageEntry(m_fsFolder / "Image" / "Photo.png");
  fs::create_directories(m_fsFolder / "Image");
  WritePreview(m_fsFolder / "Image" / "Photo.xim", 256);
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->LoadPreview(spEntry));
  ASSERT_TRUE(spEntry->m_spPreviewTexture);
  EXPECT_EQ(spEntry->m_spPreviewTexture->Get_wszHint(), L"Image Preview");
  EXPECT_TRUE(spEntry->m_spPreviewTexture->m_bMemoryOnly);
  ASSERT_TRUE(spEntry->m_spPreviewTextureSmall);
  EXPECT_EQ(spEntry->m_spPreviewTextureSmall->m_nNx, 32u);
  unsigned char r = 0;
  spEntry->m_spPreviewTextureSmall->GetPixelByte(16, 16, &r, nullptr, nullptr, nullptr);
  EXPECT_NEAR(r, 90, 1);
  // A picture of another size is read at its own size (the texture is made anew, with a GL
  // object); the icon stays 32 x 32.
  std::string szWhy;
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(1, 1, &szWhy)) << szWhy;
  WritePreview(m_fsFolder / "Image" / "Photo.xim", 64);
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->LoadPreview(spEntry));
  EXPECT_EQ(spEntry->m_spPreviewTexture->m_nNx, 64u);
  EXPECT_EQ(spEntry->m_spPreviewTextureSmall->m_nNx, 32u);
}

TEST_F(QvLoadPreviewTest, AMissingDamagedOrFolderPreviewAsksForANewOne) {
  fs::create_directories(m_fsFolder / "Image");
  const boost::shared_ptr<QvMediaEntry> spEntry = ImageEntry(m_fsFolder / "Image" / "Photo.png");
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->LoadPreview(spEntry));
  EXPECT_TRUE(spEntry->m_spPreviewTexture) << "the textures are made all the same";
  fs::create_directories(m_fsFolder / "Image" / "Photo.xim");
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->LoadPreview(spEntry));
  fs::remove(m_fsFolder / "Image" / "Photo.xim");
  std::ofstream(m_fsFolder / "Image" / "Photo.xim", std::ios::binary) << "Quirabelle Image v2";
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->LoadPreview(spEntry));
  EXPECT_EQ(spEntry->m_spPreviewTexture->m_nNx, 256u) << "a refused file leaves the picture";
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->LoadPreview({}));
}

TEST_F(QvLoadPreviewTest, AnEntryWithoutACompletePathIsRenderedAtOnce) {
  const boost::shared_ptr<QvMediaEntry> spEntry = ImageEntry("Photo.png");
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->LoadPreview(spEntry));
  EXPECT_EQ(spEntry->m_spPreviewTexture->m_nNx, 256u);
  EXPECT_FALSE(fs::exists(fs::current_path() / "Photo.xim"));
}
