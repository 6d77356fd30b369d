// QvGlutSolidsFreeglut: the drawing kit's GLUT solids drawn by freeglut (the one file that includes
// its header is QvGlutSolidsFreeglut.cpp).
#pragma once

#include "images/QvGlutSolids.h"

class QvGlutSolidsFreeglut : public QvGlutSolids {
public:
  // freeglut is opened and started at the first draw (glutInit, which connects to the X display of
  // DISPLAY). Where it cannot start, freeglut would end the whole process; its error hook jumps back
  // out of the start instead. Then, or where the library is missing, every draw is false, the reason
  // logged once.
  bool Draw(qvGLMesh eMesh, bool bSolid, double fSize, double fRadius, double fOuterRadius, int nSlices, int nStacks,
            double fBase, double fHeight) override;
};
