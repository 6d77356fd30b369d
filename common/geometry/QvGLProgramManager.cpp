// The predefined GL programs, built from the resource folder's shader files.
#include "geometry/QvGLProgramManager.h"

#include <GL/glew.h>

#include <iterator>

#include "basics/QvOSDependent.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLEW.h"

namespace {

// In the order of qvGLProgram.
const wchar_t* const s_wszPrefix[QV_GLPROGRAM_COUNT] = {
    L"is_texcomb_01", L"is_texcomb_02", L"is_texcomb_03", L"is_texcomb_04", L"is_texcomb_05", L"is_texcomb_06",
    L"is_light_01",   L"is_light_02",   L"is_light_03",   L"is_light_04",   L"is_light_05",   L"is_light_06",
    L"is_light_07",   L"is_light_08",   L"is_light_09",   L"is_orange_01",  L"is_orange_02",  L"is_orange_03",
    L"is_orange_04",  L"is_orange_05",  L"is_orange_06",  L"is_orange_07",  L"is_orange_08",  L"is_generic"};

// The kind indexes the table unchecked, so a caller must have tested it with Valid first, as
// Prog_New does. QV_GLPROGRAM_LIGHT_03 (8) with ".vert" gives "is_light_03.vert".
std::wstring ResourceFile(qvGLProgram eKind, const wchar_t* wszExtension) {
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
      QV_PREDEFDIR_RESOURCES, (std::wstring(s_wszPrefix[eKind]) + wszExtension).c_str());
}

// The combiner programs sample units 0 to 2; their caller binds the textures and sets no uniform.
void PointSamplersAtUnits(QvGLProgram& program) {
  GLint iPrevious = 0;
  // Uniforms are written to the current program, so the new one must be current for a moment. The
  // previous name is kept because a build can happen on first request, in the middle of other
  // drawing.
  glGetIntegerv(GL_CURRENT_PROGRAM, &iPrevious);
  program.Enable();
  program.SetUniform1i("tex0", 0);
  program.SetUniform1i("tex1", 1);
  program.SetUniform1i("tex2", 2);
  // Restored by its raw name, since the previous program need not be one this manager knows; 0
  // means none was current.
  glUseProgram(static_cast<GLuint>(iPrevious));
}

}  // namespace

// One for the whole process, not one per manager. Holding a share keeps the current program alive
// even when its slot is removed or refilled.
boost::shared_ptr<QvGLProgram> QvGLProgramManager::s_spGLProgram;

QvGLProgramManager::QvGLProgramManager() : QvItem(QV_ITEMTYPE_GL_PROG_MANAGER) {}

QvGLProgramManager::QvGLProgramManager(const QvGLProgramManager& source) : QvItem(source) {}

boost::shared_ptr<QvItem> QvGLProgramManager::Get_spNewCopy() { return NewCopy_As<QvGLProgramManager>(); }

// Copies nothing: a non-empty item of whatever type answers true.
bool QvGLProgramManager::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

namespace {
// Made at the first call, never deleted: its programs die with the GL context at the process's end.
QvGLProgramManager* s_pGLProgramManager = nullptr;
}  // namespace

boost::shared_ptr<QvGLProgramManager> QvGLProgramManager::Get_spGLProgramManager() {
  if (!s_pGLProgramManager) s_pGLProgramManager = new QvGLProgramManager();
  // Each call makes a separate reference count over the same object. The empty deleter is what
  // stops the first of them to reach zero from deleting the manager.
  return boost::shared_ptr<QvGLProgramManager>(s_pGLProgramManager, [](QvGLProgramManager*) {});
}

void QvGLProgramManager::Reset_ProcessState() {
  if (s_pGLProgramManager) s_pGLProgramManager->Reset();
}

const wchar_t* QvGLProgramManager::Get_wszPrefix(qvGLProgram eKind) { return Valid(eKind) ? s_wszPrefix[eKind] : L""; }

boost::shared_ptr<QvGLProgram> QvGLProgramManager::Prog_New(qvGLProgram eKind) {
  // Validity comes first because the kind indexes the table and the bitset below.
  if (!Valid(eKind) || !QvGLEW::GlewInit()) return {};
  const boost::shared_ptr<QvGLProgram> spProgram = Make<QvGLProgram>(eKind);
  spProgram->Set_bReportFailures(!m_bsReported[eKind]);
  if (!spProgram->Init_WithFileName(ResourceFile(eKind, L".vert"), ResourceFile(eKind, L".frag"))) {
    m_bsReported[eKind] = true;
    // Kept at every failure, also those no longer logged; a later success does not clear it.
    m_szLastError = spProgram->Get_szLastError();
    return {};
  }
  PointSamplersAtUnits(*spProgram);
  return spProgram;
}

boost::shared_ptr<QvGLProgram> QvGLProgramManager::Prog_Get(qvGLProgram eKind) {
  if (!Valid(eKind)) return {};
  // A program already in the slot is returned as it is, so after a failure the shader files are
  // read again at each call.
  if (!m_aspSlots[eKind]) m_aspSlots[eKind] = Prog_New(eKind);
  return m_aspSlots[eKind];
}

boost::shared_ptr<QvGLProgram> QvGLProgramManager::Get_spSlot(qvGLProgram eKind) const {
  return Valid(eKind) ? m_aspSlots[eKind] : boost::shared_ptr<QvGLProgram>();
}

void QvGLProgramManager::Prog_Set(qvGLProgram eKind, boost::shared_ptr<QvGLProgram> spProgram) {
  // An empty pointer clears the slot, and the next Prog_Get builds the kind anew. The program's
  // own kind is not compared with the slot's.
  if (Valid(eKind)) m_aspSlots[eKind] = spProgram;
}

void QvGLProgramManager::Prog_Remove(qvGLProgram eKind) {
  if (Valid(eKind)) m_aspSlots[eKind].reset();
}

bool QvGLProgramManager::LoadAllPredefiedPrograms() {
  // The programs built before a failure stay in their slots, so a repeated call goes on from the
  // broken kind.
  for (int i = 0; i < QV_GLPROGRAM_COUNT; ++i)
    if (!Prog_Get(static_cast<qvGLProgram>(i))) return false;
  return true;
}

bool QvGLProgramManager::UseProgram_Begin(qvGLProgram eKind) {
  // Ended before the lookup, so that a failed build does not leave the previous kind current.
  UseProgram_End();
  s_spGLProgram = Prog_Get(eKind);
  if (!s_spGLProgram) return false;
  s_spGLProgram->Enable();
  return true;
}

void QvGLProgramManager::UseProgram_End() {
  // A program made current by other code is left alone.
  if (!s_spGLProgram) return;
  // Unbound before the share is dropped, as that share may be the last and then deletes the GL
  // program.
  QvGLProgram::Disable();
  s_spGLProgram.reset();
}

unsigned QvGLProgramManager::Get_nCurrentProgram() const { return s_spGLProgram ? s_spGLProgram->Get_nProgram() : 0; }

void QvGLProgramManager::GLPrograms_Add(unsigned nKey, boost::shared_ptr<QvGLProgram> spProgram) {
  // An existing key is overwritten. The entry does not keep the program alive, and once expired it
  // still takes up a position until removed or reset.
  m_mapGLPrograms[nKey] = spProgram;
}

void QvGLProgramManager::GLPrograms_Remove(unsigned nKey) { m_mapGLPrograms.erase(nKey); }

boost::shared_ptr<QvGLProgram> QvGLProgramManager::Get_spGLProgram(unsigned nKey) const {
  const auto it = m_mapGLPrograms.find(nKey);
  // An unknown key and an expired program both give an empty pointer.
  return it == m_mapGLPrograms.end() ? boost::shared_ptr<QvGLProgram>() : it->second.lock();
}

bool QvGLProgramManager::Get_spGLProgram(unsigned ziPosition, unsigned& nKey,
                                         boost::shared_ptr<QvGLProgram>& spProgram) const {
  if (ziPosition >= m_mapGLPrograms.size()) return false;
  // With keys 5 and 9, position 1 is key 9. Adding or removing a lower key shifts the positions
  // after it.
  const auto it = std::next(m_mapGLPrograms.begin(), ziPosition);
  nKey = it->first;
  // May be empty although the call answers true, so callers must test the pointer as well.
  spProgram = it->second.lock();
  return true;
}

std::wstring QvGLProgramManager::Get_wszGLProgram(unsigned ziPosition) const {
  unsigned nKey = 0;
  boost::shared_ptr<QvGLProgram> spProgram;
  if (!Get_spGLProgram(ziPosition, nKey, spProgram) || !spProgram) return L"Entry not found";
  return {};
}

void QvGLProgramManager::Reset() {
  // First, because the static share would otherwise keep the current program alive, and current,
  // after its slot is emptied.
  UseProgram_End();
  for (boost::shared_ptr<QvGLProgram>& sp : m_aspSlots) sp.reset();
  m_mapGLPrograms.clear();
  m_bsReported.reset();
  m_szLastError.clear();
}
