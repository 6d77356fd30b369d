// QvUITrackHeader: the header of one track row: what the row is called, four on/off flags with
// the buttons that flip them and two further buttons, the screen boxes of the row and its buttons,
// and the targets (QvSgTarget) saying where the row's music goes. A slide keeps one row per
// section track, and the sound items keep theirs, so the class sits in the sound layer, below the
// timeline that will draw the rows.
#pragma once

#include <boost/enable_shared_from_this.hpp>

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"
#include "music/GMUSIC_PROGRAM.h"

// The kind of a row: 0 a section track's (named by it) or a sound's own, 1 a sound editor's panel
// and track rows as they were first built ("Panels", "Audio01"), 2 a row of a MIDI song's track.
enum qvTrackType : int { QV_TRACKTYPE_SECTIONTRACK = 0, QV_TRACKTYPE_SOUND = 1, QV_TRACKTYPE_MIDITRACK = 2 };

// One target of a row: a name, the MIDI program the music is played with, an index and what the
// target stands for (the slide's MIDI generation keeps its sequencer track there; never owned).
class QvSgTarget : public boost::enable_shared_from_this<QvSgTarget> {
public:
  QvSgTarget();
  // "Target01" for a null name.
  QvSgTarget(const wchar_t* wszName, unsigned ziIndex, void* pOwner);
  // Name, program, index and owner; the self link is not copied.
  QvSgTarget(const QvSgTarget& source);
  QvSgTarget& operator=(const QvSgTarget& source);
  ~QvSgTarget() = default;

  void Reset();

  std::wstring m_wszName;
  QvProgram m_program;
  unsigned m_ziIndex;
  void* m_pOwner;
};

class QvUITrackHeader : public boost::enable_shared_from_this<QvUITrackHeader> {
public:
  static constexpr int m_nBBoxes = 8;

  explicit QvUITrackHeader(qvTrackType eTrackType = QV_TRACKTYPE_SECTIONTRACK);
  // A named row of another kind (a sound's panel, a MIDI song's track).
  QvUITrackHeader(qvTrackType eTrackType, const std::wstring& wszName);
  // Everything but the boxes: a copy starts with empty boxes, and an assignment keeps the
  // destination's (they say where the destination was drawn).
  QvUITrackHeader(const QvUITrackHeader& source);
  QvUITrackHeader& operator=(const QvUITrackHeader& source);

  // The defaults; the targets emptied, the boxes left as they are.
  void Reset();
  // A section track's row is named by the track's long name ("Vox Melody"); other rows by their own.
  std::wstring Get_wszName() const;
  // Inside box 0, the first button box (2 to 7) holding the point is hit: boxes 2 to 5 flip flags
  // A, E, C and D, boxes 6 and 7 only report (the owner reads m_ziLastHit). The hit box is marked
  // and becomes the last hit. False, nothing changed, outside the row or between the buttons, and
  // until a drawing has recorded the boxes. The action is not looked at.
  bool OnHitBBox(float x, float y, qvMouseAction eAction);
  // The row's rectangle; the row draws no mixer yet.
  void DrawHeaderMixer_GL(float x0, float y0, float x1, float y1);
  // Records one of the eight boxes, as the row's drawing does.
  void SaveScreenBBox(int ziBox, float x0, float y0, float x1, float y1);

  qvTrackType m_eTrackType;
  qvSectionTrack m_eSectionTrack;
  std::wstring m_wszName;
  // Copied with the row; a sound's first track row has 2.
  int m_nCount;
  bool m_bFlagA;
  bool m_bFlagB;
  bool m_bFlagC;
  bool m_bFlagD;
  bool m_bFlagE;
  float m_fLevel1;
  float m_fLevel2;
  std::vector<QvSgTarget> m_vTargets;
  // 0 the whole row, 1 spare, 2 to 7 the buttons.
  std::array<QvBBox, m_nBBoxes> m_abbox;
  int m_ziLastHit;

private:
  void CopyRow(const QvUITrackHeader& source);
};
