// The document root's answers to what the song structure asks upwards: the work floating box for
// the chord icons, the sound of the slide's program that plays a chord's track, and the target
// section that follows a key or mode chosen in the inspector of several sections. The library
// installs it when it is first made (QvSongHost::Install).
#pragma once

#include "music/GMUSIC_CHORD_CELLS.h"

class QvSongHost : public QvChordCellsHost {
public:
  // With key and mode not both 0, the library's target section, when it is another section,
  // takes the section's key and mode (without forcing either).
  void Set_eActiveKeyMode(const boost::shared_ptr<QvSection>& spSection) override;
  // The key and mode of the library's target section.
  bool Get_eActiveKeyMode(qvTonic& eKey, qvMode& eMode) override;
  // The tonic of the library's target editable item when it is a slide or a section.
  qvTonic Get_eTargetEditableTonic() override;
  int Get_eFloatingBoxWork() override;
  // The General MIDI sound of the slide's program for the section track; false without one.
  bool Get_eGMSound(const boost::shared_ptr<QvSlide>& spSlide, qvSectionTrack eTrack, qvGMSound& eSound) override;
  bool Set_eGMSound(const boost::shared_ptr<QvSlide>& spSlide, qvSectionTrack eTrack, qvGMSound eSound) override;
  // The slide's program for the section track (the instrument's live notes play with it).
  boost::shared_ptr<QvProgram> Get_spProgram(const boost::shared_ptr<QvSlide>& spSlide, qvSectionTrack eTrack) override;
  // The library's target slide's instrument and model index.
  bool Get_bTargetSlideInstrument(qvInstrument* peInstrument, unsigned* pziModel) override;
  bool Get_bDocumentThread() override;

  // Makes a QvSongHost the chord cells' host.
  static void Install();
};
