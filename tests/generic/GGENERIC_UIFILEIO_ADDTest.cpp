// Adding files and folders to a project: what becomes an entry, folder trees with a link loop,
// copies that never replace a file, and folder copies that cannot run into themselves.
#include "GGENERIC_DocRootFixture.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "basics/QvUtf8.h"
#include "support/QvTestLog.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include <optional>

namespace {

namespace fs = std::filesystem;

// A stand-in for the readers of the higher layers (sound, images, MIDI): every file reads.
class QvReadAllFormats : public QvMediaFormats {
public:
  // Answers true without touching the item, so the outcome of an add depends on the file service's
  // own rules and not on whether the few bytes of test text decode as a sound or an image.
  bool Read(qvMedia, const boost::filesystem::path&, const boost::shared_ptr<QvItem>&) override { return true; }
};

// Gives each test a project whose folders exist on disk and an "In" folder beside it. Sources
// written to "In" lie outside the project, so an entry whose path is inside the project shows that
// the file was brought in.
class QvAddFilesTest : public QvDocRootTest {
protected:
  // The base set-up runs first because the folder and the project made below rest on it. The
  // ASSERT stops the set-up on failure, and GoogleTest then skips the test body.
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_scopedMediaFormats.emplace(boost::make_shared<QvReadAllFormats>());
    m_spProject = AddProject(L"Song");
    m_fsProject = m_fsFolder / "Song.lesson";
    ASSERT_TRUE(QvUIFileIO::CreateProjectFolders(QvBoostPath(m_fsProject)));
    m_spProject->m_wfsPath = QvBoostPath(m_fsProject);
    m_spProject->Set_bTarget(true);
    fs::create_directories(m_fsFolder / "In");
  }
  // Optional because the replacement may only be put in place during SetUp, after the base has
  // run; it is released together with the fixture.
  std::optional<QvScopedHost<QvMediaFormats>> m_scopedMediaFormats;
  // Creates missing parents, so "Sub/c.mid" also makes In/Sub. The stream is a temporary that
  // closes at the end of its statement, so the bytes are written out before the path is returned.
  // A second call with the same name overwrites the file.
  fs::path File(const fs::path& fsRelative, const std::string& szContent = "data") {
    const fs::path fsPath = m_fsFolder / "In" / fsRelative;
    fs::create_directories(fsPath.parent_path());
    std::ofstream(fsPath) << szContent;
    return fsPath;
  }
  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }
  // Reads the first line only. A missing file gives an empty string, so a comparison with expected
  // text fails instead of throwing.
  static std::string Content(const fs::path& fsPath) {
    std::string sz;
    std::getline(std::ifstream(fsPath), sz);
    return sz;
  }

  boost::shared_ptr<QvProject> m_spProject;
  fs::path m_fsProject;
};

TEST_F(QvAddFilesTest, OnlyMediaFilesBecomeEntriesOfTheirKind) {
  const struct {
    const char* szName;
    bool bAdded;
    qvMedia eMedia;
    qvImage eImage;
  } aCases[] = {{"Logo.SVG", true, QV_MEDIA_IMAGE, QV_IMAGE_VECTOR},
                {"Take.wav", true, QV_MEDIA_AUDIO, QV_IMAGE_BITMAP},
                {"notes.txt", false, QV_MEDIA_SLIDE, QV_IMAGE_BITMAP},
                {"Folder.wav/inner.wav", false, QV_MEDIA_SLIDE, QV_IMAGE_BITMAP}};
  for (const auto& c : aCases) {
    const fs::path fsPath = File(c.szName);
    // A name with a parent hands over the folder instead of the file: "Folder.wav/inner.wav"
    // passes In/Folder.wav, a directory that merely carries a sound's extension and must be
    // refused.
    const fs::path fsGiven = fs::path(c.szName).has_parent_path() ? fsPath.parent_path() : fsPath;
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_EQ(IO()->AddFile(m_spProject, QvBoostPath(fsGiven), true, spEntry, false), c.bAdded) << c.szName;
    // Refused cases end here, so their kind columns are fillers that nothing compares.
    if (!c.bAdded) continue;
    ASSERT_TRUE(spEntry);
    EXPECT_EQ(spEntry->Get_eMedia(), c.eMedia) << c.szName;
    EXPECT_EQ(spEntry->Get_eImage(), c.eImage) << c.szName;
    // The service remembers the last entry separately for each kind; the image added first does
    // not stand in for the sound.
    EXPECT_EQ(IO()->Get_spLastAddedMediaEntry_ForMedia(c.eMedia), spEntry);
    EXPECT_TRUE(QvMediaEntry::Get_bPathInsideFolder(QvBoostPath(m_fsProject), spEntry->Get_wfsPath())) << c.szName;
  }
  boost::shared_ptr<QvMediaEntry> spEntry;
  // The project's own folder cannot become an entry of itself.
  EXPECT_FALSE(IO()->AddFile(m_spProject, QvBoostPath(m_fsProject), true, spEntry, false));
  // A file whose size reads 0, as every file of /proc does however much it gives: refused first.
  EXPECT_EQ(IO()->Get_wszAddRefusal(m_spProject, QvBoostPath(File("Empty.wav", ""))), L"it is empty (its size reads 0).");
  EXPECT_EQ(IO()->Get_wszAddRefusal(m_spProject, QvBoostPath(fs::path("/proc/self/status"))), L"it is empty (its size reads 0).");
}

// A sound added to a lesson whose Audio folder is a link out of it: refused, and the refusal says
// it is the link, not the file, that kept it out; nothing lands behind the link.
TEST_F(QvAddFilesTest, AFileRefusedForALinkedMediaFolderNamesTheLink) {
  // SetUp has already made a real Audio folder, which must go before a link can take its name.
  fs::remove_all(m_fsProject / "Audio");
  fs::create_directories(m_fsFolder / "theirs");
  fs::create_directory_symlink(m_fsFolder / "theirs", m_fsProject / "Audio");
  boost::shared_ptr<QvMediaEntry> spEntry;
  std::wstring wszWhy;
  EXPECT_FALSE(IO()->AddFile(m_spProject, QvBoostPath(File("Take.wav")), true, spEntry, false, &wszWhy));
  EXPECT_EQ(wszWhy, L"it cannot be copied into the lesson through its folder \"Audio\" (a link), which leads out of the "
                    L"lesson.");
  // An empty target shows that the refusal came without a file being left behind the link.
  EXPECT_TRUE(fs::is_empty(m_fsFolder / "theirs"));
}

TEST_F(QvAddFilesTest, AFolderTreeIsAddedFileByFileWithoutFollowingLinks) {
  File("a.wav");
  File("b.wav");
  File("notes.txt");
  File("Sub/c.mid");
  // A link back to the folder itself would add the tree again and again.
  fs::create_directory_symlink(m_fsFolder / "In", m_fsFolder / "In" / "Sub" / "Loop");
  // Three entries: a.wav, b.wav and Sub/c.mid. The text file is no medium, and Sub/Loop is not
  // entered.
  EXPECT_EQ(IO()->AddFolder(m_spProject, QvBoostPath(m_fsFolder / "In"), 0, true), 3);
  EXPECT_EQ(m_spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  // A plain file given as the folder adds nothing, even though it could be added on its own.
  EXPECT_EQ(IO()->AddFolder(m_spProject, QvBoostPath(m_fsFolder / "In" / "a.wav"), 0, true), 0);
  // A link is not followed when it is the starting folder either, not just when met inside the
  // tree.
  EXPECT_EQ(IO()->AddFolder(m_spProject, QvBoostPath(m_fsFolder / "In" / "Sub" / "Loop"), 0, true), 0);
}

TEST_F(QvAddFilesTest, ACopyIntoTheProjectNeverReplacesAFile) {
  std::ofstream(m_fsProject / "Audio" / "Take.wav") << "theirs";
  const fs::path fsSource = File("Take.wav", "mine");
  boost::filesystem::path wfsCopy;
  ASSERT_TRUE(QvUIFileIO::CopyFileToProject(QvBoostPath(fsSource), m_spProject, &wfsCopy));
  // Take.wav is taken, so the copy gets a two-digit number, and the path handed back names the
  // file really written, not the one asked for.
  EXPECT_EQ(QvStdPath(wfsCopy), m_fsProject / "Audio" / "Take01.wav");
  EXPECT_EQ(Content(m_fsProject / "Audio" / "Take.wav"), "theirs");
  EXPECT_EQ(Content(QvStdPath(wfsCopy)), "mine");

  // The copy does not recreate a missing media folder; it fails with one message. The panels are
  // cleared first so that the count covers this call alone.
  fs::remove_all(m_fsProject / "MIDI");
  QvTestPanels::Clear();
  EXPECT_FALSE(QvUIFileIO::CopyFileToProject(QvBoostPath(File("Song.mid")), m_spProject, nullptr));
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"Target folder doesn't exist: "), std::wstring::npos);
  // A file of no media kind has no folder to go to, so the copy is refused.
  EXPECT_FALSE(QvUIFileIO::CopyFileToProject(QvBoostPath(File("notes.txt")), m_spProject, nullptr));
}

TEST_F(QvAddFilesTest, AFolderCopyTakesTheWholeTreeButNeverRunsIntoItself) {
  File("Slide/a.xli");
  File("Audio/Deep/b.wav");
  // Following this link while copying would bring the tree into itself without end.
  fs::create_directory_symlink(m_fsFolder / "In", m_fsFolder / "In" / "Audio" / "Loop");
  const fs::path fsCopy = m_fsFolder / "Copy.lesson";
  {
    // The four lines go to the system log, none to standard output.
    const QvTestLog log;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(QvUIFileIO::CopyFolder(QvBoostPath(m_fsFolder / "In"), QvBoostPath(fsCopy)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The whole list is compared, so the order counts and an extra line fails the test too.
    EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{L"BEGIN: CopyFolder ",
                                                      L"- wfsPath_src: " + QvUtf8::Decode((m_fsFolder / "In").string()),
                                                      L"- wfsPath_dest: " + QvUtf8::Decode(fsCopy.string()),
                                                      L"END: CopyFolder "}));
  }
  EXPECT_EQ(Content(fsCopy / "Audio" / "Deep" / "b.wav"), "data");
  // The link is copied as a link and not as the tree it points to.
  EXPECT_TRUE(fs::is_symlink(fsCopy / "Audio" / "Loop"));
  // The lock is its holder's, not the lesson's: Save As copies the folder without it.
  const fs::path fsLockedCopy = m_fsFolder / "Locked.lesson";
  std::ofstream(m_fsFolder / "In" / ".~lock.lesson#") << "host=studio\nprocess=4711\n";
  ASSERT_TRUE(QvUIFileIO::CopyFolder(QvBoostPath(m_fsFolder / "In"), QvBoostPath(fsLockedCopy)));
  EXPECT_FALSE(fs::exists(fsLockedCopy / ".~lock.lesson#"));
  EXPECT_EQ(Content(fsLockedCopy / "Audio" / "Deep" / "b.wav"), "data");
  fs::remove(m_fsFolder / "In" / ".~lock.lesson#");

  // Into its own sub-folder, over existing files, or from nowhere: refused.
  const QvTestLog log;
  // With the target inside the source, the copy would keep meeting its own output. The check below
  // shows that the refusal comes before the target folder is made.
  EXPECT_FALSE(QvUIFileIO::CopyFolder(QvBoostPath(m_fsFolder / "In"), QvBoostPath(m_fsFolder / "In" / "Slide" / "Copy")));
  EXPECT_FALSE(fs::exists(m_fsFolder / "In" / "Slide" / "Copy"));
  // The target exists from the first copy in this test, so this call depends on that one having
  // succeeded.
  EXPECT_FALSE(QvUIFileIO::CopyFolder(QvBoostPath(m_fsFolder / "In"), QvBoostPath(fsCopy)));
  EXPECT_FALSE(QvUIFileIO::CopyFolder(QvBoostPath(m_fsFolder / "Nowhere"), QvBoostPath(m_fsFolder / "Else")));
  const std::vector<std::wstring> vwszLines = log.Lines();
  // Each of the three refused calls logs its beginning but no end, so a BEGIN without an END marks
  // a copy that did not complete.
  EXPECT_EQ(std::count(vwszLines.begin(), vwszLines.end(), L"BEGIN: CopyFolder "), 3);
  EXPECT_EQ(std::count(vwszLines.begin(), vwszLines.end(), L"END: CopyFolder "), 0);
}

TEST_F(QvAddFilesTest, ARenamedFileRenamesTheItemsThatStandForIt) {
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_SLIDE, L"Old.xli");
  const boost::shared_ptr<QvItem> spNotation = QvUIFileIO::Get_spMediaFormats()->New_spMediaItem(QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, L"Old");
  // Cleared here so that the last check can show that following a renamed file does not mark the
  // item as modified.
  spNotation->Set_bModified(false);
  // The null element checks that the renaming skips empty places in the list.
  std::vector<boost::shared_ptr<QvItem>> vspItems = {spEntry, spNotation, nullptr};
  // The entry takes the whole new path, while the notation takes only the stem: "/p/New.xli" gives
  // "New". No such file exists on disk, so the renaming works from the path alone.
  ChangeItemNames(QvBoostPath(fs::path("/p/New.xli")), &vspItems);
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fs::path("/p/New.xli"));
  EXPECT_EQ(spNotation->Get_wszName(), L"New");
  EXPECT_FALSE(spNotation->Get_bModified());
}

}  // namespace
