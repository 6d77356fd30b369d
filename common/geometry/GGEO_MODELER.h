// QvGeoModeler: the generator of primitives and sweeps that the instrument generator, the
// importers and the frame meshes of slides use. This first form holds the singleton, the gradient
// mesh of a frame and the instrument generator's door: the instrument geometry it keeps for each
// model and the generation of one into a scene (the procedural generator proper comes later; until
// then a generated instrument is a geometry node of its model without meshes).
#pragma once

#include "geometry/GSITEM_ENUMS.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>

#include "geometry/GGEO_ENUMS.h"

class QvGeometry;
class QvItem;
class QvVector4f;

class QvGeoModeler {
public:
  // The modeller, created on first use.
  static boost::shared_ptr<QvGeoModeler> Get_spGeoModeler();

  // The gradient mesh of a frame (a polygon mesh named "Gradient") over the four corner points
  // (lower left, upper left, upper right, lower right) with the shape and fill, for the fill (0)
  // or vignette (1) mesh of the source item, nx points a row and ny rows, registered for picking.
  // Rectangles only so far: another shape, or fewer than 2 points a side, gives empty, which
  // callers treat as "no mesh".
  boost::shared_ptr<QvItem> GenGradientMesh(qvDrawingShape eShape, qvDrawingFill eFill, qvFrameMesh eMesh,
                                            QvVector4f* pvCorners, double fSize, double f, unsigned nx, unsigned ny,
                                            boost::shared_ptr<QvItem> spSource, bool bFlag,
                                            boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Polygon-mesh primitives (GGEO_MODELER_POLYSHAPE.cpp) ----
  // A polygon-mesh primitive of the shape (triangles or quads) about the centre, of the size (the
  // sphere's radius), its poles across the axis plane, made a child scene (one polymesh, both
  // registered for picking) of the scene and returned. The two values and the two flags are kept
  // for the subdivision the meshes do not have yet. Only the sphere is built so far: any other
  // shape, or no scene, gives empty and changes nothing.
  boost::shared_ptr<QvGeometry> GenPolyShape(qvPolyShape eShape, qvPolygon ePolygon, const QvVector4f& vCenter,
                                             double fSize, double f0, double f1, bool bFlag0, bool bFlag1,
                                             qvAxisPlane ePlane, const boost::shared_ptr<QvGeometry>& spScene);

  // ---- Instruments (main thread) ----
  // What makes the geometry of a model; an empty result is a failed generation.
  using GenInstrumentFn = std::function<boost::shared_ptr<QvGeometry>(qvInstrument, qvGeoInstrument)>;

  // The instrument geometry kept for the model; empty when none was generated.
  boost::shared_ptr<QvGeometry> Get_spGeometry_eGeoInstrument(qvGeoInstrument eModel);
  // The kept geometry of the model the preferences choose for the kind ("General.KeyboardModel",
  // "General.GuitarModel", "General.BassModel"); the model index and model are written when asked.
  boost::shared_ptr<QvGeometry> Get_spGeometry_eInstrument(qvInstrument eInstrument, unsigned* pziModel,
                                                           qvGeoInstrument* peModel);
  // Generates the instrument of the kind into the top geometry (the model given, or the one the
  // preferences choose, written back) and keeps it for its model. False, the scene unchanged, without
  // a top geometry or when the generation fails.
  bool GenScene_INSTRUMENT(qvInstrument eInstrument, qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spInstrument,
                           const boost::shared_ptr<QvGeometry>& spTop);
  // Puts another generation in (an empty one restores the program's own) and forgets the kept ones.
  void Set_fnGenInstrument(const GenInstrumentFn& fnGen);
  void Forget_Instruments() { m_mapInstruments.clear(); }

private:
  GenInstrumentFn m_fnGenInstrument;
  std::map<qvGeoInstrument, boost::shared_ptr<QvGeometry>> m_mapInstruments;
};
