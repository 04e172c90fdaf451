#pragma once

#include "attachments/config.h"

namespace quorvan::objects {

/// The file panel of both tabs: every change of a file asks the edit rule of the record that owns it.
inline attachments::Config painelDaAba(const QString& topico)
{
    using attachments::Acao;
    return {.topico = topico,
            .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Digitalizar, Acao::Repositorio, Acao::Remover,
                          Acao::Renomear, Acao::Restaurar}};
}

} // namespace quorvan::objects
