#pragma once

// The worked results of the calculator, inputs and the result field's text, in one table that
// the calculation's, the command-line tool's, the window's and the page's tests and the
// benchmarks all read, so that a row is written, and corrected, once: worked_rows.tsv, made
// into constants here.

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace worked {

// One calculation as the window holds it, every text written with the comma as decimal
// separator (UTF-8). With the full stop as separator the same row holds with "." in place of
// "," in every text (see WithSeparator).
struct Row {
    std::string_view capacity; // Edit1, boiler capacity in kW
    std::string_view height;   // Edit2, storey height in m
    std::string_view storeys;  // Edit3, number of storeys
    int radiator;              // ComboBox1's item: 0 panel, 1 cast sectional radiators
    std::string_view volume;   // Edit4 afterwards
    bool everyday;             // a real building: what the benchmarks time
};

// The rows of worked_rows.tsv, in its order, as kRows; and the first row's working, with the
// comma as separator, one line for each step, as kFirstRowWorking.
#include "worked_rows_data.inc"

// `text` with every comma replaced by `separator`.
inline std::string WithSeparator(std::string_view text, char separator) {
    std::string replaced(text);
    for (char& c : replaced) {
        if (c == ',') {
            c = separator;
        }
    }
    return replaced;
}

// The lines of `text`, each ended by a line feed.
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// How a row shows in a test's report (GoogleTest finds it by its argument's namespace).
inline void PrintTo(const Row& row, std::ostream* out) {
    *out << row.capacity << " kW, " << row.height.substr(0, 30) << " m, " << row.storeys
         << " storeys, radiator " << row.radiator;
}

} // namespace worked
