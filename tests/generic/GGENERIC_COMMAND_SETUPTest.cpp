// The set-up panel's Choose as a step of the undo history (QvStlCommandSetUp), on a lesson of one
// slide: which picture the lesson's image input goes to after its undo and redo, when the target
// changed after the set-up; where the page's cells Choose moved lie after them; the exercise step's
// cells of a page Choose laid out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "GGENERIC_EditCommandFixture.h"
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"

namespace {

class QvSetUpCommandTest : public QvEditCommandTest {
protected:
  // A picture entry of the project holding an image item, as a file read in makes one.
  boost::shared_ptr<QvMediaEntry> AddPicture(const wchar_t* wszName) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_IMAGE, wszName);
    spEntry->Set_spItem(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE));
    m_spProject->UpdateChildrenIds();
    return spEntry;
  }
  static QvId ImageTarget() { return QvItem::m_systemInfo.m_idTargets[QV_TARGETID_IMAGE]; }
  static QvId IdOf(const boost::shared_ptr<QvMediaEntry>& spEntry) { return spEntry->Get_spItem()->Get_id(); }
};

// The slide had a photo; Choose gave it a plan (its picture and the image target) and brought in a
// sketch as well. Then the target changed by no step of the history: to a picture dropped after
// the set-up, which joins no slot, or to the set-up's sketch. The dropped picture stays the target
// through the undo and the redo (the slide's media once made the plan, then the photo, the target
// again, and the redone lesson saved another picture as its input's); a target whose entry the undo
// takes out falls back to the slide's own picture, and the redo gives the set-up's.
TEST_F(QvSetUpCommandTest, AnImageTargetChangedSinceTheSetUpStaysWhileItsEntryDoes) {
  struct qvCase {
    const char* szName;
    bool bDropped;  // the target moves to a picture dropped after the set-up, else to the sketch
    const char* szAfterUndo;
    const char* szAfterRedo;
  };
  for (const qvCase& c : {qvCase{"a picture dropped", true, "dropped", "dropped"},
                          qvCase{"the set-up's other picture", false, "photo", "plan"}}) {
    ForgetCommands();
    const boost::shared_ptr<QvMediaEntry> spPhoto = AddPicture(L"Photo");
    m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01, spPhoto);
    spPhoto->Get_spItem()->Set_bTarget(true);
    QvStlCommandSetUp setUp(m_spProject, m_spSlide);
    const boost::shared_ptr<QvMediaEntry> spPlan = AddPicture(L"Plan");
    const boost::shared_ptr<QvMediaEntry> spSketch = AddPicture(L"Sketch");
    m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01, spPlan);
    spPlan->Get_spItem()->Set_bTarget(true);
    setUp.Finish({});
    const boost::shared_ptr<QvMediaEntry> spDropped = c.bDropped ? AddPicture(L"Dropped") : nullptr;
    (c.bDropped ? spDropped : spSketch)->Get_spItem()->Set_bTarget(true);
    const auto name = [&](const QvId& id) -> std::string {
      if (id == IdOf(spPhoto)) return "photo";
      if (id == IdOf(spPlan)) return "plan";
      if (id == IdOf(spSketch)) return "sketch";
      if (spDropped && id == IdOf(spDropped)) return "dropped";
      return "none";
    };

    ASSERT_TRUE(setUp.Undo()) << c.szName;
    EXPECT_EQ(m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01), spPhoto) << c.szName;
    EXPECT_EQ(name(ImageTarget()), c.szAfterUndo) << c.szName;
    ASSERT_TRUE(setUp.Redo()) << c.szName;
    EXPECT_EQ(m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01), spPlan) << c.szName;
    EXPECT_EQ(name(ImageTarget()), c.szAfterRedo) << c.szName;
    // The next case starts from the slide alone.
    QvItemVector& vspEntries = *m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
    vspEntries.erase(std::remove_if(vspEntries.begin(), vspEntries.end(),
                                    [&](const boost::shared_ptr<QvItem>& spItem) { return spItem != m_spSlideEntry; }),
                     vspEntries.end());
    m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_01, nullptr);
  }
}

// Choose lifted a title over a score's staves: the undo puts it back and the redo lifts it again,
// but a title the teacher moved since stays where it was put.
TEST_F(QvSetUpCommandTest, ACellBoxChooseMovedGoesBackWithTheUndoUnlessMovedSince) {
  for (const bool bMovedSince : {false, true}) {
    ForgetCommands();
    const boost::shared_ptr<QvSlideCell> spTitle = m_spSlide->New_spSlideCell(QV_SLIDECELL_TEXT, 0);
    ASSERT_TRUE(spTitle);
    const std::array<double, 4> afBefore = {0.2, 0.4, 0.8, 0.5}, afLifted = {0.2, 0.6, 0.8, 0.7}, afTeacher = {0.0, 0.8, 0.3, 0.9};
    const auto put = [&](const std::array<double, 4>& af) { spTitle->tx0 = af[0], spTitle->ty0 = af[1], spTitle->tx1 = af[2], spTitle->ty1 = af[3]; };
    const auto box = [&] { return std::array<double, 4>{spTitle->tx0, spTitle->ty0, spTitle->tx1, spTitle->ty1}; };
    put(afBefore);
    QvStlCommandSetUp setUp(m_spProject, m_spSlide);
    put(afLifted);
    setUp.Finish({});
    if (bMovedSince) put(afTeacher);
    ASSERT_TRUE(setUp.Undo()) << bMovedSince;
    EXPECT_EQ(box(), bMovedSince ? afTeacher : afBefore) << bMovedSince;
    ASSERT_TRUE(setUp.Redo()) << bMovedSince;
    EXPECT_EQ(box(), bMovedSince ? afTeacher : afLifted) << bMovedSince;
    m_spSlide->Get_spSlideCanvas()->m_vspSlideCells.clear();
  }
}

// Choose of another template lays the page out again: the former cells' exercise cells leave the
// step with them (the object panel once listed a Title + Keyboard set-up's titles twice), the undo
// gives the step back as it was with the former page, and the redo the new page's.
TEST_F(QvSetUpCommandTest, AnotherTemplateChosenLeavesTheStepTheCellsOfThePageItShows) {
  const boost::shared_ptr<QvExStep> spStep = m_spSlide->Get_spActiveExStep();
  ASSERT_TRUE(spStep);
  const boost::shared_ptr<QvSlideCanvas> spPage = m_spSlide->Get_spSlideCanvas();
  ASSERT_TRUE(spPage);
  // The step holds one exercise cell for each cell of the page, that cell's own.
  const auto listsThePage = [&] {
    if (spStep->Get_nItems(0) != spPage->Get_nItems(0)) return false;
    for (unsigned zi = 0; zi < spPage->Get_nItems(0); ++zi) {
      const boost::shared_ptr<QvSlideCell> spCell = spPage->Get_spSlideCell(zi);
      const QvItemVector& vspCells = *spStep->Get_pvspItems(0);
      if (!spCell->m_spExCell || std::find(vspCells.begin(), vspCells.end(), spCell->m_spExCell) == vspCells.end())
        return false;
    }
    return true;
  };
  // The new lesson's Title + Guitar page, then Choose of Title + Keyboard.
  m_spSlide->Set_eSlideTemplate(QV_SLIDETEMPLATE_TITLE_GUITAR);
  m_spSlide->ApplySlideTemplate(false);
  ASSERT_EQ(spPage->Get_nItems(0), 2u);
  ASSERT_TRUE(listsThePage());
  const QvItemVector vspPageBefore = spPage->m_vspSlideCells, vspStepBefore = *spStep->Get_pvspItems(0);
  QvStlCommandSetUp setUp(m_spProject, m_spSlide);
  m_spSlide->Set_eSlideTemplate(QV_SLIDETEMPLATE_TITLE_KEYBOARD);
  m_spSlide->ApplySlideTemplate(false);
  setUp.Finish({});
  EXPECT_TRUE(listsThePage()) << "after Choose: " << spStep->Get_nItems(0) << " for " << spPage->Get_nItems(0);
  const QvItemVector vspStepAfter = *spStep->Get_pvspItems(0);
  ASSERT_TRUE(setUp.Undo());
  EXPECT_EQ(spPage->m_vspSlideCells, vspPageBefore);
  EXPECT_EQ(*spStep->Get_pvspItems(0), vspStepBefore);
  EXPECT_TRUE(listsThePage()) << "after the undo";
  ASSERT_TRUE(setUp.Redo());
  EXPECT_EQ(*spStep->Get_pvspItems(0), vspStepAfter);
  EXPECT_TRUE(listsThePage()) << "after the redo";
}

}  // namespace
