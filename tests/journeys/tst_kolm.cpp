#include "shared/formats.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/kolm.h"
#include "support/test.h"
#include "ui/html/detailpane.h"
#include "ui/statepane.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>

using namespace quorvan;

namespace {

ui::ResultGrid* gridOf(QWidget* modulo)
{
    return test::gridKolm(modulo);
}

QWidget* abreModulo(test::Journey& journey)
{
    return test::abreKolm(journey);
}

int chave(const ui::ResultGrid* grid, int row)
{
    return grid->rows().cell(row, grid->rows().indexOf("Pk_codKolm")).toInt();
}

void pesquisa(QWidget* modulo)
{
    gridOf(modulo)->clear();
    test::click(modulo, "BtnPesqModoFin");
    test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the rows of the period");
}

} // namespace

class Kolm : public QObject {
    Q_OBJECT

private slots:
    // The tabs and their default periods, the grid without its hidden columns, the period bar and the totals.
    void listsATabsEntriesByPeriodAndTotalsTheSelection()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        auto* abas = test::child<QTabBar>(modulo, "ScrollTopMenu");
        QCOMPARE(abas->count(), 3);
        QCOMPARE(abas->tabText(0), "Contas a pagar");

        // The tab's default period is this month, which the period bar shows once its list has come.
        auto* periodo = test::child<QComboBox>(modulo, "CmbDtPeriodo");
        test::waitFor([&] { return periodo->isEnabled(); }, "the periods");
        QCOMPARE(periodo->currentText(), "Este mês");
        const QDate hoje = QDate::currentDate();
        QCOMPARE(test::child<QLineEdit>(modulo, "EdtDtPeriodoIni")->text(),
                 formatDate(QDate(hoje.year(), hoje.month(), 1)));
        const int doMes = grid->rows().size();
        QVERIFY(doMes > 0);

        QStringList colunas;
        for (const int column : grid->visibleColumns())
            colunas << grid->rows().columns()[column].name;
        QCOMPARE(colunas, QStringList({"Vencimento", "Roteiro", "Favorecido", "Histórico", "Valor", "Situação"}));

        // Choosing a period fills the dates only; the search runs on the button.
        periodo->setCurrentIndex(periodo->findText("Todos"));
        emit periodo->activated(periodo->currentIndex());
        QCOMPARE(test::child<QLineEdit>(modulo, "EdtDtPeriodoIni")->text(), "01/01/1800");
        QCOMPARE(grid->rows().size(), doMes);
        pesquisa(modulo);
        const int todos = journey
                              .scalar("select count(*) from Db_Kolm k left join Tb_RoteiroKolm r using "
                                      "(Cod_RoteiroKolm) where k.Bit_Ativo and coalesce(r.Tipo, 'PAGAR') = 'PAGAR'")
                              .toInt();
        QCOMPARE(grid->rows().size(), todos);

        test::clickRow(grid, 0);
        test::clickRow(grid, 1, Qt::ControlModifier);
        const db::Decimal soma =
            journey
                .scalar("select sum(Vlr_Lcto) from Db_Kolm where Cod_Kolm in (?, ?)", {chave(grid, 0), chave(grid, 1)})
                .toDecimal();
        QCOMPARE(test::child<QLabel>(modulo, "lblTotalSel")->text(), "2");
        QCOMPARE(test::child<QLabel>(modulo, "lblVlrTotalSel")->text(), formatMoney(soma));
        test::screenshot(modulo, "kolm-module");

        // A search that fails says so, and never reads as an empty result.
        journey.sql("update Sys_MenuKolm set Busca = 'select * from FN_KOLM_Inexistente()' where Cod_MenuKolm = 1");
        journey.clickTile(Modulo::Kolm);
        auto* estado = test::child<ui::StatePane>(modulo, "PnlGrid");
        test::waitFor([&] { return estado->state() == ui::StatePane::State::Error; }, "the failed search");
        QVERIFY2(estado->text().startsWith("Ocorreu um erro ao consultar a(s) tarefa(s) "), qPrintable(estado->text()));
        QVERIFY(!grid->hasResult());
        QCOMPARE(test::child<ui::DetailPane>(modulo, "PnlInformacao")->stateText(),
                 "Ocorreu um erro ao consultar a(s) tarefa(s)");
    }

    // Removing an entry takes its files out with it, and only the entry of the current row.
    void removesTheCurrentEntryWithItsFiles()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        QVERIFY(grid->rows().size() >= 2);
        const int removido = chave(grid, 1);
        const int outro = chave(grid, 0);
        for (const int codigo : {removido, outro})
            journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Nome_Original, Caminho) "
                        "values ('Db_Kolm', ?, 'boleto.pdf', 'kolm/boleto.pdf')",
                        {codigo});
        test::clickRow(grid, 1);
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the entry's details");
        QVERIFY2(detail->pane()->toPlainText().contains(QString("F%1").arg(removido)),
                 qPrintable(detail->pane()->toPlainText()));

        journey.dialogs.answer("Não");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.scalar("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", {removido}).toBool(), true);

        journey.dialogs.answer("Sim");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.dialogs.takeTexts().last(),
                 "Quorvan - Kolm: Deseja remover este Lançamento?\nLembre-se, O servidor irá mante-lo por 20 dias\n"
                 "Caso continue excluido, será removido permanentemente!");
        test::waitFor([&] { return grid->hasResult(); }, "the rows again");
        const auto ativo = [&](const char* sql, int codigo) { return journey.scalar(sql, {codigo}).toBool(); };
        QVERIFY(!ativo("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", removido));
        QVERIFY(!ativo("select bool_or(Bit_Ativo) from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and CodigoOrigem = ?",
                       removido));
        QVERIFY(ativo("select Bit_Ativo from Db_Kolm where Cod_Kolm = ?", outro));
        QVERIFY(ativo("select bool_and(Bit_Ativo) from Db_Arquivo where TabelaOrigem = 'Db_Kolm' and CodigoOrigem = ?",
                      outro));
        QCOMPARE(journey.scalar("select Cod_UserRemovido from Db_Kolm where Cod_Kolm = ?", {removido}).toInt(),
                 test::Office::administrator);
        for (int row = 0; row < grid->rows().size(); ++row)
            QVERIFY(chave(grid, row) != removido);
    }
};

QUORVAN_TEST_MAIN(Kolm)
#include "tst_kolm.moc"
