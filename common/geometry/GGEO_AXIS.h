// QvAxis: the axis cross the transform item draws at its origin: three lines along world x, y and
// z in red, green and blue from a window point, as long as L window units measure in the world
// there (L pixels across, L depth units along the view). Main thread, inside a frame's GL drawing.
#pragma once

class QvVector4f;

class QvAxis {
public:
  QvAxis() : QvAxis(23, 6.0) {}
  QvAxis(int nLength, double dValue) : m_nLength(nLength), m_dValue(dValue), m_bFlag(false), m_bLockedCoord{} {}
  QvAxis(int nLength, double dValue, bool bFlag, const bool abLocked[3])
      : m_nLength(nLength), m_dValue(dValue), m_bFlag(bFlag), m_bLockedCoord{abLocked[0], abLocked[1], abLocked[2]} {}

  void IsLockedCoord(bool abOut[3]) const;
  void SetLockedCoord(const bool abIn[3]);
  // The cross at the window point (x, y; GL window coordinates, y upwards) through the current GL
  // matrices and viewport.
  bool Draw_GL(double x, double y);
  // The cross at the origin of the software pipeline's current local frame.
  bool Draw_At_Local_Origin_GL();
  bool DrawArrowHead_GL(double, double, QvVector4f*, QvVector4f*) { return true; }

  int m_nLength;
  // Stored and copied; the drawing does not read them.
  double m_dValue;
  bool m_bFlag;
  bool m_bLockedCoord[3];
};
