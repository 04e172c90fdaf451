#pragma once

#include "deposits/queries.h"
#include "records/entityframe.h"

namespace quorvan::deposits {

/// The tab of a case's other numbers: a card for each, and the details of the selected one. Numbers have no files.
class TFrameMenuTopOutCodigo : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopOutCodigo(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

    /// The checks of the right to add a number to the case (`codNumero` 0) or to correct that number. Every way into
    /// the other-number editor asks them, on a worker.
    static QList<Pergunta> edicao(int codPasta, int codNumero);

protected:
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    std::optional<OutroNumero> selecionado();
    void novoNumero();
    void editaNumero();
    void removeNumero();

    QList<OutroNumero> m_numeros;
};

} // namespace quorvan::deposits
