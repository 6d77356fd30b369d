// The recorder over a transport whose scheduler the test steps by hand: where recorded events
// land, when the recording ends, and what insertPhrase makes of it; the recorded song is written
// as a Standard MIDI File and mido reads the notes at the clocks they were played.
#include "zuza/app/Record.h"

#include <gtest/gtest.h>

#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "zuza/Error.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "zuza/cmd/Command.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;
using App::Record;

// A scheduler whose clock the test sets; stopping rests it where the transport says.
class RecordTestScheduler : public MidiScheduler {
 public:
  // Port 0 is added at construction, so it is in place before the Transport is built on this
  // scheduler.
  RecordTestScheduler() { addPort(0, false, 0); }
  Clock now = 0;
  // Clocks handed to impl_start, in call order, so a test can check how far ahead of the recording
  // the transport was started.
  std::vector<Clock> starts;

 protected:
  std::string impl_implementationName() const override { return "step"; }
  std::string impl_portName(int) const override { return "step"; }
  std::string impl_portType(int) const override { return "step"; }
  bool impl_portReadable(int) const override { return true; }
  bool impl_portWriteable(int) const override { return true; }
  // The start is reported through clockStarted within the call itself, with `now` already at the
  // start clock, so no test has to wait for a thread.
  void impl_start(Clock t) override {
    starts.push_back(t);
    now = t;
    clockStarted(t);
  }
  void impl_stop(Clock t) override { clockStopped(t); }
  // Shifts `now` by the distance moved instead of setting it to n, so a clock that lies past m
  // keeps its offset. With `now` at 0, a move from 0 to 768 leaves it at 768.
  void impl_moveTo(Clock m, Clock n) override {
    now += n - m;
    clockMoved(m, n);
  }
  Clock impl_clock() override { return now; }
  int impl_msecs() override { return 0; }
  void impl_setTempo(int t, Clock c) override { tempoChanged(t, c); }
  // No input arrives by way of the scheduler; the tests hand their events to Transport::inject.
  bool impl_eventWaiting() override { return false; }
  MidiEvent impl_rx() override { return MidiEvent(); }
  void impl_tx(MidiCommand) override {}
  void impl_tx(MidiEvent) override {}
  void impl_txSysEx(int, const unsigned char*, int) override {}
};

struct RecordHeard : Listener<App::RecordListener> {
  int finished = 0;
  Track* track = nullptr;
  void Record_Finished(Record*, Song*, Track* t) override {
    ++finished;
    track = t;
  }
};

// The order of the members matters: transport holds the addresses of metronome and scheduler, and
// recorder that of transport, so each is built after what it points to and destroyed before it.
class ZuzaRecord : public testing::Test {
 protected:
  ZuzaRecord() : transport(&metronome, &scheduler), recorder(&transport) {
    transport.startPanic()->setStatus(false);
    transport.endPanic()->setStatus(false);
    heard.attach(&recorder);
    // A present clock other than 0 lets the tests tell times counted from the recording's start
    // from scheduler clocks, for instance 32 from 800.
    scheduler.moveTo(0, 768);
  }
  // Plays a note from `on` to `off` (scheduler clocks) into the running recording.
  void play(Clock on, Clock off, unsigned key = 60) {
    // The injected command carries no time of its own, so the clock has to be set before each
    // inject.
    scheduler.now = on;
    transport.inject(MidiCommand(MidiCommand_NoteOn, 0, 0, key, 100));
    scheduler.now = off;
    transport.inject(MidiCommand(MidiCommand_NoteOff, 0, 0, key, 0));
  }
  // Records one note 32 pulses after wherever the recording starts, and stops.
  void recordNote(Track* track) {
    // startTime() is read only after start() has set it. From a start at 768 the note is played
    // from 800 to 850 and is held in the edit as 32 to 82.
    recorder.start(&song, track);
    play(recorder.startTime() + 32, recorder.startTime() + 82);
    recorder.stop();
  }
  Song song{1};
  Metronome metronome;
  RecordTestScheduler scheduler;
  Transport transport;
  Record recorder;
  RecordHeard heard;
};

TEST_F(ZuzaRecord, RecordsFromThePresentClockAndShiftsTheEventsToIt) {
  recorder.start(&song, song[0]);
  EXPECT_EQ(recorder.startTime(), 768);
  // The transport starts 384 pulses and the margin ahead of the recording, so the scheduler's
  // start clock is earlier than startTime().
  EXPECT_EQ(scheduler.starts, std::vector<Clock>{768 - 384 - Transport::StartMargin});
  EXPECT_EQ(transport.status(), Transport::Recording);
  play(800, 850);
  recorder.start(&song, song[0]);  // a second start stops it
  EXPECT_EQ(transport.status(), Transport::Stopped);
  EXPECT_EQ(heard.finished, 1);
  EXPECT_EQ(heard.track, song[0]);
  ASSERT_NE(recorder.edit(), nullptr);
  ASSERT_EQ(recorder.edit()->size(), 1u);
  // Events are held relative to the start: 800 - 768 = 32, and the note off at 850 - 768 = 82.
  EXPECT_EQ((*recorder.edit())[0].time, 32);
  EXPECT_EQ((*recorder.edit())[0].offTime, 82);
  // The end stays a scheduler clock, unlike the event times, and lies no earlier than the last
  // note off.
  EXPECT_GE(recorder.endTime(), 850);
}

TEST_F(ZuzaRecord, ARecordingWithoutEventsEndsSilently) {
  recorder.start(&song, nullptr);
  recorder.stop();
  EXPECT_EQ(heard.finished, 0);
  EXPECT_EQ(recorder.edit(), nullptr);
  // -1 stands for no recording, as it does after a successful insertPhrase.
  EXPECT_EQ(recorder.startTime(), -1);
}

TEST_F(ZuzaRecord, WhileTheTransportWaitsForInputStartAndStopDoNothing) {
  transport.setSynchro(true);
  recorder.start(&song, nullptr);
  EXPECT_EQ(transport.status(), Transport::SynchroRecording);
  recorder.stop();
  recorder.start(&song, nullptr);
  EXPECT_EQ(transport.status(), Transport::SynchroRecording);
  // The recorder's own stop() has no effect in this state, so the transport is stopped directly.
  transport.stop();
}

TEST_F(ZuzaRecord, WhileTheTransportPlaysStartDropsAFinishedRecordingAndStartsNothing) {
  recordNote(nullptr);
  ASSERT_NE(recorder.edit(), nullptr);
  transport.play(&song, 0);
  recorder.start(&song, nullptr);
  // The finished take is lost even though no new recording begins.
  EXPECT_EQ(recorder.edit(), nullptr);
  EXPECT_EQ(transport.status(), Transport::Playing);
  transport.stop();
}

TEST_F(ZuzaRecord, InsertPhraseMakesThePhraseAndThePartThroughTheHistory) {
  Cmd::CommandHistory history(20);
  recordNote(song[0]);
  recorder.insertPhrase("Take", false, true, 0, &history);
  EXPECT_EQ(recorder.edit(), nullptr);
  EXPECT_EQ(recorder.startTime(), -1);
  EXPECT_EQ(recorder.endTime(), -1);
  // undoCommand counts back from the newest, so 0 is the part and 1 the phrase made before it. As
  // they are two commands, the single undo below takes away only the part.
  ASSERT_NE(history.undoCommand(1), nullptr);
  EXPECT_EQ(history.undoCommand(1)->title(), "create phrase");
  EXPECT_EQ(history.undoCommand(0)->title(), "insert part");
  EXPECT_EQ(history.undoCommand(2), nullptr);
  Phrase* take = song.phraseList()->phrase("Take");
  ASSERT_NE(take, nullptr);
  ASSERT_EQ(song[0]->size(), 1u);
  // The part starts where the recording did, so the event at 32 in the phrase sounds at 768 + 32 =
  // 800.
  EXPECT_EQ((*song[0])[0]->start(), 768);
  EXPECT_EQ((*song[0])[0]->phrase(), take);
  history.undo();
  EXPECT_EQ(song[0]->size(), 0u);
  history.redo();
  EXPECT_EQ(song[0]->size(), 1u);
}

// The recorded part is the track's while the insert is done, the history's command's once undone.
TEST_F(ZuzaRecord, AnUndoneRecordedPartGoesWithItsHistory) {
  struct Gone : Listener<PartListener> {
    int deaths = 0;
    void Notifier_Deleted(Part*) override { ++deaths; }
  } gone;
  {
    // The history has a scope of its own so that it dies while the song lives on; the one death
    // counted afterwards is then the history's doing, not the song's.
    Cmd::CommandHistory history(20);
    recordNote(song[0]);
    recorder.insertPhrase("Take", false, true, 0, &history);
    ASSERT_EQ(song[0]->size(), 1u);
    gone.attach((*song[0])[0]);
    history.undo();
    EXPECT_EQ(song[0]->size(), 0u);
    EXPECT_EQ(gone.deaths, 0);
  }
  EXPECT_EQ(gone.deaths, 1);
}

TEST_F(ZuzaRecord, WithoutATrackOrAHistoryOnlyThePhraseIsMade) {
  // With no track given to start() there is nowhere to put a part, and a null history still lets
  // the phrase be made.
  recordNote(nullptr);
  recorder.insertPhrase("Take", false, true, 0, nullptr);
  EXPECT_NE(song.phraseList()->phrase("Take"), nullptr);
  EXPECT_EQ(song[0]->size(), 0u);
}

TEST_F(ZuzaRecord, ATakenTitleNeedsReplace) {
  Cmd::CommandHistory history(20);
  recordNote(nullptr);
  recorder.insertPhrase("Take", false, false, 0, &history);
  Phrase* first = song.phraseList()->phrase("Take");
  Part* p = song[0]->insert(0, 96);
  // This part uses the old phrase, to show that a replacement also moves the parts that play it
  // over to the new one.
  p->setPhrase(first);
  recordNote(nullptr);
  try {
    recorder.insertPhrase("Take", false, false, 0, &history);
    ADD_FAILURE() << "a taken title was accepted";
  } catch (const PhraseListError& e) {
    EXPECT_EQ(e.code, PhraseNameExists);
  }
  EXPECT_NE(recorder.edit(), nullptr);  // the recording is still there to insert
  recorder.insertPhrase("Take", true, false, 0, &history);
  EXPECT_EQ(history.undoCommand(0)->title(), "replace phrase");
  // `first` is compared only as an address here, never dereferenced.
  EXPECT_NE(song.phraseList()->phrase("Take"), first);
  EXPECT_EQ(p->phrase(), song.phraseList()->phrase("Take"));
}

TEST_F(ZuzaRecord, ARefusedPartKeepsThePhraseAndTheRecording) {
  Cmd::CommandHistory history(20);
  // This part covers 768, where the recorded one would begin, so the track refuses the insertion.
  song[0]->insert(700, 900);
  recordNote(song[0]);
  EXPECT_THROW(recorder.insertPhrase("Take", false, true, 0, &history), TrackError);
  EXPECT_NE(song.phraseList()->phrase("Take"), nullptr);
  // The phrase is a command of its own, completed before the part is tried, so the failure leaves
  // it in the song and in the history. Another attempt as "Take" would therefore need replace.
  EXPECT_EQ(history.undoCommand(0)->title(), "create phrase");
  EXPECT_EQ(history.undoCommand(1), nullptr);
  EXPECT_NE(recorder.edit(), nullptr);
  EXPECT_EQ(recorder.startTime(), 768);
}

TEST(ZuzaRecordTransport, AfterTheTransportIsGoneStartAndStopDoNothing) {
  Song song(1);
  Metronome metronome;
  RecordTestScheduler scheduler;
  // Held by pointer so that it can be destroyed before the recorder, which the fixture's member
  // order does not allow.
  auto transport = std::make_unique<Transport>(&metronome, &scheduler);
  Record recorder(transport.get());
  transport.reset();
  EXPECT_EQ(recorder.transport(), nullptr);
  recorder.start(&song, song[0]);
  recorder.stop();
  EXPECT_EQ(recorder.edit(), nullptr);
  EXPECT_FALSE(recorder.recording());
}

TEST_F(ZuzaRecord, MidoReadsTheRecordedNotesAtTheClocksTheyWerePlayed) {
  recorder.start(&song, song[0]);
  play(800, 850, 60);
  play(900, 1000, 64);
  recorder.stop();
  recorder.insertPhrase("Take", false, true, 0, nullptr);
  const std::filesystem::path file = QvTestScratchPath("recorded.mid");
  std::ostringstream diag;
  MidiFileExport(0, true, 0, diag).save(file.string(), &song);
  int status = 0;
  // The script's path is relative, so the test depends on being run from the directory that holds
  // tests/.
  std::istringstream out(QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", file.string()}, &status, false));
  // Removed before the status is checked, so a failed run leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_EQ(status, 0);
  std::vector<std::string> notes;
  for (std::string line; std::getline(out, line);)
    if (line.rfind("note ", 0) == 0) notes.push_back(line);
  // The fields are track, channel, key, velocity, start and end. The second note is held at 900 -
  // 768 = 132 in the phrase, and the part's start at 768 brings it back to 900.
  EXPECT_EQ(notes, (std::vector<std::string>{"note 0 0 60 100 800 850", "note 0 0 64 100 900 1000"}));
}

}  // namespace
