/*
 * Builds the line edits of the account panels and gives them their typing rules. A validator
 * tidies blanks as the text changes, while Watcher objects filter keys and reformat the text when
 * the focus comes or goes. cpfField() adds a second Watcher to the one from makeTextField(); Qt
 * calls the one installed last first, so the CPF is formatted before the trimming.
 */
#include "app/account/fields.h"

#include "shared/taxid.h"
#include "shared/text.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QValidator>

namespace quorvan::app {

namespace {

class SingleBlanks final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        // The part before the cursor is shortened by itself to find where the cursor lands. This
        // must come before the text is replaced.
        cursor = static_cast<int>(RemoveEspacos(text.left(cursor)).size());
        text = RemoveEspacos(text);
        // Nothing is refused, so the validator does not hold back returnPressed.
        return Acceptable;
    }
};

/// Sees a field's events before the field does, and answers true to keep one from it.
class Watcher final : public QObject {
public:
    Watcher(QLineEdit* edit, std::function<bool(QEvent*)> watch)
        : QObject(edit)
        , m_watch(std::move(watch))
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override { return m_watch(event); }

private:
    std::function<bool(QEvent*)> m_watch;
};

/// A menu, a drop-down list or another window takes the focus only for a while.
bool isFocusMove(const QEvent* event, QEvent::Type type)
{
    if (event->type() != type)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

void changeText(QLineEdit* edit, const QString& text)
{
    // Setting an equal text would still move the cursor and drop the undo history.
    if (text != edit->text())
        edit->setText(text);
}

bool takesKey(QLineEdit* edit, const QKeyEvent* key, const QString& allowed)
{
    // Paste and copy act on the whole field, whatever is selected.
    if (key->matches(QKeySequence::Paste)) {
        edit->setText(QApplication::clipboard()->text());
        return true;
    }
    if (key->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(edit->text());
        return true;
    }
    const auto isRefused = [&](QChar typed) { return typed.isPrint() && !allowed.contains(typed); };
    // Backspace, Enter and the like are not printable and pass, as do shortcuts with Ctrl. With
    // ".-" allowed besides digits, "7" passes and "a" is kept from the field.
    return !key->modifiers().testFlag(Qt::ControlModifier) && std::ranges::any_of(key->text(), isRefused);
}

void setPlaceholder(QLineEdit* edit, const QString& placeholder)
{
    edit->setPlaceholderText(placeholder);
    edit->setAccessibleName(placeholder);
}

} // namespace

void makeTextField(QLineEdit* edit, const QString& placeholder, const QString& keys)
{
    setPlaceholder(edit, placeholder);
    edit->setValidator(new SingleBlanks(edit));
    new Watcher(edit, [edit, keys](QEvent* event) {
        // Trimmed only on leaving, because a blank at the end may be followed by another word.
        // With no keys given, every key passes.
        if (isFocusMove(event, QEvent::FocusOut))
            changeText(edit, edit->text().trimmed());
        return event->type() == QEvent::KeyPress && !keys.isEmpty()
            && takesKey(edit, static_cast<QKeyEvent*>(event), "0123456789" + keys);
    });
}

QLineEdit* textField(const QString& objectName, const QString& placeholder, const QString& keys)
{
    auto* edit = ui::named<QLineEdit>(objectName);
    makeTextField(edit, placeholder, keys);
    return edit;
}

QLineEdit* cpfField(const QString& objectName)
{
    QLineEdit* edit = textField(objectName, "CPF", ".-");
    // The CPF is edited bare and shown formatted. If the formatter returns nothing, the text stays
    // as typed. The answer is false throughout, so the field still handles its own focus events.
    new Watcher(edit, [edit](QEvent* event) {
        if (isFocusMove(event, QEvent::FocusIn)) {
            changeText(edit, semPontuacao(edit->text()));
        } else if (isFocusMove(event, QEvent::FocusOut)) {
            if (const QString formatado = FormatarCPFCNPJ(semPontuacao(edit->text())); !formatado.isEmpty())
                changeText(edit, formatado);
        }
        return false;
    });
    return edit;
}

QString semPontuacao(QString cpf)
{
    // The slash occurs in a CNPJ: 12.345.678/0001-90 becomes 12345678000190.
    return cpf.remove(u'.').remove(u'-').remove(u'/').trimmed();
}

ui::PasswordEdit* passwordField(const QString& objectName, const QString& placeholder)
{
    // Does not go through makeTextField(), whose validator and trimming would change the blanks
    // within or after a password.
    auto* edit = new ui::PasswordEdit(objectName);
    setPlaceholder(edit, placeholder);
    ui::dropLeadingBlanks(edit);
    return edit;
}

} // namespace quorvan::app
