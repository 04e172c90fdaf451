#pragma once

#include "records/andamentos.h"
#include "records/entityframe.h"

namespace quorvan::progress {

/// The progress tab of the case window: the case's numbers, and under the one that is open its entries.
class TFrameMenuTopAndamento : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopAndamento(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    void loadChildren(int codNumero) override;
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    void createArquivos();
    void createCommands();
    std::function<QList<records::Andamento>(db::Connection&)> consultaAndamentos(int codNumero);
    void atualizaPrincipais();

    /// The one selected entry. Without one, or with several, the user has been told so.
    std::optional<records::Andamento> unico(const QString& seVarios);
    bool haSelecao();

    void novoAndamento();
    void editaAndamento();
    void removeAndamentos();
    void enviaEmail();
    void moveAndamentos();
    void mescla();
    void geraProtocolo();

    QList<records::NumeroComAndamentos> m_numeros;
    QList<records::Andamento> m_andamentos;
    Loader m_principais;
    Loader m_protocolo;
};

} // namespace quorvan::progress
