#pragma once

#include "db/connection.h"
#include "files/publicacaoqueries.h"
#include "files/transfers.h"

#include <QDate>

/// Filing a court publication of the publications inbox: a progress entry of its case, its PDF as the entry's file,
/// and a task when one is asked for.
namespace quorvan::files {

struct TarefaDaPublicacao {
    int codTpTarefa = 0;
    QDate limite;
    int codResponsavel = 0;
    QString descricao;
};

/// Everything the job needs, taken when the user pressed "Processar": the window may show another publication by the
/// time the job ends.
struct Publicacao {
    QString arquivo; ///< The blob in the publications container.
    QString texto;   ///< The entry's description and the log's text.
    QDate data;      ///< Of the progress entry.
    int codPasta = 0;
    int codTpAndamento = 0;
    int codTpArquivo = 0;
    int codOutroNumero = 0; ///< 0 files it under the case's own number.
    std::optional<TarefaDaPublicacao> tarefa;
};

/// One transaction writes the entry, the task, the file row, the entry's pointer and the log, takes the publication's
/// log row locked so that a publication that has an active entry already, filed by another workstation or still being
/// filed there, is refused naming who filed it, and has the blob copied on the server into the repository and checked
/// whole before it commits. So whatever fails, the server included, the publication is filed whole or not at all, for
/// every workstation to see; only then is its blob removed from the inbox. A commit that went unanswered is asked
/// about, and the user told what stands. Done with the entry's key in Result::codigo.
void ProcessaPublicacao(Publicacao publicacao, Finished finished = {});

} // namespace quorvan::files
