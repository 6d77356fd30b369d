// QvDrums: the drum item of a chord change's drum slot. This first form holds its name, its drum
// pattern and its links; the step grid comes with the pattern library.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"

#include <string>

class QvDrums : public QvItem {
public:
  QvDrums(const wchar_t* wszName, qvDrumsPattern ePattern);
  QvDrums(const QvDrums& source);
  QvDrums& operator=(const QvDrums& source);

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
  bool UpdateUserPattern() override;
  // The first of the pair is the drum pattern (the second is not used); a new one rebuilds the own
  // pattern. Values outside the list are refused. Pattern 23 is the item's own.
  void Get_ziPattern(unsigned* pziPattern, unsigned* pziUnused) override;
  void Set_ziPattern(unsigned ziPattern, unsigned ziUnused) override;
  bool Get_bUserPattern() override { return m_ePattern == QV_DRUMSPATTERN_USER; }
  // Marks the parent section too.
  void Set_bModified(bool bModified) override;

  qvDrumsPattern Get_eDrumsPattern() const { return m_ePattern; }
  unsigned Get_nPatternUpdates() const { return m_nPatternUpdates; }

private:
  std::wstring m_wszName;
  qvDrumsPattern m_ePattern;
  unsigned m_nPatternUpdates;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvChange> m_wpParentChange;
  boost::weak_ptr<QvSection> m_wpParentSection;
};
