#pragma once

#include "files/queries.h"
#include "files/transfers.h"

/// The batch download of the finance module's export: the chosen files of several financial entries saved into one
/// folder of the user's.
///
/// 1. For each entry, in the order given, the database lists the chosen files (Fn_Fina_ExportaArquivo, or
///    Fn_Kolm_ExportaArquivo for the Kolm module's).
/// 2. Each file is downloaded into the folder under a name of the naming rule, followed by its extension. The running
///    number counts the job's files; where the name that it gives is taken in the folder (by a file, a folder or a
///    link), it counts on until the name is free. The name is held from the start of its download, so that nothing
///    there is replaced, not even by another export into that folder at the same time.
/// 3. The folder opens once, when at least one file was saved.
///
/// An entry that cannot be listed and a file that cannot be saved are named in the panel as the job goes on, and in
/// its failure at the end; the others are still saved.
namespace quorvan::files {

/// The module whose records' files are exported: entries of the finance module, or of the Kolm module.
enum class OrigemExportador { Financeiro, Kolm };

/// How the saved files are named, after the prefix.
enum class NomeExportado {
    CodigoDoArquivo,  ///< The file's key, "-" and the running number.
    TipoDoArquivo,    ///< The name of the file's type, "-" and the running number.
    NumeracaoDoLocal, ///< The running number alone.
};

struct Lote {
    QString pasta;
    QString prefixo;
    NomeExportado nome = NomeExportado::TipoDoArquivo;
    QStringList lancamentos; ///< The entries' keys.
    ArquivosEscolhidos escolha;
    OrigemExportador origem = OrigemExportador::Financeiro;
};

/// Result::nomes holds the saved files' paths.
void DownloadArquivoLote(Lote lote, Finished finished = {});

} // namespace quorvan::files
