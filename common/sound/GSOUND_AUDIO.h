// QvAudio: the media item of sampled sound (item type 99). Beyond the sound base it keeps the
// write position of a recording, a peak overview for drawing inside timeline regions, its
// inspector page, and makes the program's silent automatic-audio files.
//
// Threads: AddFrames runs on the audio callback while the main thread draws and inspects the
// item; both hold m_kFramesMutex around the samples and the write position.
#pragma once

#include <mutex>

#include "sound/GSOUND_SOUND.h"

class QvAudio : public QvSound {
public:
  // Becomes the current target of its kind.
  explicit QvAudio(const wchar_t* wszPath);
  // The sound copied; the write position starts at 0.
  QvAudio(const QvAudio& source);
  QvAudio& operator=(const QvAudio& source);
  ~QvAudio() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // Audio items are not assigned: false, nothing changed.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  bool Process() override { return true; }

  // Appends a block of interleaved samples at the write position; what lies past the buffer is
  // dropped, yet the position moves by the whole block. Any thread.
  void AddFrames(const double* pfSamples, std::size_t nSamples);
  unsigned Get_ziWritePosition();
  void Set_ziWritePosition(unsigned zi);

  // One peak per timeline pixel of channels 0 and 1; false, the lists unchanged, without a
  // timeline scale or for a rate below 4 Hz.
  bool UpdateDownSampleBuffer() override;
  const std::vector<float>& Get_vfPeaks(unsigned ziChannel) const { return m_avfPeaks[ziChannel < 2 ? ziChannel : 1]; }
  // The peaks inside the region's clip window as a mirrored waveform across the box.
  bool Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1, float f0,
                           float f1, double* rgba) override;
  // The same for a clip window given as fractions of the sound (tmin, tmax).
  bool Draw_GL_DownSamples_Window(double ftmin, double ftmax, float x0, float y0, float x1, float y1,
                                  const double* rgba);
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  void Draw_Screen_HitBBox() override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // The size of a file as the inspectors show it: "0", "%iK" or, above 0xFFFFF bytes, "%3.2fMB".
  static std::wstring Get_wszSizeText(const boost::filesystem::path& wfsPath);
  static std::wstring Get_wszSizeText(std::uintmax_t nBytes);
  // "%2.1f secs" of a length in milliseconds.
  static std::wstring Get_wszLengthText(double fMSecs);

  // Writes channels x trunc(trunc(rate) x seconds) frames of silence as a sound file at the path.
  static bool Gen_ZeroFilled_AutoAudioFile(double fSampleRate, unsigned nChannels, double fSeconds,
                                           const wchar_t* wszPath);
  // Writes "kd_autoaudio_1_secs.wav" and "kd_autoaudio_10_secs.wav" (44,100 Hz mono silence) into
  // the folder, asked for with the folder panel when none is given; false for a cancelled panel
  // or a path that is no folder, nothing written. Each file is there whole or not at all, also
  // while other programs or threads write them into the same folder.
  static bool Gen_AutoAudioFiles(const wchar_t* wszFolder);

private:
  std::mutex m_kFramesMutex;
  unsigned m_ziWritePosition;
};
