/*
 * Removes a case after the user has confirmed it with the password. remove() first has the
 * password checked on a worker, and only a match starts the removal, from within that answer and
 * on the same loader. Input stays closed from the click until the whole chain ends, and each way
 * out opens it again. After a success the window finishes and calls the requester's removeu.
 */
#include "case/removalwindow.h"

#include "case/editqueries.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

namespace quorvan::cases {

namespace {

constexpr auto topico = "Remover Processo";

} // namespace

TFrmProcRemoveProcesso::TFrmProcRemoveProcesso(RemoveProcesso pedido)
    : Window("FrmProcRemoveProcesso")
    , m_pedido(std::move(pedido))
    , m_senha(new ui::PasswordEdit("BtnEdtSenha"))
{
    setTitle("Remover Processo", "Processo - Remover");
    QLabel* explanation =
        ui::label("MmIdentificacao", "Para completar a remoção do processo, por favor, informe sua senha.");
    explanation->setWordWrap(true);

    auto* commands = new ui::CommandBar("PnlComandos");
    m_remover = commands->addCommand("BtnRemover", "remove", "Remover", [this] { remove(); });
    setBody(ui::column(
        {ui::column({explanation, ui::captioned("Senha:", m_senha), ui::stretch}, 12, ui::margin), commands}, 0));
    resize(406, 236);
    m_senha->setFocus();

    // Enter goes through the button, so it does nothing while the button is disabled.
    connect(m_senha, &QLineEdit::returnPressed, m_remover, &QToolButton::click);
}

void TFrmProcRemoveProcesso::remove()
{
    // The password and the removal travel one after the other; a second click meanwhile starts nothing.
    if (m_remocao.isRunning())
        return;
    emAndamento(true);
    // The password is copied from the field before the work leaves for the worker, which must not
    // touch widgets.
    m_remocao.start([senha = m_senha->text()](db::Connection& db) { return confereSenha(db, senha); },
                    [this](bool confere) {
                        if (!confere) {
                            // Opened before the focus is set, since a disabled field takes none.
                            // The wrong password is then selected, ready to be typed over.
                            emAndamento(false);
                            messages::warn(topico, "Senha incorreta, verifique!");
                            m_senha->setFocus();
                            return m_senha->selectAll();
                        }
                        // Input is not opened between the two trips, so the password cannot change
                        // while the removal runs.
                        TExecRaisErrorQuery("Remover processo")
                            .executaQuery(m_remocao, removeProcesso(m_pedido.codPasta),
                                          [this](const TExecRaisErrorQuery::Answer& resposta) {
                                              emAndamento(false);
                                              // After a failed removal the window stays, with its
                                              // input open for another try.
                                              if (!resposta.outcome)
                                                  return;
                                              finish();
                                              // Called last, and only after a success; m_pedido is
                                              // a member, so the window has to outlive finish().
                                              m_pedido.removeu();
                                          });
                    },
                    [this](const QString& error) {
                        emAndamento(false);
                        messages::error(topico, error);
                    });
}

void TFrmProcRemoveProcesso::emAndamento(bool sim)
{
    m_senha->setEnabled(!sim);
    m_remover->setEnabled(!sim);
}

} // namespace quorvan::cases
