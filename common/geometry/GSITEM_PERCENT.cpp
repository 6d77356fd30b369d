// The percent scales of the inspectors' amount popups: step k of the 5 % or 10 % scale read on a
// range (0 to 100, 1, 10 or 255), the step nearest a value, and the popup labels. The scene's and
// the generic vocabulary's pages read the same table (QvGenericUtils forwards here).
#include "geometry/GSITEM_PERCENT.h"

#include <array>
#include <charconv>

namespace {

const double kPercentTops[QV_PERCENTMAX_COUNT] = {100.0, 1.0, 10.0, 255.0};

bool ValidMax(qvPercentMax eMax) { return eMax >= 0 && eMax < QV_PERCENTMAX_COUNT; }

// The value table of a scale of nSteps intervals: step k reads k / nSteps of each range's top.
template <int nSteps>
struct qvPercentValues {
  float af[nSteps + 1][QV_PERCENTMAX_COUNT];
  qvPercentValues() {
    for (int k = 0; k <= nSteps; ++k)
      for (int m = 0; m < QV_PERCENTMAX_COUNT; ++m) af[k][m] = static_cast<float>(k * kPercentTops[m] / nSteps);
  }
};

const qvPercentValues<20>& PercentBy5() {
  static const qvPercentValues<20> s_values;
  return s_values;
}

const qvPercentValues<10>& PercentBy10() {
  static const qvPercentValues<10> s_values;
  return s_values;
}

// The nearest step on one range, in single precision; the midpoint goes down.
template <int nSteps>
int NearestStep(const qvPercentValues<nSteps>& values, float fValue, qvPercentMax eMax) {
  if (!ValidMax(eMax)) return 0;
  for (int i = 0; i < nSteps; ++i) {
    const float b = values.af[i][eMax];
    const float a = values.af[i + 1][eMax];
    if (fValue == b) return i;
    if (fValue == a) return i + 1;
    if (b <= fValue && fValue <= a) {
      const float m = (a - b) * 0.5f + b;
      return fValue <= m ? i : i + 1;
    }
  }
  return 0;
}

// The byte labels of the 5 % scale: one decimal, as "%3.1f" writes them (an exact half rounds to
// the even digit), whatever the user's locale.
const std::array<std::wstring, QV_PERCENTBY5_COUNT>& PercentBy5ByteLabels() {
  static const std::array<std::wstring, QV_PERCENTBY5_COUNT> s_labels = [] {
    std::array<std::wstring, QV_PERCENTBY5_COUNT> labels;
    labels[0] = L"0";
    labels[QV_PERCENTBY5_100] = L"255";
    for (int k = 1; k < QV_PERCENTBY5_100; ++k) {
      char buffer[32];
      const std::to_chars_result r =
          std::to_chars(buffer, buffer + sizeof buffer, k * 12.75, std::chars_format::fixed, 1);
      labels[k] = std::wstring(buffer, r.ptr);
    }
    return labels;
  }();
  return s_labels;
}

}  // namespace

float QvPercentScale::Get_fPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax) {
  if (eStep < 0 || eStep >= QV_PERCENTBY5_COUNT || !ValidMax(eMax)) return 0.0f;
  return PercentBy5().af[eStep][eMax];
}

float QvPercentScale::Get_fPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax) {
  if (eStep < 0 || eStep >= QV_PERCENTBY10_COUNT || !ValidMax(eMax)) return 0.0f;
  return PercentBy10().af[eStep][eMax];
}

qvPercentBy5 QvPercentScale::Get_ePercentBy5(float fValue, qvPercentMax eMax) {
  return static_cast<qvPercentBy5>(NearestStep(PercentBy5(), fValue, eMax));
}

qvPercentBy10 QvPercentScale::Get_ePercentBy10(float fValue, qvPercentMax eMax) {
  return static_cast<qvPercentBy10>(NearestStep(PercentBy10(), fValue, eMax));
}

std::wstring QvPercentScale::Get_wszPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax) {
  static const wchar_t* const s_awszLabels[QV_PERCENTBY5_COUNT][3] = {
      {L"0%", L"0.0", L"0"},      {L"5%", L"0.05", L"0.5"},   {L"10%", L"0.10", L"1"},   {L"15%", L"0.15", L"1.5"},
      {L"20%", L"0.20", L"2"},    {L"25%", L"0.25", L"2.5"},  {L"30%", L"0.30", L"3"},   {L"35%", L"0.35", L"3.5"},
      {L"40%", L"0.40", L"4"},    {L"45%", L"0.45", L"4.5"},  {L"50%", L"0.50", L"5"},   {L"55%", L"0.55", L"5.5"},
      {L"60%", L"0.60", L"6"},    {L"65%", L"0.65", L"6.5"},  {L"70%", L"0.70", L"7"},   {L"75%", L"0.75", L"7.5"},
      {L"80%", L"0.80", L"8"},    {L"85%", L"0.85", L"8.5"},  {L"90%", L"0.90", L"9"},   {L"95%", L"0.95", L"9.5"},
      {L"100%", L"1.0", L"10"}};
  if (eStep < 0 || eStep >= QV_PERCENTBY5_COUNT || !ValidMax(eMax)) return std::wstring();
  if (eMax == QV_PERCENTMAX_BYTE) return PercentBy5ByteLabels()[eStep];
  return s_awszLabels[eStep][eMax];
}

std::wstring QvPercentScale::Get_wszPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax) {
  static const wchar_t* const s_awszLabels[QV_PERCENTBY10_COUNT][QV_PERCENTMAX_COUNT] = {
      {L"0%", L"0.0", L"0", L"0.0"},     {L"10%", L"0.1", L"1", L"25.5"},  {L"20%", L"0.2", L"2", L"51"},
      {L"30%", L"0.3", L"3", L"76.5"},   {L"40%", L"0.4", L"4", L"102"},   {L"50%", L"0.5", L"5", L"127.5"},
      {L"60%", L"0.6", L"6", L"153"},    {L"70%", L"0.7", L"7", L"178.5"}, {L"80%", L"0.8", L"8", L"204"},
      {L"90%", L"0.9", L"9", L"229.5"},  {L"100%", L"1.0", L"10", L"255.0"}};
  if (eStep < 0 || eStep >= QV_PERCENTBY10_COUNT || !ValidMax(eMax)) return std::wstring();
  return s_awszLabels[eStep][eMax];
}
