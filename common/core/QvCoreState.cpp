#include "core/QvCoreState.h"

#include "basics/QvProcessState.h"
#include "core/QvCore.h"
#include "core/QvPageTextEdit.h"

void QvCoreState::Reset_ProcessState() {
  QvProcessState::Restore_StartValue<QvCoreView::s_kViewpoint>();
  QvCoreView::s_bSceneDrag = false;
  QvCoreView::s_bInstrumentPress = false;
  QvPageTextEdit::Reset_ProcessState();
  // The core lives for the process; what it holds goes back to its start.
  if (const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore()) {
    spCore->Get_pvpSelectedItems()->clear();
    spCore->HideProgress(spCore->Get_pProgressOwner());
    for (int& i : spCore->m_aiViewEdit) i = -1;
    spCore->Get_kCoreView().SetMaximize(false);
  }
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_core =
    QvProcessState::Register(QV_PROCESSLAYER_CORE, &QvCoreState::Reset_ProcessState);
