/*
 * Builds the form that creates or changes one object and carries its data from the database to the
 * widgets and back. Opening it reads the stored object with its type; picking another type reads
 * that type alone, and both ways end in arrumaFormObjeto, which lays the form out. For a save,
 * colhe copies the widgets into m_campos, and julga and grava work from that copy, so it must be
 * taken before either runs. salvou then hands the object's code to the tab's selection.
 */
#include "objects/objecteditor.h"

#include "objects/rules.h"
#include "search/lookupfield.h"
#include "shared/text.h"
#include "ui/widgets.h"

#include <QLineEdit>

namespace quorvan::objects {

using attachments::Acao;

void abreEditorObjeto(const EdicaoObjeto& edicao, QObject* opener)
{
    ui::fresh<TFrmInfObjeto>(edicao)->showCentred(opener);
}

// The base is built from the parameter before it is moved into m_edicao; from there on only
// m_edicao and m_palavra may be read. Both are declared before the widgets because createTipo
// already needs the word, and members are initialised in the order of their declaration.
TFrmInfObjeto::TFrmInfObjeto(EdicaoObjeto edicao)
    : RecordEditor(
        {.objectName = "FrmInfObjeto",
         .topico = edicao.palavra,
         .topicoGravacao = (edicao.objeto ? "Edição " : "Cad. ") + edicao.palavra,
         .secao = edicao.palavra,
         .perguntaFechar = "Deseja Fechar esta janela de " + edicao.palavra + "?",
         .topicoFechar = "Objeto",
         .tabela = tabelaObjeto,
         .legendas = {{"Cod_tpobjeto", "Tp. " + edicao.palavra},
                      {"Descricao", rotuloDescricao(edicao.objeto ? edicao.objeto->captionDescricao : QString())}},
         .codigo = edicao.objeto ? edicao.objeto->codigo : 0,
         .codPasta = edicao.codPasta})
    , m_edicao(std::move(edicao))
    , m_palavra(m_edicao.palavra)
    , m_tipo(createTipo())
    , m_lblDescricao(ui::label("LblDescricao", "Descrição"))
    , m_descricao(ui::named<QLineEdit>("EdtCampoDesc"))
    , m_extras(createExtras("Tb_TpObjeto", fieldform::InfoAdicionalPanel::Formato::Normal,
                            {.itemVazio = true, .comMoeda = true, .escapeLimpa = true}))
{
    setTitle((codigo() == 0 ? "Cadastro de " : "Edição de ") + m_palavra);
    // Evaluated at each call, so that the files get the code and the type held at that moment;
    // here the type is still 0.
    const auto origem = [this] {
        return files::Origem{tabelaObjeto.nome, codigo(), m_codTpObjeto, m_tipo->argumento(), "Proc"};
    };
    m_arquivos =
        addArquivos({.origem = origem,
                     .precondicao =
                         [this](Acao acao) {
                             // The scanner has no type gate.
                             return !(acao == Acao::Adicionar || acao == Acao::Soltar)
                                 || (m_codTpObjeto > 0 && !m_tipo->argumento().isEmpty())
                                 || recusa(m_tipo, "Antes de inserir o arquivo informe um tipo de " + m_palavra);
                         },
                     .contagem = attachments::Contagem::Lidos,
                     .topicoDoRenomear = "Aviso",
                     .ultimoSelecionado = true});
    // No type is known yet; arrumaFormObjeto shows the panel once a type that carries files has
    // been read.
    m_arquivos->hide();
    setFields(createFields());
    resize(570, 600);

    // Read again, not taken from the tab, so that a reload after another workstation's change shows what it stored.
    struct Carga {
        std::optional<Objeto> objeto;
        TipoObjeto tipo;
    };
    load(
        [codPasta = m_edicao.codPasta, codObjeto = codigo()](db::Connection& db) {
            Carga carga;
            if (codObjeto != 0) {
                // leObjeto throws when the object is gone, so the type below is read only for an
                // object that was found, by the type code just read.
                carga.objeto = leObjeto(db, codPasta, codObjeto);
                carga.tipo = leTipoObjeto(db, codPasta, carga.objeto->codTipo);
            }
            return carga;
        },
        [this](const Carga& carga) {
            // A reload shows the stored type; a choice still being read would put another's layout over it.
            m_tipoLido.cancel();
            // escolheTipo turned this on for the read that was just cancelled, so it is turned off
            // here rather than left to that read's callbacks.
            setLendo(false);
            if (const std::optional<Objeto>& objeto = carga.objeto) {
                m_tipo->load(objeto->codTipo, objeto->tipo);
                m_descricao->setText(objeto->descricao);
                arrumaFormObjeto(carga.tipo);
                loadExtras(objeto->codTipo, objeto->infoAdicional);
            } else {
                // A new object has no type: m_codTpObjeto stays 0, and verificaCampos refuses a
                // save until one has been chosen and read.
                loadExtras(0);
            }
            m_tipo->setFocus();
        });
}

// Runs from the initialiser list, before the other widgets exist. The handler connected below uses
// them only once a type is picked, and the context is put together when it is asked for.
search::LookupField* TFrmInfObjeto::createTipo()
{
    const auto contexto = [this] {
        return search::Contexto{
            .codPasta = caso().codPasta, .codCarteira = caso().codCarteira, .codAtual = codigo(), .codModulo = 1};
    };
    auto* tipo = new search::LookupField("BtnEdtTpObjeto", {.fonte = search::BuscaRapida("db_Objeto.cod_TpObjeto"),
                                                            .contexto = contexto,
                                                            .tpBusca = m_palavra,
                                                            .escape = search::LookupField::Escape::Limpa});
    connect(tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { escolheTipo(escolha.codigo); });
    return tipo;
}

QLayout* TFrmInfObjeto::createFields()
{
    return ui::column(
        {ui::captioned("Tp. " + m_palavra, m_tipo), ui::column({m_lblDescricao, m_descricao}, 4), m_extras}, 12);
}

// Until the read succeeds, m_codTpObjeto keeps the type whose layout is on show. With type 3 laid
// out and 5 chosen, a failed read leaves 3 here against 5 in the field, and verificaCampos refuses
// the save.
void TFrmInfObjeto::escolheTipo(int codTipo)
{
    // The type chosen last wins; until its answer comes nothing is saved.
    setLendo(true);
    m_tipoLido.start(
        [codPasta = caso().codPasta, codTipo](db::Connection& db) { return leTipoObjeto(db, codPasta, codTipo); },
        [this, codTipo](const TipoObjeto& tipo) {
            setLendo(false);
            arrumaFormObjeto(tipo);
            m_extras->verificaInfoAdicional(codTipo);
            scrollToTop();
        },
        [this](const QString& error) {
            setLendo(false);
            messages::error(m_palavra, error);
        });
}

/// The pending files stay when a type without files is chosen, and are stored if another with files follows.
void TFrmInfObjeto::arrumaFormObjeto(const TipoObjeto& tipo)
{
    // Assigned nowhere else, so it changes together with the label and the file panel.
    m_codTpObjeto = tipo.codigo;
    m_lblDescricao->setText(rotuloDescricao(tipo.captionDescricao));
    m_arquivos->setVisible(tipo.temArquivos);
}

bool TFrmInfObjeto::verificaCampos()
{
    // The layout must be the shown type's, also when reading the chosen type failed.
    return !(m_tipo->argumento().isEmpty() || m_codTpObjeto < 1 || m_tipo->codigo() != m_codTpObjeto)
        || recusa(m_tipo, "Insira um Tp. " + m_palavra, "Objeto");
}

// The copy keeps later typing out of a save that has begun.
void TFrmInfObjeto::colhe()
{
    m_campos = campos();
}

// The refusal is returned as a function instead of being shown here, since it touches the
// description field while this method works on the connection. It holds its own copy of the
// reason.
records::RecordEditor::Recusa TFrmInfObjeto::julga(db::Connection& db)
{
    const QString motivo = validaDescricao(db, m_campos.codTipo, m_campos.descricao);
    if (motivo.isEmpty())
        return {};
    return [this, motivo] { recusa(m_descricao, motivo); };
}

// The folder serves only the insert; an update does not write it.
CamposObjeto TFrmInfObjeto::campos() const
{
    return {.codPasta = caso().codPasta,
            .codTipo = m_codTpObjeto,
            .descricao = limpaTexto(m_descricao->text()),
            .infoAdicional = m_extras->montaInfoAdicional()};
}

int TFrmInfObjeto::grava(db::Connection& db)
{
    // The column names come from the list that the update is built from, so they include the extra
    // text only when there is some to store. The function returns the record's code: the new one
    // after an insert, the same one after a change.
    return gravaConferindo(db, colunasObjeto(m_campos), [&] {
        if (codigo() == 0)
            return incluiObjeto(db, m_campos);
        alteraObjeto(db, codigo(), m_campos);
        return codigo();
    });
}

void TFrmInfObjeto::salvou()
{
    // The selection is set first, so that the information frame already finds the saved object
    // there, also a new one.
    auto& context = records::CaseContext::current();
    context.abas().selecao.objeto = codigo();
    context.verificaFrameInformacao();
}

} // namespace quorvan::objects
