// Vertex buffer objects: QvGLVBO, one mesh held in GL buffers (vertices, and normals, texture
// coordinates and colours where the mesh has them, with an index buffer) drawn as indexed
// elements; QvGLVBOList, an owning list of them drawn in order. Implemented in QvGLVBO.cpp.
// The thread whose GL context made the buffers.
#pragma once

#include <boost/enable_shared_from_this.hpp>

#include <vector>

class QvGLVBO : public boost::enable_shared_from_this<QvGLVBO> {
public:
  // Uploads the arrays (the vertices are needed; the others may be null or empty) and the indices.
  QvGLVBO(unsigned eMode, const std::vector<float>* pvfVertices, int nVertexComponents,
          const std::vector<float>* pvfNormals, const std::vector<float>* pvfTexCoords, int nTexCoordComponents,
          const std::vector<float>* pvfColors, int nColorComponents, const std::vector<unsigned>* pvnIndices);
  QvGLVBO(const QvGLVBO&) = delete;
  QvGLVBO& operator=(const QvGLVBO&) = delete;
  ~QvGLVBO();

  // Refills the buffers (a warning for each refilled) and makes buffers for arrays new to the mesh;
  // an absent array keeps what it had.
  void Update(unsigned eMode, const std::vector<float>* pvfVertices, const std::vector<float>* pvfNormals,
              const std::vector<float>* pvfTexCoords, const std::vector<float>* pvfColors,
              const std::vector<unsigned>* pvnIndices);
  void Update_VBO(unsigned* pnBuffer, long nBytes, const void* pData);
  void Update_EBO(unsigned* pnBuffer, long nBytes, const void* pData);
  // Deletes the buffer; its size in bytes.
  long Free_VBO(unsigned nBuffer);
  long Free_EBO(unsigned nBuffer);
  // Draws the indexed elements (the first Get_nDrawn of them), the client arrays' state given back
  // after; or nCount elements from nFirst on, held within the buffer.
  void Draw_GL();
  void Draw_GL(std::size_t nFirst, std::size_t nCount);
  // A buffer may hold more index lists after the mesh's own (coarser levels of it): the plain draw
  // takes only the first nDrawn. Update makes it all of them again.
  void Set_nDrawn(std::size_t nDrawn) { m_nDrawn = nDrawn < m_vnIndices.size() ? nDrawn : m_vnIndices.size(); }
  std::size_t Get_nDrawn() const { return m_nDrawn; }
  // Forgets the buffers without deleting them.
  void Reset();

  bool Get_bNormals() const { return m_bNormals; }
  bool Get_bTexCoords() const { return m_bTexCoords; }
  bool Get_bColors() const { return m_bColors; }
  std::size_t Get_nElements() const { return m_vnIndices.size(); }

  // Live meshes, and GL buffers the class holds.
  static int m_nCount;
  static int m_nCountID;

private:
  long Free(unsigned eTarget, unsigned nBuffer);
  void Upload(unsigned eTarget, unsigned* pnBuffer, long nBytes, const void* pData);

  unsigned m_nVertices = 0;
  unsigned m_nNormals = 0;
  unsigned m_nTexCoords = 0;
  unsigned m_nColors = 0;
  unsigned m_nIndices = 0;
  unsigned m_eMode = 0;
  int m_nVertexComponents = 3;
  int m_nTexCoordComponents = 2;
  int m_nColorComponents = 4;
  bool m_bNormals = false;
  bool m_bTexCoords = false;
  bool m_bColors = false;
  std::vector<unsigned> m_vnIndices;
  std::size_t m_nDrawn = 0;
};

class QvGLVBOList {
public:
  // A negative capacity counts as none.
  explicit QvGLVBOList(int nCapacity = 0);
  QvGLVBOList(const QvGLVBOList&) = delete;
  QvGLVBOList& operator=(const QvGLVBOList&) = delete;
  ~QvGLVBOList();
  void reserve(int nCapacity);
  // The list owns the mesh from now on.
  void push_back(QvGLVBO* pVBO);
  void Draw_GL();
  void clear();
  std::size_t size() const { return m_vpVBOs.size(); }
  std::size_t capacity() const { return m_vpVBOs.capacity(); }

private:
  std::vector<QvGLVBO*> m_vpVBOs;
};
