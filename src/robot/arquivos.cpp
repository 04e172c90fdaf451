/*
 * Supplies the query that fills the panel of returned files, run later on whatever connection it
 * is handed.
 */
#include "robot/arquivos.h"

#include "robot/queries.h"

#include <algorithm>

namespace quorvan::robot {

ArquivosProducao::ArquivosProducao(attachments::Config config, QWidget* parent, Linhas linhas)
    : AttachmentPanel(std::move(config), parent)
    , m_linhas(linhas)
{
}

std::function<QList<attachments::Anexo>(db::Connection&)> ArquivosProducao::listagem() const
{
    // Source and row choice are copied, so a later setFonte leaves this listing as it was.
    return [fonte = m_fonte, soExibidos = m_linhas == Linhas::Exibidas](db::Connection& db) {
        if (fonte.isEmpty())
            return QList<attachments::Anexo>();
        QList<attachments::Anexo> anexos = arquivosDaFonte(db, fonte, soExibidos);
        std::ranges::reverse(anexos);
        return anexos;
    };
}

} // namespace quorvan::robot
