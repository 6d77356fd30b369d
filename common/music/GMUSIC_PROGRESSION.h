// QvProgression: the chord progression a section follows, one of the built-in progressions (or
// the user's), with the settings that say how connector chains walk through it; and the listing of
// a progression's degrees with their Roman-numeral texts.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QvProgression : public QvItem {
public:
  static constexpr unsigned kMaxSteps = 16;

  QvProgression();
  explicit QvProgression(qvChordProgression eProgression);
  QvProgression(const QvProgression& source);
  QvProgression& operator=(const QvProgression& source);

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spSection) override { m_wpParentSection = spSection; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }

  qvChordProgression Get_eChordProgression() const { return m_eProgression; }
  void Set_eChordProgression(qvChordProgression eProgression, bool bApply);
  int Get_iFirstEntry() const { return m_iFirstEntry; }
  void Set_iFirstEntry(int i) { m_iFirstEntry = i; }
  qvStepSign Get_eStepSign() const { return m_eStepSign; }
  void Set_eStepSign(qvStepSign eSign);
  int Get_nCoverage() const { return m_nCoverage; }
  void Set_nCoverage(int n);

  // The user pattern mirrors the last library progression chosen and takes the step edits; a step
  // is a grid column, 1 to 16 (column 0 is no step).
  bool UpdateUserPattern() override;
  boost::shared_ptr<QvPattern> Get_spUserPattern() const { return m_spUserPattern; }
  // A file's pattern replaces the user pattern; the progression is marked modified.
  void Set_spUserPattern(const boost::shared_ptr<QvPattern>& spPattern) {
    m_spUserPattern = spPattern;
    Set_bModified(true);
  }
  // The user pattern under the User value, else the library's pattern of the progression.
  boost::shared_ptr<QvPattern> Get_spPattern() override;
  qvDegree Get_eStepDegree(unsigned ziStep) const;
  qvAccidental Get_eStepAccidental(unsigned ziStep) const;
  void Set_eStepDegree(unsigned ziStep, qvDegree eDegree);
  void Set_eStepAccidental(unsigned ziStep, qvAccidental eAccidental);
  unsigned Get_nSteps() const;
  void Set_bSelected(bool bSelected) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // Steps through the library progressions; forward wraps to 0, backward never reaches 0.
  void CycleVoicing(qvStepSign eSign) override;
  virtual std::string Get_szCyclePage();
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  bool Get_bContextExist() override { return true; }
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;

  // The steps of a library progression (arrays of kMaxSteps; accidentals and texts optional; the
  // text of a step is its sign, when not Natural, and its numeral, appended to what was passed);
  // the number of steps. Widths need the UI fonts and are left to the drawing layer.
  static unsigned Get_ziChordProgression(qvChordProgression eProgression, qvDegree* peDegrees,
                                         qvAccidental* peAccidentals, std::wstring* pwszTexts);
  // The steps this progression plays: its library progression's, or its own under the User value
  // (arrays of kMaxSteps; accidentals optional); the number of steps.
  unsigned Get_ziSteps(qvDegree* peDegrees, qvAccidental* peAccidentals);

private:
  qvChordProgression m_eProgression;
  int m_iFirstEntry;
  qvStepSign m_eStepSign;
  int m_nCoverage;
  // Row 0 holds the degree of each step, row 1 its accidental.
  boost::shared_ptr<QvPattern> m_spUserPattern;
  // The screen boxes are made when first asked for, as the chord's and the melody's: a lesson
  // holds thousands of these items and draws few of them at a time.
  std::array<QvBBox, QV_ITEMBBOX_COUNT>& Boxes();
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
  boost::weak_ptr<QvSection> m_wpParentSection;

  void Set_iUserCell(unsigned ziRow, unsigned ziStep, int iValue);
};
