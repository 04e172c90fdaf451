#pragma once

#include "db/value.h"

#include <QLineEdit>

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

protected:
    /// The complaint is a sentence without its full stop, such as "Data inválida".
    ValueEdit(const QString& objectName, QString complaint);

    /// Null when the text, which is trimmed, cannot be read.
    virtual db::Value parse(const QString& text) const = 0;
    virtual QString format(const db::Value& value) const = 0;

    /// Which keys type something besides the digits. Any other character is typed all the same, so that nothing
    /// is read by leaving it out: the box turns red at once and the text is judged whole, as pasted text is.
    void setExtraKeys(const QString& characters) { m_extraKeys = characters; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_complaint;
    QString m_extraKeys;
    /// Set by a click that brings the focus: its release selects the whole text, as Tab does.
    bool m_selectOnRelease = false;
};

/// checkReadable() for each box that the container shows enabled, up to the first that fails.
[[nodiscard]] bool checkReadable(const QWidget* container, const QString& topic);

} // namespace quorvan::ui
