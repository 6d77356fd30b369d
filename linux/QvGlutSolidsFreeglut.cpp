#include "QvGlutSolidsFreeglut.h"

#include <GL/freeglut.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "basics/QvSystemLog.h"

namespace {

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
  glutInitErrorFunc(OnStartError);
  if (setjmp(s_jmpStart) != 0) return false;
  glutInit(&argc, argv);
  glutInitErrorFunc(OnDrawError);
  return true;
}

bool Get_bGlut() {
  static int s_iState = 0;  // 0 not tried, 1 started, -1 cannot start
  if (s_iState == 0) {
    s_iState = StartGlut() ? 1 : -1;
    if (s_iState < 0) QvSystemLog::Error(L"GLUT cannot start, its solids are not drawn: " + Wide(s_szReason));
  }
  return s_iState > 0;
}

}  // namespace

bool QvGlutSolidsFreeglut::Draw(qvGLMesh eMesh, bool bSolid, double fSize, double fRadius, double fOuterRadius,
                                int nSlices, int nStacks, double fBase, double fHeight) {
  if (!Get_bGlut()) return false;
  switch (eMesh) {
    case QV_GLMESH_SPHERE:
      bSolid ? glutSolidSphere(fRadius, nSlices, nStacks) : glutWireSphere(fRadius, nSlices, nStacks);
      return true;
    case QV_GLMESH_CONE:
      bSolid ? glutSolidCone(fBase, fHeight, nSlices, nStacks) : glutWireCone(fBase, fHeight, nSlices, nStacks);
      return true;
    case QV_GLMESH_CUBE:
      bSolid ? glutSolidCube(fSize) : glutWireCube(fSize);
      return true;
    case QV_GLMESH_TORUS:
      bSolid ? glutSolidTorus(fRadius, fOuterRadius, nSlices, nStacks)
             : glutWireTorus(fRadius, fOuterRadius, nSlices, nStacks);
      return true;
    case QV_GLMESH_DODECAHEDRON:
      bSolid ? glutSolidDodecahedron() : glutWireDodecahedron();
      return true;
    case QV_GLMESH_TEAPOT:
      bSolid ? glutSolidTeapot(fSize) : glutWireTeapot(fSize);
      return true;
    case QV_GLMESH_OCTAHEDRON:
      bSolid ? glutSolidOctahedron() : glutWireOctahedron();
      return true;
    case QV_GLMESH_TETRAHEDRON:
      bSolid ? glutSolidTetrahedron() : glutWireTetrahedron();
      return true;
    case QV_GLMESH_ICOSAHEDRON:
      bSolid ? glutSolidIcosahedron() : glutWireIcosahedron();
      return true;
  }
  return false;
}
