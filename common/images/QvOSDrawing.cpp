// The drawing of vector drawings through the platform's painter, and its test shapes.
#include "images/QvOSDrawing.h"

#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "images/QvDrawing.h"
#include "images/QvTextAttributes.h"

#include <algorithm>
#include <cassert>

namespace {

// Translates a vector drawing into calls on one process-wide painter, the focus; while it is
// empty, nothing is drawn. OSDrawing_Draw paints the background and then the layers in order, each
// either as text or as a run of paths, whose outline is built first, then filled, then stroked.
// Locking the focus swaps in the main view's painter and unlocking restores the one before. These
// statics have no lock of their own, so they belong to one thread.
boost::shared_ptr<QvOSPainter> s_spFocus;
// The focus before the view's was locked, given back when it is unlocked.
boost::shared_ptr<QvOSPainter> s_spFocusBeforeLock;
// A flag, not a counter: locks do not nest, and the first unlock restores the earlier focus
// however many locks were asked for.
bool s_bFocusLocked = false;
std::function<boost::shared_ptr<QvOSPainter>()> s_fnViewFocus;

// Writes four doubles in the order red, green, blue, alpha; the target must have room for all of
// them.
void Rgba(const QvColorRgba& k, double* adRgba) {
  adRgba[0] = k.m_fR;
  adRgba[1] = k.m_fG;
  adRgba[2] = k.m_fB;
  adRgba[3] = k.m_fA;
}

// The background's fixed rainbow: the drawing's own colour is not used for a gradient fill.
std::vector<QvOSGradientStop> RainbowStops() {
  const struct {
    float fT;
    double r, g, b;
  } aStops[] = {{0.0f, 1, 0, 0}, {0.166f, 1, 0.5, 0}, {0.33f, 1, 1, 0},
                {0.5f, 0, 1, 0}, {0.75f, 0, 0, 1},    {1.0f, 0.5, 0, 0.5}};
  std::vector<QvOSGradientStop> vStops;
  for (const auto& s : aStops) {
    // Only the three colour parts are set below; alpha keeps the stop's default of 1, so the
    // rainbow is opaque.
    QvOSGradientStop stop;
    stop.fT = s.fT;
    stop.adRgba[0] = s.r;
    stop.adRgba[1] = s.g;
    stop.adRgba[2] = s.b;
    vStops.push_back(stop);
  }
  return vStops;
}

// Both kinds end in the same FillPathWithGradient, so a radial fill is drawn like a linear one,
// from left to right.
bool IsGradient(qvDrawingFill eFill) {
  return eFill == QV_DRAWINGFILL_LINEAR_GRADIENT || eFill == QV_DRAWINGFILL_RADIAL_GRADIENT;
}

// A vertex path: the first vertex moves there, a Line vertex draws a line to it (and drops an
// unfinished group of curve vertices), each full group of three Curve vertices one cubic segment.
void AddVertexPath(QvOSPainter& painter, const QvDrawingPath& path, float fFlip, bool bFlip) {
  // Curve vertices waiting for their group of three. For a start A, curves B, C, D, E and a line
  // to F, the calls are MoveTo A, CurveTo B C D, LineTo F, and E is dropped. One or two left over
  // at the end are not drawn either.
  std::vector<const QvDrawingVertex*> vCurve;
  bool bFirst = true;
  for (const boost::shared_ptr<QvItem>& spItem : path.m_vspVertices) {
    const QvDrawingVertex* pVertex = dynamic_cast<const QvDrawingVertex*>(spItem.get());
    if (!pVertex) continue;
    const float x = pVertex->m_fX, y = bFlip ? fFlip - pVertex->m_fY : pVertex->m_fY;
    // The first vertex only sets the starting point, whatever its status; a Curve vertex here does
    // not count towards a group.
    if (bFirst) {
      painter.MoveTo(x, y);
      bFirst = false;
    } else if (pVertex->m_eStatus == QV_DRAWINGSTATUS_CURVE) {
      vCurve.push_back(pVertex);
      if (vCurve.size() == 3) {
        // The end point's y is already mirrored above; the two control points still need it.
        const auto Y = [&](const QvDrawingVertex* p) { return bFlip ? fFlip - p->m_fY : p->m_fY; };
        painter.CurveTo(vCurve[0]->m_fX, Y(vCurve[0]), vCurve[1]->m_fX, Y(vCurve[1]), x, y);
        vCurve.clear();
      }
    } else {
      vCurve.clear();
      painter.LineTo(x, y);
    }
  }
  // A path without any vertex has no starting point, so it is not closed.
  if (path.m_bClosed && !bFirst) painter.ClosePath();
}

void AddShape(QvOSPainter& painter, const QvDrawingPath& path, float fFlip, bool bFlip) {
  float yA = path.m_fShapeY0, yB = path.m_fShapeY1;
  if (bFlip) {
    yA = fFlip - yA;
    yB = fFlip - yB;
  }
  const float x = path.m_fShapeX0, w = path.m_fShapeX1 - path.m_fShapeX0;
  // Mirroring swaps top and bottom, so the lower edge is picked afterwards: with fFlip 100, a
  // shape from 10 to 30 becomes 90 and 70, giving y 70 and height 20.
  const float y = std::min(yA, yB), h = std::max(yA, yB) - y;
  switch (path.m_eDrawingShape) {
    case QV_DRAWINGSHAPE_RECTANGLE:
      painter.AddRect(x, y, w, h);
      break;
    case QV_DRAWINGSHAPE_ROUND_RECTANGLE:
      painter.AddRoundRect(x, y, w, h, path.m_fShapeRadius);
      break;
    case QV_DRAWINGSHAPE_ELLIPSE:
      painter.AddEllipse(x, y, w, h);
      break;
    // Any other shape value is drawn from the path's own vertices.
    default:
      AddVertexPath(painter, path, fFlip, bFlip);
      break;
  }
}

void DrawOSPath(QvOSPainter& painter, QvDrawingPath& path, float fFlip, bool bFlip) {
  // Without a fresh path the previous outline would be filled and stroked again. The outline is
  // built once for both steps, so the painter must keep it after a fill.
  painter.NewPath();
  AddShape(painter, path, fFlip, bFlip);
  painter.SetLineWidth(path.m_fLineWidth);
  const qvDrawingFill eFill = path.m_eFill[QV_PATHPART_FILL];
  double adRgba[4];
  if (IsGradient(eFill)) {
    std::vector<QvOSGradientStop> vStops;
    // A stop needs both a colour and a position, so the shortest list decides: 3 colours with 5
    // positions give 3 stops, and 10 of each give 8.
    const unsigned nStops =
        std::min({path.Get_nGradientColors(), path.Get_nGradientTs(), QvOSDrawing::m_nMaxGradientStops});
    for (unsigned zi = 0; zi < nStops; ++zi) {
      QvOSGradientStop stop;
      stop.fT = path.Get_fGradientT(zi);
      Rgba(path.Get_cGradientColor(zi), stop.adRgba);
      vStops.push_back(stop);
    }
    painter.FillPathWithGradient(vStops);
  } else if (eFill == QV_DRAWINGFILL_SOLID) {
    Rgba(path.m_kColor[QV_PATHPART_FILL], adRgba);
    painter.FillPath(adRgba);
  }
  // A stroke of any kind but none is its solid colour: the painter strokes no gradients.
  if (path.m_eFill[QV_PATHPART_STROKE] != QV_DRAWINGFILL_NONE) {
    Rgba(path.m_kColor[QV_PATHPART_STROKE], adRgba);
    painter.StrokePath(adRgba);
  }
}

// The layer must have text attributes; they are used unchecked here, and OSDrawing_Draw tests for
// them first.
void DrawOSText(QvOSPainter& painter, const QvDrawingLayer& layer, float fFlip, bool bFlip) {
  const QvTextAttributes& style = *layer.m_spTextAttributes;
  const std::wstring wszFont = style.Get_wszFontName(true);
  const float fSize = style.m_fSize[0];
  float w = 0.0f, h = 0.0f;
  painter.MeasureText(layer.m_wszText, wszFont, fSize, &w, &h);
  float yA = layer.m_fTextY0, yB = layer.m_fTextY1;
  if (bFlip) {
    yA = fFlip - yA;
    yB = fFlip - yB;
  }
  const float xMin = std::min(layer.m_fTextX0, layer.m_fTextX1), xMax = std::max(layer.m_fTextX0, layer.m_fTextX1);
  // Any alignment but centred and right starts at the left edge. For a box from 0 to 200 and a
  // text 50 wide, x is 0, 75 or 150. Nothing wraps or clips here: a wider text runs over the box.
  float x = xMin;
  if (style.m_eAlign == QV_TEXTALIGN_CENTERED) x = (xMin + xMax) / 2.0f - w / 2.0f;
  if (style.m_eAlign == QV_TEXTALIGN_RIGHT) x = xMax - w;
  // The middle of the box less half the text's height gives the lower corner: a box from 10 to 50
  // and a height of 20 give y 20. Only the mean of the two edges counts, so their order after
  // mirroring does not matter.
  painter.DrawText(layer.m_wszText, wszFont, fSize, x, (yA + yB) / 2.0f - h / 2.0f);
}

}  // namespace

// The painter is shared, so it lives at least as long as it holds the focus. One set while the
// focus is locked is replaced at the unlock by the painter from before the lock.
void QvOSDrawing::Set_spFocus(const boost::shared_ptr<QvOSPainter>& spPainter) { s_spFocus = spPainter; }
boost::shared_ptr<QvOSPainter> QvOSDrawing::Get_spFocus() { return s_spFocus; }
void QvOSDrawing::Set_fnViewFocus(std::function<boost::shared_ptr<QvOSPainter>()> fnMaker) {
  s_fnViewFocus = std::move(fnMaker);
}

void QvOSDrawing::OSDrawing_Draw(const boost::shared_ptr<QvDrawing>& spDrawing, float x0, float y0, float x1, float y1,
                                 bool bFlip) {
  assert(spDrawing && "the callers draw an existing drawing");
  if (!spDrawing || !s_spFocus) return;
  QvOSPainter& painter = *s_spFocus;
  // Mirrors y within the destination: for 10 to 110 the sum is 120, so 10 becomes 110 and the
  // reverse. The background needs no mirroring, as its rectangle maps onto itself.
  const float fFlip = y0 + y1;
  if (IsGradient(spDrawing->m_eFill)) {
    painter.NewPath();
    painter.AddRect(x0, y0, x1 - x0, y1 - y0);
    painter.FillPathWithGradient(RainbowStops());
  } else if (spDrawing->m_eFill == QV_DRAWINGFILL_SOLID) {
    double adRgba[4];
    Rgba(spDrawing->m_kColor, adRgba);
    painter.NewPath();
    painter.AddRect(x0, y0, x1 - x0, y1 - y0);
    painter.FillPath(adRgba);
  }
  for (const boost::shared_ptr<QvItem>& spItem : spDrawing->m_vspLayers) {
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spItem);
    if (!spLayer) continue;
    // The shadow stays for what follows in the same focus, as the platform's graphics state kept it.
    if (spLayer->Get_spDrawingEffect(0)) {
      // The effect's presence alone counts; its own settings are not read, and each such layer
      // sets the same faint black shadow. It is set before the layer is drawn, so that the layer
      // casts it too.
      const double adShadow[4] = {0.0, 0.0, 0.0, 0.3};
      painter.SetShadow(10.0f, -10.0f, 3.0f, adShadow);
    }
    // A layer with text attributes is drawn as text only; its paths are skipped.
    if (spLayer->m_spTextAttributes) {
      DrawOSText(painter, *spLayer, fFlip, bFlip);
      continue;
    }
    // The first empty pointer ends the loop, so the paths must be numbered without gaps.
    for (unsigned zi = 0; const boost::shared_ptr<QvDrawingPath> spPath = spLayer->Get_spDrawingPath(zi); ++zi)
      DrawOSPath(painter, *spPath, fFlip, bFlip);
  }
}

void QvOSDrawing::OSDrawing_DrawTestShape(qvDrawingShape eShape, float x0, float y0, float x1, float y1) {
  if (!s_spFocus) return;
  QvOSPainter& painter = *s_spFocus;
  // Circle size and height come from the width alone: a width of 100 gives circles 10 across,
  // touching side by side from x0 + 5 to x0 + 75, starting 20 above y0.
  const float w = x1 - x0, e = w / 10.0f;
  if (eShape == QV_DRAWINGSHAPE_ELLIPSE) {
    const double adWhite[4] = {1, 1, 1, 1}, adBlack[4] = {0, 0, 0, 1};
    for (int i = 1; i <= 7; ++i) {
      painter.NewPath();
      painter.AddEllipse(x0 + i * e - e / 2.0f, y0 + 2.0f * e, e, e);
      painter.SetLineWidth(5.3f);
      painter.FillPath(adWhite);
      painter.StrokePath(adBlack);
    }
  } else if (eShape == QV_DRAWINGSHAPE_RECTANGLE) {
    const double adLight[4] = {2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1}, adDark[4] = {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0, 1};
    painter.NewPath();
    painter.AddRect(x0 + 1, y0 + 1, w - 2, y1 - y0 - 2);
    // Filled first, since the dark rectangle goes over it and leaves a light band 7 wide.
    painter.FillPath(adLight);
    painter.NewPath();
    painter.AddRect(x0 + 8, y0 + 8, w - 16, y1 - y0 - 16);
    painter.FillPath(adDark);
  }
}

void QvOSDrawing::OSDrawing_LockFocus(bool bLock) {
  // Repeating the current state does nothing. This also covers the unlock after a lock that found
  // no view: the flag was never set, so the focus stays as it is.
  if (bLock == s_bFocusLocked) return;
  if (bLock) {
    const boost::shared_ptr<QvOSPainter> spView = s_fnViewFocus ? s_fnViewFocus() : nullptr;
    if (!spView) return;
    s_spFocusBeforeLock = s_spFocus;
    s_spFocus = spView;
    s_bFocusLocked = true;
  } else {
    s_spFocus = s_spFocusBeforeLock;
    // Dropped so that the saved painter is not kept alive after the unlock.
    s_spFocusBeforeLock.reset();
    s_bFocusLocked = false;
  }
}

void QvOSDrawing::Reset_ProcessState() {
  s_spFocus.reset();
  s_spFocusBeforeLock.reset();
  // An unlock arriving after the reset is therefore ignored and brings no old painter back.
  s_bFocusLocked = false;
  s_fnViewFocus = nullptr;
}
