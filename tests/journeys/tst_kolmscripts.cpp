#include "kolm/scripts.h"
#include "support/cards.h"
#include "support/fields.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/kolm.h"
#include "support/mainthread.h"
#include "support/test.h"
#include "ui/cards/cardlist.h"
#include "ui/html/detailpane.h"
#include "ui/statepane.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>

using namespace quorvan;

namespace {

ui::CardList* cardsOf(QWidget* roteiros)
{
    return test::child<ui::CardList>(roteiros, "ScrollInfBasico");
}

kolm::TFrmModuloRoteiro* roteirosOf(QWidget* janela)
{
    return qobject_cast<kolm::TFrmModuloRoteiro*>(janela);
}

/// Searches the scripts and waits for their cards and the selected one's details.
void busca(QWidget* roteiros, const QString& texto)
{
    test::type(roteiros, "BtnEdtBusca", texto);
    test::press(test::child<QWidget>(roteiros, "BtnEdtBusca"), Qt::Key_Return);
    auto* detalhe = test::child<ui::DetailPane>(roteiros, "PnlDadosObjeto");
    test::waitFor(
        [&] {
            const auto estado = cardsOf(roteiros)->state();
            return estado == ui::StatePane::State::Empty
                || (estado == ui::StatePane::State::Content && detalhe->state() == ui::StatePane::State::Content);
        },
        "the scripts");
}

/// The window that opened last: the form of a script, or of one of its fields.
/// Clicks the command, and fails when the main thread meanwhile sent the command's own statements: its rights and the
/// removal travel on workers. The record form that it opens is another window's business.
void clickSemEspera(const QWidget* janela, const QString& comando)
{
    const test::MainThreadStatements sent;
    test::click(janela, comando);
    const QStringList waited = sent.taken().filter(QRegularExpression("src/(kolm/|shared/rights|shared/runner)"));
    if (!waited.isEmpty())
        test::abortTest("The main thread waited for: " + waited.join(" | "));
}

QWidget* newest()
{
    test::settle();
    return ui::Window::all().last();
}

struct Campo {
    QString ordem, legenda, tipo, coluna, linha, consulta;
};

void adicionaCampo(QWidget* form, const Campo& campo)
{
    test::click(test::child<QWidget>(form, "tb_roteirokolmcampo"), "advBtnAdicionar");
    QWidget* linha = newest();
    test::type(test::field(linha, "Ordem"), campo.ordem);
    test::type(test::field(linha, "Legenda"), campo.legenda);
    test::chooseItem(test::field(linha, "Tipo"), campo.tipo);
    test::type(test::field(linha, "Coluna"), campo.coluna);
    test::type(test::field(linha, "Linha"), campo.linha);
    if (!campo.consulta.isEmpty()) {
        test::type(test::field(linha, "Consulta"), campo.consulta);
        test::screenshot(linha, "kolm-script-field");
    }
    test::click(linha, "LblCommit");
}

QStringList camposDe(test::Journey& journey, int roteiro)
{
    return journey
        .sql("select concat_ws('|', Seq, Legenda, Tipo, Coluna, Linha) from Tb_RoteiroKolmCampo "
             "where Cod_RoteiroKolm = ? order by Seq",
             {roteiro})
        .map([](const db::Row& row) { return row[0].toString(); });
}

} // namespace

class KolmScripts : public QObject {
    Q_OBJECT

private slots:
    // A script with an amount, a due date, a payee and a bank-slip line is made through the script module; it is
    // then copied, edited and removed, and the entry editor's fields are its fields.
    void createsCopiesEditsAndRemovesAScript()
    {
        test::Journey journey;
        QWidget* modulo = test::abreKolm(journey);
        clickSemEspera(modulo, "PnlRoteiro");
        QWidget* roteiros = test::window("FrmModuloRoteiro");
        QCOMPARE(roteiros->windowTitle(), "KOLM - Módulo de roteiro");
        busca(roteiros, "");
        QCOMPARE(cardsOf(roteiros)->cards().size(), 4);
        QCOMPARE(test::child<QLabel>(roteiros, "LblQntResultPesquisa")->text(), "4");
        test::screenshot(roteiros, "kolm-scripts");

        clickSemEspera(roteiros, "Panel8");
        QWidget* form = newest();
        QCOMPARE(form->windowTitle(), "Kolm - Cadastro de roteiro");
        test::type(test::field(form, "Nome"), "Condomínio do escritório");
        adicionaCampo(form, {"1", "Administradora", "Pesquisa", "Cod_Favorecido", "1",
                             "select p.Nome as UTILIZARBUSCA, p.Cod_Pessoa as CODIGO_HIDE from Db_Pessoa p "
                             "where lib.contains(p.Nome, @ARGUMENTO) order by p.Nome"});
        adicionaCampo(form, {"2", "Linha digitável", "Linha digitável", "Codigo_Barras", "2", {}});
        adicionaCampo(form, {"3", "Valor", "Valor (R$)", "Vlr_Lcto", "3", {}});
        // A field only stores its value in a column of the entry.
        adicionaCampo(form, {"4", "Vencimento", "Data", "Bit_Ativo", "3", {}});
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Aviso: A coluna deve ser uma coluna do lançamento ou InfoAdicional_ seguido de um nome."});
        QWidget* linha = newest();
        test::type(test::field(linha, "Coluna"), "Dt_Vcto");
        test::click(linha, "LblCommit");
        test::screenshot(form, "kolm-script-form");
        test::click(form, "LblCommit");
        test::settle();
        QVERIFY(!test::findWindow("FrmCampos"));

        const int novo =
            journey
                .scalar("select Cod_RoteiroKolm from Tb_RoteiroKolm where Nm_RoteiroKolm = 'Condomínio do escritório'")
                .toInt();
        QVERIFY(novo > 0);
        QCOMPARE(journey.scalar("select Tipo from Tb_RoteiroKolm where Cod_RoteiroKolm = ?", {novo}),
                 db::Value("PAGAR"));
        const QStringList campos{"1|Administradora|COMBO_SQL|Cod_Favorecido|1",
                                 "2|Linha digitável|CODIGOBARRA|Codigo_Barras|2", "3|Valor|MONEY|Vlr_Lcto|3",
                                 "4|Vencimento|DATE|Dt_Vcto|3"};
        QCOMPARE(camposDe(journey, novo), campos);
        // The saved script comes back selected, and an entry of it asks for its fields.
        busca(roteiros, "condominio");
        QCOMPARE(roteirosOf(roteiros)->codRoteiro(), novo);
        // Its details name the fields' kinds as the form's list does.
        const QString detalhes = test::child<ui::DetailPane>(roteiros, "PnlDadosObjeto")->pane()->toPlainText();
        for (const QString tipo : {"Pesquisa", "Linha digitável", "Valor (R$)", "Data"})
            QVERIFY2(detalhes.contains(tipo), qPrintable(detalhes));
        QVERIFY2(!detalhes.contains("COMBO_SQL") && !detalhes.contains("MONEY"), qPrintable(detalhes));
        QCOMPARE(journey.sql("select Tipo from FN_KOLM_CamposLancamento(1, ?, null) order by Linha", {novo})
                     .map([](const db::Row& row) { return row[0].toString(); }),
                 (QStringList{"COMBO_SQL", "CODIGOBARRA", "MONEY", "DATE"}));

        // A copy is a new script with the same fields; the original keeps its own.
        clickSemEspera(roteiros, "LblNovoObjeto");
        form = newest();
        QCOMPARE(form->windowTitle(), "Kolm - Cadastro de roteiro");
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Nome"))->text(), "Condomínio do escritório");
        test::type(test::field(form, "Nome"), "Condomínio da filial");
        test::click(form, "LblCommit");
        test::settle();
        const int copia =
            journey.scalar("select Cod_RoteiroKolm from Tb_RoteiroKolm where Nm_RoteiroKolm = 'Condomínio da filial'")
                .toInt();
        QVERIFY(copia > novo);
        QCOMPARE(camposDe(journey, copia), campos);
        busca(roteiros, "condominio");
        QCOMPARE(cardsOf(roteiros)->cards().size(), 2);
        QCOMPARE(roteirosOf(roteiros)->codRoteiro(), copia);

        // Editing changes the script in place, and its form shows its fields as a group.
        clickSemEspera(roteiros, "LblEditaObjeto");
        form = newest();
        QCOMPARE(form->windowTitle(), "Kolm - Edição de roteiro");
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(form, "Nome"))->text(), "Condomínio da filial");
        // Stored or pending, a field's kind reads as its list names it.
        QCOMPARE(
            test::gridLines(
                test::child<ui::ResultGrid>(test::child<QWidget>(form, "tb_roteirokolmcampo"), "GridPanelCtrl"), 2),
            (QStringList{"Pesquisa", "Linha digitável", "Valor (R$)", "Data"}));
        test::type(test::field(form, "Nome"), "Condomínio da filial 2027");
        test::click(form, "LblCommit");
        test::settle();
        QCOMPARE(journey.scalar("select Nm_RoteiroKolm from Tb_RoteiroKolm where Cod_RoteiroKolm = ?", {copia}),
                 db::Value("Condomínio da filial 2027"));
        QCOMPARE(journey.scalar("select count(*) from Tb_RoteiroKolm").toInt(), 6);

        // Removed outright, after a question that No leaves unanswered; the first card is selected then.
        busca(roteiros, "condominio");
        test::clickCard(cardsOf(roteiros), copia);
        journey.dialogs.answer("Não");
        test::click(roteiros, "PnlRemover");
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Roteiro: Deseja remover este roteiro?"});
        QCOMPARE(journey.scalar("select count(*) from Tb_RoteiroKolm where Cod_RoteiroKolm = ?", {copia}).toInt(), 1);
        journey.dialogs.answer("Sim");
        clickSemEspera(roteiros, "PnlRemover");
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Roteiro: Deseja remover este roteiro?"});
        busca(roteiros, "condominio"); // The search after the removal has run by then; this one waits for it.
        QCOMPARE(journey.scalar("select count(*) from Tb_RoteiroKolm where Cod_RoteiroKolm = ?", {copia}).toInt(), 0);
        QCOMPARE(journey.scalar("select count(*) from Tb_RoteiroKolmCampo where Cod_RoteiroKolm = ?", {copia}).toInt(),
                 0);
        QCOMPARE(cardsOf(roteiros)->cards().size(), 1);
        QCOMPARE(roteirosOf(roteiros)->codRoteiro(), novo);

        // Without cards the commands that need one say so.
        busca(roteiros, "nenhum roteiro com este nome");
        QCOMPARE(roteirosOf(roteiros)->codRoteiro(), 0);
        QCOMPARE(test::child<QLabel>(roteiros, "LblRegEncontrado")->text(), "Verifique o argumento.");
        for (const QString comando : {"LblEditaObjeto", "PnlRemover", "LblNovoObjeto"}) {
            test::click(roteiros, comando);
            QCOMPARE(journey.dialogs.takeTexts(),
                     {"Quorvan - Roteiro: Nenhum roteiro encontrado, efetue uma pesquisa valida!"});
        }
    }

    // Only a window that the entry editor opened hands a script back, and then it closes; the module's opening
    // keeps that until the window closes. Without the right, nothing is created.
    void aNewScriptIsNotDroppedByAnotherCardMeanwhile()
    {
        test::Journey journey;
        QWidget* modulo = test::abreKolm(journey);
        test::click(modulo, "PnlRoteiro");
        QWidget* roteiros = test::window("FrmModuloRoteiro");
        busca(roteiros, "");
        QTest::mouseClick(test::child(roteiros, "Panel8"), Qt::LeftButton); // its right on its way
        cardsOf(roteiros)->clearSelection();
        QCOMPARE(newest()->windowTitle(), "Kolm - Cadastro de roteiro");
    }

    void handsTheChosenScriptBackToTheEntryEditorOnly()
    {
        test::Journey journey;
        QWidget* roteiros = kolm::TFrmModuloRoteiro::abrePeloModulo(nullptr);
        busca(roteiros, "fornec");
        test::doubleClickCard(cardsOf(roteiros), 3);
        QVERIFY(test::findWindow("FrmModuloRoteiro"));

        QObject editor;
        QList<std::pair<int, QString>> escolhidos;
        QCOMPARE(kolm::TFrmModuloRoteiro::abrePeloEditor(nullptr, "custas", 0,
                                                         {&editor,
                                                          [&](int codigo, const QString& nome) {
                                                              escolhidos.append({codigo, nome});
                                                          }}),
                 roteiros);
        busca(roteiros, "custas");
        QCOMPARE(cardsOf(roteiros)->cards().size(), 1);
        kolm::TFrmModuloRoteiro::abrePeloModulo(nullptr);
        busca(roteiros, "");
        test::doubleClickCard(cardsOf(roteiros), 2);
        test::settle();
        QCOMPARE(escolhidos, (QList<std::pair<int, QString>>{{2, "Custas judiciais"}}));
        QVERIFY(!test::findWindow("FrmModuloRoteiro"));

        // A search that fails says so, and never reads as one that found nothing.
        roteiros = kolm::TFrmModuloRoteiro::abrePeloModulo(nullptr);
        journey.sql("alter function FN_KOLM_PesquisaRoteiro(integer, text, integer) rename to FN_KOLM_Outra");
        test::type(roteiros, "BtnEdtBusca", "aluguel");
        test::press(test::child<QWidget>(roteiros, "BtnEdtBusca"), Qt::Key_Return);
        test::waitFor([&] { return cardsOf(roteiros)->state() == ui::StatePane::State::Error; }, "the failed search");
        QCOMPARE(test::child<QLabel>(roteiros, "LblRegEncontrado")->text(), "A pesquisa não foi concluída");
        test::click(roteiros, "LblEditaObjeto");
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Roteiro: Nenhum roteiro encontrado, efetue uma pesquisa valida!"});

        journey.logOn(test::Office::restrictedUser);
        roteiros = kolm::TFrmModuloRoteiro::abrePeloModulo(nullptr);
        test::click(roteiros, "Panel8");
        QCOMPARE(journey.dialogs.take().size(), 1);
        QVERIFY(!test::findWindow("FrmCampos"));
    }

    // The routines of the tab are offered over the grid; one paid the selected entry, and the grid is searched again.
    void runsARoutineOfTheTabOverTheSelectedEntry()
    {
        test::Journey journey;
        QWidget* modulo = test::abreKolm(journey);
        ui::ResultGrid* grid = test::gridKolm(modulo);
        const int situacao = grid->rows().indexOf("Situação");
        int linha = 0;
        while (linha < grid->rows().size() && grid->rows().cell(linha, situacao).toString() == "Pago")
            ++linha;
        QVERIFY(linha < grid->rows().size());
        const int codigo = grid->rows().cell(linha, grid->rows().indexOf("Pk_codKolm")).toInt();
        test::clickRow(grid, linha);

        test::click(modulo, "PnlOpcoes");
        QWidget* picker = test::window("FrmZuntRotinas");
        QCOMPARE(picker->windowTitle(), "Kolm - Rotinas");
        auto* cards = test::child<ui::CardList>(picker, "ScrollGridRotina");
        test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the routines");
        QCOMPARE(cards->cards().size(), 1); // The approvals are decided on their own tab.
        test::clickCard(cards, 21);
        test::screenshot(picker, "kolm-routines");
        test::click(picker, "Panel3");
        QWidget* rotina = test::window("FrmZUNTCamposRotina");
        test::type(test::child<QWidget>(rotina, "mskdtPicker1"), "28/12/2026");
        journey.dialogs.answer("Não");
        journey.dialogs.answer("sim");
        test::click(rotina, "Panel3");
        test::settle();
        const QStringList perguntas = journey.dialogs.takeTexts();
        QCOMPARE(perguntas, (QStringList{"Quorvan - Aviso: Rotina concluida. Deseja visualizar o log?",
                                         "Quorvan - Aviso: Rotina concluida. Deseja Atualizar as Informações?\n"
                                         "Lembre-se, os campos serão atualizados e os grupos fechados."}));
        QVERIFY(journey.scalar("select Bit_Pago from Db_Kolm where Cod_Kolm = ?", {codigo}).toBool());
        // The entry stays selected in the new rows, which show it paid.
        test::waitFor(
            [&] {
                return grid->hasResult() && grid->focusedRow() >= 0
                    && grid->rows().cell(grid->focusedRow(), situacao).toString() == "Pago";
            },
            "the search after the routine");
        QCOMPARE(grid->rows().cell(grid->focusedRow(), grid->rows().indexOf("Pk_codKolm")).toInt(), codigo);

        // The approvals' tab has a picker of its own, whose routine approves what waits for the user.
        const int pendentes = journey.scalar("select Total from FN_KOLM_AvisoUsuario(1)").toInt();
        QVERIFY(pendentes > 0);
        grid->clear();
        test::child<QTabBar>(modulo, "ScrollTopMenu")->setCurrentIndex(2);
        test::waitFor([&] { return grid->hasResult(); }, "the approvals");
        QCOMPARE(grid->rows().size(), pendentes);
        const int aprovado = grid->rows().cell(0, grid->rows().indexOf("Pk_codKolm")).toInt();
        test::clickRow(grid, 0);
        test::click(modulo, "PnlOpcoes");
        picker = test::window("FrmZuntRotinas");
        cards = test::child<ui::CardList>(picker, "ScrollGridRotina");
        test::waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the routines of approvals");
        QCOMPARE(cards->cards().size(), 1);
        test::clickCard(cards, 22);
        test::click(picker, "Panel3");
        rotina = test::window("FrmZUNTCamposRotina");
        test::chooseItem(test::child<QWidget>(rotina, "COMBOBOX1"), "Aprovar");
        journey.dialogs.answer("Não");
        journey.dialogs.answer("sim");
        test::click(rotina, "Panel3");
        test::settle();
        QCOMPARE(journey.dialogs.take().size(), 2);
        QCOMPARE(journey.scalar("select Bit_Aprovado from Db_KolmAprovacao where Cod_Kolm = ?", {aprovado}),
                 db::Value(true));
        QCOMPARE(journey.scalar("select Total from FN_KOLM_AvisoUsuario(1)").toInt(), pendentes - 1);
        test::waitFor([&] { return grid->hasResult() && grid->rows().size() == pendentes - 1; }, "the approvals left");

        // The picker goes with the module, whose rows its routines would run over.
        modulo->close();
        test::waitFor([] { return !test::findWindow("FrmZuntRotinas"); }, "the picker to close");
    }
};

QUORVAN_TEST_MAIN(KolmScripts)
#include "tst_kolmscripts.moc"
