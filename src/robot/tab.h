#pragma once

#include "records/entityframe.h"
#include "robot/operations.h"
#include "shared/loader.h"

#include <map>

class QToolButton;

namespace quorvan::robot {

class ArquivosProducao;

/// The production tab of the case window: the case's production numbers, one per number and routine, under the one
/// that is open its requests, and the detail and returned files of the request selected. Requests are sent to the
/// robot's queue, cancelled or marked as sent manually from here.
class TFrameMenuTopROBOT : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopROBOT(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    void loadChildren(int chave) override;
    Detalhe detalhe(const ui::CardRef& card) override;
    int cardLembrado() override;
    void lembraCard(int key) override;

private:
    void createCommands();
    void aplica(Acao acao);
    void mostraFila(const Pedido& pedido);

    /// The key of a card. Numbers and routines are listed in pairs; the case window remembers both of the pair.
    int chaveDoNumero(const NumeroProducao& numero);

    std::map<std::pair<int, int>, int> m_chaves;
    QList<NumeroProducao> m_numeros;
    QList<PedidoProducao> m_pedidos;
    ArquivosProducao* m_arquivos = nullptr;
    QToolButton* m_enviar = nullptr;
    Loader m_fila;
    Aplicacao m_aplicacao;
};

} // namespace quorvan::robot
