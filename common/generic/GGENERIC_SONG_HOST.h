// The document root's answers to what the song structure asks upwards: the work floating box for
// the chord icons, and the target section that follows a key or mode chosen in the inspector of
// several sections. The library installs it when it is first made (QvSongHost::Install).
#pragma once

#include "music/GMUSIC_CHORD_CELLS.h"

class QvSongHost : public QvChordCellsHost {
public:
  // With key and mode not both 0, the library's target section, when it is another section,
  // takes the section's key and mode (without forcing either).
  void Set_eActiveKeyMode(const boost::shared_ptr<QvSection>& spSection) override;
  int Get_eFloatingBoxWork() override;

  // Makes a QvSongHost the chord cells' host.
  static void Install();
};
