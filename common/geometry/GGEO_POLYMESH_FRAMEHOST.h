// QvPolyMeshFrameHost: the polygon meshes' answer to the frame-mesh upkeep of slide canvases and
// cells (GSITEM_FRAMEMESH.h): each question is the mesh's own operation. Implemented in
// GGEO_POLYMESH_FRAMEHOST.cpp; the document root installs it with its other hosts.
#pragma once

#include "geometry/GSITEM_FRAMEMESH.h"

class QvPolyMeshFrameHost : public QvFrameMeshHost {
public:
  boost::shared_ptr<QvPolyMesh> Get_spPolyMesh(const boost::shared_ptr<QvItem>& spItem) override;
  void Transform(const boost::shared_ptr<QvPolyMesh>& spMesh, QvMatrix4f* pm) override;
  void Set_spGLTexture(const boost::shared_ptr<QvPolyMesh>& spMesh, const boost::shared_ptr<QvGLTexture>& spTexture) override;
  qvDrawingFill Get_eFill(const boost::shared_ptr<QvPolyMesh>& spMesh) override;
  void GenBBoxTexCoords(const boost::shared_ptr<QvPolyMesh>& spMesh, qvAxisPlane ePlane, float fScale, unsigned nWidth,
                        unsigned nHeight) override;
  boost::shared_ptr<QvGLTexture> Get_spGLTexture(const boost::shared_ptr<QvPolyMesh>& spMesh) override;
  void DrawSurface_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& spMesh) override;
  void DrawSurfaces_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& spMesh,
                                   const boost::shared_ptr<QvPolyMesh>& spOver) override;
  void UpdateGradientColors(const boost::shared_ptr<QvPolyMesh>& spMesh, qvDrawingFill eFill, qvFrameMesh eMesh,
                            const boost::shared_ptr<QvItem>& spItem) override;
};
