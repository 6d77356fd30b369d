// QvMidi: the media item that holds a sequencer song (item type 100): a MIDI file read by the
// media loader, or the song a slide's MIDI generation builds. It keeps one MIDI program per
// channel and, once it enters editing, 16 lanes of MIDI event items (one per channel) from which
// its length and overview are measured; it shows an inspector page and the song's texts.
#pragma once

#include <iosfwd>
#include "sound/GSOUND_SOUND.h"
#include "sound/QvUIMidiTrack.h"

namespace ZUZA {
class Track;
}

class QvMidi : public QvSound {
public:
  static constexpr unsigned m_nChannels = 16;

  // 16 default programs and 16 empty lane slots; becomes the current target of its kind.
  explicit QvMidi(const wchar_t* wszPath);
  // Programs and filled lanes copied, the sound copied; never the song.
  QvMidi(const QvMidi& source);
  QvMidi& operator=(const QvMidi& source);
  ~QvMidi() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;

  // ---- Demonstration routines of the sequencer library (GSOUND_MIDI_EXAMPLES.cpp) ----
  // No caller in the program; each reports to standard output, paths are UTF-8 on disk.
  static void Example_Ports(std::ostream& out);
  static void Example_MidiFile(const wchar_t* wszPath, std::ostream& out);
  static void Example_Contents(const wchar_t* wszPath, std::ostream& out);
  static void Example_Recording(const wchar_t* wszPath, std::ostream& out);
  static void Example_Scale(const wchar_t* wszPath, std::ostream& out);
  // Copies from a MIDI item; another kind changes nothing. False for an empty pointer.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Song access (nothing, 0, null, -1 or empty without a song) ----
  unsigned Get_nMidiTracks() const;
  ZUZA::Track* Get_pMidiTrack(unsigned zi) const;
  int Get_ziMidiTrackIndex(const ZUZA::Track* pTrack) const;
  // The tempo of the song's first tempo event (0 for one that says none); QV_BPM_DEFAULT without a song.
  unsigned Get_nBpm() const;
  std::wstring Get_wszMidiTitle() const;
  std::wstring Get_wszMidiAuthor() const;
  std::wstring Get_wszMidiCopyright() const;
  std::wstring Get_wszMidiDate() const;
  void Set_wszMidiTitle(const std::wstring& wsz);
  void Set_wszMidiAuthor(const std::wstring& wsz);
  void Set_wszMidiCopyright(const std::wstring& wsz);
  void Set_wszMidiDate(const std::wstring& wsz);

  // ---- Programs ----
  unsigned Get_nPrograms() const { return static_cast<unsigned>(m_vspPrograms.size()); }
  boost::shared_ptr<QvItem> Get_spProgram(unsigned zi) const;
  void Add_spProgram(const boost::shared_ptr<QvItem>& spProgram);
  void Delete_spProgram(const boost::shared_ptr<QvItem>& spProgram);
  void Clear_spProgrames() { m_vspPrograms.clear(); }
  // 16 General MIDI programs; program 9 (channel 10) is percussion with program number 12.
  void Gen_DefaultPrograms();

  // ---- Lanes ----
  unsigned Get_nUIMidiTracks() const { return static_cast<unsigned>(m_vspLanes.size()); }
  // Empty for an empty slot, an item of another class or an index past the end.
  boost::shared_ptr<QvUIMidiTrack> Get_spUIMidiTrack(unsigned zi) const;
  QvItemVector* Get_pvspUIMidiTracks() { return &m_vspLanes; }

  // One track header of type 2 per part of the song's tracks, named by its track.
  bool AllocMidiUITrackHeaders();
  // Appends 16 lanes "track01" to "track16" (after emptying the list when bDeleteFirst) and sorts
  // the song's events of the included commands (one flag per qvMidiCommand, in order) into the
  // lane of their channel. False without a song.
  bool UpdateMidiEvents(bool bDeleteFirst, bool bInvalid, bool bMeta, bool bNoteOn, bool bNoteOff, bool bKeyPressure,
                        bool bControlChange, bool bProgramChange, bool bChannelPressure, bool bPitchBend,
                        bool bSystemCommand);
  // The lanes rebuilt from the song's notes.
  bool OnEnteringEdit() override;
  // The lanes' lowest and highest beat (0 and 0 without a lane); sets Time 0 and Duration to the
  // span. False, nothing touched, for a null output.
  bool Get_fMidiBeatMinMax(double* pfMin, double* pfMax);

  // ---- Overview, drawing and inspector ----
  bool UpdateDownSampleBuffer() override;
  const std::vector<float>& Get_vfNoteStarts() const { return m_avfNotes[0]; }
  const std::vector<float>& Get_vfNoteEnds() const { return m_avfNotes[1]; }
  const std::vector<float>& Get_vfNotePitches() const { return m_avfNotes[2]; }
  bool Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1, float fClipMin,
                           float fClipMax, double* rgba) override;
  bool Draw_GL_DownSamples_Window(double ftmin, double ftmax, float x0, float y0, float x1, float y1, float fClipMin,
                                  float fClipMax, const double* rgba);
  // The editor: a header column, then one band per lane from the top down.
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bSelected, float fZoom, QvSliderData* pSlider) override;
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  void Draw_Screen_HitBBox() override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // The length in milliseconds is the lanes' beat span at the tempo.
  double Get_fDuration(qvRulerUnit eUnit, double fTempo) override;

protected:
  double Get_fOwnTempo() override { return double(static_cast<float>(Get_nBpm())); }
  void OnMidiDataAttached() override { AllocMidiUITrackHeaders(); }

private:
  void CopyMidi(const QvMidi& source);

  QvItemVector m_vspPrograms;
  QvItemVector m_vspLanes;
};
