#pragma once

#include "db/rows.h"
#include "fieldform/engine/pending.h"
#include "recordgroups/grupo.h"

namespace quorvan::recordgroups {

/// What a form hands to its group for one row.
struct Edicao {
    QList<fieldform::FieldValue> valores; ///< To show in the grid, and in the form when it opens again.
    fieldform::PendingStatement comando;  ///< What to write. The group says where: kind, table and key.
    std::optional<db::Row> escolhido;     ///< The search row that a new row of a selection group stands for.
};

struct Linha {
    int id = 0; ///< Stays the same while a form is open on the row, whatever happens to the others.
    bool nova = false;
    bool removida = false;
    int chave = 0; ///< In the group's table; 0 for a new row, and where the grid query does not tell.
    int codigoHide = 0;
    int codFormSeleciona = 0;
    QList<db::Value> celulas;
    std::optional<Edicao> edicao; ///< Waits for the owner's save.
};

/// The rows of one group: those that the database holds, and what the user has done to them since.
class GroupRows {
public:
    explicit GroupRows(Grupo grupo);

    /// Takes the stored rows. Whatever is pending stays so.
    void load(const db::Rows& stored);

    /// Returns the row's position. A pick that is already pending with the same values is not added again.
    int add(const Edicao& edicao);

    /// Also takes back the row's removal. Returns its position, or -1 when it is gone.
    int edit(int id, const Edicao& edicao);

    /// The row stays in the list, marked.
    void remove(int position) { m_linhas[position].removida = true; }

    const QList<Linha>& linhas() const { return m_linhas; }

    /// For the grid, in the order of linhas().
    db::Rows shown() const;

    QList<fieldform::PendingStatement> pending() const;

private:
    Linha storedRow(const db::Row& row);
    void showEdit(Linha& linha) const;
    int indexOf(const QString& column) const;

    Grupo m_grupo;
    QList<db::Column> m_columns;
    QList<Linha> m_linhas;
    int m_lastId = 0;
};

} // namespace quorvan::recordgroups
