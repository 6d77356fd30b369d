// The keyboard generator. Until its keys are modelled from the template drawing it makes the
// keyboard's instrument scene bare, so that a keyboard slide has an instrument to show and light.
#include "geometry/GGEO_MODELER.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

bool QvGeoModeler::GenGeometry_KEYBOARD(qvGeoInstrument* /*peModel*/, boost::shared_ptr<QvGeometry>& spResult,
                                        boost::shared_ptr<QvGeometry> spContainer, std::wstring& wszName) {
  if (!spContainer) return false;
  wszName = QvGeoUtils::Get_wszGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD);
  const boost::shared_ptr<QvGeometry> spInstrument =
      Make<QvGeometry>(wszName.c_str(), QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 0u);
  Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD, spInstrument);
  spContainer->Add(spInstrument, true);
  spContainer->Set_spChildInstrument(spInstrument);
  spResult = spInstrument;
  return true;
}
