/*
 * Reads and writes the rows of attached files and the columns in which other tables point to a
 * record's principal file. Functions that take a connection run their SQL on it at once;
 * restauraArquivo() and alteraTipoNoEditor() only build a statement for the caller to run. A
 * pointer is first resolved to table, column, key column and key, then written through an SQL
 * pattern that admits only an active file.
 */
#include "attachments/queries.h"

#include "files/queries.h"
#include "shared/session.h"

namespace quorvan::attachments {

namespace {

using files::Ponteiro;

constexpr qint64 kilobyte = 1024;
// As a value this yields the code, or null when no active row has it; after "exists" it is a
// condition. Either way it brings one placeholder of its own, which the caller must bind.
constexpr char seAtivo[] = "(select a.Cod_Arquivo from Db_Arquivo a where a.Cod_Arquivo = ? and a.Bit_Ativo = '1')";

std::optional<Ponteiro> ponteiroDe(db::Connection& db, const files::Origem& origem, const Principal& principal,
                                   const Anexo& anexo)
{
    // A fixed column spares the query: the file's type then plays no part, and the key is the
    // record's own code.
    if (!principal.coluna.isEmpty())
        return Ponteiro{origem.tabela, principal.coluna, principal.colunaChave, origem.codigo};

    db::Statement tipo = db::selectFrom(
        "FN_ARQ_Pesquisa_TpArquivo",
        {origem.modulo, origem.codigo, origem.codTipo ? origem.codTipo : db::Value(), origem.tabela, codUsuario(), 1},
        "where cod_TpArquivo = ?");
    tipo.values.append(anexo.tipo.codigo);
    const db::Rows rows = db.query(tipo);
    // No row, or a null column name, means that this type has no pointer. The fields after it are
    // read by position, so the order of the database function's columns matters.
    if (rows.isEmpty() || rows.cell(0, 4).isNull())
        return {};
    const db::Row row = rows.first();
    return Ponteiro{row[3].toString(), row[4].toString(), row[5].toString(), row[6]};
}

/// The pattern names the pointer's table, column and key column as %1, %2 and %3.
QString sqlDe(const Ponteiro& ponteiro, const QString& pattern)
{
    // The names cannot be bound as values, so they pass through db::identifier(). One arg() call
    // with all four fills the markers in a single pass, and a name that itself contains %1 is not
    // expanded again.
    return pattern.arg(db::identifier(ponteiro.tabela), db::identifier(ponteiro.coluna),
                       db::identifier(ponteiro.colunaChave), seAtivo);
}

db::Statement repassa(const Ponteiro& ponteiro, int de, int para)
{
    // Values bind in the order of the finished text, where the placeholder inside %4 comes first.
    // With de 7 and para 9, only a pointer that still holds 7 changes; one that names another file
    // stays.
    return {sqlDe(ponteiro, "update %1 set %2 = %4 where %3 = ? and %2 = ?"), {para, ponteiro.chave, de}};
}

} // namespace

QList<Extensao> listaExtensoes(db::Connection& db)
{
    return db
        .query({"select ext_arquivo, nome, Max_size from Sys_TpArquivoExtensao where bit_ativo = '1' "
                "order by ext_arquivo"})
        .map([](const db::Row& row) {
            // The product is 64-bit because kilobyte is: 4194304 KB gives 4294967296 bytes, which
            // an int could not hold.
            return Extensao{row[0].toString().trimmed(), row[1].toString(), row[2].toInt() * kilobyte};
        });
}

QList<Anexo> listaAnexos(db::Connection& db, const files::Origem& origem)
{
    return db
        .query(db::selectFrom("FN_ARQ_Pesquisa_Arquivo", {codUsuario(), origem.tabela, origem.codigo}, "order by SEQ"))
        .map([](const db::Row& row) {
            return Anexo{.id = row[0].toInt(),
                         .codigo = row[0].toInt(),
                         .caminho = row[1].toString(),
                         .tipo = {row[3].toInt(), row[2].toString()},
                         .principal = row[4].toBool(),
                         .ativo = row[7].toBool(),
                         .caminhoOrigem = row["Caminho Origem"].toString(),
                         .cadastro = row["Dt_Cadastro"].toDateTime()};
        });
}

QList<files::TipoEscolhido> listaTipos(db::Connection& db, const files::Origem& origem)
{
    return db
        .query(db::selectFrom("FN_ARQ_Pesquisa_TpArquivo",
                              {origem.modulo, origem.codigo, origem.codTipo, origem.tabela, codUsuario(), 0}))
        .map([](const db::Row& row) {
            return files::TipoEscolhido{row["cod_TpArquivo"].toInt(), row["nm_TpArquivo"].toString()};
        });
}

void removeArquivo(db::Connection& db, const files::Origem& origem, const std::optional<Principal>& principal,
                   const Anexo& anexo, int codSucessor)
{
    // The condition on Bit_Ativo keeps the user and time of an earlier removal from being
    // overwritten.
    db.execute(db::update(
        "Db_Arquivo",
        {{"Bit_Ativo", false}, {"Cod_UserRemovido", codUsuario()}, {"Dt_Removido", QDateTime::currentDateTime()}},
        {{"Cod_Arquivo", anexo.codigo}, {"Bit_Ativo", true}}));

    const auto doHost = principal ? ponteiroDe(db, origem, *principal, anexo) : std::nullopt;
    if (doHost)
        db.execute(repassa(*doHost, anexo.codigo, codSucessor));

    // An upload can have set another column than the host's.
    const auto doEnvio = files::ponteiroPrincipal(origem);
    // Column names compare without regard to case, so one column in two spellings is not written
    // twice.
    if (doEnvio && (!doHost || doEnvio->coluna.compare(doHost->coluna, Qt::CaseInsensitive) != 0))
        db.execute(repassa(*doEnvio, anexo.codigo, 0));
}

void apontaPrincipal(db::Connection& db, const files::Origem& origem, const Principal& principal, const Anexo& anexo)
{
    const auto ponteiro = ponteiroDe(db, origem, principal, anexo);
    if (!ponteiro)
        throw std::runtime_error("O banco de dados não informa onde gravar o arquivo principal.");
    // The code is bound twice, as the new value and inside "exists", with the key between them.
    db.execute({sqlDe(*ponteiro, "update %1 set %2 = ? where %3 = ? and exists %4"),
                {anexo.codigo, ponteiro->chave, anexo.codigo}});
}

db::Statement restauraArquivo(int codArquivo)
{
    return db::update("Db_Arquivo", {{"Bit_Ativo", true}}, {{"Cod_Arquivo", codArquivo}});
}

db::Statement alteraTipoNoEditor(int codArquivo, int codTpArquivo)
{
    return db::update("Db_Arquivo",
                      {{"Cod_TpArquivo", codTpArquivo},
                       {"Cod_UserAlterado", codUsuario()},
                       {"Dt_Alterado", QDateTime::currentDateTime()}},
                      {{"Cod_Arquivo", codArquivo}});
}

} // namespace quorvan::attachments
