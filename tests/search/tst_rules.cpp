/*
 * Calls the search rules directly, with no window or database. It covers how a statement's
 * placeholders are filled from the context, which missing column stops a search, and which record
 * a typed text stands for.
 */
#include "search/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::search;

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void bindsTheContext()
    {
        // Values come back in the order of the placeholders. Names match in any case, and as whole
        // names: @COLUMN_UF2 must not take the value of uf.
        const Fonte fonte{.sql = "f(@argumento, @COD_USER, @COD_PASTA, @COD_ATUAL, @CODIGO_HIDE, @Column_Cod_Carteira, "
                                 "@bit_filtro, @COLUMN_UF, @COLUMN_UF2, @COD_INFOADICIONAL)",
                          .valores = {{"COD_INFOADICIONAL", 9}}};
        QCOMPARE(preenche(fonte, {.colunas = {{"uf", "SP"}}}, "a", 7).values,
                 QList<db::Value>({"a", 7, 0, {}, {}, {}, 1, "SP", {}, 9}));
        // A codPasta of -1 is sent as null, whereas the default above is sent as 0. codAtual fills
        // both @COD_ATUAL and @CODIGO_HIDE.
        QCOMPARE(preenche(fonte, {.codPasta = -1, .codCarteira = 3, .codAtual = 5, .filtro = false}, "", 7).values,
                 QList<db::Value>({"", 7, {}, 5, 5, 3, 0, {}, {}, 9}));
    }

    void refusesForAMissingColumn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("byPlaceholder");
        QTest::addColumn<QString>("byFirstWord");
        QTest::newRow("no column read") << "select Cod_Fase where @COD_CARTEIRA"
                                        << ""
                                        << "";
        QTest::newRow("the portfolio may be none") << "Cod_Fase = @Column_Cod_Carteira"
                                                   << "carteira"
                                                   << "";
        QTest::newRow("first of two") << "@COLUMN_Cod_Cliente, @COLUMN_Cod_Fase"
                                      << "fase"
                                      << "fase";
        QTest::newRow("a mere word") << "Cod_Fase = @COLUMN_Cod_Juizo"
                                     << ""
                                     << "fase";
        QTest::newRow("the first is there") << "@COLUMN_Cod_Juizo, @COLUMN_Cod_Cliente"
                                            << "cliente"
                                            << "";
    }

    void refusesForAMissingColumn()
    {
        QFETCH(QString, sql);
        // The order of this list decides, not that of the statement: "first of two" names
        // Cod_Cliente first, yet Cod_Fase is reported.
        Contexto contexto{.colunas = {{"Cod_Carteira", {}, "carteira"},
                                      {"Cod_Fase", {}, "fase"},
                                      {"Cod_Juizo", 4, "juizo"},
                                      {"Cod_Cliente", {}, "cliente"}}};
        // When nothing is missing, the default Coluna gives the empty text that the table expects.
        QTEST(colunaFaltante(sql, contexto).value_or(Coluna()).seFaltar, "byPlaceholder");
        // This rule stops at the first column it finds: Cod_Juizo holds 4, so the missing
        // Cod_Cliente after it is not reported.
        contexto.exigencia = Contexto::Exigencia::PrimeiraPalavra;
        QTEST(colunaFaltante(sql, contexto).value_or(Coluna()).seFaltar, "byFirstWord");
    }

    void tellsNamesakesApart()
    {
        const QList<Escolha> escolhas = {{1, "Ana Lima"}, {2, "ANA"}, {3, "Ana"}, {4, "Ana"}};
        QCOMPARE(escolhaDoTexto(escolhas, "Ana", 4)->codigo, 4);
        // Code 1 belongs to "Ana Lima", so it does not help. An exact match then beats the earlier
        // "ANA", and 3 is the first of those.
        QCOMPARE(escolhaDoTexto(escolhas, "Ana", 1)->codigo, 3);
        // Nothing matches "ana" exactly, so the first match in any case is taken. A mere
        // beginning, as below, matches nothing.
        QCOMPARE(escolhaDoTexto(escolhas, "ana", 0)->codigo, 2);
        QVERIFY(!escolhaDoTexto(escolhas, "An", 0));
    }
};

QUORVAN_TEST_MAIN(TestRules)
#include "tst_rules.moc"
