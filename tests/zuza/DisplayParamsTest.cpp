/*
 * Checks the display settings of parts and the shared table of preset colours: their saved text,
 * their loading and their change notices. A Count is attached to the object under test, and the
 * setters are then called with valid, unchanged and out-of-range values to see which calls reach
 * it.
 */
#include "zuza/DisplayParams.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace ZUZA;

// Both bases are Listener templates with an attach of their own, so a test has to name the base
// when it attaches.
struct Count : Listener<DisplayParamsListener>, Listener<PresetColoursListener> {
  void DisplayParams_Altered(DisplayParams*) override { ++altered; }
  void PresetColours_Altered(PresetColours*, int p) override { presets.push_back(p); }
  int altered = 0;
  std::vector<int> presets;
};

TEST(ZuzaDisplayParams, NewParametersSaveTheirDefaultsAndThePresetOnlyForItsStyle) {
  DisplayParams d;
  std::ostringstream out;
  d.save(out, 0);
  EXPECT_EQ(out.str(), "{\n    Style:0\n    Colour:255,255,255\n}\n");
  d.setStyle(1);
  std::ostringstream preset;
  d.save(preset, 1);
  EXPECT_EQ(preset.str(), "    {\n        Style:1\n        Colour:255,255,255\n        Preset:Verse\n    }\n");
}

TEST(ZuzaDisplayParams, SettersNotifyOnlyRealChangesAndAssignmentAlways) {
  DisplayParams d;
  Count c;
  c.Listener<DisplayParamsListener>::attach(&d);
  // Presets run from 0 to 18, so 19 and -1 are ignored; 1 and white are already the current
  // values.
  d.setPresetColour(19);
  d.setPresetColour(-1);
  d.setPresetColour(1);
  d.setColour(255, 255, 255);
  EXPECT_EQ(c.altered, 0);
  d.setColour(255, 255, 0);
  d.setPresetColour(18);
  EXPECT_EQ(c.altered, 2);
  EXPECT_STREQ(DisplayParams::presetColourString(d.presetColour()), "Saxophone");
  const ZUZA::DisplayParams& self = d;
  // Assigning an object to itself notifies too: this is the third notice and the assignment from
  // copy the fourth.
  d = self;
  DisplayParams copy(d);
  d = copy;
  EXPECT_EQ(c.altered, 4);
  EXPECT_EQ(copy.listenerCount(), 0u);
  EXPECT_EQ(copy.blue(), 0);
  EXPECT_STREQ(DisplayParams::presetColourString(0), "Intro");
  EXPECT_EQ(DisplayParams::presetColourString(19), nullptr);
  EXPECT_EQ(DisplayParams::presetColourString(-1), nullptr);
}

TEST(ZuzaDisplayParams, PresetsLoadByExactNameOrNumber) {
  struct {
    const char* line;
    int preset;
  } cases[] = {{"Preset:Drums", 11}, {"Preset:7", 7}, {"Preset:drums", 1}, {"Preset:25", 1}, {"Style:2", 1}};
  for (auto& c : cases) {
    DisplayParams d;
    std::istringstream in(std::string("{\nColour:1,2,3\n") + c.line + "\n}\n");
    SerializableLoadInfo info;
    d.load(in, info);
    EXPECT_EQ(d.presetColour(), c.preset) << c.line;
    // Packs three one-digit colour parts into one number: 1, 2 and 3 give 100 + 20 + 3.
    EXPECT_EQ(d.red() * 100 + d.green() * 10 + d.blue(), 123);
  }
}

TEST(ZuzaPresetColours, TheTableStartsWithTheLibraryColoursAndTellsChanges) {
  PresetColours t;
  Count c;
  c.Listener<PresetColoursListener>::attach(&t);
  EXPECT_EQ(t.red(1), 102);
  EXPECT_EQ(t.green(1), 153);
  EXPECT_EQ(t.blue(1), 204);
  // Index 19 lies past the table's end, so it changes nothing and sends no notice.
  t.setColour(19, 1, 2, 3);
  t.setColour(2, 221, 173, 221);  // unchanged
  t.setColour(2, 1, 2, 3);
  EXPECT_EQ(c.presets, std::vector<int>{2});
  EXPECT_EQ(t.red(2) + t.green(2) + t.blue(2), 6);
}

}  // namespace
