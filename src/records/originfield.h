#pragma once

#include "shared/requests/tasks.h"
#include "ui/buttonedit.h"

namespace quorvan::records {

/// The "Andamento Origem" field of an editor. Its button or Enter opens the entry picker; Delete or its menu empty it.
class OriginField : public ui::ButtonEdit {
    Q_OBJECT

public:
    /// `pedido` is asked at each opening; the field fills in who gets the answer.
    OriginField(const QString& objectName, std::function<EscolheAndamentoOrigem()> pedido);

    void load(int codigo = 0, const QString& texto = {});

    /// 0 for none.
    int codigo() const { return m_codigo; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void escolhe();

    std::function<EscolheAndamentoOrigem()> m_pedido;
    int m_codigo = 0;
};

} // namespace quorvan::records
