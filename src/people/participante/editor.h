#pragma once

#include "people/participante/participante.h"
#include "records/recordeditor.h"
#include "shared/rights.h"

namespace quorvan::people {

class GridParticipante;

/// Changes the parties of one case: their roles, new ones from the person picker, and removals. Nothing is written
/// before "Salvar", and then all or nothing.
class TfrminfParticipante final : public records::RecordEditor {
    Q_OBJECT

public:
    /// It starts on the party of that key.
    TfrminfParticipante(int codPasta, int codParticipante);

    /// What "Add. Pessoa" does.
    void adicionaPessoa();

private:
    bool verificaCampos() override;
    void colhe() override;
    /// The right to change the parties, and the roles as the database has them now.
    Recusa julga(db::Connection& db) override;
    int grava(db::Connection& db) override;
    void salvou() override;

    void buscaTPParticipante();
    std::optional<int> linhaSelecionada();
    void abrePessoas(int codPessoa, const QString& nome);
    bool aceitaPessoa(int codPessoa, const QString& nome) const;
    void editaPessoa();
    void removeParte();
    void configuraTipos();
    void setCarregado(bool carregado);

    const int m_codParticipante;
    GridParticipante* m_grid;
    QList<TpParticipante> m_tipos;       ///< As the last check found them.
    QHash<int, LoadedRecord> m_lidos;    ///< The stored parties as the grid shows them, by key.
    QList<Participante> m_participantes; ///< What the running save writes.
    Direitos m_direitos;                 ///< Of a new person.
    Direitos m_direitosDaLinha;          ///< Of the commands on the selected row; another row or a reload drops them.
};

} // namespace quorvan::people
