#pragma once

#include "files/job.h"
#include "files/repository.h"
#include "shared/reply.h"

namespace quorvan::files {

/// Asks the user for the document type of one file, or of each of a batch in turn.
struct PedidoTpArquivo {
    enum class Modo {
        Inserir,       ///< New files of a saved record: the chooser uploads each.
        InfoInserir,   ///< New files in an editor: nothing is written, and the types replace no files.
        EditarTipo,    ///< A stored file: the chooser writes its type and emits Transfers::filesChanged().
        InfoEditarTipo ///< A file in an editor: nothing is written. The editor's save honours `substitui`.
    };

    Modo modo = Modo::Inserir;
    Origem origem;
    QStringList arquivos; ///< Local paths; for a stored file, the name to show, with its extension.
    int codArquivo = 0;   ///< Of the stored file; 0 for a file that is still local.
    bool principal = false;

    /// Called for every file that is given a type, in every mode; not for one that the user skips.
    Reply<const QString& /*arquivo*/, const TipoEscolhido&> escolhido;
    /// Inserir: once for every file whose upload the chooser started, as that upload ends.
    Reply<const Result&> enviado;
};

/// Opens the chooser and returns; without files it does nothing. One that is open gives way and, if it has new files
/// left, comes back afterwards.
void msgTpArquivo(const PedidoTpArquivo& pedido, const QObject* opener);

} // namespace quorvan::files
