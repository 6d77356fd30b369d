// The older ZARADI binary songs read into a song: the whole file in memory, its header, then one
// object after another by its type and stated length.
//
// Sections:
// ---- Reading the bytes ----
// ---- The file ----
// ---- The objects ----
#include "zuza/DUR2MDL.h"

#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/FlagTrack.h"
#include "zuza/MidiFilter.h"
#include "zuza/MidiParams.h"
#include "zuza/Part.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Progress.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "zuza/TimeSigTrack.h"
#include "zuza/Track.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

namespace ZUZA {

namespace {
// load() tests kOlderTempo to kOlderExtendedPart (7 to 12) as one range, so a new type must not be
// slipped in there unless its object also ends by its length. 13 has no name and is skipped by its
// length, like other unlisted types.
enum OlderObjectType {
  kOlderNone = -1,
  kOlderTitle = 0,
  kOlderAuthor = 1,
  kOlderCopyright = 2,
  kOlderDate = 3,
  kOlderTrack = 4,
  kOlderPhrase = 5,
  kOlderPart = 6,
  kOlderTempo = 7,
  kOlderTimeSig = 8,
  kOlderChoices = 9,
  kOlderFlags = 10,
  kOlderExtendedTrack = 11,
  kOlderExtendedPart = 12,
  kOlderAudioTrack = 14,
  kOlderAudioPhrase = 15,
  kOlderAudioPart = 16
};

// The extended objects' setting numbers, applied to a track's or a part's MIDI parameters.
void applyOlderExtended(MidiParams* p, long long setting, long long value) {
  int v = static_cast<int>(value);
  switch (setting) {
    case 0: p->setPan(v); break;
    case 1: p->setReverb(v); break;
    case 2: p->setChorus(v); break;
    case 3: p->setVolume(v); break;
    default: break;
  }
}
}  // namespace

DUR2MDL::DUR2MDL(const std::string& name, bool verbose, std::ostream& diagnostics)
    : name_(name), verbose_(verbose), diag_(diagnostics) {}

// ---- Reading the bytes ----

long long DUR2MDL::freadInt(int n) {
  // The first byte is the lowest: 78 56 34 12 gives 0x12345678. Past the end the position stays
  // put and zeros come in, so a record cut short still yields values and callers need no check for
  // each field.
  unsigned long long v = 0;
  for (int k = 0; k < n; ++k) {
    unsigned long long b = pos_ < data_.size() ? data_[pos_++] : 0;
    v |= b << (8 * k);
  }
  // Going through 32 bits keeps the sign: FF FF FF FF becomes -1, which is kOlderNone as an object
  // type. Shorter fields stay unsigned, so a single FF is 255.
  if (n == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  return static_cast<long long>(v);
}

std::size_t DUR2MDL::freadPString(std::string& out) {
  out.clear();
  std::size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != 0) out += static_cast<char>(data_[pos_++]);
  if (pos_ < data_.size()) ++pos_;  // the zero byte
  // The filler counts the zero byte too: "Verse" is 5 + 1 = 6 bytes, so 2 more follow and 8 is
  // returned; an empty string takes 4. When the data ends early, the result is the bytes really
  // passed, not the padded size.
  std::size_t used = out.size() + 1;
  std::size_t filler = (4 - used % 4) % 4;
  pos_ = std::min(data_.size(), pos_ + filler);
  return pos_ - start;
}

void DUR2MDL::skip(long long count) {
  // An object's stated length below 8 arrives here as a negative count and moves nothing. The
  // position never passes the end of the data, so the unsigned subtraction below cannot wrap, and
  // an oversized count stops at the end.
  if (count <= 0) return;
  std::size_t left = data_.size() - pos_;
  pos_ += static_cast<unsigned long long>(count) < left ? static_cast<std::size_t>(count) : left;
}

// Uses the resolution that load_header() read, so no time may be converted before the header is
// in.
Clock DUR2MDL::time(long long fileTime) const { return scaleClock(fileTime, ppqn_); }

// ---- The file ----

std::unique_ptr<Song> DUR2MDL::load(const std::string& fileName, Progress* progress) {
  if (verbose_) diag_ << "Loading ZARADI file: " << fileName << "\n";
  std::ifstream f(std::filesystem::path(fileName), std::ios::binary);
  if (!f) throw SerializableError(CouldNotOpenFile);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) throw SerializableError(CouldNotOpenFile);
  return load(bytes, progress);
}

std::unique_ptr<Song> DUR2MDL::load(const std::vector<std::uint8_t>& bytes, Progress* progress) {
  // All reading state starts afresh, so one loader can read several songs in turn. The last track
  // and part must be cleared as well, since they point into the song of the previous call.
  data_ = bytes;
  pos_ = 0;
  size_ = data_.size();
  lastTrack_ = nullptr;
  lastPart_ = nullptr;
  auto song = std::make_unique<Song>();
  // The methods below work through this plain pointer while the local unique_ptr owns the song, so
  // an exception on the way frees it.
  song_ = song.get();
  if (progress) progress->setRange(0, static_cast<int>(std::min<std::size_t>(size_, 0x7fffffff)));
  load_header();
  // Declared after the song, so that during unwinding the batch ends while the song still exists.
  // On a normal return the song has already passed to the caller's pointer and lives on.
  const SongMasterBatch batch(song_);
  // Empty tracks are all alike: appended, not put in front, so a large count costs no more than its tracks.
  while (song_->size() < tracks_) song_->insert();
  unsigned trackObjects = 0;
  while (!atEnd()) {
    if (progress) progress->reportPosition(static_cast<int>(std::min<std::size_t>(pos_, 0x7fffffff)));
    long long type = freadInt(4);
    // The stated length includes the 8 bytes of type and length: 28 in the file leaves 20 for the
    // contents. Each turn consumes those 8 bytes, so even a length of 0 cannot stall the loop.
    long long length = freadInt(4) - 8;
    if (verbose_) diag_ << "Read ZARADI object of type:" << type << " length: " << length << "\n";
    std::size_t start = pos_;
    load_Object(type, length, trackObjects);
    // The record objects and the phrase end where their length says, whatever their records left.
    if (type == kOlderPhrase || (type >= kOlderTempo && type <= kOlderExtendedPart)) {
      pos_ = start;
      skip(length);
    }
  }
  song_ = nullptr;
  return song;
}

void DUR2MDL::load_Object(long long type, long long length, unsigned& trackObjects) {
  switch (type) {
    // Nothing beyond the type and length is consumed, whatever length was stated.
    case kOlderNone: break;
    case kOlderTitle: load_songTitle(); break;
    case kOlderAuthor: load_songAuthor(); break;
    case kOlderCopyright: load_songCopyright(); break;
    case kOlderDate: load_songDate(); break;
    case kOlderTrack:
      // The header's track count sets how many track objects are read; further ones are passed
      // over by their length. The count rises even when load_Track() then drops the record for its
      // index.
      if (trackObjects < song_->size()) {
        ++trackObjects;
        load_Track();
      } else {
        skip(length);
      }
      break;
    case kOlderPhrase: load_Phrase(length); break;
    case kOlderPart: load_Part(); break;
    case kOlderTempo: load_TempoTrack(length); break;
    case kOlderTimeSig: load_TimeSigTrack(length); break;
    case kOlderChoices: load_Choices(length); break;
    case kOlderFlags: load_FlagTrack(length); break;
    case kOlderExtendedTrack: load_ExtendedTrack(length); break;
    case kOlderExtendedPart: load_ExtendedPart(length); break;
    case kOlderAudioTrack:
    case kOlderAudioPhrase:
    case kOlderAudioPart:
      if (verbose_)
        diag_ << "  DUR2 "
              << (type == kOlderAudioTrack ? "AudioTrack" : type == kOlderAudioPhrase ? "AudioPhrase" : "AudioPart")
              << " objects are not handled by ZUZA\n";
      skip(length);
      break;
    default: skip(length); break;
  }
}

void DUR2MDL::load_header() {
  if (verbose_) diag_ << "Loading ZARADI header\n";
  static const char magic[8] = {'Z', 'A', 'R', 'A', 'D', 'I', ' ', ' '};
  // The size is tested first because the comparison reads 8 bytes from the data without a check of
  // its own.
  if (data_.size() < 8 || !std::equal(magic, magic + 8, data_.begin())) throw Error(InvalidFileType);
  pos_ = 8;
  long long major = freadInt(4);
  long long minor = freadInt(4);
  // These 20 bytes complete the 40-byte header: 8 of magic, 4 + 4 of version, 20 passed over, then
  // 2 + 2 for track count and resolution.
  skip(20);
  tracks_ = static_cast<unsigned>(freadInt(2));
  ppqn_ = static_cast<int>(freadInt(2));
  if (verbose_)
    diag_ << "  Major:     " << major << "\n  Minor:     " << minor << "\n  No Tracks: " << tracks_
          << "\n  PPQN:      " << ppqn_ << "\n";
  // Every time of the file is divided by it.
  if (ppqn_ <= 0) throw Error(FileFormatBroken);
}

// ---- The objects ----

void DUR2MDL::load_songTitle() {
  std::string s;
  freadPString(s);
  song_->setTitle(s);
  if (verbose_) diag_ << "  -- Song title: " << s << "\n";
}

void DUR2MDL::load_songAuthor() {
  std::string s;
  freadPString(s);
  song_->setAuthor(s);
  if (verbose_) diag_ << "  -- Song author: " << s << "\n";
}

void DUR2MDL::load_songCopyright() {
  std::string s;
  freadPString(s);
  song_->setCopyright(s);
  if (verbose_) diag_ << "  -- Song copyright: " << s << "\n";
}

void DUR2MDL::load_songDate() {
  std::string s;
  freadPString(s);
  song_->setDate(s);
  if (verbose_) diag_ << "  -- Song date: " << s << "\n";
}

void DUR2MDL::load_Track() {
  // Every field is read before the index is tested, because load() does not reposition after a
  // track object: returning earlier would make the next object start inside this one.
  long long index = freadInt(4);
  std::string title;
  freadPString(title);
  int channel = static_cast<int>(freadInt(1));
  int port = static_cast<int>(freadInt(1));
  int program = static_cast<int>(freadInt(1));
  freadInt(1);
  long long bank = freadInt(4);
  long long status = freadInt(4);
  if (verbose_) diag_ << "  -- Track object " << index << "\n";
  // A record for a track the song does not have is dropped.
  if (index < 0 || index >= song_->size()) return;
  Track* t = (*song_)[static_cast<unsigned long>(index)];
  t->setTitle(title);
  t->filter()->setChannel(channel);
  t->filter()->setPort(port);
  t->params()->setProgram(program);
  // The bank number is split into 7-bit halves: 300 gives 300 & 127 = 44 for the LSB and 300 >> 7
  // = 2 for the MSB.
  t->params()->setBankLSB(static_cast<int>(bank & 0x7f));
  t->params()->setBankMSB(static_cast<int>(bank >> 7));
  t->filter()->setStatus(status != 0);
  // Extended track objects carry no index; they apply to the track remembered here.
  lastTrack_ = t;
}

void DUR2MDL::load_Phrase(long long length) {
  std::string title;
  // What the title took comes off the length, and the rest is counted in units of 8 bytes, a time
  // and a command word. With length 40 and the title "Verse" (8 bytes), 32 bytes make 4 units: two
  // notes, or four events without note-offs.
  long long left = length - static_cast<long long>(freadPString(title));
  long long units = left > 0 ? left / 8 : 0;
  PhraseEdit edit(1024);
  std::vector<MidiEvent> events;
  unsigned count = 0;
  // A length past the data counts only the events that are there.
  for (long long u = 0; u < units && !atEnd(); ++u) {
    long long t = freadInt(4);
    std::uint32_t word = static_cast<std::uint32_t>(freadInt(4));
    // The word holds the status in bits 4 to 7, the data bytes in bits 8 to 15 and 16 to 23, and
    // two more nibbles at the bottom and top. 0x00643C90 gives status 9, data 0x3C and 0x64, and
    // both other nibbles 0.
    unsigned status = (word >> 4) & 0xF;
    MidiCommand c(status, static_cast<int>(word & 0xF), static_cast<int>(word >> 28), (word >> 8) & 0xFF,
                  (word >> 16) & 0xFF);
    ++count;
    if (status == MidiCommand_NoteOn) {
      // A note-on whose note-off would lie past the object is dropped.
      if (++u >= units) break;
      long long offT = freadInt(4);
      std::uint32_t offWord = static_cast<std::uint32_t>(freadInt(4));
      MidiCommand off((offWord >> 4) & 0xF, static_cast<int>(offWord & 0xF), static_cast<int>(offWord >> 28),
                      (offWord >> 8) & 0xFF, (offWord >> 16) & 0xFF);
      events.push_back(MidiEvent(c, time(t), off, time(offT)));
    } else {
      events.push_back(MidiEvent(c, time(t)));
    }
  }
  // The events are handed over in one go, and the phrase enters the song's list under its title,
  // the only link by which parts refer to it.
  edit.insert(std::move(events));
  edit.createPhrase(song_->phraseList(), title);
  if (verbose_) diag_ << "  -- Phrase " << title << " with " << count << " events\n";
}

void DUR2MDL::load_Part() {
  // As with tracks, all fields are consumed before the index can reject the part, so the next
  // object is found.
  long long index = freadInt(4);
  long long start = freadInt(4);
  long long end = freadInt(4);
  std::string title;
  freadPString(title);
  long long repeat = freadInt(4);
  long long offset = freadInt(4);
  int status = static_cast<int>(freadInt(1));
  int channel = static_cast<int>(freadInt(1));
  int port = static_cast<int>(freadInt(1));
  int program = static_cast<int>(freadInt(1));
  int transpose = static_cast<int>(freadInt(1));
  int minVelocity = static_cast<int>(freadInt(1));
  int maxVelocity = static_cast<int>(freadInt(1));
  freadInt(1);
  long long quantise = freadInt(4);
  long long bank = freadInt(4);
  if (verbose_) diag_ << "  -- Part using Phrase " << title << " in track " << index << "\n";
  if (index < 0 || index >= song_->size()) return;
  Part* p = (*song_)[static_cast<unsigned long>(index)]->insert(time(start), time(end));
  // The title is looked up at once, so a phrase has to come earlier in the file than the parts
  // that use it.
  p->setPhrase(song_->phraseList()->phrase(title));
  p->setRepeat(time(repeat));
  p->filter()->setOffset(time(offset));
  p->filter()->setStatus(status != 0);
  p->filter()->setChannel(channel);
  p->filter()->setPort(port);
  p->params()->setProgram(program);
  // The byte holds the transposition raised by 127, so that it can be negative: 127 is none, 139
  // is 12 up and 115 is 12 down.
  p->filter()->setTranspose(transpose - 127);
  p->filter()->setMinVelocity(minVelocity);
  p->filter()->setMaxVelocity(maxVelocity);
  p->filter()->setQuantise(time(quantise));
  p->params()->setBankLSB(static_cast<int>(bank & 0x7f));
  p->params()->setBankMSB(static_cast<int>((bank >> 7) & 0x7f));
  lastPart_ = p;
}

void DUR2MDL::load_TempoTrack(long long length) {
  song_->tempoTrack()->setStatus(freadInt(4) != 0);
  // The first 4 bytes were the status, so a length of 20 leaves two records of 8. The end-of-data
  // test keeps an overlong length from adding events made of zeros.
  for (long long left = length - 4; left >= 8 && !atEnd(); left -= 8) {
    long long t = freadInt(4);
    long long bpm = freadInt(4);
    song_->tempoTrack()->insert(Event<Tempo>(Tempo(static_cast<int>(bpm)), time(t)));
  }
  if (verbose_) diag_ << "  -- TempoTrack object\n";
}

void DUR2MDL::load_TimeSigTrack(long long length) {
  song_->timeSigTrack()->setStatus(freadInt(4) != 0);
  for (long long left = length - 4; left >= 8 && !atEnd(); left -= 8) {
    long long t = freadInt(4);
    int top = static_cast<int>(freadInt(1));
    int bottom = static_cast<int>(freadInt(1));
    // Two unused bytes fill the record up to the 8 that the loop counts.
    freadInt(2);
    song_->timeSigTrack()->insert(Event<TimeSig>(TimeSig(top, bottom), time(t)));
  }
  if (verbose_) diag_ << "  -- TimeSigTrack object\n";
}

void DUR2MDL::load_Choices(long long length) {
  for (long long left = length; left >= 8 && !atEnd(); left -= 8) {
    // Setting and value are both read before the setting is looked at, so an unlisted number costs
    // its 8 bytes and changes nothing.
    long long setting = freadInt(4);
    long long value = freadInt(4);
    // The repeat's times are the only times of the file not in the file's resolution.
    if (setting == 5)
      song_->setRepeat(value != 0);
    else if (setting == 8)
      song_->setFrom(static_cast<Clock>(value));
    else if (setting == 9)
      song_->setTo(static_cast<Clock>(value));
  }
  if (verbose_) diag_ << "  -- Choices object\n";
}

void DUR2MDL::load_FlagTrack(long long length) {
  // A flag record is only a 4-byte time, so the flags come in without text.
  for (long long left = length; left >= 4 && !atEnd(); left -= 4)
    song_->flagTrack()->insert(Event<Flag>(Flag(std::string()), time(freadInt(4))));
  if (verbose_) diag_ << "  -- FlagTrack object\n";
}

void DUR2MDL::load_ExtendedTrack(long long length) {
  for (long long left = length; left >= 8 && !atEnd(); left -= 8) {
    long long setting = freadInt(4);
    long long value = freadInt(4);
    // With no track read yet, the pairs are still consumed but have no effect.
    if (lastTrack_) applyOlderExtended(lastTrack_->params(), setting, value);
  }
  if (verbose_) diag_ << "  -- ExtendedTrack object\n";
}

void DUR2MDL::load_ExtendedPart(long long length) {
  for (long long left = length; left >= 8 && !atEnd(); left -= 8) {
    long long setting = freadInt(4);
    long long value = freadInt(4);
    // The target is the last part inserted, in whichever track it lies.
    if (lastPart_) applyOlderExtended(lastPart_->params(), setting, value);
  }
  if (verbose_) diag_ << "  -- ExtendedPart object\n";
}

}  // namespace ZUZA
