// The document root's answers to what the sound items ask upwards (QvSoundHost): preferences, the
// media entries' tempo and date, the UI media atlases and icons of their previews, the regions'
// clip windows, the refresh of the boxes, the Timeline's scroll offsets and their animation, the
// playing slide's playback range and the filing of a
// recorded take into the target project (GGENERIC_SOUND_HOST_TAKE.cpp).
// QvLibraryItemHost::Install installs it.
#pragma once

#include "sound/GSOUND_SOUND.h"

class QvLibrarySoundHost : public QvSoundHost {
public:
  std::wstring Get_wszPreference(const std::wstring& wszKey) override;
  int Get_nMediaEntryBpm(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  std::wstring Get_wszMediaEntryModifiedDate(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  // Logs "The take is written: " and the path once it is.
  bool WriteRecordedEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  // The target project's name.
  std::wstring Get_wszRecordingProjectName() override;
  // The take's entry named after the project, in its Audio folder under a name no file has there
  // ("Lesson.wav", then "Lesson1.wav"), so that a take never writes over an earlier one; its track
  // selected, and the slides' inspector turned to the media view.
  bool AddRecordedTake(const boost::shared_ptr<QvAudio>& spTake, bool bIntoTrack, qvRecordedTake* pTake) override;
  void TakeBackRecordedTake(const qvRecordedTake& take) override;
  // The texture manager's atlas and its region 1, the frame artwork of the media atlases.
  bool Get_bUIAtlasRegion(int eAtlas, boost::shared_ptr<QvGLTexture>* pspAtlas, double* pfXMin,
                          double* pfYMin) override;
  bool GenPreview_ResizedIcon(const boost::shared_ptr<QvGLTexture>& spPreview,
                              const boost::shared_ptr<QvGLTexture>& spIcon) override;
  bool Get_bRegionWindow(const boost::shared_ptr<QvRegion>& spRegion, double* pftmin, double* pftmax) override;
  void UpdateFloatingBoxes(qvUIUpdate eUpdate) override;
  void UpdateFloatingBox(int eBox, qvUIUpdate eUpdate) override;
  // The Timeline's view control (QvControlView) and the interface's animator (QvAnimator).
  float* Get_pfTimelineSliderOffsets() override;
  void Animate_fTimelineValue(float* pfValue, float fEnd, int nTicks) override;
  // While the playable entry is a slide, the target slide's range by its range mode.
  bool Get_bSlidePlaybackRange(double* pfStart, double* pfEnd) override;
  // The target slide's grid setting through its division table.
  int Get_nTargetTimelineGridDivisions() override;
  // QvSlide::GenMidiItem for the playback, over the events and with no phrase editors.
  bool GenItemMidiEvents(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvItem>& spItem,
                         qvSectionTrack eTrack, std::vector<ZUZA::MidiEvent*>* pvEvents) override;
  // The timeline's scale as it was last drawn.
  double Get_fPixelsInOneSecond() override;
};
