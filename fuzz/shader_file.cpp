// Shader files of the resource folder are read whole and handed to the GL's compiler: any bytes
// as a fragment shader file either build a program or are refused with the reason, and a refused
// build holds no GL program. Runs in a headless EGL context of its own (Mesa's surfaceless
// platform); without one there is nothing to check.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "basics/QvUtf8.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvGLProgram.h"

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
  static const std::filesystem::path fsFolder = std::filesystem::temp_directory_path();
  static const std::string szStem = "qv-fuzz-shader-" + std::to_string(::getpid());
  const std::filesystem::path fsVert = fsFolder / (szStem + ".vert"), fsFrag = fsFolder / (szStem + ".frag");
  std::ofstream(fsVert) << "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
  std::ofstream(fsFrag, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  {
    QvGLProgram program;
    program.Set_bReportFailures(false);
    const bool bBuilt = program.Init_WithFileName(QvUtf8::Decode(fsVert.string()), QvUtf8::Decode(fsFrag.string()));
    if (bBuilt != (program.Get_nProgram() != 0)) __builtin_trap();
    if (!bBuilt && program.Get_szLastError().empty()) __builtin_trap();
    if (program.Get_szFragmentSource().size() != nSize) __builtin_trap();
  }
  std::error_code ec;
  std::filesystem::remove(fsVert, ec);
  std::filesystem::remove(fsFrag, ec);
  return 0;
}
