/*
 * Runs the scanner companion and passes its answer on, with files as the hand-off in both
 * directions. launch() ends the scan before, writes the request, starts the program and then a
 * timer that looks for the answer file each second. The running timer is what marks a wait, so
 * whichever comes first, the timer or the end of the process, takes the answer and the other finds
 * nothing to do.
 */
#include "files/scan/watch.h"

#include "files/inbox.h"
#include "files/repository.h"
#include "files/scan/upload.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "shared/messages.h"
#include "shared/session.h"

#include <QFile>
#include <QWidget>

namespace quorvan::files {

namespace {

OrigemScanner origemDe(const Digitalizar& pedido, const QObject* opener)
{
    const auto* widget = qobject_cast<const QWidget*>(opener);
    return {.pastaBlob = pedido.destino == Digitalizar::Destino::Cadastro ? digidocumento : docdigitais,
            .modulo = pedido.modulo,
            .tabelaOrigem = pedido.tabela,
            .tipoOrigem = pedido.nomeTipo,
            .formOrigem = widget ? widget->window()->objectName() : QString(),
            .frameOrigem = pedido.frame,
            .codOrigem = pedido.codigo,
            .codTpOrigem = pedido.codTipo};
}

/// Not by the texts for the user, which the hand-off files may not carry letter for letter.
bool mesmoRegistro(const OrigemScanner& a, const OrigemScanner& b)
{
    return a.tabelaOrigem == b.tabelaOrigem && a.codOrigem == b.codOrigem && a.formOrigem == b.formOrigem;
}

void avisaNaoIniciado(const QString& motivo)
{
    messages::show({.caption = messages::caption("Scanner"),
                    .text = "Não foi possível iniciar o programa do scanner!",
                    .details = motivo});
}

} // namespace

ScanWatch::ScanWatch()
{
    // The answer counts as soon as it is there: a driver can keep the companion from ending.
    m_timer.setInterval(std::chrono::seconds(1));
    connect(&m_timer, &QTimer::timeout, this, &ScanWatch::verificaRespostaScanner);
    // The program may end between two ticks, so its end looks for the answer once more.
    connect(&m_companion, &QProcess::finished, this, &ScanWatch::endWait);
    m_companion.setProcessChannelMode(QProcess::ForwardedChannels);
}

ScanWatch::~ScanWatch()
{
    endCompanion();
}

void ScanWatch::launch(const Digitalizar& pedido, QObject* opener)
{
    endCompanion();
    endWait(); // An answer written a moment ago still goes to the record before.
    platform::ProcessoExiste(platform::Program::Scanner);

    // Set only after endWait(), which still needs the former request and origin.
    m_pedido = pedido;
    m_origem = origemDe(pedido, opener);
    m_opener = opener;
    const Session& session = Session::current();
    // An old answer left in place would be taken for this scan's at the first tick.
    if (QFile antiga(arquivoRespostaScanner()); antiga.exists() && !antiga.remove())
        return avisaNaoIniciado(antiga.fileName() + ": " + antiga.errorString());
    if (!gravaPedidoScanner({session.pool()->parameters(), codUsuario(), session.usuario().nome, m_origem}))
        return avisaNaoIniciado("Não foi possível gravar " + arquivoPedidoScanner());

    m_companion.start(platform::scannerProgram(), {});
    if (!m_companion.waitForStarted())
        return avisaNaoIniciado(m_companion.program() + ": " + m_companion.errorString());
    m_timer.start();
}

void ScanWatch::verificaRespostaScanner()
{
    if (!isWaiting() || !QFile::exists(arquivoRespostaScanner()))
        return;
    // Stopped before the answer is read, so it is handled once. One that cannot be read or names
    // another record also ends the wait.
    m_timer.stop();
    if (const auto resposta = leRespostaScanner(); resposta && mesmoRegistro(resposta->origem, m_origem))
        uploadFileScanner(m_pedido, *resposta, m_opener);
}

void ScanWatch::endCompanion()
{
    // Keeps the kill from reaching endWait() through the finished signal; launch() calls it
    // itself.
    const QSignalBlocker quiet(m_companion);
    m_companion.kill();
    // Waits two seconds at most, so a process that hangs cannot hold up the program for longer.
    m_companion.waitForFinished(2000);
}

void ScanWatch::endWait()
{
    // Has to come before the stop, as an answer is only looked for while the timer runs.
    verificaRespostaScanner();
    m_timer.stop();
}

} // namespace quorvan::files
