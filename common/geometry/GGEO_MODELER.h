// QvGeoModeler: the generator of primitives and sweeps that the instrument generator, the
// importers and the frame meshes of slides use. This first form holds the singleton and the
// gradient mesh of a frame.
#pragma once

#include "geometry/GSITEM_ENUMS.h"

#include <boost/shared_ptr.hpp>

class QvGeometry;
class QvItem;
class QvVector4f;

class QvGeoModeler {
public:
  // The modeller, created on first use.
  static boost::shared_ptr<QvGeoModeler> Get_spGeoModeler();

  // The gradient mesh of a frame (a polygon mesh named "Gradient") over the four corner points
  // (lower left, upper left, upper right, lower right) with the shape and fill, for the fill (0)
  // or vignette (1) mesh of the source item. The polygon meshes are not part of the program yet,
  // so there is no mesh to build: the result is empty, and callers treat it as "no mesh".
  boost::shared_ptr<QvItem> GenGradientMesh(qvDrawingShape eShape, qvDrawingFill eFill, qvFrameMesh eMesh,
                                            QvVector4f* pvCorners, double fSize, double f, unsigned nx, unsigned ny,
                                            boost::shared_ptr<QvItem> spSource, bool bFlag,
                                            boost::shared_ptr<QvGeometry> spGeometry);
};
