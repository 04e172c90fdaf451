/*
 * Binds a sealed mail password to its user, server, port and login by sealing them together, so
 * that abreSenha yields it only for the same account.
 */
#include "files/mail/account.h"

#include "platform/secrets.h"

#include <QRegularExpression>
#include <QUrl>

namespace quorvan::files {

namespace {

// Percent-encoding leaves no space or line break inside a part, so the separators stay
// unambiguous.
QString destino(int codUser, const ContaEmail& conta)
{
    const QByteArrayList partes{QByteArray::number(codUser), QUrl::toPercentEncoding(conta.servidor.toLower()),
                                QByteArray::number(conta.porta), QUrl::toPercentEncoding(conta.usuario)};
    return partes.join(' ') + '\n';
}

} // namespace

QString selaSenha(int codUser, const ContaEmail& conta)
{
    return platform::protect(destino(codUser, conta) + conta.senha);
}

QString abreSenha(int codUser, const ContaEmail& conta, const QString& selada)
{
    const QString aberta = platform::unprotect(selada);
    const QString esperado = destino(codUser, conta);
    // A seal made for another destination gives an empty password.
    return aberta.startsWith(esperado) ? aberta.mid(esperado.size()) : QString();
}

// The same user code on both sides leaves only server, port and login to compare; passwords are
// ignored.
bool mesmoLogin(const ContaEmail& a, const ContaEmail& b)
{
    return destino(0, a) == destino(0, b);
}

bool isServidor(const QString& nome)
{
    static const QRegularExpression host(R"(\A[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\z)");
    return host.match(nome).hasMatch();
}

} // namespace quorvan::files
