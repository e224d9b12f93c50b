#include "working_text.h"

#include "float_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

namespace {

// The step names, each padded with spaces to the longest name and two more, so that the
// symbols stand in one column.
constexpr std::array<std::u16string_view, kTankVolumeSteps> kLabels = {
    u"Kat yüksekliği    ", u"Kat adedi         ", u"Yükseklik terimi  ",
    u"Kazan kapasitesi  ", u"Radyatör terimi   ", u"Depo hacmi        ",
};

// Each line is written piece by piece into one string: a line is about 80 code units, and
// joining its pieces with + made a string for each piece and each join, a dozen allocations a
// line where the calculation itself makes none.
constexpr std::size_t kLineCapacity = 128;

// A formula with the design's decimal constants, each point in it written as the separator in
// force.
void AppendWithSeparator(std::u16string& text, std::u16string_view formula, char16_t separator) {
    for (const char16_t unit : formula) {
        text.push_back(unit == u'.' ? separator : unit);
    }
}

void AppendInteger(std::u16string& text, std::int32_t value) {
    const std::string digits = std::to_string(value);
    text.append(digits.cbegin(), digits.cend());
}

// An operand inside a product, appended as `append` writes it: a negative one is bracketed, so
// that "5 × (-3)" does not read as a subtraction.
template <typename Append>
void AppendFactor(std::u16string& text, Append append) {
    const std::size_t start = text.size();
    append();
    if (text.size() > start && text[start] == u'-') {
        text.insert(start, 1, u'(');
        text.push_back(u')');
    }
}

// The step's line after its label.
void AppendBody(std::u16string& text, std::size_t step, const TankVolumeWorking& working,
                const TFormatSettings& settings) {
    const char16_t separator = settings.DecimalSeparator;
    const auto number = [&](double value) { AppendGeneral15(text, value, settings); };
    const auto factor = [&](double value) { AppendFactor(text, [&] { number(value); }); };
    // "S = x unit": a given quantity.
    const auto given = [&](std::u16string_view symbol, double value, std::u16string_view unit) {
        text.append(symbol);
        number(value);
        text.append(unit);
    };
    switch (step) {
    case 0:
        given(u"H = ", working.height, u" m");
        break;
    case 1:
        text.append(u"N = ");
        AppendInteger(text, working.storeys);
        break;
    case 2:
        text.append(u"h = N × H / 10 = ");
        AppendFactor(text, [&] { AppendInteger(text, working.storeys); });
        text.append(u" × ");
        factor(working.height);
        text.append(u" / 10 = ");
        number(working.heightTerm);
        break;
    case 3:
        given(u"P = ", working.capacity, u" kW");
        break;
    case 4:
        if (working.radiator == RadiatorType::CastSectional) {
            text.append(u"W = P × 12 = ");
            factor(working.capacity);
            text.append(u" × 12 = ");
        } else {
            AppendWithSeparator(text, u"W = 8.3 × P = 8.3 × ", separator);
            factor(working.capacity);
            text.append(u" = ");
        }
        number(working.radiatorTerm);
        break;
    default:
        AppendWithSeparator(text, u"V = 0.0336 × W × (h + 2) = 0.0336 × ", separator);
        factor(working.radiatorTerm);
        text.append(u" × (");
        number(working.heightTerm);
        text.append(u" + 2) = ");
        number(working.volume);
        text.append(u" lt");
        break;
    }
}

std::size_t StepsDone(const TankVolumeWorking& working) {
    return static_cast<std::size_t>(std::clamp(working.stepsDone, 0, kTankVolumeSteps));
}

void AppendLine(std::u16string& text, std::size_t step, const TankVolumeWorking& working,
                const TFormatSettings& settings) {
    text.append(kLabels[step]);
    AppendBody(text, step, working, settings);
}

} // namespace

std::vector<std::u16string> WorkingLines(const TankVolumeWorking& working,
                                         const TFormatSettings& settings) {
    std::vector<std::u16string> lines(StepsDone(working));
    for (std::size_t step = 0; step < lines.size(); ++step) {
        lines[step].reserve(kLineCapacity);
        AppendLine(lines[step], step, working, settings);
    }
    return lines;
}

std::u16string WorkingText(const TankVolumeWorking& working, const TFormatSettings& settings) {
    const std::size_t steps = StepsDone(working);
    std::u16string text;
    text.reserve(steps * kLineCapacity);
    for (std::size_t step = 0; step < steps; ++step) {
        AppendLine(text, step, working, settings);
        text.push_back(u'\n');
    }
    return text;
}

} // namespace calc
