// The document root's answers to what the sound items ask upwards (QvSoundHost): preferences, the
// media entries' tempo and date, the regions' clip windows and the refresh of the boxes.
// QvLibraryItemHost::Install installs it.
#pragma once

#include "sound/GSOUND_SOUND.h"

class QvLibrarySoundHost : public QvSoundHost {
public:
  std::wstring Get_wszPreference(const std::wstring& wszKey) override;
  int Get_nMediaEntryBpm(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  std::wstring Get_wszMediaEntryModifiedDate(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  bool Get_bRegionWindow(const boost::shared_ptr<QvRegion>& spRegion, double* pftmin, double* pftmax) override;
  void UpdateFloatingBoxes(int eUpdate) override;
};
