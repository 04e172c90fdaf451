#pragma once

#include "robot/queries.h"
#include "shared/rights.h"

namespace quorvan::robot {

/// The right that the action asks, for the validation key (0 for none).
Pergunta direitoDa(Acao acao, int codValidacao);

/// Applies the action to the requests in their order, each in a transaction of its own on a worker of the loader: an
/// update of each queued request and an insert of each other one, where the action inserts. A request whose question
/// from the server the user answers No is left as it was, and the batch goes on.
///
/// `feito` gets, on the main thread, false when a statement failed, which the user has been told; the requests before
/// the failed one keep their new state. Nothing comes once the loader is cancelled or gone.
void aplica(Loader& loader, Acao acao, QList<Pedido> pedidos, std::function<void(bool)> feito);

/// Asks the action's right through the window's checks and then applies it, as above, on the writing loader. Nothing
/// starts while an application of the window runs, so a second click acts once; the window's commands are off until
/// the batch has ended.
class Aplicacao {
public:
    explicit Aplicacao(QWidget* comandos)
        : m_comandos(comandos)
    {
    }

    void aplica(Direitos& direitos, Acao acao, QList<Pedido> pedidos, int codValidacao, std::function<void()> aplicada);

    bool ocupada() const { return m_ocupada; }

private:
    QWidget* m_comandos;
    bool m_ocupada = false;
    Loader m_gravacao;
};

} // namespace quorvan::robot
