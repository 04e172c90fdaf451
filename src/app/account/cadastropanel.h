#pragma once

#include "app/account/queries.h"
#include "shared/loader.h"

#include <QWidget>

class QLineEdit;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::ui {
class ButtonEdit;
class PasswordEdit;
} // namespace quorvan::ui

namespace quorvan::app {

class StatusLine;
class TFrmLogin;

/// The login window's panel that opens an account. The directory alone decides what is required and valid.
class CadastroPanel : public QWidget {
    Q_OBJECT

public:
    explicit CadastroPanel(TFrmLogin* login);

private:
    void createLayout();
    int codMunicipio() const;
    QString cep() const;
    void buscaCep();

    NovaConta conta() const;
    void cadastra();
    void handOver(const NovaConta& conta);

    TFrmLogin* m_login;
    QLineEdit* m_nome;
    QLineEdit* m_cpf;
    QLineEdit* m_telefone;
    QLineEdit* m_email;
    QLineEdit* m_apelido;
    ui::PasswordEdit* m_senha;
    ui::ButtonEdit* m_cep;
    QLineEdit* m_endereco;
    QLineEdit* m_numero;
    QLineEdit* m_complemento;
    QLineEdit* m_bairro;
    search::LookupField* m_municipio;
    StatusLine* m_status;
    int m_codMunicipio = 0; ///< The last one chosen.
    Loader m_cadastro;
};

} // namespace quorvan::app
