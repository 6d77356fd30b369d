// FluidSynth rendering a Standard MIDI File offline: the WAV lasts the time asked for and the
// release after it, peaks near full scale, and reads back with sox; a file that is no MIDI file
// writes nothing.
#include "QvMidiRendererFluid.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "support/QvTestPanels.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "support/QvRunProgram.h"
#include "sound/GSOUND_PROCESSSTATE.h"

namespace {

namespace fs = std::filesystem;

class QvMidiRendererFluidTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsFolder = fs::temp_directory_path() / ("qv-render-" + std::to_string(rd()));
    fs::create_directories(m_fsFolder);
    m_spRenderer = QvMidiRendererFluid::New_spRenderer();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }

  // Two bars at 120 BPM of a C major chord on the piano, written by the sequencer library.
  fs::path ChordFile() {
    ZUZA::Song song(1);
    song.tempoTrack()->insert(ZUZA::Event<ZUZA::Tempo>(ZUZA::Tempo(120), 0));
    ZUZA::PhraseEdit edit;
    for (unsigned nKey : {60u, 64u, 67u}) {
      const ZUZA::MidiCommand kOn(ZUZA::MidiCommand_NoteOn, 0, 0, nKey, 100);
      ZUZA::MidiCommand kOff = kOn;
      kOff.setStatus(ZUZA::MidiCommand_NoteOff);
      edit.insert(ZUZA::MidiEvent(kOn, 0, kOff, 768));
    }
    edit.tidy(768);
    song[0]->insert(0, 768)->setPhrase(edit.createPhrase(song.phraseList()));
    const fs::path file = m_fsFolder / "chord.mid";
    std::ostringstream diag;
    ZUZA::MidiFileExport(1, true, 0, diag).save(file.string(), &song);
    return file;
  }

  // The peak sox's "stat" finds in the file, or in the part that "trim" keeps, in full scale.
  static double Peak(const fs::path& wav, std::vector<std::string> vszTrim = {}) {
    std::vector<std::string> vszArgs = {"/usr/bin/sox", wav.string(), "-n"};
    vszArgs.insert(vszArgs.end(), vszTrim.begin(), vszTrim.end());
    vszArgs.push_back("stat");
    int status = 0;
    const std::string szStat = QvRunProgram(vszArgs, &status);
    double fPeak = 0.0;
    for (const char* szKey : {"Maximum amplitude:", "Minimum amplitude:"}) {
      const std::size_t at = szStat.find(szKey);
      EXPECT_NE(at, std::string::npos) << szStat;
      if (at != std::string::npos) fPeak = std::max(fPeak, std::fabs(std::stod(szStat.substr(at + std::strlen(szKey)))));
    }
    return fPeak;
  }

  fs::path m_fsFolder;
  boost::shared_ptr<QvMidiRenderer> m_spRenderer;
};

// A C major chord of two bars: the sound peaks between -6 and -1 dBFS, still rings where the
// music ends, and the file goes on until the ring has died away, at most 2 s later.
TEST_F(QvMidiRendererFluidTest, TheSoundIsLoudAndKeepsItsReleaseUntilItDiesAway) {
  const fs::path wav = m_fsFolder / "chord.wav";
  std::wstring wszWhy;
  ASSERT_TRUE(m_spRenderer->RenderMidiAsAudio(boost::filesystem::path(ChordFile().native()),
                                              boost::filesystem::path(wav.native()), 4.0, &wszWhy))
      << std::string(wszWhy.begin(), wszWhy.end());
  for (const fs::directory_entry& e : fs::directory_iterator(m_fsFolder))
    EXPECT_TRUE(e.path() == wav || e.path().extension() == ".mid") << e.path() << " was left behind";
  int status = 0;
  const std::string szRate = QvRunProgram({"/usr/bin/soxi", "-r", wav.string()}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::stoi(szRate), 44100);
  const double fSeconds = std::stod(QvRunProgram({"/usr/bin/soxi", "-D", wav.string()}, &status));
  EXPECT_GT(fSeconds, 4.1) << "the release is kept";
  EXPECT_LE(fSeconds, 6.0 + 64.0 / 44100.0);
  const double fPeak = Peak(wav);
  const double fDb = 20.0 * std::log10(fPeak);
  EXPECT_GE(fDb, -6.0);
  EXPECT_LE(fDb, -1.0);
  EXPECT_GT(Peak(wav, {"trim", "4.0", "0.1"}), 0.01 * fPeak) << "the chord rings past its note-off";
  EXPECT_LT(Peak(wav, {"trim", "-0.05"}), 0.01 * fPeak) << "the file ends once the ring has died away";
}

// The sound bank is read on the rendering thread alone: libgomp kept a team of a thread a core for
// each thread that read one, a stack of 8 MB each, which under a capped address space it could not
// make, and then ended the program. In a process of its own, whose threads the system counts.
TEST_F(QvMidiRendererFluidTest, RenderingLeavesNoThreadBehind) {
  const fs::path midi = ChordFile(), wav = m_fsFolder / "alone.wav";
  const auto threads = [] {
    std::ifstream in("/proc/self/status");
    std::string szLine;
    while (std::getline(in, szLine))
      if (szLine.rfind("Threads:", 0) == 0) return std::stoi(szLine.substr(8));
    return -1;
  };
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int nBefore = threads();
    std::wstring wszWhy;
    if (!m_spRenderer->RenderMidiAsAudio(boost::filesystem::path(midi.native()), boost::filesystem::path(wav.native()),
                                         1.0, &wszWhy))
      _exit(2);
    _exit(threads() == nBefore ? 0 : 3);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus));
  EXPECT_NE(WEXITSTATUS(iStatus), 2) << "the chord did not render";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "threads were left behind by the rendering";
}

TEST_F(QvMidiRendererFluidTest, AFileThatIsNoMidiFileWritesNothing) {
  const fs::path bad = m_fsFolder / "notes.mid";
  std::ofstream(bad) << "not a midi file";
  const fs::path wav = m_fsFolder / "notes.wav";
  std::wstring wszWhy;
  EXPECT_FALSE(m_spRenderer->RenderMidiAsAudio(boost::filesystem::path(bad.native()),
                                               boost::filesystem::path(wav.native()), 2.0, &wszWhy));
  EXPECT_FALSE(wszWhy.empty());
  EXPECT_FALSE(fs::exists(wav));
  EXPECT_FALSE(fs::exists(wav.string() + ".part"));
  // Nor does an output that cannot be written.
  const fs::path blocked = m_fsFolder / "notes.mid" / "x.wav";
  EXPECT_FALSE(m_spRenderer->RenderMidiAsAudio(boost::filesystem::path(ChordFile().native()),
                                               boost::filesystem::path(blocked.native()), 2.0, &wszWhy));
}

// The file command's audio export of the program's own new slide, through this renderer: the
// WAV reads with libsndfile, lasts the song, and no MIDI file is left beside it.
TEST_F(QvMidiRendererFluidTest, ASlideExportedAsAudioIsAWavThatLibsndfileReads) {
  QvLibraryItemHost::Install();
  {
    const QvScopedHost<QvMidiRenderer> scopedMidiRenderer(m_spRenderer);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode((m_fsFolder / "resources").string()));
    fs::create_directories(m_fsFolder / "resources");
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(spSlide);
    spSlide->Set_nBpm(120);
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode((m_fsFolder / "Song.lesson").string()));
    const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
    ASSERT_EQ(spManager->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
    const fs::path wav = m_fsFolder / "out" / "Song.wav";
    fs::create_directories(wav.parent_path());
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(wav.string()));
    ASSERT_EQ(spManager->Execute(L"file", L"export,audio"), QV_CMDRESULT_OK) << spManager->Get_wszFeedback().size();

    SF_INFO info{};
    SNDFILE* pFile = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(pFile, nullptr) << sf_strerror(nullptr);
    sf_close(pFile);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    const double fSeconds = spSlide->Get_fSongBeats() * 60.0 / 120.0;
    EXPECT_GT(info.frames, 0);
    // The song, then the release of its last chord, at most 2 s of it.
    EXPECT_GE(static_cast<double>(info.frames) / info.samplerate, fSeconds);
    EXPECT_LE(static_cast<double>(info.frames) / info.samplerate, fSeconds + 2.0 + 64.0 / 44100.0);
    for (const fs::directory_entry& e : fs::directory_iterator(wav.parent_path())) EXPECT_EQ(e.path(), wav);

  }
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
  QvLibrary::Get_spLibrary()->Clear();
  QvTestPanels::Clear();
}

}  // namespace
