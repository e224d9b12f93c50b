// The style manager: finding stored styles by the name inside them, the dialog when a style is
// missing, the failure on a stored file that is not a style, and the look it gives to windows.

#include "StyleManager.h"
#include "Unit1.h"
#include "WindowStyleSheet.h"
#include "form_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Shipped = QStringLiteral(":/styles/");

// The folder may itself be a path: "broken/empty" gives ":/test-styles/broken/empty/".
QString TestStyles(const QString& folder) {
    return QStringLiteral(":/test-styles/%1/").arg(folder);
}

// The name can be passed back to QApplication::setStyle, which is how cleanup() restores the
// engine.
QString EngineName() {
    return QApplication::style()->name();
}

// What a modal message box showed before the watcher pressed its first button.
struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Captions as the buttons store them, with the ampersand of the keyboard shortcut.
    QStringList buttons;
};

// Runs `request` while watching for a modal message box; answers the first one by clicking
// its first button, so that a dialog can never hang the test.
template <typename Request>
std::optional<SeenDialog> WatchForDialog(Request request) {
    std::optional<SeenDialog> seen;
    // A modal box blocks the request in an event loop of its own, and this timer keeps firing
    // inside that loop. It is declared after the result its handler writes to, so it is destroyed
    // first.
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The cast gives null both when no modal widget is open and when the open one is not a
        // message box; the next tick then looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen) {
            return;
        }
        // Everything is copied before the click, because the click closes the box and its owner
        // may then destroy it.
        seen = SeenDialog{box->windowTitle(), box->text(), box->icon(), {}};
        for (const QAbstractButton* button : box->buttons()) {
            seen->buttons << button->text();
        }
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    watcher.start();
    request();
    // Still empty if no message box was seen while the request ran.
    return seen;
}

} // namespace

// Engine, palette and window style sheet belong to the whole application, so one test could leak
// its look into the next. initTestCase() records a starting look once, and cleanup() returns to it
// after each test function and each data row, also after a failure.
class StyleManagerTest : public QObject {
    Q_OBJECT

    void VerifyLookUnchanged() const;

    // The look before a style is applied: what cleanup() restores and VerifyLookUnchanged()
    // compares with.
    QString initialEngine_;
    QPalette initialPalette_;

private slots:
    void initTestCase();
    void cleanup();

    void findsByStoredNameWithoutRegardToCase_data();
    void findsByStoredNameWithoutRegardToCase();
    void firstOfTwoEqualNamesWins();
    void missingStyleShowsErrorDialog_data();
    void missingStyleShowsErrorDialog();
    void missingStyleWithoutDialogIsSilent();
    void invalidStoredFileFails_data();
    void invalidStoredFileFails();
    void windowsCreatedAfterwardsCarryTheStyle();
};

void StyleManagerTest::initTestCase() {
    // Start from another engine than the style's own, so that the change can be seen.
    QApplication::setStyle(u"Windows"_s);
    // Recorded after the switch of engine, so that the baseline is the engine chosen here and not
    // the platform's default.
    initialEngine_ = EngineName();
    initialPalette_ = QApplication::palette();
}

// The palette is set last because a change of engine can change the application's palette too.
void StyleManagerTest::cleanup() {
    WindowStyleSheet::Remove();
    QApplication::setStyle(initialEngine_);
    QApplication::setPalette(initialPalette_);
}

// A failed QCOMPARE returns from this helper but not from its caller, so the callers make it their
// last check. An empty installed style sheet counts as none.
void StyleManagerTest::VerifyLookUnchanged() const {
    QCOMPARE(EngineName(), initialEngine_);
    QCOMPARE(WindowStyleSheet::Installed(), QString());
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             initialPalette_.color(QPalette::Window));
}

void StyleManagerTest::findsByStoredNameWithoutRegardToCase_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QColor>("window");

    // The window colour of the shipped style; a change of it in the style file has to be made here
    // and in windowsCreatedAfterwardsCarryTheStyle() as well.
    const QColor cobalt(0x0d, 0x1f, 0x3c);
    QTest::newRow("shipped, exact") << Shipped << "en_US"
                                    << "Cobalt XEMedia"
                                    << "Cobalt XEMedia"
                                    << "1.0" << cobalt;
    QTest::newRow("shipped, lower case") << Shipped << "en_US"
                                         << "cobalt xemedia"
                                         << "Cobalt XEMedia"
                                         << "1.0" << cobalt;
    QTest::newRow("shipped, upper case") << Shipped << "en_US"
                                         << "COBALT XEMEDIA"
                                         << "Cobalt XEMedia"
                                         << "1.0" << cobalt;
    // Under a Turkish locale the capital of "i" is the dotted "İ".
    QTest::newRow("shipped, Turkish upper case")
        << Shipped << "tr_TR" << u"COBALT XEMEDİA"_s << "Cobalt XEMedia"
        << "1.0" << cobalt;
    // Registered under the name inside the file, whatever the resource is called.
    QTest::newRow("name inside the file") << TestStyles("renamed") << "en_US"
                                          << "gece MAVISI"
                                          << "Gece Mavisi"
                                          << "2.0" << QColor(0x10, 0x20, 0x30);
}

void StyleManagerTest::findsByStoredNameWithoutRegardToCase() {
    QFETCH(QString, folder);
    QFETCH(QString, locale);
    QFETCH(QString, requested);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QColor, window);

    // The locale decides which letters count as the same. "COBALT XEMEDIA" is found under en_US,
    // while under tr_TR it is a row of the missing styles.
    StyleCatalogue catalogue(folder, QLocale(locale));
    const auto found = catalogue.Find(requested);
    QVERIFY(found);
    // The name comes back as the file spells it: a request for "cobalt xemedia" finds "Cobalt
    // XEMedia".
    QCOMPARE(found->name, name);
    QCOMPARE(found->version, version);

    bool applied = false;
    // Error dialogs are allowed here, so a lookup that fails shows up as a recorded dialog.
    const auto dialog = WatchForDialog([&] { applied = catalogue.TrySetStyle(requested, true); });
    QVERIFY(applied);
    QVERIFY(!dialog);
    QCOMPARE(EngineName(), u"fusion"_s);
    QCOMPARE(QApplication::palette().color(QPalette::Window), window);
    // A widget made after the style was applied. It is not shown, so ensurePolished() has to
    // trigger the polishing that showing it would bring, and the style sheet is there afterwards.
    QWidget later;
    later.ensurePolished();
    QCOMPARE(later.styleSheet(), found->styleSheet);
    // Without this check two empty style sheets would pass the comparison above.
    QVERIFY(!later.styleSheet().isEmpty());
}

// Both stored styles answer to the same name, so the window colour #111111 is what tells which of
// them was applied.
void StyleManagerTest::firstOfTwoEqualNamesWins() {
    StyleCatalogue catalogue(TestStyles("twins"));
    QVERIFY(catalogue.TrySetStyle(u"twin"_s, true));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x11, 0x11, 0x11));
    // The colours a style leaves out are the engine's own.
    QCOMPARE(QApplication::palette().color(QPalette::Base),
             QApplication::style()->standardPalette().color(QPalette::Base));
}

void StyleManagerTest::missingStyleShowsErrorDialog_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("requested");

    QTest::newRow("no stored styles") << TestStyles("missing") << "en_US"
                                      << "Cobalt XEMedia";
    QTest::newRow("only another style") << TestStyles("other") << "en_US"
                                        << "Cobalt XEMedia";
    // The same folder yields "Gece Mavisi" in the test above; here the request is not a name
    // stored in a file.
    QTest::newRow("resource name is no style name") << TestStyles("renamed") << "en_US"
                                                    << "unrelated-file-name";
    // The whole name has to match, not just its start.
    QTest::newRow("beginning of a name") << Shipped << "en_US"
                                         << "Cobalt";
    // The requested name is not trimmed before the comparison.
    QTest::newRow("trailing space") << Shipped << "en_US"
                                    << "Cobalt XEMedia ";
    // Under a Turkish locale "I" is the capital of the dotless "ı", not of "i".
    QTest::newRow("Turkish dotless I") << Shipped << "tr_TR"
                                       << "COBALT XEMEDIA";
}

void StyleManagerTest::missingStyleShowsErrorDialog() {
    QFETCH(QString, folder);
    QFETCH(QString, locale);
    QFETCH(QString, requested);

    StyleCatalogue catalogue(folder, QLocale(locale));
    // Starts as true, so that the check below can pass only if TrySetStyle really returned false.
    bool applied = true;
    const auto dialog = WatchForDialog([&] { applied = catalogue.TrySetStyle(requested, true); });
    QVERIFY(!applied);
    QVERIFY(dialog);
    QCOMPARE(dialog->title, u"Error"_s);
    // The message quotes the name exactly as requested, so the row with the trailing space expects
    // "Style 'Cobalt XEMedia ' not found".
    QCOMPARE(dialog->text, u"Style '%1' not found"_s.arg(requested));
    QCOMPARE(dialog->icon, QMessageBox::Critical);
    // Comparing the whole list also makes sure that there is exactly one button.
    QCOMPARE(dialog->buttons, QStringList{u"&Close"_s});
    VerifyLookUnchanged();
}

// Same outcome as with the dialog, a false result and an unchanged look, but with nothing shown.
void StyleManagerTest::missingStyleWithoutDialogIsSilent() {
    StyleCatalogue catalogue(TestStyles("other"));
    bool applied = true;
    const auto dialog =
        WatchForDialog([&] { applied = catalogue.TrySetStyle(u"Cobalt XEMedia"_s, false); });
    QVERIFY(!applied);
    QVERIFY(!dialog);
    VerifyLookUnchanged();
}

// Each row names a folder below "broken/" and the file in it that the error message must mention.
void StyleManagerTest::invalidStoredFileFails_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("resource");

    QTest::newRow("empty file") << "empty"
                                << "Empty.style";
    QTest::newRow("not UTF-8") << "not-utf8"
                               << "Latin1.style";
    QTest::newRow("no format mark") << "no-mark"
                                    << "NoMark.style";
    QTest::newRow("no name") << "no-name"
                             << "NoName.style";
    QTest::newRow("no version") << "no-version"
                                << "NoVersion.style";
    QTest::newRow("bad colour") << "bad-colour"
                                << "BadColour.style";
    QTest::newRow("unknown palette role") << "unknown-role"
                                          << "UnknownRole.style";
    QTest::newRow("unknown colour group") << "unknown-group"
                                          << "UnknownGroup.style";
    QTest::newRow("unknown engine") << "unknown-engine"
                                    << "UnknownEngine.style";
    QTest::newRow("unclosed rule") << "open-brace"
                                   << "OpenBrace.style";
    // One broken file spoils the request even for a valid style beside it.
    QTest::newRow("beside a valid style") << "beside-valid"
                                          << "B-Broken.style";
}

void StyleManagerTest::invalidStoredFileFails() {
    QFETCH(QString, folder);
    QFETCH(QString, resource);

    // A broken file is reported by an exception whichever way the flag is set, and never by a
    // dialog. Each pass builds its own catalogue, so the second does not depend on what the first
    // one left behind.
    for (const bool showErrorDialog : {true, false}) {
        StyleCatalogue catalogue(TestStyles(u"broken/"_s + folder));
        std::optional<QString> message;
        const auto dialog = WatchForDialog([&] {
            // Caught inside the request, since an exception leaving WatchForDialog would lose the
            // record of a dialog. If nothing is thrown, the message stays empty and the comparison
            // below fails.
            try {
                catalogue.TrySetStyle(u"Valid"_s, showErrorDialog);
            } catch (const EStyleEngineException& failure) {
                message = QString::fromUtf8(failure.what());
            }
        });
        QVERIFY(!dialog);
        // The message carries the file name without its folder, for example "Unable to load style
        // 'B-Broken.style'".
        QCOMPARE(message, u"Unable to load style '%1'"_s.arg(resource));
        VerifyLookUnchanged();
    }
}

void StyleManagerTest::windowsCreatedAfterwardsCarryTheStyle() {
    // Goes through the static TStyleManager instead of a catalogue made by the test. It has to
    // come before the form is created, because the test is about windows made afterwards.
    QVERIFY(TStyleManager::TrySetStyle(u"Cobalt XEMedia"_s, true));

    TForm1 form;
    const form_test::FormControls ui(form);
    // Taken before the form is shown, so that the comparison further down would notice a font
    // brought in by the style.
    const QFont designedFont = form.font();
    ui.Button2->setEnabled(false); // to see the disabled look beside the normal one
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(EngineName(), u"fusion"_s);
    // Written out rather than read from the style, so that the test does not compare the style
    // with itself.
    const QColor window(0x0d, 0x1f, 0x3c);
    const QColor field(0x07, 0x14, 0x2a);
    const QColor button(0x1c, 0x4f, 0xae);
    // The style decides the colours, over the window's designed button-face colour ...
    QCOMPARE(form.palette().color(QPalette::Window), window);
    QCOMPARE(ui.GroupBox1->palette().color(QPalette::Window), window);
    QCOMPARE(ui.Label1->palette().color(QPalette::WindowText), QColor(0xe6, 0xed, 0xfa));
    QCOMPARE(ui.Edit1->palette().color(QPalette::Base), field);
    QCOMPARE(ui.Edit1->palette().color(QPalette::Text), QColor(0xff, 0xff, 0xff));
    QCOMPARE(ui.ComboBox1->palette().color(QPalette::Base), field);
    // The drop-down list is a widget of its own, so its colours are checked apart from those of
    // the closed box.
    QCOMPARE(ui.ComboBox1->view()->palette().color(QPalette::Base), field);
    QCOMPARE(ui.Button1->palette().color(QPalette::Button), button);
    // Button2 was disabled above; the colour is asked for in the Disabled group, which has its own
    // entry in the palette.
    QCOMPARE(ui.Button2->palette().color(QPalette::Disabled, QPalette::ButtonText),
             QColor(0x9a, 0xa8, 0xc2));
    // ... but sets no font: the controls keep the one their window was designed with.
    for (const QWidget* control :
         {static_cast<QWidget*>(ui.GroupBox1), static_cast<QWidget*>(ui.Label1),
          static_cast<QWidget*>(ui.Edit1), static_cast<QWidget*>(ui.ComboBox1),
          static_cast<QWidget*>(ui.Button1)}) {
        QCOMPARE(control->font(), designedFont);
    }

    // What is drawn: the window's background, a field and the face of a button.
    const QImage shot = form.grab().toImage();
    // The image covers the whole form, so a point inside a control is first converted to the
    // form's coordinates.
    const auto pixel = [&](const QWidget* control, QPoint at) {
        return shot.pixelColor(control->mapTo(&form, at));
    };
    QCOMPARE(shot.pixelColor(2, 2), window);
    // A few pixels in from the right and top edges, to miss the frame of the field.
    QCOMPARE(pixel(ui.Edit4, QPoint(ui.Edit4->width() - 4, 4)), field);
    // Near the left edge at half height: inside the border and beside the centred caption.
    QCOMPARE(pixel(ui.Button1, QPoint(4, ui.Button1->height() / 2)), button);

    // Message boxes, created later still, carry the look as well.
    QMessageBox box(QMessageBox::Critical, u"genlesme"_s,
                    u"'' is not a valid floating point value."_s, QMessageBox::Ok, &form);
    // The box is never shown, so it has to be polished by hand before its colours can be compared.
    box.ensurePolished();
    QCOMPARE(box.palette().color(QPalette::Window), window);
    QCOMPARE(box.button(QMessageBox::Ok)->palette().color(QPalette::Button), button);
    // Without a parent there is no form to inherit colours from, so the look must come from the
    // application itself.
    QMessageBox ownerless(QMessageBox::Critical, u"genlesme"_s, u"ownerless"_s);
    ownerless.ensurePolished();
    QCOMPARE(ownerless.palette().color(QPalette::Window), window);
}

QTEST_MAIN(StyleManagerTest)
#include "tst_style_manager.moc"
