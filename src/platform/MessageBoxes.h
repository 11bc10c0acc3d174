#pragma once

class QString;
class QWidget;

namespace zarvok {

enum class MessageIcon { Information, Warning, Critical };

// Message boxes captioned with the launcher's title and one OK button. They return at once;
// the answer is never used.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void show(QWidget* owner, MessageIcon icon, const QString& text) = 0;
    // Whether a box with this text is still open (the user has not answered it yet).
    virtual bool isShowing(const QString& text) const = 0;
};

}  // namespace zarvok
