/*
 * Edits the parties of one case in a grid and writes them in a single save. buscaTPParticipante
 * fills the grid and keeps a LoadedRecord for the stored parties; the commands then change the
 * grid alone. A save needs its steps in order: colhe copies the rows, julga checks them and
 * fetches the current roles, and grava writes with both results. Commands that need a right hand
 * their work to a Direitos object, which runs it once the right is granted.
 */
#include "people/participante/editor.h"

#include "people/participante/grid.h"
#include "people/participante/queries.h"
#include "people/participante/rules.h"
#include "search/requests.h"
#include "shared/navigation.h"
#include "shared/requests/people.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "ui/widgets.h"

namespace quorvan::people {

namespace {

constexpr auto topico = "Participante";

// The one column whose stored value is compared before a save and noted after it.
constexpr auto colunaDoTipo = "Cod_TpParticipante";

// What one load brings back from the database, handed over in one piece so that the grid and
// m_lidos change together.
struct Carga {
    QList<TpParticipante> tipos;
    QHash<int, LoadedRecord> lidos; ///< Before the list, so that a change between the two is not missed.
    QList<Participante> participantes;
};

RecordKey chaveDaParte(int codParticipante)
{
    return {"Db_Participante", "Cod_Participante", codParticipante};
}

/// The right to open the people module, which the person commands ask before their own.
Pergunta abrirPessoas()
{
    return regraUsuario(Regra::AbrirModulo, static_cast<int>(Modulo::Pessoa));
}

} // namespace

TfrminfParticipante::TfrminfParticipante(int codPasta, int codParticipante)
    : RecordEditor({.objectName = "frminfParticipante",
                    .topico = topico,
                    .legendas = {{colunaDoTipo, "Tipo de participante"}},
                    .codPasta = codPasta})
    , m_codParticipante(codParticipante)
    , m_grid(new GridParticipante)
{
    setTitle("Edição de Participante");
    commands()->addCommand("BtnConfiguracoes", "settings", "Configurações", [this] { configuraTipos(); });
    commands()->addSeparator();
    commands()->addCommand("BtnAddPessoa", "add", "Add. Pessoa", [this] { adicionaPessoa(); });
    commands()->addCommand("BtnEdtPessoa", "edit", "Edt. Pessoa", [this] { editaPessoa(); });
    commands()->addCommand("BtnDelParte", "remove", "Del. Parte", [this] { removeParte(); });
    commands()->addSeparator();

    QLabel* dica = ui::label("LblDica",
                             "Para alterar um participante clique no canto direito da coluna onde aparece o tipo de "
                             "participante. Depois, clique na seta de selção e selecione a opção desejada.",
                             "muted");
    dica->setWordWrap(true);
    setFields(ui::column({dica, {m_grid, 1}}));
    // grava notes the new values with wrote() before the save has ended, so the records must be
    // told here how it ended.
    addParte({.terminou = [this](const Outcome& outcome) {
        for (LoadedRecord& lido : m_lidos)
            lido.settle(outcome);
    }});
    resize(700, 540);
    // A command acts on the row that was selected when it was given.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_direitosDaLinha.cancel(); });
    buscaTPParticipante();
}

// Serves the first load and the reload after configuraTipos. The roles depend on the codCarteira
// of the case, which is read from the database again here.
void TfrminfParticipante::buscaTPParticipante()
{
    setCarregado(false);
    load(
        [codPasta = caso().codPasta](db::Connection& db) {
            Carga carga{.tipos = listaTiposDeParticipante(db, records::leCaso(db, codPasta).codCarteira)};
            // A party that is added between this loop and the list below shows in the grid without
            // a LoadedRecord; grava skips the comparison for such a key.
            for (const Participante& parte : listaParticipantes(db, codPasta))
                carga.lidos.insert(parte.codigo, LoadedRecord::read(db, chaveDaParte(parte.codigo)));
            carga.participantes = listaParticipantesPorTipo(db, codPasta);
            return carga;
        },
        [this](const Carga& carga) {
            // Pending commands hold a row number or a party of the old list, so they are dropped
            // before the list is replaced.
            m_direitosDaLinha.cancel();
            m_lidos = carga.lidos;
            // The key given to the constructor is used at each reload, so the selection goes back
            // to that party if it is still there.
            m_grid->setParticipantes(carga.participantes, carga.tipos, m_codParticipante);
            setCarregado(true);
            m_grid->setFocus();
        });
}

// The enabled state of the grid doubles as the sign that the parties are loaded, and aceitaPessoa
// relies on it. Enabling the grid anywhere else would let people in too early.
void TfrminfParticipante::setCarregado(bool carregado)
{
    m_grid->setEnabled(carregado);
    commands()->setEnabled(carregado);
}

// The selected row, or nothing after a warning to the user, so callers simply return on an empty
// result.
std::optional<int> TfrminfParticipante::linhaSelecionada()
{
    if (const int linha = m_grid->linhaSelecionada(); linha >= 0)
        return linha;
    messages::warn(topico, "Nenhum participante selecionado, verifique!");
    return std::nullopt;
}

void TfrminfParticipante::adicionaPessoa()
{
    // No row is involved, so this goes through m_direitos, which a change of selection does not
    // cancel. Key 0 and an empty name stand for no given person.
    m_direitos.pede({abrirPessoas(), regraUsuario(Regra::AdicionarPessoa)}, [this] { abrePessoas(0, {}); });
}

void TfrminfParticipante::editaPessoa()
{
    const std::optional<int> linha = linhaSelecionada();
    if (!linha)
        return;
    // A copy, because the grid may have changed by the time the right is granted.
    const Participante parte = m_grid->participantes()[*linha];
    m_direitosDaLinha.pede({abrirPessoas(), regraUsuario(Regra::EditarPessoaParticipante, parte.codPessoa)},
                           [this, parte] { abrePessoas(parte.codPessoa, parte.pessoa); });
}

// Opens the person picker for both commands: on nobody for an addition, on the person of the row
// for an edit. In both cases the chosen person arrives as a new row at the end of the grid.
void TfrminfParticipante::abrePessoas(int codPessoa, const QString& nome)
{
    const auto adiciona = [this](int codigo, const QString& texto) {
        m_grid->adiciona(codigo, texto);
        bringToFront();
    };
    Navigation::open(EscolhePessoa{.busca = nome,
                                   .tabelaOrigem = "Db_Participante",
                                   .escolheu = {this, adiciona},
                                   .codPessoa = codPessoa,
                                   .aceita = std::bind_front(&TfrminfParticipante::aceitaPessoa, this)},
                     this);
}

bool TfrminfParticipante::aceitaPessoa(int codPessoa, const QString& nome) const
{
    // adicionaPessoa is public and can run before the load has ended. A row added then would
    // vanish when setParticipantes replaces the list.
    if (!m_grid->isEnabled()) {
        messages::warn(topico, "Os participantes do processo ainda não foram carregados.");
        return false;
    }
    if (std::ranges::count(m_grid->participantes(), codPessoa, &Participante::codPessoa) > 0) {
        messages::warn(topico, nome + " já é participante do processo, verifique!");
        return false;
    }
    return true;
}

void TfrminfParticipante::removeParte()
{
    const std::optional<int> linha = linhaSelecionada();
    if (!linha)
        return;
    // The row number stays valid while the right is being asked: the model appends rows but takes
    // none out, and a reload or another selection cancels the request.
    m_direitosDaLinha.pede(
        {regraUsuario(Regra::RemoverParticipante, m_grid->participantes()[*linha].codPessoa)}, [this, linha = *linha] {
            if (messages::confirm("Aviso", "Deseja Remover este Participante?", messages::Icon::Question))
                m_grid->marcaRemovido(linha);
        });
}

// A choice in the search window leads to a full reload, since the roles on offer may be different
// afterwards.
void TfrminfParticipante::configuraTipos()
{
    search::abre(search::Pesquisa{.chave = "Cod_TpParticipante",
                                  .contexto = {.codPasta = caso().codPasta,
                                               .codCarteira = caso().codCarteira,
                                               .codModulo = static_cast<int>(Modulo::Consulta)},
                                  .tpBusca = "tipo de participante",
                                  .titulo = "Pesquisa tipo de participante",
                                  .selecionar = "Concluir",
                                  .escolheu = {this, [this](const auto&) { buscaTPParticipante(); }}},
                 this);
}

bool TfrminfParticipante::verificaCampos()
{
    return true; // Every check asks the database: julga().
}

void TfrminfParticipante::colhe()
{
    // julga and grava work on this copy, so later changes in the grid do not reach a save that is
    // under way.
    m_participantes = m_grid->participantes();
}

records::RecordEditor::Recusa TfrminfParticipante::julga(db::Connection& db)
{
    const Pergunta direito = regraUsuario(Regra::EditarParticipante, caso().codPasta);
    // A refusal is returned as a function that shows it, here and below; julga itself touches
    // neither the grid nor a message box.
    if (const Permissao permissao = direito.consulta(db); !permissao)
        return [topico = direito.topico, motivo = permissao.motivo] { messages::warn(topico, motivo); };
    // The roles as they stand now, which the save writes by.
    m_tipos = listaTiposDeParticipante(db, caso().codCarteira);
    const std::optional<RecusaDeParte> recusada = verificaParticipantes(m_participantes, m_tipos);
    if (!recusada)
        return {};
    // The refusal is captured by value because the local one is gone when the function runs.
    return [this, recusada = *recusada] {
        m_grid->selectRow(recusada.linha);
        recusa(m_grid, recusada.motivo);
    };
}

// Compares all changed rows first and writes afterwards, so a conflict in the last row still stops
// the save before gravaParticipantes has written any. m_tipos must already hold the roles that
// julga fetched.
int TfrminfParticipante::grava(db::Connection& db)
{
    // A role that another workstation changed since the load is not overwritten without a word.
    QList<int> alterados;
    for (const Participante& parte : std::as_const(m_participantes)) {
        if (parte.estado == Participante::Estado::Alterado && m_lidos.contains(parte.codigo)) {
            try {
                m_lidos[parte.codigo].check(db, {colunaDoTipo});
            } catch (ChangedElsewhere& alterado) {
                // The exception is caught by reference and rethrown with a bare throw, so the name
                // of the person set here travels with it.
                alterado.row = parte.pessoa;
                throw;
            }
            alterados.append(parte.codigo);
        }
    }
    incluiu(gravaParticipantes(db, caso().codPasta, m_participantes, m_tipos));
    // The records take over the new role only after the write; otherwise the next save from this
    // window would find its own change and take it for a foreign one.
    for (const int codigo : std::as_const(alterados))
        m_lidos[codigo].wrote(db, chaveDaParte(codigo), {colunaDoTipo});
    return caso().codPasta;
}

void TfrminfParticipante::salvou()
{
    auto& context = records::CaseContext::current();
    context.updateProcessoEdicao(caso().codPasta);
    context.verificaFrameInformacao();
}

} // namespace quorvan::people
