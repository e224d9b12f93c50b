#include "ExceptionMessage.h"

#include "OnScreen.h"
#include "exceptions.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace {

// The widest a message runs before it wraps (as Qt's message box: half the screen, at most
// 500 pixels), and the tallest it grows before it scrolls.
constexpr int MaxMessageWidth = 500;

QSize MessageSize(const QTextEdit& view, const QRect& screen) {
    QTextDocument measure;
    measure.setDefaultFont(view.font());
    measure.setDocumentMargin(0);
    measure.setDefaultTextOption(view.document()->defaultTextOption());
    measure.setPlainText(view.toPlainText());
    const int widthLimit = std::min(screen.width() / 2, MaxMessageWidth);
    const int width = std::min(static_cast<int>(std::ceil(measure.idealWidth())) + 1, widthLimit);
    measure.setTextWidth(width);
    const int height = static_cast<int>(std::ceil(measure.size().height()));
    const int heightLimit = screen.height() / 2;
    if (height <= heightLimit) {
        return {width, height};
    }
    return {width + view.verticalScrollBar()->sizeHint().width(), heightLimit};
}

// Qt's message box shows its text in a label that never breaks a long word and never scrolls,
// so a message quoting a long field runs off the screen. The text goes into a read-only view
// in the label's place instead: wrapped between words or, for a word longer than a line,
// anywhere; scrolling where it is taller than half the screen; selectable with the mouse and
// the keyboard and copied with Ctrl+C or its context menu. The box keeps the message as its
// text, which a screen reader announces with the alert.
void ShowTextInView(QMessageBox& box, const QString& text, const QScreen& screen) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int index = grid != nullptr && label != nullptr ? grid->indexOf(label) : -1;
    if (index < 0) {
        return; // another layout than Qt's own: keep its label
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);

    auto* view = new QTextEdit(&box);
    view->setObjectName(QStringLiteral("MessageText"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Clicked into to select by keyboard; Tab and the first focus stay with the OK button.
    view->setFocusPolicy(Qt::ClickFocus);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->document()->setDocumentMargin(0);
    QPalette palette = view->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
    palette.setBrush(QPalette::Text, palette.brush(QPalette::WindowText));
    view->setPalette(palette);
    view->setPlainText(text);
    view->ensurePolished();
    view->setFixedSize(MessageSize(*view, screen.availableGeometry()));

    label->hide();
    grid->addWidget(view, row, column, rowSpan, columnSpan, Qt::AlignVCenter);
}

// A message box that lies wholly on its screen: Qt places it over its owner, and a large box
// over a window near the screen's edge would stand partly outside.
class ErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QRect frame = frameGeometry();
        if (const QScreen* display = screen()) {
            if (const QPoint place = PlaceWhollyOnScreen(frame, *display);
                place != frame.topLeft()) {
                move(place);
            }
        }
    }
};

} // namespace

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
    const QString text = ExceptionMessageText(failure);
    ErrorBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    // The message quotes what the user typed or pasted: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        ShowTextInView(box, text, *screen);
    }
    box.exec();
}
