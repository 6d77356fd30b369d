// The material's texture slots: slots outside the five are ignored and copies take the uuid texts
// along under an identity of their own. Binding entries is tested with the project upkeep.
#include "geometry/GGEO_MATERIAL.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GSITEMTestItems.h"
#include "geometry/GGEO_ENUMS.h"

namespace {

TEST(QvMaterialTest, OnlyTheFiveTextureSlotsExistAndCopiesKeepTheirTexts) {
  QvMaterial material;
  for (const int eTexture : {-1, 0, static_cast<int>(QV_TEXTURE_BUMP), QV_MATERIAL_TEXTURES}) {
    material.Set_spMediaEntry(boost::shared_ptr<QvMediaEntry>(), eTexture);
    EXPECT_FALSE(material.Get_spMediaEntry(eTexture)) << eTexture;
  }
  material.m_awszMediaEntryRefs[QV_TEXTURE_BUMP] = L"uuid";
  const boost::shared_ptr<QvMaterial> spCopy = boost::dynamic_pointer_cast<QvMaterial>(material.Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_awszMediaEntryRefs[QV_TEXTURE_BUMP], L"uuid");
  EXPECT_NE(spCopy->m_id.m_ziIndex, material.m_id.m_ziIndex);
  QvMaterial other;
  EXPECT_FALSE(other.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(other.Assign(spCopy));
  EXPECT_EQ(other.m_awszMediaEntryRefs[QV_TEXTURE_BUMP], L"uuid");
}

}  // namespace

namespace {

TEST(QvMaterialTest, StartsAsResetLeavesItAndHoldsValuesToTheirRanges) {
  QvMaterial m;
  EXPECT_EQ(m.Get_wszName(), L"Unnamed");
  EXPECT_EQ(m.Get_fShininess(), 60.0);
  EXPECT_EQ(m.m_surface.kSpecular.m_fR, static_cast<double>(0.85f));
  EXPECT_EQ(m.m_surface.kAmbient.m_fR, static_cast<double>(0.4f));
  EXPECT_TRUE(m.m_surface.bRayTraced);
  EXPECT_EQ(m.m_surface.iTexRepeat, 0) << "Clamp";
  EXPECT_FLOAT_EQ(m.Get_fShininess_t(), 0.46875f);
  struct Case {
    void (QvMaterial::*fnSet)(double);
    double (QvMaterial::*fnGet)() const;
    double fIn, fStored;
  };
  const Case cases[] = {
      {&QvMaterial::Set_fShininess, &QvMaterial::Get_fShininess, 200, 128},
      {&QvMaterial::Set_fShininess, &QvMaterial::Get_fShininess, -5, 0},
      {&QvMaterial::Set_fKn, &QvMaterial::Get_fKn, 0.5, 1},
      {&QvMaterial::Set_fKn, &QvMaterial::Get_fKn, 3, 2},
      {&QvMaterial::Set_fTexScale, &QvMaterial::Get_fTexScale, 0, 0.001},
      {&QvMaterial::Set_fEmission, &QvMaterial::Get_fEmission, 1.5, 1},
      {&QvMaterial::Set_fFuzz, &QvMaterial::Get_fFuzz, -1, 0},
  };
  for (const Case& c : cases) {
    QvMaterial x;
    (x.*c.fnSet)(c.fIn);
    EXPECT_EQ((x.*c.fnGet)(), c.fStored) << c.fIn;
  }
  // The levels of a reset material are its single-precision defaults: nothing changes.
  QvMaterial r;
  r.m_surface.fShininess = 3;
  r.Set_wszName(L"Brass");
  r.Reset();
  EXPECT_EQ(r.Get_wszName(), L"Unnamed");
  EXPECT_EQ(r.Get_fShininess(), 60.0);
  EXPECT_FALSE(r.Get_bModified());
}

}  // namespace

namespace {

constexpr double kPi = 3.14159265358979323846;

boost::shared_ptr<QvMaterial> MaterialOfKn(double fKn) {
  if (fKn == 0.0) return {};  // no material: Kn 1
  const boost::shared_ptr<QvMaterial> sp = boost::make_shared<QvMaterial>();
  sp->Set_fKn(fKn);
  return sp;
}

// A ray going down onto the plane z = 0 (normal +z) at the angle a from the normal, in the xz plane.
QvVector4f Incoming(double a) { return QvVector4f(std::sin(a), 0.0, -std::cos(a), 1.0); }

// Refraction against Snell's law n1 sin a1 = n2 sin a2, with total internal reflection past the
// critical angle asin(n2 / n1); the mirror against the angle of incidence.
TEST(QvMaterialRayTest, RefractionFollowsSnellsLawAndTheMirrorTheAngleOfIncidence) {
  const double fCritical = std::asin(1.0 / 1.5) * 180.0 / kPi;  // glass to air, 41.81 degrees
  const struct {
    double n1, n2;  // 0: no material
    double fDegrees;
  } kCases[] = {
      {0, 0, 0},      {0, 0, 35},     {0, 1.5, 0},   {0, 1.5, 30},   {1.0, 1.5, 60},
      {0, 2.0, 89},   {1.5, 0, 20},   {1.5, 1.0, fCritical - 0.01},  {1.5, 1.0, fCritical + 0.01},
      {2.0, 1.0, 45}, {2.0, 1.5, 45}, {1.5, 1.5, 70},
  };
  const QvVector4f n(0.0, 0.0, 1.0, 0.0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.n1 << " to " << c.n2 << " at " << c.fDegrees);
    const double n1 = c.n1 == 0.0 ? 1.0 : c.n1, n2 = c.n2 == 0.0 ? 1.0 : c.n2;
    const double a1 = c.fDegrees * kPi / 180.0;
    const QvVector4f d = Incoming(a1);
    const double fSin2 = n1 / n2 * std::sin(a1);
    QvVector4f t(-9.0, -9.0, -9.0, -9.0);
    const bool bTransmitted = QvMaterial::TransmissDirection(MaterialOfKn(c.n1), MaterialOfKn(c.n2), &n, &d, &t);
    EXPECT_EQ(bTransmitted, fSin2 <= 1.0);
    if (fSin2 <= 1.0) {
      // Still going down, at the angle Snell gives, as a unit vector.
      EXPECT_NEAR(t.m_fX, fSin2, 1e-12);
      EXPECT_NEAR(t.m_fY, 0.0, 1e-12);
      EXPECT_NEAR(t.m_fZ, -std::sqrt(1.0 - fSin2 * fSin2), 1e-9);
      EXPECT_EQ(t.m_fW, 1.0);
    } else {
      EXPECT_EQ(t.m_fX, -9.0) << "nothing written under total internal reflection";
    }
    QvVector4f r;
    QvMaterial::SpecularDirection(&d, &n, &r);
    EXPECT_NEAR(r.m_fX, std::sin(a1), 1e-12);
    EXPECT_NEAR(r.m_fZ, std::cos(a1), 1e-12);
    EXPECT_EQ(r.m_fW, 1.0);
  }
  // A tilted mirror: the reflection keeps the length and makes equal angles with the normal.
  const double fs = 1.0 / std::sqrt(3.0);
  const QvVector4f nTilted(fs, fs, fs, 0.0), dTilted(0.2, -0.9, 0.1, 1.0);
  QvVector4f r;
  QvMaterial::SpecularDirection(&dTilted, &nTilted, &r);
  const auto dot = [](const QvVector4f& a, const QvVector4f& b) { return a.m_fX * b.m_fX + a.m_fY * b.m_fY + a.m_fZ * b.m_fZ; };
  EXPECT_NEAR(dot(r, r), dot(dTilted, dTilted), 1e-12);
  EXPECT_NEAR(dot(r, nTilted), -dot(dTilted, nTilted), 1e-12);
}

// The shading model's curves end where the model puts them and run monotonically between; the
// shadow flags decide who shadows whom; the slots report what they hold.
TEST(QvMaterialRayTest, CurvesShadowFlagsSlotsAndBlendFactors) {
  EXPECT_NEAR(QvMaterial::F(0.0), 0.0, 1e-12);
  EXPECT_NEAR(QvMaterial::F(1.0), 1.0, 1e-12);
  EXPECT_NEAR(QvMaterial::G(0.0), 1.0, 1e-12);
  EXPECT_NEAR(QvMaterial::G(1.0), 0.0, 1e-12);
  for (double x = 0.05; x < 1.0; x += 0.05) {
    EXPECT_LT(QvMaterial::F(x - 0.05), QvMaterial::F(x)) << x;
    EXPECT_GT(QvMaterial::G(x - 0.05), QvMaterial::G(x)) << x;
  }

  const int a = 0, b = 0;
  const struct {
    bool bCast, bSelf, bSame, bShadows;
  } kShadows[] = {{true, true, true, true},   {true, true, false, true},   {true, false, true, false},
                  {true, false, false, true}, {false, true, false, false}, {false, true, true, false}};
  for (const auto& c : kShadows) {
    QvMaterial m;
    m.m_surface.bCastShadow = c.bCast;
    m.m_surface.bSelfShadow = c.bSelf;
    EXPECT_EQ(m.FinalCastShadow(&a, c.bSame ? &a : &b), c.bShadows) << c.bCast << c.bSelf << c.bSame;
  }

  QvMaterial m;
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  m.Set_spMediaEntry(spEntry, 1);
  m.Set_spMediaEntry(spEntry, 4);
  std::vector<bool> vb8(8, true), vb2(2, false), vb0;
  EXPECT_EQ(m.Get_vbMediaEntries(vb8), 2);
  EXPECT_EQ(vb8, (std::vector<bool>{false, true, false, false, true, true, true, true}));
  EXPECT_EQ(m.Get_vbMediaEntries(vb2), 1);
  EXPECT_EQ(vb2, (std::vector<bool>{false, true}));
  EXPECT_EQ(m.Get_vbMediaEntries(vb0), 0);

  // The image of a slot is the library's answer for its entry; an empty slot asks nothing.
  class QvImageHost : public QvTestItemHost {
  public:
    boost::shared_ptr<QvItem> Get_spItem_IMAGE(const boost::shared_ptr<QvMediaEntry>& sp) override {
      ++m_nAsked;
      return sp ? m_spImage : boost::shared_ptr<QvItem>();
    }
    boost::shared_ptr<QvItem> m_spImage = boost::make_shared<QvSlide>();
    int m_nAsked = 0;
  };
  const boost::shared_ptr<QvImageHost> spHost = boost::make_shared<QvImageHost>();
  const QvScopedHost<QvItemHost> scopedHost(spHost);
  EXPECT_EQ(m.Get_spImageStl(1), spHost->m_spImage);
  EXPECT_FALSE(m.Get_spImageStl(0));
  EXPECT_FALSE(m.Get_spImageStl(7));
  EXPECT_EQ(spHost->m_nAsked, 1);

  // Emptying a slot, then all of them; neither marks the material modified.
  m.Set_bModified(false);
  EXPECT_TRUE(m.DeleteTexture(1));
  EXPECT_FALSE(m.DeleteTexture(5));
  EXPECT_FALSE(m.DeleteTexture(-1));
  EXPECT_EQ(m.Get_vbMediaEntries(vb8), 1);
  EXPECT_EQ(m.Get_spMediaEntry(4), spEntry);
  m.DeleteAllTextures();
  EXPECT_EQ(m.Get_vbMediaEntries(vb8), 0);
  EXPECT_FALSE(m.Get_bModified());

  // Flags keep slots: a clear one empties its slot, a set one keeps it as it is (an empty slot
  // stays empty), flags past the five touch nothing; each call marks the material modified.
  const struct {
    std::vector<bool> vbKept;
    std::vector<bool> vbAfter;
  } kKept[] = {
      {{true, true, true, true, true}, {true, true, false, false, true}},
      {{true, false}, {true, false, false, false, true}},
      {{false, true, true, true, false, false, false, false}, {false, true, false, false, false}},
      {{}, {true, true, false, false, true}},
  };
  for (const auto& c : kKept) {
    QvMaterial mk;
    for (const int eTexture : {0, 1, 4}) mk.Set_spMediaEntry(spEntry, eTexture);
    mk.Set_bModified(false);
    mk.Set_vbMediaEntries(c.vbKept);
    std::vector<bool> vbAfter(5);
    mk.Get_vbMediaEntries(vbAfter);
    EXPECT_EQ(vbAfter, c.vbAfter) << c.vbKept.size() << " flags";
    EXPECT_TRUE(mk.Get_bModified()) << c.vbKept.size() << " flags";
    for (int eTexture = 0; eTexture < QV_MATERIAL_TEXTURES; ++eTexture) {
      if (c.vbAfter[static_cast<std::size_t>(eTexture)]) {
        EXPECT_EQ(mk.Get_spMediaEntry(eTexture), spEntry) << eTexture;
      }
    }
  }

  // Five factors whatever the list holds: the first five values, 0 for those it lacks.
  const struct {
    std::vector<float> vfIn;
    std::vector<double> vfOut;
  } kFactors[] = {
      {{0.5f, 0.25f, 1.0f, 0.0f, 0.75f}, {0.5, 0.25, 1.0, 0.0, 0.75}},
      {{0.5f, 0.25f}, {0.5, 0.25, 0, 0, 0}},
      {{}, {0, 0, 0, 0, 0}},
      {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
  };
  for (const auto& c : kFactors) {
    m.Set_vfBlendFactors(c.vfIn);
    double af[QV_MATERIAL_TEXTURES] = {};
    m.GetAllBlendFactors(af);
    EXPECT_EQ(std::vector<double>(af, af + 5), c.vfOut) << c.vfIn.size();
    EXPECT_EQ(m.m_surface.vfBlendFactors.size(), 5u);
  }
  EXPECT_FALSE(m.Get_bModified());
}

}  // namespace
