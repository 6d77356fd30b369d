// QvSubdivSurfData, the Catmull-Clark subdivision of a quad mesh with open boundaries: the mesh's
// topology as vertex, edge and face records with their adjacency (level 0), and the surface a given
// number of levels finer in flat arrays that GL vertex arrays draw. Positions, normals, colours and
// texture coordinates pass through the same rules: face points are the corners' average; an edge
// point is the average of its ends and its two face points (the midpoint on a boundary); an interior
// vertex V of n edges goes to V(n - 2)/n + (sum of its neighbours + sum of its face points)/n², a
// boundary vertex to (6V + Va + Vb)/8 with Va, Vb the far ends of its two boundary edges.
// Implemented in GGEO_SUBDIVDATA.cpp (with QvPolyMesh::InitSubdivData).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_ENUMS.h"

class QvGLTexture;
class QvPolyMesh;

// What the rules compute for one point.
struct rxSubdivPoint {
  float m_fPos[3] = {0.0f, 0.0f, 0.0f};
  float m_fNormal[3] = {0.0f, 0.0f, 0.0f};
  std::uint8_t m_cColor[3] = {0, 0, 0};
  float m_fUV[2] = {0.0f, 0.0f};
};

struct rxSubdivLevel;

// The records of one level refer to each other by their index in the level's vectors.
struct rxSubdivVertex {
  int m_index = 0;
  std::vector<int> m_vziEdges;
  std::vector<int> m_vziFaces;
  rxSubdivPoint m_pt;
  // The new vertex point, from the level's current vertices and its face and edge points.
  rxSubdivPoint ComputeVertex(const rxSubdivLevel& level) const;
};

struct rxSubdivEdge {
  int m_index = 0;
  int m_ziVertices[2] = {0, 0};
  // The second face is -1 on a boundary.
  int m_ziFaces[2] = {-1, -1};
  rxSubdivPoint m_pt;
  void ComputeEdgeVertex(const rxSubdivLevel& level);
};

struct rxSubdivFace {
  int m_index = 0;
  int m_ziCorners[4] = {0, 0, 0, 0};
  // Edge k joins corner k and corner (k + 1) mod 4.
  int m_ziEdges[4] = {0, 0, 0, 0};
  rxSubdivPoint m_pt;
  void ComputeFaceVertex(const rxSubdivLevel& level);
};

struct rxSubdivLevel {
  std::vector<rxSubdivVertex> m_Vertices;
  std::vector<rxSubdivEdge> m_Edges;
  std::vector<rxSubdivFace> m_Faces;

  // The records of quads over nVertices points, edges numbered by first use; false (the level
  // empty) when a corner is not one of the points.
  bool Build(std::size_t nVertices, const std::vector<std::array<std::uint32_t, 4>>& vQuads);
  // Face points, edge points, then the new vertex points in place of the vertices.
  void PointPass();
  // The finer level's points (vertices, edge points, face points) and its quads, four a face in
  // the face's winding, old corner k at position k of quad 4i + k.
  std::vector<rxSubdivPoint> NextPoints() const;
  std::vector<std::array<std::uint32_t, 4>> NextQuads() const;
};

class QvSubdivSurfData : public boost::enable_shared_from_this<QvSubdivSurfData> {
public:
  QvSubdivSurfData() = default;
  // Copies carry no data: the records belong to the mesh they were built from.
  QvSubdivSurfData(const QvSubdivSurfData&) : boost::enable_shared_from_this<QvSubdivSurfData>() {}
  QvSubdivSurfData& operator=(const QvSubdivSurfData&) { return *this; }

  // The level-0 records from the mesh's faces; false, with no records, for a mesh that is not all
  // quads or whose faces name a vertex beyond its vertices.
  bool Init(const QvPolyMesh& mesh);
  // The mesh's current vertex data through m_nLevels levels into the output arrays; the records
  // are rebuilt first when the mesh's vertex count no longer matches them. False (the arrays
  // emptied) for a mesh that cannot be subdivided or would exceed the mesh size bound.
  bool Subdivide(const QvPolyMesh& mesh);
  // The output quads with GL vertex arrays, in the front and back face choice taken at Init.
  bool DrawGL(qvGeoDrawMode eMode, const boost::shared_ptr<QvGLTexture>& spTexture);

  // Output point i and quad q, 1-based; outside (or before Subdivide) the outputs are untouched.
  bool Get_vVertex(double* px, double* py, double* pz, unsigned long i) const;
  bool Get_vNormal(double* px, double* py, double* pz, unsigned long i) const;
  bool Get_fTexCoords(double* pfU, double* pfV, unsigned long i) const;
  bool Get_cColor(std::uint8_t* prgba, unsigned long i) const;
  bool Get_ulFace(unsigned long* pulIndexes, unsigned long q) const;
  unsigned Get_nPoints() const { return m_nPoints; }
  unsigned Get_nQuads() const { return m_nQuads; }
  const rxSubdivLevel& Get_level0() const { return m_level0; }

  int m_nLevels = 1;
  bool m_bFrontFaces = true;
  bool m_bBackFaces = true;

private:
  // Subdivide's last step: the finest level into the arrays.
  void StoreFinestLevel(const std::vector<rxSubdivPoint>& vPoints,
                        const std::vector<std::array<std::uint32_t, 4>>& vQuads, bool bColors, bool bTexCoords);
  rxSubdivLevel m_level0;
  std::vector<std::array<std::uint32_t, 4>> m_vQuads0;
  unsigned m_nPoints = 0;
  unsigned m_nQuads = 0;
  std::vector<float> m_vfVertices;
  std::vector<float> m_vfNormals;
  std::vector<std::uint8_t> m_vcColors;  // 4 a point, or none
  std::vector<float> m_vfTexCoords;      // 2 a point, or none
  std::vector<std::uint32_t> m_vulQuads;
};
