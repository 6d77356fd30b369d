// The song's XML form: a fixed dialect of one tag a line, every value in an attribute "value",
// written by XmlFileWriter and walked back line by line by XmlBlockParser (no XML library: the
// dialect is all it has to read). The values "&", "<", ">" and '"' travel as entities.
#pragma once

#include "zuza/Clock.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace ZUZA {

class Progress;
class Song;

namespace File {

// A value as it stands between the attribute's quotes, and back; a text without the four
// characters is left as it is.
std::string escapeXmlValue(const std::string& value);
std::string unescapeXmlValue(const std::string& value);

class XmlFileWriterImpl;

// Writes the XML form, one tag a line, indenting and closing the elements it opened.
class XmlFileWriter {
 public:
  explicit XmlFileWriter(std::ostream& out);
  ~XmlFileWriter();
  XmlFileWriter(const XmlFileWriter&) = delete;
  XmlFileWriter& operator=(const XmlFileWriter&) = delete;

  void openElement(const std::string& name);
  // Closes the element opened last; does nothing when none is open.
  void closeElement();
  void element(const std::string& name, bool value);
  void element(const std::string& name, const char* value);
  void element(const std::string& name, const std::string& value);
  void element(const std::string& name, int value);
  void element(const std::string& name, unsigned value);
  void comment(const std::string& text);
  // Two blanks per open element.
  void indent(std::ostream& out) const;
  int level() const { return level_; }

 private:
  void single(const std::string& name, const std::string& value);
  std::ostream& out_;
  int level_ = 0;
  std::unique_ptr<XmlFileWriterImpl> impl_;
};

// State of one walk of a document; the fields of the text form's load context, plus where the
// walker's trace goes (nowhere when none).
struct XmlLoadInfo {
  int PPQN = 96;
  Song* song = nullptr;
  int majorVersion = -1;
  int minorVersion = -1;
  bool skippedBlocks = false;
  bool skippedItems = false;
  unsigned blockCount = 0;
  Progress* progress = nullptr;
  std::ostream* diagnostics = nullptr;
};

// The reader of one element's value (or, for a catch-all, of a whole line).
class XmlElementParser {
 public:
  virtual ~XmlElementParser() = default;
  // The element's value with its entities resolved, or for a catch-all the rest of the line.
  virtual void parse(const std::string& value) = 0;
};

// Walks one element, handing each child to its registered element parser or block.
class XmlBlockParser {
 public:
  void add(const std::string& name, XmlElementParser* element) { elements_[name] = element; }
  void add(const std::string& name, XmlBlockParser* block) { blocks_[name] = block; }
  void add(XmlElementParser* catchAll) { catchAll_ = catchAll; }

  // Walks one element whose open tag has been read, up to its close tag or the end of the data.
  void parse(std::istream& in, const std::string& tag, XmlLoadInfo& info);
  // Skips the rest of an element whose open tag has just been read.
  static void skipBlock(std::istream& in);

 private:
  // A line holding an open tag: its block's parser walks it, or it is skipped.
  void parseBlockLine(std::istream& in, const std::string& line, XmlLoadInfo& info);
  // A line holding one whole element: its parser, the catch-all, or nothing takes its value.
  void parseElementLine(const std::string& line, XmlLoadInfo& info);

  std::map<std::string, XmlElementParser*> elements_;
  std::map<std::string, XmlBlockParser*> blocks_;
  XmlElementParser* catchAll_ = nullptr;
};

// Reads a song's XML document: its header values and a new song.
class XmlFileReader {
 public:
  // The walker's trace goes to diagnostics when verbosity is 1 or more.
  explicit XmlFileReader(std::istream& in, int verbosity = 0, std::ostream* diagnostics = nullptr);
  // A new song with no tracks, owned by the caller; the document's header values are in info().
  std::unique_ptr<Song> load();
  const XmlLoadInfo& info() const { return info_; }

 private:
  std::istream& in_;
  int verbosity_;
  std::ostream* diag_;
  XmlLoadInfo info_;
};

}  // namespace File
}  // namespace ZUZA
