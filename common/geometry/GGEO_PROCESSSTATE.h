// The geometry layer's process state: the item base's statics (system information, pipelines,
// counters, switches), the scene's shared views and grids, the installed hosts of the item base and
// the GL side, and the modeler's instrument cache. Reset_ProcessState puts all of it back as the
// process started; the QvHostSlot specialisations let a test hold one of these hosts with
// QvScopedHost. Main thread, like every item.
#pragma once

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"
#include "geometry/GSITEM_FRAMEMESH.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"

namespace QvGeometryState {
void Reset_ProcessState();
}

template <>
struct QvHostSlot<QvItemHost> {
  static boost::shared_ptr<QvItemHost> Get() { return QvItemHost::Get_spItemHost(); }
  static void Set(const boost::shared_ptr<QvItemHost>& spHost) { QvItemHost::Set_spItemHost(spHost); }
};

template <>
struct QvHostSlot<QvFrameMeshHost> {
  static boost::shared_ptr<QvFrameMeshHost> Get() { return QvFrameMeshHost::Get_spFrameMeshHost(); }
  static void Set(const boost::shared_ptr<QvFrameMeshHost>& spHost) { QvFrameMeshHost::Set_spFrameMeshHost(spHost); }
};

template <>
struct QvHostSlot<QvGeoDrawHost> {
  static boost::shared_ptr<QvGeoDrawHost> Get() { return QvGeoDrawHost::Get_spGeoDrawHost(); }
  static void Set(const boost::shared_ptr<QvGeoDrawHost>& spHost) { QvGeoDrawHost::Set_spGeoDrawHost(spHost); }
};

template <>
struct QvHostSlot<QvTexCameraHost> {
  static boost::shared_ptr<QvTexCameraHost> Get() { return QvTexCameraHost::Get_spHost(); }
  static void Set(const boost::shared_ptr<QvTexCameraHost>& spHost) { QvTexCameraHost::Set_spHost(spHost); }
};

template <>
struct QvHostSlot<QvTextureFrameBinder> {
  static boost::shared_ptr<QvTextureFrameBinder> Get() { return QvTextureFrameBinder::Get_spBinder(); }
  static void Set(const boost::shared_ptr<QvTextureFrameBinder>& spBinder) {
    QvTextureFrameBinder::Set_spBinder(spBinder);
  }
};

template <>
struct QvHostSlot<QvTextureImageMaker> {
  static boost::shared_ptr<QvTextureImageMaker> Get() { return QvTextureImageMaker::Get_spMaker(); }
  static void Set(const boost::shared_ptr<QvTextureImageMaker>& spMaker) { QvTextureImageMaker::Set_spMaker(spMaker); }
};

template <>
struct QvHostSlot<QvInstrumentTemplateReader> {
  static boost::shared_ptr<QvInstrumentTemplateReader> Get() { return QvInstrumentTemplateReader::Get_spReader(); }
  static void Set(const boost::shared_ptr<QvInstrumentTemplateReader>& spReader) {
    QvInstrumentTemplateReader::Set_spReader(spReader);
  }
};
