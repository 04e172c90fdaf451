/*
 * Tells CPF from CNPJ by person type or by length, and checks a number against the expected kind.
 */
#include "people/pessoa/rules.h"

#include "shared/taxid.h"
#include "shared/text.h"

#include <QRegularExpression>

namespace quorvan::people {

QString siglaDe(Documento documento)
{
    return documento == Documento::Cpf ? "CPF" : "CNPJ";
}

Documento documentoDoTipo(const QString& tipoDePessoa)
{
    return tipoDePessoa == "Física" ? Documento::Cpf : Documento::Cnpj;
}

QString chaveDoDocumento(const QString& texto)
{
    static const QRegularExpression pontuacao("[._/-]");
    return limpaTexto(QString(texto).remove(pontuacao));
}

std::optional<Documento> documentoPeloTamanho(const QString& texto)
{
    // Punctuation has to go before counting: "123.456.789-09" has 14 characters, as many as a bare
    // CNPJ, but leaves 11 and is a CPF. A blank inside would make it 12, which is neither.
    switch (chaveDoDocumento(texto).size()) {
    case 11:
        return Documento::Cpf;
    case 14:
        return Documento::Cnpj;
    default:
        return std::nullopt;
    }
}

bool documentoValido(const QString& texto, Documento documento)
{
    // ValidaCpf() does not look past the eleventh digit.
    return documentoPeloTamanho(texto) == documento
        && (documento == Documento::Cpf ? ValidaCpf(texto) : ValidaCnpj(texto));
}

} // namespace quorvan::people
