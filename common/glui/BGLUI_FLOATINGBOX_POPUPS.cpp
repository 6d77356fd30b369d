// The popups' callout placement next to the control that opened them, their closing, the
// press-and-release state that the buttons drawn inside boxes share, stopping everything, and the
// inspector's grid and field texts.
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIDRAGDROP.h"

#include <sstream>
#include <iomanip>
#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvDevice.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "sound/GSOUND_IO.h"

#include "geometry/GGEO_BBOX.h"

namespace {
// The press that a box's drawn button is under: its kind and control, and whether it is down.
int s_eClickBox = QV_FLOATINGBOX_SWITCH_BAR;
unsigned s_iClickControl = 0;
bool s_bClickDown = false;

float Clamp(float t, float fLow, float fHigh) {
  // The lower bound first: a rectangle of no height gives the low end.
  if (!(t >= fLow)) return fLow;
  return t > fHigh ? fHigh : t;
}
}  // namespace

void QvFloatingBox::Get_fCalloutPopupPos(int eDirection, int eAlign, const QvBBox* pAnchor, bool bFlag, float& t,
                                         int& eArrow, float& x1, float& y1, float& x2, float& y2) {
  if (!pAnchor) return;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  pAnchor->Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  static const int s_aeArrow[6][2] = {{148, 76}, {74, 78}, {73, 77}, {147, 146}, {148, 76}, {148, 76}};
  const int eDir = eDirection >= 0 && eDirection <= 5 ? eDirection : 4;
  eArrow = s_aeArrow[eDir][bFlag ? 1 : 0];
  const double my = y1 + (y2 - y1) * 0.5;
  const double ref = eAlign == 0 ? my : (eAlign == 1 ? y1 : y2);
  double dx = 0.0, dy = 0.0;
  switch (eDir) {
    case 0: dx = (xmax - xmin) + (x1 - xmin); dy = y2 - ymax; break;
    case 1: dx = (xmax - xmin) + (x1 - xmin); dy = y1 - ymin; break;
    case 2: dx = xmax - x1; dy = ref - ymax; break;
    case 3: dx = x2 - xmin; dy = ref - (ymin + (ymax - ymin) * 0.5); break;
    default: break;
  }
  x1 += static_cast<float>(dx);
  x2 += static_cast<float>(dx);
  y1 += static_cast<float>(dy);
  y2 += static_cast<float>(dy);
  if (eDir == 0 || eDir == 1) {
    const float f = static_cast<float>(((xmin + (xmax - xmin) * 0.5) - x1) / (x2 - x1));
    t = bFlag ? Clamp(f, 0.07f, 0.93f) : Clamp(f, 0.09f, 0.91f);
  } else if (eDir == 2 || eDir == 3) {
    const float f = static_cast<float>(((ymin + (ymax - ymin) * 0.5) - y1) / (y2 - y1));
    t = bFlag ? Clamp(f, 0.07f, 0.93f) : Clamp(f, 0.10f, 0.85f);
  }
}

void QvFloatingBox::ButtonClick_Begin(int eFloatingBox, unsigned iControl) {
  s_eClickBox = eFloatingBox;
  s_iClickControl = iControl;
  s_bClickDown = true;
  if (eFloatingBox == QV_FLOATINGBOX_INSPECTOR) Update(QV_UIUPDATE_NEED_REPOSITION, eFloatingBox);
  Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eFloatingBox);
  Update(QV_UIUPDATE_REDRAW, 0);
}

void QvFloatingBox::ButtonClick_End() {
  if (s_eClickBox == QV_FLOATINGBOX_INSPECTOR) Update(QV_UIUPDATE_NEED_REPOSITION, s_eClickBox);
  Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, s_eClickBox);
  Update(QV_UIUPDATE_REDRAW, 0);
  s_eClickBox = QV_FLOATINGBOX_SWITCH_BAR;
  s_iClickControl = 0;
  s_bClickDown = false;
}

bool QvFloatingBox::ButtonClick_Get_bDown() { return s_bClickDown; }

bool QvFloatingBox::ButtonClick_Get_bClicked(int eFloatingBox, unsigned iControl) {
  return s_bClickDown && s_eClickBox == eFloatingBox && s_iClickControl == iControl;
}

void QvFloatingBox::StopEverything() {
  QvUIDragDrop::Get_spUIDragDrop()->Reset();
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  if (spLink->Get_bRunning()) spLink->Stop();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  if (QvSoundIO::Get_spSoundIO()->m_bSlideShow) spManager->Execute(L"playback", L"playslideshow,0.0");
  if (QvTurntable::Get_spTurntable()->Get_bRunning()) spManager->Execute(L"playback", L"turntable,0.0");
  spManager->Execute(L"zoom", L"clear_instr_notes,0");
  if (QvLibrary::m_eInspectorDrawMode != 1) spManager->Execute(L"drawmode", L"side_drawmode,slides");
  // Long operations that are running see the request and stop.
  QvObject::m_Device.m_bAbort = true;
  QvLibrary::UnselectAll(false, true);
  QvLibrary::Set_eGeoInteract(static_cast<qvGeoInteract>(0));
  QvOSDependent::Get_spOSDependent()->OSView_UpdateCursor(true);
  DismissAllPopupPanels();
  Update(QV_UIUPDATE_REDRAW, 0);
}

void QvFloatingBox::OnButton_Close(QvUIObject* pWidget) {
  if (!pWidget) return;
  const int eBox = pWidget->m_eFloatingBox;
  QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  if (!pInfo || !pInfo->m_spFloatingBox) return;
  m_eActiveFloatingBox = m_ePreviousActiveFloatingBox;
  // The preferences take what their panel holds as it closes.
  if (eBox == QV_FLOATINGBOX_PREFERENCES) {
    QvControllerPreferences::Get_spControllerPreferences()->Apply_Dynamics();
    // "OpenGL.FontDrawing" is read again at the next text.
    QvUIFontManager::Reset_eFontDrawingCache();
  }
  pInfo->m_bShow = false;
  // The instrument closes with its box, however the box closed (its close button, Escape): left
  // asked for, it would hang over the Timeline as the callout billboard once no popup shows.
  if (eBox == QV_FLOATINGBOX_INSTRUMENT) QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(false);
  // The set-up panel's close recomputes its flags and keeps its choices as the new slides' defaults.
  if (eBox == QV_FLOATINGBOX_SLIDE_PANEL) QvControllerSPanel::Get_spControllerSPanel()->Apply_Dynamics();
  Update(QV_UIUPDATE_NEED_REPOSITION, eBox);
  Update(QV_UIUPDATE_REDRAW, 0);
}

void QvFloatingBox::DismissAllPopupPanels() {
  const boost::shared_ptr<QvFloatingBox> spBox = Get_spPopupFloatingBox();
  if (!spBox) return;
  if (QvUIObject* pFrame = spBox->Get_pFrame()) OnButton_Close(pFrame);
  // Said only of the box that stayed: another popup shown behind it was not asked to close.
  if (spBox->Get_bShown())
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Could not dismiss follwing popup: " + spBox->Get_wszTitle());
}

void QvFloatingBox_INSPECTOR::Get_iEntryPlace(float x1, float y2, float W, int iRowStart, int iRowEnd, int iFirstCol,
                                              int iEndCol, int nCols, bool bCheck, int* px, int* py, int* pw,
                                              int* ph) {
  const float top = y2 - 19.0f - 4.0375f - 19.0f;
  const float n = static_cast<float>(nCols < 1 ? 1 : nCols);
  const float colW = (W - 8.0f - 4.0f * n) / n;
  const float x = x1 + 8.075f + static_cast<float>(iFirstCol) * (colW + 4.0f);
  const float y = top - 20.15f * static_cast<float>(iRowEnd);
  const float h = 16.15f * static_cast<float>(iRowEnd - iRowStart);
  if (bCheck) {
    *px = static_cast<int>(x + 8.075f);
    *py = static_cast<int>(y);
    *pw = 14;
    *ph = static_cast<int>(h - 2.0f);
    return;
  }
  *px = static_cast<int>(x);
  *py = static_cast<int>(y);
  *pw = static_cast<int>(std::min(static_cast<float>(iEndCol - iFirstCol) * colW, W - 16.0f));
  *ph = static_cast<int>(h);
}

std::wstring QvFloatingBox_INSPECTOR::Get_wszInputText(int eValueKind, int iValue, double fValue,
                                                       const std::wstring& wszValue) {
  std::wostringstream text;
  switch (eValueKind) {
    case 0: return std::to_wstring(iValue);
    case 1:
      text << std::fixed << std::setprecision(2) << static_cast<double>(static_cast<float>(fValue));
      return text.str();
    case 2: return wszValue;
    default: return {};
  }
}

bool QvFloatingBox_INSPECTOR::Get_bInputText_To_Value(int eValueKind, const std::wstring& wszText, int* piValue,
                                                      double* pfValue, std::wstring* pwszValue) {
  switch (eValueKind) {
    case 0: {
      int i = 0;
      if (!QvGenericUtilsParser::Get_iValue(wszText, i)) return false;
      *piValue = i;
      return true;
    }
    case 1: {
      float f = 0.0f;
      if (!QvGenericUtilsParser::Get_fValue(wszText, f)) return false;
      *pfValue = f;
      return true;
    }
    case 2: *pwszValue = wszText; return true;
    default: return false;
  }
}
