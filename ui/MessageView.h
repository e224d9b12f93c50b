#pragma once

#include <QString>
#include <QTextEdit>
#include <vector>

class QKeyEvent;
class QMimeData;

// A message shown read-only, wrapped to the view's width, selectable and copied exactly as it is.
// Qt wraps a word longer than the line at any character, at a cost that grows with the square
// of the word's length (seconds for a pasted text of 100,000 digits), while its line breaking
// between words costs linear time. So the view shows the message with a zero-width space after
// every few characters of a very long word, where such a word may be broken anyway, and takes
// them out again of whatever is copied or dragged from it. Assistive technology is given the
// message too, not the view's text: its accessible text, its offsets and its text and caret
// events are the message's, with control characters as their pictures (a NUL would cut the text
// on the accessibility bus) and without the added spaces, which a braille display would show
// and a screen reader's character navigation would stop on.
class MessageView : public QTextEdit {
public:
    MessageView(const QString& message, QWidget* parent);

    [[nodiscard]] const QString& Message() const { return message_; }
    // Between offsets in the view's text and in the message.
    [[nodiscard]] qsizetype MessageOffset(qsizetype shownOffset) const;
    [[nodiscard]] qsizetype ShownOffset(qsizetype messageOffset) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    // Ctrl+C without a selection copies the whole message.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString message_;
    // Where the view's text holds an added zero-width space, in ascending order.
    std::vector<qsizetype> addedBreaks_;
};
