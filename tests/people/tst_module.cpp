#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "support/attachments.h"
#include "support/casewindow.h"
#include "support/files.h"
#include "support/gui.h"
#include "support/test.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// Notes the arguments of every search for people that reaches the office, as "person|text|table|user".
void recordSearches(Office& office)
{
    const QString result =
        office.scalar("select pg_get_function_result('fn_pess_pesquisa_pessoa'::regproc)").toString();
    office.sql("create table buscas_pedidas (n serial, pedido text)");
    office.sql("alter function FN_PESS_Pesquisa_Pessoa rename to FN_PESS_Pesquisa_Pessoa_Base");
    office.sql("create function FN_PESS_Pesquisa_Pessoa(c integer, a text, t text, u integer) returns " + result
               + " language plpgsql security definer as $$ begin "
                 "insert into buscas_pedidas (pedido) values (concat_ws('|', c, coalesce('[' || a || ']', 'null'), "
                 "coalesce('[' || t || ']', 'null'), u)); "
                 "return query select * from FN_PESS_Pesquisa_Pessoa_Base(c, a, t, u); end $$");
}

QString searchesSent(Office& office)
{
    settle();
    const QString sent = office.scalar("select string_agg(pedido, ' ' order by n) from buscas_pedidas").toString();
    office.sql("delete from buscas_pedidas");
    return sent;
}

void dropText(QWidget* target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &event);
    settle();
}

} // namespace

class PeopleModuleTest : public QObject {
    Q_OBJECT

private slots:
    void aSearchSendsItsTextWithInnerBlanksCollapsedAndADropSearchesNothing()
    {
        Office office;
        recordSearches(office);
        Navigation::openModule(Modulo::Pessoa, nullptr);
        QWidget* pessoas = window("FrmModuloPessoa");
        searchesSent(office);
        auto* busca = child<QLineEdit>(pessoas, "BtnEdtBusca");
        type(pessoas, "BtnEdtBusca", " maria   silva ");
        press(busca, Qt::Key_Return);
        QCOMPARE(searchesSent(office), "0|[ maria silva ]|null|1");

        dropText(busca, " joão  ");
        QCOMPARE(busca->text(), "joão");
        QCOMPARE(searchesSent(office), "");

        // Searched for the parties' editor, it names that table.
        const auto consulta = CaseWindow::open(1, "Participante");
        click(consulta.frame(), "BtnAddParte");
        searchesSent(office);
        pessoas = window("FrmModuloPessoa");
        type(pessoas, "BtnEdtBusca", "Kobayashi");
        press(child(pessoas, "BtnEdtBusca"), Qt::Key_Return);
        QCOMPARE(searchesSent(office), "0|[Kobayashi]|[Db_Participante]|1");
        CaseWindow::forget();
    }

    // The tab highlights the party it is asked for, else the first, and names a document by its digits alone.
    void theTabLabelsItsPartiesAndHighlightsTheOneAskedFor()
    {
        Office office;
        const db::Rows partes = office.sql("select Cod_Participante, Cod_Pessoa from Db_Participante "
                                           "where Cod_Pasta = 1 and Bit_Ativo order by Cod_Participante");
        QVERIFY(partes.size() >= 3);
        office.sql("update Db_Pessoa set CPF = '123.456.789-09' where Cod_Pessoa = ?", {partes[0][1]});
        office.sql("update Db_Pessoa set CPF = '11.222.333/0001-81' where Cod_Pessoa = ?", {partes[1][1]});
        const int terceira = partes[2][0].toInt();
        const auto consulta = CaseWindow::open(1, "Participante", {.participante = terceira});
        auto* cards = child<ui::CardList>(consulta.frame(), "ScrollGrid");
        QCOMPARE(cards->selectedKeys(), QList{terceira});
        const auto rotulo = [&](int row) {
            const int chave = partes[row][0].toInt();
            for (const ui::Card& card : cards->cards())
                if (card.key == chave)
                    return card.lines.size() > 2 ? card.lines[2].label.text + " " + card.lines[2].value.text : "-";
            return QString("none");
        };
        QCOMPARE(rotulo(0), "CPF 123.456.789-09");
        QCOMPARE(rotulo(1), "CNPJ: 11.222.333/0001-81");
        CaseWindow::forget();

        office.sql("update Db_Participante set Bit_Ativo = false where Cod_Participante = ?", {terceira});
        const auto outra = CaseWindow::open(1, "Participante", {.participante = terceira});
        cards = child<ui::CardList>(outra.frame(), "ScrollGrid");
        QCOMPARE(cards->selectedKeys(), QList{cards->cards().first().key});
        CaseWindow::forget();

        office.sql("update Db_Participante set Bit_Ativo = false where Cod_Pasta = 1");
        const auto vazia = CaseWindow::open(1, "Participante");
        QCOMPARE(child<ui::CardList>(vazia.frame(), "ScrollGrid")->stateText(), "Nenhum participante encontrado.");
        CaseWindow::forget();
    }

    // A person's files: several are not retyped at once, and a removal names what it lacks or asks first.
    void aPersonsFilesSayWhatTheyCannotDo()
    {
        Office office;
        Navigation::openModule(Modulo::Pessoa, nullptr);
        QWidget* pessoas = window("FrmModuloPessoa");
        type(pessoas, "BtnEdtBusca", "Marina");
        press(child(pessoas, "BtnEdtBusca"), Qt::Key_Return);
        const QTemporaryDir pasta;
        attachFiles(pessoas, {writeFile(pasta.filePath("rg.pdf")), writeFile(pasta.filePath("cpf.pdf"))},
                    {"Documento pessoal", "Documento pessoal"});
        QCOMPARE(fileTiles(pessoas).size(), 2);

        clickFileTile(pessoas, 0);
        doubleClickFileCaption(pessoas, 1, Qt::ShiftModifier);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Pessoas: Não é possivel renomear varios arquivos "
                                                         "ao mesmo tempo!\nSelecione um e tente novamente."});
        for (const int tile : selectedFileTiles(pessoas))
            clickFileTile(pessoas, tile, Qt::ControlModifier);
        QCOMPARE(selectedFileTiles(pessoas), QList<int>());
        click(pessoas, "BtnExcluirArq");
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Arquivo: Nenhum arquivo selecionado, verifique!"});

        clickFileTile(pessoas, 1);
        office.dialogs.answer("Sim");
        click(pessoas, "BtnExcluirArq");
        QVERIFY(office.dialogs.takeTexts().value(0).startsWith(
            "Quorvan - Exclusão de Arquivo: Deseja remover este arquivo?\nLembre-se, O servidor irá manter o arquivo "
            "por 20 dias"));
        QCOMPARE(fileTiles(pessoas).size(), 1);
    }
};

QUORVAN_TEST_MAIN(PeopleModuleTest)
#include "tst_module.moc"
