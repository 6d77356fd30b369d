// The sequencer scheduler's millisecond clock over PortMidi's PortTime.
#pragma once

#include <boost/shared_ptr.hpp>

class QvMidiSchedulerClock;

namespace QvMidiSchedulerClockPortTime {
boost::shared_ptr<QvMidiSchedulerClock> New_spClock();
}  // namespace QvMidiSchedulerClockPortTime
