#pragma once

#include <QString>
#include <functional>

namespace zarvok {

// Something a page asks the player: its own dialogs (alert, confirm, prompt), whether it may be
// left, or whether another program may open one of its links.
struct PageQuestion {
    enum class Kind { Alert, Confirm, Prompt, Leave, OtherProgram };
    // The player's answer: `accepted` (OK, 离开, 打开), the text typed into a prompt, and whether
    // the page's further dialogs are to be stopped until it loads again.
    using Answer = std::function<void(bool accepted, const QString& text, bool stopDialogs)>;

    Kind kind = Kind::Alert;
    QString text;   // the page's message; for OtherProgram the address
    QString value;  // a prompt's default text; for OtherProgram the program, empty if unknown
    bool offerToStop = false;  // the third of the page's dialogs in quick succession
    Answer answer;             // runs once; a question taken away unanswered is answered "cancel"
};

}  // namespace zarvok
