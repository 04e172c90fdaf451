#pragma once

#include "files/mail/compose.h"
#include "files/mail/sending.h"
#include "shared/loader.h"
#include "ui/window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quorvan::files {

class AttachmentList;

/// The e-mail composer. It holds the message until the server has taken it: closed during the sending it only hides,
/// and it comes back as it was when the sending fails or is cancelled.
class TFrmEmail : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmEmail(const NovoEmail& email);

    bool isSending() const { return m_sending; }

protected:
    bool mayClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createFields();
    QLayout* createLists(int codPasta);
    QWidget* createCommands();

    void loadRemetente();
    void editaConta(const ContaEmail& conta);
    void incluiDestinatario(const QString& email);
    bool confereDestinatarios();
    void envia();
    void enviaPela(const ContaEmail& conta);
    void setSending(bool sending);

    bool m_sending = false;

    QLabel* m_remetente;
    QLineEdit* m_para;
    QLineEdit* m_cc;
    QLineEdit* m_cco;
    QLineEdit* m_destino; ///< Of those three, the one that a chosen contact goes to.
    QLineEdit* m_assunto;
    QPlainTextEdit* m_mensagem;
    AttachmentList* m_anexos;
    QWidget* m_body;
    Loader m_conta;
    /// The account, read again for a command.
    Loader m_leitura;
};

} // namespace quorvan::files
