// Exercise steps and exercise cells: construction, copies, the step's children, its name and its
// active flag, and the cell's texts, uuid, step and generated slide cell.
// Sections:
// ---- Exercise step ----
// ---- Exercise cell ----
#include "generic/items/GGENERIC_EXERCISE.h"

#include "basics/GGENERIC_UTILS_PARSER.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cstdio>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Removes the item found by identity; false when the list does not hold it.
bool RemoveFrom(QvItemVector& vspItems, const QvItem* pItem) {
  // Two entries match only when they are the same object, so a different item with equal contents
  // is not taken for it. If an item is listed twice, one call removes its first entry and leaves
  // the second.
  const auto it = std::find_if(vspItems.begin(), vspItems.end(),
                               [pItem](const boost::shared_ptr<QvItem>& sp) { return sp.get() == pItem; });
  // The test of pItem matters when the list holds an empty pointer: a null pItem would match that
  // entry, and the erase below would remove it.
  if (!pItem || it == vspItems.end()) return false;
  vspItems.erase(it);
  return true;
}

}  // namespace

// ---- Exercise step ----

QvExStep::QvExStep() : QvItem(QV_ITEMTYPE_EXSTEP) { Reset(); }

// Delegates to the default constructor, so the other settings have their defaults before the
// exercise is stored. Nothing is marked modified.
QvExStep::QvExStep(qvExercise eExercise, bool) : QvExStep() { m_values.eExercise = eExercise; }

// The base is built from the item type, not from the source, so whatever CopySettings does not
// copy starts out as in a new step. The children get no parent here: weak_from_this() is still
// empty during construction, which is why Get_spNewCopy links them afterwards.
QvExStep::QvExStep(const QvExStep& source) : QvItem(QV_ITEMTYPE_EXSTEP) { CopySettings(source); }

// Gives this step new children but does not link them to it. The caller has to run
// UpdateChildrenIds afterwards, as Assign does.
QvExStep& QvExStep::operator=(const QvExStep& source) {
  // Assigning a step to itself would needlessly replace its children with copies, and pointers
  // held elsewhere to the old ones would no longer lead to this step's lists.
  if (this != &source) CopySettings(source);
  return *this;
}

void QvExStep::CopySettings(const QvExStep& source) {
  // Copied from a list of its own: the source may be a child of this step.
  QvItemVector vspCells(source.m_vspExCells);
  QvItem::CopyItem(&vspCells, &m_vspExCells, true, false);
  QvItemVector vspSubSteps(source.m_vspSubSteps);
  QvItem::CopyItem(&vspSubSteps, &m_vspSubSteps, true, false);
  m_values = source.m_values;
  // The beats are not part of m_values, so the assignment above does not carry them over.
  std::copy(std::begin(source.m_fBeat), std::end(source.m_fBeat), std::begin(m_fBeat));
}

void QvExStep::Reset() {
  // Assigning a default-built struct brings back the initial values in the header, so a new
  // setting needs its default there only. The name, the parent link and the boxes are left as they
  // are.
  m_values = qvExStepValues();
  m_bNodeOpen = false;
  m_vspExCells.clear();
  m_vspSubSteps.clear();
}

void QvExStep::Set(qvLearningMap eLearningMap, qvExercise eExercise, qvExerciseSubject eSubject,
                   qvExerciseQuestion eQuestion, qvExerciseAnswer eAnswer, const wchar_t*, const wchar_t*) {
  m_values.eLearningMap = eLearningMap;
  m_values.eExercise = eExercise;
  m_values.eSubject = eSubject;
  m_values.eQuestion = eQuestion;
  m_values.eAnswer = eAnswer;
  // Marks the step even when the five values equal the old ones; unlike the name setter, nothing
  // is compared.
  Set_bModified(true);
}

boost::shared_ptr<QvItem> QvExStep::Get_spNewCopy() {
  const boost::shared_ptr<QvExStep> spCopy = Make<QvExStep>(*this);
  // Has to wait until Make has returned: only then does a shared pointer own the copy, so that its
  // children can be given it as their parent.
  spCopy->UpdateChildrenIds();
  return spCopy;
}

bool QvExStep::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type leaves this step unchanged, yet the result is true. False means that
  // no item was given, so the result does not tell whether anything was copied.
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvExStep>(spItem);
  UpdateChildrenIds();
  return true;
}

void QvExStep::Set_bModified(bool bModified) {
  // The flag is one switch for all items. While it is off the call does nothing, so a mark made in
  // that time is lost, not kept for later.
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only a true mark climbs. Clearing a step leaves its parent marked, since the parent may have
  // other changes of its own.
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

void QvExStep::Set_bSelected(bool bSelected) {
  QvItem::Set_bSelected(bSelected);
  // Deselecting leaves the active step alone. For a sub-step this has no effect either, because
  // Get_spParentSlide finds no slide for it.
  if (bSelected) Set_bActiveExStep(true);
}

std::wstring QvExStep::Get_wszName() {
  // Turns the place, counted from 0, into a number counted from 1: the first step has index 0, so
  // n = 1 and the name is "Step 01". An index of -1 gives n = 0, and the test below keeps any
  // negative n from becoming a huge unsigned number.
  const int n = Get_ziIndexInContainer() + 1;
  return QvGenericUtilsParser::Get_wszNumberedName(L"Step ", n > 0 ? static_cast<unsigned>(n) : 0u, true);
}

void QvExStep::Set_wszName(const wchar_t* wszName) {
  // A null name counts as an empty one, because building a std::wstring from a null pointer is
  // undefined.
  const std::wstring wsz = wszName ? wszName : L"";
  if (wsz == m_wszName) return;
  m_wszName = wsz;
  Set_bModified(true);
}

bool QvExStep::Draw_GL(boost::shared_ptr<QvItem>, float, float, float, float, bool) { return true; }

boost::shared_ptr<QvSlide> QvExStep::Get_spParentSlide() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  // Looks one level up and no further, so a step inside another step gets an empty result even
  // when the outer step lies in a slide.
  return spParent && spParent->Get_eItemType() == QV_ITEMTYPE_SLIDE ? boost::dynamic_pointer_cast<QvSlide>(spParent)
                                                                     : nullptr;
}

boost::shared_ptr<QvExStep> QvExStep::Get_spParentExStep() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  return spParent && spParent->Get_eItemType() == QV_ITEMTYPE_EXSTEP ? boost::dynamic_pointer_cast<QvExStep>(spParent)
                                                                      : nullptr;
}

boost::shared_ptr<QvExStep> QvExStep::Get_spThisExStep() {
  // Empty while no shared pointer owns the step, for example on the stack or during construction.
  return boost::dynamic_pointer_cast<QvExStep>(weak_from_this().lock());
}

unsigned QvExStep::Get_nItems(unsigned ziRoot) {
  const QvItemVector* pv = Get_pvspItems(ziRoot);
  return pv ? static_cast<unsigned>(pv->size()) : 0;
}

boost::shared_ptr<QvItem> QvExStep::Get_spItem(unsigned ziRoot, unsigned zi) {
  const QvItemVector* pv = Get_pvspItems(ziRoot);
  // The index is checked against the size first: in a list of 3 the entries are 0 to 2, and 3
  // gives an empty pointer. An empty result can also be an empty entry of the list.
  return pv && zi < pv->size() ? (*pv)[zi] : nullptr;
}

QvItemVector* QvExStep::Get_pvspItems(unsigned ziRoot) {
  // Get_nItems and Get_spItem both choose their list here, so a new root is added in this place
  // and in Get_nRoots. The caller gets the list itself and not a copy: changes made through the
  // pointer neither mark the step modified nor link the children.
  return ziRoot == 0 ? &m_vspExCells : (ziRoot == 1 ? &m_vspSubSteps : nullptr);
}

void QvExStep::UpdateChildrenIds() {
  // The step must be owned by a shared pointer by now; otherwise its children would be given an
  // empty parent.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (QvItemVector* pv : {&m_vspExCells, &m_vspSubSteps})
    for (const boost::shared_ptr<QvItem>& spChild : *pv) {
      // A step listed among its own sub-steps would renumber itself.
      if (!spChild || spChild.get() == this) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->Set_pvpParentContainer(pv);
      spChild->Set_spParentItem(spThis);
      // Comes after the child's own links and goes down through the sub-steps, so one call on the
      // top step relinks the steps and cells at each depth.
      spChild->UpdateChildrenIds();
    }
}

void QvExStep::Add_spExStep(const boost::shared_ptr<QvExStep>& spSubStep) {
  // A step that held itself would own itself through a shared pointer and never be freed.
  if (!spSubStep || spSubStep.get() == this) return;
  m_vspSubSteps.push_back(spSubStep);
  spSubStep->Set_pvpParentContainer(&m_vspSubSteps);
  // The parent type and index in m_id are not written here; UpdateChildrenIds does that.
  spSubStep->Set_spParentItem(weak_from_this().lock());
  Set_bModified(true);
}

void QvExStep::Add_spExCell(const boost::shared_ptr<QvExCell>& spExCell) {
  if (!spExCell) return;
  // The list is not searched first, so adding the same cell twice gives two entries.
  m_vspExCells.push_back(spExCell);
  spExCell->Set_pvpParentContainer(&m_vspExCells);
  spExCell->Set_spParentItem(weak_from_this().lock());
  Set_bModified(true);
}

bool QvExStep::Del_spExCell(const boost::shared_ptr<QvExCell>& spExCell) {
  // An empty pointer ends here as well, because RemoveFrom answers false for null.
  if (!RemoveFrom(m_vspExCells, spExCell.get())) return false;
  Set_bModified(true);
  // The slide told is the library's target slide, which need not be the one this step belongs to.
  // Without a target slide the removal still counts and the result is true.
  if (const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide())
    spTarget->Set_bChanged(QV_ITEMCHANGE_SLIDE_NOTATION, true);
  return true;
}

bool QvExStep::Del_spExStep(const boost::shared_ptr<QvExStep>& spSubStep) {
  if (!RemoveFrom(m_vspSubSteps, spSubStep.get())) return false;
  Set_bModified(true);
  if (const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide())
    spTarget->Set_bChanged(QV_ITEMCHANGE_SLIDE_NOTATION, true);
  return true;
}

boost::shared_ptr<QvExCell> QvExStep::Get_spExCell(unsigned zi) {
  return boost::dynamic_pointer_cast<QvExCell>(Get_spItem(0, zi));
}

boost::shared_ptr<QvExStep> QvExStep::Get_spExStep(unsigned zi) {
  return boost::dynamic_pointer_cast<QvExStep>(Get_spItem(1, zi));
}

bool QvExStep::Get_bActiveExStep() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  // Compares addresses, so a copy of the active step is not active itself. When the slide has no
  // active step, the null pointer differs from this and the answer is false.
  return spSlide && spSlide->Get_spActiveExStep().get() == this;
}

void QvExStep::Set_bActiveExStep(bool bActive) {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  if (bActive && spSlide) spSlide->Set_spActiveExStep(Get_spThisExStep());
}

bool QvExStep::Apply_spExStep(const boost::shared_ptr<QvExStep>& spExStep, const boost::shared_ptr<QvSlide>& spSlide) {
  return spExStep && spSlide;
}

// ---- Exercise cell ----

QvExCell::QvExCell(qvCreatedSlideCell eCreated) : QvItem(QV_ITEMTYPE_EXCELL) {
  // Must come first: Reset sets the kind to Text and the name to "Untitled", and would overwrite
  // the two values stored below. It also draws the cell's uuid.
  Reset();
  m_eCreated = eCreated;
  m_wszName = QvGenericUtils::Get_wszCreatedSlideCell(eCreated);
}

// The uuid is set here because the assignment below leaves m_uuid alone, and boost's uuid may hold
// no defined value until it is given one.
QvExCell::QvExCell(const QvExCell& source) : QvItem(QV_ITEMTYPE_EXCELL), m_uuid(QvGenericUtilsParser::Get_NewUuid()) {
  *this = source;
}

QvExCell& QvExCell::operator=(const QvExCell& source) {
  if (this == &source) return *this;
  m_eCreated = source.m_eCreated;
  m_wszName = source.m_wszName;
  m_wszScript = source.m_wszScript;
  m_iExTarget = source.m_iExTarget;
  m_eSlideTable = source.m_eSlideTable;
  m_abbox = source.m_abbox;
  // The generated slide cell belongs to the source. Until a slide cell is linked to this one,
  // Get_wszText gives "Error".
  m_wpSlideCell.reset();
  return *this;
}

void QvExCell::Reset() {
  m_wszName = L"Untitled";
  m_wszScript = L"Enter script here.";
  m_iExTarget = QV_EXSTEPTARGET_NONE;
  m_eCreated = QV_CREATEDSLIDECELL_TEXT;
  m_eSlideTable = QV_SLIDETABLE_CIRCLE_OF_FIFTHS;
  m_wpSlideCell.reset();
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  for (QvBBox& bbox : m_abbox) bbox.Reset();
}

void QvExCell::Set_eCreatedSlideCell(qvCreatedSlideCell eCreated) {
  if (eCreated == m_eCreated) return;
  // The name stays as it was: a cell built as one kind keeps that kind's name after the change,
  // until Set_wszName is called.
  m_eCreated = eCreated;
  Set_bModified(true);
}

bool QvExCell::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

std::wstring QvExCell::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

void QvExCell::Set_wszName(const wchar_t* wszName) {
  const std::wstring wsz = wszName ? wszName : L"";
  if (wsz == m_wszName) return;
  m_wszName = wsz;
  Set_bModified(true);
}

void QvExCell::Set_wszScript(const std::wstring& wszScript) {
  if (wszScript == m_wszScript) return;
  m_wszScript = wszScript;
  Set_bModified(true);
}

std::wstring QvExCell::Get_wszText() const {
  // The link is weak, so the cell is locked once and held while its text is read; it cannot be
  // destroyed in between.
  const boost::shared_ptr<QvItem> spCell = Get_spSlideCell_GENERATED();
  return spCell ? spCell->Get_wszText() : L"Error";
}

void QvExCell::Set_wszText(const wchar_t* wszText) {
  // Without a generated cell the text is dropped, as there is no place here to keep it for later.
  if (const boost::shared_ptr<QvItem> spCell = Get_spSlideCell_GENERATED()) spCell->Set_wszText(wszText);
}

boost::shared_ptr<QvItem> QvExCell::Get_spNewCopy() { return NewCopy_As<QvExCell>(); }

bool QvExCell::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvExCell>(spItem); }

void QvExCell::Set_bSelected(bool bSelected) {
  QvItem::Set_bSelected(bSelected);
  if (!bSelected) return;
  // The step is made active but not selected, so the selection stays on the cell. In a sub-step
  // the call finds no slide and changes nothing.
  if (const boost::shared_ptr<QvExStep> spStep = Get_spParentExStep()) spStep->Set_bActiveExStep(true);
}

void QvExCell::Set_bModified(bool bModified) {
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // The parent repeats this, so a change in one cell climbs through its step, and through any
  // steps around that, to the slide.
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

boost::shared_ptr<QvExStep> QvExCell::Get_spParentExStep() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  return spParent && spParent->Get_eItemType() == QV_ITEMTYPE_EXSTEP ? boost::dynamic_pointer_cast<QvExStep>(spParent)
                                                                      : nullptr;
}

boost::shared_ptr<QvSlide> QvExCell::Get_spParentSlide() {
  const boost::shared_ptr<QvExStep> spStep = Get_spParentExStep();
  // Goes through the step's own rule, so a cell of a sub-step has no slide here.
  return spStep ? spStep->Get_spParentSlide() : nullptr;
}

qvExStep QvExCell::Get_eParentExStep() {
  const boost::shared_ptr<QvExStep> spStep = Get_spParentExStep();
  return spStep ? spStep->Get_eExStep() : QV_EXSTEP_QUESTION;
}

void QvExCell::Set_eParentExStep(qvExStep eExStep) {
  const boost::shared_ptr<QvExStep> spStep = Get_spParentExStep();
  // An equal value returns early, so choosing the present part again marks nothing modified.
  if (!spStep || spStep->m_values.iExStep == eExStep) return;
  spStep->m_values.iExStep = eExStep;
  // The mark goes to the step, which holds the value; the cell itself has not changed.
  spStep->Set_bModified(true);
}

boost::shared_ptr<QvExCell> QvExCell::Get_spThisExCell() {
  return boost::dynamic_pointer_cast<QvExCell>(weak_from_this().lock());
}

bool QvExCell::Set_spSlideCell_GENERATED(const boost::shared_ptr<QvSlideCell>& spSlideCell) {
  if (!spSlideCell) return false;
  // Returns before either side is marked, so linking again while a document is loaded or redrawn
  // does not count as an edit.
  if (m_wpSlideCell.lock() == spSlideCell) return true;
  m_wpSlideCell = spSlideCell;
  const boost::shared_ptr<QvExCell> spThis = Get_spThisExCell();
  // The way back needs a shared pointer to this cell, so a cell that none owns gets the forward
  // link alone. A slide cell that already points here, as one read from a file may, is not marked.
  if (spThis && spSlideCell->m_spExCell != spThis) {
    spSlideCell->m_spExCell = spThis;
    spSlideCell->Set_bModified(true);
  }
  Set_bModified(true);
  return true;
}
