/*
 * Reads the types offered to a record and prepares changes to the filter table behind that offer.
 * camposDoFiltro() learns from the database how a new row is made, and insereNoFiltro() merges
 * that with what the user typed; filtrosDosTipos() finds the rows that removeFiltros() then names
 * by key. insereNoFiltro() and removeFiltros() only build statements, and running them is left to
 * the caller.
 */
#include "files/typequeries.h"

#include "shared/formats.h"
#include "shared/session.h"
#include "shared/text.h"

namespace quorvan::files {

namespace {

// Db_Lancamento becomes Cod_TpLancamento; a name without Db_ comes back merely trimmed.
QString colunaTipoOrigem(const Origem& origem)
{
    return origem.tabela.trimmed().replace("Db_", "Cod_Tp", Qt::CaseInsensitive);
}

// Picks what a hidden field stores: the key for choice fields, otherwise the text. tipo must
// arrive trimmed and in upper case, since the comparisons are exact. Null means that there is
// nothing to store, which also covers an unlisted type; a number that cannot be parsed throws
// instead.
db::Value valorDoCampo(const QString& tipo, const db::Value& texto, const db::Value& chave)
{
    static const QStringList textos{"DATE", "DATETIME", "STRING", "CODIGOBARRA", "INTEGER", "CHECKBOX", "MEMO"};
    if (tipo == "COMBOBOX" || tipo == "COMBO_SQL" || tipo == "FORM_BUSCA"
        || (tipo == "CODIGO_EXTERNO" && !chave.isNull()))
        return chave;

    const QString valor = texto.toString().trimmed();
    if (valor.isEmpty() || valor.compare("NULL", Qt::CaseInsensitive) == 0)
        return {};
    if (tipo == "CODIGO_EXTERNO" || textos.contains(tipo))
        return UnQuote(valor);
    if (tipo != "FLOAT" && tipo != "MONEY")
        return {};
    if (const std::optional<Decimal> numero = parseDecimal(valor.simplified()))
        return *numero;
    throw db::Error(db::Error::Kind::Contract, QString("'%1' não é um valor válido.").arg(valor));
}

} // namespace

QList<TipoArquivo> listaTiposArquivo(db::Connection& db, const Origem& origem, const QString& arquivo)
{
    return db
        .query(db::selectFrom("FN_ARQ_Lista_TpArquivo",
                              {origem.modulo, db::keyOrNull(origem.codigo), db::zeroAsNull(origem.codTipo),
                               origem.tabela, codUsuario(), arquivo}))
        .map([](const db::Row& row) {
            return TipoArquivo{row[0].toInt(), row[1].toString(), row[3].toBool(), row[2].toBool() && row[4].toBool()};
        });
}

CamposFiltro camposDoFiltro(db::Connection& db, const Origem& origem)
{
    CamposFiltro campos{
        db.call("PCD_TBPRO_CamposFormArquivo", {codUsuario(), colunaTipoOrigem(origem), origem.codTipo})};
    for (const db::Row& row : campos.linhas) {
        const QString tipo = row[3].toString().trimmed().toUpper();
        const QString coluna = row[4].toString().trimmed();
        // This field takes the type's key, so it counts neither as visible nor as a hidden value.
        if (tipo == "FORMSELECIONA") {
            campos.colunaTipo = coluna;
            continue;
        }
        if (row[1].toBool())
            campos.algumVisivel = true;
        else if (const db::Value valor = valorDoCampo(tipo, row[8], row[9]); !valor.isNull())
            campos.valores.append({coluna, valor});
    }
    return campos;
}

db::Statement insereNoFiltro(const CamposFiltro& campos, int codTpArquivo, const QList<db::Assignment>& digitados)
{
    QList<db::Assignment> valores{{campos.colunaTipo, codTpArquivo}};
    // The first value for a column wins: the type's key, then the typed value, then the
    // database's. If Ordem is typed as 2 and ORDEM comes as 1, 2 is stored; a typed null is passed
    // over, so then 1 is stored.
    for (const db::Assignment& valor : digitados + campos.valores) {
        const auto mesmaColuna = [&](const db::Assignment& outro) {
            return outro.column.compare(valor.column, Qt::CaseInsensitive) == 0;
        };
        if (!valor.value.isNull() && std::ranges::none_of(valores, mesmaColuna))
            valores.append(valor);
    }
    return db::insertInto(tabelaFiltro, valores);
}

QList<int> filtrosDosTipos(db::Connection& db, const Origem& origem, const QList<TipoArquivo>& tipos)
{
    db::Statement select{QString("select cod_Filtro from %1 where cod_TPORIGEM = ? and column_Name = ? "
                                 "and cod_TpArquivo in (%2)")
                             .arg(tabelaFiltro, db::markers(tipos.size())),
                         {origem.codTipo, colunaTipoOrigem(origem)}};
    // The keys follow the two values above, in the order of the statement's placeholders.
    for (const TipoArquivo& tipo : tipos)
        select.values.append(tipo.codigo);
    return db.query(select).map([](const db::Row& row) { return row[0].toInt(); });
}

db::Statement removeFiltros(const QList<int>& filtros)
{
    return {QString("delete from %1 where cod_Filtro in (%2)").arg(tabelaFiltro, db::markers(filtros.size())),
            QList<db::Value>(filtros.begin(), filtros.end())};
}

} // namespace quorvan::files
