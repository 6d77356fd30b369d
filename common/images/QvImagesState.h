// The images layer's mutable statics: the UI drawer's scratch cable segment and the rating stars'
// boxes, which the last drawn media bay left for picking, the drawings' installed SVG format, the
// captured movies' encoder and the displays' profiles. Main thread, where all drawing runs. The
// QvHostSlot specialisations let a test hold the SVG format, the encoder or the profiles with
// QvScopedHost.
#pragma once

#include "basics/QvScopedValue.h"
#include "images/QvColorProfile.h"
#include "images/QvDrawing.h"
#include "images/QvMediaSampleMovie.h"

namespace QvImagesState {
void Reset_ProcessState();
}

template <>
struct QvHostSlot<QvDrawingSvgFormat> {
  static boost::shared_ptr<QvDrawingSvgFormat> Get() { return QvDrawingSvgFormat::Get_spFormat(); }
  static void Set(const boost::shared_ptr<QvDrawingSvgFormat>& spFormat) { QvDrawingSvgFormat::Set_spFormat(spFormat); }
};

template <>
struct QvHostSlot<QvMediaSampleEncoder> {
  static boost::shared_ptr<QvMediaSampleEncoder> Get() { return QvMediaSampleEncoder::Get_spEncoder(); }
  static void Set(const boost::shared_ptr<QvMediaSampleEncoder>& spEncoder) { QvMediaSampleEncoder::Set_spEncoder(spEncoder); }
};

template <>
struct QvHostSlot<QvDisplayProfileSource> {
  static boost::shared_ptr<QvDisplayProfileSource> Get() { return QvDisplayProfileSource::Get_spSource(); }
  static void Set(const boost::shared_ptr<QvDisplayProfileSource>& spSource) { QvDisplayProfileSource::Set_spSource(spSource); }
};
