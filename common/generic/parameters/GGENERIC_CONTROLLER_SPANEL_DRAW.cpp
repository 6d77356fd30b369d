// The set-up panel's face: its 31 elements laid on a grid of the panel rectangle and the two
// picture galleries. It only reads what the presses and keys chose
// (GGENERIC_CONTROLLER_SPANEL_PRESS.cpp); the boxes the presses read are recorded before the
// drawing, by GGENERIC_CONTROLLER_SPANEL_LAYOUT.cpp from the grid and the galleries' walk here.
//
// Sections:
// ---- Layout ----
// ---- Drawing ----
// ---- Galleries ----
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL_GALLERY.h"

#include <algorithm>
#include <cmath>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "geometry/QvSliderData.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_UTILS.h"

// ---- Layout ----

namespace {

// Each element's grid cell: first and last vertical line, first and last horizontal line; its
// change flag (0 none) and text size.
struct qvElementRow {
  // These four index the X and Y arrays that Get_fGrid fills, and Y rises from the panel's bottom
  // edge, so {9, 10, 0, 1} sits in the lowest row. A number past 14 for x or 9 for y would read
  // outside the arrays.
  int x0, x1, y0, y1, eChange;
  float fSize;
};
// The position in the table is the element number that the switches below, the click test and the
// box lookup use, so a row can't be inserted or moved without renumbering them. Elements 18 to 21
// repeat the cells of 13 to 16, and 22 and 23 repeat those of 8 and 17; Get_fElementRect moves
// them apart.
constexpr qvElementRow s_aElements[QV_SPANELBBOX_COUNT] = {
    {0, 14, 7, 8, 0, 11},  {11, 12, 7, 8, 25, 11}, {11, 12, 7, 8, 0, 11},  {1, 2, 6, 7, 0, 11},
    {1, 12, 6, 7, 11, 16}, {12, 13, 6, 7, 0, 11},  {1, 2, 5, 6, 0, 11},    {2, 4, 5, 6, 13, 11},
    {4, 5, 5, 6, 0, 11},   {7, 8, 5, 6, 0, 11},    {8, 12, 5, 6, 14, 11},  {12, 13, 5, 6, 0, 11},
    {1, 2, 4, 5, 0, 11},   {2, 10, 4, 5, 15, 11},  {2, 10, 4, 5, 16, 11},  {2, 10, 4, 5, 17, 11},
    {2, 10, 4, 5, 18, 11}, {12, 13, 4, 5, 0, 11},  {2, 10, 4, 5, 15, 11},  {2, 10, 4, 5, 16, 11},
    {2, 10, 4, 5, 17, 11}, {2, 10, 4, 5, 18, 11},  {4, 5, 5, 6, 0, 11},    {12, 13, 4, 5, 0, 11},
    {0, 14, 3, 4, 0, 11},  {1, 2, 2, 3, 0, 11},    {3, 8, 2, 3, 21, 11},   {9, 13, 2, 3, 0, 11},
    {0, 14, 1, 3, 0, 11},  {9, 10, 0, 1, 0, 11},   {11, 13, 0, 1, 0, 11}};

// Stands in for an empty name in the drawing loop, which compares against it to choose the dot
// instead of text.
const wchar_t kUndefined[] = L"|||";
const float kText[3] = {0.9f, 0.9f, 0.9f};
constexpr int kMisc = 118, kButtons = 0, kFrameActive = 115, kFrameInactive = 116;
constexpr int kTipBpm = QV_TOOLTIP_POPUP_BPM, kTipRefMedia = QV_TOOLTIP_POPUP_REFMEDIA,
              kTipImages = QV_TOOLTIP_POPUP_IMAGES;

boost::shared_ptr<QvGeoDrawHost> Draw() { return QvGeoDrawHost::Get_spGeoDrawHost(); }

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, int iState) {
  Draw()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, 1.0f, iState);
}

// A changed value is written in pure green, an unchanged one in the light grey of kText.
void Text(const std::wstring& wsz, qvTextAlign eAlign, float x0, float y0, float x1, float y1, bool bChanged, float fSize) {
  const float r = bChanged ? 0.0f : kText[0], g = bChanged ? 1.0f : kText[1], b = bChanged ? 0.0f : kText[2];
  Draw()->Draw_TextRect(wsz, eAlign, x0, y0, x1, y1, r, g, b, 1.0f, fSize);
}

std::wstring FileName(const boost::filesystem::path& wfsPath) { return QvWidePath(QvStdPath(wfsPath).filename()); }
std::wstring FileStem(const boost::filesystem::path& wfsPath) { return QvWidePath(QvStdPath(wfsPath).stem()); }

// The control number passed here is the element number, so the buttons need no table of their own.
bool Clicked(unsigned iControl) {
  return QvControllerHost::Get_spHost()->ButtonClick_Get_bClicked(QV_FLOATINGBOX_SLIDE_PANEL, iControl);
}

}  // namespace

// Fills all of X[0..14] and Y[0..9], so the caller must provide at least 15 and 10 floats. The
// order matters: the edges come first, then the middle X[6], and the rest hang on those. Indices
// don't promise left-to-right order: for x1 = 0 and x2 = 409, X[6] is 207 but X[9] is 195.
void QvControllerSPanel::Get_fGrid(float x1, float y1, float x2, float y2, float* X, float* Y) {
  X[0] = x1 + 7.0f;
  X[14] = x2 - 2.0f;
  X[1] = X[0] + 12.0f;
  X[2] = X[1] + 100.0f;
  X[6] = (X[0] + X[14]) / 2.0f;
  X[3] = X[6] - 66.5f;
  X[5] = X[6] - 12.0f;
  X[4] = X[5] - 32.0f;
  X[7] = X[6] + 12.0f;
  X[8] = X[6] + 66.5f;
  X[13] = X[14] - 12.0f;
  X[12] = X[13] - 32.0f;
  X[11] = X[13] - 94.0f;
  X[10] = X[11] - 12.0f;
  X[9] = X[10] - 94.0f;
  // A panel lower than its full 559 (in a short view) takes what it lacks from its two galleries, as
  // much from each as its share of the 352 they have at full height: the rows and the buttons keep
  // their size and every one a place, and the galleries scroll what they no longer show.
  constexpr float kFullHeight = 559.0f, kGalleries = 352.0f, kModels = 128.0f;
  // A panel 400 high leaves 400 - 207 = 193 for the galleries, a share of about 0.55: the lower
  // one gets about 70 of its 128 and the upper the other 123. The clamp keeps the share at 1 above
  // 559, where all the extra height goes to the upper gallery, and stops it going negative below
  // 207.
  const float fShare = std::clamp((y2 - y1 - (kFullHeight - kGalleries)) / kGalleries, 0.0f, 1.0f);
  Y[0] = y1;
  Y[1] = Y[0] + 38.0f;
  Y[2] = Y[1] + kModels * fShare;
  Y[3] = Y[2] + 32.0f;
  Y[9] = y2;
  Y[8] = y2 - 21.0f;
  Y[7] = Y[8] - 20.0f;
  Y[6] = Y[7] - 32.0f;
  Y[5] = Y[6] - 32.0f;
  Y[4] = Y[5] - 32.0f;
}

// Turns a table cell into the element's real rectangle. A false return leaves the four outputs
// untouched, so the caller must skip that element.
bool QvControllerSPanel::Get_fElementRect(int e, const float* X, const float* Y, float* px0, float* py0, float* px1,
                                          float* py1) {
  // Elements 25 to 27 keep their table rows so that the later numbers hold, but get no rectangle.
  // Their strip between Y[2] and Y[3] belongs to element 28, which runs from Y[1] to Y[3] and is
  // therefore 32 taller than its scaled share.
  if (e < 0 || e >= QV_SPANELBBOX_COUNT || (e >= 25 && e <= 27)) return false;
  const qvElementRow& r = s_aElements[e];
  float x0 = X[r.x0], x1 = X[r.x1], y0 = Y[r.y0], y1 = Y[r.y1];
  // Apart from the two galleries, each element becomes a band 20 high about the middle of its row,
  // whatever the row's height. The 38-high bottom row thus gives buttons from 9 to 29 above the
  // panel's edge.
  if (e != 24 && e != 28) {
    const float cy = (y0 + y1) / 2.0f;
    y0 = cy - 10.0f;
    y1 = cy + 10.0f;
  }
  if (e == 0) x0 = X[0] + 8.0f, x1 = X[14] - 8.0f;
  if (e == 7) x0 = X[0] + 60.0f, x1 = X[6] - 60.0f;
  if (e == 10) x0 = X[6] + 60.0f, x1 = X[14] - 60.0f;
  // Four equal picture slots share the space between 60 in from the left and 60 in from the right,
  // meeting at the middle. With X[0] = 7 and X[14] = 407 they run 67-137, 137-207, 207-277 and
  // 277-347. Both number ranges map to slots 0 to 3.
  if ((e >= 13 && e <= 16) || (e >= 18 && e <= 21)) {
    const float a = X[0] + 60.0f, b = X[14] - 60.0f, q1 = (a + X[6]) / 2.0f, q3 = (X[6] + b) / 2.0f;
    const float aL[4] = {a, q1, X[6], q3}, aR[4] = {q1, X[6], q3, b};
    const int n = (e <= 16 ? e - 13 : e - 18);
    x0 = aL[n];
    x1 = aR[n];
    // The delete badge's box is its slot's moved 10 right and 10 up, so the badge is centred off
    // the picture's middle.
    if (e >= 18) x0 += 10.0f, x1 += 10.0f, y0 += 10.0f, y1 += 10.0f;
  }
  // The tempo text and its dot ignore the band computed above and sit 8 to 24 above Y[7]. The text
  // is 70 wide and ends 4 before the 16-wide dot; both are measured from X[12].
  if (e == 1 || e == 2) {
    y0 = Y[7] + 8.0f;
    y1 = Y[7] + 24.0f;
    if (e == 2) x0 = X[12] - 27.0f, x1 = X[12] - 11.0f;
    else x0 = X[12] - 101.0f, x1 = X[12] - 31.0f;
  }
  // These dots share a cell with buttons 8 and 17, so they move 20 left to stand beside them.
  if (e == 22 || e == 23) x0 -= 20.0f, x1 -= 20.0f;
  *px0 = x0;
  *py0 = y0;
  *px1 = x1;
  *py1 = y1;
  return true;
}

// QV_TOOLTIP_COUNT means the element has no button tip; the drawing loop tests for it before
// laying an area.
qvToolTip QvControllerSPanel::Get_eButtonToolTip(int eElement) {
  switch (eElement) {
    case 5: return QV_TOOLTIP_SPANEL_PROJECT;
    case 8: return QV_TOOLTIP_SPANEL_REFMEDIA;
    case 11: return QV_TOOLTIP_SPANEL_NOTATION;
    case 17: return QV_TOOLTIP_SPANEL_IMAGES;
    case 29: return QV_TOOLTIP_SPANEL_CANCEL;
    case 30: return QV_TOOLTIP_SPANEL_CHOOSE;
    default: return QV_TOOLTIP_COUNT;
  }
}

// Drawing lays these areas with the visible flag set, so they stay in the host until this turns
// them off.
void QvControllerSPanel::Clear_ToolTips() {
  // The dots' areas go with the buttons' (the tempo dot's is the dashboard's too, which lays it again).
  for (const int eTip : {kTipRefMedia, kTipImages})
    Draw()->Set_fToolTipBox(eTip, 0.0f, 0.0f, 0.0f, 0.0f, false);
  // Both this loop and the next walk the enum by value, so a panel tip declared outside the two
  // ranges would not be cleared here, and a foreign one declared inside them would be.
  for (int eTip = QV_TOOLTIP_SPANEL_PROJECT; eTip <= QV_TOOLTIP_SPANEL_CHOOSE; ++eTip)
    Draw()->Set_fToolTipBox(eTip, 0.0f, 0.0f, 0.0f, 0.0f, false);
  for (int eTip = QV_TOOLTIP_SPANEL_REFMEDIA_KIND; eTip <= QV_TOOLTIP_SPANEL_IMAGE_NONE_4; ++eTip)
    Draw()->Set_fToolTipBox(eTip, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

const QvBBox& QvControllerSPanel::Get_kBBox(int eElement) const {
  // Gives an out-of-range number something lasting to refer to, since the result is returned by
  // reference.
  static const QvBBox s_empty;
  return eElement >= 0 && eElement < QV_SPANELBBOX_COUNT ? m_kBBox[static_cast<size_t>(eElement)] : s_empty;
}

std::wstring QvControllerSPanel::Get_wszProjectText() const {
  const boost::filesystem::path& wfsProject = m_wfsSPanelPath[QV_SPANELPATH_PROJECT];
  return wfsProject.empty() ? L"Untitled.lesson" : FileName(wfsProject);
}

// Joins the score's name and the MIDI file's. A score titled "Sonata" with take1.mid gives
// "Sonata, take1.mid"; a blank score, or none, with the same MIDI file gives just "take1.mid".
// With neither chosen the text is empty, which the row draws as a dot.
std::wstring QvControllerSPanel::Get_wszScoreText() const {
  const boost::filesystem::path& wfsScore = m_wfsSPanelPath[QV_SPANELPATH_NOTATION];
  const boost::filesystem::path& wfsMidi = m_wfsSPanelPath[QV_SPANELPATH_MIDI];
  const bool bSlides =
      m_spSlide && !wfsScore.empty() && wfsScore.native() == m_wfsFromSlide[QV_SPANELPATH_NOTATION].native();
  std::wstring wszScore = bSlides ? std::wstring() : FileName(wfsScore);
  bool bBlank = false;
  if (bSlides) {
    // The slide's score lives in the lesson under a file name of the lesson's making
    // ("Notation01.xno" for a template's staff): the teacher knows it by its title.
    const boost::shared_ptr<QvNotation> spNotation = m_spSlide->Get_spSlideMedia_NOTATION();
    // The title is fetched straight into wszScore, and an empty one counts as missing. The
    // fallback then depends on the notes: none at all reads "Blank Score", otherwise the file's
    // name without its extension. A slide without a notation object takes the file name too, since
    // it can't be called blank.
    if (!spNotation || !spNotation->Get_wszMetadata(L"TITLE", wszScore) || wszScore.empty()) {
      bBlank = spNotation && spNotation->Get_nTotalNotes() == 0;
      wszScore = bBlank ? L"Blank Score" : FileStem(wfsScore);
    }
  }
  if (wfsMidi.empty()) return wszScore;
  return (wszScore.empty() || bBlank ? std::wstring() : wszScore + L", ") + FileName(wfsMidi);
}

// Tells whether a press target stands for removing what its slot holds. Elements 8 and 11 change
// their picture by it, while the badges 18 to 21 are drawn only when it is true.
bool QvControllerSPanel::Get_bShowDeleteBtn(int eElement) const {
  switch (eElement) {
    case 8: {
      const boost::shared_ptr<QvMediaEntry>& spEntry = m_spSPanelMediaEntry[QV_SPANELPATH_REFMEDIA];
      // Automatic audio is an entry too, but it offers no delete, in keeping with its row showing
      // the empty dot.
      return spEntry && !spEntry->Get_bAutoAudio();
    }
    case 11: return static_cast<bool>(m_spSPanelMediaEntry[QV_SPANELPATH_NOTATION]);
    case 18: case 19: case 20: case 21: return static_cast<bool>(m_spSPanelMediaEntry[QV_SPANELPATH_IMAGE01 + eElement - 18]);
    default: return false;
  }
}

// ---- Drawing ----

void QvControllerSPanel::Draw_GL_PANEL(float x1, float y1, float x2, float y2, QvSliderData* pTemplates,
                                       QvSliderData* pModels) {
  // Takes the same rectangle and sliders as the drawing below, so that the recorded boxes and the
  // picture agree; passing different ones would part them.
  Lay_Out(x1, y1, x2, y2, pTemplates, pModels);
  float X[15], Y[10];
  Get_fGrid(x1, y1, x2, y2, X, Y);
  // Elements are painted in number order, so later ones cover earlier ones: the badges 18 to 21
  // must come after the pictures 13 to 16 they sit on.
  for (int e = 0; e < QV_SPANELBBOX_COUNT; ++e) {
    float x0 = 0, y0 = 0, xe = 0, ye = 0;
    if (!Get_fElementRect(e, X, Y, &x0, &y0, &xe, &ye)) continue;
    const float cx = (x0 + xe) / 2.0f, cy = (y0 + ye) / 2.0f, w = xe - x0, h = ye - y0;
    // The score row names the MIDI file too, and shows its change as the score's.
    const bool bChanged = (s_aElements[e].eChange != 0 && m_bChanged[static_cast<size_t>(s_aElements[e].eChange)]) ||
                          (e == 10 && m_bChanged[static_cast<size_t>(Get_eItemChange(QV_SPANELPATH_MIDI))]);
    const float fSize = s_aElements[e].fSize;
    switch (e) {
      case 0: {
        // The slide number is sized from the whole title band, not from its own cell, which
        // supplies only the centre. The band is 41 high, so the text is 32.8 high and set 8 below
        // the band's middle.
        const float T = y2 - Y[7];
        const std::wstring wsz = m_spSlide ? m_spSlide->Get_wszSlideNumber() : L"1";
        const float yc = Y[7] + T / 2.0f - 8.0f;
        Draw()->Draw_TextRect(wsz, QV_TEXTALIGN_CENTERED, cx - T / 2.0f, yc - 0.4f * T, cx + T / 2.0f, yc + 0.4f * T,
                              kText[0], kText[1], kText[2], 1.0f, 0.8f * T);
        break;
      }
      case 1: {
        const double rgba[4] = {0.9, 0.9, 0.9, 1.0};
        QvMusicUtils::DrawIcon_GL_NOTE_REST(QV_NOTEDURATION_QUARTER, QV_SYMBOLTYPE_NOTE, rgba, x0, y0, x0 + 0.3f * w,
                                            ye + h / 2.0f);
        Text(L"= " + std::to_wstring(m_nBpm), QV_TEXTALIGN_LEFT, x0 + 0.3f * w, y0, xe, ye, bChanged, 11.0f);
        break;
      }
      case 2: QvUniDrawer::Draw_DotPopup_GL(true, kTipBpm, QV_DIRECTION_RIGHT, x0, y0, xe, ye, true); break;
      case 3: Text(L"Project:", QV_TEXTALIGN_LEFT, x0, y0, xe, ye, false, fSize); break;
      // The value rows share three outcomes: a dot when nothing is chosen, the name when there is
      // a path but no media entry, and a preview when there is an entry. The green change colour
      // appears only on the name.
      case 4: case 7: case 10: case 13: case 14: case 15: case 16: {
        const QvGLScissor clip(X[0], y1, X[14], y2);
        std::wstring wsz;
        boost::shared_ptr<QvMediaEntry> spEntry;
        if (e == 4) wsz = Get_wszProjectText();
        if (e == 10) wsz = Get_wszScoreText();
        if (e == 7) spEntry = m_spSPanelMediaEntry[QV_SPANELPATH_REFMEDIA];
        if (e >= 13) spEntry = m_spSPanelMediaEntry[QV_SPANELPATH_IMAGE01 + e - 13];
        if (e == 7) wsz = FileName(m_wfsSPanelPath[QV_SPANELPATH_REFMEDIA]);
        if (e >= 13) wsz = FileStem(m_wfsSPanelPath[QV_SPANELPATH_IMAGE01 + e - 13]);
        if (wsz.empty()) wsz = kUndefined;
        // An empty slot's dot says so; a slot that holds a file drops the dot's area.
        static const qvToolTip s_aeImageNone[4] = {QV_TOOLTIP_SPANEL_IMAGE_NONE_1, QV_TOOLTIP_SPANEL_IMAGE_NONE_2,
                                                   QV_TOOLTIP_SPANEL_IMAGE_NONE_3, QV_TOOLTIP_SPANEL_IMAGE_NONE_4};
        const qvToolTip eNone = e == 7 ? QV_TOOLTIP_SPANEL_REFMEDIA_NONE : e >= 13 ? s_aeImageNone[e - 13] : QV_TOOLTIP_COUNT;
        const bool bEmpty = wsz == kUndefined || wsz == s_wszAutoAudioFile;
        if (eNone != QV_TOOLTIP_COUNT) Draw()->Set_fToolTipBox(eNone, cx - 8.0f, cy - 8.0f, cx + 8.0f, cy + 8.0f, bEmpty);
        if (bEmpty) {
          Skin(kMisc, 15, cx - 5.0f, cy - 5.0f, cx + 5.0f, cy + 5.0f, 1);
        } else if (!spEntry) {
          // The project name starts 18.5% into its box because element 3 writes "Project:" from
          // the same left edge. Clipping to that start keeps a long centred name from running over
          // the label.
          const QvGLScissor inner(e == 4 ? x0 + 0.185f * w : x0, y0, xe, ye);
          Text(wsz, QV_TEXTALIGN_CENTERED, e == 4 ? x0 + 0.185f * w : x0, y0, xe, ye, bChanged, fSize);
        } else {
          const boost::shared_ptr<QvGLTexture> spTexture = spEntry->Get_spPreviewTexture(false);
          // Without a texture, or with one of zero height, the preview box is square, which also
          // avoids a division by zero. Otherwise the width follows the picture: 1600 by 900 in a
          // 20-high slot gives about 35.6.
          float fAspect = 1.0f;
          if (spTexture && spTexture->m_nNy > 0)
            fAspect = static_cast<float>(spTexture->m_nNx) / static_cast<float>(spTexture->m_nNy);
          const float bw = h * fAspect;
          QvUniDrawer::Draw_MediaPreviewBox(spEntry->Get_eMedia(), spTexture, true, cx - bw / 2.0f, y0, cx + bw / 2.0f,
                                            ye, false, 1.0f);
        }
        break;
      }
      case 5: case 8: case 11: case 17: {
        const int iFrame = (e == 8 || e == 11) && Get_bShowDeleteBtn(e) ? 105 : 76;
        Skin(kMisc, iFrame, cx + 6.0f - 20.0f, cy + 2.0f - 20.0f, cx + 6.0f + 20.0f, cy + 2.0f + 20.0f,
             Clicked(static_cast<unsigned>(e)) ? 2 : 1);
        break;
      }
      case 6: case 9: case 12: {
        const int iFrame = e == 6 ? 12 : e == 9 ? 139 : 90;
        Skin(kMisc, iFrame, x0, cy - 16.0f, x0 + 32.0f, cy + 16.0f, 1);
        // The reference media row shows two kind icons side by side, which is why its tip area
        // below is 64 wide and the others 32.
        if (e == 6) Skin(kMisc, 88, x0 + 32.0f, cy - 16.0f, x0 + 64.0f, cy + 16.0f, 1);
        Draw()->Set_fToolTipBox(e == 6 ? QV_TOOLTIP_SPANEL_REFMEDIA_KIND
                                       : e == 9 ? QV_TOOLTIP_SPANEL_NOTATION_KIND : QV_TOOLTIP_SPANEL_IMAGES_KIND,
                                x0, cy - 16.0f, x0 + (e == 6 ? 64.0f : 32.0f), cy + 16.0f, true);
        break;
      }
      case 18: case 19: case 20: case 21:
        if (Get_bShowDeleteBtn(e))
          Skin(kMisc, 105, cx + 6.0f - 15.0f, cy - 2.0f - 15.0f, cx + 6.0f + 15.0f, cy - 2.0f + 15.0f,
               Clicked(static_cast<unsigned>(e)) ? 2 : 1);
        break;
      case 22: QvUniDrawer::Draw_DotPopup_GL(true, kTipRefMedia, QV_DIRECTION_RIGHT, x0, y0, xe, ye, m_bAvailableRefMedia); break;
      case 23: QvUniDrawer::Draw_DotPopup_GL(true, kTipImages, QV_DIRECTION_RIGHT, x0, y0, xe, ye, m_bAvailableUserImages); break;
      case 24: Draw_GL_VIEW(QV_GALLERY_TEMPLATES, x0, y0, xe, ye, m_eActiveSlideView == 0, pTemplates); break;
      case 28: Draw_GL_VIEW(Get_eSelectedInstrGallery(), x0, y0, xe, ye, m_eActiveSlideView == 1, pModels); break;
      case 29: case 30:
        Skin(kButtons, e == 29 ? 14 : 15, x0, y0, xe, ye, Clicked(static_cast<unsigned>(e)) ? 2 : 1);
        Text(e == 29 ? L"Cancel" : L"Choose", QV_TEXTALIGN_CENTERED, x0, y0, xe, ye, false, 11.0f);
        break;
      default: break;
    }
    // The button tip covers the element's own rectangle, not the larger skin that some buttons
    // paint around it.
    if (const qvToolTip eTip = Get_eButtonToolTip(e); eTip != QV_TOOLTIP_COUNT) Draw()->Set_fToolTipBox(eTip, x0, y0, xe, ye, true);
  }
  // Drawn last so that the galleries' grounds don't cover the lines. Y[2] has none because the
  // lower gallery runs across it.
  for (const int j : {1, 3, 4, 5, 6, 7}) QvUniDrawer::Line_GL_2D(0.5f, 0.5f, 0.5f, 1.0f, X[0], Y[j], X[14], Y[j], 1.0f);
  QvUniDrawer::Line_GL_2D(0.5f, 0.5f, 0.5f, 1.0f, X[6], Y[5], X[6], Y[6], 1.0f);
}

// ---- Galleries ----

void QvControllerSPanel::Draw_GL_VIEW(qvGallery eGallery, float x1, float y1, float x2, float y2, bool bActive,
                                      const QvSliderData* pSlider) {
  const QvGLScissor clip(x1, y1 + 1.0f, x2, y2);
  QvUniDrawer::SolidQuad(x1, y1, x2, y2, 0.1f, 0.1f, 0.1f, 1.0f);
  if (bActive) QvUniDrawer::SolidQuad(x1, y1, x1 + 5.0f, y2, 0.37f, 0.61f, 0.99f, 1.0f);
  // Gallery 1 maps to the keyboard flag, gallery 2 to the one after it, and so on, so the
  // instrument change flags must stay in the same order as the galleries.
  const bool bChanged = eGallery == QV_GALLERY_TEMPLATES ? Get_bChanged(QV_ITEMCHANGE_SPANEL_LAYOUT)
                                                          : Get_bChanged(static_cast<qvItemChange>(
                                                                QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD + eGallery - 1));
  const auto cell = [bChanged, bActive](const boost::shared_ptr<QvGalleryEntry>& spEntry, float xa, float yb,
                                        float xe, float r, bool bShown) {
    if (bShown) spEntry->Draw_GL(xa, yb, xe, r, false, yb - 36.0f, yb - 48.0f, bChanged, bActive);
  };
  // Without a slider the gallery is drawn unscrolled.
  Walk_Gallery(eGallery, x1, y1, x2, y2, pSlider ? pSlider->m_fOffset[1] : 0.0f, cell);
}

float QvControllerSPanel::Get_fGalleryContent(qvGallery eGallery) const {
  // Uses the same grid and entry count as Walk_Gallery, so the scroll length matches the rows
  // walked.
  return SPanelGalleryGrid(eGallery == QV_GALLERY_TEMPLATES).Content(Get_nGalleryEntries(eGallery));
}

// Places each entry and hands its rectangle to the callback, hidden rows included, with bShown
// telling them apart. A caller that records boxes can therefore drop those of rows scrolled out of
// sight.
void QvControllerSPanel::Walk_Gallery(qvGallery eGallery, float x1, float y1, float x2, float y2, float fScroll,
                                      const qvGalleryCell& cell) const {
  const qvGalleryGrid g = SPanelGalleryGrid(eGallery == QV_GALLERY_TEMPLATES);
  const unsigned n = Get_nGalleryEntries(eGallery);
  // Y points up, so a larger scroll lifts the rows and brings later ones into view from below.
  const float top = y2 + fScroll;
  const float fRowWidth = static_cast<float>(g.nColumns) * g.fColumn + static_cast<float>(g.nColumns - 1) * g.fGap;
  const float xLeft = (x1 + x2) / 2.0f - fRowWidth / 2.0f;
  float r = top - g.fFirst;
  for (unsigned i = 0; i < n; ++i) {
    const boost::shared_ptr<QvGalleryEntry> spEntry = Get_spGalleryEntry(eGallery, i);
    // Entries fill rows from the left: with 4 columns, entry 5 stands in the second column of the
    // second row. A null entry is skipped but keeps its place, so the later ones don't shift.
    const float xa = xLeft + static_cast<float>(i % g.nColumns) * (g.fColumn + g.fGap);
    const float yb = r - g.fPicture;
    // Only the rows that reach into the gallery are drawn; the others take no press until then.
    if (spEntry) cell(spEntry, xa, yb, xa + g.fColumn, r, yb - 48.0f < y2 && r + 4.0f > y1);
    if ((i + 1) % g.nColumns == 0) r -= g.Pitch();
  }
}

float QvControllerSPanel::Get_fGalleryScroll(qvActiveSlideView eView) const {
  const QvSliderData* pSlider = SPanelGallerySlider(eView);
  return pSlider ? pSlider->m_fOffset[1] : 0.0f;
}

float QvControllerSPanel::Get_fGalleryScrollRange(qvActiveSlideView eView) const {
  const QvSliderData* pSlider = SPanelGallerySlider(eView);
  // Content of 300 in a view of 224 can scroll by 76; content that fits gives 0, never a negative
  // range.
  return pSlider ? std::max(0.0f, pSlider->Get_fContent(1) - pSlider->Get_fVisible(1)) : 0.0f;
}

// The layers go from back to front: caption ground, the chosen tile's plate, the picture, its
// outline, then the caption. The rectangle is the picture alone; ct and cb are heights below it
// where the caption's shading turns solid and where the tile ends.
void QvGalleryEntry::Draw_GL(float x1, float y1, float x2, float y2, bool bDisabled, float ct, float cb, bool bChanged,
                             bool bActive) const {
  // The 4 pixels on three sides leave room for the plate, and the bottom is cut at cb so that a
  // tall ground can't spill into the next row.
  const QvGLScissor clip(x1 - 4.0f, cb, x2 + 4.0f, y2 + 4.0f);
  // The range check comes first because the gallery number indexes m_ziSel, which holds one chosen
  // index for each gallery.
  const bool bSelected = m_eGallery >= 0 && m_eGallery < QV_GALLERY_COUNT && m_ziSel[m_eGallery] == m_ziIndex;
  const float d = m_eGallery == QV_GALLERY_TEMPLATES ? 0.0f : 10.0f;
  if (const boost::shared_ptr<QvGLTexture> spTexture =
          QvGLTextureManager::Get_spGLTextureManager()->UITex_SubTexture_To_TextureUI(m_eGLSubTexture)) {
    // A light ground under the picture, shaded into the caption band: the caption reads at 4.5:1 or
    // more on it. Its grey is its own: drawn in the colour left current, it took the caption of the
    // tile before (the chosen one's green) under the next tile.
    QvUniDrawer::FlatQuad_GL_2D(0.9f, 0.9f, 0.9f, 1.0f, x1 + 2.0f, y1 - (y2 - y1) + d, x2 - 1.0f, y1 - 2.0f + d);
    QvUniDrawer::SolidQuad(x1 + 2.0f, y1 + d, x2 - 1.0f, ct, 0.1f, 0.1f, 0.1f, 0.8f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL,
                           0.1f, 0.1f, 0.1f);
    QvUniDrawer::SolidQuad(x1 + 2.0f, cb - 2.0f, x2 - 1.0f, ct, 0.1f, 0.1f, 0.1f, 1.0f);
  }
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  if (bSelected) {
    spDraw->Draw_GLTextureUI(bActive ? QV_SUBTEX_PLATE_FOCUSED : QV_SUBTEX_PLATE_UNFOCUSED, 0, x1 - 4.0f, y1 - 4.0f,
                             x2 + 4.0f, y2 + 4.0f, 1.0f, 1);
    // Covers the plate's middle, so behind a picture with see-through parts only the 4-pixel rim
    // shows.
    QvUniDrawer::SolidQuad(x1, y1, x2, y2, 0.1f, 0.1f, 0.1f, 1.0f);
  }
  spDraw->Draw_GLTextureUI(m_eGLSubTexture, static_cast<int>(m_ziGLSubTexture), x1, y1, x2, y2, 1.0f, bDisabled ? 0 : 1);
  if (bSelected && m_eGallery == QV_GALLERY_TEMPLATES) {
    QvUniDrawer::Line_GL_2D(0.1f, 0.1f, 0.1f, 1.0f, x1, y1, x2, y1, 1.0f);
    QvUniDrawer::Line_GL_2D(0.1f, 0.1f, 0.1f, 1.0f, x2, y1, x2, y2, 1.0f);
    QvUniDrawer::Line_GL_2D(0.1f, 0.1f, 0.1f, 1.0f, x2, y2, x1, y2, 1.0f);
    QvUniDrawer::Line_GL_2D(0.1f, 0.1f, 0.1f, 1.0f, x1, y2, x1, y1, 1.0f);
  }
  if (!bDisabled) {
    const bool bGreen = bSelected && bChanged;
    const float c = bGreen ? 0.0f : 0.9f, g = bGreen ? 1.0f : 0.9f;
    // Passed in as the wanted size and possibly lowered by the call, so it must be read only after
    // the lines are made.
    float fSize = 11.0f;
    const std::vector<std::wstring> vwszLines = Get_vwszCaptionLines(x2 - x1, &fSize);
    // Each line centred in its band under the picture, 13 pixels apart.
    for (size_t i = 0; i < vwszLines.size(); ++i) {
      // The first line lies 9 to 20 below the picture and the second 22 to 33, both above the
      // solid band that starts at 36. A third would run into it, but no more than two are ever
      // returned.
      const float yTop = y1 - 9.0f - 13.0f * static_cast<float>(i);
      spDraw->Draw_TextRect(vwszLines[i], QV_TEXTALIGN_CENTERED, x1, yTop - 11.0f, x2, yTop, c, g, c, 1.0f, fSize);
    }
  }
}

// Splits the name into one or two lines and may lower *pfSize, which must hold the starting size
// on entry because the widths are measured with it.
std::vector<std::wstring> QvGalleryEntry::Get_vwszCaptionLines(float fWidth, float* pfSize) const {
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const std::wstring wszName = Get_wszName();
  // The centred text keeps 6 pixels clear of each side of the column (its band is 2 in from it).
  const float fRoom = fWidth - 12.0f;
  const auto Width = [&](const std::wstring& wsz) { return spDraw->Get_fStringWidth(wsz, *pfSize); };
  std::vector<std::wstring> vwszLines{wszName};
  if (Width(wszName) > fRoom) {
    // Two lines broken at the space (or hyphen, kept on the first line) that leaves the wider of
    // them narrowest.
    float fBest = Width(wszName);
    // With letters of equal width, "Grand Staff Four-Part" breaks into "Grand Staff" and
    // "Four-Part": the wider half is 11 letters, against 15 or 17 at the other breaks. On a tie
    // the earlier break stays, and a name with no space or hyphen remains one line.
    for (size_t i = 0; i < wszName.size(); ++i) {
      if (wszName[i] != L' ' && wszName[i] != L'-') continue;
      const std::wstring wszFirst = wszName.substr(0, wszName[i] == L'-' ? i + 1 : i);
      const std::wstring wszSecond = wszName.substr(i + 1);
      // A break at either end of the name would leave an empty line, so it isn't considered.
      if (wszFirst.empty() || wszSecond.empty()) continue;
      const float fWider = std::max(Width(wszFirst), Width(wszSecond));
      if (fWider < fBest) fBest = fWider, vwszLines = {wszFirst, wszSecond};
    }
  }
  // A line still too wide is set smaller, down to 7 points, to fit the column.
  float fWidest = 0.0f;
  for (const std::wstring& wsz : vwszLines) fWidest = std::max(fWidest, Width(wsz));
  if (fWidest > fRoom && fWidest > 0.0f) *pfSize = std::max(7.0f, std::floor(*pfSize * fRoom / fWidest));
  return vwszLines;
}
