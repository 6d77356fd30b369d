// The application choices file: the handlers of its blocks, each writing and reading its
// own, and the manager that saves the file whole or not at all and reads it back.
// Sections:
// ---- Reading and writing helpers ----
// ---- The handlers ----
// ---- The manager ----
#include "zuza/app/Choices.h"

#include "basics/QvSystemLog.h"

#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "zuza/FileBlockParser.h"
#include "zuza/Metronome.h"
#include "zuza/MidiEcho.h"
#include "zuza/MidiScheduler.h"
#include "zuza/Panic.h"
#include "zuza/Transport.h"
#include "zuza/app/Application.h"
#include "zuza/ins/Destination.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace ZUZA {
namespace App {

// ---- Reading and writing helpers ----

namespace {

const char* choicesOnOff(bool b) { return b ? "On" : "Off"; }

// Reads an unsigned decimal at `at` and moves past it; false when none is there.
bool readChoicesUnsigned(const std::string& s, std::size_t& at, unsigned long& n) {
  // strtoul alone would skip leading blanks and accept a sign, turning "-1" into a huge number, so
  // the first character must be a digit.
  if (at >= s.size() || s[at] < '0' || s[at] > '9') return false;
  char* end = nullptr;
  // For "12,5" with `at` 0 this gives 12 and leaves `at` at 2, on the comma. A number too large
  // becomes the greatest unsigned long, which the callers' range checks turn away.
  n = std::strtoul(s.c_str() + at, &end, 10);
  at = static_cast<std::size_t>(end - s.c_str());
  return true;
}

// A hexadecimal mask: one setter call per bit. A value that is not hexadecimal sets nothing.
class FileItemParser_Mask : public FileItemParser {
 public:
  // A pointer to the setter lets one class serve both the GS and the XG mask.
  typedef void (Panic::*Setter)(int, bool);
  FileItemParser_Mask(Panic* p, Setter set, int bits) : p_(p), set_(set), bits_(bits) {}
  void parse(const std::string& value) override {
    char* end = nullptr;
    const unsigned long mask = std::strtoul(value.c_str(), &end, 16);
    if (end == value.c_str()) return;
    // Clear bits are passed on as well, so the value replaces the whole mask instead of adding to
    // it. "5" with 16 bits sets 0 and 2 to true and 1 and 3 to 15 to false.
    for (int i = 0; i < bits_; ++i) (p_->*set_)(i, ((mask >> i) & 1u) != 0);
  }

 private:
  Panic* p_;
  Setter set_;
  // The number of setter calls for each value. The mask is shifted by up to one less than this, so
  // it must not exceed the width of unsigned long, which is at least 32.
  int bits_;
};

// Every line of a mapper block; only "Map:from,to" sets an entry.
class FileItemParser_Map : public FileItemParser {
 public:
  explicit FileItemParser_Map(MidiMapper* m) : m_(m) {}
  void parse(const std::string& line) override {
    // The parser hands over whole lines, key included, so the key is tested here. In "Map:3,7"
    // reading starts at 4, gives 3 and stops at 5; the separator is stepped over and 7 is read.
    if (line.rfind("Map:", 0) != 0) return;
    std::size_t at = 4;
    unsigned long from = 0, to = 0;
    if (!readChoicesUnsigned(line, at, from) || at >= line.size()) return;
    ++at;
    if (!readChoicesUnsigned(line, at, to)) return;
    // Compared while still unsigned, so that both numbers are known to fit before they are cast to
    // int.
    if (from > static_cast<unsigned long>(MidiMapper::MaximumFrom) || to > 0x7FFFFFFFul) return;
    m_->setMap(static_cast<int>(from), static_cast<int>(to));
  }

 private:
  MidiMapper* m_;
};

// Reads "AllChannelsPort" of the destination's block: one instrument for every channel of a port.
class FileItemParser_AllChannels : public FileItemParser {
 public:
  explicit FileItemParser_AllChannels(Ins::Destination* d) : d_(d) {}
  void parse(const std::string& value) override {
    std::size_t at = 0;
    unsigned long port = 0;
    if (!readChoicesUnsigned(value, at, port) || port > 0x7FFFFFFFul) return;
    // The title is everything after the separator, so it may contain commas itself: "0,Grand,
    // Soft" is port 0 and "Grand, Soft". With no title after the port, the lookup is made with an
    // empty one.
    const std::string title = at < value.size() ? value.substr(at + 1) : std::string();
    d_->setPort(static_cast<int>(port), d_->instrument(title));
  }

 private:
  Ins::Destination* d_;
};

// Reads "Channel" of the destination's block: the instrument of one channel of a port.
class FileItemParser_Channel : public FileItemParser {
 public:
  explicit FileItemParser_Channel(Ins::Destination* d) : d_(d) {}
  void parse(const std::string& value) override {
    std::size_t at = 0;
    unsigned long port = 0, channel = 0;
    if (!readChoicesUnsigned(value, at, port) || port > 0x7FFFFFFFul || at >= value.size()) return;
    ++at;
    // The file has the port first, while setChannel takes the channel first: "1,9,Drums" becomes
    // channel 9 of port 1. Channels count from 0, so 15 is the last.
    if (!readChoicesUnsigned(value, at, channel) || channel > 15) return;
    const std::string title = at < value.size() ? value.substr(at + 1) : std::string();
    d_->setChannel(static_cast<int>(channel), static_cast<int>(port), d_->instrument(title));
  }

 private:
  Ins::Destination* d_;
};

// One "Instrument" block of a destination: loads the definition when both title and file are given.
class InstrumentLoader : public Serializable {
 public:
  // Instruments that are taken go into the caller's list, because the destination receives only a
  // bare pointer and the instrument has to outlive this loader.
  InstrumentLoader(Ins::Destination* d, std::vector<std::unique_ptr<Ins::Instrument>>& owned) : d_(d), owned_(owned) {}
  void setTitle(const std::string& t) { title_ = t; }
  void setFilename(const std::string& f) { filename_ = f; }
  void load(std::istream& in, SerializableLoadInfo& info) override {
    // One loader serves all the "Instrument" blocks of a file; without clearing, a block lacking a
    // title or file name would take over the previous block's.
    title_.clear();
    filename_.clear();
    FileBlockParser parser;
    FileItemParser_String<InstrumentLoader> title(this, &InstrumentLoader::setTitle);
    FileItemParser_String<InstrumentLoader> file(this, &InstrumentLoader::setFilename);
    parser.add("Title", &title);
    parser.add("Filename", &file);
    parser.parse(in, info);
    if (title_.empty() || filename_.empty()) return;
    // A relative name is the choices file's neighbour, wherever the program was started from.
    const std::filesystem::path named(filename_);
    // With the choices file in "conf", "a.ins" becomes "conf/a.ins". The folder is empty when the
    // choices file was named without a directory, and the name then stays as it is.
    if (named.is_relative() && !info.folder.empty())
      filename_ = (std::filesystem::path(info.folder) / named).native();
    auto instrument = std::make_unique<Ins::Instrument>(title_, filename_);
    // Comparing the count before and after the call is how this loader learns whether the
    // destination took the instrument, and so whether it must be kept alive.
    const unsigned before = d_->numInstruments();
    d_->addInstrument(instrument.get());
    // A title the destination knows already is not taken; the copy goes.
    if (d_->numInstruments() != before) owned_.push_back(std::move(instrument));
  }

 private:
  Ins::Destination* d_;
  std::vector<std::unique_ptr<Ins::Instrument>>& owned_;
  std::string title_;
  std::string filename_;
};

}  // namespace

// ---- The handlers ----

std::string choicesTimeText(long long secondsSinceEpoch) {
  // The time is given in UTC and its numbers are not padded: 0 seconds gives "1970-1-1-0-0-0
  // (Thu)". A time that cannot be converted gives an empty text, and the save below then leaves
  // its line out.
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return std::string();
  std::ostringstream s;
  s << tm.tm_year + 1900 << "-" << tm.tm_mon + 1 << "-" << tm.tm_mday << "-" << tm.tm_hour << "-" << tm.tm_min << "-"
    << tm.tm_sec << " (" << days[tm.tm_wday % 7] << ")";
  return s.str();
}

void ApplicationChoiceHandler::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "AppName:" << app_->appName() << "\n";
  indent(out, i + 1) << "AppVersion:" << app_->appVersion() << "\n";
  const std::time_t now = std::time(nullptr);
  // time() answers -1 when no clock is available, which must not be written as a date just before
  // 1970.
  const std::string when = now == static_cast<std::time_t>(-1) ? std::string() : choicesTimeText(now);
  if (!when.empty()) indent(out, i + 1) << "ThisFileCreatedOn:" << when << "\n";
  indent(out, i + 1) << "SaveChoicesOnDestroy:" << (app_->saveChoicesOnDestroy() ? "Yes" : "No") << "\n";
  indent(out, i) << "}\n";
}

void ApplicationChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  // Only this one setting is taken back from the block. The program's name, its version and the
  // creation time are written for a reader of the file and have no entry here.
  FileBlockParser parser;
  FileItemParser_OnOff<Application> save(app_, &Application::setSaveChoicesOnDestroy);
  parser.add("SaveChoicesOnDestroy", &save);
  parser.parse(in, info);
}

void MetronomeChoiceHandler::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  // These keys have to match, letter for letter, those registered in the load below; a key changed
  // on one side only would lose its setting at the next start.
  indent(out, i + 1) << "Channel:" << m_->channel() << "\n";
  indent(out, i + 1) << "Port:" << m_->port() << "\n";
  indent(out, i + 1) << "Duration:" << m_->duration() << "\n";
  indent(out, i + 1) << "BarNote:" << m_->barNote() << "\n";
  indent(out, i + 1) << "BarVelocity:" << m_->barVelocity() << "\n";
  indent(out, i + 1) << "BeatNote:" << m_->beatNote() << "\n";
  indent(out, i + 1) << "BeatVelocity:" << m_->beatVelocity() << "\n";
  indent(out, i + 1) << "PlayingStatus:" << choicesOnOff(m_->status(Transport::Playing)) << "\n";
  indent(out, i + 1) << "RecordingStatus:" << choicesOnOff(m_->status(Transport::Recording)) << "\n";
  indent(out, i) << "}\n";
}

void MetronomeChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  FileBlockParser parser;
  // The parser is given the addresses of these locals, so they must stay alive until parse
  // returns. The other loads here depend on the same order of declaration and use.
  FileItemParser_Number<Metronome> channel(m_, &Metronome::setChannel), port(m_, &Metronome::setPort),
      duration(m_, &Metronome::setDuration), barNote(m_, &Metronome::setBarNote),
      barVelocity(m_, &Metronome::setBarVelocity), beatNote(m_, &Metronome::setBeatNote),
      beatVelocity(m_, &Metronome::setBeatVelocity);
  // Both lines end in the same setter; each parser carries the transport state for which its value
  // counts.
  FileItemParser_ReasonOnOff<Metronome, int> playing(m_, &Metronome::setStatus, Transport::Playing),
      recording(m_, &Metronome::setStatus, Transport::Recording);
  parser.add("Channel", &channel);
  parser.add("Port", &port);
  parser.add("Duration", &duration);
  parser.add("BarNote", &barNote);
  parser.add("BarVelocity", &barVelocity);
  parser.add("BeatNote", &beatNote);
  parser.add("BeatVelocity", &beatVelocity);
  parser.add("PlayingStatus", &playing);
  parser.add("RecordingStatus", &recording);
  parser.parse(in, info);
}

void PanicChoiceHandler::save(std::ostream& out, int i) const {
  // Each set ID becomes one bit: IDs 0 and 4 give 1 + 16 = 17, written below as "11" in
  // hexadecimal. The unsigned long constant keeps the shift by 31 in range.
  unsigned long gs = 0, xg = 0;
  for (int id = 0; id < 32; ++id)
    if (p_->gsIDMask(id)) gs |= 1ul << id;
  for (int id = 0; id < 16; ++id)
    if (p_->xgIDMask(id)) xg |= 1ul << id;
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Status:" << choicesOnOff(p_->status()) << "\n";
  indent(out, i + 1) << "MidiReset:" << choicesOnOff(p_->midiReset()) << "\n";
  indent(out, i + 1) << "GmReset:" << choicesOnOff(p_->gmReset()) << "\n";
  indent(out, i + 1) << "GsReset:" << choicesOnOff(p_->gsReset()) << "\n";
  indent(out, i + 1) << "XgReset:" << choicesOnOff(p_->xgReset()) << "\n";
  // std::hex stays in force on the stream, so std::dec must follow at once; otherwise a mapper
  // entry 16 written later would appear as "10" and be read back as ten.
  indent(out, i + 1) << "GsIDMask:" << std::hex << gs << std::dec << "\n";
  indent(out, i + 1) << "XgIDMask:" << std::hex << xg << std::dec << "\n";
  indent(out, i + 1) << "AllNotesOff:" << choicesOnOff(p_->allNotesOff()) << "\n";
  indent(out, i + 1) << "AllNotesOffMan:" << choicesOnOff(p_->allNotesOffManually()) << "\n";
  indent(out, i + 1) << "AllModsOff:" << choicesOnOff(p_->allModsOff()) << "\n";
  indent(out, i + 1) << "AllPitchOff:" << choicesOnOff(p_->allPitchOff()) << "\n";
  indent(out, i + 1) << "AllCtrlOff:" << choicesOnOff(p_->allCtrlOff()) << "\n";
  indent(out, i + 1) << "LiftSustain:" << choicesOnOff(p_->liftSustain()) << "\n";
  indent(out, i) << "}\n";
}

void PanicChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  FileBlockParser parser;
  FileItemParser_OnOff<Panic> status(p_, &Panic::setStatus), midi(p_, &Panic::setMidiReset),
      gm(p_, &Panic::setGmReset), gs(p_, &Panic::setGsReset), xg(p_, &Panic::setXgReset),
      notes(p_, &Panic::setAllNotesOff), notesMan(p_, &Panic::setAllNotesOffManually),
      mods(p_, &Panic::setAllModsOff), pitch(p_, &Panic::setAllPitchOff), ctrl(p_, &Panic::setAllCtrlOff),
      sustain(p_, &Panic::setLiftSustain);
  // The widths equal the loop limits in save, so a saved mask comes back bit for bit.
  FileItemParser_Mask gsMask(p_, &Panic::setGsIDMask, 32), xgMask(p_, &Panic::setXgIDMask, 16);
  parser.add("Status", &status);
  parser.add("MidiReset", &midi);
  parser.add("GmReset", &gm);
  parser.add("GsReset", &gs);
  parser.add("XgReset", &xg);
  parser.add("GsIDMask", &gsMask);
  parser.add("XgIDMask", &xgMask);
  parser.add("AllNotesOff", &notes);
  parser.add("AllNotesOffMan", &notesMan);
  parser.add("AllModsOff", &mods);
  parser.add("AllPitchOff", &pitch);
  parser.add("AllCtrlOff", &ctrl);
  parser.add("LiftSustain", &sustain);
  parser.parse(in, info);
}

void MidiMapperChoiceHandler::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "MaximumMap:" << m_->maximumMap() << "\n";
  // The upper bound is included: a maximum of 3 writes four lines, "Map:0," to "Map:3,". The load
  // does not use the "MaximumMap" line, as each entry names its own source.
  for (int from = 0; from <= m_->maximumMap(); ++from) indent(out, i + 1) << "Map:" << from << "," << m_->map(from) << "\n";
  indent(out, i) << "}\n";
}

void MidiMapperChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  // Starting from a reset mapper makes the file's entries replace the current ones; an entry
  // absent from the file does not survive from before.
  m_->reset();
  FileBlockParser parser;
  FileItemParser_Map map(m_);
  // Registered without a key, because the item parser wants each line whole and looks for "Map:"
  // itself.
  parser.add(&map);
  parser.parse(in, info);
}

TransportChoiceHandler::TransportChoiceHandler(Transport* t)
    : ChoiceHandler("Transport"), t_(t), startPanic_(t->startPanic()), endPanic_(t->endPanic()),
      mapper_(t->midiMapper()) {}

void TransportChoiceHandler::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Synchro:" << choicesOnOff(t_->synchro()) << "\n";
  indent(out, i + 1) << "PunchIn:" << choicesOnOff(t_->punchIn()) << "\n";
  indent(out, i + 1) << "AutoStop:" << choicesOnOff(t_->autoStop()) << "\n";
  // A nested block is its name on one line and then its braces at the same level, so the inner
  // save gets the same i + 1 as the name. The names must match those registered in load.
  indent(out, i + 1) << "StartPanic\n";
  startPanic_.save(out, i + 1);
  indent(out, i + 1) << "EndPanic\n";
  endPanic_.save(out, i + 1);
  indent(out, i + 1) << "MidiMapper\n";
  mapper_.save(out, i + 1);
  indent(out, i) << "}\n";
}

void TransportChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  FileBlockParser parser;
  FileItemParser_OnOff<Transport> synchro(t_, &Transport::setSynchro), punchIn(t_, &Transport::setPunchIn),
      autoStop(t_, &Transport::setAutoStop);
  PanicChoiceHandler start(t_->startPanic()), end(t_->endPanic());
  MidiMapperChoiceHandler mapper(t_->midiMapper());
  parser.add("Synchro", &synchro);
  parser.add("PunchIn", &punchIn);
  parser.add("AutoStop", &autoStop);
  parser.add("StartPanic", &start);
  parser.add("EndPanic", &end);
  parser.add("MidiMapper", &mapper);
  parser.parse(in, info);
}

void DestinationChoiceHandler::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "NoInstruments:" << d_->numInstruments() << "\n";
  // The instruments have to come before the port lines: the load looks titles up as it reads, and
  // a title can only be found once its instrument has been added.
  for (unsigned n = 0; n < d_->numInstruments(); ++n) {
    indent(out, i + 1) << "Instrument\n";
    indent(out, i + 1) << "{\n";
    indent(out, i + 2) << "Title:" << d_->instrument(n)->title() << "\n";
    indent(out, i + 2) << "Filename:" << d_->instrument(n)->filename() << "\n";
    indent(out, i + 1) << "}\n";
  }
  // Without a scheduler the number of ports is unknown, so no assignments are written, only the
  // instruments.
  const int ports = s_ ? static_cast<int>(s_->portCount()) : 0;
  for (int p = 0; p < ports; ++p) {
    // A port with one instrument throughout takes a single title line, which is empty if it has
    // none. Otherwise each of the 16 channels with an instrument gets its own line, such as
    // "Channel:1,9,Drums", and the others are left out.
    if (d_->allChannels(p)) {
      Ins::Instrument* whole = d_->port(p);
      indent(out, i + 1) << "AllChannels:" << p << ",Yes\n";
      indent(out, i + 1) << "AllChannelsPort:" << p << "," << (whole ? whole->title() : std::string()) << "\n";
    } else {
      indent(out, i + 1) << "AllChannels:" << p << ",No\n";
      for (int c = 0; c < 16; ++c)
        if (Ins::Instrument* ins = d_->channel(c, p)) indent(out, i + 1) << "Channel:" << p << "," << c << "," << ins->title() << "\n";
    }
  }
  indent(out, i) << "}\n";
}

void DestinationChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  FileBlockParser parser;
  FileItemParser_AllChannels allChannels(d_);
  FileItemParser_Channel channel(d_);
  // The loader fills this handler's own list, so the instruments live as long as the handler does
  // and not just for this call.
  InstrumentLoader loader(d_, loaded_);
  // The port lines that say Yes or No, and the instrument count, have no entry here;
  // "AllChannelsPort" and "Channel" carry all that is needed to restore the assignments.
  parser.add("AllChannelsPort", &allChannels);
  parser.add("Channel", &channel);
  parser.add("Instrument", &loader);
  parser.parse(in, info);
}

// ---- The manager ----

ChoicesManager::ChoicesChoiceHandler::~ChoicesChoiceHandler() = default;

ChoiceHandler* ChoicesManager::ChoicesChoiceHandler::add(std::unique_ptr<ChoiceHandler> h) {
  handlers_.push_back(std::move(h));
  // The list owns the handler from here on; the bare pointer returned is what remove later takes
  // to find it.
  return handlers_.back().get();
}

std::unique_ptr<ChoiceHandler> ChoicesManager::ChoicesChoiceHandler::remove(ChoiceHandler* h) {
  auto at = std::find_if(handlers_.begin(), handlers_.end(),
                         [h](const std::unique_ptr<ChoiceHandler>& u) { return u.get() == h; });
  if (at == handlers_.end()) return nullptr;
  // Ownership is moved out before the erase, which then destroys only an empty pointer, and the
  // caller receives the handler alive. A handler that is not in the list gives null.
  std::unique_ptr<ChoiceHandler> owned = std::move(*at);
  handlers_.erase(at);
  return owned;
}

void ChoicesManager::ChoicesChoiceHandler::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  // The order of adding decides the order in the file, and each handler's name() is both the line
  // written here and the key that load registers for it.
  for (const std::unique_ptr<ChoiceHandler>& h : handlers_) {
    indent(out, i + 1) << h->name() << "\n";
    h->save(out, i + 1);
  }
  indent(out, i) << "}\n";
}

void ChoicesManager::ChoicesChoiceHandler::load(std::istream& in, SerializableLoadInfo& info) {
  FileBlockParser parser;
  // The cast hands the handler over as a block reader, the same way the song is registered in its
  // own file's load.
  for (const std::unique_ptr<ChoiceHandler>& h : handlers_) parser.add(h->name(), static_cast<Serializable*>(h.get()));
  parser.parse(in, info);
}

bool ChoicesManager::save(const std::string& fileName) const {
  // The whole text is built in memory first, so the disk is touched only once every handler has
  // finished writing.
  std::ostringstream out;
  out << "XSEQMDL\n"
      << "# This is an automatically generated file containing choices for\n"
      << "# applications that use the ZUZA library (available from\n"
      << "# <https://quirabelle.invalid/zuza>).\n"
      << "# You shouldn't need to edit this file by hand.\n";
  out << "{\n";
  indent(out, 1) << "Choices\n";
  choices_.save(out, 1);
  out << "}\n";
  // A new file beside the old one, renamed over it: a failure midway keeps the old file whole.
  const bool saved = !fileName.empty() &&
                     QvSafeWriter::WriteFile(std::filesystem::path(fileName), out.str());
  // A failed save is logged and answered with false. An empty file name counts as a failure and
  // never reaches the writer.
  if (!saved) QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Couldn't save application choices to '" + fileName + "'."));
  return saved;
}

void ChoicesManager::load(const std::string& fileName) {
  // With an error code the file check answers false for a missing file instead of throwing, so a
  // first start without choices does not end in an exception.
  std::error_code ec;
  std::ifstream f;
  // Only a regular file: a device or a pipe in its place would be read without end.
  if (std::filesystem::is_regular_file(std::filesystem::path(fileName), ec))
    f.open(std::filesystem::path(fileName), std::ios::binary);
  if (!f) {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Couldn't load application choices from '" + fileName + "'."));
    return;
  }
  std::string first;
  std::getline(f, first);
  if (first != "XSEQMDL") {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: " + fileName + " is not a XSEQMDL choices file."));
    return;
  }
  SerializableLoadInfo info;
  // The instrument blocks complete relative file names with this folder, so it has to be set
  // before parsing.
  info.folder = std::filesystem::path(fileName).parent_path().native();
  FileBlockParser parser;
  parser.add("Choices", static_cast<Serializable*>(&choices_));
  // Errors from a broken body pass through to the caller. The application's constructor catches
  // them and from then on does not save over the file when it is destroyed.
  parser.parse(f, info);
}

}  // namespace App
}  // namespace ZUZA
