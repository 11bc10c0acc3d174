/*
 * Builds the HTML of the launcher's own notice pages. Each public function puts a title and a
 * paragraph body into one shared template that centres a card in the pane. The retry page also
 * adds a script that counts down to the retry. Text from outside, the address and the engine's
 * reason, is HTML-escaped before it goes in; the fixed Chinese text is put in as written.
 */
#include "OwnPages.h"

#include <QUrl>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// One look for every page of the launcher's own: a notice in the middle of the pane.
QString page(const QString& title, const QString& body, const QString& script = {}) {
    // The template uses %1 twice, for the tab title and the heading, so the one title fills both.
    // The script lands after the notice card, still inside the body.
    return uR"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>%1</title>
<style>
html, body { height: 100%; margin: 0; }
body { display: flex; align-items: center; justify-content: center; background: #eef4fb;
       color: #1f2d3d; font: 15px "Microsoft YaHei", "Noto Sans CJK SC", sans-serif; }
.notice { max-width: 520px; padding: 28px 36px; background: #ffffff;
          border: 1px solid #9cc3ea; border-radius: 6px; text-align: center; }
h1 { margin: 0 0 14px; font-size: 20px; font-weight: normal; color: #1c64b8; }
p { margin: 8px 0; line-height: 1.6; }
.detail { color: #6b7b8c; font-size: 13px; word-break: break-all; }
</style></head>
<body><div class="notice">
<h1>%1</h1>
%2
</div>%3</body></html>
)"_s.arg(title, body, script);
}

}  // namespace

QString stoppedPage() {
    return page(u"游戏页面已停止"_s,
                u"<p>游戏页面在短时间内接连意外停止运行，登陆器不再自动重新打开它。</p>\n"
                u"<p>点击窗口上方的“刷新”，即可重新开始游戏。</p>"_s);
}

QString memoryStoppedPage() {
    return page(u"游戏页面已停止"_s,
                u"<p>游戏页面在几分钟内接连占用过多内存，登陆器已多次重新打开它，"
                u"不再自动重新打开，以免拖慢电脑。</p>\n"
                u"<p>点击窗口上方的“刷新”，即可重新开始游戏。</p>"_s);
}

// The time shown counts down, so that a pane opened later still says when.
QString retryPage(const QUrl& address, const QString& reason, int retryInSeconds) {
    // The three values are filled in one pass of arg, so a % sign inside the escaped address or
    // reason is never read as a further placeholder.
    const QString body =
        u"<p>无法打开游戏页面，可能是网络未连接或游戏服务器暂时无法访问。</p>\n"
        u"<p>登陆器会自动重试：<span id=\"due\">%1 秒后</span>重新打开游戏页面，"
        u"网络恢复时也会立即重试。</p>\n"
        u"<p>点击窗口上方的“刷新”，可立即重试。</p>\n"
        u"<p class=\"detail\">%2<br>%3</p>"_s.arg(QString::number(retryInSeconds),
                                                  address.toString().toHtmlEscaped(),
                                                  reason.toHtmlEscaped());
    // The deadline is fixed once, when the script runs: Date.now() plus the seconds. For example,
    // with 30 the text goes 30, 29, … and then shows 现在 once the deadline passes. Redrawing every
    // 500 ms keeps the shown second at most half a second behind.
    const QString script =
        uR"(<script>
const due = Date.now() + %1 * 1000;
const shown = document.getElementById('due');
setInterval(() => {
    const left = Math.ceil((due - Date.now()) / 1000);
    shown.textContent = left > 0 ? left + ' 秒后' : '现在';
}, 500);
</script>)"_s.arg(retryInSeconds);
    return page(u"游戏页面暂时无法打开"_s, body, script);
}

}  // namespace zarvok
