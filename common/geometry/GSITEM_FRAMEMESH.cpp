// Frame meshes: the fill and vignette meshes of a slide canvas or cell, made once from the item's
// shape and box by the modeller, and on every update given the item's image texture, texture
// coordinates over its box and the colours of its gradient or vignette.
#include "geometry/GSITEM_FRAMEMESH.h"

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cmath>

namespace {

boost::shared_ptr<QvFrameMeshHost>& InstalledHost() {
  static boost::shared_ptr<QvFrameMeshHost> s_spHost = boost::make_shared<QvFrameMeshHost>();
  return s_spHost;
}

constexpr int kFillMesh = 0;
constexpr int kVignetteMesh = 1;
constexpr int kShapeRectangle = 1;
constexpr int kFillSolid = 1;
constexpr int kFillLinearGradient = 2;
constexpr int kFillRadialGradient = 3;
constexpr int kFillImage = 4;
constexpr int kMediaImage = 3;

// Width over height of the item's box; 1 when it has none or the ratio is no usable number.
double AspectRatio(QvItem& item) {
  const double a = item.Get_fBBoxAspectRatio(QV_ITEMBBOX_SCREEN, QV_AXISPLANE_XY);
  return (std::isfinite(a) && a > 0.0) ? a : 1.0;
}

}  // namespace

boost::shared_ptr<QvFrameMeshHost> QvFrameMeshHost::Get_spFrameMeshHost() { return InstalledHost(); }

void QvFrameMeshHost::Set_spFrameMeshHost(const boost::shared_ptr<QvFrameMeshHost>& spHost) {
  InstalledHost() = spHost ? spHost : boost::make_shared<QvFrameMeshHost>();
}

void QvFrameMeshHost::DrawSurfaces_GL_ForGradient(const boost::shared_ptr<QvPolyMesh>& spMesh,
                                                  const boost::shared_ptr<QvPolyMesh>& spOver) {
  DrawSurface_GL_ForGradient(spMesh);
  if (!spOver) return;
  // The lift the polygon meshes lay a second mesh over the first by.
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, 1e-4f);
  DrawSurface_GL_ForGradient(spOver);
  glPopMatrix();
}

void QvItem::UpdateFrameMeshes() {
  const boost::shared_ptr<QvFrameMeshHost> spMeshes = QvFrameMeshHost::Get_spFrameMeshHost();
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  const bool bCanvas = Get_eItemType() == QV_ITEMTYPE_CANVAS;

  const double a = AspectRatio(*this);
  QvVector4f vCorners[4] = {QvVector4f(-a / 2, -0.5, 0.0), QvVector4f(-a / 2, 0.5, 0.0), QvVector4f(a / 2, 0.5, 0.0),
                            QvVector4f(a / 2, -0.5, 0.0)};
  const qvDrawingShape eShape = bCanvas ? static_cast<qvDrawingShape>(kShapeRectangle) : Get_eDrawingShape();

  for (int k = kFillMesh; k <= kVignetteMesh; ++k) {
    const qvFrameMesh eMesh = static_cast<qvFrameMesh>(k);
    boost::shared_ptr<QvPolyMesh> spMesh = Get_spFrameMesh(eMesh);
    if (!spMesh) {
      const int iFill = k == kVignetteMesh ? kFillRadialGradient : bCanvas ? kFillLinearGradient : kFillSolid;
      const boost::shared_ptr<QvItem> spMade = QvGeoModeler::Get_spGeoModeler()->GenGradientMesh(
          eShape, static_cast<qvDrawingFill>(iFill), eMesh, vCorners, 0.04, 0.0, 64, 64,
          k == kFillMesh ? spSelf : boost::shared_ptr<QvItem>(), false, boost::shared_ptr<QvGeometry>());
      // Without a mesh (none made, or not a polygon mesh) there is nothing to keep up to date.
      spMesh = spMeshes->Get_spPolyMesh(spMade);
      if (!spMesh) continue;
      Set_spFrameMesh(eMesh, spMesh);
      QvMatrix4f mScale(1.0 / a, 1.0, 1.0, QV_TRANSFORM_SCALE);
      spMeshes->Transform(spMesh, &mScale);
    }

    unsigned nWidth = 512, nHeight = 512;
    if (k == kFillMesh) {
      boost::shared_ptr<QvGLTexture> spTexture;
      const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
      if (Get_eFill(QV_PATHPART_FILL) == kFillImage && spEntry) {
        const boost::shared_ptr<QvItem> spEntryItem = spHost->Get_spMediaEntryItem(spEntry);
        const bool bImage = spEntryItem && spEntryItem->Get_eMedia() == kMediaImage;
        const boost::shared_ptr<QvItem> spPicture = bImage ? spHost->Get_spItem_IMAGE(spEntry)
                                                           : spHost->Get_spItem_MOVIE(spEntry);
        if (spPicture) {
          spPicture->OnEnteringEdit();
          // A picture without pixels yet keeps the default size rather than a zero one.
          if (spPicture->Get_nNx() > 0 && spPicture->Get_nNy() > 0) {
            nWidth = spPicture->Get_nNx();
            nHeight = spPicture->Get_nNy();
          }
        }
        spTexture = bImage ? spHost->Get_spItem_IMAGE_GLTEXTURE(spEntry) : spHost->Get_spItem_MOVIE_GLTEXTURE(spEntry);
      }
      spMeshes->Set_spGLTexture(spMesh, spTexture);
    }
    spMeshes->GenBBoxTexCoords(spMesh, QV_AXISPLANE_XY, static_cast<float>(AspectRatio(*this)), nWidth, nHeight);
    spMeshes->UpdateGradientColors(spMesh, spMeshes->Get_eFill(spMesh), eMesh, spSelf);
  }
}
