// QvMelody: the melody item of a chord change's vox, lead and bass-line slots. This first form
// holds its name, melody kind, rhythm and pitch source and its links; its step pattern comes with
// the pattern library.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"

#include <string>

class QvMelody : public QvItem {
public:
  QvMelody(const wchar_t* wszName, qvMelody eMelody, qvMelodyRhythm eRhythm, qvMelodyPitch ePitch);
  QvMelody(const QvMelody& source);
  QvMelody& operator=(const QvMelody& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }
  boost::shared_ptr<QvChange> Get_spParentChange() override { return m_wpParentChange.lock(); }
  void Set_spParentChange(boost::shared_ptr<QvChange> spParent) override { m_wpParentChange = spParent; }
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spParent) override { m_wpParentSection = spParent; }
  // Nothing to rebuild until the melody has steps; counted so that callers can be checked.
  bool UpdateUserPattern() override;
  // The pattern pair is the rhythm and the pitch source; a new rhythm rebuilds the own pattern.
  // Values outside their lists are refused. Rhythm 12 is the melody's own pattern.
  void Get_ziPattern(unsigned* pziRhythm, unsigned* pziPitch) override;
  void Set_ziPattern(unsigned ziRhythm, unsigned ziPitch) override;
  bool Get_bUserPattern() override { return m_eRhythm == QV_MELODYRHYTHM_USER; }
  // Marks the parent section too.
  void Set_bModified(bool bModified) override;

  qvMelody Get_eMelody() const { return m_eMelody; }
  qvMelodyRhythm Get_eMelodyRhythm() const { return m_eRhythm; }
  qvMelodyPitch Get_eMelodyPitch() const { return m_ePitch; }
  unsigned Get_nPatternUpdates() const { return m_nPatternUpdates; }

private:
  std::wstring m_wszName;
  qvMelody m_eMelody;
  qvMelodyRhythm m_eRhythm;
  qvMelodyPitch m_ePitch;
  unsigned m_nPatternUpdates;
  // Owners hold the melody; the melody holds them weakly.
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvChange> m_wpParentChange;
  boost::weak_ptr<QvSection> m_wpParentSection;
};
