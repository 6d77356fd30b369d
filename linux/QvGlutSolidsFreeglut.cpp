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
// frame seldom shows. Its entry points, each as freeglut declares it.
// clang-format off
#define QV_GLUT_ENTRY_POINTS(X)                                                                               \
  X(glutInit) X(glutInitErrorFunc) X(glutSolidSphere) X(glutWireSphere) X(glutSolidCone) X(glutWireCone)      \
  X(glutSolidCube) X(glutWireCube) X(glutSolidTorus) X(glutWireTorus) X(glutSolidDodecahedron)                \
  X(glutWireDodecahedron) X(glutSolidTeapot) X(glutWireTeapot) X(glutSolidOctahedron) X(glutWireOctahedron)   \
  X(glutSolidTetrahedron) X(glutWireTetrahedron) X(glutSolidIcosahedron) X(glutWireIcosahedron)
// clang-format on

struct QvGlutLibs {
#define QV_GLUT_MEMBER(name) decltype(&::name) name = nullptr;
  QV_GLUT_ENTRY_POINTS(QV_GLUT_MEMBER)
#undef QV_GLUT_MEMBER
};

// The entry points of the library the program was built against, all found, or false with *pszWhy.
bool LoadGlut(QvGlutLibs* pLibs, std::string* pszWhy) {
  void* pLib = QvSharedLibrary::Open(QV_GLUT_SONAME, pszWhy);
  bool bAll = pLib != nullptr;
#define QV_GLUT_FIND(name) bAll = QvSharedLibrary::Find(&pLib, 1, &pLibs->name, #name, QV_GLUT_SONAME, pszWhy) && bAll;
  QV_GLUT_ENTRY_POINTS(QV_GLUT_FIND)
#undef QV_GLUT_FIND
  return bAll;
}

// Set once by the first draw, before GLUT starts; read by every later draw (the main thread's).
QvGlutLibs s_glut;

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
  s_glut.glutInitErrorFunc(OnStartError);
  if (setjmp(s_jmpStart) != 0) return false;
  s_glut.glutInit(&argc, argv);
  s_glut.glutInitErrorFunc(OnDrawError);
  return true;
}

bool Get_bGlut() {
  static int s_iState = 0;  // 0 not tried, 1 started, -1 cannot start
  if (s_iState == 0) {
    std::string szWhy;
    if (!LoadGlut(&s_glut, &szWhy))
      std::snprintf(s_szReason, sizeof s_szReason, "%s", szWhy.c_str());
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
      bSolid ? s_glut.glutSolidSphere(fRadius, nSlices, nStacks) : s_glut.glutWireSphere(fRadius, nSlices, nStacks);
      return true;
    case QV_GLMESH_CONE:
      bSolid ? s_glut.glutSolidCone(fBase, fHeight, nSlices, nStacks)
             : s_glut.glutWireCone(fBase, fHeight, nSlices, nStacks);
      return true;
    case QV_GLMESH_CUBE:
      bSolid ? s_glut.glutSolidCube(fSize) : s_glut.glutWireCube(fSize);
      return true;
    case QV_GLMESH_TORUS:
      bSolid ? s_glut.glutSolidTorus(fRadius, fOuterRadius, nSlices, nStacks)
             : s_glut.glutWireTorus(fRadius, fOuterRadius, nSlices, nStacks);
      return true;
    case QV_GLMESH_DODECAHEDRON:
      bSolid ? s_glut.glutSolidDodecahedron() : s_glut.glutWireDodecahedron();
      return true;
    case QV_GLMESH_TEAPOT:
      bSolid ? s_glut.glutSolidTeapot(fSize) : s_glut.glutWireTeapot(fSize);
      return true;
    case QV_GLMESH_OCTAHEDRON:
      bSolid ? s_glut.glutSolidOctahedron() : s_glut.glutWireOctahedron();
      return true;
    case QV_GLMESH_TETRAHEDRON:
      bSolid ? s_glut.glutSolidTetrahedron() : s_glut.glutWireTetrahedron();
      return true;
    case QV_GLMESH_ICOSAHEDRON:
      bSolid ? s_glut.glutSolidIcosahedron() : s_glut.glutWireIcosahedron();
      return true;
  }
  return false;
}
