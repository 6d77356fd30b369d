// What the edit commands share beyond the command frame: QvUndoEntry, the record of one item a
// command took out of a child list, put into one, swapped in place or moved, with the procedures
// that put it back or take it out again; QvProjectRecord, what a step brought into the project
// beside its main item; and the refresh steps every edit command closes with.
//
// Threads: main thread only, as every command.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"

class QvExStep;
class QvGeometry;
class QvMediaEntry;
class QvProject;
class QvSlide;

// QvUndoEntry: one item of an edit, its list and its index there, and whatever else must come
// back with it (files in the Trash, library lists, detached observers, a step's exercise cells).
// It only keeps; the commands read and write its fields.
class QvUndoEntry : public boost::enable_shared_from_this<QvUndoEntry> {
public:
  // The observers are copied when given.
  QvUndoEntry(boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvItem> spReplacement, QvItemVector* pvspContainer,
              unsigned ziIndex, const QvItemVector* pvspObservers);
  virtual ~QvUndoEntry();

  boost::shared_ptr<QvItem> m_spItem;
  // Delete: the emptied copy standing in the slot; paste: the item the pasted one replaced.
  boost::shared_ptr<QvItem> m_spReplacement;
  // Borrowed: the list is back in place whenever the entry is replayed (strict undo order).
  QvItemVector* m_pvspContainer = nullptr;
  unsigned m_ziIndex = 0;
  std::filesystem::path m_wfsPath;
  std::filesystem::path m_wfsTrashPath;
  // The files of a deleted media entry and, paired by position, where each went in the Trash.
  std::vector<std::filesystem::path> m_vwszFilePaths;
  std::vector<std::filesystem::path> m_vwszTrashPaths;
  QvItemVector m_vspLibRoot_BEFORE;
  QvItemVector m_vspLibRoot_AFTER;
  QvItemVector m_vspObservers;
  boost::shared_ptr<QvExStep> m_spExStep;
  QvItemVector m_vspExCells_BEFORE;
  QvItemVector m_vspExCells_AFTER;
};

// QvProjectRecord: the project as a step found it and left it, for what the step brought in
// beside its main item or took out: the project's media entries in their order, the library's
// lists, the targets naming those entries' items, and the instrument models the modeller keeps for
// the lesson. A model made for a step (the first showing of an instrument, a switch to another)
// comes with the pictures its woods wear, entries of the project: the undo takes the model, the
// entries and their files (to the Trash) out, the redo brings the very ones back. Left in the
// modeller, the model was handed to the next switch to it without its pictures, which the lesson
// then lacked. Only what differs between the two states moves; what changed since stays.
class QvProjectRecord {
public:
  // The project's state before the step (bAfter false) or after it.
  void Keep(const boost::shared_ptr<QvProject>& spProject, bool bAfter);
  // The lists, the targets and the kept models from one state to the other (bToAfter: the redo).
  // A model some scene of the project still shows (one entered since) stays kept.
  void Apply(bool bToAfter) const;
  // The entries the step brought into the project, and those it took out.
  std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspAddedEntries() const;
  std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspRemovedEntries() const;
  // The files of the added entries (the undo) or of the removed ones (the step, its redo) to the
  // Trash, and back where they were.
  void Trash_Files(bool bAdded);
  void Restore_Files(bool bAdded);

private:
  struct qvState {
    QvItemVector vspEntries;
    std::array<QvItemVector, QV_LIBROOT_COUNT> avspRoots;
    std::array<QvId, QV_TARGETID_COUNT> aidTargets{};
    std::map<qvGeoInstrument, boost::shared_ptr<QvGeometry>> mapModels;
  };
  void Apply_Models(const qvState& from, const qvState& to) const;
  void Apply_Targets(const qvState& from, const qvState& to) const;

  boost::shared_ptr<QvProject> m_spProject;
  qvState m_aStates[2];
  // The files of the added and of the removed entries, each beside where it went in the Trash.
  std::array<std::vector<std::filesystem::path>, 2> m_avwszPaths, m_avwszTrashPaths;
};

// The procedures on an entry, each in the state in which its index was recorded.
namespace QvUndoPlace {
// The entry's item back at its index: after the item before it, before the first one at 0,
// appended past the end. False, the list unchanged, when the neighbour is no longer there.
bool Restore(const QvUndoEntry& entry);
// The same for any item, list and index.
bool Restore(const boost::shared_ptr<QvItem>& spItem, QvItemVector* pvspContainer, unsigned ziIndex);
// The entry's item out of its list again (nothing when it is not there).
void TakeOut(const QvUndoEntry& entry);
// The slot at the entry's index gets the item (chords, drums and melodies are swapped, never
// taken out); nothing past the end.
void Swap(const QvUndoEntry& entry, const boost::shared_ptr<QvItem>& spInSlot);
// A list moved from one snapshot to the other by what differs between them: the items only in
// vFrom leave it, those only in vTo come back at their place there, and the items of both take
// vTo's order again where the list still holds them in vFrom's (a step that put one entry before
// another). What was added since, by no step of the history (File > Add File), stays where it is.
void Shift(QvItemVector& vCurrent, const QvItemVector& vFrom, const QvItemVector& vTo);
}  // namespace QvUndoPlace

// The closing steps of the edit commands, through the library's host (the floating boxes).
namespace QvEditFrame {
// The floating boxes refreshed with an update code.
void Refresh(qvUIUpdate eCode);
// QV_UIUPDATE_CONNECTOR_CACHE when the work box shown is the timeline.
void RefreshConnectorsOnTimeline();
// The library relinked, its boxes and beat boxes recomputed, marked modified.
void UpdateLibrary();
// Code 15, then the target slide's bar entries rebuilt with the target notation.
void RebuildBarEntries();
// The slide laid out again at its length at once: its song's bars in its meter, its tracks that
// follow the song (the auto-audio's regions, the scene's), and the slide marked, so that the save
// writes the length the edit gave it, not the one before.
void LayOutSlide(const boost::shared_ptr<QvSlide>& spSlide);
// The first modifier flag of the view's last event: selections then add instead of replacing.
bool Get_bShiftHeld();
}  // namespace QvEditFrame
