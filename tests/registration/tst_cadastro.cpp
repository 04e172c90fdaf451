/*
 * Tests registration at three levels: the rule that picks a table from a digitization number, the
 * queries that find the record or read a court page, and the database procedure that creates a
 * case. The first needs no database; the others set up a test office before anything else. Results
 * are mostly folded into short texts, so that one comparison covers several columns.
 */
#include "registration/queries.h"
#include "registration/rules.h"
#include "shared/session.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::registration;

namespace {

/// The registration procedure's call with those texts for the dates and the amount; the answer's two columns.
QString registra(test::Office& office, const db::Value& inicio, const db::Value& entrada, const db::Value& valor)
{
    // The placeholders take the start date, the entry date, the current time in milliseconds as
    // text, and the amount, in that order. The dates and the amount go in as text, which leaves
    // their reading to the procedure. A refusal by rule comes back as "false " and a message,
    // whereas unreadable input throws db::Error.
    const db::Row answer = office
                               .sql("select * from PCD_CAD_Processo(1, 101, ?, ?, 12, ?, null, null, null, null, null, "
                                    "null, null, null, ?, null, null, null, null, null, null, null, "
                                    "null, null, null, null, null, null)",
                                    {inicio, entrada, QString::number(QDateTime::currentMSecsSinceEpoch()), valor})
                               .first();
    return QString(answer[0].toBool() ? "true " : "false ") + answer[1].toString();
}

} // namespace

class Cadastro : public QObject {
    Q_OBJECT

private slots:
    void digitizationNumbersNameTheirTableByTheFirstLetterInOrder_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("entry") << "12A34"
                               << "Db_Andamento";
        // The P stands first in the text, yet the A wins: the order is that of the rule's letters,
        // not of their places in the number.
        QTest::newRow("A before P") << "P1A2"
                                    << "Db_Andamento";
        QTest::newRow("L before B") << "B7L1"
                                    << "Db_Lancamento";
        QTest::newRow("object") << "B5"
                                << "Db_Objeto";
        QTest::newRow("protocol before receipt") << "R9P3"
                                                 << "Db_Protocolo";
        QTest::newRow("receipt") << "R1"
                                 << "Db_Recibo";
        QTest::newRow("batch") << "T1"
                               << "Db_LoteFin";
        QTest::newRow("Kolm, only by paste or QR") << "F77"
                                                   << "Db_Kolm";
        // An empty table name stands for no result.
        QTest::newRow("J names no table") << "J123"
                                          << "";
        QTest::newRow("lower case counts not") << "a12"
                                               << "";
        QTest::newRow("digits alone") << "1234"
                                      << "";
    }

    void digitizationNumbersNameTheirTableByTheFirstLetterInOrder()
    {
        QFETCH(QString, numero);
        QFETCH(QString, tabela);
        const std::optional<TabelaDigitalizada> achada = tabelaDigitalizada(numero);
        // Folds a missing result into an empty string, to match the rows that expect no table.
        QCOMPARE(achada ? achada->tabela : QString(), tabela);
    }

    void digitizationNumbersFindTheActiveRecordWithItsType()
    {
        test::Office office;
        // Takes an active entry without a protocol, so that its own number must report none and
        // the protocol added below is its only one.
        const db::Row entrada =
            office
                .sql("select Codigo_Digi, Cod_Andamento, Cod_TpAndamento from Db_Andamento a where Bit_Ativo "
                     "and not exists (select from Db_Protocolo p where p.Cod_Andamento = a.Cod_Andamento) limit 1")
                .first();
        // The file goes in first because the protocol stores its key.
        const int arquivo =
            office
                .scalar("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                        "values ('Db_Andamento', ?, 'peticao.pdf', 'peticao.pdf') returning Cod_Arquivo",
                        {entrada[1]})
                .toInt();
        const QString protocolo = office
                                      .scalar("insert into Db_Protocolo (Cod_Andamento, Status_Protocolo, Cod_Arquivo) "
                                              "values (?, 'PENDENTE', ?) returning Codigo_Digi",
                                              {entrada[1], arquivo})
                                      .toString();
        // Deactivated rather than deleted, to show that the lookup passes over inactive records.
        office.sql("update Db_Objeto set Bit_Ativo = false where Codigo_Digi = 'B2'");

        db::Connection& db = *Session::current().pool()->acquire();
        // Gives table, code, type and a 1 or 0 for whether a protocol was found, as in "Db_Recibo
        // 1003 1 0". The flag replaces the protocol's key, which the test does not know.
        const auto origem = [&](const QString& numero) {
            const std::optional<RegistroDigitalizado> achado = registroDigitalizado(db, numero);
            return achado ? QString("%1 %2 %3 %4")
                                .arg(achado->origem.tabela)
                                .arg(achado->origem.codigo)
                                .arg(achado->origem.codTipo)
                                .arg(achado->codProtocolo > 0)
                          : QString("none");
        };
        const QString andamento = QString("Db_Andamento %1 %2").arg(entrada[1].toInt()).arg(entrada[2].toInt());
        // Number and protocol lead to the same entry and type; only the last digit tells them
        // apart.
        QCOMPARE(origem(entrada[0].toString()), andamento + " 0");
        QCOMPARE(origem(protocolo), andamento + " 1");   // The protocol's entry gets the document.
        QCOMPARE(origem("R1003"), "Db_Recibo 1003 1 0"); // the finance demo's receipts and batches
        QCOMPARE(origem("T1001"), "Db_LoteFin 1001 1 0");
        QCOMPARE(origem("F1"), "Db_Kolm 1 0 0");
        // Only the first word, the table, is compared here, so the test does not depend on the
        // code or type of these records.
        QCOMPARE(origem("B1").section(u' ', 0, 0), "Db_Objeto");
        QCOMPARE(origem("L1").section(u' ', 0, 0), "Db_Lancamento");
        QCOMPARE(origem("B2"), "none"); // removed
        // A0 names a table but matches no record, while J1 does not even name a table.
        QCOMPARE(origem("A0"), "none");
        QCOMPARE(origem("J1"), "none");

        // Has to come last, as the lookup of this same protocol above needs the file.
        office.sql("delete from Db_Arquivo where Cod_Arquivo = ?", {arquivo});
        QCOMPARE(origem(protocolo), "none"); // A protocol without its petition's file is not found.
    }

    void aCourtPageGivesItsFindingsAsDefaultsAndItsTextsByTheirFields()
    {
        test::Office office;
        const QString pagina = "<p>Processo: 1009876-21.2025.8.26.0100</p><p>Vara: 3ª Vara Cível de São Paulo</p>"
                               "<p>Valor da causa: R$ 1.234.567,89</p>";
        const db::Rows campos = office.sql("select * from FN_CAD_ProcessoCamposObrigatorio_Txt(null, 1, ?)", {pagina});
        // The second argument is the parties' row; passing none is what keeps PoloA out of the
        // findings.
        const Achados achados = achadosDaPagina(campos.first(), std::nullopt);
        // The amount keeps the page's wording, currency sign and separators included; it is not
        // turned into a number here.
        QCOMPARE(achados.valorCausa.toString(), "R$ 1.234.567,89");
        QCOMPARE(achados.configuracao.value(Campo::Juizo).padrao.texto, "3ª Vara Cível de São Paulo");
        QVERIFY(!achados.configuracao.contains(Campo::PoloA)); // No parties without their row.
        QStringList textos;
        // A field whose text was not found stays in the list with a null value, as OutroNumero
        // does. The comparison also fixes the order: amount, other number, case number.
        for (const auto& [campo, texto] : achados.textos)
            textos << QString::number(int(campo)) + "=" + (texto.isNull() ? "null" : texto.toString());
        QCOMPARE(textos, (QStringList{QString::number(int(Campo::VlrCausa)) + "=R$ 1.234.567,89",
                                      QString::number(int(Campo::OutroNumero)) + "=null",
                                      QString::number(int(Campo::NrProcesso)) + "=1009876-21.2025.8.26.0100"}));
    }

    void theProcedureReadsDatesDayFirstAndTheAmountToTheCent()
    {
        test::Office office;
        // 05/02/2026 is the telling date: read month first it would be stored as 2 May, not 5
        // February. 31/01/2026 could not be read month first at all.
        const QString resposta = registra(office, "31/01/2026", "05/02/2026", "9876543.21");
        QVERIFY2(resposta.startsWith("true <COD_PASTA>"), qPrintable(resposta));
        // The highest key is taken as the case just registered, so each check has to follow its
        // own call directly.
        const QString newest = "from Db_Processo order by Cod_Pasta desc limit 1";
        QCOMPARE(office.scalar("select concat_ws('|', Dt_Inicio, Dt_Entrada, Vlr_Causa) " + newest).toString(),
                 "2026-01-31|2026-02-05|9876543.21");

        QVERIFY(registra(office, "", "", "").startsWith("true")); // Blank is null; the entry date is today.
        // All three conditions are joined in SQL, so current_date is the database's day and not
        // the test machine's.
        QVERIFY(office.scalar("select Dt_Inicio is null and Dt_Entrada = current_date and Vlr_Causa is null " + newest)
                    .toBool());

        // Three decimals are refused with a message, not rounded to 0.01 or cut to 0.00.
        QCOMPARE(registra(office, "1/1/2026", "1/1/2026", "0.005"),
                 "false O valor da causa não pode ter mais de duas casas decimais.");
        // Counted before the failing calls, to show below that none of them left a case behind.
        const int casos = office.scalar("select count(*) from Db_Processo").toInt();
        // One bad value per call: a day that does not exist, year-first order, a word, and an
        // amount with a decimal comma. The amount 1.00 and the blank entry date are valid, so the
        // failure must come from the bad value. A caller with "1.234,50" has to pass 1234.50.
        for (const auto& [inicio, valor] : QList<std::pair<QString, QString>>{
                 {"31/02/2026", "1.00"}, {"2026-01-31", "1.00"}, {"hoje", "1.00"}, {"01/01/2026", "1.234,50"}}) {
            QVERIFY_THROWS_EXCEPTION(db::Error, registra(office, inicio, "", valor));
        }
        QCOMPARE(office.scalar("select count(*) from Db_Processo").toInt(), casos);
    }
};

QUORVAN_TEST_MAIN(Cadastro)
#include "tst_cadastro.moc"
