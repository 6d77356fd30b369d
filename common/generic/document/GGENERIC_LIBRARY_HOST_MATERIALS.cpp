// What the library answers the scene's material services: the target project's media entries
// and the file service's last added one for a textured material (or one made in memory for a
// lesson not yet saved), the library's filing of a preview or instrument scene (and taking a
// preview scene out again), the image entries the material inspector lists, the target slide's
// request to update its movie's focus, and the materials as the meshes draw them, with their
// Diffuse textures.
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include <algorithm>
#include <iterator>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"

bool QvLibraryItemHost::Get_bTargetProject() { return static_cast<bool>(QvLibrary::Get_spTargetProject()); }

bool QvLibraryItemHost::Get_bTargetProjectOnDisk() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  return spProject && spProject->Get_bPathComplete();
}

boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Get_spTargetProjectMediaEntryByTitle(const std::wstring& wszTitle) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  return spProject && !wszTitle.empty() ? spProject->Get_spMediaEntryByTitle(wszTitle.c_str()) : nullptr;
}

// The file service keeps one last entry whatever its kind; it answers by kind, so every kind is
// asked and at most one answers.
boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Get_spLastAddedMediaEntry() {
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  for (int e = 0; e < QV_MEDIA_COUNT; ++e)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = spIO->Get_spLastAddedMediaEntry_ForMedia(static_cast<qvMedia>(e)))
      return spEntry;
  return {};
}

namespace {

// Every target slot as it was on every way out: the entry and picture made for a texture take
// the slots of their kinds as they are made, and the slide's entry, no longer the target, left
// View > "Show Geometry View" refused and the 3D frame never shown.
class QvScopeTargets {
public:
  QvScopeTargets() { std::copy(std::begin(Ids()), std::end(Ids()), std::begin(m_aidKept)); }
  ~QvScopeTargets() { std::copy(std::begin(m_aidKept), std::end(m_aidKept), std::begin(Ids())); }
  QvScopeTargets(const QvScopeTargets&) = delete;
  QvScopeTargets& operator=(const QvScopeTargets&) = delete;

private:
  static QvId (&Ids())[QV_TARGETID_COUNT] { return QvItem::m_systemInfo.m_idTargets; }
  QvId m_aidKept[QV_TARGETID_COUNT];
};

}  // namespace

boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Add_spTargetProjectImageEntry_Unsaved(const std::wstring& wszPath) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject || wszPath.empty()) return {};
  const QvScopeTargets keepTargets;
  const std::filesystem::path fsPath = QvPathFromWide(wszPath);
  const std::wstring wszName = QvWidePath(fsPath.stem());
  const boost::shared_ptr<QvMediaFormats> spFormats = QvUIFileIO::Get_spMediaFormats();
  const boost::shared_ptr<QvItem> spItem = spFormats->New_spMediaItem(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, wszName);
  if (!spItem) return {};
  Make_Registered(spItem);
  if (!spFormats->Read(QV_MEDIA_IMAGE, QvBoostPath(fsPath), spItem)) return {};
  spItem->Set_wszName(wszPath.c_str());
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, spItem, wszName.c_str(), false);
  // The entry names the file the picture will be in the project's folder (its title finds it by
  // that name); that file is not there yet, so the first save writes the picture into it.
  const boost::filesystem::path wfsTarget =
      QvUIFileIO::Get_wszMediaCompleteFileName(spProject, QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, QvWidePath(fsPath.filename()));
  if (wfsTarget.empty()) return {};
  spEntry->Set_wfsPath(wfsTarget);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  QvLibrary::Get_spLibrary()->Add(spItem);
  return spEntry;
}

void QvLibraryItemHost::LoadMediaEntry_ForTexture(const boost::shared_ptr<QvMediaEntry>& spEntry, bool bListed) {
  if (!spEntry) return;
  if (!spEntry->Get_spItem()) spEntry->ForceLoadItem();
  spEntry->m_bShowInMediaBay = bListed;
  spEntry->Set_bModified(false);
}

bool QvLibraryItemHost::AddToLibrary(const boost::shared_ptr<QvItem>& spItem) {
  return QvLibrary::Get_spLibrary()->Add(spItem);
}

bool QvLibraryItemHost::RemoveFromLibrary(const boost::shared_ptr<QvItem>& spItem) {
  return QvLibrary::Forget_spItem_IfMade(spItem);
}

unsigned QvLibraryItemHost::Get_vwszImageMediaEntries(const boost::shared_ptr<QvMediaEntry>& spCurrent,
                                                      std::vector<std::wstring>& vwszNames) {
  return QvLibrary::Get_vwszMediaEntries(QV_MEDIA_IMAGE, spCurrent, vwszNames);
}

boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Get_spSelectedImageMediaEntry(unsigned ziPosition) {
  return QvLibrary::Get_spSelectedMediaEntry(QV_MEDIA_IMAGE, ziPosition);
}

boost::shared_ptr<QvGeometry> QvLibraryItemHost::Get_spTarget_Top_Geometry_Instrument() {
  return QvLibrary::Get_spTarget_Top_Geometry_Instrument();
}

void QvLibraryItemHost::Set_bTargetMovieNeedFocusUpdate(bool bNeeds) { QvSlide::Set_bTargetMovieNeedFocusUpdate(bNeeds); }

bool QvLibraryItemHost::Get_bTargetMovieNeedFocusUpdate() { return QvSlide::Get_bTargetMovieNeedFocusUpdate(); }

// The user image of the slot, with a GL texture made for it when it has none yet.
boost::shared_ptr<QvMediaEntry> QvLibraryItemHost::Get_spTargetSlideUserImage(qvSlideUserTex eSlot) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return {};
  const boost::shared_ptr<QvMediaEntry> spEntry = spSlide->Get_spSlideMediaEntry_INSTR_TEX_ByIndex(eSlot);
  if (spEntry && !spEntry->Get_spItem_IMAGE_GLTEXTURE())
    if (const boost::shared_ptr<QvImageStl> spImage = spEntry->Get_spItem_IMAGE()) spImage->OnEnteringEdit();
  return spEntry;
}

bool QvLibraryItemHost::ReadTemplateDrawing(const std::wstring& wszPath, const boost::shared_ptr<QvGeometry>& spScene) {
  return spScene && QvUIFileIO_SVG::Get_spUIFileIO_SVG()->Read(wszPath, spScene, {});
}

void QvLibraryItemHost::KeepingSelection(const std::function<void()>& fn) {
  const QvScopeSelection keep;
  fn();
}

namespace {

boost::shared_ptr<QvGLTexture> Get_spSlotTexture(const QvMaterial& material, int eSlot) {
  const boost::shared_ptr<QvMediaEntry> spEntry = material.Get_spMediaEntry(eSlot);
  return spEntry && spEntry->Get_eMedia() == QV_MEDIA_IMAGE ? spEntry->Get_spItem_IMAGE_GLTEXTURE() : nullptr;
}

boost::shared_ptr<QvMaterial> Get_spShapeMaterial(const boost::shared_ptr<QvTexShape>& spShape) {
  return spShape ? spShape->Get_spMaterial() : nullptr;
}

void Get_rgba(const QvColorRgba& k, double* rgba) {
  rgba[0] = k.m_fR;
  rgba[1] = k.m_fG;
  rgba[2] = k.m_fB;
  rgba[3] = k.m_fA;
}

constexpr int kDiffuse = 0;

}  // namespace

bool QvLibraryItemHost::Get_bTexShapeMaterial(const boost::shared_ptr<QvTexShape>& spShape, QvMaterialState* pState) {
  const boost::shared_ptr<QvMaterial> spMaterial = Get_spShapeMaterial(spShape);
  if (!spMaterial || !pState) return false;
  const qvMaterialSurface& s = spMaterial->m_surface;
  Get_rgba(spMaterial->Get_kColor(static_cast<qvPathPart>(0)), pState->m_cDiffuse);
  Get_rgba(s.kSpecular, pState->m_cSpecular);
  Get_rgba(s.kAmbient, pState->m_cAmbient);
  pState->m_cSpecular[3] = pState->m_cAmbient[3] = 1.0;
  pState->m_eShadeModel = s.eShadeModel;
  pState->m_fShininess = s.fShininess;
  pState->m_fEmission = s.fEmission;
  pState->m_bMetallic = s.bMetallic;
  pState->m_bTransparent = spMaterial->Get_bTransparent();
  pState->m_bDiffuseSlotUsed = static_cast<bool>(spMaterial->Get_spMediaEntry(kDiffuse));
  pState->m_bTexture = static_cast<bool>(Get_spSlotTexture(*spMaterial, kDiffuse));
  pState->m_eTexFunction = s.eTexFunction;
  pState->m_eTexRepeat = static_cast<qvTexRepeat>(s.iTexRepeat == 1 ? 1 : 0);
  return true;
}

void QvLibraryItemHost::BeginMaterialTexture(const boost::shared_ptr<QvTexShape>& spShape, qvTexFunction eFunction,
                                             unsigned nWrapMode) {
  const boost::shared_ptr<QvMaterial> spMaterial = Get_spShapeMaterial(spShape);
  if (const boost::shared_ptr<QvGLTexture> spTexture = spMaterial ? Get_spSlotTexture(*spMaterial, kDiffuse) : nullptr) {
    spTexture->m_eTexFunction = eFunction;
    spTexture->BeginTexture(static_cast<int>(nWrapMode));
  }
}

void QvLibraryItemHost::EndMaterialTexture(const boost::shared_ptr<QvTexShape>& spShape) {
  const boost::shared_ptr<QvMaterial> spMaterial = Get_spShapeMaterial(spShape);
  if (const boost::shared_ptr<QvGLTexture> spTexture = spMaterial ? Get_spSlotTexture(*spMaterial, kDiffuse) : nullptr)
    spTexture->EndTexture();
}

bool QvLibraryItemHost::Get_cMaterialSlot(const boost::shared_ptr<QvItem>& spItem, qvTexture eSlot, double* rgba,
                                          bool* pbTexture) {
  const boost::shared_ptr<QvMaterial> spMaterial = boost::dynamic_pointer_cast<QvMaterial>(spItem);
  const int iSlot = static_cast<int>(eSlot);
  if (!spMaterial || !rgba || iSlot < 0 || iSlot >= QV_MATERIAL_TEXTURES) return false;
  const qvMaterialSurface& s = spMaterial->m_surface;
  const QvColorRgba aColors[QV_MATERIAL_TEXTURES] = {spMaterial->Get_kColor(static_cast<qvPathPart>(0)), s.kSpecular,
                                                     s.kAmbient, s.kTransparent, QvColorRgba(0.0, 0.0, 0.0, 1.0)};
  Get_rgba(aColors[iSlot], rgba);
  if (pbTexture) *pbTexture = static_cast<bool>(Get_spSlotTexture(*spMaterial, iSlot));
  return true;
}
