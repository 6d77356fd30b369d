// The page of a slide: a new page's look, the boxes proposed for new cells, lookups by kind,
// grouping, copies and the look a new slide takes over, relinking and layout boxes.
#include "GGENERIC_DocRootFixture.h"

#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "basics/QvScopedValue.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using QvSlideCanvasTest = QvDocRootTest;

boost::shared_ptr<QvSlideCell> PlacedCell(qvSlideCell eKind, double x0, double y0, double x1, double y1) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideCell = eKind;
  spCell->tx0 = x0;
  spCell->ty0 = y0;
  spCell->tx1 = x1;
  spCell->ty1 = y1;
  return spCell;
}

TEST_F(QvSlideCanvasTest, ANewPageHasItsDefaultLook) {
  const QvSlideCanvas canvas;
  EXPECT_EQ(canvas.m_vspSlideCells.size(), 0u);
  EXPECT_EQ(canvas.m_eSlideTemplate, QV_SLIDETEMPLATE_MOVIE_GUITAR);
  EXPECT_EQ(canvas.m_eMovieResolution, QV_MOVIERESOLUTION_HD_720P);
  EXPECT_EQ(canvas.m_eFill[QV_PATHPART_FILL], QV_DRAWINGFILL_LINEAR_GRADIENT);
  ASSERT_EQ(canvas.m_vGradientTs.size(), 3u);
  EXPECT_EQ(canvas.m_vGradientTs[1], 0.75f);
  ASSERT_EQ(canvas.m_vGradientColors.size(), 3u);
  // Single-precision greys, as the stored files have them.
  EXPECT_EQ(canvas.m_vGradientColors[0].m_fR, static_cast<double>(0.79f));
  EXPECT_EQ(canvas.m_vGradientColors[2].m_fB, static_cast<double>(0.02f));
  EXPECT_TRUE(canvas.m_bImageVignette);
  EXPECT_EQ(canvas.m_fVignetteRadius_t, 1.0f);
  EXPECT_EQ(canvas.m_fImageVignetteAlpha, 0.9f);
  EXPECT_EQ(canvas.m_fShadowSize_t, 0.09f);
  const QvSlideCanvas made(QV_SLIDETEMPLATE_AUDIO_BASS, QV_MOVIERESOLUTION_HD_1080P);
  EXPECT_EQ(made.m_eSlideTemplate, QV_SLIDETEMPLATE_AUDIO_BASS);
  EXPECT_EQ(made.m_eMovieResolution, QV_MOVIERESOLUTION_HD_1080P);
  EXPECT_EQ(made.m_vspSlideCells.size(), 0u);
}

TEST_F(QvSlideCanvasTest, NewCellsAreProposedBoxesByKind) {
  QvSlideCanvas canvas;
  struct Row {
    qvSlideCell eKind;
    float af[4];
  };
  const Row aRows[] = {
      {QV_SLIDECELL_TEXT, {0.0f, 0.85f, 0.25f, 1.0f}},   {QV_SLIDECELL_MOVIE_IMAGE, {0.25f, 0.55f, 0.75f, 1.0f}},
      {QV_SLIDECELL_GUITAR_NOTATION, {0.0f, 0.15f, 1.0f, 0.5f}}, {QV_SLIDECELL_POINTER, {0.4f, 0.4f, 0.6f, 0.6f}},
      {QV_SLIDECELL_TABLE, {0.2f, 0.3f, 0.8f, 0.7f}},     {QV_SLIDECELL_2D_BASS, {0.2f, 0.3f, 0.8f, 0.7f}},
  };
  for (const Row& row : aRows) {
    float f[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    canvas.Get_fNewCellBBox(row.eKind, f[0], f[1], f[2], f[3]);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(f[k], row.af[k]) << row.eKind << " " << k;
  }
  // A shape keeps what the caller set.
  float f[4] = {0.3f, 0.3f, 0.4f, 0.4f};
  canvas.Get_fNewCellBBox(QV_SLIDECELL_SHAPE, f[0], f[1], f[2], f[3]);
  EXPECT_EQ(f[0], 0.3f);
  EXPECT_EQ(f[3], 0.4f);
  // A second text cell moves a tenth towards the middle.
  canvas.Add_spSlideCell(PlacedCell(QV_SLIDECELL_TEXT, 0.0, 0.85, 0.25, 1.0));
  canvas.Get_fNewCellBBox(QV_SLIDECELL_TEXT, f[0], f[1], f[2], f[3]);
  EXPECT_FLOAT_EQ(f[0], 0.1f);
  EXPECT_FLOAT_EQ(f[1], 0.75f);
  EXPECT_FLOAT_EQ(f[2], 0.35f);
  EXPECT_FLOAT_EQ(f[3], 0.9f);
}

// A new cell that meets a cell of the page moves to the nearest free place, at its size where there
// is one, else at the largest size one holds; one clear of them, or over a background only, stays.
// The places are worked out by hand: a 0.6 x 0.4 box over a table at (0.2, 0.3)-(0.8, 0.7) has no
// free place at its size, and at three quarters of it (0.45 x 0.3) the band under the table holds
// it, centred as its own place was (above is as near; low comes first); a box a fifth covered by
// the title's corner goes down just clear of it; a 0.2 box over a small cell in the middle goes
// clear of it by the nearest fortieths, left first; on a page two cells fill but for a band a tenth
// high, the box is made half its size and goes up into the band, as near its own middle as it was.
TEST_F(QvSlideCanvasTest, ANewCellOverOthersMovesToTheNearestFreePlace) {
  struct Case {
    const char* szWhat;
    std::vector<std::array<double, 4>> vOnPage;
    std::array<double, 4> afNew, afPlaced;
  };
  const Case acases[] = {
      {"an empty page", {}, {0.2, 0.3, 0.8, 0.7}, {0.2, 0.3, 0.8, 0.7}},
      {"a table there", {{0.2, 0.3, 0.8, 0.7}}, {0.2, 0.3, 0.8, 0.7}, {0.275, 0.0, 0.725, 0.3}},
      {"a fifth covered", {{0.0, 0.85, 0.25, 1.0}}, {0.1, 0.75, 0.35, 0.9}, {0.1, 0.7, 0.35, 0.85}},
      {"clear of it", {{0.0, 0.85, 0.25, 1.0}}, {0.3, 0.6, 0.55, 0.8}, {0.3, 0.6, 0.55, 0.8}},
      {"a background", {{0.0, 0.0, 1.0, 1.0}}, {0.2, 0.3, 0.8, 0.7}, {0.2, 0.3, 0.8, 0.7}},
      {"a small cell in the middle", {{0.42, 0.42, 0.58, 0.58}}, {0.4, 0.4, 0.6, 0.6}, {0.2, 0.4, 0.4, 0.6}},
      {"no free place", {{0.0, 0.0, 0.5, 0.9}, {0.5, 0.0, 1.0, 0.9}}, {0.3, 0.3, 0.7, 0.7}, {0.4, 0.8, 0.6, 1.0}},
  };
  for (const Case& c : acases) {
    QvSlideCanvas canvas;
    for (const auto& af : c.vOnPage) canvas.Add_spSlideCell(PlacedCell(QV_SLIDECELL_TABLE, af[0], af[1], af[2], af[3]));
    const boost::shared_ptr<QvSlideCell> spNew = PlacedCell(QV_SLIDECELL_2D_GUITAR, c.afNew[0], c.afNew[1], c.afNew[2], c.afNew[3]);
    EXPECT_EQ(canvas.PlaceApart(*spNew), c.afNew != c.afPlaced) << c.szWhat;
    const double afGot[4] = {spNew->tx0, spNew->ty0, spNew->tx1, spNew->ty1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(afGot[k], c.afPlaced[k], 1e-9) << c.szWhat << " " << k;
  }
  // A notation cell keeps its height for its staves, which draw at their own size: beside a table
  // down the page's left it narrows to the 0.6 right of it, where a box shrunk whole went lower;
  // with no place free it is narrowed to half and goes where the cells cover it least, up
  // against the page's top. And one half the page or more is still a cell a new box keeps clear of.
  const struct {
    const char* szWhat;
    qvSlideCell eOnPage, eNew;
    std::array<double, 4> afOnPage, afNew, afPlaced;
  } anotation[] = {
      {"narrowed beside a table", QV_SLIDECELL_TABLE, QV_SLIDECELL_KEYBOARD_NOTATION, {0.0, 0.0, 0.4, 1.0},
       {0.0, 0.3, 1.0, 0.65}, {0.4, 0.3, 1.0, 0.65}},
      {"a large notation cell", QV_SLIDECELL_GUITAR_NOTATION, QV_SLIDECELL_2D_GUITAR, {0.0, 0.0, 1.0, 0.6},
       {0.2, 0.3, 0.8, 0.7}, {0.2, 0.6, 0.8, 1.0}},
  };
  for (const auto& n : anotation) {
    QvSlideCanvas canvas;
    canvas.Add_spSlideCell(PlacedCell(n.eOnPage, n.afOnPage[0], n.afOnPage[1], n.afOnPage[2], n.afOnPage[3]));
    const boost::shared_ptr<QvSlideCell> spNew = PlacedCell(n.eNew, n.afNew[0], n.afNew[1], n.afNew[2], n.afNew[3]);
    EXPECT_TRUE(canvas.PlaceApart(*spNew)) << n.szWhat;
    const double afGot[4] = {spNew->tx0, spNew->ty0, spNew->tx1, spNew->ty1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(afGot[k], n.afPlaced[k], 1e-9) << n.szWhat << " " << k;
  }
  {
    QvSlideCanvas canvas;
    canvas.Add_spSlideCell(PlacedCell(QV_SLIDECELL_TABLE, 0.0, 0.0, 0.5, 0.9));
    canvas.Add_spSlideCell(PlacedCell(QV_SLIDECELL_TABLE, 0.5, 0.0, 1.0, 0.9));
    const boost::shared_ptr<QvSlideCell> spNew = PlacedCell(QV_SLIDECELL_BASS_NOTATION, 0.0, 0.3, 1.0, 0.65);
    EXPECT_TRUE(canvas.PlaceApart(*spNew));
    const double afGot[4] = {spNew->tx0, spNew->ty0, spNew->tx1, spNew->ty1}, afWant[4] = {0.25, 0.65, 0.75, 1.0};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(afGot[k], afWant[k], 1e-9) << "a notation cell with no free place " << k;
  }
  // The 3D instrument's place on the page is kept clear whatever its size: beside a guitar standing
  // up the page's left middle the new box goes right, just clear of it; a keyboard across the
  // middle three fifths of the page leaves bands a fifth high above and below it, and the box, 0.4
  // high, goes up into the upper one at half its size, its middle as near its own as fortieths
  // allow; a notation cell across the page beside the guitar shrinks to the 0.45 that fits right
  // of it; a box the size of the page keeps its size where the instrument covers it least.
  const struct {
    const char* szWhat;
    std::array<double, 4> afNew, afKeepClear, afPlaced;
  } akeep[] = {
      {"a guitar standing", {0.4, 0.5, 0.75, 0.9}, {0.3, 0.0, 0.55, 1.0}, {0.55, 0.5, 0.9, 0.9}},
      {"a keyboard across", {0.4, 0.5, 0.75, 0.9}, {0.0, 0.2, 1.0, 0.8}, {0.475, 0.8, 0.65, 1.0}},
      {"a notation cell beside a guitar", {0.0, 0.5, 1.0, 0.85}, {0.3, 0.0, 0.55, 1.0}, {0.55, 0.6, 1.0, 0.7575}},
  };
  for (const auto& k : akeep) {
    const QvSlideCanvas canvas;
    const boost::shared_ptr<QvSlideCell> spNew = PlacedCell(QV_SLIDECELL_2D_GUITAR, k.afNew[0], k.afNew[1], k.afNew[2], k.afNew[3]);
    EXPECT_TRUE(canvas.PlaceApart(*spNew, {k.afKeepClear})) << k.szWhat;
    const double afGot[4] = {spNew->tx0, spNew->ty0, spNew->tx1, spNew->ty1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(afGot[i], k.afPlaced[i], 1e-9) << k.szWhat << " " << i;
  }
  // A table, a 2D guitar's box and a text made one after the other on a page with its title: each
  // finds a free place on the page.
  QvSlideCanvas canvas;
  const boost::shared_ptr<QvSlideCell> spTitle = PlacedCell(QV_SLIDECELL_TEXT, 0.0, 0.85, 1.0, 1.0);
  canvas.Add_spSlideCell(spTitle);
  std::vector<boost::shared_ptr<QvSlideCell>> vspMade;
  for (const auto& af : {std::array<double, 4>{0.2, 0.3, 0.8, 0.7}, std::array<double, 4>{0.05, 0.3, 0.95, 0.7},
                         std::array<double, 4>{0.0, 0.85, 0.25, 1.0}}) {
    vspMade.push_back(PlacedCell(QV_SLIDECELL_TABLE, af[0], af[1], af[2], af[3]));
    canvas.PlaceApart(*vspMade.back());
    canvas.Add_spSlideCell(vspMade.back());
  }
  const auto overlap = [](const QvSlideCell& a, const QvSlideCell& b) {
    const double w = std::min(a.tx1, b.tx1) - std::max(a.tx0, b.tx0), h = std::min(a.ty1, b.ty1) - std::max(a.ty0, b.ty0);
    return w > 0 && h > 0 ? w * h : 0.0;
  };
  const auto area = [](const QvSlideCell& a) { return (a.tx1 - a.tx0) * (a.ty1 - a.ty0); };
  for (std::size_t i = 0; i < vspMade.size(); ++i) {
    const QvSlideCell& a = *vspMade[i];
    EXPECT_GE(a.tx0, -1e-9) << i;
    EXPECT_GE(a.ty0, -1e-9) << i;
    EXPECT_LE(a.tx1, 1.0 + 1e-9) << i;
    EXPECT_LE(a.ty1, 1.0 + 1e-9) << i;
    // The page has room for each of them: none meets another or the title.
    for (std::size_t j = 0; j < i; ++j) EXPECT_LE(overlap(a, *vspMade[j]), 1e-9) << i << " over " << j;
    EXPECT_LE(overlap(a, *spTitle), 1e-9) << i << " over the title";
    EXPECT_GE(area(a), 0.25 * 0.15 * 0.25 - 1e-9) << i << " shrinks to half its size at most";
  }
}

// The slide's number at the foot of the page is never covered, and staves with no free place keep
// their whole size across the instrument rather than shrink. The page is a Title + Keyboard one:
// its title (0.33, 0.65)-(0.66, 0.9) and subtitle (0.2, 0.55)-(0.8, 0.65), a keyboard across its
// middle (0.15, 0.2)-(0.85, 0.7), the number of a 16:9 page (a unit 0.042 of its height, three
// wide and 1.1 high from 0.1 up: 0.0354 each side of the middle, 0.0042 to 0.0462 up). New staves
// 0.4 high across the page have no room at any width clear of the keyboard (bands 0.15 beside it,
// 0.2 under it); across it, clear of the subtitle above and the number below, they go as low as
// the fortieths allow (0.05), where the keyboard covers them least. A pointer at the foot over
// the number, on a page the instrument takes whole, goes at half its size just above the number,
// and a box with no room clear of the cells takes none over the number either.
TEST_F(QvSlideCanvasTest, NoNewCellCoversTheSlidesNumberAndStavesKeepTheirWidthAcrossTheInstrument) {
  const std::array<double, 4> afNumber = {0.5 - 0.0354, 0.0042, 0.5 + 0.0354, 0.0462};
  const struct {
    const char* szWhat;
    std::vector<std::array<double, 4>> vOnPage, vKeepClear;
    qvSlideCell eNew;
    std::array<double, 4> afNew, afPlaced;
  } acases[] = {
      {"staves under a Title + Keyboard page's titles",
       {{0.33, 0.65, 0.66, 0.9}, {0.2, 0.55, 0.8, 0.65}},
       {{0.15, 0.2, 0.85, 0.7}},
       QV_SLIDECELL_KEYBOARD_NOTATION,
       {0.0, 0.1, 1.0, 0.5},
       {0.0, 0.05, 1.0, 0.45}},
      {"a pointer over the number", {}, {{0.0, 0.0, 1.0, 1.0}}, QV_SLIDECELL_POINTER, {0.45, 0.0, 0.55, 0.1},
       {0.475, 0.05, 0.525, 0.1}},
      // Two tables leave a band a tenth high at the foot, the number in its middle: at half its
      // size the box takes the band beside the number, as near its own middle as it goes, the
      // left first.
      {"no room but beside the number",
       {{0.0, 0.1, 0.5, 1.0}, {0.5, 0.1, 1.0, 1.0}},
       {},
       QV_SLIDECELL_TABLE,
       {0.3, 0.3, 0.7, 0.7},
       {0.25, 0.0, 0.45, 0.2}},
  };
  const auto meet = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return std::min(a[2], b[2]) - std::max(a[0], b[0]) > 1e-9 && std::min(a[3], b[3]) - std::max(a[1], b[1]) > 1e-9;
  };
  for (const auto& c : acases) {
    QvSlideCanvas canvas;
    for (const auto& af : c.vOnPage) canvas.Add_spSlideCell(PlacedCell(QV_SLIDECELL_TEXT, af[0], af[1], af[2], af[3]));
    const boost::shared_ptr<QvSlideCell> spNew = PlacedCell(c.eNew, c.afNew[0], c.afNew[1], c.afNew[2], c.afNew[3]);
    EXPECT_TRUE(canvas.PlaceApart(*spNew, c.vKeepClear, {afNumber})) << c.szWhat;
    const std::array<double, 4> afGot = {spNew->tx0, spNew->ty0, spNew->tx1, spNew->ty1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(afGot[k], c.afPlaced[k], 1e-9) << c.szWhat << " " << k;
    EXPECT_FALSE(meet(afGot, afNumber)) << c.szWhat;
  }
}

TEST_F(QvSlideCanvasTest, CellsAreListedOnceAndFoundByKind) {
  QvSlideCanvas canvas;
  const boost::shared_ptr<QvSlideCell> spText = PlacedCell(QV_SLIDECELL_TEXT, 0, 0, 1, 1);
  canvas.Add_spSlideCell(spText);
  canvas.Add_spSlideCell(spText);
  EXPECT_EQ(canvas.Get_nItems(0), 1u);
  const boost::shared_ptr<QvSlideCell> spMovie = PlacedCell(QV_SLIDECELL_MOVIE_IMAGE, 0, 0, 1, 1);
  const boost::shared_ptr<QvSlideCell> spSecondText = PlacedCell(QV_SLIDECELL_TEXT, 0, 0, 1, 1);
  const boost::shared_ptr<QvSlideCell> spNotation = PlacedCell(QV_SLIDECELL_BASS_NOTATION, 0, 0, 1, 1);
  for (const auto& sp : {spMovie, spSecondText, spNotation}) canvas.Add_spSlideCell(sp);
  EXPECT_EQ(canvas.Get_spSlideCellByType(QV_SLIDECELL_TEXT, 1), spSecondText);
  EXPECT_FALSE(canvas.Get_spSlideCellByType(QV_SLIDECELL_TEXT, 2));
  EXPECT_EQ(canvas.Get_nSlideCellsByType(QV_SLIDECELL_TEXT), 2u);
  EXPECT_EQ(canvas.Get_spUnassignedSlideCell(), spMovie);
  EXPECT_EQ(canvas.Get_spNotationSlideCell(), spNotation);
  EXPECT_FALSE(canvas.Get_spItem(0, 9));
}

TEST_F(QvSlideCanvasTest, GroupingMovesCellsIntoOneGroupAndBack) {
  QvSlideCanvas canvas;
  EXPECT_FALSE(canvas.Group_vspSlideCells({}));
  std::vector<boost::shared_ptr<QvSlideCell>> vspCells;
  for (int i = 0; i < 4; ++i) {
    vspCells.push_back(PlacedCell(QV_SLIDECELL_TEXT, 0.1 * i, 0, 1, 1));
    canvas.Add_spSlideCell(vspCells.back());
  }
  const boost::shared_ptr<QvSlideCell> spGroup = canvas.Group_vspSlideCells({vspCells[0], vspCells[2], vspCells[3]});
  ASSERT_TRUE(spGroup);
  EXPECT_EQ(spGroup->m_eSlideCell, QV_SLIDECELL_GROUP);
  ASSERT_EQ(canvas.Get_nItems(0), 2u);
  EXPECT_EQ(canvas.Get_spSlideCell(0), vspCells[1]);
  EXPECT_EQ(canvas.Get_spSlideCell(1), spGroup);
  EXPECT_EQ(spGroup->Get_nItems(0), 3u);
  // A member of a group is on no page: it shows no automatic text and the fallback size.
  EXPECT_EQ(vspCells[2]->Get_spParentItem(), spGroup);
  EXPECT_EQ(vspCells[2]->Get_wszText_FromAuto(), L"error");
  EXPECT_EQ(vspCells[2]->Get_fTextSize_ForScreen(100.0f), 18.0f);

  EXPECT_EQ(canvas.Ungroup_spSlideCell(spGroup, {}), 3u);
  ASSERT_EQ(canvas.Get_nItems(0), 4u);
  EXPECT_EQ(canvas.Get_spSlideCell(1), vspCells[0]);
  EXPECT_EQ(canvas.Get_spSlideCell(3), vspCells[3]);
  EXPECT_EQ(vspCells[3]->tx0, 0.1 * 3);
  EXPECT_EQ(canvas.Ungroup_spSlideCell(nullptr, {}), 0u);
}

TEST_F(QvSlideCanvasTest, CopiesHaveTheirOwnCellsAndANewSlideTakesTheLook) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  const boost::shared_ptr<QvSlideCell> spTable = spCanvas->Add_spSlideCell(QV_SLIDECELL_TABLE, 4);
  EXPECT_TRUE(spCanvas->m_bNeedsPreviewRefresh);
  EXPECT_EQ(spCanvas->Get_spIdOwner(spTable->m_id), spTable);
  const boost::shared_ptr<QvSlideCanvas> spCopy = boost::static_pointer_cast<QvSlideCanvas>(spCanvas->Get_spNewCopy());
  const boost::shared_ptr<QvSlideCell> spCopied = spCopy->Get_spSlideCell(0);
  ASSERT_TRUE(spCopied);
  EXPECT_NE(spCopied, spTable);
  EXPECT_EQ(spCopied->m_eSlideTable, QV_SLIDETABLE_PROGRESSION);
  // Linked only when the copy relinks its cells.
  EXPECT_NE(spCopied->Get_spParentItem(), spCopy);
  spCopy->UpdateChildrenIds();
  EXPECT_EQ(spCopied->Get_spParentItem(), spCopy);
  EXPECT_EQ(spCopied->Get_pvpParentContainer(), &spCopy->m_vspSlideCells);

  QvSlideCanvas source(QV_SLIDETEMPLATE_TITLE_BASS, QV_MOVIERESOLUTION_HD_1080P);
  source.m_eSlideNumberColor = QV_SLIDENUMBERCOLOR_WHITE;
  source.m_fShadowSize_t = 0.2f;
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  source.m_wpImageTrack = spTrack;
  QvSlideCanvas target;
  target.Add_spSlideCell(PlacedCell(QV_SLIDECELL_TEXT, 0, 0, 1, 1));
  EXPECT_TRUE(target.Copy_For_NEWSLIDE(source));
  EXPECT_EQ(target.m_eSlideTemplate, QV_SLIDETEMPLATE_MOVIE_GUITAR);
  EXPECT_EQ(target.Get_nItems(0), 1u);
  EXPECT_EQ(target.m_eMovieResolution, QV_MOVIERESOLUTION_HD_1080P);
  EXPECT_EQ(target.m_eSlideNumberColor, QV_SLIDENUMBERCOLOR_WHITE);
  EXPECT_EQ(target.m_fShadowSize_t, 0.2f);
  EXPECT_EQ(target.Get_spImageTrack(), spTrack);
}

TEST_F(QvSlideCanvasTest, MarkingClimbsToTheSlideOnlyWhileMarkingIsOn) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  EXPECT_EQ(spCanvas->Get_spParentSlide(), spSlide);
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spSlide->Set_bModified(false);
  spCanvas->Set_bModified(false);
  {
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    spCell->Set_bModified(true);
    EXPECT_FALSE(spCell->Get_bModified());
  }
  spCell->Set_bModified(true);
  EXPECT_TRUE(spCanvas->Get_bModified());
  EXPECT_TRUE(spSlide->Get_bModified());
}

TEST_F(QvSlideCanvasTest, LayoutBoxesFollowTheResolutionAndPads) {
  QvSlideCanvas canvas(QV_SLIDETEMPLATE_MOVIE_GUITAR, QV_MOVIERESOLUTION_HD_720P);
  canvas.m_fPad_t = {0.0f, 0.1f, 0.1f, 0.0f};
  const boost::shared_ptr<QvSlideCell> spCell = PlacedCell(QV_SLIDECELL_TEXT, 0.0, 0.0, 1.0, 0.5);
  canvas.Add_spSlideCell(spCell);
  canvas.UpdateLayoutBBoxes(false);
  double v[6];
  canvas.Get_pbbox(QV_ITEMBBOX_SCREEN)->GetValues(v);
  EXPECT_DOUBLE_EQ(v[1], 1280.0);
  EXPECT_DOUBLE_EQ(v[3], 720.0);
  canvas.Get_pbbox(QV_ITEMBBOX_MOVIE)->GetValues(v);
  EXPECT_NEAR(v[0], 72.0, 1e-4);
  EXPECT_NEAR(v[2], 72.0, 1e-4);
  spCell->Get_pbbox(QV_ITEMBBOX_SCREEN)->GetValues(v);
  EXPECT_NEAR(v[3], 72.0 + 0.5 * (720.0 - 72.0), 1e-3);
}

TEST_F(QvSlideCanvasTest, TheSlideFindsACellOnItsCanvasWithItsPath) {
  const boost::shared_ptr<QvSlide> spSlide(new QvSlide());
  const boost::shared_ptr<QvSlideCanvas> spCanvas(new QvSlideCanvas());
  spSlide->Add(spCanvas, false);
  spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvSlideCell> spPointer = spCanvas->Add_spSlideCell(QV_SLIDECELL_POINTER, 0);
  std::wstring wszPath = L"project=0,mediaentry=0";
  EXPECT_EQ(spSlide->Get_spIdOwner(spPointer->m_id, &wszPath), spPointer);
  EXPECT_EQ(wszPath, L"project=0,mediaentry=0,moviecell=1");
  // Lessons saved before named the cell "cell=": that path still finds it.
  EXPECT_EQ(spSlide->Get_spEncodedId(L"cell=1"), spSlide->Get_spSlideCanvas()->Get_spSlideCell(1));
  const QvSlideCell stranger;
  wszPath = L"project=0";
  EXPECT_FALSE(spSlide->Get_spIdOwner(stranger.m_id, &wszPath));
  EXPECT_EQ(wszPath, L"project=0");
}

}  // namespace

// A template's notation box laid beside the 3D instrument's place, by hand: a guitar standing in
// the page's middle leaves the staves the wider span right of it at their own height; a keyboard
// across the middle leaves them the taller band above it, at their height; a band lower than the
// box takes the box at the band's height; an instrument filling the page, or not meeting the box,
// changes nothing.
TEST(QvSlideCanvasBeside, ATemplatesBoxGoesBesideTheInstrumentAtItsHeightOrAboveOrBelowIt) {
  const struct {
    const char* szWhat;
    std::array<double, 4> afOwn, afKeep;
    bool bMoved;
    std::array<double, 4> afPlaced;
  } aCases[] = {
      {"a guitar standing", {0, 0.15, 1, 0.5}, {0.31, 0.02, 0.52, 0.9}, true, {0.52, 0.15, 1, 0.5}},
      {"a guitar to the right", {0, 0.15, 1, 0.5}, {0.6, 0.02, 0.8, 0.9}, true, {0, 0.15, 0.6, 0.5}},
      {"a keyboard across", {0, 0.15, 1, 0.5}, {0.05, 0.3, 0.98, 0.6}, true, {0, 0.6, 1, 0.95}},
      {"a band lower than the box", {0, 0.15, 1, 0.5}, {0, 0, 1, 0.8}, true, {0, 0.8, 1, 1}},
      {"the page filled", {0, 0.15, 1, 0.5}, {0.02, 0.05, 0.99, 0.97}, false, {}},
      {"apart", {0, 0, 0.2, 0.2}, {0.5, 0, 0.7, 1}, false, {}},
  };
  for (const auto& c : aCases) {
    std::array<double, 4> afGot{-1, -1, -1, -1};
    EXPECT_EQ(QvSlideCanvas::Get_bBoxBeside(c.afOwn, c.afKeep, &afGot), c.bMoved) << c.szWhat;
    if (!c.bMoved) {
      EXPECT_EQ(afGot[0], -1.0) << c.szWhat;
      continue;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(afGot[i], c.afPlaced[i], 1e-12) << c.szWhat << " " << i;
  }
}
