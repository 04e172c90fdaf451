/*
 * Builds the text, memo and value fields of a form, each coupling one Qt editor with the
 * conversion between what it shows and what is stored. show() puts a stored value into the editor
 * and read() takes it back, so a change to one of them needs the matching change to the other. Key
 * presses meet eventFilter() before the editor does, and those it refuses never become text. Each
 * constructor sets the editor's limits and modes first and calls start() last.
 */
#include "fieldform/engine/inputs.h"
#include "fieldform/engine/values.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/numberedits.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace quorvan::fieldform {

using enum FieldType;

namespace {

/// Whether the event would type a character that the field does not take. Pasted text is not filtered.
bool isRefusedKey(const QEvent* event, FieldType type)
{
    // A password may hold quotes and bars too, so no key is refused there.
    if (event->type() != QEvent::KeyPress || type == Senha)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shortcuts must reach the editor; their key text can be a control character, which is not
    // typed text.
    if (key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if (type == CepBusca && key->key() == Qt::Key_Backspace)
        return true; // Delete, a selection typed over or a paste correct a postal code.
    // A key without text, such as an arrow, leaves nothing to test and passes.
    return std::ranges::any_of(key->text(), [type](QChar typed) {
        // Enter and Tab give control characters, which are not printable and so pass. A full stop
        // passes in a bar code but not in a postal code.
        if (type == CodigoBarra || type == CepBusca)
            return typed.isPrint() && !typed.isDigit() && !(type == CodigoBarra && typed == u'.');
        return typed == u'\'' || typed == u'|';
    });
}

class TextField final : public Input<QLineEdit> {
public:
    explicit TextField(const FieldDefinition& definition)
        : Input(definition, definition.type == CepBusca ? new ui::ButtonEdit({}) : new QLineEdit)
    {
        // QLineEdit cuts text beyond its maximum length, so the limit grows to fit what is stored:
        // with a length of 10 and 14 stored characters it becomes 14. Passwords and postal codes
        // get no limit here.
        if (type() == Senha)
            m_input->setEchoMode(QLineEdit::Password);
        else if (definition.length > 0 && type() != CepBusca) // A longer stored text is not cut.
            m_input->setMaxLength(std::max<int>(definition.length, definition.value.toString().size()));
        start();
    }

    // A password is kept out of whatever asks for the field's text; read() goes to the editor
    // itself to get the value.
    QString text() const override { return type() == Senha ? QString() : m_input->text(); }

protected:
    db::Value read() const override
    {
        // Blanks in a password count, so it is taken exactly as typed. Any other text of blanks
        // alone ends up null.
        const QString typed = type() == Senha ? m_input->text() : RemoveEspacos(m_input->text()).trimmed();
        return typed.isEmpty() ? db::Value() : typed;
    }

    void show(const db::Value& value, const QString&) override
    {
        m_input->setText(value.toString());
        // Setting the text leaves the cursor at its end, which would show only the tail of a long
        // text.
        m_input->setCursorPosition(0);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A pasted postal code replaces the text, which may then hold other signs: searching keeps only the digits.
        if (type() == CepBusca && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !m_input->isReadOnly()) {
            // Select and insert go through the editor's editing steps, so the user can undo the
            // paste. Answering true afterwards keeps the editor from pasting a second time.
            m_input->selectAll();
            m_input->insert(QGuiApplication::clipboard()->text());
            return true;
        }
        return isRefusedKey(event, type()) || Input::eventFilter(watched, event);
    }
};

class MemoField final : public Input<QPlainTextEdit> {
public:
    explicit MemoField(const FieldDefinition& definition)
        : Input(definition, new QPlainTextEdit)
    {
        m_input->setFixedHeight(80);
        // Otherwise Tab would type a tab character and the keyboard could not leave the memo.
        m_input->setTabChangesFocus(true);
        start();
    }

    QString text() const override { return m_input->toPlainText(); }

    bool checkReadable(const QString& topic) override
    {
        // A stored text that is already too long does not block a save until the user changes it.
        // Typing stops at the limit in isBeyondLength(), so this mostly catches pasted text.
        if (definition().length <= 0 || !isChanged() || text().size() <= definition().length)
            return true;
        refuse(topic, QString("O campo \"%1\" aceita no máximo %2 caracteres.")
                          .arg(definition().caption, QString::number(definition().length)));
        return false;
    }

protected:
    /// Every line is stored with a line break after it.
    db::Value read() const override
    {
        QString lines = text();
        if (!lines.endsWith(u'\n'))
            lines += u'\n';
        return db::textOrNull(quebrasCrLf(lines));
    }

    void show(const db::Value& value, const QString&) override
    {
        QString lines = quebrasLf(value.toString());
        // Takes off the single break that read() ensures at the end, so that a stored "a" and "b",
        // each with its break, show as two lines without an empty third.
        lines.chop(lines.endsWith(u'\n') ? 1 : 0);
        m_input->setPlainText(lines);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return isRefusedKey(event, type()) || isBeyondLength(event) || Input::eventFilter(watched, event);
    }

private:
    // Refuses a typed character once the text is full: with a length of 10, the eleventh. Typing
    // over a selection passes because it replaces text, and Enter and Backspace pass because they
    // are not printable.
    bool isBeyondLength(const QEvent* event) const
    {
        if (event->type() != QEvent::KeyPress || definition().length <= 0 || m_input->textCursor().hasSelection())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return !key->text().isEmpty() && key->text().front().isPrint()
            && !key->modifiers().testFlag(Qt::ControlModifier) && text().size() >= definition().length;
    }
};

/// Number fields discard the keys that they do not take: an integer takes its digits and the full stop, the others
/// one decimal comma. A decimal or a percentage that is pasted may hold full stops and blanks, which leaving it tidies
/// into a decimal comma.
ui::ValueEdit* valueEdit(const FieldDefinition& definition, const FieldHost& host)
{
    switch (definition.type) {
    case Integer: {
        auto* edit = new ui::IntegerEdit({});
        edit->filterKeys(".");
        return edit;
    }
    case Money: {
        auto* edit = new ui::MoneyEdit({}, definition.currency.trimmed());
        // One host setting drives two calls that must agree: when full stops may be typed, the
        // amount is not stripped bare for editing, and when they may not, it is.
        edit->filterKeys(host.moneyTakesStops ? ",." : ",", true);
        edit->setBareWhileEditing(!host.moneyTakesStops);
        edit->setTidiesWhenLeft(!host.moneyKeptAsTyped);
        return edit;
    }
    case Percent: {
        auto* edit = new ui::PercentEdit({});
        edit->filterKeys(",", true, ". ");
        return edit;
    }
    case Date:
    case DateTime:
        return new ui::DateEdit({}, definition.type == DateTime);
    case Time:
        return new ui::TimeEdit({});
    // Takes Float and whatever other type is sent here, but only a Float can be shown as an
    // amount.
    default: {
        auto* edit = new ui::DecimalEdit({});
        edit->filterKeys(",", true, ". ");
        edit->setShownAsAmount(definition.type == Float && host.floatShownAsAmount);
        return edit;
    }
    }
}

class ValueField final : public Input<ui::ValueEdit> {
public:
    ValueField(const FieldDefinition& definition, const FieldHost& host)
        : Input(definition, valueEdit(definition, host))
        , m_zeroWhenLeftEmpty(definition.type == Money && host.moneyLeftEmptyIsZero)
    {
        if (type() == Integer && definition.length > 0)
            m_input->setMaxLength(std::max<int>(definition.length, definition.value.toString().size()));
        if (type() == Float)
            m_input->setPlaceholderText("0,00");
        start();
    }

    QString text() const override { return m_input->text(); }

    FieldValue harvest() const override
    {
        // The currency is added only to an amount that is there, so an empty field does not
        // harvest a lone "R$". It goes on untrimmed, unlike the one given to the editor, so a
        // blank at its end still parts it from the number.
        FieldValue harvested = Input::harvest();
        if (type() == Money && !m_input->isEmpty())
            harvested.text.prepend(definition().currency);
        return harvested;
    }

    // An unreadable value that came from the database does not block a save while the user leaves
    // it alone.
    bool checkReadable(const QString& topic) override { return !isChanged() || m_input->checkReadable(topic); }

protected:
    db::Value read() const override
    {
        // The user types 12,5 and 0.125 is stored; show() scales it the other way.
        return type() == Percent ? percentToFraction(m_input->value()) : m_input->value();
    }

    void show(const db::Value& value, const QString&) override
    {
        m_input->setValue(type() == Percent ? fractionToPercent(value) : value);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_zeroWhenLeftEmpty && event->type() == QEvent::FocusOut && !m_input->isReadOnly()
            && m_input->text().trimmed().isEmpty()) {
            // Switching to another window or opening a popup such as the context menu takes the
            // focus only for a while, so the field stays empty then. Otherwise zero is set before
            // the editor handles the event itself.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_input->setValue(db::Decimal());
        }
        return Input::eventFilter(watched, event);
    }

private:
    bool m_zeroWhenLeftEmpty;
};

} // namespace

Field* textField(const FieldDefinition& definition)
{
    return new TextField(definition);
}

Field* memoField(const FieldDefinition& definition)
{
    return new MemoField(definition);
}

Field* valueField(const FieldDefinition& definition, const FieldHost& host)
{
    return new ValueField(definition, host);
}

} // namespace quorvan::fieldform
