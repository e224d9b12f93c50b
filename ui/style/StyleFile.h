#pragma once

#include <QByteArrayView>
#include <QPalette>
#include <QString>
#include <optional>

// A visual style as stored with the program. The file is UTF-8 text:
//
//   Genlesme Style 1                 the format's mark, the first line
//   Name: Cobalt XEMedia             the name the style is asked for by
//   Version: 1.0
//   Engine: Fusion                   the Qt widget style that draws it
//   Palette Window: #0d1f3c          palette colours, for every colour group ...
//   Palette Disabled Text: #95a3bd   ... or for one (Active, Inactive, Disabled)
//                                    a blank line, then
//   QWidget { ... }                  a Qt style sheet for the rest
struct StyleFile {
    QString name;
    QString version;
    QString engine;
    // Holds only the colours the file sets; the others come from the engine when applied.
    QPalette palette;
    QString styleSheet;
};

// Reads one stored style file; no value when the data is not a valid style file.
[[nodiscard]] std::optional<StyleFile> ParseStyleFile(QByteArrayView data);
