// The native media files: one fixture per root (tests/generic/data/native) read in any letter case,
// the writers' documents checked with an outside parser and read back, foreign formats handed to
// the interchange formats or refused, and the notation reader's guard against a file read again.
#include <pugixml.hpp>

#include <array>
#include <fstream>
#include <iterator>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvClockChrono.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "basics/QvScopedValue.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "support/QvRunProgram.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for the interchange layer, which is not built yet: it records what reaches it and
// answers as told.
class QvRecordingInterchange : public QvInterchangeFormats {
public:
  bool ReadNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>&) override {
    m_vwszCalls.push_back(L"read " + QvWidePath(QvStdPath(wfsPath).filename()));
    return m_bAnswer;
  }
  bool WriteNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>&) override {
    m_vwszCalls.push_back(L"write " + QvWidePath(QvStdPath(wfsPath).filename()));
    return m_bAnswer;
  }
  bool m_bAnswer = false;
  std::vector<std::wstring> m_vwszCalls;
};

class QvNativeFilesTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spProject = AddProject();
    m_spProject->Set_bTarget(true);
    m_spProject->Set_bModified(false);
  }

  static boost::filesystem::path Data(const char* szName) {
    return QvBoostPath(fs::path("tests") / "generic" / "data" / "native" / szName);
  }
  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }
  static boost::shared_ptr<QvGeometry> NewScene() {
    return boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  }
  static boost::shared_ptr<QvSlide> NewEmptySlide() {
    const QvScopeGenDefaultChildren defaults(false);
    return boost::make_shared<QvSlide>();
  }

  boost::shared_ptr<QvProject> m_spProject;
};

TEST_F(QvNativeFilesTest, EachNativeRootIsReadFromItsFileWhateverTheExtensionsCase) {
  const unsigned nSlides = Library()->Get_nItems(QV_LIBROOT_SLIDE);
  const boost::shared_ptr<QvSlide> spSlide = NewEmptySlide();
  ASSERT_TRUE(IO()->IOSlide_Read(Data("Song.XLI"), spSlide, {}));
  EXPECT_EQ(spSlide->Get_nBpm(), 96u);
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 2u);
  EXPECT_EQ(spSlide->Get_spSection(0)->Get_nChanges(), 2u);
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), 1u);
  EXPECT_EQ(spSlide->Get_wszName(), L"Song.XLI");
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), nSlides);

  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  ASSERT_TRUE(IO()->IOGeometry_Read(Data("Scene.XOB"), spScene, {}));
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_MATERIAL), 1u);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  EXPECT_FALSE(spScene->Get_bModified());

  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  spNotation->Init_DefaultStaves();
  ASSERT_TRUE(IO()->IONotation_Read(Data("Tune.XNO"), spNotation, {}));
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 1u);
  EXPECT_EQ(spNotation->Get_spStaff(0)->Get_nTotalNoteGroups(), 1u);
  EXPECT_FALSE(spNotation->Get_bModified());
  // Reading changes nothing the project must save.
  EXPECT_FALSE(m_spProject->Get_bModified());
}

TEST_F(QvNativeFilesTest, ADeclarationAloneIsAnEmptySlideNamedAfterItsFile) {
  const boost::shared_ptr<QvSlide> spSlide = NewEmptySlide();
  ASSERT_TRUE(IO()->IOSlide_Read(Data("Empty.xli"), spSlide, {}));
  EXPECT_EQ(spSlide->Get_wszName(), L"Empty.xli");
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 0u);
}

TEST_F(QvNativeFilesTest, MissingDamagedOrForeignFilesAreRefused) {
  std::ofstream(m_fsFolder / "Broken.xli") << "<slide><verse></slide>";
  std::ofstream(m_fsFolder / "Song.txt") << "<slide/>";
  const boost::shared_ptr<QvSlide> spSlide = NewEmptySlide();
  EXPECT_FALSE(IO()->IOSlide_Read(QvBoostPath(m_fsFolder / "Missing.xli"), spSlide, {}));
  EXPECT_FALSE(IO()->IOSlide_Read(QvBoostPath(m_fsFolder / "Broken.xli"), spSlide, {}));
  EXPECT_FALSE(IO()->IOSlide_Read(QvBoostPath(m_fsFolder / "Song.txt"), spSlide, {}));
  EXPECT_FALSE(IO()->IOGeometry_Read(Data("Song.XLI"), NewScene(), {}));
  // A missing OBJ file fails; only the system log says so.
  EXPECT_FALSE(IO()->IOGeometry_Read(QvBoostPath(m_fsFolder / "Scene.OBJ"), NewScene(), {}));
  // Of these only the damaged file is the reader's to report; the others never were its files.
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"The file \"" + QvWidePath(m_fsFolder / "Broken.xli") +
                                      L"\" cannot be read: it is not well-formed XML (Start-end tags mismatch at byte 16)."});
}

// Each foreign notation format reaches the interchange layer, whose failure the user is told of
// (a Guitar Pro 5 file too, whose reader tells its version); a format no reader takes is refused
// without a word.
TEST_F(QvNativeFilesTest, ForeignNotationsGoToTheirReaderAndAFailureIsShown) {
  const boost::shared_ptr<QvRecordingInterchange> spInterchange = boost::make_shared<QvRecordingInterchange>();
  const QvScopedHost<QvInterchangeFormats> scopedInterchangeFormats(spInterchange);
  const struct {
    const char* szName;
    const wchar_t* wszPanel;
  } aCases[] = {{"Tune.xml", L"Failed Reading MusicXML file"},   {"Tune.MXL", L"Failed Reading MusicXML file"},
                {"Tune.gp3", L"Failed Reading GuitarPro file"},  {"Tune.gp4", L"Failed Reading GuitarPro file"},
                {"Tune.ptb", L"Failed Reading PowerTab file"},   {"Tune.tef", L"Failed Reading TablEdit file"},
                {"Tune.gp5", L"Failed Reading GuitarPro file"},  {"Tune.mid", nullptr}};
  for (const auto& c : aCases) {
    QvTestPanels::Clear();
    spInterchange->m_vwszCalls.clear();
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
    EXPECT_FALSE(IO()->IONotation_Read(QvBoostPath(m_fsFolder / c.szName), spNotation, {})) << c.szName;
    EXPECT_EQ(spInterchange->m_vwszCalls.size(), c.wszPanel ? 1u : 0u) << c.szName;
    ASSERT_EQ(QvTestPanels::Messages().size(), c.wszPanel ? 1u : 0u) << c.szName;
    if (c.wszPanel) {
      EXPECT_NE(QvTestPanels::Messages()[0].find(c.wszPanel), std::wstring::npos) << c.szName;
    }
  }
  spInterchange->m_bAnswer = true;
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  EXPECT_TRUE(IO()->IONotation_Read(QvBoostPath(m_fsFolder / "Tune.ptb"), spNotation, {}));
}

// A file that loads must also save: the writers take the extension in any case, as the readers do.
TEST_F(QvNativeFilesTest, WrittenFilesAreWellFormedAndReadBack) {
  const boost::shared_ptr<QvSlide> spSlide = NewEmptySlide();
  ASSERT_TRUE(IO()->IOSlide_Read(Data("Song.XLI"), spSlide, {}));
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  ASSERT_TRUE(IO()->IOGeometry_Read(Data("Scene.XOB"), spScene, {}));
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  ASSERT_TRUE(IO()->IONotation_Read(Data("Tune.XNO"), spNotation, {}));
  spNotation->Set_bModified(true);

  const fs::path fsSlide = m_fsFolder / "Song.XLI";
  const fs::path fsScene = m_fsFolder / "Scene.XOB";
  const fs::path fsNotation = m_fsFolder / "Tune.XNO";
  ASSERT_TRUE(QvUIFileIO::IOSlide_Write(QvBoostPath(fsSlide), spSlide));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsScene), spScene));
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsNotation), spNotation));
  EXPECT_FALSE(spNotation->Get_bModified());

  const struct {
    fs::path fsPath;
    const char* szRoot;
  } aDocuments[] = {{fsSlide, "slide"}, {fsScene, "geometry"}, {fsNotation, "notation"}};
  for (const auto& d : aDocuments) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(d.fsPath.c_str(), pugi::parse_default | pugi::parse_declaration)) << d.szRoot;
    EXPECT_STREQ(document.first_child().attribute("version").value(), "1.0");
    EXPECT_STREQ(document.document_element().name(), d.szRoot);
  }
  const boost::shared_ptr<QvSlide> spBack = NewEmptySlide();
  ASSERT_TRUE(IO()->IOSlide_Read(QvBoostPath(fsSlide), spBack, {}));
  EXPECT_EQ(spBack->Get_nBpm(), 96u);
  EXPECT_EQ(spBack->Get_nItems(QV_SLIDEROOT_SECTION), 2u);
  // No temporary file is left beside what was written.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_fsFolder), fs::directory_iterator()), 3);
}

// U+FFFE and U+FFFF are no XML characters, not even as references: a section's name, a cell's text
// and a scene's camera, channel and material names holding them make files xmllint reads, each of
// them written as U+FFFD.
TEST_F(QvNativeFilesTest, NamesHoldingCharactersNoXmlTakesMakeWellFormedFiles) {
  // Files the program reads, whose names hold the two characters as UTF-8 (as its own writer left
  // them before).
  const std::string szName = "a\xEF\xBF\xBE" "b\xEF\xBF\xBF";
  const fs::path fsInSlide = m_fsFolder / "In.xli", fsInScene = m_fsFolder / "In.xob";
  std::ofstream(fsInSlide, std::ios::binary) << "<?xml version=\"1.0\" ?>\n<slide bpm=\"96\">\n"
                                                "    <verse section=\"" << szName << "\">\n        <roman />\n    </verse>\n"
                                                "    <moviecanvas>\n        <moviecell cell=\"1\" text=\"" << szName
                                             << "\" />\n    </moviecanvas>\n</slide>\n";
  std::ofstream(fsInScene, std::ios::binary) << "<?xml version=\"1.0\" ?>\n<geometry>\n    <camera name=\"" << szName
                                                << "\">\n        <channel name=\"" << szName << "\" />\n    </camera>\n"
                                                   "    <material name=\"" << szName << "\" />\n</geometry>\n";
  const boost::shared_ptr<QvSlide> spSlide = NewEmptySlide();
  ASSERT_TRUE(IO()->IOSlide_Read(QvBoostPath(fsInSlide), spSlide, {}));
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  ASSERT_TRUE(IO()->IOGeometry_Read(QvBoostPath(fsInScene), spScene, {}));
  const fs::path fsSlide = m_fsFolder / "Song.xli", fsScene = m_fsFolder / "Scene.xob";
  ASSERT_TRUE(QvUIFileIO::IOSlide_Write(QvBoostPath(fsSlide), spSlide));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsScene), spScene));
  for (const fs::path& fsPath : {fsSlide, fsScene}) {
    int iStatus = -1;
    const std::string szLint = QvRunProgram({"/usr/bin/xmllint", "--noout", fsPath.string()}, &iStatus);
    EXPECT_EQ(iStatus, 0) << fsPath << ": " << szLint;
    std::ifstream in(fsPath, std::ios::binary);
    const std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(szText.find("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"), std::string::npos) << fsPath;
    EXPECT_EQ(szText.find("\xEF\xBF\xBE"), std::string::npos) << fsPath;
    EXPECT_EQ(szText.find("\xEF\xBF\xBF"), std::string::npos) << fsPath;
  }
}

TEST_F(QvNativeFilesTest, WritersRefuseWhatNoReaderTakesAndLeaveNoPartialFile) {
  const boost::shared_ptr<QvRecordingInterchange> spInterchange = boost::make_shared<QvRecordingInterchange>();
  spInterchange->m_bAnswer = true;
  const QvScopedHost<QvInterchangeFormats> scopedInterchangeFormats(spInterchange);
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  for (const char* szName : {"Tune.mxl", "Tune.gp3", "Tune.xli"})
    EXPECT_FALSE(QvUIFileIO::IONotation_Write(QvBoostPath(m_fsFolder / szName), spNotation)) << szName;
  EXPECT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(m_fsFolder / "Tune.XML"), spNotation));
  EXPECT_EQ(spInterchange->m_vwszCalls, std::vector<std::wstring>{L"write Tune.XML"});
  EXPECT_FALSE(QvUIFileIO::IOGeometry_Write(QvBoostPath(m_fsFolder / "Scene.xno"), NewScene()));
  EXPECT_FALSE(QvUIFileIO::IOSlide_Write(QvBoostPath(m_fsFolder / "Song.xob"), NewEmptySlide()));
  EXPECT_FALSE(QvUIFileIO::IOSlide_Write(QvBoostPath(m_fsFolder / "Song.xli"), {}));
  EXPECT_FALSE(QvUIFileIO::IOSlide_Write(QvBoostPath(m_fsFolder / "missing" / "Song.xli"), NewEmptySlide()));
  EXPECT_TRUE(fs::is_empty(m_fsFolder));
}

TEST_F(QvNativeFilesTest, TheSameNotationFileIsNotReadAgainWithinThirtySeconds) {
  static QvClockChrono::qvTimePoint s_tNow;
  s_tNow = QvClockChrono::qvTimePoint(std::chrono::seconds(1000));
  QvClockChrono::Set_fnNow([] { return s_tNow; });
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_NOTATION, L"Tune");
  const boost::shared_ptr<QvNotation> spLoaded = boost::make_shared<QvNotation>(nullptr);
  spEntry->Set_spItem(spLoaded);

  // A failed read is not remembered, so it does not hold back the next one.
  EXPECT_FALSE(IO()->IONotation_Read(QvBoostPath(m_fsFolder / "Tune.xno"), spLoaded, {}));
  EXPECT_FALSE(s_klast_file_read_NOTATION.Get_bSameFileTooSoon(QvWidePath(m_fsFolder / "Tune.xno")));

  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  ASSERT_TRUE(IO()->IONotation_Read(Data("Tune.XNO"), spNotation, {}));
  s_tNow += std::chrono::seconds(29);
  EXPECT_FALSE(IO()->IONotation_Read(Data("Tune.XNO"), boost::make_shared<QvNotation>(nullptr), {}));
  EXPECT_TRUE(spLoaded->Get_bTarget());
  s_tNow += std::chrono::seconds(2);
  EXPECT_TRUE(IO()->IONotation_Read(Data("Tune.XNO"), boost::make_shared<QvNotation>(nullptr), {}));
}

}  // namespace

// The damaged native files of tests/generic/data/damaged-native, loaded as a project loads its
// entries. Each gives its item or the one alert the user reads, "The file "<path>" cannot be read: "
// and the reason below; a refused file leaves the entry without item, the library as it was and
// the project unmodified.
TEST_F(QvNativeFilesTest, EveryDamagedNativeFileLoadsOrGivesAClearAlert) {
  const wchar_t* const kEmpty = L"it is not well-formed XML (it holds no element).";
  const struct {
    const char* szFile;
    const wchar_t* wszWhy;  // nullptr: it loads
  } aCases[] = {
      {"empty.xli", kEmpty},
      {"binary.xli", kEmpty},
      // Native files are UTF-8 only; a UTF-16 file is refused rather than read as garbage.
      {"utf16.xli", L"it is not well-formed XML (Could not determine tag type at byte 3)."},
      {"truncated.xli", L"it is not well-formed XML (Error parsing start element tag at byte 81)."},
      {"truncated.xno", L"it is not well-formed XML (Error parsing start element tag at byte 63)."},
      {"truncated.xob", L"it is not well-formed XML (Error parsing start element tag at byte 62)."},
      {"unclosed-section.xli", L"it is not well-formed XML (Start-end tags mismatch at byte 72)."},
      {"deep-nesting.xli", L"its elements are nested too deeply."},
      // Another kind of document under the extension would otherwise be read into the wrong item.
      {"wrong-root.xli", L"it holds no slide element."},
      {"wrong-root.xno", L"it holds no notation element."},
      {"wrong-root.xob", L"it holds no geometry element."},
      {"declaration-only.xli", nullptr},
      {"wrong-kind-attributes.xli", nullptr},
      {"out-of-range.xli", nullptr},
      {"huge-counts.xli", nullptr},
      {"audio-claims-long-silence.xli", nullptr},
      {"non-utf8-names.xli", nullptr},
      {"unknown-elements.xli", nullptr},
      {"unknown-elements.xno", nullptr},
      {"unknown-elements.xob", nullptr},
  };
  const fs::path fsData = fs::path("tests") / "generic" / "data" / "damaged-native";
  const auto LibraryCounts = [] {
    return std::array<unsigned, 3>{Library()->Get_nItems(QV_LIBROOT_SLIDE), Library()->Get_nItems(QV_LIBROOT_NOTATION),
                                   Library()->Get_nItems(QV_LIBROOT_GEOMETRY)};
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szFile);
    const fs::path fsFile = m_fsFolder / c.szFile;
    ASSERT_TRUE(fs::copy_file(fsData / c.szFile, fsFile));
    const std::string szExt = fsFile.extension().string();
    const qvMedia eMedia = szExt == ".xli" ? QV_MEDIA_SLIDE : szExt == ".xno" ? QV_MEDIA_NOTATION : QV_MEDIA_GEOMETRY;
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, eMedia, L"Damaged");
    spEntry->Set_wfsPath(QvBoostPath(fsFile));
    m_spProject->Set_bModified(false);
    const QvScopedValue scopedForgetLastRead(s_klast_file_read_NOTATION, QvLastFileRead());
    QvTestPanels::Clear();
    const std::array<unsigned, 3> anBefore = LibraryCounts();
    boost::shared_ptr<QvItem> spItem;
    EXPECT_NO_THROW(spItem = IO()->LoadItem(spEntry));
    EXPECT_EQ(static_cast<bool>(spItem), !c.wszWhy);
    if (!c.wszWhy) {
      EXPECT_TRUE(QvTestPanels::Messages().empty());
      continue;
    }
    EXPECT_EQ(QvTestPanels::Messages(),
              std::vector<std::wstring>{L"The file \"" + QvWidePath(fsFile) + L"\" cannot be read: " + c.wszWhy});
    EXPECT_FALSE(spEntry->Get_spItem());
    EXPECT_EQ(LibraryCounts(), anBefore);
    EXPECT_FALSE(m_spProject->Get_bModified());
  }
}

// Image media go to the image item's own files: a bitmap by its raster format, a path without
// extension with the kind's default, and nothing that is not an image file.
TEST_F(QvNativeFilesTest, ImageMediaAreReadAndWrittenByTheImageItem) {
  QvMediaFormats formats;
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 4, 2, 3);
  double rgba[4] = {1, 0, 0, 1};
  spImage->Set_cPixel(rgba, 4, 2);
  ASSERT_TRUE(formats.Write(QV_MEDIA_IMAGE, QvBoostPath(m_fsFolder / "Cover.png"), spImage));
  ASSERT_TRUE(formats.Write(QV_MEDIA_IMAGE, QvBoostPath(m_fsFolder / "Plain"), spImage));
  EXPECT_TRUE(fs::exists(m_fsFolder / "Plain.tif")) << "a new bitmap's default extension";
  EXPECT_FALSE(formats.Write(QV_MEDIA_IMAGE, QvBoostPath(m_fsFolder / "Cover.xli"), spImage));
  EXPECT_FALSE(formats.Write(QV_MEDIA_IMAGE, QvBoostPath(m_fsFolder / "Cover.png"), NewEmptySlide()));

  for (const char* szName : {"Cover.png", "Plain.tif"}) {
    const boost::shared_ptr<QvImageStl> spRead = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
    spRead->Set_bModified(true);
    ASSERT_TRUE(formats.Read(QV_MEDIA_IMAGE, QvBoostPath(m_fsFolder / szName), spRead)) << szName;
    EXPECT_EQ(spRead->Get_nNx(), 4u) << szName;
    EXPECT_FALSE(spRead->Get_bModified()) << szName;
    double out[4] = {0, 0, 0, 0};
    spRead->Get_cPixel(4, 2, out);
    EXPECT_EQ(out[0], 1.0) << szName << ": 8-bit samples come back as they were";
  }
  fs::copy_file(m_fsFolder / "Cover.png", m_fsFolder / "Cover.xli");
  EXPECT_FALSE(formats.Read(QV_MEDIA_IMAGE, QvBoostPath(m_fsFolder / "Cover.xli"),
                            boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP)));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Cover.~write.png")) << "no temporary is left behind";
}
