// The window as its users meet it: Qt's own texts in the user's language, the names a screen
// reader gives the controls, and the details of fields, selector, message box and start-up.
// Mouse events go through the platform's window, as a real click does, so that a right click
// opens a context menu.
#define QTEST_QPA_MOUSE_HANDLING

#include "Application.h"
#include "Unit1.h"
#include "WindowPlacement.h"
#include "form_driver.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

bool UserIsTurkish() {
    return QLocale().language() == QLocale::Turkish;
}

QString WithoutMnemonic(QString text) {
    return text.remove(u'&');
}

using form_test::ClickWithBox;
using form_test::PressKey;

// Enters a field by mouse and selects its whole text with the keys that do so in every field.
void SelectAllByKeys(QLineEdit* field) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
}

void PasteWithShiftInsert(QLineEdit* field, const QString& clipboard) {
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
}

// Right-clicks the control and returns the context menu it opens.
QMenu* OpenContextMenu(QWidget* control) {
    QTest::mouseClick(control, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

} // namespace

class FormDetailsTest : public form_test::FormFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void qtTextsInTheUsersLanguage();
    void controlsAreNamedByTheirLabels();
    void errorBoxIsAnAlertWithItsMessage();
    void errorBoxMessageShowsControlCharacters();
    void fieldsShowControlCharactersToAssistiveTechnology();
    void selectorShowsControlCharactersToAssistiveTechnology();
    void errorBoxViewGivesAssistiveTechnologyTheMessage();
    void errorBoxMessageByKeyboard();
    void fieldsHaveNoLengthLimit();
    void pasteStopsAtTheFirstLineBreak_data();
    void pasteStopsAtTheFirstLineBreak();
    void altTypesNothing_data();
    void altTypesNothing();
    void altTypesNothingIntoTheSelector_data();
    void altTypesNothingIntoTheSelector();
    void completionMatchesEveryI_data();
    void completionMatchesEveryI();
    void noItemAfterBackspaceUntilOneIsChosen();
    void programTextShowsFromItsStart();
    void longMessageFitsOnScreenAndCopies();
    void commandLineIsIgnored();
    void windowLiesWhollyOnScreen();
};

void FormDetailsTest::init() {
    QVERIFY(Open([](TForm1& form) { form.UseFormatSettings({u','}); }));
}

void FormDetailsTest::cleanup() {
    Close();
}

// Under a Turkish locale the fields' edit menu and the error box's button speak Turkish, from
// Qt's own translations; elsewhere they stay English. The menu shows no shortcut that the
// fields' filters discard.
void FormDetailsTest::qtTextsInTheUsersLanguage() {
    const QStringList expected =
        UserIsTurkish()
            ? QStringList{"Geri al", "Yinele", "Kes", "Kopyala", "Yapıştır", "Sil", "Tümünü Seç"}
            : QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    for (QLineEdit* field : {ui_->Edit1, ui_->Edit4}) {
        QMenu* menu = OpenContextMenu(field);
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << WithoutMnemonic(action->text());
            }
        }
        QCOMPARE(texts, expected);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
    // The selector's own edit keeps Qt's menu with its shortcuts, which work there.
    QMenu* comboMenu = OpenContextMenu(ui_->ComboBox1->lineEdit());
    QVERIFY(comboMenu != nullptr);
    QVERIFY(comboMenu->actions().constFirst()->text().contains(u'\t'));
    QTest::keyClick(comboMenu, Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    ui_->Edit1->clear();
    QString buttonText;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) {
        buttonText = WithoutMnemonic(box.button(QMessageBox::Ok)->text());
    }));
    QCOMPARE(buttonText, UserIsTurkish() ? "Tamam" : "OK");
    // The program's own texts stay as they are.
    QCOMPARE(ui_->Button1->text(), "Hesapla");
    QCOMPARE(form_->windowTitle(), "Kapalı Genleşme Deposu Hesabı");
}

// Each control is announced by its label's text and reports the label as labelled-by. On
// Linux, Qt names an editable combo box by its text, as screen readers there speak the
// labelled-by relation for it: the selector is checked by its relation alone.
void FormDetailsTest::controlsAreNamedByTheirLabels() {
    struct Named {
        QWidget* control;
        QLabel* label;
        QString name;
    };
    const Named controls[] = {{ui_->Edit1, ui_->Label1, "Kazan Kapasitesi (kW)"},
                              {ui_->Edit2, ui_->Label2, "Kat Yüksekliği (mt)"},
                              {ui_->Edit3, ui_->Label3, "Kat Adedi"},
                              {ui_->ComboBox1, ui_->Label4, "Radyatör türü"},
                              {ui_->Edit4, ui_->Label5, "Hacim (lt)"}};
    // The labels keep their padded captions on screen; the controls are named by the captions
    // alone, which a braille display shows without a run of spaces and a colon.
    for (const Named& named : controls) {
        QVERIFY(named.label->text().startsWith(named.name));
        QVERIFY(named.label->text().endsWith(u':'));
        QCOMPARE(QAccessible::queryAccessibleInterface(named.label)->text(QAccessible::Name),
                 named.name);
        QVERIFY(!named.label->text().contains(u'&'));
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(named.control);
        QVERIFY(control != nullptr);
        const auto labelledBy = control->relations(QAccessible::Label);
        QVERIFY(std::any_of(labelledBy.cbegin(), labelledBy.cend(), [&](const auto& relation) {
            return relation.first->object() == named.label;
        }));
#ifdef Q_OS_UNIX
        // There Qt names a combo box by its text, and its label through the relation.
        if (named.control == ui_->ComboBox1) {
            QCOMPARE(named.control->accessibleName(), named.name);
            continue;
        }
#endif
        QCOMPARE(control->text(QAccessible::Name), named.name);
    }
}

void FormDetailsTest::errorBoxIsAnAlertWithItsMessage() {
    ui_->Edit3->clear();
    QAccessible::Role role = QAccessible::NoRole;
    QString value;
    QString description;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) {
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
        role = alert->role();
        value = alert->text(QAccessible::Value);
        description = alert->text(QAccessible::Description);
    }));
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(value, "'''' is not a valid integer value.");
    // A screen reader speaks the alert's description when it opens.
    QCOMPARE(description, "'''' is not a valid integer value.");
}

// A NUL would cut the text a screen reader is given: control characters reach it as their
// pictures, and the box shows and copies the message as it is.
void FormDetailsTest::errorBoxMessageShowsControlCharacters() {
    const QString typed = QStringLiteral("10") + QChar(0) + QStringLiteral("0\x1B");
    SelectAllByKeys(ui_->Edit2);
    PasteWithShiftInsert(ui_->Edit2, typed);
    QCOMPARE(ui_->Edit2->text(), typed);
    const QString message = "'" + typed + "' is not a valid floating point value.";
    QString description;
    QString shown;
    QString copied;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) {
        description = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description);
        shown = box.findChild<QTextEdit*>()->toPlainText();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
    }));
    QCOMPARE(description,
             QStringLiteral(u"'10\u24000\u241B' is not a valid floating point value."));
    QCOMPARE(shown, message);
    QCOMPARE(copied, message);
}

// A field holding a NUL is read in full by a screen reader, the NUL as its picture, with the
// offsets of the field's own text; the field itself keeps the NUL.
void FormDetailsTest::fieldsShowControlCharactersToAssistiveTechnology() {
    QLineEdit* field = ui_->Edit1;
    const QString typed = QStringLiteral("10") + QChar(0) + QStringLiteral("0\t5");
    SelectAllByKeys(field);
    PasteWithShiftInsert(field, typed);
    QCOMPARE(field->text(), typed);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible != nullptr && accessible->textInterface() != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), "Kazan Kapasitesi (kW)");
    const QString shown = QStringLiteral(u"10\u24000\u24095");
    QCOMPARE(accessible->text(QAccessible::Value), shown);
    QAccessibleTextInterface& text = *accessible->textInterface();
    QCOMPARE(text.characterCount(), typed.size());
    QCOMPARE(text.text(0, text.characterCount()), shown);
    QCOMPARE(text.text(2, 4), QStringLiteral(u"\u24000"));
    QCOMPARE(text.cursorPosition(), typed.size());
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    int start = -1;
    int end = -1;
    text.selection(0, &start, &end);
    QCOMPARE(text.selectionCount(), 1);
    QCOMPARE(start, 0);
    QCOMPARE(end, 3);
    QVERIFY(text.characterRect(1).left() < text.characterRect(3).left());
    QCOMPARE(accessible->state().editable, true);
}

// So does the selector's text, in the combo box's name and value and in its edit field.
void FormDetailsTest::selectorShowsControlCharactersToAssistiveTechnology() {
    QComboBox* selector = ui_->ComboBox1;
    const QString typed = QStringLiteral("Pa") + QChar(0) + QStringLiteral("nel");
    selector->setFocus();
    selector->lineEdit()->selectAll();
    QApplication::clipboard()->setText(typed);
    QTest::keyClick(selector, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(selector->currentText(), typed);
    const QString shown = QStringLiteral(u"Pa\u2400nel");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(selector);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);
    QCOMPARE(accessible->text(QAccessible::Value), shown);
#ifdef Q_OS_UNIX
    QCOMPARE(accessible->text(QAccessible::Name), shown);
#endif
    QCOMPARE(accessible->childCount(), 2);
    QAccessibleInterface* field = accessible->child(1);
    QVERIFY(field != nullptr && field->textInterface() != nullptr);
    QCOMPARE(field->object(), selector->lineEdit());
    QCOMPARE(accessible->indexOfChild(field), 1);
    QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()), shown);
    QVERIFY(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

// The error box's view breaks a very long word with zero-width spaces on screen; assistive
// technology is given the message itself, at its own offsets, control characters as pictures.
void FormDetailsTest::errorBoxViewGivesAssistiveTechnologyTheMessage() {
    const QString typed = QString(700, u'1') + QChar(0) + QStringLiteral("x");
    SelectAllByKeys(ui_->Edit2);
    PasteWithShiftInsert(ui_->Edit2, typed);
    const QString message = "'" + typed + "' is not a valid floating point value.";
    const QString pictured = QString(message).replace(QChar(0), QChar(0x2400));
    QString value;
    QString whole;
    QString part;
    int count = -1;
    int start = -1;
    int end = -1;
    int caret = -1;
    QString copied;
    bool breaksOnScreen = false;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) {
        auto* view = box.findChild<QTextEdit*>();
        QVERIFY(view != nullptr);
        breaksOnScreen = view->toPlainText().contains(QChar(0x200B));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        QVERIFY(accessible != nullptr && accessible->textInterface() != nullptr);
        QAccessibleTextInterface& text = *accessible->textInterface();
        value = accessible->text(QAccessible::Value);
        count = text.characterCount();
        whole = text.text(0, count);
        part = text.text(300, 704);
        // A selection made through the interface is the message's part, on screen and copied.
        text.setSelection(0, 300, 704);
        text.selection(0, &start, &end);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        text.setCursorPosition(650);
        caret = text.cursorPosition();
    }));
    QVERIFY(breaksOnScreen);
    QCOMPARE(value, pictured);
    QCOMPARE(count, message.size());
    QCOMPARE(whole, pictured);
    QCOMPARE(part, pictured.mid(300, 404));
    QCOMPARE(start, 300);
    QCOMPARE(end, 704);
    QCOMPARE(copied, message.mid(300, 404));
    QCOMPARE(caret, 650);
}

// The message can be reached, selected and copied without a mouse: Ctrl+C anywhere in the box
// copies it whole; Tab goes from "OK" to the message and back.
void FormDetailsTest::errorBoxMessageByKeyboard() {
    ui_->Edit2->setText("5x");
    const QString message = "'5x' is not a valid floating point value.";
    QWidget* firstFocus = nullptr;
    QWidget* afterTab = nullptr;
    QWidget* afterSecondTab = nullptr;
    QWidget* afterBacktab = nullptr;
    QString copiedFromButton;
    QString copiedWithoutSelection;
    QString copiedSelection;
    QTextEdit* view = nullptr;
    QPushButton* ok = nullptr;
    int lines = 0;
    bool scrolls = true;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) {
        view = box.findChild<QTextEdit*>();
        ok = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
        lines = view->document()->lineCount();
        scrolls = view->verticalScrollBar()->isVisible();
        firstFocus = QApplication::focusWidget();
        QApplication::clipboard()->clear();
        QTest::keyClick(firstFocus, Qt::Key_C, Qt::ControlModifier);
        copiedFromButton = QApplication::clipboard()->text();

        QTest::keyClick(firstFocus, Qt::Key_Tab);
        afterTab = QApplication::focusWidget();
        QApplication::clipboard()->clear();
        QTest::keyClick(afterTab, Qt::Key_C, Qt::ControlModifier);
        copiedWithoutSelection = QApplication::clipboard()->text();
        QTest::keyClick(afterTab, Qt::Key_Home, Qt::ControlModifier);
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(afterTab, Qt::Key_Right, Qt::ShiftModifier);
        }
        QTest::keyClick(afterTab, Qt::Key_C, Qt::ControlModifier);
        copiedSelection = QApplication::clipboard()->text();

        QTest::keyClick(afterTab, Qt::Key_Tab);
        afterSecondTab = QApplication::focusWidget();
        QTest::keyClick(afterSecondTab, Qt::Key_Backtab, Qt::ShiftModifier);
        afterBacktab = QApplication::focusWidget();
    }));
    QVERIFY(view != nullptr && ok != nullptr);
    // A short message shows on one line, without a scroll bar.
    QCOMPARE(lines, 1);
    QVERIFY(!scrolls);
    QCOMPARE(firstFocus, ok);
    QCOMPARE(copiedFromButton, message);
    QCOMPARE(afterTab, view);
    QCOMPARE(copiedWithoutSelection, message);
    QCOMPARE(copiedSelection, "'5x");
    QCOMPARE(afterSecondTab, ok);
    QCOMPARE(afterBacktab, view);
}

// A text longer than the 32,767 characters Qt's line edit keeps by default arrives whole, and
// the calculation reads all of it: here the digit after 40,000 zeros.
void FormDetailsTest::fieldsHaveNoLengthLimit() {
    const QString capacity = QString(40000, u'0') + u'5';
    SelectAllByKeys(ui_->Edit1);
    PasteWithShiftInsert(ui_->Edit1, capacity);
    QCOMPARE(ui_->Edit1->text().size(), capacity.size());
    QCOMPARE(ui_->Edit1->text(), capacity);
    SelectAllByKeys(ui_->Edit2);
    QTest::keyClicks(ui_->Edit2, "3");
    SelectAllByKeys(ui_->Edit3);
    QTest::keyClicks(ui_->Edit3, "5");
    QTest::mouseClick(ui_->Button1, Qt::LeftButton);
    QCOMPARE(ui_->Edit4->text(), "4,8804 lt");
}

void FormDetailsTest::pasteStopsAtTheFirstLineBreak_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result"); // the field holds "12" with the caret after "1"
    for (const QString how : {"Shift+Insert", "menu"}) {
        const QByteArray tag = how.toLatin1() + ", ";
        QTest::newRow(tag + "LF") << how << "34\n56"
                                  << "1342";
        QTest::newRow(tag + "CR LF, a spreadsheet cell") << how << "34\r\n"
                                                         << "1342";
        QTest::newRow(tag + "CR") << how << "3\r4"
                                  << "132";
        QTest::newRow(tag + "break first") << how << "\n34"
                                           << "12";
        QTest::newRow(tag + "one line") << how << "3,4"
                                        << "13,42";
    }
}

void FormDetailsTest::pasteStopsAtTheFirstLineBreak() {
    QFETCH(QString, how);
    QFETCH(QString, clipboard);
    QFETCH(QString, result);
    QLineEdit* field = ui_->Edit2;
    field->setText("12");
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QApplication::clipboard()->setText(clipboard);
    if (how == "menu") {
        QMenu* menu = OpenContextMenu(field);
        QVERIFY(menu != nullptr);
        const QString paste = UserIsTurkish() ? "Yapıştır" : "Paste";
        QAction* action = nullptr;
        for (QAction* candidate : menu->actions()) {
            if (WithoutMnemonic(candidate->text()).section(u'\t', 0, 0) == paste) {
                action = candidate;
            }
        }
        QVERIFY(action != nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    } else {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(field->text(), result);
    QVERIFY(!field->text().contains(u'\n') && !field->text().contains(u'\r'));
}

void FormDetailsTest::altTypesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // Edit1 holds "12" with the caret after "1"
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+7") << int(Qt::Key_7) << alt << "7"
                           << "12";
    QTest::newRow("Alt+comma") << int(Qt::Key_Comma) << alt << ","
                               << "12";
    QTest::newRow("Alt+Shift+7") << int(Qt::Key_7) << (alt | int(Qt::ShiftModifier)) << "7"
                                 << "12";
    QTest::newRow("keypad Alt+5") << int(Qt::Key_5) << (alt | int(Qt::KeypadModifier)) << "5"
                                  << "12";
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << alt << "\b"
                                   << "12";
    // AltGr: Windows reports it as Ctrl+Alt, X11 as a group switch; its characters are typed
    // and filtered like any other.
    QTest::newRow("AltGr as Ctrl+Alt, comma") << 0 << (int(Qt::ControlModifier) | alt) << ","
                                              << "1,2";
    QTest::newRow("AltGr as Ctrl+Alt, brace")
        << int(Qt::Key_7) << (int(Qt::ControlModifier) | alt) << "{"
        << "12";
    QTest::newRow("AltGr as group switch") << 0 << int(Qt::GroupSwitchModifier) << "7"
                                           << "172";
    QTest::newRow("Alt+Left still moves") << int(Qt::Key_Left) << alt << ""
                                          << "12";
}

void FormDetailsTest::altTypesNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QLineEdit* field = ui_->Edit1;
    field->setText("12");
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    PressKey(field, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(field->text(), result);
}

// Alt chords type nothing into the selector's text either; AltGr types.
void FormDetailsTest::altTypesNothingIntoTheSelector_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+j") << int(Qt::Key_J) << alt << "j"
                           << "Panel Radyatör";
    QTest::newRow("Alt+7") << int(Qt::Key_7) << alt << "7"
                           << "Panel Radyatör";
    QTest::newRow("Alt+Shift+J") << int(Qt::Key_J) << (alt | int(Qt::ShiftModifier)) << "J"
                                 << "Panel Radyatör";
    QTest::newRow("AltGr as Ctrl+Alt") << int(Qt::Key_Q) << (int(Qt::ControlModifier) | alt) << "@"
                                       << "Panel Radyatör@";
    QTest::newRow("AltGr as group switch") << 0 << int(Qt::GroupSwitchModifier) << "{"
                                           << "Panel Radyatör{";
    QTest::newRow("plain j") << int(Qt::Key_J) << 0 << "j"
                             << "Panel Radyatörj";
}

void FormDetailsTest::altTypesNothingIntoTheSelector() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QComboBox* combo = ui_->ComboBox1;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_End);
    PressKey(combo, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(combo->currentText(), result);
}

// Typed letter by letter, the selector's text completes to the cast-iron radiator whichever of
// the four i's a Turkish or an English keyboard gives.
void FormDetailsTest::completionMatchesEveryI_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("dotted capitals") << "DÖKÜM DİLİMLİ";
    QTest::newRow("small letters") << "döküm dilimli";
    QTest::newRow("dotless capitals") << "DÖKÜM DILIMLI";
    QTest::newRow("dotted capital first") << "DÖKÜM Dİ";
}

void FormDetailsTest::completionMatchesEveryI() {
    QFETCH(QString, typed);
    QComboBox* combo = ui_->ComboBox1;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    combo->lineEdit()->selectAll();
    for (const QChar letter : typed) {
        PressKey(combo, 0, Qt::NoModifier, letter);
        QCOMPARE(combo->currentIndex(), 1);
    }
    const QString cast = QStringLiteral("Döküm Dilimli Radyatör");
    QCOMPARE(combo->currentText(), typed + cast.mid(typed.size()));
    QCOMPARE(combo->lineEdit()->selectedText(), cast.mid(typed.size()));
}

// After a Backspace no item is selected, even where the text still names one, and leaving the
// selector or pressing Enter in it does not select it again; the arrow keys do.
void FormDetailsTest::noItemAfterBackspaceUntilOneIsChosen() {
    QComboBox* combo = ui_->ComboBox1;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_End);
    QTest::keyClicks(combo, "x");
    QCOMPARE(combo->currentText(), "Panel Radyatörx");
    QTest::keyClick(combo, Qt::Key_Backspace);
    QCOMPARE(combo->currentText(), "Panel Radyatör");
    QCOMPARE(combo->currentIndex(), -1);

    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->currentIndex(), -1);
    QTest::keyClick(combo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui_->Edit4);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), "Panel Radyatör");

    QString message;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) { message = box.text(); }));
    QCOMPARE(message, "Lütfen radyatör türünü seçin.");
    QCOMPARE(ui_->Edit4->text(), "0");

    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY(combo->currentIndex() >= 0);
}

// Like a text set into a Windows edit, the result shows from its start: the caret goes to the
// beginning, and the first characters are in view, not the last ones. With the designed font
// the longest results just fit; a narrower field stands for a wider font.
void FormDetailsTest::programTextShowsFromItsStart() {
    ui_->Edit4->setFixedWidth(ui_->Edit4->width() / 2);
    SelectAllByKeys(ui_->Edit1);
    PasteWithShiftInsert(ui_->Edit1, "0," + QString(299, u'0') + "12345678912345");
    SelectAllByKeys(ui_->Edit2);
    QTest::keyClicks(ui_->Edit2, "3,7");
    SelectAllByKeys(ui_->Edit3);
    QTest::keyClicks(ui_->Edit3, "7");
    QTest::mouseClick(ui_->Button1, Qt::LeftButton);
    const QString result = ui_->Edit4->text();
    QVERIFY2(result.endsWith(" lt") && result.contains(u'E'), qPrintable(result));
    QVERIFY2(ui_->Edit4->fontMetrics().horizontalAdvance(result) > ui_->Edit4->width(),
             qPrintable(result));
    QCOMPARE(ui_->Edit4->cursorPosition(), 0);
    const QRect caret = ui_->Edit4->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(caret.left() < ui_->Edit4->width() / 4);

    QTest::mouseClick(ui_->Button2, Qt::LeftButton);
    QCOMPARE(ui_->Edit4->text(), "0");
    QCOMPARE(ui_->Edit1->cursorPosition(), 0);
}

// A message quoting thousands of characters wraps inside the screen, and its text can be
// selected and copied.
void FormDetailsTest::longMessageFitsOnScreenAndCopies() {
    const QString typed = QString(6000, u'1') + u'x';
    SelectAllByKeys(ui_->Edit2);
    PasteWithShiftInsert(ui_->Edit2, typed);
    QCOMPARE(ui_->Edit2->text(), typed);

    const QString message = "'" + typed + "' is not a valid floating point value.";
    QRect frame;
    QRect area;
    QString copied;
    QVERIFY(ClickWithBox(ui_->Button1, [&](QMessageBox& box) {
        frame = box.frameGeometry();
        area = box.screen()->availableGeometry();
        auto* text = box.findChild<QTextEdit*>();
        QVERIFY(text != nullptr && text->isVisible());
        // All of it shown: where it may break a long word, the view adds zero-width spaces.
        QCOMPARE(text->toPlainText().remove(QChar(0x200B)), message);
        QCOMPARE(QApplication::focusWidget(), box.button(QMessageBox::Ok));
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
    }));
    QVERIFY2(area.contains(frame), qPrintable(QString("%1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    QCOMPARE(copied, message);
}

// main() hands the application Qt options ("-reverse", "-style windows", "-qwindowtitle"):
// the program reads no command line, so none of them has any effect.
void FormDetailsTest::commandLineIsIgnored() {
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
    QCOMPARE(form_->windowHandle()->title(), "Kapalı Genleşme Deposu Hesabı");
}

// The frame keeps its designed place (413, 222) where it fits on the screen; run on a small
// screen, the window moves the least needed to lie wholly inside the available area.
void FormDetailsTest::windowLiesWhollyOnScreen() {
    TForm1& form = *form_;
    // The placing reports its end, which the scripts that drive the real window wait for.
    const auto* placement = form.findChild<WindowPlacement*>();
    QVERIFY(placement != nullptr);
    QTRY_VERIFY(placement->state() == WindowPlacement::State::Placed ||
                placement->state() == WindowPlacement::State::Unframed);
    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    QVERIFY(frame.width() >= form.width());
    const int x = std::max(area.left(), std::min(413, area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(222, area.bottom() + 1 - frame.height()));
    QCOMPARE(frame.topLeft(), QPoint(x, y));
    if (area.width() >= 413 + frame.width() && area.height() >= 222 + frame.height()) {
        QCOMPARE(frame.topLeft(), QPoint(413, 222));
    } else {
        QVERIFY(area.contains(frame));
    }
}

int main(int argc, char* argv[]) {
    // Qt options that would change the window if the program read its command line.
    std::vector<char*> arguments(argv, argv + argc);
    char reverse[] = "-reverse";
    char style[] = "-style";
    char windows[] = "windows";
    char title[] = "-qwindowtitle";
    char wrong[] = "Wrong";
    arguments.insert(arguments.end(), {reverse, style, windows, title, wrong});
    int applicationArgc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    TApplication application(applicationArgc, arguments.data());
    application.Initialize();
    FormDetailsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form_details.moc"
