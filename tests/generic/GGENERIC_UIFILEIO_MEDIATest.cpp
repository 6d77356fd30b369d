// Image and MIDI media through the file service (every extension of the kind, in any letter case;
// MIDI under any name, checked with midicsv), the preview files beside media, and the text check
// and HTML export names.
#include <gtest/gtest.h>

#include <set>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_MIDI.h"
#include "support/QvRunProgram.h"

namespace fs = std::filesystem;

namespace {

class QvMediaFilesTest : public QvDocRootTest {
protected:
  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }
  // A Standard MIDI File of one note written by csvmidi, under the name given.
  fs::path WriteMidi(const fs::path& fsRelative) {
    const fs::path fsCsv = m_fsFolder / "note.csv", fsPath = m_fsFolder / fsRelative;
    std::ofstream(fsCsv) << "0, 0, Header, 1, 1, 480\n1, 0, Start_track\n1, 0, Tempo, 500000\n"
                            "1, 0, Note_on_c, 0, 64, 90\n1, 960, Note_off_c, 0, 64, 0\n1, 960, End_track\n"
                            "0, 0, End_of_file\n";
    int iStatus = -1;
    QvRunProgram({"/usr/bin/csvmidi", fsCsv.string(), fsPath.string()}, &iStatus);
    EXPECT_EQ(iStatus, 0);
    return fsPath;
  }
  static std::string Bytes(const fs::path& fsPath) {
    std::ifstream in(fsPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

}  // namespace

TEST_F(QvMediaFilesTest, EveryImageExtensionReadsInAnyLetterCaseAndTheEntryFollowsTheFile) {
  for (const char* szName : {"photo.PNG", "picture.tiff", "picture.TIF", "shot.jpeg", "shot.JPG"}) {
    const fs::path fsPath = WritePicture(szName);
    const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(AddProject(), QV_MEDIA_IMAGE, L"Photo");
    spEntry->Set_wfsPath(QvBoostPath(m_fsFolder / "elsewhere.png"));
    ASSERT_TRUE(IO()->IOImage_Read(QvBoostPath(fsPath), spImage, spEntry)) << szName;
    EXPECT_EQ(spImage->Get_nNx(), 4u) << szName;
    EXPECT_EQ(spImage->Get_eImage(), QV_IMAGE_BITMAP) << szName;
    EXPECT_FALSE(spImage->Get_bModified()) << szName;
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsPath) << szName;
  }
  // Extensions of other kinds are refused before anything is read.
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
  EXPECT_FALSE(IO()->IOImage_Read(QvBoostPath(WriteFile("photo.mov", "moov")), spImage, {}));
  EXPECT_FALSE(IO()->IOImage_Read(QvBoostPath(WritePicture("photo.png")), {}, {}));
}

TEST_F(QvMediaFilesTest, AnImageWithoutExtensionIsWrittenWithItsKindsDefault) {
  const boost::shared_ptr<QvImageStl> spBitmap = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 4, 4, 3);
  ASSERT_TRUE(IO()->IOImage_Write(QvBoostPath(m_fsFolder / "Plain"), spBitmap));
  EXPECT_TRUE(fs::is_regular_file(m_fsFolder / "Plain.tif"));
  EXPECT_FALSE(IO()->IOImage_Write(QvBoostPath(m_fsFolder / "Plain.wav"), spBitmap));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Plain.wav"));
}

TEST_F(QvMediaFilesTest, AMidiFileOfAnyNameLoadsAndASonglessItemWritesNothing) {
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(nullptr);
  const fs::path fsOdd = WriteMidi("tune.dat");
  ASSERT_TRUE(IO()->IOMidi_Read(QvBoostPath(fsOdd), spMidi, {}));
  ASSERT_TRUE(spMidi->Get_spMidiData());
  EXPECT_EQ(QvStdPath(spMidi->Get_wfsPath()), fsOdd);
  EXPECT_FALSE(spMidi->Get_bModified());
  EXPECT_NEAR(spMidi->Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 1000.0, 50.0);

  // Written back as format 1, the note is still there for an outside reader.
  const fs::path fsOut = m_fsFolder / "out.mid";
  ASSERT_TRUE(IO()->IOMidi_Write(QvBoostPath(fsOut), spMidi));
  int iStatus = -1;
  const std::string szCsv = QvRunProgram({"/usr/bin/midicsv", fsOut.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0);
  EXPECT_NE(szCsv.find("Header, 1,"), std::string::npos) << szCsv;
  EXPECT_NE(szCsv.find("Note_on_c, 0, 64, 90"), std::string::npos) << szCsv;

  const boost::shared_ptr<QvMidi> spEmpty = boost::make_shared<QvMidi>(nullptr);
  EXPECT_FALSE(IO()->IOMidi_Write(QvBoostPath(m_fsFolder / "empty.mid"), spEmpty));
  EXPECT_FALSE(fs::exists(m_fsFolder / "empty.mid"));
  EXPECT_FALSE(IO()->IOMidi_Read(QvBoostPath(m_fsFolder / "missing.mid"), spEmpty, {}));
  EXPECT_FALSE(IO()->IOMidi_Read(QvBoostPath(WriteFile("noise.mid", "MThd but not really")), spEmpty, {}));
  EXPECT_FALSE(spEmpty->Get_spMidiData());
}

TEST_F(QvMediaFilesTest, AMovieWithoutMovieServicesIsNotRead) {
  // Without the platform's services nothing opens: the reader says false rather than take a
  // movie of nothing.
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  EXPECT_FALSE(IO()->IOMovie_Read(QvBoostPath(WriteFile("clip.mov", "moov")), spMovie, {}));
  EXPECT_FALSE(IO()->IOMovie_Read(QvBoostPath(WriteFile("clip.png", "moov")), spMovie, {}));
}

// ---- Previews -------------------------------------------------------------------------------------

namespace {

class QvPreviewFilesTest : public QvMediaFilesTest {
protected:
  // An image entry of the project at the path, with a loaded image and a preview picture.
  boost::shared_ptr<QvMediaEntry> ImageEntry(const boost::shared_ptr<QvProject>& spProject, const fs::path& fsPath) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
    spEntry->Set_wfsPath(QvBoostPath(fsPath));
    return spEntry;
  }
  static void GivePicture(QvMediaEntry& entry) {
    entry.m_spPreviewTexture = boost::make_shared<QvGLTexture>();
    ASSERT_TRUE(entry.m_spPreviewTexture->InitTex(L"P", true, 256, 256, 4, QV_TEXFUNCTION_MODULATE, false, true, false,
                                                  0, 0.0f));
  }
};

}  // namespace

TEST_F(QvPreviewFilesTest, AMissingOrUnreadablePreviewIsTheCallersToRender) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const fs::path fsImage = WritePicture("Lesson.lesson/Image/Photo.png");
  const boost::shared_ptr<QvMediaEntry> spEntry = ImageEntry(spProject, fsImage);
  // No file: false, and the caller renders; a preview written is read back.
  EXPECT_FALSE(IO()->LoadPreview(spEntry));
  GivePicture(*spEntry);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  EXPECT_TRUE(fs::is_regular_file(fsImage.parent_path() / "Photo.xim"));
  EXPECT_TRUE(IO()->LoadPreview(spEntry));
  // A damaged preview file is no preview either.
  std::ofstream(fsImage.parent_path() / "Photo.xim", std::ios::binary | std::ios::trunc) << "damaged";
  EXPECT_FALSE(IO()->LoadPreview(spEntry));
  // Without a picture there is nothing to write.
  const boost::shared_ptr<QvMediaEntry> spBare = ImageEntry(spProject, fsImage);
  EXPECT_FALSE(IO()->WritePreview(spBare));
}

TEST_F(QvPreviewFilesTest, APreviewNeverReplacesAMediaFile) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const fs::path fsXim = WriteFile("Lesson.lesson/Image/photo.xim", "the image itself");
  const fs::path fsPng = WritePicture("Lesson.lesson/Image/photo.png");
  const boost::shared_ptr<QvMediaEntry> spXim = ImageEntry(spProject, fsXim);
  const boost::shared_ptr<QvMediaEntry> spPng = ImageEntry(spProject, fsPng);
  const struct {
    boost::shared_ptr<QvMediaEntry> spEntry;
    const char* szPreview;
  } aCases[] = {{spXim, "photo.xim.xim"}, {spPng, "photo.png.xim"}};
  for (const auto& c : aCases) {
    EXPECT_EQ(QvStdPath(c.spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM)), fsXim.parent_path() / c.szPreview);
    GivePicture(*c.spEntry);
    ASSERT_TRUE(IO()->WritePreview(c.spEntry)) << c.szPreview;
    EXPECT_TRUE(fs::is_regular_file(fsXim.parent_path() / c.szPreview));
  }
  EXPECT_EQ(Bytes(fsXim), "the image itself");
  // Without an image entry of its name, photo.png's preview is photo.xim again.
  spProject->Del_spMediaEntry(spXim, false);
  EXPECT_EQ(QvStdPath(spPng->Get_wfsPreviewPath(QV_PREVIEW_XIM)), fsXim);
}

// Pictures of one stem in one folder each keep a preview of their own; the same stem in another
// folder, or alone, keeps the stem's preview.
TEST_F(QvPreviewFilesTest, FilesOfOneStemEachHaveAPreviewOfTheirOwn) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const fs::path fsFolder = m_fsFolder / "Lesson.lesson/Image";
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  for (const char* szName : {"plain.png", "plain.jpg", "plain.bmp", "plain.tif", "plain.svg"})
    vspEntries.push_back(ImageEntry(spProject, fsFolder / szName));
  const boost::shared_ptr<QvMediaEntry> spElsewhere = ImageEntry(spProject, m_fsFolder / "Lesson.lesson/Other/plain.png");
  std::set<fs::path> setPreviews;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspEntries) {
    const fs::path fsPreview = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM));
    EXPECT_EQ(fsPreview, QvStdPath(spEntry->Get_wfsPath()).string() + ".xim");
    setPreviews.insert(fsPreview);
  }
  EXPECT_EQ(setPreviews.size(), vspEntries.size()) << "one preview file each";
  EXPECT_EQ(QvStdPath(spElsewhere->Get_wfsPreviewPath(QV_PREVIEW_XIM)), m_fsFolder / "Lesson.lesson/Other/plain.xim");
  // The last of its stem left keeps the stem's preview again.
  for (std::size_t zi = 1; zi < vspEntries.size(); ++zi) spProject->Del_spMediaEntry(vspEntries[zi], false);
  EXPECT_EQ(QvStdPath(vspEntries[0]->Get_wfsPreviewPath(QV_PREVIEW_XIM)), fsFolder / "plain.xim");
}

TEST_F(QvPreviewFilesTest, ASlidesPreviewsAreItsPictureAndItsMidi) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Verse");
  const fs::path fsSlide = WriteFile("Lesson.lesson/Slide/Verse.xli", "<slide/>");
  spEntry->Set_wfsPath(QvBoostPath(fsSlide));
  GivePicture(*spEntry);
  // The MIDI the preview makes is its own: the item being edited (the work view follows it) stays
  // the edited target, which a new MIDI item would otherwise take as it is made.
  QvId& idEditable = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  const QvScopedValue scopedEditable(idEditable, spEntry->Get_spItem()->m_id);
  ASSERT_TRUE(IO()->WritePreview(spEntry));
  EXPECT_EQ(idEditable, spEntry->Get_spItem()->m_id);
  EXPECT_TRUE(fs::is_regular_file(fsSlide.parent_path() / "Verse.xim"));
  EXPECT_TRUE(fs::is_regular_file(fsSlide.parent_path() / "Verse.mid"));
  int iStatus = -1;
  QvRunProgram({"/usr/bin/midicsv", (fsSlide.parent_path() / "Verse.mid").string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << "the MIDI preview is a Standard MIDI File";
}

// Names that are no UTF-8 (Latin-1 "caf\xE9", as old disks give them) keep their bytes through the
// MIDI reader and writer, the picture reader and the previews: two pictures whose names differ in
// that byte get two previews, not one "caf\xEF\xBF\xBD.xim".
TEST_F(QvPreviewFilesTest, LatinOneNamesKeepTheirBytesForMidiPicturesAndPreviews) {
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(nullptr);
  const fs::path fsMidi = WriteMidi("caf\xE9.mid");
  ASSERT_TRUE(IO()->IOMidi_Read(QvBoostPath(fsMidi), spMidi, {}));
  EXPECT_NEAR(spMidi->Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 1000.0, 50.0);
  ASSERT_TRUE(IO()->IOMidi_Write(QvBoostPath(m_fsFolder / "caf\xE8.mid"), spMidi));
  int iStatus = -1;
  QvRunProgram({"/usr/bin/midicsv", (m_fsFolder / "caf\xE8.mid").string()}, &iStatus);
  EXPECT_EQ(iStatus, 0);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  for (const char* szName : {"caf\xE9", "caf\xE8"}) {
    const fs::path fsPicture = WritePicture(std::string("Lesson.lesson/Image/") + szName + ".png");
    const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
    ASSERT_TRUE(IO()->IOImage_Read(QvBoostPath(fsPicture), spImage, {}))
        << (QvTestPanels::Messages().empty() ? std::string(szName) : QvUtf8::Encode(QvTestPanels::Messages().back()));
    EXPECT_EQ(spImage->Get_nNx(), 4u) << szName;
    const boost::shared_ptr<QvMediaEntry> spEntry = ImageEntry(spProject, fsPicture);
    GivePicture(*spEntry);
    ASSERT_TRUE(IO()->WritePreview(spEntry)) << szName;
    EXPECT_TRUE(fs::is_regular_file(fsPicture.parent_path() / (std::string(szName) + ".xim"))) << szName;
    EXPECT_TRUE(IO()->LoadPreview(spEntry)) << szName;
  }
  EXPECT_FALSE(fs::exists(m_fsFolder / "Lesson.lesson/Image/caf\xEF\xBF\xBD.xim"));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// ---- XML text and HTML export names ---------------------------------------------------------------

TEST(QvXmlTextTest, TheThreeUnsafeCharactersBecomeHyphensAndTheLengthStays) {
  const struct {
    const wchar_t* wszIn;
    const wchar_t* wszOut;
    bool bUnsafe;
  } aCases[] = {{L"a\"b\"<c>d", L"a-b--c-d", true},
                {L"", L"", false},
                {L"Tom & Jerry's", L"Tom & Jerry's", false},
                {L">", L"-", true}};
  for (const auto& c : aCases) {
    EXPECT_EQ(QvUIFileIO::Get_bContainsInvalidXMLCharacters(c.wszIn), c.bUnsafe) << QvUtf8::Encode(c.wszIn);
    const std::wstring wszOut = QvUIFileIO::ReplaceInvalidXMLCharacters(c.wszIn);
    EXPECT_EQ(wszOut, c.wszOut);
    EXPECT_EQ(wszOut.size(), std::wstring(c.wszIn).size());
  }
}

TEST(QvHtmlExportTest, ExportNamesGoIntoTheKindsFolderOfTheTemporaryHtmlFolder) {
  const std::wstring wszTemp =
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"");
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  EXPECT_EQ(spIO->Get_wszLibraryHTMLFileName(L"Intro", L".xli", QV_MEDIA_SLIDE), wszTemp + L"HTML/Intro.xli");
  EXPECT_EQ(spIO->Get_wszLibraryHTMLFileName(L"Take.wav", L".aif", QV_MEDIA_AUDIO), wszTemp + L"HTML/audio/Take.wav");
  EXPECT_EQ(spIO->Get_wszLibraryHTMLFileName(L"Clip", L".mov", QV_MEDIA_MOVIE), wszTemp + L"HTML/movies/Clip.mov");
  double f0 = 1.5, f1 = 2.5;
  EXPECT_TRUE(spIO->IOItem_ExportHTML(0, L"", false, &f0, &f1, false, false));
  EXPECT_EQ(f0, 1.5);
  EXPECT_EQ(f1, 2.5);
}

// The damaged MIDI files of tests/generic/data/damaged-midi, each refused with an alert naming the
// file and the reader's reason; the item stays without a song and the file is as it was.
TEST_F(QvMediaFilesTest, EveryDamagedMidiFileIsRefusedNamingTheFileAndWhy) {
  const struct {
    const char* szFile;
    const wchar_t* wszWhy;
  } aCases[] = {
      {"empty.mid", L"No MThd chunk header (not a MIDI file)"},
      {"riff_wave.mid", L"RIFF file is not of type RMID"},
      {"mthd_length_7.mid", L"Length of MThd chunk was not 6."},
      {"format_3.mid", L"Unknown MIDI file format (not 0, 1, or 2)."},
      {"division_zero.mid", L"The MIDI file's division is 0 pulses per quarter note."},
      {"smpte_division.mid", L"The MIDI file counts time in SMPTE frames, which is not supported."},
      {"huge_chunk.mid", L"MTrk has invalid size."},
      {"truncated_mtrk.mid", L"MTrk has invalid size."},
      {"endless_delta.mid", L"An MTrk event runs past the end of its chunk."},
  };
  const fs::path fsData = fs::path("tests") / "generic" / "data" / "damaged-midi";
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szFile);
    QvTestPanels::Clear();
    const fs::path fsFile = fsData / c.szFile;
    const std::string szBefore = Bytes(fsFile);
    const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(nullptr);
    EXPECT_FALSE(IO()->IOMidi_Read(QvBoostPath(fsFile), spMidi, {}));
    EXPECT_FALSE(spMidi->Get_spMidiData());
    EXPECT_EQ(QvTestPanels::Messages(),
              std::vector<std::wstring>{L"The file \"" + QvUtf8::Decode(fsFile.string()) + L"\" cannot be read: " + c.wszWhy});
    EXPECT_EQ(Bytes(fsFile), szBefore);
  }
  // A file that is not there is the caller's to report: no alert from the reader.
  QvTestPanels::Clear();
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(nullptr);
  EXPECT_FALSE(IO()->IOMidi_Read(QvBoostPath(m_fsFolder / "missing.mid"), spMidi, {}));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}
