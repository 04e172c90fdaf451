/*
 * Reads and writes the rows of stored files and the pointers by which other records name their
 * main file. A new row gets its key first and its address afterwards through gravaCaminho, as the
 * blob's name may be built from that key. Functions returning a db::Statement execute nothing, so
 * the caller chooses when they run. Replacing a file moves the record's pointer before the old
 * rows are deactivated.
 */
#include "files/queries.h"

#include "shared/session.h"

namespace quorvan::files {

TipoProposto tipoProposto(db::Connection& db, const Origem& origem)
{
    // The proposal comes from a database function that is told the record and the current user. No
    // row leaves the defaults, and a null first column leaves just the type's code at its default.
    const db::Rows rows = db.query(db::selectFrom(
        "FN_ARQ_Pesquisa_TpArquivo", {origem.modulo, origem.codigo, nullptr, origem.tabela, codUsuario(), 1}));
    TipoProposto tipo;
    if (rows.isEmpty())
        return tipo;

    const db::Row row = rows.first();
    if (!row[0].isNull())
        tipo.codigo = row[0].toInt();
    // Column 2 says whether a pointer comes along: table, column, key column and key, in columns 3
    // to 6.
    if (row[2].toBool())
        tipo.ponteiro = Ponteiro{row[3].toString(), row[4].toString(), row[5].toString(), row[6]};
    return tipo;
}

qint64 limiteDoPdf(db::Connection& db)
{
    const db::Rows rows =
        db.query({"select Max_Size from Sys_TpArquivoExtensao where Bit_Ativo = '1' and Ext_Arquivo = ?", {"pdf"}});
    // The stored size is multiplied by 1024, so 2048 gives 2097152 bytes. It is widened first
    // because 3000000 * 1024 would overflow an int. Without an active row for pdf the result is 0.
    return rows.isEmpty() ? 0 : qint64(rows.cell(0, 0).toInt()) * 1024;
}

std::optional<ArquivoGuardado> arquivoGuardado(db::Connection& db, int codArquivo)
{
    const db::Rows rows = db.query({"select a.Caminho, t.Nome from Db_Arquivo a "
                                    "join Tb_TpArquivo t on t.Cod_TpArquivo = a.Cod_TpArquivo where a.Cod_Arquivo = ?",
                                    {codArquivo}});
    if (rows.isEmpty())
        return {};
    return ArquivoGuardado{codArquivo, rows.cell(0, 0).toString(), rows.cell(0, 1).toString()};
}

QList<ArquivoGuardado> arquivosParaExportar(db::Connection& db, const QString& codLancamento,
                                            const ArquivosEscolhidos& escolha, bool kolm)
{
    // The two functions take different arguments: the first has no parameter for
    // escolha.conclusao, so that choice has no effect when kolm is true.
    const db::Rows rows =
        kolm ? db.query(db::selectFrom("Fn_Kolm_ExportaArquivo",
                                       {codLancamento, codUsuario(), int(escolha.guia), int(escolha.todos)}))
             : db.query(db::selectFrom("Fn_Fina_ExportaArquivo", {codLancamento, codUsuario(), int(escolha.guia),
                                                                  int(escolha.conclusao), int(escolha.todos)}));
    QList<ArquivoGuardado> arquivos;
    // The address is in column 2 and the type's name in column 1, the reverse of the order in
    // which ArquivoGuardado takes them.
    for (const db::Row& row : rows)
        arquivos.append({row[0].toInt(), row[2].toString(), row[1].toString()});
    return arquivos;
}

namespace {

/// The columns of every new row. With an address, the row shares that stored file's blob.
int insereLinha(db::Connection& db, const Origem& origem, int codTpArquivo, const QString& nomeOriginal,
                const db::Value& caminho = {})
{
    // A type of 0 or less is stored as naoInformado.
    QList<db::Assignment> colunas{{"TabelaOrigem", origem.tabela},
                                  {"CodigoOrigem", origem.codigo},
                                  {"Cod_TpArquivo", codTpArquivo > 0 ? codTpArquivo : TipoEscolhido::naoInformado},
                                  {"Nome_original", nomeOriginal},
                                  {"Bit_Ativo", true},
                                  {"Dt_Cadastro", QDateTime::currentDateTime()},
                                  {"Cod_UserCadastro", codUsuario()}};
    // Without an address the column is left out of the insert, to be filled in once the key is
    // known.
    if (!caminho.isNull())
        colunas.append({"Caminho", caminho});
    return db.insert(db::insertInto("Db_Arquivo", colunas), "Cod_Arquivo");
}

} // namespace

int insereArquivo(db::Connection& db, const Origem& origem, int codTpArquivo, const QString& nomeOriginal)
{
    return insereLinha(db, origem, codTpArquivo, nomeOriginal);
}

int insereVinculo(db::Connection& db, const Origem& origem, int codTpArquivo, const QString& caminho)
{
    // The address also serves as the original name, as a link has no uploaded file of its own to
    // take one from.
    return insereLinha(db, origem, codTpArquivo, caminho, caminho);
}

db::Statement gravaCaminho(int codArquivo, const QString& caminho)
{
    return db::update("Db_Arquivo", {{"Caminho", caminho}}, {{"Cod_Arquivo", codArquivo}});
}

void reservaDocumento(db::Connection& db, const storage::BlobId& documento, const QString& versao, int codArquivo)
{
    std::ignore =
        db.call("PCD_ARQ_ReservaDocumento", {documento.container, documento.name, versao, codArquivo, codUsuario()});
}

void descartaArquivo(db::Connection& db, const Origem& origem, int codArquivo)
{
    // The row may never have been committed, and a server that crashed may give its key to another record's file.
    const QList<db::Assignment> linha{{"Cod_Arquivo", codArquivo}, {"CodigoOrigem", origem.codigo}};
    // The row is deleted if possible. If the database rejects the statement itself, for instance
    // because another row refers to this one, it is deactivated instead. Other kinds of error,
    // such as a lost connection, go to the caller, since a second statement wouldn't help.
    try {
        db.execute(db::deleteFrom("Db_Arquivo", linha));
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::Statement)
            throw;
        db.execute(db::update("Db_Arquivo", {{"Bit_Ativo", false}}, linha));
    }
}

std::optional<Ponteiro> ponteiroPrincipal(const Origem& origem)
{
    // Origin "Db_Kolm" with code 7 gives the column cod_Arquivo of the row whose cod_kolm is 7. A
    // table outside these three gives an empty optional, which callers must test unless they know
    // the table, as processa does.
    for (const Ponteiro& ponteiro : {Ponteiro{"Db_Andamento", "cod_Arquivo", "cod_andamento", origem.codigo},
                                     Ponteiro{"Db_Lancamento", "cod_ArquivoGuia", "cod_lancamento", origem.codigo},
                                     Ponteiro{"Db_Kolm", "cod_Arquivo", "cod_kolm", origem.codigo}}) {
        if (origem.is(ponteiro.tabela, origem.codigo))
            return ponteiro;
    }
    return {};
}

db::Statement aponta(const Ponteiro& ponteiro, int codArquivo)
{
    return db::update(ponteiro.tabela, {{ponteiro.coluna, codArquivo}}, {{ponteiro.colunaChave, ponteiro.chave}});
}

db::Statement alteraTipo(int codArquivo, int codTpArquivo)
{
    return db::update("Db_Arquivo", {{"Cod_TpArquivo", codTpArquivo}}, {{"Cod_Arquivo", codArquivo}});
}

void removearquivounico(db::Connection& db, const Origem& origem, int codTpArquivo, int codArquivoMantido,
                        Substitui quais)
{
    const QString substituidos =
        QString("TabelaOrigem = ? and CodigoOrigem = ? and Cod_TpArquivo = ? and Cod_Arquivo %1 ? and Bit_Ativo = '1'")
            .arg(quais == Substitui::Todos ? "<>" : "<");
    const QList<db::Value> values{origem.tabela.trimmed(), origem.codigo, codTpArquivo, codArquivoMantido};
    // This must run before the rows are deactivated, because the subquery looks for active ones
    // and would then find none. The pointer moves only if it names a file being replaced; one that
    // is null or names another file stays.
    if (const auto ponteiro = ponteiroPrincipal(origem)) {
        db::Statement herda = aponta(*ponteiro, codArquivoMantido);
        herda.sql +=
            QString(" and %1 in (select Cod_Arquivo from Db_Arquivo where %2)").arg(ponteiro->coluna, substituidos);
        // The parameters are positional: those of the added condition go after the ones aponta
        // already set.
        herda.values += values;
        db.execute(herda);
    }
    db.execute({"update Db_Arquivo set Bit_Ativo = '0' where " + substituidos, values});
}

} // namespace quorvan::files
