// The track edit command ("trackedit"): edits the target slide's timeline. It makes and removes
// tracks, moves selected timeline items by beats, trims, splits and merges the regions of media
// tracks, moves the timeline needle (the played position), sets the slide's selected time range
// and records keyframes of the 3D frame at the needle, each undoably. The drag-and-drop command
// builds its own instance to make a track for a dropped clip. Implemented in
// GGENERIC_COMMAND_TRACKEDIT.cpp (frame, needle, range, tracks and moves) and
// GGENERIC_COMMAND_TRACKEDIT_REGIONS.cpp (trims, splits, merges and keyframes). Main thread only.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvSlide;
class QvTrack;
class QvRegion;
class QvMediaEntry;
class QvGeometry;
class QvGeoKeyframe;
class QvGeoChannel;

// One region changed by a trim, split or merge: its media range and gap before and after, and,
// when the change added or removed a region, the track's region list before and after.
class QvRegionUndoEntry : public boost::enable_shared_from_this<QvRegionUndoEntry> {
public:
  // The lists are copied only when bRestoreRegions is true and the pointer is given.
  QvRegionUndoEntry(boost::shared_ptr<QvRegion> spRegion, boost::shared_ptr<QvTrack> spTrack, double ftmin_BEFORE,
                    double ftmax_BEFORE, double ftmin_AFTER, double ftmax_AFTER, double fRelativeTime_BEFORE,
                    double fRelativeTime_AFTER, bool bRestoreRegions, const QvItemVector* pvspRegions_BEFORE,
                    const QvItemVector* pvspRegions_AFTER);
  virtual ~QvRegionUndoEntry();

  boost::shared_ptr<QvRegion> m_spRegion;
  boost::shared_ptr<QvTrack> m_spTrack;
  double m_ftmin_BEFORE;
  double m_ftmax_BEFORE;
  double m_ftmin_AFTER;
  double m_ftmax_AFTER;
  double m_fRelativeTime_BEFORE;
  double m_fRelativeTime_AFTER;
  bool m_bRestoreRegions;
  QvItemVector m_vspRegions_BEFORE;
  QvItemVector m_vspRegions_AFTER;
};

// What a keyframe recording changed: the keyframe (new, or overwritten in place), and the driven
// item's channels with every pole's value and key, before and after, so that undo takes a new
// keyframe out or gives an overwritten one its earlier values back.
struct QvKeyframeUndo {
  struct ChannelState {
    boost::shared_ptr<QvGeoChannel> spChannel;
    QvItemVector vspPoles;
    std::vector<std::pair<double, double>> vValueKey;
  };
  struct State {
    std::vector<boost::shared_ptr<QvGeoChannel>> vspChannels;
    std::vector<ChannelState> vChannels;
    QvItemVector vspKeyframePoles;
  };
  boost::shared_ptr<QvGeometry> m_spGeometry;
  boost::shared_ptr<QvGeoKeyframe> m_spKeyframe;
  boost::shared_ptr<QvItem> m_spDriven;
  bool m_bCreated = false;
  State m_BEFORE;
  State m_AFTER;
};

// The state record: every field is written only by the verbs that use it.
class QvPimplTrackEdit {
public:
  boost::shared_ptr<QvSlide> m_spSlide;
  QvItemVector m_vspTracks_BEFORE;
  QvItemVector m_vspTracks_AFTER;
  // The slide's reference track before and after a verb of its track list: a new track is
  // selected, and a selected track becomes the reference; a removed one stops being it.
  boost::shared_ptr<QvTrack> m_spReference_BEFORE;
  boost::shared_ptr<QvTrack> m_spReference_AFTER;
  QvItemVector m_vspMovedItems;
  std::vector<double> m_vfRelativeTime_BEFORE;
  std::vector<double> m_vfRelativeTime_AFTER;
  // The Relative Time of every item a relative move touched, its neighbours included: the other
  // regions of a moved region's track and the other sections of a moved section's slide shift
  // to keep their places only as far as their gaps allow, so undo puts back each value as it was
  // rather than moving the items back one by one.
  std::vector<std::pair<boost::shared_ptr<QvItem>, double>> m_vRelatives_BEFORE;
  std::vector<std::pair<boost::shared_ptr<QvItem>, double>> m_vRelatives_AFTER;
  std::vector<boost::shared_ptr<QvRegionUndoEntry>> m_vspRegionUndo;
  double m_fPlayed_BEFORE = 0.0;
  double m_fPlayed_AFTER = 0.0;
  double m_fRangeStart_BEFORE = 0.0;
  double m_fRangeEnd_BEFORE = 0.0;
  double m_fRangeStart_AFTER = 0.0;
  double m_fRangeEnd_AFTER = 0.0;
  // Held so that the media of the last track touched stays loaded while the command lives.
  boost::shared_ptr<QvItem> m_spMediaItem;
  // "delete": the track removed and the entry it played, which the removal detaches.
  boost::shared_ptr<QvTrack> m_spDeletedTrack;
  boost::shared_ptr<QvMediaEntry> m_spDeletedEntry;
  boost::shared_ptr<QvKeyframeUndo> m_spKeyframeUndo;
};

class QvStlCommandTrackEdit : public QvUndoableCommand {
public:
  QvStlCommandTrackEdit(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandTrackEdit() override;
  // A verb and one argument. 0 done (also for a verb it does not know, and "create" while the
  // slide refuses a track: they change nothing and still land on the history); 2 without two
  // pieces, without a target slide, or with a needle or range argument of the wrong shape; 4 when
  // the verb found nothing to act on (see each verb in the .cpp files). A number that does not
  // read throws out of Execute, as the command manager expects.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

  // The track "create" or "create_from_dragdrop" made; empty otherwise.
  boost::shared_ptr<QvTrack> Get_spCreatedTrack() const { return m_spCreatedTrack; }

  // Whether a needle move also selects the chord that plays there; callers set it before they
  // issue a move, the command only passes it on.
  static bool m_bSelectPlayingChord;

private:
  // The verbs, each answering a qvCmdResult; the item to select is set by those that make one.
  int Execute_CreateTrack(bool bFromDragDrop, boost::shared_ptr<QvItem>& spSelect);
  int Execute_DeleteTrack();
  int Execute_RelativeMove(const std::wstring& wszVerb, const std::wstring& wszArgument);
  int Execute_TrimOrSplit(const std::wstring& wszVerb);
  int Execute_TrimMiddle();
  int Execute_Merge();
  int Execute_Keyframe(boost::shared_ptr<QvItem>& spSelect);
  int Execute_MoveNeedle(const std::wstring& wszVerb, const std::wstring& wszArgument);
  int Execute_SelectRange(const std::wstring& wszArgument);
  // Undo (bAfter false) or redo of the verb found again in the stored parameter text.
  bool Apply(bool bAfter);
  void Apply_Regions(bool bAfter);
  void Apply_Keyframe(bool bAfter);

  boost::shared_ptr<QvPimplTrackEdit> m_spPimpl;
  boost::shared_ptr<QvTrack> m_spCreatedTrack;
};
