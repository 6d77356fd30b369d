// QvBezPatch: a bicubic Bezier patch of sixteen control points. This first form holds the control
// points and copies them; evaluation, edges and drawing arrive with the patches and curves.
#pragma once

#include <array>

#include "maths/MVECTOR.h"

class QvBezPatch {
public:
  QvBezPatch() = default;
  // A deep copy of the control points; the flag asks for the patch's channels too, which this form
  // does not keep.
  QvBezPatch(const QvBezPatch& source, bool bChannels) : m_vPts(source.m_vPts) { (void)bChannels; }

  // Row by row, four points a row.
  std::array<QvVector4f, 16> m_vPts;
};
