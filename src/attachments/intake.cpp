/*
 * Screens files before they are attached, whether picked by path or dropped as mime data. Both
 * entry points end in the same extension and size check, and a refusal travels as a thrown Recusa
 * to one wrapper, which shows it and answers with an empty list. The first refused file therefore
 * ends the check of the whole batch.
 */
#include "attachments/intake.h"

#include "attachments/rules.h"
#include "platform/files.h"
#include "shared/drop.h"
#include "shared/messages.h"
#include "shared/text.h"

namespace quorvan::attachments {

namespace {

using drop::Recusa;

/// What becomes of a file whose extension has no active row.
enum class SemLinha {
    Recusa, ///< A drop: the extension is not released.
    Zero,   ///< A file picked in the dialog: its limit is 0, so it is refused for its size unless it is empty.
};

void confere(const QString& nome, qint64 tamanho, const QList<Extensao>& extensoes, const QString& topicoDoTamanho,
             SemLinha semLinha)
{
    const auto extensao = extensaoDe(nome, extensoes);
    if (!extensao && semLinha == SemLinha::Recusa) {
        throw Recusa{"Extenção de Arquivo " + chaveDaExtensao(nome)
                     + " não Liberada para uso.\nContate o Administrador ou o suporte!"};
    }
    const qint64 limite = extensao ? extensao->limite : 0;
    // A file of exactly its limit passes: with a limit of 1000, 1000 bytes are accepted and 1001
    // refused.
    if (tamanho > limite) {
        throw Recusa{recusaDoTamanho(limite, tamanho), topicoDoTamanho};
    }
}

// Runs the check and turns a Recusa into a message; any other exception passes through to the
// caller.
QStringList ouAvisa(const std::function<QStringList()>& aceita)
{
    try {
        return aceita();
    } catch (const Recusa& recusa) {
        if (recusa.informa)
            messages::inform(recusa.topico, recusa.texto);
        else
            messages::warn(recusa.topico, recusa.texto);
        return {};
    }
}

} // namespace

QStringList aceitaEscolhidos(const QStringList& arquivos, const QList<Extensao>& extensoes, const QString& avisoEmUso,
                             const QString& topicoDoTamanho)
{
    return ouAvisa([&] {
        for (const QString& arquivo : arquivos) {
            // Tested before the size, so a file that is both open and too large is reported as in
            // use.
            if (platform::FileIsOpen(arquivo))
                throw drop::emUso(avisoEmUso, arquivo);
            confere(arquivo, TamanhoArquivoBytes(arquivo), extensoes, topicoDoTamanho, SemLinha::Zero);
        }
        return arquivos;
    });
}

QStringList aceitaSoltos(const QMimeData& data, const Soltura& soltura, const QList<Extensao>& extensoes)
{
    // `confere` holds `extensoes` by reference, so these rules serve only within this call.
    const drop::Regras regras{.copia = soltura.copia,
                              .semNome = {{"Mensagem.eml", "message/rfc822"}},
                              .textoFormatado = soltura.recusaDeTexto,
                              .formato = soltura.formatoInforma ? Recusa{.topico = {}, .informa = true}
                                                                : Recusa{.topico = "Arquivo"},
                              .avisoEmUso = Config().avisoEmUso,
                              .confere = [&](const QString& nome, qint64 tamanho) {
                                  confere(nome, tamanho, extensoes, "Arquivo", SemLinha::Recusa);
                              }};
    return ouAvisa([&] {
        const QStringList arquivos = drop::recebe(data, regras);
        // An empty list would otherwise reach the caller as a refusal the user was never told of.
        if (arquivos.isEmpty())
            throw drop::falha(", (nenhum arquivo foi salvo na #TEMP)");
        return arquivos;
    });
}

} // namespace quorvan::attachments
