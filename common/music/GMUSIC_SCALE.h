// QvScale: one scale on one root note, a small song item owned by a section. It gives the scale's
// notes and names and its relative minor, and keeps one generated note group per staff kind for
// notation to fill.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_SCALES.h"

class QvScale : public QvItem {
public:
  static constexpr int kStaffKinds = 7;

  QvScale();
  QvScale(qvNote eRoot, qvScale eScale);
  // The item base is fresh; the note groups are shared, not copied; boxes and parent start empty.
  QvScale(const QvScale& source);
  QvScale& operator=(const QvScale& source);
  ~QvScale() override = default;

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // Root and scale alone.
  bool operator==(const QvScale& other) const { return m_eRoot == other.m_eRoot && m_eScale == other.m_eScale; }
  bool operator!=(const QvScale& other) const { return !(*this == other); }

  qvNote Get_eRoot() const { return m_eRoot; }
  qvScale Get_eScale() const { return m_eScale; }
  void Set_eRoot(qvNote eRoot) { m_eRoot = eRoot; }
  void Set_eScale(qvScale eScale) { m_eScale = eScale; }

  // The scale's short symbol ("" for Major, "m" for Minor).
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  // The root's name (Unicode signs, no octave) directly followed by the scale's name in the form
  // asked for.
  std::wstring Get_szScaleName(bool bShort);
  // The notes of the scale on the root into an array of at least 12; their number.
  int Get_eScaleNotes(qvNote* peNotes) const;
  // The natural minor that shares this scale's notes: the Aeolian of the major scale this scale is
  // a mode of, below the root. Minor scales are their own relative minor, and a scale that is no
  // mode of the major scale (pentatonic major excepted) gives a copy of itself.
  QvScale GetRelativeMinor() const;
  void Notes_To_Scale(const qvNote*, unsigned) {}

  // Nothing while modification tracking is off; a mark also marks the parent section.
  void Set_bModified(bool bModified) override;
  // The scale becomes the target of its kind.
  void Set_bSelected(bool bSelected) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>, bool) override { return true; }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>, bool,
                               bool /*bSpare*/, bool /*bFromPanel*/) override {
    return true;
  }
  using QvItem::Draw_GL;
  bool Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // The section owns the scale; the scale holds it weakly so that the two do not keep each other.
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spParent) override { m_wpParentSection = spParent; }
  boost::shared_ptr<QvNoteGroup> Get_spNoteGroup_GENERATED(qvStaff eStaff) override;
  void Set_spNoteGroup_GENERATED(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup) override;

  // Rewrites the group's notes (as many as it has, up to the scale's) into the scale's notes on
  // the staff, as quarter notes at the scale's time and length; the rest of the group stays.
  void Update_spNoteGroup(qvStaff eStaff, const boost::shared_ptr<QvNoteGroup>& spNoteGroup);
  // The same for every generated note group that is set.
  void Update_spNoteGroups_GENERATED_ALL();

private:
  void CopyScaleValues(const QvScale& source);

  qvNote m_eRoot;
  qvScale m_eScale;
  std::int32_t m_iValue1;
  std::int32_t m_iValue2;
  std::array<boost::shared_ptr<QvNoteGroup>, kStaffKinds> m_aspNoteGroups;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  boost::weak_ptr<QvSection> m_wpParentSection;
};
