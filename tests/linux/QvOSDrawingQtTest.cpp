// Vector drawings drawn through the platform's painter into an image with no window: the flip of
// the destination, vertex paths against rsvg-convert's rendering of the same path written as SVG,
// strokes, backgrounds, shadows, right-aligned text and the test shapes, read back as pixels; views
// taken as pictures, and images as one-page PDF documents read by poppler's pdfinfo and pdftoppm.
#include "QvOSDrawingQt.h"

#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "images/QvDrawing.h"
#include "images/QvTextAttributes.h"
#include "support/QvRunProgram.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The fixture's pictures are squares of this side, and At and Mismatch count on it. The SVG text
// in Rsvg and the destinations passed to OSDrawing_Draw spell out 100 themselves, so a new side
// has to be changed there too.
constexpr int kSide = 100;
// The helpers pass red as the fill colour and blue as the stroke colour, so a pixel's colour tells
// which part of a path was drawn.
const double kRed[4] = {1, 0, 0, 1}, kBlue[4] = {0, 0, 1, 1};

// SetUp gives a test a white picture and makes a painter on it the focus. The test then draws
// through QvOSDrawing's static functions, which take no painter, and reads the result from
// m_image. Drawing, Rectangle and Vertices build the input; At, IsRed, IsWhite and Mismatch judge
// the output.
class QvOSDrawingQtTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // This has to come before the QApplication is built, since Qt picks its platform plugin in
    // that constructor.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // and outlast this function.
    static int argc = 1;
    static char name[] = "test_linux_platform";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so one made earlier by another suite of the
    // same binary is used as it is.
    if (!qApp) new QApplication(argc, argv);
  }
  void SetUp() override {
    m_image = QImage(kSide, kSide, QImage::Format_ARGB32);
    m_image.fill(Qt::white);
    m_spPainter = boost::make_shared<QvOSPainterQt>(&m_image);
    QvOSDrawing::Set_spFocus(m_spPainter);
    std::random_device rd;
    // The random number keeps test runs going on at the same time from writing into one another's
    // folder.
    m_fsFolder = fs::temp_directory_path() / ("qv-osdrawing-" + std::to_string(rd()));
    fs::create_directories(m_fsFolder);
  }
  void TearDown() override {
    // The focus and the view's function are handed to static setters, so the state is reset here
    // before the next test sets its own.
    QvOSDrawing::Reset_ProcessState();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(m_fsFolder, ec);
  }
  // A drawing of one layer holding the paths.
  static boost::shared_ptr<QvDrawing> Drawing(const std::vector<boost::shared_ptr<QvDrawingPath>>& vspPaths) {
    // An empty list of paths still gives a drawing with one layer. The text test relies on this
    // when it takes layer 0 of Drawing({}) and fills in its text.
    const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
    for (const boost::shared_ptr<QvDrawingPath>& spPath : vspPaths) spLayer->m_vspPaths.push_back(spPath);
    spDrawing->m_vspLayers.push_back(spLayer);
    return spDrawing;
  }
  static boost::shared_ptr<QvDrawingPath> Rectangle(float x0, float y0, float x1, float y1) {
    // The stroke's fill is NONE, so the blue and the line width of 1 stay unseen until a test
    // gives the stroke a fill. In a destination of 0 to 100 one unit of the corners is one pixel
    // of the picture.
    const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>(
        QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, kRed, kBlue, 1.0f, QV_DRAWINGSHAPE_RECTANGLE);
    spPath->m_fShapeX0 = x0;
    spPath->m_fShapeY0 = y0;
    spPath->m_fShapeX1 = x1;
    spPath->m_fShapeY1 = y1;
    return spPath;
  }
  // A red vertex path of (status, x, y) vertices, closed.
  static boost::shared_ptr<QvDrawingPath> Vertices(const std::vector<std::tuple<qvDrawingStatus, float, float>>& v) {
    // With the shape NONE the outline comes from the vertices added below, in the order given, and
    // not from the corner fields that Rectangle sets.
    const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>(
        QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, kRed, kBlue, 1.0f, QV_DRAWINGSHAPE_NONE);
    for (const auto& [eStatus, x, y] : v)
      spPath->Add_spVertex(boost::make_shared<QvDrawingVertex>(eStatus, x, y, 0.0f));
    spPath->m_bClosed = true;
    return spPath;
  }
  // The colour at a point of the focus (origin lower left).
  QColor At(int x, int y) const { return m_image.pixelColor(x, kSide - 1 - y); }
  // The limits leave room for slightly blended pixels. A pixel halfway between red and white is
  // neither IsRed nor IsWhite.
  static bool IsRed(const QColor& k) { return k.red() > 200 && k.green() < 60 && k.blue() < 60; }
  static bool IsWhite(const QColor& k) { return k.red() > 240 && k.green() > 240 && k.blue() > 240; }
  // rsvg-convert's rendering of the path data, red on white, in the focus's coordinates (y up).
  QImage Rsvg(const std::string& szPathData) const {
    const fs::path fsSvg = m_fsFolder / "path.svg", fsPng = m_fsFolder / "path.png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the converter reads it. The matrix maps y to 100 - y: the point (10, 10) of the path
    // lands 90 rows below the top, which is where At(10, 10) looks to within a pixel.
    std::ofstream(fsSvg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                         << "<rect width='100' height='100' fill='white'/>"
                         << "<path transform='matrix(1 0 0 -1 0 100)' fill='red' d='" << szPathData << "'/></svg>";
    // Starting from -1 means that a run which sets no status counts as failed and gives a null
    // image, which the caller asserts against.
    int iStatus = -1;
    QvRunProgram({"/usr/bin/rsvg-convert", "-o", fsPng.string(), fsSvg.string()}, &iStatus);
    return iStatus == 0 ? QImage(QString::fromStdString(fsPng.string())) : QImage();
  }
  // The share of pixels whose red-or-not differs between the two pictures.
  double Mismatch(const QImage& other) const {
    // A null or differently sized picture counts as a complete mismatch, which also keeps
    // pixelColor below within the other picture's bounds.
    if (other.size() != m_image.size()) return 1.0;
    int nDiffer = 0;
    // Green tells the two colours apart: it is 0 in red and 255 in white. Blended edge pixels fall
    // to one side of 128 or the other, so two renderers may disagree along an outline even when
    // the shapes agree.
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        nDiffer += (m_image.pixelColor(x, y).green() < 128) != (other.pixelColor(x, y).green() < 128);
    return static_cast<double>(nDiffer) / (kSide * kSide);
  }
  // The image is declared before the painter that draws into it. Members are destroyed in reverse
  // order, so the fixture lets go of its painter while the image still exists.
  QImage m_image;
  boost::shared_ptr<QvOSPainterQt> m_spPainter;
  fs::path m_fsFolder;
};

}  // namespace

TEST_F(QvOSDrawingQtTest, TheFlipMirrorsTheDrawingInItsDestination) {
  // The flip maps y to 100 - y. The points at 65 and 95 lie five pixels outside the band on either
  // side, so they catch a shifted or stretched band that the middle point would miss.
  QvOSDrawing::OSDrawing_Draw(Drawing({Rectangle(20, 10, 80, 30)}), 0, 0, 100, 100, true);
  EXPECT_TRUE(IsRed(At(50, 80))) << "10 to 30 is drawn from 70 to 90";
  EXPECT_TRUE(IsWhite(At(50, 20)));
  EXPECT_TRUE(IsWhite(At(50, 65)));
  EXPECT_TRUE(IsWhite(At(50, 95)));
  // Drawing paints over what is there, so the flipped band has to be wiped before the unflipped
  // one is checked.
  m_image.fill(Qt::white);
  QvOSDrawing::OSDrawing_Draw(Drawing({Rectangle(20, 10, 80, 30)}), 0, 0, 100, 100, false);
  EXPECT_TRUE(IsRed(At(50, 20)));
  EXPECT_TRUE(IsWhite(At(50, 80)));
}

// Curve vertices in threes make cubic segments; a Line vertex drops an unfinished group.
TEST_F(QvOSDrawingQtTest, VertexPathsMatchTheSamePathRenderedByRsvg) {
  using S = qvDrawingStatus;
  const S L = QV_DRAWINGSTATUS_LINE, C = QV_DRAWINGSTATUS_CURVE;
  // The first Line vertex is the starting point. In the second case two Curve vertices are
  // followed by a Line, so they vanish and the path goes straight from (10, 10) to (90, 10). In
  // the third, six Curve vertices make two segments, the second starting at (50, 50) where the
  // first ended.
  const struct {
    const char* szWhat;
    std::vector<std::tuple<qvDrawingStatus, float, float>> vVertices;
    const char* szSvg;
  } aCases[] = {
      {"Line, Curve, Curve, Curve",
       {{L, 10, 10}, {C, 10, 90}, {C, 90, 90}, {C, 90, 10}},
       "M10 10 C10 90 90 90 90 10 Z"},
      {"Line, Curve, Curve, Line",
       {{L, 10, 10}, {C, 10, 90}, {C, 90, 90}, {L, 90, 10}, {L, 50, 60}},
       "M10 10 L90 10 L50 60 Z"},
      {"two segments",
       {{L, 10, 50}, {C, 10, 90}, {C, 50, 90}, {C, 50, 50}, {C, 50, 10}, {C, 90, 10}, {C, 90, 50}},
       "M10 50 C10 90 50 90 50 50 C50 10 90 10 90 50 Z"},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    m_image.fill(Qt::white);
    QvOSDrawing::OSDrawing_Draw(Drawing({Vertices(c.vVertices)}), 0, 0, 100, 100, false);
    const QImage rsvg = Rsvg(c.szSvg);
    ASSERT_FALSE(rsvg.isNull());
    // The limit is fewer than 100 of the 10,000 pixels, which allows for different edge smoothing
    // but not for a missing or misplaced segment.
    EXPECT_LT(Mismatch(rsvg), 0.01);
  }
  // The dropped vertices are not drawn: the curve's bulge above the line stays white.
  EXPECT_TRUE(IsWhite(At(30, 5)));
}

TEST_F(QvOSDrawingQtTest, AGradientStrokeIsStrokedInItsSolidColour) {
  const boost::shared_ptr<QvDrawingPath> spPath = Rectangle(20, 20, 80, 80);
  spPath->m_eFill[QV_PATHPART_FILL] = QV_DRAWINGFILL_NONE;
  spPath->m_eFill[QV_PATHPART_STROKE] = QV_DRAWINGFILL_LINEAR_GRADIENT;
  // A stroke 6 wide is centred on the outline, so the left side at x = 20 covers 17 to 23 and the
  // pixel read at 20 is well inside it.
  spPath->m_fLineWidth = 6.0f;
  QvOSDrawing::OSDrawing_Draw(Drawing({spPath}), 0, 0, 100, 100, false);
  const QColor k = At(20, 50);
  EXPECT_TRUE(k.blue() > 200 && k.red() < 60) << k.name().toStdString();
  EXPECT_TRUE(IsWhite(At(50, 50))) << "no fill";
}

TEST_F(QvOSDrawingQtTest, TheBackgroundIsTheFillColourOrTheFixedRainbow) {
  const boost::shared_ptr<QvDrawing> spDrawing = Drawing({});
  spDrawing->m_eFill = QV_DRAWINGFILL_SOLID;
  spDrawing->m_kColor = QvColorRgba(0, 0, 1, 1);
  QvOSDrawing::OSDrawing_Draw(spDrawing, 10, 10, 90, 90, false);
  EXPECT_EQ(At(50, 50), QColor(0, 0, 255));
  EXPECT_TRUE(IsWhite(At(5, 5))) << "only the destination";
  spDrawing->m_eFill = QV_DRAWINGFILL_RADIAL_GRADIENT;
  // The rainbow fills the whole destination and hides the blue square of the first drawing, so the
  // picture needs no wiping. The drawing's colour is still blue here, which is why red at the left
  // edge shows that it is ignored.
  QvOSDrawing::OSDrawing_Draw(spDrawing, 0, 0, 100, 100, false);
  EXPECT_TRUE(IsRed(At(0, 50))) << "red at the left whatever the drawing's colour";
  const QColor kMiddle = At(50, 50);
  EXPECT_TRUE(kMiddle.green() > 200 && kMiddle.red() < 30 && kMiddle.blue() < 30) << "green at the half";
  const QColor kRight = At(99, 50);
  EXPECT_TRUE(kRight.red() > 100 && kRight.blue() > 100 && kRight.green() < 30) << "purple at the right";
}

TEST_F(QvOSDrawingQtTest, ALayerWithAnEffectCastsAShadowDownAndRight) {
  const boost::shared_ptr<QvDrawing> spDrawing = Drawing({Rectangle(20, 40, 60, 80)});
  // The drawing's list gives a pointer of a more general type, so it is cast down to reach the
  // layer's own fields.
  const boost::shared_ptr<QvDrawingLayer> spLayer =
      boost::dynamic_pointer_cast<QvDrawingLayer>(spDrawing->m_vspLayers[0]);
  spLayer->m_vspEffects.push_back(boost::make_shared<QvDrawingEffect>());
  QvOSDrawing::OSDrawing_Draw(spDrawing, 0, 0, 100, 100, false);
  EXPECT_TRUE(IsRed(At(40, 60)));
  // The rectangle ends at x = 60 and y = 40, so a shadow here has moved more than 5 to the right
  // and more than 5 down.
  const QColor kShadow = At(65, 35);  // beside and below the rectangle, within the offset
  // Black at 0.3 leaves 0.7 of the white: 255 * 0.7 = 178.5.
  EXPECT_NEAR(kShadow.red(), 255 * 0.7, 12) << "black at 0.3 over white";
  EXPECT_TRUE(IsWhite(At(65, 75))) << "no shadow above";
}

TEST_F(QvOSDrawingQtTest, RightAlignedTextEndsAtTheBoxsRightEdge) {
  const boost::shared_ptr<QvDrawing> spDrawing = Drawing({});
  const boost::shared_ptr<QvDrawingLayer> spLayer =
      boost::dynamic_pointer_cast<QvDrawingLayer>(spDrawing->m_vspLayers[0]);
  spLayer->m_spTextAttributes = boost::make_shared<QvTextAttributes>();
  spLayer->m_spTextAttributes->m_wszFontName = L"DejaVu Sans";
  spLayer->m_spTextAttributes->m_fSize[0] = 20.0f;
  spLayer->m_spTextAttributes->m_eAlign = QV_TEXTALIGN_RIGHT;
  spLayer->m_wszText = L"HH";
  spLayer->m_fTextX0 = 10;
  spLayer->m_fTextX1 = 90;
  spLayer->m_fTextY0 = 30;
  spLayer->m_fTextY1 = 70;
  QvOSDrawing::OSDrawing_Draw(spDrawing, 0, 0, 100, 100, false);
  // The bounds start inverted, so the first dark pixel sets all four. If no text is drawn, xRight
  // stays -1 and the assertion below stops the test.
  int xRight = -1, xLeft = kSide, yLow = kSide, yHigh = -1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (At(x, y).red() < 128) {
        xRight = std::max(xRight, x);
        xLeft = std::min(xLeft, x);
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
      }
  ASSERT_GE(xRight, 0) << "the text is drawn";
  // The box ends at x = 90, so its last column of pixels is 89.
  EXPECT_NEAR(xRight, 89, 3) << "the glyphs end at the box's right edge, less their side bearing";
  // Centred text would straddle 50 and left-aligned text would begin near 10, so this rules out
  // both.
  EXPECT_GT(xLeft, 50);
  EXPECT_NEAR((yLow + yHigh) / 2.0, 50.0, 4.0) << "in the box's vertical middle";
}

TEST_F(QvOSDrawingQtTest, TheTestShapesAreTheirGreysTheirCirclesOrNothing) {
  // This copy keeps the white picture, so that one comparison can show that not a single pixel was
  // touched.
  const QImage blank = m_image;
  QvOSDrawing::OSDrawing_DrawTestShape(QV_DRAWINGSHAPE_CROSS_X, 0, 0, 100, 100);
  EXPECT_EQ(m_image, blank) << "a Cross X draws nothing";
  QvOSDrawing::OSDrawing_DrawTestShape(QV_DRAWINGSHAPE_RECTANGLE, 0, 0, 100, 100);
  EXPECT_TRUE(IsWhite(At(0, 50))) << "inset by 1";
  EXPECT_EQ(At(4, 50), QColor(170, 170, 170)) << "light grey from 1 to 8";
  EXPECT_EQ(At(50, 50), QColor(85, 85, 85)) << "dark grey inside 8";
  m_image.fill(Qt::white);
  // A ring 5.3 wide on a radius of 5 covers distances from 2.35 to 7.65 from the centre. The
  // points read at y = 29 are about 4 above the centres at 25, so they fall inside it.
  QvOSDrawing::OSDrawing_DrawTestShape(QV_DRAWINGSHAPE_ELLIPSE, 0, 0, 100, 100);
  // Seven circles of diameter 10, centred at x = 10, 20, ... 70 and y = 25, ringed 5.3 wide.
  for (int i = 1; i <= 7; ++i) EXPECT_LT(At(10 * i, 29).red(), 100) << "the ring of circle " << i;
  // An eighth circle would be centred at x = 80 and its ring would reach 87.65, covering this
  // point.
  EXPECT_TRUE(IsWhite(At(85, 25))) << "no eighth circle";
  EXPECT_TRUE(IsWhite(At(10, 60)));
}

TEST_F(QvOSDrawingQtTest, ALayerGivesItsPathsAndEffectsByIndexAndNothingElse) {
  QvDrawingLayer layer;
  layer.m_vspPaths.push_back(Rectangle(0, 0, 1, 1));
  layer.m_vspPaths.push_back(boost::make_shared<QvDrawingEffect>());
  layer.m_vspEffects.push_back(boost::make_shared<QvDrawingEffect>());
  EXPECT_TRUE(layer.Get_spDrawingPath(0));
  // The index counts places in the list and does not skip entries of another kind: the effect at 1
  // gives null, as does index 2 past the end.
  EXPECT_FALSE(layer.Get_spDrawingPath(1)) << "an effect in the path list is no path";
  EXPECT_FALSE(layer.Get_spDrawingPath(2));
  EXPECT_TRUE(layer.Get_spDrawingEffect(0));
  EXPECT_FALSE(layer.Get_spDrawingEffect(1));
}

TEST_F(QvOSDrawingQtTest, TheViewsFocusIsLockedWhileTheRenderCommandDraws) {
  QvOSDrawing::OSDrawing_LockFocus(true);
  EXPECT_EQ(QvOSDrawing::Get_spFocus(), m_spPainter) << "no main view: nothing locked";
  // The view gets a picture of its own, so the test can tell which of the two painters received
  // the drawing.
  QImage view(kSide, kSide, QImage::Format_ARGB32);
  view.fill(Qt::white);
  const boost::shared_ptr<QvOSPainterQt> spView = boost::make_shared<QvOSPainterQt>(&view);
  QvOSDrawing::Set_fnViewFocus([spView] { return spView; });
  // The lock, the drawing and the unlock depend on their order. While locked, the drawing goes to
  // the view's painter and m_image stays white; the unlock puts the earlier focus back.
  QvOSDrawing::OSDrawing_LockFocus(true);
  QvOSDrawing::OSDrawing_Draw(Drawing({Rectangle(0, 0, 100, 100)}), 0, 0, 100, 100, false);
  QvOSDrawing::OSDrawing_LockFocus(false);
  EXPECT_TRUE(IsRed(view.pixelColor(50, 50)));
  EXPECT_TRUE(IsWhite(At(50, 50)));
  EXPECT_EQ(QvOSDrawing::Get_spFocus(), m_spPainter);
  EXPECT_TRUE(QvOSDrawing::OSDrawing_Print());
}

namespace {

// pdfinfo's word on a document written to the folder: "Pages" and "Page size" lines.
std::string PdfInfo(const QByteArray& pdf, const fs::path& fsFile) {
  // The temporary stream closes the file at the end of this statement, so pdfinfo reads a complete
  // document.
  std::ofstream(fsFile, std::ios::binary).write(pdf.constData(), pdf.size());
  int iStatus = -1;
  return QvRunProgram({"/usr/bin/pdfinfo", fsFile.string()}, &iStatus);
}

// Gives the value after a key in pdfinfo's text, without the padding: "Pages:     1" gives "1". A
// key that is not found gives an empty string, so a failed run of pdfinfo shows as a failed
// comparison in the test.
std::string Line(const std::string& szInfo, const std::string& szKey) {
  const std::size_t n = szInfo.find(szKey + ":");
  if (n == std::string::npos) return {};
  std::size_t nValue = szInfo.find_first_not_of(' ', n + szKey.size() + 1);
  return szInfo.substr(nValue, szInfo.find('\n', n) - nValue);
}

}  // namespace

TEST_F(QvOSDrawingQtTest, AnImageIsAOnePagePdfOfItsSize) {
  QImage image(120, 80, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter open(&image);
  open.fillRect(0, 0, 60, 80, Qt::blue);
  // The shifted origin makes the later check meaningful: a painter that had been reset would have
  // the identity transform.
  open.translate(5, 7);
  const QByteArray pdf = PDFRepresentation(image);
  EXPECT_TRUE(open.isActive()) << "the caller's painter is left as it was";
  EXPECT_EQ(open.transform(), QTransform::fromTranslate(5, 7));
  open.end();
  const std::string szInfo = PdfInfo(pdf, m_fsFolder / "image.pdf");
  EXPECT_EQ(Line(szInfo, "Pages"), "1") << szInfo;
  // A pixel of the image becomes a point of the page, so 120 x 80 pixels make a page of 120 x 80
  // points.
  EXPECT_EQ(Line(szInfo, "Page size").substr(0, 16), "120 x 80 pts") << szInfo;
  // pdftoppm at 72 dpi gives the image back: blue on the left, white on the right.
  int iStatus = -1;
  // At 72 dots per inch a point is a pixel, so the page comes back at the image's own size. With
  // -singlefile the output is page.png, with no page number in its name.
  QvRunProgram({"/usr/bin/pdftoppm", "-r", "72", "-png", "-singlefile", (m_fsFolder / "image.pdf").string(),
                (m_fsFolder / "page").string()},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  const QImage page(QString::fromStdString((m_fsFolder / "page.png").string()));
  ASSERT_EQ(page.size(), QSize(120, 80));
  const QColor kLeft = page.pixelColor(20, 40);
  EXPECT_TRUE(kLeft.blue() > 250 && kLeft.red() < 5 && kLeft.green() < 5) << kLeft.name().toStdString();
  EXPECT_EQ(page.pixelColor(100, 40), QColor(255, 255, 255));
  EXPECT_TRUE(PDFRepresentation(QImage()).isEmpty()) << "no document of nothing";
}

TEST_F(QvOSDrawingQtTest, PdfSettingsAreKeptAsSet) {
  PDFGraphicsContext context(QRectF(0, 0, 10, 10));
  EXPECT_EQ(context.imageInterpolation(), 0u);
  EXPECT_FALSE(context.shouldAntialias());
  EXPECT_FALSE(context.isDrawingToScreen());
  // The page's painter is kept so that the settings made on the context can be checked on the
  // painter's render hints.
  QPainter* pPainter = context.beginPage();
  ASSERT_TRUE(pPainter);
  context.setImageInterpolation(4);
  EXPECT_EQ(context.imageInterpolation(), 4u) << "kept, though the painter takes the default";
  EXPECT_TRUE(pPainter->testRenderHint(QPainter::SmoothPixmapTransform));
  context.setImageInterpolation(1);
  EXPECT_FALSE(pPainter->testRenderHint(QPainter::SmoothPixmapTransform));
  context.setShouldAntialias(true);
  EXPECT_TRUE(pPainter->testRenderHint(QPainter::Antialiasing));
  context.endPage();
  // The order counts: the page is ended, then the document's bytes are taken, and after that
  // beginPage gives null.
  EXPECT_TRUE(context.PDFRepresentation().startsWith("%PDF"));
  EXPECT_FALSE(context.beginPage()) << "a finished document takes no page";
}

// A view with a child label: each picture has the view's bounds size; drawn by itself it lacks the
// child, recursively and as a bitmap it has it.
TEST_F(QvOSDrawingQtTest, ScreenshotsHaveTheViewsSizeAndTheChildrenAsAsked) {
  QWidget view;
  view.resize(160, 90);
  view.setAutoFillBackground(true);
  QPalette palette = view.palette();
  palette.setColor(QPalette::Window, Qt::white);
  view.setPalette(palette);
  // The view is the label's parent and deletes it, so the test does not.
  QLabel* pChild = new QLabel(&view);
  pChild->setGeometry(10, 10, 40, 30);
  // A child widget does not paint its palette's background unless this is set, and the red would
  // be missing from the pictures.
  pChild->setAutoFillBackground(true);
  QPalette childPalette = pChild->palette();
  childPalette.setColor(QPalette::Window, Qt::red);
  pChild->setPalette(childPalette);
  view.show();
  QApplication::processEvents();
  const QImage bitmap = QvScreenshotView::screenshotByCreatingBitmap(view);
  const QImage alone = QvScreenshotView::screenshotByDrawing(view);
  const QImage whole = QvScreenshotView::screenshotByDrawingRecursively(view);
  for (const QImage* p : {&bitmap, &alone, &whole}) EXPECT_EQ(p->size(), QSize(160, 90));
  EXPECT_EQ(whole.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(bitmap.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(alone.pixelColor(20, 20), QColor(Qt::white)) << "the view by itself, without its child";
  // Asked from another thread (a clock's), no picture is taken.
  bool bRefused = false;
  // The && chain stops at the first call that does return a picture, which leaves bRefused false.
  std::thread clock([&] {
    bRefused = QvScreenshotView::screenshotByCreatingBitmap(view).isNull() &&
               QvScreenshotView::screenshotByDrawing(view).isNull() &&
               QvScreenshotView::screenshotByDrawingRecursively(view).isNull() &&
               QvScreenshotView::screenshotByCreatingPDF(view).isEmpty();
  });
  // The join comes before bRefused is read. The main thread runs no events while it waits, so a
  // call that handed its work to that thread and waited for it would hang here.
  clock.join();
  EXPECT_TRUE(bRefused);
  const std::string szInfo = PdfInfo(QvScreenshotView::screenshotByCreatingPDF(view), m_fsFolder / "view.pdf");
  EXPECT_EQ(Line(szInfo, "Pages"), "1") << szInfo;
  EXPECT_EQ(Line(szInfo, "Page size").substr(0, 12), "160 x 90 pts") << szInfo;
}
