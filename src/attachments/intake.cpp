#include "attachments/intake.h"

#include "attachments/rules.h"
#include "platform/files.h"
#include "shared/runner.h"
#include "shared/temptree.h"
#include "shared/text.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QtEndian>

namespace quorvan::attachments {

namespace {

struct Recusa {
    QString texto;
    QString topico = "Arquivo";
};

/// A file that exists only in the drag's data.
struct Virtual {
    QString nome;
    QString formato;
};

constexpr char daInternet[] = "Não é possivel efetuar download de arquivo direto da Internet com o drop. "
                              "Salve o arquivo e transfira para a aplicação";

Recusa falha(const QString& motivo)
{
    return {"Ocorreu um erro ao \"droppar\" o arquivo" + motivo + "\nTente novamente!"};
}

Recusa emUso(const QString& arquivo, QString aviso = Config().avisoEmUso)
{
    return {aviso.replace("%1", QDir::toNativeSeparators(arquivo)), "Aviso"};
}

void confere(const QString& nome, qint64 tamanho, const QList<Extensao>& extensoes, const QString& topicoDoTamanho)
{
    const auto extensao = extensaoDe(nome, extensoes);
    if (!extensao) {
        throw Recusa{"Extenção de Arquivo " + chaveDaExtensao(nome)
                     + " não Liberada para uso.\nContate o Administrador ou o suporte!"};
    }
    if (tamanho > extensao->limite) {
        throw Recusa{"Arquivo Deve ser menor que " + TamanhoArquivoFormatado(extensao->limite)
                         + "\nTamanho Atual do arquivo é " + TamanhoArquivoFormatado(tamanho),
                     topicoDoTamanho};
    }
}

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

QList<Virtual> virtuaisDe(const QMimeData& data)
{
    if (const QString descriptor = nativeFormat("FileGroupDescriptorW"); data.hasFormat(descriptor))
        return descritos(data.data(descriptor));

    static const QRegularExpression named(R"re(;\s*(?:file)?name="([^"]+)")re");
    QList<Virtual> virtuais;
    for (const QString& formato : data.formats()) {
        if (const auto match = named.match(formato); match.hasMatch())
            virtuais.append({match.captured(1), formato});
    }
    if (virtuais.isEmpty() && data.hasFormat("message/rfc822"))
        virtuais.append(Virtual{"Mensagem.eml", "message/rfc822"});
    return virtuais;
}

/// One drop. Unless it is accepted whole, it takes back what it wrote.
class Entrada {
public:
    Entrada(const QMimeData& data, QList<Extensao> extensoes)
        : m_data(data)
        , m_extensoes(std::move(extensoes))
    {
    }
    Q_DISABLE_COPY_MOVE(Entrada)

    ~Entrada()
    {
        for (const QString& arquivo : std::as_const(m_escritos))
            QFile::remove(arquivo);
    }

    QStringList aceita(bool copia)
    {
        recusaTexto();
        QStringList arquivos;
        const QList<QUrl> urls = m_data.urls();
        if (!urls.isEmpty() && std::ranges::all_of(urls, &QUrl::isLocalFile)) {
            for (const QUrl& url : urls)
                arquivos << doDisco(url.toLocalFile(), copia);
        } else {
            for (const Virtual& cada : virtuaisDe(m_data))
                arquivos << dosDados(cada);
        }
        if (arquivos.isEmpty())
            throw urls.isEmpty() ? falha(", (nenhum arquivo foi salvo na #TEMP)") : Recusa{daInternet};
        m_escritos.clear();
        return arquivos;
    }

private:
    void recusaTexto() const
    {
        for (const QString& formato : m_data.formats()) {
            if (formato == "text/html")
                throw Recusa{daInternet};
            if (QStringList{"text/rtf", "application/rtf", nativeFormat("Rich Text Format")}.contains(formato))
                throw Recusa{"Não é possivel enviar texto como arquivo para nuvem,"};
        }
    }

    QString doDisco(const QString& origem, bool copia)
    {
        if (QFileInfo(origem).isDir())
            throw Recusa{QDir::toNativeSeparators(origem) + " é uma pasta.\nAbra a pasta e arraste os seus arquivos!"};
        confere(origem, TamanhoArquivoBytes(origem), m_extensoes, "Arquivo");

        const QString arquivo = copia ? novoCaminho(origem) : origem;
        if ((copia && (!QFileInfo(origem).isFile() || !QFile::copy(origem, arquivo))) || platform::FileIsOpen(arquivo))
            throw emUso(origem);
        return arquivo;
    }

    QString dosDados(const Virtual& cada)
    {
        const QByteArray bytes = m_data.data(cada.formato);
        const QString arquivo = novoCaminho(cada.nome);
        confere(arquivo, bytes.size(), m_extensoes, "Arquivo");
        if (bytes.isEmpty())
            throw falha(": o conteúdo de " + files::nomeDoArquivo(arquivo) + " não foi entregue");
        if (!platform::writePrivateFile(arquivo, bytes))
            throw falha(": não foi possível gravar " + QDir::toNativeSeparators(arquivo));
        return arquivo;
    }

    QString novoCaminho(const QString& nome)
    {
        const QString caminho = freshTempPath(TempFolder::Envio, files::nomeDoArquivo(nome));
        if (caminho.isEmpty())
            throw falha(": não foi possível gravar na pasta temporária");
        m_escritos << caminho;
        return caminho;
    }

    const QMimeData& m_data;
    const QList<Extensao> m_extensoes;
    QStringList m_escritos;
};

QStringList ouAvisa(const std::function<QStringList()>& aceita)
{
    try {
        return aceita();
    } catch (const Recusa& recusa) {
        messages::warn(recusa.topico, recusa.texto);
        return {};
    }
}

} // namespace

QStringList aceitaEscolhidos(const QStringList& arquivos, const QList<Extensao>& extensoes, const QString& avisoEmUso)
{
    return ouAvisa([&] {
        for (const QString& arquivo : arquivos) {
            if (platform::FileIsOpen(arquivo))
                throw emUso(arquivo, avisoEmUso);
            confere(arquivo, TamanhoArquivoBytes(arquivo), extensoes, "Andamento");
        }
        return arquivos;
    });
}

QStringList aceitaSoltos(const QMimeData& data, bool copia)
{
    const auto extensoes = readNow("Arquivo", listaExtensoes);
    return extensoes ? ouAvisa([&] { return Entrada(data, *extensoes).aceita(copia); }) : QStringList();
}

} // namespace quorvan::attachments
