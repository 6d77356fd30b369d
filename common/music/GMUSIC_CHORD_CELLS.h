// The services of the slide and the on-screen instrument that a chord's song-text cells, inspector
// and selection reach upwards: the General MIDI sound of the program playing a section track, the
// instrument display and the synthesizer's active key. The default host has no slide and does nothing.
#pragma once

#include "basics/QvFloatingBoxEnums.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <boost/shared_ptr.hpp>

class QvSlide;
class QvSection;
class QvChord;
class QvProgram;

class QvChordCellsHost {
public:
  virtual ~QvChordCellsHost() = default;

  // The sound of the program that plays the track on the slide; false when there is no such program.
  virtual bool Get_eGMSound(const boost::shared_ptr<QvSlide>& /*spSlide*/, qvSectionTrack /*eTrack*/,
                            qvGMSound& /*eSound*/) {
    return false;
  }
  // Sets that sound (the program marks itself modified when it changes); false without a program.
  virtual bool Set_eGMSound(const boost::shared_ptr<QvSlide>& /*spSlide*/, qvSectionTrack /*eTrack*/,
                            qvGMSound /*eSound*/) {
    return false;
  }
  // The program that plays the track on the slide; empty when there is none.
  virtual boost::shared_ptr<QvProgram> Get_spProgram(const boost::shared_ptr<QvSlide>& /*spSlide*/,
                                                     qvSectionTrack /*eTrack*/) {
    return {};
  }
  // Shows the chord on the on-screen instrument of its section track: the default lights its
  // notes on the instrument controller, replacing the notes lit before when asked.
  virtual void ShowOnInstrument(const boost::shared_ptr<QvChord>& spChord, bool bReplace);
  // The synthesizer plays in the section's key and mode.
  virtual void Set_eActiveKeyMode(const boost::shared_ptr<QvSection>& /*spSection*/) {}
  // The key and mode the synthesizer plays in; false, the outputs untouched, without one.
  virtual bool Get_eActiveKeyMode(qvTonic& /*eKey*/, qvMode& /*eMode*/) { return false; }
  // The key tonic of the item open for editing (a slide or a section); C for any other item.
  virtual qvTonic Get_eTargetEditableTonic() { return QV_TONIC_C; }

  // A dot of a chord diagram centred on (x, y): kind 0 a fretted note, 1 the root over it, 4 to 7
  // the muted and open string markers. The default draws the drawer's plain dot
  // (GMUSIC_CHORD_DIAGRAM.cpp, with the diagrams that ask for it).
  virtual void DrawDot_GL(int iKind, float x, float y, float fRadius, bool bOn, float fShadowOffset);
  // The work floating box shown (2 Timeline, 3 3D Frame); the default shows the Timeline.
  virtual int Get_eFloatingBoxWork() { return QV_FLOATINGBOX_TIMELINE; }
  // The instrument and model index of the target slide, whose 3D instrument shows the lit notes;
  // false without a target slide (the default: nothing to light).
  virtual bool Get_bTargetSlideInstrument(qvInstrument* /*peInstrument*/, unsigned* /*pziModel*/) { return false; }
  // Whether the caller runs on the thread that owns the document and draws it; the default, with
  // no document, has only one thread to speak of.
  virtual bool Get_bDocumentThread() { return true; }

  // Never null: the default host until a higher layer installs its own; empty restores the default.
  static boost::shared_ptr<QvChordCellsHost> Get_spHost();
  static void Set_spHost(const boost::shared_ptr<QvChordCellsHost>& spHost);
};
