// The geometry modeller: its singleton, its item overrides, the pipeline that finishes a new
// primitive, and the instrument generator's door.
#include "geometry/GGEO_MODELER.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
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
    // Guards the type query below; without tessellation an empty item gets as far as the later
    // test of spResult.
    if (!spItem) return {};
    if (spItem->Get_eItemType() == QV_ITEMTYPE_SURFACE) {
      const boost::shared_ptr<QvNuSurf> spSurf = boost::dynamic_pointer_cast<QvNuSurf>(spItem);
      // No wrap and no scene are passed, because wrapping and joining are done below; the mesh
      // would otherwise be added twice.
      if (spSurf)
        spResult = GenExtract_SurfacePolyMesh(spSurf, 2, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {});
    }
  }
  // Also catches a surface whose mesh came back empty, so that no empty pointer is added to a
  // scene.
  if (!spResult) return {};
  if (bWrap) {
    const boost::shared_ptr<QvGeometry> spWrap =
        Make<QvGeometry>(wszName ? wszName : L"", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    spWrap->Add(spResult, true);
    // Only the wrapper joins the caller's scene; the primitive is reached through it.
    if (spGeometry) spGeometry->Add(spWrap, true);
    return spWrap;
  }
  if (spGeometry) spGeometry->Add(spResult, true);
  return spResult;
}

// ---- Instruments ----------------------------------------------------------------------------------

namespace {

// A new top scene for an instrument: shaded, Phong, seen from "Ortho User RF", without the safe
// frame, the grid or the top-geometry axis.
boost::shared_ptr<QvGeometry> NewInstrumentTop(qvInstrument eInstrument) {
  const boost::shared_ptr<QvGeometry> spTop =
      Make<QvGeometry>(QvGeoUtils::Get_wszInstrument(eInstrument).c_str(), QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  // A static call: the draw mode it sets is not a property of spTop alone.
  QvGeometry::Set_eGeoDrawMode(static_cast<qvGeoDrawMode>(0));
  spTop->Set_eViewpoint(QV_VIEWPOINT_ORTHO_USER_RF, true);
  // Here and below, the value is compared first so that a scene already set this way is not marked
  // modified.
  if (spTop->m_eShadeModel != QV_SHADEMODEL_PHONG) {
    spTop->m_eShadeModel = QV_SHADEMODEL_PHONG;
    spTop->Set_bModified(true);
  }
  if (const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera()) spCamera->m_SafeFrame.m_bEnabled = false;
  if (const boost::shared_ptr<QvGrid> spGrid = spTop->Get_spGrid()) {
    if (spGrid->m_bVisible) {
      spGrid->m_bVisible = false;
      spGrid->Set_bModified(true);
    }
  }
  if (spTop->m_bTopGeoAxis) {
    spTop->m_bTopGeoAxis = false;
    spTop->Set_bModified(true);
  }
  return spTop;
}

}  // namespace

const QvStringedMaterial* QvGeoModeler::Get_pStringedMaterial(qvStringedMaterial eKind) {
  // The signed copy lets one test refuse both ends: -1 and QV_STRINGEDMATERIAL_COUNT each give
  // null. A valid kind gives a pointer into the table, which the caller does not own.
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_STRINGEDMATERIAL_COUNT ? &s_kStringedMaterial[static_cast<std::size_t>(k)] : nullptr;
}

const QvGeoInstrumentRec* QvGeoModeler::Get_pGeoInstrument(qvGeoInstrument eModel) {
  const int k = static_cast<int>(eModel);
  return k >= 0 && k < static_cast<int>(QV_NUM_GEO_INSTRUMENTS) ? &s_kGeoInstrument[static_cast<std::size_t>(k)] : nullptr;
}

boost::shared_ptr<QvGeometry> QvGeoModeler::Get_spGeometry_eErgoHand(qvErgoHand eHand) {
  if (eHand == QV_ERGOHAND_LEFT) return Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_LEFT_HAND);
  if (eHand == QV_ERGOHAND_RIGHT) return Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_RIGHT_HAND);
  return {};
}

boost::shared_ptr<QvGeometry> QvGeoModeler::Get_spGeometry_eGeoInstrument(qvGeoInstrument eModel) {
  // Looked up with find, since operator[] would insert an empty entry for a model never generated,
  // and Get_mapKeptInstruments would then show it.
  const auto it = m_mapInstruments.find(eModel);
  return it != m_mapInstruments.end() ? it->second : nullptr;
}

void QvGeoModeler::Set_spGeometry_eGeoInstrument(qvGeoInstrument eModel, const boost::shared_ptr<QvGeometry>& spGeometry) {
  if (spGeometry)
    m_mapInstruments[eModel] = spGeometry;
  else
    m_mapInstruments.erase(eModel);
}

boost::shared_ptr<QvGeometry> QvGeoModeler::Get_spKeptGeometry_ForShown(const boost::shared_ptr<QvGeometry>& spShown) {
  if (!spShown) return {};
  const boost::shared_ptr<QvGeometry> spKept = Get_spGeometry_eGeoInstrument(
      QvGeoUtils::Get_eInstrument_To_eGeoInstrument(spShown->Get_eInstrument(), spShown->Get_ziInstrModel()));
  // An empty node stands for the kept scene, but a node with, say, three geometry items that is
  // not the kept scene itself gives empty.
  if (spKept && (spShown == spKept || spShown->Get_nItems(QV_GEOROOT_GEOMETRY) == 0)) return spKept;
  return {};
}

boost::shared_ptr<QvGeometry> QvGeoModeler::Get_spGeometry_eInstrument(qvInstrument eInstrument, const unsigned* pziModel,
                                                                       qvGeoInstrument* peModel) {
  // Written before the early returns, so drums report the keyboard model together with an empty
  // scene.
  if (peModel) *peModel = QV_GEOINSTRUMENT_KEYBOARD;
  if (eInstrument == QV_INSTRUMENT_KEYBOARD) return Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD);
  if (!QvInstrumentKind::Get_bStringed(eInstrument)) return {};
  unsigned ziModel = 0;
  // An index given is used as it is, 0 included; only a null pointer leads to the preference.
  if (pziModel) {
    ziModel = *pziModel;
  } else {
    const int iModel =
        QvItemHost::Get_spItemHost()->Get_iPreference(QvInstrumentKind::Of(eInstrument).Get_wszModelPreference());
    // A negative preference would become a huge unsigned index, so -1 and 0 both give model 0,
    // while 2 gives 2.
    ziModel = iModel > 0 ? static_cast<unsigned>(iModel) : 0u;
  }
  const qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eInstrument, ziModel);
  // Written even when no scene is kept for the model; GenScene_INSTRUMENT relies on this to learn
  // the preferred model before its first generation.
  if (peModel) *peModel = eModel;
  return Get_spGeometry_eGeoInstrument(eModel);
}

bool QvGeoModeler::GenScene_INSTRUMENT(qvInstrument eInstrument, qvGeoInstrument* peModel,
                                       boost::shared_ptr<QvGeometry>& spInstrument, boost::shared_ptr<QvGeometry>& spContainer) {
  // The progress sheet names what is being built for the whole generation.
  const QvOSDependentProgress progress(
      peModel ? L"Generating " + QvGeoUtils::Get_wszGeoInstrument(*peModel)
              : L"Generating " + QvGeoUtils::Get_wszInstrument(eInstrument) + L" Instrument...");
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // The generation lays its own look on the instrument; the slide must not copy its look over it
  // meanwhile. The flag comes back whatever the generator does.
  struct PreventOverwrite {
    explicit PreventOverwrite(const boost::shared_ptr<QvItemHost>& sp) : spHost(sp) { spHost->Set_bPreventOverwriteStyle(true); }
    ~PreventOverwrite() { spHost->Set_bPreventOverwriteStyle(false); }
    boost::shared_ptr<QvItemHost> spHost;
  } prevent(spHost);
  // The new top goes into the caller's own pointer, so the caller holds it even when the
  // generation then fails.
  if (!spContainer) spContainer = NewInstrumentTop(eInstrument);

  bool bResult = false;
  std::wstring wszName;
  if (m_fnGenInstrument && QvInstrumentKind::Get_bSlideInstrument(eInstrument)) {
    qvGeoInstrument eModel = peModel ? *peModel : QV_GEOINSTRUMENT_KEYBOARD;
    // Called for the model it writes to eModel; the kept scene it returns is ignored, as a new one
    // is about to be made.
    if (!peModel) Get_spGeometry_eInstrument(eInstrument, nullptr, &eModel);
    if (const boost::shared_ptr<QvGeometry> spNew = m_fnGenInstrument(eInstrument, eModel)) {
      // Filed only after success, so a failed generation leaves the model's earlier scene in the
      // map.
      Set_spGeometry_eGeoInstrument(eModel, spNew);
      spContainer->Add(spNew, true);
      spContainer->Set_spChildInstrument(spNew);
      spInstrument = spNew;
      if (peModel) *peModel = eModel;
      bResult = true;
    }
  } else if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
    bResult = GenGeometry_KEYBOARD(peModel, spInstrument, spContainer, wszName);
  } else if (QvInstrumentKind::Get_bStringed(eInstrument)) {
    bResult = GenGeometry_STRINGED(eInstrument, peModel, spInstrument, spContainer, wszName);
  } else if (eInstrument == QV_INSTRUMENT_DRUMS) {
    // spInstrument stays as the caller passed it, so true does not promise a scene; if it is
    // empty, the focus step below is skipped.
    bResult = true;
  }
  if (bResult && spInstrument && spHost->Get_bTargetMovieNeedFocusUpdate()) {
    spContainer->Set_spChildInstrument(spInstrument);
    // A caller that turned the camera reset off (a switch, which removes the old instrument
    // after) fits the camera itself once the scene holds the new one: the request stays for it.
    if (QvGeometry::m_bCameraReset_InGenInstrument) {
      if (const boost::shared_ptr<QvCamera> spCamera = spContainer->Get_spCamera())
        spCamera->ApplyDefaultFocus(eInstrument, false, spContainer);
      // The request is dropped even when the container has no camera to focus.
      spHost->Set_bTargetMovieNeedFocusUpdate(false);
    }
  }
  return bResult;
}

void QvGeoModeler::Set_fnGenInstrument(const GenInstrumentFn& fnGen) {
  m_fnGenInstrument = fnGen;
  // The kept scenes came from the generator used until now, so lookups must not return them any
  // more. Only the map's references go: a scene that a container still holds lives on.
  m_mapInstruments.clear();
}
