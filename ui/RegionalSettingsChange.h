#pragma once

class QCoreApplication;

// Qt on Windows does not pass the system's announcement that the regional settings changed
// (WM_SETTINGCHANGE for "intl") on to the widgets, while on other platforms a change of the
// system locale reaches every top-level widget as QEvent::LocaleChange. This forwards the
// announcement as that event to the top-level widget whose window received it, so that the
// windows re-read the settings the same way everywhere. Elsewhere it does nothing.
void ForwardRegionalSettingsChanges(QCoreApplication& application);
