#include "robot/arquivos.h"

#include "robot/queries.h"

namespace quorvan::robot {

ArquivosProducao::ArquivosProducao(attachments::Config config, QWidget* parent)
    : AttachmentPanel(std::move(config), parent)
{
}

std::function<QList<attachments::Anexo>(db::Connection&)> ArquivosProducao::listagem() const
{
    return [fonte = m_fonte](db::Connection& db) {
        return fonte.isEmpty() ? QList<attachments::Anexo>() : arquivosDaFonte(db, fonte);
    };
}

} // namespace quorvan::robot
