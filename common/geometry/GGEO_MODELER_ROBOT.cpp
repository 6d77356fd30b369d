// Two self-contained demonstrations: a robot of boxes drawn in immediate-mode OpenGL that walks
// on a turntable, and a quad-edge tetrahedron printed face by face and vertex by vertex.
#include "geometry/GGEO_MODELER.h"

#include <GL/gl.h>

#include <ostream>

#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_VERTEX.h"

namespace {

// The robot's animation. Only the thread that draws touches it (the main thread), so it is not
// guarded.
struct RobotAnimation {
  float afArm[2] = {0.0f, 0.0f};
  float afLeg[2] = {0.0f, 0.0f};
  float fTurn = 0.0f;
  bool bArm1 = false, bLeg1 = false, bLeg2 = false;
};
RobotAnimation s_robot;

// The unit cube from −1 to 0 on each axis, six quads without normals.
void DrawCube(float, float, float) {
  glPushMatrix();
  glBegin(GL_QUADS);
  // Top, bottom, front, back, left, right.
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, -1.0f);
  glVertex3f(-1.0f, 0.0f, -1.0f);
  glVertex3f(-1.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, -1.0f, 0.0f);
  glVertex3f(-1.0f, -1.0f, 0.0f);
  glVertex3f(-1.0f, -1.0f, -1.0f);
  glVertex3f(0.0f, -1.0f, -1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(-1.0f, 0.0f, 0.0f);
  glVertex3f(-1.0f, -1.0f, 0.0f);
  glVertex3f(0.0f, -1.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, -1.0f);
  glVertex3f(0.0f, -1.0f, -1.0f);
  glVertex3f(-1.0f, -1.0f, -1.0f);
  glVertex3f(-1.0f, 0.0f, -1.0f);
  glVertex3f(-1.0f, 0.0f, 0.0f);
  glVertex3f(-1.0f, 0.0f, -1.0f);
  glVertex3f(-1.0f, -1.0f, -1.0f);
  glVertex3f(-1.0f, -1.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, -1.0f, 0.0f);
  glVertex3f(0.0f, -1.0f, -1.0f);
  glVertex3f(0.0f, 0.0f, -1.0f);
  glEnd();
  glPopMatrix();
}

void DrawRobotPart(float r, float g, float b, float x, float y, float z, float sx, float sy, float sz) {
  glPushMatrix();
  glColor3f(r, g, b);
  glTranslatef(x, y, z);
  glScalef(sx, sy, sz);
  DrawCube(0.0f, 0.0f, 0.0f);
  glPopMatrix();
}

// The stand-alone parts, each at its own place; the robot repeats their work with its offsets.
[[maybe_unused]] void DrawHead(float x, float y, float z) { DrawRobotPart(1, 1, 1, x, y, z, 2, 2, 2); }
[[maybe_unused]] void DrawTorso(float x, float y, float z) { DrawRobotPart(0, 0, 1, x, y, z, 3, 5, 1); }
[[maybe_unused]] void DrawArm(float x, float y, float z) { DrawRobotPart(1, 0, 0, x, y, z, 1, 4, 1); }
[[maybe_unused]] void DrawLeg(float x, float y, float z) { DrawRobotPart(1, 1, 0, x, y, z, 1, 5, 1); }

// A swing between −15 and 15 degrees: up while the flag is clear (or set, with bUpWhenSet), the
// flag turning at either end.
void SwingLimb(float* pfAngle, bool* pbFlag, bool bUpWhenSet) {
  const bool bUp = bUpWhenSet ? *pbFlag : !*pbFlag;
  *pfAngle += bUp ? 1.0f : -1.0f;
  if (*pfAngle >= 15.0f) *pbFlag = !bUpWhenSet;
  if (*pfAngle <= -15.0f) *pbFlag = bUpWhenSet;
}

void DrawLimb(float fAngle, float r, float g, float b, float x, float y, float z, float sy) {
  glPushMatrix();
  glTranslatef(0.0f, -0.5f, 0.0f);
  glRotatef(fAngle, 1.0f, 0.0f, 0.0f);
  DrawRobotPart(r, g, b, x, y, z, 1.0f, sy, 1.0f);
  glPopMatrix();
}

void DrawRobot(float x, float y, float z) {
  glPushMatrix();
  glTranslatef(x, y, z);
  DrawRobotPart(1, 1, 1, 1.0f, 2.0f, 0.0f, 2, 2, 2);
  DrawRobotPart(0, 0, 1, 1.5f, 0.0f, 0.0f, 3, 5, 1);
  SwingLimb(&s_robot.afArm[0], &s_robot.bArm1, false);
  DrawLimb(s_robot.afArm[0], 1, 0, 0, 2.5f, 0.0f, -0.5f, 4.0f);
  s_robot.afArm[1] -= 1.0f;
  DrawLimb(s_robot.afArm[1], 1, 0, 0, -1.5f, 0.0f, -0.5f, 4.0f);
  SwingLimb(&s_robot.afLeg[0], &s_robot.bLeg1, false);
  DrawLimb(s_robot.afLeg[0], 1, 1, 0, -0.5f, -5.0f, -0.5f, 5.0f);
  SwingLimb(&s_robot.afLeg[1], &s_robot.bLeg2, true);
  DrawLimb(s_robot.afLeg[1], 1, 1, 0, 1.5f, -5.0f, -0.5f, 5.0f);
  glPopMatrix();
}

void PrintCell(const boost::shared_ptr<QvQeCell>& spCell, std::ostream& out) {
  QvQeCellFaceIterator faces(spCell);
  while (QvQeFace* pFace = faces.next()) {
    out << "face " << pFace->getID() << ": ";
    QvQeEdge* pFirst = pFace->getEdge();
    QvQeEdge* pEdge = pFirst;
    do {
      if (!pEdge) break;
      out << (pEdge->Dest() ? pEdge->Dest()->getID() : 0u) << ' ';
      pEdge = pEdge->Lnext();
    } while (pEdge != pFirst);
    out << '\n';
  }
  QvQeCellVertexIterator vertices(spCell);
  while (QvQeVertex* pVertex = vertices.next()) {
    out << "vertex " << pVertex->getID() << ": ";
    QvQeEdge* pFirst = pVertex->getEdge();
    QvQeEdge* pEdge = pFirst;
    do {
      if (!pEdge) break;
      out << (pEdge->Left() ? pEdge->Left()->getID() : 0u) << ' ';
      pEdge = pEdge->Onext();
    } while (pEdge != pFirst);
    out << '\n';
  }
}

}  // namespace

void QvGeoModeler::DrawRobot_GL() {
  s_robot.fTurn += 1.0f;
  if (s_robot.fTurn >= 360.0f) s_robot.fTurn = 0.0f;
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -30.0f);
  glRotatef(s_robot.fTurn, 0.0f, 1.0f, 0.0f);
  DrawRobot(0.0f, 0.0f, 0.0f);
  glPopMatrix();
}

QvGeoModeler::RobotState QvGeoModeler::Get_robotState() {
  return RobotState{{s_robot.afArm[0], s_robot.afArm[1]}, {s_robot.afLeg[0], s_robot.afLeg[1]}, s_robot.fTurn};
}

void QvGeoModeler::ResetRobot() { s_robot = RobotAnimation(); }

bool QvGeoModeler::QuadEdge_Test(int /*iUnused*/, std::ostream& out) {
  boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  if (spCell) PrintCell(spCell, out);
  QvQeCell::Kill(spCell);
  return true;
}
