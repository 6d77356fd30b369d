// Layer styles: the defaults (single-precision constants as numpy's float32 widens them), the
// colour and gradient setters' comparisons and past-the-end rules, the weak image track, copies,
// and what a style carries from one cell to another.
#include <gtest/gtest.h>

#include <sstream>

#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GSITEM_MAKE.h"
#include "support/QvRunProgram.h"

namespace {

using QvLayerStyleTest = QvDocRootTest;

// Flattens a colour to plain doubles in the order r, g, b, a, so that gtest can compare and print
// it as a vector.
std::vector<double> Rgba(const QvColorRgba& k) { return {k.m_fR, k.m_fG, k.m_fB, k.m_fA}; }
// Joins the stops end to end, four numbers for each, so one comparison covers both their count and
// their values.
std::vector<double> Rgba(const std::vector<QvColorRgba>& vk) {
  std::vector<double> vf;
  for (const QvColorRgba& k : vk) vf.insert(vf.end(), {k.m_fR, k.m_fG, k.m_fB, k.m_fA});
  return vf;
}

// What numpy's float32 of each text widens to, one value a line.
std::vector<double> Float32(const std::vector<std::string>& vszValues) {
  // With -c, sys.argv[0] is the option itself, so the values start at argv[1]. repr prints enough
  // digits for a double to be read back exactly, which the exact comparisons depend on. The
  // interpreter at that path must have numpy.
  std::string szArgs = "import sys, numpy\nfor a in sys.argv[1:]: print(repr(float(numpy.float32(a))))";
  std::vector<std::string> vszCommand = {"/usr/bin/python3", "-c", szArgs};
  vszCommand.insert(vszCommand.end(), vszValues.begin(), vszValues.end());
  int iStatus = -1;
  std::istringstream in(QvRunProgram(vszCommand, &iStatus));
  std::vector<double> vf;
  // Stops at the first thing that is not a number or at the end of the output, so a failed run
  // gives a short list. The caller checks the size before it indexes.
  for (double f = 0; in >> f;) vf.push_back(f);
  // An EXPECT and not an ASSERT, because gtest's fatal assertions can only be used in functions
  // that return void.
  EXPECT_EQ(iStatus, 0);
  return vf;
}

TEST_F(QvLayerStyleTest, ANewStyleHoldsTheDefaultLookWidenedFromSinglePrecision) {
  QvLayerStyle style;
  // The positions are used by index below: 0 to 2 are the grey levels of the stops, 3 the
  // instrument colour, 4 both the stroke width and the corner radius, 5 the shadow size and 6 the
  // vignette alpha.
  const std::vector<double> vf = Float32({"0.79", "0.35", "0.02", "1.8", "0.1", "0.09", "0.9"});
  ASSERT_EQ(vf.size(), 7u);
  EXPECT_EQ(vf[0], 0.7900000214576721) << "the widened constant the design names";
  ASSERT_EQ(style.Get_nGradientColors(), 3u);
  // Every default stop is an opaque grey, so red, green and blue of stop zi all equal the one
  // value vf[zi].
  for (unsigned zi = 0; zi < 3; ++zi) {
    const QvColorRgba& k = style.Get_cGradientColor(zi);
    EXPECT_EQ(k.m_fR, vf[zi]);
    EXPECT_EQ(k.m_fG, vf[zi]);
    EXPECT_EQ(k.m_fB, vf[zi]);
    EXPECT_EQ(k.m_fA, 1.0);
  }
  EXPECT_EQ(*style.Get_pvpGradientTs(), (std::vector<float>{0.0f, 0.75f, 1.0f}));
  EXPECT_EQ(style.Get_eFill(QV_PATHPART_FILL), QV_DRAWINGFILL_LINEAR_GRADIENT);
  EXPECT_EQ(style.Get_eFill(QV_PATHPART_STROKE), QV_DRAWINGFILL_NONE);
  EXPECT_EQ(Rgba(style.Get_kColor(QV_PATHPART_FILL)), Rgba(QvColorRgba(0, 0, 0, 1)));
  EXPECT_EQ(Rgba(style.Get_kColor(QV_PATHPART_STROKE)), Rgba(QvColorRgba(1, 1, 1, 1)));
  EXPECT_EQ(style.m_eDrawingShape, QV_DRAWINGSHAPE_RECTANGLE);
  // At about 1.8 this component lies above 1, so colour members must not be assumed to stay
  // between 0 and 1.
  EXPECT_EQ(style.m_kColorInstr.m_fB, vf[3]) << "1.7999999523162842";
  // These members are floats. Widening them to double gives the digits numpy printed, whereas
  // comparing with the double literal 0.1 would fail.
  EXPECT_EQ(static_cast<double>(style.m_fStrokeWidth_t), vf[4]);
  EXPECT_EQ(static_cast<double>(style.m_fCornerRadius_t), vf[4]);
  EXPECT_EQ(static_cast<double>(style.m_fShadowSize_t), vf[5]);
  EXPECT_EQ(static_cast<double>(style.m_fImageVignetteAlpha), vf[6]);
  EXPECT_TRUE(style.m_bImageVignette);
  EXPECT_TRUE(style.m_bPickguard);
  EXPECT_EQ(style.m_iTableDesign, 2);
  EXPECT_EQ(style.m_iPointerLineWidth, 5);
  EXPECT_EQ(style.m_eTextSize, QV_TEXTSIZE_32);
  EXPECT_EQ(static_cast<int>(style.m_eTextSize), 11);
  EXPECT_EQ(Rgba(style.m_kTextShadowColor), Rgba(QvColorRgba(1, 1, 1, 1)));
  // Starts from -1, a value the defaults do not contain, so an output left unwritten would show.
  float x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  style.Get_fGradientPts(&x0, &y0, &x1, &y1);
  EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_FALSE(style.m_bChanged);

  // Reset brings every member back, the stops included.
  style.Add_cGradientColor(QvColorRgba(1, 0, 0, 1));
  style.m_iTableDesign = 7;
  style.Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  style.Reset();
  EXPECT_EQ(style.Get_nGradientColors(), 3u);
  EXPECT_EQ(style.m_iTableDesign, 2);
  EXPECT_EQ(style.Get_eFill(QV_PATHPART_STROKE), QV_DRAWINGFILL_NONE);
  EXPECT_FALSE(style.m_bChanged);
}

TEST_F(QvLayerStyleTest, ColourSettersCompareWhatTheySay) {
  QvLayerStyle style;
  // The fill is already black, so only the alpha differs. This setter looks at red, green and blue
  // to decide whether there is a change, and therefore drops the whole call.
  style.Set_kColor(QV_PATHPART_FILL, QvColorRgba(0, 0, 0, 0.25));
  EXPECT_EQ(style.Get_kColor_a(QV_PATHPART_FILL), 1.0f) << "alpha alone is not taken";
  EXPECT_FALSE(style.m_bChanged);
  // Same black with another alpha, this time through the array setter, which does count alpha as a
  // change.
  const double afHalf[4] = {0, 0, 0, 0.5};
  style.Set_cColor(QV_PATHPART_FILL, afHalf);
  EXPECT_EQ(style.Get_kColor_a(QV_PATHPART_FILL), 0.5f) << "all four compared";
  EXPECT_TRUE(style.m_bChanged);
  // Red goes from 0 to 0.5, which passes the comparison, and then all four components are stored,
  // including the alpha of 0.75.
  style.Set_kColor(QV_PATHPART_FILL, QvColorRgba(0.5, 0, 0, 0.75));
  double af[4] = {};
  style.Get_cColor(QV_PATHPART_FILL, af);
  EXPECT_EQ((std::vector<double>(af, af + 4)), (std::vector<double>{0.5, 0, 0, 0.75})) << "a new colour brings its alpha";
  style.Set_kColor_g(QV_PATHPART_STROKE, 0.3f);
  // The float argument is widened when stored, so the expected value is 0.3f as a double, which is
  // not the same number as 0.3.
  EXPECT_EQ(style.Get_kColor(QV_PATHPART_STROKE).m_fG, static_cast<double>(0.3f));

  // A part outside Fill and Stroke reads the null colour and writes nothing.
  const qvPathPart eNoPart = static_cast<qvPathPart>(2);
  EXPECT_EQ(Rgba(style.Get_kColor(eNoPart)), Rgba(QvColorRgba::m_kColorNull));
  style.Set_kColor(eNoPart, QvColorRgba(1, 0, 0, 1));
  style.Set_kColor_r(eNoPart, 1.0f);
  style.Set_eFill(eNoPart, QV_DRAWINGFILL_SOLID);
  // The write above was dropped, so the part still reads as no fill.
  EXPECT_EQ(style.Get_eFill(eNoPart), QV_DRAWINGFILL_NONE);
}

TEST_F(QvLayerStyleTest, StopsPastTheListReadTheNullColourAndWriteTheLastStop) {
  QvLayerStyle style;
  // The list has three stops, so index 5 is past the end and reads as opaque black.
  EXPECT_EQ(Rgba(style.Get_cGradientColor(5)), Rgba(QvColorRgba(0, 0, 0, 1)));
  double af[4] = {9, 9, 9, 9};
  style.Get_cGradientColor(5, af);
  EXPECT_EQ(af[0], 9.0) << "left untouched past the list";
  // The comparison runs against what index 5 reads, opaque black, before any index is brought back
  // into range. Writing that colour is therefore no change, even though the last stop is a light
  // grey.
  const double afNull[4] = {0, 0, 0, 1};
  style.Set_cGradientColor(5, afNull);
  EXPECT_FALSE(style.m_bChanged) << "equal to what index 5 reads";
  const double afRed[4] = {1, 0, 0, 1};
  // Red differs from the null colour, so the write goes ahead and lands on index 2, the last of
  // the three stops. The list does not grow.
  style.Set_cGradientColor(5, afRed);
  EXPECT_EQ(Rgba(style.Get_cGradientColor(2)), Rgba(QvColorRgba(1, 0, 0, 1))) << "the third stop is overwritten";
  EXPECT_EQ(style.Get_nGradientColors(), 3u);

  // Stop positions follow another rule than stop colours: past the end they read 0, and a write is
  // ignored instead of landing on the last one.
  EXPECT_EQ(style.Get_fGradientT(3), 0.0f);
  style.Set_fGradientT(3, 0.5f);
  EXPECT_EQ(*style.Get_pvpGradientTs(), (std::vector<float>{0.0f, 0.75f, 1.0f}));
  // The list is emptied through the pointer, going round the setters. The flag is cleared too,
  // because the red written earlier counted as a change.
  style.Get_pvpGradientColors()->clear();
  style.m_bChanged = false;
  style.Set_cGradientColor(0, afRed);
  EXPECT_FALSE(style.m_bChanged) << "no stops, nothing written";
}

TEST_F(QvLayerStyleTest, TheImageTrackIsHeldWeaklyAndCopiesKeepEveryMember) {
  boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  QvLayerStyle style;
  style.Set_spImageTrack(spTrack, true);
  EXPECT_EQ(style.Get_spImageTrack(), spTrack);
  style.m_iInstrDesign = 3;
  // Leaves four positions against three colours. Copying takes both lists as they are and does not
  // bring them to the same length.
  style.m_vGradientTs.push_back(0.9f);
  style.Set_vGradientCenter_t(QvVector4f(0.25, 0.5, 0, 1));
  const QvLayerStyle copy(style);
  EXPECT_EQ(copy.Get_spImageTrack(), spTrack);
  EXPECT_EQ(copy.m_iInstrDesign, 3);
  EXPECT_EQ(copy.m_vGradientTs.size(), 4u);
  EXPECT_EQ(copy.m_vGradientCenter_t.m_fX, 0.25);
  QvLayerStyle assigned;
  assigned = copy;
  EXPECT_EQ(assigned.m_vGradientTs, copy.m_vGradientTs);

  // The style, its copy and the assigned style all refer to the track at this point. It still
  // goes, so none of them owns it.
  spTrack.reset();
  EXPECT_FALSE(style.Get_spImageTrack());
  EXPECT_FALSE(style.Get_spImageMediaEntry());
  style.m_bChanged = false;
  // The comparison uses what the weak pointer gives now, which is empty, so empty over expired
  // counts as equal.
  style.Set_spImageTrack(nullptr, false);
  EXPECT_FALSE(style.m_bChanged) << "an empty track over one that is gone changes nothing";
}

TEST_F(QvLayerStyleTest, APastedCellTakesTheCopiedCellsLookAndGradientStops) {
  const boost::shared_ptr<QvSlideCell> spCopied = Make<QvSlideCell>(), spTarget = Make<QvSlideCell>();
  spCopied->m_eTextSize = QV_TEXTSIZE_50;
  spCopied->m_iTableDesign = 4;
  spCopied->m_iPointerLineWidth = 9;
  spCopied->m_kColorInstr = QvColorRgba(0.5, 0.25, 0.125, 1);
  spCopied->m_vGradientColors = {QvColorRgba(1, 0, 0, 1), QvColorRgba(0, 0, 1, 1)};
  spCopied->m_vGradientTs = {0.0f, 0.5f};
  // This style is the carrier between the cells: Get_spLayerStyle fills the object it is handed,
  // and Set_spLayerStyle writes that object's values into the other cell.
  const boost::shared_ptr<QvLayerStyle> spCopiedStyle = boost::make_shared<QvLayerStyle>();
  spCopied->Get_spLayerStyle(spCopiedStyle);
  // Cleared just before the style is set, so the flag checked at the end comes from that call.
  spTarget->Set_bModified(false);
  spTarget->Set_spLayerStyle(spCopiedStyle);
  EXPECT_EQ(spTarget->m_eTextSize, QV_TEXTSIZE_50);
  EXPECT_EQ(spTarget->m_iTableDesign, 4);
  EXPECT_EQ(spTarget->m_iPointerLineWidth, 9);
  EXPECT_EQ(Rgba(spTarget->m_kColorInstr), Rgba(QvColorRgba(0.5, 0.25, 0.125, 1)));
  // Both lists are replaced as a whole, so the target ends up with the two stops of the copied
  // cell.
  EXPECT_EQ(Rgba(spTarget->m_vGradientColors), Rgba(spCopied->m_vGradientColors));
  EXPECT_EQ(spTarget->m_vGradientTs, spCopied->m_vGradientTs);
  EXPECT_TRUE(spTarget->Get_bModified());
  // The geometry group of a cell's style stays at its defaults.
  EXPECT_EQ(spCopiedStyle->m_eStringedScheme, QvLayerStyle().m_eStringedScheme);
  // Still true, as in a new style: filling the carrier from a cell does not touch this member.
  EXPECT_TRUE(spCopiedStyle->m_bPickguard);
}

}  // namespace
