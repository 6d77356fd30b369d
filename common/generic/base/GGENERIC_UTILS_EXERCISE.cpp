// The exercise vocabulary, percent scales, web links and shop buttons of QvGenericUtils.
#include "generic/base/GGENERIC_UTILS.h"

#include "generic/base/GGENERIC_NAMETABLE.h"

#include <array>
#include <cwchar>
#include <mutex>

namespace nt = qvnametable;

namespace {

// Guards the address table below. As a function-local static it is built on first use, and that is
// thread-safe in C++, so start-up code in other files can call in without depending on
// initialisation order.
std::mutex& URLMutex() {
  static std::mutex s_kMutex;
  return s_kMutex;
}

// Placeholders under a reserved domain until the product sets its own addresses.
std::array<std::wstring, QV_SYSTEMURL_COUNT>& URLs() {
  // Call this only with URLMutex held, since it hands out a reference to the shared table.
  // Addresses are found by qvSystemURL position. Entries 5 and 7 start out equal but are separate,
  // so setting one leaves the other alone.
  static std::array<std::wstring, QV_SYSTEMURL_COUNT> s_awszURLs = {
      L"https://www.quirabelle.example/",
      L"https://www.quirabelle.example/dxd",
      L"https://www.quirabelle.example/uuman",
      L"https://www.quirabelle.example/lessons/",
      L"https://blog.quirabelle.example/",
      L"https://www.quirabelle.example/downloads/",
      L"https://docs.quirabelle.example/quick-start",
      L"https://www.quirabelle.example/downloads/",
      L"https://docs.quirabelle.example/user-guide",
      L"https://videos.quirabelle.example/",
      L"https://social.quirabelle.example/quirabelle"};
  return s_awszURLs;
}

const wchar_t* const kShopNames[QV_SHOPPINGBUTTON_COUNT] = {L"Amazon", L"zZounds", L"Musician's Friend"};
// Same order as kShopNames, so both forms of a button share one index.
const wchar_t* const kShopKeys[QV_SHOPPINGBUTTON_COUNT] = {L"amazon", L"zzounds", L"mfriend"};

}  // namespace

std::wstring QvGenericUtils::Get_wszExercise(qvExercise eExercise) {
  static const wchar_t* const s_awszNames[QV_EXERCISE_COUNT] = {
      L"Notes By String",  L"Notes By Fret",              L"Single String Interval",
      L"Multi String Intervals", L"Notes On Staff",       L"Sharps And Flats in a Key",
      L"Notes In Chord",   L"Chods In Key",               L"User"};
  return nt::Name(s_awszNames, eExercise);
}

std::wstring QvGenericUtils::Get_wszExerciseSubject(qvExerciseSubject eSubject) {
  static const wchar_t* const s_awszNames[QV_EXERCISESUBJECT_COUNT] = {L"Note", L"Chord",    L"Scale",       L"Key",
                                                                       L"Mode", L"Interval", L"Chord Degree"};
  return nt::Name(s_awszNames, eSubject);
}

std::wstring QvGenericUtils::Get_wszExerciseQuestion(qvExerciseQuestion eQuestion) {
  static const wchar_t* const s_awszNames[QV_EXERCISEQUESTION_COUNT] = {L"Text", L"Notes On Instrument",
                                                                        L"Notes On Notation"};
  return nt::Name(s_awszNames, eQuestion);
}

std::wstring QvGenericUtils::Get_wszExerciseAnswer(qvExerciseAnswer eAnswer) {
  static const wchar_t* const s_awszNames[QV_EXERCISEANSWER_COUNT] = {
      L"Click On Instrument", L"Press Keyboard", L"Play For Sound Recognition", L"Sing For Sound Recognition"};
  return nt::Name(s_awszNames, eAnswer);
}

std::wstring QvGenericUtils::Get_wszExStep(qvExStep eStep, bool bShort) {
  static const wchar_t* const s_awszNames[QV_EXSTEP_COUNT][2] = {{L"Question", L"Q"}, {L"Answer", L"A"}};
  return nt::Name(s_awszNames, eStep, bShort);
}

std::wstring QvGenericUtils::Get_wszExStepTarget(qvExStepTarget eTarget, bool bShort) {
  static const wchar_t* const s_awszNames[QV_EXSTEPTARGET_COUNT][2] = {
      {L"None", L"None"}, {L"Slide Cell", L"Cell"}, {L"3D Instrument", L"3D"}};
  return nt::Name(s_awszNames, eTarget, bShort);
}

float QvGenericUtils::Get_fPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax) {
  // The percent functions pass their arguments straight on, so a change to the steps or their text
  // belongs in QvPercentScale.
  return QvPercentScale::Get_fPercentBy5(eStep, eMax);
}

float QvGenericUtils::Get_fPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax) {
  return QvPercentScale::Get_fPercentBy10(eStep, eMax);
}

qvPercentBy5 QvGenericUtils::Get_ePercentBy5(float fValue, qvPercentMax eMax) {
  return QvPercentScale::Get_ePercentBy5(fValue, eMax);
}

qvPercentBy10 QvGenericUtils::Get_ePercentBy10(float fValue, qvPercentMax eMax) {
  return QvPercentScale::Get_ePercentBy10(fValue, eMax);
}

std::wstring QvGenericUtils::Get_wszPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax) {
  return QvPercentScale::Get_wszPercentBy5(eStep, eMax);
}

std::wstring QvGenericUtils::Get_wszPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax) {
  return QvPercentScale::Get_wszPercentBy10(eStep, eMax);
}

std::wstring QvGenericUtils::Get_wszSystemURL(qvSystemURL eURL) {
  if (eURL < 0 || eURL >= QV_SYSTEMURL_COUNT) return std::wstring();
  std::lock_guard<std::mutex> lock(URLMutex());
  // The returned string is copied before the lock is released, so a later Set_wszSystemURL cannot
  // change it under the caller. Returning a reference would lose that.
  return URLs()[eURL];
}

// Replaces an address for the rest of the run, and nothing here saves it. A value out of range is
// ignored without notice. Any text is stored as given, so after an empty one Get_wszSystemURL
// answers just as it does for an unknown address.
void QvGenericUtils::Set_wszSystemURL(qvSystemURL eURL, const std::wstring& wszAddress) {
  if (eURL < 0 || eURL >= QV_SYSTEMURL_COUNT) return;
  std::lock_guard<std::mutex> lock(URLMutex());
  URLs()[eURL] = wszAddress;
}

std::wstring QvGenericUtils::Get_wszShoppingButton(qvShoppingButton eButton, bool bKey) {
  return bKey ? nt::Name(kShopKeys, eButton) : nt::Name(kShopNames, eButton);
}

// The flag must say which form the text has, because only that one table is searched. A lower-case
// key passed with bKey false is compared with the display names and not found.
bool QvGenericUtils::Get_eShoppingButton(const wchar_t* wszText, bool bKey, qvShoppingButton* peButton) {
  if (!wszText) return false;
  const wchar_t* const* awszNames = bKey ? kShopKeys : kShopNames;
  for (int i = 0; i < QV_SHOPPINGBUTTON_COUNT; ++i) {
    // The comparison is exact, unlike the metadata key search: a different case or a stray blank
    // means no match.
    if (std::wcscmp(wszText, awszNames[i]) == 0) {
      // Written only on a match, and null is accepted when the caller just wants the yes or no.
      if (peButton) *peButton = static_cast<qvShoppingButton>(i);
      return true;
    }
  }
  return false;
}
