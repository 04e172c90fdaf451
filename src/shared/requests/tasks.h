#pragma once

#include "shared/requests/progress.h"

/// What other areas ask of the tasks. The user's right is for whoever asks to check.
namespace quorvan {

/// The local file that an entry created on the way starts with, asked for at that moment; empty for none.
using DocumentoEmMaos = std::function<QString()>;

/// Opens the task editor for a new task of a case that is being registered. Its save refreshes no window.
struct AbreTarefaDoCadastro {
    int codPasta = 0;
    DocumentoEmMaos documento; ///< For a new origin entry. Called only while the opener exists.
};

/// Lets the user pick, or create, the progress entry from which a record arose. records::OriginField asks it.
struct EscolheAndamentoOrigem {
    int codPasta = 0;
    QString registro; ///< Begins the window's caption: "Tarefa", "Custa".
    QString titulo = "Andamento de Origem";

    /// For an entry that is created on the way.
    AbreAndamento::Modo modo = AbreAndamento::Modo::Origem;
    DocumentoEmMaos documento;
    bool fechaAoCriar = true;

    Reply<AbreAndamento::Salvo> escolheu;
};

} // namespace quorvan
