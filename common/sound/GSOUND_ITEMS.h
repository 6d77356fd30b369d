// The sound items in one include: the sound base, the audio and MIDI items and the MIDI event.
#pragma once

#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_MIDIEVENT.h"
#include "sound/GSOUND_SOUND.h"
