#pragma once

#include <QString>

#include <optional>

/// The questions at the end of a routine, whose answer the user can have remembered until the next logon, and the error
/// dialog with details. An origin is a short upper-case word that names the caller, such as "FINA".
namespace quorvan {

/// Writes the log of a routine of a module ("PROC" for a case's records), named after the moment in that format, and
/// gives its path. Its lines end in CR LF. When it cannot, it shows the text instead.
std::optional<QString> gravaLogProcesso(const QString& texto, const QString& formatoData = "dd-MM-",
                                        const QString& modulo = "PROC");

/// Asks whether to see the routine's log, and opens it.
void rotinamensagemLOG(const QString& caminhoArquivolog, const QString& modoOrigem);

/// True when the user wants the window's data loaded again.
bool rotinaMensagemAttGrid(const QString& modoOrigem);

/// True when the user wants the new case opened. Its origins must differ from those of rotinaMensagemAttGrid().
bool rotinaMensagemAttNovoProcesso(const QString& modoOrigem);

} // namespace quorvan
