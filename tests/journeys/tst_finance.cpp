/*
 * Drives the finance window FrmModoFin from its tile to the database: tabs, selection and totals,
 * command forms, receipts, colours, files, exports, and work that collides with another
 * workstation. Each test creates its own Journey, which supplies the tile, SQL access and the
 * dialogs; changes to the tab and command definitions are usually written before abreModulo, since
 * the module reads them when it loads. Answers to dialogs are queued before the press that raises
 * them and the texts are taken afterwards. Most results are checked in the database, not only on
 * screen. The last tests hold row locks on a second connection in a std::thread, which must be
 * released and joined before the test ends.
 */
#include "files/uploads.h"
#include "finance/module.h"
#include "platform/paths.h"
#include "shared/formats.h"
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/requests/scanner.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/lookup.h"
#include "support/test.h"
#include "support/transfers.h"
#include "support/workbook.h"
#include "ui/html/detailpane.h"
#include "ui/statepane.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <tuple>

using namespace quorvan;

namespace {

// The tabs share this one grid, so a pointer taken from here stays usable after escolheAba.
ui::ResultGrid* gridOf(QWidget* modulo)
{
    return test::child<ui::ResultGrid>(modulo, "GridKolm");
}

/// Opens the module and waits for the first tab's rows.
QWidget* abreModulo(test::Journey& journey)
{
    journey.clickTile(Modulo::Financeiro);
    QWidget* modulo = test::window("FrmModoFin");
    // The window appears before its rows do. Without this wait a test could read rows() while the
    // grid has no result.
    test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the first tab's rows");
    return modulo;
}

// Switches to the tab with exactly this caption and ends the test if there is none. QTabBar
// signals nothing when the index stays the same, so call it for a tab other than the current one.
void escolheAba(QWidget* modulo, const QString& nome)
{
    auto* abas = test::child<QTabBar>(modulo, "ScrollTopMenu");
    for (int i = 0; i < abas->count(); ++i) {
        if (abas->tabText(i) == nome) {
            // Emptied before the switch, so that hasResult() can become true only through the new
            // tab's rows. Otherwise the wait below would be satisfied at once by the old ones.
            gridOf(modulo)->clear();
            abas->setCurrentIndex(i);
            test::waitFor([&] { return gridOf(modulo)->hasResult(); }, "the rows of " + nome);
            return;
        }
    }
    test::abortTest("no tab " + nome);
}

// The entry's key, found by column name because tabs may order their columns differently. It works
// only for results that carry PK_COD_Lancamento.
int chave(const ui::ResultGrid* grid, int row)
{
    return grid->rows().cell(row, grid->rows().indexOf("PK_COD_Lancamento")).toInt();
}

/// The first rows of open entries, selected one by one with Ctrl.
QList<int> selecionaAbertos(ui::ResultGrid* grid, int quantos)
{
    const int situacao = grid->rows().indexOf("Situação");
    QList<int> linhas;
    // Stops at the wanted number or at the end of the grid. With too few open entries the result
    // is simply shorter, which is why several callers check its size.
    for (int row = 0; row < grid->rows().size() && linhas.size() < quantos; ++row) {
        if (grid->rows().cell(row, situacao).toString() == "Em aberto")
            linhas.append(row);
    }
    // The first click carries no modifier and so replaces an earlier selection; the following ones
    // add to it with Ctrl.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        test::clickRow(grid, linhas[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    // Keys are returned in the order of the rows, so chaves[1] is the second selected entry from
    // the top, whatever the size of its key.
    QList<int> chaves;
    for (const int row : linhas)
        chaves.append(chave(grid, row));
    return chaves;
}

// Joins keys for an SQL "in (...)", for example 12,15,19. Being integers they need no quoting. The
// list must not be empty, since PostgreSQL rejects "in ()".
QString listaSql(const QList<int>& chaves)
{
    QStringList textos;
    for (const int codigo : chaves)
        textos.append(QString::number(codigo));
    return textos.join(',');
}

// Counts the settled entries in the table itself, so it tells what was really committed and not
// what the grid shows.
int quantosBaixados(test::Journey& journey, const QList<int>& chaves)
{
    return journey
        .scalar("select count(*) from Db_Lancamento where Dt_Baixa is not null and Cod_Lancamento in ("
                + listaSql(chaves) + ")")
        .toInt();
}

// The day's log as text, or an empty string when the file cannot be opened. The name carries day
// and month, so on 5 March it ends in "Log-Fina05-03-.txt".
QString logDoDia()
{
    QFile file(QDir(platform::PastaTemporaria())
                   .filePath("Quorvan - Log-Fina" + QDate::currentDate().toString("dd-MM-") + ".txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The tab's command buttons and the fields of the form both appear some time after their windows,
// hence the two waits. The second one looks for "Data da baixa", so this helper suits only
// commands whose form has that field.
QWidget* abreComando(QWidget* modulo, const QString& objectName)
{
    test::waitFor([&] { return modulo->findChild<QWidget*>(objectName) != nullptr; }, "the tab's commands");
    test::click(modulo, objectName);
    QWidget* form = test::window("FrmCampos");
    test::waitFor([&] { return test::findField(form, "Data da baixa") != nullptr; }, "the command's fields");
    return form;
}

/// Another workstation that holds entries locked until it lets them go, or ends.
class EntradasPresas {
public:
    // Returns only once all the rows are locked. The thread opens a connection of its own, because
    // a session never waits for its own locks, and captures the parameters and keys by value,
    // because it outlives the constructor's arguments.
    EntradasPresas(const db::Parameters& parameters, const QList<int>& chaves)
        : m_outra([this, parameters, chaves] {
            db::Connection db(parameters);
            // The row locks last as long as the transaction, so the lambda stays inside it until
            // it is told to let go.
            db.transaction([&] {
                for (const int codigo : chaves)
                    db.query({"select 1 from Db_Lancamento where Cod_Lancamento = ? for update", {codigo}});
                // Set after the last row is locked; set earlier, the test could go on with some
                // entries still free.
                m_presas = true;
                while (!m_solta)
                    QThread::msleep(10);
            });
        })
    {
        test::waitFor([this] { return m_presas.load(); }, "the other workstation's locks");
    }
    // A failed check returns from the test early, and destroying a std::thread that is still
    // joinable ends the program. Releasing here covers that path.
    ~EntradasPresas() { solta(); }
    Q_DISABLE_COPY_MOVE(EntradasPresas)

    void solta()
    {
        // The flag comes before the join, or the thread would loop for ever and the join with it.
        // The check for joinable lets the destructor call this again after an explicit release.
        m_solta = true;
        if (m_outra.joinable())
            m_outra.join();
    }

private:
    // Both flags must stay declared above the thread. Members are initialised in the order of
    // declaration, and the thread starts reading and writing the flags as soon as it is
    // constructed.
    std::atomic<bool> m_presas = false;
    std::atomic<bool> m_solta = false;
    std::thread m_outra;
};

/// Waits until a statement of the program waits for a lock of another workstation.
void esperaTrava(test::Journey& journey)
{
    test::waitFor(
        [&] {
            // pg_stat_activity lists the sessions of the whole server, so the count is limited to
            // the current database. It does not tell which session waits, only that at least one
            // does.
            return journey
                       .scalar("select count(*) from pg_stat_activity where datname = current_database() "
                               "and wait_event_type = 'Lock'")
                       .toInt()
                 > 0;
        },
        "a statement waiting for the lock");
}

/// A press that does not wait for the work that it starts, as test::click() does.
void pressiona(QWidget* control)
{
    // Needed while a test holds the locks itself: a press that waited for the started work would
    // never return, because the locks are released only by a later line of the same test.
    QTest::mouseClick(control, Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace

class Finance : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row, so a case window noted by
    // one test is not taken for that of the next.
    void init() { test::CaseWindow::forget(); }

    // On a screen 1366 wide, beside the detail, the amount and the state open in view, not behind the scrolling.
    void theGridOpensWithItsAmountsInView()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        QCOMPARE(modulo->windowTitle(), "Modulo Gerencial de Finança(s)"); // The tile's caption, under its own title.
        auto* tabela = gridOf(modulo)->findChild<QTableView*>();
        for (const QString coluna : {"Valor", "Situação"}) {
            const int indice = int(gridOf(modulo)->rows().indexOf(coluna));
            const QHeaderView* cabecalho = tabela->horizontalHeader();
            // The right edge of the column as seen on screen: its position in the viewport plus
            // its width. A column at 700 that is 90 wide ends at 790 and fits a viewport of 800.
            const int fim = cabecalho->sectionViewportPosition(indice) + cabecalho->sectionSize(indice);
            QVERIFY2(fim <= tabela->viewport()->width(),
                     qPrintable(QString("%1 ends at %2 of %3").arg(coluna).arg(fim).arg(tabela->viewport()->width())));
        }
        // A date found only further down the list, such as a settlement's, shows whole all the same.
        for (const QString coluna : {"Pasta", "Data", "Valor", "Baixa"}) {
            // Returns the texts that the column cuts off, so the failure message can name them.
            const QStringList cortados = test::cutTexts(gridOf(modulo), gridOf(modulo)->rows().indexOf(coluna));
            QVERIFY2(cortados.isEmpty(), qPrintable(coluna + ": " + cortados.join('|')));
        }
        test::screenshot(modulo, "finance-grid");
    }

    // An entry of a type without routines is saved with no mode, as the case tab saves it: it is paid or received
    // as its nature is, so the user finds it all the same.
    void anEntryWithoutARoutineIsPaidOrReceivedByItsNature()
    {
        test::Journey journey;
        // Cod_ModoFin is left out of the insert, which is the situation under test. min(Cod_Pasta)
        // merely supplies some existing case, and the new key is returned for the comparison with
        // the grid.
        const auto semRoteiro = [&](int tipo, const QString& descricao) {
            return journey
                .scalar("insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Vlr_Lancamento, "
                        "Descricao, Bit_Ativo, Dt_Cadastro, Cod_UserCadastro) select min(Cod_Pasta), current_date, ?, "
                        "150, ?, true, now(), 1 from Db_Processo returning Cod_Lancamento",
                        {tipo, descricao})
                .toInt();
        };
        const int custa = semRoteiro(2, "Custas de recurso sem roteiro.");
        const int honorario = semRoteiro(8, "Consultoria sem roteiro.");
        const auto chaves = [](const ui::ResultGrid* grid) {
            QList<int> lidas;
            for (int row = 0; row < grid->rows().size(); ++row)
                lidas.append(chave(grid, row));
            return lidas;
        };
        // Opened after both inserts, so the first search already has them. The entry of type 2
        // must appear on the first tab only and the one of type 8 under "A Receber" only.
        QWidget* modulo = abreModulo(journey);
        QVERIFY(chaves(gridOf(modulo)).contains(custa));
        QVERIFY(!chaves(gridOf(modulo)).contains(honorario));
        escolheAba(modulo, "A Receber");
        QVERIFY(chaves(gridOf(modulo)).contains(honorario));
        QVERIFY(!chaves(gridOf(modulo)).contains(custa));
    }

    // Journey 1: three entries summed exactly, settled by the database's command, and a case opened at one of them.
    void settlesTheSelectedEntriesAndOpensTheCaseOfOne()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        // The expected number is counted straight from the tables and not through the tab's own
        // search function, so an error in that function cannot hide itself.
        QCOMPARE(grid->rows().size(),
                 journey
                     .scalar("select count(*) from Db_Lancamento where Bit_Ativo and Cod_ModoFin = 1 "
                             "and Cod_Pasta in (select Cod_Pasta from Db_Processo)")
                     .toInt());
        // The result also carries columns that are not meant for the user, such as the keys. Only
        // the offered ones are listed here, in their order.
        QStringList offered;
        for (const int column : grid->offeredColumns())
            offered.append(grid->rows().columns()[column].name);
        QCOMPARE(offered, (QStringList{"Pasta", "Data", "Tipo", "Natureza", "Cliente", "Descrição", "Valor", "Situação",
                                       "Baixa"}));

        const QList<int> chaves = selecionaAbertos(grid, 3);
        QCOMPARE(chaves.size(), 3);
        // Summed by the server, passed on as text and parsed as a decimal, so no binary floating
        // point rounds the amount on the way to the comparison.
        const QString soma = journey
                                 .scalar("select sum(Vlr_Lancamento)::text from Db_Lancamento where Cod_Lancamento in ("
                                         + listaSql(chaves) + ")")
                                 .toString();
        QCOMPARE(test::child<QLabel>(modulo, "lblTotalSel")->text(), "3");
        QCOMPARE(test::child<QLabel>(modulo, "lblVlrTotalSel")->text(), formatMoney(*db::Decimal::fromString(soma)));
        test::screenshot(modulo, "finance-module");

        // PnlBotao11 is the button of the command with key 11, the same key under which other
        // tests change its fields and its routine.
        QWidget* form = abreComando(modulo, "PnlBotao11");
        QVERIFY(test::field(form, "Observação"));
        test::type(test::field(form, "Observação"), "Pago pelo caixa.");
        test::screenshot(form, "finance-command");
        journey.dialogs.answer("Não"); // Not the log, which is read below.
        journey.dialogs.answer("sim"); // The grid is loaded again.
        test::click(form, "LblCommit");
        // Taken once into a variable, since taking the texts removes them. The size is checked
        // first so that a failure prints what was said.
        const QStringList ditos = journey.dialogs.takeTexts();
        QVERIFY2(ditos.size() == 2, qPrintable(ditos.join('|')));
        QCOMPARE(ditos, (QStringList{"Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?",
                                     "Quorvan - Aviso: Rotina concluida. Deseja Atualizar as Informações?\n"
                                     "Lembre-se, os campos serão atualizados e os grupos fechados."}));
        QVERIFY(!test::findWindow("FrmCampos"));

        // The procedure got the three keys, wrote and logged them; its answer is the log.
        QCOMPARE(journey
                     .scalar("select count(*) from Db_Lancamento where Dt_Baixa = current_date and Cod_UserBaixa = 1 "
                             "and Cod_Lancamento in ("
                             + listaSql(chaves) + ")")
                     .toInt(),
                 3);
        // One log row for each entry, in the order in which they were written. The expected text
        // shows that they were handled in the order of the selection and that each received the
        // typed remark.
        QCOMPARE(journey
                     .scalar("select string_agg(Cod_Lancamento || ':' || Observacao, ',' order by Cod_LogFina) "
                             "from Db_LogFina where Acao = 'BAIXA' and Dt_Log >= current_date")
                     .toString(),
                 QString("%1:Pago pelo caixa.,%2:Pago pelo caixa.,%3:Pago pelo caixa.")
                     .arg(chaves[0])
                     .arg(chaves[1])
                     .arg(chaves[2]));
        const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
        // The marker %4 occurs three times and the single arg(hoje) fills all of them. The file
        // uses CRLF line ends and closes with two empty lines and the signature.
        QCOMPARE(logDoDia(), QString("Lançamento %1: baixado em %4.\r\nLançamento %2: baixado em %4.\r\n"
                                     "Lançamento %3: baixado em %4.\r\n\r\n\r\nQuorvan - ZUNT\r\n")
                                 .arg(chaves[0])
                                 .arg(chaves[1])
                                 .arg(chaves[2])
                                 .arg(hoje));

        // The grid was loaded again, and shows them settled.
        const auto baixados = [&] {
            // Polled while the grid is being loaded again. Testing hasResult() in the loop's
            // condition gives 0 in the meantime instead of reading rows that are not there.
            int quantos = 0;
            for (int row = 0; grid->hasResult() && row < grid->rows().size(); ++row) {
                quantos += chaves.contains(chave(grid, row))
                        && grid->rows().cell(row, grid->rows().indexOf("Situação")).toString() == "Baixado";
            }
            return quantos;
        };
        test::waitFor([&] { return baixados() == 3; }, "the entries settled in the grid");

        // A double click opens the case at that entry.
        int linha = 0;
        // The row is searched by key because the reload may have moved it. The loop has no end
        // condition of its own; it relies on the wait above, which has just found all three keys
        // in the grid.
        while (chave(grid, linha) != chaves[1])
            ++linha;
        test::doubleClickRow(grid, linha);
        const test::CaseWindow consulta;
        test::waitFor([&] { return consulta.frame() && consulta.selectedTab().contains("Lan"); }, "the entries' tab");
        auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        // Compared as a whole list: the case must open with this one entry selected and no other.
        test::waitFor([&] { return cards->selectedKeys() == QList<int>{chaves[1]}; }, "the entry selected");
    }

    // Journey 2: a receipt edited through its database form, with an amount and a lookup.
    void editsAReceiptThroughItsForm()
    {
        test::Journey journey;
        // A group whose text names a batch as well is still a receipt.
        journey.sql("do $$ begin execute replace(pg_get_functiondef('FN_FINA_BuscaRecibos'::regproc), "
                    "'FN_FINA_DadosRecibo(%s)', 'FN_FINA_DadosRecibo(%s) /* LOTE */'); end $$");
        // One entry of a receipt written off, another given a colour: a legend under the grid tells them apart.
        journey.sql("update Db_Lancamento set Dt_Baixa = current_date, Cod_UserBaixa = 1 where Cod_Lancamento = "
                    "(select min(Cod_Lancamento) from Db_Lancamento where Cod_Recibo is not null and Bit_Ativo)");
        // Takes the highest key where the statement above took the lowest, so that the two entries
        // differ and each needs its own line in the legend.
        journey.sql("update Db_Lancamento set Color_Font = '#B42318', Color_BackGround = null where Cod_Lancamento = "
                    "(select max(Cod_Lancamento) from Db_Lancamento where Cod_Recibo is not null and Bit_Ativo)");
        // Opened after the changes above, so that the search and the colours already reflect them.
        QWidget* modulo = abreModulo(journey);
        escolheAba(modulo, "Recibos");
        ui::ResultGrid* grid = gridOf(modulo);
        auto* legenda = test::child<QLabel>(modulo, "LblLegendaCores");
        QVERIFY(legenda->isVisible());
        QVERIFY2(legenda->text().contains("Lançamento baixado") && legenda->text().contains("Alterar cor"),
                 qPrintable(legenda->text()));
        test::clickGroupOf(grid, 0);
        // Row 0 belongs to the first group, the one just clicked, so its hidden key is the
        // receipt's.
        const int recibo = grid->rows().cell(0, grid->rows().indexOf("Pk_COD_Recibo")).toInt();
        auto* detail = test::child<ui::DetailPane>(modulo, "PnlInformacao");
        test::waitFor([&] { return detail->state() == ui::StatePane::State::Content; }, "the receipt's detail");
        const QString numero =
            journey.scalar("select Nr_Recibo from Db_Recibo where Cod_Recibo = ?", {recibo}).toString();
        QVERIFY2(detail->pane()->toPlainText().contains("Recibo " + numero), qPrintable(detail->pane()->toPlainText()));
        // With a group chosen instead of entries, the total of the selection must stay at zero.
        QCOMPARE(test::child<QLabel>(modulo, "lblVlrTotalSel")->text(), "R$ 0,00");
        test::screenshot(modulo, "finance-receipts");

        test::click(modulo, "PnlEditarGrupo");
        QWidget* form = test::window("FrmCampos");
        // The window comes first and its fields later; typing before they exist would fail.
        test::waitFor([&] { return test::findField(form, "Valor") != nullptr; }, "the receipt's fields");
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Número do recibo"))->text(), numero);
        // Someone other than the receipt's present client, since otherwise the stored Cod_Cliente
        // could not show whether the lookup was saved.
        const db::Rows cliente =
            journey.sql("select Cod_Pessoa, Nome from Db_Pessoa where Bit_Cliente and Bit_Ativo "
                        "and Cod_Pessoa <> (select Cod_Cliente from Db_Recibo where Cod_Recibo = ?) "
                        "order by Cod_Pessoa limit 1",
                        {recibo});
        // Esc in a lookup's list empties the field, and so its key.
        test::quickSearch(test::field(form, "Cliente"), cliente.cell(0, 1).toString());
        test::pressInList(test::field(form, "Cliente"), Qt::Key_Escape);
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Cliente"))->text(), "");
        test::lookUp(test::field(form, "Cliente"), cliente.cell(0, 1).toString());
        test::type(test::field(form, "Número do recibo"), "R-77/2026");
        // Has no column of its own: the stored row below has it as a Banco element inside
        // Info_Adicional.
        test::type(test::field(form, "Banco do pagamento"), "Banco 341");

        test::screenshot(form, "finance-receipt");

        // The edit form runs no validation query; the server's refusal keeps the form and what was typed.
        test::type(test::field(form, "Valor"), "0");
        test::click(form, "LblCommit");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Recibo: O valor do recibo deve ser maior que zero."});
        QVERIFY(test::findWindow("FrmCampos"));
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Número do recibo"))->text(), "R-77/2026");
        // The new number was sent together with the refused amount. Finding the old one proves
        // that the whole update was rejected, not the amount alone.
        QCOMPARE(journey.scalar("select Nr_Recibo from Db_Recibo where Cod_Recibo = ?", {recibo}).toString(), numero);

        // Only the amount is corrected. The number, client and bank typed before the refusal must
        // be stored by this second commit.
        test::type(test::field(form, "Valor"), "2.500,75");
        journey.dialogs.answer("Não"); // No new search.
        test::click(form, "LblCommit");
        QCOMPARE(journey.dialogs.takeTexts().size(), 1);
        QVERIFY(!test::findWindow("FrmCampos"));
        // Covers the typed values and the marks of the edit: 2.500,75 arrives as 2500.75, the user
        // is 1, and "t" says that the time of the change was set.
        QCOMPARE(journey
                     .scalar("select concat_ws('|', Nr_Recibo, Vlr_Recibo, Cod_Cliente, Cod_UserAlterado, "
                             "Dt_Alterado is not null, Info_Adicional) from Db_Recibo where Cod_Recibo = ?",
                             {recibo})
                     .toString(),
                 "R-77/2026|2500.75|" + cliente.cell(0, 0).toString() + "|1|t|<Banco>Banco 341</Banco>");
    }

    // The commands of an entry: its colours, which the legend under the grid follows, an e-mail about it, and its
    // removal, which only takes it out of the module.
    void coloursMailsAndRemovesAnEntry()
    {
        test::Journey journey;
        // Clears the colours first, so that what the legend later says about them comes from this
        // test alone.
        journey.sql("update Db_Lancamento set Color_Font = null, Color_BackGround = null");
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        // Gives an empty text both when the label is missing and when it is hidden. It uses
        // findChild because an absent legend is a valid state here and not an error.
        const auto legenda = [modulo] {
            const auto* label = modulo->findChild<QLabel*>("LblLegendaCores");
            return label && label->isVisible() ? label->text() : QString();
        };
        const QString semEscolhidas = legenda();
        QVERIFY2(!semEscolhidas.contains("Outras cores"), qPrintable(semEscolhidas));
        const QList<int> chaves = selecionaAbertos(grid, 2);
        // string_agg skips nulls, so a missing colour is written as "-". Two entries without a
        // background then read "-,-" instead of an empty result that would say nothing about their
        // number.
        const auto coresGuardadas = [&] {
            return journey
                .scalar("select string_agg(coalesce(Color_BackGround, '-'), ',') from Db_Lancamento where "
                        "Cod_Lancamento in ("
                        + listaSql(chaves) + ")")
                .toString();
        };
        test::chooseInRowMenu(grid, 0, "Fundo");
        auto* dialog = test::child<QColorDialog>(modulo, "DlgCor");
        const QColor cor("#FFE9A8");
        dialog->setCurrentColor(cor);
        dialog->accept();
        // Accepting the dialog starts the saving; the test lets it finish before it reads the
        // stored colours.
        test::settle();
        QCOMPARE(coresGuardadas(), "#FFE9A8,#FFE9A8");
        // The grid has to show the new background in both selected rows without a new search.
        for (const int row : grid->selectedRows())
            QCOMPARE(grid->cellStyle(row, 0).background, cor);
        QVERIFY2(legenda().contains("Outras cores"), qPrintable(legenda()));

        // The last colour chosen in the result goes, and so does its line of the legend.
        test::chooseInRowMenu(grid, 0, "Remover cor > Fundo");
        QCOMPARE(coresGuardadas(), "-,-");
        for (const int row : grid->selectedRows())
            QVERIFY(!grid->cellStyle(row, 0).background.isValid());
        QCOMPARE(legenda(), semEscolhidas);

        // Later checks use chaves[1] for this row, which holds as long as the two open entries
        // selected above are rows 0 and 1. The comparison of chave(grid, 1) further down confirms
        // it.
        test::clickRow(grid, 1);
        test::click(modulo, "PnlEmailLCTO");
        QWidget* composer = test::window("FrmEmail");
        QCOMPARE(composer->windowTitle(), "Email - FINA");
        // The subject comes from a hidden column of the search result, so it can be compared
        // without repeating its wording here.
        QCOMPARE(test::child<QLineEdit>(composer, "EdtAssunto")->text(),
                 grid->rows().cell(1, grid->rows().indexOf("LCTO_Assunto_HIDE")).toString());
        qobject_cast<ui::Window*>(composer)->finish();

        journey.dialogs.answer("Sim");
        test::click(modulo, "PnlDeletarLCTO");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Deseja remover este Lançamento?\nLembre-se, O servidor irá mante-lo por "
                             "20 dias\nCaso continue excluido, será removido permanentemente!"});
        // The entry is only marked inactive. The row still exists, which is what lets the server
        // keep it for a while as the question says.
        QCOMPARE(journey.scalar("select Bit_Ativo from Db_Lancamento where Cod_Lancamento = ?", {chaves[1]}).toBool(),
                 false);
        QCOMPARE(chave(grid, 1), chaves[1]); // Until the next search.
        test::press(test::child(modulo, "BtnPesqModoFin"), Qt::Key_Return);
        test::waitFor([&] { return grid->hasResult(); }, "the rows again");
        for (int row = 0; row < grid->rows().size(); ++row)
            QVERIFY(chave(grid, row) != chaves[1]);

        // A search that fails says so, and never reads as an empty result.
        journey.sql("update Sys_MenuFina set Busca = 'FN_FINA_Inexistente(@argumento)' where Cod_MenuFina = 1");
        journey.clickTile(Modulo::Financeiro); // Which loads the tabs again.
        auto* estado = test::child<ui::StatePane>(modulo, "PnlGrid");
        test::waitFor([&] { return estado->state() == ui::StatePane::State::Error; }, "the failed search");
        // Only the beginning is compared, because the rest of the text comes from the server.
        QVERIFY2(estado->text().startsWith("Ocorreu um erro ao consultar lançamento(s) "), qPrintable(estado->text()));
        QVERIFY(!grid->hasResult());
        // The totals must not keep the numbers of the rows that the failed search replaced.
        QCOMPARE(test::child<QLabel>(modulo, "lblTotalSel")->text(), "0");
    }

    // The search text reaches the tab's statement bound, every run of blanks one blank, the outer ones too.
    void theSearchTextIsBoundWithItsBlanksCollapsed()
    {
        test::Journey journey;
        // The tab's search is replaced by one that returns the argument between brackets, twice,
        // with the placeholder in two spellings; both must be filled. The typed "  O'Brien   Ltda
        // " keeps one blank at each end and one inside, and its apostrophe must not disturb the
        // statement.
        journey.sql("update Sys_MenuFina set Busca = '(select ''['' || @argumento::text || ''|'' || @ARGUMENTO::text "
                    "|| '']'' as Texto) t' where Cod_MenuFina = 1");
        // Adds two tabs named 3000 and 6001. Each one counts down from its own number to 1, so the
        // first and the last row prove both the order and the completeness of the result.
        journey.sql("insert into Sys_MenuFina (Cod_MenuFina, Nome, Busca, Seq) select n, n::text, '(select g as Numero "
                    "from generate_series(' || n || ', 1, -1) g where @argumento::text is not null) t', 10 + n "
                    "from unnest(array[3000, 6001]) n");
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        for (const auto& [typed, sent] :
             {std::pair{"  O'Brien   Ltda ", "[ O'Brien Ltda | O'Brien Ltda ]"}, std::pair{"", "[|]"}}) {
            test::type(modulo, "BtnPesqModoFin", typed);
            // Emptied first, because otherwise the wait would accept the rows of the previous
            // search.
            grid->clear();
            test::press(test::child(modulo, "BtnPesqModoFin"), Qt::Key_Return);
            test::waitFor([&] { return grid->hasResult(); }, "the rows");
            QCOMPARE(grid->rows().cell(0, 0).toString(), sent);
        }
        // A result without the column that it sums says so, and totals nothing.
        test::clickRow(grid, 0);
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Fina: Campo campo_sum não encontrado na função de busca, verique!"});
        QCOMPARE(test::child<QLabel>(modulo, "lblVlrTotalSel")->text(), "R$ 0,00");

        // A result of thousands of rows shows them all, in the server's order.
        for (const int quantas : {3000, 6001}) {
            escolheAba(modulo, QString::number(quantas));
            // More rows than a first portion would bring: the total, the first row and the last
            // one must all be right as soon as the grid reports its result.
            QCOMPARE(grid->rows().size(), quantas);
            QCOMPARE(grid->rows().cell(0, 0).toInt(), quantas);
            QCOMPARE(grid->rows().cell(quantas - 1, 0).toInt(), 1);
        }
    }

    // The sheets and the export of the selection say so when no row is selected.
    void theSheetsAndTheExportWantASelection()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        // Opened from the keyboard, the menu leaves the selection as it is.
        grid->clearSelection();
        // The menu is asked for on the table's viewport with the keyboard as its reason, since a
        // right click would land on a row.
        QWidget* vista = grid->findChild<QTableView*>()->viewport();
        const auto teclado = QContextMenuEvent::Keyboard;
        test::chooseInMenu(vista, {}, "Gerar Ficha(s) do(s) Lançamento(s)", teclado);
        test::chooseInMenu(vista, {}, "Exportar Selecionado(s)", teclado);
        // One message from each of the two menu items, both with the same text.
        QCOMPARE(journey.dialogs.takeTexts(), QStringList(2, "Quorvan - Fina: Nenhuma informação selecionada!"));
        // Nor does a command of the tab run without a selection.
        test::waitFor([&] { return modulo->findChild<QWidget*>("PnlBotao11") != nullptr; }, "the tab's commands");
        // Clicked directly, not through abreComando, which would wait for a form that must not
        // open here.
        test::click(modulo, "PnlBotao11");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Modo Financeiro: Nenhum lançamento selecionado."});
        QVERIFY(!test::findWindow("FrmCampos"));
    }

    /// A form's amount that its definition gives unreadable shows as zero, and never reaches the database as text.
    // However a row is written, as the office login may write it, an amount is not brought to zero; a receipt still
    // starts at zero and takes its entries' sum.
    void theServerKeepsAmountsAboveZeroHoweverTheRowIsWritten()
    {
        test::Journey journey;
        // A separate connection with the program's own login, so the statements bypass the forms
        // and meet only what the server enforces.
        db::Connection office(journey.parameters());
        // Returns the server's error text, or an empty string when the statement was accepted. A
        // null-like empty answer therefore means success to the loop below.
        const auto refusal = [&](const QString& statement, const QList<db::Value>& values = {}) {
            try {
                office.execute({statement, values});
            } catch (const db::Error& error) {
                return QString(error.what());
            }
            return QString();
        };
        // An entry that already belongs to a receipt, so that the statements can reach both its
        // own amount and that receipt's.
        const int lancamento = journey
                                   .scalar("select min(Cod_Lancamento) from Db_Lancamento where Cod_Recibo is "
                                           "not null")
                                   .toInt();
        const int recibo =
            journey.scalar("select Cod_Recibo from Db_Lancamento where Cod_Lancamento = ?", {lancamento}).toInt();
        const QString entrada = "O valor do lançamento deve ser maior que zero.";
        const QString doRecibo = "O valor do recibo deve ser maior que zero.";
        // Each statement is run with the one key as its parameter, which is why inserts that do
        // not need it carry "where ? > 0". The order matters for the accepted ones: receipt R-2 is
        // created at zero, the entry is moved to it as the newest receipt, and then the sums of
        // the old and the new receipt are written.
        for (const auto& [statement, refused] : std::initializer_list<std::pair<QString, QString>>{
                 {"update Db_Lancamento set Vlr_Lancamento = 0 where Cod_Lancamento = ?", entrada},
                 {"update Db_Lancamento set Vlr_Lancamento = -5, Cod_UserAlterado = 1 where Cod_Lancamento = ?",
                  entrada},
                 {"insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Vlr_Lancamento) "
                  "select 1, current_date, 1, 0 where ? > 0",
                  entrada},
                 {"update Db_Recibo set Vlr_Recibo = 0 where Cod_Recibo = (select Cod_Recibo from Db_Lancamento "
                  "where Cod_Lancamento = ?)",
                  doRecibo},
                 {"insert into Db_Recibo (Cod_TpRecibo, Nr_Recibo, Dt_Recibo, Vlr_Recibo) "
                  "select 1, 'R-1', current_date, -1 where ? > 0",
                  doRecibo},
                 // What the rule lets through: an amount left as it was, a new receipt and its entries' sum.
                 {"update Db_Lancamento set Descricao = 'Outra', Vlr_Lancamento = Vlr_Lancamento "
                  "where Cod_Lancamento = ?",
                  ""},
                 {"insert into Db_Recibo (Cod_TpRecibo, Nr_Recibo, Dt_Recibo, Vlr_Recibo) "
                  "select 1, 'R-2', current_date, 0 where ? > 0",
                  ""},
                 {"update Db_Lancamento set Cod_Recibo = (select max(Cod_Recibo) from Db_Recibo) "
                  "where Cod_Lancamento = ?",
                  ""},
                 {QString("update Db_Recibo r set Vlr_Recibo = (select coalesce(sum(l.Vlr_Lancamento), 0) from "
                          "Db_Lancamento l where l.Cod_Recibo = r.Cod_Recibo) where r.Cod_Recibo = %1 or r.Nr_Recibo = "
                          "'R-2' and ? > 0")
                      .arg(recibo),
                  ""},
             }) {
            // An empty expectation means that nothing may be refused; otherwise the server's text
            // must contain the rule's wording.
            const QString said = refusal(statement, {lancamento});
            QVERIFY2(refused.isEmpty() ? said.isEmpty() : said.contains(refused), qPrintable(statement + ": " + said));
        }
        // The entry moved to the new receipt, whose amount is now its own.
        QVERIFY(journey
                    .scalar("select Vlr_Recibo = (select Vlr_Lancamento from Db_Lancamento where Cod_Lancamento = ?) "
                            "from Db_Recibo where Nr_Recibo = 'R-2'",
                            {lancamento})
                    .toBool());
    }

    void anUnreadableAmountOfAFormIsZero()
    {
        test::Journey journey;
        // Rewrites the function that defines the receipt's form so that it gives the text 'abc'
        // for the amount. If the replaced fragment were no longer found, the form would show the
        // real amount and the comparison with "0,00" would fail.
        journey.sql("do $$ begin execute replace(pg_get_functiondef('Fn_fina_formRecibo'::regproc), "
                    "'texto_moeda(r.Vlr_Recibo))', $r$'abc')$r$); end $$");
        QWidget* modulo = abreModulo(journey);
        escolheAba(modulo, "Recibos");
        test::clickGroupOf(gridOf(modulo), 0);
        test::click(modulo, "PnlEditarGrupo");
        QWidget* form = test::window("FrmCampos");
        test::waitFor([&] { return test::findField(form, "Valor") != nullptr; }, "the receipt's fields");
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Valor"))->text(), "0,00");
        // Nothing was typed, so the zero shown is also what gets sent, and the server refuses it
        // as it refuses a typed zero.
        test::click(form, "LblCommit");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Recibo: O valor do recibo deve ser maior que zero."});
        QVERIFY(test::findWindow("FrmCampos"));
    }

    // A command's form refuses, in its order and words, a required field left blank, a list that reads an empty field,
    // and a date or a time that no calendar has; nothing is settled meanwhile.
    void aCommandsFormRefusesWhatIsMissingOrDoesNotRead()
    {
        test::Journey journey;
        // Gives command 11 five more fields before the module is opened. The list of Conta reads
        // @COLUMN_Vencimento in its query, so it cannot be searched while that date is empty.
        journey.sql(
            "insert into Sys_BotaoCampoFina (Cod_BotaoMenu, Ordem, Legenda, Coluna, Tipo, Regra, Linha, Consulta) "
            "values (11, 3, 'Valor', 'Valor', 'FLOAT', 'NOT NULL', 3, null), "
            "(11, 4, 'Obs', 'Obs', 'STRING', 'NOT NULL', 4, null), "
            "(11, 5, 'Vencimento', 'Vencimento', 'DATE', null, 5, null), "
            "(11, 6, 'Quando', 'Quando', 'DATETIME', null, 6, null), "
            "(11, 7, 'Conta', 'Conta', 'COMBO_SQL', 'NOT NULL', 7, 'select Nome as UTILIZARBUSCA, Cod_Pessoa "
            "as CODIGO_HIDE from Db_Pessoa where @COLUMN_Vencimento::date is not null order by Cod_Pessoa')");
        QWidget* modulo = abreModulo(journey);
        const QList<int> chaves = selecionaAbertos(gridOf(modulo), 1);
        QWidget* form = abreComando(modulo, "PnlBotao11");
        test::type(test::field(form, "Data da baixa"), "10/03/2026");
        // Commits and expects exactly one message and the focus in the field that it is about,
        // which takes the user to what is missing.
        const auto recusa = [&](const QString& texto, const QString& foco) {
            test::click(form, "LblCommit");
            QCOMPARE(journey.dialogs.takeTexts(), QStringList{texto});
            QCOMPARE(QApplication::focusWidget(), test::field(form, foco));
        };
        // Valor is NOT NULL as well, stands before Obs and was not filled in, yet Obs is the first
        // to be refused: an untouched amount does not count as blank.
        recusa("Quorvan - Modo Aviso: CampoObs não pode estar em branco.", "Obs");
        test::type(test::field(form, "Obs"), "x");

        QWidget* conta = test::field(form, "Conta");
        // Emptied explicitly, so that the search in Conta meets a missing date. It must then ask
        // for the date, move the focus there and drop the letter typed in Conta.
        test::type(test::field(form, "Vencimento"), "");
        test::quickSearch(conta, "a");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Vencimento não informado.\nCampo é "
                                                          "obrigatorio para consulta, verifique!"});
        QCOMPARE(QApplication::focusWidget(), test::field(form, "Vencimento"));
        QCOMPARE(qobject_cast<QLineEdit*>(conta)->text(), "");

        // A day that February lacks, and an hour and minute out of range. Vencimento gets a real
        // date afterwards because Conta needs it, whereas Quando may be emptied since it is not
        // required.
        for (const auto& [legenda, digitado, valido] :
             {std::tuple{"Vencimento", "31/02/2024", "10/03/2024"}, {"Quando", "10/03/2024 25:61:00", ""}}) {
            test::type(test::field(form, legenda), digitado);
            test::click(form, "LblCommit");
            const QStringList ditos = journey.dialogs.takeTexts();
            QVERIFY2(ditos.size() == 1 && ditos.first().contains(legenda), qPrintable(ditos.join(u'|')));
            QCOMPARE(QApplication::focusWidget(), test::field(form, legenda));
            test::type(test::field(form, legenda), valido);
        }
        // With a valid Vencimento the same search now opens the list. Escape closes it and empties
        // the field, so the next commit finds Conta blank.
        QVERIFY(!test::quickSearch(conta, "a").isEmpty());
        test::pressInList(conta, Qt::Key_Escape);
        QCOMPARE(qobject_cast<QLineEdit*>(conta)->text(), "");
        QVERIFY(!test::showsList(conta));
        recusa("Quorvan - Aviso: CampoConta não pode estar em branco.", "Conta");
        QVERIFY(test::findWindow("FrmCampos"));
        // Every commit above was refused, so the selected entry must still be open in the table.
        QCOMPARE(quantosBaixados(journey, chaves), 0);
    }

    /// The sheet and the file of an export are named after the tab, without its "/" and "-".
    void exportsTheSelectionUnderTheTabsName()
    {
        test::Journey journey;
        // Renamed before the module is opened, because the tab takes its caption from this row.
        journey.sql("update Sys_MenuFina set Nome = 'A Pagar - 2025/26' where Cod_MenuFina = 1");
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        test::chooseInRowMenu(grid, 0, "Exportar Selecionado(s)");
        QWidget* exportador = test::window("FrmExportGrid");
        const QString sugerido = test::child<QLineEdit>(exportador, "EdtArquivo")->text();
        // Removing "-" and "/" from "A Pagar - 2025/26" leaves the blanks around the hyphen, hence
        // the two blanks in "A Pagar  202526".
        QVERIFY2(sugerido.endsWith("/A Pagar  202526.xlsx"), qPrintable(sugerido));
        const QString path = QDir::homePath() + "/pagar.xlsx";
        test::type(exportador, "EdtArquivo", path);
        test::click(exportador, "BtnExportar");
        QCOMPARE(test::readWorkbook(path).sheetName, "A Pagar  202526");
    }

    // Journey 3: the files of two selected entries, exported from the grid's menu under their types.
    void exportsTheFilesOfTheSelectedEntries()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        QTemporaryDir pastas;
        // Stores a file for an entry without using the window. job.take() has to succeed before
        // the test goes on, so the file is there when the next step looks for it.
        const auto guarda = [&](int lancamento, const QString& nome, const QByteArray& bytes, int tipo) {
            test::JobResult job;
            files::UploadFileComBD({{"Db_Lancamento", lancamento, 1, "Custas", "Fina"},
                                    test::writeFile(pastas.filePath(nome), bytes),
                                    {tipo, {}}},
                                   job);
            QVERIFY(job.take());
        };
        const int primeiro = chave(grid, 0);
        const int segundo = chave(grid, 1);
        // Neither entry may have files of its own at the start, or the exact file names and counts
        // below would not hold.
        QCOMPARE(journey
                     .scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Lancamento' "
                             "and CodigoOrigem in (?, ?)",
                             {primeiro, segundo})
                     .toInt(),
                 0);
        // Each file has its own content, so that after the export a name can be matched with the
        // right bytes. The types 19 and 20 come back as "Guia de recolhimento" and "Nota fiscal".
        guarda(primeiro, "boleto.pdf", "%PDF boleto", 19);
        guarda(segundo, "nota.docx", "PK nota", 20);
        guarda(chave(grid, 2), "outro.pdf", "%PDF de outro", 19); // Not selected, so not exported.

        test::clickRow(grid, 0);
        test::clickRow(grid, 1, Qt::ControlModifier);
        test::chooseInRowMenu(grid, 1, "Exportar Arquivo(s)");
        QWidget* dialogo = test::window("FrmImpressaoLancamento");
        test::click(dialogo, "chkTodos");
        test::type(test::child<QComboBox>(dialogo, "CmbPrefixo")->lineEdit(), "X");
        test::child<QComboBox>(dialogo, "CmbNome")->setCurrentText("Tipo do Arquivo");
        // setCurrentText() silently changes nothing in a list that lacks the text, so the choice
        // is read back.
        QCOMPARE(test::child<QComboBox>(dialogo, "CmbNome")->currentText(), "Tipo do Arquivo");
        test::click(dialogo, "BtnConfirmar");
        // Found as a child widget, so the dialog must be Qt's own and not the platform's, which
        // offers no widgets to drive.
        auto* picker = dialogo->findChild<QFileDialog*>("DlgEscolhePasta");
        QVERIFY(picker && picker->isVisible());
        const QString pasta = pastas.filePath("exportados");
        QVERIFY(QDir().mkpath(pasta));
        // The inner name field of QFileDialog, known by its object name, is filled directly with
        // the folder.
        test::child<QLineEdit>(picker, "fileNameEdit")->setText(pasta);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class still runs the file dialog's own version, as the method is virtual.
        static_cast<QDialog*>(picker)->accept();
        test::settle();
        test::finishTransfers();

        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        // A name is made of the prefix, the type's name, a hyphen, a running number and the file's
        // own extension: X, "Guia de recolhimento", -1, .pdf. The number goes on across the
        // entries.
        QCOMPARE(test::entriesOf(pasta), QStringList({"XGuia de recolhimento-1.pdf", "XNota fiscal-2.docx"}));
        QCOMPARE(test::readFile(pasta + "/XGuia de recolhimento-1.pdf"), "%PDF boleto");
        QCOMPARE(test::readFile(pasta + "/XNota fiscal-2.docx"), "PK nota");
        // The target folder is opened for the user once the export has ended.
        QCOMPARE(journey.opened.take(), {QUrl::fromLocalFile(pasta)});
        QVERIFY(!test::findWindow("FrmImpressaoLancamento"));

        // One of an entry's files becomes its guide. The module counts every file that it lists, a removed one too.
        guarda(primeiro, "velho.pdf", "%PDF velho", 19);
        journey.sql(
            "update Db_Arquivo set Bit_Ativo = false where Cod_Arquivo = (select max(Cod_Arquivo) from Db_Arquivo)");
        const QString guia = "select Cod_Arquivo from Db_Lancamento where Cod_Lancamento = ?";
        QVERIFY(journey.scalar(guia, {primeiro}).isNull());
        // Two rows were selected for the export. Going to row 1 and then to row 0 leaves row 0
        // alone selected and shown.
        test::clickRow(grid, 1);
        test::clickRow(grid, 0);
        test::waitFor([&] { return test::fileTiles(modulo).size() == 1; }, "the entry's file");
        // One tile but a count of two: the inactive file has no tile and is still counted.
        QCOMPARE(test::child<QLabel>(modulo, "LblTTLArquivoEncontrado")->text(), "2 arquivo(s) encontrado(s)");
        test::clickFileTile(modulo, 0);
        QVERIFY(test::fileCommand(modulo, "Definir como guia"));
        QCOMPARE(journey.scalar(guia, {primeiro}).toInt(),
                 journey
                     .scalar("select Cod_Arquivo from Db_Arquivo where TabelaOrigem = 'Db_Lancamento' "
                             "and CodigoOrigem = ?",
                             {primeiro})
                     .toInt());
        // The asterisk at the end of its caption marks the file that is the entry's guide.
        QVERIFY(test::fileTiles(modulo).constFirst().endsWith('*'));

        // Two files are not retyped at once, and the module says so under the progress entries' caption.
        guarda(primeiro, "recibo.pdf", "%PDF recibo", 19);
        test::clickRow(grid, 1);
        test::clickRow(grid, 0);
        test::waitFor([&] { return test::fileTiles(modulo).size() == 2; }, "the entry's files");
        test::clickFileTile(modulo, 0);
        // Shift extends the selection from the first tile to this one, so the double click, which
        // renames a single file, meets two.
        test::doubleClickFileCaption(modulo, 1, Qt::ShiftModifier);
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Andamento: Não é possivel renomear varios "
                                                          "arquivos ao mesmo tempo!\nSelecione um e tente novamente."});
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        // Nor do two files become the guide.
        const db::Value antes = journey.scalar(guia, {primeiro});
        QVERIFY(test::fileCommand(modulo, "Definir como guia"));
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Andamento: Selecione um arquivo para marcar como principal!"});
        // The guide set earlier must survive the refused attempt unchanged.
        QCOMPARE(journey.scalar(guia, {primeiro}), antes);

        // A picked file that cannot be read is refused without naming it, as the module's rules write it.
        test::pickFilesToAdd(modulo, {QDir::homePath() + "/sumiu.pdf"});
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Arquivo esta aberto em outro processo, verifique!"});
    }

    // The file panel's repository button asks for the selected entries, with the shown entry's case and type; the
    // scanner is handed the shown entry without its type.
    void opensTheRepositoryForTheSelectedEntries()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        // Row 2 is chosen before row 0, so the order of choice differs from the order of the grid
        // and the comparison can tell which one the request follows. Row 0, clicked last, is the
        // entry shown.
        test::clickRow(grid, 2);
        test::clickRow(grid, 0, Qt::ControlModifier);
        const AbreRepositorio pedido = test::repositoryRequest(modulo);
        QCOMPARE(pedido.listaCodigoOrigem, QList<int>({chave(grid, 0), chave(grid, 2)})); // in the order shown
        QCOMPARE(pedido.tabelaOrigem, "Db_Lancamento");
        QCOMPARE(pedido.tipoOrigem, "Tb_TpLancamento");
        QCOMPARE(pedido.modoOrigem, "FRMMODOFIN");
        const QString doLancamento = "select %1 from Db_Lancamento where Cod_Lancamento = ?";
        // The case and the type must be those of the shown entry in row 0, although two entries
        // are selected.
        QCOMPARE(pedido.codPasta, journey.scalar(doLancamento.arg("Cod_Pasta"), {chave(grid, 0)}).toInt());
        QCOMPARE(pedido.codTpOrigem, journey.scalar(doLancamento.arg("Cod_TpLancamento"), {chave(grid, 0)}).toInt());
        // A missing value reads as 0 on both sides and would compare equal, so the type must also
        // be above zero.
        QVERIFY(pedido.codTpOrigem > 0);

        QList<Digitalizar> scans;
        // Takes the place of the scanner: the request is recorded instead of being carried out.
        Navigation::provide<Digitalizar>([&](const Digitalizar& scan, QObject*) { scans.append(scan); });
        test::click(modulo, "BtnScannerArq");
        QCOMPARE(scans.size(), 1);
        QCOMPARE(scans[0].tabela, "Db_Lancamento");
        QCOMPARE(scans[0].codigo, chave(grid, 0));
        QCOMPARE(scans[0].codTipo, 0);
    }

    // A receipt's file is retyped at once, and the scanner is handed the receipt with no type.
    void retypesAndScansTheFilesOfAReceipt()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        escolheAba(modulo, "Recibos");
        ui::ResultGrid* grid = gridOf(modulo);
        test::clickGroupOf(grid, 0);
        const int recibo = grid->rows().cell(0, grid->rows().indexOf("Pk_COD_Recibo")).toInt();
        QTemporaryDir pasta;
        test::JobResult job;
        files::UploadFileComBD({{"Db_Recibo", recibo, 0, {}, "Fina"},
                                test::writeFile(pasta.filePath("recibo.pdf"), "%PDF recibo"),
                                {1, {}}},
                               job);
        const int arquivo = job.take().codArquivo;
        // The type 1 given to the upload is shown as "Não informado". The comparison covers the
        // whole list, so the receipt must have just this file.
        test::waitFor([&] { return test::fileTiles(modulo) == QStringList{"Não informado"}; }, "the receipt's file");

        test::clickFileTile(modulo, 0);
        QVERIFY(test::fileCommand(modulo, "Renomear"));
        test::chooseFileType("Comprovante");
        test::waitFor([&] { return test::fileTiles(modulo) == QStringList{"Comprovante"}; }, "the new caption");
        // "Comprovante" is the type with key 10; the choice must have been stored at once, without
        // any further confirmation.
        QCOMPARE(journey.scalar("select Cod_TpArquivo from Db_Arquivo where Cod_Arquivo = ?", {arquivo}).toInt(), 10);
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));

        QList<std::pair<Digitalizar, QString>> scans;
        // Records the window of the opener as well, because the scanner's request must come from
        // the finance window itself.
        Navigation::provide<Digitalizar>([&](const Digitalizar& scan, QObject* opener) {
            scans.append({scan, qobject_cast<QWidget*>(opener)->window()->objectName()});
        });
        test::click(modulo, "BtnScannerArq");
        QCOMPARE(scans.size(), 1);
        QCOMPARE(scans[0].first.tabela, "Db_Recibo");
        QCOMPARE(scans[0].first.codigo, recibo);
        QCOMPARE(scans[0].first.codTipo, 0);
        QCOMPARE(scans[0].second, "FrmModoFin");
    }

    // Journey 4: a command that fails on its second entry tells the user, logs which, and keeps its form.
    void aFailingCommandKeepsItsFormAndChangesNothing()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        const QList<int> chaves = selecionaAbertos(grid, 3);
        QCOMPARE(chaves.size(), 3);
        // Settles the second selected entry behind the grid's back. The grid still shows it as
        // open, so the command goes ahead and fails in the procedure.
        journey.sql("update Db_Lancamento set Dt_Baixa = date '2026-01-05' where Cod_Lancamento = ?", {chaves[1]});

        QWidget* form = abreComando(modulo, "PnlBotao11");
        journey.dialogs.answer("Não");
        test::click(form, "LblCommit");
        const QStringList ditos = journey.dialogs.takeTexts();
        QCOMPARE(ditos.size(), 1);
        const QString falha = QString("Lançamento %1: já foi baixado em 05/01/2026.").arg(chaves[1]);
        // Only the beginning, the entry's own message and the closing question are fixed; whatever
        // the server adds between them is left open.
        QVERIFY2(ditos[0].startsWith("Quorvan - Fina: A rotina não foi concluída.\nERRO: ") && ditos[0].contains(falha)
                     && ditos[0].endsWith("Deseja visualizar o log?"),
                 qPrintable(ditos[0]));
        QVERIFY(test::findWindow("FrmCampos"));
        QVERIFY2(logDoDia().startsWith("ERRO: ") && logDoDia().contains(falha), qPrintable(logDoDia()));
        QVERIFY(logDoDia().endsWith("\r\n\r\n\r\nQuorvan - ZUNT\r\n"));
        // The one settled entry is that which the test settled itself. The first entry, handled
        // before the failure, must have been rolled back, and so must its log row.
        QCOMPARE(quantosBaixados(journey, chaves), 1);
        QCOMPARE(journey.scalar("select count(*) from Db_LogFina where Dt_Log >= current_date").toInt(), 0);

        // Another tab would leave the form without its entries: the user is asked, and No keeps both.
        auto* abas = test::child<QTabBar>(modulo, "ScrollTopMenu");
        journey.dialogs.answer("Não");
        // The change of tab is refused by the answer "Não": the tab bar returns to index 0, and
        // the form and the three selected rows stay.
        abas->setCurrentIndex(1);
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Baixar: Deseja Fechar esta janela de Baixar?"});
        QCOMPARE(abas->currentIndex(), 0);
        QVERIFY(test::findWindow("FrmCampos"));
        QCOMPARE(grid->selectedRows().size(), 3);
    }

    // A tab whose search has no Mostra_Log_Hide runs no command: the user is asked, and either answer keeps the form.
    void aTabWithoutTheLogColumnRunsNoCommand()
    {
        test::Journey journey;
        // Returns the rows of the usual search with a few of its columns, Mostra_Log_Hide not
        // among them. The keys and the sum are kept, so that selecting and opening the command
        // still work.
        journey.sql("create function FN_FINA_SemLog(p_argumento text) returns table (\"Pasta\" text, "
                    "\"Situação\" text, \"PK_COD_Lancamento\" integer, \"PK_Cod_Pasta\" integer, "
                    "\"campo_sum\" numeric) language sql stable as $$ select \"Pasta\", \"Situação\", "
                    "\"PK_COD_Lancamento\", \"PK_Cod_Pasta\", \"campo_sum\" from "
                    "FN_FINA_BuscaLancamentos(p_argumento, 'PAGAR') $$");
        journey.sql("update Sys_MenuFina set Busca = 'FN_FINA_SemLog(@argumento)' where Cod_MenuFina = 1");
        QWidget* modulo = abreModulo(journey);
        const QList<int> chaves = selecionaAbertos(gridOf(modulo), 2);
        QCOMPARE(chaves.size(), 2);
        QWidget* form = abreComando(modulo, "PnlBotao11");
        // The form opens normally and the missing column is noticed only at the commit. Both
        // answers are tried on the same form, since neither closes it.
        for (const char* resposta : {"Sim", "Não"}) {
            journey.dialogs.answer(resposta);
            test::click(form, "LblCommit");
            // take() gives whole messages and not only texts, because the caption and the buttons
            // are checked too.
            const QList<messages::Message> ditos = journey.dialogs.take();
            QCOMPARE(ditos.size(), 1);
            QCOMPARE(ditos[0].caption, "Quorvan - Aviso");
            QCOMPARE(ditos[0].text, "Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, verifique a função de busca.");
            QCOMPARE(ditos[0].buttons, (QStringList{"Sim", "Não"}));
            QVERIFY(test::findWindow("FrmCampos"));
        }
        QCOMPARE(quantosBaixados(journey, chaves), 0);
    }

    // A command whose answer is not "OKPR" failed: what it wrote is undone, so that confirming again does it once.
    void aCommandThatAnswersAFailureLeavesNothingWritten()
    {
        test::Journey journey;
        // Replaces the routine by one statement that really settles the entries and then answers
        // 'AVISO' with the number of rows updated. The writing succeeds, so only the program's
        // reaction to the answer can undo it.
        journey.sql("update Sys_BotaoMenuFina set Rotina = 'with u as (update Db_Lancamento set Dt_Baixa = "
                    "@Dt_Baixa::date where Cod_Lancamento = any (fina_chaves(@PK_LIST::text)) returning 1) "
                    "select ''AVISO'', ''Baixa interrompida após '' || count(*) || '' lançamento(s).'' from u' "
                    "where Cod_BotaoMenu = 11");
        QWidget* modulo = abreModulo(journey);
        const QList<int> chaves = selecionaAbertos(gridOf(modulo), 2);
        QWidget* form = abreComando(modulo, "PnlBotao11");
        journey.dialogs.answer("Não");
        test::click(form, "LblCommit");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Fina: A rotina não foi concluída.\nBaixa interrompida após 2 lançamento(s).\n\n"
                             "Deseja visualizar o log?"});
        QVERIFY(test::findWindow("FrmCampos"));
        QVERIFY(logDoDia().startsWith("Baixa interrompida após 2 lançamento(s).\r\n"));
        // The answer spoke of 2 entries, and yet none may remain settled.
        QCOMPARE(quantosBaixados(journey, chaves), 0);
    }

    /// Another workstation that holds the lower of two entries and then takes the higher gets it at once, though the
    /// grid lists the higher first: the command takes its entries in the order of their keys, waits, and settles both.
    void twoWorkstationsSettlingTheSameEntriesWaitForEachOther()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        const int situacao = grid->rows().indexOf("Situação");
        // Looks for two open rows whose order in the grid is the reverse of their keys' order. A
        // command that locked its entries as listed would then take the higher key first. Testing
        // linhas in both conditions ends the two loops at the first pair.
        std::optional<std::pair<int, int>> linhas; // The higher key listed first.
        for (int primeira = 0; !linhas && primeira < grid->rows().size(); ++primeira) {
            for (int segunda = primeira + 1; !linhas && segunda < grid->rows().size(); ++segunda) {
                if (grid->rows().cell(primeira, situacao).toString() == "Em aberto"
                    && grid->rows().cell(segunda, situacao).toString() == "Em aberto"
                    && chave(grid, primeira) > chave(grid, segunda))
                    linhas = {primeira, segunda};
            }
        }
        // Checked before the pair is used, because reading an empty optional is undefined.
        QVERIFY(linhas);
        const int alta = chave(grid, linhas->first);
        const int baixa = chave(grid, linhas->second);
        test::clickRow(grid, linhas->first);
        test::clickRow(grid, linhas->second, Qt::ControlModifier);
        QWidget* form = abreComando(modulo, "PnlBotao11");

        // The thread uses both flags by reference, so it must be joined before they go out of
        // scope. No check that could return early stands between its start and the join.
        std::atomic<bool> segura = false;
        std::atomic<bool> pegouAlta = false;
        std::thread outra([&, parameters = journey.parameters()] {
            db::Connection db(parameters);
            // A second connection for watching. PostgreSQL keeps its view of pg_stat_activity for
            // the length of a transaction, so inside the locking transaction the repeated query
            // could go on giving its first answer.
            db::Connection vigia(parameters);
            const auto travada = [&](int codigo) {
                db.query({"select 1 from Db_Lancamento where Cod_Lancamento = ? for update", {codigo}});
            };
            // An exception leaving the thread's function would end the program. A failure is
            // therefore caught, pegouAlta stays false, and the main thread reports it after the
            // join.
            try {
                db.transaction([&] {
                    // Limits each wait for a lock to 300 ms within this transaction. If the
                    // command already held the higher entry, the second lock would fail soon
                    // instead of ending in a deadlock between the two.
                    db.execute({"set local lock_timeout = '300ms'"});
                    travada(baixa);
                    segura = true;
                    const db::Statement esperando{"select count(*) from pg_stat_activity "
                                                  "where datname = current_database() and wait_event_type = 'Lock'"};
                    // Waits until the command is blocked by the lower entry, for at most 500 times
                    // 20 ms, which is about 10 seconds. Only then does taking the higher one show
                    // what the command holds meanwhile.
                    for (int vez = 0; vez < 500 && vigia.query(esperando).scalar().toInt() == 0; ++vez)
                        QThread::msleep(20);
                    travada(alta);
                    pegouAlta = true;
                });
            } catch (const db::Error&) {
            }
        });
        test::waitFor([&] { return segura.load(); }, "the other workstation's lock");
        journey.dialogs.answer("Não");
        journey.dialogs.answer("Não");
        // Returns when the command has finished, which needs the other transaction to end first.
        // The thread gets there by itself, without any help from this one.
        test::click(form, "LblCommit");
        outra.join();

        QVERIFY(pegouAlta);
        QCOMPARE(journey.dialogs.takeTexts(),
                 (QStringList{"Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?",
                              "Quorvan - Aviso: Rotina concluida. Deseja Atualizar as Informações?\n"
                              "Lembre-se, os campos serão atualizados e os grupos fechados."}));
        QCOMPARE(quantosBaixados(journey, {alta, baixa}), 2);
    }

    /// While another workstation holds the entries, the command's procedure waits on a worker: its form is busy, the
    /// module starts no other command nor asks to close the form, and once the entries are let go the procedure runs
    /// once and is told as done.
    void aCommandThatWaitsForTheDatabaseKeepsTheWindowsLiveAndRunsOnce()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        const QList<int> chaves = selecionaAbertos(gridOf(modulo), 2);
        QWidget* form = abreComando(modulo, "PnlBotao11");
        auto* confirma = test::child<QWidget>(form, "LblCommit");

        // Locked before the press, so that the command is certain to wait.
        EntradasPresas outra(journey.parameters(), chaves);
        pressiona(confirma);
        esperaTrava(journey);
        // The disabled button is what keeps a second press from starting the procedure twice; both
        // further presses are tried to prove it.
        QVERIFY(!confirma->isEnabled());
        pressiona(confirma);
        pressiona(test::child<QWidget>(modulo, "PnlBotao11"));
        QVERIFY2(journey.dialogs.isEmpty(), qPrintable(journey.dialogs.takeTexts().join('|')));
        QVERIFY(test::findWindow("FrmCampos"));
        test::type(test::child(modulo, "BtnPesqModoFin"), "x"); // The module takes keys meanwhile.
        QCOMPARE(test::child<QLineEdit>(modulo, "BtnPesqModoFin")->text(), "x");

        // Queued only now, after the check that no dialog has appeared. The two answers belong to
        // the questions that follow a finished command.
        journey.dialogs.answer("Não");
        journey.dialogs.answer("Não");
        outra.solta();
        // Lets the worker end and its questions be answered before the messages are taken.
        test::settle();
        QCOMPARE(journey.dialogs.takeTexts(),
                 (QStringList{"Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?",
                              "Quorvan - Aviso: Rotina concluida. Deseja Atualizar as Informações?\n"
                              "Lembre-se, os campos serão atualizados e os grupos fechados."}));
        QVERIFY(!test::findWindow("FrmCampos"));
        // Two rows for two entries mean one run. A press accepted during the wait would have left
        // more rows or an error message.
        QCOMPARE(journey
                     .scalar("select count(*) from Db_LogFina where Acao = 'BAIXA' and Cod_Lancamento in ("
                             + listaSql(chaves) + ")")
                     .toInt(),
                 2);
    }

    /// The removal of an entry that another workstation holds waits on a worker, and the entry's commands take
    /// nothing until it has been answered.
    void aRemovalThatWaitsForTheDatabaseTakesNoSecondPress()
    {
        test::Journey journey;
        QWidget* modulo = abreModulo(journey);
        ui::ResultGrid* grid = gridOf(modulo);
        auto* comandos = test::child<QWidget>(modulo, "PnlBtnLCTO");
        // The search chooses no entry for the user.
        QCOMPARE(grid->selectedCount(), 0);
        QCOMPARE(test::child<ui::DetailPane>(modulo, "PnlInformacao")->stateText(), "Aguardando lançamento");
        QVERIFY(!comandos->isVisible());
        // Selecting an entry is what brings its commands into view, so the test waits for them
        // before it presses one.
        const QList<int> chaves = selecionaAbertos(grid, 1);
        test::waitFor([&] { return comandos->isVisible(); }, "the entry's commands");

        EntradasPresas outra(journey.parameters(), chaves);
        // The answer must be ready before the press, because the question is raised at once,
        // before the removal reaches the locked row.
        journey.dialogs.answer("Sim");
        pressiona(test::child<QWidget>(modulo, "PnlDeletarLCTO"));
        esperaTrava(journey);
        // Only the question has been shown so far. Taking it leaves the list empty, so that a
        // second question would be noticed after the next press.
        QCOMPARE(journey.dialogs.take().size(), 1);
        QVERIFY(!comandos->isEnabled());
        pressiona(test::child<QWidget>(modulo, "PnlDeletarLCTO"));
        QVERIFY(journey.dialogs.isEmpty());

        outra.solta();
        test::settle();
        // Once the removal has been answered, the commands must accept presses again.
        QVERIFY(comandos->isEnabled());
        QCOMPARE(journey.scalar("select Bit_Ativo from Db_Lancamento where Cod_Lancamento = ?", {chaves[0]}).toBool(),
                 false);
        QCOMPARE(chave(grid, grid->focusedRow()), chaves[0]); // Until the next search.
    }

    /// A command that the server ends for a conflict with another workstation runs once more; a second conflict is
    /// told in the user's words, and nothing is settled.
    void aConflictWithAnotherWorkstationIsRetriedOnceThenTold_data()
    {
        // Qt Test runs the test of the same name once for each row, with the number of conflicts
        // that the server is to produce.
        QTest::addColumn<int>("conflitos");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }

    void aConflictWithAnotherWorkstationIsRetriedOnceThenTold()
    {
        QFETCH(int, conflitos);
        test::Journey journey;
        // A sequence is used as the counter because nextval() is not undone by a rollback, so
        // failed attempts stay counted. With one conflict the first attempt draws 1 and fails, and
        // the next draws 2 and passes; with two, both the first attempt and its repetition fail.
        journey.sql("create sequence conflitos");
        journey.sql(QString("create function conflito() returns trigger language plpgsql security definer as $$ "
                            "begin if nextval('conflitos') <= %1 then "
                            "raise exception 'deadlock detected' using errcode = 'deadlock_detected'; end if; "
                            "return null; end $$")
                        .arg(conflitos));
        // Fires once for each update statement, before any row is touched, and raises the same
        // error code as a real deadlock.
        journey.sql("create trigger conflito before update on Db_Lancamento for each statement "
                    "execute function conflito()");
        QWidget* modulo = abreModulo(journey);
        const QList<int> chaves = selecionaAbertos(gridOf(modulo), 2);
        QWidget* form = abreComando(modulo, "PnlBotao11");
        journey.dialogs.answer("Não"); // Not the log.
        // The question about loading the grid again follows only a success, so its answer is
        // queued only in that case.
        if (conflitos == 1)
            journey.dialogs.answer("Não"); // Nor the grid again.
        test::click(form, "LblCommit");

        const QStringList ditos = journey.dialogs.takeTexts();
        if (conflitos == 1) {
            // value(0) gives an empty text when nothing was said, so the comparison fails in an
            // orderly way instead of reading beyond the list.
            QCOMPARE(ditos.value(0), "Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?");
            QCOMPARE(quantosBaixados(journey, chaves), 2);
        } else {
            QCOMPARE(ditos, QStringList{"Quorvan - Fina: A rotina não foi concluída.\nERRO: Outra estação de trabalho "
                                        "estava alterando os mesmos registros ao mesmo tempo, e nada foi gravado. "
                                        "Tente novamente.\n\nDeseja visualizar o log?"});
            QVERIFY(test::findWindow("FrmCampos"));
            QCOMPARE(quantosBaixados(journey, chaves), 0);
        }
    }
};

QUORVAN_TEST_MAIN(Finance)
#include "tst_finance.moc"
