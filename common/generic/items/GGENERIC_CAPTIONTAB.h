// QvCaptionTab: the column captions of the project organizer (tab context 0) and of the slide
// tab table (context 1): each column's caption, width and whether it is on. The organizer's on
// flags are switched by the column list command; a slide tab's on state follows the section tracks
// the target slide shows. Implemented in GGENERIC_CAPTIONTAB.cpp. The tables are built before
// main and read and changed on the main thread only.
#pragma once

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"

#include <array>
#include <string>

enum qvTabContext : int { QV_TABCONTEXT_ORGANIZER = 0, QV_TABCONTEXT_SLIDE = 1, QV_TABCONTEXT_COUNT };

// The slide view's tabs; values 2 to 4 belong to the Lyrics track, 5 to 11 to the tracks from Vox
// Melody to Drums.
enum qvSlideTab : int {
  QV_SLIDETAB_PANEL = 0,
  QV_SLIDETAB_BLANK,
  QV_SLIDETAB_LYRICS,
  QV_SLIDETAB_S,
  QV_SLIDETAB_R,
  QV_SLIDETAB_VOX_MELODY,
  QV_SLIDETAB_LEAD_MELODY,
  QV_SLIDETAB_BASSLINE,
  QV_SLIDETAB_KB_CHORDS,
  QV_SLIDETAB_GTR_CHORDS,
  QV_SLIDETAB_BASS_CHORDS,
  QV_SLIDETAB_DRUMS,
  QV_SLIDETAB_COUNT
};

class QvCaptionTab {
public:
  QvCaptionTab() = default;
  QvCaptionTab(qvTabContext eContext, unsigned uColumn, const wchar_t* wszCaption, float fWidth, bool bOn)
      : m_eTabContext(eContext), m_uColumn(uColumn), m_wszCaption(wszCaption), m_fWidth(fWidth), m_bShown(bOn) {}

  qvTabContext m_eTabContext = QV_TABCONTEXT_ORGANIZER;
  // A qvOrganizeColumn in context 0, a qvSlideTab in context 1.
  unsigned m_uColumn = 0;
  std::wstring m_wszCaption;
  // Pixels.
  float m_fWidth = 100.0f;
  // The column is on (what the column list command switches for the organizer's columns).
  bool m_bShown = true;

  // The width to lay the column out with: the organizer's status column spans the layout's guides
  // 2 to 3 (40 pixels with the standard guides, not its stored 16); every other its stored width.
  float Get_fCx() const;
  // Whether the column is on for the target slide, by its column value whatever its context: 0 and
  // 1 always, the others while the slide shows their section track; false without a target slide
  // or for a value above 11.
  bool Get_bOn() const;

  // The row at that position of the slide-tab table for a context other than 0, else of the
  // organizer's; null past the table (position 8 of the organizer, 11 of the slide tabs).
  static QvCaptionTab* Get_pCaptionTab(int iTabContext, qvOrganizeColumn eColumn);
  static QvCaptionTab* Get_pCaptionTab_b(qvOrganizeColumn eColumn);
  // By position, not by the row's column value: position 8 is the "Gtr Chords" row (column 9).
  static QvCaptionTab* Get_pCaptionTab_v(qvSlideTab eTab);

  static std::array<QvCaptionTab, QV_ORGANIZECOLUMN_COUNT> s_CaptionTab_b;
  static std::array<QvCaptionTab, QV_SLIDETAB_COUNT> s_CaptionTab_v;
};
