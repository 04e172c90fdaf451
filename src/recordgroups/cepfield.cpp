/*
 * Connects a form's postal-code fields to the lookup and carries the address between the two. On a
 * click, busca() gathers what the form holds and opens the lookup, whose answers write back into
 * the same fields. The address fields are found by caption each time, and a form may lack some of
 * them.
 */
#include "recordgroups/cepfield.h"

#include "recordgroups/rules.h"
#include "shared/navigation.h"
#include "shared/requests/cep.h"
#include "shared/text.h"
#include "ui/buttonedit.h"

#include <QAction>

namespace quorvan::recordgroups {

using namespace fieldform;

namespace {

// Captions, compared without case and accents.
constexpr auto endereco = "Endereco";
constexpr auto bairro = "Bairro";
constexpr auto municipio = "Municipio";

// Accents are removed from the field's caption only, so the caption asked for must itself be
// written without them: "Endereco" finds "Endereço". The first input that matches wins; null when
// there is none.
Field* campoChamado(const FieldPanel& campos, const QString& caption)
{
    const auto found = std::ranges::find_if(campos.fields(), [&](const Field* field) {
        return field->isInput() && RemoveAcento(field->definition().caption).compare(caption, Qt::CaseInsensitive) == 0;
    });
    return found == campos.fields().end() ? nullptr : *found;
}

void mostra(const FieldPanel& campos, const QString& caption, const db::Value& valor, const QString& texto = {})
{
    if (Field* field = campoChamado(campos, caption))
        field->setValue(valor, texto);
}

// A field that the form lacks counts as a null value, which gives an empty text or the code 0.
EnderecoCep digitado(const FieldPanel& campos, const Field& cep)
{
    const auto valor = [&](const QString& caption) {
        const Field* field = campoChamado(campos, caption);
        return field ? field->value() : db::Value();
    };
    return {.cep = cep.text(),
            .endereco = valor(endereco).toString(),
            .bairro = valor(bairro).toString(),
            .codMunicipio = valor(municipio).toInt()};
}

// The answers hold the panel and the field by reference, so both must still exist when one of them
// runs.
void busca(const FieldPanel& campos, Field& cep)
{
    const auto achouEndereco = [&campos](const EnderecoCep& achado) {
        mostra(campos, endereco, achado.endereco);
        mostra(campos, bairro, achado.bairro);
        // The field's value is the code; the name is only the text shown for it.
        mostra(campos, municipio, db::keyOrNull(achado.codMunicipio), achado.municipio);
    };
    // An address search brings back the code and the district; the street and the town stay as
    // typed.
    const auto achouCep = [&campos, &cep](const EnderecoCep& achado) {
        cep.setValue(achado.cep);
        mostra(campos, bairro, achado.bairro);
    };
    const auto faltou = [&campos](AbreBuscaCep::Campo campo) {
        using enum AbreBuscaCep::Campo;
        if (Field* field = campoChamado(campos, campo == Endereco ? endereco : campo == Bairro ? bairro : municipio))
            field->control()->setFocus();
    };
    Navigation::open(AbreBuscaCep{.digitado = digitado(campos, cep),
                                  .achouEndereco = {&cep, achouEndereco},
                                  .achouCep = {&cep, achouCep},
                                  .faltou = {&cep, faltou},
                                  .semEndereco = "Informe um endereço para efetuar a busca de cep",
                                  .semBairro = "Informe um Endereço Para efetuar a busca!"},
                     cep.control());
}

} // namespace

void ligaCamposCep(FieldPanel* campos)
{
    for (Field* field : campos->fields()) {
        auto* edit = qobject_cast<ui::ButtonEdit*>(field->control());
        if (!edit || field->type() != FieldType::CepBusca)
            continue;
        edit->button()->setEnabled(Navigation::canOpen<AbreBuscaCep>());
        // With the field as context, the connection ends when the field is destroyed.
        QObject::connect(edit, &ui::ButtonEdit::buttonClicked, field, [campos, field] { busca(*campos, *field); });
        QObject::connect(edit, &QLineEdit::returnPressed, field, [edit] {
            // The code is formatted before the search is triggered. Where the lookup cannot be
            // opened the action is disabled and triggering it does nothing, so Enter then only
            // formats.
            edit->setText(formataCep(edit->text()));
            edit->button()->trigger();
        });
    }
}

} // namespace quorvan::recordgroups
