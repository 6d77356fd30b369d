// Sections:
// ---- Reading lines ----
// ---- The file read once ----
// ---- Name tables ----
// ---- Instruments ----
// ---- The titles of a file ----
#include "zuza/ins/Instrument.h"

#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"

#include "basics/QvUtf8.h"
#include "zuza/Midi.h"
#include "zuza/Progress.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ZUZA {
namespace Ins {

// ---- Reading lines ----

namespace {

const char* const kInsDivider = "; ----------------------------------------------------------------------";

// One line without its line feed, one carriage return and its comment (";" to the end). Only the
// first InsText::maxLine bytes of a line are kept: a file of one endless line costs its reading,
// not its size in memory.
bool readInsLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (!buf) return false;
  bool any = false;
  for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
    any = true;
    if (c == '\n') break;
    if (line.size() < InsText::maxLine) line.push_back(static_cast<char>(c));
  }
  if (!any) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string::size_type semi = line.find(';');
  if (semi != std::string::npos) line.erase(semi);
  return true;
}

bool beginsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A decimal number filling the whole text; -1 for "*" or anything else.
int insNumberOrAny(const std::string& text) {
  if (text.empty() || text == "*") return -1;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || n < -1 || n > 0x7FFFFFFF) return -1;
  return static_cast<int>(n);
}

std::string insNumberText(int n) { return n == -1 ? std::string("*") : std::to_string(n); }

std::string afterFirstEquals(const std::string& line) {
  const std::string::size_type eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// Only a regular file: a device or a pipe named in a choices file would never end, and a file of
// /proc (a link to the process's environment) is no instrument.
std::ifstream openInsFile(const std::string& fileName) {
  const std::filesystem::path path(fileName);
  std::error_code ec;
  if (!QvIsReadableFile(path)) {
    if (std::filesystem::exists(path, ec))
      QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file '" + fileName + "' is not a regular file; it is not read."));
    return std::ifstream();
  }
  return std::ifstream(path, std::ios::binary);
}

// A chain of "BasedOn" tables longer than any real file has is cut here, before the stack ends.
constexpr std::size_t kMaxBasedOn = 64;

}  // namespace

// ---- The file read once ----

const std::string InstrumentData::empty;

InsText::InsText(std::istream& in) {
  in.clear();
  in.seekg(0);
  std::string line;
  std::map<std::string, std::size_t>* section = nullptr;
  while (readInsLine(in, line)) {
    if (beginsWith(line, ".")) {
      // A heading given twice: its tables are looked for in the first section only.
      const bool first = tables_.find(line) == tables_.end();
      section = first ? &tables_[line] : nullptr;
    } else if (section && beginsWith(line, "[")) {
      section->emplace(line, lines_.size() + 1);
    }
    lines_.push_back(std::move(line));
  }
  in.clear();
}

std::size_t InsText::table(const std::string& heading, const std::string& title) const {
  const auto section = tables_.find(heading);
  if (section == tables_.end()) return std::string::npos;
  const auto at = section->second.find("[" + title + "]");
  return at == section->second.end() ? std::string::npos : at->second;
}

const InsText::Resolved* InsText::resolved(const std::string& heading, const std::string& title) const {
  const auto at = resolved_.find(std::make_pair(heading, title));
  return at == resolved_.end() ? nullptr : &at->second;
}

const InsText::Resolved& InsText::keep(const std::string& heading, const std::string& title, const Resolved& names) const {
  return resolved_.insert_or_assign(std::make_pair(heading, title), names).first->second;
}

// ---- Name tables ----

InstrumentData::InstrumentData(const std::string& title, const std::string& heading, std::istream& in)
    : heading_(heading), title_(title) {
  load(title, in);
}

InstrumentData::InstrumentData(const std::string& title, const std::string& heading, const InsText& text)
    : heading_(heading), title_(title) {
  load(title, text);
}

const std::string& InstrumentData::name(int n) const {
  if (!hasName(n)) return empty;
  return *names_[n];
}

void InstrumentData::load(const std::string& title, std::istream& in) {
  const std::streampos back = in.tellg();
  const InsText text(in);
  in.seekg(back);
  load(title, text);
}

void InstrumentData::load(const std::string& title, const InsText& text) {
  title_ = title;
  std::set<std::string> loading;
  const InsText::Resolved& named = resolve(title, text, loading);
  for (int n = 0; n < 128; ++n)
    if (named[n]) names_[n] = std::make_unique<std::string>(afterFirstEquals(text.lines()[named[n] - 1]));
}

const InsText::Resolved& InstrumentData::resolve(const std::string& title, const InsText& text,
                                                 std::set<std::string>& loading) {
  static const InsText::Resolved none{};
  if (const InsText::Resolved* known = text.resolved(heading_, title)) return *known;
  if (loading.size() >= kMaxBasedOn) {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file table [" + title + "] of section " + heading_ +
                                        " is based on a chain of more than " + std::to_string(kMaxBasedOn) +
                                        " tables; the rest of the chain is ignored"));
    return none;
  }
  if (!loading.insert(title).second) {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file table [" + title + "] of section " + heading_ +
                                        " is based on itself; its BasedOn line is ignored"));
    return none;
  }
  InsText::Resolved named{};
  const std::vector<std::string>& lines = text.lines();
  const std::size_t first = text.table(heading_, title);
  const bool found = first != std::string::npos;
  for (std::size_t i = found ? first : lines.size(); i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (beginsWith(line, ".") || beginsWith(line, "[")) break;
    if (beginsWith(line, "BasedOn")) {
      if (line.size() <= 8) continue;
      const InsText::Resolved& base = resolve(line.substr(8), text, loading);
      for (int n = 0; n < 128; ++n)
        if (base[n]) named[n] = base[n];
      continue;
    }
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    if (line.find('=') == std::string::npos) continue;
    const long n = std::strtol(line.c_str(), nullptr, 10);
    if (n < 0 || n > MidiDataMax) continue;
    named[n] = static_cast<std::uint32_t>(i + 1);
  }
  loading.erase(title);
  if (!found)
    QvSystemLog::Warning(
        QvUtf8::Decode("ZUZA: Failed to load data [" + title + "] from instrument file section " + heading_));
  return text.keep(heading_, title, named);
}

void InstrumentData::write(std::ostream& out) const {
  out << "[" << title_ << "]\n";
  for (int n = 0; n < 128; ++n)
    if (names_[n]) out << n << "=" << *names_[n] << "\n";
  out << "\n";
}

// ---- Instruments ----

Instrument::Instrument(const std::string& title, const std::string& fileName, Progress* progress)
    : title_(title), fileName_(fileName) {
  std::ifstream f = openInsFile(fileName);
  if (f) load(f, progress);
}

PatchData* Instrument::patchForBank(int b) const {
  for (const auto& p : patches_)
    if (p.first == b) return p.second.get();
  if (b != -1)
    for (const auto& p : patches_)
      if (p.first == -1) return p.second.get();
  return nullptr;
}

NoteData* Instrument::keyForVoice(const Voice& v) const {
  for (const auto& k : keys_)
    if (k.first == v) return k.second.get();
  return nullptr;
}

bool Instrument::isDrum(const Voice& v) const {
  for (const Voice& d : drums_)
    if (d == v) return true;
  return false;
}

int Instrument::bank(const Voice& v) const {
  for (const auto& p : patches_)
    if ((p.first == v.bank || p.first == -1) && p.second->hasName(v.patch)) return p.first;
  return -2;
}

void Instrument::load(std::istream& in, Progress* progress) {
  if (progress) {
    progress->setRange(0, 100);
    progress->reportPosition(0);
  }
  const InsText text(in);
  const std::vector<std::string>& lines = text.lines();
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != ".Instrument Definitions") ++i;
  if (i == lines.size()) return;
  if (progress) progress->reportPosition(10);
  const std::string key = "[" + title_ + "]";
  while (i < lines.size() && lines[i] != key) ++i;
  if (progress) progress->reportPosition(20);
  if (i == lines.size()) return;
  const std::size_t start = ++i;
  std::size_t end = start;
  while (end < lines.size() && !lines[end].empty() && !beginsWith(lines[end], "[")) ++end;
  for (; i < end; ++i) {
    if (progress) progress->reportPosition(end > start ? static_cast<int>(20 + (i - start) * 80 / (end - start)) : 20);
    parseLine(lines[i], text);
  }
  if (progress) progress->reportPosition(100);
}

void Instrument::parseLine(const std::string& line, const InsText& text) {
  if (line == "UseNotesAsControllers=1") {
    notesAsControllers_ = true;
  } else if (beginsWith(line, "Control=")) {
    control_ = std::make_unique<ControlData>(line.substr(8), text);
  } else if (beginsWith(line, "RPN=")) {
    rpn_ = std::make_unique<RpnData>(line.substr(4), text);
  } else if (beginsWith(line, "NRPN=")) {
    nrpn_ = std::make_unique<NrpnData>(line.substr(5), text);
  } else if (beginsWith(line, "BankSelMethod=")) {
    char* end = nullptr;
    const char* text = line.c_str() + 14;
    const long m = std::strtol(text, &end, 10);
    if (end != text) bankSelMethod_ = static_cast<int>(m);
  } else if (beginsWith(line, "Patch[")) {
    const std::string::size_type close = line.find(']');
    const int b = insNumberOrAny(close == std::string::npos ? std::string() : line.substr(6, close - 6));
    patches_.emplace_back(b, std::make_unique<PatchData>(afterFirstEquals(line), text));
  } else if (beginsWith(line, "Key[") || beginsWith(line, "Drum[")) {
    const std::string::size_type open = line.find('[');
    const std::string::size_type comma = line.find(',', open);
    const std::string::size_type close = line.find(']', open);
    int b = -1, p = -1;
    if (comma != std::string::npos && close != std::string::npos && comma < close) {
      b = insNumberOrAny(line.substr(open + 1, comma - open - 1));
      p = insNumberOrAny(line.substr(comma + 1, close - comma - 1));
    }
    if (line[0] == 'K')
      keys_.emplace_back(Voice(b, p), std::make_unique<NoteData>(afterFirstEquals(line), text));
    else
      drums_.emplace_back(b, p);
  }
}

void Instrument::write(std::ostream& out) const {
  out << "\n" << kInsDivider << "\n; Instrument definition file save by ZUZA library\n; Defines the " << title_
      << " instrument only\n; Quirabelle\n\n";
  out << kInsDivider << "\n\n.Patch Names\n\n";
  for (const auto& p : patches_) p.second->write(out);
  out << kInsDivider << "\n\n.Note Names\n\n";
  for (const auto& k : keys_) k.second->write(out);
  out << kInsDivider << "\n\n.Controller Names\n\n";
  if (control_) control_->write(out);
  out << kInsDivider << "\n\n.RPN Names\n\n";
  if (rpn_) rpn_->write(out);
  out << kInsDivider << "\n\n.NRPN Names\n\n";
  if (nrpn_) nrpn_->write(out);
  out << kInsDivider << "\n\n.Instrument Definitions\n\n[" << title_ << "]\n";
  if (notesAsControllers_) out << "UseNotesAsControllers=1\n";
  if (control_) out << "Control=" << control_->title() << "\n";
  if (rpn_) out << "RPN=" << rpn_->title() << "\n";
  if (nrpn_) out << "NRPN=" << nrpn_->title() << "\n";
  if (bankSelMethod_ != 0) out << "BankSelMethod=" << bankSelMethod_ << "\n";
  for (const auto& p : patches_) out << "Patch[" << insNumberText(p.first) << "]=" << p.second->title() << "\n";
  for (const auto& k : keys_)
    out << "Key[" << insNumberText(k.first.bank) << "," << insNumberText(k.first.patch) << "]=" << k.second->title()
        << "\n";
  for (const Voice& d : drums_) out << "Drum[" << insNumberText(d.bank) << "," << insNumberText(d.patch) << "]=1\n";
  out << "\n";
}

// ---- The titles of a file ----

const std::vector<std::string>& CakewalkInstrumentFile::instruments(Progress* progress) {
  if (listed_) return titles_;
  listed_ = true;
  std::ifstream f = openInsFile(fileName_);
  if (!f) return titles_;
  if (progress) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(fileName_), ec);
    progress->setRange(0, ec ? 0 : static_cast<int>(size));
  }
  std::string line;
  unsigned count = 0;
  bool defs = false;
  while (readInsLine(f, line)) {
    if (progress && count++ % 20 == 0) progress->reportPosition(static_cast<int>(f.tellg()));
    if (!defs) {
      defs = line == ".Instrument Definitions";
      continue;
    }
    if (beginsWith(line, "[") && line.size() >= 2) titles_.push_back(line.substr(1, line.size() - 2));
  }
  return titles_;
}

}  // namespace Ins
}  // namespace ZUZA
