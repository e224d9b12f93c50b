#pragma once

// The worked results of the calculator, inputs and the result field's text, in one table that
// the calculation's, the command-line tool's and the window's tests and the benchmarks all
// read, so that a row is written, and corrected, once.

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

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

namespace detail {

// "1" followed by 308 zeros: 10 to the 308th, written out as a user could type it.
inline constexpr auto kOneE308 = [] {
    std::array<char, 309> digits{};
    digits.fill('0');
    digits[0] = '1';
    return digits;
}();

} // namespace detail

// clang-format off
inline constexpr std::array kRows = {
    //  Edit1               Edit2    Edit3   item  Edit4                   everyday
    Row{"100",              "3",     "5",    0,    "97,608 lt",            true},
    Row{"100",              "3",     "5",    1,    "141,12 lt",            true},
    Row{"0",                "0",     "0",    0,    "0 lt",                 false},
    Row{"24",               "2,8",   "3",    0,    "19,0084608 lt",        true},
    Row{"35",               "3",     "10",   1,    "70,56 lt",             true},
    Row{"1",                "1",     "1",    0,    "0,585648 lt",          false},
    Row{"12,5",             "2,75",  "4",    0,    "10,8066 lt",           true},
    Row{"1000000",          "3",     "100",  1,    "12902400 lt",          false},
    Row{"0,1",              "0,1",   "1",    0,    "0,05605488 lt",        false},
    Row{"0,0001",           "0",     "0",    0,    "5,5776E-5 lt",         false},
    Row{"100000000000000",  "3",     "100",  1,    "1,29024E15 lt",        false},
    Row{"100",              ",",     "5",    0,    "55,776 lt",            false},
    Row{"100",              "3",     "-10",  0,    "-27,888 lt",           false},
    // Plain double arithmetic gives a last digit 5 in the next two.
    Row{"1373,281",         "4,178", "34",   0,    "6206,27730468346 lt",  true},
    Row{"403,5813",         "2,4697","3",    1,    "446,011784460346 lt",  true},
    // Rounding the exact expansion of the double would give 6696,5119938936.
    Row{"1403,7308",        "4,1961","36",   0,    "6696,51199389361 lt",  true},
    // Starting from the shortest round-trip digits would give ...0343.
    Row{"1249,409",         "3,736", "27",   0,    "4211,60573090342 lt",  true},
    // Depends on the digits being accumulated with a rounding after each one.
    Row{"100", "922499807379666813400000000", "1", 0, "2,57266746282042E27 lt", false},
    // N × H passes the double range before the division by 10 brings it back.
    Row{"1", {detail::kOneE308.data(), detail::kOneE308.size()}, "5", 0, "1,3944E307 lt", false},
    // More everyday buildings; plain double arithmetic agrees on these.
    Row{"850",              "3,2",   "12",   1,    "2001,4848 lt",         true},
    Row{"64,5",             "2,9",   "2",    0,    "46,4084208 lt",        true},
    Row{"1800",             "3,5",   "40",   1,    "11612,16 lt",          true},
    Row{"250",              "3,05",  "8",    0,    "309,5568 lt",          true},
    Row{"18",               "2,6",   "1",    1,    "16,402176 lt",         true},
    Row{"560,75",           "3,3",   "15",   0,    "1086,854622 lt",       true},
    Row{"1000",             "4,5",   "20",   1,    "4435,2 lt",            true},
};
// clang-format on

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

// How a row shows in a test's report (GoogleTest finds it by its argument's namespace).
inline void PrintTo(const Row& row, std::ostream* out) {
    *out << row.capacity << " kW, " << row.height.substr(0, 30) << " m, " << row.storeys
         << " storeys, radiator " << row.radiator;
}

} // namespace worked
