// Parser for assets/manifest.txt, shared by the asset renderer and its test.
//
// One entry per line, fields separated by whitespace, '#' starts a comment:
//   render <svg in assets/svg> <output path> <width> <height> [1x]
//          drawn at width x height and, for high-density screens, at twice that size into
//          the same name with "@2x" before its suffix; "1x" draws only the first
//   copy   <file in assets/>   <output path>
//   icon   <svg in assets/svg> <output .ico> <size> <size> ...   square sizes 1..256
// Output paths are relative to the launcher folder and may contain UTF-8 names.
#pragma once

#include <QDir>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

namespace zarvok::assets {

struct ManifestEntry {
    enum class Kind { Render, Copy, Icon };
    Kind kind = Kind::Render;
    QString source;        // relative to assets/svg (render) or assets/ (copy)
    QString output;        // relative to the launcher folder
    QSize size;            // render only
    QList<int> densities;  // render only: 1, and 2 unless the line says 1x
    QList<int> iconSizes;  // icon only: edge lengths, each once
    int line = 0;
};

struct ManifestParse {
    QList<ManifestEntry> entries;
    QString error;  // "line N: ..." for the first problem; empty on success
    bool ok() const { return error.isEmpty(); }
};

// A path that must stay inside its base folder: relative, no "..", no empty segments.
inline bool isContainedRelativePath(const QString& path) {
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char('/')) ||
        path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':'))) {
        return false;
    }
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

// The name of a picture's drawing for `density` times as many pixels: "images/a.png" at 2 is
// "images/a@2x.png", the name Qt looks for.
inline QString densityName(const QString& output, int density) {
    if (density == 1) return output;
    const qsizetype dot = output.lastIndexOf(QLatin1Char('.'));
    return output.left(dot) + QStringLiteral("@%1x").arg(density) + output.mid(dot);
}

// Every file a render entry writes, with its size in pixels.
inline QList<std::pair<QString, QSize>> renderedFiles(const ManifestEntry& entry) {
    QList<std::pair<QString, QSize>> files;
    for (const int density : entry.densities)
        files.append({densityName(entry.output, density), entry.size * density});
    return files;
}

inline ManifestParse parseManifest(const QString& text) {
    ManifestParse result;
    QSet<QString> outputs;
    static const QRegularExpression kSpace(QStringLiteral("\\s+"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        auto fail = [&](const QString& why) {
            result.entries.clear();
            result.error = QStringLiteral("line %1: %2").arg(lineNo).arg(why);
            return result;
        };

        QString line = lines.at(i);
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) line.truncate(hash);
        const QStringList fields = line.split(kSpace, Qt::SkipEmptyParts);
        if (fields.isEmpty()) continue;

        ManifestEntry entry;
        entry.line = lineNo;
        const QString& kind = fields.first();
        if (kind == QLatin1String("render")) {
            if (fields.size() != 5 &&
                !(fields.size() == 6 && fields.at(5) == QLatin1String("1x"))) {
                return fail(QStringLiteral("'render' takes <svg> <output> <width> <height> [1x]"));
            }
            entry.densities = fields.size() == 6 ? QList<int>{1} : QList<int>{1, 2};
            bool okW = false;
            bool okH = false;
            const int w = fields.at(3).toInt(&okW);
            const int h = fields.at(4).toInt(&okH);
            if (!okW || !okH || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                return fail(QStringLiteral("bad size '%1 %2'").arg(fields.at(3), fields.at(4)));
            }
            entry.kind = ManifestEntry::Kind::Render;
            entry.size = QSize(w, h);
            const QString suffix = fields.at(2).section(QLatin1Char('.'), -1).toLower();
            if (suffix != QLatin1String("png") && suffix != QLatin1String("jpg")) {
                return fail(
                    QStringLiteral("output '%1' must end in .png or .jpg").arg(fields.at(2)));
            }
        } else if (kind == QLatin1String("icon")) {
            if (fields.size() < 4) {
                return fail(QStringLiteral("'icon' takes <svg> <output.ico> <size>..."));
            }
            if (!fields.at(2).endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
                return fail(QStringLiteral("output '%1' must end in .ico").arg(fields.at(2)));
            }
            entry.kind = ManifestEntry::Kind::Icon;
            for (qsizetype f = 3; f < fields.size(); ++f) {
                bool ok = false;
                const int edge = fields.at(f).toInt(&ok);
                // The icon directory stores an edge in one byte, 0 meaning 256.
                if (!ok || edge <= 0 || edge > 256 || entry.iconSizes.contains(edge)) {
                    return fail(QStringLiteral("bad icon size '%1'").arg(fields.at(f)));
                }
                entry.iconSizes.append(edge);
            }
        } else if (kind == QLatin1String("copy")) {
            if (fields.size() != 3) return fail(QStringLiteral("'copy' takes <file> <output>"));
            entry.kind = ManifestEntry::Kind::Copy;
        } else {
            return fail(QStringLiteral("unknown command '%1'").arg(kind));
        }

        entry.source = fields.at(1);
        entry.output = fields.at(2);
        if (!isContainedRelativePath(entry.source)) {
            return fail(
                QStringLiteral("source '%1' must be a plain relative path").arg(entry.source));
        }
        if (!isContainedRelativePath(entry.output)) {
            return fail(
                QStringLiteral("output '%1' must be a plain relative path").arg(entry.output));
        }
        QStringList written{entry.output};
        if (entry.kind == ManifestEntry::Kind::Render) {
            written.clear();
            for (const auto& file : renderedFiles(entry)) written.append(file.first);
        }
        for (const QString& output : std::as_const(written)) {
            if (outputs.contains(output)) {
                return fail(QStringLiteral("output '%1' is listed twice").arg(output));
            }
            outputs.insert(output);
        }
        result.entries.append(entry);
    }
    return result;
}

}  // namespace zarvok::assets
