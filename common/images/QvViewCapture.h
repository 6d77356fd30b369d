// The OpenGL view capture: OpenGLViewCaptureBase copies the lower-left block of the view's read
// buffer into a texture, draws it (plainly or through the Rec. 709 colour correction) into its
// frame buffer and reads the pixels back top row first; OpenGLViewCapture records those frames
// into time-stamped movies (start, pause, stop, capture). Implemented in QvViewCapture.cpp. The
// thread whose GL context is the view's, which the caller makes current; GLEW initialised first.
#pragma once

#include "geometry/QvViewCaptureFBO.h"
#include "images/QvMediaSampleMovie.h"

#include <memory>
#include <string>

class OpenGLRec709Shader;
class OpenGLVBOQuad;
class OpenGLViewTexture;

struct OpenGLViewCaptureBaseAttributes {
  unsigned viewTextureName = 0;
  unsigned viewTextureTarget = 0;
  void* readback = nullptr;
  unsigned programObject = 0;
  QvGLRect subFrame;
};

// The two render paths; which one every capture draws with is one process-wide setting
// (glRenderFuncPtr, main thread): a new capture object and disableColorCorrection choose the plain
// one, enableColorCorrection the corrected one.
void glRenderOnly(const OpenGLViewCaptureBaseAttributes* pAttribs, OpenGLVBOQuad* pQuad);
void glRenderUsingRec709Shader(const OpenGLViewCaptureBaseAttributes* pAttribs, OpenGLVBOQuad* pQuad);

class OpenGLViewCaptureBase : public OpenGLFBO {
public:
  // The sub-frame's size is the frames' size; its origin is not used for copying. eReadBuffer is
  // the view's buffer the pixels come from (the view's frame buffer's colour attachment).
  OpenGLViewCaptureBase(const QvGLRect* pSubFrame, unsigned eReadBuffer);
  ~OpenGLViewCaptureBase() override;

  void enableColorCorrection();
  void disableColorCorrection();
  void render() override;
  // One frame, top row first: in the pixel pack's memory; into the memory (sub-frame width x
  // height x 4 bytes); into the pixel buffer, mirrored.
  void* captureSubFrame();
  void captureSubFrameToBuffer(void* pData);
  void captureSubFrameToPixelBuffer(PixelBuffer* pPixels);
  // A new size rebuilds the frame buffer, quad and texture; the same size does nothing.
  virtual void setBounds(const QvGLRect* pSubFrame);
  const OpenGLViewCaptureBaseAttributes& attributes() const { return m_attribs; }

private:
  void newOpenGLViewTexture(unsigned eReadBuffer);
  void newOpenGLRec709Shader();
  void Step();

  OpenGLViewCaptureBaseAttributes m_attribs;
  std::unique_ptr<OpenGLViewTexture> m_upViewTexture;
  std::unique_ptr<OpenGLVBOQuad> m_upViewQuad;
  std::unique_ptr<OpenGLRec709Shader> m_upRec709;
};

// States of a capture.
enum qvViewCaptureState : int {
  QV_VIEWCAPTURE_MADE = 0,
  QV_VIEWCAPTURE_CAPTURING = 2,
  QV_VIEWCAPTURE_STOPPED = 3,
  QV_VIEWCAPTURE_PAUSED = 4
};

class OpenGLViewCapture : public OpenGLViewCaptureBase {
public:
  // Movies go to "directory/prefix-date-time.mov" at 30 frames a second.
  OpenGLViewCapture(const QvGLRect* pSubFrame, unsigned eReadBuffer, const std::string& szDirectory,
                    const std::string& szPrefix);
  // Finishes an export in progress and waits for it.
  ~OpenGLViewCapture() override;

  // Finishes the movie in progress (waiting for it) and begins a new file.
  void start();
  // Capturing and paused swap; other states stay.
  void pause();
  // The movie is finished on the exporter's thread; nothing waits here.
  void stop();
  // One frame into the movie, while capturing only.
  void capture();
  // Waits until the stopped movie has ended, made or not; true when it was made.
  bool exported();

  void enableIndicator();
  void disableIndicator();
  unsigned count() const;
  bool isSuspended() const;
  void setMovieDirectory(const std::string& szDirectory) { m_szDirectory = szDirectory; }
  void setMoviePrefix(const std::string& szPrefix) { m_szPrefix = szPrefix; }
  void setBounds(const QvGLRect* pSubFrame) override;

  qvViewCaptureState state() const { return m_eState; }
  // The path of the movie begun last; empty before.
  const std::string& moviePath() const { return m_szMoviePath; }

private:
  void startMediaSampleExporter();
  void releaseMediaSampleExporter();
  void finalized();

  bool m_bMediaExported = true;
  QvGLSize m_mediaSampleSize;
  std::string m_szDirectory;
  std::string m_szPrefix;
  std::string m_szMoviePath;
  DefaultPathname m_mediaPathname;
  std::unique_ptr<QTMediaSampleExporter> m_upExporter;
  qvViewCaptureState m_eState = QV_VIEWCAPTURE_MADE;
};
