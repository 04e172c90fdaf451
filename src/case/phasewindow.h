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
    void salva();

    int m_codPasta;
    search::LookupField* m_fase;
    QToolButton* m_salvar;
    Loader m_gravacao;
};

} // namespace quorvan::cases
