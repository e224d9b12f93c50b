/*
 * Registers an ordered list of fallback families that Qt tries when the named font is missing.
 */
#include "DesignFont.h"

#include <QFont>
#include <QStringList>

void InstallDesignFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}
