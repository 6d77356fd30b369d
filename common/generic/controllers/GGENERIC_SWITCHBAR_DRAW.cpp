// The switch bar's drawing: every draw places the preview, the toggles, the frame-layer strip, the
// actions header and the entries from the bar's rectangle and the open fraction, after its layout
// (Lay_Out, GGENERIC_SWITCHBAR.cpp) has recorded the boxes the clicks and tooltips use.
#include "generic/controllers/GGENERIC_BILLBOARDS.h"

#include <GL/gl.h>

#include <algorithm>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexture.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// The toggles' frames off and on (box 2 of skin element 118, boxes 3 to 5 of 57).
constexpr int ziOption[6][2] = {{0, 0}, {0, 0}, {68, 69}, {70, 71}, {72, 73}, {76, 77}};
constexpr qvToolTip s_eToolTip_FRAMELAYER[3] = {QV_TOOLTIP_LAYER_FRONT, QV_TOOLTIP_LAYER_INSTRUMENT, QV_TOOLTIP_LAYER_BACK};
constexpr int ziOption_NOTEGROUP[3] = {122, 123, 124};
// The icon of the created kind chosen in the popup of the cells that drawing draws (the tables, the
// flat instruments), as the popup and the object panel list it; the first one's for a choice past them.
qvSkinIcon ChosenIcon(qvPageCellDraw eDraw, unsigned ziChoice) {
  const std::vector<qvCreatedSlideCell>& veCreated = QvSlideCellKind::Get_veCreatedDrawnBy(eDraw);
  if (veCreated.empty()) return {QV_SUBTEX_NONE, 0};
  return QvSlideCellKind::Get_iconCreated(veCreated[ziChoice < veCreated.size() ? ziChoice : 0]);
}
// Each group's entries: skin element and frame (the note and rest glyphs and the table, instrument
// and note-group entries follow the choices instead).
constexpr int eST_ACTION[4][6] = {
    {19, 182, 182, 182, 182, 182}, {19, 118, 182, 0, 0, 118}, {118, 118, 118, 118, 0, 0}, {57, 57, 57, 57, 0, 0}};
constexpr int ziOption_ACTION[4][6] = {
    {97, 0, 1, 3, 11, 14}, {97, 73, 0, 0, 0, 122}, {78, 124, 57, 117, 0, 0}, {52, 53, 54, 55, 0, 0}};
constexpr qvToolTip eToolTip_CELLS[6] = {QV_TOOLTIP_NEW_SLIDE,      QV_TOOLTIP_NEW_TEXT_CELL,       QV_TOOLTIP_NEW_IMAGE_CELL,
                                         QV_TOOLTIP_NEW_TABLE_CELL, QV_TOOLTIP_NEW_INSTRUMENT_CELL, QV_TOOLTIP_NEW_POINTER_CELL};
constexpr qvToolTip eToolTip_NOTES_FRONT[6] = {QV_TOOLTIP_NEW_SLIDE,   QV_TOOLTIP_CREATE_SECTION, QV_TOOLTIP_NEW_TEXT_CELL,
                                               QV_TOOLTIP_CREATE_NOTE, QV_TOOLTIP_CREATE_REST,    QV_TOOLTIP_CREATE_NOTEGROUP};
constexpr qvToolTip eToolTip_NOTES_BACK[4] = {QV_TOOLTIP_CREATE_CONNECTOR, QV_TOOLTIP_CREATE_PROGRESSION_CONNECTORS,
                                              QV_TOOLTIP_CREATE_FITTED_CONNECTION, QV_TOOLTIP_CREATE_ARPEGGIATED_CONNECTION};
constexpr qvToolTip eToolTip_TRACKS[4] = {QV_TOOLTIP_TRIM_REGION_START, QV_TOOLTIP_TRIM_REGION_MIDDLE,
                                          QV_TOOLTIP_TRIM_REGION_RIGHT, QV_TOOLTIP_SPLIT_REGION};

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, int eState) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, false, 1.0f, eState, 1.0f, nullptr,
                                               false);
}

void ToolTip(int eToolTip, const QvBBox& b) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Set_fToolTipBox(eToolTip, static_cast<float>(b.m_fXMin),
                                                      static_cast<float>(b.m_fYMin), static_cast<float>(b.m_fXMax),
                                                      static_cast<float>(b.m_fYMax), true);
}

bool Clicked(int eBox) {
  return QvControllerHost::Get_spHost()->ButtonClick_Get_bClicked(QV_FLOATINGBOX_SWITCH_BAR,
                                                                  static_cast<unsigned>(eBox));
}

// A strip of the action area: its gradient and the two lines above its upper edge.
void Strip(float x0, float y0, float x1, float yTop, float yLines) {
  QvUniDrawer::SolidQuad(x0, y0, x1, yTop, 0.149f, 0.149f, 0.149f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.101f,
                         0.101f, 0.105f);
  QvUniDrawer::SolidQuad(x0, yLines, x1, yLines + 1.0f, 0.5f, 0.5f, 0.5f, 0.25f);
  QvUniDrawer::SolidQuad(x0, yLines + 1.0f, x1, yLines + 2.0f, 0.05f, 0.05f, 0.05f, 0.5f);
}

}  // namespace

int QvControllerSwitchbar::Get_eToolTip_COMMAND(int eGroup, unsigned ziEntry, std::vector<int>* pveOthers) {
  const qvToolTip* const apTables[4] = {eToolTip_CELLS, eToolTip_NOTES_FRONT, eToolTip_NOTES_BACK, eToolTip_TRACKS};
  if (pveOthers) {
    for (int g = 0; g < 4; ++g) {
      if (g == eGroup || ziEntry >= Get_nActionGroupEntries(g)) continue;
      const int e = apTables[g][ziEntry];
      // New Slide and New Text Cell show in both the cells and the notes group.
      if ((eGroup == kGroupCells || eGroup == kGroupNotes) && (e == QV_TOOLTIP_NEW_SLIDE || e == QV_TOOLTIP_NEW_TEXT_CELL))
        continue;
      pveOthers->push_back(e);
    }
  }
  if (eGroup < 0 || eGroup > 3 || ziEntry >= Get_nActionGroupEntries(eGroup)) return 0;
  return apTables[eGroup][ziEntry];
}

// The slideshow preview: the target slide's page at its aspect ratio, 40 high (at scale 1).
void QvControllerSwitchbar::Draw_GL_Slideshow(const qvShownSlide& slide, float cx, float W, float y1, float s) {
  const float yc = y1 - 30.0f * s;
  const float p = slide.fPreviewWidth * s;
  const float F[4] = {cx - p / 2.0f, yc - 20.0f * s, cx + p / 2.0f, yc + 20.0f * s};
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  QvUniDrawer::SolidQuad(cx - 0.45f * W, yc - 24.0f * s, cx + 0.45f * W, y1, 0.0f, 0.0f, 0.0f, 0.25f);
  QvUniDrawer::SolidQuad(F[0] - 1.0f, F[1] - 1.0f, F[2] + 1.0f, F[3] + 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  if (slide.spPreview)
    slide.spPreview->Draw_GL_2D(QV_TEXFUNCTION_REPLACE, F[0], F[1], F[2], F[3]);
  else
    QvUniDrawer::SolidQuad(F[0], F[1], F[2], F[3], 0.9f, 0.9f, 0.9f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.7f, 0.7f,
                           0.7f);
  const float fcx = 0.5f * (F[0] + F[2]), fcy = 0.5f * (F[1] + F[3]);
  Skin(QV_SUBTEX_ROUND_ICONS, 26, fcx - 20.0f * s, fcy - 15.0f * s, fcx + 20.0f * s, fcy + 15.0f * s, 1);
  glPopAttrib();
}

// The toggles, 50 apart (at scale 1) below the preview; the timeline's and the 3D frame's with their badges.
void QvControllerSwitchbar::Draw_GL_Toggles(const qvShownSlide& slide, float cx, float x1, float y1, float s) {
  const int eWork = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  const bool bTracks = slide.bTracks;
  const bool bTop = static_cast<bool>(QvLibrary::Get_spTarget_Top_Geometry());
  const bool abOn[6] = {false, false, QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL),
                        eWork == QV_FLOATINGBOX_TIMELINE, eWork == QV_FLOATINGBOX_3D_FRAME,
                        QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_OBJECT_PANEL)};
  for (int n = QV_SWITCHBARBBOX_SLIDE_PANEL; n <= QV_SWITCHBARBBOX_OBJECT_PANEL; ++n) {
    const float yT = y1 - (70.0f + 50.0f * static_cast<float>(n - QV_SWITCHBARBBOX_SLIDE_PANEL)) * s;
    const float r = 20.0f * s;
    Skin(n == QV_SWITCHBARBBOX_SLIDE_PANEL ? QV_SUBTEX_MISC_ICONS : QV_SUBTEX_ROUND_ICONS, ziOption[n][abOn[n] ? 1 : 0],
         cx - r, yT - 2.0f * r, cx + r, yT, Clicked(n) ? 3 : 1);
    if ((n == QV_SWITCHBARBBOX_TIMELINE && bTracks) || (n == QV_SWITCHBARBBOX_3D_FRAME && bTop))
      Skin(QV_SUBTEX_ROUND_ICONS, 82, x1 - r, yT - 30.0f * s, x1, yT - 10.0f * s, 1);
    // The badge says what it stands for; without it its tooltip is withdrawn.
    if (n == QV_SWITCHBARBBOX_TIMELINE || n == QV_SWITCHBARBBOX_3D_FRAME) {
      const bool bBadge = n == QV_SWITCHBARBBOX_TIMELINE ? bTracks : bTop;
      const float b = bBadge ? 1.0f : 0.0f;
      QvGeoDrawHost::Get_spGeoDrawHost()->Set_fToolTipBox(
          n == QV_SWITCHBARBBOX_TIMELINE ? QV_TOOLTIP_BADGE_TRACKS : QV_TOOLTIP_BADGE_3D, b * (x1 - r),
          b * (yT - 30.0f * s), b * x1, b * (yT - 10.0f * s), bBadge);
    }
  }
}

// The frame-layer strip: back, 3D instrument and front switches.
void QvControllerSwitchbar::Draw_GL_FrameLayers(const qvShownSlide& slide, float x0, float x1, float cx, float yB) {
  Strip(x0, yB + 24.0f, x1, yB + 48.0f, yB + 48.0f);
  const float afLayerX[3] = {cx + 19.5f, cx - 7.5f, cx - 34.5f};
  for (int n = 0; n < 3; ++n) {
    const bool bShown = slide.abFrameLayers[static_cast<size_t>(n)];
    Skin(QV_SUBTEX_ROUND_ICONS, bShown ? 79 : 78, afLayerX[n], yB + 30.5f, afLayerX[n] + 15.0f, yB + 45.5f, 1);
    ToolTip(s_eToolTip_FRAMELAYER[n], s_bbox_frame_layers[static_cast<size_t>(n)]);
  }
}

// The actions header, its menu dot while closed and the open/close arrow.
void QvControllerSwitchbar::Draw_GL_ActionsHeader(float x0, float x1, float yB) {
  Strip(x0, yB, x1, yB + 23.0f, yB + 24.0f);
  Skin(QV_SUBTEX_ROUND_ICONS, 80, x0, yB, x1, yB + 24.0f, Clicked(QV_SWITCHBARBBOX_ACTIONS_HEADER) ? 3 : 1);
  if (!m_bOpen) {
    QvUniDrawer::Draw_DotPopup_GL(true, QV_TOOLTIP_POPUP_ACTIONS, QV_DIRECTION_RIGHT, x1 - 20.0f, yB, x1, yB + 24.0f,
                                  true);
    const double rgba[4] = {1.0, 1.0, 1.0, 1.0};
    QvUniDrawer::DrawTextureArrowTriangle_GL(x0 + 4.0f, yB, x0 + 20.0f, yB + 24.0f, 6.0f, rgba, QV_DIRECTION_RIGHT, false,
                                            nullptr);
  }
}

// The entries hang below the header, 35 apart (at scale 1); their dots at the right edge. The dots
// drawn come back.
int QvControllerSwitchbar::Draw_GL_Entries(int eGroup, float y0, float x1, float cx, float yB, float s) {
  int nDots = 0;
  const float h = 30.0f * s;
  for (int k = 0; k < 8; ++k) {
    const float e = yB - (12.0f + 35.0f * static_cast<float>(k)) * s;
    // An entry that the bar's bottom would cut is left out whole, with its dot.
    const bool bFits = e - h >= y0;
    if (m_bOpen && bFits) Draw_GL_ActionBtn(QV_SWITCHBARBBOX_ACTION_FIRST + k, cx - h / 2.0f, e - h, cx + h / 2.0f, e);
    const unsigned uk = static_cast<unsigned>(k);
    const bool bDot = bFits && ((eGroup == kGroupCells && (uk == kCellsTable || uk == kCells2DInstr)) ||
                                (eGroup == kGroupNotes && uk >= kNotesNote && uk <= kNotesGroup));
    // Each dot its own tooltip: one id holds one box, which the last dot drawn would take.
    static const int s_aeDotToolTips[3] = {QV_TOOLTIP_ACTIONDOT_1, QV_TOOLTIP_ACTIONDOT_2, QV_TOOLTIP_ACTIONDOT_3};
    if (bDot)
      QvUniDrawer::Draw_DotPopup_GL(true, s_aeDotToolTips[std::min(nDots++, 2)], QV_DIRECTION_RIGHT, x1 - 20.0f,
                                    e - 23.0f * s, x1 - 4.0f, e - 7.0f * s, true);
  }
  return nDots;
}

// Tooltips: the active group's over its entries, the other groups' parked out of the way.
void QvControllerSwitchbar::Place_ToolTips(int eGroup, int nDots) {
  for (int n = QV_SWITCHBARBBOX_SLIDESHOW; n <= QV_SWITCHBARBBOX_OBJECT_PANEL; ++n)
    ToolTip(QV_TOOLTIP_PREVIEW_SLIDESHOW + (n - QV_SWITCHBARBBOX_SLIDESHOW), m_abbox[static_cast<size_t>(n)]);
  ToolTip(QV_TOOLTIP_ACTIONS, m_abbox[QV_SWITCHBARBBOX_ACTIONS_HEADER]);
  if (!m_bOpen) ToolTip(QV_TOOLTIP_POPUP_ACTIONS, m_abbox[QV_SWITCHBARBBOX_ACTIONS_MENU]);
  const QvBBox parked(0, 1, 0, 1, 0, 0);
  // A group with fewer dots leaves the further dots' tooltips over nothing.
  if (nDots < 3) ToolTip(QV_TOOLTIP_ACTIONDOT_3, parked);
  if (nDots < 2) ToolTip(QV_TOOLTIP_ACTIONDOT_2, parked);
  for (unsigned i = 0; i < 8; ++i) {
    std::vector<int> veOthers;
    const int eToolTip = Get_eToolTip_COMMAND(eGroup, i, &veOthers);
    for (const int eOther : veOthers) ToolTip(eOther, parked);
    if (eToolTip > 0) ToolTip(eToolTip, m_abbox[QV_SWITCHBARBBOX_ACTION_FIRST + i]);
  }
}

float QvControllerSwitchbar::Get_fScale(float fBarHeight) {
  // The bar's own layout wants 500 pixels besides the header and the layer strip (48, and 4 over
  // them): the preview and toggles (260) over the open action area (240). A shorter bar (a window
  // 420 high) draws the preview, the toggles and the entries smaller, down to half, so that every
  // one of them keeps a place in it instead of the lowest entries being left out.
  return std::max(0.5f, std::min(1.0f, (fBarHeight - 52.0f) / 500.0f));
}

bool QvControllerSwitchbar::Draw_GL(float x0, float y0, float x1, float y1) {
  Lay_Out(x0, y0, x1, y1);
  const float W = x1 - x0, cx = 0.5f * (x0 + x1), s = Get_fScale(y1 - y0), yB = Get_fActionsBottom(y0, y1);
  // The bar's ground, unless the window's clear already gave it (QvClearedFills).
  if (QvClearedFills::Take(this, x0, y0, x1, y1, kfGround, kfGround, kfGround, 1.0f))
    QvGeoGL::CountPolygons(1, false);
  else
    QvUniDrawer::SolidQuad(x0, y0, x1, y1, kfGround, kfGround, kfGround, 1.0f);
  const qvShownSlide slide = Read_ShownSlide();
  Draw_GL_Slideshow(slide, cx, W, y1, s);
  const int eGroup = Get_eActiveActionGroup();
  Draw_GL_Toggles(slide, cx, x1, y1, s);
  Draw_GL_FrameLayers(slide, x0, x1, cx, yB);
  Draw_GL_ActionsHeader(x0, x1, yB);
  Place_ToolTips(eGroup, Draw_GL_Entries(eGroup, y0, x1, cx, yB, s));
  return true;
}

void QvControllerSwitchbar::Draw_GL_ActionBtn(int eBox, float x0, float y0, float x1, float y1) {
  const int eGroup = Get_eActiveActionGroup();
  const unsigned k = static_cast<unsigned>(eBox - QV_SWITCHBARBBOX_ACTION_FIRST);
  if (eBox < QV_SWITCHBARBBOX_ACTION_FIRST || k >= Get_nActionGroupEntries(eGroup)) return;
  const int eState = Clicked(eBox) ? 3 : (Get_bEnabledAction(eGroup, k) ? 1 : 0);
  if (eGroup == kGroupCells && k == kCellsTable) {
    const qvSkinIcon icon = ChosenIcon(QV_PAGECELLDRAW_TABLE, m_ziTable);
    Skin(icon.eElement, icon.iFrame, x0, y0, x1, y1, eState);
  } else if (eGroup == kGroupCells && k == kCells2DInstr) {
    const qvSkinIcon icon = ChosenIcon(QV_PAGECELLDRAW_2DINSTR, m_zi2DInstrument);
    Skin(icon.eElement, icon.iFrame, x0, y0, x1, y1, eState);
  } else if (eGroup == kGroupNotes && (k == kNotesNote || k == kNotesRest)) {
    const double rgba[4] = {0.9, 0.9, 0.9, 1.0};
    QvMusicUtils::DrawIcon_GL_NOTE_REST(static_cast<qvNoteDuration>(k == kNotesNote ? m_eNoteDuration : m_eRestDuration),
                                        k == kNotesNote ? QV_SYMBOLTYPE_NOTE : QV_SYMBOLTYPE_REST, rgba, x0, y0, x1, y1);
  } else if (eGroup == kGroupNotes && k == kNotesGroup) {
    Skin(QV_SUBTEX_MISC_ICONS, ziOption_NOTEGROUP[m_eNoteGroup % 3], x0, y0, x1, y1, eState);
  } else {
    // The pad is the full-size entry's (30 high): a smaller entry insets its icon as much in proportion.
    const float d = Get_fPad_ActionEntry(eGroup, k) * (y1 - y0) / 30.0f;
    Skin(eST_ACTION[eGroup][k], ziOption_ACTION[eGroup][k], x0 + d, y0 + d, x1 - d, y1 - d, eState);
  }
}
