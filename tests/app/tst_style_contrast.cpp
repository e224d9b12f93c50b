// Every text colour of the shipped style against the background it is drawn on: the WCAG 2
// contrast ratio must reach 4.5:1 (the level for normal-size text). The ratios are printed so
// that a change of colour shows its effect.

#include "StyleFile.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr double MinimumContrast = 4.5;

// Relative luminance of an sRGB colour, as WCAG 2 defines it.
double Luminance(const QColor& colour) {
    // Undoes the gamma curve of one channel, given as 0 to 1. An 8-bit value of 10 (0.0392) still
    // falls on the straight part near black, 11 (0.0431) already on the power curve.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The order of the arguments does not matter, because the lighter colour goes on top. Equal
// colours give 1, and white on black gives 1.05 / 0.05 = 21.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Reads and parses the resource anew on each call. A missing or invalid file ends the process
// through qFatal, since the data functions could not build their rows without a style.
StyleFile ShippedStyle() {
    QFile file(u":/styles/CobaltXEMedia.style"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("The shipped style is not among the resources");
    }
    auto style = ParseStyleFile(file.readAll());
    if (!style) {
        qFatal("The shipped style is not a valid style file");
    }
    return *style;
}

// The rules of a style sheet as selector and declarations, comments left out.
QList<std::pair<QString, QMap<QString, QString>>> Rules(QString sheet) {
    // Comments must go before the splitting below, as a brace or semicolon inside one would cut a
    // rule apart. The lazy match ends at the first closing mark, and the option lets a comment
    // span lines.
    sheet.remove(
        QRegularExpression(u"/\\*.*?\\*/"_s, QRegularExpression::DotMatchesEverythingOption));
    QList<std::pair<QString, QMap<QString, QString>>> rules;
    // For "QLabel { color: #fff; }" the block is "QLabel { color: #fff; ", which becomes the
    // selector "QLabel" with "color" mapped to "#fff". White space after the last rule has no
    // opening brace and is skipped.
    for (const QString& block : sheet.split(u'}', Qt::SkipEmptyParts)) {
        const qsizetype open = block.indexOf(u'{');
        if (open < 0) {
            continue;
        }
        QMap<QString, QString> declarations;
        for (const QString& declaration : block.mid(open + 1).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(u':');
            if (colon > 0) {
                // A property named twice in one rule keeps its last value, as in a style sheet.
                declarations.insert(declaration.left(colon).trimmed(),
                                    declaration.mid(colon + 1).trimmed());
            }
        }
        rules.append({block.left(open).simplified(), declarations});
    }
    return rules;
}

} // namespace

class StyleContrastTest : public QObject {
    Q_OBJECT

private slots:
    void paletteTextIsReadable_data();
    void paletteTextIsReadable();
    void styleSheetTextIsReadable_data();
    void styleSheetTextIsReadable();
};

void StyleContrastTest::paletteTextIsReadable_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");

    const StyleFile style = ShippedStyle();
    const std::unique_ptr<QStyle> engine(QStyleFactory::create(style.engine));
    // Roles the style leaves unset are filled from its engine's standard palette, so the rows hold
    // the colours that would really be drawn.
    const QPalette palette = style.palette.resolve(engine->standardPalette());
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Link, QPalette::Window},
        {QPalette::LinkVisited, QPalette::Window},
        {QPalette::BrightText, QPalette::Dark},
    };
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    // Three groups by ten pairs make 30 rows, named like "Disabled Text on Base". Disabled text is
    // held to the same limit as the rest.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& [text, background] : pairs) {
            QTest::addRow("%s %s on %s", groups.valueToKey(group), roles.valueToKey(text),
                          roles.valueToKey(background))
                << palette.color(group, text) << palette.color(group, background);
        }
    }
}

void StyleContrastTest::paletteTextIsReadable() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const double contrast = Contrast(text, background);
    qInfo("%s on %s: %.2f:1", qPrintable(text.name()), qPrintable(background.name()), contrast);
    // The unrounded ratio decides: 4.496 fails although the message shows 4.50:1.
    QVERIFY2(contrast >= MinimumContrast, qPrintable(u"%1:1"_s.arg(contrast, 0, 'f', 2)));
}

void StyleContrastTest::styleSheetTextIsReadable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");

    const std::pair<QString, QString> pairs[] = {
        {u"color"_s, u"background-color"_s},
        {u"selection-color"_s, u"selection-background-color"_s},
    };
    for (const auto& [selector, declarations] : Rules(ShippedStyle().styleSheet)) {
        for (const auto& [text, background] : pairs) {
            // A rule that sets only one of the two would be checked against a background it
            // does not know; the style sets both or neither.
            if (declarations.contains(text) || declarations.contains(background)) {
                // When one of the two is absent, value() gives an empty string. That is no valid
                // colour, so the row fails in the test instead of being passed over.
                QTest::addRow("%s: %s", qPrintable(selector), qPrintable(text))
                    << declarations.value(text) << declarations.value(background);
            }
        }
    }
}

void StyleContrastTest::styleSheetTextIsReadable() {
    QFETCH(QString, text);
    QFETCH(QString, background);
    // Values that are not a plain colour, such as a gradient, come out invalid. Without the two
    // checks below they would be measured as black.
    const QColor textColour = QColor::fromString(text);
    const QColor backgroundColour = QColor::fromString(background);
    QVERIFY2(textColour.isValid(), "the rule sets no plain text colour");
    QVERIFY2(backgroundColour.isValid(), "the rule sets no plain background colour");
    const double contrast = Contrast(textColour, backgroundColour);
    qInfo("%s on %s: %.2f:1", qPrintable(text), qPrintable(background), contrast);
    QVERIFY2(contrast >= MinimumContrast, qPrintable(u"%1:1"_s.arg(contrast, 0, 'f', 2)));
}

QTEST_MAIN(StyleContrastTest)
#include "tst_style_contrast.moc"
