#pragma once

#include "attachments/config.h"

namespace quorvan::people {

inline constexpr auto tabelaPessoa = "Db_Pessoa";

/// What the file panels of the people module and of the participants tab share: both show the files of a person.
inline attachments::Config arquivosDePessoa(const QString& topico)
{
    return {.topico = topico, .avisoEmUso = "O arquivo + %1 esta aberto em outro processo, verifique!"};
}

} // namespace quorvan::people
