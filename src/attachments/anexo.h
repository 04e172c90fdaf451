#pragma once

#include "files/repository.h"

#include <QDateTime>

namespace quorvan::attachments {

/// One file of a panel: a stored one or, in an editor, a local one that waits for the save.
struct Anexo {
    int id = 0;      ///< Never changes or collides: the key of a file that was loaded, negative for an added one.
    int codigo = 0;  ///< Of its Db_Arquivo row; 0 while it is local.
    QString caminho; ///< The blob's address, or the local path.
    files::TipoEscolhido tipo;
    bool principal = false;
    bool ativo = true;
    QString caminhoOrigem; ///< Empty for a generated file.
    QDateTime cadastro;

    bool isGuardado() const { return codigo != 0; }
    QString nomeExibido() const { return tipo.nome + files::extensao(caminho); }
    files::ArquivoGuardado guardado() const { return {codigo, caminho, tipo.nome}; }
};

} // namespace quorvan::attachments
