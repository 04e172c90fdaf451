/*
 * Keeps the attachment changes of a record editor in memory until commit writes them. The model
 * has the list as the user sees it, and m_gravados the stored files as last loaded or saved;
 * commit compares the two, writes the difference in one transaction and then starts the uploads of
 * local files. m_enviando marks files on their way, so that a further commit passes them by.
 * Answers to prompts and uploads come through m_opening, which load replaces, so late ones leave
 * the newer list alone.
 */
#include "attachments/editorpanel.h"

#include "attachments/filemodel.h"
#include "attachments/queries.h"
#include "files/queries.h"
#include "files/typeprompt.h"
#include "files/uploads.h"
#include "shared/navigation.h"
#include "shared/runner.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

namespace quorvan::attachments {

namespace {

using Modo = files::PedidoTpArquivo::Modo;

/// The worker of a write that outlives the editor that asked for it, as its uploads do: the program keeps it until its
/// answer has come.
struct Gravacao : QObject {
    explicit Gravacao()
        : QObject(&files::transfers())
    {
    }

    // Serves one call on an object made with new, since it deletes itself when the answer comes.
    // deleteLater waits for the event loop, so `done` still runs on a live object. It gets true
    // only for an answer that has an outcome and was not stopped.
    void transaction(std::function<void(db::Connection&)> work, std::function<void(bool gravou)> done)
    {
        TExecRaisErrorQuery("Arquivo").transaction(
            loader, std::move(work), [this, done = std::move(done)](const TExecRaisErrorQuery::Answer& answer) {
                deleteLater();
                done(answer.outcome && !answer.stopped);
            });
    }

    Loader loader;
};

/// An upload that a save has started. Its editor is usually gone when it ends, so it sees to the rest itself.
struct Envio {
    files::Upload upload;
    std::optional<Principal> principal;
    files::Finished finished;

    // The callback holds a copy of the whole struct, so the original may be gone when the upload
    // ends, and notStored can start the same upload again.
    void start() const
    {
        files::UploadFileComBD(
            upload, {&files::transfers(), [envio = *this](const files::Result& result) { envio.ended(result); }});
    }

    // Each path ends in `finished`, at once or after a question or a further write, unless the
    // user asks for another try; then the new upload's end comes here again.
    void ended(const files::Result& result) const
    {
        if (!result) {
            // Behind the job's own message.
            return messages::afterMessages(&files::transfers(), [envio = *this, result] { envio.notStored(result); });
        }
        // The file has its key only now, so the record can be pointed at it no earlier. `finished`
        // then waits for that write.
        if (upload.principal && principal && !files::ponteiroPrincipal(upload.origem))
            return point({.codigo = result.codArquivo, .tipo = upload.tipo}, result);
        finished(result);
    }

    void notStored(const files::Result& result) const
    {
        const QString text = QString("O arquivo %1 não foi anexado ao registro.\nDeseja enviá-lo novamente?")
                                 .arg(files::nomeDoArquivo(upload.arquivo));
        // Only a failure is offered again. With any other kind, or a no, the file is handed to
        // preservaNaoEnviado, and `finished` gets the unsuccessful result.
        if (result.kind == files::Result::Kind::Failed && messages::confirm("Arquivo", text))
            return start();
        files::preservaNaoEnviado(upload.arquivo);
        finished(result);
    }

    // The file is stored whether or not this write succeeds, so `finished` gets the upload's
    // result in both cases; filesChanged is sent only when the pointer was written.
    void point(const Anexo& anexo, const files::Result& result) const
    {
        (new Gravacao)
            ->transaction([origem = upload.origem, principal = *principal,
                           anexo](db::Connection& db) { apontaPrincipal(db, origem, principal, anexo); },
                          [envio = *this, result](bool gravou) {
                              if (gravou)
                                  emit files::transfers().filesChanged(envio.upload.origem.tabela,
                                                                       envio.upload.origem.codigo);
                              envio.finished(result);
                          });
    }
};

/// What a save has to write of the stored files.
struct Alteracoes {
    QList<Anexo> retipados;
    QList<Anexo> removidos;
    std::optional<Anexo> principal;

    bool isEmpty() const { return retipados.isEmpty() && removidos.isEmpty() && !principal; }
};

// Files without an entry in `gravados` are local ones and are left to the uploads. One that is
// both retyped and removed counts as removed only.
Alteracoes compara(const QList<Anexo>& anexos, const QHash<int, Anexo>& gravados)
{
    Alteracoes alteracoes;
    for (const Anexo& anexo : anexos) {
        const auto gravado = gravados.constFind(anexo.id);
        if (gravado == gravados.constEnd())
            continue;
        if (!anexo.ativo && gravado->ativo)
            alteracoes.removidos << anexo;
        // Choosing its own unique type again makes a file the only one of that type.
        const bool passaASubstituir = anexo.tipo.substitui && !gravado->tipo.substitui;
        // A stored file of type 5 that did not replace others and is given type 5 again, now
        // replacing, has the same code but still belongs here.
        if (anexo.ativo && (anexo.tipo.codigo != gravado->tipo.codigo || passaASubstituir))
            alteracoes.retipados << anexo;
        // Only gaining the mark is a change; the file that loses it adds nothing.
        if (anexo.principal && !gravado->principal)
            alteracoes.principal = anexo;
    }
    return alteracoes;
}

// Runs on the worker, inside the transaction. `principal` must have a value whenever the changes
// name a principal file, since it is dereferenced for it.
void grava(db::Connection& db, const files::Origem& origem, const std::optional<Principal>& principal,
           const Alteracoes& alteracoes)
{
    for (const Anexo& anexo : alteracoes.retipados)
        db.execute(alteraTipoNoEditor(anexo.codigo, anexo.tipo.codigo));
    if (alteracoes.principal)
        apontaPrincipal(db, origem, *principal, *alteracoes.principal);
    for (const Anexo& anexo : alteracoes.removidos)
        removeArquivo(db, origem, principal, anexo, 0);
    // A loop of its own, after all types are written: clearing a unique type earlier could hit a
    // file that is just leaving that type.
    for (const Anexo& anexo : alteracoes.retipados) {
        if (anexo.tipo.substitui)
            files::removearquivounico(db, origem, anexo.tipo.codigo, anexo.codigo);
    }
}

} // namespace

EditorPanel::EditorPanel(Config configuration, QWidget* parent)
    : WritablePanel(std::move(configuration), parent)
    , m_opening(std::make_unique<QObject>())
{
    addButton(Acao::Remover, "BtnExcluirArq", "remove", "Remover arquivo(s)");
    // Without this option m_nomear stays null, and recebe then asks for the type each time.
    if (config().tipoOpcional) {
        m_nomear = ui::named<QCheckBox>("ChkSelTpArquivo", "Nomear arquivo antes de inserir");
        m_nomear->setChecked(true);
        buttons()->insertWidget(0, m_nomear);
        buttons()->insertSpacing(1, ui::spacing);
    }
}

void EditorPanel::load()
{
    dropCommand();
    // Destroys the old receiver, so prompts and uploads begun before this load no longer report
    // here. That is why the ids in m_enviando can be forgotten too.
    m_opening = std::make_unique<QObject>();
    m_gravados.clear();
    m_enviando.clear();
    restart();
}

void EditorPanel::loaded(QList<Anexo> guardados)
{
    QList<Anexo> todos = anexos(); // Those added while the load ran.
    // Both are read before the base class shows the merged list: a selection or a principal file
    // that the user chose during the load wins over the stored one.
    const bool escolhido = !selecionados().isEmpty();
    const bool temPrincipal = std::ranges::any_of(todos, &Anexo::principal);
    std::optional<int> ultimo;
    for (Anexo& anexo : guardados) {
        if (!anexo.ativo)
            continue;
        // Taken before the principal mark is masked below, so that m_gravados keeps what the
        // database says.
        m_gravados[anexo.id] = anexo;
        anexo.principal &= !temPrincipal;
        todos << anexo;
        ultimo = anexo.id;
    }
    WritablePanel::loaded(std::move(todos));
    if (config().ultimoSelecionado && !escolhido && ultimo)
        selectOnly(*ultimo);
}

void EditorPanel::addFile(const QString& arquivo, const files::TipoEscolhido& tipo)
{
    // Ids count down, -1 and then -2. load does not reset the counter, so a late answer cannot
    // meet a new file under an old id.
    model()->prepend({.id = --m_lastId, .caminho = arquivo, .caminhoOrigem = arquivo});
    // Comes after the prepend because setTipo finds the file by its id.
    setTipo(m_lastId, tipo);
    selectOnly(m_lastId);
}

// Walks over a copy, since change edits the list. If the file itself has that type already, the
// loop clears its flag too, and the last line sets it again.
void EditorPanel::setTipo(int id, const files::TipoEscolhido& tipo)
{
    // Two files that each replaced the other would leave none: the later choice holds.
    for (const Anexo& outro : QList(anexos())) {
        if (tipo.substitui && outro.tipo.codigo == tipo.codigo)
            model()->change(outro.id, [](Anexo& anexo) { anexo.tipo.substitui = false; });
    }
    model()->change(id, [&](Anexo& anexo) { anexo.tipo = tipo; });
}

bool EditorPanel::offers(Acao acao) const
{
    return acao != Acao::CopiarLink && acao != Acao::Baixar && WritablePanel::offers(acao);
}

void EditorPanel::recebe(const files::Origem& origem, const QStringList& arquivos)
{
    // With the box cleared, files go in without a prompt, with a caption but no type code.
    if (m_nomear && !m_nomear->isChecked()) {
        for (const QString& arquivo : arquivos)
            addFile(arquivo, {.nome = "Não Informado"});
        return;
    }
    files::msgTpArquivo({.modo = Modo::InfoInserir,
                         .origem = origem,
                         .arquivos = arquivos,
                         .escolhido = {m_opening.get(), std::bind_front(&EditorPanel::addFile, this)}},
                        this);
}

void EditorPanel::digitaliza(const files::Origem& origem)
{
    Digitalizar pedido = pedidoDeDigitalizacao(origem);
    pedido.destino = Digitalizar::Destino::Editor;
    pedido.escolhido = {m_opening.get(), [this](const Digitalizar::Documento& feito) {
                            addFile(feito.arquivo, {feito.codTpArquivo, feito.nomeTpArquivo, feito.substitui});
                        }};
    Navigation::open(pedido, this);
}

void EditorPanel::escolheTipo(const files::Origem& origem, const Anexo& anexo)
{
    // Keeps the id and not the row, which shifts when files are added while the prompt is open.
    const auto escolhido = [this, id = anexo.id](const QString&, const files::TipoEscolhido& tipo) {
        setTipo(id, tipo);
    };
    files::msgTpArquivo({.modo = Modo::InfoEditarTipo,
                         .origem = origem,
                         .arquivos = {anexo.isGuardado() ? anexo.nomeExibido() : anexo.caminho},
                         .codArquivo = anexo.codigo,
                         .escolhido = {m_opening.get(), escolhido}},
                        this);
}

WritablePanel::Pergunta EditorPanel::perguntaRemocao(qsizetype quantos) const
{
    const QString quais = quantos == 1 ? "este arquivo" : QString("estes %1 arquivos").arg(quantos);
    return {"Arquivo", "Deseja remover " + quais + "?\nLembre-se, essa ação só sera executada, após clicar em salvar!"};
}

// Checks the local files, compares, writes, then starts the uploads. `fim` is called before commit
// returns when a file is missing or no stored file has changed, otherwise after the transaction.
void EditorPanel::commit(std::function<void(bool gravou)> fim)
{
    const files::Origem origem = config().origem();
    Q_ASSERT(origem.codigo != 0);
    const QList<Anexo> locais = porEnviar();
    for (const Anexo& anexo : locais) {
        // All local files are checked before anything is written, so a missing one leaves the
        // database and the list as they were.
        if (!QFileInfo(anexo.caminho).isFile()) {
            messages::warn("Arquivo", "O arquivo " + QDir::toNativeSeparators(anexo.caminho)
                                          + " não foi encontrado.\nRemova-o da lista ou adicione-o novamente!");
            return fim(false);
        }
    }
    // A snapshot: the user may go on editing during the transaction, and m_gravados must later
    // take what was written, not what the list holds by then.
    const QList<Anexo> atuais = anexos();
    const Alteracoes alteracoes = compara(atuais, m_gravados);
    // The uploads start once the changes stand, even when the editor has gone by then.
    QList<Envio> envios;
    for (const Anexo& anexo : locais)
        envios.append({{origem, anexo.caminho, anexo.tipo, anexo.principal}, config().principal, terminado(anexo)});
    const auto envia = [self = QPointer(this), origem, atuais, locais, envios, mudou = !alteracoes.isEmpty(), fim] {
        if (self && mudou) {
            // Removed files are taken over as well, now inactive on both sides, so the next commit
            // does not remove them again.
            for (const Anexo& anexo : atuais) {
                if (anexo.isGuardado())
                    self->m_gravados[anexo.id] = anexo;
            }
        }
        if (mudou)
            emit files::transfers().filesChanged(origem.tabela, origem.codigo);
        for (qsizetype i = 0; i < envios.size(); ++i) {
            // Marked before the start, so that an upload that ends at once finds its id to take
            // out.
            if (self)
                self->m_enviando.insert(locais[i].id);
            envios[i].start();
        }
        if (self)
            fim(true);
    };
    // With only local files, or nothing at all, no transaction is opened.
    if (alteracoes.isEmpty())
        return envia();
    (new Gravacao)
        ->transaction([origem, principal = config().principal,
                       alteracoes](db::Connection& db) { grava(db, origem, principal, alteracoes); },
                      [self = QPointer(this), envia, fim](bool gravou) {
                          if (gravou)
                              envia();
                          else if (self)
                              fim(false);
                      });
}

/// In the order in which they were added.
QList<Anexo> EditorPanel::porEnviar() const
{
    // addFile puts the newest file on top, so prepending turns the order round: -3, -2, -1 becomes
    // -1, -2, -3.
    QList<Anexo> locais;
    for (const Anexo& anexo : anexos()) {
        // A file removed before it was sent is never uploaded. Leaving out those stored or on
        // their way is what lets commit be repeated.
        if (anexo.ativo && !anexo.isGuardado() && !m_enviando.contains(anexo.id))
            locais.prepend(anexo);
    }
    return locais;
}

files::Finished EditorPanel::terminado(const Anexo& anexo)
{
    // For an editor that is still open: the file is now a stored one, or waits for the next save again.
    const auto finished = [this, anexo](const files::Result& result) {
        // Done for a failure too, so that porEnviar offers the file again at the next save.
        m_enviando.remove(anexo.id);
        if (!result)
            return;
        const auto guarda = [&](Anexo& enviado) {
            enviado.codigo = result.codArquivo;
            enviado.caminho = result.caminho;
        };
        // m_gravados gets the file as it was sent, while the model gets only the new key and path.
        // A type changed during the upload thus stays a difference, which the next commit writes.
        guarda(m_gravados[anexo.id] = anexo);
        model()->change(anexo.id, guarda);
    };
    return {m_opening.get(), finished};
}

} // namespace quorvan::attachments
