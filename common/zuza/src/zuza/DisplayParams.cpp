/*
 * Holds the colouring of song items and the table of preset colours, and tells listeners when a
 * value changes. Loading goes through the same setters as editing, so values from a file meet the
 * same checks and notifications. The constant table supplies the names for saving and loading and
 * the colours with which a PresetColours starts; its order fixes the preset numbers.
 */
#include "zuza/DisplayParams.h"

#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"

#include <cstring>
#include <ostream>

namespace ZUZA {

namespace {

// A preset's name in the text form and the colour a new table gives it.
struct Preset {
  const char* name;
  int r, g, b;
};

// One table: the names the text form writes and the colours a new preset table starts with.
const Preset presetStrings[DisplayParams::PresetCount] = {
    {"Intro", 143, 188, 143},    {"Verse", 102, 153, 204},  {"Chorus", 221, 173, 221},
    {"Bridge", 221, 215, 107},   {"Coda", 110, 139, 61},    {"Refrain", 137, 104, 205},
    {"Melody", 224, 232, 255},   {"Solo", 228, 87, 55},     {"Backing", 216, 255, 160},
    {"Brass", 255, 168, 88},     {"Percussion", 126, 192, 238}, {"Drums", 159, 182, 205},
    {"Guitar", 154, 205, 50},    {"Bass", 122, 157, 34},    {"Flute", 238, 130, 238},
    {"Strings", 205, 205, 0},    {"Keyboard", 150, 205, 205}, {"Piano", 205, 192, 176},
    {"Saxophone", 222, 184, 135},
};

// "r,g,b": three numbers with one character between them.
class FileItemParser_Colour : public FileItemParser {
 public:
  explicit FileItemParser_Colour(DisplayParams* dp) : dp_(dp) {}
  void parse(const std::string& value) override {
    std::istringstream s(value);
    int r = 0, g = 0, b = 0;
    // Reading a number stops at the separator, and get() then takes that one character, whatever
    // it is. A line with fewer than three numbers leaves the colour as it was.
    if (!(s >> r) || s.get() == EOF || !(s >> g) || s.get() == EOF || !(s >> b)) return;
    dp_->setColour(r, g, b);
  }

 private:
  DisplayParams* dp_;
};

// A preset by its exact name, or by number.
class FileItemParser_PresetColour : public FileItemParser {
 public:
  explicit FileItemParser_PresetColour(DisplayParams* dp) : dp_(dp) {}
  void parse(const std::string& value) override {
    // Names are tried first: "Verse" gives 1. Other text must read as a number, and
    // setPresetColour() then ignores it outside 0 to 18.
    for (int p = 0; p < DisplayParams::PresetCount; ++p) {
      if (value == presetStrings[p].name) {
        dp_->setPresetColour(p);
        return;
      }
    }
    int n = 0;
    if (readNumber(value, n)) dp_->setPresetColour(n);
  }

 private:
  DisplayParams* dp_;
};

}  // namespace

DisplayParams::DisplayParams(const DisplayParams& o)
    : Notifier<DisplayParamsListener>(), Serializable(), style_(o.style_), red_(o.red_), green_(o.green_),
      blue_(o.blue_), preset_(o.preset_) {}

DisplayParams& DisplayParams::operator=(const DisplayParams& o) {
  Impl::LockGuard lock;
  style_ = o.style_;
  red_ = o.red_;
  green_ = o.green_;
  blue_ = o.blue_;
  preset_ = o.preset_;
  notify(&DisplayParamsListener::DisplayParams_Altered, this);
  return *this;
}

void DisplayParams::setStyle(int s) {
  if (s == style_) return;
  style_ = s;
  notify(&DisplayParamsListener::DisplayParams_Altered, this);
}

void DisplayParams::setColour(int r, int g, int b) {
  Impl::LockGuard lock;
  if (r == red_ && g == green_ && b == blue_) return;
  red_ = r;
  green_ = g;
  blue_ = b;
  notify(&DisplayParamsListener::DisplayParams_Altered, this);
}

void DisplayParams::setPresetColour(int p) {
  Impl::LockGuard lock;
  // Refusing other numbers keeps preset_ a valid index, which save() relies on when it looks up
  // the name unchecked.
  if (p < 0 || p >= PresetCount || p == preset_) return;
  preset_ = p;
  notify(&DisplayParamsListener::DisplayParams_Altered, this);
}

const char* DisplayParams::presetColourString(int p) {
  if (p < 0 || p >= PresetCount) return nullptr;
  return presetStrings[p].name;
}

void DisplayParams::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Style:" << style_ << "\n";
  indent(out, i + 1) << "Colour:" << red_ << "," << green_ << "," << blue_ << "\n";
  // In other styles the preset is not written, so it does not survive saving and loading there.
  if (style_ == StylePreset) indent(out, i + 1) << "Preset:" << presetStrings[preset_].name << "\n";
  indent(out, i) << "}\n";
}

void DisplayParams::load(std::istream& in, SerializableLoadInfo& info) {
  FileItemParser_Number<DisplayParams> style(this, &DisplayParams::setStyle);
  FileItemParser_Colour colour(this);
  FileItemParser_PresetColour preset(this);
  FileBlockParser parser;
  parser.add("Style", &style);
  parser.add("Colour", &colour);
  parser.add("Preset", &preset);
  parser.parse(in, info);
}

PresetColours::PresetColours() {
  // Each object gets its own copy of the colours, so edits leave the constant table and other
  // objects alone.
  for (int p = 0; p < DisplayParams::PresetCount; ++p) {
    red_[p] = presetStrings[p].r;
    green_[p] = presetStrings[p].g;
    blue_[p] = presetStrings[p].b;
  }
}

void PresetColours::setColour(int p, int r, int g, int b) {
  if (p < 0 || p >= DisplayParams::PresetCount) return;
  Impl::LockGuard lock;
  // Setting the same colour again stays silent; a real change reports the preset's index, so
  // listeners can refresh that one alone.
  if (red_[p] == r && green_[p] == g && blue_[p] == b) return;
  red_[p] = r;
  green_[p] = g;
  blue_[p] = b;
  notify(&PresetColoursListener::PresetColours_Altered, this, p);
}

}  // namespace ZUZA
