// The program's entry where main() is given the arguments as the system holds them, UTF-8;
// Windows has its own entry in main_windows.cpp.

#include "run.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return cli::RunProgram(args, {.in = std::cin, .out = std::cout, .err = std::cerr});
}
