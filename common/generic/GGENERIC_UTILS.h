// QvGenericUtils: the names and text forms of the generic values. This part holds the text forms
// in which the native files keep composite values (colours, vectors, matrices, number lists and
// arrays, faces, texture coordinates); the string helpers come from QvGenericUtilsParser.
#pragma once

#include "basics/GGENERIC_UTILS_PARSER.h"

#include <string>
#include <vector>

class QvColorRgba;
class QvMatrix4f;
class QvVector4f;

class QvGenericUtils : public QvGenericUtilsParser {
public:
  // ---- Value text forms ---------------------------------------------------------------------------
  // Real numbers are written with three decimals when that reads back to the very same value
  // ("1.000, 0.500"), otherwise in the shortest form that does ("0.1234567", "1e-07"), so a value
  // survives any number of saves. Readers take both, and the older three-decimal texts. Readers
  // never throw: a text that does not read gives false, and fixed-count readers leave their target
  // unchanged.

  // "r, g, b, a".
  static std::wstring Get_wszColor(const QvColorRgba& kColor);
  static bool Get_kColor(const wchar_t* wszText, QvColorRgba& kColor);
  // Colour texts joined by "|"; the reader appends every part that is a colour and skips the rest.
  static std::wstring Get_wszColorVector(const std::vector<QvColorRgba>& vkColors);
  static bool Get_kColorVector(const wchar_t* wszText, std::vector<QvColorRgba>& vkColors);
  // "x, y, z, h".
  static std::wstring Get_wszVector4f_XYZH(const QvVector4f& vVector);
  static bool Get_kVector4f(const wchar_t* wszText, QvVector4f& vVector);
  // "x, y, z" with three decimals: a display form only, never read.
  static std::wstring Get_wszVector4f_XYZ(const QvVector4f& vVector);
  // The 16 elements row by row, joined by ", ".
  static std::wstring Get_wszMatrix4f(const QvMatrix4f& mMatrix);
  static bool Get_kMatrix4f(const wchar_t* wszText, QvMatrix4f& mMatrix);
  // Lists joined by ", "; the readers append (false at the first value that does not read, the
  // values before it kept).
  static std::wstring Get_wszFloatVector(const std::vector<float>& vfValues);
  static bool Get_FloatVector(const wchar_t* wszText, std::vector<float>& vfValues);
  static std::wstring Get_wszIntVector(const std::vector<int>& viValues);
  static bool Get_IntVector(const wchar_t* wszText, std::vector<int>& viValues);
  // Arrays joined by "-": "3-0-12". The readers write at most nCapacity entries (false and nothing
  // written when the text holds more); entries past the text's keep their values.
  static std::wstring Get_wszIntArray(const unsigned int* puiValues, int nCount);
  static bool Get_IntArray(const wchar_t* wszText, unsigned int* puiValues, int nCapacity);
  static std::wstring Get_wszByteArray(const unsigned char* pucValues, int nCount);
  static bool Get_ByteArray(const wchar_t* wszText, unsigned char* pucValues, int nCapacity);
  // "1-0-1"; the reader fills at most the vector's current size, "1" true, anything else false.
  static std::wstring Get_wszBoolArray(const std::vector<bool>& vbValues);
  static bool Get_BoolArray(const wchar_t* wszText, std::vector<bool>& vbValues);
  // "0, 1, 2, 3": the four vertex indices of a face.
  static std::wstring Get_wszPolyFace(const unsigned long* pulIndices);
  static bool Get_ulPolyFace(const wchar_t* wszText, unsigned long* pulIndices);
  // "u, v".
  static std::wstring Get_wszTexCoords(double fU, double fV);
  static bool Get_fTexCoords(const wchar_t* wszText, double* pfU, double* pfV);
};
