// QvStkUnits: the STK units the mixer and the synthesis catalogue make and run, behind a module of
// ours that links STK (stk/GSOUND_STK_UNITS.cpp, opened on the first unit wanted by GSOUND_STK.cpp).
// STK brings RtAudio and RtMidi, and with them ALSA, JACK and PulseAudio: a dozen libraries the
// loader would bind at every start, for units a lesson rarely uses. STK's types cross the seam only
// as pointers and references; its errors arrive as messages.
#pragma once

#include <boost/shared_ptr.hpp>

#include <optional>
#include <string>

namespace stk {
class Effect;
class FileWvIn;
class Stk;
class StkFrames;
}  // namespace stk

enum qvMixerEffect : int;
enum qvSynthesis : int;

// The process-wide buffers of one mixer call (GSOUND_MIXER.h's note on threads).
enum qvStkBuffer : int {
  QV_STKBUFFER_SUM = 0,
  QV_STKBUFFER_TRACK,
  QV_STKBUFFER_FILE,
  QV_STKBUFFER_TRACKFILES,
  QV_STKBUFFER_COUNT
};

class QvStkUnits {
public:
  virtual ~QvStkUnits() = default;

  // A new unit of a mixer effect's kind (the rate of the moment for the echo); empty past NRev.
  virtual boost::shared_ptr<stk::Effect> New_spEffect(qvMixerEffect eKind) = 0;
  // The unit, of that kind, from input channel 0 to output channel 0.
  virtual void RunEffect(qvMixerEffect eKind, stk::Effect& unit, stk::StkFrames& iFrames, stk::StkFrames& oFrames) = 0;
  virtual void ClearEffect(stk::Effect& unit) = 0;

  virtual stk::StkFrames& Get_frames(qvStkBuffer eBuffer) = 0;
  // frames resized, to silence, when its shape differs from shape's.
  virtual void ShapeLike(stk::StkFrames& frames, const stk::StkFrames& shape) = 0;

  virtual boost::shared_ptr<stk::FileWvIn> New_spWvIn() = 0;
  // Opens the file into the wave input, read at its own rate; STK's message when it cannot.
  virtual std::string OpenWvIn(stk::FileWvIn& wvIn, const std::string& szPath) = 0;
  // The input's next frames into every channel the buffer has.
  virtual void TickWvIn(stk::FileWvIn& wvIn, stk::StkFrames& frames) = 0;

  // The name of row ziIndex of the kind's catalogue, STK's class name; empty past the table.
  virtual std::wstring Get_wszSynthesisName(qvSynthesis eKind, unsigned ziIndex) = 0;
  // A new unit of row ziIndex of the kind's catalogue (QvSynthesis's rows, in its order); empty past the table,
  // or with STK's message in *pszError when STK refuses to build it.
  virtual boost::shared_ptr<stk::Stk> New_spSynthesisUnit(qvSynthesis eKind, unsigned ziIndex,
                                                          std::string* pszError) = 0;

  // The units, the module opened on the first call; null when it cannot be (said once in the log).
  // Every caller asks: without the module the mixer and the catalogue make and run nothing.
  static QvStkUnits* Get();
  // The units of the module file at that path; null, said in the log, when it is missing, damaged
  // or gives none.
  static QvStkUnits* Open(const char* szModule);
  // While it holds a value, Get() answers that (null: no units, as a module that gives none) and
  // leaves the program's module alone: for tests, through a QvScopedValue, set before any sound
  // thread runs.
  static std::optional<QvStkUnits*> m_opUnitsInstead;
  // The module's path: QUIRABELLE_STK_MODULE when set, else beside the installed program
  // (<prefix>/lib/quirabelle), else the build's (QvFindShipped).
  static std::string Get_szModulePath();
};
