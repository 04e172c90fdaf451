/*
 * Files the document on screen under the record that a typed or scanned number names. A request
 * passes from busca(), which asks for the right, to procura(), which looks the number up, and on
 * to arquiva(), which stores the document and then takes it out of the inbox. m_arquivando spans
 * that last stage, and each of its endings must reset it or no further number would be accepted.
 * The status label reports each stage and hides as soon as the number is edited.
 */
#include "registration/digitization.h"

#include "files/inbox.h"
#include "files/uploads.h"
#include "registration/captureinputs.h"
#include "registration/queries.h"
#include "shared/navigation.h"
#include "shared/requests/protocol.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QPointer>

namespace quorvan::registration {

Digitalizacao::Digitalizacao(Direitos& direitos, Documento documento, QWidget* parent)
    : QObject(parent)
    , m_direitos(direitos)
    , m_documento(std::move(documento))
    , m_edit(new DigitalizacaoEdit(parent))
    , m_status(ui::label("LblStatusDigi"))
{
    m_status->setParent(parent);
    m_status->setWordWrap(true);
    m_status->hide();
    connect(m_edit, &ui::ButtonEdit::buttonClicked, this, &Digitalizacao::busca);
    connect(m_edit, &QLineEdit::returnPressed, this, &Digitalizacao::busca);
    connect(m_edit, &QLineEdit::textChanged, m_status, &QWidget::hide);
}

void Digitalizacao::digitaliza(const QString& numero)
{
    // Changing the text hides the previous message before the new search shows its own.
    m_edit->setText(numero.trimmed().toUpper());
    busca();
}

void Digitalizacao::mostra(const QString& texto, const char* role)
{
    m_status->setText(texto);
    ui::setRole(m_status, role);
    m_status->show();
}

void Digitalizacao::busca()
{
    // The number and the document are those on screen as the user asks, whatever is shown by the time the right
    // and the record are found.
    m_direitos.pede(
        {regraUsuario(Regra::BuscarNumeroDigitalizacao)},
        [this, numero = m_edit->text().trimmed().toUpper(), blob = m_documento()] { procura(numero, blob); });
}

void Digitalizacao::procura(const QString& numero, const std::optional<storage::BlobId>& blob)
{
    // Checked once the right is granted, not when the user asks, so two requests waiting on the
    // right cannot both start a search. The later one is dropped without a message.
    if (m_busca.isRunning() || m_arquivando)
        return;
    if (numero.isEmpty())
        return;
    if (!blob) {
        mostra("Nenhum documento capturado para arquivar.", "captionError");
        return;
    }
    mostra("Buscando Numero...", "caption");
    m_busca.start([numero](db::Connection& db) { return registroDigitalizado(db, numero); },
                  [this, blob = *blob](const std::optional<RegistroDigitalizado>& registro) {
                      if (!registro)
                          return mostra("Numero invalido!", "captionError");
                      mostra("Numero Encontrado, processando Arquivo, aguarde...", "captionSuccess");
                      arquiva(blob, registro->origem, registro->codProtocolo);
                  },
                  [this](const QString& error) { mostra("Falha na busca do número: " + error, "captionError"); });
}

void Digitalizacao::arquiva(const storage::BlobId& blob, const files::Origem& origem, int codProtocolo)
{
    // Once stored, the document leaves the inbox and the protocol is concluded even when this window has closed
    // meanwhile; otherwise it would be filed a second time.
    m_arquivando = true;
    // The callbacks below may run after this object is gone, so they reach it through this pointer
    // and skip the window's part when it is null.
    const QPointer janela(this);
    const auto falhou = [janela](const QString& texto) {
        if (janela) {
            janela->m_arquivando = false;
            janela->mostra(texto, "captionError");
        }
    };
    const auto removido = [janela, blob, falhou](const files::Result& result) {
        // The document is already stored here, so the message asks for its removal by hand instead
        // of a new attempt. The number stays in its box and arquivado() is not emitted.
        if (!result)
            return falhou("O documento foi arquivado, mas não saiu da caixa: remova-o.");
        if (janela) {
            janela->m_arquivando = false;
            janela->m_edit->clear();
            janela->m_status->hide();
            // Emitted last, with the flag already reset, so a listener may start on the next
            // document at once.
            emit janela->arquivado(blob);
        }
    };
    // Serves as the callbacks' context in place of this object, so that closing the window does
    // not stop the removal from the inbox.
    QObject* sessao = &Session::current();
    const auto arquivado = [sessao, blob, falhou, removido](bool feito) {
        // Removal follows only a confirmed filing; after a failure the inbox copy is left
        // untouched.
        if (!feito)
            return falhou("O documento não foi arquivado; ele continua na caixa.");
        files::removerArquivo(blob, {sessao, removido});
    };
    // Key 0 means that the record is not a protocol: the file is uploaded under the record's own
    // origin.
    if (codProtocolo == 0)
        return files::UploadDigitalizacao(
            {.origem = origem, .arquivo = blob.name, .container = blob.container, .saiDaCaixa = true},
            {sessao, [arquivado](const files::Result& result) { arquivado(bool(result)); }});
    // A protocol's scan becomes the protocol's own file, and concludes it.
    if (!Navigation::canOpen<ArquivaProtocolo>())
        return falhou("A baixa de protocolos não está disponível; o documento continua na caixa.");
    // m_arquivando stays set until the receiver calls terminado, whose bool decides whether the
    // document leaves the inbox.
    Navigation::open(ArquivaProtocolo{.container = blob.container,
                                      .arquivo = blob.name,
                                      .codProtocolo = codProtocolo,
                                      .terminado = {sessao, arquivado}});
}

} // namespace quorvan::registration
