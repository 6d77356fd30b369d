// QvProgram: the MIDI program with which one section track of a slide (or a track, or a score's
// part) is played: the device, the bank and program on it, the percussion and combi flags, gain and
// pan. For a General MIDI device the program is the General MIDI sound.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

// A small rotary control of a program's gain: a ring of marks around a centre, a percentage text
// and a hit test that turns a click on a mark into a value between 0 and 1.
class QvProgramDial : public boost::enable_shared_from_this<QvProgramDial> {
public:
  explicit QvProgramDial(unsigned nPoints);
  // Lays the ring out in the rectangle: centred, radius half the smaller side, mark 0 below the
  // centre and the marks turning clockwise by 24 degrees.
  void Init(float x0, float y0, float x1, float y1);
  // Marks 2 to n - 3 (the four around mark 0 are the gap), lit below n x value; the percentage.
  void Draw_GL(float fValue, float x0, float y0, float x1, float y1) const;
  // Outside the dial false; on mark i the value i / n; elsewhere inside true, the value kept.
  bool HitTest(float x, float y, float* pfValue);
  unsigned Get_nMarks() const { return static_cast<unsigned>(m_vbboxMarks.size()); }
  const QvBBox& Get_bboxMark(unsigned zi) const { return m_vbboxMarks[zi]; }
  float Get_fRadius() const { return m_fRadius; }
  bool m_bHideText;

private:
  float m_fCenterX;
  float m_fCenterY;
  float m_fRadius;
  float m_fValue;
  QvBBox m_bbox;
  std::vector<QvBBox> m_vbboxMarks;
};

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

  // The defaults again, and the two dials when they are missing; the modified flag is left as it is.
  void Reset();
  // Reset, then the six values.
  void Set(qvSectionTrack eSectionTrack, const wchar_t* wszDevice, int iBank, int iProgram, bool bPercussion,
           bool bCombi);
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
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // A click inside the button (box 1) selects the program, adding it to the selection while the
  // modifier key is down.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // The button's box in the pick pass.
  void Draw_Screen_HitBBox() override;
  // The button in the rectangle: its sound's name, blue while selected, the caption light when
  // highlighted; the rectangle becomes box 1.
  using QvItem::Draw_GL;
  virtual bool Draw_GL(float x0, float y0, float x1, float y1, bool bHighlight);
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // Plus steps up, anything else down, round the 128 programs.
  void CycleVoicing(qvStepSign eSign) override;
  // "page 1/ 128" for program 0.
  std::wstring Get_wszCyclePage() override;

  // ---- Bank, category and names ----
  // "A" for bank 0, "B" for 1 ...
  std::wstring Get_wszBank() const;
  // The bank of the text's first letter (A or a is 0), held to 0..26; an empty text changes nothing.
  void Set_wszBank(const std::wstring& wszBank);
  // The General MIDI category of eight sounds the program is in, and moving it to the same place
  // in another one (26 moved to category 5 is 42).
  qvGMCategory Get_eGMCategory() const;
  void Set_eGMCategory(qvGMCategory eCategory);
  // The button's caption: "Unknown" on a loaded external device, "Percussions" for percussion,
  // else the General MIDI sound.
  std::wstring Get_wszProgram() const;
  // "A00": the bank letter and the program, two digits at least.
  std::wstring Get_wszBankProgram() const;
  // The gain dial (0) and the second dial; empty on a copy until it is reset.
  boost::shared_ptr<QvProgramDial> Get_spDial(unsigned zi) const { return zi < 2 ? m_aspDials[zi] : nullptr; }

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
  std::array<boost::shared_ptr<QvProgramDial>, 2> m_aspDials;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
};
