// QvFloatingBox: the in-view panels. This first form holds the application session's start,
// restart and end, which bring the document and the sound I/O up and down, and the boxes' shared
// state (the UI theme) that the document model keeps below this layer; the boxes themselves
// arrive with the widget layer. Main thread only.
#pragma once

#include "generic/GGENERIC_FLOATINGBOX_STATICS.h"

class QvFloatingBox : public QvFloatingBoxStatics {
public:
  // Starts the session: makes this session the one the file command restarts and ends, creates
  // the first project ("Untitled", clean), opens the MIDI and audio devices and refreshes every
  // box. A missing device is reported once by the sound I/O and the session goes on; false only
  // when the first project cannot be made (then no device is opened).
  static bool StartAppSession();
  // A new session: a new "Untitled" project with its first slide targeted, every box refreshed.
  // False when the project cannot be made.
  static bool RestartAppSession();
  // Ends the session: closes the devices. When the sound I/O reports a failure, says
  // "Error shuting down Sound IO" and goes on; true only when everything shut down cleanly.
  static bool EndAppSession();
  // The floating box (qvFloatingBox) that has the focus; -1 before any has it.
  static int m_eActiveFloatingBox;
  // PopFloatingBox and the popped box are the statics' (the commands below this layer pop boxes).
};
