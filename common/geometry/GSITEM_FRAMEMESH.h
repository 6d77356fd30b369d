// Frame meshes of slide canvases and cells: QvItem::UpdateFrameMeshes (GSITEM.h) keeps the fill and
// vignette meshes of an item. What that upkeep does to a mesh belongs to the polygon meshes, which
// the item base sees only by name: it goes through this host, which the mesh code installs; until
// then no mesh exists and the default host does nothing.
#pragma once

#include "geometry/GSITEM_ENUMS.h"

#include <boost/shared_ptr.hpp>

class QvGLTexture;
class QvItem;
class QvMatrix4f;
class QvPolyMesh;

class QvFrameMeshHost {
public:
  virtual ~QvFrameMeshHost() = default;

  // The modeller's result as a polygon mesh; empty when it is none.
  virtual boost::shared_ptr<QvPolyMesh> Get_spPolyMesh(const boost::shared_ptr<QvItem>& /*spItem*/) { return {}; }
  // The mesh's own operations (QvPolyMesh::Transform, its texture and fill kind,
  // GenBBoxTexCoords, UpdateGradientColors).
  virtual void Transform(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/, QvMatrix4f* /*pm*/) {}
  virtual void Set_spGLTexture(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/,
                               const boost::shared_ptr<QvGLTexture>& /*spTexture*/) {}
  virtual qvDrawingFill Get_eFill(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/) {
    return QV_DRAWINGFILL_NONE;
  }
  virtual void GenBBoxTexCoords(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/, qvAxisPlane /*ePlane*/,
                                float /*fScale*/, unsigned /*nWidth*/, unsigned /*nHeight*/) {}
  // The mesh's texture, and its surface drawn in its gradient colours in the current GL state
  // (QvPolyMesh::DrawSurface_GL_ForGradient), for a cell's frame on screen.
  virtual boost::shared_ptr<QvGLTexture> Get_spGLTexture(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/) { return {}; }
  virtual void DrawSurface_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/) {}
  // A second mesh laid over the first (a vignette over its fill), drawn together (GSITEM_FRAMEMESH.cpp).
  virtual void DrawSurfaces_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& spMesh,
                                           const boost::shared_ptr<QvPolyMesh>& spOver);
  virtual void UpdateGradientColors(const boost::shared_ptr<QvPolyMesh>& /*spMesh*/, qvDrawingFill /*eFill*/,
                                    qvFrameMesh /*eMesh*/, const boost::shared_ptr<QvItem>& /*spItem*/) {}

  // The installed host, never null.
  static boost::shared_ptr<QvFrameMeshHost> Get_spFrameMeshHost();
  // An empty pointer restores the default host.
  static void Set_spFrameMeshHost(const boost::shared_ptr<QvFrameMeshHost>& spHost);
};
