/*
 * Checks the case search, the case summary and the choice of tabs against the test office's
 * database, calling the query functions directly instead of driving widgets. The tests that need
 * data build a test::Office first and then take a connection from the current session's pool; the
 * tab tests call plain functions on lists. Search results are compared as whole lists, so the
 * order of the keys counts as much as their presence.
 */
#include "case/queries.h"
#include "case/rules.h"
#include "records/casetabs.h"
#include "support/test.h"

#include <QTextDocumentFragment>

using namespace quorvan;
using namespace quorvan::cases;

class Queries : public QObject {
    Q_OBJECT

private slots:
    void findsCases()
    {
        test::Office office;
        office.sql("update Db_Processo set Bit_Ativo = false where Cod_Pasta = 21");
        // Case 30 now carries as its code what is case 2's key, so the argument "2" finds {2}
        // under Exato but {2, 30} under Digitado.
        office.sql("update Db_Processo set Codigo_Pasta = '2' where Cod_Pasta = 30");
        office.sql("update Db_Pessoa set Nome_Busca = 'Grupo Xô' where Cod_Pessoa = 40");
        office.sql("update Db_Processo set Identificacao = 'Caixote' where Cod_Pasta = 4");
        using enum AbreProcesso::Modo;
        // Exato takes a key such as "2" or a full code such as "CIV-0003"; the prefix "CIV" finds
        // nothing. "21" is the case switched off above, and the run of nines does not fit a 32-bit
        // key, yet must give an empty list rather than an error.
        const struct {
            QString argumento;
            AbreProcesso::Modo modo;
            QList<int> achados;
        } buscas[] = {
            {"2", Exato, {2}},
            {"CIV-0003", Exato, {3}},
            {"CIV", Exato, {}},
            {"21", Exato, {}},
            {"99999999999999", Exato, {}},
            {"2", Digitado, {2, 30}},
            {"civ-0003", Digitado, {3}},
            {"10140073420248260100", Digitado, {1}},
            {"1014007-34", Digitado, {1}},
            {"2025.8.19", Digitado, {5}},
            {"1025174-96.2025.8.16.0001", Digitado, {1}},
            {"jur-2024/0140", Digitado, {1}},
            {"52601815000120", Digitado, {24, 15, 1}},
            {"METALURGICA clara", Digitado, {24, 15, 1}},
            {office.scalar("select Nome from Db_Pessoa where Cod_Pessoa = 40").toString(), Digitado, {23, 20, 17}},
            {"xo", Digitado, {23, 20, 17}},
            {"xot", Digitado, {4}},
            {"d'Ávila_\\ @COD_USER", Digitado, {}},
        };
        const auto db = Session::current().pool()->acquire();
        for (const auto& busca : buscas) {
            QList<int> achados;
            for (const records::Caso& caso : pesquisaProcessos(*db, busca.argumento, busca.modo).casos)
                achados.append(caso.codPasta);
            QVERIFY2(achados == busca.achados, qUtf8Printable(busca.argumento + " " + QDebug::toString(achados)));
        }
    }

    void showsStoredTextAsText()
    {
        test::Office office;
        const QString hostile = "<img src=\"x\"> & <b>Cia</b>";
        office.sql("update Db_Processo set Identificacao = ?, Link_NrProcesso = '/bin/sh'", {hostile});
        office.sql("update Db_Pessoa set Nome = ?", {hostile});
        const auto db = Session::current().pool()->acquire();
        const ui::HtmlDetail resumo = resumoProcesso(*db, 1).value();
        for (const QString& html : {resumo.html, db->query(dadosProcesso(1)).scalar().toString()}) {
            // Parsing the HTML back gives the stored characters literally only if they were
            // escaped when the HTML was built.
            QVERIFY(QTextDocumentFragment::fromHtml(html).toPlainText().contains(hostile));
            QVERIFY(!html.contains("<img") && !html.contains("/bin/sh"));
        }
        QVERIFY(db->query({resumo.queryHeadPrint}).scalar().toString().contains("CIV-0001"));
    }

    void aPortfolioChangesTheMenu()
    {
        test::Office office;
        const QList<Aba> familia = menuProcesso(*Session::current().pool()->acquire(), 104);
        QCOMPARE(familia.size(), 8);
        QVERIFY(familia.contains(Aba{"PnlProcObjeto", "Bem"}));
    }

    void choosesTabsByName()
    {
        using records::TipoAba;
        QCOMPARE(records::tipoDaAba("AndamentoProcesso"), TipoAba::Processo);
        QCOMPARE(records::tipoDaAba("DepositoNumero"), TipoAba::Numero);
        QCOMPARE(records::tipoDaAba("PnlroBot"), TipoAba::Robot);
        QVERIFY(!records::tipoDaAba("processo"));

        const QStringList nomes = {"Processo", "SubTarefa", "Tarefa"};
        QCOMPARE(abaInicial(nomes, "Tarefa", "Processo"), "Tarefa");
        // No name equals "TAREFA", so case is ignored and the first name containing it wins:
        // "SubTarefa" stands before "Tarefa".
        QCOMPARE(abaInicial(nomes, "TAREFA", "Processo"), "SubTarefa");
        QCOMPARE(abaInicial(nomes, "Objeto", "Tarefa"), "Processo");
        QCOMPARE(abaInicial(nomes, "", "tarefa"), "Processo");
    }

    void stepsOverTabsWithoutAFrame()
    {
        const QList habilitadas = {true, false, true, false};
        QCOMPARE(abaVizinha(habilitadas, 0, 1), 2);
        // The search wraps: going forward from 2, tab 3 is disabled and the next candidate is 0.
        // From -1, a step of +1 begins at 0, and a step of -1 begins at the last tab and passes 3
        // to reach 2.
        QCOMPARE(abaVizinha(habilitadas, 2, 1), 0);
        QCOMPARE(abaVizinha(habilitadas, 0, -1), 2);
        QCOMPARE(abaVizinha(habilitadas, 1, -1), 0);
        QCOMPARE(abaVizinha(habilitadas, -1, 1), 0);
        QCOMPARE(abaVizinha(habilitadas, -1, -1), 2);
        QCOMPARE(abaVizinha({false, true}, 1, 1), -1); // The only tab that can be chosen is chosen already.
        QCOMPARE(abaVizinha({false, true}, 1, -1), -1);
        QCOMPARE(abaVizinha({false, true}, -1, 1), 1);
        QCOMPARE(abaVizinha({false, false}, 0, 1), -1);
        QCOMPARE(abaVizinha({}, -1, -1), -1);
    }
};

QUORVAN_TEST_MAIN(Queries)
#include "tst_queries.moc"
