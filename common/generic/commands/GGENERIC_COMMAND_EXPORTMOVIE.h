// The movie export command ("exportmovie"): "movie" starts exporting the target slide as a movie,
// or cancels the export that runs; "geometry" writes the rendered picture of the target slide's
// canvas. The frames are the movie controller's work. Not undoable. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvStlCommandExportMovie : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // The whole parameter text is the verb; any other text does nothing (0).
  int Execute(const wchar_t* wszParams) override;
  // 0 started or cancelled, 2 the cancel failed, 4 the export did not start, 5 nothing to export
  // or the panel cancelled.
  int Export_Movie_GL();
  // 0 written, 2 no scene, 4 the picture could not be had or written, 5 the panel cancelled.
  int Render_Geometry_GL();
};
