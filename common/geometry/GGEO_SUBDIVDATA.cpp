// Catmull-Clark subdivision of quad meshes: the records of a level, the point rules, the output
// arrays and their drawing, and the mesh's own entry, InitSubdivData.
//
// Sections:
// ---- Point arithmetic ----
// ---- Records ----
// ---- Subdivision ----
// ---- Drawing ----
// ---- The mesh's data ----
#include "geometry/GGEO_SUBDIVDATA.h"

#include "geometry/GGEO_POLYMESH.h"
#include "geometry/QvGLTexture.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <unordered_map>

// ---- Point arithmetic ---------------------------------------------------------------------------

namespace {

// Σ w·p over the floating parts, in double precision.
struct Accumulator {
  // The floating sums are kept in double and narrowed to float once, in Get, so rounding does not
  // build up term by term.
  double pos[3] = {0.0, 0.0, 0.0};
  double normal[3] = {0.0, 0.0, 0.0};
  double uv[2] = {0.0, 0.0};
  // Colours are summed as whole numbers with whole weights, and Get's caller divides the sum once;
  // eight full channels come to 2040, far inside an int.
  int color[3] = {0, 0, 0};

  void Add(const rxSubdivPoint& p, double w) {
    for (int c = 0; c < 3; ++c) {
      pos[c] += w * p.m_fPos[c];
      normal[c] += w * p.m_fNormal[c];
    }
    for (int c = 0; c < 2; ++c) uv[c] += w * p.m_fUV[c];
  }
  // nTimes is the weight before division: a vertex that counts six eighths is added 6 times here
  // and the caller's function divides by 8.
  void AddColor(const rxSubdivPoint& p, int nTimes) {
    for (int c = 0; c < 3; ++c) color[c] += nTimes * p.m_cColor[c];
  }
  // The floating parts as they stand; each colour channel as given by the function of its sum.
  template <class F>
  rxSubdivPoint Get(F fnColor) const {
    rxSubdivPoint p;
    for (int c = 0; c < 3; ++c) {
      p.m_fPos[c] = static_cast<float>(pos[c]);
      p.m_fNormal[c] = static_cast<float>(normal[c]);
      // The function gets the channel number as well as the sum, because the interior vertex rule
      // needs the vertex's own channel to finish its value. The clamp then holds the result to
      // 0..255 before it is narrowed to a byte.
      const int v = fnColor(c, color[c]);
      p.m_cColor[c] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    for (int c = 0; c < 2; ++c) p.m_fUV[c] = static_cast<float>(uv[c]);
    return p;
  }
};

}  // namespace

// ---- Records ------------------------------------------------------------------------------------

void rxSubdivFace::ComputeFaceVertex(const rxSubdivLevel& level) {
  // Reads only the corners' current points, so it can run before anything else of the level is
  // computed. The edge and vertex rules both read the m_pt it leaves behind.
  Accumulator a;
  for (const int zi : m_ziCorners) {
    a.Add(level.m_Vertices[zi].m_pt, 0.25);
    a.AddColor(level.m_Vertices[zi].m_pt, 1);
  }
  // Integer division drops the remainder: channels 10, 10, 10 and 13 sum to 43 and give 10.
  m_pt = a.Get([](int, int nSum) { return nSum / 4; });
}

// Needs the face points of this level already computed and the vertices still at their old points;
// PointPass keeps that order.
void rxSubdivEdge::ComputeEdgeVertex(const rxSubdivLevel& level) {
  Accumulator a;
  const rxSubdivPoint& p0 = level.m_Vertices[m_ziVertices[0]].m_pt;
  const rxSubdivPoint& p1 = level.m_Vertices[m_ziVertices[1]].m_pt;
  // A boundary edge has no second face to index, so it must leave before the four-point average
  // below. It takes the midpoint, which depends on the boundary alone: ends at x 0 and 2 give 1.
  if (m_ziFaces[1] < 0) {
    a.Add(p0, 0.5);
    a.Add(p1, 0.5);
    a.AddColor(p0, 1);
    a.AddColor(p1, 1);
    m_pt = a.Get([](int, int nSum) { return nSum / 2; });
    return;
  }
  for (const rxSubdivPoint* p : {&p0, &p1, &level.m_Faces[m_ziFaces[0]].m_pt, &level.m_Faces[m_ziFaces[1]].m_pt}) {
    a.Add(*p, 0.25);
    a.AddColor(*p, 1);
  }
  m_pt = a.Get([](int, int nSum) { return nSum / 4; });
}

// Returns the new point instead of storing it, since the neighbours still have to read this
// vertex's old one. Three cases are told apart: no face, a boundary vertex (more or fewer edges
// than faces) and an interior vertex (as many edges as faces).
rxSubdivPoint rxSubdivVertex::ComputeVertex(const rxSubdivLevel& level) const {
  // A vertex of no face is no part of the surface: it keeps its point.
  if (m_vziFaces.empty()) return m_pt;
  // An edge stores its ends in the direction of the face that first used it, so this vertex may be
  // either of them; the other one is the neighbour.
  const auto fnOtherEnd = [&](const rxSubdivEdge& e) -> const rxSubdivPoint& {
    return level.m_Vertices[e.m_ziVertices[0] == m_index ? e.m_ziVertices[1] : e.m_ziVertices[0]].m_pt;
  };
  // Around a closed ring of quads the edge and face counts agree. On an open border there is one
  // edge more: a vertex midway along a grid's side has 3 edges and 2 faces, a grid's corner 2
  // edges and 1 face.
  if (m_vziEdges.size() != m_vziFaces.size()) {
    const rxSubdivEdge* apBoundary[2] = {nullptr, nullptr};
    int nBoundary = 0;
    for (const int zi : m_vziEdges)
      if (level.m_Edges[zi].m_ziFaces[1] < 0 && nBoundary < 2) apBoundary[nBoundary++] = &level.m_Edges[zi];
    // Without a pair of boundary edges (faces that repeat a vertex, edges of three faces) the
    // boundary curve is not defined here.
    if (nBoundary < 2) return m_pt;
    // Weights 6/8, 1/8 and 1/8: a vertex at x 0 whose boundary neighbours both stand at 8 moves to
    // 2. Interior edges and faces take no part, so the border curve does not depend on the surface
    // inside it.
    Accumulator a;
    a.Add(m_pt, 0.75);
    a.AddColor(m_pt, 6);
    for (const rxSubdivEdge* pe : apBoundary) {
      a.Add(fnOtherEnd(*pe), 0.125);
      a.AddColor(fnOtherEnd(*pe), 1);
    }
    return a.Get([](int, int nSum) { return nSum / 8; });
  }
  // The weights add up to 1 for any n. With n = 4 the vertex keeps 0.5, and its four neighbours
  // and four face points take 1/16 each.
  const double n = static_cast<double>(m_vziEdges.size());
  Accumulator a;
  a.Add(m_pt, (n - 2.0) / n);
  for (const int zi : m_vziEdges) {
    a.Add(fnOtherEnd(level.m_Edges[zi]), 1.0 / (n * n));
    a.AddColor(fnOtherEnd(level.m_Edges[zi]), 1);
  }
  for (const int zi : m_vziFaces) {
    a.Add(level.m_Faces[zi].m_pt, 1.0 / (n * n));
    a.AddColor(level.m_Faces[zi].m_pt, 1);
  }
  // The vertex's own colour is left out of the integer sum because its weight is not a whole
  // multiple of the others. It is mixed in here and the total truncated once: n = 4, own channel
  // 100 and eight others of 50 give 50 + 400/16 = 75.
  const rxSubdivPoint& v = m_pt;
  return a.Get([&](int c, int nSum) { return static_cast<int>(v.m_cColor[c] * (n - 2.0) / n + nSum / (n * n)); });
}

// One pass over the quads numbers the edges and fills the adjacency in both directions. Points are
// left at their defaults; the caller sets them afterwards.
bool rxSubdivLevel::Build(std::size_t nVertices, const std::vector<std::array<std::uint32_t, 4>>& vQuads) {
  m_Vertices.assign(nVertices, rxSubdivVertex());
  m_Faces.assign(vQuads.size(), rxSubdivFace());
  m_Edges.clear();
  // Four edges a quad is the upper limit, reached when no edge is shared, so the vector does not
  // reallocate while it grows.
  m_Edges.reserve(vQuads.size() * 4);
  for (std::size_t i = 0; i < nVertices; ++i) m_Vertices[i].m_index = static_cast<int>(i);
  // The edges met so far, by their ends (smaller index first).
  std::unordered_map<std::uint64_t, int> mapEdges;
  mapEdges.reserve(vQuads.size() * 2);
  for (std::size_t c = 0; c < vQuads.size(); ++c) {
    rxSubdivFace& face = m_Faces[c];
    face.m_index = static_cast<int>(c);
    // All four corners are checked before the edge loop starts, as that loop indexes m_Vertices
    // with them unchecked.
    for (int k = 0; k < 4; ++k) {
      if (vQuads[c][k] >= nVertices) {
        *this = rxSubdivLevel();
        return false;
      }
      face.m_ziCorners[k] = static_cast<int>(vQuads[c][k]);
      m_Vertices[vQuads[c][k]].m_vziFaces.push_back(face.m_index);
    }
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t a = vQuads[c][k], b = vQuads[c][(k + 1) % 4];
      // Neighbouring faces usually walk their common edge in opposite directions. With the smaller
      // index in the high half and the larger in the low, 7 to 2 and 2 to 7 give the same key.
      const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
      const auto it = mapEdges.find(key);
      if (it != mapEdges.end()) {
        // An edge met a third time takes the newest face as its second.
        m_Edges[it->second].m_ziFaces[1] = face.m_index;
        face.m_ziEdges[k] = it->second;
        continue;
      }
      // First meeting of this edge: its second face stays -1, which marks a boundary until another
      // face finds the edge in the map.
      rxSubdivEdge edge;
      edge.m_index = static_cast<int>(m_Edges.size());
      edge.m_ziVertices[0] = static_cast<int>(a);
      edge.m_ziVertices[1] = static_cast<int>(b);
      edge.m_ziFaces[0] = face.m_index;
      mapEdges.emplace(key, edge.m_index);
      // Each end lists the edge once, here at its creation, and not again when a second face meets
      // it. The vertex rule takes its n from this count.
      m_Vertices[a].m_vziEdges.push_back(edge.m_index);
      m_Vertices[b].m_vziEdges.push_back(edge.m_index);
      face.m_ziEdges[k] = edge.m_index;
      m_Edges.push_back(edge);
    }
  }
  return true;
}

// The order matters: edge points read the face points, and vertex points read both the face points
// and the old vertices. Moving the vertices any earlier would feed new points into rules written
// for old ones.
void rxSubdivLevel::PointPass() {
  for (rxSubdivFace& f : m_Faces) f.ComputeFaceVertex(*this);
  for (rxSubdivEdge& e : m_Edges) e.ComputeEdgeVertex(*this);
  // The rule reads the neighbours' old points: the new ones replace them all at once.
  std::vector<rxSubdivPoint> vNew;
  vNew.reserve(m_Vertices.size());
  for (const rxSubdivVertex& v : m_Vertices) vNew.push_back(v.ComputeVertex(*this));
  for (std::size_t i = 0; i < m_Vertices.size(); ++i) m_Vertices[i].m_pt = vNew[i];
}

// Call after PointPass. The order of the three groups is the numbering NextQuads relies on, so the
// two must change together.
std::vector<rxSubdivPoint> rxSubdivLevel::NextPoints() const {
  std::vector<rxSubdivPoint> v;
  v.reserve(m_Vertices.size() + m_Edges.size() + m_Faces.size());
  for (const rxSubdivVertex& x : m_Vertices) v.push_back(x.m_pt);
  for (const rxSubdivEdge& x : m_Edges) v.push_back(x.m_pt);
  for (const rxSubdivFace& x : m_Faces) v.push_back(x.m_pt);
  return v;
}

// Splits each face around its face point. For a cube (8 vertices, 12 edges, 6 faces) the edge
// points are numbered 8 to 19 and the face points 20 to 25, and 24 quads come out.
std::vector<std::array<std::uint32_t, 4>> rxSubdivLevel::NextQuads() const {
  const std::uint32_t nV = static_cast<std::uint32_t>(m_Vertices.size());
  const std::uint32_t nE = static_cast<std::uint32_t>(m_Edges.size());
  std::vector<std::array<std::uint32_t, 4>> v;
  v.reserve(m_Faces.size() * 4);
  for (const rxSubdivFace& f : m_Faces) {
    const auto P = [&](int k) { return static_cast<std::uint32_t>(f.m_ziCorners[k]); };
    const auto Ev = [&](int k) { return nV + static_cast<std::uint32_t>(f.m_ziEdges[k]); };
    const std::uint32_t Fv = nV + nE + static_cast<std::uint32_t>(f.m_index);
    // Each new quad holds one old corner, the points of the two edges that meet there and the face
    // point. Edge 3 runs from corner 3 back to corner 0, hence Ev(3) beside P(0).
    v.push_back({P(0), Ev(0), Fv, Ev(3)});
    v.push_back({Ev(0), P(1), Ev(1), Fv});
    v.push_back({Fv, Ev(1), P(2), Ev(2)});
    v.push_back({Ev(3), Fv, Ev(2), P(3)});
  }
  return v;
}

// ---- Subdivision --------------------------------------------------------------------------------

bool QvSubdivSurfData::Init(const QvPolyMesh& mesh) {
  m_level0 = rxSubdivLevel();
  m_vQuads0.clear();
  m_bFrontFaces = mesh.m_bFrontFaces;
  m_bBackFaces = mesh.m_bBackFaces;
  if (mesh.Get_ePolygon() != QV_POLYGON_QUADS || mesh.Get_nFaces() == 0) return false;
  m_vQuads0.resize(static_cast<std::size_t>(mesh.Get_nFaces()));
  for (int c = 0; c < mesh.Get_nFaces(); ++c) {
    unsigned long aul[4] = {0, 0, 0, 0};
    // Faces are asked for by number from 1, while the corner values go to Build as they come and
    // are used there as indices from 0.
    if (!mesh.Get_ulFace(c + 1, aul)) {
      m_vQuads0.clear();
      return false;
    }
    for (int k = 0; k < 4; ++k) m_vQuads0[c][k] = static_cast<std::uint32_t>(aul[k]);
  }
  if (!m_level0.Build(static_cast<std::size_t>(mesh.Get_nVertices()), m_vQuads0)) {
    m_vQuads0.clear();
    return false;
  }
  return true;
}

namespace {

// Vertex v of the mesh as the first level's point: its place, its normal (the average of its faces'
// where the mesh keeps them per face), colour and texture coordinates.
rxSubdivPoint MeshPoint(const QvPolyMesh& mesh, const rxSubdivVertex& v, bool bVertexNormals) {
  // Records count from 0 and the mesh's accessors from 1.
  const unsigned long i = static_cast<unsigned long>(v.m_index) + 1;
  double x = 0.0, y = 0.0, z = 0.0;
  const_cast<QvPolyMesh&>(mesh).Get_vVertex(&x, &y, &z, i);
  rxSubdivPoint p = rxSubdivPoint();
  p.m_fPos[0] = static_cast<float>(x);
  p.m_fPos[1] = static_cast<float>(y);
  p.m_fPos[2] = static_cast<float>(z);
  QvVector4f n(0.0, 0.0, 0.0, 0.0);
  if (bVertexNormals) {
    mesh.Get_vNormal(static_cast<int>(i), &n);
  } else {
    // Normals kept per face: the average of the vertex's faces.
    for (const int zi : v.m_vziFaces) {
      QvVector4f f;
      if (mesh.Get_vNormal(zi + 1, &f)) n = n + f;
    }
    // Faces whose normals cancel out leave a zero sum; it stays zero, as dividing by its length is
    // not possible.
    const double fLen = n.Get_fLength();
    if (fLen > 0.0) n = n * (1.0 / fLen);
  }
  p.m_fNormal[0] = static_cast<float>(n.m_fX);
  p.m_fNormal[1] = static_cast<float>(n.m_fY);
  p.m_fNormal[2] = static_cast<float>(n.m_fZ);
  if (mesh.Get_bColors()) {
    const QvColorRgba k = mesh.Get_kColor(static_cast<int>(i));
    const double rgb[3] = {k.m_fR, k.m_fG, k.m_fB};
    // Truncates to a byte: a channel of 0.5 becomes 127.
    for (int c = 0; c < 3; ++c) p.m_cColor[c] = static_cast<std::uint8_t>(static_cast<float>(rgb[c]) * 255.0f);
  }
  double u = 0.0, w = 0.0;
  if (mesh.Get_fTexCoords(static_cast<int>(i), &u, &w)) {
    p.m_fUV[0] = static_cast<float>(u);
    p.m_fUV[1] = static_cast<float>(w);
  }
  return p;
}

}  // namespace

// The finest level's points and quads as the surface's arrays; colours and texture coordinates when
// the mesh has them.
void QvSubdivSurfData::StoreFinestLevel(const std::vector<rxSubdivPoint>& vPoints,
                                        const std::vector<std::array<std::uint32_t, 4>>& vQuads, bool bColors,
                                        bool bTexCoords) {
  // The arrays are resized, so they also shrink when a later run yields fewer points.
  m_nPoints = static_cast<unsigned>(vPoints.size());
  m_nQuads = static_cast<unsigned>(vQuads.size());
  m_vfVertices.resize(vPoints.size() * 3);
  m_vfNormals.resize(vPoints.size() * 3);
  // An empty array is how the absence of colours or texture coordinates is recorded: DrawGL and
  // the getters test for it.
  m_vcColors.assign(bColors ? vPoints.size() * 4 : 0, 0);
  m_vfTexCoords.assign(bTexCoords ? vPoints.size() * 2 : 0, 0.0f);
  for (std::size_t i = 0; i < vPoints.size(); ++i) {
    const rxSubdivPoint& p = vPoints[i];
    for (int c = 0; c < 3; ++c) {
      m_vfVertices[i * 3 + c] = p.m_fPos[c];
      m_vfNormals[i * 3 + c] = p.m_fNormal[c];
    }
    if (!m_vcColors.empty()) {
      for (int c = 0; c < 3; ++c) m_vcColors[i * 4 + c] = p.m_cColor[c];
      // Points carry no alpha, so the fourth byte is filled in as opaque.
      m_vcColors[i * 4 + 3] = 255;
    }
    if (!m_vfTexCoords.empty())
      for (int c = 0; c < 2; ++c) m_vfTexCoords[i * 2 + c] = p.m_fUV[c];
  }
  m_vulQuads.resize(vQuads.size() * 4);
  for (std::size_t q = 0; q < vQuads.size(); ++q)
    for (int k = 0; k < 4; ++k) m_vulQuads[q * 4 + k] = vQuads[q][k];
}

// Each round computes a level's points, then flattens them into the next level's point and quad
// lists. Only level 0 is kept between calls; the finer ones live in locals.
bool QvSubdivSurfData::Subdivide(const QvPolyMesh& mesh) {
  const auto fnFail = [this] {
    m_nPoints = m_nQuads = 0;
    m_vfVertices.clear();
    m_vfNormals.clear();
    m_vcColors.clear();
    m_vfTexCoords.clear();
    m_vulQuads.clear();
    return false;
  };
  // Init runs only when the vertex count differs, so a mesh whose vertices merely moved reuses its
  // adjacency and has just its points read again.
  if (static_cast<std::size_t>(mesh.Get_nVertices()) != m_level0.m_Vertices.size() && !Init(mesh)) return fnFail();
  if (m_level0.m_Faces.empty() || m_nLevels < 1) return fnFail();
  // Each level makes four faces of one: stop before the output outgrows what a mesh may hold.
  double fQuads = static_cast<double>(m_level0.m_Faces.size());
  // Counted in double so that a high level count cannot wrap round an integer and pass the test:
  // 100 faces at 3 levels make 6400.
  for (int k = 0; k < m_nLevels; ++k) fQuads *= 4.0;
  if (fQuads > static_cast<double>(QV_POLYMESH_MAX_ENTRIES)) return fnFail();

  const bool bVertexNormals = mesh.Get_eNormal() == QV_NORMAL_VERTEX;
  // Needed on every run, since PointPass overwrites the level-0 points with subdivided ones.
  // Without it a second call would subdivide its own earlier result.
  for (rxSubdivVertex& v : m_level0.m_Vertices) v.m_pt = MeshPoint(mesh, v, bVertexNormals);

  rxSubdivLevel finer;
  // Points at m_level0 for the first round and at finer from then on. finer stays the same object
  // and only its contents are replaced, so the pointer remains good.
  rxSubdivLevel* pLevel = &m_level0;
  std::vector<rxSubdivPoint> vPoints;
  std::vector<std::array<std::uint32_t, 4>> vQuads;
  for (int k = 0; k < m_nLevels; ++k) {
    pLevel->PointPass();
    vPoints = pLevel->NextPoints();
    vQuads = pLevel->NextQuads();
    // The last level needs only its points and quads for the arrays, so no adjacency is built for
    // it.
    if (k + 1 == m_nLevels) break;
    rxSubdivLevel next;
    // The result needs no test: NextQuads names only indices below the size of the list NextPoints
    // returned.
    next.Build(vPoints.size(), vQuads);
    for (std::size_t i = 0; i < vPoints.size(); ++i) next.m_Vertices[i].m_pt = vPoints[i];
    finer = std::move(next);
    pLevel = &finer;
  }

  StoreFinestLevel(vPoints, vQuads, mesh.Get_bColors(), mesh.Get_bTexCoords());
  return true;
}

// The array size is tested besides the point count, so an index is never read past the data. Point
// 2 is floats 3, 4 and 5.
bool QvSubdivSurfData::Get_vVertex(double* px, double* py, double* pz, unsigned long i) const {
  if (!px || !py || !pz || i < 1 || i > m_nPoints || m_vfVertices.size() < i * 3) return false;
  *px = m_vfVertices[(i - 1) * 3];
  *py = m_vfVertices[(i - 1) * 3 + 1];
  *pz = m_vfVertices[(i - 1) * 3 + 2];
  return true;
}

bool QvSubdivSurfData::Get_vNormal(double* px, double* py, double* pz, unsigned long i) const {
  if (!px || !py || !pz || i < 1 || i > m_nPoints || m_vfNormals.size() < i * 3) return false;
  *px = m_vfNormals[(i - 1) * 3];
  *py = m_vfNormals[(i - 1) * 3 + 1];
  *pz = m_vfNormals[(i - 1) * 3 + 2];
  return true;
}

// Also false when the mesh had no texture coordinates, as the array is then empty.
bool QvSubdivSurfData::Get_fTexCoords(double* pfU, double* pfV, unsigned long i) const {
  if (!pfU || !pfV || i < 1 || i > m_nPoints || m_vfTexCoords.size() < i * 2) return false;
  *pfU = m_vfTexCoords[(i - 1) * 2];
  *pfV = m_vfTexCoords[(i - 1) * 2 + 1];
  return true;
}

bool QvSubdivSurfData::Get_cColor(std::uint8_t* prgba, unsigned long i) const {
  if (!prgba || i < 1 || i > m_nPoints || m_vcColors.size() < i * 4) return false;
  for (int c = 0; c < 4; ++c) prgba[c] = m_vcColors[(i - 1) * 4 + c];
  return true;
}

// The quad number counts from 1, but the four indices written count from 0, as GL takes them; add
// 1 before passing one to the point getters.
bool QvSubdivSurfData::Get_ulFace(unsigned long* pulIndexes, unsigned long q) const {
  if (!pulIndexes || q < 1 || q > m_nQuads || m_vulQuads.size() < q * 4) return false;
  for (int k = 0; k < 4; ++k) pulIndexes[k] = m_vulQuads[(q - 1) * 4 + k];
  return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

bool QvSubdivSurfData::DrawGL(qvGeoDrawMode eMode, const boost::shared_ptr<QvGLTexture>& spTexture) {
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  // Clockwise quads count as front faces; the culling below depends on this.
  glFrontFace(GL_CW);
  if (eMode == QV_GEODRAWMODE_WIREFRAME) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (bShaded) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // With neither side chosen there is nothing to draw, which counts as success. Leaving here is
    // before any array, culling or colour state is switched on, so nothing has to be undone.
    if (!m_bFrontFaces && !m_bBackFaces) return true;
    if (m_bFrontFaces != m_bBackFaces) {
      // Culling names the side to leave out: front faces alone means culling the back ones.
      glCullFace(m_bFrontFaces ? GL_BACK : GL_FRONT);
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
  }
  // Colours and texture are used in shaded mode only; the other modes draw from positions and
  // normals.
  const bool bColors = bShaded && !m_vcColors.empty();
  if (bColors) {
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  }
  const bool bTextured = bShaded && spTexture && !m_vfTexCoords.empty();
  if (!m_vulQuads.empty()) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // Stride 0 means tightly packed. GL reads these vectors directly during the draw call, so they
    // must not be resized before it returns.
    glVertexPointer(3, GL_FLOAT, 0, m_vfVertices.data());
    glNormalPointer(GL_FLOAT, 0, m_vfNormals.data());
    if (bColors) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_vcColors.data());
    }
    if (bTextured) {
      spTexture->BeginTexture(GL_CLAMP_TO_EDGE);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, 0, m_vfTexCoords.data());
    }
    // The count is of indices, four a quad, not of quads.
    glDrawElements(GL_QUADS, static_cast<GLsizei>(m_vulQuads.size()), GL_UNSIGNED_INT, m_vulQuads.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // The same flags that enabled the texture and colour arrays switch them off again; an array
    // left enabled would be read by the next draw call.
    if (bTextured) {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      spTexture->EndTexture();
    }
    if (bColors) glDisableClientState(GL_COLOR_ARRAY);
  }
  if (eMode == QV_GEODRAWMODE_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (bShaded) {
    glDisable(GL_CULL_FACE);
    if (bColors) glDisable(GL_COLOR_MATERIAL);
  }
  return true;
}

// ---- The mesh's data ----------------------------------------------------------------------------

bool QvPolyMesh::InitSubdivData(int nLevels) {
  // Zero or less turns subdivision off. Edit is called only when there is data to drop.
  if (nLevels <= 0) {
    if (m_extras.Get().spSubdivSurfData) m_extras.Edit().spSubdivSurfData.reset();
    m_nSubdivLevels = 0;
    m_bSubdivPending = false;
    return true;
  }
  // Data that already exists keeps its records, so changing the level count does not rebuild the
  // adjacency.
  if (!m_extras.Get().spSubdivSurfData) {
    const boost::shared_ptr<QvSubdivSurfData> sp = boost::make_shared<QvSubdivSurfData>();
    // The data is attached only after Init succeeds; on failure the mesh keeps its earlier level
    // count and pending flag.
    if (!sp->Init(*this)) return false;
    m_extras.Edit().spSubdivSurfData = sp;
  }
  // Nothing is subdivided here: the level count is stored in the data and in the mesh, and the
  // flag records that the work is still to be done.
  m_extras.Get().spSubdivSurfData->m_nLevels = nLevels;
  m_nSubdivLevels = nLevels;
  m_bSubdivPending = true;
  return true;
}
