#pragma once

#include <QString>

/// The code of a Brazilian bank slip as the user types or pastes it: the typed line of a bank slip (47 digits), the
/// typed line of a collection slip such as a utility bill or a tax (48 digits), or the barcode itself (44 digits).
namespace quorvan {

/// The code without the separators that slips print between its blocks and without any blank.
QString limpaCodigo(const QString& text);

/// Whether a cleaned code is one of the three forms: only digits, 44, 47 or 48 of them.
bool codigoDeBoleto(const QString& codigo);

/// A cleaned code in the groups that slips print it in: "00190.00009 01234.567890 12345.678901 2 90000000056789" for
/// a bank slip's line, four blocks of eleven digits each followed by "-" and its check digit for a collection slip's.
/// A barcode, or a text of no such form, is given as it is.
QString agrupaCodigo(const QString& codigo);

} // namespace quorvan
