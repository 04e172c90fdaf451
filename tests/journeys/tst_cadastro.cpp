#include "browser/enginemodule.h"
#include "browser/panel.h"
#include "db/connection.h"
#include "files/inbox.h"
#include "files/repository.h"
#include "files/scan/upload.h"
#include "inbox/panel.h"
#include "inbox/pdfs.h"
#include "platform/paths.h"
#include "registration/entrywindow.h"
#include "registration/form.h"
#include "registration/module.h"
#include "shared/navigation.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "support/attachments.h"
#include "support/cards.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/grid.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/pageserver.h"
#include "support/registration.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/grid/resultgrid.h"
#include "ui/html/htmlpane.h"
#include "ui/statepane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocument>
#include <QTimer>

using namespace quorvan;
using namespace quorvan::test;
using registration::Campo;
using registration::TFrmModuloCadProcesso;

// The web engine frees some of its objects under a type of another size, which its own allocator allows.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

constexpr auto digidocumento = files::digidocumento;

TFrmModuloCadProcesso* openModule(Journey& journey)
{
    journey.clickTile(Modulo::Cadastro);
    auto* modulo = qobject_cast<TFrmModuloCadProcesso*>(window("FrmModuloCadProcesso"));
    settle();
    return modulo;
}

/// A PDF in the capture inbox, mirrored as the inbox keeps it.
storage::BlobId captured(const QString& local)
{
    JobResult job;
    files::UploadFileFormCadastro({local}, {.nomeUnico = false}, digidocumento, job);
    const QString blob = job.take().nomes.value(0);
    files::SincronizaArquivos(digidocumento, job);
    job.take();
    return {digidocumento, blob};
}

storage::BlobId captured(const QString& name, const QByteArray& bytes)
{
    return captured(writeFile(QDir::homePath() + "/" + name, bytes));
}

inbox::PdfViewer* viewerShowing(const TFrmModuloCadProcesso* modulo, const QString& nome)
{
    waitFor([&] { return modulo->inbox()->atual() == nome && modulo->inbox()->viewer()->isOpen(); },
            qPrintable("the document " + nome));
    return modulo->inbox()->viewer();
}

QByteArray stored(const QString& caminho)
{
    const QString local = QDir::homePath() + "/baixado.pdf";
    QFile::remove(local);
    Session::current().store()->download(files::blobDoCaminho(caminho), local);
    return readFile(local);
}

QStringList naCaixa()
{
    QStringList names;
    for (const storage::BlobInfo& blob : Session::current().store()->list(digidocumento))
        names.append(blob.name);
    return names;
}

/// The texts of the document tile's menu, an empty one for a separator.
QStringList documentMenu(const QWidget* modulo)
{
    QWidget* tile = child(modulo, "ImgPdf");
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, tile->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(tile, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList texts;
    for (const QAction* action : menu ? menu->actions() : QList<QAction*>())
        texts << action->text();
    if (menu)
        menu->close();
    settle();
    return texts;
}

/// Whether the web engine's module is in the process.
bool motorCarregado()
{
    QFile mapas("/proc/self/maps");
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains(webModuleFile);
}

/// The items of the active page's menu, "-" for a separator, as a right click on the page shows them; the one of that
/// text is chosen.
QStringList menuDaPagina(browser::BrowserPanel* navegador, const QString& escolha = {})
{
    QStringList itens;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            itens << (action->isSeparator() ? "-" : action->text());
            if (!escolha.isEmpty() && action->text() == escolha)
                action->trigger();
        }
        if (menu)
            menu->close();
    });
    emit navegador->abaAtual()->pagina()->widget()->customContextMenuRequested(QPoint(20, 20));
    return itens;
}

QString detalhe(const QWidget* modulo)
{
    return child<ui::HtmlPane>(modulo, "HtmlDados")->toPlainText();
}

} // namespace

class Cadastro : public QObject {
    Q_OBJECT

private slots:
    void registersACaseFromCapturedTextAndFilesTheDocumentWithAnEntry()
    {
        Journey journey;
        const QString peticao =
            escrevePdf(QDir::homePath() + "/A_Peticao.pdf",
                       {linhas({"Reclamação trabalhista", "1000777-12.2026.5.02.0441", "Vânia Lúcia Medeiros"}, 24)});
        const storage::BlobId documento = captured(peticao);
        const storage::BlobId anexo =
            captured(escrevePdf(QDir::homePath() + "/B_Anexo.pdf", {linhas({"Procuração"}), linhas({"Recibo"})}));
        TFrmModuloCadProcesso* modulo = openModule(journey);
        modulo->resize(1366, 768);
        inbox::PdfViewer* viewer = viewerShowing(modulo, documento.name);
        QCOMPARE(modulo->inbox()->arquivos(), QStringList({documento.name, anexo.name}));
        // The document on screen is named with its place among the documents, and both follow the paging.
        const auto mostrado = [&] {
            return child<QLabel>(modulo, "LblNomeDocumento")->text() + " | "
                 + child<QLabel>(modulo, "LblPosicaoDocumento")->text();
        };
        QCOMPARE(mostrado(), documento.name + " | Documento 1 de 2");
        for (const auto& [botao, nome, posicao] :
             {std::tuple{"BtnUltimo", anexo.name, 2}, std::tuple{"BtnVoltar", documento.name, 1},
              std::tuple{"BtnAvancar", anexo.name, 2}, std::tuple{"BtnPrimeiro", documento.name, 1}}) {
            click(modulo, botao);
            viewerShowing(modulo, nome);
            QCOMPARE(mostrado(), nome + QString(" | Documento %1 de 2").arg(posicao));
        }
        QVERIFY(!child(modulo, "PnlSalvar")->isVisible());
        QCOMPARE(documentMenu(modulo), QStringList({"Remover Arquivo"})); // No case to file the document with yet.
        QTest::mouseDClick(child(modulo, "ImgPdf"), Qt::LeftButton);
        QCOMPARE(journey.opened.take(), {QUrl::fromLocalFile(modulo->inbox()->caminhoAtual())});
        screenshot(modulo, "cadastro-empty");

        // The document on screen, and nothing else, goes to the composer, which alone sends it.
        click(modulo, "BtnEmail");
        QWidget* composer = window("FrmEmail");
        QCOMPARE(composer->windowTitle(), "Email - Modulo de Cadastro");
        auto* lista = child<QListWidget>(composer, "lstArquivo");
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), "Arquivo sem nome");
        composer->close();
        settle();
        journey.dialogs.take();

        click(modulo, "PnlCadastrar");
        chooseItem(child(modulo, "CmbCarteira"), "Trabalhista");
        waitFor([&] { return child(modulo, "PnlSalvar")->isVisible(); }, "the portfolio's fields");

        // The case number read by OCR from a rectangle around it.
        auto* texto = child<QPlainTextEdit>(modulo, "MmOCR");
        click(modulo, "BtnOcrRegiao");
        arrasta(*viewer, {60, 125}, {480, 160});
        waitFor([&] { return !texto->toPlainText().isEmpty(); }, "the text read by OCR");
        QCOMPARE(texto->toPlainText(), "1000777-12.2026.5.02.0441");
        chooseInMenu(texto->viewport(), {10, 10}, "Nº do processo");
        QCOMPARE(child<QLineEdit>(modulo, "EdtNProcesso")->text(), "1000777-12.2026.5.02.0441");

        // The captured text's menu sends the selection, or else the whole text, to a field that the portfolio shows.
        texto->setPlainText("Processo nº\n  1000777-12.2026.5.02.0441\n");
        chooseInMenu(texto->viewport(), {10, 10}, "Nº do processo");
        QCOMPARE(child<QLineEdit>(modulo, "EdtNProcesso")->text(), "Processo nº 1000777-12.2026.5.02.0441");
        QTextCursor selecao = texto->document()->find("1000777-12.2026.5.02.0441");
        texto->setTextCursor(selecao);
        chooseInMenu(texto->viewport(), {10, 10}, "Nº do processo");
        QCOMPARE(child<QLineEdit>(modulo, "EdtNProcesso")->text(), "1000777-12.2026.5.02.0441");
        QVERIFY(!modulo->defineCampo(Campo::VlrCausa, "R$ nove mil"));
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Mod. Cadastro: Valor da Causa: \"R$ nove mil\" não pôde ser lido."});
        QVERIFY(modulo->defineCampo(Campo::VlrCausa, "R$ 9.876.543,21"));
        // A name that nobody has opens the person picker on it, where the person can be registered.
        QVERIFY(modulo->defineCampo(Campo::PoloA, "Ninguém Com Este Nome"));
        QWidget* pessoas = window("FrmModuloPessoa");
        QCOMPARE(child<QLineEdit>(pessoas, "BtnEdtBusca")->text(), "Ninguém Com Este Nome");
        QVERIFY(registrationStatuses(modulo).contains("PoloA: Pessoa não Cadastrada"));
        pessoas->close();
        settle();
        // The party from a stretch of text selected in the document.
        click(modulo, "BtnSelecaoTexto");
        arrasta(*viewer, {70, 188}, {420, 189});
        QCOMPARE(texto->toPlainText(), "VÂNIA LÚCIA MEDEIROS");
        chooseInMenu(texto->viewport(), {10, 10}, modulo->form()->legenda(Campo::PoloA));
        screenshot(modulo, "cadastro-captured");
        QVERIFY(modulo->defineCampo(Campo::PoloB, "Metalúrgica Serra Clara"));
        waitFor(
            [&] {
                return registrationStatuses(modulo).contains("PoloA: OK")
                    && registrationStatuses(modulo).contains("PoloB: OK");
            },
            "the poles found by their names");
        // A court that the document names and the office does not know: the field says so while it searches and
        // after, and is left empty.
        auto* juizo = child<QLineEdit>(modulo, "BtnEdtJuizo");
        lookUp(juizo, "santos");
        QVERIFY(registrationStatuses(modulo).contains("Juizo: OK"));
        QVERIFY(modulo->defineCampo(Campo::Juizo, "Vara Que Não Existe"));
        QCOMPARE(juizo->text(), "Buscando Juizo, Aguarde");
        waitFor([&] { return registrationStatuses(modulo).contains("Juizo: Nenhum Juizo Encontrado"); },
                "the court that was not found");
        QCOMPARE(juizo->text(), QString());
        screenshot(modulo, "cadastro-not-found");
        lookUp(juizo, "santos");

        click(modulo, "PnlSalvar");
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan Mod. Cadastro: Alguns Erros foram encontrado, Verifique!"});
        QVERIFY(child(modulo, "PnlCancelar")->isVisible()); // The form keeps what was entered.
        QVERIFY(registrationStatuses(modulo).contains("Cliente: Cliente inválido"));
        QCOMPARE(journey.scalar("select count(*) from Db_Processo where Nr_Processo like '1000777%'").toInt(), 0);
        screenshot(modulo, "cadastro-refused");

        lookUp(child(modulo, "BtnEdtCliente"), "serra");
        click(modulo, "PnlSalvar");
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Processo cadastrado com sucesso. As informações serão atualizadas."});
        const db::Row caso = journey
                                 .sql("select Cod_Pasta, Codigo_Pasta, Vlr_Causa::text, Dt_Inicio = current_date "
                                      "from Db_Processo where Nr_Processo = '1000777-12.2026.5.02.0441'")
                                 .first();
        QCOMPARE(caso[2].toString(), "9876543.21");
        QVERIFY(caso[3].toBool());
        waitFor([&] { return detalhe(modulo).contains("1000777-12.2026.5.02.0441"); }, "the new case's details");
        QVERIFY(detalhe(modulo).contains("R$ 9.876.543,21"));
        QCOMPARE(modulo->codPasta(), caso[0].toInt());
        QCOMPARE(child<QLabel>(modulo, "EdtStPasta")->text(), caso[1].toString());
        QVERIFY(child(modulo, "PnlAndamento")->isVisible() && child(modulo, "PnlTarefa")->isVisible());
        screenshot(modulo, "cadastro-registered");

        const QByteArray pdf = readFile(peticao);
        // The new entry is given the case's own number or one of its active other numbers, each saying what it is.
        journey.sql("insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero, Bit_Ativo) "
                    "select ?, t.Cod_TpOutroNumero, n.Numero, n.Ativo from (select min(Cod_TpOutroNumero) "
                    "Cod_TpOutroNumero from Tb_TpOutroNumero) t, (values ('CTRL-77', true), ('CTRL-76', false)) "
                    "n(Numero, Ativo)",
                    {caso[0]});
        const QString tipoOutro =
            journey.scalar("select Nome from Tb_TpOutroNumero order by Cod_TpOutroNumero limit 1").toString();
        click(modulo, "PnlAndamento");
        QWidget* editor = window("FrmInfAndamento");
        QCOMPARE(fileTiles(editor), {"Não Informado"});
        auto* numeros = child<QComboBox>(editor, "CmbNProcesso");
        waitFor([&] { return numeros->count() > 0; }, "the case's numbers");
        QStringList itens;
        for (int i = 0; i < numeros->count(); ++i)
            itens << numeros->itemText(i) + " = " + numeros->itemData(i).toString();
        QCOMPARE(itens, QStringList({"1000777-12.2026.5.02.0441 - Numero do Processo = 0",
                                     "CTRL-77 - " + tipoOutro + " = "
                                         + journey
                                               .scalar("select Cod_OutroNumero from Db_OutroNumero "
                                                       "where Numero = 'CTRL-77'")
                                               .toString()}));
        QCOMPARE(numeros->currentIndex(), 0);
        lookUp(child(editor, "BtnEdtTpAndamento"), "manifesta");
        screenshot(editor, "cadastro-andamento");
        click(editor, "BtnSalvar");
        finishTransfers();
        const db::Rows arquivos = journey.sql("select f.Caminho from Db_Andamento a join Db_Arquivo f "
                                              "on f.TabelaOrigem = 'Db_Andamento' and f.CodigoOrigem = a.Cod_Andamento "
                                              "where a.Cod_Pasta = ? and f.Bit_Ativo",
                                              {caso[0]});
        QCOMPARE(arquivos.size(), 1);
        QCOMPARE(stored(arquivos.first()[0].toString()), pdf);
        QCOMPARE(naCaixa(), QStringList({documento.name, anexo.name})); // The captured document stays in the inbox.

        // The same document goes to an entry chosen among the case's, straight from the inbox, on the "Anexar" tab:
        // the first number opens to its entries at once, its newest one chosen.
        const int andamento =
            journey.scalar("select Cod_Andamento from Db_Andamento where Cod_Pasta = ?", {caso[0]}).toInt();
        const int outroNumero =
            journey.scalar("select Cod_OutroNumero from Db_OutroNumero where Numero = 'CTRL-77'").toInt();
        const int outroAndamento =
            journey
                .scalar("insert into Db_Andamento (Cod_Pasta, Cod_OutroNumero, Cod_TpAndamento, Dt_Andamento, "
                        "Descricao, Bit_Ativo, Cod_UserCadastro) select Cod_Pasta, ?, Cod_TpAndamento, "
                        "Dt_Andamento, 'Do outro número', true, Cod_UserCadastro from Db_Andamento "
                        "where Cod_Andamento = ? returning Cod_Andamento",
                        {outroNumero, andamento})
                .toInt();
        QCOMPARE(documentMenu(modulo), QStringList({"Andamento", {}, "Remover Arquivo"}));
        chooseInMenu(child(modulo, "ImgPdf"), {5, 5}, "Existente");
        auto* anexar = qobject_cast<registration::TFrmModuloCadAndamento*>(window("FrmModuloCadAndamento"));
        QCOMPARE(anexar->windowTitle(), "Anexo de Arquivo ao Andamento");
        QVERIFY(child<QAbstractButton>(anexar, "PnlManipulacao")->isChecked());
        QVERIFY(!child<QAbstractButton>(anexar, "PnlRepositorio")->isChecked());
        auto* cards = child<ui::CardList>(anexar, "ScrollGrid");
        waitFor([&] { return cards->current() && cards->current()->isChild(); }, "the first number's entries");
        QCOMPARE(cards->cards().size(), 2); // the case's own number and the other one, each with an entry
        QCOMPARE(cards->expandedKey(), 0);
        QCOMPARE(cards->current()->key, andamento);
        QVERIFY(child<QAbstractButton>(anexar, "PnlCheck")->isEnabled());
        screenshotAtBothScales(anexar, "cadastro-anexar-andamento");

        // Each tab reads its list again when shown.
        click(anexar, "PnlRepositorio");
        auto* tiposDoAnexo = child<ui::CardList>(anexar, "ScrollGridNovo");
        waitFor([&] { return tiposDoAnexo->current().has_value(); }, "the progress types on the other tab");
        QCOMPARE(anexar->modo(), registration::TFrmModuloCadAndamento::Modo::Novo);
        QVERIFY(child<QAbstractButton>(anexar, "PnlCheck")->isEnabled());
        click(anexar, "PnlManipulacao");
        QCOMPARE(anexar->modo(), registration::TFrmModuloCadAndamento::Modo::Anexar);
        waitFor([&] { return cards->current() && cards->current()->isChild(); }, "the numbers read again");
        QCOMPARE(cards->current()->key, andamento);

        // Another number folds the first and opens to its own entries; only those of the number opened last are
        // offered.
        clickCard(cards, outroNumero);
        QCOMPARE(cards->expandedKey(), outroNumero);
        QCOMPARE(cards->current()->key, outroAndamento);
        QCOMPARE(cards->childCards().size(), 1);
        clickCard(cards, 0);
        waitFor([&] { return cards->current() && cards->current()->isChild(); }, "the own number's entries");
        clickChildCard(cards, andamento);
        QVERIFY(child<QAbstractButton>(anexar, "PnlCheck")->isEnabled());
        anexar->rotinaModo();
        anexar->rotinaModo(); // a second press before the window goes gives the document once
        finishTransfers();
        QVERIFY(!findWindow("FrmModuloCadAndamento"));
        const db::Rows anexos = journey.sql("select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Andamento' "
                                            "and CodigoOrigem = ? and Bit_Ativo order by Cod_Arquivo",
                                            {andamento});
        QCOMPARE(anexos.size(), 2);
        QCOMPARE(stored(anexos[1][0].toString()), pdf);
        QCOMPARE(journey
                     .scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Andamento' "
                             "and CodigoOrigem = ?",
                             {outroAndamento})
                     .toInt(),
                 0);
        QCOMPARE(naCaixa(), QStringList({documento.name, anexo.name}));

        // Or to a new entry of a type picked among those of the case's portfolio, the first one chosen already.
        chooseInMenu(child(modulo, "ImgPdf"), {5, 5}, "Novo");
        auto* novo = qobject_cast<registration::TFrmModuloCadAndamento*>(window("FrmModuloCadAndamento"));
        QVERIFY(child<QAbstractButton>(novo, "PnlRepositorio")->isChecked());
        auto* tipos = child<ui::CardList>(novo, "ScrollGridNovo");
        waitFor([&] { return !tipos->cards().isEmpty(); }, "the progress types");
        const db::Rows esperados = journey.sql("select Nome from Tb_TpAndamento where Bit_Ativo and (Cod_Carteira is "
                                               "null or Cod_Carteira = (select Cod_Carteira from Db_Processo where "
                                               "Cod_Pasta = ?)) order by Nome",
                                               {caso[0]});
        QCOMPARE(tipos->cards().size(), esperados.size());
        QCOMPARE(tipos->cards()[0].lines[0].value.text, esperados[0][0].toString());
        QCOMPARE(tipos->current()->index, 0);
        screenshotAtBothScales(novo, "cadastro-novo-andamento");
        const int primeiroTipo = tipos->cards()[0].key;
        novo->rotinaModo();
        novo->rotinaModo(); // A second press while the first inserts does nothing.
        finishTransfers();
        QVERIFY(!findWindow("FrmModuloCadAndamento"));
        const db::Rows novos = journey.sql("select Cod_Andamento, Cod_TpAndamento, Dt_Andamento, Descricao, "
                                           "Cod_OutroNumero, Cod_UserCadastro from Db_Andamento "
                                           "where Cod_Pasta = ? and Cod_Andamento not in (?, ?)",
                                           {caso[0], andamento, outroAndamento});
        QCOMPARE(novos.size(), 1);
        QCOMPARE(novos[0][1].toInt(), primeiroTipo);
        QCOMPARE(novos[0][2].toDate(), QDate::currentDate());
        QCOMPARE(novos[0][3].toString(), "Andamento gerado pelo modulo de cadastro.");
        QVERIFY(novos[0][4].isNull());
        QCOMPARE(novos[0][5].toInt(), codUsuario());
        const db::Rows doNovo = journey.sql("select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Andamento' "
                                            "and CodigoOrigem = ? and Bit_Ativo",
                                            {novos[0][0]});
        QCOMPARE(doNovo.size(), 1);
        QCOMPARE(stored(doNovo[0][0].toString()), pdf);
        QCOMPARE(naCaixa(), QStringList({documento.name, anexo.name}));

        const test::MainThreadStatements sent; // the commands' rights travel on workers
        click(modulo, "PnlTarefa");
        QCOMPARE(child<QLineEdit>(window("FrmInfTarefa"), "EdtCodPasta")->text(), caso[1].toString());
        QCOMPARE(sent.taken().filter("shared/rights.cpp"), QStringList());
        journey.dialogs.answer("Sim");
        window("FrmInfTarefa")->close();
        journey.dialogs.take();

        // A new registration starts from no portfolio and no case; cancelling it leaves only "Processo".
        click(modulo, "PnlCadastrar");
        QCOMPARE(child<QLabel>(modulo, "EdtStPasta")->text(), "Cadastro");
        QVERIFY(!modulo->form()->temCampo(Campo::NrProcesso) && !child(modulo, "PnlAndamento")->isVisible());
        QCOMPARE(sent.taken().filter("shared/rights.cpp"), QStringList());
        click(modulo, "PnlCancelar");
        QCOMPARE(child<QLabel>(modulo, "EdtStPasta")->text(), "Cadastro Cancelado");
        QVERIFY(child(modulo, "PnlCadastrar")->isVisible() && !child(modulo, "PnlSalvar")->isVisible());
    }

    void aCaseWhoseCommitWentUnansweredIsRegisteredOnceAndShown_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("saved again") << false;
        QTest::newRow("closed") << true;
    }

    void aCaseWhoseCommitWentUnansweredIsRegisteredOnceAndShown()
    {
        QFETCH(bool, closing);
        Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        Journey journey;
        journey.sql("update Tb_PoloCadastro set Uso = 'Opcional'");
        const int before = journey.scalar("select count(*) from Db_Processo").toInt();
        TFrmModuloCadProcesso* modulo = openModule(journey);
        click(modulo, "PnlCadastrar");
        chooseItem(child(modulo, "CmbCarteira"), "Família");
        waitFor([&] { return child(modulo, "PnlSalvar")->isVisible(); }, "the portfolio's fields");
        reachDatabaseThrough(database);

        // The registration, and the question whether it went through, travel on workers.
        const test::MainThreadStatements sent;
        database.cutAt({"PCD_CAD_Processo", "COMMIT"}, Relay::Lost::Answer);
        click(modulo, "PnlSalvar");
        QCOMPARE(journey.dialogs.take().size(), 2);
        QVERIFY(!modulo->defineCampo(Campo::NrProcesso, "0001234-56.2026.8.26.0100")); // Locked, and the user told why.
        QVERIFY(journey.dialogs.takeTexts().value(0).contains("Não foi possível saber se o processo foi cadastrado"));
        database.restore();
        closing ? void(modulo->close()) : click(modulo, "PnlSalvar");
        settle();
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Processo cadastrado com sucesso. As informações serão atualizadas."});
        QCOMPARE(sent.taken().filter(QRegularExpression("PCD_CAD_Processo|select 1 from")), QStringList());
        QVERIFY(findWindow("FrmModuloCadProcesso"));
        QCOMPARE(journey.scalar("select count(*) from Db_Processo").toInt(), before + 1);
        const int codPasta = journey.scalar("select max(Cod_Pasta) from Db_Processo").toInt();
        waitFor([&] { return modulo->codPasta() == codPasta && !detalhe(modulo).isEmpty(); }, "the case shown");
    }

    void aCasePickedWhileARegistrationRunsLeavesItsInputToTheRefusal()
    {
        Journey journey;
        journey.sql("update Tb_PoloCadastro set Uso = 'Opcional'");
        TFrmModuloCadProcesso* modulo = openModule(journey);
        click(modulo, "PnlCadastrar");
        chooseItem(child(modulo, "CmbCarteira"), "Família");
        waitFor([&] { return child(modulo, "PnlSalvar")->isVisible(); }, "the portfolio's fields");
        QVERIFY(modulo->defineCampo(Campo::NrProcesso, "1014007-34.2024.8.26.0100")); // case 1's number
        QGuiApplication::clipboard()->setText("1014007-34");
        chooseInMenu(child<QLineEdit>(modulo, "BtnEdtBusca"), {5, 5}, "Colar e Pesquisar");
        QWidget* busca = window("FrmModuloPesquisa");
        clickRow(child<ui::ResultGrid>(busca, "GridPesquisa"), 0);

        // The registration waits for the one before it while the user picks a case in the search.
        journey.sql("select pg_advisory_lock(hashtext('PCD_CAD_Processo'))");
        QTest::mouseClick(child(modulo, "PnlSalvar"), Qt::LeftButton);
        QVERIFY(modulo->form()->salvando());
        QVERIFY(!child(modulo, "PnlSalvar")->isEnabled()); // Busy: a second click starts nothing.
        QTest::mouseClick(child(busca, "BtnSelecionar"), Qt::LeftButton);
        journey.sql("select pg_advisory_unlock(hashtext('PCD_CAD_Processo'))");
        waitFor([&] { return !modulo->form()->salvando(); }, "the registration's answer");
        settle();
        QVERIFY(journey.dialogs.takeTexts().value(0).contains("já está cadastrado na pasta"));
        QVERIFY(modulo->form()->carteira() && child(modulo, "PnlSalvar")->isVisible());
        QVERIFY(child(modulo, "PnlSalvar")->isEnabled());
        QCOMPARE(modulo->codPasta(), 0);

        // Closing the window while a registration is being filled asks; "Não" keeps it as it is.
        const QStringList pergunta{"Quorvan - Mod. Cadastro: Deseja Fechar esta janela de cadastro de processo?"};
        // Its default is "Não", so Enter keeps the registration.
        journey.dialogs.answer("Não");
        QVERIFY(!modulo->close());
        const QList<messages::Message> perguntas = journey.dialogs.take();
        QCOMPARE(perguntas.size(), 1);
        QCOMPARE(perguntas[0].caption + ": " + perguntas[0].text, pergunta[0]);
        QCOMPARE(perguntas[0].buttons.value(perguntas[0].defaultButton), "Não");
        QCOMPARE(child<QLineEdit>(modulo, "EdtNProcesso")->text(), "1014007-34.2024.8.26.0100");
        journey.dialogs.answer("Sim");
        QVERIFY(modulo->close());
        QCOMPARE(journey.dialogs.takeTexts(), pergunta);
        settle();
        QVERIFY(!findWindow("FrmModuloCadProcesso"));
    }

    void findsARegisteredCaseAndShowsItsDetails()
    {
        Journey journey;
        TFrmModuloCadProcesso* modulo = openModule(journey);
        auto* texto = child<QPlainTextEdit>(modulo, "MmOCR");
        journey.dialogs.answer("Não");
        chooseInMenu(texto->viewport(), {10, 10}, "Pesquisar"); // Blank: asked first.
        QVERIFY(
            journey.dialogs.takeTexts().value(0).startsWith("Quorvan - Mod. Cadastro: Nenhum argumento encontrado."));
        QVERIFY(!findWindow("FrmModuloPesquisa"));

        // What is typed or pasted there is upper-cased, as what is captured.
        QTest::keyClicks(texto, "autos nº ");
        QGuiApplication::clipboard()->setText("vara cível");
        texto->paste();
        QCOMPARE(texto->toPlainText(), "AUTOS Nº VARA CÍVEL");
        texto->setPlainText("Autos nº\n1014007-34");
        texto->setTextCursor(texto->document()->find("1014007-34"));
        chooseInMenu(texto->viewport(), {10, 10}, "Pesquisar");
        QCOMPARE(child<QLineEdit>(modulo, "BtnEdtBusca")->text(), "1014007-34");
        QWidget* busca = window("FrmModuloPesquisa");
        clickRow(child<ui::ResultGrid>(busca, "GridPesquisa"), 0);
        click(busca, "BtnSelecionar");
        waitFor([&] { return detalhe(modulo).contains("1014007-34.2024.8.26.0100"); }, "the case's details");
        QCOMPARE(modulo->codPasta(), 1);
        QVERIFY(detalhe(modulo).contains("Controle do cliente"));
        QVERIFY(child(modulo, "PnlTarefa")->isVisible());
        auto* pasta = child<QLabel>(modulo, "EdtStPasta");
        const QString codigo = journey.scalar("select Codigo_Pasta from Db_Processo where Cod_Pasta = 1").toString();
        QCOMPARE(pasta->text(), codigo);

        // Details that cannot be read leave the case label saying that it was being looked for, not naming a case
        // whose details are not shown.
        journey.sql("alter function FN_CAD_DadosProcesso(integer) rename to FN_CAD_Outra");
        chooseInMenu(texto->viewport(), {10, 10}, "Pesquisar");
        busca = window("FrmModuloPesquisa");
        clickRow(child<ui::ResultGrid>(busca, "GridPesquisa"), 0);
        click(busca, "BtnSelecionar");
        auto* estado = child<ui::StatePane>(modulo, "PnlDetalheProcessoEstado");
        waitFor([&] { return estado->state() == ui::StatePane::State::Error; }, "the failed details");
        QCOMPARE(pasta->text(), "Pesquisando, Aguarde");
        journey.sql("alter function FN_CAD_Outra(integer) rename to FN_CAD_DadosProcesso");
        PaintedTexts pintados(modulo);
        chooseInMenu(texto->viewport(), {10, 10}, "Pesquisar");
        busca = window("FrmModuloPesquisa");
        clickRow(child<ui::ResultGrid>(busca, "GridPesquisa"), 0);
        // Another session holds the cases while the details are asked, so that the pane is seen looking for them
        // however soon the database would have answered.
        db::Connection outra(Session::current().pool()->parameters());
        outra.transaction([&] {
            outra.execute({"lock table Db_Processo in access exclusive mode"});
            QTest::mouseClick(child(busca, "BtnSelecionar"), Qt::LeftButton); // Without waiting for the details.
            waitFor([&] { return pintados.texts().contains("Buscando detalhes"); }, "the details being looked for");
        });
        waitFor([&] { return pasta->text() == codigo; }, "the case named with its details");
        QVERIFY(detalhe(modulo).contains("1014007-34.2024.8.26.0100"));
        // Once the details have come, the pane says that it lists them.
        const QStringList passos = pintados.take();
        QVERIFY2(passos.indexOf("Buscando detalhes") >= 0
                     && passos.indexOf("Listando detalhes") > passos.indexOf("Buscando detalhes"),
                 qPrintable(passos.join('|')));

        // The search box's own menu pastes and searches at once; a double click opens the case on show.
        auto* caixa = child<QLineEdit>(modulo, "BtnEdtBusca");
        QGuiApplication::clipboard()->setText("Silva");
        chooseInMenu(caixa, {5, 5}, "Colar e Pesquisar");
        QCOMPARE(caixa->text(), "Silva");
        QCOMPARE(child<QLineEdit>(window("FrmModuloPesquisa"), "BtnEdtPesquisa")->text(), "Silva");
        window("FrmModuloPesquisa")->close();
        settle();
        chooseInMenu(caixa, {5, 5}, "Selecionar tudo");
        QVERIFY(caixa->hasSelectedText() && child<ui::HtmlPane>(modulo, "HtmlDados")->textCursor().hasSelection());
        QTest::mouseDClick(caixa, Qt::LeftButton);
        waitFor([] { return findWindow("FrmModuloConsultaProcesso"); }, "the case window");
    }

    void filesTheShownDocumentForTheRecordThatItsNumberNames()
    {
        Journey journey;
        const QString recibo = escrevePdf(QDir::homePath() + "/A_Recibo assinado.pdf", {linhas({"Recibo"})});
        captured(recibo);
        const storage::BlobId segundo =
            captured(escrevePdf(QDir::homePath() + "/B_Outro.pdf", {linhas({"Outro documento"})}));
        TFrmModuloCadProcesso* modulo = openModule(journey);
        inbox::InboxPanel* caixa = modulo->inbox();
        viewerShowing(modulo, caixa->arquivos().value(0));

        // The first document is made the user's own, and is filed under its new name.
        click(modulo, "ImgLock");
        finishTransfers();
        const QString primeiro = files::nomeComMarca(caixa->arquivos().value(0), {.codUser = 1});
        waitFor([&] { return caixa->atual() == primeiro; }, "the document made private");
        QCOMPARE(naCaixa(), QStringList({primeiro, segundo.name}));
        QStringList arquivados;
        connect(modulo, &TFrmModuloCadProcesso::documentoArquivado, this,
                [&](const storage::BlobId& blob) { arquivados.append(blob.name); });

        type(modulo, "BtnEdtDigitalizar", "a99999");
        QCOMPARE(child<QLineEdit>(modulo, "BtnEdtDigitalizar")->text(), "A99999");
        press(child(modulo, "BtnEdtDigitalizar"), Qt::Key_Return);
        waitFor([&] { return child<QLabel>(modulo, "LblStatusDigi")->text() == "Numero invalido!"; }, "the refusal");

        const db::Row entrada = journey
                                    .sql("select Cod_Andamento, Codigo_Digi from Db_Andamento where Bit_Ativo "
                                         "order by Cod_Andamento limit 1")
                                    .first();
        child<QLineEdit>(modulo, "BtnEdtDigitalizar")->setText(entrada[1].toString()); // as pasted
        press(child(modulo, "BtnEdtDigitalizar"), Qt::Key_Return);
        click(modulo, "BtnAvancar"); // Paging on meanwhile files the document that was shown when the user asked.
        QCOMPARE(caixa->atual(), segundo.name);
        finishTransfers();
        waitFor([&] { return !arquivados.isEmpty(); }, "the document filed");
        QCOMPARE(arquivados, {primeiro});
        QCOMPARE(naCaixa(), {segundo.name});
        QCOMPARE(caixa->arquivos(), {segundo.name});
        QCOMPARE(caixa->atual(), segundo.name);
        const QString caminho = journey
                                    .scalar("select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Andamento' "
                                            "and CodigoOrigem = ? order by Cod_Arquivo desc limit 1",
                                            {entrada[0]})
                                    .toString();
        QVERIFY(files::blobDoCaminho(caminho).name.startsWith("ARQ_"));
        QCOMPARE(stored(caminho), readFile(recibo));
        QVERIFY(!child(modulo, "LblStatusDigi")->isVisible());
        QVERIFY(child<QLineEdit>(modulo, "BtnEdtDigitalizar")->text().isEmpty());

        // A protocol's scan becomes the protocol's file: the entry's sheet moves to the protocol with the scan's bytes.
        const int semProtocolo =
            journey
                .scalar("select min(Cod_Andamento) from Db_Andamento a where Bit_Ativo and not "
                        "exists (select from Db_Protocolo p where p.Cod_Andamento = a.Cod_Andamento)")
                .toInt();
        const QString inserir = "insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Nome_Original, "
                                "Caminho) values ('Db_Andamento', ?, ?, 'peticao.pdf', '') returning Cod_Arquivo";
        const int peticao = journey.scalar(inserir, {semProtocolo, 4}).toInt();
        const int folha = journey.scalar(inserir, {semProtocolo, 14}).toInt();
        const db::Row protocolo = journey
                                      .sql("insert into Db_Protocolo (Cod_Andamento, Status_Protocolo, Cod_Arquivo) "
                                           "values (?, 'PENDENTE', ?) returning Cod_Protocolo, Codigo_Digi",
                                           {semProtocolo, peticao})
                                      .first();
        const QByteArray digitalizado = stored(Session::current().store()->address(segundo));
        modulo->digitaliza(protocolo[1].toString().toLower()); // as a QR code reads it
        finishTransfers();
        waitFor([&] { return arquivados.size() == 2; }, "the protocol's scan filed");
        QCOMPARE(arquivados.last(), segundo.name);
        QVERIFY(naCaixa().isEmpty());
        QVERIFY(caixa->arquivos().isEmpty() && caixa->atual().isEmpty());
        const db::Row arquivo = journey
                                    .sql("select string_agg(Cod_Arquivo::text, ' '), min(Caminho) from Db_Arquivo "
                                         "where TabelaOrigem = 'Db_Protocolo' and CodigoOrigem = ? and "
                                         "Cod_TpArquivo = 14 and Bit_Ativo",
                                         {protocolo[0]})
                                    .first();
        QCOMPARE(arquivo[0].toString(), QString::number(folha));
        QCOMPARE(stored(arquivo[1].toString()), digitalizado);
        QCOMPARE(journey.scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Andamento' and "
                                "CodigoOrigem = ? and Bit_Ativo",
                                {semProtocolo}),
                 1); // the petition alone
        QCOMPARE(journey
                     .scalar("select Status_Protocolo || ' ' || (Cod_UserBaixa = 1) from Db_Protocolo "
                             "where Cod_Protocolo = ?",
                             {protocolo[0]})
                     .toString(),
                 "CONCLUIDO true");

        // A document that carries its number in a QR code in its top left corner is filed as it is shown.
        const QString comCodigo =
            escrevePdf(QDir::homePath() + "/C_Codigo.pdf", {figura(qrCode(entrada[1].toString()), {10, 10})});
        captured(comCodigo);
        click(modulo, "ChkScanQRCODE");
        caixa->sincronizaArquivos();
        finishTransfers();
        waitFor([&] { return arquivados.size() == 3; }, "the document filed by its QR code");
        QVERIFY(naCaixa().isEmpty());
        const QString ultimo = journey
                                   .scalar("select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Andamento' "
                                           "and CodigoOrigem = ? order by Cod_Arquivo desc limit 1",
                                           {entrada[0]})
                                   .toString();
        QCOMPARE(stored(ultimo), readFile(comCodigo));
    }

    // The number box takes the digits and the letters that name a table, asks its right first, and tells a number
    // that names no table as invalid, rather than leaving its search on screen.
    void theNumberBoxTakesItsKeysAndAsksItsRight()
    {
        Journey journey;
        captured(escrevePdf(QDir::homePath() + "/A_Recibo.pdf", {linhas({"Recibo"})}));
        TFrmModuloCadProcesso* modulo = openModule(journey);
        viewerShowing(modulo, modulo->inbox()->arquivos().value(0));
        auto* numero = child<QLineEdit>(modulo, "BtnEdtDigitalizar");
        const auto* status = child<QLabel>(modulo, "LblStatusDigi");
        type(numero, "f7-7 j");
        QCOMPARE(numero->text(), "77J");
        press(numero, Qt::Key_Return);
        waitFor([&] { return status->text() == "Numero invalido!"; }, "the refusal");
        QCOMPARE(modulo->inbox()->arquivos().size(), 1);

        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, 92, false)");
        type(numero, "A1");
        QVERIFY(!status->isVisible());
        press(numero, Qt::Key_Return);
        settle();
        QVERIFY(journey.dialogs.takeTexts().value(0).startsWith("Quorvan - Regras de Usuário: "));
        QVERIFY(!status->isVisible());
        QCOMPARE(modulo->inbox()->arquivos().size(), 1);
    }

    void saysWhyADocumentCannotBeCapturedAndStoresNothingHalf()
    {
        Journey journey;
        // The installation names an OCR engine that is not there.
        QSettings(platform::installationFile(), QSettings::IniFormat)
            .setValue("ocr/engine", QDir::homePath() + "/sem-ocr/tesseract");
        const storage::BlobId quebrado = captured("A_Quebrado.pdf", "%PDF-1.4\n1 0 obj << /Type /Cat");
        QImage cinza(400, 200, QImage::Format_RGB32);
        cinza.fill(Qt::gray);
        const storage::BlobId escaneado =
            captured(escrevePdf(QDir::homePath() + "/B_Escaneado.pdf", {figura(cinza, {72, 72})}));
        TFrmModuloCadProcesso* modulo = openModule(journey);
        inbox::InboxPanel* caixa = modulo->inbox();
        waitFor([&] { return caixa->atual() == quebrado.name; }, "the corrupt document");
        QVERIFY(caixa->viewer()->aviso().startsWith("Não foi possível abrir o arquivo"));

        // A screenshot of no document publishes nothing.
        click(modulo, "BtnScreenShot");
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Mod. Cadastro: Não foi possível gerar o PDF da tela: não há documento na tela."});
        finishTransfers();
        QCOMPARE(naCaixa(), QStringList({quebrado.name, escaneado.name}));

        // A page without text has nothing to select, and the OCR engine that is missing is named.
        click(modulo, "BtnAvancar");
        inbox::PdfViewer* viewer = viewerShowing(modulo, escaneado.name);
        auto* texto = child<QPlainTextEdit>(modulo, "MmOCR");
        texto->setPlainText("anterior");
        arrasta(*viewer, {72, 72}, {150, 100});
        QVERIFY(viewer->aviso().startsWith("Esta página não tem texto para selecionar."));
        click(modulo, "BtnOcrRegiao");
        arrasta(*viewer, {72, 72}, {150, 100});
        QVERIFY(journey.dialogs.takeTexts().value(0).contains("O Tesseract, que faz o OCR, não foi encontrado"));
        QCOMPARE(texto->toPlainText(), "anterior");

        // Files dropped on the inbox go whole, PDFs alone, and no page from the Internet.
        const QString peticao = writeFile(QDir::homePath() + "/Solta.PDF",
                                          readFile(escrevePdf(QDir::homePath() + "/solta.pdf", {linhas({"Solta"})})));
        // The right to add them travels on a worker, with a copy of what was dropped.
        const test::MainThreadStatements sent;
        QVERIFY(dropFiles(modulo, {peticao, writeFile(QDir::homePath() + "/Carta.docx")}, "scrollAddPDFPDF"));
        settle();
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Arquivo: Extenção de Arquivo deve ser pdf."});
        QMimeData pagina;
        pagina.setHtml("<a href='https://exemplo.jus.br/a.pdf'>a.pdf</a>");
        QVERIFY(dropData(modulo, pagina, "scrollAddPDFPDF"));
        settle();
        QVERIFY(journey.dialogs.takeTexts().value(0).startsWith(
            "Quorvan - Arquivo: Não é possivel efetuar download de arquivo direto da Internet"));
        QCOMPARE(sent.taken().filter("shared/rights.cpp"), QStringList());
        finishTransfers();
        QCOMPARE(naCaixa().size(), 2);
        QVERIFY(dropFiles(modulo, {peticao}, "scrollAddPDFPDF"));
        finishTransfers();
        waitFor([&] { return caixa->arquivos().size() == 3; }, "the dropped document in the inbox");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        caixa->lerPdf(int(caixa->arquivos().indexOf(escaneado.name)) + 1);
        viewerShowing(modulo, escaneado.name);

        // The screenshot of a document on screen is one page more in the inbox, its picture as the view shows it.
        const QSize vista = viewer->viewport()->size();
        click(modulo, "BtnScreenShot");
        finishTransfers();
        waitFor([&] { return caixa->arquivos().size() == 4; }, "the screenshot in the inbox");
        const QStringList nomes = naCaixa();
        QCOMPARE(nomes.size(), 4);
        QString tela;
        for (const QString& nome : nomes) {
            if (nome != quebrado.name && nome != escaneado.name
                && readFile(files::copiaLocal({digidocumento, nome})) != readFile(peticao))
                tela = nome;
        }
        QVERIFY(files::marcaDe(tela) == files::Marca{});
        const QString local = QDir::homePath() + "/tela.pdf";
        Session::current().store()->download({digidocumento, tela}, local);
        QCOMPARE(run("pdfinfo", {local}).filter(QRegularExpression("^Pages: +1$")).size(), 1);
        QCOMPARE(run("pdfimages", {"-list", local}).value(2).simplified().section(' ', 3, 4),
                 QString("%1 %2").arg(vista.width()).arg(vista.height()));
    }
    void anUploadSaysInTheInboxThatItRunsAndHowItEnded()
    {
        Journey journey;
        TFrmModuloCadProcesso* modulo = openModule(journey);
        inbox::InboxPanel* caixa = modulo->inbox();
        auto* status = child<QLabel>(caixa, "LblStatusEnvio");
        QCOMPARE(status->text(), QString());
        // "Arquivo" sends what is chosen at once; the inbox's "Carregar" asks first with which visibility.
        const auto envia = [&](const QString& botao, const QStringList& nomes,
                               const std::function<void()>& antes = {}) {
            click(modulo, botao);
            settle();
            auto* dialog = caixa->findChild<QFileDialog*>("DlgEnviarArquivos");
            QVERIFY(dialog);
            // Each button's dialog offers the files as its own window writes the filter.
            QCOMPARE(dialog->nameFilters(), QStringList{botao == "BtnArquivo" ? "pdf (*.pdf)" : "PDF (*.pdf)"});
            dialog->setDirectory(QDir::homePath());
            child<QLineEdit>(dialog, "fileNameEdit")->setText('"' + nomes.join("\" \"") + '"');
            static_cast<QDialog*>(dialog)->accept();
            settle();
            if (antes)
                antes();
            const QWidgetList janelas = QApplication::topLevelWidgets();
            const bool pergunta = std::ranges::any_of(
                janelas, [](const QWidget* w) { return w->isVisible() && w->objectName() == "FrmModoUploadUser"; });
            QCOMPARE(pergunta, botao == "BtnCarregar");
            if (pergunta)
                click(window("FrmModoUploadUser"), "BtnConfirmar");
        };

        // Two chosen files: the bar says that they go, and then that both went.
        for (const QString nome : {"Inicial", "Procuracao"})
            escrevePdf(QDir::homePath() + "/" + nome + ".pdf", {linhas({nome})});
        QStringList aoComecar;
        const QMetaObject::Connection comecou =
            connect(&files::transfers(), &files::Transfers::jobStarted, status, [&] { aoComecar << status->text(); });
        envia("BtnArquivo", {"Inicial.pdf", "Procuracao.pdf"});
        disconnect(comecou);
        QCOMPARE(aoComecar.value(0), "Enviando 2 arquivo(s)...");
        finishTransfers();
        waitFor([&] { return caixa->arquivos().size() == 2; }, "both documents in the inbox");
        QCOMPARE(status->text(), "2 arquivo(s) enviado(s).");
        // Both public, each under a name of its own.
        for (const QString& nome : caixa->arquivos()) {
            QVERIFY2(files::marcaDe(nome) == files::Marca{}, qPrintable(nome));
            QVERIFY2(nome.startsWith("CAD_") && !nome.contains("Inicial") && !nome.contains("Procuracao"),
                     qPrintable(nome));
        }
        QVERIFY(caixa->arquivos().value(0) != caixa->arquivos().value(1));
        screenshot(modulo, "cadastro-enviado");

        // A file that is gone by the time it is sent: the box tells why, and the bar keeps saying it.
        const QString sumiu = escrevePdf(QDir::homePath() + "/Sumiu.pdf", {linhas({"Sumiu"})});
        envia("BtnCarregar", {"Sumiu.pdf"}, [&] { QVERIFY(QFile::remove(sumiu)); });
        finishTransfers();
        settle();
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Envio de arquivo: Ocorreu um erro ao enviar o arquivo Sumiu\nTente novamente!"});
        QCOMPARE(status->text(), "Envio não concluído: Ocorreu um erro ao enviar o arquivo Sumiu");
        QCOMPARE(status->toolTip(), "Envio não concluído: Ocorreu um erro ao enviar o arquivo Sumiu\nTente novamente!");
        QCOMPARE(caixa->arquivos().size(), 2);
        screenshot(modulo, "cadastro-envio-falhou");

        // A dropped file says the same where the user looks.
        QVERIFY(dropFiles(modulo, {QDir::homePath() + "/Inicial.pdf"}, "scrollAddPDFPDF"));
        finishTransfers();
        waitFor([&] { return caixa->arquivos().size() == 3; }, "the dropped document in the inbox");
        QCOMPARE(status->text(), "1 arquivo(s) enviado(s).");
    }

    void aScanSaysInTheInboxThatItGoesAndHowItEnded()
    {
        Journey journey;
        TFrmModuloCadProcesso* modulo = openModule(journey);
        inbox::InboxPanel* caixa = modulo->inbox();
        auto* status = child<QLabel>(caixa, "LblStatusEnvio");
        std::optional<Digitalizar> pedido;
        Navigation::provide<Digitalizar>([&](const Digitalizar& scan, QObject*) { pedido = scan; });
        click(modulo, "BtnScanner");
        QVERIFY(pedido && pedido->destino == Digitalizar::Destino::Cadastro);

        // What the companion leaves in its folder: the pages of one document.
        int numero = 0;
        const auto paginas = [&](int largura) {
            QStringList caminhos;
            for (int i = 0; i < 2; ++i) {
                // Noise, which no compression makes smaller.
                QImage pagina(largura, 70, QImage::Format_RGB32);
                for (int y = 0; y < pagina.height(); ++y) {
                    for (int x = 0; x < pagina.width(); ++x)
                        pagina.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000);
                }
                caminhos << tempFolder(TempFolder::ImagensScanner) + QString("/imgSCAN%1.bmp").arg(++numero);
                if (!pagina.save(caminhos.last()))
                    abortTest("A page could not be written");
            }
            return caminhos;
        };
        files::uploadFileScanner(*pedido, {.arquivos = paginas(35)}, modulo);
        QCOMPARE(status->text(), "Enviando 1 arquivo(s)...");
        finishTransfers();
        waitFor([&] { return caixa->arquivos().size() == 1; }, "the scan in the inbox");
        QCOMPARE(status->text(), "1 arquivo(s) enviado(s).");
        screenshot(modulo, "cadastro-digitalizado");

        // Past the office's size limit nothing goes, and the bar says why after the box.
        journey.sql("update Sys_TpArquivoExtensao set Max_Size = 3 where Ext_Arquivo = 'pdf'");
        files::uploadFileScanner(*pedido, {.arquivos = paginas(100)}, modulo);
        finishTransfers();
        settle();
        QVERIFY(journey.dialogs.takeTexts().value(0).startsWith("Quorvan - Aviso: Arquivo Deve ser menor que 3 KB"));
        QCOMPARE(status->text(), "Envio não concluído: Arquivo Deve ser menor que 3 KB");
        QCOMPARE(journey.opened.take().size(), 1);
        QCOMPARE(caixa->arquivos().size(), 1);
    }

    void aCourtPageInABrowserTabFillsTheFormAndGoesToTheInbox()
    {
        // The engine's sandbox refuses to run as root, as test machines do, and they have no graphics card.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        Journey journey;
        PageServer servidor;
        const storage::BlobId documento =
            captured(escrevePdf(QDir::homePath() + "/A_Inicial.pdf", {linhas({"Petição inicial"})}));
        TFrmModuloCadProcesso* modulo = openModule(journey);
        modulo->resize(1366, 768);
        viewerShowing(modulo, documento.name);
        // The browser costs nothing until it is asked for.
        QVERIFY(!modulo->navegador() && !motorCarregado());

        // Pressed without handing the event loop a turn: the pane says that the browser is opening, not the
        // document that was on screen, until the engine has come with the first tab.
        child<QAbstractButton>(modulo, "BtnNavegador")->click();
        browser::BrowserPanel* navegador = modulo->navegador();
        QVERIFY(navegador && navegador->count() == 0);
        QVERIFY(child(modulo, "LblAbrindoNavegador")->isVisible());
        QVERIFY(!child(modulo, "PnlWebbrowser")->visibleRegion().isEmpty());
        if (const QString pasta = qEnvironmentVariable("QUORVAN_SCREENSHOTS"); !pasta.isEmpty())
            modulo->grab().save(QDir(pasta).filePath("cadastro-abrindo-navegador.png"));
        waitFor([&] { return navegador->count() == 1; }, "the first tab");
        QVERIFY(navegador->isVisible() && motorCarregado());
        QVERIFY(!child(modulo, "LblAbrindoNavegador")->isVisible());
        QVERIFY(!child(modulo, "BtnScreenShot")->isVisible() && !child(modulo, "BtnOcrRegiao")->isVisible());
        navegador->abaAtual()->pagina()->navega(servidor.url("civel.html"));
        waitFor([&] { return navegador->tabText(0) == "Consulta de processo - 1009876-21.2025.8.26.0100"; },
                "the court page");
        // Without a portfolio the page's menu can only search.
        QCOMPARE(menuDaPagina(navegador), QStringList({"Pesquisar"}));
        // No document is on screen while a page is: nothing goes to the composer.
        click(modulo, "BtnEmail");
        settle();
        for (const QWidget* aberta : QApplication::topLevelWidgets())
            QVERIFY(aberta->objectName() != "FrmEmail" || !aberta->isVisible());

        // The page names its portfolio, whose fields and parties fill as if each had been chosen.
        click(modulo, "BtnCapturar");
        waitFor([&] { return child(modulo, "PnlSalvar")->isVisible() && !navegador->capturando(); },
                "the page's reading");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        QCOMPARE(child<QComboBox>(modulo, "CmbCarteira")->currentData().toInt(), 101);
        QCOMPARE(child<QLineEdit>(modulo, "EdtNProcesso")->text(), "1009876-21.2025.8.26.0100");
        QCOMPARE(child<QLineEdit>(modulo, "BtnEdtJuizo")->text(), "3ª Vara Cível de São Paulo");
        QCOMPARE(child<QLineEdit>(modulo, "BtnEdtPoloB")->text(), "Banco Horizonte Sul S.A.");
        const QStringList estados = registrationStatuses(modulo);
        for (const char* campo : {"Cliente: OK", "Juizo: OK", "Acao: OK", "Assunto: OK", "PoloA: OK", "PoloB: OK"})
            QVERIFY2(estados.contains(campo), qPrintable(estados.join(", ")));
        screenshot(modulo, "cadastro-navegador");
        // The page's menu now offers the fields of the portfolio, its parties by their roles.
        QCOMPARE(menuDaPagina(navegador),
                 QStringList({"Pesquisar", "Nº do processo", "Cliente", "Juizo", "Ação", "Assunto", "-",
                              "Tp. Outro Numero", "Outro Numero", "-", "Autor", "Réu", "Advogado adverso",
                              "Advogado responsável", "-", "Valor da Causa", "Dt. Inicio"}));
        // A reading called off, by its "Cancelar" or by turning back to the document, fills nothing and says nothing.
        auto* numero = child<QLineEdit>(modulo, "EdtNProcesso");
        for (const char* desiste : {"cxButton1", "BtnNavegador"}) {
            numero->setText("0000");
            // Pressed without handing the event loop a turn, in which the local page may already have answered.
            child<QAbstractButton>(modulo, "BtnCapturar")->click();
            QVERIFY(navegador->capturando() && child(modulo, "pnlLoad")->isVisible());
            // Grabbed as it stands: the usual screenshot gives the event loop a turn too.
            if (const QString pasta = qEnvironmentVariable("QUORVAN_SCREENSHOTS"); !pasta.isEmpty())
                modulo->grab().save(QDir(pasta).filePath("cadastro-capturando.png"));
            click(modulo, desiste);
            QVERIFY(!navegador->capturando() && !child(modulo, "pnlLoad")->isVisible());
            QTest::qWait(1500);
            QCOMPARE(numero->text(), "0000");
            QCOMPARE(journey.dialogs.takeTexts(), QStringList());
            if (!modulo->mostraNavegador())
                click(modulo, "BtnNavegador");
        }
        // Read again with its portfolio chosen, the page fills what it has and leaves what the user typed elsewhere.
        child<QLineEdit>(modulo, "EdtOutroNumero")->setText("DIGITADO 42");
        click(modulo, "BtnCapturar");
        waitFor([&] { return !navegador->capturando(); }, "the second reading");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        QCOMPARE(numero->text(), "1009876-21.2025.8.26.0100");
        QCOMPARE(child<QLineEdit>(modulo, "EdtOutroNumero")->text(), "DIGITADO 42");
        QCOMPARE(child<QLineEdit>(modulo, "BtnEdtJuizo")->text(), "3ª Vara Cível de São Paulo");
        QVERIFY(registrationStatuses(modulo).contains("Juizo: OK"));

        // A selection in a page of another tab goes to the field chosen in its menu.
        navegador->novaAba()->pagina()->navega(servidor.url("selecao.html#numero"));
        waitFor([&] { return !navegador->abaAtual()->pagina()->selecao().isEmpty(); }, "the selection");
        QCOMPARE(navegador->count(), 2);
        menuDaPagina(navegador, "Outro Numero");
        QCOMPARE(child<QLineEdit>(modulo, "EdtOutroNumero")->text(), "1009876-21.2025.8.26.0100");

        click(modulo, "PnlSalvar");
        QCOMPARE(journey.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Processo cadastrado com sucesso. As informações serão atualizadas."});
        const db::Row caso = journey
                                 .sql("select Vlr_Causa::text, Dt_Inicio, Cod_Carteira, (select Numero from "
                                      "Db_OutroNumero o where o.Cod_Pasta = p.Cod_Pasta) from Db_Processo p "
                                      "where Nr_Processo = '1009876-21.2025.8.26.0100'")
                                 .first();
        QCOMPARE(caso[0].toString(), "1234567.89");
        QCOMPARE(caso[1].toDate(), QDate(2025, 3, 17));
        QCOMPARE(caso[2].toInt(), 101);
        QCOMPARE(caso[3].toString(), "1009876-21.2025.8.26.0100");

        // The page's picture is one page more in the inbox, which is shown with it.
        click(modulo, "BtnScreenShotPagina");
        finishTransfers();
        waitFor([&] { return modulo->inbox()->arquivos().size() == 2 && modulo->inbox()->isVisible(); },
                "the page's picture in the inbox");
        QVERIFY(!navegador->isVisible());
        QStringList nomes = naCaixa();
        nomes.removeAll(documento.name);
        QCOMPARE(nomes.size(), 1);
        QVERIFY(files::marcaDe(nomes[0]) == files::Marca{});
        const QString local = QDir::homePath() + "/pagina.pdf";
        Session::current().store()->download({digidocumento, nomes[0]}, local);
        QCOMPARE(run("qpdf", {"--check", local}).filter("No syntax or stream encoding errors").size(), 1);
        QCOMPARE(run("pdfinfo", {local}).filter(QRegularExpression("^Pages: +1$")).size(), 1);
    }

    /// Without an other number, the parties still bring the separator that follows the case's fields.
    void aPagesMenuSetsThePartiesApartWithoutAnOtherNumber()
    {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        Journey journey;
        journey.sql("update Tb_ConfigCadastro set Uso_OutroNumero = 'Oculto'");
        PageServer servidor;
        TFrmModuloCadProcesso* modulo = openModule(journey);
        modulo->resize(1366, 768);
        click(modulo, "BtnNavegador");
        browser::BrowserPanel* navegador = modulo->navegador();
        waitFor([&] { return navegador->count() == 1; }, "the first tab");
        navegador->abaAtual()->pagina()->navega(servidor.url("civel.html"));
        waitFor([&] { return navegador->tabText(0).startsWith("Consulta de processo"); }, "the court page");
        click(modulo, "BtnCapturar");
        waitFor([&] { return child(modulo, "PnlSalvar")->isVisible() && !navegador->capturando(); },
                "the page's reading");
        QCOMPARE(journey.dialogs.takeTexts(), QStringList());
        QCOMPARE(menuDaPagina(navegador),
                 QStringList({"Pesquisar", "Nº do processo", "Cliente", "Juizo", "Ação", "Assunto", "-", "Autor", "Réu",
                              "Advogado adverso", "Advogado responsável", "-", "Valor da Causa", "Dt. Inicio"}));
    }
};

QUORVAN_TEST_MAIN(Cadastro)
#include "tst_cadastro.moc"
