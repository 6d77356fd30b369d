// QvBarEntry: the table of bars that playback walks to light the playing chords and notes. This
// first form holds only the flag that asks for the table to be rebuilt; the table itself arrives
// with the small item types. Main thread only.
#pragma once

class QvBarEntry {
public:
  // Set whenever a slide is marked modified: its bars may have moved.
  static inline bool s_bNeedsUpdate = false;
};
