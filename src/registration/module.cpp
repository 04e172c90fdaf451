#include "registration/module.h"

#include "browser/panel.h"
#include "files/inbox.h"
#include "files/uploads.h"
#include "inbox/panel.h"
#include "registration/captureinputs.h"
#include "registration/digitization.h"
#include "registration/entrywindow.h"
#include "registration/form.h"
#include "registration/queries.h"
#include "registration/readingarea.h"
#include "search/requests.h"
#include "shared/formats.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "shared/requests/modules.h"
#include "shared/requests/tasks.h"
#include "shared/rights.h"
#include "shared/temptree.h"
#include "shared/text.h"
#include "ui/commandbar.h"
#include "ui/detailsplitter.h"
#include "ui/doubleclick.h"
#include "ui/html/detailpane.h"
#include "ui/html/htmlpane.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace quorvan::registration {

namespace {

const QString topico = "Mod. Cadastro";

struct Destino {
    const char* nome;
    Campo campo;
    const char* legenda;     ///< Null for a party, which takes its role's name.
    browser::CampoMenu item; ///< The same field in a browser page's menu.
};

/// The order of the menu, as of the form.
constexpr std::array destinos = {
    Destino{"MnNProcesso", Campo::NrProcesso, "Nº do processo", browser::CampoMenu::NProcesso},
    Destino{"MnCliente", Campo::Cliente, "Cliente", browser::CampoMenu::Cliente},
    Destino{"MnJuizo", Campo::Juizo, "Juizo", browser::CampoMenu::Juizo},
    Destino{"MnAcao", Campo::Acao, "Ação", browser::CampoMenu::Acao},
    Destino{"MnAssunto", Campo::Assunto, "Assunto", browser::CampoMenu::Assunto},
    Destino{"MnTpOutroNumero", Campo::TpOutroNumero, "Tp. Outro Numero", browser::CampoMenu::TpOutroNumero},
    Destino{"MnOutroNumero", Campo::OutroNumero, "Outro Numero", browser::CampoMenu::OutroNumero},
    Destino{"MnPoloA", Campo::PoloA, nullptr, browser::CampoMenu::PoloA},
    Destino{"MnPoloB", Campo::PoloB, nullptr, browser::CampoMenu::PoloB},
    Destino{"MnPoloC", Campo::PoloC, nullptr, browser::CampoMenu::PoloC},
    Destino{"MnPoloD", Campo::PoloD, nullptr, browser::CampoMenu::PoloD},
    Destino{"MnAdvInterno", Campo::AdvInterno, nullptr, browser::CampoMenu::AdvInterno},
    Destino{"MnVlrCausa", Campo::VlrCausa, "Valor da Causa", browser::CampoMenu::VlrCausa},
    Destino{"MnDtInicio", Campo::DtInicio, "Dt. Inicio", browser::CampoMenu::DtInicio},
};

void erroAoRetornar(const QString& detalhes)
{
    messages::show({.icon = messages::Icon::Error,
                    .caption = messages::caption("Erro"),
                    .instruction = "Erro ao retornar os campos!",
                    .text = "Não foi possivel retornar os dados encontrados.",
                    .details = "Erro: " + detalhes});
}

} // namespace

TFrmModuloCadProcesso::TFrmModuloCadProcesso()
    : ModuleWindow("FrmModuloCadProcesso")
{
    setTitle("Módulo de Cadastro de Processo", "Cad - Cadastro de Processo");
    addShortcut("Cad");

    // Built where it stays: each move of a styled tree styles all of it again. Where the document and the form do
    // not fit side by side, as on a small screen, they take turns, and the side tab brings in the form.
    auto* corpo = new ui::DetailSplitter(
        {.caption = "Dados do Processo", .listMinimum = 480, .detailMinimum = 400, .detailWidth = 424}, bodyParent());
    corpo->setObjectName("PnlCorpoCadastro");
    // Both parts go into the splitter empty and are filled in place: the splitter measures every part that it holds as
    // it takes another, and would measure a full document area as the case's panel came.
    QWidget* documento = ui::panelIn(corpo->partsParent());
    documento->setObjectName("PnlArquivo");
    QWidget* processo = ui::panelIn(corpo->partsParent(), "panel");
    processo->setObjectName("PnlInformacao");
    corpo->setParts(documento, processo);
    areaDocumento(documento);
    painelProcesso(processo);
    // The commands of the other modes are put away before the body is first laid out, which would otherwise make room
    // for them and then lay the bar out again.
    setModo(Modo::Vazio);
    setBody(ui::column({corpo}, 0));
    layOutBeforeFirstPaint(); // The empty states place their pictures as they first show.
    resize(1280, 800);

    // A page still being read fills nothing once the window has gone.
    connect(this, &Window::closed, m_leitura, &AreaLeitura::cancelaCaptura);

    inbox::InboxPanel* caixa = inbox();
    caixa->setMenuDocumento([this](QMenu& menu) { menuDocumento(menu); });
    connect(this, &TFrmModuloCadProcesso::documentoArquivado, caixa,
            [caixa](const storage::BlobId& blob) { caixa->removeArquivo(blob.name); });
    connect(caixa, &inbox::InboxPanel::qrCodeLido, this, &TFrmModuloCadProcesso::digitaliza);
}

void TFrmModuloCadProcesso::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    // The inbox is mirrored once, as the window first shows; from then on it watches the container itself.
    if (std::exchange(m_mostrada, true))
        return;
    inbox()->sincronizaAoMostrar();
    // The form's page, not on screen yet, is built once the window is there, and reads its portfolios then.
    QTimer::singleShot(1, this, [this] { form(); });
}

RegistrationForm* TFrmModuloCadProcesso::form()
{
    if (!m_form) {
        m_form = new RegistrationForm(m_paginas, RegistrationForm::Janela::Modulo);
        m_paginas->addWidget(m_form);
        connect(m_form, &RegistrationForm::fieldsShown, this, [this] { setModo(Modo::Cadastro); });
        // "Cadastrar" is busy while the database answers.
        connect(m_form, &RegistrationForm::salvandoMudou, m_salvar,
                [this](bool salvando) { m_salvar->setEnabled(!salvando); });
        ui::followLayoutTabOrder(this);
    }
    return m_form;
}

ui::DetailPane* TFrmModuloCadProcesso::detalhe()
{
    if (!m_detalhe) {
        m_detalhe = new ui::DetailPane("PnlDetalheProcesso", "HtmlDados", m_paginas);
        m_detalhe->setTexts({.listing = "Listando detalhes"});
        m_paginas->addWidget(m_detalhe);
        connect(m_detalhe, &ui::DetailPane::shownChanged, this, [this](bool mostrado) {
            if (m_modo == Modo::Carregado && (mostrado || m_detalhe->state() == ui::StatePane::State::Empty))
                m_pasta->setText(m_codigoPasta);
        });
        ui::followLayoutTabOrder(this);
    }
    return m_detalhe;
}

inbox::InboxPanel* TFrmModuloCadProcesso::inbox() const
{
    return m_leitura->inbox();
}

browser::BrowserPanel* TFrmModuloCadProcesso::navegador() const
{
    return m_leitura->navegador();
}

bool TFrmModuloCadProcesso::mostraNavegador() const
{
    return m_leitura->mostraNavegador();
}

browser::TextosMenu TFrmModuloCadProcesso::textosDaPagina()
{
    browser::TextosMenu textos;
    if (m_modo != Modo::Cadastro)
        return textos;
    for (const Destino& destino : destinos)
        if (form()->temCampo(destino.campo))
            textos[static_cast<std::size_t>(destino.item)] =
                destino.legenda ? QString(destino.legenda) : form()->legenda(destino.campo);
    // The separators around the other number show with it; the parties bring the one after the case's fields too.
    const QString separador = "-";
    if (form()->temCampo(Campo::TpOutroNumero))
        textos[6] = textos[9] = separador;
    if (std::ranges::any_of(camposDeParte, [this](Campo campo) { return form()->temCampo(campo); }))
        textos[6] = textos[15] = separador;
    return textos;
}

void TFrmModuloCadProcesso::preencheDaPagina(const browser::PaginaLida& lida)
{
    // A page whose portfolio is not known gives no fields to fill; the panel has told the user.
    if (!lida.campos || !lida.carteira)
        return;
    if (form()->salvando()) // The registration that is running keeps the input that it sent.
        return;
    // A new registration begins once its right has come, and the page's reading fills it then.
    if (m_modo != Modo::Novo && m_modo != Modo::Cadastro)
        return novoCadastro([this, lida] { preencheDaPagina(lida); });
    if (form()->emDuvida()) {
        messages::warn(topico, "Não foi possível saber se o processo foi cadastrado. Clique em \"Cadastrar\" para "
                               "conferir antes de alterar os campos.");
        return;
    }
    const Achados achados = achadosDaPagina(*lida.campos, lida.partes);
    // The amount is checked before anything changes, so that a page whose value is unreadable leaves the form as it
    // was.
    const db::Value& valor = achados.valorCausa;
    if (!valor.isNull() && !parseDecimal(valor.toString()))
        return erroAoRetornar("o valor da causa \"" + valor.toString() + "\" não é um número.");
    // A portfolio that the user has chosen stays, and so does what he typed where the page has nothing; otherwise the
    // page's own portfolio is laid out.
    if (m_modo == Modo::Cadastro && form()->carteira())
        form()->preenche(achados.configuracao);
    else if (!form()->mostraConfiguracao(*lida.carteira, achados.configuracao))
        return erroAoRetornar("a carteira " + QString::number(*lida.carteira) + " não está entre as ativas.");
    // The lookups, the date and the origin came in as the fields' defaults; the texts go in as they stand.
    for (const auto& [campo, texto] : achados.textos)
        if (!texto.isNull() && form()->temCampo(campo))
            form()->defineCampo(campo, texto.toString());
}

void TFrmModuloCadProcesso::menuDocumento(QMenu& menu)
{
    if (m_codPasta <= 0)
        return;
    // The shown document goes to an entry of the case that the user picks, or to a new one.
    QMenu* andamento = menu.addMenu("Andamento");
    andamento->menuAction()->setObjectName("Andamento1");
    andamento->addAction("Existente", this, &TFrmModuloCadProcesso::anexaAoAndamento)->setObjectName("Existente2");
    andamento->addAction("Novo", this, &TFrmModuloCadProcesso::novoAndamento)->setObjectName("Novo1");
}

void TFrmModuloCadProcesso::setTextoCapturado(const QString& texto)
{
    m_texto->setPlainText(RemoveEspacos(texto.simplified()).trimmed().toUpper());
}

void TFrmModuloCadProcesso::digitaliza(const QString& numero)
{
    m_digitalizacao->digitaliza(numero);
}

void TFrmModuloCadProcesso::areaDocumento(QWidget* area)
{
    m_leitura = new AreaLeitura(
        {.textosMenu = [this] { return textosDaPagina(); }, .carteira = [this] { return form()->carteira(); }},
        m_direitos, area);
    connect(m_leitura, &AreaLeitura::textoLido, this, &TFrmModuloCadProcesso::setTextoCapturado);
    connect(m_leitura, &AreaLeitura::campoLido, this, [this](browser::CampoMenu item, const QString& texto) {
        for (const Destino& destino : destinos)
            if (destino.item == item)
                defineCampo(destino.campo, texto);
    });
    connect(m_leitura, &AreaLeitura::pesquisaPedida, this, [this](const QString& argumento) {
        m_busca->setText(argumento);
        pesquisaProcesso();
    });
    connect(m_leitura, &AreaLeitura::paginaLida, this, &TFrmModuloCadProcesso::preencheDaPagina);
    connect(m_leitura, &AreaLeitura::focoDevolvido, this, [this] { form()->setFocus(Qt::OtherFocusReason); });

    auto* texto = new TextoCapturado(
        [this](QMenu& menu, const QString& taken) {
            QAction* pesquisar = menu.addAction("Pesquisar", this, [this, taken] {
                if (taken.isEmpty()
                    && !messages::confirm(topico, "Nenhum argumento encontrado.\n"
                                                  "Deseja continuar e efetuar a pesquisa com argumento em branco?\n"
                                                  "Lembre-se, por questões de desempenho, apenas os 50 primeiros "
                                                  "registros serão retornado\n"
                                                  "Deseja continuar?"))
                    return;
                m_busca->setText(taken);
                pesquisaProcesso();
            });
            pesquisar->setObjectName("MnPesquisar");
            for (const Destino& destino : destinos) {
                if (!form()->temCampo(destino.campo))
                    continue;
                const QString legenda = destino.legenda ? QString(destino.legenda) : form()->legenda(destino.campo);
                menu.addAction(legenda, this, [this, campo = destino.campo, taken] { defineCampo(campo, taken); })
                    ->setObjectName(destino.nome);
            }
        },
        area);
    m_texto = texto;

    m_digitalizacao = new Digitalizacao(
        m_direitos, [this] { return documentoAtual(); }, area);
    connect(m_digitalizacao, &Digitalizacao::arquivado, this, &TFrmModuloCadProcesso::documentoArquivado);
    constexpr int larguraDigitalizacao = 180;
    m_digitalizacao->edit()->setFixedWidth(larguraDigitalizacao);
    // The captured text and the digitization number side by side, so that the document keeps the height.
    QLayout* rotulos = ui::row({{ui::label("LblTextoReconhecido", "Texto Reconhecido Pela Captura", "caption"), 1},
                                ui::label("LblNDigi", "Nº. Digitalizador", "caption")});
    QLayout* entradas = ui::row({{texto, 1}, m_digitalizacao->edit()});
    rotulos->itemAt(1)->widget()->setFixedWidth(larguraDigitalizacao);

    area->setLayout(ui::column({{m_leitura, 1}, ui::column({rotulos, entradas, m_digitalizacao->status()}, 2, 0)},
                               ui::spacing, ui::margin));
}

void TFrmModuloCadProcesso::painelProcesso(QWidget* painel)
{
    painel->setMinimumWidth(424);
    m_pasta = ui::label("EdtStPasta", "Cadastro", "heading");
    m_pasta->setParent(painel);
    m_busca = new BuscaEdit(painel);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloCadProcesso::pesquisaProcesso);
    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmModuloCadProcesso::pesquisaProcesso);
    m_busca->setPlaceholderText("Pesquisar processo");
    m_pasta->setToolTip("Clique duas vezes para abrir o processo");
    ui::onDoubleClick(m_pasta, [this] { abreNoGerencial(); });
    m_busca->setAcoes({.pesquisa = [this] { pesquisaProcesso(); },
                       .selecionaTudo =
                           [this] {
                               if (m_detalhe)
                                   m_detalhe->pane()->selectAll();
                               m_busca->selectAll();
                           },
                       .abreProcesso = [this] { return abreNoGerencial(); }});

    // The pages are made in their stack, where they stay.
    m_paginas = ui::named<QStackedWidget>("Panel2", painel);
    // The form and the case's details are built as they are first needed, or once the window has shown, so that
    // the opening builds only what is on screen.
    // Before a registration starts or a case is shown, what to do first.
    m_inicio = new ui::StatePane("PnlInicio", nullptr, m_paginas);
    m_inicio->setContent(new QWidget(m_inicio));
    m_inicio->showEmpty("Para cadastrar um processo a partir do documento, clique em \"Processo\" e escolha a sua "
                        "carteira. Para ver um processo já cadastrado, pesquise-o acima.");
    m_paginas->addWidget(m_inicio);

    auto* botoes = new ui::CommandBar("PnlMenuNormal", painel);
    m_processo = botoes->addCommand("PnlCadastrar", "file-add", "Processo", [this] { novoCadastro(); });
    m_tarefa = botoes->addCommand("PnlTarefa", "checklist", "Tarefa", [this] { novaTarefa(); });
    m_andamento = botoes->addCommand("PnlAndamento", "history", "Andamento", [this] { andamentoComDocumento(); });
    m_cancelar = botoes->addCommand("PnlCancelar", "close", "Cancelar", [this] { cancelaCadastro(); });
    m_salvar = botoes->addCommand("PnlSalvar", "save", "Cadastrar", [this] { salvaCadastro(); });

    QLayout* busca = ui::column({m_pasta, m_busca}, 4, ui::margin);
    painel->setLayout(ui::column({busca, {m_paginas, 1}, botoes}, 0));
}

bool TFrmModuloCadProcesso::abreNoGerencial()
{
    if (m_codPasta <= 0)
        return false;
    Navigation::open(AbreProcesso{.codPasta = m_codPasta, .busca = m_codigoPasta}, this);
    return true;
}

std::optional<storage::BlobId> TFrmModuloCadProcesso::documentoAtual() const
{
    return m_leitura->documentoAtual();
}

bool TFrmModuloCadProcesso::defineCampo(Campo campo, const QString& texto)
{
    if (m_modo != Modo::Cadastro || !form()->temCampo(campo)) {
        messages::warn(topico, "Escolha uma carteira que tenha este campo antes de preenchê-lo.");
        return false;
    }
    if (form()->emDuvida()) { // The form is locked until the database has told whether the case stands.
        messages::warn(topico, "Não foi possível saber se o processo foi cadastrado. Clique em \"Cadastrar\" para "
                               "conferir antes de alterar os campos.");
        return false;
    }
    return form()->defineCampo(campo, texto);
}

bool TFrmModuloCadProcesso::mayClose()
{
    if (!m_form) // Nothing was filled.
        return true;
    if (form()->salvando()) // It closes once answered, or stays with its input.
        return false;
    // A registration that is being filled is not dropped without a word.
    if (!form()->emDuvida())
        return m_modo != Modo::Cadastro || !form()->carteira()
            || messages::confirmDiscard(topico, "Deseja Fechar esta janela de cadastro de processo?");
    // A registration whose commit went unanswered is settled before the window goes: the case that stands after all
    // is shown, and one that does not leaves as unsaved input does.
    form()->confereDuvida([this](const std::optional<ProcessoCadastrado>& processo) {
        if (processo) {
            form()->reinicia();
            pesquisaNrProcesso(processo->codPasta, processo->codigoPasta);
            return;
        }
        if (messages::confirmDiscard(topico, form()->emDuvida()
                                                 ? "Não foi possível saber se o processo foi cadastrado. Deseja fechar "
                                                   "assim mesmo?"
                                                 : "Deseja Fechar esta janela de cadastro de processo?"))
            finish();
    });
    return false;
}

void TFrmModuloCadProcesso::setModo(Modo modo)
{
    m_modo = modo;
    m_paginas->setCurrentWidget(modo == Modo::Carregado ? static_cast<QWidget*>(detalhe())
                                : modo == Modo::Vazio   ? static_cast<QWidget*>(m_inicio)
                                                        : form());
    if (m_form)
        m_form->setVisible(modo == Modo::Novo || modo == Modo::Cadastro);
    m_processo->setVisible(modo != Modo::Cadastro);
    m_salvar->setVisible(modo == Modo::Cadastro);
    m_cancelar->setVisible(modo == Modo::Novo || modo == Modo::Cadastro);
    m_tarefa->setVisible(modo == Modo::Carregado);
    m_andamento->setVisible(modo == Modo::Carregado);
}

void TFrmModuloCadProcesso::novoCadastro(const std::function<void()>& depois)
{
    m_direitos.pede({regraUsuario(Regra::CadastrarProcesso)}, [this, depois] {
        m_direitosDoProcesso.cancel(); // A case on its way is not shown over the new registration.
        m_direitosDoCaso.cancel();
        m_pasta->setText("Cadastro");
        m_codPasta = 0;
        m_codigoPasta.clear();
        form()->reinicia();
        setModo(Modo::Novo);
        if (depois)
            depois();
    });
}

void TFrmModuloCadProcesso::cancelaCadastro()
{
    if (form()->salvando()) // The registration that is running ends as it would have.
        return;
    m_direitosDoProcesso.cancel();
    m_leitura->cancelaCaptura();
    form()->reinicia();
    m_pasta->setText("Cadastro Cancelado");
    setModo(Modo::Vazio);
}

void TFrmModuloCadProcesso::salvaCadastro()
{
    form()->salva([this](const ProcessoCadastrado& processo) {
        form()->reinicia();
        pesquisaNrProcesso(processo.codPasta, processo.codigoPasta);
    });
}

void TFrmModuloCadProcesso::pesquisaProcesso()
{
    // The search takes the box's text as the user left it.
    m_direitos.pede({regraUsuario(Regra::BuscarProcessoCadastro)},
                    [this, argumento = m_busca->text()] { abrePesquisa(argumento); });
}

void TFrmModuloCadProcesso::abrePesquisa(const QString& argumento)
{
    const auto escolheu = [this](const QList<search::Escolha>& casos) {
        if (form()->salvando()) // The registration that is running shows its own case, or keeps its input.
            return;
        form()->reinicia();
        pesquisaNrProcesso(casos.first().codigo, casos.first().texto);
    };
    search::abre(search::Pesquisa{.chave = ".Cod_Pasta",
                                  .contexto = {.codModulo = static_cast<int>(Modulo::Cadastro)},
                                  .argumento = argumento,
                                  .tpBusca = "processo(s)",
                                  .escolheu = {this, escolheu}},
                 this);
}

void TFrmModuloCadProcesso::pesquisaNrProcesso(int codPasta, const QString& codigoPasta)
{
    m_direitosDoProcesso.pede({regraUsuario(Regra::BuscarProcessoCadastro)}, [this, codPasta, codigoPasta] {
        m_direitosDoCaso.cancel(); // A command given for the case shown before is dropped.
        m_codPasta = codPasta;
        m_codigoPasta = codigoPasta;
        m_busca->setText(codigoPasta);
        // The case is named once its details have come; a failed load leaves the label saying so.
        m_pasta->setText("Pesquisando, Aguarde");
        setModo(Modo::Carregado);
        detalhe()->load(dadosProcesso(codPasta));
    });
}

void TFrmModuloCadProcesso::novaTarefa()
{
    if (m_codPasta <= 0)
        return;
    m_direitosDoCaso.pede({regraUsuario(Regra::AdicionarTarefa, m_codPasta)}, [this, codPasta = m_codPasta] {
        Navigation::open(AbreTarefaDoCadastro{.codPasta = codPasta}, this);
    });
}

void TFrmModuloCadProcesso::andamentoComDocumento()
{
    const int codPasta = m_codPasta;
    if (codPasta <= 0)
        return;
    // The document on screen now is the one that goes: a copy of its own, so that paging on or filing the inbox's
    // copy meanwhile, while the right travels too, changes nothing of what the entry uploads. A copy that failed is
    // told once the right has come, so that a user without it sees only the refusal.
    QString documento;
    QString semCopia;
    if (const std::optional<storage::BlobId> blob = documentoAtual()) {
        const QString origem = files::copiaLocal(*blob);
        const QString copia = freshTempPath(TempFolder::Envio, safePathComponent(blob->name));
        if (!copia.isEmpty() && QFile::copy(origem, copia))
            documento = copia;
        else
            semCopia = blob->name;
    }
    m_direitosDoCaso.pede(
        {regraUsuario(Regra::AdicionarAndamento, codPasta)},
        [this, codPasta, documento, semCopia] {
            if (!semCopia.isEmpty())
                messages::warn(topico, "Não foi possível copiar o documento " + semCopia
                                           + ". O andamento será aberto sem ele.");
            Navigation::open(
                AbreAndamento{.modo = AbreAndamento::Modo::Cadastro, .codPasta = codPasta, .documento = documento},
                this);
        },
        [documento] {
            if (!documento.isEmpty())
                QFile::remove(documento);
        });
}

void TFrmModuloCadProcesso::anexaAoAndamento()
{
    const std::optional<storage::BlobId> blob = documentoAtual();
    if (m_codPasta <= 0 || !blob)
        return;
    auto* janela = ui::fresh<TFrmModuloCadAndamento>(m_codPasta, *blob);
    janela->setarMenu(TFrmModuloCadAndamento::Modo::Anexar);
    janela->showCentred(this);
}

void TFrmModuloCadProcesso::novoAndamento()
{
    const std::optional<storage::BlobId> blob = documentoAtual();
    const int codPasta = m_codPasta;
    if (codPasta <= 0 || !blob)
        return;
    // The entry is inserted by this module, under the right that every new entry of the case asks.
    m_direitosDoCaso.pede({regraUsuario(Regra::AdicionarAndamento, codPasta)}, [this, codPasta, blob = *blob] {
        auto* janela = ui::fresh<TFrmModuloCadAndamento>(codPasta, blob, true);
        janela->setarMenu(TFrmModuloCadAndamento::Modo::Novo);
        janela->showCentred(this);
    });
}

} // namespace quorvan::registration
