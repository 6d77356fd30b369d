// Immediate-mode drawing of the primitives, the process-wide GL mutex and the default draw host.
//
// Sections:
// ---- The draw host ----
// ---- Basic primitives ----
// ---- Pieces drawn in layers ----
// ---- Filled rectangles ----
// ---- Text in a rectangle ----
// ---- Default skin and text ----
// ---- Matrices of a flat layer ----
// ---- A frame's clear put off ----
// ---- The window's depth as cleared ----
// ---- The panels' colour given by the window's clear ----
#include "geometry/GGEO_GL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <climits>
#include <array>
#include <optional>
#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

// No function here locks it. It is not recursive, so locking it again in a primitive would hang a
// caller that already holds it; the unguarded statics below count on that caller's lock.
std::mutex QvGeoGL::m_kMutex_GL;
// When off, line strips, line batches, layered pieces and held runs all fall back to drawing at
// once, in the order of the calls.
bool QvGeoGL::m_bBatchDraws = true;
bool QvGeoGL::m_bOpaqueUnblended = true;
bool QvGeoGL::m_bCoveredLeftOut = true;
bool QvGeoGL::m_bHandOverEarly = true;

namespace {

// Guards the host pointer alone. Being apart from the GL mutex, it lets text drawing fetch the
// host while GL work is going on.
std::mutex s_kHostMutex;
boost::shared_ptr<QvGeoDrawHost> s_spHost;

// The window point (wx, wy, wz) carried back through the current GL matrices and viewport, as
// gluUnProject does; false when the combined matrix cannot bring it back.
bool UnProjectCurrent(double wx, double wy, double wz, QvVector4f* pOut) {
  double mv[16], proj[16];
  GLint vp[4] = {0, 0, 1, 1};
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  // The viewport's width and height are divisors below.
  if (vp[2] == 0 || vp[3] == 0) return false;
  QvMatrix4f mModelView, mProjection;
  mModelView.SetOpenGLMatrix(mv);
  mProjection.SetOpenGLMatrix(proj);
  const QvMatrix4f mInverse = (mProjection * mModelView).GetInverse();
  // Window pixels become the range -1 to 1: in a viewport 800 wide starting at 0, wx = 400 gives 0
  // and wx = 800 gives 1. A wz of 0 gives -1, the near plane.
  const QvVector4f vNdc(2.0 * (wx - vp[0]) / vp[2] - 1.0, 2.0 * (wy - vp[1]) / vp[3] - 1.0, 2.0 * wz - 1.0, 1.0);
  QvVector4f v;
  mInverse.MultVec(&vNdc, &v);
  // With such a w there is no point to return, and pOut keeps its old value.
  if (v.m_fW == 0.0 || !std::isfinite(v.m_fW)) return false;
  pOut->Set(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW);
  return true;
}

}  // namespace

// ---- The draw host ----

boost::shared_ptr<QvGeoDrawHost> QvGeoDrawHost::Get_spGeoDrawHost() {
  // The default host is made on first use. The caller gets a shared pointer, so a host replaced
  // meanwhile lives on until that caller is done with it.
  std::lock_guard<std::mutex> lock(s_kHostMutex);
  if (!s_spHost) s_spHost.reset(new QvGeoDrawHost());
  return s_spHost;
}

// Passing null brings back the default: the next Get_spGeoDrawHost finds no host and makes a new
// one.
void QvGeoDrawHost::Set_spGeoDrawHost(const boost::shared_ptr<QvGeoDrawHost>& spHost) {
  std::lock_guard<std::mutex> lock(s_kHostMutex);
  s_spHost = spHost;
}

// The world length of a diagonal of 3 by 3 pixels on the near plane, not of one pixel. Where one
// unit covers one pixel the result is about 4.24. It is 0 when either point cannot be carried
// back, so a caller has to expect that before dividing by it.
double QvGeoDrawHost::Get_fScreenMetricWorld() {
  QvVector4f a, b;
  if (!UnProjectCurrent(0.0, 0.0, 0.0, &a) || !UnProjectCurrent(3.0, 3.0, 0.0, &b)) return 0.0;
  return (b - a).Get_fLength();
}

void QvGeoDrawHost::DrawPolySpheres_GL(double x, double y, double z, int nUnused, double fRadius, qvColorIndex k,
                                       qvGeoDrawMode eMode) {
  QvPipelineGL::DrawPolySpheres_GL(x, y, z, nUnused, fRadius, k, eMode);
}

// ---- Basic primitives ----

namespace {

// One client-array draw: the arrays given are enabled for the call and disabled after it.
void DrawArrays(GLenum eMode, int nCoords, int n, const float* pVertices, const float* pColors = nullptr,
                const float* pNormals = nullptr, const float* pTexCoords = nullptr) {
  // The arrays lie in the caller's memory and are read during glDrawArrays, so local arrays will
  // do. All are tightly packed: nCoords floats for a position, 4 for a colour, 3 for a normal, 2
  // for a texture coordinate.
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(nCoords, GL_FLOAT, 0, pVertices);
  if (pColors) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, pColors);
  }
  if (pNormals) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, pNormals);
  }
  if (pTexCoords) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, pTexCoords);
  }
  glDrawArrays(eMode, 0, n);
  // An array left enabled would make the next draw read through a pointer whose memory may be
  // gone.
  if (pTexCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (pNormals) glDisableClientState(GL_NORMAL_ARRAY);
  if (pColors) glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

GLenum FaceMode(qvFace e) {
  // Indexed by the value of qvFace, so the table has to keep the order of that enumeration. A
  // value outside it draws plain triangles.
  static const GLenum s_eModes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN,
                                    GL_QUADS,     GL_QUAD_STRIP,     GL_POLYGON};
  return (e >= QV_FACE_TRIANGLES && e <= QV_FACE_POLYGON) ? s_eModes[e] : GL_TRIANGLES;
}

GLenum LineMode(qvLine e) {
  // As with the faces, the order must match qvLine; an unknown value draws separate segments.
  static const GLenum s_eModes[] = {GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP};
  return (e >= QV_LINE_SEGMENTS && e <= QV_LINE_LOOP) ? s_eModes[e] : GL_LINES;
}

}  // namespace

void QvGeoGL::FlatQuad_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2) {
  // The corners go round the rectangle; in a zigzag order GL_QUADS would draw a crossed shape.
  const float v[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
  glColor4f(r, g, b, a);
  DrawArrays(GL_QUADS, 2, 4, v);
  CountPolygons(1, false);
}

void QvGeoGL::FlatQuad_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                  float x3, float y3, float x4, float y4) {
  // The corners are taken as given, so the caller has to list them in order around the quad.
  const float v[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  glShadeModel(GL_FLAT);
  glColor4f(r, g, b, a);
  DrawArrays(GL_QUADS, 2, 4, v);
  glShadeModel(GL_FLAT);
  CountPolygons(1, false);
}

void QvGeoGL::FlatTriangle_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                      float x3, float y3) {
  const float v[6] = {x1, y1, x2, y2, x3, y3};
  glShadeModel(GL_FLAT);
  glColor4f(r, g, b, a);
  DrawArrays(GL_TRIANGLES, 2, 3, v);
  glShadeModel(GL_FLAT);
  CountPolygons(1, false);
}

void QvGeoGL::SmoothQuad_GL_2D(float r1, float g1, float b1, float a1, float x1, float y1, float r2, float g2,
                               float b2, float a2, float x2, float y2, float r3, float g3, float b3, float a3,
                               float x3, float y3, float r4, float g4, float b4, float a4, float x4, float y4) {
  const float v[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  const float c[16] = {r1, g1, b1, a1, r2, g2, b2, a2, r3, g3, b3, a3, r4, g4, b4, a4};
  glShadeModel(GL_SMOOTH);
  DrawArrays(GL_QUADS, 2, 4, v, c);
  // Flat shading is the resting state these primitives leave behind. A caller that needs smooth
  // shading must set it again after each of them.
  glShadeModel(GL_FLAT);
  CountPolygons(1, false);
}

void QvGeoGL::SmoothQuad_GL_3D(float r1, float g1, float b1, float a1, float x1, float y1, float z1, float r2,
                               float g2, float b2, float a2, float x2, float y2, float z2, float r3, float g3,
                               float b3, float a3, float x3, float y3, float z3, float r4, float g4, float b4,
                               float a4, float x4, float y4, float z4) {
  const float v[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
  const float c[16] = {r1, g1, b1, a1, r2, g2, b2, a2, r3, g3, b3, a3, r4, g4, b4, a4};
  glShadeModel(GL_SMOOTH);
  DrawArrays(GL_QUADS, 3, 4, v, c);
  glShadeModel(GL_FLAT);
  CountPolygons(1, true);
}

void QvGeoGL::NormalQuad_GL_3D(float r, float g, float b, float a, float nx1, float ny1, float nz1, float x1,
                               float y1, float z1, float nx2, float ny2, float nz2, float x2, float y2, float z2,
                               float nx3, float ny3, float nz3, float x3, float y3, float z3, float nx4, float ny4,
                               float nz4, float x4, float y4, float z4) {
  const float v[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
  const float n[12] = {nx1, ny1, nz1, nx2, ny2, nz2, nx3, ny3, nz3, nx4, ny4, nz4};
  // One colour for the quad, repeated at each corner; only the normals differ from corner to
  // corner.
  const float c[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
  glShadeModel(GL_SMOOTH);
  DrawArrays(GL_QUADS, 3, 4, v, c, n);
  glShadeModel(GL_FLAT);
  CountPolygons(1, true);
}

void QvGeoGL::Faces_GL(float r, float g, float b, float a, qvFace eFace, qvDimension eDim, qvFaceRender eRender,
                       int n, const float* pVertices, const float* pColors, const float* pNormals,
                       const float* pTexCoords) {
  if (n <= 0 || !pVertices) return;
  // Counts for the whole draw only when pColors is null; with a colour array each vertex brings
  // its own.
  glColor4f(r, g, b, a);
  glShadeModel(eRender == QV_FACERENDER_SMOOTH ? GL_SMOOTH : GL_FLAT);
  DrawArrays(FaceMode(eFace), eDim == QV_DIMENSION_2D ? 2 : 3, n, pVertices, pColors, pNormals, pTexCoords);
  glShadeModel(GL_FLAT);
  CountPolygons(static_cast<unsigned>(n), eDim != QV_DIMENSION_2D);
}

void QvGeoGL::Lines_GL(float r, float g, float b, float a, qvLine eLine, qvDimension eDim, int n,
                       const float* pVertices, const float* pColors, float fWidth) {
  if (n <= 0 || !pVertices) return;
  glColor4f(r, g, b, a);
  glLineWidth(fWidth);
  DrawArrays(LineMode(eLine), eDim == QV_DIMENSION_2D ? 2 : 3, n, pVertices, pColors);
  // A width of 1 is the resting state, as flat shading is; a width set by the caller before the
  // call is not kept.
  glLineWidth(1.0f);
}

void QvGeoGL::EndSmoothLines_GL() {
  // The masks are read back and set again rather than pushed: the callers draw within pushed
  // attributes of their own, and the stack is only 16 deep.
  GLboolean abColor[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}, bDepth = GL_TRUE;
  // Read before the masks are closed, or the closed values would be the ones put back at the end.
  GLint nStencil = 0;
  glGetBooleanv(GL_COLOR_WRITEMASK, abColor);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &bDepth);
  glGetIntegerv(GL_STENCIL_WRITEMASK, &nStencil);
  glDisable(GL_LINE_SMOOTH);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glStencilMask(0);
  // One point goes through the pipeline with line smoothing already off. With colour, depth and
  // stencil writes masked it leaves no trace in the frame.
  glBegin(GL_POINTS);
  glVertex2f(0.0f, 0.0f);
  glEnd();
  glStencilMask(static_cast<GLuint>(nStencil));
  glDepthMask(bDepth);
  glColorMask(abColor[0], abColor[1], abColor[2], abColor[3]);
}

void QvGeoGL::LineStrips_GL(float r, float g, float b, float a, qvDimension eDim, const std::vector<float>& vfVertices,
                            const std::vector<int>& vnCounts, float fWidth) {
  // The strips lie one after another in vfVertices, and vnCounts gives the vertices of each. All
  // share one colour and width.
  const int nCoords = eDim == QV_DIMENSION_2D ? 2 : 3;
  std::vector<GLint> viFirst;
  std::vector<GLsizei> vnDraw;
  int nFirst = 0;
  for (const int n : vnCounts) {
    // A count that is negative or runs past the vertices ends the call. With 10 floats in 2D,
    // counts {3, 2} need 6 and then 10 floats and pass, while {3, 3} need 12 and stop at the
    // second. In the batched case nothing has been drawn by then; unbatched, the strips before it
    // have.
    if (n < 0 || static_cast<std::size_t>(nFirst + n) * nCoords > vfVertices.size()) return;
    if (!m_bBatchDraws) {
      Lines_GL(r, g, b, a, QV_LINE_STRIP, eDim, n, vfVertices.data() + static_cast<std::size_t>(nFirst) * nCoords,
               nullptr, fWidth);
    } else if (n > 0) {
      // Counts {3, 0, 2} give the starts {0, 3} and the counts {3, 2}: an empty strip is left out.
      viFirst.push_back(nFirst);
      vnDraw.push_back(n);
    }
    nFirst += n;
  }
  // Also the way out when batching is off, since the strips were then drawn in the loop and none
  // were collected.
  if (vnDraw.empty()) return;
  glColor4f(r, g, b, a);
  glLineWidth(fWidth);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(nCoords, GL_FLOAT, 0, vfVertices.data());
  // One call for all strips, yet the end of one is not joined to the start of the next.
  glMultiDrawArrays(GL_LINE_STRIP, viFirst.data(), vnDraw.data(), static_cast<GLsizei>(vnDraw.size()));
  glDisableClientState(GL_VERTEX_ARRAY);
  glLineWidth(1.0f);
}

void QvGeoGL::Line_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2, float fWidth) {
  const float v[4] = {x1, y1, x2, y2};
  Lines_GL(r, g, b, a, QV_LINE_SEGMENTS, QV_DIMENSION_2D, 2, v, nullptr, fWidth);
}

void QvGeoGL::Line_GL_3D(float r, float g, float b, float a, float x0, float y0, float z0, float x1, float y1, float z1,
                         float fWidth) {
  const float v[6] = {x0, y0, z0, x1, y1, z1};
  Lines_GL(r, g, b, a, QV_LINE_SEGMENTS, QV_DIMENSION_3D, 2, v, nullptr, fWidth);
}

QvGeoLineBatch::QvGeoLineBatch(qvDimension eDim) : m_nCoords(eDim == QV_DIMENSION_2D ? 2 : 3) {}

// Called before each line is added. Lines gather as long as colour and width stay the same; a
// change draws the waiting ones first, because Flush uses the stored colour and width that are
// about to be replaced.
void QvGeoLineBatch::Run(float r, float g, float b, float a, float fWidth) {
  if (!m_vfVertices.empty() && m_afColor[0] == r && m_afColor[1] == g && m_afColor[2] == b && m_afColor[3] == a &&
      m_fWidth == fWidth)
    return;
  Flush();
  m_afColor[0] = r, m_afColor[1] = g, m_afColor[2] = b, m_afColor[3] = a;
  m_fWidth = fWidth;
}

// In a 3D batch a flat line goes in at z = 0. Lines wait until the next change of colour or width
// or a Flush, so anything drawn directly in the meantime comes before them.
void QvGeoLineBatch::Add(float r, float g, float b, float a, float x1, float y1, float x2, float y2, float fWidth) {
  if (m_nCoords != 2) return Add3D(r, g, b, a, x1, y1, 0.0f, x2, y2, 0.0f, fWidth);
  Run(r, g, b, a, fWidth);
  m_vfVertices.insert(m_vfVertices.end(), {x1, y1, x2, y2});
  if (!QvGeoGL::m_bBatchDraws) Flush();
}

void QvGeoLineBatch::Add3D(float r, float g, float b, float a, float x0, float y0, float z0, float x1, float y1,
                           float z1, float fWidth) {
  Run(r, g, b, a, fWidth);
  // The coordinates per vertex are fixed for the life of the batch, so a 2D batch drops z instead
  // of mixing strides.
  if (m_nCoords == 3)
    m_vfVertices.insert(m_vfVertices.end(), {x0, y0, z0, x1, y1, z1});
  else
    m_vfVertices.insert(m_vfVertices.end(), {x0, y0, x1, y1});
  if (!QvGeoGL::m_bBatchDraws) Flush();
}

void QvGeoLineBatch::Flush() {
  if (m_vfVertices.empty()) return;
  // The vector holds floats: three lines in 2D are 12 floats and thus 6 vertices.
  const int nVertices = static_cast<int>(m_vfVertices.size()) / m_nCoords;
  QvGeoGL::Lines_GL(m_afColor[0], m_afColor[1], m_afColor[2], m_afColor[3], QV_LINE_SEGMENTS,
                    m_nCoords == 2 ? QV_DIMENSION_2D : QV_DIMENSION_3D, nVertices, m_vfVertices.data(), nullptr,
                    m_fWidth);
  // Emptied after the draw, so a second Flush does nothing and counts no draw.
  m_vfVertices.clear();
  ++m_nDraws;
}

// ---- Pieces drawn in layers ----

namespace {
// bOpen means that pieces are being gathered, bDrawing that the outermost scope is drawing them.
// They are never true together, and either one keeps a further scope from opening.
struct qvDrawLayers {
  bool bOpen = false, bDrawing = false;
  std::array<std::vector<std::function<void()>>, QV_DRAWLAYER_COUNT> avPieces;
};
// The GL work of the process is drawn under one mutex, one scope at a time.
qvDrawLayers& DrawLayers() {
  static qvDrawLayers s_kLayers;
  return s_kLayers;
}
}  // namespace

unsigned QvScopeDrawLayers::m_nPiecesLayered = 0;

namespace {
bool s_bSkinRunHeld = false;
void (*s_pfnEndHeld)() = nullptr;

// The layers whose pieces draw skin elements or texts and nothing else.
bool Get_bHeldLayer(std::size_t i) {
  return i == QV_DRAWLAYER_DOTS || i == QV_DRAWLAYER_MARKS || i == QV_DRAWLAYER_SHADE || i == QV_DRAWLAYER_HEAD_TEXT ||
         i == QV_DRAWLAYER_NUMBER;
}
}  // namespace

// Only the outermost scope holds; one made inside it leaves m_bOuter alone and its end changes
// nothing. With batching off nothing is held.
QvScopeHeldRuns::QvScopeHeldRuns() {
  if (s_bSkinRunHeld || !QvGeoGL::m_bBatchDraws) return;
  s_bSkinRunHeld = m_bOuter = true;
}

QvScopeHeldRuns::~QvScopeHeldRuns() {
  if (!m_bOuter) return;
  // The flag and the pointer are cleared before the call, so what the callback draws is not held
  // again and the callback cannot run twice for one run.
  s_bSkinRunHeld = false;
  void (*pfnEnd)() = s_pfnEndHeld;
  s_pfnEndHeld = nullptr;
  if (!pfnEnd) return;
  // An exception leaving a destructor would end the process.
  try {
    pfnEnd();
  } catch (...) {
  }
}

bool QvScopeHeldRuns::Get_bHeld() { return s_bSkinRunHeld; }

// One callback at a time: the last one set is called, once, when the outermost scope ends.
void QvScopeHeldRuns::Set_pfnEnd(void (*pfnEnd)()) { s_pfnEndHeld = pfnEnd; }

QvScopeDrawLayers::QvScopeDrawLayers() {
  qvDrawLayers& k = DrawLayers();
  // A scope inside another leaves the gathering to the outer one. A scope made by a piece while
  // the layers are being drawn does not open either, so that piece's own drawing happens at once.
  if (k.bOpen || k.bDrawing) return;
  k.bOpen = m_bOuter = true;
}

QvScopeDrawLayers::~QvScopeDrawLayers() {
  if (!m_bOuter) return;
  qvDrawLayers& k = DrawLayers();
  // Closed before the first piece runs: a piece that calls QvDrawInLayer then draws directly,
  // where it would otherwise append to the list being walked.
  k.bOpen = false;
  k.bDrawing = true;
  // A piece that fails leaves the pieces after it undrawn, never half a list waiting for the next scope.
  try {
    for (std::size_t i = 0; i < k.avPieces.size(); ++i) {
      std::vector<std::function<void()>>& v = k.avPieces[i];
      // Lives for one turn of the loop, so what was held is drawn before the first piece of the
      // next layer. An empty layer starts no run.
      std::optional<QvScopeHeldRuns> run;
      if (Get_bHeldLayer(i) && !v.empty()) run.emplace();
      for (const std::function<void()>& fn : v) {
        fn();
        ++m_nPiecesLayered;
      }
      v.clear();
    }
  } catch (...) {
  }
  // After a failure the layers not reached still hold their pieces, which would otherwise show up
  // in the next scope.
  for (std::vector<std::function<void()>>& v : k.avPieces) v.clear();
  k.bDrawing = false;
}

bool QvScopeDrawLayers::Get_bWaiting() { return DrawLayers().bOpen && QvGeoGL::m_bBatchDraws; }

// Draws at once when no scope is open, when batching is off or when the layer is out of range.
// Otherwise the function runs only at the end of the outermost scope, so whatever it refers to
// must live until then.
void QvDrawInLayer(qvDrawLayer eLayer, std::function<void()> fnDraw) {
  qvDrawLayers& k = DrawLayers();
  const int i = static_cast<int>(eLayer);
  if (!k.bOpen || !QvGeoGL::m_bBatchDraws || i < 0 || i >= QV_DRAWLAYER_COUNT) {
    fnDraw();
    return;
  }
  k.avPieces[static_cast<std::size_t>(i)].push_back(std::move(fnDraw));
}

// n counts vertices, four to a quad, not quads.
void QvGeoGL::TexturedQuads_GL(int nCoords, int n, const float* pVertices, const float* pTexCoords) {
  if (n <= 0 || !pVertices || !pTexCoords) return;
  // Pushing the client state keeps the caller's own array pointers and switches, which simply
  // disabling the arrays afterwards would not.
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(nCoords, GL_FLOAT, 0, pVertices);
  glTexCoordPointer(2, GL_FLOAT, 0, pTexCoords);
  glDrawArrays(GL_QUADS, 0, n);
  glPopClientAttrib();
  // Array drawing leaves the current texture coordinate undefined, so it is set to that of the
  // last vertex, as glBegin and glEnd would leave it. For n = 4 these are entries 6 and 7.
  glTexCoord2f(pTexCoords[2 * n - 2], pTexCoords[2 * n - 1]);
}

void QvGeoGL::Point_GL_2D(float r, float g, float b, float a, float x, float y, float fSize) {
  const float v[2] = {x, y};
  glColor4f(r, g, b, a);
  glPointSize(fSize);
  DrawArrays(GL_POINTS, 2, 1, v);
  glPointSize(1.0f);
}

void QvGeoGL::Point_GL_3D(float r, float g, float b, float a, float x, float y, float z, float fSize) {
  const float v[3] = {x, y, z};
  glColor4f(r, g, b, a);
  glPointSize(fSize);
  DrawArrays(GL_POINTS, 3, 1, v);
  glPointSize(1.0f);
}

// Normals go by quad, colours and positions by vertex. Vertex 1 of quad 2 is vertex 9: its
// position starts at float 27, its colour at 36, and its quad's normal at 6.
void QvGeoGL::Quads_GL(int nQuads, const float* pVertices, const float* pNormals, const float* pcRgba) {
  if (nQuads <= 0 || !pVertices) return;
  glShadeModel(GL_SMOOTH);
  glBegin(GL_QUADS);
  for (int q = 0; q < nQuads; ++q) {
    if (pNormals) glNormal3fv(pNormals + 3 * q);
    for (int v = 0; v < 4; ++v) {
      const int i = 4 * q + v;
      if (pcRgba) glColor4fv(pcRgba + 4 * i);
      glVertex3fv(pVertices + 3 * i);
    }
  }
  glEnd();
  CountPolygons(static_cast<unsigned>(nQuads), true);
}

void QvGeoGL::HandOverQueued() {
  // glFlush sends off the queued commands without waiting for them to finish, so the CPU can go on
  // meanwhile.
  if (m_bHandOverEarly) glFlush();
}

// The largest single call is kept along with the mesh current at that time. On a tie the earlier
// mesh stays.
void QvGeoGL::CountPolygons(unsigned n, bool b3D) {
  QvGeoUtils::m_nPolyCount[b3D ? QV_POLYCOUNT_3D : QV_POLYCOUNT_2D] += n;
  if (n > QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_BIGGEST]) {
    QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_BIGGEST] = n;
    QvGeoUtils::m_wszBiggestMesh = QvGeoUtils::m_wszCurrentMesh;
  }
}

// ---- Filled rectangles ----

bool QvGeoGL::Get_bBlendReplacesOpaque() {
  if (!glIsEnabled(GL_BLEND)) return true;
  GLint aiBlend[6] = {0, 0, 0, 0, 0, 0};
  glGetIntegerv(GL_BLEND_SRC_RGB, &aiBlend[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &aiBlend[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &aiBlend[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &aiBlend[3]);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &aiBlend[4]);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &aiBlend[5]);
  // Holds for a colour with alpha 1 only: the source factor is then 1 and the destination factor
  // 0, so 0.4 over 0.9 gives 0.4 * 1 + 0.9 * 0 = 0.4. With a lower alpha GL_ONE_MINUS_SRC_ALPHA
  // lets the old colour through.
  const auto Over = [](GLint eSrc, GLint eDst) {
    return (eSrc == GL_ONE || eSrc == GL_SRC_ALPHA) && (eDst == GL_ONE_MINUS_SRC_ALPHA || eDst == GL_ZERO);
  };
  // Colour and alpha can have separate factors, so both pairs must pass. An equation other than
  // addition could change even an opaque colour.
  return Over(aiBlend[0], aiBlend[1]) && Over(aiBlend[2], aiBlend[3]) && aiBlend[4] == GL_FUNC_ADD &&
         aiBlend[5] == GL_FUNC_ADD;
}

// Meant for fills whose alpha is 1, which the caller has to check. Blending is switched back on
// only if this scope switched it off.
QvScopeOpaqueFill::QvScopeOpaqueFill() {
  if (!QvGeoGL::m_bOpaqueUnblended || !glIsEnabled(GL_BLEND) || !QvGeoGL::Get_bBlendReplacesOpaque()) return;
  glDisable(GL_BLEND);
  m_bRestore = true;
}

QvScopeOpaqueFill::~QvScopeOpaqueFill() {
  if (m_bRestore) glEnable(GL_BLEND);
}

void QvGeoGL::SolidQuad(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                        qvBackDrawType eType, float r2, float g2, float b2, qvStipplePattern ePattern) {
  CountPolygons(1, false);
  // An opaque fill blended "over" gives the same bytes as one written straight; unblended, a
  // software renderer writes it at a fraction of the cost, and skips what it covers whole.
  // Only the groups it changes are saved: the colour, the switches, the shading and colour
  // material, the stipple. Saving every group (textures and lights among them) and restoring it
  // made the driver take up its whole state again at the next draw, for each fill.
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_STIPPLE_BIT);
  std::optional<QvScopeOpaqueFill> opaque;
  // A stippled fill keeps blending as it is. The scope ends after glPopAttrib and then enables
  // blending once more, which agrees with the popped state because it acts only where blending was
  // on.
  if (a >= 1.0f && eType != QV_BACKDRAWTYPE_STIPPLE) opaque.emplace();
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_CULL_FACE);
  const unsigned char* pMask =
      eType == QV_BACKDRAWTYPE_STIPPLE ? QvPipelineGL::GetStipplePattern(ePattern) : nullptr;
  switch (eType) {
    case QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL:
      // Both left corners take the first colour and both right corners the second; the vertical
      // case has the first along y2 and the second along y1.
      SmoothQuad_GL_2D(r, g, b, a, x1, y2, r, g, b, a, x1, y1, r2, g2, b2, a, x2, y1, r2, g2, b2, a, x2, y2);
      break;
    case QV_BACKDRAWTYPE_GRADIENT_VERTICAL:
      SmoothQuad_GL_2D(r, g, b, a, x1, y2, r2, g2, b2, a, x1, y1, r2, g2, b2, a, x2, y1, r, g, b, a, x2, y2);
      break;
    case QV_BACKDRAWTYPE_RADIAL: {
      const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
      // Ten points: the centre, then the corners and side middles in order around the edge,
      // starting and ending at (x1, y1).
      const float v[20] = {cx, cy, x1, y1, x1, cy, x1, y2, cx, y2, x2, y2, x2, cy, x2, y1, cx, y1, x1, y1};
      // The centre in colour 1, the nine rim points (the first repeated to close) in colour 2.
      float c[40] = {r, g, b, a};
      for (int i = 1; i < 10; ++i) {
        c[4 * i] = r2;
        c[4 * i + 1] = g2;
        c[4 * i + 2] = b2;
        c[4 * i + 3] = a;
      }
      glShadeModel(GL_SMOOTH);
      DrawArrays(GL_TRIANGLE_FAN, 2, 10, v, c);
      glShadeModel(GL_FLAT);
      break;
    }
    default:
      // A stipple without a mask must not switch stippling on: it fills unstippled.
      if (pMask) {
        glPolygonStipple(pMask);
        glEnable(GL_POLYGON_STIPPLE);
      }
      // Drawn as the gradients are, a colour at each corner and smooth shading, the four colours
      // the same (so are the pixels): the software renderer compiles its code for each new way of
      // drawing it meets, and a plain fill beside a gradient (the Switch Bar's) made it compile two
      // (some 7 ms of the first frame).
      SmoothQuad_GL_2D(r, g, b, a, x1, y1, r, g, b, a, x2, y1, r, g, b, a, x2, y2, r, g, b, a, x1, y2);
      if (pMask) glDisable(GL_POLYGON_STIPPLE);
      break;
  }
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
}

// ---- Text in a rectangle ----

namespace {

// From 10 to 110 with a text 40 wide and an inset of 4, left gives 14, centred 40 and right 66. A
// centred text wider than its rectangle starts left of x1. Any other alignment starts at x1
// without inset.
float TextX(qvTextAlign eAlign, float x1, float x2, float w, float fInset) {
  switch (eAlign) {
    case QV_TEXTALIGN_LEFT:
      return x1 + fInset;
    case QV_TEXTALIGN_CENTERED:
      return x1 + (x2 - x1) / 2 - w / 2;
    case QV_TEXTALIGN_RIGHT:
      return x2 - w - fInset;
    default:
      return x1;
  }
}

}  // namespace

void QvGeoGL::Draw_TextRect(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2, float y2,
                            float r, float g, float b, float a, QvBBox* pBox, float fSize) {
  if (wszText) {
    const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
    const std::wstring wsz(wszText);
    const float w = spHost->Get_fStringWidth(wsz, fSize);
    const double rgb[3] = {r, g, b};
    // The height is the middle of the rectangle less a fixed 4, whatever the font size: between 0
    // and 20 the text is placed at 6.
    spHost->DrawText_GL(wsz, TextX(eAlign, x1, x2, w, 4.0f), y1 + (y2 - y1) / 2 - 4, rgb, a, fSize);
  }
  // Done for a null text too, so the caller gets the rectangle even where nothing was written.
  SaveScreenBBox(x1, y1, x2, y2, pBox);
}

void QvGeoGL::Draw_TextRect_PRECISE(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2,
                                    float y2, float r, float g, float b, float a, QvBBox* pBox, float fSize,
                                    float fVertical) {
  if (wszText) {
    const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
    const std::wstring wsz(wszText);
    const float w = spHost->Get_fStringWidth(wsz, fSize);
    const float h = spHost->Get_fStringHeight(wsz, fSize);
    // Left has no inset here: the text starts at x1 like justified text.
    const float x = eAlign == QV_TEXTALIGN_LEFT ? x1 : TextX(eAlign, x1, x2, w, 0.0f);
    const double rgb[3] = {r, g, b};
    // The height is counted from y1 in parts of the text's own height: with y1 = 100, a height of
    // 12 and fVertical = 0.5 it is 106. y2 has no say in it.
    spHost->DrawText_GL(wsz, x, y1 + h * fVertical, rgb, a, fSize);
  }
  SaveScreenBBox(x1, y1, x2, y2, pBox);
}

void QvGeoGL::SaveScreenBBox(float x1, float y1, float x2, float y2, QvBBox* pBox) {
  if (!pBox) return;
  // The corners may come in either order; the box receives them sorted, and flat at z = 0.
  pBox->Set(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2), 0.0, 0.0);
  pBox->m_bEmpty = false;
}

// ---- Default skin and text ----

float QvGeoDrawHost::Get_fStringWidth(const std::wstring& wszText, float fSize) {
  if (wszText.empty()) return 1.0f;
  // An estimate without a font: six tenths of the size for each character, so 10 characters at
  // size 12 give 72. An empty text counts as 1 wide.
  return std::round(0.6f * fSize * static_cast<float>(wszText.size()));
}

float QvGeoDrawHost::Get_fStringHeight(const std::wstring& wszText, float fSize) {
  if (wszText.empty()) return 1.0f;
  return std::round(fSize);
}

void QvGeoDrawHost::Draw_TextRect(const std::wstring& wszText, int iAlign, float x0, float y0, float x1, float y1,
                                  float r, float g, float b, float a, float fSize) {
  QvGeoGL::Draw_TextRect(wszText.c_str(), static_cast<qvTextAlign>(iAlign), x0, y0, x1, y1, r, g, b, a, nullptr,
                         fSize);
}

int QvGeoDrawHost::GetPtsVisibility(int n, const QvVector4f* pts) {
  return QvItem::m_pipelineQV.GetPtsVisibility(n, pts);
}

// Before the widget layer installs its skin, each element is a flat grey of its own so that the
// node layout can be seen (and checked) without the atlases.
void QvGeoDrawHost::Draw_GLTextureUI(int iElement, int /*iFrame*/, float x0, float y0, float x1, float y1,
                                     float /*fSkinScale*/, int /*iState*/) {
  // The remainder runs from 0 to 10, which spreads the greys from 0.25 to 0.75. Element 1 gives 37
  // % 11 = 4 and a grey of 0.45, element 2 gives 8 and 0.65; the greys repeat after 11 elements.
  const float fGrey = 0.25f + 0.5f * static_cast<float>((iElement * 37) % 11) / 10.0f;
  QvGeoGL::SolidQuad(x0, y0, x1, y1, fGrey, fGrey, fGrey, 1.0f);
}

void QvGeoDrawHost::Draw_GLTextureUI_Ink(int /*iElement*/, int /*iFrame*/, float x0, float y0, float x1, float y1,
                                         const float* pfInk) {
  if (pfInk) QvGeoGL::SolidQuad(x0, y0, x1, y1, pfInk[0], pfInk[1], pfInk[2], pfInk[3]);
}

void QvGeoDrawHost::Draw_GLTextureUIs(int iElement, int iFrame, int n, const float* pfRects, float fSkinScale,
                                      int iState) {
  // Four floats for each rectangle, in the order x0, y0, x1, y1. A null list draws nothing.
  for (int i = 0; i < n && pfRects; ++i)
    Draw_GLTextureUI(iElement, iFrame, pfRects[4 * i], pfRects[4 * i + 1], pfRects[4 * i + 2], pfRects[4 * i + 3],
                     fSkinScale, iState);
}

void QvGeoDrawHost::DrawTextureArrowTriangle_GL(float x0, float y0, float x1, float y1, float fInset,
                                                const double* rgba, int iDirection) {
  x0 += fInset;
  y0 += fInset;
  x1 -= fInset;
  y1 -= fInset;
  // The inset is taken off all four sides, so a box 10 wide with an inset of 5 has nothing left to
  // draw.
  if (x1 <= x0 || y1 <= y0) return;
  const float xm = 0.5f * (x0 + x1);
  const float ym = 0.5f * (y0 + y1);
  // Corners of the triangle pointing up, down, left and right (any other direction points right).
  const float fCorners[4][6] = {{x0, y0, x1, y0, xm, y1},
                                {x0, y1, xm, y0, x1, y1},
                                {x1, y0, x1, y1, x0, ym},
                                {x0, y0, x1, ym, x0, y1}};
  const float* p = fCorners[(iDirection >= 0 && iDirection < 4) ? iDirection : 3];
  // Without a colour the triangle takes the current GL colour.
  if (rgba) glColor4d(rgba[0], rgba[1], rgba[2], rgba[3]);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 3; ++i) glVertex2f(p[2 * i], p[2 * i + 1]);
  glEnd();
}

// ---- Matrices of a flat layer ----

void QvGeoGL::PushMatrices_GL(const float* pfProjection, const float* pfBox) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  if (pfProjection) {
    glLoadMatrixf(pfProjection);
  } else if (pfBox) {
    glLoadIdentity();
    glOrtho(pfBox[0], pfBox[2], pfBox[1], pfBox[3], -10.0, 10.0);
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void QvGeoGL::PopMatrices_GL() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // Left in modelview mode, as PushMatrices_GL leaves it, so matrix calls that follow do not land
  // on the projection.
  glMatrixMode(GL_MODELVIEW);
}

// ---- A frame's clear put off ----

bool QvPendingClear::m_bPutOff = true;

namespace {

// A clear that has been asked for but not made. aiRect is x, y, width and height, unlike the
// copy's rectangle in MakeAround, which is given by its two corners.
struct qvPendingClear {
  bool bSet = false;
  GLint aiRect[4] = {0, 0, 0, 0};
  GLfloat afColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  GLboolean abMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLint nFramebuffer = 0;
};

qvPendingClear& Pending() {
  static qvPendingClear s_kPending;
  return s_kPending;
}

}  // namespace

void QvPendingClear::Put(const int* aiRect, const float* afColor) {
  qvPendingClear& k = Pending();
  std::copy(aiRect, aiRect + 4, k.aiRect);
  std::copy(afColor, afColor + 4, k.afColor);
  // The mask and framebuffer are noted now because they may have changed by the time the clear is
  // made. A clear still waiting from before is replaced, not made.
  glGetBooleanv(GL_COLOR_WRITEMASK, k.abMask);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &k.nFramebuffer);
  k.bSet = true;
  if (!m_bPutOff) Make();
}

void QvPendingClear::Make() { MakeAround(nullptr); }

bool QvPendingClear::Get_bPending() { return Pending().bSet; }

// Makes the waiting clear, leaving out the part a copy is about to write. aiCopy is x0, y0, x1,
// y1, and the caller has to fill it completely, since those pixels stay uncleared. Null clears
// everything; with no clear waiting nothing happens.
void QvPendingClear::MakeAround(const int* aiCopy) {
  qvPendingClear& k = Pending();
  if (!k.bSet) return;
  k.bSet = false;
  const int px0 = k.aiRect[0], py0 = k.aiRect[1], px1 = px0 + k.aiRect[2], py1 = py0 + k.aiRect[3];
  // The copy writes its rectangle inside the scissor; the clear covers the rest of its own.
  int cx0 = px0, cy0 = py0, cx1 = px0, cy1 = py0;
  if (aiCopy) {
    cx0 = std::max(px0, aiCopy[0]), cy0 = std::max(py0, aiCopy[1]);
    cx1 = std::min(px1, aiCopy[2]), cy1 = std::min(py1, aiCopy[3]);
    // Pixels of the copy outside the scissor will not be written, so they have to stay with the
    // clear.
    if (glIsEnabled(GL_SCISSOR_TEST)) {
      GLint ai[4] = {0, 0, 0, 0};
      glGetIntegerv(GL_SCISSOR_BOX, ai);
      cx0 = std::max(cx0, ai[0]), cy0 = std::max(cy0, ai[1]);
      cx1 = std::min(cx1, ai[0] + ai[2]), cy1 = std::min(cy1, ai[1] + ai[3]);
    }
  }
  // The whole rectangle, or the four strips around the copy (an empty strip is left out).
  const bool bAround = cx1 > cx0 && cy1 > cy0;
  // For a rectangle 0, 0 to 100, 80 and a copy 20, 10 to 60, 50 the strips run below (y 0 to 10),
  // above (50 to 80), left (x 0 to 20) and right (60 to 100). They cover 1000 + 3000 + 800 + 1600
  // = 6400 pixels, the 8000 less the copy's 1600, and none twice. A copy over the whole rectangle
  // leaves four empty strips and no clear.
  const std::array<std::array<int, 4>, 4> aStrips =
      bAround ? std::array<std::array<int, 4>, 4>{{{px0, py0, px1, cy0},
                                                    {px0, cy1, px1, py1},
                                                    {px0, cy0, cx0, cy1},
                                                    {cx1, cy0, px1, cy1}}}
              : std::array<std::array<int, 4>, 4>{{{px0, py0, px1, py1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
  // The state the clear was asked in, for the clear alone.
  GLint nFramebuffer = 0, aiScissor[4] = {0, 0, 0, 0};
  GLfloat afClear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  GLboolean abMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  // All the state touched below is read first and put back at the end, because this runs in the
  // middle of other drawing.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &nFramebuffer);
  glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, afClear);
  glGetBooleanv(GL_COLOR_WRITEMASK, abMask);
  const bool bScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  if (nFramebuffer != k.nFramebuffer) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(k.nFramebuffer));
  glColorMask(k.abMask[0], k.abMask[1], k.abMask[2], k.abMask[3]);
  glClearColor(k.afColor[0], k.afColor[1], k.afColor[2], k.afColor[3]);
  // glClear heeds the scissor, which is what limits it to a strip.
  glEnable(GL_SCISSOR_TEST);
  for (const std::array<int, 4>& r : aStrips) {
    // A copy touching an edge gives an empty strip.
    if (r[2] <= r[0] || r[3] <= r[1]) continue;
    glScissor(r[0], r[1], r[2] - r[0], r[3] - r[1]);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glScissor(aiScissor[0], aiScissor[1], aiScissor[2], aiScissor[3]);
  if (!bScissor) glDisable(GL_SCISSOR_TEST);
  glClearColor(afClear[0], afClear[1], afClear[2], afClear[3]);
  glColorMask(abMask[0], abMask[1], abMask[2], abMask[3]);
  if (nFramebuffer != k.nFramebuffer) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(nFramebuffer));
}

// ---- The window's depth as cleared ----

bool QvWindowDepth::m_bKept = true;

namespace {

// Remembers that the depth buffer still holds nothing but its clear value, together with the
// framebuffer and the value this is true for.
struct qvWindowDepth {
  bool bUntouched = false;
  GLint nFramebuffer = 0;
  GLfloat fClear = 1.0f;
};

qvWindowDepth& WindowDepth() {
  static qvWindowDepth s_kDepth;
  return s_kDepth;
}

}  // namespace

// To be called right after the depth clear, while its framebuffer and clear value are still in
// force, since both are read back from GL.
void QvWindowDepth::Cleared() {
  qvWindowDepth& k = WindowDepth();
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &k.nFramebuffer);
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &k.fClear);
  k.bUntouched = true;
}

// Has to be called by whatever may write depth; otherwise the buffer would go on counting as
// cleared.
void QvWindowDepth::Touch() { WindowDepth().bUntouched = false; }

bool QvWindowDepth::Get_bUntouched() {
  const qvWindowDepth& k = WindowDepth();
  if (!m_bKept || !k.bUntouched) return false;
  // True only where another depth clear would change nothing: the same framebuffer is bound and
  // the clear value is the one used. With a different value the buffer would no longer match,
  // untouched or not.
  GLint nFramebuffer = 0;
  GLfloat fClear = 0.0f;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &nFramebuffer);
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &fClear);
  return nFramebuffer == k.nFramebuffer && fClear == k.fClear;
}

// ---- The panels' colour given by the window's clear ----

bool QvClearedFills::m_bEnabled = true;

namespace {

// A promise that a rectangle of the window still shows the clear colour, so that one fill by its
// owner can be left out. pKey names the fill, and the widgets in vpAllowed may be drawn in between
// without ending it. The rectangle is in window pixels, with x2 and y2 just outside.
struct qvClearedGrant {
  const void* pKey = nullptr;
  const void* pOwner = nullptr;
  std::vector<const void*> vpAllowed;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The owner is being drawn: its fills may take the grant until the next widget.
  bool bOwnerDrawing = false;
};

struct qvBoxArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool bSet = false;
};

// The colour, size and framebuffer of the window's clear, with the grants resting on it. vBoxAreas
// is indexed by box number, and bSet tells the known areas from gaps.
struct qvClearedFills {
  bool bActive = false;
  std::vector<qvBoxArea> vBoxAreas;
  float afRgb[3] = {0, 0, 0};
  int w = 0, h = 0;
  GLint nFramebuffer = 0;
  std::vector<qvClearedGrant> vGrants;
};

qvClearedFills& ClearedFills() {
  static qvClearedFills s_k;
  return s_k;
}

// The current matrices and viewport map drawing units to the window's pixels one to one, origin
// at the lower left, as the widget layer's own projection does.
bool WindowPixelProjection(int w, int h) {
  GLint aiViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  // A viewport that is moved or of another size would put the fill on other pixels than its
  // coordinates say.
  if (aiViewport[0] != 0 || aiViewport[1] != 0 || aiViewport[2] != w || aiViewport[3] != h) return false;
  GLfloat afModel[16], afProjection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, afModel);
  glGetFloatv(GL_PROJECTION_MATRIX, afProjection);
  const GLfloat afIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // glOrtho(0, w, 0, h, -1, 1), as qvuiDisplay sets it.
  const GLfloat afOrtho[16] = {
      2.0f / static_cast<float>(w), 0, 0, 0, 0, 2.0f / static_cast<float>(h), 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  // The modelview must be exactly the identity. The projection may differ in the last digits, as
  // its terms are computed: for 800 pixels the first is 2 / 800 = 0.0025. The layout is by
  // columns, so the two offsets of -1 stand at entries 12 and 13.
  for (int i = 0; i < 16; ++i)
    if (afModel[i] != afIdentity[i] || std::fabs(afProjection[i] - afOrtho[i]) > 1e-6f) return false;
  return true;
}

}  // namespace

// Belongs with a clear of the window to rgb, made in the framebuffer bound now. Grants and box
// areas of an earlier round are dropped, since they rested on another clear.
void QvClearedFills::Begin(const float rgb[3], int w, int h) {
  qvClearedFills& k = ClearedFills();
  k.bActive = true;
  for (int i = 0; i < 3; ++i) k.afRgb[i] = rgb[i];
  k.w = w;
  k.h = h;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &k.nFramebuffer);
  k.vGrants.clear();
  k.vBoxAreas.clear();
}

void QvClearedFills::End() {
  qvClearedFills& k = ClearedFills();
  k.bActive = false;
  k.vGrants.clear();
  k.vBoxAreas.clear();
}

bool QvClearedFills::Get_bActive() { return ClearedFills().bActive; }

void QvClearedFills::Grant(const void* pKey, const void* pOwner, const std::vector<const void*>& vpAllowed, int x1,
                           int y1, int x2, int y2) {
  qvClearedFills& k = ClearedFills();
  // Grants count only between Begin and End, and an empty rectangle could not cover a fill.
  if (!k.bActive || x1 >= x2 || y1 >= y2) return;
  qvClearedGrant g;
  g.pKey = pKey;
  g.pOwner = pOwner;
  g.vpAllowed = vpAllowed;
  g.x1 = x1, g.y1 = y1, g.x2 = x2, g.y2 = y2;
  k.vGrants.push_back(std::move(g));
}

void QvClearedFills::Set_BoxArea(int eBox, int x1, int y1, int x2, int y2) {
  qvClearedFills& k = ClearedFills();
  if (!k.bActive || eBox < 0) return;
  // Box numbers may come in any order: setting box 3 in an empty list makes four entries, of which
  // 0 to 2 stay unset.
  if (static_cast<size_t>(eBox) >= k.vBoxAreas.size()) k.vBoxAreas.resize(static_cast<size_t>(eBox) + 1);
  k.vBoxAreas[static_cast<size_t>(eBox)] = {x1, y1, x2, y2, true};
}

// To be called before each widget is drawn, in drawing order. This is how a grant learns that its
// owner's turn has come, that the turn is over, or that something else may have painted over its
// rectangle.
void QvClearedFills::Drawing(const void* pWidget, int eBox) {
  qvClearedFills& k = ClearedFills();
  if (k.vGrants.empty()) return;
  const bool bKnown =
      eBox >= 0 && static_cast<size_t>(eBox) < k.vBoxAreas.size() && k.vBoxAreas[static_cast<size_t>(eBox)].bSet;
  // A widget whose box has no known area is taken to cover the whole window, so it ends all grants
  // that do not allow it.
  const qvBoxArea area =
      bKnown ? k.vBoxAreas[static_cast<size_t>(eBox)] : qvBoxArea{INT_MIN, INT_MIN, INT_MAX, INT_MAX, true};
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  std::vector<qvClearedGrant> vKept;
  for (qvClearedGrant& g : k.vGrants) {
    if (g.bOwnerDrawing) continue;  // the owner's draw is over
    // From here until the next call the owner's fills may use the grant; before that Take refuses
    // it.
    if (pWidget == g.pOwner) {
      g.bOwnerDrawing = true;
    } else if (std::find(g.vpAllowed.begin(), g.vpAllowed.end(), pWidget) == g.vpAllowed.end() &&
               x1 < g.x2 && g.x1 < x2 && y1 < g.y2 && g.y1 < y2) {
      // This widget may have painted on the rectangle, so the clear colour can no longer be
      // counted on. Rectangles that only share an edge do not meet: an area ending at 100 leaves a
      // grant starting at 100 alone.
      continue;
    }
    vKept.push_back(std::move(g));
  }
  k.vGrants.swap(vKept);
}

// True means that the clear has already given these pixels their colour and the caller can leave
// the fill out. On false the caller must draw it as usual.
bool QvClearedFills::Take(const void* pKey, float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) {
  qvClearedFills& k = ClearedFills();
  if (!k.bActive) return false;
  const auto it = std::find_if(k.vGrants.begin(), k.vGrants.end(),
                               [pKey](const qvClearedGrant& t) { return t.pKey == pKey && t.bOwnerDrawing; });
  if (it == k.vGrants.end()) return false;
  // Copied, because erasing ends the iterator. The grant is spent even if a check below fails, as
  // the fill is then drawn and the promise has served its turn.
  const qvClearedGrant grant = *it;
  k.vGrants.erase(it);
  // The colours are compared exactly, as even a small difference could give other bytes. The edges
  // are then rounded outwards: in a grant from 10 to 50 a fill from 10.2 to 49.5 reaches 10 to 50
  // and fits, while one ending at 50.1 reaches 51 and does not.
  if (a != 1.0f || r != k.afRgb[0] || g != k.afRgb[1] || b != k.afRgb[2]) return false;
  // Every pixel the fill could reach lies in the grant.
  if (std::floor(std::min(x1, x2)) < static_cast<float>(grant.x1) ||
      std::floor(std::min(y1, y2)) < static_cast<float>(grant.y1) ||
      std::ceil(std::max(x1, x2)) > static_cast<float>(grant.x2) ||
      std::ceil(std::max(y1, y2)) > static_cast<float>(grant.y2))
    return false;
  GLint nFramebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &nFramebuffer);
  // The clear coloured one framebuffer only; a fill going to another has to be drawn.
  if (nFramebuffer != k.nFramebuffer) return false;
  // Nothing that would make the fill write other bytes than its colour, or none: a depth or stencil
  // test, a logic operation, a masked channel, blending that does not leave an opaque colour as it is,
  // a texture or fog over the fill's colour, a program of its own, faces drawn as lines.
  if (glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_STENCIL_TEST) || glIsEnabled(GL_COLOR_LOGIC_OP) ||
      glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_FOG) || !QvGeoGL::Get_bBlendReplacesOpaque())
    return false;
  GLint nProgram = 0, aiPolygonMode[2] = {0, 0};
  glGetIntegerv(GL_CURRENT_PROGRAM, &nProgram);
  glGetIntegerv(GL_POLYGON_MODE, aiPolygonMode);
  if (nProgram != 0 || aiPolygonMode[0] != GL_FILL || aiPolygonMode[1] != GL_FILL) return false;
  GLboolean abMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, abMask);
  if (!abMask[0] || !abMask[1] || !abMask[2] || !abMask[3]) return false;
  // The checks above compared the fill's coordinates with window pixels, which means something
  // only if the current matrices map the one to the other unchanged.
  return WindowPixelProjection(k.w, k.h);
}
