#include "ExceptionMessage.h"

#include "FieldAccessible.h"
#include "MessageView.h"
#include "OnScreen.h"
#include "platform.h"
#include "shown_message.h"
#include "utf.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The widest a message runs before it wraps (as Qt's message box: half the screen, at most
// 500 pixels), and the tallest it grows before it scrolls.
constexpr int MaxMessageWidth = 500;

// Sizes the view: as wide as its longest line, up to the limit, and as high as its lines, up
// to half the screen. The lines are measured in a document of their own, laid out once at the
// widest the view may be: a narrower view as wide as the longest of those lines breaks them at
// the same places. (The view's own document is laid out at the view's present width.)
void FitMessage(MessageView& view, const QRect& screen) {
    QTextDocument measure;
    measure.setDefaultFont(view.font());
    measure.setDocumentMargin(0);
    measure.setDefaultTextOption(view.document()->defaultTextOption());
    measure.setPlainText(view.toPlainText());
    const int widthLimit = std::min(screen.width() / 2, MaxMessageWidth);
    measure.setTextWidth(widthLimit);
    const int width = std::min(static_cast<int>(std::ceil(measure.idealWidth())) + 1, widthLimit);
    const int height = static_cast<int>(std::ceil(measure.size().height()));
    const int heightLimit = screen.height() / 2;
    // The scroll bar is shown or not from the start: left to show itself as needed, it would
    // first narrow the view, and the lines rewrapped to the narrower view would keep it shown.
    if (height <= heightLimit) {
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(width, height);
    } else {
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setFixedSize(widthLimit + view.verticalScrollBar()->sizeHint().width(), heightLimit);
    }
}

// Qt's message box shows its text in a label that never breaks a long word and never scrolls,
// so a message quoting a long field runs off the screen. The text goes into a read-only view
// in the label's place instead: wrapped between words or, for a word longer than a line,
// anywhere; scrolling where it is taller than half the screen; selectable with the mouse and
// the keyboard and copied with Ctrl+C or its context menu.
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

    auto* view = new MessageView(text, &box);
    view->setObjectName(QStringLiteral("MessageText"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The first focus stays with the OK button; Tab reaches the message, to select and copy
    // it by keyboard, and leaves it again.
    view->setFocusPolicy(Qt::StrongFocus);
    view->setTabChangesFocus(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->document()->setDocumentMargin(0);
    QPalette palette = view->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
    palette.setBrush(QPalette::Text, palette.brush(QPalette::WindowText));
    view->setPalette(palette);
    view->ensurePolished();
    FitMessage(*view, screen.availableGeometry());

    label->hide();
    grid->addWidget(view, row, column, rowSpan, columnSpan, Qt::AlignVCenter);
}

// A message box that lies wholly on its screen: Qt places it over its owner, and a large box
// over a window near the screen's edge would stand partly outside.
// Ctrl+C anywhere in the box copies the whole message: on Windows in the platform's own form
// (caption, message and buttons between dashed lines), which Qt's box writes there; elsewhere,
// where no such form is customary, the message alone.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, owner), text_(text) {
        // The message is plain text: a screen reader speaks an alert's description when it
        // opens (Orca does), and shows control characters, which the bus would cut the text
        // at, as their pictures.
        setAccessibleDescription(WithControlPictures(text));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!calc::kBuiltForWindows && event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text_);
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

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

private:
    QString text_;
};

} // namespace

CalculationError::CalculationError(calc::Failure failure)
    : std::runtime_error(calc::Utf16ToUtf8(failure.message)), failure_(std::move(failure)) {}

QString ExceptionMessageText(const std::exception& failure) {
    // Failures of the calculation carry their message in UTF-16 (it quotes the user's text
    // exactly); any other exception only has its UTF-8 what().
    const auto* calcFailure = dynamic_cast<const CalculationError*>(&failure);
    std::u16string message = calcFailure != nullptr
                                 ? calcFailure->Failure().message
                                 : QString::fromUtf8(failure.what()).toStdU16String();
    return QString::fromStdU16String(calc::ShownMessage(std::move(message)));
}

void ShowExceptionMessage(QWidget* owner, const QString& title, const std::exception& failure) {
    const QString text = ExceptionMessageText(failure);
    ErrorBox box(title, text, owner);
    // The message quotes what the user typed or pasted: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        ShowTextInView(box, text, *screen);
    }
    box.exec();
}
