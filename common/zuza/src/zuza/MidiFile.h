// Standard MIDI Files: the writer of a song (format 0 or 1, division 96), the reader that builds
// a song from a file (format 0, 1 or 2, any division, plain or RIFF-wrapped), and the reader's
// playable side, which plays the file straight from its bytes.
#pragma once

#include "zuza/Playable.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace ZUZA {

class Song;
class Progress;
class PhraseEdit;
class MidiFileImport;

// The writer of a song as a Standard MIDI File of format 0 or 1.
class MidiFileExport {
 public:
  MidiFileExport(int format, bool compact, int verbosity, std::ostream& diagnostics);

  // Writes beside the file and renames over it only once the whole file is on disk; code 10 when
  // it cannot, and any old file stays as it was.
  void save(const std::string& fileName, Song* song, Progress* progress = nullptr);
  // The same for a file already made with bytes().
  static void save(const std::string& fileName, const std::vector<std::uint8_t>& fileBytes);
  // Code 10 when the stream refuses the bytes.
  void save(std::ostream& out, Song* song, Progress* progress = nullptr);

  // The whole file in memory.
  std::vector<std::uint8_t> bytes(Song* song, Progress* progress = nullptr);

 private:
  class Writer;
  int format_;
  bool compact_;
  int verbosity_;
  std::ostream& diag_;
};

// What an import tells its listeners: nothing yet beyond its deletion.
class MidiFileImportListener {
 public:
  typedef MidiFileImport notifier_type;
  virtual ~MidiFileImportListener() = default;
};

// A Standard MIDI File read whole into memory, played as one stream of events and loaded into a song.
class MidiFileImport : public Playable, public Notifier<MidiFileImportListener> {
 public:
  // Reads the whole file and checks its header; code 9 with a message saying what is wrong.
  MidiFileImport(const std::string& fileName, int verbosity, std::ostream& diagnostics);
  // The same from bytes already in memory.
  MidiFileImport(std::vector<std::uint8_t> data, int verbosity, std::ostream& diagnostics);
  ~MidiFileImport() override;

  // A new song, owned by the caller; code 9 for a damaged file, and nothing half-built is left.
  std::unique_ptr<Song> load(Progress* progress = nullptr);

  int format() const { return format_; }
  unsigned announcedMTrks() const { return mtrks_; }
  unsigned division() const { return division_; }

  // Plays the file's MTrks merged by time; moveTo restarts from the beginning.
  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  Clock lastClock() const override;

  // A file time in the library's pulses.
  Clock toClock(long long fileTime) const;

 private:
  friend class MidiFileImportIterator;
  void loadHeader();
  void loadMTrk(std::size_t pos, Song* song, unsigned index, PhraseEdit& edit);

  std::vector<std::uint8_t> data_;
  int verbosity_;
  std::ostream& diag_;
  int format_ = 0;
  unsigned mtrks_ = 0;
  unsigned division_ = 96;
  std::size_t chunks_ = 0;  // where the chunks after the header begin
  mutable Clock lastClock_ = -1;
};

}  // namespace ZUZA
