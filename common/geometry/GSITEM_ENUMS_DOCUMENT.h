// The document-model enums whose values the item base reads: its default media, image, rating,
// resolution, user texture and frame mesh, and the change flags it counts. Their owners
// (generic/base/GGENERIC_ENUMS_DOCUMENT.h, _MOVIE.h and _CELLS.h) include this header and keep the
// names and texts. Files keep these as their numbers or names, so values never move (but the
// change flags', which no file keeps).
#pragma once

#include "geometry/GGEO_ENUMS.h"  // the count of the kinds a slide plays, each with its model's flag

// Stored by lower-case name ("media" attribute); the names are also the media subfolders.
enum qvMedia : int {
  QV_MEDIA_SLIDE = 0,
  QV_MEDIA_AUDIO = 1,
  QV_MEDIA_MIDI = 2,
  QV_MEDIA_IMAGE = 3,
  QV_MEDIA_NOTATION = 4,
  QV_MEDIA_GEOMETRY = 5,
  QV_MEDIA_MOVIE = 6,
  QV_MEDIA_COUNT = 7
};

// Stored by lower-case name ("image" attribute).
enum qvImage : int { QV_IMAGE_BITMAP = 0, QV_IMAGE_VECTOR = 1, QV_IMAGE_MOVIE = 2, QV_IMAGE_COUNT = 3 };

// Zero to five stars.
enum qvRating : int {
  QV_RATING_NONE = 0,
  QV_RATING_1 = 1,
  QV_RATING_2 = 2,
  QV_RATING_3 = 3,
  QV_RATING_4 = 4,
  QV_RATING_5 = 5,
  QV_RATING_COUNT = 6
};

// The change flags that slides, sections, tracks, regions and the slide panel keep
// (QV_ITEMCHANGE_COUNT counts them).
enum qvItemChange : int {
  QV_ITEMCHANGE_SLIDE_SECTION = 0,
  QV_ITEMCHANGE_SLIDE_TRACK,
  QV_ITEMCHANGE_SLIDE_NOTATION,
  QV_ITEMCHANGE_TRACK_REGION_GEO,
  QV_ITEMCHANGE_TRACK_REGION_TIMING,
  QV_ITEMCHANGE_TRACK_REGION_KEYFRAME,
  QV_ITEMCHANGE_TRACK_VOLUME,
  QV_ITEMCHANGE_TRACK_MUTE,
  QV_ITEMCHANGE_TRACK_LOOP,
  QV_ITEMCHANGE_TRACK_PAN,
  QV_ITEMCHANGE_TRACK_MIDI_TEMPO,
  QV_ITEMCHANGE_SPANEL_PROJECT,
  QV_ITEMCHANGE_SPANEL_SLIDE,
  QV_ITEMCHANGE_SPANEL_REFMEDIA,
  QV_ITEMCHANGE_SPANEL_NOTATION,
  QV_ITEMCHANGE_SPANEL_IMAGE_01,
  QV_ITEMCHANGE_SPANEL_IMAGE_02,
  QV_ITEMCHANGE_SPANEL_IMAGE_03,
  QV_ITEMCHANGE_SPANEL_IMAGE_04,
  QV_ITEMCHANGE_SPANEL_MIDI,
  QV_ITEMCHANGE_SPANEL_LAYOUT,
  QV_ITEMCHANGE_SPANEL_RESOLUTION,
  // A model choice's flag for each kind a slide plays, in the kinds' order: the first three named.
  QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD,
  QV_ITEMCHANGE_SPANEL_INSTR_GUITAR,
  QV_ITEMCHANGE_SPANEL_INSTR_BASS,
  QV_ITEMCHANGE_SPANEL_BPM = QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD + QV_SLIDE_INSTRUMENT_COUNT
};
constexpr int QV_ITEMCHANGE_COUNT = QV_ITEMCHANGE_SPANEL_BPM + 1;

enum qvMovieResolution : int {
  QV_MOVIERESOLUTION_SD_PAL_DV = 0,
  QV_MOVIERESOLUTION_SD_NTSC,
  QV_MOVIERESOLUTION_SD_LOSSLESS,
  QV_MOVIERESOLUTION_SD_IPHONE,
  QV_MOVIERESOLUTION_SD_APPLETV,
  QV_MOVIERESOLUTION_SD_IPOD,
  QV_MOVIERESOLUTION_SD_IPAD,
  QV_MOVIERESOLUTION_HD_720P,
  QV_MOVIERESOLUTION_HD_1080I,
  QV_MOVIERESOLUTION_HD_1080P,
  QV_MOVIERESOLUTION_XHD_2K,
  QV_MOVIERESOLUTION_XHD_2160P,
  QV_MOVIERESOLUTION_XHD_4K,
  QV_MOVIERESOLUTION_XHD_2540P,
  QV_MOVIERESOLUTION_XHD_4320P,
  QV_MOVIERESOLUTION_PREVIEW_3X,
  QV_MOVIERESOLUTION_CUSTOM,
  QV_MOVIERESOLUTION_COUNT
};

// The user-texture slot of a canvas, cell or instrument: none or one of the slide's four images.
enum qvSlideUserTex : int {
  QV_SLIDEUSERTEX_NONE = 0,
  QV_SLIDEUSERTEX_IMAGE_01,
  QV_SLIDEUSERTEX_IMAGE_02,
  QV_SLIDEUSERTEX_IMAGE_03,
  QV_SLIDEUSERTEX_IMAGE_04,
  QV_SLIDEUSERTEX_COUNT
};

// The two cached background meshes of a canvas or cell: the linear or solid one, the radial one.
enum qvFrameMesh : int { QV_FRAMEMESH_0 = 0, QV_FRAMEMESH_1, QV_FRAMEMESH_COUNT };
