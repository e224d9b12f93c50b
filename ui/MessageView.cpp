#include "MessageView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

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

} // namespace

MessageView::MessageView(const QString& message, QWidget* parent)
    : QTextEdit(parent), message_(message) {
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
