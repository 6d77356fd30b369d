// Audio recording: the begin and the end of a take, the release of the recording source and the
// names of temporary take files. The samples arrive in the stream's callback (GSOUND_IO_PLAYBACK.cpp),
// which takes its own reference to the take through boost's atomic shared-pointer calls, so the
// main thread may drop the take while a block is being written.
#include <sys/stat.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_SNDFILE.h"

int QvSoundIO::s_nrecordings = 0;

namespace {

// Said once a run in the window's status: a take that cannot begin is a normal state of a machine
// (no microphone), not an alert.
void Report_NoTake(bool& bReported, const std::wstring& wszWhy) {
  if (bReported) return;
  bReported = true;
  QvOSDependent::Get_spOSDependent()->OSView_ShowStatus(L"Nothing is recorded: " + wszWhy);
}

}  // namespace

bool QvSoundIO::Get_bAudioInputDevice() {
  if (!m_spAudio) return false;
  try {
    for (unsigned zi = 0, n = m_spAudio->Get_nDevices(); zi < n; ++zi)
      if (m_spAudio->Get_DeviceInfo(zi).nInputChannels > 0) return true;
  } catch (const QvSoundError&) {
    // A library that cannot list its devices has no microphone to offer.
  }
  return false;
}

bool QvSoundIO::AudioRecord_Begin(const std::vector<std::wstring>& vwszFiles, boost::shared_ptr<QvItem>& spTrack) {
  if (!Get_bAudioRecord() || vwszFiles.empty()) return false;
  const boost::shared_ptr<QvSoundHost> spHost = QvSoundHost::Get_spSoundHost();
  const std::wstring wszProject = spHost->Get_wszRecordingProjectName();
  if (wszProject.empty()) {
    Report_NoTake(m_bNoTakeReported, L"there is no project to record into.");
    return false;
  }
  if (!Get_bAudioInputDevice()) {
    Report_NoTake(m_bNoTakeReported, L"there is no audio input device.");
    return false;
  }
  // The take lasts as long as the first file plays. Its samples arrive at the stream's rate,
  // whatever the file's: the length is counted at that rate, so that a file of another rate
  // neither stretches nor cuts the take. A file without a rate gives an empty take.
  std::uint64_t nFileFrames = 0;
  double fFileRate = 0.0;
  unsigned nChannels = 0;
  if (QvSndFile::GetFileParams(std::filesystem::path(QvUtf8::EncodeName(vwszFiles.front())), &nFileFrames, &fFileRate,
                               &nChannels) != QV_SNDRESULT_OK) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Nothing is recorded: the sound file \"" +
                                                          vwszFiles.front() + L"\" cannot be read.");
    return false;
  }
  const double fRate = m_nPlaybackRate;
  const double fFrames = fFileRate >= 1.0 ? double(nFileFrames) * fRate / fFileRate : 0.0;
  // Past what a sound may hold, Init refuses it.
  const unsigned long nFrames = fFrames > 0.0 ? static_cast<unsigned long>(std::min(fFrames, 4294967296.0)) : 0;
  nChannels = std::min(nChannels, m_nStreamChannels);
  const boost::shared_ptr<QvAudio> spSound = boost::make_shared<QvAudio>(nullptr);
  QvItem::ColorMap_Register(spSound);
  if (!spSound->Init(wszProject.c_str(), nFrames && nChannels ? fRate : 0.0, nFrames ? nChannels : 0, nFrames, nullptr,
                     true)) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Nothing is recorded: a take as long as \"" +
                                                          vwszFiles.front() + L"\" does not fit in memory.");
    return false;
  }
  qvRecordedTake take;
  if (!spHost->AddRecordedTake(spSound, m_bRecordIntoTrack, &take)) return false;
  m_recordedTake = take;
  m_spRecordedMediaEntry = take.spEntry;
  // Handed to the audio thread whole: it sees no take or this one, ready to be written to.
  boost::atomic_store(&m_spRecordedSound, spSound);
  spTrack = take.spTrack;
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_NEED_REPOSITION_ALL);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW);
  return true;
}

void QvSoundIO::AudioRecord_TakeBack() {
  boost::atomic_store(&m_spRecordedSound, boost::shared_ptr<QvAudio>());
  const qvRecordedTake take = m_recordedTake;
  m_recordedTake = qvRecordedTake();
  m_spRecordedMediaEntry.reset();
  QvSoundHost::Get_spSoundHost()->TakeBackRecordedTake(take);
}

bool QvSoundIO::AudioRecord_End() {
  m_bAudioRecordEndPending = false;
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  const boost::shared_ptr<QvAudio> spSound = boost::atomic_load(&m_spRecordedSound);
  if (spSound) spSound->Set_ziWritePosition(0);
  if (m_spRecordedMediaEntry && !QvSoundHost::Get_spSoundHost()->WriteRecordedEntry(m_spRecordedMediaEntry))
    return false;
  boost::atomic_store(&m_spRecordedSound, boost::shared_ptr<QvAudio>());
  m_spRecordedMediaEntry.reset();
  m_recordedTake = qvRecordedTake();
  return true;
}

bool QvSoundIO::CreateRecorded() {
  m_bCreateRecordedPending = false;
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_NEED_REPOSITION_ALL);
  QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW);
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
