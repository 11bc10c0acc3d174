#include "BareProgram.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "main_window/Form1Layout.h"

using namespace Qt::StringLiterals;

namespace zarvok::bench {

namespace {

// Where a control of the main window lies on the window, in pixels.
QRect placeOnWindow(const QString& name) {
    for (const auto& row : form1Layout()) {
        if (row.name != name) continue;
        QRect place = row.place.toPixels();
        if (!row.container.isEmpty()) place.translate(placeOnWindow(row.container).topLeft());
        return place;
    }
    return {};
}

std::unique_ptr<QWebEngineProfile> persistentProfile(const QString& name, const QString& folder) {
    auto profile = std::make_unique<QWebEngineProfile>(name);
    profile->setPersistentStoragePath(folder + u"/storage"_s);
    profile->setCachePath(folder + u"/cache"_s);
    return profile;
}

}  // namespace

BareProgram::BareProgram(const QUrl& page)
    : profile1_(persistentProfile(u"bare-1"_s, folder_.path() + u"/1"_s)),
      profile2_(persistentProfile(u"bare-2"_s, folder_.path() + u"/2"_s)),
      window_(std::make_unique<QWidget>()) {
    window_->setFixedSize(kForm1ClientSize.toPixels().size());
    auto makeView = [&](QWebEngineProfile* profile, const QString& place) {
        auto* view = new QWebEngineView(window_.get());
        view->setPage(new QWebEnginePage(profile, view));
        view->setGeometry(placeOnWindow(place));
        view->load(page);
        return view;
    };
    view1_ = makeView(profile1_.get(), u"WebBrowser1"_s);
    view2_ = makeView(profile2_.get(), u"WebBrowser2"_s);
    showTab(1);
}

BareProgram::~BareProgram() {
    window_.reset();
}

// The view on the hidden tab is covered, not hidden: the engine would slow a hidden view's
// page, which the launcher never lets happen to a game.
void BareProgram::showTab(int number) {
    view(number)->raise();
}

// Hiding a view tells the engine its page is hidden; the pages are made visible again.
void BareProgram::hideWindow() {
    window_->hide();
    for (QWebEngineView* v : {view1_, view2_}) v->page()->setVisible(true);
}

}  // namespace zarvok::bench
