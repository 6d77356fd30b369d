// QvGeometry's material services that make things: a material textured with an image file of the
// target project, the material-preview scene, the copy of an instrument model scene for a slide,
// and the UR flags of a scene's direct items.
#include "geometry/GGEO_GEOMETRY.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <filesystem>

#include "basics/QvUtf8.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// The file name of a path, with and without its extension.
std::wstring FileName(const std::wstring& wszPath) {
  return QvUtf8::DecodeName(std::filesystem::path(QvUtf8::EncodeName(wszPath)).filename().native());
}

std::wstring FileStem(const std::wstring& wszPath) {
  return QvUtf8::DecodeName(std::filesystem::path(QvUtf8::EncodeName(wszPath)).stem().native());
}

// A preview is built on the side: the editable target, the scene targets (filing the scene in the
// library makes it the target), the colour new items take and the draw mode (the preview is built
// shaded) are given back on every way out, so
// neither the user's targets nor the next item drawn is changed by it.
class QvScopePreviewState {
public:
  QvScopePreviewState()
      : m_idTopGeometry(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY]),
        m_idGeometry(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_GEOMETRY]),
        m_eNewItemColor(QvItem::m_systemInfo.m_eNewItemColor),
        m_eDrawMode(QvGeometry::Get_eGeoDrawMode()) {}
  ~QvScopePreviewState() {
    QvItem::m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY] = m_idTopGeometry;
    QvItem::m_systemInfo.m_idTargets[QV_TARGETID_GEOMETRY] = m_idGeometry;
    QvItem::m_systemInfo.m_eNewItemColor = m_eNewItemColor;
    QvGeometry::Set_eGeoDrawMode(m_eDrawMode);
  }
  QvScopePreviewState(const QvScopePreviewState&) = delete;
  QvScopePreviewState& operator=(const QvScopePreviewState&) = delete;

private:
  const QvScopeEditableTarget m_keepEditable;
  QvId m_idTopGeometry;
  QvId m_idGeometry;
  qvColorIndex m_eNewItemColor;
  qvGeoDrawMode m_eDrawMode;
};

void HideGrid(const boost::shared_ptr<QvGrid>& spGrid) {
  if (!spGrid || !spGrid->m_bVisible) return;
  spGrid->m_bVisible = false;
  spGrid->Set_bModified(true);
}

}  // namespace

// ---- A material textured with an image --------------------------------------------------------------

boost::shared_ptr<QvMaterial> QvGeometry::AssignNewTexturedMaterial(const std::wstring& wszPath, qvTexture eSlot,
                                                                    const boost::shared_ptr<QvGeometry>& spTarget,
                                                                    boost::shared_ptr<QvMaterial> spMaterial,
                                                                    bool bListed) {
  if (wszPath.empty() || !spTarget) return {};
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (!spHost->Get_bTargetProject()) return {};
  boost::shared_ptr<QvMediaEntry> spEntry = spHost->Get_spTargetProjectMediaEntryByTitle(FileName(wszPath));
  // An unlisted texture is an instrument's dressing, read from the program's resources each time
  // the instrument is built: the file command would copy it into the lesson's folder as the lesson
  // opens, and an open writes nothing (a read-only lesson refused the copy, the part left white).
  if (!spEntry && (!bListed || !spHost->Get_bTargetProjectOnDisk())) {
    // The file command would first ask the user to save a lesson not yet saved: the entry is made
    // in memory instead, and the first save takes the picture in.
    spEntry = spHost->Add_spTargetProjectImageEntry_Unsaved(wszPath);
    if (!spEntry) return {};
  } else if (!spEntry) {
    // The path is the rest of the parameter text, commas and all.
    if (spHost->ExecuteCommand(L"file", L"dragdrop_no_redirect," + wszPath) != 0) return {};
    spEntry = spHost->Get_spLastAddedMediaEntry();
    if (!spEntry) return {};
  }
  const bool bPreviewScene = m_eGeometry == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL;
  if (!spMaterial) {
    spMaterial = Make<QvMaterial>(FileStem(wszPath).c_str());
    if (!bPreviewScene) spMaterial->UpdateFBOPreview(false);
    Add(spMaterial, true);
  }
  spHost->LoadMediaEntry_ForTexture(spEntry, bListed);
  const boost::shared_ptr<QvItem> spImage = spHost->Get_spItem_IMAGE(spEntry);
  const boost::shared_ptr<QvTexShape> spShape = spTarget->Get_spTexShape();
  if (spImage && spShape) {
    spImage->OnEnteringEdit();
    spMaterial->Set_spMediaEntry(spEntry, eSlot);
    spTarget->Set_spTexShapeMaterial(spMaterial);
    if (!bPreviewScene) spMaterial->UpdateFBOPreview(false);
  }
  UpdateChildrenIds();
  return spMaterial;
}

// ---- UR flags -----------------------------------------------------------------------------------------

void QvGeometry::SetItemsURflags(bool bFlag) {
  Set_bURflag(bFlag);
  if (const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape()) spShape->Set_bURflag(bFlag);
  for (const QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spItem : vspList)
      if (spItem) spItem->Set_bURflag(bFlag);
}

// ---- The material-preview scene -------------------------------------------------------------------------

boost::shared_ptr<QvGeometry> QvGeometry::GenScene_PREVIEW_MATERIAL(const boost::shared_ptr<QvMaterial>& spMaterial) {
  const QvScopePreviewState scope;
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(
      L"Preview", QV_GEOMETRY_CHILD_PREVIEW_MATERIAL, QV_INSTRUMENT_KEYBOARD, 0u);
  Set_eGeoDrawMode(QV_GEODRAWMODE_SHADED);
  const double aBack[4] = {0.25, 0.25, 0.25, 1.0};
  spScene->Set_cBackColor(aBack);
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  HideGrid(spScene->Get_spGrid());
  // The sphere's centre height and radius: the single-precision value just above 30 that stored
  // previews were made with.
  const double fCenterY = static_cast<double>(std::nextafter(30.0f, 31.0f));
  if (spCamera) {
    spCamera->m_SafeFrame.m_bEnabled = false;
    spCamera->Set_vPose(QvVector4f(0.0, 200.0, 100.0, 1.0), QvVector4f(0.0, fCenterY, 0.0, 1.0), spCamera->Get_vUp());
  }
  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_ORANGE;
  QvVector4f vCenter(0.0, fCenterY, 0.0, 1.0);
  const boost::shared_ptr<QvGeometry> spSphere = boost::dynamic_pointer_cast<QvGeometry>(
      QvGeoModeler::Get_spGeoModeler()->GenPolyShape(QV_POLYSHAPE_SPHERE, QV_POLYGON_QUADS, &vCenter, fCenterY, 0.0, 0.0,
                                                      true, true, QV_AXISPLANE_XZ, spScene));
  if (spSphere && spMaterial) spSphere->Set_spTexShapeMaterial(spMaterial);
  spScene->InitTopContent(true);
  spScene->Set_bModified(true);
  QvItemHost::Get_spItemHost()->AddToLibrary(spScene);
  return spScene;
}

// ---- The copy of an instrument model scene ---------------------------------------------------------------

int QvGeometry::GenCopy_INSTRUMENT(qvInstrument eInstrument, qvGeoInstrument* /*peModel*/,
                                   boost::shared_ptr<QvGeometry>& spChildInstrument,
                                   boost::shared_ptr<QvGeometry>& spTarget) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (!spTarget) {
    spTarget = Make<QvGeometry>(QvGeoUtils::Get_wszInstrument(eInstrument).c_str(), QV_GEOMETRY_TOP,
                                              QV_INSTRUMENT_KEYBOARD, 0u);
  }
  QvGeometry& target = *spTarget;
  // A scene copied onto itself already holds what it would copy; emptying its lists first would
  // lose them.
  if (&target != this) {
    target.m_wszName = m_wszName;
    target.m_bModified = m_bModified;
    target.m_eGeometry = m_eGeometry;
    target.m_eInstrument = m_eInstrument;
    target.m_ziInstrModel = m_ziInstrModel;
    target.m_eDexterity = m_eDexterity;
    target.m_eShadeModel = m_eShadeModel;
    target.m_eViewpoint = m_eViewpoint;
    target.m_eNote = m_eNote;
    target.m_ziFret = m_ziFret;
    target.m_ziString = m_ziString;
    target.m_ziIndexWithinPart = m_ziIndexWithinPart;
    target.m_kBackColor = m_kBackColor;
    target.m_bTopGeoAxis = m_bTopGeoAxis;
    // The target's lights go with its old list: a slot left filled would bring one back at the
    // next renumbering.
    for (boost::shared_ptr<QvLight>& spSlot : target.m_spLight_ByType) spSlot.reset();
    for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
      if (r == QV_GEOROOT_GEOMETRY || r == QV_GEOROOT_MATERIAL)
        target.m_avspRoots[r] = m_avspRoots[r];
      else
        QvItem::CopyItem(&m_avspRoots[r], &target.m_avspRoots[r], true, true);
    }
    // The copied keyframes drive the copy: its maps are rebuilt from its own list.
    target.Sync_mapKeyframes();
    target.m_bNodeOpen = false;
    target.m_mIsectCache = m_mIsectCache;
    target.m_mIsectCacheInverse = m_mIsectCacheInverse;
  }
  spChildInstrument = Get_spChildInstrument();
  Set_eGeoDrawMode(Get_eGeoDrawMode());
  target.Set_eViewpoint(m_eViewpoint, true);
  const boost::shared_ptr<QvCamera> spCamera = target.Get_spCamera();
  if (spCamera) spCamera->m_SafeFrame.m_bEnabled = false;
  HideGrid(target.Get_spGrid());
  if (target.m_bTopGeoAxis) {
    target.m_bTopGeoAxis = false;
    target.Set_bModified(true);
  }
  target.Set_bModified(true);
  spHost->AddToLibrary(spTarget);
  target.UpdateChildrenIds();
  target.UpdateBBox();
  spHost->SelectAfterCreation(spTarget, true, false);
  spHost->Set_bTargetMovieNeedFocusUpdate(true);
  if (spHost->Get_bTargetMovieNeedFocusUpdate()) {
    if (spChildInstrument) target.Set_spChildInstrument(spChildInstrument);
    if (spCamera) spCamera->ApplyDefaultFocus(eInstrument, false, spTarget);
    spHost->Set_bTargetMovieNeedFocusUpdate(false);
  }
  return 1;
}
