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

#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <istream>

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
  // any separates an empty line from the end: a lone line feed gives an empty line and true, and a
  // last line without a feed still counts. Only the call after it answers false.
  if (!any) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string::size_type semi = line.find(';');
  // Blanks before the semicolon stay, so "5=Bell ; x" leaves "5=Bell " with its trailing space.
  if (semi != std::string::npos) line.erase(semi);
  return true;
}

// A decimal number filling the whole text; -1 for "*" or anything else.
int insNumberOrAny(const std::string& text) {
  if (text.empty() || text == "*") return -1;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // Nothing below -1 gets through, so no bank read from a file can equal -2, the answer of
  // Instrument::bank for no match.
  if (end == text.c_str() || n < -1 || n > 0x7FFFFFFF) return -1;
  return static_cast<int>(n);
}

// The reverse of insNumberOrAny: -1 is written as "*", which reads back as -1.
std::string insNumberText(int n) { return n == -1 ? std::string("*") : std::to_string(n); }

// Only the first equals sign divides the line: "5=A=B" gives "A=B". A line without one gives an
// empty text.
std::string afterFirstEquals(std::string_view line) {
  const std::string_view::size_type eq = line.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

bool beginsWith(std::string_view s, const char* prefix) { return s.substr(0, std::char_traits<char>::length(prefix)) == prefix; }

void warnNotRead(const std::string& fileName, const std::wstring& why) {
  QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file '" + fileName + "' is not read: ") + why + L".");
}

const wchar_t* const kInsTooLarge = L"it is larger than 16 MB, more than any instrument file holds";

// A file opened for reading, read through the descriptor that was tested: only a regular file (a
// device or a pipe named in a choices file would never end, and a file of /proc, a link to the
// process's environment, is no instrument), no larger than an instrument file can be. Empty, with
// the one warning, for a file that is not read; a missing file is no fault of its own.
struct InsFile {
  // Declared before the stream so that it is destroyed after it: the stream holds a plain pointer
  // to this buffer.
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer;
  std::unique_ptr<std::istream> in;
  std::size_t size = 0;
  explicit operator bool() const { return in != nullptr; }
};

InsFile openInsFile(const std::string& fileName) {
  InsFile f;
  QvReadableFile file{std::filesystem::path(fileName)};
  if (!file.Get_bOpen()) {
    // Silence for a missing file hangs on this exact wording from QvReadableFile; if that text
    // changes, missing files start to warn.
    if (file.Get_wszWhy() != L"it does not exist") warnNotRead(fileName, file.Get_wszWhy());
    return f;
  }
  if (file.Get_nSize() > InsText::maxFile) {
    warnNotRead(fileName, kInsTooLarge);
    return f;
  }
  // The size only serves as a hint and a progress range. The file can still grow, so the readers
  // count what they read against the same bound.
  f.size = static_cast<std::size_t>(file.Get_nSize());
  // The buffer closes the descriptor.
  f.buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(file.Release(), std::ios::in | std::ios::binary, 1 << 16);
  f.in = std::make_unique<std::istream>(f.buffer.get());
  return f;
}

// A chain of "BasedOn" tables longer than any real file has is cut here, before the stack ends.
constexpr std::size_t kMaxBasedOn = 64;

}  // namespace

// ---- The file read once ----

const std::string InstrumentData::empty;

InsText::InsText(std::istream& in, std::size_t sizeHint) {
  // A stream left in a failed state would ignore the seek, so its flags are cleared first.
  in.clear();
  in.seekg(0);
  text_.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(sizeHint, maxFile)));
  std::string line;
  // Points into tables_, a map whose entries stay in place while further headings are added.
  std::map<std::string, std::size_t>* section = nullptr;
  while (readInsLine(in, line)) {
    // Counts the lines as kept, one feed each, so lines that are only comments add up too. The
    // bound also keeps every offset small enough for the 32-bit entries of Resolved.
    if (text_.size() + line.size() + 1 > maxFile) {
      // A stream that grows past the bound (a file still written) is not read either.
      tooLarge_ = true;
      text_.clear();
      text_.shrink_to_fit();
      tables_.clear();
      break;
    }
    if (beginsWith(line, ".")) {
      // A heading given twice: its tables are looked for in the first section only.
      const bool first = tables_.find(line) == tables_.end();
      section = first ? &tables_[line] : nullptr;
    } else if (section && beginsWith(line, "[")) {
      // The offset is that of the line after the title. With ".Patch Names" first (12 bytes and a
      // feed) and "[GM]" next, it is 13 + 4 + 1 = 18. emplace leaves an earlier table of the same
      // title in place.
      section->emplace(line, text_.size() + line.size() + 1);
    }
    text_ += line;
    text_ += '\n';
  }
  // Reading to the end set eofbit; the caller gets back a stream it can go on using, as
  // InstrumentData::load does to restore its position.
  in.clear();
}

bool InsText::line(std::size_t& at, std::string_view* text) const {
  if (at >= text_.size()) return false;
  // The constructor ends every line with a feed, so one is found from any valid start. The view
  // handed out points into text_ and must not outlive this object.
  const std::size_t end = text_.find('\n', at);
  *text = std::string_view(text_).substr(at, end - at);
  at = end + 1;
  return true;
}

std::string_view InsText::lineAt(std::size_t at) const {
  std::string_view text;
  return line(at, &text) ? text : std::string_view();
}

std::size_t InsText::table(const std::string& heading, const std::string& title) const {
  const auto section = tables_.find(heading);
  if (section == tables_.end()) return std::string::npos;
  // Headings and titles match whole lines exactly, brackets included. A title on the last line
  // gives an offset equal to the text's size, which line() answers with false, so that table is
  // simply empty.
  const auto at = section->second.find("[" + title + "]");
  return at == section->second.end() ? std::string::npos : at->second;
}

const InsText::Resolved* InsText::resolved(const std::string& heading, const std::string& title) const {
  // The heading is part of the key because a patch table and a note table may share a title.
  const auto at = resolved_.find(std::make_pair(heading, title));
  return at == resolved_.end() ? nullptr : &at->second;
}

const InsText::Resolved& InsText::keep(const std::string& heading, const std::string& title, const Resolved& names) const {
  // The reference stays good while more tables are kept, since map entries do not move; resolve
  // relies on that when it returns it up the chain.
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
  // The reference holds until load gives this number a new text or the table is destroyed.
  return *names_[n];
}

void InstrumentData::load(const std::string& title, std::istream& in) {
  // Taken before InsText is built, because its constructor rewinds the stream.
  const std::streampos back = in.tellg();
  const InsText text(in);
  if (text.tooLarge()) QvSystemLog::Warning(L"ZUZA: An instrument file is not read: " + std::wstring(kInsTooLarge) + L".");
  in.seekg(back);
  load(title, text);
}

void InstrumentData::load(const std::string& title, const InsText& text) {
  title_ = title;
  std::set<std::string> loading;
  const InsText::Resolved& named = resolve(title, text, loading);
  // Entries are line starts plus 1, so that 0 can mean no name: 19 stands for the line at 18. The
  // text after the equals sign is copied, so the table does not need the InsText afterwards.
  for (int n = 0; n < 128; ++n)
    if (named[n]) names_[n] = std::make_unique<std::string>(afterFirstEquals(text.lineAt(named[n] - 1)));
}

// Works through the table from top to bottom, and later lines win. If B holds "0=P" and "1=Q", a
// table with "BasedOn=B" and then "1=X" gets P and X; with the two lines swapped it gets P and Q.
const InsText::Resolved& InstrumentData::resolve(const std::string& title, const InsText& text,
                                                 std::set<std::string>& loading) {
  static const InsText::Resolved none{};
  // Asked before the chain checks, so a table already resolved neither lengthens the chain nor
  // counts as a loop.
  if (const InsText::Resolved* known = text.resolved(heading_, title)) return *known;
  if (loading.size() >= kMaxBasedOn) {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file table [" + title + "] of section " + heading_ +
                                        " is based on a chain of more than " + std::to_string(kMaxBasedOn) +
                                        " tables; the rest of the chain is ignored"));
    // The empty result is not kept under this title, so a shorter chain can still resolve the
    // table in full.
    return none;
  }
  // insert fails only when the title is already being resolved further up this chain.
  if (!loading.insert(title).second) {
    QvSystemLog::Warning(QvUtf8::Decode("ZUZA: Instrument file table [" + title + "] of section " + heading_ +
                                        " is based on itself; its BasedOn line is ignored"));
    return none;
  }
  InsText::Resolved named{};
  const std::size_t first = text.table(heading_, title);
  const bool found = first != std::string::npos;
  std::string_view line;
  // start is set before text.line moves at on, so it holds where the line in hand begins. With no
  // table found, at is npos and nothing is read.
  for (std::size_t at = first, start = at; found && text.line(at, &line); start = at) {
    // Blank lines do not end a name table, unlike a definition in Instrument::load; only the next
    // title or heading does.
    if (beginsWith(line, ".") || beginsWith(line, "[")) break;
    if (beginsWith(line, "BasedOn")) {
      // "BasedOn=" takes 8 characters, so anything no longer than that names no base.
      if (line.size() <= 8) continue;
      const InsText::Resolved& base = resolve(std::string(line.substr(8)), text, loading);
      // Only numbers the base names are copied; the others keep what earlier lines gave them.
      for (int n = 0; n < 128; ++n)
        if (base[n]) named[n] = base[n];
      continue;
    }
    // A leading digit is required, which passes over blank lines, indented lines and negative
    // numbers.
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    if (line.find('=') == std::string_view::npos) continue;
    int n = 0;
    const std::from_chars_result number = std::from_chars(line.data(), line.data() + line.size(), n);
    // An overflowing number comes back as an error and is skipped. MidiDataMax has to stay below
    // 128, since n indexes the 128 entries.
    if (number.ec != std::errc() || n < 0 || n > MidiDataMax) continue;
    named[n] = static_cast<std::uint32_t>(start + 1);
  }
  // loading must hold just the present chain. If titles stayed in, a table based on 70 separate
  // ones would run into the limit of 64.
  loading.erase(title);
  if (!found)
    QvSystemLog::Warning(
        QvUtf8::Decode("ZUZA: Failed to load data [" + title + "] from instrument file section " + heading_));
  // An empty result for a table not found is kept as well, so further definitions naming it add no
  // second warning.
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
  const InsFile f = openInsFile(fileName);
  if (!f) return;
  // Lives only for this constructor; the tables copy their names out of it, so nothing loaded may
  // hold a view into it.
  const InsText text(*f.in, f.size);
  if (text.tooLarge())
    warnNotRead(fileName, kInsTooLarge);
  else
    load(text, progress);
}

// Takes two passes so that an entry for any bank cannot hide an exact one listed after it. With
// sets for -1 and 5, bank 5 gets its own and bank 6 gets the one for -1. Among equal banks the
// first listed wins.
PatchData* Instrument::patchForBank(int b) const {
  for (const auto& p : patches_)
    if (p.first == b) return p.second.get();
  if (b != -1)
    for (const auto& p : patches_)
      if (p.first == -1) return p.second.get();
  return nullptr;
}

// Compares exactly: a key set filed under -1 is found only by a voice that holds -1 there too.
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

// Goes in list order, unlike patchForBank: if a set for -1 comes before one for bank 5 and both
// name the patch, the answer is -1.
int Instrument::bank(const Voice& v) const {
  for (const auto& p : patches_)
    if ((p.first == v.bank || p.first == -1) && p.second->hasName(v.patch)) return p.first;
  return -2;
}

void Instrument::load(std::istream& in, Progress* progress, std::size_t sizeHint) {
  const InsText text(in, sizeHint);
  if (text.tooLarge())
    QvSystemLog::Warning(L"ZUZA: An instrument file is not read: " + std::wstring(kInsTooLarge) + L".");
  else
    load(text, progress);
}

// Skips to the definitions heading, then to the title, measures the definition and only then
// parses it line by line. If heading or title is absent, the instrument keeps the values it had.
void Instrument::load(const InsText& text, Progress* progress) {
  if (progress) {
    progress->setRange(0, 100);
    progress->reportPosition(0);
  }
  std::size_t at = 0;
  std::string_view line;
  while (text.line(at, &line) && line != ".Instrument Definitions") {
  }
  // The loop above also stops at the end of the text, leaving the last line read in line, so this
  // test tells the two apart.
  if (line != ".Instrument Definitions") return;
  if (progress) progress->reportPosition(10);
  const std::string key = "[" + title_ + "]";
  bool found = false;
  while (!found && text.line(at, &line)) found = line == key;
  if (progress) progress->reportPosition(20);
  if (!found) return;
  const std::size_t start = at;
  std::size_t end = at;
  // Looks ahead for the blank line or next title that ends the definition, so that progress can be
  // given as a share of its bytes.
  for (std::size_t next = at; text.line(next, &line) && !line.empty() && !beginsWith(line, "[");) end = next;
  while (at < end && text.line(at, &line)) {
    // at is already past the line in hand. For a definition from 1000 to 1400, at 1100 gives 20 +
    // 100 * 80 / 400 = 40, and the last line gives 100.
    if (progress) progress->reportPosition(end > start ? static_cast<int>(20 + (at - start) * 80 / (end - start)) : 20);
    parseLine(std::string(line), text);
  }
  if (progress) progress->reportPosition(100);
}

// The substr offsets are the lengths of the prefixes tested. A repeated Control, RPN or NRPN line
// replaces the earlier table, while Patch, Key and Drum lines add to their lists; unknown lines
// are ignored.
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
    // Without a number after the equals sign the method stays as it was.
    if (end != text) bankSelMethod_ = static_cast<int>(m);
  } else if (beginsWith(line, "Patch[")) {
    const std::string::size_type close = line.find(']');
    // "Patch[128]=" gives 128; "Patch[*]=" and a line without a closing bracket give -1, any bank.
    const int b = insNumberOrAny(close == std::string::npos ? std::string() : line.substr(6, close - 6));
    patches_.emplace_back(b, std::make_unique<PatchData>(afterFirstEquals(line), text));
  } else if (beginsWith(line, "Key[") || beginsWith(line, "Drum[")) {
    const std::string::size_type open = line.find('[');
    const std::string::size_type comma = line.find(',', open);
    const std::string::size_type close = line.find(']', open);
    int b = -1, p = -1;
    // "Key[0,35]=" gives bank 0 and patch 35. Without a comma inside the brackets both stay -1.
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
  // The headings must match those the name table classes look up, or the written file would not
  // read back. The divider lines are comments, which readInsLine drops.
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
  // No blank line may come between the lines of the definition, since load stops at the first one.
  out << kInsDivider << "\n\n.Instrument Definitions\n\n[" << title_ << "]\n";
  if (notesAsControllers_) out << "UseNotesAsControllers=1\n";
  if (control_) out << "Control=" << control_->title() << "\n";
  if (rpn_) out << "RPN=" << rpn_->title() << "\n";
  if (nrpn_) out << "NRPN=" << nrpn_->title() << "\n";
  // 0 is the value a new instrument starts with, so leaving it out reads back the same.
  if (bankSelMethod_ != 0) out << "BankSelMethod=" << bankSelMethod_ << "\n";
  // Written in list order, because patchForBank and bank take the first match.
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
  // Set before the file is opened, so a file that cannot be read is tried, and warned about, just
  // once.
  listed_ = true;
  const InsFile f = openInsFile(fileName_);
  if (!f) return titles_;
  if (progress) progress->setRange(0, static_cast<int>(f.size));
  std::string line;
  unsigned count = 0;
  bool defs = false;
  std::size_t kept = 0;
  while (readInsLine(*f.in, line)) {
    // Reports at the first line and each twentieth after it, in bytes of the file.
    if (progress && count++ % 20 == 0) progress->reportPosition(static_cast<int>(f.in->tellg()));
    // A file that grows past the bound while read (a file still written) is not listed either.
    if ((kept += line.size() + 1) > InsText::maxFile) {
      warnNotRead(fileName_, kInsTooLarge);
      // Titles found so far are dropped, so the list is never a part of a file over the bound.
      titles_.clear();
      break;
    }
    if (!defs) {
      defs = line == ".Instrument Definitions";
      continue;
    }
    // "[GM]" has 4 characters, so 2 are taken from the second on. The length test keeps size() - 2
    // from wrapping below zero.
    if (beginsWith(line, "[") && line.size() >= 2) titles_.push_back(line.substr(1, line.size() - 2));
  }
  return titles_;
}

}  // namespace Ins
}  // namespace ZUZA
