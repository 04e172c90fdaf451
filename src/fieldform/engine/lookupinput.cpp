/*
 * Makes a search field act as one of the form's inputs. sourceOf(), optionsOf() and their helpers
 * turn the field's definition and the host's settings into the options of a search::LookupField,
 * which LookupInput wraps. What is chosen leaves through answered(), while text that was merely
 * typed can be resolved against the database, either at once in checkReadable() or ahead of it
 * through readAhead(). Both of those leave an unchanged field alone.
 */
#include "fieldform/engine/inputs.h"
#include "search/lookupfield.h"
#include "search/queries.h"
#include "shared/navigation.h"
#include "shared/requests/people.h"

namespace quorvan::fieldform {

namespace {

using Botao = search::LookupField::Botao;

// A defined search is found by table and column, as "table.column", and needs no statement.
// Otherwise the field's own query runs, with values for the names that it may mention.
search::Fonte sourceOf(const FieldDefinition& field, const FieldHost& host)
{
    if (field.type == FieldType::FormBusca && host.lookups.defined)
        return search::BuscaRapida(host.tabela + u'.' + field.column);

    // "@CODIGO_HIDE" asks the statement for the one row of a stored key, which a search never wants. A person is
    // looked for in every case.
    QList<db::Assignment> valores{{"COD_INFOADICIONAL", field.codigo}, {"COD_PESSOA", {}}, {"CODIGO_HIDE", {}}};
    // A name that the search has no value for is still handed over, as null.
    if (field.type == FieldType::FormPessoa)
        valores.append({"COD_PASTA", db::Value()});
    if (field.type == FieldType::ComboSql && host.lookups.listsWithoutCurrent)
        valores.append({"COD_ATUAL", db::Value()});
    return {.sql = field.query,
            .valores = std::move(valores),
            .curingas = host.lookups.wildcards,
            .porPosicao = field.type == FieldType::ComboSql && host.lookups.listByPosition};
}

/// A defined search tells how far it has come; every other lookup only that it searches.
QStringList waitingTextsOf(const FieldDefinition& field, const FieldHost& host)
{
    if (field.type == FieldType::FormBusca && host.lookups.defined)
        return {"Conectando ao banco para buscar funções, aguarde...", "Conectado, buscando funções, aguarde...",
                "Aplicando dados", "Buscando, aguarde...."};
    return search::LookupField::Options().aguarde;
}

// The person picker gets a button of its own only where navigation can open it; elsewhere a person
// is looked for in the ordinary search window.
Botao buttonOf(FieldType type)
{
    if (type == FieldType::ComboSql)
        return Botao::Lista;
    return type == FieldType::FormPessoa && Navigation::canOpen<EscolhePessoa>() ? Botao::Proprio : Botao::Janela;
}

search::LookupField::Options optionsOf(const FieldDefinition& field, const FieldHost& host,
                                       const SearchContext& context)
{
    // The context is built anew at each call, so a search sees the form as it stands then. The
    // lambda holds copies, because the references to field and host may not outlive this call.
    return {.fonte = sourceOf(field, host),
            .contexto =
                [context, codCampo = field.codigo, type = field.type, texts = host.lookups.listsGiveText] {
                    // A person's lookup reads what a list shows, the others its key unless the host says otherwise.
                    search::Contexto contexto =
                        type == FieldType::FormPessoa || texts ? listsAsShown(context(type)) : context(type);
                    contexto.codCampo = codCampo;
                    return contexto;
                },
            .tpBusca = field.caption,
            .naoEncontrado = host.lookups.notFound,
            // A form's defined search gets the typed text trimmed, as its statement does.
            .aparaBuscaRapida = true,
            .escape = host.lookups.escapeEmpties ? search::LookupField::Escape::Limpa
                                                 : search::LookupField::Escape::DevolveTexto,
            .botao = buttonOf(field.type),
            // The search window is not about the form's record; the quick search is.
            .codAtualSoNaBuscaRapida = true,
            .zeroEhEscolha = true,
            .aguarde = waitingTextsOf(field, host)};
}

class LookupInput final : public Input<search::LookupField> {
public:
    LookupInput(const FieldDefinition& definition, const FieldHost& host, const SearchContext& context)
        : Input(definition, new search::LookupField({}, optionsOf(definition, host, context)))
        , m_resolvesTyped(host.lookups.resolvesTyped)
        , m_belowOneIsNone(host.lookups.belowOneIsNone)
    {
        // The change is taken when the signal fires, so answered() carries the state of that
        // choice.
        connect(m_input, &search::LookupField::chosen, this, [this] { emit answered(takeChange()); });
        // Connected for the own button alone; for the other kinds no person picker is opened from
        // here.
        if (m_input->options().botao == Botao::Proprio)
            connect(m_input, &ui::ButtonEdit::buttonClicked, this,
                    [this, tabela = host.tabela] { pickPerson(tabela); });
        start();
    }

    QString text() const override { return m_input->argumento(); }

    // Where the host counts keys below one as no choice, 0 and -1 become null and 1 stays. Without
    // that setting a 0 is passed on as a key. key() does not apply this rule.
    db::Value value() const override
    {
        const db::Value key = Input::value();
        const bool none = m_belowOneIsNone && key.type() == db::Type::Integer && key.toInt64() < 1;
        return none ? db::Value() : key;
    }

    db::Value key() const override
    {
        // An untouched field gives back the very value it was loaded with, not the integer that
        // show() made of it.
        if (!isChanged())
            return definition().value;
        const std::optional<int> chave = m_input->chave();
        return chave ? db::Value(*chave) : db::Value();
    }

    bool emptiesFollowing() const override { return m_input->cameFromList(); }

    bool checkReadable(const QString& topic) override
    {
        // The order matters: resolve() runs only if the host wants typed text resolved and the
        // field has changed, so an untouched field costs no query and cannot fail the check.
        return !m_resolvesTyped || !isChanged()
            || m_input->resolve(topic, "Campo " + definition().caption + " invalido");
    }

    bool readsDatabase() const override { return m_resolvesTyped; }

    // Works in three steps. This method gathers the query and the text from the control; the
    // function it returns uses the connection and touches no widget; the function which that one
    // returns hands the result to the control. Keep widget access out of the middle step, as it
    // may run on a worker.
    ReadAhead readAhead() override
    {
        if (!m_resolvesTyped || !isChanged())
            return {};
        // With no query to run there is nothing to read ahead, and an empty function says so.
        auto busca = m_input->buscaDoResolve();
        if (!busca)
            return {};
        return [busca = std::move(busca), texto = m_input->argumento(),
                input = QPointer(m_input)](db::Connection& db) -> std::function<void()> {
            // Shared, so that copying the returned function does not copy the result.
            const auto found = std::make_shared<const search::Resultado>(busca(db));
            return [input, texto, found] {
                // The control may have been deleted while the query ran; the QPointer is null then
                // and the result is dropped. The text passed on is the one searched for, not what
                // the control holds by now.
                if (input)
                    input->antecipa(texto, found);
            };
        };
    }

protected:
    db::Value read() const override { return db::keyOrNull(m_input->codigo()); }
    void show(const db::Value& value, const QString& text) override { m_input->load(value.toInt(), text); }

    /// Only a choice answers: a text that is left half typed moves no wizard on.
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    bool m_resolvesTyped;
    bool m_belowOneIsNone;

    void pickPerson(const QString& tabela)
    {
        // The picker starts from the text typed so far. Its answer loads code and name together,
        // so that the two cannot disagree.
        Navigation::open(
            EscolhePessoa{.busca = m_input->argumento(),
                          .tabelaOrigem = tabela,
                          .escolheu = {this, [this](int codigo, const QString& nome) { m_input->load(codigo, nome); }}},
            m_input);
    }
};

} // namespace

// Works on its own copy, so the caller's context keeps the keys. A column whose shown text is null
// keeps its value.
search::Contexto listsAsShown(search::Contexto contexto)
{
    for (search::Coluna& coluna : contexto.colunas) {
        if (!coluna.mostrado.isNull())
            coluna.valor = db::textOrNull(coluna.mostrado);
    }
    return contexto;
}

Field* lookupField(const FieldDefinition& definition, const FieldHost& host, const SearchContext& context)
{
    return new LookupInput(definition, host, context);
}

} // namespace quorvan::fieldform
