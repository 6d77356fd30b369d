// QvRhymes: how a lyric line rhymes with the line before it (unassigned, none, similar, exact).
// This least form holds the kind; the rhyme word and the scheme letter are found again from the
// text by the rhyme database and are not kept here.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SONG.h"

class QvRhymes : public QvItem {
public:
  QvRhymes();
  QvRhymes(const QvRhymes& source);
  QvRhymes& operator=(const QvRhymes& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The rhyme word database, loaded at the widget layer's start. Its least form holds no words:
  // no rhyme is looked up until the lyrics and song text arrive. True: nothing failed.
  static bool LoadRhymeWordDatabase();

  qvRhyme Get_eRhyme() const { return m_eRhyme; }
  // Stores a different kind and marks the item modified.
  void Set_eRhyme(qvRhyme eRhyme);

private:
  qvRhyme m_eRhyme;
};
