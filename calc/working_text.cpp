#include "working_text.h"

#include "float_format.h"

#include <array>
#include <string_view>

namespace calc {

namespace {

// The step names, each padded with spaces to the longest name and two more, so that the
// symbols stand in one column.
constexpr std::array<std::u16string_view, kTankVolumeSteps> kLabels = {
    u"Kat yüksekliği    ", u"Kat adedi         ", u"Yükseklik terimi  ",
    u"Kazan kapasitesi  ", u"Radyatör terimi   ", u"Depo hacmi        ",
};

// The design's decimal constants, written with the separator in force.
std::u16string Constant(std::u16string_view digitsWithPoint, char16_t separator) {
    std::u16string text(digitsWithPoint);
    for (char16_t& unit : text) {
        if (unit == u'.') {
            unit = separator;
        }
    }
    return text;
}

std::u16string Number(double value, const TFormatSettings& settings) {
    std::u16string text;
    AppendGeneral15(text, value, settings);
    return text;
}

std::u16string Integer(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// An operand inside a product: a negative one is bracketed, so that "5 × (-3)" does not read
// as a subtraction.
std::u16string Factor(std::u16string text) {
    return !text.empty() && text.front() == u'-' ? u"(" + text + u")" : text;
}

} // namespace

std::vector<std::u16string> WorkingLines(const TankVolumeWorking& working,
                                         const TFormatSettings& settings) {
    const char16_t separator = settings.DecimalSeparator;
    const std::u16string h = Number(working.height, settings);
    const std::u16string n = Integer(working.storeys);
    const std::u16string heightTerm = Number(working.heightTerm, settings);
    const std::u16string p = Number(working.capacity, settings);
    const std::u16string w = Number(working.radiatorTerm, settings);

    const std::array<std::u16string, kTankVolumeSteps> bodies = {
        u"H = " + h + u" m",
        u"N = " + n,
        u"h = N × H / 10 = " + Factor(n) + u" × " + Factor(h) + u" / 10 = " + heightTerm,
        u"P = " + p + u" kW",
        working.radiator == RadiatorType::CastSectional
            ? u"W = P × 12 = " + Factor(p) + u" × 12 = " + w
            : u"W = " + Constant(u"8.3", separator) + u" × P = " + Constant(u"8.3", separator) +
                  u" × " + Factor(p) + u" = " + w,
        u"V = " + Constant(u"0.0336", separator) + u" × W × (h + 2) = " +
            Constant(u"0.0336", separator) + u" × " + Factor(w) + u" × (" + heightTerm +
            u" + 2) = " + Number(working.volume, settings) + u" lt",
    };
    std::vector<std::u16string> lines;
    lines.reserve(kTankVolumeSteps);
    for (int step = 0; step < working.stepsDone && step < kTankVolumeSteps; ++step) {
        const auto index = static_cast<std::size_t>(step);
        lines.push_back(std::u16string(kLabels[index]) + bodies[index]);
    }
    return lines;
}

} // namespace calc
