// The installed MIDI renderer.
#include "sound/GSOUND_MIDIRENDER.h"

namespace {

// Keeps the process's one renderer in a function-local static, empty until set; getter and setter
// share it through the returned reference.
boost::shared_ptr<QvMidiRenderer>& Installed() {
  static boost::shared_ptr<QvMidiRenderer> s_spRenderer;
  return s_spRenderer;
}

}  // namespace

boost::shared_ptr<QvMidiRenderer> QvMidiRenderer::Get_spMidiRenderer() { return Installed(); }

void QvMidiRenderer::Set_spMidiRenderer(const boost::shared_ptr<QvMidiRenderer>& spRenderer) { Installed() = spRenderer; }
