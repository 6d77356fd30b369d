// The OBJ reader's second half: each group becomes a scene of points, curves and one polygon mesh,
// the group scenes are gathered in one scene named after the file, placed in the target, centred
// and scaled to its grid; then the MTL materials are bound to the group scenes with their textures.
//
// Sections:
// ---- Groups to geometry ----
// ---- The file scene ----
// ---- Materials ----
// ---- Binding ----
#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <tuple>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"

// ---- Groups to geometry -------------------------------------------------------------------------

namespace {

// The most the scene writer spends on each part of a model, charged to the model's share of its
// scene file as the part is made. A mesh vertex: its position and normal (four numbers of up to 24
// characters each, their separators and the entry's name, 114 bytes each) and texture coordinates
// (62). A face: four indices of up to seven digits and its name (46). A group's scene: its element,
// transform, texture shape and mesh header (about 1,300 bytes beside its name). A point, line or
// curve: its element beside its control points, each a vertex with its knot. A material: its
// element and channels. A name or a path may take six bytes a character once escaped.
constexpr std::uintmax_t kXmlVertexBytes = 320;
constexpr std::uintmax_t kXmlFaceBytes = 64;
constexpr std::uintmax_t kXmlGroupBytes = 2u << 10;
constexpr std::uintmax_t kXmlShapeBytes = 1u << 10;
constexpr std::uintmax_t kXmlKnotBytes = 32;
constexpr std::uintmax_t kXmlMaterialBytes = 8u << 10;
constexpr std::uintmax_t kXmlCharBytes = 6;

// One corner of a face: its vertex, texture vertex and normal (0 for none).
using qvObjCorner = std::tuple<unsigned long, unsigned long, unsigned long>;

// The extent of what the groups built, for centring and scaling the file scene.
struct qvObjExtent {
  bool bAny = false;
  double afMin[3] = {0, 0, 0};
  double afMax[3] = {0, 0, 0};
  void Add(const QvObjVertex& v) {
    const double af[3] = {v.m_fX, v.m_fY, v.m_fZ};
    for (int i = 0; i < 3; ++i) {
      afMin[i] = bAny ? std::min(afMin[i], af[i]) : af[i];
      afMax[i] = bAny ? std::max(afMax[i], af[i]) : af[i];
    }
    bAny = true;
  }
};

qvObjExtent& Extent() {
  static qvObjExtent s_extent;
  return s_extent;
}

// The shapes of the given kinds in the scene and its child scenes moved by each matrix in turn,
// without the bounding that a scene's own TransformByType does at every level on the way back up:
// over a file of many groups those boundings were most of the read. The caller bounds the tree
// once after. Each shape takes all the matrices while it is at hand, one walk of the tree: a walk a
// matrix went through the whole file's scenes again, as far from the cache as the first time.
void ObjTransformShapes(const boost::shared_ptr<QvGeometry>& spScene, const std::vector<QvMatrix4f*>& vpm,
                        const std::vector<qvGeoRoot>& veKinds) {
  for (const qvGeoRoot eRoot : veKinds) {
    const QvItemVector* pvspItems = spScene->Get_pvspItems(eRoot);
    if (!pvspItems) continue;
    for (const boost::shared_ptr<QvItem>& spChild : *pvspItems) {
      if (!spChild) continue;
      if (eRoot != QV_GEOROOT_GEOMETRY) {
        for (QvMatrix4f* m : vpm) spChild->Transform(m);
      } else if (const boost::shared_ptr<QvGeometry> spChildScene = boost::dynamic_pointer_cast<QvGeometry>(spChild)) {
        ObjTransformShapes(spChildScene, vpm, veKinds);
      }
    }
  }
}

// The faces of a group: every corner that names a vertex, its texture vertex and normal kept with
// it. The corners of all faces stand in one list, face after face, each face ending where its end
// says: a list a face and a tree node a corner were most of the allocations of a group of one face.
struct qvObjFaces {
  std::vector<qvObjCorner> vCorners;
  std::vector<std::size_t> vnFaceEnds;
  bool bAllQuads = true, bAnyTex = false, bAllNormals = true;
};

bool Get_bNamed(std::size_t nCount, unsigned long n) { return n >= 1 && n <= nCount; }

qvObjFaces GatherFaces(const std::vector<boost::shared_ptr<QvObjElement>>& vspFaces, std::size_t nV, std::size_t nT,
                       std::size_t nN) {
  qvObjFaces faces;
  std::vector<qvObjCorner>& vCorners = faces.vCorners;
  for (const boost::shared_ptr<QvObjElement>& spFace : vspFaces) {
    const std::size_t nStart = vCorners.size();
    bool bWhole = true;
    const std::size_t nCorners = spFace->m_avulIndexes[QV_OBJVERTEX_V].size();
    for (std::size_t i = 0; i < nCorners && bWhole; ++i) {
      const unsigned long nv = spFace->m_avulIndexes[QV_OBJVERTEX_V][i];
      unsigned long nt = spFace->m_avulIndexes[QV_OBJVERTEX_VT][i];
      unsigned long nn = spFace->m_avulIndexes[QV_OBJVERTEX_VN][i];
      // A face naming no vertex is left out whole: its shape is unknown.
      if (!Get_bNamed(nV, nv)) bWhole = false;
      if (!Get_bNamed(nT, nt)) nt = 0;
      if (!Get_bNamed(nN, nn)) nn = 0;
      vCorners.emplace_back(nv, nt, nn);
    }
    if (!bWhole || vCorners.size() - nStart < 3) {
      vCorners.resize(nStart);
      continue;
    }
    faces.bAllQuads = faces.bAllQuads && vCorners.size() - nStart == 4;
    for (std::size_t i = nStart; i < vCorners.size(); ++i) {
      faces.bAnyTex = faces.bAnyTex || std::get<1>(vCorners[i]) != 0;
      faces.bAllNormals = faces.bAllNormals && std::get<2>(vCorners[i]) != 0;
    }
    faces.vnFaceEnds.push_back(vCorners.size());
  }
  return faces;
}

// The mesh's faces over its vertices (vDistinct, one per distinct corner, ascending): quads when
// every face is one; otherwise every face fanned into triangles from its first corner.
std::vector<std::array<unsigned long, 4>> MeshFaces(const qvObjFaces& faces, const std::vector<qvObjCorner>& vDistinct) {
  const auto vertexOf = [&vDistinct](const qvObjCorner& c) {
    return static_cast<unsigned long>(std::lower_bound(vDistinct.begin(), vDistinct.end(), c) - vDistinct.begin());
  };
  std::vector<std::array<unsigned long, 4>> vMeshFaces;
  vMeshFaces.reserve(faces.bAllQuads ? faces.vnFaceEnds.size() : faces.vCorners.size() - 2 * faces.vnFaceEnds.size());
  std::size_t nStart = 0;
  for (const std::size_t nEnd : faces.vnFaceEnds) {
    const qvObjCorner* pc = faces.vCorners.data() + nStart;
    const std::size_t n = nEnd - nStart;
    nStart = nEnd;
    if (faces.bAllQuads) {
      vMeshFaces.push_back({vertexOf(pc[0]), vertexOf(pc[1]), vertexOf(pc[2]), vertexOf(pc[3])});
      continue;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) vMeshFaces.push_back({vertexOf(pc[0]), vertexOf(pc[i]), vertexOf(pc[i + 1]), 0});
  }
  return vMeshFaces;
}

}  // namespace

QvVector4f QvUIFileIO_OBJ::Get_vObjPosition(unsigned long n) const {
  const QvObjVertex& v = m_avVertices[QV_OBJVERTEX_V][n - 1];
  Extent().Add(v);
  return QvVector4f(v.m_fX, v.m_fY, v.m_fZ, 1.0);
}

void QvUIFileIO_OBJ::Add_ObjShapes(const QvObjGroup& group, const boost::shared_ptr<QvGeometry>& spScene) {
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const std::size_t nV = m_avVertices[QV_OBJVERTEX_V].size();
  // Items join without renumbering or bounding: the file scene does both once, when it is whole.
  const auto adopt = [&spScene](const boost::shared_ptr<QvItem>& spItem) {
    if (spItem) spScene->Add(spItem, false);
  };
  for (const boost::shared_ptr<QvObjElement>& spPoint : group.m_avspElements[QV_OBJELEMENT_POINT]) {
    const std::vector<unsigned long>& vn = spPoint->m_avulIndexes[QV_OBJVERTEX_V];
    if (vn.empty() || !Get_bNamed(nV, vn[0])) continue;
    Charge_SceneBytes(kXmlShapeBytes + kXmlVertexBytes);
    QvVector4f v = Get_vObjPosition(vn[0]);
    adopt(spModeler->GenPoint(&v, nullptr));
  }
  for (const boost::shared_ptr<QvObjElement>& spLine : group.m_avspElements[QV_OBJELEMENT_LINE]) {
    const std::vector<unsigned long>& vn = spLine->m_avulIndexes[QV_OBJVERTEX_V];
    if (vn.size() < 2 || !Get_bNamed(nV, vn[0]) || !Get_bNamed(nV, vn[1])) continue;
    Charge_SceneBytes(kXmlShapeBytes + 2 * (kXmlVertexBytes + kXmlKnotBytes));
    QvVector4f av[2] = {Get_vObjPosition(vn[0]), Get_vObjPosition(vn[1])};
    adopt(spModeler->GenLine(av, nullptr));
  }
  for (const boost::shared_ptr<QvObjElement>& spCurve : group.m_avspElements[QV_OBJELEMENT_CURVE]) {
    std::vector<QvVector4f> vPts;
    for (const unsigned long n : spCurve->m_avulIndexes[QV_OBJVERTEX_V])
      if (Get_bNamed(nV, n)) vPts.push_back(Get_vObjPosition(n));
    // The curve drawing holds so many control points and no more.
    if (vPts.size() > kMaxCurvePoints) {
      if (!m_bToldLongCurve)
        QvSystemLog::Warning(L"The OBJ file \"" + m_wszPath + L"\" has a curve of " + std::to_wstring(vPts.size()) +
                             L" control points; curves of more than " + std::to_wstring(kMaxCurvePoints) +
                             L" are left out.");
      m_bToldLongCurve = true;
      continue;
    }
    std::vector<float> vfKnots = spCurve->m_vfParamsU;
    Charge_SceneBytes(kXmlShapeBytes + vPts.size() * kXmlVertexBytes + (vPts.size() + vfKnots.size() + 8) * kXmlKnotBytes);
    adopt(spModeler->GenCurve(vPts, vfKnots, nullptr));
  }
  if (!group.m_avspElements[QV_OBJELEMENT_SURFACE].empty() && !m_bToldSurface) {
    QvSystemLog::Info(L"The OBJ file \"" + m_wszPath + L"\" has free-form surfaces; they are not imported.");
    m_bToldSurface = true;
  }
}

boost::shared_ptr<QvPolyMesh> QvUIFileIO_OBJ::Get_spObjFaces_To_spMesh(const QvObjGroup& group) {
  const std::vector<QvObjVertex>& vT = m_avVertices[QV_OBJVERTEX_VT];
  const std::vector<QvObjVertex>& vN = m_avVertices[QV_OBJVERTEX_VN];
  const qvObjFaces faces =
      GatherFaces(group.m_avspElements[QV_OBJELEMENT_FACE], m_avVertices[QV_OBJVERTEX_V].size(), vT.size(), vN.size());
  if (faces.vnFaceEnds.empty()) return {};
  // One mesh vertex per distinct corner, in ascending order of its references.
  std::vector<qvObjCorner> vDistinct(faces.vCorners);
  std::sort(vDistinct.begin(), vDistinct.end());
  vDistinct.erase(std::unique(vDistinct.begin(), vDistinct.end()), vDistinct.end());
  const std::vector<std::array<unsigned long, 4>> vMeshFaces = MeshFaces(faces, vDistinct);
  Charge_SceneBytes(vDistinct.size() * kXmlVertexBytes + vMeshFaces.size() * kXmlFaceBytes);
  const qvPolygon ePolygon = faces.bAllQuads ? QV_POLYGON_QUADS : QV_POLYGON_TRIANGLES;
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>(
      ePolygon, QV_NORMAL_VERTEX, vDistinct.size(), vMeshFaces.size(), false, faces.bAnyTex, false, false, 0);
  if (static_cast<std::size_t>(spMesh->Get_nVertices()) != vDistinct.size() ||
      static_cast<std::size_t>(spMesh->Get_nFaces()) != vMeshFaces.size()) {
    QvSystemLog::Warning(L"The OBJ file \"" + m_wszPath + L"\": the group \"" + group.m_wszName +
                         L"\" has more vertices or faces than a mesh holds; its faces are left out.");
    return {};
  }
  QvItem::ColorMap_Register(spMesh);
  for (std::size_t k = 0; k < vDistinct.size(); ++k) {
    const int i = static_cast<int>(k + 1);
    const qvObjCorner& c = vDistinct[k];
    const QvVector4f v = Get_vObjPosition(std::get<0>(c));
    spMesh->Set_vVertex(v.m_fX, v.m_fY, v.m_fZ, static_cast<unsigned long>(i));
    if (const unsigned long nt = std::get<1>(c)) spMesh->Set_fTexCoords(i, vT[nt - 1].m_fX, vT[nt - 1].m_fY);
    if (const unsigned long nn = std::get<2>(c); nn && faces.bAllNormals)
      spMesh->Set_vNormal(i, QvVector4f(vN[nn - 1].m_fX, vN[nn - 1].m_fY, vN[nn - 1].m_fZ, 0.0));
  }
  for (std::size_t f = 0; f < vMeshFaces.size(); ++f) spMesh->Set_ulFace(static_cast<int>(f + 1), vMeshFaces[f].data());
  if (!faces.bAllNormals) spMesh->UpdateNormals();
  return spMesh;
}

boost::shared_ptr<QvGeometry> QvUIFileIO_OBJ::Get_spObjGroup_To_spGeometry(const boost::shared_ptr<QvObjGroup>& spGroup) {
  if (!spGroup || spGroup->Get_bEmpty()) return {};
  Charge_SceneBytes(kXmlGroupBytes + kXmlCharBytes * spGroup->m_wszName.size());
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(spGroup->m_wszName.c_str(), QV_GEOMETRY_CHILD_GENERIC, static_cast<qvInstrument>(0), 0);
  QvItem::ColorMap_Register(spScene);
  spGroup->m_spResult = spScene;
  Add_ObjShapes(*spGroup, spScene);
  if (const boost::shared_ptr<QvPolyMesh> spMesh = Get_spObjFaces_To_spMesh(*spGroup)) spScene->Add(spMesh, false);
  return spScene;
}

// ---- The file scene -----------------------------------------------------------------------------

namespace {

// Centred on the origin, its largest extent half the grid's size. A file of no extent (nothing,
// or one point) is only centred: there is nothing to measure it by.
void FitFileScene(const boost::shared_ptr<QvGeometry>& spFileScene, const boost::shared_ptr<QvGrid>& spGrid) {
  const qvObjExtent& extent = Extent();
  if (!extent.bAny) return;
  const std::vector<qvGeoRoot> veKinds = {QV_GEOROOT_POINT, QV_GEOROOT_CURVE, QV_GEOROOT_SURFACE, QV_GEOROOT_POLYMESH,
                                          QV_GEOROOT_GEOMETRY};
  double fLargest = 0.0;
  for (int i = 0; i < 3; ++i) fLargest = std::max(fLargest, extent.afMax[i] - extent.afMin[i]);
  QvMatrix4f mMove(-(extent.afMin[0] + extent.afMax[0]) * 0.5, -(extent.afMin[1] + extent.afMax[1]) * 0.5,
                   -(extent.afMin[2] + extent.afMax[2]) * 0.5, QV_TRANSFORM_TRANSLATION);
  std::vector<QvMatrix4f*> vpm = {&mMove};
  const float fGrid = spGrid ? static_cast<float>(spGrid->m_fSize) : 100.0f;
  const float s = fLargest > 0.0 ? fGrid * 0.5f / static_cast<float>(fLargest) : 0.0f;
  QvMatrix4f mScale(s, s, s, QV_TRANSFORM_SCALE);
  if (fLargest > 0.0 && std::isfinite(s)) vpm.push_back(&mScale);
  ObjTransformShapes(spFileScene, vpm, veKinds);
}

}  // namespace

void QvUIFileIO_OBJ::Add_GroupScenes() {
  // Every scene and material joins its parent without the renumbering and bounding that walk the
  // parent's whole tree: done per child, a file of many groups or materials would take the square
  // of their count. The target's one renumbering and bounding at the end reaches them all.
  // Each scene's texture shape is made and handed to the scene's shapes as the scene joins its
  // parent (QvGeometry::Add asks for it), the file scene's as it joins the target: a pass of their
  // own over the scenes would do the same again.
  boost::shared_ptr<QvGeometry> spParent;
  for (boost::shared_ptr<QvObjGroup>& spGroup : m_avspGroups[QV_OBJGROUP_G]) {
    const boost::shared_ptr<QvGeometry> spScene = Get_spObjGroup_To_spGeometry(spGroup);
    if (spScene)
      (spGroup->m_eLevel == QV_OBJGROUPLEVEL_MATERIAL && spParent ? spParent : m_spFileScene)->Add(spScene, false);
    if (spGroup->m_eLevel == QV_OBJGROUPLEVEL_FILE) spParent = spScene;
    // The group's statements are done with once its scene is made (the binding needs only its
    // material and result), and a group of no material is done with whole: their room goes to the
    // next groups' scenes instead of new pages.
    if (spGroup->m_wszMaterialName.empty()) {
      spGroup.reset();
      continue;
    }
    for (std::vector<boost::shared_ptr<QvObjElement>>& vspElements : spGroup->m_avspElements)
      std::vector<boost::shared_ptr<QvObjElement>>().swap(vspElements);
  }
}

void QvUIFileIO_OBJ::Prepare_Target() {
  // The materials join the target now that the whole file was read.
  for (const boost::shared_ptr<QvMaterial>& spMaterial : m_vspMaterialsMade) m_spGeometry->Add(spMaterial, false);
  // What the target makes on demand is made now, while the target is small: each such child
  // renumbers and bounds the whole tree it joins, and after a file of many groups those passes
  // took a fifth of the read. The focus at the end sets the camera's first keyframe afresh.
  m_spGeometry->Get_spCamera();
  m_spGeometry->Get_spOrtho();
  m_spGeometry->Get_spGrid();
  m_spGeometry->Get_spLight_ByType(QV_LIGHT_AMBIENT);
  m_spGeometry->Get_spLight_ByType(QV_LIGHT_POINT);
  m_spGeometry->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0);
}

void QvUIFileIO_OBJ::Build_FileScene() {
  Extent() = qvObjExtent();
  const std::wstring wszStem = QvWidePath(QvPathFromWide(m_wszPath).stem());
  m_spFileScene = boost::make_shared<QvGeometry>(wszStem.c_str(), QV_GEOMETRY_CHILD_GENERIC, static_cast<qvInstrument>(0), 0);
  QvItem::ColorMap_Register(m_spFileScene);
  Add_GroupScenes();
  Prepare_Target();
  m_spGeometry->Add(m_spFileScene, false);

  m_spGeometry->Set_eViewpoint(QV_VIEWPOINT_CAMERA, true);
  const boost::shared_ptr<QvGrid> spGrid = m_spGeometry->Get_spGrid();
  if (spGrid && spGrid->m_bVisible) {
    spGrid->m_bVisible = false;
    spGrid->Set_bModified(true);
  }
  if (m_spGeometry->m_bTopGeoAxis) {
    m_spGeometry->m_bTopGeoAxis = false;
    m_spGeometry->Set_bModified(true);
  }
  FitFileScene(m_spFileScene, spGrid);
  // The target is numbered, linked and bounded once, now that it is whole.
  m_spGeometry->UpdateChildrenIds();
  m_spGeometry->UpdateChildrenMaterials();
  m_spGeometry->UpdateBBox();
  m_spGeometry->InitTopContent(true);
}

// ---- Materials ----------------------------------------------------------------------------------

namespace {

// The colour of "Ka", "Kd" and "Ks": r g b, or r alone standing for all three.
void ObjColor(const std::vector<std::wstring>& v, double* rgb) {
  rgb[0] = rgb[1] = rgb[2] = 0.0;
  if (v.size() < 2 || v[1] == L"spectral" || v[1] == L"xyz") return;
  for (int i = 0; i < 3; ++i) {
    const std::size_t k = v.size() >= 4 ? static_cast<std::size_t>(i + 1) : 1;
    const double f = QvStringConvert::StringToDouble(v[k]);
    if (!std::isfinite(f)) throw BadConversion("the colour \"" + QvUtf8::Encode(v[k]) + "\" is no number");
    rgb[i] = static_cast<double>(static_cast<float>(f));
  }
}

}  // namespace

void QvUIFileIO_OBJ::Read_USEMTL(const std::wstring& wszName) {
  std::vector<boost::shared_ptr<QvObjGroup>>& vGroups = m_avspGroups[QV_OBJGROUP_G];
  // A sub-group that took no statement yet would build no scene: the next material takes it
  // over, so that a run of "usemtl" lines makes one group, not one each.
  const auto bEmptySplit = [&vGroups]() {
    const QvObjGroup& last = *vGroups.back();
    return last.m_eLevel == QV_OBJGROUPLEVEL_MATERIAL &&
           std::all_of(last.m_avspElements.begin(), last.m_avspElements.end(), [](const auto& v) { return v.empty(); });
  };
  if (!vGroups.empty() && !vGroups.back()->m_wszMaterialName.empty() && !bEmptySplit()) {
    // The first split of body is body_, the next ones body_2, body_3: a counter, so that a file
    // of a "usemtl" before every face keeps names of a few characters.
    const QvObjGroup& last = *vGroups.back();
    const bool bSplit = last.m_eLevel == QV_OBJGROUPLEVEL_MATERIAL && last.m_nSplit > 0;
    const std::wstring wszOf = bSplit ? last.m_wszSplitOf : last.m_wszName;
    const unsigned nSplit = bSplit ? last.m_nSplit + 1 : 1;
    const auto spSplit = New_spObjGroup(
        QV_OBJGROUP_G, wszOf + L"_" + (nSplit > 1 ? std::to_wstring(nSplit) : std::wstring()), QV_OBJGROUPLEVEL_MATERIAL);
    spSplit->m_wszSplitOf = wszOf;
    spSplit->m_nSplit = nSplit;
    vGroups.push_back(spSplit);
  }
  if (vGroups.empty()) vGroups.push_back(New_spObjGroup(QV_OBJGROUP_G, L"Default", QV_OBJGROUPLEVEL_FILE));
  vGroups.back()->m_wszMaterialName = wszName;
}

void QvUIFileIO_OBJ::Read_NEWMTL(const std::wstring& wszName) {
  // A material item with its channels and preview weighs about as much as a group's scene.
  m_budget.Charge(18u << 10);
  Charge_SceneBytes(kXmlMaterialBytes + kXmlCharBytes * wszName.size());
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(wszName.c_str());
  // A new material modulates its texture; it is not yet an edit of anyone's.
  spMaterial->Set_bModified(false);
  m_spCurrentMaterial = spMaterial;
  m_mapMaterials[wszName] = spMaterial;
  m_vspMaterialsMade.push_back(spMaterial);
}

void QvUIFileIO_OBJ::Read_MaterialColor(qvObjKeyword eKey, const std::vector<std::wstring>& v) {
  double rgb[3];
  ObjColor(v, rgb);
  const qvTexture eSlot = eKey == QV_OBJKEY_KD ? QV_TEXTURE_DIFFUSE : eKey == QV_OBJKEY_KS ? QV_TEXTURE_SPECULAR : QV_TEXTURE_AMBIENT;
  if (eSlot == QV_TEXTURE_AMBIENT)
    for (double& f : rgb)
      if (f == 0.0) f = 0.5;
  QvColorRgba& kColor = m_spCurrentMaterial->Get_rkChannelColor(eSlot);
  if (kColor.m_fR == rgb[0] && kColor.m_fG == rgb[1] && kColor.m_fB == rgb[2]) return;
  if (eSlot == QV_TEXTURE_DIFFUSE) {
    // The diffuse colour is every path part's, which drawing and files read.
    double rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0};
    m_spCurrentMaterial->Set_cColor(QV_PATHPART_FILL, rgba);
  } else {
    kColor = QvColorRgba(rgb[0], rgb[1], rgb[2], 1.0);
  }
  m_spCurrentMaterial->Get_rkChannelColor(eSlot).m_fA = 1.0;
  m_spCurrentMaterial->Set_bModified(true);
}

void QvUIFileIO_OBJ::Read_MaterialMap(qvObjKeyword eKey, const std::vector<std::wstring>& v) {
  const qvTexture eSlot = eKey == QV_OBJKEY_MAP_KD   ? QV_TEXTURE_DIFFUSE
                          : eKey == QV_OBJKEY_MAP_KS ? QV_TEXTURE_SPECULAR
                          : eKey == QV_OBJKEY_MAP_KA ? QV_TEXTURE_AMBIENT
                                                     : QV_TEXTURE_BUMP;
  // Options ("-s 1 1 1", "-clamp on") come before the file: the file is the last token.
  QvObjTextLine line;
  line.m_vwszTokens = {v[0], v.back()};
  std::wstring wszFile;
  Read_TEXTLINE_FILENAME(boost::make_shared<QvObjTextLine>(line), &wszFile);
  Charge_SceneBytes(kXmlCharBytes * wszFile.size());
  m_mapTexturePaths[m_spCurrentMaterial][eSlot] = wszFile;
}

bool QvUIFileIO_OBJ::Read_MATERIAL(const boost::shared_ptr<QvObjTextLine>& spLine) {
  const std::vector<std::wstring>& v = spLine->m_vwszTokens;
  if (v.size() < 2) return false;
  const qvObjKeyword eKey = spLine->m_eKeyword;
  if (eKey == QV_OBJKEY_USEMTL) {
    Read_USEMTL(v[1]);
    return true;
  }
  if (eKey == QV_OBJKEY_NEWMTL) {
    Read_NEWMTL(v[1]);
    return true;
  }
  if (!m_spCurrentMaterial) return false;
  switch (eKey) {
    case QV_OBJKEY_KD:
    case QV_OBJKEY_KS:
    case QV_OBJKEY_KA: Read_MaterialColor(eKey, v); return true;
    case QV_OBJKEY_MAP_KD:
    case QV_OBJKEY_MAP_KS:
    case QV_OBJKEY_MAP_KA:
    case QV_OBJKEY_MAP_NS:
    case QV_OBJKEY_MAP_D:
    case QV_OBJKEY_DISP:
    case QV_OBJKEY_DECAL:
    case QV_OBJKEY_BUMP: Read_MaterialMap(eKey, v); return true;
    default: return true;
  }
}

// ---- Binding ------------------------------------------------------------------------------------

bool QvUIFileIO_OBJ::Get_bInsideFolder(const std::filesystem::path& fsFile, const std::filesystem::path& fsFolder) {
  std::error_code ec;
  const std::filesystem::path fsA = std::filesystem::weakly_canonical(fsFile, ec);
  if (ec) return false;
  const std::filesystem::path fsB = std::filesystem::weakly_canonical(fsFolder, ec);
  if (ec) return false;
  auto itA = fsA.begin();
  for (auto itB = fsB.begin(); itB != fsB.end(); ++itB, ++itA) {
    if (itB->empty()) continue;
    if (itA == fsA.end() || *itA != *itB) return false;
  }
  return true;
}

void QvUIFileIO_OBJ::BindMaterials() {
  // The groups of no material were let go as their scenes were made.
  for (const boost::shared_ptr<QvObjGroup>& spGroup : m_avspGroups[QV_OBJGROUP_G]) {
    if (!spGroup || spGroup->m_wszMaterialName.empty() || !spGroup->m_spResult) continue;
    const auto it = m_mapMaterials.find(spGroup->m_wszMaterialName);
    if (it == m_mapMaterials.end()) continue;
    const boost::shared_ptr<QvMaterial>& spMaterial = it->second;
    spGroup->m_spResult->Set_spTexShapeMaterial(spMaterial);
    const auto itPaths = m_mapTexturePaths.find(spMaterial);
    if (itPaths == m_mapTexturePaths.end()) continue;
    for (int eSlot = 0; eSlot < 5; ++eSlot) {
      const std::wstring& wszFile = itPaths->second[eSlot];
      if (wszFile.empty()) continue;
      const std::filesystem::path fsFile = QvPathFromWide(wszFile);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(fsFile, ec)) continue;
      // Only pictures of the model's own folder tree come into the lesson: a library naming
      // another file of the disk must not copy it in.
      qvMedia eMedia = QV_MEDIA_SLIDE;
      qvImage eImage = QV_IMAGE_BITMAP;
      const bool bImage = QvUIFileIO::Get_eMediaFromExtension(QvUIFileIO::Get_wszLowerExtension(QvBoostPath(wszFile)),
                                                              &eMedia, &eImage) &&
                          eMedia == QV_MEDIA_IMAGE;
      if (!bImage || !Get_bInsideFolder(fsFile, Get_wfsFolder())) {
        if (!m_bToldTexture)
          QvSystemLog::Warning(L"The OBJ file \"" + m_wszPath + L"\": the texture \"" + wszFile +
                               L"\" is not a picture of the model's own folder; it is left out.");
        m_bToldTexture = true;
        continue;
      }
      m_spGeometry->AssignNewTexturedMaterial(wszFile, static_cast<qvTexture>(eSlot), spGroup->m_spResult, spMaterial, true);
      if (const boost::shared_ptr<QvTexShape> spShape = spGroup->m_spResult->Get_spTexShape())
        if (spShape->m_eShape != QV_TEXSHAPE_PARAMETRIC) {
          spShape->m_eShape = QV_TEXSHAPE_PARAMETRIC;
          spShape->Set_bModified(true);
        }
    }
  }
  for (const boost::shared_ptr<QvMaterial>& spMaterial : m_vspMaterialsMade) spMaterial->UpdateFBOPreview(false);
}
