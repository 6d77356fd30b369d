// The movie services a track needs to edit its playback movie (open a file, make an empty movie,
// insert segments and image frames, copy the natural size, mute), the scope guard that opens a movie
// for editing, and the kinds of temporary movie and of gap edit. The platform installs the services;
// the operations built on their primitives are in GGENERIC_TRACK_MOVIE_EDIT.cpp.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class QvImageStl;
class QvMovie;
class QvTrack;
enum qvMedia : int;

// The two movies a movie, audio or MIDI track keeps for itself; values index its slots.
enum qvTempMovie : int { QV_TEMPMOVIE_SRC_MEDIA = 0, QV_TEMPMOVIE_EDITING, QV_TEMPMOVIE_COUNT };

// How a gap between two regions is filled.
enum qvMovieBlank : int { QV_MOVIEBLANK_INSERT_EMPTY = 0, QV_MOVIEBLANK_DELETE_SEGMENT, QV_MOVIEBLANK_APPEND_IMAGE };

// A span of a movie, both values in seconds.
struct QvQTTimeRange {
  double fStart = 0.0;
  double fDuration = 0.0;
};

// One track of a platform movie as the services show it: what it holds (Movie for pictures, Audio
// for sound, MIDI for music) and how long it runs, in seconds.
struct QvMovieTrack {
  qvMedia eMedia;
  double fSeconds = 0.0;
};

// The platform's movie services over movie items. The default has none: nothing can be opened or
// made, so a track that needs an edited movie reports that it cannot build one; the program
// installs its services at start-up. An item's platform movie is kept in the item
// (QvMovie::Get_spPlatformMovie), so it goes with the item. Main thread only.
class QvMovieEditor {
public:
  virtual ~QvMovieEditor() = default;

  // Opens the movie from a file (eImage is the qvImage kind, fValue the reader's extra value).
  virtual bool ReadImage(QvMovie& /*movie*/, const boost::filesystem::path& /*wfsPath*/, int /*eImage*/,
                         double /*fValue*/) {
    return false;
  }
  // Why the file did not open as a movie the last time it was tried ("it holds neither pictures nor
  // sound"); empty when it opened or the services do not say.
  virtual std::wstring Get_wszWhyNotOpened(const boost::filesystem::path& /*wfsPath*/) { return {}; }
  // Gives the movie an empty platform movie of the kind, without a file when the path is empty
  // (an editing movie made with a path is bound to that file: QTKit_Edit_UpdateMovieFile writes it).
  virtual bool CreateMovie(QvMovie& /*movie*/, const boost::filesystem::path& /*wfsPath*/, int /*eImage*/) {
    return false;
  }
  // The length of the opened movie in seconds.
  virtual double Get_fDurationSeconds(QvMovie& movie);
  // Closing editing also stops the movie and rewinds it.
  virtual void QTKit_Edit_Set_bEditable(QvMovie& /*movie*/, bool /*bEditable*/) {}
  virtual unsigned QTKit_Edit_Get_nTracks(QvMovie& /*movie*/) { return 0; }
  // The track at the index; false, *pTrack untouched, when the index is not below the count.
  virtual bool Get_qtTrack(QvMovie& /*movie*/, unsigned /*ziTrack*/, QvMovieTrack* /*pTrack*/) { return false; }
  // How the media of the track at the index is coded, as the services name it ("h264", "ac3");
  // empty when the index is not below the count or the coding is not known.
  virtual std::string QTKit_Get_szTrackFormat(QvMovie& /*movie*/, unsigned /*ziTrack*/) { return {}; }
  // Nothing happens when the index is not below the count.
  virtual void QTKit_Edit_RemoveTrack(QvMovie& /*movie*/, unsigned /*ziTrack*/) {}
  // Track 0 removed while the movie has tracks.
  virtual void QTKit_Edit_RemoveAllTrack(QvMovie& movie);
  // The movie's pixel size becomes the source's.
  virtual bool Copy_NaturalSize(QvMovie& /*movie*/, QvMovie& /*source*/) { return false; }
  virtual void QTKit_Edit_InsertEmptySegmentAt(QvMovie& /*movie*/, const QvQTTimeRange& /*range*/) {}
  virtual void QTKit_Edit_DeleteSegment(QvMovie& /*movie*/, const QvQTTimeRange& /*range*/) {}
  // Appends the image as one frame lasting fSeconds; bPng picks "png" over "jpeg", bConvert has the
  // service turn the image's samples into a platform image first.
  virtual bool QTKit_Edit_AddImage(QvMovie& /*movie*/, bool /*bPng*/, const boost::shared_ptr<QvImageStl>& /*spImage*/,
                                   double /*fSeconds*/, bool /*bConvert*/) {
    return false;
  }
  // Inserts the range of the source at fAtSeconds of the movie.
  virtual void QTKit_Edit_InsertSegmentOfMovie(QvMovie& /*movie*/, QvMovie& /*source*/, const QvQTTimeRange& /*range*/,
                                               double /*fAtSeconds*/) {}
  // Inserts the source's range scaled onto the movie's range, in parallel with what is there.
  virtual void QTKit_Edit_InsertSegmentOfMovie_Scaled(QvMovie& /*movie*/, QvMovie& /*source*/,
                                                      const QvQTTimeRange& /*sourceRange*/,
                                                      const QvQTTimeRange& /*movieRange*/) {}
  // Inserts the range of the source's track at the index as a track of its own at fAtSeconds;
  // nothing when the index is not below the source's count.
  virtual void QTKit_Edit_InsertSegmentOfTrack(QvMovie& /*movie*/, QvMovie& /*source*/, unsigned /*ziTrack*/,
                                               const QvQTTimeRange& /*range*/, double /*fAtSeconds*/) {}
  // The span of the movie scaled to the new duration (its pictures and sound played faster or
  // slower), what follows it moved by the difference; nothing for an empty span or duration.
  virtual void QTKit_Edit_ScaleSegment(QvMovie& /*movie*/, const QvQTTimeRange& /*range*/, double /*fNewDuration*/) {}
  // The source's selection added at the end of the movie.
  virtual void QTKit_Edit_AppendSelectionFromMovie(QvMovie& /*movie*/, QvMovie& /*source*/) {}
  // The movie's selection taken out and the source's selection put in its place, what follows
  // moved; the selection then spans what came in. A movie may take its own selection as it stood.
  virtual void QTKit_Edit_ReplaceSelectionWithSelectionFromMovie(QvMovie& /*movie*/, QvMovie& /*source*/) {}
  // Writes the movie's edits into the file it is bound to; true only when the movie has such a
  // file and it was written whole (a failed write leaves the file as it was).
  virtual bool QTKit_Edit_UpdateMovieFile(QvMovie& /*movie*/) { return false; }
  // The movie's natural size in whole pixels; false, the outputs untouched, without a movie.
  virtual bool QTKit_Edit_GetNaturalSize(QvMovie& /*movie*/, unsigned* /*pnWidth*/, unsigned* /*pnHeight*/) {
    return false;
  }
  // The selection of the movie, a span in seconds; the getters give its start, end and duration as
  // a time value in units of the time scale, false (outputs untouched) without a movie.
  virtual void QTKit_Edit_Set_nSelection(QvMovie& /*movie*/, const QvQTTimeRange& /*range*/) {}
  virtual bool QTKit_Edit_Get_nSelection(QvMovie& /*movie*/, QvQTTimeRange* /*pRange*/) { return false; }
  bool QTKit_Edit_Get_nSelectionStart(QvMovie& movie, std::int64_t* pnValue, std::int32_t* pnScale);
  bool QTKit_Edit_Get_nSelectionEnd(QvMovie& movie, std::int64_t* pnValue, std::int32_t* pnScale);
  bool QTKit_Edit_Get_nSelectionDuration(QvMovie& movie, std::int64_t* pnValue, std::int32_t* pnScale);
  // The channels of the movie's sound (the most of its sounds for a composed movie); false for a
  // movie without sound or when its sound cannot be read.
  virtual bool QTKit_Get_nAudioChannels(QvMovie& /*movie*/, unsigned* /*pnChannels*/) { return false; }
  // The media of a timeline track from time zero over its whole length: the first sound track of
  // an audio track, the first music track of a MIDI track, the first picture and sound tracks of a
  // movie track, each a track of its own. The track's own source movie gives them, or its file
  // when it has none yet. False without this item's movie, without a track, or when the file does
  // not open; a kind the source lacks is passed over; any other media kind adds nothing (true).
  bool QTKit_AddMedia(QvMovie& movie, const boost::shared_ptr<QvTrack>& spTrack);
  // The span from start to end in units of the scale, in seconds; false (the range untouched) for a
  // scale that is not positive.
  static bool MakeRange(std::int64_t nStart, std::int64_t nEnd, std::int32_t nScale, QvQTTimeRange* pRange);
  // The time scale in which the services give times: each export frame lasts 20 of its units.
  static constexpr std::int32_t m_nTimeScale = 600;

  virtual void QTKit_Set_bMuted(QvMovie& /*movie*/, bool /*bMuted*/) {}
  virtual bool QTKit_Get_bMuted(QvMovie& /*movie*/) { return false; }
  virtual void QTKit_Set_fVolume(QvMovie& /*movie*/, float /*fVolume*/) {}
  virtual float QTKit_Get_fVolume(QvMovie& /*movie*/) { return 0.0f; }
  virtual void QTKit_Set_fRate(QvMovie& /*movie*/, float /*fRate*/) {}
  virtual float QTKit_Get_fRate(QvMovie& /*movie*/) { return 0.0f; }

  // The frame at the fraction (0..1) of the length becomes the item's pixels (4 channels, its
  // size) and its texture's; false without a movie or a frame there.
  virtual bool QTKit_ExtractFrame(QvMovie& /*movie*/, double /*fFraction*/) { return false; }
  // The movie's sound becomes the item's audio item: the first channel at the movie's rate.
  virtual bool QTKit_ExtractRawAudio(QvMovie& /*movie*/) { return false; }
  // Whether the movie has a track of the kind (Audio: sound, MIDI: music, Movie: pictures).
  virtual bool QTKit_Edit_Get_bMediaTrackPresence(QvMovie& /*movie*/, qvMedia /*eMedia*/) { return false; }
  // Appends the first sound track of the file over its whole length at time zero; false when the
  // file has none or cannot be opened.
  virtual bool QTKit_AddAudio(QvMovie& /*movie*/, const boost::filesystem::path& /*wfsPath*/) { return false; }

  // Writes the export movie whole into the path; false, with "Error saving movie: " and the path
  // on the error panel, when it cannot. A null path or no movie is false without a word.
  bool QTKit_End(QvMovie& movie, const boost::filesystem::path& wfsPath);
  // The movie's length in beats at its slide's tempo (QV_BPM_DEFAULT without a slide) into its beat box,
  // unmarked; the length in seconds is cached first.
  void Update_fBeat_Duration(QvMovie& movie);

  // The span from fraction ftmin to ftmax of the movie's length; fractions are clamped to 0..1 and
  // a reversed span gives a duration of 0.
  QvQTTimeRange Get_kTimeRange(QvMovie& movie, double ftmin, double ftmax);

  // The installed services, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvMovieEditor> Get_spMovieEditor();
  static void Set_spMovieEditor(const boost::shared_ptr<QvMovieEditor>& spEditor);

protected:
  // The export movie into the file, whole or not at all (QTKit_End says why to the user).
  virtual bool WriteMovieFile(QvMovie& /*movie*/, const boost::filesystem::path& /*wfsPath*/) { return false; }
};

// Keeps a movie open for editing while it lives. An empty movie is ignored.
class QvEditableMovie {
public:
  explicit QvEditableMovie(boost::shared_ptr<QvMovie> spMovie);
  ~QvEditableMovie();
  QvEditableMovie(const QvEditableMovie&) = delete;
  QvEditableMovie& operator=(const QvEditableMovie&) = delete;

private:
  boost::shared_ptr<QvMovie> m_spMovie;
};
