#pragma once

// The platform the program is built for, as a value that code branches on with if constexpr or
// a conditional: the one place where the preprocessor tells the platforms apart. A whole
// function that differs lives in a X_windows.cpp beside its portable X.cpp instead.

namespace calc {

#ifdef _WIN32
inline constexpr bool kBuiltForWindows = true;
#else
inline constexpr bool kBuiltForWindows = false;
#endif

} // namespace calc
