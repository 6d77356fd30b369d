// The guitar and bass stages through the program's own SVG reader: the parts of each model from
// its template, the strings' radii, the dot notes' pitches by tuning and fret, the frets by equal
// temperament, and the program's templates with sets cut short, which leave their part out.
#include "GGENERIC_DocRootFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_HOST.h"

namespace {

class StringedStagesTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  }
  void TearDown() override {
    QvGeoUtils::Set_fnResourceFile({});
    QvDocRootTest::TearDown();
  }
  // Generates the model from the drawing at the path (its own template without one).
  boost::shared_ptr<QvGeometry> Generate(qvGeoInstrument eModel, const std::wstring& wszTemplate = L"") {
    if (!wszTemplate.empty())
      QvGeoUtils::Set_fnResourceFile([wszTemplate](const std::wstring&) { return wszTemplate; });
    qvInstrument eInstrument = QV_INSTRUMENT_GUITAR;
    QvGeoUtils::Get_eGeoInstrument_To_eInstrument(eModel, &eInstrument, nullptr);
    boost::shared_ptr<QvGeometry> spContainer, spInstrument;
    const bool bMade = QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(eInstrument, &eModel, spInstrument, spContainer);
    QvGeoUtils::Set_fnResourceFile({});
    return bMade ? spInstrument : nullptr;
  }
  // The model's own template with groups replaced (an empty text removes the group).
  std::wstring TemplateWith(qvGeoInstrument eModel, const std::vector<std::pair<std::string, std::string>>& vEdits) {
    std::ifstream in(QvUtf8::Encode(QvGeoUtils::Get_wszGeoInstrument_Filename(eModel)));
    std::string sz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Plain searches, not std::regex: its matcher recurses once a character, and a template's
    // group is long enough to overflow the stack of the sanitizer build.
    for (const auto& edit : vEdits) {
      const std::string szOpen = "<g id=\"" + edit.first + "\"";
      bool bFound = false;
      for (std::size_t at = sz.find(szOpen); at != std::string::npos; at = sz.find(szOpen, at)) {
        const std::size_t close = sz.find("</g>", sz.find('>', at));
        if (close == std::string::npos) break;
        sz.replace(at, close + 4 - at, edit.second);
        at += edit.second.size();
        bFound = true;
      }
      EXPECT_TRUE(bFound || edit.second.find("<g") != std::string::npos) << edit.first;
      if (!bFound) sz.replace(sz.rfind("</svg>"), 6, edit.second + "\n</svg>");
    }
    const std::filesystem::path fs = m_fsFolder / "stringed_fixture.svg";
    std::ofstream(fs) << sz;
    return QvUtf8::Decode(fs.string());
  }
  static std::string Group(const std::string& szId, const std::vector<std::string>& vszPaths) {
    std::string sz = "<g id=\"" + szId + "\">";
    for (const std::string& d : vszPaths) sz += "<path d=\"" + d + "\"/>";
    return sz + "</g>";
  }
  static std::size_t Count(const boost::shared_ptr<QvGeometry>& sp, qvStringedPart ePart) {
    return sp->m_vspStringedParts[ePart].size();
  }
  static boost::shared_ptr<QvGeometry> Named(const boost::shared_ptr<QvGeometry>& sp, const std::wstring& wsz) {
    const auto it = sp->m_mapNamedGeometries.find(wsz);
    return it == sp->m_mapNamedGeometries.end() ? nullptr : it->second;
  }
  static QvBBox MeshBox(const boost::shared_ptr<QvGeometry>& sp) {
    QvBBox box;
    for (unsigned zi = 0; zi < sp->Get_nItems(QV_GEOROOT_POLYMESH); ++zi) sp->Get_spItem(QV_GEOROOT_POLYMESH, zi)->ContributeToBBox(&box);
    return box;
  }
  static double XCentre(const boost::shared_ptr<QvGeometry>& sp) { return MeshBox(sp).Get_vCenterPt().m_fX; }
};

}  // namespace

TEST_F(StringedStagesTest, EveryModelGetsItsBodyNeckFretsHardwareStringsAndDotsSilently) {
  struct Case {
    qvGeoInstrument eModel;
    unsigned nStrings;
    unsigned nFrets;
  };
  for (const Case& c : {Case{QV_GEOINSTRUMENT_S_STYLE, 6, 21}, Case{QV_GEOINSTRUMENT_ACOUSTIC_STEEL, 6, 20},
                        Case{QV_GEOINSTRUMENT_SEVEN_STRING, 7, 24}, Case{QV_GEOINSTRUMENT_EIGHT_STRING, 8, 24},
                        Case{QV_GEOINSTRUMENT_P_STYLE_BASS, 4, 20}}) {
    SCOPED_TRACE(static_cast<int>(c.eModel));
    const boost::shared_ptr<QvGeometry> sp = Generate(c.eModel);
    ASSERT_TRUE(sp);
    for (qvStringedPart e : {QV_STRINGEDPART_BODY, QV_STRINGEDPART_HEADSTOCK, QV_STRINGEDPART_FRETBOARD, QV_STRINGEDPART_NECK})
      ASSERT_EQ(Count(sp, e), 1u) << Get_wszStringedPart(e);
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_FRET), c.nFrets);
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_STRING), c.nStrings);
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_SADDLE), c.nStrings);
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_BRIDGE), 2u);
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_TUNERPOLE), c.nStrings);
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_DOTNOTE), 13u * c.nStrings);
    // Every solid part holds a mesh, and the neck stands on the body, the strings above the board.
    for (int p = QV_STRINGEDPART_BODY; p < QV_STRINGEDPART_COUNT; ++p)
      for (const boost::shared_ptr<QvGeometry>& spPart : sp->m_vspStringedParts[p]) {
        if (p != QV_STRINGEDPART_STRING) {
          EXPECT_GE(spPart->Get_nItems(QV_GEOROOT_POLYMESH), 1u) << spPart->Get_wszName();
        }
      }
    const QvBBox body = MeshBox(Named(sp, L"Body")), board = MeshBox(Named(sp, L"Fretboard"));
    EXPECT_GE(board.m_fYMin, body.m_fYMax - 1e-6);
    QvBBox string;
    Named(sp, L"String01")->Get_spItem(QV_GEOROOT_CURVE, 0)->ContributeToBBox(&string);
    EXPECT_GT(string.m_fYMax, board.m_fYMax);
    EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_vPanelLog().empty());
  }
}

// The instrument is bounded once, after its last part, and the headstock's tilt moves parts filed
// before it: each part's box and the instrument's must still hold every point of every part, the
// tilted headstock too, and lie within a few margins of them.
TEST_F(StringedStagesTest, TheBoxesHoldEveryPointOfEveryPartAsGenerated) {
  struct Extent {
    double a[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
    void Add(const QvVector4f& v) {
      const double p[3] = {v.m_fX, v.m_fY, v.m_fZ};
      for (int k = 0; k < 3; ++k) a[2 * k] = std::min(a[2 * k], p[k]), a[2 * k + 1] = std::max(a[2 * k + 1], p[k]);
    }
  };
  // Holds the points and sits within a hundredth of them: each level of boxing adds a 0.001 margin.
  const auto ExpectHolds = [](const QvBBox* pBox, const Extent& e, const std::wstring& wszWhat) {
    ASSERT_TRUE(pBox) << wszWhat;
    double b[6];
    pBox->GetValues(b);
    for (int k = 0; k < 6; ++k) {
      const double fOut = k % 2 ? b[k] - e.a[k] : e.a[k] - b[k];
      EXPECT_GT(fOut, 0.0) << wszWhat << " bound " << k;
      EXPECT_LT(fOut, 0.01) << wszWhat << " bound " << k;
    }
  };
  for (const qvGeoInstrument eModel : {QV_GEOINSTRUMENT_ACOUSTIC_STEEL, QV_GEOINSTRUMENT_S_STYLE, QV_GEOINSTRUMENT_P_STYLE_BASS}) {
    SCOPED_TRACE(static_cast<int>(eModel));
    const boost::shared_ptr<QvGeometry> sp = Generate(eModel);
    ASSERT_TRUE(sp);
    Extent all;
    for (unsigned zi = 0; zi < sp->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi) {
      const boost::shared_ptr<QvGeometry> spPart = sp->Get_spGeometry(zi);
      QvMatrix4f m;
      spPart->Get_spTransform()->GetLocalTransfoMatrix(false, &m);
      Extent own;
      for (const qvGeoRoot eRoot : {QV_GEOROOT_POLYMESH, QV_GEOROOT_CURVE, QV_GEOROOT_SURFACE})
        for (unsigned zj = 0; zj < spPart->Get_nItems(eRoot); ++zj) {
          const boost::shared_ptr<QvItem> spItem = spPart->Get_spItem(eRoot, zj);
          for (int j = 1; j <= spItem->Get_ypts(); ++j)
            for (int i = 1; i <= spItem->Get_xpts(); ++i) {
              QvVector4f v;
              spItem->Get_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
              own.Add(v);
              all.Add(m.MultVec(&v));
            }
        }
      if (own.a[0] > own.a[1]) continue;  // a part with nothing in it
      ExpectHolds(spPart->Get_pbbox(QV_ITEMBBOX_OVERALL), own, spPart->Get_wszName());
    }
    ExpectHolds(sp->Get_pbbox(QV_ITEMBBOX_OVERALL), all, sp->Get_wszName());
  }
}

TEST_F(StringedStagesTest, StringsRunFromTheThinnestTemplateStringToTheThickest) {
  // Tubes, so the radius shows: the fixture's strings run straight along x at one height.
  QvItemHost::Get_spItemHost()->Set_iPreference(L"General.GeoString", 0);
  std::vector<std::pair<std::string, std::string>> vEdits;
  for (int k = 1; k <= 6; ++k) {
    const std::string z = std::to_string(280 + 8 * k);
    std::vector<std::string> vTop, vSide;
    for (const int x : {160, 200, 848, 868}) {
      vTop.push_back("M " + std::to_string(x) + "," + z + " L " + std::to_string(x + 2) + "," + z);
      vSide.push_back("M " + std::to_string(x) + ",620 L " + std::to_string(x + 2) + ",620");
    }
    vEdits.emplace_back("top_string_pts_" + std::to_string(k), Group("top_string_pts_" + std::to_string(k), vTop));
    vEdits.emplace_back("side_string_pts_" + std::to_string(k), Group("side_string_pts_" + std::to_string(k), vSide));
  }
  const boost::shared_ptr<QvGeometry> sp = Generate(QV_GEOINSTRUMENT_S_STYLE, TemplateWith(QV_GEOINSTRUMENT_S_STYLE, vEdits));
  ASSERT_TRUE(sp);
  ASSERT_EQ(Count(sp, QV_STRINGEDPART_STRING), 6u);
  // r0: half the largest edge of the first side mark of string 1, as read.
  QvGeoModeler::NuCurveSet vMarks;
  ASSERT_TRUE(QvGeoModeler::Get_spNamedCurves(QV_GEOINSTRUMENT_S_STYLE, L"side string pts 1", vMarks, 1));
  QvBBox mark;
  vMarks[0]->ContributeToBBox(&mark);
  const double r0 = 0.5 * mark.Get_fLargestSize();
  const double afFactor[6] = {0.25, 0.32, 0.39, 0.46, 0.53, 0.6};  // String01 (index 5) .. String06 (index 0)
  for (int k = 1; k <= 6; ++k) {
    wchar_t wsz[16];
    std::swprintf(wsz, 16, L"String%02i", k);
    const boost::shared_ptr<QvGeometry> spString = Named(sp, wsz);
    ASSERT_TRUE(spString) << k;
    ASSERT_EQ(spString->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
    const QvBBox box = MeshBox(spString);
    EXPECT_NEAR(0.5 * (box.m_fZMax - box.m_fZMin), afFactor[k - 1] * r0, 0.05 * afFactor[k - 1] * r0) << k;
    EXPECT_EQ(sp->m_mapStringCurves.count(static_cast<unsigned>(6 - k)), 0u) << "tubes keep no curve";
  }
}

TEST_F(StringedStagesTest, DotNotesCarryTheOpenStringsNotePlusTheirFret) {
  // Music theory: E2 A2 D3 G3 B3 E4 from string index 0, B1 below them on seven strings, F#1 and
  // B1 on eight; the bass E1 A1 D2 G2. A dot's name counts from 1, its fret from 0.
  struct Case {
    qvGeoInstrument eModel;
    std::vector<int> vOpen;
  };
  const Case aCases[] = {{QV_GEOINSTRUMENT_S_STYLE, {40, 45, 50, 55, 59, 64}},
                         {QV_GEOINSTRUMENT_SEVEN_STRING, {35, 40, 45, 50, 55, 59, 64}},
                         {QV_GEOINSTRUMENT_EIGHT_STRING, {30, 35, 40, 45, 50, 55, 59, 64}},
                         {QV_GEOINSTRUMENT_P_STYLE_BASS, {28, 33, 38, 43}}};
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvGeometry> sp = Generate(c.eModel);
    ASSERT_TRUE(sp);
    const unsigned n = static_cast<unsigned>(c.vOpen.size());
    for (unsigned s = 0; s < n; ++s) {
      for (unsigned f : {0u, 5u, 12u}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.eModel)) + " string " + std::to_string(s) + " fret " + std::to_string(f));
        wchar_t wsz[32];
        std::swprintf(wsz, 32, L"DotNote_%u_%02u", n - s, f + 1);
        const boost::shared_ptr<QvGeometry> spDot = Named(sp, wsz);
        ASSERT_TRUE(spDot);
        EXPECT_EQ(sp->m_mapDotNotes[s][f], spDot);
        EXPECT_EQ(static_cast<int>(spDot->Get_eNote()), c.vOpen[s] + static_cast<int>(f));
        EXPECT_EQ(spDot->Get_ziFret(), f);
        EXPECT_EQ(spDot->Get_ziString(), s);
        EXPECT_FALSE(spDot->m_bVisible);
      }
    }
    // Fret 0 sits at the nut, the frets climbing the neck away from the headstock.
    EXPECT_LT(XCentre(sp->m_mapDotNotes[0][0]), XCentre(sp->m_mapDotNotes[0][1]));
    EXPECT_LT(XCentre(Named(sp, L"Headstock")), XCentre(sp->m_mapDotNotes[0][0]));
  }
}

TEST_F(StringedStagesTest, FretsClimbTheNeckByEqualTemperament) {
  const boost::shared_ptr<QvGeometry> sp = Generate(QV_GEOINSTRUMENT_SUPER_S_STYLE);
  ASSERT_TRUE(sp);
  ASSERT_EQ(Count(sp, QV_STRINGEDPART_FRET), 24u);
  std::vector<double> x;
  for (int n = 1; n <= 24; ++n) {
    wchar_t wsz[16];
    std::swprintf(wsz, 16, L"Fret%02i", n);
    ASSERT_TRUE(Named(sp, wsz)) << n;
    x.push_back(XCentre(Named(sp, wsz)));
    if (n > 1) {
      EXPECT_GT(x[n - 1], x[n - 2]) << n;
    }
  }
  // From the nut, fret n lies at L(1 - 2^(-n/12)): the 12th halves the string and the 24th
  // leaves a quarter, so (x24 - x12) / (x12 - x1) = 0.25 / (2^(-1/12) - 0.5).
  EXPECT_NEAR((x[23] - x[11]) / (x[11] - x[0]), 0.25 / (std::pow(2.0, -1.0 / 12.0) - 0.5), 1e-3);
}

TEST_F(StringedStagesTest, ShortOrUnevenSetsLeaveTheirPartOut) {
  const std::string szArc = "M 400,630 C 399,633 401,633 400,630";
  const std::string szLine = "M 400,630 L 401,631";
  struct Case {
    const char* szWhat;
    std::vector<std::pair<std::string, std::string>> vEdits;
    std::vector<std::pair<qvStringedPart, std::size_t>> vCounts;
    // The drawing edited: a model of 24 frets, or the single-cut for its pickups' rings.
    qvGeoInstrument eModel = QV_GEOINSTRUMENT_SUPER_S_STYLE;
  };
  std::vector<std::pair<std::string, std::string>> vSevenFrets, vSameX, vThreeSections;
  std::vector<std::string> vFrets;
  for (int i = 0; i < 7; ++i) vFrets.push_back("M " + std::to_string(300 + 20 * i) + ",280 L " + std::to_string(300 + 20 * i) + ",320");
  vSevenFrets.emplace_back("top_frets", Group("top_frets", vFrets));
  vSameX.emplace_back("top_frets", Group("top_frets", std::vector<std::string>(8, "M 300,280 L 300,320")));
  for (int i = 3; i < 6; ++i) vThreeSections.emplace_back("cross_fretboard_" + std::to_string(i), "");
  const Case aCases[] = {
      {"seven top frets", vSevenFrets, {{QV_STRINGEDPART_FRET, 0}, {QV_STRINGEDPART_FRETBOARD, 1}, {QV_STRINGEDPART_NECK, 1}}},
      {"frets without a span", vSameX, {{QV_STRINGEDPART_FRET, 0}, {QV_STRINGEDPART_NECK, 1}}},
      {"three fretboard sections", vThreeSections, {{QV_STRINGEDPART_FRETBOARD, 0}, {QV_STRINGEDPART_NECK, 1}, {QV_STRINGEDPART_FRET, 24}}},
      {"fret paths of unequal counts", {{"path_fret_23", Group("path_fret_23", {"M 400,630 L 401,631 L 402,630"})}},
       {{QV_STRINGEDPART_FRET, 0}, {QV_STRINGEDPART_FRETBOARD, 1}}},
      {"a ring without its hole", {{"top_ring_hole_1", ""}}, {{QV_STRINGEDPART_PICKUPRING, 1}, {QV_STRINGEDPART_PICKUPCASE, 2}},
       QV_GEOINSTRUMENT_SINGLE_CUT},
      {"a bridge of one side profile", {{"side_bridge_2", ""}}, {{QV_STRINGEDPART_BRIDGE, 0}}},
      {"a third bridge piece drawn only from the top", {{"top_bridge_3", Group("top_bridge_3", {szArc})}},
       {{QV_STRINGEDPART_BRIDGE, 2}}},
      {"string 2 with three side marks",
       {{"side_string_pts_2", Group("side_string_pts_2", {szLine, szLine, szLine})}}, {{QV_STRINGEDPART_STRING, 5}}},
      {"string 1 with three side marks",
       {{"side_string_pts_1", Group("side_string_pts_1", {szLine, szLine, szLine})}}, {{QV_STRINGEDPART_STRING, 0}}},
      {"three top saddles", {{"top_saddle_4", ""}, {"top_saddle_5", ""}, {"top_saddle_6", ""}}, {{QV_STRINGEDPART_SADDLE, 0}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
    const boost::shared_ptr<QvGeometry> sp = Generate(c.eModel, TemplateWith(c.eModel, c.vEdits));
    ASSERT_TRUE(sp);
    for (const auto& count : c.vCounts) EXPECT_EQ(Count(sp, count.first), count.second) << Get_wszStringedPart(count.first);
    // A drawing that lacks a part is no error: nothing is said.
    EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_vPanelLog().empty());
    EXPECT_EQ(Count(sp, QV_STRINGEDPART_BODY), 1u);
  }
}

TEST_F(StringedStagesTest, InnerStringsDrawnWithoutDotsTakeThemOnTheLineBetweenTheOuterOnes) {
  std::vector<std::pair<std::string, std::string>> vEdits;
  for (int k = 2; k <= 5; ++k) vEdits.emplace_back("top_dot_notes_" + std::to_string(k), "");
  const boost::shared_ptr<QvGeometry> sp = Generate(QV_GEOINSTRUMENT_S_STYLE, TemplateWith(QV_GEOINSTRUMENT_S_STYLE, vEdits));
  ASSERT_TRUE(sp);
  EXPECT_EQ(Count(sp, QV_STRINGEDPART_DOTNOTE), 6u * 13u);
  for (unsigned f : {0u, 7u, 12u}) {
    // String 1 is string index 5, string 6 index 0; string k sits (k - 1) / 5 of the way.
    const QvVector4f p0 = MeshBox(sp->m_mapDotNotes[5][f]).Get_vCenterPt(), p1 = MeshBox(sp->m_mapDotNotes[0][f]).Get_vCenterPt();
    for (unsigned k = 2; k <= 5; ++k) {
      SCOPED_TRACE("fret " + std::to_string(f) + " string " + std::to_string(k));
      const boost::shared_ptr<QvGeometry> spDot = sp->m_mapDotNotes[6 - k][f];
      ASSERT_TRUE(spDot);
      const QvVector4f c = MeshBox(spDot).Get_vCenterPt();
      const double t = (k - 1) / 5.0;
      EXPECT_NEAR(c.m_fZ, p0.m_fZ + t * (p1.m_fZ - p0.m_fZ), 0.02);
      EXPECT_NEAR(c.m_fX, p0.m_fX + t * (p1.m_fX - p0.m_fX), 0.02);
      EXPECT_EQ(static_cast<int>(spDot->Get_eNote()), (std::vector<int>{40, 45, 50, 55, 59, 64})[6 - k] + static_cast<int>(f));
    }
  }
}

TEST_F(StringedStagesTest, ATremoloBarNeedsFourPointsInBothViews) {
  const std::vector<std::string> vFour = {"M 900,300 L 901,300", "M 930,310 L 931,310", "M 960,330 L 961,330",
                                          "M 990,360 L 991,360"};
  const std::vector<std::string> vSide = {"M 900,640 L 901,640", "M 930,638 L 931,638", "M 960,636 L 961,636",
                                          "M 990,634 L 991,634"};
  struct Case {
    std::vector<std::string> vTop, vSide;
    std::size_t nBars;
  };
  const Case aCases[] = {{vFour, vSide, 1}, {vFour, std::vector<std::string>(vSide.begin(), vSide.end() - 1), 0},
                         {std::vector<std::string>(vFour.begin(), vFour.end() - 1), vSide, 0}};
  // Whatever the strings' shape, the bar is a tube.
  QvItemHost::Get_spItemHost()->Set_iPreference(L"General.GeoString", 1);
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.vTop.size()) + " top, " + std::to_string(c.vSide.size()) + " side");
    const boost::shared_ptr<QvGeometry> sp = Generate(
        QV_GEOINSTRUMENT_S_STYLE, TemplateWith(QV_GEOINSTRUMENT_S_STYLE, {{"top_tremolo_pts", Group("top_tremolo_pts", c.vTop)},
                                                                          {"side_tremolo_pts", Group("side_tremolo_pts", c.vSide)}}));
    ASSERT_TRUE(sp);
    ASSERT_EQ(Count(sp, QV_STRINGEDPART_TREMOLOBAR), c.nBars);
    if (c.nBars) {
      EXPECT_EQ(sp->m_vspStringedParts[QV_STRINGEDPART_TREMOLOBAR][0]->Get_wszName(), L"TremoloBar");
      EXPECT_EQ(sp->m_vspStringedParts[QV_STRINGEDPART_TREMOLOBAR][0]->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
    }
  }
}
