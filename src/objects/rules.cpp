/*
 * Builds the Portuguese wording for removal questions and description labels from plain values,
 * without touching records.
 */
#include "objects/rules.h"

#include "shared/text.h"

namespace quorvan::objects {

QString perguntaRemocao(const QString& palavra, int quantos)
{
    if (quantos == 1) {
        return "Deseja remover estae " + palavra
             + "?\nLembre-se, O servidor irá mante-lo por 20 dias\n"
               "Caso continue excluido, será removido permanentemente!";
    }
    return QString("Deseja remover estes %1 %2?\n").arg(quantos).arg(palavra)
         + "Lembre-se, O servidor irá mante-los por 20 dias\nCaso continue excluido, será removido permanentemente!";
}

QString rotuloDescricao(const QString& caption)
{
    // The cleaned text only decides whether anything is there; a caption that passes is returned
    // exactly as it came.
    return limpaTexto(caption).isEmpty() ? QString("Descrição") : caption;
}

} // namespace quorvan::objects
