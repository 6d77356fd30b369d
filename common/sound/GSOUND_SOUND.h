// QvSound: the common base of the media items that hold sound, the audio item (QvAudio) and the
// MIDI item (QvMidi). It keeps the file path, the interleaved float samples with their rate,
// channel and frame counts, six metadata texts, the saved durations, the editor's track headers
// and, for MIDI, the song; it converts between time, beats, samples and pixels.
//
// Threads: main thread, except that QvAudio::AddFrames writes the samples from the audio
// callback under the audio item's own lock.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <array>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basics/QvFloatingBoxEnums.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_ENUMS.h"
#include "sound/QvUITrackHeader.h"

class QvAudio;
class QvTime;

// The item interface carries paths as boost paths of UTF-8 bytes; the file work is done with
// std::filesystem. These bridges convert without a locale (and without Boost's compiled part), and
// a name whose bytes are no UTF-8 keeps them both ways.
inline std::filesystem::path QvSoundStdPath(const boost::filesystem::path& wfsPath) {
  return std::filesystem::path(wfsPath.native());
}
inline boost::filesystem::path QvSoundBoostPath(const std::wstring& wszPath) {
  return boost::filesystem::path(QvUtf8::EncodeName(wszPath));
}
inline std::wstring QvSoundWideText(const std::filesystem::path& fsPath) { return QvUtf8::DecodeName(fsPath.native()); }
namespace ZUZA {
class MidiEvent;
class Song;
}  // namespace ZUZA

// What a take's begin added to the document (QvSoundHost::AddRecordedTake), so that a playback
// that does not start can take it back.
struct qvRecordedTake {
  boost::shared_ptr<QvMediaEntry> spEntry;
  // The track holding the take: a new one of the target slide, or the target entry's own track.
  boost::shared_ptr<QvItem> spTrack;
  bool bNewTrack = false;
  // What the target entry's track played before the take went into it.
  boost::shared_ptr<QvMediaEntry> spTrackEntryBefore;
};

// What the sound items ask of the document layers above them: preferences, the program's name and
// version, a media entry's tempo and date, the timeline's scale and the refresh of the panels.
// The library installs the real answers (QvLibraryItemHost::Install); the default answers as a
// program without preferences, panels or media entries would.
class QvSoundHost {
public:
  virtual ~QvSoundHost() = default;
  // A text preference by its full key ("Advanced.AuthorName"); empty by default.
  virtual std::wstring Get_wszPreference(const std::wstring& /*wszKey*/) { return {}; }
  // The executable's name, a blank and its short version ("Quirabelle 0.1").
  virtual std::wstring Get_wszAppVersion();
  // A media entry's tempo in beats per minute (QV_BPM_DEFAULT for a new entry) and its modified-date text.
  virtual int Get_nMediaEntryBpm(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) { return QV_BPM_DEFAULT; }
  virtual std::wstring Get_wszMediaEntryModifiedDate(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) { return {}; }
  // The UI atlas of a qvGLTextureUI kind and the lower-left corner (fractions of the atlas) of its
  // region 1; false while no atlas is loaded (the default: the image layer loads them).
  virtual bool Get_bUIAtlasRegion(int /*eAtlas*/, boost::shared_ptr<QvGLTexture>* /*pspAtlas*/, double* /*pfXMin*/,
                                  double* /*pfYMin*/) {
    return false;
  }
  // The icon resized from a preview texture; false by default (the image layer answers).
  virtual bool GenPreview_ResizedIcon(const boost::shared_ptr<QvGLTexture>& /*spPreview*/,
                                      const boost::shared_ptr<QvGLTexture>& /*spIcon*/) {
    return false;
  }
  // The clip window of a timeline region as fractions of its media; false without a region.
  virtual bool Get_bRegionWindow(const boost::shared_ptr<QvRegion>& /*spRegion*/, double* /*pftmin*/,
                                 double* /*pftmax*/) {
    return false;
  }
  // The timeline's pixels per second (the slide layer's scale).
  virtual double Get_fPixelsInOneSecond() { return 100.0; }
  // Asks the floating boxes to refresh for an update code (QV_UIUPDATE_APPTITLE: the window title).
  virtual void UpdateFloatingBoxes(qvUIUpdate /*eUpdate*/) {}
  // Writes a recorded take's media entry into the project folder (the document's file layer);
  // false when it was not written, the reason reported there.
  virtual bool WriteRecordedEntry(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) { return false; }
  // The name of the project a take is recorded into; empty without a target project, where
  // nothing is recorded.
  virtual std::wstring Get_wszRecordingProjectName() { return {}; }
  // Files a new take into the target project: its media entry, added to the library and the
  // project, written into the project folder under a name no file there has, and a track that
  // plays it (the target entry's own track with bIntoTrack, else a new track of the target slide).
  // Every failure takes back what was added and is reported once; false then, *pTake empty.
  virtual bool AddRecordedTake(const boost::shared_ptr<QvAudio>& /*spTake*/, bool /*bIntoTrack*/,
                               qvRecordedTake* /*pTake*/) {
    return false;
  }
  // Takes back what AddRecordedTake added, its written file included (a playback that did not start).
  virtual void TakeBackRecordedTake(const qvRecordedTake& /*take*/) {}
  // The same for one box kind (the switch bar, the transport).
  virtual void UpdateFloatingBox(int /*eBox*/, qvUIUpdate /*eUpdate*/) {}
  // The two scroll offsets (horizontal, vertical) the Timeline box's view control keeps for its
  // current draw mode, while the work box shown is the Timeline; null otherwise (the default: no
  // boxes). Main thread.
  virtual float* Get_pfTimelineSliderOffsets() { return nullptr; }
  // Moves a value of the Timeline box to fEnd over nTicks ticks of the interface's animator; the
  // default, without an animator, puts it there at once. Main thread.
  virtual void Animate_fTimelineValue(float* pfValue, float fEnd, int /*nTicks*/) {
    if (pfValue) *pfValue = fEnd;
  }
  // The playback range of the target slide by its range mode, as fractions of its length with the
  // count-off; false (0..1 then) when no slide plays, there is no target slide or the mode is All.
  virtual bool Get_bSlidePlaybackRange(double* /*pfStart*/, double* /*pfEnd*/) { return false; }
  // The divisions of a bar in the target slide's timeline grid; 0 without a target slide (the
  // MIDI lanes then draw their bar lines only).
  virtual int Get_nTargetTimelineGridDivisions() { return 0; }
  // Has the slide write the notes of one item over the given song events, as it generates them
  // (the MIDI lane's refresh of an edited item); false, nothing written, without a slide.
  virtual bool GenItemMidiEvents(const boost::shared_ptr<QvSlide>& /*spSlide*/,
                                 const boost::shared_ptr<QvItem>& /*spItem*/, qvSectionTrack /*eTrack*/,
                                 std::vector<ZUZA::MidiEvent*>* /*pvEvents*/) {
    return false;
  }

  // The installed host, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvSoundHost> Get_spSoundHost();
  static void Set_spSoundHost(const boost::shared_ptr<QvSoundHost>& spHost);
};

class QvSound : public QvItem {
public:
  // The largest sample buffer a sound allocates (channels x frames floats, 1 GiB): counts from a
  // file or a side-car beyond it are refused before any allocation.
  static constexpr std::uint64_t m_nMaxSamples = std::uint64_t(1) << 28;
  static constexpr unsigned m_nColors = 4;

  ~QvSound() override;

  // ---- Sample buffer ----
  // When the sound has no buffer yet: takes the path (when given), rate, channels and frames and
  // a new buffer of channels x frames floats, copied from pfSamples when given, all 0 when
  // bZeroFill; resets the colour theme. A sound that has a buffer keeps it and everything else.
  // False, nothing changed, for a buffer of more than m_nMaxSamples samples or a rate that is no
  // number.
  bool Init(const wchar_t* wszPath, double fSampleRate, unsigned nChannels, unsigned long nFrames,
            const float* pfSamples, bool bZeroFill);
  void Delete_pfFrames();
  // Drops the own buffer and takes a copy of the source's (with its path, rate, channels, frames).
  void Copy_pfFrames(const QvSound& source);
  // Sets every sample to 0 (the value is not used, as the callers expect).
  void Set_fFramesAll(float fValue);
  float* Get_pfFrames() { return m_pfSamples.get(); }
  const float* Get_pfFrames() const { return m_pfSamples.get(); }
  double Get_fSampleRate() const { return m_fSampleRate; }
  unsigned Get_nChannels() const { return m_nChannels; }
  unsigned Get_nFrames() const { return m_nFrames; }
  std::uint64_t Get_nSamples() const { return std::uint64_t(m_nChannels) * m_nFrames; }
  unsigned Get_ziCurrentSample() const { return m_ziCurrentSample; }
  void Set_ziCurrentSample(unsigned zi) { m_ziCurrentSample = zi; }
  // True from 768 samples before the end of the buffer on (a buffer shorter than that: always).
  bool Get_bReachedTheEnd() const;

  // ---- Sample access (side 0 the first channel, any other the second) ----
  std::uint64_t Get_ziAccessIndex_direct(unsigned long ziFrame, qvStereoSide eSide) const;
  std::uint64_t Get_ziAccessIndex_normalized(double x, qvStereoSide eSide) const;
  std::uint64_t Get_ziAccessIndex_timed(const QvTime& time, qvStereoSide eSide);
  // 0 without a buffer; a place outside the sound reads the first sample.
  float Get_fValue_direct(unsigned long ziFrame, qvStereoSide eSide) const;
  float Get_fValue_normalized(double x, qvStereoSide eSide) const;
  float Get_fValue_timed(const QvTime& time, qvStereoSide eSide);

  // ---- Durations and beats ----
  // Audio: frames / rate in milliseconds (0 for a rate below 1 Hz); MIDI: the lanes' beat span.
  // Beats: those milliseconds at the tempo.
  double Get_fDuration(qvRulerUnit eUnit, double fTempo) override;
  double Get_fDurationSeconds() override { return Get_fDuration(QV_RULERUNIT_MSECS, QV_BPM_DEFAULT) / 1000.0; }
  // Stores the duration in beats and milliseconds at the sound's own tempo (the song's for MIDI).
  void Save_fOriginalDuration();
  double Get_fSavedBeats() const { return m_fSavedBeats; }
  double Get_fSavedMSecs() const { return m_fSavedMSecs; }
  // Relative Time and Time 0, Duration the length in beats at the sound's own tempo.
  void Update_fBeat_Duration();
  float Get_fPixelLength_beats(float a, double fTempo, float b);
  float Get_fPixelLength_ms(float fScale);
  void Set_ziCurrentFrame_FromTime(float fMSecs);

  // ---- Metadata ----
  unsigned Get_nStringDatas() const { return static_cast<unsigned>(m_vwszStringData.size()); }
  std::wstring Get_wszStringData(qvStringData eData) const;
  void Set_wszStringData(qvStringData eData, const wchar_t* wszText);
  // Fills the six texts from the preferences, the program and the associated media entry; false,
  // nothing changed, without a media entry.
  bool UpdateStringDatas();

  // ---- MIDI data ----
  // The item shares the song with its event items, so no event outlives the song it points into.
  // Attaching a song to a MIDI item rebuilds its track headers.
  void Set_spMidiData(const boost::shared_ptr<ZUZA::Song>& spSong);
  const boost::shared_ptr<ZUZA::Song>& Get_spMidiData() const { return m_spMidiData; }
  void Delete_pMidiData() { m_spMidiData.reset(); }
  // Copies never share a song.
  void Copy_pMidiData(const QvSound& /*source*/) { m_spMidiData.reset(); }

  // ---- Names, paths, state, parents ----
  // The associated media entry's path when there is one, else the own path.
  boost::filesystem::path Get_wfsPath() override;
  void Set_wfsPath(boost::filesystem::path wfsPath) override { m_wfsPath = wfsPath; }
  // The stem of the path; the name cannot be set.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  void Set_bSelected(bool bSelected) override;
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_spParentVoxLine; }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_spParentVoxLine = spParent; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateDownSampleBuffer() override { return true; }
  bool Draw_GL_DownSamples(boost::shared_ptr<QvRegion>, float, float, float, float, float, float, double*) override {
    return true;
  }
  // Paints the kind's media icon from the UI atlas into the preview texture, at most 256 x 256
  // pixels of it; false without a preview texture or an atlas region.
  bool GenPreview(boost::shared_ptr<QvGLUnit>& spUnit, boost::shared_ptr<QvGLTexture>& spTexture0,
                  boost::shared_ptr<QvGLTexture>& spTexture1, std::vector<bool>* pvbFlags) override;

  // Sub-clip edits are not offered for sounds: they answer true and change nothing.
  bool SubClip_Copy(double, double, QvSound*) { return true; }
  bool SubClip_Paste(double, double, QvSound*, bool) { return true; }
  bool SubClip_Clear(double, double, bool) { return true; }
  // Themes 0 and 1: the default colours; 2: the first colour black; others change nothing.
  void SetColorTheme(int eTheme);
  const std::array<std::array<double, 3>, m_nColors>& Get_aColorTheme() const { return m_acTheme; }

  // ---- Editor rows ----
  QvUITrackHeader& Get_PanelHeader() { return m_panelHeader; }
  std::vector<QvUITrackHeader>& Get_vTrackHeaders() { return m_vTrackHeaders; }
  float Get_fContentGap() const { return m_fContentGap; }

  // Appended virtual operations; the item forms stay callable on a sound.
  using QvItem::Update_fBeatBox;
  virtual float Get_fTrackedVolume() { return m_fTrackedVolume; }
  virtual void Set_fTrackedVolume(float f) { m_fTrackedVolume = f; }
  virtual bool Update_fBeatBox() { return true; }
  virtual void ContributeTo_fBeatBox(double*) {}

  // The empty state: no path, no rate or frames, no song; the buffer itself is not freed.
  void Reset();

protected:
  QvSound(qvItemType eType, const wchar_t* wszPath);
  // A fresh item of the source's type with the source's sound values; never its song.
  QvSound(const QvSound& source);
  QvSound& operator=(const QvSound& source);

  // The tempo of the associated slide, else QV_BPM_DEFAULT; and the sound's own (the song's for MIDI).
  double Get_fSlideTempo();
  virtual double Get_fOwnTempo() { return QV_BPM_DEFAULT; }
  // A song was attached (the MIDI item builds its track headers).
  virtual void OnMidiDataAttached() {}

  // The peak lists of an audio item (channel 0, channel 1) and the note lists of a MIDI item.
  std::array<std::vector<float>, 2> m_avfPeaks;
  std::array<std::vector<float>, 3> m_avfNotes;
  bool m_bDownSampleBusy;
  std::vector<QvUITrackHeader> m_vTrackHeaders;
  QvUITrackHeader m_panelHeader;

private:
  void CopySound(const QvSound& source);

  boost::filesystem::path m_wfsPath;
  double m_fSampleRate;
  unsigned m_nChannels;
  unsigned m_nFrames;
  unsigned m_ziCurrentSample;
  float m_fContentGap;
  std::unique_ptr<float[]> m_pfSamples;
  boost::shared_ptr<ZUZA::Song> m_spMidiData;
  float m_fTrackedVolume;
  double m_fSavedBeats;
  double m_fSavedMSecs;
  std::vector<std::wstring> m_vwszStringData;
  std::array<std::array<double, 3>, m_nColors> m_acTheme;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  boost::shared_ptr<QvVoxLine> m_spParentVoxLine;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
