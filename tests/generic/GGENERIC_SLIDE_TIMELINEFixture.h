// What the timeline tests share: a lesson whose slide has sections of bare changes, and a frame of
// 1024 x 600 (a frame buffer of the headless context, larger than its own picture) that the
// timeline is drawn into at zoom 1, one unit a pixel, so that its boxes are recorded for the next
// event and its pixels can be read back.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <boost/make_shared.hpp>

#include <memory>
#include <string>

#include "GGENERIC_DocRootFixture.h"
#include "geometry/QvGLFBO.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvHeadlessGL.h"

class QvTimelineFixture : public QvDocRootTest {
protected:
  static constexpr int kW = 1024, kH = 600;

  void TearDown() override {
    QvGLFBO::Disable();
    m_upColor.reset();
    m_upFbo.reset();
    QvDocRootTest::TearDown();
  }
  // The new project's slide with the sections given by their numbers of changes.
  void Song(std::initializer_list<int> anChanges) {
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    QvItem::DeleteAll(m_spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
    for (const int n : anChanges) {
      const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
      for (int i = 0; i < n; ++i) spSection->Add(boost::make_shared<QvChange>());
      m_spSlide->Add(spSection, false);
    }
    Library()->Update_fBeatBox();
  }
  void Frame(float fZoom = 1.0f) {
    std::string why;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &why)) << why;
    if (!m_upFbo) {
      m_upFbo = std::make_unique<QvGLFBO>();
      m_upColor = std::make_unique<QvGLFBORenderbuffer>(GL_RGBA8, kW, kH);
      m_upFbo->AttachRenderBuffer(m_upColor->Get_nId(), GL_COLOR_ATTACHMENT0);
    }
    m_upFbo->Bind(GL_FRAMEBUFFER);
    glViewport(0, 0, kW, kH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kW, 0, kH, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->Draw_GL(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH), true, fZoom, nullptr);
    glFinish();
  }

  boost::shared_ptr<QvSlide> m_spSlide;

private:
  std::unique_ptr<QvGLFBO> m_upFbo;
  std::unique_ptr<QvGLFBORenderbuffer> m_upColor;
};
