// The frame-mesh questions answered by the mesh itself.
#include "geometry/GGEO_POLYMESH_FRAMEHOST.h"

#include "geometry/GGEO_POLYMESH.h"

// Passes frame-mesh calls on to the QvPolyMesh they name, so the state stays in the mesh and the
// host keeps none. An item enters through the cast below, which gives null when the item is null
// or is no polygon mesh. That null may go straight into the other methods, which then do nothing
// or return an empty answer, except that drawing two surfaces falls back to the second one.
boost::shared_ptr<QvPolyMesh> QvPolyMeshFrameHost::Get_spPolyMesh(const boost::shared_ptr<QvItem>& spItem) {
  return boost::dynamic_pointer_cast<QvPolyMesh>(spItem);
}

void QvPolyMeshFrameHost::Transform(const boost::shared_ptr<QvPolyMesh>& spMesh, QvMatrix4f* pm) {
  if (spMesh) spMesh->Transform(pm);
}

void QvPolyMeshFrameHost::Set_spGLTexture(const boost::shared_ptr<QvPolyMesh>& spMesh,
                                          const boost::shared_ptr<QvGLTexture>& spTexture) {
  if (spMesh) spMesh->Set_spFrameTexture(spTexture);
}

qvDrawingFill QvPolyMeshFrameHost::Get_eFill(const boost::shared_ptr<QvPolyMesh>& spMesh) {
  // A null mesh answers as one without a fill does, so a caller cannot tell the two apart from
  // this value.
  return spMesh ? spMesh->Get_eGradientFill() : QV_DRAWINGFILL_NONE;
}

void QvPolyMeshFrameHost::GenBBoxTexCoords(const boost::shared_ptr<QvPolyMesh>& spMesh, qvAxisPlane ePlane, float fScale,
                                           unsigned nWidth, unsigned nHeight) {
  if (spMesh) spMesh->GenBBoxTexCoords(ePlane, fScale, nWidth, nHeight);
}

boost::shared_ptr<QvGLTexture> QvPolyMeshFrameHost::Get_spGLTexture(const boost::shared_ptr<QvPolyMesh>& spMesh) {
  return spMesh ? spMesh->Get_spFrameTexture() : nullptr;
}

void QvPolyMeshFrameHost::DrawSurface_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& spMesh) {
  if (spMesh) spMesh->DrawSurface_GL_ForGradient();
}

void QvPolyMeshFrameHost::DrawSurfaces_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& spMesh,
                                                      const boost::shared_ptr<QvPolyMesh>& spOver) {
  // The raw pointer only lends spOver for the call and is null when there is no second mesh.
  if (spMesh) spMesh->DrawSurface_GL_ForGradient(spOver.get());
  else if (spOver) spOver->DrawSurface_GL_ForGradient();
}

void QvPolyMeshFrameHost::UpdateGradientColors(const boost::shared_ptr<QvPolyMesh>& spMesh, qvDrawingFill eFill,
                                               qvFrameMesh eMesh, const boost::shared_ptr<QvItem>& spItem) {
  if (spMesh) spMesh->UpdateGradientColors(eFill, eMesh, spItem);
}
