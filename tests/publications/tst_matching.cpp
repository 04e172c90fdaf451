/*
 * Pins down how the text of a gazette becomes proposals: the cut and blank-collapsing of the text
 * searched for progress types, the name of the gazette, the cases and progress types found, and
 * the court page to open. The first tests hand plain strings to functions that need no database.
 * The others build a test office, lease a connection from the session's pool and call the query
 * functions on it, taking expected values from the demo data itself. Each of those builds an
 * office of its own, so rows changed by one test do not reach the next.
 */
#include "publications/queries.h"
#include "publications/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::publications;

class Matching : public QObject {
    Q_OBJECT

private slots:
    void longTextsAreCutForTheProgressTypeSearch_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("esperado");
        // The letters run through the alphabet, so a cut one position off changes the result; a
        // text of one repeated letter would hide that.
        const auto texto = [](int tamanho) {
            QString t;
            for (int i = 0; i < tamanho; ++i)
                t += QChar('a' + i % 26);
            return t;
        };
        // 2,900 is the longest text that goes whole. At 2,901 the result grows to 2,000 + 1 +
        // 1,600 = 3,601 characters, because positions 1,300 to 1,999 are in both pieces.
        QTest::newRow("2,900 go whole") << 2900 << texto(2900);
        // The first 2,000, a comma, and characters 1,301 to 2,900: the last one is left out.
        QTest::newRow("2,901 are cut") << 2901 << texto(2000) + ',' + texto(2901).mid(1300, 1600);
    }

    void longTextsAreCutForTheProgressTypeSearch()
    {
        QFETCH(int, tamanho);
        QFETCH(QString, esperado);
        QString texto;
        for (int i = 0; i < tamanho; ++i)
            texto += QChar('a' + i % 26);
        QCOMPARE(textoParaAndamento(texto), esperado);
        QCOMPARE(textoParaAndamento("  dois   espaços \n"), "dois espaços");
    }

    void aCutKeepsCharactersOfTwoCodeUnitsWhole()
    {
        // "𝄞" takes two code units; one stands across each cut, and the blanks are still collapsed.
        const QString clave = QString::fromUtf8("\xF0\x9D\x84\x9E");
        // The 2,000th code unit is the first half of the first clave, so the front piece falls
        // back to 1,999 letters. Leaving out the last unit splits the final clave, so its other
        // half goes too and 1,599 letters remain.
        const QString texto = QString(1999, 'a') + clave + QString(1004, 'd') + clave + QString(1599, 'e') + clave;
        QCOMPARE(textoParaAndamento(texto), QString(1999, 'a') + ',' + QString(1599, 'e'));
        // The cut comes before the collapsing: 1,998 letters and two blanks fill the 2,000, then
        // shrink to 1,999, and no "d" moves up. Without the final "f", the last 1,600 units are
        // the clave's two and 1,598 letters.
        const QString meio = QString(1998, 'a') + "  " + QString(1000, 'd') + clave + QString(1598, 'e') + "f";
        QCOMPARE(textoParaAndamento(meio), QString(1998, 'a') + " " + ',' + clave + QString(1598, 'e'));
    }

    void theGazetteIsNamedWithinSixteenLines()
    {
        // The rest of the line after its first colon, as it stands.
        QCOMPARE(diarioDe("Diário Pesquisado: DJE - TJSP\nDiário Pesquisado: DOU \ntexto"), " DOU ");
        QCOMPARE(diarioDe("Fonte: Diário Pesquisado: DOU"), " Diário Pesquisado: DOU");
        QCOMPARE(diarioDe("sem diário"), std::nullopt);
        // Sixteen filler lines put the name on the seventeenth, one past the search.
        QCOMPARE(diarioDe(QString("linha\n").repeated(16) + "Diário Pesquisado: DOU"), std::nullopt);
    }

    void casesAreFoundByTheirOwnAndTheirOtherNumbers()
    {
        test::Office office;
        // Declared after the office, the lease is given back before the office is torn down.
        const db::Pool::Lease db = Session::current().pool()->acquire();
        const auto casos = [&](const QString& texto) {
            QList<int> chaves;
            for (const Caso& caso : casosDaPublicacao(*db, texto).casos)
                chaves << caso.codPasta;
            return chaves;
        };
        const QString numero = office.scalar("select Nr_Processo from Db_Processo where Cod_Pasta = 2").toString();
        QCOMPARE(casos("Autos nº " + numero + ", intime-se."), QList<int>({2}));
        // Written without its separators, as some gazettes do.
        QCOMPARE(casos("Autos " + QString(numero).remove('-').remove('.') + "."), QList<int>({2}));
        // Any active number longer than 12 characters will do, so the test is not tied to one demo
        // row. The check below asks that its case be among those found, not that it be the sole
        // one.
        const db::Rows outro =
            office.sql("select Cod_Pasta, Numero from Db_OutroNumero where Bit_Ativo and length(Numero) > 12 limit 1");
        QVERIFY(!outro.isEmpty());
        QVERIFY(casos("Recurso " + outro[0][1].toString()).contains(outro[0][0].toInt()));
        // Dates, pages and short numbers name no case.
        QCOMPARE(casos("Em 10/03/2025, fls. 120, valor 1.500,00."), QList<int>());
    }

    void progressTypesComeByTheirKeywordsAndAnEmptyKeywordIsRefused()
    {
        test::Office office;
        const db::Pool::Lease db = Session::current().pool()->acquire();
        const QList<TipoProposto> tipos =
            tiposDeAndamento(*db, 0, "JULGO PROCEDENTE o pedido. Intimacao das partes.", "x.pdf");
        QCOMPARE(tipos.size(), 2);
        QCOMPARE(tipos[0].nome, "Sentença"); // the longer keyword first
        QCOMPARE(tipos[0].codTpTarefa, 196);
        QCOMPARE(tipos[0].dtLimite, office.scalar("select FN_SYS_Contadias(current_date, 1, 15)").toDate());
        QCOMPARE(tipos[1].nome, "Publicação");

        // Stored in small letters and found in a text that begins with a capital: the comparison
        // ignores case.
        insereKeyword(*db, 9, "manifeste-se o autor", "DOU");
        QCOMPARE(tiposDeAndamento(*db, 0, "Manifeste-se o autor.", "x.pdf").first().nome, "Manifestação");
        QVERIFY_THROWS_EXCEPTION(db::Error, insereKeyword(*db, 9, "  ", "DOU"));
    }

    // The browser tab and the publications' "Link" ask the same function: "GOOGLE" is its answer for no known page.
    void theCourtPageIsTheOfficesOwnElseTheCourtsElseAWebSearch()
    {
        test::Office office;
        const db::Pool::Lease db = Session::current().pool()->acquire();
        const auto link = [&](const QString& texto) { return linkDoTribunal(*db, texto); };
        const QString numero = office.scalar("select Nr_Processo from Db_Processo where Cod_Pasta = 2").toString();
        // The court page expected further down depends on this part of the number, so a change in
        // the demo data shows up here first.
        QVERIFY2(numero.contains(".8.26."), qPrintable(numero));
        QCOMPARE(link("Autos nº " + numero + "."),
                 office.scalar("select Link_NrProcesso from Db_Processo where Cod_Pasta = 2").toString());

        // The number must not be the own number of a case, or that case's link could answer in
        // place of the one stored with the other number.
        const db::Rows outro = office.sql("select Cod_OutroNumero, Numero from Db_OutroNumero o where Bit_Ativo "
                                          "and length(lib.digits(Numero)) >= 7 and not exists (select from "
                                          "Db_Processo p where lib.digits(p.Nr_Processo) = lib.digits(o.Numero)) "
                                          "limit 1");
        QVERIFY(!outro.isEmpty());
        office.sql("update Db_OutroNumero set Link = 'https://tribunal.example/autos' where Cod_OutroNumero = ?",
                   {outro[0][0]});
        QCOMPARE(link("Recurso " + outro[0][1].toString()), "https://tribunal.example/autos");

        // A stored address that is no web page is never given: the court's page of the number stands in.
        office.sql("update Db_Processo set Link_NrProcesso = 'javascript:alert(1)' where Cod_Pasta = 2");
        QCOMPARE(link(numero), "http://127.0.0.1:19080/civel.html?processo=" + numero);
        QCOMPARE(link("0000123-45.2024.5.02.0001"),
                 "http://127.0.0.1:19080/trabalho.html?processo=0000123-45.2024.5.02.0001");
        // Empty text, text without a number, and a well-formed number whose court is not known all
        // end in the same answer.
        for (const QString& nada : {QString(), QString("sem número"), QString("0000123-45.2024.9.99.0001")})
            QCOMPARE(link(nada), "GOOGLE");
    }
};

QUORVAN_TEST_MAIN(Matching)
#include "tst_matching.moc"
