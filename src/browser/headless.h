#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <utility>

/// A web page that nobody sees, driven from a worker thread: a form on an outside site filled, sent, and its answer
/// printed. The web engine is loaded with the first such page.
namespace quorvan::browser {

/// A step that did not end well: the page failed, the engine is missing, or the site did not answer in time.
struct FalhaPagina : std::runtime_error {
    enum class Tipo { Falhou, Limite, Cancelado };
    FalhaPagina(Tipo tipo, const QString& texto)
        : std::runtime_error(texto.toStdString())
        , tipo(tipo)
    {
    }
    Tipo tipo;
};

/// Every call runs its step on the main thread and waits for it, at most the limit, and throws FalhaPagina when it
/// does not end well. A stop requested meanwhile ends the wait at once. Use it from one worker thread.
class PaginaConduzida {
public:
    PaginaConduzida(std::chrono::milliseconds limite, std::stop_token parada);
    /// The page goes on the main thread.
    ~PaginaConduzida();

    PaginaConduzida(const PaginaConduzida&) = delete;
    PaginaConduzida& operator=(const PaginaConduzida&) = delete;

    /// Loads the address, or a local file, and waits until it has loaded.
    void abre(const QUrl& endereco);

    /// Sets each element, the first found by that name or else by that id, to its value. Answers the names of those
    /// that the page lacks; the others are set.
    QStringList preenche(const QList<std::pair<QString, QString>>& campos);

    /// Clicks the element of that name or id, and waits until a page whose address holds the text has loaded. A box
    /// that the page's script shows instead ends the wait as a failure with its text.
    void clicaEEspera(const QString& elemento, const QString& trechoDoEndereco);

    /// The script's value, as the page's JSON would give it.
    QVariant executa(const QString& script);

    /// The page as it stands, in A4 pages.
    void imprime(const QString& arquivo);

    QUrl endereco();

    /// What the steps on the main thread share with the worker's wait.
    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
};

/// A text as a script's literal: quoted, with every character that could end it escaped.
QString literalJs(const QString& texto);

} // namespace quorvan::browser
