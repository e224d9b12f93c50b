#pragma once

// The outermost handler of the program: a failure that nothing catches, such as a stored style
// that cannot be loaded during start-up, ends the program with its message shown (on standard
// error, and in an error box where a display shows one) and exit status 1, instead of an abort.
// Meant for std::set_terminate.
[[noreturn]] void ReportUncaughtExceptionAndExit() noexcept;
