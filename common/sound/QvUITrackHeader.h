// QvUITrackHeader: the header row of a track or panel in the sound editors (its kind, its name,
// one integer setting and the screen box it was last drawn in). The sound items hold their headers,
// so the class sits in the sound layer, below the widget layer that will draw its buttons.
#pragma once

#include <string>

#include "geometry/GGEO_BBOX.h"

class QvUITrackHeader {
public:
  QvUITrackHeader() = default;
  QvUITrackHeader(int eTrackType, const std::wstring& wszName) : m_eTrackType(eTrackType), m_wszName(wszName) {}

  int m_eTrackType = 1;
  std::wstring m_wszName;
  // A new header's setting is 1; a sound's first track header has 2.
  int m_iSetting = 1;

  // Where the header was drawn last, in screen pixels; empty until it is drawn.
  void SaveScreenBBox(float x0, float y0, float x1, float y1);
  // True when the point lies in the last drawn box; *pziButton gets the button hit, -1 for the
  // header's body (this form has no buttons yet).
  bool OnHitBBox(float x, float y, int* pziButton) const;

private:
  bool m_bDrawn = false;
  float m_afBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
