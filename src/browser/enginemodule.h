#pragma once

// The functions of the module that shows web pages. The module alone links the web engine, which brings a whole
// browser with it, so that the program starts without it and loads it with the first browser tab.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace quorvan::browser {

/// One web page in a widget. Main thread only. Deleting the widget deletes the page.
class PaginaWeb {
public:
    /// What the page tells its tab. Each may be empty.
    struct Eventos {
        std::function<void()> comecou;
        std::function<void(bool ok)> terminou;
        std::function<void()> mudouTitulo;
        /// A page asks for a window of its own: the tab made for it, whose page becomes that window.
        std::function<PaginaWeb*()> novaJanela;
        /// The user asked for the page's context menu at that point of the screen.
        std::function<void(QPoint global)> menu;
        /// The page offers a file of that name: the path to keep it at, or an empty text to refuse it.
        std::function<QString(const QString& nome)> baixar;
        /// A file kept at that path has come whole (no failure), or has not (why).
        std::function<void(const QString& arquivo, const QString& falha)> baixou;
    };

    virtual ~PaginaWeb() = default;

    virtual QWidget* widget() = 0;
    virtual void navega(const QUrl& address) = 0;
    virtual void volta() = 0;
    virtual void avanca() = 0;
    virtual void recarrega() = 0;
    virtual void para() = 0;
    virtual QString titulo() const = 0;
    virtual QUrl endereco() const = 0;
    virtual QString selecao() const = 0;
    /// The page's HTML, given later on the main thread; an empty text when the page holds none.
    virtual void fonte(std::function<void(const QString& html)> done) = 0;
    /// What the page shows now, in the widget's pixels; a null image when nothing has been drawn.
    virtual QImage imagem() = 0;
};

/// A web page that nobody sees, driven by the program: its pages load, run scripts and print. Main thread only.
class PaginaOculta {
public:
    virtual ~PaginaOculta() = default;

    /// After each load ends, whether or not it succeeded, and the address that it ended at.
    virtual void aoCarregar(std::function<void(bool ok, const QUrl& endereco)> carregou) = 0;
    /// When the page's script tells something in a box, which nobody would see: its text.
    virtual void aoAvisar(std::function<void(const QString& texto)> avisou) = 0;
    virtual void navega(const QUrl& address) = 0;
    virtual QUrl endereco() const = 0;
    /// Runs the script in the page; its value comes later, on the main thread, as the page's JSON would give it.
    virtual void executa(const QString& script, std::function<void(const QVariant& valor)> done) = 0;
    /// Prints the page as it stands to a PDF file of A4 pages; whether that worked comes later, on the main thread.
    virtual void imprime(const QString& arquivo, std::function<void(bool ok)> done) = 0;
};

} // namespace quorvan::browser

extern "C" {

/// A new page in a widget of that parent; the page takes the events.
using QuorvanCriaPaginaWeb = quorvan::browser::PaginaWeb*(QWidget* parent,
                                                          quorvan::browser::PaginaWeb::Eventos* eventos);

/// A new page that nobody sees.
using QuorvanCriaPaginaOculta = quorvan::browser::PaginaOculta*();

QuorvanCriaPaginaWeb quorvan_cria_pagina_web;
QuorvanCriaPaginaOculta quorvan_cria_pagina_oculta;
}

/// The module's file, beside the program's own code.
inline constexpr const char* webModuleFile = "libquorvan_webengine.so";
