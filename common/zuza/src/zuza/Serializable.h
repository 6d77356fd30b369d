// The sequencer's indented text form: every model object saves itself as one block ("{", items
// "Key:value" one level deeper, "}") and loads one block back through a FileBlockParser.
#pragma once

#include <string>

#include <iosfwd>

namespace ZUZA {

class Song;
class Progress;

// State shared by every loader of one file.
struct SerializableLoadInfo {
  int PPQN = 96;  // pulses per quarter note of the file's clocks
  Song* song = nullptr;
  int majorVersion = -1;
  int minorVersion = -1;
  bool skippedBlocks = false;
  bool skippedItems = false;
  unsigned blockCount = 0;
  Progress* progress = nullptr;
  // The folder of the file being read (UTF-8): names of other files in it are relative to it.
  std::string folder;
};

// An object that saves itself as one block of the text form and loads one back.
class Serializable {
 public:
  virtual ~Serializable() = default;
  // Writes the object's block with its "{" line at indent level i.
  virtual void save(std::ostream& out, int i) const;
  // Reads one block; the default reads and drops it.
  virtual void load(std::istream& in, SerializableLoadInfo& info);
};

// Four blanks per indent level; nothing at or below level 0.
std::ostream& indent(std::ostream& out, int level);

}  // namespace ZUZA
