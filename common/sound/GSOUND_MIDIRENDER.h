// QvMidiRenderer: the program's "MIDI rendered as audio": a Standard MIDI File played offline into
// a sound file, with no device. The platform installs its synthesizer at start-up; without one a
// rendering is refused with a reason, which callers report through the error path.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class QvMidiRenderer {
public:
  virtual ~QvMidiRenderer() = default;
  // Writes fSeconds of the file's sound as a WAV file, then the release of its last notes until it
  // falls silent (at most 2 s more), at a level near full scale that never clips. The file appears
  // whole or not at all; false, with the reason in *pwszWhy when given, when the MIDI file, the
  // sound bank or the output fails.
  virtual bool RenderMidiAsAudio(const boost::filesystem::path& wfsMidi, const boost::filesystem::path& wfsAudio,
                                 double fSeconds, std::wstring* pwszWhy) = 0;

  // The installed renderer, or empty (main thread).
  static boost::shared_ptr<QvMidiRenderer> Get_spMidiRenderer();
  static void Set_spMidiRenderer(const boost::shared_ptr<QvMidiRenderer>& spRenderer);
};
