// The tags moved to the music layer, where song sections carry them too.
#pragma once

#include "music/GMUSIC_TAGS.h"
