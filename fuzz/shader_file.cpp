// Shader files of the resource folder are read whole and handed to the GL's compiler: any bytes
// as a fragment shader file of the resource folder either build a program or are refused with the
// reason, and a refused build holds no GL program. A file the loader refuses (over the size bound,
// a directive the program's shaders do not use) never reaches the driver: its source is not kept.
// Runs in a headless EGL context of its own (Mesa's surfaceless platform); without one there is
// nothing to check.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvGLProgram.h"
#include "QvFuzzScratch.h"

namespace {

bool MakeContext() {
  const auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return false;
  const EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
    return false;
  const EGLint aConfig[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint nConfigs = 0;
  if (!eglChooseConfig(display, aConfig, &config, 1, &nConfigs) || nConfigs < 1) return false;
  const EGLint aSurface[] = {EGL_WIDTH, 8, EGL_HEIGHT, 8, EGL_NONE};
  const EGLSurface surface = eglCreatePbufferSurface(display, config, aSurface);
  const EGLint aContext[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, aContext);
  return surface != EGL_NO_SURFACE && context != EGL_NO_CONTEXT && eglMakeCurrent(display, surface, surface, context) &&
         QvGLEW::GlewInit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const bool s_bContext = MakeContext();
  if (!s_bContext) return 0;
  // The scratch folder is the resource folder for the run: the loader reads nothing elsewhere.
  static const QvFuzzScratchFolder s_folder("shader");
  static const bool s_bFolder = [] {
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(s_folder.m_fsFolder.string()));
    return true;
  }();
  (void)s_bFolder;
  const std::filesystem::path fsVert = s_folder.m_fsFolder / "fuzz.vert", fsFrag = s_folder.m_fsFolder / "fuzz.frag";
  std::ofstream(fsVert) << "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
  std::ofstream(fsFrag, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  {
    QvGLProgram program;
    program.Set_bReportFailures(false);
    const bool bBuilt = program.Init_WithFileName(QvUtf8::Decode(fsVert.string()), QvUtf8::Decode(fsFrag.string()));
    if (bBuilt != (program.Get_nProgram() != 0)) __builtin_trap();
    if (!bBuilt && program.Get_szLastError().empty()) __builtin_trap();
    // Past the bound the text is refused before any compiling.
    if (nSize > QvGLProgram::kMaxShaderFileBytes) {
      if (bBuilt || !program.Get_szFragmentSource().empty()) __builtin_trap();
    } else if (!program.Get_szFragmentSource().empty() && program.Get_szFragmentSource().size() != nSize) {
      __builtin_trap();
    }
  }
  return 0;
}
