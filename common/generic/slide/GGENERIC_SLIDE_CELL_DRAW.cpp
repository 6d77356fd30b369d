// A cell's own drawing, on screen and into a vector drawing: the frame round its content. The
// paddings come off the box the canvas hands in; a movie-image or shape cell draws its picking
// quad, its shadow and its frame meshes itself, and the content of every other kind is handed to
// the object that draws that kind (the slide shown, the movie controller); a notation cell's from
// the frame its page laid out for it.
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM_FRAMEMESH.h"
#include "geometry/QvGLTexture.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kShadowElement = QV_SUBTEX_CELL_SHADOW;
constexpr unsigned kShadowRegion = 86;
// A side of exactly zero length still gives the content drawer room to draw in.
constexpr float kEmptySide = 100.0f;

enum { kLeft = 0, kBottom, kRight, kTop };

// The flat quad of the cell's picking colour.
void PickingQuad(const QvSlideCell& cell, const float* pfBox) {
  QvUniDrawer::SolidQuad(pfBox[kLeft], pfBox[kBottom], pfBox[kRight], pfBox[kTop], cell.m_id.m_fPickR,
                         cell.m_id.m_fPickG, cell.m_id.m_fPickB, 1.0f, QV_BACKDRAWTYPE_FLAT, 0.0f, 0.0f, 0.0f,
                         QV_STIPPLEPATTERN_HALFTONE_LIGHT);
}

}  // namespace

void QvSlideCell::Get_fPaddedBox(float x0, float y0, float x1, float y1, float s, float* pfPadded) const {
  pfPadded[kLeft] = x0 + m_fPad_t[2] * s;
  pfPadded[kBottom] = y0 + m_fPad_t[1] * s;
  pfPadded[kRight] = x1 - m_fPad_t[3] * s;
  pfPadded[kTop] = y1 - m_fPad_t[0] * s;
}

void QvSlideCell::Get_fContentBox(const float* pfPadded, float* pfContent) {
  const float w = pfPadded[kRight] - pfPadded[kLeft], h = pfPadded[kTop] - pfPadded[kBottom];
  const float cx = pfPadded[kLeft] + 0.5f * w, cy = pfPadded[kBottom] + 0.5f * h;
  const float W = w == 0.0f ? kEmptySide : w, H = h == 0.0f ? kEmptySide : h;
  pfContent[kLeft] = cx - 0.5f * W;
  pfContent[kBottom] = cy - 0.5f * H;
  pfContent[kRight] = cx + 0.5f * W;
  pfContent[kTop] = cy + 0.5f * H;
}

// ---- On screen ----

bool QvSlideCell::DrawSlideCell_GL(boost::shared_ptr<QvChange>, float x0, float y0, float x1, float y1, float s,
                                   boost::shared_ptr<QvSlideCell>) {
  return DrawOnPage_GL(x0, y0, x1, y1, s, Get_spParentSlideCanvas().get());
}

bool QvSlideCell::DrawOnPage_GL(float x0, float y0, float x1, float y1, float s, const QvSlideCanvas* pPage) {
  float afPadded[4], afContent[4];
  Get_fPaddedBox(x0, y0, x1, y1, s, afPadded);
  Get_fContentBox(afPadded, afContent);
  const bool bPicking = m_ePipeMode == 1;
  // A picture or a shape is its look: left to the content drawing, a new rectangle showed nothing.
  if (QvSlideCellKind::Of(m_eSlideCell).bFramed) {
    if (bPicking) {
      PickingQuad(*this, afPadded);
    } else {
      DrawShadow_GL(afPadded, s);
      DrawFrame_GL(afPadded);
    }
    return true;
  }
  if (!QvSlideCellKind::Of(m_eSlideCell).bContent) return true;
  // The slide being shown draws every cell's content, not necessarily the slide holding the cell.
  const boost::shared_ptr<const QvSlide> spSlide = QvLibrary::Get_spShownSlide();
  if (!spSlide) return true;
  // Picked anywhere in the box its selection frame is drawn round, as a press on its body moves it:
  // the pads of a cell made small for a free place leave no content box to press.
  const float afBox[4] = {x0, y0, x1, y1};
  if (bPicking) PickingQuad(*this, afBox);
  const unsigned nKind = static_cast<unsigned>(m_eSlideCell);
  if (QvSlide::Get_bPageCellKind(nKind)) {
    QvSlide::DrawSlideCell_GL_PAGE(afContent[kLeft], afContent[kBottom], afContent[kRight], afContent[kTop], nKind, *this,
                                   QvSlide::Lay_OutPageCell(Get_spThisSlideCell(), s, QvLibrary::Get_spShownNotation()));
    return true;
  }
  // A notation cell's frame was laid out with its page, in this very box, before the page drew.
  if (const QvSlide::qvLaidNotationCell* pLaid = pPage ? pPage->Get_pLaidNotationCell(*this, afContent) : nullptr)
    spSlide->DrawNotationCell_GL(*this, *pLaid);
  return true;
}

// A drop shadow sticks out below and to the right, a radiate shadow on every side.
bool QvSlideCell::Get_fShadowBox(const float* pfPadded, float s, float* pfShadow) const {
  if (m_eDrawingShadow == QV_DRAWINGSHADOW_NONE) return false;
  const float d = m_fShadowSize_t * 0.47f * s;
  const float e = m_eDrawingShadow == QV_DRAWINGSHADOW_RADIATE_SHADOW ? d : 0.0f;
  pfShadow[kLeft] = pfPadded[kLeft] - e;
  pfShadow[kBottom] = pfPadded[kBottom] - d;
  pfShadow[kRight] = pfPadded[kRight] + d;
  pfShadow[kTop] = pfPadded[kTop] + e;
  return true;
}

bool QvSlideCell::Get_bGroundBehind(double* pRgb) const {
  if (m_bGroundBehind && pRgb) std::copy(m_acGroundBehind, m_acGroundBehind + 3, pRgb);
  return m_bGroundBehind;
}

void QvSlideCell::Set_cGroundBehind(const double* pRgb) {
  std::copy(pRgb, pRgb + 3, m_acGroundBehind);
  m_bGroundBehind = true;
}

void QvSlideCell::DrawShadow_GL(const float* pfPadded, float s) {
  float af[4];
  if (!Get_fShadowBox(pfPadded, s, af)) return;
  glPushMatrix();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // The atlas is bound with REPLACE for the quad and unbound again (nothing without the atlas).
  const float d = m_fShadowSize_t * 0.47f * s;
  QvUniDrawer::ElasticTexQuad_GL_2D(kShadowElement, 2.21f * d, kShadowRegion, QV_ELASTIC_NINE_SLICES, false, false,
                                    false, af[kLeft], af[kBottom], af[kRight], af[kTop]);
  glPopAttrib();
  glPopMatrix();
}

// The frame meshes span the unit square: they are placed and stretched over the padded box, just
// in front of the page, the vignette a hair in front of the fill.
void QvSlideCell::DrawFrame_GL(const float* pfPadded) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  const boost::shared_ptr<QvGLTexture> spTexture =
      !spEntry ? nullptr
               : spEntry->Get_eMedia() == QV_MEDIA_IMAGE ? spEntry->Get_spItem_IMAGE_GLTEXTURE()
                                                         : spEntry->Get_spItem_MOVIE_GLTEXTURE();
  const boost::shared_ptr<QvPolyMesh> spFill = Get_spFrameMesh(QV_FRAMEMESH_0);
  if (!spFill) {
    // Without its frame meshes the cell still shows its picture, flat over its padded box.
    if (spTexture)
      spTexture->Draw_GL(QV_TEXFUNCTION_REPLACE, pfPadded[kLeft], pfPadded[kBottom], pfPadded[kRight], pfPadded[kTop],
                         false, false, 1.0f);
    return;
  }
  const boost::shared_ptr<QvFrameMeshHost> spMeshes = QvFrameMeshHost::Get_spFrameMeshHost();
  const float w = pfPadded[kRight] - pfPadded[kLeft], h = pfPadded[kTop] - pfPadded[kBottom];
  glPushMatrix();
  glTranslatef(pfPadded[kLeft] + 0.5f * w, pfPadded[kBottom] + 0.5f * h, 0.9999f);
  glScalef(w, h, 1.0f);
  // The mesh keeps its texture between frames; only a different texture object is handed on.
  if (spEntry && spMeshes->Get_spGLTexture(spFill) != spTexture) spMeshes->Set_spGLTexture(spFill, spTexture);
  spMeshes->DrawSurfaces_GL_ForGradient(spFill, m_bImageVignette ? Get_spFrameMesh(QV_FRAMEMESH_1) : nullptr);
  glPopMatrix();
}

// ---- Into a vector drawing ----

bool QvSlideCell::Draw_AGG(boost::shared_ptr<QvChange>, float x0, float y0, float x1, float y1, float s, bool,
                           boost::shared_ptr<QvDrawing> spDrawing) {
  return DrawOnPage_AGG(x0, y0, x1, y1, s, spDrawing, Get_spParentSlideCanvas().get());
}

bool QvSlideCell::DrawOnPage_AGG(float x0, float y0, float x1, float y1, float s,
                                 const boost::shared_ptr<QvDrawing>& spDrawing, const QvSlideCanvas* pPage) {
  float afPadded[4], afContent[4];
  Get_fPaddedBox(x0, y0, x1, y1, s, afPadded);
  const boost::shared_ptr<QvControllerMovie> spController = QvControllerMovie::Get_spControllerMovie();
  spController->DrawBackground(Get_spThisSlideCell(), afPadded[kLeft], afPadded[kBottom], afPadded[kRight],
                               afPadded[kTop], s, spDrawing);
  Get_fContentBox(afPadded, afContent);
  const qvInstrument eInstrument = QvGenericUtils::Get_eSlideCell_To_eInstrument(m_eSlideCell);
  const unsigned nKind = static_cast<unsigned>(m_eSlideCell);
  if (QvSlideCellKind::Get_bNotation(m_eSlideCell)) {
    // The song's chord strip, as the page's vector drawing laid it out before its cells.
    const QvSlide::qvChordStripLayout* pStrip = pPage ? pPage->Get_pChordStrip() : nullptr;
    if (const boost::shared_ptr<const QvSlide> spSlide = pStrip ? QvLibrary::Get_spShownSlide() : nullptr)
      spSlide->DrawChordStrip_AGG(afContent[kLeft], afContent[kBottom], afContent[kRight], afContent[kTop], spDrawing,
                                  eInstrument, nKind, *pStrip);
  } else if (m_eSlideCell == QV_SLIDECELL_MOVIE_IMAGE) {
    spController->Draw_AGG(afContent[kLeft], afContent[kBottom], afContent[kRight], afContent[kTop], spDrawing,
                           eInstrument, true, nKind, false);
  }
  // Later vertices of the drawing belong to no cell's camera.
  QvDrawing::dwSet_spSlideCell(boost::shared_ptr<QvSlideCell>());
  return true;
}
