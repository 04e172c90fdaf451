#pragma once

#include <QString>

/// Small text routines that every module uses.
namespace quorvan {

/// Every run of blanks becomes one blank. Nothing is trimmed, and tabs and line breaks stay.
QString RemoveEspacos(const QString& texto);

/// Every line break becomes one blank. Only CR LF counts as one.
QString RemoveQuebra(const QString& texto);

/// Every line break, CR LF, LF or a CR alone, as CR LF: how the database keeps texts and how logs are written.
QString quebrasCrLf(const QString& texto);

/// Every line break as LF, as a text box holds them.
QString quebrasLf(const QString& texto);

/// The tidy command of descriptions: runs of blanks collapsed first, then each line break one blank, then trimmed.
/// A blank beside a line break therefore stays beside the blank that replaces it.
QString arrumaDescricao(const QString& texto);

/// Without surplus blanks, and trimmed; line breaks stay.
QString limpaTexto(const QString& texto);

/// The same on one line.
QString emUmaLinha(const QString& texto);

/// Only the letters A to Z become small; "RÉU" becomes "rÉu".
QString minusculasAscii(const QString& texto);

/// For file names made of titles: Portuguese accents are dropped, and blanks and most signs become hyphens.
QString RemoveAcento(const QString& texto);

/// Drops a single quote at the start and one at the end.
QString UnQuote(const QString& texto);

/// Keeps the digits 0 to 9.
QString SomenteNumero(const QString& texto);

/// "512 bytes", "1,5 KB", "12,34 MB", "5 GB".
QString TamanhoArquivoFormatado(qint64 bytes);

/// -1 when there is no such file.
qint64 TamanhoArquivoBytes(const QString& arquivo);

} // namespace quorvan
