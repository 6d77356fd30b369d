// The frames asked of the main view (see the header).
#include "QvViewFrames.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <atomic>

namespace {
// The core's redraw may come from the display link's thread.
std::atomic<unsigned long> s_nAsked{0};
std::atomic<unsigned long> s_nAskedAtDrawing{0};
}  // namespace

void QvViewFrames::Ask(QWidget* pView) {
  ++s_nAsked;
  if (pView) pView->update();
}

void QvViewFrames::AskQueued(QWidget* pView) {
  ++s_nAsked;
  if (!pView) return;
  QMetaObject::invokeMethod(pView, [v = QPointer<QWidget>(pView)] { if (v) v->update(); }, Qt::QueuedConnection);
}

void QvViewFrames::Drawing() { s_nAskedAtDrawing = s_nAsked.load(); }

unsigned long QvViewFrames::Get_nAsked() { return s_nAsked.load(); }

unsigned long QvViewFrames::Get_nDrawn() { return s_nAskedAtDrawing.load(); }
