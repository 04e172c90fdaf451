/*
 * Couples a text field to a search, by a drop-down list or a separate window, and remembers which
 * record the text stands for. A quick search runs on a worker, and its answer goes to
 * mostraResultado(), which takes a single hit, opens the list or warns. Choices end in take(),
 * which sets m_chosen and emits chosen. The code counts while the text still matches m_chosen or
 * m_loaded, as known() checks, and resolve() looks up a typed text before a caller uses it.
 * Changing the text cancels a running search.
 */
#include "search/lookupfield.h"

#include "search/queries.h"
#include "search/requests.h"
#include "search/rules.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "ui/droplist.h"
#include "ui/theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace quorvan::search {

namespace {

// The field whose quick search started last, so that the next one can cancel it. The QPointer
// turns null when that field is destroyed.
QPointer<LookupField> lastSearcher;

} // namespace

LookupField::LookupField(const QString& objectName, Options options)
    : ButtonEdit(objectName, options.botao == Botao::Lista ? "chevron-down" : "search")
    , m_options(std::move(options))
    , m_list(this, [this](ui::DropList* list) { wire(list); })
{
    // textChanged also fires for setText(), so code that changes the text must do so before it
    // starts a search, and must set the invalid mark after the text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        cancel();
        if (property("invalid").toBool())
            ui::setInvalid(this, false);
    });
    connect(this, &ButtonEdit::buttonClicked, this, [this] {
        if (m_options.botao == Botao::Janela)
            abreJanela();
        else if (m_options.botao == Botao::Lista)
            buscaRapida();
    });
}

void LookupField::wire(ui::DropList* list)
{
    connect(list, &ui::DropList::highlighted, this, &LookupField::showText);
    connect(list, &ui::DropList::chosen, this, [this](int row) { take(m_offered.value(row), true); });
    connect(list, &ui::DropList::left, this, [this] { setText(m_typed); });
    const auto fechaNaLinha = [this, list] {
        // The row is -1 while nothing is highlighted, and then nothing is taken.
        if (const int row = list->currentIndex().row(); m_options.escape == Escape::FechaNaLinha && row >= 0)
            take(m_offered.value(row), true);
    };
    connect(list, &ui::DropList::leftUpwards, this, fechaNaLinha);
    connect(list, &ui::DropList::escaped, this, [this, fechaNaLinha] {
        fechaNaLinha();
        setText(m_options.escape == Escape::Limpa ? QString() : m_typed);
    });
}

// Sets the value that isChanged() compares with and forgets an earlier choice. The text comes
// last, so that whoever listens to its change already finds the new code.
void LookupField::load(int codigo, const QString& texto)
{
    m_list.hide();
    cancel();
    m_loaded = {codigo, texto};
    m_chosen = {};
    showText(texto);
}

void LookupField::choose(const Escolha& escolha)
{
    take(escolha, false);
}

void LookupField::take(const Escolha& escolha, bool fromList)
{
    cancel();
    m_fromList = fromList;
    // Set before the text is shown and chosen is emitted, so a listener that asks for codigo()
    // gets the new record.
    m_chosen = escolha;
    showText(escolha.texto);
    setFocus();
    messages::guarded("Erro", [&] { emit chosen(escolha); });
}

// Finds the record by comparing texts, the choice before the loaded value. After choosing code 7
// with "Maria", typing "Mari" yields null, and completing it to "Maria" yields 7 again.
const Escolha* LookupField::known() const
{
    // While the list is open the text only previews a row.
    const QString texto = m_list.isShown() ? m_typed : argumento();
    for (const Escolha* escolha : {&m_chosen, &m_loaded}) {
        // Code 0 means no record, except for a choice in a field whose options accept zero as a
        // key.
        const bool key = escolha->codigo != 0 || (escolha == &m_chosen && m_options.zeroEhEscolha);
        if (key && !texto.isEmpty() && limpaArgumento(escolha->texto) == texto)
            return escolha;
    }
    return nullptr;
}

int LookupField::codigo() const
{
    const Escolha* escolha = known();
    return escolha ? escolha->codigo : 0;
}

// Tells "nothing known" from a record whose key is 0, which codigo() reports alike.
std::optional<int> LookupField::chave() const
{
    const Escolha* escolha = known();
    return escolha ? std::optional(escolha->codigo) : std::nullopt;
}

QString LookupField::argumento() const
{
    return limpaArgumento(text(), m_options.naoEncontrado);
}

bool LookupField::isChanged() const
{
    // The code is compared too, because two records may share a text: loaded 7 "Ana" and chosen 9
    // "Ana" count as a change.
    return argumento() != limpaArgumento(m_loaded.texto) || codigo() != m_loaded.codigo;
}

std::optional<int> LookupField::resolve(const QString& topico, const QString& recusa, Conferencia conferencia,
                                        const std::optional<Fonte>& fonte, db::Connection::Caller caller)
{
    cancel();
    const QString texto = argumento();
    // No query is needed for an empty text, nor for a known one when just typed texts are to be
    // checked.
    if (texto.isEmpty() || (known() && conferencia == Conferencia::SeDigitado))
        return codigo();

    const Contexto valores = contexto();
    const std::shared_ptr<const Resultado> lido = antecipado(texto, fonte);
    const std::optional<Resultado> resultado =
        lido ? std::optional(*lido)
             : readNow(
                 topico, [&](db::Connection& db) { return busca(db, fonte.value_or(m_options.fonte), valores, texto); },
                 caller);
    // Without a result the answer is nullopt, which callers must keep apart from 0, the answer
    // when no record is known.
    if (!resultado)
        return std::nullopt;
    return resolvido(*resultado, texto, topico, recusa);
}

// Follows the same steps without blocking. fim may run before this returns, when no query is
// needed or an anticipated result fits; otherwise it runs on the worker's answer, with nullopt
// after an error.
void LookupField::resolve(const QString& topico, const QString& recusa, Resolvido fim, Conferencia conferencia,
                          const std::optional<Fonte>& fonte)
{
    cancel();
    const QString texto = argumento();
    if (texto.isEmpty() || (known() && conferencia == Conferencia::SeDigitado))
        return fim(codigo());
    if (const std::shared_ptr<const Resultado> lido = antecipado(texto, fonte))
        return fim(resolvido(*lido, texto, topico, recusa));

    // The context is read while the captures are built, on the calling thread, so the worker gets
    // values and does not touch the field.
    m_resolucao.start([fonte = fonte.value_or(m_options.fonte), valores = contexto(),
                       texto](db::Connection& db) { return busca(db, fonte, valores, texto); },
                      [this, texto, topico, recusa, fim](const Resultado& resultado) {
                          fim(resolvido(resultado, texto, topico, recusa));
                      },
                      [topico, fim](const QString& error) {
                          messages::error(topico, error);
                          fim(std::nullopt);
                      });
}

std::shared_ptr<const Resultado> LookupField::antecipado(const QString& texto, const std::optional<Fonte>& fonte)
{
    // Emptied whether it fits or not, so an anticipated result serves one resolve() at most and
    // cannot answer a later one with old data.
    const std::shared_ptr<const Resultado> lido = std::exchange(m_antecipado, nullptr);
    const auto mesma = [](const std::optional<Fonte>& uma, const std::optional<Fonte>& outra) {
        // Two absent sources are the same, and two present ones are when both key and SQL agree.
        return uma.has_value() == outra.has_value() && (!uma || (uma->chave == outra->chave && uma->sql == outra->sql));
    };
    return lido && mesma(m_fonteAntecipada, fonte) && m_textoAntecipado == texto ? lido : nullptr;
}

std::optional<int> LookupField::resolvido(const Resultado& resultado, const QString& texto, const QString& topico,
                                          const QString& recusa)
{
    if (const std::optional<Escolha> escolha = escolhaDoTexto(resultado.escolhas(), texto, codigo())) {
        // Adopts the record without emitting chosen, unlike take(): the user has picked nothing.
        m_chosen = *escolha;
        showText(escolha->texto);
        return escolha->codigo;
    }
    // Marked without touching the text afterwards, since a change of text would clear the mark. A
    // missing condition has its own message, which goes before the caller's refusal.
    ui::setInvalid(this, true);
    messages::warn(topico, resultado.falta ? resultado.falta->seFaltar : recusa);
    setFocus();
    return std::nullopt;
}

// Hands out the query that resolve() would run, for a caller to run on its own connection and
// return through antecipa(). It holds copies and not the field. An empty function means there is
// nothing to look up.
std::function<Resultado(db::Connection&)> LookupField::buscaDoResolve(Conferencia conferencia,
                                                                      const std::optional<Fonte>& fonte) const
{
    const QString texto = argumento();
    if (texto.isEmpty() || (known() && conferencia == Conferencia::SeDigitado))
        return {};
    return [fonte = fonte.value_or(m_options.fonte), valores = contexto(), texto](db::Connection& db) {
        return busca(db, fonte, valores, texto);
    };
}

void LookupField::antecipa(const QString& texto, std::shared_ptr<const Resultado> resultado,
                           const std::optional<Fonte>& fonte)
{
    // The text and source are kept beside the result so that antecipado() can refuse it once
    // either differs.
    m_textoAntecipado = texto;
    m_fonteAntecipada = fonte;
    m_antecipado = std::move(resultado);
}

Contexto LookupField::contexto() const
{
    return m_options.contexto ? m_options.contexto() : Contexto();
}

bool LookupField::prepare()
{
    if (isReadOnly() || (m_options.podeBuscar && !m_options.podeBuscar()))
        return false;
    cancel();
    setText(argumento());
    return true;
}

void LookupField::cancel()
{
    m_busca.cancel();
    // Repaints so that the waiting text disappears with the search.
    update();
}

void LookupField::buscaRapida()
{
    pesquisa(false);
}

void LookupField::buscaTexto(const QString& texto)
{
    setText(texto);
    pesquisa(true);
}

void LookupField::pesquisa(bool escolheUnico)
{
    // Read before prepare(), which replaces the text by argumento(); the block below starts again
    // from what was typed.
    const QString digitado = text();
    if (!prepare())
        return;
    if (!escolheUnico && !m_options.fonte.chave.isEmpty() && !m_options.aparaBuscaRapida) {
        const QString limpo = RemoveEspacos(QString(digitado).remove(m_options.naoEncontrado, Qt::CaseInsensitive));
        setText(m_options.aparaTextoLimpo ? limpo.trimmed() : limpo);
    }
    // Typed searches share the one list under a field. Texts taken from elsewhere go to several fields at once.
    if (!escolheUnico) {
        if (const QPointer previous = std::exchange(lastSearcher, this))
            previous->cancel();
    }

    // Kept before the "searching" text may take its place in the field: the query, the not-found
    // text and devolveTexto() rely on it.
    m_typed = text();
    Contexto valores = contexto();
    if (m_options.codAtualSoNaJanela)
        valores.codAtual = 0;
    // Must precede the start of the search, because changing the text cancels whatever is running.
    if (escolheUnico && !m_options.buscando.isEmpty())
        setText(m_options.buscando);
    m_aguardados.clear();
    aguardaAte(0);
    // With wildcards on, "silva" is searched for as "%silva%". Without waiting texts ultimo is -1,
    // for which aguardaAte() adds nothing.
    m_busca.startTaskWithProgress(
        [this, pool = m_options.banco ? m_options.banco() : Session::current().pool(), fonte = m_options.fonte, valores,
         texto = m_options.fonte.curingas ? u'%' + m_typed + u'%' : m_typed,
         ultimo = m_options.aguarde.size() - 1](std::stop_token stop, const Loader::Progress& progress) {
            // The worker never touches the field: each step reaches it on the main thread, and only while this search
            // is its own, and so while the field exists.
            const auto aguarda = [this, &progress](qsizetype ate) { progress([this, ate] { aguardaAte(ate); }); };
            const db::Pool::Lease db = conecta(*pool, std::move(stop));
            aguarda(1);
            return busca(*db, fonte, valores, texto, [&] { aguarda(ultimo); });
        },
        [this, topico = valores.topico, escolheUnico](const Resultado& resultado) {
            mostraResultado(resultado, topico, escolheUnico);
        },
        [this, escolheUnico](const QString& error) {
            devolveTexto(escolheUnico);
            update();
            messages::error("Pesquisa", error);
        });
}

void LookupField::devolveTexto(bool escolheUnico)
{
    // Puts the typed text back just while the "searching" text is still there, so a text set in
    // the meantime is kept.
    if (escolheUnico && !m_options.buscando.isEmpty() && text() == m_options.buscando)
        setText(m_typed);
}

// The order of the cases matters: a missing condition first, then the single hit and the caller's
// own handlers, and last the list or the not-found mark. A search for a single hit that finds
// several rows falls through to the list when no semEscolhaUnica is given.
void LookupField::mostraResultado(const Resultado& resultado, const QString& topico, bool escolheUnico)
{
    devolveTexto(escolheUnico);
    update();
    if (resultado.falta) {
        // The field may be destroyed while the warning is open, so it is checked before being used
        // again.
        const QPointer alive(this);
        messages::warn(topico, resultado.falta->seFaltar);
        if (alive)
            afterRefusal(*resultado.falta);
    } else if (escolheUnico && resultado.linhas.size() == 1) {
        take(resultado.escolhas().first(), true);
    } else if (escolheUnico && m_options.semEscolhaUnica) {
        // Receives 0, or 2 and more, since a single row was taken above.
        m_options.semEscolhaUnica(resultado.linhas.size());
    } else if (escolheUnico && resultado.linhas.isEmpty() && m_options.nadaEncontrado) {
        m_options.nadaEncontrado();
    } else if (!resultado.linhas.isEmpty()) {
        m_offered = resultado.escolhas();
        QStringList textos;
        for (const Escolha& escolha : std::as_const(m_offered))
            textos.append(escolha.texto);
        m_list.offer(textos);
    } else if (!m_options.naoEncontrado.isEmpty()) {
        setText(m_typed + u' ' + m_options.naoEncontrado);
    }
}

void LookupField::afterRefusal(const Coluna& coluna)
{
    // The cast gives null for no object or one that is not a widget. The text is then kept and the
    // focus stays here; otherwise the field is emptied and the user is sent to the control that
    // needs filling.
    auto* controle = qobject_cast<QWidget*>(coluna.controle);
    if (controle)
        clear();
    (controle ? controle : this)->setFocus();
}

void LookupField::abreJanela()
{
    if (!prepare())
        return;
    Contexto valores = contexto();
    if (m_options.codAtualSoNaBuscaRapida) {
        valores.codAtual = 0;
        valores.novoEmZero = false;
    }
    if (!m_options.fonte.chave.isEmpty()) {
        // A search by key reports a missing condition through faltou, while the selection below
        // has it checked before its window opens.
        return abre(Pesquisa{.chave = m_options.fonte.chave,
                             .contexto = valores,
                             .argumento = text(),
                             .tpBusca = m_options.tpBusca,
                             .titulo = m_options.titulo,
                             .escolheu = {this, [this](const QList<Escolha>& escolhas) { choose(escolhas.first()); }},
                             .faltou = {this, [this](const Coluna& coluna) { afterRefusal(coluna); }}},
                    this);
    }
    // Goes through mostraResultado() so that the warning and the move of focus are those of a
    // quick search.
    if (const std::optional<Coluna> falta = colunaFaltante(m_options.fonte.sql, valores))
        return mostraResultado({.falta = falta}, valores.topico, false);
    abre(Selecao{.fonte = m_options.fonte,
                 .contexto = valores,
                 .argumento = text(),
                 .titulo = m_options.titulo.isEmpty() ? "Pesquisa de " + m_options.tpBusca : m_options.titulo,
                 .escolheu = {this, [this](const Escolha& escolha) { choose(escolha); }}},
         this);
}

void LookupField::showText(const QString& texto)
{
    setText(texto);
    // setText() leaves the cursor at the end, which would show the tail of a long text. In a field
    // 200 wide and 24 high, a text wider than 152 is shown from its start.
    if (fontMetrics().horizontalAdvance(texto) > width() - 2 * height())
        setCursorPosition(0);
}

void LookupField::aguardaAte(qsizetype ate)
{
    const qsizetype antes = m_aguardados.size();
    // Adds texts up to the given index and removes none, so a repeated or late step changes
    // nothing. With three texts, index 0 shows the first, and index 2 then adds the other two, of
    // which the last is painted.
    while (m_aguardados.size() <= ate && m_aguardados.size() < m_options.aguarde.size())
        m_aguardados.append(m_options.aguarde.at(m_aguardados.size()));
    if (m_aguardados.size() != antes)
        update();
}

void LookupField::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Down opens the list, as a drop-down box does, and once it is shown goes on to its rows.
    const bool abre = event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && !showsList()
                   && !isReadOnly() && !isSearching();
    // The minimum applies to the raw trimmed text or to the cleaned argument, as the options say.
    // Enter on a shorter text goes on to the base class as an ordinary key.
    const qsizetype tamanho = m_options.minimoComMarca ? text().trimmed().size() : argumento().size();
    if ((enter || abre) && tamanho >= m_options.minimo)
        buscaRapida();
    else if (event->key() == Qt::Key_Escape && isSearching())
        cancel();
    else
        ButtonEdit::keyPressEvent(event);
}

void LookupField::paintEvent(QPaintEvent* event)
{
    ButtonEdit::paintEvent(event);
    if (!isSearching() || m_aguardados.isEmpty())
        return;

    // Painted over the text and never put in its place, so it cannot be saved or searched for.
    QPainter painter(this);
    // Leaves a square as wide as the field is high on the right uncovered, where the button is.
    const QRect area = rect().adjusted(ui::spacing, 2, -height(), -2);
    painter.fillRect(area, Qt::white);
    painter.setPen(ui::color::muted);
    painter.drawText(area, Qt::AlignVCenter, m_aguardados.last());
}

void LookupField::hideEvent(QHideEvent* event)
{
    // A hidden field must not open its list when a late answer arrives, so the search ends before
    // the list is left.
    cancel();
    m_list.leave();
    ButtonEdit::hideEvent(event);
}

} // namespace quorvan::search
