// The slide templates: the canvas a slide gets on first use from the preferred template, the cells
// of each template with their boxes and looks, the template kept on the canvas, and single new
// cells of every kind with their exercise links.
#include "GGENERIC_DocRootFixture.h"

#include "generic/GGENERIC_EXERCISE.h"
#include "generic/GGENERIC_SLIDECANVAS.h"
#include "generic/GGENERIC_SLIDE_TABLECELL.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

class QvSlideTemplatesTest : public QvDocRootTest {
protected:
  static void Prefer(qvSlideTemplate eTemplate) {
    QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"General.Template", eTemplate);
  }
  static std::vector<qvSlideCell> Kinds(QvSlideCanvas& canvas) {
    std::vector<qvSlideCell> v;
    for (unsigned zi = 0; zi < canvas.Get_nItems(0); ++zi) v.push_back(canvas.Get_spSlideCell(zi)->Get_eSlideCell());
    return v;
  }
  static std::array<double, 4> Box(const boost::shared_ptr<QvSlideCell>& spCell) {
    return {spCell->tx0, spCell->ty0, spCell->tx1, spCell->ty1};
  }
};

void ExpectBox(const std::array<double, 4>& aBox, const std::array<double, 4>& aExpected) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(aBox[k], aExpected[k], 1e-6) << k;
}

TEST_F(QvSlideTemplatesTest, AFirstCanvasComesFromThePreferredTemplate) {
  Prefer(QV_SLIDETEMPLATE_TITLE_KEYBOARD);
  QvSlide slide;
  ASSERT_TRUE(slide.m_avspRoots[QV_SLIDEROOT_SLIDECANVAS].empty());
  const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
  ASSERT_TRUE(spCanvas);
  EXPECT_EQ(slide.Get_spSlideCanvas(), spCanvas);
  EXPECT_EQ(slide.Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_KEYBOARD);
  EXPECT_EQ(slide.Get_eSlideTemplateInstrument(), QV_INSTRUMENT_KEYBOARD);
  ASSERT_EQ(spCanvas->Get_nItems(0), 2u);
  const boost::shared_ptr<QvSlideCell> spTitle = spCanvas->Get_spSlideCell(0);
  EXPECT_EQ(spTitle->Get_wszText(), L"Title");
  ExpectBox(Box(spTitle), {0.33, 0.65, 0.66, 0.9});
  ExpectBox(Box(spCanvas->Get_spSlideCell(1)), {0.2, 0.55, 0.8, 0.65});
  EXPECT_EQ(spTitle->m_eTextAlign, static_cast<qvTextAlign>(1));
  EXPECT_EQ(spTitle->m_eTextSize, static_cast<qvTextSize>(18));
  EXPECT_EQ(spTitle->Get_kColor(QV_PATHPART_FILL).m_fR, static_cast<double>(0.9f));
  EXPECT_EQ(slide.Get_eSlideNumberColor(), QV_SLIDENUMBERCOLOR_BLACK);
}

TEST_F(QvSlideTemplatesTest, EachTemplateMakesItsCells) {
  const struct {
    qvSlideTemplate eTemplate;
    std::vector<qvSlideCell> veKinds;
  } aCases[] = {
      {QV_SLIDETEMPLATE_TITLE_GUITAR, {QV_SLIDECELL_TEXT, QV_SLIDECELL_TEXT}},
      {QV_SLIDETEMPLATE_MOVIE_KEYBOARD, {QV_SLIDECELL_MOVIE_IMAGE, QV_SLIDECELL_KEYBOARD_NOTATION, QV_SLIDECELL_TEXT}},
      {QV_SLIDETEMPLATE_MOVIE_GUITAR, {QV_SLIDECELL_MOVIE_IMAGE, QV_SLIDECELL_GUITAR_NOTATION, QV_SLIDECELL_TEXT}},
      {QV_SLIDETEMPLATE_AUDIO_BASS, {QV_SLIDECELL_BASS_NOTATION, QV_SLIDECELL_TEXT}},
  };
  for (const auto& c : aCases) {
    Prefer(c.eTemplate);
    QvSlide slide;
    const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
    EXPECT_EQ(Kinds(*spCanvas), c.veKinds) << c.eTemplate;
  }
  Prefer(QV_SLIDETEMPLATE_TITLE_BASS);
  QvSlide title;
  ExpectBox(Box(title.Get_spSlideCanvas()->Get_spSlideCell(0)), {0.33, 0.5, 0.66, 0.75});
  Prefer(QV_SLIDETEMPLATE_MOVIE_BASS);
  QvSlide movie;
  const boost::shared_ptr<QvSlideCell> spMovie = movie.Get_spSlideCanvas()->Get_spSlideCell(0);
  EXPECT_EQ(spMovie->Get_eFill(QV_PATHPART_FILL), QV_DRAWINGFILL_IMAGE);
  EXPECT_EQ(spMovie->Get_kColor(QV_PATHPART_FILL).m_fR, static_cast<double>(0.1f));
}

TEST_F(QvSlideTemplatesTest, ApplyingAgainReplacesEveryCellAndRemembersTheTemplate) {
  Prefer(QV_SLIDETEMPLATE_AUDIO_GUITAR);
  QvSlide slide;
  slide.New_spSlideCell(QV_SLIDECELL_SHAPE, 4);
  EXPECT_EQ(slide.Get_spSlideCanvas()->Get_nItems(0), 3u);
  slide.Set_eSlideTemplate(QV_SLIDETEMPLATE_MOVIE_BASS);
  EXPECT_EQ(slide.Get_spSlideCanvas()->Get_nItems(0), 3u) << "setting alone rebuilds nothing";
  slide.ApplySlideTemplate(false);
  EXPECT_EQ(Kinds(*slide.Get_spSlideCanvas()),
            (std::vector<qvSlideCell>{QV_SLIDECELL_MOVIE_IMAGE, QV_SLIDECELL_BASS_NOTATION, QV_SLIDECELL_TEXT}));
  EXPECT_EQ(QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"General.Template"),
            QV_SLIDETEMPLATE_MOVIE_BASS);
  // Nine templates; a value past them leaves the page empty.
  slide.Set_eSlideTemplate(static_cast<qvSlideTemplate>(9));
  slide.ApplySlideTemplate(false);
  EXPECT_EQ(slide.Get_spSlideCanvas()->Get_nItems(0), 0u);
  EXPECT_EQ(QvSlide::Get_eTargetSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR) << "no target slide";
}

TEST_F(QvSlideTemplatesTest, NewCellsOfEachKind) {
  Prefer(QV_SLIDETEMPLATE_AUDIO_GUITAR);
  QvSlide slide;
  const boost::shared_ptr<QvSlideCell> spShape = slide.New_spSlideCell(QV_SLIDECELL_SHAPE, 4);
  ASSERT_TRUE(spShape);
  EXPECT_EQ(spShape->Get_eDrawingShape(), static_cast<qvDrawingShape>(4));
  ExpectBox(Box(spShape), {0.0, 0.0, 1.0, 1.0});
  ExpectBox(Box(slide.New_spSlideCell(QV_SLIDECELL_SHAPE, 4)), {-0.1, -0.1, 0.9, 0.9});
  const boost::shared_ptr<QvSlideCell> spPointer = slide.New_spSlideCell(QV_SLIDECELL_POINTER, 1);
  EXPECT_EQ(spPointer->Get_kColor(QV_PATHPART_FILL).m_fR, 1.0);
  EXPECT_EQ(spPointer->Get_kColor(QV_PATHPART_STROKE).m_fG, 0.0);
  EXPECT_EQ(slide.New_spSlideCell(QV_SLIDECELL_MOVIE_IMAGE, 0)->Get_kColor(QV_PATHPART_FILL).m_fR, static_cast<double>(0.1f));
  const boost::shared_ptr<QvSlideCell> spCircle = slide.New_spSlideCell(QV_SLIDECELL_TABLE, QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  EXPECT_EQ(spCircle->m_eTableShape, QV_TABLESHAPE_CIRCULAR);
  EXPECT_EQ(spCircle->Get_nTableColumns(), 12u);
  EXPECT_EQ(spCircle->Get_eFill(QV_PATHPART_FILL), QV_DRAWINGFILL_SOLID);
  const boost::shared_ptr<QvSlideCell> spScale = slide.New_spSlideCell(QV_SLIDECELL_TABLE, QV_SLIDETABLE_SCALE);
  EXPECT_EQ(spScale->m_eTableShape, QV_TABLESHAPE_LINEAR);
  EXPECT_EQ(spScale->Get_nTableColumns(), 7u);
  EXPECT_EQ(slide.New_spSlideCell(QV_SLIDECELL_2D_GUITAR, 0)->Get_kColor(QV_PATHPART_FILL).m_fA, 0.6);
  EXPECT_FALSE(slide.New_spSlideCell(QV_SLIDECELL_COUNT, 0));
}

TEST_F(QvSlideTemplatesTest, CellsJoinTheActiveExerciseStep) {
  Prefer(QV_SLIDETEMPLATE_TITLE_GUITAR);
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvExStep> spStep = spSlide->Get_spActiveExStep();
  if (!spStep) GTEST_SKIP() << "the slide has no active step";
  // The page comes first, its two template cells joining the step.
  spSlide->Get_spSlideCanvas();
  EXPECT_EQ(spStep->Get_nItems(0), 2u);
  const unsigned nBefore = spStep->Get_nItems(0);
  const boost::shared_ptr<QvSlideCell> spCell = spSlide->New_spSlideCell(QV_SLIDECELL_TEXT, 0);
  ASSERT_TRUE(spCell->m_spExCell);
  EXPECT_EQ(spStep->Get_nItems(0), nBefore + 1);
  EXPECT_EQ(spCell->m_spExCell->Get_spSlideCell_GENERATED(), spCell);
  EXPECT_FALSE(QvSlide::New_spSlideCell_spExCell(nullptr, spCell));
}

}  // namespace

TEST_F(QvSlideTemplatesTest, TheScoreShowsTheRowsOfTheTemplateApplied) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Scores");
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  spEntry->Set_spItem(spScore);
  spSlide->Set_spSlideMediaEntry(3, spEntry);
  // The Movie templates show diagrams under the titles, the others staff groups.
  for (const qvSlideTemplate e : {QV_SLIDETEMPLATE_MOVIE_KEYBOARD, QV_SLIDETEMPLATE_AUDIO_BASS}) {
    spScore->m_bDrawTitles = false;
    spSlide->Set_eSlideTemplate(e);
    spSlide->ApplySlideTemplate(false);
    const bool bMovie = e == QV_SLIDETEMPLATE_MOVIE_KEYBOARD;
    EXPECT_TRUE(spScore->m_bDrawTitles) << e;
    EXPECT_EQ(spScore->m_bDrawDiagrams, bMovie) << e;
    EXPECT_EQ(spScore->m_bDrawStaffGroups, !bMovie) << e;
  }
}

// A template number the stored preferences should never hold (a hand-edited settings file) gives
// a new slide the default template, whether it came in as text or was set directly.
TEST_F(QvSlideTemplatesTest, AStoredTemplatePastTheTemplatesGivesTheDefault) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  ASSERT_TRUE(spPreferences->IO_Set_wszParameter(L"General.Template", L"2147483647"));
  EXPECT_EQ(spPreferences->Get_iParameter(L"General.Template"), QV_SLIDETEMPLATE_COUNT - 1);
  spPreferences->Set_iParameter(L"General.Template", 2147483647);
  QvSlide slide;
  ASSERT_TRUE(slide.Get_spSlideCanvas());
  EXPECT_EQ(slide.Get_eSlideTemplate(), QV_SLIDETEMPLATE_MOVIE_GUITAR);
}
