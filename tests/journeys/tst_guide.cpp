#include "files/repository.h"
#include "platform/paths.h"
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/session.h"
#include "support/cards.h"
#include "support/documents.h"
#include "support/grid.h"
#include "support/journey.h"
#include "support/pageserver.h"
#include "support/relay.h"
#include "support/stampreader.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/cards/cardlist.h"
#include "ui/grid/resultgrid.h"

#include <QLineEdit>
#include <QSettings>
#include <QTcpServer>
#include <QUrlQuery>

using namespace quorvan;

// The web engine frees some of its objects under a type of another size, which its own allocator allows.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

/// The demo's cost entry whose guide the portal issues.
int entradaDaGuia(test::Office& office)
{
    return office.scalar("select Cod_Lancamento from Db_Lancamento where Vlr_Lancamento = 98765.4").toInt();
}

void instalaPortal(const QUrl& portal, int segundos = 30)
{
    QSettings installation(platform::installationFile(), QSettings::IniFormat);
    installation.setValue("guide/portal", portal.toString());
    installation.setValue("guide/limit_seconds", segundos);
}

/// Asks for the entry's guide through the model repository, as the entry's file panel does.
void pedeGuia(int lancamento)
{
    ui::CardList* cards = test::searchModels({.listaCodigoOrigem = {lancamento},
                                              .modoOrigem = "FRAMELANCAMENTO",
                                              .tabelaOrigem = "Db_Lancamento",
                                              .modulo = "Fina"},
                                             "Guia de custas");
    test::screenshot(cards->window(), "guide-repository");
    test::doubleClickCard(cards, 1);
}

/// The stored file, downloaded.
QString baixa(const QString& caminho)
{
    const QString local = QDir::homePath() + "/guia.pdf";
    QFile::remove(local);
    Session::current().store()->download(files::blobDoCaminho(caminho), local);
    return local;
}

/// The QR code in the top left corner of a page drawn at 150 dpi.
QString qrDaPagina(const QImage& pagina)
{
    return test::readCode(pagina, ZXing::BarcodeFormat::QRCode, QRect(0, 0, 160, 160));
}

} // namespace

class GuideJourney : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The engine's sandbox refuses to run as root, as test machines do, and they have no graphics card.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }

    // Journey 3: the sheets of two selected entries, in the grid's order, in one PDF.
    void twoEntrySheetsGoIntoOnePdfWithTheirCodesInOrder()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Financeiro);
        QWidget* modulo = test::window("FrmModoFin");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridKolm");
        test::waitFor([&] { return grid->hasResult() && grid->rows().size() >= 3; }, "the entries");
        const auto chave = [&](int row) {
            return grid->rows().cell(row, grid->rows().indexOf("PK_COD_Lancamento")).toInt();
        };
        test::clickRow(grid, 2);
        test::clickRow(grid, 0, Qt::ControlModifier);
        const QList<int> escolhidos = grid->selectedKeys("PK_COD_Lancamento");
        QCOMPARE(escolhidos.size(), 2);
        QCOMPARE(escolhidos, (QList<int>{chave(0), chave(2)}));
        test::chooseInRowMenu(grid, 0, "Gerar Ficha(s) do(s) Lançamento(s)");
        test::finishTransfers();

        const QList<QUrl> abertos = journey.opened.take();
        QCOMPARE(abertos.size(), 1);
        const QString pdf = abertos.first().toLocalFile();
        QCOMPARE(QFileInfo(pdf).fileName(), "FICHALCTO.pdf");
        QCOMPARE(test::pdfProblems(pdf), QString());
        const QList<QImage> paginas = test::drawnPages(pdf, 150);
        QCOMPARE(paginas.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(qrDaPagina(paginas[i]), "L" + QString::number(escolhidos[i]));
        const QString texto = test::pdfText(pdf);
        QVERIFY2(texto.indexOf("Ficha do lançamento L" + QString::number(escolhidos[0]))
                     < texto.indexOf("Ficha do lançamento L" + QString::number(escolhidos[1])),
                 qPrintable(texto));
        // Nothing is stored, and the sheets' own files are gone.
        QCOMPARE(QDir(QFileInfo(pdf).path()).entryList(QDir::Files), QStringList{"FICHALCTO.pdf"});
        QVERIFY(journey.dialogs.isEmpty());
    }

    // A desktop without a program for PDF files: the user is told, and offered the folder of the sheet.
    void anEntrySheetThatNoProgramOpensOffersItsFolder()
    {
        test::Journey journey;
        journey.clickTile(Modulo::Financeiro);
        QWidget* modulo = test::window("FrmModoFin");
        auto* grid = test::child<ui::ResultGrid>(modulo, "GridKolm");
        test::waitFor([&] { return grid->hasResult() && grid->rows().size() >= 1; }, "the entries");
        journey.opened.refuseFiles();
        journey.dialogs.answer("Sim");
        test::clickRow(grid, 0);
        test::chooseInRowMenu(grid, 0, "Gerar Ficha(s) do(s) Lançamento(s)");
        test::finishTransfers();

        const QList<QUrl> abertos = journey.opened.take();
        QCOMPARE(abertos.size(), 2);
        const QString pdf = abertos[0].toLocalFile();
        QCOMPARE(QFileInfo(pdf).fileName(), "FICHALCTO.pdf");
        QCOMPARE(abertos[1].toLocalFile(), QFileInfo(pdf).absolutePath());
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: Não foi possível abrir " + pdf
                             + ": nenhum programa deste computador o abriu.\n\nDeseja abrir a pasta em que ele está?"});
    }

    // Journey 4: the portal issues the guide, and the entry's sheet takes the place of its second page.
    void theGuideOfACostEntryCarriesItsSheetInPlaceOfThePortalsSecondPage()
    {
        // The portal is written as Brazilians write amounts, whatever the user's locale says.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto volta = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        test::Journey journey;
        test::PageServer portal;
        instalaPortal(portal.url(""));
        const int lancamento = entradaDaGuia(journey);
        QVERIFY(lancamento > 0);

        pedeGuia(lancamento);
        test::finishTransfers();
        QVERIFY(journey.dialogs.isEmpty());

        // The form was sent with the entry's data.
        QStringList enviados = portal.requests().filter("guia_2.jsp");
        QCOMPARE(enviados.size(), 1);
        const QUrlQuery enviado(QUrl(enviados.first()));
        QCOMPARE(enviado.queryItemValue("valorTotal", QUrl::FullyDecoded), "98.765,40");
        QCOMPARE(enviado.queryItemValue("valorDespesa07", QUrl::FullyDecoded), "98.765,40");
        QCOMPARE(enviado.queryItemValue("cod", QUrl::FullyDecoded), "18.740-8");
        QVERIFY(!enviado.queryItemValue("num_processo", QUrl::FullyDecoded).isEmpty());

        const db::Rows linhas =
            journey.sql("select Caminho, Nome_original, cod_TpArquivo from Db_Arquivo where Bit_Ativo "
                        "and TabelaOrigem = 'Db_Lancamento' and CodigoOrigem = ?",
                        {lancamento});
        QCOMPARE(linhas.size(), 1);
        // Its type is the one that the database proposes for the entry's files, not the model's.
        QCOMPARE(linhas.cell(0, 2).toInt(),
                 journey
                     .scalar("select Cod_TpArquivo from FN_ARQ_Pesquisa_TpArquivo('Fina', ?, null, 'Db_Lancamento', "
                             "1, 0) limit 1",
                             {lancamento})
                     .toInt());
        QVERIFY2(linhas.cell(0, 1).toString().endsWith("/GuiaComp.pdf")
                     && QDir::isAbsolutePath(linhas.cell(0, 1).toString()),
                 qPrintable(linhas.cell(0, 1).toString()));
        // The issued page was printed from a copy whose pictures are local, one file each, although the names of
        // both end alike, and which runs nothing of the portal's.
        QFile html(QFileInfo(linhas.cell(0, 1).toString()).dir().filePath("GUIA.html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString pagina = QString::fromUtf8(html.readAll());
        QVERIFY2(pagina.contains("/imagem-1.svg\"") && pagina.contains("/imagem-2.svg\"") && !pagina.contains("http:")
                     && !pagina.contains("<script"),
                 qPrintable(pagina));
        QVERIFY(QFile::exists(QFileInfo(html).dir().filePath("imagem-2.svg")));
        const QString pdf = baixa(linhas.cell(0, 0).toString());
        QCOMPARE(test::pdfProblems(pdf), QString());

        const QList<QImage> paginas = test::drawnPages(pdf, 150);
        QCOMPARE(paginas.size(), 3);
        QCOMPARE(qrDaPagina(paginas[0]), QString());
        QCOMPARE(qrDaPagina(paginas[1]), "L" + QString::number(lancamento));
        QCOMPARE(qrDaPagina(paginas[2]), QString());
        const QString texto = test::pdfText(pdf);
        const qsizetype via1 = texto.indexOf("1ª via");
        const qsizetype ficha = texto.indexOf("Ficha do lançamento L" + QString::number(lancamento));
        const qsizetype via3 = texto.indexOf("3ª via");
        QVERIFY2(via1 >= 0 && via1 < ficha && ficha < via3 && !texto.contains("2ª via"), qPrintable(texto));
        QVERIFY2(texto.contains("98.765,40"), qPrintable(texto));
        // The top of the guide lies over the sheet, where the sheet's own page leaves room for it.
        const QImage folha = paginas[1];
        int escuros = 0;
        for (int y = 110 * 150 / 96; y < 540 * 150 / 96; ++y)
            for (int x = 0; x < folha.width(); ++x)
                escuros += qGray(folha.pixel(x, y)) < 128;
        QVERIFY2(escuros > 5000, qPrintable(QString::number(escuros)));
    }

    // The guide is filed as every document is: No to the server's question ends the job quietly, a refusal is told in
    // the server's words and then the job's, and an upload cut short leaves no row.
    void aGuideThatIsNotFiledLeavesNoRow_data()
    {
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("no to the question")
            << "perform pergunta('Arquivar a guia?')" << QStringList{"Quorvan - Arquivo: Arquivar a guia?"};
        QTest::newRow("refused") << "raise exception '<AVISO1>Lançamento bloqueado.</AVISO1>'"
                                 << QStringList{"Quorvan - Arquivo: Lançamento bloqueado.",
                                                "Quorvan - Aviso: Ocorreu um erro ao inserir arquivo, por favor tente "
                                                "novamente!"};
        QTest::newRow("upload cut") << QString()
                                    << QStringList{"Quorvan - Aviso: Erro ao enviar o Arquivo GuiaComp.pdf"};
    }
    void aGuideThatIsNotFiledLeavesNoRow()
    {
        QFETCH(QString, gatilho);
        QFETCH(QStringList, avisos);
        test::Journey journey;
        test::PageServer portal;
        instalaPortal(portal.url(""));
        const int lancamento = entradaDaGuia(journey);
        std::optional<test::StorageRelay> nuvem;
        if (gatilho.isEmpty()) {
            journey.useAzure();
            nuvem.emplace();
            nuvem->cutAt({"PUT"}, test::Relay::Lost::Request);
        } else {
            journey.sql("create function test_arquivo() returns trigger language plpgsql as $$ begin " + gatilho
                        + "; return new; end $$");
            journey.sql("create trigger test_arquivo before insert on Db_Arquivo for each row "
                        "execute function test_arquivo()");
            if (gatilho.contains("pergunta"))
                journey.dialogs.answer("Não");
        }
        pedeGuia(lancamento);
        test::finishTransfers();
        QCOMPARE(journey.dialogs.takeTexts(), avisos);
        QCOMPARE(journey
                     .scalar("select count(*) from Db_Arquivo where Bit_Ativo and TabelaOrigem = 'Db_Lancamento' "
                             "and CodigoOrigem = ?",
                             {lancamento})
                     .toInt(),
                 0);
    }

    // Journey 5: a portal that never answers: the user is told, and nothing is filed.
    void aPortalThatDoesNotAnswerInItsLimitFilesNothing()
    {
        test::Journey journey;
        QTcpServer mudo; // Takes the connection and says nothing.
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        instalaPortal(QUrl(QString("http://127.0.0.1:%1/").arg(mudo.serverPort())), 3);
        const int lancamento = entradaDaGuia(journey);
        const int antes = journey.scalar("select count(*) from Db_Arquivo").toInt();

        QElapsedTimer relogio;
        relogio.start();
        pedeGuia(lancamento);
        test::finishTransfers();
        QVERIFY2(relogio.elapsed() < 20'000, "the job waited past its limit");
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: O portal do banco não respondeu em 3 segundos. Nenhuma guia foi "
                             "arquivada; tente novamente mais tarde."});
        QCOMPARE(journey.scalar("select count(*) from Db_Arquivo").toInt(), antes);
    }

    // The portal is the installation's: where none is set, the guide is refused before any page opens.
    void withoutThePortalOfTheInstallationNoGuideIsAsked()
    {
        test::Journey journey;
        instalaPortal(QUrl());
        const int antes = journey.scalar("select count(*) from Db_Arquivo").toInt();
        pedeGuia(entradaDaGuia(journey));
        test::finishTransfers();
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: O endereço do portal de guias não está configurado nesta instalação."});
        QCOMPARE(journey.scalar("select count(*) from Db_Arquivo").toInt(), antes);
    }

    // The database refuses a guide for an entry that is not of court costs, with its own words.
    void aGuideForAnEntryThatIsNotOfCostsIsRefusedByTheDatabase()
    {
        test::Journey journey;
        const int despesa = journey
                                .scalar("select min(Cod_Lancamento) from Db_Lancamento "
                                        "where Cod_NaturezaLancamento = 2")
                                .toInt();
        const int antes = journey.scalar("select count(*) from Db_Arquivo").toInt();
        pedeGuia(despesa);
        test::finishTransfers();
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Aviso: A guia de custas só pode ser emitida para um lançamento de custas."});
        QCOMPARE(journey.scalar("select count(*) from Db_Arquivo").toInt(), antes);
    }
};

QUORVAN_TEST_MAIN(GuideJourney)
#include "tst_guide.moc"
