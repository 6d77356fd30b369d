// The angle constants the maths and geometry share: pi and the factors between degrees and radians,
// at the precision the matrices, cameras and lights have always converted with.
#pragma once

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = 0.017453292;
constexpr double kRadToDeg = 57.29578;
