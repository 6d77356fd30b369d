// The material's picture: its preview scene (a lit sphere wearing it) drawn into the off-screen
// unit that every material shares, and copied from there into the material's own texture. Main
// thread, with the view's GL context current.
#include "geometry/GGEO_MATERIAL.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"

namespace {

// The unit registered for the preview size, made and registered at the first call. Empty without
// a GL context that offers frame buffers.
boost::shared_ptr<QvGLUnit> SharedPreviewUnit() {
  if (!QvGLUnit::Get_bFramebufferSupported()) return {};
  boost::shared_ptr<QvGLUnit> spUnit = QvItem::Get_spSharedGLUnit(QV_MATERIAL_PREVIEW_WIDTH, QV_MATERIAL_PREVIEW_HEIGHT);
  if (spUnit) return spUnit;
  spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(QV_MATERIAL_PREVIEW_WIDTH, QV_MATERIAL_PREVIEW_HEIGHT);
  if (spUnit) QvItem::Set_spSharedGLUnit(QV_MATERIAL_PREVIEW_WIDTH, QV_MATERIAL_PREVIEW_HEIGHT, spUnit);
  return spUnit;
}

}  // namespace

// The unit is asked for before the scene is built: without a context there is no picture to make,
// and a file of many materials read by a program without a view should not build a scene each.
bool QvMaterial::UpdateFBOPreview(bool bReadBack) {
  if (!m_spGLUnit) {
    const boost::shared_ptr<QvGLUnit> spUnit = SharedPreviewUnit();
    if (!spUnit) return false;
    m_spGLUnit = spUnit;
    ++spUnit->m_iSharedBy;
  }
  if (!m_spPreviewScene) {
    const boost::shared_ptr<QvMaterial> spSelf = boost::dynamic_pointer_cast<QvMaterial>(weak_from_this().lock());
    if (!spSelf) return false;
    m_spPreviewScene = QvGeometry::GenScene_PREVIEW_MATERIAL(spSelf);
    if (!m_spPreviewScene) return false;
  }
  {
    // The slide's page is not part of a material's picture.
    const QvScopedValue scopePreview(QvGeometry::m_bDrawingGeoPreview, true);
    if (!m_spGLUnit->Draw_GEOMETRY_To_GLTexture(m_spPreviewScene, {}, QV_MATERIAL_PREVIEW_WIDTH,
                                                QV_MATERIAL_PREVIEW_HEIGHT))
      return false;
  }
  const boost::shared_ptr<QvGLTexture> spPicture = m_spGLUnit->CopyPicture_To_GLTexture(m_spGLTexturePreview);
  if (!spPicture) return false;
  m_spGLTexturePreview = spPicture;
  if (bReadBack) m_spGLTexturePreview->GPU_To_Bytes();
  return true;
}
