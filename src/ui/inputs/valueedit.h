#pragma once

#include "db/value.h"

#include <QLineEdit>

#include <optional>

namespace quorvan::ui {

/// The base of the boxes for numbers, dates and times. Leaving one tidies its text, or marks it when it is unreadable;
/// what the user typed is never replaced by a guess.
///
///     if (!m_valor->checkReadable("Depósito", "Valor"))
///         return;
///     deposito.valor = m_valor->decimal();
class ValueEdit : public QLineEdit {
    Q_OBJECT

public:
    /// Null when the box is empty or unreadable.
    db::Value value() const;

    /// A value of the box's type; null empties it. A text is taken as if it had been typed.
    void setValue(const db::Value& value);

    bool isEmpty() const { return text().trimmed().isEmpty(); }
    bool isUnreadable() const { return !isEmpty() && value().isNull(); }

    /// Before a save. When the text is unreadable: tells the user, takes the focus and answers false.
    [[nodiscard]] bool checkReadable(const QString& topic, const QString& caption = {});

    /// Takes a text dragged onto the box.
    virtual void dropText(const QString& text);

    /// Only the digits and these characters are typed: any other key is discarded, and so is a paste that holds
    /// one that is neither among them nor among `alsoPasted`. With oneComma a second comma is discarded too. Without a
    /// filter every key is typed and what the box cannot read is marked.
    void filterKeys(const QString& characters, bool oneComma = false, const QString& alsoPasted = {});

    /// Backspace is discarded as well, so that only Delete, or cutting, erases; by default it erases.
    void setDiscardsBackspace(bool discards) { m_discardsBackspace = discards; }

    /// Left empty, the box shows this text, such as "0,00"; by default it stays empty.
    void setEmptyText(const QString& text) { m_emptyText = text; }

    /// Typing into a value that the user has not edited since it was shown, or that was refused, replaces it
    /// wherever the cursor stands, as typing into a selected value does.
    void setReplacesUntouched(bool replaces) { m_replacesUntouched = replaces; }

    /// Leaving the box writes its value in the box's own form, "2.500,75" for "2500,75"; without it the text stays as
    /// typed, and is only marked when it cannot be read.
    void setTidiesWhenLeft(bool tidies) { m_tidiesWhenLeft = tidies; }

protected:
    /// The complaint is a sentence without its full stop, such as "Data inválida".
    ValueEdit(const QString& objectName, QString complaint);

    /// Null when the text, which is trimmed, cannot be read.
    virtual db::Value parse(const QString& text) const = 0;
    virtual QString format(const db::Value& value) const = 0;

    /// Which keys type something besides the digits. Any other character is typed all the same, so that nothing
    /// is read by leaving it out: the box turns red at once and the text is judged whole, as pasted text is.
    void setExtraKeys(const QString& characters) { m_extraKeys = characters; }

    /// The text that focusing the box leaves to be edited; by default the text as it stands.
    virtual QString editedText(const QString& text) const { return text; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Whether the filter discards the character, typed where the cursor stands.
    bool isDiscarded(QChar typed) const;
    /// Whether the clipboard holds a text that the filter would not type whole.
    bool isRefusedPaste() const;

    QString m_complaint;
    QString m_extraKeys;
    std::optional<QString> m_filter;
    QString m_alsoPasted;
    bool m_oneComma = false;
    QString m_emptyText;
    bool m_replacesUntouched = false;
    bool m_tidiesWhenLeft = true;
    bool m_discardsBackspace = false;
    /// Shown by setValue() or refused, and not edited since.
    bool m_untouched = false;
    /// Set by a click that brings the focus: its release selects the whole text, as Tab does.
    bool m_selectOnRelease = false;
};

/// checkReadable() for each box that the container shows enabled, up to the first that fails.
[[nodiscard]] bool checkReadable(const QWidget* container, const QString& topic);

} // namespace quorvan::ui
