// QvMidiEvent: one MIDI event of a MIDI item's song as a document item: a decoded copy of the
// event's fields, its time and length in beats, and the event itself inside the song, through
// which it finds the item that generated it. It shares the song, so the event it points into
// lives as long as the item does.
#pragma once

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_ENUMS.h"

namespace ZUZA {
class MidiEvent;
class Song;
}  // namespace ZUZA

class QvMidiEvent : public QvItem {
public:
  QvMidiEvent();
  // The fields as given, the event inside the song it belongs to, Time and Duration in beats
  // from the two clocks (96 ticks a beat).
  QvMidiEvent(unsigned ziIndex, const int* piTime, const int* piOffTime, int iStatus, int iOffStatus, int iData1,
              int iData2, int iChannel, int iPort, const ZUZA::MidiEvent* pEvent,
              const boost::shared_ptr<ZUZA::Song>& spSong);
  // Every field decoded from the event.
  QvMidiEvent(unsigned ziIndex, const ZUZA::MidiEvent* pEvent, const boost::shared_ptr<ZUZA::Song>& spSong);
  QvMidiEvent(const QvMidiEvent& source);
  QvMidiEvent& operator=(const QvMidiEvent& source);
  ~QvMidiEvent() override = default;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Reset();
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"MidiEvent"; }
  void Set_wszName(const wchar_t*) override {}
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return true; }
  void Draw_Screen_HitBBox() override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // The command of a status kind: 1 Meta, 8 Note Off, 9 Note On, 10 to 15 the channel and system
  // messages; every other kind Invalid.
  static qvMidiCommand Get_eMidiCommand(int iStatus);
  qvMidiCommand Get_eMidiCommand() const { return Get_eMidiCommand(m_iStatus); }
  qvMidiTrack Get_eMidiTrack() const { return static_cast<qvMidiTrack>(m_iChannel); }
  // The note (data1), or its pitch class; the item forms stay callable.
  using QvItem::Get_eNote;
  using QvItem::Set_eNote;
  int Get_eNote(bool bPitchClassOnly) const { return bPitchClassOnly ? m_iData1 % 12 : m_iData1; }
  void Set_eNote(int eNote, bool bKeepOctave);
  // MIDI note 60 is octave 4.
  int Get_nOctave() const { return m_iData1 / 12 - 1; }
  void Set_nOctave(int nOctave);
  // The item the slide's MIDI generation made the event from; empty without an event.
  boost::shared_ptr<QvItem> Get_spItemOrigin() const;
  // One field as text ("index=03" with its name), and all nine joined.
  std::string Get_szEventParam(qvMidiEventParam eParam, bool bWithName) const;
  std::string Get_szEventParams(bool bWithName) const;
  const ZUZA::MidiEvent* Get_pEvent() const { return m_pEvent; }
  // Every field decoded again from the event inside the song (after the slide rewrote it).
  void Update_FromEvent();

  unsigned m_ziIndex;
  int m_iTime;
  int m_iOffTime;
  int m_iStatus;
  int m_iOffStatus;
  int m_iData1;
  int m_iData2;
  int m_iChannel;
  int m_iPort;

private:
  void CopyFields(const QvMidiEvent& source);
  void Update_fBeats();

  const ZUZA::MidiEvent* m_pEvent;
  boost::shared_ptr<ZUZA::Song> m_spSong;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
};
