#include "GamePageRules.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace zarvok {

void applyGamePageRules(QWebEnginePage* page) {
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                     [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                         page->setFeaturePermission(origin, feature,
                                                    QWebEnginePage::PermissionDeniedByUser);
                     });
}

}  // namespace zarvok
