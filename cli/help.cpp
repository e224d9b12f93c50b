/*
 * Builds the texts that answer --help and --version. Both are put together anew at each call from
 * the program name and constants shared with the rest of the tool, so the name, the version and
 * the batch line limit shown follow those constants. The option descriptions, defaults and exit
 * statuses are plain text and have to be kept in step with the code by hand.
 */
#include "help.h"

#include "cli_version.h"
#include "line_reader.h"
#include "program_name.h"

namespace cli {

std::string HelpText() {
    // A std::string, so that + can join it to the literals around it. Neighbouring literals are
    // merged by the compiler first, which is why a + stands only where a value is inserted.
    const std::string name(kProgramName);
    // The line limit is a whole-number division: 1048576 / (1024 * 1024) gives 1, shown as "over 1
    // MiB". A limit that is not a multiple of a MiB would be rounded down here, and one below a
    // MiB would show as 0. The backslashes in the printf example are doubled so that the user sees
    // \t and \n.
    return "Usage: " + name +
           " [--separator C] [--] CAPACITY HEIGHT STOREYS RADIATOR\n"
           "   or: " +
           name +
           " --batch [--separator C]\n"
           "\n"
           "Sizes the closed expansion tank of a hot-water heating installation\n"
           "(Kapal\u0131 Genle\u015Fme Deposu Hesab\u0131) and prints its volume in litres as the\n"
           "calculator window shows it, for example: 97,608 lt\n"
           "\n"
           "Arguments:\n"
           "  CAPACITY   boiler capacity in kW, a decimal number such as 100 or 12,5\n"
           "  HEIGHT     storey height in metres, a decimal number such as 3 or 2,75\n"
           "  STOREYS    number of storeys, a whole number such as 5\n"
           "  RADIATOR   0 or panel for panel radiators,\n"
           "             1 or dokum (d\u00F6k\u00FCm) for cast sectional radiators; case is "
           "ignored\n"
           "\n"
           "Options:\n"
           "  --batch          read lines CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR (UTF-8)\n"
           "                   from standard input and write one line for each: the volume,\n"
           "                   or \"error\", a tab and the reason; a line that cannot be\n"
           "                   read (not UTF-8, not 4 fields, unknown radiator, over\n"
           "                   " +
           std::to_string(kMaxLineBytes / (std::size_t{1024} * 1024)) +
           " MiB) is also reported on standard error with its number\n"
           "  --separator C    the decimal separator for reading the numbers and writing the\n"
           "                   result (one character, such as , or .); without it the\n"
           "                   locale's separator is used (LC_ALL, LC_NUMERIC, LANG)\n"
           "  --               end of options: values beginning with - may follow (-10)\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Exit status:\n"
           "  0  the volume was calculated (batch: for every line)\n"
           "  1  the calculation failed (batch: on at least one line), or the output could\n"
           "     not be written\n"
           "  2  the command line is wrong\n"
           "\n"
           "Examples:\n"
           "  " +
           name +
           " --separator , 100 3 5 panel\n"
           "  " +
           name +
           " --separator . -- 100 3 -10 dokum\n"
           "  printf '100\\t3\\t5\\t0\\n24\\t2,8\\t3\\tpanel\\n' | " +
           name + " --batch --separator ,\n";
}

std::string VersionText() {
    return std::string(kProgramName) + " " + std::string(kVersion) + "\n";
}

} // namespace cli
