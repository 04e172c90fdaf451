/*
 * Turns the panel's configuration, the list of extensions and file sizes into the rights to ask
 * for, the dialog's filters and the texts that the user reads. It works on its arguments alone,
 * without database or widgets.
 */
#include "attachments/rules.h"

#include "shared/text.h"

namespace quorvan::attachments {

QList<Direito> direitosDe(const Config& config, Acao acao)
{
    using enum Direito::Chave;
    static const QMap<Acao, QList<Direito>> usuais{
        {Acao::Adicionar, {{Regra::AdicionarArquivo}}},
        {Acao::Soltar, {{Regra::AdicionarArquivo}}},
        {Acao::Digitalizar, {{Regra::AdicionarArquivo}}},
        {Acao::Repositorio, {{Regra::AdicionarArquivo}}},
        {Acao::Remover, {{Regra::RemoverArquivo, Arquivo}}},
        {Acao::Renomear, {{Regra::AlterarTipoArquivo, Arquivo}}},
        {Acao::Restaurar, {{Regra::RestaurarArquivo, Registro}}},
    };
    // A host's entry replaces the usual one whole, so an empty list there asks for no right. An
    // action found in neither map also gets an empty list.
    return config.direitos.value(acao, usuais.value(acao));
}

QStringList filtrosDe(const QList<Extensao>& extensoes)
{
    QStringList filtros;
    QStringList todos;
    for (const Extensao& cada : extensoes) {
        todos << "*." + cada.extensao;
        filtros << QString("%1 (%2)").arg(cada.nome, todos.last());
    }
    // The dialog preselects the last filter, so this one must stay at the end. For pdf and jpg it
    // lists "*.pdf *.jpg".
    return filtros << QString("Todos Arquivos Liberados(%1)").arg(todos.join(' '));
}

QString chaveDaExtensao(const QString& arquivo)
{
    // Skips the character at position 0 and keeps up to four: ".xhtml" gives "xhtm".
    return files::extensao(arquivo).mid(1, 4);
}

std::optional<Extensao> extensaoDe(const QString& arquivo, const QList<Extensao>& extensoes)
{
    const QString chave = chaveDaExtensao(arquivo);
    for (const Extensao& cada : extensoes) {
        if (cada.extensao.compare(chave, Qt::CaseInsensitive) == 0)
            return cada;
    }
    return {};
}

QString textoDaContagem(qsizetype quantos)
{
    return quantos > 0 ? QString("%1 arquivo(s) encontrado(s)").arg(quantos) : "Nenhum arquivo encontrado";
}

namespace {

/// The bytes that a size written by TamanhoArquivoFormatado() reads as.
double bytesDoTexto(const QString& texto)
{
    static const QList<std::pair<QString, double>> unidades{
        {" GB", 1 << 30}, {" MB", 1 << 20}, {" KB", 1 << 10}, {" bytes", 1}};
    for (const auto& [unidade, fator] : unidades) {
        if (texto.endsWith(unidade))
            return QString(texto).chopped(unidade.size()).replace(u',', u'.').toDouble() * fator;
    }
    return 0;
}

} // namespace

QString recusaDoTamanho(qint64 limite, qint64 tamanho)
{
    QString textoLimite = TamanhoArquivoFormatado(limite);
    QString textoTamanho = TamanhoArquivoFormatado(tamanho);
    // Compares what the user would read, not the sizes themselves. If 10240 and 10241 both read as
    // "10 KB", the text names 10240 bytes and 10241 bytes instead.
    if (bytesDoTexto(textoTamanho) <= bytesDoTexto(textoLimite)) {
        textoLimite = QString::number(limite) + " bytes";
        textoTamanho = QString::number(tamanho) + " bytes";
    }
    return "Arquivo Deve ser menor que " + textoLimite + "\nTamanho Atual do arquivo é " + textoTamanho;
}

} // namespace quorvan::attachments
