// The selection wheel: its single steps and wrap-around, whole turns, clicks on its halves, its
// tie to a section's wheel index, and its glass and selection band read back from a headless frame.
#include "glui/BGLUI_UIWHEEL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "music/GMUSIC_SECTION.h"
#include "support/QvHeadlessGL.h"

namespace {

QvUIWheel WheelOf(unsigned n) {
  QvUIWheel wheel;
  std::vector<std::wstring> v;
  for (unsigned k = 0; k < n; ++k) v.push_back(L"Entry " + std::to_wstring(k));
  wheel.Set_vwszEntries(v);
  return wheel;
}

// Brings the wheel to a selection and offset by steps alone.
void Place(QvUIWheel& wheel, unsigned ziSel, int iOffset) {
  wheel.Set_ziSel(ziSel, false);
  wheel.StepWheel(iOffset - wheel.Get_iStepOffset(), false);
}

}  // namespace

TEST(QvUIWheelTest, SingleStepsMoveTheOffsetAndWrapIntoTheNeighbouringEntry) {
  struct Case {
    unsigned n, ziSel;
    int iOffset, iDelta;
    unsigned ziSelAfter;
    int iOffsetAfter;
  } const kCases[] = {
      {5, 4, -7, -1, 0, 7},  {5, 0, 7, 1, 4, -7}, {5, 2, 0, -1, 2, -1}, {5, 2, 7, -1, 2, 6},
      {5, 2, -7, -1, 3, 7},  {5, 2, 7, 1, 1, -7}, {1, 0, 7, 1, 0, -7},  {5, 2, 0, 7, 2, 7},
      {5, 2, 0, 8, 1, -7},   {5, 2, 0, -8, 3, 7},
      // Without entries only the offset turns: nothing to select, nothing to wrap into.
      {0, 0, -7, -1, 0, 7},  {0, 0, 7, 1, 0, -7},
  };
  for (const Case& c : kCases) {
    QvUIWheel wheel = WheelOf(c.n);
    Place(wheel, c.ziSel, c.iOffset);
    ASSERT_EQ(wheel.Get_iStepOffset(), c.iOffset);
    wheel.StepWheelSingle(c.iDelta);
    EXPECT_EQ(wheel.Get_ziSel(), c.ziSelAfter) << c.n << " " << c.ziSel << " " << c.iOffset << " " << c.iDelta;
    EXPECT_EQ(wheel.Get_iStepOffset(), c.iOffsetAfter) << c.n << " " << c.ziSel << " " << c.iOffset << " " << c.iDelta;
  }
}

TEST(QvUIWheelTest, WholeTurnsEndAtRestOnTheAskedEntry) {
  QvUIWheel wheel = WheelOf(5);
  wheel.Set_ziSel(1, false);
  wheel.StepWheel(0, true);
  EXPECT_EQ(wheel.Get_ziSel(), 1u);
  EXPECT_EQ(wheel.Get_iStepOffset(), 0);
  // From 1 to 3: 30 steps of -1.
  wheel.Set_ziSel(3, true);
  EXPECT_EQ(wheel.Get_ziSel(), 3u);
  EXPECT_EQ(wheel.Get_iStepOffset(), 0);
  wheel.Set_ziSel(0, true);
  EXPECT_EQ(wheel.Get_ziSel(), 0u);
  EXPECT_EQ(wheel.Get_iStepOffset(), 0);
  // 15 steps of +1 from 0 wrap to the last entry.
  wheel.StepWheel(15, false);
  EXPECT_EQ(wheel.Get_ziSel(), 4u);
  EXPECT_EQ(wheel.Get_iStepOffset(), 0);
  // An index past the list is its last entry; entries outside read as empty.
  wheel.Set_ziSel(9, false);
  EXPECT_EQ(wheel.Get_ziSel(), 4u);
  EXPECT_EQ(wheel.Get_wszEntry(4), L"Entry 4");
  EXPECT_EQ(wheel.Get_wszEntry(5), L"");
  EXPECT_EQ(QvUIWheel().Get_wszEntry(0), L"");
}

TEST(QvUIWheelTest, ASectionKeepsTheWheelsPlace) {
  const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  EXPECT_EQ(spSection->Get_ziWheel(), 0);
  spSection->Set_ziWheel(2);
  spSection->Set_bModified(false);
  QvUIWheel wheel = WheelOf(5);
  wheel.Set_spItem(spSection);
  EXPECT_EQ(wheel.Get_ziSel(), 2u);
  // Let go unchanged, the section is not marked.
  const boost::shared_ptr<QvSection> spOther(new QvSection(QV_SECTION_CHORUS, 1));
  spOther->Set_ziWheel(4);
  wheel.Set_spItem(spOther);
  EXPECT_FALSE(spSection->Get_bModified());
  EXPECT_EQ(wheel.Get_ziSel(), 4u);
  wheel.Set_ziSel(1, false);
  wheel.Set_spItem(spSection);
  EXPECT_EQ(spOther->Get_ziWheel(), 1);
  EXPECT_TRUE(spOther->Get_bModified());
  // A stored index beyond the entries (a longer list, a file) is the last one.
  spOther->Set_ziWheel(40);
  QvUIWheel small = WheelOf(3);
  small.Set_spItem(spOther);
  EXPECT_EQ(small.Get_ziSel(), 2u);
  // A copy of the section carries its index.
  const QvSection copy(*spSection);
  EXPECT_EQ(copy.Get_ziWheel(), 2);
  // Reset lets go without writing back.
  small.Set_ziSel(0, false);
  small.Reset();
  EXPECT_EQ(spOther->Get_ziWheel(), 40);
  EXPECT_FALSE(small.Get_spItem());
}

class QvUIWheelDrawTest : public QvGLTest {
protected:
  void Draw(QvUIWheel& wheel, bool bMarker = false) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    UsePixelProjection(true);
    wheel.Draw_GL(kX0, kY0, kX1, kY1, 1.0f, bMarker, false);
  }
  std::array<int, 3> Pixel(int x, int y) {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  static constexpr float kX0 = 20, kY0 = 20, kX1 = 108, kY1 = 100;
};

TEST_F(QvUIWheelDrawTest, ClicksOnTheHalvesTurnByOneEntryAndWriteTheSectionBack) {
  QvUIWheel wheel = WheelOf(5);
  wheel.Set_ziSel(2, false);
  EXPECT_FALSE(wheel.OnHitBBox(60, 80, qvMouseAction_LeftDown)) << "not drawn yet";
  Draw(wheel);
  const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  spSection->Set_ziWheel(2);
  wheel.Set_spItem(spSection);
  struct Case {
    float x, y;
    qvMouseAction eAction;
    bool bTaken;
    unsigned ziSel;
  } const kCases[] = {{60, 80, qvMouseAction_LeftDown, true, 3},  {60, 30, qvMouseAction_LeftDown, true, 2},
                      {60, 60, qvMouseAction_LeftDown, true, 3},  {60, 80, qvMouseAction_LeftUp, false, 3},
                      {60, 80, qvMouseAction_RightDown, false, 3}, {10, 80, qvMouseAction_LeftDown, false, 3},
                      {20, 80, qvMouseAction_LeftDown, false, 3}};
  for (const Case& c : kCases) {
    EXPECT_EQ(wheel.OnHitBBox(c.x, c.y, c.eAction), c.bTaken) << c.x << ", " << c.y;
    EXPECT_EQ(wheel.Get_ziSel(), c.ziSel) << c.x << ", " << c.y;
    EXPECT_EQ(wheel.Get_iStepOffset(), 0);
    EXPECT_EQ(spSection->Get_ziWheel(), static_cast<int>(c.ziSel));
  }
}

TEST_F(QvUIWheelDrawTest, TheGlassShadesToItsMiddleWhereTheSelectionBandLies) {
  QvUIWheel wheel = WheelOf(5);
  Draw(wheel);
  // The band spans the middle line, 15 pixels high, in the selection blue (texts start 15 in).
  const std::array<int, 3> band = Pixel(104, 60);
  EXPECT_NEAR(band[0], 59, 3);
  EXPECT_NEAR(band[1], 128, 3);
  EXPECT_NEAR(band[2], 222, 3);
  // Above and below the band, the glass (the skin's glass over the grey gradient): darker at the
  // rim, lighter towards the middle.
  EXPECT_LT(Pixel(104, 98)[0], Pixel(104, 70)[0]);
  EXPECT_LT(Pixel(104, 22)[0], Pixel(104, 50)[0]);

  // Without entries the glass alone: no band, no crash, nothing divided by the empty count.
  QvUIWheel empty;
  Draw(empty, true);
  const std::array<int, 3> middle = Pixel(104, 60);
  EXPECT_GT(middle[0], 200) << "the glass's light middle, no blue band";
  // With the marker the glass moves up 6 pixels and the marker sits on the bottom edge.
  Draw(wheel, true);
  const std::array<int, 3> marker = Pixel(21, 20);
  EXPECT_GT(marker[2], marker[0] + 100) << "selection 0 of 5 at the left edge";
}
