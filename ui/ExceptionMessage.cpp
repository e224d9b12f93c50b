#include "ExceptionMessage.h"

#include "exceptions.h"

#include <QMessageBox>

QString ExceptionMessageText(const std::exception& failure) {
    // Failures of the calculation carry their message in UTF-16 (it quotes the user's text
    // exactly); any other exception only has its UTF-8 what().
    const auto* calcFailure = dynamic_cast<const calc::Exception*>(&failure);
    QString text = calcFailure != nullptr ? QString::fromStdU16String(calcFailure->Message())
                                          : QString::fromUtf8(failure.what());
    if (!text.isEmpty() && text.back().unicode() > u'.') {
        text += u'.';
    }
    return text;
}

void ShowExceptionMessage(QWidget* owner, const QString& title, const std::exception& failure) {
    QMessageBox box(QMessageBox::Critical, title, ExceptionMessageText(failure), QMessageBox::Ok,
                    owner);
    // The message quotes what the user typed or pasted: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
