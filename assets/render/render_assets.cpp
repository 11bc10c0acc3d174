// Renders the launcher's pictures (and its multi-size icon) from SVG and copies the plain files, as
// listed in assets/manifest.txt, into the launcher folder.
//
//   zarvok-render-assets <manifest.txt> <assets dir> <launcher dir>
//
// Run it with QT_QPA_PLATFORM=offscreen. Any problem (unreadable manifest, missing source,
// SVG the renderer does not understand, failed write) ends the run with a non-zero exit
// code and a message that names the file.

#include <QBuffer>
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
#include <algorithm>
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

// Draws the SVG scaled to exactly size; a null image after a reported problem.
QImage drawSvg(const QString& svgPath, const QSize& size, bool opaque) {
    if (!QFileInfo::exists(svgPath)) {
        report(QStringLiteral("missing source %1").arg(svgPath));
        return {};
    }
    QFile svgFile(svgPath);
    if (!svgFile.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot read %1: %2").arg(svgPath, svgFile.errorString()));
        return {};
    }
    const QByteArray svg = svgFile.readAll();
    registerFontFamilyLists(svg);

    g_svgWarnings.clear();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || !g_svgWarnings.isEmpty()) {
        report(QStringLiteral("cannot use %1").arg(svgPath));
        for (const QString& w : std::as_const(g_svgWarnings)) report(QStringLiteral("  ") + w);
        return {};
    }
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // JPEG has no alpha: anything the drawing leaves open ends up white rather than black.
    image.fill(opaque ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!g_svgWarnings.isEmpty()) {
        report(QStringLiteral("problems while drawing %1").arg(svgPath));
        for (const QString& w : std::as_const(g_svgWarnings)) report(QStringLiteral("  ") + w);
        return {};
    }
    return opaque ? image.convertToFormat(QImage::Format_RGB32) : image;
}

bool writeBytes(const QString& outPath, const QByteArray& bytes) {
    if (!ensureParentDir(outPath)) return false;
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        report(QStringLiteral("cannot write %1: %2").arg(outPath, out.errorString()));
        return false;
    }
    return true;
}

QByteArray encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        report(QStringLiteral("cannot encode %1: %2")
                   .arg(QString::fromLatin1(format), writer.errorString()));
        return {};
    }
    return bytes;
}

bool renderSvg(const QString& svgPath, const QString& outPath, const QSize& size) {
    const bool jpeg = outPath.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    const QImage image = drawSvg(svgPath, size, jpeg);
    if (image.isNull()) return false;
    const QByteArray bytes = jpeg ? encode(image, "jpg", 92) : encode(image, "png");
    return !bytes.isEmpty() && writeBytes(outPath, bytes);
}

void appendLe16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xff)).append(char(value >> 8));
}

void appendLe32(QByteArray& out, quint32 value) {
    appendLe16(out, quint16(value & 0xffff));
    appendLe16(out, quint16(value >> 16));
}

// A Windows icon file holding one PNG-compressed 32-bit image per size, each drawn from the
// SVG at that size (not scaled from a larger one), smallest first.
bool renderIcon(const QString& svgPath, const QString& outPath, QList<int> sizes) {
    std::sort(sizes.begin(), sizes.end());
    QList<QByteArray> images;
    for (const int edge : std::as_const(sizes)) {
        const QImage image = drawSvg(svgPath, QSize(edge, edge), false);
        if (image.isNull()) return false;
        images.append(encode(image.convertToFormat(QImage::Format_ARGB32), "png"));
        if (images.last().isEmpty()) return false;
    }

    constexpr int kHeader = 6;
    constexpr int kEntry = 16;
    QByteArray out;
    appendLe16(out, 0);  // reserved
    appendLe16(out, 1);  // icon
    appendLe16(out, quint16(sizes.size()));
    quint32 offset = kHeader + kEntry * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const char edge = char(sizes.at(i) == 256 ? 0 : sizes.at(i));
        out.append(edge).append(edge);
        out.append(char(0)).append(char(0));  // no palette, reserved
        appendLe16(out, 1);                   // planes
        appendLe16(out, 32);                  // bits per pixel
        appendLe32(out, quint32(images.at(i).size()));
        appendLe32(out, offset);
        offset += quint32(images.at(i).size());
    }
    for (const QByteArray& png : std::as_const(images)) out.append(png);
    return writeBytes(outPath, out);
}

bool copyFile(const QString& sourcePath, const QString& outPath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("missing source %1: %2").arg(sourcePath, source.errorString()));
        return false;
    }
    return writeBytes(outPath, source.readAll());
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
        const QString svgPath = assetsDir.filePath(QStringLiteral("svg/") + entry.source);
        bool ok = false;
        switch (entry.kind) {
            case ManifestEntry::Kind::Render:
                ok = true;
                for (const auto& [output, size] : zarvok::assets::renderedFiles(entry))
                    ok = renderSvg(svgPath, launcherDir.filePath(output), size) && ok;
                break;
            case ManifestEntry::Kind::Icon:
                ok = renderIcon(svgPath, outPath, entry.iconSizes);
                break;
            case ManifestEntry::Kind::Copy:
                ok = copyFile(assetsDir.filePath(entry.source), outPath);
                break;
        }
        if (!ok) {
            report(QStringLiteral("%1:%2: failed").arg(manifestPath).arg(entry.line));
            ++failures;
        }
    }
    qInstallMessageHandler(g_previousHandler);
    return failures == 0 ? 0 : 1;
}
