// QvControllerMovie: the export of the target slide as a movie. The export starts into a temporary
// file beside the destination ("<path>.temp"), with the slide's own music rendered beside it
// ("<path>.temp.wav") at the tempo the frames are counted with; each tick of the animation timer
// then adds one frame of the slide canvas's picture (30 frames a second); after the last frame the
// music and the sound of the canvas's movies are added, the movie is finished into the destination
// and the temporary files go. Cancelling deletes the temporary files and leaves the destination as
// it was. While it runs the export panel (floating box 8) and the dock badge show the progress.
// The movie itself is written by the movie services (QvMovieEditor). Main thread only, but for the
// rendering flag, which Set_bRendering writes under a lock.
// Implemented in GGENERIC_CONTROLLER_MOVIE.cpp (the export) and GGENERIC_CONTROLLER_MOVIE_DRAW.cpp
// (the backgrounds).
#pragma once

#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "images/QvDrawingEnums.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class QvDrawing;
class QvItem;
class QvMovie;
class QvMediaEntry;
class QvSlide;

class QvControllerMovie {
public:
  static boost::shared_ptr<QvControllerMovie> Get_spControllerMovie();

  // A movie can be made while there is a target geometry.
  static bool Get_bMovieRenderingPossible();

  // Starts exporting the target slide into the path; false, with the reason in the error list, when
  // there is no playable entry or canvas, the slide lasts no frame or the movie cannot be begun.
  // Nothing is saved or selected before these are known to hold.
  bool MovieCreation_Start(const std::wstring& wszPath);
  // One frame of the canvas's picture appended; false when there is none to add.
  bool MovieCreation_AddFrame();
  // Ends the export: finished into the destination unless cancelled; the temporary files deleted,
  // the played position restored, the panel closed and the badge cleared. False when there is no
  // slide canvas (nothing is ended then) or when finishing failed (the export is over all the same).
  bool MovieCreation_End(bool bCancel);
  // Closes the export panel (box 8) and marks the work box and boxes 0 and 1 for refresh. True.
  bool MovieCreation_HidePanel();
  // The animation timer's tick: adds a frame while rendering, ends the export after the last one;
  // true when the view needs a redraw. A frame that cannot be added ends the export as cancelled,
  // with an alert: the pictures and the sound would part from there on.
  bool Get_bPostAnimateRedraw();
  // The dock badge: with bShow the percentage rendered ("42%"), without it cleared.
  void BadgeProgress(bool bShow);

  // The frames of a slide at 30 a second: its count-off and song at its tempo, a beat a second
  // at tempo 0; truncated.
  static unsigned Get_nSlideFrames(QvSlide& slide);
  // The tempo the frames are counted with: the slide's, 60 for tempo 0.
  static unsigned Get_nFrameBpm(const QvSlide& slide);

  // ---- Progress ----
  // The fraction already rendered: frame index / frame count (0 before any export).
  double Get_fPlayedRendered() const;
  // Start time and current time = now.
  void Time_RecordStartTime();
  // Current time = now; the total running time projected from the elapsed time and the played
  // fraction, in whole seconds (in microseconds); 0 while the played fraction is 0.
  std::int64_t Time_UpdateProjectedTime();
  // The frame counter ("1 / 30"), elapsed and projected times ("01:02:03") after their prefixes
  // ("Frame: ", "Elapsed: ", "Projected: ") or appended to what is passed; the placeholders
  // "Frame: - / -", "Elapsed: - -" and "Projected: - -" while no export is active.
  void Time_Get_wszTimeText(bool bPrefix, std::wstring& wszFrame, std::wstring& wszElapsed,
                            std::wstring& wszProjected) const;
  // A duration in microseconds as "hh:mm:ss", the hours not wrapped at 24.
  static std::wstring Get_wszClockText(std::int64_t nMicroseconds);
  // The clock the export reads, in microseconds (the wall clock; tests set their own).
  static std::int64_t (*s_pfnNowMicroseconds)();

  // No export any more, without touching a file: rendering, end pending, frame count and index and
  // the saved played fraction cleared (a new process state).
  void Reset();
  // The rendering flag, written under the controller's lock.
  void Set_bRendering(bool bRendering);
  bool Get_bActive() const { return m_bRendering || m_bFinishing; }
  const std::wstring& Get_wszPath() const { return m_wszPath; }

  // ---- Vector drawings of the page (GGENERIC_CONTROLLER_MOVIE_DRAW.cpp) ----
  // The background of a canvas or cell (inside its paddings): a solid fill, a gradient in
  // horizontal bands from stop to stop, or its image inset by 20 with a shadow, a blur and a
  // vignette; then an outline at a quarter of the stroke width. A canvas is always a rectangle.
  // False for an empty item or one that says it is a cell or canvas and is not; true otherwise.
  bool DrawBackground(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float s,
                      const boost::shared_ptr<QvDrawing>& spDrawing);
  // The picture of a media entry in the rectangle, in the shape, as loaded (Load_DrawnMedia loads
  // it before the drawing); without a picture a grey radial placeholder. Blurred by an eighth of its size, darkened at its edge by
  // the vignette. Always true.
  bool Draw_AGG_MediaEntryImage(int eMedia, float x0, float y0, float x1, float y1, qvDrawingShape eShape, float fWidth,
                                const double* pcStroke, const boost::shared_ptr<QvMediaEntry>& spEntry,
                                qvDrawingShadow eShadow, bool bBlur, bool bVignette, float fRadius,
                                const boost::shared_ptr<QvDrawing>& spDrawing);
  // The content of a movie-image cell; its picture is part of the background. Always true.
  bool Draw_AGG(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing,
                qvInstrument eInstrument, bool bFlag0, unsigned nKind, bool bFlag1);

  bool Get_bRendering() const { return m_bRendering; }
  bool Get_bFinishing() const { return m_bFinishing; }
  unsigned Get_nFrames() const { return m_nFrames; }
  unsigned Get_ziFrame() const { return m_ziFrame; }
  const std::vector<qvMovieExportError>& Get_veErrors() const { return m_veErrors; }
  // The progress badge's text, "42%" (frame index / frame count, truncated).
  std::wstring Get_wszProgressBadge() const;

  // Each frame lasts 20 units of a time scale of 600.
  static constexpr unsigned m_nTimeScale = 600;
  static constexpr unsigned m_nFrameUnits = 20;

private:
  QvControllerMovie() = default;
  bool Fail(qvMovieExportError eError);
  // The sound of every movie the canvas shows joins the export; false when one cannot be had.
  bool AddMovieSounds();
  // The slide's music found or rendered for the frames' length; false when it has none
  // (an empty song, no synthesizer: the movie goes out without it).
  bool RenderSlideMusic(QvSlide& slide);
  // The temporary files deleted (an error when one stays), the export's state cleared, the played
  // position restored, the badge cleared and the panel closed.
  void EndExport();

  bool m_bRendering = false;
  bool m_bFinishing = false;
  unsigned m_nFrames = 0;
  unsigned m_ziFrame = 0;
  double m_fPlayedAtStart = 0.0;
  std::wstring m_wszPath;
  std::wstring m_wszTempPath;
  // The slide's music for this export (its own rendering beside the slide's entry, or one of the
  // export's own, which goes with the export); empty when it has none.
  std::wstring m_wszMusicPath;
  bool m_bMusicOwned = false;
  std::mutex m_kRenderingLock;
  std::int64_t m_nStartTime = 0;
  std::int64_t m_nCurrentTime = 0;
  std::int64_t m_nProjectedTotal = 0;
  boost::shared_ptr<QvMovie> m_spMovie;
  boost::shared_ptr<QvMediaEntry> m_spEntry;
  std::vector<qvMovieExportError> m_veErrors;
};
