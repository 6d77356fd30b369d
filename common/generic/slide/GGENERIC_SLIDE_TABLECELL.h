// QvSlideTableCell: one entry of a table cell's grid: the texts, music value and colour role of one
// box of a music reference table, its place in the grid, the neighbours it covers when entries are
// merged, and the patch it is drawn on in the circular layouts. The table builder fills it, the
// cell owns it, the table drawing reads it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_TABLES.h"

class QvBezPatch;
class QvSlideCell;

class QvSlideTableCell : public QvItem {
public:
  // Named "Cell%02i" from the live entries of its kind; a new uuid at column 0, row 0.
  QvSlideTableCell();
  // Named by the text when there is one.
  explicit QvSlideTableCell(const wchar_t* wszName);
  // Content, place, name, uuid, beats and a copy of the patch; not the merge list, the parent or
  // the boxes.
  QvSlideTableCell(const QvSlideTableCell& source);
  QvSlideTableCell& operator=(const QvSlideTableCell& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Makes the parent cell the target cell, then stores the flag.
  void Set_bSelected(bool bSelected) override;
  // Inert while marking is off; a mark climbs to the parent cell.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override;
  qvAccidental Get_eAccidental() override { return m_eAccidental; }
  void Set_eAccidental(qvAccidental eAccidental) override;
  // The uuid text.
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }
  // ---- Appended after the item interface ----
  // The parent when it is a slide cell.
  virtual boost::shared_ptr<QvSlideCell> Get_spParentSlideCell();

  // Empties the content for a rebuild, places the entry and, when asked, draws a new uuid.
  void Reset(bool bNewUuid, unsigned ziColumn, unsigned ziRow);
  // Points the merge list at the destination table's entries that stand where the source's merged
  // entries stand in the source table; entries not found are skipped.
  void Copy_vspOverlappedCells(const QvSlideTableCell& source, const QvItemVector& vspDestination,
                               const QvItemVector& vspSource);

  // The 36-character lower-case form, which is also the entry's encoded id.
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);

  // The table kind of the parent cell; the first kind without one.
  qvSlideTable Get_eSlideTable();
  boost::shared_ptr<QvSlideTableCell> Get_spThisSlideTableCell();
  // True makes this the parent cell's highlighted entry; false changes nothing.
  void Set_bHilighted(bool bHilighted);
  bool Get_bHilighted();

  std::wstring m_wszHeader;
  std::wstring m_wszText;
  float m_fTextSize;
  qvAccidental m_eAccidental;
  int m_eTextAlign;
  unsigned m_ziColumn;
  unsigned m_ziRow;
  unsigned m_nOverlapColumns;
  // Never owns alone: the cell's grid owns the entries.
  std::vector<boost::shared_ptr<QvSlideTableCell>> m_vspOverlappedCells;
  qvGeoEdgeCase m_eGeoEdgeCase;
  qvTableTonic m_eTableTonic;
  qvNote m_eNote;
  qvChord m_eChord;
  qvScale m_eScale;
  qvChordProgression m_eChordProgression;
  qvInterval m_eInterval;
  qvTableChord m_eTableChord;
  qvTableDegree m_eTableDegree;
  qvTableColor m_eTableColor;
  qvTableColor m_eTableColor2;
  std::wstring m_wszName;
  boost::uuids::uuid m_uuid;
  boost::shared_ptr<QvBezPatch> m_spBezPatch;

private:
  void CopyContent(const QvSlideTableCell& source);

  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
