#pragma once

#include <QString>

#include <optional>

namespace quorvan::people {

/// A role, such as "Autor".
struct TpParticipante {
    int codigo = 0;
    QString nome;
    bool unico = false; ///< Only one party of a case may hold it.
};

/// A person in a role in a case.
struct Participante {
    /// What the editor has done to it.
    enum class Estado { Lido, Adicionado, Alterado, Removido };

    int codigo = 0; ///< 0 until an added party is stored.
    int codPessoa = 0;
    QString tipo;
    QString pessoa;
    std::optional<QString> documento;
    int codTpPessoa = 0;
    QString codDigi;
    bool unico = false; ///< Of the role as it was read.
    Estado estado = Estado::Lido;

    bool aGravar() const { return estado == Estado::Adicionado || estado == Estado::Alterado; }
};

} // namespace quorvan::people
