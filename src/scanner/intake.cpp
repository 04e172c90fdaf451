/*
 * Takes image files from a file dialog or from a drop, and refuses the whole lot if one of them is
 * unfit. The dialog path looks for files that are in use; the drop path gives its rules and
 * messages to drop::recebe(), which calls back the name check.
 */
#include "scanner/intake.h"

#include "platform/files.h"
#include "shared/drop.h"
#include "shared/messages.h"

#include <QFileDialog>

namespace quorvan::scanner {

namespace {

constexpr char inacessivel[] =
    "Não foi possivel acessar o arquivo %1.\n\n"
    "Verifique se o arquivo esta disponivel, se não esta aberto na memoria ou tente copiar para outra pasta.\n\n"
    "Caso esteja acessando a(s) imagen(s) do celular, verifique se as pastas estão acessíveis para outras aplicações.";

// Judges the name alone, in either case of letters: "foto.jpeg" passes and "foto.png" is refused.
// Whether the content can be read shows only when the page is imported.
void exigeNomeDeImagem(const QString& arquivo, qint64 /*tamanho*/)
{
    const QString extensao = QFileInfo(arquivo).suffix().left(4).toUpper();
    if (!extensao.contains("JPEG") && !extensao.contains("JPG") && !extensao.contains("BMP"))
        throw drop::Recusa{"Apenas JPG, JPEG e BMP são liberados para uso na digitaliação!"};
}

} // namespace

QStringList escolheImagens(QWidget* parent)
{
    // Also passed as the selected filter, so the dialog opens on all three types although this
    // entry stands last.
    QString todas = "BMP-JPEG-JPG (*.bmp *.jpeg *.jpg)";
    const QStringList arquivos =
        QFileDialog::getOpenFileNames(parent, "Adicionar imagem", QDir::homePath(),
                                      "Imagem BMP (*.bmp);;Imagem JPG (*.jpg);;Imagem JPEG (*.jpeg);;" + todas, &todas);
    const auto preso = std::ranges::find_if(arquivos, platform::FileIsOpen);
    // A cancelled dialog also ends here, with an empty list and no message.
    if (preso == arquivos.end())
        return arquivos;
    const drop::Recusa recusa = drop::emUso(inacessivel, *preso);
    messages::warn(recusa.topico, recusa.texto);
    return {};
}

QStringList recebeImagens(const QMimeData& dados)
{
    return drop::recebe(dados, {.originalLivre = true,
                                .semNome = {{"imagem.jpg", "image/jpeg"}, {"imagem.bmp", "image/bmp"}},
                                .textoFormatado = "Não é possivel enviar texto como arquivo para nuvem,",
                                .avisoEmUso = inacessivel,
                                .confere = exigeNomeDeImagem});
}

} // namespace quorvan::scanner
