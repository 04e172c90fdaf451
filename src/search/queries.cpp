/*
 * Runs searches against the database and turns their rows into choices. A source with a key first
 * has its definition read, which supplies the SQL; then the context is checked for a missing
 * column, and only then does the query run. The result keeps its rows as they came and reads keys
 * and texts from them on demand, by position or by column name. The rest builds the detail
 * statement of a row, lists the lookup tables and moves records between cases.
 */
#include "search/queries.h"

#include "search/rules.h"
#include "shared/session.h"

namespace quorvan::search {

Definicao leDefinicao(db::Connection& db, const QString& chave, const Contexto& contexto)
{
    const db::Rows rows =
        db.query(db::selectFrom("FN_TBPRO_PesquisaTabela", {chave, codUsuario(), db::keyOrNull(contexto.codModulo),
                                                            db::keyOrNull(contexto.codCampo)}));
    // A row whose first cell is blank counts as no definition, since that cell is the SQL that
    // will be run.
    if (rows.isEmpty() || rows.scalar().toString().trimmed().isEmpty())
        throw db::Error(db::Error::Kind::Contract, QString("A pesquisa \"%1\" não está cadastrada.").arg(chave));

    // A row of nine columns ends with the key column all the same: it lacks the steps, so the rest stand one earlier.
    const db::Row row = rows.first();
    const bool semSteps = row.size() == 9;
    // A column is taken by name where the row has it, else by position. In a nine-column row
    // Coluna_Where, normally at 9, is read at 8, and BitInsere at 3 instead of 4.
    const auto cell = [&](const char* nome, int coluna) {
        return row.has(nome) ? row[nome] : row.optional(semSteps ? coluna - 1 : coluna);
    };
    return {.fnPesquisa = row[0].toString(),
            .fnDetalhe = row.optional(1).toString(),
            .fnCampos = row.optional(2).toString(),
            .fnStep = semSteps ? QString() : cell("FnStep", 3).toString(),
            .insere = cell("BitInsere", 4).toBool(),
            .edita = cell("BitEdita", 5).toBool(),
            .remove = cell("BitRemove", 6).toBool(),
            .tabelaCommit = cell("Tabela_Commit", 8).toString(),
            .colunaWhere = cell("Coluna_Where", 9).toString()};
}

Escolha Resultado::escolha(const db::Row& linha) const
{
    if (porPosicao)
        return {linha[0].toInt(), linha[1].toString(), linha};
    return {linha["Codigo_Hide"].toInt(), linha["UtilizarBusca"].toString(), linha};
}

QList<Escolha> Resultado::escolhas() const
{
    return linhas.map([this](const db::Row& linha) { return escolha(linha); });
}

int Resultado::codigo(int row) const
{
    // Unlike escolha(), this tolerates a missing key column, which reads as 0.
    return (porPosicao ? linhas[row].optional(0) : linhas[row].optional("Codigo_Hide")).toInt();
}

int Resultado::indexOf(int procurado) const
{
    // 0 is never looked for: a row without a key also reads as 0 and would match.
    for (int row = 0; procurado != 0 && row < linhas.size(); ++row) {
        if (codigo(row) == procurado)
            return row;
    }
    return -1;
}

Resultado busca(db::Connection& db, Fonte fonte, const Contexto& contexto, const QString& argumento,
                const std::function<void()>& definida)
{
    Resultado resultado{.porPosicao = fonte.porPosicao};
    if (!fonte.chave.isEmpty()) {
        resultado.definicao = leDefinicao(db, fonte.chave, contexto);
        // fonte is a copy, so the caller's source keeps its own SQL.
        fonte.sql = resultado.definicao.fnPesquisa;
        if (definida)
            definida();
    }
    // This needs the final SQL, so it follows the definition. When a column is missing, linhas
    // stays empty without a query having run; test falta before taking that as nothing found.
    resultado.falta = colunaFaltante(fonte.sql, contexto);
    if (!resultado.falta)
        resultado.linhas = db.query(preenche(fonte, contexto, argumento, Session::exists() ? codUsuario() : 0));
    return resultado;
}

db::Pool::Lease conecta(db::Pool& pool, std::stop_token stop)
{
    try {
        db::Pool::Lease connection = pool.acquire();
        connection->setStopToken(std::move(stop));
        return connection;
    } catch (const db::Error& error) {
        // The kind is kept, so callers can still tell errors apart by it.
        throw db::Error(error.kind(), QString("Ocorreu um erro ao se conectar com o banco de dados ") + error.what());
    }
}

std::optional<QString> recusaDaLinha(const db::Row& linha)
{
    const db::Value validado = linha.optional("bit_Validado");
    // Only an explicit false refuses the row; a missing or null bit_Validado lets it through.
    if (validado.isNull() || validado.toBool())
        return std::nullopt;
    const QString motivo = linha.optional("MessageValidacao").toString();
    return motivo.isEmpty() ? "Este item não pode ser selecionado." : motivo;
}

db::Statement detalhe(const Definicao& definicao, const Contexto& contexto, int codigo)
{
    const Fonte fonte{.sql = definicao.fnDetalhe, .valores = {{"CODIGO_HIDE", codigo}}};
    return preenche(fonte, contexto, {}, codUsuario());
}

QList<GrupoTabelas> listaTabelas(db::Connection& db)
{
    QList<GrupoTabelas> grupos;
    for (const db::Row& row : db.query(db::selectFrom("FN_TBPRO_Menu", {codUsuario()}, "order by Seq desc"))) {
        const QString nome = row["Grupo"].toString();
        // Groups stand in order of first appearance, even when their rows are not adjacent: rows
        // of groups A, B, A give A with two tables, then B.
        auto grupo = std::ranges::find(grupos, nome, &GrupoTabelas::nome);
        if (grupo == grupos.end())
            grupo = grupos.insert(grupos.cend(), {nome});
        grupo->tabelas.append({row["Nome"].toString(), row["Chave"].toString()});
    }
    return grupos;
}

QString mudaPastaEmLote(db::Connection& db, const QString& tabela, const QList<int>& codigos, int destino)
{
    QStringList lista;
    for (const int codigo : codigos)
        lista.append(QString::number(codigo));
    // Keys 4 and 7 travel as "4|7". An empty list still makes the call, whereas mudaPastaUmAUm()
    // then makes none and returns an empty log.
    return db.call("PCD_PROC_MudaPasta", {tabela, lista.join(u'|'), destino, codUsuario()}).first()[1].toString();
}

QString mudaPastaUmAUm(db::Connection& db, const QString& tabela, const QList<int>& codigos, int destino)
{
    QStringList log;
    for (const int codigo : codigos)
        log.append(db.call("PCD_PROC_MudaPasta", {tabela, codigo, destino}).first()[1].toString());
    return log.join("\r\n");
}

} // namespace quorvan::search
