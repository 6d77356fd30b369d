// What a polygon mesh derives from its positions and faces: normals, its own bounding box,
// texture coordinates over the box or through a texture shape, and the gradient frame meshes of
// slide canvases and cells with their vertex colours.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_TEXSHAPE.h"

#include <algorithm>
#include <cmath>

namespace {

// Computes the arrays that follow from a mesh's positions and faces, and rewrites them in place.
// Normals and the bounding box come straight from the positions. Texture coordinates come from
// that box or from a texture shape, which also leaves a region class per vertex for
// FixTexStringedFaces to even out. Gradient colours are computed from the texture coordinates, so
// a frame mesh needs its coordinates before its colours, and the fill stored with the colours
// decides how a later GenBBoxTexCoords maps the box.
constexpr int kFillNone = 0, kFillSolid = 1, kFillLinear = 2, kFillRadial = 3;
constexpr int kFrameMeshVignette = 1;

bool Get_bCellOrCanvas(const boost::shared_ptr<QvItem>& sp) {
  return sp && (sp->Get_eItemType() == QV_ITEMTYPE_CELL || sp->Get_eItemType() == QV_ITEMTYPE_CANVAS);
}

}  // namespace

// Computes one unit normal per face and, for vertex normals, adds it to each corner and scales the
// sums back to unit length. Call it after positions, faces, the normal kind or the flip flag
// change.
bool QvPolyMesh::UpdateNormals() {
  // A frame mesh keeps the normals it was built with.
  if (m_bGradientMesh) return true;
  Clear_spGLVBO();
  const bool bVertex = m_eNormal == QV_NORMAL_VERTEX;
  std::vector<double> vfSums(bVertex ? std::size_t(m_npts) * 3 : 0, 0.0);
  const int nCorners = Get_nCorners();
  for (std::uint32_t f = 0; f < m_nfaces; ++f) {
    const std::size_t z = std::size_t(f) * nCorners;
    // Stops at the first face whose corners would run past the stored list, even if m_nfaces
    // counts more.
    if (z + nCorners > m_vulFaces.size()) break;
    QvVector4f p[4];
    bool bInside = true;
    for (int k = 0; k < nCorners; ++k) {
      const std::uint32_t c = m_vulFaces[z + k];
      // One bad corner index makes the whole face count for nothing: its normal stays zero, and
      // the corners that are valid gain nothing from it.
      if (c >= m_npts) {
        bInside = false;
        continue;
      }
      p[k].Set(m_vfVertices[c * 3], m_vfVertices[c * 3 + 1], m_vfVertices[c * 3 + 2]);
    }
    QvVector4f n(0.0, 0.0, 0.0);
    if (bInside) {
      // A quad's normal is that of its diagonals: it keeps the winding where two corners meet or
      // nearly meet (at a sphere's pole), where the first corners' edges give no direction.
      n = nCorners == 4 ? (p[2] - p[0]).CrossProd(p[3] - p[1]) : (p[1] - p[0]).CrossProd(p[2] - p[1]);
      if (m_bFlipNormals) n = n * -1.0;
      const double fLen = n.Get_fLength();
      // Unit length gives each face the same weight in a vertex sum, whatever its area. A face
      // without area keeps the zero vector instead of dividing by zero.
      if (fLen != 0.0) n = n * (1.0 / fLen);
    }
    if (bVertex) {
      for (int k = 0; k < nCorners; ++k) {
        const std::uint32_t c = m_vulFaces[z + k];
        if (c >= m_npts) continue;
        vfSums[c * 3] += n.m_fX;
        vfSums[c * 3 + 1] += n.m_fY;
        vfSums[c * 3 + 2] += n.m_fZ;
      }
    } else if ((std::size_t(f) + 1) * 3 <= m_vfNormals.size()) {
      m_vfNormals[f * 3] = static_cast<float>(n.m_fX);
      m_vfNormals[f * 3 + 1] = static_cast<float>(n.m_fY);
      m_vfNormals[f * 3 + 2] = static_cast<float>(n.m_fZ);
    }
  }
  if (bVertex)
    for (std::size_t v = 0; v < m_npts && (v + 1) * 3 <= m_vfNormals.size(); ++v) {
      const double* s = &vfSums[v * 3];
      const double fLen = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
      // A vertex without faces, or one whose face normals cancel out, gets a zero normal.
      const double k = fLen != 0.0 ? 1.0 / fLen : 0.0;
      for (int a = 0; a < 3; ++a) m_vfNormals[v * 3 + a] = static_cast<float>(s[a] * k);
    }
  return true;
}

bool QvPolyMesh::UpdateBBox() {
  QvBBox& box = m_bboxes[QV_ITEMBBOX_OVERALL];
  box.Reset();
  if (m_npts == 0 || m_vfVertices.size() < 3) return true;
  // The box starts at the first vertex, so its extents are those of real points. A mesh without
  // vertices leaves it in its reset state and still returns true.
  box.Set(m_vfVertices[0], m_vfVertices[0], m_vfVertices[1], m_vfVertices[1], m_vfVertices[2], m_vfVertices[2]);
  box.AcceptContributions(m_vfVertices.data(), std::min<std::size_t>(m_npts, m_vfVertices.size() / 3));
  return true;
}

// Maps the box to texture coordinates on the chosen plane. It only rewrites existing coordinates:
// a mesh without any is left alone. Positions are not changed, since the stretch works on copies.
void QvPolyMesh::GenBBoxTexCoords(qvAxisPlane ePlane, float fScale, unsigned nWidth, unsigned nHeight) {
  if (m_vfTexCoords.empty()) return;
  Clear_spGLVBO();
  // Only frame mesh kind 0 with a linear fill maps the box itself to 0..1 in both directions. The
  // other cases use a window around the box's centre, sized from its largest extent and the
  // picture's proportions, and only they honour fScale.
  const bool bSquare = !(static_cast<int>(m_eFrameMesh) == 0 && static_cast<int>(m_eGradientFill) == kFillLinear);
  const bool bStretch = bSquare && fScale != 1.0f;
  QvBBox box;
  UpdateBBox();
  m_bboxes[QV_ITEMBBOX_OVERALL].ContributeToBBox(&box);
  const QvVector4f c0 = box.Get_vCenterPt();
  // The stretch about the box's centre: x by the scale.
  auto map = [&](std::size_t i) {
    QvVector4f p(m_vfVertices[i * 3], m_vfVertices[i * 3 + 1], m_vfVertices[i * 3 + 2]);
    // The same stretch goes into the box and into each vertex. For a 4 by 2 box in X and Y, scale
    // 2 and a square picture, u still spans 0..1, while v narrows from 0.25..0.75 to 0.375..0.625.
    if (bStretch) p.m_fX = c0.m_fX + (p.m_fX - c0.m_fX) * fScale;
    return p;
  };
  if (bStretch) {
    box.Reset();
    for (std::size_t i = 0; i < m_npts; ++i) {
      const QvVector4f p = map(i);
      if (i == 0) box.Set(p.m_fX, p.m_fX, p.m_fY, p.m_fY, p.m_fZ, p.m_fZ);
      box.AcceptContribution(p.m_fX, p.m_fY, p.m_fZ);
    }
  }
  double b[6];
  box.GetValues(b);
  const double L = box.Get_fLargestSize();
  const QvVector4f c = box.Get_vCenterPt();
  // These are the X and Y extents after the stretch but before the window is applied, whichever
  // plane is chosen, with fractions cut off.
  m_nTexPlaneWidth = static_cast<int>(b[1] - b[0]);
  m_nTexPlaneHeight = static_cast<int>(b[3] - b[2]);
  if (bSquare) {
    const double half = L * 0.5;
    // The window's height follows the picture: a 4 by 2 box with a 200 by 100 picture gives half =
    // 2 and halfV = 1, so v spans 0..1 exactly. A zero width counts as 1 to avoid a division by
    // zero.
    const double halfV = static_cast<double>(static_cast<float>(nHeight) / static_cast<float>(std::max(1u, nWidth))) * half;
    const int p = static_cast<int>(ePlane);
    if (p == 0) {
      b[0] = c.m_fX - half, b[1] = c.m_fX + half, b[4] = c.m_fZ - halfV, b[5] = c.m_fZ + halfV;
    } else if (p == 1) {
      b[0] = c.m_fX - half, b[1] = c.m_fX + half, b[2] = c.m_fY - halfV, b[3] = c.m_fY + halfV;
    } else if (p == 2) {
      b[2] = c.m_fY - half, b[3] = c.m_fY + half, b[4] = c.m_fZ - halfV, b[5] = c.m_fZ + halfV;
    }
  }
  const int iU = static_cast<int>(ePlane) == 2 ? 1 : 0;
  const int iV = static_cast<int>(ePlane) == 1 ? 1 : 2;
  const bool bPlane = static_cast<int>(ePlane) >= 0 && static_cast<int>(ePlane) <= 2;
  const double du = b[iU * 2 + 1] - b[iU * 2], dv = b[iV * 2 + 1] - b[iV * 2];
  for (std::size_t i = 0; i < m_npts && (i + 1) * 2 <= m_vfTexCoords.size(); ++i) {
    const QvVector4f p = map(i);
    const double a[3] = {p.m_fX, p.m_fY, p.m_fZ};
    double u = 0.0, v = 0.0;
    // An unknown plane, or a window without extent in either direction, sets both coordinates to
    // 0.
    if (bPlane && du != 0.0 && dv != 0.0) {
      u = (a[iU] - b[iU * 2]) / du;
      v = (a[iV] - b[iV * 2]) / dv;
    }
    m_vfTexCoords[i * 2] = static_cast<float>(u);
    m_vfTexCoords[i * 2 + 1] = static_cast<float>(v);
  }
}

// Gives each vertex the coordinates and region class that the shape returns for its position and
// normal, so the normals should be current first. Missing arrays are created here. A null shape
// returns false and changes nothing.
bool QvPolyMesh::Update_TexCoords(const boost::shared_ptr<QvTexShape>& spTexShape) {
  if (!spTexShape) return false;
  Clear_spGLVBO();
  if (m_vfTexCoords.empty()) m_vfTexCoords.assign(std::size_t(m_npts) * 2, 0.0f);
  if (m_veTexStringed.empty()) m_veTexStringed.assign(m_npts, 0);
  float u = 0.0f, w = 0.0f;
  int eRegion = 0;
  QvVector4f n(0.0, 0.0, 0.0, 1.0);
  // The frame is fetched once and serves for all vertices.
  const QvTexShape::qvTexFrame frame = spTexShape->Get_TexFrame();
  for (std::uint32_t i = 1; i <= m_npts; ++i) {
    QvVector4f p;
    Get_vVertex(&p, static_cast<int>(i), 0, static_cast<qvPtDomain>(0));
    Get_vNormal(static_cast<int>(i), &n);
    spTexShape->GetTexCoord(frame, &p, &n, &u, &w, &eRegion);
    Set_fTexCoords(static_cast<int>(i), u, w);
    Set_eTexStringed(eRegion, static_cast<int>(i));
  }
  return true;
}

// Brings the corners of a face that spans several region classes into one class, so that the
// texture is not drawn across the gap between regions. It needs the classes stored by
// Update_TexCoords.
void QvPolyMesh::FixTexStringedFaces() {
  if (m_vfTexCoords.empty() || m_veTexStringed.empty() || m_nfaces == 0) return;
  const std::size_t nCorners = m_ePolygon == QV_POLYGON_QUADS ? 4 : 3;
  const auto inside = [this](std::uint32_t zi) {
    return zi < m_npts && zi < m_veTexStringed.size() && (zi + 1) * 2 <= m_vfTexCoords.size();
  };
  for (std::size_t f = 0; (f + 1) * nCorners <= m_vulFaces.size() && f < m_nfaces; ++f) {
    const std::uint32_t* pCorner = &m_vulFaces[f * nCorners];
    int aeClass[4] = {0, 0, 0, 0}, anCount[3] = {0, 0, 0};
    for (std::size_t c = 0; c < nCorners; ++c) {
      // A corner without usable data counts as class 0, but is never written to below.
      aeClass[c] = inside(pCorner[c]) ? m_veTexStringed[pCorner[c]] : 0;
      if (aeClass[c] >= 0 && aeClass[c] <= 2) ++anCount[aeClass[c]];
    }
    if (std::all_of(aeClass, aeClass + nCorners, [&](int e) { return e == aeClass[0]; })) continue;
    // The most frequent class wins, and a tie goes to the lower one. Classes 0, 1, 1, 1 give K =
    // 1, and the first corner then takes the second's coordinates and class.
    const int K = anCount[0] >= anCount[1] && anCount[0] >= anCount[2] ? 0 : anCount[1] >= anCount[2] ? 1 : 2;
    float u = 0.0f, v = 0.0f;
    for (std::size_t c = 0; c < nCorners; ++c)
      if (aeClass[c] == K) {
        if (inside(pCorner[c])) {
          u = m_vfTexCoords[pCorner[c] * 2];
          v = m_vfTexCoords[pCorner[c] * 2 + 1];
        }
        break;
      }
    for (std::size_t c = 0; c < nCorners; ++c) {
      if (aeClass[c] == K || !inside(pCorner[c])) continue;
      // Vertices are shared, so this also changes neighbouring faces, and faces later in the list
      // are judged by the new classes. The result depends on face order.
      m_vfTexCoords[pCorner[c] * 2] = u;
      m_vfTexCoords[pCorner[c] * 2 + 1] = v;
      m_veTexStringed[pCorner[c]] = K;
    }
  }
}

// ---- Frame meshes ----

bool QvPolyMesh::Gen_Rectangle_GRADIENT(qvDrawingFill eFill, qvFrameMesh eMesh, QvVector4f* pvCorners, unsigned nx,
                                        unsigned ny, const boost::shared_ptr<QvItem>& spItem) {
  if (!pvCorners || nx < 2 || ny < 2) return false;
  std::vector<QvVector4f> vPts;
  std::vector<double> vU, vV;
  QvVector4f::DefGridPtsArray(pvCorners, nx, ny, vPts, &vU, &vV);
  // Checked before the allocation, so a grid that came out too short leaves the mesh's buffers as
  // they were.
  if (vPts.size() < std::size_t(nx) * ny) return false;
  if (!AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, std::size_t(nx) * ny, std::size_t(nx - 1) * (ny - 1), true,
                        true))
    return false;
  // UpdateGradientColors compares the product of these two with the vertex count and refuses to
  // colour the mesh if they differ.
  m_nGradientCols = nx;
  m_nGradientRows = ny;
  Set_spSlideItem(spItem);
  for (std::size_t k = 0; k < std::size_t(nx) * ny; ++k) {
    Set_vVertex(vPts[k].m_fX, vPts[k].m_fY, vPts[k].m_fZ, k + 1);
    Set_fTexCoords(static_cast<int>(k + 1), k < vU.size() ? vU[k] : 0.0, k < vV.size() ? vV[k] : 0.0);
  }
  for (unsigned r = 0; r + 1 < ny; ++r)
    for (unsigned c = 0; c + 1 < nx; ++c) {
      const unsigned long a[4] = {r * nx + c, (r + 1) * nx + c, (r + 1) * nx + c + 1, r * nx + c + 1};
      Set_ulFace(static_cast<int>(r * (nx - 1) + c + 1), a);
    }
  // Must come before m_bGradientMesh is set, because from then on UpdateNormals returns at once.
  UpdateNormals();
  m_bGradientMesh = true;
  // Replaces the grid's own coordinates set above with ones taken from the box. The colours read
  // these, so they come last.
  GenBBoxTexCoords(QV_AXISPLANE_XY, 1.0f, 512, 512);
  UpdateGradientColors(eFill, eMesh, spItem);
  return true;
}

// Colours each vertex from its texture coordinates. A cell or canvas supplies its own fill,
// colours and geometry in place of eFill; otherwise eFill and the default grey stops apply. A
// vignette takes only its centre and radius from the item. Returns false if the mesh is not a
// gradient grid with colours and coordinates.
bool QvPolyMesh::UpdateGradientColors(qvDrawingFill eFill, qvFrameMesh eMesh, const boost::shared_ptr<QvItem>& spItemIn) {
  const std::size_t nx = m_nGradientCols, ny = m_nGradientRows;
  if (nx == 0 || ny == 0 || nx * ny != m_npts || m_vfColors.empty() || m_vfTexCoords.empty()) return false;
  Clear_spGLVBO();
  const bool bVignette = static_cast<int>(eMesh) == kFrameMeshVignette;
  const float f09 = 0.9f, f01 = 0.1f, f08 = 0.8f;
  std::vector<QvColorRgba> vStops = bVignette ? std::vector<QvColorRgba>{QvColorRgba(0, 0, 0, 0), QvColorRgba(0, 0, 0, 0.9)}
                                              : std::vector<QvColorRgba>{QvColorRgba(f09, f09, f09, 1.0), QvColorRgba(f01, f01, f01, 1.0)};
  std::vector<float> vTs{0.0f, 1.0f};
  QvColorRgba kSolid(0.5, 0.5, f08, 1.0);
  QvVector4f vCenter(0.5, 0.5, 0.0);
  double fRadius = 1.0;
  float p1 = 0, p2 = 0, p3 = 0, p4 = 1;
  int iFill = static_cast<int>(eFill);
  boost::shared_ptr<QvItem> spItem = spItemIn;
  if (bVignette) {
    if (Get_bCellOrCanvas(spItem)) {
      vCenter = spItem->Get_vVignetteCenter_t();
      fRadius = spItem->Get_fVignetteRadius_t();
    }
    // Dropping the item keeps its gradient stops from replacing the vignette's
    // transparent-to-black pair further down.
    spItem.reset();
  } else if (Get_bCellOrCanvas(spItem)) {
    const qvPathPart eFillPart = QV_PATHPART_FILL;
    iFill = static_cast<int>(spItem->Get_eFill(eFillPart));
    kSolid = spItem->Get_kColor(eFillPart);
    if (const std::vector<QvColorRgba>* pv = spItem->Get_pvpGradientColors()) vStops = *pv;
    if (const std::vector<float>* pv = spItem->Get_pvpGradientTs()) vTs = *pv;
    vCenter = spItem->Get_vGradientCenter_t();
    fRadius = spItem->Get_fGradientRadius_t();
    spItem->Get_fGradientPts(&p1, &p2, &p3, &p4);
  } else {
    spItem.reset();
  }
  m_eGradientFill = static_cast<qvDrawingFill>(iFill);
  m_eFrameMesh = eMesh;
  // The stops are gathered once, as the lerp would gather them for each vertex: the item's own
  // list when there is an item, else the mesh's.
  if (spItem) {
    vStops.clear();
    vTs.clear();
    for (unsigned k = 0, n = spItem->Get_nGradientColors(); k < n; ++k) {
      vStops.push_back(spItem->Get_cGradientColor(k));
      vTs.push_back(spItem->Get_fGradientT(k));
    }
  }
  // The shorter list sets the count, so no colour is read without its position or the other way
  // round.
  const std::size_t nStops = std::min(vStops.size(), vTs.size());
  for (std::size_t e = 0; e < m_npts; ++e) {
    double rgba[4] = {1.0, 1.0, 1.0, 1.0};
    const double s = m_vfTexCoords[e * 2], t = m_vfTexCoords[e * 2 + 1];
    if (iFill == kFillRadial) {
      double d = std::sqrt((s - vCenter.m_fX) * (s - vCenter.m_fX) + (t - vCenter.m_fY) * (t - vCenter.m_fY) +
                           vCenter.m_fZ * vCenter.m_fZ);
      // With centre (0.5, 0.5, 0) and radius 1, the corner (0, 0) lies at about 0.707 along the
      // stops; a radius of 0.5 clamps it to 1. A radius of zero or less leaves the distance
      // unscaled and unclamped.
      if (fRadius > 0.0) d = std::min(1.0, std::max(0.0, d / fRadius));
      LerpGradientColor(vStops.data(), vTs.data(), nStops, d, rgba);
    } else if (iFill == kFillLinear) {
      // Equal p2 and p4 run the gradient along s, anything else along t. The defaults 0 and 1
      // therefore run it along t.
      LerpGradientColor(vStops.data(), vTs.data(), nStops, p2 == p4 ? std::fabs(s) : std::fabs(t), rgba);
    } else if (iFill == kFillNone || iFill == kFillSolid) {
      // No fill and solid fill both paint kSolid. A fill value outside the four known ones leaves
      // the vertex opaque white.
      rgba[0] = kSolid.m_fR, rgba[1] = kSolid.m_fG, rgba[2] = kSolid.m_fB, rgba[3] = kSolid.m_fA;
    }
    for (int k = 0; k < 4; ++k) m_vfColors[e * 4 + k] = static_cast<float>(rgba[k]);
  }
  return true;
}
