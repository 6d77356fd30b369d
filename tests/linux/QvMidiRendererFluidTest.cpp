// FluidSynth rendering a Standard MIDI File offline: the WAV lasts the time asked for, sounds, and
// reads back with sox; a file that is no MIDI file writes nothing.
#include "QvMidiRendererFluid.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "sound/GSOUND_MIDIRENDER.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "support/QvRunProgram.h"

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

  fs::path m_fsFolder;
  boost::shared_ptr<QvMidiRenderer> m_spRenderer;
};

TEST_F(QvMidiRendererFluidTest, TheSoundLastsTheSongsLengthAndIsHeard) {
  const fs::path wav = m_fsFolder / "chord.wav";
  std::wstring wszWhy;
  ASSERT_TRUE(m_spRenderer->RenderMidiAsAudio(boost::filesystem::path(ChordFile().native()),
                                              boost::filesystem::path(wav.native()), 4.0, &wszWhy))
      << std::string(wszWhy.begin(), wszWhy.end());
  EXPECT_FALSE(fs::exists(wav.string() + ".part"));
  int status = 0;
  const std::string szRate = QvRunProgram({"/usr/bin/soxi", "-r", wav.string()}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::stoi(szRate), 44100);
  const std::string szSeconds = QvRunProgram({"/usr/bin/soxi", "-D", wav.string()}, &status);
  // The length is rendered in periods of 64 frames: within 1.5 ms of the song.
  EXPECT_NEAR(std::stod(szSeconds), 4.0, 64.0 / 44100.0 + 1e-6);
  const std::string szStat = QvRunProgram({"/usr/bin/sox", wav.string(), "-n", "stat"}, &status);
  const std::size_t at = szStat.find("Maximum amplitude:");
  ASSERT_NE(at, std::string::npos) << szStat;
  EXPECT_GT(std::stod(szStat.substr(at + 18)), 0.01) << "the chord sounds";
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

}  // namespace
