// The slide's scene side: the camera of its geometry, the instrument settings it shares with its
// instrument geometry and its notation's tablature, and the chord degree its next new section
// takes from the default progression.
//
// Sections:
// ---- The camera, the instrument's place on the page and the next degree ----
// ---- The 3D instrument ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_FBO_PREVIEW.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"

#include <algorithm>

// ---- The camera, the instrument's place on the page and the next degree ---------------------------

boost::shared_ptr<QvCamera> QvSlide::Get_spSlideMedia_GEOMETRY_CAMERA() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvGeometry> spGeometry =
      spEntry ? boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem()) : nullptr;
  return spGeometry ? spGeometry->Get_spCamera() : nullptr;
}

namespace {

// The move a scene's draw applies to what it holds: its translation, rotation and scale as one
// matrix, the very one its draw hands to GL.
QvMatrix4f Get_mDrawnPlace(QvGeometry& scene) {
  double tx = 0, ty = 0, tz = 0, ax = 0, ay = 0, az = 0, sx = 1, sy = 1, sz = 1;
  scene.Get_vTranslation(&tx, &ty, &tz);
  scene.Get_vRotation(&ax, &ay, &az);
  scene.Get_vScale(&sx, &sy, &sz);
  return QvItem::Get_mTransform(tx, ty, tz, ax, ay, az, sx, sy, sz);
}

}  // namespace

bool QvSlide::Get_bSlideNumberPageBox(double afBox[4]) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas(0);
  unsigned nWidth = 0, nHeight = 0, nFps = 0;
  if (!spCanvas || !QvItemHost::Get_spItemHost()->Get_bShowSlideNumbers() ||
      !Get_nMovieResolutionSize(spCanvas->Get_eMovieResolution(), nWidth, nHeight, nFps) || !nWidth || !nHeight)
    return false;
  float af[4];
  QvGeometry::Get_fSlideNumberBox(0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight), af);
  afBox[0] = af[0] / nWidth, afBox[1] = af[1] / nHeight, afBox[2] = af[2] / nWidth, afBox[3] = af[3] / nHeight;
  return true;
}

bool QvSlide::Get_bInstrumentPageBox(double afBox[4]) {
  if (!m_abFrameLayers[1]) return false;
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvGeometry> spScene =
      spEntry ? boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem()) : nullptr;
  boost::shared_ptr<QvGeometry> spInstrument = spScene ? spScene->Get_spChildInstrument() : nullptr;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas(0);
  if (!spInstrument || !spCanvas) return false;
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  // The overall box, brought up to date: a scene made a moment ago has not measured itself yet.
  spInstrument->UpdateBBox();
  // A new slide's scene holds a stand-in until it is first shown, when the kept model of its
  // instrument takes its place: that model is what will be drawn.
  if (spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL)->m_bEmpty)
    if (const boost::shared_ptr<QvGeometry> spKept = QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(
            QvGeoUtils::Get_eInstrument_To_eGeoInstrument(spInstrument->Get_eInstrument(), spInstrument->Get_ziInstrModel()))) {
      spInstrument = spKept;
      spInstrument->UpdateBBox();
    }
  const QvBBox* pBox = spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL);
  if (!spCamera || !pBox || pBox->m_bEmpty) return false;
  unsigned nWidth = 0, nHeight = 0, nFps = 0;
  if (!Get_nMovieResolutionSize(spCanvas->Get_eMovieResolution(), nWidth, nHeight, nFps) || !nWidth || !nHeight)
    return false;
  QvVector4f avCorners[8];
  pBox->Get_vCornerPoints(avCorners);
  // The box is the instrument's own; it is drawn moved by its own place in the scene and by the
  // scene's (a bass stands to the side of its own origin), so its corners go there first.
  const QvMatrix4f mPlaced = Get_mDrawnPlace(*spScene) * Get_mDrawnPlace(*spInstrument);
  for (QvVector4f& v : avCorners) {
    const QvVector4f vIn(v.m_fX, v.m_fY, v.m_fZ, 1.0);
    v = mPlaced.MultVecProjected(vIn);
  }
  QvVector4f avSeen[8];
  std::copy(avCorners, avCorners + 8, avSeen);
  spCamera->Get_3d_To_2d(static_cast<int>(nWidth), static_cast<int>(nHeight), 8, avSeen);
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (int i = 0; i < 8; ++i) {
    // A corner at or behind the eye keeps its scene values: the page cannot place it.
    if (avSeen[i].m_fX == avCorners[i].m_fX && avSeen[i].m_fY == avCorners[i].m_fY && avSeen[i].m_fZ == avCorners[i].m_fZ)
      return false;
    // Window pixels, y down, to the page's fractions from its bottom left.
    const double fx = avSeen[i].m_fX / nWidth, fy = 1.0 - avSeen[i].m_fY / nHeight;
    x0 = std::min(x0, fx);
    x1 = std::max(x1, fx);
    y0 = std::min(y0, fy);
    y1 = std::max(y1, fy);
  }
  const double af[4] = {std::max(x0, 0.0), std::max(y0, 0.0), std::min(x1, 1.0), std::min(y1, 1.0)};
  if (!(af[2] > af[0] && af[3] > af[1])) return false;
  std::copy(af, af + 4, afBox);
  return true;
}

// A song that grows one section at a time walks the first built-in progression (I, IV, V, V) and
// starts it again after its last degree.
qvDegree QvSlide::Get_eDegreeNext(unsigned nAhead) {
  const unsigned nSections = Get_nItems(QV_SLIDEROOT_SECTION) + nAhead;
  if (nSections == 0) return QV_DEGREE_I;
  qvDegree aeDegrees[QvProgression::kMaxSteps] = {};
  const unsigned nDegrees =
      QvProgression::Get_ziChordProgression(QV_CHORDPROGRESSION_MAJOR_MINOR_1, aeDegrees, nullptr, nullptr);
  if (nDegrees == 0) return QV_DEGREE_I;
  return aeDegrees[nSections % std::min(nDegrees, QvProgression::kMaxSteps)];
}

// ---- The 3D instrument ----------------------------------------------------------------------------

namespace {

// The instrument geometry a transfer works on: the one given, or the slide's own; the error panel
// says so when there is none.
boost::shared_ptr<QvGeometry> Find_spInstrument(QvSlide& slide, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spGeometry) spGeometry = slide.Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  if (!spGeometry) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Geometry INSTRUMENT not found!");
  return spGeometry;
}

// The new instrument takes the old one's place in the scene's child list and becomes its instrument.
void Replace_spInstrument(const boost::shared_ptr<QvGeometry>& spTop, const boost::shared_ptr<QvGeometry>& spOld,
                          const boost::shared_ptr<QvGeometry>& spNew) {
  QvSlide::Drop_KeysOfInstrument(*spTop, spOld);
  QvItem::ReplaceItem(spTop->Get_pvspItems(QV_GEOROOT_GEOMETRY), spOld, spNew);
  spTop->Set_spChildInstrument(spNew);
  spTop->UpdateChildrenIds();
}

// The new instrument's default pose, kept as the scene's first camera key too, the pose a playback
// puts the camera back to.
void ApplyDefaultFocus(const boost::shared_ptr<QvGeometry>& spTop, qvInstrument eInstrument) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  if (!spCamera) return;
  spCamera->ApplyDefaultFocus(eInstrument, false, spTop);
  spTop->ReSave_CameraGeoPole();
}

}  // namespace

void QvSlide::Drop_KeysOfInstrument(QvGeometry& scene, const boost::shared_ptr<QvGeometry>& spLeaving) {
  if (!spLeaving) return;
  QvItemVector& vspKeys = scene.m_avspRoots[QV_GEOROOT_KEYFRAME];
  const auto drivesLeaving = [&](const boost::shared_ptr<QvItem>& spItem) {
    const boost::shared_ptr<QvGeoKeyframe> spKey = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem);
    int nDepth = 0;
    for (boost::shared_ptr<QvItem> sp = spKey ? spKey->Get_spItemToDrive() : nullptr; sp && nDepth < 512;
         sp = sp->Get_spParentItem(), ++nDepth)
      if (sp == spLeaving) return true;
    return false;
  };
  const auto itFirst = std::remove_if(vspKeys.begin(), vspKeys.end(), drivesLeaving);
  if (itFirst == vspKeys.end()) return;
  vspKeys.erase(itFirst, vspKeys.end());
  scene.Sync_mapKeyframes();
  scene.UpdateChildrenIds();
  scene.Set_bModified(true);
}

unsigned QvSlide::Get_ziModel(qvInstrument eKind) const {
  if (eKind != m_eSlideInstrument) return 0;
  unsigned ziModel = 0;
  QvGeoUtils::Get_eGeoInstrument_To_eInstrument(
      QvGeoUtils::Get_eInstrument_To_eGeoInstrument(m_eSlideInstrument, m_ziSlideInstrModel), nullptr, &ziModel);
  return ziModel;
}

bool QvSlide::Slide_To_GeoInstrument(boost::shared_ptr<QvGeometry> spGeometry) {
  const boost::shared_ptr<QvGeometry> spInstrument = Find_spInstrument(*this, spGeometry);
  if (!spInstrument) return false;
  QvGeometry& geo = *spInstrument;
  geo.Set_eStringedScheme(m_eStringedScheme);
  geo.Set_eStringedFinish(m_eStringedFinish);
  geo.Set_eStringedHardware(m_eStringedHardware);
  QvColorRgba kColor = m_kInstrColor;
  geo.Set_kColor(QV_PATHPART_FILL, kColor);
  geo.Set_bMatchHeadstock(m_bMatchHeadstock);
  geo.Set_bMatchNeck(m_bMatchNeck);
  geo.Set_bPickguard(m_bPickguard);
  geo.Set_eSlideUserTex(m_eSlideUserTex);
  geo.Set_eErgoGender(m_eErgoGender);
  for (int a = 0; a < 3; ++a) geo.Set_fHandSize(static_cast<qvAxis>(a), m_afHandSize[a]);
  geo.ColorScheme_To_Materials();
  return true;
}

bool QvSlide::GeoInstrument_To_Slide(boost::shared_ptr<QvGeometry> spGeometry) {
  const boost::shared_ptr<QvGeometry> spInstrument = Find_spInstrument(*this, spGeometry);
  if (!spInstrument) return false;
  const QvGeometry& geo = *spInstrument;
  Set_eInstrument(geo.Get_eInstrument());
  Set_ziInstrModel(geo.Get_ziInstrModel());
  Set_eDexterity(static_cast<qvDexterity>(geo.Get_eDexterity()));
  Set_eStringedScheme(geo.Get_eStringedScheme());
  Set_eStringedFinish(geo.Get_eStringedFinish());
  Set_eStringedHardware(geo.Get_eStringedHardware());
  QvColorRgba kColor = geo.Get_StringedLook().kColor;
  Set_kColor(QV_PATHPART_FILL, kColor);
  Set_bMatchHeadstock(geo.Get_bMatchHeadstock());
  Set_bMatchNeck(geo.Get_bMatchNeck());
  Set_bPickguard(geo.Get_bPickguard());
  Set_eSlideUserTex(geo.Get_StringedLook().eUserTex);
  Set_eErgoGender(geo.Get_eErgoGender());
  for (unsigned a = 0; a < 3; ++a) Set_fHandSize(a, geo.Get_fHandSize(static_cast<qvAxis>(a)));
  return true;
}

bool QvSlide::SwitchInstrument(qvInstrument eOldInstrument, unsigned ziOldModel, qvInstrument eNewInstrument,
                               unsigned ziNewModel, boost::shared_ptr<QvGeometry>& spNewInstrument) {
  const qvGeoInstrument eOld = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eOldInstrument, ziOldModel);
  qvGeoInstrument eNew = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eNewInstrument, ziNewModel);
  if (eOld == eNew) return false;
  boost::shared_ptr<QvGeometry> spTop = Get_spInstrumentScene();
  if (!spTop) return false;
  const boost::shared_ptr<QvGeometry> spCur = spTop->Get_spChildInstrument();
  boost::shared_ptr<QvGeometry> spNew;
  if (spCur) {
    const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
    spNew = spModeler->Get_spGeometry_eGeoInstrument(eNew);
    if (spNew) {
      spCur->Clear_spGLVBO();
      Replace_spInstrument(spTop, spCur, spNew);
    } else {
      // The old instrument stays in the scene until the new one exists: a failed generation
      // leaves the scene as it was.
      boost::shared_ptr<QvGeometry> spGenerated;
      bool bGenerated = false;
      {
        const bool bCameraReset = QvGeometry::m_bCameraReset_InGenInstrument;
        QvGeometry::m_bCameraReset_InGenInstrument = false;
        bGenerated = spModeler->GenScene_INSTRUMENT(eNewInstrument, &eNew, spGenerated, spTop);
        QvGeometry::m_bCameraReset_InGenInstrument = bCameraReset;
      }
      if (!bGenerated || !spGenerated) return false;
      spNew = spGenerated;
      spCur->Clear_spGLVBO();
      Drop_KeysOfInstrument(*spTop, spCur);
      QvItem::Remove_spItem(spCur, spTop->Get_pvspItems(QV_GEOROOT_GEOMETRY));
      spTop->UpdateChildrenIds();
    }
    spNew->CopyStringedLook(*spCur);
    spNew->Init_spGLVBO();
    if (eOldInstrument != eNewInstrument || m_bTargetMovieNeedsFocusUpdate) {
      ApplyDefaultFocus(spTop, eNewInstrument);
      m_bTargetMovieNeedsFocusUpdate = false;
    }
    if (spCur->m_bSelected) QvLibrary::SelectAfterCreation(spNew, true, false);
  }
  spNewInstrument = spNew;
  return true;
}

bool QvSlide::Put_spInstrument(const boost::shared_ptr<QvGeometry>& spInstrument) {
  const boost::shared_ptr<QvGeometry> spTop = Get_spSlideMedia_GEOMETRY();
  if (!spTop || !spInstrument) return false;
  const boost::shared_ptr<QvGeometry> spCur = spTop->Get_spChildInstrument();
  if (spCur == spInstrument) return false;
  if (spCur) {
    spCur->Clear_spGLVBO();
    Replace_spInstrument(spTop, spCur, spInstrument);
  } else {
    spTop->Add(spInstrument, true);
    spTop->Set_spChildInstrument(spInstrument);
    spTop->UpdateChildrenIds();
  }
  spInstrument->Init_spGLVBO();
  GeoInstrument_To_Slide(spInstrument);
  return true;
}

QvSlide::qvShownInstrument QvSlide::Get_ShownInstrument() {
  qvShownInstrument shown;
  const boost::shared_ptr<QvGeometry> spTop = Get_spSlideMedia_GEOMETRY();
  shown.spModel = spTop ? spTop->Get_spChildInstrument() : nullptr;
  if (const boost::shared_ptr<QvCamera> spCamera = spTop ? spTop->Get_spCamera() : nullptr) {
    shown.bCamera = true;
    spCamera->GetView(&shown.avCamera[0], &shown.avCamera[1], &shown.avCamera[2], &shown.afCamera[0], &shown.afCamera[1]);
    shown.afCamera[2] = spCamera->m_fZf;
    shown.aziFocus[0] = spTop->m_ziKeyboardFocus;
    shown.aziFocus[1] = spTop->m_ziStringedFocus;
  }
  shown.eInstrument = m_eSlideInstrument;
  shown.ziModel = m_ziSlideInstrModel;
  shown.eDexterity = m_eDexterity;
  shown.eScheme = m_eStringedScheme;
  shown.eFinish = m_eStringedFinish;
  shown.eHardware = m_eStringedHardware;
  shown.kColor = m_kInstrColor;
  shown.bMatchHeadstock = m_bMatchHeadstock;
  shown.bMatchNeck = m_bMatchNeck;
  shown.bPickguard = m_bPickguard;
  shown.eUserTex = m_eSlideUserTex;
  shown.eGender = m_eErgoGender;
  shown.afHandSize = m_afHandSize;
  return shown;
}

bool QvSlide::Put_ShownInstrument(const qvShownInstrument& shown) {
  const boost::shared_ptr<QvGeometry> spTop = Get_spSlideMedia_GEOMETRY();
  if (!spTop || !shown.spModel) return false;
  const boost::shared_ptr<QvGeometry> spCur = spTop->Get_spChildInstrument();
  if (spCur != shown.spModel) {
    if (spCur) {
      spCur->Clear_spGLVBO();
      Replace_spInstrument(spTop, spCur, shown.spModel);
    } else {
      spTop->Add(shown.spModel, true);
      spTop->Set_spChildInstrument(shown.spModel);
      spTop->UpdateChildrenIds();
    }
    shown.spModel->Init_spGLVBO();
    spTop->Set_bModified(true);
  }
  Set_eInstrument(shown.eInstrument);
  Set_ziInstrModel(shown.ziModel);
  Set_eDexterity(shown.eDexterity);
  Set_eStringedScheme(shown.eScheme);
  Set_eStringedFinish(shown.eFinish);
  Set_eStringedHardware(shown.eHardware);
  QvColorRgba kColor = shown.kColor;
  Set_kColor(QV_PATHPART_FILL, kColor);
  Set_bMatchHeadstock(shown.bMatchHeadstock);
  Set_bMatchNeck(shown.bMatchNeck);
  Set_bPickguard(shown.bPickguard);
  Set_eSlideUserTex(shown.eUserTex);
  Set_eErgoGender(shown.eGender);
  for (unsigned a = 0; a < 3; ++a) Set_fHandSize(a, shown.afHandSize[a]);
  if (const boost::shared_ptr<QvCamera> spCamera = shown.bCamera ? spTop->Get_spCamera() : nullptr) {
    spTop->m_ziKeyboardFocus = shown.aziFocus[0];
    spTop->m_ziStringedFocus = shown.aziFocus[1];
    spCamera->SetView(&shown.avCamera[0], &shown.avCamera[1], &shown.avCamera[2], shown.afCamera[0], shown.afCamera[1]);
    if (spCamera->m_fZf != shown.afCamera[2]) {
      spCamera->m_fZf = shown.afCamera[2];
      spCamera->Set_bModified(true);
    }
    spTop->ReSave_CameraGeoPole();
  }
  return Slide_To_GeoInstrument(shown.spModel);
}

void QvSlide::UpdateGeoInstrument() {
  const qvInstrument eTemplate = Get_eSlideTemplateInstrument();
  boost::shared_ptr<QvGeometry> spTop = Get_spInstrumentScene();
  const boost::shared_ptr<QvGeometry> spCur = spTop ? spTop->Get_spChildInstrument() : nullptr;
  if (!spTop || !spCur || spCur->Get_eInstrument() == eTemplate) return;
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_KEYBOARD;
  boost::shared_ptr<QvGeometry> spNew = spModeler->Get_spGeometry_eInstrument(eTemplate, nullptr, &eModel);
  if (spNew) {
    // The kept model is shared by every slide showing it, in the look the last of them gave it:
    // this slide's new instrument wears its own.
    spNew->Wear_ModelLook();
    spNew->ColorScheme_To_Materials();
    Replace_spInstrument(spTop, spCur, spNew);
  } else {
    // As in a switch, the old instrument leaves only once the new one is there.
    if (!spModeler->GenScene_INSTRUMENT(eTemplate, &eModel, spNew, spTop) || !spNew) return;
    Drop_KeysOfInstrument(*spTop, spCur);
    QvItem::Remove_spItem(spCur, spTop->Get_pvspItems(QV_GEOROOT_GEOMETRY));
    spTop->UpdateChildrenIds();
  }
  ApplyDefaultFocus(spTop, eTemplate);
  if (spCur->m_bSelected) QvLibrary::SelectAfterCreation(spNew, true, false);
  // The slide records the look the new instrument wears, as Show_GeoInstrument does: its old
  // record (another instrument's, or an empty node's) put back at the next entry dressed it white.
  GeoInstrument_To_Slide(spNew);
}

bool QvSlide::Sync_eStaffTabs_With_ActiveInstrument() {
  const boost::shared_ptr<QvGeometry> spInstrument = Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  const boost::shared_ptr<QvNotation> spNotation = Get_spSlideMedia_NOTATION();
  if (!spInstrument || !spNotation) return false;
  const qvStaff eTab = QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(Get_eSlideTemplateInstrument(), spInstrument->Get_ziInstrModel());
  for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi);
    if (!spStaff) continue;
    const qvStaff eStaff = spStaff->Get_eStaff();
    if (QvMusicUtils::Get_eStaffType(eStaff) == QV_STAFFTYPE_TAB && eStaff != eTab && eStaff != QV_STAFF_4_STRING_BASS_TAB)
      spStaff->Set_eStaff(eTab);
  }
  return true;
}
