// The preferences, first form: typed settings with defaults and ranges, read by key.
#include "generic/GGENERIC_PREFERENCES.h"

#include <algorithm>
#include <cmath>

#include "generic/GGENERIC_ENUMS_CELLS.h"
#include "generic/GGENERIC_ENUMS_MOVIE.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_SONG.h"

// A null text becomes an empty string, since a std::wstring must not be built from a null pointer.
// m_wszValue is copied from m_wszDefault, which works because m_wszDefault is declared before it.
// The default number is stored as given, without clamping, so callers must pass one inside the
// range.
QvParameter::QvParameter(const wchar_t* wszKey, const wchar_t* wszLabel, qvParameter eParameter, double fDefault,
                         double fMin, double fMax, const wchar_t* wszDefault)
    : QvItem(QV_ITEMTYPE_PARAMETER),
      m_wszKey(wszKey ? wszKey : L""),
      m_wszLabel(wszLabel ? wszLabel : L""),
      m_eParameter(eParameter),
      m_fDefault(fDefault),
      m_fMin(fMin),
      m_fMax(fMax),
      m_fValue(fDefault),
      m_wszDefault(wszDefault ? wszDefault : L""),
      m_wszValue(m_wszDefault) {}

boost::shared_ptr<QvItem> QvParameter::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvParameter(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

// Takes over the two values only; key, label, kind, range and defaults stay those of this setting.
// The values are copied directly and do not pass through the clamping in Set_fValue. An item of
// another type is ignored but still returns true.
bool QvParameter::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  const QvParameter& source = *boost::static_pointer_cast<QvParameter>(spItem);
  m_fValue = source.m_fValue;
  m_wszValue = source.m_wszValue;
  return true;
}

bool QvParameter::Set_fValue(double fValue) {
  // Tested first because std::clamp does not catch NaN: its comparisons are all false, so NaN
  // would come back unchanged and be stored.
  if (!std::isfinite(fValue)) return false;
  switch (m_eParameter) {
    case QV_PARAMETER_FLAG:
      fValue = fValue != 0.0 ? 1.0 : 0.0;
      break;
    case QV_PARAMETER_INTEGER:
      // Clamps before rounding, so with whole-number bounds the result stays in range. For a range
      // of 40 to 240, 300 becomes 240 and 99.5 becomes 100.
      fValue = std::round(std::clamp(fValue, m_fMin, m_fMax));
      break;
    case QV_PARAMETER_FLOAT:
      fValue = std::clamp(fValue, m_fMin, m_fMax);
      break;
    default:
      // Labels and strings have no numeric value, so the call is refused and nothing changes.
      return false;
  }
  // Only a real change marks the setting modified. Setting the value it already has, or one that
  // clamps to it, still counts as success.
  if (fValue != m_fValue) {
    m_fValue = fValue;
    Set_bModified(true);
  }
  return true;
}

boost::shared_ptr<QvParameter> QvParameterBox::Get_spParameter(const std::wstring& wszKey) const {
  // A linear search in insertion order: if a key were added twice, the first entry would win.
  // Entries are dereferenced unchecked, so Add must not be given an empty pointer.
  for (const boost::shared_ptr<QvParameter>& spParameter : m_vspParameters)
    if (spParameter->Get_wszKey() == wszKey) return spParameter;
  return {};
}

int QvParameterBox::Get_iParameter(const std::wstring& wszKey) const {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  // The getters do not test the kind, unlike the setters. A floating setting of 2.5 therefore
  // reads as 3 here, and a string setting reads as its stored number.
  return spParameter ? static_cast<int>(std::lround(spParameter->Get_fValue())) : 0;
}

bool QvParameterBox::Get_bParameter(const std::wstring& wszKey) const {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter && spParameter->Get_fValue() != 0.0;
}

double QvParameterBox::Get_fParameter(const std::wstring& wszKey) const {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter ? spParameter->Get_fValue() : 0.0;
}

std::wstring QvParameterBox::Get_wszParameter(const std::wstring& wszKey) const {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter ? spParameter->Get_wszValue() : std::wstring();
}

bool QvParameterBox::Set_iParameter(const std::wstring& wszKey, int iValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  // The kind must match, but a number out of range is not refused: 300 for "Advanced.Bpm" is
  // stored as 240 and returns true.
  return spParameter && spParameter->Get_eParameter() == QV_PARAMETER_INTEGER && spParameter->Set_fValue(iValue);
}

bool QvParameterBox::Set_bParameter(const std::wstring& wszKey, bool bValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter && spParameter->Get_eParameter() == QV_PARAMETER_FLAG && spParameter->Set_fValue(bValue ? 1 : 0);
}

bool QvParameterBox::Set_fParameter(const std::wstring& wszKey, double fValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  return spParameter && spParameter->Get_eParameter() == QV_PARAMETER_FLOAT && spParameter->Set_fValue(fValue);
}

bool QvParameterBox::Set_wszParameter(const std::wstring& wszKey, const std::wstring& wszValue) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  // The kind is checked here because Set_wszValue itself accepts text for a setting of any kind.
  if (!spParameter || spParameter->Get_eParameter() != QV_PARAMETER_STRING) return false;
  spParameter->Set_wszValue(wszValue);
  return true;
}

boost::shared_ptr<QvItem> QvParameterBox::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) const {
  for (std::size_t zi = 0; zi < m_vspParameters.size(); ++zi) {
    if (!(m_vspParameters[zi]->m_id == id)) continue;
    // A match at index 2 turns an empty path into "parameter=2" and "a=1" into "a=1,parameter=2".
    // Without a match the caller's path is left untouched.
    if (pwszPath) *pwszPath += (pwszPath->empty() ? L"parameter=" : L",parameter=") + std::to_wstring(zi);
    return m_vspParameters[zi];
  }
  return {};
}

void QvParameterBox::Reset() {
  for (const boost::shared_ptr<QvParameter>& spParameter : m_vspParameters) spParameter->Reset();
}

QvControllerPreferences::QvControllerPreferences() {
  struct Row {
    const wchar_t* wszKey;
    const wchar_t* wszLabel;
    qvParameter eParameter;
    double fDefault, fMin, fMax;
  };
  // The settings the document model reads. Initial section size is a choice 0-4 (1, 2, 4, 8 or 16
  // changes); the resolution a movie resolution (0 SD PAL DV).
  static const Row s_aRows[] = {
      {L"General.Template", L"Slide Template", QV_PARAMETER_INTEGER, 0, 0, QV_SLIDETEMPLATE_COUNT - 1},
      {L"General.Resolution", L"Movie Resolution", QV_PARAMETER_INTEGER, 0, 0, QV_MOVIERESOLUTION_COUNT - 1},
      {L"View.Nashville", L"Nashville Numbers", QV_PARAMETER_FLAG, 0, 0, 1},
      {L"Advanced.SongStructure", L"Song Structure", QV_PARAMETER_INTEGER, 0, 0, QV_SONGSTRUCTURE_COUNT - 1},
      {L"Advanced.Key", L"Key", QV_PARAMETER_INTEGER, 12, 0, QV_TONIC_COUNT - 1},
      {L"Advanced.Bpm", L"Tempo", QV_PARAMETER_INTEGER, 120, 40, 240},
      {L"Advanced.InitialSectionSize", L"Initial Section Size", QV_PARAMETER_INTEGER, 3, 0, 4},
      {L"Advanced.LoadItemUponSongSelect", L"Load Item upon Song Select", QV_PARAMETER_FLAG, 0, 0, 1},
  };
  // Choice settings have an upper bound of their enum's count minus one, so a clamped value
  // remains a valid index. Defaults are not clamped on construction, so a new row must state one
  // inside its own range.
  for (const Row& row : s_aRows)
    Add(boost::shared_ptr<QvParameter>(
        new QvParameter(row.wszKey, row.wszLabel, row.eParameter, row.fDefault, row.fMin, row.fMax)));
}

boost::shared_ptr<QvControllerPreferences> QvControllerPreferences::Get_spControllerPreferences() {
  // A function-local static is built once, on the first call, and each caller then shares the same
  // object.
  static const boost::shared_ptr<QvControllerPreferences> spPreferences(new QvControllerPreferences());
  return spPreferences;
}
