/*
 * Edits one person, or registers a new one when the code is 0. The lists and the person are loaded
 * together and put into the fields by mostra; a changed name then starts a search that guesses
 * type and gender. A guess gives way to what the user chose, and a document of known size outranks
 * the guessed type. On saving, antecipa settles a guess that is due, verificaCampos checks the
 * fields, colhe copies them into m_digitada, and julga and grava work from that copy with the
 * database. Extra fields and record groups are saved along with the person.
 */
#include "people/pessoa/editor.h"

#include "people/arquivos.h"
#include "people/pessoa/rules.h"
#include "recordgroups/grupospanel.h"
#include "shared/runner.h"
#include "shared/taxid.h"
#include "shared/text.h"
#include "ui/inputs/dropdown.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace quorvan::people {

namespace {

constexpr auto topico = "Inf. Pessoa";

// Signals are blocked so that filling the list does not ask for the extra fields of passing
// selections; mostra loads those itself. A code that is not among the options gives index -1,
// which is no selection.
void preenche(QComboBox* lista, const QList<Opcao>& opcoes, int codigo)
{
    const QSignalBlocker quiet(lista);
    lista->clear();
    for (const Opcao& opcao : opcoes)
        lista->addItem(opcao.nome, opcao.codigo);
    lista->setCurrentIndex(lista->findData(codigo));
}

} // namespace

// The base class is built first and reads `pedido`, which is only then moved into m_pedido. The
// titles rely on codigo(), which the base class already holds.
TFrmInfPessoaDados::TFrmInfPessoaDados(Pedido pedido)
    : RecordEditor({.objectName = "FrmInfPessoaDados",
                    .topico = topico,
                    .topicoGravacao = pedido.codPessoa == 0 ? "Cadastro de pessoa" : "Edição de pessoa",
                    .secao = "Informações ",
                    .tabela = {tabelaPessoa, "Cod_Pessoa"},
                    .legendas = {{"Nome", "Nome"},
                                 {"Nome_Busca", "Nome alternativo para consulta"},
                                 {"Cod_TpPessoa", "Tp. Pessoa"},
                                 {"Cod_Genero", "Genero"},
                                 {"Bit_Cliente", "Cliente"},
                                 {"Bit_Financeiro", "Financeiro"},
                                 {"Bit_Usuario", "Usuario"},
                                 {"CPF", "CPF/CNPJ"}},
                    .codigo = pedido.codPessoa})
    , m_pedido(std::move(pedido))
    , m_titulo(codigo() == 0 ? "Cadastrar Informações" : "Editar Informações")
    , m_nome(ui::named<QLineEdit>("EdtNome"))
    , m_documento(ui::named<QLineEdit>("EdtCpfCnpj"))
    , m_nomeBusca(ui::named<QLineEdit>("EdtNomeBusca"))
    , m_tipo(ui::dropDown("CmbTpPess"))
    , m_genero(ui::dropDown("CmbGenero"))
    , m_cliente(ui::named<QCheckBox>("Chkcliente", "Cliente"))
    , m_financeiro(ui::named<QCheckBox>("chkFinanceiro", "Financeiro"))
    , m_usuario(ui::named<QCheckBox>("ChkUsuario", "Usuario"))
    , m_extras(createExtras(tabelaPessoa, fieldform::InfoAdicionalPanel::Formato::Captions))
    , m_grupos(new recordgroups::GruposPanel)
{
    setTitle(m_titulo, "Pessoa - " + m_titulo);
    setFields(createFields());
    addGrupos();
    resize(680, 760);

    connect(m_nome, &QLineEdit::editingFinished, this, [this] {
        if (nomeMudou())
            pesquisaTpPessoa();
    });
    connect(m_documento, &QLineEdit::editingFinished, this, &TFrmInfPessoaDados::documentoEditado);
    // `activated` comes only from a choice by the user, unlike currentIndexChanged, which
    // setCurrentIndex in the code raises too. That is how a guess is kept apart from a choice.
    connect(m_tipo, &QComboBox::activated, this, [this] { m_tipoEscolhido = true; });
    connect(m_genero, &QComboBox::activated, this, [this] { m_generoEscolhido = true; });
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 is a cleared selection and has no type to ask for.
        if (index >= 0)
            m_extras->verificaInfoAdicional(m_tipo->currentData().toInt());
    });
    buscaCamposEdicao();
}

QLayout* TFrmInfPessoaDados::createFields()
{
    return ui::column({ui::captioned("Nome", m_nome),
                       ui::row({{ui::captioned("CPF/CNPJ", m_documento), 3},
                                {ui::captioned("Tp. Pessoa", m_tipo), 2},
                                {ui::captioned("Genero", m_genero), 3}}),
                       ui::captioned("Nome alternativo para consulta", m_nomeBusca),
                       ui::row({ui::label("LblHabilitado", "Habilidato Para:", "caption"), m_cliente, m_financeiro,
                                m_usuario, ui::stretch},
                               ui::margin),
                       m_extras, m_grupos, ui::stretch},
                      10);
}

void TFrmInfPessoaDados::addGrupos()
{
    // The pending groups are taken from the panel first, so the write needs no widget. It leaves
    // the files in m_arquivosDosGrupos for the last step, and the exchange there empties the
    // member, so that they are not stored twice.
    addParte({.colhe = [this] { m_pendentes = m_grupos->pending(); },
              .grava =
                  [this](db::Connection& db, int codPessoa) {
                      fieldform::Committed grupos = fieldform::commitPending(db, m_pendentes, codPessoa);
                      m_arquivosDosGrupos = std::move(grupos.files);
                      incluiu(grupos.testemunha);
                  },
              .gravou = [this] { fieldform::storeFiles(std::exchange(m_arquivosDosGrupos, {}), topico); }});
}

void TFrmInfPessoaDados::buscaCamposEdicao()
{
    load(
        [codPessoa = codigo(), nome = m_pedido.nome](db::Connection& db) {
            // With code 0 there is nothing to read, and the person starts out with just the name
            // from the request.
            return Carga{listaTiposDePessoa(db), listaGeneros(db),
                         codPessoa == 0 ? Pessoa{.nome = nome} : lePessoa(db, codPessoa)};
        },
        [this](const Carga& carga) { mostra(carga); });
}

void TFrmInfPessoaDados::mostra(const Carga& carga)
{
    const Pessoa& pessoa = carga.pessoa;
    m_nome->setText(pessoa.nome);
    m_documento->setText(pessoa.documento);
    m_nomeBusca->setText(pessoa.nomeBusca);
    m_cliente->setChecked(pessoa.cliente);
    m_financeiro->setChecked(pessoa.financeiro);
    m_usuario->setChecked(pessoa.usuario);
    preenche(m_tipo, carga.tipos, pessoa.codTpPessoa);
    preenche(m_genero, carga.generos, pessoa.codGenero);
    // The remembered texts are what nomeMudou and documentoEditado compare with. Set here, they
    // keep a field that is merely entered and left from counting as a change.
    m_campoNome = limpaTexto(pessoa.nome);
    m_campoDocumento = limpaTexto(pessoa.documento);

    // A new person has no stored extra values, which nullopt tells apart from stored but empty
    // ones.
    loadExtras(pessoa.codTpPessoa, codigo() == 0 ? std::nullopt : std::optional(pessoa.infoAdicional));
    m_grupos->verificaFormGroup(tabelaPessoa, codigo());
    m_nome->setFocus();
    // The name that came with the request has not been typed here, so no editingFinished would
    // start its guess.
    if (codigo() == 0)
        pesquisaTpPessoa();
}

// The fields in the form in which they are saved: texts cleaned and the document formatted anew
// from its key. A list without a selection has no data and gives code 0.
Pessoa TFrmInfPessoaDados::digitada() const
{
    return {.nome = limpaTexto(m_nome->text()),
            .nomeBusca = limpaTexto(m_nomeBusca->text()),
            .documento = FormatarCPFCNPJ(chaveDoDocumento(m_documento->text())),
            .codTpPessoa = m_tipo->currentData().toInt(),
            .codGenero = m_genero->currentData().toInt(),
            .cliente = m_cliente->isChecked(),
            .financeiro = m_financeiro->isChecked(),
            .usuario = m_usuario->isChecked()};
}

bool TFrmInfPessoaDados::nomeMudou()
{
    const QString nome = limpaTexto(m_nome->text());
    // The exchange stores the new name while it compares the old one, so a change is reported
    // once: from "Ana" to "Ana Maria" the first call answers true and the next false. A new name
    // also lifts the user's choices of type and gender, and the guess may set both again.
    if (std::exchange(m_campoNome, nome) == nome)
        return false;
    m_tipoEscolhido = m_generoEscolhido = false;
    return true;
}

void TFrmInfPessoaDados::pesquisaTpPessoa()
{
    // A guess for the former name must not arrive after the new one. An empty name is not
    // searched, and the lists stop showing that they wait.
    m_palpite.cancel();
    setAguardando(!m_campoNome.isEmpty());
    if (!m_campoNome.isEmpty()) {
        m_palpite.start([nome = m_campoNome](db::Connection& db) { return identificaPeloNome(db, nome); },
                        [this](const Palpite& palpite) { aplica(palpite); },
                        [this](const QString&) { setAguardando(false); });
    }
}

/// The save does not go ahead of a guess that is due: it is asked on the save's worker, and applied before the checks.
records::RecordEditor::Antecipacao TFrmInfPessoaDados::antecipa()
{
    // "Salvar" does not take the focus, so the field being typed in has not been left yet.
    documentoEditado();
    // Covers a new person whose lists are both still blank, for instance because the earlier guess
    // failed. An existing person saved with blanks is not guessed for.
    const bool semPalpite = codigo() == 0 && m_tipo->currentIndex() < 0 && m_genero->currentIndex() < 0;
    // nomeMudou stands first because it also updates m_campoNome, used below; behind another true
    // condition it would be skipped. The running guess must be looked at before it is cancelled.
    const bool devido = nomeMudou() || m_palpite.isRunning() || semPalpite;
    m_palpite.cancel();
    if (!devido || m_campoNome.isEmpty())
        return {};
    // The editor is only handed to the step, which the main thread takes while the editor stands.
    return [editor = this, nome = m_campoNome](db::Connection& db) -> std::function<void()> {
        // Only a database error is absorbed here. Both returned steps end the waiting text in the
        // lists, one of them through aplica.
        try {
            return [editor, palpite = identificaPeloNome(db, nome)] { editor->aplica(palpite); };
        } catch (const db::Error&) {
            return [editor] { editor->setAguardando(false); }; // A person can be saved without a guess.
        }
    };
}

void TFrmInfPessoaDados::aplica(const Palpite& palpite)
{
    setAguardando(false);
    // The type stays when the user chose it or when the size of the document already tells CPF
    // from CNPJ. The gender depends on the user's choice alone. An unknown code clears the
    // selection.
    if (!m_tipoEscolhido && !documentoPeloTamanho(m_documento->text()))
        m_tipo->setCurrentIndex(m_tipo->findData(palpite.codTpPessoa));
    if (!m_generoEscolhido)
        m_genero->setCurrentIndex(m_genero->findData(palpite.codGenero));
}

void TFrmInfPessoaDados::setAguardando(bool aguardando)
{
    // Not an empty text, which would make a list without a selection select its first item.
    for (QComboBox* lista : {m_tipo, m_genero})
        lista->setPlaceholderText(aguardando ? "Aguarde" : " ");
}

void TFrmInfPessoaDados::documentoEditado()
{
    const QString texto = limpaTexto(m_documento->text());
    m_documento->setText(texto);
    // Leaving the field unchanged ends here, so a type chosen after the document was typed is not
    // overwritten. It also makes the repeated calls from antecipa and verificaCampos harmless.
    if (std::exchange(m_campoDocumento, texto) == texto)
        return;
    if (const std::optional<Documento> documento = documentoPeloTamanho(texto))
        m_tipo->setCurrentIndex(static_cast<int>(*documento));
}

bool TFrmInfPessoaDados::verificaCampos()
{
    // Cleared first, or a document from an earlier attempt to save would still be judged by julga.
    m_documentoAJulgar.reset();
    documentoEditado();
    if (m_campoNome.isEmpty())
        return recusa(m_nome, "Campo nome não informado!");
    // A person may have no document, and then a missing type is not asked about either.
    return chaveDoDocumento(m_documento->text()).isEmpty() || verificaDocumento();
}

bool TFrmInfPessoaDados::verificaDocumento()
{
    // The check follows the type selected in the list, not the length of what was typed.
    const Documento documento = documentoDoTipo(m_tipo->currentText());
    if (!documentoValido(m_documento->text(), documento))
        return recusa(m_documento, siglaDe(documento) + " Invalido, Verifique!");
    const bool semTipo = m_tipo->currentIndex() < 0;
    // A new person's document is looked for on the save's worker, and a missing type is told after it.
    if (codigo() == 0) {
        // Left for julga, which needs the database. An existing person skips that search and has
        // the type checked at once.
        m_documentoAJulgar = {.sigla = siglaDe(documento), .semTipo = semTipo};
        return true;
    }
    return !semTipo || recusa(m_documento, "Tipo Pessoa não informado, Verifique!");
}

// Needs m_digitada, so colhe must have run. It does not touch the fields but answers a function
// that does. A document already registered is told ahead of a missing type.
records::RecordEditor::Recusa TFrmInfPessoaDados::julga(db::Connection& db)
{
    if (!m_documentoAJulgar)
        return {};
    if (documentoCadastrado(db, m_digitada.documento))
        return [this, sigla = m_documentoAJulgar->sigla] { recusa(m_documento, sigla + " já cadastrado, Verifique!"); };
    if (m_documentoAJulgar->semTipo)
        return [this] { recusa(m_documento, "Tipo Pessoa não informado, Verifique!"); };
    return {};
}

void TFrmInfPessoaDados::colhe()
{
    // From here on the save works on this copy, whatever happens in the fields.
    m_digitada = digitada();
}

int TFrmInfPessoaDados::grava(db::Connection& db)
{
    return gravaLinha(db, colunasDe(m_digitada));
}

void TFrmInfPessoaDados::salvou()
{
    m_pedido.salvou(codigo(), digitada().nome);
}

// Button 0 is "Sim"; any other answer leaves the window open.
bool TFrmInfPessoaDados::confirmaFechar()
{
    return messages::show({.caption = m_titulo, .text = "Deseja fechar essa janela?", .buttons = {"Sim", "Não"}}).button
        == 0;
}

} // namespace quorvan::people
