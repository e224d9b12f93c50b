/*
 * Turns the bytes of a stored style into a StyleFile, or into no value at the first thing it does
 * not accept. ParseStyleFile decodes the text, checks the mark, reads header lines up to the first
 * blank one and takes what follows as the style sheet. The helpers look palette names up in Qt's
 * own enums and share no state.
 */
#include "StyleFile.h"

#include <QColor>
#include <QMetaEnum>
#include <QStringDecoder>
#include <QStringList>
#include <QStyleFactory>

namespace {

constexpr QStringView FormatMark = u"Genlesme Style 1";

template <typename Enum>
std::optional<Enum> EnumFromKey(const QString& key) {
    bool ok = false;
    const int value = QMetaEnum::fromType<Enum>().keyToValue(key.toLatin1().constData(), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<Enum>(value);
}

std::optional<QPalette::ColorRole> RoleFromKey(const QString& key) {
    const auto role = EnumFromKey<QPalette::ColorRole>(key);
    // Both are enumerators, so the lookup finds them, but neither is a role that can hold a
    // colour.
    if (!role || *role == QPalette::NoRole || *role == QPalette::NColorRoles) {
        return std::nullopt;
    }
    return role;
}

std::optional<QPalette::ColorGroup> GroupFromKey(const QString& key) {
    const auto group = EnumFromKey<QPalette::ColorGroup>(key);
    // An empty optional differs from all three values, so an unknown key is turned away here too,
    // as are Qt's All and Current.
    if (group != QPalette::Active && group != QPalette::Inactive && group != QPalette::Disabled) {
        return std::nullopt;
    }
    return group;
}

// One "Key: value" line of the header, both sides trimmed.
struct HeaderLine {
    QString key;
    QString value;
};

// "Palette [Group] Role" with its colour; false when any part is unknown.
bool SetPaletteEntry(QPalette& palette, const HeaderLine& line) {
    const QStringList words = line.key.split(u' ', Qt::SkipEmptyParts);
    const QColor colour = QColor::fromString(line.value);
    if (!colour.isValid() || words.size() < 2 || words.size() > 3) {
        return false;
    }
    const auto role = RoleFromKey(words.back());
    if (!role) {
        return false;
    }
    if (words.size() == 2) {
        // Sets the role in all three groups. Lines apply in file order, so a line for one group
        // must come after this one or its colour is overwritten.
        palette.setColor(*role, colour);
        return true;
    }
    const auto group = GroupFromKey(words[1]);
    if (!group) {
        return false;
    }
    palette.setColor(*group, *role, colour);
    return true;
}

bool IsKnownEngine(const QString& engine) {
    return QStyleFactory::keys().contains(engine, Qt::CaseInsensitive);
}

// Qt accepts a malformed style sheet with no more than a warning and then draws nothing of it,
// so the one mistake that loses a whole sheet, unbalanced braces, is caught here.
bool HasBalancedBraces(QStringView sheet) {
    int depth = 0;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        if (sheet.mid(i).startsWith(u"/*")) {
            const qsizetype end = sheet.indexOf(u"*/", i + 2);
            if (end < 0) {
                return false;
            }
            i = end + 1;
        } else if (sheet[i] == u'{') {
            ++depth;
        } else if (sheet[i] == u'}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

} // namespace

std::optional<StyleFile> ParseStyleFile(QByteArrayView data) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() converts only when its result becomes a QString, so the type named here makes the
    // conversion run before hasError() is asked.
    const QString text = decoder.decode(data);
    if (decoder.hasError()) {
        return std::nullopt;
    }

    QStringList lines = text.split(u'\n');
    // With a carriage return left on, the mark would not match and a blank line would not end the
    // header.
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    if (lines.isEmpty() || lines.front() != FormatMark) {
        return std::nullopt;
    }

    StyleFile style;
    bool hasName = false;
    bool hasVersion = false;
    bool hasEngine = false;
    qsizetype row = 1;
    // A line of spaces is not empty and has no colon, so it is rejected instead of ending the
    // header.
    for (; row < lines.size() && !lines[row].isEmpty(); ++row) {
        const qsizetype colon = lines[row].indexOf(u':');
        if (colon < 0) {
            return std::nullopt;
        }
        const QString key = lines[row].left(colon).trimmed();
        const QString value = lines[row].mid(colon + 1).trimmed();
        // Refuses an empty value and a second line with the same key.
        const auto takeOnce = [&value](bool& seen, QString& field) {
            if (seen || value.isEmpty()) {
                return false;
            }
            seen = true;
            field = value;
            return true;
        };
        bool ok = false;
        if (key == u"Name") {
            ok = takeOnce(hasName, style.name);
        } else if (key == u"Version") {
            ok = takeOnce(hasVersion, style.version);
        } else if (key == u"Engine") {
            ok = takeOnce(hasEngine, style.engine) && IsKnownEngine(value);
        } else if (key.startsWith(u"Palette ")) {
            ok = SetPaletteEntry(style.palette, {key, value});
        }
        // An unknown key leaves ok false, so it rejects the file as a bad value does.
        if (!ok) {
            return std::nullopt;
        }
    }
    if (!hasName || !hasVersion || !hasEngine) {
        return std::nullopt;
    }

    // Without a blank line row equals the line count, and the sheet is empty, which is accepted.
    style.styleSheet = lines.mid(row + 1).join(u'\n');
    if (!HasBalancedBraces(style.styleSheet)) {
        return std::nullopt;
    }
    return style;
}
