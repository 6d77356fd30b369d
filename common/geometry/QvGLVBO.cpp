// Vertex buffers over the GL 1.5 buffer entry points, which the GL library exports.
#include "geometry/QvGLVBO.h"

// Must stand before glext.h is included: that header declares the prototypes of the buffer
// functions only when this macro is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "basics/QvSystemLog.h"

#include <algorithm>

// Goes up in the constructor and down in the destructor, while m_nCountID follows GL buffer names:
// up when Upload generates one, down when Free is given one that is not 0.
int QvGLVBO::m_nCount = 0;
int QvGLVBO::m_nCountID = 0;

namespace {

// A null pointer and an empty vector both count as no array.
bool Present(const std::vector<float>* pvf) { return pvf && !pvf->empty(); }

// The size in bytes, as glBufferData takes it: 12 floats of 4 bytes give 48.
long Bytes(const std::vector<float>& vf) { return static_cast<long>(vf.size() * sizeof(float)); }

}  // namespace

// The component counts are fixed here and Update takes none, so arrays passed to a later Update
// must keep the same number of floats per vertex.
QvGLVBO::QvGLVBO(unsigned eMode, const std::vector<float>* pvfVertices, int nVertexComponents,
                 const std::vector<float>* pvfNormals, const std::vector<float>* pvfTexCoords, int nTexCoordComponents,
                 const std::vector<float>* pvfColors, int nColorComponents, const std::vector<unsigned>* pvnIndices)
    : m_nVertexComponents(nVertexComponents),
      m_nTexCoordComponents(nTexCoordComponents),
      m_nColorComponents(nColorComponents) {
  Update(eMode, pvfVertices, pvfNormals, pvfTexCoords, pvfColors, pvnIndices);
  ++m_nCount;
}

// Deletes GL names, so the context that owns them, or one sharing with it, must be current.
QvGLVBO::~QvGLVBO() {
  Free_VBO(m_nVertices);
  Free_EBO(m_nIndices);
  for (const unsigned n : {m_nTexCoords, m_nNormals, m_nColors})
    if (n) Free_VBO(n);
  --m_nCount;
}

void QvGLVBO::Update(unsigned eMode, const std::vector<float>* pvfVertices, const std::vector<float>* pvfNormals,
                     const std::vector<float>* pvfTexCoords, const std::vector<float>* pvfColors,
                     const std::vector<unsigned>* pvnIndices) {
  m_eMode = eMode;
  // Stands in for missing vertices, so that a vertex buffer is still made, with 0 bytes.
  static const std::vector<float> s_vfNone;
  const std::vector<float>& vfVertices = pvfVertices ? *pvfVertices : s_vfNone;
  Update_VBO(&m_nVertices, Bytes(vfVertices), vfVertices.data());
  // An optional array that is absent leaves its buffer and flag as they were.
  if (Present(pvfNormals)) Update_VBO(&m_nNormals, Bytes(*pvfNormals), pvfNormals->data()), m_bNormals = true;
  if (Present(pvfTexCoords))
    Update_VBO(&m_nTexCoords, Bytes(*pvfTexCoords), pvfTexCoords->data()), m_bTexCoords = true;
  if (Present(pvfColors)) Update_VBO(&m_nColors, Bytes(*pvfColors), pvfColors->data()), m_bColors = true;
  // The copy kept in memory gives Draw_GL the limit for its ranges; the drawing itself reads the
  // indices from the GL buffer.
  m_vnIndices = pvnIndices ? *pvnIndices : std::vector<unsigned>();
  m_nDrawn = m_vnIndices.size();
  Update_EBO(&m_nIndices, static_cast<long>(m_vnIndices.size() * sizeof(unsigned)), m_vnIndices.data());
}

// Makes the name on first use and later refills the same one. glBufferData replaces the whole
// store, so the new data may differ in size.
void QvGLVBO::Upload(unsigned eTarget, unsigned* pnBuffer, long nBytes, const void* pData) {
  if (*pnBuffer) {
    QvSystemLog::Warning(L"WARNING: updating static QvGLVBO");
  } else {
    glGenBuffers(1, pnBuffer);
    ++m_nCountID;
  }
  glBindBuffer(eTarget, *pnBuffer);
  glBufferData(eTarget, nBytes, pData, GL_STATIC_DRAW);
  glDisableClientState(GL_VERTEX_ARRAY);
  // With a buffer left bound, later gl*Pointer and glDrawElements calls would take client memory
  // addresses as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void QvGLVBO::Update_VBO(unsigned* pnBuffer, long nBytes, const void* pData) {
  Upload(GL_ARRAY_BUFFER, pnBuffer, nBytes, pData);
}

void QvGLVBO::Update_EBO(unsigned* pnBuffer, long nBytes, const void* pData) {
  Upload(GL_ELEMENT_ARRAY_BUFFER, pnBuffer, nBytes, pData);
}

// Returns the bytes released. The size is asked before the deletion, and only for a real name,
// since the query is a GL error with buffer 0 bound; name 0 gives 0 and glDeleteBuffers ignores
// it.
long QvGLVBO::Free(unsigned eTarget, unsigned nBuffer) {
  GLint iSize = 0;
  glBindBuffer(eTarget, nBuffer);
  if (nBuffer) glGetBufferParameteriv(eTarget, GL_BUFFER_SIZE, &iSize);
  glDeleteBuffers(1, &nBuffer);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  if (nBuffer) --m_nCountID;
  return iSize;
}

long QvGLVBO::Free_VBO(unsigned nBuffer) { return Free(GL_ARRAY_BUFFER, nBuffer); }

long QvGLVBO::Free_EBO(unsigned nBuffer) { return Free(GL_ELEMENT_ARRAY_BUFFER, nBuffer); }

void QvGLVBO::Draw_GL() { Draw_GL(0, m_nDrawn); }

void QvGLVBO::Draw_GL(std::size_t nFirst, std::size_t nCount) {
  // Checked first so that the unsigned subtraction below cannot wrap. With 36 indices, a start of
  // 30 and a count of 12 draw 6, from byte offset 120.
  if (nFirst >= m_vnIndices.size()) return;
  nCount = std::min(nCount, m_vnIndices.size() - nFirst);
  // Saves the caller's array pointers and enabled arrays, which the pop at the end restores.
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glBindBuffer(GL_ARRAY_BUFFER, m_nVertices);
  // The null pointer means offset 0 in the buffer bound to GL_ARRAY_BUFFER at this call, so each
  // bind must come before its pointer call.
  glVertexPointer(m_nVertexComponents, GL_FLOAT, 0, nullptr);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (m_bNormals) {
    glBindBuffer(GL_ARRAY_BUFFER, m_nNormals);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_NORMAL_ARRAY);
  } else {
    // An array the caller left enabled would otherwise be read during this draw through the
    // caller's pointer.
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  if (m_bTexCoords) {
    glBindBuffer(GL_ARRAY_BUFFER, m_nTexCoords);
    glTexCoordPointer(m_nTexCoordComponents, GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  if (m_bColors) {
    glBindBuffer(GL_ARRAY_BUFFER, m_nColors);
    glColorPointer(m_nColorComponents, GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_COLOR_ARRAY);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_nIndices);
  glDrawElements(m_eMode, static_cast<GLsizei>(nCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(nFirst * sizeof(unsigned)));
  // The buffer bindings are no client state: they are put back by hand.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glPopClientAttrib();
}

// Forgets the names without any GL call. Draw_GL then returns early on the empty index list, and
// the destructor passes only zeros.
void QvGLVBO::Reset() {
  m_nVertices = m_nNormals = m_nTexCoords = m_nColors = m_nIndices = 0;
  m_bNormals = m_bTexCoords = m_bColors = false;
  m_vnIndices.clear();
}

QvGLVBOList::QvGLVBOList(int nCapacity) { reserve(nCapacity); }

QvGLVBOList::~QvGLVBOList() {
  clear();
  std::vector<QvGLVBO*>().swap(m_vpVBOs);
}

void QvGLVBOList::reserve(int nCapacity) {
  // A negative count cast to size_t would become huge and make the vector throw.
  if (nCapacity > 0) m_vpVBOs.reserve(static_cast<std::size_t>(nCapacity));
}

// The list takes ownership: clear deletes the pointer, so it must come from new and be added only
// once. Null is allowed.
void QvGLVBOList::push_back(QvGLVBO* pVBO) { m_vpVBOs.push_back(pVBO); }

void QvGLVBOList::Draw_GL() {
  for (QvGLVBO* p : m_vpVBOs)
    if (p) p->Draw_GL();
}

void QvGLVBOList::clear() {
  for (QvGLVBO* p : m_vpVBOs) delete p;
  m_vpVBOs.clear();
}
