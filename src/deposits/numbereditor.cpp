/*
 * Edits one of a case's other numbers in a form whose caption, court row and link row follow the
 * chosen type. Opening reads the stored record and fills the widgets; choosing a type starts a
 * further read, and its answer lays the form out again. For a save, antecipa settles a type whose
 * layout is still pending, verificaCampos checks what is typed, and colhe copies the widgets into
 * m_campos and m_semJuizo. The copies must be taken before julga and grava, which work from them
 * with a database connection. Afterwards salvou passes the stored key on.
 */
#include "deposits/numbereditor.h"

#include "deposits/rules.h"
#include "search/lookupfield.h"
#include "shared/text.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QLineEdit>

namespace quorvan::deposits {

// Members are initialised in the order the header declares them, so m_juizo and m_link must stay
// declared ahead of m_linhaJuizo and m_linhaLink, the rows that wrap them.
TFrmInfOutCodigo::TFrmInfOutCodigo(int codPasta, int codNumero)
    : RecordEditor({.objectName = "FrmInfOutCodigo",
                    .topico = topicoNumero,
                    .topicoGravacao = "Outro(s) Numero(s)",
                    .secao = "Outro Numero",
                    .tabela = tabelaOutroNumero,
                    .legendas = {{"Numero", "Numero"},
                                 {"Cod_TpOutroNumero", "Tp. Numero"},
                                 {"Cod_Juizo", "Juizo"},
                                 {"Link", "Link"}},
                    .codigo = codNumero,
                    .codPasta = codPasta,
                    .infoAdicionalSoComTexto = true})
    , m_tipo(lookup("BtnEdtTpNumero", "db_Outronumero.cod_TpOutroNumero", "Tp. Numero"))
    , m_numero(ui::named<QLineEdit>("EdtNumero"))
    , m_captionNumero(ui::label("LblDEscNumero", "Numero"))
    , m_juizo(lookup("BtnEdtJuizo", "cod_Juizo", "Juizo"))
    , m_linhaJuizo(ui::captioned("Juizo", m_juizo))
    , m_link(ui::named<QLineEdit>("EdtLink"))
    , m_linhaLink(ui::captioned("Link", m_link))
    , m_extras(createExtras("Tb_TpOutroNumero", fieldform::InfoAdicionalPanel::Formato::Normal,
                            {.comMoeda = true, .escapeLimpa = true}))
{
    if (codNumero == 0)
        setTitle("Cadastro de Outro Numero");
    else
        setTitle("Edição de Outro Numero");
    setFields(createFields());
    resize(635, 460);
    // An empty type hides the court and link rows and captions the field "Numero", which is the
    // form's state until a type is known.
    arrumaFormNumero({});

    connect(m_tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { aplicaTipo(escolha.codigo); });
    // The court's key is kept apart from the text in its field, which is why colhe looks at both.
    connect(m_juizo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codJuizo = escolha.codigo; });
    // A new number runs no query and yields a default EdicaoNumero, so both cases end in
    // mostraEdicao. The read captures plain keys and touches no widget.
    load([codPasta, codNumero](
             db::Connection& db) { return codNumero == 0 ? EdicaoNumero() : leOutroNumero(db, codPasta, codNumero); },
         [this](const EdicaoNumero& edicao) { mostraEdicao(edicao); });
}

// A `chave` that starts with "db_", as the type's does, searches with the key of the edited
// record; the court's "cod_Juizo" passes 0 instead. The context is a function, so the case and the
// key are read when it is called, not when the field is built.
search::LookupField* TFrmInfOutCodigo::lookup(const QString& objectName, const QString& chave, const QString& caption)
{
    const auto contexto = [this, doRegistro = chave.startsWith("db_")] {
        return search::Contexto{.codPasta = caso().codPasta,
                                .codCarteira = caso().codCarteira,
                                .codAtual = doRegistro ? codigo() : 0,
                                .codModulo = 1};
    };
    return new search::LookupField(objectName, {.fonte = search::BuscaRapida(chave),
                                                .contexto = contexto,
                                                .tpBusca = caption,
                                                .minimo = 3,
                                                .escape = search::LookupField::Escape::Limpa});
}

QLayout* TFrmInfOutCodigo::createFields()
{
    // The caption is a label of its own because arrumaFormNumero rewrites it for each type.
    auto* numero = ui::panel(ui::column({m_captionNumero, m_numero}, 4));
    return ui::column({ui::captioned("Tp. Numero", m_tipo), numero, m_linhaJuizo, m_linhaLink, m_extras, {}});
}

void TFrmInfOutCodigo::mostraEdicao(const EdicaoNumero& edicao)
{
    // For a new number `edicao` holds only defaults, so the fields and the layout from the
    // constructor are left as they are.
    if (codigo() != 0) {
        m_codTipo = edicao.codTipo;
        m_codJuizo = edicao.codJuizo;
        m_tipo->load(edicao.codTipo, edicao.tipo);
        m_numero->setText(edicao.numero);
        m_juizo->load(edicao.codJuizo, edicao.juizo);
        m_link->setText(edicao.link);
        // The layout was read together with the record, so opening needs no call of aplicaTipo.
        arrumaFormNumero(edicao.tipoNumero);
    }
    loadExtras(m_codTipo, edicao.infoAdicional);
    m_tipo->setFocus();
}

void TFrmInfOutCodigo::aplicaTipo(int codTipo)
{
    m_codTipo = codTipo;
    // Stays true until mostraTipo runs. Meanwhile m_codTipo is already the new type while
    // m_tipoNumero still describes the previous one, and a save must not mix the two.
    m_tipoPorLer = true;
    m_leituraDoTipo.start(
        [codPasta = caso().codPasta, codTipo](db::Connection& db) { return leTipoNumero(db, codPasta, codTipo); },
        [this](const TipoNumero& tipo) { mostraTipo(tipo); },
        [this](const QString& error) {
            // After a failed read the chosen type stays in m_codTipo, but the form asks for
            // neither court nor link, as with an unknown type.
            messages::error(topicoNumero, error);
            mostraTipo({});
        });
    m_extras->verificaInfoAdicional(codTipo);
}

// Both ways of reading a type, the one started by the choice and the one made for a save, end
// here, on success and on failure alike.
void TFrmInfOutCodigo::mostraTipo(const TipoNumero& tipo)
{
    m_tipoPorLer = false;
    arrumaFormNumero(tipo);
    scrollToTop();
}

records::RecordEditor::Antecipacao TFrmInfOutCodigo::antecipa()
{
    // A type chosen just before "Salvar" is laid out first: its court and link decide what the save checks and writes.
    // One whose read a save has dropped, when the save's worker found no connection, is read at the next save.
    if (!m_tipoPorLer)
        return {};
    m_leituraDoTipo.cancel();
    // Works in two stages: the outer function only reads, using the connection it is given, and
    // the function it returns shows the result in the widgets. The keys are copied now, so the
    // read does not consult the editor.
    return
        [editor = this, codPasta = caso().codPasta, codTipo = m_codTipo](db::Connection& db) -> std::function<void()> {
            // A failed read becomes a message and an empty layout rather than an exception that
            // leaves this function.
            try {
                return [editor, tipo = leTipoNumero(db, codPasta, codTipo)] { editor->mostraTipo(tipo); };
            } catch (const std::exception& error) {
                return [editor, texto = QString(error.what())] {
                    messages::error(topicoNumero, texto);
                    editor->mostraTipo({});
                };
            }
        };
}

void TFrmInfOutCodigo::arrumaFormNumero(const TipoNumero& tipo)
{
    m_tipoNumero = tipo;
    // Blankness is judged on the caption reduced to one line, but a caption that passes is shown
    // as it was read.
    m_captionNumero->setText(emUmaLinha(tipo.caption).isEmpty() ? QString("Numero") : tipo.caption);
    // The rows are hidden, not cleared. A court chosen under one type stays in m_codJuizo and
    // counts again if a later type asks for it; in between, campos leaves it out.
    m_linhaJuizo->setVisible(tipo.juizo);
    m_linhaLink->setVisible(tipo.link);
}

bool TFrmInfOutCodigo::verificaCampos()
{
    // Key and text are both required: a text with no key behind it is refused, and so is a key
    // whose text is empty.
    if (m_codTipo < 1 || m_tipo->argumento().isEmpty())
        return recusa(m_tipo, "Insira um Tipo de Numero!");
    if (limpaTexto(m_numero->text()).isEmpty())
        return recusa(m_numero, "Insira um Numero!");
    return true;
}

// Returns what to do about a refusal, or an empty Recusa when the save may go on. Messages and
// focus are left to the returned functions, so the query itself touches no widget.
records::RecordEditor::Recusa TFrmInfOutCodigo::julga(db::Connection& db)
{
    // The database's verdict on the number comes before the missing court, as it always has.
    if (const std::optional<QString> recusada = recusaDoNumero(db, m_campos.codTipo, m_campos.numero)) {
        return [this, texto = *recusada] {
            messages::warn("Outro(s) Numero(s)", texto);
            m_numero->setFocus();
        };
    }
    if (m_semJuizo)
        return [this] { recusa(m_juizo, "Insira um Juizo do Numero!"); };
    return {};
}

// Turns the widgets into the values to write. What the type does not ask for stays unset, and
// colunasDe then omits its column: with `juizo` true and `link` false, the link is not written at
// all, not even as blank.
CamposNumero TFrmInfOutCodigo::campos() const
{
    CamposNumero campos{.codTipo = m_codTipo, .numero = limpaTexto(m_numero->text())};
    if (m_tipoNumero.juizo)
        campos.codJuizo = m_codJuizo;
    if (m_tipoNumero.link)
        campos.link = limpaTexto(m_link->text());
    return campos;
}

void TFrmInfOutCodigo::colhe()
{
    m_campos = campos();
    // True only when the type asks for a court and either the key is below 1 or the field is
    // empty. It is worked out here because julga should not read the widgets.
    m_semJuizo = m_tipoNumero.juizo && (m_codJuizo < 1 || m_juizo->argumento().isEmpty());
}

int TFrmInfOutCodigo::grava(db::Connection& db)
{
    // Writes from m_campos, so typing that goes on during the save cannot change what is stored.
    return gravaLinha(db, colunasDe(m_campos), {{"Cod_Pasta", caso().codPasta}, {"Bit_Principal", false}});
}

void TFrmInfOutCodigo::salvou()
{
    auto& context = records::CaseContext::current();
    // The saved number is made the selected one before the case window is told to check its frame.
    context.abas().selecao.outroNumero = codigo();
    context.verificaFrameInformacao();
    m_salvo(codigo());
}

} // namespace quorvan::deposits
