/*
 * Keeps the last remembered login in one file and the first-access answer in another.
 * LeituraConfig() turns to the answer only while no login file exists, and SalvaConfig() creates
 * that file, which ends the first-access path.
 */
#include "app/rememberedlogin.h"

#include "platform/paths.h"
#include "shared/envelope.h"
#include "shared/messages.h"

#include <QFile>

namespace quorvan::app {

namespace {

/// The answers as their file holds them.
constexpr int contaExistente = 100;
constexpr int novoCliente = 101;

QString loginFile()
{
    return platform::PastaTemporaria() + "/Login.inf";
}

// Asks once and stores the answer, so later calls read the file. An unreadable file counts as an
// empty record and does not bring the question back.
bool isNovoCliente()
{
    const QString path = platform::PastaTemporaria() + "/SELPRIMEIROACESSO.inf";
    if (QFile::exists(path))
        return readEnvelope(path).value_or(EnvelopeRecord()).integer("RESULTMESSAGE") == novoCliente;

    const messages::Answer answer = messages::show(
        {.icon = messages::Icon::Question,
         .caption = messages::caption("Primeiro acesso"),
         .instruction = "Escolha um tipo de acesso",
         .buttons = {"Vou acessar uma conta já existente", "Sou um novo cliente e desejo criar uma conta"},
         .commandLinks = true});
    // Button 1 is the second choice; any other result is stored as an existing account.
    const bool novo = answer.button == 1;
    EnvelopeRecord record;
    record.setInteger("RESULTMESSAGE", novo ? novoCliente : contaExistente);
    writeEnvelope(path, record);
    return novo;
}

} // namespace

InicioLogin LeituraConfig()
{
    if (!QFile::exists(loginFile()))
        return {.bitChamaCadastro = isNovoCliente()};

    const EnvelopeRecord record = readEnvelope(loginFile()).value_or(EnvelopeRecord());
    return {.lembradas = {record.text("USER"), record.secret("SENHA")}};
}

void SalvaConfig(const Credenciais& credenciais, int codUsuario)
{
    EnvelopeRecord record;
    record.setText("USER", credenciais.login);
    record.setSecret("SENHA", credenciais.senha);
    record.setInteger("CODUSUARIO", codUsuario);
    writeEnvelope(loginFile(), record);
}

} // namespace quorvan::app
