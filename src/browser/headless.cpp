/*
 * Lets a worker thread drive a hidden page as if its calls were synchronous. Each public operation
 * becomes a step posted to the main thread, where the page lives, while the worker waits for a
 * conclusion, a stop or the time limit. The conclusion is a function that the worker runs, so a
 * failure found on the main thread is thrown on the worker. State is shared by pointer and steps
 * are numbered, because the engine may answer after the worker has given up.
 */
#include "browser/headless.h"

#include "browser/engineloader.h"
#include "browser/enginemodule.h"
#include "shared/background.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace quorvan::browser {

namespace {

QuorvanCriaPaginaOculta* criaPaginaOculta()
{
    // Looked up once, by the first step that needs a page. That step runs on the main thread,
    // which readying the engine requires.
    static QuorvanCriaPaginaOculta* const function =
        funcaoDoMotor<QuorvanCriaPaginaOculta>("quorvan_cria_pagina_oculta");
    return function;
}

/// The same element lookup for every step: by name first, then by id.
const QString elementoJs =
    "function (nome) { return document.getElementsByName(nome)[0] || document.getElementById(nome); }";

} // namespace

QString literalJs(const QString& texto)
{
    // A JSON document holds no bare text, so the text travels in an array whose brackets are then
    // cut off: a"b gives ["a\"b"], and from that "a\"b", quotes included.
    const QByteArray json = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    // "[...]" around the literal. The two line separators end a line in older scripts, so they are escaped too.
    return QString::fromUtf8(json.mid(1, json.size() - 2))
        .replace(QChar(0x2028), "\\u2028")
        .replace(QChar(0x2029), "\\u2029");
}

/// Shared by the worker and the main thread's steps, which may outlive the worker's wait.
struct PaginaConduzida::Estado {
    // Both are set before the first step is posted and only read afterwards, so they need no lock.
    std::chrono::milliseconds limite;
    std::stop_token parada;

    // Main thread only.
    std::unique_ptr<PaginaOculta> pagina;

    // Guards `passo` and `resultado`, which both threads touch.
    std::mutex mutex;
    std::condition_variable mudou;
    int passo = 0; ///< Counts the steps, so that a late answer of an abandoned step is dropped.
    std::optional<std::function<void()>> resultado; ///< Rethrows, or does nothing, on the worker.
};

namespace {

using Conclusao = std::function<void(std::function<void()>)>;
using Passo = std::function<void(PaginaOculta&, Conclusao)>;

} // namespace

/// Posts the step, which calls its conclusion once, and waits for it. The conclusion runs on the worker: it rethrows
/// the step's failure, or does nothing.
static void espera(const std::shared_ptr<PaginaConduzida::Estado>& estado, const QString& oQue, Passo passo)
{
    // Must not be called on the main thread: it would block the very thread that has to run the
    // step, until the limit.
    int meu = 0;
    {
        const std::scoped_lock lock(estado->mutex);
        meu = ++estado->passo;
        estado->resultado.reset();
    }
    // Holds the state by shared pointer, so the engine may call it long after the worker has left.
    const Conclusao conclui = [estado, meu](std::function<void()> fim) {
        const std::scoped_lock lock(estado->mutex);
        // The first answer wins, and one from an earlier step is dropped. If step 3 times out, the
        // counter goes to 4 and the next step takes 5, so a late answer that carries 3 matches
        // neither.
        if (estado->passo != meu || estado->resultado)
            return;
        estado->resultado = std::move(fim);
        estado->mudou.notify_all();
    };
    background::post([estado, passo = std::move(passo), conclui] {
        try {
            // The first step makes the page and later ones reuse it, so a form is filled in the
            // page that was opened before.
            if (!estado->pagina)
                estado->pagina.reset(criaPaginaOculta()());
            passo(*estado->pagina, conclui);
        } catch (const std::exception& error) {
            // The text is copied because the exception ends with this handler, while the failure
            // is thrown later, on the worker.
            const QString texto = QString::fromUtf8(error.what());
            conclui([texto] { throw FalhaPagina(FalhaPagina::Tipo::Falhou, texto); });
        }
    });
    // The limit holds for each step, and includes its time in the main thread's queue and, for the
    // first one, the loading of the engine.
    const auto prazo = std::chrono::steady_clock::now() + estado->limite;
    std::unique_lock lock(estado->mutex);
    // The result is looked at first, so an answer that has arrived counts even if a stop or the
    // deadline came with it.
    while (!estado->resultado) {
        if (estado->parada.stop_requested()) {
            // Outdates the step's number, so that whatever it still answers is ignored.
            ++estado->passo;
            throw FalhaPagina(FalhaPagina::Tipo::Cancelado, "Cancelado.");
        }
        if (std::chrono::steady_clock::now() >= prazo) {
            ++estado->passo;
            throw FalhaPagina(FalhaPagina::Tipo::Limite, oQue);
        }
        // The wait releases the mutex, without which no conclusion could be stored. A stop request
        // does not wake it, so it looks again every 100 ms.
        estado->mudou.wait_for(lock, std::chrono::milliseconds(100));
    }
    const std::function<void()> fim = *std::exchange(estado->resultado, std::nullopt);
    // `fim` may throw, and needs nothing that the mutex guards.
    lock.unlock();
    fim();
}

PaginaConduzida::PaginaConduzida(std::chrono::milliseconds limite, std::stop_token parada)
    : m_estado(std::make_shared<Estado>())
{
    m_estado->limite = limite;
    m_estado->parada = std::move(parada);
}

PaginaConduzida::~PaginaConduzida()
{
    // Does not wait: the posted function keeps the state alive until the page has been deleted.
    background::post([estado = m_estado] {
        if (estado->pagina) {
            // The handlers hold conclusions, which hold the state, which holds the page. Emptying
            // them breaks that circle and keeps the page from calling them as it goes.
            estado->pagina->aoCarregar({});
            estado->pagina->aoAvisar({});
        }
        // Deleted here and not with the state, whose last reference might be dropped on the
        // worker.
        estado->pagina.reset();
    });
}

void PaginaConduzida::abre(const QUrl& endereco)
{
    espera(m_estado, "A página não respondeu: " + endereco.toString(),
           [endereco](PaginaOculta& pagina, Conclusao conclui) {
               // Set before the address is loaded, so that the end of the load is not missed. It
               // replaces the handler of any earlier step.
               pagina.aoCarregar([endereco, conclui](bool ok, const QUrl&) {
                   if (ok)
                       conclui([] {});
                   else
                       conclui([endereco] {
                           throw FalhaPagina(FalhaPagina::Tipo::Falhou, "A página não abriu: " + endereco.toString());
                       });
               });
               pagina.navega(endereco);
           });
}

QStringList PaginaConduzida::preenche(const QList<std::pair<QString, QString>>& campos)
{
    // The fields reach the script as data, such as [["nome","Ana"],["uf","SP"]], so quotes in a
    // value stay part of it. If the page has only nome, the answer is the list with uf. The script
    // assigns the value alone, which fires no input or change event in the page.
    QJsonArray pares;
    for (const auto& [nome, valor] : campos)
        pares.append(QJsonArray{nome, valor});
    const QString script = "(function (campos, elemento) { var faltam = [];"
                           " campos.forEach(function (c) { var e = elemento(c[0]);"
                           " if (e) e.value = c[1]; else faltam.push(c[0]); });"
                           " return faltam; })("
                         + QString::fromUtf8(QJsonDocument(pares).toJson(QJsonDocument::Compact)) + ", " + elementoJs
                         + ")";
    return executa(script).toStringList();
}

void PaginaConduzida::clicaEEspera(const QString& elemento, const QString& trechoDoEndereco)
{
    const QString script = "(function (elemento) { var e = elemento(" + literalJs(elemento)
                         + "); if (!e) return false; e.click(); return true; })(" + elementoJs + ")";
    espera(m_estado, "O portal não respondeu ao envio do formulário.",
           [script, elemento, trechoDoEndereco](PaginaOculta& pagina, Conclusao conclui) {
               // Set before the click, which may start the load. A load that fails or ends
               // elsewhere does not end the wait: with "resultado" as the text, a stop at /aguarde
               // is passed over and /resultado?id=1 concludes.
               pagina.aoCarregar([conclui, trechoDoEndereco](bool ok, const QUrl& endereco) {
                   if (ok && endereco.toString().contains(trechoDoEndereco))
                       conclui([] {});
               });
               // A site that refuses what it was sent says so in a box, and sends no page.
               pagina.aoAvisar([conclui](const QString& texto) {
                   conclui([texto] { throw FalhaPagina(FalhaPagina::Tipo::Falhou, "O site avisou: " + texto); });
               });
               // Only a missing element concludes here, at once instead of at the limit. A click
               // that worked merely begins the wait for the page.
               pagina.executa(script, [conclui, elemento](const QVariant& clicou) {
                   if (!clicou.toBool())
                       conclui([elemento] {
                           throw FalhaPagina(FalhaPagina::Tipo::Falhou,
                                             "A página não tem o elemento " + elemento + ".");
                       });
               });
           });
}

QVariant PaginaConduzida::executa(const QString& script)
{
    // Shared, not a local taken by reference: an answer after the limit still writes to it, when
    // this call has already returned.
    auto valor = std::make_shared<QVariant>();
    espera(m_estado, "A página não respondeu.", [script, valor](PaginaOculta& pagina, Conclusao conclui) {
        pagina.executa(script, [valor, conclui](const QVariant& v) {
            *valor = v;
            // Called after the value is stored: its lock makes the value visible to the worker
            // before the wait ends.
            conclui([] {});
        });
    });
    return *valor;
}

void PaginaConduzida::imprime(const QString& arquivo)
{
    espera(m_estado, "A página não foi impressa a tempo.", [arquivo](PaginaOculta& pagina, Conclusao conclui) {
        pagina.imprime(arquivo, [conclui, arquivo](bool ok) {
            if (ok)
                conclui([] {});
            else
                conclui([arquivo] {
                    throw FalhaPagina(FalhaPagina::Tipo::Falhou, "Não foi possível imprimir " + arquivo);
                });
        });
    });
}

QUrl PaginaConduzida::endereco()
{
    auto valor = std::make_shared<QUrl>();
    // Even this plain read goes through a step, since the page belongs to the main thread. It
    // concludes within the step itself; called before any other, it makes the page first.
    espera(m_estado, "A página não respondeu.", [valor](PaginaOculta& pagina, Conclusao conclui) {
        *valor = pagina.endereco();
        conclui([] {});
    });
    return *valor;
}

} // namespace quorvan::browser
