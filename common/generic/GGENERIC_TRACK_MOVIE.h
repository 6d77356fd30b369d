// The movie services a track needs to edit its playback movie (open a file, make an empty movie,
// insert segments and image frames, copy the natural size, mute), the scope guard that opens a movie
// for editing, and the kinds of temporary movie and of gap edit. The platform installs the services.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

class QvImageStl;
class QvMovie;

// The two movies a movie, audio or MIDI track keeps for itself; values index its slots.
enum qvTempMovie : int { QV_TEMPMOVIE_SRC_MEDIA = 0, QV_TEMPMOVIE_EDITING, QV_TEMPMOVIE_COUNT };

// How a gap between two regions is filled.
enum qvMovieBlank : int { QV_MOVIEBLANK_INSERT_EMPTY = 0, QV_MOVIEBLANK_DELETE_SEGMENT, QV_MOVIEBLANK_APPEND_IMAGE };

// A span of a movie, both values in seconds.
struct QvQTTimeRange {
  double fStart = 0.0;
  double fDuration = 0.0;
};

// The platform's movie services over movie items. The default has none: nothing can be opened or
// made, so a track that needs an edited movie reports that it cannot build one.
class QvMovieEditor {
public:
  virtual ~QvMovieEditor() = default;

  // Opens the movie from a file (eImage is the qvImage kind, fValue the reader's extra value).
  virtual bool ReadImage(QvMovie& /*movie*/, const boost::filesystem::path& /*wfsPath*/, int /*eImage*/,
                         double /*fValue*/) {
    return false;
  }
  // Gives the movie an empty platform movie of the kind, without a file when the path is empty.
  virtual bool CreateMovie(QvMovie& /*movie*/, const boost::filesystem::path& /*wfsPath*/, int /*eImage*/) {
    return false;
  }
  // The length of the opened movie in seconds.
  virtual double Get_fDurationSeconds(QvMovie& movie);
  // Closing editing also stops the movie and rewinds it.
  virtual void QTKit_Edit_Set_bEditable(QvMovie& /*movie*/, bool /*bEditable*/) {}
  virtual unsigned QTKit_Edit_Get_nTracks(QvMovie& /*movie*/) { return 0; }
  virtual void QTKit_Edit_RemoveAllTrack(QvMovie& /*movie*/) {}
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
  virtual void QTKit_Set_bMuted(QvMovie& /*movie*/, bool /*bMuted*/) {}

  // The span from fraction ftmin to ftmax of the movie's length; fractions are clamped to 0..1 and
  // a reversed span gives a duration of 0.
  QvQTTimeRange Get_kTimeRange(QvMovie& movie, double ftmin, double ftmax);

  // The installed services, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvMovieEditor> Get_spMovieEditor();
  static void Set_spMovieEditor(const boost::shared_ptr<QvMovieEditor>& spEditor);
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
