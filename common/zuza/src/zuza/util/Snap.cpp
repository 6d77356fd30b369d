#include "zuza/util/Snap.h"

#include "zuza/TimeSigTrack.h"

namespace ZUZA {
namespace Util {

Clock Snap::operator()(Clock t) const {
  if (snap_ == 1 || snap_ == 0 || !timeSigs_ || timeSigs_->size() == 0) return t;
  unsigned i = 0;
  while (i + 1 < timeSigs_->size() && (*timeSigs_)[i + 1].time <= t) ++i;
  const Event<TimeSig>& sig = (*timeSigs_)[i];
  // A meter read from a damaged file may have a bottom or top of 0: such a bar counts as 4/4.
  Clock bar = sig.data.bottom > 0 ? sig.data.top * 384 / sig.data.bottom : 0;
  if (bar <= 0) bar = 384;
  const bool bars = snap_ < 0;
  const Clock u = t + (bars ? bar / 2 : snap_ / 2);
  Clock rem = (u - sig.time) % bar;
  if (rem < 0) rem += bar;
  if (!bars) rem %= snap_;
  return u - rem;
}

}  // namespace Util
}  // namespace ZUZA
