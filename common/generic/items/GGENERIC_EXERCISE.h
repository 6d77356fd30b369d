// QvExStep and QvExCell: the steps of a slide's exercise and the cells each step records. A slide
// presented as an exercise shows, step by step, only the cells of its active step: every cell the
// slide creates is recorded in the active step, and the canvas skips the cells of the others.
// Implemented in GGENERIC_EXERCISE.cpp and GGENERIC_EXERCISE_INSPECTOR.cpp (the pages). Main thread only.
#pragma once

#include <boost/uuid/uuid.hpp>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_TABLES.h"

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"

class QvExCell;
class QvSlide;
class QvSlideCell;

// QvExStep: one step of a slide's exercise, holding the exercise cells it shows (root 0) and its
// sub-steps (root 1). Its name is its place in its list ("Step 01"); the slide decides which step
// is active.
class QvExStep : public QvItem {
public:
  // The step's settings, as the files carry them; iExStep is the step's part (a qvExStep).
  struct qvExStepValues {
    int iExStep = QV_EXSTEP_QUESTION;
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
  // The flag is not used.
  QvExStep(qvExercise eExercise, bool bFlag);
  // The settings, beats and new copies of the children; no name, parent, node state or boxes.
  QvExStep(const QvExStep& source);
  // The same, keeping this step's name, parent, node state and boxes.
  QvExStep& operator=(const QvExStep& source);

  // Default settings (tempo 60, time limit 6) and no children.
  void Reset();
  // Stores the five settings and marks the step modified; the two texts are not kept.
  void Set(qvLearningMap eLearningMap, qvExercise eExercise, qvExerciseSubject eSubject,
           qvExerciseQuestion eQuestion, qvExerciseAnswer eAnswer, const wchar_t* wszText1, const wchar_t* wszText2);
  qvExStep Get_eExStep() const { return static_cast<qvExStep>(m_values.iExStep); }

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // While the modified flag is in use: stores it, and a true mark goes on to the parent.
  void Set_bModified(bool bModified) override;
  // Selecting a step makes it its slide's active step.
  void Set_bSelected(bool bSelected) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bFlag1,
                               bool bFlag2) override;
  // "Step %02i" by the step's place in its list; the stored name is never shown.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t* wszName) override;
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  // Draws nothing.
  using QvItem::Draw_GL;
  virtual bool Draw_GL(boost::shared_ptr<QvItem> spItem, float x0, float y0, float x1, float y1, bool bFlag);

  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The parent when it is a slide; a sub-step has none.
  boost::shared_ptr<QvSlide> Get_spParentSlide() override;
  boost::shared_ptr<QvExStep> Get_spParentExStep();
  boost::shared_ptr<QvExStep> Get_spThisExStep();
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  // A tree view's state, not an edit: nothing is marked modified.
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }

  // Root 0 the cells, root 1 the sub-steps; any other root is an empty list.
  unsigned Get_nRoots() override { return 2; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  bool Get_bItemNodeVisible(unsigned) override { return true; }
  // Each child learns this step as its parent and its list as its container.
  void UpdateChildrenIds() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override {
    const int zi = static_cast<int>(eKind);
    return zi >= 0 && zi < static_cast<int>(m_abbox.size()) ? &m_abbox[zi] : nullptr;
  }

  // Appends the cell (or sub-step), makes this step its parent and marks the step modified.
  void Add_spExCell(const boost::shared_ptr<QvExCell>& spExCell);
  void Add_spExStep(const boost::shared_ptr<QvExStep>& spSubStep);
  // False for one the step does not hold. A removed cell leaves the target slide's notation
  // changed (the object panel redraws its list from it); the removed item keeps its parent link.
  bool Del_spExCell(const boost::shared_ptr<QvExCell>& spExCell);
  bool Del_spExStep(const boost::shared_ptr<QvExStep>& spSubStep);
  // Empty past the list or for an entry of another class.
  boost::shared_ptr<QvExCell> Get_spExCell(unsigned zi);
  boost::shared_ptr<QvExStep> Get_spExStep(unsigned zi);

  // Whether the step is its slide's active step; false outside a slide.
  bool Get_bActiveExStep();
  // True makes the step its slide's active one; false changes nothing (a step stops being active
  // only when another becomes active). Nothing is marked modified.
  void Set_bActiveExStep(bool bActive);

  // Kept for the exercises to come: they check and draw nothing yet.
  static bool Apply_spExStep(const boost::shared_ptr<QvExStep>& spExStep, const boost::shared_ptr<QvSlide>& spSlide);
  static qvNote Get_eRandomNoteIn_KEY(qvNote, qvNote) { return static_cast<qvNote>(0); }
  static qvNote Get_eRandomNoteIn_CHORD(qvNote, qvNote) { return static_cast<qvNote>(0); }
  static qvNote Get_eRandomNoteIn_SCALE(qvNote, qvNote) { return static_cast<qvNote>(0); }
  static bool Get_eRandomChordIn_KEY(qvTableTonic, qvTableMode, qvNote&, qvChord&) { return true; }
  static bool Get_eRandomChordIn_MODE(qvTableTonic, qvTableMode, qvNote&, qvChord&) { return true; }

private:
  void CopySettings(const QvExStep& source);

  bool m_bNodeOpen = false;
  QvItemVector m_vspExCells;
  QvItemVector m_vspSubSteps;
  std::wstring m_wszName;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

// QvExCell: what a step records of one slide cell: the kind of cell to create, its target and
// script, the uuid by which its slide cell finds it in a file and, once made, that slide cell.
class QvExCell : public QvItem {
public:
  // Named after the kind ("Pointer Arrow" for 11).
  explicit QvExCell(qvCreatedSlideCell eCreated = QV_CREATEDSLIDECELL_TEXT);
  // A new uuid (a copy never shares its source's id); the generated cell is not shared.
  QvExCell(const QvExCell& source);
  // Keeps this cell's uuid; the link to the generated cell is cleared.
  QvExCell& operator=(const QvExCell& source);

  // "Untitled", "Enter script here.", target None, kind Text, no link, a new uuid.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Selecting a cell makes its step the active one.
  void Set_bSelected(bool bSelected) override;
  // While the modified flag is in use: stores it, and a true mark goes on to the step.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bFlag1,
                               bool bFlag2) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override {
    const int zi = static_cast<int>(eKind);
    return zi >= 0 && zi < static_cast<int>(m_abbox.size()) ? &m_abbox[zi] : nullptr;
  }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The parent step's slide; empty without a step.
  boost::shared_ptr<QvSlide> Get_spParentSlide() override;
  // The uuid text: the slide cell's reference in the files.
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  qvCreatedSlideCell Get_eCreatedSlideCell() const { return m_eCreated; }
  void Set_eCreatedSlideCell(qvCreatedSlideCell eCreated);
  // The 36-character lower-case text form.
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid (shorter than 16 characters among them); a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  std::wstring Get_wszName() override { return m_wszName; }
  // A different name is stored and marks the cell modified.
  void Set_wszName(const wchar_t* wszName) override;
  const std::wstring& Get_wszScript() const { return m_wszScript; }
  // Stores a different script and marks the cell modified.
  void Set_wszScript(const std::wstring& wszScript);
  // The generated slide cell's text; "Error" without one. The exercise cell keeps no text.
  std::wstring Get_wszText() const override;
  void Set_wszText(const wchar_t* wszText) override;
  // The cell's exercise target (a qvExStepTarget) and the kind of reference table it shows.
  int m_iExTarget = QV_EXSTEPTARGET_NONE;
  qvSlideTable m_eSlideTable = QV_SLIDETABLE_CIRCLE_OF_FIFTHS;

  // The step that holds the cell; empty outside a step.
  boost::shared_ptr<QvExStep> Get_spParentExStep();
  // The part of the step (Question without one); setting it changes the step, which every other
  // cell of that step then shows.
  qvExStep Get_eParentExStep();
  void Set_eParentExStep(qvExStep eExStep);
  boost::shared_ptr<QvExCell> Get_spThisExCell();

  // Held weakly: the canvas owns its cells, and a cell owns its exercise cell.
  boost::shared_ptr<QvItem> Get_spSlideCell_GENERATED() const { return m_wpSlideCell.lock(); }
  // Links the slide cell both ways, marking what changed modified; false, nothing changed, for an
  // empty cell. Linking the present cell again changes nothing.
  bool Set_spSlideCell_GENERATED(const boost::shared_ptr<QvSlideCell>& spSlideCell);

private:
  qvCreatedSlideCell m_eCreated = QV_CREATEDSLIDECELL_TEXT;
  std::wstring m_wszName;
  std::wstring m_wszScript;
  boost::uuids::uuid m_uuid;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  boost::weak_ptr<QvItem> m_wpSlideCell;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
