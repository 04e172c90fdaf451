/*
 * Checks the SQL that the module keeps in its database by running it and comparing rows. A tab's
 * statement is read from Sys_MenuKolm by menu code, its named placeholders are bound to values,
 * and the result is executed, so the tests cover the stored text and not a copy of it. Every test
 * opens its own Database and adds the entries it needs through plain SQL. Several expected counts
 * are those of the demo data, so adding or removing demo entries means adjusting them here.
 */
#include "db/placeholders.h"
#include "support/test.h"

#include <QFile>

using namespace quorvan;
using test::Database;

namespace {

/// A tab's statement as the module binds it.
db::Rows daAba(Database& database, int menu, const QString& coluna, const QList<std::pair<QString, db::Value>>& valores)
{
    // A value given as {} is bound as null, which is how the tests leave out a period, a script or
    // a record.
    db::Placeholders placeholders;
    for (const auto& [nome, valor] : valores)
        placeholders.set(nome, valor);
    // The column name is written into the text because SQL cannot bind an identifier; the menu
    // code is bound as a parameter.
    const QString sql =
        database.scalar(QString("select %1 from Sys_MenuKolm where Cod_MenuKolm = ?").arg(coluna), {menu}).toString();
    const db::Statement statement = placeholders.bind(sql);
    return database.sql(statement.sql, statement.values);
}

// Read before and after a change, so that a test compares the difference one entry makes.
int pendentes(Database& database, int user)
{
    return database.scalar("select Total from FN_KOLM_AvisoUsuario(?)", {user}).toInt();
}

} // namespace

class KolmDatabase : public QObject {
    Q_OBJECT

private slots:
    void anEntryOfAScriptWithAnApproverWaitsForThemUntilRemoved()
    {
        Database database;
        const int antes = pendentes(database, 1);
        QCOMPARE(antes, 2); // The demo's two unpaid supplier bills.

        // Script 3 names an approver and the entry is registered by user 8, so the wait must
        // appear for user 1 and not for the one who registered it.
        const db::Value fornecedor =
            database.scalar("insert into Db_Kolm (Cod_RoteiroKolm, Historico, Vlr_Lcto, Dt_Vcto, Cod_UserCadastro) "
                            "values (3, 'Cadeiras', 2500.75, current_date + 10, 8) returning Cod_Kolm");
        // The control: an entry of script 1 asks nobody. Both inserts together raise the count by
        // one, from 2 to 3.
        database.sql("insert into Db_Kolm (Cod_RoteiroKolm, Historico, Vlr_Lcto) values (1, 'Aluguel', 10)");
        QCOMPARE(pendentes(database, 1), antes + 1);
        QCOMPARE(pendentes(database, 8), 0);

        // With both dates null the tab must list as many entries as the count announces, here 3.
        const db::Rows aprovar = daAba(database, 3, "Busca", {{"Cod_User", 1}, {"DATA_INI", {}}, {"DATA_FIM", {}}});
        QCOMPARE(aprovar.size(), antes + 1);
        QVERIFY(std::any_of(aprovar.begin(), aprovar.end(), [&](const db::Row& r) {
            return r["Pk_codKolm"] == fornecedor && r["Situação"].toString() == "Aguardando aprovação";
        }));

        // Removing is clearing a flag: the row stays in the table, and the count must drop back to
        // 2.
        database.sql("update Db_Kolm set Bit_Ativo = false where Cod_Kolm = ?", {fornecedor});
        QCOMPARE(pendentes(database, 1), antes);
    }

    void aTabListsItsSidesEntriesDueInThePeriod()
    {
        Database database;
        // Today comes from the server, since the entries are dated with its current_date and the
        // client's day could differ.
        const QDate hoje = database.scalar("select current_date").toDate();
        const auto periodo = [&](QDate de, QDate ate) {
            return daAba(database, 1, "Busca", {{"Cod_User", 1}, {"DATA_INI", de}, {"DATA_FIM", ate}});
        };
        // Both ends belong to the period, so it spans 31 days.
        const db::Rows mes = periodo(hoje.addDays(-15), hoje.addDays(15));
        // Without this, an empty list would skip the loop and pass with nothing checked.
        QVERIFY(!mes.isEmpty());
        for (const db::Row& row : mes) {
            // An entry without a due date is dated by its registration.
            const QDate vencimento = row["Vencimento"].isNull() ? hoje : row["Vencimento"].toDate();
            QVERIFY(vencimento >= hoje.addDays(-15) && vencimento <= hoje.addDays(15));
            // A script of the receiving side must stay out of the tab of menu 1.
            QVERIFY(row["Roteiro"].toString() != "Honorários a receber");
            QCOMPARE(row["campo_sum"], row["Valor"]);
        }
        const db::Rows receber = daAba(database, 2, "Busca", {{"Cod_User", 1}, {"DATA_INI", {}}, {"DATA_FIM", {}}});
        QCOMPARE(receber.size(), 6);
    }

    void anEntrysFieldsComeFilledFromItsScriptAndEmptyForANewOne()
    {
        Database database;
        // The values make a wrong format visible: the amount needs a thousands dot, and day 5 of
        // month 1 shows whether the two are swapped. The tag Competencia must come back as a field
        // of its own.
        const db::Value chave = database.scalar(
            "insert into Db_Kolm (Cod_RoteiroKolm, Cod_Favorecido, Vlr_Lcto, Dt_Vcto, Bit_Pago, Info_Adicional) "
            "values (1, 3, 2500.75, date '2027-01-05', true, '<Competencia>01/2027</Competencia>') returning Cod_Kolm");
        const auto campos = [&](const db::Value& roteiro, const db::Value& registro) {
            return daAba(database, 1, "Definicao",
                         {{"Cod_User", 1}, {"cod_RoteiroKolm", roteiro}, {"COLUMN_Pk_codKolm", registro}});
        };
        // Column 4 names a field; the other columns are read by position.
        const auto de = [](const db::Rows& rows, const QString& coluna, int posicao) {
            for (const db::Row& row : rows)
                if (row[4].toString() == coluna)
                    return row[posicao];
            // A text rather than null, so that a field missing from the form cannot pass the
            // isNull checks below.
            return db::Value("<nenhum>");
        };

        const db::Rows editado = campos(1, chave);
        QCOMPARE(editado.size(), 7);
        // Column 8 holds the text to show, so 2500.75 arrives already formatted; column 9 holds a
        // lookup's key.
        QCOMPARE(de(editado, "Vlr_Lcto", 8).toString(), "R$ 2.500,75");
        QCOMPARE(de(editado, "Dt_Vcto", 8).toString(), "05/01/2027");
        QCOMPARE(de(editado, "Cod_Favorecido", 9).toInt(), 3);
        QCOMPARE(de(editado, "InfoAdicional_Competencia", 8).toString(), "01/2027");
        QCOMPARE(de(editado, "Bit_Pago", 7).toString(), "true"); // The state, never a statement.
        QVERIFY(de(editado, "Bit_Pago", 8).isNull());

        // A null record must give the same seven fields, with no value but with the check box's
        // state as false.
        const db::Rows novo = campos(1, {});
        QCOMPARE(novo.size(), 7);
        QVERIFY(de(novo, "Vlr_Lcto", 8).isNull());
        QCOMPARE(de(novo, "Bit_Pago", 7).toString(), "false");
        // The record's own script, when none is chosen; the common fields for a record of none.
        QCOMPARE(campos({}, chave).size(), 7);
        QCOMPARE(campos({}, {}).size(), 3);
    }

    // The demo's rents of the months before keep their receipts as their main files, each a PDF of the checked-in
    // samples.
    void theDemosEarlierRentsKeepTheirReceipts()
    {
        Database database;
        // Oldest first, which is why the names expected at the end run from 3 down to 1.
        const db::Rows alugueis = database.sql(
            "select Cod_Kolm from Db_Kolm where Cod_RoteiroKolm = 1 and Dt_Vcto < date_trunc('month', current_date) "
            "order by Dt_Vcto");
        QCOMPARE(alugueis.size(), 3);
        QStringList nomes;
        for (const db::Row& aluguel : alugueis) {
            const db::Rows arquivos =
                database.sql("select * from FN_ARQ_Pesquisa_Arquivo(1, 'Db_Kolm', ?)", {aluguel[0]});
            QCOMPARE(arquivos.size(), 1);
            QVERIFY(arquivos.cell(0, 4).toBool()); // the main file
            QCOMPARE(arquivos.cell(0, 2).toString(), "Comprovante");
            // The stored name is looked up among the sample files, so a name with no file behind
            // it fails on opening.
            QFile pdf(QString(QUORVAN_SAMPLE_FILES) + '/' + arquivos.cell(0, 1).toString());
            QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
            QVERIFY(pdf.read(5) == "%PDF-");
            nomes << arquivos.cell(0, 1).toString();
        }
        QCOMPARE(nomes,
                 QStringList({"Comprovante_Aluguel_3.pdf", "Comprovante_Aluguel_2.pdf", "Comprovante_Aluguel_1.pdf"}));
    }
};

QUORVAN_TEST_MAIN(KolmDatabase)
#include "tst_database.moc"
