#pragma once

#include "shared/loader.h"
#include "shared/messages.h"
#include "shared/regra.h"
#include "shared/requests/scanner.h"
#include "shared/rights.h"

#include <QFrame>
#include <QTimer>

#include <chrono>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace quorvan::files {
struct ModoUpload;
struct Result;
} // namespace quorvan::files

namespace quorvan::inbox {

class PdfViewer;

/// What differs between the windows that work through an inbox.
struct Instancia {
    QString container;
    Regra carregar;
    Regra sincronizar;
    Regra alterarModo;
    Regra descartar;
    /// Whether every mirroring asks the right to mirror, or only the user's command does.
    bool sincronizacaoConfereRegra = false;
    /// Offers "Scan QRCODE", which reads a code in the top left corner of each document shown.
    bool verificaQrCode = false;
    /// The question before a document is discarded: its box's whole caption, its icon and its text.
    QString legendaDescarte = "Quorvan - Digitalização";
    messages::Icon iconeDescarte = messages::Icon::Question;
    QString perguntaDescarte = "Deseja Remover este Arquivo?";
    /// Asked before a document is discarded or its mode switched, as it may be in use elsewhere, such as being copied
    /// by a job: false keeps it as it is, the user told why.
    std::function<bool(const QString& nome)> podeAlterar;
    /// Between two looks at what others changed in the container.
    std::chrono::milliseconds intervalo{1000};

    /// The documents from which cases are registered.
    static Instancia cadastro();
    /// The court gazettes.
    static Instancia publicacao();
};

/// One document of an inbox at a time, with the navigation, upload, removal and the switch between public and private.
/// While it is visible it watches the container, so that documents that others add, remove or make private come and
/// go. Documents are always found by name, and the position follows the document on screen.
class InboxPanel : public QFrame {
    Q_OBJECT

public:
    explicit InboxPanel(Instancia instancia, QWidget* parent = nullptr);
    ~InboxPanel() override;

    const Instancia& instancia() const { return m_instancia; }
    PdfViewer* viewer() const { return m_viewer; }

    /// The names of the documents, in the order of the container.
    QStringList arquivos() const { return m_arquivos; }
    /// From 1; 0 when there is none.
    int posicao() const { return m_posicao; }
    /// The document shown, or an empty name.
    QString atual() const;
    /// Its local copy.
    QString caminhoAtual() const;

    /// Mirrors the container and shows the first document.
    void sincronizaArquivos();
    /// The same once the window has painted, the view saying meanwhile that the documents are on their way: the
    /// mirroring's job opens the transfers' window, which would otherwise be built as part of the opening.
    void sincronizaAoMostrar();
    /// Shows the document at that position from 1; 0 shows the first.
    void lerPdf(int pagina);
    /// Asks, and removes the document shown from the inbox.
    void descarta();
    /// Takes that document out of the list and the mirror, and deletes its blob. Nothing when it is not listed.
    void removeArquivo(const QString& nome);
    /// A document that a job of its own took out of the container, such as a move to another inbox: it leaves the
    /// list and the mirror, and the document on screen stays where it was. Nothing when it is not listed.
    void saiuDaCaixa(const QString& nome);
    /// Makes the document shown private to the user, or public when it is private.
    void alterarModoArquivo();
    /// Lets the user choose PDF files to send, then asks with which visibility they go; with `entrega`, the chosen
    /// files go to it instead. The dialog offers the files of that filter, as the window that asks writes it.
    void carregar(std::function<void(const QStringList&)> entrega = {}, const QString& filtro = "PDF (*.pdf)");
    /// Sends the files to the inbox, the bar saying that they go and how that ended: done with how many, or why not.
    /// Then the window's own follow-up runs with the job's result.
    void enviaArquivos(const QStringList& arquivos, const files::ModoUpload& modo,
                       std::function<void(const files::Result&)> depois);

    /// Shows in the bar how an upload into the inbox that was sent from elsewhere, such as a scan, is going, as
    /// enviaArquivos() shows its own; the end of one that a later upload followed leaves that one's word.
    void mostraEnvio(const Digitalizar::Envio& envio);

    /// Gives the document tile a menu: the window's own items, and "Remover Arquivo" below them.
    using MenuDocumento = std::function<void(QMenu&)>;
    void setMenuDocumento(MenuDocumento menu) { m_menuDocumento = std::move(menu); }

signals:
    /// After a document comes on screen, or none: then the name is empty. Its pages are read on a worker meanwhile.
    void arquivoMostrado(const QString& nome);
    /// The document on screen has been read, or could not be: its pages may be read now.
    void documentoAberto(const QString& nome);
    void qrCodeLido(const QString& texto);
    /// A discarded document has left the list: before the next document comes on screen.
    void arquivoRemovido(const QString& nome);
    /// Its blob is gone from the container, or could not be removed (the transfer has told the user).
    void remocaoTerminada(const QString& nome, bool removido);
    /// A mirroring brought the list in step with the container.
    void sincronizado(int arquivos);

private:
    struct Sondagem;

    QWidget* createBar();
    /// Asks the right on a worker and runs the command once it allows it. Meanwhile the commands that change the
    /// inbox take no press, and a command for the document on screen does nothing once another has come.
    void comDireito(Regra regra, std::function<void()> comando);
    void esperaDireito(bool esperando);
    /// The right to mirror, asked on a worker, then the mirroring.
    void pedeSincronizacao();
    void mostraSincronizacao();
    void mostraVazio();
    void documentoLido();
    void mostraPosicao();
    void verificaArquivo();
    void verificaQrCode();
    void escolheArquivos(std::function<void(const QStringList&)> entrega, const QString& filtro);
    void confereArquivos(const QStringList& arquivos, const std::function<void(const QStringList&)>& entrega);
    void envia(const QStringList& arquivos);
    void trocaModo(const QString& nome);
    void sincroniza();
    void sonda();
    void aplica(const Sondagem& sondagem);
    /// Takes the entry out of the list and the mirror, keeping the document on screen where it was.
    void retira(const QString& nome);
    void navega(int alvo);
    void abreMenuDocumento(QPoint onde);

    Instancia m_instancia;
    PdfViewer* m_viewer;
    QToolButton* m_lock;
    QLabel* m_imgPdf;
    QLabel* m_paginas;
    QLineEdit* m_edtPosicao;
    QLabel* m_contador;
    QCheckBox* m_scanQr = nullptr;
    QList<QWidget*> m_comandos; ///< Upload, mirroring, removal and the switch of mode.
    QWidget* m_sincronizar = nullptr;
    QLabel* m_statusQr = nullptr;
    /// What the last upload started here does, or how it ended.
    QLabel* m_statusEnvio;
    /// Grows with every upload, so that one that ends after a later one began leaves that one's word.
    quint64 m_envio = 0;
    /// That of the upload from elsewhere that started last.
    quint64 m_envioDeFora = 0;

    MenuDocumento m_menuDocumento;
    QStringList m_arquivos;
    int m_posicao = 0;
    QTimer m_timer;
    /// The right to mirror.
    Direitos m_direitoDeSincronizar;
    /// The rights of the other commands.
    Direitos m_direitos;
    /// Files chosen for upload, checked on a worker for another program holding them.
    Loader m_conferencia;
    Loader m_sondagem;
    /// Grows with every change of the list, so that a look at the container that began before it is not applied.
    quint64 m_geracao = 0;
    /// Switches, removals and mirrorings under way, during which nobody looks at the container.
    int m_ocupado = 0;
    bool m_trocando = false;
    bool m_sondagemFalhou = false;
    /// A mirroring runs.
    int m_sincronizando = 0;
    /// The last mirroring failed, so an empty list says nothing of the container.
    bool m_sincronizacaoFalhou = false;
};

} // namespace quorvan::inbox
