// QvBarEntry: the table of bars that playback walks to light the playing chords and notes. This
// first form holds the flag that asks for the table to be rebuilt and the rebuild's entry, which
// lays the active staff group's staves into bars; the entries themselves arrive with the small
// item types. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

class QvNotation;
class QvSlide;

class QvBarEntry {
public:
  // Set whenever a slide or a score is marked modified: its bars may have moved.
  static inline bool s_bNeedsUpdate = false;
  // The bar entries of the slide's score rebuilt now; the request is then answered.
  static void Update_vBarEntries(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvNotation>& spNotation);
};
