#pragma once

#include "attachments/editorpanel.h"
#include "shared/requests/documents.h"

#include <QHash>

namespace quorvan::reports {

/// The routine window's files: the editor shape, whose files wait for the run, and the models chosen in the
/// repository, which the run has made for each row that it processes.
class ArquivosDaRotina final : public attachments::EditorPanel {
public:
    ArquivosDaRotina(attachments::Config config, QWidget* parent);

    /// Of a tile that stands for a model; null for a file.
    const ModeloEscolhido* modeloDe(const attachments::Anexo& anexo) const;

    /// The repository's choice joins the files as one more tile.
    void adicionaModelo(const ModeloEscolhido& modelo);

protected:
    void run(attachments::Acao acao) override;
    QList<attachments::Anexo> paraArrastar() const override;

private:
    QHash<int, ModeloEscolhido> m_modelos; ///< By the tile's id.
};

} // namespace quorvan::reports
