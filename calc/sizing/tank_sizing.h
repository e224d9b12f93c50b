#pragma once

// What follows the volume V: the pressures the rule assumes, the tank to buy with its
// pre-charge, and EN 12828's vessel volume Vn beside V as a check.
//
// The rule V = 0,0336 · k · P · (N·H/10 + 2) is the standard's Vn = e · Vs · (pe + 1) / (pe − p0)
// with e = 0,0336 (water at about 87 °C), Vs = k · P, p0 = pst = N·H/10, pe = p0 + 1 bar and no
// water reserve. So it presumes a safety valve of about pst + 1,5 bar and a boiler room at the
// bottom of the building; the check makes those explicit and sizes by the standard instead.
//
// Every value is worked in extended arithmetic from the doubles before it and rounded to
// double once, at the end of its step, as V is, so that the working checks by hand and the
// digits are the same on every platform.

#include "failure.h"
#include "format_settings.h"
#include "tank_selection.h"
#include "tank_volume.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The user's choices beside the rule's four inputs.
struct TankOptions {
    // Hst, m: the height of the system's top above the tank. None: N·H, the boiler room at the
    // bottom of the building.
    std::optional<double> staticHeight;
    double margin = 0.2; // bar, added to pst for the pre-charge
    TankSeries series = DefaultTankSeries();
    bool check = false;      // the standard's check asked for
    double valve = 3;        // psv, bar
    double temperature = 90; // t, the highest flow temperature, °C
};

// The ranges the options are read in.
inline constexpr double kMinMargin = 0;
inline constexpr double kMaxMargin = 1;
inline constexpr double kMinValve = 1;
inline constexpr double kMaxValve = 10;
inline constexpr double kMinFlowCelsius = 30;
inline constexpr double kMaxFlowCelsius = 100;

// An option's value read from text, or why it cannot be read (a Turkish message quoting it).
struct OptionReading {
    double value = 0;
    Failure failure;
};

// Each reads a decimal text with `separator`, as the rule's inputs are read, and refuses one
// outside its range; nothing is clamped.
[[nodiscard]] OptionReading ReadStaticHeight(std::u16string_view text, char16_t separator);
[[nodiscard]] OptionReading ReadMargin(std::u16string_view text, char16_t separator);
[[nodiscard]] OptionReading ReadValve(std::u16string_view text, char16_t separator);
[[nodiscard]] OptionReading ReadFlowTemperature(std::u16string_view text, char16_t separator);

// How the standard's check came out.
enum class CheckOutcome {
    NotAsked,
    NoMeaning,   // P, H or N not above 0: no building to check
    ValveTooLow, // pe ≤ p0: no vessel can work; valveNeeded says what to exceed
    Sized,       // Vn and its tank
    OutOfRange,  // a value passed the double range
};

struct TankSizing {
    // Whether every value below fits a double; if not, nothing below is of use.
    bool inRange = true;
    bool staticGiven = false;
    double staticHeight = 0;          // Hst, m
    double staticPressure = 0;        // pst = Hst / 10, bar
    double ruleFinal = 0;             // the rule's pe = pst + 1, bar
    double ruleValve = 0;             // the valve whose final pressure that is, bar
    bool ruleValveAddsHalfBar = true; // ruleValve is pe + 0,5 bar (else pe / 0,9)
    double margin = 0;                // bar
    double precharge = 0;             // p0 = max(pst + margin, 0,5), bar
    bool floorApplies = false;        // p0 is the 0,5 bar floor
    double volume = 0;                // V, lt
    TankChoice tank;                  // V's tank; none for V ≤ 0 or beyond the count

    CheckOutcome check = CheckOutcome::NotAsked;
    double valve = 0;             // psv, bar
    double temperature = 0;       // t, °C
    double fillDensity = 0;       // ρ(10 °C), kg/m³
    double flowDensity = 0;       // ρ(t), kg/m³
    double expansion = 0;         // e = ρ(10) / ρ(t) − 1
    double waterContent = 0;      // Vs = W = k · P, lt
    double expansionVolume = 0;   // Ve = e · Vs, lt
    double reserve = 0;           // Vwr = max(0,005 · Vs, 3), lt
    double finalPressure = 0;     // pe, bar
    double valveNeeded = 0;       // ValveTooLow: the setting the valve must exceed, bar
    double vessel = 0;            // Vn, lt
    TankChoice vesselTank;        // Vn's tank
    double ratio = 0;             // V / Vn
    bool narrow = false;          // pe − p0 < 0,5 bar: a higher valve gives a much smaller tank
    bool ruleValveHigher = false; // the rule presumes a higher valve than psv
};

// The sizing for a calculation that gave its volume (all of `working`'s steps done).
[[nodiscard]] TankSizing SizeTank(const TankVolumeWorking& working, const TankOptions& options);

// The lines under the result, in short Turkish, with the separator of `settings`:
//   TankLine     "Kurala göre depo: 100 lt, ön basınç 1,7 bar"
//   CheckLines   "EN 12828 (3 bar, 90 °C): Vn = 147,48… lt, önerilen depo 150 lt, V/Vn = 0,66…",
//                or why there is no number, then a line for each note that applies
//   NoteLines    what the rule's volume assumes of the pre-charge, and why the floor applies
[[nodiscard]] std::u16string TankLine(const TankSizing& sizing, const TFormatSettings& settings);
[[nodiscard]] std::vector<std::u16string> CheckLines(const TankSizing& sizing,
                                                     const TFormatSettings& settings);
[[nodiscard]] std::vector<std::u16string> NoteLines(const TankSizing& sizing,
                                                    const TFormatSettings& settings);

// The working after V's, a line a step as V's working writes it, in three parts:
//   AssumptionLines    what the rule assumes: Hst, pst, its p0 and pe, the valve it presumes
//   TankWorkingLines   V's tank and the pre-charge p0
//   CheckWorkingLines  each step of the check, when it gave a number or found the valve too
//                      low (nothing otherwise: CheckLines says why)
[[nodiscard]] std::vector<std::u16string> AssumptionLines(const TankSizing& sizing,
                                                          const TFormatSettings& settings);
[[nodiscard]] std::vector<std::u16string> TankWorkingLines(const TankSizing& sizing,
                                                           const TFormatSettings& settings);
[[nodiscard]] std::vector<std::u16string> CheckWorkingLines(const TankSizing& sizing,
                                                            const TFormatSettings& settings);

// The cells that batch mode and the CSV write: the tank ("100", "2×1000", or "-" for none) and
// p0 ("-" with no tank for V ≤ 0); Vn and its tank, "yetersiz" in both when the valve is too
// low, "-" where the check has no number.
struct TankCells {
    std::u16string tank;
    std::u16string precharge;
    std::u16string vessel;
    std::u16string vesselTank;
};
[[nodiscard]] TankCells TankCellsOf(const TankSizing& sizing, const TFormatSettings& settings);

} // namespace calc
