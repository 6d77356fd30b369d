// The rhyme schemes of a section's lyric lines: lines that end in the same sounds share an index,
// and with it the colour their rhyme cells are drawn in.
#include <boost/make_shared.hpp>
#include <vector>

#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

void QvSection::Update_RhymeSchemes() {
  std::vector<boost::shared_ptr<QvRhymes>> vspRhymes;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspVoxLines) {
    const boost::shared_ptr<QvVoxLine> spVoxLine = boost::dynamic_pointer_cast<QvVoxLine>(spItem);
    if (!spVoxLine || spVoxLine->Get_bInstrumentalLine()) continue;
    const boost::shared_ptr<QvTextLine> spLine = spVoxLine->Get_spTextLine();
    if (!spLine) continue;
    spLine->UpdateTextLinePtr();
    spLine->Get_spRhymes()->RhymeParentTextLine();
    spLine->Get_spSyllables()->Update_nSyllables();
    vspRhymes.push_back(spLine->Get_spRhymes());
  }
  std::vector<bool> vbAssigned(vspRhymes.size(), false);
  int ziScheme = 0;
  for (std::size_t zi = 0; zi < vspRhymes.size(); ++zi) {
    if (vbAssigned[zi]) continue;
    vspRhymes[zi]->Set_ziScheme(ziScheme);
    vbAssigned[zi] = true;
    for (std::size_t zj = zi + 1; zj < vspRhymes.size(); ++zj) {
      if (vbAssigned[zj] || !vspRhymes[zi]->Get_bSameRhyme(*vspRhymes[zj])) continue;
      vspRhymes[zj]->Set_ziScheme(ziScheme);
      vbAssigned[zj] = true;
    }
    ++ziScheme;
  }
}
