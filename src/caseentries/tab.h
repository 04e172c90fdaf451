#pragma once

#include "caseentries/rules.h"
#include "records/entityframe.h"

namespace quorvan::caseentries {

/// The financial-entry tab of the case window: a card per nature with its total, under the open one its entries, and
/// the details and files of the selected entry.
class TFrameMenuTopLancamento : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopLancamento(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    void loadChildren(int codNatureza) override;
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    /// What a command that acts on one entry says when there is not one.
    struct Recusas {
        QString topico = topicoLancamento;
        QString varios;
        QString nenhum = "Nenhum lançamento selecioando!";
        QString topicoVazio = "LCTO"; ///< Of a case without entries.
        QString vazio = "Nenhum lançamento encontrado.";
    };

    /// The one selected entry. Without one, or with several, the user has been told so.
    std::optional<Lancamento> unico(const Recusas& recusas);
    QList<Lancamento> selecionadas() const;

    void novoLancamento();
    void editaLancamento();
    void abreCronometro();
    void removeLancamentos();
    void enviaEmail();

    QList<NaturezaComTotal> m_naturezas;
    QList<Lancamento> m_lancamentos;
};

} // namespace quorvan::caseentries
