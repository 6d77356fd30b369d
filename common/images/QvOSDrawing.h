// The OSDrawing_ family: vector drawings (layers of paths and texts) drawn with the platform's 2D
// painter into whatever holds the drawing focus, instead of through the program's own rasteriser
// (QvDrawing_AGG.cpp, which the cells use), and the two test shapes. The painter is a small
// interface here; the front end's lives in linux/QvOSDrawingQt. Main thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

class QvDrawing;
enum qvDrawingShape : int;

// One stop of a gradient: where (0 to 1) and its colour.
struct QvOSGradientStop {
  float fT = 0.0f;
  double adRgba[4] = {0.0, 0.0, 0.0, 1.0};
};

// The platform's painter as the drawing uses it: one current path at a time, built, then filled
// or stroked. Coordinates are the focus's own, unscaled.
class QvOSPainter {
public:
  virtual ~QvOSPainter() = default;
  virtual void NewPath() = 0;
  virtual void MoveTo(float x, float y) = 0;
  virtual void LineTo(float x, float y) = 0;
  virtual void CurveTo(float x1, float y1, float x2, float y2, float x, float y) = 0;
  virtual void ClosePath() = 0;
  virtual void AddRect(float x, float y, float w, float h) = 0;
  virtual void AddRoundRect(float x, float y, float w, float h, float fRadius) = 0;
  virtual void AddEllipse(float x, float y, float w, float h) = 0;
  virtual void SetLineWidth(float fWidth) = 0;
  virtual void FillPath(const double* adRgba) = 0;
  // A linear gradient at angle 0: the stops run from the path's left edge to its right edge.
  virtual void FillPathWithGradient(const std::vector<QvOSGradientStop>& vStops) = 0;
  virtual void StrokePath(const double* adRgba) = 0;
  // Everything drawn after this casts the shadow.
  virtual void SetShadow(float dx, float dy, float fBlur, const double* adRgba) = 0;
  virtual void MeasureText(const std::wstring& wszText, const std::wstring& wszFont, float fSize, float* pfWidth,
                           float* pfHeight) = 0;
  // The text in black with its box's lower left corner at (x, y).
  virtual void DrawText(const std::wstring& wszText, const std::wstring& wszFont, float fSize, float x, float y) = 0;
};

class QvOSDrawing {
public:
  // The painter drawn into; empty: nothing is drawn. A test or the front end sets it.
  static void Set_spFocus(const boost::shared_ptr<QvOSPainter>& spPainter);
  static boost::shared_ptr<QvOSPainter> Get_spFocus();
  // The main view's painter for the render command: the front end installs its maker; without it
  // (no main view) locking the focus does nothing.
  static void Set_fnViewFocus(std::function<boost::shared_ptr<QvOSPainter>()> fnMaker);

  // The drawing into the focus: the background in the destination, then each layer's text or paths
  // in the drawing's own coordinates; with bFlip a y becomes (y0 + y1) - y. A drawing is required.
  static void OSDrawing_Draw(const boost::shared_ptr<QvDrawing>& spDrawing, float x0, float y0, float x1, float y1,
                             bool bFlip);
  // A slide or a chord change is drawn by QvOSDrawingItem (music/GMUSIC_OSDRAWING.h).
  // Ellipse: seven white circles ringed black; Rectangle: a light grey rectangle inset by 1 and a
  // dark grey one inset by 8; any other shape nothing.
  static void OSDrawing_DrawTestShape(qvDrawingShape eShape, float x0, float y0, float x1, float y1);
  // The focus on the main view while the render command renders (true), back to what it was (false).
  static void OSDrawing_LockFocus(bool bLock);
  // Printing is not offered on this platform: nothing happens, true.
  static bool OSDrawing_Print() { return true; }
  // No focus, none locked, no view (the process reset).
  static void Reset_ProcessState();
  // The stops of the gradients are held for eight.
  static constexpr unsigned m_nMaxGradientStops = 8;
};
