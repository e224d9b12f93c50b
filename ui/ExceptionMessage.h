#pragma once

#include "failure.h"

#include <QString>
#include <exception>
#include <stdexcept>

class QWidget;

// A failure of the calculation raised at the window's edge, so that the application shows it as
// it shows any failure of a handler. It keeps the message in UTF-16, as it quotes the field's
// text exactly; what() has it in UTF-8.
class CalculationError : public std::runtime_error {
public:
    explicit CalculationError(calc::Failure failure);

    [[nodiscard]] const calc::Failure& Failure() const noexcept { return failure_; }

private:
    calc::Failure failure_;
};

// The text an error box shows for a failure: its message as calc::ShownMessage
// (calc/editing/shown_message.h) gives it.
[[nodiscard]] QString ExceptionMessageText(const std::exception& failure);

// Shows a failure in a modal box owned by `owner`: the error icon, one OK button, `title` as the
// caption and ExceptionMessageText as the (plain) text, wrapped to fit on the screen, scrolled
// where it is very long, and selectable for copying. Returns when the user closes the box.
void ShowExceptionMessage(QWidget* owner, const QString& title, const std::exception& failure);
