#pragma once

#include <QString>

/// The Brazilian tax numbers: a person's CPF and a company's CNPJ.
namespace quorvan {

/// With or without its punctuation. A repeated single digit is not valid.
bool ValidaCpf(const QString& CPF);

/// Fourteen digits, bare or fully punctuated.
bool ValidaCnpj(const QString& numCNPJ);

/// Punctuates 11 characters as a CPF and 14 as a CNPJ; empty for any other length.
QString FormatarCPFCNPJ(const QString& Doc);

} // namespace quorvan
