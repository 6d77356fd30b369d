// An instrument scene's look: which setters rebuild the materials and mark the scene, the one
// colour behind every path part, the fill a scene answers and the copy of another scene's look.
#include "geometry/GGEO_GEOMETRY.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>

namespace {

// The instrument generator is not part of this layer; this stand-in counts the rebuilds the look
// asks of it.
class QvCountingGeometry : public QvGeometry {
public:
  // A scene of the instrument kind, guitar model 0. The override below is not reached while the
  // base constructor runs, so the count covers only what the setters ask for later.
  QvCountingGeometry() : QvGeometry(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0) {}
  void ColorScheme_To_Materials() override { ++m_nRemaps; }
  // Building the scene may leave the modified flag set, so a test clears both records before it
  // watches a setter.
  void Clear() {
    m_nRemaps = 0;
    m_bModified = false;
  }
  int m_nRemaps = 0;
};

// Every row first sets the value a fresh scene already has, then another one. The first lambdas
// therefore also record the defaults, such as white on maple, chrome and a visible pickguard; a
// changed default fails here.
TEST(QvGeometryLook, ASetterActsOnlyOnAChangeAndRebuildsOnlyForTheMaterialsValues) {
  struct {
    const char* szCase;
    std::function<void(QvGeometry&)> fnSame, fnOther;
    // False for values that only mark the scene. The two colour rows differ on purpose:
    // Set_kColor_r rebuilds the materials, Set_fColor_g does not.
    bool bRemap;
  } const aCases[] = {
      {"scheme", [](QvGeometry& g) { g.Set_eStringedScheme(QV_STRINGEDSCHEME_WHITE_ON_MAPLE); },
       [](QvGeometry& g) { g.Set_eStringedScheme(QV_STRINGEDSCHEME_ACOUSTIC_DARK); }, true},
      {"finish", [](QvGeometry& g) { g.Set_eStringedFinish(QV_STRINGEDFINISH_SOLID); },
       [](QvGeometry& g) { g.Set_eStringedFinish(QV_STRINGEDFINISH_SUNBURST); }, true},
      {"hardware", [](QvGeometry& g) { g.Set_eStringedHardware(QV_STRINGEDHARDWARE_CHROME); },
       [](QvGeometry& g) { g.Set_eStringedHardware(QV_STRINGEDHARDWARE_GOLD); }, true},
      {"pickguard", [](QvGeometry& g) { g.Set_bPickguard(true); }, [](QvGeometry& g) { g.Set_bPickguard(false); },
       true},
      {"headstock", [](QvGeometry& g) { g.Set_bMatchHeadstock(false); },
       [](QvGeometry& g) { g.Set_bMatchHeadstock(true); }, true},
      {"user texture", [](QvGeometry& g) { g.Set_eSlideUserTex(QV_SLIDEUSERTEX_NONE); },
       [](QvGeometry& g) { g.Set_eSlideUserTex(QV_SLIDEUSERTEX_IMAGE_02); }, true},
      {"red", [](QvGeometry& g) { g.Set_kColor_r(QV_PATHPART_FILL, 1.0f); },
       [](QvGeometry& g) { g.Set_kColor_r(QV_PATHPART_STROKE, 0.5f); }, true},
      {"gender", [](QvGeometry& g) { g.Set_eErgoGender(QV_ERGOGENDER_MALE); },
       [](QvGeometry& g) { g.Set_eErgoGender(QV_ERGOGENDER_FEMALE); }, false},
      {"hand size", [](QvGeometry& g) { g.Set_fHandSize(QV_AXIS_Z, 0.0f); },
       [](QvGeometry& g) { g.Set_fHandSize(QV_AXIS_Z, 1.5f); }, false},
      {"colour channel", [](QvGeometry& g) { g.Set_fColor_g(1.0); }, [](QvGeometry& g) { g.Set_fColor_g(0.25); },
       false},
  };
  // Each row gets a new scene, since fnSame is only a repeat while the default still stands. The
  // count is not cleared between the two calls, so 1 at the end means fnOther alone asked for a
  // rebuild.
  for (const auto& c : aCases) {
    QvCountingGeometry g;
    g.Clear();
    c.fnSame(g);
    EXPECT_EQ(g.m_nRemaps, 0) << c.szCase;
    EXPECT_FALSE(g.m_bModified) << c.szCase;
    c.fnOther(g);
    EXPECT_EQ(g.m_nRemaps, c.bRemap ? 1 : 0) << c.szCase;
    EXPECT_TRUE(g.m_bModified) << c.szCase;
  }
}

TEST(QvGeometryLook, OneColourForBothPartsWithAlphaOnlyThroughTheFourValueSetter) {
  QvCountingGeometry g;
  g.Clear();
  QvColorRgba kStroke(0.1, 0.2, 0.3, 1.0);
  g.Set_kColor(QV_PATHPART_STROKE, kStroke);
  // Written through the stroke and read through the fill. The exact comparison with 0.3 holds only
  // while the channels are stored in double precision.
  EXPECT_EQ(g.Get_kColor(QV_PATHPART_FILL).m_fB, 0.3);
  EXPECT_EQ(g.m_nRemaps, 1);

  g.Clear();
  // Red, green and blue repeat what the stroke call stored, so Set_kColor finds no difference and
  // drops the new alpha of 0.5.
  QvColorRgba kAlpha(0.1, 0.2, 0.3, 0.5);
  g.Set_kColor(QV_PATHPART_FILL, kAlpha);
  EXPECT_EQ(g.Get_kColor_a(QV_PATHPART_FILL), 1.0f) << "only the alpha differs: no change";
  EXPECT_FALSE(g.m_bModified);
  // The same four numbers through Set_cColor do count as a change, because it compares the alpha
  // as well: 1.0 becomes 0.5 with one rebuild.
  double rgba[4] = {0.1, 0.2, 0.3, 0.5};
  g.Set_cColor(QV_PATHPART_FILL, rgba);
  double out[4] = {};
  g.Get_cColor(QV_PATHPART_STROKE, out);
  EXPECT_EQ(out[3], 0.5);
  EXPECT_TRUE(g.m_bModified);
  EXPECT_EQ(g.m_nRemaps, 1);

  g.Clear();
  // Red goes from 0.1 to 0.5 on the first call; the second finds 0.5 already there and adds no
  // rebuild.
  g.Set_kColor_r(QV_PATHPART_FILL, 0.5f);
  g.Set_kColor_r(QV_PATHPART_FILL, 0.5f);
  EXPECT_EQ(g.m_nRemaps, 1) << "a single-precision value stored once compares equal after";
}

TEST(QvGeometryLook, AScenesFillIsSolidAndItsStrokeNone) {
  QvGeometry g(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  // Both setters are given the opposite of what the getter must answer, so the answers below
  // cannot come from a stored value.
  g.Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
  g.Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  EXPECT_EQ(static_cast<int>(g.Get_eFill(QV_PATHPART_FILL)), 1);
  EXPECT_EQ(static_cast<int>(g.Get_eFill(QV_PATHPART_STROKE)), 0);
}

TEST(QvGeometryLook, CopyingALookTakesEveryValueAndLeavesTheKindAlone) {
  QvCountingGeometry source;
  // These values differ from a fresh scene's, so a match in the target can only come from the
  // copy.
  source.Set_eStringedScheme(QV_STRINGEDSCHEME_BLACK_ON_ROSEWOOD);
  source.Set_eStringedHardware(QV_STRINGEDHARDWARE_BLACK);
  source.Set_bMatchNeck(true);
  source.Set_eErgoGender(QV_ERGOGENDER_FEMALE);
  source.Set_fHandSize(QV_AXIS_X, 0.9f);
  double rgba[4] = {0.4, 0.5, 0.6, 0.7};
  source.Set_cColor(QV_PATHPART_FILL, rgba);
  QvGeometry target(L"Bass", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_BASS, 2);
  target.CopyStringedLook(source);
  const QvStringedLook& a = source.Get_StringedLook();
  const QvStringedLook& b = target.Get_StringedLook();
  EXPECT_EQ(b.eScheme, a.eScheme);
  EXPECT_EQ(b.eHardware, a.eHardware);
  EXPECT_EQ(b.bMatchNeck, a.bMatchNeck);
  EXPECT_EQ(b.eGender, a.eGender);
  EXPECT_EQ(b.afHandSize, a.afHandSize);
  EXPECT_EQ(b.kColor.m_fG, 0.5);
  EXPECT_EQ(b.kColor.m_fA, 0.7);
  // The source is a guitar of model 0; the target must still be a bass of model 2 after taking its
  // look.
  EXPECT_EQ(target.Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(target.Get_ziInstrModel(), 2u);
}

}  // namespace
