// The playback command on a project of three slides whose clips the test wires as the program
// does: playing through the display link ticked by hand, stepping through slides and exercise
// steps, and the verbs' results; the switch slide command's undo rides along.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_PLAYBACK.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>

namespace {
// A stand-in for the front end's frame timer: it never fires, the test ticks the clock.
class QvIdleTimer : public QvDisplayLinkTimer {};
}  // namespace

class QvCommandPlaybackTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    Link().Stop();
    Link().Set_fPlayed(0.0);
    Link().Set_spTimer(boost::make_shared<QvIdleTimer>());
    Link().Set_fnClock([this] { return m_fNow; });
    QvSoundIO::Get_spSoundIO()->m_fVolume = 1.0f;
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spProject = QvLibrary::Get_spTargetProject();
    // The project is on disk, so playing asks for no folder.
    m_spProject->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.lesson"));
    // New slides until the project holds three (the first new slide may take the empty one's place).
    for (int nTries = 0; SlideEntries().size() < 3 && nTries < 6; ++nTries) {
      boost::shared_ptr<QvMediaEntry> spEntry;
      ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
    }
    m_vspEntries = SlideEntries();
    ASSERT_EQ(m_vspEntries.size(), 3u);
    // The library's slide list, which slide stepping walks, holds just the project's slides.
    const QvItemVector vspListed = *Library()->Get_pvspItems(QV_LIBROOT_SLIDE);
    for (const boost::shared_ptr<QvItem>& spListed : vspListed) {
      bool bInProject = false;
      for (const boost::shared_ptr<QvMediaEntry>& spEntry : m_vspEntries) bInProject = bInProject || spEntry->Get_spItem() == spListed;
      if (!bInProject) Library()->Del_spItem(QV_LIBROOT_SLIDE, spListed);
    }
    Library()->UpdateChildrenIds();
    // One clip per slide in the project and on every slide, as the switch bar shows them.
    for (const boost::shared_ptr<QvMediaEntry>& spEntry : m_vspEntries) {
      const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>();
      spClip->m_spMediaEntry = spEntry;
      m_spProject->SlideClips_Add(spClip);
      for (const boost::shared_ptr<QvMediaEntry>& spOn : m_vspEntries) {
        const boost::shared_ptr<QvClip> spSlideClip = boost::make_shared<QvClip>();
        spSlideClip->m_spMediaEntry = spEntry;
        spOn->Get_spItem_SLIDE()->MediaClips_Add(spSlideClip);
      }
    }
    Library()->UpdateChildrenIds();
    m_spProject->SwitchSlide(m_vspEntries[0]);
    MarkAllClean();
    QvTestPanels::Clear();
  }
  void TearDown() override {
    Link().Stop();
    Link().Set_fnClock({});
    Link().Set_spTimer({});
    Link().Set_fnOnFrame({});
    Link().Set_fnOnEnd({});
    QvDocRootTest::TearDown();
  }

  std::vector<boost::shared_ptr<QvMediaEntry>> SlideEntries() const {
    std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
    for (unsigned zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = m_spProject->Get_spMediaEntry(zi); ++zi)
      if (spEntry->Get_eMedia() == QV_MEDIA_SLIDE) vspEntries.push_back(spEntry);
    return vspEntries;
  }
  static QvOSDisplayLink& Link() { return *QvOSDisplayLink::Get_spOSDisplayLink(); }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const wchar_t* wszParams) { return Manager()->Execute(L"playback", wszParams); }
  boost::shared_ptr<QvSlide> Slide(int i) const { return m_vspEntries[i]->Get_spItem_SLIDE(); }
  void MarkAllClean() {
    m_spProject->Set_bModified(false);
    for (const boost::shared_ptr<QvMediaEntry>& spEntry : m_vspEntries) {
      spEntry->Set_bModified(false);
      Slide(0)->Set_bModified(false);
      spEntry->Get_spItem_SLIDE()->Set_bModified(false);
    }
  }
  bool AnythingModified() {
    bool b = m_spProject->Get_bModified();
    for (const boost::shared_ptr<QvMediaEntry>& spEntry : m_vspEntries)
      b = b || spEntry->Get_bModified() || spEntry->Get_spItem_SLIDE()->Get_bModified();
    return b;
  }
  // Three exercise steps on the slide, the one at the index active.
  static void GiveSteps(const boost::shared_ptr<QvSlide>& spSlide, unsigned ziActive) {
    while (spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE) < 3) spSlide->Add_spExStep(boost::make_shared<QvExStep>());
    spSlide->Set_spActiveExStep(spSlide->Get_spExStep(ziActive));
  }

  double m_fNow = 10.0;
  boost::shared_ptr<QvProject> m_spProject;
  std::vector<boost::shared_ptr<QvMediaEntry>> m_vspEntries;
};

TEST_F(QvCommandPlaybackTest, PlayStartsTheDisplayLinkAndItsEndIssuesTheStop) {
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), Slide(0));
  ASSERT_EQ(Run(L"play,0.0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(Link().Get_bRunning());
  const double fSeconds = Link().Get_fDuration();
  EXPECT_GT(fSeconds, 0.0);
  m_fNow += fSeconds / 2;
  Link().Update_fPlayed();
  EXPECT_NEAR(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.5, 1e-9);
  m_fNow += fSeconds;
  Link().Update_fPlayed();
  EXPECT_FALSE(Link().Get_bRunning());
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"playback(play,0.0) ...OK");
  EXPECT_DOUBLE_EQ(QvSoundIO::Get_spSoundIO()->m_fPlayed, 1.0);
}

TEST_F(QvCommandPlaybackTest, ASecondPlayStopsWithoutSavingAndPlayNeedsASlideAndAProjectPath) {
  Slide(0)->Set_bModified(true);
  ASSERT_EQ(Run(L"play,0.0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"play,0.0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(Link().Get_bRunning());
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());

  m_spProject->SwitchSlide(boost::shared_ptr<QvMediaEntry>());
  for (QvId& id : QvItem::m_systemInfo.m_idTargets)
    if (id == Slide(0)->Get_id()) id = QvId();
  if (!QvLibrary::Get_spTargetSlide()) {
    EXPECT_EQ(Run(L"play,0.0"), QV_CMDRESULT_FAILED);
    EXPECT_FALSE(Link().Get_bRunning());
  }
  // A project never saved gets the save panel first; cancelled, nothing plays.
  m_spProject->Set_wfsPath(boost::filesystem::path());
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"play,0.0"), QV_CMDRESULT_FAILED);
  EXPECT_FALSE(Link().Get_bRunning());
}

TEST_F(QvCommandPlaybackTest, SlideStepsWalkTheExerciseStepsBeforeTheSlides) {
  GiveSteps(Slide(1), 1);
  GiveSteps(Slide(2), 2);
  m_spProject->SwitchSlide(m_vspEntries[1]);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), Slide(1));
  ASSERT_EQ(Run(L"goto_slide_next,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Slide(1)->Get_ActiveExStep_ziIndexInContainer(), 2u);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), Slide(1));
  ASSERT_EQ(Run(L"goto_slide_next,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), Slide(2));
  EXPECT_EQ(Slide(2)->Get_ActiveExStep_ziIndexInContainer(), 0u);
  EXPECT_EQ(Run(L"goto_slide_first,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), Slide(0));
  // On the first slide with no earlier step nothing happens.
  EXPECT_EQ(Run(L"goto_slide_prev,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), Slide(0));
  EXPECT_EQ(Run(L"goto_slide_last,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), Slide(2));
  EXPECT_EQ(Run(L"goto_exstep_next,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Slide(2)->Get_ActiveExStep_ziIndexInContainer(), 1u);
  EXPECT_FALSE(AnythingModified());
}

// A switch of slide is no edit, whichever way it is made (Play > Next Slide, a card or the
// Timeline's clip, the switch command itself): nothing enters either history, the step undone
// before it can still be redone, and nothing is marked modified. Edit > Undo and Redo then act on
// the slide the edit was made on and show it: the slide shown, its scene and its notation are the
// targets again, as a click on its card makes them, never the slide shown before it.
TEST_F(QvCommandPlaybackTest, ASwitchIsNoEditAndUndoShowsTheSlideOfTheEdit) {
  const auto bars = [this](int i) { return Slide(i)->Get_nBars(true); };
  const auto expectShown = [this](int i) {
    EXPECT_EQ(QvLibrary::Get_spTargetSlide(), Slide(i));
    EXPECT_EQ(QvLibrary::Get_spTargetSlideMediaEntry(), m_vspEntries[i]);
    if (const boost::shared_ptr<QvGeometry> spScene = Slide(i)->Get_spSlideMedia_GEOMETRY()) {
      EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
    }
    if (const boost::shared_ptr<QvNotation> spScore = Slide(i)->Get_spSlideMedia_NOTATION()) {
      EXPECT_EQ(QvLibrary::Get_spTargetNotation(), spScore);
    }
  };
  const unsigned nBars = bars(0), nOthers = bars(1) * 1000 + bars(2);
  ASSERT_EQ(Manager()->Execute(L"create", L"roman,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(bars(0), nBars + 1);
  const unsigned nUndo = Manager()->Get_nUndo();
  const std::wstring wszNext = Manager()->GetNextName(true, true);
  MarkAllClean();
  const std::function<void()> aSwitches[] = {
      [&] { ASSERT_EQ(Run(L"goto_slide_next,0.0"), QV_CMDRESULT_OK); },
      [&] { QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(m_spProject->Get_spSlideClip(2)); },
      [&] { ASSERT_TRUE(QvStlCommandSwitchSlide::Show_Slide(Slide(1))); },
      [&] { ASSERT_EQ(Run(L"goto_slide_prev,0.0"), QV_CMDRESULT_OK); },
  };
  for (const std::function<void()>& fnSwitch : aSwitches) {
    fnSwitch();
    EXPECT_EQ(Manager()->Get_nUndo(), nUndo);
    EXPECT_EQ(Manager()->GetNextName(true, true), wszNext);
    EXPECT_EQ(Manager()->Get_nRedo(), 0u);
  }
  EXPECT_FALSE(AnythingModified());
  ASSERT_EQ(Run(L"goto_slide_last,0.0"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), Slide(2));
  // The undo takes the bar off the first slide, which it shows, and none off the slide shown.
  ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
  expectShown(0);
  EXPECT_EQ(bars(0), nBars);
  EXPECT_EQ(bars(1) * 1000 + bars(2), nOthers);
  EXPECT_EQ(Manager()->Get_nRedo(), 1u);
  // A switch after the undo keeps its redo, which shows the first slide again with its bar.
  ASSERT_EQ(Run(L"goto_slide_next,0.0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Manager()->Get_nRedo(), 1u);
  ASSERT_EQ(Manager()->Execute(L"redo", L""), QV_CMDRESULT_OK);
  expectShown(0);
  EXPECT_EQ(bars(0), nBars + 1);
  EXPECT_EQ(bars(1) * 1000 + bars(2), nOthers);
  // Two values are needed.
  EXPECT_EQ(Manager()->Execute(L"switch_slide", L"0"), QV_CMDRESULT_WRONGPARAMS);
  // The slide shown is shown by none; neither is a slide out of the project.
  EXPECT_FALSE(QvStlCommandSwitchSlide::Show_Slide(Slide(0)));
  EXPECT_FALSE(QvStlCommandSwitchSlide::Show_Slide(boost::make_shared<QvSlide>()));
}

// Create > Bar after each way the slides are stepped (Next, Previous, First, Last) files its bar in
// the slide shown, and its undo takes that bar off it alone. The table of targets keeps one bar for
// the whole lesson: the bar of the slide shown before stood as the target, and the new bar went
// there, whatever slide was shown.
TEST_F(QvCommandPlaybackTest, ABarMadeAfterASwitchJoinsTheSlideShownAndItsUndoTakesItOff) {
  // Each slide's bars: of its song, and of its whole length (its tracks laid out with it), which
  // its counter reads.
  const auto bars = [this] {
    std::vector<unsigned> vn;
    for (int i = 0; i < 3; ++i) vn.push_back(Slide(i)->Get_nBars(true) * 1000 + Slide(i)->Get_nBars(false));
    return vn;
  };
  const struct {
    const wchar_t* wszStep;
    int iShown;
  } aSteps[] = {{L"goto_slide_next,0.0", 1}, {L"goto_slide_next,0.0", 2}, {L"goto_slide_prev,0.0", 1},
                {L"goto_slide_first,0.0", 0}, {L"goto_slide_last,0.0", 2}, {L"goto_slide_first,0.0", 0}};
  // A bar on the first slide first, so that a bar of it is the target before the switches.
  ASSERT_EQ(Manager()->Execute(L"create", L"roman,0"), QV_CMDRESULT_OK);
  for (const auto& step : aSteps) {
    SCOPED_TRACE(QvUtf8::Encode(step.wszStep) + " to slide " + std::to_string(step.iShown));
    ASSERT_EQ(Run(step.wszStep), QV_CMDRESULT_OK);
    ASSERT_EQ(QvLibrary::Get_spTargetSlide(), Slide(step.iShown));
    const std::vector<unsigned> vnBefore = bars();
    ASSERT_EQ(Manager()->Execute(L"create", L"roman,0"), QV_CMDRESULT_OK);
    std::vector<unsigned> vnExpected = vnBefore;
    vnExpected[step.iShown] += 1001;
    EXPECT_EQ(bars(), vnExpected);
    ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
    EXPECT_EQ(bars(), vnBefore);
    ASSERT_EQ(Manager()->Execute(L"redo", L""), QV_CMDRESULT_OK);
    EXPECT_EQ(bars(), vnExpected);
  }
}

TEST_F(QvCommandPlaybackTest, TogglesVolumeAndTheVerbsThatAnswerTwo) {
  QvSoundIO& sound = *QvSoundIO::Get_spSoundIO();
  const bool bLoop = sound.m_bLoop, bMute = sound.m_bMute;
  EXPECT_EQ(Run(L"loop,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"volumemute,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(sound.m_bLoop, !bLoop);
  EXPECT_EQ(sound.m_bMute, !bMute);
  EXPECT_EQ(Run(L"volumemin,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(sound.m_fVolume, 0.0f);
  EXPECT_EQ(Run(L"volumemax,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(sound.m_fVolume, 1.0f);
  sound.m_bLoop = bLoop;
  sound.m_bMute = bMute;

  Link().Set_fPlayed(0.5);
  EXPECT_EQ(Run(L"gotoend,0.0"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 1.0);
  EXPECT_DOUBLE_EQ(sound.m_fPlayed, 1.0);
  EXPECT_EQ(Run(L"gotobeginning,0.0"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.0);

  EXPECT_EQ(Run(L"play"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"rewind,0.0"), QV_CMDRESULT_WRONGPARAMS);

  const bool bSections = Slide(0)->Get_bPlaySections();
  EXPECT_EQ(Run(L"play_sections,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Slide(0)->Get_bPlaySections(), !bSections);
  EXPECT_TRUE(Slide(0)->Get_bModified());
}

namespace {
// The slide's MIDI rendered by sox instead of a synthesizer: a tone as long as asked.
class QvToneRenderer : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& /*wfsMidi*/, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring* /*pwszWhy*/) override {
    int iStatus = 0;
    QvRunProgram({"/usr/bin/sox", "-D", "-n", "-r", "44100", "-c", "2", wfsAudio.string(), "synth",
                  std::to_string(fSeconds), "sine", "440", "vol", "0.5"},
                 &iStatus);
    return iStatus == 0;
  }
};
}  // namespace

TEST_F(QvCommandPlaybackTest, PlaySoundsTheSlidesRenderingWithTheLinkAndASecondPlayStopsBoth) {
  const boost::shared_ptr<QvSoundDevicesInProcess> spDevices = boost::make_shared<QvSoundDevicesInProcess>();
  qvAudioDeviceInfo speakers;
  speakers.bProbed = true;
  speakers.nOutputChannels = 2;
  spDevices->Set_vAudioDevices({speakers});
  const QvScopedHost<QvSoundDevices> scopedDevices{boost::shared_ptr<QvSoundDevices>(spDevices)};
  const QvScopedHost<QvMidiRenderer> scopedRenderer{boost::shared_ptr<QvMidiRenderer>(boost::make_shared<QvToneRenderer>())};
  QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  // The slide's file in the project's folder, beside which its MIDI and its rendering are kept.
  std::filesystem::create_directories(m_fsFolder / "Song.lesson" / "Slide");
  Slide(0)->Get_spAssociatedMediaEntry()->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.lesson" / "Slide" / "Slide01.xli"));
  testing::internal::CaptureStdout();
  io.Init();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(Run(L"play,0.0"), QV_CMDRESULT_OK);
  ASSERT_TRUE(Link().Get_bRunning());
  // The playback thread opens the stream on its own (after rendering the slide): waited for, never
  // timed, up to a minute as the other waits on a loaded machine.
  bool bRunning = false;
  for (int zi = 0; zi < 30000 && !bRunning; ++zi) {
    bRunning = spDevices->Drive(0, nullptr) == 0;
    if (!bRunning) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(bRunning) << "the slide's sound never started";
  std::vector<double> vOut;
  EXPECT_EQ(spDevices->Drive(4096, &vOut), 0);
  EXPECT_GT(*std::max_element(vOut.begin(), vOut.end()), 0.4) << "the slide's rendering is not what sounds";
  // The second play stops the link, and the sound with it.
  ASSERT_EQ(Run(L"play,0.0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(Link().Get_bRunning());
  EXPECT_FALSE(io.m_bPlaying);
  EXPECT_EQ(spDevices->Drive(512, nullptr), 1);
  io.ShutDown();
  io.Reset();
}
