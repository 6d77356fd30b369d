/*
 * Reads the brace-delimited text form line by line. A line with a colon goes to the item parser
 * registered under the text before it; a line without one names a sub-block, which its registered
 * object loads or skipChunk passes over. All share one stream position, so a nested load must stop
 * just past its own closing brace.
 */
#include "zuza/FileBlockParser.h"

#include "zuza/Error.h"
#include "zuza/Progress.h"

#include <algorithm>
#include <limits>

namespace ZUZA {

namespace {
// Each line arrives without its indentation; what ends it (a blank, a carriage return) stays.
bool nextLine(std::istream& in, std::string& line) {
  in >> std::ws;
  return static_cast<bool>(std::getline(in, line));
}
}  // namespace

bool readNumber(const std::string& value, int& number) {
  std::istringstream s(value);
  int n = 0;
  if (!(s >> n)) return false;
  number = n;
  return true;
}

Clock scaleClock(long long t, int ppqn) {
  const long long far = 1LL << 40;  // well past the clock's range, and no overflow below
  // Multiplying before dividing keeps the precision: 960 at 480 pulses per quarter gives 960 * 96
  // / 480 = 192. A remainder is dropped toward zero.
  long long scaled = std::min(std::max(t, -far), far) * PPQN / ppqn;
  scaled = std::min<long long>(std::max<long long>(scaled, std::numeric_limits<Clock>::min()),
                               std::numeric_limits<Clock>::max());
  return static_cast<Clock>(scaled);
}

void checkResolution(const SerializableLoadInfo& info) {
  if (info.PPQN <= 0) throw SerializableError(FileFormatBroken);
}

bool readFields(std::istream& s, long long* out, int n) {
  for (int k = 0; k < n; ++k) {
    // Whatever single character follows a number counts as the separator, so "12:3/1" and "12 3 1"
    // both read as 12, 3, 1.
    if (k > 0 && s.get() == std::char_traits<char>::eof()) return false;
    if (!(s >> out[k])) return false;
  }
  return true;
}

void FileBlockParser::parse(std::istream& in, SerializableLoadInfo& info) {
  std::string line;
  bool got = false;
  while ((got = nextLine(in, line)) && (line.empty() || line[0] == '#')) {
  }
  if (!got || line != "{") throw Error(FileFormatBroken);
  ++info.blockCount;
  if (info.progress) info.progress->reportPosition(static_cast<int>(in.tellg()));
  while (nextLine(in, line) && line != "}") {
    if (line.empty() || line[0] == '#') continue;
    std::string::size_type colon = line.find(':');
    if (colon == std::string::npos) {
      auto b = blocks_.find(line);
      if (b != blocks_.end()) {
        b->second->load(in, info);
      } else {
        skipChunk(in);
        info.skippedBlocks = true;
      }
      continue;
    }
    // Splits at the first colon only, so a value may hold more of them: "a:b:c" has key "a" and
    // value "b:c".
    auto it = items_.find(line.substr(0, colon));
    if (it != items_.end())
      it->second->parse(line.substr(colon + 1));
    else if (catchAll_)
      catchAll_->parse(line);
    else
      info.skippedItems = true;
  }
}

void FileBlockParser::skipChunk(std::istream& in) {
  std::string line;
  if (!nextLine(in, line) || line != "{") throw Error(FileFormatBroken);
  // The opening brace is already read; nested braces count up and down, so an inner closing line
  // does not end the skip.
  int depth = 1;
  while (depth > 0 && nextLine(in, line)) {
    if (line == "{")
      ++depth;
    else if (line == "}")
      --depth;
  }
}

}  // namespace ZUZA
