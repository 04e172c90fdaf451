#include "attachments/intake.h"

#include "attachments/rules.h"
#include "platform/files.h"
#include "shared/drop.h"
#include "shared/messages.h"
#include "shared/text.h"

namespace quorvan::attachments {

namespace {

using drop::Recusa;

void confere(const QString& nome, qint64 tamanho, const QList<Extensao>& extensoes, const QString& topicoDoTamanho)
{
    const auto extensao = extensaoDe(nome, extensoes);
    if (!extensao) {
        throw Recusa{"Extenção de Arquivo " + chaveDaExtensao(nome)
                     + " não Liberada para uso.\nContate o Administrador ou o suporte!"};
    }
    if (tamanho > extensao->limite) {
        throw Recusa{recusaDoTamanho(extensao->limite, tamanho), topicoDoTamanho};
    }
}

QStringList ouAvisa(const std::function<QStringList()>& aceita)
{
    try {
        return aceita();
    } catch (const Recusa& recusa) {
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
            if (platform::FileIsOpen(arquivo))
                throw drop::emUso(avisoEmUso, arquivo);
            confere(arquivo, TamanhoArquivoBytes(arquivo), extensoes, topicoDoTamanho);
        }
        return arquivos;
    });
}

QStringList aceitaSoltos(const QMimeData& data, bool copia, const QList<Extensao>& extensoes)
{
    const drop::Regras regras{
        .copia = copia,
        .semNome = {{"Mensagem.eml", "message/rfc822"}},
        .textoFormatado = "Não é possivel enviar texto como arquivo para nuvem,",
        .avisoEmUso = Config().avisoEmUso,
        .confere = [&](const QString& nome, qint64 tamanho) { confere(nome, tamanho, extensoes, "Arquivo"); }};
    return ouAvisa([&] {
        const QStringList arquivos = drop::recebe(data, regras);
        if (arquivos.isEmpty())
            throw drop::falha(", (nenhum arquivo foi salvo na #TEMP)");
        return arquivos;
    });
}

} // namespace quorvan::attachments
