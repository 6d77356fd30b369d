// The tab control set: up to six titled tab buttons over a frame line, placed on a grid of
// sixths, thirds or quarters of the box's rectangle by the set's rows and columns.
#include "glui/BGLUI_FLOATINGBOX_TABS.h"

#include <algorithm>

#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UILISTBOX.h"
#include "glui/BGLUI_UIONESHOT.h"
#include "glui/BGLUI_UISTATE.h"

namespace {

void Show(QvUIObject* p, bool bShow) {
  if (!p || (p->m_bVisible != 0) == bShow) return;
  p->m_bVisible = bShow ? 1 : 0;
  qvuiPostRefresh();
}

void Place(QvUIObject* p, double x, double y, double w, double h) {
  p->SetPosition(static_cast<int>(x), static_cast<int>(y));
  p->SetSize(static_cast<int>(w), static_cast<int>(h));
}

// The boundaries the tab arrangements are cut at: sixths, thirds and the five-tab row's quarters.
struct qvTabGrid {
  qvTabGrid(float x0_, float y0_, float x1_, float y1_)
      : x0(x0_), y0(y0_), x1(x1_), y1(y1_), W(static_cast<double>(x1_) - x0_), H(static_cast<double>(y1_) - y0_) {
    for (int k = 0; k < 6; ++k) {
      X6[k] = x0 + k * W / 6.0;
      Y6[k] = y0 + k * H / 6.0;
    }
    X6[6] = x1;
    Y6[6] = y1;
    const double ax3[4] = {x0, x0 + 0.33 * W, x0 + 0.66 * W, x1};
    const double ay3[4] = {y0, y0 + 0.33 * H, y0 + 0.66 * H, y1};
    const double ax4[7] = {x0, x0 + 0.25 * W, x0 + 0.5 * W, x0 + 0.75 * W, x0 + 0.98 * W, x0 + 0.99 * W, x1};
    std::copy(ax3, ax3 + 4, X3);
    std::copy(ay3, ay3 + 4, Y3);
    std::copy(ax4, ax4 + 7, X4);
  }
  float x0, y0, x1, y1;
  double W, H;
  double X6[7], Y6[7], X3[4], Y3[4], X4[7];
};

// Tab i of an arrangement of R rows and C columns. An arrangement the table does not name leaves
// the tab where and as big as it was; the three-wide single rows and columns place only their
// first three, sizing them all.
void PlaceTab(QvUIObject* pTab, int i, int R, int C, bool bHorizontal, const qvTabGrid& g) {
  const double x0 = g.x0, y0 = g.y0, W = g.W, H = g.H;
  const bool bFirst3 = i <= 2;
  if (bHorizontal) {
    if (R == 1 && C == 6) {
      Place(pTab, g.X6[i], y0, W / 6.0, 0.9 * H);
    } else if (R == 1 && C == 5) {
      Place(pTab, g.X4[i], y0, 0.25 * W, 0.9 * H);
    } else if (R == 2 && C == 3) {
      Place(pTab, bFirst3 ? g.X3[i] : g.X3[i - 3], bFirst3 ? y0 : y0 + H / 2.0, 0.33 * W, 0.4 * H);
    } else if (R == 1 && C == 3) {
      if (bFirst3) pTab->SetPosition(static_cast<int>(g.X3[i]), static_cast<int>(y0));
      pTab->SetSize(static_cast<int>(0.33 * W), static_cast<int>(0.9 * H));
    } else if (R == 2 && C == 1) {
      if (bFirst3) pTab->SetPosition(static_cast<int>(g.X3[i]), static_cast<int>(y0));
      pTab->SetSize(static_cast<int>(W), static_cast<int>(0.4 * H));
    }
  } else {
    if (R == 1 && C == 6) {
      Place(pTab, x0, g.Y6[i], 0.9 * W, H / 6.0);
    } else if (R == 2 && C == 3) {
      Place(pTab, bFirst3 ? x0 : x0 + W / 2.0, bFirst3 ? g.Y3[i] : g.Y3[i - 3], 0.4 * W, 0.33 * H);
    } else if (R == 1 && C == 3) {
      if (bFirst3) pTab->SetPosition(static_cast<int>(x0), static_cast<int>(g.Y3[2 - i]));
      pTab->SetSize(static_cast<int>(0.9 * W), static_cast<int>(0.33 * H));
    } else if (R == 6 && C == 1) {
      Place(pTab, x0, g.Y6[5 - i], W, g.Y6[6 - i] - g.Y6[5 - i]);
    }
  }
}

}  // namespace

QvControlTabs::~QvControlTabs() {
  // Once the layer has gone, its tree took the widgets with it.
  if (!qvuiIsStarted()) return;
  if (m_pFrame) qvuiDeleteObject(m_pFrame);
  for (QvUIObject* p : m_pTab)
    if (p) qvuiDeleteObject(p);
}

void QvControlTabs::AddEntry(const wchar_t* wszTitle) {
  if (m_nEntries >= kTabs) return;
  m_wszTitle[m_nEntries++] = wszTitle ? wszTitle : L"";
}

void QvControlTabs::AllocChildrenControls(int eFloatingBox, bool bHorizontal) {
  if (!m_pFrame) {
    auto* pFrame = new QvUIFrame(-10, -10, 0, 0);
    pFrame->m_eFloatingBox = eFloatingBox;
    pFrame->SetStyle(11);
    pFrame->SetBorderThickness(1);
    pFrame->recalc_bbox();
    qvuiPostRefresh();
    pFrame->m_eSpecialUI = QV_SPECIALUI_FRAME_PLAIN;
    m_pFrame = pFrame;
  }
  m_bHorizontal = bHorizontal;
  for (int i = 0; i < kTabs; ++i) {
    if (m_pTab[i]) continue;
    auto* pTab = new QvUIOneShot(-10, -10, 0, 0);
    pTab->m_eFloatingBox = eFloatingBox;
    pTab->m_eSpecialUI = bHorizontal ? QV_SPECIALUI_TAB_HORIZONTAL : QV_SPECIALUI_TAB_VERTICAL;
    pTab->m_uIconParam = static_cast<unsigned>(i);
    pTab->m_pCallback = QvFloatingBox::OnButton_FloatingBox;
    m_pTab[i] = pTab;
  }
}

void QvControlTabs::SetChildrenPosition(int eFloatingBox, const boost::shared_ptr<QvItem>& spItem, float x0, float y0,
                                        float x1, float y1) {
  const double W = static_cast<double>(x1) - x0, H = static_cast<double>(y1) - y0;
  if (m_pFrame) Place(m_pFrame, x0, y0, m_bHorizontal ? W : 1.0, m_bHorizontal ? 1.0 : H);
  if (eFloatingBox == QV_FLOATINGBOX_INSPECTOR && !spItem) {
    for (QvUIObject* p : m_pTab) Show(p, false);
    return;
  }
  const qvTabGrid g(x0, y0, x1, y1);
  for (int i = 0; i < kTabs; ++i) {
    QvUIObject* pTab = m_pTab[i];
    if (!pTab) continue;
    if (i >= m_nEntries) {
      Show(pTab, false);
      continue;
    }
    Show(pTab, true);
    PlaceTab(pTab, i, m_nRows, m_nColumns, m_bHorizontal, g);
    pTab->m_pUserData = spItem.get();
    pTab->SetLegend(m_wszTitle[i].c_str());
    pTab->m_bSelected = i == m_ziActive;
  }
}

void QvControlTabs::ShowAll(bool bShow) {
  Show(m_pFrame, bShow);
  for (int i = 0; i < m_nEntries && i < kTabs; ++i) Show(m_pTab[i], bShow);
}

void QvControlTabs::KeepChildrenOnTop() {
  if (m_pFrame) qvuiMoveToLast(m_pFrame);
  for (QvUIObject* p : m_pTab)
    if (p) qvuiMoveToLast(p);
}
