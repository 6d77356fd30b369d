// The material's picture: its preview scene (a lit sphere wearing it) drawn into the off-screen
// unit that every material shares, and copied from there into the material's own texture. Main
// thread, with the view's GL context current.
#include "geometry/GGEO_MATERIAL.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"

#include <memory>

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

// Building and drawing a preview scene publishes that scene to the views (its box and grid, the
// world size its grid sets, the software pipeline's matrices): all
// of it is given back, so that the views of the lesson's own scene go on as they were.
class QvScopeViewsState {
public:
  QvScopeViewsState()
      : m_fWorldSize(QvItem::m_systemInfo.m_fWorldSize),
        m_pipelineQV(QvItem::m_pipelineQV),
        m_spOrthoGrid(QvOrtho::m_spGrid),
        m_spCameraGrid(QvCamera::m_spGrid) {
    if (const QvBBox* pBox = QvOrtho::Get_pSceneBBox()) m_pOrthoBox = std::make_unique<QvBBox>(*pBox);
    if (const QvBBox* pBox = QvCamera::Get_pSceneBBox()) m_pCameraBox = std::make_unique<QvBBox>(*pBox);
  }
  ~QvScopeViewsState() {
    QvItem::m_systemInfo.m_fWorldSize = m_fWorldSize;
    QvItem::m_pipelineQV = m_pipelineQV;
    QvOrtho::m_spGrid = m_spOrthoGrid;
    QvCamera::m_spGrid = m_spCameraGrid;
    QvOrtho::Set_SceneBBox(m_pOrthoBox.get());
    QvCamera::Set_SceneBBox(m_pCameraBox.get());
  }
  QvScopeViewsState(const QvScopeViewsState&) = delete;
  QvScopeViewsState& operator=(const QvScopeViewsState&) = delete;

private:
  decltype(QvItem::m_systemInfo.m_fWorldSize) m_fWorldSize;
  QvPipelineQV m_pipelineQV;
  boost::shared_ptr<QvGrid> m_spOrthoGrid;
  boost::shared_ptr<QvGrid> m_spCameraGrid;
  std::unique_ptr<QvBBox> m_pOrthoBox;
  std::unique_ptr<QvBBox> m_pCameraBox;
};

// Set while a material builds and draws its picture: the preview scene's own default materials
// make no pictures of their own.
bool s_bDrawingMaterialPreview = false;

}  // namespace

// The unit is asked for before the scene is built: without a context there is no picture to make,
// and a file of many materials read by a program without a view should not build a scene each.
bool QvMaterial::UpdateFBOPreview(bool bReadBack) {
  if (s_bDrawingMaterialPreview) return false;
  const QvScopedValue scopeDrawing(s_bDrawingMaterialPreview, true);
  const QvScopeViewsState views;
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
    // The scene is the material's alone: filed in the library it would be listed, saved and
    // offered as a target like the lesson's own scenes.
    QvItemHost::Get_spItemHost()->RemoveFromLibrary(m_spPreviewScene);
  }
  {
    // The slide's page is not part of a material's picture, and the sphere is shaded whatever
    // the view's draw mode.
    const QvScopedValue scopePreview(QvGeometry::m_bDrawingGeoPreview, true);
    const QvScopeGeoShaded shaded;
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
