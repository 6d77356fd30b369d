// FluidSynth rendering a Standard MIDI File into a WAV file at 44100 Hz, stereo, 16 bits. The player
// runs on the sample clock, so rendering is as fast as the machine allows and stops at the length
// asked for rather than when FluidSynth's player idles.
#include "QvMidiRendererFluid.h"

#include <fluidsynth.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "basics/QvUtf8.h"
#include "sound/GSOUND_MIDIRENDER.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kPeriodFrames = 64;

// The General MIDI banks of Debian's packages, best first.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                   "/usr/share/sounds/sf2/TimGM6mb.sf2"};

template <class T, void (*Delete)(T*)>
struct QvFluidDeleter {
  void operator()(T* p) const {
    if (p) Delete(p);
  }
};
using Settings = std::unique_ptr<fluid_settings_t, QvFluidDeleter<fluid_settings_t, delete_fluid_settings>>;
using Synth = std::unique_ptr<fluid_synth_t, QvFluidDeleter<fluid_synth_t, delete_fluid_synth>>;
using Player = std::unique_ptr<fluid_player_t, QvFluidDeleter<fluid_player_t, delete_fluid_player>>;
using Renderer =
    std::unique_ptr<fluid_file_renderer_t, QvFluidDeleter<fluid_file_renderer_t, delete_fluid_file_renderer>>;

bool Fail(std::wstring* pwszWhy, const std::wstring& wszWhy) {
  if (pwszWhy) *pwszWhy = wszWhy;
  return false;
}

class QvFluidRenderer : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& wfsMidi, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring* pwszWhy) override {
    namespace fs = std::filesystem;
    const fs::path fsMidi(wfsMidi.native()), fsAudio(wfsAudio.native());
    std::error_code ec;
    if (!fs::is_regular_file(fsMidi, ec) || !fluid_is_midifile(fsMidi.c_str()))
      return Fail(pwszWhy, L"not a Standard MIDI File: " + QvUtf8::Decode(fsMidi.string()));
    const char* szSoundFont = nullptr;
    for (const char* sz : kSoundFonts)
      if (fs::is_regular_file(sz, ec)) {
        szSoundFont = sz;
        break;
      }
    if (!szSoundFont) return Fail(pwszWhy, L"no General MIDI sound bank is installed");
    if (!(fSeconds > 0.0) || !std::isfinite(fSeconds)) return Fail(pwszWhy, L"nothing to render");
    // Written beside the file and renamed over it once complete.
    const fs::path fsPart = fs::path(fsAudio.string() + ".part");

    Settings settings(new_fluid_settings());
    if (!settings) return Fail(pwszWhy, L"the synthesizer cannot start");
    fluid_settings_setstr(settings.get(), "audio.file.name", fsPart.c_str());
    fluid_settings_setstr(settings.get(), "audio.file.type", "wav");
    fluid_settings_setstr(settings.get(), "audio.file.format", "s16");
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings.get(), "audio.period-size", kPeriodFrames);
    bool bWritten = false;
    {
      Synth synth(new_fluid_synth(settings.get()));
      if (!synth || fluid_synth_sfload(synth.get(), szSoundFont, 1) == FLUID_FAILED)
        return Fail(pwszWhy, L"the sound bank cannot be loaded");
      Player player(new_fluid_player(synth.get()));
      if (!player || fluid_player_add(player.get(), fsMidi.c_str()) != FLUID_OK)
        return Fail(pwszWhy, L"the MIDI file cannot be played");
      Renderer renderer(new_fluid_file_renderer(synth.get()));
      if (!renderer) {
        fs::remove(fsPart, ec);
        return Fail(pwszWhy, L"cannot write " + QvUtf8::Decode(fsAudio.string()));
      }
      fluid_player_play(player.get());
      const long long nBlocks = static_cast<long long>(std::ceil(fSeconds * kSampleRate / kPeriodFrames));
      bWritten = true;
      for (long long n = 0; n < nBlocks && bWritten; ++n)
        bWritten = fluid_file_renderer_process_block(renderer.get()) == FLUID_OK;
      fluid_player_stop(player.get());
    }
    if (bWritten) fs::rename(fsPart, fsAudio, ec);
    if (!bWritten || ec) {
      fs::remove(fsPart, ec);
      return Fail(pwszWhy, L"cannot write " + QvUtf8::Decode(fsAudio.string()));
    }
    return true;
  }
};

}  // namespace

boost::shared_ptr<QvMidiRenderer> QvMidiRendererFluid::New_spRenderer() {
  // FluidSynth's own messages would go to standard error on every rendering; failures are ours to say.
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
    fluid_set_log_function(level, nullptr, nullptr);
  return boost::shared_ptr<QvMidiRenderer>(new QvFluidRenderer());
}
