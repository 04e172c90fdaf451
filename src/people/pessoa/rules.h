#pragma once

#include <QString>

#include <optional>

namespace quorvan::people {

/// In the order of the person types that they stand for, which are listed by name: "Física", "Jurídica".
enum class Documento { Cpf, Cnpj };

/// "CPF" or "CNPJ".
QString siglaDe(Documento documento);

/// Every type but "Física" has a CNPJ, and so has a person without a type.
Documento documentoDoTipo(const QString& tipoDePessoa);

/// The number without its punctuation. A blank inside it stays, and counts.
QString chaveDoDocumento(const QString& texto);

/// What the number is, going by its length alone.
std::optional<Documento> documentoPeloTamanho(const QString& texto);

bool documentoValido(const QString& texto, Documento documento);

} // namespace quorvan::people
