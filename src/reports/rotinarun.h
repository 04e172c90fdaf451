#pragma once

#include "attachments/anexo.h"
#include "reports/rotinawindow.h"
#include "shared/requests/documents.h"
#include "shared/runner.h"

namespace quorvan::reports {

/// What one run holds. The rows are taken when it starts, so a later change of the grid's selection moves nothing.
struct TFrmZuntCamposRotina::Execucao {
    struct Guardado {
        QString caminho;
    };

    QList<db::Row> linhas;
    std::optional<db::Row> focada; ///< As the run began; empty for a group row.
    QList<db::Assignment> valores;
    QList<attachments::Anexo> anexos;
    struct Modelo {
        ModeloEscolhido modelo;
        int codTpArquivo = 0; ///< As the tile's type says; 0 until the user chooses one.
    };

    QList<Modelo> modelos;                    ///< Made for every row that succeeds.
    std::optional<QList<Guardado>> guardados; ///< Once the files have gone with the first row that succeeded.
    QString falhaEnvio;
    QStringList log;

    /// The row whose commit went unanswered, where the run stopped until the database tells what became of it.
    struct Incerta {
        int posicao = 0;
        Resposta resposta;
        TransacaoIncerta transacao;
    };
    std::optional<Incerta> incerta;
};

} // namespace quorvan::reports
