// The slide templates: the canvas a slide gets on first use from the preferred template, the cells
// of each template with their boxes and looks, the template kept on the canvas, and single new
// cells of every kind with their exercise links.
#include "GGENERIC_DocRootFixture.h"

#include <cmath>

#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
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
  EXPECT_EQ(spTitle->m_eTextAlign, QV_TEXTALIGN_CENTERED);
  EXPECT_EQ(spTitle->m_eTextSize, QV_TEXTSIZE_100);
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
  slide.Set_eSlideTemplate(QV_SLIDETEMPLATE_COUNT);
  slide.ApplySlideTemplate(false);
  EXPECT_EQ(slide.Get_spSlideCanvas()->Get_nItems(0), 0u);
  EXPECT_EQ(QvSlide::Get_eTargetSlideTemplate(), QV_SLIDETEMPLATE_TITLE_GUITAR) << "no target slide";
}

TEST_F(QvSlideTemplatesTest, NewCellsOfEachKind) {
  Prefer(QV_SLIDETEMPLATE_AUDIO_GUITAR);
  QvSlide slide;
  const boost::shared_ptr<QvSlideCell> spShape = slide.New_spSlideCell(QV_SLIDECELL_SHAPE, 4);
  ASSERT_TRUE(spShape);
  EXPECT_EQ(spShape->Get_eDrawingShape(), QV_DRAWINGSHAPE_ELLIPSE);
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
  // A new 2D instrument takes the saved look; a fresh installation's is red at alpha 0.8.
  EXPECT_EQ(slide.New_spSlideCell(QV_SLIDECELL_2D_GUITAR, 0)->Get_kColor(QV_PATHPART_FILL).m_fA, static_cast<double>(0.8f));
  EXPECT_FALSE(slide.New_spSlideCell(QV_SLIDECELL_COUNT, 0));
}

// A fresh installation's pointer look: a red circle, line width 7 (stored 6), arrows downwards.
TEST_F(QvSlideTemplatesTest, ANewPointerTakesTheRememberedLook) {
  Prefer(QV_SLIDETEMPLATE_AUDIO_GUITAR);
  QvSlide slide;
  const boost::shared_ptr<QvSlideCell> spFresh = slide.New_spSlideCell(QV_SLIDECELL_POINTER, QV_SLIDEPOINTER_CIRCLING);
  EXPECT_EQ(spFresh->m_eSlidePointer, QV_SLIDEPOINTER_CIRCLING);
  EXPECT_EQ(spFresh->m_iCirclingShape, 1);
  EXPECT_EQ(spFresh->m_iPointerLineWidth, 6);
  EXPECT_EQ(spFresh->m_iArrowDir, 1);
  const QvColorRgba kFresh = spFresh->Get_kColor(QV_PATHPART_FILL);
  EXPECT_EQ(kFresh.m_fR, 1.0);
  EXPECT_EQ(kFresh.m_fG, 0.0);
  EXPECT_NEAR(kFresh.m_fA, 0.8, 1e-6);
  EXPECT_EQ(spFresh->Get_nTableColumns(), 4u) << "a circling pointer is built as four arcs";
  // What was last chosen in the inspector is what the next pointer gets.
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Set_iParameter(L"UIStates.eSlidePointer", QV_SLIDEPOINTER_ARROW);
  spPreferences->Set_iParameter(L"UIStates.ePointerArrowDir", 3);
  spPreferences->Set_iParameter(L"UIStates.ePointerLineWidth", 2);
  spPreferences->Set_Parameter(L"UIStates.fPointerFill_G", 0.5f);
  // The look is remembered, the variant is the one asked for: an arrow pointer last edited does not
  // turn the next circling into an arrow.
  spPreferences->Set_iParameter(L"UIStates.ePointerCirclingShape", 0);
  const boost::shared_ptr<QvSlideCell> spCircling = slide.New_spSlideCell(QV_SLIDECELL_POINTER, QV_SLIDEPOINTER_CIRCLING);
  EXPECT_EQ(spCircling->m_eSlidePointer, QV_SLIDEPOINTER_CIRCLING);
  EXPECT_EQ(spCircling->m_iCirclingShape, 0);
  EXPECT_EQ(spCircling->Get_nTableColumns(), 4u);
  const boost::shared_ptr<QvSlideCell> spArrow = slide.New_spSlideCell(QV_SLIDECELL_POINTER, QV_SLIDEPOINTER_ARROW);
  EXPECT_EQ(spArrow->m_eSlidePointer, QV_SLIDEPOINTER_ARROW);
  EXPECT_EQ(spArrow->m_iArrowDir, 3);
  EXPECT_EQ(spArrow->m_iPointerLineWidth, 2);
  EXPECT_EQ(spArrow->Get_kColor(QV_PATHPART_FILL).m_fG, 0.5);
  // The box is the pointer's square of 118.04 page units, 848 x 478.
  EXPECT_NEAR(spArrow->tx1 - spArrow->tx0, 118.04 / 848.0, 1e-4);
  EXPECT_NEAR(spArrow->ty1 - spArrow->ty0, 118.04 / 478.0, 1e-4);
}

// A 2D instrument's box is fitted around it on an 848 x 478 page, with a margin of 32 units: a
// keyboard is 95.122 units an octave, a fretboard spans its frets by the rule of 17.817 over a
// neck from 19.9326 to 763.844 (the 24th fret a quarter of the scale from the bridge).
TEST_F(QvSlideTemplatesTest, ANew2DInstrumentIsBoxedAroundItsRange) {
  Prefer(QV_SLIDETEMPLATE_AUDIO_GUITAR);
  QvSlide slide;
  const double fHeight = (0.33 * 478.0 + 32.0) / 478.0;
  const boost::shared_ptr<QvSlideCell> spKeyboard = slide.New_spSlideCell(QV_SLIDECELL_2D_KEYBOARD, 0);
  ASSERT_EQ(spKeyboard->m_nOctaveLength, 2);
  EXPECT_NEAR(spKeyboard->tx1 - spKeyboard->tx0, (2 * 95.122 + 32.0) / 848.0, 1e-6);
  EXPECT_NEAR(spKeyboard->ty1 - spKeyboard->ty0, fHeight, 1e-6);
  const double cx = 0.5 * (spKeyboard->tx0 + spKeyboard->tx1), cy = 0.5 * (spKeyboard->ty0 + spKeyboard->ty1);
  spKeyboard->m_nOctaveLength = 0;
  spKeyboard->Update_2DINSTR_BBOX_t();
  EXPECT_NEAR(spKeyboard->tx1 - spKeyboard->tx0, (95.122 + 32.0) / 848.0, 1e-6) << "no length is boxed as one octave";
  EXPECT_NEAR(0.5 * (spKeyboard->tx0 + spKeyboard->tx1), cx, 1e-9) << "the centre stays";
  EXPECT_NEAR(0.5 * (spKeyboard->ty0 + spKeyboard->ty1), cy, 1e-9);

  // Frets 0 to 5: the distance of fret n from the nut is scale x (1 - r^n), r = 1 - 1/17.817.
  const boost::shared_ptr<QvSlideCell> spGuitar = slide.New_spSlideCell(QV_SLIDECELL_2D_GUITAR, 0);
  ASSERT_EQ(spGuitar->m_iFretStart, 0);
  ASSERT_EQ(spGuitar->m_nFretLength, 5);
  const double r = 1.0 - 1.0 / 17.817, fNeck = 763.844 - 19.9326;
  const double fScale = fNeck / (1.0 - std::pow(r, 24));
  const double fFrets = fScale * (1.0 - std::pow(r, 5)) + 19.9326;
  EXPECT_NEAR(spGuitar->tx1 - spGuitar->tx0, (fFrets + 32.0) / 848.0, 1e-4);
  EXPECT_NEAR(spGuitar->ty1 - spGuitar->ty0, fHeight, 1e-6);
  EXPECT_EQ(spGuitar->Get_kColor(QV_PATHPART_FILL).m_fA, static_cast<double>(0.8f));
}

// The pages of a new project and of Create > Slide come from their templates: the first slide is a
// title slide for the guitar, the next one an audio slide for the same instrument.
TEST_F(QvSlideTemplatesTest, NewProjectsAndNewSlidesHoldTheirTemplatesCells) {
  Prefer(QV_SLIDETEMPLATE_MOVIE_BASS);
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  const boost::shared_ptr<QvSlide> spFirst = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spFirst);
  const boost::shared_ptr<QvSlideCanvas> spPage = spFirst->Get_spSlideCanvas();
  EXPECT_EQ(Kinds(*spPage), (std::vector<qvSlideCell>{QV_SLIDECELL_TEXT, QV_SLIDECELL_TEXT}));
  EXPECT_EQ(spPage->Get_spSlideCell(0)->Get_wszText(), L"Title");
  EXPECT_EQ(spPage->Get_spSlideCell(1)->Get_wszText(), L"Subtitle");
  EXPECT_EQ(QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"General.Template"),
            QV_SLIDETEMPLATE_TITLE_GUITAR);
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(Library()->GenNewSlide_Memory(false, spEntry));
  const boost::shared_ptr<QvSlide> spSecond = spEntry->Get_spItem_SLIDE();
  ASSERT_TRUE(spSecond);
  EXPECT_EQ(spSecond->Get_eSlideTemplate(), QV_SLIDETEMPLATE_AUDIO_GUITAR);
  EXPECT_EQ(Kinds(*spSecond->Get_spSlideCanvas()),
            (std::vector<qvSlideCell>{QV_SLIDECELL_GUITAR_NOTATION, QV_SLIDECELL_TEXT}));
  // The slide that follows took its template from the one before: the preferred template stays.
  EXPECT_EQ(QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"General.Template"),
            QV_SLIDETEMPLATE_TITLE_GUITAR);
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

// A slide follows a new instrument to the template of its kind for it (a Title slide becomes the
// Audio one), and stays as it is for the instrument it has.
TEST_F(QvSlideTemplatesTest, ASlideFollowsOnlyAnotherInstrument) {
  const struct {
    qvSlideTemplate eBefore;
    qvInstrument eInstrument;
    bool bSwitched;
    qvSlideTemplate eAfter;
  } aCases[] = {
      {QV_SLIDETEMPLATE_TITLE_GUITAR, QV_INSTRUMENT_GUITAR, false, QV_SLIDETEMPLATE_TITLE_GUITAR},
      {QV_SLIDETEMPLATE_TITLE_BASS, QV_INSTRUMENT_BASS, false, QV_SLIDETEMPLATE_TITLE_BASS},
      {QV_SLIDETEMPLATE_MOVIE_GUITAR, QV_INSTRUMENT_GUITAR, false, QV_SLIDETEMPLATE_MOVIE_GUITAR},
      {QV_SLIDETEMPLATE_TITLE_GUITAR, QV_INSTRUMENT_BASS, true, QV_SLIDETEMPLATE_AUDIO_BASS},
      {QV_SLIDETEMPLATE_MOVIE_KEYBOARD, QV_INSTRUMENT_GUITAR, true, QV_SLIDETEMPLATE_MOVIE_GUITAR},
  };
  for (const auto& c : aCases) {
    Prefer(c.eBefore);
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    ASSERT_TRUE(spSlide);
    ASSERT_EQ(spSlide->Get_eSlideTemplate(), c.eBefore);
    EXPECT_EQ(spSlide->Follow_eInstrument(c.eInstrument), c.bSwitched) << c.eBefore << " to " << c.eInstrument;
    EXPECT_EQ(spSlide->Get_eSlideTemplate(), c.eAfter) << c.eBefore << " to " << c.eInstrument;
  }
}

// A Title template's Title and Subtitle, where it laid them, rise together just clear of a cell
// they meet (a score's staves set up on the page, too high for the room under them), but only
// where the page holds them there clear of the other cells; a cell they do not meet moves nothing.
TEST_F(QvSlideTemplatesTest, TheTitlesRiseAsOneBlockClearOfACellTheyMeetWhereThePageHoldsThem) {
  const struct {
    const char* szCase;
    std::array<double, 4> afCell;
    std::array<double, 4> afOther;  // another cell of the page; none when empty
    bool bLifted;
  } aCases[] = {
      {"staves under the subtitle", {0.0, 0.0, 0.4, 0.513}, {}, true},
      {"a cell clear of them", {0.0, 0.0, 0.4, 0.3}, {}, false},
      {"staves too high for the room above", {0.0, 0.0, 0.4, 0.8}, {}, false},
      {"a cell where the title would go", {0.0, 0.0, 0.4, 0.513}, {0.3, 0.8, 0.5, 0.95}, false},
  };
  for (const auto& c : aCases) {
    Prefer(QV_SLIDETEMPLATE_TITLE_GUITAR);
    QvSlide slide;
    const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
    if (c.afOther[2] > 0.0) {
      const boost::shared_ptr<QvSlideCell> spOther = slide.New_spSlideCell(QV_SLIDECELL_POINTER, 0);
      ASSERT_TRUE(spOther);
      spOther->tx0 = c.afOther[0], spOther->ty0 = c.afOther[1], spOther->tx1 = c.afOther[2], spOther->ty1 = c.afOther[3];
    }
    const std::array<double, 4> afTitle = Box(spCanvas->Get_spSlideCell(0)), afSubtitle = Box(spCanvas->Get_spSlideCell(1));
    QvSlideCell cell;
    cell.m_eSlideCell = QV_SLIDECELL_GUITAR_NOTATION;
    cell.tx0 = c.afCell[0], cell.ty0 = c.afCell[1], cell.tx1 = c.afCell[2], cell.ty1 = c.afCell[3];
    EXPECT_EQ(slide.Lift_TemplateTextsOver(cell), c.bLifted) << c.szCase;
    const double dy = c.bLifted ? c.afCell[3] - afSubtitle[1] : 0.0;
    for (const auto& [zi, afWas] : {std::make_pair(0u, afTitle), std::make_pair(1u, afSubtitle)}) {
      const std::array<double, 4> afNow = Box(spCanvas->Get_spSlideCell(zi));
      EXPECT_NEAR(afNow[1], afWas[1] + dy, 1e-9) << c.szCase << ", cell " << zi;
      EXPECT_NEAR(afNow[3], afWas[3] + dy, 1e-9) << c.szCase << ", cell " << zi;
    }
  }
}
