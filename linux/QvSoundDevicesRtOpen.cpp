// The sound devices as the program installs them: a stand-in that opens the RtMidi and RtAudio
// module (QvSoundDevicesRt.cpp) on the first device asked for, at the session's start rather than
// by the loader before the first frame. Without the module every device is off, for its reason.
#include "QvSoundDevicesRt.h"

#include <boost/make_shared.hpp>

#include "basics/QvExeLocation.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_IO_DEVICES.h"

namespace {

// The module, and its one entry point.
struct QvRtModule final : QvSharedLibrary {
  QvRtModule()
      : QvSharedLibrary(QvSoundDevicesRt::Get_szModulePath(), {QvSoundDevicesRt::Get_szModulePath()},
                        L"The sound devices' module is missing: ") {}
  Required<QvSoundDevices* (*)()> qv_SoundDevicesRt{this, "qv_SoundDevicesRt"};
};

// The module's devices, opened once a process, from any thread; null without them (said once in
// the log, where a module that gives none is said too).
QvSoundDevices* ModuleDevices() {
  static QvSoundDevices* const s_pDevices = [] {
    const QvRtModule& module = QvSharedLibrary::Get<QvRtModule>();
    QvSoundDevices* const pDevices = module.Get_bOpen() ? module.qv_SoundDevicesRt() : nullptr;
    if (module.Get_bOpen() && !pDevices)
      QvSystemLog::Error(L"The sound devices' module is missing: " +
                         QvUtf8::Decode(QvSoundDevicesRt::Get_szModulePath()) + L" gives none");
    return pDevices;
  }();
  return s_pDevices;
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
    QvSoundDevices* const pDevices = ModuleDevices();
    return pDevices ? pDevices->Get_veCompiledApis() : std::vector<qvAudioApi>();
  }

private:
  // Without the module every device is off for one reason, which the log has said in full.
  static QvSoundDevices& Devices() {
    QvSoundDevices* const pDevices = ModuleDevices();
    if (!pDevices) throw QvSoundError("the sound devices' module is missing");
    return *pDevices;
  }
};

}  // namespace

void QvSoundDevicesRt::OpenModule() { ModuleDevices(); }

std::string QvSoundDevicesRt::Get_szModulePath() {
  return QvFindShipped("QUIRABELLE_SOUND_DEVICES_MODULE", QV_SOUND_DEVICES_RT_MODULE_INSTALLED,
                       QV_SOUND_DEVICES_RT_MODULE);
}

boost::shared_ptr<QvSoundDevices> QvSoundDevicesRt::New_spDevices() {
  return boost::make_shared<QvSoundDevicesRtOpen>();
}
