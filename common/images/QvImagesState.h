// The images layer's mutable statics: the UI drawer's scratch cable segment and the rating stars'
// boxes, which the last drawn media bay left for picking, and the drawings' installed SVG format.
// Main thread, where all drawing runs. The QvHostSlot specialisation lets a test hold the SVG
// format with QvScopedHost.
#pragma once

#include "basics/QvScopedValue.h"
#include "images/QvDrawing.h"

namespace QvImagesState {
void Reset_ProcessState();
}

template <>
struct QvHostSlot<QvDrawingSvgFormat> {
  static boost::shared_ptr<QvDrawingSvgFormat> Get() { return QvDrawingSvgFormat::Get_spFormat(); }
  static void Set(const boost::shared_ptr<QvDrawingSvgFormat>& spFormat) { QvDrawingSvgFormat::Set_spFormat(spFormat); }
};
