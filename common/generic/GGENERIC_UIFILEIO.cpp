// The file service singleton and its media-kind tables.
#include "generic/GGENERIC_UIFILEIO.h"

#include "generic/GGENERIC_MEDIAENTRY.h"

boost::shared_ptr<QvUIFileIO> QvUIFileIO::Get_spUIFileIO() {
  static const boost::shared_ptr<QvUIFileIO> s_spFileIO(new QvUIFileIO());
  return s_spFileIO;
}

std::wstring QvUIFileIO::Get_wszMediaDefaultExt(qvMedia eMedia, qvImage eImage) {
  static const wchar_t* const s_extensions[QV_MEDIA_COUNT] = {L".xli", L".wav", L".mid", L".tif",
                                                              L".xno", L".xob", L".mov"};
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return std::wstring();
  if (eMedia == QV_MEDIA_IMAGE && eImage != QV_IMAGE_BITMAP) return L".svg";
  return s_extensions[eMedia];
}

// Every kind exports as itself; a slide also renders to audio, MIDI, an image or a movie.
bool QvUIFileIO::Get_bMediaExportable(qvMedia eMedia, qvMedia eExport) {
  if (eMedia == eExport) return true;
  return eMedia == QV_MEDIA_SLIDE && (eExport == QV_MEDIA_AUDIO || eExport == QV_MEDIA_MIDI ||
                                      eExport == QV_MEDIA_IMAGE || eExport == QV_MEDIA_MOVIE);
}

boost::shared_ptr<QvItem> QvUIFileIO::LoadItem(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (!spEntry) return {};
  return spEntry->m_spItem;
}

bool QvUIFileIO::LoadPreview(boost::shared_ptr<QvMediaEntry>) { return false; }
