/*
 * Drives the repository window, FrmRepositorio, through its own widgets and checks the tiles,
 * dialogs, database rows and job requests that result. The window is opened directly through
 * Navigation or from the panels of the case and task windows, and tiles are found by their title.
 * Where documents would be generated, a Gravador usually takes the place of the real jobs and
 * hands out ids that the test ends when it chooses, since the window stays open until its jobs
 * end. The last tests leave the window aside and check the demo report function in SQL and the
 * planning of jobs.
 */
#include "documents/dispatch.h"
#include "documents/rules.h"
#include "files/transfers.h"
#include "platform/paths.h"
#include "progress/fixture.h"
#include "shared/navigation.h"
#include "support/cards.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/test.h"
#include "support/transfers.h"
#include "tasks/fixture.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

#include <atomic>
#include <thread>

using namespace quorvan;
using namespace quorvan::test;
using documents::JobModelo;
using documents::PedidoJob;

namespace {

// Returns once the list has left the Loading state, whatever state follows, so it does not promise
// that there are tiles. Tests that open the window from a panel look it up by themselves instead.
QWidget* abreRepositorio(const AbreRepositorio& pedido)
{
    Navigation::open(pedido, nullptr);
    QWidget* janela = window("FrmRepositorio");
    waitFor([&] { return child<ui::CardList>(janela, "ScrollGrid")->state() != ui::StatePane::State::Loading; },
            "the models");
    return janela;
}

ui::CardList* tiles(const QWidget* janela)
{
    return child<ui::CardList>(janela, "ScrollGrid");
}

// The first line of a card holds the model's or file's title. The order is that of the list, so
// comparing the result also checks the sorting.
QStringList titulos(const QWidget* janela)
{
    QStringList titulos;
    for (const ui::Card& card : tiles(janela)->cards())
        titulos.append(card.lines.first().value.text);
    return titulos;
}

// Gives the card's key, which is what clickCard and doubleClickCard take. A title that is not
// listed ends the whole run through qFatal, which does not return, so no value is needed after the
// loop.
int tile(const QWidget* janela, const QString& titulo)
{
    for (const ui::Card& card : tiles(janela)->cards()) {
        if (card.lines.first().value.text == titulo)
            return card.key;
    }
    qFatal("no tile %s", qPrintable(titulo));
}

// The current card is a reference whose index points into cards(). With no current card the result
// is a null string, so a comparison with a title fails instead of reading out of range.
QString selecionado(const QWidget* janela)
{
    const std::optional<ui::CardRef> atual = tiles(janela)->current();
    return atual ? tiles(janela)->cards()[atual->index].lines.first().value.text : QString();
}

// Replaces what the box holds and sends it with Return. An empty text types nothing but still
// presses Return, which brings the full list back.
void pesquisa(QWidget* janela, const QString& texto)
{
    auto* caixa = child<QLineEdit>(janela, "BtnPesqRepositorio");
    caixa->clear();
    type(caixa, texto);
    press(caixa, Qt::Key_Return);
    waitFor([&] { return tiles(janela)->state() != ui::StatePane::State::Loading; }, "the search");
}

/// Records what the dispatch is asked to start, and answers with ids of jobs that end when the test says so.
struct Gravador {
    // Kept in the order of arrival. The position gives the id: the first request is answered with
    // 100001, the second with 100002.
    QList<PedidoJob> pedidos;
    QStringList janelas; ///< Over which each job would ask.

    // The registered function captures this, so the Gravador must be alive whenever a job of that
    // kind is started.
    void registra(JobModelo job)
    {
        documents::registraJob(job, [this](const PedidoJob& pedido) {
            // Appended before the id is worked out, because the id is built from the new size and
            // terminaTodos counts from 1 in the same way.
            pedidos.append(pedido);
            janelas.append(pedido.janela ? pedido.janela->objectName() : QString());
            return primeiro + int(pedidos.size());
        });
    }

    // Emits the end of each recorded request's id, so two requests end 100001 and 100002. Clearing
    // pedidos between rounds starts the ids again at 100001, which is fine only once the earlier
    // round has ended.
    void terminaTodos()
    {
        for (int i = 1; i <= pedidos.size(); ++i)
            emit files::transfers().jobEnded(primeiro + i);
    }

    static constexpr int primeiro = 100000;
};

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which supply the rows for
// the slot of the same name. A failed QCOMPARE or QVERIFY returns from the slot at once, so
// whatever must be undone is left to destructors and scope guards.
class TestRepository : public QObject {
    Q_OBJECT

private slots:
    // The steps build on each other: the model created here is then edited and at last removed.
    // The active rows go from 7 to 8 with the new model and to 6 once two are removed, while the
    // tiles go from 5 to 6 and then 4, as not every active model is offered for this table.
    void searchesCreatesEditsAndRemovesModels()
    {
        Office office;
        QWidget* janela = abreRepositorio({.listaCodigoOrigem = {1}, .tabelaOrigem = "Db_Andamento"});
        // Without a case only the models are offered; the model for financial entries is not among them.
        QVERIFY(child<QWidget>(janela, "PnlRepositorio")->isVisible());
        QVERIFY(!child<QWidget>(janela, "PnlProcAndamento")->isVisible());
        QCOMPARE(titulos(janela),
                 QStringList({"Andamentos do processo em Excel", "Petição de juntada de documentos", "Petição inicial",
                              "Petição inicial (formato .doc)", "Resumo dos andamentos"}));
        // Capitals find a title written in small letters, so the search ignores case.
        pesquisa(janela, "RESUMO");
        QCOMPARE(titulos(janela), QStringList{"Resumo dos andamentos"});
        pesquisa(janela, "");

        // Without a case the models' commands wait for a click on their tab.
        QVERIFY(!child<QWidget>(janela, "PnlNovo")->isVisible());
        click(janela, "PnlRepositorio");
        // The click on the tab loads the list again, so the commands and tiles are used only after
        // the content is back.
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        QVERIFY(child<QWidget>(janela, "PnlDeletar")->isVisible());
        // The window opens the model form itself, whatever the search of the models names.
        office.sql("update Sys_Pesquisa set FnCampos = null, Tabela_Commit = null, Coluna_Where = null "
                   "where Chave = 'Tb_Repositorio'");
        click(janela, "PnlNovo");
        QWidget* form = window("FrmCampos");
        QCOMPARE(form->windowTitle(), "Cadastro de repositório");
        type(field(form, "Título"), "Procuração ad judicia");
        // Choosing the report kind is what makes the data function required, so the first attempt
        // to save is refused while that field is still blank.
        chooseItem(field(form, "Tipo de modelo"), "Relatório");
        chooseItem(field(form, "Tipo do arquivo gerado"), "Procuração");
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Informe a função de dados do relatório."});
        // A valid call followed by a second statement. The field is judged as a whole, so a good
        // beginning does not let the rest through.
        type(field(form, "Função de dados"), "FN_REPO_RelatorioAndamentos(@COD_ORIGEM); drop table Db_Arquivo");
        click(form, "LblCommit");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: A função de dados deve ser a chamada de uma só função, como "
                             "FN_Exemplo(@COD_ORIGEM)."});
        chooseItem(field(form, "Tipo de modelo"), "Arquivo PDF");
        qobject_cast<QLineEdit*>(field(form, "Função de dados"))->clear();
        // This ties the model to the table the window was opened for, without which its tile would
        // not be expected in the list below.
        chooseItem(field(form, "Oferecido para"), "Andamentos");
        // The extension is in capitals on purpose of the check below: the stored address ends in
        // .pdf, and the file's own name gives way to one built from the model's code.
        pickFile(field(form, "Arquivo do modelo"),
                 writeFile(platform::PastaTemporaria() + "/Procuração.PDF", "%PDF-1.4 procuração"));
        // The server's refusal is captioned with the record's kind as the window that asked writes it, with its
        // capital; the form stays with what was typed.
        office.sql("create function recusaModelo() returns trigger language plpgsql as "
                   "$$ begin raise exception 'Modelo recusado.'; end $$");
        // The trigger fails the insert inside the database, after the form's own checks have
        // passed, so the message comes from the server and not from the form.
        office.sql("create trigger recusaModelo before insert on Tb_Repositorio for each row "
                   "execute function recusaModelo()");
        click(form, "LblCommit");
        const QStringList recusa = office.dialogs.takeTexts();
        QCOMPARE(recusa.size(), 1);
        QVERIFY2(recusa[0].startsWith("Quorvan - Repositório: ") && recusa[0].contains("Modelo recusado."),
                 qPrintable(recusa[0]));
        QVERIFY(findWindow("FrmCampos"));
        office.sql("drop trigger recusaModelo on Tb_Repositorio");
        // The same form is sent again without retyping, so the row read below also shows that the
        // refusal lost nothing.
        click(form, "LblCommit");
        // The model's file goes up as a transfer, so the form, the row and the tile are checked
        // only after it has ended.
        finishTransfers();
        QVERIFY(!findWindow("FrmCampos"));

        const db::Row novo = office
                                 .sql("select Cod_Repositorio, Cod_ModeloRepositorio, Cod_TpArquivo, Caminho "
                                      "from Tb_Repositorio where Titulo = 'Procuração ad judicia'")
                                 .first();
        const int codigo = novo[0].toInt();
        // New codes lie above those of the ready models, such as 101 and 104. The code also names
        // the stored file: 1000 would give caminho1000.pdf.
        QVERIFY(codigo >= 1000);
        // Kind 1 is the PDF chosen last, not the report tried first, and 5 is the type
        // "Procuração" of the generated file.
        QCOMPARE(novo[1].toInt(), 1);
        QCOMPARE(novo[2].toInt(), 5);
        QCOMPARE(novo[3].toString(),
                 Session::current().store()->address({"repositorio", QString("caminho%1.pdf").arg(codigo)}));
        waitFor([&] { return titulos(janela).size() == 6; }, "the new model");
        QCOMPARE(selecionado(janela), "Procuração ad judicia");

        // Editing takes one model at a time.
        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"), Qt::ControlModifier);
        click(janela, "PnlEditar");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Não é possivel editar varios repositórios, selecione apenas um e "
                             "tente novamente!"});
        clickCard(tiles(janela), tile(janela, "Procuração ad judicia"));
        click(janela, "PnlEditar");
        form = window("FrmCampos");
        QCOMPARE(form->windowTitle(), "Edição de repositório");
        auto* titulo = qobject_cast<QLineEdit*>(field(form, "Título"));
        QCOMPARE(titulo->text(), "Procuração ad judicia");
        titulo->clear();
        type(titulo, "Procuração geral");
        click(form, "LblCommit");
        finishTransfers();
        waitFor([&] { return titulos(janela).contains("Procuração geral"); }, "the edited model");
        QCOMPARE(selecionado(janela), "Procuração geral");
        QCOMPARE(office.scalar("select count(*) from Tb_Repositorio where Bit_Ativo").toInt(), 8);

        // Removing asks first; "Não" keeps the model.
        office.dialogs.answer("Não");
        click(janela, "PnlDeletar");
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(office.scalar("select Bit_Ativo from Tb_Repositorio where Cod_Repositorio = ?", {codigo}).toBool(),
                 true);
        // The removed models' tiles go and the last tile left is selected alone; the list is not searched again,
        // which would show this new title.
        office.sql("update Tb_Repositorio set Titulo = 'Petição renomeada' where Titulo = 'Petição inicial'");
        // "Não" left the edited model selected, so this click adds a second one and the removal
        // takes both.
        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"), Qt::ControlModifier);
        office.dialogs.answer("Sim");
        click(janela, "PnlDeletar");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Deseja remover definitivamente a(s) opção(ões) escolhida(s)?"});
        waitFor([&] { return titulos(janela).size() == 4; }, "the list without the models");
        QCOMPARE(titulos(janela), QStringList({"Andamentos do processo em Excel", "Petição de juntada de documentos",
                                               "Petição inicial", "Petição inicial (formato .doc)"}));
        QCOMPARE(tiles(janela)->selection().size(), 1);
        QCOMPARE(selecionado(janela), "Petição inicial (formato .doc)");
        QCOMPARE(office.scalar("select count(*) from Tb_Repositorio where Bit_Ativo").toInt(), 6);
        // Removal keeps the row, turns Bit_Ativo off and notes the user who did it, here user 1,
        // which gives "f|1". As concat_ws skips nulls, a row without that user would give only
        // "f".
        QCOMPARE(office
                     .scalar("select concat_ws('|', Bit_Ativo, Cod_UserRemovido) from Tb_Repositorio "
                             "where Cod_Repositorio = ?",
                             {codigo})
                     .toString(),
                 "f|1");
        screenshot(janela, "repository-models");
    }

    /// The window can be opened without the right to use models (from the task grid, for one), so the model form
    /// asks the rights of the models' search, and the removal procedure answers a refusal that stops the removals.
    void theModelsAskTheirRights()
    {
        Office office;
        // Denies one rule to user 1, the user the tests work as. The window still opens and lists
        // its models, while adding, editing and removing are each refused with their own message.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, 124, false)");
        QWidget* janela = abreRepositorio({.listaCodigoOrigem = {1}, .tabelaOrigem = "Db_Andamento"});
        click(janela, "PnlRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        click(janela, "PnlNovo");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Usuário sem permissão para adicionar repositório"});
        click(janela, "PnlEditar");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Usuário sem permissão para editar repositório"});
        QVERIFY(!findWindow("FrmCampos"));

        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"), Qt::ControlModifier);
        office.dialogs.answer("Sim");
        click(janela, "PnlDeletar");
        // The question still comes first, as the right is checked only when the removal itself
        // runs. There is a single refusal, and all 7 active rows and 5 tiles remain.
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Aviso: Deseja remover definitivamente a(s) opção(ões) escolhida(s)?",
                              "Quorvan - Aviso: Usuário sem permissão para adicionar arquivos."}));
        QCOMPARE(office.scalar("select count(*) from Tb_Repositorio where Bit_Ativo").toInt(), 7);
        QCOMPARE(titulos(janela).size(), 5);
    }

    /// Removal goes model by model and stops at the first that the procedure refuses: those before it stay removed
    /// and lose their tiles, the refused one and those after it stay listed and active.
    void aRefusedRemovalStopsThoseAfterIt()
    {
        Office office;
        QWidget* janela = abreRepositorio({.listaCodigoOrigem = {1}, .tabelaOrigem = "Db_Andamento"});
        click(janela, "PnlRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        // The three are picked in the order of the list, so the removal meets one that works, then
        // the one refused, then one it must never reach.
        clickCard(tiles(janela), tile(janela, "Petição de juntada de documentos"));
        clickCard(tiles(janela), tile(janela, "Petição inicial"), Qt::ControlModifier);
        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"), Qt::ControlModifier);
        // Another user removes the second meanwhile.
        office.sql("update Tb_Repositorio set Bit_Ativo = false where Titulo = 'Petição inicial'");
        office.dialogs.answer("Sim");
        click(janela, "PnlDeletar");
        // Exactly one tile goes, from 5 to 4, so the count tells that the first removal has
        // reached the list.
        waitFor([&] { return titulos(janela).size() == 4; }, "the list without the removed model");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Aviso: Deseja remover definitivamente a(s) opção(ões) escolhida(s)?",
                              "Quorvan - Aviso: Este registro não existe mais ou já foi removido."}));
        // "Petição inicial" keeps its tile although its row is now inactive, since the list drops
        // just what this window removed and is not read again.
        QCOMPARE(titulos(janela), QStringList({"Andamentos do processo em Excel", "Petição inicial",
                                               "Petição inicial (formato .doc)", "Resumo dos andamentos"}));
        QCOMPARE(tiles(janela)->selection().size(), 1);
        QCOMPARE(selecionado(janela), "Resumo dos andamentos");
        QCOMPARE(office
                     .scalar("select concat_ws('|', Bit_Ativo, Cod_UserRemovido) from Tb_Repositorio "
                             "where Titulo = 'Petição de juntada de documentos'")
                     .toString(),
                 "f|1");
        QCOMPARE(office.scalar("select Bit_Ativo from Tb_Repositorio where Titulo = 'Resumo dos andamentos'").toBool(),
                 true);
        // The command must come back after a run that stopped early, or the user could not try
        // again with what is left.
        QVERIFY(child<QWidget>(janela, "PnlDeletar")->isEnabled());
    }

    /// What an edit reads first is dropped when another model is selected meanwhile, so that it never opens the one
    /// left; "Novo", which no selection concerns, opens its form all the same.
    void aChangeOfSelectionDropsTheEditButNotTheNewModel()
    {
        Office office;
        QWidget* janela = abreRepositorio({.listaCodigoOrigem = {1}, .tabelaOrigem = "Db_Andamento"});
        click(janela, "PnlRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"));

        // The presses go in before the window hears from its worker.
        QTest::mouseClick(child<QWidget>(janela, "PnlEditar"), Qt::LeftButton);
        clickCard(tiles(janela), tile(janela, "Petição inicial"));
        QVERIFY(!findWindow("FrmCampos"));
        QCOMPARE(selecionado(janela), "Petição inicial");

        QTest::mouseClick(child<QWidget>(janela, "PnlNovo"), Qt::LeftButton);
        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"));
        // The title tells the two forms apart: "Cadastro" is a new model and "Edição" an edit, so
        // a late form from the dropped edit would fail here.
        QCOMPARE(window("FrmCampos")->windowTitle(), "Cadastro de repositório");
        QVERIFY(office.dialogs.isEmpty());
    }

    // Opens the window three times from the progress tab: to generate a model for two entries, to
    // link one of the case's files to them, and to be refused because one entry is locked.
    void theFilePanelOpensItForTheSelectedEntries()
    {
        Office office;
        addEntries(office);
        Gravador gravador;
        gravador.registra(JobModelo::Pdf);
        // Files are linked by jobs of the Clone kind and the model chosen first is of the Pdf
        // kind, so both rounds end up in the recorder and nothing is generated.
        gravador.registra(JobModelo::Clone);
        office.sql("insert into Db_Arquivo (Cod_Arquivo, TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho, "
                   "Nome_Original) values (9100, 'Db_Andamento', 9002, 4, 'http://x/docdigitais/ARQ_9100.PDF', "
                   "'Réplica.pdf')");

        const ProgressTab aba = ProgressTab::open();
        // The jobs are expected in this same order, 9003 and then 9001.
        aba.select({9003, 9001});
        aba.click("BtnRepositorioArq");
        QWidget* janela = window("FrmRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        // The case's menu names the progress tab; the people's is always there.
        QVERIFY(child<QWidget>(janela, "PnlProcAndamento")->isVisible());
        QVERIFY(child<QWidget>(janela, "PnlPessoa")->isVisible());

        doubleClickCard(tiles(janela), tile(janela, "Petição de juntada de documentos"));
        QCOMPARE(gravador.pedidos.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const PedidoJob& pedido = gravador.pedidos[i];
            QCOMPARE(pedido.codigos, QList<int>{i == 0 ? 9003 : 9001});
            QCOMPARE(pedido.codRepositorio, 101);
            QCOMPARE(pedido.codModelo, 1);
            QCOMPARE(pedido.codPasta, 30);
            QCOMPARE(pedido.codTpArquivo, 4);
            QCOMPARE(pedido.tabelaOrigem, "Db_Andamento");
            QCOMPARE(pedido.tipoOrigem, "Tb_TpAndamento");
            QCOMPARE(pedido.modulo, "Proc");
            QCOMPARE(gravador.janelas[i], "FrmRepositorio");
        }
        // One unique name of 32 characters is made for the whole choice and not for each job, so
        // both requests carry the same one.
        QCOMPARE(gravador.pedidos[0].nomeArquivoUnico.size(), 32);
        QCOMPARE(gravador.pedidos[1].nomeArquivoUnico, gravador.pedidos[0].nomeArquivoUnico);
        // While they run, choosing again makes nothing twice; the window goes once they have ended.
        QVERIFY(!child<QToolButton>(janela, "PnlSelecionar")->isEnabled());
        doubleClickCard(tiles(janela), tile(janela, "Petição de juntada de documentos"));
        QCOMPARE(gravador.pedidos.size(), 2);
        QVERIFY(findWindow("FrmRepositorio"));
        // Ends both ids. The window waits for all the jobs of its choice, so ending just one would
        // leave it open.
        gravador.terminaTodos();
        settle();
        QVERIFY(!findWindow("FrmRepositorio"));

        // On the progress tab of the repository, the case's files are linked to each entry.
        gravador.pedidos.clear();
        aba.click("BtnRepositorioArq");
        janela = window("FrmRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        click(janela, "PnlProcAndamento");
        waitFor([&] { return tiles(janela)->state() != ui::StatePane::State::Loading; }, "the files");
        // The file belongs to entry 9002, which is not selected, so its tile shows that this tab
        // lists the files of the whole case.
        QCOMPARE(titulos(janela), QStringList{"Réplica.pdf"});
        screenshot(janela, "repository-files");
        QVERIFY(!child<QWidget>(janela, "PnlNovo")->isVisible());
        // No tile is clicked before this: the only file is already selected when the list comes
        // up.
        click(janela, "PnlSelecionar");
        QCOMPARE(gravador.pedidos.size(), 2);
        QCOMPARE(gravador.pedidos[0].caminho, "http://x/docdigitais/ARQ_9100.PDF");
        // The one file gives a job for each selected entry, the second being for 9001.
        QCOMPARE(gravador.pedidos[1].codigos, QList<int>{9001});
        gravador.terminaTodos();
        settle();

        // Every selected entry must take changes, not only the one shown.
        office.sql("insert into Sys_RegraEdicao (Tabela, Ordem, Consulta, Mensagem) "
                   "values ('Db_Andamento', 99, 'select 1 where $1 = 9001', 'Andamento bloqueado.')");
        // The rule's query receives the entry's code as $1 and yields a row for 9001 alone, so
        // 9003 by itself would pass. One locked entry is enough to keep the window from opening,
        // and it warns once.
        aba.select({9001, 9003});
        aba.click("BtnRepositorioArq");
        const QStringList avisos = office.dialogs.takeTexts();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first().contains("Andamento bloqueado."), qPrintable(avisos.first()));
        QVERIFY(!findWindow("FrmRepositorio"));
    }

    void theWindowServesItsLatestRequestWhileEarlierJobsRun()
    {
        // Real jobs, which run until the test lets them end. The office waits for them as it goes.
        std::atomic<bool> soltos = false;
        Office office;
        addEntries(office);
        QList<PedidoJob> pedidos;
        documents::registraJob(JobModelo::Pdf, [&](const PedidoJob& pedido) {
            pedidos.append(pedido);
            return files::transfers().start({.title = "Modelo", .takesTurn = true, .work = [&](files::TtaskAcoes&) {
                                                 // The work runs outside the test's thread, hence the
                                                 // atomic flag, which it polls every 5 milliseconds
                                                 // until the test sets it.
                                                 while (!soltos)
                                                     std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                                 return files::Result{};
                                             }});
        });
        // A failed check leaves no job running behind it.
        const auto soltaNoFim = qScopeGuard([&] { soltos = true; });
        // Lets the running jobs end, waits for them and only then closes the gate for the next
        // ones. Closing it before the wait could leave a job that had not yet seen the flag, and
        // the wait would not end.
        const auto solta = [&] {
            soltos = true;
            finishTransfers();
            soltos = false;
        };

        const ProgressTab aba = ProgressTab::open();
        aba.select({9003, 9001});
        aba.click("BtnRepositorioArq");
        QWidget* janela = window("FrmRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        doubleClickCard(tiles(janela), tile(janela, "Petição de juntada de documentos"));
        settle();
        QCOMPARE(files::transfers().jobs().size(), 2);
        QVERIFY(findWindow("FrmSync"));
        QVERIFY(findWindow("FrmRepositorio"));

        // Opened again for another entry, it makes that entry's documents and waits for them alone.
        aba.select({9002});
        aba.click("BtnRepositorioArq");
        // The open window is used again rather than a second one made, so the pointer taken
        // earlier remains valid.
        QCOMPARE(window("FrmRepositorio"), janela);
        QVERIFY(child<QToolButton>(janela, "PnlSelecionar")->isEnabled());
        // This ends the two jobs of the first choice. The window now serves entry 9002, so their
        // end must not close it.
        solta();
        QVERIFY(findWindow("FrmRepositorio"));
        doubleClickCard(tiles(janela), tile(janela, "Petição de juntada de documentos"));
        // Two requests from the first choice and one from the second, which carries entry 9002
        // alone.
        QCOMPARE(pedidos.size(), 3);
        QCOMPARE(pedidos.last().codigos, QList<int>{9002});
        settle();
        QVERIFY(findWindow("FrmRepositorio"));
        // The third job is the one the window now waits for, so its end closes it.
        solta();
        QVERIFY(!findWindow("FrmRepositorio"));
    }

    void theTaskGridOpensItForTheSelectedTasks()
    {
        Office office;
        // The table is written in small letters here while the request says "Db_Tarefa", so models
        // are matched to their table without regard to case.
        office.sql("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, TabelaOrigem, Fn_Dados) "
                   "values (5, 'Pauta das tarefas', 'db_tarefa', 'FN_Pauta(@COD_ORIGEM)')");
        Gravador gravador;
        gravador.registra(JobModelo::Relatorio);
        const auto modulo = TaskModule::open();
        // Task 11 is picked before task 7, so that the order of the clicks differs from that of
        // the grid, which the job must follow.
        modulo.select(11);
        modulo.select(7, Qt::ControlModifier);
        chooseInRowMenu(modulo.grid, modulo.rowOf(7), "Relatório");
        QWidget* janela = window("FrmRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models");
        // Only the models for tasks are offered; without a case there are no other tabs.
        QCOMPARE(titulos(janela), QStringList{"Pauta das tarefas"});
        QVERIFY(!child<QWidget>(janela, "PnlPessoa")->isVisible());
        QVERIFY(child<QWidget>(janela, "PnlRepositorio")->isVisible());
        // The models' own commands wait for a click on their tab.
        const QStringList comandos{"PnlNovo", "PnlEditar", "PnlDeletar"};
        for (const QString& comando : comandos)
            QVERIFY2(!child<QWidget>(janela, comando)->isVisible(), qPrintable(comando));
        click(janela, "PnlRepositorio");
        waitFor([&] { return tiles(janela)->state() == ui::StatePane::State::Content; }, "the models again");
        for (const QString& comando : comandos)
            QVERIFY2(child<QWidget>(janela, comando)->isVisible(), qPrintable(comando));

        // Key 1 is the first tile, here the only one.
        doubleClickCard(tiles(janela), 1);
        // A report takes all its records in one job, so two tasks give a single request, unlike
        // the PDF model, which makes one for each entry.
        QCOMPARE(gravador.pedidos.size(), 1);
        const PedidoJob& pedido = gravador.pedidos.first();
        QCOMPARE(pedido.codigos, QList<int>({7, 11})); // in the order of the grid
        // Tasks opened from the grid bring no case, so the folder is 0.
        QCOMPARE(pedido.codPasta, 0);
        QCOMPARE(pedido.tabelaOrigem, "Db_Tarefa");
        QCOMPARE(pedido.tipoOrigem, "Tb_TpTArefa");
        gravador.terminaTodos();
        settle();
        QVERIFY(!findWindow("FrmRepositorio"));
    }

    // Each row names the tab to open and the table, mode and type table that its request must
    // carry.
    void everyFilePanelOfTheCaseOpensItForItsRecords_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("entries") << "Lancamento"
                                 << "Db_Lancamento"
                                 << "FRAMELANCAMENTO"
                                 << "Tb_TpLancamento";
        QTest::newRow("deposits") << "Deposito"
                                  << "Db_Deposito"
                                  << "FRAMEDEPOSITO"
                                  << "Tb_TpDeposito";
        QTest::newRow("objects") << "Objeto"
                                 << "Db_Objeto"
                                 << "FRAMEOBJETO"
                                 << "Tb_TpObjeto";
        QTest::newRow("assessments") << "Avaliacao"
                                     << "Db_Avaliacao"
                                     << "FRAMEAVALIACAO"
                                     << "Tb_TpAvaliacao";
        QTest::newRow("participants") << "Participante"
                                      << "Db_Pessoa"
                                      << "FRAMEPARTICIPANTE"
                                      << "";
    }

    void everyFilePanelOfTheCaseOpensItForItsRecords()
    {
        QFETCH(QString, aba);
        QFETCH(QString, tabela);
        QFETCH(QString, modo);
        QFETCH(QString, tipo);
        Office office;
        CaseWindow::forget();
        QList<AbreRepositorio> pedidos;
        // Takes the place of the real window: the request is recorded and no repository opens, so
        // what the panel sends can be checked alone.
        Navigation::provide<AbreRepositorio>([&](const AbreRepositorio& pedido, QObject*) { pedidos.append(pedido); });
        const CaseWindow consulta = CaseWindow::open(1, aba);
        auto* cards = child<ui::CardList>(consulta.frame(), "ScrollGrid");
        waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the records");
        click(consulta.frame(), "BtnRepositorioArq");
        QCOMPARE(pedidos.size(), 1);
        const AbreRepositorio& pedido = pedidos.first();
        QCOMPARE(pedido.codPasta, 1);
        QCOMPARE(pedido.tabelaOrigem, tabela);
        QCOMPARE(pedido.modoOrigem, modo);
        QCOMPARE(pedido.tipoOrigem, tipo);
        QCOMPARE(pedido.modulo, "Proc");
        // A row that names no type table stops here, as the rest compares a type that such records
        // do not have.
        if (tipo.isEmpty())
            return;
        // The record shown, with its own type, which the jobs receive.
        const int codigo = cards->current()->key;
        QCOMPARE(pedido.listaCodigoOrigem, QList<int>{codigo});
        // Drops the "Db_" prefix to build the column names. For "Db_Lancamento" the query reads
        // Cod_TpLancamento from Db_Lancamento where Cod_Lancamento is the record's code.
        const QString nome = tabela.mid(3);
        QCOMPARE(
            pedido.codTpOrigem,
            office.scalar(QString("select Cod_Tp%1 from %2 where Cod_%1 = ?").arg(nome, tabela), {codigo}).toInt());
    }

    void refusesAModelWhoseKindHasNoJob()
    {
        Office office;
        // As in a build without the guide's job; the others get it back.
        documents::registraJob(JobModelo::GuiaDeposito, {});
        // The registry of jobs is shared by the whole program and outlives this test, so the guard
        // restores it even when a check fails and returns early.
        const auto devolve = qScopeGuard([] { documents::registraJobs(); });
        office.sql("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, TabelaOrigem) "
                   "values (3, 'Guia de depósito', 'Db_Andamento')");
        QWidget* janela = abreRepositorio({.listaCodigoOrigem = {1, 2}, .tabelaOrigem = "Db_Andamento"});
        const int guia = tile(janela, "Guia de depósito");
        // Keys count from 1 in the order of the list, so the card's index is its key less one.
        QCOMPARE(tiles(janela)->cards()[guia - 1].tags.first().text, "Indisponível");

        // With a model that could run beside it, nothing is started either.
        Gravador gravador;
        gravador.registra(JobModelo::Pdf);
        clickCard(tiles(janela), tile(janela, "Petição de juntada de documentos"));
        // Every chosen model is checked before the first job starts. Otherwise the PDF would
        // already be under way when the guide is refused.
        clickCard(tiles(janela), guia, Qt::ControlModifier);
        click(janela, "PnlSelecionar");
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: O modelo \"Guia de depósito\" é de um tipo que ainda não pode ser "
                             "gerado.\nNenhum documento foi gerado."});
        QVERIFY(gravador.pedidos.isEmpty());
        QVERIFY(files::transfers().jobs().isEmpty());
        // Without a registered job the answer is 0, so 0 means that nothing was started and cannot
        // serve as the id of a job.
        QCOMPARE(documents::iniciaJobModelo(JobModelo::GuiaDeposito, {}), 0);
    }

    // With escolheModelo set, the window generates nothing: it hands the chosen model to the
    // callback and closes at once, having no jobs to wait for.
    void aBatchRoutinePicksAModelToRunLater()
    {
        Office office;
        office.sql("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo) values (3, 'Guia de depósito')");
        QObject rotina;
        QList<ModeloEscolhido> escolhidos;
        QWidget* janela = abreRepositorio(
            {.modoOrigem = "FRMZUNTCAMPOSROTINA",
             .tabelaOrigem = "ROTINA_ZUNT",
             .escolheModelo = {&rotina, [&](const ModeloEscolhido& modelo) { escolhidos.append(modelo); }}});
        // The routine's rows come from any table, so every model is offered, that of financial entries too.
        QVERIFY(titulos(janela).contains("Recibo de honorários"));
        clickCard(tiles(janela), tile(janela, "Petição inicial"));
        clickCard(tiles(janela), tile(janela, "Resumo dos andamentos"), Qt::ControlModifier);
        // Only the first model counts, so one that could not run later does not stand in its way.
        clickCard(tiles(janela), tile(janela, "Guia de depósito"), Qt::ControlModifier);
        click(janela, "PnlSelecionar");
        QVERIFY(!findWindow("FrmRepositorio"));
        QCOMPARE(escolhidos.size(), 1);
        // Code 104 is "Petição inicial", the first tile clicked. Its kind 0 is a Word document,
        // and the other two selected models are ignored without a message.
        QCOMPARE(escolhidos[0].codRepositorio, 104);
        QCOMPARE(escolhidos[0].codModelo, 0);
        QCOMPARE(escolhidos[0].caminho, "https://demo.blob.core.windows.net/repositorio/Peticao_Inicial.docx");
        QVERIFY(files::transfers().jobs().isEmpty());
    }

    void theDemoReportGivesAPortraitPagePerEntryAndALandscapeSummary()
    {
        Office office;
        addEntries(office);
        // The keys as the repository collects them; a blank part and a removed entry give no page.
        office.sql("update Db_Andamento set Bit_Ativo = false where Cod_Andamento = 9004");
        // The keys split into a blank, 9002, a blank, 9004 and 9001. The blanks and the removed
        // 9004 give nothing, so there are two entry pages and the summary, three rows in all.
        const db::Rows paginas =
            office.sql("select Html, Orientacao from FN_REPO_RelatorioAndamentos('|9002||9004|9001', '1')");
        QCOMPARE(paginas.size(), 3);
        QStringList orientacoes;
        for (const db::Row pagina : paginas)
            orientacoes.append(pagina[1].toString());
        QCOMPARE(orientacoes, QStringList({"poPortrait", "poPortrait", "poLandscape"}));
        // Pages follow the order of the keys and not that of the codes, so 9002 comes before 9001,
        // and the summary lists them in the same order.
        QVERIFY(paginas.cell(0, 0).toString().contains("Réplica."));
        QVERIFY(paginas.cell(1, 0).toString().contains("Cite-se."));
        QVERIFY(paginas.cell(2, 0).toString().indexOf("Réplica.") < paginas.cell(2, 0).toString().indexOf("Cite-se."));
        // When no entry is left there is no summary either, so the report has no rows at all.
        QCOMPARE(office.sql("select * from FN_REPO_RelatorioAndamentos('|9004', '1')").size(), 0);
    }

    // A plan is written as one text per job: the letter of its kind, the title, a colon and the
    // records. "W10:7" is a Word job for item 10 and record 7, and "R10:7,8,9" is one report over
    // three records.
    void plansOneJobPerModelAndRecord_data()
    {
        QTest::addColumn<documents::Escopo>("escopo");
        QTest::addColumn<QList<std::optional<int>>>("modelos");
        QTest::addColumn<QStringList>("plano");

        using documents::Escopo;
        // Models of those kinds, or files, named 10 and 11; the records are 7, 8 and 9.
        QTest::newRow("models, model by model") << Escopo::Repositorio << QList<std::optional<int>>{0, 4}
                                                << QStringList{"W10:7", "W10:8", "W10:9", "E11:7", "E11:8", "E11:9"};
        // Kind 5 is the report, which takes the three records together. Kind 2 gives Word jobs, as
        // kind 0 does in the row above, one for each record.
        QTest::newRow("a report takes every record") << Escopo::Repositorio << QList<std::optional<int>>{5, 2}
                                                     << QStringList{"R10:7,8,9", "W11:7", "W11:8", "W11:9"};
        // Kind 9 matches no job and is skipped without stopping the plan, so item 11 still gets
        // its three PDF jobs.
        QTest::newRow("an unknown kind gives nothing")
            << Escopo::Repositorio << QList<std::optional<int>>{9, 1} << QStringList{"P11:7", "P11:8", "P11:9"};
        // Files carry no model kind and become Clone jobs. Here the records lead and the files
        // follow within each, the reverse of the order for models.
        QTest::newRow("files, record by record")
            << Escopo::Andamento << QList<std::optional<int>>{std::nullopt, std::nullopt}
            << QStringList{"C10:7", "C11:7", "C10:8", "C11:8", "C10:9", "C11:9"};
    }

    void plansOneJobPerModelAndRecord()
    {
        QFETCH(documents::Escopo, escopo);
        QFETCH(QList<std::optional<int>>, modelos);
        QFETCH(QStringList, plano);

        QList<documents::ItemRepositorio> escolhidos;
        // The title repeats the code, so each planned job can be traced back to its item by the
        // title alone.
        for (int i = 0; i < modelos.size(); ++i)
            escolhidos.append({.codigo = 10 + i, .codModelo = modelos[i], .titulo = QString::number(10 + i)});
        const QMap<JobModelo, QString> letras{{JobModelo::Word, "W"},  {JobModelo::Pdf, "P"},
                                              {JobModelo::Excel, "E"}, {JobModelo::Relatorio, "R"},
                                              {JobModelo::Clone, "C"}, {JobModelo::GuiaDeposito, "G"}};
        QStringList feito;
        for (const documents::JobPlanejado& job : documents::planoDosJobs(
                 escopo, escolhidos, {.listaCodigoOrigem = {7, 8, 9}, .tabelaOrigem = "Db_Andamento"}, "X")) {
            QStringList codigos;
            for (const int codigo : job.pedido.codigos)
                codigos.append(QString::number(codigo));
            feito.append(letras[job.job] + job.titulo + ":" + codigos.join(','));
        }
        // Comparing the whole list checks the order of the jobs as well as their number and
        // contents.
        QCOMPARE(feito, plano);
    }
};

// The .moc file has to be included below because the Q_OBJECT class is declared in this .cpp.
// Without it the class's meta-object would be undefined at link time.
QUORVAN_TEST_MAIN(TestRepository)
#include "tst_repository.moc"
