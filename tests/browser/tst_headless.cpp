#include "browser/headless.h"
#include "shared/background.h"
#include "support/pageserver.h"
#include "support/test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <future>

using namespace quorvan;
using namespace quorvan::browser;

// The web engine frees some of its objects under a type of another size, which its own allocator allows.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

/// Runs the work on a thread of its own, as a job does, while this thread handles the page's events.
template <typename Work>
auto noTrabalhador(Work work)
{
    auto resultado = std::async(std::launch::async, std::move(work));
    while (resultado.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The page is let go by a step that the driver posts as it ends; run it before the test goes on, or ends.
    while (!background::isIdle())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return resultado.get();
}

/// What a step threw, or nothing.
template <typename Step>
std::optional<FalhaPagina::Tipo> falhaDe(Step step)
{
    try {
        step();
    } catch (const FalhaPagina& falha) {
        return falha.tipo;
    }
    return std::nullopt;
}

} // namespace

class Headless : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The engine's sandbox refuses to run as root, as test machines do, and they have no graphics card.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }

    // Whatever a value holds, the page gets it as it stands: nothing in it can end the script that carries it.
    void valuesReachThePageAsTheyStand()
    {
        test::PageServer servidor;
        const QStringList valores{"Ana \"d'Ávila\"",
                                  "C:\\pasta\\nova",
                                  "</script><script>alert(1)</script>",
                                  "linha\numa\r\noutra",
                                  QString("sep") + QChar(0x2028) + QChar(0x2029) + "x",
                                  "'); document.body.innerHTML = ''; ('",
                                  "${ativo}`",
                                  QString()};
        const auto [lidos, faltam] = noTrabalhador([&] {
            PaginaConduzida pagina(std::chrono::seconds(20), {});
            pagina.abre(servidor.url("guia.jsp"));
            QStringList lidos;
            for (const QString& valor : valores)
                lidos << pagina.executa("(" + literalJs(valor) + ")").toString();
            // By name, and by id where no element has the name.
            const QStringList faltam =
                pagina.preenche({{"nome", valores[0]}, {"guia", "x"}, {"cep", valores[2]}, {"inexistente", "y"}});
            lidos << pagina.executa("document.getElementsByName('nome')[0].value").toString()
                  << pagina.executa("document.getElementsByName('cep')[0].value").toString()
                  << pagina.executa("document.getElementById('guia').value").toString();
            return std::pair{lidos, faltam};
        });
        QCOMPARE(lidos.mid(0, valores.size()), valores);
        QCOMPARE(lidos.mid(valores.size()), (QStringList{valores[0], valores[2], "x"}));
        QCOMPARE(faltam, QStringList{"inexistente"});
    }

    // A click waits for the page that it leads to, and no longer than the limit for one that never comes; a site that
    // answers with a box in place of a page ends the wait with the box's text.
    void aClickWaitsForItsPageWithinTheLimit()
    {
        test::PageServer servidor;
        const auto [endereco, semResposta, semElemento, aviso] = noTrabalhador([&] {
            PaginaConduzida pagina(std::chrono::milliseconds(2500), {});
            pagina.abre(servidor.url("guia.jsp"));
            pagina.preenche({{"valorTotal", "98.765,40"}});
            pagina.clicaEEspera("pb", "_2.jsp");
            const QUrl endereco = pagina.endereco();
            pagina.abre(servidor.url("guia.jsp"));
            const auto semResposta = falhaDe([&] { pagina.clicaEEspera("pb", "_3.jsp"); });
            const auto semElemento = falhaDe([&] { pagina.clicaEEspera("enviar", "_2.jsp"); });
            pagina.abre(servidor.url("recusa.html"));
            QString aviso;
            try {
                pagina.clicaEEspera("pb", "_2.jsp");
            } catch (const FalhaPagina& falha) {
                if (falha.tipo == FalhaPagina::Tipo::Falhou)
                    aviso = QString::fromStdString(falha.what());
            }
            return std::tuple{endereco, semResposta, semElemento, aviso};
        });
        QVERIFY2(endereco.toString().contains("/guia_2.jsp?") && endereco.toString().contains("valorTotal=98.765%2C40"),
                 qPrintable(endereco.toString()));
        QCOMPARE(semResposta, FalhaPagina::Tipo::Limite);
        QCOMPARE(semElemento, FalhaPagina::Tipo::Falhou);
        QCOMPARE(aviso, "O site avisou: CPF inválido.");
    }

    // A stop ends the wait at once, long before the limit.
    void aStopEndsTheWait()
    {
        QTcpServer mudo;
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        std::stop_source parada;
        QElapsedTimer relogio;
        relogio.start();
        const auto falha = noTrabalhador([&] {
            PaginaConduzida pagina(std::chrono::seconds(60), parada.get_token());
            return falhaDe([&] {
                std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    parada.request_stop();
                }).detach();
                pagina.abre(QUrl(QString("http://127.0.0.1:%1/").arg(mudo.serverPort())));
            });
        });
        QCOMPARE(falha, FalhaPagina::Tipo::Cancelado);
        QVERIFY(relogio.elapsed() < 10'000);
    }
};

QUORVAN_TEST_MAIN(Headless)
#include "tst_headless.moc"
