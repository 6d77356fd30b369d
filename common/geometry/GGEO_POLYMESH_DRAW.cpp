// Polygon mesh drawing: the whole surface through GL vertex arrays over the mesh's own packed
// buffers (one indexed call), or through its vertex buffer set once the scene has built one; the
// outline of a selected mesh, its control points, the pick pass, the frame meshes of slides, and
// the coarser levels of a tube's grid drawn where the tube shows thin.
// Sections:
// ---- Surface, outline, control points and pick ----
// ---- Frame meshes ----
// ---- Vertex buffer set ----
// ---- Level of detail of tubes ----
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

#include <algorithm>
#include <cmath>

// ---- Surface, outline, control points and pick ----

namespace {

GLenum Get_eGLPrimitive(qvPolygon e) { return e == QV_POLYGON_QUADS ? GL_QUADS : GL_TRIANGLES; }

// The scene's material shows a Diffuse texture.
bool Get_bMaterialTexture(const boost::shared_ptr<QvTexShape>& spShape) {
  QvMaterialState m;
  return QvItemHost::Get_spItemHost()->Get_bTexShapeMaterial(spShape, &m) && m.m_bTexture;
}

}  // namespace

bool QvPolyMesh::m_bTubeDetail = true;

void QvPolyMesh::DrawArrays_GL(bool bNormals, bool bColors, bool bTexCoords,
                               const std::vector<std::uint32_t>* pvulFaces) {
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
  const std::vector<std::uint32_t>& vulFaces = pvulFaces ? *pvulFaces : m_vulFaces;
  const GLsizei n = static_cast<GLsizei>(
      pvulFaces ? vulFaces.size() : std::min<std::size_t>(vulFaces.size(), std::size_t(m_nfaces) * Get_nCorners()));
  if (n > 0) glDrawElements(Get_eGLPrimitive(m_ePolygon), n, GL_UNSIGNED_INT, vulFaces.data());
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
    const int iLevel = bShaded ? Get_iTubeLevel() : 0;
    if (iLevel > 0 && static_cast<std::size_t>(iLevel) < m_vnTubeOffsets.size())
      m_spGLVBO->Draw_GL(m_vnTubeOffsets[static_cast<std::size_t>(iLevel)],
                         m_vvulTubeFaces[static_cast<std::size_t>(iLevel - 1)].size());
    else
      m_spGLVBO->Draw_GL();
  } else if (!m_vulFaces.empty() || m_nfaces == 0) {
    const int iLevel = bShaded ? Get_iTubeLevel() : 0;
    DrawArrays_GL(true, bColors, bTextured,
                  iLevel > 0 ? &m_vvulTubeFaces[static_cast<std::size_t>(iLevel - 1)] : nullptr);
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

std::vector<std::uint32_t> QvPolyMesh::Get_vulBufferIndices() const {
  std::vector<std::uint32_t> v = m_vulFaces;
  for (const std::vector<std::uint32_t>& vLevel : m_vvulTubeFaces) v.insert(v.end(), vLevel.begin(), vLevel.end());
  return v;
}

bool QvPolyMesh::Init_spGLVBO() {
  if (m_spGLVBO) return true;
  if (m_bTubeStale) BuildTubeLevels();
  const std::vector<std::uint32_t> vulIndices = Get_vulBufferIndices();
  m_spGLVBO = boost::make_shared<QvGLVBO>(Get_eGLPrimitive(m_ePolygon), &m_vfVertices, 3, &m_vfNormals,
                                          m_vfTexCoords.empty() ? nullptr : &m_vfTexCoords, 2,
                                          m_vfColors.empty() ? nullptr : &m_vfColors, 4, &vulIndices);
  m_spGLVBO->Set_nDrawn(m_vulFaces.size());
  return true;
}

bool QvPolyMesh::Update_spGLVBO() {
  if (!m_spGLVBO) return false;
  if (m_bTubeStale) BuildTubeLevels();
  const std::vector<std::uint32_t> vulIndices = Get_vulBufferIndices();
  m_spGLVBO->Update(Get_eGLPrimitive(m_ePolygon), &m_vfVertices, &m_vfNormals,
                    m_vfTexCoords.empty() ? nullptr : &m_vfTexCoords, m_vfColors.empty() ? nullptr : &m_vfColors,
                    &vulIndices);
  m_spGLVBO->Set_nDrawn(m_vulFaces.size());
  return true;
}

void QvPolyMesh::Clear_spGLVBO() {
  m_spGLVBO.reset();
  m_bTubeStale = true;
}

// ---- Level of detail of tubes ----

namespace {

// The coarser levels' steps around a tube: each drawn only while its silhouette stays within the
// tolerance of the round tube's, so a string seen across the room is a square and a near one round.
constexpr unsigned kaTubeLevelSteps[] = {12, 8, 4};

}  // namespace

void QvPolyMesh::Set_TubeGrid(unsigned nAlong, unsigned nAround) {
  m_nTubeAlong = nAlong;
  m_nTubeAround = nAround;
  Clear_spGLVBO();
}

void QvPolyMesh::BuildTubeLevels() {
  m_bTubeStale = false;
  m_vnTubeSteps.clear();
  m_vvulTubeFaces.clear();
  m_vnTubeOffsets.clear();
  m_fTubeRadius = 0.0;
  const std::size_t A = m_nTubeAlong, R = m_nTubeAround;
  // Only the grid as it was made: an edit that changed the counts leaves the mesh in full detail.
  if (A < 2 || R < 4 || m_ePolygon != QV_POLYGON_QUADS || m_npts != A * R || m_vfVertices.size() < 3 * A * R ||
      m_nfaces != (A - 1) * (R - 1) || m_vulFaces.size() != 4 * (A - 1) * (R - 1))
    return;
  const auto V = [&](std::size_t i, std::size_t j) { return &m_vfVertices[3 * (j * A + i)]; };
  // The radius: the widest ring about its own centre (the ring's last column repeats its first).
  for (std::size_t i = 0; i < A; ++i) {
    double c[3] = {0, 0, 0};
    for (std::size_t j = 0; j + 1 < R; ++j)
      for (int d = 0; d < 3; ++d) c[d] += V(i, j)[d];
    for (double& f : c) f /= static_cast<double>(R - 1);
    for (std::size_t j = 0; j + 1 < R; ++j) {
      const float* p = V(i, j);
      m_fTubeRadius = std::max(m_fTubeRadius, std::sqrt((p[0] - c[0]) * (p[0] - c[0]) + (p[1] - c[1]) * (p[1] - c[1]) +
                                                        (p[2] - c[2]) * (p[2] - c[2])));
    }
  }
  for (int d = 0; d < 3; ++d) m_afTubeBox[d] = m_afTubeBox[d + 3] = m_vfVertices[static_cast<std::size_t>(d)];
  for (std::size_t k = 0; k + 2 < 3 * A * R; k += 3)
    for (int d = 0; d < 3; ++d) {
      m_afTubeBox[d] = std::min(m_afTubeBox[d], m_vfVertices[k + static_cast<std::size_t>(d)]);
      m_afTubeBox[d + 3] = std::max(m_afTubeBox[d + 3], m_vfVertices[k + static_cast<std::size_t>(d)]);
    }
  if (!(m_fTubeRadius > 0.0)) return;
  const unsigned nSteps = static_cast<unsigned>(R - 1);
  m_vnTubeSteps.push_back(nSteps);
  std::size_t nOffset = m_vulFaces.size();
  m_vnTubeOffsets.push_back(0);
  for (const unsigned m : kaTubeLevelSteps) {
    if (m >= m_vnTubeSteps.back()) continue;
    // Columns spread evenly over the ring, its closing column kept so that the ring stays shut.
    std::vector<std::size_t> vCols;
    for (unsigned k = 0; k <= m; ++k) vCols.push_back((static_cast<std::size_t>(k) * nSteps + m / 2) / m);
    std::vector<std::uint32_t> vFaces;
    vFaces.reserve(4 * (A - 1) * m);
    for (unsigned k = 0; k < m; ++k)
      for (std::size_t i = 0; i + 1 < A; ++i) {
        const std::size_t ja = vCols[k], jb = vCols[k + 1];
        for (const std::size_t n : {ja * A + i, ja * A + i + 1, jb * A + i + 1, jb * A + i})
          vFaces.push_back(static_cast<std::uint32_t>(n));
      }
    m_vnTubeSteps.push_back(m);
    m_vnTubeOffsets.push_back(nOffset);
    nOffset += vFaces.size();
    m_vvulTubeFaces.push_back(std::move(vFaces));
  }
}

const std::vector<unsigned>& QvPolyMesh::Get_vnTubeSteps() {
  if (m_bTubeStale) BuildTubeLevels();
  return m_vnTubeSteps;
}

double QvPolyMesh::Get_fTubePixelRadius() {
  if (m_bTubeStale) BuildTubeLevels();
  if (m_vnTubeSteps.empty()) return 0.0;
  GLdouble mv[16], p[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetIntegerv(GL_VIEWPORT, vp);
  // The nearest corner of the box sets the size: a string seen along its length is widest there.
  double fW = HUGE_VAL;
  for (int k = 0; k < 8; ++k) {
    const double x = m_afTubeBox[(k & 1) ? 3 : 0], y = m_afTubeBox[(k & 2) ? 4 : 1], z = m_afTubeBox[(k & 4) ? 5 : 2];
    const double e[4] = {mv[0] * x + mv[4] * y + mv[8] * z + mv[12], mv[1] * x + mv[5] * y + mv[9] * z + mv[13],
                         mv[2] * x + mv[6] * y + mv[10] * z + mv[14], mv[3] * x + mv[7] * y + mv[11] * z + mv[15]};
    fW = std::min(fW, p[3] * e[0] + p[7] * e[1] + p[11] * e[2] + p[15] * e[3]);
  }
  // A corner at or behind the eye: the tube may fill the view.
  if (!(fW > 1e-9)) return HUGE_VAL;
  double fScale = 0.0;
  for (int c = 0; c < 3; ++c)
    fScale = std::max(fScale,
                      std::sqrt(mv[4 * c] * mv[4 * c] + mv[4 * c + 1] * mv[4 * c + 1] + mv[4 * c + 2] * mv[4 * c + 2]));
  const double fPixels = std::max(std::fabs(p[0]) * vp[2], std::fabs(p[5]) * vp[3]) / 2.0;
  return m_fTubeRadius * fScale * fPixels / fW;
}

int QvPolyMesh::Get_iTubeLevel() {
  if (!m_bTubeDetail || m_nTubeAlong == 0) return 0;
  const double r = Get_fTubePixelRadius();
  if (!(r > 0.0)) return 0;
  // The coarsest level whose polygon lies within the tolerance of the circle: a ring of m steps
  // falls short of it by r (1 - cos(pi / m)) between its corners.
  for (std::size_t l = m_vnTubeSteps.size(); l-- > 1;)
    if (r * (1.0 - std::cos(M_PI / m_vnTubeSteps[l])) <= kfTubeTolerancePx) return static_cast<int>(l);
  return 0;
}
