// The sound devices as the program installs them: a stand-in that opens the RtMidi and RtAudio
// module (QvSoundDevicesRt.cpp) on the first device asked for, at the session's start rather than
// by the loader before the first frame. Without the module every device is off, for its reason.
#include "QvSoundDevicesRt.h"

#include <boost/make_shared.hpp>

#include "basics/QvExeLocation.h"
#include "basics/QvSharedLibrary.h"
#include "sound/GSOUND_IO_DEVICES.h"

namespace {

struct qvRtModule {
  QvSoundDevices* pDevices = nullptr;
  std::string szWhy;
};

qvRtModule OpenRtModule() {
  qvRtModule module;
  const std::string szModule = QvSoundDevicesRt::Get_szModulePath();
  void* const pLib = QvSharedLibrary::Open(szModule.c_str(), &module.szWhy);
  QvSoundDevices* (*pfnDevices)() = nullptr;
  if (pLib) QvSharedLibrary::Find(&pLib, 1, &pfnDevices, "qv_SoundDevicesRt", szModule.c_str(), &module.szWhy);
  if (pfnDevices) module.pDevices = pfnDevices();
  return module;
}

const qvRtModule& RtModule() {
  static const qvRtModule s_module = OpenRtModule();
  return s_module;
}

class QvSoundDevicesRtOpen final : public QvSoundDevices {
public:
  boost::shared_ptr<QvMidiInput> New_spMidiInput(const std::string& szClientName, unsigned nQueueSizeLimit) override {
    return Devices().New_spMidiInput(szClientName, nQueueSizeLimit);
  }
  boost::shared_ptr<QvMidiOutput> New_spMidiOutput(const std::string& szClientName) override {
    return Devices().New_spMidiOutput(szClientName);
  }
  boost::shared_ptr<QvAudioSystem> New_spAudioSystem() override { return Devices().New_spAudioSystem(); }
  std::vector<qvAudioApi> Get_veCompiledApis() override {
    const qvRtModule& module = RtModule();
    return module.pDevices ? module.pDevices->Get_veCompiledApis() : std::vector<qvAudioApi>();
  }

private:
  static QvSoundDevices& Devices() {
    const qvRtModule& module = RtModule();
    if (!module.pDevices) throw QvSoundError("the sound devices' module is missing: " + module.szWhy);
    return *module.pDevices;
  }
};

}  // namespace

void QvSoundDevicesRt::OpenModule() { RtModule(); }

std::string QvSoundDevicesRt::Get_szModulePath() {
  return QvFindShipped("QUIRABELLE_SOUND_DEVICES_MODULE", QV_SOUND_DEVICES_RT_MODULE_INSTALLED,
                       QV_SOUND_DEVICES_RT_MODULE);
}

boost::shared_ptr<QvSoundDevices> QvSoundDevicesRt::New_spDevices() {
  return boost::make_shared<QvSoundDevicesRtOpen>();
}
