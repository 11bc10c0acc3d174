#pragma once

namespace zarvok {

// Starts reading the system's font configuration (its files and the font lists they point to)
// on a thread of its own, at the very start, before the application object is made: making
// that object (the graphics stack included) takes a good part of a tenth of a second, and the
// windows' first text would otherwise wait for the read afterwards. Hosts whose fonts need no
// such read do nothing.
void startReadingFontConfiguration();

}  // namespace zarvok
