// Slide cells: a default cell, reset, copy and assignment field by field, the grid and its merges
// in a copy, names and created kinds, uuids against RFC 4122, the automatic text and its screen size.
#include "GGENERIC_DocRootFixture.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <functional>

#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"

namespace {

using QvSlideCellTest = QvDocRootTest;

// RFC 4122 text form: 36 lower-case characters, version 4, variant 8 to b, read back by Boost.
void ExpectRfc4122(const std::wstring& wszUuid) {
  // The fatal size check returns from this helper before the fixed indices 14 and 19 are read, so
  // a short text is reported rather than read past its end. It ends the helper alone; the test
  // that called it goes on.
  ASSERT_EQ(wszUuid.size(), 36u) << std::string(wszUuid.begin(), wszUuid.end());
  for (std::size_t zi = 0; zi < wszUuid.size(); ++zi) {
    const wchar_t c = wszUuid[zi];
    // The dashes split the text into groups of 8, 4, 4, 4 and 12 digits: with four dashes that
    // makes the 36 characters checked above.
    if (zi == 8 || zi == 13 || zi == 18 || zi == 23)
      EXPECT_EQ(c, L'-');
    else
      EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f')) << zi;
  }
  // Index 14 follows the second dash and holds the version digit. Index 19 follows the third dash
  // and holds the variant, whose top two bits are 10, which leaves the digits 8, 9, a and b.
  EXPECT_EQ(wszUuid[14], L'4');
  EXPECT_NE(std::wstring(L"89ab").find(wszUuid[19]), std::wstring::npos);
  // Boost reads the text independently of the character checks above. Its generator throws on
  // malformed text, which also fails the test.
  const boost::uuids::uuid parsed = boost::uuids::string_generator()(wszUuid);
  EXPECT_EQ(parsed.version(), boost::uuids::uuid::version_random_number_based);
  EXPECT_EQ(parsed.variant(), boost::uuids::uuid::variant_rfc_4122);
}

TEST_F(QvSlideCellTest, ADefaultCellIsAnUntitledTextCell) {
  const QvSlideCell cell;
  QvSlideCell& rCell = const_cast<QvSlideCell&>(cell);
  EXPECT_EQ(rCell.Get_wszName(), L"Text Cell");
  EXPECT_EQ(cell.m_wszText, L"Untitled");
  EXPECT_EQ(cell.m_wszTextFont, L"Helvetica");
  EXPECT_EQ(cell.m_eTextSize, QV_TEXTSIZE_32);
  EXPECT_EQ(cell.m_vGradientColors.size(), 2u);
  EXPECT_EQ(cell.Get_nDragHandles(), 0u) << "handles are made when first asked for";
  // The parentheses build 25 elements of zero; braces would build a list of the two values 25 and
  // 0.
  EXPECT_EQ(cell.m_vfFretPositions, std::vector<float>(25, 0.0f));
  EXPECT_EQ(cell.tx0, 0.0);
  EXPECT_EQ(cell.ty0, 400.0);
  EXPECT_EQ(cell.ty1, 400.0);
  EXPECT_EQ(cell.m_kColorInstr.m_fB, 1.8);
  // The comparison is exact, so the literal needs its f suffix: the double 0.047 is not equal to
  // the float nearest to it.
  EXPECT_EQ(cell.m_fShadowSize_t, 0.047f);
  ExpectRfc4122(cell.Get_wszUuid());
  EXPECT_EQ(rCell.Get_wszItemEncodedId(), cell.Get_wszUuid());
  // Asking for a line that the cell does not have yields this word instead of an access out of
  // range.
  EXPECT_EQ(rCell.Get_wszTextLine(0), L"Error");
}

// A page's cells are many and few are ever shown selected: a handle is made when first asked for,
// once, and a section's likewise.
TEST_F(QvSlideCellTest, DragHandlesAreMadeWhenFirstAskedForAndKept) {
  QvSlideCell cell;
  // This first request creates the handle. The second must return the same pointer, so the count
  // stays at 1 although two calls were made.
  const boost::shared_ptr<QvDragHandle> spHandle = cell.Get_spDragHandle(QV_DRAGHANDLE_8);
  ASSERT_TRUE(spHandle);
  EXPECT_EQ(cell.Get_spDragHandle(QV_DRAGHANDLE_8), spHandle);
  EXPECT_EQ(cell.Get_nDragHandles(), 1u);
  // QV_DRAGHANDLE_COUNT serves as an index outside the handles: the answer is null, and the count
  // below shows that no handle was stored for it.
  EXPECT_FALSE(cell.Get_spDragHandle(static_cast<qvDragHandle>(QV_DRAGHANDLE_COUNT)));
  EXPECT_EQ(cell.Get_nDragHandles(), 1u);
  QvSection section(QV_SECTION_VERSE, 1);
  const boost::shared_ptr<QvDragHandle> spSectionHandle = section.Get_spDragHandle(QV_DRAGHANDLE_0);
  ASSERT_TRUE(spSectionHandle) << "the program's own host makes it";
  EXPECT_EQ(section.Get_spDragHandle(QV_DRAGHANDLE_0), spSectionHandle);
}

TEST_F(QvSlideCellTest, NamesAndCreatedKindsFollowTheKind) {
  QvSlideCell cell;
  struct Row {
    qvSlideCell eKind;
    // Read as the table kind or the pointer kind, depending on eKind; rows of other kinds leave it
    // at 0.
    int iValue;
    const wchar_t* wszName;
    qvCreatedSlideCell eCreated;
  };
  // Table value 9 and pointer value 4 pin the fallback: a value without a created kind of its own
  // gives a text cell, while the name still follows the cell's kind. A group also maps to text.
  const Row aRows[] = {
      {QV_SLIDECELL_GROUP, 0, L"Group Cell", QV_CREATEDSLIDECELL_TEXT},
      {QV_SLIDECELL_TABLE, 5, L"Table Cell", QV_CREATEDSLIDECELL_TABLE_INTERVAL},
      {QV_SLIDECELL_TABLE, 9, L"Table Cell", QV_CREATEDSLIDECELL_TEXT},
      {QV_SLIDECELL_POINTER, 0, L"Pointer Cell", QV_CREATEDSLIDECELL_POINTER_ARROW},
      {QV_SLIDECELL_POINTER, 1, L"Pointer Cell", QV_CREATEDSLIDECELL_POINTER_CIRCLING},
      {QV_SLIDECELL_POINTER, 4, L"Pointer Cell", QV_CREATEDSLIDECELL_TEXT},
      {QV_SLIDECELL_2D_GUITAR, 0, L"2D Guitar Fretboard Cell", QV_CREATEDSLIDECELL_2D_GUITAR},
      {QV_SLIDECELL_MOVIE_IMAGE, 0, L"Image Cell", QV_CREATEDSLIDECELL_MOVIE_IMAGE},
      {QV_SLIDECELL_BASS_NOTATION, 0, L"Notation Cell", QV_CREATEDSLIDECELL_NOTATION},
  };
  for (const Row& row : aRows) {
    cell.m_eSlideCell = row.eKind;
    // Both settings take the same number, and the cell's kind decides which one counts. The row
    // with table value 5 also sets the pointer to 5, yet the created kind must be the interval
    // table.
    cell.m_eSlideTable = static_cast<qvSlideTable>(row.iValue);
    cell.m_eSlidePointer = static_cast<qvSlidePointer>(row.iValue);
    EXPECT_EQ(cell.Get_wszName(), row.wszName) << row.eKind;
    EXPECT_EQ(cell.Get_eCreatedSlideCell(), row.eCreated) << row.eKind << " " << row.iValue;
  }
  cell.m_eSlideCell = QV_SLIDECELL_2D_BASS;
  EXPECT_EQ(cell.Get_eInstrument(), QV_INSTRUMENT_BASS);
  // A movie-image cell's outline is its image shape.
  cell.m_eSlideCell = QV_SLIDECELL_MOVIE_IMAGE;
  cell.m_eImageShape = QV_IMAGESHAPE_RECTANGLE;
  EXPECT_EQ(cell.Get_eDrawingShape(), QV_DRAWINGSHAPE_RECTANGLE);
}

// One row of the copy test: Change gives a field a value that a new cell does not have, and
// HasChanged recognises that value. HasChanged must be false for a new cell, or the rows that are
// not copied and the checks after Reset would fail.
struct QvCellField {
  // Labels the failure messages and also acts as a key: the Reset loop finds the row it skips by
  // this text, so renaming "text lines" means changing both places.
  const char* szName;
  std::function<void(QvSlideCell&)> Change;
  std::function<bool(QvSlideCell&)> HasChanged;
  // True for content that a copy and an assignment carry over, false for what stays behind with
  // the source.
  bool bCopied;
};

// A field added to the cell needs a row here to be covered by copy, assignment and reset together.
// The last three rows are the ones left behind: the exercise link, the highlighted entry and the
// text lines.
std::vector<QvCellField> CellFields() {
  return {
      {"kind", [](QvSlideCell& c) { c.m_eSlideCell = QV_SLIDECELL_SHAPE; },
       [](QvSlideCell& c) { return c.m_eSlideCell == QV_SLIDECELL_SHAPE; }, true},
      {"text", [](QvSlideCell& c) { c.Set_wszText(L"Hello"); }, [](QvSlideCell& c) { return c.m_wszText == L"Hello"; },
       true},
      {"box", [](QvSlideCell& c) { c.ty1 = 0.5; }, [](QvSlideCell& c) { return c.ty1 == 0.5; }, true},
      {"pads", [](QvSlideCell& c) { c.m_fPad_t[2] = 0.2f; }, [](QvSlideCell& c) { return c.m_fPad_t[2] == 0.2f; },
       true},
      {"gradient stops", [](QvSlideCell& c) { c.m_vGradientTs = {0.0f, 0.5f, 1.0f}; },
       [](QvSlideCell& c) { return c.m_vGradientTs.size() == 3u; }, true},
      {"image shape", [](QvSlideCell& c) { c.m_eImageShape = QV_IMAGESHAPE_RECTANGLE; },
       [](QvSlideCell& c) { return c.m_eImageShape == QV_IMAGESHAPE_RECTANGLE; }, true},
      {"hyperlink", [](QvSlideCell& c) { c.Set_wszHyperlink(L"http://x"); },
       [](QvSlideCell& c) { return c.m_wszHyperlink == L"http://x"; }, true},
      {"table tonic", [](QvSlideCell& c) { c.m_eTableTonic = QV_TABLETONIC_C; },
       [](QvSlideCell& c) { return c.m_eTableTonic == QV_TABLETONIC_C; }, true},
      {"table colours", [](QvSlideCell& c) { c.m_kTableColors[3].m_fG = 0.25; },
       [](QvSlideCell& c) { return c.m_kTableColors[3].m_fG == 0.25; }, true},
      {"pointer", [](QvSlideCell& c) { c.m_iPointerLineWidth = 9; }, [](QvSlideCell& c) { return c.m_iPointerLineWidth == 9; },
       true},
      {"2D instrument", [](QvSlideCell& c) { c.m_nFretLength = 12; }, [](QvSlideCell& c) { return c.m_nFretLength == 12; },
       true},
      {"camera", [](QvSlideCell& c) { c.m_spCamera = boost::make_shared<QvCamera>(); },
       [](QvSlideCell& c) { return static_cast<bool>(c.m_spCamera); }, true},
      {"exercise link", [](QvSlideCell& c) { c.m_spExCell = boost::make_shared<QvExCell>(); },
       [](QvSlideCell& c) { return static_cast<bool>(c.m_spExCell); }, false},
      {"highlighted entry", [](QvSlideCell& c) { c.m_spTableCellHilighted = boost::make_shared<QvSlideTableCell>(); },
       [](QvSlideCell& c) { return static_cast<bool>(c.m_spTableCellHilighted); }, false},
      {"text lines", [](QvSlideCell& c) { c.m_vwszTextLines = {L"a"}; },
       [](QvSlideCell& c) { return !c.m_vwszTextLines.empty(); }, false},
  };
}

TEST_F(QvSlideCellTest, CopyAndAssignmentTakeTheContentButNotTheLinks) {
  // Each field gets a new source, copy and target, so a change in one row cannot hide a failure in
  // another.
  for (const QvCellField& field : CellFields()) {
    const boost::shared_ptr<QvSlideCell> spSource = boost::make_shared<QvSlideCell>();
    field.Change(*spSource);
    // Without this check a Change without effect would let the rows with bCopied false pass for
    // the wrong reason.
    ASSERT_TRUE(field.HasChanged(*spSource)) << field.szName;
    const boost::shared_ptr<QvSlideCell> spCopy = boost::static_pointer_cast<QvSlideCell>(spSource->Get_spNewCopy());
    EXPECT_EQ(field.HasChanged(*spCopy), field.bCopied) << "copy: " << field.szName;
    const boost::shared_ptr<QvSlideCell> spTarget = boost::make_shared<QvSlideCell>();
    // Taken before the assignment, because the target must keep its own identity while it takes
    // over the content. A copy likewise must not share the uuid of its source.
    const std::wstring wszUuid = spTarget->Get_wszUuid();
    EXPECT_TRUE(spTarget->Assign(spSource));
    EXPECT_EQ(field.HasChanged(*spTarget), field.bCopied) << "assign: " << field.szName;
    EXPECT_EQ(spTarget->Get_wszUuid(), wszUuid) << field.szName;
    EXPECT_NE(spCopy->Get_wszUuid(), spSource->Get_wszUuid()) << field.szName;
  }
  // Reset gives every default back and a new uuid.
  QvSlideCell cell;
  // All the fields are changed on one cell, so a single Reset has to undo them together.
  for (const QvCellField& field : CellFields()) field.Change(cell);
  const std::wstring wszUuid = cell.Get_wszUuid();
  cell.Reset();
  for (const QvCellField& field : CellFields()) {
    // The text lines are exempt: this test asserts nothing about them after a reset.
    if (std::string(field.szName) == "text lines") continue;
    EXPECT_FALSE(field.HasChanged(cell)) << "reset: " << field.szName;
  }
  EXPECT_NE(cell.Get_wszUuid(), wszUuid);
  // Assigning from an item of another type, here a canvas, still reports success, whereas a null
  // source reports failure.
  EXPECT_TRUE(cell.Assign(boost::make_shared<QvSlideCanvas>()));
  EXPECT_FALSE(cell.Assign(nullptr));
}

TEST_F(QvSlideCellTest, ACopiedGridHasItsOwnEntriesAndMerges) {
  const boost::shared_ptr<QvSlideCell> spSource = boost::make_shared<QvSlideCell>();
  // Three columns by two rows give the 6 entries checked below, with one width for each column.
  spSource->AllocTableEntries_And_Reset(3, 2, {1, 2, 1});
  spSource->UpdateChildrenIds();
  ASSERT_EQ(spSource->m_vspTableCells.size(), 6u);
  // The column comes first and the row second: (0, 1) is the first column of the second row.
  const boost::shared_ptr<QvSlideTableCell> spFirst = spSource->Get_spTableCell(0, 1);
  spFirst->m_wszText = L"C";
  spFirst->m_nOverlapColumns = 2;
  // The merge is recorded twice: the entry spans 2 columns, and it lists the neighbour it covers,
  // (1, 1), in the same row.
  spFirst->m_vspOverlappedCells.push_back(spSource->Get_spTableCell(1, 1));
  spSource->m_spTableCellHilighted = spFirst;
  EXPECT_EQ(spFirst->Get_spParentSlideCell(), spSource);

  const boost::shared_ptr<QvSlideCell> spCopy = boost::static_pointer_cast<QvSlideCell>(spSource->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_nTableColumns(), 3u);
  ASSERT_EQ(spCopy->Get_nTableRows(), 2u);
  EXPECT_EQ(spCopy->m_vnColumnWidths, (std::vector<unsigned>{1, 2, 1}));
  const boost::shared_ptr<QvSlideTableCell> spOwn = spCopy->Get_spTableCell(0, 1);
  ASSERT_TRUE(spOwn);
  EXPECT_NE(spOwn, spFirst);
  EXPECT_EQ(spOwn->m_wszText, L"C");
  ASSERT_EQ(spOwn->m_vspOverlappedCells.size(), 1u);
  // The copied merge must point into the copy's own grid. A pointer carried over unchanged would
  // still lead to the source's entry, and edits through it would reach the wrong cell.
  EXPECT_EQ(spOwn->m_vspOverlappedCells[0], spCopy->Get_spTableCell(1, 1));
  EXPECT_FALSE(spCopy->m_spTableCellHilighted);
  // Copying must not move or replace the entries of the source.
  EXPECT_EQ(spSource->Get_spTableCell(0, 1), spFirst);

  // A grid without extent gives only its column widths.
  QvSlideCell empty;
  empty.m_vnColumnWidths = {4};
  QvSlideCell target;
  // The widths are copied even when there are no entries, so the target ends with one width and
  // zero columns. The length of the width list therefore does not tell the number of columns.
  target.Copy_mtaTableCells(empty);
  EXPECT_EQ(target.Get_nTableColumns(), 0u);
  EXPECT_EQ(target.m_vnColumnWidths, (std::vector<unsigned>{4}));
  // Places outside the grid take nothing.
  spSource->Add_spTableCell(3, 0, boost::make_shared<QvSlideTableCell>());
  // The columns run from 0 to 2, so column 3 is the first one outside and the count stays at 6.
  EXPECT_EQ(spSource->m_vspTableCells.size(), 6u);
}

TEST_F(QvSlideCellTest, UuidTextsAreCheckedAndAFaultyOneIsKept) {
  QvSlideCell cell;
  const std::wstring wszOld = cell.Get_wszUuid();
  // Fifteen characters, one fewer than the sixteen at which the next case starts.
  EXPECT_FALSE(cell.Set_wszUuid(L"123456789012345"));
  EXPECT_EQ(cell.Get_wszUuid(), wszOld);
  // Sixteen characters or more that are no uuid: the reading goes on with the old one.
  EXPECT_FALSE(cell.Set_wszUuid(L"this is no uuid, really"));
  EXPECT_EQ(cell.Get_wszUuid(), wszOld);
  // Braces and upper-case digits are accepted on input, but the stored text has neither: 38
  // characters come in and 36 lower-case ones come back.
  EXPECT_TRUE(cell.Set_wszUuid(L"{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
  EXPECT_EQ(cell.Get_wszUuid(), L"0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(QvSlideCellTest, ChildrenAreAddedAndRemovedByIdentity) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>();
  spCell->Add_spNote(spNote);
  EXPECT_EQ(spCell->Get_spNote(0), spNote);
  // The flag is cleared after the note is added, so that what follows shows the effect of the
  // removals alone.
  spCell->Set_bModified(false);
  // A different note made the same way is no match: removal compares pointers, returns false and
  // leaves the cell unmodified.
  EXPECT_FALSE(spCell->Del_spNote(boost::make_shared<QvNote>()));
  EXPECT_FALSE(spCell->Get_bModified());
  EXPECT_TRUE(spCell->Del_spNote(spNote));
  EXPECT_TRUE(spCell->Get_bModified());
  // An index without a child gives null.
  EXPECT_FALSE(spCell->Get_spSlideCell(0));
  spCell->Set_bModified(false);
  spCell->Set_bEnableHyperlink(false);
  EXPECT_FALSE(spCell->Get_bModified());
}

TEST_F(QvSlideCellTest, AutomaticTextComesFromTheSlide) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  // The title is taken from the last part of this path, with its extension: "Blues.xli".
  spSlide->Set_wfsPath(QvBoostPath(std::wstring(L"/lessons/Blues.xli")));
  spSlide->Set_nBpm(96);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  // The automatic text is reached from the cell through its canvas to the slide, so both links
  // have to exist before the rows are checked.
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spCell->m_wszText = L"Own";
  struct Row {
    qvTextAuto eAuto;
    const wchar_t* wszText;
  };
  // The cell's own text appears for the custom kind alone. The tuning row gives its label with
  // nothing after it, and the last two give an empty text.
  const Row aRows[] = {{QV_TEXTAUTO_CUSTOM, L"Own"},       {QV_TEXTAUTO_TITLE, L"Blues.xli"},
                       {QV_TEXTAUTO_BPM, L"96"},           {QV_TEXTAUTO_STAFF_TUNING, L"Tuning: "},
                       {QV_TEXTAUTO_STAFF_GROUP, L""},     {QV_TEXTAUTO_SYMBOL, L""}};
  for (const Row& row : aRows) {
    spCell->m_eTextAuto = row.eAuto;
    EXPECT_EQ(spCell->Get_wszText_FromAuto(), row.wszText) << row.eAuto;
  }
  // A cell on no page has no slide to ask and answers "error", in lower case, unlike the "Error"
  // of a missing text line.
  EXPECT_EQ(QvSlideCell().Get_wszText_FromAuto(), L"error");
}

TEST_F(QvSlideCellTest, ScreenTextSizeKeepsTheProportionOfThePicture) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas =
      boost::make_shared<QvSlideCanvas>(QV_SLIDETEMPLATE_MOVIE_GUITAR, QV_MOVIERESOLUTION_HD_1080P);
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  // The text size is scaled by screen height over picture height: 32 of 1080 lines on a screen 100
  // high is about 2.96.
  EXPECT_NEAR(spCell->Get_fTextSize_ForScreen(100.0f), 32.0 / 1080.0 * 100.0, 1e-4);
  // The resolution is read at each call: the same cell now gives 32 / 720 * 360 = 16.
  spCanvas->m_eMovieResolution = QV_MOVIERESOLUTION_HD_720P;
  EXPECT_NEAR(spCell->Get_fTextSize_ForScreen(360.0f), 16.0, 1e-4);
  // Without a canvas there is no picture height to scale by, and the answer is a fixed 18.
  EXPECT_EQ(QvSlideCell().Get_fTextSize_ForScreen(100.0f), 18.0f);
}

TEST_F(QvSlideCellTest, TheStepDecidesVisibility) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Add_spExStep(boost::make_shared<QvExStep>());
  spSlide->UpdateChildrenIds();
  const boost::shared_ptr<QvExCell> spExCell = boost::make_shared<QvExCell>(QV_CREATEDSLIDECELL_TEXT);
  // Index 1 is not the step that is active at first, so a cell linked to this entry starts out
  // hidden.
  spSlide->Get_spExStep(1)->Add_spExCell(spExCell);
  QvSlideCell cell;
  // A cell without an exercise link does not depend on the steps and is visible.
  EXPECT_TRUE(cell.Get_bStepVisible());
  cell.m_spExCell = spExCell;
  EXPECT_FALSE(cell.Get_bStepVisible());
  // Moving to the next step activates the one holding the entry, and the cell shows without being
  // changed itself.
  ASSERT_TRUE(spSlide->Switch_spActiveExStep(QV_SIGN_NEXT));
  EXPECT_TRUE(cell.Get_bStepVisible());
}

TEST_F(QvSlideCellTest, TheCameraLooksAtTheWindowAndTheControllerIsShared) {
  boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  // The fractional edges test the whole-number window: 110.9 - 10.4 = 100.5 is kept as a width of
  // 100, and the left edge 10.4 as 10. The distance is twice the width, here 200.
  spCell->Camera_Reset(spCell, 10.4f, 20.0f, 110.9f, 70.0f);
  ASSERT_TRUE(spCell->Get_spCamera());
  EXPECT_EQ(spCell->m_fCameraWindow[0], 100.0f);
  EXPECT_EQ(spCell->m_fCameraWindow[2], 10.0f);
  EXPECT_EQ(spCell->m_fCameraDistance, 200.0f);
  EXPECT_EQ(spCell->Get_spCamera()->Get_fFov(), 30.0);
  EXPECT_EQ(spCell->Get_spCamera()->Get_vPos().m_fZ, -200.0);
  // The cell names itself as the camera's owner without keeping itself alive.
  boost::weak_ptr<QvSlideCell> wpCell = spCell;
  // Repeated calls return one shared controller, which is separate from the one
  // QvControllerInstrument hands out.
  const boost::shared_ptr<QvControllerInstrument> spController = QvSlideCell::Get_spTempControllerInstrument();
  EXPECT_EQ(QvSlideCell::Get_spTempControllerInstrument(), spController);
  EXPECT_NE(spController, QvControllerInstrument::Get_spControllerInstrument());
  // This drops the test's only owning pointer. A camera holding its owner strongly would form a
  // cycle, and the weak pointer would not expire.
  spCell.reset();
  EXPECT_TRUE(wpCell.expired());
}

TEST_F(QvSlideCellTest, TheCameraTiltsADrawingBackAboutTheMiddleOfItsOwnersBox) {
  boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  QvVector4f vFree(130.0, 10.0, 0.0, 1.0);
  // No camera has been set up yet, so the point must pass through unchanged.
  spCell->Camera_ApplyTransfo(1, &vFree);
  EXPECT_EQ(vFree.m_fX, 130.0);
  EXPECT_EQ(vFree.m_fY, 10.0);
  // A window of 200 x 100 whose owner's box 8 is centred on it: the camera sits 400 in front of
  // the centre with a field of view of 30 degrees, so its image plane is 50 / tan 15 = 186.6 px
  // away and 40 px of the window span 85.7 units of the plane through the centre.
  const boost::shared_ptr<QvGeometry> spOwner = Make<QvGeometry>(L"Owner", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  // The values come in pairs, low and high, for x, y and z: the middle is (100, 50), which is also
  // the middle of the 200 x 100 window.
  const double v[6] = {60.0, 140.0, 30.0, 70.0, 0.0, 0.0};
  spOwner->Get_pbbox(QV_ITEMBBOX_MOVIE)->SetValues(v);
  spCell->Camera_Reset(spOwner, 0.0f, 0.0f, 200.0f, 100.0f);
  // Held by value, since a reference would later compare the matrix with itself.
  const QvMatrix4f mT1Before = QvItem::m_pipelineQV.m_mT1;
  // The centre, a point 30 px beside it on the axis, and two points 40 px above and below it.
  QvVector4f pts[4] = {{100.0, 50.0, 0.0, 1.0}, {130.0, 50.0, 0.0, 1.0}, {100.0, 10.0, 0.0, 1.0}, {100.0, 90.0, 0.0, 1.0}};
  spCell->Camera_ApplyTransfo(4, pts);
  // The horizontal line through the centre is the tilt's axis: its points stay where they were.
  for (int zi = 0; zi < 2; ++zi) {
    EXPECT_NEAR(pts[zi].m_fX, zi == 0 ? 100.0 : 130.0, 0.5) << zi;
    EXPECT_NEAR(pts[zi].m_fY, 50.0, 0.5) << zi;
  }
  // 85.7 units tilted by 45 degrees: 60.6 across and 60.6 in depth, seen from 400 +- 60.6, so
  // 40 px off the axis come to 24.5 px (the side tilted away) and 33.3 px (the side tilted near).
  const double fUp = 50.0 - pts[2].m_fY, fDown = pts[3].m_fY - 50.0;
  // Taking the smaller and the larger distance leaves open which side tilts away; what is pinned
  // is that the two differ as perspective demands.
  EXPECT_NEAR(std::min(fUp, fDown), 24.5, 1.0);
  EXPECT_NEAR(std::max(fUp, fDown), 33.3, 1.0);
  // Perspective scales towards the centre, so a point straight above it keeps its x.
  EXPECT_NEAR(pts[2].m_fX, 100.0, 0.5);
  // The library answers a drawing's request for the cell the same way.
  QvVector4f vByHost(100.0, 10.0, 0.0, 1.0);
  // It starts from the same place as pts[2] did, so the results must agree almost exactly. This
  // also shows that a second call does not add to the tilt of the first.
  QvItemHost::Get_spItemHost()->Camera_ApplyTransfo(spCell, 1, &vByHost);
  EXPECT_NEAR(vByHost.m_fY, pts[2].m_fY, 1e-9);
  // The frame's own pipeline is left as it was.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(QvItem::m_pipelineQV.m_mT1.ZeroGet(r, c), mT1Before.ZeroGet(r, c));
}

}  // namespace
