#pragma once

// Water's density and its expansion from the temperature it is filled at, for the standard's
// expansion volume Ve = e · Vs.

#include <optional>

namespace calc {

// The range of Kell's formula, °C: liquid water at 1 atm and, above 100 °C, under the pressure
// that keeps it liquid (the formula's pressure dependence there is below what matters here).
inline constexpr double kWaterMinCelsius = 0;
inline constexpr double kWaterMaxCelsius = 150;

// The temperature a heating installation is filled at, °C.
inline constexpr double kFillCelsius = 10;

// The density of air-free water at 1 atm, kg/m³, by G. S. Kell, "Density, thermal expansivity,
// and compressibility of liquid water from 0 °C to 150 °C", J. Chem. Eng. Data 20(1):97–105
// (1975), his correlation for 0–150 °C:
//   ρ(t) = (999.83952 + 16.945176 t − 7.9870401e-3 t² − 46.170461e-6 t³ + 105.56302e-9 t⁴
//           − 280.54253e-12 t⁵) / (1 + 16.879850e-3 t)
// with t in °C (IPTS-68; the difference from ITS-90 moves ρ by less than 0,02 kg/m³ here).
// Worked in extended arithmetic, so the digits are the same on every platform, and rounded to
// double once. Nothing outside 0–150 °C.
[[nodiscard]] std::optional<double> WaterDensity(double celsius);

// The expansion of water heated from the fill temperature to `celsius`, as a fraction of its
// volume at the fill: e(t) = ρ(10 °C) / ρ(t) − 1, both densities and the quotient kept extended
// and only e rounded to double (e(90) ≈ 0,0356; the rule's 0,0336 is e near 87 °C). Nothing
// outside 0–150 °C.
[[nodiscard]] std::optional<double> WaterExpansion(double celsius);

} // namespace calc
