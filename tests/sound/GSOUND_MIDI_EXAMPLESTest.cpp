// The MIDI item's demonstration routines: the scale file read back by Debian's mido, the port
// report without devices, and a file's contents traced as midicsv reads the file.
#include "sound/GSOUND_MIDI.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "basics/QvUtf8.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_MIDISCHEDULER.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvRunProgram.h"

namespace {

// Splits at newlines only. A newline at the end of the text gives no extra empty line, and an
// empty text gives an empty vector, so a caller must know there is output before taking element 0.
std::vector<std::string> ExamplesLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// Gives each test its own temporary folder and in-process sound devices. The devices are an
// optional so that SetUp can install them; they stay until the fixture is destroyed, which is
// after TearDown.
class QvMidiExamplesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/qv_midi_examples_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_szDir = dir;
    m_scopedDevices.emplace(boost::make_shared<QvSoundDevicesInProcess>());
    // The shared sound object outlives a single test, so it is shut down and reset once the
    // in-process devices are in place.
    QvSoundIO::Get_spSoundIO()->ShutDown();
    QvSoundIO::Get_spSoundIO()->Reset();
  }
  void TearDown() override { std::filesystem::remove_all(m_szDir); }
  std::string m_szDir;
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedDevices;
};

TEST_F(QvMidiExamplesTest, ScaleIsAMajorScaleFromNote96ThenRepeatsItsTop) {
  // A name beyond ASCII: the path is written as UTF-8.
  std::string szFile = m_szDir + "/gamme \xC3\xA9.mid";
  {
    std::ostringstream osScale;
    QvMidi::Example_Scale(QvUtf8::Decode(szFile).c_str(), osScale);
  }
  int status = 0;
  std::string out = QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", szFile}, &status, false);
  ASSERT_EQ(status, 0) << out;
  std::vector<std::string> notes;
  // Drops the first field after "note ", so that the remaining fields can be compared as one
  // string.
  for (const std::string& l : ExamplesLines(out))
    if (l.rfind("note ", 0) == 0) notes.push_back(l.substr(l.find(' ', 5) + 1));
  // C major from C-8 (96) in the sequencer's octaves: whole, whole, half, whole, whole, whole, half.
  const int kKeys[11] = {96, 98, 100, 101, 103, 105, 107, 108, 108, 108, 108};
  ASSERT_EQ(notes.size(), 11u) << out;
  // The count of eleven notes above has already shown that there is a first line to take.
  std::string head = ExamplesLines(out)[0];
  int division = std::stoi(head.substr(head.find(' ', 5) + 1));
  for (int i = 0; i < 11; ++i) {
    std::ostringstream want;
    // Each note starts where the one before ends and lasts one division. With a division of 480,
    // note 1 gives "0 98 96 480 960". Multiplying before dividing keeps the integer arithmetic
    // exact.
    want << "0 " << kKeys[i] << " 96 " << 96 * i * division / 96 << " " << 96 * (i + 1) * division / 96;
    EXPECT_EQ(notes[static_cast<unsigned>(i)], want.str()) << i;
  }
}

TEST_F(QvMidiExamplesTest, PortsWithoutDevicesReportAnEmptyScheduler) {
  std::ostringstream osPorts;
  QvMidi::Example_Ports(osPorts);
  std::string out = osPorts.str();
  EXPECT_EQ(out, "MidiScheduler details follow\n  Implementation: RtMidi Scheduler\n  Ports: 0\n");
}

TEST_F(QvMidiExamplesTest, ContentsTraceTheFilesNotes) {
  std::string szCsv = m_szDir + "/in.csv", szMid = m_szDir + "/in.mid";
  {
    // The inner scope closes the stream, so the text is fully on disk before csvmidi reads it.
    std::ofstream csv(szCsv);
    csv << "0, 0, Header, 1, 2, 96\n1, 0, Start_track\n1, 0, Tempo, 500000\n1, 0, End_track\n"
           "2, 0, Start_track\n2, 48, Note_on_c, 3, 69, 80\n2, 144, Note_off_c, 3, 69, 0\n2, 144, End_track\n"
           "0, 0, End_of_file\n";
  }
  int status = 0;
  QvRunProgram({"/usr/bin/csvmidi", szCsv, szMid}, &status, false);
  ASSERT_EQ(status, 0);
  std::ostringstream osContents;
  QvMidi::Example_Contents(QvUtf8::Decode(szMid).c_str(), osContents);
  std::string out = osContents.str();
  // A4 (69) on channel 4 at half a beat, in the trace's hex and note names.
  EXPECT_NE(out.find("[StreamMidiScheduler::tx]          0.48 - Note On......... c:3 p:0 d1:45 d2:50  (A-5)\n"),
            std::string::npos)
      << out;
  std::ostringstream osMissing;
  QvMidi::Example_Contents(L"/no/such/file.mid", osMissing);
  out = osMissing.str();
  EXPECT_NE(out.find("/no/such/file.mid"), std::string::npos) << out;
}

// A clock that moves 100 ms each time it is read, so that the recording's poll loop ends at once.
class ExamplesSteppingClock : public QvMidiSchedulerClock {
public:
  // Returns the time after the step, so the first read gives 100 and the second 200. The atomic
  // keeps steps whole if several threads read the clock.
  int Get_nMilliseconds() override { return m_nMs += 100; }

private:
  std::atomic<int> m_nMs{0};
};

TEST_F(QvMidiExamplesTest, RecordingWithoutInputWritesAnEmptySixteenTrackSong) {
  QvMidiSchedulerClock::Set_spClock(boost::make_shared<ExamplesSteppingClock>());
  std::string szFile = m_szDir + "/take.mid";
  std::ostringstream osRecording;
  QvMidi::Example_Recording(QvUtf8::Decode(szFile).c_str(), osRecording);
  std::string out = osRecording.str();
  // The clock is set for the whole process, so it is put back before the checks and later tests do
  // not run on stepping time.
  QvMidiSchedulerClock::Set_spClock(nullptr);
  EXPECT_EQ(out.find("Recording MIDI data now...\n"), 0u) << out;
  EXPECT_NE(out.find("\nFinished recording. There were 0 input events.\nThis tidies to 0 events.\n"), std::string::npos) << out;
  int status = 0;
  std::string csv = QvRunProgram({"/usr/bin/midicsv", szFile}, &status, false);
  EXPECT_EQ(status, 0) << csv;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: the header record, with file format 1.
  EXPECT_EQ(csv.rfind("0, 0, Header, 1, ", 0), 0u) << csv;
}

}  // namespace
