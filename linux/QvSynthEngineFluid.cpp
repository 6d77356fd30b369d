// FluidSynth behind the live synthesizer: messages go to the synth's own calls (FluidSynth
// serialises them against the audio thread's rendering), the instruments are the bank's presets,
// General MIDI bank 0 first in program order, and its chorus and reverb are its own.
#include "QvSynthEngineFluid.h"

#include "QvFluidSynthLibs.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_SYNTH.h"

namespace {

// The General MIDI banks of Debian's packages, best first (as the MIDI renderer takes them).
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                   "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// The first bank in the list that is a regular file wins. The error_code overload makes a path
// that cannot be examined count as absent instead of throwing. The pointer returned is to a string
// of the static table, so nobody frees it; null means none was found.
const char* FindSoundFont() {
  std::error_code ec;
  for (const char* sz : kSoundFonts)
    if (std::filesystem::is_regular_file(sz, ec)) return sz;
  return nullptr;
}

// One entry of the instrument list. The id packs bank and program as ListPresets computes it, and
// is what the list is sorted and searched by.
struct QvPreset {
  std::uint32_t nId;
  std::string szName;
};

// Owns the settings and the synth it is given and deletes both. The bank must be loaded into the
// synth before construction, since the constructor lists the presets. The mutex guards that list
// alone; calls on the synth are made without it.
class QvFluidEngine final : public QvSynthEngine {
public:
  QvFluidEngine(fluid_settings_t* pSettings, fluid_synth_t* pSynth, double fRate)
      : m_pSettings(pSettings), m_pSynth(pSynth), m_fRate(fRate) {
    ListPresets();
  }
  ~QvFluidEngine() override {
    // The synth goes first: it was made from the settings, which have to outlive it.
    m_fluid.delete_fluid_synth(m_pSynth);
    m_fluid.delete_fluid_settings(m_pSettings);
  }

  // Takes one complete message that begins with its status byte; running status is not handled. A
  // data byte that is missing counts as 0, so a short message never reads past n.
  void SendMessage(const unsigned char* p, std::size_t n) override {
    if (!p || n == 0) return;
    const int nChannel = p[0] & 0x0F;
    const int a = n > 1 ? p[1] : 0, b = n > 2 ? p[2] : 0;
    switch (p[0] & 0xF0) {
      case 0x80: m_fluid.fluid_synth_noteoff(m_pSynth, nChannel, a); return;
      case 0x90:
        // A note-on at velocity 0 is MIDI's other form of note-off: 91 3C 00 releases key 60 on
        // channel 1 (counted from 0).
        if (b == 0)
          m_fluid.fluid_synth_noteoff(m_pSynth, nChannel, a);
        else
          m_fluid.fluid_synth_noteon(m_pSynth, nChannel, a, b);
        return;
      case 0xA0: m_fluid.fluid_synth_key_pressure(m_pSynth, nChannel, a, b); return;
      case 0xB0: m_fluid.fluid_synth_cc(m_pSynth, nChannel, a, b); return;
      case 0xC0: m_fluid.fluid_synth_program_change(m_pSynth, nChannel, a); return;
      case 0xD0: m_fluid.fluid_synth_channel_pressure(m_pSynth, nChannel, a); return;
      // The low seven bits come first, then the high seven: the bytes 00 40 give 0 | (64 << 7) =
      // 8192, the wheel's centre.
      case 0xE0: m_fluid.fluid_synth_pitch_bend(m_pSynth, nChannel, a | (b << 7)); return;
      default: break;
    }
    // FluidSynth wants the bytes between F0 and F7, so both are left off: a message of 6 bytes
    // passes 4. Asking for n >= 2 keeps that length from going negative. An F0 message without its
    // closing F7 is dropped.
    if (p[0] == 0xF0 && n >= 2 && p[n - 1] == 0xF7)
      m_fluid.fluid_synth_sysex(m_pSynth, reinterpret_cast<const char*>(p + 1), static_cast<int>(n - 2), nullptr,
                                nullptr, nullptr, 0);
    else if (p[0] == 0xFF)
      m_fluid.fluid_synth_system_reset(m_pSynth);
  }

  void Render(float* pfStereo, unsigned nFrames) override {
    // Both channels go into the one interleaved buffer: left from index 0, right from index 1,
    // each with a step of 2. The buffer must therefore hold 2 × nFrames floats, and all of them
    // become silence if the synth fails.
    if (m_fluid.fluid_synth_write_float(m_pSynth, static_cast<int>(nFrames), pfStereo, 0, 2, pfStereo, 1, 2) !=
        FLUID_OK)
      std::fill(pfStereo, pfStereo + 2 * static_cast<std::size_t>(nFrames), 0.0f);
  }

  double Get_fSampleRate() const override { return m_fRate; }

  unsigned Get_nInstruments() override {
    std::lock_guard<std::mutex> lock(m_kPresetsMutex);
    return static_cast<unsigned>(m_vPresets.size());
  }
  std::uint32_t Get_nInstrumentId(unsigned zi) override {
    std::lock_guard<std::mutex> lock(m_kPresetsMutex);
    // An index past the end gives 0, which is also the id of bank 0, program 0; callers tell them
    // apart by Get_nInstruments.
    return zi < m_vPresets.size() ? m_vPresets[zi].nId : 0;
  }
  std::string Get_szInstrumentName(std::uint32_t nId) override {
    std::lock_guard<std::mutex> lock(m_kPresetsMutex);
    for (const QvPreset& preset : m_vPresets)
      if (preset.nId == nId) return preset.szName;
    return {};
  }

  // Replaces the bank in use. The new one is loaded before the old one is unloaded, so a file that
  // is refused or fails to load leaves the old bank and its preset list as they were.
  bool LoadSoundBank(const std::string& szPath) override {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(szPath, ec) || !m_fluid.fluid_is_soundfont(szPath.c_str())) return false;
    const int nOld = m_nSoundFont;
    QvFluidSynth_ReadBanksAlone();
    const int nNew = m_fluid.fluid_synth_sfload(m_pSynth, szPath.c_str(), 1);
    if (nNew == FLUID_FAILED) return false;
    // The last argument has the channels' programs looked up again, so that none keeps a preset of
    // the bank being removed.
    if (nOld >= 0) m_fluid.fluid_synth_sfunload(m_pSynth, nOld, 1);
    m_nSoundFont = nNew;
    ListPresets();
    return true;
  }

  void ResetSounds() override { m_fluid.fluid_synth_system_reset(m_pSynth); }

  void Set_fReverbLevel(float fLevel) override {
    // No reverb at all below an audible send, rather than its tail at a trace of level.
    m_fluid.fluid_synth_reverb_on(m_pSynth, -1, fLevel > 0.0f ? 1 : 0);
    // The group calls are tested before use, here and below, because the loaded library may lack
    // them. Group -1 addresses every effects group.
    if (m_fluid.fluid_synth_set_reverb_group_level) m_fluid.fluid_synth_set_reverb_group_level(m_pSynth, -1, fLevel);
  }

  // Reads group 0, which stands for the rest since the setter writes the same level to all. A
  // result of -1 means the level cannot be read.
  float Get_fReverbLevel() override {
    double fLevel = -1.0;
    if (!m_fluid.fluid_synth_get_reverb_group_level ||
        m_fluid.fluid_synth_get_reverb_group_level(m_pSynth, 0, &fLevel) != FLUID_OK)
      return -1.0f;
    return static_cast<float>(fLevel);
  }

  float Get_fCPULoad() override {
    return m_fluid.fluid_synth_get_cpu_load ? static_cast<float>(m_fluid.fluid_synth_get_cpu_load(m_pSynth)) : 0.0f;
  }

  // The synth's id for the loaded bank, which LoadSoundBank needs to unload it; -1 while none is
  // recorded. New_spEngine sets it after construction.
  int m_nSoundFont = -1;

private:
  // Bank 0 first, then by bank and program: the instrument index of a General MIDI program is
  // its number.
  void ListPresets() {
    // The list is built in a local vector and the mutex taken only for the swap, so readers on
    // other threads never wait for the walk through the bank.
    std::vector<QvPreset> vPresets;
    const int nFonts = m_fluid.fluid_synth_sfcount(m_pSynth);
    for (int zi = 0; zi < nFonts; ++zi) {
      fluid_sfont_t* pFont = m_fluid.fluid_synth_get_sfont(m_pSynth, static_cast<unsigned>(zi));
      if (!pFont) continue;
      m_fluid.fluid_sfont_iteration_start(pFont);
      while (fluid_preset_t* pPreset = m_fluid.fluid_sfont_iteration_next(pFont)) {
        const int nBank = m_fluid.fluid_preset_get_banknum(pPreset), nProgram = m_fluid.fluid_preset_get_num(pPreset);
        if (nBank < 0 || nProgram < 0 || nProgram >= QV_GMSOUND_COUNT) continue;
        // Bank MSB, bank LSB and program take a byte each: bank 8, program 3 is 8 × 256 + 3 =
        // 2051, and drum bank 128, program 0 is 1 × 65536 = 65536.
        const std::uint32_t nId = std::uint32_t((nBank >> 7) & 127) * 65536u + std::uint32_t(nBank & 127) * 256u +
                                  std::uint32_t(nProgram);
        const char* szName = m_fluid.fluid_preset_get_name(pPreset);
        vPresets.push_back({nId, szName ? szName : ""});
      }
    }
    // Stable, so that where two fonts share an id the one listed first stays first, and the unique
    // step below keeps that one.
    std::stable_sort(vPresets.begin(), vPresets.end(), [](const QvPreset& a, const QvPreset& b) { return a.nId < b.nId; });
    vPresets.erase(std::unique(vPresets.begin(), vPresets.end(),
                               [](const QvPreset& a, const QvPreset& b) { return a.nId == b.nId; }),
                   vPresets.end());
    std::lock_guard<std::mutex> lock(m_kPresetsMutex);
    m_vPresets.swap(vPresets);
  }

  const QvFluidSynthLibs& m_fluid = QvFluidSynth();
  fluid_settings_t* m_pSettings;
  fluid_synth_t* m_pSynth;
  double m_fRate;
  std::mutex m_kPresetsMutex;
  std::vector<QvPreset> m_vPresets;
};

}  // namespace

// Each step that fails deletes what the steps before it made, writes the reason if asked and
// returns an empty pointer.
boost::shared_ptr<QvSynthEngine> QvSynthEngineFluid::New_spEngine(double fSampleRate, std::string* pszWhy) {
  const QvFluidSynthLibs& fluid = QvFluidSynth();
  if (!fluid.Get_bOpen()) {
    if (pszWhy) *pszWhy = "the synthesizer cannot start: " + fluid.Get_szWhy();
    return {};
  }
  const char* szSoundFont = FindSoundFont();
  if (!szSoundFont) {
    if (pszWhy) *pszWhy = "no General MIDI sound bank is installed";
    return {};
  }
  fluid_settings_t* pSettings = fluid.new_fluid_settings();
  if (!pSettings) {
    if (pszWhy) *pszWhy = "the synthesizer cannot start";
    return {};
  }
  // The settings are complete before the synth is made, because it reads them at its creation.
  fluid.fluid_settings_setnum(pSettings, "synth.sample-rate", fSampleRate);
  fluid.fluid_settings_setint(pSettings, "synth.lock-memory", 0);
  fluid.fluid_settings_setint(pSettings, "synth.threadsafe-api", 1);
  // Bank selects as MIDI's own rule has them (MSB × 128 + LSB), so that an id's two bank bytes
  // reach every bank of the sound bank, its drum kits at 128 among them.
  fluid.fluid_settings_setstr(pSettings, "synth.midi-bank-select", "mma");
  // The chorus stays as the bank asks; the reverb follows the stored amount (0 at start).
  fluid.fluid_settings_setint(pSettings, "synth.reverb.active", 0);
  fluid_synth_t* pSynth = fluid.new_fluid_synth(pSettings);
  if (!pSynth) {
    fluid.delete_fluid_settings(pSettings);
    if (pszWhy) *pszWhy = "the synthesizer cannot start";
    return {};
  }
  QvFluidSynth_ReadBanksAlone();
  const int nFont = fluid.fluid_synth_sfload(pSynth, szSoundFont, 1);
  if (nFont == FLUID_FAILED) {
    fluid.delete_fluid_synth(pSynth);
    fluid.delete_fluid_settings(pSettings);
    if (pszWhy) *pszWhy = "the sound bank cannot be loaded";
    return {};
  }
  // From here the engine owns both objects, and nothing below may delete them.
  const boost::shared_ptr<QvFluidEngine> spEngine(new QvFluidEngine(pSettings, pSynth, fSampleRate));
  spEngine->m_nSoundFont = nFont;
  return spEngine;
}
