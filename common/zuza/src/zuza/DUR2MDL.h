// Import of songs in the older ZARADI binary format: a 40-byte header, then typed objects each
// with its length, read in file order into a new song. There is no writer for the format.
#pragma once

#include "zuza/Clock.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

class Part;
class Progress;
class Song;
class Track;

// The loader of one older ZARADI song file into a new song, with its diagnostics.
class DUR2MDL {
 public:
  DUR2MDL(const std::string& name, bool verbose, std::ostream& diagnostics);

  // A new song owned by the caller. Code 11 when the file will not open, 12 when it does not
  // begin with the format's magic, 13 for a resolution of 0; the song model's own errors (parts
  // that overlap, a phrase title twice) pass through. Nothing half-built is left behind.
  std::unique_ptr<Song> load(const std::string& fileName, Progress* progress = nullptr);
  // The same from bytes in memory.
  std::unique_ptr<Song> load(const std::vector<std::uint8_t>& bytes, Progress* progress = nullptr);

 private:
  // Little-endian, n of 1 to 4 bytes; bytes past the data read as 0. Four bytes are signed.
  long long freadInt(int n);
  // A zero-ended string with filler to a multiple of 4 bytes; the bytes it took.
  std::size_t freadPString(std::string& out);
  void skip(long long count);
  bool atEnd() const { return pos_ >= data_.size(); }
  Clock time(long long fileTime) const;

  void load_header();
  // One object of the file by its type; trackObjects counts the track objects read so far.
  void load_Object(long long type, long long length, unsigned& trackObjects);
  void load_songTitle();
  void load_songAuthor();
  void load_songCopyright();
  void load_songDate();
  void load_Track();
  void load_Phrase(long long length);
  void load_Part();
  void load_TempoTrack(long long length);
  void load_TimeSigTrack(long long length);
  void load_Choices(long long length);
  void load_FlagTrack(long long length);
  void load_ExtendedTrack(long long length);
  void load_ExtendedPart(long long length);

  std::string name_;
  bool verbose_;
  std::ostream& diag_;
  Track* lastTrack_ = nullptr;
  Part* lastPart_ = nullptr;
  int ppqn_ = 96;
  unsigned tracks_ = 0;
  std::size_t size_ = 0;
  Song* song_ = nullptr;
  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace ZUZA
