// A song section on the timeline: its coloured box and title, one box per chord change with the
// chord's name in its head and the change's item rows below, the small cells those rows are made
// of, and the needle that runs through a playing lyric line, clip or change.
//
// Sections:
// ---- Section block ----
// ---- Change box ----
// ---- Lyric rows ----
// ---- Cells and needles ----
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <optional>
#include <utility>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvWindowPixels.h"
#include "geometry/QvGLTexture.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_IO.h"

namespace {
// A cell's text is fitted at this size whatever the zoom.
constexpr float kCellTextSize = 11.0f;
// A stringed chord diagram's plate and ink: near white and near black, some 16:1 apart.
constexpr float kDiagramPlate[3] = {0.93f, 0.93f, 0.93f};
constexpr float kDiagramInk = 0.08f;

boost::shared_ptr<QvItemHost> Host() { return QvItemHost::Get_spItemHost(); }
int WorkBox() { return Host()->Get_eFloatingBoxWork(); }

void Text(const std::wstring& wszText, float cx, float y, const double* rgb, float fAlpha, float fSize) {
  if (wszText.empty() || fSize <= 0.0f) return;
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  const float afColor[4] = {static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]), fAlpha};
  spFont->DrawText_GL(wszText, cx - spFont->Get_fStringWidth(wszText, fSize) / 2.0f, y, afColor, fSize);
}

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, int eState) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, false, 1.0f, eState, 1.0f, nullptr,
                                               false);
}

bool SelectedOrParent(QvItem& item) { return item.m_bSelected || item.Get_bParentSelected(); }

// A flipped melody's kind (vox, lead, bass line: skin frames 109 to 111) from its cell's left edge
// to its plug, as its change box laid them out.
void DrawMelodyKindMarker(const QvTimelineCell& cell, float x1, float y1, float y2) {
  const boost::shared_ptr<QvMelody> spMelody = boost::dynamic_pointer_cast<QvMelody>(cell.sp);
  if (!spMelody || !cell.bPlug) return;
  const int iKind = std::clamp(static_cast<int>(spMelody->Get_eMelody()), 0, 2);
  const float x2 = cell.aPlug[0];
  if (x2 > x1) Skin(QV_SUBTEX_MISC_ICONS, 109 + iKind, x1, y1, x2, y2, 1);
}

// The headers of a lyric row's seven columns (QvTimelineLyricRow).
const wchar_t* const kColumnHeaders[7] = {L"", L"Lyrics", L"", L"", L"Vox Melody", L"Lead Melody", L"Bassline"};
}  // namespace

// ---- Section block ----

namespace {

// The title band: the section's name with its key and mode.
void Draw_SectionTitle(QvSection& section, float x1, float x2, float y2, float fZoom, const double* aText) {
  const std::wstring wszTitle = section.Get_wszNamePlusIndex() + L" (" +
                                QvMusicUtils::Get_wszTonic(section.Get_eKey(), true, true) + L" " +
                                QvMusicUtils::Get_wszMode(section.Get_eMode(), true) + L")";
  Text(wszTitle, (x1 + x2) / 2.0f, y2 - 12.0f * fZoom - 4.0f, aText, 1.0f, 16.0f * fZoom);
}

// Zoomed far out, the section's name in capitals across the block.
void Draw_SectionBigName(QvSection& section, float x1, float y1, float x2, float y2, float fZoom, const double* aText) {
  std::wstring wszName = section.Get_wszNamePlusIndex();
  for (wchar_t& c : wszName) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  Text(wszName, (x1 + x2) / 2.0f, (y1 + y2) / 2.0f - 4.0f, aText, 0.75f, 100.0f * fZoom);
}

// The corner mark: a shadow, then the triangle in the selection's colour.
void Draw_SectionCornerMark(float x1, float y1, bool bSelected, bool bFlipped) {
  float afTri[12] = {x1 + 2, y1 + 2 - 2, x1 + 12, y1 + 2 - 2, x1 + 2, y1 - 8 - 2,
                     x1,     y1 + 2,     x1 + 10, y1 + 2,     x1,     y1 - 8};
  float r = 0.59f, g = 0.59f, b = 0.59f;
  if (bSelected) {
    const bool bActive = Host()->Get_bWorkFloatingBoxActive();
    r = bActive ? 0.11f : 0.44f;
    g = bActive ? 0.36f : 0.51f;
    b = bActive ? 0.79f : 0.66f;
  } else if (bFlipped) {
    r = g = b = 0.0f;
  }
  float afColors[24] = {0.2f, 0.2f, 0.2f, 0.4f, 0.2f, 0.2f, 0.2f, 0.4f, 0.2f, 0.2f, 0.2f, 0.4f,
                        r,    g,    b,    1.0f, r,    g,    b,    1.0f, r,    g,    b,    1.0f};
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, afTri);
  glColorPointer(4, GL_FLOAT, 0, afColors);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopAttrib();
}

}  // namespace

// The change boxes as the block laid them out, in rows of four or all in one row in the shaded view.
// The boxes and their rows' cells do not overlap one another: their faces, heads and cells' pieces
// are drawn layer by layer across the block.
void QvSlide::Draw_GL_SECTION_CHANGES(const qvSectionBlock& b, float fZoom, bool bFlipped) const {
  std::optional<QvScopeDrawLayers> layers;
  if (QvItem::m_ePipeMode == 0) layers.emplace();
  for (unsigned zi = 0; zi < b.vChangeCells.size(); ++zi)
    if (b.vChangeCells[zi].sp)
      Draw_GL_CHANGE_BOX(b.vChangeCells[zi], b.sp, fZoom, bFlipped, b.eTheme);
}

namespace {
// The section's box in the skin. The fill Draw_GL_SECTION lays next paints the box opaque from one
// unit inside its edges: the skin's frame and shadow are drawn only around it (two pixels more
// inside it), not shaded and blended under it.
void DrawSectionSkinBox(QvSection& section, float x1, float y1, float x2, float y2, float fZoom, bool bPreview,
                        bool bFlipped) {
  std::vector<QvPixelRect> vHoles;
  QvPixelRect hole{};
  if (QvItem::m_ePipeMode == 0 && QvGeoGL::m_bCoveredLeftOut &&
      QvPixelsInside(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 2, &hole))
    vHoles.push_back(hole);
  QvDrawOutsideHoles(vHoles, [&]() {
    QvUniDrawer::Draw_SectionBox(WorkBox(), x1, y1, x2, y2, fZoom, static_cast<int>(section.Get_eSection()),
                                 section.m_bSelected, section.Get_bTarget(), bPreview, bFlipped);
  });
}

// The section's colour inside the box's frame. The change boxes' opaque faces, drawn later, cover
// most of it: it is drawn around the faces that show (a pixel inside their edges).
void DrawSectionFill(const QvSlide::qvSectionBlock& b, float fZoom, bool bPreview, const double* afColor,
                     const GLint* aiViewport) {
  const boost::shared_ptr<QvSection>& spSection = b.sp;
  const float x1 = b.a[0], y1 = b.a[1], x2 = b.a[2], y2 = b.a[3];
  std::vector<QvPixelRect> vFaces;
  if (!bPreview && QvItem::m_ePipeMode == 0 && QvGeoGL::m_bCoveredLeftOut)
    for (unsigned zi = 0; zi < b.vChanges.size(); ++zi) {
      if (!spSection->Get_spChange(static_cast<int>(zi))) continue;
      const std::array<float, 4>& r = b.vChanges[zi];
      const float fInset = 2.0f * fZoom;
      QvPixelRect face{};
      if (QvPixelsInside(r[0] + fInset, r[1] + fInset, r[2] - fInset, r[3] - fInset, 1, &face) && face.x2 > 0 &&
          face.y2 > 0 && face.x1 < aiViewport[0] + aiViewport[2] && face.y1 < aiViewport[1] + aiViewport[3])
        vFaces.push_back(face);
    }
  const QvScopeOpaqueFill opaque;
  const float r = static_cast<float>(afColor[0]), g = static_cast<float>(afColor[1]),
              bl = static_cast<float>(afColor[2]);
  // The fill's parts around the faces as rectangles of their own, under the one scissor in force.
  std::vector<std::array<float, 4>> vRects;
  if (QvGeoGL::m_bBatchDraws && QvRectsOutsideHoles(vFaces, x1 + 1, y1 + 1, x2 - 1, y2 - 1, &vRects)) {
    for (const std::array<float, 4>& q : vRects) QvUniDrawer::FlatQuad_GL_2D(r, g, bl, 1.0f, q[0], q[1], q[2], q[3]);
    return;
  }
  QvDrawOutsideHoles(vFaces, [&]() { QvUniDrawer::FlatQuad_GL_2D(r, g, bl, 1.0f, x1 + 1, y1 + 1, x2 - 1, y2 - 1); });
}
}  // namespace

// The rows between the title band and the change row: none in the flat layout (its progression's
// column is set instead), else the lyric rows' headers and entries.
void QvSlide::Draw_GL_SECTION_ROWS(const qvSectionBlock& b, float fZoom, bool bFlat, bool bFlipped,
                                   bool bPlaying) const {
  if (bFlat) return;
  const boost::shared_ptr<QvSection>& spSection = b.sp;
  const float x1 = b.a[0], x2 = b.a[2], yTitle = b.yTitle;
  const qvTheme eTheme = b.eTheme;
  Draw_GL_VOXLINE_HEADERS(spSection, x1, yTitle - 10.0f * fZoom, x2, yTitle, fZoom, false, bFlipped, bPlaying, eTheme);
  for (const qvLyricRow& row : b.vLyricRows) Draw_LyricRow(row, false, bPlaying, eTheme);
}

void QvSlide::Draw_GL_SECTION(const boost::shared_ptr<QvSection>& spSection, float x1, float y1, float x2, float y2,
                              float fZoom, bool bPreview, bool bPlaying, bool bFlat) {
  if (!spSection) return;
  const qvSectionBlock b = Lay_OutSectionBlock(spSection, x1, y1, x2, y2, fZoom, bFlat);
  if (!bPreview) Record_SectionBoxes(b);
  if (!bPreview && bPlaying) Record_PlayingChanges(b);
  Draw_SectionBlock(b, fZoom, bPreview, bPlaying, bFlat);
}

// The block as laid out: its box and colour, then (outside a preview) its title, rows, change boxes,
// the progression of flipped tabs, the big name far out and the corner mark.
void QvSlide::Draw_SectionBlock(const qvSectionBlock& b, float fZoom, bool bPreview, bool bPlaying, bool bFlat) const {
  const boost::shared_ptr<QvSection>& spSection = b.sp;
  const float x1 = b.a[0], y1 = b.a[1], x2 = b.a[2], y2 = b.a[3];
  GLint aiViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  // Flipped tabs show the connector view in every layout; only their mirroring needs a draw mode.
  const bool bFlipped = QvSection::m_bTabFlipped;
  double aText[3] = {0.9, 0.9, 0.9};
  QvUniDrawer::Get_cThemeColors(b.eTheme, false, aText, nullptr, nullptr, nullptr);
  DrawSectionSkinBox(*spSection, x1, y1, x2, y2, fZoom, bPreview, bFlipped);
  // The box's frame is the skin's; inside it the section's colour shows in the view itself (the
  // box painted the colour into the preview picture alone), the change boxes in its darker shade.
  double afColor[3] = {0.5, 0.5, 0.5}, afDarker[3] = {0.4, 0.4, 0.4};
  QvMusicUtils::Get_cSectionColor(spSection->Get_eSection(), afColor, afDarker);
  DrawSectionFill(b, fZoom, bPreview, afColor, aiViewport);
  // The title and the name are written on the section's own colour, light or dark as it is.
  QvUniDrawer::Get_cTextOnFace(afColor, aText);
  if (bPreview) return;
  if (spSection->Get_nChanges() > 1) Draw_SectionTitle(*spSection, x1, x2, y2, fZoom, aText);
  Draw_GL_SECTION_ROWS(b, fZoom, bFlat, bFlipped, bPlaying);
  Draw_GL_SECTION_CHANGES(b, fZoom, bFlipped);
  if (bFlipped) Draw_GL_SECTION_PROGRESSION(b, fZoom, bFlat, aText);
  if (fZoom <= (bFlat ? 0.3f : 0.6f)) Draw_SectionBigName(*spSection, x1, y1, x2, y2, fZoom, aText);
  Draw_SectionCornerMark(x1, y1, spSection->m_bSelected, bFlipped);
}

void QvSlide::Draw_GL_SECTION_PROGRESSION(const qvSectionBlock& b, float fZoom, bool bFlat, const double* pText) const {
  const boost::shared_ptr<QvSection>& spSection = b.sp;
  const float x1 = b.a[0], y2 = b.a[3], yRow = b.yRow, x0Tab = b.afProgression[0], x1Tab = b.afProgression[1];
  if (!bFlat) Skin(QV_SUBTEX_SECTION_PLATE, 0, x0Tab, yRow, x1Tab, y2 - 24.0f * fZoom, 1);
  if (b.bProgression) {
    const boost::shared_ptr<QvProgression> spProgression = boost::static_pointer_cast<QvProgression>(b.progression.sp);
    const float sx = b.progression.r[0], sy = b.progression.r[1], fSide = b.fProgressionSide;
    const std::wstring wszName = QvMusicUtils::Get_wszChordProgression(spProgression->Get_eChordProgression(), true);
    if (bFlat) {
      const float fBase = (y2 - 28.0f * fZoom + y2 - 4.0f * fZoom) / 2.0f - 4.0f;
      const float afColor[4] = {static_cast<float>(pText[0]), static_cast<float>(pText[1]), static_cast<float>(pText[2]),
                                1.0f};
      if (!wszName.empty())
        QvStandardFontHost::Get_spHost()->DrawText_GL(wszName, x1 + 89.0f * fZoom, fBase, afColor, 16.0f * fZoom);
    } else {
      Text(wszName, sx + fSide / 2.0f, sy + fSide + 4.0f * fZoom, pText, 1.0f, 16.0f * fZoom);
    }
    const int iFrame = !spProgression->m_bSelected ? 79 : Host()->Get_bWorkFloatingBoxActive() ? 80 : 81;
    Skin(QV_SUBTEX_MISC_ICONS, iFrame, sx, sy, sx + fSide, sy + fSide, 1);
    Draw_GL_CONNECTOR(spProgression, sx, sy, sx + fSide, sy + fSide, fZoom, false);
  }
  // The cables' shadows first, then the cables over them all.
  for (const bool bShadow : {true, false})
    for (unsigned zi = 0; zi < spSection->Get_nConnectors(); ++zi)
      if (const boost::shared_ptr<QvConnector> spConnector =
              boost::dynamic_pointer_cast<QvConnector>(spSection->Get_spConnector(static_cast<int>(zi))))
        spConnector->Draw_GL(fZoom, bShadow);
}

// ---- Change box ----

// What the steps of one change box share: its record (the box, its head's bands, its sub-changes'
// columns and bands, its rows' cells) and the colours of its head.
struct QvSlide::qvChangeBoxDraw {
  const QvSlide& slide;
  const qvChangeLayout& c;
  const boost::shared_ptr<QvSection>& spSection;
  float fZoom;
  bool bFlipped;
  qvTheme eTheme;
  double aText[3] = {0.9, 0.9, 0.9}, aHigh[3] = {0.9, 0.9, 0.9};

  // The head's colours: the theme's, a chord that is not chosen written on the box's darker shade of
  // the section's colour.
  void Set_Colours() {
    QvUniDrawer::Get_cThemeColors(eTheme, false, aText, nullptr, aHigh, nullptr);
    double afColor[3] = {0.5, 0.5, 0.5}, afDarker[3] = {0.4, 0.4, 0.4};
    QvMusicUtils::Get_cSectionColor(spSection->Get_eSection(), afColor, afDarker);
    QvUniDrawer::Get_cTextOnFace(afDarker, aText);
  }

  void Draw_Face() const {
    const float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, fInsetX = c.fInsetX, fInsetY = c.fInsetY;
    QvGLTexture::DrawPreviewRectangle(x1 + fInsetX, y1 + fInsetY, x2 - fInsetX, y2 - fInsetY);
    double afColor[3] = {0.5, 0.5, 0.5}, afDarker[3] = {0.4, 0.4, 0.4};
    QvMusicUtils::Get_cSectionColor(spSection->Get_eSection(), afColor, afDarker);
    {
      const QvScopeOpaqueFill opaque;
      QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(afDarker[0]), static_cast<float>(afDarker[1]),
                                  static_cast<float>(afDarker[2]), 1.0f, x1 + fInsetX, y1 + fInsetY, x2 - fInsetX,
                                  y2 - fInsetY);
    }
    if (c.sp->Get_bTarget()) {
      if (!bFlipped)
        QvUniDrawer::Draw_Black_NSToolbarItem(c.sp->m_bSelected || spSection->m_bSelected, x1, y1, x2, y2);
      else
        QvUniDrawer::Draw_NSToolbarItem(nullptr, QV_SUBTEX_ICONS, 0, true, false, x1, y1, x2, y2, false, 0);
    }
  }

  // One sub-change's band: its selection, its names, its plug when flipped (each in its layer of
  // the head). The table of the playing sub-changes is written from the same record before the
  // drawing (Record_PlayingChanges).
  void Draw_SubChange(unsigned j) const {
    const qvChangeLayout::Sub& sub = c.vSubs[j];
    const boost::shared_ptr<QvChange> spSub = boost::static_pointer_cast<QvChange>(sub.cell.sp);
    if (!spSub) return;
    const std::array<float, 4> r = sub.cell.r;
    const float y2 = c.y2;
    const bool bSel = SelectedOrParent(*spSub);
    if (bSel)
      QvDrawInLayer(QV_DRAWLAYER_HEAD, [r, spSub]() {
        QvUniDrawer::DrawBlueSelectBar_GL(WorkBox(), r[0], r[1], r[2], r[3], 1.0f, QV_ITEMTYPE_CHANGE,
                                          spSub->m_bSelected, false);
      });
    else if (spSub->Get_bDragDropTarget())
      QvDrawInLayer(QV_DRAWLAYER_HEAD, [r]() { Skin(QV_SUBTEX_PLATE, 0, r[0], r[1], r[2], r[3], 1); });
    const double* p = bSel ? aHigh : aText;
    const std::array<double, 3> aColor = {p[0], p[1], p[2]};
    const float cx = (sub.c1 + sub.c2) / 2.0f, fZoom = this->fZoom;
    // A change whose chord nobody set names none (no "C" made up over an imported score).
    const bool bNamed = spSub->Get_bChordChosen();
    if (bNamed && !c.bDirect) {
      QvDrawInLayer(QV_DRAWLAYER_HEAD_TEXT,
                    [aColor, cx, y2, fZoom, fMiddle = c.fNameMiddle, wszDegree = c.sp->Get_wszDegreeChange(c.P, j, 0),
                     wszQuality = c.sp->Get_wszDegreeChange(c.P, j, 1)]() {
                      Text(wszDegree, cx, y2 - 26.0f * fZoom, aColor.data(), 1.0f, 24.0f * fZoom);
                      Text(wszQuality, cx, fMiddle - 5.5f * fZoom, aColor.data(), 1.0f, 16.5f * fZoom);
                    });
    } else if (bNamed) {
      QvDrawInLayer(QV_DRAWLAYER_HEAD_TEXT,
                    [aColor, cx, fZoom, fMiddle = c.fNameMiddle, wszName = c.sp->Get_wszDirectName()]() {
                      Text(wszName, cx, fMiddle - 5.5f * fZoom, aColor.data(), 1.0f, 36.0f * fZoom);
                    });
    }
    if (bFlipped) {
      // The sub-change's plug spans its name band and the chord rows below it.
      const float T = c.bDirect ? y2 : y2 - 28.0f * fZoom;
      QvDrawInLayer(
          QV_DRAWLAYER_HEAD_OVER, [&slide = slide, spSub, T, fZoom, c1 = sub.c1, c2 = sub.c2, fRows = c.fChordRows]() {
            slide.Draw_GL_CONNECTOR(spSub, c1, T - 36.0f * fZoom - fRows, c2, T + 28.0f * fZoom, fZoom, false);
          });
    }
  }

  // The item rows' cells under the head; the three melodies share one band.
  void Draw_Rows() {
    const float m = qvChangeLayout::kCellMargin;
    for (const qvChangeLayout::Row& row : c.vRows) {
      const std::array<float, 4>& a = row.aRect;
      slide.Draw_GL_EDIT_VOXLINE_CELL(row.cell.sp, nullptr, a[0], a[1], a[2], a[3], m, m, 0, false, false, fZoom, false,
                                      bFlipped, false, eTheme);
      const bool bMelody = row.eRow >= QV_CHANGEITEM_VOX && row.eRow <= QV_CHANGEITEM_BASS;
      if (bMelody && bFlipped)
        QvDrawInLayer(QV_DRAWLAYER_OVER, [&row, a]() { DrawMelodyKindMarker(row.cell, a[0], a[1], a[3]); });
    }
  }
};

void QvSlide::Draw_GL_CHANGE_BOX(const qvChangeLayout& c, const boost::shared_ptr<QvSection>& spSection, float fZoom,
                                 bool bFlipped, qvTheme eTheme) const {
  if (!c.sp || !spSection) return;
  qvChangeBoxDraw box{*this, c, spSection, fZoom, bFlipped, eTheme};
  box.Set_Colours();
  // The box's record lives in the section's block, which outlasts the layers drawn.
  QvDrawInLayer(QV_DRAWLAYER_FACE, [box]() { box.Draw_Face(); });
  for (unsigned j = 0; j < c.vSubs.size(); ++j) box.Draw_SubChange(j);
  box.Draw_Rows();
}

// ---- Lyric rows ----

void QvSlide::Draw_GL_VOXLINE_HEADERS(const boost::shared_ptr<QvSection>&, float x1, float y1, float x2, float y2,
                                      float fZoom, bool, bool, bool, qvTheme eTheme) const {
  bool abRows[7];
  QvTimelineLyricRow::Get_abShown(*this, abRows);
  double aText[3] = {0.9, 0.9, 0.9};
  QvUniDrawer::Get_cThemeColors(eTheme, false, aText, nullptr, nullptr, nullptr);
  const float s = 11.0f * fZoom, m = (y1 + y2) / 2.0f;
  float x = x1;
  for (int i = 0; i < 7; ++i) {
    if (!abRows[i]) continue;
    float a = x, b = x + QvTimelineLyricRow::kColumns[i] * fZoom;
    x = b;
    if (QvSection::m_bTabFlipped) ApplyFlip(x1, x2, a, b);
    if (i != 1 && i < 4) continue;
    const std::wstring wszHeader = i == 1 && QvSection::m_bTabFlipped ? L"Progression" : kColumnHeaders[i];
    Text(wszHeader, (a + b) / 2.0f, m - 4.4f, aText, 1.0f, s);
    QvUniDrawer::Line_GL_2D(static_cast<float>(aText[0]), static_cast<float>(aText[1]), static_cast<float>(aText[2]), 1.0f,
                            a + 8.0f * fZoom, y1 - 3.0f * fZoom, b - 8.0f * fZoom, y1 - 3.0f * fZoom, 1.0f);
  }
}

void QvSlide::Draw_GL_VOXLINE_ENTRIES(const boost::shared_ptr<QvVoxLine>& spVoxLine, float x1, float y1, float x2,
                                      float y2, float fZoom, bool bPreview, bool bFlipped, bool bPlaying,
                                      qvTheme eTheme) {
  if (!spVoxLine) return;
  const qvLyricRow row = Lay_OutLyricRow(spVoxLine, x1, y1, x2, y2, fZoom, bFlipped);
  Count_LyricRowSyllables(row);
  if (!bPreview) Record_LyricRowBoxes(row);
  Draw_LyricRow(row, bPreview, bPlaying, eTheme);
}

// The row's columns as laid out: the grip, the lyric strip, the syllables, the rhymes, the melody
// strips.
void QvSlide::Draw_LyricRow(const qvLyricRow& row, bool bPreview, bool bPlaying, qvTheme eTheme) const {
  const float y1 = row.y1, y2 = row.y2, mx = row.mx, my = row.my, fZoom = row.fZoom;
  const bool bFlipped = row.bFlipped;
  for (unsigned zi = 0; zi < row.vColumns.size(); ++zi) {
    const int i = row.vColumns[zi].i;
    if (i == 1 || i >= 4) {
      Draw_LyricRowStrip(row, zi, bPreview, eTheme);
      continue;
    }
    for (const qvLyricRow::Cell& cell : row.vCells) {
      if (cell.iColumn != i) continue;
      const float a = cell.x1, b = cell.x2;
      if (i == 0)
        Draw_GL_CELL_SELECT(cell.cell.sp, a, y1, b, y2, mx, my, true, fZoom, bPreview, bFlipped, false, eTheme);
      else if (i == 2)
        Draw_GL_EDIT_VOXLINE_CELL(cell.cell.sp, nullptr, a, y1, b, y2, mx, my, 0, false, false, fZoom, bPreview,
                                  bFlipped, false, eTheme);
      else
        Draw_GL_CELL_RHYMES(boost::static_pointer_cast<QvRhymes>(cell.cell.sp), a, y1, b, y2, mx, my);
    }
  }
  if (!bFlipped && bPlaying) Draw_GL_PROGRESS_NEEDLE(row.sp, row.x1, y1, row.xEnd, y2, {}, {}, eTheme);
}

void QvSlide::Draw_LyricRowStrip(const qvLyricRow& row, unsigned ziColumn, bool bPreview, qvTheme eTheme) const {
  const qvLyricRow::Column& col = row.vColumns[ziColumn];
  const qvSectionTrack eTrack = col.i == 1 ? QV_SECTIONTRACK_LYRICS : static_cast<qvSectionTrack>(col.i - 3);
  const boost::shared_ptr<QvVoxLine>& spVoxLine = row.sp;
  if (!spVoxLine->Get_pvspTrack(static_cast<unsigned>(eTrack))) return;
  const float x1 = col.a, y1 = row.y1, x2 = col.b, y2 = row.y2, mx = row.mx, my = row.my;
  // The strip's cells are clipped to it; the scissor before is put back.
  GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint aiBox[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, aiBox);
  glEnable(GL_SCISSOR_TEST);
  const float sx1 = x1 + mx, sx2 = x2 - mx;
  glScissor(static_cast<GLint>(sx1), static_cast<GLint>(y1), std::max(0, static_cast<GLint>(sx2 - sx1)),
            std::max(0, static_cast<GLint>(y2 - y1)));
  if (SelectedOrParent(*spVoxLine))
    QvUniDrawer::DrawBlueSelectBar_GL(WorkBox(), x1 + mx, y1 + my, x2 - mx, y2 - my, 1.0f, QV_ITEMTYPE_VOXLINE, true,
                                      bPreview);
  for (const qvLyricRow::Cell& cell : row.vCells)
    if (cell.iColumn == col.i)
      Draw_GL_EDIT_VOXLINE_CELL(cell.cell.sp, nullptr, cell.x1, y1, cell.x2, y2, cell.mx, my, 0, false, false,
                                row.fZoom, bPreview, row.bFlipped, false, eTheme);
  glScissor(aiBox[0], aiBox[1], aiBox[2], aiBox[3]);
  if (!bScissor) glDisable(GL_SCISSOR_TEST);
}

void QvSlide::Draw_GL_CELL_SELECT(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2,
                                  float mx, float my, bool bBackground, float fZoom, bool bPreview, bool bFlipped,
                                  bool, qvTheme eTheme) const {
  if (bFlipped || !spItem) return;
  const float r1 = x1 + mx, s1 = y1 + my, r2 = x2 - mx, s2 = y2 - my;
  if (bBackground) {
    if (SelectedOrParent(*spItem))
      QvUniDrawer::DrawBlueSelectBar_GL(WorkBox(), r1, s1, r2, s2, 1.0f, spItem->Get_eItemType(), true, bPreview);
    QvGLTexture::DrawPreviewRectangle(r1, s1, r2, s2);
  }
  const float h = 4.0f * fZoom, cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
  const int iFrame = !spItem->m_bSelected && eTheme != QV_THEME_WHITE_ON_BLACK ? 121 : 70;
  Skin(QV_SUBTEX_MISC_ICONS, iFrame, cx - h, cy - h, cx + h, cy + h, 1);
}

// ---- Cells and needles ----

namespace {
// Whether what is drawn in the rectangle (in the units the current matrices map to the window) can
// show: false only when it lies wholly outside the viewport or the scissor box in force. True
// whenever the matrices are more than a scale and an offset in x and y.
bool SectionRectShows(float x1, float y1, float x2, float y2) {
  QvWindowPixels w;
  if (!QvWindowPixelsOf(x1, y1, x2, y2, &w)) return true;
  const GLint* aiViewport = w.aiViewport;
  const float ax[2] = {static_cast<float>(w.x1), static_cast<float>(w.x2)};
  const float ay[2] = {static_cast<float>(w.y1), static_cast<float>(w.y2)};
  float fLeft = static_cast<float>(aiViewport[0]), fBottom = static_cast<float>(aiViewport[1]);
  float fRight = fLeft + static_cast<float>(aiViewport[2]), fTop = fBottom + static_cast<float>(aiViewport[3]);
  if (glIsEnabled(GL_SCISSOR_TEST)) {
    GLint aiScissor[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
    fLeft = std::max(fLeft, static_cast<float>(aiScissor[0]));
    fBottom = std::max(fBottom, static_cast<float>(aiScissor[1]));
    fRight = std::min(fRight, static_cast<float>(aiScissor[0] + aiScissor[2]));
    fTop = std::min(fTop, static_cast<float>(aiScissor[1] + aiScissor[3]));
  }
  return ax[1] > fLeft && ax[0] < fRight && ay[1] > fBottom && ay[0] < fTop;
}

// A chord cell's marker icons right of its picture up to the cell's right edge: one fills the
// height less the margins, two share it; dimmed while the chord is muted.
void DrawChordStatus(const boost::shared_ptr<QvItem>& spChord, float x1, float y1, float x2, float y2, float my,
                     bool bSelected, qvTheme eTheme) {
  double aSecond[3] = {0.15, 0.15, 0.15};
  QvUniDrawer::Get_cThemeColors(eTheme, false, nullptr, aSecond, nullptr, nullptr);
  int aiFrames[2];
  QvSlide::Get_iChordStatusFrames(spChord, bSelected || aSecond[0] < 0.5, aiFrames);
  const int nIcons = (aiFrames[0] != 0) + (aiFrames[1] != 0);
  const float t = y2 - 6.0f * my, b = y1 + 6.0f * my;
  if (nIcons > 0 && t > b && x2 > x1) {
    const float h = (t - b) / static_cast<float>(nIcons);
    float top = t;
    const int eState = spChord->m_bMuted ? 0 : 1;
    for (const int iFrame : aiFrames) {
      if (iFrame == 0) continue;
      const float w = std::min(h, x2 - x1);
      Skin(QV_SUBTEX_MISC_ICONS, iFrame, x1, top - h, x1 + w, top, eState);
      top -= h;
    }
  }
}
// A text cell's line (a lyric line from its left, a name centred), or the text it is given.
void Draw_VoxLineCellText(const boost::shared_ptr<QvItem>& spItem, const wchar_t* wszText, float x1, float x2, float cy,
                          float mx, float fZoom, const double* pColor) {
  const qvItemType eType = spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_TEXT_LINE;
  const bool bLine = eType == QV_ITEMTYPE_TEXT_LINE;
  std::wstring wsz;
  if (wszText)
    wsz = wszText;
  else
    wsz = QvSlide::Get_wszCellText(spItem ? (bLine ? spItem->Get_wszText() : spItem->Get_wszName()) : std::wstring(),
                                   x2 - x1 - 2.0f * mx);
  const float fSize = kCellTextSize * fZoom;
  if (bLine) {
    const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
    const float afColor[4] = {static_cast<float>(pColor[0]), static_cast<float>(pColor[1]),
                              static_cast<float>(pColor[2]), 1.0f};
    spFont->DrawText_GL(wsz, x1 + 3.0f * mx, cy - 5.5f * fZoom, afColor, fSize);
  } else {
    Text(wsz, (x1 + x2) / 2.0f, cy - 5.5f * fZoom, pColor, 1.0f, fSize);
  }
}
}  // namespace

std::wstring QvSlide::Get_wszCellText(const std::wstring& wszText, float fWidth) {
  if (wszText.empty()) return L"...";
  QvStandardFontHost& font = QvStandardFontHost::Get();
  if (font.Get_fStringWidth(wszText, kCellTextSize) <= fWidth) return wszText;
  return font.Get_szFitStringToWidth(fWidth, wszText, kCellTextSize) + L"..";
}

// A chord's, drum pattern's or melody's cell (mx, my its margins): its micro picture, or "..." for a
// chord that draws none, and a chord's status marks and lock shade. A chord cell scrolled out of the
// panel's clip draws no picture: none of it would show.
void QvSlide::Draw_GL_VOXLINE_CELL_PICTURE(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2,
                                           float y2, float mx, float my, float fZoom, const double* pColor,
                                           qvTheme eTheme) const {
  const qvItemType eType = spItem->Get_eItemType();
  const float r1 = x1 + mx, s1 = y1 + my, r2 = x2 - mx, s2 = y2 - my, cy = (y1 + y2) / 2.0f;
  const float H = y2 - y1, f = eType == QV_ITEMTYPE_CHORD ? 0.6f : 1.0f;
  const bool bKeyboard = spItem->Get_eChordInstrument() == QV_CHORDINSTRUMENT_KEYBOARD;
  const float ph = f * H, pw = bKeyboard ? (eType == QV_ITEMTYPE_CHORD ? 4.0f : 2.0f) * f * H : f * H;
  const float cx = (x1 + x2) / 2.0f;
  const bool bDrawn = eType == QV_ITEMTYPE_MELODY || spItem->Get_eChangeHandling() == static_cast<qvChangeHandling>(0) ||
                      static_cast<int>(spItem->Get_eDegree()) != 0;
  const float fMargin = ph + 4.0f;
  const bool bShows = eType != QV_ITEMTYPE_CHORD ||
                      SectionRectShows(std::min(x1, cx - pw / 2) - fMargin, y1 - fMargin,
                                       std::max(x2, cx + pw / 2) + fMargin, y2 + fMargin);
  if (!bShows) return;
  // A guitar or bass diagram's thin strings and frets lie over the section's colour, a ramp from
  // dark to light: on a light plate of their own, in near black, they read whatever lies behind.
  // (The keyboard diagram has its white keys for a plate.)
  // Each piece in its layer: a block of cells draws its plates, pictures, marks and shades each
  // one after another (a chord's icon hands its own pieces over).
  const bool bPlate = bDrawn && eType == QV_ITEMTYPE_CHORD && !bKeyboard;
  if (bPlate) {
    const float fPad = std::max(2.0f, 0.08f * ph);
    QvDrawInLayer(QV_DRAWLAYER_PLATE, [=]() {
      QvUniDrawer::FlatQuad_GL_2D(kDiagramPlate[0], kDiagramPlate[1], kDiagramPlate[2], 1.0f, cx - pw / 2 - fPad,
                                  cy - ph / 2 - fPad, cx + pw / 2 + fPad, cy + ph / 2 + fPad);
    });
  }
  const std::array<double, 3> aColor = {pColor[0], pColor[1], pColor[2]};
  const float afIcon[4] = {bPlate ? kDiagramInk : static_cast<float>(pColor[0]),
                           bPlate ? kDiagramInk : static_cast<float>(pColor[1]),
                           bPlate ? kDiagramInk : static_cast<float>(pColor[2]), bPlate ? 1.0f : 0.7f};
  const auto DrawIcon = [=]() {
    spItem->DrawMicroIcon_GL(eType != QV_ITEMTYPE_CHORD, static_cast<qvFloatingBox>(WorkBox()),
                             static_cast<qvInstrStyle>(bKeyboard ? 1 : 0), cx - pw / 2, cy - ph / 2, cx + pw / 2,
                             cy + ph / 2, afIcon[0], afIcon[1], afIcon[2], afIcon[3], static_cast<float>(aColor[0]),
                             static_cast<float>(aColor[1]), static_cast<float>(aColor[2]));
  };
  if (bDrawn && eType == QV_ITEMTYPE_CHORD)
    DrawIcon();
  else if (bDrawn)
    QvDrawInLayer(QV_DRAWLAYER_PICTURE, DrawIcon);
  else
    QvDrawInLayer(QV_DRAWLAYER_PICTURE,
                  [=]() { Text(L"...", cx, cy - 5.5f * fZoom, aColor.data(), 1.0f, kCellTextSize); });
  if (eType != QV_ITEMTYPE_CHORD) return;
  QvDrawInLayer(QV_DRAWLAYER_MARKS,
                [=]() { DrawChordStatus(spItem, cx + pw / 2, y1, x2, y2, my, spItem->m_bSelected, eTheme); });
  // A locked chord: the cell covered twice by the half-opaque lock shade.
  if (spItem->Get_bLocked())
    QvDrawInLayer(QV_DRAWLAYER_SHADE, [=]() {
      for (int i = 0; i < 2; ++i)
        QvUISkinHost::Get_spHost()->Draw_GLTextureUI(QV_SUBTEX_SECTION_PLATE, 0, r1, s1, r2, s2, false, 0.5f, 1, 1.0f,
                                                     nullptr, false);
    });
}

void QvSlide::Draw_GL_EDIT_VOXLINE_CELL(const boost::shared_ptr<QvItem>& spItem, const wchar_t* wszText, float x1,
                                        float y1, float x2, float y2, float mx, float my, int iSkinFrame, bool bOutline,
                                        bool, float fZoom, bool bPreview, bool bFlipped, bool, qvTheme eTheme) const {
  const qvItemType eType = spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_TEXT_LINE;
  const float r1 = x1 + mx, s1 = y1 + my, r2 = x2 - mx, s2 = y2 - my;
  double aText[3] = {0.9, 0.9, 0.9}, aHigh[3] = {0.9, 0.9, 0.9};
  QvUniDrawer::Get_cThemeColors(eTheme, bFlipped, aText, nullptr, aHigh, nullptr);
  const bool bSel = spItem && (spItem->m_bSelected || (eType == QV_ITEMTYPE_SYLLABLES && spItem->Get_bParentSelected()));
  // The pieces in their layers, under the picture first (in a block of cells drawn together).
  QvDrawInLayer(QV_DRAWLAYER_UNDER, [=]() {
    if (bSel)
      QvUniDrawer::DrawBlueSelectBar_GL(WorkBox(), r1, s1, r2, s2, 1.0f, eType, true, bPreview);
    else if (spItem && spItem->Get_bDragDropTarget()) {
      const float k = eType == QV_ITEMTYPE_TEXT_LINE ? 2.0f * fZoom : 0.0f;
      Skin(QV_SUBTEX_PLATE, 0, x1 + k, y1, x2 - k, y2, 1);
    }
    QvGLTexture::DrawPreviewRectangle(r1, s1, r2, s2);
    if (bOutline && eType != QV_ITEMTYPE_TEXT_LINE)
      QvUniDrawer::LineLoop_GL(r1 + 2, s1 + 1, r2 - 2, s2 - 2, 1, 1, 1, 1, 1);
    if (bFlipped && spItem) Draw_GL_CONNECTOR(spItem, x1, y1, x2, y2, fZoom, bPreview);
  });
  const double* pColor = spItem && SelectedOrParent(*spItem) ? aHigh : aText;
  const std::array<double, 3> aColor = {pColor[0], pColor[1], pColor[2]};
  const float cy = (y1 + y2) / 2.0f;
  if (!bFlipped && iSkinFrame == 0) {
    const bool bPicture = eType == QV_ITEMTYPE_CHORD || eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY;
    if (bPicture && spItem)
      Draw_GL_VOXLINE_CELL_PICTURE(spItem, x1, y1, x2, y2, mx, my, fZoom, pColor, eTheme);
    else
      QvDrawInLayer(QV_DRAWLAYER_PICTURE, [=, wsz = wszText ? std::wstring(wszText) : std::wstring()]() {
        Draw_VoxLineCellText(spItem, wszText ? wsz.c_str() : nullptr, x1, x2, cy, mx, fZoom, aColor.data());
      });
  } else if (!bFlipped && iSkinFrame != 0) {
    const float s = std::min(x2 - x1 - 2 * mx, y2 - y1 - 2 * my), cx = (x1 + x2) / 2.0f;
    QvDrawInLayer(QV_DRAWLAYER_PICTURE,
                  [=]() { Skin(QV_SUBTEX_ICONS, iSkinFrame, cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, 1); });
  }
  if (spItem && spItem->Get_bConnectorDependant()) {
    const bool bNote = eType == QV_ITEMTYPE_NOTE;
    const float ix = QvSection::m_bTabFlipped ? (bNote ? x1 : x1 + 10) : (bNote ? x2 : x2 - 10);
    const float iy = bNote ? y2 - 7.5f : cy;
    const int eElement = spItem->Get_bConnectorDependantAndAssigned() ? 8 : 7;
    QvDrawInLayer(QV_DRAWLAYER_OVER, [=]() { Skin(eElement, 0, ix - 5, iy - 5, ix + 5, iy + 5, 1); });
  }
}

void QvSlide::Get_iChordStatusFrames(const boost::shared_ptr<QvItem>& spChord, bool bDark, int* piFrames) {
  piFrames[0] = piFrames[1] = 0;
  const boost::shared_ptr<QvChord> sp = boost::dynamic_pointer_cast<QvChord>(spChord);
  if (!sp) return;
  if (sp->Get_bAutoVoicing()) piFrames[0] = bDark ? 86 : 119;
  const int v = static_cast<int>(sp->Get_eConstraint());
  if (v != 0) piFrames[1] = (bDark ? 81 : 114) + v;
}

void QvSlide::Draw_GL_CONNECTOR(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2,
                                float fZoom, bool bPreview) const {
  if (!spItem) return;
  const qvItemType eType = spItem->Get_eItemType();
  if (eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_CHANGE || eType == QV_ITEMTYPE_MELODY)
    Skin(QV_SUBTEX_SECTION_PLATE, 0, x1, y1, x2, y2, bPreview ? 0 : 1);
  std::array<float, 4> p = {};
  if (!Lay_OutPlug(*spItem, x1, y1, x2, y2, fZoom, &p)) return;
  Skin(QV_SUBTEX_MISC_ICONS, 77, p[0], p[1], p[2], p[3], 1);
}

void QvSlide::Draw_GL_PROGRESS_NEEDLE(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2,
                                      const boost::shared_ptr<QvChange>& spFirst,
                                      const boost::shared_ptr<QvChange>& spLast, qvTheme eTheme) const {
  if (!spItem) return;
  const qvItemType eType = spItem->Get_eItemType();
  if (eType != QV_ITEMTYPE_CLIP && eType != QV_ITEMTYPE_VOXLINE && eType != QV_ITEMTYPE_CHANGE) return;
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  // The same mapping as the timeline's needle: song beats, the count-off not counted.
  const double p = spSound->Get_bPlaying() ? Get_fSongBeats_From_fPlayed(spSound->m_fPlayed) : 0.0;
  double s = spItem->Get_fBeat(QV_ITEMBEAT_TIME), e = s + spItem->Get_fBeat(QV_ITEMBEAT_DURATION);
  if (eType == QV_ITEMTYPE_CLIP) {
    if (!spFirst || !spLast) return;
    s = spFirst->Get_fBeat(QV_ITEMBEAT_TIME);
    e = spLast->Get_fBeat(QV_ITEMBEAT_TIME) + spLast->Get_fBeat(QV_ITEMBEAT_DURATION);
  }
  if (!(s <= p && p <= e)) return;
  double aColor[3] = {0.9, 0.9, 0.9};
  QvUniDrawer::Get_cThemeColors(eTheme, false, aColor, nullptr, nullptr, nullptr);
  const float r = static_cast<float>(aColor[0]), g = static_cast<float>(aColor[1]), b = static_cast<float>(aColor[2]);
  if (eType == QV_ITEMTYPE_VOXLINE) {
    QvUniDrawer::Line_GL_2D(r, g, b, 1, x1, y1, x2, y1, 2);
    return;
  }
  // A span of no length puts the needle at its start instead of dividing by zero.
  const double t = e > s ? (p - s) / (e - s) : 0.0;
  const float x = x1 + (x2 - x1) * static_cast<float>(t);
  float v1 = y1, v2 = y2;
  if (eType == QV_ITEMTYPE_CHANGE)
    if (const boost::shared_ptr<QvChange> spParent = spItem->Get_spParentChange())
      if (const QvBBox* pBox = spParent->Get_pbbox(QV_ITEMBBOX_SCREEN)) {
        v1 = static_cast<float>(pBox->m_fYMin);
        v2 = static_cast<float>(pBox->m_fYMax);
      }
  if (eType == QV_ITEMTYPE_CHANGE) {
    const float h = v2 - v1;
    const float afCorners[8] = {x, v1, x, v2, x - 20, v1 + 0.55f * h, x - 20, v1 + 0.45f * h};
    const float aafColors[4][4] = {{r, g, b, 0.75f}, {r, g, b, 0.75f}, {r, g, b, 0}, {r, g, b, 0}};
    QvUniDrawer::SmoothQuad_GL_2D(afCorners, aafColors);
  }
  QvUniDrawer::Line_GL_2D(r, g, b, 1, x, v1, x, v2, 2);
}
