// QvBarEntry: the table of bars that playback walks to light the playing chords and notes. This
// first form holds only the flag that asks for the table to be rebuilt and the rebuild call the
// edit commands make; the table itself arrives with the small item types. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

class QvNotation;
class QvSlide;

class QvBarEntry {
public:
  // Set whenever a slide is marked modified: its bars may have moved.
  static inline bool s_bNeedsUpdate = false;
  // Rebuilds the bars of the slide's song with its notation. With no table kept yet there is
  // nothing to rebuild: the request is taken and the flag cleared.
  static void Update_vBarEntries(const boost::shared_ptr<QvSlide>& /*spSlide*/,
                                 const boost::shared_ptr<QvNotation>& /*spNotation*/) {
    s_bNeedsUpdate = false;
  }
};
