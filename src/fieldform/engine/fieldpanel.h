#pragma once

#include "db/connection.h"
#include "fieldform/engine/field.h"
#include "fieldform/engine/group.h"

class QVBoxLayout;

namespace quorvan::fieldform {

/// The fields of one record, laid out in lines. It is as tall as they are; the host gives it a scroll area.
class FieldPanel : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, the panel and its fields are styled where they stay.
    explicit FieldPanel(const QString& objectName, QWidget* parent = nullptr);

    /// Replaces the fields. In a wizard, a group that is defined as before stays, with its pending rows.
    void build(const QList<FieldDefinition>& definitions, const FieldHost& host);

    /// For the searches and validations that follow.
    void setPasta(int codPasta, int codCarteira);

    /// Removes the fields of the steps after that one, and says whether there were any.
    bool discardAfter(int step);

    /// In the order of their definitions, hidden ones included.
    const QList<Field*>& fields() const { return m_fields; }

    /// The first field of that column, in any case; null when there is none.
    Field* field(const QString& column) const;

    /// Of every field that holds a value, hidden or not.
    QList<FieldValue> values() const;

    /// Shows values that were harvested earlier in the inputs of the same columns, or captions.
    void restore(const QList<FieldValue>& values);

    /// What checkReadable() would read from the database, each field's Field::readAhead() together, as work for a
    /// worker that answers the step which hands the fields what it read; empty when it would read nothing.
    Field::ReadAhead readAhead() const;

    /// Whether all that was typed gives a value. On false the user has been told, as by the next two. A field whose
    /// text the host did not read ahead (Field::readAhead()) reads it on the calling thread; the caller is whom the
    /// test build's watch of the main thread names.
    [[nodiscard]] bool checkReadable(db::Connection::Caller caller = __builtin_FILE());

    /// checkReadable() of the fields that can tell without the database, which a confirmation asks before it sends
    /// anything to the database.
    [[nodiscard]] bool checkTyped();

    /// The checks of a save, which asks the database on a worker: checkReadable(), the "NOT NULL" marks, each input's
    /// validation query and validateGroups(). This first step checks what needs no database, the groups included, and
    /// binds each input's validation query; on false the user has been told why. It reads as checkReadable() does.
    [[nodiscard]] bool prepareJudgement(db::Connection::Caller caller = __builtin_FILE());

    /// The second step, on any thread, with what the first bound: runs the queries in the fields' order, and answers
    /// the step that refuses the first field refused, for the main thread, or an empty one.
    std::function<void()> judge(db::Connection& db) const;

    /// judge() as work for a worker, which holds what the first step bound and nothing of the panel; empty when no
    /// field has a query to ask.
    using Judgement = std::function<std::function<void()>(db::Connection&)>;
    Judgement judgement() const;
    [[nodiscard]] bool validateGroups();

    /// What the groups want written, for commitPending().
    QList<PendingStatement> pendingGroups() const;

    /// The first input of that step or a later one.
    void focusFirst(int step = 0);

signals:
    /// See Field::answered().
    void answered(quorvan::fieldform::Field* field, bool changed);

private:
    struct Line {
        QWidget* widget;
        int step;
    };

    Field* makeField(const FieldDefinition& definition, QList<Field*>& previous);
    void release(Field* field);
    void removeLine(const Line& line);
    search::Contexto searchContext(FieldType asker) const;
    /// checkReadable() and the "NOT NULL" marks.
    bool checksLocally();
    /// The field's validation query with its values bound; none for a field without one.
    std::optional<db::Statement> validationOf(const Field& judged) const;

    /// What prepareJudgement() bound for judge().
    struct Judged {
        QPointer<Field> field;
        QString caption;
        db::Statement query;
    };

    FieldHost m_host;
    QList<Field*> m_fields;
    QList<Line> m_lines;
    QVBoxLayout* m_layout;
    QList<Judged> m_toJudge;
};

} // namespace quorvan::fieldform
