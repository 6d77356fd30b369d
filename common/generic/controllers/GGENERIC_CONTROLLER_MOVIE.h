// QvControllerMovie: the export of the target slide as a movie. The export starts into a temporary
// file beside the destination ("<path>.temp"); each tick of the animation timer then adds one frame
// of the slide canvas's picture (30 frames a second); after the last frame the sound of the
// canvas's movies is added, the movie is finished into the destination and the temporary file goes. Cancelling deletes the temporary file and
// leaves the destination as it was. The movie itself is written by the movie services
// (QvMovieEditor). Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "geometry/GSITEM_ENUMS.h"

#include <string>
#include <vector>

class QvDrawing;
class QvItem;
class QvMovie;
class QvMediaEntry;


class QvControllerMovie {
public:
  static boost::shared_ptr<QvControllerMovie> Get_spControllerMovie();

  // A movie can be made while there is a target geometry.
  static bool Get_bMovieRenderingPossible();

  // Starts exporting the target slide into the path; false, with the reason in the error list, when
  // there is no playable entry or canvas, the slide lasts no frame or the movie cannot be begun.
  bool MovieCreation_Start(const std::wstring& wszPath);
  // One frame of the canvas's picture appended; false when there is none to add.
  bool MovieCreation_AddFrame();
  // Ends the export: finished into the destination unless cancelled; the temporary file deleted,
  // the played position restored. False when there is no slide canvas (nothing is ended then) or
  // when finishing failed.
  bool MovieCreation_End(bool bCancel);
  // The animation timer's tick: adds a frame while rendering, ends the export after the last one;
  // true when the view needs a redraw.
  bool Get_bPostAnimateRedraw();

  // ---- Vector drawings of the page (GGENERIC_CONTROLLER_MOVIE_DRAW.cpp) ----
  // The background of a canvas or cell from its look: its shape with fill and stroke, and its
  // shadow. Always true.
  bool DrawBackground(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float s,
                      const boost::shared_ptr<QvDrawing>& spDrawing);
  // The content of a movie-image cell; its picture is part of the background. Always true.
  bool Draw_AGG(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing,
                qvInstrument eInstrument, bool bFlag0, unsigned nKind, bool bFlag1);

  bool Get_bRendering() const { return m_bRendering; }
  bool Get_bFinishing() const { return m_bFinishing; }
  unsigned Get_nFrames() const { return m_nFrames; }
  unsigned Get_ziFrame() const { return m_ziFrame; }
  const std::vector<qvMovieExportError>& Get_veErrors() const { return m_veErrors; }
  // The progress badge's text, "42%"; empty while no export runs.
  std::wstring Get_wszProgressBadge() const;

  // Each frame lasts 20 units of a time scale of 600.
  static constexpr unsigned m_nTimeScale = 600;
  static constexpr unsigned m_nFrameUnits = 20;

private:
  QvControllerMovie() = default;
  bool Fail(qvMovieExportError eError);
  // The sound of every movie the canvas shows joins the export; false when one cannot be had.
  bool AddMovieSounds();
  // The temporary file deleted (an error when it stays) and the export's state cleared.
  void EndExport();

  bool m_bRendering = false;
  bool m_bFinishing = false;
  unsigned m_nFrames = 0;
  unsigned m_ziFrame = 0;
  double m_fPlayedAtStart = 0.0;
  std::wstring m_wszPath;
  std::wstring m_wszTempPath;
  boost::shared_ptr<QvMovie> m_spMovie;
  boost::shared_ptr<QvMediaEntry> m_spEntry;
  std::vector<qvMovieExportError> m_veErrors;
};
