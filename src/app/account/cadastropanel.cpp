/*
 * Collects the data of a new account, helps to fill in the address and creates the account in the
 * directory. buscaCep() opens a search whose callbacks write back into the fields. cadastra()
 * takes a copy of the form, connects and creates the account in two background tasks on one
 * Loader, then handOver() passes the new credentials to the logon panel. The municipality is held
 * as a code beside its field, so the two have to be kept in step.
 */
#include "app/account/cadastropanel.h"

#include "app/account/fields.h"
#include "app/loginwindow.h"
#include "app/logonpanel.h"
#include "app/statusline.h"
#include "search/lookupfield.h"
#include "shared/connectionsettings.h"
#include "shared/navigation.h"
#include "shared/requests/cep.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

namespace quorvan::app {

namespace {

constexpr int gap = 6;

search::LookupField* municipioField()
{
    using search::LookupField;
    auto* field =
        new LookupField("btnedtMunicipio", {.fonte = search::pesquisaRapidaSemPasta("FN_SYS_Pesquisa_Municipio"),
                                            .minimo = 1,
                                            .escape = LookupField::Escape::Limpa,
                                            .botao = LookupField::Botao::Lista,
                                            .banco = directoryPool});
    // The lookup is also a line edit, so it gets the same placeholder and blank handling as the
    // plain fields.
    makeTextField(field, "Município");
    return field;
}

} // namespace

CadastroPanel::CadastroPanel(TFrmLogin* login)
    : QWidget(login)
    , m_login(login)
    , m_nome(textField("EdtNome", "Nome"))
    , m_cpf(cpfField("EdtCpf"))
    , m_telefone(textField("EdtTelefone", "Telefone", " ()+-"))
    , m_email(textField("edtEmail", "E-Mail"))
    , m_apelido(textField("EdtApelido", "Apelido"))
    , m_senha(passwordField("BtnEdtSenhaCadastro", "Senha"))
    , m_cep(new ui::ButtonEdit("BtnEdtCep"))
    , m_endereco(textField("EdtEndereco", "Endereço"))
    , m_numero(textField("EdtNumero", "Numero"))
    , m_complemento(textField("EdtComplemento", "Complemento"))
    , m_bairro(textField("EdtBairro", "Bairro"))
    , m_municipio(municipioField())
    , m_status(new StatusLine("LblStatusProgressCadastro"))
{
    setObjectName("PnlCadastro");
    // These are the characters that can be typed besides digits. The dash is not among them; it
    // comes from the input mask that buscaCep() sets.
    makeTextField(m_cep, "CEP", ",.");
    createLayout();
    setFocusProxy(m_nome);

    connect(m_senha, &QLineEdit::returnPressed, this, &CadastroPanel::cadastra);
    connect(m_senha, &QLineEdit::textEdited, m_status, &QLabel::clear);
    connect(m_senha, &ui::ButtonEdit::buttonClicked, m_status, &QLabel::clear);
    connect(m_cep, &ui::ButtonEdit::buttonClicked, this, &CadastroPanel::buscaCep);
    // Enter searches only when there is something to search for, whereas the button opens the
    // search even with an empty CEP.
    connect(m_cep, &QLineEdit::returnPressed, this, [this] {
        if (!cep().isEmpty())
            buscaCep();
    });
    // Only a choice from the lookup updates the code; editing the text does not.
    connect(m_municipio, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codMunicipio = escolha.codigo; });
}

void CadastroPanel::createLayout()
{
    QPushButton* cadastrar = ui::button("BtnCadastro", "Criar conta", "primary");
    connect(cadastrar, &QPushButton::clicked, this, &CadastroPanel::cadastra);

    setLayout(ui::column({ui::label({}, "Dados pessoais", "group"),
                          m_nome,
                          ui::row({m_cpf, m_telefone}, gap),
                          m_email,
                          ui::row({{m_apelido, 1}, {m_senha, 1}}, gap),
                          ui::label({}, "Endereço", "group"),
                          ui::row({{m_cep, 3}, {m_endereco, 5}}, gap),
                          ui::row({{m_numero, 3}, {m_complemento, 5}}, gap),
                          ui::row({{m_bairro, 3}, {m_municipio, 5}}, gap),
                          cadastrar,
                          {m_status, 1}},
                         gap));
}

int CadastroPanel::codMunicipio() const
{
    // m_codMunicipio outlives the text it was chosen with. If code 35 is chosen and the field is
    // then emptied, the result is 0 and not 35.
    return m_municipio->argumento().isEmpty() ? 0 : m_codMunicipio;
}

QString CadastroPanel::cep() const
{
    // An emptied mask keeps its dash.
    return m_cep->text() == "-" ? QString() : m_cep->text();
}

void CadastroPanel::buscaCep()
{
    // Used when the search yields an address: it fills all but the CEP, the number and the
    // complement.
    const auto achouEndereco = [this](const EnderecoCep& achado) {
        m_endereco->setText(achado.endereco);
        m_bairro->setText(achado.bairro);
        m_municipio->load(achado.codMunicipio, achado.municipio);
        // Stored here as well as loaded into the field, so that codMunicipio() answers with the
        // municipality now shown.
        m_codMunicipio = achado.codMunicipio;
    };
    const auto achouCep = [this](const EnderecoCep& achado) {
        // The mask goes in before the text, so that the digits fall into its places: 12345678
        // shows as 12345-678. It stays on the field afterwards, which is why cep() has to deal
        // with an emptied mask.
        m_cep->setInputMask("99999-999");
        m_cep->setText(achado.cep);
        m_bairro->setText(achado.bairro);
    };
    const auto faltou = [this](AbreBuscaCep::Campo campo) {
        using enum AbreBuscaCep::Campo;
        (campo == Endereco ? m_endereco : campo == Bairro ? m_bairro : m_municipio)->setFocus();
    };
    // The search is given cep() and codMunicipio() rather than the raw members, so a bare dash
    // counts as empty and a cleared municipality as 0.
    Navigation::open(AbreBuscaCep{.digitado = {cep(), m_endereco->text(), m_bairro->text(), codMunicipio()},
                                  .banco = AbreBuscaCep::Banco::Diretorio,
                                  .achouEndereco = {this, achouEndereco},
                                  .achouCep = {this, achouCep},
                                  .faltou = {this, faltou}},
                     this);
}

NovaConta CadastroPanel::conta() const
{
    // Most fields go out as they stand. The CPF loses its punctuation, so 111.222.333-44 is sent
    // as 11122233344, and the e-mail loses its outer blanks. The password is not altered.
    return {.nome = m_nome->text(),
            .cpf = semPontuacao(m_cpf->text()),
            .telefone = m_telefone->text(),
            .email = m_email->text().trimmed(),
            .endereco = m_endereco->text(),
            .numero = m_numero->text(),
            .complemento = m_complemento->text(),
            .bairro = m_bairro->text(),
            .codMunicipio = codMunicipio(),
            .cep = cep(),
            .apelido = m_apelido->text(),
            .senha = m_senha->text()};
}

void CadastroPanel::cadastra()
{
    // Never cancelled or repeated: an office could be taken without the user learning of it.
    if (m_cadastro.isRunning())
        return;
    const auto failed = [this](const QString& error) {
        m_status->showError("Não foi possivel efetuar o cadastro, tente novamente.", error);
    };
    // Runs once the connection is open and starts the second task on the same Loader. The form was
    // copied at the click, so edits made while connecting affect neither the account created nor
    // the credentials handed over. The shared pointer carries the connection from one task to the
    // next and keeps it open until the last holder is gone.
    const auto create = [this, failed, conta = conta()](const std::shared_ptr<db::Connection>& directory) {
        m_status->showText("Conectado, efetuando cadastro!");
        m_cadastro.startTask([directory, conta](std::stop_token) { return criaConta(*directory, conta); },
                             [this, conta](const RespostaCadastro& resposta) {
                                 // A refusal by the directory is an ordinary reply with its
                                 // reason; only errors thrown by a task go to failed.
                                 resposta.criada ? handOver(conta) : m_status->showError(resposta.motivo);
                             },
                             failed);
    };
    m_status->showText("Criando conexão com o banco de dados");
    m_cadastro.startTask([](std::stop_token) { return std::make_shared<db::Connection>(directoryParameters()); },
                         create, failed);
}

void CadastroPanel::handOver(const NovaConta& conta)
{
    m_status->clear();
    LogonPanel* logon = m_login->logonPanel();
    // The e-mail serves as the login. The fields are only filled in; the user still has to log on.
    logon->setCredenciais({conta.email, conta.senha});
    logon->status()->showText("Cadastro realizado com sucesso, efetue o logon!");
    m_login->showPanel(logon);
}

} // namespace quorvan::app
