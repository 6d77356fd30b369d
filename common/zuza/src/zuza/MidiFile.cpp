// The Standard MIDI File writer and reader, and the reader's iterator that plays a file from its
// bytes.
//
// Sections:
// ---- Byte helpers ----
// ---- Export ----
// ---- Import ----
// ---- Playback iterator ----
#include "zuza/MidiFile.h"

#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Progress.h"
#include "zuza/Song.h"

#include "basics/QvSafeWriter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace ZUZA {

// ---- Byte helpers ----

namespace {

// A bounded reader over [pos, end) of a file's bytes: every read says whether the bytes were
// there, so nothing reads past the data however the file is damaged.
class Cursor {
 public:
  Cursor(const std::uint8_t* data, std::size_t pos, std::size_t end) : data_(data), pos_(pos), end_(end) {}
  bool atEnd() const { return pos_ >= end_; }
  std::size_t pos() const { return pos_; }
  bool byte(unsigned& b) {
    if (pos_ >= end_) return false;
    b = data_[pos_++];
    return true;
  }
  bool peek(unsigned& b) const {
    if (pos_ >= end_) return false;
    b = data_[pos_];
    return true;
  }
  bool fixed(int n, std::uint32_t& v) {
    if (end_ - pos_ < static_cast<std::size_t>(n) || pos_ > end_) return false;
    v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | data_[pos_++];
    return true;
  }
  // At most four bytes, as the standard allows.
  bool variable(std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      unsigned b;
      if (!byte(b)) return false;
      v = (v << 7) | (b & 0x7Fu);
      if (!(b & 0x80u)) return true;
    }
    return false;
  }
  bool skip(std::uint32_t n) {
    if (end_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }
  const std::uint8_t* here() const { return data_ + pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t pos_, end_;
};

bool tagAt(const std::vector<std::uint8_t>& d, std::size_t pos, const char* tag) {
  return pos + 4 <= d.size() && std::memcmp(d.data() + pos, tag, 4) == 0;
}

std::uint32_t fixedAt(const std::vector<std::uint8_t>& d, std::size_t pos, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | d[pos + static_cast<std::size_t>(i)];
  return v;
}

// Data bytes that follow a status: two for note, pressure, controller and pitch-bend messages,
// one for program change and channel pressure; the system messages by their own lengths.
int dataBytes(unsigned status, unsigned channel) {
  switch (status) {
    case 8: case 9: case 10: case 11: case 14: return 2;
    case 12: case 13: return 1;
    default: return channel == 1 || channel == 3 ? 1 : channel == 2 ? 2 : 0;
  }
}

// The power of two of a time signature's bottom; a bottom that is not one gets 1 plus the number
// of halvings that bring it to 2 or below, as the library has always written it.
unsigned denominatorExponent(int bottom) {
  unsigned e = 0;
  if ((bottom & (bottom - 1)) == 0) {
    while ((1 << e) < bottom) ++e;
    return e;
  }
  for (int b = bottom; b > 2; b /= 2) ++e;
  return e + 1;
}

}  // namespace

// ---- Export ----

// Builds the bytes of a Standard MIDI File, track chunk by track chunk, before one write.
class MidiFileExport::Writer {
 public:
  Writer(bool compact, int verbosity, std::ostream& diag) : compact_(compact), verbosity_(verbosity), diag_(diag) {}

  std::vector<std::uint8_t> out;
  unsigned mtrks = 0;

  void fixed(std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu));
  }
  void variable(long long n) {
    if (n < 0) {
      diag_ << "writeVariable < 0!";
      n = 0;
    }
    // Four bytes hold 28 bits: a later delta is held to that.
    std::uint32_t v = static_cast<std::uint32_t>(std::min<long long>(n, 0x0FFFFFFF));
    std::uint8_t groups[4];
    int k = 0;
    do {
      groups[k++] = static_cast<std::uint8_t>(v & 0x7Fu);
      v >>= 7;
    } while (v && k < 4);
    while (k-- > 0) out.push_back(static_cast<std::uint8_t>(groups[k] | (k ? 0x80u : 0u)));
  }
  // Names and texts with their own length and no zero byte, as other MIDI programs read them.
  void text(unsigned type, const std::string& s) {
    out.push_back(0);
    out.push_back(0xFF);
    out.push_back(static_cast<std::uint8_t>(type));
    variable(static_cast<long long>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }

  void mtrk(PlayableIterator* it, const std::string& name, Song* song) {
    ++mtrks;
    std::size_t start = out.size();
    out.insert(out.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    running_ = 0;
    last_ = 0;
    if (mtrks == 1) {
      text(0x03, song->title());
      // A song with no rights holder claims none.
      if (!song->copyright().empty()) text(0x02, song->copyright());
      text(0x01, "Created with Quirabelle.");
    } else {
      text(0x03, name);
    }
    outputLoop(it);
    out.insert(out.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::uint32_t length = static_cast<std::uint32_t>(out.size() - start - 8);
    for (int i = 0; i < 4; ++i) out[start + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  }

 private:
  // A note-off waiting for its time in the writer, with its place in arrival order.
  struct Pending {
    MidiEvent e;
    unsigned long order;
  };
  // Orders the waiting note-offs by time, then by arrival.
  struct Earlier {
    bool operator()(const Pending& a, const Pending& b) const {
      return a.e.time != b.e.time ? a.e.time < b.e.time : a.order < b.order;
    }
  };

  // At equal times a pending note-off goes before the iterator's event, so a note that starts
  // where the last one of its key ends is not ended at once (repeated drum steps). A key struck
  // again while it still sounds on its channel is ended first, at the new note's tick: a receiver
  // pairs each note-off with one sounding note, and two notes of one key on one channel would
  // otherwise end together at the first note-off.
  void outputLoop(PlayableIterator* it) {
    std::set<Pending, Earlier> offs;
    unsigned long order = 0;
    while (it->more() || !offs.empty()) {
      MidiEvent e;
      if (!offs.empty() && (!it->more() || offs.begin()->e.time <= (*it)->time)) {
        e = offs.begin()->e;
        offs.erase(offs.begin());
      } else {
        e = **it;
        ++*it;
      }
      unsigned status = e.data.status();
      if (status >= 8 && status <= 14) {
        const bool bStrike = status == MidiCommand_NoteOn && e.data.data2() != 0;
        if (bStrike) endSounding(offs, e);
        if (!midiEvent(e)) continue;
        if (bStrike) offs.insert(Pending{noteOff(e), order++});
      } else if (status == MidiCommand_ZuzaMeta) {
        metaEvent(e);
      }
    }
  }

  // Writes, at the note-on's tick, the note-off of the same key still pending on its channel.
  void endSounding(std::set<Pending, Earlier>& offs, const MidiEvent& on) {
    for (auto at = offs.begin(); at != offs.end(); ++at) {
      const MidiCommand& off = at->e.data;
      if (off.channel() != on.data.channel() || off.data1() != on.data.data1()) continue;
      MidiEvent early = at->e;
      early.time = on.time;
      offs.erase(at);
      midiEvent(early);
      return;
    }
  }

  MidiEvent noteOff(const MidiEvent& on) const {
    MidiCommand off = on.offData;
    if (off.status() != MidiCommand_NoteOff) {
      off = on.data;
      off.setStatus(MidiCommand_NoteOff);
      off.setData2(0);
    }
    if (compact_) {
      off.setStatus(MidiCommand_NoteOn);
      off.setData2(0);
    }
    return MidiEvent(off, std::max(on.offTime, on.time));
  }

  void delta(Clock t) {
    variable(static_cast<long long>(t) - last_);
    last_ = std::max(last_, t);
  }

  // A message with a channel outside 0 to 15 or a data byte above 127 has no faithful bytes:
  // it is dropped like everything else the file cannot hold.
  bool midiEvent(const MidiEvent& e) {
    const MidiCommand& c = e.data;
    int n = dataBytes(c.status(), 0);
    if (c.channel() < 0 || c.channel() > 15 || c.data1() > MidiDataMax || (n == 2 && c.data2() > MidiDataMax))
      return false;
    if (verbosity_ >= 3)
      diag_ << "  Writing MIDI event time=" << e.time << ", status=" << c.status() << ", channel=" << c.channel()
            << ", data1=" << c.data1() << ", data2=" << c.data2() << "\n";
    delta(e.time);
    unsigned statusByte = c.statusByte();
    if (statusByte != running_) {
      out.push_back(static_cast<std::uint8_t>(statusByte));
      running_ = statusByte;
    }
    out.push_back(static_cast<std::uint8_t>(c.data1()));
    if (n == 2) out.push_back(static_cast<std::uint8_t>(c.data2()));
    return true;
  }

  void metaEvent(const MidiEvent& e) {
    switch (e.data.data1()) {
      case MidiMeta_Tempo: {
        int bpm = metaTempo(e);
        if (bpm <= 0) return;  // no tempo of 0 divides anything
        std::uint32_t us = std::min<std::uint32_t>(60000000u / static_cast<unsigned>(bpm), 0xFFFFFFu);
        delta(e.time);
        out.insert(out.end(), {0xFF, 0x51, 0x03});
        fixed(us, 3);
        break;
      }
      case MidiMeta_TimeSig: {
        int top, bottom;
        metaTimeSig(e, top, bottom);
        if (top <= 0 || top > 255 || bottom <= 0) return;
        delta(e.time);
        // 24 MIDI clocks per metronome click, 8 thirty-second notes per quarter.
        out.insert(out.end(), {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(top),
                               static_cast<std::uint8_t>(denominatorExponent(bottom)), 24, 8});
        break;
      }
      case MidiMeta_KeySig: {
        int accidentals = static_cast<int>(e.data.data2() >> 4);
        if (accidentals > 7) accidentals -= 16;
        delta(e.time);
        out.insert(out.end(), {0xFF, 0x59, 0x02, static_cast<std::uint8_t>(accidentals & 0xFF),
                               static_cast<std::uint8_t>(e.data.data2() & 15u)});
        break;
      }
      default:
        return;  // move-to and anything else the file cannot hold
    }
    running_ = 0;
  }

  bool compact_;
  int verbosity_;
  std::ostream& diag_;
  unsigned running_ = 0;
  Clock last_ = 0;
};

namespace {
// Tempo, then time signature, then key signature at equal times: the first MTrk of format 1.
class TempoKeyTimeSigTrackIterator : public PlayableIterator {
 public:
  TempoKeyTimeSigTrackIterator(Song* s, Clock c) {
    its_[0] = s->tempoTrack()->iterator(c);
    its_[1] = s->timeSigTrack()->iterator(c);
    its_[2] = s->keySigTrack()->iterator(c);
    moveTo(c);
  }
  void moveTo(Clock c) override {
    for (const std::unique_ptr<PlayableIterator>& it : its_) it->moveTo(c);
    from_ = -1;
    more_ = true;
    getNextEvent();
  }

 protected:
  void getNextEvent() override {
    if (from_ >= 0) ++*its_[from_];
    from_ = -1;
    more_ = false;
    current_ = MidiEvent();
    for (int i = 0; i < 3; ++i) {
      if (!its_[i]->more()) continue;
      if (from_ < 0 || (**its_[i]).time < current_.time) {
        current_ = **its_[i];
        from_ = i;
      }
      more_ = true;
    }
  }

 private:
  std::unique_ptr<PlayableIterator> its_[3];
  int from_ = -1;
};
}  // namespace

MidiFileExport::MidiFileExport(int format, bool compact, int verbosity, std::ostream& diagnostics)
    : format_(format), compact_(compact), verbosity_(verbosity), diag_(diagnostics) {}

std::vector<std::uint8_t> MidiFileExport::bytes(Song* song, Progress* progress) {
  if (verbosity_ >= 1) diag_ << "MIDI file export\n================\n\n";
  if (progress) progress->setRange(0, static_cast<int>(song->size()) + 2);
  Writer w(compact_, verbosity_, diag_);
  w.out.insert(w.out.end(), {'M', 'T', 'h', 'd', 0, 0, 0, 6});
  w.fixed(static_cast<std::uint32_t>(format_), 2);
  w.fixed(0, 2);
  w.fixed(PPQN, 2);
  if (format_ == 1) {
    TempoKeyTimeSigTrackIterator masters(song, 0);
    w.mtrk(&masters, std::string(), song);
    if (progress) progress->reportPosition(1);
    for (unsigned i = 0; i < song->size(); ++i) {
      if (verbosity_ >= 1) diag_ << "Writing Song's Track " << i + 1 << "/" << song->size() << "\n";
      std::unique_ptr<PlayableIterator> it((*song)[i]->iterator(0));
      w.mtrk(it.get(), (*song)[i]->title(), song);
      if (progress) progress->reportPosition(static_cast<int>(i) + 2);
    }
  } else if (format_ == 0) {
    std::unique_ptr<PlayableIterator> it(song->iterator(0));
    w.mtrk(it.get(), std::string(), song);
  }
  if (progress) progress->reportPosition(static_cast<int>(song->size()) + 2);
  w.out[10] = static_cast<std::uint8_t>(w.mtrks >> 8);
  w.out[11] = static_cast<std::uint8_t>(w.mtrks & 0xFFu);
  if (verbosity_ >= 1) diag_ << "Export done.\n\n\n";
  return std::move(w.out);
}

void MidiFileExport::save(std::ostream& out, Song* song, Progress* progress) {
  std::vector<std::uint8_t> b = bytes(song, progress);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  out.flush();
  if (!out) throw MidiFileExportError("The MIDI file could not be written completely.");
}

void MidiFileExport::save(const std::string& fileName, Song* song, Progress* progress) {
  save(fileName, bytes(song, progress));
}

void MidiFileExport::save(const std::string& fileName, const std::vector<std::uint8_t>& b) {
  // A partial file never takes the place of a good one.
  QvSafeWriter writer{std::filesystem::path(fileName)};
  {
    std::ofstream f(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    if (!f) throw MidiFileExportError("Output MIDI file will not open.");
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    f.close();
    if (!f) throw MidiFileExportError("The MIDI file could not be written completely.");
  }
  writer.m_bSuccess = true;
  if (!writer.Finish()) throw MidiFileExportError("Output MIDI file will not open.");
}

// ---- Import ----

MidiFileImport::MidiFileImport(const std::string& fileName, int verbosity, std::ostream& diagnostics)
    : verbosity_(verbosity), diag_(diagnostics) {
  std::ifstream f(fileName, std::ios::binary);
  if (!f) throw MidiFileImportError("Source MIDI file will not open.");
  data_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) throw MidiFileImportError("Error loading MIDI file.");
  if (verbosity_ >= 1)
    diag_ << "Loaded source MIDI file into memory.\n  Filename: " << fileName << "\n  File size: " << data_.size()
          << "\nReading header information\n";
  loadHeader();
}

MidiFileImport::MidiFileImport(std::vector<std::uint8_t> data, int verbosity, std::ostream& diagnostics)
    : data_(std::move(data)), verbosity_(verbosity), diag_(diagnostics) {
  loadHeader();
}

MidiFileImport::~MidiFileImport() { Notifier<MidiFileImportListener>::notifyDeleted(this); }

void MidiFileImport::loadHeader() {
  std::size_t base = 0;
  if (tagAt(data_, 0, "RIFF")) {
    if (!tagAt(data_, 8, "RMID")) throw MidiFileImportError("RIFF file is not of type RMID");
    base = 20;
  }
  if (!tagAt(data_, base, "MThd") || base + 14 > data_.size())
    throw MidiFileImportError("No MThd chunk header (not a MIDI file)");
  if (verbosity_ >= 1) diag_ << "Reading MThd header chunk.\n";
  if (fixedAt(data_, base + 4, 4) != 6) throw MidiFileImportError("Length of MThd chunk was not 6.");
  std::uint32_t format = fixedAt(data_, base + 8, 2);
  if (format > 2) throw MidiFileImportError("Unknown MIDI file format (not 0, 1, or 2).");
  format_ = static_cast<int>(format);
  mtrks_ = fixedAt(data_, base + 10, 2);
  division_ = fixedAt(data_, base + 12, 2);
  // Every time of the file is divided by the division: none of 0, and no time code read as pulses.
  if (division_ == 0) throw MidiFileImportError("The MIDI file's division is 0 pulses per quarter note.");
  if (division_ & 0x8000u) throw MidiFileImportError("The MIDI file counts time in SMPTE frames, which is not supported.");
  chunks_ = base + 14;
}

Clock MidiFileImport::toClock(long long fileTime) const {
  long long t = fileTime * PPQN / static_cast<long long>(division_);
  return static_cast<Clock>(std::min<long long>(t, std::numeric_limits<Clock>::max()));
}

std::unique_ptr<Song> MidiFileImport::load(Progress* progress) {
  if (verbosity_ >= 1) diag_ << "Importing MIDI file...\n\n";
  auto song = std::make_unique<Song>(0);
  if (progress) progress->setRange(0, static_cast<int>(std::min<std::size_t>(data_.size() + 10, 0x7FFFFFFF)));
  std::size_t pos = chunks_;
  unsigned read = 0;
  // Each MTrk may put its tempo and meter before all those read before it.
  const SongMasterBatch batch(song.get());
  // One edit buffer for every MTrk, each phrase taking a block of the size it needs (takePhrase):
  // the buffer stays in cache from track to track, where one of its own per track was kept by its
  // phrase with room for every byte of the chunk.
  PhraseEdit edit(0);
  while (pos + 8 <= data_.size()) {
    if (progress) progress->reportPosition(static_cast<int>(std::min<std::size_t>(pos + 10, 0x7FFFFFFF)));
    std::uint64_t length = fixedAt(data_, pos + 4, 4);
    if (pos + 8 + length > data_.size())
      throw MidiFileImportError(tagAt(data_, pos, "MTrk") ? "MTrk has invalid size." : "A chunk runs past the end of the file.");
    if (tagAt(data_, pos, "MTrk")) {
      loadMTrk(pos, song.get(), read++, edit);
    } else if (verbosity_ >= 1) {
      diag_ << "Unknown chunk type '" << std::string(data_.begin() + static_cast<long>(pos), data_.begin() + static_cast<long>(pos) + 4)
            << "' of length " << length << " at position " << pos << "/" << data_.size() << "; skipping.\n";
    }
    pos += 8 + static_cast<std::size_t>(length);
  }
  if (verbosity_ >= 1)
    diag_ << "\nImported MIDI file successfully.  Projected " << mtrks_ << " MTrks, got " << read << ".\n\n";
  return song;
}

namespace {
std::string bytesText(Cursor c, std::uint32_t n) { return std::string(reinterpret_cast<const char*>(c.here()), n); }

// Older files end their names with a zero byte: one is dropped, so names round-trip unchanged.
std::string nameText(std::string s) {
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// One meta event of an MTrk: the song's copyright, title, tempo, meter and key, a track's title,
// the port its later events go to. The end of the track is the caller's, as it moves its end time.
void applyMeta(unsigned type, Cursor meta, std::uint32_t n, Clock at, bool titleIsSong, Song* song,
               std::optional<std::string>& trackTitle, int& port) {
  unsigned b0 = 0, b1 = 0;
  meta.peek(b0);
  if (n >= 2) b1 = meta.here()[1];
  switch (type) {
    case 0x02: {
      std::string s = bytesText(meta, n);
      song->setCopyright(s.substr(0, s.find('\0')));
      break;
    }
    case 0x03:
      if (titleIsSong)
        song->setTitle(nameText(bytesText(meta, n)));
      else
        trackTitle = nameText(bytesText(meta, n));
      break;
    case 0x21:
      if (n >= 1) port = static_cast<int>(b0);
      break;
    case 0x51: {
      std::uint32_t us = 0;
      if (n < 3 || !meta.fixed(3, us) || us == 0) break;  // a tempo of 0 us is skipped
      int bpm = static_cast<int>(60000000u / us);
      if (bpm > 0) song->tempoTrack()->insert(Event<Tempo>(Tempo(bpm), at));
      break;
    }
    case 0x58:
      if (n >= 2 && b0 > 0 && b1 <= 15)
        song->timeSigTrack()->insert(Event<TimeSig>(TimeSig(static_cast<int>(b0), 1 << b1), at));
      break;
    case 0x59: {
      int accidentals = static_cast<int>(static_cast<std::int8_t>(b0));
      if (n >= 2 && accidentals >= -7 && accidentals <= 7 && b1 <= 1)
        song->keySigTrack()->insert(Event<KeySig>(KeySig(accidentals, static_cast<int>(b1)), at));
      break;
    }
    default:
      break;
  }
}
}  // namespace

void MidiFileImport::loadMTrk(std::size_t pos, Song* song, unsigned index, PhraseEdit& edit) {
  std::uint32_t length = fixedAt(data_, pos + 4, 4);
  if (verbosity_ >= 1) diag_ << "Reading MTrk, length " << length << "\n";
  Cursor c(data_.data(), pos + 8, pos + 8 + length);
  // The track is made once its events are read, beside its part: objects a song later frees in one
  // walk then lie together, not between the phrase's, which go in a later walk.
  std::optional<std::string> trackTitle;
  long long time = 0, endTime = 0;
  int port = 0;
  unsigned status = 9, channel = 0;
  const char* broken = "An MTrk event runs past the end of its chunk.";
  while (!c.atEnd()) {
    std::uint32_t dt;
    if (!c.variable(dt)) throw MidiFileImportError(broken);
    time += dt;
    endTime = std::max(endTime, time);
    unsigned b;
    if (!c.peek(b)) throw MidiFileImportError(broken);
    if (b & 0x80u) {
      c.byte(b);
      if (b == 0xF0 || b == 0xF7) {
        std::uint32_t n;
        if (!c.variable(n) || !c.skip(n)) throw MidiFileImportError(broken);
        continue;
      }
      if (b == 0xFF) {
        unsigned type;
        std::uint32_t n;
        if (!c.byte(type) || !c.variable(n)) throw MidiFileImportError(broken);
        Cursor meta = c;
        if (!c.skip(n)) throw MidiFileImportError(broken);
        if (type == 0x2F) endTime = time;
        else applyMeta(type, meta, n, toClock(time), format_ == 0 || (format_ == 1 && index == 0), song, trackTitle, port);
        continue;
      }
      status = b >> 4;
      channel = b & 15u;
    }
    unsigned d1 = 0, d2 = 0;
    int n = dataBytes(status, channel);
    if ((n >= 1 && !c.byte(d1)) || (n == 2 && !c.byte(d2))) throw MidiFileImportError(broken);
    edit.insert(MidiEvent(MidiCommand(status, static_cast<int>(channel), port, d1, d2), toClock(time)));
  }
  if (edit.size() == 0) {
    if (verbosity_ >= 1) diag_ << "  No MIDI data in this MTrk\n";
    return;
  }
  edit.tidy(-1);
  Phrase* phrase = edit.takePhrase(song->phraseList(), song->phraseList()->newPhraseTitle(PhraseList::importedString));
  auto track = std::make_unique<Track>();
  if (trackTitle) track->setTitle(*trackTitle);
  auto part = std::make_unique<Part>(0, toClock(endTime));
  part->setPhrase(phrase);
  track->insert(std::move(part));
  song->insert(std::move(track), -1);
  if (verbosity_ >= 1) diag_ << "  MTrk loaded successfully\n";
}

// ---- Playback iterator ----

// Plays the file's MTrks merged by time straight from its bytes: the lowest MTrk wins ties, and
// an MTrk that runs out or is damaged simply ends.
class MidiFileImportIterator : public PlayableIterator, public Listener<MidiFileImportListener> {
 public:
  MidiFileImportIterator(MidiFileImport* file, Clock c) : file_(file) {
    std::size_t pos = file->chunks_;
    const auto& d = file->data_;
    while (pos + 8 <= d.size() && tracks_.size() < file->mtrks_) {
      std::uint64_t length = fixedAt(d, pos + 4, 4);
      std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(pos + 8 + length, d.size()));
      if (tagAt(d, pos, "MTrk")) tracks_.push_back(MTrk{pos + 8, end});
      if (pos + 8 + length > d.size()) break;
      pos += 8 + static_cast<std::size_t>(length);
    }
    attach(file);
    moveTo(c);
  }
  ~MidiFileImportIterator() override {
    if (file_) detach(file_);
  }

  void moveTo(Clock) override {
    from_ = -1;
    if (!file_) {
      more_ = false;
      current_ = MidiEvent();
      return;
    }
    more_ = true;
    live_.clear();
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
      MTrk& t = tracks_[i];
      t.pos = t.start;
      t.time = 0;
      t.status = 9;
      t.channel = 0;
      t.port = 0;
      read(t);
      if (t.pos < t.end) live_.emplace_back(t.time, i);
    }
    std::make_heap(live_.begin(), live_.end(), std::greater<>());
    getNextEvent();
  }

  void Notifier_Deleted(MidiFileImport*) override {
    file_ = nullptr;
    more_ = false;
    current_ = MidiEvent();
  }

  // The largest MTrk time, read to every MTrk's end.
  long long endTime() {
    long long end = 0;
    for (MTrk& t : tracks_) {
      while (t.pos < t.end) read(t);
      end = std::max(end, t.time);
    }
    return end;
  }

 protected:
  void getNextEvent() override {
    if (!file_) {
      more_ = false;
      current_ = MidiEvent();
      return;
    }
    if (from_ >= 0) {
      MTrk& played = tracks_[static_cast<std::size_t>(from_)];
      read(played);
      // Its last event (the end of track) is never played.
      if (played.pos < played.end) Live(played.time, static_cast<std::size_t>(from_));
    }
    from_ = -1;
    // The MTrk of the earliest event, the lowest of a time: from a heap of those with events left,
    // where a scan of every MTrk at every event grew with the MTrks times the events.
    while (!live_.empty()) {
      std::pop_heap(live_.begin(), live_.end(), std::greater<>());
      const auto [time, i] = live_.back();
      live_.pop_back();
      const MTrk& t = tracks_[i];
      if (t.pos >= t.end) continue;
      // Read on elsewhere (to its end): filed again by its time now.
      if (t.time != time) {
        Live(t.time, i);
        continue;
      }
      from_ = static_cast<int>(i);
      break;
    }
    if (from_ < 0) {
      more_ = false;
      current_ = MidiEvent();
      return;
    }
    const MTrk& t = tracks_[static_cast<std::size_t>(from_)];
    current_ = MidiEvent(t.command, file_->toClock(t.time));
    current_.offTime = t.fullValue;
  }

 private:
  void Live(long long time, std::size_t i) {
    live_.emplace_back(time, i);
    std::push_heap(live_.begin(), live_.end(), std::greater<>());
  }

  // Where the reader stands in one track chunk: its bounds, position, clock and running status.
  struct MTrk {
    MTrk(std::size_t s, std::size_t e) : start(s), end(e) {}
    std::size_t start, end, pos = 0;
    long long time = 0;
    unsigned status = 9, channel = 0;
    int port = 0;
    MidiCommand command;
    Clock fullValue = 0;  // tempo and meter at full width, as the song model carries them
  };

  // Reads one event of an MTrk into its command; the MTrk plays it while data is left after it.
  // Damage ends the MTrk there.
  void read(MTrk& t) {
    t.command = MidiCommand();
    t.fullValue = 0;
    Cursor c(file_->data_.data(), t.pos, t.end);
    std::uint32_t dt;
    unsigned b;
    if (c.atEnd() || !c.variable(dt) || !c.peek(b)) return finish(t);
    t.time += dt;
    if (b & 0x80u) {
      c.byte(b);
      if (b == 0xF0 || b == 0xF7) {
        std::uint32_t n;
        if (!c.variable(n) || !c.skip(n)) return finish(t);
        t.pos = c.pos();
        return;
      }
      if (b == 0xFF) {
        unsigned type;
        std::uint32_t n;
        if (!c.byte(type) || !c.variable(n)) return finish(t);
        Cursor data = c;
        if (!c.skip(n)) return finish(t);
        meta(t, type, n, data);
        t.pos = c.pos();
        return;
      }
      t.status = b >> 4;
      t.channel = b & 15u;
    }
    unsigned d1 = 0, d2 = 0;
    int n = dataBytes(t.status, t.channel);
    if ((n >= 1 && !c.byte(d1)) || (n == 2 && !c.byte(d2))) return finish(t);
    t.command = MidiCommand(t.status, static_cast<int>(t.channel), t.port, d1, d2);
    t.pos = c.pos();
  }

  void meta(MTrk& t, unsigned type, std::uint32_t n, Cursor m) {
    unsigned b0 = 0, b1 = 0;
    m.peek(b0);
    if (n >= 2) b1 = m.here()[1];
    if (type == 0x21 && n >= 1) {
      t.port = static_cast<int>(b0);
    } else if (type == 0x51 && n >= 3) {
      std::uint32_t us = 0;
      m.fixed(3, us);
      if (us == 0 || 60000000u / us == 0) return;  // a tempo of 0 us plays nothing
      int bpm = static_cast<int>(60000000u / us);
      t.command = MidiCommand(MidiCommand_ZuzaMeta, 0, 0, MidiMeta_Tempo, static_cast<unsigned>(bpm) & 255u);
      t.fullValue = bpm;
    } else if (type == 0x58 && n >= 2 && b0 > 0 && b1 <= 15) {
      int bottom = 1 << b1;
      t.command = MidiCommand(MidiCommand_ZuzaMeta, 0, 0, MidiMeta_TimeSig, ((b0 * 16u) | static_cast<unsigned>(bottom)) & 255u);
      t.fullValue = (static_cast<int>(b0) << 16) | bottom;
    } else if (type == 0x59 && n >= 2) {
      t.command = MidiCommand(MidiCommand_ZuzaMeta, 0, 0, MidiMeta_KeySig, ((b0 * 16u) | b1) & 255u);
    }
  }

  void finish(MTrk& t) {
    t.pos = t.end;
    t.command = MidiCommand();
  }

  MidiFileImport* file_;
  std::vector<MTrk> tracks_;
  std::vector<std::pair<long long, std::size_t>> live_;  // a min-heap: each MTrk with events left, by time
  int from_ = -1;
};

std::unique_ptr<PlayableIterator> MidiFileImport::iterator(Clock c) {
  lastClock();
  return std::make_unique<MidiFileImportIterator>(this, c);
}

Clock MidiFileImport::lastClock() const {
  if (lastClock_ < 0) {
    MidiFileImportIterator it(const_cast<MidiFileImport*>(this), 0);
    lastClock_ = toClock(it.endTime());
  }
  return lastClock_;
}

}  // namespace ZUZA
