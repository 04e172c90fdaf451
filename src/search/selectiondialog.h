#pragma once

#include "search/requests.h"
#include "ui/window.h"

namespace quorvan::search {

class SearchPane;

/// The selection dialog: a plain list over any source, from which one row is chosen. Open it with abre().
class TFrmPesquisaSeleciona : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmPesquisaSeleciona(Selecao selecao);

private:
    void seleciona();
    void edita();
    void aceitando(bool sim);

    Selecao m_selecao;
    SearchPane* m_pane;
    QWidget* m_bar;
    bool m_aceitando = false; ///< While aceitaDepois has not answered.
};

} // namespace quorvan::search
