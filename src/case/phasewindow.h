#pragma once

#include "case/editqueries.h"
#include "shared/loader.h"
#include "ui/window.h"

class QToolButton;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::cases {

/// Moves one case to another phase of its portfolio.
class TFrmInfStatusProcesso : public ui::Window {
    Q_OBJECT

public:
    static constexpr auto topico = "Edição de fase do Processo";

    TFrmInfStatusProcesso(int codPasta, const Cabecalho& cabecalho);

private:
    /// Looks the phase up on a worker, and writes it once found.
    void salva();
    void grava(int codFase);
    /// While the statements travel, the phase and "Salvar" take nothing.
    void setGravando(bool gravando);

    int m_codPasta;
    search::LookupField* m_fase;
    QToolButton* m_salvar;
    Loader m_gravacao;
};

} // namespace quorvan::cases
