// What the edit commands share beyond the command frame: QvUndoEntry, the record of one item a
// command took out of a child list, put into one, swapped in place or moved, with the procedures
// that put it back or take it out again; and the refresh steps every edit command closes with.
//
// Threads: main thread only, as every command.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <vector>

#include "geometry/GSITEM.h"

class QvExStep;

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
// The first modifier flag of the view's last event: selections then add instead of replacing.
bool Get_bShiftHeld();
}  // namespace QvEditFrame
