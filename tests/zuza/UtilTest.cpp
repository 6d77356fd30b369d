#include "zuza/Util.h"

#include <gtest/gtest.h>

namespace {

using namespace ZUZA;

// Note names of the sequencer's text form: octaves counted from note 0 as octave 0.
TEST(ZuzaUtil, NoteNamesCountOctavesFromNoteZero) {
  struct {
    int note;
    const char* name;
  } cases[] = {{60, "C-5"}, {0, "C-0"}, {127, "G-10"}, {61, "C#-5"}, {69, "A-5"}, {11, "B-0"}, {-1, ""}, {128, ""}};
  for (auto& c : cases) EXPECT_EQ(Util::numberToNote(c.note), c.name) << c.note;
}


}  // namespace
