#include "shared/drop.h"

#include "platform/files.h"
#include "shared/temptree.h"
#include "shared/text.h"

#include <QDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QtEndian>

namespace quorvan::drop {

namespace {

constexpr char daInternet[] = "Não é possivel efetuar download de arquivo direto da Internet com o drop. "
                              "Salve o arquivo e transfira para a aplicação";

QString nativeFormat(const QString& name)
{
    return QString("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

/// A count, and then a record of fixed size for each file, which ends with its name in UTF-16.
QList<Virtual> descritos(const QByteArray& descriptor)
{
    constexpr qsizetype countSize = 4;
    constexpr qsizetype recordSize = 592;
    constexpr qsizetype nameOffset = 72;

    QList<Virtual> virtuais;
    const qsizetype count = descriptor.size() < countSize ? 0 : qFromLittleEndian<quint32>(descriptor.constData());
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray record = descriptor.mid(countSize + i * recordSize, recordSize);
        if (record.size() < recordSize)
            throw falha(": a lista de arquivos está incompleta");
        const QString nome = QStringDecoder(QStringDecoder::Utf16LE)(record.mid(nameOffset));
        virtuais.append({nome.section(QChar(0), 0, 0), nativeFormat("FileContents") + QString(";index=%1").arg(i)});
    }
    return virtuais;
}

QList<Virtual> virtuaisDe(const QMimeData& data, const QList<Virtual>& semNome)
{
    if (const QString descriptor = nativeFormat("FileGroupDescriptorW"); data.hasFormat(descriptor))
        return descritos(data.data(descriptor));

    static const QRegularExpression named(R"re(;\s*(?:file)?name="([^"]+)")re");
    QList<Virtual> virtuais;
    for (const QString& formato : data.formats()) {
        if (const auto match = named.match(formato); match.hasMatch())
            virtuais.append({match.captured(1), formato});
    }
    for (const Virtual& cada : semNome) {
        if (virtuais.isEmpty() && data.hasFormat(cada.formato))
            virtuais.append(cada);
    }
    return virtuais;
}

/// One drop. Unless it is accepted whole, it takes back what it wrote.
class Entrada {
public:
    Entrada(const QMimeData& data, const Regras& regras)
        : m_data(data)
        , m_regras(regras)
    {
    }
    Q_DISABLE_COPY_MOVE(Entrada)

    ~Entrada()
    {
        for (const QString& arquivo : std::as_const(m_escritos))
            QFile::remove(arquivo);
    }

    QStringList aceita()
    {
        recusaTexto();
        QStringList arquivos;
        const QList<QUrl> urls = m_data.urls();
        if (!urls.isEmpty() && std::ranges::all_of(urls, &QUrl::isLocalFile)) {
            for (const QUrl& url : urls)
                arquivos << doDisco(url.toLocalFile());
        } else {
            for (const Virtual& cada : virtuaisDe(m_data, m_regras.semNome))
                arquivos << dosDados(cada);
        }
        if (arquivos.isEmpty() && !urls.isEmpty())
            throw recusaDeFormato(daInternet);
        m_escritos.clear();
        return arquivos;
    }

private:
    Recusa recusaDeFormato(const QString& texto) const
    {
        Recusa recusa = m_regras.formato;
        recusa.texto = texto;
        return recusa;
    }

    void recusaTexto() const
    {
        const QStringList formatados{"text/rtf", "text/richtext", "application/rtf", nativeFormat("Rich Text Format")};
        for (const QString& formato : m_data.formats()) {
            if (formato == "text/html")
                throw recusaDeFormato(daInternet);
            if (formatados.contains(formato))
                throw recusaDeFormato(m_regras.textoFormatado);
        }
    }

    QString doDisco(const QString& origem)
    {
        if (QFileInfo(origem).isDir())
            throw Recusa{QDir::toNativeSeparators(origem) + " é uma pasta.\nAbra a pasta e arraste os seus arquivos!"};
        m_regras.confere(origem, TamanhoArquivoBytes(origem));

        const QString arquivo = m_regras.copia ? novoCaminho(origem) : origem;
        const bool naoCopiado = m_regras.copia && (!QFileInfo(origem).isFile() || !QFile::copy(origem, arquivo));
        if (naoCopiado || platform::FileIsOpen(m_regras.originalLivre ? origem : arquivo))
            throw emUso(m_regras.avisoEmUso, origem);
        return arquivo;
    }

    QString dosDados(const Virtual& cada)
    {
        const QByteArray bytes = m_data.data(cada.formato);
        const QString arquivo = novoCaminho(cada.nome);
        m_regras.confere(arquivo, bytes.size());
        if (bytes.isEmpty())
            throw falha(": o conteúdo de " + QFileInfo(arquivo).fileName() + " não foi entregue");
        if (!platform::writePrivateFile(arquivo, bytes))
            throw falha(": não foi possível gravar " + QDir::toNativeSeparators(arquivo));
        return arquivo;
    }

    QString novoCaminho(const QString& nome)
    {
        const QString semPastas = QString(nome).replace(u'\\', u'/').section(u'/', -1);
        const QString caminho = freshTempPath(TempFolder::Envio, semPastas);
        if (caminho.isEmpty())
            throw falha(": não foi possível gravar na pasta temporária");
        m_escritos << caminho;
        return caminho;
    }

    const QMimeData& m_data;
    const Regras& m_regras;
    QStringList m_escritos;
};

} // namespace

QStringList recebe(const QMimeData& data, const Regras& regras)
{
    return Entrada(data, regras).aceita();
}

Recusa falha(const QString& motivo)
{
    return {"Ocorreu um erro ao \"droppar\" o arquivo" + motivo + "\nTente novamente!"};
}

Recusa emUso(QString aviso, const QString& arquivo)
{
    return {aviso.replace("%1", QDir::toNativeSeparators(arquivo)), "Aviso"};
}

} // namespace quorvan::drop
