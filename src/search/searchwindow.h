#pragma once

#include "search/requests.h"
#include "ui/window.h"

namespace quorvan::search {

class SearchPane;

/// The search window: runs a search that the database defines and hands back the chosen rows. Open it with abre().
class TFrmModuloPesquisa : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmModuloPesquisa(Pesquisa pesquisa);

private:
    void seleciona();
    void escolhe(const QList<Escolha>& escolhas, bool esperada);
    void completa(const QList<Escolha>& escolhas);
    void aceitando(bool sim);

    Pesquisa m_pesquisa;
    SearchPane* m_pane;
    QWidget* m_bar;
    bool m_aceitando = false; ///< While aceitaDepois has not answered.
};

} // namespace quorvan::search
