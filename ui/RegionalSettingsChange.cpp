#include "RegionalSettingsChange.h"

#include <QCoreApplication>

// Elsewhere than on Windows the application hears of a change of the regional settings by
// itself, or not at all.
void ForwardRegionalSettingsChanges(QCoreApplication& /*application*/) {}
