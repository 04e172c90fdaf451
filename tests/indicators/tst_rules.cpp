/*
 * Checks, with inputs built by hand, the rules that place charts in rows, pick their colours and
 * turn a query's result into what a chart draws. The helpers keep the expectations short:
 * lugares() writes a layout as text, and resultado() wraps a flat list of cells, row after row, as
 * a query's result. The test slots then compare whole values, and no window or database is opened.
 */
#include "indicators/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::indicators;

namespace {

/// "L0 R0 F1": the side (left, right, full) and the row of each chart.
QString lugares(const QString& larguras)
{
    QList<bool> duplos;
    for (const QChar largura : larguras)
        duplos.append(largura == 'F');
    QStringList escritos;
    // The nested choice is an index into "LRF": 0 for the left, 1 for the right and 2 for any
    // other side, which is read as a full row.
    for (const Lugar& lugar : distribui(duplos))
        escritos.append(QString("LRF"[lugar.lado == Lugar::Esquerda  ? 0
                                      : lugar.lado == Lugar::Direita ? 1
                                                                     : 2])
                        + QString::number(lugar.linha));
    return escritos.join(' ');
}

db::Rows resultado(const QStringList& colunas, std::vector<db::Value> celulas)
{
    QList<db::Column> columns;
    for (const QString& coluna : colunas)
        columns.append({coluna});
    return db::Rows(columns, std::move(celulas));
}

} // namespace

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void placesChartsFromTheTopRow_data()
    {
        QTest::addColumn<QString>("larguras"); // H half a row, F a whole row
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("three halves and a whole") << "HHHF"
                                                  << "L0 R0 L1 F2";
        QTest::newRow("a whole, then a half below it") << "FH"
                                                       << "F0 L1";
        // A whole chart does not close the row above it: in HFH the last half goes back up to the
        // right of row 0, while the whole keeps row 1.
        QTest::newRow("a whole between halves") << "HFH"
                                                << "L0 F1 R0";
        QTest::newRow("halves after wholes fill from the top") << "FFHHH"
                                                               << "F0 F1 L2 R2 L3";
    }

    void placesChartsFromTheTopRow()
    {
        QFETCH(QString, larguras);
        QFETCH(QString, expected);
        QCOMPARE(lugares(larguras), expected);
    }

    void paletteStartsAgainAtOneBeyondItsEnd()
    {
        QCOMPARE(corDaPaleta(0), QColor("#FF0000"));
        QCOMPARE(corDaPaleta(1), QColor("#8B0000"));
        QCOMPARE(corDaPaleta(18), QColor("#EE82EE"));
        // Indexes 0 to 18 are the palette's own. Beyond them the count restarts at 1 and so
        // repeats in steps of 18: 19 and 37 both give the colour of index 1, and 38 gives the one
        // after it.
        QCOMPARE(corDaPaleta(19), QColor("#8B0000"));
        QCOMPARE(corDaPaleta(37), QColor("#8B0000"));
        QCOMPARE(corDaPaleta(38), QColor("#FF4500"));
    }

    void theFirstPeriodAndTheKindAreReadSafely()
    {
        QCOMPARE(periodoInicial(0), std::nullopt);
        QCOMPARE(periodoInicial(1), 0);
        QCOMPARE(periodoInicial(4), 1);
        QCOMPARE(tipoDoTexto(" 5 "), TipoChart::Progresso);
        for (const char* texto : {"0", "6", "x", ""})
            QCOMPARE(tipoDoTexto(texto), std::nullopt);
    }

    void barsTakeASeriesPerColumnFromPaletteIndexOne()
    {
        const DadosChart dados = dadosDoResultado(
            TipoChart::Barras,
            resultado({"Banco", "Principal", "Juros", "Demais"},
                      {"Caixa", *db::Decimal::fromString(u"10.5"), 2, nullptr, "Itaú", 4, nullptr, 1}));
        QCOMPARE(dados.categorias, QStringList({"Caixa", "Itaú"}));
        QCOMPARE(dados.series.size(), 3);
        QCOMPARE(dados.series[0].nome, "Principal");
        QCOMPARE(dados.series[0].valores, QList<double>({10.5, 4}));
        // The null in the last column of the first row counts as 0, so the series keeps one value
        // for each category and stays aligned with them.
        QCOMPARE(dados.series[2].valores, QList<double>({0, 1}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(dados.series[i].cor, corDaPaleta(i + 1));
    }

    void aDonutTakesItsColourOrTheRandomOneAndRefusesAnyOtherText()
    {
        const QColor aleatoria("#40E0D0");
        const auto donut = [&](db::Value cor) {
            return dadosDoResultado(
                TipoChart::Donut,
                resultado({"Fase", "Processos", "Cor"}, {"Inicial", 5, cor, "Recursal", 2, "#000000"}), aleatoria);
        };
        // The series takes its colour from the first row, whatever the second row says. value(0)
        // gives an empty series when there is none, so the check fails instead of reading past the
        // end.
        QCOMPARE(donut("#1587ac").series.value(0).cor, QColor("#1587AC"));
        QCOMPARE(donut(nullptr).series.value(0).cor, aleatoria);
        QCOMPARE(donut(nullptr).series.value(0).valores, QList<double>({5, 2}));
        for (const char* texto : {"azul", "1587AC", "#1587AG", ""})
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, donut(texto));
    }

    void aProgressListColoursItsRowsFromOneAndKeepsBarsInRange()
    {
        const QList<LinhaProgresso> linhas = progressoDoResultado(
            resultado({"Nome", "A", "B", "Percentual", "Resumo"},
                      {"Ana", 1, 2, 150, "3 de 2", "Rui", 0, 1, -5, "0 de 1", "Eva", 3, 4, 75, "3 de 4"}));
        QCOMPARE(linhas.size(), 3);
        // 150 and -5 are held to 100 and 0, the ends of the bar, while 75 passes unchanged.
        QCOMPARE((QList<int>{linhas[0].posicao, linhas[1].posicao, linhas[2].posicao}), QList<int>({100, 0, 75}));
        QCOMPARE(linhas[0].cor, corDaPaleta(1));
        QCOMPARE(linhas[1].cor, corDaPaleta(2));
        QCOMPARE(linhas[2].valor, "3 de 4");
    }
};

QUORVAN_TEST_MAIN(TestRules)
#include "tst_rules.moc"
