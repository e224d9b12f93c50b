#pragma once

#include <QObject>
#include <QString>

class QEvent;

// Gives every top-level window the style's style sheet when it is first polished, just before it
// is first shown. The sheet goes on the windows rather than on the application because Qt turns
// off font inheritance under an application-wide sheet: the controls inside a group box would
// lose the font their window was designed with. Windows owned by a window that already carries
// the sheet (message boxes, drop-down lists) take it from their owner.
class WindowStyleSheet : public QObject {
    Q_OBJECT

public:
    // Installed on the application, which owns it; replaces an earlier one.
    static void Install(const QString& styleSheet);

    // The installed sheet, empty when none is.
    [[nodiscard]] static QString Installed();

    // Stops styling windows created from now on.
    static void Remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowStyleSheet(QString styleSheet, QObject* application);

    QString styleSheet_;
};
