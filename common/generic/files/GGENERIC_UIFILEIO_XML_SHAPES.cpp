// The modelled shapes of a 3D scene in the native XML files: points, I/O vertices, NURBS curves
// and surfaces, and polygon meshes. A curve, surface or mesh element carries a header and then one
// attribute per table entry; its reader holds the header in a reading state of the element, sizes
// the tables at the header's last attribute (the trigger) and fills them in document order. A
// header that asks for a negative count or a table past the bound leaves the item empty with one
// error; entries before the trigger or past a table's end are not the file's to store.
//
// Sections:
// ---- Helpers ----
// ---- Point and I/O vertex ----
// ---- Curve ----
// ---- Surface ----
// ---- Mesh ----
// ---- Dispatch ----

#include <cstdio>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Store;

namespace {

// ---- Helpers ----

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// Every table value of these shapes goes through single precision, held as a double.
constexpr auto Read_Rounded = QvXmlBlock::Read_SingleAsDouble;

// A vector whose components went through single precision.
bool Read_SingleVector(const qvXmlAttribute& a, QvVector4f* pv) {
  QvVector4f v;
  if (!QvXmlBlock::Read_Vector(a, &v)) return false;
  const auto single = [](double f) { return static_cast<double>(static_cast<float>(f)); };
  pv->Set(single(v.m_fX), single(v.m_fY), single(v.m_fZ), single(v.m_fW));
  return true;
}

void Write_NamedVector(QvXmlOut* pElement, const std::string& szName, const QvVector4f& v) {
  QvXmlBlock::Write_Vector(pElement, szName.c_str(), v);
}

std::string Indexed(const char* szFormat, int i) {
  char sz[48];
  std::snprintf(sz, sizeof sz, szFormat, i);
  return sz;
}

std::string Indexed(const char* szFormat, int i, int j) {
  char sz[48];
  std::snprintf(sz, sizeof sz, szFormat, i, j);
  return sz;
}

// What a curve, surface or mesh element has told so far: its header until the trigger, then the
// running indexes of its tables. Each element starts from these values.
struct qvShapeReadState {
  bool bVisible = true;
  std::wstring wszHint;
  qvColorIndex eColorIndex = QV_COLORINDEX_WHITE;
  int k = 0;
  int l = 0;
  int npts = 0;
  int mpts = 0;
  int nknots_u = 0;
  int nknots_w = 0;
  int p1 = 0;
  int p2 = 0;
  qvKnotType eKnotType = static_cast<qvKnotType>(0);
  bool bRational = false;
  qvPolygon ePolygon = QV_POLYGON_TRIANGLES;
  qvNormal eNormal = QV_NORMAL_VERTEX;
  int nfaces = 0;
  bool bColors = false;
  bool bFlipNormals = false;
  int iVertex = 1;
  int jVertex = 1;
  int iWeight = 1;
  int jWeight = 1;
  int iKnot = 1;
  int jKnot = 1;
  int iKnotVertex = 1;
  int iNormal = 1;
  int iFace = 1;
  int iColor = 1;
  int iTexCoord = 1;
  bool bTables = false;
};

// The header attributes every shape shares; true when the name was one of them.
bool Read_CommonHeader(qvShapeReadState& s, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("hint")) s.wszHint = a.wszValue();
  else if (a.Is("visible")) s.bVisible = xv::Read_Flag(a.szValue);
  else if (a.Is("colorindex")) {
    QvXmlBlock::Read_EnumNumber(a, static_cast<int>(QV_NUM_COLOR_INDICES), &s.eColorIndex);
  } else if (a.Is("npts")) {
    if (Read_Int(a, &i)) s.npts = i;
  } else {
    return false;
  }
  return true;
}

// After the trigger: the visibility and hint the header gave, and one error when the header's
// counts were refused.
void Apply_Header(QvItem& item, const qvShapeReadState& s, bool bSized, const wchar_t* wszKind) {
  Store(item, item.m_bVisible, s.bVisible);
  item.Set_wszHint(s.wszHint.c_str());
  if (!bSized)
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(std::wstring(L"A ") + wszKind +
                                                          L" of the file asks for tables that are negative or too large; it is read empty.");
}

void Write_ShapeHeader(QvItem& item, QvXmlOut* pElement) {
  const std::wstring wszHint = item.Get_wszHint();
  if (!wszHint.empty()) xv::Write_Text(pElement, "hint", wszHint);
  xv::Write_Flag(pElement, "visible", item.m_bVisible);
  xv::Write_Integer(pElement, "colorindex", item.Get_eColorIndex());
}

}  // namespace

// ---- Point and I/O vertex ----

void QvXmlBlock::Write_POINT(QvUIFileIO& io, const boost::shared_ptr<QvPoint>& spPoint, QvXmlOut* pElement,
                             int iDepth) {
  QvPoint& point = *spPoint;
  Write_ShapeHeader(point, pElement);
  xv::Write_Integer(pElement, "point_type", point.m_iPointType);
  xv::Write_Integer(pElement, "style", point.m_ePointStyle);
  xv::Write_Integer(pElement, "i", point.Get_nIndexes()[0]);
  xv::Write_Integer(pElement, "j", point.Get_nIndexes()[1]);
  Write_NamedVector(pElement, "pos", point.m_vPos);
  xv::Write_Float(pElement, "u", point.Get_fParams()[0]);
  xv::Write_Float(pElement, "w", point.Get_fParams()[1]);
  QvXmlBlock::Write_Channels(io, spPoint, pElement, iDepth);
}

namespace {

// Every attribute of a point stands alone: the order in the file does not matter.
void Read_POINT(QvPoint& point, const qvXmlAttribute& a) {
  int i = 0;
  double f = 0.0;
  QvVector4f v;
  if (a.Is("hint")) {
    point.Set_wszHint(a.wszValue().c_str());
  } else if (a.Is("visible")) {
    Store(point, point.m_bVisible, xv::Read_Flag(a.szValue));
  } else if (a.Is("colorindex")) {
    qvColorIndex e = point.Get_eColorIndex();
    if (QvXmlBlock::Read_EnumNumber(a, static_cast<int>(QV_NUM_COLOR_INDICES), &e)) point.Set_eColorIndex(e);
  } else if (a.Is("point_type")) {
    if (Read_Int(a, &i)) Store(point, point.m_iPointType, i);
  } else if (a.Is("style")) {
    if (Read_Int(a, &i)) Store(point, point.m_ePointStyle, static_cast<qvPointStyle>(i));
  } else if (a.Is("i") || a.Is("j")) {
    if (Read_Int(a, &i)) Store(point, point.m_anIndexes[a.Is("i") ? 0 : 1], i);
  } else if (a.Is("pos")) {
    if (QvXmlBlock::Read_Vector(a, &v)) point.Set_vVertex(&v, 1, 1, kDomain);
  } else if (a.Is("u") || a.Is("w")) {
    if (Read_Rounded(a, &f)) Store(point, point.m_afParams[a.Is("u") ? 0 : 1], f);
  }
}

}  // namespace

// ---- Curve ----

void QvXmlBlock::Write_CURVE(QvUIFileIO& io, const boost::shared_ptr<QvNuCurve>& spCurve, QvXmlOut* pElement,
                             int iDepth) {
  QvNuCurve& curve = *spCurve;
  Write_ShapeHeader(curve, pElement);
  xv::Write_Integer(pElement, "k", curve.m_korder);
  xv::Write_Integer(pElement, "npts", curve.m_npts);
  xv::Write_Integer(pElement, "nknots", curve.m_nknots);
  xv::Write_Integer(pElement, "p1", curve.m_nResolution);
  xv::Write_Integer(pElement, "knottype", curve.m_eKnotType);
  xv::Write_Flag(pElement, "rational", curve.m_bRational);
  xv::Write_Integer(pElement, "shape", curve.m_eShape);
  for (int i = 1; i <= curve.m_npts; ++i) {
    QvVector4f v;
    curve.Get_vVertex(&v, i);
    Write_NamedVector(pElement, Indexed("vex%i", i), v);
  }
  for (int i = 1; i <= curve.m_npts; ++i) {
    double f = 0.0;
    curve.Get_fWeight(i, &f);
    xv::Write_Float(pElement, Indexed("wex%i", i).c_str(), f);
  }
  for (int i = 1; i <= curve.m_nknots; ++i) {
    double f = 0.0;
    curve.Get_fKnot(i, &f);
    xv::Write_Float(pElement, Indexed("knx%i", i).c_str(), f);
  }
  for (int i = 1; i <= curve.m_nknots; ++i) {
    QvVector4f v;
    curve.Get_vKnotVertex(i, &v);
    Write_NamedVector(pElement, Indexed("kvx%i", i), v);
  }
  QvXmlBlock::Write_Channels(io, spCurve, pElement, iDepth);
}

namespace {

void Read_CurveHeader(QvNuCurve& curve, qvShapeReadState& s, const qvXmlAttribute& a) {
  int i = 0;
  if (Read_CommonHeader(s, a)) return;
  if (a.Is("k")) {
    if (Read_Int(a, &i)) s.k = i;
  } else if (a.Is("nknots")) {
    if (Read_Int(a, &i)) s.nknots_u = i;
  } else if (a.Is("p1")) {
    if (Read_Int(a, &i)) s.p1 = i;
  } else if (a.Is("knottype")) {
    if (Read_Int(a, &i)) s.eKnotType = static_cast<qvKnotType>(i);
  } else if (a.Is("rational") && !s.bTables) {
    const bool bSized = curve.Init(s.eColorIndex, s.k, s.npts, s.nknots_u, s.p1, s.eKnotType,
                                   xv::Read_Flag(a.szValue), false);
    s.bTables = true;
    Apply_Header(curve, s, bSized, L"curve");
  }
}

void Read_CURVE(QvNuCurve& curve, qvShapeReadState& s, const qvXmlAttribute& a) {
  QvVector4f v;
  double f = 0.0;
  int i = 0;
  if (a.Is("shape")) {
    if (Read_Int(a, &i)) Store(curve, curve.m_eShape, static_cast<qvCurveShape>(i));
  } else if (a.Contains("vex")) {
    // The curve's own setter: a file's points are not an edit, and a periodic curve's tied points
    // come as the file has them.
    if (Read_SingleVector(a, &v) && curve.Set_vCtlRow(v, s.iVertex)) ++s.iVertex;
  } else if (a.Contains("wex")) {
    if (Read_Rounded(a, &f) && curve.Set_fWeight(s.iWeight, f)) ++s.iWeight;
  } else if (a.Contains("knx")) {
    if (Read_Rounded(a, &f) && curve.Set_fKnot(s.iKnot, f)) ++s.iKnot;
  } else if (a.Contains("kvx")) {
    if (Read_SingleVector(a, &v) && curve.Set_vKnotVertex(v, s.iKnotVertex, false)) ++s.iKnotVertex;
  } else {
    // Header attributes after the trigger only change the state.
    Read_CurveHeader(curve, s, a);
  }
}

}  // namespace

// ---- Surface ----

void QvXmlBlock::Write_SURFACE(QvUIFileIO& io, const boost::shared_ptr<QvNuSurf>& spSurface, QvXmlOut* pElement,
                               int iDepth) {
  QvNuSurf& surface = *spSurface;
  Write_ShapeHeader(surface, pElement);
  xv::Write_Integer(pElement, "k", surface.m_korder_u);
  xv::Write_Integer(pElement, "l", surface.m_korder_w);
  xv::Write_Integer(pElement, "npts", surface.m_npts);
  xv::Write_Integer(pElement, "mpts", surface.m_mpts);
  xv::Write_Integer(pElement, "nknots_u", surface.m_nknots_u);
  xv::Write_Integer(pElement, "nknots_w", surface.m_nknots_w);
  xv::Write_Integer(pElement, "p1", surface.m_nResolution_u);
  xv::Write_Integer(pElement, "p2", surface.m_nResolution_w);
  xv::Write_Flag(pElement, "rational", surface.m_bRational);
  xv::Write_Flag(pElement, "trim", surface.m_bTrimmed);
  xv::Write_Integer(pElement, "shape", static_cast<int>(surface.m_eShape));
  for (int j = 1; j <= surface.m_mpts; ++j)
    for (int i = 1; i <= surface.m_npts; ++i) {
      QvVector4f v;
      surface.Get_vVertex(&v, i, j, kDomain);
      Write_NamedVector(pElement, Indexed("vex_%i_%i", i, j), v);
    }
  for (int j = 1; j <= surface.m_mpts; ++j)
    for (int i = 1; i <= surface.m_npts; ++i) {
      double f = 0.0;
      surface.Get_fWeight(i, j, &f);
      xv::Write_Float(pElement, Indexed("wex_%i_%i", i, j).c_str(), f);
    }
  for (int i = 1; i <= surface.m_nknots_u; ++i) {
    double f = 0.0;
    surface.Get_fKnot(false, i, &f);
    xv::Write_Float(pElement, Indexed("kux_%i", i).c_str(), f);
  }
  for (int i = 1; i <= surface.m_nknots_w; ++i) {
    double f = 0.0;
    surface.Get_fKnot(true, i, &f);
    xv::Write_Float(pElement, Indexed("kwx_%i", i).c_str(), f);
  }
  QvXmlBlock::Write_Channels(io, spSurface, pElement, iDepth);
}

namespace {

void Read_SurfaceHeader(QvNuSurf& surface, qvShapeReadState& s, const qvXmlAttribute& a) {
  int i = 0;
  if (Read_CommonHeader(s, a)) return;
  int* piField = a.Is("k") ? &s.k : a.Is("l") ? &s.l : a.Is("mpts") ? &s.mpts : a.Is("nknots_u") ? &s.nknots_u
                 : a.Is("nknots_w") ? &s.nknots_w : a.Is("p1") ? &s.p1 : a.Is("p2") ? &s.p2 : nullptr;
  if (piField) {
    if (Read_Int(a, &i)) *piField = i;
  } else if (a.Is("rational")) {
    s.bRational = xv::Read_Flag(a.szValue);
  } else if (a.Is("trim") && !s.bTables) {
    const bool bSized = surface.Init(s.eColorIndex, s.k, s.l, s.npts, s.mpts, s.nknots_u, s.nknots_w, s.p1, s.p2,
                                     s.bRational, xv::Read_Flag(a.szValue), false);
    s.bTables = true;
    Apply_Header(surface, s, bSized, L"surface");
  }
}

// The running (i, j) of a table read column by column: past the last row, the next column.
void Advance_Wrap(int& i, int& j, int npts) {
  if (i <= npts) return;
  i = 1;
  ++j;
}

void Read_SURFACE(QvNuSurf& surface, qvShapeReadState& s, const qvXmlAttribute& a) {
  QvVector4f v;
  double f = 0.0;
  int i = 0;
  if (a.Is("shape")) {
    if (Read_Int(a, &i)) Store(surface, surface.m_eShape, static_cast<qvSurfaceShape>(i));
  } else if (a.Contains("vex")) {
    if (s.jVertex <= surface.m_mpts && Read_SingleVector(a, &v)) surface.Set_vVertex(&v, s.iVertex++, s.jVertex, kDomain);
    Advance_Wrap(s.iVertex, s.jVertex, surface.m_npts);
  } else if (a.Contains("wex")) {
    double fOld = 0.0;
    if (Read_Rounded(a, &f) && surface.Get_fWeight(s.iWeight, s.jWeight, &fOld)) {
      if (fOld != f) {
        surface.Set_fWeight(s.iWeight, s.jWeight, f);
        surface.Set_bModified(true);
      }
      ++s.iWeight;
    }
    Advance_Wrap(s.iWeight, s.jWeight, surface.m_npts);
  } else if (a.Contains("kux")) {
    if (Read_Rounded(a, &f) && surface.Set_fKnot(false, s.iKnot, f)) ++s.iKnot;
  } else if (a.Contains("kwx")) {
    if (Read_Rounded(a, &f) && surface.Set_fKnot(true, s.jKnot, f)) ++s.jKnot;
  } else {
    Read_SurfaceHeader(surface, s, a);
  }
}

}  // namespace

// ---- Mesh ----

void QvXmlBlock::Write_POLYMESH(QvUIFileIO& io, const boost::shared_ptr<QvPolyMesh>& spMesh, QvXmlOut* pElement,
                                int iDepth) {
  QvPolyMesh& mesh = *spMesh;
  Write_ShapeHeader(mesh, pElement);
  xv::Write_Integer(pElement, "polytype", mesh.Get_ePolygon());
  xv::Write_Integer(pElement, "normaltype", mesh.Get_eNormal());
  xv::Write_Flag(pElement, "flipnormals", mesh.m_bFlipNormals);
  xv::Write_Integer(pElement, "npts", mesh.Get_nVertices());
  xv::Write_Integer(pElement, "nfaces", mesh.Get_nFaces());
  xv::Write_Flag(pElement, "usecolors", mesh.Get_bColors());
  xv::Write_Flag(pElement, "usetexcoords", mesh.Get_bTexCoords());
  for (int i = 1; i <= mesh.Get_nVertices(); ++i) {
    QvVector4f v;
    mesh.Get_vVertex(&v, i, 1, kDomain);
    Write_NamedVector(pElement, Indexed("v%02i", i), v);
  }
  for (int i = 1; i <= mesh.Get_nFaces(); ++i) {
    unsigned long aul[4] = {0, 0, 0, 0};
    mesh.Get_ulFace(i, aul);
    xv::Write_Text(pElement, Indexed("f%02i", i).c_str(), QvGenericUtils::Get_wszPolyFace(aul));
  }
  // One per normal: a mesh with normals per face and more faces than vertices keeps them all.
  for (int i = 1; i <= mesh.Get_nNormals(); ++i) {
    QvVector4f v(0.0, 0.0, 0.0, 1.0);
    mesh.Get_vNormal(i, &v);
    Write_NamedVector(pElement, Indexed("n%02i", i), v);
  }
  if (mesh.Get_bColors())
    for (int i = 1; i <= mesh.Get_nVertices(); ++i)
      xv::Write_Text(pElement, Indexed("c%02i", i).c_str(), QvGenericUtils::Get_wszColor(mesh.Get_kColor(i)));
  if (mesh.Get_bTexCoords())
    for (int i = 1; i <= mesh.Get_nVertices(); ++i) {
      double fU = 0.0, fV = 0.0;
      mesh.Get_fTexCoords(i, &fU, &fV);
      xv::Write_Text(pElement, Indexed("t%02i", i).c_str(), QvGenericUtils::Get_wszTexCoords(fU, fV));
    }
  QvXmlBlock::Write_Channels(io, spMesh, pElement, iDepth);
}

namespace {

bool Read_MeshHeader(QvPolyMesh& mesh, qvShapeReadState& s, const qvXmlAttribute& a) {
  int i = 0;
  if (Read_CommonHeader(s, a)) return true;
  if (a.Is("polytype")) {
    QvXmlBlock::Read_EnumNumber(a, QV_POLYGON_QUADS + 1, &s.ePolygon);
  } else if (a.Is("normaltype")) {
    QvXmlBlock::Read_EnumNumber(a, QV_NORMAL_FACE + 1, &s.eNormal);
  } else if (a.Is("flipnormals")) {
    s.bFlipNormals = xv::Read_Flag(a.szValue);
  } else if (a.Is("nfaces")) {
    if (Read_Int(a, &i)) s.nfaces = i;
  } else if (a.Is("usecolors")) {
    s.bColors = xv::Read_Flag(a.szValue);
  } else if (a.Is("usetexcoords")) {
    if (s.bTables) return true;
    const bool bSized = mesh.Init(s.eColorIndex, s.ePolygon, s.eNormal, s.npts, s.nfaces, s.bColors,
                                  xv::Read_Flag(a.szValue), false, false, 0);
    mesh.m_bFlipNormals = s.bFlipNormals;
    s.bTables = true;
    Apply_Header(mesh, s, bSized, L"mesh");
  } else {
    return false;
  }
  return true;
}

// A face whose corners name vertices of the mesh; any other is no face of it.
bool Read_Face(const QvPolyMesh& mesh, const qvXmlAttribute& a, unsigned long* pul) {
  if (!QvGenericUtils::Get_ulPolyFace(a.wszValue().c_str(), pul)) return false;
  const int nCorners = mesh.Get_ePolygon() == QV_POLYGON_QUADS ? 4 : 3;
  for (int k = 0; k < nCorners; ++k)
    if (pul[k] >= static_cast<unsigned long>(mesh.Get_nVertices())) return false;
  return true;
}

void Read_POLYMESH(QvPolyMesh& mesh, qvShapeReadState& s, const qvXmlAttribute& a) {
  QvVector4f v;
  if (Read_MeshHeader(mesh, s, a)) return;
  // The tests by the letters a name holds, in this order: the first that matches takes it.
  if (a.Contains("v")) {
    if (s.iVertex <= mesh.Get_nVertices() && Read_SingleVector(a, &v)) mesh.Set_vVertex(&v, s.iVertex++, 1, kDomain);
  } else if (a.Contains("f")) {
    unsigned long aul[4] = {0, 0, 0, 0};
    if (Read_Face(mesh, a, aul) && mesh.Set_ulFace(s.iFace, aul)) ++s.iFace;
  } else if (a.Contains("n")) {
    if (Read_SingleVector(a, &v) && mesh.Set_vNormal(s.iNormal, v)) ++s.iNormal;
  } else if (a.Contains("c")) {
    QvColorRgba k;
    if (!QvGenericUtils::Get_kColor(a.wszValue().c_str(), k)) return;
    const double rgba[4] = {k.m_fR, k.m_fG, k.m_fB, k.m_fA};
    if (mesh.Set_cColor(s.iColor, rgba)) ++s.iColor;
  } else if (a.Contains("t")) {
    double fU = 0.0, fV = 0.0;
    if (QvGenericUtils::Get_fTexCoords(a.wszValue().c_str(), &fU, &fV) && mesh.Set_fTexCoords(s.iTexCoord, fU, fV))
      ++s.iTexCoord;
  }
}

// One reading state per element: a curve, surface or mesh element starts from the reset values.
template <class T, class F>
bool Read_Tables(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem, F read) {
  const boost::shared_ptr<T> sp = boost::dynamic_pointer_cast<T>(spItem);
  if (!sp) return true;
  qvShapeReadState state;
  for (const qvXmlAttribute& a : vAttributes) read(*sp, state, a);
  return true;
}

// A curve whose counts do not fit its tables would be evaluated past them: it is reported and kept
// as the file gave it (saving writes it back unchanged), and the curve itself evaluates and draws
// nothing until it is whole.
bool Read_CurveTables(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spItem);
  if (!spCurve) return true;
  qvShapeReadState state;
  for (const qvXmlAttribute& a : vAttributes) Read_CURVE(*spCurve, state, a);
  // An element that never reaches its trigger has no tables: it stays the empty curve it has
  // always been read as (and is written back so), not a new curve's defaults.
  if (!state.bTables) {
    spCurve->Init(QV_COLORINDEX_BLACK, 0, 0, 0, 0, QV_KNOTTYPE_PERIODIC, false, false);
    spCurve->m_wszHint.clear();
  }
  const std::wstring wszWhy = spCurve->Get_wszInconsistency();
  const std::wstring& wszFile = QvXmlBlock::QvScopeShapesFile::Get_wszPath();
  if (!wszWhy.empty())
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"The curve \"" + spCurve->Get_wszName() + L"\" of the file" + (wszFile.empty() ? L"" : L" \"" + wszFile + L"\"") +
        L" is not drawn: " + wszWhy + L".");
  return true;
}

std::wstring s_wszShapesFile;

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

QvScopeShapesFile::QvScopeShapesFile(const std::wstring& wszPath) : m_wszWas(s_wszShapesFile) {
  s_wszShapesFile = wszPath;
}

QvScopeShapesFile::~QvScopeShapesFile() { s_wszShapesFile = m_wszWas; }

const std::wstring& QvScopeShapesFile::Get_wszPath() { return s_wszShapesFile; }

bool Read_Shapes(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_POINT: return ReadEach<QvPoint>(vAttributes, spItem, Read_POINT);
    case QV_ITEMTYPE_IOVERTEX: return true;  // its element carries nothing to read
    case QV_ITEMTYPE_CURVE: return Read_CurveTables(vAttributes, spItem);
    case QV_ITEMTYPE_SURFACE: return Read_Tables<QvNuSurf>(vAttributes, spItem, Read_SURFACE);
    case QV_ITEMTYPE_POLYMESH: return Read_Tables<QvPolyMesh>(vAttributes, spItem, Read_POLYMESH);
    default: return false;
  }
}

}  // namespace QvXmlBlock
