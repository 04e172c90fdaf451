/*
 * Checks the lookup field against hostile text, overlapping searches and windows closed in
 * mid-search. The source "eco" returns what was typed, and sleeps on the server for "lenta", so a
 * test can act while a search is surely running. For that, startSlowSearch() returns only once the
 * server reports the sleep.
 */
#include "../search/lookupform.h"
#include "support/lookup.h"
#include "support/test.h"

#include <QAction>

using namespace quorvan;
using namespace quorvan::search;
using namespace quorvan::test;

namespace {

/// Answers with the typed text, at once or, for "lenta", not within the test's patience.
const Fonte eco{.sql = "select 1 as Codigo_Hide, @ARGUMENTO::text as UtilizarBusca "
                       "from pg_sleep(case when @ARGUMENTO::text = 'lenta' then 100 else 0 end)"};

// PostgreSQL shows a session inside pg_sleep with the wait event PgSleep. Without this wait, the
// next step could run before the query had reached the server.
void waitForSlowSearch(Office& office)
{
    waitFor([&] {
        return !office
                    .sql("select 1 from pg_stat_activity where datname = current_database() and wait_event = 'PgSleep'")
                    .isEmpty();
    });
}

void startSlowSearch(Office& office, LookupField* field)
{
    type(field, "lenta");
    QTest::keyClick(field, Qt::Key_Return);
    waitForSlowSearch(office);
}

} // namespace

class TestQuickSearch : public QObject {
    Q_OBJECT

private slots:
    void typedTextIsOnlyEverData()
    {
        Office office;
        const QString hostile = "d'Ávila%; --";
        LookupField* field = (new LookupForm({.fonte = BuscaRapida("db_Processo.cod_Cliente")}))->field;
        QVERIFY(quickSearch(field, hostile).isEmpty());
        QCOMPARE(field->text(), hostile + " <Não encontrado>");

        // Adds a parameter name and a placeholder to the quote, percent sign and comment marks, so
        // text that was pasted into the SQL would break or change it.
        const QString nome = "Joana " + hostile + " @COD_USER ?";
        const int codigo =
            office.scalar("insert into Db_Pessoa (Nome, Bit_Cliente) values (?, true) returning Cod_Pessoa", {nome})
                .toInt();
        for (const Fonte& fonte : {field->options().fonte, pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Cliente")}) {
            field->load();
            field->options().fonte = fonte;
            QCOMPARE(quickSearch(field, hostile), QStringList{nome});
            // With the list closed, resolve() has to find the person by the typed name alone.
            pressInList(field, Qt::Key_Escape);
            type(field, nome);
            QCOMPARE(field->resolve("Teste", "Cliente inválido.").value_or(0), codigo);
        }
    }

    void onlyTheSecondSearchAnswers()
    {
        Office office;
        auto* form = new LookupForm({.fonte = eco});
        startSlowSearch(office, form->field);
        screenshot(form, "lookup-searching");
        QCOMPARE(quickSearch(form->field, "segunda"), QStringList{"segunda"});
        pressInList(form->field, Qt::Key_Escape);

        startSlowSearch(office, form->field);
        // A search in the other field must not bring the first one's late answer, its list or a
        // changed text.
        QCOMPARE(quickSearch(form->other, "outra"), QStringList{"outra"});
        QCOMPARE(form->field->text(), "lenta");
        QVERIFY(!showsList(form->field));
    }

    void closingDuringASlowSearchDoesNothing()
    {
        Office office;
        QPointer form = new LookupForm({.fonte = eco});
        startSlowSearch(office, form->field);
        form->close();
        settle();
        // The QPointer is null once the form is deleted, so closing did not wait for the sleeping
        // query.
        QVERIFY(!form);

        // Stores the same query under a key, since the second half runs it from the search window.
        office.sql("call define_pesquisa('Eco', 'Eco', ?)", {eco.sql});
        form = new LookupForm({.fonte = BuscaRapida("Eco")});
        type(form->field, "lenta");
        form->field->button()->trigger();
        waitForSlowSearch(office);
        findWindow("FrmModuloPesquisa")->close();
        settle();
        QCOMPARE(form->field->text(), "lenta");
        QVERIFY(office.dialogs.isEmpty());
    }
};

QUORVAN_TEST_MAIN(TestQuickSearch)
#include "tst_quicksearch.moc"
