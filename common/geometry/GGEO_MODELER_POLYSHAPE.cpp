// The modeller's polygon-mesh shapes: a UV sphere, the plain and four-colour rectangles and the
// regular polyhedra, each built by its mesh builder and wrapped, when asked, in a child scene
// named for the shape and placed at the position.
#include "geometry/GGEO_MODELER.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// The rectangle's grid and the sphere's meridians and parallels.
constexpr int kRectangleSide = 6;
constexpr int kSphereSegments = 50;

// Builds the shape into the mesh; the wrapping scene's name, "Mesh" for a shape beyond the table.
const wchar_t* BuildShape(QvPolyMesh& mesh, qvPolyShape eShape, qvPolygon ePolygon, double fSize, double fWidth,
                          double fHeight, bool bTexCoords, qvAxisPlane ePlane) {
  const float fSizeF = static_cast<float>(fSize);
  const double fSolid = static_cast<double>(fSizeF);
  switch (eShape) {
    case QV_POLYSHAPE_NONE:
    case QV_POLYSHAPE_RECTANGLE:
      mesh.Gen_Rectangle(kRectangleSide, kRectangleSide, static_cast<float>(fWidth), static_cast<float>(fHeight), ePlane,
                         ePolygon, bTexCoords);
      return L"Rectangle";
    case QV_POLYSHAPE_RECT_RGBY:
      mesh.Gen_Rectangle_RGBY(static_cast<float>(fWidth), static_cast<float>(fHeight), ePlane);
      return L"RGBY";
    case QV_POLYSHAPE_SPHERE:
      mesh.Gen_Sphere(kSphereSegments, kSphereSegments, fSizeF, ePolygon, bTexCoords);
      return L"Sphere";
    case QV_POLYSHAPE_OCTAHEDRON: mesh.Gen_Octahedron(fSolid, bTexCoords); return L"Octahedron";
    case QV_POLYSHAPE_CUBE: mesh.Gen_Cube(fSolid, bTexCoords); return L"Cube";
    case QV_POLYSHAPE_ICOSAHEDRON: mesh.Gen_Icosahedron(fSolid, bTexCoords); return L"Icosahedron";
    case QV_POLYSHAPE_DODECAHEDRON: mesh.Gen_Dodecahedron(fSolid, bTexCoords); return L"Dodecahedron";
  }
  return L"Mesh";
}

}  // namespace

boost::shared_ptr<QvItem> QvGeoModeler::GenPolyShape(qvPolyShape eShape, qvPolygon ePolygon, QvVector4f* pvPosition,
                                                     double fSize, double fWidth, double fHeight, bool bWrap,
                                                     bool bTexCoords, qvAxisPlane ePlane,
                                                     boost::shared_ptr<QvGeometry> spGeometry) {
  const boost::shared_ptr<QvPolyMesh> spMesh = Make<QvPolyMesh>();
  spMesh->m_eColorIndex = QvItem::m_systemInfo.m_eNewItemColor;
  // A builder that cannot allocate leaves the mesh empty; it is still wrapped and returned.
  const wchar_t* wszName = BuildShape(*spMesh, eShape, ePolygon, fSize, fWidth, fHeight, bTexCoords, ePlane);
  if (!bWrap) {
    if (spGeometry) spGeometry->Add(spMesh, true);
    return spMesh;
  }
  const boost::shared_ptr<QvGeometry> spShape =
      Make<QvGeometry>(wszName, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  if (pvPosition) spShape->Set_vTranslation(pvPosition->m_fX, pvPosition->m_fY, pvPosition->m_fZ, false);
  spShape->Add(spMesh, true);
  if (spGeometry) spGeometry->Add(spShape, true);
  return spShape;
}
