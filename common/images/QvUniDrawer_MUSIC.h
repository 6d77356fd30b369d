// The two music tables that the drawer's keyboards and section strips read: which of the twelve
// keys of an octave are black, and the colour of each song section. They live here, below the
// music layer, so that the drawer needs nothing above it; QvMusicUtils answers from them.
#pragma once

class QvUniDrawerMusic {
public:
  QvUniDrawerMusic() = delete;
  // True for the black keys of the note's pitch class: C sharp, D sharp, F sharp, G sharp and A
  // sharp (1, 3, 6, 8, 10; the mask 0x54A over the key index). Negative notes count down from C.
  static bool Get_bSharp(int eNote);
  // The section's colour and a shade of it 0.4 darker (clamped to 0..1); null outputs are
  // skipped, and a kind outside 0 (Intro) to 6 (Outro) writes nothing and answers false.
  static bool Get_cSectionColor(int eSection, double* pfColor, double* pfDarker);
};
