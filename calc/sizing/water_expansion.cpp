#include "water_expansion.h"

#include "decimal_reader.h"
#include "extended.h"

#include <array>
#include <string_view>

namespace calc {

namespace {

// A decimal constant as the extended value nearest to it, as the rule's 8.3 and 0.0336 are
// held: read by the same reader as the user's numbers, which rounds correctly at this length.
Extended Constant(std::u16string_view text) {
    return *ReadDecimal(text, u'.');
}

// Kell's coefficients: the numerator's, lowest power first, and the denominator's t term.
struct Kell {
    std::array<Extended, 6> numerator{
        Constant(u"999.83952"),     Constant(u"16.945176"),    Constant(u"-7.9870401E-3"),
        Constant(u"-46.170461E-6"), Constant(u"105.56302E-9"), Constant(u"-280.54253E-12"),
    };
    Extended denominator = Constant(u"16.879850E-3");
};

const Kell& Coefficients() {
    static const Kell kell;
    return kell;
}

bool InRange(double celsius) {
    return celsius >= kWaterMinCelsius && celsius <= kWaterMaxCelsius;
}

// ρ(t) in extended: the numerator by Horner's rule, highest power first, each step rounded
// once; then the quotient.
Extended Density(double celsius) {
    const Kell& kell = Coefficients();
    const Extended t = Extended::FromDouble(celsius);
    Extended numerator = kell.numerator.back();
    for (auto c = kell.numerator.rbegin() + 1; c != kell.numerator.rend(); ++c) {
        numerator = numerator * t + *c;
    }
    const Extended denominator = Extended::FromUint64(1) + kell.denominator * t;
    return numerator / denominator;
}

} // namespace

std::optional<double> WaterDensity(double celsius) {
    if (!InRange(celsius)) {
        return std::nullopt;
    }
    return RoundToDouble(Density(celsius));
}

std::optional<double> WaterExpansion(double celsius) {
    if (!InRange(celsius)) {
        return std::nullopt;
    }
    return RoundToDouble(Density(kFillCelsius) / Density(celsius) + -Extended::FromUint64(1));
}

} // namespace calc
