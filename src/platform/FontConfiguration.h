#pragma once

namespace zarvok {

// Starts reading the system's font configuration (its files and the font lists they point to)
// on a thread of its own, at the very start, before the application object is made: making
// that object (the graphics stack included) takes a good part of a tenth of a second, and the
// windows' first text would otherwise wait for the read afterwards. Hosts whose fonts need no
// such read do nothing.
void startReadingFontConfiguration();

// Waits for that read, if it still runs: called once the application object is made and before
// Qt reads any font. Fontconfig would otherwise read its whole configuration a second time for
// Qt, at the same time, and the process could end (or change its environment) while the read
// still runs.
void finishReadingFontConfiguration();

}  // namespace zarvok
