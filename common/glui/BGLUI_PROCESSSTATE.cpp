#include "glui/BGLUI_PROCESSSTATE.h"

#include "basics/QvProcessState.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_MENUHOTSPOT.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UISTATE.h"
#include "glui/BGLUI_UITIMERS.h"

void QvGluiState::Reset_ProcessState() {
  // The boxes go first: they hand their widgets to the layer's deletion, which the layer's reset
  // then empties with the rest of its tree. Then each row resets what the widget layer keeps for
  // its kind (the inspector's colour boxes, the splash's start-up).
  QvFloatingBoxInfo::Reset();
  QvFloatingBoxInfo::Reset_Kinds();
  qvuiReset_ProcessState();
  QvPopupMenus::Reset();
  QvToolTip::Reset();
  QvUIDragDrop::Get_spUIDragDrop()->Reset();
  // No view size, no guides, no cells: a test that sized the layout leaves no area to the next.
  *QvUILayout::Get_spUILayout() = QvUILayout();
  QvMenuHotSpot::MenuHotSpot_Clear(true);
  QvProcessState::Restore_StartValue<QvFloatingBox::m_ePreviousActiveFloatingBox>();
  QvProcessState::Restore_StartValue<QvFloatingBox::m_eActiveFloatingBox>();
  QvProcessState::Restore_StartValue<QvUIObject::m_fCalloutCenter_t>();
  QvProcessState::Restore_StartValue<QvUIObject::s_bRhymeWordsAtInit>();
  QvUITimers::Reset();
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_glui =
    QvProcessState::Register(QV_PROCESSLAYER_GLUI, &QvGluiState::Reset_ProcessState);
