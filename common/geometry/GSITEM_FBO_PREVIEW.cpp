// Off-screen previews: the process-wide map of GL units shared by size, the rendering of an item's
// preview of the library's top scene into its unit, and the movie resolution sizes it uses.
#include "geometry/GSITEM_FBO_PREVIEW.h"

#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"

#include <boost/format.hpp>

namespace {

struct qvMovieResolutionSize {
  unsigned nWidth;
  unsigned nHeight;
};

// Clears the preview flag on every way out of a preview update.
class QvScopeUpdatingPreview {
public:
  QvScopeUpdatingPreview() { QvItem::m_bUpdatingPreview = true; }
  ~QvScopeUpdatingPreview() { QvItem::m_bUpdatingPreview = false; }
  QvScopeUpdatingPreview(const QvScopeUpdatingPreview&) = delete;
  QvScopeUpdatingPreview& operator=(const QvScopeUpdatingPreview&) = delete;
};

std::wstring UnitKey(unsigned nWidth, unsigned nHeight) {
  return (boost::wformat(L"%i x %i") % nWidth % nHeight).str();
}

QvGLUnitMap s_mapSharedGLUnits;

}  // namespace

bool Get_nMovieResolutionSize(qvMovieResolution eResolution, unsigned& nWidth, unsigned& nHeight,
                              unsigned& nFramesPerSecond) {
  static const qvMovieResolutionSize s_sizes[] = {
      {720, 576},   {720, 480},   {720, 480},   {480, 360},   {960, 540},   {640, 480},
      {1024, 768},  {1280, 720},  {1920, 1080}, {1920, 1080}, {2048, 1536}, {3840, 2160},
      {4096, 3072}, {4520, 2540}, {7680, 4320}, {543, 405},   {480, 360}};
  static_assert(sizeof(s_sizes) / sizeof(s_sizes[0]) == QV_NUM_MOVIE_RESOLUTIONS, "one size per preset");
  const int i = static_cast<int>(eResolution);
  if (i < 0 || static_cast<unsigned>(i) >= QV_NUM_MOVIE_RESOLUTIONS) return false;
  nWidth = s_sizes[i].nWidth;
  nHeight = s_sizes[i].nHeight;
  nFramesPerSecond = 30;
  return true;
}

bool QvItem::m_bUpdatingPreview = false;

boost::shared_ptr<QvGLUnit> QvItem::Get_spSharedGLUnit(unsigned nWidth, unsigned nHeight) {
  const QvGLUnitMap::const_iterator it = s_mapSharedGLUnits.find(UnitKey(nWidth, nHeight));
  return it == s_mapSharedGLUnits.end() ? boost::shared_ptr<QvGLUnit>() : it->second;
}

void QvItem::Set_spSharedGLUnit(unsigned nWidth, unsigned nHeight, boost::shared_ptr<QvGLUnit> spUnit) {
  s_mapSharedGLUnits[UnitKey(nWidth, nHeight)] = spUnit;
}

QvGLUnitMap& QvItem::Get_rmapSharedGLUnits() { return s_mapSharedGLUnits; }

std::wstring QvItem::Get_wszSharedGLUnits() {
  std::wstring wszOut;
  int iLine = 0;
  for (const QvGLUnitMap::value_type& entry : s_mapSharedGLUnits) {
    if (iLine > 0) wszOut += L"\n";
    const int iShared = entry.second ? entry.second->m_iSharedBy : 0;
    wszOut += (boost::wformat(L"%i: res=%s, \tshared by=%i") % ++iLine % entry.first % iShared).str();
  }
  return wszOut;
}

bool QvItem::UpdateFBOPreview(bool bReadBack) {
  // The shaded draw mode of the scene is the scene drawing's own business (QvGeoDrawHost).
  QvScopeUpdatingPreview scope;
  unsigned nWidth = 512, nHeight = 512, nFps = 30;
  Get_nMovieResolutionSize(Get_eMovieResolution(), nWidth, nHeight, nFps);

  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvGeometry> spGeometry = spHost->Get_spTarget_Top_Geometry();

  boost::shared_ptr<QvGLUnit> spUnit = Get_spGLUnit();
  if (spUnit && (spUnit->m_nWidth != nWidth || spUnit->m_nHeight != nHeight)) Set_spGLUnit({});
  if (!Get_spGLUnit()) {
    spUnit = Get_spSharedGLUnit(nWidth, nHeight);
    if (!spUnit) {
      spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(nWidth, nHeight);
      if (!spUnit) return false;
      Set_spSharedGLUnit(nWidth, nHeight, spUnit);
    }
    Set_spGLUnit(spUnit);
    ++spUnit->m_iSharedBy;
  }

  // The target slide's page is a picture of its own (a movie frame of its cells): it needs neither
  // a change to show nor a scene beneath it.
  const bool bPage = spHost->Get_spTargetSlideCanvasItem().get() == this;
  boost::shared_ptr<QvChange> spChange = spHost->Get_spPlayingChange();
  if (!spChange) spChange = spHost->Get_spTargetChange();
  if (!spChange && !bPage) return false;
  if (!spHost->Get_spTargetSlideCanvas()) return false;

  // Nothing to draw is no picture: the item stays modified so that a later update draws it.
  spUnit = Get_spGLUnit();
  if (!spUnit || (!spGeometry && !bPage)) return false;
  const bool bDrawn = spGeometry ? spUnit->Draw_GEOMETRY_To_GLTexture(spGeometry, spChange, nWidth, nHeight)
                                 : spUnit->Draw_PAGE_To_GLTexture(nWidth, nHeight);
  if (!bDrawn) return false;
  spUnit->Set_DrawnFor(this);

  if (bReadBack) {
    const boost::shared_ptr<QvGLTexture> spTexture = Get_spGLTexturePreview();
    if (spTexture) spTexture->GPU_To_Bytes();
  }
  Set_bModified(false);
  return true;
}

boost::shared_ptr<QvGLTexture> QvItem::Get_spGLTexturePreview() {
  const boost::shared_ptr<QvGLUnit> spUnit = Get_spGLUnit();
  return spUnit ? spUnit->m_spGLTexture : boost::shared_ptr<QvGLTexture>();
}

bool QvItem::Get_bGLTexturePreviewDrawn() {
  const boost::shared_ptr<QvGLUnit> spUnit = Get_spGLUnit();
  return spUnit && spUnit->Get_bDrawnFor(this);
}
