#pragma once

// What every part of the start-up bench shares: the clock, the figures a child run prints and
// the driver collects, and running one child run.
#include <QHttpServer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zarvok::bench {

qint64 nowNs();

// One figure of a child run, a line "key value" on its standard output; keys ending in "-at"
// are clock readings, turned by the driver into milliseconds since the child's start.
void report(const char* key, double value);

double median(std::vector<double> values);

// Lets the machine calm down, handling events meanwhile.
void settle(int ms);

using Figures = std::map<QString, std::vector<double>>;

// Runs this program as `--child mode args…` and collects its figures. `started` receives the
// clock reading of the child's start; a child still running after `limitMs` is killed.
bool runChild(const QString& mode, Figures& figures, const QStringList& args = {},
              int limitMs = 120000, qint64* started = nullptr);

// The demo page as the bench serves it on 127.0.0.1:8765, the launcher.ini default: the
// page tells the bench's server when it has loaded, so that a browser of another program
// can be timed the same way. `loads` receives the clock reading of every such message.
// Null, with the reason printed, where the page cannot be read or the port is taken.
std::unique_ptr<QHttpServer> servePage(std::vector<qint64>& loads);

}  // namespace zarvok::bench
