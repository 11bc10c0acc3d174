/*
 * Chooses and reads picture files for a screen density, taking the @2x drawing above a ratio of 1
 * only when it is exactly twice the 1x size. ScreenPicture keeps one pixmap per density class,
 * ordinary or high, and reads it again when the class changes. readAhead starts that read on the
 * global thread pool, and forScreen takes its result only when it was made for the same class.
 */
#include "Pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>

namespace zarvok {

namespace {
bool highDensity(qreal devicePixelRatio) {
    return devicePixelRatio > 1.0;
}

QString twiceSizeName(const QString& file) {
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return file + QLatin1String("@2x");
    return file.left(file.size() - suffix.size() - 1) + QLatin1String("@2x.") + suffix;
}

bool found(const QImage& image) {
    return !image.isNull();
}
bool found(const QSize& size) {
    return size.isValid();
}

// What `get` finds with the reader the suffix names, or else with the one Qt picks by content.
template <typename Get>
auto readBySuffix(const QString& file, Get get) {
    QImageReader bySuffix(file, QFileInfo(file).suffix().toLower().toLatin1());
    bySuffix.setAutoDetectImageFormat(false);
    const auto result = get(bySuffix);
    // A missing file fails with either reader, so the second try is skipped; an existing file that
    // the suffix's reader cannot read is tried again with Qt's detection by content.
    if (found(result) || !QFileInfo::exists(file)) return result;
    QImageReader byContent(file);
    return get(byContent);
}

QSize readImageSize(const QString& file) {
    return readBySuffix(file, [](QImageReader& reader) { return reader.size(); });
}

// `source` is `file` or its 2x drawing. Read past Qt's picture cache, which would keep every
// picture ever shown, and keep one a control has let go of.
QPixmap readSource(const QString& source, const QString& file) {
    QPixmap picture = QPixmap::fromImage(readImage(source));
    picture.setDevicePixelRatio(source == file ? 1.0 : 2.0);
    return picture;
}
}  // namespace

QImage readImage(const QString& file) {
    return readBySuffix(file, [](QImageReader& reader) { return reader.read(); });
}

QString pictureFileFor(const QString& file, qreal devicePixelRatio) {
    if (!highDensity(devicePixelRatio)) return file;
    const QString twice = twiceSizeName(file);
    if (!QFileInfo::exists(twice)) return file;
    // Only the headers are read here.
    const QSize single = readImageSize(file);
    const QSize drawn = readImageSize(twice);
    // For example, a 40x30 picture takes its 2x drawing only if that is 80x60; when the 1x header
    // is unreadable, the 1x file is kept.
    return single.isValid() && drawn == single * 2 ? twice : file;
}

QPixmap readPicture(const QString& file, qreal devicePixelRatio) {
    return readSource(pictureFileFor(file, devicePixelRatio), file);
}

void drawPicture(QPainter& painter, const QPoint& at, const QPixmap& picture) {
    if (picture.isNull()) return;
    const QRectF target(at, picture.deviceIndependentSize());
    // Scales smoothly only when the painter's ratio differs from the picture's, such as a ratio-2
    // picture on a 1.5 screen; at equal ratios the pixels map one to one.
    const bool scaled =
        !qFuzzyCompare(painter.device()->devicePixelRatioF(), picture.devicePixelRatio());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

void ScreenPicture::setFile(const QString& file) {
    file_ = file;
    ahead_ = {};
    picture_ = QPixmap();
    source_.clear();
    read_ = false;
}

void ScreenPicture::set(const QPixmap& picture) {
    file_.clear();
    ahead_ = {};
    picture_ = picture;
    source_.clear();
    read_ = true;
}

void ScreenPicture::release() {
    if (file_.isEmpty()) return;
    // Returns to the unread state for the same file, so the next forScreen reads it again.
    setFile(QString(file_));
}

const QPixmap& ScreenPicture::forScreen(qreal devicePixelRatio) const {
    if (file_.isEmpty()) return picture_;
    if (!read_ || readForHighDensity_ != highDensity(devicePixelRatio)) {
        read_ = true;
        readForHighDensity_ = highDensity(devicePixelRatio);
        // Only a read ahead made for the same density class is taken; get() waits if the worker
        // has not finished it yet.
        if (ahead_.valid() && aheadForHighDensity_ == readForHighDensity_) {
            const Read& read = ahead_.get();
            source_ = read.source;
            picture_ = QPixmap::fromImage(read.image);
            picture_.setDevicePixelRatio(source_ == file_ ? 1.0 : 2.0);
        } else {
            source_ = pictureFileFor(file_, devicePixelRatio);
            picture_ = readSource(source_, file_);
        }
        ahead_ = {};
    }
    return picture_;
}

void ScreenPicture::readAhead(qreal devicePixelRatio) {
    // Does nothing for a given picture, for one that has already been read, or while a read is
    // still pending.
    if (file_.isEmpty() || read_ || ahead_.valid()) return;
    auto result = std::make_shared<std::promise<Read>>();
    ahead_ = result->get_future().share();
    aheadForHighDensity_ = highDensity(devicePixelRatio);
    QThreadPool::globalInstance()->start([result, file = file_, devicePixelRatio] {
        const QString source = pictureFileFor(file, devicePixelRatio);
        result->set_value({source, readImage(source)});
    });
}

}  // namespace zarvok
