// The instrument billboard's window placed under a change's screen box, by arithmetic: centred on
// the box, kept 20 pixels from the view's sides, hanging from the box's bottom, the pointer
// clamped to 0.07 .. 0.93 of the window's width.
#include <gtest/gtest.h>

#include <algorithm>

#include "GGENERIC_DocRootFixture.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"

namespace {

// A change whose screen box (box 1) the test places.
class QvBoxedChange : public QvDocTestItem {
public:
  QvBoxedChange(float x0, float y0, float x1, float y1) : QvDocTestItem(QV_ITEMTYPE_CHANGE) {
    const double v[6] = {x0, x1, y0, y1, 0.0, 0.0};
    m_box.SetValues(v);
  }
  QvBBox* Get_pbbox(qvItemBBox eKind) override { return static_cast<int>(eKind) == 1 ? &m_box : nullptr; }
  QvBBox m_box;
};

}  // namespace

TEST(QvBillboardInstrumentTest, TheWindowHangsUnderTheChangeKeptFromTheViewsSides) {
  const float w = 1280.0f, h = 800.0f;
  struct qvCase {
    float fCentre;  // the change box's centre x
    float x0, x1;   // the window's edges
    float t;        // the pointer's place
  };
  const qvCase aCases[] = {
      {640.0f, 640.0f - 401.5f, 640.0f + 401.5f, 0.5f},
      {100.0f, 20.0f, 823.0f, 80.0f / 803.0f},
      {30.0f, 20.0f, 823.0f, 0.07f},
      {421.5f, 20.0f, 823.0f, 0.5f},
      {1250.0f, w - 823.0f, w - 20.0f, 0.93f},
  };
  for (const qvCase& c : aCases) {
    const boost::shared_ptr<QvBoxedChange> spChange(new QvBoxedChange(c.fCentre - 30.0f, 500.0f, c.fCentre + 30.0f, 540.0f));
    float x0 = w / 2.0f - 401.5f, x1 = w / 2.0f + 401.5f, y0 = h / 2.0f - 101.5f, y1 = h / 2.0f + 101.5f;
    const float cx = QvBillboardInstrument::Get_BBoxUnderDegree(spChange, x0, y0, x1, y1, w);
    EXPECT_FLOAT_EQ(cx, c.fCentre);
    EXPECT_FLOAT_EQ(x0, c.x0) << c.fCentre;
    EXPECT_FLOAT_EQ(x1, c.x1) << c.fCentre;
    EXPECT_FLOAT_EQ(x1 - x0, QvBillboardInstrument::kWidth);
    // The window's top edge is the change box's bottom, its height kept.
    EXPECT_FLOAT_EQ(y1, 500.0f) << c.fCentre;
    EXPECT_FLOAT_EQ(y1 - y0, QvBillboardInstrument::kHeight);
    EXPECT_FLOAT_EQ(std::clamp((cx - x0) / (x1 - x0), 0.07f, 0.93f), c.t) << c.fCentre;
  }
}

TEST(QvBillboardInstrumentTest, WithoutATargetChangeTheWindowIsCentredAndHiddenWhileAPopupShows) {
  const boost::shared_ptr<QvBillboardInstrument> spBillboard = QvBillboardInstrument::Get_spBillboardInstrument();
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, t = 0;
  spBillboard->Place(1280.0f, 800.0f, &x0, &y0, &x1, &y1, &t);
  EXPECT_FLOAT_EQ(x0, 640.0f - 401.5f);
  EXPECT_FLOAT_EQ(y0, 400.0f - 101.5f);
  EXPECT_FLOAT_EQ(t, 0.07f);
  EXPECT_FALSE(spBillboard->Get_bBillboardShown());
  spBillboard->Set_bWindowVisible(true);
  EXPECT_TRUE(spBillboard->Get_bBillboardShown());
  // The set-up panel open as a popup hides it.
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  EXPECT_FALSE(spBillboard->Get_bBillboardShown());
  QvFloatingBoxStatics::Reset_PoppedFloatingBox();
}
