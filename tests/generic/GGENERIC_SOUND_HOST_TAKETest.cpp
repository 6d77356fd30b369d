// A recorded take filed into the target project by the library's sound host: its WAV in the
// project's Audio folder as soxi reads it, a new name for every take, the track that plays it (a
// new one of the target slide, or the target entry's own), and every failure taking back what it
// added, said once.
#include "GGENERIC_DocRootFixture.h"

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_SOUND_HOST.h"
#include "sound/GSOUND_AUDIO.h"
#include "support/QvRunProgram.h"

#include <optional>

namespace {

namespace fs = std::filesystem;

class QvRecordedTakeTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_fsProject = m_fsFolder / "Lesson.lesson";
    fs::create_directories(m_fsProject);
    m_spProject = AddProject();
    m_spProject->m_wfsPath = QvBoostPath(m_fsProject);
    m_spProject->Set_bTarget(true);
    m_spSlideEntry = AddSlideEntry(m_spProject, L"Slide01");
    m_spSlide = m_spSlideEntry->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
    QvTestPanels::Clear();
  }
  // A take as the sound I/O makes it: mono at 44.1 kHz, a ramp of n frames.
  static boost::shared_ptr<QvAudio> Take(unsigned nFrames) {
    std::vector<float> vf(nFrames);
    for (unsigned zi = 0; zi < nFrames; ++zi) vf[zi] = 0.5f * static_cast<float>(zi) / static_cast<float>(nFrames);
    const boost::shared_ptr<QvAudio> spTake = boost::make_shared<QvAudio>(nullptr);
    EXPECT_TRUE(spTake->Init(L"Lesson", 44100.0, 1, nFrames, vf.data(), false));
    return spTake;
  }
  // What soxi says of the file: "-r" the rate, "-c" the channels, "-s" the frames.
  static std::string Soxi(const char* szWhat, const fs::path& fsPath) {
    int iStatus = 0;
    std::string sz = QvRunProgram({"/usr/bin/soxi", szWhat, fsPath.string()}, &iStatus);
    EXPECT_EQ(iStatus, 0) << "soxi cannot read " << fsPath;
    while (!sz.empty() && (sz.back() == '\n' || sz.back() == ' ')) sz.pop_back();
    return sz;
  }
  unsigned Tracks() const { return m_spSlide->Get_nItems(QV_SLIDEROOT_TRACK); }
  unsigned AudioEntries() const { return m_spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO); }
  static boost::shared_ptr<QvSoundHost> Host() { return QvSoundHost::Get_spSoundHost(); }

  fs::path m_fsProject;
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvMediaEntry> m_spSlideEntry;
  boost::shared_ptr<QvSlide> m_spSlide;
  // The slides' inspector already shows its media view: no command runs.
  QvScopedValue<bool> m_mediaView{QvSlide::m_bInspectorMediaView, true};
};

// Each take is a WAV of its own in the Audio folder (the second never writes over the first) on a
// new track of the target slide; taken back, the entry, the sound, the track and the file go.
TEST_F(QvRecordedTakeTest, EachTakeIsANewWavOnANewTrackAndATakeBackRemovesIt) {
  EXPECT_EQ(Host()->Get_wszRecordingProjectName(), L"Lesson");
  const unsigned nTracksBefore = Tracks();
  qvRecordedTake first, second;
  ASSERT_TRUE(Host()->AddRecordedTake(Take(4410), false, &first));
  ASSERT_TRUE(Host()->AddRecordedTake(Take(2205), false, &second));
  const fs::path fsFirst = m_fsProject / "Audio" / "Lesson.wav", fsSecond = m_fsProject / "Audio" / "Lesson1.wav";
  ASSERT_TRUE(first.spEntry && second.spEntry);
  EXPECT_EQ(QvStdPath(first.spEntry->Get_wfsPath()), fsFirst);
  EXPECT_EQ(QvStdPath(second.spEntry->Get_wfsPath()), fsSecond);
  EXPECT_EQ(Soxi("-r", fsFirst), "44100");
  EXPECT_EQ(Soxi("-c", fsFirst), "1");
  EXPECT_EQ(Soxi("-s", fsFirst), "4410");
  EXPECT_EQ(Soxi("-s", fsSecond), "2205");
  EXPECT_EQ(AudioEntries(), 2u);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_AUDIO), 2u);
  EXPECT_EQ(Tracks(), nTracksBefore + 2);
  for (const qvRecordedTake* pTake : {&first, &second}) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(pTake->spTrack);
    ASSERT_TRUE(spTrack);
    EXPECT_TRUE(pTake->bNewTrack);
    EXPECT_EQ(spTrack->Get_spImageMediaEntry(), pTake->spEntry);
  }
  EXPECT_TRUE(QvTestPanels::Messages().empty());

  Host()->TakeBackRecordedTake(second);
  EXPECT_EQ(AudioEntries(), 1u);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_AUDIO), 1u);
  EXPECT_EQ(Tracks(), nTracksBefore + 1);
  EXPECT_FALSE(fs::exists(fsSecond));
  EXPECT_EQ(Soxi("-s", fsFirst), "4410");
}

// Into the target entry's own track: that track plays the take, no track is added, and a take
// back gives the track its entry again.
TEST_F(QvRecordedTakeTest, IntoTheTargetEntrysTrackTheTrackPlaysTheTakeUntilTakenBack) {
  const boost::shared_ptr<QvMediaEntry> spSong = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Song");
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  m_spSlide->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spSong, true);
  spSong->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetMediaEntry(), spSong);
  const unsigned nTracksBefore = Tracks();
  qvRecordedTake take;
  ASSERT_TRUE(Host()->AddRecordedTake(Take(441), true, &take));
  EXPECT_EQ(take.spTrack, spTrack);
  EXPECT_FALSE(take.bNewTrack);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), take.spEntry);
  EXPECT_EQ(Tracks(), nTracksBefore);
  Host()->TakeBackRecordedTake(take);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), spSong);
  EXPECT_EQ(Tracks(), nTracksBefore);
  EXPECT_EQ(AudioEntries(), 1u);
}

// A take that cannot be filed leaves the library, the project, the slide and the folder as they
// were (no entry without a file for a later save to keep), and says why once.
TEST_F(QvRecordedTakeTest, ATakeThatCannotBeFiledLeavesNothingBehindAndIsSaidOnce) {
  enum qvBreak { kNoSlide, kNoFolder, kUnwritable };
  struct qvCase {
    const char* szName;
    qvBreak eBreak;
    const wchar_t* wszSaid;
  };
  const qvCase aCases[] = {
      {"no slide to hold it", kNoSlide, L"no slide"},
      {"a project without a folder", kNoFolder, L"no folder"},
      // The sound writer says it, and nothing more is said.
      {"an unwritable folder", kUnwritable, L"error opening file"},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.szName);
    Forget();
    SetUp();
    switch (c.eBreak) {
      case kNoSlide: m_spSlide->Set_bTarget(false); break;
      case kNoFolder: m_spProject->m_wfsPath = boost::filesystem::path(); break;
      // A file where the Audio folder should be: the take cannot be written.
      case kUnwritable: std::ofstream(m_fsProject / "Audio") << "not a folder"; break;
    }
    const unsigned nTracksBefore = Tracks();
    const unsigned nEntriesBefore = m_spProject->Get_nItems(0);
    qvRecordedTake take;
    EXPECT_FALSE(Host()->AddRecordedTake(Take(441), false, &take));
    EXPECT_FALSE(take.spEntry);
    EXPECT_EQ(AudioEntries(), 0u);
    EXPECT_EQ(m_spProject->Get_nItems(0), nEntriesBefore);
    EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_AUDIO), 0u);
    EXPECT_EQ(Tracks(), nTracksBefore);
    EXPECT_FALSE(fs::exists(m_fsProject / "Audio" / "Lesson.wav"));
    const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
    ASSERT_EQ(vMessages.size(), 1u);
    EXPECT_NE(vMessages[0].find(c.wszSaid), std::wstring::npos) << QvUtf8::Encode(vMessages[0]);
    TearDown();
  }
}

}  // namespace
