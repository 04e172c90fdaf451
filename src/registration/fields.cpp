#include "registration/fields.h"

#include "search/lookupfield.h"
#include "search/requests.h"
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
    template <typename Input, typename Signal>
    PlainField(const QString& name, const QString& caption, const Uso& uso, Input* input, Signal changed,
               std::function<db::Value()> read)
        : Field(name, caption, uso.obrigatorio, input)
        , m_read(std::move(read))
    {
        connect(input, changed, this, [this] { clearMark(); });
    }

    db::Value value() const override { return m_read(); }

    void complain() override
    {
        Field::complain();
        messages::show({.caption = "Mod. Cadastro", .text = "Campo " + caption() + " não informado!"});
    }

private:
    std::function<db::Value()> m_read;
};

/// A field that names a record. Its status says "OK" for as long as the text has a key.
class KeyField final : public Field {
public:
    KeyField(const QString& name, const Uso& uso, LookupField* lookup)
        : Field(name, lookup->options().tpBusca, uso.obrigatorio, lookup)
        , m_lookup(lookup)
    {
        const auto showKey = [this] {
            clearMark();
            showStatus(m_lookup->codigo() > 0 ? "OK" : "", "captionSuccess");
        };
        connect(lookup, &QLineEdit::textChanged, this, showKey);
        connect(lookup, &LookupField::chosen, this, showKey);
        lookup->load(uso.padrao.codigo, uso.padrao.texto);
    }

    db::Value value() const override { return db::keyOrNull(m_lookup->codigo()); }
    bool isUnresolved() const override { return m_lookup->codigo() <= 0 && !m_lookup->argumento().isEmpty(); }

    void complain() override
    {
        Field::complain();
        showStatus(caption() + " inválido", "captionError");
    }

private:
    LookupField* m_lookup;
};

/// A pole has no quick search: Enter and the button both open the person picker.
class PoleEdit final : public LookupField {
public:
    PoleEdit(const QString& objectName, const QString& caption)
        : LookupField(objectName, {.tpBusca = caption, .botao = Botao::Proprio})
    {
        button()->setEnabled(Navigation::canOpen<EscolhePessoa>());
        connect(this, &ButtonEdit::buttonClicked, this, [this] {
            const auto escolheu = [this](int codigo, const QString& texto) { choose({codigo, texto}); };
            const EscolhePessoa pedido{
                .busca = text(), .escolheu = {this, escolheu}, .buscaEmBranco = true, .botaoSelecionar = false};
            Navigation::open(pedido, this);
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            button()->trigger();
        else
            LookupField::keyPressEvent(event);
    }
};

class UpperCase final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        text = text.toUpper();
        return Acceptable;
    }
};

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

/// The portfolio alone decides the type.
LookupField* tipoOutroNumero()
{
    auto* edit = new LookupField("BtnEdtTpOutroNumero", {.tpBusca = "Tipo outro numero"});
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->button()->setVisible(false);
    return edit;
}

Field* polo(const QString& name, const Uso& uso)
{
    return new KeyField(name, uso, new PoleEdit("BtnEdt" + name, uso.papel.texto));
}

Field* numero(const Uso& uso)
{
    auto* edit = ui::named<QLineEdit>("EdtNProcesso");
    return new PlainField("NProcesso", "Numero do processo", uso, edit, &QLineEdit::textChanged,
                          [edit] { return db::textOrNull(edit->text()); });
}

Field* outroNumero(const Uso& uso)
{
    auto* edit = ui::named<QLineEdit>("EdtOutroNumero");
    edit->setValidator(new UpperCase(edit));
    return new PlainField("OutroNumero", "Outro Numero", uso, edit, &QLineEdit::textChanged,
                          [edit] { return db::textOrNull(limpaTexto(edit->text())); });
}

Field* valor(const QString& name, const QString& caption, const Uso& uso, ui::ValueEdit* edit, const db::Value& inicial)
{
    edit->setValue(inicial);
    return new PlainField(name, caption, uso, edit, &QLineEdit::textChanged, [edit] { return edit->value(); });
}

Field* origem(const Uso& uso, const QList<Item>& origens)
{
    auto* combo = ui::dropDown("CmbOrigem");
    for (const Item& origem : origens)
        combo->addItem(origem.texto, origem.codigo);
    combo->setCurrentIndex(combo->findData(uso.padrao.codigo));
    return new PlainField("Origem", "Origem", uso, combo, &QComboBox::currentIndexChanged,
                          [combo] { return db::keyOrNull(combo->currentData().toInt()); });
}

} // namespace

Field* createField(Campo campo, const Uso& uso, const FieldContext& form)
{
    switch (campo) {
    case Campo::NrProcesso:
        return numero(uso);
    case Campo::Cliente:
        return new KeyField("Cliente", uso, cliente(form));
    case Campo::Juizo:
        return new KeyField("Juizo", uso, lookup("BtnEdtJuizo", "Juizo", "Cod_Juizo", form));
    case Campo::Acao:
        return new KeyField("Acao", uso, lookup("BtnEdtAcao", "Ação", "Cod_Acao", form));
    case Campo::Assunto:
        return new KeyField("Assunto", uso, lookup("BtnEdtAssunto", "Assunto", "Cod_TpAssunto", form));
    case Campo::VlrCausa:
        return valor("ValorCausa", "Valor da Causa", uso, new ui::MoneyEdit("EdtVlrCausa"), db::Decimal());
    case Campo::DtInicio:
        return valor("DtInicio", "Dt. Inicio", uso, new ui::DateEdit("MskDtInicio"), uso.padrao.texto);
    case Campo::Origem:
        return origem(uso, form.origens);
    case Campo::TpOutroNumero:
        return new KeyField("TpOutroNumero", uso, tipoOutroNumero());
    case Campo::OutroNumero:
        return outroNumero(uso);
    case Campo::PoloA:
        return polo("PoloA", uso);
    case Campo::PoloB:
        return polo("PoloB", uso);
    case Campo::PoloC:
        return polo("PoloC", uso);
    case Campo::PoloD:
        return polo("PoloD", uso);
    case Campo::AdvInterno:
        return new KeyField("AdvInterno", uso, lookup("BtnEdtADvInterno", uso.papel.texto, "Cod_User", form));
    }
    Q_UNREACHABLE();
}

} // namespace quorvan::registration
