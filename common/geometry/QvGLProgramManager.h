// QvGLProgramManager: the one registry of GLSL programs. It holds the predefined programs in fixed
// slots, builds each from its two shader files in the resource folder on first request, and makes
// one current for a draw; beside the slots, a keyed registry of programs held elsewhere.
// Implemented in QvGLProgramManager.cpp. Main thread, with the main view's GL context current.
#pragma once

#include "geometry/GSITEM.h"
#include "geometry/QvGLProgram.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <bitset>
#include <map>
#include <string>

class QvGLProgramManager : public QvItem {
public:
  QvGLProgramManager();
  // A copy is a new, empty manager: programs belong to the one registry.
  QvGLProgramManager(const QvGLProgramManager&);
  QvGLProgramManager& operator=(const QvGLProgramManager&) { return *this; }
  ~QvGLProgramManager() override = default;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The one manager, made at the first call and kept to the end of the process (the pointer never
  // deletes it).
  static boost::shared_ptr<QvGLProgramManager> Get_spGLProgramManager();
  // The base name of a kind's shader files ("is_light_03"); empty outside the table.
  static const wchar_t* Get_wszPrefix(qvGLProgram eKind);

  // A program newly built from the kind's files (GLEW initialised first), its samplers "tex0" to
  // "tex2" pointed at units 0 to 2; empty when it cannot be built, the reason logged the first time
  // for that kind only. The slot is not touched.
  boost::shared_ptr<QvGLProgram> Prog_New(qvGLProgram eKind);
  // The slot's program, built into the slot when empty (a failed build is tried again next time).
  boost::shared_ptr<QvGLProgram> Prog_Get(qvGLProgram eKind);
  // The slot's program without building it; empty when none is there.
  boost::shared_ptr<QvGLProgram> Get_spSlot(qvGLProgram eKind) const;
  void Prog_Set(qvGLProgram eKind, boost::shared_ptr<QvGLProgram> spProgram);
  void Prog_Remove(qvGLProgram eKind);
  // Builds every kind in order; false at the first that cannot be built, the later ones then not
  // tried. The view draws on without them.
  bool LoadAllPredefiedPrograms();

  // Makes the kind's program current (building it when needed); false, with no program of ours
  // current, when it cannot be had: the caller's drawing then goes through fixed-function GL.
  bool UseProgram_Begin(qvGLProgram eKind);
  // No program current any more, when one of ours was.
  void UseProgram_End();
  // The GL name of the program UseProgram_Begin made current, 0 for none.
  unsigned Get_nCurrentProgram() const;
  // The last build failure's message.
  const std::string& Get_szLastError() const { return m_szLastError; }

  // The keyed registry: weak references, so a program there lives as long as its holders.
  void GLPrograms_Add(unsigned nKey, boost::shared_ptr<QvGLProgram> spProgram);
  void GLPrograms_Remove(unsigned nKey);
  boost::shared_ptr<QvGLProgram> Get_spGLProgram(unsigned nKey) const;
  // The entry at the position in ascending key order: false past the last, writing nothing.
  bool Get_spGLProgram(unsigned ziPosition, unsigned& nKey, boost::shared_ptr<QvGLProgram>& spProgram) const;
  // "Entry not found" when the position holds no live program, else empty.
  std::wstring Get_wszGLProgram(unsigned ziPosition) const;

  // Empties the slots, the registry and the failures reported; the process-state reset does so for
  // the manager when it exists.
  void Reset();
  static void Reset_ProcessState();

private:
  static bool Valid(qvGLProgram eKind) { return eKind >= 0 && eKind < QV_GLPROGRAM_COUNT; }

  std::map<unsigned, boost::weak_ptr<QvGLProgram>> m_mapGLPrograms;
  boost::shared_ptr<QvGLProgram> m_aspSlots[QV_GLPROGRAM_COUNT];
  // The kinds whose failure was already reported: a broken file is named once, not at every draw.
  std::bitset<QV_GLPROGRAM_COUNT> m_bsReported;
  std::string m_szLastError;
  // The program UseProgram_Begin made current.
  static boost::shared_ptr<QvGLProgram> s_spGLProgram;
};
