// QvUniDrawer's skin elements of the document's own objects: dots, rating stars with the boxes a
// click rates by, a media entry's preview box, a timeline region's glossy bar, a song section's
// box and the strip of the sections a media file holds. The pictures come from the skin through
// the draw host that the widget layer installs.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTexture.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer_MUSIC.h"

QvBBox QvUniDrawer::s_BBoxRatingStars[6];

namespace {

boost::shared_ptr<QvGeoDrawHost> Host() { return QvGeoDrawHost::Get_spGeoDrawHost(); }

// A skin draw: element, frame, rectangle, drawing state and the second factor. The first factor
// (the opacity) is the skin's own and is not passed on.
void Skin(int e, int f, float x1, float y1, float x2, float y2, int eState, float fFactor) {
  Host()->Draw_GLTextureUI(e, f, x1, y1, x2, y2, fFactor, eState);
}

constexpr int kMediaKinds = 7;
// Slide, Audio, MIDI, Image, Notation, Geometry, Movie.
const float s_fextra_cy[kMediaKinds] = {10, 10, 10, 10, 0, 10, 5};
const int s_eIconMedia[8][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {0, 0}};
const int s_eMediaAtlas[kMediaKinds] = {3, 4, 5, 6, 8, 7, 6};

// All attributes pushed, depth testing off and smooth shading, for the scope.
struct AttribScope {
  AttribScope() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
  }
  ~AttribScope() { glPopAttrib(); }
  AttribScope(const AttribScope&) = delete;
  AttribScope& operator=(const AttribScope&) = delete;
};

}  // namespace

void QvUniDrawer::DrawDot_GL(float x, float y, int iKind, float r, bool bState, float d) {
  static const int s_aDots[8][2] = {{118, 99}, {118, 101}, {118, 15}, {57, 68},
                                    {118, 95}, {118, 96},  {118, 97}, {118, 98}};
  if (iKind < 0 || iKind > 7) return;
  if (iKind == 0 || (iKind == 1 && d > 0))
    Skin(QV_SUBTEX_MISC_ICONS, 28, x - r + d, y - r - d, x + r + d, y + r - d, 0, 1);
  Skin(s_aDots[iKind][0], s_aDots[iKind][1], x - r, y - r, x + r, y + r, bState ? 1 : 0, 1);
}

QvBBox* QvUniDrawer::Get_pBBoxRatingStars(int eRating) {
  return eRating >= 0 && eRating <= 5 ? &s_BBoxRatingStars[eRating] : nullptr;
}

void QvUniDrawer::DrawRatingStar(float x1, float y1, float x2, float y2, float, float, float, float, bool bFilled,
                                 bool bEditable, int eRatingPurpose) {
  const AttribScope scope;
  int e = 19, f = 24;
  if (!bEditable && eRatingPurpose == 1) {
    f = 26;
  } else if (!bEditable && eRatingPurpose == 2) {
    e = 89;
    f = 108;
  }
  const float h = y2 - y1;
  if (bFilled) {
    Skin(e, f, x1, y1 - 0.1f * h, x2, y2 - 0.1f * h, 1, 1);
  } else {
    const float cx = x1 + (x2 - x1) / 2, cy = y1 + h / 2;
    Skin(QV_SUBTEX_MISC_ICONS, 15, cx - 2, cy - 2, cx + 2, cy + 2, 1, 1);
  }
}

void QvUniDrawer::DrawRatingStars(int eRating, float x1, float y1, float x2, float y2, float r, float g, float b,
                                  float fAlpha, bool bEditable, int eRatingPurpose) {
  const float w = x2 - x1, h = y2 - y1, cx = x1 + w / 2, cy = y1 + h / 2;
  const float s = std::min(h, 0.2f * w);
  const float x0 = (bEditable || eRatingPurpose == 1) ? x1 : cx - eRating * 0.2f * w / 2;
  for (int i = 1; i <= 5; ++i) {
    const float a = x0 + 0.2f * (i - 0.5f) * w;
    if (bEditable || i <= eRating)
      DrawRatingStar(a - s / 2, cy - s / 2, a + s / 2, cy + s / 2, r, g, b, fAlpha, i <= eRating, bEditable,
                     eRatingPurpose);
    if (bEditable) SaveScreenBBox(a - s / 2, cy - s / 2, a + s / 2, cy + s / 2, &s_BBoxRatingStars[i], nullptr);
  }
}

void QvUniDrawer::Draw_MediaPreviewBox(int eMedia, const boost::shared_ptr<QvGLTexture>& spTexture, bool bSelected,
                                       float x1, float y1, float x2, float y2, bool bDimmed, float fAlpha) {
  const float a = fAlpha < 1 ? fAlpha : (bDimmed ? 0.35f : 1.0f);
  // Audio, MIDI, Notation and Geometry entries sit in a frame.
  const bool bFramed = eMedia == 1 || eMedia == 2 || eMedia == 4 || eMedia == 5;
  if (bFramed && fAlpha >= 1) {
    if (!bDimmed) Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, x1 + 2, y1 - 2, x2 + 2, y2 - 2, 0, 0.5f);
    Skin(bSelected && !bDimmed ? QV_SUBTEX_PLATE_FOCUSED : QV_SUBTEX_FACE_FAMILY_A, 0, x1, y1, x2, y2, bDimmed ? 0 : 1,
         0.5f);
  }
  if (eMedia < 0 || eMedia >= kMediaKinds || !spTexture) return;
  const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
  const float hw = 0.95f * (x2 - x1), hh = 0.95f * (y2 - y1);
  Host()->Draw_ORGANIZE_Icon(s_eMediaAtlas[eMedia], bSelected, true, false, 0.0f, a, cx - hw, cy - hh, cx + hw, cy + hh,
                             1, spTexture, false, !bDimmed);
}

bool QvUniDrawer::Get_bGlossBarOpaqueInside(float x1, float y1, float x2, float y2, std::vector<QvPixelRect>* pvRects) {
  constexpr int kRim = 10, kEdge = 3;
  QvPixelRect face{};
  if (!pvRects || !QvPixelsInside(x1 + 1, y1 + 1, x2 - 1, y2 - 2, 0, &face)) return false;
  const QvPixelRect inner{face.x1 + kRim, face.y1 + kRim, face.x2 - kRim, face.y2 - kRim};
  if (inner.x2 <= inner.x1 || inner.y2 <= inner.y1) return false;
  // The corners' rounding is all inside kRim; between the corners the face is opaque to its
  // straight edges, kEdge a margin.
  pvRects->insert(pvRects->end(), {{inner.x1, face.y1 + kEdge, inner.x2, face.y2 - kEdge},
                                   {face.x1 + kEdge, inner.y1, face.x2 - kEdge, inner.y2}});
  return true;
}

void QvUniDrawer::Draw_GlossMediaBar(int eLayer, bool bSelected, float x1, float y1, float x2, float y2, float e,
                                     bool bGloss, bool bIcon, int eMedia, const boost::shared_ptr<QvGLTexture>&,
                                     const wchar_t* wszCaption, const boost::shared_ptr<QvItem>& spItem,
                                     bool bFirstFocusLook) {
  if (eLayer == 0) {
    // The bar's face is opaque inside its rounded rim: the shadow, the frame and the gloss under
    // it are drawn only around that, not shaded and blended where the face paints over them.
    std::vector<QvPixelRect> vHoles;
    if (QvGeoGL::m_bCoveredLeftOut) Get_bGlossBarOpaqueInside(x1, y1, x2, y2, &vHoles);
    QvDrawOutsideHoles(vHoles, [&]() {
      Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, x1 + e, y1 - e, x2 + e, y2 - e, 0, 0.9f);
      Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, x1, y1, x2, y2, 1, 0.9f);
      Skin(QV_SUBTEX_FOCUS_FRAME, 0, x1 + 1, y1 + 1, x2 - 1, y2 - 1, 1, 0.9f);
    });
    Skin(bSelected ? (bFirstFocusLook ? 115 : 116) : 81, 0, x1 + 1, y1 + 1, x2 - 1, y2 - 2, 1, 0.9f);
    return;
  }
  const float t = spItem ? spItem->Get_fTitleAlpha() : 1.0f;
  const float cy = y1 + (y2 - y1) / 2;
  if (bGloss) {
    const QvGLScissor scissor(x1, cy, x2, y2);
    Skin(QV_SUBTEX_FOCUS_FRAME, 0, x1 + 3, y1 + 3, x2 - 3, y2 - 4, 0, 0.9f);
  }
  if (bIcon && eMedia >= 0 && eMedia < kMediaKinds) {
    // A third of the icon's 52 pixels may show above and below it.
    const QvGLScissor scissor(x1 + 6, cy - 26 - 17.16f, x2 - 6, cy + 26 + 17.16f);
    const float k = s_fextra_cy[eMedia];
    Skin(QV_SUBTEX_MEDIA_ICONS, s_eIconMedia[eMedia][0], x1 + 6, cy - 26 - k, x1 + 78, cy + 26 + k, 1, 0.9f);
    if (spItem) SaveScreenBBox(x1 + 6, cy - 26, x1 + 78, cy + 26, spItem->Get_pbbox(QV_ITEMBBOX_PLUG), nullptr);
  }
  if (wszCaption) {
    const QvGLScissor scissor(x1, y1, x2, y2);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    const float tx1 = x1 + 83, tx2 = x1 + 383, ty1 = cy - 6.5f, ty2 = cy + 6.5f;
    QvBBox* pBox = spItem ? spItem->Get_pbbox(QV_ITEMBBOX_DOT) : nullptr;
    // Light on a dark outline: the bars' media colours are deep (the instrument's purple), under
    // which the black caption read at 1.9:1.
    Draw_TextRect(wszCaption, QV_TEXTALIGN_LEFT, tx1 + 1, ty1 - 1, tx2 + 1, ty2 - 1, 0.1f, 0.1f, 0.1f, t, nullptr, 13);
    SaveScreenBBox(tx1, ty1, tx2, ty2, pBox, nullptr);
    Draw_TextRect(wszCaption, QV_TEXTALIGN_LEFT, tx1, ty1, tx2, ty2, 0.95f, 0.95f, 0.95f, t, nullptr, 13);
    SaveScreenBBox(tx1, ty1, tx2, ty2, pBox, nullptr);
    glPopAttrib();
  }
}

void QvUniDrawer::Draw_SectionBox(int eFloatingBox, float x1, float y1, float x2, float y2, float, int eSection,
                                  bool bSelected, bool, bool bDimmed, bool bSecondLook) {
  int eFrame = bSecondLook ? 80 : 79;
  if (bSelected && !bDimmed) eFrame = eFloatingBox == Host()->Get_eActiveFloatingBox() ? 115 : 116;
  if (!bDimmed) Skin(QV_SUBTEX_ROUNDED_SHADOW, 0, x1 + 2, y1 - 2, x2 + 2, y2 - 2, 0, 0.5f);
  Skin(eFrame, 0, x1, y1, x2, y2, bDimmed ? 0 : 1, 0.5f);
  double afColor[3], afDarker[3];
  if (!QvUniDrawerMusic::Get_cSectionColor(eSection, afColor, afDarker)) return;
  QvGLTexture::Set_cPreviewColor(afColor[0], afColor[1], afColor[2]);
  QvGLTexture::DrawPreviewRectangle(x1, y1, x2, y2);
  QvGLTexture::Set_cPreviewColor(afDarker[0], afDarker[1], afDarker[2]);
}

void QvUniDrawer::DrawSectionPresence(const std::vector<bool>& vbSections, int nCells, float x1, float y1, float x2,
                                      float y2, bool, bool bLeftAligned, bool bFullWidth, float fAlpha) {
  const AttribScope scope;
  const float w = x2 - x1, cx = x1 + w / 2, cy = y1 + (y2 - y1) / 2;
  const float fCell = bFullWidth ? w : w / 7;
  const float fStrip = nCells * fCell;
  const float sx = bLeftAligned ? x1 : cx - fStrip / 2;
  FlatQuad_GL_2D(0.5f, 0.5f, 0.5f, fAlpha, sx - 1, y1 - 1, sx + fStrip + 1, y2 + 1);
  float x = sx;
  for (std::size_t zi = 0; zi < vbSections.size(); ++zi) {
    if (!vbSections[zi]) continue;
    double c[3];
    if (QvUniDrawerMusic::Get_cSectionColor(static_cast<int>(zi), c, nullptr))
      FlatQuad_GL_2D(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), fAlpha, x, y1,
                     x + fCell, y2);
    x += fCell;
  }
  FlatQuad_GL_2D(1, 1, 1, 0.3f * fAlpha, sx, cy, sx + fStrip, y2);
}
