#pragma once

#include "people/participante/participante.h"
#include "records/entityframe.h"

namespace quorvan::people {

class TfrminfParticipante;

/// The participants tab of the case window. The files that it shows are the person's, not the case's.
class TFrameMenuTopParticipante final : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopParticipante(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

private:
    Detalhe detalhe(const ui::CardRef& card) override;

    std::optional<Participante> exigeParticipante();

    /// Opens the editor of the case's parties, once its rights have come, and hands it to `aberto`.
    void editaParticipante(std::function<void(TfrminfParticipante*)> aberto = {});

    void email();

    QList<Participante> m_participantes;
};

} // namespace quorvan::people
