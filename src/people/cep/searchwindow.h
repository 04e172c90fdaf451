#pragma once

#include "people/cep/rules.h"
#include "shared/loader.h"
#include "ui/window.h"

namespace quorvan::ui {
class ResultGrid;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::people {

/// Lists the addresses of a postal code, or the postal codes of an address, and hands the chosen one to its opener.
class TFrmBuscaCEP : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmBuscaCEP(AbreBuscaCep pedido);

private:
    void busca();
    void showRows(const db::Rows& rows);
    void seleciona();

    const AbreBuscaCep m_pedido;
    const ModoBusca m_modo;
    ui::ResultGrid* m_grid;
    ui::StatePane* m_state;
    Loader m_busca;
};

/// Opens the window, or tells the user what is missing for a search.
void abreBuscaCep(const AbreBuscaCep& pedido, QObject* opener);

} // namespace quorvan::people
