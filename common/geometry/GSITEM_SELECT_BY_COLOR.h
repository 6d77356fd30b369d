// Colour-id picking: the record of the last ordinary frame draw that a pick redraws, and the small
// enums of the pick. The colour map itself and the pick are static members of QvItem
// (GSITEM_SELECT_BY_COLOR.cpp).
#pragma once

class QvSliderData;

// How a pick reads the redrawn frame: the one pixel under the pointer, or every pixel of a
// rectangle.
enum qvSelMethod : int { QV_SELMETHOD_POINT = 0, QV_SELMETHOD_RECTANGLE = 1 };

// A component of a pick colour; a pick colour has no alpha.
enum qvColorComp : int { QV_COLORCOMP_R = 0, QV_COLORCOMP_G = 1, QV_COLORCOMP_B = 2 };

// What the slide or the scene drew last time it drew its frame normally, so that a pick can draw
// the same frame again in id colours.
class QvSelectContext {
public:
  float m_fX1 = 0.0f;
  float m_fY1 = 0.0f;
  float m_fX2 = 0.0f;
  float m_fY2 = 0.0f;
  float m_fZoom = 1.0f;
  // Owned by the view that drew the frame.
  QvSliderData* m_pSliderData = nullptr;
  float m_fMatrix[16] = {};
};
