// The preferences: QvParameter (one named, typed setting), QvParameterBox (a panel of them,
// addressed by "Group.Key") and QvControllerPreferences, the program's preferences. This first form
// declares the settings the document model reads, with their defaults and ranges; persistence and
// the preferences panel arrive with the parameter panels.
#pragma once

#include <string>
#include <vector>

#include "geometry/GSITEM.h"

enum qvParameter : int {
  QV_PARAMETER_LABEL = 0,
  QV_PARAMETER_FLAG,
  QV_PARAMETER_INTEGER,
  QV_PARAMETER_FLOAT,
  QV_PARAMETER_STRING
};

class QvParameter : public QvItem {
public:
  // A setting of the kind keyed "Group.Key"; integer and floating values are kept inside the range.
  QvParameter(const wchar_t* wszKey, const wchar_t* wszLabel, qvParameter eParameter, double fDefault,
              double fMin, double fMax, const wchar_t* wszDefault = L"");

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszKey; }

  qvParameter Get_eParameter() const { return m_eParameter; }
  const std::wstring& Get_wszKey() const { return m_wszKey; }
  const std::wstring& Get_wszLabel() const { return m_wszLabel; }
  double Get_fValue() const { return m_fValue; }
  // Clamped to the range (integers rounded); false for a non-finite value, which changes nothing.
  bool Set_fValue(double fValue);
  const std::wstring& Get_wszValue() const { return m_wszValue; }
  void Set_wszValue(const std::wstring& wszValue) { m_wszValue = wszValue; }
  void Reset() { m_fValue = m_fDefault; m_wszValue = m_wszDefault; }

private:
  std::wstring m_wszKey;
  std::wstring m_wszLabel;
  qvParameter m_eParameter;
  double m_fDefault;
  double m_fMin;
  double m_fMax;
  double m_fValue;
  std::wstring m_wszDefault;
  std::wstring m_wszValue;
};

class QvParameterBox {
public:
  virtual ~QvParameterBox() = default;

  // The values by key; 0, false or "" for a key the box does not hold.
  int Get_iParameter(const std::wstring& wszKey) const;
  bool Get_bParameter(const std::wstring& wszKey) const;
  double Get_fParameter(const std::wstring& wszKey) const;
  std::wstring Get_wszParameter(const std::wstring& wszKey) const;
  // False for a key the box does not hold or a value it refuses.
  bool Set_iParameter(const std::wstring& wszKey, int iValue);
  bool Set_bParameter(const std::wstring& wszKey, bool bValue);
  bool Set_fParameter(const std::wstring& wszKey, double fValue);
  bool Set_wszParameter(const std::wstring& wszKey, const std::wstring& wszValue);

  boost::shared_ptr<QvParameter> Get_spParameter(const std::wstring& wszKey) const;
  const std::vector<boost::shared_ptr<QvParameter>>& Get_vspParameters() const { return m_vspParameters; }
  // The setting with this id, or empty; with a path, "parameter=%i" is appended on success.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath) const;
  // Every setting back to its default.
  void Reset();

protected:
  void Add(boost::shared_ptr<QvParameter> spParameter) { m_vspParameters.push_back(spParameter); }

private:
  std::vector<boost::shared_ptr<QvParameter>> m_vspParameters;
};

class QvControllerPreferences : public QvParameterBox {
public:
  QvControllerPreferences();
  // The program's preferences, made with their defaults on first use.
  static boost::shared_ptr<QvControllerPreferences> Get_spControllerPreferences();
};
