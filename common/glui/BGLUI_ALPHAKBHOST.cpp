// The HUD's view size, callout placement and frame from the widget layer.
#include "glui/BGLUI_ALPHAKBHOST.h"

#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UISTATE.h"

bool QvGluiAlphaKBHost::Get_bViewSize(float* pfWidth, float* pfHeight) {
  int w = 0, h = 0;
  qvuiGetWindowSize(&w, &h);
  if (w <= 0 || h <= 0) return false;
  *pfWidth = static_cast<float>(w);
  *pfHeight = static_cast<float>(h);
  return true;
}

void QvGluiAlphaKBHost::Place_Callout(int eDirection, int eAlign, const QvBBox* pAnchor, float& t, int& eFrame,
                                      float& x0, float& y0, float& x1, float& y1) {
  // The button is recorded only once the instrument was drawn.
  if (!pAnchor || pAnchor->m_bEmpty) return;
  QvFloatingBox::Get_fCalloutPopupPos(eDirection, eAlign, pAnchor, false, t, eFrame, x0, y0, x1, y1);
}

void QvGluiAlphaKBHost::Draw_CalloutFrame(int eFrame, float t, float x0, float y0, float x1, float y1) {
  QvUIObject::m_fCalloutCenter_t = t;
  QvUIObject::Draw_GLTextureUI(eFrame, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
}

void QvGluiAlphaKBHost::Install() { QvAlphaKBHost::Set_spHost(boost::shared_ptr<QvAlphaKBHost>(new QvGluiAlphaKBHost())); }
