/*
 * Carries out two undoable commands whose Execute and Undo report success and change nothing. Redo
 * hands the stored parameter text back to Execute and ignores its result, so it reports success
 * too.
 */
#include "generic/commands/GGENERIC_COMMAND_STATE.h"

#include <boost/make_shared.hpp>

// Their undo state holds nothing: there is nothing to restore.
class QvPimplState {};
class QvPimplEdit {};

// make_shared builds the private object, so its class must be complete above this point; the
// header only declares it.
QvStlCommandState::QvStlCommandState(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplState>()) {}

QvStlCommandState::~QvStlCommandState() = default;

int QvStlCommandState::Execute(const wchar_t*) { return QV_CMDRESULT_OK; }

bool QvStlCommandState::Undo() { return true; }

bool QvStlCommandState::Redo() {
  Execute(Get_wszParams().c_str());
  return true;
}

QvStlCommandEdit::QvStlCommandEdit(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplEdit>()) {}

QvStlCommandEdit::~QvStlCommandEdit() = default;

int QvStlCommandEdit::Execute(const wchar_t*) { return QV_CMDRESULT_OK; }

bool QvStlCommandEdit::Undo() { return true; }

bool QvStlCommandEdit::Redo() {
  Execute(Get_wszParams().c_str());
  return true;
}
