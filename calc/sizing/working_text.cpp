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

// Each line is written piece by piece into a string reserved this long (a line is about 80
// code units): one allocation a line, not one for each piece and each join.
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

// Writes the line of each step after its label, one function per step.
class LineWriter {
public:
    LineWriter(std::u16string& text, const TankVolumeWorking& working, RadiatorType radiator,
               const TFormatSettings& settings)
        : text_(text), working_(working), radiator_(radiator), settings_(settings) {}

    // No default: a step added to TankVolumeStep without its line is named by the compiler.
    void Body(TankVolumeStep step) {
        switch (step) {
        case TankVolumeStep::Height:
            Given(u"H = ", working_.height, u" m");
            return;
        case TankVolumeStep::Storeys:
            text_.append(u"N = ");
            AppendInteger(text_, working_.storeys);
            return;
        case TankVolumeStep::HeightTerm:
            HeightTerm();
            return;
        case TankVolumeStep::Capacity:
            Given(u"P = ", working_.capacity, u" kW");
            return;
        case TankVolumeStep::RadiatorTerm:
            RadiatorTerm();
            return;
        case TankVolumeStep::Volume:
            Volume();
            return;
        }
    }

private:
    void Number(double value) { AppendGeneral15(text_, value, settings_); }

    void Factor(double value) {
        AppendFactor(text_, [&] { Number(value); });
    }

    // "S = x unit": a given quantity.
    void Given(std::u16string_view symbol, double value, std::u16string_view unit) {
        text_.append(symbol);
        Number(value);
        text_.append(unit);
    }

    void HeightTerm() {
        text_.append(u"h = N × H / 10 = ");
        AppendFactor(text_, [&] { AppendInteger(text_, working_.storeys); });
        text_.append(u" × ");
        Factor(working_.height);
        text_.append(u" / 10 = ");
        Number(working_.heightTerm);
    }

    void RadiatorTerm() {
        if (radiator_ == RadiatorType::CastSectional) {
            text_.append(u"W = P × 12 = ");
            Factor(working_.capacity);
            text_.append(u" × 12 = ");
        } else {
            AppendWithSeparator(text_, u"W = 8.3 × P = 8.3 × ", settings_.DecimalSeparator);
            Factor(working_.capacity);
            text_.append(u" = ");
        }
        Number(working_.radiatorTerm);
    }

    void Volume() {
        AppendWithSeparator(text_, u"V = 0.0336 × W × (h + 2) = 0.0336 × ",
                            settings_.DecimalSeparator);
        Factor(working_.radiatorTerm);
        text_.append(u" × (");
        Number(working_.heightTerm);
        text_.append(u" + 2) = ");
        Number(working_.volume);
        text_.append(u" lt");
    }

    std::u16string& text_;
    const TankVolumeWorking& working_;
    RadiatorType radiator_;
    const TFormatSettings& settings_;
};

std::size_t StepsDone(const TankVolumeWorking& working) {
    return static_cast<std::size_t>(std::clamp(working.stepsDone, 0, kTankVolumeSteps));
}

void AppendLine(std::u16string& text, std::size_t step, const TankVolumeWorking& working,
                RadiatorType radiator, const TFormatSettings& settings) {
    text.append(kLabels[step]);
    LineWriter(text, working, radiator, settings).Body(static_cast<TankVolumeStep>(step));
}

} // namespace

std::vector<std::u16string> WorkingLines(const TankVolumeWorking& working, RadiatorType radiator,
                                         const TFormatSettings& settings) {
    std::vector<std::u16string> lines(StepsDone(working));
    for (std::size_t step = 0; step < lines.size(); ++step) {
        lines[step].reserve(kLineCapacity);
        AppendLine(lines[step], step, working, radiator, settings);
    }
    return lines;
}

std::u16string WorkingText(const TankVolumeWorking& working, RadiatorType radiator,
                           const TFormatSettings& settings) {
    const std::size_t steps = StepsDone(working);
    std::u16string text;
    text.reserve(steps * kLineCapacity);
    for (std::size_t step = 0; step < steps; ++step) {
        AppendLine(text, step, working, radiator, settings);
        text.push_back(u'\n');
    }
    return text;
}

} // namespace calc
