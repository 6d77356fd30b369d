// QvGeoModeler: the one door through which the program makes geometry from parameters: curve
// primitives, planes and gradient meshes, extruded slabs with holes, tubes, revolutions, edge
// surfaces, polygon-mesh shapes, lofts, solids, offset shells and fits, each tessellated into quad
// meshes on request; copies and arrays of existing items, points and curves taken from them, the
// sample scenes; and the
// instrument generator's door (the geometry it keeps for each model). Every generator registers
// what it makes for colour picking at once, adds its result to the scene it is given (when one is)
// and returns an empty pointer when it cannot make its item. It keeps no geometric state. Main
// thread only: generators take no lock and change the scene they are given.
//
// Implemented in GGEO_MODELER.cpp (the singleton, its item overrides, the new-primitive pipeline,
// the instrument door), GGEO_MODELER_STEP.cpp (QvGeoModStep, QvGeoModSequence),
// GGEO_MODELER_TESSELATE.cpp (surfaces into quad meshes), GGEO_MODELER_CURVES.cpp (points, curves,
// plain surfaces), GGEO_MODELER_EXTRUDE.cpp (single-curve extrusion, cap rings),
// GGEO_MODELER_EXTRUDE_MULTI.cpp (multi-curve extrusion, extrude history),
// GGEO_MODELER_PLANES.cpp (planes, ground plane, gradient meshes), GGEO_MODELER_SWEEPS.cpp (tubes,
// revolutions, edge surfaces), GGEO_MODELER_POLYSHAPE.cpp (polygon-mesh shapes),
// GGEO_MODELER_ARRAYS.cpp (copies and arrays), GGEO_MODELER_LOFTS.cpp (lofts),
// GGEO_MODELER_SOLIDS.cpp (solids), GGEO_MODELER_OFFSET.cpp and GGEO_MODELER_FITS.cpp (offset
// shells, surface fits and surface points), GGEO_MODELER_EXTRACT.cpp (point and curve
// extraction), GGEO_MODELER_SCENES.cpp (sample scenes), GGEO_MODELER_ROBOT.cpp (the robot and
// quad-edge demonstrations),
// GGEO_MODELER_GEN_INSTRUMENT.cpp (the instrument template services), GGEO_MODELER_GEN_KEYBOARD.cpp
// (the keyboard generator), GGEO_MODELER_GEN_STRINGED.cpp (the guitar and bass generator's set-up
// and finish) and GGEO_MODELER_GEN_STRINGED_STAGES.cpp (its building stages).
//
// Sections:
// ---- Item overrides: the modeller draws nothing and keeps one name ----
// ---- The new-primitive pipeline (GGEO_MODELER.cpp) ----
// ---- Tessellation (GGEO_MODELER_TESSELATE.cpp) ----
// ---- Points, curves and plain surfaces (GGEO_MODELER_CURVES.cpp) ----
// ---- Single-curve extrusion (GGEO_MODELER_EXTRUDE.cpp) ----
// ---- Multi-curve extrusion (GGEO_MODELER_EXTRUDE_MULTI.cpp) ----
// ---- Planes and gradient meshes (GGEO_MODELER_PLANES.cpp) ----
// ---- Tubes, revolutions and edge surfaces (GGEO_MODELER_SWEEPS.cpp) ----
// ---- Copies and arrays (GGEO_MODELER_ARRAYS.cpp) ----
// ---- Lofts (GGEO_MODELER_LOFTS.cpp) ----
// ---- Solids (GGEO_MODELER_SOLIDS.cpp) ----
// ---- Offset surfaces, fits and surface points (GGEO_MODELER_OFFSET.cpp, _FITS.cpp) ----
// ---- Point and curve extraction (GGEO_MODELER_EXTRACT.cpp) ----
// ---- Test and demo scenes (main thread; GGEO_MODELER_SCENES.cpp, _ROBOT.cpp) ----
// ---- Polygon-mesh shapes (GGEO_MODELER_POLYSHAPE.cpp) ----
// ---- Instruments (main thread; GGEO_MODELER.cpp, GGEO_MODELER_GEN_INSTRUMENT.cpp) ----
// ---- The guitar and bass generator's frame (GGEO_MODELER_GEN_STRINGED.cpp) ----
// ---- Template services (GGEO_MODELER_GEN_INSTRUMENT.cpp) ----
#pragma once

#include "geometry/GSITEM_ENUMS.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "geometry/QvSegment.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class QvGeometry;
struct QvStringedSetUp;
class QvStringedMaterial;
struct QvGeoInstrumentRec;
class QvMaterial;
class QvNuCurve;
class QvNuSurf;
class QvPolyMesh;
class QvSegment;

// The ready-made ring-scale lists that close extrusions: fractions of the way from the centre to
// the outline, growing for a start cap, shrinking for an end cap.
enum qvGeoCapScale : int {
  QV_GEO_CAP_SCALE_GROW_2 = 0,
  QV_GEO_CAP_SCALE_GROW_4,
  QV_GEO_CAP_SCALE_GROW_5,
  QV_GEO_CAP_SCALE_SHRINK_2,
  QV_GEO_CAP_SCALE_SHRINK_4,
  QV_GEO_CAP_SCALE_SHRINK_5
};

// Which row of a hole a cap ring point is computed for; only the floor changes the computation.
enum qvGeoHoleCurve : int {
  QV_GEO_HOLE_CURVE_RIM = 0,
  QV_GEO_HOLE_CURVE_WALL,
  QV_GEO_HOLE_CURVE_CREASE,
  QV_GEO_HOLE_CURVE_FLOOR
};

class QvGeoModeler : public QvItem {
public:
  QvGeoModeler() : QvItem(QV_ITEMTYPE_MODELER) {}
  // A modeller copy copies nothing: the modeller has no state of its own.
  QvGeoModeler(const QvGeoModeler&) : QvItem(QV_ITEMTYPE_MODELER) {}
  QvGeoModeler& operator=(const QvGeoModeler&) { return *this; }

  // The modeller, created on first use (on the main thread); not registered for picking.
  static boost::shared_ptr<QvGeoModeler> Get_spGeoModeler();

  // ---- Item overrides: the modeller draws nothing and keeps one name ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Controller Modeler"; }
  void Set_wszName(const wchar_t*) override {}
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }

  // ---- The new-primitive pipeline (GGEO_MODELER.cpp) ----
  // Finishes a new primitive: a surface is replaced by its mesh (densities 2, 2) when tessellate is
  // set; with wrap the result goes into a new "Child - Generic" scene bearing the name, which
  // becomes the result; the result joins the scene when one is given. An empty item with
  // tessellate gives empty.
  boost::shared_ptr<QvItem> ProcessNewPrimitive(boost::shared_ptr<QvItem> spItem, const wchar_t* wszName, bool bWrap,
                                                bool bTessellate, boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Tessellation (GGEO_MODELER_TESSELATE.cpp) ----
  // The quad mesh of the surface on a regular grid of its parameters: (a × xpts) × (b × ypts)
  // vertices with normals and texture coordinates (0 to exactly 1), recorded as a grid. The
  // polygon and normal kinds are not read (always quads, vertex normals); a density below 1 counts
  // as 1. With wrap the mesh goes into a "MeshModel" scene. Empty for an empty surface.
  boost::shared_ptr<QvItem> GenExtract_SurfacePolyMesh(boost::shared_ptr<QvNuSurf> spSurf, int nDensityU, int nDensityW,
                                                       qvPolygon ePolygon, qvNormal eNormal, bool bWrap,
                                                       boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Points, curves and plain surfaces (GGEO_MODELER_CURVES.cpp) ----
  boost::shared_ptr<QvItem> GenPoint(QvVector4f* pvPosition, boost::shared_ptr<QvGeometry> spGeometry);
  // "UIStates.nRESOLUTION_N" control points (4 to 164) from the first point to the second; empty
  // for a line of length 0.0001 or less.
  boost::shared_ptr<QvItem> GenLine(QvVector4f* pvEnds, boost::shared_ptr<QvGeometry> spGeometry);
  // The points with the knot values given (at most the curve's n + k, the rest its default);
  // empty for fewer than 4 points.
  boost::shared_ptr<QvItem> GenCurve(std::vector<QvVector4f> vPts, std::vector<float>& vfKnots,
                                     boost::shared_ptr<QvGeometry> spGeometry);
  // An open curve, or a closed uniform one (the first three points repeated); empty below 4 points.
  boost::shared_ptr<QvItem> GenCurve(std::vector<QvVector4f> vPts, bool bClosed, boost::shared_ptr<QvGeometry> spGeometry);
  // A curve of 10 control points in its initial state, added nowhere.
  boost::shared_ptr<QvItem> GenArc(std::vector<QvVector4f> vPts, double f, boost::shared_ptr<QvGeometry> spGeometry);
  // A polyline of straight cubic segments; empty for fewer than 2 points.
  boost::shared_ptr<QvItem> GenLineString(std::vector<QvVector4f>& vPts, bool bClosed,
                                          boost::shared_ptr<QvGeometry> spGeometry);
  // One curve chaining the segments (join, at least two entries), else one curve a segment (the
  // first returned); empty entries are skipped and take no room.
  boost::shared_ptr<QvItem> GenSegmentedCurve(std::vector<boost::shared_ptr<QvSegment>>& vspSegments, bool bJoin,
                                              bool bUnused, boost::shared_ptr<QvGeometry> spGeometry);
  // The 13-point circle about the centre, turned by the angle about y and then about x (degrees).
  boost::shared_ptr<QvItem> GenCircle(QvVector4f* pvCenter, double fRadius, double fAngleX, double fAngleY,
                                      boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenRectangle(QvVector4f* pvCorners, boost::shared_ptr<QvGeometry> spGeometry);
  // The 25-point round rectangle over corners 0 (low) and 2 (high).
  boost::shared_ptr<QvItem> GenRoundRectangle(QvVector4f* pvCorners, double fRadius,
                                              boost::shared_ptr<QvGeometry> spGeometry);
  // A curve fitted to the points (mode 1 cubic, 0 least squares); empty when no fit is made.
  boost::shared_ptr<QvItem> GenCurveFit(QvVector4f* pvPts, int nPts, int nCtlPts, int eMode,
                                        boost::shared_ptr<QvGeometry> spGeometry);
  // A surface of nu × nw control points from the row-major array (u fastest); empty below 4 a side.
  boost::shared_ptr<QvItem> GenSurf(QvVector4f* pvPts, int nu, int nw, boost::shared_ptr<QvGeometry> spGeometry);
  // Surfaces of OBJ files are not built: always empty.
  boost::shared_ptr<QvItem> GenSurf(std::vector<QvVector4f> vPts, unsigned nu, unsigned nw, std::vector<float>& vfKnotsU,
                                    std::vector<float>& vfKnotsW, boost::shared_ptr<QvGeometry> spGeometry);
  // Builds nothing: true when the list holds fewer than 4 curves.
  bool GenEdgeNetSurf(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves);

  // ---- Single-curve extrusion (GGEO_MODELER_EXTRUDE.cpp) ----
  // The slab of a closed outline: start cap rings, a wall of "UIStates.nRESOLUTION_N" rows along
  // the direction, end cap rings, then a hole (4 rows) or an emboss (3 rows). Curves that cannot
  // be read along with the profile (fewer control points, one emboss curve, another knot count)
  // give empty, as does an empty profile.
  boost::shared_ptr<QvItem> GenExtrude_single(boost::shared_ptr<QvNuCurve> spProfile, boost::shared_ptr<QvNuCurve> spConvex,
                                              QvVector4f* pvDirection, double fDepth, double fSecondDepth,
                                              std::vector<double>& vfStartScales, std::vector<double>& vfEndScales,
                                              boost::shared_ptr<QvNuCurve> spHole, double fHoleDepth, bool bClosedHole,
                                              std::vector<boost::shared_ptr<QvNuCurve>>* pvspEmboss, double fEmbossHeight,
                                              bool bPolyMesh, int nDensity, boost::shared_ptr<QvGeometry> spGeometry);
  // The plain extrusion, open at both ends.
  boost::shared_ptr<QvItem> GenExtrude_single(boost::shared_ptr<QvNuCurve> spProfile, QvVector4f* pvDirection,
                                              double fDepth, double fSecondDepth,
                                              boost::shared_ptr<QvGeometry> spGeometry);
  // Appends the kind's ring scales to the list; nothing for a kind outside the table.
  static void DefCapScaleValues(qvGeoCapScale eKind, std::vector<double>& vfScales);

  // ---- Multi-curve extrusion (GGEO_MODELER_EXTRUDE_MULTI.cpp) ----
  // The surface whose rows are the curves' control points (at least 4 compatible curves, else an
  // alert and empty), between rows of copies of the first curve scaled about its centre by the
  // start scales and of the last by the end scales; both densities nDensity (1 to 32). A given
  // surface of N × T (or T × N, filled transposed) points is filled instead and not added. With a
  // scene, its extrude history names the surface and the section curves, and a new surface joins it.
  boost::shared_ptr<QvItem> GenExtrude_multi_direct(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                                    boost::shared_ptr<QvNuSurf> spSurface,
                                                    boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenExtrude_multi_direct(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                                    boost::shared_ptr<QvNuSurf> spSurface, std::vector<double>& vfStartScales,
                                                    std::vector<double>& vfEndScales, unsigned nDensity,
                                                    boost::shared_ptr<QvGeometry> spGeometry);
  // Two compatible curves give the ruled surface of "UIStates.nRESOLUTION_N" rows; three or more the
  // cubic surface fitted through their points at the first curve's sample parameters (at most 200,
  // else "alloc error"). Fewer than two curves or incompatible ones: an alert and empty.
  boost::shared_ptr<QvItem> GenExtrude_multi(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves, bool bFlag,
                                             boost::shared_ptr<QvNuSurf> spSurface, boost::shared_ptr<QvGeometry> spGeometry);
  // Whether the general extrusion of the curves succeeds; it makes nothing that stays.
  bool Compatible_Extrude_multi(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves);
  // True when the scene's extrude history still finds its surface and curves (the surface's drawing
  // data is then rebuilt), or records none; a missing item clears the record and gives false.
  bool ApplyExtrudeHistory(boost::shared_ptr<QvGeometry> spGeometry);
  // A copy of the curve scaled about its box's centre, added nowhere.
  static boost::shared_ptr<QvNuCurve> Get_spScaledCopy(const boost::shared_ptr<QvNuCurve>& spProfile, double kx, double ky,
                                                       double kz);
  // The most samples along a section the cubic fit takes.
  static constexpr int kMaxFitSamples = 200;

  // ---- Planes and gradient meshes (GGEO_MODELER_PLANES.cpp) ----
  // The frame mesh of a cell or canvas over the four corners, in the drawing shape (Rectangle,
  // Round Rectangle, Ellipse; any other gives empty), coloured for the fill or the vignette
  // (mesh 1) of the item; with wrap, in a scene "Gradient".
  boost::shared_ptr<QvItem> GenGradientMesh(qvDrawingShape eShape, qvDrawingFill eFill, qvFrameMesh eMesh,
                                            QvVector4f* pvCorners, double fRadius, double fDepth, unsigned nx,
                                            unsigned ny, boost::shared_ptr<QvItem> spSource, bool bWrap,
                                            boost::shared_ptr<QvGeometry> spGeometry);
  // A flat circle filled ring by ring (or a slab toward −z for a depth above 0), "CirclePlane".
  boost::shared_ptr<QvItem> GenCirclePlane(QvVector4f* pvCenter, double fRadius, double fDepth, double fAngleX,
                                           double fAngleY, bool bWrap, bool bTessellate,
                                           boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenRoundRectPlane(QvVector4f* pvCorners, double fRadius, double fDepth, bool bWrap,
                                              bool bTessellate, boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenRectPlane(QvVector4f* pvCorners, bool bWrap, bool bTessellate,
                                         boost::shared_ptr<QvGeometry> spGeometry);
  // The plane just below and inside the scene's grid (a default grid without a scene), in a
  // child scene "Ground".
  boost::shared_ptr<QvItem> GenGroundPlane(boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Tubes, revolutions and edge surfaces (GGEO_MODELER_SWEEPS.cpp) ----
  // A circle across the path at every control point of the path (refined first when "UIStates.
  // bREFINE_U" asks and the path has no interior knots); empty for a path of fewer than 2 points.
  boost::shared_ptr<QvItem> GenTube(boost::shared_ptr<QvNuCurve> spPath, double fRadius, bool bPolyMesh,
                                    unsigned nDensity, boost::shared_ptr<QvGeometry> spGeometry);
  // The same with rows of scaled circles at both ends.
  boost::shared_ptr<QvItem> GenTube(boost::shared_ptr<QvNuCurve> spPath, double fRadius, std::vector<double>& vfStartScales,
                                    std::vector<double>& vfEndScales, bool bPolyMesh, unsigned nDensity,
                                    boost::shared_ptr<QvGeometry> spGeometry);
  // The profile turned a full turn about the axis from pvAxis[0] to pvAxis[1].
  boost::shared_ptr<QvItem> GenRevolve(QvVector4f* pvAxis, boost::shared_ptr<QvNuCurve> spProfile, bool bPolyMesh,
                                       boost::shared_ptr<QvGeometry> spGeometry);
  // The Coons patch between three or four boundary curves, which it orients in place.
  boost::shared_ptr<QvItem> GenEdgeSurf(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                        std::vector<boost::shared_ptr<QvNuSurf>>& vspSurfaces,
                                        boost::shared_ptr<QvGeometry> spGeometry);
  bool Compatible_EdgeSurf(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                           std::vector<boost::shared_ptr<QvNuSurf>>& vspSurfaces, boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Copies and arrays (GGEO_MODELER_ARRAYS.cpp) ----
  // A copy of a point, curve, surface, scene, camera or light, moved by the matrix (a scene by the
  // translation instead), in the model that holds the source (in global terms there) or else in the
  // scene. False, nothing added, for another kind, a missing pointer the kind needs, or a source
  // inside a model without a scene to find it in.
  bool MakeTransformedCopy(boost::shared_ptr<QvItem> spItem, QvMatrix4f* pm, QvVector4f* pvTranslation,
                           boost::shared_ptr<QvGeometry> spGeometry);
  // "UIStates.nN" positions "UIStates.fREVOLUTION" / nN degrees apart about the axis through the
  // centre, the sources at the first; each further position gets a copy of every item, in array
  // order. False for nN below 2, a missing item, an abort or a copy refused; the copies made stay.
  bool GenPolar_Array(int nItems, boost::shared_ptr<QvItem>* pspItems, QvVector4f* pvCenter, QvVector4f* pvAxis,
                      boost::shared_ptr<QvGeometry> spGeometry);
  // "UIStates.nM" rows from point 0 toward point 1 by "UIStates.nN" columns toward point 3, the
  // sources at (0, 0). False for nN below 2, nM below 1 (one row is a single row), a missing item,
  // an abort or a copy refused; the copies made stay.
  bool GenRect_Array(int nItems, boost::shared_ptr<QvItem>* pspItems, QvVector4f* pvPoints,
                     boost::shared_ptr<QvGeometry> spGeometry);
  // The model joins the scene (placed at the position when the flag is above 0) and takes the
  // points, curves, surfaces, meshes, scenes and images of the list out of the scene into it.
  bool GenGeometry(std::vector<boost::shared_ptr<QvItem>>* pvspItems, boost::shared_ptr<QvGeometry> spModel,
                   int iPositionFlag, QvVector4f* pvPosition, boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Lofts (GGEO_MODELER_LOFTS.cpp) ----
  // The cubic surface through the compatible sections placed across the path at their parameters
  // (two sections get a middle one halfway); empty below two sections, for incompatible ones, a
  // missing parameter, more than 64 of either, or a failed fit.
  boost::shared_ptr<QvItem> GenLoft_multi(boost::shared_ptr<QvNuCurve> spPath, std::vector<boost::shared_ptr<QvNuCurve>>& vspSections,
                                          std::vector<double>& vfParams, boost::shared_ptr<QvGeometry> spGeometry);
  // The section placed at every path sample, scaled from 1 toward "UIStates.fEND_SCALE"; empty for
  // a missing curve, no path sample or a failed fit.
  boost::shared_ptr<QvItem> GenLoft_single(boost::shared_ptr<QvNuCurve> spPath, boost::shared_ptr<QvNuCurve> spProfile,
                                           boost::shared_ptr<QvGeometry> spGeometry);
  bool Compatible_Loft_multi(boost::shared_ptr<QvNuCurve> spPath, std::vector<boost::shared_ptr<QvNuCurve>>& vspSections,
                             std::vector<double>& vfParams, boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Solids (GGEO_MODELER_SOLIDS.cpp) ----
  // The round solids lie about their local z axis, turned by the second angle about y, then by the
  // first about x, then moved to the centre. Caps come when "UIStates.nCAP" is not 0.
  // The box wall over the four corners along the direction (not normalised) times the depth.
  boost::shared_ptr<QvItem> GenSlab(QvVector4f* pvCorners, double fDepth, QvVector4f* pvDirection, bool bWrap, bool bUnused,
                                    boost::shared_ptr<QvGeometry> spGeometry);
  // Outer radius the larger, inner the smaller; empty when they are equal.
  boost::shared_ptr<QvItem> GenTaurus(QvVector4f* pvCenter, double fRadius1, double fRadius2, double fAngle1, double fAngle2,
                                      bool bWrap, bool bTessellate, boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenCone(QvVector4f* pvCenter, double fRadius, double fHeight, double fAngle1, double fAngle2,
                                    bool bWrap, bool bUnused, boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenCylinder(QvVector4f* pvCenter, double fRadius, double fHeight, double fAngle1,
                                        double fAngle2, bool bWrap, bool bUnused, boost::shared_ptr<QvGeometry> spGeometry);
  boost::shared_ptr<QvItem> GenSphere(QvVector4f* pvCenter, double fRadius, double fAngle1, double fAngle2, bool bWrap,
                                      bool bTessellate, boost::shared_ptr<QvGeometry> spGeometry);
  // The 13 × 7 sphere, from the north pole (row 1) to the south pole (row 7), added nowhere.
  boost::shared_ptr<QvNuSurf> GetSphereSurf(QvVector4f* pvCenter, double fRadius, double fAngle1, double fAngle2);
  // The 4 × 4 net between the corners [0][0], [0][3], [3][0], [3][3] of the x, y and z grids
  // (filled in place at 0.33 and 0.66), into the surface.
  static void CalcPlane(double (*x)[4], double (*y)[4], double (*z)[4], const boost::shared_ptr<QvNuSurf>& spSurf);

  // ---- Offset surfaces, fits and surface points (GGEO_MODELER_OFFSET.cpp, _FITS.cpp) ----
  // The surface moved by the distance along its control-point normals, or with a closing flag
  // the shell joining source and offset; empty for an empty source or a distance of 0 or less.
  boost::shared_ptr<QvItem> GenOffsetSurf(boost::shared_ptr<QvNuSurf> spSource, double fDistance, bool bFlip,
                                          bool bCloseBoth, bool bCloseFirst, bool bSwap, bool bPinch,
                                          boost::shared_ptr<QvGeometry> spGeometry);
  // The surface fitted to nu × nv points (u fastest): 0 least squares onto cu × cw (cut to fewer
  // than the points), 1 cubic interpolation, 2 by points; empty when too few or the fit fails.
  boost::shared_ptr<QvItem> GenSurfFit(QvVector4f* pvPts, int nu, int nv, int cu, int cw, int eMethod,
                                       boost::shared_ptr<QvGeometry> spGeometry);
  // A point where the ray meets the scene, lifted "UIStates.fSURF_PT_OFFSET" toward the ray's side.
  boost::shared_ptr<QvItem> GenSurfacePoint(QvVector4f vOrigin, QvVector4f vDirection, boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Point and curve extraction (GGEO_MODELER_EXTRACT.cpp) ----
  // Points at the mesh's vertices: every step-th (1 to 10) into a "PointModel" scene with wrap,
  // else every one, the last returned.
  boost::shared_ptr<QvItem> GenExtract_PolyMeshPoints(boost::shared_ptr<QvPolyMesh> spMesh, int nStep, bool bWrap,
                                                      boost::shared_ptr<QvGeometry> spGeometry);
  // Points at a curve's or surface's control points, or at its distinct knot values; false only
  // for an empty item.
  bool GenExtract_ItemPoints(boost::shared_ptr<QvItem> spItem, bool bControlPts, boost::shared_ptr<QvGeometry> spGeometry);
  // Curves along the surface's control rows (direction w: one per w row), or through its distinct
  // knot values (fitted with bFit); false for an empty surface or a curve that cannot be made.
  bool GenExtract_SurfaceCurves(boost::shared_ptr<QvNuSurf> spSurf, qvParamDir eDir, bool bControlRows, bool bFit,
                                boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Test and demo scenes (main thread; GGEO_MODELER_SCENES.cpp, _ROBOT.cpp) ----
  // The scene of a new geometry entry without an instrument: the tessellation test scene. An empty
  // pointer gets a new top scene "NewGeometry"; the scene is filed in the library.
  static bool GenScene_GENERIC(boost::shared_ptr<QvGeometry>& spGeometry);
  // Six gradient panels, one per drawing shape and gradient kind.
  static bool GenScene_TESSELATE_TEST(boost::shared_ptr<QvGeometry>& spGeometry);
  // A textured sphere over a textured ground, with a disc, circles, markers, a camera and two lights.
  static bool GenScene_HAND(boost::shared_ptr<QvGeometry>& spGeometry);
  // One frame of the animated box robot in the current GL context; its angles live in statics, so
  // only the thread that draws may call it.
  static void DrawRobot_GL();
  // Prints a quad-edge tetrahedron's faces (the destination vertex of each boundary edge) and
  // vertices (the left face of each edge leaving it) to the stream the caller gives.
  static bool QuadEdge_Test(int iUnused, std::ostream& out);
  // The robot's angles in degrees (arms, legs, turntable), and the robot back at rest.
  struct RobotState {
    float afArmAngle[2];
    float afLegAngle[2];
    float fAngle;
  };
  static RobotState Get_robotState();
  static void ResetRobot();

  // ---- Polygon-mesh shapes (GGEO_MODELER_POLYSHAPE.cpp) ----
  // The mesh of the shape (the sphere's radius or the polyhedron's size; width and height for the
  // rectangles), wrapped in a child scene named for the shape (placed at the position, when one is
  // given) or returned bare; shapes beyond the table give an empty mesh ("Mesh").
  boost::shared_ptr<QvItem> GenPolyShape(qvPolyShape eShape, qvPolygon ePolygon, QvVector4f* pvPosition, double fSize,
                                         double fWidth, double fHeight, bool bWrap, bool bTexCoords,
                                         qvAxisPlane ePlane, boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Instruments (main thread; GGEO_MODELER.cpp, GGEO_MODELER_GEN_INSTRUMENT.cpp) ----
  // A set of template curves, in the order collected.
  using NuCurveSet = std::vector<boost::shared_ptr<QvNuCurve>>;
  // A stand-in for the generators (tests): the instrument scene of a model, empty for a failed
  // generation. While one is installed it replaces the keyboard and stringed generators.
  using GenInstrumentFn = std::function<boost::shared_ptr<QvGeometry>(qvInstrument, qvGeoInstrument)>;

  // The record of a stringed material kind (0 to 30): its name, texture file and the material the
  // latest guitar or bass generation made of it; null outside the table.
  static const QvStringedMaterial* Get_pStringedMaterial(qvStringedMaterial eKind);
  // The fixed record of a model (its scheme, finish, hardware, colour, hand size); null outside
  // the table. The generators read the table itself.
  static const QvGeoInstrumentRec* Get_pGeoInstrument(qvGeoInstrument eModel);
  // The instrument scene the latest generation of the model made; empty when none was made.
  boost::shared_ptr<QvGeometry> Get_spGeometry_eGeoInstrument(qvGeoInstrument eModel);
  // The kept scene of a hand's model (Left Hand, Right Hand); empty when none was made, and for a
  // value that is no hand. No generator makes the hands: this only reads what was filed.
  boost::shared_ptr<QvGeometry> Get_spGeometry_eErgoHand(qvErgoHand eHand);
  // Files a generation's scene as the model's (an empty one forgets the model). The generators
  // call it once the template has been read, so a failed read leaves the earlier scene in place.
  void Set_spGeometry_eGeoInstrument(qvGeoInstrument eModel, const boost::shared_ptr<QvGeometry>& spGeometry);
  // The kept scene a scene made from one showing this instrument holds in its place: the
  // instrument itself when it is the kept scene of its kind and model, or that kept scene for an
  // empty node standing for it; empty for any other instrument (a node read with parts of its own,
  // a model never generated), which the new scene copies.
  boost::shared_ptr<QvGeometry> Get_spKeptGeometry_ForShown(const boost::shared_ptr<QvGeometry>& spShown);
  // The kept scene of the model an instrument shows: the keyboard's model 0; for a kind with a
  // neck the model index given, else the one its row's preference ("General.GuitarModel") names;
  // empty (and model 0) for drums and others. The model is written when asked.
  boost::shared_ptr<QvGeometry> Get_spGeometry_eInstrument(qvInstrument eInstrument, const unsigned* pziModel,
                                                           qvGeoInstrument* peModel);
  // Builds the instrument into the container under a progress sheet naming the model ("Generating
  // S-Style Electric") or, without one, the instrument ("Generating Guitar Instrument..."); a null
  // model means the preferred one and is written back. An empty container becomes a new top scene
  // (shaded, Phong, "Ortho User RF", no grid or axis). Drums build nothing and succeed. False when
  // the generator fails or for another instrument; the container then has no new instrument.
  bool GenScene_INSTRUMENT(qvInstrument eInstrument, qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spInstrument,
                           boost::shared_ptr<QvGeometry>& spContainer);
  // Puts a stand-in generation in (an empty one restores the program's generators) and forgets
  // the kept scenes.
  void Set_fnGenInstrument(const GenInstrumentFn& fnGen);
  // Also the stringed generator's models, materials and the records' material pointers.
  void Forget_Instruments();
  // The kept scenes and their materials only. A kept scene belongs to the project it was built in:
  // its materials are filed in that project's scene and wear that project's image entries, so a
  // project opened after it builds its own (kept scenes standing in for a read instrument, they
  // dressed it in the closed project's textures, whose pictures had gone with it).
  void Forget_KeptInstruments();
  // The kept scenes by model, as the steps of the history record them: a model made for a step
  // leaves with its undo (Set_spGeometry_eGeoInstrument with an empty scene) and comes back with
  // its redo, so that the lesson's woods' pictures follow the model.
  const std::map<qvGeoInstrument, boost::shared_ptr<QvGeometry>>& Get_mapKeptInstruments() const { return m_mapInstruments; }

  // The generators. The keyboard's (GGEO_MODELER_GEN_KEYBOARD.cpp) and the guitar and bass one
  // (GGEO_MODELER_GEN_STRINGED.cpp) read the model's template drawing into the container, build
  // the instrument scene, file it as the model's and hand it back through spResult; the display
  // name goes to wszName. False when the template cannot be read.
  static bool GenGeometry_KEYBOARD(qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spResult,
                                   boost::shared_ptr<QvGeometry> spContainer, std::wstring& wszName);
  static bool GenGeometry_STRINGED(qvInstrument eInstrument, qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spResult,
                                   boost::shared_ptr<QvGeometry> spContainer, std::wstring& wszName);

  // ---- The guitar and bass generator's frame (GGEO_MODELER_GEN_STRINGED.cpp) ----
  // Copies of the source curves moved by the matrix into a new "SideCopy" scene of the container
  // (made even for an empty source), appended to the copies list and to the extra set when given;
  // the last copy, or empty. The scene joins the container bare: the instrument joining it at the
  // finish numbers and bounds the whole tree.
  static boost::shared_ptr<QvNuCurve> CopyTransform_SideCurves(bool bFlag, const QvMatrix4f& m, const NuCurveSet& vspSource,
                                                              NuCurveSet& vspCopies, const boost::shared_ptr<QvGeometry>& spContainer,
                                                              NuCurveSet* pvspExtra);
  // Moves each guitar dot note onto the line through the second and third points of its string's
  // four (strings with another count are skipped).
  static void Nudge_STRINGED_DOT_NOTES(const boost::shared_ptr<QvGeometry>& spInstrument, unsigned nStrings,
                                       const std::array<std::vector<QvVector4f>, 8>& avStringPts);
  // The stages that build the body, neck, frets, hardware, strings and dot notes from the set-up
  // (GGEO_MODELER_GEN_STRINGED_STAGES.cpp).
  static void GenStringedStages(QvStringedSetUp& setup);

  // ---- Template services (GGEO_MODELER_GEN_INSTRUMENT.cpp) ----
  // Enters every child scene of the scene, at any depth, into the map by its name, depth first in
  // list order: of two scenes sharing a name the one visited last stays. The depth is passed on.
  void UpdateGeometryMap(std::map<std::wstring, boost::shared_ptr<QvGeometry>>& mapNamed, int iDepth,
                         const boost::shared_ptr<QvGeometry>& spScene);
  // Appends the curves of the named group of the model's kept scene: its own, then those of each
  // of its child scenes (not deeper). False, the set unchanged, when the model has no kept scene
  // or the name is not there; true otherwise, also when nothing was appended.
  static bool Get_spNamedCurves(qvGeoInstrument eModel, const std::wstring& wszName, NuCurveSet& vspCurves, int iDepth);
  // The same for each name in order, all into one set; true only when every name was found.
  static bool Get_spNamedCurves(qvGeoInstrument eModel, const std::vector<std::wstring>& vwszNames, NuCurveSet& vspCurves,
                                int iDepth);
  // Orders the set by the low end of each curve's box along the axis (descending: high ends
  // first); curves with equal keys keep their order. Empty entries go last.
  static void SortCurves(qvAxis eAxis, bool bDescending, NuCurveSet& vspCurves);
  // Every control point of the set gets the value as its coordinate along the axis.
  static void SplatCurves(NuCurveSet& vspCurves, qvAxis eAxis, double fValue);
  // Takes every child scene but the instrument out of the container (into a hidden "Construction"
  // scene of the instrument unless bNoConstruction) and places the instrument: a keyboard moved
  // along z by its box's centre less the key pivot's z, another instrument translated to
  // (−0.5 c.x, ymin, −c.z) of its box; then the container looks through its camera and has a grid.
  void CleanUp(qvInstrument eInstrument, const boost::shared_ptr<QvGeometry>& spInstrument, bool bNoConstruction,
               const boost::shared_ptr<QvGeometry>& spContainer);
  // The keys' pivot the keyboard generator sets; CleanUp reads its z.
  static QvVector4f s_vKeyPivot;
  // The materials the latest stringed generation made.
  static std::map<qvStringedMaterial, boost::shared_ptr<QvMaterial>> s_mapRecycledStringedMaterials;

private:
  // "UIStates.nRESOLUTION_N", read afresh and held to 4..164 (GGEO_MODELER_CURVES.cpp).
  static int Get_nResolutionN();
  // The point of a cap ring for control point k (1-based): the floor of a hole, or the scale t
  // along the broken line from the centre (the hole's point, else the profile's centre) through
  // the convex guide's point to the outline's point.
  static QvVector4f Get_vLerpedConvexPt_HOLE(int k, const boost::shared_ptr<QvNuCurve>& spProfile,
                                             const boost::shared_ptr<QvNuCurve>& spConvex, double t,
                                             const boost::shared_ptr<QvNuCurve>& spHole, bool bClosed,
                                             qvGeoHoleCurve eKind);
  // The direct multi-curve extrusion; without a density the densities are left alone.
  boost::shared_ptr<QvItem> ExtrudeDirect(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                          const boost::shared_ptr<QvNuSurf>& spGiven, const std::vector<double>& vfStart,
                                          const std::vector<double>& vfEnd, const unsigned* pnDensity,
                                          const boost::shared_ptr<QvGeometry>& spGeometry);
  // The circle or round-rectangle plane of the profile (GGEO_MODELER_PLANES.cpp).
  boost::shared_ptr<QvItem> GenProfilePlane(const boost::shared_ptr<QvItem>& spProfileItem, double fDepth,
                                            const wchar_t* wszName, bool bWrap, bool bTessellate,
                                            boost::shared_ptr<QvGeometry> spGeometry);

  GenInstrumentFn m_fnGenInstrument;
  std::map<qvGeoInstrument, boost::shared_ptr<QvGeometry>> m_mapInstruments;
};

// QvGeoModStep: one step of a modelling sequence. Its numbers and texts are stored, copied and
// defaulted but read by nothing; no code path makes one, it can only be copied from another.
class QvGeoModStep : public QvItem {
public:
  QvGeoModStep();
  // The own fields and copies of the children; the boxes and the parent start anew.
  QvGeoModStep(const QvGeoModStep& source);
  QvGeoModStep& operator=(const QvGeoModStep& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty source; true, copying nothing, for another kind of item.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_spParentItem; }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;
  // The own fields back to a new step's and no children; the boxes and the parent stay.
  void Reset();

  std::wstring m_wszName;
  std::array<std::int32_t, 6> m_aiValues;
  std::array<std::wstring, 2> m_awszTexts;
  std::array<double, 4> m_afValues;
  std::int32_t m_iValue;
  QvItemVector m_vspItems;

private:
  void CopyOwnFields(const QvGeoModStep& source);

  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxes;
  boost::shared_ptr<QvItem> m_spParentItem;
};

// QvGeoModSequence: an ordered list of modelling steps, with two integers no operation reads.
class QvGeoModSequence : public QvItem {
public:
  QvGeoModSequence();
  QvGeoModSequence(const QvGeoModSequence& source);
  QvGeoModSequence& operator=(const QvGeoModSequence& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_spParentItem; }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;
  void Reset();

  std::wstring m_wszName;
  std::array<std::int32_t, 2> m_aiValues;
  QvItemVector m_vspItems;

private:
  void CopyOwnFields(const QvGeoModSequence& source);

  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxes;
  boost::shared_ptr<QvItem> m_spParentItem;
};
