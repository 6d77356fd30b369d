// The OS adaptor: its alerts, its predefined folders and its file panels with their file kinds.
//
// The alerts come first, then:
// ---- Predefined folders
// ---- File panels
#include "basics/QvOSDependent.h"
#include "basics/QvExeLocation.h"
#include "basics/QvUtf8.h"

#include "support/QvScopeEnv.h"
#include "support/QvTestPanels.h"
#include "support/QvTestLog.h"
#include "basics/QvBasicsState.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <errno.h>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A stand-in for the Qt platform: it answers as a user would have, and remembers what it was shown.
class QvScriptedPlatform final : public QvOSPlatform {
public:
  // Both panels return this one value. It starts false, while a headless error panel answers true,
  // so a false result shows that the installed platform was really asked.
  bool bAnswer = false;
  // Each panel overwrites these two, so only the last panel can be read back here. The order of
  // several panels has to be read from the adaptor's own log.
  std::wstring wszShownTitle, wszShownMessage;
  // Set by the yes/no panel alone; an error panel leaves it as it was, so 0 means that no question
  // has come through yet.
  unsigned nShownButtons = 0;
  bool ShowPanelError(const std::wstring& t, const std::wstring& m) override {
    wszShownTitle = t;
    wszShownMessage = m;
    return bAnswer;
  }
  // The last argument is unnamed and dropped, so a test cannot check through this class which
  // default a question was given.
  bool ShowPanelYesNo(const std::wstring& t, const std::wstring& m, unsigned n, bool) override {
    wszShownTitle = t;
    wszShownMessage = m;
    nShownButtons = n;
    return bAnswer;
  }
};

class QvOSDependentTest : public ::testing::Test {
protected:
  // The adaptor is shared by the whole test process, so panels from an earlier test would still be
  // in its log. The tests that expect exactly one record depend on this clearing.
  void SetUp() override { QvTestPanels::Clear(); }
};

// Every caller reaches the one adaptor: what one of them asks shows in the log another holds.
TEST_F(QvOSDependentTest, EveryCallerReachesTheOneAdaptor) {
  const boost::shared_ptr<QvOSDependent> spHeld = QvOSDependent::Get_spOSDependent();
  // Emptied through the held pointer and filled through a freshly fetched one: the single record
  // counted below can come only from the second call, and only if both pointers lead to the same
  // log.
  spHeld->ClearPanelLog();
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"asked elsewhere");
  const std::vector<qvPanelRecord> log = spHeld->Get_vPanelLog();
  // An ASSERT, because the next line indexes the first record; with an empty log that access would
  // be undefined behaviour rather than a failed test.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].wszMessage, L"asked elsewhere");
}

TEST_F(QvOSDependentTest, HeadlessPanelsAreRecordedAndAnsweredWithTheDefaultButton) {
  // No platform is installed here, so nobody is asked: the call records the panel and returns true
  // at once.
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error"));
  EXPECT_TRUE(QvTestPanels::Shown(L"alloc error"));
  const std::vector<qvPanelRecord> log = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  ASSERT_EQ(log.size(), 1u);
  // The caller passes only the message of an error panel; the title comes from the adaptor. A
  // yes/no panel, in contrast, is given its title by the caller.
  EXPECT_EQ(log[0].wszTitle, L"Quirabelle");
  EXPECT_FALSE(log[0].bQuestion);
}

TEST_F(QvOSDependentTest, InstalledPlatformShowsTheTextAsItStands) {
  // The test keeps its own pointer besides the one it hands over, so that it can change the answer
  // and read what was shown while the platform is installed.
  boost::shared_ptr<QvScriptedPlatform> spPlatform(new QvScriptedPlatform());
  // This has to be a named local: a temporary would be destroyed at the end of the statement, and
  // the calls below would run without the platform.
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(spPlatform);
  // A percent sign is text, never a format.
  EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"100%s done \u266F"));
  EXPECT_EQ(spPlatform->wszShownTitle, L"Quirabelle");
  EXPECT_EQ(spPlatform->wszShownMessage, L"100%s done \u266F");
  // Changed between the two calls, so the test sees both values come through: false from the error
  // panel above, then true from the question.
  spPlatform->bAnswer = true;
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(L"Overwrite", L"Replace it?", 2, false));
  EXPECT_EQ(spPlatform->nShownButtons, 2u);
  // Installing a platform does not bypass the log: both messages are recorded as well as shown, in
  // the order they were asked.
  EXPECT_EQ(QvTestPanels::Messages(), (std::vector<std::wstring>{L"100%s done \u266F", L"Replace it?"}));
}

TEST_F(QvOSDependentTest, NullMessageIsAnEmptyPanelNotACrash) {
  // Building a std::wstring from a null pointer is undefined behaviour, so null has to be caught
  // before any string is made of it. The result is an ordinary panel with empty text, recorded and
  // answered true like others.
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(static_cast<const wchar_t*>(nullptr)));
  EXPECT_TRUE(QvTestPanels::Shown(L""));
}

TEST_F(QvOSDependentTest, PanelLogStaysBounded) {
  for (int i = 0; i < 1000; ++i) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(std::to_wstring(i));
  const std::vector<std::wstring> all = QvTestPanels::Messages();
  ASSERT_FALSE(all.empty());
  // The exact limit is left open. The test requires only that some of the 1000 records are gone
  // and that the newest, "999", is still the last one, so a new panel is not refused when the log
  // is full.
  EXPECT_LT(all.size(), 1000u);
  EXPECT_EQ(all.back(), L"999");
}

TEST_F(QvOSDependentTest, RedrawWithoutAViewReportsFalse) {
  EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->OSView_Redraw());
}

}  // namespace

// ---- Predefined folders -------------------------------------------------------------------------

TEST(QvOSDependentFolders, FoldersUnderTheBasePathAreJoinedWithoutAddingSeparators) {
  // The doubled slashes belong to the expected text. The base "//Applications//Quirabelle//" is
  // followed by the folder with its own ending, such as "models//", and then by the name. Stories
  // are the exception in depth: they lie under "library//stories//".
  const struct {
    qvPredefDir eFolder;
    const wchar_t* wszExpected;
  } cases[] = {
      {QV_PREDEFDIR_BBLOCKS, L"//Applications//Quirabelle//bblocks//a.txt"},
      {QV_PREDEFDIR_STORIES, L"//Applications//Quirabelle//library//stories//a.txt"},
      {QV_PREDEFDIR_IMAGES, L"//Applications//Quirabelle//images//a.txt"},
      {QV_PREDEFDIR_LIBRARIES, L"//Applications//Quirabelle//libraries//a.txt"},
      {QV_PREDEFDIR_MAPS, L"//Applications//Quirabelle//maps//a.txt"},
      {QV_PREDEFDIR_MODELS, L"//Applications//Quirabelle//models//a.txt"},
      {QV_PREDEFDIR_MOVIES, L"//Applications//Quirabelle//movies//a.txt"},
      {QV_PREDEFDIR_PRINTOUT, L"//Applications//Quirabelle//printout//a.txt"},
      {QV_PREDEFDIR_PLUGINS, L"//Applications//Quirabelle//plugins//a.txt"},
      {QV_PREDEFDIR_PTS, L"//Applications//Quirabelle//pts//a.txt"},
      {QV_PREDEFDIR_XML, L"//Applications//Quirabelle//xml//a.txt"},
  };
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // This default shows only while no base path is installed and the executable's folder is not
  // known. Both are state that outlives a test, which is why the tests below that set them also
  // undo them.
  EXPECT_EQ(spOS->Get_wszBasePath(), L"//Applications//Quirabelle//");
  for (const auto& c : cases) EXPECT_EQ(spOS->Get_wszOSCompleteFileName(c.eFolder, L"a.txt"), c.wszExpected);
  // The name is appended as it stands: its own separators are neither added nor removed.
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_XML, L"/b"), L"//Applications//Quirabelle//xml///b");
}

TEST(QvOSDependentFolders, AnInstalledBasePathReplacesTheDefaultUntilCleared) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // The base path is used exactly as given, so it must bring its own final slash:
  // "/opt/quirabelle/" + "models//" + "m.obj". Without that slash the folder name would run into
  // the last part of the base.
  spOS->Set_wszBasePath(L"/opt/quirabelle/");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_MODELS, L"m.obj"), L"/opt/quirabelle/models//m.obj");
  // An empty string removes the installed path instead of installing an empty one. This also puts
  // the shared adaptor back for the tests that expect the default.
  spOS->Set_wszBasePath(L"");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_MODELS, L"m.obj"),
            L"//Applications//Quirabelle//models//m.obj");
}

TEST(QvOSDependentFolders, TheBasePathIsTheExecutablesFolderOnceItIsKnown) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // An ASSERT, because the next statement dereferences the folder that is looked up, which needs
  // the executable's location to be known.
  ASSERT_TRUE(br_init(nullptr));
  const std::wstring wszDir = QvUtf8::Decode(*br_find_exe_dir(nullptr));
  EXPECT_EQ(spOS->Get_wszBasePath(), wszDir);
  // The folder and "pts//p" are joined with nothing between them, just as with the default base
  // path.
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_PTS, L"p"), wszDir + L"pts//p");
  // An installed path wins over the executable's folder. The order is therefore: installed path,
  // then the executable's folder if known, then the fixed default.
  spOS->Set_wszBasePath(L"/opt/q/");
  EXPECT_EQ(spOS->Get_wszBasePath(), L"/opt/q/");
  spOS->Set_wszBasePath(L"");
  // Both steps of the clean-up are needed before the default returns: clearing the installed path
  // alone would uncover the executable's folder, and forgetting the executable alone would leave
  // "/opt/q/" in force.
  br_forget();
  EXPECT_EQ(spOS->Get_wszBasePath(), L"//Applications//Quirabelle//");
}

TEST(QvOSDependentFolders, ApplicationSupportIsTheUsersDataFolderAndTheProcessName) {
  // The GNU C library's name of the running program, without its directories. Taking it at run
  // time keeps the expected paths right if the test binary is renamed.
  const std::wstring wszName = QvUtf8::Decode(program_invocation_short_name);
  {
    // Kept in a block of its own, so that this setting has ended before the loop below puts its
    // own values in place.
    const QvScopeEnv data("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(QvOSDependent::Get_wszOSAppleApplicationSupportFolder(), L"/srv/data/" + wszName);
  }
  // A relative or empty XDG_DATA_HOME is ignored, as the base-directory rules say.
  for (const char* szXdg : {static_cast<const char*>(nullptr), "", "rel/data"}) {
    // The loop covers three cases: no value (the null pointer), an empty value and a relative one.
    // They must give the same result, so the expected path is the same for each.
    const QvScopeEnv data("XDG_DATA_HOME", szXdg);
    // The fallback is built from HOME, so it is fixed here too; otherwise the expected path would
    // depend on the user running the tests.
    const QvScopeEnv home("HOME", "/home/teacher");
    EXPECT_EQ(QvOSDependent::Get_wszOSAppleApplicationSupportFolder(), L"/home/teacher/.local/share/" + wszName);
  }
}

TEST(QvOSDependentFolders, TemporaryFolderEndsInOneSlash) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  {
    // A value that already ends in a slash must not get a second one. The next block gives the
    // same folder without the slash, and both must come out as "/var/tmp/".
    QvScopeEnv env("TMPDIR", "/var/tmp/");
    // An empty name gives the folder itself, still with its final slash, so that a caller can
    // append a name of its own.
    EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L""), L"/var/tmp/");
    EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"OldLibrary"), L"/var/tmp/OldLibrary");
  }
  {
    QvScopeEnv env("TMPDIR", "/var/tmp");
    // A null name counts as an empty one here, and the missing slash is added.
    EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, nullptr), L"/var/tmp/");
  }
  // Both blocks have ended, so this asks with the environment the test process was started with.
  // That folder has to exist, whereas the settings above were checked as text only.
  const std::wstring wszTemp = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"");
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(wszTemp)));
}

TEST(QvOSDependentFolders, ResourceFolderIsInstalledElseNamedByTheEnvironmentElseTheSourceTree) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  {
    // The null pointer takes the variable away, which leaves the last choice, the source tree.
    // This part also relies on no resource folder having been installed by an earlier test.
    QvScopeEnv env("QUIRABELLE_RESOURCES", nullptr);
    // The tree's own resources hold the UI fonts.
    const std::filesystem::path fsFonts(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"fonts"));
    // An absolute path keeps the resources reachable whatever the working directory is when the
    // tests or the program are started.
    EXPECT_TRUE(fsFonts.is_absolute()) << fsFonts;
    EXPECT_TRUE(std::filesystem::is_directory(fsFonts)) << fsFonts;
  }
  // Declared outside the block above, so it stays in force to the end of the test. The last check
  // needs that: once the installed folder is cleared, this value must show through again.
  QvScopeEnv env("QUIRABELLE_RESOURCES", "/srv/qv/res/");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"kb.svg"), L"/srv/qv/res/kb.svg");
  // Given without a final slash, and the path still comes out as "/usr/share/quirabelle/" +
  // "kb.svg". The resource folder thus differs from the base path, which is joined exactly as
  // given.
  spOS->Set_wszResourceFolder(L"/usr/share/quirabelle");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"kb.svg"), L"/usr/share/quirabelle/kb.svg");
  spOS->Set_wszResourceFolder(L"");
  // With an empty name the folder itself is returned. The environment's value already ended in a
  // slash and gets no second one.
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L""), L"/srv/qv/res/");
}

TEST(QvOSDependentFolders, FolderNamesThatAreNoUtf8DoNotThrow) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, but a POSIX file name may hold any byte
  // except the slash and the zero byte. A strict decoder that throws would therefore fail on
  // folders the system accepts.
  QvScopeEnv env("QUIRABELLE_RESOURCES", "/srv/\xff\xfe/res");
  QvScopeEnv tmp("TMPDIR", "/var/\xff");
  // Declared out here because the statement inside EXPECT_NO_THROW runs in a scope of its own; a
  // variable declared there could not be checked afterwards.
  std::wstring wszResource, wszTemp;
  EXPECT_NO_THROW(wszResource = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"a"));
  EXPECT_NO_THROW(wszTemp = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"b"));
  EXPECT_EQ(wszResource.substr(0, 5), L"/srv/");
  // What replaces the two bad bytes is left open. Only the readable text around them is pinned:
  // the first five characters, "/srv/", and the last six, "/res/a".
  EXPECT_EQ(wszResource.substr(wszResource.size() - 6), L"/res/a");
  EXPECT_EQ(wszTemp.back(), L'b');
}

TEST(QvOSDependentFolders, AValueOutsideTheFoldersGivesNoPath) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // Three ways to be out of range: below the first folder, the count itself (one past the last
  // folder) and far beyond it. The result is an empty string, not the base path with the name
  // joined to it.
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(static_cast<qvPredefDir>(-1), L"a.txt"), L"");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_COUNT, L"a.txt"), L"");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(static_cast<qvPredefDir>(99), L"a.txt"), L"");
}

// ---- File panels --------------------------------------------------------------------------------

namespace {

class QvOSFilePanelTest : public ::testing::Test {
protected:
  void SetUp() override { QvTestPanels::Clear(); }
  // Clearing afterwards as well keeps a scripted answer that no panel has used from answering a
  // panel in a later test.
  void TearDown() override { QvTestPanels::Clear(); }
  // Runs a save panel, as the first argument false says, with "Untitled" as the name to propose.
  // It returns true when a path was chosen and written to the output. The list of paths is passed
  // as null because a save yields a single path.
  static bool Save(const std::vector<qvFileFilter>& vFilters, std::wstring* pwszPath) {
    return QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(false, L"", &vFilters, pwszPath, false,
                                                                      L"Export File", nullptr, L"Untitled", false,
                                                                      nullptr);
  }
};

TEST(QvOSFileFilters, ExtensionsMatchInAnyCaseButExactly) {
  // The point is part of what is matched, so "png" finds nothing. Neither the beginning of an
  // extension (".jp") nor a longer text (".tifff") is enough, although ".jpg", ".tif" and ".tiff"
  // are known.
  const struct {
    const wchar_t* wszExt;
    bool bFound;
    qvFileFilter eFilter;
  } cases[] = {
      {L".LESSON", true, QV_FILEFILTER_LESSON}, {L".Mid", true, QV_FILEFILTER_MID}, {L".*", true, QV_FILEFILTER_ANY},
      {L"png", false, QV_FILEFILTER_ANY},       {L".jp", false, QV_FILEFILTER_ANY},
      {L".tifff", false, QV_FILEFILTER_ANY},
  };
  for (const auto& c : cases) {
    // Preset to a kind that no case expects. After a miss it must still be there, which shows that
    // a failed lookup leaves the caller's variable untouched.
    qvFileFilter e = QV_FILEFILTER_TEF;
    EXPECT_EQ(QvOSDependent::Get_eFilter(c.wszExt, &e), c.bFound) << c.wszExt;
    EXPECT_EQ(e, c.bFound ? c.eFilter : QV_FILEFILTER_TEF) << c.wszExt;
  }
  EXPECT_EQ(QvOSDependent::Get_wszOSExtDetailString(QV_FILEFILTER_MID), L"Midi File format");
  // Two kinds may share a description, as these do, so a description cannot be used to find a kind
  // again; the extension can.
  EXPECT_EQ(QvOSDependent::Get_wszOSExtDetailString(QV_FILEFILTER_SMF), L"Midi File format");
  EXPECT_EQ(QvOSDependent::Get_wszOSExtDetailString(QV_FILEFILTER_PTB), L"");
  EXPECT_EQ(QvOSDependent::Get_wszOSExtString(QV_FILEFILTER_XLI), L"xli");
  // The count is not a kind. It gives an empty text, so a caller may not take an empty extension
  // for a real one.
  EXPECT_EQ(QvOSDependent::Get_wszOSExtString(QV_FILEFILTER_COUNT), L"");
}

// Every kind's extension and description; each extension, typed in capitals with its point,
// finds its own kind again (no earlier kind shadows it).
TEST(QvOSFileFilters, TheSixtyTwoKinds) {
  // The kinds are written as plain numbers on purpose of the check: the numeric values themselves
  // are pinned. A new kind put in the middle of the enum would shift the later ones and fail here,
  // while one added at the end only needs a new row.
  const struct {
    int eFilter;
    const wchar_t* wszExt;
    const wchar_t* wszDetail;
  } kinds[] = {
      {0, L"*", L"All"},
      {1, L"txt", L"Text"},
      {2, L"rtf", L"Rich Text Files"},
      {3, L"rtfd", L"Rich Text With Attachement"},
      {4, L"doc", L"MS Doc Text Files"},
      {5, L"xml", L"Ext. Markup Lang. XML"},
      {6, L"wav", L"(Microsoft) signed 16 bit PCM"},
      {7, L"aiff", L"(Apple) signed 16 bit PCM"},
      {8, L"au", L"Sun-NeXT AU"},
      {9, L"raw", L"RAW PCM data"},
      {10, L"paf", L"Ensoniq PARIS"},
      {11, L"svx", L"Amiga IFF-SVX8-SV16"},
      {12, L"nist", L"Sphere NIST"},
      {13, L"voc", L"VOC"},
      {14, L"ircam", L"Berkeley-IRCAM-CARL"},
      {15, L"w64", L"Sonic Foundry's 64 bit RIFF-WAV"},
      {16, L"mat4", L"Matlab (tm) V4.2 - GNU Octave 2.0"},
      {17, L"mat5", L"Matlab (tm) V5.0 - GNU Octave 2.1"},
      {18, L"pvf", L"Portable Voice"},
      {19, L"xi", L"Fasttracker 2 Extended Instrument"},
      {20, L"htk", L"HMM Tool Kit"},
      {21, L"sds", L"Midi Sample Dump Standard"},
      {22, L"avr", L"Audio Visual Research"},
      {23, L"wavex", L"MS WAVE with WAVEFORMATEX"},
      {24, L"sd2", L"Sound Designer 2"},
      {25, L"flac", L"FLAC lossless file format"},
      {26, L"caf", L"Core Audio File format"},
      {27, L"mp3", L"MP3 audio format"},
      {28, L"m4a", L"(AAC) audio Files (FFmpeg)"},
      {29, L"mp4", L"MPEG-4 Part 14 Files"},
      {30, L"mid", L"Midi File format"},
      {31, L"smf", L"Midi File format"},
      {32, L"pdf", L"Adobe PDF Image"},
      {33, L"bmp", L"Windows BMP Image"},
      {34, L"tif", L"TIFF Image"},
      {35, L"jpg", L"JPG Image"},
      {36, L"png", L"PNG Image"},
      {37, L"rgb", L"RGB Image"},
      {38, L"rgba", L"RGBA Image"},
      {39, L"txf", L"Texture Font"},
      {40, L"xim", L"Quirabelle Image Map"},
      {41, L"svg", L"Scalable Vector Graphics"},
      {42, L"qt", L"Quicktime Movie"},
      {43, L"mov", L"Quicktime Movie"},
      {44, L"mpeg", L"MPEG Movie"},
      {45, L"xob", L"Quirabelle XOB 3D Geometry"},
      {46, L"obj", L"OBJ 3D Geometry"},
      {47, L"lesson", L"Project File"},
      {48, L"pov", L"POV 3D Scene"},
      {49, L"xno", L"Quirabelle Nonation XNO File"},
      {50, L"mxl", L"Music XML File"},
      {51, L"gp3", L"GuitarPro3 File"},
      {52, L"gp4", L"GuitarPro4 File"},
      {53, L"gp5", L"GuitarPro5 File"},
      {54, L"xli", L"Quirabelle Slide XLI File"},
      {55, L"xaa", L"Quirabelle XML Audio XAA File"},
      {56, L"ptb", L""},
      {57, L"tef", L""},
      {58, L"musicxml", L"Music XML File"},
      {59, L"jpeg", L"JPG Image"},
      {60, L"tiff", L"TIFF Image"},
      {61, L"mpg", L"MPEG Movie"},
  };
  // Ties the table to the enum: a kind added without a row here stops the test instead of going
  // unchecked.
  ASSERT_EQ(std::size(kinds), static_cast<size_t>(QV_FILEFILTER_COUNT));
  for (const auto& k : kinds) {
    const qvFileFilter eFilter = static_cast<qvFileFilter>(k.eFilter);
    EXPECT_EQ(QvOSDependent::Get_wszOSExtString(eFilter), k.wszExt) << k.eFilter;
    EXPECT_EQ(QvOSDependent::Get_wszOSExtDetailString(eFilter), k.wszDetail) << k.eFilter;
    std::wstring wszTyped = std::wstring(L".") + k.wszExt;
    // Characters without a capital form, such as the point, the star and digits, stay as they are:
    // ".mp3" becomes ".MP3" and ".*" stays ".*".
    for (wchar_t& c : wszTyped) c = static_cast<wchar_t>(std::towupper(c));
    // Preset to a value that is no kind, so it cannot match by accident. The comparison below
    // matters for near relatives such as jpg (35) and jpeg (59), which share a description but
    // must each find their own number.
    qvFileFilter eFound = QV_FILEFILTER_COUNT;
    EXPECT_TRUE(QvOSDependent::Get_eFilter(wszTyped, &eFound)) << k.eFilter;
    EXPECT_EQ(eFound, eFilter) << k.eFilter;
  }
}

// How the panels list a kind: its extension in capitals, its description, its pattern.
TEST(QvOSFileFilters, PanelsListAKindAsExtensionDescriptionAndPattern) {
  // The parts are joined by single spaces even if one is empty, so PTB, which has no description,
  // shows two spaces. The kind for any file has the pattern "*" rather than "*.*", and the count
  // gives no text at all.
  const struct {
    qvFileFilter eFilter;
    const wchar_t* wszText;
  } cases[] = {
      {QV_FILEFILTER_PNG, L"PNG PNG Image (*.png)"},
      {QV_FILEFILTER_JPG, L"JPG JPG Image (*.jpg)"},
      {QV_FILEFILTER_LESSON, L"LESSON Project File (*.lesson)"},
      {QV_FILEFILTER_ANY, L"* All (*)"},
      {QV_FILEFILTER_PTB, L"PTB  (*.ptb)"},
      {QV_FILEFILTER_COUNT, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(QvOSDependent::Get_wszOSPanelFilterText(c.eFilter), c.wszText) << c.eFilter;
}

// The format table's fixed slots: eighteen extensions in capitals, every other slot of the
// caller's table left as it was.
TEST(QvOSFileFilters, TheFormatTableGetsItsEighteenFixedExtensions) {
  // Slots 5 to 6, 8 to 17, 20 to 21 and 29 to 31 are missing here on purpose: they are the ones a
  // caller may have filled itself, and the function must not clear them.
  const std::map<unsigned, std::wstring> mFixed = {
      {0, L"RPX"},  {1, L"TGA"},  {2, L"BMP"},  {3, L"JPG"},  {4, L"TIF"},  {7, L"MOD"},
      {18, L"MTL"}, {19, L"OBJ"}, {22, L"TXT"}, {23, L"XML"}, {24, L"PDF"}, {25, L"WAV"},
      {26, L"MP3"}, {27, L"MID"}, {28, L"SWF"}, {32, L"SSB"}, {33, L"ISB"}, {34, L"SMF"}};
  // One slot past the table's 35 shows that nothing is written beyond them.
  std::wstring awsz[36];
  // Each slot gets a text of its own, such as "kept5", so that a slot cleared, overwritten or
  // moved to another place is noticed.
  for (unsigned zi = 0; zi < 36; ++zi) awsz[zi] = L"kept" + std::to_wstring(zi);
  QvOSDependent::Def_format_extensions(awsz);
  for (unsigned zi = 0; zi < 36; ++zi) {
    const auto it = mFixed.find(zi);
    EXPECT_EQ(awsz[zi], it != mFixed.end() ? it->second : L"kept" + std::to_wstring(zi)) << "slot " << zi;
  }
  // A null table must be accepted. There is nothing to compare afterwards; the check is that the
  // call returns.
  QvOSDependent::Def_format_extensions(nullptr);
}

TEST_F(QvOSFilePanelTest, ASavedNameTakesTheExtensionOfTheFormatChosen) {
  // The chosen format is PNG. Another extension is replaced (cover.JPG becomes cover.png) and a
  // missing one is added. The right one is kept as typed, even in capitals. A point in a folder
  // name, as in my.dir, does not count as the start of an extension.
  const struct {
    const wchar_t* wszTyped;
    const wchar_t* wszSaved;
  } cases[] = {
      {L"/tmp/cover.JPG", L"/tmp/cover.png"},
      {L"/tmp/cover", L"/tmp/cover.png"},
      {L"/tmp/cover.PNG", L"/tmp/cover.PNG"},
      {L"/tmp/my.dir/cover", L"/tmp/my.dir/cover.png"},
  };
  for (const auto& c : cases) {
    // The second argument is the position of the chosen format in the list passed to Save: 1 is
    // PNG, while the panel starts on position 0, TXT.
    QvTestPanels::AnswerFilePanel(c.wszTyped, 1);
    std::wstring wszPath;
    EXPECT_TRUE(Save({QV_FILEFILTER_TXT, QV_FILEFILTER_PNG}, &wszPath));
    EXPECT_EQ(wszPath, c.wszSaved);
  }
  const std::vector<qvFilePanelRequest> vPanels = QvTestPanels::FilePanels();
  // One request per case, recorded in order; the records can be read after the panels have been
  // answered.
  ASSERT_EQ(vPanels.size(), 4u);
  EXPECT_FALSE(vPanels[0].bOpen);
  EXPECT_EQ(vPanels[0].wszTitle, L"Export File");
  // The proposed name takes the extension of the format the panel starts on.
  EXPECT_EQ(vPanels[0].wszProposedName, L"Untitled.txt");
}

// A save panel proposes the file name alone, with the extension of its first format unless the name
// has one of the panel's formats already: a slide's file name proposed for each export.
TEST_F(QvOSFilePanelTest, TheProposedNameHasTheExtensionOfTheFormatOffered) {
  const std::vector<qvFileFilter> vMidi = {QV_FILEFILTER_MID, QV_FILEFILTER_SMF};
  const std::vector<qvFileFilter> vAudio = {QV_FILEFILTER_WAV, QV_FILEFILTER_M4A, QV_FILEFILTER_MP4, QV_FILEFILTER_XAA};
  const std::vector<qvFileFilter> vImage = {QV_FILEFILTER_PNG, QV_FILEFILTER_BMP, QV_FILEFILTER_TIF};
  // "Slide01.xli" loses its extension because xli is in none of the three lists. "Groove.SMF" and
  // "Cover.tif" keep theirs, although these formats stand second and third in their lists. A list
  // holding only the kind for any file has no extension to offer, so the name stays whole.
  const struct {
    const wchar_t* wszName;
    std::vector<qvFileFilter> vFilters;
    const wchar_t* wszProposed;
  } cases[] = {
      {L"Slide01.xli", vMidi, L"Slide01.mid"},
      {L"Slide01.xli", vAudio, L"Slide01.wav"},
      {L"Slide01.xli", vImage, L"Slide01.png"},
      {L"/home/ana/Song.lesson/Slide/Slide01.xli", vMidi, L"Slide01.mid"},
      {L"Groove.SMF", vMidi, L"Groove.SMF"},
      {L"Cover.tif", vImage, L"Cover.tif"},
      {L"Untitled", {QV_FILEFILTER_PNG}, L"Untitled.png"},
      {L"Slide01.xli", {QV_FILEFILTER_ANY}, L"Slide01.xli"},
  };
  for (const auto& c : cases) {
    // Needed for each case, because the test counts on exactly one recorded panel and then reads
    // the first.
    QvTestPanels::Clear();
    // Cancelling is enough here: the proposed name is recorded when the panel is asked for,
    // whatever the answer is.
    QvTestPanels::CancelFilePanel();
    std::wstring wszPath;
    EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(false, L"", &c.vFilters, &wszPath, false,
                                                                             L"Export File", nullptr, c.wszName, false,
                                                                             nullptr));
    ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
    EXPECT_EQ(QvTestPanels::FilePanels()[0].wszProposedName, c.wszProposed) << QvUtf8::Encode(c.wszName);
  }
}

TEST_F(QvOSFilePanelTest, CancelledAndSheetPanelsLeaveTheOutputsAlone) {
  // A text that no panel would return, so that any write to the output shows, even the writing of
  // an empty path.
  std::wstring wszPath = L"kept";
  QvTestPanels::CancelFilePanel();
  EXPECT_FALSE(Save({QV_FILEFILTER_TXT}, &wszPath));
  EXPECT_FALSE(Save({QV_FILEFILTER_TXT}, &wszPath));  // nothing scripted: cancelled
  EXPECT_EQ(wszPath, L"kept");
  // An answer is waiting, yet the call must return false and leave the path alone. The ninth
  // argument, true here and false in Save, is what makes the difference.
  QvTestPanels::AnswerFilePanel(L"/tmp/x.txt");
  EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(true, L"", nullptr, &wszPath, false, nullptr,
                                                                          nullptr, nullptr, true, nullptr));
  EXPECT_EQ(wszPath, L"kept");
}

// The panel asked about the name as typed; when the format changes it to a file that exists, the
// user is asked before that file is replaced, and "Cancel" saves nothing.
TEST_F(QvOSFilePanelTest, AFormatChangedNameThatExistsIsAskedAbout) {
  // The process number in the name keeps test runs that go on at the same time from using the same
  // folder.
  const std::filesystem::path fsFolder =
      std::filesystem::temp_directory_path() / ("qv-savepanel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(fsFolder);
  std::ofstream(fsFolder / "cover.png") << "old";
  std::ofstream(fsFolder / "other.png") << "old";
  const std::wstring wszFolder = fsFolder.wstring() + L"/";
  // Without an installed platform the question would be answered with the default button, and the
  // case in which the user refuses could not be tested.
  const boost::shared_ptr<QvScriptedPlatform> spPlatform(new QvScriptedPlatform());
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(spPlatform);
  // "cover.JPG" becomes "cover.png", a file the panel has not asked about, so the adaptor asks.
  // "other.png" exists too, but it was typed just so: no second question, and it is saved although
  // the scripted answer is false. "new.JPG" becomes "new.png", which does not exist, so nothing is
  // asked.
  const struct {
    const wchar_t* wszTyped;
    bool bAnswer;
    const wchar_t* wszSaved;  // empty when nothing is saved
    const wchar_t* wszAsked;  // the question, empty when none
  } cases[] = {
      {L"cover.JPG", false, L"", L"\"cover.png\" already exists. Do you want to replace it?"},
      {L"cover.JPG", true, L"cover.png", L"\"cover.png\" already exists. Do you want to replace it?"},
      {L"cover", true, L"cover.png", L"\"cover.png\" already exists. Do you want to replace it?"},
      {L"other.png", false, L"other.png", L""},
      {L"new.JPG", false, L"new.png", L""},
  };
  for (const auto& c : cases) {
    // Clears the log of the previous case too; otherwise its question would be counted again
    // below.
    QvTestPanels::Clear();
    spPlatform->bAnswer = c.bAnswer;
    QvTestPanels::AnswerFilePanel(wszFolder + c.wszTyped, 0);
    std::wstring wszPath = L"kept";
    // An empty wszSaved stands for a refused question: the call must return false, and the path
    // must still hold "kept".
    EXPECT_EQ(Save({QV_FILEFILTER_PNG, QV_FILEFILTER_JPG}, &wszPath), *c.wszSaved != L'\0') << c.wszTyped;
    EXPECT_EQ(wszPath, *c.wszSaved ? wszFolder + c.wszSaved : std::wstring(L"kept")) << c.wszTyped;
    const std::vector<qvPanelRecord> vAsked = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
    if (*c.wszAsked) {
      ASSERT_EQ(vAsked.size(), 1u) << c.wszTyped;
      EXPECT_TRUE(vAsked[0].bQuestion);
      EXPECT_EQ(vAsked[0].wszTitle, L"Replace");
      EXPECT_EQ(vAsked[0].wszMessage, c.wszAsked);
    } else {
      EXPECT_TRUE(vAsked.empty()) << c.wszTyped;
    }
  }
  std::filesystem::remove_all(fsFolder);
}

TEST_F(QvOSFilePanelTest, AnOpenPanelFillsThePathElseTheList) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  std::wstring wszPath;
  std::vector<std::wstring> vwszPaths;
  QvTestPanels::AnswerFilePanel(L"/tmp/a.txt");
  // Both outputs are offered here. The single path is filled and the list stays empty, so a caller
  // that passes both must look at the path first.
  EXPECT_TRUE(spOS->Get_wszOSPanelFileName(true, L"txt", nullptr, &wszPath, false, L"Open", nullptr, nullptr, false,
                                           &vwszPaths));
  EXPECT_EQ(wszPath, L"/tmp/a.txt");
  EXPECT_TRUE(vwszPaths.empty());
  QvTestPanels::AnswerFilePanel(L"/tmp/b.txt");
  // With no place for a single path the result goes to the list instead. The panel is then also
  // asked to allow several files, as the record checked below shows.
  EXPECT_TRUE(spOS->Get_wszOSPanelFileName(true, L"txt", nullptr, nullptr, false, nullptr, nullptr, nullptr, false,
                                           &vwszPaths));
  EXPECT_EQ(vwszPaths, std::vector<std::wstring>{L"/tmp/b.txt"});
  QvTestPanels::AnswerFilePanel(L"/tmp/c.txt");
  // With neither output the call still reports that something was chosen, but the chosen path is
  // not handed back. The fifth argument, true only here, makes it a panel for folders.
  EXPECT_TRUE(spOS->Get_wszOSPanelFileName(true, L"txt", nullptr, nullptr, true, nullptr, nullptr, nullptr, false,
                                           nullptr));
  const std::vector<qvFilePanelRequest> vPanels = QvTestPanels::FilePanels();
  ASSERT_EQ(vPanels.size(), 3u);
  EXPECT_FALSE(vPanels[0].bMultiple && vPanels[0].bChooseFolders);
  EXPECT_TRUE(vPanels[1].bMultiple);
  EXPECT_TRUE(vPanels[2].bChooseFolders);
}

}  // namespace

// The recent documents as a menu shows them: newest first, each path once, the oldest beyond the
// limit forgotten; a path noted again comes to the front instead of showing twice.
TEST_F(QvOSDependentTest, RecentDocumentsKeepEachPathOnceNewestFirstUpToTheLimit) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  spOS->OSApp_SaveRecentPathName(L"/p/A.lesson");
  spOS->OSApp_SaveRecentPathName(L"/p/B.lesson");
  // An empty path is not noted, so it takes no place in the list. The next call notes A a second
  // time, which moves it in front of B.
  spOS->OSApp_SaveRecentPathName(L"");
  spOS->OSApp_SaveRecentPathName(L"/p/A.lesson");
  EXPECT_EQ(spOS->OSApp_Get_vwszRecentPathNames(), (std::vector<std::wstring>{L"/p/A.lesson", L"/p/B.lesson"}));

  // Twelve new paths, 0 to 11, also push out A and B. What remains runs from 11 down to 2, which
  // is ten paths.
  for (int i = 0; i < 12; ++i) spOS->OSApp_SaveRecentPathName(L"/p/" + std::to_wstring(i) + L".lesson");
  const std::vector<std::wstring> vwszRecent = spOS->OSApp_Get_vwszRecentPathNames();
  ASSERT_EQ(vwszRecent.size(), QvOSDependent::m_nMaxRecentPathNames);
  EXPECT_EQ(vwszRecent.front(), L"/p/11.lesson");
  EXPECT_EQ(vwszRecent.back(), L"/p/2.lesson");

  // Besides being checked, this leaves the shared adaptor without recent documents for the tests
  // that follow.
  spOS->OSApp_ClearRecentPathNames();
  EXPECT_TRUE(spOS->OSApp_Get_vwszRecentPathNames().empty());
}

// A platform that stores the list its own way is asked for it and given it back whole; what it
// holds from elsewhere (a path twice, an empty one) reaches the menu once and not at all.
TEST_F(QvOSDependentTest, RecentDocumentsGoThroughTheInstalledPlatform) {
  class QvStoredList final : public QvOSPlatform {
  public:
    bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
    bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
    std::vector<std::wstring> LoadRecentPathNames() override { return vwszStored; }
    void StoreRecentPathNames(const std::vector<std::wstring>& v) override { vwszStored = v; }
    // The list as another program or an older run might have left it. The adaptor has to sort out
    // the repeated and the empty path when it reads, since the platform returns them unfiltered.
    std::vector<std::wstring> vwszStored{L"/old.lesson", L"", L"/old.lesson", L"/other.lesson"};
  };
  const boost::shared_ptr<QvStoredList> spPlatform(new QvStoredList());
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(spPlatform);
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  EXPECT_EQ(spOS->OSApp_Get_vwszRecentPathNames(), (std::vector<std::wstring>{L"/old.lesson", L"/other.lesson"}));
  spOS->OSApp_SaveRecentPathName(L"/other.lesson");
  // Read from the platform itself, not through the adaptor: the new order has to be stored by the
  // time the save call returns.
  EXPECT_EQ(spPlatform->vwszStored.front(), L"/other.lesson");
  EXPECT_EQ(spOS->OSApp_Get_vwszRecentPathNames(), (std::vector<std::wstring>{L"/other.lesson", L"/old.lesson"}));
}

// ---- Progress sheet and sheets

namespace {
// Records what the progress sheet showed, in order: "open M", "show M", "close".
class QvProgressRecorder final : public QvOSPlatform {
public:
  std::vector<std::wstring> vwszShown;
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  void BeginProgress(const std::wstring& wszMessage) override { vwszShown.push_back(L"open " + wszMessage); }
  void SetProgressText(const std::wstring& wszMessage) override { vwszShown.push_back(L"show " + wszMessage); }
  void EndProgress() override { vwszShown.push_back(L"close"); }
};

// Runs scopes nested as the depths say (each entry opens a scope one deeper than the previous
// entry of lower depth), e.g. {0, 1, 1} is an outer scope holding two inner ones in turn.
void RunScopes(const std::vector<int>& vnDepths, std::size_t zi, int nDepth) {
  // Handles the scopes of one depth in turn. An entry of a lower depth ends the loop and so
  // returns to the caller, which goes on with it.
  while (zi < vnDepths.size() && vnDepths[zi] == nDepth) {
    // The number in the message is the position in the list, not the depth: {0, 1, 1} gives m0, m1
    // and m2. The scope stays open during the recursive call below and closes at the end of this
    // pass, before its next sibling opens.
    const QvOSDependentProgress scope(L"m" + std::to_wstring(zi));
    std::size_t ziNext = zi + 1;
    // The position is passed by value, so the call cannot report how far it got. The loop after it
    // therefore skips the deeper entries that were just run.
    RunScopes(vnDepths, ziNext, nDepth + 1);
    while (ziNext < vnDepths.size() && vnDepths[ziNext] > nDepth) ++ziNext;
    zi = ziNext;
  }
}
}  // namespace

TEST_F(QvOSDependentTest, NestedProgressScopesOpenTheSheetOnceAndShowTheInnermostMessage) {
  // For {0, 1, 1}, m0 opens the sheet, m1 replaces the text, and its end brings m0 back. Then m2
  // does the same, and only the end of m0 closes the sheet. An inner scope must therefore neither
  // open nor close it.
  struct Case {
    std::vector<int> vnDepths;
    std::vector<std::wstring> vwszShown;
  };
  const std::vector<Case> vCases = {
      {{0}, {L"open m0", L"close"}},
      {{0, 1}, {L"open m0", L"show m1", L"show m0", L"close"}},
      {{0, 1, 2}, {L"open m0", L"show m1", L"show m2", L"show m1", L"show m0", L"close"}},
      {{0, 1, 1}, {L"open m0", L"show m1", L"show m0", L"show m2", L"show m0", L"close"}},
      // Two scopes one after the other open the sheet twice.
      {{0, 0}, {L"open m0", L"close", L"open m1", L"close"}},
  };
  for (const Case& c : vCases) {
    // A fresh recorder for each case, so that its list starts empty and can be compared whole.
    const boost::shared_ptr<QvProgressRecorder> spRecorder(new QvProgressRecorder());
    const QvScopedHost<QvOSPlatform> scopedOSPlatform(spRecorder);
    RunScopes(c.vnDepths, 0, 0);
    EXPECT_EQ(spRecorder->vwszShown, c.vwszShown) << c.vnDepths.size() << " scopes";
    // The text the adaptor reports when no scope is open. Checking it after each case shows that
    // the nesting was fully unwound.
    EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSPanel_Progress_Get_wszProgress(), L"Nothing...");
  }
}

TEST_F(QvOSDependentTest, TheProgressMessageIsTheOutermostScopesWhileItLives) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  {
    const QvOSDependentProgress outer(L"Reading project...");
    // One half is exact in binary floating point, so the comparison below can ask for equality.
    spOS->OSPanel_Progress_Set_fProgress(0.5f);
    {
      const QvOSDependentProgress inner(L"Reading slide...");
      // What the adaptor reports here differs from what a platform is shown: the sheet displays
      // the innermost message, while this call keeps returning the outermost.
      EXPECT_EQ(spOS->OSPanel_Progress_Get_wszProgress(), L"Reading project...");
    }
    EXPECT_EQ(spOS->OSPanel_Progress_Get_fProgress(), 0.5f);  // an inner scope leaves the value alone
  }
  EXPECT_EQ(spOS->OSPanel_Progress_Get_wszProgress(), L"Nothing...");
  // The end of the outermost scope resets the value too, so the next progress does not start at
  // the 0.5 left by this one.
  EXPECT_EQ(spOS->OSPanel_Progress_Get_fProgress(), 0.0f);
  // Every scope's message is logged, inner ones too.
  EXPECT_EQ(QvTestPanels::Progress(), (std::vector<std::wstring>{L"Reading project...", L"Reading slide..."}));
}

TEST_F(QvOSDependentTest, AHeadlessSheetTakesScriptedAnswersUntilOneIsAccepted) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  qvOSSheetRequest request;
  request.vwszTexts = {L"Intro"};
  std::vector<std::wstring> vwszSeen;
  // The returned value decides whether the sheet may close: false refuses the texts and the sheet
  // takes the next answer. A dismissal is accepted without looking at the texts.
  const auto fnEnd = [&vwszSeen](bool bConfirmed, const std::vector<std::wstring>& vwszTexts) {
    vwszSeen.push_back(bConfirmed ? L"confirm " + vwszTexts.front() : L"dismiss");
    return !bConfirmed || vwszTexts.front() != L"refused";
  };
  spOS->Push_SheetAnswer({L"refused"});
  spOS->Push_SheetAnswer({L"Verse"});
  spOS->OSSheet_Begin(request, fnEnd);
  // One call used up both scripted answers, first in, first out: "refused" was turned down by the
  // callback, and "Verse" ended the sheet.
  EXPECT_EQ(vwszSeen, (std::vector<std::wstring>{L"confirm refused", L"confirm Verse"}));
  vwszSeen.clear();
  spOS->OSSheet_Begin(request, fnEnd);  // nobody answers: dismissed
  spOS->Push_SheetDismiss();
  spOS->OSSheet_Begin(request, fnEnd);
  EXPECT_EQ(vwszSeen, (std::vector<std::wstring>{L"dismiss", L"dismiss"}));
  // Three calls give three records, although the first sheet was answered twice: the log counts
  // sheets, not answers.
  ASSERT_EQ(spOS->Get_vSheetLog().size(), 3u);
  // The record holds the texts the sheet was opened with ("Intro"), not those the user gave.
  EXPECT_EQ(spOS->Get_vSheetLog().front().vwszTexts, request.vwszTexts);
}

TEST_F(QvOSDependentTest, TheTextFieldExistsFromItsFirstShowing) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::shared_ptr<QvOSPlatform>(new QvScriptedPlatform()));
  std::wstring wszText = L"kept";
  spOS->OSTextField_Set_wszText(L"early");  // no field yet: nothing
  // Before the first showing there is no text to read: the call returns false and leaves the
  // caller's string alone, so the result has to be checked before the string is used.
  EXPECT_FALSE(spOS->OSTextField_Get_wszText(wszText));
  EXPECT_EQ(wszText, L"kept");
  EXPECT_FALSE(spOS->OSTextField_Get_bTextFieldWindowVisible());
  // This is the step that brings the field into being. The text set afterwards is kept, while
  // "early", set before it, was dropped.
  spOS->OSTextField_Set_bTextFieldWindowVisible(true);
  EXPECT_TRUE(spOS->OSTextField_Get_bTextFieldWindowVisible());
  spOS->OSTextField_Set_wszText(L"abc");
  ASSERT_TRUE(spOS->OSTextField_Get_wszText(wszText));
  EXPECT_EQ(wszText, L"abc");
  spOS->OSTextField_Set_bTextFieldWindowVisible(false);
  EXPECT_FALSE(spOS->OSTextField_Get_bTextFieldWindowVisible());
  EXPECT_TRUE(spOS->OSTextField_Get_wszText(wszText));  // hidden, not gone
}

TEST_F(QvOSDependentTest, AFieldThatCannotBeHadIsSaidOnceAndNothingShows) {
  class QvNoField final : public QvOSPlatform {
  public:
    bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
    bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
    bool TextField_Allocate() override { return false; }
  };
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::shared_ptr<QvOSPlatform>(new QvNoField()));
  const QvTestLog log;
  // Standard output is captured to show that the message goes to the log only and is not printed
  // as well.
  testing::internal::CaptureStdout();
  QvOSDependent::Get_spOSDependent()->OSTextField_Set_bTextFieldWindowVisible(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"Failed to allocate Text Panel"});
  // The request to show the field is not remembered after the failure: visibility reports the real
  // state, not the wish.
  EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->OSTextField_Get_bTextFieldWindowVisible());
}

// A resource whose read would not end (a pipe, a link to /dev/zero) or that is larger than any the
// program ships gets no path, said once in the log; a folder and a resource not there keep theirs (a
// missing one is the reader's to say), and a file is given the link to its tested descriptor, under
// its own name.
TEST(QvOSDependentFolders, AResourceWhoseReadWouldNotEndGetsNoPath) {
  const std::filesystem::path fsFolder =
      std::filesystem::temp_directory_path() / ("qv-resources-" + std::to_string(::getpid()));
  std::filesystem::create_directories(fsFolder / "fonts");
  std::ofstream(fsFolder / "dict.txt") << "hello HH AH0 L OW1\n";
  // Opening a pipe for reading normally waits until somebody opens it for writing, so a reader
  // given this path would hang. The test therefore has to recognise the pipe without such an open.
  ASSERT_EQ(::mkfifo((fsFolder / "pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", fsFolder / "zero.txt");
  // Creates both files empty. They get their size below by resizing, so the test does not have to
  // write megabytes.
  for (const char* szName : {"large.xim", "largest.xim"}) {
    std::ofstream file(fsFolder / szName);
  }
  // The two sizes pin the limit from both sides: exactly kMaxResourceBytes is still accepted, one
  // byte more is refused.
  std::filesystem::resize_file(fsFolder / "large.xim", QvOSDependent::kMaxResourceBytes + 1);
  std::filesystem::resize_file(fsFolder / "largest.xim", QvOSDependent::kMaxResourceBytes);
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  QvScopeEnv env("QUIRABELLE_RESOURCES", fsFolder.c_str());
  QvTestLog log;
  const std::wstring wszFolder = QvUtf8::Decode(fsFolder.native()) + L"/";
  // The three outcomes: the plain joined path, a different path that leads to the opened file and
  // ends in the same name, or an empty string.
  enum qvGiven { kItsPath, kHeld, kNone };
  const struct {
    const wchar_t* wszName;
    qvGiven eGiven;
  } aCases[] = {{L"dict.txt", kHeld}, {L"fonts", kItsPath},  {L"missing.txt", kItsPath}, {L"largest.xim", kHeld},
                {L"pipe.txt", kNone}, {L"zero.txt", kNone}, {L"large.xim", kNone}};
  // The second round must give the same results but add nothing to the log: six refusals in all,
  // three lines below.
  for (int nTimes = 0; nTimes < 2; ++nTimes)
    for (const auto& c : aCases) {
      const std::wstring wszGiven = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, c.wszName);
      if (c.eGiven != kHeld) {
        EXPECT_EQ(wszGiven, c.eGiven == kItsPath ? wszFolder + c.wszName : L"") << c.wszName;
        continue;
      }
      const std::filesystem::path fsGiven(QvUtf8::EncodeName(wszGiven));
      EXPECT_EQ(fsGiven.filename(), std::filesystem::path(QvUtf8::EncodeName(c.wszName))) << fsGiven;
      // Taking the size follows links, so equal sizes show that the path given really leads to the
      // file and is not just a name that looks right.
      EXPECT_EQ(std::filesystem::file_size(fsGiven), std::filesystem::file_size(fsFolder / QvUtf8::EncodeName(c.wszName)))
          << fsGiven;
    }
  EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{
                             L"The resource " + wszFolder + L"pipe.txt is not read: it is not a regular file",
                             L"The resource " + wszFolder + L"zero.txt is not read: it is not a regular file",
                             L"The resource " + wszFolder + L"large.xim is not read: it is larger than 16 MB"}));
  std::filesystem::remove_all(fsFolder);
}

// The bytes a reader gets by a path, at most 64 kB, opened without waiting for a writer (a pipe
// read so gives nothing): what a reader of the path would read.
std::string BytesAt(const std::wstring& wszPath) {
  // With O_NONBLOCK, opening a pipe for reading returns at once even without a writer, so a wrong
  // target makes the test fail instead of hang.
  const int fd = ::open(QvUtf8::EncodeName(wszPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A text of its own, so that a path that cannot be opened is told apart from a file that gives
  // no bytes.
  if (fd < 0) return "(no open)";
  std::string szBytes(1 << 16, '\0');
  // One read is enough for the short files used here. On /dev/zero it ends after 65536 bytes,
  // which then fail the comparison.
  const ssize_t n = ::read(fd, szBytes.data(), szBytes.size());
  ::close(fd);
  // A failed read returns -1 and the end of the data 0; both become an empty string. Without the
  // check, -1 converted to size_t would ask for an enormous size.
  szBytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return szBytes;
}

// A resource is opened and tested once: the path a reader was given reads the file that was tested,
// though a pipe or a link to /dev/zero took its place meanwhile (before, the reader opened the path
// again: a pipe blocked it for good, /dev/zero never ended); asked again, the pipe and the link get
// no path, and a resource removed is missing.
TEST(QvOSDependentFolders, AResourceIsReadFromTheFileItsTestOpened) {
  const std::filesystem::path fsFolder =
      std::filesystem::temp_directory_path() / ("qv-resources-swap-" + std::to_string(::getpid()));
  std::filesystem::create_directories(fsFolder / "icons");
  const std::string szWords = "hello HH AH0 L OW1\n", szIcon = "\x89PNG\r\n\x1a\n picture";
  std::ofstream(fsFolder / "dict.txt") << szWords;
  std::ofstream(fsFolder / "icons" / "app-16.png", std::ios::binary) << szIcon;
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  QvScopeEnv env("QUIRABELLE_RESOURCES", fsFolder.c_str());
  QvTestLog log;
  // Both paths are obtained before the files are swapped and used again after it. Asking for them
  // later would test the new files instead.
  const std::wstring wszWords = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"dict.txt");
  const std::wstring wszIcon = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"icons/app-16.png");
  EXPECT_EQ(BytesAt(wszWords), szWords);
  EXPECT_EQ(BytesAt(wszIcon), szIcon);
  EXPECT_EQ(std::filesystem::path(QvUtf8::EncodeName(wszIcon)).filename(), "app-16.png");
  // The swap, between the test and the reads.
  std::filesystem::rename(fsFolder / "dict.txt", fsFolder / "dict.old");
  // The old file has to be renamed first, because mkfifo fails when the name is already taken.
  ASSERT_EQ(::mkfifo((fsFolder / "dict.txt").c_str(), 0600), 0);
  // Removed rather than renamed, unlike the word list: this file has no name left at all. On POSIX
  // systems its contents stay until the last open descriptor is closed, so the path given earlier
  // can still work.
  std::filesystem::remove(fsFolder / "icons" / "app-16.png");
  std::filesystem::create_symlink("/dev/zero", fsFolder / "icons" / "app-16.png");
  // The path is opened again by this call, and the whole text must come once more from its
  // beginning, not from where the earlier read stopped.
  EXPECT_EQ(BytesAt(wszWords), szWords);
  EXPECT_EQ(BytesAt(wszIcon), szIcon);
  // A new request looks at what lies there now. The file held from the earlier request must not be
  // handed out again for a name that has since become a pipe.
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"dict.txt"), L"");
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"icons/app-16.png"), L"");
  const std::wstring wszFolder = QvUtf8::Decode(fsFolder.native()) + L"/";
  EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{
                             L"The resource " + wszFolder + L"dict.txt is not read: it is not a regular file",
                             L"The resource " + wszFolder + L"icons/app-16.png is not read: it is not a regular file"}));
  std::filesystem::remove(fsFolder / "dict.txt");
  // With the pipe gone there is nothing under this name, and the plain path comes back. The
  // earlier refusal of the same name does not stick.
  EXPECT_EQ(spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"dict.txt"), wszFolder + L"dict.txt");
  std::filesystem::remove_all(fsFolder);
}
