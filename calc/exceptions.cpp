/*
 * Stores failure messages in two encodings.
 */
#include "exceptions.h"

#include "utf.h"

#include <utility>

namespace calc {

// The base initialises first, before the move.
Exception::Exception(std::u16string message)
    : std::runtime_error(Utf16ToUtf8(message)), message_(std::move(message)) {}

} // namespace calc
