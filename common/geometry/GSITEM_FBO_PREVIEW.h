// Off-screen previews of items: the units shared by size and the preview rendering are members of
// QvItem (GSITEM.h); this header adds the pixel sizes of the movie resolution presets, which the
// preview reads before the generic utilities exist (their Get_nMovieResolution forwards here).
#pragma once

#include "geometry/GSITEM_ENUMS.h"

// Number of movie resolution presets (qvMovieResolution 0 to 16).
constexpr unsigned QV_NUM_MOVIE_RESOLUTIONS = 17;

// Width and height in pixels and frame rate (always 30) of a movie resolution preset. False,
// writing nothing, for a value outside the presets.
bool Get_nMovieResolutionSize(qvMovieResolution eResolution, unsigned& nWidth, unsigned& nHeight,
                              unsigned& nFramesPerSecond);
