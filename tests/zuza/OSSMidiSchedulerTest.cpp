// The old Unix sequencer device's family: the scheduler never comes to be; its voice and patch
// bookkeeping still works.
#include "zuza/Error.h"
#include "zuza/plt/OSSMidiScheduler.h"

#include <gtest/gtest.h>

using namespace ZUZA;
using namespace ZUZA::Plt;

TEST(ZuzaOSSMidiScheduler, ConstructionAlwaysFails) {
  try {
    OSSMidiScheduler s;
    FAIL() << "an OSS scheduler was made";
  } catch (const MidiSchedulerError& e) {
    EXPECT_EQ(e.code, MidiSchedulerCreationFailed);
    EXPECT_STREQ(e.what(), "Failed to create the MIDI scheduler");
  }
  EXPECT_EQ(OSSMidiScheduler::fmPatchesDirectory(), "/etc/midi:/etc");
}

TEST(ZuzaOSSMidiScheduler, VoicesAreStolenOldestFirst) {
  VoiceManager v(2);
  // With two voices, 0 and 1 are both sounding after these calls, so the third allocation has to
  // take voice 0 away from channel 0.
  EXPECT_EQ(v.allocate(0, 60), 0);
  EXPECT_EQ(v.allocate(0, 62), 1);
  EXPECT_EQ(v.allocate(3, 64), 0);  // stolen: the oldest sounding voice
  EXPECT_EQ(v.search(0, -1), 1);
  EXPECT_EQ(v.search(3, -1), 0);
  EXPECT_EQ(v.search(3, 0), -1);
  EXPECT_EQ(v.search(3, 65, -1), -1);
  v.deallocate(1);
  // Freeing a free voice changes nothing. Voice 1 is then handed out again below without stealing
  // voice 0 from channel 3.
  v.deallocate(1);
  EXPECT_EQ(v.search(0, -1), -1);
  EXPECT_EQ(v.allocate(5, 1), 1);
}

TEST(ZuzaOSSMidiScheduler, PatchesAndPrograms) {
  unsigned char buf[8];
  unsigned int pos = 3;
  OSSMidiScheduler_GUSDevice gus(0, -1, buf, sizeof buf, pos, 4);
  // With no patch loaded the answer is 256, one past the highest patch number.
  EXPECT_EQ(gus.getPatch(130), 256);
  gus.setPatchLoaded(140, true);
  EXPECT_EQ(gus.getPatch(130), 140);
  EXPECT_EQ(gus.getPatch(140), 140);
  EXPECT_EQ(gus.getPatch(3), 140);  // from the melodic bank's start up to 255
  gus.programChange(9, 30);
  gus.programChange(3, 30);
  // The GUS device ignores a program change on channel 9, while the FM device below stores it.
  EXPECT_EQ(gus.program(9), 0);
  EXPECT_EQ(gus.program(3), 30);
  OSSMidiScheduler_FMDevice fm(0, -1, buf, sizeof buf, pos, 2);
  fm.programChange(9, 30);
  EXPECT_EQ(fm.program(9), 30);
  fm.seqbuf_clean();
  // Both devices share pos by reference, so cleaning through one resets the caller's variable from
  // 3 to 0.
  EXPECT_EQ(pos, 0u);
}
