// QvInstrFocus: a camera focus preset of the 3D instruments (a pose and the context it was recorded
// in), and the two compiled-in tables of 12 keyboard and 17 stringed presets, which the camera
// reaches through QvCamera::Get_spInstrFocus. Main thread only.
#pragma once

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

class QvGeometry;

class QvInstrFocus : public QvItem {
public:
  // The defaults, named "Focus" and the live count of presets.
  QvInstrFocus();
  // Every value, pose and boxes at single precision; a null name gives the default name.
  QvInstrFocus(const wchar_t* wszName, unsigned ziFocus, float px, float py, float pz, float tx, float ty, float tz,
               float ux, float uy, float uz, float fFov, float fRoll, qvMovieResolution eResolution,
               double fGridSize, float ixmin, float ixmax, float iymin, float iymax, float izmin, float izmax,
               float fxmin, float fxmax, float fymin, float fymax, float fzmin, float fzmax);
  // A new item named "Unnamed" with the source's values.
  QvInstrFocus(const QvInstrFocus& source);
  // The values, neither the name nor anything of the item.
  QvInstrFocus& operator=(const QvInstrFocus& source);

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // A copy not registered for picking.
  boost::shared_ptr<QvInstrFocus> NewCopy();
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  qvMovieResolution Get_eMovieResolution() override { return m_eMovieResolution; }
  bool Get_bInstrument() override { return true; }
  void Set_bSelected(bool bSelected) override { m_bSelected = bSelected; }
  // Stores the flag (while modified flags are in use); a change marks the parent too.
  void Set_bModified(bool bModified) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The focus context of a scene (empty: the library's target top scene): the target slide canvas's
  // resolution, the scene grid's own size, the instrument scene's overall box and its fretboard's
  // (left as passed for a keyboard), both placed by the instrument's transform in the scene; an
  // instrument's box not yet measured is measured first. False, nothing written, when a piece is missing.
  static bool Get_bxFocusContext(boost::shared_ptr<QvGeometry> spScene, qvMovieResolution& eResolution,
                                 float& fGridSize, QvBBox& bboxInstrument, QvBBox& bboxFretboard);

  std::wstring m_wszName;
  unsigned m_ziFocus;
  QvVector4f m_vPos;
  QvVector4f m_vTarget;
  QvVector4f m_vUp;
  double m_fFov;
  double m_fRoll;
  qvMovieResolution m_eMovieResolution;
  double m_fGridSize;
  QvBBox m_bboxInstrument;
  QvBBox m_bboxFretboard;

private:
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
};

// Builds both preset tables when the keyboard table is empty.
void CreateInstrFocuses();
// The preset of a table position (CreateInstrFocuses first); empty past the end.
boost::shared_ptr<QvInstrFocus> Get_spInstrFocus_FromTable(bool bKeyboard, unsigned zi);
