// Holds a pair of pane storages as a running launcher does: takes the first free pair of the
// data folder given as its argument, prints the pair's number, and keeps it until its input
// ends (the launcher ending) or it is killed (the launcher dying).
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/PaneStorage.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const zarvok::PaneStoragePair pair(QString::fromLocal8Bit(argv[1]));
    std::printf("%d\n", pair.number());
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}
