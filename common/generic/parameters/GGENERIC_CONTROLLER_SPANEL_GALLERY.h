// The set-up panel's galleries as both its drawing (GGENERIC_CONTROLLER_SPANEL_DRAW.cpp) and its
// presses and keys (GGENERIC_CONTROLLER_SPANEL_PRESS.cpp) measure them: the grid of a gallery's
// pictures and the slider data that keeps its scroll.
#pragma once

#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

class QvSliderData;

// A gallery's grid: its columns, a column's width and the gap between two, a picture's height and
// the space above the first row. A row is its pictures and the caption band below them.
struct qvGalleryGrid {
  unsigned nColumns;
  float fColumn, fGap, fPicture, fFirst;
  float Pitch() const { return fPicture + 48.0f; }
  // From the top down to 75 below the lowest picture (the space above the first row for none).
  float Content(unsigned nEntries) const {
    if (nEntries == 0) return fFirst + 75.0f;
    const unsigned nRows = (nEntries + nColumns - 1) / nColumns;
    return fFirst + static_cast<float>(nRows - 1) * Pitch() + fPicture + 75.0f;
  }
};

inline qvGalleryGrid SPanelGalleryGrid(bool bTemplates) {
  return bTemplates ? qvGalleryGrid{2, 200.0f, 54.0f, 148.0f, 16.0f} : qvGalleryGrid{5, 96.0f, 10.0f, 96.0f, 6.0f};
}

// The scroll of the templates (view mode 0) and of the models (mode 1), in the slider data of the
// panel's view (GGENERIC_CONTROLLER_SPANEL_PRESS.cpp); none without the view.
QvSliderData* SPanelGallerySlider(qvActiveSlideView eView);
