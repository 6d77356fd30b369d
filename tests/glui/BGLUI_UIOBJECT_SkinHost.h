// The widget layer's host as the program answers the drawing layer's skin elements: each goes to
// QvUIObject::Draw_GLTextureUI, drawn with the skin atlas it names. For the tests that draw with
// the built atlases.
#pragma once

#include "geometry/GGEO_GL.h"
#include "glui/BGLUI_UIOBJECT.h"

class QvSkinHostForTests : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float fSkinScale,
                        int iState) override {
    QvUIObject::Draw_GLTextureUI(iElement, iFrame, x0, y0, x1, y1, false, 1.0f, iState, fSkinScale, nullptr, false);
  }
  void Draw_GLTextureUI_Ink(int iElement, int iFrame, float x0, float y0, float x1, float y1,
                            const float* pfInk) override {
    QvUIObject::Draw_GLTextureUI_Ink(iElement, iFrame, x0, y0, x1, y1, pfInk);
  }
};
