#pragma once

#include "attachments/anexo.h"

#include <QTableView>

namespace quorvan::attachments {

class FileModel;

/// Every file of a model, removed ones too. It changes nothing itself: it tells what the user asks for.
class DetailGrid : public QTableView {
    Q_OBJECT

public:
    explicit DetailGrid(FileModel* model, QWidget* parent = nullptr);

    /// What the type column offers.
    void setTipos(QList<files::TipoEscolhido> tipos) { m_tipos = std::move(tipos); }

signals:
    void typePicked(const quorvan::attachments::Anexo& anexo, const quorvan::files::TipoEscolhido& tipo);
    void restoreRequested(const quorvan::attachments::Anexo& anexo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Delegate;

    void restoreAt(const QModelIndex& index);

    FileModel* m_model;
    QList<files::TipoEscolhido> m_tipos;
};

} // namespace quorvan::attachments
