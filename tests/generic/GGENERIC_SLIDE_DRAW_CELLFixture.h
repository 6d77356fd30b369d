// What the drawing tests of the page cells share: a headless frame cleared to black with blending
// as the view draws, a cell on a slide's page, and pixels read back as 0-255 components.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <array>

#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "support/QvHeadlessGL.h"

class QvCellDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_spSlide = boost::make_shared<QvSlide>();
    m_spCanvas = boost::make_shared<QvSlideCanvas>();
    m_spSlide->Add(m_spCanvas, false);
  }
  void TearDown() override { glDisable(GL_BLEND); }
  boost::shared_ptr<QvSlideCell> NewCell(qvSlideCell eKind) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
    spCell->m_eSlideCell = eKind;
    m_spCanvas->Add_spSlideCell(spCell);
    spCell->Set_spParentItem(m_spCanvas);
    return spCell;
  }
  static void Fill(QvSlideCell& cell, double r, double g, double b, double a) {
    double ac[4] = {r, g, b, a};
    cell.Set_cColor(QV_PATHPART_FILL, ac);
  }
  std::array<int, 4> Pixel(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  // A role colour at the alpha it is drawn with, over the black frame.
  static std::array<int, 3> OverBlack(double r, double g, double b, double a) {
    return {static_cast<int>(r * a * 255.0 + 0.5), static_cast<int>(g * a * 255.0 + 0.5), static_cast<int>(b * a * 255.0 + 0.5)};
  }
  static void ExpectRgb(const std::array<int, 4>& px, const std::array<int, 3>& rgb, int iTolerance = 3) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], rgb[k], iTolerance) << "channel " << k;
  }
  static bool Black(const std::array<int, 4>& px) { return px[0] < 8 && px[1] < 8 && px[2] < 8; }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
};
