// The slide's time base: its own notation's meter, beats as (bar, fraction), the played
// position in bars and snapping to the timeline grid.
#include "generic/slide/GGENERIC_SLIDE.h"

#include <cmath>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"


// Bar and fraction are added before scaling, so at 4 beats a bar, bar 2 and fraction 0.5 give 4 *
// 2.5 = 10 beats.
double QvSlide::Set_fBeat_ziBar_fFraction(int ziBar, double fFraction) const {
  return Get_fBeatsPerBar(this) * (ziBar + fFraction);
}

void QvSlide::Set_fBeat_ziBar_fFraction(unsigned ziBar, double fFraction, double& fBeats) const {
  fBeats = Get_fBeatsPerBar(this) * (static_cast<double>(ziBar) + fFraction);
}

void QvSlide::Set_fBeat_ziBar_fFraction(unsigned ziBar, double fFraction, const boost::shared_ptr<QvItem>& spItem) const {
  if (!spItem) return;
  double fBeats = 0.0;
  Set_fBeat_ziBar_fFraction(ziBar, fFraction, fBeats);
  spItem->Set_fBeat(QV_ITEMBEAT_TIME, fBeats, true);
}

// The inverse of Set_fBeat_ziBar_fFraction, using the meter of pSlide: at 4 beats a bar, 10 beats
// give bar 2 and fraction (10 - 8) / 4 = 0.5.
void QvSlide::Get_fBeat_ziBar_fFraction(double fBeats, unsigned& ziBar, double& fFraction, const QvSlide* pSlide) {
  const double fPerBar = Get_fBeatsPerBar(pSlide);
  // Before the slide's start there is no bar: bar 0 and the (negative) fraction of a bar.
  const double fBar = std::trunc(fBeats / fPerBar);
  // The cap keeps the value within a 32-bit unsigned, since converting a larger double would be
  // undefined.
  ziBar = fBar > 0.0 ? static_cast<unsigned>(std::min(fBar, 4.0e9)) : 0u;
  fFraction = (fBeats - fBar * fPerBar) / fPerBar;
}

void QvSlide::Get_fBeat_ziBar_fFraction(const boost::shared_ptr<QvItem>& spItem, unsigned& ziBar, double& fFraction,
                                        const QvSlide* pSlide) {
  // Without an item both outputs keep the caller's values, so callers should initialise them.
  if (!spItem) return;
  Get_fBeat_ziBar_fFraction(spItem->Get_fBeat(QV_ITEMBEAT_TIME), ziBar, fFraction, pSlide);
  // A note keeps the bar found from its time, but its own stored beat value replaces the computed
  // fraction.
  if (boost::dynamic_pointer_cast<QvNote>(spItem)) fFraction = spItem->Get_fBeat(QV_ITEMBEAT_AESTHETIC_MIN);
}

void QvSlide::Set_fPlayed_In_ziBar_fFraction(unsigned ziBar, double fFraction) {
  double fBeats = 0.0;
  Set_fBeat_ziBar_fFraction(ziBar, fFraction, fBeats);
  Set_fPlayed_In_Beats(fBeats);
}

void QvSlide::Get_fPlayed_In_ziBar_fFraction(unsigned& ziBar, double& fFraction) {
  Get_fBeat_ziBar_fFraction(Get_fPlayed_In_Beats(), ziBar, fFraction, this);
}

void QvSlide::Get_nMeter(unsigned& nBeatsPerBar, unsigned& nBeatUnit) {
  nBeatsPerBar = QV_METER_BEATS_DEFAULT;
  nBeatUnit = QV_METER_UNIT_DEFAULT;
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  if (!spNotation) return;
  unsigned anTime[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  QvMusicUtils::Get_nTimeSignature(spNotation->Get_eTimeSignature(), anTime);
  // The pair is taken whole or not at all: a zero in either part keeps both defaults, so callers
  // can divide by the results.
  if (anTime[0] && anTime[1]) {
    nBeatsPerBar = anTime[0];
    nBeatUnit = anTime[1];
  }
}

unsigned QvSlide::Get_nMeter(int ziPart) {
  unsigned anMeter[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  Get_nMeter(anMeter[0], anMeter[1]);
  // Part 0 is the beats and part 1 the unit; the test also keeps other indexes from reading
  // outside the array.
  return ziPart == 0 || ziPart == 1 ? anMeter[ziPart] : QV_METER_BEATS_DEFAULT;
}

// The input is passed by value, so a caller may give one variable for both arguments, as
// Move_NeedleToRuler does.
void QvSlide::Snap_fBeats(double fBeats, double& fSnapped) const {
  if (!m_bSnap) {
    fSnapped = fBeats;
    return;
  }
  const double fGrid = QvGenericUtils::Get_fTimelineGridBeats(m_eSnapResolution);
  if (!(fBeats > 0.0) || !(fGrid > 0.0)) {
    // With a usable grid, positions at or before the start go to 0; without one, a positive
    // position passes through unchanged.
    fSnapped = fGrid > 0.0 || !(fBeats > 0.0) ? 0.0 : fBeats;
    return;
  }
  const double fLo = std::trunc(fBeats / fGrid) * fGrid;
  const double fHi = fLo + fGrid;
  // A tie goes to the later line: on a grid of 0.5, 1.25 lies between 1.0 and 1.5 and becomes 1.5.
  fSnapped = std::fabs(fBeats - fHi) <= std::fabs(fBeats - fLo) ? fHi : fLo;
}

void QvSlide::Snap_fxPos(float fxPos, float& fSnapped) const {
  if (!m_bSnap) {
    fSnapped = fxPos;
    return;
  }
  const int nDivisions = QvGenericUtils::Get_nTimelineGridDivisions(m_eSnapResolution);
  const float fBar = Get_fPixelsInOneBar(m_timelineView.fZoom);
  // Zero divisions make the grid 0 instead of dividing by zero, and the branch below handles that.
  // A 200-pixel bar in 8 divisions has lines every 25 pixels, so 60 snaps to 50.
  const float fGrid = nDivisions > 0 ? fBar / static_cast<float>(nDivisions) : 0.0f;
  if (!(fxPos > 0.0f) || !(fGrid > 0.0f)) {
    fSnapped = fGrid > 0.0f || !(fxPos > 0.0f) ? 0.0f : fxPos;
    return;
  }
  const float fLo = std::trunc(fxPos / fGrid) * fGrid;
  const float fHi = fLo + fGrid;
  fSnapped = std::fabs(fxPos - fHi) <= std::fabs(fxPos - fLo) ? fHi : fLo;
}
