// The MIDI recorder's fixed pool: filled in order, the 1025th event dropped, a reset refilling the
// same events, and copies that own their events but have recorded nothing.
#include "sound/GSOUND_MIDIRECORDER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

void RecorderAdd(QvMidiRecorder& recorder, int n) {
  recorder.Add(static_cast<qvMidiRecordEvent>(n % 5), static_cast<qvFloatingBox>(n % 11),
               static_cast<qvDegree>(1 + n % 7), static_cast<qvOctave>(n % 9), static_cast<qvAccidental>(n % 3));
}

}  // namespace

TEST(QvMidiRecorderTest, ThePoolHoldsTenTwentyFourEventsInRecordingOrder) {
  const boost::shared_ptr<QvMidiRecorder> spRecorder = QvMidiRecorder::Get_spMidiRecorder();
  EXPECT_EQ(QvMidiRecorder::Get_spMidiRecorder(), spRecorder);
  spRecorder->Alloc_spRecordedPool();
  ASSERT_EQ(spRecorder->Get_vspPool().size(), 1024u);
  spRecorder->Reset();
  struct {
    int nAdds;
    std::size_t nRecorded;
  } const kCases[] = {{1, 1}, {1023, 1024}, {1, 1024}, {50, 1024}};
  int nAdded = 0;
  for (const auto& c : kCases) {
    for (int i = 0; i < c.nAdds; ++i) RecorderAdd(*spRecorder, nAdded++);
    ASSERT_EQ(spRecorder->Get_vwpRecorded().size(), c.nRecorded) << nAdded;
  }
  // Recorded event i is pool event i and holds the i-th values; the dropped ones wrote nothing.
  for (int i : {0, 1, 500, 1023}) {
    const boost::shared_ptr<QvMidiRecordEvent> spEvent = spRecorder->Get_vwpRecorded()[i].lock();
    ASSERT_TRUE(spEvent);
    EXPECT_EQ(spEvent, spRecorder->Get_vspPool()[i]);
    EXPECT_EQ(spEvent->Get_eKind(), i % 5) << i;
    EXPECT_EQ(spEvent->Get_eFloatingBox(), i % 11) << i;
    EXPECT_EQ(spEvent->Get_eDegree(), 1 + i % 7) << i;
    EXPECT_EQ(spEvent->Get_eOctave(), i % 9) << i;
    EXPECT_EQ(spEvent->Get_eAccidental(), i % 3) << i;
    EXPECT_EQ(spEvent->Get_fValue(), 0.0f);
  }

  // A new recording refills event 0; the others keep their old values until reached.
  spRecorder->Reset();
  EXPECT_TRUE(spRecorder->Get_vwpRecorded().empty());
  spRecorder->Add(static_cast<qvMidiRecordEvent>(4), static_cast<qvFloatingBox>(2), static_cast<qvDegree>(5),
                  static_cast<qvOctave>(6), static_cast<qvAccidental>(1));
  ASSERT_EQ(spRecorder->Get_vwpRecorded().size(), 1u);
  EXPECT_EQ(spRecorder->Get_vwpRecorded()[0].lock(), spRecorder->Get_vspPool()[0]);
  EXPECT_EQ(spRecorder->Get_vwpRecorded()[0].lock()->Get_eDegree(), 5);
  EXPECT_EQ(boost::static_pointer_cast<QvMidiRecordEvent>(spRecorder->Get_vspPool()[1])->Get_eDegree(), 2);
  spRecorder->Add_spRecorded({});
  EXPECT_EQ(spRecorder->Get_vwpRecorded().size(), 1u);
  spRecorder->Alloc_spRecordedPool();
  EXPECT_EQ(spRecorder->Get_vspPool().size(), 1024u);

  // A copy owns copies of the events and starts empty.
  const auto spCopy = boost::static_pointer_cast<QvMidiRecorder>(spRecorder->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_vspPool().size(), 1024u);
  EXPECT_TRUE(spCopy->Get_vwpRecorded().empty());
  EXPECT_NE(spCopy->Get_vspPool()[0], spRecorder->Get_vspPool()[0]);
  EXPECT_EQ(spCopy->Get_vspPool()[0]->Get_eDegree(), 5);
  spRecorder->Reset();
}

TEST(QvMidiRecorderTest, ARecorderWithoutAPoolDropsEverything) {
  QvMidiRecorder recorder;
  RecorderAdd(recorder, 3);
  EXPECT_TRUE(recorder.Get_vwpRecorded().empty());
  EXPECT_FALSE(recorder.Assign({}));
  EXPECT_TRUE(recorder.Assign(boost::make_shared<QvMidiRecordEvent>()));
}
