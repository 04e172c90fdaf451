/*
 * Drives LookupField, an edit with a quick search list and a button, inside a LookupForm and
 * against the test database. Text typed into the field is searched, the list offers the records,
 * and a choice sets text and code together. The code is 0 while the text names no known record.
 * Later tests cover what a host does when saving: resolve() turns the text into a code, at once,
 * through a callback, or from a search made beforehand. Searches may run on a worker, so some
 * checks first have to wait for the answer.
 */
#include "lookupform.h"
#include "search/queries.h"
#include "shared/background.h"
#include "support/grid.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/test.h"

#include <QAction>
#include <QListView>

using namespace quorvan;
using namespace quorvan::search;
using namespace quorvan::test;

class TestLookupField : public QObject {
    Q_OBJECT

private slots:
    void keepsTextAndKeyTogether()
    {
        Office office;
        LookupField* field = (new LookupForm({.fonte = BuscaRapida("Db_Processo.Cod_Acao")}))->field;
        QList<int> chosen;
        connect(field, &LookupField::chosen, [&](const Escolha& escolha) { chosen.append(escolha.codigo); });
        // Loading a stored pair is not a change by the user.
        field->load(77, "Antiga");
        QCOMPARE(field->codigo(), 77);
        QVERIFY(!field->isChanged());

        // Case, accents and trailing blanks do not matter to the search.
        QCOMPARE(quickSearch(field, "EXECUCAO  "),
                 QStringList({"Execução de título extrajudicial", "Execução fiscal"}));
        screenshot(child(field, "CmbBusca"), "lookup-list");
        // Moving through the list only shows the text of the row. The code stays 0 until Return
        // takes it.
        pressInList(field, Qt::Key_Down);
        QCOMPARE(field->text(), "Execução fiscal");
        QCOMPARE(field->codigo(), 0);
        pressInList(field, Qt::Key_Return);
        QCOMPARE(field->codigo(), 106);
        QVERIFY(field->isChanged());

        // The field remembers the pairs it was given: typing the chosen or the loaded text again
        // brings its code back, even with extra blanks, while a part of it, such as "Execução",
        // gives 0.
        for (const auto& [text, codigo] :
             {std::pair("Execução", 0), {"Execução  fiscal ", 106}, {"Antiga", 77}, {"", 0}}) {
            type(field, text);
            QCOMPARE(field->codigo(), codigo);
        }
        // The signal came once, for Return. Neither load() nor typing a known text sends it.
        QCOMPARE(chosen, QList{106});

        quickSearch(field, "divor");
        // The point lies above and to the left of the list. Pressing outside it takes the record
        // found instead of dropping it.
        QTest::mouseClick(child(field, "CmbBusca"), Qt::LeftButton, {}, {-20, -20});
        QCOMPARE(field->codigo(), 108);
    }

    // The first Down opens the list and the second moves the focus into it, onto the first row.
    // With two rows found, the text picked shows which one it was.
    void downOpensTheListAndThenGoesIntoIt()
    {
        Office office;
        LookupField* field = (new LookupForm({.fonte = BuscaRapida("Db_Processo.Cod_Acao")}))->field;
        type(field, "EXECUCAO");
        press(field, Qt::Key_Down);
        QVERIFY(showsList(field));
        auto* list = child<QListView>(field, "CmbBusca");
        QCOMPARE(list->model()->rowCount(), 2);
        const QString primeira = list->model()->index(0, 0).data().toString();
        press(field, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        pressInList(field, Qt::Key_Return);
        QCOMPARE(field->text(), primeira);
        QVERIFY(field->codigo() != 0);
    }

    void takesATextFromElsewhereAtOnceOnlyWhenItNamesOneRecord()
    {
        Office office;
        LookupField* acao = (new LookupForm({.fonte = BuscaRapida("Db_Processo.Cod_Acao")}))->field;
        LookupField* outra = (new LookupForm({.fonte = BuscaRapida("Db_Processo.Cod_Acao")}))->field;
        int semEscolha = 0;
        // Counts only answers with more than one row: "execução" finds two, so it adds one.
        outra->options().semEscolhaUnica = [&](qsizetype linhas) { semEscolha += linhas > 1; };

        // Both run: one text going to one field does not cancel another's.
        acao->buscaTexto("execução fiscal");
        outra->buscaTexto("execução");
        // Both searches answer later, in no fixed order, so one condition waits for the two.
        waitFor([&] { return acao->codigo() == 106 && semEscolha == 1; }, "both searches");
        QCOMPARE(acao->text(), "Execução fiscal");
        QCOMPARE(outra->codigo(), 0);
        // With semEscolhaUnica set, the host handles the ambiguity and the list stays closed. Once
        // it is cleared below, the field shows the list itself.
        QVERIFY(!showsList(outra));

        acao->options().semEscolhaUnica = {};
        acao->buscaTexto("execução");
        waitFor([&] { return showsList(acao); }, "the list of the two");
        QCOMPARE(acao->codigo(), 0);
    }

    void leavesTheListWithoutAChoice()
    {
        Office office;
        LookupField* field = (new LookupForm({.fonte = fases()}))->field;
        // Escape and Up leave the list and keep the text. A letter pressed in the list goes on to
        // the field, so S turns "in" into "ins". None of them chooses a record.
        for (const auto& [key, text] : {std::pair(Qt::Key_Escape, "in"), {Qt::Key_Up, "in"}, {Qt::Key_S, "ins"}}) {
            quickSearch(field, "in");
            pressInList(field, key);
            QCOMPARE(field->text(), text);
            QCOMPARE(field->codigo(), 0);
        }
        field->options().escape = LookupField::Escape::Limpa;
        quickSearch(field, "in");
        pressInList(field, Qt::Key_Escape);
        QCOMPARE(field->text(), "");
    }

    // Checks minimo, the not found marker, curingas, porPosicao, the button as a list and Tab as a
    // way to choose.
    void followsTheOptionsOfItsHost()
    {
        Office office;
        LookupField* field = (new LookupForm({.fonte = usuarios(), .minimo = 3}))->field;
        // Two letters are below the minimum of three, so nothing is listed and the text stays
        // without a marker.
        QVERIFY(quickSearch(field, "ma").isEmpty());
        QCOMPARE(field->text(), "ma");
        // A marker already in the text, in whatever case, is not doubled: one remains, in its
        // usual spelling.
        QVERIFY(quickSearch(field, "zzz <NÃO encontrado>").isEmpty());
        QCOMPARE(field->text(), "zzz <Não encontrado>");

        // The assignment replaces all the options, so the minimum of three no longer holds and "a"
        // can be searched. The select names no columns, which is why they are read by position: 5
        // is the code and the argument is the text. With curingas on, the argument arrives as
        // "%a%".
        field->options() = {.fonte = {.sql = "select 5, @ARGUMENTO::text", .curingas = true, .porPosicao = true},
                            .botao = LookupField::Botao::Lista};
        type(field, "a");
        field->button()->trigger();
        settle();
        // Tab takes the row just as Return does.
        pressInList(field, Qt::Key_Tab);
        QCOMPARE(field->text(), "%a%");
        QCOMPARE(field->codigo(), 5);
    }

    /// A defined search gets the typed text with its blanks collapsed and one kept at each end; any other source
    /// gets it trimmed.
    void aDefinedQuickSearchKeepsABlankAtEachEnd()
    {
        Office office;
        // This search returns its own argument between brackets, which makes the blanks at its
        // ends visible.
        office.sql("call define_pesquisa('Teste.Eco', 'Eco', "
                   "$$select 5 as Codigo_Hide, '[' || @ARGUMENTO || ']' as UtilizarBusca$$)");
        LookupForm* form = new LookupForm({.fonte = BuscaRapida("Teste.Eco")});
        form->other->options().fonte = {.sql = "select 5, '[' || @ARGUMENTO || ']'", .porPosicao = true};
        // The third case shows that the marker is removed before the search while the blank in
        // front of it stays. The second and the last send the same text to the two kinds of
        // source.
        const std::tuple<LookupField*, const char*, const char*> cases[] = {
            {form->field, "silva ", "[silva ]"},
            {form->field, "  silva   maria  ", "[ silva maria ]"},
            {form->field, "silva <Não encontrado>", "[silva ]"},
            {form->other, "  silva   maria  ", "[silva maria]"},
        };
        for (const auto& [field, typed, sent] : cases) {
            QCOMPARE(quickSearch(field, typed), QStringList({sent}));
            // Closes the list without a choice, so that the next case starts from a closed one.
            pressInList(field, Qt::Key_Escape);
        }
    }

    // Fails twice, first on a result without the columns the field reads and then on an
    // unreachable database. Each failure shows one dialog, and the typed text must survive for
    // another try.
    void givesTheTextBackAfterAFailure()
    {
        Office office;
        LookupField* field = (new LookupForm({.fonte = {.sql = "select 1 as Outra"}}))->field;
        quickSearch(field, "texto");
        QCOMPARE(office.dialogs.take().size(), 1);
        office.setReachable(false);
        quickSearch(field, "texto");
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(field->text(), "texto");
    }

    void sendsTheUserToAMissingField()
    {
        Office office;
        auto* form =
            new LookupForm({.fonte = {.sql = "select * from FN_PROC_Pesquisa_Acao(@COLUMN_Area, @ARGUMENTO)"}});
        // The context is a function, called when a search needs it, so it reads the other field's
        // code at that moment. A null code makes the required column missing.
        form->field->options().contexto = [form] {
            return Contexto{
                .colunas = {Coluna::exigida("Area", db::keyOrNull(form->other->codigo()), "Área", form->other)}};
        };
        // The search is given up: the text is cleared, and the focus goes to the field that has to
        // be filled in first.
        quickSearch(form->field, "a");
        QCOMPARE(form->field->text(), "");
        QCOMPARE(form->focusWidget(), form->other);
        // The button goes through the same check, which is why the warning is expected twice.
        form->field->button()->trigger();
        QVERIFY(!findWindow("FrmPesquisaSeleciona"));
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList(2, "Quorvan - Aviso: Área não informado.\nCampo é obrigatorio para consulta, verifique!"));

        // Filling in the other field is enough to let the same search run.
        form->other->load(102, "Trabalhista");
        QCOMPARE(quickSearch(form->field, "ac"), QStringList{"Reclamação trabalhista"});
    }

    void resolvesTheTextWhenSaving()
    {
        Office office;
        // The context captures this by reference, so changing it later changes what a new search
        // may find.
        int carteira = 104;
        LookupField* field = (new LookupForm({.fonte = BuscaRapida("Cod_Acao"),
                                              .contexto = [&] { return Contexto{.codCarteira = carteira}; }}))
                                 ->field;
        // Here -1 stands for a refusal, the empty optional. A blank field is no refusal and gives
        // 0.
        const auto resolve = [&](LookupField::Conferencia conferencia = LookupField::Conferencia::SeDigitado) {
            return field->resolve("Teste", "Ação inválida.", conferencia).value_or(-1);
        };
        QCOMPARE(resolve(), 0);
        // Part of a name is refused, while the whole name is accepted in any case.
        type(field, "Divór");
        QCOMPARE(resolve(), -1);
        type(field, "divórcio");
        QCOMPARE(resolve(), 108);
        // With the default check a text already resolved keeps its code, 108, although the context
        // has changed. Sempre searches again under 101 and refuses it.
        carteira = 101;
        QCOMPARE(resolve(), 108);
        QCOMPARE(resolve(LookupField::Conferencia::Sempre), -1);
        QCOMPARE(office.dialogs.takeTexts(), QStringList(2, "Quorvan - Teste: Ação inválida."));
    }

    /// A host that goes on when the answer comes: the search runs on the field's worker, and answers as resolve().
    void resolvesOnAWorkerForAHostThatGoesOn()
    {
        Office office;
        auto* form =
            new LookupForm({.fonte = BuscaRapida("Cod_Acao"), .contexto = [] { return Contexto{.codCarteira = 104}; }});
        LookupField* field = form->field;
        QList<int> answers;
        const auto resolve = [&] {
            field->resolve("Teste", "Ação inválida.",
                           [&](std::optional<int> codigo) { answers.append(codigo.value_or(-1)); });
        };
        // Records the statements sent from the main thread. It must exist before the first
        // resolve(), as the list is expected to be empty at the end.
        const MainThreadStatements sent;
        resolve(); // A blank field needs no search.
        // The answer arrives before resolve() returns.
        QCOMPARE(answers, QList<int>({0}));

        struct Case {
            const char* text;
            int answer;
        };
        for (const Case& typed : {Case{"Divór", -1}, Case{"divórcio", 108}}) {
            type(field, typed.text);
            resolve();
            // The answer has not come yet. The field reports that it is resolving until the worker
            // is done.
            QVERIFY(field->isResolving());
            QTRY_VERIFY(!field->isResolving());
            QCOMPARE(answers.last(), typed.answer);
        }
        resolve(); // Now known: at once.
        QCOMPARE(answers, QList<int>({0, -1, 108, 108}));
        QCOMPARE(sent.taken(), QStringList());
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Teste: Ação inválida."});

        // A field that is gone answers nothing.
        type(field, "Divór");
        resolve();
        // The form goes, and the field with it, while its search is still running. After settling,
        // there are still four answers and no new dialog.
        delete form;
        test::settle();
        QCOMPARE(answers.size(), 4);
        QVERIFY(office.dialogs.take().isEmpty());
    }

    /// A host that searches on a worker before it saves: resolve() takes that search's result, once, for its text.
    void resolvesWithASearchMadeBeforehand()
    {
        Office office;
        LookupField* field = (new LookupForm({.fonte = BuscaRapida("Cod_Acao"),
                                              .contexto = [] { return Contexto{.codCarteira = 104}; }}))
                                 ->field;
        QVERIFY(!field->buscaDoResolve()); // A blank field needs no search.
        type(field, "divórcio");
        // Gives a function to run on any connection, or an empty one when there is nothing to
        // search.
        const auto busca = field->buscaDoResolve();
        QVERIFY(busca);
        std::optional<Resultado> achado;
        background::run([&] { achado = busca(*Session::current().pool()->acquire()); });
        // The worker writes achado through a reference, so it must have finished before achado is
        // read.
        background::waitForAll();
        QVERIFY(achado);

        field->antecipa("divórcio", std::make_shared<const Resultado>(*achado));
        // With the database out of reach, the 108 below can only come from the result handed over.
        office.setReachable(false);
        QCOMPARE(field->resolve("Teste", "Ação inválida.").value_or(-1), 108);
        QVERIFY(!field->buscaDoResolve()); // Now known.
        QVERIFY(office.dialogs.take().isEmpty());

        // Only for its own text.
        field->antecipa("outro", std::make_shared<const Resultado>(*achado));
        type(field, "divórcio");
        QVERIFY(!field->resolve("Teste", "Ação inválida."));
        QCOMPARE(office.dialogs.take().size(), 1);
    }

    // The button opens a different window for each kind of source: a defined search gets the
    // search module, with tpBusca in its title, and the list of phases gets the selection dialog.
    void opensTheWindowOfItsSource()
    {
        Office office;
        auto* form = new LookupForm({.fonte = BuscaRapida("Db_Tarefa.Cod_UserResponsavel"), .tpBusca = "Responsavel"});
        // The marker left by a failed search does not keep the window from finding the user.
        type(form->field, "marina <Não encontrado>");
        form->field->button()->trigger();
        QCOMPARE(window("FrmModuloPesquisa")->windowTitle(), "Módulo de pesquisa - Responsavel");
        click(window("FrmModuloPesquisa"), "BtnSelecionar");
        QCOMPARE(form->field->codigo(), 7);

        form->other->options().fonte = fases();
        type(form->other, "recurs");
        form->other->button()->trigger();
        doubleClickRow(child<ui::ResultGrid>(window("FrmPesquisaSeleciona"), "GridPesquisa"), 0);
        QCOMPARE(form->other->text(), "Recursal");
        QCOMPARE(form->other->codigo(), 3);
    }
};

QUORVAN_TEST_MAIN(TestLookupField)
#include "tst_lookupfield.moc"
