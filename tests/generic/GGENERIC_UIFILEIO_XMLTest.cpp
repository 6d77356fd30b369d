// The native XML vocabulary checked against outside code: elements are written by the file writer
// (checked against TinyXML's printer) and parsed again by pugixml, floats compared with the C library's printf "%f";
// and the writer running out of memory at each of its allocations.
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "GGENERIC_CommandFixture.h"
#include "GGENERIC_FailingAllocations.h"

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "support/QvRunProgram.h"
#include "support/QvSanitized.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <pugixml.hpp>
#include <tinyxml.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The item written alone into an element "szRoot", printed and parsed again by pugixml.
struct qvWritten {
  pugi::xml_document doc;
  pugi::xml_node root;
};

void WriteAndParse(const boost::shared_ptr<QvItem>& spItem, const char* szRoot, qvWritten* pOut) {
  QvXmlOutDocument document;
  {
    QvXmlOut root(document, szRoot);
    QvUIFileIO::Get_spUIFileIO()->IOItem_Write_XmlElement(spItem, &root, 1);
  }
  const std::string& szText = document.Get_szText();
  const pugi::xml_parse_result result = pOut->doc.load_string(szText.c_str(), pugi::parse_default | pugi::parse_declaration);
  ASSERT_TRUE(result) << result.description() << "\n" << szText;
  pOut->root = pOut->doc.child(szRoot);
}

// Reads the attributes of the element text into the item.
int ReadInto(const std::string& szElement, const boost::shared_ptr<QvItem>& spItem) {
  pugi::xml_document document;
  EXPECT_TRUE(QvUIFileIO::IOXml_Parse(szElement, document, nullptr)) << szElement;
  return QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlAttributes(document.document_element(), spItem);
}

// The attribute "v" of an element "x" given by the writer, as pugixml reads it back.
std::string WrittenValue(const std::function<void(QvXmlOut*)>& write, const char* szName = "v") {
  QvXmlOutDocument document(false);
  {
    QvXmlOut element(document, "x");
    write(&element);
  }
  pugi::xml_document parsed;
  EXPECT_TRUE(parsed.load_string(document.Get_szText().c_str())) << document.Get_szText();
  const pugi::xml_attribute attribute = parsed.child("x").attribute(szName);
  EXPECT_TRUE(attribute) << szName << " in " << document.Get_szText();
  return attribute.value();
}

std::string PrintfF(double f) {
  char sz[400];  // the largest double has 309 digits before the point
  std::snprintf(sz, sizeof sz, "%f", f);
  return sz;
}

// ---- Value kinds ----

TEST(QvXmlValueKinds, FloatsAreWrittenAsPrintfWritesThem) {
  // With the halfway values of six decimals (1/128 is exactly 0.0078125, printf rounds it to even),
  // negative zero, values too long for a short buffer and the values that are no numbers.
  for (const double f : {0.5, 12345.678, -0.0000004, 0.0000006, 1e10, 3.14159265358979, -2.0, 120.0, 1.0 / 128,
                         3.0 / 128, -5.0 / 128, 0.0000005, -0.0, 1e24, -1e25, 1e30, 1.7976931348623157e308,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(WrittenValue([&](QvXmlOut* p) { QvXmlValue::Write_Float(p, "v", f); }), PrintfF(f)) << f;
  }
  EXPECT_EQ(WrittenValue([&](QvXmlOut* p) { QvXmlValue::Write_Float(p, "v", 0.5); }), "0.500000");
}

TEST(QvXmlValueKinds, IntegersAreWrittenAsPrintfWritesThem) {
  for (const int i : {0, 7, -1, 120, -2147483647 - 1, 2147483647}) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", i);
    EXPECT_EQ(WrittenValue([&](QvXmlOut* p) { QvXmlValue::Write_Integer(p, "v", i); }), sz) << i;
  }
}

TEST(QvXmlValueKinds, NumbersReadAsScanfReadsThemButNeverOverflow) {
  const struct {
    const char* szText;
    bool bRead;
    int i;
  } ints[] = {{"12.7", true, 12}, {" 7", true, 7}, {"+3", true, 3}, {"-5x", true, -5}, {"abc", false, 0},
              {"", false, 0},     {"-", false, 0}, {"99999999999", false, 0}};
  for (const auto& c : ints) {
    int i = 42;
    EXPECT_EQ(QvXmlValue::Read_Integer(c.szText, &i), c.bRead) << c.szText;
    EXPECT_EQ(i, c.bRead ? c.i : 42) << c.szText;
  }
  const struct {
    const char* szText;
    bool bRead;
    double f;
  } floats[] = {{"0.500000", true, 0.5}, {"1e3", true, 1000.0}, {" -2", true, -2.0},
                {"abc", false, 0.0},     {"nan", false, 0.0},   {"inf", false, 0.0}};
  for (const auto& c : floats) {
    double f = 42.0;
    EXPECT_EQ(QvXmlValue::Read_Float(c.szText, &f), c.bRead) << c.szText;
    EXPECT_EQ(f, c.bRead ? c.f : 42.0) << c.szText;
  }
  // Every form reads to the double the standard stream reads, the writer's own among them.
  const std::string szHuge = "1" + std::string(400, '0') + ".5";
  for (const std::string& sz : {std::string("-0.000000"), std::string("0.1234567890123456789"), std::string("12"),
                                std::string("007.250000"), std::string("5."), std::string(".5"), std::string("2.5x"),
                                std::string("-12.345678"), std::string("1.0e-320"), std::string("-"), szHuge}) {
    std::istringstream in(sz);
    in.imbue(std::locale::classic());
    double fStream = 0.0;
    in >> fStream;
    const bool bStream = !in.fail() && std::isfinite(fStream);
    double f = 42.0;
    EXPECT_EQ(QvXmlValue::Read_Float(sz, &f), bStream) << sz;
    if (bStream) {
      EXPECT_EQ(f, fStream) << sz;
      EXPECT_EQ(std::signbit(f), std::signbit(fStream)) << sz;
    }
  }
}

TEST(QvXmlValueKinds, FlagsAreTrueOnlyForTrueUnlessAnyCase) {
  for (const char* sz : {"TRUE", "True", "1", "yes", ""}) EXPECT_FALSE(QvXmlValue::Read_Flag(sz)) << sz;
  EXPECT_TRUE(QvXmlValue::Read_Flag("true"));
  EXPECT_TRUE(QvXmlValue::Read_FlagAnyCase("TRUE"));
  EXPECT_TRUE(QvXmlValue::Read_FlagAnyCase("True"));
  EXPECT_FALSE(QvXmlValue::Read_FlagAnyCase("1"));
}

TEST(QvXmlValueKinds, BeatsAreWrittenUnderTheirNamesAndReadThroughSinglePrecision) {
  QvDocTestItem item(QV_ITEMTYPE_NOTE);
  item.Set_fBeat(QV_ITEMBEAT_TIME, 2.5, false);
  item.Set_fBeat(QV_ITEMBEAT_PAD_END, 0.1, false);
  const auto beats = [&](QvXmlOut* p) { QvXmlValue::Write_fBeats(item, p); };
  EXPECT_EQ(WrittenValue(beats, "time"), "2.500000");
  EXPECT_EQ(WrittenValue(beats, "pad_end"), "0.100000");
  EXPECT_FALSE(WrittenValue(beats, "relative_time").empty());
  QvDocTestItem read(QV_ITEMTYPE_NOTE);
  EXPECT_TRUE(QvXmlValue::Read_fBeats("duration", "0.25", read));
  EXPECT_EQ(read.Get_fBeat(QV_ITEMBEAT_DURATION), 0.25);
  EXPECT_TRUE(QvXmlValue::Read_fBeats("velocity", "0.1", read));
  EXPECT_EQ(read.Get_fBeat(QV_ITEMBEAT_VELOCITY), static_cast<double>(0.1f));
  EXPECT_FALSE(QvXmlValue::Read_fBeats("time", "soon", read));
  EXPECT_FALSE(QvXmlValue::Read_fBeats("radar_min", "1", read));
}

// ---- Elements ----

class QvXmlVocabularyTest : public QvDocRootTest {};

TEST_F(QvXmlVocabularyTest, AProjectIsWrittenAsWellFormedUtf8AndReadBack) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Round");
  spProject->m_wfsPath = QvBoostPath(m_fsFolder / "Round.lesson");
  spProject->Set_wszFilter(L"Rock & Roll's <\"caf\u00e9\" \u266f>");
  spProject->m_bShowSlideNumbers = false;
  spProject->m_eRenderScope = QV_RENDERSCOPE_ALL;
  spProject->m_ePresentation = QV_PRESENTATION_SELF_PLAYING;
  const boost::shared_ptr<QvMediaEntry> spSlide = AddSlideEntry(spProject, L"Song");
  spSlide->Set_wfsPath(QvBoostPath(m_fsFolder / "Round.lesson" / "Song.xli"));
  qvWritten written;
  WriteAndParse(spProject, "project", &written);
  const pugi::xml_node root = written.root;
  EXPECT_STREQ(root.attribute("filter").value(), "Rock & Roll's <\"caf\xc3\xa9\" \xe2\x99\xaf>");
  EXPECT_STREQ(root.attribute("showslidenumbers").value(), "false");
  EXPECT_STREQ(root.attribute("renderscope").value(), "all");
  EXPECT_STREQ(root.attribute("presentation").value(), "1");
  EXPECT_EQ(QvUtf8::Decode(root.attribute("targetmediaentryref").value()), spSlide->Get_wszUuid());
  EXPECT_TRUE(root.child("tags"));
  const pugi::xml_node entry = root.child("mediaentry");
  ASSERT_TRUE(entry);
  EXPECT_STREQ(entry.attribute("media").value(), "slide");
  EXPECT_STREQ(entry.attribute("path").value(), "Song.xli");
  EXPECT_TRUE(entry.child("tags"));

  // Read back from the printed text, with pugixml's reading of the filter as the truth.
  std::ostringstream printed;
  written.doc.print(printed);
  const boost::shared_ptr<QvProject> spRead = boost::make_shared<QvProject>(L"Read");
  EXPECT_GT(ReadInto(printed.str(), spRead), 8);
  EXPECT_EQ(spRead->m_wszFilter, spProject->m_wszFilter);
  EXPECT_FALSE(spRead->m_bShowSlideNumbers);
  EXPECT_EQ(spRead->m_eRenderScope, QV_RENDERSCOPE_ALL);
  EXPECT_EQ(spRead->m_ePresentation, QV_PRESENTATION_SELF_PLAYING);
  EXPECT_EQ(spRead->m_wszTempTargetMediaEntry, spSlide->Get_wszUuid());
}

TEST_F(QvXmlVocabularyTest, ProjectFlagsReadInAnyCaseAndAbsentOnesKeepTheirDefaults) {
  const boost::shared_ptr<QvProject> spShown = boost::make_shared<QvProject>(L"A");
  ReadInto("<project language=\"2\"/>", spShown);
  EXPECT_TRUE(spShown->m_bShowSlideNumbers);
  const boost::shared_ptr<QvProject> spHidden = boost::make_shared<QvProject>(L"B");
  ReadInto("<project SHOWSLIDENUMBERS=\"FALSE\" Flipped=\"TRUE\" xTargetMediaEntryRef_old=\"abc\"/>", spHidden);
  EXPECT_FALSE(spHidden->m_bShowSlideNumbers);
  EXPECT_TRUE(spHidden->Get_bTabFlipped());
  EXPECT_EQ(spHidden->m_wszTempTargetMediaEntry, L"abc");
  // A project without a slide entry names no target entry.
  qvWritten written;
  WriteAndParse(spHidden, "project", &written);
  EXPECT_FALSE(written.root.attribute("targetmediaentryref"));
}

// Files from elsewhere may capitalise names, order attributes otherwise, leave some out and
// escape characters: the attributes are views into the parsed text, which holds the escapes
// decoded, and a capitalised name is lowered into a copy of its own.
TEST_F(QvXmlVocabularyTest, AttributesReadInAnyOrderCaseAndEscaping) {
  const struct {
    const char* szElement;
    const wchar_t* wszFilter;
    const wchar_t* wszTarget;
    bool bFlipped;
  } cases[] = {
      {"<project filter=\"Riff &amp; &lt;Fill&gt; &#x263A; caf&#233;\" targetmediaentryref=\"a&quot;b\" "
       "flipped=\"true\"/>",
       L"Riff & <Fill> \u263A caf\u00E9", L"a\"b", true},
      {"<project FLIPPED=\"true\" TargetMediaEntryRef=\"a&quot;b\" Filter=\"Riff &amp; &lt;Fill&gt; &#x263A; "
       "caf&#233;\"/>",
       L"Riff & <Fill> \u263A caf\u00E9", L"a\"b", true},
      {"<project Flipped=\"&#x74;rue\"/>", L"Start", L"", true},
      {"<project/>", L"Start", L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szElement);
    const auto spProject = boost::make_shared<QvProject>(L"A");
    spProject->Set_wszFilter(L"Start");
    ReadInto(c.szElement, spProject);
    EXPECT_EQ(spProject->m_wszFilter, c.wszFilter);
    EXPECT_EQ(spProject->m_wszTempTargetMediaEntry, c.wszTarget);
    EXPECT_EQ(spProject->Get_bTabFlipped(), c.bFlipped);
  }
}

// A lowered name lives in its attribute: a copy, or a list that grows and moves its attributes,
// must point at its own, not at the room the name had before.
TEST(QvXmlAttributeTest, ALoweredNameOutlivesTheAttributeItWasCopiedFrom) {
  QvXmlBlock::qvXmlAttributes vAttributes(1);
  vAttributes[0].Assign("MelodyPattern", "3");
  vAttributes.resize(64);
  EXPECT_EQ(vAttributes[0].szName, "melodypattern");
  QvXmlBlock::qvXmlAttribute copy = vAttributes[0];
  vAttributes[0].Assign("Other", "4");
  vAttributes.clear();
  vAttributes.shrink_to_fit();
  EXPECT_EQ(copy.szName, "melodypattern");
  EXPECT_EQ(copy.szValue, "3");
}

// The index remembers the slide being edited, so that the lesson opens on it again; a slide of
// another project, or none, leaves the first slide.
TEST_F(QvXmlVocabularyTest, TheIndexNamesTheSlideBeingEditedAsItsTarget) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Two");
  const boost::shared_ptr<QvMediaEntry> spFirst = AddSlideEntry(spProject, L"One");
  const boost::shared_ptr<QvMediaEntry> spSecond = AddSlideEntry(spProject, L"Two");
  const boost::shared_ptr<QvProject> spOther = AddProject(L"Other");
  const boost::shared_ptr<QvMediaEntry> spElsewhere = AddSlideEntry(spOther, L"Elsewhere");
  const struct {
    boost::shared_ptr<QvMediaEntry> spEdited;
    boost::shared_ptr<QvMediaEntry> spExpected;
  } aCases[] = {{spSecond, spSecond}, {spFirst, spFirst}, {spElsewhere, spFirst}, {nullptr, spFirst}};
  for (const auto& c : aCases) {
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    if (c.spEdited) c.spEdited->Get_spItem()->Set_bTarget(true);
    ASSERT_EQ(QvLibrary::Get_spTargetSlideMediaEntry(), c.spEdited);
    qvWritten written;
    WriteAndParse(spProject, "project", &written);
    EXPECT_EQ(QvUtf8::Decode(written.root.attribute("targetmediaentryref").value()), c.spExpected->Get_wszUuid())
        << (c.spEdited ? QvUtf8::Encode(c.spEdited->Get_wszName()) : std::string("no slide edited"));
  }
}

TEST_F(QvXmlVocabularyTest, MediaEntrySectionsAndOptionalTarget) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  spEntry->m_fDuration = 1234.5;
  spEntry->m_mapSections = {{0.0f, QV_SECTION_VERSE}, {8.5f, QV_SECTION_CHORUS}};
  qvWritten written;
  WriteAndParse(spEntry, "mediaentry", &written);
  EXPECT_FALSE(written.root.attribute("targetforio"));  // its item is not loaded
  EXPECT_STREQ(written.root.attribute("sections").value(), "0-0-0-0-0-0-0");
  EXPECT_STREQ(written.root.attribute("duration").value(), PrintfF(1234.5).c_str());
  EXPECT_STREQ(written.root.attribute("sectionmap").value(), "0.000=V,8.500=C");
  EXPECT_STREQ(written.root.attribute("image").value(), "bitmap");

  const struct {
    const char* szSections;
    int nSet;
  } cases[] = {{"1-1", 2}, {"1-1-1-1-1-1-1-1", 0}, {"0-1", 1}, {"1-1-1-1-1-1-1", 7}};
  for (const auto& c : cases) {
    const boost::shared_ptr<QvMediaEntry> spRead = boost::make_shared<QvMediaEntry>();
    spRead->m_abSections.fill(true);
    ReadInto(std::string("<mediaentry sections=\"") + c.szSections + "\"/>", spRead);
    int nSet = 0;
    for (const bool b : spRead->m_abSections) nSet += b ? 1 : 0;
    EXPECT_EQ(nSet, c.nSet) << c.szSections;
  }
  const boost::shared_ptr<QvMediaEntry> spRead = boost::make_shared<QvMediaEntry>();
  ReadInto("<mediaentry media=\"MIDI\" bpm=\"7.9\" duration=\"abc\" sectionmap=\"0.000=V,8.500=C\" assigned=\"TRUE\"/>",
           spRead);
  EXPECT_EQ(spRead->Get_eMedia(), QV_MEDIA_MIDI);
  EXPECT_EQ(spRead->m_nBpm, 7);
  EXPECT_EQ(spRead->m_fDuration, 0.0);
  EXPECT_EQ(spRead->m_mapSections, spEntry->m_mapSections);
  EXPECT_FALSE(spRead->m_bAssigned);  // a plain flag: only "true" is true
}

TEST_F(QvXmlVocabularyTest, ASlideWithoutKeyAndTempoKeepsItsDefaults) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  ReadInto("<slide key=\"abc\" countoff=\"TRUE\" framelayers=\"0\"/>", spSlide);
  EXPECT_EQ(spSlide->Get_eKey(), QV_TONIC_C);
  EXPECT_EQ(spSlide->Get_nBpm(), 120u);
  EXPECT_TRUE(spSlide->m_bCountOff);
  EXPECT_EQ(spSlide->m_abFrameLayers, (std::array<bool, 3>{{false, true, true}}));

  spSlide->Set_nBpm(96);
  spSlide->Set_eKey(QV_TONIC_D_SHARP);
  qvWritten written;
  WriteAndParse(spSlide, "slide", &written);
  EXPECT_STREQ(written.root.attribute("bpm").value(), "96");
  EXPECT_STREQ(written.root.attribute("framelayers").value(), "0-1-1");
  EXPECT_STREQ(written.root.attribute("countoff").value(), "true");
  EXPECT_STREQ(written.root.attribute("leadinstrument").value(), "1");
  std::ostringstream printed;
  written.doc.print(printed);
  const boost::shared_ptr<QvSlide> spRead = boost::make_shared<QvSlide>();
  ReadInto(printed.str(), spRead);
  EXPECT_EQ(spRead->Get_nBpm(), 96u);
  EXPECT_EQ(spRead->Get_eKey(), QV_TONIC_D_SHARP);
  EXPECT_EQ(spRead->m_abFrameLayers, spSlide->m_abFrameLayers);
}

TEST_F(QvXmlVocabularyTest, TheLibraryAndItemsWithoutABlock) {
  AddProject(L"One");
  qvWritten written;
  WriteAndParse(Library(), "library", &written);
  EXPECT_STREQ(written.root.attribute("type").value(), "library");
  EXPECT_STREQ(written.root.attribute("year").value(), "2008");
  EXPECT_TRUE(written.root.child("project"));

  qvWritten snippet;
  WriteAndParse(boost::make_shared<QvSnippet>(), "snippet", &snippet);
  EXPECT_FALSE(snippet.root.first_attribute());
  EXPECT_FALSE(snippet.root.first_child());
  EXPECT_EQ(ReadInto("<snippet a=\"1\" b=\"2\"/>", boost::make_shared<QvSnippet>()), 2);
  EXPECT_EQ(QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlAttributes(pugi::xml_node(), boost::make_shared<QvSnippet>()), 0);
}

TEST_F(QvXmlVocabularyTest, TheWrittenIndexIsWellFormedForAnOutsideReader) {
  const fs::path fsProject = m_fsFolder / "Index \u00e9.lesson";
  fs::create_directories(fsProject);
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Index");
  spProject->m_wfsPath = QvBoostPath(fsProject);
  spProject->Set_wszFilter(L"a & b");
  AddSlideEntry(spProject, L"Song")->Set_wfsPath(QvBoostPath(fsProject / "Song \u266f.xli"));
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Take")->Set_wfsPath(QvBoostPath(fsProject / "Take.wav"));
  ASSERT_TRUE(QvUIFileIO::IOProjectIndex_Write(spProject));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((fsProject / "index.xml").c_str(), pugi::parse_default | pugi::parse_declaration));
  EXPECT_STREQ(doc.first_child().attribute("version").value(), "1.0");
  const pugi::xml_node root = doc.child("project");
  EXPECT_STREQ(root.attribute("filter").value(), "a & b");
  int nEntries = 0;
  for (const pugi::xml_node entry : root.children("mediaentry")) {
    ++nEntries;
    EXPECT_TRUE(entry.attribute("uuid"));
  }
  EXPECT_EQ(nEntries, 2);
  EXPECT_STREQ(root.child("mediaentry").attribute("path").value(), "Song \xe2\x99\xaf.xli");
}

// Names on disk that are no UTF-8 (Latin-1, as old disks give them; a control byte; the escape's
// own character) in a lesson whose folder is Latin-1: the index is well-formed UTF-8 for xmllint
// and each name reads back byte for byte. An index written before, with the raw bytes, reads as
// it did, and valid UTF-8 names are written as they stand.
TEST_F(QvXmlVocabularyTest, NamesThatAreNoUtf8MakeAWellFormedIndexAndReadBackByteForByte) {
  const fs::path fsProject = m_fsFolder / "caf\xE9.lesson";
  fs::create_directories(fsProject);
  const struct {
    qvMedia eMedia;
    const char* szPath;
  } aEntries[] = {{QV_MEDIA_SLIDE, "Slide/caf\xE9.xli"},
                  {QV_MEDIA_AUDIO, "Audio/caf\xE8\x01.wav"},
                  {QV_MEDIA_IMAGE, "Image/\xEF\xB7\x90" "E9 \xFF.png"},
                  {QV_MEDIA_AUDIO, "Audio/x\xEF\xBF\xBE y\xEF\xBF\xBF.wav"},
                  {QV_MEDIA_AUDIO, "Audio/Le\xC3\xA7on & <1>.wav"}};
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Latin");
  spProject->m_wfsPath = QvBoostPath(fsProject);
  for (const auto& e : aEntries) AddEntry(spProject, e.eMedia, L"Entry")->Set_wfsPath(QvBoostPath(fsProject / e.szPath));
  ASSERT_TRUE(QvUIFileIO::IOProjectIndex_Write(spProject));
  const fs::path fsIndex = fsProject / "index.xml";
  int iStatus = -1;
  const std::string szLint = QvRunProgram({"/usr/bin/xmllint", "--noout", fsIndex.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << szLint;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(fsIndex.c_str()));
  EXPECT_STREQ(doc.child("project").last_child().attribute("path").value(), "Audio/Le\xC3\xA7on & <1>.wav");

  const auto readPaths = [&](const fs::path& fsFrom) {
    const boost::shared_ptr<QvProject> spRead = AddProject(L"Read");
    spRead->m_wfsPath = QvBoostPath(fsProject);
    EXPECT_TRUE(QvUIFileIO::IOProjectIndex_Read(QvBoostPath(fsFrom), spRead));
    std::vector<std::string> vsz;
    for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spRead->Get_spMediaEntry(i); ++i)
      vsz.push_back(QvStdPath(spEntry->Get_wfsPath()).lexically_relative(fsProject).native());
    return vsz;
  };
  std::vector<std::string> vszWanted;
  for (const auto& e : aEntries) vszWanted.push_back(e.szPath);
  EXPECT_EQ(readPaths(fsIndex), vszWanted);

  const fs::path fsOld = fsProject / "old.xml";
  std::ofstream(fsOld, std::ios::binary) << "<?xml version=\"1.0\" ?>\n<project>\n"
                                            "    <mediaentry media=\"slide\" path=\"Slide/caf\xE9.xli\" />\n"
                                            "    <mediaentry media=\"audio\" path=\"Audio/Le\xC3\xA7on.wav\" />\n</project>\n";
  EXPECT_EQ(readPaths(fsOld), (std::vector<std::string>{"Slide/caf\xE9.xli", "Audio/Le\xC3\xA7on.wav"}));
}

// ---- Service state ----

TEST_F(QvXmlVocabularyTest, TheServiceIsOneObjectAndACopyCarriesOnlyItsFlag) {
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  EXPECT_EQ(spFileIO, QvUIFileIO::Get_spUIFileIO());
  spFileIO->Set_wfsProjectFolder(QvBoostPath(m_fsFolder));
  const QvUIFileIO copy(*spFileIO);
  EXPECT_TRUE(copy.Get_wfsProjectFolder().empty());
  EXPECT_EQ(copy.Get_bServiceFlag(), spFileIO->Get_bServiceFlag());
  QvUIFileIO assigned(copy);
  assigned.Set_wfsProjectFolder(QvBoostPath(m_fsFolder / "x"));
  assigned = *spFileIO;
  EXPECT_EQ(QvStdPath(assigned.Get_wfsProjectFolder()), m_fsFolder / "x");
  spFileIO->Reset();
  EXPECT_EQ(QvStdPath(spFileIO->Get_wfsProjectFolder()), m_fsFolder);
  EXPECT_FALSE(spFileIO->Get_bServiceFlag());
}

TEST_F(QvXmlVocabularyTest, TheLastAddedEntryIsAnsweredForItsKindOnly) {
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  spFileIO->Set_spLastAddedMediaEntry(boost::shared_ptr<QvMediaEntry>());
  EXPECT_FALSE(spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO));
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(AddProject(), QV_MEDIA_AUDIO, L"Take");
  spFileIO->Set_spLastAddedMediaEntry(spAudio);
  EXPECT_EQ(spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO), spAudio);
  EXPECT_FALSE(spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_IMAGE));
  spFileIO->Set_spLastAddedMediaEntry(boost::shared_ptr<QvMediaEntry>());
}

TEST_F(QvXmlVocabularyTest, DeletingAnEntryNoClipShowsIssuesNoCommand) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spSlideEntry->Get_spItem());
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  spManager->Set_wszFeedback(L"before", L"0", 0);
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  EXPECT_FALSE(spFileIO->Delete_spMediaEntry_AndFile(spProject, spSlide, spAudio));
  EXPECT_FALSE(spFileIO->Delete_spMediaEntry_AndFile(spProject, boost::shared_ptr<QvSlide>(), spAudio));
  EXPECT_EQ(spManager->Get_wszFeedback(), L"before(0) ...OK");
  spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP)->push_back(boost::make_shared<QvClip>(spAudio));
  EXPECT_TRUE(spFileIO->Delete_spMediaEntry_AndFile(spProject, spSlide, spAudio));
  EXPECT_EQ(spManager->Get_wszFeedback().substr(0, 32), L"delete(dont_play_sound_no_trash)");
  spManager->Reset();
}

}  // namespace

// The native files' writer gives the bytes TinyXML's printer gives the same tree: plain and escaped
// names, values and texts (quotes of both kinds, ampersands, a character reference, control
// characters), empty and nested elements, one-text elements, mixed content, and attributes given
// after an element's children (TinyXML puts them last in the tag), also on a one-text element.
TEST(QvXmlOutTest, ADocumentIsWrittenAsTinyXmlPrintsIt) {
  TiXmlDocument tree;
  tree.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
  TiXmlElement* pRoot = new TiXmlElement("slide");
  tree.LinkEndChild(pRoot);
  QvXmlOutDocument document;
  {
    QvXmlOut root(document, "slide");
    const auto attribute = [&](TiXmlElement* pElement, QvXmlOut& element, const char* szName, const char* szValue) {
      pElement->SetAttribute(szName, szValue);
      element.SetAttribute(szName, szValue);
    };
    const auto text = [&](TiXmlElement* pElement, QvXmlOut& element, const char* szText) {
      pElement->LinkEndChild(new TiXmlText(szText));
      element.AddText(szText);
    };
    const auto child = [&](TiXmlElement* pParent, const char* szName) {
      TiXmlElement* pChild = new TiXmlElement(szName);
      pParent->LinkEndChild(pChild);
      return pChild;
    };
    attribute(pRoot, root, "bpm", "96");
    attribute(pRoot, root, "name", "Caf\xC3\xA9 & <Bar>");
    attribute(pRoot, root, "said", "\"hi\" it's");
    attribute(pRoot, root, "apos", "it's");
    attribute(pRoot, root, "ref", "&#x41; tab\there\nline");
    { QvXmlOut track(root, "track"); child(pRoot, "track"); }
    {
      QvXmlOut title(root, "title");
      text(child(pRoot, "title"), title, "Verse < 1 & \"2\"");
    }
    TiXmlElement* pLyric = child(pRoot, "lyric");
    {
      QvXmlOut lyric(root, "lyric");
      text(pLyric, lyric, "plain words");
      attribute(pLyric, lyric, "late", "after the text");
    }
    { QvXmlOut empty(root, "empty"); text(child(pRoot, "empty"), empty, ""); }
    TiXmlElement* pMixed = child(pRoot, "mixed");
    {
      QvXmlOut mixed(root, "mixed");
      text(pMixed, mixed, "before");
      {
        QvXmlOut inner(mixed, "inner");
        TiXmlElement* pInner = child(pMixed, "inner");
        attribute(pInner, inner, "a", "1");
        { QvXmlOut deepest(inner, "deepest"); child(pInner, "deepest"); }
        attribute(pInner, inner, "b", "after a child");
      }
      text(pMixed, mixed, "after & more");
      text(pMixed, mixed, "last");
    }
    attribute(pRoot, root, "end", "<after every child>");
  }
  TiXmlPrinter printer;
  tree.Accept(&printer);
  EXPECT_EQ(document.Get_szText(), printer.Str());
  // Without the declaration, a lone element.
  QvXmlOutDocument bare(false);
  { QvXmlOut root(bare, "x"); }
  EXPECT_EQ(bare.Get_szText(), "<x />\n");
}

// The characters XML 1.0 refuses even as references, the controls (TinyXML would print "&#x01;")
// and U+FFFE and U+FFFF, are written as U+FFFD, in attributes and texts alike: the file stays
// well-formed for xmllint, and tab, line feed, carriage return and U+E000 are kept.
TEST(QvXmlOutTest, ControlCharactersNoXmlTakesAreReplacementCharacters) {
  QvXmlOutDocument document;
  {
    QvXmlOut root(document, "x");
    root.SetAttribute("v", "a\x01" "b\tc\x1F");
    root.SetAttribute("w", "\xEF\xBF\xBE" "g\xEF\xBF\xBF\xEF\xBF\xBD");
    QvXmlOut text(root, "t");
    text.AddText("d\x0B" "e\nf\r\xEF\xBF\xBF\xEE\x80\x80");
  }
  char szPath[] = "/tmp/xmlout_controls_XXXXXX";
  const int iFile = mkstemp(szPath);
  ASSERT_GE(iFile, 0);
  close(iFile);
  std::ofstream(szPath, std::ios::binary) << document.Get_szText();
  int iStatus = -1;
  const std::string szLint = QvRunProgram({"/usr/bin/xmllint", "--noout", szPath}, &iStatus);
  EXPECT_EQ(iStatus, 0) << szLint << document.Get_szText();
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_file(szPath));
  EXPECT_STREQ(parsed.child("x").attribute("v").value(), "a\xEF\xBF\xBD" "b\tc\xEF\xBF\xBD");
  EXPECT_STREQ(parsed.child("x").attribute("w").value(), "\xEF\xBF\xBD" "g\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_STREQ(parsed.child("x").child("t").text().get(), "d\xEF\xBF\xBD" "e\nf\r\xEF\xBF\xBD\xEE\x80\x80");
  std::remove(szPath);
}

// ---- The element writer out of memory ----
// Each allocation of the writer failing in turn: the failure reaches the writer's caller as
// std::bad_alloc (from the step, or from asking for the text when a closing tag failed), never
// from a destructor, which would end the program.

// The allocations of this program counted down while a test arms the count: the one that reaches
// zero fails as the system's would (and, armed for good, every one after it). The sanitizer keeps
// its own allocator, so there nothing is replaced and the test is skipped.
thread_local long g_nQvAllocationsLeft = -1;
thread_local bool g_bQvAllocationsFailForGood = false;

#if !QV_TEST_SANITIZED
// As the library's own: an allocation that fails asks the new handler (the memory reserve's, when
// a test installs a platform), which throws or makes room and has it tried again.
void* operator new(std::size_t n) {
  for (;;) {
    if (g_nQvAllocationsLeft == 0) {
      if (!g_bQvAllocationsFailForGood) g_nQvAllocationsLeft = -1;
    } else {
      if (g_nQvAllocationsLeft > 0) --g_nQvAllocationsLeft;
      if (void* p = std::malloc(n ? n : 1)) return p;
    }
    const std::new_handler fnHandler = std::get_new_handler();
    if (!fnHandler) throw std::bad_alloc();
    fnHandler();
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

// A document of every kind of step: attributes plain and escaped, a text alone, a text that turns
// to children, nested elements, an attribute after children. Names of the length given, so that
// across lengths the text's growth falls on every step, the closing tags' among them.
void WriteEveryStep(QvXmlOutDocument& document, const std::string& szName) {
  QvXmlOut root(document, szName);
  root.SetAttribute("bpm", "96");
  root.SetAttribute(szName, "Caf\xC3\xA9 & <Bar>");
  {
    QvXmlOut title(root, szName);
    title.AddText("Verse < 1");
  }
  {
    QvXmlOut mixed(root, szName);
    mixed.AddText("before");
    {
      QvXmlOut inner(mixed, szName);
      inner.SetAttribute("a", szName);
      { QvXmlOut deepest(inner, szName); }
      inner.SetAttribute("b", "after a child");
    }
    mixed.AddText("after & more");
  }
  root.SetAttribute("end", "<after every child>");
}

// Runs the writer with the n-th allocation failing. 0: the whole text; 1: the step threw; 2: no
// step threw but the text was refused (a closing tag failed); 3: something else went wrong.
int OutOfMemoryTrial(const std::string& szName, long nFailAt, const std::string& szWhole) {
  QvXmlOutDocument document;
  bool bThrown = false;
  g_nQvAllocationsLeft = nFailAt;
  try {
    WriteEveryStep(document, szName);
  } catch (const std::bad_alloc&) {
    bThrown = true;
  }
  g_nQvAllocationsLeft = -1;
  // The text is asked for as the program's writers ask for it (Get_szText), then handed over
  // (Take_szText): each on its own, both must give the whole text or both refuse a broken one.
  std::optional<std::string> oszGot, oszTaken;
  try {
    oszGot = document.Get_szText();
  } catch (const std::bad_alloc&) {
  }
  try {
    oszTaken = document.Take_szText();
  } catch (const std::bad_alloc&) {
  }
  if (oszGot != oszTaken) return 3;
  if (oszGot) return !bThrown && *oszGot == szWhole ? 0 : 3;
  return bThrown ? 1 : 2;
}

TEST(QvXmlOutOutOfMemory, EachAllocationThatFailsReachesTheCallerAndTheNextDocumentIsWhole) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
  // In a process of its own: before, a closing tag that failed ended the process in a destructor.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    bool bClosingTagFailed = false;
    for (std::size_t nName = 1; nName <= 48; ++nName) {
      const std::string szName(nName, 'n');
      QvXmlOutDocument reference;
      WriteEveryStep(reference, szName);
      const std::string szWhole = reference.Take_szText();
      for (long nFailAt = 0;; ++nFailAt) {
        const int iResult = OutOfMemoryTrial(szName, nFailAt, szWhole);
        if (iResult == 3) _exit(10);
        bClosingTagFailed |= iResult == 2;
        if (iResult == 0) break;  // past the writer's last allocation
      }
      // Memory back, the same document is written whole.
      if (OutOfMemoryTrial(szName, -1, szWhole) != 0) _exit(11);
    }
    _exit(bClosingTagFailed ? 0 : 12);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "the writing process died of signal " << WTERMSIG(iStatus);
  EXPECT_NE(WEXITSTATUS(iStatus), 10) << "a failed write gave a text, or a whole write a wrong one";
  EXPECT_NE(WEXITSTATUS(iStatus), 11) << "once memory was back, the document was not written whole";
  EXPECT_NE(WEXITSTATUS(iStatus), 12) << "no closing tag's allocation was reached";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
}

}  // namespace
