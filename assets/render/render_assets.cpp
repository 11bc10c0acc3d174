// Renders the launcher's pictures from SVG and copies the plain files, as listed in
// assets/manifest.txt, into the launcher folder.
//
//   zarvok-render-assets <manifest.txt> <assets dir> <launcher dir>
//
// Run it with QT_QPA_PLATFORM=offscreen. Any problem (unreadable manifest, missing source,
// SVG the renderer does not understand, failed write) ends the run with a non-zero exit
// code and a message that names the file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

#include "asset_manifest.h"

namespace {

using zarvok::assets::ManifestEntry;

// Warnings the SVG parser prints (unsupported elements, bad attributes) are collected
// here so that a drawing which would silently lose parts fails the build instead.
QStringList g_svgWarnings;
QtMessageHandler g_previousHandler = nullptr;

void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    const bool fromSvg = context.category && qstrncmp(context.category, "qt.svg", 6) == 0;
    if (fromSvg && type != QtDebugMsg && type != QtInfoMsg) {
        g_svgWarnings.append(msg);
        return;
    }
    if (g_previousHandler) g_previousHandler(type, context, msg);
}

void report(const QString& message) {
    std::fprintf(stderr, "zarvok-render-assets: %s\n", qPrintable(message));
}

bool ensureParentDir(const QString& filePath) {
    const QString dir = QFileInfo(filePath).absolutePath();
    if (QDir().mkpath(dir)) return true;
    report(QStringLiteral("cannot create folder %1").arg(dir));
    return false;
}

// The SVG renderer takes a font-family value such as "Noto Sans CJK SC, Microsoft YaHei,
// sans-serif" as one literal family name. Teach the font matcher the list behind each such
// name so the first installed family is used, as a browser would.
void registerFontFamilyLists(const QByteArray& svg) {
    static const QRegularExpression kFamily(
        QStringLiteral("font-family\\s*[:=]\\s*(?:\"([^\"]*)\"|'([^']*)'|([^;\"'>]*))"));
    auto it = kFamily.globalMatch(QString::fromUtf8(svg));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(1) + m.captured(2) + m.captured(3);
        value = value.trimmed();
        if (!value.contains(QLatin1Char(','))) continue;
        QStringList families;
        for (QString family : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            family = family.trimmed();
            family.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
            if (!family.isEmpty()) families.append(family);
        }
        QFont::insertSubstitutions(value, families);
    }
}

bool renderSvg(const QString& svgPath, const QString& outPath, const QSize& size) {
    if (!QFileInfo::exists(svgPath)) {
        report(QStringLiteral("missing source %1").arg(svgPath));
        return false;
    }
    QFile svgFile(svgPath);
    if (!svgFile.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot read %1: %2").arg(svgPath, svgFile.errorString()));
        return false;
    }
    const QByteArray svg = svgFile.readAll();
    registerFontFamilyLists(svg);

    g_svgWarnings.clear();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || !g_svgWarnings.isEmpty()) {
        report(QStringLiteral("cannot use %1").arg(svgPath));
        for (const QString& w : std::as_const(g_svgWarnings)) report(QStringLiteral("  ") + w);
        return false;
    }
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);

    const bool jpeg = outPath.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // JPEG has no alpha: anything the drawing leaves open ends up white rather than black.
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!g_svgWarnings.isEmpty()) {
        report(QStringLiteral("problems while drawing %1").arg(svgPath));
        for (const QString& w : std::as_const(g_svgWarnings)) report(QStringLiteral("  ") + w);
        return false;
    }
    if (jpeg) image = image.convertToFormat(QImage::Format_RGB32);

    if (!ensureParentDir(outPath)) return false;
    QSaveFile file(outPath);
    if (!file.open(QIODevice::WriteOnly)) {
        report(QStringLiteral("cannot write %1: %2").arg(outPath, file.errorString()));
        return false;
    }
    QImageWriter writer(&file, jpeg ? QByteArrayLiteral("jpg") : QByteArrayLiteral("png"));
    if (jpeg) writer.setQuality(92);
    if (!writer.write(image) || !file.commit()) {
        report(QStringLiteral("cannot write %1: %2 %3")
                   .arg(outPath, writer.errorString(), file.errorString()));
        return false;
    }
    return true;
}

bool copyFile(const QString& sourcePath, const QString& outPath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("missing source %1: %2").arg(sourcePath, source.errorString()));
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (!ensureParentDir(outPath)) return false;
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        report(QStringLiteral("cannot write %1: %2").arg(outPath, out.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        report(QStringLiteral(
            "usage: zarvok-render-assets <manifest.txt> <assets dir> <launcher dir>"));
        return 2;
    }
    const QString manifestPath = args.at(1);
    const QDir assetsDir(args.at(2));
    const QDir launcherDir(args.at(3));

    QFile manifestFile(manifestPath);
    if (!manifestFile.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot read %1: %2").arg(manifestPath, manifestFile.errorString()));
        return 1;
    }
    const auto manifest = zarvok::assets::parseManifest(QString::fromUtf8(manifestFile.readAll()));
    if (!manifest.ok()) {
        report(QStringLiteral("%1: %2").arg(manifestPath, manifest.error));
        return 1;
    }

    g_previousHandler = qInstallMessageHandler(collectSvgWarnings);
    int failures = 0;
    for (const ManifestEntry& entry : manifest.entries) {
        const QString outPath = launcherDir.filePath(entry.output);
        const bool ok = entry.kind == ManifestEntry::Kind::Render
                            ? renderSvg(assetsDir.filePath(QStringLiteral("svg/") + entry.source),
                                        outPath, entry.size)
                            : copyFile(assetsDir.filePath(entry.source), outPath);
        if (!ok) {
            report(QStringLiteral("%1:%2: failed").arg(manifestPath).arg(entry.line));
            ++failures;
        }
    }
    qInstallMessageHandler(g_previousHandler);
    return failures == 0 ? 0 : 1;
}
