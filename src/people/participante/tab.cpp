/*
 * Shows the parties of a case as cards, with the details and files of the selected one, and offers
 * to mail, add or edit. The cards come from m_participantes, and the index of a card leads back to
 * its party there. Details and rights go by the code of the party, while files and mail go by the
 * code of the person behind it. Commands first ask for their rights and do their work in the
 * callback, so they read the selection as it stands by then.
 */
#include "people/participante/tab.h"

#include "files/mail/compose.h"
#include "people/arquivos.h"
#include "people/participante/editor.h"
#include "people/participante/queries.h"
#include "people/pessoa/rules.h"
#include "shared/messages.h"
#include "shared/text.h"

namespace quorvan::people {

namespace {

using attachments::Acao;

/// The right to change parties is asked twice: for the case, and then for this value.
constexpr int validacaoDoEditor = 6;

/// What is scanned for a party goes to the type chooser without the person's type.
class ArquivosDaParte final : public attachments::LivePanel {
public:
    using LivePanel::LivePanel;

private:
    // The origin is const and belongs to the caller, so the type is cleared in a copy and the
    // panel's own origin keeps it.
    void digitaliza(const files::Origem& origem) override
    {
        files::Origem semTipo = origem;
        semTipo.codTipo = 0;
        LivePanel::digitaliza(semTipo);
    }
};

// The key is the code of the party, not of the person: one person may stand in a case in two roles
// and needs two distinct cards. The document line is left out when there is none.
ui::Card cardDe(const Participante& parte)
{
    using ui::CardText;
    ui::Card card{.key = parte.codigo,
                  .lines = {{CardText::note("Tp. Participante:"), CardText::plain(limpaTexto(parte.tipo))},
                            {CardText::note("Nome da Parte:"), CardText::strong(limpaTexto(parte.pessoa))}}};
    if (parte.documento) {
        const bool cpf = documentoPeloTamanho(*parte.documento) == Documento::Cpf;
        card.lines.append({CardText::note(cpf ? "CPF" : "CNPJ:"), CardText::plain(*parte.documento)});
    }
    return card;
}

} // namespace

TFrameMenuTopParticipante::TFrameMenuTopParticipante(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopParticipante",
                   .titulo = "Lista de participante(s)",
                   .chave = &SelecaoProcesso::participante,
                   .vazio = "Nenhum participante encontrado."},
                  parent)
{
    attachments::Config arquivos = arquivosDePessoa("Participante");
    // exigeParticipante gives the warning itself, so a refused action has already been explained
    // to the user.
    arquivos.precondicao = [this](Acao) { return exigeParticipante().has_value(); };
    // For the party, not for the person whose files these are.
    arquivos.direitos[Acao::Restaurar] = {
        {.regra = Regra::RestaurarArquivo, .chave = attachments::Direito::Chave::Propria, .codigo = [this] {
             // Looked up whenever the code is asked for, since no party is selected yet while the
             // frame is being built. 0 stands for no party.
             const std::optional<Participante> parte = atual(m_participantes);
             return parte ? parte->codigo : 0;
         }}};
    addArquivosAdiados<ArquivosDaParte>(std::move(arquivos));

    commands()->addCommand("BtnEmail", "mail", "E-Mail", [this] { email(); });
    commands()->addSeparator();
    // Opens the same editor as BtnEdtPartes and goes on to adicionaPessoa, so adding needs the
    // same rights as editing.
    commands()->addCommand("BtnAddParte", "add", "Add. Parte", [this] {
        editaParticipante([](TfrminfParticipante* editor) { editor->adicionaPessoa(); });
    });
    commands()->addCommand("BtnEdtPartes", "edit", "Edt. Parte(s)", [this] { editaParticipante(); });
}

void TFrameMenuTopParticipante::populaCampos()
{
    // The case code is copied into the query, which then does not touch the frame. cardDe makes
    // one card from one party.
    loadCards(
        m_participantes, [codPasta = caso().codPasta](db::Connection& db) { return listaParticipantes(db, codPasta); },
        cardDe);
}

records::EntityFrame::Detalhe TFrameMenuTopParticipante::detalhe(const ui::CardRef& card)
{
    const Participante& parte = m_participantes[card.index];
    // A side effect besides the answer: the shared selection learns the code of the person as
    // well.
    estado().selecao.partPessoa = parte.codPessoa;
    // Two codes are in play. If person 7 is party 31 of the case, the details are asked for 31 and
    // the files for 7.
    return {.html = dadosParticipante(parte.codigo),
            .arquivos = {tabelaPessoa, parte.codPessoa, parte.codTpPessoa, parte.pessoa, modulo},
            .codDigi = parte.codDigi};
}

// The common guard of the commands that need a party. It answers a copy, so the caller can go on
// with it even if the list is loaded again.
std::optional<Participante> TFrameMenuTopParticipante::exigeParticipante()
{
    std::optional<Participante> parte = atual(m_participantes);
    if (!parte)
        messages::warn("Aviso", "Nenhum participante Encontado para esta pasta!");
    return parte;
}

void TFrameMenuTopParticipante::editaParticipante(std::function<void(TfrminfParticipante*)> aberto)
{
    comDireitos({regraUsuario(Regra::EditarParticipante, caso().codPasta),
                 regraUsuario(Regra::EditarParticipante, validacaoDoEditor)},
                [this, aberto] {
                    // The case and the selected party are read once the rights have come, so the
                    // editor opens on the party selected at that moment.
                    auto* editor = ui::fresh<TfrminfParticipante>(caso().codPasta, estado().selecao.participante);
                    editor->showCentred(this);
                    // The default is an empty function, and calling one would throw.
                    if (aberto)
                        aberto(editor);
                });
}

void TFrameMenuTopParticipante::email()
{
    // The party is required only after the right is granted, so a user without it does not get the
    // warning about a missing party. The subject reads like "Autor - Ana".
    comDireitos({regraUsuario(Regra::EnviarEmail)}, [this] {
        if (const std::optional<Participante> parte = exigeParticipante()) {
            files::abreEmail({.assunto = parte->tipo + " - " + parte->pessoa,
                              .tabelaOrigem = tabelaPessoa,
                              .codOrigem = parte->codPessoa,
                              .codPasta = caso().codPasta},
                             this);
        }
    });
}

} // namespace quorvan::people
