/*
 * Sizes an expansion tank from a calculated volume, optionally compares it with the EN 12828
 * volume, and writes both out as Turkish text. The option readers check each typed value against
 * its range. SizeTank then fills one TankSizing step by step and, if asked, hands it to Check,
 * which builds on the steps already stored there. Each step is rounded to double, and one that
 * does not fit clears the shared inRange flag. The text functions calculate nothing: they read the
 * finished TankSizing and must consult inRange and check before showing figures.
 */
#include "tank_sizing.h"

#include "decimal_reader.h"
#include "extended.h"
#include "float_format.h"
#include "pressure.h"
#include "water_expansion.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace calc {

namespace {

// ---- Reading the options --------------------------------------------------------------------

// The greatest static height taken, m: above any building's heating system.
constexpr double kMaxStaticHeight = 1000;

void AppendDouble(std::u16string& out, double value, char16_t separator) {
    AppendGeneral15(out, value, TFormatSettings{separator});
}

// Reads `text` as a decimal number in [low, high], or fails with a Turkish message that names
// the quantity and its range.
OptionReading ReadInRange(std::u16string_view text, char16_t separator, std::u16string_view name,
                          double low, double high, std::u16string_view unit) {
    OptionReading reading;
    const std::optional<Extended> read = ReadDecimal(text, separator);
    // An unreadable text and a number past the double range both leave this empty, and so get the
    // same message.
    const std::optional<double> value = read ? RoundToDouble(*read) : std::nullopt;
    if (value && *value >= low && *value <= high) {
        reading.value = *value;
        return reading;
    }
    std::u16string message(name);
    message.append(u" '").append(text).append(u"': ");
    if (!value) {
        message.append(u"bir sayı değil; ");
    }
    message.append(u"değer ");
    AppendDouble(message, low, separator);
    message.append(u" ile ");
    AppendDouble(message, high, separator);
    // The unit brings its own leading space, as it follows the number directly.
    message.append(unit).append(u" arasında olmalı");
    reading.failure = {FailureKind::ConvertError, std::move(message), "tr"};
    return reading;
}

} // namespace

// Zero is accepted: it gives pst = 0, and the pre-charge then rests on the margin or the 0.5 bar
// floor.
OptionReading ReadStaticHeight(std::u16string_view text, char16_t separator) {
    return ReadInRange(text, separator, u"Statik yükseklik", 0, kMaxStaticHeight, u" m");
}

OptionReading ReadMargin(std::u16string_view text, char16_t separator) {
    return ReadInRange(text, separator, u"Ön basınç payı", kMinMargin, kMaxMargin, u" bar");
}

OptionReading ReadValve(std::u16string_view text, char16_t separator) {
    return ReadInRange(text, separator, u"Emniyet ventili ayarı", kMinValve, kMaxValve, u" bar");
}

OptionReading ReadFlowTemperature(std::u16string_view text, char16_t separator) {
    return ReadInRange(text, separator, u"Gidiş suyu sıcaklığı", kMinFlowCelsius, kMaxFlowCelsius,
                       u" °C");
}

namespace {

// ---- The arithmetic -------------------------------------------------------------------------

Extended X(double value) {
    // Widens a stored step again, so that the next step is worked from the rounded double kept in
    // the sizing and not from the unrounded value before it.
    return Extended::FromDouble(value);
}

// The share of Vs kept as water reserve, and the least reserve, lt.
const Extended kReserveShare = *ReadDecimal(u"0.005", u'.');
const Extended kLeastReserve = Extended::FromUint64(3);
const Extended kOne = Extended::FromUint64(1);
const Extended kTen = Extended::FromUint64(10);

// Rounds each step's value to double, as the volume's steps are, and remembers a value that
// did not fit.
class Steps {
public:
    // Holds a reference, so the separate Steps objects in SizeTank and Check mark the same sizing.
    explicit Steps(TankSizing& sizing) : sizing_(sizing) {}

    double operator()(Extended value) {
        const std::optional<double> rounded = RoundToDouble(value);
        if (!rounded) {
            // Nothing sets the flag back, so one failed step marks the whole sizing. The 0
            // returned flows into later steps, which is why their results mean nothing once the
            // flag is down.
            sizing_.inRange = false;
            return 0;
        }
        return *rounded;
    }

private:
    TankSizing& sizing_;
};

// Needs volume, ruleValve and precharge already set by SizeTank. With 1000 lt of water, Ve = 20
// lt, a 3 bar valve and p0 = 1.2 bar: the reserve is 5 lt, pe = 2.5 bar, the room 1.3 bar, and Vn
// = (20 + 5) × 3.5 / 1.3, about 67.3 lt, which takes the 80 lt tank of the default series.
void Check(const TankVolumeWorking& working, const TankOptions& options, TankSizing& sizing) {
    Steps step(sizing);
    sizing.valve = options.valve;
    sizing.temperature = options.temperature;
    // Written as a negated "all above zero" so that a NaN also ends here.
    if (!(working.capacity > 0 && working.height > 0 && working.storeys > 0)) {
        sizing.check = CheckOutcome::NoMeaning;
        return;
    }
    const bool wasInRange = sizing.inRange;
    sizing.waterContent = working.radiatorTerm; // W = k · P is the rule's own water content
    sizing.fillDensity = WaterDensity(kFillCelsius).value_or(0);
    sizing.flowDensity = WaterDensity(options.temperature).value_or(0);
    sizing.expansion = WaterExpansion(options.temperature).value_or(0);
    sizing.expansionVolume = step(X(sizing.expansion) * X(sizing.waterContent));
    const Extended share = kReserveShare * X(sizing.waterContent);
    // The two meet at 600 lt of water: 400 lt would give 2 lt and is raised to 3, while 1000 lt
    // gives 5.
    sizing.reserve = step(Below(share, kLeastReserve) ? kLeastReserve : share);
    sizing.finalPressure = step(FinalPressure(X(options.valve)));
    sizing.ruleValveHigher = Below(X(options.valve), X(sizing.ruleValve));
    // The room is the divisor of the vessel's formula, so zero or less has to be turned away
    // before the division.
    const Extended room = X(sizing.finalPressure) + -X(sizing.precharge);
    if (AtMost(room, Extended{})) {
        sizing.check = CheckOutcome::ValveTooLow;
        // A valve set exactly here has pe = p0 and still leaves no room, so the texts ask for a
        // setting above it. For p0 = 3.2 bar this is 3.7 bar.
        sizing.valveNeeded = step(ValveFor(X(sizing.precharge)));
    } else {
        // A small divisor makes the vessel grow fast: with pe = 2.5 bar, p0 = 1.2 multiplies the
        // water by about 2.7, but p0 = 2.2 by about 11.7.
        sizing.narrow = Below(room, Bar(5));
        sizing.vessel = step(
            ((X(sizing.expansionVolume) + X(sizing.reserve)) * (X(sizing.finalPressure) + kOne)) /
            room);
        sizing.check = CheckOutcome::Sized;
        // A step past the double range leaves 0 behind it: no ratio of it.
        if (sizing.inRange) {
            sizing.vesselTank = ChooseTank(sizing.vessel, options.series);
            sizing.ratio = step(X(sizing.volume) / X(sizing.vessel));
        }
    }
    // Comes last because it overrides the outcome chosen above: Sized or ValveTooLow must not
    // stand when one of their steps did not fit.
    if (wasInRange && !sizing.inRange) {
        sizing.check = CheckOutcome::OutOfRange;
    }
}

} // namespace

// The order matters, as each step reads the ones before it. Five storeys of 3 m with a margin of
// 0.2 bar give Hst = 15 m, pst = 1.5 bar, the rule's pe = 2.5 bar and valve = 3 bar, and a
// pre-charge of 1.7 bar.
TankSizing SizeTank(const TankVolumeWorking& working, const TankOptions& options) {
    TankSizing sizing;
    Steps step(sizing);
    sizing.volume = working.volume;
    sizing.staticGiven = options.staticHeight.has_value();
    // Hst = N × H by default, kept extended so that pst is V's own h = N × H / 10.
    const Extended height = options.staticHeight
                                ? X(*options.staticHeight)
                                : Extended::FromInt64(working.storeys) * X(working.height);
    sizing.staticHeight = step(height);
    sizing.staticPressure = step(height / kTen);
    sizing.ruleFinal = step(X(sizing.staticPressure) + kOne);
    sizing.ruleValve = step(ValveFor(X(sizing.ruleFinal)));
    sizing.ruleValveAddsHalfBar = ValveAddsHalfBar(X(sizing.ruleFinal));
    sizing.margin = options.margin;
    sizing.precharge =
        step(Precharge(X(sizing.staticPressure), X(options.margin), sizing.floorApplies));
    // Chosen from V even if a step above did not fit; the text functions test NoTankForVolume
    // before they show it.
    sizing.tank = ChooseTank(working.volume, options.series);
    if (options.check) {
        // Check is not run on steps that already failed, since it would work with their zeros.
        if (!sizing.inRange) {
            sizing.check = CheckOutcome::OutOfRange;
        } else {
            Check(working, options, sizing);
        }
    }
    return sizing;
}

namespace {

// ---- The text -------------------------------------------------------------------------------

// Labels as V's working pads them, so that the symbols stand in one column.
constexpr std::size_t kLabelWidth = 18;

// Builds one line at a time. The methods return the writer so that calls chain, and Take hands the
// line over and leaves an empty one, so a single writer serves a whole list. It refers to the
// settings without copying them, so they must outlive it.
class Writer {
public:
    explicit Writer(const TFormatSettings& settings) : settings_(settings) {}

    Writer& Text(std::u16string_view text) {
        line_.append(text);
        return *this;
    }
    Writer& Number(double value) {
        AppendGeneral15(line_, value, settings_);
        return *this;
    }
    // A formula's decimal constant, its point written as the separator in force.
    Writer& Constant(std::u16string_view text) {
        for (const char16_t unit : text) {
            line_.push_back(unit == u'.' ? settings_.DecimalSeparator : unit);
        }
        return *this;
    }
    Writer& Tank(TankChoice tank) {
        AppendTank(line_, tank);
        return *this;
    }
    Writer& Label(std::u16string_view label) {
        line_.append(label);
        // Counts UTF-16 units: "Su hacmi" has 8 and gets 10 spaces. A label of 18 or more would
        // run straight into its text.
        if (label.size() < kLabelWidth) {
            line_.append(kLabelWidth - label.size(), u' ');
        }
        return *this;
    }

    std::u16string Take() { return std::exchange(line_, {}); }

private:
    const TFormatSettings& settings_;
    std::u16string line_;
};

// Tells a volume that cannot have a tank from one that merely needs too many: in the second case
// this is false while sizing.tank is empty, and the pre-charge is still worth showing.
bool NoTankForVolume(const TankSizing& sizing) {
    return !(sizing.volume > 0) || !sizing.inRange;
}

// Why there is no tank, after "yok, ".
std::u16string_view NoTankReason(const TankSizing& sizing) {
    if (!sizing.inRange) {
        return u"değerler hesap aralığının dışında";
    }
    if (!(sizing.volume > 0)) {
        return u"hacim sıfırdan büyük değil";
    }
    // Reached with a positive volume in range, so the count limit is the reason left. The 1000 is
    // spelled out here, in CheckLines and in CheckWorkingLines, and must follow kMaxTankCount.
    return u"1000 depodan fazlası gerekir";
}

// Leaves the line open in the writer; the caller adds the verdict and takes it.
void CheckHeading(Writer& w, const TankSizing& sizing) {
    w.Text(u"EN 12828 (").Number(sizing.valve).Text(u" bar, ").Number(sizing.temperature);
    w.Text(u" °C): ");
}

} // namespace

std::u16string TankLine(const TankSizing& sizing, const TFormatSettings& settings) {
    Writer w(settings);
    w.Text(u"Kurala göre depo: ");
    if (!sizing.tank || NoTankForVolume(sizing)) {
        w.Text(u"yok, ").Text(NoTankReason(sizing));
        // Without a usable volume the line ends at the reason. When only the tank count is
        // exceeded, it goes on to the pre-charge.
        if (NoTankForVolume(sizing)) {
            return w.Take();
        }
    } else {
        w.Tank(sizing.tank).Text(u" lt");
    }
    w.Text(u", ön basınç ").Number(sizing.precharge).Text(u" bar");
    return w.Take();
}

std::vector<std::u16string> CheckLines(const TankSizing& sizing, const TFormatSettings& settings) {
    std::vector<std::u16string> lines;
    Writer w(settings);
    // Three outcomes return at once, as they have no figures to show. The other two break, so that
    // the remark on the rule's valve can follow either.
    switch (sizing.check) {
    case CheckOutcome::NotAsked:
        return lines;
    case CheckOutcome::NoMeaning:
        lines.push_back(
            w.Text(u"EN 12828: P, H ve N sıfırdan büyük olmadıkça karşılaştırma yapılamaz").Take());
        return lines;
    case CheckOutcome::OutOfRange:
        lines.push_back(w.Text(u"EN 12828: değerler hesap aralığının dışında").Take());
        return lines;
    case CheckOutcome::ValveTooLow:
        CheckHeading(w, sizing);
        w.Text(u"yetersiz; ").Number(sizing.valve);
        w.Text(u" bar emniyet ventili bu bina yüksekliği için düşük, ayarı ");
        w.Number(sizing.valveNeeded).Text(u" bardan yüksek olmalı");
        lines.push_back(w.Take());
        break;
    case CheckOutcome::Sized:
        CheckHeading(w, sizing);
        w.Text(u"Vn = ").Number(sizing.vessel).Text(u" lt, önerilen depo ");
        if (sizing.vesselTank) {
            w.Tank(sizing.vesselTank).Text(u" lt");
        } else {
            w.Text(u"yok (1000 depodan fazlası gerekir)");
        }
        w.Text(u", V/Vn = ").Number(sizing.ratio);
        lines.push_back(w.Take());
        if (sizing.narrow) {
            w.Text(u"pe − p0 0,5 bardan az: daha yüksek ayarlı bir ventil çok daha küçük bir depo "
                   u"verir");
            lines.push_back(w.Take());
        }
        break;
    }
    if (sizing.ruleValveHigher) {
        w.Text(u"Kural ").Number(sizing.valve).Text(u" bar yerine ").Number(sizing.ruleValve);
        w.Text(u" bar emniyet ventili varsayıyor");
        lines.push_back(w.Take());
    }
    return lines;
}

std::vector<std::u16string> NoteLines(const TankSizing& sizing, const TFormatSettings& settings) {
    std::vector<std::u16string> lines;
    if (NoTankForVolume(sizing)) {
        return lines;
    }
    Writer w(settings);
    w.Text(u"Kuralın hacmi ön basıncı pst = ").Number(sizing.staticPressure);
    w.Text(u" bar sayar; daha yüksek doldurulan depo daha az genleşme alır, EN 12828 "
           u"karşılaştırması esas alınmalı");
    lines.push_back(w.Take());
    // Applies strictly below 0.5 bar: pst = 0.2 with a margin of 0.2 gives 0.4 and the note, while
    // a sum of exactly 0.5 gives none.
    if (sizing.floorApplies) {
        w.Text(u"Ön basınç en az 0,5 bar: pst + pay (").Number(sizing.staticPressure);
        w.Text(u" + ").Number(sizing.margin).Text(u") bundan küçük");
        lines.push_back(w.Take());
    }
    return lines;
}

std::vector<std::u16string> AssumptionLines(const TankSizing& sizing,
                                            const TFormatSettings& settings) {
    std::vector<std::u16string> lines;
    Writer w(settings);
    const auto push = [&] { lines.push_back(w.Take()); };
    // One line replaces them all, since the flag does not say which step failed. It covers the
    // check's steps too, so an overflow there also withdraws these lines.
    if (!sizing.inRange) {
        w.Label(u"Statik basınç").Text(u"değerler hesap aralığının dışında");
        push();
        return lines;
    }
    w.Label(u"Statik yükseklik");
    if (sizing.staticGiven) {
        w.Text(u"Hst = ").Number(sizing.staticHeight).Text(u" m (girilen)");
    } else {
        w.Text(u"Hst = N × H = ").Number(sizing.staticHeight);
        w.Text(u" m (kazan dairesi binanın en altında varsayılır)");
    }
    push();
    w.Label(u"Statik basınç").Text(u"pst = Hst / 10 = ").Number(sizing.staticHeight);
    w.Text(u" / 10 = ").Number(sizing.staticPressure).Text(u" bar");
    push();
    w.Label(u"Kuralın p0 ve pe").Text(u"p0 = pst = ").Number(sizing.staticPressure);
    w.Text(u" bar, pe = p0 + 1 = ").Number(sizing.ruleFinal).Text(u" bar");
    push();
    w.Label(u"Kuralın ventili");
    // The flag was set from the same ruleFinal that ValveFor was given, so the formula printed is
    // the one used: pe = 2.5 gives 2.5 + 0.5 = 3, and pe = 5.4 gives 5.4 / 0.9 = 6.
    if (sizing.ruleValveAddsHalfBar) {
        w.Constant(u"psv = pe + 0.5 = ");
    } else {
        w.Constant(u"psv = pe / 0.9 = ");
    }
    w.Number(sizing.ruleValve).Text(u" bar");
    push();
    return lines;
}

std::vector<std::u16string> TankWorkingLines(const TankSizing& sizing,
                                             const TFormatSettings& settings) {
    std::vector<std::u16string> lines;
    Writer w(settings);
    const auto push = [&] { lines.push_back(w.Take()); };
    w.Label(u"Kurala göre depo").Text(u"V = ").Number(sizing.volume).Text(u" lt → ");
    if (sizing.tank && !NoTankForVolume(sizing)) {
        w.Tank(sizing.tank).Text(u" lt");
    } else {
        w.Text(u"yok, ").Text(NoTankReason(sizing));
    }
    push();
    w.Label(u"Ön basınç").Constant(u"p0 = max(pst + pay; 0.5) = max(");
    w.Number(sizing.staticPressure).Text(u" + ").Number(sizing.margin).Constant(u"; 0.5) = ");
    if (sizing.inRange) {
        w.Number(sizing.precharge).Text(u" bar");
    } else {
        w.Text(u"değerler hesap aralığının dışında");
    }
    push();
    return lines;
}

std::vector<std::u16string> CheckWorkingLines(const TankSizing& sizing,
                                              const TFormatSettings& settings) {
    std::vector<std::u16string> lines;
    Writer w(settings);
    const auto push = [&] { lines.push_back(w.Take()); };
    // Only these two outcomes have every step below filled in; for the others the figures would be
    // unset or left over from a failed step.
    if (sizing.check != CheckOutcome::Sized && sizing.check != CheckOutcome::ValveTooLow) {
        return lines;
    }
    // Written once by a writer of its own, because both the density line and the expansion line
    // quote it.
    const std::u16string t = [&] {
        Writer temperature(settings);
        return temperature.Number(sizing.temperature).Text(u" °C").Take();
    }();
    w.Label(u"Su hacmi").Text(u"Vs = W = ").Number(sizing.waterContent).Text(u" lt");
    push();
    w.Label(u"Yoğunluk").Text(u"ρ(10 °C) = ").Number(sizing.fillDensity).Text(u" kg/m³, ρ(");
    w.Text(t).Text(u") = ").Number(sizing.flowDensity).Text(u" kg/m³ (Kell 1975)");
    push();
    w.Label(u"Genleşme oranı").Text(u"e = ρ(10 °C) / ρ(").Text(t).Text(u") − 1 = ");
    w.Number(sizing.expansion);
    push();
    w.Label(u"Genleşme hacmi").Text(u"Ve = e × Vs = ").Number(sizing.expansion).Text(u" × ");
    w.Number(sizing.waterContent).Text(u" = ").Number(sizing.expansionVolume).Text(u" lt");
    push();
    w.Label(u"Su rezervi").Constant(u"Vwr = max(0.005 × Vs; 3) = max(0.005 × ");
    w.Number(sizing.waterContent).Text(u"; 3) = ").Number(sizing.reserve).Text(u" lt");
    push();
    w.Label(u"Son basınç");
    // Repeats the choice FinalPressure makes at 5 bar, so the two must change together. A 5 bar
    // valve shows 5 − 0.5, and a 6 bar one 0.9 × 6 = 5.4.
    if (sizing.valve <= 5) {
        w.Constant(u"pe = psv − 0.5 = ").Number(sizing.valve).Constant(u" − 0.5 = ");
    } else {
        w.Constant(u"pe = 0.9 × psv = 0.9 × ").Number(sizing.valve).Text(u" = ");
    }
    w.Number(sizing.finalPressure).Text(u" bar");
    push();
    if (sizing.check == CheckOutcome::ValveTooLow) {
        w.Label(u"EN 12828 hacmi").Text(u"pe = ").Number(sizing.finalPressure);
        w.Text(u" bar ≤ p0 = ").Number(sizing.precharge);
        w.Text(u" bar: yetersiz, emniyet ventili ").Number(sizing.valveNeeded);
        w.Text(u" bardan yüksek ayarlanmalı");
        push();
    } else {
        // The operands shown are the stored doubles Check itself worked from, so a reader can redo
        // the sum from the line.
        w.Label(u"EN 12828 hacmi").Text(u"Vn = (Ve + Vwr) × (pe + 1) / (pe − p0) = (");
        w.Number(sizing.expansionVolume).Text(u" + ").Number(sizing.reserve).Text(u") × (");
        w.Number(sizing.finalPressure).Text(u" + 1) / (").Number(sizing.finalPressure);
        w.Text(u" − ").Number(sizing.precharge).Text(u") = ").Number(sizing.vessel).Text(u" lt");
        push();
        w.Label(u"EN 12828 depo").Text(u"Vn = ").Number(sizing.vessel).Text(u" lt → ");
        if (sizing.vesselTank) {
            w.Tank(sizing.vesselTank).Text(u" lt");
        } else {
            w.Text(u"yok, 1000 depodan fazlası gerekir");
        }
        w.Text(u"; V / Vn = ").Number(sizing.ratio);
        push();
    }
    return lines;
}

// The words are appended to the empty cells rather than assigned: GCC 12 at -O3 warns falsely
// (-Wrestrict) on assigning a literal to a string, which the Windows build treats as an error.
TankCells TankCellsOf(const TankSizing& sizing, const TFormatSettings& settings) {
    TankCells cells;
    if (NoTankForVolume(sizing)) {
        cells.tank.append(u"-");
        cells.precharge.append(u"-");
    } else {
        // A volume needing too many tanks gets a dash here but keeps its pre-charge, unlike the
        // branch above.
        cells.tank = sizing.tank ? std::u16string{} : u"-";
        AppendTank(cells.tank, sizing.tank);
        AppendGeneral15(cells.precharge, sizing.precharge, settings);
    }
    switch (sizing.check) {
    // The vessel cells stay empty when no check was asked for, which sets this apart from the dash
    // of a check without a result.
    case CheckOutcome::NotAsked:
        break;
    case CheckOutcome::ValveTooLow:
        cells.vessel.append(u"yetersiz");
        cells.vesselTank.append(u"yetersiz");
        break;
    case CheckOutcome::Sized:
        AppendGeneral15(cells.vessel, sizing.vessel, settings);
        AppendTank(cells.vesselTank, sizing.vesselTank);
        // AppendTank writes nothing for an empty choice, so the dash is added here to keep the
        // cell from looking like an unasked check.
        if (!sizing.vesselTank) {
            cells.vesselTank.append(u"-");
        }
        break;
    case CheckOutcome::NoMeaning:
    case CheckOutcome::OutOfRange:
        cells.vessel.append(u"-");
        cells.vesselTank.append(u"-");
        break;
    }
    return cells;
}

} // namespace calc
