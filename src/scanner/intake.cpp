#include "scanner/intake.h"

#include "platform/files.h"
#include "shared/messages.h"
#include "shared/temptree.h"

#include <QFileDialog>
#include <QMimeData>

namespace quorvan::scanner {

namespace {

/// Empty when all can be read.
QString inacessivel(const QStringList& arquivos)
{
    const auto preso = std::ranges::find_if(arquivos, platform::FileIsOpen);
    if (preso == arquivos.end())
        return {};
    return "Não foi possivel acessar o arquivo " + *preso
         + ".\n\nVerifique se o arquivo esta disponivel, se não esta aberto na memoria ou tente copiar para outra "
           "pasta.\n\nCaso esteja acessando a(s) imagen(s) do celular, verifique se as pastas estão acessíveis para "
           "outras aplicações.";
}

bool temNomeDeImagem(const QString& arquivo)
{
    const QString extensao = QFileInfo(arquivo).suffix().left(4).toUpper();
    return extensao.contains("JPEG") || extensao.contains("JPG") || extensao.contains("BMP");
}

Soltura recebeArquivos(const QStringList& arquivos)
{
    if (!std::ranges::all_of(arquivos, temNomeDeImagem))
        return {.recusa = "Apenas JPG, JPEG e BMP são liberados para uso na digitaliação!"};
    if (const QString recusa = inacessivel(arquivos); !recusa.isEmpty())
        return {.recusa = recusa, .topico = "Aviso"};

    Soltura soltura;
    for (const QString& arquivo : arquivos) {
        soltura.copias << freshTempPath(TempFolder::Envio, QFileInfo(arquivo).fileName());
        if (QFile original(arquivo); !original.copy(soltura.copias.last()))
            return {.recusa = erroAoSoltar(original.errorString())};
    }
    return soltura;
}

/// An attachment that a mail program offers by its bytes alone.
Soltura recebeConteudo(const QMimeData& dados)
{
    for (const QString tipo : {"jpeg", "bmp"}) {
        if (!dados.hasFormat("image/" + tipo))
            continue;
        const QString copia = freshTempPath(TempFolder::Envio, "imagem." + tipo);
        if (!platform::writePrivateFile(copia, dados.data("image/" + tipo)))
            return {.recusa = erroAoSoltar("Não foi possível gravar a imagem.")};
        return {.copias = {copia}};
    }
    return {};
}

} // namespace

QStringList escolheImagens(QWidget* parent)
{
    QString todas = "BMP-JPEG-JPG (*.bmp *.jpeg *.jpg)";
    const QStringList arquivos =
        QFileDialog::getOpenFileNames(parent, "Adicionar imagem", QDir::homePath(),
                                      "Imagem BMP (*.bmp);;Imagem JPG (*.jpg);;Imagem JPEG (*.jpeg);;" + todas, &todas);
    const QString recusa = inacessivel(arquivos);
    if (recusa.isEmpty())
        return arquivos;
    messages::warn("Aviso", recusa);
    return {};
}

Soltura recebe(const QMimeData& dados)
{
    const QList<QUrl> enderecos = dados.urls();
    if (dados.hasHtml() || !std::ranges::all_of(enderecos, &QUrl::isLocalFile))
        return {.recusa = "Não é possivel efetuar download de arquivo direto da Internet com o drop. Salve o arquivo e "
                          "transfira para a aplicação"};
    if (dados.hasFormat("text/rtf") || dados.hasFormat("text/richtext") || dados.hasFormat("application/rtf"))
        return {.recusa = "Não é possivel enviar texto como arquivo para nuvem,"};

    QStringList arquivos;
    for (const QUrl& endereco : enderecos)
        arquivos << endereco.toLocalFile();
    return arquivos.isEmpty() ? recebeConteudo(dados) : recebeArquivos(arquivos);
}

QString erroAoSoltar(const QString& motivo)
{
    return "Ocorreu um erro ao \"droppar\" o arquivo: " + motivo + "\nTente novamente!";
}

} // namespace quorvan::scanner
