/*
 * Reads back the messages that a MidiParams plays at the start of a track, and checks what its
 * filter() takes out of a passing stream. Played() walks an iterator from a given clock and turns
 * each message into text, so order, data and time are compared at once.
 */
#include "zuza/MidiParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;

// "status/data1/data2@time" of each message the parameters play from a clock.
std::vector<std::string> Played(MidiParams& p, Clock c) {
  std::unique_ptr<PlayableIterator> it(p.iterator(c));
  std::vector<std::string> out;
  for (; it->more(); ++*it)
    out.push_back(std::to_string((*it)->data.status()) + "/" + std::to_string((*it)->data.data1()) + "/" +
                  std::to_string((*it)->data.data2()) + "@" + std::to_string((*it)->time));
  return out;
}

TEST(ZuzaMidiParams, SetValuesPlayAtTheStartInTheirOrder) {
  MidiParams p;
  EXPECT_TRUE(Played(p, 0).empty());
  p.setProgram(5);
  p.setVolume(100);
  EXPECT_EQ(Played(p, 0), (std::vector<std::string>{"12/5/0@0", "11/7/100@0"}));
  p.setBankLSB(1);
  p.setBankMSB(2);
  // The order is fixed by the class and not by the calls: both bank halves come before the
  // program, though they were set after it.
  EXPECT_EQ(Played(p, 0), (std::vector<std::string>{"11/32/1@0", "11/0/2@0", "12/5/0@0", "11/7/100@0"}));
  // The messages all stand at time 0, so an iterator from clock 1 finds none.
  EXPECT_TRUE(Played(p, 1).empty());
}

struct ParamsHeard : Listener<MidiParamsListener> {
  void MidiParams_Altered(MidiParams*, int what) override { seen.push_back(what); }
  std::vector<int> seen;
};

TEST(ZuzaMidiParams, SuppressedSettingsAreTakenOutOfTheStream) {
  MidiParams p;
  ParamsHeard h;
  h.attach(&p);
  p.setPan(128);
  p.setPan(-3);
  p.setPan(-2);
  p.setVolume(-2);
  // 128 and -3 are refused silently; -2 is accepted and marks the setting as suppressed.
  EXPECT_EQ(h.seen, (std::vector<int>{8, 18}));
  MidiEvent vol = p.filter(MidiEvent(MidiCommand(11, 0, 0, 7, 90), 480));
  // Controller 7 is volume, so the command is emptied while the event keeps its time.
  EXPECT_EQ(vol.data.status(), 0u);
  EXPECT_EQ(vol.time, 480);
  EXPECT_EQ(p.filter(MidiEvent(MidiCommand(11, 0, 0, 11, 90), 480)).data.status(), 11u);
  EXPECT_TRUE(Played(p, 0).empty());
}

TEST(ZuzaMidiParams, AnIteratorOutlivingItsParametersEnds) {
  std::unique_ptr<MidiParams> p(new MidiParams);
  p->setProgram(1);
  p->setVolume(2);
  std::unique_ptr<PlayableIterator> it(p->iterator(0));
  EXPECT_TRUE(it->more());
  p.reset();
  EXPECT_FALSE(it->more());
  // Stepping after the parameters are gone must be harmless, as the caller may still hold the
  // iterator.
  ++*it;
  EXPECT_FALSE(it->more());
}

}  // namespace
