/*
 * Walks the user through a batch of files and settles a document type for each. msgTpArquivo()
 * opens the window, pesquisaListaArquivo() brings up the next file, and selecionaArquivo() takes
 * the choice: depending on the mode it starts an upload, rewrites the type of a stored file, or
 * only reports the choice. segue() then tells the caller and moves on or ends the window. Closing
 * the window skips a file in the same walk, so m_atualArquivo, the index of the file in hand,
 * governs nearly everything here.
 */
#include "files/typechooser.h"

#include "files/downloads.h"
#include "files/fileicon.h"
#include "files/queries.h"
#include "files/typecommands.h"
#include "files/typelist.h"
#include "files/uploads.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/doubleclick.h"
#include "ui/elidedlabel.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace quorvan::files {

namespace {

using Modo = PedidoTpArquivo::Modo;

constexpr QSize iconSize(36, 36);

/// Any older one waits, hidden, for the one after it.
TFrmEscolheTpArquivo* newestChooser()
{
    // The last match wins, so this counts on Window::all() listing the windows in the order they
    // were opened.
    TFrmEscolheTpArquivo* newest = nullptr;
    for (ui::Window* window : ui::Window::all()) {
        if (auto* chooser = qobject_cast<TFrmEscolheTpArquivo*>(window))
            newest = chooser;
    }
    return newest;
}

void envia(const Upload& upload, const Reply<const Result&>& enviado)
{
    // The reply is tied to the service and holds its own copies, because the chooser may be gone
    // when the upload ends. The caller hears of every result; only a failure, not a cancelled
    // upload, goes on to preservaNaoEnviado().
    const auto ended = [arquivo = upload.arquivo, enviado](const Result& result) {
        enviado(result);
        if (result.kind == Result::Kind::Failed)
            messages::afterMessages(&transfers(), [arquivo] { preservaNaoEnviado(arquivo); });
    };
    UploadFileComBD(upload, {&transfers(), ended});
}

} // namespace

void msgTpArquivo(const PedidoTpArquivo& pedido, const QObject* opener)
{
    // The constructor goes straight to the first file, so an empty batch must not get that far.
    if (pedido.arquivos.isEmpty())
        return;
    // A chooser that nobody waits for gives way to the new one. One that holds new files is kept
    // and only hidden below.
    if (TFrmEscolheTpArquivo* aberto = newestChooser(); aberto && !aberto->holdsNewFiles())
        aberto->finish();

    // Asked again, since the chooser found above may just have ended.
    TFrmEscolheTpArquivo* interrompido = newestChooser();
    auto* novo = new TFrmEscolheTpArquivo(pedido);
    novo->showCentred(opener);
    if (interrompido) {
        interrompido->hide();
        QObject::connect(novo, &ui::Window::closed, interrompido, &ui::Window::bringToFront);
    }
}

TFrmEscolheTpArquivo::TFrmEscolheTpArquivo(PedidoTpArquivo pedido)
    : Window("FrmEscolheTpArquivo")
    , m_pedido(std::move(pedido))
    , m_icon(ui::label("ImgIconArquivo"))
    , m_nome(new ui::ElidedLabel("LblNomeArquivoOrigem"))
    , m_contador(ui::label("lblTTLArq", {}, "muted"))
    , m_tipos(new TypeList(m_pedido.origem))
    , m_substituir(
          ui::named<QRadioButton>("RbSubstituir", "Substituir arquivo com o mesmo nome caso seja unico por default"))
    , m_naoInformado(ui::named<QRadioButton>("RBNInformado", "Manter como não informado"))
    , m_fechaTodos(ui::named<QCheckBox>("chkFechaTodos", "Fechar todos"))
{
    setTitle("Escolha um tipo de arquivo", "Tipo de Arquivo");
    // The list is the parent of the commands and deletes them with itself.
    new TypeCommands(m_tipos, m_pedido.origem);
    titleBar()->addWidget(m_fechaTodos);
    m_fechaTodos->setVisible(m_pedido.arquivos.size() > 1);
    setBody(ui::column(
        {{ui::column({createHeading(), {m_tipos, 1}, ui::column({m_substituir, m_naoInformado}, 4)}, 12, ui::margin),
          1},
         createCommands()},
        0));
    resize(480, 540);

    connect(m_tipos, &TypeList::activated, this, &TFrmEscolheTpArquivo::selecionaArquivo);
    // Found by object name, so the list must already be in the window: this has to follow
    // setBody().
    findChild<QWidget*>("EdtFiltroTpArquivo")->setFocus();
    pesquisaListaArquivo();
}

bool TFrmEscolheTpArquivo::holdsNewFiles() const
{
    // In InfoInserir the files count only if the caller gave a reply to receive the choices.
    return m_pedido.modo == Modo::Inserir || (m_pedido.modo == Modo::InfoInserir && m_pedido.escolhido);
}

QLayout* TFrmEscolheTpArquivo::createHeading()
{
    QLabel* tipoOrigem = new ui::ElidedLabel("LblNomeTpOrigem");
    tipoOrigem->setText(m_pedido.origem.nomeTipo.simplified());
    ui::setRole(tipoOrigem, "muted");
    ui::setRole(m_nome, "heading");
    m_icon->setFixedSize(iconSize);
    for (QLabel* label : {m_icon, m_nome, tipoOrigem})
        ui::onDoubleClick(label, [this] { abreArquivo(); });

    QWidget* caption = ui::panel(ui::row({tipoOrigem}));
    caption->setObjectName("PnlCaptiontipo");
    // A type name of nothing but blanks is empty after simplified(), and then the caption takes no
    // room.
    if (tipoOrigem->text().isEmpty())
        caption->hide();
    return ui::row({m_icon, {ui::column({m_nome, caption}, 1), 1}, m_contador});
}

QWidget* TFrmEscolheTpArquivo::createCommands()
{
    auto* bar = new ui::CommandBar("PnlModifica");
    bar->addCommand("BtnSalvar", "save", "Salvar", [this] { selecionaArquivo(); })->installEventFilter(this);
    return bar;
}

bool TFrmEscolheTpArquivo::mayClose()
{
    // The answer to the running write still needs the window and the file in hand.
    if (m_gravacao.isRunning())
        return false;
    if (!hasNext())
        return true;
    pesquisaListaArquivo();
    return false;
}

void TFrmEscolheTpArquivo::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through close() and so skips one file. Repeats of a held key are swallowed, or
    // they would run through the whole batch.
    if (event->key() != Qt::Key_Escape)
        Window::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        close();
}

bool TFrmEscolheTpArquivo::eventFilter(QObject*, QEvent* event)
{
    // The second click would save the next file, which the user has not seen yet.
    return event->type() == QEvent::MouseButtonDblClick;
}

void TFrmEscolheTpArquivo::pesquisaListaArquivo()
{
    // Starts at -1, so the constructor's call lands on the first file. Later callers must ask
    // hasNext() first, as arquivo() doesn't check the index. Index 0 of three files reads "1 de
    // 3".
    ++m_atualArquivo;
    m_contador->setText(QString("%1 de %2").arg(m_atualArquivo + 1).arg(m_pedido.arquivos.size()));
    // A stored file is shown by its type's name, in which a slash is no separator.
    m_nome->setText(m_pedido.codArquivo > 0 ? arquivo() : nomeDoArquivo(arquivo()));
    // The tag makes the tooltip rich text, so the name is escaped to show characters such as < as
    // they are.
    m_nome->setToolTip("<qt>" + m_nome->text().toHtmlEscaped());
    m_icon->setPixmap(fileIcon(arquivo()).pixmap(iconSize, devicePixelRatioF()));
    m_substituir->setChecked(true);
    m_tipos->load(arquivo());
}

bool TFrmEscolheTpArquivo::hasNext() const
{
    return !m_fechaTodos->isChecked() && m_atualArquivo + 1 < m_pedido.arquivos.size();
}

void TFrmEscolheTpArquivo::selecionaArquivo()
{
    // A message box or the caller's reply may handle events while a choice is being dealt with,
    // and a hidden chooser waits for a newer one; neither may take another choice.
    if (m_blokConsulta || m_gravacao.isRunning() || !isVisible())
        return;
    // Reset on every way out. A write that goes on after the return is covered by m_gravacao.
    const QScopedValueRollback saving(m_blokConsulta, true);
    const std::optional<TipoEscolhido> tipo = tipoEscolhido();
    if (!tipo)
        return;
    // Here segue() waits for the database's answer. The other modes go on at once, and an upload
    // reports its result later through enviado.
    if (m_pedido.modo == Modo::EditarTipo)
        return alteraTipoGuardado(*tipo);
    if (m_pedido.modo == Modo::Inserir)
        envia({m_pedido.origem, arquivo(), *tipo, m_pedido.principal}, m_pedido.enviado);
    segue(*tipo);
}

void TFrmEscolheTpArquivo::segue(const TipoEscolhido& tipo)
{
    // The caller is told first, because arquivo() names another file once the walk has moved on.
    messages::guarded("Arquivo", [&] { m_pedido.escolhido(arquivo(), tipo); });
    if (hasNext())
        pesquisaListaArquivo();
    else
        finish();
}

// An empty optional means no valid choice, and the window stays on this file. A default
// TipoEscolhido is a choice too: the file stays without a type.
std::optional<TipoEscolhido> TFrmEscolheTpArquivo::tipoEscolhido()
{
    // Several types are refused before anything else, also when the file is to stay without a type.
    if (m_tipos->refusesSeveral())
        return {};
    if (m_naoInformado->isChecked())
        return TipoEscolhido();
    const std::optional<TipoArquivo> tipo = m_tipos->requireOne();
    if (!tipo)
        return {};
    // Only a type marked unico can ask for replacement, and not in InfoInserir.
    return TipoEscolhido{tipo->codigo, tipo->nome, tipo->unico && m_pedido.modo != Modo::InfoInserir};
}

void TFrmEscolheTpArquivo::alteraTipoGuardado(const TipoEscolhido& tipo)
{
    // Written on a worker: the window takes no second press, and stays open, until the answer has come.
    setCursor(Qt::BusyCursor);
    m_tipos->setEnabled(false);
    TExecRaisErrorQuery("Arquivo").transaction(
        m_gravacao,
        [origem = m_pedido.origem, codArquivo = m_pedido.codArquivo, tipo](db::Connection& db) {
            // The removal and the new type share one transaction, so neither stands without the
            // other.
            if (tipo.substitui)
                removearquivounico(db, origem, tipo.codigo, codArquivo);
            db.execute(alteraTipo(codArquivo, tipo.codigo));
        },
        [this, tipo](const TExecRaisErrorQuery::Answer& answer) {
            unsetCursor();
            m_tipos->setEnabled(true);
            // After a failure the same file stays in hand, with the list enabled for another try.
            if (!answer.outcome)
                return;
            // This write is no job of the service, whose finish() would otherwise announce the
            // record.
            emit transfers().filesChanged(m_pedido.origem.tabela, m_pedido.origem.codigo);
            segue(tipo);
        });
}

void TFrmEscolheTpArquivo::abreArquivo()
{
    // Code 0 is a file on disk, opened without the database. Otherwise the path is only a name,
    // and the stored file is read first.
    if (m_pedido.codArquivo == 0)
        return abreArquivoLocal(arquivo());
    if (m_leitura.isRunning())
        return;
    m_leitura.start([codArquivo = m_pedido.codArquivo](db::Connection& db) { return arquivoGuardado(db, codArquivo); },
                    [](const std::optional<ArquivoGuardado>& guardado) {
                        if (guardado)
                            DownloadArquivo(*guardado);
                        else
                            messages::warn("Arquivo", "Nenhum arquivo encontrado!");
                    },
                    [](const QString& error) { messages::error("Arquivo", error); });
}

} // namespace quorvan::files
