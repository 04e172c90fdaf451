/*
 * Runs a record tab with made-up numeric cards inside a case window, to check which record is
 * chosen after a rebuild and whose files the panel shows. Each test registers its tab class before
 * it opens the window. The tab's hooks supply cards, children and details, and the tests read the
 * outcome from the window's widgets by object name.
 */
#include "records/entityframe.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/test.h"

#include <QTextEdit>

using namespace quorvan;

namespace {

/// Records 1 to 3, each of which can be selected and has the children 10n + 1 and 10n + 2, tasks whose files a panel
/// shows where the tab has one.
class Numbers : public records::EntityFrame {
public:
    // The two member pointers tie parent and child keys to the shared selection, so opening with
    // tarefa 2 and subTarefa 22 brings back card 22.
    Numbers(const records::AbaDoCaso& aba, QWidget* parent)
        : EntityFrame(
            aba, {.titulo = "Números", .chave = &SelecaoProcesso::tarefa, .chaveFilho = &SelecaoProcesso::subTarefa},
            parent)
    {
    }

    void populaCampos() override
    {
        loadCards(
            m_parents,
            [](db::Connection&) {
                return QList{1, 2, 3};
            },
            card);
    }

protected:
    void loadChildren(int key) override
    {
        // The key is captured by value, so the loader does not depend on this call still running.
        // Key 2 gives 21 and 22, which cannot clash with the parents 1 to 3.
        loadChildCards(
            m_children,
            [key](db::Connection&) {
                return QList{10 * key + 1, 10 * key + 2};
            },
            card);
    }

    Detalhe detalhe(const ui::CardRef& card) override
    {
        // Needs a current record in the list the card belongs to. The statement returns the number
        // as text, which is what the tests read from HtmlDados.
        const int number = *atual(card.isChild() ? m_children : m_parents);
        return {.html = db::Statement{"select ?::text", {number}},
                .arquivos = card.isChild() ? files::Origem{.tabela = "Db_Tarefa", .codigo = number} : files::Origem()};
    }

private:
    static ui::Card card(int number)
    {
        return {.key = number, .lines = {{.value = {QString::number(number)}}}, .expandable = number < 10};
    }

    QList<int> m_parents;
    QList<int> m_children;
};

/// The same with a panel of files, made once the tab has shown.
class NumbersWithFiles : public Numbers {
public:
    NumbersWithFiles(const records::AbaDoCaso& aba, QWidget* parent)
        : Numbers(aba, parent)
    {
        addArquivosAdiados({.topico = "Números"});
    }
};

} // namespace

// Shares its name with the class under test, which stays apart in the records namespace.
class EntityFrame : public QObject {
    Q_OBJECT

private slots:
    void bringsBackARecordOrItsChild()
    {
        test::Office office;
        records::provideTab<Numbers>(records::TipoAba::Tarefa);
        const auto consulta = test::CaseWindow::open(1, "Tarefa", {.tarefa = 2, .subTarefa = 22});
        // Looked up anew at each use, so no pointer from before a rebuild is kept.
        const auto cards = [&] { return test::child<ui::CardList>(consulta.frame(), "ScrollGrid"); };
        const auto rebuilt = [&] {
            records::CaseContext::current().verificaFrameInformacao();
            test::settle();
            return test::child<QTextEdit>(consulta.frame(), "HtmlDados")->toPlainText();
        };
        QCOMPARE(rebuilt(), "22");

        // Choosing parent 2 also drops child 22 from the selection; otherwise the rebuild would
        // show 22 again.
        test::clickCard(cards(), 2);
        QCOMPARE(rebuilt(), "2");
        QVERIFY(!cards()->expandedKey());

        // Expanding 3 moves the choice to its first child, 10 * 3 + 1 = 31.
        cards()->expand(3);
        test::settle();
        QCOMPARE(rebuilt(), "31");

        // No card has key 9, so the rebuild falls back to the first record.
        records::CaseContext::current().abas().selecao.tarefa = 9;
        QCOMPARE(rebuilt(), "1");
    }

    // The panel comes after the tab has opened, hidden while no record is chosen, and shows the files of the one
    // chosen.
    void showsTheFilesOfTheRecordChosen()
    {
        test::Office office;
        // The file hangs on Db_Tarefa 21, the origin that the tab reports for child 21; child 22
        // has none.
        office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
                   "values ('Db_Tarefa', 21, 1, 'docdigitais/minuta.pdf')");
        records::provideTab<NumbersWithFiles>(records::TipoAba::Tarefa);
        const auto consulta = test::CaseWindow::open(1, "Tarefa", {.tarefa = 2});
        auto* arquivos = test::child(consulta.frame(), "PnlArquivo");
        QVERIFY(!arquivos->isVisible());

        auto* cards = test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
        cards->expand(2);
        test::settle();
        test::clickChildCard(cards, 21);
        QVERIFY(arquivos->isVisible());
        QCOMPARE(test::fileTiles(consulta.frame()).size(), 1);
        test::clickChildCard(cards, 22);
        QVERIFY(test::fileTiles(consulta.frame()).isEmpty());
    }
};

QUORVAN_TEST_MAIN(EntityFrame)
#include "tst_entityframe.moc"
