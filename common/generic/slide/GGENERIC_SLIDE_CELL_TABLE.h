// QvKeySignature: one major key as the circle-of-fifths reference table spells it: its accidentals,
// the column of its tonic and the name of each of the table's twelve columns in that key. The
// process-wide lookup holds the 27 signatures from 13 flats to 13 sharps (main thread; filled once).
#pragma once

#include <array>
#include <map>
#include <string>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_TABLES.h"

class QvKeySignature : public boost::enable_shared_from_this<QvKeySignature> {
public:
  static constexpr unsigned m_nColumns = 12;

  // The names of columns 0 to 11; the letters, accidentals and table tonics are read from them.
  QvKeySignature(int ziTonicColumn, qvTableTonic eTableTonic, int nAccidentals,
                 std::array<std::wstring, m_nColumns> wszNotes);
  ~QvKeySignature() = default;

  // Fills the lookup when it is empty; a second call changes nothing.
  static void InitLookUpTables();
  // The signature of the tonic's major key; empty before the lookup is filled or for a value
  // outside the 21 table tonics.
  static boost::shared_ptr<QvKeySignature> Get_spKeySignature_From_eTableTonic(qvTableTonic eTableTonic);
  // Reads "Bbb", "F#", "C##": the first upper-case letter, the accidental, and the table tonic the
  // name stands for (a double accidental gives its plain letter's). No letter reads as C.
  static void Parse_eNote_And_eAccidental(const std::wstring& wszNote, qvNote& eNote, qvAccidental& eAccidental,
                                          qvTableTonic& eTableTonic);
  // The signature of the key with that many sharps (negative: flats), also the six no table tonic
  // reaches; empty outside -13 to +13 or before the lookup is filled.
  static boost::shared_ptr<QvKeySignature> Get_spKeySignature_From_nAccidentals(int nAccidentals);
  // How many signatures the lookup holds.
  static unsigned Get_nKeySignatures();

  int m_ziTonicColumn;
  qvTableTonic m_eTableTonic;
  int m_nAccidentals;
  std::array<std::wstring, m_nColumns> m_wszNotes;
  std::array<qvNote, m_nColumns> m_eNotes;
  std::array<qvAccidental, m_nColumns> m_eAccidentals;
  std::array<qvTableTonic, m_nColumns> m_eTableTonics;

private:
  static std::map<int, boost::shared_ptr<QvKeySignature>> s_mapKeySignatures;
};
