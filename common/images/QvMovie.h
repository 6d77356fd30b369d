// QvMovie: the movie item (item type Movie), an image item whose raster and texture hold the
// movie's current frame. It knows its purpose, its path and its cached length, and holds the
// platform movie that the installed movie services (QvMovieEditor) opened or made for it, and the
// movie's sound once extracted. Main thread only: nothing here takes a lock.
#pragma once

#include "images/QvImageStl.h"

enum qvWorkMovie : int;

// What the movie services keep for one movie item (a decoder, a composition, an encoder). It lives
// as long as its item, or until the services replace it; a copy of the item has none.
class QvPlatformMovie {
public:
  virtual ~QvPlatformMovie() = default;
};

class QvMovie : public QvImageStl {
public:
  // A movie for the purpose (0 Rendering, 1 Src Media, 2 Editing), path "Movie%02i" after its
  // type's name counter; it becomes the library's current movie. Nothing is opened.
  explicit QvMovie(qvWorkMovie eWorkMovie);
  // A fresh item of Movie type with the purpose, length and image of the source.
  QvMovie(const QvMovie& source);
  QvMovie& operator=(const QvMovie& source);
  ~QvMovie() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  qvWorkMovie Get_eWorkMovie() const { return m_eWorkMovie; }
  // The movie services set the image kind as they open or make the movie.
  using QvImageStl::Set_eImage;
  // The cached length in seconds; 0 until known.
  double Get_fDurationSeconds() const { return m_fDurationSeconds; }
  // The same through the item interface, so timelines asking any item get the movie's length.
  double Get_fDurationSeconds() override { return m_fDurationSeconds; }
  void Set_fDurationSeconds(double fSeconds) { m_fDurationSeconds = fSeconds; }
  // The length from the movie's own seconds: in milliseconds, or in beats at the tempo asked (0
  // beats at tempo 0), so that a slide of any tempo places the movie by its real length.
  double Get_fDuration(qvRulerUnit eUnit, double fTempo) override;
  float Get_fTrackedVolume() const { return m_fTrackedVolume; }
  void Set_fTrackedVolume(float fVolume) { m_fTrackedVolume = fVolume; }

  // The movie writes no file of its own: its file is the one it was opened from. True for the
  // kind Movie, false for every other kind.
  bool WriteImage(const wchar_t* wszFileName, qvImage eImage, float fQuality) override;
  // The waveform is the extracted sound's; without one there is nothing to draw (true).
  bool UpdateDownSampleBuffer() override;
  bool Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1, float f0,
                           float f1, double* rgba) override;

  // The platform movie, empty until the services opened or made one.
  const boost::shared_ptr<QvPlatformMovie>& Get_spPlatformMovie() const { return m_spPlatformMovie; }
  void Set_spPlatformMovie(const boost::shared_ptr<QvPlatformMovie>& spMovie) { m_spPlatformMovie = spMovie; }
  // The movie's sound as an audio item (mono, the first channel), made by the services' audio
  // extraction; empty until then. Held as an item: the sound layer lies above this one.
  const boost::shared_ptr<QvItem>& Get_spAudio() const { return m_spAudio; }
  void Set_spAudio(const boost::shared_ptr<QvItem>& spAudio) { m_spAudio = spAudio; }

private:
  qvWorkMovie m_eWorkMovie;
  double m_fDurationSeconds = 0.0;
  float m_fTrackedVolume = 0.5f;
  boost::shared_ptr<QvPlatformMovie> m_spPlatformMovie;
  boost::shared_ptr<QvItem> m_spAudio;
};
