// The value text forms of the native files: every reader takes any text without throwing, and a
// value it reads is written in a form that reads back to the same bits (a value survives any number
// of saves). The first byte picks the form, the rest is the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_UTILS.h"

namespace {

// Same bits, or both not-a-number (NaN payloads need not survive).
bool Same(double a, double b) {
  // NaN compares unequal to everything, itself included, and two NaNs may differ in their bits, so
  // this pair has to be accepted before the tests below.
  if (std::isnan(a) && std::isnan(b)) return true;
  // Float members widen to double exactly, so nothing is lost by comparing them here. The
  // comparison by value also lets 0.0 match -0.0, whose sign bits differ.
  return std::memcmp(&a, &b, sizeof a) == 0 || a == b;
}

void Check(bool b) {
  if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  // Remainders 0 to 7 have a case of their own and 8 falls to the default: a first byte of 17
  // gives 17 % 9 = 8.
  const unsigned uForm = pData[0] % 9;
  // An input of one byte leaves an empty text, which the readers must take as well.
  const std::wstring wszText = QvUtf8::Decode(std::string(reinterpret_cast<const char*>(pData + 1), nSize - 1));
  const wchar_t* wsz = wszText.c_str();
  switch (uForm) {
    case 0: {
      QvColorRgba kColor, kAgain;
      // A refused text ends the case without a failure; only a value that was read has to survive
      // the round trip.
      if (!QvGenericUtils::Get_kColor(wsz, kColor)) break;
      Check(QvGenericUtils::Get_kColor(QvGenericUtils::Get_wszColor(kColor).c_str(), kAgain));
      Check(Same(kColor.m_fR, kAgain.m_fR) && Same(kColor.m_fG, kAgain.m_fG) && Same(kColor.m_fB, kAgain.m_fB) &&
            Same(kColor.m_fA, kAgain.m_fA));
      break;
    }
    case 1: {
      std::vector<QvColorRgba> vkColors, vkAgain;
      QvGenericUtils::Get_kColorVector(wsz, vkColors);
      QvGenericUtils::Get_kColorVector(QvGenericUtils::Get_wszColorVector(vkColors).c_str(), vkAgain);
      // Only the number of colours is compared here, not their components.
      Check(vkColors.size() == vkAgain.size());
      break;
    }
    case 2: {
      QvVector4f v, vAgain;
      if (!QvGenericUtils::Get_kVector4f(wsz, v)) break;
      Check(QvGenericUtils::Get_kVector4f(QvGenericUtils::Get_wszVector4f_XYZH(v).c_str(), vAgain));
      Check(Same(v.m_fX, vAgain.m_fX) && Same(v.m_fY, vAgain.m_fY) && Same(v.m_fZ, vAgain.m_fZ) &&
            Same(v.m_fW, vAgain.m_fW));
      break;
    }
    case 3: {
      QvMatrix4f m, mAgain;
      if (!QvGenericUtils::Get_kMatrix4f(wsz, m)) break;
      Check(QvGenericUtils::Get_kMatrix4f(QvGenericUtils::Get_wszMatrix4f(m).c_str(), mAgain));
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) Check(Same(m.ZeroGet(r, c), mAgain.ZeroGet(r, c)));
      break;
    }
    case 4: {
      std::vector<float> vf, vfAgain;
      QvGenericUtils::Get_FloatVector(wsz, vf);
      // The second read may report failure when the list is empty, but the size check below still
      // requires it to yield no entries.
      Check(QvGenericUtils::Get_FloatVector(QvGenericUtils::Get_wszFloatVector(vf).c_str(), vfAgain) || vf.empty());
      Check(vf.size() == vfAgain.size());
      for (std::size_t i = 0; i < vf.size(); ++i) Check(Same(vf[i], vfAgain[i]));
      break;
    }
    case 5: {
      std::vector<int> vi, viAgain;
      QvGenericUtils::Get_IntVector(wsz, vi);
      QvGenericUtils::Get_IntVector(QvGenericUtils::Get_wszIntVector(vi).c_str(), viAgain);
      Check(vi == viAgain);
      break;
    }
    case 6: {
      unsigned int aui[16] = {};
      unsigned char auc[16] = {};
      // The results are ignored: entries the reader leaves alone stay 0 from the initialiser, and
      // the array must round-trip whatever it holds. The byte array is only read, never written
      // back.
      QvGenericUtils::Get_IntArray(wsz, aui, 16);
      QvGenericUtils::Get_ByteArray(wsz, auc, 16);
      unsigned int auiAgain[16] = {};
      Check(QvGenericUtils::Get_IntArray(QvGenericUtils::Get_wszIntArray(aui, 16).c_str(), auiAgain, 16));
      Check(std::memcmp(aui, auiAgain, sizeof aui) == 0);
      break;
    }
    case 7: {
      std::vector<bool> vb(14, false);
      QvGenericUtils::Get_BoolArray(wsz, vb);
      // Starts as the opposite of the first array, so a false entry that the second read skips
      // stays true and fails the comparison.
      std::vector<bool> vbAgain(14, true);
      QvGenericUtils::Get_BoolArray(QvGenericUtils::Get_wszBoolArray(vb).c_str(), vbAgain);
      Check(vb == vbAgain);
      break;
    }
    default: {
      unsigned long aul[4] = {};
      // Nothing is compared for these two readers; they only have to return.
      QvGenericUtils::Get_ulPolyFace(wsz, aul);
      double fU = 0, fV = 0;
      QvGenericUtils::Get_fTexCoords(wsz, &fU, &fV);
      // The throwing conversions throw only their own kind.
      try {
        // Each conversion has its own try block, so a throw from the first doesn't skip the
        // second. Any other exception type leaves the function and ends the run.
        QvStringConvert::StringToInt(wszText);
      } catch (const BadConversion&) {
      }
      try {
        QvStringConvert::StringToDouble(wszText);
      } catch (const BadConversion&) {
      }
      break;
    }
  }
  return 0;
}
