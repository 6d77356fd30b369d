// A connector drawn on the target slide, read back from a headless GL frame: a change connected to
// a Vox Melody note is a blue cable between the ends' port boxes while the slide shows that row,
// and nothing once the slide hides it; the change's own row does not matter.
#include "support/QvHeadlessGL.h"

#include <boost/make_shared.hpp>

#include "basics/QvSYSCOLOR8.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_NOTE.h"

namespace {

class QvConnectorDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_spSlide = boost::make_shared<QvSlide>();
    QvLibrary::Get_spLibrary()->Add(m_spSlide);
    m_spSlide->Set_bTarget(true);
    m_spSlide->Set_bRowOn(QV_SECTIONTRACK_VOX_MELODY, true);
    m_spChange->m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
    m_spNote->m_eSectionTrack = QV_SECTIONTRACK_VOX_MELODY;
    // The ports, as the timeline stores them: left and right at one height.
    m_spChange->Get_pbbox(QV_ITEMBBOX_PLUG)->Set(26, 34, 60, 68, 0, 0);
    m_spNote->Get_pbbox(QV_ITEMBBOX_PLUG)->Set(94, 102, 60, 68, 0, 0);
  }

  // The bluest pixel of the column under the cable's middle (the cable sags to y 49 there).
  int BluePixels() {
    int n = 0;
    for (int y = 40; y < 60; ++y) {
      unsigned char rgba[4];
      ReadPixel(64, y, rgba);
      if (rgba[2] > 100 && rgba[2] > rgba[0] + 40 && rgba[2] > rgba[1] + 40) ++n;
    }
    return n;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvChange> m_spChange = boost::make_shared<QvChange>();
  boost::shared_ptr<QvNote> m_spNote = boost::make_shared<QvNote>();
};

TEST_F(QvConnectorDrawTest, TheCableIsDrawnInItsColourOnlyWhileTheSlideShowsBothEnds) {
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), m_spSlide);
  QvConnector connector(m_spChange, m_spNote, QV_CONNECTDATA_PITCH);
  UsePixelProjection(true);
  EXPECT_EQ(connector.Get_eSysColorFromTarget(), QV_SYSCOLOR8_BLUE);
  m_spSlide->Set_bRowOn(QV_SECTIONTRACK_KB_CHORDS, false);
  ASSERT_TRUE(connector.Get_bVisibleConnection()) << "a change counts as shown whatever its row";
  ASSERT_TRUE(connector.Draw_GL(1.0f, false));
  EXPECT_GE(BluePixels(), 3) << "an 8-pixel cable in shades of blue";

  UsePixelProjection(true);
  m_spSlide->Set_bRowOn(QV_SECTIONTRACK_VOX_MELODY, false);
  EXPECT_FALSE(connector.Get_bVisibleConnection());
  EXPECT_FALSE(connector.Draw_GL(1.0f, false));
  EXPECT_EQ(BluePixels(), 0);
}

}  // namespace
