#pragma once

// The worked tank rows of tank_rows.tsv, read as the file is, for the C++ tests of the core and
// of genlesme-cli; the page's tests read the same file.

#include <array>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace worked {

struct TankRow {
    std::string capacity, height, storeys, radiator;   // as the window holds them
    std::string staticHeight, margin, sizes, standard; // options, "-" when not given
    std::string volume, tank, precharge, expansion, vessel, vesselTank; // what comes out
};

inline constexpr std::size_t kTankRowFields = 14;

// The rows of the file at `path` (GENLESME_TANK_ROWS, set by the tests' build); a malformed
// row throws, so that a typo fails the test instead of dropping a row.
inline std::vector<TankRow> ReadTankRows(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<TankRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) {
            fields.push_back(field);
        }
        if (fields.size() != kTankRowFields) {
            throw std::runtime_error("not " + std::to_string(kTankRowFields) + " fields: " + line);
        }
        rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                        fields[7], fields[8], fields[9], fields[10], fields[11], fields[12],
                        fields[13]});
    }
    return rows;
}

inline std::vector<TankRow> TankRows() {
    return ReadTankRows(GENLESME_TANK_ROWS);
}

inline void PrintTo(const TankRow& row, std::ostream* out) {
    *out << row.capacity << " kW, " << row.storeys << " × " << row.height << " m, radiator "
         << row.radiator << ", static " << row.staticHeight << ", margin " << row.margin
         << ", sizes " << row.sizes << ", check " << row.standard;
}

} // namespace worked
