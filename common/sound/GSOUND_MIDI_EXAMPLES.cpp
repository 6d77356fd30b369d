// The MIDI item's demonstration routines: the sequencer library's scheduler, transport, file
// import and export at work, reported on standard output.
#include "sound/GSOUND_MIDI.h"

#include <iostream>
#include <memory>

#include "basics/QvUtf8.h"
#include "sound/GSOUND_MIDISCHEDULER.h"
#include "zuza/Metronome.h"
#include "zuza/MidiFile.h"
#include "zuza/Part.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/StreamMidiScheduler.h"
#include "zuza/Track.h"
#include "zuza/Transport.h"

namespace {

// Exercises the sequencer library and reports to the stream each routine is given. Two routines
// use the platform's scheduler, to list its ports and to record; two send a MIDI file to a stream
// scheduler, one through a transport and one event by event; the last builds a scale in memory.
// The recording and the scale both gather events in a PhraseEdit and save them through
// ExampleWriteSong. A failure to make the scheduler or to import the file is reported as text and
// ends the routine.
std::string ExampleFileName(const wchar_t* wszPath) { return wszPath ? QvUtf8::EncodeName(wszPath) : std::string(); }

// Plays the playable to its end through a transport over the scheduler.
void ExamplePlayToEnd(ZUZA::Transport& transport, ZUZA::Playable* pPlayable) {
  // Starts at clock 0. The loop polls without sleeping and holds the caller until the transport
  // reports Stopped.
  transport.play(pPlayable, 0);
  while (transport.status() != ZUZA::Transport::Stopped) transport.poll();
}

// Puts the edit's events as a phrase in one part from 0 to end on track 0 and writes the song.
void ExampleWriteSong(ZUZA::Song& song, ZUZA::PhraseEdit& edit, ZUZA::Clock end, const std::string& szFile,
                      std::ostream& out) {
  // The phrase is made in the song's own phrase list first, because the part only gets a pointer
  // to it. The song needs a track 0.
  ZUZA::Phrase* pPhrase = edit.createPhrase(song.phraseList(), "");
  ZUZA::Part* pPart = song[0]->insert(0, end);
  pPart->setPhrase(pPhrase);
  ZUZA::MidiFileExport(1, true, 0, out).save(szFile, &song);
}

}  // namespace

void QvMidi::Example_Ports(std::ostream& out) {
  std::unique_ptr<ZUZA::MidiScheduler> upScheduler;
  try {
    upScheduler = ZUZA::Plt::RtMidiSchedulerFactory(false).createScheduler();
  } catch (const ZUZA::MidiSchedulerError&) {
    // upScheduler is still empty here, so the routine must return before the port queries
    // dereference it.
    out << "Couldn't create a MidiScheduler for this platform";
    return;
  }
  out << "MidiScheduler details follow\n";
  out << "  Implementation: " << upScheduler->implementationName() << "\n";
  out << "  Ports: " << upScheduler->portCount() << "\n";
  std::vector<int> vnPorts;
  upScheduler->portNumbers(vnPorts);
  for (int nPort : vnPorts)
    out << "  " << nPort << ": " << upScheduler->portType(nPort) << ", " << upScheduler->portName(nPort)
              << ", readable " << (upScheduler->portReadable(nPort) ? "Yes" : "No") << ", writeable "
              << (upScheduler->portWriteable(nPort) ? "Yes" : "No") << "\n";
}

void QvMidi::Example_MidiFile(const wchar_t* wszPath, std::ostream& out) {
  try {
    ZUZA::MidiFileImport file(ExampleFileName(wszPath), 0, out);
    std::unique_ptr<ZUZA::Song> upSong(file.load());
    ZUZA::Metronome metronome;
    ZUZA::Util::StreamMidiScheduler scheduler(out);
    // Declared after the metronome and the scheduler it points to, so it is destroyed before them.
    ZUZA::Transport transport(&metronome, &scheduler);
    ExamplePlayToEnd(transport, upSong.get());
    // The import object is itself playable, so the same file is played a second time without the
    // song.
    ExamplePlayToEnd(transport, &file);
  } catch (const ZUZA::Error& error) {
    out << ExampleFileName(wszPath) << ": " << error.what() << "\n";
  }
}

void QvMidi::Example_Contents(const wchar_t* wszPath, std::ostream& out) {
  try {
    ZUZA::MidiFileImport file(ExampleFileName(wszPath), 0, out);
    std::unique_ptr<ZUZA::Song> upSong(file.load());
    ZUZA::Util::StreamMidiScheduler scheduler(out);
    std::unique_ptr<ZUZA::PlayableIterator> upIt(upSong->iterator(0));
    // No transport here: events go out in iterator order as fast as the loop runs, with no wait
    // for their times.
    for (; upIt->more(); ++*upIt) scheduler.tx(**upIt);
  } catch (const ZUZA::Error& error) {
    out << ExampleFileName(wszPath) << ": " << error.what() << "\n";
  }
}

void QvMidi::Example_Recording(const wchar_t* wszPath, std::ostream& out) {
  std::unique_ptr<ZUZA::MidiScheduler> upScheduler;
  try {
    upScheduler = ZUZA::Plt::RtMidiSchedulerFactory(false).createScheduler();
  } catch (const ZUZA::MidiSchedulerError&) {
    out << "Couldn't create a MidiScheduler for this platform";
    return;
  }
  out << "Recording MIDI data now...\n";
  ZUZA::PhraseEdit edit(1024);
  {
    ZUZA::Metronome metronome;
    ZUZA::Transport transport(&metronome, upScheduler.get());
    // Records from clock 0; the loop below polls until 3072, which is 32 beats at 96 ticks a beat.
    transport.record(nullptr, 0, &edit, nullptr);
    while (upScheduler->clock() < 3072) transport.poll();
    transport.stop();
  }
  out << "\nFinished recording. There were " << edit.size() << " input events.\n";
  edit.tidy();
  out << "This tidies to " << edit.size() << " events.\n";
  ZUZA::Song song(16);
  // The part ends at 3072, the clock at which polling stopped, so it spans the whole recording
  // time.
  ExampleWriteSong(song, edit, 3072, ExampleFileName(wszPath), out);
}

void QvMidi::Example_Scale(const wchar_t* wszPath, std::ostream& out) {
  // Steps between successive notes. From 96 they give 98, 100, 101, 103, 105, 107 and 108; the
  // three zeros then repeat 108, making eleven notes.
  static const int kSteps[10] = {2, 2, 1, 2, 2, 2, 1, 0, 0, 0};
  ZUZA::PhraseEdit edit(1024);
  int nNote = 96;
  for (int i = 0; i < 11; ++i) {
    ZUZA::Clock t = 96 * i;
    // Each note lasts one beat and ends as the next begins; the last runs from 960 to 1056.
    edit.insert(ZUZA::MidiEvent(ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOn, 0, 0, nNote, 96), t,
                                ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOff, 0, 0, nNote, 0), t + 96));
    // Eleven notes have ten steps between them: without the test the last pass would read past
    // kSteps.
    if (i < 10) nNote += kSteps[i];
  }
  ZUZA::Song song(1);
  // The part ends where the last note does: a part plays the events before its end, and ending
  // at the last note's start would leave the eleventh note out.
  ExampleWriteSong(song, edit, edit[edit.size() - 1].offTime, ExampleFileName(wszPath), out);
}
