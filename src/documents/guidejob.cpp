#include "documents/guidejob.h"

#include "browser/headless.h"
#include "documents/entrysheets.h"
#include "documents/pdfpages.h"
#include "documents/queries.h"
#include "inbox/viewer.h"
#include "shared/connectionsettings.h"
#include "shared/formats.h"
#include "shared/installation.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "storage/http.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace quorvan::documents {

namespace {

using files::Failure;

constexpr char erroCaptura[] =
    "Ocorreu um erro ao gerar a ficha do LCTO, por favor, aguarde um momento e tente novamente!";
constexpr char erroFicha[] = "Ocorreu um erro ao gerar a ficha do LCTO, por favor tente novamente!";

/// The top of the guide's first page, in pixels of its picture, and where the stamp draws it over the sheet.
const QRect recorteDaGuia(20, 0, 1000, 650);
const QRectF lugarNaFicha(0, 100, 780, 450);
/// The guide's first page is drawn this wide, so that the cut above holds its top part across the page.
constexpr int larguraDaImagem = 1040;

/// The top part of the guide's first page, as a picture.
QImage topoDaGuia(const inbox::PaginasPdf& documento, const std::stop_token& stop)
{
    if (documento.pageCount() < 1)
        throw std::runtime_error("A guia não tem páginas.");
    const QSizeF pontos = documento.pageSize(0);
    const QImage pagina = documento.render(
        0, QSize(larguraDaImagem, qRound(larguraDaImagem * pontos.height() / pontos.width())), {}, stop);
    if (pagina.isNull())
        throw std::runtime_error("A primeira página da guia não foi desenhada.");
    return pagina.copy(recorteDaGuia.intersected(pagina.rect()));
}

QUrl enderecoDoPortal(const QString& link, const Installation& instalacao)
{
    QUrl url(link.trimmed());
    if (url.isRelative()) {
        const QString portal = instalacao.guidePortal.trimmed();
        if (portal.isEmpty())
            throw Failure{"O endereço do portal de guias não está configurado nesta instalação."};
        url = QUrl(portal.endsWith('/') ? portal : portal + '/').resolved(url);
    }
    if (url.scheme() != "http" && url.scheme() != "https")
        throw Failure{"O endereço do portal de guias não é válido: " + url.toString()};
    return url;
}

/// The issued page as a copy that stands alone, given the local paths of its images in their order.
/// - A local page may not read the portal, so the portal's style sheets, which lay the guide out in its pages, come
///   inside.
/// - The copy is written in UTF-8, so it says so in place of the character set that the portal declared.
/// - The page is already built: the portal's scripts, event handlers and refreshes would run again from a local file,
///   where they have no business, so they are left out.
constexpr char copiaDaPagina[] = R"((function (locais) {
    for (var i = 0; i < locais.length && i < document.images.length; ++i)
        document.images[i].src = locais[i];
    document.querySelectorAll('link[rel~="stylesheet" i]').forEach(function (l) {
        var regras;
        try { regras = l.sheet && l.sheet.cssRules; } catch (e) { return; }
        if (!regras)
            return;
        var css = '';
        for (var j = 0; j < regras.length; ++j)
            css += regras[j].cssText + '\n';
        var estilo = document.createElement('style');
        if (l.media)
            estilo.media = l.media;
        estilo.textContent = css;
        l.replaceWith(estilo);
    });
    document.querySelectorAll('script, meta[charset], meta[http-equiv]').forEach(function (e) {
        if (e.localName == 'script' || e.hasAttribute('charset') || /^(content-type|refresh)$/i.test(e.httpEquiv))
            e.remove();
    });
    document.querySelectorAll('*').forEach(function (e) {
        Array.prototype.slice.call(e.attributes).forEach(function (a) {
            if (/^on/i.test(a.name))
                e.removeAttribute(a.name);
        });
    });
    var utf8 = document.createElement('meta');
    utf8.setAttribute('charset', 'utf-8');
    document.head.insertBefore(utf8, document.head.firstChild);
    return document.documentElement.outerHTML;
}))";

/// Copies the issued page's images into the folder under names of its own, points the page at them, and writes the
/// page's HTML as "GUIA.html".
QString guardaPagina(browser::PaginaConduzida& pagina, const QDir& pasta, const storage::TransferControl& controle)
{
    const QStringList imagens =
        pagina.executa("Array.prototype.map.call(document.images, function (i) { return i.src; })").toStringList();
    storage::HttpClient http(connectionSettings().network());
    QStringList locais;
    for (int i = 0; i < imagens.size(); ++i) {
        const QUrl url(imagens[i]);
        if (url.scheme() == "data") {
            locais << imagens[i]; // Already inside the page.
            continue;
        }
        // Only what the portal serves is fetched: an address of another kind could read this computer's files.
        if (url.scheme() != "http" && url.scheme() != "https")
            throw Failure{.text = "Não foi possível baixar as imagens da guia.",
                          .details = "Endereço de imagem recusado: " + url.toString()};
        // Named by its place in the page; the address gives at most its extension.
        static const QRegularExpression extensao("^[A-Za-z0-9]{1,5}$");
        const QString sufixo = QFileInfo(url.path()).suffix();
        const QString local = pasta.filePath(QString("imagem-%1").arg(i + 1)
                                             + (extensao.match(sufixo).hasMatch() ? '.' + sufixo : QString()));
        QFile arquivo(local);
        if (!arquivo.open(QIODevice::WriteOnly))
            throw Failure{"Não foi possível guardar as imagens da guia."};
        const storage::HttpResponse resposta =
            http.send({.url = url, .sink = [&](QByteArrayView pedaco) { arquivo.write(pedaco.data(), pedaco.size()); }},
                      controle);
        if (!resposta.ok() || !arquivo.flush())
            throw Failure{.text = "Não foi possível baixar as imagens da guia.",
                          .details = QString("%1: %2").arg(url.toString()).arg(resposta.status)};
        locais << QUrl::fromLocalFile(local).toString();
    }
    const QString html =
        pagina
            .executa(
                QString(copiaDaPagina) + "("
                + QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(locais)).toJson(QJsonDocument::Compact))
                + ")")
            .toString();
    const QString arquivo = pasta.filePath("GUIA.html");
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(("<!DOCTYPE html>\n" + html).toUtf8()) < 0 || !saida.flush())
        throw Failure{.text = erroCaptura,
                      .details = "Não foi possível gravar " + arquivo + ": " + saida.errorString()};
    return arquivo;
}

/// The portal's guide for the entry, printed as "GUIA.pdf" in the folder.
QString capturaGuia(files::TtaskAcoes& task, const DadosGuia& dados, const QDir& pasta)
{
    const Installation instalacao = Installation::load();
    const QUrl portal = enderecoDoPortal(dados.link, instalacao);
    browser::PaginaConduzida pagina(std::chrono::seconds(instalacao.guidePortalSeconds), task.control().stop);
    try {
        task.step("Acessando portal BB...");
        pagina.abre(portal);
        task.step("populando guia...");
        QList<std::pair<QString, QString>> campos = dados.campos;
        const QString valor = formatDecimal(dados.valor, 2);
        campos.append({"valorDespesa07", valor});
        campos.append({"valorTotal", valor});
        if (const QStringList faltam = pagina.preenche(campos); !faltam.isEmpty())
            throw Failure{.text = erroCaptura, .details = "O portal não tem os campos " + faltam.join(", ")};
        pagina.clicaEEspera("pb", "_2.jsp");
        task.step("gerando PDF da guia...");
        const QString html = guardaPagina(pagina, pasta, task.control());
        pagina.abre(QUrl::fromLocalFile(html));
        const QString guia = pasta.filePath("GUIA.pdf");
        pagina.imprime(guia);
        return guia;
    } catch (const browser::FalhaPagina& falha) {
        switch (falha.tipo) {
        case browser::FalhaPagina::Tipo::Cancelado:
            throw Cancelado{};
        case browser::FalhaPagina::Tipo::Limite:
            throw Failure{.text = QString("O portal do banco não respondeu em %1 segundos. Nenhuma guia foi "
                                          "arquivada; tente novamente mais tarde.")
                                      .arg(instalacao.guidePortalSeconds),
                          .details = falha.what()};
        case browser::FalhaPagina::Tipo::Falhou:
            break;
        }
        throw Failure{.text = erroCaptura, .details = falha.what()};
    } catch (const storage::Error& error) {
        throw Failure{.text = "Não foi possível baixar as imagens da guia.", .details = error.what()};
    }
}

Documento produzGuia(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido)
{
    task.step("Pesquisando guia...");
    DadosGuia dados;
    task.attempt({erroCaptura}, [&] { dados = dadosDaGuia(db, pedido.origem.codigo); });
    if (!dados.pode)
        throw Failure{dados.mensagem.trimmed().isEmpty() ? "A guia não pode ser emitida para este lançamento."
                                                         : dados.mensagem};

    task.step("gerando guia...");
    const QString destino = freshTempPath(TempFolder::Fedtj, "GuiaComp.pdf");
    if (destino.isEmpty())
        throw Failure{"Não é possivel manipular o arquivo!"};
    const QDir pasta = QFileInfo(destino).dir();
    const QString guia = capturaGuia(task, dados, pasta);

    task.step("Gerando ficha do LCTO ");
    std::optional<Ficha> ficha;
    task.attempt({erroFicha}, [&] { ficha = fichaDoLancamento(db, false, pedido.origem.codigo); });
    if (!ficha)
        throw Failure{erroFicha};
    try {
        compoeGuia(*ficha, guia, destino, task.control().stop);
    } catch (const Failure& falha) {
        throw Failure{.text = erroFicha, .details = falha.details.isEmpty() ? falha.text : falha.details};
    }
    noteWrittenInThisRun(destino);

    task.step("Pesquisando Tp. de arquivo");
    const int tipo = tipoDeArquivoProposto(db, pedido.origem.modulo, pedido.origem.codigo, pedido.origem.codTipo,
                                           pedido.origem.tabela);
    return Documento{.arquivo = destino, .codTpArquivo = tipo};
}

} // namespace

void compoeGuia(const Ficha& ficha, const QString& guia, const QString& destino, const std::stop_token& stop)
{
    const QString folha = QFileInfo(destino).dir().filePath("ficha.pdf");
    QImage topo;
    int total = 0;
    try {
        // The guide comes from outside: it is read on the job's own thread, by the reader program, which the limit
        // or a stop gives up.
        const std::unique_ptr<inbox::PaginasPdf> documento = inbox::abrePdf(guia, stop);
        topo = topoDaGuia(*documento, stop);
        total = documento->pageCount();
    } catch (const std::exception& error) {
        throw Failure{.text = erroFicha, .details = error.what()};
    }
    geraFicha(ficha, folha, topo, lugarNaFicha);
    QList<PaginasDe> pecas{{.arquivo = guia, .primeira = 0, .quantas = 1},
                           {.arquivo = folha, .primeira = 0, .quantas = 1}};
    if (total > 2)
        pecas.append({.arquivo = guia, .primeira = 2});
    juntaPdf(pecas, destino, stop);
}

int RepositorioFEDTJ(Pedido pedido, files::Finished finished)
{
    const auto produz = [pedido](files::TtaskAcoes& task, db::Connection& db) { return produzGuia(task, db, pedido); };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz, .erroAoInserir = erroAoInserirArquivo},
                            std::move(finished));
}

} // namespace quorvan::documents
