// QvGlutSolids: the platform's GLUT, which draws the drawing kit's solids (QvUniDrawer::Mesh_GL_3D)
// into the current GL context. The front end installs its library's (linux/QvGlutSolidsFreeglut);
// without one the solids are not drawn, and the log says so once. The slot is implemented in
// QvUniDrawer_GLUT.cpp, beside Mesh_GL_3D.
#pragma once

#include <boost/shared_ptr.hpp>

enum qvGLMesh : int {
  QV_GLMESH_SPHERE = 0,
  QV_GLMESH_CONE = 1,
  QV_GLMESH_CUBE = 2,
  QV_GLMESH_TORUS = 3,
  QV_GLMESH_DODECAHEDRON = 4,
  QV_GLMESH_TEAPOT = 5,
  QV_GLMESH_OCTAHEDRON = 6,
  QV_GLMESH_TETRAHEDRON = 7,
  QV_GLMESH_ICOSAHEDRON = 8
};

class QvGlutSolids {
public:
  virtual ~QvGlutSolids() = default;
  // The solid (bSolid) or its wire form about the origin of the current model view; the
  // arguments as Mesh_GL_3D takes them. False when the library cannot draw (it reports why).
  virtual bool Draw(qvGLMesh eMesh, bool bSolid, double fSize, double fRadius, double fOuterRadius, int nSlices,
                    int nStacks, double fBase, double fHeight) = 0;
  static void Set_spSolids(const boost::shared_ptr<QvGlutSolids>& spSolids);
  // Null when none is installed.
  static boost::shared_ptr<QvGlutSolids> Get_spSolids();
};
