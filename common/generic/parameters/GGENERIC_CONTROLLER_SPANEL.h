// QvControllerSPanel: the project setup panel's paths, which the file command reads before it asks
// for a folder (a project path chosen in the panel spares the save panel) and which the add verbs
// fill as redirects. This form holds the paths; the panel's widgets arrive with the widget layer.
// Main thread only.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <array>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"

// The paths the panel offers, in their stored order.
enum qvSPanelPath : int {
  QV_SPANELPATH_PROJECT = 0,
  QV_SPANELPATH_REFMEDIA,
  QV_SPANELPATH_NOTATION,
  QV_SPANELPATH_IMAGE01,
  QV_SPANELPATH_IMAGE02,
  QV_SPANELPATH_IMAGE03,
  QV_SPANELPATH_IMAGE04,
  QV_SPANELPATH_MIDI,
  QV_SPANELPATH_COUNT
};

class QvControllerSPanel {
public:
  // The tempo the panel offers a new project until one is chosen.
  static constexpr unsigned kDefaultBpm = 110;

  // The singleton, made on first use with every path empty.
  static boost::shared_ptr<QvControllerSPanel> Get_spControllerSPanel();

  // The path of a kind; empty for a kind outside the enumeration.
  boost::filesystem::path Get_wfsPath(qvSPanelPath ePath) const;
  void Set_wfsPath(qvSPanelPath ePath, const boost::filesystem::path& wfsPath);
  // The file handed to the panel for a media kind by a drop or an add while the slide is not set
  // up; empty for none or a kind outside the enumeration.
  boost::filesystem::path Get_wfsRedirect(qvMedia eMedia) const;
  void Set_wfsRedirect(qvMedia eMedia, const boost::filesystem::path& wfsPath);
  // Whether the panel takes a redirected file over: it does once its Choose step collects the
  // redirects and adds the files; the widget layer that builds that step says so. Until then the
  // file command adds a file itself rather than hand it to a panel that would never apply it.
  bool Get_bTakesRedirects() const { return m_bTakesRedirects; }
  void Set_bTakesRedirects(bool bTakes) { m_bTakesRedirects = bTakes; }
  // Every path and redirect emptied (a new session).
  void Clear();
  // The tempo chosen in the panel for a new project.
  unsigned Get_nBpm() const { return m_nBpm; }
  void Set_nBpm(unsigned nBpm) { m_nBpm = nBpm; }

private:
  QvControllerSPanel() = default;
  std::array<boost::filesystem::path, QV_SPANELPATH_COUNT> m_awfsPaths;
  std::array<boost::filesystem::path, QV_MEDIA_COUNT> m_awfsRedirects;
  unsigned m_nBpm = kDefaultBpm;
  bool m_bTakesRedirects = false;
};
