/*
 * Drives the calculator window with simulated keys, clicks and events, and checks its fields,
 * focus, selection and error boxes. Qt Test calls init before and cleanup after each test function
 * and each data row, so a case starts with a new window and "99" on the clipboard. The _data slots
 * fill tables whose columns the slot of the same name fetches. The helpers type into fields or
 * copy out what a modal box showed. main creates the application object before any window is made.
 */
#include "Application.h"
#include "Unit1.h"
#include "form_driver.h"
#include "format_settings.h"
#include "worked_rows.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace {

const QString Panel = QStringLiteral("Panel Radyatör");
const QString Cast = QStringLiteral("Döküm Dilimli Radyatör");

// What an error box showed, read while it was open.
struct ShownBox {
    // Stays false when the click opened no box, which tells that case from a box with empty text.
    bool seen = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    // The box's parent, kept to be compared with the window's address.
    QWidget* owner = nullptr;
};

using form_test::PressKey;

// Clicks `button` and reads the modal box the click opens, then closes it with its OK button.
ShownBox ClickAndReadBox(QPushButton* button) {
    // Shared with the timer, which outlives this call when the click opens no box.
    auto shown = std::make_shared<ShownBox>();
    // The values are given in the order of ShownBox's members, so a member added or moved there
    // needs the same change here. They are copied while the box is open, because the callback's
    // caller closes it next.
    form_test::ClickWithBox(button, [shown](QMessageBox& box) {
        *shown = {true,
                  box.text(),
                  box.windowTitle(),
                  box.icon(),
                  box.standardButtons(),
                  box.textFormat(),
                  box.parentWidget()};
    });
    // Without a box the callback has not run, and this is a default ShownBox with seen false.
    return *shown;
}

// Types text character by character, as key presses carrying that text (letters outside ASCII
// included, which QTest::keyClicks cannot send).
void TypeText(QWidget* widget, const QString& text) {
    // Goes by UTF-16 units: "ö" is one unit and one key press, but a character beyond U+FFFF would
    // be sent as two halves. The key code is 0, so the widget has just the text to go by.
    for (const QChar unit : text) {
        PressKey(widget, 0, Qt::NoModifier, QString(unit));
    }
}

// Enters a field from the keyboard (its text becomes selected) and types over its text.
void TypeInto(QWidget* field, const QString& text) {
    // Focus given with the Tab reason selects the whole text, so the one Delete below empties the
    // field. setFocus does nothing on a field that already has the focus, so such a field must
    // still have its text selected, as Edit1 has at start-up.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Delete);
    // An empty text sends no keys and leaves the field empty, which the rows for empty input rely
    // on.
    QTest::keyClicks(field, text);
}

} // namespace

// Qt Test finds the tests through the meta-object, so a new test must be declared among the
// private slots, and a table must be named after its test with _data added. As the class is
// declared in a .cpp file, the tst_form.moc include at the end is needed to link it.
class FormTest : public form_test::FormFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpState();
    void fixedSizeAndPlace();
    void textsAreNotClipped();
    void calculation_data();
    void calculation();
    void failureShowsMessageAndKeepsFields_data();
    void failureShowsMessageAndKeepsFields();
    void keysThroughFilters_data();
    void keysThroughFilters();
    void shortcutsThatCopyAndUndo();
    void inputMethodTextIsNotFiltered();
    void tabOrder();
    void arrowsMoveAmongGroupFromButtons();
    void enterPressesOnlyTheFocusedButton();
    void completion_data();
    void completion();
    void backspaceLeavesNoItemAndListSelectsAgain();
    void otherEditingFollowsTheText();
    void clearKeepsSelection();
    void localeChangeRereadsFormatSettings();
};

void FormTest::init() {
    // Key and focus checks need an active window. If it does not become active, the failed QVERIFY
    // makes Qt Test skip the test itself.
    QVERIFY(Open());
    // A known text that the paste rows and the copy test look for: pasted between "1" and "2" it
    // gives "1992", and after a refused copy it is still there.
    QApplication::clipboard()->setText(QStringLiteral("99"));
}

void FormTest::cleanup() {
    Close();
}

void FormTest::startUpState() {
    TForm1& form = *form_;
    QCOMPARE(form.windowTitle(), "Kapalı Genleşme Deposu Hesabı");
    for (QLineEdit* edit : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) {
        QCOMPARE(edit->text(), "0");
    }
    QCOMPARE(ui_->ComboBox1->currentIndex(), 0);
    QCOMPARE(ui_->ComboBox1->currentText(), Panel);
    QCOMPARE(ui_->ComboBox1->count(), 2);
    QCOMPARE(ui_->ComboBox1->itemText(1), Cast);
    QVERIFY(ui_->ComboBox1->isEditable());
    QCOMPARE(ui_->ComboBox1->maxVisibleItems(), 8);
    QCOMPARE(ui_->Button1->text(), "Hesapla");
    QCOMPARE(ui_->Button2->text(), "Temizle");
    QCOMPARE(ui_->GroupBox1->title(), "Veri Giriş Tablosu");
    // The caption holds twenty spaces before the colon; building them by count makes the number
    // readable.
    QCOMPARE(ui_->Label3->text(), "Kat Adedi" + QString(20, u' ') + ":");
    QCOMPARE(QApplication::focusWidget(), ui_->Edit1);
    // The selected "0" is replaced by the first key typed, which is why other tests can type into
    // Edit1 without clearing it.
    QCOMPARE(ui_->Edit1->selectedText(), "0");
    QCOMPARE(ui_->GroupBox1->focusPolicy(), Qt::NoFocus);

    // Pressing "Hesapla" straight away computes with the zeros.
    QTest::mouseClick(ui_->Button1, Qt::LeftButton);
    // The " lt" ending tells a computed zero from the plain "0" the field starts with;
    // enterPressesOnlyTheFocusedButton relies on the same difference.
    QCOMPARE(ui_->Edit4->text(), "0 lt");
}

void FormTest::fixedSizeAndPlace() {
    TForm1& form = *form_;
    const QSize designed(313, 217);
    // Equal size, minimum and maximum are what make the window fixed.
    QCOMPARE(form.size(), designed);
    QCOMPARE(form.minimumSize(), designed);
    QCOMPARE(form.maximumSize(), designed);
    QCOMPARE(form.pos(), QPoint(413, 222));
    QCOMPARE(ui_->GroupBox1->geometry(), QRect(8, 8, 297, 201));
    QCOMPARE(ui_->Edit1->geometry(), QRect(144, 29, 137, 21));
    QCOMPARE(ui_->Button1->geometry(), QRect(145, 164, 65, 25));

    // QWidget holds a requested size within the minimum and maximum, so 500 by 400 comes back as
    // 313 by 217.
    form.resize(500, 400);
    QCOMPARE(form.size(), designed);
    // Maximising is a change of window state, not a plain resize, so it is tried on its own. The
    // comparison below masks the state, since windowState may also carry the WindowActive flag.
    form.showMaximized();
    // Back in its normal state, and the platform's answers to both changes of state handled.
    QTRY_COMPARE(form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates{});
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), designed);
}

void FormTest::textsAreNotClipped() {
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5}) {
        // The size hint depends on the font in use, so this holds for the fonts of the machine
        // that runs the test. The label's text is given as the message because a failure in the
        // loop would not otherwise tell which label it was.
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        QVERIFY2(label->sizeHint().height() <= label->height(), qPrintable(label->text()));
    }
    for (QPushButton* button : {ui_->Button1, ui_->Button2}) {
        // The margin is counted twice, once for each side of the caption.
        const int margin = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + margin <=
                button->width());
    }
    QVERIFY(ui_->GroupBox1->fontMetrics().horizontalAdvance(ui_->GroupBox1->title()) <
            ui_->GroupBox1->width() - 16);
    // The longer item fits in the selector's text field.
    QLineEdit* comboText = ui_->ComboBox1->lineEdit();
    // QFontMetricsF keeps the fractions of a pixel that integer metrics would round.
    QVERIFY(QFontMetricsF(comboText->font()).horizontalAdvance(Cast) + 5 <= comboText->width());
}

// The worked rows the filters let a user type (not a negative storey count); the radiator is
// chosen by typing its first letter, in either case.
void FormTest::calculation_data() {
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("storeys");
    QTest::addColumn<QString>("radiator");
    QTest::addColumn<QString>("volume");
    // True when no character lies outside the allowed set: "-3" fails on its minus sign, and an
    // empty text passes.
    const auto typeable = [](std::string_view text, std::string_view allowed) {
        return text.find_first_not_of(allowed) == std::string_view::npos;
    };
    for (std::size_t i = 0; i < worked::kRows.size(); ++i) {
        const worked::Row& row = worked::kRows[i];
        // The comma is allowed in the capacity and the height but not in the storeys, matching
        // what keysThroughFilters expects of Edit1, Edit2 and Edit3.
        if (!typeable(row.capacity, "0123456789,") || !typeable(row.height, "0123456789,") ||
            !typeable(row.storeys, "0123456789")) {
            continue;
        }
        // Item 0 begins with "P" and item 1 with "D", so one letter is enough for the combo box to
        // complete and select the item.
        const QString letter = row.radiator == 0 ? "p" : "d";
        const auto text = [](std::string_view utf8) {
            // A string_view need not end in a null character, so the length is passed along.
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        };
        // The name carries the index in kRows, so numbers are missing where rows were skipped.
        // Even indexes type the letter in lower case and odd ones in upper case: row 3 with
        // radiator 1 types "D".
        QTest::addRow("row %d", static_cast<int>(i))
            << text(row.capacity) << text(row.height) << text(row.storeys)
            << (i % 2 == 0 ? letter : letter.toUpper()) << text(row.volume);
    }
}

// Typed as a user types: the first field is entered selected, Tab moves on and selects.
void FormTest::calculation() {
    QFETCH(QString, capacity);
    QFETCH(QString, height);
    QFETCH(QString, storeys);
    QFETCH(QString, radiator);
    QFETCH(QString, volume);
    TForm1& form = *form_;
    // The rows are written with the comma, so the separator is set here instead of being left to
    // the machine's locale.
    form.UseFormatSettings({u','});

    QTest::keyClicks(ui_->Edit1, capacity);
    QTest::keyClick(ui_->Edit1, Qt::Key_Tab);
    QTest::keyClicks(ui_->Edit2, height);
    QTest::keyClick(ui_->Edit2, Qt::Key_Tab);
    QTest::keyClicks(ui_->Edit3, storeys);
    QTest::keyClick(ui_->Edit3, Qt::Key_Tab);
    // Confirms that the third Tab arrived at the combo box before the radiator's letter is typed.
    QCOMPARE(QApplication::focusWidget(), ui_->ComboBox1);
    QTest::keyClicks(ui_->ComboBox1, radiator);
    QTest::mouseClick(ui_->Button1, Qt::LeftButton);

    // The inputs must read back exactly as typed: the filters dropped nothing and the calculation
    // did not rewrite them.
    QCOMPARE(ui_->Edit1->text(), capacity);
    QCOMPARE(ui_->Edit2->text(), height);
    QCOMPARE(ui_->Edit3->text(), storeys);
    QCOMPARE(ui_->Edit4->text(), volume);
}

void FormTest::failureShowsMessageAndKeepsFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty capacity") << "Edit1"
                                    << ""
                                    << "'' is not a valid floating point value.";
    QTest::newRow("several commas") << "Edit2"
                                    << "1,2,3"
                                    << "'1,2,3' is not a valid floating point value.";
    // The integer message doubles each quotation mark, so an empty text shows four apostrophes
    // where the floating point message shows two.
    QTest::newRow("empty storeys") << "Edit3"
                                   << ""
                                   << "'''' is not a valid integer value.";
    // A one and 309 zeros is 10 to the power 309, above the largest double of about 1.8 times 10
    // to the power 308. The text is a well-formed number, so the message is about overflow and not
    // about its form.
    QTest::newRow("overflow") << "Edit1"
                              << "1" + QString(309, u'0') << "Floating point overflow.";
    QTest::newRow("no radiator type") << "ComboBox1"
                                      << ""
                                      << "Lütfen radyatör türünü seçin.";
}

void FormTest::failureShowsMessageAndKeepsFields() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TForm1& form = *form_;
    form.UseFormatSettings({u','});
    // A successful calculation comes first, so that Edit4 holds a result that a failure could
    // wrongly wipe or replace.
    TypeInto(ui_->Edit1, "100");
    TypeInto(ui_->Edit2, "3");
    TypeInto(ui_->Edit3, "5");
    QTest::mouseClick(ui_->Button1, Qt::LeftButton);
    QCOMPARE(ui_->Edit4->text(), "97,608 lt");

    // Looked up as a QWidget because the field may be a line edit or the combo box.
    auto* input = form.findChild<QWidget*>(field);
    QVERIFY(input != nullptr);
    if (input == ui_->ComboBox1) {
        input->setFocus(Qt::TabFocusReason);
        // Entering by Tab selected the whole text, so one Backspace removes it all and leaves no
        // item chosen. The row's typed column is not used in this branch.
        QTest::keyClick(input, Qt::Key_Backspace);
        QCOMPARE(ui_->ComboBox1->currentIndex(), -1);
    } else {
        TypeInto(input, typed);
    }

    // The box is already closed when this returns, so the checks below read the copy.
    const ShownBox shown = ClickAndReadBox(ui_->Button1);
    QVERIFY(shown.seen);
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, TApplication::Instance()->Title());
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Plain text keeps what the user typed, which the message quotes, from being read as markup.
    QCOMPARE(shown.format, Qt::PlainText);
    QCOMPARE(shown.owner, form_.get());

    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The result of the earlier calculation must survive the failure.
    QCOMPARE(ui_->Edit4->text(), "97,608 lt");
    const QString expectedInput =
        input == ui_->ComboBox1 ? QString() : typed; // the combo box lost its whole selected text
    const QString actualInput = input == ui_->ComboBox1 ? ui_->ComboBox1->currentText()
                                                        : qobject_cast<QLineEdit*>(input)->text();
    QCOMPARE(actualInput, expectedInput);
}

void FormTest::keysThroughFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // each field starts as "12" with the caret after "1"

    // The table's column is of type int, so the modifiers are stored as int and turned back into
    // flags in the test.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("digit, capacity") << "Edit1" << int(Qt::Key_7) << none << "7"
                                     << "172";
    QTest::newRow("digit, height") << "Edit2" << int(Qt::Key_7) << none << "7"
                                   << "172";
    QTest::newRow("digit, storeys") << "Edit3" << int(Qt::Key_7) << none << "7"
                                    << "172";
    // The result field refuses typed digits, yet the "Delete, result" row shows that Delete still
    // works in it.
    QTest::newRow("digit, result") << "Edit4" << int(Qt::Key_7) << none << "7"
                                   << "12";
    QTest::newRow("keypad digit") << "Edit1" << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5"
                                  << "152";
    // The test sets no separator, so the comma is expected to pass, and the full stop to be
    // refused, with the settings the window starts with.
    QTest::newRow("comma, capacity") << "Edit1" << int(Qt::Key_Comma) << none << ","
                                     << "1,2";
    QTest::newRow("comma, height") << "Edit2" << int(Qt::Key_Comma) << none << ","
                                   << "1,2";
    QTest::newRow("comma, storeys") << "Edit3" << int(Qt::Key_Comma) << none << ","
                                    << "12";
    QTest::newRow("full stop") << "Edit1" << int(Qt::Key_Period) << none << "."
                               << "12";
    QTest::newRow("minus") << "Edit3" << int(Qt::Key_Minus) << none << "-"
                           << "12";
    QTest::newRow("plus") << "Edit2" << int(Qt::Key_Plus) << shift << "+"
                          << "12";
    QTest::newRow("letter e") << "Edit1" << int(Qt::Key_E) << none << "e"
                              << "12";
    QTest::newRow("space") << "Edit2" << int(Qt::Key_Space) << none << " "
                           << "12";
    // Unicode counts this as a decimal digit and QChar::isDigit accepts it, so the filter has to
    // compare with "0" to "9" themselves.
    QTest::newRow("Arabic-Indic digit") << "Edit3" << 0 << none << QString(QChar(0x0663)) << "12";
    // One character made of two UTF-16 units, so a single key event carries a text of length two.
    QTest::newRow("surrogate pair")
        << "Edit1" << 0 << none << QString::fromUtf8("\U0001D7CE") << "12";
    // Backspace is refused in these fields, while Delete further down removes the "2" after the
    // caret.
    QTest::newRow("Backspace") << "Edit1" << int(Qt::Key_Backspace) << none << "\b"
                               << "12";
    QTest::newRow("Backspace, result") << "Edit4" << int(Qt::Key_Backspace) << none << "\b"
                                       << "12";
    QTest::newRow("Enter") << "Edit2" << int(Qt::Key_Return) << none << "\r"
                           << "12";
    QTest::newRow("Escape") << "Edit3" << int(Qt::Key_Escape) << none << "\x1b"
                            << "12";
    // The clipboard holds "99", so a paste would show as "1992". The next row sends the shortcut
    // without its control character, so the refusal may not depend on the text alone.
    QTest::newRow("Ctrl+V") << "Edit1" << int(Qt::Key_V) << ctrl << "\x16"
                            << "12";
    QTest::newRow("Ctrl+V, no text") << "Edit2" << int(Qt::Key_V) << ctrl << ""
                                     << "12";
    QTest::newRow("Ctrl+X") << "Edit3" << int(Qt::Key_X) << ctrl << "\x18"
                            << "12";
    QTest::newRow("Delete") << "Edit1" << int(Qt::Key_Delete) << none << "\x7f"
                            << "1";
    QTest::newRow("Delete, result") << "Edit4" << int(Qt::Key_Delete) << none << ""
                                    << "1";
    // Unlike Ctrl+V, this shortcut does paste, and it works in the storeys field too.
    QTest::newRow("Shift+Insert") << "Edit1" << int(Qt::Key_Insert) << shift << ""
                                  << "1992";
    QTest::newRow("Shift+Insert, storeys") << "Edit3" << int(Qt::Key_Insert) << shift << ""
                                           << "1992";
    QTest::newRow("Left") << "Edit1" << int(Qt::Key_Left) << none << ""
                          << "12";
}

void FormTest::keysThroughFilters() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);
    auto* edit = form_->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    // The mouse reason does not select the text, so the key is inserted and does not replace the
    // "12".
    edit->setFocus(Qt::MouseFocusReason);
    edit->setText(QStringLiteral("12"));
    // setText leaves the caret at the end, so it is moved afterwards. Between the digits the place
    // of insertion shows: "172", not "712" or "127".
    edit->setCursorPosition(1);

    PressKey(edit, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(edit->text(), result);
}

// Ctrl+C does not copy and Ctrl+Z does not undo; Ctrl+Insert copies, also from the result.
void FormTest::shortcutsThatCopyAndUndo() {
    QTest::keyClicks(ui_->Edit1, "73");
    QCOMPARE(ui_->Edit1->text(), "73");
    PressKey(ui_->Edit1, Qt::Key_Z, Qt::ControlModifier, "\x1a");
    QCOMPARE(ui_->Edit1->text(), "73");

    // With the text selected, a working copy would put "73" on the clipboard and a working cut
    // would empty the field.
    ui_->Edit1->selectAll();
    PressKey(ui_->Edit1, Qt::Key_C, Qt::ControlModifier, "\x03");
    QCOMPARE(QApplication::clipboard()->text(), "99");
    PressKey(ui_->Edit1, Qt::Key_X, Qt::ControlModifier, "\x18");
    QCOMPARE(ui_->Edit1->text(), "73");

    ui_->Edit4->setFocus(Qt::TabFocusReason);
    // The Tab reason selected the "0", which gives Ctrl+Insert something to copy in place of the
    // "99".
    QCOMPARE(ui_->Edit4->selectedText(), "0");
    PressKey(ui_->Edit4, Qt::Key_Insert, Qt::ControlModifier, "");
    QCOMPARE(QApplication::clipboard()->text(), "0");
}

// Composed text from an input method reaches the field as it is, like pasted text.
void FormTest::inputMethodTextIsNotFiltered() {
    // Edit3 refuses both letters and the comma as key presses, so "x,5" can arrive just because an
    // input method event is not a key press.
    QLineEdit* edit = ui_->Edit3;
    edit->setFocus(Qt::MouseFocusReason);
    edit->setText(QStringLiteral("1"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("x,5"));
    QCoreApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), "1x,5");
}

void FormTest::tabOrder() {
    // Edit1 stands at both ends so that the walk also checks the step from the last control back
    // to the first.
    const QList<QWidget*> order = {ui_->Edit1, ui_->Edit2,   ui_->Edit3,   ui_->ComboBox1,
                                   ui_->Edit4, ui_->Button1, ui_->Button2, ui_->Edit1};
    // Starts at 1 because the new window already has the focus in Edit1: eight entries, seven
    // presses.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
        if (auto* edit = qobject_cast<QLineEdit*>(order.at(i))) {
            QCOMPARE(edit->selectedText(), edit->text()); // entered by keyboard: all selected
        }
    }
    // The focus is now on the last entry, index 7, so the first step back must reach index 6,
    // Button2.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }
    // Entered by the mouse, a field does not select its text.
    QTest::mouseClick(ui_->Edit3, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui_->Edit3);
    QVERIFY(!ui_->Edit3->hasSelectedText());
}

void FormTest::arrowsMoveAmongGroupFromButtons() {
    ui_->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui_->Button1, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), ui_->Button2);
    QTest::keyClick(ui_->Button2, Qt::Key_Down);
    // Past the last control the arrows go round to the first one in the group.
    QCOMPARE(QApplication::focusWidget(), ui_->Edit1);
    // The focus is put back on Button1 before each further key, so Up and Left are both tried from
    // the same place and both lead to the control before it.
    ui_->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui_->Button1, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), ui_->Edit4);
    ui_->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui_->Button1, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), ui_->Edit4);
}

void FormTest::enterPressesOnlyTheFocusedButton() {
    QTest::keyClick(ui_->Edit1, Qt::Key_Return);
    // Still "0" and not "0 lt": Enter in a field must not press Hesapla.
    QCOMPARE(ui_->Edit4->text(), "0");
    ui_->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui_->Button1, Qt::Key_Escape);
    QCOMPARE(ui_->Edit4->text(), "0");
    QTest::keyClick(ui_->Button1, Qt::Key_Return);
    QCOMPARE(ui_->Edit4->text(), "0 lt");
    ui_->Button2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui_->Button2, Qt::Key_Space);
    // The missing " lt" shows that Space pressed Temizle.
    QCOMPARE(ui_->Edit4->text(), "0");
}

void FormTest::completion_data() {
    QTest::addColumn<QString>("typed"); // over the whole text, selected
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("index");
    // The typed letter keeps its case and the rest of the item is added, selected, so the next key
    // replaces it. The match ignores case, as "d" finds "Döküm".
    QTest::newRow("d") << "d"
                       << "döküm Dilimli Radyatör"
                       << "öküm Dilimli Radyatör" << 1;
    QTest::newRow("D") << "D" << Cast << "öküm Dilimli Radyatör" << 1;
    QTest::newRow("p") << "p"
                       << "panel Radyatör"
                       << "anel Radyatör" << 0;
    QTest::newRow("two characters, other case") << "dÖ"
                                                << "dÖküm Dilimli Radyatör"
                                                << "küm Dilimli Radyatör" << 1;
    // Nothing is left to complete, so nothing is selected, but the item still counts as chosen.
    QTest::newRow("whole item in other case") << "panel radyatör"
                                              << "panel radyatör"
                                              << "" << 0;
    QTest::newRow("begins no item") << "x"
                                    << "x"
                                    << "" << -1;
    // "p" first completes to the panel item; "z" then replaces the selected rest, and as no item
    // begins with "pz" the choice is dropped.
    QTest::newRow("typed past an item") << "pz"
                                        << "pz"
                                        << "" << -1;
}

void FormTest::completion() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, index);
    QComboBox* combo = ui_->ComboBox1;
    combo->setFocus(Qt::TabFocusReason);
    // The whole text must be selected here, or the typed characters would be added to it instead
    // of replacing it.
    QCOMPARE(combo->lineEdit()->selectedText(), Panel);
    TypeText(combo, typed);
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->lineEdit()->selectedText(), selected);
    QCOMPARE(combo->currentIndex(), index);
}

void FormTest::backspaceLeavesNoItemAndListSelectsAgain() {
    QComboBox* combo = ui_->ComboBox1;
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_D);
    QCOMPARE(combo->currentIndex(), 1);
    // Removes the selected rest that completion added, so the typed "d" is what remains.
    QTest::keyClick(combo, Qt::Key_Backspace);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), "d");

    // A Backspace leaves no item even where the rest still begins one.
    TypeText(combo, QStringLiteral("ö"));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), "döküm Dilimli Radyatör");
    // End drops the selection, so the Backspace after it takes one character and not the completed
    // rest.
    QTest::keyClick(combo, Qt::Key_End);
    QTest::keyClick(combo, Qt::Key_Backspace);
    QCOMPARE(combo->currentText(), "döküm Dilimli Radyatö");
    QCOMPARE(combo->currentIndex(), -1);
    // Set up so that Backspace leaves exactly the first item's text. The index must be -1 even so,
    // whereas other kinds of editing choose an item whose whole text matches.
    combo->lineEdit()->setText(QStringLiteral("Panel Radyatörx"));
    QTest::keyClick(combo, Qt::Key_Backspace);
    QCOMPARE(combo->currentText(), Panel);
    QCOMPARE(combo->currentIndex(), -1);

    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(combo->model()->index(1, 0));
    // An item view receives its mouse events through its viewport, and visualRect is in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // The list may close a little after the click, so its hiding is waited for before the choice
    // is read.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), Cast);
}

// Editing other than by completion and Backspace: the item whose whole text the field holds,
// without regard to case, or none.
void FormTest::otherEditingFollowsTheText() {
    QComboBox* combo = ui_->ComboBox1;
    combo->setFocus(Qt::TabFocusReason);
    // Home drops the selection and puts the caret first, so Delete takes the "P" alone.
    QTest::keyClick(combo, Qt::Key_Home);
    QTest::keyClick(combo, Qt::Key_Delete);
    QCOMPARE(combo->currentText(), "anel Radyatör");
    QCOMPARE(combo->currentIndex(), -1);

    QApplication::clipboard()->setText(QStringLiteral("DÖKÜM DİLİMLİ RADYATÖR"));
    combo->lineEdit()->selectAll();
    // Ctrl+V does paste in the combo box, unlike in the edit fields.
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), "DÖKÜM DİLİMLİ RADYATÖR");
    QCOMPARE(combo->currentIndex(), 1); // the Turkish capital "İ" is "i" in upper case

    QApplication::clipboard()->setText(QStringLiteral("döküm dilimli radyatör"));
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(combo->currentIndex(), 1);
    // The pasted spelling stays; choosing the item does not replace it with the item's own text.
    QCOMPARE(combo->currentText(), "döküm dilimli radyatör");
}

void FormTest::clearKeepsSelection() {
    TForm1& form = *form_;
    form.UseFormatSettings({u','});
    TypeInto(ui_->Edit1, "100");
    TypeInto(ui_->Edit2, "3");
    TypeInto(ui_->Edit3, "5");
    ui_->ComboBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui_->ComboBox1, Qt::Key_Down);
    QCOMPARE(ui_->ComboBox1->currentIndex(), 1);
    QTest::mouseClick(ui_->Button1, Qt::LeftButton);
    // The same inputs give 97,608 lt with the panel item, so this value also shows that the new
    // choice reached the calculation.
    QCOMPARE(ui_->Edit4->text(), "141,12 lt");

    QTest::mouseClick(ui_->Button2, Qt::LeftButton);
    for (QLineEdit* edit : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) {
        QCOMPARE(edit->text(), "0");
    }
    // Temizle resets the four fields to "0" but leaves the radiator as chosen.
    QCOMPARE(ui_->ComboBox1->currentIndex(), 1);
    QCOMPARE(ui_->ComboBox1->currentText(), Cast);
}

void FormTest::localeChangeRereadsFormatSettings() {
    const char16_t fromLocale = calc::FormatSettingsFromLocale().DecimalSeparator;
    // Picks a separator that differs from the locale's, so that the reread can be seen: a locale
    // with "," starts from ".", and any other starts from ",".
    const char16_t other = fromLocale == u',' ? u'.' : u',';
    form_->UseFormatSettings({other});
    QEvent localeChange(QEvent::LocaleChange);
    // The event goes to the application object, not to the window. sendEvent delivers it before
    // returning, so the result can be checked at once.
    QCoreApplication::sendEvent(qApp, &localeChange);
    QCOMPARE(form_->FormatSettings().DecimalSeparator, fromLocale);
}

// Written out instead of QTEST_MAIN, which would create a plain QApplication: the error box test
// compares the title with that of TApplication's instance. The test object can be made early
// because its windows are created in init.
int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.Initialize();
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form.moc"
