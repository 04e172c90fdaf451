/*
 * Opens the application's pickers and checks that Enter takes the highlighted row: in a lookup
 * field's list, the search and selection windows, the postal codes, the people, the entries, the
 * file types and a form's drop-down. Each test sets up its office first, opens a picker, waits
 * until its window is active and only then sends keys, because the key helpers aim at whichever
 * window has the focus, not at a named widget. Answers come back through callbacks or a signal
 * into local variables, or are read from the office and the form afterwards.
 */
#include "../search/lookupform.h"
#include "files/fixture.h"
#include "files/typechooser.h"
#include "search/requests.h"
#include "shared/navigation.h"
#include "shared/requests/cep.h"
#include "shared/requests/people.h"
#include "shared/requests/tasks.h"
#include "support/cards.h"
#include "support/fields.h"
#include "support/lookup.h"
#include "support/test.h"
#include "ui/cards/cardlist.h"

#include <QComboBox>
#include <QListView>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// A key as the keyboard sends it: to the window that has the focus, which hands it to its focused control, or to
/// the list that it has open.
void key(Qt::Key pressed)
{
    // Asked again for each key, because one key may close a window and hand the focus to another.
    QWindow* focused = QGuiApplication::focusWindow();
    // Stops with a plain message, since keyClick needs a window to send to.
    if (!focused)
        abortTest("No window has the focus");
    QTest::keyClick(focused, pressed);
    settle();
}

// The text must stay within Latin-1: toLatin1 gives 0 for any other character, which is no key
// that a user could press.
void typeKeys(const QString& text)
{
    for (const QChar letter : text)
        QTest::keyClick(QGuiApplication::focusWindow(), letter.toLatin1());
    settle();
}

// Returns only once the named window is the active one. Activation takes effect some time after
// activateWindow returns, so a key sent at once could still reach the window that was active
// before.
QWidget* focusedWindow(const QString& name)
{
    QWidget* shown = window(name);
    shown->activateWindow();
    waitFor([&] { return QApplication::activeWindow() == shown; }, name + " to have the focus");
    return shown;
}

} // namespace

// The callbacks hold local variables by reference, so each picker has to give its answer before
// the slot that opened it ends.
class Pickers : public QObject {
    Q_OBJECT

private slots:
    // Each round presses Enter twice: the first brings up the list for the typed text, the second
    // takes the highlighted row, closes the list and leaves the focus in the field. "divor" with
    // no arrow key gives 108; "execucao" needs one Down to reach 106.
    void aLookupListIsChosenFromWithOneEnter()
    {
        Office office;
        auto* form = new LookupForm({.fonte = search::BuscaRapida("Db_Processo.Cod_Acao")});
        QList<int> chosen;
        connect(form->field, &search::LookupField::chosen, [&](const search::Escolha& e) { chosen.append(e.codigo); });
        focusedWindow("FrmTeste");
        form->field->setFocus();

        for (const auto& [typed, keys, codigo] :
             {std::tuple("divor", QList<Qt::Key>{}, 108), {"execucao", QList{Qt::Key_Down}, 106}}) {
            typeKeys(typed);
            key(Qt::Key_Return);
            waitFor([&] { return showsList(form->field); }, "the list");
            auto* list = child<QListView>(form->field, "CmbBusca");
            for (const Qt::Key step : keys)
                key(step);
            key(Qt::Key_Return);
            QVERIFY(!list->isVisible());
            // Takes the answer out of the list, so that the next round is not compared with this
            // round's code.
            QCOMPARE(chosen.takeLast(), codigo);
            QCOMPARE(form->field->codigo(), codigo);
            QCOMPARE(QApplication::focusWidget(), form->field);
            // The same field serves the next round, which has to start from an empty search.
            form->field->clear();
        }
        form->finish();
    }

    void enterOnARowChoosesItInEveryPicker()
    {
        Office office;

        // The search window and the selection dialog: Down leaves the search box for the rows.
        for (const auto& [janela, name, typed] :
             {std::tuple(search::MudaPasta::Janela::Pesquisa, "FrmModuloPesquisa", ""),
              {search::MudaPasta::Janela::Selecao, "FrmPesquisaSeleciona", "fam-"}}) {
            // Both rounds must start with the record in case 1, the value also passed as codPasta;
            // otherwise the first round's move could carry over into the second.
            office.sql("update Db_Andamento set Cod_Pasta = 1 where Cod_Andamento = 1");
            int moved = 0;
            search::abre(search::MudaPasta{.tabela = "Db_Andamento",
                                           .codigos = {1},
                                           .codPasta = 1,
                                           .janela = janela,
                                           .assunto = "Andamento",
                                           .moveu = {this, [&] { ++moved; }}},
                         nullptr);
            focusedWindow(name);
            // The search window gets no text and goes straight to Down, so its rows must be there
            // on opening. The selection dialog is searched with "fam-" first.
            if (!QString(typed).isEmpty()) {
                typeKeys(typed);
                key(Qt::Key_Return);
            }
            key(Qt::Key_Down);
            key(Qt::Key_Return);
            QCOMPARE(moved, 1);
            QVERIFY(!findWindow(name));
            QCOMPARE(office.dialogs.take().size(), 1); // The offer of the log.
        }

        // The postal codes of an address: the first row stands highlighted.
        QStringList ceps;
        Navigation::open(AbreBuscaCep{.digitado = {"0131010", " PAULISTA", "bela  vista", 101},
                                      .achouCep = {this, [&](const EnderecoCep& e) { ceps.append(e.cep); }}});
        focusedWindow("FrmBuscaCEP");
        key(Qt::Key_Return);
        QCOMPARE(ceps.size(), 1);
        QVERIFY(!findWindow("FrmBuscaCEP"));

        // The people picker, from its search box and after a click on a card.
        QStringList pessoas;
        // Opens the picker anew with its search text filled in and returns the cards only when
        // their state no longer starts with "Pesquisando", so that the next key or click meets
        // results and not a running search.
        const auto pickPerson = [&](const QString& busca) {
            Navigation::open(
                EscolhePessoa{.busca = busca, .escolheu = {this, [&](int codigo, const QString& texto) {
                                                               pessoas.append(QString("%1 %2").arg(codigo).arg(texto));
                                                           }}});
            QWidget* picker = focusedWindow("FrmModuloPessoa");
            auto* cards = child<ui::CardList>(picker, "ScrollInfBasico");
            waitFor([&] { return !cards->stateText().startsWith("Pesquisando"); }, "the people");
            return cards;
        };
        // The first pass goes from the search box to the card with Down, the second clicks card 12
        // and then presses Enter. Both must answer with the same code and name.
        pickPerson("Fazenda");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        clickCard(pickPerson("Fazenda"), 12);
        key(Qt::Key_Return);
        QCOMPARE(pessoas, QStringList({"12 Fazenda Estadual", "12 Fazenda Estadual"}));
        QVERIFY(!findWindow("FrmModuloPessoa"));

        // The entry that a record arose from: Right opens a number, Down goes to its first entry.
        QList<int> andamentos;
        Navigation::open(EscolheAndamentoOrigem{
            .codPasta = 1, .registro = "Tarefa", .escolheu = {this, [&](const AbreAndamento::Salvo& salvo) {
                                                                  andamentos.append(salvo.codigo);
                                                              }}});
        focusedWindow("FrmSelAndaConcTar");
        // The entries load after Right has opened the number, so Down must wait for them or it
        // would have no entry to go to.
        key(Qt::Key_Right);
        waitFor(
            [&] {
                return !child<ui::CardList>(window("FrmSelAndaConcTar"), "ScrollGrid")
                            ->stateText()
                            .contains("Carregando");
            },
            "the entries");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(andamentos.size(), 1);
        QVERIFY(andamentos[0] > 0);
    }

    void enterChoosesAFilesTypeAndAFormsItem()
    {
        FilesOffice office;

        // The type of a file that is being attached: from the filter, Down reaches the types, and Enter saves the
        // file with the one highlighted.
        files::msgTpArquivo({.origem = office.origem, .arquivos = {office.local("Acordo.pdf")}}, nullptr);
        focusedWindow("FrmEscolheTpArquivo");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QVERIFY(!findWindow("FrmEscolheTpArquivo"));
        // The file is still being saved when the dialog has closed, so the listing is read only
        // after the transfers end.
        finishTransfers();
        // No comma in a listing that is not empty stands for exactly one file.
        QCOMPARE(office.listed().count(','), 0);
        QVERIFY(!office.listed().isEmpty());

        // A drop-down of a form: opened from the keyboard, Enter takes the row highlighted and answers with it.
        click(browseTable("Modelo de honorários"), "BtnNovo");
        QWidget* form = focusedWindow("FrmCampos");
        click(form, "LblStepCaption2");
        auto* modalidade = qobject_cast<QComboBox*>(field(form, "Modalidade"));
        modalidade->setFocus();
        key(Qt::Key_F4);
        waitFor([&] { return modalidade->view()->isVisible(); }, "the drop-down");
        key(Qt::Key_Down);
        // Noted before Enter, while the list still has its highlight, to compare with the closed
        // box. It must be above 0, or the choice could be a first row that Down never left.
        const int highlighted = modalidade->view()->currentIndex().row();
        QVERIFY(highlighted > 0);
        key(Qt::Key_Return);
        QVERIFY(!modalidade->view()->isVisible());
        QCOMPARE(modalidade->currentIndex(), highlighted);
        QCOMPARE(QApplication::focusWidget(), modalidade);
        // Called while the office is still in scope, so that the windows go before it does.
        test::destroyWindows();
    }
};

// The class has Q_OBJECT and stands in a .cpp file, so the .moc must be included after it for its
// meta-object to be built.
QUORVAN_TEST_MAIN(Pickers)
#include "tst_pickers.moc"
