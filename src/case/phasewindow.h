#pragma once

#include "case/editqueries.h"
#include "ui/window.h"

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
};

} // namespace quorvan::cases
