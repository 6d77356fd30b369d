/*
 * Moves the events of an edit towards a repeating pattern of points. A single pass in index order
 * pulls notes and other chosen events with quantise and then shifts them at random with humanise,
 * while continuous data is placed by spreadContinuous in proportion between the events around it.
 * Times are rewritten in place during the pass, and one tidy at the end closes it.
 */
#include "zuza/util/PowerQuantise.h"

#include "zuza/PhraseEdit.h"

#include <algorithm>
#include <cstdlib>

namespace ZUZA {
namespace Util {

namespace {

// Key pressure, control change, channel pressure and pitch bend: data that follows the notes.
bool quantiseIsContinuous(const MidiEvent& e) {
  switch (e.data.status()) {
    case MidiCommand_KeyPressure:
    case MidiCommand_ControlChange:
    case MidiCommand_ChannelPressure:
    case MidiCommand_PitchBend:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- The pattern ----

void PowerQuantise::Pattern::insert(Clock p) {
  // The binary searches in quantise need the points ascending.
  points_.push_back(p);
  std::sort(points_.begin(), points_.end());
}

void PowerQuantise::Pattern::erase(Clock p) {
  auto at = std::find(points_.begin(), points_.end(), p);
  if (at != points_.end()) points_.erase(at);
}

void PowerQuantise::Pattern::erase(unsigned index) {
  if (index < points_.size()) points_.erase(points_.begin() + index);
}

// ---- Single times ----

Clock PowerQuantise::quantise(Clock t, int percent) const {
  const std::vector<Clock>& pts = pattern_.points();
  if (window_ == 0 || pts.empty()) return t;
  const Clock len = pattern_.length();
  const Clock cycle = t / len, pos = t % len;
  auto firstAfter = std::upper_bound(pts.begin(), pts.end(), pos);
  Clock before, gap;
  // Ahead of the first point in a period, the previous point is the last one of the period before.
  // With points 24 and 120 and a length of 384, t = 390 gives before = 120 and a gap of 288.
  if (firstAfter == pts.begin()) {
    before = (cycle - 1) * len + pts.back();
    gap = len + pts.front() - pts.back();
  } else {
    auto b = firstAfter - 1;
    before = cycle * len + *b;
    gap = (b + 1 == pts.end()) ? len + pts.front() - *b : *(b + 1) - *b;
  }
  auto atOrAfter = std::lower_bound(pts.begin(), pts.end(), pos);
  const Clock after = atOrAfter == pts.end() ? (cycle + 1) * len + pts.front() : cycle * len + *atOrAfter;
  // A window of 100 reaches half the gap to either side. With the default pattern, t = 100 has
  // before = 96 and w = 48; d is 4, so 50 percent gives 98.
  const long long w = static_cast<long long>(window_) * gap / 200;
  Clock target;
  if (direction_ == backwards)
    target = before;
  else if (direction_ == forwards)
    target = after;
  else
    target = (t - before < after - t) ? before : after;
  const long long d = static_cast<long long>(t) - target;
  if ((d < 0 ? -d : d) > w) return t;
  return static_cast<Clock>(t - d * percent / 100);
}

Clock PowerQuantise::humanise(Clock t, Clock amount) {
  // Returning here also keeps a zero out of the division below.
  if (amount == 0) return t;
  // The size only, and small enough that the divisor below stays at least 1.
  long long m = amount < 0 ? -static_cast<long long>(amount) : amount;
  m = std::min(m, (1LL << 30) - 1);
  const long long divisor = RAND_MAX / (2 * m);
  return static_cast<Clock>(t + std::rand() / divisor - m);
}

bool PowerQuantise::shouldBeSpread(const MidiEvent& e) const {
  return spreadCtrl_ && quantiseIsContinuous(e) && (e.data.selected() || !onlySelected_);
}

bool PowerQuantise::shouldBeQuantised(const MidiEvent& e) const {
  if (onlyNotes_ && !e.data.isNoteOn()) return false;
  if (onlySelected_ && !e.data.selected()) return false;
  return !shouldBeSpread(e);
}

Clock PowerQuantise::spreadContinuous(const PhraseEdit& edit, unsigned index, Clock a, Clock qa) const {
  unsigned anchor = index + 1;
  while (anchor < edit.size() && quantiseIsContinuous(edit[anchor])) ++anchor;
  if (anchor >= edit.size()) anchor = edit.size() - 1;
  const Clock b = edit[anchor].time;
  // Equal anchors would divide by zero below. Otherwise, with a = 100, qa = 96, b = 196 and qb =
  // 192, an event at 148 lands at 96 + 48 * 96 / 96 = 144.
  if (b == a) return qa;
  const Clock qb = quantise(b, by_);
  const Clock t = edit[index].time;
  return static_cast<Clock>(qa + static_cast<long long>(t - a) * (qb - qa) / (b - a));
}

// ---- A whole edit ----

void PowerQuantise::go(PhraseEdit& edit) const {
  Clock latest = 0, prevTime = 0, prevQuantised = 0;
  for (unsigned i = 0; i < edit.size(); ++i) {
    const MidiEvent e = edit[i];
    const bool continuous = quantiseIsContinuous(e);
    latest = std::max(latest, e.time);
    // An event that isn't quantised anchors the spreading at its own time; one that is replaces
    // prevQuantised below. Controllers ahead of the first anchor are spread from time 0.
    if (!continuous) prevTime = prevQuantised = e.time;
    if (shouldBeQuantised(e)) {
      const Clock t = humanise(quantise(e.time, by_), humanise_);
      if (!continuous) prevQuantised = t;
      Clock off = e.offTime;
      if (e.data.isNoteOn()) {
        latest = std::max(latest, e.offTime);
        off = length_ == quantiseDuration ? t + quantise(e.offTime - e.time, lengthBy_) : quantise(e.offTime, lengthBy_);
        off = humanise(off, lengthHumanise_);
        latest = std::max({latest, t, off});
      }
      edit.retime(i, t, off);
    } else if (shouldBeSpread(e)) {
      edit.retime(i, spreadContinuous(edit, i, prevTime, prevQuantised), e.offTime);
    }
  }
  edit.tidy(latest);
}

}  // namespace Util
}  // namespace ZUZA
