#pragma once

#include "shared/requests/cep.h"

#include <optional>

/// What the postal-code window searches for, given what was typed.
namespace quorvan::people {

/// Named after what is wanted.
enum class ModoBusca { Cep, Endereco };

/// Without dashes and blanks.
QString limpaCep(QString cep);

/// "01310-100"; a text of another length gets no dash.
QString formataCep(const QString& cep);

ModoBusca modoBusca(const EnderecoCep& digitado);

struct FaltaCep {
    AbreBuscaCep::Campo campo;
    QString aviso;
};

/// The first field that the search needs and lacks.
std::optional<FaltaCep> campoFaltante(const AbreBuscaCep& pedido);

} // namespace quorvan::people
