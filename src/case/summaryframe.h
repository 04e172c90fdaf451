#pragma once

#include "records/caseframe.h"
#include "shared/loader.h"

namespace quorvan::ui {
class DetailPane;
}

namespace quorvan::cases {

/// The summary tab: a page of HTML that the database writes about the case.
class TFrameMenuTopProcesso : public records::CaseFrame {
    Q_OBJECT

public:
    TFrameMenuTopProcesso(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

private:
    ui::DetailPane* m_resumo;
    Loader m_loader;
};

} // namespace quorvan::cases
