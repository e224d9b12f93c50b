#pragma once

#include <stdexcept>
#include <string>

namespace calc {

// A failure of the calculation. It carries nothing but its message, in UTF-16 because the
// message quotes the field's text exactly as the user typed it.
class Exception : public std::runtime_error {
public:
    explicit Exception(std::u16string message);

    [[nodiscard]] const std::u16string& Message() const noexcept { return message_; }

private:
    std::u16string message_;
};

// A text that is not a number of the kind asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A value too large for a double.
class EOverflow : public Exception {
public:
    using Exception::Exception;
};

} // namespace calc
