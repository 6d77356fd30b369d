// FluidSynth rendering a Standard MIDI File into a WAV file at 44100 Hz, stereo, 16 bits. The player
// runs on the sample clock, so rendering is as fast as the machine allows and stops at the length
// asked for rather than when FluidSynth's player idles. The sound is rendered in floating point,
// then brought to one peak level and cut where the last notes' release has died away.
//
// Sections: Rendering, Level and tail, The renderer.
#include "QvMidiRendererFluid.h"

#include "QvFluidSynthLibs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "basics/QvUtf8.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "sound/GSOUND_SNDFILE.h"
#include "sound/GSOUND_SOUND.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kPeriodFrames = 64;
constexpr int kChannels = 2;
// The release of the last notes and the reverb after them ring on past the music, for at most this.
constexpr double kMaxTailSeconds = 2.0;
// The peak of every rendering, 3 dB under full scale: loud as a finished recording, with room for
// the player's own resampling.
constexpr float kPeakLevel = 0.7079f;
// The synthesizer's own level is about -30 dBFS for a slide's chords; a rendering never gains more
// than this on it, so a nearly silent file stays quiet rather than becoming noise.
constexpr float kMaxGain = 64.0f;
// A tail has died away once it stays 60 dB under the rendering's peak.
constexpr float kSilence = 0.001f;

// The General MIDI banks of Debian's packages, best first.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                   "/usr/share/sounds/sf2/TimGM6mb.sf2"};

template <class T, auto QvFluidSynthLibs::*pmDelete>
struct QvFluidDeleter {
  void operator()(T* p) const {
    if (p) (QvFluidSynth().*pmDelete)(p);
  }
};
using Settings =
    std::unique_ptr<fluid_settings_t, QvFluidDeleter<fluid_settings_t, &QvFluidSynthLibs::delete_fluid_settings>>;
using Synth = std::unique_ptr<fluid_synth_t, QvFluidDeleter<fluid_synth_t, &QvFluidSynthLibs::delete_fluid_synth>>;
using Player = std::unique_ptr<fluid_player_t, QvFluidDeleter<fluid_player_t, &QvFluidSynthLibs::delete_fluid_player>>;

bool Fail(std::wstring* pwszWhy, const std::wstring& wszWhy) {
  if (pwszWhy) *pwszWhy = wszWhy;
  return false;
}

const char* FindSoundFont() {
  std::error_code ec;
  for (const char* sz : kSoundFonts)
    if (std::filesystem::is_regular_file(sz, ec)) return sz;
  return nullptr;
}

// ---- Rendering ----

// Interleaved stereo frames of the file played from its start, nFrames of them; empty on failure
// with the reason.
std::vector<float> RenderFrames(const char* szMidi, const char* szSoundFont, std::size_t nFrames, std::wstring* pwszWhy) {
  const QvFluidSynthLibs& fluid = QvFluidSynth();
  Settings settings(fluid.new_fluid_settings());
  if (!settings) return Fail(pwszWhy, L"the synthesizer cannot start"), std::vector<float>();
  fluid.fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  fluid.fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  fluid.fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
  Synth synth(fluid.new_fluid_synth(settings.get()));
  QvFluidSynth_ReadBanksAlone();
  if (!synth || fluid.fluid_synth_sfload(synth.get(), szSoundFont, 1) == FLUID_FAILED)
    return Fail(pwszWhy, L"the sound bank cannot be loaded"), std::vector<float>();
  Player player(fluid.new_fluid_player(synth.get()));
  if (!player || fluid.fluid_player_add(player.get(), szMidi) != FLUID_OK)
    return Fail(pwszWhy, L"the MIDI file cannot be played"), std::vector<float>();
  fluid.fluid_player_play(player.get());
  std::vector<float> vfFrames(nFrames * kChannels, 0.0f);
  for (std::size_t ziFrame = 0; ziFrame < nFrames; ziFrame += kPeriodFrames) {
    const int n = static_cast<int>(std::min<std::size_t>(kPeriodFrames, nFrames - ziFrame));
    float* pf = vfFrames.data() + ziFrame * kChannels;
    if (fluid.fluid_synth_write_float(synth.get(), n, pf, 0, kChannels, pf, 1, kChannels) != FLUID_OK)
      return Fail(pwszWhy, L"the synthesizer stopped"), std::vector<float>();
  }
  fluid.fluid_player_stop(player.get());
  return vfFrames;
}

// ---- Level and tail ----

float Peak(const std::vector<float>& vfFrames) {
  float fPeak = 0.0f;
  for (const float f : vfFrames)
    if (std::isfinite(f)) fPeak = std::max(fPeak, std::fabs(f));
  return fPeak;
}

// The frames to keep: the music's, and after them the tail up to where it falls silent, in whole
// periods.
std::size_t KeptFrames(const std::vector<float>& vfFrames, std::size_t nMusicFrames, float fPeak) {
  const std::size_t nFrames = vfFrames.size() / kChannels;
  std::size_t nKept = std::min(nMusicFrames, nFrames);
  for (std::size_t zi = nFrames; zi > nKept; --zi) {
    const float* pf = vfFrames.data() + (zi - 1) * kChannels;
    if (std::fabs(pf[0]) > kSilence * fPeak || std::fabs(pf[1]) > kSilence * fPeak) {
      nKept = zi;
      break;
    }
  }
  return std::min(nFrames, (nKept + kPeriodFrames - 1) / kPeriodFrames * kPeriodFrames);
}

// ---- The renderer ----

class QvFluidRenderer : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& wfsMidi, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring* pwszWhy) override {
    namespace fs = std::filesystem;
    const fs::path fsMidi(wfsMidi.native()), fsAudio(wfsAudio.native());
    std::error_code ec;
    const std::string& szNoFluid = QvFluidSynth().Get_szWhy();
    if (!szNoFluid.empty()) return Fail(pwszWhy, L"the synthesizer cannot start: " + QvUtf8::Decode(szNoFluid));
    if (!fs::is_regular_file(fsMidi, ec) || !QvFluidSynth().fluid_is_midifile(fsMidi.c_str()))
      return Fail(pwszWhy, L"not a Standard MIDI File: " + QvUtf8::Decode(fsMidi.string()));
    const char* szSoundFont = FindSoundFont();
    if (!szSoundFont) return Fail(pwszWhy, L"no General MIDI sound bank is installed");
    if (!(fSeconds > 0.0) || !std::isfinite(fSeconds)) return Fail(pwszWhy, L"nothing to render");
    const std::size_t nMusic = static_cast<std::size_t>(std::ceil(fSeconds * kSampleRate / kPeriodFrames)) * kPeriodFrames;
    const std::size_t nTail = static_cast<std::size_t>(kMaxTailSeconds * kSampleRate);
    if (nMusic + nTail > QvSound::m_nMaxSamples / kChannels) return Fail(pwszWhy, L"the music is too long to render");
    std::vector<float> vfFrames = RenderFrames(fsMidi.c_str(), szSoundFont, nMusic + nTail, pwszWhy);
    if (vfFrames.empty()) return false;
    const float fPeak = Peak(vfFrames);
    const float fGain = fPeak > 0.0f ? std::min(kPeakLevel / fPeak, kMaxGain) : 1.0f;
    for (float& f : vfFrames) f = std::isfinite(f) ? f * fGain : 0.0f;
    const std::size_t nKept = KeptFrames(vfFrames, nMusic, fPeak * fGain);
    if (QvSndFile::WriteFrames(fsAudio, vfFrames.data(), nKept, kChannels, kSampleRate, 16) != QV_SNDRESULT_OK)
      return Fail(pwszWhy, L"cannot write " + QvUtf8::Decode(fsAudio.string()));
    return true;
  }
};

}  // namespace

boost::shared_ptr<QvMidiRenderer> QvMidiRendererFluid::New_spRenderer() {
  return boost::shared_ptr<QvMidiRenderer>(new QvFluidRenderer());
}
