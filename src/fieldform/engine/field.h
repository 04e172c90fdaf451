#pragma once

#include "fieldform/engine/definition.h"
#include "search/source.h"
#include "shared/messages.h"

#include <QPointer>
#include <QWidget>

namespace quorvan::db {
class Connection;
}

namespace quorvan::fieldform {

/// One live field: its definition, its control and the typed value between them.
///
/// A field that the user has not changed gives back exactly the value of its definition, even one that its control
/// cannot show. The base class is a field without an input: a hidden row, a title, a comment or a group.
class Field : public QObject {
    Q_OBJECT

public:
    /// The control, if any, owns the field.
    explicit Field(FieldDefinition definition, QWidget* control = nullptr);

    const FieldDefinition& definition() const { return m_definition; }
    FieldType type() const { return m_definition.type; }

    /// Null for a hidden field.
    QWidget* control() const { return m_control; }

    /// Whether the user can give it a value.
    bool isInput() const { return m_control && holdsValue(type()); }

    /// What the form sends: the value of its definition while the field is unchanged, else what the control gives.
    virtual db::Value value() const;

    /// What a file's lookup reads of it: a lookup's key as it was stored or chosen, 0 included; else value().
    virtual db::Value key() const { return value(); }

    /// As the control shows it.
    virtual QString text() const { return m_definition.text; }

    virtual FieldValue harvest() const;
    virtual void restore(const FieldValue& harvested) { setValue(harvested.value, harvested.text); }

    /// The text goes with a lookup's key. Emits nothing.
    void setValue(const db::Value& value, const QString& text = {});
    void clear() { setValue({}); }

    /// Whether it differs from its definition.
    bool isChanged() const;

    /// Whether the value differs from the one at the last call, answer or setValue().
    bool takeChange();

    /// Whether a wizard that this answer moves on first empties the fields that follow.
    virtual bool emptiesFollowing() const;

    /// Whether a wizard hears of its changes at all. A colour or a font style changes no step and moves none on.
    virtual bool answers() const { return true; }

    /// When what was typed gives no value: tells the user, takes the focus and answers false.
    [[nodiscard]] virtual bool checkReadable(const QString& /*topic*/) { return true; }

    /// Whether checkReadable() may have to ask the database, as a lookup's typed text or a file's container does.
    virtual bool readsDatabase() const { return false; }

    /// What checkReadable() would read from the database now, as work for a worker that answers the step which hands
    /// what it read to the field on the main thread, for checkReadable() to take; empty when it would read nothing.
    using ReadAhead = std::function<std::function<void()>(db::Connection&)>;
    virtual ReadAhead readAhead() { return {}; }

    /// Shows the message, with a warning icon unless told otherwise, and puts the user back in the field.
    void refuse(const QString& topic, const QString& message, messages::Icon icon = messages::Icon::Warning);

signals:
    /// The user has left the field with another value, or has picked one, which may be the same.
    void answered(bool changed);

protected:
    virtual db::Value read() const { return m_definition.value; }
    virtual void show(const db::Value& /*value*/, const QString& /*text*/) {}

    /// The last step of a subclass's constructor: shows the definition's value.
    void start();

    void answerIfChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldDefinition m_definition;
    QWidget* m_control;
    db::Value m_startValue;
    QString m_startText;
    db::Value m_lastAnswer;
};

/// For judgements that the database gives on a worker, each field's refusal or nothing, in the fields' order: the
/// step that refuses the first field that was refused, for the main thread, or an empty step when none was.
std::function<void()> refusalOfFirst(const QList<QPointer<Field>>& fields,
                                     const QList<std::optional<QString>>& refusals, const QString& topic);

/// Gives what a search of a field of that type may know of the form that holds the field; asked at every search.
using SearchContext = std::function<search::Contexto(FieldType asker)>;

/// The one factory. The caller puts the control into a layout, and gives a field without one a parent.
Field* createField(const FieldDefinition& definition, const FieldHost& host, const SearchContext& context);

} // namespace quorvan::fieldform
