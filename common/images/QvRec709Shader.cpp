// The view capture's Rec. 709 colour correction.
#include "images/QvRec709Shader.h"

#include "basics/QvDisplayChanges.h"
#include "geometry/QvViewCaptureTexture.h"
#include "images/QvColorProfile.h"
#include "maths/MCOLORSPACE.h"

namespace {

// The list is a local static, so the address the constructor hands to the base class stays valid
// however long it is kept. It is built on first use.
const OpenGLShader::qvUniformTypes& Rec709UniformTypes() {
  // These names are the same strings the setters below pass, so renaming a uniform means changing
  // both places.
  static const OpenGLShader::qvUniformTypes s_types = {{"tex", QV_OPENGLUNIFORM_INT_TOO},
                                                       {"gamma", QV_OPENGLUNIFORM_FLOAT},
                                                       {"displayMat", QV_OPENGLUNIFORM_MAT3},
                                                       {"rec709MatInv", QV_OPENGLUNIFORM_MAT3},
                                                       {"d65CAMat", QV_OPENGLUNIFORM_MAT3}};
  return s_types;
}

}  // namespace

OpenGLRec709Shader::OpenGLRec709Shader(const QvGLRect* /*pBounds*/)
    : OpenGLShader("Rec709", false, &Rec709UniformTypes()) {
  // Without a program the uniforms are skipped, but the listener below is registered either way,
  // so the destructor's removal always has a registration to match.
  if (programObject()) setUniforms();
  // The callback holds only a weak pointer to the flag, not the shader itself. If it runs once the
  // shader is gone, the lock fails and nothing is touched. It makes no GL call, so it needs no
  // current context.
  std::weak_ptr<std::atomic<bool>> wpChanged = m_spScreensChanged;
  m_idScreensListener = QvDisplayChanges::Add_fnListener([wpChanged] {
    if (const auto sp = wpChanged.lock()) sp->store(true);
  });
}

OpenGLRec709Shader::~OpenGLRec709Shader() { QvDisplayChanges::Remove_Listener(m_idScreensListener); }

void OpenGLRec709Shader::setUniforms() {
  setUniformWithIScalar("tex", 0);
  setUniformForDisplay();
  setUniformForRec709();
  setUniformForChromaticAdaptation();
  // Comes after the setters, once all five values are in place. The screen-change path keeps the
  // same order.
  setShaderUniforms();
}

void OpenGLRec709Shader::setUniformForDisplay() {
  // One profile object supplies the description, chromaticity and gamma, so the stored description
  // belongs to the values set here. The next screen change is compared against it.
  const ColorProfile<float> profile;
  m_szDisplayProfileDescription = profile.GetProfileDescription();
  const ColorSpace<float> space(profile.GetDisplayChromaticity(), profile.GetDisplayGamma());
  m_fDisplayGamma = space.gamma();
  setUniformWithFScalar("gamma", m_fDisplayGamma);
  setUniformWith3x3FMatrix("displayMat", false, space.CIEMatrix().getMatrix(), 1);
}

void OpenGLRec709Shader::setUniformForRec709() {
  // Only the inverse matrix is read from this space, so the gamma of 0 plays no part. Nothing here
  // depends on the display, which is why a screen change does not call this method again.
  const ColorSpace<float> rec709(TRec709WorkingSpace<float>(), 0.0f);
  setUniformWith3x3FMatrix("rec709MatInv", false, rec709.CIEMatrixInv().getMatrix(), 1);
}

void OpenGLRec709Shader::setUniformForChromaticAdaptation() {
  const ColorProfile<float> profile;
  const ChromaticAdaptation<float> adaptation(profile.GetMediaWhitePoint());
  setUniformWith3x3FMatrix("d65CAMat", false, adaptation.CAMatrix().getMatrix(), 1);
}

std::string OpenGLRec709Shader::profileDescription() { return ColorProfileBase().GetProfileDescription(); }

bool OpenGLRec709Shader::appDidChangeScreenParamsNotification() {
  const std::string szNow = profileDescription();
  // An empty description keeps the uniforms of the last known profile. After a recompute the
  // stored description equals the new one, so a repeated signal for the same profile stops here.
  if (szNow.empty() || szNow == m_szDisplayProfileDescription) return false;
  setUniformForDisplay();
  setUniformForChromaticAdaptation();
  setShaderUniforms();
  return true;
}

bool OpenGLRec709Shader::draw() {
  // The exchange reads and clears the flag in one step. Several signals between two draws cost one
  // check, and a signal arriving during the recompute sets the flag again for the next draw.
  if (m_spScreensChanged->exchange(false)) appDidChangeScreenParamsNotification();
  if (m_pQuad) m_pQuad->bind();
  return true;
}
