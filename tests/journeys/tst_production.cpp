/*
 * Follows production requests from the case's tab to the manager, through the queue in
 * Db_Producao, the files returned for them and the export to a workbook. The tests prepare rows
 * with SQL, act through clicks and keys, then compare the database with what cards, grid, buttons
 * and file strips show. A request is known by its origin, its routine and its search code, while
 * its files hang on the queue row's own number. Row numbers of the grid hold only until the next
 * search, so the tests look rows up again by those keys. The Journey or Office comes first in each
 * test, as the windows and queries depend on it.
 */
#include "attachments/panel.h"
#include "files/repository.h"
#include "shared/links.h"
#include "shared/session.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/test.h"
#include "support/transfers.h"
#include "support/workbook.h"
#include "ui/html/detailpane.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

using namespace quorvan;

namespace {

// The SQL texts below write this routine as a plain 3, so the two must change together.
constexpr int levantamento = 3;

/// The first-level card whose text holds all those words.
int cardWith(ui::CardList* list, const QStringList& words)
{
    // The first match wins, so the words must set the card apart from those before it. It returns
    // the card's key, not its place in the list, and a missing card ends the run, so callers have
    // no failure to handle.
    for (const ui::Card& card : list->cards()) {
        if (std::ranges::all_of(words, [&](const QString& word) { return card.text().contains(word); }))
            return card.key;
    }
    qFatal("no such card");
}

// Tests read a request's state from such a caption: "Enviar" for one that was never queued,
// "Reenviar" for one that was. The button is looked up at each call, so the function can be
// polled.
QString buttonText(QWidget* parent, const QString& name)
{
    return test::child<QAbstractButton>(parent, name)->text();
}

} // namespace

// Each slot builds its own Journey or Office and finds its windows again, so no widget or row
// passes from one test to the next.
class Production : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each test slot, so that what CaseWindow remembers of one test does
    // not reach the next.
    void init() { test::CaseWindow::forget(); }

    // On a screen 1366 wide, beside the detail, every column of the queue opens in view, its files last.
    void theQueueOpensWithEveryColumnInView()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Robot);
        QWidget* modulo = test::window("FrmModuloRobot");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridRobot");
        // Enter in the empty box searches for the whole queue. The rows arrive later, hence the
        // wait.
        test::press(test::child(modulo, "BtnEdtBusca"), Qt::Key_Return);
        test::waitFor([&] { return !grid->rows().isEmpty(); }, "the queue");
        test::settle();
        auto* tabela = grid->findChild<QTableView*>();
        const QHeaderView* cabecalho = tabela->horizontalHeader();
        const int arquivos = int(grid->rows().indexOf("Arquivos"));
        // The right edge of the last column: a section that starts at 700 and is 90 wide ends at
        // 790. That must not pass the viewport's width, and a scroll bar with a maximum of 0 shows
        // that no column lies out of view on either side.
        const int fim = cabecalho->sectionViewportPosition(arquivos) + cabecalho->sectionSize(arquivos);
        QVERIFY2(fim <= tabela->viewport()->width() && tabela->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QString("Arquivos ends at %1 of %2").arg(fim).arg(tabela->viewport()->width())));
        // Neither do its figures, codes and dates give way for it.
        for (const QString coluna : {"Pasta", "Número", "Solicitado em", "Arquivos"})
            QCOMPARE(test::cutTexts(grid, grid->rows().indexOf(coluna)), QStringList());
        test::screenshot(modulo, "production-queue");
    }

    void sendsFromTheTabCancelsOpensAndExportsFromTheManager()
    {
        test::Journey journey;
        // The order matters: depositos[0] is the lower code and depositos[1] the higher, and the
        // expected strings below are built in that order.
        const QList<int> depositos =
            journey
                .sql("select Cod_Deposito from Db_Deposito where Cod_Pasta = 1 and Cod_OutroNumeroCliente is null "
                     "and Bit_Ativo order by 1")
                .map([](const db::Row& row) { return row[0].toInt(); });
        QCOMPARE(depositos.size(), 2);
        // Takes both requests out of the queue, whatever the test data holds, so that the first
        // send has to add them.
        journey.sql("delete from Db_Producao where Cod_RotinaProducao = 3 and Cod_origem in (?, ?)",
                    {depositos[0], depositos[1]});
        // Sums up both requests as origin:status:user. Origins 11 and 12, just sent by user 1,
        // would give "11:1:1 12:1:1". Sorting by origin keeps the text the same whichever was sent
        // first.
        const QString naFila =
            "select string_agg(concat(Cod_origem, ':', Cod_StatusProducao, ':', Cod_UserSolicitacao),"
            " ' ' order by Cod_origem) from Db_Producao where Cod_RotinaProducao = 3 "
            "and Cod_origem in (?, ?)";

        // 1. The case's tab sends two requests that were never queued.
        journey.clickTile(Modulo::Consulta);
        const test::CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcRobot");
        // Finds the list at each use, so no step relies on a pointer taken before the tab read its
        // requests again.
        const auto cards = [&] { return test::child<ui::CardList>(consulta.frame(), "ScrollGrid"); };
        QCOMPARE(cards()->cards().size(), 6);
        test::clickCard(cards(), cardWith(cards(), {"Levantamento de depósito", "Processo", "2 solicitações"}));
        QList<int> naLista;
        for (const ui::Card& card : cards()->childCards())
            naLista.append(card.key);
        QCOMPARE(naLista.size(), 2);
        // Clicked from the bottom up, and sent in the order of the list.
        test::clickChildCard(cards(), naLista[1]);
        // Neither request has a queue row yet, so the button offers a first send.
        QCOMPARE(buttonText(consulta.frame(), "PnlEnviar"), "Enviar");
        test::clickChildCard(cards(), naLista[0], Qt::ControlModifier);
        QCOMPARE(test::child<ui::DetailPane>(consulta.frame(), "PnlListaScrollDados")->stateText(),
                 "Mais de uma rotina selecionada.");
        QVERIFY(!test::child(consulta.frame(), "PnlArquivo")->isVisible());
        test::click(consulta.frame(), "PnlEnviar");
        QCOMPARE(journey.scalar(naFila, {depositos[0], depositos[1]}).toString(),
                 QString("%1:1:1 %2:1:1").arg(depositos[0]).arg(depositos[1]));
        // Sorted by the queue's own number, the rows show the order in which they were written.
        // The clicks went to naLista[1] and then naLista[0], yet the rows must come as naLista[0],
        // naLista[1].
        QCOMPARE(journey
                     .scalar("select string_agg(Cod_origem::text, ' ' order by cod_Producao) from Db_Producao "
                             "where Cod_RotinaProducao = 3 and Cod_origem in (?, ?)",
                             {depositos[0], depositos[1]})
                     .toString(),
                 QString("%1 %2").arg(naLista[0]).arg(naLista[1]));
        // Polled, because the caption changes only when the tab has read its list again. The
        // selection is checked after that, when it belongs to the new list.
        QTRY_COMPARE(buttonText(consulta.frame(), "PnlEnviar"), "Reenviar");
        QCOMPARE(cards()->selectedKeys(), {naLista[1]}); // The last one sent.
        consulta.screenshot("production-tab");

        // The robot returns a file for the second, under a blob name of its own.
        const int fila = journey
                             .scalar("select cod_Producao from Db_Producao where Cod_RotinaProducao = 3 "
                                     "and Cod_origem = ?",
                                     {depositos[1]})
                             .toInt();
        // The blob's name differs from that of the local file, so the later steps can find the
        // file only through the address stored in Db_Arquivo.
        const storage::BlobId blob{files::docdigitais, "ARQ_0000091.pdf"};
        Session::current().store()->upload(test::writeFile(QDir::homePath() + "/alvara.pdf", "%PDF alvará"), blob);
        // CodigoOrigem takes the queue row's cod_Producao and not the deposit's code; with the
        // latter the file would not belong to this request.
        journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                    "values ('Db_Producao', ?, 18, ?)",
                    {fila, Session::current().store()->address(blob)});

        // 2. The manager cancels the first and opens the second's file. A cancel keeps the time of the request.
        const QDateTime pedido(QDate(2026, 1, 5), QTime(9, 30));
        // A fixed time in the past can be told apart from the moment of the cancel, which now()
        // would not allow.
        journey.sql("update Db_Producao set Dt_Solicitacao = ? where Cod_RotinaProducao = 3 and Cod_origem = ?",
                    {pedido, depositos[0]});
        consulta->close();
        journey.clickTile(Modulo::Robot);
        QWidget* modulo = test::window("FrmModuloRobot");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridRobot");
        // Nothing has been searched or selected yet, so the cancel may only give its message.
        // Taking the message also keeps it out of later checks.
        test::click(modulo, "PnlCancelar");
        QCOMPARE(journey.dialogs.takeTexts(), {"quorvan - Produção: Nenhuma produção selecionada."});
        test::press(test::child(modulo, "BtnEdtBusca"), Qt::Key_Return);
        // Turns a deposit's code into its row in the present result. The routine is compared too,
        // because an origin's code alone does not tell which routine the request is for. It is
        // called again after each search instead of keeping the number.
        const auto rowOf = [&](int origem) {
            for (const int row : grid->shownRows()) {
                const db::Row linha = grid->rows()[row];
                if (linha["PK_Cod_ORigem_Hide"].toInt() == origem && linha["PK_CodRotina_HIDE"].toInt() == levantamento)
                    return row;
            }
            qFatal("no such row");
        };
        QCOMPARE(grid->visibleColumns(), grid->offeredColumns());
        QCOMPARE(grid->offeredColumns().size(), 8); // Every "_HIDE" column stays out.
        test::clickRow(grid, rowOf(depositos[0]));
        QCOMPARE(buttonText(modulo, "PnlEnviar"), "Reenviar");
        test::click(modulo, "PnlCancelar");
        QCOMPARE(grid->focusedRow(), grid->shownRows().first()); // The search after it focuses its first row.
        // Only the selected request goes from status 1 to 7. The other one must keep its state,
        // and both keep the user who asked.
        QCOMPARE(journey.scalar(naFila, {depositos[0], depositos[1]}).toString(),
                 QString("%1:7:1 %2:1:1").arg(depositos[0]).arg(depositos[1]));
        // The column is not simply Dt_Solicitacao: the cancel writes its own time there, as the
        // next check shows, and the grid must still give the time of the request.
        QCOMPARE(grid->rows()[rowOf(depositos[0])]["Solicitado em"].toDateTime(), pedido);
        // The cancel's own time is the row's latest action, which the request's detail names.
        QVERIFY(journey
                    .scalar("select Dt_Solicitacao > now() - interval '1 hour' from Db_Producao "
                            "where Cod_RotinaProducao = 3 and Cod_origem = ?",
                            {depositos[0]})
                    .toBool());
        // The detail must name both moments: the request of 05/01/2026 09:30 and the cancel.
        const QString detalhe =
            journey.scalar("select Html from FN_PROD_DadosProducao(3, ?)", {depositos[0]}).toString();
        QVERIFY2(detalhe.contains("05/01/2026 09:30") && detalhe.contains("Cancelado em"), qPrintable(detalhe));

        test::clickRow(grid, rowOf(depositos[1]));
        // The tile shows the type of the file, not its blob name.
        QCOMPARE(test::fileTiles(modulo), QStringList{"Alvará de levantamento"});
        test::clickFileTile(modulo, 0);
        QVERIFY(!test::fileCommand(modulo, "Baixar p/ pasta")); // The manager's strip offers one file at a time.
        test::screenshot(modulo, "production-manager-files");
        // This runs the command as well as finding it. The file is fetched before it opens, so the
        // transfers must end before journey.opened is read, and its content must be what was
        // uploaded.
        QVERIFY(test::fileCommand(modulo, "Abrir "));
        test::finishTransfers();
        QCOMPARE(test::readFile(journey.opened.take().value(0).toLocalFile()), "%PDF alvará");

        // 3. The selection goes to a workbook.
        test::clickRow(grid, rowOf(depositos[0]), Qt::ControlModifier);
        QVERIFY(test::fileTiles(modulo).isEmpty()); // The focused request's own files, which it has none of.
        test::screenshot(modulo, "production-manager");
        // Beside the detail, the case and the request's number show whole, as every figure does.
        for (const QString coluna : {"Pasta", "Número", "Solicitado em", "Arquivos"})
            QCOMPARE(test::cutTexts(grid, grid->rows().indexOf(coluna)), QStringList());
        // Two rows are marked by now: the second request from the plain click, and the first added
        // with Ctrl. The menu is opened on one of them and must export both.
        test::chooseInRowMenu(grid, rowOf(depositos[0]), "Exportar Selecionados");
        QWidget* exportador = test::window("FrmExportGrid");
        const QString path = QDir::homePath() + "/producao.xlsx";
        test::type(exportador, "EdtArquivo", path);
        test::click(exportador, "BtnExportar");
        const QList<QStringList> rows = test::readWorkbookTexts(path);
        // One heading and the two selected requests.
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].contains("Situação") && !rows[0].join(' ').contains("HIDE", Qt::CaseInsensitive));
        // The two rows are joined, so the check does not depend on which of them was written
        // first.
        const QString written = rows[1].join(' ') + " " + rows[2].join(' ');
        QVERIFY2(written.contains("Cancelado") && written.contains("Enviado") && written.contains("CIV-0001"),
                 qPrintable(written));

        // 4. Grouped by case, a selected group line is no request: only the data row is marked.
        exportador->close();
        // Finds the first shown row of a case and ends the run if there is none. It is called only
        // after the grouping has settled, so it works on the rows as they are then shown.
        const auto firstOf = [&](const QString& pasta) {
            for (const int row : grid->shownRows()) {
                if (grid->rows()[row]["Pasta"].toString() == pasta)
                    return row;
            }
            qFatal("no such case");
        };
        grid->groupBy({grid->rows().indexOf("Pasta")});
        test::settle();
        const int marcada = firstOf("CIV-0002");
        const db::Row linha = grid->rows()[marcada];
        test::clickRow(grid, marcada);
        test::clickGroupOf(grid, firstOf("CIV-0003"), Qt::ControlModifier);
        // The focus is on the group line, which is no data row, hence -1. The row marked before it
        // stays selected, and the group's own rows are not added.
        QCOMPARE(grid->focusedRow(), -1);
        QCOMPARE(grid->selectedRows(), {marcada});
        test::click(modulo, "PnlEnvManualmente");
        // The status and the last hour narrow the search to what this click wrote. string_agg
        // joins every hit, so a second request written for the group line would lengthen the text
        // and fail the comparison.
        QCOMPARE(journey
                     .scalar("select string_agg(concat(Cod_origem, ':', Cod_RotinaProducao), ' ') from Db_Producao "
                             "where Cod_StatusProducao = 8 and Dt_Solicitacao > now() - interval '1 hour'")
                     .toString(),
                 QString("%1:%2").arg(linha["PK_Cod_ORigem_Hide"].toInt()).arg(linha["PK_CodRotina_HIDE"].toInt()));
    }

    /// The manager's send reads the queue as it writes: a request that another workstation queued after the search is
    /// updated, not queued twice, and a No to the server's question about one request leaves the others to go on.
    void theManagerSendsPastADeclinedQuestionAndARequestQueuedElsewhere()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Robot);
        QWidget* modulo = test::window("FrmModuloRobot");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridRobot");
        test::press(test::child(modulo, "BtnEdtBusca"), Qt::Key_Return);
        QTRY_VERIFY(!grid->shownRows().isEmpty());
        QList<int> novos;
        // A row without a status has no queue entry. The first three such rows serve as the
        // request queued elsewhere, the declined one and the plain one.
        for (const int row : grid->shownRows()) {
            if (grid->rows()[row]["Status_Producao_Hide"].isNull() && novos.size() < 3)
                novos.append(row);
        }
        QCOMPARE(novos.size(), 3);
        // The three values that identify a request, in the order in which filaDe and the first
        // three columns of the insert below take them.
        const auto pedido = [&](int row) {
            const db::Row linha = grid->rows()[row];
            return QList<db::Value>{linha["PK_Cod_ORigem_Hide"], linha["PK_CodRotina_HIDE"],
                                    linha["CodigoOrigem_Hide"]};
        };
        // Gives the status of every queue row of one request: "1" for a single row, "1 1" if it
        // had been queued twice, and null if there is none.
        const QString filaDe = "select string_agg(Cod_StatusProducao::text, ' ') from Db_Producao "
                               "where Cod_origem = ? and Cod_RotinaProducao = ? and Codigo_pesquisa = ?";
        // Plays the other workstation. The grid was filled before this insert and still shows the
        // request as new, so the send has to find the row itself and change its status from 4 to
        // 1.
        journey.sql("insert into Db_Producao (Cod_origem, Cod_RotinaProducao, Codigo_pesquisa, Dt_Solicitacao, "
                    "Cod_UserSolicitacao, Cod_StatusProducao) values (?, ?, ?, now(), 8, 4)",
                    pedido(novos[0]));
        // Refuses the second request with a text in AVISO2 tags, which the application puts to the
        // user as a question. The body of a function takes no bound values, so the two numbers are
        // written into its text.
        journey.sql(QString("create function test_pergunta() returns trigger language plpgsql as $$ begin "
                            "if new.Cod_origem = %1 and new.Cod_RotinaProducao = %2 then "
                            "raise exception '<AVISO2>Enviar mesmo assim?</AVISO2>'; end if; return new; end $$")
                        .arg(pedido(novos[1])[0].toInt())
                        .arg(pedido(novos[1])[1].toInt()));
        journey.sql("create trigger test_pergunta before insert on Db_Producao for each row "
                    "execute function test_pergunta()");

        // The request that raises the question is selected between the other two, so the third
        // shows whether the send goes on after a No.
        test::clickRow(grid, novos[0]);
        test::clickRow(grid, novos[1], Qt::ControlModifier);
        test::clickRow(grid, novos[2], Qt::ControlModifier);
        // The keys are taken before the send, because the numbers in novos lose their meaning once
        // the search has run again.
        const QList<QList<db::Value>> pedidos{pedido(novos[0]), pedido(novos[1]), pedido(novos[2])};
        // Set before the click, since the question comes up while the click is still being
        // handled.
        journey.dialogs.answer("Não");
        test::click(modulo, "PnlEnviar");
        const QList<messages::Message> asked = journey.dialogs.take();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.contains("Enviar mesmo assim?"));
        QCOMPARE(journey.scalar(filaDe, pedidos[0]).toString(), "1");
        // The No leaves no row behind, so string_agg has nothing to join and gives null.
        QCOMPARE(journey.scalar(filaDe, pedidos[1]), db::Value());
        QCOMPARE(journey.scalar(filaDe, pedidos[2]).toString(), "1");
        // The search ran again: the grid shows the third one queued, and focuses its first row, not the request
        // focused before, and shows that row's state.
        const auto doPedido = [&](int row, const QList<db::Value>& valores) {
            // After the new search an old row number may point to another request, so all three
            // keys are compared.
            const db::Row linha = grid->rows()[row];
            return linha["PK_Cod_ORigem_Hide"] == valores[0] && linha["PK_CodRotina_HIDE"] == valores[1]
                && linha["CodigoOrigem_Hide"] == valores[2];
        };
        QTRY_VERIFY(std::ranges::any_of(grid->shownRows(), [&](int row) {
            return doPedido(row, pedidos[2]) && !grid->rows()[row]["Status_Producao_Hide"].isNull();
        }));
        // The two queued requests carry the same time, so either may be the first row; where it is not the one
        // focused before, that one must have lost the focus.
        const int primeira = grid->shownRows().first();
        QCOMPARE(grid->focusedRow(), primeira);
        // The caption must follow the row that now has the focus: "Enviar" if it has no status,
        // "Reenviar" if it has one.
        QCOMPARE(test::child<QAbstractButton>(modulo, "PnlEnviar")->text(),
                 grid->rows()[primeira]["Status_Producao_Hide"].isNull() ? "Enviar" : "Reenviar");
    }

    /// Each returned file takes the leftmost place and the last one is selected; the tab shows the files that the
    /// source's column 7 shows, the manager every row of its source.
    void theStripsShowTheLastFileFirstAndTheManagerEveryRow()
    {
        test::Journey journey;
        const int deposito = journey
                                 .scalar("select min(Cod_Deposito) from Db_Deposito where Cod_Pasta = 1 "
                                         "and Cod_OutroNumeroCliente is null and Bit_Ativo")
                                 .toInt();
        journey.sql("delete from Db_Producao where Cod_RotinaProducao = 3 and Cod_origem = ?", {deposito});
        // The keys come from producao_pedidos, not from values written here, so the queue row
        // matches the request that the tab lists for this deposit. timestamp(0) rounds the time to
        // whole seconds, and the returned number is what the files are attached to.
        const int fila =
            journey
                .scalar("insert into Db_Producao (Cod_RotinaProducao, Codigo_pesquisa, Cod_origem, Dt_Solicitacao, "
                        "Cod_UserSolicitacao, Cod_StatusProducao) select cod_rotina, codigo_pesquisa, cod_origem, "
                        "now()::timestamp(0), 1, 3 from producao_pedidos(1) where cod_rotina = 3 and cod_origem = ? "
                        "returning cod_Producao",
                        {deposito})
                .toInt();
        // A guide, a removed receipt and a release, in that order.
        for (const auto& [tipo, ativo] : {std::pair{17, true}, std::pair{10, false}, std::pair{18, true}})
            journey.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho, Bit_Ativo) "
                        "values ('Db_Producao', ?, ?, ?, ?)",
                        {fila, tipo, QString("https://arquivos/docdigitais/ARQ_%1.pdf").arg(tipo), ativo});
        // The highest code is taken for the file added last, the release of type 18.
        const QString ultimo = journey
                                   .scalar("select max(Cod_Arquivo) from Db_Arquivo where TabelaOrigem = "
                                           "'Db_Producao' and CodigoOrigem = ?",
                                           {fila})
                                   .toString();
        // Gives the code of the selected file, or an empty text when none or several are selected.
        // A match with ultimo thus also proves that just one is selected.
        const auto selecionado = [](QWidget* host) {
            const QList<attachments::Anexo> escolhidos =
                test::child<attachments::AttachmentPanel>(host, "PnlArquivo")->selecionados();
            return escolhidos.size() == 1 ? QString::number(escolhidos[0].codigo) : QString();
        };

        journey.clickTile(Modulo::Consulta);
        const test::CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcRobot");
        auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        test::clickCard(cards, cardWith(cards, {"Levantamento de depósito", "Processo"}));
        test::clickChildCard(cards, deposito);
        // The files were added as types 17, 10 and 18. The tab leaves out the removed receipt, so
        // the release comes first and the guide second.
        QTRY_COMPARE(test::fileTiles(consulta.frame()), (QStringList{"Alvará de levantamento", "Guia de depósito"}));
        QCOMPARE(selecionado(consulta.frame()), ultimo);

        consulta->close();
        journey.clickTile(Modulo::Robot);
        QWidget* modulo = test::window("FrmModuloRobot");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridRobot");
        test::press(test::child(modulo, "BtnEdtBusca"), Qt::Key_Return);
        QTRY_VERIFY(!grid->shownRows().isEmpty());
        // Looks for the queue row's own number, which belongs to this one request; origin codes
        // may repeat between routines.
        for (const int row : grid->shownRows()) {
            if (grid->rows()[row]["PK_cod_Producao_HIDE"].toInt() == fila)
                test::clickRow(grid, row);
        }
        // The same three files with the removed receipt among them, last added first: 18, 10, 17.
        QTRY_COMPARE(test::fileTiles(modulo),
                     (QStringList{"Alvará de levantamento", "Comprovante", "Guia de depósito"}));
        QCOMPARE(selecionado(modulo), ultimo);

        // The tile, clicked again, empties the search box and the detail with its files; the grid keeps its result.
        auto* busca = test::child<QLineEdit>(modulo, "BtnEdtBusca");
        // Typed but not searched for, so the grid still has the full result when the tile is
        // clicked.
        test::type(busca, "CIV");
        const qsizetype linhas = grid->rows().size();
        journey.clickTile(Modulo::Robot);
        // The tile must bring back the window already open, not make a second one; the pointers
        // taken above therefore still serve.
        QCOMPARE(test::window("FrmModuloRobot"), modulo);
        QCOMPARE(busca->text(), QString());
        auto* detalhe = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        QCOMPARE(detalhe->state(), ui::StatePane::State::Empty);
        QCOMPARE(detalhe->stateText(), "Nenhuma produção selecionada");
        // The strip empties a little after the detail, so it is polled. The number of rows must be
        // the one noted before the click.
        QTRY_VERIFY(test::fileTiles(modulo).isEmpty());
        QCOMPARE(grid->rows().size(), linhas);
    }

    /// With no request highlighted the tab still asks its right before it reads its list again, and writes nothing.
    void theTabAsksItsRightWithNoRequestHighlighted()
    {
        test::Journey journey;
        // Takes the right from the present user before the case is opened, so the tab meets the
        // refusal from the start.
        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 82, false)",
                    {codUsuario()});
        journey.clickTile(Modulo::Consulta);
        const test::CaseWindow consulta;
        consulta.search("CIV-0001");
        consulta.clickTab("PnlProcRobot");
        auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        // The tab opens with one card expanded once its list has loaded. Reading the key before
        // that would find no value.
        QTRY_VERIFY(cards->expandedKey());
        test::clickCard(cards, *cards->expandedKey()); // Collapsed: no request of it is highlighted.
        QTRY_VERIFY(!cards->expandedKey());
        const QString fila = "select count(*) from Db_Producao";
        // Counts the whole table, so a row added for any request at all would show in the
        // comparison at the end.
        const int antes = journey.scalar(fila).toInt();
        test::click(consulta.frame(), "PnlEnviar");
        const QStringList ditos = journey.dialogs.takeTexts();
        // Exactly one message, and it is the refusal of the right. A message about the missing
        // selection, before it or in its place, would fail here.
        QCOMPARE(ditos.size(), 1);
        QVERIFY2(ditos[0].startsWith("Quorvan - Regras de Usuário: "), qPrintable(ditos[0]));
        QCOMPARE(journey.scalar(fila).toInt(), antes);
    }

    /// A link names a production number alone: its first routine opens.
    void aLinkOpensTheCardsOfItsNumber()
    {
        test::Office office;
        // The link carries the number's code and not its text, so the code is looked up first.
        const int numero =
            office.scalar("select Cod_OutroNumero from Db_OutroNumero where Cod_Pasta = 1 and Numero = 'JUR-2024/0140'")
                .toInt();
        const auto consulta = test::CaseWindow::open(1);
        // The link gives the case, the menu and the number's code but no routine, so the tab
        // itself has to settle which card to open.
        RotinaDadosHTML(
            QString("ABREMENUPROC<buscaprocesso>1</buscaprocesso><menu>Robot</menu><codigo>%1</codigo>").arg(numero),
            nullptr);
        test::settle();
        QCOMPARE(consulta.selectedTab(), "PnlProcRobot");
        auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        QTRY_VERIFY(cards->expandedKey());
        // The expanded card must be the one that names both the routine and the number, not just
        // any card of the case.
        QCOMPARE(*cards->expandedKey(), cardWith(cards, {"Acompanhamento de número", "JUR-2024/0140"}));
        QCOMPARE(consulta.frame()->estado().selecao.numeroRobot, numero);
        // The link never named routine 2: it comes from the card that was opened, and the frame's
        // state must hold it beside the number.
        QCOMPARE(consulta.frame()->estado().selecao.rotinaRobot, 2);
    }
};

QUORVAN_TEST_MAIN(Production)
#include "tst_production.moc"
