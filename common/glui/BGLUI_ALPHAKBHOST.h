// The widget layer's answer to what the computer-keyboard HUD asks while it draws: the view's
// size, the floating boxes' callout placement and the callout frame. Implemented in
// BGLUI_ALPHAKBHOST.cpp; installed with the widget layer's other hosts. Main thread.
#pragma once

#include "generic/controllers/GGENERIC_ALPHAKEY.h"

class QvGluiAlphaKBHost : public QvAlphaKBHost {
public:
  bool Get_bViewSize(float* pfWidth, float* pfHeight) override;
  void Place_Callout(int eDirection, int eAlign, const QvBBox* pAnchor, float& t, int& eFrame, float& x0, float& y0,
                     float& x1, float& y1) override;
  void Draw_CalloutFrame(int eFrame, float t, float x0, float y0, float x1, float y1) override;
  static void Install();
};
