/*
 * Edits one Kolm entry whose fields depend on the chosen script. roteiro runs the tab's definition
 * statement for the current script and mostraCampos builds the panel from the result; choosing
 * another script repeats both. For the save, colhe copies the field values and the script into
 * members, and grava writes from those copies, not from the controls. Code 0 means an entry not
 * yet stored, and it selects insert over update throughout.
 */
#include "kolm/editor.h"
#include "kolm/scripts.h"

#include "db/placeholders.h"
#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/layouts.h"
#include "fieldform/engine/values.h"
#include "kolm/boleto.h"
#include "kolm/campos.h"
#include "kolm/module.h"
#include "kolm/queries.h"
#include "search/lookupfield.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "ui/widgets.h"

#include <QLineEdit>

namespace quorvan::kolm {

using fieldform::Field;
using fieldform::FieldDefinition;
using Modo = PedidoLancamento::Modo;

namespace {

constexpr int moduloKolm = 11;

} // namespace

// Names become lower case here and are looked up in lower case by roteiro; the two must agree. If
// two columns share a name, the later one wins.
QHash<QString, db::Value> colunasDaLinha(const db::Row& linha)
{
    QHash<QString, db::Value> colunas;
    for (int column = 0; column < linha.size(); ++column)
        colunas.insert(linha.columns()[column].name.toLower(), linha[column]);
    return colunas;
}

// The base class reads pedido before the member takes it over by move, so the later initialisers
// use m_pedido. Just Edicao passes a code on: in any other mode codigo() starts at 0 and the first
// save inserts.
TFrmInfKolm::TFrmInfKolm(PedidoLancamento pedido)
    : RecordEditor({.objectName = "FrmInfKolm",
                    .topico = topico,
                    .secao = "Lançamento",
                    .perguntaFechar = "Deseja Fechar esta janela de LCTO. Kolm?",
                    .tabela = {tabela, "Cod_Kolm"},
                    .codigo = pedido.modo == Modo::Edicao ? pedido.codigoKolm : 0})
    , m_pedido(std::move(pedido))
    , m_codigoRoteiro(m_pedido.codigoRoteiro)
    , m_roteiro(new search::LookupField("BtnEdtRoteiro", {.fonte = roteiros(m_pedido.codContaFin),
                                                          .tpBusca = "Roteiro",
                                                          .escape = search::LookupField::Escape::Limpa,
                                                          .botao = search::LookupField::Botao::Proprio}))
    , m_campos(new fieldform::FieldPanel("ScrollLCTO", fieldsParent()))
{
    const QString titulo = m_pedido.modo == Modo::Novo ? "Cadastro de LCTO Kolm" : "Edição de LCTO Kolm";
    setTitle(titulo, titulo);
    // Loaded before the signal is connected, so that showing the starting script cannot trigger
    // escolheRoteiro.
    m_roteiro->load(m_codigoRoteiro, m_pedido.nomeRoteiro);
    connect(m_roteiro, &search::LookupField::chosen, this, &TFrmInfKolm::escolheRoteiro);
    // The button opens the script module on the typed text; a script double-clicked there comes back here.
    // The right travels on a worker; the module searches the text typed at the click.
    connect(m_roteiro, &ui::ButtonEdit::buttonClicked, this, [this] {
        m_direitos.pede({regraUsuario(Regra::AbrirKolm)}, [this, busca = m_roteiro->argumento()] {
            TFrmModuloRoteiro::abrePeloEditor(this, busca, m_pedido.codContaFin,
                                              {this, [this](int codigo, const QString& nome) {
                                                   m_roteiro->choose({.codigo = codigo, .texto = nome});
                                               }});
        });
    });

    // The script is the entry's origin type, which chooses the document types of its files.
    addArquivos({.origem =
                     [this] {
                         // Given as a function because its answers change: the script can be
                         // chosen again while the window is open, and a new entry starts with code
                         // 0.
                         return files::Origem{.tabela = tabela,
                                              .codigo = codigo(),
                                              .codTipo = m_codigoRoteiro,
                                              .nomeTipo = m_roteiro->argumento(),
                                              .modulo = modulo};
                     },
                 .principal = attachments::Principal{.coluna = "Cod_Arquivo",
                                                     .colunaChave = "Cod_Kolm",
                                                     .comVarios = attachments::Principal::ComVarios::UsaPrimeiro},
                 // "Nomear arquivo antes de inserir": unticked, files are added untyped without the chooser.
                 .tipoOpcional = true,
                 .ultimoSelecionado = true});
    setFields(
        ui::column({ui::column({ui::label("Label1", "Roteiro", "caption"), m_roteiro}, 2), m_campos, ui::stretch}));
    resize(760, 640);
    roteiro();
}

void TFrmInfKolm::roteiro()
{
    // This test is wider than the one for the code in the constructor: every mode but Novo fills
    // the placeholders from the request's columns.
    const bool comRegistro = m_pedido.modo != Modo::Novo;
    // The query works on copies of the script, the account and the columns, so a change in the
    // window during the load does not reach it.
    load(
        [definicao = m_pedido.definicao, colunas = comRegistro ? m_pedido.colunas : QHash<QString, db::Value>(),
         codRoteiro = m_codigoRoteiro, codContaFin = m_pedido.codContaFin](db::Connection& db) {
            db::Placeholders placeholders;
            placeholders.set("Cod_User", codUsuario())
                .set("cod_RoteiroKolm", db::keyOrNull(codRoteiro))
                .set("Cod_ContaFinGrid", db::keyOrNull(codContaFin))
                .setColumns([colunas](const QString& coluna) { return colunas.value(coluna.toLower()); });
            // A column that the request does not hold gives a default value; for a new entry that
            // is true of every column.
            QList<FieldDefinition> campos = camposDoLancamento(db.query(placeholders.bind(definicao)));
            // The definitions arrive without list items, so these are read here, on the same
            // connection, before the panel is built.
            fieldform::loadItems(db, campos);
            return campos;
        },
        [this](const QList<FieldDefinition>& campos) { mostraCampos(campos); });
}

void TFrmInfKolm::mostraCampos(const QList<FieldDefinition>& campos)
{
    m_campos->build(campos, {.tabela = tabela,
                             .nomePK = "Cod_Kolm",
                             .codAtual = codigo(),
                             .codModulo = moduloKolm,
                             .topico = "Aviso",
                             .floatShownAsAmount = true,
                             // A list is searched for no entry; a search field's typed search for this one.
                             .lookups = {.escapeEmpties = true, .listsWithoutCurrent = true}});
    // The controls exist once the panel is built, so bar code fields are connected here, after
    // each build. A bar code field whose control is not a line edit is passed over.
    for (Field* campo : m_campos->fields()) {
        if (auto* edit = qobject_cast<QLineEdit*>(campo->control());
            edit && campo->type() == fieldform::FieldType::CodigoBarra)
            connect(edit, &QLineEdit::editingFinished, this, [this, campo] { leCodigoBarras(campo); });
    }
    // A new entry begins with its script, which chooses its fields.
    if (m_pedido.modo == Modo::Novo && m_codigoRoteiro == 0)
        m_roteiro->setFocus();
    else
        m_campos->focusFirst();
}

void TFrmInfKolm::escolheRoteiro(const search::Escolha& escolha)
{
    // Choosing the current script again stops here, since a reload would build the panel anew from
    // the definition statement.
    if (escolha.codigo == m_codigoRoteiro)
        return;
    m_codigoRoteiro = escolha.codigo;
    roteiro();
}

// Runs when a bar code field is left. It copies the texts of the amount and due date fields, lets
// preencheDoCodigo complete them and writes back what changed.
void TFrmInfKolm::leCodigoBarras(Field* campo)
{
    auto* edit = qobject_cast<QLineEdit*>(campo->control());
    QList<Field*> preenchiveis;
    QList<CampoBoleto> boleto;
    // The two lists grow together, so the same index means the same field in both.
    for (Field* outro : m_campos->fields()) {
        const QString coluna = outro->definition().column;
        if (outro->isInput() && (campoDeValor(coluna) || campoDeVencimento(coluna))) {
            preenchiveis.append(outro);
            boleto.append({coluna, outro->text()});
        }
    }
    QString codigo = edit->text();
    // False means a code without text; neither the code nor the other fields are touched then.
    if (!preencheDoCodigo(codigo, boleto, QDate::currentDate()))
        return;
    // setText does not emit editingFinished, so writing the cleaned code does not call this method
    // again.
    edit->setText(codigo);
    for (int i = 0; i < preenchiveis.size(); ++i) {
        // Comparing first leaves alone the fields that the code did not fill. The new text is
        // converted to the field's own type before it is set.
        if (boleto[i].texto != preenchiveis[i]->text())
            preenchiveis[i]->setValue(fieldform::typedValue(preenchiveis[i]->type(), boleto[i].texto));
    }
}

// The check has two halves: this one works without a connection, and julga does the part that
// needs one.
bool TFrmInfKolm::verificaCampos()
{
    return m_campos->prepareJudgement();
}

records::RecordEditor::Recusa TFrmInfKolm::julga(db::Connection& db)
{
    return m_campos->judge(db);
}

void TFrmInfKolm::colhe()
{
    // The insert flag must agree with the choice in grava, because it decides whether null columns
    // are left out or written.
    m_valores = colunasDoLancamento(m_campos->values(), codigo() == 0);
    // Kept apart from m_codigoRoteiro, so that a script chosen after this point does not change
    // what grava writes.
    m_roteiroGravado = m_codigoRoteiro;
}

int TFrmInfKolm::grava(db::Connection& db)
{
    const bool inclusao = codigo() == 0;
    // A copy, so that the script appended below does not stay in m_valores.
    QList<db::Assignment> valores = m_valores;
    // An insert also records the logged-on user as requester and writes the script even when there
    // is none, as null. An update writes the script if its code is above 0 and otherwise leaves
    // the stored one as it is.
    if (inclusao)
        return gravaLinha(
            db, valores, {{"Cod_UserSolicitacao", codUsuario()}, {"Cod_RoteiroKolm", db::keyOrNull(m_roteiroGravado)}});
    if (m_roteiroGravado > 0)
        valores.append({"Cod_RoteiroKolm", m_roteiroGravado});
    return gravaLinha(db, valores);
}

void TFrmInfKolm::salvou()
{
    // The module's window may not be open; then there is no list to bring up to date.
    if (auto* modulo = ui::existing<TFrmModuloKolm>())
        modulo->mostraLancamento(codigo());
}

} // namespace quorvan::kolm
