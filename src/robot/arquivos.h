#pragma once

#include "attachments/panel.h"

namespace quorvan::robot {

/// The files that the robot returned for a request, read only, as its file source lists them.
class ArquivosProducao : public attachments::AttachmentPanel {
    Q_OBJECT

public:
    explicit ArquivosProducao(attachments::Config config, QWidget* parent = nullptr);

    /// What follows "select * from"; takes effect at the next load().
    void setFonte(const QString& fonte) { m_fonte = fonte; }

protected:
    std::function<QList<attachments::Anexo>(db::Connection&)> listagem() const override;

private:
    QString m_fonte;
};

} // namespace quorvan::robot
