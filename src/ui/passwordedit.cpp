/*
 * Switches an input between masked and plain text at each click of its button, and gives line
 * edits a validator that strips leading spaces.
 */
#include "ui/passwordedit.h"

#include "ui/theme.h"

#include <QAction>
#include <QValidator>

namespace quorvan::ui {

namespace {

class NoLeadingBlanks final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        // Removes spaces only, not tabs, and moves the cursor along: two spaces before "ab" with
        // the cursor at 3 become "ab" with it at 1.
        for (; text.startsWith(u' '); text.remove(0, 1))
            cursor = std::max(cursor - 1, 0);
        return Acceptable;
    }
};

} // namespace

PasswordEdit::PasswordEdit(const QString& objectName, const QString& placeholder)
    : ButtonEdit(objectName)
{
    setPlaceholderText(placeholder);
    setRevealed(false);
    connect(this, &ButtonEdit::buttonClicked, this, [this] { setRevealed(echoMode() == Password); });
}

void PasswordEdit::setRevealed(bool revealed)
{
    setEchoMode(revealed ? Normal : Password);
    button()->setIcon(icon(revealed ? "eye-off" : "eye", color::muted));
    button()->setToolTip(revealed ? "Esconder senha" : "Mostrar senha");
}

void dropLeadingBlanks(QLineEdit* edit)
{
    edit->setValidator(new NoLeadingBlanks(edit));
}

} // namespace quorvan::ui
