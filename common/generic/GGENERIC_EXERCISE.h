// QvExStep and QvExCell: the steps of a slide's exercise and the cells each step records. This
// first form keeps what the slide and its cells rely on: a step's cells, whether it is its slide's
// active step, an exercise cell's kind, uuid, step and the slide cell generated from it; the
// exercise editing itself arrives with the small item types.
#pragma once

#include <boost/uuid/uuid.hpp>

#include "generic/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GSITEM.h"

class QvExCell;

// QvExStep: one step of a slide's exercise, holding the exercise cells it shows.
class QvExStep : public QvItem {
public:
  QvExStep();
  // The cells are copied; the copy belongs to no slide until it is relinked.
  QvExStep(const QvExStep& source);
  QvExStep& operator=(const QvExStep& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Each cell learns this step as its parent.
  void UpdateChildrenIds() override;

  // Appends the cell and makes this step its parent.
  void Add_spExCell(const boost::shared_ptr<QvExCell>& spExCell);
  // Empty past the list or for an entry that is no exercise cell.
  boost::shared_ptr<QvExCell> Get_spExCell(unsigned zi);
  // Whether the step is the active exercise step of the slide that holds it; false outside a slide.
  bool Get_bActiveExStep();

private:
  QvItemVector m_vspExCells;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

// QvExCell: what a step records of one slide cell: the kind of cell to create and, once made, the
// slide cell generated from it.
class QvExCell : public QvItem {
public:
  explicit QvExCell(qvCreatedSlideCell eCreated = QV_CREATEDSLIDECELL_TEXT);
  // A new uuid; the generated cell is not shared.
  QvExCell(const QvExCell& source);
  QvExCell& operator=(const QvExCell& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  qvCreatedSlideCell Get_eCreatedSlideCell() const { return m_eCreated; }
  // The 36-character lower-case text form.
  std::wstring Get_wszUuid() const;
  // The step that holds the cell; empty outside a step.
  boost::shared_ptr<QvExStep> Get_spParentExStep();
  // Held weakly: the canvas owns its cells, and a cell holds its exercise cell.
  boost::shared_ptr<QvItem> Get_spSlideCell_GENERATED() const { return m_wpSlideCell.lock(); }
  void Set_spSlideCell_GENERATED(const boost::shared_ptr<QvItem>& spSlideCell) { m_wpSlideCell = spSlideCell; }

private:
  qvCreatedSlideCell m_eCreated;
  boost::uuids::uuid m_uuid;
  boost::weak_ptr<QvItem> m_wpSlideCell;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
