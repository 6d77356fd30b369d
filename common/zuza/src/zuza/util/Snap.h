// Snapping a time to the song's grid: to the nearest bar line, or to the nearest step measured
// from the bar line before it, following the time signatures.
#pragma once

#include "zuza/Clock.h"

namespace ZUZA {

class TimeSigTrack;

namespace Util {

// Snaps times to bar lines or to steps from the bar line, following the time signatures.
class Snap {
 public:
  // snap 1 (or 0) leaves times alone, -1 (or any negative) snaps to whole bars, else the step.
  explicit Snap(const TimeSigTrack* timeSigs = nullptr, Clock snap = 1) : timeSigs_(timeSigs), snap_(snap) {}
  void setTimeSigTrack(const TimeSigTrack* t) { timeSigs_ = t; }
  void setSnap(Clock s) { snap_ = s; }
  Clock snap() const { return snap_; }
  Clock operator()(Clock t) const;

 private:
  const TimeSigTrack* timeSigs_;
  Clock snap_;
};

}  // namespace Util
}  // namespace ZUZA
