// The GLUT solids of the drawing kit, drawn by the platform's GLUT (QvGlutSolids).
#include "images/QvUniDrawer.h"

#include <mutex>

#include "basics/QvSystemLog.h"
#include "images/QvGlutSolids.h"

namespace {

std::mutex& SolidsMutex() {
  // Built on the first call, so the mutex is ready even for a caller that runs during static
  // initialisation.
  static std::mutex m;
  return m;
}

boost::shared_ptr<QvGlutSolids>& SolidsSlot() {
  static boost::shared_ptr<QvGlutSolids> sp;
  return sp;
}

}  // namespace

void QvGlutSolids::Set_spSolids(const boost::shared_ptr<QvGlutSolids>& spSolids) {
  std::lock_guard<std::mutex> lock(SolidsMutex());
  SolidsSlot() = spSolids;
}

boost::shared_ptr<QvGlutSolids> QvGlutSolids::Get_spSolids() {
  // The copy is made under the lock and keeps the solids alive for the caller, even if
  // Set_spSolids replaces them while they draw.
  std::lock_guard<std::mutex> lock(SolidsMutex());
  return SolidsSlot();
}

void QvUniDrawer::Mesh_GL_3D(qvGLMesh eMesh, qvGeoDrawMode eMode, double fSize, double fRadius,
                             double fOuterRadius, int nSlices, int nStacks, double fBase, double fHeight) {
  if (eMode != QV_GEODRAWMODE_SHADED && eMode != QV_GEODRAWMODE_WIREFRAME) return;
  // A range test, so it relies on the enum's order from sphere to icosahedron.
  if (eMesh < QV_GLMESH_SPHERE || eMesh > QV_GLMESH_ICOSAHEDRON) return;
  const boost::shared_ptr<QvGlutSolids> spSolids = QvGlutSolids::Get_spSolids();
  if (!spSolids) {
    static std::once_flag s_reported;
    // Reported once per process; later calls without solids return silently, which keeps repeated
    // redraws from flooding the log.
    std::call_once(s_reported, [] { QvSystemLog::Error(L"GLUT solids: no GLUT is installed, the solids are not drawn"); });
    return;
  }
  spSolids->Draw(eMesh, eMode == QV_GEODRAWMODE_SHADED, fSize, fRadius, fOuterRadius, nSlices, nStacks, fBase, fHeight);
}
