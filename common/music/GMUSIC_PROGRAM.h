// QvProgram: the MIDI program with which one section track of a slide (or a track, or a score's
// part) is played: the device, the bank and program on it, the percussion and combi flags, gain and
// pan. For a General MIDI device the program is the General MIDI sound.
#pragma once

#include <string>

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

class QvProgram : public QvItem {
public:
  // General MIDI, bank 0, program 0, gain and pan 0.5, on the Lyrics track.
  QvProgram();
  QvProgram(qvSectionTrack eSectionTrack, const wchar_t* wszDevice, int iBank, int iProgram, bool bPercussion,
            bool bCombi);
  // The values, not the identity or the parent.
  QvProgram(const QvProgram& source);
  QvProgram& operator=(const QvProgram& source);
  ~QvProgram() override = default;

  // The defaults again; the modified flag is left as it is.
  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // Marks the owner too. The owner holds the program, so the program holds it weakly.
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The General MIDI name of the program; a program has no name of its own.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}

  // The track played is the item's section track. Each setter marks the program modified when the
  // value changes.
  qvSectionTrack Get_eSectionTrack() const { return m_eSectionTrack; }
  const std::wstring& Get_wszDevice() const { return m_wszDevice; }
  void Set_wszDevice(const wchar_t* wszDevice);
  // True for "GM" and for any name that is no known device.
  bool Get_bGM() const;
  int Get_iBank() const { return m_iBank; }
  void Set_iBank(int iBank);
  int Get_iProgram() const { return m_iProgram; }
  void Set_iProgram(int iProgram);
  // The program as a General MIDI sound; a number outside 0 to 127 counts as the first sound.
  qvGMSound Get_eGMSound() const;
  void Set_eGMSound(qvGMSound eSound);
  bool Get_bPercussion() const { return m_bPercussion; }
  void Set_bPercussion(bool bPercussion);
  bool Get_bCombi() const { return m_bCombi; }
  void Set_bCombi(bool bCombi);
  // Gain and pan run from 0 to 1 (0.5 is the middle); a value outside is held at the nearer end, and
  // one that is no number is refused.
  float Get_fGain() const { return m_fGain; }
  void Set_fGain(float fGain);
  float Get_fPan() const { return m_fPan; }
  void Set_fPan(float fPan);
  // The track's recording, solo and mute switches: the program's own, not the item's muted flag.
  // Stored without marking the program modified.
  bool m_bRecording;
  bool m_bSolo;
  bool m_bProgramMuted;

private:
  void CopyValues(const QvProgram& source);

  std::wstring m_wszDevice;
  int m_iBank;
  int m_iProgram;
  bool m_bPercussion;
  bool m_bCombi;
  float m_fGain;
  float m_fPan;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
