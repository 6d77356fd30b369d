// The slide's scene showing the 3D model of the instrument the teacher chose.
#include "generic/slide/GGENERIC_SLIDE.h"

#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_UTILS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

bool QvSlide::Show_GeoInstrument(qvInstrument eInstrument) {
  if (!QvInstrumentKind::Get_bSlideInstrument(eInstrument)) return false;
  // The slide's own scene: the scene targeted last may be another slide's, whose instrument and
  // camera this slide must not change.
  boost::shared_ptr<QvGeometry> spTop = Get_spInstrumentScene();
  if (!spTop) return false;
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_KEYBOARD;
  const boost::shared_ptr<QvGeometry> spCur = spTop->Get_spChildInstrument();
  // The instrument the slide plays already is its own model; another is the program's latest.
  const bool bOwn = eInstrument == m_eSlideInstrument && spCur && spCur->Get_eInstrument() == eInstrument;
  const boost::shared_ptr<QvGeometry> spKept =
      spModeler->Get_spGeometry_eInstrument(eInstrument, bOwn ? &m_ziSlideInstrModel : nullptr, &eModel);
  boost::shared_ptr<QvGeometry> spShown = spKept;
  if (spKept && spKept != spCur) {
    if (spCur) Drop_KeysOfInstrument(*spTop, spCur);
    if (spCur) QvItem::ReplaceItem(spTop->Get_pvspItems(QV_GEOROOT_GEOMETRY), spCur, spKept);
    else spTop->Add(spKept, true);
    spTop->Set_spChildInstrument(spKept);
  } else if (!spKept) {
    // The model has not been made since the program started (a new lesson's scene holds only an
    // empty instrument node): it is generated now, and the old node leaves once the new one exists.
    boost::shared_ptr<QvGeometry> spNew;
    if (!spModeler->GenScene_INSTRUMENT(eInstrument, &eModel, spNew, spTop) || !spNew) return false;
    if (spCur && spCur != spNew) {
      Drop_KeysOfInstrument(*spTop, spCur);
      QvItem::Remove_spItem(spCur, spTop->Get_pvspItems(QV_GEOROOT_GEOMETRY));
    }
    spShown = spNew;
  }
  spTop->UpdateChildrenIds();
  if (spShown != spCur) {
    if (spCur) spCur->Clear_spGLVBO();
    spShown->Init_spGLVBO();
    if (const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera()) {
      spCamera->ApplyDefaultFocus(eInstrument, false, spTop);
      // The scene's first camera key is the pose playback puts the camera back to: kept at the
      // old instrument's, a play turned the camera away from the new one.
      spTop->ReSave_CameraGeoPole();
    }
    // Another instrument wears its own model's look: the model kept for the program is shared by
    // every slide that shows it and wears the look the last of them put on it (a guitar slide's
    // blonde wood on the bass).
    if (!spCur || spCur->Get_eInstrument() != eInstrument) {
      spShown->Wear_ModelLook();
      spShown->ColorScheme_To_Materials();
    }
    // The slide records the look of what it now shows (a new model wears its own): a slide shown
    // again puts its record back on the instrument, and a record left from the empty node or from
    // another instrument dressed it white (body white, neck in the body's wood).
    GeoInstrument_To_Slide(spShown);
  }
  Set_eInstrument(eInstrument);
  Set_ziInstrModel(spShown->Get_ziInstrModel());
  return true;
}

void QvSlide::Show_InstrumentOnController() {
  const qvInstrument eInstrument = m_eSlideInstrument;
  if (!QvInstrumentKind::Get_bSlideInstrument(eInstrument)) return;
  // A scene holding only the empty node of an instrument never generated (a lesson whose set-up
  // was cancelled) shows none: the box keeps what it plays.
  const boost::shared_ptr<QvGeometry> spShown = Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  if (!spShown || spShown->Get_nItems(QV_GEOROOT_GEOMETRY) == 0) return;
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  if (spController->Get_eInstrument() == eInstrument) return;
  spController->Set_eInstrument(eInstrument, true);
  const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
  if (spHud->Get_bVisible()) spHud->UpdateInstrumentImage();
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_SWITCH_INSTRUMENT, 0);
}
