/*
 * Drives the e-mail composer as a user would, then checks what the SMTP test server received or
 * what the database kept. Each test builds its own office and opens the composer through
 * abreEmail. Dialog texts are taken after a step, so an expected list covers what came up since
 * the last take. saveAccount needs the account window open already, either through BtnConta or
 * because a send was turned down for want of a usable account.
 */
#include "files/fixture.h"
#include "files/mail/compose.h"
#include "files/mail/queries.h"
#include "files/uploads.h"
#include "shared/temptree.h"
#include "support/smtpserver.h"
#include "ui/cards/cardlist.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QListWidget>

using namespace quorvan;
using namespace quorvan::files;

namespace {

QString digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

void saveAccount(const ContaEmail& conta)
{
    QWidget* window = test::window("FrmContaEmail");
    test::type(window, "EdtNome", conta.nome);
    test::type(window, "EdtEmail", conta.email);
    test::type(window, "EdtServidor", conta.servidor);
    test::type(window, "EdtPorta", QString::number(conta.porta));
    test::type(window, "EdtUsuario", conta.usuario);
    test::type(window, "EdtSenha", conta.senha);
    test::screenshot(window, "mail-account");
    test::click(window, "BtnSalvar");
}

// Waits for the transfers too, so a caller can check dialogs and the server's messages right after
// it. A test that has to act while the mail is still going out must click BtnEnviar itself.
void send(QWidget* composer)
{
    test::click(composer, "BtnEnviar");
    test::finishTransfers();
}

// Reads the account through the program's own contaEmail, so the result is the password as the
// program would get it, and empty when the stored one can't be used.
QString storedPassword()
{
    return contaEmail(*Session::current().pool()->acquire()).senha;
}

} // namespace

class Mail : public QObject {
    Q_OBJECT

private slots:
    void mailsTheFilesOfARecord()
    {
        FilesOffice office;
        office.useAzure();
        const test::SmtpServer server;
        QByteArray large(1 << 20, 0);
        // uchar wraps after 255, so the 1,048,576 bytes run through all 256 values 4096 times,
        // zeros and line breaks included, and the digest would show a byte changed on the way.
        std::iota(large.begin(), large.end(), uchar(0));
        const TipoEscolhido procuracao{FilesOffice::procuracao};
        UploadFileComBD({office.origem, office.local("a.pdf", large), {FilesOffice::contestacao}});
        for (const char* content : {"sent", "kept back", "removed"})
            UploadFileComBD({office.origem, office.local(content + QString(".docx"), content), procuracao});
        test::finishTransfers();
        office.sql("update Db_Arquivo set Bit_Ativo = false where Nome_Original like '%removed.docx'");

        const QString assunto = "Contestação - Ação de cobrança nº 1002345-67.2024 (2ª Vara Cível)";
        abreEmail({.assunto = assunto,
                   .mensagem = "Prezados,\n\nSeguem a contestação e a procuração.",
                   .tabelaOrigem = "Db_Andamento",
                   .codOrigem = office.origem.codigo,
                   .codPasta = 1},
                  nullptr);
        QWidget* composer = test::window("FrmEmail");
        QCOMPARE(composer->windowTitle(), "Email - Modulo de Consulta");
        // Neither a recipient nor an account exists yet, and the one dialog names the recipient:
        // that check comes first.
        send(composer);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - E-mail: Informe ao menos um destinatário."});

        // Of all clients, only the case's own is offered.
        test::type(composer, "EdtFiltroContato", "cliente");
        QCOMPARE(test::child<ui::CardList>(composer, "ScrollContato")->cards().size(), 1);
        test::press(test::child(composer, "EdtFiltroContato"), Qt::Key_Return);
        test::child<QLineEdit>(composer, "EdtFiltroContato")->clear();
        const QString cliente = office
                                    .scalar("select Email from Db_PessoaEmail join Db_Processo "
                                            "on Cod_Cliente = Cod_Pessoa where Cod_Pasta = 1")
                                    .toString();
        test::type(composer, "EdtCc", "Rui <rui@b.example>, ana@b.example");
        test::type(composer, "EdtCco", "arquivo@b.example");
        auto* anexos = test::child<QListWidget>(composer, "lstArquivo");
        QCOMPARE(anexos->count(), 3);
        // Space ticks the contestação and the first procuração. The third row, "kept back", stays
        // unticked and must be absent from what the server received.
        for (const int row : {0, 1}) {
            anexos->setCurrentRow(row);
            test::press(anexos, Qt::Key_Space);
        }

        send(composer);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - E-mail: Configure a sua conta de e-mail antes de enviar."});
        saveAccount(server.account());
        test::screenshot(composer, "mail-composer");
        send(composer);
        QVERIFY(!test::findWindow("FrmEmail"));
        QCOMPARE(test::entriesOf(tempFolder(TempFolder::Envio)), QStringList());

        QCOMPARE(server.messages().size(), 1);
        const QJsonObject received = server.messages().first();
        // The envelope holds all four addresses, the blind copy among them, while the bcc header
        // has to be missing. Rui's display name is dropped from both the envelope and the cc
        // header.
        QCOMPARE(received["recipients"].toString(), cliente + " rui@b.example ana@b.example arquivo@b.example");
        QCOMPARE(received["headers"]["from"].toString(), "Helena Conceição <helena@escritorio.example>");
        QCOMPARE(received["headers"]["to"].toString(), cliente);
        QCOMPARE(received["headers"]["cc"].toString(), "rui@b.example, ana@b.example");
        QVERIFY(received["headers"]["bcc"].isUndefined());
        QCOMPARE(received["headers"]["subject"].toString(), assunto);
        QCOMPARE(received["text"].toString(), "Prezados,\r\n\r\nSeguem a contestação e a procuração.");
        // Attachments are named after the type chosen at upload, with the original extension:
        // a.pdf arrives as Contestação.pdf.
        QCOMPARE(received["files"].toObject(),
                 QJsonObject({{"Contestação.pdf", digest(large)}, {"Procuração.docx", digest("sent")}}));
        QVERIFY(received["wellFormed"].toBool());
    }

    void aFailedSendKeepsTheMessage()
    {
        FilesOffice office;
        const test::SmtpServer server;
        const storage::BlobId blob{"publicacao", "Diário 12.pdf"};
        abreEmail({.assunto = "Modulo de Publicação", .arquivoUnico = blob}, nullptr);
        QWidget* composer = test::window("FrmEmail");
        QCOMPARE(test::child<QListWidget>(composer, "lstArquivo")->item(0)->text(), "Arquivo sem nome");
        test::type(composer, "EdtPara", "a@b.example; unknown@b.example");
        test::type(composer, "MmMensagem", "Segue.");
        ContaEmail wrong = server.account();
        wrong.senha = "errada";
        test::click(composer, "BtnConta");
        saveAccount(wrong);

        send(composer);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Não foi possivel localizar pasta na nuvem"});
        // The first send failed on the missing blob, not on the wrong password, so the attachment
        // is fetched before the logon to the server. With the blob in place the password comes to
        // light.
        Session::current().store()->upload(office.local("diario", "pdf"), blob);
        send(composer);
        QVERIFY(office.dialogs.takeTexts().join("").contains("recusou o usuário ou a senha"));
        test::click(composer, "BtnConta");
        saveAccount(server.account());

        // Closed while it sends, it comes back.
        test::child<QToolButton>(composer, "BtnEnviar")->click();
        // send() would have waited for the result and left nothing under way to close on, hence
        // the bare click above.
        composer->close();
        QVERIFY(!composer->isVisible());
        test::finishTransfers();
        QVERIFY(office.dialogs.take().value(0).details.contains("No such user unknown@b.example"));
        QCOMPARE(server.messages().size(), 0);

        // The answer has to be set before abreEmail asks. With Não the unsent message stays, and
        // the request for a new one yields the same composer.
        office.dialogs.answer("Não");
        abreEmail({}, nullptr);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - E-mail: Descartar o e-mail que não foi enviado?"});
        QCOMPARE(test::window("FrmEmail"), composer);

        test::type(composer, "EdtPara", "a@b.example");
        send(composer);
        const QJsonObject received = server.messages().value(0);
        QCOMPARE(received["text"].toString(), "Segue.");
        QCOMPARE(received["files"].toObject(), QJsonObject({{blob.name, digest("pdf")}}));
    }

    void thePasswordServesOnlyItsWorkstationAndServer()
    {
        test::Office office;
        const ContaEmail conta{
            .email = "a@b.example", .servidor = "smtp.b.example", .usuario = "a", .senha = "segredo"};
        abreEmail({.mensagem = "Texto"}, nullptr);
        abreEmail({}, nullptr); // An untouched one gives way without a question.
        QWidget* composer = test::window("FrmEmail");
        test::click(composer, "BtnConta");
        saveAccount(conta);
        QCOMPARE(storedPassword(), "segredo");
        // The part after the last colon is Base64. Checking both the raw text and its decoded
        // bytes catches a password stored plainly or merely encoded.
        const QByteArray stored = office.scalar("select Senha_Protegida from Tb_ContaEmailSenha").toString().toLatin1();
        QVERIFY(!(stored + QByteArray::fromBase64(stored.split(':').last())).contains("segredo"));

        // What another workstation sealed is as unreadable here as this, and is left alone.
        office.sql("update Tb_ContaEmailSenha set Senha_Protegida = replace(Senha_Protegida, ':', ':AAAA')");
        test::type(composer, "EdtPara", "c@d.example");
        send(composer);
        QVERIFY(office.dialogs.takeTexts().join("").contains("digite a senha neste computador"));
        saveAccount(conta);
        test::click(composer, "BtnConta");
        saveAccount(conta);
        QCOMPARE(storedPassword(), "segredo");
        // Three saves, two rows: the altered one stays, the second save added a row of this
        // workstation's own, and the third overwrote that.
        QCOMPARE(office.scalar("select count(*) from Tb_ContaEmailSenha").toInt(), 2);

        // The password is tied to the server it was saved for. With another Servidor in the
        // account row it reads as empty, so it can't be sent there.
        office.sql("update Tb_ContaEmail set Servidor = 'thief.example'");
        QCOMPARE(storedPassword(), "");
    }
};

QUORVAN_TEST_MAIN(Mail)
#include "tst_mail.moc"
