/*
 * Reads and writes the database for repository searches, process tabs, entry sheets, payment
 * guides and filing protocols. The functions keep no state between calls: the caller passes the
 * connection, and codUsuario() supplies the user wherever a query or a write records or depends on
 * one. The protocol functions share one Db_Protocolo row per progress entry, whose
 * Status_Protocolo carries the state. gravaProtocolo creates or rewrites that row as PENDENTE,
 * cancelaProtocoloDoAndamento takes it from there to CANCELADO, and the two conclui functions set
 * CONCLUIDO. Files follow through the TabelaOrigem and CodigoOrigem columns of Db_Arquivo, which
 * name the row that owns them.
 */
#include "documents/queries.h"

#include "shared/session.h"

namespace quorvan::documents {

// These words are the values that the search function in the database receives, so they must
// change together with it.
QString palavraDoEscopo(Escopo escopo)
{
    switch (escopo) {
    case Escopo::Repositorio:
        return "REPOSITORIO";
    case Escopo::Andamento:
        return "ANDAMENTO";
    case Escopo::Lancamento:
        return "LANCAMENTO";
    case Escopo::Deposito:
        return "DEPOSITO";
    case Escopo::Objeto:
        return "OBJETO";
    case Escopo::Pessoa:
        return "PESSOA";
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new scope lacks its word.
    return {};
}

QList<ItemRepositorio> pesquisaRepositorio(db::Connection& db, const QString& texto, const QString& tabelaOrigem,
                                           Escopo escopo, int codPasta)
{
    // The repository scope belongs to no folder, so codPasta is ignored there and null is sent.
    // The other scopes send the folder as text: 12 goes as "12".
    const db::Value pasta = escopo == Escopo::Repositorio ? db::Value() : db::Value(QString::number(codPasta));
    const db::Rows rows =
        db.query(db::selectFrom("FN_REPO_Pesquisa_Repositorio", {texto, tabelaOrigem, palavraDoEscopo(escopo), pasta}));
    return rows.map([](const db::Row& row) {
        const db::Value modelo = row["PK_COD_MODELOREPOSITORIO"];
        // A null model code becomes nullopt, which keeps "no model" apart from a code of 0.
        return ItemRepositorio{.codigo = row["PK_COD_Tabela"].toInt(),
                               .codModelo = modelo.isNull() ? std::nullopt : std::optional(modelo.toInt()),
                               .codTpArquivo = row["PK_CodTpArquivo"].toInt(),
                               .tipoArquivo = row["Campo_TpArquivo"].toString(),
                               .codArquivo = row["PK_COd_ARQuivo"].toInt(),
                               .caminho = row["CAMPO_Caminho"].toString(),
                               .titulo = row["CAMPO_Titulo"].toString(),
                               .subtitulo = row["CAMPO_SubTITULO"].toString(),
                               .descricao = row["CAMPO_DESCRICAO"].toString()};
    });
}

// The tabs depend on the folder's carteira and on the user, so two users may see different tabs
// for the same folder. The order of the returned names is the one the database gives by its ordem
// column.
QStringList abasDoProcesso(db::Connection& db, int codPasta)
{
    const db::Value carteira =
        db.query({"select cod_Carteira from db_PRocesso where cod_Pasta = ?", {codPasta}}).scalar();
    if (carteira.isNull())
        return {};
    QStringList nomes;
    for (const db::Row& row :
         db.query(db::selectFrom("FN_PROC_MenuProcesso", {carteira, codUsuario()}, "order by ordem")))
        nomes.append(row["nome"].toString());
    return nomes;
}

// Returns a null string on success and the text to show on refusal. The procedure answers with one
// row: a success flag in the first column and its message in the second. No row at all counts as
// not removed.
QString removeModelo(db::Connection& db, int codRepositorio)
{
    // Module 4 and form 52 of the model form; the procedure asks the user's removal right itself.
    const db::Rows rows = db.query(db::selectFrom("PCD_TBPRO_REMOVER", {4, 52, codRepositorio, codUsuario()}));
    if (rows.isEmpty())
        return "O modelo não foi removido.";
    return rows.first()[0].toBool() ? QString() : rows.first()[1].toString();
}

// This function takes the user before the assessment, the reverse of the order used by the sheet
// and guide functions below.
QString relatorioDaAvaliacao(db::Connection& db, int codAvaliacao)
{
    return db.callScalar("FN_CALC_RelatorioAvaliacao", {codUsuario(), codAvaliacao}).toString();
}

std::optional<Ficha> fichaDoLancamento(db::Connection& db, bool kolm, int codigo)
{
    // The function name is joined into the SQL because a name can't be bound as a parameter. It
    // comes from two fixed literals; the values stay bound.
    const QString funcao = kolm ? "FN_KOLM_FichaLCTO" : "FN_FINA_FichaLCTO";
    const db::Rows rows = db.queryFirst({"select * from " + funcao + "(?, ?)", {codigo, codUsuario()}}, 1);
    // The size test comes before the second column is read below. A null first column means that
    // there is no sheet to show, even though a row came back.
    if (rows.isEmpty() || rows.first().size() < 2 || rows.first()[0].isNull())
        return std::nullopt;
    return Ficha{rows.first()[0].toString(), rows.first()[1].toString()};
}

// The first two columns are read by position, as permission and message; the others by name. A
// refused guide returns with only these two set, so callers must test pode before using the link,
// the fields or the amount.
DadosGuia dadosDaGuia(db::Connection& db, int codLancamento)
{
    const db::Rows rows = db.queryFirst({"select * from FN_REPO_DadosFEDTJ(?, ?)", {codLancamento, codUsuario()}}, 1);
    if (rows.isEmpty())
        return {};
    const db::Row linha = rows.first();
    DadosGuia guia{.pode = !linha[0].isNull() && linha[0].toBool(), .mensagem = linha[1].toString()};
    if (!guia.pode)
        return guia;
    guia.link = linha.optional("link").toString();
    // The portal's element, and the column that fills it.
    static const std::pair<const char*, const char*> elementos[] = {{"nome", "nome"},
                                                                    {"rg", "rg"},
                                                                    {"cpf", "cpf"},
                                                                    {"cnpj", "cnpj"},
                                                                    {"num_processo", "nprocesso"},
                                                                    {"unidade", "unidade"},
                                                                    {"cep", "cep"},
                                                                    {"endereco", "endereco"},
                                                                    {"cod", "codigo"}};
    // The fields are appended in the order of the table. An element may differ from its column:
    // num_processo is filled from nprocesso, and cod from codigo.
    for (const auto& [elemento, coluna] : elementos)
        guia.campos.append({elemento, linha.optional(coluna).toString()});
    const db::Value valor = linha.optional("valor");
    guia.valor = valor.isNull() ? db::Decimal() : valor.toDecimal();
    return guia;
}

// The result is only a proposal, so a database error must not stop the caller: no row, a null type
// and a db::Error all give type 1. Other exceptions still pass through.
int tipoDeArquivoProposto(db::Connection& db, const QString& modulo, int codigo, int codTipo, const QString& tabela)
{
    try {
        const db::Rows rows =
            db.queryFirst({"select * from FN_ARQ_Pesquisa_TpArquivo(?, ?, ?, ?, ?, 0)",
                           {modulo, db::keyOrNull(codigo), db::keyOrNull(codTipo), tabela, codUsuario()}},
                          1);
        if (rows.isEmpty() || rows.first()[0].isNull())
            return 1;
        return rows.first()[0].toInt();
    } catch (const db::Error&) {
        return 1;
    }
}

// An unknown place and an inactive one both give nullopt, and the caller can't tell them apart.
std::optional<LocalProtocolo> localAtivo(db::Connection& db, int codLocal)
{
    const db::Rows linhas = db.query({"select Bit_Arquivo, Bit_Barcode, Bit_Digital from Tb_LocalProtocolo "
                                      "where Bit_Ativo = '1' and Cod_LocalProtocolo = ?",
                                      {codLocal}});
    if (linhas.isEmpty())
        return std::nullopt;
    return LocalProtocolo{.arquivo = linhas.cell(0, 0).toBool(),
                          .barcode = linhas.cell(0, 1).toBool(),
                          .digital = linhas.cell(0, 2).toBool()};
}

void marcaArquivoDoProtocolo(db::Connection& db, int codArquivo, bool doProtocolo)
{
    // A file that the protocol does not take goes back to unset, as an ordinary upload leaves it.
    db.execute(db::update("Db_Arquivo", {{"Bit_Protocolo", doProtocolo ? db::Value(true) : db::Value()}},
                          {{"Cod_Arquivo", codArquivo}}));
}

// Only a pending protocol can be cancelled. The status is part of the update's condition, so the
// row count tells whether there was one, with no separate read that another user could overtake.
// With a count of 0 the files stay untouched and the result is false.
bool cancelaProtocoloDoAndamento(db::Connection& db, int codAndamento, int tipoFolha)
{
    if (db.execute(db::update("Db_Protocolo", {{"Status_Protocolo", "CANCELADO"}},
                              {{"Cod_Andamento", codAndamento}, {"Status_Protocolo", "PENDENTE"}}))
        == 0)
        return false;
    // The sheets are switched off, not deleted, and keep who removed them and when. Only active
    // files of the sheet's type that still belong to the entry match; its petition and annexes of
    // other types stay.
    db.execute({"update Db_Arquivo set Bit_Ativo = '0', Dt_Removido = ?, Cod_UserRemovido = ? "
                "where CodigoOrigem = ? and TabelaOrigem = 'Db_Andamento' and Cod_TpArquivo = ? and Bit_Ativo = '1'",
                {QDateTime::currentDateTime(), codUsuario(), codAndamento, tipoFolha}});
    return true;
}

// False also when the entry has no protocol. Generating again turns the same row back to PENDENTE,
// after which this is false once more.
bool protocoloCancelado(db::Connection& db, int codAndamento)
{
    return !db.query({"select 1 from Db_Protocolo where Cod_Andamento = ? and Status_Protocolo = 'CANCELADO'",
                      {codAndamento}})
                .isEmpty();
}

// The limit is stored in units of 1024 bytes and returned in bytes: 2048 gives 2097152. The result
// is -1 when the extension has no active row or no limit, so callers must test for it before
// comparing sizes.
qint64 limiteDaExtensao(db::Connection& db, const QString& extensao)
{
    const db::Rows limite = db.query({"select Max_size from Sys_TpArquivoExtensao where Bit_Ativo = '1' and "
                                      "Ext_Arquivo = ? order by Ext_Arquivo",
                                      {extensao}});
    // The cast comes before the multiplication because 3000000 * 1024 already exceeds a 32-bit
    // int.
    return limite.isEmpty() || limite.cell(0, 0).isNull() ? -1 : qint64(limite.cell(0, 0).toInt()) * 1024;
}

// Returns 0 when no protocol has this code.
int protocoloDoCodigo(db::Connection& db, const QString& codigoDigi)
{
    const db::Rows protocolo = db.query({"select Cod_Protocolo from Db_Protocolo where Codigo_Digi = ?", {codigoDigi}});
    return protocolo.isEmpty() ? 0 : protocolo.cell(0, 0).toInt();
}

// False means either that the protocol isn't concluded or that the code is unknown.
bool protocoloConcluido(db::Connection& db, const QString& codigoDigi)
{
    return !db.query(
                  {"select 1 from Db_Protocolo where Codigo_Digi = ? and Status_Protocolo = 'CONCLUIDO'", {codigoDigi}})
                .isEmpty();
}

namespace {

// Both ways of concluding end here, so status, user and date are always written together. The
// caller's condition chooses the row, by entry or by protocol.
void concluiProtocolo(db::Connection& db, const QList<db::Assignment>& where)
{
    db.execute(db::update("Db_Protocolo",
                          {{"Status_Protocolo", "CONCLUIDO"},
                           {"Cod_UserBaixa", codUsuario()},
                           {"Dt_Baixa", QDateTime::currentDateTime()}},
                          where));
}

} // namespace

// An entry keeps a single protocol row: generating again, for example after a cancellation,
// updates it and keeps its Cod_Protocolo. Registration date and user are rewritten too, so they
// tell of the latest generation.
ProtocoloGravado gravaProtocolo(db::Connection& db, const NovoProtocolo& protocolo)
{
    const QList<db::Assignment> valores{{"Dt_Protocolo", protocolo.data},
                                        {"Cod_LocalProtocolo", protocolo.codLocal},
                                        {"Status_Protocolo", "PENDENTE"},
                                        {"Cod_OutroNumero", db::keyOrNull(protocolo.codOutroNumero)},
                                        {"Cod_Arquivo", db::keyOrNull(protocolo.codPeticao)},
                                        {"Dt_Cadastro", QDateTime::currentDateTime()},
                                        {"Cod_UserCadastro", codUsuario()}};
    // The row is read for update so that a second writer can't change it between this read and the
    // write below. Such a lock lasts only as long as the transaction around it.
    const db::Rows atual =
        db.queryForUpdate("Db_Protocolo", {"Cod_Protocolo"}, {{"Cod_Andamento", protocolo.codAndamento}});
    ProtocoloGravado gravado;
    if (atual.isEmpty()) {
        gravado.codProtocolo = db.insert(
            db::insertInto("Db_Protocolo", QList<db::Assignment>{{"Cod_Andamento", protocolo.codAndamento}} + valores),
            "Cod_Protocolo");
    } else {
        gravado.codProtocolo = atual.cell(0, 0).toInt();
        db.execute(db::update("Db_Protocolo", valores, {{"Cod_Protocolo", gravado.codProtocolo}}));
    }
    // Codigo_Digi isn't among the values written here, so it is read back from the row after the
    // insert or update.
    gravado.codigoDigi =
        db.query({"select Codigo_Digi from Db_Protocolo where Cod_Protocolo = ?", {gravado.codProtocolo}})
            .scalar()
            .toString();
    return gravado;
}

void concluiSemArquivo(db::Connection& db, int codAndamento)
{
    concluiProtocolo(db, {{"Cod_Andamento", codAndamento}});
}

// The file first becomes the protocol's own, with its final path, and only then is the protocol
// concluded. If the first update throws, the protocol keeps its status.
void concluiComArquivo(db::Connection& db, int codProtocolo, int codArquivo, const QString& caminho)
{
    db.execute(db::update("Db_Arquivo",
                          {{"TabelaOrigem", "Db_Protocolo"},
                           {"CodigoOrigem", codProtocolo},
                           {"Caminho", caminho},
                           {"Bit_Protocolo", true}},
                          {{"Cod_Arquivo", codArquivo}}));
    concluiProtocolo(db, {{"Cod_Protocolo", codProtocolo}});
}

void reservaDocumentoDoProtocolo(db::Connection& db, const QString& container, const QString& arquivo,
                                 const QString& versao, int codArquivo, int codProtocolo)
{
    std::ignore =
        db.call("PCD_PROT_ReservaDocumento", {container, arquivo, versao, codArquivo, codProtocolo, codUsuario()});
}

// An alternative number takes precedence: with codOutroNumero 7 the text comes from that row of
// Db_OutroNumero. With 0 it is the number of the process whose folder holds the entry.
QString numeroDoProtocolo(db::Connection& db, const NovoProtocolo& protocolo)
{
    const db::Rows rows =
        protocolo.codOutroNumero != 0
            ? db.query({"select Numero from Db_OutroNumero where Cod_OutroNumero = ?", {protocolo.codOutroNumero}})
            : db.query({"select p.Nr_Processo from Db_Andamento a join Db_Processo p on p.Cod_Pasta = a.Cod_Pasta "
                        "where a.Cod_Andamento = ?",
                        {protocolo.codAndamento}});
    return rows.scalar().toString();
}

// Finds the entry of the protocol and the file that a write-off can reuse. nullopt means that the
// protocol doesn't exist, not that it lacks a file.
std::optional<DestinoDaBaixa> destinoDaBaixa(db::Connection& db, int codProtocolo, int tipoFolha)
{
    // The file's conditions stand in the join, not in the where clause, so that a protocol without
    // a matching file still gives its row. A file already owned by the protocol wins over one of
    // the entry, and then the highest code wins: with files 30 and 41 on the entry and 25 on the
    // protocol, the result is 25.
    const db::Rows rows =
        db.queryFirst({"select p.Cod_Andamento, a.Cod_Arquivo from Db_Protocolo p "
                       "left join Db_Arquivo a on a.Bit_Ativo = '1' and a.Cod_TpArquivo = ? "
                       "and ((a.TabelaOrigem = 'Db_Protocolo' and a.CodigoOrigem = p.Cod_Protocolo) "
                       "or (a.TabelaOrigem = 'Db_Andamento' and a.CodigoOrigem = p.Cod_Andamento)) "
                       "where p.Cod_Protocolo = ? "
                       "order by case when a.TabelaOrigem = 'Db_Protocolo' then 0 else 1 end, a.Cod_Arquivo desc",
                       {tipoFolha, codProtocolo}},
                      1);
    if (rows.isEmpty())
        return std::nullopt;
    return DestinoDaBaixa{rows.cell(0, 0).toInt(), rows.cell(0, 1).toInt()};
}

} // namespace quorvan::documents
