// The song's text file: a header block (format version, who wrote it, the file's resolution)
// and the song's own block inside one outer block, first line "XSEQMDL". FileRecogniser tells
// the three song file kinds and Standard MIDI Files apart by the file's first word.
#pragma once

#include "zuza/Error.h"
#include "zuza/Serializable.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace ZUZA {

class Progress;
class Song;

// The library's version text and copyright notice.
const char* ZUZA_Version();
const char* ZUZA_Copyright();

// The text-model song file: a song loaded from it or saved to it.
class XSEQMDL {
 public:
  // The file's header block: format version, originator and resolution.
  class Header : public Serializable {
   public:
    explicit Header(const std::string& originator) : originator_(originator) {}
    using Serializable::save;
    // Reads the header's items into the load context; code 13 when the block does not open.
    void load(std::istream& in, SerializableLoadInfo& info) override;
    // The header block at level i: version, originator and the resolution the song is saved in.
    virtual void save(std::ostream& out, int i);
    const std::string& originator() const { return originator_; }

   private:
    std::string originator_;
  };

  XSEQMDL(const std::string& originator, int setting, std::ostream& out);

  // Writes beside the file and renames over it only when everything is written, so a failed
  // save keeps the old song; code 11 when the file cannot be written.
  void save(const std::string& fileName, const Song* song);
  void save(std::ostream& out, const Song* song);
  // A new song owned by the caller; code 11 when the file will not open, 12 when its first line
  // is not exactly "XSEQMDL", 13 when its blocks are broken.
  std::unique_ptr<Song> load(const std::string& fileName, Progress* progress = nullptr);
  // The same from an open stream.
  std::unique_ptr<Song> load(std::istream& in, Progress* progress = nullptr);

 private:
  Header header_;
  [[maybe_unused]] int setting_;
  [[maybe_unused]] std::ostream& out_;
};

// Tells the song file kinds and Standard MIDI Files apart by a file's first word.
class FileRecogniser {
 public:
  enum Kind { Unopenable = 0, Unknown = 1, TextModel = 2, OlderSong = 3, MidiFile = 4 };

  explicit FileRecogniser(const std::string& fileName);
  int type() const { return kind_; }
  // The file read by the loader of its kind; none for a file that cannot be opened or is not
  // recognised. The loaders' errors pass through.
  std::unique_ptr<Song> load(Progress* progress = nullptr);

 private:
  std::string fileName_;
  int kind_ = Unopenable;
};

}  // namespace ZUZA
