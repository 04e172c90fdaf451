/*
 * Drives the publications window from end to end against a real database and blob storage:
 * gazettes are put into the inbox container, synchronised and read, proposals are awaited, and
 * then a command files, discards, moves or marks the publication on screen. The outcome is read
 * back from the tables, the containers and the window's counters. Work runs in the background, so
 * each step has to be waited for before its result is checked. To hold a job at a known point, a
 * second connection locks a table or row the job needs; to make it fail, a relay cuts the storage
 * or the database.
 */
#include "db/connection.h"
#include "files/mail/composer.h"
#include "inbox/viewer.h"
#include "publications/fixture.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/relay.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

using namespace quorvan;
using namespace quorvan::files;

namespace {

// The inbox lists these two in this order, so lerPdf(1) shows the first and lerPdf(2) the second
// throughout the tests.
const QString intimacao = "CAD_intimacaoPUBLICO.pdf";
const QString pauta = "CAD_pautaPUBLICO.pdf";

/// A publication of case 1, whose number the gazette writes with its separators, and one that names no case.
void guardaGazetas(PublicationsOffice& office)
{
    office.guarda(intimacao, {"Diário Pesquisado: DJE - TJSP", "Processo 1014007-34.2024.8.26.0100",
                              "Intimação das partes da decisão de fls. 120."});
    // Besides naming no case, this text brings up no progress type, so both lists of proposals end
    // empty for it.
    office.guarda(pauta, {"Diário Pesquisado: DJE - TJSP", "Pauta de julgamentos sem processos do escritorio."});
}

} // namespace

// Keeps no fields: each test builds its own PublicationsOffice, whose destructor finishes the
// window and waits for the transfers, so no job of one test runs on into the next.
class Window : public QObject {
    Q_OBJECT

private slots:
    // Follows one filing through all it leaves behind: the entry, the stored copy of the document,
    // the task, the log row, the emptied inbox slot and the counters. Meanwhile the user presses
    // again, tries to discard and moves to the next publication.
    void aMatchedPublicationIsFiledOnceWhileTheUserMovesOn()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        QCOMPARE(office.inbox()->arquivos(), QStringList({intimacao, pauta}));
        QCOMPARE(office.texto("LblQntAProcessar"), "2");
        // The proposals come from background queries after the text is read; checked any earlier,
        // the lists could still be empty or show their waiting text.
        office.esperaPropostas();

        // The case by its number, the progress type by its keyword, and the default task with its deadline.
        QCOMPARE(office.contaLinhas("ScrollProcesso"), 1);
        const QString caso = office.linha("ScrollProcesso", 0);
        QVERIFY2(caso.contains("1014007-34.2024.8.26.0100"), qPrintable(caso));
        QCOMPARE(office.linha("ScrollAndamento", 0), "Tp. Andam.: Publicação\nKeyWord: intimação");
        // The deadline is computed by the same database function the office uses, three days on,
        // so the expected date follows the calendar on whatever day the test runs.
        const QDate prazo = office.scalar("select FN_SYS_Contadias(current_date, 1, 3)").toDate();
        QCOMPARE(office.texto("EdtDtTarefa"), prazo.toString("dd/MM/yyyy"));
        QCOMPARE(office.texto("EdtDtAndamento"), QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(office.texto("BtnEdtTpTarefa"), "CIENCIA DA PUBLICAÇÃO");
        QVERIFY(test::child<QCheckBox>(office.window, "PnlCadTarefa")->isChecked());
        test::screenshot(office.window, "publications-window");

        // "Link" opens the court's page of the number selected in the text.
        {
            test::OpenedUrls urls;
            auto* texto = test::child<QPlainTextEdit>(office.window, "MmPublicacao");
            texto->setTextCursor(texto->document()->find("1014007-34.2024.8.26.0100"));
            // Started just before the command and read once it has settled, so it covers the
            // link's lookup alone. The list has to be empty: a query sent from the main thread
            // would freeze the window while the server answers.
            const test::MainThreadStatements buscando;
            office.window->link();
            test::settle();
            const QStringList esperados = buscando.taken();
            QVERIFY2(esperados.isEmpty(), qPrintable(esperados.join(" | ")));
            QCOMPARE(urls.take(),
                     {QUrl("https://esaj.tjsp.jus.br/cpopg/show.do?processo.numero=1014007-34.2024.8.26.0100")});
        }

        // Esc in a quick list of the task empties its field; a new search chooses again.
        for (const auto& [campo, busca] :
             {std::pair{"BtnEdtTpTarefa", "CIENCIA"}, std::pair{"BtnEdtREsponsavel", "Marina"}}) {
            auto* edit = test::child<QLineEdit>(office.window, campo);
            // The list must have opened with rows before Esc is pressed, otherwise an empty field
            // would prove nothing about the key.
            QVERIFY2(!test::quickSearch(edit, busca).isEmpty(), campo);
            test::pressInList(edit, Qt::Key_Escape);
            QVERIFY2(edit->text().isEmpty(), qPrintable(campo + (": " + edit->text())));
            // Puts a value back into the field just emptied, since the filing further down needs
            // both a task type and a responsible user.
            test::lookUp(edit, busca);
            test::settle();
        }
        QCOMPARE(office.texto("BtnEdtTpTarefa"), "CIENCIA DA PUBLICAÇÃO");

        // The user gives the task to somebody else.
        test::lookUp(test::child<QLineEdit>(office.window, "BtnEdtREsponsavel"), "Marina");
        QCOMPARE(office.texto("BtnEdtREsponsavel"), "Marina Albuquerque");

        // Pressed twice, then again once its job runs, and the next publication shown before the job ends: it files
        // the first one only, once.
        const int antes = office.scalar("select count(*) from Db_Andamento").toInt();
        {
            // The entry waits for another session, so that the job is surely still running at each press.
            db::Connection outra(Session::current().pool()->parameters());
            outra.transaction([&] {
                // An exclusive lock conflicts with every other use of the table, so the filing job
                // stops at its first statement on it. It is released when the transaction ends, at
                // the end of the lambda.
                outra.execute({"lock table Db_Andamento in access exclusive mode"});
                // The two calls come with no turn of the event loop between them. The second is
                // swallowed silently, as the empty list of dialogs below shows; a press made once
                // the job is running is refused with a message instead.
                office.window->processar();
                office.window->processar();
                // A lock request not yet granted shows that the job has reached the locked table.
                // Waiting on this rather than on a fixed time keeps the test from pressing too
                // early on a slow machine.
                test::waitFor(
                    [&] { return office.scalar("select count(*) from pg_locks where not granted").toInt() > 0; },
                    "the entry to wait");
                test::settle();
                QVERIFY(office.dialogs.isEmpty());
                office.window->processar();
                test::settle();
                QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Publicação sendo processada, aguarde!"});
                // Nor can it be discarded meanwhile, after a look at another publication.
                office.inbox()->lerPdf(2);
                // Going away and back reads the publication anew, yet it must still be known as
                // the one being filed; a flag tied to the screen alone would be lost here.
                office.inbox()->lerPdf(1);
                office.inbox()->descarta();
                test::settle();
                QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Publicação sendo processada, aguarde!"});
            });
        }
        // The other publication is put on screen before the end of the job is waited for, so the
        // job's completion has to leave the screen alone and still take the filed name off the
        // list.
        office.inbox()->lerPdf(2);
        test::finishTransfers();

        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes + 1);
        // The newest key is that of the entry just made, since the count has grown by exactly one.
        const int andamento = office.scalar("select max(Cod_Andamento) from Db_Andamento").toInt();
        const db::Rows entrada = office.sql("select a.Cod_Pasta, a.Cod_TpAndamento, a.Dt_Andamento, a.Descricao, "
                                            "f.Caminho, f.Bit_Ativo, f.Nome_Original "
                                            "from Db_Andamento a join Db_Arquivo f on f.Cod_Arquivo = a.Cod_Arquivo "
                                            "where a.Cod_Andamento = ?",
                                            {andamento});
        QCOMPARE(entrada.size(), 1);
        QCOMPARE(entrada[0][0].toInt(), 1);
        QCOMPARE(entrada[0][1].toInt(), 3);
        QCOMPARE(entrada[0][2].toDate(), QDate::currentDate());
        QVERIFY(entrada[0][3].toString().contains("decisão de fls. 120"));
        QVERIFY(entrada[0][5].toBool());
        QCOMPARE(entrada[0][6].toString(), intimacao);
        // The stored path is turned back into a container and a name, so the copy can be fetched
        // and its first bytes compared with the signature that opens a PDF. The inbox original
        // must be gone while the other publication is still there.
        const storage::BlobId copia = blobDoCaminho(entrada[0][4].toString());
        QCOMPARE(copia.container, docdigitais);
        QCOMPARE(office.stored(copia).left(5), "%PDF-");
        QVERIFY(!office.naCaixa(publicacao, intimacao));
        QVERIFY(office.naCaixa(publicacao, pauta));

        // The task is reached through the entry it came from. Its type and deadline are the
        // proposed ones, while user 7 is the one chosen by hand above, which shows that the user's
        // choice overrides the proposal.
        const db::Rows tarefa = office.sql(
            "select Cod_TpTarefa, Dt_Limite::date, Cod_UserResponsavel from Db_Tarefa where Cod_AndamentoOrigem = ?",
            {andamento});
        QCOMPARE(tarefa.size(), 1);
        QCOMPARE(tarefa[0][0].toInt(), 196);
        QCOMPARE(tarefa[0][1].toDate(), prazo);
        QCOMPARE(tarefa[0][2].toInt(), 7);
        // The log is keyed by the file name. One row for it, pointing at the new entry, shows that
        // the repeated presses logged nothing more.
        const db::Rows log =
            office.sql("select Cod_Andamento, Dt_Publicacao, txt_publicacao from sys_LogPublicacao where Arquivo = ?",
                       {intimacao});
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0][0].toInt(), andamento);
        QCOMPARE(log[0][1].toDate(), QDate::currentDate());
        QVERIFY(log[0][2].toString().contains("decisão de fls. 120"));

        // The publication on screen stays; the filed one has left the list.
        QCOMPARE(office.inbox()->arquivos(), QStringList({pauta}));
        QCOMPARE(office.inbox()->atual(), pauta);
        QCOMPARE(office.texto("LblQntAProcessar"), "1");
        QCOMPARE(office.texto("LblProcessado"), "1");
    }

    // "Processar" checks the dates, the task's date also without a task, and the responsible user as the database
    // has it; each refusal files nothing and leaves the next "Processar" free.
    void eachRefusalOfProcessarFilesNothingAndLeavesItFree()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        const int antes = office.scalar("select count(*) from Db_Andamento").toInt();
        // Presses "Processar" with one thing wrong and checks the message, the focused box and
        // that no entry was added. An empty box name leaves out the focus check. Waiting for the
        // transfers before counting makes sure that a filing wrongly started would have ended and
        // been counted.
        const auto recusa = [&](const QString& texto, const QString& foco) {
            office.window->processar();
            test::settle();
            test::finishTransfers();
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: " + texto});
            if (!foco.isEmpty())
                QCOMPARE(office.window->focusWidget()->objectName(), foco);
            QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes);
        };
        auto* dtAndamento = test::child<QLineEdit>(office.window, "EdtDtAndamento");
        auto* dtTarefa = test::child<QLineEdit>(office.window, "EdtDtTarefa");
        // Both good dates are kept and put back after their refusal, so that each following
        // refusal has a single cause.
        const QString hoje = dtAndamento->text();
        const QString prazo = dtTarefa->text();
        // Complete in its form but no real day, so the check has to go through the calendar and
        // not just count the digits.
        dtAndamento->setText("31/02/2025");
        recusa("Data do andamento invalida!", "EdtDtAndamento");
        dtAndamento->setText(hoje);

        test::click(office.window, "PnlCadTarefa");
        QVERIFY(!test::child<QCheckBox>(office.window, "PnlCadTarefa")->isChecked());
        // With the task switched off the date is still demanded. No focus is expected, as its box
        // cannot take it.
        dtTarefa->setText("");
        recusa("Data da tarefa invalida!", {});
        test::click(office.window, "PnlCadTarefa");
        dtTarefa->setText(prazo);

        // A responsible user who has gone since being chosen.
        office.sql("insert into Tb_Usuario (Login, Nome, Cod_TpUsuario, Senha) "
                   "values ('passageiro@demo.adv.br', 'Usuário Passageiro', 3, 'uma senha')");
        test::lookUp(test::child<QLineEdit>(office.window, "BtnEdtREsponsavel"), "Passageiro");
        QCOMPARE(office.texto("BtnEdtREsponsavel"), "Usuário Passageiro");
        // Deleted after being chosen, so the field still shows the name while its key no longer
        // exists. The refusal can come only from asking the database again at the moment of
        // filing.
        office.sql("delete from Tb_Usuario where Login = 'passageiro@demo.adv.br'");
        recusa("Responsavel invalido!", "BtnEdtREsponsavel");

        // A task type that has gone since being chosen: the focus goes to the responsible user too.
        const QString tipoAntes = office.texto("BtnEdtTpTarefa");
        // The key is returned by the insert so that exactly this row can be deleted below.
        const int tipo = office
                             .scalar("insert into Tb_TpTarefa (Nome, Prazo_Dias) values ('Tipo Passageiro', 5) "
                                     "returning Cod_TpTarefa")
                             .toInt();
        // The type's list opens for three letters, not for two.
        auto* campoTipo = test::child<QLineEdit>(office.window, "BtnEdtTpTarefa");
        // Return on two letters must leave the list closed; the third letter is what opens it.
        test::type(campoTipo, "Pa");
        test::press(campoTipo, Qt::Key_Return);
        QVERIFY(!test::showsList(campoTipo));
        QVERIFY(test::quickSearch(campoTipo, "Pas").join(u' ').contains("Tipo Passageiro"));
        test::pressInList(campoTipo, Qt::Key_Escape);
        test::lookUp(campoTipo, "Passageiro");
        test::settle();
        // The responsible user of the step before no longer exists. A living one is chosen first,
        // so that the missing task type is the one thing left to refuse.
        test::lookUp(test::child<QLineEdit>(office.window, "BtnEdtREsponsavel"), "Marina");
        office.sql("delete from Tb_TpTarefa where Cod_TpTarefa = ?", {tipo});
        recusa("Tipo de Tarefa invalida!", "BtnEdtREsponsavel");
        test::lookUp(test::child<QLineEdit>(office.window, "BtnEdtTpTarefa"), tipoAntes);

        // With everything valid again the filing goes through. It would not if one of the refusals
        // above had left the publication marked as being processed.
        test::lookUp(test::child<QLineEdit>(office.window, "BtnEdtREsponsavel"), "Marina");
        office.window->processar();
        test::finishTransfers();
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes + 1);
    }

    // Two rules are tested together: the commands send no statement from the main thread, and an
    // answer that arrives late counts only if the publication it was asked for is still on screen.
    void theCommandsAskTheDatabaseOnAWorkerAndActOnThePublicationOnScreen()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        // Begins after the setup and is read at the very end. The test itself asks the database
        // nothing in between, so whatever is recorded comes from the window.
        const test::MainThreadStatements sent;

        // Asked for one publication, answered once another is on screen: nothing is done.
        office.window->moverParaCadastro();
        // Called before the event loop turns, so the answer to the command above is delivered when
        // the second publication is already shown. Without the comparison, the question would
        // appear and speak of the wrong document.
        office.inbox()->lerPdf(2);
        test::settle();
        QVERIFY(office.dialogs.isEmpty());
        office.inbox()->lerPdf(1);
        office.esperaPropostas();

        // While a right is on its way the commands take no press.
        office.window->processar();
        // Checked straight after the call, with no waiting between: once the event loop runs, the
        // answer can arrive and enable the buttons again.
        QVERIFY(!test::child(office.window, "PnlProcessar")->isEnabled());
        QVERIFY(!test::child(office.window, "BtnMoverCad")->isEnabled());
        test::finishTransfers();
        QVERIFY(test::child(office.window, "PnlProcessar")->isEnabled());
        QVERIFY(!office.naCaixa(publicacao, intimacao));
        // The answer is given before the command, because the dialog is answered from this
        // prepared reply and not by a click. With "Não" nothing is removed; only the question
        // itself is left to check.
        office.dialogs.answer("Não");
        office.inbox()->descarta();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Mod. Publicação: Deseja remover esta publicação?"});

        const QStringList waited = sent.taken();
        QVERIFY2(waited.isEmpty(), qPrintable(waited.join(" | ")));
    }

    // A filing has two background steps, the checks and then the entry. This test changes the
    // window between them, in one way that must cancel the filing and in another that must not
    // affect it.
    void whatChangesWhileTheTaskIsCheckedChangesNothingOfWhatIsFiled()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        QVERIFY(test::child<QCheckBox>(office.window, "PnlCadTarefa")->isChecked());
        const int antes = office.scalar("select count(*) from Db_Andamento").toInt();

        // The task type is looked up while another session holds its table.
        db::Connection outra(Session::current().pool()->parameters());
        // Starts the filing while the table of task types is locked, waits until the check is
        // stuck there, runs the given change, and lets go. Returning from the inner lambda ends
        // the transaction and its lock; the wait for the transfers has to come after that, or it
        // would never end.
        const auto retido = [&](const std::function<void()>& entretanto) {
            outra.transaction([&] {
                outra.execute({"lock table tb_TpTarefa in access exclusive mode"});
                office.window->processar();
                test::waitFor(
                    [&] { return office.scalar("select count(*) from pg_locks where not granted").toInt() > 0; },
                    "the task check to wait");
                entretanto();
            });
            test::finishTransfers();
        };

        // The user looks at the next publication and comes back to this one, read and proposed anew: nothing is filed.
        retido([&] {
            office.inbox()->lerPdf(2);
            office.inbox()->lerPdf(1);
        });
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes);
        QVERIFY(office.naCaixa(publicacao, intimacao));
        office.esperaPropostas();

        // A typed search finds no case meanwhile: the entry goes to the case that the checks saw.
        retido([&] {
            test::child<QLineEdit>(office.window, "BtnEdtBuscaProcesso")->setText("ninguem com este nome");
            office.window->buscaProcesso();
            test::waitFor([&] { return office.texto("PnlBuscaProcesso") == "Nenhum processo encontrado!"; }, "no case");
        });
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes + 1);
        // The newest entry belongs to case 1, the one selected when "Processar" was pressed.
        QCOMPARE(office.scalar("select Cod_Pasta from Db_Andamento order by Cod_Andamento desc limit 1").toInt(), 1);
    }

    // Making a publication private renames its document and discarding removes it, so both would
    // pull it from under a job that has yet to copy it.
    void aPublicationBeingFiledKeepsItsMode()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();

        // Its entry waits for another session while the user makes it private or discards it: the job's document
        // is neither renamed nor removed under it.
        db::Connection outra(Session::current().pool()->parameters());
        outra.transaction([&] {
            outra.execute({"lock table Db_Andamento in access exclusive mode"});
            office.window->processar();
            test::waitFor([&] { return office.scalar("select count(*) from pg_locks where not granted").toInt() > 0; },
                          "the entry to wait");
            // Both commands are called through member pointers, so the same refusal is checked for
            // each while one and the same job is held.
            for (void (inbox::InboxPanel::*comando)() :
                 {&inbox::InboxPanel::alterarModoArquivo, &inbox::InboxPanel::descarta}) {
                (office.inbox()->*comando)();
                // The refusal may come after a turn in the background, so it is awaited. Emptying
                // the dialogs in each round keeps the second command from passing on the first
                // one's message.
                test::waitFor([&] { return !office.dialogs.isEmpty(); }, "the refusal");
                QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Publicação sendo processada, aguarde!"});
            }
        });
        test::finishTransfers();
        QCOMPARE(office.inbox()->arquivos(), QStringList({pauta}));
        QVERIFY(!office.naCaixa(publicacao, intimacao));
        // Neither the plain name nor the private one is left in the inbox: the first went with the
        // filing, and the second never came to be.
        QVERIFY(!office.naCaixa(publicacao, nomeComMarca(intimacao, Marca{test::Office::administrator})));
    }

    // The copy of the document fails while the database can still be reached. The entry, its file
    // row, its task and its log have to be absent afterwards, and the publication must be ready to
    // be filed again.
    void aFailedCopyTakesTheEntryBackAndLeavesThePublication()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        const int antes = office.scalar("select count(*) from Db_Andamento").toInt();
        // Active rows are counted, so a file row that remains but is switched off does not count
        // as a file.
        const int arquivosAntes = office.scalar("select count(*) from Db_Arquivo where Bit_Ativo").toInt();
        {
            // The block limits the outage: when the relay goes out of scope the storage is reached
            // as before, which the second filing below relies on.
            test::StorageRelay relay;
            relay.cut();
            office.window->processar();
            test::finishTransfers();
        }
        const QStringList avisos = office.dialogs.takeTexts();
        // Looks for the message among all those shown, since a storage outage may bring up others
        // beside it.
        QVERIFY2(avisos.contains("Quorvan - Aviso: Erro ao inserir o arquivo " + intimacao),
                 qPrintable(avisos.join('\n')));
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes);
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Bit_Ativo").toInt(), arquivosAntes);
        // Counts tasks whose origin no longer exists, so a task left behind by an entry taken back
        // would be found here.
        QCOMPARE(office
                     .scalar("select count(*) from Db_Tarefa where Cod_AndamentoOrigem is not null and "
                             "Cod_AndamentoOrigem not in (select Cod_Andamento from Db_Andamento)")
                     .toInt(),
                 0);
        QVERIFY(office.naCaixa(publicacao, intimacao));
        QCOMPARE(office.scalar("select count(*) from sys_LogPublicacao where Arquivo = ?", {intimacao}).toInt(), 0);
        QCOMPARE(office.inbox()->arquivos(), QStringList({intimacao, pauta}));
        QCOMPARE(office.texto("LblProcessado"), "0");

        // A text of more than 2,000 characters is filed only when the user says so.
        auto* texto = test::child<QPlainTextEdit>(office.window, "MmPublicacao");
        const QString publicado = texto->toPlainText();
        // Fills the text up to 2,001 characters, measured without the blanks at its ends. With 121
        // characters of text, 1,880 are added. That is one more than the 2,000 that pass without a
        // question.
        texto->setPlainText(publicado + QString(2001 - publicado.trimmed().size(), 'x'));
        office.window->processar();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Publicação: O texto da publicação tem mais de 2000 caracteres.\nVocê pode editar o campo "
                  "texto e gerar uma descrição de andamento mais concisa e objetiva.\nDeseja continuar e manter o "
                  "texto como está?"});
        test::finishTransfers();
        // No "Sim" was prepared for the question, so the long text is not filed and the count
        // stands where it was.
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes);
        texto->setPlainText(publicado);

        // Filed again once storage is back, under the case's other number: one entry.
        const int numero = office.lista("ScrollOutroCodigo")->current()->key;
        QVERIFY(numero > 0);
        test::child<QCheckBox>(office.window, "PnlCadOutNumero")->setChecked(true);
        office.window->processar();
        test::finishTransfers();
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes + 1);
        QCOMPARE(office.scalar("select Cod_OutroNumero from Db_Andamento order by Cod_Andamento desc limit 1").toInt(),
                 numero);
        QVERIFY(!office.naCaixa(publicacao, intimacao));
    }

    // The three rows lose the connection at later and later points. When a request is lost the
    // server never carries it out; when an answer is lost it may have committed without this
    // workstation hearing of it.
    void theServerFailingWhileAPublicationIsFiledLeavesItWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArrayList>("requests");
        QTest::addColumn<test::Relay::Lost>("lost");
        QTest::newRow("at the file's row") << QByteArrayList{"insert into Db_Arquivo"} << test::Relay::Lost::Request;
        // The insert is named ahead of the commit so that the cut falls on the commit of the
        // filing and not on one that ended earlier work.
        QTest::newRow("at the commit") << QByteArrayList{"insert into Db_Arquivo", "COMMIT"}
                                       << test::Relay::Lost::Request;
        QTest::newRow("its answer") << QByteArrayList{"insert into Db_Arquivo", "COMMIT"} << test::Relay::Lost::Answer;
    }

    // The server goes down as the publication is filed, and this workstation is not there when it comes back: what
    // the database holds is the whole filing or none of it, and filing it again makes one entry with its file.
    void theServerFailingWhileAPublicationIsFiledLeavesItWholeOrNotAtAll()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(test::Relay::Lost, lost);
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        // Later queries look at keys above this one, so entries of the demo data stay out of the
        // counts.
        const int ultimo = office.scalar("select max(Cod_Andamento) from Db_Andamento").toInt();
        // Counts the new active entries, those with an active file, and those with a log row. A
        // count over a left-joined column skips nulls, so an entry without its file would give 1,
        // 0, 1. The query is an aggregate and returns one row even when nothing was filed, so
        // taking the first is valid.
        const auto arquivadas = [&] {
            const db::Row linha = office
                                      .sql("select count(*), count(f.Cod_Arquivo), count(l.Arquivo) "
                                           "from Db_Andamento a "
                                           "left join Db_Arquivo f on f.Cod_Arquivo = a.Cod_Arquivo and f.Bit_Ativo "
                                           "left join sys_LogPublicacao l on l.Cod_Andamento = a.Cod_Andamento "
                                           "where a.Cod_Andamento > ? and a.Bit_Ativo",
                                           {ultimo})
                                      .first();
            return QList{linha[0].toInt(), linha[1].toInt(), linha[2].toInt()};
        };
        {
            test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
            // From here the window's own connections pass through the relay, which is what lets it
            // cut them at a chosen statement.
            test::reachDatabaseThrough(database);
            database.cutAt(requests, lost);
            office.window->processar();
            test::finishTransfers();
            const QStringList avisos = office.dialogs.takeTexts();
            QVERIFY(!avisos.isEmpty());
            // Whatever stands is whole: every entry has its file and its log.
            const QList<int> depois = arquivadas();
            // Both outcomes are accepted because the test cannot choose between them when the
            // commit's answer is lost. What may not happen is a mixture, such as an entry without
            // its log.
            QVERIFY2(depois == QList({0, 0, 0}) || depois == QList({1, 1, 1}), qPrintable(avisos.join('\n')));
            // When the entry does stand, the user must have been told that the outcome is unknown,
            // and the copied document must still be in its container. Removing the copy as if the
            // filing had failed would leave a committed entry without its file.
            if (depois[0] == 1) {
                QVERIFY2(avisos.join('\n').contains("não se sabe se a publicação"), qPrintable(avisos.join('\n')));
                const QString caminho = office
                                            .scalar("select f.Caminho from Db_Andamento a join Db_Arquivo f on "
                                                    "f.Cod_Arquivo = a.Cod_Arquivo where a.Cod_Andamento > ?",
                                                    {ultimo})
                                            .toString();
                QVERIFY(office.naCaixa(files::docdigitais, files::blobDoCaminho(caminho).name));
            }
            // The server is brought back and the pool is pointed straight at it again before the
            // relay is destroyed at the end of the block; the next filing would otherwise still
            // look for the relay.
            database.restore();
            Session::current().pool()->setParameters(office.parameters());
        }

        // Filed again from here: one entry with its file, or the refusal that names who filed it.
        office.window->processar();
        test::finishTransfers();
        const QStringList avisos = office.dialogs.takeTexts();
        QCOMPARE(arquivadas(), QList({1, 1, 1}));
        QVERIFY2(avisos.isEmpty() || (avisos.size() == 1 && avisos[0].contains("já foi processada por")),
                 qPrintable(avisos.join('\n')));
    }

    // Goes through three states of the same log row: it points at an active entry, it is being
    // claimed by a transaction still open, and it points at an entry that was removed. The first
    // two refuse the filing; the last lets it through.
    void aPublicationThatAnotherWorkstationFilesIsRefusedNamingWhoFiledIt()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        const int antes = office.scalar("select count(*) from Db_Andamento").toInt();
        // Takes the connection as an argument, so the same entry can be made on its own through
        // the pool or inside the other workstation's open transaction.
        const auto entradaDeMarina = [](db::Connection& db) {
            return db
                .query({"insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, Descricao, "
                        "Cod_UserCadastro) values (1, 3, current_date, 'Publicação', 7) returning Cod_Andamento"})
                .first()[0]
                .toInt();
        };
        // The message must name the person and the number of the given entry, which shows that it
        // was built from the log as it stands now and not from an earlier look at it. The entry
        // and task that this filing may have begun must be gone.
        const auto confereRecusa = [&](int andamento) {
            const QStringList avisos = office.dialogs.takeTexts();
            QCOMPARE(avisos.size(), 1);
            QVERIFY2(avisos[0].startsWith("Quorvan - Publicação: A publicação " + intimacao
                                          + " já foi processada por Marina Albuquerque em "),
                     qPrintable(avisos[0]));
            QVERIFY2(avisos[0].endsWith("(andamento " + QString::number(andamento) + ")."), qPrintable(avisos[0]));
            // Only the other workstation's entry stands, and its log row is as it wrote it.
            QCOMPARE(office.scalar("select count(*) from Db_Andamento where Bit_Ativo").toInt(), antes + 1);
            QCOMPARE(office.scalar("select count(*) from Db_Tarefa where Cod_AndamentoOrigem > ?", {andamento}).toInt(),
                     0);
            const db::Rows log =
                office.sql("select Cod_Andamento, Cod_User from sys_LogPublicacao where Arquivo = ?", {intimacao});
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0][0].toInt(), andamento);
            QCOMPARE(log[0][1].toInt(), 7);
            QVERIFY(office.naCaixa(publicacao, intimacao));
        };

        // Marina's workstation has filed it and has yet to take it out of the inbox.
        const int primeira = entradaDeMarina(*Session::current().pool()->acquire());
        office.sql("insert into sys_LogPublicacao (Arquivo, Dt_Publicacao, txt_publicacao, Cod_Andamento, Cod_User) "
                   "values (?, current_date, 'Publicação', ?, 7)",
                   {intimacao, primeira});
        office.window->processar();
        test::finishTransfers();
        confereRecusa(primeira);

        // Her entry was removed, and she files it again while this one does: this filing waits for hers.
        office.sql("update Db_Andamento set Bit_Ativo = false where Cod_Andamento = ?", {primeira});
        int segunda = 0;
        {
            db::Connection outra(Session::current().pool()->parameters());
            outra.transaction([&] {
                segunda = entradaDeMarina(outra);
                // Claims the publication without committing. The window's filing asks for the same
                // file name and has to wait until this transaction ends, and only then can it tell
                // who was first.
                outra.query({"select * from PCD_PUB_ReservaPublicacao(?, ?, 'Publicação', current_date, 7)",
                             {intimacao, segunda}});
                office.window->processar();
                test::waitFor(
                    [&] { return office.scalar("select count(*) from pg_locks where not granted").toInt() > 0; },
                    "the filing to wait for the other workstation");
            });
        }
        test::finishTransfers();
        // Her first entry is off and the second on, so the expected count of active entries is
        // again one more than at the start.
        confereRecusa(segunda);

        // Once no entry of it stands, the publication is filed here.
        office.sql("update Db_Andamento set Bit_Ativo = false where Cod_Andamento = ?", {segunda});
        office.window->processar();
        test::finishTransfers();
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.scalar("select count(*) from Db_Andamento where Bit_Ativo").toInt(), antes + 1);
        QCOMPARE(office.scalar("select Cod_User from sys_LogPublicacao where Arquivo = ?", {intimacao}).toInt(),
                 codUsuario());
        QVERIFY(!office.naCaixa(publicacao, intimacao));
    }

    // Takes two publications out of the inbox by ways other than filing. A discard writes a log
    // row without entry or date, a move writes none, and both raise the counter of those removed.
    void anUnmatchedPublicationIsDiscardedWithAnEmptyDateAndAMoveKeepsItsName()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        // Shows the publication that names no case, which leaves the list of cases empty for the
        // refusal below.
        office.inbox()->lerPdf(2);
        office.esperaPropostas();
        QCOMPARE(office.texto("PnlBuscaProcesso"), "Nenhum processo encontrado!");

        // "E-mail" offers the publication on screen as the one attachment.
        office.window->email();
        test::settle();
        auto* composer = ui::existing<files::TFrmEmail>();
        QVERIFY(composer);
        const auto* anexos = test::child<QListWidget>(composer, "lstArquivo");
        QCOMPARE(anexos->count(), 1);
        QCOMPARE(anexos->item(0)->text(), "Arquivo sem nome");
        // Closed here so that the composer does not stay open over the steps that follow.
        composer->finish();

        // "Processar" refuses without a case, and the discard logs the publication without a date.
        office.window->processar();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Pesquise e Selecione um Processo Valido para "
                                              "Processar esta publicação!"});
        // A discard whose blob cannot be removed is neither logged nor counted.
        QCOMPARE(office.inbox()->atual(), pauta);
        {
            test::StorageRelay relay;
            relay.cut();
            // The answer has to be ready before the click, since the question opens during it.
            office.dialogs.answer("Sim");
            test::click(office.inbox(), "BtnDescartar");
            test::finishTransfers();
        }
        // Throws away the question and the storage error, so that the next look at the dialogs
        // finds just what the second discard asked.
        office.dialogs.takeTexts();
        QCOMPARE(office.scalar("select count(*) from sys_LogPublicacao where Arquivo = ?", {pauta}).toInt(), 0);
        QCOMPARE(office.texto("LblRemovido"), "0");
        QCOMPARE(office.texto("LblQntAProcessar"), "2");
        QVERIFY(office.naCaixa(publicacao, pauta));
        // Reads the inbox anew after the failed discard. The publication is still in the container
        // and must be found in the list again at the same place.
        office.sincroniza();
        office.inbox()->lerPdf(2);
        office.esperaPropostas();
        QCOMPARE(office.inbox()->atual(), pauta);

        office.dialogs.answer("Sim");
        // Covers the whole discard, from the click to the end of its background work, without the
        // test sending a statement of its own in between.
        const test::MainThreadStatements descartando;
        test::click(office.inbox(), "BtnDescartar");
        const QList<messages::Message> pergunta = office.dialogs.take();
        QCOMPARE(pergunta.size(), 1);
        QCOMPARE(std::tuple(pergunta[0].caption, pergunta[0].text, pergunta[0].icon),
                 std::tuple(QString("Mod. Publicação"), QString("Deseja remover esta publicação?"),
                            messages::Icon::Warning));
        test::finishTransfers();
        const QStringList esperados = descartando.taken();
        QVERIFY2(esperados.isEmpty(), qPrintable(esperados.join(" | ")));
        // The nulls are tested in the query itself, so an empty date or a zero key in a column
        // would not pass for a missing one.
        const db::Rows log = office.sql("select Dt_Publicacao is null, Cod_Andamento is null, txt_publicacao from "
                                        "sys_LogPublicacao where Arquivo = ?",
                                        {pauta});
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0][0].toBool());
        QVERIFY(log[0][1].toBool());
        QVERIFY(log[0][2].toString().contains("Pauta de julgamentos"));
        QVERIFY(!office.naCaixa(publicacao, pauta));
        QCOMPARE(office.texto("LblRemovido"), "1");
        QCOMPARE(office.texto("LblQntAProcessar"), "1");

        // The other one goes to the registration inbox under its own name; no log is written for a move.
        office.dialogs.answer("Sim");
        office.window->moverParaCadastro();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Mod. Publicação: Deseja mover esta publicação para o modulo de cadastro?"});
        test::finishTransfers();
        QVERIFY(office.naCaixa(digidocumento, intimacao));
        QVERIFY(!office.naCaixa(publicacao, intimacao));
        QCOMPARE(office.inbox()->arquivos(), QStringList());
        // The counter goes from 1 to 2, as a moved publication counts as removed from this inbox
        // just like a discarded one.
        QCOMPARE(office.texto("LblRemovido"), "2");
        QCOMPARE(office.texto("LblQntAProcessar"), "0");
        QCOMPARE(office.scalar("select count(*) from sys_LogPublicacao where Arquivo = ?", {intimacao}).toInt(), 0);
    }

    // The log of a discard must be written even though the window that asked for it no longer
    // exists, and closing that window must not wait for it. A row lock held by another session
    // keeps the log waiting while the window is closed.
    void aDiscardIsLoggedAfterItsWindowHasGoneWithoutTheClosingWaitingForIt()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        const QString descartada = office.inbox()->atual();
        QVERIFY(!descartada.isEmpty());
        // A log row of an earlier leaving, which another session holds, so that the discard's log waits for it.
        office.sql("insert into sys_LogPublicacao (Arquivo, Dt_Publicacao, txt_publicacao, Cod_User) "
                   "values (?, current_date, 'Publicação', 7)",
                   {descartada});
        db::Connection outra(office.administratorParameters());
        outra.transaction([&] {
            // Locks this one row and not the table. Other sessions can still read it, so the test
            // can look at the row's old value further down while the update waits.
            outra.query({"select Cod_User from sys_LogPublicacao where Arquivo = ? for update", {descartada}});
            office.dialogs.answer("Sim");
            // Clicked without waiting for the background work, which the other session holds.
            QTest::mouseClick(test::child(office.inbox(), "BtnDescartar"), Qt::LeftButton);
            test::waitFor(
                [&] {
                    // Looks for a session that is waiting on a lock while calling the logging
                    // function, which is narrower than any ungranted lock and cannot be mistaken
                    // for other work.
                    return office
                               .scalar("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and "
                                       "query ilike '%PCD_PUB_LogPublicacao%'")
                               .toInt()
                         > 0;
                },
                "the discard's log to wait for the other session");
            QCOMPARE(office.dialogs.takeTexts(), {"Mod. Publicação: Deseja remover esta publicação?"});

            // The window goes at once, while its discard's log still waits.
            office.window->finish();
            // The pointer to the window turns null when the window is destroyed, so this shows
            // that it is really gone and not merely hidden.
            test::waitFor([&] { return !office.window; }, "the window to go");
            // Still user 7 while the lock is held: the window went before the log was written, so
            // its closing did not wait for it.
            QCOMPARE(office.scalar("select Cod_User from sys_LogPublicacao where Arquivo = ?", {descartada}).toInt(),
                     7);
        });
        // The lock was released with the transaction. The discard then writes over the earlier
        // row: there is still one row for the file, now with this user.
        test::settle();
        const db::Rows log = office.sql("select Cod_User from sys_LogPublicacao where Arquivo = ?", {descartada});
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0][0].toInt(), codUsuario());
    }

    // The private mark is part of the blob's name, so making a publication private amounts to a
    // rename. The test looks at it from both sides, the user who loses the document and the one
    // who takes it.
    void aPublicationMadePrivateLeavesTheOthersAndMovesStillPrivate()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        QCOMPARE(office.inbox()->atual(), intimacao);

        // Another user takes the publication on screen for himself: this one is told who, and loses it.
        const int outro = office.scalar("select min(Cod_User) from Tb_Usuario where Cod_User <> 1").toInt();
        const QString nome = office.scalar("select Nome from Tb_Usuario where Cod_User = ?", {outro}).toString();
        const auto store = Session::current().store();
        // The mark is set from outside the window, by a copy under the marked name followed by the
        // removal of the plain one. In that order the document exists under at least one name at
        // each moment.
        store->copy({publicacao, intimacao}, {publicacao, nomeComMarca(intimacao, Marca{outro})});
        store->remove({publicacao, intimacao});
        // No command is given here: the window finds the change by looking at the inbox at
        // intervals, so the message is awaited and not expected at once.
        test::waitFor([&] { return !office.dialogs.isEmpty(); }, "the poll");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Este Arquivo foi nomeado como particular pelo usuario "
                                              + nome + ".\nVocê não tem mais permissão para visualiza-lo."});
        QCOMPARE(office.inbox()->arquivos(), QStringList({pauta}));

        // This user makes the other one his own and moves it: it reaches the registration inbox still private.
        test::click(office.inbox(), "ImgLock");
        test::finishTransfers();
        // The move below must carry this marked name unchanged, as a plain name in the other inbox
        // would make the document visible to everybody.
        const QString particular = nomeComMarca(pauta, Marca{test::Office::administrator});
        QCOMPARE(office.inbox()->arquivos(), QStringList({particular}));
        office.dialogs.answer("Sim");
        office.window->moverParaCadastro();
        test::settle();
        office.dialogs.takeTexts();
        test::finishTransfers();
        QVERIFY(office.naCaixa(digidocumento, particular));
        QVERIFY(!office.naCaixa(publicacao, particular));
        QCOMPARE(office.inbox()->arquivos(), QStringList());
    }

    void aLongPublicationIsReadWholeOnlyWhenAsked()
    {
        PublicationsOffice office;
        // Builds a PDF with the asked number of pages. Each page carries its own number, so the
        // text shows how far the reading went, and each repeats the same case number.
        const auto paginas = [&](const QString& nome, int quantas) {
            QList<std::function<void(QPainter&)>> lista;
            for (int i = 1; i <= quantas; ++i)
                lista << linhas({"Pagina " + QString::number(i), "Intimação no processo 1014007-34.2024.8.26.0100"});
            Session::current().store()->upload(escrevePdf(office.folder.filePath(nome), lista), {publicacao, nome});
        };
        paginas("CAD_aPUBLICO.pdf", 3);
        paginas("CAD_bPUBLICO.pdf", 4);
        office.sincroniza();
        const auto texto = [&] { return test::child<QPlainTextEdit>(office.window, "MmPublicacao")->toPlainText(); };
        // Three pages are read whole without a question; the fourth page is what brings the
        // question up.
        QVERIFY(texto().contains("Pagina 3"));
        QVERIFY(office.dialogs.isEmpty());

        office.dialogs.answer("Não");
        office.inbox()->lerPdf(2);
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Publicação: Este Arquivo PDF contem 4 paginas.\nPara uma leitura "
                  "rapida o sistema recomenda ler as 3 primeiras paginas\nDeseja ignorar a "
                  "leitura rapida e ler todas as 4 paginas?"});
        QVERIFY(texto().contains("Pagina 3") && !texto().contains("Pagina 4"));
        office.dialogs.answer("Sim");
        // Asks for the same publication again, since the question comes up each time it is read
        // and this time gets the other answer.
        office.inbox()->lerPdf(2);
        test::settle();
        office.dialogs.takeTexts();
        QVERIFY(texto().contains("Pagina 4"));
        office.esperaPropostas();
        // The number stands on all four pages, yet the case is listed once.
        QCOMPARE(office.contaLinhas("ScrollProcesso"), 1);

        // Without "Smart Search" nothing is read or proposed, and nothing of the publication before stays to be filed.
        test::child<QCheckBox>(office.window, "ChkSmartSearch")->setChecked(false);
        office.inbox()->lerPdf(1);
        test::settle();
        // Nothing marks the point at which proposals have not come, so the test gives late ones
        // 200 ms to show up before checking that the lists are empty.
        QTest::qWait(200);
        QCOMPARE(texto(), QString());
        QCOMPARE(office.contaLinhas("ScrollProcesso"), 0);
        office.window->processar();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Pesquise e Selecione um Processo Valido para "
                                              "Processar esta publicação!"});
    }

    void aTypedSearchThatFindsNothingKeepsTheProposalsAndLinkOpensTheCourtPage()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        // Created before the inbox is synchronised, so the short-lived texts the lists paint while
        // they work are recorded from the first one.
        test::PaintedTexts pintados(office.window);
        office.sincroniza();
        office.esperaPropostas();
        QCOMPARE(office.contaLinhas("ScrollAndamento"), 1);
        // The lists say what they do as they do it.
        const QStringList passos = pintados.take();
        // A text not painted has position -1. The first condition rules that out for the clearing,
        // and the second then requires the listing to have been painted after it.
        QVERIFY2(passos.indexOf("Limpando Registros") >= 0
                     && passos.indexOf("Listando tp. andamento(s)") > passos.indexOf("Limpando Registros"),
                 qPrintable(passos.join('|')));

        // A double click on an other number opens the case marking that number.
        QList<AbreProcesso> abertos;
        Navigation::provide<AbreProcesso>([&](const AbreProcesso& pedido, QObject*) { abertos << pedido; });
        // The handler refers to the local list of requests. The guard is declared after that list
        // and so runs before it is destroyed, on a failed check too, and no handler is left
        // pointing at a dead variable.
        const auto esquece = qScopeGuard(&Navigation::clear);
        auto* outros = test::child<ui::CardList>(office.window, "ScrollOutroCodigo");
        test::waitFor([&] { return !outros->cards().isEmpty(); }, "the other numbers");
        // Sends the list's own signal in place of a real double click, so the test does not depend
        // on where the row is drawn.
        emit outros->activated(*outros->current());
        QCOMPARE(abertos.size(), 1);
        QCOMPARE(abertos[0].codPasta, 1);
        QCOMPARE(abertos[0].selecao.outroNumero, outros->current()->key);

        // The progress types and the task stay; the case must be searched again before filing.
        test::child<QLineEdit>(office.window, "BtnEdtBuscaProcesso")->setText("ninguem com este nome");
        // Empties the record, so the order checked below is that of the typed search and not of
        // the first reading.
        pintados.take();
        {
            // Another session holds the cases, so that the list is seen searching however soon the answer would come.
            db::Connection outra(Session::current().pool()->parameters());
            outra.transaction([&] {
                outra.execute({"lock table Db_Processo in access exclusive mode"});
                office.window->buscaProcesso();
                // Looks at the recorded texts without removing them; they are taken once the
                // search is over, when the order of clearing and searching is checked.
                test::waitFor([&] { return pintados.texts().contains("Pesquisando, Aguarde..."); }, "the search");
            });
        }
        test::waitFor([&] { return office.texto("PnlBuscaProcesso") == "Nenhum processo encontrado!"; }, "no case");
        const QStringList busca = pintados.take();
        QVERIFY2(busca.indexOf("Limpando Registros") >= 0
                     && busca.indexOf("Limpando Registros") < busca.indexOf("Pesquisando, Aguarde..."),
                 qPrintable(busca.join('|')));
        // An empty result clears the cases but keeps the progress type and the task, which came
        // from the text and not from the case. "Processar" is therefore refused for the case
        // alone.
        QCOMPARE(office.contaLinhas("ScrollProcesso"), 0);
        QCOMPARE(office.linha("ScrollAndamento", 0), "Tp. Andam.: Publicação\nKeyWord: intimação");
        QVERIFY(test::child<QCheckBox>(office.window, "PnlCadTarefa")->isChecked());
        office.window->processar();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Pesquise e Selecione um Processo Valido para "
                                              "Processar esta publicação!"});
        // Without a case the task cannot be switched on, and what the case filled is cleared.
        auto* cadastrar = test::child<QCheckBox>(office.window, "PnlCadTarefa");
        // Clicked twice, because a refused click that had left the box half switched would show up
        // on the second one.
        for (int vez = 0; vez < 2; ++vez) {
            cadastrar->click();
            QVERIFY(!cadastrar->isChecked());
            QVERIFY(!test::child<QPlainTextEdit>(office.window, "MmDescricao")->isEnabled());
        }
        QCOMPARE(test::child<QPlainTextEdit>(office.window, "MmDescricao")->toPlainText(), QString());
        QCOMPARE(office.texto("BtnEdtREsponsavel"), QString());

        // The menu of the text copies a selection over lines on one line, and searches with it.
        auto* texto = test::child<QPlainTextEdit>(office.window, "MmPublicacao");
        // The found text starts the selection, and the two moves carry it to the end of the next
        // line while the start stays. The selection then covers one line break, which must come
        // out on the clipboard as a blank.
        QTextCursor selecao = texto->document()->find("Processo 1014007");
        selecao.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
        selecao.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        texto->setTextCursor(selecao);
        // Sends the right-click event straight to the given widget and waits for the menu to exist
        // under the window. Returns the menu together with its texts, where a separator counts as
        // an empty one.
        const auto menu = [&](QWidget* alvo) {
            QContextMenuEvent pedido(QContextMenuEvent::Mouse, {5, 5}, alvo->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(alvo, &pedido);
            QMenu* aberto = nullptr;
            test::waitFor([&] { return (aberto = office.window->findChild<QMenu*>("PopPubli")) != nullptr; },
                          "the menu");
            QStringList itens;
            for (const QAction* action : aberto->actions())
                itens << action->text();
            return std::pair{aberto, itens};
        };
        const auto [doTexto, itensDoTexto] = menu(texto->viewport());
        QCOMPARE(itensDoTexto, QStringList({"Copiar",
                                            "Colar",
                                            {},
                                            "Pesquisar Processo",
                                            "Adicionar Outro Codigo",
                                            {},
                                            "Pesquisar Argumento Anda.",
                                            "Pesquisar Palavra Chave",
                                            "Adicionar Palavra Chave"}));
        doTexto->findChild<QAction*>("MnCopiar")->trigger();
        doTexto->close();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "Processo 1014007-34.2024.8.26.0100 Intimação das partes da decisão de fls. 120.");
        // Gives the event loop a turn after closing the first menu, because the next one is looked
        // up under the same object name.
        QTest::qWait(0);
        const auto [doPdf, itensDoPdf] = menu(office.inbox()->viewer()->viewport());
        QVERIFY(!itensDoPdf.contains("Colar") && itensDoPdf.contains("Adicionar Palavra Chave"));
        doPdf->close();

        // "Link" with nothing selected: no known page, nothing opened.
        texto->setTextCursor(QTextCursor(texto->document()));
        office.window->link();
        test::settle();
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Publicação: Nenhuma página de tribunal conhecida para o número selecionado."});
        QVERIFY(office.opened.isEmpty());
        texto->setTextCursor(texto->document()->find("1014007-34.2024.8.26.0100"));
        office.window->link();
        test::settle();
        QCOMPARE(office.opened.take(),
                 {QUrl(office
                           .scalar("select Link_NrProcesso from Db_Processo where Nr_Processo = ?",
                                   {"1014007-34.2024.8.26.0100"})
                           .toString())});

        // A keyword taught from the menu is stored, on a worker, with the gazette as the publication writes it after
        // the colon; then the progress types are those that it finds.
        texto->setTextCursor(texto->document()->find("decisão"));
        const auto [comPalavra, itens] = menu(texto->viewport());
        const test::MainThreadStatements ensinando;
        comPalavra->findChild<QAction*>("MnAdicionarPalavraChave")->trigger();
        comPalavra->close();
        auto* buscaAndamento = test::child<QLineEdit>(office.window, "BtnEdtAndamento");
        // The new keyword turning up in the search field shows that the store has finished and the
        // search by it has begun; the proposals are awaited after that, or the old ones could be
        // taken for them.
        test::waitFor([&] { return buscaAndamento->text() == "decisão"; }, "the search by the new keyword");
        office.esperaPropostas();
        const QStringList esperados = ensinando.taken();
        QVERIFY2(esperados.isEmpty(), qPrintable(esperados.join(" | ")));
        const db::Rows keyword = office.sql("select Cod_TpAndamento, Diario from Sys_PublicacaoKeyword "
                                            "where KeyWord = 'decisão'");
        QCOMPARE(keyword.size(), 1);
        // The keyword is taught to the progress type selected in the list at that moment, the one
        // proposed for this publication.
        QCOMPARE(keyword[0][0].toInt(), 3);
        // The leading blank belongs to the value: the gazette's name is kept just as it follows
        // the colon in the text.
        QCOMPARE(keyword[0][1].toString(), " DJE - TJSP");

        // An empty keyword would be found in every publication, and blanks are no keyword: both are refused.
        const int palavras = office.scalar("select count(*) from Sys_PublicacaoKeyword").toInt();
        for (const QString& selecao : {QString(), QString("   ")}) {
            QTextCursor cursor(texto->document());
            if (!selecao.isEmpty()) {
                // The blanks are added at the end of the text first, since a selection can be made
                // only of something the document contains. For the empty case the cursor is left
                // without a selection.
                texto->moveCursor(QTextCursor::End);
                texto->insertPlainText(selecao);
                cursor = texto->document()->find(selecao);
            }
            texto->setTextCursor(cursor);
            const auto [semPalavra, itensSemPalavra] = menu(texto->viewport());
            semPalavra->findChild<QAction*>("MnAdicionarPalavraChave")->trigger();
            semPalavra->close();
            test::settle();
            QCOMPARE(office.dialogs.takeTexts(),
                     {"Quorvan - Publicação: Selecione no texto da publicação a palavra chave a adicionar."});
            QCOMPARE(office.scalar("select count(*) from Sys_PublicacaoKeyword").toInt(), palavras);
            // The search field still holds the keyword taught before, so a refused one starts no
            // new search.
            QCOMPARE(buscaAndamento->text(), "decisão");
        }
    }

    // Through the real editor: the list comes back with the saved number highlighted, and the row is the case's.
    void theCaseOtherNumbersAreAddedAndCorrectedAndRefusedWithoutACase()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        // The numbers are loaded after the case is proposed, and the counts below start from these
        // two.
        test::waitFor([&] { return office.contaLinhas("ScrollOutroCodigo") == 2; }, "the case's other numbers");
        // Joins the case, the type and the number of a row into one text, so "1|5|JUR-77" checks
        // all three at once.
        const auto numeroGuardado = [&](int codigo) {
            return office
                .scalar("select concat_ws('|', Cod_Pasta, Cod_TpOutroNumero, Numero) from Db_OutroNumero "
                        "where Cod_OutroNumero = ?",
                        {codigo})
                .toString();
        };
        // Finds the editor by its window name, picks a type, types the number and saves. It
        // returns once the editor has closed, so the caller can read the stored row straight away;
        // a save that was refused shows up as a dialog here.
        const auto salvaNoEditor = [&](const QString& numero) {
            QWidget* editor = test::window("FrmInfOutCodigo");
            test::lookUp(test::child(editor, "BtnEdtTpNumero"), "controle");
            test::type(editor, "EdtNumero", numero);
            test::click(editor, "BtnSalvar");
            QCOMPARE(office.dialogs.takeTexts(), QStringList());
            test::waitFor([] { return !test::findWindow("FrmInfOutCodigo"); }, "the editor to close");
        };

        test::click(office.window, "ImgADDOUTN");
        salvaNoEditor("JUR-77");
        const int novo = office.scalar("select max(Cod_OutroNumero) from Db_OutroNumero").toInt();
        QCOMPARE(numeroGuardado(novo), "1|5|JUR-77");
        test::waitFor([&] { return office.contaLinhas("ScrollOutroCodigo") == 3; }, "the list with the new number");
        // The list is loaded again after the save, so the new key has to be selected on purpose;
        // the edit button below works on the highlighted row.
        QCOMPARE(office.lista("ScrollOutroCodigo")->selectedKeys(), {novo});

        // The edit opens on the highlighted number and updates that row.
        test::click(office.window, "ImgEditOUTN");
        QWidget* editor = test::window("FrmInfOutCodigo");
        // The editor loads its values after it opens. Typing before the old number is there could
        // be overwritten by it.
        test::waitFor([&] { return test::child<QLineEdit>(editor, "EdtNumero")->text() == "JUR-77"; }, "the number");
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtTpNumero")->text(), "Controle do cliente");
        salvaNoEditor("JUR-78");
        QCOMPARE(numeroGuardado(novo), "1|5|JUR-78");
        // Still three numbers for the case: the correction changed the row and did not add a
        // fourth.
        QCOMPARE(office.scalar("select count(*) from Db_OutroNumero where Cod_Pasta = 1").toInt(), 3);
        // Accepts the corrected number at either end of the list of three, as the check is about
        // its text and not about the order.
        test::waitFor(
            [&] {
                return office.linha("ScrollOutroCodigo", 0).contains("JUR-78")
                    || office.linha("ScrollOutroCodigo", 2).contains("JUR-78");
            },
            "the corrected number");
        QCOMPARE(office.lista("ScrollOutroCodigo")->selectedKeys(), {novo});

        // A second click replaces the editor rather than opening another one.
        test::click(office.window, "ImgADDOUTN");
        test::click(office.window, "ImgEditOUTN");
        test::settle();
        // Adds one for each visible top-level window with the editor's name; a hidden one that has
        // yet to be destroyed is not counted.
        const auto editores = [] {
            int abertos = 0;
            for (QWidget* janela : QApplication::topLevelWidgets())
                abertos += janela->objectName() == "FrmInfOutCodigo" && janela->isVisible();
            return abertos;
        };
        QCOMPARE(editores(), 1);
        test::window("FrmInfOutCodigo")->close();
        test::waitFor([&] { return editores() == 0; }, "the editor to close");

        // The rights of the case's own buttons hold here too: adding, and correcting that number.
        office.sql(
            "insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, 57, false), (?, 56, false)",
            {test::Office::administrator, test::Office::administrator});
        for (const char* botao : {"ImgADDOUTN", "ImgEditOUTN"}) {
            test::click(office.window, botao);
            const QStringList recusa = office.dialogs.takeTexts();
            QVERIFY2(recusa.size() == 1 && recusa[0].startsWith("Quorvan - Regras de Usuário: "),
                     qPrintable(botao + (": " + recusa.join(" / "))));
            QCOMPARE(editores(), 0);
        }
        // The rights are given back, or the checks below would meet this refusal in place of the
        // one about the missing case.
        office.sql("delete from Tb_Permissao where Cod_User = ?", {test::Office::administrator});

        // A publication that names no case: neither the button nor the menu opens the editor.
        office.inbox()->lerPdf(2);
        office.esperaPropostas();
        QCOMPARE(office.texto("PnlBuscaProcesso"), "Nenhum processo encontrado!");
        auto* cadOutroNumero = test::child<QCheckBox>(office.window, "PnlCadOutNumero");
        // Clicking the box without a case must leave it unticked, since there is no number to file
        // under.
        cadOutroNumero->click();
        QVERIFY(!cadOutroNumero->isChecked());
        const QString semCaso = "Quorvan - Outro(s) Numero(s): Selecione o processo do número antes.";
        test::click(office.window, "ImgADDOUTN");
        QCOMPARE(office.dialogs.takeTexts(), {semCaso});
        auto* texto = test::child<QPlainTextEdit>(office.window, "MmPublicacao");
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, {5, 5}, texto->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(texto->viewport(), &pedido);
        QMenu* menu = nullptr;
        test::waitFor([&] { return (menu = office.window->findChild<QMenu*>("PopPubli")) != nullptr; }, "the menu");
        // The menu is left open after this, and the same one is used again below for the keyword.
        menu->findChild<QAction*>("MnAdicionarOutroNumero")->trigger();
        QCOMPARE(office.dialogs.takeTexts(), {semCaso});
        QVERIFY(!test::findWindow("FrmInfOutCodigo"));

        // Nor is a keyword taught without a progress type to teach it to; the type's search is where to start.
        QCOMPARE(office.contaLinhas("ScrollAndamento"), 0);
        // A word is selected, so the missing selection cannot be the reason for the refusal; what
        // is missing is the progress type.
        texto->setTextCursor(texto->document()->find("julgamentos"));
        const int palavras = office.scalar("select count(*) from Sys_PublicacaoKeyword").toInt();
        menu->findChild<QAction*>("MnAdicionarPalavraChave")->trigger();
        menu->close();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Publicação: Para adicionar um Argumento de Busca, Faça uma "
                                              "busca e Tp. Andamento e Selecione o tipo Desejado."});
        QCOMPARE(office.window->focusWidget(), test::child(office.window, "BtnEdtAndamento"));
        QCOMPARE(office.scalar("select count(*) from Sys_PublicacaoKeyword").toInt(), palavras);
    }

    // "Processar" asks its right first, then checks the progress date before the task's, and the task's deadline
    // also while the task is off; each refusal points at its box and files nothing.
    void processingChecksItsRightAndDatesInOrder()
    {
        PublicationsOffice office;
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        const int antes = office.scalar("select count(*) from Db_Andamento").toInt();
        // Returns all the messages joined into one text, so a second message after the expected
        // one makes the comparison fail.
        const auto said = [&] {
            office.window->processar();
            test::settle();
            return office.dialogs.takeTexts().join(u'|');
        };
        test::type(office.window, "EdtDtTarefa", "");
        QCOMPARE(said(), "Quorvan - Publicação: Data da tarefa invalida!");
        QCOMPARE(office.window->focusWidget(), test::child(office.window, "EdtDtTarefa"));
        // Switched off, the task's box takes no focus, but its date is still checked.
        test::child<QCheckBox>(office.window, "PnlCadTarefa")->click();
        QVERIFY(!test::child<QCheckBox>(office.window, "PnlCadTarefa")->isChecked());
        QCOMPARE(said(), "Quorvan - Publicação: Data da tarefa invalida!");
        // Both dates are empty now, and the message names the progress date: it is the one checked
        // first.
        test::type(office.window, "EdtDtAndamento", "");
        QCOMPARE(said(), "Quorvan - Publicação: Data do andamento invalida!");
        QCOMPARE(office.window->focusWidget(), test::child(office.window, "EdtDtAndamento"));
        // The right is withdrawn while both dates are still wrong. The refusal speaks of the
        // right, so it is asked ahead of the dates.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, 101, false)");
        QVERIFY(said().startsWith("Quorvan - Regras de Usuário: "));
        QCOMPARE(office.scalar("select count(*) from Db_Andamento").toInt(), antes);
    }

    void aCaseWithoutOtherNumbersOffersOnlyAdding()
    {
        PublicationsOffice office;
        // Done before the inbox is read, so the case is proposed without numbers from the start.
        office.sql("update Db_OutroNumero set Cod_Pasta = 2 where Cod_Pasta = 1"); // case 1 left without numbers
        guardaGazetas(office);
        office.sincroniza();
        office.esperaPropostas();
        test::waitFor([&] { return office.texto("PnlOutroCodigo") == "Nenhum Numero Adicional Encontrado."; },
                      "the empty list");
        // Visibility is asked relative to the window, so the answer concerns the button's own
        // state and not whether the window is on screen.
        QVERIFY(test::child<QToolButton>(office.window, "ImgADDOUTN")->isVisibleTo(office.window));
        QVERIFY(!test::child<QToolButton>(office.window, "ImgEditOUTN")->isVisibleTo(office.window));
    }

    void theDemoGazettesProposeTheirCasesAndProgressTypes()
    {
        PublicationsOffice office;
        const QDir gazetas(QUORVAN_GAZETTES);
        // Sorted by name, because the expected pairs below follow the order in which the inbox
        // lists the files.
        for (const QString& nome : gazetas.entryList({"*.pdf"}, QDir::Files, QDir::Name))
            Session::current().store()->upload(gazetas.filePath(nome), {publicacao, nome});
        office.sincroniza();
        // One pair of case number and progress type for each file. The empty pair stands for a
        // gazette that must lead to no case.
        const QList<std::pair<QString, QString>> esperados{{"1014007-34.2024.8.26.0100", "Publicação"},
                                                           {"1005631-59.2024.8.26.0100", "Sentença"},
                                                           {"1073726-44.2024.8.26.0100", "Audiência de conciliação"},
                                                           {{}, {}}};
        QCOMPARE(office.inbox()->arquivos().size(), esperados.size());
        for (qsizetype i = 0; i < esperados.size(); ++i) {
            // The inbox counts its rows from 1 while the list of expected pairs starts at 0.
            office.inbox()->lerPdf(int(i) + 1);
            office.esperaPropostas();
            const auto& [numero, tipo] = esperados[i];
            if (numero.isEmpty()) {
                QCOMPARE(office.texto("PnlBuscaProcesso"), "Nenhum processo encontrado!");
                continue;
            }
            QVERIFY2(office.linha("ScrollProcesso", 0).contains(numero), qPrintable(office.linha("ScrollProcesso", 0)));
            // Compares the start of the row only, as the keyword that found the type follows on
            // its second line.
            QVERIFY2(office.linha("ScrollAndamento", 0).startsWith("Tp. Andam.: " + tipo),
                     qPrintable(office.linha("ScrollAndamento", 0)));
        }
    }
};

QUORVAN_TEST_MAIN(Window)
#include "tst_window.moc"
