#include "FieldAccessible.h"

#include "control_pictures.h"
#include "platform.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace {

constexpr char Marker[] = "genlesmeControlPictures";

// An edit field as Qt's own interface presents it, through the field's public interface.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return WithControlPictures(Field()->text());
        }
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
        } else if (!Field()->isReadOnly()) {
            Field()->setText(text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field()->isReadOnly();
        state.readOnly = Field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && Field()->hasSelectedText()) {
            *startOffset = Field()->selectionStart();
            *endOffset = *startOffset + Field()->selectionLength();
        }
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Field()->deselect();
        }
    }
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Field()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return {};
        }
        return WithControlPictures(Field()->text().mid(startOffset, endOffset - startOffset));
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    // From the caret's rectangle, which Qt reports at the field's present scrolling, and the
    // width of the text between the caret and the character.
    QRect characterRect(int offset) const override {
        const QLineEdit& field = *Field();
        const QString text = field.text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics = field.fontMetrics();
        const int caret = field.cursorPosition();
        const QRect caretRect = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int from = std::min(caret, offset);
        const int shift = metrics.horizontalAdvance(text.mid(from, std::abs(offset - caret)));
        const int left = caretRect.center().x() + (offset >= caret ? shift : -shift);
        const QRect local(left, caretRect.top(), metrics.horizontalAdvance(text.at(offset)),
                          caretRect.height());
        return {field.mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Field()->setCursorPosition(endIndex);
        Field()->setCursorPosition(startIndex);
    }
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): Qt's signature.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    // The editable text interface: as typing and pasting into the field would.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QLineEdit& field = *Field();
        if (field.isReadOnly()) {
            return;
        }
        field.setSelection(startOffset, endOffset - startOffset);
        field.insert(text);
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

// A combo box as Qt's own interface presents it (its list and its edit field as children, its
// text as value, and as name where the platform names a combo box by its text), the text with
// control pictures.
class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QComboBox* selector)
        : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Selector()->view());
        }
        if (index == 1 && Selector()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Selector()->lineEdit());
        }
        return nullptr;
    }
    int childCount() const override { return Selector()->isEditable() ? 2 : 1; }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QComboBox& selector = *Selector();
        if (selector.isEditable() && selector.lineEdit()->rect().contains(x, y)) {
            return child(1);
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == Selector()->view()) {
            return 0;
        }
        return Selector()->isEditable() && child->object() == Selector()->lineEdit() ? 1 : -1;
    }
    // The edit field never has the focus itself (the combo box is its focus proxy), but it is
    // where the caret is.
    QAccessibleInterface* focusChild() const override {
        return Selector()->isEditable() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        // AT-SPI names a combo box by its text; the label is given through a relation. Windows
        // names it by its label.
        const bool byText =
            kind == QAccessible::Value || (!calc::kBuiltForWindows && kind == QAccessible::Name);
        const QString text = byText ? Text() : QString();
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Selector()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction()) {
            return QComboBox::tr("Open the combo box selection popup");
        }
        return {};
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (Selector()->view()->isVisible()) {
            Selector()->hidePopup();
        } else {
            Selector()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

private:
    QComboBox* Selector() const { return static_cast<QComboBox*>(widget()); }
    QString Text() const {
        const QComboBox& selector = *Selector();
        return WithControlPictures(selector.isEditable() ? selector.lineEdit()->text()
                                                         : selector.currentText());
    }
};

QAccessibleInterface* ControlPicturesFactory(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->property(Marker).toBool()) {
        return nullptr;
    }
    if (auto* field = qobject_cast<QLineEdit*>(object)) {
        return new FieldAccessible(field);
    }
    if (auto* selector = qobject_cast<QComboBox*>(object)) {
        return new SelectorAccessible(selector);
    }
    return nullptr;
}

// Qt keeps a list of factories; this one is added once, and answers for marked widgets only.
// Qt keeps the interface it made for a widget, too; one made before the widget was marked (as
// setting a field's text does while accessibility is active) gives way to this one.
template <typename Accessible>
void Mark(QWidget* widget) {
    static const bool installed = [] {
        QAccessible::installFactory(ControlPicturesFactory);
        return true;
    }();
    static_cast<void>(installed);
    widget->setProperty(Marker, true);
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget);
    if (existing != nullptr && dynamic_cast<Accessible*>(existing) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

} // namespace

QString WithControlPictures(const QString& text) {
    return QString::fromStdU16String(calc::ControlPictures(text.toStdU16String()));
}

void ShowControlPicturesToAssistiveTechnology(QLineEdit* field) {
    Mark<FieldAccessible>(field);
}

void ShowControlPicturesToAssistiveTechnology(QComboBox* selector) {
    Mark<SelectorAccessible>(selector);
    if (QLineEdit* field = selector->lineEdit()) {
        Mark<FieldAccessible>(field);
    }
}
