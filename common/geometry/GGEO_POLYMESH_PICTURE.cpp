// A frame mesh's picture kept between frames. A slide's page and its cells are 64 x 64 gradient
// meshes, a fill and a vignette, that change only when their look does; but thousands of small
// triangles cost the software renderer several milliseconds each, every frame. Where the mesh
// lands on screen as an upright rectangle, it is drawn once into a texture of exactly those
// pixels, with its alpha premultiplied, and that texture is laid over the same pixels as one quad
// in later frames. The picture is drawn again whenever anything it was drawn from differs: the
// mesh's points, colours and faces, the transforms, the viewport, the state the mesh draws under.
// It stands in only where it gives the mesh's own pixels: no lighting, texture, depth test, fog,
// stencil or logic operation (a frame texture may be a playing movie's, changing under one name).
// Sections:
// ---- Live pictures ----
// ---- Keys and the picture's pixels ----
// ---- Drawing the mesh as its picture ----
#include "geometry/GGEO_POLYMESH.h"

#include "basics/QvLiveList.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"
#include "geometry/QvKeptPicture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

struct QvGradientPicture : QvLiveListed<QvGradientPicture> {
  boost::shared_ptr<QvGLUnit> spUnit;
  std::uint64_t nKey = 0;
  int x = 0, y = 0, w = 0, h = 0;
  // The width of the border past which every texel is opaque (0 to 2 pixels), or -1. Laid over
  // anything, an opaque texel simply replaces the pixel, so that part is copied, not textured: a
  // software renderer copies pixels at a fraction of what it pays to sample them.
  int nOpaqueInset = -1;
  // The mesh's own part of the key as last hashed, the mesh it was hashed from (none yet) and that
  // mesh's count of edits then.
  std::uint64_t nMeshKey = 0;
  const QvPolyMesh* pKeyedMesh = nullptr;
  std::uint32_t nMeshKeyEdits = 0;
};

// ---- Live pictures ----

void QvPolyMesh::ReleasePictures_GL() {
  QvGradientPicture::ForEachLive([](QvGradientPicture& p) {
    p.spUnit.reset();
    p.nKey = 0;
  });
}

// ---- Keys and the picture's pixels ----

namespace {

// FNV-1a over 32-bit words: the buffers hold floats and indices, compared by their bits.
class QvKeyHash {
public:
  void Add(const void* p, std::size_t nBytes) {
    const unsigned char* pb = static_cast<const unsigned char*>(p);
    std::size_t i = 0;
    for (; i + 4 <= nBytes; i += 4) {
      std::uint32_t n;
      std::memcpy(&n, pb + i, 4);
      Mix(n);
    }
    for (; i < nBytes; ++i) Mix(pb[i]);
  }
  template <typename T> void Add(const std::vector<T>& v) {
    Mix(static_cast<std::uint32_t>(v.size()));
    if (!v.empty()) Add(v.data(), v.size() * sizeof(T));
  }
  void Mix(std::uint32_t n) { m_nHash = (m_nHash ^ n) * 1099511628211ull; }
  std::uint64_t Get() const { return m_nHash; }

private:
  std::uint64_t m_nHash = 14695981039346656037ull;
};

// c = a b for column-major 4 x 4 matrices.
void Multiply(const double* a, const double* b, double* c) {
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double d = 0.0;
      for (int k = 0; k < 4; ++k) d += a[k * 4 + row] * b[col * 4 + k];
      c[col * 4 + row] = d;
    }
}

bool Get_bAnyEnabled() {
  for (const GLenum e : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP,
                         GL_FOG, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
    if (glIsEnabled(e)) return true;
  return false;
}

// The picture's pixels over the same pixels of the view, added to what is there as the mesh's own
// blending would: its colours come premultiplied by their alpha, and the alpha left behind is the
// mesh's own alpha blended as its colours were (an image read back with alpha gets the same).
// The narrowest border (0, 1 or 2 pixels) past which the bound frame buffer's w x h pixels are all
// opaque; -1 when none is.
int OpaqueInset(int w, int h) {
  std::vector<unsigned char> vnAlpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_ALPHA, GL_UNSIGNED_BYTE, vnAlpha.data());
  // The first row and column from each side that holds a texel short of opaque, walking inward.
  int iBest = -1;
  for (int d = 2; d >= 0; --d) {
    if (2 * d >= w || 2 * d >= h) continue;
    bool bOpaque = true;
    for (int row = d; row < h - d && bOpaque; ++row) {
      const unsigned char* p = vnAlpha.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
      bOpaque = std::all_of(p + d, p + w - d, [](unsigned char a) { return a == 255; });
    }
    if (!bOpaque) break;
    iBest = d;
  }
  return iBest;
}

// Texels [tx0, tx1) x [ty0, ty1) of the picture over the same pixels, as one textured quad.
void PictureQuad(const QvGradientPicture& k, int tx0, int ty0, int tx1, int ty1) {
  if (tx0 >= tx1 || ty0 >= ty1) return;
  const float fw = static_cast<float>(k.w), fh = static_cast<float>(k.h);
  const float s0 = static_cast<float>(tx0) / fw, s1 = static_cast<float>(tx1) / fw;
  const float t0 = static_cast<float>(ty0) / fh, t1 = static_cast<float>(ty1) / fh;
  const float x0 = static_cast<float>(k.x + tx0), y0 = static_cast<float>(k.y + ty0);
  const float x1 = static_cast<float>(k.x + tx1), y1 = static_cast<float>(k.y + ty1);
  glBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  glVertex2f(x0, y0);
  glTexCoord2f(s1, t0);
  glVertex2f(x1, y0);
  glTexCoord2f(s1, t1);
  glVertex2f(x1, y1);
  glTexCoord2f(s0, t1);
  glVertex2f(x0, y1);
  glEnd();
}

// The key of a copy of the opaque inside aiCopy, nonzero, and the window pixels it writes (clipped
// by the scissor that holds) in r: its pixels are the picture's texels, known by its key and place.
std::uint64_t CopyKey(const QvGradientPicture& k, const int* aiCopy, int* r) {
  std::copy(aiCopy, aiCopy + 4, r);
  if (glIsEnabled(GL_SCISSOR_TEST)) {
    GLint aiBox[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, aiBox);
    r[0] = std::max(r[0], aiBox[0]), r[1] = std::max(r[1], aiBox[1]);
    r[2] = std::min(r[2], aiBox[0] + aiBox[2]), r[3] = std::min(r[3], aiBox[1] + aiBox[3]);
  }
  QvKeyHash key;
  key.Mix(static_cast<std::uint32_t>(k.nKey));
  key.Mix(static_cast<std::uint32_t>(k.nKey >> 32));
  const int ai[5] = {k.x, k.y, k.w, k.h, k.nOpaqueInset};
  key.Add(ai, sizeof(ai));
  return r[2] > r[0] && r[3] > r[1] ? (key.Get() | 1u) : 0;
}

// The opaque inside of the picture copied into r, but for the part a plate asked to be left out
// of this copy (QvCopiedPicture), which is then noted as left out.
void CopyOpaqueInside(const QvGradientPicture& k, unsigned nFramebuffer, std::uint64_t nCopy, const int* r) {
  const int d = k.nOpaqueInset;
  const auto Blit = [&]() {
    glBlitFramebuffer(d, d, k.w - d, k.h - d, k.x + d, k.y + d, k.x + k.w - d, k.y + k.h - d, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  };
  const int* h = QvCopiedPicture::m_leaveOut.aiRect;
  if (!QvCopiedPicture::m_bWatched || nCopy == 0 || nCopy != QvCopiedPicture::m_leaveOut.nKey || h[0] < r[0] ||
      h[1] < r[1] || h[2] > r[2] || h[3] > r[3] || h[2] <= h[0] || h[3] <= h[1]) {
    Blit();
    return;
  }
  // Below, above, left of and right of the part left out, each through the scissor (inside r,
  // which lies inside the scissor that holds).
  const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint aiBox[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, aiBox);
  glEnable(GL_SCISSOR_TEST);
  const int aaiPieces[4][4] = {
      {r[0], r[1], r[2], h[1]}, {r[0], h[3], r[2], r[3]}, {r[0], h[1], h[0], h[3]}, {h[2], h[1], r[2], h[3]}};
  for (const auto& p : aaiPieces) {
    if (p[2] <= p[0] || p[3] <= p[1]) continue;
    glScissor(p[0], p[1], p[2] - p[0], p[3] - p[1]);
    Blit();
  }
  glScissor(aiBox[0], aiBox[1], aiBox[2], aiBox[3]);
  if (!bScissor) glDisable(GL_SCISSOR_TEST);
  ++QvCopiedPicture::m_nCopiesAroundPlates;
  QvCopiedPicture::m_bLeftOut = true;
  std::copy(h, h + 4, QvCopiedPicture::m_aiLeftOut);
  QvCopiedPicture::m_nLeftOutFramebuffer = nFramebuffer;
  QvCopiedPicture::m_aiLeftOutOrigin[0] = k.x, QvCopiedPicture::m_aiLeftOutOrigin[1] = k.y;
}

void DrawPicture(const QvGradientPicture& k, const GLint* aiViewport) {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(aiViewport[0], aiViewport[0] + aiViewport[2], aiViewport[1], aiViewport[1] + aiViewport[3], -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, k.spUnit->m_spGLTexture->m_nGLName);
  // One texel a pixel, read exactly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const int d = k.nOpaqueInset;
  const unsigned nFramebuffer = k.spUnit->Get_nFramebuffer();
  if (d < 0 || nFramebuffer == 0 || !QvPolyMesh::m_bCopyOpaquePictures) {
    QvItemHost::Get_spItemHost()->Get_rCopiedInWindow().Drop();
    QvPendingClear::Make();
    PictureQuad(k, 0, 0, k.w, k.h);
  } else {
    // The opaque inside copied (the scissor still clips it, as it clips the quad), the border
    // around it textured. A frame's clear put off is needed only around the copy.
    const int aiCopy[4] = {k.x + d, k.y + d, k.x + k.w - d, k.y + k.h - d};
    QvPendingClear::MakeAround(aiCopy);
    int r[4];
    const std::uint64_t nCopy = CopyKey(k, aiCopy, r);
    GLint nRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &nRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, nFramebuffer);
    CopyOpaqueInside(k, nFramebuffer, nCopy, r);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(nRead));
    if (QvCopiedPicture::m_bWatched) {
      QvCopiedInWindow& copied = QvItemHost::Get_spItemHost()->Get_rCopiedInWindow();
      copied.nKey = nCopy;
      std::copy(r, r + 4, copied.aiRect);
    }
    PictureQuad(k, 0, 0, k.w, d);
    PictureQuad(k, 0, k.h - d, k.w, k.h);
    PictureQuad(k, 0, d, d, k.h - d);
    PictureQuad(k, k.w - d, d, k.w, k.h - d);
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

// The window pixels (x, y, w, h) the mesh and the one laid over it can touch under the matrices c,
// within the viewport; false when none, or when they pass the largest texture.
bool PictureArea(const std::vector<float>& vfVertices, const std::vector<float>* pvfOver, const double* c,
                 const GLint* aiViewport, GLint* aiArea) {
  // The mesh laid over differs from this one's place by its small lift in z alone, which moves no
  // pixel (z adds nothing to x or y on screen, as the caller checked).
  float fMinX = vfVertices[0], fMaxX = fMinX, fMinY = vfVertices[1], fMaxY = fMinY;
  for (const std::vector<float>* pvf : {&vfVertices, pvfOver}) {
    if (!pvf) continue;
    const std::vector<float>& vf = *pvf;
    for (std::size_t i = 0; i + 2 < vf.size(); i += 3) {
      fMinX = std::min(fMinX, vf[i]);
      fMaxX = std::max(fMaxX, vf[i]);
      fMinY = std::min(fMinY, vf[i + 1]);
      fMaxY = std::max(fMaxY, vf[i + 1]);
    }
  }
  const auto WindowX = [&](double x) { return aiViewport[0] + ((c[0] * x + c[12]) / c[15] + 1.0) * 0.5 * aiViewport[2]; };
  const auto WindowY = [&](double y) { return aiViewport[1] + ((c[5] * y + c[13]) / c[15] + 1.0) * 0.5 * aiViewport[3]; };
  double ax[2] = {WindowX(fMinX), WindowX(fMaxX)}, ay[2] = {WindowY(fMinY), WindowY(fMaxY)};
  if (ax[0] > ax[1]) std::swap(ax[0], ax[1]);
  if (ay[0] > ay[1]) std::swap(ay[0], ay[1]);
  // The pixels the mesh can touch, within the viewport (nothing is drawn outside it).
  const double dx0 = std::max<double>(std::floor(ax[0]) - 1.0, aiViewport[0]);
  const double dy0 = std::max<double>(std::floor(ay[0]) - 1.0, aiViewport[1]);
  const double dx1 = std::min<double>(std::ceil(ax[1]) + 1.0, aiViewport[0] + aiViewport[2]);
  const double dy1 = std::min<double>(std::ceil(ay[1]) + 1.0, aiViewport[1] + aiViewport[3]);
  if (!(dx1 > dx0) || !(dy1 > dy0)) return false;
  GLint nMaxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMaxSide);
  const int x = static_cast<int>(dx0), y = static_cast<int>(dy0);
  const int w = static_cast<int>(dx1 - dx0), h = static_cast<int>(dy1 - dy0);
  if (w > nMaxSide || h > nMaxSide) return false;
  aiArea[0] = x;
  aiArea[1] = y;
  aiArea[2] = w;
  aiArea[3] = h;
  return true;
}

// A mesh's own part of a picture's key: its vertices, colours, faces and polygon kind.
template <class C, class F, class N, class P>
void AddMeshToKey(QvKeyHash& key, const std::vector<float>& vfVertices, const C& vfColors, const F& vulFaces, N nFaces,
                  P ePolygon) {
  key.Add(vfVertices);
  key.Add(vfColors);
  key.Add(vulFaces);
  key.Mix(nFaces);
  key.Mix(static_cast<std::uint32_t>(ePolygon));
}

// The state that still shapes the mesh's own pixels: which faces show and how, what alpha passes.
void AddFaceStateToKey(QvKeyHash& key) {
  GLint aiState[5] = {glIsEnabled(GL_CULL_FACE), 0, 0, glIsEnabled(GL_ALPHA_TEST), 0};
  glGetIntegerv(GL_CULL_FACE_MODE, &aiState[1]);
  glGetIntegerv(GL_FRONT_FACE, &aiState[2]);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &aiState[4]);
  GLint aiPolygonMode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, aiPolygonMode);
  GLfloat fAlphaRef = 0.0f;
  glGetFloatv(GL_ALPHA_TEST_REF, &fAlphaRef);
  key.Add(aiState, sizeof(aiState));
  key.Add(aiPolygonMode, sizeof(aiPolygonMode));
  key.Add(&fAlphaRef, sizeof(fAlphaRef));
}

}  // namespace

// ---- Drawing the mesh as its picture ----

bool QvPolyMesh::m_bCopyOpaquePictures = true;

bool QvPolyMesh::Get_bPictureDrawable() const {
  if (m_ePipeMode != 0 || m_vfVertices.size() < 3 || !Get_bColors() || m_vulFaces.empty()) return false;
  return !(Get_bTexCoords() && m_extras.Get().spFrameTexture);
}

std::uint64_t QvPolyMesh::Get_nPictureMeshKey() {
  if (!m_extras.Get().spGradientPicture) m_extras.Edit().spGradientPicture = boost::make_shared<QvGradientPicture>();
  QvGradientPicture& k = *m_extras.Get().spGradientPicture;
  if (k.pKeyedMesh != this || k.nMeshKeyEdits != m_nMeshEdits) {
    QvKeyHash key;
    AddMeshToKey(key, m_vfVertices, m_vfColors, m_vulFaces, m_nfaces, m_ePolygon);
    k.nMeshKey = key.Get();
    k.nMeshKeyEdits = m_nMeshEdits;
    k.pKeyedMesh = this;
  }
  return k.nMeshKey;
}

bool QvPolyMesh::DrawGradientPicture_GL(QvPolyMesh* pOver) {
  if (!Get_bPictureDrawable() || (pOver && !pOver->Get_bPictureDrawable())) return false;
  if (Get_bAnyEnabled() || !QvGLUnit::Get_bFramebufferSupported()) return false;
  GLboolean abMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, abMask);
  if (!abMask[0] || !abMask[1] || !abMask[2] || !abMask[3]) return false;
  double adProjection[16], adModelview[16], c[16];
  glGetDoublev(GL_PROJECTION_MATRIX, adProjection);
  glGetDoublev(GL_MODELVIEW_MATRIX, adModelview);
  Multiply(adProjection, adModelview, c);
  // Upright and without perspective: x on screen from x alone, y from y alone, whatever z.
  if (c[1] != 0.0 || c[4] != 0.0 || c[8] != 0.0 || c[9] != 0.0 || c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 ||
      !(c[15] > 0.0))
    return false;
  GLint aiViewport[4];
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  if (aiViewport[2] <= 0 || aiViewport[3] <= 0) return false;
  GLint aiArea[4] = {0, 0, 0, 0};
  if (!PictureArea(m_vfVertices, pOver ? &pOver->m_vfVertices : nullptr, c, aiViewport, aiArea)) return false;
  const int x = aiArea[0], y = aiArea[1], w = aiArea[2], h = aiArea[3];

  QvKeyHash key;
  const std::uint64_t nMeshKey = Get_nPictureMeshKey();
  key.Mix(static_cast<std::uint32_t>(nMeshKey));
  key.Mix(static_cast<std::uint32_t>(nMeshKey >> 32));
  key.Mix(pOver ? 1u : 0u);
  if (pOver) {
    const std::uint64_t nOverKey = pOver->Get_nPictureMeshKey();
    key.Mix(static_cast<std::uint32_t>(nOverKey));
    key.Mix(static_cast<std::uint32_t>(nOverKey >> 32));
  }
  key.Add(c, sizeof(c));
  key.Add(aiViewport, sizeof(aiViewport));
  key.Add(aiArea, sizeof(aiArea));
  AddFaceStateToKey(key);

  QvGradientPicture& k = *m_extras.Get().spGradientPicture;
  if (!k.spUnit || k.nKey != key.Get() || k.x != x || k.y != y || k.w != w || k.h != h) {
    if (!QvBeginWindowPicture(k.spUnit, x, y, w, h, aiViewport)) return false;
    DrawSurface_GL_ForGradient_Direct(true);
    if (pOver) {
      // Premultiplied over premultiplied: the picture holds the two meshes as drawn one on the other.
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glTranslatef(0.0f, 0.0f, kfOverLift);
      pOver->DrawSurface_GL_ForGradient_Direct(true);
      glPopMatrix();
    }
    glPopAttrib();
    k.nOpaqueInset = OpaqueInset(w, h);
    k.spUnit->FBODraw_End();
    k.nKey = key.Get();
    k.x = x;
    k.y = y;
    k.w = w;
    k.h = h;
  }
  DrawPicture(k, aiViewport);
  return true;
}
