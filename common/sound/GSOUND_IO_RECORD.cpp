// Audio recording: the end of a take, the release of the recording source and the names of
// temporary take files. The samples arrive in the stream's callback (GSOUND_IO_PLAYBACK.cpp),
// which takes its own reference to the take through boost's atomic shared-pointer calls, so the
// main thread may drop the take while a block is being written.
#include <sys/stat.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_IO.h"

int QvSoundIO::s_nrecordings = 0;

bool QvSoundIO::AudioRecord_End() {
  m_bAudioRecordEndPending = false;
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  const boost::shared_ptr<QvAudio> spSound = boost::atomic_load(&m_spRecordedSound);
  if (spSound) spSound->Set_ziWritePosition(0);
  if (m_spRecordedMediaEntry && !QvSoundHost::Get_spSoundHost()->WriteRecordedEntry(m_spRecordedMediaEntry))
    return false;
  boost::atomic_store(&m_spRecordedSound, boost::shared_ptr<QvAudio>());
  m_spRecordedMediaEntry.reset();
  return true;
}

bool QvSoundIO::CreateRecorded() {
  m_bCreateRecordedPending = false;
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(9);
  QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(0);
  return true;
}

namespace {

bool RecordFail(const std::wstring& wszWhy) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszWhy);
  return false;
}

// The shared temporary folder is open to every user: the take folder must be a real folder of our
// own, closed to the others, or another user could plant a link where the take will be written.
bool RecordPrivateFolder(const std::string& szFolder) {
  if (::mkdir(szFolder.c_str(), 0700) != 0 && errno != EEXIST)
    return RecordFail(L"The folder for recordings cannot be made: " + QvUtf8::Decode(szFolder) + L": " +
                      QvUtf8::Decode(std::strerror(errno)));
  struct stat st {};
  if (::lstat(szFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    return RecordFail(L"The folder for recordings is not the user's own: " + QvUtf8::Decode(szFolder));
  if ((st.st_mode & 0077) != 0 && ::chmod(szFolder.c_str(), 0700) != 0)
    return RecordFail(L"The folder for recordings cannot be closed to other users: " + QvUtf8::Decode(szFolder));
  return true;
}

}  // namespace

std::wstring QvSoundIO::Get_wszNextRecordedFileName() {
  const std::wstring wszFolder =
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"QuirabelleTemp");
  const std::string szFolder = QvUtf8::Encode(wszFolder);
  if (!RecordPrivateFolder(szFolder)) return {};
  for (;;) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "Audio%02i.wav", s_nrecordings++);
    const std::string szPath = szFolder + "/" + szName;
    // "x": created here or not at all; an existing file (or link) of that name is passed over.
    if (std::FILE* pFile = std::fopen(szPath.c_str(), "wx")) {
      std::fclose(pFile);
      return QvUtf8::Decode(szPath);
    }
    if (errno != EEXIST) {
      RecordFail(L"A recording file cannot be made: " + QvUtf8::Decode(szPath) + L": " +
                 QvUtf8::Decode(std::strerror(errno)));
      return {};
    }
  }
}
