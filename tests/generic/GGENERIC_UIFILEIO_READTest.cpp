// The item tree reader: element names against the items they become and the owners that keep them,
// the context rule of the root, skipped subtrees, the animation channels it collects, and the
// bounds of file size and nesting depth, and a slide of thousands of children read with each linked.
#include <pugixml.hpp>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "support/QvTestPanels.h"
#include "basics/QvClockChrono.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"
#include "sound/GSOUND_ITEMS.h"
#include "support/QvGeneratedLesson.h"
#include "basics/QvScopedValue.h"

namespace {

class QvTreeReaderTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    IO()->m_vspGeoChannelsRead.clear();
  }
  void TearDown() override {
    IO()->m_vspGeoChannelsRead.clear();
    QvDocRootTest::TearDown();
  }

  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }

  // Reads the text's root element as the native readers do: the library as parent, depth 1 and
  // the contexts given.
  static void Read(const std::string& szXml, const boost::shared_ptr<QvSlide>& spSlide = {},
                   const boost::shared_ptr<QvGeometry>& spGeometry = {},
                   const boost::shared_ptr<QvNotation>& spNotation = {}) {
    pugi::xml_document document;
    ASSERT_TRUE(QvUIFileIO::IOXml_Parse(szXml, document, nullptr)) << szXml;
    IO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, spSlide, spGeometry, spNotation, {}, {});
  }

  // A slide read from the body inside a "slide" root.
  static boost::shared_ptr<QvSlide> ReadSlide(const std::string& szBody) {
    const boost::shared_ptr<QvSlide> spSlide = [] {
      const QvScopeGenDefaultChildren defaults(false);
      return boost::make_shared<QvSlide>();
    }();
    Read("<slide>" + szBody + "</slide>", spSlide);
    return spSlide;
  }

  static unsigned Count(const QvItemVector* pv, qvItemType eType) {
    unsigned n = 0;
    if (pv)
      for (const boost::shared_ptr<QvItem>& sp : *pv) n += sp && sp->Get_eItemType() == eType;
    return n;
  }
};

TEST_F(QvTreeReaderTest, ARootSlideFillsItsContextOrBecomesANewSlideOfTheLibrary) {
  const boost::shared_ptr<QvSlide> spContext = boost::make_shared<QvSlide>();
  const unsigned nSlides = Library()->Get_nItems(QV_LIBROOT_SLIDE);
  Read("<SLIDE bpm=\"96\"/>", spContext);
  EXPECT_EQ(spContext->Get_nBpm(), 96u);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), nSlides);
  EXPECT_EQ(QvUIFileIO::s_spParentSlide, spContext);

  Read("<Slide bpm=\"72\"><verse/></Slide>");
  ASSERT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), nSlides + 1);
  const boost::shared_ptr<QvSlide> spNew =
      boost::dynamic_pointer_cast<QvSlide>(Library()->Get_spItem(QV_LIBROOT_SLIDE, nSlides));
  ASSERT_TRUE(spNew);
  EXPECT_EQ(spNew->Get_nBpm(), 72u);
  // A slide from a file has only what the file describes: one section, no default exercise step.
  EXPECT_EQ(spNew->Get_nItems(QV_SLIDEROOT_SECTION), 1u);
  EXPECT_EQ(spNew->Get_nItems(QV_SLIDEROOT_EXERCISE), 0u);
  EXPECT_TRUE(QvItem::m_bGenDefaultChildren);
}

TEST_F(QvTreeReaderTest, EverySectionNameMakesAVerseAndOnlyAnEmptySectionGetsEightChanges) {
  const boost::shared_ptr<QvSlide> spSlide = ReadSlide("<verse/><Chorus/><bridge><roman/></bridge><section/>");
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 4u);
  const unsigned anChanges[] = {8, 8, 1, 8};
  for (unsigned zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(zi);
    ASSERT_TRUE(spSection);
    EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_VERSE) << zi;
    EXPECT_EQ(spSection->Get_nChanges(), anChanges[zi]) << zi;
  }
}

TEST_F(QvTreeReaderTest, ASlidesProgramsTakeSectionTracksInDocumentOrder) {
  // Also after another file's programs, and for a slide element without attributes.
  const QvScopedValue scopedPrograms(QvUIFileIO::s_ziPrograms, 5);
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  std::vector<boost::shared_ptr<QvProgram>> vspBefore;
  for (int i = 0; i < 4; ++i) vspBefore.push_back(spSlide->Get_spProgram(i));
  Read("<slide><program/><program/><program/></slide>", spSlide);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(spSlide->Get_spProgram(i)) << i;
    EXPECT_NE(spSlide->Get_spProgram(i), vspBefore[i]) << i;
  }
  EXPECT_EQ(spSlide->Get_spProgram(3), vspBefore[3]);
}

// Element names against the item they become, each in the parent that keeps it.
TEST_F(QvTreeReaderTest, ElementNamesBecomeTheirItemsInTheirOwners) {
  struct qvCase {
    const char* szBody;
    std::function<bool(QvSlide&)> fnHolds;
  };
  const auto change = [](QvSlide& slide) { return slide.Get_spSection(0)->Get_spChange(0); };
  // A change starts with chords of root 0 in its chord slots; the reader's chords have root 60.
  const auto chordIn = [&](QvSlide& slide, qvChangeItem eSlot, qvChordInstrument e) {
    const boost::shared_ptr<QvItem> sp = change(slide)->Get_spItem(0, eSlot);
    return sp && sp->Get_eItemType() == QV_ITEMTYPE_CHORD && sp->Get_eChordInstrument() == e &&
           static_cast<int>(sp->Get_eNote()) == 60;
  };
  // The reader's pattern replaces the item's own and keeps its name.
  const auto patternIn = [&](QvSlide& slide, qvChangeItem eSlot) {
    const boost::shared_ptr<QvItem> sp = change(slide)->Get_spItem(0, eSlot);
    boost::shared_ptr<QvPattern> spPattern;
    if (const auto spDrums = boost::dynamic_pointer_cast<QvDrums>(sp)) spPattern = spDrums->Get_spOwnPattern();
    if (const auto spMelody = boost::dynamic_pointer_cast<QvMelody>(sp)) spPattern = spMelody->Get_spOwnPattern();
    return spPattern && spPattern->Get_wszName() == L"Untitled" && sp->Get_bModified();
  };
  const qvCase aCases[] = {
      {"<verse><roman><keyboardchord/></roman></verse>",
       [&](QvSlide& s) { return chordIn(s, QV_CHANGEITEM_KEYBOARD, QV_CHORDINSTRUMENT_KEYBOARD); }},
      {"<verse><roman><guitarchord/></roman></verse>",
       [&](QvSlide& s) { return chordIn(s, QV_CHANGEITEM_GUITAR, QV_CHORDINSTRUMENT_GUITAR); }},
      {"<verse><roman><basschord/></roman></verse>",
       [&](QvSlide& s) { return chordIn(s, QV_CHANGEITEM_BASSCHORD, QV_CHORDINSTRUMENT_BASS); }},
      {"<verse><roman><drums><pattern/></drums></roman></verse>",
       [&](QvSlide& s) { return patternIn(s, QV_CHANGEITEM_DRUMS); }},
      {"<verse><roman><melodylead><pattern/></melodylead></roman></verse>",
       [&](QvSlide& s) { return patternIn(s, QV_CHANGEITEM_LEAD); }},
      {"<verse><roman><roman/></roman></verse>",
       [&](QvSlide& s) { return Count(change(s)->Get_pvspItems(0), QV_ITEMTYPE_CHANGE) == 1; }},
      {"<verse><connection/></verse>", [](QvSlide& s) { return s.Get_spSection(0)->Get_nConnectors() == 1; }},
      {"<verse><voxline><leadnote/><leadnote/></voxline></verse>",
       [](QvSlide& s) {
         const auto spLine = boost::dynamic_pointer_cast<QvVoxLine>(s.Get_spSection(0)->Get_spVoxLine(0));
         return spLine && spLine->Get_pvspTrack(QV_SECTIONTRACK_LEAD_MELODY)->size() == 2;
       }},
      {"<track><region/><region/></track>",
       [](QvSlide& s) { return s.Get_spTrack(0) && s.Get_spTrack(0)->Get_spRegion(1) && !s.Get_spTrack(0)->Get_spRegion(2); }},
      {"<track><program/></track>", [](QvSlide& s) { return s.Get_spTrack(0) && s.Get_spTrack(0)->Get_spProgram(); }},
      {"<moviecanvas><moviecell><moviecell/><note/><camera/></moviecell></moviecanvas>",
       [](QvSlide& s) {
         const auto spCell = s.Get_spSlideCanvas() ? s.Get_spSlideCanvas()->Get_spSlideCell(0) : nullptr;
         return spCell && spCell->Get_spSlideCell(0) && spCell->Get_spNote(0) && spCell->Get_spCamera();
       }},
      {"<exstep><excell/><excell/></exstep>",
       [](QvSlide& s) {
         const auto spStep = boost::dynamic_pointer_cast<QvExStep>(s.Get_spItem(QV_SLIDEROOT_EXERCISE, 0));
         return spStep && spStep->Get_spExCell(1) && s.Get_nItems(QV_SLIDEROOT_EXERCISE) == 1;
       }},
  };
  for (const qvCase& c : aCases) {
    const boost::shared_ptr<QvSlide> spSlide = ReadSlide(c.szBody);
    EXPECT_TRUE(c.fnHolds(*spSlide)) << c.szBody;
  }
}

// A chord element's voicings are searched for the root and chord type it names (C major, the
// reader's own, when it names none), before the file's selection and count replace what was found;
// the notes of every voicing are the chord's tones.
TEST_F(QvTreeReaderTest, AChordElementHasTheVoicingsOfTheChordItNames) {
  struct qvCase {
    const char* szChord;
    const char* szAttributes;
    int iNote;  // the root the search is made for
    const wchar_t* wszChord;
    std::vector<int> viPitchClasses;
    int iVoicing, nVoicings;  // -1: as the search left them
  } aCases[] = {
      {"guitarchord", "", 60, L"Major", {0, 4, 7}, 0, -1},
      {"guitarchord", "octave=\"3\" note=\"G\" chord=\"Minor\"", 43, L"Minor", {7, 10, 2}, 0, -1},
      {"basschord", "note=\"A\" chord=\"Minor\" voicing=\"2\" nvoicings=\"3\"", 57, L"Minor", {9, 0, 4}, 2, 3},
      // Out of the writer's order: a count before the root is the search's, not the file's.
      {"guitarchord", "nvoicings=\"2\" note=\"D\" chord=\"Dominant 7th\"", 62, L"Dominant 7th", {2, 6, 9, 0}, 0, -1},
      // A keyboard's octave is part of its search: an octave after the root does not redo it.
      {"keyboardchord", "note=\"E\" octave=\"3\"", 64, L"Major", {4, 8, 11}, 0, -1},
  };
  for (const qvCase& c : aCases) {
    const std::string szElement = std::string("<") + c.szChord + " " + c.szAttributes + "/>";
    const boost::shared_ptr<QvSlide> spSlide = ReadSlide("<verse><roman>" + szElement + "</roman></verse>");
    const boost::shared_ptr<QvChange> spChange = spSlide->Get_spSection(0)->Get_spChange(0);
    boost::shared_ptr<QvChord> spChord;
    for (const boost::shared_ptr<QvItem>& sp : *spChange->Get_pvspItems(0))
      if (!spChord) spChord = boost::dynamic_pointer_cast<QvChord>(sp);
    ASSERT_TRUE(spChord) << szElement;
    EXPECT_FALSE(spChord->Get_bVoicingsOwed_ForIO()) << szElement;
    qvChord eChord = QV_CHORD_MAJOR;
    ASSERT_TRUE(QvMusicUtils::Get_eChord(c.wszChord, &eChord));
    QvChord searched(static_cast<qvNote>(c.iNote), eChord, spChord->Get_eChordInstrument(), true);
    ASSERT_GT(searched.Get_nVoicings(), 0u) << szElement;
    EXPECT_EQ(spChord->Get_nVoicings(), c.nVoicings < 0 ? searched.Get_nVoicings() : unsigned(c.nVoicings)) << szElement;
    EXPECT_EQ(spChord->Get_ziVoicing(), unsigned(c.iVoicing)) << szElement;
    const unsigned nCompared = std::min(spChord->Get_nVoicings(), searched.Get_nVoicings());
    for (unsigned zi = 0; zi < nCompared; ++zi) {
      qvNote aeNotes[6], aeSearched[6];
      const unsigned n = spChord->GetVoicingNotes(zi, aeNotes, nullptr, false);
      ASSERT_EQ(n, searched.GetVoicingNotes(zi, aeSearched, nullptr, false)) << szElement << " " << zi;
      ASSERT_GT(n, 0u);
      for (unsigned k = 0; k < n; ++k) {
        EXPECT_EQ(aeNotes[k], aeSearched[k]) << szElement << " " << zi;
        const int iPitchClass = static_cast<int>(aeNotes[k]) % 12;
        EXPECT_NE(std::find(c.viPitchClasses.begin(), c.viPitchClasses.end(), iPitchClass), c.viPitchClasses.end())
            << szElement << " voicing " << zi << " note " << static_cast<int>(aeNotes[k]);
      }
    }
  }
}

TEST_F(QvTreeReaderTest, ElementsUnderTheWrongParentOrOfNoKindLeaveNothingBehind) {
  const boost::shared_ptr<QvSlide> spSlide =
      ReadSlide("<mediaentry/><songpreset/><staff/><verse><mediaclip/><track/></verse>"
                "<lyric/><light/><transform/><unknown><verse/></unknown><!-- a comment -->text");
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 1u);
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), 0u);
  EXPECT_EQ(spSlide->Get_spSection(0)->Get_nVoxLines(), 0u);
  EXPECT_EQ(spSlide->Get_spSection(0)->Get_nConnectors(), 0u);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  pugi::xml_document document;
  ASSERT_TRUE(QvUIFileIO::IOXml_Parse("<project><staff/><mediaentry media=\"slide\"/><snippet/></project>", document,
                                      nullptr));
  IO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, {}, {}, {}, {}, spProject);
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 1u);
}

TEST_F(QvTreeReaderTest, EachChannelIsCollectedOnceAndSkippedSubtreesCollectNone) {
  const boost::shared_ptr<QvGeometry> spGeometry =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  Read("<geometry>"
       "  <camera><channel name=\"a\"><pole/><pole/></channel></camera>"
       "  <cscurve><channel/><geoelement/></cscurve>"
       "  <channel/>"
       "  <keyframe/><material/>"
       "  <geometry><camera/></geometry>"
       "</geometry>",
       {}, spGeometry);
  // The camera's channel and the scene's own; none from the cs-curve.
  ASSERT_EQ(IO()->m_vspGeoChannelsRead.size(), 2u);
  const boost::shared_ptr<QvCamera> spCamera =
      boost::dynamic_pointer_cast<QvCamera>(spGeometry->Get_spItem(QV_GEOROOT_CAMERA, 0));
  ASSERT_TRUE(spCamera);
  ASSERT_EQ(spCamera->Get_nGeoChannels(), 1u);
  EXPECT_EQ(spCamera->Get_spGeoChannel(0), IO()->m_vspGeoChannelsRead[0]);
  EXPECT_EQ(IO()->m_vspGeoChannelsRead[0]->Get_nGeoPoles(), 2u);
  EXPECT_EQ(spGeometry->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  EXPECT_EQ(spGeometry->Get_nItems(QV_GEOROOT_MATERIAL), 1u);
  EXPECT_EQ(spGeometry->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
  EXPECT_EQ(spGeometry->Get_nItems(QV_GEOROOT_CAMERA), 1u);
}

TEST_F(QvTreeReaderTest, AContextNotationIsEmptiedAndFilledFromTheFile) {
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  spNotation->Init_DefaultStaves();
  Read("<notation><staff><notegroup/></staff><staffgroup/><staffcursor/><autonotation/></notation>", {}, {},
       spNotation);
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFF), 1u);
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 1u);
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFFCURSOR), 1u);
  ASSERT_TRUE(spNotation->Get_spStaff(0));
  EXPECT_EQ(spNotation->Get_spStaff(0)->Get_nTotalNoteGroups(), 1u);
}

TEST_F(QvTreeReaderTest, TagsOfAnItemWithoutTagsAreSkippedWithTheirSubtree) {
  ReadSlide("<tags><channel/></tags><moviecanvas><channel/></moviecanvas>");
  // Only the canvas' own channel: the slide has no tags object to read into.
  EXPECT_EQ(IO()->m_vspGeoChannelsRead.size(), 1u);
}

TEST_F(QvTreeReaderTest, NestingBeyondTheBoundIsNotFollowed) {
  // Built in memory, past what a file may hold: the reader stops descending instead of the stack.
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("slide").append_child("moviecanvas");
  for (int i = 0; i < QvUIFileIO::m_nMaxXmlDepth + 50; ++i) node = node.append_child("moviecell");
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  IO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, spSlide, {}, {}, {}, {});
  // The slide is level 1 and its canvas level 2: cells fill the levels from 3 to the bound.
  int nCells = 0;
  for (boost::shared_ptr<QvItem> sp = spSlide->Get_spSlideCanvas(); sp && sp->Get_nItems(0); sp = sp->Get_spItem(0, 0))
    ++nCells;
  EXPECT_EQ(nCells, QvUIFileIO::m_nMaxXmlDepth - 2);
}

TEST_F(QvTreeReaderTest, TheFileLoaderRefusesWhatWouldExhaustMemoryOrStack) {
  struct qvCase {
    const char* szName;
    std::string szText;
    bool bLoads;
  };
  const auto nested = [](const char* szHead, int nLevels) {
    std::string sz = szHead;
    for (int i = 0; i < nLevels; ++i) sz += "<a>";
    for (int i = 0; i < nLevels; ++i) sz += "</a>";
    return sz;
  };
  std::string szDeep;
  for (int i = 0; i <= QvUIFileIO::m_nMaxXmlDepth; ++i) szDeep += "<a>";
  const qvCase aCases[] = {
      {"declaration.xli", "<?xml version=\"1.0\" ?>", true},
      {"quoted.xli", "<slide title=\"a>b/>\"><!-- <a><b><c> --><![CDATA[<a><b>]]></slide>", true},
      {"deep.xli", szDeep, false},
      {"broken.xli", "<slide><verse></slide>", false},
      // A declaration or processing instruction ends at its first "?>", not its first ">": a
      // hundred thousand levels behind one are as deep as without it.
      {"pi-then-deep.xli", nested("<?x >", 100000), false},
      {"declaration-then-deep.xli", nested("<?xml version=\"1.0\" >", 100000), false},
      {"as-deep-as-allowed.xli", nested("<?x ?>", QvUIFileIO::m_nMaxXmlDepth), true},
      // The text ends inside an attribute value, on a UTF-8 lead byte.
      {"cut-in-value.xli", "<slide><verse tempo=\"0.000edin\xC9", false},
  };
  for (const qvCase& c : aCases) {
    std::ofstream(m_fsFolder / c.szName, std::ios::binary) << c.szText;
    pugi::xml_document document;
    std::wstring wszWhy;
    EXPECT_EQ(QvUIFileIO::IOXml_LoadFile(QvBoostPath(m_fsFolder / c.szName), document, &wszWhy), c.bLoads) << c.szName;
    EXPECT_EQ(wszWhy.empty(), c.bLoads) << c.szName;
  }
  // Larger than any file of ours: refused before it is read.
  const std::filesystem::path fsHuge = m_fsFolder / "huge.xli";
  std::ofstream(fsHuge, std::ios::binary).close();
  std::filesystem::resize_file(fsHuge, QvUIFileIO::m_nMaxXmlBytes + 1);
  pugi::xml_document document;
  std::wstring wszWhy;
  EXPECT_FALSE(QvUIFileIO::IOXml_LoadFile(QvBoostPath(fsHuge), document, &wszWhy));
  EXPECT_EQ(wszWhy, L"the file is too large.");
  EXPECT_FALSE(QvUIFileIO::IOXml_LoadFile(QvBoostPath(m_fsFolder / "missing.xli"), document, &wszWhy));
}

// The same hostile texts through every reader of a native file, each refused with the panel that
// names the file and says why, and nothing read into the library.
TEST_F(QvTreeReaderTest, EveryNativeReaderRefusesDeepNestingBehindADeclarationAndACutValue) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Target");
  Library()->Add(spProject);
  spProject->Set_bTarget(true);
  std::string szDeepBody;
  for (int i = 0; i < 100000; ++i) szDeepBody += "<a>";
  for (int i = 0; i < 100000; ++i) szDeepBody += "</a>";
  // After the head, the root element holds the deep body, or the tail when there is one.
  const struct {
    const char* szHead;
    const char* szTail;
    const wchar_t* wszWhy;  // nullptr: not well-formed
  } aTexts[] = {
      // An instruction runs to its "?>": here to the end of the file, with every element inside it.
      {"<?x >", nullptr, nullptr},
      {"<?xml version=\"1.0\" >", nullptr, nullptr},
      {"<?xml version=\"1.0\"?>", nullptr, L"its elements are nested too deeply."},
      {"", "<x a=\"0.000edin\xC9", nullptr},
  };
  const struct {
    const char* szFile;
    const char* szRoot;
    std::function<bool(const boost::filesystem::path&)> fnRead;
  } aReaders[] = {
      {"index.xml", "project",
       [](const boost::filesystem::path& wfs) {
         return static_cast<bool>(IO()->IOProject_Read(QvBoostPath(QvStdPath(wfs).parent_path())));
       }},
      {"Song.xli", "slide",
       [](const boost::filesystem::path& wfs) { return IO()->IOSlide_Read(wfs, boost::make_shared<QvSlide>(), {}); }},
      {"Scene.xob", "geometry",
       [](const boost::filesystem::path& wfs) {
         return IO()->IOGeometry_Read(
             wfs, boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u), {});
       }},
      {"Tune.xno", "notation",
       [](const boost::filesystem::path& wfs) {
         s_klast_file_read_NOTATION = QvLastFileRead();
         return IO()->IONotation_Read(wfs, boost::make_shared<QvNotation>(L"Tune"), {});
       }},
      {"Take.xaa", "audio",
       [](const boost::filesystem::path& wfs) {
         boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"Take");
         boost::shared_ptr<QvMediaEntry> spNoEntry;
         return IO()->IOAudio_Read(QvWidePath(QvStdPath(wfs)).c_str(), spAudio, spNoEntry);
       }},
  };
  const std::filesystem::path fsProject = m_fsFolder / "Hostile.lesson";
  std::filesystem::create_directories(fsProject);
  for (const auto& r : aReaders) {
    for (const auto& t : aTexts) {
      const std::string szText = std::string(t.szHead) + "<" + r.szRoot + ">" +
                                 (t.szTail ? std::string(t.szTail) : szDeepBody + "</" + r.szRoot + ">");
      const std::filesystem::path fsFile = fsProject / r.szFile;
      std::ofstream(fsFile, std::ios::binary) << szText;
      QvTestPanels::Clear();
      const unsigned nSlides = Library()->Get_nItems(QV_LIBROOT_SLIDE);
      EXPECT_FALSE(r.fnRead(QvBoostPath(fsFile))) << r.szFile << " " << t.szHead;
      ASSERT_EQ(QvTestPanels::Messages().size(), 1u) << r.szFile << " " << t.szHead;
      const std::wstring wszPanel = QvTestPanels::Messages()[0];
      EXPECT_NE(wszPanel.find(QvWidePath(fsFile)), std::wstring::npos) << QvUtf8::Encode(wszPanel);
      const std::wstring wszWhy = t.wszWhy ? t.wszWhy : L"it is not well-formed XML";
      EXPECT_NE(wszPanel.find(wszWhy), std::wstring::npos) << QvUtf8::Encode(wszPanel);
      EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), nSlides);
    }
  }
}

// Children read from a file are linked one by one and the slide relinked once at the end of its
// element: every track, section, change and chord must still know its owner and its list, the
// sections their numbers within their kind, as adds of each child one after the other left them.
TEST_F(QvTreeReaderTest, ASlideOfThousandsOfChildrenReadsWithEachLinkedToItsOwner) {
  constexpr unsigned kTracks = 2000, kSections = 8, kChanges = 500;
  const std::filesystem::path fsSlide = m_fsFolder / "Large.xli";
  std::ofstream(fsSlide, std::ios::binary) << QvGeneratedLesson::LargeSlideText(kTracks, kSections, kChanges, true);
  // A slide is read into the target project.
  AddProject()->Set_bTarget(true);
  QvItem::m_bGenDefaultChildren = false;
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  QvItem::m_bGenDefaultChildren = true;
  ASSERT_TRUE(IO()->IOSlide_Read(QvBoostPath(fsSlide), spSlide, {}));
  EXPECT_TRUE(QvTestPanels::Messages().empty());

  const auto ExpectChildOf = [](const QvItem& owner, const boost::shared_ptr<QvItem>& spChild, QvItemVector* pvList) {
    ASSERT_TRUE(spChild);
    EXPECT_EQ(spChild->m_id.m_eParentType, owner.m_id.m_eType);
    EXPECT_EQ(spChild->m_id.m_ziParentIndex, owner.m_id.m_ziIndex);
    EXPECT_EQ(spChild->Get_pvpParentContainer(), pvList);
  };
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), kTracks);
  for (const boost::shared_ptr<QvItem>& spTrack : *spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK)) {
    ExpectChildOf(*spSlide, spTrack, spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK));
    EXPECT_EQ(spTrack->Get_spParentSlide(), spSlide);
    EXPECT_EQ(spTrack->Get_spParentItem(), spSlide);
  }
  const qvSection aeKinds[] = {QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_BRIDGE, QV_SECTION_INTRO};
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), kSections);
  unsigned nChords = 0;
  for (unsigned s = 0; s < kSections; ++s) {
    const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(s);
    ExpectChildOf(*spSlide, spSection, spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION));
    EXPECT_EQ(spSection->Get_spParentSlide(), spSlide);
    EXPECT_EQ(spSection->Get_eSection(), aeKinds[s % 4]) << s;
    EXPECT_EQ(spSection->Get_nKindNumber(), static_cast<int>(s / 4 + 1)) << s;
    ASSERT_EQ(spSection->Get_nItems(0), kChanges) << s;
    for (int c = 0; const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(c); ++c) {
      ExpectChildOf(*spSection, spChange, spSection->Get_pvspItems(0));
      EXPECT_EQ(spChange->Get_spParentSection(), spSection);
      EXPECT_FALSE(spChange->Get_spParentChange());
      for (const boost::shared_ptr<QvItem>& spItem : *spChange->Get_pvspItems(0)) {
        const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spItem);
        if (!spChord) continue;
        ++nChords;
        ExpectChildOf(*spChange, spChord, spChange->Get_pvspItems(0));
        EXPECT_EQ(spChord->Get_spParentChange(), spChange);
        EXPECT_EQ(spChord->Get_spParentSection(), spSection);
        EXPECT_EQ(spChord->Get_eNote(true), static_cast<qvNote>(2));
        EXPECT_GT(spChord->Get_nVoicings(), 0u);
      }
    }
  }
  EXPECT_EQ(nChords, kSections * kChanges);
  EXPECT_FALSE(spSlide->Get_bModified());
}

}  // namespace
