// The view records of the orthographic views and cameras: QvViewpoint, the plain pose record the
// core view keeps for its custom viewpoints, and QvView, the named view item that stores an
// orthographic pose and camera values. This first form holds their data and defaults; the
// orthographic view itself and its navigation come with the scene's views.
#pragma once

#include <string>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

// One orthographic pose. The sizes follow the shared grid size g at construction: half width
// 0.5 g, near −4 g, far 4 g.
class QvViewpoint {
public:
  QvViewpoint();

  unsigned char icustom;
  bool m_bDefined;
  QvVector4f pos;
  QvVector4f prp;
  QvVector4f up;
  double size;
  double zn;
  double zf;
  double planedepth;
};

// A named view (item type 33): an orthographic pose and the camera values stored with it.
class QvView : public QvItem {
public:
  // The name, or "View%02i" numbered by the kind's name counter when it is null; not modified.
  explicit QvView(const wchar_t* wszName = nullptr);
  QvView(const QvView& source);
  QvView& operator=(const QvView& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // A view is only ever filled by the views that store into it.
  bool Assign(boost::shared_ptr<QvItem> /*spItem*/) override { return false; }
  std::wstring Get_wszName() override { return m_wszViewName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszViewName = wszName ? wszName : L""; }

  std::wstring m_wszViewName;
  qvViewpoint viewpoint;
  unsigned char icustom;
  bool m_bDefined;
  QvVector4f pos;
  QvVector4f prp;
  QvVector4f up;
  double size;
  double zn;
  double zf;
  double planedepth;
  double roll;
  double fov;
  double fstop;
  double focallength;
  double focaldistance;

private:
  void CopyValues(const QvView& source);
};
