// The sequencer's choices file: the settings of the application, the metronome, the transport
// (with its two panics and its port mapper) and the destination, kept between runs as blocks of
// the library's text form under a "XSEQMDL" header line. Each handler saves one object's settings
// as a named block and reads them back from it.
#pragma once

#include "zuza/Serializable.h"
#include "zuza/ins/Instrument.h"

#include <memory>

#include <string>
#include <vector>

namespace ZUZA {

class Metronome;
class MidiMapper;
class MidiScheduler;
class Panic;
class Transport;
namespace Ins {
class Destination;
}  // namespace Ins

namespace App {

class Application;

// The saver and reader of one object's settings as a named block of the choices file.
class ChoiceHandler : public Serializable {
 public:
  explicit ChoiceHandler(const std::string& name) : name_(name) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// The application's own settings in the choices file.
class ApplicationChoiceHandler : public ChoiceHandler {
 public:
  explicit ApplicationChoiceHandler(Application* a) : ChoiceHandler("Application"), app_(a) {}
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  Application* app_;
};

// The metronome's settings in the choices file.
class MetronomeChoiceHandler : public ChoiceHandler {
 public:
  explicit MetronomeChoiceHandler(Metronome* m) : ChoiceHandler("Metronome"), m_(m) {}
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  Metronome* m_;
};

// A panic's settings in the choices file.
class PanicChoiceHandler : public ChoiceHandler {
 public:
  explicit PanicChoiceHandler(Panic* p) : ChoiceHandler("Panic"), p_(p) {}
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  Panic* p_;
};

// The port mapper's table in the choices file.
class MidiMapperChoiceHandler : public ChoiceHandler {
 public:
  explicit MidiMapperChoiceHandler(MidiMapper* m) : ChoiceHandler("MidiMapper"), m_(m) {}
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  MidiMapper* m_;
};

// The transport's settings, with its two panics and its port mapper, in the choices file.
class TransportChoiceHandler : public ChoiceHandler {
 public:
  explicit TransportChoiceHandler(Transport* t);
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  Transport* t_;
  PanicChoiceHandler startPanic_;
  PanicChoiceHandler endPanic_;
  MidiMapperChoiceHandler mapper_;
};

// The destination's instruments per port and channel in the choices file.
class DestinationChoiceHandler : public ChoiceHandler {
 public:
  DestinationChoiceHandler(Ins::Destination* d, MidiScheduler* s) : ChoiceHandler("Destination"), d_(d), s_(s) {}
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  Ins::Destination* d_;
  MidiScheduler* s_;
  // The instruments read from the file: the destination only refers to them, so they live as
  // long as this handler, which outlives the application's destination.
  std::vector<std::unique_ptr<Ins::Instrument>> loaded_;
};

// The creation line's time: year-month-day-hour-minute-second (weekday), numbers without leading
// zeros, in Coordinated Universal Time.
std::string choicesTimeText(long long secondsSinceEpoch);

// The choices file: saved beside the old one and renamed over it, read back at start; it owns its handlers.
class ChoicesManager {
 public:
  // The file's outer block, which saves and reads every handler's block in turn.
  class ChoicesChoiceHandler : public ChoiceHandler {
   public:
    ChoicesChoiceHandler() : ChoiceHandler("Choices") {}
    ~ChoicesChoiceHandler() override;
    ChoiceHandler* add(std::unique_ptr<ChoiceHandler> h);
    std::unique_ptr<ChoiceHandler> remove(ChoiceHandler* h);
    void save(std::ostream& out, int i) const override;
    void load(std::istream& in, SerializableLoadInfo& info) override;

   private:
    std::vector<std::unique_ptr<ChoiceHandler>> handlers_;
  };

  ChoicesManager() = default;
  ChoicesManager(const ChoicesManager&) = delete;
  ChoicesManager& operator=(const ChoicesManager&) = delete;

  // The manager takes the handler; its blocks are written in the order handlers were added.
  ChoiceHandler* add(std::unique_ptr<ChoiceHandler> h) { return choices_.add(std::move(h)); }
  // Gives the handler back to the caller; null when the manager does not hold it.
  [[nodiscard]] std::unique_ptr<ChoiceHandler> remove(ChoiceHandler* h) { return choices_.remove(h); }
  // Writes a new file beside the old one and renames it over, so a failure keeps the old file;
  // false, with one line on the error stream, when the file could not be written.
  bool save(const std::string& fileName) const;
  // A file that will not open or lacks the header line only says so. A broken body throws the
  // library's format error, the values read before it kept.
  void load(const std::string& fileName);

 private:
  ChoicesChoiceHandler choices_;
};

}  // namespace App
}  // namespace ZUZA
