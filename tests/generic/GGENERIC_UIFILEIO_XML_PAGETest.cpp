// The slide page in the native XML files, checked with pugixml and read back through the tree
// reader: the canvas and its cells, their drawing attributes, and the rebuild of table and
// pointer cells once their element is read.
#include "GGENERIC_XmlFixture.h"

#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_NOTE.h"
#include "basics/QvScopedValue.h"

#include <cstdio>

namespace {

using namespace QvXmlTest;

// Adds a second way in beside ReadInto. ReadInto fills an item the test already holds, while
// ReadTree hands the element to the tree reader together with a parent, so the reader itself has
// to settle which item below that parent the element belongs to.
class QvXmlPageTest : public QvDocRootTest {
protected:
  // Reads the element text through the tree reader into the parent.
  static void ReadTree(const std::string& szElement, const boost::shared_ptr<QvItem>& spParent,
                       const boost::shared_ptr<QvSlide>& spSlide = {}) {
    pugi::xml_document document;
    // A failed assertion returns only from this helper, not from the test that called it. The
    // caller then goes on with nothing read, so it needs its own ASSERT before it uses a child it
    // expects to find.
    ASSERT_TRUE(QvUIFileIO::IOXml_Parse(szElement, document, nullptr)) << szElement;
    // The slide reaches the reader through a static, not as an argument, so it has to be set
    // before the call. With the default argument an empty pointer is set, which means reading
    // without a slide.
    const QvScopedValue scopedParentSlide(QvUIFileIO::s_spParentSlide, spSlide);
    QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), spParent, 2, {}, {}, {}, {}, {});
  }

  static boost::shared_ptr<QvSlideCell> TextCell(const wchar_t* wszText) {
    const auto spCell = boost::make_shared<QvSlideCell>();
    spCell->Set_wszText(wszText);
    return spCell;
  }
};

// ---- Canvas ----

TEST_F(QvXmlPageTest, ACanvasReadIntoATemplatesCellsHoldsExactlyTheFilesCells) {
  const auto spCanvas = boost::make_shared<QvSlideCanvas>();
  for (const wchar_t* wsz : {L"one", L"two", L"three"}) spCanvas->Add_spSlideCell(TextCell(wsz));
  pugi::xml_document doc;
  // The node is only a handle into doc, which owns the parsed tree, so doc has to live as long as
  // root is used.
  const pugi::xml_node root = WriteAndParse(spCanvas, "moviecanvas", &doc);
  EXPECT_STREQ(root.attribute("nchannels").value(), "0");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"moviecell", "moviecell", "moviecell"}));

  const auto spSlide = boost::make_shared<QvSlide>();
  const auto spRead = boost::make_shared<QvSlideCanvas>();
  // The canvas hangs in the slide before the reading starts. The checks below look at this same
  // object, so they pass only if the reader fills the canvas already there and does not put a new
  // one beside it.
  spSlide->Add(spRead, false);
  spRead->Add_spSlideCell(TextCell(L"template A"));
  spRead->Add_spSlideCell(TextCell(L"template B"));
  ReadTree(Printed(spCanvas, "moviecanvas"), spSlide, spSlide);
  // Two template cells and three cells from the file have to give 3: 5 would mean the file's cells
  // were appended, 2 that the template's were kept. It is an ASSERT because the cell at index 2 is
  // used next.
  ASSERT_EQ(spRead->Get_nItems(0), 3u);
  EXPECT_EQ(spRead->Get_spSlideCell(2)->Get_wszText(), L"three");
}

TEST_F(QvXmlPageTest, ALayoutThatIsNoNumberStillEmptiesTheCells) {
  const auto spCanvas = boost::make_shared<QvSlideCanvas>();
  const qvSlideTemplate eTemplate = spCanvas->m_eSlideTemplate;
  spCanvas->Add_spSlideCell(TextCell(L"x"));
  // The attribute being there is what empties the cells, whether or not its value can be read.
  // "wide" gives no number, so the template held before stays.
  ReadInto("<moviecanvas layout=\"wide\"/>", spCanvas);
  EXPECT_EQ(spCanvas->Get_nItems(0), 0u);
  EXPECT_EQ(spCanvas->m_eSlideTemplate, eTemplate);
  spCanvas->Add_spSlideCell(TextCell(L"y"));
  ReadInto("<moviecanvas resolution=\"2\"/>", spCanvas);  // no "layout": the cells stay
  EXPECT_EQ(spCanvas->Get_nItems(0), 1u);
}

TEST_F(QvXmlPageTest, DrawingAttributesReadByTheirRules) {
  // A colour counts only with all four components. "1, 0, 0" does not give a red with the old
  // alpha but the same r 0 and a 1 as "red" or an empty text.
  const struct {
    const char* szColor;
    double r, a;
  } colors[] = {{"1, 0, 0, 0.5", 1.0, 0.5}, {"1, 0, 0", 0.0, 1.0}, {"red", 0.0, 1.0}, {"", 0.0, 1.0}};
  for (const auto& c : colors) {
    const auto spCanvas = boost::make_shared<QvSlideCanvas>();
    // Every component starts at 0.5, so r 0 and a 1 show that an unreadable colour is overwritten
    // and not left as it was.
    spCanvas->m_kColor[QV_PATHPART_FILL] = QvColorRgba(0.5, 0.5, 0.5, 0.5);
    ReadInto(std::string("<moviecanvas color_fill=\"") + c.szColor + "\"/>", spCanvas);
    EXPECT_EQ(spCanvas->m_kColor[QV_PATHPART_FILL].m_fR, c.r) << c.szColor;
    EXPECT_EQ(spCanvas->m_kColor[QV_PATHPART_FILL].m_fA, c.a) << c.szColor;
  }
  const auto spCanvas = boost::make_shared<QvSlideCanvas>();
  const double fGradientX = spCanvas->m_vGradientCenter_t.m_fX;
  // Only the vignette's centre may move, not the gradient's, whose attributes are named much
  // alike. nchannels promises 7 channels, but no channel element follows, so the canvas must end
  // with none.
  ReadInto("<moviecanvas vignettecenter_t_x=\"0.25\" gradient_t=\"\" pad_t_up=\"0.1\" nchannels=\"7\"/>", spCanvas);
  EXPECT_EQ(spCanvas->m_vVignetteCenter_t.m_fX, 0.25);
  EXPECT_EQ(spCanvas->m_vGradientCenter_t.m_fX, fGradientX);
  EXPECT_TRUE(spCanvas->m_vGradientTs.empty());
  // The pad is compared with the float nearest 0.1. It is written with six decimals, so the digits
  // beyond them vanish and the text below is 0.100000.
  EXPECT_EQ(spCanvas->m_fPad_t[0], 0.1f);
  EXPECT_EQ(spCanvas->Get_nGeoChannels(), 0u);
  pugi::xml_document doc;
  EXPECT_STREQ(WriteAndParse(spCanvas, "moviecanvas", &doc).attribute("pad_t_up").value(), "0.100000");
}

// ---- Cells ----

TEST_F(QvXmlPageTest, AGroupCellHoldsItsMembersAndACellItsNotes) {
  const auto spGroup = boost::make_shared<QvSlideCell>();
  spGroup->m_eSlideCell = QV_SLIDECELL_GROUP;
  spGroup->Add_spSlideCell(TextCell(L"a"));
  spGroup->Add_spSlideCell(TextCell(L"b"));
  // The note goes in after the member cells. List 0 of the cell holds its members and list 1 its
  // notes, and the file keeps that order.
  spGroup->Add_spNote(boost::make_shared<QvNote>());
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spGroup, "moviecell", &doc);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"moviecell", "moviecell", "note"}));
  const auto spCanvas = boost::make_shared<QvSlideCanvas>();
  // The parent is an empty canvas, so the group found there at index 0 was made by the reader,
  // with its kind, members and note all taken from the text.
  ReadTree(Printed(spGroup, "moviecell"), spCanvas);
  ASSERT_EQ(spCanvas->Get_nItems(0), 1u);
  const boost::shared_ptr<QvSlideCell> spRead = spCanvas->Get_spSlideCell(0);
  EXPECT_EQ(spRead->m_eSlideCell, QV_SLIDECELL_GROUP);
  EXPECT_EQ(spRead->Get_nItems(0), 2u);
  EXPECT_EQ(spRead->Get_nItems(1), 1u);
  EXPECT_EQ(spRead->Get_spSlideCell(1)->Get_wszText(), L"b");
}

TEST_F(QvXmlPageTest, APointerCellIsRebuiltOnceWithThePointerKindItWasWrittenWith) {
  // Both elements differ only in moviepointer, yet the selection ends at 3 for the arrow and at 0
  // for the circling pointer.
  const struct {
    int iPointer;
    int ziTableSel;
  } cases[] = {{QV_SLIDEPOINTER_ARROW, 3}, {QV_SLIDEPOINTER_CIRCLING, 0}};
  for (const auto& c : cases) {
    const auto spCell = boost::make_shared<QvSlideCell>();  // a new cell's pointer circles
    char sz[160];
    // moviepointer stands last on purpose: a rebuild run before it was read would still see the
    // circling default and leave 0 in the arrow case too.
    std::snprintf(sz, sizeof sz, "<moviecell cell=\"6\" tableselect=\"2\" zitablesel=\"3\" moviepointer=\"%d\"/>",
                  c.iPointer);
    ReadInto(sz, spCell);
    EXPECT_EQ(spCell->m_eSlidePointer, c.iPointer) << sz;
    EXPECT_EQ(spCell->m_ziTableSel, c.ziTableSel) << sz;
  }
}

TEST_F(QvXmlPageTest, CellAttributesReadByTheirRules) {
  const auto spCell = boost::make_shared<QvSlideCell>();
  // The values of movietable, tabletonic, scale and rootnote are out of range here and must leave
  // the cell's own. The octave is taken as the number given, and exercisegenerated alone makes no
  // exercise cell.
  ReadInto("<moviecell text=\"say &quot;hi&quot; &lt;now&gt;\" tablelinewidth=\"4\" octave_start=\"12\" "
           "exercisegenerated=\"true\" movietable=\"8\" tabletonic=\"21\" scale=\"47\" rootnote=\"128\"/>",
           spCell);
  EXPECT_EQ(spCell->Get_wszText(), L"say \"hi\" <now>") << "the escaped characters come back as they were typed";
  EXPECT_EQ(spCell->m_iLineWidth, 4);
  EXPECT_EQ(spCell->m_eOctaveStart, static_cast<qvOctave>(12));
  EXPECT_FALSE(spCell->m_spExCell);
  // An untouched cell supplies the expected values, so the test need not change when a default
  // does.
  const QvSlideCell fresh;
  EXPECT_EQ(spCell->m_eSlideTable, fresh.m_eSlideTable);
  EXPECT_EQ(spCell->m_eTableTonic, fresh.m_eTableTonic);
  EXPECT_EQ(spCell->m_eScale, fresh.m_eScale);
  EXPECT_EQ(spCell->m_eRootNote, fresh.m_eRootNote);
  // One less than the refused 8 and 47 is accepted, which fixes the upper ends of both ranges.
  // linewidth sets the same field that tablelinewidth set to 4 above.
  ReadInto("<moviecell linewidth=\"6\" movietable=\"7\" scale=\"46\"/>", spCell);
  EXPECT_EQ(spCell->m_iLineWidth, 6);
  EXPECT_EQ(spCell->m_eSlideTable, QV_SLIDETABLE_CHORD_FORMULA);
  EXPECT_EQ(spCell->m_eScale, QV_SCALE_DOMINANT_7TH);
  pugi::xml_document doc;
  EXPECT_STREQ(WriteAndParse(spCell, "moviecell", &doc).attribute("text").value(), "say \"hi\" <now>");
  // Both quotes in one text, and a text an older file kept with hyphens in their place, as it stands.
  for (const wchar_t* wszText : {L"'a' & \"b\" <c/>", L"say -hi- -now-"}) {
    spCell->Set_wszText(wszText);
    // A new cell for each text, so that what is compared can only come from the file.
    const auto spRead = boost::make_shared<QvSlideCell>();
    ReadInto(Printed(spCell, "moviecell"), spRead);
    EXPECT_EQ(spRead->Get_wszText(), wszText);
  }
}

}  // namespace
