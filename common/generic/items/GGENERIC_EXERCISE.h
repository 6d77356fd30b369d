// QvExStep and QvExCell: the steps of a slide's exercise and the cells each step records. This
// first form keeps what the slide and its cells rely on: a step's cells, whether it is its slide's
// active step, an exercise cell's kind, uuid, step and the slide cell generated from it; the
// exercise editing itself arrives with the small item types.
#pragma once

#include <boost/uuid/uuid.hpp>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_TABLES.h"

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"

class QvExCell;

// QvExStep: one step of a slide's exercise, holding the exercise cells it shows (list 0) and its
// sub-steps (list 1).
class QvExStep : public QvItem {
public:
  // The step's settings, as the files carry them.
  struct qvExStepValues {
    int iExStep = 0;
    qvLearningMap eLearningMap = QV_LEARNINGMAP_LEARN_A_SONG;
    qvExercise eExercise = QV_EXERCISE_NOTES_BY_STRING;
    qvExerciseSubject eSubject = QV_EXERCISESUBJECT_NOTE;
    qvExerciseQuestion eQuestion = QV_EXERCISEQUESTION_TEXT;
    qvExerciseAnswer eAnswer = QV_EXERCISEANSWER_CLICK_ON_INSTRUMENT;
    bool bVoiceDictate = false;
    bool bAveRespTime = false;
    bool bMetronome = false;
    int nBpm = 60;
    bool bTimed = false;
    int nTimedSeconds = 6;
  };
  qvExStepValues m_values;

  QvExStep();
  // The cells are copied; the copy belongs to no slide until it is relinked.
  QvExStep(const QvExStep& source);
  QvExStep& operator=(const QvExStep& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_nRoots() override { return 2; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Each cell learns this step as its parent.
  void UpdateChildrenIds() override;
  // The step's boxes; kind 3 is where its navigation box was drawn last over the 3D frame.
  QvBBox* Get_pbbox(qvItemBBox eKind) override {
    const int zi = static_cast<int>(eKind);
    return zi >= 0 && zi < static_cast<int>(m_abbox.size()) ? &m_abbox[zi] : nullptr;
  }

  // Appends the cell and makes this step its parent.
  void Add_spExCell(const boost::shared_ptr<QvExCell>& spExCell);
  // Appends the sub-step and makes this step its parent.
  void Add_spExStep(const boost::shared_ptr<QvExStep>& spSubStep);
  // Empty past the list or for an entry that is no exercise cell.
  boost::shared_ptr<QvExCell> Get_spExCell(unsigned zi);
  // Whether the step is the active exercise step of the slide that holds it; false outside a slide.
  bool Get_bActiveExStep();

private:
  QvItemVector m_vspExCells;
  QvItemVector m_vspSubSteps;
  std::array<QvBBox, 13> m_abbox;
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
  void Set_eCreatedSlideCell(qvCreatedSlideCell eCreated);
  // The 36-character lower-case text form.
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  const std::wstring& Get_wszScript() const { return m_wszScript; }
  // Stores a different script and marks the cell modified.
  void Set_wszScript(const std::wstring& wszScript);
  // The cell's exercise target and the kind of reference table it shows.
  int m_iExTarget = 0;
  qvSlideTable m_eSlideTable = QV_SLIDETABLE_CIRCLE_OF_FIFTHS;
  // The step that holds the cell; empty outside a step.
  boost::shared_ptr<QvExStep> Get_spParentExStep();
  // Held weakly: the canvas owns its cells, and a cell holds its exercise cell.
  boost::shared_ptr<QvItem> Get_spSlideCell_GENERATED() const { return m_wpSlideCell.lock(); }
  void Set_spSlideCell_GENERATED(const boost::shared_ptr<QvItem>& spSlideCell) { m_wpSlideCell = spSlideCell; }

private:
  qvCreatedSlideCell m_eCreated;
  std::wstring m_wszName;
  std::wstring m_wszScript;
  boost::uuids::uuid m_uuid;
  boost::weak_ptr<QvItem> m_wpSlideCell;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
