/*
 * Starts a reader process for each PDF and turns the viewer's calls into framed requests to it.
 * abreNoLeitor starts the process and asks for the opening, which brings the page sizes; drawing,
 * text and search then go through pergunta to pede, which writes one frame and reads its answer
 * under a lock and a deadline. A request that fails ends the process for good, so later ones come
 * back empty, while the page count, the sizes and the text already read stay at hand.
 */
#include "inbox/readerclient.h"

#include "inbox/pdfprotocol.h"
#include "platform/helperprocess.h"
#include "platform/library.h"
#include "shared/installation.h"

#include <QFileInfo>

#include <cmath>
#include <mutex>
#include <optional>

namespace quorvan::inbox {

namespace {

using Clock = std::chrono::steady_clock;
using Wait = platform::HelperProcess::Wait;

/// A side of a page, in points, as the view lays it out.
double lado(double pontos)
{
    // NaN and infinite sides become the maximum, as std::clamp cannot put NaN in order; 0 or a
    // negative side becomes 1, so a width used as a divisor is never zero.
    constexpr double maior = 1'000'000;
    return std::isfinite(pontos) ? std::clamp(pontos, 1.0, maior) : maior;
}

QString motivoDaEspera(Wait espera, std::chrono::seconds limite)
{
    switch (espera) {
    case Wait::TimedOut:
        return QStringLiteral("O arquivo não pôde ser lido em %1 segundos.").arg(limite.count());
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
        , m_limite(limiteDoLeitor())
    {
    }

    /// The answer's body, or none when the program did not answer in time; then it is ended, and every later
    /// request answers none at once.
    std::optional<QByteArray> pede(const QByteArray& pedido, const std::stop_token& stop, Wait* espera = nullptr) const
    {
        // Held from the write to the last byte read, so that requests from two threads never mix
        // and each takes its own answer.
        const std::lock_guard lock(m_mutex);
        // One deadline covers the write, the length and the body together: with a limit of 20
        // seconds, a write that takes 15 leaves 5 for the answer. Time spent waiting for the lock
        // does not count.
        const Clock::time_point prazo = Clock::now() + m_limite;
        QByteArray cabecalho;
        QByteArray corpo;
        Wait resultado = m_leitor->running() ? m_leitor->write(pedido, prazo, stop) : Wait::Gone;
        if (resultado == Wait::Done)
            resultado = m_leitor->read(sizeof(quint32), cabecalho, prazo, stop);
        if (resultado == Wait::Done) {
            const quint32 tamanho = leitor::tamanhoDoCorpo(cabecalho);
            // The length comes from the other process, so it is checked before any of the body is
            // read: more than 161,048,576 bytes counts as a reader that is gone.
            resultado = tamanho > leitor::maiorQuadro ? Wait::Gone : m_leitor->read(tamanho, corpo, prazo, stop);
        }
        if (espera)
            *espera = resultado;
        // What is left of a late or half-read answer would be taken for the answer to the next
        // request, so the process cannot be used again.
        if (resultado != Wait::Done) {
            m_leitor->end();
            return std::nullopt;
        }
        return corpo;
    }

    // When no answer comes, le is not called, and what the caller set beforehand, such as a null
    // image or an empty text, stands as the result.
    template <typename Escreve, typename Le>
    void pergunta(Escreve escreve, Le le, const std::stop_token& stop = {}) const
    {
        const std::optional<QByteArray> resposta = pede(leitor::quadro(escreve), stop);
        if (!resposta)
            return;
        QDataStream stream(*resposta);
        stream.setVersion(leitor::versao);
        le(stream);
    }

    // Comes before every other request, as it alone fills m_tamanhos, which pageCount and pageSize
    // read without a lock.
    bool abre(const QString& file, QString& motivo, const std::stop_token& stop)
    {
        Wait espera = Wait::Done;
        const std::optional<QByteArray> resposta =
            pede(leitor::quadro([&](QDataStream& s) { s << qint32(leitor::Pedido::Abre) << file; }), stop, &espera);
        if (!resposta) {
            motivo = motivoDaEspera(espera, m_limite);
            return false;
        }
        QDataStream stream(*resposta);
        stream.setVersion(leitor::versao);
        bool aberto = false;
        stream >> aberto >> motivo >> m_tamanhos;
        if (stream.status() != QDataStream::Ok) {
            motivo = motivoDaEspera(Wait::Gone, m_limite);
            return false;
        }
        // A page of absurd size is laid out at a size that the view can still measure; it is never drawn.
        for (QSizeF& tamanho : m_tamanhos)
            tamanho = QSizeF(lado(tamanho.width()), lado(tamanho.height()));
        return aberto;
    }

    int pageCount() const override { return int(m_tamanhos.size()); }

    QSizeF pageSize(int page) const override { return m_tamanhos.value(page); }

    QImage render(int page, QSize size, const QRectF& part, const std::stop_token& stop) const override
    {
        QImage imagem;
        // Refused here without a request: 8000 by 5000 pixels is exactly the 40 million allowed,
        // 8000 by 5001 is over.
        if (!leitor::cabe(size))
            return imagem;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::Desenha) << qint32(page) << size << part; },
                 [&](QDataStream& s) { imagem = leitor::leImagem(s); }, stop);
        return imagem;
    }

    /// Read once: what the viewer reads first on a worker is then at hand for the windows, even while a page is
    /// being drawn.
    TrechoPdf pageText(int page) const override
    {
        {
            // This lock is apart from m_mutex and is let go before the reader is asked, so a
            // drawing that holds the other one does not delay a text already kept.
            const std::lock_guard lock(m_mutexDosTextos);
            if (const auto lido = m_textos.constFind(page); lido != m_textos.cend())
                return *lido;
        }
        TrechoPdf trecho;
        bool lido = false;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::Texto) << qint32(page); },
                 [&](QDataStream& s) {
                     s >> trecho;
                     lido = s.status() == QDataStream::Ok;
                 });
        // Only an answer that decoded well is kept, an empty text included; a failure is not
        // remembered as a page without text.
        if (lido) {
            const std::lock_guard lock(m_mutexDosTextos);
            m_textos.insert(page, trecho);
        }
        return trecho;
    }

    TrechoPdf textBetween(int page, QPointF from, QPointF to) const override
    {
        TrechoPdf trecho;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::TextoEntre) << qint32(page) << from << to; },
                 [&](QDataStream& s) { s >> trecho; });
        return trecho;
    }

    QList<TrechoPdf> find(int page, const QString& text, const std::stop_token& stop) const override
    {
        QList<TrechoPdf> achados;
        if (text.isEmpty())
            return achados;
        pergunta([&](QDataStream& s) { s << qint32(leitor::Pedido::Procura) << qint32(page) << text; },
                 [&](QDataStream& s) { s >> achados; }, stop);
        return achados;
    }

private:
    std::unique_ptr<platform::HelperProcess> m_leitor;
    const std::chrono::seconds m_limite;
    mutable std::mutex m_mutex;
    QList<QSizeF> m_tamanhos;
    mutable std::mutex m_mutexDosTextos;
    mutable QHash<int, TrechoPdf> m_textos;
};

} // namespace

std::chrono::seconds limiteDoLeitor()
{
    return std::chrono::seconds(Installation::load().pdfSeconds);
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
    // The document owns the process from here on, so a failed opening lets go of both on return.
    auto documento = std::make_unique<DocumentoNoLeitor>(std::move(processo));
    // The program reads the file by its whole name, whatever folder it was started in.
    if (!documento->abre(QFileInfo(file).absoluteFilePath(), motivo, stop))
        return nullptr;
    return documento;
}

} // namespace quorvan::inbox
