#include "documents/pdfpages.h"

#include "documents/composemodule.h"
#include "files/job.h"
#include "platform/library.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace quorvan::documents {

namespace {

/// Loaded with the first document joined; a module that is missing is tried again the next time.
QuorvanComposePdf* composePdf()
{
    static QuorvanComposePdf* const function =
        platform::moduleFunction<QuorvanComposePdf>(composeModuleFile, "quorvan_compose_pdf");
    return function;
}

} // namespace

void juntaPdf(const QList<PaginasDe>& pecas, const QString& destino)
{
    QuorvanComposePdf* compose = nullptr;
    try {
        compose = composePdf();
    } catch (const std::runtime_error& error) {
        throw files::Failure{.text = "Não foi possível juntar os PDFs.", .details = error.what()};
    }
    std::vector<QByteArray> arquivos;
    arquivos.reserve(std::size_t(pecas.size()));
    std::vector<QuorvanPdfPieces> partes;
    for (const PaginasDe& peca : pecas) {
        arquivos.push_back(peca.arquivo.toUtf8());
        partes.push_back({arquivos.back().constData(), peca.primeira, peca.quantas});
    }
    const QByteArray saida = destino.toUtf8();
    std::array<char, 512> erro{};
    if (!compose(partes.data(), partes.size(), saida.constData(), erro.data(), erro.size()))
        throw files::Failure{.text = "Não foi possível juntar os PDFs.", .details = QString::fromUtf8(erro.data())};
}

} // namespace quorvan::documents
