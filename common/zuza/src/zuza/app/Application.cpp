/*
 * Builds the devices of a sequencer program in the order they depend on each other, restores their
 * settings from the choices file and takes them down in a fixed order. Songs are held as bare
 * pointers with one command history each, and the application listens to every added song so that
 * it can drop both when the song is destroyed. A separate class works out a part's drawing colour.
 */
#include "zuza/app/Application.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include "zuza/Error.h"
#include "zuza/Part.h"
#include "zuza/Phrase.h"
#include "zuza/StreamMidiScheduler.h"
#include "zuza/app/Record.h"


namespace ZUZA {
namespace App {

Application::Application(const std::string& appName, const std::string& appVersion, MidiSchedulerFactory* factory,
                         const std::string& choicesFile)
    : appName_(appName), appVersion_(appVersion), choicesFile_(choicesFile), metronome_(std::make_unique<Metronome>()) {
  try {
    // A missing factory is thrown as an error too, so the one handler below covers it and a
    // factory that fails.
    if (!factory) throw MidiSchedulerError(MidiSchedulerCreationFailed);
    scheduler_ = factory->createScheduler();
  } catch (const Error&) {
    QvSystemLog::Warning(L"ZUZA: Failed to create MidiScheduler, creating NullMidiScheduler instead");
    scheduler_ = std::make_unique<Util::NullMidiScheduler>();
  }
  transport_ = std::make_unique<Transport>(metronome_.get(), scheduler_.get());
  choices_ = std::make_unique<ChoicesManager>();
  destination_ = std::make_unique<Ins::Destination>();
  presetColours_ = std::make_unique<PresetColours>();
  saveChoicesOnDestroy_ = false;
  // All handlers must be added before the load below, since only blocks of added handlers are
  // given to the parser. The order here is also the order of the blocks in a saved file.
  choices_->add(std::make_unique<ApplicationChoiceHandler>(this));
  choices_->add(std::make_unique<MetronomeChoiceHandler>(metronome_.get()));
  choices_->add(std::make_unique<TransportChoiceHandler>(transport_.get()));
  choices_->add(std::make_unique<DestinationChoiceHandler>(destination_.get(), scheduler_.get()));
  if (!choicesFile_.empty()) {
    try {
      choices_->load(choicesFile_);
    } catch (const Error& e) {
      // A broken file must not stop every start: say which and why, run on, and leave it alone.
      QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Couldn't load application choices from '" + choicesFile_ + "': " +
                                          e.what() + "; running with the choices read before the fault."));
      choicesBroken_ = true;
    }
  }
}

Application::~Application() {
  // Saving comes first, while the objects whose settings the handlers read still exist.
  if (saveChoicesOnDestroy_ && !choicesBroken_) choices_->save(choicesFile_);
  // The recorder listens to the transport: it goes first.
  record_.reset();
  presetColours_.reset();
  // The destination was given bare pointers to instruments that its choice handler owns, so it
  // goes before the choices. The transport likewise goes before the metronome and scheduler it was
  // built on.
  destination_.reset();
  choices_.reset();
  transport_.reset();
  metronome_.reset();
  scheduler_.reset();
  histories_.clear();
  songs_.clear();
}

Song* Application::addSong(Song* song) {
  if (!song) return nullptr;
  // Adding a song twice must not replace its history, list it twice or attach a second time.
  if (histories_.count(song)) return song;
  songs_.push_back(song);
  histories_[song] = std::make_unique<Cmd::CommandHistory>(20);
  attach(static_cast<Notifier<SongListener>*>(song));
  return song;
}

std::unique_ptr<Song> Application::newSong() {
  auto song = std::make_unique<Song>(16);
  addSong(song.get());
  return song;
}

Cmd::CommandHistory* Application::history(Song* song) const {
  auto it = histories_.find(song);
  return it == histories_.end() ? nullptr : it->second.get();
}

Record* Application::record() const {
  // Made at the first call, hence the mutable field; later calls return the same recorder.
  if (!record_) record_ = std::make_unique<Record>(transport_.get());
  return record_.get();
}

void Application::saveChoices(const std::string& fileName) {
  if (!fileName.empty())
    choices_->save(fileName);
  else if (!choicesFile_.empty())
    choices_->save(choicesFile_);
}

void Application::Notifier_Deleted(Song* song) {
  for (auto it = songs_.begin(); it != songs_.end(); ++it)
    if (*it == song) {
      songs_.erase(it);
      histories_.erase(song);
      return;
    }
}

void PartDisplay::calculate() {
  // The part's own style wins, and the phrase is asked only when the part's is the default: a
  // default part whose phrase has the colour 10, 20, 30 is drawn in that. White stands where
  // nothing sets a colour. Without a preset table, a preset style of the part still counts as
  // coloured, while one of the phrase does not.
  useColour_ = false;
  red_ = green_ = blue_ = 255;
  const DisplayParams* dp = part_->displayParams();
  const Phrase* phrase = part_->phrase();
  const int style = dp->style();
  if (style == DisplayParams::StyleDefault && phrase) {
    const DisplayParams* pp = phrase->displayParams();
    if (pp->style() == DisplayParams::StylePreset && presets_) {
      red_ = presets_->red(pp->presetColour());
      green_ = presets_->green(pp->presetColour());
      blue_ = presets_->blue(pp->presetColour());
      useColour_ = true;
    } else if (pp->style() == DisplayParams::StyleColour) {
      red_ = pp->red();
      green_ = pp->green();
      blue_ = pp->blue();
      useColour_ = true;
    }
  } else if (style == DisplayParams::StylePreset || style == DisplayParams::StyleColour) {
    useColour_ = true;
    if (style == DisplayParams::StyleColour) {
      red_ = dp->red();
      green_ = dp->green();
      blue_ = dp->blue();
    } else if (presets_) {
      red_ = presets_->red(dp->presetColour());
      green_ = presets_->green(dp->presetColour());
      blue_ = presets_->blue(dp->presetColour());
    }
  }
  calculated_ = true;
}

}  // namespace App
}  // namespace ZUZA
