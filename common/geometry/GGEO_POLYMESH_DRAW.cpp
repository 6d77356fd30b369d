// Polygon mesh drawing: the whole surface through GL vertex arrays over the mesh's own packed
// buffers (one indexed call), or through its vertex buffer set once the scene has built one; the
// outline of a selected mesh, its control points, the pick pass, and the frame meshes of slides.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_SUBDIVDATA.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLVBO.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <boost/make_shared.hpp>

namespace {

GLenum Get_eGLPrimitive(qvPolygon e) { return e == QV_POLYGON_QUADS ? GL_QUADS : GL_TRIANGLES; }

// The scene's material shows a Diffuse texture.
bool Get_bMaterialTexture(const boost::shared_ptr<QvTexShape>& spShape) {
  QvMaterialState m;
  return QvItemHost::Get_spItemHost()->Get_bTexShapeMaterial(spShape, &m) && m.m_bTexture;
}

}  // namespace

void QvPolyMesh::DrawArrays_GL(bool bNormals, bool bColors, bool bTexCoords) {
  if (m_vfVertices.empty()) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, m_vfVertices.data());
  if (bNormals && !m_vfNormals.empty()) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, m_vfNormals.data());
  }
  if (bColors) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, m_vfColors.data());
  }
  if (bTexCoords) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, m_vfTexCoords.data());
  }
  // The corners were checked against the vertex count when they were stored.
  const GLsizei n = static_cast<GLsizei>(std::min<std::size_t>(m_vulFaces.size(), std::size_t(m_nfaces) * Get_nCorners()));
  if (n > 0) glDrawElements(Get_eGLPrimitive(m_ePolygon), n, GL_UNSIGNED_INT, m_vulFaces.data());
  glGetError();
  if (bTexCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (bColors) glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

bool QvPolyMesh::Draw_GL(qvGeoDrawMode eMode, bool, QvPARENT_DRAW_STRUCT* pParent, int) {
  if (m_ePipeMode == 1) {
    if (eMode == QV_GEODRAWMODE_NODES || !m_bFrozen) {
      ColorMap_Set_spDrawerItem(weak_from_this().lock());
      DrawForSelection_GL(eMode);
    }
    return true;
  }
  bool bSelected = m_bSelected, bHighlighted = false;
  if (pParent && eMode != QV_GEODRAWMODE_NODES) {
    bSelected = pParent->bSelected != 0 || m_bSelected;
    bHighlighted = pParent->bDragDropTarget != 0;
  }
  if (!m_bVisible) return true;
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  const bool bOutline = bSelected || bHighlighted;
  if (bShaded) {
    ApplyMaterialColor_GL(Get_spParentGeometryTexShape(), Get_eColorIndex());
    if (bOutline) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.0f, 1.0f);
    }
  } else {
    ApplyWireframeColor_GL(bHighlighted, bSelected, nullptr);
  }
  DrawSurface_GL(eMode);
  if (bOutline && bShaded) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
    double rgb[3];
    QvColorRgba::Index_To_NormalizedRgb(bHighlighted ? m_systemInfo.m_eMarkedColor : m_systemInfo.m_eSelectedColor, rgb);
    glColor3d(rgb[0], rgb[1], rgb[2]);
    DrawSurface_GL(QV_GEODRAWMODE_WIREFRAME);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  if (m_bSelected) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
    DrawControls_GL(eMode, false);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  return true;
}

bool QvPolyMesh::DrawSurface_GL(qvGeoDrawMode eMode) {
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  glPushMatrix();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (bShaded) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (!m_bFrontFaces && !m_bBackFaces) {
      glPopAttrib();
      glPopMatrix();
      return true;
    }
    if (m_bFrontFaces != m_bBackFaces) {
      glCullFace(m_bFrontFaces ? GL_BACK : GL_FRONT);
      glEnable(GL_CULL_FACE);
    }
  }
  const bool bColors = bShaded && Get_bColors();
  if (bColors) {
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  }
  const bool bTextured = bShaded && Get_bTexCoords() && Get_bMaterialTexture(Get_spParentGeometryTexShape());
  if (bTextured) Material_Begin();
  if (bShaded && m_spSubdivSurfData) {
    // A subdivided mesh shows its smooth surface in place of its own faces.
    if (m_bSubdivPending) m_spSubdivSurfData->Subdivide(*this);
    m_bSubdivPending = false;
    m_spSubdivSurfData->DrawGL(eMode, nullptr);
  } else if (m_spGLVBO) {
    m_spGLVBO->Draw_GL();
  } else if (!m_vulFaces.empty() || m_nfaces == 0) {
    DrawArrays_GL(true, bColors, bTextured);
  } else {
    // Faces counted but never stored: the vertices alone show where the mesh is.
    glPointSize(4.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_POINTS);
    for (std::size_t k = 0; k + 2 < m_vfVertices.size(); k += 3) glVertex3fv(&m_vfVertices[k]);
    glEnd();
  }
  if (bTextured) Material_End();
  glPopAttrib();
  glPopMatrix();
  return true;
}

void QvPolyMesh::DrawForSelection_GL(qvGeoDrawMode eMode) {
  glPushMatrix();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_FLAT);
  if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(2.0f);
  } else if (eMode == QV_GEODRAWMODE_SHADED) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  glColor3f(static_cast<float>(m_id.m_fPickR), static_cast<float>(m_id.m_fPickG), static_cast<float>(m_id.m_fPickB));
  if (!m_vulFaces.empty() || m_nfaces == 0) DrawArrays_GL(false, false, false);
  glLineWidth(1.0f);
  glPopAttrib();
  glPopMatrix();
}

void QvPolyMesh::DrawControls_GL(qvGeoDrawMode, bool) {
  glPointSize(5.0f);
  glBegin(GL_POINTS);
  for (std::uint32_t i = 0; i < m_npts; ++i) {
    double rgb[3];
    const qvColorIndex e = Get_bSelectedVertex(i + 1) ? QV_COLORINDEX_GREEN
                           : i == 0                  ? QV_COLORINDEX_BLUE
                           : i + 1 == m_npts         ? QV_COLORINDEX_MAGENTA
                                                     : QV_COLORINDEX_BLACK;
    QvColorRgba::Index_To_NormalizedRgb(e, rgb);
    glColor3d(rgb[0], rgb[1], rgb[2]);
    glVertex3fv(&m_vfVertices[std::size_t(i) * 3]);
  }
  glEnd();
}

// ---- Frame meshes ----

void QvPolyMesh::DrawSurface_GL_ForGradient(QvPolyMesh* pOver) {
  // Two meshes of one frame make one picture: the software renderer pays for each textured pixel
  // laid over the view, and a page's fill and vignette cover the same pixels.
  if (DrawGradientPicture_GL(pOver)) return;
  DrawSurface_GL_ForGradient_Direct(false);
  if (!pOver) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, kfOverLift);
  pOver->DrawSurface_GL_ForGradient();
  glPopMatrix();
}

void QvPolyMesh::DrawSurface_GL_ForGradient_Direct(bool bPremultiplied) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_SMOOTH);
  // A vignette is black of growing alpha over the fill: the colours' alpha is their coverage.
  if (m_ePipeMode != 1) {
    glEnable(GL_BLEND);
    if (bPremultiplied)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (!m_vulFaces.empty() || m_nfaces == 0) {
    const bool bTex = Get_bTexCoords();
    if (bTex) Material_Begin_ForGradient();
    if (Get_bColors()) {
      // The vertex colours are the fill: they drive the material as GL lights it.
      glEnable(GL_COLOR_MATERIAL);
      glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    }
    DrawArrays_GL(true, Get_bColors() && m_ePipeMode != 1, bTex && m_spFrameTexture && m_ePipeMode != 1);
    if (bTex) Material_End_ForGradient();
  }
  glPopAttrib();
}

void QvPolyMesh::Material_Begin_ForGradient() {
  if (m_ePipeMode == 1) {
    glDisable(GL_TEXTURE_2D);
    ApplyWireframeColor_GL(false, false, nullptr);
    return;
  }
  ApplyMaterialColor_GL(Get_spParentGeometryTexShape(), Get_eColorIndex());
  if (m_spFrameTexture) {
    m_spFrameTexture->m_eTexFunction = QV_TEXFUNCTION_MODULATE;
    m_spFrameTexture->BeginTexture(GL_CLAMP);
  }
}

void QvPolyMesh::Material_End_ForGradient() {
  if (m_ePipeMode == 0 && m_spFrameTexture) m_spFrameTexture->EndTexture();
}

// ---- Vertex buffer set ----

bool QvPolyMesh::Init_spGLVBO() {
  if (m_spGLVBO) return true;
  m_spGLVBO = boost::make_shared<QvGLVBO>(Get_eGLPrimitive(m_ePolygon), &m_vfVertices, 3, &m_vfNormals,
                                          m_vfTexCoords.empty() ? nullptr : &m_vfTexCoords, 2,
                                          m_vfColors.empty() ? nullptr : &m_vfColors, 4, &m_vulFaces);
  return true;
}

bool QvPolyMesh::Update_spGLVBO() {
  if (!m_spGLVBO) return false;
  m_spGLVBO->Update(Get_eGLPrimitive(m_ePolygon), &m_vfVertices, &m_vfNormals,
                    m_vfTexCoords.empty() ? nullptr : &m_vfTexCoords, m_vfColors.empty() ? nullptr : &m_vfColors,
                    &m_vulFaces);
  return true;
}

void QvPolyMesh::Clear_spGLVBO() { m_spGLVBO.reset(); }
