#pragma once

#include "shared/reply.h"

#include <QDate>

#include <optional>

namespace quorvan {

/// Opens the progress-entry editor, in place of one that is open. The user's right is for whoever asks to check.
///
///     Navigation::open(AbreAndamento{.modo = AbreAndamento::Modo::Origem, .codPasta = m_codPasta,
///                                    .salvou = {this, [this](const auto& novo) { setOrigem(novo); }}},
///                      this);
struct AbreAndamento {
    /// What the save does besides storing the entry. To "remember" it is to have the progress tab select it at its
    /// next load. Closing a picker and reloading a list of tasks are the asker's business, in `salvou`.
    enum class Modo {
        Aba,              ///< From the progress tab: remembers it and rebuilds the case window's tab.
        BaixaNaAba,       ///< Concludes a task of the tasks tab: remembers it.
        BaixaNoModulo,    ///< Concludes a task of the task module: remembers it and rebuilds the case window's tab.
        Origem,           ///< The origin of a task or of a financial entry: remembers it.
        OrigemNoCadastro, ///< The origin of a task of the case registration: leaves the case window alone.
        Cadastro,         ///< From the case registration: likewise, and its files go under the module word "Cad".
    };

    struct Tarefa {
        int codigo = 0;
        QDate dtLimite;
    };

    struct Salvo {
        int codigo = 0;
        QString texto; ///< "date - type", for an origin field.
    };

    Modo modo = Modo::Aba;
    int codPasta = 0;
    int codAndamento = 0; ///< 0 for a new entry.

    std::optional<Tarefa> conclui; ///< Concluded by the new entry, in the same transaction.
    QString documento;             ///< A local file that the editor starts with. It must last until it is uploaded.

    /// Called once, after the editor has closed.
    Reply<Salvo> salvou;
};

} // namespace quorvan
