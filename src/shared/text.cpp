/*
 * Cleans and formats short texts, each function working on a copy and leaving its argument as it
 * was. The larger ones are chains of the small ones, so a change to RemoveEspacos(),
 * RemoveQuebra() or quebrasLf() reaches them too, and the order of the links decides the result.
 */
#include "shared/text.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quorvan {

QString RemoveEspacos(const QString& texto)
{
    static const QRegularExpression blanks(" {2,}");
    return QString(texto).replace(blanks, " ");
}

QString RemoveQuebra(const QString& texto)
{
    return QString(texto).replace("\r\n", " ");
}

QString quebrasCrLf(const QString& texto)
{
    // Going through LF first keeps an existing CR LF from becoming CR CR LF.
    return quebrasLf(texto).replace(u'\n', "\r\n");
}

QString quebrasLf(const QString& texto)
{
    // The pair goes first; otherwise its CR would become a second line break.
    return QString(texto).replace("\r\n", "\n").replace(u'\r', u'\n');
}

QString arrumaDescricao(const QString& texto)
{
    return RemoveQuebra(quebrasCrLf(RemoveEspacos(texto))).trimmed();
}

QString limpaTexto(const QString& texto)
{
    return RemoveEspacos(texto).trimmed();
}

QString emUmaLinha(const QString& texto)
{
    // Blanks are collapsed last, so "a \r\n b" ends as "a b", where arrumaDescricao() leaves three
    // blanks.
    return limpaTexto(RemoveQuebra(texto).replace('\n', ' ').replace('\r', ' '));
}

QString minusculasAscii(const QString& texto)
{
    QString result = texto;
    for (QChar& character : result) {
        if (character >= u'A' && character <= u'Z')
            character = QChar(character.unicode() + (u'a' - u'A'));
    }
    return result;
}

QString RemoveAcento(const QString& texto)
{
    // The two tables run in parallel: a character found in the first becomes the one at the same
    // index in the second, so both must keep the same length.
    constexpr QStringView accented = u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ";
    constexpr QStringView plain = u"aaeouaoaeioucuAAEOUAOAEIOUCU";
    constexpr QStringView signs = u"!?#$%&*(),|_=+/ ";

    QString result = texto;
    for (QChar& character : result) {
        if (const qsizetype index = accented.indexOf(character); index >= 0)
            character = plain[index];
        else if (signs.contains(character))
            character = '-';
    }
    return result;
}

QString UnQuote(const QString& texto)
{
    const QString rest = texto.startsWith('\'') ? texto.mid(1) : texto;
    return rest.endsWith('\'') ? rest.chopped(1) : rest;
}

QString SomenteNumero(const QString& texto)
{
    static const QRegularExpression others("[^0-9]");
    return QString(texto).remove(others);
}

QString TamanhoArquivoFormatado(qint64 bytes)
{
    static const QRegularExpression idleZeros(R"(\.?0+$)");
    for (const auto& [size, unit] : {std::pair{1 << 30, " GB"}, {1 << 20, " MB"}, {1 << 10, " KB"}}) {
        // 1536 gives "1.50", then "1.5", then "1,5 KB". The comparison is strict, so exactly 1024
        // stays "1024 bytes".
        if (bytes > size)
            return QString::number(double(bytes) / size, 'f', 2).remove(idleZeros).replace('.', ',') + unit;
    }
    return QString::number(bytes) + " bytes";
}

qint64 TamanhoArquivoBytes(const QString& arquivo)
{
    const QFileInfo file(arquivo);
    return file.exists() ? file.size() : -1;
}

} // namespace quorvan
