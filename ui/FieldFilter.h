#pragma once

#include "key_filters.h"

#include <QObject>

class QComboBox;
class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;

// What a single-line entry field lets in, as a Windows edit with an OnKeyPress handler does:
// - each key press reaches the field only if its key rule (calc/key_filters.h) lets through
//   every character it types; Alt chords never reach it, and keys that type nothing (Delete,
//   the arrows, Shift+Insert, ...) reach it unfiltered;
// - the field's edit menu is Qt's standard one, without the shortcut hints whose keys the
//   rule discards;
// - a pasted or dropped text enters up to its first line break.
// The selector's text is filtered the same way, without a rule of its own.
class FieldFilter : public QObject {
    Q_OBJECT

public:
    // Attaches to `field`, which owns the filter.
    static void Attach(QLineEdit* field, calc::KeyFilter rule);
    // Attaches to the editable `selector`, which owns the filter. Attach it after any other
    // filter of the selector's key presses (its completion), so that it sees them first.
    static void Attach(QComboBox* selector);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldFilter(QObject* control, QLineEdit* field, calc::KeyFilter rule);

    [[nodiscard]] bool DiscardsKey(const QKeyEvent& event) const;
    void ShowEditMenu(const QContextMenuEvent& event) const;

    QLineEdit* field_;
    calc::KeyFilter rule_;
};
