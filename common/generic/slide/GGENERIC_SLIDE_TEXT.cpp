// The slide's side of its song sheet: which text elements show under the target slide's text
// filter, the texts the slide supplies (tempo, meter, title, author, publisher, tempo diagram) and
// the tempo and meter it accepts from their cells, and its multi-line text.
//
// Sections:
// ---- Show flags of the target slide ----
// ---- Texts the slide supplies ----
// ---- Texts the slide accepts ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <algorithm>

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS.h"

namespace {

constexpr unsigned kTempoIndex = 0;
constexpr unsigned kMeterIndex = 1;

bool Get_bFlagged(qvTextElement eElement) {
  return eElement >= 0 && static_cast<unsigned>(eElement) < QvSlide::m_nTextElementFlags;
}

std::wstring Get_wszPreference(const wchar_t* wszKey) {
  return QvControllerPreferences::Get_spControllerPreferences()->Get_wszParameter(wszKey);
}

}  // namespace

// ---- Show flags of the target slide -------------------------------------------------------------------

bool QvSlide::Get_eTargetTextFilter(boost::shared_ptr<QvSlide>* pspSlide, qvTextFilter* peFilter) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (pspSlide) *pspSlide = spSlide;
  if (!spSlide || !spSlide->m_spTextScript) return false;
  if (peFilter) *peFilter = spSlide->m_spTextScript->Get_eTextFilter();
  return true;
}

bool QvSlide::Get_bTextElement(qvTextElement eElement) {
  boost::shared_ptr<QvSlide> spSlide;
  qvTextFilter eFilter = QV_TEXTFILTER_NORMAL;
  if (!Get_bFlagged(eElement) || !Get_eTargetTextFilter(&spSlide, &eFilter)) return false;
  return spSlide->Get_bTextElementFlag(eFilter, eElement);
}

void QvSlide::Set_bTextElement(qvTextElement eElement, bool bOn) {
  boost::shared_ptr<QvSlide> spSlide;
  qvTextFilter eFilter = QV_TEXTFILTER_NORMAL;
  if (!Get_bFlagged(eElement) || !Get_eTargetTextFilter(&spSlide, &eFilter)) return;
  spSlide->Set_bTextElementFlag(eFilter, eElement, bOn);
}

void QvSlide::Toggle_bTextElement(qvTextElement eElement) {
  boost::shared_ptr<QvSlide> spSlide;
  qvTextFilter eFilter = QV_TEXTFILTER_NORMAL;
  if (!Get_bFlagged(eElement) || !Get_eTargetTextFilter(&spSlide, &eFilter)) return;
  spSlide->Set_bTextElementFlag(eFilter, eElement, !spSlide->Get_bTextElementFlag(eFilter, eElement));
  spSlide->Set_bModified(true);
}

void QvSlide::Set_vbTextElements(const std::vector<bool>& vbFlags) {
  boost::shared_ptr<QvSlide> spSlide;
  qvTextFilter eFilter = QV_TEXTFILTER_NORMAL;
  if (!Get_eTargetTextFilter(&spSlide, &eFilter)) return;
  const std::size_t n = std::min<std::size_t>(m_nTextElementFlags, vbFlags.size());
  for (std::size_t zi = 0; zi < n; ++zi) spSlide->m_aabTextElements[eFilter][zi] = vbFlags[zi];
}

void QvSlide::Get_vbTextElements(std::vector<bool>& vbFlags) {
  boost::shared_ptr<QvSlide> spSlide;
  qvTextFilter eFilter = QV_TEXTFILTER_NORMAL;
  if (!Get_eTargetTextFilter(&spSlide, &eFilter)) return;
  const std::size_t n = std::min<std::size_t>(m_nTextElementFlags, vbFlags.size());
  for (std::size_t zi = 0; zi < n; ++zi) vbFlags[zi] = spSlide->m_aabTextElements[eFilter][zi];
}

// ---- Texts the slide supplies -------------------------------------------------------------------------

std::wstring QvSlide::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  // A rejected entry stays in its cell, as typed, until it is corrected.
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  switch (eElement) {
    case QV_TEXTELEMENT_TEMPO:
      if (zi == kTempoIndex) return std::to_wstring(m_nBpm);
      if (zi == kMeterIndex) return L" " + QvMusicUtils::Get_wszMeter(QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT);
      return L"";
    case QV_TEXTELEMENT_TITLE:
      return Get_wszName();
    case QV_TEXTELEMENT_AUTHOR:
      return L"By: " + Get_wszPreference(L"Advanced.AuthorName");
    case QV_TEXTELEMENT_PUBLISHER:
      return L"Publisher: " + Get_wszPreference(L"Advanced.PublisherName");
    case QV_TEXTELEMENT_BPM_DIAGRAM:
      return L"\u2669=" + std::to_wstring(m_nBpm);
    default:
      return L"";
  }
}

std::wstring QvSlide::Get_wszTextMulti() {
  std::wstring wszText;
  for (const boost::shared_ptr<QvItem>& spSection : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (spSection) wszText += spSection->Get_wszTextMulti() + L"\n";
  return wszText.empty() ? Get_wszName() : wszText;
}

// ---- Texts the slide accepts --------------------------------------------------------------------------

bool QvSlide::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  if (eElement != QV_TEXTELEMENT_TEMPO || (zi != kTempoIndex && zi != kMeterIndex)) return true;
  const std::wstring wszTyped = wszText ? wszText : L"";
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (zi == kMeterIndex) {
    std::vector<int> viParts;
    QvGenericUtils::Get_vwszTokenizedInt(wszTyped, L"/", viParts);
    // A slide keeps its meter, 4/4; any other meter waits in its cell to be corrected.
    if (viParts.size() >= 2 && viParts[0] == static_cast<int>(QV_METER_BEATS_DEFAULT) &&
        viParts[1] == static_cast<int>(QV_METER_UNIT_DEFAULT)) {
      if (spTemp) spTemp->Reset();
      return true;
    }
    if (spTemp) spTemp->Set(wszTyped, eElement, zi, false);
    return false;
  }
  unsigned nBpm = 0;
  // Words are no tempo: they are not kept, and the cell shows the tempo again.
  if (!QvGenericUtils::Get_uiValue(wszTyped, nBpm)) {
    if (spTemp) spTemp->Reset();
    return false;
  }
  if (nBpm < QV_BPM_MIN || nBpm > QV_BPM_MAX) {
    if (spTemp) spTemp->Set(wszTyped, eElement, zi, false);
    return false;
  }
  Store(m_nBpm, nBpm);
  if (spTemp) spTemp->Reset();
  return true;
}
