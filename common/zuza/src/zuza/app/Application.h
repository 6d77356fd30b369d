// The root object of a program built on the sequencer library: it makes and owns the scheduler
// (the factory's, or the null one when that fails), the metronome, the transport, the destination,
// the preset colours and the choices that keep their settings between runs; it holds the open
// songs with one undo history each, and the recorder once it is asked for.
#pragma once

#include "zuza/DisplayParams.h"
#include "zuza/Metronome.h"
#include "zuza/MidiScheduler.h"
#include "zuza/Song.h"
#include "zuza/Transport.h"
#include "zuza/app/Choices.h"
#include "zuza/cmd/Command.h"
#include "zuza/ins/Destination.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

class Part;

namespace App {

class Record;

// The root object of a program on the sequencer: its devices, choices, songs and their histories.
class Application : public Listener<SongListener> {
 public:
  // The factory is used only here, not kept. A choices file whose body is broken is reported once
  // and left as it is: the application runs on and never saves over it.
  Application(const std::string& appName, const std::string& appVersion, MidiSchedulerFactory* factory,
              const std::string& choicesFile);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application() override;

  // Watches the caller's song and gives it a history; a song held already keeps its history, and
  // a null song is refused (null back). The application never owns a song: it forgets one as it
  // is destroyed.
  Song* addSong(Song* song);
  // A new song of 16 tracks, the caller's, added as above.
  std::unique_ptr<Song> newSong();
  unsigned numSongs() const { return static_cast<unsigned>(songs_.size()); }
  Song* song(unsigned index) const { return index < songs_.size() ? songs_[index] : nullptr; }
  Cmd::CommandHistory* history(Song* song) const;
  Record* record() const;

  void saveChoices(const std::string& fileName = std::string());
  void setSaveChoicesOnDestroy(bool b) { saveChoicesOnDestroy_ = b; }
  bool saveChoicesOnDestroy() const { return saveChoicesOnDestroy_; }
  // Whether the choices file given at construction had a broken body.
  bool choicesFileBroken() const { return choicesBroken_; }

  const std::string& appName() const { return appName_; }
  const std::string& appVersion() const { return appVersion_; }
  Metronome* metronome() const { return metronome_.get(); }
  Transport* transport() const { return transport_.get(); }
  MidiScheduler* scheduler() const { return scheduler_.get(); }
  ChoicesManager* choicesManager() const { return choices_.get(); }
  Ins::Destination* destination() const { return destination_.get(); }
  PresetColours* presetColours() const { return presetColours_.get(); }

  void Notifier_Deleted(Song* song) override;

 private:
  std::string appName_;
  std::string appVersion_;
  std::string choicesFile_;
  std::unique_ptr<Metronome> metronome_;
  std::unique_ptr<MidiScheduler> scheduler_;
  std::unique_ptr<Transport> transport_;
  std::unique_ptr<ChoicesManager> choices_;
  mutable std::unique_ptr<Record> record_;
  std::unique_ptr<Ins::Destination> destination_;
  std::unique_ptr<PresetColours> presetColours_;
  bool saveChoicesOnDestroy_ = false;
  bool choicesBroken_ = false;
  std::vector<Song*> songs_;
  std::map<Song*, std::unique_ptr<Cmd::CommandHistory>> histories_;
};

// In which colour a part is drawn, from its display parameters, its phrase's and the preset
// table. Worked out at the first question and kept until `calculate` is called again.
class PartDisplay {
 public:
  PartDisplay(Part* part, PresetColours* presets) : part_(part), presets_(presets) {}
  bool useColour() {
    if (!calculated_) calculate();
    return useColour_;
  }
  void colour(int& r, int& g, int& b) {
    if (!calculated_) calculate();
    r = red_;
    g = green_;
    b = blue_;
  }
  void calculate();

 private:
  Part* part_;
  PresetColours* presets_;
  bool calculated_ = false;
  bool useColour_ = false;
  int red_ = 255, green_ = 255, blue_ = 255;
};

}  // namespace App
}  // namespace ZUZA
