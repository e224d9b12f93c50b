#pragma once

#include "StyleFile.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

// A stored style file that is not a valid style file. Only its message is ever used.
class EStyleEngineException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The style files stored as resources in one resource folder, each known by the name stored
// inside it rather than by its resource name. They are gathered the first time a style is asked
// for; one file that cannot be read fails that request, as no style set could be trusted then.
class StyleCatalogue {
public:
    explicit StyleCatalogue(QString resourceFolder, const QLocale& locale = QLocale());

    // The first style whose name matches, compared without regard to case under the locale.
    // Throws EStyleEngineException ("Unable to load style '<resource name>'").
    [[nodiscard]] std::optional<StyleFile> Find(const QString& name);

    // Makes the first matching style that of every window created from now on and returns
    // true; otherwise reports "Style '<name>' not found" in a modal dialog when asked to,
    // leaves the look as it is and returns false. Throws as Find does.
    bool TrySetStyle(const QString& name, bool showErrorDialog);

private:
    const std::vector<StyleFile>& Styles();

    QString folder_;
    QLocale locale_;
    std::optional<std::vector<StyleFile>> styles_;
};

// Makes the style's widget engine and palette those of the whole application, and its style
// sheet that of every window shown from now on.
void ApplyStyle(const StyleFile& style);

// The style manager of the program: the styles stored with it under ":/styles/".
class TStyleManager {
public:
    static bool TrySetStyle(const QString& name, bool showErrorDialog = true);
};
