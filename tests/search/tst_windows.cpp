/*
 * Drives the search windows opened by abre() against the test database, from the request to the
 * callback that gets the answer. A request names the search, its context and the commands the
 * caller offers. The window lists the rows, checks the choice and the user's rights, and only then
 * calls back. The last test uses the other kind of request, which moves records to another folder
 * and offers a log.
 */
#include "search/requests.h"
#include "support/fields.h"
#include "support/grid.h"
#include "support/test.h"
#include "ui/html/detailpane.h"

using namespace quorvan;
using namespace quorvan::search;
using namespace quorvan::test;

namespace {

// Both kinds of search window give their grid this name, so the helper serves either.
ui::ResultGrid* gridOf(const QWidget* window)
{
    return child<ui::ResultGrid>(window, "GridPesquisa");
}

// The request is moved into abre(), so a test that opens the window twice passes a copy.
QWidget* openSearch(Pesquisa pesquisa)
{
    abre(std::move(pesquisa), nullptr);
    return window("FrmModuloPesquisa");
}

void searchFor(QWidget* window, const QString& box, const QString& text)
{
    type(window, box, text);
    press(child(window, box), Qt::Key_Return);
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void answersWithValidRowsOnly()
    {
        Office office;
        // Four rows, of which the second is not valid and brings its own message.
        office.sql("call define_pesquisa('Teste', 'Teste', ?)",
                   {"select n as Codigo_Hide, 'Linha ' || n as UtilizarBusca, n <> 2 as bit_Validado, "
                    "'Esta não.' as MessageValidacao from generate_series(1, 4) n"});
        QList<int> codigos;
        // A choice has to pass two checks: each row must be valid, and aceita must agree to the
        // whole set, here more than one row.
        QWidget* busca = openSearch({.chave = "Teste",
                                     .multipla = true,
                                     .aceita = [](const QList<Escolha>& escolhas) { return escolhas.size() > 1; },
                                     .escolheu = {this, [&](const QList<Escolha>& escolhas) {
                                                      for (const Escolha& escolha : escolhas)
                                                          codigos.append(escolha.codigo);
                                                  }}});
        // The code, the validity flag and its message are read from the result but not shown.
        QCOMPARE(gridOf(busca)->visibleColumns().size(), 1);
        doubleClickRow(gridOf(busca), 1);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Esta não."});
        // Row 0 is valid, but a single row is turned down by aceita, so the callback does not run
        // and the window stays open.
        doubleClickRow(gridOf(busca), 0);
        QVERIFY(codigos.isEmpty());

        // Control adds row 3 to row 0, which is still selected. Their codes are 1 and 4.
        clickRow(gridOf(busca), 3, Qt::ControlModifier);
        click(busca, "BtnSelecionar");
        QCOMPARE(codigos, QList({1, 4}));
        QVERIFY(!findWindow("FrmModuloPesquisa"));
    }

    void tellsEmptyFromFailed()
    {
        Office office;
        QWidget* busca = openSearch({.chave = "Cod_Fase"});
        const auto* state = child<ui::StatePane>(busca, "PnlResultado");
        searchFor(busca, "BtnEdtPesquisa", "zzz");
        QCOMPARE(state->state(), ui::StatePane::State::Empty);
        searchFor(busca, "BtnEdtPesquisa", "");
        // With its table renamed the same search now fails. That must show as an error rather than
        // as an empty result, and nothing may be chosen from it.
        office.sql("alter table Tb_Fase rename to Tb_Outra");
        searchFor(busca, "BtnEdtPesquisa", "");
        QCOMPARE(state->state(), ui::StatePane::State::Error);
        QVERIFY(!child(busca, "BtnSelecionar")->isEnabled());
    }

    void givesUpForAMissingColumn()
    {
        Office office;
        office.sql("call define_pesquisa('Teste', 'Teste', 'select @COLUMN_Cod_Cliente::integer')");
        // Cod_Cliente is listed without a value, and its third field is the message shown. The
        // search is given up before any window appears.
        abre(Pesquisa{.chave = "Teste", .contexto = {.colunas = {{"Cod_Cliente", {}, "Cliente não informado"}}}}, this);
        settle();
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Cliente não informado"});
        QVERIFY(!findWindow("FrmModuloPesquisa"));
    }

    void runsTheCallersCommandsBehindTheRights()
    {
        Office office;
        int editado = 0;
        // Kept const and copied into each window, so both users get the same request.
        const Pesquisa pesquisa{.chave = ".Cod_Pasta",
                                .argumento = "civ-",
                                .tpBusca = "Processo(s)",
                                .edita = {this,
                                          [&](const Escolha& escolha, const Atualiza& atualiza) {
                                              editado = escolha.codigo;
                                              // Reloads the rows and puts the focus on the record
                                              // with code 3, which is row 2. The details follow
                                              // it.
                                              atualiza(3);
                                          }},
                                .remove = {this, [](const Escolha&, const Atualiza&) { QFAIL("No right"); }}};
        QWidget* busca = openSearch(pesquisa);
        clickRow(gridOf(busca), 1);
        click(busca, "BtnEditar");
        QCOMPARE(editado, 2);
        QCOMPARE(gridOf(busca)->focusedRow(), 2);
        QVERIFY(child<ui::HtmlPane>(busca, "HtmlDados")->toPlainText().contains("CIV-0003"));
        screenshot(busca, "search-window");

        office.logOn(Office::restrictedUser);
        busca = openSearch(pesquisa);
        click(busca, "BtnEditar");
        click(busca, "BtnRemover");
        // The type of search appears in these messages in lower case.
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Aviso: Usuário sem permissão para editar processo(s)",
                              "Quorvan - Aviso: Usuário sem permissão para remover processo(s)"}));
    }

    void addsAndEditsThroughTheFieldForm()
    {
        Office office;
        Escolha escolha;
        QWidget* busca = openSearch({.chave = "Cod_Origem",
                                     .tpBusca = "Origem",
                                     .escolheu = {this, [&](const QList<Escolha>& todas) { escolha = todas[0]; }}});
        // The new record has to be the focused one after the commit, because the second pass edits
        // whatever row has the focus: "Mutirão" becomes "Plantão" in the same record.
        for (const auto& [command, nome] : {std::pair("BtnNovo", "Mutirão"), std::pair("BtnEditar", "Plantão")}) {
            click(busca, command);
            QWidget* form = window("FrmCampos");
            type(field(form, "Nome"), nome);
            click(form, "LblCommit");
        }
        // Opens the form once more and leaves it open while the search window answers and closes.
        click(busca, "BtnEditar");
        click(busca, "BtnSelecionar");
        QCOMPARE(escolha.texto, "Plantão");

        // The form outlives the window that opened it.
        QWidget* form = window("FrmCampos");
        type(field(form, "Nome"), "Plantão forense");
        click(form, "LblCommit");
        // Joins all records from code 1000 up. A second one created by mistake would show in the
        // text.
        QCOMPARE(office.scalar("select string_agg(Cod_Origem || Nome, '') from Tb_Origem where Cod_Origem >= 1000"),
                 QString::number(escolha.codigo) + "Plantão forense");
    }

    void movesRecordsAndOffersTheLog()
    {
        Office office;
        office.sql("insert into Db_Andamento (Cod_Andamento, Cod_Pasta, Cod_TpAndamento, Dt_Andamento) "
                   "values (9001, 1, 1, current_date), (9002, 1, 1, current_date)");
        // The folders of the two records in one text, so "3 3" means that both moved.
        const auto lugares = [&] {
            return office.scalar(
                "select string_agg(Cod_Pasta::text, ' ') from Db_Andamento where Cod_Andamento > 9000");
        };
        int recargas = 0;
        MudaPasta pedido{.tabela = "Db_Andamento",
                         .codigos = {9001, 9002},
                         .codPasta = 1,
                         .assunto = "Andamento",
                         .moveu = {this, [&] { ++recargas; }}};
        abre(pedido, nullptr);
        QWidget* busca = window("FrmModuloPesquisa");
        // The list was loaded before this, so folder 2 still shows in row 1. The move itself has
        // to notice that it is no longer active.
        office.sql("update Db_Processo set Bit_Ativo = false where Cod_Pasta = 2");
        doubleClickRow(gridOf(busca), 1);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: O processo de destino não foi encontrado."});
        doubleClickRow(gridOf(busca), 2);
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(lugares(), "3 3");

        pedido.janela = MudaPasta::Janela::Selecao;
        abre(pedido, nullptr);
        busca = window("FrmPesquisaSeleciona");
        // This dialog starts empty and lists nothing until a text is searched.
        QCOMPARE(child<ui::StatePane>(busca, "PnlResultado")->text(), "Nenhum processo pesquisado");
        searchFor(busca, "edtPesq", "fam-");
        screenshot(busca, "selection-dialog");
        // Accepts the offer to show the log, which comes once the move is done.
        office.dialogs.answer("Sim");
        // The move runs on a worker, and the window takes no second choice meanwhile: a double click moves once.
        auto* selecionar = child<QToolButton>(busca, "BtnSelecionar");
        selecionar->click();
        QVERIFY(!selecionar->isEnabled());
        // click() does nothing on a disabled button, so one dialog and one reload are expected
        // from the two clicks.
        selecionar->click();
        settle();
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Deseja visualizar o LOG?"});
        QCOMPARE(lugares(), "28 28");
        // One call for each move that succeeded. The refused one does not count.
        QCOMPARE(recargas, 2);

        QFile log(office.opened.take().value(0).toLocalFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log has one entry for each record moved.
        QCOMPARE(log.readAll().count("agora na pasta FAM-"), 2);
    }
};

QUORVAN_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
