/*
 * Finds a stored style by name and makes it the look of the application. TStyleManager builds a
 * StyleCatalogue for the request; its Find parses the whole folder before comparing names, and a
 * match goes to ApplyStyle. An unknown name ends in false, while a file that cannot be opened or
 * parsed throws, even if another style was wanted.
 */
#include "StyleManager.h"

#include "WindowStyleSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <utility>

namespace {

constexpr auto StoredStylesFolder = ":/styles/";

EStyleEngineException UnableToLoad(const QString& resourceName) {
    return EStyleEngineException(
        QStringLiteral("Unable to load style '%1'").arg(resourceName).toStdString());
}

void ShowStyleNotFound(const QString& name) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    QStringLiteral("Style '%1' not found").arg(name));
    QPushButton* close = box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
}

} // namespace

StyleCatalogue::StyleCatalogue(QString resourceFolder, const QLocale& locale)
    : folder_(std::move(resourceFolder)), locale_(locale) {}

const std::vector<StyleFile>& StyleCatalogue::Styles() {
    if (styles_) {
        return *styles_;
    }
    const QDir folder(folder_);
    // Filled locally and stored only when complete, so a throw leaves styles_ empty and the next
    // call reads the folder again.
    std::vector<StyleFile> styles;
    // The sorted order decides which style wins when two files hold the same name.
    for (const QString& resourceName : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(resourceName));
        if (!file.open(QIODevice::ReadOnly)) {
            throw UnableToLoad(resourceName);
        }
        auto style = ParseStyleFile(file.readAll());
        if (!style) {
            throw UnableToLoad(resourceName);
        }
        styles.push_back(std::move(*style));
    }
    return styles_.emplace(std::move(styles));
}

std::optional<StyleFile> StyleCatalogue::Find(const QString& name) {
    const QString wanted = locale_.toLower(name);
    for (const StyleFile& style : Styles()) {
        if (locale_.toLower(style.name) == wanted) {
            return style;
        }
    }
    return std::nullopt;
}

bool StyleCatalogue::TrySetStyle(const QString& name, bool showErrorDialog) {
    const auto style = Find(name);
    if (!style) {
        if (showErrorDialog) {
            ShowStyleNotFound(name);
        }
        return false;
    }
    ApplyStyle(*style);
    return true;
}

void ApplyStyle(const StyleFile& style) {
    // The engine first: setting it replaces the palette with the engine's own.
    const QStyle* engine = QApplication::setStyle(style.engine);
    // A null result means the engine could not be created; the style in force then supplies the
    // palette.
    if (engine == nullptr) {
        engine = QApplication::style();
    }
    // Colours the file sets win, and resolve() fills the others from the engine's standard
    // palette.
    QApplication::setPalette(style.palette.resolve(engine->standardPalette()));
    WindowStyleSheet::Install(style.styleSheet);
}

bool TStyleManager::TrySetStyle(const QString& name, bool showErrorDialog) {
    // One request per run: the catalogue lives for this request only, so the program keeps
    // no style state of its own beside what QApplication holds.
    StyleCatalogue stored{QString::fromLatin1(StoredStylesFolder)};
    return stored.TrySetStyle(name, showErrorDialog);
}
