#pragma once

#include "tasks/tarefa.h"
#include "ui/inputs/dateedits.h"

namespace quorvan::tasks {

/// The deadline box. A time of day that nobody typed stays missing: a hearing must not be saved for midnight.
class PrazoEdit : public ui::DateEdit {
    Q_OBJECT

public:
    explicit PrazoEdit(const QString& objectName)
        : DateEdit(objectName)
    {
        filterKeys({}, false, "/: "); // Typed, the separators come by themselves.
    }

    /// Its day is invalid when the box is empty or unreadable.
    Prazo prazo() const { return {value().toDate(), value().toTime()}; }
    void setPrazo(const Prazo& prazo) { setValue(db::Value(prazo.dia, prazo.hora)); }

protected:
    db::Value parse(const QString& text) const override;
    QString format(const db::Value& value) const override;
};

} // namespace quorvan::tasks
