// The bar-entry rebuild's entry: the score lays its shown staves into bars.
#include "music/GMUSIC_BARENTRY.h"

#include "music/GMUSIC_NOTATION.h"

void QvBarEntry::Update_vBarEntries(const boost::shared_ptr<QvSlide>& /*spSlide*/,
                                    const boost::shared_ptr<QvNotation>& spNotation) {
  if (spNotation) spNotation->Update_StaffBarEntries();
  s_bNeedsUpdate = false;
}
