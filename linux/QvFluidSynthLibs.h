// FluidSynth, opened when the live synthesizer or the MIDI renderer first needs it rather than by
// the loader at the program's start: linked in, it and the score of libraries it brings along
// (SDL, Wayland, GLib, libinstpatch, readline) were loaded and searched by every start for a
// sound bank the first frame never plays.
#pragma once

#include <fluidsynth.h>
#include <string>

// The entry points the synthesizer and the renderer call, each as FluidSynth declares it.
#define QV_FLUIDSYNTH_ENTRY_POINTS(X)                                                                                \
  X(new_fluid_settings)                                                                                              \
  X(delete_fluid_settings) X(fluid_settings_setint) X(fluid_settings_setnum) X(fluid_settings_setstr)                \
      X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_sfunload) X(fluid_synth_sfcount)  \
          X(fluid_synth_get_sfont) X(fluid_sfont_iteration_start) X(fluid_sfont_iteration_next)                      \
              X(fluid_preset_get_banknum) X(fluid_preset_get_num) X(fluid_preset_get_name) X(fluid_synth_noteon)     \
                  X(fluid_synth_noteoff) X(fluid_synth_key_pressure) X(fluid_synth_cc) X(fluid_synth_program_change) \
                      X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend) X(fluid_synth_sysex)                 \
                          X(fluid_synth_system_reset) X(fluid_synth_write_float) X(fluid_synth_reverb_on)            \
                              X(fluid_synth_set_reverb_group_level) X(fluid_synth_get_reverb_group_level)            \
                                  X(fluid_synth_get_cpu_load) X(new_fluid_player) X(delete_fluid_player)             \
                                      X(fluid_player_add) X(fluid_player_play) X(fluid_player_stop)                  \
                                          X(fluid_is_soundfont) X(fluid_is_midifile) X(fluid_set_log_function)

// The entry points, with why they are missing (empty when the library and all of them were found).
struct QvFluidSynthLibs {
#define QV_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
  QV_FLUIDSYNTH_ENTRY_POINTS(QV_FLUIDSYNTH_MEMBER)
#undef QV_FLUIDSYNTH_MEMBER
  std::string szWhy;
};

// The entry points, the library opened on the first call (from any thread; once a process) with its
// own messages silenced: failures are ours to say. Where the library or an entry point is missing,
// the log says which, once, every entry point fails as FluidSynth fails (FLUID_FAILED, no object),
// and szWhy says why for the caller's own message.
const QvFluidSynthLibs& QvFluidSynth();

// FluidSynth reads a sound bank's samples in an OpenMP team of a thread a core, which libgomp makes
// for each thread that reads one and keeps while that thread lives: a dozen stacks, some 100 MB of
// address space, for a bank of a few MB that one thread reads as fast. Under a capped address
// space the team could not be made, and libgomp ends the program when a thread cannot be. Called
// before each sfload, it makes the calling thread's teams one thread (through the OpenMP runtime
// FluidSynth brings along; nothing without one).
void QvFluidSynth_ReadBanksAlone();
