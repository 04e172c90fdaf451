#pragma once

#include "attachments/config.h"

namespace quorvan::objects {

/// What the object and assessment tabs say of a picked file that another program holds.
inline const QString avisoEmUsoNaPasta = "O arquivo + %1 esta aberto em outro processo, verifique!";

/// The file panel of the object tab: adding, dropping, the repository and removals ask the object's edit rule; the
/// scanner, a new type and a restore only their rights. Its own refusals are captioned "Aviso". Dropped files are
/// sent from where they lie. `precondicao` says whether a file may be added or dropped on the tab's selection.
inline attachments::Config painelDoObjeto(std::function<bool(attachments::Acao)> precondicao)
{
    using attachments::Acao;
    return {.topico = "Aviso",
            .precondicao = std::move(precondicao),
            .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Repositorio, Acao::Remover},
            .copiaSoltos = false,
            .semArquivo = attachments::semArquivoNaPasta,
            .avisoEmUso = avisoEmUsoNaPasta};
}

/// The file panel of the assessment tab: every change of a file asks the assessment's edit rule, which refuses an
/// approved one, but the scanner, which asks the right to edit the assessment instead. Dropped files are sent from
/// where they lie.
inline attachments::Config painelDaAvaliacao()
{
    using attachments::Acao;
    using attachments::Direito;
    return {
        .topico = "Aviso",
        .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Repositorio, Acao::Remover, Acao::Renomear, Acao::Restaurar},
        // The right to scan comes before the assessment's; the scanner asks it once more, granted by then.
        .direitos =
            {{Acao::Digitalizar,
              {{Regra::AdicionarArquivo}, {Regra::Digitalizar}, {Regra::EditarAvaliacao, Direito::Chave::Registro}}}},
        .copiaSoltos = false,
        .semArquivo = attachments::semArquivoNaPasta,
        .avisoEmUso = avisoEmUsoNaPasta};
}

} // namespace quorvan::objects
