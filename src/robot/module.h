#pragma once

#include "robot/operations.h"
#include "shared/loader.h"
#include "ui/gridmodulewindow.h"

class QCheckBox;
class QToolButton;

namespace quorvan::ui {
class ButtonEdit;
class DetailPane;
} // namespace quorvan::ui

namespace quorvan::robot {

class ArquivosProducao;

/// The production manager: the requests of the whole office in one grid, found by text and state, beside the detail
/// and returned files of the focused one. The selected requests are sent, cancelled or marked as sent manually.
class TFrmModuloRobot : public ui::GridModuleWindow {
    Q_OBJECT

public:
    TFrmModuloRobot();

    /// What the search button does: the same text and states again after an action.
    void pesquisa();

    /// The tile, clicked while the manager is open: an empty search box and no request in the detail, though the
    /// grid keeps its result.
    void reabre();

private:
    QLayout* createCriteria();
    void createCommands();
    void aplica(Acao acao);
    void populaCamposInformacao();
    ArquivosProducao* arquivos();

    ui::ButtonEdit* m_busca;
    QCheckBox* m_naoEnviados;
    QCheckBox* m_pendentes;
    QCheckBox* m_processados;
    QCheckBox* m_recusados;
    ui::DetailPane* m_detail;
    ArquivosProducao* m_arquivos = nullptr; ///< Built with the first request focused.
    QToolButton* m_enviar = nullptr;

    std::optional<Pedido> m_focado; ///< Whose files the strip shows.
    Pedido m_rastreio;              ///< The request shown last, whose files the strip names.
    Loader m_pesquisa;
    Direitos m_direitos; ///< Of the action on the selected requests, which a change of selection drops.
    Aplicacao m_aplicacao;
};

} // namespace quorvan::robot
