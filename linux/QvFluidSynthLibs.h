// FluidSynth, opened when the live synthesizer or the MIDI renderer first needs it rather than by
// the loader at the program's start: linked in, it and the score of libraries it brings along
// (SDL, Wayland, GLib, libinstpatch, readline) were loaded and searched by every start for a
// sound bank the first frame never plays.
#pragma once

#include <fluidsynth.h>

#include "basics/QvSharedLibrary.h"

// The entry points the synthesizer and the renderer call, each as FluidSynth declares it; where the
// library or one of the required ones is missing, every required one fails as FluidSynth fails
// (FLUID_FAILED, no object). The library is the soname the program was built against (its major
// version is not the API's).
struct QvFluidSynthLibs final : QvSharedLibrary {
  QvFluidSynthLibs();
  template <typename F>
  using FluidEntry = Required<F, FLUID_FAILED>;
  FluidEntry<decltype(&::new_fluid_settings)> new_fluid_settings{this, "new_fluid_settings"};
  FluidEntry<decltype(&::delete_fluid_settings)> delete_fluid_settings{this, "delete_fluid_settings"};
  FluidEntry<decltype(&::fluid_settings_setint)> fluid_settings_setint{this, "fluid_settings_setint"};
  FluidEntry<decltype(&::fluid_settings_setnum)> fluid_settings_setnum{this, "fluid_settings_setnum"};
  FluidEntry<decltype(&::fluid_settings_setstr)> fluid_settings_setstr{this, "fluid_settings_setstr"};
  FluidEntry<decltype(&::new_fluid_synth)> new_fluid_synth{this, "new_fluid_synth"};
  FluidEntry<decltype(&::delete_fluid_synth)> delete_fluid_synth{this, "delete_fluid_synth"};
  FluidEntry<decltype(&::fluid_synth_sfload)> fluid_synth_sfload{this, "fluid_synth_sfload"};
  FluidEntry<decltype(&::fluid_synth_sfunload)> fluid_synth_sfunload{this, "fluid_synth_sfunload"};
  FluidEntry<decltype(&::fluid_synth_sfcount)> fluid_synth_sfcount{this, "fluid_synth_sfcount"};
  FluidEntry<decltype(&::fluid_synth_get_sfont)> fluid_synth_get_sfont{this, "fluid_synth_get_sfont"};
  FluidEntry<decltype(&::fluid_sfont_iteration_start)> fluid_sfont_iteration_start{this, "fluid_sfont_iteration_start"};
  FluidEntry<decltype(&::fluid_sfont_iteration_next)> fluid_sfont_iteration_next{this, "fluid_sfont_iteration_next"};
  FluidEntry<decltype(&::fluid_preset_get_banknum)> fluid_preset_get_banknum{this, "fluid_preset_get_banknum"};
  FluidEntry<decltype(&::fluid_preset_get_num)> fluid_preset_get_num{this, "fluid_preset_get_num"};
  FluidEntry<decltype(&::fluid_preset_get_name)> fluid_preset_get_name{this, "fluid_preset_get_name"};
  FluidEntry<decltype(&::fluid_synth_noteon)> fluid_synth_noteon{this, "fluid_synth_noteon"};
  FluidEntry<decltype(&::fluid_synth_noteoff)> fluid_synth_noteoff{this, "fluid_synth_noteoff"};
  FluidEntry<decltype(&::fluid_synth_key_pressure)> fluid_synth_key_pressure{this, "fluid_synth_key_pressure"};
  FluidEntry<decltype(&::fluid_synth_cc)> fluid_synth_cc{this, "fluid_synth_cc"};
  FluidEntry<decltype(&::fluid_synth_program_change)> fluid_synth_program_change{this, "fluid_synth_program_change"};
  FluidEntry<decltype(&::fluid_synth_channel_pressure)> fluid_synth_channel_pressure{this, "fluid_synth_channel_pressure"};
  FluidEntry<decltype(&::fluid_synth_pitch_bend)> fluid_synth_pitch_bend{this, "fluid_synth_pitch_bend"};
  FluidEntry<decltype(&::fluid_synth_sysex)> fluid_synth_sysex{this, "fluid_synth_sysex"};
  FluidEntry<decltype(&::fluid_synth_system_reset)> fluid_synth_system_reset{this, "fluid_synth_system_reset"};
  FluidEntry<decltype(&::fluid_synth_write_float)> fluid_synth_write_float{this, "fluid_synth_write_float"};
  FluidEntry<decltype(&::fluid_synth_reverb_on)> fluid_synth_reverb_on{this, "fluid_synth_reverb_on"};
  FluidEntry<decltype(&::new_fluid_player)> new_fluid_player{this, "new_fluid_player"};
  FluidEntry<decltype(&::delete_fluid_player)> delete_fluid_player{this, "delete_fluid_player"};
  FluidEntry<decltype(&::fluid_player_add)> fluid_player_add{this, "fluid_player_add"};
  FluidEntry<decltype(&::fluid_player_play)> fluid_player_play{this, "fluid_player_play"};
  FluidEntry<decltype(&::fluid_player_stop)> fluid_player_stop{this, "fluid_player_stop"};
  FluidEntry<decltype(&::fluid_is_soundfont)> fluid_is_soundfont{this, "fluid_is_soundfont"};
  FluidEntry<decltype(&::fluid_is_midifile)> fluid_is_midifile{this, "fluid_is_midifile"};
  FluidEntry<decltype(&::fluid_set_log_function)> fluid_set_log_function{this, "fluid_set_log_function"};
  // The reverb's own level (FluidSynth 2.2 on) and the load the synthesizer reports: without them
  // the reverb keeps FluidSynth's level and no load is known.
  Optional<decltype(&::fluid_synth_set_reverb_group_level)> fluid_synth_set_reverb_group_level{this, "fluid_synth_set_reverb_group_level"};
  Optional<decltype(&::fluid_synth_get_reverb_group_level)> fluid_synth_get_reverb_group_level{this, "fluid_synth_get_reverb_group_level"};
  Optional<decltype(&::fluid_synth_get_cpu_load)> fluid_synth_get_cpu_load{this, "fluid_synth_get_cpu_load"};

private:
  // FluidSynth's own messages silenced: failures are ours to say.
  void OnOpened() override;
};

// The entry points, the library opened on the first call (from any thread; once a process). Where
// it is missing, the log says why once, and Get_szWhy() says why for the caller's own message.
inline const QvFluidSynthLibs& QvFluidSynth() { return QvSharedLibrary::Get<QvFluidSynthLibs>(); }

// FluidSynth reads a sound bank's samples in an OpenMP team of a thread a core, which libgomp makes
// for each thread that reads one and keeps while that thread lives: a dozen stacks, some 100 MB of
// address space, for a bank of a few MB that one thread reads as fast. Under a capped address
// space the team could not be made, and libgomp ends the program when a thread cannot be. Called
// before each sfload, it makes the calling thread's teams one thread (through the OpenMP runtime
// FluidSynth brings along; nothing without one).
void QvFluidSynth_ReadBanksAlone();
