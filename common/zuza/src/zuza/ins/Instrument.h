// Instrument definitions: what a MIDI instrument calls its patches per bank, its notes per patch
// (drum kits), its controllers, RPNs and NRPNs, how it selects banks and which patches are drum
// kits, read from instrument definition files (plain text: sections of titled name tables and a
// section of definitions that refer to them). File names are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZUZA {

class Progress;

namespace Ins {

class InsText;

// One titled table of up to 128 names from one section of a file.
class InstrumentData {
 public:
  static const std::string empty;

  InstrumentData(const std::string& title, const std::string& heading, std::istream& in);
  InstrumentData(const std::string& title, const std::string& heading, const InsText& text);
  InstrumentData(const InstrumentData&) = delete;
  InstrumentData& operator=(const InstrumentData&) = delete;
  virtual ~InstrumentData() = default;

  // Looks the table up from the start of the stream and puts the stream back where it was.
  void load(const std::string& title, std::istream& in);
  void load(const std::string& title, const InsText& text);
  void write(std::ostream& out) const;
  const std::string& title() const { return title_; }
  const std::string& heading() const { return heading_; }
  // The shared empty text for an entry without a name or outside 0 to 127.
  const std::string& name(int n) const;
  bool hasName(int n) const { return n >= 0 && n < 128 && names_[n] != nullptr; }

 private:
  // The titles being loaded down a chain of "BasedOn" lines: a table that leads back to one of
  // them would recurse until the stack ends, and so would a chain longer than the bound. Each
  // table is resolved once a file (InsText keeps it): tables each based twice on the next took
  // time in two to the power of their count, and a hundred lines naming one big table read it
  // a hundred times.
  const std::array<std::uint32_t, 128>& resolve(const std::string& title, const InsText& text,
                                                std::set<std::string>& loading);

  std::string heading_;
  std::string title_;
  std::unique_ptr<std::string> names_[128];
};

// An instrument's patch names, read from its ".Patch Names" section.
class PatchData : public InstrumentData {
 public:
  PatchData(const std::string& title, std::istream& in) : InstrumentData(title, ".Patch Names", in) {}
  PatchData(const std::string& title, const InsText& text) : InstrumentData(title, ".Patch Names", text) {}
};
// A drum kit's note names, read from its ".Note Names" section.
class NoteData : public InstrumentData {
 public:
  NoteData(const std::string& title, std::istream& in) : InstrumentData(title, ".Note Names", in) {}
  NoteData(const std::string& title, const InsText& text) : InstrumentData(title, ".Note Names", text) {}
};
// An instrument's controller names, read from its ".Controller Names" section.
class ControlData : public InstrumentData {
 public:
  ControlData(const std::string& title, std::istream& in) : InstrumentData(title, ".Controller Names", in) {}
  ControlData(const std::string& title, const InsText& text) : InstrumentData(title, ".Controller Names", text) {}
};
// An instrument's RPN names, read from its ".RPN Names" section.
class RpnData : public InstrumentData {
 public:
  RpnData(const std::string& title, std::istream& in) : InstrumentData(title, ".RPN Names", in) {}
  RpnData(const std::string& title, const InsText& text) : InstrumentData(title, ".RPN Names", text) {}
};
// An instrument's NRPN names, read from its ".NRPN Names" section.
class NrpnData : public InstrumentData {
 public:
  NrpnData(const std::string& title, std::istream& in) : InstrumentData(title, ".NRPN Names", in) {}
  NrpnData(const std::string& title, const InsText& text) : InstrumentData(title, ".NRPN Names", text) {}
};

// A bank (MSB × 128 + LSB, or -1 for any) and a patch (0 to 127, or -1 for any).
struct Voice {
  Voice(int b, int p) : bank(b), patch(p) {}
  Voice(int msb, int lsb, int p) : bank(msb * 128 + lsb), patch(p) {}
  bool operator==(const Voice& o) const { return bank == o.bank && patch == o.patch; }
  bool operator<(const Voice& o) const { return bank != o.bank ? bank < o.bank : patch < o.patch; }
  int bank;
  int patch;
};

// An instrument file read once: its lines without comments, one after another in one text, and
// where each titled table of each section starts, so that a definition naming thousands of tables
// does not read the file again for each. A line is kept up to a bound; the rest of an endless line
// is read past, not kept. Lines are told by where they start in the text: a string a line weighed
// eight times the file.
class InsText {
 public:
  static constexpr std::size_t maxLine = 65536;
  // The most a file may hold: the largest sets of definitions are a few MB, and one past it is not
  // read (a 1 GB file would take as much memory).
  static constexpr std::uintmax_t maxFile = 16u << 20;
  explicit InsText(std::istream& in, std::size_t sizeHint = 0);
  // True when the stream held more than maxFile bytes of lines: nothing of it is kept.
  bool tooLarge() const { return tooLarge_; }
  // The line that starts at `at` (its line feed left off) in *text, and `at` moved to the next;
  // false past the last line.
  bool line(std::size_t& at, std::string_view* text) const;
  std::string_view lineAt(std::size_t at) const;
  // Where the line after "[title]" in the first section of that heading starts; npos when there is
  // none.
  std::size_t table(const std::string& heading, const std::string& title) const;
  // A table with its BasedOn tables applied: for each number where the line that names it starts,
  // plus 1, or 0. Kept once resolved, for every later table or definition that names it.
  using Resolved = std::array<std::uint32_t, 128>;
  const Resolved* resolved(const std::string& heading, const std::string& title) const;
  const Resolved& keep(const std::string& heading, const std::string& title, const Resolved& names) const;

 private:
  std::string text_;
  bool tooLarge_ = false;
  std::map<std::string, std::map<std::string, std::size_t>> tables_;
  mutable std::map<std::pair<std::string, std::string>, Resolved> resolved_;
};

// One instrument definition: its name tables per bank and patch, its bank select and drum kits.
class Instrument {
 public:
  // Reads the definition of that title from the file; a file that does not open, or a title it
  // does not define, leaves an empty instrument.
  Instrument(const std::string& title, const std::string& fileName, Progress* progress = nullptr);
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  const std::string& title() const { return title_; }
  const std::string& filename() const { return fileName_; }
  void setTitle(const std::string& t) { title_ = t; }
  int bankSelMethod() const { return bankSelMethod_; }
  // Only the methods 1 and 2; a file may give any.
  void setBankSelMethod(int m) {
    if (m == 1 || m == 2) bankSelMethod_ = m;
  }
  bool useNotesAsControllers() const { return notesAsControllers_; }
  void setUseNotesAsControllers(bool b) { notesAsControllers_ = b; }

  unsigned numPatchSets() const { return static_cast<unsigned>(patches_.size()); }
  PatchData* patchSet(unsigned n) const { return n < patches_.size() ? patches_[n].second.get() : nullptr; }
  int bank(unsigned n) const { return n < patches_.size() ? patches_[n].first : -1; }
  int bankMSB(unsigned n) const { return bank(n) < 0 ? -1 : bank(n) / 128; }
  int bankLSB(unsigned n) const { return bank(n) < 0 ? -1 : bank(n) % 128; }
  PatchData* patchForBank(int bank) const;
  PatchData* patchForBank(int lsb, int msb) const { return patchForBank(lsb < 0 || msb < 0 ? -1 : msb * 128 + lsb); }
  unsigned numKeySets() const { return static_cast<unsigned>(keys_.size()); }
  const Voice& keyVoice(unsigned n) const { return keys_[n].first; }
  NoteData* keyForVoice(const Voice& v) const;
  const std::vector<Voice>& drumVoices() const { return drums_; }
  bool isDrum(const Voice& v) const;
  // The bank of the first patch set that names the voice's patch in the voice's bank (or in any
  // bank), -2 when none does.
  int bank(const Voice& v) const;
  ControlData* control() const { return control_.get(); }
  RpnData* rpn() const { return rpn_.get(); }
  NrpnData* nrpn() const { return nrpn_.get(); }

  // Reads the definition from a whole file's stream; a stream past InsText::maxFile is not read,
  // with one warning.
  void load(std::istream& in, Progress* progress, std::size_t sizeHint = 0);
  void load(const InsText& text, Progress* progress);
  void parseLine(const std::string& line, const InsText& text);
  // A complete instrument file defining this instrument alone, base tables merged in.
  void write(std::ostream& out) const;

 private:
  std::string title_;
  std::string fileName_;
  int bankSelMethod_ = 0;
  bool notesAsControllers_ = false;
  std::vector<std::pair<int, std::unique_ptr<PatchData>>> patches_;
  std::vector<std::pair<Voice, std::unique_ptr<NoteData>>> keys_;
  std::vector<Voice> drums_;
  std::unique_ptr<ControlData> control_;
  std::unique_ptr<RpnData> rpn_;
  std::unique_ptr<NrpnData> nrpn_;
};

// The titles of the instruments a file defines.
class CakewalkInstrumentFile {
 public:
  explicit CakewalkInstrumentFile(const std::string& fileName) : fileName_(fileName) {}
  // Reads the file on the first call only; later calls answer the same list.
  const std::vector<std::string>& instruments(Progress* progress = nullptr);
  // A new instrument, the caller's.
  std::unique_ptr<Instrument> instrument(const std::string& title, Progress* progress = nullptr) const {
    return std::make_unique<Instrument>(title, fileName_, progress);
  }

 private:
  std::string fileName_;
  bool listed_ = false;
  std::vector<std::string> titles_;
};

}  // namespace Ins
}  // namespace ZUZA
