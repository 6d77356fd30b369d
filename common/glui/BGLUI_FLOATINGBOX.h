// QvFloatingBox: the in-view panels. This first form holds only the application session's start
// and end, which bring the sound I/O up and down; the boxes themselves arrive with the widget layer.
// Main thread only.
#pragma once

class QvFloatingBox {
public:
  // Starts the session: opens the MIDI and audio devices. A missing device is reported once by
  // the sound I/O and the session goes on, so the start always succeeds.
  static bool StartAppSession();
  // Ends the session: closes the devices. When the sound I/O reports a failure, says
  // "Error shuting down Sound IO" and goes on; true only when everything shut down cleanly.
  static bool EndAppSession();
};
