// Inspector entries read and written by the text of their labels, so that a batch line or a test
// names a property as the panel shows it. Each lookup finds the label, then the value entry after
// it on the same page; a missing value entry is an answer of false, never an assertion, since the
// names come from outside the program.
//
// Sections:
// ---- Scalar getters ----
// ---- Vector and colour getters ----
// ---- Setters ----
#include "geometry/QvInspectorSheet.h"

#include "basics/QvUtf8.h"

namespace {

// The value kinds of qvInspectorEntryFields::m_eValueType.
constexpr int kValueInt = 0, kValueFloat = 1, kValueText = 2, kValueId = 3;

// A fixed set of blanks, so trimming a label gives the same result under every locale.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v'; }

// With bPopupToo a popup box is accepted whatever its value type. Only the text getter asks for
// that; the other scalar lookups go by the value type alone.
bool Matches(const QvInspectorEntry& entry, int eWanted, bool bPopupToo) {
  return entry.m_eValueType == eWanted || (bPopupToo && entry.m_eUIControl == QV_UICONTROL_POPUPBOX);
}

// Filled by FindLabel and then shared by the steps of one lookup. The shared pointers hold the
// page and the label for the length of the call.
struct Found {
  boost::shared_ptr<QvInspectorPage> spPage;
  int ziPage = -1;
  int ziLabel = -1;
  boost::shared_ptr<QvInspectorEntry> spLabel;
};

// When this returns true, both spPage and spLabel are set, and the helpers below dereference them
// without a check. After false, pFound may be partly filled and must not be used.
bool FindLabel(QvInspectorSheet& sheet, const wchar_t* wszName, Found* pFound) {
  if (!sheet.FindEntryByName(wszName, &pFound->ziPage, &pFound->ziLabel)) return false;
  pFound->spPage = sheet.Get_spPage(pFound->ziPage);
  pFound->spLabel = pFound->spPage ? pFound->spPage->Get_spEntry(pFound->ziLabel) : nullptr;
  return pFound->spLabel != nullptr;
}

// The first entry after the label on its page that the test accepts; empty when the page ends.
template <class Test>
boost::shared_ptr<QvInspectorEntry> NextAfter(const Found& found, int ziFrom, Test test, int* pziAt = nullptr) {
  // Empty slots and entries that fail the test are passed over, further labels included. With a
  // label at 3, a text value at 4 and an integer at 5, a search for an integer from 4 answers 5.
  for (int zi = ziFrom; zi < found.spPage->m_nEntries; ++zi) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = found.spPage->Get_spEntry(zi);
    if (spEntry && test(*spEntry)) {
      if (pziAt) *pziAt = zi;
      return spEntry;
    }
  }
  return {};
}

// The scalar target of a label: the first matching entry after a Text label, or the entry itself.
boost::shared_ptr<QvInspectorEntry> ScalarTarget(const Found& found, int eWanted, bool bPopupToo) {
  // An entry that is not a Text label is its own value. If its type does not fit, the search ends
  // here and does not go on to later entries.
  if (found.spLabel->m_eUIControl != QV_UICONTROL_TEXT)
    return Matches(*found.spLabel, eWanted, bPopupToo) ? found.spLabel : nullptr;
  // The scan starts one past the label, so the label itself can never be taken for its value.
  return NextAfter(found, found.ziLabel + 1,
                   [&](const QvInspectorEntry& entry) { return Matches(entry, eWanted, bPopupToo); });
}

// The sheet is passed through weak_from_this().lock(), which gives an empty pointer, not an
// exception, when no shared pointer owns the sheet.
void Notify(QvInspectorSheet& sheet, const Found& found, const boost::shared_ptr<QvInspectorEntry>& spEntry,
            const boost::shared_ptr<QvItem>& spItem) {
  // Setters rely on this test: an empty spItem means write without notice, and an empty spEntry is
  // what SetScalar passes when nothing after a Text label matched.
  if (!spItem || !spEntry) return;
  spItem->ApplyInspectorPageEntry(sheet.weak_from_this().lock(), found.ziPage, spEntry, QvItem::kRefill,
                                  QvItem::kSpareFlag, QvItem::kPanelEdit);
}

// Writes through the scalar target and notifies as the panel would; a non-Text label that does
// not match is still handed to the item (it was named directly), unwritten.
template <class Write>
void SetScalar(QvInspectorSheet& sheet, const wchar_t* wszName, int eWanted, const boost::shared_ptr<QvItem>& spItem,
               Write write) {
  Found found;
  if (!FindLabel(sheet, wszName, &found)) return;
  const boost::shared_ptr<QvInspectorEntry> spTarget = ScalarTarget(found, eWanted, false);
  // The write comes before the notice, so the item finds the new value in the entry it is handed.
  if (spTarget) write(*spTarget);
  if (found.spLabel->m_eUIControl != QV_UICONTROL_TEXT)
    Notify(sheet, found, found.spLabel, spItem);
  else
    Notify(sheet, found, spTarget, spItem);
}

// The three value entries of a vector: the first Input after a Text label and the two after it.
bool VectorStart(QvInspectorSheet& sheet, const wchar_t* wszName, Found* pFound, int* pziFirst) {
  // The order of the two tests matters, as spLabel may be empty until FindLabel has succeeded. The
  // start is chosen by control kind alone; the callers check the value type of each component.
  if (!FindLabel(sheet, wszName, pFound) || pFound->spLabel->m_eUIControl != QV_UICONTROL_TEXT) return false;
  return NextAfter(*pFound, pFound->ziLabel + 1,
                   [](const QvInspectorEntry& entry) { return entry.m_eUIControl == QV_UICONTROL_INPUT; },
                   pziFirst) != nullptr;
}

template <class Read>
bool GetVector(QvInspectorSheet& sheet, const wchar_t* wszName, int eWanted, Read read) {
  // Components are handed to read as they are found, so an answer of false can leave the caller's
  // array partly filled: if only the third has the wrong type, the first two are already written.
  Found found;
  int ziFirst = -1;
  if (!VectorStart(sheet, wszName, &found, &ziFirst)) return false;
  for (int k = 0; k < 3; ++k) {
    // The components are three neighbouring slots, not the next three that match: a first Input at
    // 5 means 5, 6 and 7.
    const boost::shared_ptr<QvInspectorEntry> spEntry = found.spPage->Get_spEntry(ziFirst + k);
    if (!spEntry || spEntry->m_eValueType != eWanted) return false;
    read(k, *spEntry);
  }
  return true;
}

template <class Write>
void SetVector(QvInspectorSheet& sheet, const wchar_t* wszName, int eWanted, const boost::shared_ptr<QvItem>& spItem,
               Write write) {
  Found found;
  int ziFirst = -1;
  if (!VectorStart(sheet, wszName, &found, &ziFirst)) return;
  for (int k = 0; k < 3; ++k) {
    // Looked up again after each notice: the item refills the sheet in between.
    const boost::shared_ptr<QvInspectorEntry> spEntry = found.spPage->Get_spEntry(ziFirst + k);
    // Unlike GetVector, a component of the wrong type is skipped and the others are still written.
    if (!spEntry || spEntry->m_eValueType != eWanted) continue;
    write(k, *spEntry);
    // One notice for each component written, up to three for a vector. At the first, the later
    // components have not been written by this call yet.
    Notify(sheet, found, spEntry, spItem);
  }
}

}  // namespace

// Brings labels and asked names to one form. With bLower, " Line-Width: " becomes " Line_Width  "
// in the first loop, "Line_Width" after trimming and "line_width" at the end.
std::wstring QvInspectorSheet::Get_wszNormalisedName(const std::wstring& wszName, bool bLower) {
  std::wstring wsz = wszName;
  for (wchar_t& c : wsz) {
    // Colons turn into blanks before the trim, so one at the end of a label vanishes, while one
    // inside ends as an underscore: "a:b" gives "a_b".
    if (c == L':') c = L' ';
    if (c == L'-') c = L'_';
  }
  // The bounds close in from both ends and stop when they meet, so a label of blanks alone gives
  // an empty name.
  std::size_t first = 0, last = wsz.size();
  while (first < last && IsBlank(wsz[first])) ++first;
  while (last > first && IsBlank(wsz[last - 1])) --last;
  wsz = wsz.substr(first, last - first);
  for (wchar_t& c : wsz) {
    // Runs are not merged: two spaces inside a name give two underscores. Other blanks inside,
    // such as a tab, stay.
    if (c == L' ') c = L'_';
    // The C locale lowers only A to Z; other letters are compared as written.
    if (bLower && c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return wsz;
}

// Names a value entry by the nearest Text label at or before it, or by entry 0 if the walk back
// meets none. Letter case is kept, and FindEntryByName accepts the result because it normalises
// both sides again.
std::wstring QvInspectorSheet::Get_wszEntryName(int ziPage, int ziEntry) {
  const boost::shared_ptr<QvInspectorPage> spPage = Get_spPage(ziPage);
  if (!spPage || !spPage->Get_spEntry(ziEntry)) return {};
  int zi = ziEntry;
  while (zi > 0 && spPage->Get_spEntry(zi)->m_eUIControl != QV_UICONTROL_TEXT) --zi;
  return Get_wszNormalisedName(spPage->Get_spEntry(zi)->m_wszLabel, false);
}

// The first match in page order, then entry order, wins, so a later entry with the same normalised
// label cannot be reached by name. Either output pointer may be null; on a miss those given hold
// -1.
bool QvInspectorSheet::FindEntryByName(const wchar_t* wszName, int* pziPage, int* pziEntry) {
  if (pziPage) *pziPage = -1;
  if (pziEntry) *pziEntry = -1;
  // A std::wstring cannot be built from a null pointer, so a null name is replaced first. The
  // wanted name is normalised once, the labels at each comparison.
  const std::wstring wszWanted = Get_wszNormalisedName(wszName ? wszName : L"", true);
  for (int ziPage = 0; ziPage < m_nPages; ++ziPage) {
    const boost::shared_ptr<QvInspectorPage> spPage = Get_spPage(ziPage);
    if (!spPage) continue;
    for (int ziEntry = 0; ziEntry < spPage->m_nEntries; ++ziEntry) {
      const boost::shared_ptr<QvInspectorEntry> spEntry = spPage->Get_spEntry(ziEntry);
      if (!spEntry || Get_wszNormalisedName(spEntry->m_wszLabel, true) != wszWanted) continue;
      if (pziPage) *pziPage = ziPage;
      if (pziEntry) *pziEntry = ziEntry;
      return true;
    }
  }
  return false;
}

// ---- Scalar getters ----

bool QvInspectorSheet::Get_spEntryByName_i(const wchar_t* wszName, int* pi) {
  Found found;
  if (!pi || !FindLabel(*this, wszName, &found)) return false;
  const boost::shared_ptr<QvInspectorEntry> spTarget = ScalarTarget(found, kValueInt, false);
  // The output is written only after a target is found, so the caller's default survives an answer
  // of false.
  if (!spTarget) return false;
  *pi = spTarget->m_i;
  return true;
}

// Booleans are stored as integers, and any value but 0 reads as true, 2 and -1 included.
bool QvInspectorSheet::Get_spEntryByName_b(const wchar_t* wszName, bool* pb) {
  int i = 0;
  if (!pb || !Get_spEntryByName_i(wszName, &i)) return false;
  *pb = i != 0;
  return true;
}

bool QvInspectorSheet::Get_spEntryByName_f(const wchar_t* wszName, double* pf) {
  Found found;
  if (!pf || !FindLabel(*this, wszName, &found)) return false;
  const boost::shared_ptr<QvInspectorEntry> spTarget = ScalarTarget(found, kValueFloat, false);
  if (!spTarget) return false;
  *pf = spTarget->m_f;
  return true;
}

// Reads through the double overload and narrows the result, so both find the same entry.
bool QvInspectorSheet::Get_spEntryByName_f(const wchar_t* wszName, float* pf) {
  double f = 0.0;
  if (!pf || !Get_spEntryByName_f(wszName, &f)) return false;
  *pf = static_cast<float>(f);
  return true;
}

bool QvInspectorSheet::Get_spEntryByName_id(const wchar_t* wszName, QvId* pid) {
  Found found;
  if (!pid || !FindLabel(*this, wszName, &found)) return false;
  const boost::shared_ptr<QvInspectorEntry> spTarget = ScalarTarget(found, kValueId, false);
  if (!spTarget) return false;
  *pid = spTarget->m_id;
  return true;
}

// The text comes out as UTF-8, and nBuffer counts bytes with the terminator, so a size of 1 gives
// an empty string. Text that is cut short still answers true.
bool QvInspectorSheet::Get_spEntryByName_wsz(const wchar_t* wszName, char* szBuffer, int nBuffer) {
  Found found;
  if (!szBuffer || nBuffer < 1 || !FindLabel(*this, wszName, &found)) return false;
  const boost::shared_ptr<QvInspectorEntry> spTarget = ScalarTarget(found, kValueText, true);
  if (!spTarget) return false;
  // Whole characters only: a reader of the buffer never meets half a UTF-8 sequence.
  std::string sz;
  // One byte is held back for the terminator. With nBuffer 4 there is room for 3, so "aéb" is cut
  // to "aé", of 1 and 2 bytes.
  const std::size_t nRoom = static_cast<std::size_t>(nBuffer) - 1;
  for (const wchar_t c : spTarget->m_wsz) {
    const std::string szChar = QvUtf8::Encode(std::wstring(1, c));
    // Stops at the first character that does not fit; going on to a shorter one would leave a gap
    // in the text.
    if (sz.size() + szChar.size() > nRoom) break;
    sz += szChar;
  }
  sz.copy(szBuffer, sz.size());
  // std::string::copy adds no terminator. The index is at most nBuffer - 1, since sz never
  // outgrows nRoom.
  szBuffer[sz.size()] = '\0';
  return true;
}

// ---- Vector and colour getters ----

bool QvInspectorSheet::Get_spEntryByName_iv(const wchar_t* wszName, int* pi3) {
  if (!pi3) return false;
  return GetVector(*this, wszName, kValueInt, [&](int k, const QvInspectorEntry& entry) { pi3[k] = entry.m_i; });
}

bool QvInspectorSheet::Get_spEntryByName_fv(const wchar_t* wszName, float* pf3) {
  if (!pf3) return false;
  return GetVector(*this, wszName, kValueFloat,
                   [&](int k, const QvInspectorEntry& entry) { pf3[k] = static_cast<float>(entry.m_f); });
}

// Needs a Text label followed by a color box, and gives three components; the fourth, which the
// setter writes, is not returned.
bool QvInspectorSheet::Get_spEntryByName_color(const wchar_t* wszName, float* pf3) {
  Found found;
  if (!pf3 || !FindLabel(*this, wszName, &found) || found.spLabel->m_eUIControl != QV_UICONTROL_TEXT) return false;
  const boost::shared_ptr<QvInspectorEntry> spColor = NextAfter(
      found, found.ziLabel + 1, [](const QvInspectorEntry& entry) { return entry.m_eUIControl == QV_UICONTROL_COLORBOX; });
  if (!spColor) return false;
  for (int k = 0; k < 3; ++k) pf3[k] = static_cast<float>(spColor->m_color[k]);
  return true;
}

// ---- Setters ----

void QvInspectorSheet::Set_spEntryByName_i(const wchar_t* wszName, int i, const boost::shared_ptr<QvItem>& spItem) {
  SetScalar(*this, wszName, kValueInt, spItem, [&](QvInspectorEntry& entry) { entry.m_i = i; });
}

void QvInspectorSheet::Set_spEntryByName_b(const wchar_t* wszName, bool b, const boost::shared_ptr<QvItem>& spItem) {
  Set_spEntryByName_i(wszName, b ? 1 : 0, spItem);
}

void QvInspectorSheet::Set_spEntryByName_f(const wchar_t* wszName, float f, const boost::shared_ptr<QvItem>& spItem) {
  SetScalar(*this, wszName, kValueFloat, spItem, [&](QvInspectorEntry& entry) { entry.m_f = f; });
}

// Narrowed to float before it is stored, so both overloads write the same value for the same
// number.
void QvInspectorSheet::Set_spEntryByName_f(const wchar_t* wszName, double f, const boost::shared_ptr<QvItem>& spItem) {
  Set_spEntryByName_f(wszName, static_cast<float>(f), spItem);
}

void QvInspectorSheet::Set_spEntryByName_wsz(const wchar_t* wszName, const wchar_t* wsz,
                                             const boost::shared_ptr<QvItem>& spItem) {
  SetScalar(*this, wszName, kValueText, spItem, [&](QvInspectorEntry& entry) { entry.m_wsz = wsz ? wsz : L""; });
}

// The id and the item pointer are written together, so the entry does not keep the pointer of an
// earlier id. An empty spDenoted stores a null pointer.
void QvInspectorSheet::Set_spEntryByName_id(const wchar_t* wszName, const QvId* pid,
                                            const boost::shared_ptr<QvItem>& spDenoted,
                                            const boost::shared_ptr<QvItem>& spItem) {
  // A null id ends the call before the lookup, so the item gets no notice either.
  if (!pid) return;
  SetScalar(*this, wszName, kValueId, spItem, [&](QvInspectorEntry& entry) {
    entry.m_id = *pid;
    entry.m_p = spDenoted.get();
  });
}

void QvInspectorSheet::Set_spEntryByName_iv(const wchar_t* wszName, const int* pi3,
                                            const boost::shared_ptr<QvItem>& spItem) {
  if (!pi3) return;
  // pi3 must hold three values and stay valid through the notices, as each is read just before its
  // own write.
  SetVector(*this, wszName, kValueInt, spItem, [&](int k, QvInspectorEntry& entry) { entry.m_i = pi3[k]; });
}

void QvInspectorSheet::Set_spEntryByName_fv(const wchar_t* wszName, const float* pf3,
                                            const boost::shared_ptr<QvItem>& spItem) {
  if (!pf3) return;
  SetVector(*this, wszName, kValueFloat, spItem, [&](int k, QvInspectorEntry& entry) { entry.m_f = pf3[k]; });
}

void QvInspectorSheet::Set_spEntryByName_color(const wchar_t* wszName, const double* rgba,
                                               const boost::shared_ptr<QvItem>& spItem) {
  Found found;
  if (!rgba || !FindLabel(*this, wszName, &found)) return;
  // As in SetScalar, an entry named directly is handed to the item with nothing written.
  if (found.spLabel->m_eUIControl != QV_UICONTROL_TEXT) {
    Notify(*this, found, found.spLabel, spItem);
    return;
  }
  const boost::shared_ptr<QvInspectorEntry> spColor = NextAfter(
      found, found.ziLabel + 1, [](const QvInspectorEntry& entry) { return entry.m_eUIControl == QV_UICONTROL_COLORBOX; });
  if (!spColor) return;
  // All four components are written before the single notice, so the item sees the whole color at
  // once. rgba must therefore hold four values.
  for (int k = 0; k < 4; ++k) spColor->m_color[k] = rgba[k];
  Notify(*this, found, spColor, spItem);
}
