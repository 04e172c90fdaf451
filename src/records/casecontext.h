#pragma once

#include "shared/requests/case.h"

#include <QObject>

#include <optional>

namespace quorvan::records {

/// What the tabs and editors know of a case without asking the database.
struct Caso {
    int codPasta = 0;
    int codCarteira = 0;
    QString codigoPasta; ///< The folder code that users see.
    QString identificacao;
    QString status;

    bool operator==(const Caso&) const = default;
};

/// Which groups of progress entries are listed.
struct FiltroAndamento {
    bool interno = true;
    bool processual = true;
    bool acordo = true;
    bool cliente = true;
};

/// Which production requests are listed.
struct FiltroRobot {
    bool naoEnviados = true;
    bool pendentes = true;
    bool processados = true;
    bool recusados = true;
};

/// What the case window keeps for its tabs, which are built anew at every click. It lasts as long as that window.
struct EstadoAbas {
    SelecaoProcesso selecao;
    FiltroAndamento filtroAndamento;
    FiltroRobot filtroRobot;
};

/// How any area reaches the case window without knowing it. While that window is closed the calls do no harm.
/// Main thread only.
///
///     auto& context = records::CaseContext::current();   // in an editor, after its save
///     context.abas().selecao.tarefa = saved.key;
///     context.verificaFrameInformacao();
class CaseContext : public QObject {
    Q_OBJECT

public:
    static CaseContext& current();

    /// The case that the window shows at this moment. Frames and editors are given theirs and do not ask here.
    const std::optional<Caso>& caso() const { return m_caso; }

    EstadoAbas& abas() { return m_abas; }

    /// Builds the selected tab's frame anew from the database. The old frame lives until the caller has returned.
    void verificaFrameInformacao() { emit abaDesatualizada(); }

    /// Reads the case's result card again and, if it is the case shown, its header.
    void updateProcessoEdicao(int codPasta) { emit processoEditado(codPasta); }

    /// For the case window: it has selected a case, or none, or has read the selected one again.
    void setCaso(std::optional<Caso> caso);

    /// For the case window, as it opens and closes: no case, no record to select, every filter on.
    void reset();

signals:
    void abaDesatualizada();
    void processoEditado(int codPasta);
    void casoChanged();

private:
    std::optional<Caso> m_caso;
    EstadoAbas m_abas;
};

} // namespace quorvan::records
