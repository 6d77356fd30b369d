// QvTemp: the scratch item of a song item. It parks a song-text edit that its item refused, so the
// cell goes on showing what was typed until a valid text replaces it.
#pragma once

#include "geometry/GSITEM.h"

#include <string>

class QvTemp : public QvItem {
public:
  QvTemp();
  QvTemp(const QvTemp& source);
  QvTemp& operator=(const QvTemp& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The flag false puts the item in editing state for that element and line.
  void Set(const std::wstring& wszText, qvTextElement eElement, unsigned ziLine, bool bDone);
  // Leaves editing state.
  void Reset();
  // True while an edit of that element and line is pending.
  bool Get_bEditing(qvTextElement eElement, unsigned ziLine) const;
  const std::wstring& Get_wszPending() const { return m_wszText; }

private:
  std::wstring m_wszText;
  int m_eElement;
  unsigned m_ziLine;
  bool m_bDone;
};
