#pragma once

#include "db/parameters.h"

#include <QStringList>

#include <optional>

/// The two files through which the main program and the scanner companion talk (docs/scanner.md). Each appears whole
/// or not at all; one that is missing, damaged or foreign reads as empty.
namespace quorvan {

/// What the images are for. The companion passes it back untouched.
struct OrigemScanner {
    QString pastaBlob;
    QString modulo;
    QString tabelaOrigem;
    QString tipoOrigem;
    QString formOrigem;
    QString frameOrigem;
    int codOrigem = 0;
    int codTpOrigem = 0;

    bool operator==(const OrigemScanner&) const = default;
};

/// "VarScanner.inf", from the main program.
struct PedidoScanner {
    /// Host, port, name and login travel; the rest is the installation's.
    db::Parameters database;
    int codUser = 0;
    QString apelido;
    OrigemScanner origem;
};

enum class ModoArquivo {
    Continuo, ///< One PDF of all the pages.
    Unico,    ///< One PDF for each page.
};

/// "VarScannerPROC.inf", from the companion.
struct RespostaScanner {
    ModoArquivo modo = ModoArquivo::Continuo;
    bool publico = true;
    int codUser = 0; ///< Whose the scan is when it is not public.
    OrigemScanner origem;
    QStringList arquivos; ///< The images' paths, in page order.
};

QString arquivoPedidoScanner();
bool gravaPedidoScanner(const PedidoScanner& pedido);
std::optional<PedidoScanner> lePedidoScanner();

QString arquivoRespostaScanner();
bool gravaRespostaScanner(const RespostaScanner& resposta);

/// Also empty for a scan that was not finished, whose mode is unknown or which lists no image.
std::optional<RespostaScanner> leRespostaScanner();

} // namespace quorvan
