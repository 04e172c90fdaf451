/*
 * Reads PDF files through a separate helper program, which does the parsing and drawing in its own
 * process. abreNoLeitor starts the program, wraps it in a document and has it open the file;
 * drawing, text and searches then go out as framed requests, through pergunta to pede, and their
 * answers are decoded here. Page count and sizes come from the list kept at opening, without a
 * request. An exchange that fails or runs late ends the program, and later requests give empty
 * results.
 */
#include "inbox/leitorpdf.h"

#include "inbox/pdfprotocol.h"
#include "platform/helperprocess.h"
#include "platform/library.h"

#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

namespace quorvan::inbox {

namespace {

using Clock = std::chrono::steady_clock;
using Wait = platform::HelperProcess::Wait;

// Atomic, as the limit can be set while another thread is waiting on a reader; held as a count of
// milliseconds, so 20000 is 20 seconds.
std::atomic<std::chrono::milliseconds::rep> limite{20000};

/// A side of a page, in points, as the view lays it out.
double lado(double pontos)
{
    constexpr double maior = 1'000'000;
    // The finite test comes first because std::clamp hands NaN back unchanged. A side of 0 becomes
    // 1, 595 stays 595, and NaN or infinity becomes 1,000,000.
    return std::isfinite(pontos) ? std::clamp(pontos, 1.0, maior) : maior;
}

QString motivoDaEspera(Wait espera)
{
    switch (espera) {
    case Wait::TimedOut:
        // The cast drops fractions: 20000 ms reads as 20 and 1500 ms as 1. A limit under a second
        // would read as 0, hence the floor of 1.
        return QStringLiteral("O arquivo não pôde ser lido em %1 segundos.")
            .arg(std::max<qint64>(1, std::chrono::duration_cast<std::chrono::seconds>(limiteDoLeitor()).count()));
    case Wait::Gone:
        return QStringLiteral("O arquivo não pôde ser lido.");
    default:
        return QStringLiteral("A leitura foi interrompida.");
    }
}

/// A document open in the reader program. One thread at a time asks it, as of any document.
class DocumentoNoLeitor final : public PaginasPdf {
public:
    explicit DocumentoNoLeitor(std::unique_ptr<platform::HelperProcess> leitor)
        : m_leitor(std::move(leitor))
    {
    }

    /// The answer's body, or none when the program did not answer in time; then it is ended, and every later
    /// request answers none at once.
    std::optional<QByteArray> pede(const QByteArray& pedido, const std::stop_token& stop, Wait* espera = nullptr) const
    {
        // Held over the write and both reads, so that no other thread's request comes between a
        // question and its answer.
        const std::lock_guard lock(m_mutex);
        // One deadline covers the whole exchange; the header and the body get only the time that
        // the write left over.
        const Clock::time_point prazo = Clock::now() + limiteDoLeitor();
        QByteArray cabecalho;
        QByteArray corpo;
        Wait resultado = m_leitor->running() ? m_leitor->write(pedido, prazo, stop) : Wait::Gone;
        if (resultado == Wait::Done)
            resultado = m_leitor->read(sizeof(quint32), cabecalho, prazo, stop);
        if (resultado == Wait::Done) {
            const quint32 tamanho = leitor::tamanhoDoCorpo(cabecalho);
            // A length above the largest frame is taken for a broken stream, before anything is
            // read or waited for on its account.
            resultado = tamanho > leitor::maiorQuadro ? Wait::Gone : m_leitor->read(tamanho, corpo, prazo, stop);
        }
        if (espera)
            *espera = resultado;
        if (resultado != Wait::Done) {
            // An exchange cut short may leave part of an answer in the pipe, which the next
            // request would take for its own. Ending the program rules that out.
            m_leitor->end();
            return std::nullopt;
        }
        return corpo;
    }

    // Asks and decodes in one step. When no answer comes, le is not called, so the caller's
    // variable keeps its empty initial value as the result. The empty stop token means that only
    // the time limit cuts these requests short.
    template <typename Escreve, typename Le>
    void pergunta(Escreve escreve, Le le) const
    {
        const std::optional<QByteArray> resposta = pede(leitor::quadro(escreve), {});
        if (!resposta)
            return;
        QDataStream stream(*resposta);
        stream.setVersion(leitor::versao);
        le(stream);
    }

    bool abre(const QString& file, QString& motivo, const std::stop_token& stop)
    {
        Wait espera = Wait::Done;
        const std::optional<QByteArray> resposta =
            pede(leitor::quadro([&](QDataStream& s) { s << qint32(leitor::Pedido::Abre) << file; }), stop, &espera);
        if (!resposta) {
            motivo = motivoDaEspera(espera);
            return false;
        }
        QDataStream stream(*resposta);
        stream.setVersion(leitor::versao);
        bool aberto = false;
        stream >> aberto >> motivo >> m_tamanhos;
        // Checked once after the three reads, since QDataStream keeps its first error. A body cut
        // short would otherwise pass for an answer with default values.
        if (stream.status() != QDataStream::Ok) {
            motivo = motivoDaEspera(Wait::Gone);
            return false;
        }
        // A page of absurd size is laid out at a size that the view can still measure; it is never drawn.
        for (QSizeF& tamanho : m_tamanhos)
            tamanho = QSizeF(lado(tamanho.width()), lado(tamanho.height()));
        return aberto;
    }

    int pageCount() const override { return int(m_tamanhos.size()); }

    // A page outside the list gives an invalid size instead of failing an index check.
    QSizeF pageSize(int page) const override { return m_tamanhos.value(page); }

    QImage render(int page, QSize size, const QRectF& part) const override
    {
        QImage imagem;
        // Refused before asking, so an oversized drawing costs no request and leaves the reader
        // running for the next one.
        if (!leitor::cabe(size))
            return imagem;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::Desenha) << qint32(page) << size << part; },
                 [&](QDataStream& s) { imagem = leitor::leImagem(s); });
        return imagem;
    }

    TrechoPdf pageText(int page) const override
    {
        TrechoPdf trecho;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::Texto) << qint32(page); },
                 [&](QDataStream& s) { s >> trecho; });
        return trecho;
    }

    TrechoPdf textBetween(int page, QPointF from, QPointF to) const override
    {
        TrechoPdf trecho;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::TextoEntre) << qint32(page) << from << to; },
                 [&](QDataStream& s) { s >> trecho; });
        return trecho;
    }

    QList<TrechoPdf> find(int page, const QString& text) const override
    {
        QList<TrechoPdf> achados;
        if (text.isEmpty())
            return achados;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::Procura) << qint32(page) << text; },
                 [&](QDataStream& s) { s >> achados; });
        return achados;
    }

private:
    std::unique_ptr<platform::HelperProcess> m_leitor;
    mutable std::mutex m_mutex;
    // Written by abre alone, before abreNoLeitor hands the document out, which is why the size
    // methods read it without the lock.
    QList<QSizeF> m_tamanhos;
};

} // namespace

std::chrono::milliseconds limiteDoLeitor()
{
    return std::chrono::milliseconds(limite.load());
}

void setLimiteDoLeitor(std::chrono::milliseconds novo)
{
    // An exchange under way keeps the deadline it began with; the new limit counts from the next
    // one.
    limite = novo.count();
}

std::unique_ptr<PaginasPdf> abreNoLeitor(const QString& file, QString& motivo, const std::stop_token& stop)
{
    std::unique_ptr<platform::HelperProcess> processo;
    try {
        processo =
            std::make_unique<platform::HelperProcess>(platform::codeFolder() + '/' + leitor::programa, QStringList());
    } catch (const std::runtime_error& error) {
        motivo = "O leitor de PDF não pôde ser iniciado: " + QString::fromUtf8(error.what());
        return nullptr;
    }
    auto documento = std::make_unique<DocumentoNoLeitor>(std::move(processo));
    // The program reads the file by its whole name, whatever folder it was started in.
    if (!documento->abre(QFileInfo(file).absoluteFilePath(), motivo, stop))
        return nullptr;
    // The document owns the process, so the early return above, on a file that did not open, lets
    // go of both.
    return documento;
}

} // namespace quorvan::inbox
