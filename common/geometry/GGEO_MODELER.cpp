// The geometry modeller: its singleton, its item overrides, the pipeline that finishes a new
// primitive, and the instrument generator's door.
#include "geometry/GGEO_MODELER.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

boost::shared_ptr<QvGeoModeler> QvGeoModeler::Get_spGeoModeler() {
  static const boost::shared_ptr<QvGeoModeler> s_spModeler = boost::make_shared<QvGeoModeler>();
  return s_spModeler;
}

boost::shared_ptr<QvItem> QvGeoModeler::Get_spNewCopy() { return Make<QvGeoModeler>(*this); }

// ---- The new-primitive pipeline ----

boost::shared_ptr<QvItem> QvGeoModeler::ProcessNewPrimitive(boost::shared_ptr<QvItem> spItem, const wchar_t* wszName,
                                                            bool bWrap, bool bTessellate,
                                                            boost::shared_ptr<QvGeometry> spGeometry) {
  boost::shared_ptr<QvItem> spResult = spItem;
  if (bTessellate) {
    if (!spItem) return {};
    if (spItem->Get_eItemType() == QV_ITEMTYPE_SURFACE) {
      const boost::shared_ptr<QvNuSurf> spSurf = boost::dynamic_pointer_cast<QvNuSurf>(spItem);
      if (spSurf)
        spResult = GenExtract_SurfacePolyMesh(spSurf, 2, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {});
    }
  }
  if (!spResult) return {};
  if (bWrap) {
    const boost::shared_ptr<QvGeometry> spWrap =
        Make<QvGeometry>(wszName ? wszName : L"", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    spWrap->Add(spResult, true);
    if (spGeometry) spGeometry->Add(spWrap, true);
    return spWrap;
  }
  if (spGeometry) spGeometry->Add(spResult, true);
  return spResult;
}

// ---- Instruments ----------------------------------------------------------------------------------

namespace {

// The model index within its kind: the guitar or bass model, 0 for the others.
unsigned ModelIndex(qvGeoInstrument eModel) {
  qvInstrument eKind = QV_INSTRUMENT_KEYBOARD;
  qvGuitarModel eGuitar = QV_GUITARMODEL_ACOUSTIC_STEEL;
  qvBassModel eBass = QV_BASSMODEL_SPLIT_PICKUP;
  QvGeoUtils::Get_eGeoInstrument_To_eInstrument(eModel, &eKind, nullptr, &eGuitar, &eBass);
  return eKind == QV_INSTRUMENT_GUITAR ? static_cast<unsigned>(eGuitar) : eKind == QV_INSTRUMENT_BASS ? static_cast<unsigned>(eBass) : 0u;
}

// The program's own generation: the instrument node of the model, registered for picking.
boost::shared_ptr<QvGeometry> GenInstrumentNode(qvInstrument eInstrument, qvGeoInstrument eModel) {
  const boost::shared_ptr<QvGeometry> spInstrument = Make<QvGeometry>(
      QvGeoUtils::Get_wszGeoInstrument(eModel).c_str(), QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, ModelIndex(eModel));
  return spInstrument;
}

}  // namespace

boost::shared_ptr<QvGeometry> QvGeoModeler::Get_spGeometry_eGeoInstrument(qvGeoInstrument eModel) {
  const auto it = m_mapInstruments.find(eModel);
  return it != m_mapInstruments.end() ? it->second : nullptr;
}

boost::shared_ptr<QvGeometry> QvGeoModeler::Get_spGeometry_eInstrument(qvInstrument eInstrument, unsigned* pziModel,
                                                                       qvGeoInstrument* peModel) {
  const wchar_t* wszKey = eInstrument == QV_INSTRUMENT_GUITAR ? L"General.GuitarModel"
                          : eInstrument == QV_INSTRUMENT_BASS ? L"General.BassModel"
                                                              : L"General.KeyboardModel";
  const int iModel = QvItemHost::Get_spItemHost()->Get_iPreference(wszKey);
  const unsigned ziModel = iModel > 0 ? static_cast<unsigned>(iModel) : 0u;
  const qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eInstrument, ziModel);
  if (pziModel) *pziModel = ziModel;
  if (peModel) *peModel = eModel;
  return Get_spGeometry_eGeoInstrument(eModel);
}

bool QvGeoModeler::GenScene_INSTRUMENT(qvInstrument eInstrument, qvGeoInstrument* peModel,
                                       boost::shared_ptr<QvGeometry>& spInstrument, const boost::shared_ptr<QvGeometry>& spTop) {
  if (!spTop) return false;
  // The progress sheet names what is being built for the whole generation.
  const QvOSDependentProgress progress(
      peModel ? L"Generating " + QvGeoUtils::Get_wszGeoInstrument(*peModel)
              : L"Generating " + QvGeoUtils::Get_wszInstrument(eInstrument) + L" Instrument...");
  qvGeoInstrument eModel = peModel ? *peModel : QV_GEOINSTRUMENT_KEYBOARD;
  if (!peModel) Get_spGeometry_eInstrument(eInstrument, nullptr, &eModel);
  const boost::shared_ptr<QvGeometry> spNew =
      m_fnGenInstrument ? m_fnGenInstrument(eInstrument, eModel) : GenInstrumentNode(eInstrument, eModel);
  if (!spNew) return false;
  spTop->Set_spChildInstrument(spNew);
  spTop->UpdateChildrenIds();
  m_mapInstruments[eModel] = spNew;
  spInstrument = spNew;
  if (peModel) *peModel = eModel;
  return true;
}

void QvGeoModeler::Set_fnGenInstrument(const GenInstrumentFn& fnGen) {
  m_fnGenInstrument = fnGen;
  m_mapInstruments.clear();
}
