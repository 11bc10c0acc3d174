/*
 * Builds one message for the user per start fault. Each helper returns an empty string when its
 * check passes, and startProblems runs the four in a fixed order and drops the empty ones, so an
 * empty list means nothing was found. missingPictures compares the Render entries of the manifest
 * built into the resources with the files of the launcher folder.
 */
#include "StartChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Form.h"
#include "asset_manifest.h"

using namespace Qt::StringLiterals;

namespace zarvok {

namespace {

// Long enough to recognise a value, short enough for a message box.
constexpr qsizetype kShownValue = 80;
// At most this many missing paths are listed; any beyond are counted in one closing line.
constexpr qsizetype kShownPictures = 12;

QString shownValue(const QString& value) {
    // A longer value is cut to its first 80 characters and followed by its full length, so a
    // 200-character host shows 80 characters and the count 200.
    if (value.size() <= kShownValue) return value;
    // One pass, so that a '%' in the value is never taken for a place holder.
    return u"%1…（共 %2 个字符）"_s.arg(value.left(kShownValue), QString::number(value.size()));
}

// Without a readable launcher.ini every value keeps its default; the player learns which
// game address the panes load instead.
QString iniProblem(const FormContext& context) {
    const QString file = QDir::toNativeSeparators(context.launcherFile(u"launcher.ini"_s));
    QString what;
    // Each file state has its case, and Read returns at once with no message.
    switch (context.config.file) {
        case IniFile::FileState::Read:
            return {};
        case IniFile::FileState::Missing:
            what = u"找不到配置文件 %1。"_s.arg(file);
            break;
        case IniFile::FileState::Unreadable:
            what = u"无法读取配置文件 %1（没有读取权限或文件已损坏）。"_s.arg(file);
            break;
        case IniFile::FileState::NotText:
            what = u"配置文件 %1 的内容不是文本，无法读取。"_s.arg(file);
            break;
    }
    return what +
           u"\n两个游戏窗口改用默认的游戏地址：%1"_s.arg(context.config.playPageUrl().toString());
}

QString hostProblem(const FormContext& context) {
    if (context.config.gameHostUsable()) return {};
    return u"配置文件 %1 中 [game] 的 host 值无法使用：\n%2\n"
           u"它应是一个主机名或 IP 地址，可带 1 到 65535 之间的端口，不能含空格或引号。"
           u"两个游戏窗口将只显示错误页面。"_s.arg(context.launcherFile(u"launcher.ini"_s),
                                                   shownValue(context.config.gameHost));
}

QString picturesProblem(const FormContext& context) {
    const QStringList missing = missingPictures(context.launcherFolder);
    if (missing.isEmpty()) return {};
    QStringList lines;
    // Takes at most the first twelve paths; a path ending in '/' is a whole folder that
    // missingPictures collapsed.
    for (const QString& path : missing.mid(0, kShownPictures)) {
        const QString shown = QDir::toNativeSeparators(path);
        lines << (path.endsWith(u'/') ? u"%1（整个文件夹）"_s.arg(shown) : shown);
    }
    // With 15 missing, twelve lines are shown and one more counts the other 3.
    if (missing.size() > kShownPictures)
        lines << u"……另有 %1 项"_s.arg(missing.size() - kShownPictures);
    return u"登陆器文件夹 %1 中缺少以下图片，窗口将显示不完整：\n%2"_s.arg(
        QDir::toNativeSeparators(context.launcherFolder), lines.join(u'\n'));
}

QString sessionsProblem(const FormContext& context) {
    const QString folder = context.platform.browsers.unkeptSessionFolder();
    // An empty folder name means the sessions can be kept on disk, so there is no message.
    if (folder.isEmpty()) return {};
    return u"无法写入数据文件夹 %1。\n"
           u"两个游戏窗口的登录和游戏数据只能保存在内存中，关闭登陆器后不会保留。"_s.arg(folder);
}

}  // namespace

QStringList missingPictures(const QString& launcherFolder) {
    QFile manifest(u":/zarvok/manifest.txt"_s);
    // Without the embedded manifest, no picture is reported missing.
    if (!manifest.open(QIODevice::ReadOnly)) return {};
    const assets::ManifestParse parsed =
        assets::parseManifest(QString::fromUtf8(manifest.readAll()));
    const QDir folder(launcherFolder);
    QStringList missing;
    for (const assets::ManifestEntry& entry : parsed.entries) {
        // Only Render entries are checked; entries of any other kind are skipped.
        if (entry.kind != assets::ManifestEntry::Kind::Render) continue;
        if (QFileInfo(folder.filePath(entry.output)).isFile()) continue;
        // For "images/a.jpg" the top is "images/". When that folder is absent it is reported once,
        // whatever number of its files are listed. A path without a slash, or whose folder exists,
        // is reported by itself.
        const qsizetype slash = entry.output.indexOf(u'/');
        const QString top = slash < 0 ? QString() : entry.output.left(slash + 1);
        if (!top.isEmpty() && !QFileInfo(folder.filePath(top)).isDir()) {
            // The contains check keeps a missing folder from being listed once per file.
            if (!missing.contains(top)) missing << top;
        } else {
            missing << entry.output;
        }
    }
    return missing;
}

QStringList startProblems(const FormContext& context) {
    QStringList problems{iniProblem(context), hostProblem(context), picturesProblem(context),
                         sessionsProblem(context)};
    // The order of the remaining messages follows the list above.
    problems.removeAll(QString());
    return problems;
}

}  // namespace zarvok
