// The slide element, root of a slide file: its settings checked with pugixml, and a whole slide
// (song, tracks, exercise, page) written, read into a new slide through the tree reader and
// written again, byte for byte the same.
#include "GGENERIC_XmlFixture.h"

#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_VOXLINE.h"
#include "basics/QvScopedValue.h"

namespace {

using namespace QvXmlTest;

// A slide that gets only the children a test gives it.
boost::shared_ptr<QvSlide> BareSlide() {
  const QvScopeGenDefaultChildren defaults(false);
  return boost::make_shared<QvSlide>();
}

// The slide written alone into a "slide" root, as a slide file holds it.
std::string SlideText(const boost::shared_ptr<QvSlide>& spSlide) {
  QvXmlOutDocument document;
  {
    QvXmlOut root(document, "slide");
    QvUIFileIO::Get_spUIFileIO()->IOItem_Write_XmlElement(spSlide, &root, 1);
  }
  return document.Take_szText();
}

void ReadSlide(const std::string& szText, const boost::shared_ptr<QvSlide>& spSlide) {
  pugi::xml_document document;
  ASSERT_TRUE(QvUIFileIO::IOXml_Parse(szText, document, nullptr));
  QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), QvLibrary::Get_spLibrary(), 1, spSlide,
                                                    {}, {}, {}, {});
  spSlide->Apply_ziTempReferenceTrack();
}

class QvXmlSlideTest : public QvDocRootTest {};

// ---- Settings ----

TEST_F(QvXmlSlideTest, TextElementFlagsAreWrittenAsFourteenTheLastFourFalse) {
  const auto spSlide = BareSlide();
  for (unsigned zi = 0; zi < QvSlide::m_nTextElementFlags; ++zi)
    spSlide->Set_bTextElementFlag(QV_TEXTFILTER_TECHNICAL, static_cast<qvTextElement>(zi), true);
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spSlide, "slide", &doc);
  EXPECT_STREQ(root.attribute("textelementstechnical").value(), "1-1-1-1-1-1-1-1-1-1-0-0-0-0");
  const std::string szNormal = root.attribute("textelementsnormal").value();
  EXPECT_EQ(szNormal.size(), 27u);
  EXPECT_EQ(szNormal.substr(19), "-0-0-0-0");

  const auto spRead = BareSlide();
  ReadInto("<slide textelementsnormal=\"1-0-1\" textelementstechnical=\"1-1-1-1-1-1-1-1-1-1-1-1-1-1-1\"/>", spRead);
  for (unsigned zi = 0; zi < QvSlide::m_nTextElementFlags; ++zi) {
    EXPECT_EQ(spRead->Get_bTextElementFlag(QV_TEXTFILTER_NORMAL, static_cast<qvTextElement>(zi)), zi == 0 || zi == 2);
    // Fifteen flags are no list of fourteen: all of them start false.
    EXPECT_FALSE(spRead->Get_bTextElementFlag(QV_TEXTFILTER_TECHNICAL, static_cast<qvTextElement>(zi)));
  }
}

TEST_F(QvXmlSlideTest, SlideSettingsReadBackAsTheyWereWritten) {
  const auto spSlide = BareSlide();
  spSlide->Set_bGrid(false);
  spSlide->Set_bSnap(false);
  spSlide->Set_bMetronome(true);
  spSlide->Set_nMetroAccent(37);
  spSlide->Set_fHandSize(1, 0.75f);
  spSlide->Set_bRowOn(QV_SECTIONTRACK_DRUMS, true);
  spSlide->Set_bRowOn(QV_SECTIONTRACK_LYRICS, false);
  spSlide->Set_eSlideNumberColor(QV_SLIDENUMBERCOLOR_WHITE);
  spSlide->Set_bPickguard(true);
  QvColorRgba kColor(0.25, 0.5, 0.75, 1.0);
  spSlide->Set_kColor(QV_PATHPART_FILL, kColor);
  spSlide->m_awszSlideMedia_ForIO[3] = L"2a8f47c6-3e49-4d70-9c0d-0c9a6b8c1d2e";
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spSlide, "slide", &doc);
  EXPECT_STREQ(root.attribute("textfilter").value(), "0");  // a slide without a text script
  EXPECT_STREQ(root.attribute("refnotation").value(), "2a8f47c6-3e49-4d70-9c0d-0c9a6b8c1d2e");
  EXPECT_FALSE(root.attribute("refgeometry"));  // no entry and no reference: no attribute
  EXPECT_STREQ(root.attribute("handsize_y").value(), "0.750000");

  const auto spRead = BareSlide();
  ReadInto(Printed(spSlide, "slide"), spRead);
  EXPECT_FALSE(spRead->Get_bGrid());
  EXPECT_FALSE(spRead->Get_bSnap());
  EXPECT_TRUE(spRead->Get_bMetronome());
  EXPECT_EQ(spRead->Get_nMetroAccent(), 37);
  EXPECT_EQ(spRead->Get_fHandSize(1), 0.75f);
  EXPECT_TRUE(spRead->Get_bRowOn(QV_SECTIONTRACK_DRUMS));
  EXPECT_FALSE(spRead->Get_bRowOn(QV_SECTIONTRACK_LYRICS));
  EXPECT_EQ(spRead->Get_eSlideNumberColor(), QV_SLIDENUMBERCOLOR_WHITE);
  EXPECT_TRUE(spRead->Get_bPickguard());
  EXPECT_EQ(spRead->Get_kColor(QV_PATHPART_FILL).m_fB, 0.75);
  EXPECT_EQ(spRead->m_awszSlideMedia_ForIO[3], spSlide->m_awszSlideMedia_ForIO[3]);
  ReadInto("<slide mastertrack=\"1\" grid=\"TRUE\" textfilter=\"1\"/>", spRead);
  EXPECT_EQ(spRead->Get_ziTempReferenceTrack(), 1);
  EXPECT_TRUE(spRead->Get_bGrid());
}

// ---- The whole slide ----

// Two sections (changes with chords, drums and melodies, vox lines with notes and lyrics,
// connectors), a track with two regions, an exercise step with two cells and a sub-step, and a
// canvas with a text, a table and a group cell.
boost::shared_ptr<QvSlide> WholeSlide() {
  const auto spSlide = BareSlide();
  spSlide->Set_nBpm(96);
  for (const qvSection eKind : {QV_SECTION_VERSE, QV_SECTION_CHORUS}) {
    const auto spSection = boost::make_shared<QvSection>(eKind, 2);
    spSection->AddDefault(2, 2, 1, true);
    for (unsigned zi = 0; zi < spSection->Get_nVoxLines(); ++zi) {
      const auto spLine = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(static_cast<int>(zi)));
      spLine->Add(QV_SECTIONTRACK_LYRICS, boost::make_shared<QvTextLine>(L"Rock & <roll> \u266f"));
    }
    spSection->UpdateChildrenIds();
    spSlide->Add(spSection, false);
  }
  const auto spTrack = boost::make_shared<QvTrack>();
  spTrack->m_vspRegions.clear();
  spTrack->Add_spRegion(boost::make_shared<QvRegion>(L"Take A"));
  spTrack->Add_spRegion(boost::make_shared<QvRegion>(L"Take B"));
  spSlide->Add_spTrack(spTrack);
  const auto spStep = boost::make_shared<QvExStep>();
  spStep->Add_spExCell(boost::make_shared<QvExCell>());
  spStep->Add_spExCell(boost::make_shared<QvExCell>(QV_CREATEDSLIDECELL_TABLE_KEY));
  spStep->Add_spExStep(boost::make_shared<QvExStep>());
  spSlide->Add_spExStep(spStep);
  const auto spCanvas = boost::make_shared<QvSlideCanvas>();
  spSlide->Add(spCanvas, false);
  const auto spText = boost::make_shared<QvSlideCell>();
  // On the page: a new text fits the box around it, and the file keeps a box's six decimals.
  spText->tx0 = 0.25, spText->ty0 = 0.4, spText->tx1 = 0.75, spText->ty1 = 0.6;
  spText->Set_wszText(L"Title & more");
  spCanvas->Add_spSlideCell(spText);
  const auto spTable = boost::make_shared<QvSlideCell>();
  spTable->m_eSlideCell = QV_SLIDECELL_TABLE;
  spCanvas->Add_spSlideCell(spTable);
  // A table cell is always built from its settings; reading rebuilds it, selection included.
  spTable->Update_TABLE(spTable->m_eSlideTable, spTable->m_eTableTonic, spTable->m_eTableMode, spTable->m_eRootNote,
                        spTable->m_eScale, spTable->m_eChord, spTable->m_eChordProgression, false);
  const auto spGroup = boost::make_shared<QvSlideCell>();
  spGroup->m_eSlideCell = QV_SLIDECELL_GROUP;
  spGroup->Add_spSlideCell(boost::make_shared<QvSlideCell>());
  spGroup->Add_spSlideCell(boost::make_shared<QvSlideCell>());
  spCanvas->Add_spSlideCell(spGroup);
  spSlide->UpdateChildrenIds();
  return spSlide;
}

TEST_F(QvXmlSlideTest, AWholeSlideWrittenReadAndWrittenAgainIsTheSameFile) {
  const std::string szFirst = SlideText(WholeSlide());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(szFirst.c_str()));
  const pugi::xml_node root = doc.child("slide");
  EXPECT_TRUE(root.child("verse") && root.child("chorus") && root.child("track") && root.child("exstep"));
  EXPECT_TRUE(root.child("verse").child("voxline").child("lyric"));
  EXPECT_TRUE(root.child("verse").child("connection"));
  EXPECT_TRUE(root.child("moviecanvas").child("moviecell"));

  const auto spRead = BareSlide();
  ReadSlide(szFirst, spRead);
  EXPECT_EQ(SlideText(spRead), szFirst);
}

}  // namespace
