#include "browser/enginemodule.h"
#include "browser/panel.h"
#include "shared/formats.h"
#include "shared/session.h"
#include "shared/text.h"
#include "support/pageserver.h"
#include "support/test.h"
#include "ui/buttonedit.h"

#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QOpenGLContext>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

using namespace quorvan;
using namespace quorvan::browser;

// The web engine frees some of its objects under a type of another size, which its own allocator allows.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

/// What a registration window would put in its case fields, by field.
struct Formulario {
    QMap<QString, QString> campos;
    QList<std::pair<CampoMenu, QString>> enviados;
    QStringList pesquisas;
    QString pdf;
    int capturas = 0;
    std::optional<int> carteira;
    /// Refuses the value of the claim, as the window does one that is no amount, once the case number is in.
    bool recusaValor = false;
};

BrowserPanel::Ligacoes ligacoes(Formulario& f)
{
    return {
        .textosMenu =
            [] {
                TextosMenu textos;
                for (const int i : {1, 2, 6, 10, 11, 16, 17})
                    textos[i] = "x";
                textos[10] = "Reclamante";
                textos[11] = "Reclamada";
                return textos;
            },
        .preencheCampo =
            [&f](CampoMenu campo, const QString& texto) {
                f.enviados.append({campo, texto});
            },
        .pesquisa = [&f](const QString& argumento) { f.pesquisas << argumento; },
        .carteira = [&f] { return f.carteira; },
        // Fills as the registration window does: each field from its text column, the value as money.
        .capturou =
            [&f](const PaginaLida& lida) {
                ++f.capturas;
                const db::Row& campos = *lida.campos;
                for (const char* coluna : {"Nr_Processo_texto", "COD_JUIZO_TEXTO", "COD_ACAO_TEXTO",
                                           "COD_ASSUNTO_TEXTO", "COD_Cliente_TEXTO", "DT_INICIO_TEXTO"})
                    f.campos[coluna] = campos[coluna].toString();
                f.campos["COD_CARTEIRA"] = campos["COD_CARTEIRA"].toString();
                const std::optional<Decimal> valor = parseDecimal(campos["VLR_CAUSA_TEXTO"].toString());
                if (!valor || f.recusaValor)
                    throw std::runtime_error("valor da causa ilegível");
                f.campos["VLR_CAUSA"] = formatMoney(*valor);
                if (lida.partes)
                    for (const char* coluna : {"NM_PESSOA_A", "NM_PESSOA_B"})
                        f.campos[coluna] = (*lida.partes)[coluna].toString();
            },
        .fotografou = [&f](const QString& pdf) { f.pdf = pdf; },
    };
}

/// The panel with one tab on a page of the server, loaded.
struct Navegador {
    Formulario formulario;
    BrowserPanel panel{ligacoes(formulario)};

    explicit Navegador(const QUrl& pagina, const QString& titulo)
    {
        panel.resize(900, 640);
        panel.show();
        panel.novaAba()->pagina()->navega(pagina);
        test::waitFor([&] { return panel.tabText(0) == titulo; }, "the page " + pagina.toString());
    }

    /// Chooses an item of the field menu of the active tab, as the user would with a right click on the page.
    QStringList escolheNoMenu(const QString& item)
    {
        QStringList vistos;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                vistos << (action->isSeparator() ? "-" : action->text());
            menu->findChild<QAction*>(item)->trigger();
            menu->close();
        });
        QWidget* pagina = panel.abaAtual()->pagina()->widget();
        emit pagina->customContextMenuRequested(QPoint(20, 20));
        return vistos;
    }
};

} // namespace

class Panel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The engine's sandbox refuses to run as root, as test machines do, and they have no graphics card.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }

    // The engine, loaded with the first page, finds the program ready for it and complains of nothing.
    void init() { QTest::failOnWarning(QRegularExpression("initialized from a plugin|AA_ShareOpenGLContexts")); }

    // Qt is told before the application exists that the pages share one context, which it then leaves to the program
    // instead of making it as every start would; on a display the engine then prints nothing as its first page
    // comes. The test platform has no drawing context to share, so the test runs itself once more on a virtual display.
    void theEngineFindsTheContextThatItAsksForAndPrintsNothing()
    {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        QVERIFY(QOpenGLContext::globalShareContext());
        if (QGuiApplication::platformName() == "offscreen") {
            QProcess exibida;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert("QT_QPA_PLATFORM", "xcb");
            // What the graphics driver keeps until the process ends is no leak of the program's.
            ambiente.insert("ASAN_OPTIONS", ambiente.value("ASAN_OPTIONS") + ":detect_leaks=0");
            exibida.setProcessEnvironment(ambiente);
            exibida.setProcessChannelMode(QProcess::MergedChannels);
            exibida.start("xvfb-run", {"--auto-servernum", "--server-args=-screen 0 1366x768x24",
                                       QCoreApplication::applicationFilePath(), QTest::currentTestFunction()});
            QVERIFY2(exibida.waitForFinished(120000), "xvfb-run, of the packages of the tests, is needed");
            const QString saida = QString::fromLocal8Bit(exibida.readAll());
            QVERIFY2(exibida.exitStatus() == QProcess::NormalExit && exibida.exitCode() == 0, qPrintable(saida));
            static const QRegularExpression avisos(
                "initialized from a plugin|AA_ShareOpenGLContexts|qt.webenginecontext|OpenGL context creation failed");
            QVERIFY2(!saida.contains(avisos), qPrintable(saida));
            QVERIFY2(saida.contains(QRegularExpression("Totals: [0-9]+ passed, 0 failed")), qPrintable(saida));
            return;
        }
        test::Office office;
        test::PageServer servidor;
        Navegador navegador(servidor.url("civel.html"), "Consulta de processo - 1009876-21.2025.8.26.0100");
        QVERIFY(QOpenGLContext::globalShareContext()->isValid());
    }

    void captureFillsTheFormFromTheDatabasesReading_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QMap<QString, QString>>("esperado");
        QTest::newRow("civil court") << "civel.html"
                                     << "Consulta de processo - 1009876-21.2025.8.26.0100"
                                     << QMap<QString, QString>{{"Nr_Processo_texto", "1009876-21.2025.8.26.0100"},
                                                               {"COD_CARTEIRA", "101"},
                                                               {"COD_JUIZO_TEXTO", "3ª Vara Cível de São Paulo"},
                                                               {"COD_ACAO_TEXTO", "Ação de cobrança"},
                                                               {"COD_ASSUNTO_TEXTO", "Inadimplemento contratual"},
                                                               {"COD_Cliente_TEXTO", "Metalúrgica Serra Clara Ltda."},
                                                               {"DT_INICIO_TEXTO", "17/03/2025"},
                                                               {"VLR_CAUSA", "R$ 1.234.567,89"},
                                                               {"NM_PESSOA_A", "Metalúrgica Serra Clara Ltda."},
                                                               {"NM_PESSOA_B", "Banco Horizonte Sul S.A."}};
        QTest::newRow("labour court") << "trabalho.html"
                                      << "Processo 0001452-08.2025.5.02.0008"
                                      << QMap<QString, QString>{{"Nr_Processo_texto", "0001452-08.2025.5.02.0008"},
                                                                {"COD_CARTEIRA", "102"},
                                                                {"COD_JUIZO_TEXTO", "8ª Vara do Trabalho de São Paulo"},
                                                                {"COD_ACAO_TEXTO", "Reclamação trabalhista"},
                                                                {"COD_ASSUNTO_TEXTO", "Horas extras"},
                                                                {"COD_Cliente_TEXTO", "João Batista Figueiredo"},
                                                                {"DT_INICIO_TEXTO", "06/11/2025"},
                                                                {"VLR_CAUSA", "R$ 85.940,12"},
                                                                {"NM_PESSOA_A", "João Batista Figueiredo"},
                                                                {"NM_PESSOA_B", "Transportes Rota do Ipê S.A."}};
    }

    void captureFillsTheFormFromTheDatabasesReading()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, titulo);
        QFETCH(decltype(QMap<QString, QString>()), esperado);
        test::Office office;
        test::PageServer servidor;
        Navegador navegador(servidor.url(pagina), titulo);
        QSignalSpy indicador(&navegador.panel, &BrowserPanel::capturandoMudou);
        // The loading indicator's "Cancelar" ends a capture at once, and it delivers nothing later.
        navegador.panel.capturar();
        navegador.panel.cancelaCaptura();
        QCOMPARE(indicador.size(), 2);
        QCOMPARE(indicador.last().first().toBool(), false);
        QTest::qWait(1000);
        QCOMPARE(navegador.formulario.capturas, 0);
        QCOMPARE(indicador.size(), 2);
        indicador.clear();
        QGuiApplication::clipboard()->setText("copiado pelo usuário");
        // A second press before the first capture is in replaces it.
        navegador.panel.capturar();
        navegador.panel.capturar();
        test::waitFor([&] { return indicador.size() == 3; }, "the capture");
        QCOMPARE(indicador.last().first().toBool(), false);
        QCOMPARE(navegador.formulario.capturas, 1);
        QCOMPARE(navegador.formulario.campos, esperado);
        // The statements go to the query log alone: what the user copied stays.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("copiado pelo usuário"));
        QVERIFY(office.dialogs.isEmpty());
        test::screenshot(&navegador.panel, "browser-" + pagina.section('.', 0, 0));
    }

    void aPageThatIsNoCourtsIsSaidSoAndFillsNothing()
    {
        test::Office office;
        test::PageServer servidor;
        Navegador navegador(servidor.url("nada.html"), "Notícias do tribunal");
        QSignalSpy indicador(&navegador.panel, &BrowserPanel::capturandoMudou);
        navegador.panel.capturar();
        test::waitFor([&] { return indicador.size() == 2; }, "the capture");
        QCOMPARE(navegador.formulario.capturas, 0);
        // Without a portfolio the parties cannot be read either, and the user is told both.
        const QStringList semCarteira{
            "Quorvan - Erro: Erro ao buscar os dados! Não foi possivel localizar a carteira!",
            "Quorvan - Erro: Erro ao buscar os dados! Não foi possivel buscar detalhes da pagina."};
        QCOMPARE(office.dialogs.takeTexts(), semCarteira);

        // A case whose court, class and subject the office does not know has no portfolio, yet its fields fill.
        navegador.panel.abaAtual()->pagina()->navega(servidor.url("desconhecida.html"));
        test::waitFor([&] { return navegador.panel.tabText(0) == "Processo de outro tribunal"; }, "the other page");
        navegador.panel.capturar();
        test::waitFor([&] { return indicador.size() == 4; }, "the capture of a case");
        QCOMPARE(office.dialogs.takeTexts(), semCarteira);
        QCOMPARE(navegador.formulario.capturas, 1);
        QCOMPARE(navegador.formulario.campos.value("Nr_Processo_texto"), QString("5003217-44.2025.4.03.6100"));
        QCOMPARE(navegador.formulario.campos.value("VLR_CAUSA"), QString("R$ 3.000,50"));
        QCOMPARE(navegador.formulario.campos.value("COD_JUIZO_TEXTO"), QString());

        // A field that refuses its text stops the fill there, and the user is told, before the parties' message.
        navegador.formulario.campos.clear();
        navegador.formulario.recusaValor = true;
        navegador.panel.capturar();
        test::waitFor([&] { return indicador.size() == 6; }, "the capture that the form refuses");
        QCOMPARE(office.dialogs.takeTexts(),
                 (QStringList{semCarteira[0],
                              "Quorvan - Erro: Erro ao retornar os campos! Não foi possivel retornar os dados "
                              "encontrados.",
                              semCarteira[1]}));
        QCOMPARE(navegador.formulario.campos.value("Nr_Processo_texto"), QString("5003217-44.2025.4.03.6100"));
        QVERIFY(!navegador.formulario.campos.contains("VLR_CAUSA"));
        navegador.formulario.recusaValor = false;
        navegador.formulario.capturas = 0;

        // With a portfolio chosen, a page without a case is not one of its cases either.
        navegador.panel.abaAtual()->pagina()->navega(servidor.url("nada.html"));
        test::waitFor([&] { return navegador.panel.tabText(0) == "Notícias do tribunal"; }, "the page again");
        navegador.formulario.carteira = 101;
        navegador.panel.capturar();
        test::waitFor([&] { return indicador.size() == 8; }, "the last capture");
        QCOMPARE(navegador.formulario.capturas, 0);
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Erro: Erro ao buscar os dados! Não foi possivel buscar detalhes da pagina."});

        // A server out of reach is said to be so, and fills nothing.
        office.setReachable(false);
        navegador.panel.capturar();
        test::waitFor([&] { return indicador.size() == 10; }, "the capture without a server");
        office.setReachable(true);
        QCOMPARE(navegador.formulario.capturas, 0);
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Erro: Erro ao Conectar ao banco! Não foi possivel se conectar ao banco de "
                             "dados."});
    }

    void theFieldMenuSendsTheSelection()
    {
        test::Dialogs dialogs;
        test::PageServer servidor;
        Navegador navegador(servidor.url("selecao.html#numero"), "Seleção");
        test::waitFor([&] { return !navegador.panel.abaAtual()->pagina()->selecao().isEmpty(); }, "the selection");
        Formulario& f = navegador.formulario;

        // Only the items that the window names are offered, the parties under the window's captions.
        const QStringList itens = navegador.escolheNoMenu("MnNProcesso");
        QCOMPARE(itens, (QStringList{"Pesquisar", "Nº do processo", "Cliente", "-", "Reclamante", "Reclamada",
                                     "Valor da Causa", "Dt. Inicio"}));
        QCOMPARE(f.enviados,
                 (QList<std::pair<CampoMenu, QString>>{{CampoMenu::NProcesso, "1009876-21.2025.8.26.0100"}}));

        navegador.escolheNoMenu("MnPesquisar");
        QCOMPARE(f.pesquisas, QStringList{"1009876-21.2025.8.26.0100"});

        // A search for nothing is asked first, and refused it does not run.
        {
            Navegador vazio(servidor.url("nada.html"), "Notícias do tribunal");
            vazio.escolheNoMenu("MnPesquisar");
            QCOMPARE(vazio.formulario.pesquisas, QStringList());
            dialogs.answer("Sim");
            vazio.escolheNoMenu("MnPesquisar");
            QCOMPARE(vazio.formulario.pesquisas, QStringList{""});
            const QStringList perguntas = dialogs.takeTexts();
            QCOMPARE(perguntas.size(), 2);
            QVERIFY2(perguntas[0].startsWith("Quorvan - Mod. Cadastro: Nenhum argumento encontrado."),
                     qPrintable(perguntas[0]));
        }

        const struct {
            const char* alvo;
            const char* item;
            std::optional<std::pair<CampoMenu, QString>> enviado;
            const char* aviso;
        } casos[] = {
            {"valor", "MnVlrCausa", std::pair{CampoMenu::VlrCausa, QString("R$ 1.234.567,89")}, nullptr},
            {"valor", "MnPoloA", std::pair{CampoMenu::PoloA, QString("R$ 1.234.567,89")}, nullptr},
            {"texto", "MnVlrCausa", std::nullopt, "Quorvan - Mod. Cadastro: \"valor em palavras\" não é um valor."},
            {"data", "MnDtInicio", std::nullopt, "Mod. Cadastro: Informe uma data valida!"},
        };
        for (const auto& caso : casos) {
            Navegador outro(servidor.url(QString("selecao.html#%1").arg(caso.alvo)), "Seleção");
            test::waitFor([&] { return !outro.panel.abaAtual()->pagina()->selecao().isEmpty(); }, caso.alvo);
            outro.escolheNoMenu(caso.item);
            QCOMPARE(outro.formulario.enviados.value(0), caso.enviado.value_or(std::pair<CampoMenu, QString>{}));
            QCOMPARE(outro.formulario.enviados.size(), caso.enviado ? 1 : 0);
            QCOMPARE(dialogs.takeTexts(), caso.aviso ? QStringList{caso.aviso} : QStringList{});
        }
    }

    void eachPageNamesItsOwnTabAndNewWindowsBecomeTabs()
    {
        test::Office office;
        test::PageServer servidor;
        Formulario f;
        BrowserPanel panel(ligacoes(f));
        panel.resize(900, 640);
        panel.show();
        panel.novaAba()->pagina()->navega(servidor.url("civel.html"));
        // The user opens another tab before the first page is in; that one finishes behind it.
        FrameNavegador* segunda = panel.novaAba(FrameNavegador::Estado::Vazio);
        test::waitFor([&] { return panel.tabText(0) != "Nova Aba Quorvan"; }, "the first page");
        QCOMPARE(panel.tabText(0), QString("Consulta de processo - 1009876-21.2025.8.26.0100"));
        QCOMPARE(panel.currentWidget(), segunda);
        QCOMPARE(panel.tabText(1), QString("Nova Aba Quorvan"));
        // Only the active tab offers to close.
        const auto fechaVisivel = [&](int aba) {
            QWidget* fecha = panel.tabBar()->tabButton(aba, QTabBar::RightSide);
            fecha = fecha ? fecha : panel.tabBar()->tabButton(aba, QTabBar::LeftSide);
            return fecha && fecha->isVisibleTo(panel.tabBar());
        };
        QVERIFY(!fechaVisivel(0));
        QVERIFY(fechaVisivel(1));

        // A tab of the new-tab button does nothing until a key is typed in its address box.
        segunda->endereco()->setText(servidor.url("trabalho.html").toString());
        segunda->aciona();
        QCOMPARE(segunda->estado(), FrameNavegador::Estado::Vazio);
        QTest::keyClicks(segunda->endereco(), " ");
        test::press(segunda->endereco(), Qt::Key_Return);
        test::waitFor([&] { return panel.tabText(1) == "Processo 0001452-08.2025.5.02.0008"; }, "the typed address");
        QCOMPARE(segunda->estado(), FrameNavegador::Estado::Refresh);

        // A page that opens a window opens a tab, which shows what the page put in it.
        segunda->pagina()->navega(servidor.url("janela.html"));
        test::waitFor([&] { return panel.count() == 3; }, "the page's window");
        QCOMPARE(panel.currentIndex(), 2);
        test::waitFor([&] { return panel.tabText(2) == "Consulta de processo - 1009876-21.2025.8.26.0100"; },
                      "the window's page");
        QCOMPARE(panel.aba(2)->endereco()->text(), servidor.url("janela.html").toString());
    }

    void aPageScrolledWithTheWheelGivesTheKeyboardBackOnceTheMouseLeavesIt()
    {
        test::PageServer servidor;
        Formulario f;
        int devolvido = 0;
        BrowserPanel::Ligacoes l = ligacoes(f);
        l.devolveFoco = [&] { ++devolvido; };
        QWidget janela;
        auto* panel = new BrowserPanel(l);
        auto* caso = new QLineEdit;
        auto* fila = new QHBoxLayout(&janela);
        fila->addWidget(panel, 1);
        fila->addWidget(caso);
        janela.resize(1100, 640);
        janela.show();
        panel->novaAba()->pagina()->navega(servidor.url("civel.html"));
        test::waitFor([&] { return panel->tabText(0) != "Nova Aba Quorvan"; }, "the page");
        QWidget* pagina = panel->abaAtual()->pagina()->widget();
        QWidget* alvo = pagina->focusProxy() ? pagina->focusProxy() : pagina;
        const QPoint meio = pagina->rect().center();
        QCursor::setPos(pagina->mapToGlobal(meio));

        // Over the page, or without a wheel, the keyboard stays where it is.
        QTest::qWait(1200);
        QWheelEvent roda(QPointF(meio), QPointF(pagina->mapToGlobal(meio)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(alvo, &roda);
        QTest::qWait(1200);
        QCOMPARE(devolvido, 0);
        QCursor::setPos(caso->mapToGlobal(caso->rect().center()));
        test::waitFor([&] { return devolvido == 1; }, "the keyboard back");
        QTest::qWait(1200);
        QCOMPARE(devolvido, 1);
    }

    void aFileThatAPageOffersIsKeptWhereTheUserSays()
    {
        test::Dialogs dialogs;
        test::PageServer servidor;
        Navegador navegador(servidor.url("civel.html"), "Consulta de processo - 1009876-21.2025.8.26.0100");
        QTemporaryDir pasta;
        const QString destino = pasta.filePath("ata da audiência.txt");
        QStringList sugeridos;
        // Answers each save dialog: with the path while there is one to give, else with a refusal.
        QString resposta = destino;
        QTimer salva;
        connect(&salva, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo || dialogo->objectName() != "DlgSalvaArquivo")
                return;
            sugeridos << QFileInfo(dialogo->selectedFiles().value(0)).fileName();
            if (resposta.isEmpty())
                return dialogo->reject();
            dialogo->findChild<QLineEdit*>("fileNameEdit")->setText(resposta);
            static_cast<QDialog*>(dialogo)->accept();
        });
        salva.start(50);

        navegador.panel.abaAtual()->pagina()->navega(servidor.url("ata.txt"));
        // As tests/browser/pages/ata.txt holds it, byte for byte.
        const QByteArray conteudo = QString("Ata da audiência de conciliação\r\nPresentes as partes.\n").toUtf8();
        test::waitFor(
            [&] {
                QFile guardado(destino);
                return guardado.open(QIODevice::ReadOnly) && guardado.readAll() == conteudo;
            },
            "the kept file");
        QCOMPARE(sugeridos, QStringList{"ata.txt"});

        // Refused, the file is kept nowhere, and the page stays.
        resposta.clear();
        navegador.panel.abaAtual()->pagina()->navega(servidor.url("ata.txt"));
        test::waitFor([&] { return sugeridos.size() == 2; }, "the second offer");
        QTest::qWait(500);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"ata da audiência.txt"});
        QCOMPARE(navegador.panel.tabText(0), QString("Consulta de processo - 1009876-21.2025.8.26.0100"));
        QVERIFY(dialogs.isEmpty());
    }

    void theAddressBoxAsksTheDatabaseForTheCourtOfANumber()
    {
        test::Office office;
        test::PageServer servidor;
        Session::current().pool()->acquire()->execute(
            db::Statement("update Tb_LinkTribunal set Link = replace(Link, 'http://127.0.0.1:19080/', ?)",
                          {servidor.url("").toString()}));
        QSettings(qEnvironmentVariable("QUORVAN_INSTALLATION"), QSettings::IniFormat)
            .setValue("browser/web_search", servidor.url("").toString() + "nada.html?q={q}");
        Formulario f;
        BrowserPanel panel(ligacoes(f));
        panel.resize(900, 640);
        panel.show();
        FrameNavegador* frame = panel.novaAba();
        const struct {
            QString digitado;
            const char* titulo;
            const char* endereco;
        } casos[] = {
            {"Processo  0001452-08.2025.5.02.0008 ", "Processo 0001452-08.2025.5.02.0008",
             "trabalho.html?processo=0001452-08.2025.5.02.0008"},
            // A court without an address, and a text without a number, are searched for on the web.
            {"0001452-08.2025.8.19.0001", "Notícias do tribunal", "nada.html?q=0001452-08.2025.8.19.0001"},
            {"Maria da Silva", "Notícias do tribunal", "nada.html?q=Maria%20da%20Silva"},
            // A whole web address without a site's marker, such as a machine's number, is the database's too, which
            // gives it back.
            {"  " + servidor.url("selecao.html").toString(), "Seleção", "selecao.html"},
        };
        for (const auto& caso : casos) {
            frame->endereco()->clear();
            QTest::keyClicks(frame->endereco(), caso.digitado);
            QTest::keyClick(frame->endereco(), Qt::Key_Return);
            test::waitFor([&] { return frame->estado() == FrameNavegador::Estado::Refresh; }, caso.digitado);
            QCOMPARE(frame->pagina()->endereco(), servidor.url(caso.endereco));
            QCOMPARE(panel.tabText(0), QString(caso.titulo));
            // The box keeps the cleaned text, which the button loads again.
            QCOMPARE(frame->endereco()->text(), RemoveEspacos(caso.digitado).trimmed());
        }
        QVERIFY(office.dialogs.isEmpty());
    }

    void aScreenshotIsAOnePagePdfOfThePage()
    {
        test::Dialogs dialogs;
        test::PageServer servidor;
        Navegador navegador(servidor.url("civel.html"), "Consulta de processo - 1009876-21.2025.8.26.0100");
        navegador.panel.screenshot();
        const QString pdf = navegador.formulario.pdf;
        QVERIFY2(!pdf.isEmpty(), qPrintable(dialogs.takeTexts().join('\n')));
        QProcess qpdf;
        qpdf.start("qpdf", {"--check", pdf});
        QVERIFY(qpdf.waitForFinished());
        QCOMPARE(qpdf.exitCode(), 0);
        qpdf.start("qpdf", {"--show-npages", pdf});
        QVERIFY(qpdf.waitForFinished());
        QCOMPARE(qpdf.readAllStandardOutput().trimmed(), QByteArray("1"));

        // A second screenshot is a file of its own.
        navegador.panel.screenshot();
        QVERIFY(navegador.formulario.pdf != pdf);
        QVERIFY(QFile::exists(pdf));

        // The page is the size of the browser, one point a pixel.
        QProcess pdfinfo;
        pdfinfo.start("pdfinfo", {pdf});
        QVERIFY(pdfinfo.waitForFinished());
        const QSize tamanho = navegador.panel.abaAtual()->pagina()->widget()->size();
        const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        QVERIFY2(info.contains(QRegularExpression(
                     QString(R"(Page size:\s+%1 x %2 pts)").arg(tamanho.width()).arg(tamanho.height()))),
                 qPrintable(QString("%1x%2 in\n%3").arg(tamanho.width()).arg(tamanho.height()).arg(info)));
    }
};

QUORVAN_TEST_MAIN(Panel)
#include "tst_panel.moc"
