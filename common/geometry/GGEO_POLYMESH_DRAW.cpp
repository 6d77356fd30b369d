// Polygon mesh drawing: the whole surface through GL vertex arrays over the mesh's own packed
// buffers (one indexed call), or through its vertex buffer set once the scene has built one; the
// outline of a selected mesh, its control points, the pick pass, the frame meshes of slides, and
// the coarser levels of a tube's grid drawn where the tube shows thin.
// Sections:
// ---- Surface, outline, control points and pick ----
// ---- Frame meshes ----
// ---- Vertex buffer set ----
// ---- Level of detail of tubes ----
// ---- Level of detail of grids ----
// ---- Culling of closed meshes ----
// ---- Culling by the view ----
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_SUBDIVDATA.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLVBO.h"
#include "geometry/QvKeptPicture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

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
bool QvPolyMesh::m_bCullClosed = true;
bool QvPolyMesh::m_bGridDetail = true;
bool QvPolyMesh::m_bCullOutside = true;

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
  DrawSurface_GL(eMode, bOutline);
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

// The faces' GL state for the mode: lines in wireframe; in shaded, the faces the mesh shows, the
// far side culled where it cannot be seen. False when it shows no face.
bool QvPolyMesh::SetSurfaceFaces_GL(qvGeoDrawMode eMode) {
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  QvWindowDepth::Touch();
  if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (eMode == QV_GEODRAWMODE_SHADED) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (!m_bFrontFaces && !m_bBackFaces) return false;
    if (m_bFrontFaces != m_bBackFaces) {
      glCullFace(m_bFrontFaces ? GL_BACK : GL_FRONT);
      glEnable(GL_CULL_FACE);
    } else if (const GLenum eCulled = Get_eCulledFace()) {
      // Closed and seen from outside: the far side is behind the near one, pixel for pixel.
      glCullFace(eCulled);
      glEnable(GL_CULL_FACE);
    }
  }
  return true;
}

bool QvPolyMesh::DrawSurface_GL(qvGeoDrawMode eMode, bool bFullDetail) {
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  if (Get_bOutsideView()) {
    ++m_nOutsideSkipped;
    return true;
  }
  glPushMatrix();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  if (!SetSurfaceFaces_GL(eMode)) {
    glPopAttrib();
    glPopMatrix();
    return true;
  }
  const bool bColors = bShaded && Get_bColors();
  if (bColors) {
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  }
  const bool bTextured = bShaded && Get_bTexCoords() && Get_bMaterialTexture(Get_spParentGeometryTexShape());
  if (bTextured) Material_Begin();
  if (bShaded && m_extras.Get().spSubdivSurfData) {
    // A subdivided mesh shows its smooth surface in place of its own faces.
    if (m_bSubdivPending) m_extras.Get().spSubdivSurfData->Subdivide(*this);
    m_bSubdivPending = false;
    m_extras.Get().spSubdivSurfData->DrawGL(eMode, nullptr);
  } else if (m_spGLVBO) {
    const int iLevel = bShaded && !bFullDetail ? Get_iDetailLevel() : 0;
    if (iLevel > 0 && static_cast<std::size_t>(iLevel) < Levels().m_vnTubeOffsets.size())
      m_spGLVBO->Draw_GL(Levels().m_vnTubeOffsets[static_cast<std::size_t>(iLevel)],
                         Levels().m_vvulTubeFaces[static_cast<std::size_t>(iLevel - 1)].size());
    else
      m_spGLVBO->Draw_GL();
  } else if (!m_vulFaces.empty() || m_nfaces == 0) {
    const int iLevel = bShaded && !bFullDetail ? Get_iDetailLevel() : 0;
    DrawArrays_GL(true, bColors, bTextured,
                  iLevel > 0 && static_cast<std::size_t>(iLevel) <= Levels().m_vvulTubeFaces.size()
                      ? &Levels().m_vvulTubeFaces[static_cast<std::size_t>(iLevel - 1)]
                      : nullptr);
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
  // A mesh of many faces is filled by the renderer while the scene's other meshes are transformed
  // and queued (the 3D guitar's body, drawn first, is some quarter of its frame's filling); else the
  // renderer waits for the widget layer's hand-over, after the whole scene.
  if (m_nfaces >= kHandOverFaces) QvGeoGL::HandOverQueued();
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
  QvPendingClear::Make();
  DrawSurface_GL_ForGradient_Direct(false);
  if (!pOver) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, kfOverLift);
  pOver->DrawSurface_GL_ForGradient();
  glPopMatrix();
}

void QvPolyMesh::DrawSurface_GL_ForGradient_Direct(bool bPremultiplied) {
  QvItemHost::Get_spItemHost()->Get_rCopiedInWindow().Drop();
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
    DrawArrays_GL(true, Get_bColors() && m_ePipeMode != 1, bTex && m_extras.Get().spFrameTexture && m_ePipeMode != 1);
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
  if (m_extras.Get().spFrameTexture) {
    m_extras.Get().spFrameTexture->m_eTexFunction = QV_TEXFUNCTION_MODULATE;
    m_extras.Get().spFrameTexture->BeginTexture(GL_CLAMP);
  }
}

void QvPolyMesh::Material_End_ForGradient() {
  if (m_ePipeMode == 0 && m_extras.Get().spFrameTexture) m_extras.Get().spFrameTexture->EndTexture();
}

// ---- Vertex buffer set ----

std::vector<std::uint32_t> QvPolyMesh::Get_vulBufferIndices() const {
  std::vector<std::uint32_t> v = m_vulFaces;
  for (const std::vector<std::uint32_t>& vLevel : Levels().m_vvulTubeFaces) v.insert(v.end(), vLevel.begin(), vLevel.end());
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
  m_bViewBoxStale = true;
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
  ++m_nMeshEdits;
  m_bTubeStale = true;
  m_bClosedStale = true;
  m_bViewBoxStale = true;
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
  m_pLevels = std::make_unique<qvMeshLevels>();
  if (m_nTubeAlong == 0) BuildGridLevels();
  else BuildTubeRings();
  // A mesh of no coarser level keeps none of their lists.
  const qvMeshLevels& L = *m_pLevels;
  if (L.m_vnTubeSteps.empty() && L.m_vGridSteps.empty() && L.m_vnTubeOffsets.empty()) m_pLevels.reset();
}

void QvPolyMesh::BuildTubeRings() {
  qvMeshLevels& L = *m_pLevels;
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
      L.m_fTubeRadius = std::max(L.m_fTubeRadius, std::sqrt((p[0] - c[0]) * (p[0] - c[0]) + (p[1] - c[1]) * (p[1] - c[1]) +
                                                        (p[2] - c[2]) * (p[2] - c[2])));
    }
  }
  for (int d = 0; d < 3; ++d) L.m_afTubeBox[d] = L.m_afTubeBox[d + 3] = m_vfVertices[static_cast<std::size_t>(d)];
  for (std::size_t k = 0; k + 2 < 3 * A * R; k += 3)
    for (int d = 0; d < 3; ++d) {
      L.m_afTubeBox[d] = std::min(L.m_afTubeBox[d], m_vfVertices[k + static_cast<std::size_t>(d)]);
      L.m_afTubeBox[d + 3] = std::max(L.m_afTubeBox[d + 3], m_vfVertices[k + static_cast<std::size_t>(d)]);
    }
  if (!(L.m_fTubeRadius > 0.0)) return;
  const unsigned nSteps = static_cast<unsigned>(R - 1);
  L.m_vnTubeSteps.push_back(nSteps);
  std::size_t nOffset = m_vulFaces.size();
  L.m_vnTubeOffsets.push_back(0);
  for (const unsigned m : kaTubeLevelSteps) {
    if (m >= L.m_vnTubeSteps.back()) continue;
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
    L.m_vnTubeSteps.push_back(m);
    L.m_vnTubeOffsets.push_back(nOffset);
    nOffset += vFaces.size();
    L.m_vvulTubeFaces.push_back(std::move(vFaces));
  }
}

const std::vector<unsigned>& QvPolyMesh::Get_vnTubeSteps() {
  if (m_bTubeStale) BuildTubeLevels();
  return Levels().m_vnTubeSteps;
}

double QvPolyMesh::Get_fTubePixelRadius() {
  if (m_bTubeStale) BuildTubeLevels();
  if (Levels().m_vnTubeSteps.empty()) return 0.0;
  return Levels().m_fTubeRadius * Get_fPixelsPerUnit(Levels().m_afTubeBox);
}

double QvPolyMesh::Get_fPixelsPerUnit(const float* afBox) {
  GLdouble mv[16], p[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetIntegerv(GL_VIEWPORT, vp);
  // The nearest corner of the box sets the size: a string seen along its length is widest there.
  double fW = HUGE_VAL;
  for (int k = 0; k < 8; ++k) {
    const double x = afBox[(k & 1) ? 3 : 0], y = afBox[(k & 2) ? 4 : 1], z = afBox[(k & 4) ? 5 : 2];
    const double e[4] = {mv[0] * x + mv[4] * y + mv[8] * z + mv[12], mv[1] * x + mv[5] * y + mv[9] * z + mv[13],
                         mv[2] * x + mv[6] * y + mv[10] * z + mv[14], mv[3] * x + mv[7] * y + mv[11] * z + mv[15]};
    fW = std::min(fW, p[3] * e[0] + p[7] * e[1] + p[11] * e[2] + p[15] * e[3]);
  }
  // A corner at or behind the eye: the mesh may fill the view.
  if (!(fW > 1e-9)) return HUGE_VAL;
  double fScale = 0.0;
  for (int c = 0; c < 3; ++c)
    fScale = std::max(fScale,
                      std::sqrt(mv[4 * c] * mv[4 * c] + mv[4 * c + 1] * mv[4 * c + 1] + mv[4 * c + 2] * mv[4 * c + 2]));
  const double fPixels = std::max(std::fabs(p[0]) * vp[2], std::fabs(p[5]) * vp[3]) / 2.0;
  return fScale * fPixels / fW;
}

int QvPolyMesh::Get_iTubeLevel() {
  if (!m_bTubeDetail || m_nTubeAlong == 0) return 0;
  const double r = Get_fTubePixelRadius();
  if (!(r > 0.0)) return 0;
  // The coarsest level whose polygon lies within the tolerance of the circle: a ring of m steps
  // falls short of it by r (1 - cos(pi / m)) between its corners.
  for (std::size_t l = Levels().m_vnTubeSteps.size(); l-- > 1;)
    if (r * (1.0 - std::cos(M_PI / Levels().m_vnTubeSteps[l])) <= kfTubeTolerancePx) return static_cast<int>(l);
  return 0;
}

// ---- Level of detail of grids ----

namespace {

// The coarser levels' steps over a grid's columns and over its rows: a grid curved one way only
// keeps every line across its curve and few along it.
constexpr unsigned kaGridLevelSteps[] = {1, 2, 4, 8};
// Fewer faces gain nothing worth a second index list.
constexpr std::size_t knGridLevelFaces = 1024;

// The kept lines of n at step m: 0, m, 2m, ... and the last.
std::vector<std::size_t> GridLinesKept(std::size_t n, unsigned m) {
  std::vector<std::size_t> v;
  for (std::size_t k = 0; k + 1 < n; k += m) v.push_back(k);
  v.push_back(n - 1);
  return v;
}

}  // namespace

void QvPolyMesh::BuildGridLevels() {
  qvMeshLevels& L = *m_pLevels;
  const std::size_t C = m_nGradientCols, R = m_nGradientRows;
  // Only the grid as the surface made it, with texture or colour or none: an edit that changed the
  // counts, or a frame mesh of a slide, stays in full detail.
  if (C < 3 || R < 3 || m_ePolygon != QV_POLYGON_QUADS || m_npts != C * R || m_vfVertices.size() < 3 * C * R ||
      m_nfaces != (C - 1) * (R - 1) || m_vulFaces.size() != 4 * (C - 1) * (R - 1) || m_nfaces < knGridLevelFaces ||
      m_eFrameMesh != QV_FRAMEMESH_0 || m_eGradientFill != QV_DRAWINGFILL_NONE)
    return;
  // The faces must be the grid's own, (j, i) (j, i+1) (j+1, i+1) (j+1, i), row by row.
  for (std::size_t j = 0, f = 0; j + 1 < R; ++j)
    for (std::size_t i = 0; i + 1 < C; ++i, ++f) {
      const std::uint32_t* q = &m_vulFaces[4 * f];
      if (q[0] != j * C + i || q[1] != j * C + i + 1 || q[2] != (j + 1) * C + i + 1 || q[3] != (j + 1) * C + i) return;
    }
  const auto V = [&](std::size_t j, std::size_t i) { return &m_vfVertices[3 * (j * C + i)]; };
  const auto Dist = [](const float* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  };
  for (int d = 0; d < 3; ++d) L.m_afTubeBox[d] = L.m_afTubeBox[d + 3] = m_vfVertices[static_cast<std::size_t>(d)];
  for (std::size_t k = 0; k + 2 < 3 * C * R; k += 3)
    for (int d = 0; d < 3; ++d) {
      L.m_afTubeBox[d] = std::min(L.m_afTubeBox[d], m_vfVertices[k + static_cast<std::size_t>(d)]);
      L.m_afTubeBox[d + 3] = std::max(L.m_afTubeBox[d + 3], m_vfVertices[k + static_cast<std::size_t>(d)]);
    }
  L.m_vGridSteps.push_back({1, 1});
  L.m_vfGridErrors.push_back(0.0);
  L.m_vnGridFaces.push_back(m_nfaces);
  std::size_t nOffset = m_vulFaces.size();
  L.m_vnTubeOffsets.push_back(0);
  for (const unsigned mr : kaGridLevelSteps)
  for (const unsigned mc : kaGridLevelSteps) {
    if ((mc == 1 && mr == 1) || mc >= C - 1 || mr >= R - 1) continue;
    const std::vector<std::size_t> vCols = GridLinesKept(C, mc), vRows = GridLinesKept(R, mr);
    std::vector<std::uint32_t> vFaces;
    vFaces.reserve(4 * (vCols.size() - 1) * (vRows.size() - 1));
    double fError = 0.0;
    for (std::size_t b = 0; b + 1 < vRows.size(); ++b)
      for (std::size_t a = 0; a + 1 < vCols.size(); ++a) {
        const std::size_t i0 = vCols[a], i1 = vCols[a + 1], j0 = vRows[b], j1 = vRows[b + 1];
        for (const std::size_t n : {j0 * C + i0, j0 * C + i1, j1 * C + i1, j1 * C + i0})
          vFaces.push_back(static_cast<std::uint32_t>(n));
        const float *p00 = V(j0, i0), *p01 = V(j0, i1), *p11 = V(j1, i1), *p10 = V(j1, i0);
        // Each vertex left out against the coarser cell's bilinear surface at its place in it.
        for (std::size_t j = j0; j <= j1; ++j)
          for (std::size_t i = i0; i <= i1; ++i) {
            if ((j == j0 || j == j1) && (i == i0 || i == i1)) continue;
            const double s = double(i - i0) / double(i1 - i0), t = double(j - j0) / double(j1 - j0);
            double q[3];
            for (int d = 0; d < 3; ++d)
              q[d] = (1 - t) * ((1 - s) * p00[d] + s * p01[d]) + t * ((1 - s) * p10[d] + s * p11[d]);
            fError = std::max(fError, Dist(V(j, i), q));
          }
      }
    L.m_vGridSteps.push_back({mc, mr});
    L.m_vfGridErrors.push_back(fError);
    L.m_vnGridFaces.push_back(vFaces.size() / 4);
    L.m_vnTubeOffsets.push_back(nOffset);
    nOffset += vFaces.size();
    L.m_vvulTubeFaces.push_back(std::move(vFaces));
  }
  if (L.m_vGridSteps.size() < 2) {
    L.m_vGridSteps.clear();
    L.m_vfGridErrors.clear();
    L.m_vnGridFaces.clear();
    L.m_vnTubeOffsets.clear();
  }
}

const std::vector<QvPolyMesh::qvGridStep>& QvPolyMesh::Get_vGridSteps() {
  if (m_bTubeStale) BuildTubeLevels();
  return Levels().m_vGridSteps;
}

int QvPolyMesh::Get_iGridLevel() {
  if (!m_bGridDetail || m_nTubeAlong != 0) return 0;
  if (m_bTubeStale) BuildTubeLevels();
  if (Levels().m_vGridSteps.size() < 2) return 0;
  const double f = Get_fPixelsPerUnit(Levels().m_afTubeBox);
  if (!(f < HUGE_VAL)) return 0;
  // The level of fewest faces whose outline stays within the tolerance.
  std::size_t lBest = 0;
  for (std::size_t l = 1; l < Levels().m_vGridSteps.size(); ++l)
    if (Levels().m_vfGridErrors[l] * f <= kfGridTolerancePx && Levels().m_vnGridFaces[l] < Levels().m_vnGridFaces[lBest])
      lBest = l;
  return static_cast<int>(lBest);
}

int QvPolyMesh::Get_iDetailLevel() { return m_nTubeAlong != 0 ? Get_iTubeLevel() : Get_iGridLevel(); }

// ---- Culling of closed meshes ----

namespace {

// A vertex's place, bit for bit: the seam of a grid repeats its first column's places.
struct QvMeshPlaceHash {
  std::size_t operator()(const std::array<std::uint32_t, 3>& a) const {
    return (std::size_t(a[0]) * 73856093u) ^ (std::size_t(a[1]) * 19349663u) ^ (std::size_t(a[2]) * 83492791u);
  }
};

}  // namespace

void QvPolyMesh::BuildClosed() {
  m_bClosedStale = false;
  m_bClosed = false;
  m_bTranslucentColors = false;
  for (std::size_t k = 3; k < m_vfColors.size(); k += 4) m_bTranslucentColors = m_bTranslucentColors || m_vfColors[k] < 1.0f;
  const std::size_t nCorners = static_cast<std::size_t>(Get_nCorners());
  const std::size_t nFaces = std::min<std::size_t>(m_nfaces, m_vulFaces.size() / nCorners);
  if (nFaces < 4 || m_vfVertices.size() < 3 * std::size_t(m_npts)) return;
  // Each vertex stands for the first one at its place (0.0 and -0.0 are one place).
  std::vector<std::uint32_t> vWeld(m_npts);
  std::unordered_map<std::array<std::uint32_t, 3>, std::uint32_t, QvMeshPlaceHash> mapPlaces;
  mapPlaces.reserve(m_npts);
  for (std::uint32_t i = 0; i < m_npts; ++i) {
    std::array<std::uint32_t, 3> a{};
    for (int d = 0; d < 3; ++d) {
      const float f = m_vfVertices[3 * std::size_t(i) + std::size_t(d)] + 0.0f;
      std::memcpy(&a[std::size_t(d)], &f, sizeof f);
    }
    vWeld[i] = mapPlaces.emplace(a, i).first->second;
  }
  // Every directed edge once, and its reverse once: a third face on an edge, an edge walked the
  // same way twice (a face flipped) or an edge with no partner (a rim) makes the mesh open.
  std::vector<std::uint64_t> vEdges;
  vEdges.reserve(nFaces * nCorners);
  double fVolume = 0.0;
  for (std::size_t f = 0; f < nFaces; ++f) {
    const std::uint32_t* p = &m_vulFaces[f * nCorners];
    for (std::size_t k = 0; k < nCorners; ++k) {
      if (p[k] >= m_npts) return;
      const std::uint32_t a = vWeld[p[k]], b = vWeld[p[(k + 1) % nCorners]];
      if (a != b) vEdges.push_back((std::uint64_t(a) << 32) | b);
    }
    // The volume by the fan of the face's corners about its first.
    const float* o = &m_vfVertices[3 * std::size_t(p[0])];
    for (std::size_t k = 1; k + 1 < nCorners; ++k) {
      const float* u = &m_vfVertices[3 * std::size_t(p[k])];
      const float* v = &m_vfVertices[3 * std::size_t(p[k + 1])];
      fVolume += double(o[0]) * (double(u[1]) * v[2] - double(u[2]) * v[1]) +
                 double(o[1]) * (double(u[2]) * v[0] - double(u[0]) * v[2]) +
                 double(o[2]) * (double(u[0]) * v[1] - double(u[1]) * v[0]);
    }
  }
  if (vEdges.empty() || fVolume == 0.0 || !std::isfinite(fVolume)) return;
  std::sort(vEdges.begin(), vEdges.end());
  for (std::size_t k = 0; k < vEdges.size(); ++k) {
    if (k + 1 < vEdges.size() && vEdges[k + 1] == vEdges[k]) return;
    const std::uint64_t r = (vEdges[k] << 32) | (vEdges[k] >> 32);
    const auto it = std::lower_bound(vEdges.begin(), vEdges.end(), r);
    if (it == vEdges.end() || *it != r) return;
  }
  m_bClosed = true;
  m_bOutwardCCW = fVolume > 0.0;
  for (int d = 0; d < 3; ++d) m_afClosedBox[d] = m_afClosedBox[d + 3] = m_vfVertices[std::size_t(d)];
  for (std::size_t k = 0; k + 2 < 3 * std::size_t(m_npts); k += 3)
    for (std::size_t d = 0; d < 3; ++d) {
      m_afClosedBox[d] = std::min(m_afClosedBox[d], m_vfVertices[k + d]);
      m_afClosedBox[d + 3] = std::max(m_afClosedBox[d + 3], m_vfVertices[k + d]);
    }
}

bool QvPolyMesh::Get_bClosed() {
  if (m_bClosedStale) BuildClosed();
  return m_bClosed;
}

unsigned QvPolyMesh::Get_eCulledFace() {
  // The scene draws with blending on throughout: an opaque material is opaque all the same.
  // A subdivided mesh shows another surface than its faces.
  if (!m_bCullClosed || m_ePipeMode == 1 || m_extras.Get().spSubdivSurfData || !Get_bClosed() || m_bTranslucentColors) return 0;
  QvMaterialState m;
  if (QvItemHost::Get_spItemHost()->Get_bTexShapeMaterial(Get_spParentGeometryTexShape(), &m) && m.m_bTransparent)
    return 0;
  GLdouble mv[16], pr[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  // Every corner of the box in front of the near plane: a mesh the near plane cuts, or with the
  // eye inside, shows its inner side.
  const float* b = m_afClosedBox;
  for (int c = 0; c < 8; ++c) {
    const double x = b[(c & 1) ? 3 : 0], y = b[(c & 2) ? 4 : 1], z = b[(c & 4) ? 5 : 2];
    double e[4];
    for (int r = 0; r < 4; ++r) e[r] = mv[r] * x + mv[4 + r] * y + mv[8 + r] * z + mv[12 + r];
    const double fz = pr[2] * e[0] + pr[6] * e[1] + pr[10] * e[2] + pr[14] * e[3];
    const double fw = pr[3] * e[0] + pr[7] * e[1] + pr[11] * e[2] + pr[15] * e[3];
    if (!(fw > 0.0) || !(fz > -fw)) return 0;
  }
  // A mirroring transform turns the winding on screen: glOrtho and glFrustum alone have a
  // negative determinant, the model-view's turn and scale a positive one.
  const double fModel = mv[0] * (mv[5] * mv[10] - mv[9] * mv[6]) - mv[4] * (mv[1] * mv[10] - mv[9] * mv[2]) +
                        mv[8] * (mv[1] * mv[6] - mv[5] * mv[2]);
  double fProj = 0.0;
  {
    // The 4x4 determinant by cofactors of its last row, as the projections fill it.
    const auto D3 = [&](int c0, int c1, int c2) {
      const auto P = [&](int r, int c) { return pr[4 * c + r]; };
      return P(0, c0) * (P(1, c1) * P(2, c2) - P(1, c2) * P(2, c1)) -
             P(0, c1) * (P(1, c0) * P(2, c2) - P(1, c2) * P(2, c0)) +
             P(0, c2) * (P(1, c0) * P(2, c1) - P(1, c1) * P(2, c0));
    };
    fProj = -pr[3] * D3(1, 2, 3) + pr[7] * D3(0, 2, 3) - pr[11] * D3(0, 1, 3) + pr[15] * D3(0, 1, 2);
  }
  if (fModel == 0.0 || fProj == 0.0) return 0;
  const bool bMirrored = (fModel * fProj) > 0.0;
  return (m_bOutwardCCW != bMirrored) ? GL_BACK : GL_FRONT;
}

// ---- Culling by the view ----

namespace {

// Whether the box (minimum corner, then maximum) lies wholly beyond one side of the rectangle an
// (x0, x1, y0, y1 in normalized device coordinates) or beyond the near or far plane, under the
// matrices: GL clips in homogeneous coordinates, where each of those is a half-space, and the box's
// corners all beyond one of them put the whole box beyond it. A clamped depth clips at neither plane.
bool Get_bBoxBeyondOnePlane(const float* b, const GLdouble* mv, const GLdouble* pr, const double* an,
                            bool bDepthClamp) {
  const double nx0 = an[0], nx1 = an[1], ny0 = an[2], ny1 = an[3];
  unsigned nAllOut = 0x3f;
  for (int c = 0; c < 8 && nAllOut; ++c) {
    const double x = b[(c & 1) ? 3 : 0], y = b[(c & 2) ? 4 : 1], z = b[(c & 4) ? 5 : 2];
    double e[4], k[4];
    for (int r = 0; r < 4; ++r) e[r] = mv[r] * x + mv[4 + r] * y + mv[8 + r] * z + mv[12 + r];
    for (int r = 0; r < 4; ++r) k[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
    unsigned nOut = 0;
    if (k[0] < nx0 * k[3]) nOut |= 1;
    if (k[0] > nx1 * k[3]) nOut |= 2;
    if (k[1] < ny0 * k[3]) nOut |= 4;
    if (k[1] > ny1 * k[3]) nOut |= 8;
    if (!bDepthClamp && k[2] < -k[3]) nOut |= 16;
    if (!bDepthClamp && k[2] > k[3]) nOut |= 32;
    nAllOut &= nOut;
  }
  return nAllOut != 0;
}

}  // namespace

bool QvPolyMesh::Get_bOutsideView() {
  if (!m_bCullOutside || m_ePipeMode == 1 || m_extras.Get().spSubdivSurfData) return false;
  GLint eRenderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &eRenderMode);
  if (eRenderMode != GL_RENDER) return false;
  if (m_bViewBoxStale) {
    m_bViewBoxStale = false;
    m_bViewBoxEmpty = m_vfVertices.size() < 3;
    for (int d = 0; d < 3 && !m_bViewBoxEmpty; ++d) m_afViewBox[d] = m_afViewBox[d + 3] = m_vfVertices[std::size_t(d)];
    for (std::size_t k = 0; k + 2 < m_vfVertices.size(); k += 3)
      for (std::size_t d = 0; d < 3; ++d) {
        m_afViewBox[d] = std::min(m_afViewBox[d], m_vfVertices[k + d]);
        m_afViewBox[d + 3] = std::max(m_afViewBox[d + 3], m_vfVertices[k + d]);
      }
  }
  if (m_bViewBoxEmpty) return false;
  const float* b = m_afViewBox;
  // A place that is no number bounds nothing: the mesh draws as it always did.
  for (int d = 0; d < 6; ++d)
    if (!std::isfinite(b[d])) return false;
  GLdouble mv[16], pr[16];
  GLint vp[4], sc[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  if (vp[2] <= 0 || vp[3] <= 0) return false;
  // The window rectangle fragments can land in, widened by half the widest line or point: a
  // line's or point's fragments reach that far beyond the place of its vertices.
  double x0 = vp[0], y0 = vp[1], x1 = double(vp[0]) + vp[2], y1 = double(vp[1]) + vp[3];
  if (glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_SCISSOR_BOX, sc);
    x0 = std::max<double>(x0, sc[0]);
    y0 = std::max<double>(y0, sc[1]);
    x1 = std::min<double>(x1, double(sc[0]) + sc[2]);
    y1 = std::min<double>(y1, double(sc[1]) + sc[3]);
  }
  // An empty scissor box lets nothing through.
  if (x1 <= x0 || y1 <= y0) return true;
  GLfloat fLine = 1.0f, fPoint = 1.0f;
  glGetFloatv(GL_LINE_WIDTH, &fLine);
  glGetFloatv(GL_POINT_SIZE, &fPoint);
  // The vertices alone drawn as points (faces counted, none stored) are 4 pixels wide.
  const double fMargin = std::max({double(fLine), double(fPoint), 4.0}) / 2.0 + 1.0;
  x0 -= fMargin, y0 -= fMargin, x1 += fMargin, y1 += fMargin;
  // The same rectangle in normalized device coordinates.
  const double nx0 = 2.0 * (x0 - vp[0]) / vp[2] - 1.0, nx1 = 2.0 * (x1 - vp[0]) / vp[2] - 1.0;
  const double ny0 = 2.0 * (y0 - vp[1]) / vp[3] - 1.0, ny1 = 2.0 * (y1 - vp[1]) / vp[3] - 1.0;
  const double an[4] = {nx0, nx1, ny0, ny1};
  return Get_bBoxBeyondOnePlane(b, mv, pr, an, glIsEnabled(GL_DEPTH_CLAMP) != GL_FALSE);
}
