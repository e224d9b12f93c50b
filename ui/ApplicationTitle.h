#pragma once

#include <QString>

// The title an application carries when the program sets none: the executable's file name
// without its folder and without everything from its first "." on, with every character after
// the first lower-cased ("/opt/bin/GENLESME.exe" gives "Genlesme", "genlesme" stays "genlesme").
[[nodiscard]] QString ApplicationTitleFromPath(const QString& executablePath);
