/*
 * Checks two text functions without opening a window: one makes a program title from the path of
 * its executable, the other makes the shown message from an exception. Qt Test runs each _data
 * slot first and then calls its partner once for each row, with the columns fetched by name.
 */
#include "ApplicationTitle.h"
#include "ExceptionMessage.h"

#include <QTest>
#include <stdexcept>

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data();
    void titleFromExecutable();
    void messageText_data();
    void messageText();
    void messageTextOfOtherExceptions();
};

void ApplicationTest::titleFromExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed program") << "/usr/bin/genlesme"
                                       << "genlesme";
    QTest::newRow("first character kept") << "/opt/GENLESME"
                                          << "Genlesme";
    // The dot in the folder app.v2 does not count: the title comes from the last part of the path,
    // cut at its first dot.
    QTest::newRow("cut at the first dot") << "/opt/app.v2/Gen.Les.me"
                                          << "Gen";
    QTest::newRow("extension") << "C:/Programs/GENLESME.EXE"
                               << "Genlesme";
    QTest::newRow("non-ASCII lower-cased") << "/x/ÇALIŞMA"
                                           << "Çalişma";
    QTest::newRow("no folder") << "Hesap"
                               << "Hesap";
    QTest::newRow("starts with a dot") << "/x/.hidden"
                                       << "";
}

void ApplicationTest::titleFromExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromPath(path), title);
}

void ApplicationTest::messageText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "Floating point overflow"
                                      << "Floating point overflow.";
    QTest::newRow("ends in an apostrophe") << "''5,5'' is not a valid integer value"
                                           << "''5,5'' is not a valid integer value.";
    QTest::newRow("ends in a non-ASCII letter") << "Lütfen radyatör türünü seçin"
                                                << "Lütfen radyatör türünü seçin.";
    QTest::newRow("ends in a digit") << "Error 42"
                                     << "Error 42.";
    QTest::newRow("already a full stop") << "Done."
                                         << "Done.";
    // What counts is the last character's code against the full stop's, 0x2E: "!" (0x21) and ","
    // (0x2C) gain nothing, while "/" (0x2F) does.
    QTest::newRow("below the full stop") << "Stop!"
                                         << "Stop!";
    QTest::newRow("comma is below the full stop") << "a,"
                                                  << "a,";
    QTest::newRow("slash is above it") << "a/"
                                       << "a/.";
    QTest::newRow("empty") << ""
                           << "";
}

void ApplicationTest::messageText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ExceptionMessageText(CalculationError(
                 {calc::FailureKind::ConvertError, message.toStdU16String(), "en"})),
             shown);
}

void ApplicationTest::messageTextOfOtherExceptions() {
    // An exception of another type follows the same rule: the text ends in a letter, so a full
    // stop is added.
    QCOMPARE(ExceptionMessageText(std::runtime_error("Out of memory")), "Out of memory.");
}

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
