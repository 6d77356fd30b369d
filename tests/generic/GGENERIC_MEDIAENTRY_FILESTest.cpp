// Media entry files: companion paths, the file played, dependent files, the file on disk, renames
// and copies kept inside the project folder (hostile names and links included), how slides use
// an entry, and its kind-and-title text.
#include "GGENERIC_DocRootFixture.h"

#include <chrono>

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace fs = std::filesystem;

// Works on a real project folder below the test folder, so that renames, copies and links can be
// checked on disk. Project() has to run before FileEntry or any use of m_fsProject, because it
// sets the path and creates the folder.
class QvMediaEntryFilesTest : public QvDocRootTest {
protected:
  // A project whose folder lies in the test folder, filed in the library and made the target.
  boost::shared_ptr<QvProject> Project() {
    m_fsProject = m_fsFolder / "Lesson.lesson";
    fs::create_directories(m_fsProject);
    const boost::shared_ptr<QvProject> spProject = AddProject(L"Lesson");
    spProject->Set_wfsPath(QvBoostPath(m_fsProject));
    // MakeCopy puts its copy into the target project, so the tests of copies depend on this line.
    spProject->Set_bTarget(true);
    return spProject;
  }
  // An entry of the project whose media file is written in the project folder.
  boost::shared_ptr<QvMediaEntry> FileEntry(const boost::shared_ptr<QvProject>& spProject, qvMedia eMedia,
                                            const std::string& szFile) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, eMedia, L"Entry");
    // WriteFile takes a path relative to the test folder, hence the project folder in front. The
    // text "media" gives each such file five bytes, which the file size test counts on.
    spEntry->Set_wfsPath(QvBoostPath(WriteFile(fs::path("Lesson.lesson") / szFile, "media")));
    return spEntry;
  }
  // Lists the names in one folder without going deeper; folders inside it are listed too.
  static std::vector<std::wstring> Names(const fs::path& fsFolder) {
    std::vector<std::wstring> vwsz;
    for (const fs::directory_entry& e : fs::directory_iterator(fsFolder)) vwsz.push_back(e.path().filename().wstring());
    // A directory iterator promises no order, so the names are sorted to be comparable. Capitals
    // come first: "Tune.WAV" stands before "Tune.mid".
    std::sort(vwsz.begin(), vwsz.end());
    return vwsz;
  }
  fs::path m_fsProject;
};

TEST_F(QvMediaEntryFilesTest, PreviewPathsReplaceTheExtensionWhetherOrNotTheFilesExist) {
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  spEntry->Set_wfsPath(boost::filesystem::path("/Lesson/Song.xli"));
  // The array is indexed by qvPreview, so its order has to follow that enumeration: xim, mid, wav,
  // mov.
  const wchar_t* const kExpected[] = {L"/Lesson/Song.xim", L"/Lesson/Song.mid", L"/Lesson/Song.wav",
                                      L"/Lesson/Song.mov"};
  for (int zi = 0; zi < QV_PREVIEW_COUNT; ++zi)
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPreviewPath(static_cast<qvPreview>(zi))).wstring(), kExpected[zi]);
  spEntry->Set_wfsPath(boost::filesystem::path("/Lesson/Song"));
  // With no extension to replace, the new one is appended.
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM)).wstring(), L"/Lesson/Song.xim");
  // The count value lies one past the last preview and gives an empty path.
  EXPECT_TRUE(spEntry->Get_wfsPreviewPath(QV_PREVIEW_COUNT).empty());
}

TEST_F(QvMediaEntryFilesTest, PlaybackFileByMediaKind) {
  struct Case {
    qvMedia eMedia;
    const wchar_t* wszPath;
    const wchar_t* wszPlayed;
    int eSound;  // -1: left unwritten
  };
  // A slide has no sound of its own and plays its .wav companion. Audio and MIDI entries play
  // their own file with the extension it has, and images and movies play nothing.
  const Case kCases[] = {{QV_MEDIA_SLIDE, L"/L/Song.xli", L"/L/Song.wav", QV_SOUND_AUDIO},
                         {QV_MEDIA_AUDIO, L"/L/Take.aif", L"/L/Take.aif", QV_SOUND_AUDIO},
                         {QV_MEDIA_MIDI, L"/L/Tune.mid", L"/L/Tune.mid", QV_SOUND_MIDI},
                         {QV_MEDIA_IMAGE, L"/L/Photo.tif", L"", -1},
                         {QV_MEDIA_MOVIE, L"/L/Clip.mov", L"", -1}};
  for (const Case& c : kCases) {
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(c.eMedia, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"E", false);
    spEntry->Set_wfsPath(QvBoostPath(std::wstring(c.wszPath)));
    // The value -1 is no result the call would write, so it shows whether the sound kind was
    // touched. For an image or a movie it has to survive.
    qvSound eSound = static_cast<qvSound>(-1);
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPlaybackFilePath(&eSound)).wstring(), c.wszPlayed);
    EXPECT_EQ(eSound, c.eSound);
    // The sound kind is optional; passing null must not change the path returned.
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPlaybackFilePath(nullptr)).wstring(), c.wszPlayed);
  }
}

TEST_F(QvMediaEntryFilesTest, TrackFileNamesFollowTheSelection) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");

  // Nothing selected: the entry's own file.
  std::vector<std::wstring> vwsz;
  // The calls go to the image entry on purpose: an image plays nothing, so any name that appears
  // further down comes from the selection.
  spImage->Get_TrackFileNames(vwsz);
  // One string is added even when there is nothing to play, so the list is not empty but holds an
  // empty name.
  EXPECT_EQ(vwsz, std::vector<std::wstring>{L""});

  // A selected project without a reference track: its first slide.
  QvLibrary::SelectAfterCreation(spProject, true, false);
  vwsz.clear();
  spImage->Get_TrackFileNames(vwsz);
  // The image and audio entries were added before the slide, yet the slide is used, and its
  // companion supplies the name.
  EXPECT_EQ(vwsz, std::vector<std::wstring>{L"Song.wav"});

  // A selected track plays its entry.
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  // The track joins the slide before it gets its entry, and is then selected in place of the
  // project.
  spSlideEntry->Get_spItem_SLIDE()->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spAudio, false);
  QvLibrary::SelectAfterCreation(spTrack, true, false);
  // The earlier content shows that names are appended; a caller who wants a fresh list has to
  // clear it first.
  vwsz = {L"kept"};
  spImage->Get_TrackFileNames(vwsz);
  EXPECT_EQ(vwsz, (std::vector<std::wstring>{L"kept", L"Take.wav"}));

  // A selected clip plays its entry.
  const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>(spAudio);
  QvLibrary::SelectAfterCreation(spClip, true, false);
  vwsz.clear();
  spImage->Get_TrackFileNames(vwsz);
  EXPECT_EQ(vwsz, std::vector<std::wstring>{L"Take.wav"});
}

TEST_F(QvMediaEntryFilesTest, DependentFilesAreTheMediaFileFirstThenTheExistingCompanions) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = FileEntry(spProject, QV_MEDIA_SLIDE, "Song.xli");
  // The path already in the vector separates the two numbers: the call returns 2 for what it
  // added, while the vector then holds 3.
  std::vector<boost::filesystem::path> vwfs{boost::filesystem::path("/kept")};
  WriteFile("Lesson.lesson/Song.wav");
  EXPECT_EQ(spEntry->Get_vwszDependentFilePaths(vwfs), 2u);
  ASSERT_EQ(vwfs.size(), 3u);
  EXPECT_EQ(QvStdPath(vwfs[1]), m_fsProject / "Song.xli");
  EXPECT_EQ(QvStdPath(vwfs[2]), m_fsProject / "Song.wav");

  // With all four companions on disk the count is 5. They follow in the order of the previews, so
  // the .mov comes last, at index 4.
  for (const char* sz : {"Song.xim", "Song.mid", "Song.mov"}) WriteFile(fs::path("Lesson.lesson") / sz);
  vwfs.clear();
  EXPECT_EQ(spEntry->Get_vwszDependentFilePaths(vwfs), 5u);
  EXPECT_EQ(QvStdPath(vwfs[0]), m_fsProject / "Song.xli");
  EXPECT_EQ(QvStdPath(vwfs[4]), m_fsProject / "Song.mov");

  // Without the media file the list starts with the first companion, so a caller must not take
  // index 0 for the media file unchecked.
  fs::remove(m_fsProject / "Song.xli");
  vwfs.clear();
  EXPECT_EQ(spEntry->Get_vwszDependentFilePaths(vwfs), 4u);
  EXPECT_EQ(QvStdPath(vwfs[0]), m_fsProject / "Song.xim");
}

TEST_F(QvMediaEntryFilesTest, TheFileOnDiskReportsExistenceSizeAndTime) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = FileEntry(spProject, QV_MEDIA_AUDIO, "Take.wav");
  EXPECT_TRUE(spEntry->Get_bMediaFileExist());
  EXPECT_EQ(spEntry->Get_nFileSize(), 5u);
  const std::int64_t nNow =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The time is in seconds since the epoch of the system clock. The five seconds of tolerance
  // cover the gap between writing the file and reading the clock.
  EXPECT_NEAR(static_cast<double>(spEntry->Get_nLastWriteTime()), static_cast<double>(nNow), 5.0);
  const std::wstring wszDate = spEntry->Get_wszModifiedDate();
  ASSERT_FALSE(wszDate.empty());
  // The date has the form that std::ctime gives, including its line break at the end, which a
  // caller has to expect when showing it.
  EXPECT_EQ(wszDate.back(), L'\n');

  fs::remove(m_fsProject / "Take.wav");
  EXPECT_FALSE(spEntry->Get_bMediaFileExist());
  EXPECT_EQ(spEntry->Get_nFileSize(), 0u);
  EXPECT_EQ(spEntry->Get_nLastWriteTime(), 0);
  const std::time_t t0 = 0;
  // A missing file has time 0, so its date is the epoch. The expected text is made with std::ctime
  // here, which keeps the test independent of the local time zone.
  const std::string szEpoch = std::ctime(&t0);
  EXPECT_EQ(spEntry->Get_wszModifiedDate(), std::wstring(szEpoch.begin(), szEpoch.end()));
}

TEST_F(QvMediaEntryFilesTest, ExtensionsCompareIgnoringCaseAndNameTheirMediaKind) {
  EXPECT_TRUE(QvMediaEntry::Get_bSameExtension(boost::filesystem::path("Take.WAV"), boost::filesystem::path("Other.wav")));
  EXPECT_FALSE(QvMediaEntry::Get_bSameExtension(boost::filesystem::path("Take.wav"), boost::filesystem::path("Take.aif")));
  // The start value is one that neither call below would give, so an untouched variable can be
  // told from a written one.
  qvImage eImage = QV_IMAGE_MOVIE;
  EXPECT_EQ(QvMediaEntry::Get_eMediaFromExtension(L".MID", &eImage), QV_MEDIA_MIDI);
  // An extension that is no image leaves the image format as it was.
  EXPECT_EQ(eImage, QV_IMAGE_MOVIE);
  EXPECT_EQ(QvMediaEntry::Get_eMediaFromExtension(L".svg", &eImage), QV_MEDIA_IMAGE);
  EXPECT_EQ(eImage, QV_IMAGE_VECTOR);
  // An unknown extension falls back to the slide kind, so this result alone does not prove that a
  // file is a slide. The format pointer may be null.
  EXPECT_EQ(QvMediaEntry::Get_eMediaFromExtension(L".nothing", nullptr), QV_MEDIA_SLIDE);
}

TEST_F(QvMediaEntryFilesTest, RenameMovesTheMediaFileAndOnlyTheCompanionsThatExist) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = FileEntry(spProject, QV_MEDIA_AUDIO, "Song.WAV");
  WriteFile("Lesson.lesson/Song.xim");
  WriteFile("Lesson.lesson/Song.mid");
  // The new name is given without an extension; each file that moves keeps its own.
  EXPECT_TRUE(spEntry->ChangeSourcePathName(L"Tune"));
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / "Tune.WAV");  // the extension keeps its case
  // There was no .wav or .mov companion under the old stem, and their absence does not make the
  // rename fail.
  EXPECT_EQ(Names(m_fsProject), (std::vector<std::wstring>{L"Tune.WAV", L"Tune.mid", L"Tune.xim"}));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // The file that holds this name is the entry's own, so this does not count as a clash.
  EXPECT_TRUE(spEntry->ChangeSourcePathName(L"Tune"));  // the same name: nothing to do
}

TEST_F(QvMediaEntryFilesTest, HostileOrClashingRenamesAreRefusedAndMoveNothing) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = FileEntry(spProject, QV_MEDIA_AUDIO, "Song.wav");
  WriteFile("Lesson.lesson/Other.wav", "keep me");
  // Apart from the last, these are no plain file names: empty, the two dot names, a climb, an
  // absolute path, a subfolder and a backslash, which is refused even where the system would allow
  // it. "Other" is a proper name, but "Other.wav" exists.
  const wchar_t* const kHostile[] = {L"", L".", L"..", L"../Escaped", L"/tmp/Escaped", L"Sub/Name", L"a\\b", L"Other"};
  for (const wchar_t* wsz : kHostile) {
    QvTestPanels::Clear();
    EXPECT_FALSE(spEntry->ChangeSourcePathName(wsz)) << fs::path(wsz);
    EXPECT_EQ(QvTestPanels::Messages().size(), 1u) << fs::path(wsz);
    // The loop goes on with the same entry, so each round relies on the round before having left
    // path and file alone.
    EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / "Song.wav");
  }
  EXPECT_FALSE(spEntry->ChangeSourcePathName(nullptr));
  EXPECT_EQ(Names(m_fsProject), (std::vector<std::wstring>{L"Other.wav", L"Song.wav"}));
  // The listing only shows that a file of that name is there; reading it shows that it was not
  // replaced by the renamed one.
  std::ifstream in(m_fsProject / "Other.wav");
  std::string sz;
  std::getline(in, sz);
  EXPECT_EQ(sz, "keep me");
  // Looking one folder up shows that "../Escaped" did not create anything beside the project.
  EXPECT_EQ(Names(m_fsFolder), (std::vector<std::wstring>{L"Lesson.lesson"}));
}

TEST_F(QvMediaEntryFilesTest, EntriesOutsideTheProjectFolderAreNeverRenamed) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const fs::path fsOutside = WriteFile("Outside.wav");
  spEntry->Set_wfsPath(QvBoostPath(fsOutside));
  EXPECT_FALSE(spEntry->ChangeSourcePathName(L"Moved"));
  EXPECT_TRUE(fs::exists(fsOutside));
  // A link inside the folder to a file outside it counts as outside.
  fs::create_symlink(fsOutside, m_fsProject / "Link.wav");
  spEntry->Set_wfsPath(QvBoostPath(m_fsProject / "Link.wav"));
  EXPECT_FALSE(spEntry->ChangeSourcePathName(L"Moved"));
  // is_symlink asks about the link itself, while exists would follow it to the file outside.
  // Neither the link nor its goal may move.
  EXPECT_TRUE(fs::is_symlink(m_fsProject / "Link.wav"));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Moved.wav"));
}

TEST_F(QvMediaEntryFilesTest, AFailedRenameLeavesTheEntryOnTheFileThatExists) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  // The entry names a file that is not there: the rename fails and the path stays.
  spEntry->Set_wfsPath(QvBoostPath(m_fsProject / "Missing.wav"));
  EXPECT_FALSE(spEntry->ChangeSourcePathName(L"Tune"));
  // The path changes only with the file, so the entry does not point to a name that was never
  // created.
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / "Missing.wav");
  EXPECT_FALSE(fs::exists(m_fsProject / "Tune.wav"));

  // A companion whose new name is taken stays where it is; the media file has moved.
  const boost::shared_ptr<QvMediaEntry> spSong = FileEntry(spProject, QV_MEDIA_SLIDE, "Song.xli");
  WriteFile("Lesson.lesson/Song.mid", "old");
  WriteFile("Lesson.lesson/Tune.mid", "other");
  QvTestPanels::Clear();
  // False does not mean that nothing happened: the media file has moved and only the companion
  // stayed behind. A caller has to read the path again after a failed rename.
  EXPECT_FALSE(spSong->ChangeSourcePathName(L"Tune"));
  EXPECT_EQ(QvStdPath(spSong->Get_wfsPath()), m_fsProject / "Tune.xli");
  EXPECT_TRUE(fs::exists(spSong->Get_wfsPath().native()));
  EXPECT_TRUE(fs::exists(m_fsProject / "Song.mid"));
  // One companion failed, and it is reported once.
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

TEST_F(QvMediaEntryFilesTest, CopiesGetAFreeFileInTheProjectFolderAndTheEntrysData) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spSource = FileEntry(spProject, QV_MEDIA_SLIDE, "Song.xli");
  spSource->Set_spItem(boost::make_shared<QvSlide>());
  spSource->m_nBpm = 96;
  spSource->m_wszAbout = L"About";
  // The flag is set so that the copy can be seen to drop it, while tempo and about text are
  // carried over.
  spSource->m_bSkipSlide = true;
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSource->Add_spObserver(spTrack);
  // The name asked for is occupied in the folder where the copy will go, which forces the search
  // for a free one.
  WriteFile("Lesson.lesson/Slide/Copy.xli", "taken");

  const boost::shared_ptr<QvMediaEntry> spCopy = spSource->MakeCopy(L"Copy");
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_spParentProject(), spProject);
  EXPECT_EQ(spCopy->m_nBpm, 96);
  EXPECT_EQ(spCopy->m_wszAbout, L"About");
  EXPECT_FALSE(spCopy->m_bSkipSlide);
  EXPECT_NE(spCopy->Get_wszUuid(), spSource->Get_wszUuid());
  // Slides live in the project's Slide folder.
  EXPECT_EQ(QvStdPath(spCopy->Get_wfsPath()), m_fsProject / "Slide" / "Copy1.xli");
  EXPECT_TRUE(fs::exists(m_fsProject / "Slide" / "Copy1.xli"));
  // The observer stays with the source alone, since the track uses that entry and not the copy.
  EXPECT_EQ(spCopy->Get_nObservers(), 0u);
  EXPECT_EQ(spSource->Get_nObservers(), 1u);
  std::ifstream in(m_fsProject / "Slide" / "Copy.xli");
  std::string sz;
  std::getline(in, sz);
  EXPECT_EQ(sz, "taken");  // never written over

  // A hostile name still lands in the project folder.
  const boost::shared_ptr<QvMediaEntry> spEscape = spSource->MakeCopy(L"../../Escape");
  ASSERT_TRUE(spEscape);
  // Only the folder is checked, because the exact file name made from such a text is not what
  // matters here.
  EXPECT_EQ(QvStdPath(spEscape->Get_wfsPath()).parent_path(), m_fsProject / "Slide");
  EXPECT_EQ(Names(m_fsFolder), (std::vector<std::wstring>{L"Lesson.lesson"}));
}

TEST_F(QvMediaEntryFilesTest, CopiesNeedATargetProjectAndNeverReadThroughOutsideLinks) {
  const boost::shared_ptr<QvMediaEntry> spLoose = boost::make_shared<QvMediaEntry>();
  // No project has been created yet, so there is no target to receive a copy, and the result is an
  // empty pointer.
  EXPECT_FALSE(spLoose->MakeCopy(L"Copy"));

  const boost::shared_ptr<QvProject> spProject = Project();
  const fs::path fsSecret = WriteFile("secret.xli", "secret");
  fs::create_symlink(fsSecret, m_fsProject / "Song.xli");
  const boost::shared_ptr<QvMediaEntry> spSource = AddSlideEntry(spProject, L"Song");
  spSource->Set_wfsPath(QvBoostPath(m_fsProject / "Song.xli"));
  QvTestPanels::Clear();
  const boost::shared_ptr<QvMediaEntry> spCopy = spSource->MakeCopy(L"Copy");
  // An entry is returned although the file behind the link is not read. The single message is the
  // sign that the contents are missing, so a valid pointer does not prove that a file was copied.
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(fs::exists(m_fsProject / "Copy.xli"));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

TEST_F(QvMediaEntryFilesTest, RefLevelsRiseForTheGivenSlideAndNeverFall) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvSlide> spOne = AddSlideEntry(spProject, L"One")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSlide> spTwo = AddSlideEntry(spProject, L"Two")->Get_spItem_SLIDE();
  qvRefLevel level;
  // The old value shows that the levels are reset on each call, even when the entry turns out to
  // be unused.
  level.m_iTrack = 7;
  EXPECT_FALSE(spAudio->Get_bRefLevel(spOne, &level));
  EXPECT_EQ(level.m_iTrack, 0);

  const boost::shared_ptr<QvTrack> spOnOne = boost::make_shared<QvTrack>();
  // The track is put on its slide before it gets the entry, because the level depends on which
  // slide an observing track belongs to.
  spOne->Add_spTrack(spOnOne);
  spOnOne->Set_spImageMediaEntry(spAudio, false);
  const boost::shared_ptr<QvTrack> spOnTwo = boost::make_shared<QvTrack>();
  spTwo->Add_spTrack(spOnTwo);
  spOnTwo->Set_spImageMediaEntry(spAudio, false);
  spAudio->Add_spObserver(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CANVAS));  // a canvas of no slide

  EXPECT_TRUE(spAudio->Get_bRefLevel(spOne, &level));
  // A track on the given slide counts 2 and a track elsewhere counts 1. The track on the other
  // slide comes later among the observers and must not pull the 2 back to 1. The canvas belongs to
  // no slide and stays at 1.
  EXPECT_EQ(level.m_iTrack, 2);
  EXPECT_EQ(level.m_iCanvas, 1);
  EXPECT_TRUE(spAudio->Get_bRefLevel(boost::shared_ptr<QvSlide>(), &level));
  // Without a slide to compare with, a use counts 1 at most, so the same observers give a lower
  // level.
  EXPECT_EQ(level.m_iTrack, 1);
}

TEST_F(QvMediaEntryFilesTest, MediaAndTitleIsCutToTheLengthAsked) {
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  spEntry->Set_wfsPath(boost::filesystem::path("/Lesson/Song.xli"));
  // The length limits the text before the dots, so the result is longer than asked: five
  // characters and three dots make eight.
  EXPECT_EQ(spEntry->Get_wszMediaAndTitle(5), L"[Slid...");
  EXPECT_EQ(spEntry->Get_wszMediaAndTitle(100), L"[Slide] Song");
  // "[Slide] Song" has exactly 12 characters, so it fits and gets no dots.
  EXPECT_EQ(spEntry->Get_wszMediaAndTitle(12), L"[Slide] Song");
  EXPECT_EQ(spEntry->Get_wszMediaAndTitle(0), L"...");
}

TEST_F(QvMediaEntryFilesTest, ItemsFindTheirEntrysCompanionFiles) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvMediaEntry> spEntry = FileEntry(spProject, QV_MEDIA_SLIDE, "Song.xli");
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spEntry->Set_spItem(spSlide);
  long nTime = -1;
  // The slide knows no path itself and reaches its files through the entry it is attached to. With
  // no .xim file present it reports false.
  EXPECT_FALSE(spSlide->Get_nLastPreviewWriteTime(QV_PREVIEW_XIM, nTime));
  WriteFile("Lesson.lesson/Song.xim");
  EXPECT_TRUE(spSlide->Get_nLastPreviewWriteTime(QV_PREVIEW_XIM, nTime));
  // Both files were written moments apart, so the time of the media file serves as the expected
  // value.
  EXPECT_NEAR(static_cast<double>(nTime), static_cast<double>(spEntry->Get_nLastWriteTime()), 5.0);
}

namespace {
// An item that records what its entry hands it to draw its preview into.
class QvPreviewItem : public QvDocTestItem {
public:
  QvPreviewItem() : QvDocTestItem(QV_ITEMTYPE_SLIDE) {}
  // Keeps the bare addresses of the textures, which is enough to tell whether the entry passes its
  // own textures and the same ones again. The sections are copied because the pointer may be null
  // and is only lent for the call.
  bool GenPreview(boost::shared_ptr<QvGLUnit>&, boost::shared_ptr<QvGLTexture>& spLarge,
                  boost::shared_ptr<QvGLTexture>& spSmall, std::vector<bool>* pvbSections) override {
    ++m_nCalls;
    m_pLarge = spLarge.get();
    m_pSmall = spSmall.get();
    m_vbSections = pvbSections ? *pvbSections : std::vector<bool>();
    return m_bResult;
  }
  int m_nCalls = 0;
  QvGLTexture* m_pLarge = nullptr;
  QvGLTexture* m_pSmall = nullptr;
  std::vector<bool> m_vbSections;
  // Tests set this to false to act out a rendering that fails.
  bool m_bResult = true;
};
}  // namespace

TEST_F(QvMediaEntryFilesTest, PreviewsAreDrawnByTheItemIntoTexturesMadeOnce) {
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  // This check needs no GL context, so it stands before the possible skip and runs on every
  // machine.
  EXPECT_FALSE(spEntry->GenPreview());  // no item
  const boost::shared_ptr<QvPreviewItem> spItem = boost::make_shared<QvPreviewItem>();
  spEntry->Set_spItem(spItem);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(32, 32, &szWhy)) GTEST_SKIP() << szWhy;

  EXPECT_TRUE(spEntry->GenPreview());
  ASSERT_TRUE(spEntry->m_spPreviewTexture);
  ASSERT_TRUE(spEntry->m_spPreviewTextureSmall);
  // The entry made both textures itself, since the test supplied none: the large one 256 wide, the
  // small one 32 high.
  EXPECT_EQ(spEntry->m_spPreviewTexture->Get_nNx(), 256u);
  EXPECT_EQ(spEntry->m_spPreviewTextureSmall->Get_nNy(), 32u);
  EXPECT_EQ(spItem->m_pLarge, spEntry->m_spPreviewTexture.get());
  EXPECT_EQ(spItem->m_pSmall, spEntry->m_spPreviewTextureSmall.get());
  // The item receives all seven section flags, not a list of the ones that are set.
  ASSERT_EQ(spItem->m_vbSections.size(), 7u);
  EXPECT_TRUE(spItem->m_vbSections[1]);  // Verse when no section is set

  QvGLTexture* const pLarge = spEntry->m_spPreviewTexture.get();
  spItem->m_bResult = false;
  // The item's failure is passed on as the result, but the textures stay with the entry and serve
  // the next attempt.
  EXPECT_FALSE(spEntry->GenPreview());
  EXPECT_EQ(spEntry->m_spPreviewTexture.get(), pLarge);  // reused
  EXPECT_EQ(spItem->m_nCalls, 2);
}

namespace {
// A stand-in for the preview writer: records the entries it is asked to write.
struct QvPreviewWriter : QvMediaFormats {
  // The path is stored at the moment of the call, so the test can see what the entry's path was
  // when the writer was reached.
  std::vector<boost::filesystem::path> vwfsWritten;
  bool WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry) override {
    vwfsWritten.push_back(spEntry->Get_wfsPath());
    return true;
  }
};
}  // namespace

TEST_F(QvMediaEntryFilesTest, WrittenPreviewsLieInTheProjectFolder) {
  const boost::shared_ptr<QvProject> spProject = Project();
  const boost::shared_ptr<QvPreviewWriter> spWriter = boost::make_shared<QvPreviewWriter>();
  // The writer takes the place of the media format host until this object goes out of scope at the
  // end of the test.
  const QvScopedHost<QvMediaFormats> scopedMediaFormats(spWriter);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(32, 32, &szWhy)) GTEST_SKIP() << szWhy;
  // A media file of a folder beside the project whose name starts with the project folder's.
  const fs::path fsBeside = m_fsFolder / "Lesson.lesson2" / "Take.wav";
  // Only the folder is created. "Take.wav" itself is never written, so the test is about the
  // stored path and not about a file.
  fs::create_directories(fsBeside.parent_path());
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  spEntry->Set_wfsPath(QvBoostPath(fsBeside));
  const boost::shared_ptr<QvPreviewItem> spItem = boost::make_shared<QvPreviewItem>();
  spEntry->Set_spItem(spItem);
  // Compared as plain text, "Lesson.lesson2" starts with "Lesson.lesson" and would pass. The check
  // has to compare whole folder names.
  EXPECT_FALSE(QvUIFileIO::Get_bProjectPath(spProject, spEntry->Get_wfsPath()));
  EXPECT_FALSE(QvUIFileIO::Get_bProjectPath(spProject, boost::filesystem::path()));

  ASSERT_TRUE(spEntry->GenPreview());
  const fs::path fsInside = m_fsProject / "Audio" / "Take.wav";  // media live in the folder of their kind
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsInside) << "the stored path moves into the project folder";
  EXPECT_TRUE(fs::exists(fsBeside.parent_path())) << "no file moves";
  ASSERT_EQ(spWriter->vwfsWritten.size(), 1u);
  // The writer already sees the new path, so the move into the project comes before the writing.
  // In the reverse order the preview would land beside the project.
  EXPECT_EQ(QvStdPath(spWriter->vwfsWritten[0]), fsInside);
  EXPECT_TRUE(QvUIFileIO::Get_bProjectPath(spProject, spEntry->Get_wfsPath()));

  // A failed rendering writes nothing.
  spItem->m_bResult = false;
  EXPECT_FALSE(spEntry->GenPreview());
  // The count is still 1 from the successful call: the writer is reached only after the item has
  // drawn its preview.
  EXPECT_EQ(spWriter->vwfsWritten.size(), 1u);
}
