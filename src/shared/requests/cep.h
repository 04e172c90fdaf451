#pragma once

#include "shared/reply.h"

#include <QString>

namespace quorvan {

/// The part of an address that a postal code stands for.
struct EnderecoCep {
    QString cep; ///< In an answer, "01310-100".
    QString endereco;
    QString bairro;
    int codMunicipio = 0; ///< A key of the database that is searched.
    QString municipio;

    bool operator==(const EnderecoCep&) const = default;
};

/// Completes an address in the postal-code window. A whole postal code is searched for its address; anything shorter
/// has the street, district and municipality searched for their postal codes, and all three must then be there.
struct AbreBuscaCep {
    enum class Banco { Escritorio, Diretorio };
    enum class Campo { Endereco, Bairro, Municipio };

    EnderecoCep digitado;
    Banco banco = Banco::Escritorio; ///< The directory needs no logon.

    Reply<const EnderecoCep&> achouEndereco; ///< The opener takes street, district and municipality.
    Reply<const EnderecoCep&> achouCep;      ///< The opener takes postal code and district.
    Reply<Campo> faltou;                     ///< The user has been told; the opener focuses that field.

    QString semEndereco = "Informe um endereço para efetuar a busca de cep!";
    QString semBairro = "Informe o Bairro para efetuar a busca de cep!";
    QString semMunicipio = "Informe o município(Cidade) para efetuar a busca de cep!";
};

} // namespace quorvan
