#pragma once

#include "attachments/panel.h"

namespace quorvan::robot {

/// The files that the robot returned for a request, read only. Each file of the source takes the leftmost place, so
/// that its last one comes first, selected.
class ArquivosProducao : public attachments::AttachmentPanel {
    Q_OBJECT

public:
    /// Which rows of the source become tiles.
    enum class Linhas {
        Exibidas, ///< Those whose column 7 is true.
        Todas,
    };

    ArquivosProducao(attachments::Config config, QWidget* parent, Linhas linhas = Linhas::Exibidas);

    /// What follows "select * from"; takes effect at the next load().
    void setFonte(const QString& fonte) { m_fonte = fonte; }

protected:
    std::function<QList<attachments::Anexo>(db::Connection&)> listagem() const override;

private:
    Linhas m_linhas;
    QString m_fonte;
};

} // namespace quorvan::robot
