/*
 * Decides from the typed fields which way the postal-code search goes and which field it still
 * lacks; lengths are measured on the code that limpaCep has stripped.
 */
#include "people/cep/rules.h"

namespace quorvan::people {

namespace {

constexpr int tamanhoCep = 8;

} // namespace

QString limpaCep(QString cep)
{
    return cep.remove(u'-').remove(u' ').trimmed();
}

QString formataCep(const QString& cep)
{
    QString limpo = limpaCep(cep);
    // The dash goes in after the fifth character: "01310100" gives "01310-100", while "0131" comes
    // back without one.
    return limpo.size() == tamanhoCep ? limpo.insert(5, u'-') : limpo;
}

ModoBusca modoBusca(const EnderecoCep& digitado)
{
    // A complete code wins over a typed address.
    return limpaCep(digitado.cep).size() >= tamanhoCep ? ModoBusca::Endereco : ModoBusca::Cep;
}

std::optional<FaltaCep> campoFaltante(const AbreBuscaCep& pedido)
{
    using enum AbreBuscaCep::Campo;
    const EnderecoCep& digitado = pedido.digitado;
    if (modoBusca(digitado) == ModoBusca::Endereco)
        return std::nullopt;
    if (digitado.endereco.trimmed().isEmpty())
        return FaltaCep{Endereco, pedido.semEndereco};
    if (digitado.bairro.trimmed().isEmpty())
        return FaltaCep{Bairro, pedido.semBairro};
    if (digitado.codMunicipio == 0)
        return FaltaCep{Municipio, pedido.semMunicipio};
    return std::nullopt;
}

} // namespace quorvan::people
