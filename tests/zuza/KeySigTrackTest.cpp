/*
 * Checks the two forms a key signature takes on its way out: the data byte the track's iterator
 * plays and the line its save writes.
 */
#include "zuza/KeySigTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using namespace ZUZA;

// The accidentals travel as a four-bit two's complement in the high nibble, the mode low.
TEST(ZuzaKeySigTrack, KeysPlayAsNibblesAndSaveSigned) {
  // In four bits -3 is 13, or 0xD, so with mode 1 the byte is 0xD1.
  struct {
    int accidentals, mode;
    unsigned data2;
  } cases[] = {{0, 0, 0x00}, {2, 0, 0x20}, {-3, 1, 0xD1}, {-7, 0, 0x90}, {7, 1, 0x71}};
  for (auto& c : cases) {
    KeySigTrack t;
    t.insert(Event<KeySig>(KeySig(c.accidentals, c.mode), 0));
    std::unique_ptr<PlayableIterator> it(t.iterator(0));
    ASSERT_TRUE(it->more());
    EXPECT_EQ((*it)->data.data1(), MidiMeta_KeySig);
    EXPECT_EQ((*it)->data.data2(), c.data2) << c.accidentals;
  }
  KeySigTrack t;
  t.insert(Event<KeySig>(KeySig(-3, 1), 0));
  std::ostringstream out;
  t.save(out, 0);
  EXPECT_NE(out.str().find("        0:-3/1\n"), std::string::npos);
}

}  // namespace
