// The geometry modeller.
#include "geometry/GGEO_MODELER.h"

#include <boost/make_shared.hpp>

boost::shared_ptr<QvGeoModeler> QvGeoModeler::Get_spGeoModeler() {
  static const boost::shared_ptr<QvGeoModeler> s_spModeler = boost::make_shared<QvGeoModeler>();
  return s_spModeler;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenGradientMesh(qvDrawingShape, qvDrawingFill, qvFrameMesh, QvVector4f*,
                                                         double, double, unsigned, unsigned,
                                                         boost::shared_ptr<QvItem>, bool,
                                                         boost::shared_ptr<QvGeometry>) {
  return {};
}
