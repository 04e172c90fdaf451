/*
 * Builds the inputs of the registration form, one for each Campo, behind the common interface of
 * Field. createField() picks an input and wraps it in a PlainField, which reads and writes through
 * two functions, or in a KeyField, which stands for the key held by a LookupField. A document's
 * text enters through defineTexto(): plain fields tidy or parse it at once, key fields pass it to
 * a search whose callbacks write the status. A later change of the input takes back the mark that
 * complain() set.
 */
#include "registration/fields.h"

#include "search/lookupfield.h"
#include "search/requests.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/people.h"
#include "shared/text.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/dropdown.h"
#include "ui/inputs/numberedits.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QKeyEvent>

namespace quorvan::registration {

// The caption is kept only as the input's accessible name, from which caption() reads it back. An
// optional field has the asterisk label too, with no text in it.
Field::Field(const QString& name, const QString& caption, bool obrigatorio, QWidget* input)
    : m_input(input)
    , m_status(ui::label("EdtSt" + name))
{
    setObjectName("Pnl" + name);
    input->setAccessibleName(caption);
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // A complaint must not move the fields.
    QLabel* asterisk = ui::label({}, obrigatorio ? "*" : "", "captionError");
    asterisk->setToolTip("Campo obrigatório");
    setLayout(
        ui::column({ui::row({ui::label("Lbl" + name, caption, "caption"), asterisk, {m_status, 1}}, 3), input}, 3));
}

// Takes the focus, so when several fields complain in turn the last one ends up with it. Overrides
// call this first and then add their own message or status.
void Field::complain()
{
    ui::setInvalid(m_input, true);
    m_input->setFocus();
}

void Field::showStatus(const QString& text, const char* role)
{
    m_status->setText(text);
    ui::setRole(m_status, role);
}

void Field::clearMark()
{
    if (m_input->property("invalid").toBool())
        ui::setInvalid(m_input, false);
}

namespace {

using search::LookupField;

/// A field that is typed or picked from a list. It complains with a message.
class PlainField final : public Field {
public:
    using Write = std::function<bool(const QString&)>;

    // `changed` is the signal that tells of new content: textChanged for a line edit,
    // currentIndexChanged for a drop-down. `read` and `write` may hold a plain pointer to the
    // input, because the layout makes the input a child of this field.
    template <typename Input, typename Signal>
    PlainField(const QString& name, const QString& caption, const Uso& uso, Input* input, Signal changed,
               std::function<db::Value()> read, Write write)
        : Field(name, caption, uso.obrigatorio, input)
        , m_read(std::move(read))
        , m_write(std::move(write))
    {
        connect(input, changed, this, [this] { clearMark(); });
    }

    db::Value value() const override { return m_read(); }
    bool defineTexto(const QString& texto) override { return m_write(texto); }

    // Each call opens a message of its own, unlike a KeyField, which complains beside its caption.
    void complain() override
    {
        Field::complain();
        messages::show({.caption = "Mod. Cadastro", .text = "Campo " + caption() + " não informado!"});
    }

private:
    std::function<db::Value()> m_read;
    Write m_write;
};

/// What a field that names a record shows while a text from the document is searched, and when it names nothing.
struct Busca {
    QString buscando;
    QString nenhum;
};

/// A field that names a record. Its status says "OK" for as long as the text has a key.
class KeyField final : public Field {
public:
    KeyField(const QString& name, const Uso& uso, LookupField* lookup, const Busca& busca = {})
        : Field(name, lookup->options().tpBusca, uso.obrigatorio, lookup)
        , m_lookup(lookup)
    {
        lookup->options().buscando = busca.buscando;
        // Without `nenhum` no handler is set. polo() relies on this: a name without a match must
        // stay in the field for the person picker to start from.
        if (!busca.nenhum.isEmpty()) {
            // The field is left empty, with no key that it would no longer show.
            lookup->options().nadaEncontrado = [this, nenhum = busca.nenhum] {
                // Comes before the message: if it changes the text, showKey runs and rewrites the
                // status, which would wipe the message out.
                m_lookup->load();
                semRegistro(nenhum);
            };
        }
        const auto showKey = [this] {
            clearMark();
            showStatus(m_lookup->codigo() > 0 ? "OK" : "", "captionSuccess");
        };
        // Both signals are needed: choosing a record whose text equals what is already typed
        // changes the key but emits no textChanged.
        connect(lookup, &QLineEdit::textChanged, this, showKey);
        connect(lookup, &LookupField::chosen, this, showKey);
        lookup->load(uso.padrao.codigo, uso.padrao.texto);
    }

    db::Value value() const override { return db::keyOrNull(m_lookup->codigo()); }

    // True means that the text went to the search, not that it names a record. The outcome shows
    // in the status.
    bool defineTexto(const QString& texto) override
    {
        m_lookup->buscaTexto(texto.simplified());
        return true;
    }

    bool definePadrao(const Item& achado) override
    {
        m_lookup->load(achado.codigo, achado.texto);
        return true;
    }

    // Tells a name without a record from a blank field, which value() alone cannot do. With
    // "Silva" typed and nothing chosen, the key is not above 0 and the argument is not empty, so
    // this is true.
    bool isUnresolved() const override { return m_lookup->codigo() <= 0 && !m_lookup->argumento().isEmpty(); }

    /// Says beside the caption that the text named nobody.
    void semRegistro(const QString& texto) { showStatus(texto, "captionError"); }

    void complain() override
    {
        Field::complain();
        showStatus(caption() + " inválido", "captionError");
    }

private:
    LookupField* m_lookup;
};

/// Enter and the button open the person picker. A text taken from a document that names one person alone is that
/// person; any other opens the picker on it.
class PoleEdit final : public LookupField {
public:
    PoleEdit(const QString& objectName, const QString& caption)
        : LookupField(objectName, {.fonte = search::pessoas(), .tpBusca = caption, .botao = Botao::Proprio})
    {
        button()->setEnabled(Navigation::canOpen<EscolhePessoa>());
        connect(this, &ButtonEdit::buttonClicked, this, [this] {
            const auto escolheu = [this](int codigo, const QString& texto) { choose({codigo, texto}); };
            const EscolhePessoa pedido{.busca = argumento(), .escolheu = {this, escolheu}, .buscaEmBranco = true};
            Navigation::open(pedido, this);
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter takes the same path as the button and is not passed on to LookupField, which would
        // handle it as a search of its own.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            button()->trigger();
        else
            LookupField::keyPressEvent(event);
    }
};

// Refuses nothing: it rewrites the string that QLineEdit passes by reference and accepts the
// result, so "ab-12" becomes "AB-12".
class UpperCase final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        text = text.toUpper();
        return Acceptable;
    }
};

// The search key is the column with its table in front: "Cod_Juizo" gives "Db_Processo.Cod_Juizo".
// KeyField later takes `caption` from tpBusca as the caption of the whole field.
LookupField* lookup(const QString& objectName, const QString& caption, const QString& coluna, const FieldContext& form)
{
    return new LookupField(
        objectName,
        {.fonte = search::BuscaRapida("Db_Processo." + coluna), .contexto = form.contexto, .tpBusca = caption});
}

/// Its window lists the clients of every portfolio, as the case window's does.
LookupField* cliente(const FieldContext& form)
{
    LookupField* edit = lookup("BtnEdtCliente", "Cliente", "Cod_Cliente", form);
    edit->options().botao = LookupField::Botao::Proprio;
    QObject::connect(edit, &LookupField::buttonClicked, edit, [edit] {
        // The call returns a context of its own, so the two changes below hold for this window
        // alone. A search started from the field itself still asks for the form's context,
        // portfolio included.
        search::Contexto contexto = edit->options().contexto();
        contexto.codCarteira = 0;
        contexto.codModulo = static_cast<int>(Modulo::Consulta);
        edit->setText(edit->argumento());
        const auto escolheu = [edit](const QList<search::Escolha>& escolhas) { edit->choose(escolhas.first()); };
        search::abre(search::Pesquisa{.chave = edit->options().fonte.chave,
                                      .contexto = contexto,
                                      .argumento = edit->text(),
                                      .tpBusca = edit->options().tpBusca,
                                      .escolheu = {edit, escolheu}},
                     edit);
    });
    return edit;
}

/// The types that the portfolio allows; the portfolio's own default comes first. The button lists them as Enter does.
LookupField* tipoOutroNumero(const FieldContext& form)
{
    return new LookupField("BtnEdtTpOutroNumero", {.fonte = search::pesquisaRapidaCarteira(
                                                       "FN_CAD_PesquisaArgumentoCadastro", "Tb_TpOutroNumero"),
                                                   .contexto = form.contexto,
                                                   .tpBusca = "Tipo outro numero",
                                                   .botao = LookupField::Botao::Lista});
}

/// A document's text loses its line breaks and surplus blanks.
bool setLine(QLineEdit* edit, const QString& texto)
{
    edit->setText(texto.simplified());
    return true;
}

/// A text that names nobody, or several, opens the person picker on it, where the person is found or registered.
Field* polo(const QString& name, const QString& buscando, const Uso& uso)
{
    auto* edit = new PoleEdit("BtnEdt" + name, uso.papel.texto);
    auto* field = new KeyField(name, uso, edit, {.buscando = buscando});
    // Set once the KeyField exists, because the handler writes to its status. With 0 matches it
    // says "Pessoa não Cadastrada" and opens the picker; with 3 it opens the picker and leaves the
    // status alone.
    edit->options().semEscolhaUnica = [edit, field](qsizetype linhas) {
        if (linhas == 0)
            field->semRegistro("Pessoa não Cadastrada");
        edit->button()->trigger();
    };
    return field;
}

Field* numero(const Uso& uso)
{
    auto* edit = ui::named<QLineEdit>("EdtNProcesso");
    return new PlainField(
        "NProcesso", "Numero do processo", uso, edit, &QLineEdit::textChanged,
        [edit] { return db::textOrNull(edit->text()); }, [edit](const QString& texto) { return setLine(edit, texto); });
}

Field* outroNumero(const Uso& uso)
{
    auto* edit = ui::named<QLineEdit>("EdtOutroNumero");
    edit->setValidator(new UpperCase(edit));
    return new PlainField(
        "OutroNumero", "Outro Numero", uso, edit, &QLineEdit::textChanged,
        [edit] { return db::textOrNull(limpaTexto(edit->text())); },
        [edit](const QString& texto) { return setLine(edit, texto); });
}

/// An amount or a date is taken only once it reads as one; what the box held before stays otherwise.
Field* valor(const QString& name, const QString& caption, const Uso& uso, ui::ValueEdit* edit, const db::Value& inicial,
             std::function<std::optional<db::Value>(const QString&)> le)
{
    edit->setValue(inicial);
    const auto write = [edit, caption, le = std::move(le)](const QString& texto) {
        const std::optional<db::Value> lido = le(texto.simplified());
        // A text such as "abc" for a date ends here with a warning and false, which
        // RegistrationForm::defineCampo() hands on to its caller.
        if (!lido) {
            messages::warn("Mod. Cadastro", caption + ": \"" + texto.simplified() + "\" não pôde ser lido.");
            return false;
        }
        edit->setValue(*lido);
        return true;
    };
    return new PlainField(
        name, caption, uso, edit, &QLineEdit::textChanged, [edit] { return edit->value(); }, write);
}

ui::MoneyEdit* valorDaCausa(bool soDigitos)
{
    auto* edit = new ui::MoneyEdit("EdtVlrCausa");
    if (soDigitos) {
        edit->filterKeys(",");
        edit->setBareWhileEditing(true);
    }
    return edit;
}

// An unreadable text gives an empty optional, not a null value, so that valor() can tell a failed
// reading from a value to store. leData() does the same for dates.
std::optional<db::Value> leValor(const QString& texto)
{
    const std::optional<Decimal> valor = parseDecimal(texto);
    return valor ? std::optional<db::Value>(*valor) : std::nullopt;
}

std::optional<db::Value> leData(const QString& texto)
{
    const std::optional<QDate> data = parseDate(texto);
    return data ? std::optional<db::Value>(*data) : std::nullopt;
}

Field* origem(const Uso& uso, const QList<Item>& origens)
{
    auto* combo = ui::dropDown("CmbOrigem");
    for (const Item& origem : origens)
        combo->addItem(origem.texto, origem.codigo);
    // findData() gives -1 for a default that is not among the origins, and the box then shows no
    // choice. Its currentData() is invalid in that case, and toInt() turns it into 0.
    combo->setCurrentIndex(combo->findData(uso.padrao.codigo));
    const auto write = [combo](const QString& texto) {
        // MatchFixedString compares whole texts without regard to case: "INTERNET" finds
        // "Internet", "inter" does not.
        const int index = combo->findText(texto.simplified(), Qt::MatchFixedString);
        if (index < 0) {
            messages::warn("Mod. Cadastro", "Origem \"" + texto.simplified() + "\" não encontrada.");
            return false;
        }
        combo->setCurrentIndex(index);
        return true;
    };
    return new PlainField(
        "Origem", "Origem", uso, combo, &QComboBox::currentIndexChanged,
        [combo] { return db::keyOrNull(combo->currentData().toInt()); }, write);
}

} // namespace

// A new Campo needs a case here and a place in the form's `sections`. The switch has no default,
// which lets the compiler warn of a missing case; at run time such a value would reach
// Q_UNREACHABLE(), which is undefined behaviour.
Field* createField(Campo campo, const Uso& uso, const FieldContext& form)
{
    switch (campo) {
    case Campo::NrProcesso:
        return numero(uso);
    case Campo::Cliente:
        return new KeyField("Cliente", uso, cliente(form), {"Buscando Cliente, Aguarde", "Nenhum Cliente Encontrado"});
    case Campo::Juizo:
        return new KeyField("Juizo", uso, lookup("BtnEdtJuizo", "Juizo", "Cod_Juizo", form),
                            {"Buscando Juizo, Aguarde", "Nenhum Juizo Encontrado"});
    case Campo::Acao:
        return new KeyField("Acao", uso, lookup("BtnEdtAcao", "Ação", "Cod_Acao", form),
                            {"Buscando Ação, Aguarde", "Nenhuma Ação Encontrada."});
    case Campo::Assunto:
        return new KeyField("Assunto", uso, lookup("BtnEdtAssunto", "Assunto", "Cod_TpAssunto", form),
                            {"Buscando Assunto, Aguarde", "Nenhum assunto encontrado."});
    case Campo::VlrCausa:
        // The amount starts from db::Decimal() whatever uso.padrao holds, while the date below
        // starts from the default's text.
        return valor("ValorCausa", "Valor da Causa", uso, valorDaCausa(form.valorSoDigitos), db::Decimal(), leValor);
    case Campo::DtInicio:
        return valor("DtInicio", "Dt. Inicio", uso, new ui::DateEdit("MskDtInicio"), uso.padrao.texto, leData);
    case Campo::Origem:
        return origem(uso, form.origens);
    case Campo::TpOutroNumero:
        return new KeyField("TpOutroNumero", uso, tipoOutroNumero(form),
                            {"Buscando Tp. Out. Nº", "Nenhum Tp. Out. Nº encontrado"});
    case Campo::OutroNumero:
        return outroNumero(uso);
    // All four parties are captioned with the name of their role. The waiting text is fixed for
    // the first two and built from the role for the others: "Fiador" gives "Buscando Fiador
    // Aguarde".
    case Campo::PoloA:
        return polo("PoloA", "Buscando Autor Aguarde", uso);
    case Campo::PoloB:
        return polo("PoloB", "Buscando Réu Aguarde", uso);
    case Campo::PoloC:
        return polo("PoloC", "Buscando " + uso.papel.texto + " Aguarde", uso);
    case Campo::PoloD:
        return polo("PoloD", "Buscando " + uso.papel.texto + " Aguarde", uso);
    case Campo::AdvInterno:
        return new KeyField("AdvInterno", uso, lookup("BtnEdtADvInterno", uso.papel.texto, "Cod_User", form),
                            {"Buscando Adv. Interno, Aguarde", "Nenhum Usuario Encontrado"});
    }
    Q_UNREACHABLE();
}

} // namespace quorvan::registration
