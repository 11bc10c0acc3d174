#pragma once

namespace zarvok::bench {

// The soak: both games animating for `minutes`, an action every 10 s, memory every minute,
// for the launcher and then for the bare program under the same load; `busy` keeps one core
// busy with a neighbouring process meanwhile.
int runSoakDriver(int minutes, bool busy);
int runSoakLauncher(int minutes);
int runSoakBare(int minutes);

// The busy neighbour: spins until killed.
[[noreturn]] void spin();

}  // namespace zarvok::bench
