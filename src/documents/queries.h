#pragma once

#include "db/connection.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace quorvan::documents {

/// What the repository window lists: the models, or a case's stored files of one kind of record.
enum class Escopo { Repositorio, Andamento, Lancamento, Deposito, Objeto, Pessoa };

/// A row of FN_REPO_Pesquisa_Repositorio.
struct ItemRepositorio {
    int codigo = 0;               ///< The model's key, or on a file tab the file's.
    std::optional<int> codModelo; ///< The model's kind; none for a file.
    int codTpArquivo = 0;         ///< The document type that a file made from it, or linked, receives.
    QString tipoArquivo;          ///< That type's name.
    int codArquivo = 0;           ///< Of a file; 0 for a model.
    QString caminho;              ///< The stored address; empty for a model without a file, such as a report.
    QString titulo;
    QString subtitulo;
    QString descricao;
};

/// The scope's word of the search, such as "REPOSITORIO".
QString palavraDoEscopo(Escopo escopo);

/// The models offered for the records of `tabelaOrigem`, or the files of the case `codPasta` on the other scopes.
QList<ItemRepositorio> pesquisaRepositorio(db::Connection& db, const QString& texto, const QString& tabelaOrigem,
                                           Escopo escopo, int codPasta);

/// The names of the tabs that the case's portfolio shows to this user, such as "PnlProcAndamento".
QStringList abasDoProcesso(db::Connection& db, int codPasta);

/// The field form of a model: form 52 of module 3, saving into `Tb_Repositorio`.
inline constexpr auto formularioDoModelo = "select * from PCD_TBPRO_Campos(52, @COD_USER, @CODIGO_HIDE, 3)";

/// Empty when the model was removed; otherwise why not.
QString removeModelo(db::Connection& db, int codRepositorio);

/// The HTML of an assessment's calculation report.
QString relatorioDaAvaliacao(db::Connection& db, int codAvaliacao);

/// A record sheet of a financial entry, as the database writes it.
struct Ficha {
    QString html;
    QString identificador; ///< The entry's digitization number: what the sheet's QR code carries and prints.
};

/// From FN_FINA_FichaLCTO, or for a Kolm entry FN_KOLM_FichaLCTO. Empty when the entry has none.
std::optional<Ficha> fichaDoLancamento(db::Connection& db, bool kolm, int codigo);

/// The row of FN_REPO_DadosFEDTJ: whether the portal may issue the entry's guide, and what goes into its form.
struct DadosGuia {
    bool pode = false;
    QString mensagem; ///< Why not, when it may not.
    QString link;     ///< The portal's form.
    /// The form's elements and their texts, in the order in which they are filled; the amount comes apart.
    QList<std::pair<QString, QString>> campos;
    db::Decimal valor;
};

/// No row reads as a refusal without a message.
DadosGuia dadosDaGuia(db::Connection& db, int codLancamento);

/// The document type that FN_ARQ_Pesquisa_TpArquivo proposes first for a file of that record; 1 when it proposes
/// none or cannot answer.
int tipoDeArquivoProposto(db::Connection& db, const QString& modulo, int codigo, int codTipo, const QString& tabela);

/// A place of protocol as it stands now, when it is active.
struct LocalProtocolo {
    bool arquivo = false; ///< It takes the sheet as a file.
    bool barcode = false; ///< Its sheet carries the bars.
    bool digital = false; ///< It takes PDF files only.
};
std::optional<LocalProtocolo> localAtivo(db::Connection& db, int codLocal);

/// Whether a file of the entry goes with its protocol.
void marcaArquivoDoProtocolo(db::Connection& db, int codArquivo, bool doProtocolo);

/// Marks the entry's pending protocol cancelled and removes its active sheets (files of type `tipoFolha`), in the
/// caller's transaction. False, with nothing written, when the protocol is no longer pending: concluded meanwhile, by
/// a write-off whose answer was lost or at another workstation, it keeps its state and its sheet.
bool cancelaProtocoloDoAndamento(db::Connection& db, int codAndamento, int tipoFolha);

/// Whether the entry's protocol is cancelled, as a cancel whose answer was lost may have left it.
bool protocoloCancelado(db::Connection& db, int codAndamento);

/// The size limit in bytes of files of that extension; -1 when there is none.
qint64 limiteDaExtensao(db::Connection& db, const QString& extensao);

/// A protocol as generated: for the entry, at the place and on the date, of the petition file.
struct NovoProtocolo {
    int codAndamento = 0;
    int codLocal = 0;
    QDate data;
    int codPeticao = 0;
    int codOutroNumero = 0; ///< The case's other number that the protocol is filed under; 0 for the case number.
};

/// What the protocol's record holds after it was written.
struct ProtocoloGravado {
    int codProtocolo = 0;
    QString codigoDigi;
};

/// Makes the entry's protocol pending, as a new record or over its earlier one, concluded or cancelled too, which
/// keeps its key and code. In the caller's transaction.
ProtocoloGravado gravaProtocolo(db::Connection& db, const NovoProtocolo& protocolo);

/// Concludes the entry's protocol without a file, in the caller's transaction.
void concluiSemArquivo(db::Connection& db, int codAndamento);

/// Makes the stored file the protocol's document and concludes the protocol, in the caller's transaction.
void concluiComArquivo(db::Connection& db, int codProtocolo, int codArquivo, const QString& caminho);

/// Reserves the inbox's document (as it was when the write-off began) that becomes the protocol's file, which the
/// protocol or its entry had already; first in the caller's transaction, so that a second write-off of the same
/// document, from any workstation, waits for the first and is then refused.
void reservaDocumentoDoProtocolo(db::Connection& db, const QString& container, const QString& arquivo,
                                 const QString& versao, int codArquivo, int codProtocolo);

/// The number that the protocol is filed under, as the database has it now: the other number's, or the case's.
QString numeroDoProtocolo(db::Connection& db, const NovoProtocolo& protocolo);

/// The protocol's entry, and the file that its write-off fills: the entry's active sheet of type `tipoFolha` or,
/// after a write-off that stored its file and failed to conclude, the protocol's own.
struct DestinoDaBaixa {
    int codAndamento = 0;
    int codArquivo = 0; ///< 0 when a new file of the protocol is to be made.
};
/// Empty when there is no such protocol.
std::optional<DestinoDaBaixa> destinoDaBaixa(db::Connection& db, int codProtocolo, int tipoFolha);

/// The protocol of a digital code; 0 when there is none.
int protocoloDoCodigo(db::Connection& db, const QString& codigoDigi);

/// Whether the protocol of a digital code is concluded.
bool protocoloConcluido(db::Connection& db, const QString& codigoDigi);

} // namespace quorvan::documents
