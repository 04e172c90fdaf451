/*
 * Reads group definitions and prepares the queries behind their grids and forms. leGrupos() turns
 * definition rows into Grupo values, whether they come from a table's function or from a field's
 * own query. The valores functions then supply the placeholders that tell a field query which
 * table, mode and keys it serves. camposDoGrupo() turns the rows of such a query into field
 * definitions after choosing between the step and sub-form layouts.
 */
#include "recordgroups/queries.h"

#include "db/placeholders.h"
#include "shared/session.h"

namespace quorvan::recordgroups {

using namespace fieldform;

namespace {

constexpr int moduloPessoas = 4;
// Also the minimum that gruposDoCampo() checks for, as this index has to exist.
constexpr int colunaEdita = 8;

// Columns are taken by position, so a definition query must keep this order whatever names it
// uses. The steps in column 10 are read as optional.
QList<Grupo> leGrupos(const db::Rows& rows, const FieldHost& dono)
{
    return rows.map([&](const db::Row& row) {
        return Grupo{.modoForm = fieldType(row[0].toString()),
                     .caption = row[2].toString(),
                     .hint = row[3].toString(),
                     .fnGrid = row[1].toString(),
                     .tabelaCommit = row[4].toString().trimmed(),
                     .colunaWhere = row[5].toString().trimmed(),
                     .fnCampos = row[6].toString(),
                     .fnStep = row.optional(10).toString(),
                     .adiciona = row[7].toBool(),
                     .edita = row[colunaEdita].toBool(),
                     .remove = row[9].toBool(),
                     .dono = dono};
    });
}

QList<db::Assignment> valoresComuns(const Grupo& grupo, const QString& modoCommit)
{
    return {
        {"TableName", grupo.tabelaCommit}, {"modoCommit", modoCommit}, {"ColumnPK", db::textOrNull(grupo.dono.nomePK)}};
}

/// The second column is a step's number in one layout and the visible flag in the other.
bool temLayoutDeStep(const db::Rows& rows)
{
    constexpr int colunasDeStep = 13;
    // Twelve columns are a sub-form, and so are thirteen with a Boolean second column. Thirteen
    // with a number there are steps. The count is tested first so that column 1 exists when its
    // type is read.
    return rows.columnCount() >= colunasDeStep && rows.columns()[1].type != db::Type::Boolean;
}

} // namespace

QList<Grupo> gruposDaTabela(db::Connection& db, const QString& tabela, int codigo)
{
    // The module is the same whatever table is asked for.
    return leGrupos(db.query(db::selectFrom("FN_SYS_Pesquisa_CTRLFORM", {codUsuario(), tabela, db::keyOrNull(codigo)})),
                    {.tabela = tabela, .codAtual = codigo, .codModulo = moduloPessoas});
}

QList<Grupo> gruposDoCampo(db::Connection& db, const FieldDefinition& campo, const FieldHost& dono)
{
    const db::Rows rows = db.query(db::Placeholders()
                                       .set("Cod_User", codUsuario())
                                       .set("COD_ATUALFORM", {})
                                       .set("CODIGO_HIDE", dono.codAtual)
                                       .bind(campo.query));
    // With eight columns the last index is 7, so index 8 is missing and the query is refused
    // before any row is read.
    if (rows.columnCount() <= colunaEdita)
        throw db::Error(db::Error::Kind::Contract, "Não foi encontrado coluna BIT_EDITA na consulta: \n" + campo.query);

    QList<Grupo> grupos = leGrupos(rows, dono);
    for (Grupo& grupo : grupos) {
        // With the column set, chavePesquisa() looks the search up by the field's column instead
        // of by the table.
        grupo.colunaVariavel = campo.column;
        grupo.codCampo = campo.codigo;
    }
    // Only the last group takes the field's own type. Those before it keep the type from their
    // first column. last() needs a list that is not empty.
    if (!grupos.isEmpty())
        grupos.last().modoForm = campo.type;
    return grupos;
}

db::Statement linhasDoGrupo(const Grupo& grupo)
{
    // This only builds the statement and needs no connection, so the caller can prepare it first
    // and run it in a task.
    return db::Placeholders().set("COD_ATUAL", db::negativeAsNull(grupo.dono.codAtual)).bind(grupo.fnGrid);
}

QList<db::Assignment> valoresDoSubForm(const Grupo& grupo, const Linha* linha)
{
    // No row gives INSERT, a new row still waiting gives INSERT-UPDATE and a stored one gives
    // EDIT. COD_ATUAL changes with it: adding under owner 50 sends 50, while editing stored row 7
    // sends 7.
    QList<db::Assignment> valores = valoresComuns(grupo, !linha ? "INSERT" : linha->nova ? "INSERT-UPDATE" : "EDIT");
    valores.append({"COD_ATUAL", db::keyOrNull(linha ? linha->chave : grupo.dono.codAtual)});
    return valores;
}

QList<db::Assignment> valoresDaLinha(const Grupo& grupo, const Linha* linha)
{
    // The mode is EDIT even without a row. Adding shows only in the two keys, which are then built
    // from 0.
    QList<db::Assignment> valores = valoresComuns(grupo, "EDIT");
    valores.append({"COD_FORMSELECIONA", db::keyOrNull(linha ? linha->codFormSeleciona : 0)});
    valores.append({"CODIGO_HIDE", db::keyOrNull(linha ? linha->codigoHide : 0)});
    valores.append({"COD_ATUALFORM", db::Value()});
    return valores;
}

QList<db::Assignment> valoresDaSelecao(const Grupo& grupo)
{
    QList<db::Assignment> valores = valoresComuns(grupo, "INSERT");
    valores.append({"COD_ATUALFORM", db::Value()});
    return valores;
}

CamposDaSelecao camposDaSelecao(db::Connection& db, const Grupo& grupo)
{
    const FieldHost& dono = grupo.dono;
    db::Placeholders valores;
    // CODIGO_HIDE is the owner's key here, whereas valoresDaLinha() sends the row's under the same
    // name.
    valores.set("COD_USER", codUsuario())
        .set("STEP", 0)
        .set("CODIGO_HIDE", db::keyOrNull(dono.codAtual))
        .set("COD_FORMSELECIONA", {});
    for (const auto& [nome, valor] : valoresDaSelecao(grupo))
        valores.set(nome, valor);

    const db::Rows linhas = db.query(valores.bind(grupo.fnCampos));
    CamposDaSelecao selecao{linhas, camposDoGrupo(db, linhas, dono.modoStep, Reader::Complement)};
    // definicaoDaPesquisa() throws when the group has no search, so it is called only where the
    // steps are needed: inside a wizard, with rows in the step layout.
    if (dono.modoStep && temLayoutDeStep(linhas))
        selecao.fnStep = definicaoDaPesquisa(db, grupo).fnStep;
    return selecao;
}

search::Definicao definicaoDaPesquisa(db::Connection& db, const Grupo& grupo)
{
    // For groups read by table codCampo stays 0, and the search is found by the table's name.
    return search::leDefinicao(db, grupo.chavePesquisa(),
                               {.codModulo = grupo.dono.codModulo, .codCampo = grupo.codCampo});
}

QList<FieldDefinition> camposDoGrupo(db::Connection& db, const db::Rows& rows, bool modoStep, Reader reader)
{
    // Step mode alone is not enough: rows in the sub-form layout are still read as such inside a
    // wizard.
    QList<FieldDefinition> campos =
        loadDefinitions(db, rows, modoStep && temLayoutDeStep(rows) ? RowLayout::Step : RowLayout::SubForm, reader);
    for (FieldDefinition& campo : campos) {
        campo.enabled = true;                  // The forms of groups do not read that column.
        campo.visible &= !isGroup(campo.type); // Nobody would commit a group inside a group.
    }
    return campos;
}

Adapter adapterDoGrupo(bool modoStep, Reader reader)
{
    // Both settings are captured by value, so the adapter can be kept after this function returns.
    return [modoStep, reader](db::Connection& db, const db::Rows& rows) {
        return camposDoGrupo(db, rows, modoStep, reader);
    };
}

} // namespace quorvan::recordgroups
