#include "zuza/ins/Instrument.h"

#include "basics/QvSystemLog.h"

#include "basics/QvUtf8.h"
#include "zuza/Progress.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ZUZA {
namespace Ins {

namespace {

const char* const kInsDivider = "; ----------------------------------------------------------------------";

// One line without its line feed, one carriage return and its comment (";" to the end).
bool readInsLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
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

std::ifstream openInsFile(const std::string& fileName) {
  return std::ifstream(std::filesystem::path(QvUtf8::Decode(fileName)), std::ios::binary);
}

}  // namespace

const std::string InstrumentData::empty;

InstrumentData::InstrumentData(const std::string& title, const std::string& heading, std::istream& in)
    : heading_(heading), title_(title) {
  load(title, in);
}

const std::string& InstrumentData::name(int n) const {
  if (!hasName(n)) return empty;
  return *names_[n];
}

void InstrumentData::load(const std::string& title, std::istream& in) {
  title_ = title;
  std::set<std::string> loading;
  loadGuarded(title, in, loading);
}

void InstrumentData::loadGuarded(const std::string& title, std::istream& in, std::set<std::string>& loading) {
  if (!loading.insert(title).second) {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file table [" + title + "] of section " + heading_ +
                                        " is based on itself; its BasedOn line is ignored"));
    return;
  }
  in.clear();
  const std::streampos back = in.tellg();
  in.seekg(0);
  std::string line;
  bool inSection = false;
  while (readInsLine(in, line))
    if (line == heading_) {
      inSection = true;
      break;
    }
  bool found = false;
  if (inSection) {
    const std::string key = "[" + title + "]";
    while (readInsLine(in, line)) {
      if (line == key) {
        found = true;
        break;
      }
      if (beginsWith(line, ".")) break;
    }
  }
  if (found) {
    while (readInsLine(in, line)) {
      if (beginsWith(line, ".") || beginsWith(line, "[")) break;
      if (beginsWith(line, "BasedOn")) {
        if (line.size() > 8) loadGuarded(line.substr(8), in, loading);
        continue;
      }
      if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
      const std::string::size_type eq = line.find('=');
      if (eq == std::string::npos) continue;
      const long n = std::strtol(line.c_str(), nullptr, 10);
      if (n < 0 || n > 127) continue;
      names_[n] = std::make_unique<std::string>(line.substr(eq + 1));
    }
  }
  in.clear();
  in.seekg(back);
  loading.erase(title);
  if (!found)
    QvSystemLog::Warning(
        QvUtf8::Decode("ZUZA: Failed to load data [" + title + "] from instrument file section " + heading_));
}

void InstrumentData::write(std::ostream& out) const {
  out << "[" << title_ << "]\n";
  for (int n = 0; n < 128; ++n)
    if (names_[n]) out << n << "=" << *names_[n] << "\n";
  out << "\n";
}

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
  in.clear();
  in.seekg(0);
  std::string line;
  bool defs = false;
  while (readInsLine(in, line))
    if (line == ".Instrument Definitions") {
      defs = true;
      break;
    }
  if (!defs) return;
  if (progress) progress->reportPosition(10);
  const std::string key = "[" + title_ + "]";
  bool found = false;
  while (readInsLine(in, line))
    if (line == key) {
      found = true;
      break;
    }
  if (progress) progress->reportPosition(20);
  if (!found) return;
  const std::streamoff start = in.tellg();
  std::streamoff end = start;
  if (progress) {
    while (true) {
      const std::streamoff before = in.tellg();
      if (!readInsLine(in, line) || line.empty() || beginsWith(line, "[")) {
        end = before;
        break;
      }
    }
    in.clear();
    in.seekg(start);
  }
  while (true) {
    if (progress) {
      const std::streamoff at = in.tellg();
      progress->reportPosition(end > start ? static_cast<int>(20 + (at - start) * 80 / (end - start)) : 20);
    }
    if (!readInsLine(in, line) || line.empty() || beginsWith(line, "[")) break;
    parseLine(line, in);
  }
  if (progress) progress->reportPosition(100);
}

void Instrument::parseLine(const std::string& line, std::istream& in) {
  if (line == "UseNotesAsControllers=1") {
    notesAsControllers_ = true;
  } else if (beginsWith(line, "Control=")) {
    control_ = std::make_unique<ControlData>(line.substr(8), in);
  } else if (beginsWith(line, "RPN=")) {
    rpn_ = std::make_unique<RpnData>(line.substr(4), in);
  } else if (beginsWith(line, "NRPN=")) {
    nrpn_ = std::make_unique<NrpnData>(line.substr(5), in);
  } else if (beginsWith(line, "BankSelMethod=")) {
    char* end = nullptr;
    const char* text = line.c_str() + 14;
    const long m = std::strtol(text, &end, 10);
    if (end != text) bankSelMethod_ = static_cast<int>(m);
  } else if (beginsWith(line, "Patch[")) {
    const std::string::size_type close = line.find(']');
    const int b = insNumberOrAny(close == std::string::npos ? std::string() : line.substr(6, close - 6));
    patches_.emplace_back(b, std::make_unique<PatchData>(afterFirstEquals(line), in));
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
      keys_.emplace_back(Voice(b, p), std::make_unique<NoteData>(afterFirstEquals(line), in));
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

const std::vector<std::string>& CakewalkInstrumentFile::instruments(Progress* progress) {
  if (listed_) return titles_;
  listed_ = true;
  std::ifstream f = openInsFile(fileName_);
  if (!f) return titles_;
  if (progress) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(QvUtf8::Decode(fileName_)), ec);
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
