// OpenGLRec709Shader: the view capture's colour correction, the "Rec709" program of the resource
// folder fed with the main display's gamma, its RGB to XYZ matrix, the Bradford adaptation from its
// white to D65 and the XYZ to Rec. 709 matrix. A screen change recomputes the display's uniforms
// when the display profile's description changed. Implemented in QvRec709Shader.cpp. The thread
// whose GL context is current; GLEW initialised first.
#pragma once

#include "geometry/QvViewCaptureFBO.h"
#include "geometry/QvViewCaptureShader.h"

#include <atomic>
#include <memory>
#include <string>

class OpenGLVBOQuad;

class OpenGLRec709Shader : public OpenGLShader {
public:
  // The program and all five uniforms; programObject() is 0 when "Rec709" cannot be built.
  explicit OpenGLRec709Shader(const QvGLRect* pBounds);
  ~OpenGLRec709Shader() override;
  OpenGLRec709Shader(const OpenGLRec709Shader&) = delete;
  OpenGLRec709Shader& operator=(const OpenGLRec709Shader&) = delete;

  void setUniforms();
  void setUniformForDisplay();
  void setUniformForRec709();
  void setUniformForChromaticAdaptation();
  // The main display's profile description; empty without a profile.
  static std::string profileDescription();
  // The platform's screen-change signal: a profile with another description recomputes "gamma",
  // "displayMat" and "d65CAMat"; the same description changes nothing. True when recomputed. The
  // shader hears the signal through QvDisplayChanges and answers it at its next draw, where its GL
  // context is current.
  bool appDidChangeScreenParamsNotification();
  float displayGamma() const { return m_fDisplayGamma; }
  // Draws the bound texture's quad; the capture sets it before executing the shader.
  void Set_pQuad(OpenGLVBOQuad* pQuad) { m_pQuad = pQuad; }
  bool draw() override;

private:
  float m_fDisplayGamma = 0.0f;
  std::string m_szDisplayProfileDescription;
  OpenGLVBOQuad* m_pQuad = nullptr;
  std::shared_ptr<std::atomic<bool>> m_spScreensChanged = std::make_shared<std::atomic<bool>>(false);
  unsigned m_idScreensListener = 0;
};
