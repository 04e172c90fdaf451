#pragma once

#include <QString>

namespace quorvan::files {

/// The account that a user sends with. Its connection is always encrypted.
struct ContaEmail {
    static constexpr int portaStartTls = 587;
    static constexpr int portaTlsDireto = 465;

    QString nome;
    QString email;
    QString servidor;
    int porta = portaStartTls;
    bool tlsDireto = false; ///< TLS from the first byte, in place of STARTTLS.
    QString usuario;        ///< Empty when the server asks for no login.
    QString senha;          ///< Empty when it has not been typed on this workstation.

    bool faltaSenha() const { return !usuario.isEmpty() && senha.isEmpty(); }
};

/// The password, protected with this workstation's key and tied to its user, server and login: whoever points the
/// stored account at a server of their own is not sent it. Empty when there is no key.
QString selaSenha(int codUser, const ContaEmail& conta);

/// Empty unless it was sealed on this workstation, for this user, server and login.
QString abreSenha(int codUser, const ContaEmail& conta, const QString& selada);

/// Whether a password that was sealed for one serves the other.
bool mesmoLogin(const ContaEmail& a, const ContaEmail& b);

bool isServidor(const QString& nome);

} // namespace quorvan::files
