// The sound items: QvAudio (a sound file) and QvMidi (a MIDI file's song), both QvSound items that
// know their name and length. This first form holds the length and the MIDI tempo as read; the
// sound devices, decoding and the sequencer song arrive with the sound layer.
#pragma once

#include <string>

#include "geometry/GSITEM.h"

class QvSound : public QvItem {
public:
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry() override { return m_wpMediaEntry.lock(); }
  void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry) override { m_wpMediaEntry = spEntry; }
  // The library that files it, held weakly.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The length in milliseconds (QV_RULERUNIT_MSECS) or in beats at the tempo (QV_RULERUNIT_BEATS).
  double Get_fDuration(qvRulerUnit eUnit, double fTempo) override;
  double Get_fDurationSeconds() override { return m_fDurationMSecs / 1000.0; }
  // The length as read from the file; negative or non-finite values count as 0.
  void Set_fDurationMSecs(double fMSecs);

protected:
  QvSound(qvItemType eType, const wchar_t* wszName);
  QvSound(const QvSound& source);
  QvSound& operator=(const QvSound& source);

private:
  std::wstring m_wszName;
  double m_fDurationMSecs;
  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

class QvAudio : public QvSound {
public:
  explicit QvAudio(const wchar_t* wszName);
  QvAudio(const QvAudio& source) = default;
  QvAudio& operator=(const QvAudio& source) = default;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
};

class QvMidi : public QvSound {
public:
  explicit QvMidi(const wchar_t* wszName);
  QvMidi(const QvMidi& source) = default;
  QvMidi& operator=(const QvMidi& source) = default;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The tempo of the file's song in beats per minute; 120 until a file says otherwise.
  unsigned Get_nBpm() const { return m_nBpm; }
  void Set_nBpm(unsigned nBpm) { m_nBpm = nBpm; }

private:
  unsigned m_nBpm;
};
