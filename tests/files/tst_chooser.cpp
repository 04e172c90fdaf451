#include "files/fixture.h"
#include "files/typeprompt.h"
#include "files/uploads.h"
#include "ui/statepane.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

using namespace quorvan;
using namespace quorvan::files;
using Modo = PedidoTpArquivo::Modo;

namespace {

QWidget* open(const PedidoTpArquivo& pedido)
{
    msgTpArquivo(pedido, nullptr);
    return test::window("FrmEscolheTpArquivo");
}

QListWidget* list(QWidget* chooser)
{
    return test::child<QListWidget>(chooser, "lstTpArquivo");
}

QString selected(QWidget* chooser)
{
    return list(chooser)->selectedItems().size() == 1 ? list(chooser)->selectedItems().first()->text() : QString();
}

QString counter(QWidget* chooser)
{
    return test::child<QLabel>(chooser, "lblTTLArq")->text();
}

} // namespace

class Chooser : public QObject {
    Q_OBJECT

private slots:
    void walksABatchForAnEditor()
    {
        FilesOffice office;
        QStringList answers;
        const auto record = [&](const QString& arquivo, const TipoEscolhido& tipo) {
            answers << QString("%1 %2 %3").arg(arquivo, tipo.nome).arg(tipo.substitui);
        };
        QWidget* chooser = open({.modo = Modo::InfoInserir,
                                 .origem = office.origem,
                                 .arquivos = {"a.pdf", "b.pdf", "Laudo_final.pdf", "d.pdf", "e.pdf", "f.pdf"},
                                 .escolhido = {this, record}});
        QCOMPARE(selected(chooser), "Contestação");
        test::press(list(chooser), Qt::Key_Return);
        test::click(chooser, "PnlFechar");
        QCOMPARE(counter(chooser), "3 de 6");
        QCOMPARE(selected(chooser), "Laudo");

        list(chooser)->selectAll();
        test::click(chooser, "BtnSalvar");
        test::type(chooser, "EdtFiltroTpArquivo", "nada");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.dialogs.takeTexts(), QStringList({"Quorvan - Aviso: Selecione apenas um tipo de arquivo!",
                                                          "Quorvan - Aviso: Selecione um tipo de arquivo!"}));

        test::type(chooser, "EdtFiltroTpArquivo", "CURAÇ");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(list(chooser)->count(), 1);
        QCOMPARE(selected(chooser), "");

        test::type(chooser, "EdtFiltroTpArquivo", "");
        QTest::mouseDClick(chooser->windowHandle(), Qt::LeftButton, {},
                           test::child(chooser, "BtnSalvar")->mapTo(chooser, QPoint(9, 9)));
        test::settle();
        QCOMPARE(counter(chooser), "5 de 6");

        test::click(chooser, "RBNInformado");
        test::click(chooser, "chkFechaTodos");
        test::click(chooser, "BtnSalvar");
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
        QCOMPARE(answers, QStringList({"a.pdf Contestação 0", "Laudo_final.pdf Procuração 0", "d.pdf Comprovante 0",
                                       "e.pdf Não informado 0"}));
        QVERIFY(!transfers().isBusy());
        QCOMPARE(office.listed(), "");
    }

    void retypesAStoredFile()
    {
        FilesOffice office;
        test::JobResult job;
        UploadFileComBD({office.origem, office.local("a.pdf"), {FilesOffice::contestacao}});
        UploadFileComBD({office.origem, office.local("b.pdf", "b")}, job);
        TipoEscolhido answer;
        PedidoTpArquivo pedido{.modo = Modo::InfoEditarTipo,
                               .origem = office.origem,
                               .arquivos = {"Não informado.pdf"},
                               .codArquivo = job.take().codArquivo,
                               .escolhido = {this, [&](const QString&, const TipoEscolhido& tipo) { answer = tipo; }}};

        // In an editor nothing is written before its save.
        test::click(open(pedido), "BtnSalvar");
        QVERIFY(answer.substitui);
        QCOMPARE(office.listed(), "Contestação, Não informado");

        pedido.modo = Modo::EditarTipo;
        QWidget* chooser = open(pedido);
        QTest::mouseDClick(test::child(chooser, "LblNomeArquivoOrigem"), Qt::LeftButton);
        test::finishTransfers();
        QCOMPARE(test::readFile(office.opened.take().value(0).toLocalFile()), "b");

        QSignalSpy changed(&transfers(), &Transfers::filesChanged);
        office.before("update of Cod_TpArquivo on Db_Arquivo", "perform pergunta('Alterar?')");
        office.dialogs.answer("Não");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.listed(), "Contestação, Não informado");

        office.dialogs.answer("Sim");
        test::click(chooser, "BtnSalvar");
        QCOMPARE(office.dialogs.take().size(), 2);
        QCOMPARE(office.listed(), "Contestação, Contestação-");
        QCOMPARE(changed.size(), 1);
        QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));
    }

    void aFailedLoadIsNotAnEmptyList()
    {
        FilesOffice office;
        office.sql("drop function FN_ARQ_Lista_TpArquivo");
        QWidget* chooser = open({.origem = office.origem, .arquivos = {office.local("a.pdf")}});
        QCOMPARE(test::child<ui::StatePane>(chooser, "LblLoadTpArquivo")->state(), ui::StatePane::State::Error);
        QVERIFY(office.dialogs.takeTexts().value(0).startsWith(
            "Aviso - Quorvan: Ocorreu um erro ao consultar o tipo de arquivo"));

        test::click(chooser, "RBNInformado");
        test::click(chooser, "BtnSalvar");
        test::finishTransfers();
        QCOMPARE(office.listed(), "Não informado");
    }
};

QUORVAN_TEST_MAIN(Chooser)
#include "tst_chooser.moc"
