// QvMusicPreset: a named arrangement of a song. For each section track it holds the patterns its
// items play, the patterns of the fill change and the track's MIDI program, gain and pan; the ten
// built-in presets live in one program-wide table built on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

class QvMusicPreset : public QvItem {
public:
  static constexpr int kTracks = 8;
  static constexpr int kValues = 8;
  // Columns of a track's row.
  enum : int {
    kPatternA = 0,
    kPatternB = 1,
    kFillPatternA = 2,
    kFillPatternB = 3,
    kUnused = 4,
    kProgram = 5,
    kGain = 6,
    kPan = 7
  };
  using Values = std::array<std::array<std::int32_t, kValues>, kTracks>;

  explicit QvMusicPreset(qvMusicPreset ePreset = QV_MUSICPRESET_UNASSIGNED, const wchar_t* wszName = nullptr);
  QvMusicPreset(const QvMusicPreset& source);
  QvMusicPreset& operator=(const QvMusicPreset& source);
  ~QvMusicPreset() override = default;

  // The item base is left as it is.
  void Reset(qvMusicPreset ePreset, const wchar_t* wszName);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The values alone: name, kind, extended value and spread voicing are not compared.
  bool operator==(const QvMusicPreset& other) const { return m_aValues == other.m_aValues; }
  bool operator!=(const QvMusicPreset& other) const { return !(*this == other); }

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  qvMusicPreset Get_ePreset() const { return m_ePreset; }
  std::int32_t Get_iExtended() const { return m_iExtended; }
  bool Get_bSpreadVoicing() const { return m_bSpreadVoicing; }
  // As a file gives them; each marks the preset modified when it changes.
  void Set_ePreset(qvMusicPreset ePreset);
  void Set_iExtended(std::int32_t iExtended);
  void Set_bSpreadVoicing(bool bSpread);
  // 0 for a track or column outside the table.
  std::int32_t Get_iValue(int ziTrack, int ziValue) const;
  void Set_iValue(int ziTrack, int ziValue, std::int32_t iValue);
  const Values& Get_aValues() const { return m_aValues; }

  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>, bool) override { return true; }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>, bool,
                               bool /*bSpare*/, bool /*bFromPanel*/) override {
    return true;
  }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // The built-in preset of a kind, shared by every caller; empty for a kind outside the table.
  static boost::shared_ptr<QvMusicPreset> Get_spMusicPreset(qvMusicPreset ePreset);
  // 0 until the table is first asked for, then 10.
  static unsigned Get_nstyles() { return static_cast<unsigned>(s_vspMusicPresets.size()); }

private:
  void CopyValues(const QvMusicPreset& source);

  std::wstring m_wszName;
  qvMusicPreset m_ePreset;
  std::int32_t m_iExtended;
  bool m_bSpreadVoicing;
  Values m_aValues;
  QvBBox m_bbox;

  static std::vector<boost::shared_ptr<QvMusicPreset>> s_vspMusicPresets;
};
