#pragma once

#include "files/repository.h"
#include "files/transfers.h"

/// The jobs that bring stored files to the user. Each reports its own failure. A local file appears only when whole.
namespace quorvan::files {

/// A step for any job: downloads the blob to the working folders (shared/temptree.h), or ends the job with the words
/// for whatever went wrong. The copy does not wait for the disk, since the next start sweeps it away.
void baixaOuFalha(TtaskAcoes& task, const storage::BlobId& blob, const QString& destino, const QString& tipo);

/// Opens a local file or folder in its program, or says that it cannot.
void abreArquivoLocal(const QString& caminho);

/// Opens a file in its program: from a local mirror, from an earlier download, or else from the store.
void DownloadArquivo(const ArquivoGuardado& arquivo, Finished finished = {});
void DownloadArquivo(const storage::BlobId& blob, const QString& TpArquivo, Finished finished = {});

/// Saves files, by their keys, as "<type>-<position>.<extension>", and then opens the folder once, when at least one
/// of them was saved.
void DownloadArquivoParaPASTA(const QString& pasta, const QList<int>& codigos, Finished finished = {});

/// Fetches files for a drag out of the program, named after their types, and waits for them as Transfers::run()
/// does. Gives their local paths in order, or none at all when one fails.
QStringList DownloadArquivoDRAGDROP(const QList<ArquivoGuardado>& arquivos);

/// Makes public copies, which never expire, under names that cannot be guessed, and puts their addresses on the
/// clipboard. A file that is linked again keeps its address.
void GerarLink(const QList<ArquivoGuardado>& arquivos, Finished finished = {});

} // namespace quorvan::files
