#pragma once

#include "caseentries/queries.h"
#include "records/entityframe.h"

namespace quorvan::caseentries {

/// The financial-entry tab of the case window: a card per nature with its total, under the open one its entries, and
/// the details and files of the selected entry.
class TFrameMenuTopLancamento : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopLancamento(const records::AbaDoCaso& aba, QWidget* parent);

    void PopulaCampos() override;

protected:
    void loadChildren(int codNatureza) override;
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    /// The one selected entry. Without one, or with several, the user has been told so.
    std::optional<Lancamento> unico(const QString& topico, const QString& seVarios, const QString& semNenhum);
    QList<Lancamento> selecionadas() const;

    void novoLancamento();
    void EditaLancamento();
    void abreCronometro();
    void removeLancamentos();
    void enviaEmail();

    QList<NaturezaComTotal> m_naturezas;
    QList<Lancamento> m_lancamentos;
};

} // namespace quorvan::caseentries
