// QvMovie: the movie item (item type Movie), an image item whose raster and texture hold the
// movie's current frame. This form knows its purpose, its path and its cached length; the platform
// movie behind it arrives with the playback layer.
#pragma once

#include "images/QvImageStl.h"

enum qvWorkMovie : int;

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
  // The cached length in seconds; 0 until known.
  double Get_fDurationSeconds() const { return m_fDurationSeconds; }
  // The same through the item interface, so timelines asking any item get the movie's length.
  double Get_fDurationSeconds() override { return m_fDurationSeconds; }
  void Set_fDurationSeconds(double fSeconds) { m_fDurationSeconds = fSeconds; }
  float Get_fTrackedVolume() const { return m_fTrackedVolume; }
  void Set_fTrackedVolume(float fVolume) { m_fTrackedVolume = fVolume; }

private:
  qvWorkMovie m_eWorkMovie;
  double m_fDurationSeconds = 0.0;
  float m_fTrackedVolume = 0.5f;
};
