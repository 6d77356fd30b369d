#include "core/QvCoreState.h"

#include "basics/QvProcessState.h"
#include "core/QvCore.h"

void QvCoreState::Reset_ProcessState() { QvProcessState::Restore_StartValue<QvCoreView::s_kViewpoint>(); }

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_core =
    QvProcessState::Register(QV_PROCESSLAYER_CORE, &QvCoreState::Reset_ProcessState);
