#include "QvGlutSolidsFreeglut.h"

#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"

#include <GL/freeglut.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// freeglut is opened at the first solid drawn rather than by the loader at the program's start: linked
// in, it and the X input libraries it brings along were bound by every start for solids the first
// frame seldom shows. Its entry points, each as freeglut declares it, of the library the program was
// built against; where it is missing, the start below says so with GLUT's own failures.
struct QvGlutLibs final : QvSharedLibrary {
  QvGlutLibs() : QvSharedLibrary(QV_GLUT_SONAME, {QV_GLUT_SONAME}, nullptr) {}
  Required<decltype(&::glutInit)> glutInit{this, "glutInit"};
  Required<decltype(&::glutInitErrorFunc)> glutInitErrorFunc{this, "glutInitErrorFunc"};
  Required<decltype(&::glutSolidSphere)> glutSolidSphere{this, "glutSolidSphere"};
  Required<decltype(&::glutWireSphere)> glutWireSphere{this, "glutWireSphere"};
  Required<decltype(&::glutSolidCone)> glutSolidCone{this, "glutSolidCone"};
  Required<decltype(&::glutWireCone)> glutWireCone{this, "glutWireCone"};
  Required<decltype(&::glutSolidCube)> glutSolidCube{this, "glutSolidCube"};
  Required<decltype(&::glutWireCube)> glutWireCube{this, "glutWireCube"};
  Required<decltype(&::glutSolidTorus)> glutSolidTorus{this, "glutSolidTorus"};
  Required<decltype(&::glutWireTorus)> glutWireTorus{this, "glutWireTorus"};
  Required<decltype(&::glutSolidDodecahedron)> glutSolidDodecahedron{this, "glutSolidDodecahedron"};
  Required<decltype(&::glutWireDodecahedron)> glutWireDodecahedron{this, "glutWireDodecahedron"};
  Required<decltype(&::glutSolidTeapot)> glutSolidTeapot{this, "glutSolidTeapot"};
  Required<decltype(&::glutWireTeapot)> glutWireTeapot{this, "glutWireTeapot"};
  Required<decltype(&::glutSolidOctahedron)> glutSolidOctahedron{this, "glutSolidOctahedron"};
  Required<decltype(&::glutWireOctahedron)> glutWireOctahedron{this, "glutWireOctahedron"};
  Required<decltype(&::glutSolidTetrahedron)> glutSolidTetrahedron{this, "glutSolidTetrahedron"};
  Required<decltype(&::glutWireTetrahedron)> glutWireTetrahedron{this, "glutWireTetrahedron"};
  Required<decltype(&::glutSolidIcosahedron)> glutSolidIcosahedron{this, "glutSolidIcosahedron"};
  Required<decltype(&::glutWireIcosahedron)> glutWireIcosahedron{this, "glutWireIcosahedron"};
};

// Opened by the first draw, before GLUT starts; read by every later draw (the main thread's).
const QvGlutLibs& Glut() { return QvSharedLibrary::Get<QvGlutLibs>(); }

std::jmp_buf s_jmpStart;
char s_szReason[256] = "";

std::wstring Wide(const char* sz) {
  const std::string s(sz);
  return std::wstring(s.begin(), s.end());
}

[[noreturn]] void OnStartError(const char* szFormat, va_list args) {
  std::vsnprintf(s_szReason, sizeof s_szReason, szFormat, args);
  std::longjmp(s_jmpStart, 1);
}

// After the start an error only goes to the log: freeglut's own answer would end the process.
void OnDrawError(const char* szFormat, va_list args) {
  char sz[256];
  std::vsnprintf(sz, sizeof sz, szFormat, args);
  QvSystemLog::Error(L"GLUT: " + Wide(sz));
}

// Only trivially destroyed objects live between the jump and its target.
bool StartGlut() {
  static char szName[] = "quirabelle";
  static char* argv[] = {szName, nullptr};
  static int argc = 1;
  Glut().glutInitErrorFunc(OnStartError);
  if (setjmp(s_jmpStart) != 0) return false;
  Glut().glutInit(&argc, argv);
  Glut().glutInitErrorFunc(OnDrawError);
  return true;
}

bool Get_bGlut() {
  static int s_iState = 0;  // 0 not tried, 1 started, -1 cannot start
  if (s_iState == 0) {
    if (!Glut().Get_bOpen())
      std::snprintf(s_szReason, sizeof s_szReason, "%s", Glut().Get_szWhy().c_str());
    else if (StartGlut())
      s_iState = 1;
    if (s_iState == 0) {
      s_iState = -1;
      QvSystemLog::Error(L"GLUT cannot start, its solids are not drawn: " + Wide(s_szReason));
    }
  }
  return s_iState > 0;
}

}  // namespace

bool QvGlutSolidsFreeglut::Draw(qvGLMesh eMesh, bool bSolid, double fSize, double fRadius, double fOuterRadius,
                                int nSlices, int nStacks, double fBase, double fHeight) {
  if (!Get_bGlut()) return false;
  switch (eMesh) {
    case QV_GLMESH_SPHERE:
      bSolid ? Glut().glutSolidSphere(fRadius, nSlices, nStacks) : Glut().glutWireSphere(fRadius, nSlices, nStacks);
      return true;
    case QV_GLMESH_CONE:
      bSolid ? Glut().glutSolidCone(fBase, fHeight, nSlices, nStacks)
             : Glut().glutWireCone(fBase, fHeight, nSlices, nStacks);
      return true;
    case QV_GLMESH_CUBE:
      bSolid ? Glut().glutSolidCube(fSize) : Glut().glutWireCube(fSize);
      return true;
    case QV_GLMESH_TORUS:
      bSolid ? Glut().glutSolidTorus(fRadius, fOuterRadius, nSlices, nStacks)
             : Glut().glutWireTorus(fRadius, fOuterRadius, nSlices, nStacks);
      return true;
    case QV_GLMESH_DODECAHEDRON:
      bSolid ? Glut().glutSolidDodecahedron() : Glut().glutWireDodecahedron();
      return true;
    case QV_GLMESH_TEAPOT:
      bSolid ? Glut().glutSolidTeapot(fSize) : Glut().glutWireTeapot(fSize);
      return true;
    case QV_GLMESH_OCTAHEDRON:
      bSolid ? Glut().glutSolidOctahedron() : Glut().glutWireOctahedron();
      return true;
    case QV_GLMESH_TETRAHEDRON:
      bSolid ? Glut().glutSolidTetrahedron() : Glut().glutWireTetrahedron();
      return true;
    case QV_GLMESH_ICOSAHEDRON:
      bSolid ? Glut().glutSolidIcosahedron() : Glut().glutWireIcosahedron();
      return true;
  }
  return false;
}
