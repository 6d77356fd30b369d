// The object panel's body laid out before it draws (GGENERIC_CONTROLLER_OBJECTPANEL_DRAW.cpp): its
// areas on two lists of guides, the three tabs, each listed item's row (box 7) and clickable marker
// (box 12), which the hit test reads as last laid out; and the walks of the three lists, which the
// layout records by and the drawing draws by.
//
// Sections:
// ---- Areas and tabs ----
// ---- Walks ----
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"

#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/QvSliderData.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"

#include <algorithm>

namespace {

void RecordPanelBox(QvBBox* pBox, float x0, float y0, float x1, float y1) {
  if (!pBox) return;
  const double v[6] = {x0, x1, y0, y1, 0.0, 0.1};
  pBox->SetValues(v);
  pBox->m_bEmpty = false;
}

// A list row's full rectangle into box 7; a clickable marker, the 10 x 10 square 16 in from the
// row's left and 16 down from its top, grown by 4 into box 12.
void RecordRow(QvItem& item, float x0, float y0, float x1, float y1, bool bMarker) {
  RecordPanelBox(item.Get_pbbox(QV_ITEMBBOX_PANEL_ROW), x0, y0, x1, y1);
  if (!bMarker) return;
  const float cx = x0 + 16, cy = y1 - 16;
  RecordPanelBox(item.Get_pbbox(QV_ITEMBBOX_VIEWS), cx - 9, cy - 9, cx + 9, cy + 9);
}

}  // namespace

// ---- Areas and tabs ----

void QvControllerObjectPanel::Lay_Out(float x0, float y0, float x1, float y1, QvSliderData* pSlider) {
  const float X[10] = {x0 + 7, x0 + 19, x0 + 113, x0 + 125, x0 + 219, x1 - 213, x1 - 119, x1 - 107, x1 - 13, x1 - 1};
  const float Y[6] = {y0, y0 + 38, y0 + 70, y1 - 77, y1 - 21, y1};
  struct {
    int iX0, iX1, iY0, iY1;
    bool bButton;
  } const kAreas[QV_OPANELBBOX_COUNT] = {{0, 9, 3, 4, false}, {0, 9, 2, 3, false}, {0, 9, 1, 2, false},
                                         {1, 2, 1, 2, true},  {3, 4, 1, 2, true},  {1, 2, 1, 2, false},
                                         {2, 6, 1, 2, true},  {7, 8, 0, 1, true}};
  for (int a = 0; a < QV_OPANELBBOX_COUNT; ++a) {
    float b = Y[kAreas[a].iY0], t = Y[kAreas[a].iY1];
    // Buttons are 20 tall in the middle of their band.
    if (kAreas[a].bButton) {
      const float m = (b + t) / 2;
      b = m - 10;
      t = m + 10;
    }
    RecordPanelBox(&m_bbox_panel[a], X[kAreas[a].iX0], b, X[kAreas[a].iX1], t);
  }
  const QvBBox& tabs = m_bbox_panel[QV_OPANELBBOX_TABS];
  for (int i = 0; i < QV_OBJECTPANEL_COUNT; ++i) {
    const qvTabColumn column = Get_TabColumn(i, static_cast<float>(tabs.m_fXMin), static_cast<float>(tabs.m_fXMax));
    RecordPanelBox(&m_bbox_tabs[i], column.x0, static_cast<float>(tabs.m_fYMin), column.x1,
                   static_cast<float>(tabs.m_fYMax));
  }
  // The preset menu opens at the button: its rectangle is the anchor parameter's box.
  if (const boost::shared_ptr<QvParameter> spResolution = Vector_Get_spParameter(0))
    spResolution->m_bboxRow = m_bbox_panel[QV_OPANELBBOX_PRESET_BUTTON];
  // The base hands presses on "Done" to the body's hit test.
  m_bboxPanelExtra1 = m_bbox_panel[QV_OPANELBBOX_DONE];
  if (!m_spNotation || !m_spSlide) return;
  const auto program = [x0, x1](const boost::shared_ptr<QvProgram>& spProgram, int, int, const qvRow& r) {
    RecordRow(*spProgram, r.x0, r.y0, r.x1, r.y1, true);
    // A dial is laid out once, in the first row its program is drawn in.
    const boost::shared_ptr<QvProgramDial> spDial = spProgram->Get_spDial(0);
    if (spDial && spDial->Get_fRadius() == 0.0f)
      spDial->Init(Get_fSectionIconRight(r), r.y0 + 8, Get_fSectionMiddle(x0, x1), r.y1 - 8);
  };
  const auto group = [](unsigned, const boost::shared_ptr<QvStaffGroup>& sp, const qvRow& r) {
    RecordRow(*sp, r.x0, r.y0, r.x1, r.y1, true);
  };
  const auto staff = [](const boost::shared_ptr<QvStaff>& sp, const qvRow& r) {
    RecordRow(*sp, r.x0, r.y0, r.x1, r.y1, false);
  };
  const auto step = [](unsigned, const boost::shared_ptr<QvExStep>& sp, const qvRow& r) {
    RecordRow(*sp, r.x0, r.y0, r.x1, r.y1, sp->Get_bActiveExStep());
  };
  const auto cell = [](const boost::shared_ptr<QvExCell>& sp, const qvRow& r) {
    RecordRow(*sp, r.x0, r.y0, r.x1, r.y1, false);
  };
  const float yStart = Get_fListTop(pSlider);
  const float yLowest = Walk_List(x0, x1, yStart, program, group, staff, step, cell);
  const QvBBox& list = m_bbox_panel[QV_OPANELBBOX_LIST];
  const float fOffset = pSlider ? pSlider->m_fOffset[1] : 0.0f;
  if (pSlider)
    pSlider->SetMetrics(1, yLowest - 75 - (static_cast<float>(list.m_fYMax) - fOffset),
                        static_cast<float>(list.m_fYMax) - static_cast<float>(list.m_fYMin));
}

QvControllerObjectPanel::qvTabColumn QvControllerObjectPanel::Get_TabColumn(int i, float x0, float x1) {
  const float w = (x1 - x0) * 0.33333334f, cx0 = x0 + static_cast<float>(i) * w;
  return {cx0, cx0 + w, w};
}

float QvControllerObjectPanel::Get_fSectionMiddle(float x0, float x1) { return (x0 + 8 + x1 - 8) / 2; }

float QvControllerObjectPanel::Get_fSectionIconRight(const qvRow& row) { return row.x0 + 1.25f * kfSectionRow; }

float QvControllerObjectPanel::Get_fListTop(const QvSliderData* pSlider) const {
  const float fOffset = pSlider ? pSlider->m_fOffset[1] : 0.0f;
  return static_cast<float>(m_bbox_panel[QV_OPANELBBOX_LIST].m_fYMax) - fOffset - 8;
}

// ---- Walks ----

float QvControllerObjectPanel::Walk_List(float x0, float x1, float yTop, const qvProgramRow& program,
                                         const qvGroupRow& group, const qvStaffRow& staff, const qvStepRow& step,
                                         const qvCellRow& cell) const {
  switch (m_eObjectPanel) {
    case QV_OBJECTPANEL_SECTIONS: return Walk_SECTIONS(x0, x1, yTop, program);
    case QV_OBJECTPANEL_NOTATION: return Walk_NOTATION(x0, x1, yTop, group, staff);
    default: return Walk_EXERCISES(x0, x1, yTop, step, cell);
  }
}

// The section tracks with a program, 70 high and 4 apart, each with its icon's frame.
float QvControllerObjectPanel::Walk_SECTIONS(float x0, float x1, float yTop, const qvProgramRow& row) const {
  static const int kTracks[6][2] = {{QV_SECTIONTRACK_VOX_MELODY, 88}, {2, 89}, {3, 90}, {4, 92}, {5, 91}, {7, 93}};
  constexpr float h = kfSectionRow;
  float top = yTop, lowest = yTop;
  for (const auto& track : kTracks) {
    const boost::shared_ptr<QvProgram> spProgram = m_spSlide->Get_spProgram(track[0]);
    if (!spProgram) continue;
    const float bottom = top - h;
    row(spProgram, track[0], track[1], {x0 + 8, bottom, x1 - 8, top});
    lowest = bottom;
    top = bottom - 4;
  }
  return lowest;
}

// Each staff group a block 150 wide of its staves' rows, 48 high each (one row without staves),
// the staves to its right; the blocks 16 apart.
float QvControllerObjectPanel::Walk_NOTATION(float x0, float x1, float yTop, const qvGroupRow& group,
                                             const qvStaffRow& staff) const {
  constexpr float hStaff = 48, wGroup = 150;
  float top = yTop, lowest = yTop;
  for (unsigned zi = 0;; ++zi) {
    const boost::shared_ptr<QvStaffGroup> spGroup = m_spNotation->Get_spStaffGroup(zi);
    if (!spGroup) break;
    const unsigned nStaves = spGroup->Get_nItems(0);
    const float bottom = top - hStaff * static_cast<float>(std::max(1u, nStaves));
    const float gx0 = x0 + 8, gx1 = x0 + 8 + wGroup;
    group(zi, spGroup, {gx0, bottom, gx1, top});
    for (unsigned s = 0; s < nStaves; ++s) {
      const boost::shared_ptr<QvStaff> spStaff = spGroup->Get_spStaffRef(s);
      if (!spStaff) continue;
      const float st = top - hStaff * static_cast<float>(s);
      staff(spStaff, {gx1, st - hStaff, x1 - 8, st});
    }
    lowest = bottom;
    top = bottom - 16;
  }
  return lowest;
}

// Each exercise step a block 100 wide (Get_fExStepHeight high), its cells' rows 48 high to its
// right; the blocks 16 apart.
float QvControllerObjectPanel::Walk_EXERCISES(float x0, float x1, float yTop, const qvStepRow& step,
                                              const qvCellRow& cell) const {
  constexpr float hCell = 48, wStep = 100;
  float top = yTop, lowest = yTop;
  for (unsigned zi = 0;; ++zi) {
    const boost::shared_ptr<QvExStep> spStep = m_spSlide->Get_spExStep(zi);
    if (!spStep) break;
    const unsigned nCells = spStep->Get_nItems(0);
    const float bottom = top - Get_fExStepHeight(nCells);
    const float sx0 = x0 + 8, sx1 = sx0 + wStep;
    step(zi, spStep, {sx0, bottom, sx1, top});
    for (unsigned c = 0; c < nCells; ++c) {
      const boost::shared_ptr<QvExCell> spCell = spStep->Get_spExCell(c);
      if (!spCell) continue;
      const float ct = top - hCell * static_cast<float>(c);
      cell(spCell, {sx1, ct - hCell, x1 - 8, ct});
    }
    lowest = bottom;
    top = bottom - 16;
  }
  return lowest;
}
