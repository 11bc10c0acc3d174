#pragma once

class QWebEnginePage;

namespace zarvok {

// What every page of the launcher may do, pane pages and their pop-ups alike:
// - a window opens only when the player asked for it with a click or a key, as in a browser
//   that blocks pop-ups; a script on its own (a timer, a page load) opens none;
// - a request for a permission (notifications, location, camera, microphone, pointer lock)
//   is refused at once: the launcher has no place to ask the player, and a page waiting for
//   the answer would wait for ever.
void applyGamePageRules(QWebEnginePage* page);

}  // namespace zarvok
