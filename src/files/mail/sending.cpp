/*
 * Sends one e-mail as a job: each attachment is fetched from its blob into a temporary folder, and
 * the local copies go to enviaSmtp. The folder belongs to envia's scope because the files are
 * streamed from it during the SMTP call. Storage errors from that call become a Failure worded for
 * the user.
 */
#include "files/mail/sending.h"

#include "files/downloads.h"
#include "files/mail/smtp.h"
#include "shared/connectionsettings.h"
#include "shared/temptree.h"

#include <QTemporaryDir>

namespace quorvan::files {

namespace {

Result envia(TtaskAcoes& task, const ContaEmail& conta, const Email& email)
{
    const QTemporaryDir pasta(tempFolder(TempFolder::Envio) + "/email-XXXXXX");
    if (!pasta.isValid())
        throw Failure{"Não foi possível preparar os anexos.", "E-mail", pasta.errorString()};

    MensagemSmtp mensagem{email.envelope, email.texto};
    for (const Anexo& anexo : email.anexos) {
        // The count before the append names the file: 0, 1, 2. Two attachments called "nota.pdf"
        // therefore don't overwrite each other.
        mensagem.anexos.append({anexo.nome, pasta.filePath(QString::number(mensagem.anexos.size()))});
        baixaOuFalha(task, anexo.blob, mensagem.anexos.last().caminho, nomeSemExtensao(anexo.nome));
    }

    task.showFile("mensagem.eml");
    task.step("Enviando E-mail", email.envelope.destinatarios().join("; "));
    try {
        enviaSmtp(conta, mensagem, connectionSettings().network(), task.control());
    } catch (const storage::Error& error) {
        // A cancellation goes up as it is, so it isn't reported as a sending error.
        if (error.kind() == storage::Error::Kind::Cancelled)
            throw;
        const bool negado = error.kind() == storage::Error::Kind::Denied;
        throw Failure{negado ? "O e-mail não foi enviado: o servidor recusou o usuário ou a senha da conta."
                             : "Ocorreu um erro ao enviar o e-mail.",
                      "E-mail", error.message()};
    }
    return {};
}

} // namespace

void enviarEmail(const ContaEmail& conta, const Email& email, Finished finished)
{
    transfers().start({.title = "E-mail",
                       .routine = "Preparando a mensagem",
                       .work = [conta, email](TtaskAcoes& task) { return envia(task, conta, email); }},
                      std::move(finished));
}

} // namespace quorvan::files
