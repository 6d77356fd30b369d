// The GL pipeline: frustum extraction and tests, window-space visibility, palette colours and
// pixel formats, the shared GLU objects and the small GL solids. GLU is included here only.
//
// Sections:
// ---- Matrix stack and frustum ----
// ---- Frustum tests ----
// ---- Window space ----
// ---- Colours and formats ----
// ---- Quadric and NURBS objects ----
// ---- Solids: shared helpers ----
// ---- Spheres ----
// ---- Torus, box and cone ----
// ---- Markers, disks and sectors ----
#include "geometry/GGEO_PIPELINE_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cassert>
#include <cmath>

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM.h"

// Made on first use by AllocateQuadObj and shared by the solids that draw through GLU.
GLUquadric* QvPipelineGL::m_pTheQuad = nullptr;
// Hook through which LoadGlobalView reaches the application's view; null means that no view is
// registered.
QvPipelineGL::GlobalViewFn QvPipelineGL::s_pfnGlobalView = nullptr;
GLUnurbs* QvPipelineGL::m_pTheNurb = nullptr;
// Filled by the converter in Test_TempTXF and shown by Draw_TempTXF.
boost::shared_ptr<QvGLTexture> QvPipelineGL::m_spTemspGLTexture;

// ---- Matrix stack and frustum ----

void QvPipelineGL::ext_glPushMatrix(bool) { glPushMatrix(); }

// With bExtract set, the frustum of the shared pipeline is taken again after the pop, since the
// planes depend on the matrix now on top. Passing false leaves the planes as they were last
// extracted.
void QvPipelineGL::ext_glPopMatrix(bool bExtract) {
  glPopMatrix();
  if (bExtract) QvItem::m_pipelineGL.ExtractFrustum();
}

// Derives the six clip planes from the current GL matrices, in the space of the coordinates that
// would be drawn now. The tests below use these stored planes, so it must run again after a matrix
// change.
void QvPipelineGL::ExtractFrustum() {
  float fProj[16], fModel[16];
  glGetFloatv(GL_PROJECTION_MATRIX, fProj);
  glGetFloatv(GL_MODELVIEW_MATRIX, fModel);
  QvMatrix4f mP, mM;
  mP.SetOpenGLMatrix(fProj);
  mM.SetOpenGLMatrix(fModel);
  // Projection times model view takes a point straight to clip space, where inside means -w <= x,
  // y, z <= w. Each of these six limits becomes one plane.
  const QvMatrix4f mC = mP * mM;
  // Row 4 plus or minus rows 1 to 3: right, left, bottom, top, far, near.
  static const int s_iRow[6] = {1, 1, 2, 2, 3, 3};
  static const double s_fSign[6] = {-1, 1, 1, -1, -1, 1};
  // With both matrices the identity, plane 0 is row 4 minus row 1, or (-1, 0, 0, 1). Its value at
  // x = 0.25 is 0.75, inside, and at x = 2 it is -1, outside. The order of the planes is fixed:
  // GetFrustumTransfo reads the near plane as number 5.
  for (int p = 0; p < 6; ++p) {
    for (int k = 0; k < 4; ++k)
      m_fFrustum[p][k] = static_cast<float>(mC.Get(4, k + 1) + s_fSign[p] * mC.Get(s_iRow[p], k + 1));
    // Dividing all four terms by the length of the normal turns the plane value into a true
    // distance. The sphere tests need that, because they compare it with a radius.
    const float fLen = std::sqrt(m_fFrustum[p][0] * m_fFrustum[p][0] + m_fFrustum[p][1] * m_fFrustum[p][1] +
                                 m_fFrustum[p][2] * m_fFrustum[p][2]);
    for (int k = 0; k < 4; ++k) m_fFrustum[p][k] /= fLen;
  }
}

// The callback supplies the view and fills in the two numbers passed on with it. Returns false
// when no callback is set or it has no view to give.
bool QvPipelineGL::LoadGlobalView() {
  int nNx = 0, nNy = 0;
  QvOrtho* pOrtho = s_pfnGlobalView ? s_pfnGlobalView(&nNx, &nNy) : nullptr;
  return pOrtho && pOrtho->GenCurrentTransform_GL(nNx, nNy, 0, 0);
}

// ---- Frustum tests ----

namespace {

// Signed distance to a normalised plane, positive on the side of the frustum's interior.
float Distance(const float fPlane[4], float x, float y, float z) {
  return fPlane[0] * x + fPlane[1] * y + fPlane[2] * z + fPlane[3];
}

// How many of the cube's eight corners lie strictly inside the plane.
int CornersInside(const float fPlane[4], float x, float y, float z, float s) {
  int n = 0;
  // The three low bits of i choose the sign on x, y and z, so 0 to 7 runs through all corners. The
  // size s is half an edge: s = 1 gives a cube with sides of 2.
  for (int i = 0; i < 8; ++i)
    if (Distance(fPlane, x + ((i & 1) ? s : -s), y + ((i & 2) ? s : -s), z + ((i & 4) ? s : -s)) > 0) ++n;
  return n;
}

}  // namespace

// A point exactly on a plane counts as outside.
bool QvPipelineGL::PointInFrustum(float x, float y, float z) const {
  for (const auto& plane : m_fFrustum)
    if (Distance(plane, x, y, z) <= 0) return false;
  return true;
}

// A sphere is rejected once it lies wholly behind one plane; touching the plane from outside also
// rejects it. Near an edge of the frustum a sphere may pass although it lies outside, since the
// planes are tested one by one.
bool QvPipelineGL::SphereInFrustum(float x, float y, float z, float fRadius) const {
  for (const auto& plane : m_fFrustum)
    if (Distance(plane, x, y, z) <= -fRadius) return false;
  return true;
}

// Rejects the cube only when all its corners are behind the same plane. A large cube with no
// corner in the frustum can thus still be kept, as it must be when it surrounds the view.
bool QvPipelineGL::CubeInFrustum(float x, float y, float z, float fSize) const {
  for (const auto& plane : m_fFrustum)
    if (CornersInside(plane, x, y, z, fSize) == 0) return false;
  return true;
}

// Returns 0 for wholly inside, 1 for outside and 2 for anything between. With radius 2, a distance
// of 3 to every plane gives 0, a distance of 1 to one of them gives 2, and -2 gives 1.
int QvPipelineGL::TestVisibility_Sphere(float x, float y, float z, float fRadius) const {
  bool bAllInside = true;
  for (const auto& plane : m_fFrustum) {
    const float d = Distance(plane, x, y, z);
    if (d <= -fRadius) return 1;
    // No early return here: a later plane may still show the sphere to be outside.
    if (d <= fRadius) bAllInside = false;
  }
  return bAllInside ? 0 : 2;
}

// Same answers as TestVisibility_Sphere, taken from the number of corners inside: none for one
// plane gives 1, eight for every plane gives 0, anything else 2.
int QvPipelineGL::TestVisibility_Cube(float x, float y, float z, float fSize) const {
  bool bAllInside = true;
  for (const auto& plane : m_fFrustum) {
    const int n = CornersInside(plane, x, y, z, fSize);
    if (n == 0) return 1;
    if (n < 8) bAllInside = false;
  }
  return bAllInside ? 0 : 2;
}

namespace {

// A vector of zero length comes back unchanged, which avoids the division by zero.
QvVector4f Normalised(const QvVector4f& v) {
  const double f = v.Get_fLength();
  return f > 0.0 ? QvVector4f(v.m_fX / f, v.m_fY / f, v.m_fZ / f) : v;
}

}  // namespace

// Builds a rotation from the direction of the near plane's normal in two parts: a turn about y and
// a tilt about x. It uses the stored planes, so ExtractFrustum must have run for the view in
// question.
QvMatrix4f QvPipelineGL::GetFrustumTransfo() const {
  const float* fNear = m_fFrustum[5];
  const QvVector4f vN = Normalised(QvVector4f(fNear[0], fNear[1], fNear[2]));
  // The normal with its height removed. The angle from it to -z gives the turn, and the angle from
  // it to the full normal gives the tilt.
  const QvVector4f vP = Normalised(QvVector4f(fNear[0], 0.0, fNear[2]));
  const QvVector4f vR(0.0, 0.0, -1.0);
  QvMatrix4f mR1, mR2;
  const QvVector4f vX = vP.CrossProd(vR);
  // The sense of the turn is carried by the sign of the axis, read from the cross product.
  mR1.AxisAngle_To_Matrix(0.0, vX.m_fY < 0.0 ? 1.0 : -1.0, 0.0, vP.GetAngle_d(&vR));
  const QvVector4f vY = vP.CrossProd(vN);
  const bool bPositive = (vY.m_fX > 0.0 && vP.m_fZ < 0.0) || (vY.m_fX < 0.0 && vP.m_fZ > 0.0);
  mR2.AxisAngle_To_Matrix(bPositive ? 1.0 : -1.0, 0.0, 0.0, vP.GetAngle_d(&vN));
  return mR1 * mR2;
}

// ---- Window space ----

namespace {

// Copy of the GL matrices and viewport at the moment of construction. It does not follow later
// changes, so one is made for each query, with the GL context current.
struct qvGLView {
  double m_fModel[16], m_fProj[16];
  GLint m_iViewport[4];
  qvGLView() {
    glGetDoublev(GL_MODELVIEW_MATRIX, m_fModel);
    glGetDoublev(GL_PROJECTION_MATRIX, m_fProj);
    glGetIntegerv(GL_VIEWPORT, m_iViewport);
  }
  void Project(double x, double y, double z, double w[3]) const {
    gluProject(x, y, z, m_fModel, m_fProj, m_iViewport, &w[0], &w[1], &w[2]);
  }
  void UnProject(double x, double y, double z, double o[3]) const {
    gluUnProject(x, y, z, m_fModel, m_fProj, m_iViewport, &o[0], &o[1], &o[2]);
  }
};

double Distance3(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

// Tells whether the segment from p1 to p2 may show in the viewport or the given rectangle. The
// output pointers may be null. The two "small" flags are written only when the result is true and
// no rectangle is used, so a caller must give them a value beforehand.
bool QvPipelineGL::CheckVisibility(const QvVector4f& p1, const QvVector4f& p2, int dx1, int dy1, bool* pbSmall1,
                                   int dx2, int dy2, bool* pbSmall2, float* px1, float* py1, float* px2, float* py2,
                                   bool bUseRect, float rx1, float ry1, float rx2, float ry2) {
  const qvGLView view;
  double w1[3] = {0, 0, 0}, w2[3] = {0, 0, 0};
  view.Project(p1.m_fX, p1.m_fY, p1.m_fZ, w1);
  view.Project(p2.m_fX, p2.m_fY, p2.m_fZ, w2);
  // Written before the rejection below, so the window positions are available even when the answer
  // is false.
  if (px1) *px1 = static_cast<float>(w1[0]);
  if (py1) *py1 = static_cast<float>(w1[1]);
  if (px2) *px2 = static_cast<float>(w2[0]);
  if (py2) *py2 = static_cast<float>(w2[1]);
  double xMin, xMax, yMin, yMax;
  if (bUseRect) {
    // Rectangle heights count down from the top, window coordinates up from the bottom. In a
    // viewport 600 high, ry1 = 100 and ry2 = 250 become 500 and 350, so yMin is 350 and yMax 500.
    // Taking min and max lets the corners come in either order.
    const double vh = view.m_iViewport[3];
    xMin = std::min(rx1, rx2);
    xMax = std::max(rx1, rx2);
    yMin = std::min(vh - ry1, vh - ry2);
    yMax = std::max(vh - ry1, vh - ry2);
  } else {
    xMin = view.m_iViewport[0];
    xMax = view.m_iViewport[0] + view.m_iViewport[2];
    yMin = view.m_iViewport[1];
    yMax = view.m_iViewport[1] + view.m_iViewport[3];
  }
  // Rejects only when both ends lie beyond the same side. With xMin = 0, ends at -20 and -5 are
  // rejected, while -5 and 10 are kept. A segment that passes a corner diagonally may be kept
  // without being visible.
  if ((xMin > w1[0] && xMin > w2[0]) || (w1[0] > xMax && w2[0] > xMax) || (yMin > w1[1] && yMin > w2[1]) ||
      (w1[1] > yMax && w2[1] > yMax))
    return false;
  if (!bUseRect) {
    // The segment's extent in pixels is held against two separate pairs of limits; falling short
    // in one direction is enough to set the flag.
    const double dx = std::fabs(w2[0] - w1[0]), dy = std::fabs(w2[1] - w1[1]);
    if (pbSmall1) *pbSmall1 = dx1 > dx || dy1 > dy;
    if (pbSmall2) *pbSmall2 = dx2 > dx || dy2 > dy;
  }
  return true;
}

// Measures the projected diagonal from the origin to (fSize, fSize, 0), not one side. Where a unit
// covers 10 pixels facing the viewer, fSize = 3 gives about 42.4. The difference in window depth
// enters the distance too.
float QvPipelineGL::GetSize_Project(float fSize) {
  const qvGLView view;
  double a[3], b[3];
  view.Project(0, 0, 0, a);
  view.Project(fSize, fSize, 0, b);
  return static_cast<float>(Distance3(a, b));
}

// The reverse measure: window points (0, 0) and (fSize, fSize), both at window depth 0, are taken
// back to object space. In a perspective view the result therefore holds for the near plane only.
float QvPipelineGL::GetSize_UnProject(float fSize) {
  const qvGLView view;
  double a[3], b[3];
  view.UnProject(0, 0, 0, a);
  view.UnProject(fSize, fSize, 0, b);
  return static_cast<float>(Distance3(a, b));
}

// ---- Colours and formats ----

void QvPipelineGL::ext_glColor3d(qvColorIndex eColor) {
  double rgb[3];
  QvColorRgba::Index_To_NormalizedRgb(eColor, rgb);
  glColor3d(rgb[0], rgb[1], rgb[2]);
}

// Number of components in one pixel of a GL format. An unlisted format gives 0, which a caller can
// use to detect it.
int QvPipelineGL::Get_nColorElems(unsigned int eFormat) {
  switch (eFormat) {
    case GL_COLOR_INDEX:
    case GL_STENCIL_INDEX:
    case GL_DEPTH_COMPONENT:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
      return 1;
    case GL_LUMINANCE_ALPHA:
      return 2;
    case GL_RGB:
    case GL_BGR:
      return 3;
    case GL_RGBA:
    case GL_BGRA:
      return 4;
    default:
      return 0;
  }
}

// ---- Quadric and NURBS objects ----

void QvPipelineGL::AllocateQuadObj() {
  if (m_pTheQuad) return;
  m_pTheQuad = gluNewQuadric();
  assert(m_pTheQuad != nullptr && "m_pTheQuad != __null");
}

// The object stays owned by the pipeline and must not be deleted by the caller. Draw style,
// orientation and normals set on it remain for the next user.
GLUquadric* QvPipelineGL::GetQuadObj() {
  AllocateQuadObj();
  return m_pTheQuad;
}

// Resetting the pointer makes a repeated call harmless and lets the next GetQuadObj create a fresh
// object. The GL context should still be current.
void QvPipelineGL::DestroyquadObj() {
  if (m_pTheQuad) gluDeleteQuadric(m_pTheQuad);
  m_pTheQuad = nullptr;
}

// Follows the same pattern as the quadric: made once, kept until DestroyNurbsObj.
void QvPipelineGL::AllocateNurbsObj() {
  if (m_pTheNurb) return;
  m_pTheNurb = gluNewNurbsRenderer();
  assert(m_pTheNurb != nullptr && "m_pTheNurb != __null");
}

void QvPipelineGL::DestroyNurbsObj() {
  if (m_pTheNurb) gluDeleteNurbsRenderer(m_pTheNurb);
  m_pTheNurb = nullptr;
}

// ---- Solids: shared helpers ----

namespace {

// The squares of the two numbers add up to 1, so each of the twelve vertices lies on the unit
// sphere and can serve as its own normal.
const float kIcoX = 0.525731087f, kIcoZ = 0.850650787f;
const float s_kIcoVertices[12][3] = {{-kIcoX, 0, kIcoZ}, {kIcoX, 0, kIcoZ},  {-kIcoX, 0, -kIcoZ}, {kIcoX, 0, -kIcoZ},
                                     {0, kIcoZ, kIcoX},  {0, kIcoZ, -kIcoX}, {0, -kIcoZ, kIcoX},  {0, -kIcoZ, -kIcoX},
                                     {kIcoZ, kIcoX, 0},  {-kIcoZ, kIcoX, 0}, {kIcoZ, -kIcoX, 0},  {-kIcoZ, -kIcoX, 0}};
// Seen from outside these wind clockwise.
const int s_kIcoFaces[20][3] = {{0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},  {8, 10, 1}, {8, 3, 10},
                                {5, 3, 8},  {5, 2, 3},  {2, 7, 3},  {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6},
                                {0, 1, 6},  {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};

// A zero vector is left as it is instead of being divided by its length.
void Normalise3(float v[3]) {
  const float f = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (f == 0.0f) return;
  for (int i = 0; i < 3; ++i) v[i] /= f;
}

// One triangle on the unit sphere: each normal is its vertex. It takes the current colour, so a
// wireframe sphere shows the colour its caller set.
void DrawTriangle(const float* a, const float* b, const float* c) {
  const float v[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
  float rgba[4];
  // Reads back the current GL colour, so the caller must have set it, and the call may not stand
  // between glBegin and glEnd.
  glGetFloatv(GL_CURRENT_COLOR, rgba);
  QvGeoGL::Faces_GL(rgba[0], rgba[1], rgba[2], rgba[3], QV_FACE_TRIANGLES, QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, 3, v,
                    nullptr, v, nullptr);
}

// Splits a triangle into four by the middles of its sides, pushed out to the sphere; the 20 faces
// become 80.
void Subdivide(const float* a, const float* b, const float* c) {
  float ab[3], bc[3], ca[3];
  for (int i = 0; i < 3; ++i) {
    // The sum is not halved, since Normalise3 sets the length anyway. It would be zero only for
    // opposite points, and no two corners of an icosahedron face are opposite.
    ab[i] = a[i] + b[i];
    bc[i] = b[i] + c[i];
    ca[i] = c[i] + a[i];
  }
  Normalise3(ab);
  Normalise3(bc);
  Normalise3(ca);
  // Each small triangle lists its corners in the same sense as a, b, c. Changing the order of one
  // would turn it inside out under culling.
  DrawTriangle(a, ab, ca);
  DrawTriangle(b, bc, ab);
  DrawTriangle(c, ca, bc);
  DrawTriangle(ab, bc, ca);
}

// The shaded material rule: diffuse in the colour; ambient from level 1, specular from level 2.
void ShadedMaterial(float r, float g, float b, float a) {
  const GLfloat fDiffuse[4] = {r, g, b, a};
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, fDiffuse);
  const int iLevel = QvItem::m_systemInfo.m_iMaterialLevel;
  // At lower levels the ambient and specular values already set in GL stay in force. Material
  // changes outlive the call, so the callers save GL_LIGHTING_BIT first.
  if (iLevel > 0) {
    const GLfloat fAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, fAmbient);
  }
  if (iLevel > 1) {
    const GLfloat fSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, fSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
  }
}

// Turns by the angle about the axis; an axis of zero length (the directions parallel) turns not
// at all, or half a turn about x when the angle says they are opposite.
void Rotate(double fAngle, const QvVector4f& vAxis) {
  // The cross product vanishes for equal and for opposite directions alike; only the angle tells
  // them apart. The absolute value is needed because box and cone pass the angle negated.
  if (vAxis.Get_fLength() > 1e-12)
    glRotated(fAngle, vAxis.m_fX, vAxis.m_fY, vAxis.m_fZ);
  else if (std::fabs(fAngle) > 90.0)
    glRotated(180.0, 1.0, 0.0, 0.0);
}

// Ends a solid: the matrix popped, the frustum taken again for it.
void PopAndExtract() { QvPipelineGL::ext_glPopMatrix(true); }

}  // namespace

// ---- Spheres ----

void QvPipelineGL::DrawPolyhedron(bool bSubdivide) {
  for (const auto& f : s_kIcoFaces) {
    const float *a = s_kIcoVertices[f[0]], *b = s_kIcoVertices[f[1]], *c = s_kIcoVertices[f[2]];
    if (bSubdivide)
      Subdivide(a, b, c);
    else
      DrawTriangle(a, b, c);
  }
}

// Draws the icosahedron, scaled to the radius, around the given centre. The number of divisions is
// ignored. The current colour is not among the attribute groups saved, so it remains set after the
// call.
void QvPipelineGL::DrawPolySpheres_GL(double x, double y, double z, int, double fRadius, float r, float g, float b,
                                      float a, qvGeoDrawMode eMode) {
  // Front-face winding and culling are restored with the lighting, as every primitive restores.
  glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
  // The current colour is set in the shaded mode too, so that the sphere shows its colour where
  // lighting is off.
  if (eMode == QV_GEODRAWMODE_SHADED) {
    ShadedMaterial(r, g, b, a);
    glColor4f(r, g, b, a);
  } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glColor3f(r, g, b);
  }
  glPushMatrix();
  glTranslated(x, y, z);
  // The face table winds clockwise seen from outside, so clockwise must count as front; otherwise
  // culling would remove the near side and show the far one.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // Called after the translation, the scaling acts on the vertices first, so the centre keeps its
  // place.
  glScaled(fRadius, fRadius, fRadius);
  DrawPolyhedron(false);
  PopAndExtract();
  glPopAttrib();
}

void QvPipelineGL::DrawPolySpheres_GL(double x, double y, double z, int nUnused, double fRadius, qvColorIndex eColor,
                                      qvGeoDrawMode eMode) {
  double rgb[3];
  QvColorRgba::Index_To_NormalizedRgb(eColor, rgb);
  if (eMode == QV_GEODRAWMODE_SHADED)
    DrawPolySpheres_GL(x, y, z, nUnused, fRadius, static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                       static_cast<float>(rgb[2]), 1.0f, QV_GEODRAWMODE_SHADED);
  else
    glColor3d(rgb[0], rgb[1], rgb[2]);
}

// With n > 0 the sphere is a GLU quadric of n slices and n stacks; otherwise it is the
// icosahedron. All attributes are saved, so the lighting, blending and culling chosen here end
// with the call.
void QvPipelineGL::DrawQuadricSpheres_GL(double x, double y, double z, int n, double fRadius, float r, float g,
                                         float b, float a, qvGeoDrawMode eMode) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  if (eMode == QV_GEODRAWMODE_SHADED) {
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    // The tracked property is chosen before tracking is enabled. In the other order the current
    // colour would at once overwrite whichever property was tracked before.
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(r, g, b, a);
    // A translucent sphere is blended and drawn without culling, so that its far side shows
    // through; an opaque one drops its back faces.
    if (a < 1.0f) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDisable(GL_CULL_FACE);
    } else {
      glCullFace(GL_BACK);
      glEnable(GL_CULL_FACE);
    }
  } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
    glColor4f(r, g, b, a);
  }
  glPushMatrix();
  glTranslated(x, y, z);
  if (n > 0) {
    GLUquadric* pQuad = GetQuadObj();
    if (eMode == QV_GEODRAWMODE_SHADED) gluQuadricDrawStyle(pQuad, GLU_FILL);
    if (eMode == QV_GEODRAWMODE_WIREFRAME) gluQuadricDrawStyle(pQuad, GLU_LINE);
    gluQuadricOrientation(pQuad, GLU_OUTSIDE);
    gluQuadricNormals(pQuad, GLU_SMOOTH);
    // gluSphere puts its poles on the z axis; the quarter turn about x lays them along y.
    glRotated(90.0, 1.0, 0.0, 0.0);
    gluSphere(pQuad, fRadius, n, n);
  } else {
    glFrontFace(GL_CCW);
    glScaled(fRadius, fRadius, fRadius);
    DrawPolyhedron(false);
  }
  PopAndExtract();
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
}

// ---- Torus, box and cone ----

namespace {

// Any mode other than shaded is drawn as lines. Polygon mode and material are left changed, so
// callers push GL_POLYGON_BIT and GL_LIGHTING_BIT before and pop them after.
void LineOrFillMaterial(qvGeoDrawMode eMode, float r, float g, float b) {
  if (eMode != QV_GEODRAWMODE_SHADED) {
    glColor3f(r, g, b);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else {
    ShadedMaterial(r, g, b, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
}

}  // namespace

// R is the radius of the ring's centre line, r that of the tube. The ring is built around the
// local z axis as nRings quad strips, each running once round the tube. The colour array needs
// four entries; pAxisPt may be null, and the ring is then not turned.
void QvPipelineGL::DrawPolyTorus_GL(const QvVector4f* pCenter, const QvVector4f* pAxisPt, double r, double R,
                                    const double* rgba, int nSides, int nRings, qvGeoDrawMode eMode) {
  // Both counts are divisors in the next line, so zero has to be caught here.
  if (nSides <= 0 || nRings <= 0) return;
  const float fSideStep = static_cast<float>(6.283185 / nSides), fRingStep = static_cast<float>(6.283185 / nRings);
  const float fr = static_cast<float>(rgba[0]), fg = static_cast<float>(rgba[1]), fb = static_cast<float>(rgba[2]),
              fa = static_cast<float>(rgba[3]);
  glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT);
  LineOrFillMaterial(eMode, fr, fg, fb);
  if (eMode == QV_GEODRAWMODE_SHADED) glFrontFace(GL_CW);
  glPushMatrix();
  glTranslated(pCenter->m_fX, pCenter->m_fY, pCenter->m_fZ);
  if (pAxisPt) {
    const QvVector4f vDir = *pAxisPt - *pCenter, vMinusZ(0.0, 0.0, -1.0);
    Rotate(static_cast<float>(vDir.GetAngle_d(&vMinusZ)), vDir.CrossProd(vMinusZ));
  }
  // One strip has nSides + 1 pairs of points with three floats each: 12 sides need 6 * 13 = 78
  // floats and give 26 vertices. The buffers are reused for every strip.
  std::vector<float> vVertices(6 * (nSides + 1)), vNormals(6 * (nSides + 1));
  float fTheta = 0.0f, fCosTheta = 1.0f, fSinTheta = 0.0f;
  for (int i = 0; i < nRings; ++i) {
    const float fTheta1 = fTheta + fRingStep, fCosTheta1 = std::cos(fTheta1), fSinTheta1 = std::sin(fTheta1);
    float fPhi = 0.0f;
    // Runs to nSides inclusive, so the last pair repeats the first and closes the tube.
    for (int j = 0; j <= nSides; ++j) {
      fPhi += fSideStep;
      const float fCosPhi = std::cos(fPhi), fSinPhi = std::sin(fPhi);
      // Distance from the ring's axis: R + r on the outer side of the tube, R - r on the inner.
      // With R = 5 and r = 1 it runs between 6 and 4.
      const float fDist = static_cast<float>(R + r * fCosPhi);
      float* v = &vVertices[6 * j];
      float* n = &vNormals[6 * j];
      // In each pair the point at the new angle comes first and the one at the old angle second.
      // That makes the strips wind clockwise seen from outside, which is why the shaded mode sets
      // GL_CW above.
      v[0] = fCosTheta1 * fDist, v[1] = fSinTheta1 * fDist, v[2] = static_cast<float>(r * fSinPhi);
      n[0] = fCosTheta1 * fCosPhi, n[1] = fSinTheta1 * fCosPhi, n[2] = fSinPhi;
      v[3] = fCosTheta * fDist, v[4] = fSinTheta * fDist, v[5] = static_cast<float>(r * fSinPhi);
      n[3] = fCosTheta * fCosPhi, n[4] = fSinTheta * fCosPhi, n[5] = fSinPhi;
    }
    QvGeoGL::Faces_GL(fr, fg, fb, fa, QV_FACE_QUAD_STRIP, QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, 2 * nSides + 2,
                      vVertices.data(), nullptr, vNormals.data(), nullptr);
    // The far edge of this strip becomes the near edge of the next, so adjoining strips share the
    // same computed angle and leave no gap.
    fTheta = fTheta1, fCosTheta = fCosTheta1, fSinTheta = fSinTheta1;
  }
  PopAndExtract();
  glPopAttrib();
}

// Draws a box from pStart to pEnd, with width and depth centred on that line. It is modelled along
// y from 0 to L and then turned into place. Matrix, polygon and lighting state are restored, but
// the wireframe colour stays set.
void QvPipelineGL::DrawPolyBox_GL(const QvVector4f* pStart, const QvVector4f* pEnd, float fWidth, float fDepth,
                                  const double* rgb, qvGeoDrawMode eMode, bool bNarrow) {
  const QvVector4f vDir = *pEnd - *pStart, vZ(0.0, 0.0, 1.0);
  const float L = static_cast<float>(vDir.Get_fLength());
  const double fAngle = vZ.GetAngle_d(&vDir);
  // Half sizes. When narrow, the side at -d shrinks nearly to an edge: a width of 10 gives w = 5
  // but wn = 0.2, so that side is only 0.4 wide.
  const float w = fWidth / 2, d = fDepth / 2, wn = bNarrow ? 0.02f * fWidth : w;
  const float c[8][3] = {{-wn, 0, -d}, {wn, 0, -d}, {w, 0, d}, {-w, 0, d},
                         {-wn, L, -d}, {wn, L, -d}, {w, L, d}, {-w, L, d}};
  // Rows of corner numbers, parallel to the normals below: face f uses normal f. Every row winds
  // counterclockwise seen from outside, so a change to one table must be carried into the other.
  static const int s_kFaces[6][4] = {{0, 1, 2, 3}, {3, 2, 6, 7}, {7, 6, 5, 4}, {4, 5, 1, 0}, {5, 6, 2, 1}, {7, 4, 0, 3}};
  static const float s_kNormals[6][3] = {{0, -1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  const float r = static_cast<float>(rgb[0]), g = static_cast<float>(rgb[1]), b = static_cast<float>(rgb[2]);
  glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT);
  LineOrFillMaterial(eMode, r, g, b);
  glPushMatrix();
  glTranslated(pStart->m_fX, pStart->m_fY, pStart->m_fZ);
  Rotate(-fAngle, vDir.CrossProd(vZ));
  // The turn before brings z onto the direction from start to end; this one, which reaches the
  // vertices first, lays the model's y axis along z.
  glRotated(90.0, 1.0, 0.0, 0.0);
  for (int f = 5; f >= 0; --f) {
    const float* n = s_kNormals[f];
    const float *p0 = c[s_kFaces[f][0]], *p1 = c[s_kFaces[f][1]], *p2 = c[s_kFaces[f][2]], *p3 = c[s_kFaces[f][3]];
    QvGeoGL::NormalQuad_GL_3D(r, g, b, 1.0f, n[0], n[1], n[2], p0[0], p0[1], p0[2], n[0], n[1], n[2], p1[0], p1[1],
                              p1[2], n[0], n[1], n[2], p2[0], p2[1], p2[2], n[0], n[1], n[2], p3[0], p3[1], p3[2]);
  }
  PopAndExtract();
  glPopAttrib();
}

// Draws a cone or cylinder from pStart to pEnd, or an arrow with bArrow. The flag bBox counts only
// together with bArrow and replaces the arrow by a box. The colour array needs three entries;
// fAlpha is used only in the shaded mode.
void QvPipelineGL::DrawPolyCone_GL(const QvVector4f* pStart, const QvVector4f* pEnd, double fBase, double fTop,
                                   const double* rgb, int nSlices, int nStacks, bool bArrow, qvGeoDrawMode eMode,
                                   double fAlpha, bool bBox) {
  GLUquadric* pQuad = GetQuadObj();
  glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT);
  glFrontFace(GL_CCW);
  const QvVector4f vDir = *pEnd - *pStart, vZ(0.0, 0.0, 1.0);
  const double L = static_cast<float>(vDir.Get_fLength());
  const double fAngle = vZ.GetAngle_d(&vDir);
  if (eMode == QV_GEODRAWMODE_SHADED) {
    ShadedMaterial(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]),
                   static_cast<float>(fAlpha));
    gluQuadricDrawStyle(pQuad, GLU_FILL);
  } else if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glColor3d(rgb[0], rgb[1], rgb[2]);
    gluQuadricDrawStyle(pQuad, GLU_LINE);
  }
  glPushMatrix();
  glTranslated(pStart->m_fX, pStart->m_fY, pStart->m_fZ);
  Rotate(-fAngle, vDir.CrossProd(vZ));
  if (!bArrow) {
    // GLU builds it along z from 0 to L, which the turn above has laid on the line from start to
    // end. The ends stay open.
    gluCylinder(pQuad, fBase, fTop, L, nSlices, nStacks);
  } else if (bBox) {
    // The box lies along local z, since this matrix is already turned. It ends by extracting the
    // frustum under this inner matrix; PopAndExtract below then takes it again for the caller's.
    const QvVector4f vOrigin(0.0, 0.0, 0.0), vTip(0.0, 0.0, L);
    DrawPolyBox_GL(&vOrigin, &vTip, static_cast<float>(2 * L), static_cast<float>(2 * L), rgb, eMode, false);
  } else {
    // The shaft takes 95 percent of the length. With L = 10 and fTop = 2 it is 9.5 long, and the
    // end piece covers the last 0.5, going from radius fBase to 1.6.
    const double fShaft = 0.95 * L, fHead = L - fShaft, fHeadRadius = 0.8 * fTop;
    gluCylinder(pQuad, fBase, fTop, fShaft, nSlices, nStacks);
    glTranslated(0.0, 0.0, fShaft);
    gluCylinder(pQuad, fBase, fHeadRadius, fHead, nSlices, nStacks);
    glTranslated(0.0, 0.0, fHead);
    // Closes the open end of the last piece; the two translations have brought the origin to z =
    // L.
    gluDisk(pQuad, 0.0, fHeadRadius, nSlices, 2);
  }
  PopAndExtract();
  glPopAttrib();
}

// ---- Markers, disks and sectors ----

void QvPipelineGL::DrawRotationCenter_GL(qvGeoDrawMode eMode, const QvVector4f* pCenter, double fSize) {
  // The axis lines carry plain colours, so lighting would falsify them. State is not saved here:
  // shaded mode is taken to mean lighting on and smooth shading, and that is what the end of the
  // method sets.
  if (eMode == QV_GEODRAWMODE_SHADED) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  static const struct {
    double x, y, z;
    qvColorIndex eColor;
  } s_kAxes[6] = {{1, 0, 0, QV_COLORINDEX_RED},  {-1, 0, 0, QV_COLORINDEX_DARK_RED},  {0, 1, 0, QV_COLORINDEX_GREEN},
                  {0, -1, 0, QV_COLORINDEX_DARK_GREEN}, {0, 0, 1, QV_COLORINDEX_BLUE}, {0, 0, -1, QV_COLORINDEX_DARK_BLUE}};
  // Each half axis is fSize / 2 long, so fSize is the full span of the cross. The positive
  // direction gets the bright colour, the negative one the dark.
  const double h = fSize / 2;
  for (const auto& axis : s_kAxes) {
    QvGeoGL::Line_GL_3D(static_cast<float>(QvColorRgba::fR(axis.eColor)), static_cast<float>(QvColorRgba::fG(axis.eColor)),
                        static_cast<float>(QvColorRgba::fB(axis.eColor)), 1.0f, static_cast<float>(pCenter->m_fX),
                        static_cast<float>(pCenter->m_fY), static_cast<float>(pCenter->m_fZ),
                        static_cast<float>(pCenter->m_fX + h * axis.x), static_cast<float>(pCenter->m_fY + h * axis.y),
                        static_cast<float>(pCenter->m_fZ + h * axis.z), 1.0f);
  }
  if (eMode == QV_GEODRAWMODE_SHADED) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
}

void QvPipelineGL::Draw_BackPlanePolygon(float x1, float y1, float x2, float y2, float z, float r1, float g1, float b1,
                                         float r2, float g2, float b2, float r3, float g3, float b3, float r4, float g4,
                                         float b4, bool bStipple, qvStipplePattern ePattern) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_LIGHTING);
  // With the depth test off, GL neither compares nor writes depth. The polygon covers what is
  // already there, and whatever is drawn later covers it, so it has to come first.
  glDisable(GL_DEPTH_TEST);
  // A null mask, by choice or because the pattern has none, gives a solid polygon. Otherwise GL
  // reads a 32 by 32 bit mask, 128 bytes.
  const unsigned char* pMask = bStipple ? GetStipplePattern(ePattern) : nullptr;
  if (pMask) {
    glPolygonStipple(pMask);
    glEnable(GL_POLYGON_STIPPLE);
  }
  // The colours go round the rectangle: 1 at (x1, y1), 2 at (x1, y2), 3 at (x2, y2) and 4 at (x2,
  // y1), blended between them by the smooth shading.
  QvGeoGL::SmoothQuad_GL_3D(r1, g1, b1, 1.0f, x1, y1, z, r2, g2, b2, 1.0f, x1, y2, z, r3, g3, b3, 1.0f, x2, y2, z, r4, g4,
                            b4, 1.0f, x2, y1, z);
  if (pMask) glDisable(GL_POLYGON_STIPPLE);
  glPopAttrib();
}

void QvPipelineGL::DrawSun(const QvVector4f* pPos) {
  // A ring with eight rays, rows from the bottom; two bytes of bits and two of padding a row.
  static const unsigned short s_kRows[16] = {0x0000, 0x0000, 0x0100, 0x0100, 0x1110, 0x0BA0, 0x07C0, 0x0C60,
                                             0x7C7C, 0x0C60, 0x07C0, 0x0BA0, 0x1110, 0x0100, 0x0100, 0x0000};
  // Sixteen rows of four bytes, to match the unpack alignment of 4 set below. The high byte goes
  // first because GL reads a row from its leftmost bit: 0x1110 is stored as 0x11, 0x10.
  GLubyte bits[64] = {};
  for (int i = 0; i < 16; ++i) {
    bits[4 * i] = static_cast<GLubyte>(s_kRows[i] >> 8);
    bits[4 * i + 1] = static_cast<GLubyte>(s_kRows[i] & 0xFF);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL fixes the bitmap's colour here from the current one, so the caller must set the colour
  // before. If the point is clipped, the raster position is invalid and nothing is drawn.
  glRasterPos3d(pPos->m_fX, pPos->m_fY, pPos->m_fZ);
  // The origin (8, 8) centres the 16 by 16 picture on the point; its size in pixels does not
  // change with zoom.
  glBitmap(16, 16, 8.0f, 8.0f, 0.0f, 0.0f, bits);
}

void QvPipelineGL::DrawSolidDisk_GL(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                                    int nSlices, int nLoops) {
  const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // Half sides widened by 2. For a box of 20 by 10 they are 12 and 7, and the radius is 0.8 * 7 =
  // 5.6. The corners are expected in rising order, as the differences are not made positive.
  const float hx = (x2 - x1) / 2 + 2, hy = (y2 - y1) / 2 + 2;
  const float fRadius = 0.8f * std::min(hx, hy);
  GLUquadric* pQuad = GetQuadObj();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glColorMaterial(GL_FRONT, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glFrontFace(GL_CCW);
  // Attributes and matrices live on separate GL stacks, so both need their own push and pop.
  glPushMatrix();
  glTranslated(cx, cy, 0.0);
  glColor4f(r, g, b, a);
  gluDisk(pQuad, 0.0, fRadius, nSlices, nLoops);
  PopAndExtract();
  glPopAttrib();
}

// Draws a filled sector between two angles in degrees and, with nOutline > 0, a line around it.
// The shape has radius 0.5 before scaling, so dx and dy are full diameters.
void QvPipelineGL::DrawSolidCircle_GL(double x, double y, double z, double dx, double dy, int n, float rFill,
                                      float gFill, float bFill, double fStart, double fEnd, int nOutline, float rLine,
                                      float gLine, float bLine) {
  // The fan and its outline are built in buffers of fixed size: a count that does not fit draws
  // nothing rather than writing past them.
  const int kFanPoints = 2560, kOutlinePoints = 512;
  // The centre takes one point besides the n on the arc, so n may reach 2559 without an outline
  // and 511 with one. Leaving here, before any push, keeps both matrix stacks balanced.
  if (n < 1 || n + 1 > kFanPoints || (nOutline > 0 && n + 1 > kOutlinePoints)) return;
  float fFan[3 * kFanPoints];
  const double kDegToRad = 0.017453292;
  double px = 0.5 * std::cos(fStart * kDegToRad), py = 0.5 * std::sin(fStart * kDegToRad);
  // The n points include both ends, so there are n - 1 steps: from 0 to 90 degrees with n = 4 the
  // step is 30, giving points at 0, 30, 60 and 90. A single point has no step, which also avoids
  // the division by zero.
  const double fStep = n > 1 ? (fEnd - fStart) / (n - 1) * kDegToRad : 0.0;
  const double c = std::cos(fStep), s = std::sin(fStep);
  fFan[0] = fFan[1] = fFan[2] = 0.0f;
  for (int i = 1; i <= n; ++i) {
    fFan[3 * i] = static_cast<float>(px);
    fFan[3 * i + 1] = static_cast<float>(py);
    fFan[3 * i + 2] = 0.0f;
    // Turns the last point by the fixed step, so sine and cosine are needed only once. Both new
    // values must be computed before either old one is overwritten.
    const double qx = px * c - py * s, qy = py * c + px * s;
    px = qx, py = qy;
  }

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glColorMaterial(GL_FRONT, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // The software pipeline follows the GL transform, so picking sees the same sector.
  QvPipelineQV& kQV = QvItem::m_pipelineQV;
  // Every change to the GL matrix is mirrored here in the same order, and PopT1 must match this
  // push on the way out.
  kQV.PushT1();
  glPushMatrix();
  const QvMatrix4f mScale(dx, dy, 1.0, QV_TRANSFORM_SCALE), mMove(x, y, z, QV_TRANSFORM_TRANSLATION);
  // The scaling is issued before the move, so GL scales the move as well: with dx = 10 and x = 3
  // the centre lies at 30.
  kQV.PreMultiply(&mScale);
  glScaled(dx, dy, 1.0);
  kQV.PreMultiply(&mMove);
  glTranslated(x, y, z);
  QvGeoGL::Faces_GL(rFill, gFill, bFill, 1.0f, QV_FACE_TRIANGLE_FAN, QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, n + 1, fFan,
                    nullptr, nullptr, nullptr);
  if (nOutline > 0) {
    float fLoop[3 * kOutlinePoints];
    for (int i = 0; i <= n; ++i) {
      // The loop starts at the centre, so the outline follows both straight sides of the sector as
      // well as the arc. Its z of 20 lifts it out of the plane of the fan.
      fLoop[3 * i] = fFan[3 * i];
      fLoop[3 * i + 1] = fFan[3 * i + 1];
      fLoop[3 * i + 2] = 20.0f;
    }
    QvGeoGL::Lines_GL(rLine, gLine, bLine, 1.0f, QV_LINE_LOOP, QV_DIMENSION_3D, n + 1, fLoop, nullptr,
                      static_cast<float>(nOutline));
  }
  PopAndExtract();
  kQV.PopT1();
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
}

// Unpacks the two colours for the other overload. Three entries of each array are read even
// without an outline, so rgbLine may not be null.
void QvPipelineGL::DrawSolidCircle_GL(double x, double y, double z, double dx, double dy, int n, const double* rgbFill,
                                      double fStart, double fEnd, int nOutline, const double* rgbLine) {
  DrawSolidCircle_GL(x, y, z, dx, dy, n, static_cast<float>(rgbFill[0]), static_cast<float>(rgbFill[1]),
                     static_cast<float>(rgbFill[2]), fStart, fEnd, nOutline, static_cast<float>(rgbLine[0]),
                     static_cast<float>(rgbLine[1]), static_cast<float>(rgbLine[2]));
}
