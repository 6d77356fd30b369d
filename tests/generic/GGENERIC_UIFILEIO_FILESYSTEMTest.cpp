// The file-name rules of the file service: media kinds and filters by extension, project folders,
// and the two numbering schemes, checked in a temporary folder.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

namespace fs = std::filesystem;
using IO = QvUIFileIO;

namespace {

// Runs each name through four lookups that must agree: kind from the path, file filter, allowed
// extension and kind from the extension. Upper and lower case are mixed because case must not
// matter.
TEST(QvUIFileIOExtensions, MediaKindImageKindAndFilterOfAName) {
  struct qvCase {
    const wchar_t* wszName;
    bool bAccepted;
    // A refused name still answers QV_MEDIA_SLIDE here, so this value alone does not tell a slide
    // from a file that is no medium; Get_bAllowedExtension does.
    qvMedia eMedia;    // what Get_eMediaFromPath answers
    qvImage eImage;    // written for images only; QV_IMAGE_COUNT means "left alone"
    qvFileFilter eFilter;
  } const cases[] = {
      {L"PHOTO.JPEG", true, QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, QV_FILEFILTER_JPEG},
      {L"scan.rgb", true, QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, QV_FILEFILTER_RGB},
      {L"Scan.RGBA", true, QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, QV_FILEFILTER_RGBA},
      {L"photo.jpg", true, QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, QV_FILEFILTER_JPG},
      {L"drawing.SVG", true, QV_MEDIA_IMAGE, QV_IMAGE_VECTOR, QV_FILEFILTER_SVG},
      {L"notes.txt", false, QV_MEDIA_SLIDE, QV_IMAGE_COUNT, QV_FILEFILTER_TXT},
      {L"song.xml", true, QV_MEDIA_NOTATION, QV_IMAGE_COUNT, QV_FILEFILTER_XML},
      {L"README", false, QV_MEDIA_SLIDE, QV_IMAGE_COUNT, QV_FILEFILTER_ANY},
      {L"archive.tar.gz", false, QV_MEDIA_SLIDE, QV_IMAGE_COUNT, QV_FILEFILTER_ANY},
      {L"a.b.mid", true, QV_MEDIA_MIDI, QV_IMAGE_COUNT, QV_FILEFILTER_MID},
      {L"Take.WAV", true, QV_MEDIA_AUDIO, QV_IMAGE_COUNT, QV_FILEFILTER_WAV},
      {L"clip.mpeg", true, QV_MEDIA_MOVIE, QV_IMAGE_COUNT, QV_FILEFILTER_MPEG},
      {L"clip.MPG", true, QV_MEDIA_MOVIE, QV_IMAGE_COUNT, QV_FILEFILTER_MPG},
      {L"/p/Song.lesson", false, QV_MEDIA_SLIDE, QV_IMAGE_COUNT, QV_FILEFILTER_LESSON},
      {L"Guitar.obj", true, QV_MEDIA_GEOMETRY, QV_IMAGE_COUNT, QV_FILEFILTER_OBJ},
  };
  for (const qvCase& c : cases) {
    const boost::filesystem::path wfsPath = QvBoostPath(std::wstring(c.wszName));
    // Starts at a value that is no image kind, so that a write for a sound or a text would show.
    qvImage eImage = QV_IMAGE_COUNT;
    EXPECT_EQ(IO::Get_eMediaFromPath(wfsPath, &eImage), c.eMedia) << c.wszName;
    EXPECT_EQ(eImage, c.eImage) << c.wszName;
    EXPECT_EQ(IO::Get_eFileFilter(wfsPath), c.eFilter) << c.wszName;
    const std::wstring wszName(c.wszName);
    const std::size_t at = wszName.rfind(L'.');
    // Keeps the dot and takes only the last ending: "archive.tar.gz" gives ".gz", "a.b.mid" gives
    // ".mid", and "README" gives an empty string, which must be refused as well.
    const std::wstring wszExt = at == std::wstring::npos ? L"" : wszName.substr(at);
    EXPECT_EQ(IO::Get_bAllowedExtension(wszExt), c.bAccepted) << c.wszName;
    // Starts at a kind that none of the refused names would plausibly produce, so the check below
    // can tell "left alone" from the slide that Get_eMediaFromPath answers.
    qvMedia eMedia = QV_MEDIA_MOVIE;
    // The image kind may be left out by passing null, even for image extensions.
    EXPECT_EQ(IO::Get_eMediaFromExtension(wszExt, &eMedia, nullptr), c.bAccepted) << c.wszName;
    if (!c.bAccepted) {
      EXPECT_EQ(eMedia, QV_MEDIA_MOVIE) << "a refused extension stores nothing";
    }
  }
  // Goes in two steps, from name to filter and from filter to text format; QV_FILEFILTER_ANY leads
  // to no format at all.
  EXPECT_EQ(IO::Get_eTextFormat(IO::Get_eFileFilter(boost::filesystem::path("notes.txt"))), QV_TEXTFORMAT_TEXT);
  EXPECT_EQ(IO::Get_eTextFormat(QV_FILEFILTER_DOC), QV_TEXTFORMAT_RTF);
  EXPECT_EQ(IO::Get_eTextFormat(QV_FILEFILTER_ANY), QV_TEXTFORMAT_NONE);
}

TEST(QvUIFileIOExtensions, EveryFilterHasItsOwnExtension) {
  // Relies on the filters being numbered from 0 without gaps up to QV_FILEFILTER_COUNT.
  for (int i = 0; i < QV_FILEFILTER_COUNT; ++i) {
    const qvFileFilter e = static_cast<qvFileFilter>(i);
    // This is the answer for unknown endings, so it has no extension that could lead back to it.
    if (e == QV_FILEFILTER_ANY) continue;
    // Goes from filter to extension and back. If two filters shared an extension, at least one of
    // them would come back as the other, so a new filter needs an ending of its own.
    EXPECT_EQ(IO::Get_eFileFilter(QvBoostPath(std::wstring(L"x") + QvFileFilters::Get_wszExtension(e))), e) << i;
  }
}

TEST(QvUIFileIOExtensions, ThreeLetterEndingsDefaultsAndExports) {
  EXPECT_TRUE(IO::Get_bPathExtension(L"texture.XIM", L"xim"));
  // The last letters are compared without asking for a dot, so a name that merely ends in "xim"
  // matches too.
  EXPECT_TRUE(IO::Get_bPathExtension(L"texturexim", L"xim"));
  // A name shorter than the extension is simply no match.
  EXPECT_FALSE(IO::Get_bPathExtension(L"im", L"xim"));
  // The beginning of an extension is not enough: "xi" does not match ".xim".
  EXPECT_FALSE(IO::Get_bPathExtension(L"a.xim", L"xi"));
  // The default depends on the image kind as well: a movie image gets the vector ending, a bitmap
  // ".tif".
  EXPECT_EQ(IO::Get_wszMediaDefaultExt(QV_MEDIA_IMAGE, QV_IMAGE_MOVIE), L".svg");
  EXPECT_EQ(IO::Get_wszMediaDefaultExt(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP), L".tif");
  struct qvExport {
    qvMedia eFrom, eTo;
    bool bExportable;
  } const exports[] = {{QV_MEDIA_SLIDE, QV_MEDIA_MOVIE, true},  {QV_MEDIA_MOVIE, QV_MEDIA_SLIDE, false},
                       {QV_MEDIA_MIDI, QV_MEDIA_AUDIO, true},   {QV_MEDIA_AUDIO, QV_MEDIA_MIDI, false},
                       {QV_MEDIA_IMAGE, QV_MEDIA_IMAGE, true},  {QV_MEDIA_SLIDE, QV_MEDIA_IMAGE, false},
                       {QV_MEDIA_SLIDE, QV_MEDIA_AUDIO, true},  {QV_MEDIA_NOTATION, QV_MEDIA_MIDI, false}};
  // Export has a direction: a slide can become a movie and MIDI can become audio, but neither
  // works the other way round.
  for (const qvExport& c : exports) EXPECT_EQ(IO::Get_bMediaExportable(c.eFrom, c.eTo), c.bExportable) << c.eFrom << c.eTo;
}

class QvUIFileIOPaths : public QvDocRootTest {
protected:
  // Sets the path without creating the folder, so tests can use places such as /p/Song.lesson that
  // do not exist, and check the path rules without the disk.
  boost::shared_ptr<QvProject> ProjectAt(const fs::path& fsFolder) {
    const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
    spProject->m_wfsPath = QvBoostPath(fsFolder);
    return spProject;
  }
  static fs::path Std(const boost::filesystem::path& wfs) { return QvStdPath(wfs); }
};

TEST_F(QvUIFileIOPaths, MediaLiveInTheFolderOfTheirKind) {
  const boost::shared_ptr<QvProject> spProject = ProjectAt("/p/Song.lesson");
  // A name without an extension gets the default of its kind; the next check shows that one
  // already given, such as ".aiff", is kept.
  EXPECT_EQ(Std(IO::Get_wszMediaCompleteFileName(spProject, QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, L"Take")),
            "/p/Song.lesson/Audio/Take.wav");
  EXPECT_EQ(Std(IO::Get_wszMediaCompleteFileName(spProject, QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, L"Take.aiff")),
            "/p/Song.lesson/Audio/Take.aiff");
  EXPECT_EQ(Std(IO::Get_wszMediaCompleteFileName(spProject, QV_MEDIA_IMAGE, QV_IMAGE_VECTOR, L"Logo")),
            "/p/Song.lesson/Image/Logo.svg");
  // A name never leaves the kind's folder.
  EXPECT_EQ(Std(IO::Get_wszMediaCompleteFileName(spProject, QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, L"../../etc/x.xli")),
            "/p/Song.lesson/Slide/x.xli");
  // Only the file name of the given path survives; its old folder is replaced by the project's
  // folder for the kind.
  EXPECT_EQ(Std(IO::MakeProjectPath(spProject, QV_MEDIA_GEOMETRY, boost::filesystem::path("/elsewhere/Guitar.xob"))),
            "/p/Song.lesson/Geometry/Guitar.xob");
  // Leading components decide, not the text: /p/Song.lessons is another folder.
  EXPECT_TRUE(IO::Get_bProjectPath(spProject, boost::filesystem::path("/p/Song.lesson/Audio/a.wav")));
  // The text "/p/Song.lesson" begins this path too, so a plain prefix comparison would wrongly
  // accept it.
  EXPECT_FALSE(IO::Get_bProjectPath(spProject, boost::filesystem::path("/p/Song.lessons/a.wav")));
  // The match has to start at the root; finding the project's components further down does not
  // count.
  EXPECT_FALSE(IO::Get_bProjectPath(spProject, boost::filesystem::path("/x/p/Song.lesson/a.wav")));
}

TEST_F(QvUIFileIOPaths, ProjectFoldersAreMadeOneLevelAtATime) {
  const fs::path fsProject = m_fsFolder / "Song.lesson";
  ASSERT_TRUE(IO::CreateProjectFolders(QvBoostPath(fsProject)));
  for (const char* szFolder : {"Slide", "Audio", "MIDI", "Image", "Notation", "Geometry", "Movie", "QuickLook"})
    EXPECT_TRUE(fs::is_directory(fsProject / szFolder)) << szFolder;
  WriteFile("Song.lesson/Slide/keep.xli");
  // Calling it again on a complete project succeeds and leaves the files in the folders untouched.
  EXPECT_TRUE(IO::CreateProjectFolders(QvBoostPath(fsProject)));
  EXPECT_TRUE(fs::exists(fsProject / "Slide" / "keep.xli"));

  const fs::path fsBroken = m_fsFolder / "Broken.lesson";
  WriteFile("Broken.lesson/Audio");  // a file where a folder belongs
  // The file named Audio blocks that folder and the whole call reports failure. Slide is there
  // afterwards, so a failed call can leave some folders behind.
  EXPECT_FALSE(IO::CreateProjectFolders(QvBoostPath(fsBroken)));
  EXPECT_TRUE(fs::is_directory(fsBroken / "Slide"));
  // The parent "missing" is not created on the way; only the project folder itself and those
  // inside it are made.
  EXPECT_FALSE(IO::CreateProjectFolders(QvBoostPath(m_fsFolder / "missing" / "Deep.lesson")));
}

// Scheme A: the trailing number keeps its leading zero, at least three characters stay in the base.
TEST_F(QvUIFileIOPaths, MakePathUniqueRenumbersTheStem) {
  // With "ab12.wav" taken, the base keeps "ab1" and only the 2 counts up, giving "ab13.wav".
  // "Take05.wav" becomes "Take06.wav", but "Take0.wav" gets a 1 appended and becomes "Take01.wav".
  // The long run of nines is not counted up either: a 1 is appended to it.
  struct qvCase {
    std::vector<const char*> vszExisting;
    const char* szAsked;
    const char* szGiven;
  } const cases[] = {
      {{}, "Take.wav", "Take.wav"},
      {{"Take.wav"}, "Take.wav", "Take1.wav"},
      {{"Take.wav", "Take1.wav"}, "Take.wav", "Take2.wav"},
      {{"Take05.wav"}, "Take05.wav", "Take06.wav"},
      {{"Take10.wav"}, "Take10.wav", "Take11.wav"},
      {{"abc.wav"}, "abc.wav", "abc1.wav"},
      {{"ab12.wav"}, "ab12.wav", "ab13.wav"},
      {{"Take0.wav"}, "Take0.wav", "Take01.wav"},
      {{"Take99999999999999.wav"}, "Take99999999999999.wav", "Take999999999999991.wav"},
  };
  for (const qvCase& c : cases) {
    const fs::path fsFolder = m_fsFolder / "a";
    // Each case starts from an empty folder; a Take.wav left by an earlier case would change the
    // answer to a later one.
    fs::remove_all(fsFolder);
    fs::create_directories(fsFolder);
    for (const char* sz : c.vszExisting) WriteFile(fs::path("a") / sz);
    EXPECT_EQ(Std(IO::MakePathUnique(QvBoostPath(fsFolder / c.szAsked))), fsFolder / c.szGiven) << c.szAsked;
  }
}

TEST_F(QvUIFileIOPaths, MakePathUniqueAnswersNoNameWhenEveryTryIsTaken) {
  WriteFile("Take.wav");
  // Together with Take.wav this takes every name up to Take254.wav, so 255 is the last number
  // tried. Once that is taken as well, the answer is an empty path, which callers have to check
  // for before they write.
  for (int i = 1; i <= 254; ++i) WriteFile("Take" + std::to_string(i) + ".wav");
  EXPECT_EQ(Std(IO::MakePathUnique(QvBoostPath(m_fsFolder / "Take.wav"))), m_fsFolder / "Take255.wav");
  WriteFile("Take255.wav");
  EXPECT_TRUE(IO::MakePathUnique(QvBoostPath(m_fsFolder / "Take.wav")).empty());
}

// Scheme B: the whole digit run is the number, written with at least two digits; a name an entry
// has claimed counts as taken even before its file exists.
TEST_F(QvUIFileIOPaths, MakeUniqueFileNameCountsFilesAndClaimedNames) {
  // "Take7.wav" becomes 08 because of the two-digit minimum, while "Take123.wav" grows to 124
  // without being cut. "12.wav" consists of digits only and still becomes "13.wav": unlike scheme
  // A, no characters are reserved for a base.
  struct qvCase {
    const char* szAsked;
    const char* szGiven;
  } const cases[] = {{"Take.wav", "Take01.wav"}, {"Take7.wav", "Take08.wav"}, {"Take123.wav", "Take124.wav"},
                     {"12.wav", "13.wav"}, {"Free.wav", "Free.wav"}};
  for (const qvCase& c : cases) {
    // Free.wav is not written, so its name is still available and must come back unchanged.
    if (std::string(c.szAsked) != "Free.wav") WriteFile(c.szAsked);
    // The path is both input and result: the call rewrites it in place and returns whether it
    // found a name.
    boost::filesystem::path wfsPath = QvBoostPath(m_fsFolder / c.szAsked);
    EXPECT_TRUE(IO::MakeUniqueFileName(wfsPath, false, L"", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP));
    EXPECT_EQ(Std(wfsPath), m_fsFolder / c.szGiven) << c.szAsked;
  }
  const boost::shared_ptr<QvProject> spProject = ProjectAt(m_fsFolder / "Song.lesson");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Claimed");
  // Giving the entry this path is the claim; no file is written, so the answers below come from
  // the project's entries.
  spEntry->Set_wfsPath(QvBoostPath(m_fsFolder / "Claimed.wav"));
  EXPECT_TRUE(IO::Get_bFileExists((m_fsFolder / "Claimed.wav").wstring()));
  // Claimed names are compared with their case, so "claimed.wav" remains free.
  EXPECT_FALSE(IO::Get_bFileExists((m_fsFolder / "claimed.wav").wstring()));
  boost::filesystem::path wfsPath = QvBoostPath(m_fsFolder / "Claimed.wav");
  EXPECT_TRUE(IO::MakeUniqueFileName(wfsPath, false, L"", QV_MEDIA_AUDIO, QV_IMAGE_BITMAP));
  EXPECT_EQ(Std(wfsPath), m_fsFolder / "Claimed01.wav");
  // Scheme A looks at the disk only.
  EXPECT_EQ(Std(IO::MakePathUnique(QvBoostPath(m_fsFolder / "Claimed.wav"))), m_fsFolder / "Claimed.wav");
}

TEST_F(QvUIFileIOPaths, UntitledAndTemporaryProjects) {
  const std::wstring wszTemp = QvOSDependent::Get_wszTemporaryFolder() + L"/";
  // No project has been added yet, so the answer falls back to an untitled project in the
  // temporary folder.
  EXPECT_EQ(QvWidePath(Std(IO::Get_wfsTargetProjectPath())), wszTemp + L"Untitled.lesson");
  // A relative path does not say where the project lies, so the fallback answer must stay the
  // same.
  const boost::shared_ptr<QvProject> spRelative = ProjectAt("relative/Song.lesson");
  EXPECT_EQ(QvWidePath(Std(IO::Get_wfsTargetProjectPath())), wszTemp + L"Untitled.lesson");
  // The file name puts the project into a folder of its own, Intro/Intro.lesson, whereas the
  // folder name on the next line lies directly in the temporary folder.
  EXPECT_EQ(IO::Get_wszProjectFileName(L"Intro"), wszTemp + L"Intro/Intro.lesson");
  EXPECT_EQ(IO::Get_wszProjectCompleteFolderName(L"Intro", true), wszTemp + L"Intro.lesson");
  const std::wstring wszName = IO::Get_wszRandomMediaName(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP);
  // 14 characters are the 6 of "Audio_" and 8 random capital letters. A fatal check, because the
  // substr(6) below would throw on a name shorter than that. Only the shape can be tested, not the
  // letters.
  ASSERT_EQ(wszName.size(), 14u);
  EXPECT_EQ(wszName.substr(0, 6), L"Audio_");
  for (wchar_t c : wszName.substr(6)) EXPECT_TRUE(c >= L'A' && c <= L'Z');
}

TEST_F(QvUIFileIOPaths, FileSizesPastTwoGibibytesAndUtf8Names) {
  // The two escaped bytes are one UTF-8 letter, so the name also has to survive the conversion to
  // wide characters and back.
  const fs::path fsLarge = m_fsFolder / "Gro\xC3\x9F.raw";
  {
    // The inner block closes the stream, so the last byte is written out before the size is asked
    // for.
    std::ofstream out(fsLarge, std::ios::binary);
    // Seeking to 3,221,225,471 and writing one byte gives exactly 3 GiB. The cast comes before the
    // shift because 3 << 30 does not fit a 32-bit int.
    out.seekp((std::streamoff(3) << 30) - 1);  // sparse: 3 GiB on paper, one byte on disk
    out.put('x');
  }
  // 3,221,225,472 is above 2,147,483,647, the largest signed 32-bit value, so a size held in an
  // int on the way would come out wrong.
  EXPECT_EQ(IO::Get_spUIFileIO()->IOGetFileSize(QvWidePath(fsLarge).c_str()), std::int64_t(3) << 30);
  // A missing file answers 0, the same as an empty one, so the size cannot be used to tell whether
  // a file exists.
  EXPECT_EQ(IO::Get_spUIFileIO()->IOGetFileSize((m_fsFolder / "none.raw").wstring().c_str()), 0);
}

}  // namespace
