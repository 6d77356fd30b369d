#include "maths/MPROCESSSTATE.h"

#include "basics/QvProcessState.h"
#include "maths/MPIPELINE.h"

void QvMathsState::Reset_ProcessState() {
  QvProcessState::Restore_StartValue<QvPipelineQV::m_iStackLevel>();
  QvProcessState::Restore_StartValue<QvPipelineQV::m_ePipeMode>();
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_maths =
    QvProcessState::Register(QV_PROCESSLAYER_MATHS, &QvMathsState::Reset_ProcessState);
