#pragma once

#include "shared/reply.h"

#include <QString>

namespace quorvan {

/// Starts the scanner companion for one record; what the user scans there comes back as PDF files of that record.
/// A new request ends the companion and the wait of the one before.
///
/// The handler checks right 88 (Regra::Digitalizar) and shows its refusal. The caller checks what comes before that:
/// right 124 (Regra::AdicionarArquivo) in an attachment panel, and the record's edit rule where it has one.
///
///     Navigation::open(Digitalizar{.tabela = "Db_Andamento", .codigo = 42, .codTipo = 8, .modulo = "Proc"}, this);
struct Digitalizar {
    enum class Destino {
        /// The user chooses each file's type and it is stored for the record, even when the opener has closed by
        /// then. Transfers::filesChanged() tells of it.
        Registro,
        /// The user chooses each file's type and `escolhido` gets it, for the editor to store when it saves.
        Editor,
        /// The files go to the inbox of the case registration, which has no record; `enviado` tells how that goes.
        Cadastro,
    };

    /// A local PDF with the document type that the user gave it.
    struct Documento {
        QString arquivo;
        int codTpArquivo = 0;
        QString nomeTpArquivo;
        bool substitui = false; ///< It takes the place of the record's other files of this type.
    };

    Destino destino = Destino::Registro;

    QString tabela;   ///< Such as "Db_Andamento".
    int codigo = 0;   ///< 0 while the record is not saved.
    int codTipo = 0;  ///< The record's own type; 0 when it has none.
    QString nomeTipo; ///< That type's name, for the chooser.
    QString modulo;   ///< The short name of the module that shows the record, such as "Proc".
    QString frame;    ///< The name of the tab that asks, if one does. The window's is taken from the opener.

    /// How the files for the case registration's inbox are going: told once as they start to go, and once as that
    /// ended. For a record (Registro), told of each file as it starts to go and as that ended.
    struct Envio {
        enum class Estado { Enviando, Enviado, Cancelado, Falhou };

        Estado estado = Estado::Enviando;
        qsizetype arquivos = 0; ///< Those that go, or went.
        QString motivo;         ///< Why they did not all go, in the words that the user was told.
    };

    Reply<const Documento&> escolhido; ///< Once for each file.
    Reply<const Envio&> enviado;
};

} // namespace quorvan
