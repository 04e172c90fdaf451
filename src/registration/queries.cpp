/*
 * Moves registration data between the database's rows and the module's own types. Rows that
 * describe a portfolio, whether read by its code or found in a court page, go through the same two
 * readers, which fill one Configuracao field by field. On saving, that configuration and the
 * user's values become the positional argument list of the registration procedure, whose answer is
 * then read back into a case. The remaining functions find the record that a digitization number
 * names, and list and insert progress entries.
 */
#include "registration/queries.h"

#include "records/andamentos.h"
#include "records/queries.h"
#include "registration/registercase.h"
#include "registration/rules.h"
#include "shared/formats.h"
#include "shared/runner.h"

namespace quorvan::registration {

namespace {

// Reads by position, so each select must give the key first and the text second.
QList<Item> leItens(db::Connection& db, const QString& sql)
{
    return db.query({sql}).map([](const db::Row& row) { return Item{row[0].toInt(), row[1].toString()}; });
}

// A field whose "bit_" column is off gets no entry at all, rather than an entry marked as hidden.
// The column names are built from a suffix: "Juizo" reads bit_Juizo, bit_obrigatorio_Juizo and,
// for its default, cod_Juizo and cod_Juizo_texto.
void buscaCamposObrigatorioProc(const db::Row& row, Configuracao& configuracao)
{
    const auto le = [&](Campo campo, const QString& nome, const Item& padrao = {}) {
        if (row["bit_" + nome].toBool())
            configuracao[campo] = {row["bit_obrigatorio_" + nome].toBool(), padrao};
    };
    // The text decides whether there is a default: with a null text the code is ignored and the
    // item stays empty.
    const auto padrao = [&](const QString& nome) {
        const db::Value texto = row["cod_" + nome + "_texto"];
        return texto.isNull() ? Item() : Item{row["cod_" + nome].toInt(), texto.toString()};
    };
    le(Campo::NrProcesso, "NrProcesso");
    le(Campo::Cliente, "Cliente", padrao("Cliente"));
    le(Campo::Juizo, "Juizo", padrao("Juizo"));
    le(Campo::Acao, "Acao", padrao("Acao"));
    le(Campo::Assunto, "Assunto", padrao("Assunto"));
    le(Campo::VlrCausa, "Vlr_Causa");
    // A date has no code, so its default carries the text alone.
    le(Campo::DtInicio, "Dt_Inicio", {.texto = row["Dt_Inicio_Texto"].toString()});
    le(Campo::Origem, "Origem", padrao("Origem"));
    // Handled apart from le() because one flag brings in two fields, and because its mandatory
    // column has no underscore before the name: le() would look for bit_obrigatorio_OutroNumero.
    if (row["bit_OutroNumero"].toBool()) {
        const bool obrigatorio = row["bit_obrigatorioOutroNumero"].toBool();
        configuracao[Campo::TpOutroNumero] = {obrigatorio, padrao("TpOutroNumero")};
        // What is demanded is the number's type, which the portfolio gives; the number itself may stay blank.
        configuracao[Campo::OutroNumero] = {false};
    }
}

// Here the role's name takes the place of a "bit_" flag: a party whose Nm_ column is null is left
// out of the configuration.
void buscaTpParticipante(const db::Row& row, Configuracao& configuracao)
{
    const auto le = [&](Campo campo, const QString& polo, const QString& letra) {
        const db::Value papel = row["Nm_" + polo];
        if (papel.isNull())
            return;
        // A code of zero or less means no default person; the party is still configured, with its
        // role and an empty default.
        const int codPessoa = row["cod_Pessoa_" + letra].toInt();
        configuracao[campo] = {
            .obrigatorio = row["bit_obrigatorio_" + polo].toBool(),
            .padrao = codPessoa > 0 ? Item{codPessoa, row["Nm_Pessoa_" + letra].toString()} : Item(),
            .papel = {row["cod_tpParticipante_" + polo].toInt(), papel.toString()},
        };
    };
    // The role's columns end in the whole name and the person's in the letter: Nm_PoloA goes with
    // cod_Pessoa_A. The last party uses ADVI for both.
    le(Campo::PoloA, "PoloA", "A");
    le(Campo::PoloB, "PoloB", "B");
    le(Campo::PoloC, "PoloC", "C");
    le(Campo::PoloD, "PoloD", "D");
    le(Campo::AdvInterno, "ADVI", "ADVI");
}

/// The procedure takes its dates day first and its amount with a decimal point, as texts.
db::Value comoTexto(const db::Value& valor)
{
    switch (valor.type()) {
    case db::Type::Date:
        return formatDate(valor.toDate());
    case db::Type::Decimal:
        return valor.toDecimal().toString();
    default:
        return valor;
    }
}

// The order is the procedure's: the 28 values carry no names, so each unused parameter needs its
// null to keep the later ones in place. The fourth and fifth parties come well after the first
// three, and the five roles follow all the people.
QList<db::Value> argumentos(int codCarteira, const Valores& valores, const Partes& partes)
{
    const db::Value nulo;
    // Tests that the number has an entry, not that it is filled in; without one, the type goes as
    // null too.
    const bool outroNumero = valores.contains(Campo::OutroNumero);
    return {
        codUsuario(),
        codCarteira,
        comoTexto(valores[Campo::DtInicio]),
        comoTexto(QDate::currentDate()), // Dt_Entrada
        valores[Campo::Cliente],
        valores[Campo::NrProcesso],
        valores[Campo::Acao],
        valores[Campo::Juizo],
        partes[0].pessoa,
        partes[1].pessoa,
        partes[2].pessoa,
        valores[Campo::OutroNumero],
        valores[Campo::Assunto],
        nulo, // Descricao
        comoTexto(valores[Campo::VlrCausa]),
        nulo, // Cod_ConfigCadastro
        nulo, // Cod_Fase
        valores[Campo::Origem],
        nulo, // Identificacao
        nulo, // Dt_Fato
        partes[3].pessoa,
        partes[4].pessoa,
        partes[0].papel,
        partes[1].papel,
        partes[2].papel,
        partes[3].papel,
        partes[4].papel,
        outroNumero ? valores[Campo::TpOutroNumero] : nulo,
    };
}

} // namespace

Listas leListas(db::Connection& db)
{
    // Both members of Listas have the same type, so swapping these two queries would still
    // compile.
    return {leItens(db, "select cod_carteira, Nome from Tb_Carteira where bit_ativo = '1'"),
            leItens(db, "select cod_origem, Nome from Tb_origem where bit_ativo = '1' order by Nome")};
}

Achados achadosDaPagina(const db::Row& campos, const std::optional<db::Row>& partes)
{
    Achados achados{.valorCausa = campos["Vlr_Causa_Texto"]};
    buscaCamposObrigatorioProc(campos, achados.configuracao);
    if (partes)
        buscaTpParticipante(*partes, achados.configuracao);
    // All three texts are appended, null or not, and whether or not the configuration has the
    // field.
    for (const auto& [campo, coluna] :
         {std::pair{Campo::VlrCausa, "Vlr_Causa_Texto"}, std::pair{Campo::OutroNumero, "OutroNumero_Texto"},
          std::pair{Campo::NrProcesso, "Nr_Processo_Texto"}})
        achados.textos.append({campo, campos[coluna]});
    return achados;
}

// Only the first row of each answer counts. The two are independent: a portfolio without a
// parties' row keeps its fields, and one without either gives an empty configuration.
Configuracao leConfiguracao(db::Connection& db, int codCarteira)
{
    Configuracao configuracao;
    if (const db::Rows campos = db.query(db::selectFrom("FN_CAD_ProcessoCamposObrigatorio", {codCarteira}));
        !campos.isEmpty())
        buscaCamposObrigatorioProc(campos.first(), configuracao);
    if (const db::Rows partes = db.query(db::selectFrom("FN_CAD_TpParticipanteDefault", {codCarteira}));
        !partes.isEmpty())
        buscaTpParticipante(partes.first(), configuracao);
    return configuracao;
}

void cadastraProcesso(Loader& loader, int codCarteira, const Configuracao& configuracao, const Valores& valores,
                      std::function<void(TExecRaisErrorQuery::Answer)> done)
{
    // The arguments are worked out before registerCase() starts, so the entry date is the day of
    // this call.
    registerCase(TExecRaisErrorQuery("Cadastro de processo"), loader, "PCD_CAD_Processo",
                 argumentos(codCarteira, comVazios(configuracao, valores), partes(configuracao, valores)),
                 std::move(done));
}

// The answer's first column says whether the case was registered; the second is the text from
// which the case is read. An answer without rows counts as not registered.
std::optional<ProcessoCadastrado> processoCadastrado(const Outcome& outcome)
{
    // A refusal's reason may quote what the user typed, tags included.
    if (outcome.rows.isEmpty() || !outcome.rows.first()[0].toBool())
        return std::nullopt;
    return ConsultaProcessoCad(outcome.rows.first()[1].toString());
}

Testemunha linhaDoProcesso(const ProcessoCadastrado& processo)
{
    return {"Db_Processo", "Cod_Pasta", processo.codPasta};
}

db::Statement dadosProcesso(int codPasta)
{
    return db::selectFrom("FN_CAD_DadosProcesso", {codPasta});
}

std::optional<RegistroDigitalizado> registroDigitalizado(db::Connection& db, const QString& numero)
{
    const std::optional<TabelaDigitalizada> tabela = tabelaDigitalizada(numero);
    if (!tabela)
        return std::nullopt;
    const QString modulo = "Cad";
    if (tabela->letra == u'P') {
        // The number belongs to the protocol, but the record returned is its progress entry. The
        // inner joins drop a protocol that lacks its file or its entry, and both protocol and
        // entry must be active.
        const db::Rows rows =
            db.query({"select a.Cod_Andamento, andamento.Cod_TpAndamento, a.Cod_Protocolo "
                      "from Db_Protocolo a "
                      "inner join Db_Arquivo b on a.Cod_Arquivo = b.Cod_Arquivo "
                      "inner join Db_Andamento andamento on andamento.Cod_Andamento = a.Cod_Andamento "
                      "where a.Codigo_Digi = ? and a.Bit_Ativo = '1' and andamento.Bit_Ativo = '1'",
                      {numero}});
        if (rows.isEmpty())
            return std::nullopt;
        // The protocol's key travels beside the origin; in the general case below it stays 0.
        return RegistroDigitalizado{{"Db_Andamento", rows.first()[0].toInt(), rows.first()[1].toInt(), {}, modulo},
                                    rows.first()[2].toInt()};
    }
    // The names come from the fixed table of tabelaDigitalizada(), never from the number.
    const QString tipo = tabela->tipo.isEmpty() ? QString("0") : db::identifier(tabela->tipo);
    const db::Rows rows = db.query({QString("select %1, %2 from %3 where Codigo_Digi = ? and Bit_Ativo = '1'")
                                        .arg(db::identifier(tabela->chave), tipo, db::identifier(tabela->tabela)),
                                    {numero}});
    if (rows.isEmpty())
        return std::nullopt;
    return RegistroDigitalizado{{tabela->tabela, rows.first()[0].toInt(), rows.first()[1].toInt(), {}, modulo}};
}

QList<TipoAndamento> tiposDeAndamento(db::Connection& db, int codPasta)
{
    // The columns are read by position: codTag follows those of t.*, and is row[10] only while the
    // function returns ten columns. One more or fewer there shifts it.
    const db::Rows rows = db.query({"select t.*, t.Cod_TpAndamento as codTag from FN_Cad_PesquisaTpAndamento(2, ?) t "
                                    "order by t.TpAndamento",
                                    {codPasta}});
    return rows.map([](const db::Row& row) {
        return TipoAndamento{.codigo = row[10].toInt(),
                             .sigla = records::sigla(row[4], row[5], row[6]),
                             .nome = row[7].toString(),
                             .ajuda = row[8].toString()};
    });
}

int incluiAndamento(db::Connection& db, int codPasta, int codTpAndamento)
{
    // The entry is dated today by this machine's clock, and its description is a fixed text.
    return records::incluiRegistro(db, {"Db_Andamento", "Cod_Andamento"},
                                   {{"Cod_Pasta", codPasta},
                                    {"Dt_Andamento", QDate::currentDate()},
                                    {"Cod_TpAndamento", codTpAndamento},
                                    {"Descricao", "Andamento gerado pelo modulo de cadastro."}});
}

} // namespace quorvan::registration
