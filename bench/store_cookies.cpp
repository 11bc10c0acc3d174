// Whether the web engine reports the cookies it loads from its own store: a persistent profile
// is given N cookies and closed (its store written and closed), then opened again in a second
// run of this program; the second run asks the store to load everything and sets a marker
// cookie, and counts the store's own cookies the engine reported before the marker came back.
//   build/bench/bench-store-cookies [cookies]
// Prints the engine's versions and "store cookies reported before the marker: R of N".
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkCookie>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdio>
#include <memory>

#include "platform/EngineVersions.h"

namespace {

QNetworkCookie cookie(const QByteArray& name) {
    QNetworkCookie c(name, "v");
    c.setExpirationDate(QDateTime::currentDateTimeUtc().addYears(1));
    return c;
}

QUrl origin(const QString& host) {
    return QUrl(QStringLiteral("http://") + host + QLatin1Char('/'));
}

// Waits at most `ms` for `done`, running the event loop.
template <typename Done>
bool waitFor(Done done, int ms) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(ms);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(10);
    loop.exec();
    return done();
}

// The profile, with a blank page on it: the engine opens the store once a page needs it.
struct Profile {
    explicit Profile(const QString& folder) : profile(QStringLiteral("probe")) {
        profile.setPersistentStoragePath(folder);
        profile.setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        page = std::make_unique<QWebEnginePage>(&profile);
        page->setUrl(QUrl(QStringLiteral("about:blank")));
    }
    ~Profile() { page.reset(); }
    QWebEngineCookieStore* store() { return profile.cookieStore(); }

    QWebEngineProfile profile;
    std::unique_ptr<QWebEnginePage> page;
};

// First run: sets the cookies and ends; the profile's store is written as it closes.
int fill(const QString& folder, int count) {
    auto profile = std::make_unique<Profile>(folder);
    for (int i = 0; i < count; ++i)
        profile->store()->setCookie(cookie("c" + QByteArray::number(i)),
                                    origin(QStringLiteral("game.example")));
    int added = 0;
    QObject::connect(profile->store(), &QWebEngineCookieStore::cookieAdded,
                     [&](const QNetworkCookie&) { ++added; });
    if (!waitFor([&] { return added >= count; }, 10000))
        std::printf("the first run's cookies were reported %d of %d times\n", added, count);
    profile.reset();
    QTimer::singleShot(3000, qApp, &QCoreApplication::quit);  // the store closes on its thread
    return QCoreApplication::exec();
}

// Second run: what the engine reports of the store's own cookies before the marker.
int count(const QString& folder, int expected) {
    Profile profile(folder);
    int reported = 0;
    bool marked = false;
    QObject::connect(profile.store(), &QWebEngineCookieStore::cookieAdded,
                     [&](const QNetworkCookie& c) {
                         if (c.name() == "marker")
                             marked = true;
                         else if (!marked)
                             ++reported;
                     });
    profile.store()->loadAllCookies();
    profile.store()->setCookie(cookie("marker"), origin(QStringLiteral("marker.invalid")));
    const bool came = waitFor([&] { return marked; }, 10000);
    waitFor([] { return false; }, 1000);  // what the engine says just after the marker
    std::printf("%s", zarvok::engineVersions().toUtf8().constData());
    std::printf("store cookies reported before the marker: %d of %d%s\n", reported, expected,
                came ? "" : " (the marker never came back)");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // As root the engine starts only without its sandbox, as in the tests.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--fill"))
        return fill(args[2], args[3].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("--count"))
        return count(args[2], args[3].toInt());
    const int cookies = args.size() > 1 ? args[1].toInt() : 20;
    QTemporaryDir folder;
    QProcess::execute(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--fill"), folder.path(), QString::number(cookies)});
    return QProcess::execute(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--count"), folder.path(), QString::number(cookies)});
}
