#pragma once

#include "deposits/queries.h"
#include "records/entityframe.h"

namespace quorvan::deposits {

/// The deposit tab of the case window: the case's numbers, under the one that is open its deposits, and the details
/// and files of the selected deposit.
class TFrameMenuTopDeposito : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopDeposito(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    void loadChildren(int codNumero) override;
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    struct Aviso {
        QString topico;
        QString texto;
    };

    /// The one selected deposit. Without one, or with several, the user has been told so.
    std::optional<Deposito> unico(const Aviso& seVarios, const Aviso& semNenhum);

    void novoDeposito();
    void editaDeposito();
    void removeDepositos();
    void enviaEmail();
    void moveDepositos();

    QList<NumeroComDepositos> m_numeros;
    QList<Deposito> m_depositos;
};

} // namespace quorvan::deposits
