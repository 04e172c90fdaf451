#pragma once

#include "storage/blobstore.h"

/// The repository: every file of a record is one row of Db_Arquivo and one blob. These are its names and rules.
namespace quorvan::files {

inline constexpr char docdigitais[] = "docdigitais";

/// The record that files belong to.
struct Origem {
    QString tabela;   ///< Such as "Db_Andamento".
    int codigo = 0;   ///< 0 while the record is not saved.
    int codTipo = 0;  ///< The record's own type; 0 when it has none.
    QString nomeTipo; ///< That type's name, for the chooser.
    QString modulo;   ///< The short name of the module that shows the record, such as "Proc".

    bool is(const QString& outraTabela, int outroCodigo) const;
};

/// A document type as the user chose it. The default is "no type chosen".
struct TipoEscolhido {
    static constexpr int naoInformado = 1;

    int codigo = naoInformado;
    QString nome = "Não informado";
    bool substitui = false; ///< The file takes the place of the record's other files of this type.
};

/// A stored file, as FN_ARQ_Pesquisa_Arquivo lists it.
struct ArquivoGuardado {
    int codigo = 0;
    QString caminho; ///< The blob's address.
    QString nome;    ///< Of its document type.
};

/// The last part of a path or an address.
QString nomeDoArquivo(const QString& caminho);

/// With its dot, in its own case; empty when there is none.
QString extensao(const QString& caminho);

QString nomeSemExtensao(const QString& caminho);

/// For a new row only: "ARQ_0000042.PDF". Rows can share a blob, so a stored file's blob is blobDoCaminho().
QString nomeDoBlob(int codArquivo, const QString& arquivoOrigem);

/// The blob at an address, read by the session's store when there is one, so also a local folder's.
std::optional<storage::BlobId> blobNoEndereco(const QString& endereco);

/// The same, where a bare name is a file's blob in "docdigitais".
storage::BlobId blobDoCaminho(const QString& caminho);

/// Names, after their types, for files that leave together and must not replace each other in one folder.
QStringList nomesDistintos(const QList<ArquivoGuardado>& arquivos);

} // namespace quorvan::files
