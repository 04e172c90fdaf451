/*
 * Checks a script from the form that edits it to the routines that act on its entries. Form rows,
 * queried or built by hand, go through camposDoFormulario and are compared as field definitions;
 * copying, removing and naming columns are checked by what the database holds or answers
 * afterwards. The helpers lease their connection from Session::current(), and the tests that use
 * them build a test::Office first. The routine tests go in order: list an entry as its tab does,
 * run the stored procedure over that row, then read the tables to see what changed.
 */
#include "db/placeholders.h"
#include "fieldform/engine/layouts.h"
#include "kolm/queries.h"
#include "kolm/roteiros.h"
#include "reports/rotinas.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::kolm;
using fieldform::FieldType;

namespace {

// No script binds COD_ROTEIRO as null, which asks for the form of a new one.
db::Rows formularioDe(const std::optional<int>& roteiro)
{
    // Held in a variable so that the connection stays leased until the rows are back.
    const db::Pool::Lease db = Session::current().pool()->acquire();
    return db->query(db::Placeholders()
                         .set("COD_USER", codUsuario())
                         .set("COD_ROTEIRO", roteiro ? db::Value(*roteiro) : db::Value())
                         .bind(camposDoRoteiro));
}

// Gives name:column for each field in form order, so one comparison covers the count, the order
// and both names. A field with no column ends at the colon, as in "labelArray5:".
QStringList nomes(const QList<fieldform::FieldDefinition>& fields)
{
    QStringList lista;
    for (const fieldform::FieldDefinition& field : fields)
        lista << field.name + ':' + field.column;
    return lista;
}

/// The row of an entry as the module's tab lists it, which the routines take their placeholders from.
db::Row linhaDaAba(test::Office& office, int menu, int codKolm)
{
    // The tab's own stored search is run, so the row carries the columns that the routines'
    // placeholders expect.
    const QString busca = office.scalar("select Busca from Sys_MenuKolm where Cod_MenuKolm = ?", {menu}).toString();
    // Null dates keep a period from hiding the entry. The user is whoever is logged on at this
    // moment, so a test that changes user must fetch its row first.
    const db::Statement statement =
        db::Placeholders().set("Cod_User", codUsuario()).set("DATA_INI", {}).set("DATA_FIM", {}).bind(busca);
    const db::Pool::Lease db = Session::current().pool()->acquire();
    for (const db::Row& row : db->query(statement)) {
        if (row["Pk_codKolm"].toInt() == codKolm)
            return row;
    }
    // There is no row to return, so the whole test program ends here instead of one test failing.
    qFatal("entry %d is not listed", codKolm);
}

/// Runs a routine's procedure for one row, as the routine window does.
reports::Resposta executa(int codRotina, const QList<db::Assignment>& valores, const db::Row& linha)
{
    // The procedure's text is stored by routine code; it is bound from the window's answers and
    // the row, then its result is read as a Resposta.
    const db::Pool::Lease db = Session::current().pool()->acquire();
    const QString procedimento =
        db->query(
              db::Statement{"select Procedimento from Sys_ZUnt_RotinaOpcoes where Cod_RotinaOpcoes = ?", {codRotina}})
            .scalar()
            .toString();
    // The same row serves as both row arguments.
    return reports::respostaDe(
        db->query(reports::procedimentoDaLinha(reports::ModoRotina::Kolm, procedimento, valores, linha, linha)));
}

} // namespace

class KolmScripts : public QObject {
    Q_OBJECT

private slots:
    // The form of a stored script comes filled; a new one comes empty, and a copy takes its fields from the original
    // instead of offering the group.
    void theFormOfAScriptComesFilledAndACopyNamesItsOriginal()
    {
        test::Office office;
        const QList<fieldform::FieldDefinition> edita = camposDoFormulario(formularioDe(3), ModoRoteiro::Edita, 3);
        // The number in a name is the row's position in the form, counted from 1, so moving a row
        // renames the fields after it.
        QCOMPARE(nomes(edita), (QStringList{"EdtTBL1:Nm_RoteiroKolm", "COMBOBOX2:Tipo", "CxBtnEdit3:Cod_UserAprovador",
                                            "MEMO4:Descricao", "labelArray5:", "EdtTBL6:"}));
        QCOMPARE(edita[0].value, db::Value("Fornecedores"));
        QCOMPARE(edita[0].validation, "NOT NULL");
        QCOMPARE(edita[1].value, db::Value("PAGAR"));
        QCOMPARE(edita[0].line, edita[1].line); // Name and side share a line.
        QCOMPARE(edita[2].value, db::Value(1)); // The approver's key, with the name as its text.
        QCOMPARE(edita[2].text, office.scalar("select Nome from Tb_Usuario where Cod_User = 1").toString());
        QCOMPARE(edita[4].type, FieldType::Titulo);
        QCOMPARE(edita[4].text, "#2A579A"); // Its colour and its points.
        QCOMPARE(edita[4].length, 12);
        QCOMPARE(edita[5].type, FieldType::SubForm);
        QVERIFY(edita[5].query.contains("FN_TBPRO_Grupos"));

        // The empty argument becomes an empty optional and so a null script; the key 0 stands
        // beside it because nothing is stored yet.
        const QList<fieldform::FieldDefinition> novo = camposDoFormulario(formularioDe({}), ModoRoteiro::Novo, 0);
        QCOMPARE(novo.size(), edita.size());
        QVERIFY(novo[0].value.isNull());
        QCOMPARE(novo[1].value, db::Value("PAGAR")); // A new script pays.

        // The rows are those of script 3 again; the mode alone turns the sixth field from the
        // group into the hidden key of the original.
        const QList<fieldform::FieldDefinition> copia = camposDoFormulario(formularioDe(3), ModoRoteiro::Copia, 3);
        QCOMPARE(nomes(copia), (QStringList{"EdtTBL1:Nm_RoteiroKolm", "COMBOBOX2:Tipo", "CxBtnEdit3:Cod_UserAprovador",
                                            "MEMO4:Descricao", "labelArray5:", "InfoTBLINTOrigem:Cod_RoteiroOrigem"}));
        QVERIFY(!copia.last().visible);
        // This key goes to Cod_RoteiroOrigem, the column through which an insert makes the copy
        // take its fields.
        QCOMPARE(copia.last().value, db::Value(3));
    }

    // Each row type of a script's form becomes its field, whatever this office's own form holds.
    void readsEachKindOfRow()
    {
        // The names stand in the same order as the cells of the row below; eleven cells against
        // eleven columns make exactly one row.
        const QStringList colunas{"Legenda", "Dica",  "Coluna", "Tipo",  "Tamanho", "Consulta",
                                  "Regra",   "Valor", "Chave",  "Linha", "Extra"};
        // The type, value and key vary; the rest is fixed. The size of 10 and the column name are
        // there so that the checks on shapes and titles can tell whether they were used.
        const auto linha = [&](const QString& tipo, const db::Value& valor, const db::Value& chave) {
            return db::Rows({colunas.begin(), colunas.end()},
                            std::vector<db::Value>{"Legenda", "Dica", "Coluna", tipo, 10, {}, {}, valor, chave, 1, {}});
        };
        // An empty texto means that the case says nothing about the field's text.
        struct Caso {
            QString tipo;
            db::Value valor, chave;
            FieldType esperado;
            QString nome, texto;
            db::Value lido;
        };
        // Each row is alone in its form, so every name ends in position 1. The comma in "2000,50"
        // is the decimal mark and gives exactly 2000.50; "05/01/2027" is read day first, as 5
        // January. A COMBO_SQL takes its value from the key and its text from the value column.
        const QList<Caso> casos{
            {"float", "2000,50", {}, FieldType::Money, "edtFloatArray1", {}, *db::Decimal::fromString(u"2000.50")},
            {"CHECKBOX", "true", {}, FieldType::CheckBox, "CheckBoxTBL1", {}, true},
            {"DATE", "05/01/2027", {}, FieldType::Date, "mskdtPicker1", {}, QDate(2027, 1, 5)},
            {"COMBO_SQL", "Helena", 1, FieldType::ComboSql, "CxBtnEdit1", "Helena", 1},
            {"SHAPE", "#FF0000", 3, FieldType::Shape, "ShpResumo11", "#FF0000", {}},
            {"TITULO", "#FF0000", 14, FieldType::Titulo, "labelArray1", "#FF0000", {}},
        };
        for (const Caso& caso : casos) {
            const QList<fieldform::FieldDefinition> campos =
                camposDoFormulario(linha(caso.tipo, caso.valor, caso.chave), ModoRoteiro::Edita, 1);
            QCOMPARE(campos.size(), 1);
            const fieldform::FieldDefinition& campo = campos.first();
            QCOMPARE(campo.type, caso.esperado);
            QCOMPARE(campo.name, caso.nome);
            QCOMPARE(campo.value, caso.lido);
            if (!caso.texto.isEmpty())
                QCOMPARE(campo.text, caso.texto);
            if (caso.esperado == FieldType::Shape || caso.esperado == FieldType::Titulo) {
                // The length must be the key's 3 or 14, not the 10 of the size column.
                QCOMPARE(campo.length, caso.chave.toInt()); // A bar's height, a title's points.
                QVERIFY(campo.column.isEmpty());            // Neither is ever written.
            }
        }
    }

    // A copy starts with its original's fields; removing a script takes its fields and leaves its entries, which
    // keep their values.
    void aCopyTakesTheFieldsAndARemovalLeavesTheEntries()
    {
        test::Office office;
        // Kept to show at the end that removing the copy left the original's fields alone.
        const int campos = office.scalar("select count(*) from Tb_RoteiroKolmCampo where Cod_RoteiroKolm = 1").toInt();
        // Guards the comparison below: with no fields at all, two empty texts would be equal.
        QVERIFY(campos >= 5);
        // The insert gives only a name and an origin; the test copies no field itself, so the
        // database has to do it.
        const int copia =
            office
                .scalar(
                    "insert into Tb_RoteiroKolm (Nm_RoteiroKolm, Cod_RoteiroOrigem) values ('Aluguel da filial', 1) "
                    "returning Cod_RoteiroKolm")
                .toInt();
        // Flattens a script's fields into one text in Seq order. The script's code is left out, as
        // it must differ between original and copy, and concat_ws skips nulls, where joining with
        // || would turn the whole line null.
        const auto camposDe = [&](int roteiro) {
            return office
                .scalar("select string_agg(concat_ws('|', Seq, Legenda, Tipo, Coluna, Linha, Consulta, Validacao), "
                        "';' order by Seq) from Tb_RoteiroKolmCampo where Cod_RoteiroKolm = ?",
                        {roteiro})
                .toString();
        };
        QCOMPARE(camposDe(copia), camposDe(1));

        // An entry of the copy, made before the removal so that there is one to be left behind.
        const db::Value entrada = office.scalar("insert into Db_Kolm (Cod_RoteiroKolm, Vlr_Lcto) values (?, 2500.75) "
                                                "returning Cod_Kolm",
                                                {copia});
        const db::Pool::Lease db = Session::current().pool()->acquire();
        db->execute(removeRoteiro(copia));
        QCOMPARE(office.scalar("select count(*) from Tb_RoteiroKolmCampo where Cod_RoteiroKolm = ?", {copia}).toInt(),
                 0);
        // The entry survives as an active one with its amount, and only its link to the script
        // becomes null.
        const db::Row resto =
            office.sql("select Cod_RoteiroKolm, Vlr_Lcto, Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {entrada})
                .first();
        QVERIFY(resto[0].isNull());
        QCOMPARE(resto[1].toDecimal().toString(), "2500.75");
        QVERIFY(resto[2].toBool());
        QCOMPARE(office.scalar("select count(*) from Tb_RoteiroKolmCampo where Cod_RoteiroKolm = 1").toInt(), campos);
    }

    // Only a column of the entry, or a tag of its additional information, may hold a field's value.
    void aFieldStoresItsValueInAColumnOfTheEntry()
    {
        test::Office office;
        // Upper or lower case makes no difference, and a tag needs a name after its underscore.
        // Bit_Ativo and Cod_Kolm are columns of the entry and are still refused, so being a column
        // is not enough. The last case shows that the whole name must match, not just its start.
        const QList<std::pair<QString, bool>> casos{
            {"Vlr_Lcto", true},        {"dt_vcto", true},    {"InfoAdicional_Guia", true}, {"infoadicional_NF_2", true},
            {"InfoAdicional_", false}, {"Bit_Ativo", false}, {"Cod_Kolm", false},          {"Vlr_Lcto; drop", false}};
        for (const auto& [coluna, aceita] : casos)
            QVERIFY2(office.scalar("select kolm_coluna_do_campo(?)", {coluna}).toBool() == aceita, qPrintable(coluna));
    }

    // The routines of the grid, run as the routine window runs them over a listed row: an entry is paid once, and
    // an approval is decided by its approver alone.
    void theRoutinesPayAnEntryOnceAndDecideTheApproversApprovals()
    {
        test::Office office;
        // The lowest code makes the choice repeatable.
        const int aPagar =
            office.scalar("select min(Cod_Kolm) from Db_Kolm where not Bit_Pago and Cod_RoteiroKolm = 1").toInt();
        const QList<db::Assignment> dia{{"DT_PAGAMENTO", QDate(2026, 12, 28)}};
        // Routine 21 records a payment. The day goes in as a date and comes back in the message as
        // 28/12/2026.
        const reports::Resposta paga = executa(21, dia, linhaDaAba(office, 1, aPagar));
        QVERIFY2(paga.feita, qPrintable(paga.mensagem));
        QCOMPARE(paga.mensagem, "Pago em 28/12/2026.");
        // Read from the table, so that a message of success without a write would fail.
        const db::Row gravado =
            office.sql("select Bit_Pago, Info_Adicional from Db_Kolm where Cod_Kolm = ?", {aPagar}).first();
        QVERIFY(gravado[0].toBool());
        // The payment's tag is added after whatever the additional information already held.
        QVERIFY(gravado[1].toString().endsWith("<Pagamento>28/12/2026</Pagamento>"));
        // The row is listed afresh, so the second run sees the entry as paid; it must still be in
        // the tab, or linhaDaAba would end the program.
        QVERIFY(!executa(21, dia, linhaDaAba(office, 1, aPagar)).feita);

        const int pendentes = office.scalar("select Total from FN_KOLM_AvisoUsuario(1)").toInt();
        // Something must be waiting, or the drop by one below could not be observed.
        QVERIFY(pendentes > 0);
        const int aguardando = office
                                   .scalar("select min(Cod_Kolm) from Db_KolmAprovacao where Dt_Decisao is null "
                                           "and Cod_UserAprovador = 1")
                                   .toInt();
        // Kept from before the decision and used again after it: the second run gets an outdated
        // row, so its refusal has to rest on what the database holds.
        const db::Row linha = linhaDaAba(office, 3, aguardando);
        // Routine 22 takes the decision as text, "0" to refuse and "1" to approve.
        const reports::Resposta recusada = executa(22, {{"DECISAO", "0"}}, linha);
        QVERIFY2(recusada.feita, qPrintable(recusada.mensagem));
        QCOMPARE(recusada.mensagem, "Recusado.");
        // A refusal settles the entry just as an approval would, so it leaves the count.
        QCOMPARE(office.scalar("select Total from FN_KOLM_AvisoUsuario(1)").toInt(), pendentes - 1);
        QCOMPARE(office.scalar("select Bit_Aprovado from Db_KolmAprovacao where Cod_Kolm = ?", {aguardando}),
                 db::Value(false));
        // Decided once, it waits for nobody.
        QVERIFY(!executa(22, {{"DECISAO", "1"}}, linha).feita);

        // Another user decides nothing of Helena's.
        const int outra = office
                              .scalar("select min(Cod_Kolm) from Db_KolmAprovacao where Dt_Decisao is null "
                                      "and Cod_UserAprovador = 1")
                              .toInt();
        // Taken while user 1 is still logged on, because the search is bound to the current user;
        // only then does the session change to user 8.
        const db::Row daOutra = linhaDaAba(office, 3, outra);
        office.logOn(8);
        QVERIFY(!executa(22, {{"DECISAO", "1"}}, daOutra).feita);
        // The refusal must also leave no trace: the approval stays undecided for its own approver.
        QVERIFY(office.scalar("select Dt_Decisao from Db_KolmAprovacao where Cod_Kolm = ?", {outra}).isNull());
    }
};

// The class declares Q_OBJECT in a source file, so the moc output has to be included here, after
// its definition.
QUORVAN_TEST_MAIN(KolmScripts)
#include "tst_scripts.moc"
