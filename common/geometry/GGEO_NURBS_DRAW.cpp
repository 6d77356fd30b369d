// Drawing a NURBS surface in the 3D scene: its Bezier patches through GL two-dimensional
// evaluators, shaded in the material with a white wire overlay when selected, its coloured
// corner controls, its edge curves through the GLU renderer, the colour-id picking pass, and the
// further renderings (an iso-parameter curve, corner quads, patch nets, the net's border).
//
// Sections:
// ---- Drawing ----
// ---- Edge curves ----
// ---- Picking and controls ----
// ---- Further renderings ----
#include "geometry/GGEO_NURBS.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cassert>
#include <cmath>
#include <vector>

namespace {

// DrawControls_GL uses this size as it stands for ordinary drawing and four times it, 20, when the
// pipe mode is 1, which gives picking a larger target than the visible point.
constexpr float kPointSize = 5.0f;

// Looks the colour up as doubles and narrows it, because the GL calls here take floats; p must
// have room for three values.
void Rgb(qvColorIndex e, float* p) {
  double c[3];
  QvColorRgba::Index_To_NormalizedRgb(e, c);
  for (int i = 0; i < 3; ++i) p[i] = static_cast<float>(c[i]);
}

// The patch's control points as glMap2f takes them: w runs fastest (stride 3), u by rows of 12,
// so the map's first parameter runs along w and its second along u.
void Load_Patch(const QvBezPatch& patch, float* pf) {
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      // Ten rows of arithmetic hang on this layout: point [2][1], for example, starts at float (2
      // * 4 + 1) * 3 = 27. Draw_PatchEdges and the strides given to glMap2f assume the same order,
      // so the three must change together. The buffer needs 48 floats.
      float* p = pf + (a * 4 + b) * 3;
      for (int c = 0; c < 3; ++c) p[c] = patch.m_fCtlPts[a][b][c];
    }
}

// The four edges of a patch as cubic control polygons: w = 0, u = 1, w = 1, u = 0.
void Draw_PatchEdges(const float* pf, int n) {
  // A border row of a Bezier patch's net is itself the control polygon of that border curve, so
  // the edges are drawn exactly with a one-dimensional map and no surface evaluation. The buffer
  // must be laid out as Load_Patch leaves it.
  for (int e = 0; e < 4; ++e) {
    double ad[12];
    for (int q = 0; q < 4; ++q) {
      // Edges 1 and 3 hold a at 3 or 0 and let b run; edges 0 and 2 hold b and let a run. For e =
      // 2 and q = 1 this gives a = 1, b = 3, so the point is read from pf[21] to pf[23].
      const int a = e == 1 ? 3 : e == 3 ? 0 : q;
      const int b = e == 0 ? 0 : e == 2 ? 3 : q;
      for (int c = 0; c < 3; ++c) ad[q * 3 + c] = pf[(a * 4 + b) * 3 + c];
    }
    // Stride 3 and order 4 describe four packed points of a cubic. GL copies them during the call,
    // so the local array may be refilled for the next edge.
    glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 4, ad);
    glEnable(GL_MAP1_VERTEX_3);
    glMapGrid1d(n, 0.0, 1.0);
    glEvalMesh1(GL_LINE, 0, n);
  }
}

}  // namespace

// ---- Drawing ----

bool QvNuSurf::Draw_GL(qvGeoDrawMode eMode, bool, QvPARENT_DRAW_STRUCT* pParent, int) {
  // This has to come first, since both the picking pass and the visible drawing read the patch
  // grid. The rebuild happens only while the update flag is set; if it fails the flag stays set,
  // so the next draw tries again.
  UpdateApproxData();
  if (m_ePipeMode == 1) {
    if (eMode == QV_GEODRAWMODE_NODES || !m_bFrozen) {
      // The item is registered before its picking geometry is drawn. Locking the weak pointer
      // gives an empty pointer for a surface that no shared pointer owns, where shared_from_this
      // would throw.
      ColorMap_Set_spDrawerItem(weak_from_this().lock());
      DrawForSelection_GL(eMode);
    }
    return true;
  }
  // A frozen surface goes on only in nodes mode. In that mode DrawSurface_GL_evals issues no mesh,
  // so what can still appear are the controls and the edge curves.
  if (m_bFrozen && eMode != QV_GEODRAWMODE_NODES) return true;
  bool bSelected = m_bSelected;
  bool bDropTarget = false;
  if (pParent && eMode != QV_GEODRAWMODE_NODES) {
    bSelected = bSelected || pParent->bSelected;
    bDropTarget = pParent->bDragDropTarget != 0;
  }
  if (!m_bVisible) return true;
  // This tests the surface's own flag, not the local bSelected: selecting the parent highlights
  // the surface but does not bring up its control points.
  if (m_bAlwaysShowControls || m_bSelected) DrawControls_GL(eMode);
  if (eMode == QV_GEODRAWMODE_SHADED) {
    ApplyMaterialColor_GL(Get_spParentGeometryTexShape(), m_eColorIndex);
    if (bSelected || bDropTarget) {
      // Pushes the filled patches slightly back in depth, so that the wire overlay drawn later on
      // the same geometry is not lost in them. The block after the surface is drawn has the same
      // condition and turns the offset off again; keep the two conditions alike.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.0f, 1.0f);
    }
  } else {
    ApplyWireframeColor_GL(bDropTarget, bSelected, nullptr);
  }
  DrawSurface_GL_evals(eMode);
  if (eMode == QV_GEODRAWMODE_SHADED && (bSelected || bDropTarget)) {
    // The overlay needs a plain colour, so the offset and the lighting go off before the second
    // pass over the same patches. Lighting and smooth shading are then put back for what follows
    // in shaded mode.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
    float c[3];
    // Being a drop target wins over being selected: a surface that is both gets the red wires.
    Rgb(bDropTarget ? QV_COLORINDEX_RED : QV_COLORINDEX_WHITE, c);
    glColor3f(c[0], c[1], c[2]);
    DrawSurface_GL_evals(QV_GEODRAWMODE_WIREFRAME);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  if (m_bDrawEdgeCurves) DrawEdgeCurves_GL(eMode);
  return true;
}

// Draws from the patch grid as it stands and does not refresh it, so UpdateApproxData must have
// run, as it does in Draw_GL. An empty grid gives false and draws nothing; a mode other than
// shaded or wireframe loads the maps but draws no mesh.
bool QvNuSurf::DrawSurface_GL_evals(qvGeoDrawMode eMode) {
  const int nu = m_ApproxData.Get_nApprox_u();
  const int nw = m_ApproxData.Get_nApprox_w();
  if (nu == 0 || nw == 0) return false;
  // A resolution of zero or less becomes one step, because GL rejects a map grid with fewer than
  // one division.
  const int un = m_nResolution_u > 0 ? m_nResolution_u : 1;
  const int vn = m_nResolution_w > 0 ? m_nResolution_w : 1;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nw; ++j) {
      float af[48];
      Load_Patch(*m_ApproxData.ZeroGet(i, j), af);
      glEnable(GL_NORMALIZE);
      // Stride 3 steps to the next point along w and stride 12 to the next row along u, matching
      // Load_Patch. GL copies the points here, so af need not outlive the loop pass.
      glMap2f(GL_MAP2_VERTEX_3, 0.0f, 1.0f, 3, 4, 0.0f, 1.0f, 12, 4, af);
      glEnable(GL_MAP2_VERTEX_3);
      if (eMode == QV_GEODRAWMODE_SHADED) {
        glEnable(GL_AUTO_NORMAL);
        glMapGrid2f(un, 0.0f, 1.0f, vn, 0.0f, 1.0f);
        // The map runs w first, so its automatic normals point along u × w for clockwise faces.
        glFrontFace(GL_CW);
        glEvalMesh2(GL_FILL, 0, un, 0, vn);
        glFrontFace(GL_CCW);
      } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
        Draw_PatchEdges(af, un);
      }
    }
  return true;
}

// ---- Edge curves ----

void QvNuSurf::DrawEdgeCurves_GL(qvGeoDrawMode eMode) {
  if (!Get_bEvaluable()) return;
  // The renderer is made here, at the first edge curve drawn, not with the surface: files, the
  // modeller and tests make surfaces without any GL.
  QvPipelineGL::AllocateNurbsObj();
  GLUnurbs* pNurb = QvPipelineGL::GetNurbsObj();
  if (!pNurb) return;
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  glLineWidth(2.0f);
  // Lighting would override the plain edge colours. The matching block at the end restores the
  // shaded-mode state, lighting on and smooth shading, rather than whatever was set before the
  // call.
  if (bShaded) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  gluNurbsProperty(pNurb, GLU_SAMPLING_TOLERANCE, 10.0f);
  // GLU reads knots and points as float arrays, so both knot vectors are copied once here and
  // shared by the four curves.
  std::vector<float> vfKnots_u(m_vKnots_u.m_pfData, m_vKnots_u.m_pfData + m_vKnots_u.size());
  std::vector<float> vfKnots_w(m_vKnots_w.m_pfData, m_vKnots_w.m_pfData + m_vKnots_w.size());
  // Blue along u at w = 1 and magenta at w = m; orange along w at u = 1 and cyan at u = n.
  const struct {
    qvColorIndex e;
    bool bAlongU;
    int iFixed;
  } aEdges[4] = {{QV_COLORINDEX_BLUE, true, 1},
                 {QV_COLORINDEX_MAGENTA, true, m_mpts},
                 {QV_COLORINDEX_ORANGE, false, 1},
                 {QV_COLORINDEX_CYAN, false, m_npts}};
  // Each border row or column of the net serves as the control polygon of one edge curve, with the
  // knots and order of the direction it runs along.
  for (const auto& e : aEdges) {
    const int n = e.bAlongU ? m_npts : m_mpts;
    std::vector<float> vfPts(3 * static_cast<std::size_t>(n));
    for (int q = 1; q <= n; ++q) {
      QvVector4f v;
      Get_vVertex(&v, e.bAlongU ? q : e.iFixed, e.bAlongU ? e.iFixed : q, static_cast<qvPtDomain>(0));
      vfPts[3 * (q - 1)] = static_cast<float>(v.m_fX);
      vfPts[3 * (q - 1) + 1] = static_cast<float>(v.m_fY);
      vfPts[3 * (q - 1) + 2] = static_cast<float>(v.m_fZ);
    }
    if (m_ePipeMode == 1)
      glColor3f(static_cast<float>(m_id.m_fPickR), static_cast<float>(m_id.m_fPickG), static_cast<float>(m_id.m_fPickB));
    else
      QvPipelineGL::ext_glColor3d(e.e);
    std::vector<float>& vfKnots = e.bAlongU ? vfKnots_u : vfKnots_w;
    gluBeginCurve(pNurb);
    // GLU takes the number of control points to be the knot count minus the order: 8 knots at
    // order 4 mean 4 points. vfPts must therefore hold exactly that many triples.
    gluNurbsCurve(pNurb, static_cast<GLint>(vfKnots.size()), vfKnots.data(), 3, vfPts.data(),
                  e.bAlongU ? m_korder_u : m_korder_w, GL_MAP1_VERTEX_3);
    gluEndCurve(pNurb);
  }
  if (bShaded) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  glLineWidth(1.0f);
}

// ---- Picking and controls ----

void QvNuSurf::DrawForSelection_GL(qvGeoDrawMode eMode) {
  glPushMatrix();
  // Saves the enables, colour, shading and evaluator grid that this pass changes, so the ordinary
  // drawing state comes back at glPopAttrib. Nothing may return between the push and the pop.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // The pick colour identifies the item, so it must reach the pixels unaltered: no light, no
  // shading between vertices. Culling is off so that patches facing away can be picked too.
  glDisable(GL_LIGHTING);
  glDisable(GL_AUTO_NORMAL);
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_FLAT);
  glColor3f(static_cast<float>(m_id.m_fPickR), static_cast<float>(m_id.m_fPickG), static_cast<float>(m_id.m_fPickB));
  for (int i = 0; i < m_ApproxData.Get_nApprox_u(); ++i)
    for (int j = 0; j < m_ApproxData.Get_nApprox_w(); ++j) {
      float af[48];
      Load_Patch(*m_ApproxData.ZeroGet(i, j), af);
      glMap2f(GL_MAP2_VERTEX_3, 0.0f, 1.0f, 3, 4, 0.0f, 1.0f, 12, 4, af);
      glEnable(GL_MAP2_VERTEX_3);
      if (eMode == QV_GEODRAWMODE_SHADED) {
        // Picking uses a fixed four steps each way, whatever the surface's resolution, so the
        // picked outline can differ a little from a finely drawn one.
        glMapGrid2f(4, 0.0f, 1.0f, 4, 0.0f, 1.0f);
        glEvalMesh2(GL_FILL, 0, 4, 0, 4);
      } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
        Draw_PatchEdges(af, 4);
      }
      glDisable(GL_MAP2_VERTEX_3);
    }
  glPopAttrib();
  glPopMatrix();
}

void QvNuSurf::DrawControls_GL(qvGeoDrawMode eMode) {
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  if (bShaded) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  const bool bPick = m_ePipeMode == 1;
  const int n = m_npts, m = m_mpts;
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= n; ++i) {
      // Each corner takes the colour of one of the edge curves that meet there: (1, 1) blue, (1,
      // m) orange, (n, m) magenta and (n, 1) cyan. The other control points are black.
      const qvColorIndex e = i == 1 && j == 1   ? QV_COLORINDEX_BLUE
                             : i == 1 && j == m ? QV_COLORINDEX_ORANGE
                             : i == n && j == m ? QV_COLORINDEX_MAGENTA
                             : i == n && j == 1 ? QV_COLORINDEX_CYAN
                                                : QV_COLORINDEX_BLACK;
      float c[3];
      Rgb(e, c);
      if (bPick) {
        c[0] = static_cast<float>(m_id.m_fPickR);
        c[1] = static_cast<float>(m_id.m_fPickG);
        c[2] = static_cast<float>(m_id.m_fPickB);
      }
      QvVector4f v;
      Get_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
      QvGeoGL::Point_GL_3D(c[0], c[1], c[2], 1.0f, static_cast<float>(v.m_fX), static_cast<float>(v.m_fY),
                           static_cast<float>(v.m_fZ), bPick ? 4 * kPointSize : kPointSize);
    }
  // The normals come after the points because, in shaded mode, DrawNormals_GL switches lighting
  // back on before it returns; points drawn after it would be lit.
  if (m_systemInfo.m_bShowNormals) DrawNormals_GL(eMode);
  if (bShaded) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
}

bool QvNuSurf::DrawNormals_GL(qvGeoDrawMode eMode) {
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  if (bShaded) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  const bool bPick = m_ePipeMode == 1;
  float c[3];
  Rgb(QV_COLORINDEX_GREEN, c);
  if (bPick) {
    c[0] = static_cast<float>(m_id.m_fPickR);
    c[1] = static_cast<float>(m_id.m_fPickG);
    c[2] = static_cast<float>(m_id.m_fPickB);
  }
  const double fLength = m_systemInfo.m_fNormalSize;
  // From each control point, along the surface's unit normal at evenly spaced parameters; a
  // normal of no length (a collapsed edge) or a parameter off the knots draws nothing.
  for (int j = 1; j <= m_mpts; ++j)
    for (int i = 1; i <= m_npts; ++i) {
      QvVector4f vNormal;
      if (!Get_vNormal(static_cast<double>(i - 1) / m_npts, static_cast<double>(j - 1) / m_mpts, &vNormal, nullptr,
                       nullptr, true))
        continue;
      const double fNorm =
          std::sqrt(vNormal.m_fX * vNormal.m_fX + vNormal.m_fY * vNormal.m_fY + vNormal.m_fZ * vNormal.m_fZ);
      // Guards the division below.
      if (fNorm == 0.0) continue;
      QvVector4f v;
      Get_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
      // Scales the normal to the configured length whatever its own length is: with a size of 3
      // and a normal of (0, 0, 2), f is 1.5 and the line ends 3 above the control point.
      const double f = fLength / fNorm;
      QvGeoGL::Line_GL_3D(c[0], c[1], c[2], 1.0f, static_cast<float>(v.m_fX), static_cast<float>(v.m_fY),
                          static_cast<float>(v.m_fZ), static_cast<float>(v.m_fX + f * vNormal.m_fX),
                          static_cast<float>(v.m_fY + f * vNormal.m_fY), static_cast<float>(v.m_fZ + f * vNormal.m_fZ),
                          bPick ? 4.0f : 1.0f);
    }
  if (bShaded) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  return true;
}

// ---- Further renderings ----

namespace {

// Chooses one colour channel: the item's pick value in the picking pass, otherwise the ordinary
// value f.
float Pick(bool bPick, float f, double fPick) { return bPick ? static_cast<float>(fPick) : f; }

void PushPoint(std::vector<float>& vf, const QvVector4f& v) {
  vf.push_back(static_cast<float>(v.m_fX));
  vf.push_back(static_cast<float>(v.m_fY));
  vf.push_back(static_cast<float>(v.m_fZ));
}

}  // namespace

// eDir names the parameter that is held fixed, so QV_PARAMDIR_U draws a curve running along w. t
// is a fraction of the knot range, not a knot value: with u knots from 0 to 4, t = 0.25 fixes u at
// 1. It is not clamped.
int QvNuSurf::DrawParamCurve(qvParamDir eDir, double t) {
  if (m_vKnots_u.size() < 1 || m_vKnots_w.size() < 1) return 1;
  const double u0 = m_vKnots_u[0], u1 = m_vKnots_u[m_vKnots_u.size() - 1];
  const double w0 = m_vKnots_w[0], w1 = m_vKnots_w[m_vKnots_w.size() - 1];
  const bool bU = eDir == QV_PARAMDIR_U;
  // The fixed parameter is t of the way along its range; the other runs its whole range in 100
  // steps, the last point exactly at its end.
  const double fFixed = bU ? u0 + t * (u1 - u0) : w0 + t * (w1 - w0);
  const double a = bU ? w0 : u0, b = bU ? w1 : u1;
  std::vector<float> vf;
  vf.reserve(101 * 3);
  for (int q = 0; q <= 100; ++q) {
    // The last step takes b itself, since the rounded sum could land just beside the end of the
    // range.
    const double s = q == 100 ? b : a + (b - a) * q / 100.0;
    QvVector4f v;
    // A parameter that cannot be evaluated is left out and the strip joins its neighbours
    // directly, which is why the point count below comes from vf and not from the 101 steps.
    if (Get_vParamPt(bU ? fFixed : s, bU ? s : fFixed, &v)) PushPoint(vf, v);
  }
  glPushAttrib(GL_LINE_BIT | GL_POLYGON_BIT);
  QvGeoGL::Lines_GL(0.0f, 0.0f, 0.0f, 1.0f, QV_LINE_STRIP, QV_DIMENSION_3D, static_cast<int>(vf.size() / 3), vf.data(),
                    nullptr, 2.0f);
  glPopAttrib();
  return 1;
}

// Stands in for the surface with the single quad through the four corners of its control net, so
// inner control points have no effect. It returns 1 whether or not anything was drawn.
int QvNuSurf::DrawSurface_GL_face(qvGeoDrawMode eMode, bool) {
  if (!Get_bCtlInGrid(m_npts, m_mpts)) return 1;
  QvVector4f c1, c2, c3, c4;
  Get_vVertex(&c1, 1, 1);
  Get_vVertex(&c2, m_npts, 1);
  Get_vVertex(&c3, m_npts, m_mpts);
  Get_vVertex(&c4, 1, m_mpts);
  const bool bPick = m_ePipeMode == 1;
  const float r = Pick(bPick, 0.0f, m_id.m_fPickR), g = Pick(bPick, 0.0f, m_id.m_fPickG),
              b = Pick(bPick, 0.0f, m_id.m_fPickB);
  if (eMode == QV_GEODRAWMODE_SHADED) {
    // One face normal at every corner, (C2 - C1) x (C4 - C1): along u cross along w, the side
    // the surface's own normals face and the quad's front (the reverse would light its back).
    const double ax = c2.m_fX - c1.m_fX, ay = c2.m_fY - c1.m_fY, az = c2.m_fZ - c1.m_fZ;
    const double bx = c4.m_fX - c1.m_fX, by = c4.m_fY - c1.m_fY, bz = c4.m_fZ - c1.m_fZ;
    // The normal is not scaled to unit length: corners (0, 0, 0), (2, 0, 0) and, for c4, (0, 3, 0)
    // give (0, 0, 6). The third corner plays no part in it, and coinciding corners can make it
    // zero.
    const float nx = static_cast<float>(ay * bz - az * by), ny = static_cast<float>(az * bx - ax * bz),
                nz = static_cast<float>(ax * by - ay * bx);
    glNormal3d(nx, ny, nz);
    const auto f = [](double d) { return static_cast<float>(d); };
    QvGeoGL::NormalQuad_GL_3D(r, g, b, 1.0f, nx, ny, nz, f(c1.m_fX), f(c1.m_fY), f(c1.m_fZ), nx, ny, nz, f(c2.m_fX),
                              f(c2.m_fY), f(c2.m_fZ), nx, ny, nz, f(c3.m_fX), f(c3.m_fY), f(c3.m_fZ), nx, ny, nz,
                              f(c4.m_fX), f(c4.m_fY), f(c4.m_fZ));
  } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    std::vector<float> vf;
    // The first corner is repeated to close the strip, hence five points.
    for (const QvVector4f* p : {&c1, &c2, &c3, &c4, &c1}) PushPoint(vf, *p);
    QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_3D, 5, vf.data(), nullptr, bPick ? 4.0f : 1.0f);
  }
  return 1;
}

// Draws one flat-cornered quad per Bezier patch from the existing grid, without refreshing it.
// Returns false when the grid is empty.
bool QvNuSurf::DrawSurface_GL_faces(qvGeoDrawMode eMode) {
  const int nu = m_ApproxData.Get_nApprox_u(), nw = m_ApproxData.Get_nApprox_w();
  if (nu < 1 || nw < 1) return false;
  const bool bPick = m_ePipeMode == 1;
  const float r = Pick(bPick, 0.0f, m_id.m_fPickR), g = Pick(bPick, 0.0f, m_id.m_fPickG),
              b = Pick(bPick, 0.0f, m_id.m_fPickB);
  // Corners [0][0], [3][0], [3][3], [0][3] of patch (a, b): grid vertices (a, b), (a + 1, b),
  // (a + 1, b + 1), (a, b + 1).
  const int aCorner[4][4] = {{0, 0, 0, 0}, {3, 0, 1, 0}, {3, 3, 1, 1}, {0, 3, 0, 1}};
  if (eMode == QV_GEODRAWMODE_SHADED) {
    // One normal for each grid vertex, not for each patch corner: GetBezNormals adds up the
    // contributions of the patches meeting at a vertex, so neighbouring quads share normals and
    // shade smoothly across their common edge.
    std::vector<QvVector4f> vNormals(static_cast<std::size_t>((nu + 1) * (nw + 1)));
    if (!GetBezNormals(vNormals.data(), true)) return false;
    std::vector<float> vfPts, vfNormals;
    vfPts.reserve(static_cast<std::size_t>(nu * nw) * 12);
    vfNormals.reserve(vfPts.capacity());
    for (int a = 0; a < nu; ++a)
      for (int c = 0; c < nw; ++c) {
        const QvBezPatch* pPatch = m_ApproxData.ZeroGet(a, c);
        for (const auto& k : aCorner) {
          for (int d = 0; d < 3; ++d) vfPts.push_back(pPatch->m_fCtlPts[k[0]][k[1]][d]);
          // Must follow the layout GetBezNormals writes, with w running fastest in rows of nw + 1.
          // With nu = 2 and nw = 3, corner [3][3] of patch (1, 2) reads index 2 * 4 + 3 = 11, the
          // last of the 12.
          PushPoint(vfNormals, vNormals[static_cast<std::size_t>((a + k[2]) * (nw + 1) + c + k[3])]);
        }
      }
    QvGeoGL::Faces_GL(r, g, b, 1.0f, QV_FACE_QUADS, QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, 4 * nu * nw, vfPts.data(),
                      nullptr, vfNormals.data(), nullptr);
  } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    for (int a = 0; a < nu; ++a)
      for (int c = 0; c < nw; ++c) {
        const QvBezPatch* pPatch = m_ApproxData.ZeroGet(a, c);
        float af[15];
        // The fifth point wraps to corner 0 through q % 4 and closes the outline.
        for (int q = 0; q < 5; ++q)
          for (int d = 0; d < 3; ++d) af[q * 3 + d] = pPatch->m_fCtlPts[aCorner[q % 4][0]][aCorner[q % 4][1]][d];
        QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_3D, 5, af, nullptr, bPick ? 4.0f : 1.0f);
      }
  }
  return true;
}

// Draws the control nets of the patches rather than the surface, so the result shows the net's
// facets and generally does not lie on the surface. Returns 0 for an empty grid and 1 otherwise.
int QvNuSurf::DrawSurface_GL_polygons(qvGeoDrawMode eMode) {
  const int nu = m_ApproxData.Get_nApprox_u(), nw = m_ApproxData.Get_nApprox_w();
  if (nu < 1 || nw < 1) return 0;
  const bool bPick = m_ePipeMode == 1;
  const float r = Pick(bPick, 0.0f, m_id.m_fPickR), g = Pick(bPick, 0.0f, m_id.m_fPickG),
              b = Pick(bPick, 0.0f, m_id.m_fPickB);
  for (int a = 0; a < nu; ++a)
    for (int c = 0; c < nw; ++c) {
      const QvBezPatch* pPatch = m_ApproxData.ZeroGet(a, c);
      assert(pPatch != nullptr && "pPatch != NULL");
      if (eMode == QV_GEODRAWMODE_SHADED) {
        double afNormals[4][4][3];
        pPatch->GetCtlNormals_GL(afNormals);
        // The control net: a quad strip between each two consecutive control rows.
        for (int row = 0; row < 3; ++row) {
          float afPts[24], afN[24];
          for (int q = 0; q < 4; ++q)
            for (int k = 0; k < 2; ++k)
              for (int d = 0; d < 3; ++d) {
                // A quad strip takes its vertices in pairs, so k alternates between the two rows
                // while q moves along them. For row = 1, q = 2, k = 1 the vertex is number 5,
                // floats 15 to 17, taken from m_fCtlPts[2][2]. Eight vertices make three quads,
                // nine per patch.
                afPts[(q * 2 + k) * 3 + d] = pPatch->m_fCtlPts[row + k][q][d];
                afN[(q * 2 + k) * 3 + d] = static_cast<float>(afNormals[row + k][q][d]);
              }
          QvGeoGL::Faces_GL(r, g, b, 1.0f, QV_FACE_QUAD_STRIP, QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, 8, afPts, nullptr,
                            afN, nullptr);
        }
      } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
        // The first and last control rows and columns.
        for (int e = 0; e < 4; ++e) {
          float af[12];
          for (int q = 0; q < 4; ++q) {
            const int i = e == 0 ? 0 : e == 1 ? 3 : q;
            const int j = e == 2 ? 0 : e == 3 ? 3 : q;
            for (int d = 0; d < 3; ++d) af[q * 3 + d] = pPatch->m_fCtlPts[i][j][d];
          }
          QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_3D, 4, af, nullptr, bPick ? 4.0f : 1.0f);
        }
      }
    }
  return 1;
}

// Joins the border control points with straight lines, unlike DrawEdgeCurves_GL, which evaluates
// the curves they control. It works from the net alone and needs no patch grid.
int QvNuSurf::DrawSurface_GL_edges() {
  if (!Get_bCtlInGrid(m_npts, m_mpts)) return 1;
  const bool bPick = m_ePipeMode == 1;
  const float r = Pick(bPick, 0.0f, m_id.m_fPickR), g = Pick(bPick, 0.0f, m_id.m_fPickG),
              b = Pick(bPick, 0.0f, m_id.m_fPickB);
  // Rows j = 1 and j = mpts along u, then columns i = 1 and i = npts along w.
  for (int e = 0; e < 4; ++e) {
    const bool bAlongU = e < 2;
    // Resolves to 1, m_mpts, 1, m_npts for e = 0 to 3: the fixed index is a row number while the
    // line runs along u and a column number while it runs along w.
    const int nFixed = e == 0 || e == 2 ? 1 : bAlongU ? m_mpts : m_npts;
    const int n = bAlongU ? m_npts : m_mpts;
    std::vector<float> vf;
    vf.reserve(static_cast<std::size_t>(n) * 3);
    for (int q = 1; q <= n; ++q) {
      QvVector4f v;
      Get_vVertex(&v, bAlongU ? q : nFixed, bAlongU ? nFixed : q);
      PushPoint(vf, v);
    }
    QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_3D, n, vf.data(), nullptr, bPick ? 4.0f : 1.0f);
  }
  return 1;
}
