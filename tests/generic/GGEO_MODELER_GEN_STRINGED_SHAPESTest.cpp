// The generated guitars and basses against the instruments they stand for: each model's body,
// sound hole, scale and frets measured on the meshes the program's own drawings give, within 3 %
// of the published figures of its family (a dreadnought's 508 mm body, 397 mm lower bout, 292
// upper and 273 waist, 100 to 125 mm deep, a 100 mm sound hole centred 0.28 of the body from its
// neck end and a 645 mm scale; a classical's 365 mm lower bout, 85 mm hole and 650 mm scale;
// electric bodies of 330 x 450 mm on 648 mm; basses on 864 mm), frets where equal temperament
// puts them, the acoustic bodies meeting the neck at their published fret (the dreadnought's
// 14th, the classical's 12th), the pickups each family carries and none on the acoustics; and
// the acoustic drawn from above in a headless GL frame, its sound hole a dark disc at its station.
//
// With QV_STRINGED_SHOTS naming a folder, every model's frame from above is also written there
// (model number .ppm) to be looked at.
#define GL_GLEXT_PROTOTYPES 1
#include "GGENERIC_DocRootFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_UTILS.h"
#include "support/QvHeadlessGL.h"

namespace {

// Every drawing spans the same page, 1400 mm wide, its largest extent: the reader scales that to
// the grid, so a scene unit is 1400 / (grid size) mm.
constexpr double kPageMm = 1400.0;

struct qvPoint {
  double x, y, z;
};

// The extent of a set of points, exactly (no margin).
struct qvBox {
  double m_fXMin = 1e30, m_fXMax = -1e30, m_fYMin = 1e30, m_fYMax = -1e30, m_fZMin = 1e30, m_fZMax = -1e30;
  void Add(const qvPoint& p) {
    m_fXMin = std::min(m_fXMin, p.x), m_fXMax = std::max(m_fXMax, p.x);
    m_fYMin = std::min(m_fYMin, p.y), m_fYMax = std::max(m_fYMax, p.y);
    m_fZMin = std::min(m_fZMin, p.z), m_fZMax = std::max(m_fZMax, p.z);
  }
  double CentreX() const { return 0.5 * (m_fXMin + m_fXMax); }
};

class StringedShapesTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  }
  // The model generated from its own drawing, and the millimetres of one scene unit.
  boost::shared_ptr<QvGeometry> Generate(qvGeoInstrument eModel, double* pfMm) {
    qvInstrument eInstrument = QV_INSTRUMENT_GUITAR;
    QvGeoUtils::Get_eGeoInstrument_To_eInstrument(eModel, &eInstrument, nullptr);
    boost::shared_ptr<QvGeometry> spContainer, spInstrument;
    if (!QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(eInstrument, &eModel, spInstrument, spContainer)) return nullptr;
    *pfMm = kPageMm / spContainer->Get_spGrid()->m_fSize;
    return spInstrument;
  }
  static std::vector<qvPoint> Vertices(const boost::shared_ptr<QvGeometry>& sp) {
    std::vector<qvPoint> v;
    for (unsigned zi = 0; zi < sp->Get_nItems(QV_GEOROOT_POLYMESH); ++zi) {
      const boost::shared_ptr<QvPolyMesh> spMesh = sp->Get_spPolyMesh(zi);
      for (int f = 1; f <= spMesh->Get_nFaces(); ++f) {
        QvVector4f av[4];
        const int n = spMesh->Get_vFaceVertices(av, static_cast<unsigned long>(f));
        for (int k = 0; k < n; ++k) v.push_back({av[k].m_fX, av[k].m_fY, av[k].m_fZ});
      }
    }
    return v;
  }
  static qvBox Box(const std::vector<qvPoint>& v) {
    qvBox box;
    for (const qvPoint& p : v) box.Add(p);
    return box;
  }
  static boost::shared_ptr<QvGeometry> Part(const boost::shared_ptr<QvGeometry>& sp, qvStringedPart e, std::size_t i = 0) {
    return sp->m_vspStringedParts[e].size() > i ? sp->m_vspStringedParts[e][i] : nullptr;
  }
};

// The body's width across (z) at each of 200 stations along its length, from the neck end.
std::vector<double> Widths(const std::vector<qvPoint>& v, const qvBox& box) {
  std::vector<double> lo(200, 1e30), hi(200, -1e30), w(200, 0.0);
  const double L = box.m_fXMax - box.m_fXMin;
  for (const qvPoint& p : v) {
    const int i = std::min(199, static_cast<int>((p.x - box.m_fXMin) / L * 200.0));
    lo[i] = std::min(lo[i], p.z);
    hi[i] = std::max(hi[i], p.z);
  }
  for (int i = 0; i < 200; ++i) w[i] = hi[i] > lo[i] ? hi[i] - lo[i] : 0.0;
  return w;
}

double Extreme(const std::vector<double>& w, double a, double b, bool bMax) {
  double f = bMax ? 0.0 : 1e30;
  for (int i = static_cast<int>(a * 200); i < static_cast<int>(b * 200); ++i)
    if (w[i] > 0.0) f = bMax ? std::max(f, w[i]) : std::min(f, w[i]);
  return f;
}

// The instrument drawn from above (looking down y, x to the right) into an offscreen frame of
// its own: each visible part's faces in its material's colour, shaded by a light from above.
class QvTopFrame {
public:
  QvTopFrame(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGenRenderbuffers(2, m_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, nWidth, nHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_rb[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, m_rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, nWidth, nHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_rb[1]);
  }
  ~QvTopFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, m_rb);
    glDeleteFramebuffers(1, &m_fbo);
  }
  bool Complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

  void Draw(qvGeoInstrument eModel, const boost::shared_ptr<QvGeometry>& sp, const qvBox& view) {
    m_view = view;
    glViewport(0, 0, m_nWidth, m_nHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Screen x is the scene's x, screen y its z (the top of the picture at the smaller z), depth
    // its height: the higher part in front.
    glOrtho(view.m_fXMin, view.m_fXMax, view.m_fZMax, view.m_fZMin, -1e4, 1e4);
    glMatrixMode(GL_MODELVIEW);
    const GLdouble m[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};  // (x, y, z) -> (x, z, y)
    glLoadMatrixd(m);
    const QvGeoInstrumentRec& rec = s_kGeoInstrument[eModel];
    for (int p = 0; p < QV_STRINGEDPART_COUNT; ++p)
      for (const boost::shared_ptr<QvGeometry>& spPart : sp->m_vspStringedParts[p]) {
        if (!spPart || !spPart->m_bVisible) continue;
        const qvStringedMaterial k = Get_eStringedPart_To_eStringedMaterial(
            eModel, static_cast<qvStringedPart>(p), rec.m_eStringedScheme, rec.m_eStringedFinish, rec.m_eStringedHardware,
            rec.m_kColor, rec.m_bMatchHeadstock, rec.m_bMatchNeck, rec.m_bPickguard, rec.m_eSlideUserTex,
            spPart->Get_ziIndexWithinPart());
        QvColorRgba c(0.5, 0.5, 0.5, 1.0);
        if (k >= 0 && k < QV_STRINGEDMATERIAL_COUNT && sp->m_spStringedMaterials[k])
          c = sp->m_spStringedMaterials[k]->Get_kColor(static_cast<qvPathPart>(0));
        for (unsigned zi = 0; zi < spPart->Get_nItems(QV_GEOROOT_POLYMESH); ++zi) {
          const boost::shared_ptr<QvPolyMesh> spMesh = spPart->Get_spPolyMesh(zi);
          for (int f = 1; f <= spMesh->Get_nFaces(); ++f) {
            QvVector4f av[4];
            const int n = spMesh->Get_vFaceVertices(av, static_cast<unsigned long>(f));
            if (n < 3) continue;
            // Shaded by the face's tilt from the vertical, so that edges and rims show.
            const double ax = av[1].m_fX - av[0].m_fX, ay = av[1].m_fY - av[0].m_fY, az = av[1].m_fZ - av[0].m_fZ;
            const double bx = av[2].m_fX - av[0].m_fX, by = av[2].m_fY - av[0].m_fY, bz = av[2].m_fZ - av[0].m_fZ;
            const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            const double s = len > 0 ? 0.45 + 0.55 * std::fabs(ny) / len : 1.0;
            glColor3d(c.m_fR * s, c.m_fG * s, c.m_fB * s);
            glBegin(GL_POLYGON);
            for (int j = 0; j < n; ++j) glVertex3d(av[j].m_fX, av[j].m_fY, av[j].m_fZ);
            glEnd();
          }
        }
      }
    glFinish();
  }
  // The pixel over the scene point (x, z): its RGB.
  std::array<int, 3> At(double x, double z) const {
    const int px = static_cast<int>((x - m_view.m_fXMin) / (m_view.m_fXMax - m_view.m_fXMin) * m_nWidth);
    const int py = static_cast<int>((z - m_view.m_fZMin) / (m_view.m_fZMax - m_view.m_fZMin) * m_nHeight);
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(px, m_nHeight - 1 - py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  void WritePpm(const std::string& szPath) const {
    std::vector<unsigned char> v(static_cast<std::size_t>(m_nWidth) * m_nHeight * 4);
    glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    std::ofstream out(szPath, std::ios::binary);
    out << "P6\n" << m_nWidth << " " << m_nHeight << "\n255\n";
    for (int y = 0; y < m_nHeight; ++y)
      for (int x = 0; x < m_nWidth; ++x) out.write(reinterpret_cast<const char*>(&v[(static_cast<std::size_t>(y) * m_nWidth + x) * 4]), 3);
  }

private:
  int m_nWidth, m_nHeight;
  GLuint m_fbo = 0;
  GLuint m_rb[2] = {0, 0};
  qvBox m_view;
};

}  // namespace

TEST_F(StringedShapesTest, EveryModelHasItsFamilysProportionsScaleFretsAndPickups) {
  struct Case {
    qvGeoInstrument eModel;
    double fScale;                       // nut to saddle, mm
    double fLength, fWidth;              // the body's, mm (0: not published for the family)
    double fUpper, fWaist, fLower;       // bout and waist widths, mm (0: not measured)
    double fHole, fHoleStation;          // sound hole diameter, mm, and its centre's place on the body
    double fDepthMin, fDepthMax;         // the body's depth, mm
    std::size_t nPickupCases;            // the family's pickups (a split coil counts its two halves)
    int nJoinFret = 0;                   // the fret where the body meets the neck (0: not published)
  };
  const Case aCases[] = {
      {QV_GEOINSTRUMENT_ACOUSTIC_STEEL, 645, 508, 397, 292, 273, 397, 100, 0.28, 100, 125, 0, 14},
      {QV_GEOINSTRUMENT_ACOUSTIC_CLASSICAL, 650, 0, 365, 0, 0, 365, 85, 0, 90, 110, 0, 12},
      {QV_GEOINSTRUMENT_S_STYLE, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 3},
      {QV_GEOINSTRUMENT_T_STYLE, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 2},
      {QV_GEOINSTRUMENT_SINGLE_CUT, 648, 450, 330, 0, 0, 0, 0, 0, 45, 55, 2},
      {QV_GEOINSTRUMENT_SUPER_S_STYLE, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 3},
      {QV_GEOINSTRUMENT_HOT_ROD_S_STYLE, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 1},
      {QV_GEOINSTRUMENT_SEVEN_STRING, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 3},
      {QV_GEOINSTRUMENT_EIGHT_STRING, 686, 450, 330, 0, 0, 0, 0, 0, 40, 50, 2},
      {QV_GEOINSTRUMENT_DOUBLE_CUT, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 2},
      {QV_GEOINSTRUMENT_P_STYLE_BASS, 864, 0, 0, 0, 0, 0, 0, 0, 40, 50, 2},
      {QV_GEOINSTRUMENT_J_STYLE_BASS, 864, 0, 0, 0, 0, 0, 0, 0, 40, 50, 2},
      {QV_GEOINSTRUMENT_NECK_THROUGH_BASS, 864, 0, 0, 0, 0, 0, 0, 0, 40, 50, 2},
      {QV_GEOINSTRUMENT_TV_S, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 3},
      {QV_GEOINSTRUMENT_TV_T, 648, 450, 330, 0, 0, 0, 0, 0, 40, 50, 2},
  };
  const auto Near = [](double fMeasured, double fPublished, const char* szWhat) {
    EXPECT_NEAR(fMeasured, fPublished, 0.03 * fPublished) << szWhat;
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(static_cast<int>(c.eModel));
    double mm = 0.0;
    const boost::shared_ptr<QvGeometry> sp = Generate(c.eModel, &mm);
    ASSERT_TRUE(sp);
    ASSERT_TRUE(Part(sp, QV_STRINGEDPART_BODY));
    std::vector<qvPoint> body = Vertices(Part(sp, QV_STRINGEDPART_BODY));
    for (qvPoint& p : body) p = {p.x * mm, p.y * mm, p.z * mm};
    const qvBox box = Box(body);
    const double L = box.m_fXMax - box.m_fXMin;
    if (c.fLength > 0) Near(L, c.fLength, "body length");
    if (c.fWidth > 0) Near(box.m_fZMax - box.m_fZMin, c.fWidth, "body width");
    const double fDepth = box.m_fYMax - box.m_fYMin;
    EXPECT_GE(fDepth, c.fDepthMin * 0.97);
    EXPECT_LE(fDepth, c.fDepthMax * 1.03);
    // Bouts and waist at their stations: the upper bout the widest of the body's first third,
    // the waist the narrowest between, the lower bout the widest of its second half.
    const std::vector<double> w = Widths(body, box);
    if (c.fUpper > 0) Near(Extreme(w, 0.05, 0.35, true), c.fUpper, "upper bout");
    if (c.fWaist > 0) Near(Extreme(w, 0.3, 0.55, false), c.fWaist, "waist");
    if (c.fLower > 0) Near(Extreme(w, 0.5, 0.95, true), c.fLower, "lower bout");
    if (c.fWaist > 0) {
      EXPECT_LT(Extreme(w, 0.3, 0.55, false), 0.97 * Extreme(w, 0.05, 0.35, true)) << "a waist narrower than the upper bout";
    }
    // The sound hole: the gap in the top face along the centre line, where no top vertex lies.
    const double zc = 0.5 * (box.m_fZMin + box.m_fZMax);
    std::vector<double> xs;
    for (const qvPoint& p : body)
      if (p.y > box.m_fYMax - 0.5 && std::fabs(p.z - zc) < 3.0) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    double gap = 0.0, gapMid = 0.0;
    for (std::size_t i = 1; i < xs.size(); ++i)
      if (xs[i] - xs[i - 1] > gap) gap = xs[i] - xs[i - 1], gapMid = 0.5 * (xs[i] + xs[i - 1]);
    if (c.fHole > 0) {
      Near(gap, c.fHole, "sound hole diameter");
      if (c.fHoleStation > 0) Near((gapMid - box.m_fXMin) / L, c.fHoleStation, "sound hole station");
      EXPECT_EQ(sp->m_vspStringedParts[QV_STRINGEDPART_CHAMBER].size(), 1u);
    } else {
      EXPECT_TRUE(sp->m_vspStringedParts[QV_STRINGEDPART_CHAMBER].empty());
    }
    // Pickups where the family carries them, none on the acoustics.
    EXPECT_EQ(sp->m_vspStringedParts[QV_STRINGEDPART_PICKUPCASE].size(), c.nPickupCases);
    if (c.nPickupCases == 0) {
      EXPECT_TRUE(sp->m_vspStringedParts[QV_STRINGEDPART_PICKUPPOLE].empty());
      EXPECT_TRUE(sp->m_vspStringedParts[QV_STRINGEDPART_PICKUPRING].empty());
      EXPECT_TRUE(sp->m_vspStringedParts[QV_STRINGEDPART_KNOB].empty());
    }
    // Scale: the nut (the fretboard's near end) to the saddles' line; the frets by equal
    // temperament from the nut on the published scale.
    ASSERT_TRUE(Part(sp, QV_STRINGEDPART_FRETBOARD));
    ASSERT_FALSE(sp->m_vspStringedParts[QV_STRINGEDPART_SADDLE].empty());
    const double nut = Box(Vertices(Part(sp, QV_STRINGEDPART_FRETBOARD))).m_fXMin * mm;
    const double saddle = Box(Vertices(Part(sp, QV_STRINGEDPART_SADDLE))).CentreX() * mm;
    Near(saddle - nut, c.fScale, "scale");
    // The body's neck end at its published fret: where equal temperament puts that fret.
    if (c.nJoinFret > 0) {
      EXPECT_NEAR(box.m_fXMin - nut, c.fScale * (1.0 - std::pow(2.0, -c.nJoinFret / 12.0)), 2.0) << "neck joint";
    }
    const std::vector<boost::shared_ptr<QvGeometry>>& frets = sp->m_vspStringedParts[QV_STRINGEDPART_FRET];
    ASSERT_GE(frets.size(), 19u);
    for (std::size_t n = 1; n <= frets.size(); ++n) {
      const double x = Box(Vertices(frets[n - 1])).CentreX() * mm;
      EXPECT_NEAR(x - nut, c.fScale * (1.0 - std::pow(2.0, -static_cast<double>(n) / 12.0)), 0.5) << "fret " << n;
    }
    EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_vPanelLog().empty());
  }
}

TEST_F(StringedShapesTest, TheAcousticsSoundHoleIsADarkDiscAtItsStationFromAbove) {
  std::string why;
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &why)) << "headless GL: " << why;
  QvTopFrame frame(960, 400);
  ASSERT_TRUE(frame.Complete());
  const char* szShots = std::getenv("QV_STRINGED_SHOTS");
  for (int m = QV_GEOINSTRUMENT_ACOUSTIC_STEEL; m <= QV_GEOINSTRUMENT_TV_T; ++m) {
    const qvGeoInstrument eModel = static_cast<qvGeoInstrument>(m);
    const bool bAcoustic = eModel == QV_GEOINSTRUMENT_ACOUSTIC_STEEL || eModel == QV_GEOINSTRUMENT_ACOUSTIC_CLASSICAL;
    if (!bAcoustic && !szShots) continue;
    SCOPED_TRACE(m);
    double mm = 0.0;
    const boost::shared_ptr<QvGeometry> sp = Generate(eModel, &mm);
    ASSERT_TRUE(sp);
    // The view: the whole instrument along x, across z as wide as the picture's shape allows.
    qvBox all;
    for (int p = 0; p < QV_STRINGEDPART_COUNT; ++p)
      for (const boost::shared_ptr<QvGeometry>& spPart : sp->m_vspStringedParts[p])
        if (spPart && spPart->m_bVisible)
          for (const qvPoint& q : Vertices(spPart)) all.Add(q);
    const double cz = 0.5 * (all.m_fZMin + all.m_fZMax), half = 0.5 * (all.m_fXMax - all.m_fXMin) * 400.0 / 960.0;
    qvBox view = all;
    view.m_fZMin = cz - half;
    view.m_fZMax = cz + half;
    frame.Draw(eModel, sp, view);
    if (szShots) frame.WritePpm(std::string(szShots) + "/model_" + std::to_string(m) + ".ppm");
    if (!bAcoustic) continue;
    EXPECT_TRUE(sp->m_vspStringedParts[QV_STRINGEDPART_PICKUPCASE].empty());
    EXPECT_TRUE(sp->m_vspStringedParts[QV_STRINGEDPART_PICKUPPOLE].empty());
    if (eModel != QV_GEOINSTRUMENT_ACOUSTIC_STEEL) continue;
    // Where the published figures put the hole: its centre 0.28 of the body from the neck end, on
    // the neck's line; its radius 50 mm.
    const qvBox body = Box(Vertices(Part(sp, QV_STRINGEDPART_BODY)));
    const double L = body.m_fXMax - body.m_fXMin;
    const double hx = body.m_fXMin + 0.28 * L, hz = 0.5 * (body.m_fZMin + body.m_fZMax);
    const double r = 50.0 / mm;
    const auto Dark = [](const std::array<int, 3>& c) { return c[0] < 60 && c[1] < 60 && c[2] < 60; };
    const auto Print = [](const std::array<int, 3>& c) {
      return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    };
    // Inside the disc: dark, at its centre and around it (the strings cross it: off their line).
    for (const auto& d : {std::pair<double, double>{0.0, 0.0}, {0.6, 0.0}, {-0.6, 0.0}, {0.0, 0.7}, {0.0, -0.7},
                          {0.45, 0.45}, {-0.45, -0.45}}) {
      const std::array<int, 3> c = frame.At(hx + d.first * r, hz + d.second * r + (d.second == 0.0 ? 0.12 * r : 0.0));
      EXPECT_TRUE(Dark(c)) << "inside the hole at " << d.first << ", " << d.second << ": " << Print(c);
    }
    // Just outside it the top: the body's colour, not the dark inside.
    for (const auto& d : {std::pair<double, double>{1.3, 0.2}, {-1.3, 0.2}, {0.0, 1.35}, {0.0, -1.35}}) {
      const std::array<int, 3> c = frame.At(hx + d.first * r, hz + d.second * r);
      EXPECT_FALSE(Dark(c)) << "the top beside the hole at " << d.first << ", " << d.second << ": " << Print(c);
    }
  }
}
