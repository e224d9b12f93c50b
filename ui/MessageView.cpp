#include "MessageView.h"

#include "FieldAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <memory>

namespace {

// A word is broken only where it is longer than this: shorter ones cost Qt little, and a word
// that a line can hold keeps wrapping as a whole.
constexpr qsizetype LongWord = 256;
// Within a long word, the places where a line may end. Lines end at most this many characters
// short of the view's edge.
constexpr qsizetype BreakEvery = 4;

constexpr char16_t ZeroWidthSpace = u'\u200B';

bool EndsWord(QChar unit) {
    return unit.isSpace() || unit == ZeroWidthSpace;
}

// Whether a line may end before `next` without splitting a character: never before the second
// half of a surrogate pair nor before a combining mark.
bool MayBreakBefore(QChar next) {
    return !next.isLowSurrogate() && !next.isMark();
}

// The view as assistive technology reads it: the message, at the message's offsets.
class MessageViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MessageViewAccessible(MessageView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return WithControlPictures(View()->Message());
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
        const QTextCursor cursor = View()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = ToMessage(cursor.selectionStart());
            *endOffset = ToMessage(cursor.selectionEnd());
        }
    }
    int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            QTextCursor cursor = View()->textCursor();
            cursor.clearSelection();
            View()->setTextCursor(cursor);
        }
    }
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            QTextCursor cursor = View()->textCursor();
            cursor.setPosition(ToShown(startOffset));
            cursor.setPosition(ToShown(endOffset), QTextCursor::KeepAnchor);
            View()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return ToMessage(View()->textCursor().position()); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = View()->textCursor();
        cursor.setPosition(ToShown(position));
        View()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return {};
        }
        return WithControlPictures(View()->Message().mid(startOffset, endOffset - startOffset));
    }
    int characterCount() const override { return static_cast<int>(View()->Message().size()); }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        QTextCursor cursor(View()->document());
        cursor.setPosition(ToShown(offset));
        const QRect before = View()->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect after = View()->cursorRect(cursor);
        const int width = after.top() == before.top() ? std::max(after.x() - before.x(), 1) : 1;
        const QRect local(before.x(), before.y(), width, before.height());
        return {View()->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = View()->viewport()->mapFromGlobal(point);
        return ToMessage(View()->cursorForPosition(local).position());
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        QTextCursor cursor(View()->document());
        cursor.setPosition(ToShown(endIndex));
        View()->setTextCursor(cursor);
        View()->ensureCursorVisible();
        cursor.setPosition(ToShown(startIndex));
        View()->setTextCursor(cursor);
        View()->ensureCursorVisible();
    }
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    MessageView* View() const { return static_cast<MessageView*>(widget()); }
    int ToMessage(qsizetype shown) const { return static_cast<int>(View()->MessageOffset(shown)); }
    int ToShown(int message) const { return static_cast<int>(View()->ShownOffset(message)); }
};

QAccessibleInterface* MessageViewFactory(const QString& /*className*/, QObject* object) {
    auto* view = dynamic_cast<MessageView*>(object);
    return view != nullptr ? new MessageViewAccessible(view) : nullptr;
}

// The view's text control announces the view's text and the caret at the view's offsets; the
// announcement is made again with the message's, before any other handler or the platform's
// bridge sees it. Others' events pass as they are.
QAccessible::UpdateHandler previousHandler = nullptr;

void Announce(QAccessibleEvent* event);

void AnnounceAsMessage(QAccessibleEvent* event) {
    auto* view = dynamic_cast<MessageView*>(event->object());
    if (view == nullptr) {
        Announce(event);
        return;
    }
    const QString& message = view->Message();
    const auto toMessage = [view](int shown) {
        return static_cast<int>(view->MessageOffset(shown));
    };
    // The part of the message that the view's text from `shown` over `length` units shows.
    const auto shownPart = [&](int shown, qsizetype length) {
        const int start = toMessage(shown);
        return WithControlPictures(
            message.mid(start, toMessage(static_cast<int>(shown + length)) - start));
    };
    // Of a text no longer shown only the view's form is known: without its added breaks.
    const auto removedPart = [](const QString& removed) {
        return WithControlPictures(QString(removed).remove(ZeroWidthSpace));
    };
    // Each of these events is a caret event too, whose caret is translated alike below.
    std::unique_ptr<QAccessibleTextCursorEvent> translated;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto& inserted = *static_cast<QAccessibleTextInsertEvent*>(event);
        translated = std::make_unique<QAccessibleTextInsertEvent>(
            view, toMessage(inserted.changePosition()),
            shownPart(inserted.changePosition(), inserted.textInserted().size()));
        break;
    }
    case QAccessible::TextRemoved: {
        const auto& removed = *static_cast<QAccessibleTextRemoveEvent*>(event);
        translated = std::make_unique<QAccessibleTextRemoveEvent>(
            view, toMessage(removed.changePosition()), removedPart(removed.textRemoved()));
        break;
    }
    case QAccessible::TextUpdated: {
        const auto& updated = *static_cast<QAccessibleTextUpdateEvent*>(event);
        translated = std::make_unique<QAccessibleTextUpdateEvent>(
            view, toMessage(updated.changePosition()), removedPart(updated.textRemoved()),
            shownPart(updated.changePosition(), updated.textInserted().size()));
        break;
    }
    case QAccessible::TextSelectionChanged: {
        const auto& selected = *static_cast<QAccessibleTextSelectionEvent*>(event);
        translated = std::make_unique<QAccessibleTextSelectionEvent>(
            view, toMessage(selected.selectionStart()), toMessage(selected.selectionEnd()));
        break;
    }
    case QAccessible::TextCaretMoved:
        translated = std::make_unique<QAccessibleTextCursorEvent>(view, 0);
        break;
    default:
        Announce(event);
        return;
    }
    translated->setCursorPosition(
        toMessage(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition()));
    Announce(translated.get());
}

// On to the handler installed before this one, or to the platform's bridge, which Qt calls when
// no handler is installed.
void Announce(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(AnnounceAsMessage);
}

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MessageViewFactory);
        previousHandler = QAccessible::installUpdateHandler(AnnounceAsMessage);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace

MessageView::MessageView(const QString& message, QWidget* parent)
    : QTextEdit(parent), message_(message) {
    InstallAccessibility();
    // An interface Qt made while the view was still only a text edit (for an event of its
    // construction) gives way to the message's.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(this);
    if (existing != nullptr && dynamic_cast<MessageViewAccessible*>(existing) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
    QString shown;
    shown.reserve(message.size() + message.size() / BreakEvery);
    qsizetype wordStart = 0;
    for (qsizetype index = 0; index <= message.size(); ++index) {
        if (index < message.size() && !EndsWord(message.at(index))) {
            continue;
        }
        // The word from wordStart to index.
        const bool breakUp = index - wordStart > LongWord;
        qsizetype sinceBreak = 0;
        for (qsizetype unit = wordStart; unit < index; ++unit) {
            if (breakUp && sinceBreak >= BreakEvery && MayBreakBefore(message.at(unit))) {
                addedBreaks_.push_back(shown.size());
                shown += ZeroWidthSpace;
                sinceBreak = 0;
            }
            shown += message.at(unit);
            ++sinceBreak;
        }
        if (index < message.size()) {
            shown += message.at(index);
        }
        wordStart = index + 1;
    }
    setPlainText(shown);
}

qsizetype MessageView::MessageOffset(qsizetype shownOffset) const {
    const auto before = std::lower_bound(addedBreaks_.cbegin(), addedBreaks_.cend(), shownOffset) -
                        addedBreaks_.cbegin();
    return shownOffset - before;
}

// The k-th added break stands before the message's unit at offset addedBreaks_[k] - k, so an
// offset of the message lies after every break that stands before a unit ahead of it.
// Those offsets grow with k, so the breaks before an offset are found by bisection.
qsizetype MessageView::ShownOffset(qsizetype messageOffset) const {
    qsizetype low = 0;
    auto high = static_cast<qsizetype>(addedBreaks_.size());
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (addedBreaks_[static_cast<std::size_t>(middle)] - middle < messageOffset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return messageOffset + low;
}

QMimeData* MessageView::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const qsizetype start = MessageOffset(cursor.selectionStart());
    const qsizetype end = MessageOffset(cursor.selectionEnd());
    auto* data = new QMimeData;
    data->setText(message_.mid(start, end - start));
    return data;
}

void MessageView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
        QApplication::clipboard()->setText(message_);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
