/*
 * Joins page ranges of several PDFs by running a helper program with the ranges as arguments and
 * reading the first character of its output as the verdict. The order of the pieces is the order
 * of the result, and a join that does not succeed leaves as files::Failure with its reason.
 */
#include "documents/pdfpages.h"

#include "files/job.h"
#include "platform/helperprocess.h"
#include "platform/library.h"
#include "shared/installation.h"

#include <QFile>

#include <stdexcept>

namespace quorvan::documents {

namespace {

/// The program that joins the pages, beside the program's own code.
constexpr const char* composeProgram = "quorvan-pdfcompose";

const QString erroAoJuntar = QStringLiteral("Não foi possível juntar os PDFs.");

} // namespace

void juntaPdf(const QList<PaginasDe>& pecas, const QString& destino, const std::stop_token& stop)
{
    // The destination comes first, then three arguments a piece: two pages of a.pdf and the whole
    // of b.pdf give "out.pdf a.pdf 0 2 b.pdf 0 -1".
    QStringList argumentos{destino};
    for (const PaginasDe& peca : pecas)
        argumentos << peca.arquivo << QString::number(peca.primeira) << QString::number(peca.quantas);
    const int segundos = Installation::load().pdfSeconds;
    platform::HelperProcess::Run juntou;
    try {
        juntou = platform::HelperProcess::run(platform::codeFolder() + '/' + composeProgram, argumentos,
                                              std::chrono::seconds(segundos), stop);
    } catch (const std::runtime_error& error) {
        throw files::Failure{.text = erroAoJuntar, .details = error.what()};
    }
    if (juntou.wait == platform::HelperProcess::Wait::Done && juntou.output.startsWith('1'))
        return;
    // What a program that was ended had written of the result is no PDF.
    QFile::remove(destino);
    using Wait = platform::HelperProcess::Wait;
    // How the wait ended is looked at before the output; after a '0' the rest is the helper's own
    // reason in UTF-8.
    const QString motivo =
        juntou.wait == Wait::TimedOut   ? QString("Os arquivos não puderam ser lidos em %1 segundos.").arg(segundos)
        : juntou.wait == Wait::Stopped  ? QString("A junção foi interrompida.")
        : juntou.output.startsWith('0') ? QString::fromUtf8(juntou.output.mid(1))
                                        : QString("O programa que junta os PDFs terminou sem responder.");
    throw files::Failure{.text = erroAoJuntar, .details = motivo};
}

} // namespace quorvan::documents
