// The project's sound factories and the editable-kind guard: a new audio entry, the automatic
// audio that each project imports once for all its slides, and the guard that comes back to the
// kind of item being edited.
#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_HOST.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvSystemInfo.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_AUDIO.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include <optional>

namespace {

namespace fs = std::filesystem;

// A stand-in for the file command (built in the command layer), reached through the item host: a
// dropped file goes to the target project through AddFile, as the command does; every call is
// recorded. Other commands run as the program runs them.
std::vector<std::wstring> s_vwszFileCommands;

class QvFileCommandStandIn : public QvLibraryItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    if (wszCommand != L"file") return QvLibraryItemHost::ExecuteCommand(wszCommand, wszArgument);
    s_vwszFileCommands.push_back(wszArgument);
    if (wszArgument.rfind(L"dragdrop_no_redirect,", 0) != 0) return QV_CMDRESULT_OK;
    boost::shared_ptr<QvMediaEntry> spEntry;
    return QvUIFileIO::Get_spUIFileIO()->AddFile(QvLibrary::Get_spTargetProject(),
                                                 QvBoostPath(QvStlCommand::Get_wszParamsRest(wszArgument.c_str())),
                                                 true, spEntry, false)
               ? QV_CMDRESULT_OK
               : QV_CMDRESULT_FAILED;
  }
};

class QvProjectFactoryTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    s_vwszFileCommands.clear();
    m_scopedItemHost.emplace(boost::make_shared<QvFileCommandStandIn>());
    // The silent sound is written into a resource folder of the test's own.
    fs::create_directories(m_fsFolder / "resources");
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder((m_fsFolder / "resources").wstring());
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  void TearDown() override {
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    QvLibrary::m_spSlideBeingCreated.reset();
    QvDocRootTest::TearDown();
  }

  // A project with a folder on disk, as the target project.
  boost::shared_ptr<QvProject> AddFolderProject(const char* szName) {
    const boost::shared_ptr<QvProject> spProject = AddProject();
    const fs::path fsFolder = m_fsFolder / szName;
    EXPECT_TRUE(QvUIFileIO::CreateProjectFolders(QvBoostPath(fsFolder)));
    spProject->m_wfsPath = QvBoostPath(fsFolder);
    spProject->Set_bTarget(true);
    return spProject;
  }
  static unsigned AudioEntries(const boost::shared_ptr<QvProject>& spProject) {
    return spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO);
  }
  static unsigned Count(const wchar_t* wszPrefix) {
    unsigned n = 0;
    for (const std::wstring& wsz : s_vwszFileCommands) n += wsz.rfind(wszPrefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(QvProjectFactoryTest, ANewAudioEntryHoldsAnEmptySoundAtTheEndAndGetsAPathOfItsOwn) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
  AddSlideEntry(spProject, L"Verse");
  boost::shared_ptr<QvMediaEntry> spFirst, spSecond;
  ASSERT_TRUE(QvProject::GenAudioMediaEntry_Memory(spProject, spFirst));
  ASSERT_TRUE(QvProject::GenAudioMediaEntry_Memory(spProject, spSecond));
  EXPECT_EQ(spProject->Get_spMediaEntry(2), spSecond);
  const boost::shared_ptr<QvAudio> spAudio = spFirst->Get_spItem_AUDIO();
  ASSERT_TRUE(spAudio);
  EXPECT_TRUE(spAudio->Get_bModified());
  EXPECT_TRUE(Library()->Find_spItem(spAudio, Library()->Get_pvspItems(QV_LIBROOT_AUDIO)));
  EXPECT_EQ(QvStdPath(spFirst->Get_wfsPath()).extension(), ".wav");

  // Once the project has a folder, the two sounds go to two files.
  spProject->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.lesson"));
  EXPECT_EQ(QvStdPath(spFirst->Get_wfsPath()).parent_path(), m_fsFolder / "Song.lesson" / "Audio");
  EXPECT_NE(spFirst->Get_wfsPath().native(), spSecond->Get_wfsPath().native());
  EXPECT_FALSE(QvProject::GenAudioMediaEntry_Memory(boost::shared_ptr<QvProject>(), spFirst));
}

// Two slides of one project share one imported silent sound, each with a track of its own; a
// second project imports its own, even while the first one's entry lives.
TEST_F(QvProjectFactoryTest, EachProjectImportsItsAutomaticAudioOnceForAllItsSlides) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject("Song.lesson");
  const boost::shared_ptr<QvSlide> spVerse = AddSlideEntry(spProject, L"Verse")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSlide> spChorus = AddSlideEntry(spProject, L"Chorus")->Get_spItem_SLIDE();

  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spProject, spVerse));
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spProject, spChorus));
  EXPECT_EQ(Count(L"dragdrop_no_redirect,"), 1u);
  EXPECT_EQ(Count(L"save,0"), 2u);
  ASSERT_EQ(AudioEntries(spProject), 1u);
  const boost::shared_ptr<QvMediaEntry> spAuto = spVerse->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO);
  ASSERT_TRUE(spAuto);
  EXPECT_TRUE(spAuto->Get_bAutoAudio());
  EXPECT_EQ(spChorus->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO), spAuto);
  EXPECT_EQ(QvStdPath(spAuto->Get_wfsPath()), m_fsFolder / "Song.lesson" / "Audio" / "kd_autoaudio_10_secs.wav");
  // Ten seconds of silence at 44,100 Hz, mono, as the resource is made.
  std::uint32_t nFrames = 0, nChannels = 0;
  double fRate = 0.0;
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOAudio_GetFileParams(QvWidePath(QvStdPath(spAuto->Get_wfsPath())).c_str(), nFrames,
                                                                  fRate, nChannels));
  EXPECT_EQ(nFrames, 441000u);
  EXPECT_EQ(nChannels, 1u);
  const boost::shared_ptr<QvTrack> spVerseTrack = spVerse->Get_spAutoAudioTrack();
  const boost::shared_ptr<QvTrack> spChorusTrack = spChorus->Get_spAutoAudioTrack();
  ASSERT_TRUE(spVerseTrack && spChorusTrack);
  EXPECT_NE(spVerseTrack, spChorusTrack);
  // Each slide's own sound is its reference from the start, as its file names it at every save.
  EXPECT_EQ(spVerse->Get_spReferenceTrack(), spVerseTrack);
  EXPECT_EQ(spChorus->Get_spReferenceTrack(), spChorusTrack);
  EXPECT_EQ(spVerse->Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA), spAuto);
  ASSERT_TRUE(spChorusTrack->Get_spRegion(0));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(0), spChorusTrack->Get_spRegion(0));

  const boost::shared_ptr<QvProject> spOther = AddFolderProject("Other.lesson");
  const boost::shared_ptr<QvSlide> spIntro = AddSlideEntry(spOther, L"Intro")->Get_spItem_SLIDE();
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spOther, spIntro));
  EXPECT_EQ(Count(L"dragdrop_no_redirect,"), 2u);
  const boost::shared_ptr<QvMediaEntry> spOtherAuto = spIntro->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO);
  ASSERT_TRUE(spOtherAuto);
  EXPECT_NE(spOtherAuto, spAuto);
  EXPECT_EQ(spOtherAuto->Get_spParentProject(), spOther);
  EXPECT_EQ(AudioEntries(spProject), 1u);
}

// While the library makes a new slide it saves once at its end; the automatic audio leaves the
// save to it. A failed import gives false and marks nothing.
TEST_F(QvProjectFactoryTest, DuringANewSlideNoSaveIsAskedAndAFailedImportGivesFalse) {
  const boost::shared_ptr<QvProject> spProject = AddFolderProject("Song.lesson");
  const boost::shared_ptr<QvSlide> spVerse = AddSlideEntry(spProject, L"Verse")->Get_spItem_SLIDE();
  const QvScopedValue scopedSlideBeingCreated(QvLibrary::m_spSlideBeingCreated, spVerse);
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(spProject, spVerse));
  EXPECT_EQ(Count(L"save,0"), 0u);

  // A project without a folder cannot take the file in.
  const boost::shared_ptr<QvProject> spMemory = AddProject(L"Memory");
  spMemory->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spLone = AddSlideEntry(spMemory, L"Lone")->Get_spItem_SLIDE();
  EXPECT_FALSE(QvProject::GenAutoAudio_Memory(spMemory, spLone));
  EXPECT_FALSE(spLone->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO));
  EXPECT_FALSE(QvProject::GenAutoAudio_Memory(spMemory, boost::shared_ptr<QvSlide>()));
}

// The guard restores the kind: it ends by selecting whatever slide is the target then; a kept
// item of a kind without an editor (a media entry) selects nothing.
TEST_F(QvProjectFactoryTest, TheEditableKindGuardSelectsTheCurrentTargetOfTheKeptKind) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Song");
  const boost::shared_ptr<QvSlide> spVerse = AddSlideEntry(spProject, L"Verse")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSlide> spChorus = AddSlideEntry(spProject, L"Chorus")->Get_spItem_SLIDE();
  spVerse->Set_bTarget(true);
  {
    const QvScopeKindOfTargetEditable guard;
    spChorus->Set_bTarget(true);
    QvLibrary::UnselectAll(false, false);
  }
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(0), spChorus);

  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  QvLibrary::UnselectAll(false, false);
  const QvScopedValue scopedTargets(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM], spAudio->m_id);
  ASSERT_EQ(Library()->Get_spTargetEditableItem(), spAudio);
  { const QvScopeKindOfTargetEditable guard; }
  EXPECT_FALSE(QvLibrary::Get_spSelectedItem(0));
}

}  // namespace
