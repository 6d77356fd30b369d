/*
 * Writes and reads the dialect one line at a time. On the way out, the indent level and the stack
 * of open names move together, and free text is escaped before it reaches single. On the way in,
 * load sets up nested block parsers and starts the outermost; parse sorts each line into end tag,
 * block or single element and recurses through parseBlockLine. They share one stream, so whoever
 * takes an open tag also consumes its end tag.
 */
#include "zuza/file/XmlFile.h"

#include "zuza/FileBlockParser.h"
#include "zuza/Progress.h"
#include "zuza/Song.h"

#include <istream>
#include <ostream>
#include <vector>

namespace ZUZA {
namespace File {

// The writer's stack of open elements, kept out of the header.
class XmlFileWriterImpl {
 public:
  std::vector<std::string> open;
};

namespace {
const struct {
  char c;
  const char* entity;
} kXmlEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};

// Eats indentation and blank lines first, so callers can test line[0] and compare whole tags. At
// the end of the data the result is false, but a last line without a newline still counts.
bool nextXmlLine(std::istream& in, std::string& line) {
  in >> std::ws;
  return static_cast<bool>(std::getline(in, line));
}

// The reader's number elements: a value without a number leaves the field as it was.
class SimpleNumberParser : public XmlElementParser {
 public:
  explicit SimpleNumberParser(int& field) : field_(field) {}
  void parse(const std::string& value) override { readNumber(value, field_); }

 private:
  int& field_;
};
}  // namespace

// Works on the input a character at a time, so the ampersand of an entity just added is not
// escaped again.
std::string escapeXmlValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    const char* entity = nullptr;
    for (const auto& e : kXmlEntities)
      if (e.c == c) entity = e.entity;
    if (entity)
      out += entity;
    else
      out += c;
  }
  return out;
}

// One pass from the left that does not look at its own output again: &amp;lt; yields &lt; and goes
// no further. An ampersand that starts none of the four entities is copied as it stands.
std::string unescapeXmlValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    bool matched = false;
    if (value[i] == '&') {
      for (const auto& e : kXmlEntities) {
        std::string entity(e.entity);
        if (value.compare(i, entity.size(), entity) == 0) {
          out += e.c;
          i += entity.size();
          matched = true;
          break;
        }
      }
    }
    if (!matched) out += value[i++];
  }
  return out;
}

XmlFileWriter::XmlFileWriter(std::ostream& out) : out_(out), impl_(std::make_unique<XmlFileWriterImpl>()) {}

// Defaulted here because the unique_ptr needs XmlFileWriterImpl to be a complete type. Elements
// still open get no end tag.
XmlFileWriter::~XmlFileWriter() = default;

void XmlFileWriter::indent(std::ostream& out) const {
  for (int i = 0; i < level_; ++i) out << "  ";
}

void XmlFileWriter::openElement(const std::string& name) {
  indent(out_);
  out_ << "<" << name << ">\n";
  impl_->open.push_back(name);
  ++level_;
}

void XmlFileWriter::closeElement() {
  if (impl_->open.empty()) return;
  --level_;
  indent(out_);
  out_ << "</" << impl_->open.back() << ">\n";
  impl_->open.pop_back();
}

void XmlFileWriter::single(const std::string& name, const std::string& value) {
  indent(out_);
  out_ << "<" << name << " value=\"" << value << "\"/>\n";
}

void XmlFileWriter::element(const std::string& name, bool value) { single(name, value ? "true" : "false"); }
// Without this overload a string literal would convert to bool and be written as true. Null is
// written as an empty value.
void XmlFileWriter::element(const std::string& name, const char* value) {
  single(name, escapeXmlValue(value ? value : ""));
}
void XmlFileWriter::element(const std::string& name, const std::string& value) {
  single(name, escapeXmlValue(value));
}
void XmlFileWriter::element(const std::string& name, int value) { single(name, std::to_string(value)); }
void XmlFileWriter::element(const std::string& name, unsigned value) { single(name, std::to_string(value)); }

void XmlFileWriter::comment(const std::string& text) {
  indent(out_);
  out_ << "<!-- " << text << " -->\n";
}

void XmlBlockParser::parseBlockLine(std::istream& in, const std::string& line, XmlLoadInfo& info) {
  std::ostream* d = info.diagnostics;
  std::string name = line.substr(1);
  name = name.substr(0, name.find('>'));
  name = name.substr(0, name.find(' '));
  if (d) *d << " is open element \"" << name << "\" ";
  auto b = blocks_.find(name);
  if (b != blocks_.end()) {
    if (d) *d << "with match\n";
    b->second->parse(in, name, info);
  } else {
    if (d) *d << "without match, skipping contents\n";
    skipBlock(in);
    info.skippedBlocks = true;
  }
}

void XmlBlockParser::parseElementLine(const std::string& line, XmlLoadInfo& info) {
  std::ostream* d = info.diagnostics;
  std::string rest = line.substr(1);
  std::string name = rest.substr(0, rest.find(' '));
  std::string data;
  // The value runs to the next quote, which cannot be part of it because the writer stores quotes
  // as entities. Without the attribute, data stays empty and a matching parser is still called.
  const std::string attribute = "value=\"";
  std::string::size_type at = rest.find(attribute);
  if (at != std::string::npos) {
    at += attribute.size();
    std::string::size_type end = rest.find('"', at);
    data = unescapeXmlValue(rest.substr(at, end == std::string::npos ? std::string::npos : end - at));
  }
  if (d) *d << " is single element \"" << name << "\" with data \"" << data << "\" ";
  auto e = elements_.find(name);
  if (e != elements_.end()) {
    if (d) *d << "with match\n";
    e->second->parse(data);
  } else if (catchAll_) {
    if (d) *d << "without match, calling catch all\n";
    catchAll_->parse(rest);
  } else {
    if (d) *d << "without match\n";
    info.skippedItems = true;
  }
}

void XmlBlockParser::parse(std::istream& in, const std::string& tag, XmlLoadInfo& info) {
  std::ostream* d = info.diagnostics;
  if (d) *d << "XBP: start of tag given as \"" << tag << "\"\n";
  if (info.progress) info.progress->reportPosition(static_cast<int>(in.tellg()));
  const std::string endTag = "</" + tag + ">";
  std::string line;
  while (nextXmlLine(in, line)) {
    if (d) *d << "XBP: line[ " << line << " ]";
    // Tested first, because an end tag has no "/>" and would otherwise be taken for an open tag.
    if (line == endTag) {
      if (d) *d << " is matching end tag\n";
      break;
    }
    if (line.empty() || line.find("<!--") != std::string::npos) {
      if (d) *d << " is comment, skipping...\n";
      continue;
    }
    if (line[0] != '<') {
      if (d) *d << " is some content, skipping...\n";
      continue;
    }
    // A written value cannot mislead this test, since its closing brackets were stored as
    // entities.
    if (line.find("/>") == std::string::npos)
      parseBlockLine(in, line, info);
    else
      parseElementLine(line, info);
  }
  if (d) *d << "XBP: end\n";
}

void XmlBlockParser::skipBlock(std::istream& in) {
  // Starts at 1 for the tag already read. A nested open tag makes it 2, its end tag brings it back
  // to 1, and the block's own end tag stops the loop; names are not compared.
  int depth = 1;
  std::string line;
  while (depth > 0 && nextXmlLine(in, line)) {
    if (line.compare(0, 2, "</") == 0)
      --depth;
    else if (line.size() >= 2 && line[0] == '<' && line[1] != '!' && line[1] != '?' &&
             line.find("/>") == std::string::npos)
      ++depth;
  }
}

XmlFileReader::XmlFileReader(std::istream& in, int verbosity, std::ostream* diagnostics)
    : in_(in), verbosity_(verbosity), diag_(diagnostics) {}

std::unique_ptr<Song> XmlFileReader::load() {
  info_ = XmlLoadInfo();
  if (verbosity_ >= 1) info_.diagnostics = diag_;
  auto song = std::make_unique<Song>();
  info_.song = song.get();
  // These parsers hold references into info_ and the block parsers keep plain pointers to them, so
  // they all have to outlive outer.parse.
  SimpleNumberParser major(info_.majorVersion), minor(info_.minorVersion), ppqn(info_.PPQN);
  XmlBlockParser root;
  root.add("Version-Major", &major);
  root.add("Version-Minor", &minor);
  root.add("PPQN", &ppqn);
  XmlBlockParser outer;
  outer.add("ZUZA", &root);
  // The empty tag gives an end tag the writer does not produce, so the walk runs to the end of the
  // data. The Song block has no parser here: its contents are skipped and info_.skippedBlocks is
  // set.
  outer.parse(in_, "", info_);
  return song;
}

}  // namespace File
}  // namespace ZUZA
