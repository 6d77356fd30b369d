// The percent scales of the inspectors' amount popups (5 % and 10 % steps read on a range), which
// the item base's pages and the generic vocabulary share. No state; any thread.
#pragma once

#include <string>

// The range a percent step is read on.
enum qvPercentMax : int {
  QV_PERCENTMAX_PERCENT = 0,  // 0 to 100
  QV_PERCENTMAX_FRACTION,     // 0 to 1
  QV_PERCENTMAX_TEN,          // 0 to 10
  QV_PERCENTMAX_BYTE,         // 0 to 255
  QV_PERCENTMAX_COUNT
};

// Step k is k times 5 % (or 10 %) of the range.
enum qvPercentBy5 : int { QV_PERCENTBY5_0 = 0, QV_PERCENTBY5_100 = 20, QV_PERCENTBY5_COUNT = 21 };
enum qvPercentBy10 : int { QV_PERCENTBY10_0 = 0, QV_PERCENTBY10_100 = 10, QV_PERCENTBY10_COUNT = 11 };

class QvPercentScale {
public:
  // A step's value on a range ("step 1 of 5 %" reads 5, 0.05, 0.5 or 12.75); 0 for an unknown step.
  static float Get_fPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax);
  static float Get_fPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax);
  // The step nearest to a value on that range, a value half-way going to the lower step; step 0
  // for a value off the range or not a number.
  static qvPercentBy5 Get_ePercentBy5(float fValue, qvPercentMax eMax);
  static qvPercentBy10 Get_ePercentBy10(float fValue, qvPercentMax eMax);
  // The label a popup shows for the step on that range ("35%", "0.35", "3.5", "89.2").
  static std::wstring Get_wszPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax);
  static std::wstring Get_wszPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax);
};
