// What the web page calls of the calculation: the same calc/ code as the window's, compiled to
// WebAssembly. The page's module (web/main.js) holds no rule of its own; each decision the
// window makes through calc/ the page makes through these functions.
//
// The calls are plain C functions over the module's memory (exchange.h says how texts and
// numbers go in and out; web/calculator.js loads the module and wraps them).
// To add a call: write `GENLESME_CALL int genlesme_<name>(...)` below, taking its texts with
// Texts(lengths...) and giving back through its return value, Out and NumbersOut; then give it
// a method in web/calculator.js that calls call('<name>', ...) and reads what it gave back.

#include "exchange.h"
#include "field_editing.h"
#include "float_format.h"
#include "format_settings.h"
#include "key_filters.h"
#include "shown_message.h"
#include "tank_chart.h"
#include "tank_sizing.h"
#include "tank_volume.h"
#include "working_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using genlesme::wasm::NumbersOut;
using genlesme::wasm::Out;
using genlesme::wasm::Texts;

namespace {

// An ASCII text (a language tag) in UTF-16.
std::u16string ToUtf16(std::string_view ascii) {
    return {ascii.cbegin(), ascii.cend()};
}

// The kinds that a call takes go by name, as the page has them (a field's data-keys, an edit of
// web/typing.js), and these tables are their one definition: the page passes the name as it is,
// and a name that is not here is refused (UnknownName) rather than taken for another kind.
template <typename Value, std::size_t Size>
using Names = std::array<std::pair<std::u16string_view, Value>, Size>;

using Filter = char16_t (*)(char16_t) noexcept;
// The kinds of field by the keys they let through.
constexpr Names<Filter, 2> FieldKinds{{
    {u"decimal", calc::FilterPageDecimalKey}, // capacity, storey height
    {u"integer", calc::FilterIntegerKey},     // storeys
}};

using EditKind = calc::SelectorEdit::Kind;
// The kinds of edit in the selector: typed text over the selection, Backspace, and any other
// change, which gives the new text and selection.
constexpr Names<EditKind, 3> EditKinds{{
    {u"type", EditKind::Type},
    {u"backspace", EditKind::Backspace},
    {u"change", EditKind::Change},
}};

// The value named `name` in `table`, or none.
template <typename Value, std::size_t Size>
const Value* Named(const Names<Value, Size>& table, std::u16string_view name) {
    const auto* found = std::find_if(table.cbegin(), table.cend(),
                                     [name](const auto& entry) { return entry.first == name; });
    return found == table.cend() ? nullptr : &found->second;
}

// The selector's items, once the page has given them.
std::optional<std::vector<std::u16string>> SelectorItems;

calc::TFormatSettings SettingsFor(std::int32_t separator) {
    return calc::FormatSettingsWithSeparator(
        static_cast<char32_t>(std::clamp(separator, 0, 0xFFFF)));
}

// The options of the tank and the check as the page gives them, each a text ("" for the
// default) but for whether the check is open; the first that cannot be read names itself.
struct TankTexts {
    std::u16string_view staticHeight, margin, sizes, valve, temperature;
    bool check;
};

// Which option could not be read, as NumbersOut[0] tells the page.
enum class OptionAtFault : std::int32_t { StaticHeight, Margin, Sizes, Valve, Temperature };

std::optional<std::pair<OptionAtFault, calc::Failure>>
ReadTankOptions(const TankTexts& texts, char16_t separator, calc::TankOptions& options) {
    const auto read = [separator](std::u16string_view text, auto reader, double& into) {
        calc::OptionReading reading = reader(text, separator);
        into = reading.value;
        return std::move(reading.failure);
    };
    options.check = texts.check;
    if (!texts.staticHeight.empty()) {
        double height = 0;
        if (auto failure = read(texts.staticHeight, calc::ReadStaticHeight, height)) {
            return std::pair{OptionAtFault::StaticHeight, std::move(failure)};
        }
        options.staticHeight = height;
    }
    if (!texts.margin.empty()) {
        if (auto failure = read(texts.margin, calc::ReadMargin, options.margin)) {
            return std::pair{OptionAtFault::Margin, std::move(failure)};
        }
    }
    if (!texts.sizes.empty()) {
        calc::TankSeriesReading series = calc::ReadTankSeries(texts.sizes);
        if (series.failure) {
            return std::pair{OptionAtFault::Sizes, std::move(series.failure)};
        }
        options.series = std::move(series.series);
    }
    if (!texts.valve.empty()) {
        if (auto failure = read(texts.valve, calc::ReadValve, options.valve)) {
            return std::pair{OptionAtFault::Valve, std::move(failure)};
        }
    }
    if (!texts.temperature.empty()) {
        if (auto failure =
                read(texts.temperature, calc::ReadFlowTemperature, options.temperature)) {
            return std::pair{OptionAtFault::Temperature, std::move(failure)};
        }
    }
    return std::nullopt;
}

// A record as the page reads it (web/calculator.js): a line "key<TAB>value" for each value; a
// key given more than once is a list.
class Record {
public:
    Record(std::u16string& out, const calc::TFormatSettings& settings)
        : out_(out), settings_(settings) {
        out_.clear();
    }

    void Text(std::u16string_view key, std::u16string_view value) {
        out_.append(key).append(1, u'\t').append(value).append(1, u'\n');
    }
    void Number(std::u16string_view key, double value) {
        out_.append(key).append(1, u'\t');
        calc::AppendGeneral15(out_, value, settings_);
        out_.append(1, u'\n');
    }
    void Flag(std::u16string_view key, bool value) { Text(key, value ? u"1" : u"0"); }
    void Lines(std::u16string_view key, const std::vector<std::u16string>& lines) {
        for (const std::u16string& line : lines) {
            Text(key, line);
        }
    }

private:
    std::u16string& out_;
    const calc::TFormatSettings& settings_;
};

constexpr std::array<std::u16string_view, 5> kCheckOutcomes = {
    u"notAsked", u"noMeaning", u"valveTooLow", u"sized", u"outOfRange"};

std::u16string TankText(calc::TankChoice tank) {
    std::u16string text;
    calc::AppendTank(text, tank);
    return text;
}

void WriteSizing(Record& record, const calc::TankSizing& sizing, const calc::TankOptions& options,
                 const calc::TFormatSettings& settings) {
    record.Flag(u"inRange", sizing.inRange);
    record.Number(u"volume", sizing.volume);
    record.Text(u"tank", TankText(sizing.tank));
    record.Number(u"tankCount", sizing.tank.count);
    record.Number(u"tankSize", sizing.tank.size);
    record.Number(u"precharge", sizing.precharge);
    record.Flag(u"floorApplies", sizing.floorApplies);
    record.Number(u"margin", sizing.margin);
    record.Flag(u"staticGiven", sizing.staticGiven);
    record.Number(u"staticHeight", sizing.staticHeight);
    record.Number(u"staticPressure", sizing.staticPressure);
    record.Number(u"ruleFinal", sizing.ruleFinal);
    record.Number(u"ruleValve", sizing.ruleValve);
    record.Text(u"sizes", calc::TankSeriesText(options.series));
    record.Text(u"check", kCheckOutcomes.at(static_cast<std::size_t>(sizing.check)));
    record.Number(u"valve", options.valve);
    record.Number(u"temperature", options.temperature);
    if (sizing.check == calc::CheckOutcome::Sized ||
        sizing.check == calc::CheckOutcome::ValveTooLow) {
        record.Number(u"fillDensity", sizing.fillDensity);
        record.Number(u"flowDensity", sizing.flowDensity);
        record.Number(u"expansion", sizing.expansion);
        record.Number(u"waterContent", sizing.waterContent);
        record.Number(u"expansionVolume", sizing.expansionVolume);
        record.Number(u"reserve", sizing.reserve);
        record.Number(u"finalPressure", sizing.finalPressure);
        record.Flag(u"ruleValveHigher", sizing.ruleValveHigher);
    }
    if (sizing.check == calc::CheckOutcome::ValveTooLow) {
        record.Number(u"valveNeeded", sizing.valveNeeded);
    }
    if (sizing.check == calc::CheckOutcome::Sized) {
        record.Number(u"vessel", sizing.vessel);
        record.Text(u"vesselTank", TankText(sizing.vesselTank));
        record.Number(u"ratio", sizing.ratio);
        record.Flag(u"narrow", sizing.narrow);
    }
    const calc::TankCells cells = calc::TankCellsOf(sizing, settings);
    record.Text(u"tankCell", cells.tank);
    record.Text(u"prechargeCell", cells.precharge);
    record.Text(u"vesselCell", cells.vessel);
    record.Text(u"vesselTankCell", cells.vesselTank);
    record.Text(u"tankLine", calc::TankLine(sizing, settings));
    record.Lines(u"note", calc::NoteLines(sizing, settings));
    record.Lines(u"checkLine", calc::CheckLines(sizing, settings));
    record.Lines(u"assumption", calc::AssumptionLines(sizing, settings));
    record.Lines(u"tankWorking", calc::TankWorkingLines(sizing, settings));
    record.Lines(u"checkWorking", calc::CheckWorkingLines(sizing, settings));
}

// What genlesme_size_tank and genlesme_tank_chart answer.
enum TankAnswer : std::int32_t { NoVolume = 0, Sized = 1, OptionRefused = 2 };

// The rule's inputs and the options for both calls; gives the answer when it is not Sized.
std::optional<TankAnswer> Prepare(const TankTexts& texts, char16_t separator,
                                  calc::TankOptions& options) {
    if (auto fault = ReadTankOptions(texts, separator, options)) {
        Out[0] = calc::ShownMessage(fault->second.message);
        Out[2] = ToUtf16(fault->second.language);
        NumbersOut[0] = static_cast<std::int32_t>(fault->first);
        return OptionRefused;
    }
    return std::nullopt;
}

} // namespace

// The exported calls take each text as its length and each number as itself, all 32-bit
// integers by the module's plain C interface: their order is the page's, named in
// web/calculator.js, and no type can tell them apart.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)

// "Hesapla": the texts of the three inputs as the fields hold them, the selector's item (-1:
// none) and the decimal separator in force (a code unit; 0 or a surrogate falls back as a
// locale's separator does). Returns 1 with the result field's new text in Out[0], or 0 with
// the message the error dialog shows there and its language tag in Out[2]; Out[1] holds the
// working, one line a step ("Hesap adımları"), the steps done before a failure.
GENLESME_CALL std::int32_t genlesme_calculate(std::int32_t capacityLength,
                                              std::int32_t heightLength, std::int32_t storeysLength,
                                              std::int32_t radiatorIndex, std::int32_t separator) {
    const auto [capacity, height, storeys] = Texts(capacityLength, heightLength, storeysLength);
    const calc::TFormatSettings settings = SettingsFor(separator);
    calc::TankVolumeWorking working;
    const calc::TankVolumeResult result = calc::CalculateTankVolume(
        {std::u16string(capacity), std::u16string(height), std::u16string(storeys),
         static_cast<calc::RadiatorType>(radiatorIndex)},
        settings, working);
    Out[0] = result.failure ? calc::ShownMessage(result.failure.message) : result.volume;
    Out[2] = ToUtf16(result.failure.language);
    Out[1] = calc::WorkingText(working, static_cast<calc::RadiatorType>(radiatorIndex), settings);
    return result.failure ? 0 : 1;
}

// The separator the page reads and writes numbers with, whatever the browser's language: the
// one its fields let through (a code unit).
GENLESME_CALL std::int32_t genlesme_typed_separator() {
    return calc::TypedDecimalSeparator;
}

// The code units of a typed or composed text that a field lets through, each judged on its own
// as a typed key is and written as the field takes it, in Out[0]; returns 0. `field` is the
// name of the field's kind (FieldKinds, refused where it is not there).
GENLESME_CALL std::int32_t genlesme_kept_typed(std::int32_t fieldLength, std::int32_t typedLength) {
    const auto [field, typed] = Texts(fieldLength, typedLength);
    const Filter* filter = Named(FieldKinds, field);
    if (filter == nullptr) {
        return genlesme::wasm::UnknownName;
    }
    Out[0].clear();
    for (const char16_t unit : typed) {
        if (const char16_t taken = (*filter)(unit); taken != u'\0') {
            Out[0] += taken;
        }
    }
    return 0;
}

// A single-line field's text after an insertion, `caret` just after it: the inserted text up
// to its first line break (calc::SingleLineText). The text in Out[0]; returns the caret.
GENLESME_CALL std::int32_t genlesme_single_line_text(std::int32_t textLength, std::int32_t caret) {
    const auto [text] = Texts(textLength);
    calc::FieldText kept = calc::SingleLineText(text, caret);
    Out[0] = std::move(kept.text);
    return kept.caret;
}

// What one Backspace (`forward` 0) or Delete (1) removes from a field's text with the given
// selection (calc::DeletedRange): returns its start, its end in NumbersOut[0].
GENLESME_CALL std::int32_t genlesme_deleted_range(std::int32_t textLength, std::int32_t start,
                                                  std::int32_t end, std::int32_t forward) {
    const auto [text] = Texts(textLength);
    const calc::TextRange deleted =
        calc::DeletedRange(text, {.start = start, .end = end}, forward != 0);
    NumbersOut[0] = deleted.end;
    return deleted.start;
}

// Gives the selector's items, each ended by a line feed (an item is one line), for every
// genlesme_edit_selector after it.
GENLESME_CALL void genlesme_set_selector_items(std::int32_t itemsLength) {
    const auto [itemsText] = Texts(itemsLength);
    SelectorItems.emplace();
    for (std::size_t start = 0; start < itemsText.size();) {
        const std::size_t end = std::min(itemsText.find(u'\n', start), itemsText.size());
        SelectorItems->emplace_back(itemsText.substr(start, end - start));
        start = end + 1;
    }
}

// The selector after an edit (calc::EditSelector) among the items given before: its text,
// selection and item before, and the edit, `kind` the name of its kind (EditKinds) with its
// text and, for a change, its selection. Returns 1 where the typed text was completed, else 0;
// the new text in Out[0], its selection and item in NumbersOut[0..2]. Refused (NotReady) where
// the items have not been given.
GENLESME_CALL std::int32_t
genlesme_edit_selector(std::int32_t textLength, std::int32_t selectionStart,
                       std::int32_t selectionEnd, std::int32_t item, std::int32_t kindLength,
                       std::int32_t editTextLength, std::int32_t editStart, std::int32_t editEnd) {
    const auto [text, kindName, editText] = Texts(textLength, kindLength, editTextLength);
    const EditKind* kind = Named(EditKinds, kindName);
    if (kind == nullptr) {
        return genlesme::wasm::UnknownName;
    }
    if (!SelectorItems) {
        return genlesme::wasm::NotReady;
    }
    calc::SelectorEdited edited = calc::EditSelector(
        *SelectorItems,
        {.text = std::u16string(text),
         .selectionStart = selectionStart,
         .selectionEnd = selectionEnd,
         .item = item},
        {.kind = *kind, .text = editText, .selectionStart = editStart, .selectionEnd = editEnd});
    Out[0] = std::move(edited.state.text);
    NumbersOut[0] = edited.state.selectionStart;
    NumbersOut[1] = edited.state.selectionEnd;
    NumbersOut[2] = edited.state.item;
    return edited.completed ? 1 : 0;
}

// The tank and the check beside V ("Kurala göre depo", "EN 12828 ile karşılaştır"): the rule's
// inputs as for genlesme_calculate, then the options as texts, each "" for its default: the
// static height Hst in m (default N·H), the pre-charge margin in bar (0,2), the tank sizes as
// "8,12,18" (the default series), the valve setting in bar (3) and the flow temperature in °C
// (90), and whether the check is open (`check` 1). Returns:
//   1  Out[0] holds the sizing as a record (web/calculator.js reads it), every number rendered
//      as results are, with the separator;
//   0  V itself failed (genlesme_calculate says why); nothing else;
//   2  an option cannot be read: Out[0] the Turkish message as the error dialog shows it,
//      Out[2] its language, NumbersOut[0] which option (0 static height, 1 margin, 2 sizes,
//      3 valve, 4 temperature).
GENLESME_CALL std::int32_t genlesme_size_tank(std::int32_t capacityLength,
                                              std::int32_t heightLength, std::int32_t storeysLength,
                                              std::int32_t radiatorIndex, std::int32_t separator,
                                              std::int32_t staticLength, std::int32_t marginLength,
                                              std::int32_t sizesLength, std::int32_t valveLength,
                                              std::int32_t temperatureLength, std::int32_t check) {
    const auto [capacity, height, storeys, staticHeight, margin, sizes, valve, temperature] =
        Texts(capacityLength, heightLength, storeysLength, staticLength, marginLength, sizesLength,
              valveLength, temperatureLength);
    const calc::TFormatSettings settings = SettingsFor(separator);
    calc::TankOptions options;
    if (auto refused = Prepare({staticHeight, margin, sizes, valve, temperature, check != 0},
                               settings.DecimalSeparator, options)) {
        return *refused;
    }
    calc::TankVolumeWorking working;
    if (calc::CalculateTankVolume({std::u16string(capacity), std::u16string(height),
                                   std::u16string(storeys),
                                   static_cast<calc::RadiatorType>(radiatorIndex)},
                                  settings, working)
            .failure) {
        return NoVolume;
    }
    Record record(Out[0], settings);
    WriteSizing(record, calc::SizeTank(working, options), options, settings);
    return Sized;
}

// The chart beside the sizing: the same arguments as genlesme_size_tank (the check counts as
// open), and V and Vn for the same building with 1 up to twice its storeys, at most 100.
// Returns 1 with Out[0] holding a line a storey count, tab-separated: n, V, V's tank, Vn (or
// "yetersiz"), Vn's tank (or "yetersiz"), each as the table shows it with the separator, then V
// and Vn again with the full stop for drawing (Vn "" where the valve is too low); NumbersOut[0]
// is the first storey count from which the valve no longer serves (0: it serves them all),
// NumbersOut[1] the number of lines. No lines for fewer than 1 storey. 0 and 2 as
// genlesme_size_tank.
GENLESME_CALL std::int32_t
genlesme_tank_chart(std::int32_t capacityLength, std::int32_t heightLength,
                    std::int32_t storeysLength, std::int32_t radiatorIndex, std::int32_t separator,
                    std::int32_t staticLength, std::int32_t marginLength, std::int32_t sizesLength,
                    std::int32_t valveLength, std::int32_t temperatureLength) {
    const auto [capacity, height, storeys, staticHeight, margin, sizes, valve, temperature] =
        Texts(capacityLength, heightLength, storeysLength, staticLength, marginLength, sizesLength,
              valveLength, temperatureLength);
    const calc::TFormatSettings settings = SettingsFor(separator);
    calc::TankOptions options;
    if (auto refused = Prepare({staticHeight, margin, sizes, valve, temperature, true},
                               settings.DecimalSeparator, options)) {
        return *refused;
    }
    const calc::TankVolumeInputs inputs{std::u16string(capacity), std::u16string(height),
                                        std::u16string(storeys),
                                        static_cast<calc::RadiatorType>(radiatorIndex)};
    if (calc::CalculateTankVolume(inputs, settings).failure) {
        return NoVolume;
    }
    const calc::TankChart chart = calc::ChartTank(inputs, settings, options);
    std::u16string& out = Out[0];
    out.clear();
    NumbersOut[0] = chart.firstTooLow;
    NumbersOut[1] = static_cast<std::int32_t>(chart.rows.size()); // at most 100
    const calc::TFormatSettings point{u'.'};
    for (const calc::ChartRow& row : chart.rows) {
        const calc::TankSizing& sizing = row.sizing;
        const calc::TankCells cells = calc::TankCellsOf(sizing, settings);
        const std::string digits = std::to_string(row.storeys);
        out.append(digits.cbegin(), digits.cend()).append(1, u'\t');
        calc::AppendGeneral15(out, sizing.volume, settings);
        out.append(1, u'\t').append(cells.tank).append(1, u'\t').append(cells.vessel);
        out.append(1, u'\t').append(cells.vesselTank).append(1, u'\t');
        calc::AppendGeneral15(out, sizing.volume, point);
        out.append(1, u'\t');
        if (sizing.check == calc::CheckOutcome::Sized) {
            calc::AppendGeneral15(out, sizing.vessel, point);
        }
        out.append(1, u'\n');
    }
    return Sized;
}

// NOLINTEND(bugprone-easily-swappable-parameters)
