#include "shared/bankslip.h"

#include <QRegularExpression>

#include <algorithm>

namespace quorvan {

QString limpaCodigo(const QString& text)
{
    static const QRegularExpression separadores(R"([-|!,.;\s])");
    return QString(text).remove(separadores);
}

bool codigoDeBoleto(const QString& codigo)
{
    const qsizetype digitos = codigo.size();
    return (digitos == 44 || digitos == 47 || digitos == 48)
        && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString agrupaCodigo(const QString& codigo)
{
    if (!codigoDeBoleto(codigo))
        return codigo;
    if (codigo.size() == 47)
        return QString("%1.%2 %3.%4 %5.%6 %7 %8")
            .arg(codigo.mid(0, 5), codigo.mid(5, 5), codigo.mid(10, 5), codigo.mid(15, 6), codigo.mid(21, 5),
                 codigo.mid(26, 6), codigo.mid(32, 1), codigo.mid(33));
    if (codigo.size() == 48)
        return QString("%1-%2 %3-%4 %5-%6 %7-%8")
            .arg(codigo.mid(0, 11), codigo.mid(11, 1), codigo.mid(12, 11), codigo.mid(23, 1), codigo.mid(24, 11),
                 codigo.mid(35, 1), codigo.mid(36, 11), codigo.mid(47, 1));
    return codigo;
}

} // namespace quorvan
