// Groove quantise: moves the events of an edit buffer towards the points of a repeating pattern,
// by a percentage and within a window, optionally humanised, and stretches the controller data
// between the notes along with them.
#pragma once

#include "zuza/Midi.h"

#include <vector>

namespace ZUZA {

class PhraseEdit;

namespace Util {

// The groove quantise of an edit buffer towards a repeating pattern.
class PowerQuantise {
 public:
  enum Direction { nearest = 0, backwards = 1, forwards = 2 };
  enum Length { quantiseEnd = 0, quantiseDuration = 1 };

  // The points of one period, ascending; by default the four quarter notes of a 4/4 bar.
  class Pattern {
   public:
    Pattern() : points_{0, 96, 192, 288} {}
    Clock length() const { return length_; }
    void setLength(Clock l) {
      if (l > 0) length_ = l;
    }
    const std::vector<Clock>& points() const { return points_; }
    void insert(Clock p);
    void erase(Clock p);
    void erase(unsigned index);

   private:
    std::vector<Clock> points_;
    Clock length_ = 384;
  };

  Pattern& pattern() { return pattern_; }
  void setBy(int by) { by_ = by; }
  void setWindow(int window) { window_ = window; }
  void setOnlySelected(bool s) { onlySelected_ = s; }
  void setOnlyNotes(bool n) { onlyNotes_ = n; }
  void setSpreadCtrl(bool s) { spreadCtrl_ = s; }
  void setDirection(int d) { direction_ = d; }
  void setLength(int l) { length_ = l; }
  void setLengthBy(int by) { lengthBy_ = by; }
  void setHumanise(Clock h) { humanise_ = h; }
  void setLengthHumanise(Clock h) { lengthHumanise_ = h; }

  // The time moved p percent towards its target, or unchanged outside the window.
  Clock quantise(Clock t, int percent) const;
  // The time plus a random offset of at most the amount's size, from the C library's rand.
  static Clock humanise(Clock t, Clock amount);
  Clock spreadContinuous(const PhraseEdit& edit, unsigned index, Clock prevTime, Clock prevQuantised) const;
  bool shouldBeQuantised(const MidiEvent& e) const;
  bool shouldBeSpread(const MidiEvent& e) const;
  void go(PhraseEdit& edit) const;

 private:
  Pattern pattern_;
  int by_ = 100;
  int window_ = 100;
  bool onlySelected_ = false;
  bool onlyNotes_ = false;
  bool spreadCtrl_ = true;
  int direction_ = nearest;
  int length_ = quantiseEnd;
  int lengthBy_ = 100;
  Clock humanise_ = 0;
  Clock lengthHumanise_ = 0;
};

}  // namespace Util
}  // namespace ZUZA
