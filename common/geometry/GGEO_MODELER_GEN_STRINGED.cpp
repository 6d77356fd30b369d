// The guitar and bass generator: its set-up, template look-ups, layout and finish.
#include "geometry/GGEO_MODELER.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

bool QvGeoModeler::GenGeometry_STRINGED(qvInstrument eInstrument, qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spResult,
                                        boost::shared_ptr<QvGeometry> spContainer, std::wstring& wszName) {
  if (!spContainer) return false;
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_KEYBOARD;
  if (peModel)
    eModel = *peModel;
  else
    Get_spGeoModeler()->Get_spGeometry_eInstrument(eInstrument, nullptr, &eModel);
  qvGuitarModel eGuitar = QV_GUITARMODEL_ACOUSTIC_STEEL;
  qvBassModel eBass = QV_BASSMODEL_P_STYLE;
  QvGeoUtils::Get_eGeoInstrument_To_eInstrument(eModel, nullptr, nullptr, &eGuitar, &eBass);
  const unsigned ziModel = eInstrument == QV_INSTRUMENT_GUITAR ? static_cast<unsigned>(eGuitar) : static_cast<unsigned>(eBass);
  wszName = QvGeoUtils::Get_wszGeoInstrument(eModel);
  const boost::shared_ptr<QvGeometry> spInstrument =
      Make<QvGeometry>(wszName.c_str(), QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, ziModel);
  Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(eModel, spInstrument);
  spContainer->Add(spInstrument, true);
  spContainer->Set_spChildInstrument(spInstrument);
  spResult = spInstrument;
  if (peModel) *peModel = eModel;
  return true;
}
