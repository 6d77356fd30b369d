// The smaller document items in the native XML files, checked with pugixml as the outside reader:
// exercise steps and cells, tag lists, connectors, clips, tracks and regions and the song text's
// script, elements and cells, with the alerts of a track without surroundings.
#include "GGENERIC_XmlFixture.h"

#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "generic/slide/GGENERIC_TEXTELEMENT.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEXTSCRIPT.h"

namespace {

using namespace QvXmlTest;

// The fixture adds nothing to its base; it gives these tests their own suite name. They share a
// pattern: build an item, write it and look at the attributes with pugixml, then read the printed
// text into a newly made item, so that a value found there came from the text or from the
// constructor.
class QvXmlSmallItemsTest : public QvDocRootTest {};

// ---- Exercise ----

TEST_F(QvXmlSmallItemsTest, AnExerciseStepWritesItsCellsThenItsSubSteps) {
  const auto spStep = boost::make_shared<QvExStep>();
  spStep->Add_spExStep(boost::make_shared<QvExStep>());  // added first, written last
  spStep->Add_spExCell(boost::make_shared<QvExCell>());
  spStep->Add_spExCell(boost::make_shared<QvExCell>(QV_CREATEDSLIDECELL_TABLE_KEY));
  spStep->m_values.nBpm = 92;
  spStep->m_values.bTimed = true;
  // The document is declared here and handed in because a pugixml node is a mere handle into it:
  // the nodes used below are valid just as long as this object lives.
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spStep, "exstep", &doc);
  // The order goes by kind, not by insertion: both cells in the order they were added, then the
  // sub-step, although that was added before them.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"excell", "excell", "exstep"}));
  EXPECT_STREQ(root.attribute("bpm").value(), "92");
  const auto spRead = boost::make_shared<QvExStep>();
  ReadInto(Printed(spStep, "exstep"), spRead);
  EXPECT_EQ(spRead->m_values.nBpm, 92);
  EXPECT_TRUE(spRead->m_values.bTimed);
  // Nothing here sets the seconds, so 6 is the value a new step starts with, and it has to survive
  // the round trip.
  EXPECT_EQ(spRead->m_values.nTimedSeconds, 6);
  // The step still holds the values of the first read. The number 15 must not end up in the enum
  // field as it stands.
  ReadInto("<exstep learningmap=\"15\" answer_type=\"-1\"/>", spRead);  // outside their enums
  EXPECT_EQ(spRead->m_values.eLearningMap, QV_LEARNINGMAP_LEARN_A_SONG);
}

TEST_F(QvXmlSmallItemsTest, AnExerciseCellReadsBackItsNameScriptAndUuid) {
  const auto spCell = boost::make_shared<QvExCell>(QV_CREATEDSLIDECELL_TABLE_KEY);
  // The ampersand here, and the quotes and angle brackets of the script below, have a meaning of
  // their own in XML: they come back unchanged only if the writer escapes them and the reader
  // undoes it.
  spCell->Set_wszName(L"Q & A");
  spCell->Set_wszScript(L"select(\"1\") <b>");
  spCell->m_iExTarget = 2;
  const auto spRead = boost::make_shared<QvExCell>();
  ReadInto(Printed(spCell, "excell"), spRead);
  EXPECT_EQ(spRead->Get_wszName(), L"Q & A");
  EXPECT_EQ(spRead->Get_wszScript(), L"select(\"1\") <b>");
  EXPECT_EQ(spRead->m_iExTarget, 2);
  EXPECT_EQ(spRead->Get_eCreatedSlideCell(), QV_CREATEDSLIDECELL_TABLE_KEY);
  EXPECT_EQ(spRead->Get_wszUuid(), spCell->Get_wszUuid());
  // A malformed uuid is ignored: the cell keeps the one taken over by the read above, neither
  // blanked nor replaced by a new one.
  ReadInto("<excell uuid=\"broken\"/>", spRead);
  EXPECT_EQ(spRead->Get_wszUuid(), spCell->Get_wszUuid());
}

// ---- Tags ----

TEST_F(QvXmlSmallItemsTest, TagKindsWithEntriesAreWrittenAndReadIntoTheHeldList) {
  const auto spEmpty = boost::make_shared<QvTags>(L"");
  // With the Tag kind emptied no kind has an entry left, and as an empty kind writes no attribute,
  // the element must have none at all.
  spEmpty->m_vwszTagEntries[QV_TAGKIND_TAG].clear();
  pugi::xml_document emptyDoc;
  EXPECT_FALSE(WriteAndParse(spEmpty, "tags", &emptyDoc).first_attribute());

  // A new project's list holds only its Tag entry; an Author attribute fills the empty kind.
  const auto spProjectTags = boost::make_shared<QvTags>(L"Project");
  // The text is split at the comma into two entries. Reading adds to the list instead of replacing
  // it: the Tag kind, which the element does not name, keeps "Project", and the unknown attribute
  // is passed over.
  ReadInto("<tags tags_author=\"Ann,Bo\" xtags_unknown=\"z\"/>", spProjectTags);
  EXPECT_EQ(spProjectTags->m_vwszTagEntries[QV_TAGKIND_AUTHOR], (std::vector<std::wstring>{L"Ann", L"Bo"}));
  EXPECT_EQ(spProjectTags->m_vwszTagEntries[QV_TAGKIND_TAG], (std::vector<std::wstring>{L"Project"}));
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spProjectTags, "tags", &doc);
  EXPECT_STREQ(root.attribute("tags_author").value(), "Ann,Bo");
  EXPECT_STREQ(root.attribute("tags_tag").value(), "Project");
  EXPECT_FALSE(root.attribute("tags_video"));
}

// ---- Connector ----

TEST_F(QvXmlSmallItemsTest, AConnectorNamesItsEndsInsideItsSection) {
  const auto spConnector = boost::make_shared<QvConnector>();
  pugi::xml_document lonely;
  // Without a parent section the ends cannot be named, so an alert is shown, yet the element is
  // still written. pugixml also gives "" for an attribute that is not there, so the two checks
  // below accept an empty end and a left-out one alike.
  const pugi::xml_node root = WriteAndParse(spConnector, "connection", &lonely);
  EXPECT_TRUE(QvTestPanels::Shown(L"Parent panel not found while writing connector"));
  EXPECT_STREQ(root.attribute("source").value(), "");
  EXPECT_STREQ(root.attribute("target").value(), "");

  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  spSection->AddDefault(0, 2, 0, false);
  ASSERT_EQ(spSection->Get_nChanges(), 2u);
  const auto spLinked = boost::make_shared<QvConnector>(spSection->Get_spChange(0), spSection->Get_spChange(1), true);
  spLinked->m_nDrumsTrack = 3;
  // Adding the connector sets its parent section, which the writer needs to name the two ends; it
  // has to come before the writing.
  spSection->Add(spLinked);
  ASSERT_EQ(spLinked->Get_spParentSection(), spSection);
  pugi::xml_document doc;
  const pugi::xml_node linked = WriteAndParse(spLinked, "connection", &doc);
  // The form of the names is left open: they must be filled in and differ, so that each end can be
  // told from the other.
  EXPECT_STRNE(linked.attribute("source").value(), "");
  EXPECT_STRNE(linked.attribute("source").value(), linked.attribute("target").value());
  // Read before it hangs in the section, the connector links its ends once it does.
  const auto spRead = boost::make_shared<QvConnector>();
  ReadInto(Printed(spLinked, "connection"), spRead);
  EXPECT_EQ(spRead->m_nDrumsTrack, 3);
  spSection->Add(spRead);
  // The ends can be looked up only now that the section is the parent. They must be the very
  // change objects of that section, as the pointers are compared.
  EXPECT_TRUE(spRead->Resolve_ForIO());
  EXPECT_EQ(spRead->Get_spSource(), spSection->Get_spChange(0));
  EXPECT_EQ(spRead->Get_spTarget(), spSection->Get_spChange(1));
}

// ---- Clip, track, region ----

// A clip is written with its entry's name and id; read back before it is linked, it keeps the id,
// by which it finds the entry again, and its range.
TEST_F(QvXmlSmallItemsTest, AClipReadsBackItsEntrysIdAndItsRange) {
  const auto spEntry = boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(),
                                                        L"Intro \u266f.wav", false);
  const auto spClip = boost::make_shared<QvClip>(spEntry);
  spClip->m_fStart = 0.25;
  spClip->m_fEnd = 0.75;
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spClip, "mediaclip", &doc);
  // The sharp sign lies outside ASCII and is UTF-8 in the file, so the attribute is decoded before
  // it is compared with the wide name.
  EXPECT_EQ(QvUtf8::Decode(root.attribute("name").value()), spEntry->Get_wszName());
  const auto spRead = boost::make_shared<QvClip>();
  ReadInto(Printed(spClip, "mediaclip"), spRead);
  EXPECT_EQ(spRead->Get_wszUuid(), spEntry->Get_wszUuid());
  // Exact comparison works because 0.25 and 0.75 are exact both in binary and in six decimals.
  EXPECT_EQ(spRead->m_fStart, 0.25);
  EXPECT_EQ(spRead->m_fEnd, 0.75);
}

TEST_F(QvXmlSmallItemsTest, ATrackWithoutSurroundingsSaysWhatIsMissingAndIsWrittenAllTheSame) {
  const auto spSlide = boost::make_shared<QvSlide>();
  const auto spTrack = boost::make_shared<QvTrack>();
  // The track gets a slide as parent, but that slide belongs to no project, hence the second alert
  // below.
  spSlide->Add_spTrack(spTrack);
  spTrack->Add_spRegion(boost::make_shared<QvRegion>(L"A"));
  spTrack->Add_spRegion(boost::make_shared<QvRegion>(L"B"));
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spTrack, "track", &doc);
  // The whole list is compared, so the order counts and a further alert, even one left from before
  // the writing, would fail the test.
  EXPECT_EQ(QvTestPanels::Messages(),
            (std::vector<std::wstring>{L"Invalid Associated MediaEntry", L"Invalid Parent Project"}));
  EXPECT_STREQ(root.attribute("audiochannels").value(), "1");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"region", "region", "program"}));

  // Read while the library has no target project: said once for the element.
  QvTestPanels::Clear();
  const auto spRead = boost::make_shared<QvTrack>();
  ReadInto("<track playorder=\"0\" miditrack=\"4\" audiochannels=\"2\" xmediaentryref=\"abc\"/>", spRead);
  EXPECT_EQ(QvTestPanels::Messages(), (std::vector<std::wstring>{L"Invalid Parent Project"}));
  EXPECT_EQ(spRead->m_nMidiTrack, 4);
  EXPECT_EQ(spRead->m_nAudioChannels, 2);
  // The reference is kept as the plain text of the file, though no entry of that name was set up
  // here.
  EXPECT_EQ(spRead->m_wszMediaEntryRef, L"abc");
}

TEST_F(QvXmlSmallItemsTest, RegionEndsAreClampedToTheMedia) {
  // Ends are fractions of the media from 0 to 1: 1.5 is cut to 1.0 and -2 raised to 0.0, while "x"
  // is no number and leaves the end at 1.0.
  const struct {
    const char* szElement;
    double ftmin;
    double ftmax;
  } cases[] = {{"<region tmax=\"1.5\"/>", 0.0, 1.0}, {"<region tmin=\"-2\" tmax=\"0.5\"/>", 0.0, 0.5},
               {"<region tmin=\"0.25\" tmax=\"x\"/>", 0.25, 1.0}};
  for (const auto& c : cases) {
    // A new region for each case, so that an end the element leaves out shows the starting value
    // and not that of the case before.
    const auto spRegion = boost::make_shared<QvRegion>();
    ReadInto(c.szElement, spRegion);
    EXPECT_EQ(spRegion->Get_ftmin(), c.ftmin) << c.szElement;
    EXPECT_EQ(spRegion->Get_ftmax(), c.ftmax) << c.szElement;
  }
}

// ---- Song text ----

TEST_F(QvXmlSmallItemsTest, TextItemsCarryTheirRangesUnderCapitalisedNames) {
  const auto spScript = boost::make_shared<QvTextScript>();
  spScript->m_iTextFormat = 2;
  spScript->Set_eTextFilter(QV_TEXTFILTER_NORMAL);
  const auto spElement = boost::make_shared<QvTextElement>(QV_TEXTELEMENT_KEYBOARD_DIAGRAM);
  spElement->m_ranges.iLocationA = 17;
  spElement->m_ranges.iLengthB = 4;
  spScript->Add_spTextElement(spElement);
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spScript, "textscript", &doc);
  EXPECT_STREQ(root.attribute("textfilter").value(), "1");
  const pugi::xml_node element = root.child("textelement");
  // pugixml looks names up by exact case, so the capital A is part of what is checked in the
  // written file.
  EXPECT_STREQ(element.attribute("rangelocationA").value(), "17");
  const auto spReadElement = boost::make_shared<QvTextElement>();
  ReadInto(Printed(spElement, "textelement"), spReadElement);
  // The ranges are compared as a whole: the members not set above must come back unchanged as
  // well.
  EXPECT_EQ(spReadElement->m_ranges, spElement->m_ranges);
  EXPECT_EQ(spReadElement->m_eTextElement, QV_TEXTELEMENT_KEYBOARD_DIAGRAM);
  const auto spCell = boost::make_shared<QvTextCell>();
  // The reader, unlike pugixml's lookup, takes the name in any case. The element number 99 is
  // outside the enum and ends as the tempo element.
  ReadInto("<textcell RANGELOCATIONA=\"5\" cell=\"2\" element=\"99\"/>", spCell);
  EXPECT_EQ(spCell->m_ranges.iLocationA, 5);
  EXPECT_EQ(spCell->m_iCell, 2);
  EXPECT_EQ(spCell->m_eTextElement, QV_TEXTELEMENT_TEMPO);
}

}  // namespace
