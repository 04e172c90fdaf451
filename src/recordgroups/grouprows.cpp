/*
 * Keeps a group's rows in memory and merges what the database holds with what the user has
 * changed. load() replaces the stored rows but carries pending work over. add() and edit() attach
 * an Edicao to a row and write its values into the cells through showEdit(). Nothing is written
 * here: pending() turns the marks and edits into statements for the owner's save. The grid relies
 * on shown() following the order of m_linhas, because positions are passed back and forth.
 */
#include "recordgroups/grouprows.h"

namespace quorvan::recordgroups {

using namespace fieldform;

namespace {

/// Dates, numbers and flags keep their type in a column of that type, so that they sort and align with the rest.
db::Value cellOf(const FieldValue& field, db::Type column)
{
    const bool keyed = isLookup(field.type) || field.type == FieldType::ComboBox;
    if (field.type == FieldType::CheckBox && column == db::Type::Boolean)
        return field.value.toBool();
    // A date in a date column stays a date, but in a text column it becomes its text. Lookups,
    // combo boxes and percentages go by their text even when the types match.
    if (column != db::Type::Text && column == field.value.type() && !keyed && field.type != FieldType::Percent)
        return field.value;
    return db::textOrNull(field.text.simplified());
}

bool sameWrite(const PendingStatement& one, const PendingStatement& other)
{
    // The comparison goes pair by pair, so the same assignments in another order count as
    // different.
    return std::ranges::equal(one.assignments(), other.assignments(), [](const auto& left, const auto& right) {
        return left.column == right.column && left.value == right.value;
    });
}

} // namespace

GroupRows::GroupRows(Grupo grupo)
    : m_grupo(std::move(grupo))
{
}

void GroupRows::load(const db::Rows& stored)
{
    m_columns = stored.columns();
    // The new rows are built before the old list is handed over, so m_linhas already holds the
    // fresh rows when the merge below starts.
    const QList<Linha> before =
        std::exchange(m_linhas, stored.map([this](const db::Row& row) { return storedRow(row); }));
    // New rows go back to the end. A stored row found again by key takes its old id, mark and edit
    // along with the fresh cells, so a form still open on it finds it. Key 0 is not matched, since
    // unrelated rows may share it. A stored row that the query no longer returns is dropped with
    // its edit.
    for (Linha kept : before) {
        const auto again = std::ranges::find(m_linhas, kept.chave, &Linha::chave);
        if (kept.nova) {
            kept.celulas.resize(m_columns.size());
            m_linhas.append(kept);
        } else if (kept.chave > 0 && again != m_linhas.end()) {
            kept.celulas = again->celulas;
            *again = kept;
            showEdit(*again);
        }
    }
}

// With COD_FORMSELECIONA 7 and CODIGO_HIDE 31 the key is 7. Without the former it is 31, or 0 in a
// selection group.
Linha GroupRows::storedRow(const db::Row& row)
{
    Linha linha{.id = ++m_lastId,
                .codigoHide = row.optional("CODIGO_HIDE").toInt(),
                .codFormSeleciona = row.optional("COD_FORMSELECIONA").toInt()};

    // In a selection group CODIGO_HIDE is the key of the picked record, which lies in another table.
    linha.chave = linha.codFormSeleciona > 0 || m_grupo.seleciona() ? linha.codFormSeleciona : linha.codigoHide;
    for (int column = 0; column < row.size(); ++column)
        linha.celulas.append(row[column]);
    return linha;
}

int GroupRows::add(const Edicao& edicao)
{
    // Rows already stored are not compared. Only add() creates new rows, and it gives each an
    // edit, so that edit can be read here without a check.
    const auto repeated = std::ranges::find_if(m_linhas, [&](const Linha& linha) {
        return edicao.escolhido && linha.nova && !linha.removida && sameWrite(linha.edicao->comando, edicao.comando);
    });
    if (repeated != m_linhas.end())
        return static_cast<int>(repeated - m_linhas.begin());

    Linha linha{.id = ++m_lastId, .nova = true, .edicao = edicao};
    if (edicao.escolhido)
        linha.codigoHide = edicao.escolhido->optional("CODIGO_HIDE").toInt();
    // Each column gets a cell, null where there is no pick, because shown() needs rows of equal
    // width. The form's values then go over the pick's.
    for (const db::Column& column : std::as_const(m_columns))
        linha.celulas.append(edicao.escolhido ? edicao.escolhido->optional(column.name) : db::Value());
    showEdit(linha);
    m_linhas.append(linha);
    return static_cast<int>(m_linhas.size() - 1);
}

int GroupRows::edit(int id, const Edicao& edicao)
{
    // The search is by id because a reload may have moved the row while the form was open.
    const auto linha = std::ranges::find(m_linhas, id, &Linha::id);
    if (linha == m_linhas.end())
        return -1;
    linha->removida = false;
    linha->edicao = edicao;
    showEdit(*linha);
    return static_cast<int>(linha - m_linhas.begin());
}

void GroupRows::showEdit(Linha& linha) const
{
    if (!linha.edicao)
        return;
    for (const FieldValue& field : linha.edicao->valores) {
        if (field.type == FieldType::CodigoExterno || field.type == FieldType::Senha)
            continue;
        // For a lookup captioned "Cidade" with value 12 and text "Recife", FK_Cidade takes 12 and
        // Cidade takes "Recife". The caption comes last, so the readable form wins if both names
        // are the same.
        for (const QString& name : {field.column, "FK_" + field.caption}) {
            if (const int column = indexOf(name); column >= 0)
                linha.celulas[column] = field.value;
        }
        if (const int column = indexOf(field.caption); column >= 0)
            linha.celulas[column] = cellOf(field, m_columns[column].type);
    }
}

int GroupRows::indexOf(const QString& column) const
{
    return db::Rows(m_columns, {}).indexOf(column);
}

db::Rows GroupRows::shown() const
{
    std::vector<db::Value> cells;
    // Removed rows are included, so a grid position is also a position in m_linhas.
    for (const Linha& linha : m_linhas)
        cells.insert(cells.end(), linha.celulas.begin(), linha.celulas.end());
    return {m_columns, std::move(cells)};
}

QList<PendingStatement> GroupRows::pending() const
{
    using enum PendingStatement::Kind;
    QList<PendingStatement> statements;
    for (const Linha& linha : m_linhas) {
        // A new row that was removed never reached the database, so it yields nothing, and neither
        // does a stored row without changes.
        if (linha.removida ? linha.nova : !linha.edicao)
            continue;
        // A removal starts from an empty statement, which leaves out the values of an earlier
        // edit.
        PendingStatement statement = linha.removida ? PendingStatement() : linha.edicao->comando;
        statement.kind = linha.removida ? Delete : linha.nova ? Insert : Update;
        statement.table = m_grupo.tabelaCommit;
        statement.keyColumn = m_grupo.colunaWhere;
        statement.key = linha.chave;
        statements.append(statement);
    }
    return statements;
}

} // namespace quorvan::recordgroups
