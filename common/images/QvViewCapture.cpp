// The OpenGL view capture.
//
// Sections:
// ---- Render paths ----
// ---- Capture base ----
// ---- Movie capture ----
#include "images/QvViewCapture.h"

#include <GL/glew.h>

#include "basics/QvLessonBounds.h"
#include "basics/QvSystemLog.h"
#include "geometry/QvViewCaptureTexture.h"
#include "images/QvRec709Shader.h"

// ---- Render paths -------------------------------------------------------------------------------

namespace {

using qvViewCaptureRender = void (*)(const OpenGLViewCaptureBaseAttributes*, OpenGLVBOQuad*);
// Shared by every capture object, as the corrected path is a choice of the whole program.
qvViewCaptureRender s_glRenderFuncPtr = glRenderOnly;

}  // namespace

// The quad's bind() is the step that draws, so it has to come between binding and unbinding the
// texture. The target is disabled again so that later fixed-pipeline drawing is not textured.
void glRenderOnly(const OpenGLViewCaptureBaseAttributes* pAttribs, OpenGLVBOQuad* pQuad) {
  if (!pAttribs || !pQuad) return;
  glEnable(pAttribs->viewTextureTarget);
  glBindTexture(pAttribs->viewTextureTarget, pAttribs->viewTextureName);
  pQuad->bind();
  glBindTexture(pAttribs->viewTextureTarget, 0);
  glDisable(pAttribs->viewTextureTarget);
}

void glRenderUsingRec709Shader(const OpenGLViewCaptureBaseAttributes* pAttribs, OpenGLVBOQuad* pQuad) {
  if (!pAttribs || !pQuad) return;
  glEnable(pAttribs->viewTextureTarget);
  // Program 0 (no shader could be made) draws with the fixed pipeline, as the plain path.
  glUseProgram(pAttribs->programObject);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(pAttribs->viewTextureTarget, pAttribs->viewTextureName);
  pQuad->bind();
  glBindTexture(pAttribs->viewTextureTarget, 0);
  // Returning to program 0 keeps later drawing from running through the colour correction.
  glUseProgram(0);
  glDisable(pAttribs->viewTextureTarget);
}

// ---- Capture base -------------------------------------------------------------------------------

OpenGLViewCaptureBase::OpenGLViewCaptureBase(const QvGLRect* pSubFrame, unsigned eReadBuffer)
    : OpenGLFBO(pSubFrame ? &pSubFrame->size : nullptr) {
  // Set before the quad and the texture are made, since both take their size from it. A null
  // sub-frame leaves the default rectangle.
  m_attribs.subFrame = pSubFrame ? *pSubFrame : QvGLRect{};
  m_upViewQuad.reset(new OpenGLVBOQuad(&m_attribs.subFrame.size));
  s_glRenderFuncPtr = glRenderOnly;
  newOpenGLViewTexture(eReadBuffer);
}

// Defined here because the header just forward-declares the classes its unique_ptr members hold,
// and deleting them needs the full types.
OpenGLViewCaptureBase::~OpenGLViewCaptureBase() = default;

void OpenGLViewCaptureBase::newOpenGLViewTexture(unsigned eReadBuffer) {
  const QvGLRect bounds{{0, 0}, m_attribs.subFrame.size};
  m_upViewTexture.reset(new OpenGLViewTexture(&bounds, 0x85BE /* GL_STORAGE_CACHED_APPLE */, eReadBuffer));
  // Name 0 means the texture could not be made. The attributes then keep their earlier values,
  // which are zeros when called from the constructor.
  if (!m_upViewTexture->name()) {
    QvSystemLog::Error(L">> ERROR: OpenGL View Capture Base - Failure Instantiating a view texture object!");
    return;
  }
  m_attribs.viewTextureName = m_upViewTexture->name();
  m_attribs.viewTextureTarget = m_upViewTexture->target();
}

// Runs once per object. The shader object is kept even when its program is 0, so a failure is
// logged a single time and not retried on the next enabling.
void OpenGLViewCaptureBase::newOpenGLRec709Shader() {
  if (m_upRec709) return;
  m_upRec709.reset(new OpenGLRec709Shader(&m_attribs.subFrame));
  m_attribs.programObject = m_upRec709->programObject();
  if (!m_attribs.programObject)
    QvSystemLog::Error(
        L">> ERROR: OpenGL View Capture Base - Failure Instantiating Rec 709 Shader (color correction filter)!");
}

// The shader belongs to this object but the chosen path is shared. Another capture that never
// enabled correction then goes through the shader path with program 0, which draws as the plain
// path does.
void OpenGLViewCaptureBase::enableColorCorrection() {
  newOpenGLRec709Shader();
  s_glRenderFuncPtr = glRenderUsingRec709Shader;
}

void OpenGLViewCaptureBase::disableColorCorrection() { s_glRenderFuncPtr = glRenderOnly; }

void OpenGLViewCaptureBase::render() { s_glRenderFuncPtr(&m_attribs, m_upViewQuad.get()); }

// The view is copied into the texture before update() redraws the frame buffer; the other way
// round, each frame would show the view as it was one capture earlier.
void OpenGLViewCaptureBase::Step() {
  if (m_upViewTexture) m_upViewTexture->copy();
  update();
}

void* OpenGLViewCaptureBase::captureSubFrame() {
  Step();
  m_attribs.readback = readback();
  return m_attribs.readback;
}

void OpenGLViewCaptureBase::captureSubFrameToBuffer(void* pData) {
  Step();
  copyToBuffer(pData);
}

void OpenGLViewCaptureBase::captureSubFrameToPixelBuffer(PixelBuffer* pPixels) {
  Step();
  copyToPixelBuffer(pPixels);
}

// Sizes alone are compared, so a rectangle that differs just in its origin is ignored and not
// stored.
void OpenGLViewCaptureBase::setBounds(const QvGLRect* pSubFrame) {
  if (!pSubFrame || (pSubFrame->size.width == m_attribs.subFrame.size.width &&
                     pSubFrame->size.height == m_attribs.subFrame.size.height))
    return;
  setSize(&pSubFrame->size);
  m_upViewQuad->setSize(&pSubFrame->size);
  const QvGLRect bounds{{0, 0}, pSubFrame->size};
  m_upViewTexture->setBounds(&bounds);
  // Read again because rebuilding the texture can give it a new name, and the render paths bind
  // whatever name the attributes hold.
  m_attribs.viewTextureName = m_upViewTexture->name();
  m_attribs.subFrame = *pSubFrame;
}

// ---- Movie capture ------------------------------------------------------------------------------

OpenGLViewCapture::OpenGLViewCapture(const QvGLRect* pSubFrame, unsigned eReadBuffer, const std::string& szDirectory,
                                     const std::string& szPrefix)
    : OpenGLViewCaptureBase(pSubFrame, eReadBuffer),
      m_mediaSampleSize(pSubFrame ? pSubFrame->size : QvGLSize{}),
      m_szDirectory(szDirectory),
      m_szPrefix(szPrefix) {}

OpenGLViewCapture::~OpenGLViewCapture() { releaseMediaSampleExporter(); }

void OpenGLViewCapture::startMediaSampleExporter() {
  if (m_upExporter) return;
  // Stored before the checks below, so after a refusal moviePath() names a movie for which no
  // exporter exists. capture() still works then, without recording.
  m_szMoviePath = m_mediaPathname.pathnameWithDirectory(m_szDirectory, m_szPrefix, "mov");
  // The movie and the frames' and encoder's files beside it stay inside a lesson they are made in.
  for (const char* szBeside : {"", ".samples", ".temp"})
    if (!QvLessonBounds::Get_bMayChange(std::filesystem::path(m_szMoviePath + szBeside))) return;
  m_upExporter.reset(new QTMediaSampleExporter(m_szMoviePath, &m_mediaSampleSize, 30));
}

void OpenGLViewCapture::finalized() {
  // stop() sets m_bMediaExported once it has asked for the finish, so a stopped movie is not
  // finalized a second time here.
  if (m_bMediaExported || !m_upExporter) return;
  m_upExporter->exportFinalize();
  exported();
}

bool OpenGLViewCapture::exported() {
  // The end, made or failed: a failed movie ends the wait as well.
  const bool bMade = m_upExporter ? m_upExporter->waitUntilEnded() : false;
  // Set even without an exporter or after a failure, so finalized() has nothing more to do for
  // this movie.
  m_bMediaExported = true;
  return bMade;
}

void OpenGLViewCapture::releaseMediaSampleExporter() {
  finalized();
  // After stop(), finalized() returns at once without waiting, and this wait is what lets the
  // exporter end before it is destroyed.
  if (m_upExporter) m_upExporter->waitUntilEnded();
  m_upExporter.reset();
}

void OpenGLViewCapture::start() {
  // Has to come first: startMediaSampleExporter() keeps an existing exporter, so without the
  // release the new recording would go on in the old movie.
  releaseMediaSampleExporter();
  startMediaSampleExporter();
  m_eState = QV_VIEWCAPTURE_CAPTURING;
  // Cleared last, because releasing the previous movie reads this flag and may set it.
  m_bMediaExported = false;
}

void OpenGLViewCapture::pause() {
  if (m_eState == QV_VIEWCAPTURE_CAPTURING) {
    m_eState = QV_VIEWCAPTURE_PAUSED;
  } else if (m_eState == QV_VIEWCAPTURE_PAUSED) {
    m_eState = QV_VIEWCAPTURE_CAPTURING;
  }
}

void OpenGLViewCapture::stop() {
  if (m_upExporter) m_upExporter->exportFinalize();
  // Here the flag means that finishing has been requested; the exporter may still be writing, and
  // exported() is the call that waits.
  m_bMediaExported = true;
  m_eState = QV_VIEWCAPTURE_STOPPED;
}

void OpenGLViewCapture::capture() {
  if (m_eState != QV_VIEWCAPTURE_CAPTURING) return;
  // Null when there is no exporter or it has no buffer to give. The frame is then captured to the
  // pixel pack's memory and does not enter the movie.
  void* pSample = m_upExporter ? m_upExporter->pixelBuffer() : nullptr;
  if (!pSample) {
    captureSubFrame();
    return;
  }
  captureSubFrameToBuffer(pSample);
  // Called after the buffer has been filled, since this hands the frame on to be written.
  m_upExporter->exportAsync();
}

void OpenGLViewCapture::enableIndicator() {
  if (m_upExporter) m_upExporter->enableIndicator();
}

void OpenGLViewCapture::disableIndicator() {
  if (m_upExporter) m_upExporter->disableIndicator();
}

unsigned OpenGLViewCapture::count() const { return m_upExporter ? static_cast<unsigned>(m_upExporter->count()) : 0; }

bool OpenGLViewCapture::isSuspended() const { return m_upExporter && m_upExporter->isSuspended(); }

void OpenGLViewCapture::setBounds(const QvGLRect* pSubFrame) {
  if (!pSubFrame || (pSubFrame->size.width == m_mediaSampleSize.width && pSubFrame->size.height == m_mediaSampleSize.height))
    return;
  m_mediaSampleSize = pSubFrame->size;
  // A movie in progress is stopped before the frame size changes, so it never receives frames of
  // two sizes. Recording goes on just after another start(), which opens a new file.
  if (!m_bMediaExported) stop();
  OpenGLViewCaptureBase::setBounds(pSubFrame);
}
