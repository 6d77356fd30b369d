// A scene's preview pictures for the organisers: the shaded render of a slide's instrument through
// its Preview preset, or the generic scene icon; the view states saved around the render, and the
// scene's answer on entering edit. Main thread, GL context current.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"

#include <cmath>

int QvGeometry::m_ePreviewBackground = 0;
bool QvGeometry::m_bDrawingGeoPreview = false;

namespace {

constexpr qvMovieResolution kPreviewResolution = QV_MOVIERESOLUTION_PREVIEW_3X;
constexpr unsigned kKeyboardPreviewFocus = 11;
constexpr unsigned kStringedPreviewFocus = 16;
constexpr int kBackdropStringed = 1;
constexpr int kBackdropKeyboard = 2;
// The composition keeps the rendered picture where the atlas frame is opaque (alpha above 0).
constexpr int kFrameByAlpha = 3;

// What Save_ViewStates saved, for Restore_ViewStates. Main thread.
boost::shared_ptr<QvCamera> s_spCamera_CURRENT;
QvVector4f s_vPos_CURRENT(0.0, 0.0, 0.0, 1.0);
QvVector4f s_vTarget_CURRENT(0.0, 0.0, 0.0, 1.0);
QvVector4f s_vUp_CURRENT(0.0, 0.0, 0.0, 1.0);
double s_fFov_CURRENT = 0.0;
double s_fRoll_CURRENT = 0.0;
qvMovieResolution s_eMovieResolution_CURRENT = QV_MOVIERESOLUTION_SD_PAL_DV;
// The Preview preset also sets a keyboard camera's far distance and makes the target scene
// remember the preset; both are put back too, or a preview would move the user's view.
double s_fZf_CURRENT = 0.0;
boost::weak_ptr<QvGeometry> s_wpFocusScene_CURRENT;
unsigned s_ziKeyboardFocus_CURRENT = 0;
unsigned s_ziStringedFocus_CURRENT = 0;

// The frame drawing leaves the page out for as long as a shaded preview is made.
class QvScopeGeoPreview {
public:
  QvScopeGeoPreview() { QvGeometry::m_bDrawingGeoPreview = true; }
  ~QvScopeGeoPreview() { QvGeometry::m_bDrawingGeoPreview = false; }
  QvScopeGeoPreview(const QvScopeGeoPreview&) = delete;
  QvScopeGeoPreview& operator=(const QvScopeGeoPreview&) = delete;
};

// The view is put back when the scope ends, while the modified flags are still off.
class QvScopeViewStates {
public:
  QvScopeViewStates(QvGeometry& scene, qvInstrument eInstrument, const boost::shared_ptr<QvSlideCanvas>& spCanvas)
      : m_scene(scene), m_eInstrument(eInstrument), m_spCanvas(spCanvas) {
    m_scene.Save_ViewStates(m_eInstrument, m_spCanvas);
  }
  ~QvScopeViewStates() { m_scene.Restore_ViewStates(m_eInstrument, m_spCanvas); }
  QvScopeViewStates(const QvScopeViewStates&) = delete;
  QvScopeViewStates& operator=(const QvScopeViewStates&) = delete;

private:
  QvGeometry& m_scene;
  qvInstrument m_eInstrument;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
};

}  // namespace

bool QvGeometry::GenPreview(boost::shared_ptr<QvGLUnit>& /*spUnit*/, boost::shared_ptr<QvGLTexture>& spPreview,
                            boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>* /*pvbFlags*/) {
  if (!spPreview) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvGeometry> spInstrument = Get_bTopGeometry() ? Get_spChildInstrument() : nullptr;
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  if (spInstrument && spSlide) return GenPreview_SHADED_INSTRUMENT(spInstrument, spSlide, spPreview, spIcon);
  return GenPreview_GENERIC(spPreview, spIcon);
}

bool QvGeometry::GenPreview_SHADED_INSTRUMENT(const boost::shared_ptr<QvGeometry>& spInstrument,
                                              const boost::shared_ptr<QvSlide>& spSlide,
                                              boost::shared_ptr<QvGLTexture>& spPreview,
                                              boost::shared_ptr<QvGLTexture>& spIcon) {
  if (!spInstrument || !spSlide || !spPreview || !spIcon) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // The media entry renders the frame; a scene outside any entry has nothing to render with.
  const boost::shared_ptr<QvItem> spEntry = spHost->Get_spMediaEntryItem(Get_spAssociatedMediaEntry());
  if (!spEntry) return false;
  const qvInstrument eInstrument = spInstrument->Get_eInstrument();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spHost->Get_spSlideCanvas(spSlide);

  // Nothing the render touches is an edit; the view is put back before the flags are used again.
  QvScopeNoModifiedFlag noEdit;
  QvScopeGeoPreview preview;
  QvScopeViewStates views(*this, eInstrument, spCanvas);
  spEntry->UpdateFBOPreview(true);
  const boost::shared_ptr<QvGLTexture> spRender = spEntry->Get_spGLTexturePreview();
  if (!spRender) return false;
  const unsigned nW = spRender->Get_nNx(), nH = spRender->Get_nNy();
  const boost::shared_ptr<QvItem> spPicture = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(nW, nH, 3);
  if (!spPicture) return false;
  // The picture has no alpha: the render's colours are all it takes, in one pass where it can.
  if (!QvTextureImageMaker::Get_spMaker()->Set_OpaquePixels(*spPicture, *spRender))
    for (unsigned y = 1; y <= nH; ++y)
      for (unsigned x = 1; x <= nW; ++x) {
        double rgba[4] = {0.0, 0.0, 0.0, 1.0};
        spRender->Get_cPixel(x, y, rgba);
        spPicture->Set_cPixel(rgba, x, y);
      }
  if (!QvGLTexture::GenPreview_Composit(nW, nH, spPreview->Get_nNx(), spPreview->Get_nNy(), spPicture.get(),
                                        QV_GLTEXTUREUI_MEDIA_GEOMETRY, kFrameByAlpha, 0.0f, 0.0f, true,
                                        spPreview.get()))
    return false;
  return QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
}

bool QvGeometry::GenPreview_GENERIC(boost::shared_ptr<QvGLTexture>& spPreview, boost::shared_ptr<QvGLTexture>& spIcon) {
  if (!spPreview) return false;
  const boost::shared_ptr<QvGLTexture> spAtlas =
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(QV_GLTEXTUREUI_MEDIA_GEOMETRY);
  if (!spAtlas || spAtlas->Get_nRegions() < 2) return false;
  const boost::shared_ptr<QvGLTexRegion> spRegion = spAtlas->Get_spRegion(1);
  if (!spRegion) return false;
  auto Origin = [](float f, unsigned n) {
    const double fPixels = std::trunc(static_cast<double>(f) * n);
    return (fPixels > 0.0 ? static_cast<unsigned>(fPixels) : 0u) + 1u;
  };
  const unsigned ox = Origin(spRegion->m_fXMin, spAtlas->Get_nNx());
  const unsigned oy = Origin(spRegion->m_fYMin, spAtlas->Get_nNy());
  // Every pixel of the preview, whatever its size; atlas pixels past the atlas's edge are black
  // and clear.
  static const unsigned char s_aucOutside[4] = {0, 0, 0, 0};
  QvGLTexture::CopyPixels(*spAtlas, ox, oy, spPreview->Get_nNx(), spPreview->Get_nNy(), s_aucOutside, 255, *spPreview);
  spPreview->ReBind();
  return QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
}

void QvGeometry::Save_ViewStates(qvInstrument eInstrument, const boost::shared_ptr<QvSlideCanvas>& spCanvas) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  m_ePreviewBackground = eInstrument == QV_INSTRUMENT_KEYBOARD ? kBackdropKeyboard : kBackdropStringed;
  s_spCamera_CURRENT = Get_spCamera();
  const boost::shared_ptr<QvGeometry> spFocusScene = spHost->Get_spTarget_Top_Geometry();
  s_wpFocusScene_CURRENT = spFocusScene;
  if (spFocusScene) {
    s_ziKeyboardFocus_CURRENT = spFocusScene->m_ziKeyboardFocus;
    s_ziStringedFocus_CURRENT = spFocusScene->m_ziStringedFocus;
  }
  if (s_spCamera_CURRENT) {
    s_spCamera_CURRENT->GetView(&s_vPos_CURRENT, &s_vTarget_CURRENT, &s_vUp_CURRENT, &s_fFov_CURRENT, &s_fRoll_CURRENT);
    s_fZf_CURRENT = s_spCamera_CURRENT->m_fZf;
    const unsigned ziFocus = eInstrument == QV_INSTRUMENT_KEYBOARD ? kKeyboardPreviewFocus : kStringedPreviewFocus;
    s_spCamera_CURRENT->ApplyFocus(eInstrument, ziFocus, false, nullptr);
  }
  if (!spCanvas) return;
  s_eMovieResolution_CURRENT = spHost->Get_eCanvasMovieResolution(spCanvas);
  if (s_eMovieResolution_CURRENT != kPreviewResolution) spHost->Set_eCanvasMovieResolution(spCanvas, kPreviewResolution);
}

void QvGeometry::Restore_ViewStates(qvInstrument /*eInstrument*/, const boost::shared_ptr<QvSlideCanvas>& spCanvas) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  m_ePreviewBackground = 0;
  if (s_spCamera_CURRENT) {
    s_spCamera_CURRENT->SetView(&s_vPos_CURRENT, &s_vTarget_CURRENT, &s_vUp_CURRENT, s_fFov_CURRENT, s_fRoll_CURRENT);
    if (s_spCamera_CURRENT->m_fZf != s_fZf_CURRENT) {
      s_spCamera_CURRENT->m_fZf = s_fZf_CURRENT;
      s_spCamera_CURRENT->Set_bModified(true);
    }
  }
  if (const boost::shared_ptr<QvGeometry> spFocusScene = s_wpFocusScene_CURRENT.lock()) {
    spFocusScene->m_ziKeyboardFocus = s_ziKeyboardFocus_CURRENT;
    spFocusScene->m_ziStringedFocus = s_ziStringedFocus_CURRENT;
  }
  if (spCanvas && spHost->Get_eCanvasMovieResolution(spCanvas) != s_eMovieResolution_CURRENT)
    spHost->Set_eCanvasMovieResolution(spCanvas, s_eMovieResolution_CURRENT);
}

bool QvGeometry::OnEnteringEdit() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
  return true;
}
