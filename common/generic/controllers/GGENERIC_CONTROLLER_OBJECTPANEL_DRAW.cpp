// The object panel's body drawn: the row of three tabs, the list of the view shown (section
// programs, staff groups with their staves, exercise steps with their cells) and the button strip.
// The layout (GGENERIC_CONTROLLER_OBJECTPANEL_LAYOUT.cpp) has recorded every rectangle a click
// reads before the drawing, the areas, the tabs and the rows; the drawing reads the areas and
// walks the list by the layout's own walk.
//
// Sections:
// ---- Helpers ----
// ---- Rows ----
// ---- Areas and tabs ----
// ---- Lists ----
// ---- Clef icon ----
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvSliderData.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

#include <algorithm>

namespace {

// ---- Helpers ----

constexpr float s_fFontSize = 11.0f;
// Skin elements of the UI atlases.
constexpr int kSkinRow = QV_SUBTEX_FACE_FAMILY_C, kSkinRowSelected = QV_SUBTEX_PLATE_FOCUSED,
              kSkinMarkerOn = QV_SUBTEX_LAMP_LOADED, kSkinMarkerOff = QV_SUBTEX_LAMP_ON,
              kSkinMisc = QV_SUBTEX_MISC_ICONS;
constexpr int kSkinTabs = QV_SUBTEX_PANEL_TAB_ICONS, kSkinTrackIcons = QV_SUBTEX_SMALL_ICONS;
constexpr int kSkinButton = QV_SUBTEX_SWITCH_FACE, kSkinPreset = QV_SUBTEX_INSPECTOR_FIELD,
              kSkinDone = QV_SUBTEX_SPLASH_BAR;
// Tooltips of the popup dots.
constexpr int kTipCategory = QV_TOOLTIP_MIDI_CATEGORY, kTipProgram = QV_TOOLTIP_MIDI_PROGRAM,
              kTipStaff = QV_TOOLTIP_STAFF_TYPE, kTipExStep = QV_TOOLTIP_STEP_TYPE,
              kTipCreatedCell = QV_TOOLTIP_CREATED_CELL_TYPE;

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1, float fScale = 1.0f) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, fScale, 1);
}

void Text(const std::wstring& wsz, qvTextAlign eAlign, float x0, float y0, float x1, float y1, float g, float fSize,
          float fAlpha = 1.0f) {
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_TextRect(wsz, eAlign, x0, y0, x1, y1, g, g, g, fAlpha, fSize);
}

// A list row: the selected look or the plain one, inset by 2.
void ContentBox(const QvItem& item, float x0, float y0, float x1, float y1) {
  Skin(item.m_bSelected ? kSkinRowSelected : kSkinRow, 0, x0 + 2, y0 + 2, x1 - 2, y1 - 2, 0.5f);
}

// The 10 x 10 marker 16 in from the row's left and 16 down from its top (the layout keeps a
// clickable one's box).
void Marker(int eElement, int iFrame, float xLeft, float yTop) {
  const float cx = xLeft + 16, cy = yTop - 16;
  Skin(eElement, iFrame, cx - 5, cy - 5, cx + 5, cy + 5);
}

// A dot pointing right, 8 after the text's end, centred on it.
void Dot(int eToolTip, float xAfter, float yMiddle) {
  QvUniDrawer::Draw_DotPopup_GL(true, eToolTip, QV_DIRECTION_RIGHT, xAfter + 8, yMiddle - 8, xAfter + 24, yMiddle + 8,
                                true);
}

float TextWidth(const std::wstring& wsz, float fSize) {
  return QvGeoDrawHost::Get_spGeoDrawHost()->Get_fStringWidth(wsz, fSize);
}

// The category and program lines of a program, right-aligned in x0 .. x1 at the two heights, with
// the dots of a selected one after them.
void ProgramLines(QvProgram* pProgram, bool bSelected, float x0, float x1, float yUpper0, float yUpper1, float yLower0,
                  float yLower1) {
  const qvGMCategory eCategory =
      pProgram ? QvMusicUtils::Get_eGMCategory_From_GMSound(pProgram->Get_eGMSound(), nullptr) : static_cast<qvGMCategory>(0);
  const std::wstring wszCategory = QvMusicUtils::Get_wszGMCategory(eCategory);
  const std::wstring wszName = pProgram ? pProgram->Get_wszName() : L"No Program Loaded";
  Text(wszCategory, QV_TEXTALIGN_RIGHT, x0, yUpper0, x1, yUpper1, 1.0f, s_fFontSize);
  Text(wszName, QV_TEXTALIGN_RIGHT, x0, yLower0, x1, yLower1, 1.0f, s_fFontSize);
  if (!bSelected) return;
  Dot(kTipCategory, x1, (yUpper0 + yUpper1) / 2);
  Dot(kTipProgram, x1, (yLower0 + yLower1) / 2);
}

// ---- Rows ----

// A section track's row: its icon and name at the left, the gain dial, the program's lines, and
// the marker, lit while the track's row is on.
void DrawProgramRow(const QvSlide& slide, QvProgram& program, int eTrack, int iIcon, float x0, float bottom, float x1,
                    float top, float h, float xIcon1, float xMid) {
  const float middle = (top + bottom) / 2;
  const bool bSelected = program.m_bSelected;
  ContentBox(program, x0, bottom, x1, top);
  Skin(kSkinTrackIcons, iIcon, x0, bottom + 18, xIcon1, top);
  Text(QvMusicUtils::Get_wszSectionTrack(static_cast<qvSectionTrack>(eTrack), false), QV_TEXTALIGN_CENTERED, x0,
       bottom + 8, xIcon1, bottom + 18, 0.9f, s_fFontSize);
  const float xText1 = x1 - 0.33f * h - 20 - 2;
  ProgramLines(&program, bSelected, xMid, xText1, middle, middle + 0.33f * h, middle - 0.33f * h, middle);
  if (const boost::shared_ptr<QvProgramDial> spDial = program.Get_spDial(0))
    spDial->Draw_GL(program.Get_fGain(), xIcon1, bottom + 8, xMid, top - 8);
  if (slide.Get_bRowOn(static_cast<qvSectionTrack>(eTrack)))
    Marker(kSkinMarkerOn, 0, x0, top);
  else
    Marker(kSkinMisc, bSelected ? 15 : 14, x0, top);
}

// A staff group's block: its name, its program's lines and the marker, lit on the active group.
void DrawGroupRow(QvStaffGroup& group, bool bActive, float gx0, float bottom, float gx1, float top) {
  const bool bSelected = group.m_bSelected;
  ContentBox(group, gx0, bottom, gx1, top);
  Text(group.Get_wszName(), QV_TEXTALIGN_CENTERED, gx0, top - 28, gx1, top - 8, 1.0f, s_fFontSize);
  const boost::shared_ptr<QvProgram> spProgram = group.Get_spProgram();
  ProgramLines(spProgram.get(), bSelected, gx0, gx1 - 24, bottom + 32, bottom + 52, bottom + 8, bottom + 28);
  if (bActive)
    Marker(kSkinMarkerOn, 0, gx0, top);
  else
    Marker(kSkinMisc, bSelected ? 15 : 14, gx0, top);
}

// An exercise step's block: "Step n" by its place, its part's letter (with the part's dot when
// selected) and the marker of the active step.
void DrawStepRow(QvExStep& step, unsigned zi, float sx0, float bottom, float sx1, float top) {
  static const wchar_t* const wszExStep[QV_EXSTEP_COUNT] = {L"Q", L"A"};
  const float middle = (top + bottom) / 2, sxm = (sx0 + sx1) / 2;
  ContentBox(step, sx0, bottom, sx1, top);
  Text(L"Step " + std::to_wstring(zi + 1), QV_TEXTALIGN_CENTERED, sx0, middle - 5.5f, sx1, middle + 11, 1.0f, 16.5f);
  if (step.Get_bActiveExStep()) Marker(kSkinMarkerOn, 0, sx0, top);
  const unsigned ePart = static_cast<unsigned>(step.Get_eExStep());
  const float px0 = sxm - 5 - 14.4f, px1 = sxm - 5 + 14.4f;
  Text(ePart < QV_EXSTEP_COUNT ? wszExStep[ePart] : L"", QV_TEXTALIGN_LEFT, px0, middle - 39.3f, px1, middle - 10.5f,
       1.0f, 28.8f);
  if (!step.m_bSelected) return;
  const float xEnd = px0 + TextWidth(ePart < QV_EXSTEP_COUNT ? wszExStep[ePart] : L"", 28.8f);
  QvUniDrawer::Draw_DotPopup_GL(true, kTipExStep, QV_DIRECTION_RIGHT, xEnd + 13, middle - 24.9f - 8, xEnd + 29,
                                middle - 24.9f + 8, true);
}

// An exercise cell's row: its text, its created kind's icon (its kind's row holds it) and the lamp
// of a cell the slide made.
void DrawCellRow(QvExCell& cell, float x0, float cb, float x1, float ct) {
  const float cm = (ct + cb) / 2;
  ContentBox(cell, x0, cb, x1, ct);
  Text(QvControllerObjectPanel::Get_wszExCellText(cell), QV_TEXTALIGN_CENTERED, x0, cb, x1, ct, 1.0f, s_fFontSize);
  const qvSkinIcon icon = QvSlideCellKind::Get_iconCreated(cell.Get_eCreatedSlideCell());
  const float ix = x0 + 24;
  if (icon.eElement != QV_SUBTEX_NONE) Skin(icon.eElement, icon.iFrame, ix - 14.4f, cm - 14.4f, ix + 14.4f, cm + 14.4f);
  const float mx = (x1 - 28) + 14.4f - 5;
  Skin(cell.Get_spSlideCell_GENERATED() ? kSkinMarkerOn : kSkinMarkerOff, 0, mx, cm - 5, mx + 10, cm + 5);
}

}  // namespace

const QvBBox& QvControllerObjectPanel::Get_bboxTab(qvObjectPanel eView) const { return m_bbox_tabs[eView]; }

// ---- Areas and tabs ----

void QvControllerObjectPanel::Draw_GL_PANEL(float x0, float y0, float x1, float y1, QvSliderData* pSlider,
                                            QvSliderData* /*pSlider2*/) {
  Lay_Out(x0, y0, x1, y1, pSlider);
  Draw_GL_BODY(x0, x1, pSlider);
}

void QvControllerObjectPanel::Draw_GL_BODY(float x0, float x1, const QvSliderData* pSlider) const {
  const auto L = [this](int a) { return static_cast<float>(m_bbox_panel[a].m_fXMin); };
  const auto R = [this](int a) { return static_cast<float>(m_bbox_panel[a].m_fXMax); };
  const auto B = [this](int a) { return static_cast<float>(m_bbox_panel[a].m_fYMin); };
  const auto T = [this](int a) { return static_cast<float>(m_bbox_panel[a].m_fYMax); };

  Draw_GL_TABS(L(QV_OPANELBBOX_TABS), B(QV_OPANELBBOX_TABS), R(QV_OPANELBBOX_TABS), T(QV_OPANELBBOX_TABS));
  if (m_spNotation && m_spSlide) {
    const QvGLScissor clip(L(QV_OPANELBBOX_LIST), B(QV_OPANELBBOX_LIST) + 1, R(QV_OPANELBBOX_LIST), T(QV_OPANELBBOX_LIST));
    Draw_GL_LIST(x0, x1, Get_fListTop(pSlider));
  }
  QvUniDrawer::SolidQuad(L(QV_OPANELBBOX_BUTTONSTRIP), B(QV_OPANELBBOX_BUTTONSTRIP), R(QV_OPANELBBOX_BUTTONSTRIP),
                         T(QV_OPANELBBOX_BUTTONSTRIP), 0.1f, 0.1f, 0.1f, 1.0f);
  Draw_GL_BUTTONS();
  if (m_eObjectPanel == QV_OBJECTPANEL_SECTIONS)
    Text(L"Preset:", QV_TEXTALIGN_LEFT, L(QV_OPANELBBOX_PRESET_LABEL), B(QV_OPANELBBOX_PRESET_LABEL),
         R(QV_OPANELBBOX_PRESET_LABEL), T(QV_OPANELBBOX_PRESET_LABEL), 0.9f, s_fFontSize);
  // The guides between the bands, across the panel: the strip's bottom, the list's bottom and top,
  // the tabs' top.
  const float yGuides[4] = {B(QV_OPANELBBOX_BUTTONSTRIP), B(QV_OPANELBBOX_LIST), B(QV_OPANELBBOX_TABS),
                            T(QV_OPANELBBOX_TABS)};
  for (const float y : yGuides)
    QvUniDrawer::Line_GL_2D(0.5f, 0.5f, 0.5f, 1.0f, L(QV_OPANELBBOX_TABS), y, R(QV_OPANELBBOX_TABS), y, 1.0f);
}

// The strip's buttons: each face, or the dot of the cell kinds' menu, and its label.
void QvControllerObjectPanel::Draw_GL_BUTTONS() const {
  const int kButtons[4][2] = {{QV_OPANELBBOX_PARENT_BUTTON, kSkinButton},
                              {QV_OPANELBBOX_CHILD_BUTTON, kSkinButton},
                              {QV_OPANELBBOX_PRESET_BUTTON, kSkinPreset},
                              {QV_OPANELBBOX_DONE, kSkinDone}};
  for (const auto& button : kButtons) {
    const qvOPanelBBox eArea = static_cast<qvOPanelBBox>(button[0]);
    if (!Get_bButtonVisible(eArea)) continue;
    const QvBBox& box = m_bbox_panel[eArea];
    const float bx0 = static_cast<float>(box.m_fXMin), by0 = static_cast<float>(box.m_fYMin);
    const float bx1 = static_cast<float>(box.m_fXMax), by1 = static_cast<float>(box.m_fYMax);
    const bool bCellKinds = eArea == QV_OPANELBBOX_CHILD_BUTTON && m_eObjectPanel == QV_OBJECTPANEL_EXERCISES;
    // "New Cell" has no face of its own: its dot opens the menu of the cell kinds.
    if (bCellKinds)
      QvUniDrawer::Draw_DotPopup_GL(true, kTipCreatedCell, QV_DIRECTION_RIGHT, bx1 - 12, by0, bx1 + 4, by1, true);
    else
      Skin(button[1], 0, bx0, by0, bx1, by1);
    const QvGLScissor clip(bx0, by0, bx1, by1);
    // The preset's popup box shares the text fields' light face: its value is written dark, as a
    // field's text is; the other buttons' faces are dark under a light text.
    const float fInk = button[1] == kSkinPreset ? 0.1f : 0.9f;
    Text(Get_wszTextButton(eArea), QV_TEXTALIGN_CENTERED, bx0, by0, bx1, by1, fInk, s_fFontSize,
         Get_bButtonEnabled(eArea) ? 1.0f : 0.5f);
  }
}

void QvControllerObjectPanel::Draw_GL_TABS(float x0, float y0, float x1, float y1) const {
  QvUniDrawer::Line_GL_2D(0.25f, 0.25f, 0.25f, 1.0f, x1, y0 - 1, x0, y0 - 1, 1.0f);
  QvUniDrawer::SolidQuad(x0, y0, x1, y1, 0.13f, 0.13f, 0.13f, 1.0f);
  static const int kFrames[QV_OBJECTPANEL_COUNT][2] = {{105, 118}, {119, 125}, {126, 127}};
  for (int i = 0; i < QV_OBJECTPANEL_COUNT; ++i) {
    const qvTabColumn column = Get_TabColumn(i, x0, x1);
    const float cx0 = column.x0, cx1 = column.x1, cx = (cx0 + cx1) / 2;
    const float fIcon = std::min(56.0f, column.w);
    const QvGLScissor clip(cx0, y0, cx1, y1);
    Skin(kSkinTabs, kFrames[i][i == m_eObjectPanel ? 1 : 0], cx - fIcon / 2, y0 + 18, cx + fIcon / 2, y1);
    Text(Get_wszObjectPanel(static_cast<qvObjectPanel>(i)), QV_TEXTALIGN_CENTERED, cx0, y0 + 8, cx1, y0 + 18, 0.9f,
         s_fFontSize);
  }
}

// ---- Lists ----

void QvControllerObjectPanel::Draw_GL_LIST(float x0, float x1, float yTop) const {
  const QvSlide& slide = *m_spSlide;
  const unsigned ziActiveGroup = m_spNotation->Get_ziActiveStaffGroup();
  const float xMiddle = Get_fSectionMiddle(x0, x1);
  const auto program = [&slide, xMiddle](const boost::shared_ptr<QvProgram>& sp, int eTrack, int iIcon, const qvRow& r) {
    DrawProgramRow(slide, *sp, eTrack, iIcon, r.x0, r.y0, r.x1, r.y1, kfSectionRow, Get_fSectionIconRight(r), xMiddle);
  };
  const auto group = [ziActiveGroup](unsigned zi, const boost::shared_ptr<QvStaffGroup>& sp, const qvRow& r) {
    DrawGroupRow(*sp, zi == ziActiveGroup, r.x0, r.y0, r.x1, r.y1);
  };
  // A staff's row: its clef or tab sign (with its kind's dot when selected) and its name.
  const auto staff = [](const boost::shared_ptr<QvStaff>& sp, const qvRow& r) {
    ContentBox(*sp, r.x0, r.y0, r.x1, r.y1);
    const float sm = (r.y1 + r.y0) / 2, cx = r.x0 + 24, cy = sm + 3;
    Draw_GL_CLEF(sp->Get_eStaff(), cx - 11, cy - 11, cx + 11, cy + 11);
    if (sp->m_bSelected) Dot(kTipStaff, cx + 11, cy);
    Text(sp->Get_wszName(), QV_TEXTALIGN_RIGHT, r.x0 + 56, sm - 10, r.x1 - 8, sm + 10, 1.0f, s_fFontSize);
  };
  const auto step = [](unsigned zi, const boost::shared_ptr<QvExStep>& sp, const qvRow& r) {
    DrawStepRow(*sp, zi, r.x0, r.y0, r.x1, r.y1);
  };
  const auto cell = [](const boost::shared_ptr<QvExCell>& sp, const qvRow& r) { DrawCellRow(*sp, r.x0, r.y0, r.x1, r.y1); };
  Walk_List(x0, x1, yTop, program, group, staff, step, cell);
}

std::wstring QvControllerObjectPanel::Get_wszExCellText(QvExCell& cell) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(cell.Get_spSlideCell_GENERATED());
  // A text cell shows what it reads; its first line when it has several.
  if (!spCell || spCell->Get_eSlideCell() != QV_SLIDECELL_TEXT) return cell.Get_wszName();
  const std::vector<std::wstring> vwszLines = QvSlideCell::Get_vwszTextLines(spCell->Get_wszText());
  return vwszLines.size() >= 2 ? spCell->Get_wszTextLine(0) : spCell->Get_wszText();
}

// ---- Clef icon ----

void QvControllerObjectPanel::Draw_GL_CLEF(qvStaff eStaff, float x0, float y0, float /*x1*/, float y1) {
  if (QvItem::m_ePipeMode != 0) return;
  const float s = y1 - y0;
  if (eStaff == 0 || eStaff == 1) {
    static const float ftrans_y_t[2] = {-0.14f, 0.38f}, fscale[2] = {1.5f, 1.6f};
    const QvFontSelection font(static_cast<qvStandardFont>(2));
    const float t = ftrans_y_t[eStaff], f = fscale[eStaff];
    Text(QvMusicUtils::Get_wszSonaraChar(static_cast<qvSonaraChar>(eStaff), true), QV_TEXTALIGN_CENTERED, x0,
         y0 + t * s, x0 + s, y0 + s + t * s, 1.0f, s * f);
    return;
  }
  static const wchar_t* const s_wszStaffStrings[5] = {L"4", L"5", L"6", L"7", L"8"};
  if (eStaff < 2 || eStaff > 6) return;
  const float u = QvMusicUtils::Get_fStaffCy(static_cast<qvStaff>(4), 325.04f);
  const float h = 0.8f * u, yb = (y0 + s / 2) - 0.45f * u;
  const float tx0 = x0 + 0.11f * h, tx1 = x0 + 0.33f * h, fSize = 0.33f * h;
  const wchar_t* const kLetters[3] = {L"B", L"A", L"T"};
  const float kCuts[4] = {0.0f, 0.33f, 0.66f, 1.0f};
  for (int r = 0; r < 3; ++r)
    Text(kLetters[r], QV_TEXTALIGN_CENTERED, tx0, yb + kCuts[r] * h, tx1, yb + kCuts[r + 1] * h, 1.0f, fSize);
  const float dx = 1.5f * (0.33f * h - 0.11f * h);
  Text(s_wszStaffStrings[eStaff - 2], QV_TEXTALIGN_CENTERED, tx0 + dx, yb + kCuts[1] * h, tx1 + dx, yb + kCuts[2] * h,
       1.0f, 1.2f * fSize);
}
