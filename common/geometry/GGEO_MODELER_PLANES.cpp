// The modeller's flat primitives: the rectangle, circle and round-rectangle planes (or slabs), the
// ground plane under a scene's grid, and the gradient meshes drawn behind every slide canvas and
// cell, each in its cell's shape.
#include "geometry/GGEO_MODELER.h"

#include <algorithm>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

// ---- Gradient meshes ----

boost::shared_ptr<QvItem> QvGeoModeler::GenGradientMesh(qvDrawingShape eShape, qvDrawingFill eFill, qvFrameMesh eMesh,
                                                         QvVector4f* pvCorners, double fRadius, double fDepth,
                                                         unsigned nx, unsigned ny, boost::shared_ptr<QvItem> spSource,
                                                         bool bWrap, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvCorners) return {};
  boost::shared_ptr<QvItem> spRaw;
  switch (eShape) {
    case QV_DRAWINGSHAPE_RECTANGLE: {
      const boost::shared_ptr<QvPolyMesh> spMesh = Make<QvPolyMesh>();
      // A grid that cannot be made leaves the mesh without vertices, which callers treat as none.
      if (!spMesh->Gen_Rectangle_GRADIENT(eFill, eMesh, pvCorners, nx, ny, spSource)) return {};
      spRaw = spMesh;
      break;
    }
    case QV_DRAWINGSHAPE_ROUND_RECTANGLE:
      // The plane is made unwrapped, tessellated and without a geometry, because wrapping and
      // adding happen once, at the end, for all shapes. The ellipse case does the same.
      spRaw = GenRoundRectPlane(pvCorners, fRadius, fDepth, false, true, {});
      break;
    case QV_DRAWINGSHAPE_ELLIPSE: {
      // The circle inside the corners' box: the shape is never a true ellipse.
      QvBBox box;
      for (int i = 0; i < 4; ++i) box.AcceptContribution(pvCorners[i].m_fX, pvCorners[i].m_fY, pvCorners[i].m_fZ);
      QvVector4f vCenter = box.Get_vCenterPt();
      // Half the shorter side: a box 60 wide and 30 high gives a radius of 15, centred in the box.
      const double r = 0.5 * std::min(box.m_fXMax - box.m_fXMin, box.m_fYMax - box.m_fYMin);
      spRaw = GenCirclePlane(&vCenter, r, fDepth, 0.0, 0.0, false, true, {});
      break;
    }
    default:
      return {};
  }
  // Casting a null item gives null, so a plane that could not be built and one that did not come
  // back as a mesh both end here.
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spRaw);
  if (!spMesh) return {};
  // The rectangle's grid comes coloured; a tessellated plane is placed and coloured here.
  if (eShape != QV_DRAWINGSHAPE_RECTANGLE) {
    // The gradient is applied last, when the mesh already has its slide item, its colour storage
    // and its texture coordinates.
    spMesh->Set_spSlideItem(spSource);
    spMesh->AllocColors();
    spMesh->GenBBoxTexCoords(QV_AXISPLANE_XY, 1.0f, 512, 512);
    spMesh->UpdateGradientColors(eFill, eMesh, spSource);
  }
  return ProcessNewPrimitive(spMesh, L"Gradient", bWrap, true, spGeometry);
}

// ---- Circle, round-rectangle and rectangle planes ----

boost::shared_ptr<QvItem> QvGeoModeler::GenProfilePlane(const boost::shared_ptr<QvItem>& spProfileItem, double fDepth,
                                                         const wchar_t* wszName, bool bWrap, bool bTessellate,
                                                         boost::shared_ptr<QvGeometry> spGeometry) {
  // Both callers pass the result of a curve builder straight in, so a curve that could not be made
  // arrives as null and is refused here.
  const boost::shared_ptr<QvNuCurve> spProfile = boost::dynamic_pointer_cast<QvNuCurve>(spProfileItem);
  if (!spProfile) return {};
  std::vector<double> vfFirst, vfSecond;
  // The depth picks the cap scales: a slab uses the same growing set for both caps, while a flat
  // plane takes its rows from the five-step growing set.
  DefCapScaleValues(fDepth > 0.0 ? QV_GEO_CAP_SCALE_GROW_4 : QV_GEO_CAP_SCALE_GROW_5, vfFirst);
  DefCapScaleValues(fDepth > 0.0 ? QV_GEO_CAP_SCALE_GROW_4 : QV_GEO_CAP_SCALE_SHRINK_5, vfSecond);
  boost::shared_ptr<QvNuSurf> spSurf;
  if (fDepth > 0.0) {
    // A slab is extruded along negative Z from the profile by fDepth. The direction has a fourth
    // component of 0, as a vector and not a point.
    QvVector4f vDir(0.0, 0.0, -1.0, 0.0);
    spSurf = boost::dynamic_pointer_cast<QvNuSurf>(GenExtrude_single(spProfile, {}, &vDir, fDepth, 0.0, vfFirst, vfSecond,
                                                                     {}, 0.0, false, nullptr, 0.0, false, 2, {}));
  } else {
    // The flat surface has the profile's points along u and one row for each cap scale along w.
    const int n = spProfile->m_npts, m = static_cast<int>(vfFirst.size());
    spSurf = Make<QvNuSurf>(n, m);
    // The profile's knots are copied one for one below, so the two knot counts must be equal;
    // otherwise the loop would run past one of the arrays or leave knots unset.
    if (spSurf->m_npts != n || spSurf->m_mpts != m || !spProfile->m_pKnots || spProfile->m_nknots != spSurf->m_nknots_u)
      return {};
    if (spSurf->m_eShape != QV_SURFACESHAPE_EXTRUSION) {
      spSurf->m_eShape = QV_SURFACESHAPE_EXTRUSION;
      spSurf->Set_bModified(true);
    }
    // Each knot passes through single precision on its way: 0.1 is stored as about 0.1000000015.
    // Code that compares these knots with the profile's must allow for that.
    for (int i = 0; i < spProfile->m_nknots; ++i)
      spSurf->m_vKnots_u[i] = static_cast<double>(static_cast<float>((*spProfile->m_pKnots)[i]));
    for (int j = 1; j <= m; ++j)
      for (int k = 1; k <= n; ++k) {
        // All points of row j share the scale vfFirst[j - 1], so each row is one outline and the
        // list of scales sets how the rows follow each other. Rows count from 1, the scales from
        // 0.
        QvVector4f v = Get_vLerpedConvexPt_HOLE(k, spProfile, {}, vfFirst[static_cast<std::size_t>(j - 1)], {}, false,
                                                QV_GEO_HOLE_CURVE_RIM);
        spSurf->Set_vVertex(&v, k, j, static_cast<qvPtDomain>(0));
      }
  }
  // This also catches an extrusion that failed or returned something other than a surface.
  if (!spSurf) return {};
  return ProcessNewPrimitive(spSurf, wszName, bWrap, bTessellate, spGeometry);
}

// The circle is built with an empty geometry, so the helper curve never shows up in the caller's
// scene; only the finished plane is added. A depth of zero or less gives a flat disc.
boost::shared_ptr<QvItem> QvGeoModeler::GenCirclePlane(QvVector4f* pvCenter, double fRadius, double fDepth,
                                                        double fAngleX, double fAngleY, bool bWrap, bool bTessellate,
                                                        boost::shared_ptr<QvGeometry> spGeometry) {
  return GenProfilePlane(GenCircle(pvCenter, fRadius, fAngleX, fAngleY, {}), fDepth, L"CirclePlane", bWrap, bTessellate,
                         spGeometry);
}

// Works as GenCirclePlane does, with a rounded outline through the four corners; fRadius is handed
// on unchanged to the curve builder.
boost::shared_ptr<QvItem> QvGeoModeler::GenRoundRectPlane(QvVector4f* pvCorners, double fRadius, double fDepth,
                                                           bool bWrap, bool bTessellate,
                                                           boost::shared_ptr<QvGeometry> spGeometry) {
  return GenProfilePlane(GenRoundRectangle(pvCorners, fRadius, {}), fDepth, L"RoundRectPlane", bWrap, bTessellate,
                         spGeometry);
}

// The rectangle needs no profile curve and no cap rows: the surface comes directly from the four
// corners, and there is no depth to give it.
boost::shared_ptr<QvItem> QvGeoModeler::GenRectPlane(QvVector4f* pvCorners, bool bWrap, bool bTessellate,
                                                      boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvCorners) return {};
  const boost::shared_ptr<QvNuSurf> spSurf = QvNuSurf::GenRectPlane(pvCorners);
  if (!spSurf) return {};
  // Testing first avoids marking a surface as modified when its shape is already right.
  if (spSurf->m_eShape != QV_SURFACESHAPE_RECTANGLE_PLANE) {
    spSurf->m_eShape = QV_SURFACESHAPE_RECTANGLE_PLANE;
    spSurf->Set_bModified(true);
  }
  return ProcessNewPrimitive(spSurf, L"Plane", bWrap, bTessellate, spGeometry);
}

// The plane takes its corners from the geometry's grid. Without a geometry or a grid, a default
// grid supplies them; it is used for its measures only and is not attached to the scene.
boost::shared_ptr<QvItem> QvGeoModeler::GenGroundPlane(boost::shared_ptr<QvGeometry> spGeometry) {
  boost::shared_ptr<QvGrid> spGrid = spGeometry ? spGeometry->Get_spGrid() : nullptr;
  if (!spGrid) spGrid = boost::make_shared<QvGrid>();
  QvVector4f avCorners[4];
  spGrid->GetCorners(QV_VIEWPOINT_ORTHO_TOP, avCorners);
  // Just below and just inside the grid, so that the grid's lines draw over the plane.
  QvMatrix4f m(0.999, 0.999, 0.999, QV_TRANSFORM_SCALE);
  // The drop follows the grid's size: a size of 200 gives a translation of -0.2 along Y. The scale
  // of 0.999 brings a corner at 100 in to 99.9.
  m *= QvMatrix4f(0.0, -0.001 * spGrid->m_fSize, 0.0, QV_TRANSFORM_TRANSLATION);
  for (QvVector4f& v : avCorners) {
    m.MultVec(&v, &v);
    // Brings the transformed corner back to plain coordinates; a fourth component of zero has no
    // such form, and that corner is kept as it is.
    if (v.m_fW != 0.0) v = QvVector4f(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW);
  }
  const boost::shared_ptr<QvItem> spGround = GenRectPlane(avCorners, true, false, spGeometry);
  // GenRectPlane names its result "Plane", so the new name has to be set afterwards, when the item
  // is already in the geometry.
  if (spGround) spGround->Set_wszName(L"Ground");
  return spGround;
}
